/*
 * Shows day by day how many persons occupy each unit of a sale and how many tourist-tax units are
 * counted, beside the list of the other participants. Both day grids work alike: a table computed
 * from the sale gives rows with one count per day, the columns are rebuilt from its number of
 * stays and days, and an arrow click changes the model before the grid is redrawn. A change in
 * occupancy also refreshes the tax frame, which the page creates only if the base has the tax.
 * SetVente must come first: it sets the sale and the copy of its lock that the handlers test.
 * Tables belong to the page or the frame and are detached from their grids before they are freed.
 */
#include "planning/SelectionSejourOccupation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "planning/AffOccupation.h"
#include "shell/BoutonsListes.h"
#include "planning/GrilleJours.h"
#include "planning/JoursVente.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisieHote.h"
#include "shell/PagesVente.h"

namespace {


// The room the label columns keep, before the day columns share the rest.
constexpr int ReserveOccupation = 156;
constexpr int SansJourOccupation = 120;
// The three bytes are equal, so the grey is the same whichever end the red is stored at.
constexpr TCouleur GrisNom = 0xE2E2E2;

// For text held by the model in Cp1252, such as names; captions written in this source go through
// U8 instead.
QString Texte(const std::string& Cp1252) { return QString::fromStdString(Cp1252VersUtf8(Cp1252)); }

// The rectangle of a unit's block of rows in a fixed column, from one of its
// cells (Rang: the cell's row within the block, Lignes: the block's rows).
QRect Bloc(const TKOVAListe* Liste, const QRect& Cellule, int Rang, int Lignes) {
  // Each cell of a block computes the same rectangle. With rows of 20 pixels and a block of 4, the
  // cell of rank 2 at top 140 gives 140 - 40 = 100, and the cell of rank 3 at 160 gives 160 - 60 =
  // 100. The height is 4 * 20 - 1 = 79, one pixel short of the full block.
  const int H = Liste->HauteurLigneDefaut();
  return QRect(Cellule.left(), Cellule.top() - Rang * H, Cellule.width(), Lignes * H - 1);
}

TKOVASpeedButton* BoutonPlat(QWidget* Parent, const char* Caption) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Caption), QPixmap(), QString());
  // Three of these with two gaps of 2 pixels take 286 pixels, and the participants' panel, 289
  // wide with a left margin of 2, offers 287. A wider button would no longer fit.
  B->setFixedSize(94, 24);
  return B;
}

}  // namespace

// --- tourist-tax frame ---------------------------------------------------------------------------

TFrameAffichageTaxeHebergement::TFrameAffichageTaxeHebergement(QWidget* Parent)
    : QWidget(Parent), Table(std::make_unique<TTableSaisieTaxe>(BaseCourante())) {
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  PanelListeTaxe = new TPanneauJours(this);
  L->addWidget(PanelListeTaxe);
  ListeTaxe = new TKOVAListe(PanelListeTaxe);
  ListeTaxe->setObjectName(QStringLiteral("ListeTaxe"));
  PreparerGrilleJours(*ListeTaxe);
  // The first callback tells whether an arrow can be used, the second carries out the click; the
  // second asks the first again before it changes anything.
  ListeTaxe->SurUpDownActif = [this](TKOVAListe* S, int C, int R, TypeUpDown U) {
    return ListeTaxeSurUpDownActif(S, C, R, U);
  };
  ListeTaxe->SurClickUpDown = [this](TKOVAListe* S, int C, int R, TypeUpDown U) {
    ListeTaxeSurClickUpDown(S, C, R, U);
  };
  // A resize of the panel just places the grid again. New column widths come from Actualiser,
  // which the page calls when its own width changes.
  PanelListeTaxe->SurRetaille = [this] { Retailler(); };
}

// Table is freed before QWidget's destructor deletes the grid, so the grid must let go of it
// first.
TFrameAffichageTaxeHebergement::~TFrameAffichageTaxeHebergement() { ListeTaxe->SetTable(nullptr); }

// Unlike the page's SetVente there is no early return for the same sale, so the lock and the rows
// are read again each time. Verrouillee is a copy taken here; a lock set later is seen at the next
// call.
void TFrameAffichageTaxeHebergement::SetVente(TVente* AVente) {
  Vente = AVente;
  Verrouillee = Vente && Vente->Verrouillee != 0;
  Table->Vente = Vente;
  Actualiser();
}

void TFrameAffichageTaxeHebergement::Actualiser() {
  // The table comes first: the number of stays and the days it works out decide which columns are
  // made and whether the grid shows at all.
  Table->Actualiser();
  CreerColonnes();
  ListeTaxe->setVisible(Table->Jours.Nombre() > 0);
  Retailler();
  ListeTaxe->update();
}

void TFrameAffichageTaxeHebergement::CreerColonnes() {
  TKOVAListe& L = *ListeTaxe;
  // The grid is without a table while its columns are replaced, and gets it back once they are
  // complete.
  L.SetTable(nullptr);
  L.SupprimerColonnes();
  const auto Fixe = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerFixe(S, R, C, Li); };
  // With fewer than two stays there is no unit to tell apart, so one column of 140 holds the
  // label. From two stays on, a column of 69 names the unit and one of 70 holds the label.
  // DessinerFixe relies on the same test.
  if (Table->NombreSejours < 2) {
    L.AjouterColonne(QString(), QString(), 140, 140, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
  } else {
    L.AjouterColonne(QString(), QString(), 69, 69, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
    L.AjouterColonne(QString(), QString(), 70, 70, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
  }
  const int n = Table->Jours.Nombre();
  const int32_t Largeur =
      LargeurColonneJour(PanelListeTaxe->width(), L.BevelWidth, n, ReserveOccupation, SansJourOccupation);
  // The day columns are added after the one or two fixed columns just made. DessinerCellule takes
  // its column number directly as the index in Nombres, so there it counts days from 0, without
  // the fixed columns.
  CreerColonnesJours(L, L.NombreColonnes(), Table->Jours, Largeur,
                     [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); }, {});
  L.SetTable(Table.get());
}

void TFrameAffichageTaxeHebergement::Retailler() {
  // As high as its rows need, but never higher than the panel.
  ListeTaxe->setGeometry(0, 0, PanelListeTaxe->width(), std::min(HauteurLignes(*ListeTaxe), PanelListeTaxe->height()));
}

void TFrameAffichageTaxeHebergement::DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  const TLigneSaisieTaxe* l = Table->Ligne(Ligne);
  QPainter* P = Sender->Canvas();
  if (!l || !P) return;
  // A single fixed column is the label whatever its number; with two, column 1 is the label and
  // column 0 the unit.
  const bool Libelle = Table->NombreSejours < 2 || Colonne == 1;
  if (Libelle) {
    Sender->EcrireTexte(Texte(l->Libelle), Rect, 0, 1, true);
    return;
  }
  // A band of 14 pixels in the unit's colour, then the name on grey over the rest: 55 pixels in a
  // cell of 69.
  P->fillRect(QRect(Rect.left(), Rect.top(), 14, Rect.height()), VersQColor(l->CouleurHebergement));
  const QRect Nom(Rect.left() + 14, Rect.top(), Rect.width() - 14, Rect.height());
  P->fillRect(Nom, VersQColor(GrisNom));
  Sender->EcrireTexte(Texte(l->NomHebergement), Nom, 0, 1, true);
}

void TFrameAffichageTaxeHebergement::DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  const TLigneSaisieTaxe* l = Table->Ligne(Ligne);
  if (!l || Colonne < 0 || Colonne >= int(l->Nombres.size())) return;
  const int32_t n = l->Nombres[size_t(Colonne)];
  // A negative count marks a day that takes no entry for this row. It is greyed here, and
  // ListeTaxeSurUpDownActif refuses both arrows on it.
  if (n < 0)
    GriserCellule(Sender, Rect);
  else
    EcrireNombre(Sender, Rect, n, false);
}

// A count of 0 can go up but not down, 1 or more can go both ways, and a negative one neither. No
// upper limit is tested here. Without a sale, or on a locked one, all arrows are off.
bool TFrameAffichageTaxeHebergement::ListeTaxeSurUpDownActif(TKOVAListe*, int Colonne, int Ligne, TypeUpDown Sens) {
  if (!Vente || Verrouillee) return false;
  const TLigneSaisieTaxe* l = Table->Ligne(Ligne);
  if (!l || Colonne < 0 || Colonne >= int(l->Nombres.size())) return false;
  const int32_t n = l->Nombres[size_t(Colonne)];
  if (n < 0) return false;
  return Sens == TUp || n >= 1;
}

void TFrameAffichageTaxeHebergement::ListeTaxeSurClickUpDown(TKOVAListe*, int Colonne, int Ligne, TypeUpDown Sens) {
  // Tested again at the click, so that a click on an inactive arrow cannot change a locked sale or
  // bring a count below 0.
  if (!ListeTaxeSurUpDownActif(ListeTaxe, Colonne, Ligne, Sens)) return;
  TLigneSaisieTaxe* l = Table->Ligne(Ligne);
  // When Changer returns false there is neither repaint nor notice to the listener. When it
  // succeeds a repaint is enough, since the columns stay as they are.
  if (!l || !Table->Changer(*l, Colonne, Sens == TUp ? 1 : -1)) return;
  ListeTaxe->update();
  if (SurModification) SurModification(this);
}

// --- occupation page -----------------------------------------------------------------------------

TFicheSelectionSejourOccupation::TFicheSelectionSejourOccupation(QWidget* AOwner)
    : QWidget(AOwner),
      TableOccupation(std::make_unique<TTableAffichageOccupation>(BaseCourante())),
      TableParticipant(std::make_unique<TTableParticipant>()) {
  PanelPrincipal = CreerPanneauPrincipal(this);
  auto* H = new QHBoxLayout(PanelPrincipal);
  H->setContentsMargins(0, 0, 0, 0);
  H->setSpacing(0);

  // Left: the occupancy over the tourist tax.
  auto* Gauche = new QWidget(PanelPrincipal);
  auto* VG = new QVBoxLayout(Gauche);
  VG->setContentsMargins(4, 4, 4, 0);
  VG->setSpacing(2);
  VG->addWidget(TitrePanneau(Gauche, " Occupation des hébergements : "));
  PanelListeOccupation = new TPanneauJours(Gauche);
  VG->addWidget(PanelListeOccupation, 1);
  ListeOccupation = new TKOVAListe(PanelListeOccupation);
  ListeOccupation->setObjectName(QStringLiteral("ListeOccupation"));
  PreparerGrilleJours(*ListeOccupation);
  ListeOccupation->SurUpDownActif = [this](TKOVAListe* S, int C, int R, TypeUpDown U) {
    return ListeOccupationSurUpDownActif(S, C, R, U);
  };
  ListeOccupation->SurClickUpDown = [this](TKOVAListe* S, int C, int R, TypeUpDown U) {
    ListeOccupationSurClickUpDown(S, C, R, U);
  };
  PanelListeOccupation->SurRetaille = [this] { RetaillerListeOccupation(); };

  PanelTaxe = new QWidget(Gauche);
  PanelTaxe->setFixedHeight(186);
  auto* VT = new QVBoxLayout(PanelTaxe);
  VT->setContentsMargins(0, 0, 0, 0);
  VT->setSpacing(2);
  auto* Separateur = new QWidget(PanelTaxe);
  Separateur->setFixedHeight(1);
  Separateur->setAutoFillBackground(true);
  // This palette serves twice: for the line above the tax and for the left border of the
  // participants' panel further down.
  QPalette PS = Separateur->palette();
  PS.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  Separateur->setPalette(PS);
  VT->addWidget(Separateur);
  LabelTaxe = TitrePanneau(PanelTaxe, " Taxes de séjour : ");
  VT->addWidget(LabelTaxe);
  const TKOVABase* B = BaseCourante();
  // Without the tax FrameTaxe stays null, which is why each use of it is tested. The whole panel
  // is then hidden and the occupancy grid, which has the stretch, takes its height.
  if (B && B->AvecTaxeSejour()) {
    FrameTaxe = new TFrameAffichageTaxeHebergement(PanelTaxe);
    VT->addWidget(FrameTaxe, 1);
  } else {
    LabelTaxe->hide();
  }
  PanelTaxe->setVisible(FrameTaxe != nullptr);
  VG->addWidget(PanelTaxe);
  H->addWidget(Gauche, 1);

  // Right: the other participants.
  PanelParticipants = new QWidget(PanelPrincipal);
  PanelParticipants->setObjectName(QStringLiteral("PanelParticipants"));
  PanelParticipants->setFixedWidth(289);
  auto* VP = new QVBoxLayout(PanelParticipants);
  VP->setContentsMargins(2, 4, 0, 4);
  VP->setSpacing(4);
  VP->addWidget(TitrePanneau(PanelParticipants, " Autres participants : "));
  ListeParticipant = CreerListeLignes(PanelParticipants, "ListeParticipant");
  VP->addWidget(ListeParticipant, 1);
  auto* Boutons = new QHBoxLayout();
  // Three buttons of 94 pixels within the panel.
  Boutons->setSpacing(2);
  BtnAjouterParticipant = BoutonPlat(PanelParticipants, "Ajouter");
  BtnSupprimerParticipant = BoutonPlat(PanelParticipants, "Supprimer");
  BtnModifierParticipant = BoutonPlat(PanelParticipants, "Modifier");
  Boutons->addWidget(BtnAjouterParticipant);
  Boutons->addWidget(BtnSupprimerParticipant);
  Boutons->addWidget(BtnModifierParticipant);
  VP->addLayout(Boutons);
  auto* Note = new QLabel(U8("      Saisissez la liste des participants au séjour et choisissez de les mentionner sur "
                             "la facture lors de son édition. "),
                          PanelParticipants);
  Note->setWordWrap(true);
  VP->addWidget(Note);
  // Its left border, as high as the page.
  auto* Bord = new QWidget(PanelPrincipal);
  Bord->setFixedWidth(1);
  Bord->setAutoFillBackground(true);
  Bord->setPalette(PS);
  H->addWidget(Bord);
  H->addWidget(PanelParticipants);

  connect(BtnAjouterParticipant, &QAbstractButton::clicked, this, [this] { BtnAjouterParticipantMouseUp(); });
  connect(BtnSupprimerParticipant, &QAbstractButton::clicked, this, [this] { BtnSupprimerParticipantMouseUp(); });
  connect(BtnModifierParticipant, &QAbstractButton::clicked, this, [this] { BtnModifierParticipantMouseUp(); });

  // The participants' columns.
  TKOVAListe& LP = *ListeParticipant;
  LP.SupprimerColonnes();
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerParticipant(S, R, C, L); };
  const auto Modifier = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
    Continuer = false;
    BtnModifierParticipantMouseUp();
  };
  // A participant is changed in the guest's form, never in place.
  for (auto [Titre, Largeur] : {std::pair{"Civ.", 60}, std::pair{"Prénom", 100}, std::pair{"Nom", 120}})
    MarquerColonneCommande(&LP, LP.AjouterColonne(U8(Titre), QString(), Largeur, Largeur, 0, EcrireTitreColonne, {},
                                                  Cellule, {}, {}, Modifier));
  LP.SetNombreLignesFixes(1);
  // The selection decides which participant buttons are enabled, so each change of it goes through
  // ActualiserPage.
  LP.SurSelection = [this](TKOVAListe*) { ActualiserPage(); };
  LP.SurMouseUp = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int, int) {
    // A click on a participant opens it.
    if (Ligne >= ListeParticipant->NombreLignesFixes() && ParticipantSelectionne()) BtnModifierParticipantMouseUp();
  };
  LP.SetTable(TableParticipant.get());
}

// The two tables are members and are freed before QWidget deletes the grids, so they are detached
// here. The tax frame does the same for its own grid in its destructor.
TFicheSelectionSejourOccupation::~TFicheSelectionSejourOccupation() {
  ListeOccupation->SetTable(nullptr);
  ListeParticipant->SetTable(nullptr);
}

// Passing the sale already shown does nothing, not even reread its lock. For another sale the
// table is computed first, because the columns are made from its stays and days.
void TFicheSelectionSejourOccupation::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  Verrouillee = Vente && Vente->Verrouillee != 0;
  TableOccupation->Vente = Vente;
  TableOccupation->Actualiser();
  ListeOccupation->setVisible(TableOccupation->NombreSejours > 0);
  CreerColonnesOccupation();
  // CreerColonnesOccupation has just noted the panel's width, so this call finds it unchanged and
  // sets the grid's place without building the columns a second time.
  RetaillerListeOccupation();
  RemplirParticipants();
  // The frame gets the sale after the page's own grid is ready; its SetVente rebuilds its rows and
  // columns.
  if (FrameTaxe) FrameTaxe->SetVente(Vente);
  ActualiserPage();
}

void TFicheSelectionSejourOccupation::CreerColonnesOccupation() {
  TKOVAListe& L = *ListeOccupation;
  L.SetTable(nullptr);
  L.SupprimerColonnes();
  const auto Fixe = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerFixe(S, R, C, Li); };
  if (TableOccupation->NombreSejours < 2) {
    L.AjouterColonne(QString(), QString(), 140, 140, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
  } else {
    L.AjouterColonne(QString(), QString(), 69, 69, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
    L.AjouterColonne(QString(), QString(), 70, 70, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
    // The units' names whole, the days sharing what is left.
    std::vector<QString> Noms;
    // One name per row, so a unit with several rows is listed several times; repeats do not change
    // which name is the widest.
    for (int i = 0; i < TableOccupation->Nombre(); ++i)
      if (const TLigneOccupation* l = TableOccupation->Ligne(i)) Noms.push_back(Texte(l->NomHebergement));
    L.AjusterColonneTextes(0, Noms, 69);
  }
  // Noted for RetaillerListeOccupation, which rebuilds the columns when the panel's width differs
  // from this.
  LargeurCourante = PanelListeOccupation->width();
  // What the unit column has gained over its 69 pixels is added to the reserve, so that the days
  // share less. If it is now 95 wide, Elargie is 26 and the reserve becomes 156 + 26 = 182. With a
  // single fixed column nothing was widened and it is 0.
  const int Elargie = TableOccupation->NombreSejours < 2 ? 0 : L.LargeurColonne(0) - 69;
  const int32_t Largeur = LargeurColonneJour(LargeurCourante, L.BevelWidth, TableOccupation->Jours.Nombre(),
                                             ReserveOccupation + Elargie, SansJourOccupation);
  CreerColonnesJours(L, L.NombreColonnes(), TableOccupation->Jours, Largeur,
                     [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); }, {});
  L.SetTable(TableOccupation.get());
}

void TFicheSelectionSejourOccupation::RetaillerListeOccupation() {
  // The width of a day depends on the panel's width, so a new width means new columns; a change of
  // height alone just places the grid again. The tax frame is rebuilt here too, as its own resize
  // callback does not touch its columns.
  if (Vente && PanelListeOccupation->width() != LargeurCourante) {
    CreerColonnesOccupation();
    if (FrameTaxe) FrameTaxe->Actualiser();
  }
  ListeOccupation->setGeometry(0, 0, PanelListeOccupation->width(),
                               std::min(HauteurLignes(*ListeOccupation), PanelListeOccupation->height()));
}

// In the unit column each cell paints the whole block and shows its own slice of it. The row's
// Genre serves as its rank in the block, so the kinds must be numbered from 0 in the order of the
// rows, four to a unit.
void TFicheSelectionSejourOccupation::DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  const TLigneOccupation* l = TableOccupation->Ligne(Ligne);
  QPainter* P = Sender->Canvas();
  if (!l || !P) return;
  if (TableOccupation->NombreSejours < 2 || Colonne == 1) {
    Sender->EcrireTexte(U8(l->Libelle()), Rect, 2, 1, true);
    return;
  }
  // The unit's block of four rows, one picture that each cell shows its part
  // of.
  const QRect B = Bloc(Sender, Rect, l->Genre, 4);
  // Clip, brush and pen are changed below; without the restore at the end they would carry over to
  // the cells painted next.
  P->save();
  // The clip goes one pixel above and below the cell, so that the gradient and the centred name
  // run on from one row to the next.
  P->setClipRect(Rect.adjusted(0, -1, 0, 1));
  DegradeLuminance(*P, B, l->CouleurHebergement, 0xFFFFFF);
  P->setBrush(Qt::NoBrush);
  P->setPen(Qt::black);
  Sender->EcrireTexte(Texte(l->NomHebergement), B, 2, 1, true);
  P->restore();
}

void TFicheSelectionSejourOccupation::DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  const TLigneOccupation* l = TableOccupation->Ligne(Ligne);
  QPainter* P = Sender->Canvas();
  if (!l || !P || Colonne < 0 || Colonne >= int(l->Nombres.size())) return;
  const int32_t n = l->Nombres[size_t(Colonne)];
  if (n < 0) {
    GriserCellule(Sender, Rect);
    return;
  }
  // Supplement rows are shown in white on green and are not editable:
  // ListeOccupationSurUpDownActif refuses both their arrows. The fill runs 14 pixels past the
  // right edge of the rectangle received.
  if (l->Genre == OccupationSupplement) {
    QRect R = Rect;
    R.setRight(Rect.right() + 14);
    P->fillRect(R, QColor(0, 128, 0));
    P->setPen(Qt::white);
  }
  EcrireNombre(Sender, Rect, n, false);
}

bool TFicheSelectionSejourOccupation::ListeOccupationSurUpDownActif(TKOVAListe*, int Colonne, int Ligne,
                                                                    TypeUpDown Sens) {
  if (!Vente || Verrouillee) return false;
  const TLigneOccupation* l = TableOccupation->Ligne(Ligne);
  // A supplement count is refused whatever its value, as is a column outside the row's counts.
  if (!l || l->Genre == OccupationSupplement || Colonne < 0 || Colonne >= int(l->Nombres.size())) return false;
  const int32_t n = l->Nombres[size_t(Colonne)];
  if (n < 0) return false;
  // Down needs at least one person to take away; up has no limit here, and Plus can still return
  // false.
  return Sens == TUp || n > 0;
}

void TFicheSelectionSejourOccupation::ListeOccupationSurClickUpDown(TKOVAListe*, int Colonne, int Ligne,
                                                                    TypeUpDown Sens) {
  TLigneOccupation* l = TableOccupation->Ligne(Ligne);
  if (!l || !Vente) return;
  if (ListeOccupationSurUpDownActif(ListeOccupation, Colonne, Ligne, Sens)) {
    // Plus and Moins change the sale itself, not the row's counts, and the listener is told only
    // when they return true.
    const bool Fait = Sens == TUp ? l->Plus(*Vente, Colonne) : l->Moins(*Vente, Colonne);
    if (Fait) Modifie();
  }
  // Done even if the arrow was refused or nothing changed, so the grid goes back to what the sale
  // holds. The row pointer l must not be used after this refill.
  TableOccupation->Actualiser();
  ListeOccupation->update();
  if (FrameTaxe) FrameTaxe->Actualiser();
}

void TFicheSelectionSejourOccupation::Modifie() {
  if (SurModification) SurModification(this);
}

// --- participants --------------------------------------------------------------------------------

void TFicheSelectionSejourOccupation::RemplirParticipants() {
  // The selection is kept by Id across the refill, 0 standing for none. If that participant is no
  // longer in the list, there is no row to select again.
  const int32_t Choisi = ParticipantSelectionne() ? ParticipantSelectionne()->Id : 0;
  TableParticipant->Remplir(Vente);
  if (Choisi) TableParticipant->Selectionner(Choisi);
  ListeParticipant->Actualiser(true);
}

// The first selected row counts. The result is null without a selection, or if the row's item is
// not a THote, so callers test it.
THote* TFicheSelectionSejourOccupation::ParticipantSelectionne() const {
  if (ListeParticipant->NombreLignesSelectionnees() == 0) return nullptr;
  return dynamic_cast<THote*>(ListeParticipant->ArticleLigne(ListeParticipant->LigneSelection(0)));
}

void TFicheSelectionSejourOccupation::DessinerParticipant(TKOVAListe* Sender, const QRect& Rect, int Colonne,
                                                          int Ligne) {
  // The row received counts from the first participant, so the header row is added to reach the
  // grid's own numbering.
  const THote* h = dynamic_cast<THote*>(Sender->ArticleLigne(Ligne + Sender->NombreLignesFixes()));
  if (!h) return;
  const std::string T = Colonne == 0 ? h->Civilite() : (Colonne == 1 ? h->Prenom : h->Nom);
  Sender->EcrireTexte(Texte(T), Rect, 0, 1, true);
}

void TFicheSelectionSejourOccupation::ActualiserPage() {
  ListeOccupation->update();
  ListeParticipant->update();
  // Both buttons start disabled and are enabled again below only for a selected participant on an
  // unlocked sale.
  BtnSupprimerParticipant->setEnabled(false);
  BtnModifierParticipant->setEnabled(false);
  if (Verrouillee || !Vente) {
    BtnAjouterParticipant->setEnabled(false);
    return;
  }
  BtnAjouterParticipant->setEnabled(true);
  if (const THote* h = ParticipantSelectionne()) {
    BtnModifierParticipant->setEnabled(true);
    // A guest for whom AVentes() is true can be modified but not removed from here.
    BtnSupprimerParticipant->setEnabled(!h->AVentes());
  }
}

// Serves for a guest just created and for one that comes back from the form after a change.
// Without a sale or a guest it does nothing.
void TFicheSelectionSejourOccupation::AjouterParticipant(THote* Hote) {
  if (!Vente || !Hote) return;
  Vente->AjouterParticipant(Hote);
  RemplirParticipants();
  // RemplirParticipants has put the former selection back; it is cleared so that the guest just
  // added is the one selected. This has to follow the refill, since before it the guest may have
  // no row.
  TableParticipant->ViderSelection();
  TableParticipant->Selectionner(Hote->Id);
  ListeParticipant->Actualiser(true);
  Modifie();
  ActualiserPage();
}

void TFicheSelectionSejourOccupation::BtnAjouterParticipantMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Vente || Verrouillee) return;
  TFicheSaisieHote Fiche(window());
  Fiche.setWindowTitle(QStringLiteral("Ajouter :"));
  Fiche.EnCreation = 1;
  Fiche.SetAvecSuivant(true);
  Fiche.SetAvecSelection(true);
  // The guest is created in the base before the form opens, so each way out must either keep it as
  // a participant or delete it.
  Fiche.SetHote(B->TableHote->NouvelHote());
  // "Suivant": the guest joins the participants and the form takes another
  // new guest.
  Fiche.SurValidation = [this, &Fiche, B](QObject*) {
    // Only "Suivant" leaves ModalResult at mrAucun. On a final validation the guest is added after
    // exec instead, so it is not added twice.
    if (Fiche.ModalResult != mrAucun) return;
    AjouterParticipant(Fiche.Hote);
    Fiche.EnCreation = 1;
    Fiche.SetHote(B->TableHote->NouvelHote());
  };
  Fiche.SurAnnulation = [&Fiche, B](QObject*, QObject*) {
    if (!Fiche.EnCreation || !Fiche.Hote) return;
    THote* h = Fiche.Hote;
    // The form lets go of the guest before it is deleted. The null Hote also makes the test after
    // exec skip a second deletion.
    Fiche.SetHote(nullptr);
    B->TableHote->SupprimerHote(h);
  };
  const bool Ok = Fiche.exec() == mrOK;
  if (Ok) {
    AjouterParticipant(Fiche.Hote);
  } else if (Fiche.EnCreation && Fiche.Hote) {
    // Reached when the form closes without OK and still holds the guest being created, which is
    // then deleted here.
    THote* h = Fiche.Hote;
    B->TableHote->SupprimerHote(h);
  }
}

// Also reached by a click on a row, hence the tests on selection, sale and lock, which do not rely
// on the button being disabled.
void TFicheSelectionSejourOccupation::BtnModifierParticipantMouseUp() {
  THote* h = ParticipantSelectionne();
  if (!h || !Vente || Verrouillee) return;
  TFicheSaisieHote Fiche(window());
  Fiche.setWindowTitle(QStringLiteral("Modifier :"));
  Fiche.SetAvecSuivant(false);
  Fiche.SetAvecSelection(false);
  Fiche.SetHote(h);
  if (Fiche.exec() == mrOK) AjouterParticipant(Fiche.Hote);
  // Done after a cancel as well, so the rows show the guests as they stand now, whatever the form
  // did.
  RemplirParticipants();
  ActualiserPage();
}

void TFicheSelectionSejourOccupation::BtnSupprimerParticipantMouseUp() {
  const THote* h = ParticipantSelectionne();
  // The button's state is part of the test because ActualiserPage puts the AVentes() rule there.
  if (!h || !Vente || Verrouillee || !BtnSupprimerParticipant->isEnabled()) return;
  if (!DemanderConfirmation("Voulez enlever la sélection de la liste des participants ?")) return;
  // The link with the sale is what is removed; SupprimerHote, used for a guest left in creation,
  // is not called.
  Vente->RetirerParticipant(h);
  // Cleared first, so that RemplirParticipants finds no Id to select again.
  TableParticipant->ViderSelection();
  RemplirParticipants();
  Modifie();
  ActualiserPage();
}

// As on the other pages, one key, PageOccupation here, ties showing, freeing and finding the page
// together.
void AfficherSelectionSejourOccupation(QWidget* Panneau) { AfficherPage(PageOccupation, Panneau); }

void LibererSelectionSejourOccupation() { LibererPage(PageOccupation); }

TFicheSelectionSejourOccupation* FicheSelectionSejourOccupation() { return PageAffichee<TFicheSelectionSejourOccupation>(PageOccupation); }

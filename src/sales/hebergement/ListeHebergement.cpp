/*
 * Builds and drives a screen that shows accommodation units with their nightly rates, and lets the
 * user edit both. Actualiser is the main path: it refills Table from the current base at the
 * shared rate date, rebuilds the list's columns from it, then refreshes buttons, side view and
 * layout. The paint callbacks and the commands that edit existing units or rates find their target
 * through Table, so its content and selection must be current when they run. The rate date lives
 * in TFicheMere and the view mode in TFicheAffichage, so both are shared with the rest of the
 * application. An edit changes the model first, then refreshes the screen and marks the base as
 * modified.
 */
#include "sales/hebergement/ListeHebergement.h"

#include <QColorDialog>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/hebergement/SelectionHebergement.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "sales/tarifs/SaisieTarif.h"
#include "sales/taxe/SaisieHebergementTaxe.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// The first tag registers this screen in the view table; the other two are the keys by which the
// rates view and the tax frame are looked up, so they must match the tags those screens are
// registered under.
constexpr int32_t TagListeHebergement = 30100000;
constexpr int32_t TagTarifListeHebergement = 30101000;
constexpr int32_t TagTaxeListeHebergement = 30102000;
// These two values tell GererListeArticle which list to open: the kinds of unit for ChoisirGenre,
// the person levels for BtnModifierTarifPersonneMouseUp.
constexpr uint8_t GenreListeGenresListeHebergement = 11;
constexpr uint8_t GenreListeNiveauxListeHebergement = 12;
// Upper bound for the tariff buttons: Retailler makes them narrower when the list has less room.
constexpr int LargeurBoutonTarifListeHebergement = 330;

QPixmap GlypheActifListeHebergement(bool Actif) {
  return GlypheProgramme(Actif ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE"));
}

// Texte and Conseil are read as UTF-8 because they may hold accents, while Nom is read as Latin-1
// and serves as the object name. A null Conseil gives an empty hint.
TKOVASpeedButton* BoutonListeHebergement(QWidget* Parent, const char* Nom, const char* Texte,
                                         const char* Conseil = nullptr) {
  TKOVASpeedButton* B = BoutonListe(Parent, QString::fromUtf8(Texte), {}, Conseil ? QString::fromUtf8(Conseil) : QString());
  B->setObjectName(QString::fromLatin1(Nom));
  return B;
}

}  // namespace

TFicheListeHebergement::TFicheListeHebergement(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("TFicheListeHebergement"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));

  PanelTitre = PanneauBlanc(PanelPrincipal);
  LabelTitre = Libelle(PanelTitre, QStringLiteral("  Liste des hébergements. Tarifs par nuitée du "), 0, true);
  LabelTitre->setObjectName(QStringLiteral("LabelTitre"));
  LabelTitre->adjustSize();
  DTPDateTarif = CreerChampDate(PanelTitre, "DTPDateTarif", 0);
  QFont Gras = DTPDateTarif->font();
  Gras.setBold(true);
  DTPDateTarif->setFont(Gras);
  // The range is set before the date, so the date is placed within the limits of the open base.
  // Without a base the field keeps its default range.
  if (TKOVABase* B = BaseCourante()) DTPDateTarif->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  if (const TFicheMere* M = TFicheMere::Instance()) DTPDateTarif->setDate(VersQDate(M->DateTarif));
  // Connected after the range and the date are set, so that filling the field here does not call
  // DTPDateTarifChange while the list does not exist yet.
  connect(DTPDateTarif, &QDateEdit::dateChanged, this, [this](const QDate&) { DTPDateTarifChange(); });

  PanelBtnAffichage = PanneauBlanc(PanelTitre);
  auto* Afficher = Libelle(PanelBtnAffichage, QStringLiteral(" Afficher : "), 0, false);
  Afficher->setGeometry(0, 0, 64, HauteurTitre);
  // The position in this array is the view mode itself: 0 list, 1 rates, 2 taxes. Reordering the
  // entries would make the buttons select other modes than those Mode, Retailler and
  // ActualiserAffichage test for.
  const struct {
    TKOVASpeedButton* TFicheListeHebergement::*Champ;
    const char* Nom;
    const char* Sigle;
    const char* Conseil;
    QColor Couleur;
  } Vues[3] = {
      {&TFicheListeHebergement::BtnAffListe, "BtnAffListe", "Li", "Afficher la liste complète", QColor(90, 120, 170)},
      {&TFicheListeHebergement::BtnAffTarif, "BtnAffTarif", "€", "Afficher les tarifs", QColor(60, 150, 90)},
      {&TFicheListeHebergement::BtnAffTaxe, "BtnAffTaxe", "TS", "Afficher les taxes de séjour", QColor(180, 110, 40)}};
  for (int Tag = 0; Tag < 3; ++Tag) {
    TKOVASpeedButton* B = BoutonListe(PanelBtnAffichage, {}, GlypheTuile(QString::fromUtf8(Vues[Tag].Sigle),
                                                                         Vues[Tag].Couleur, 28),
                                      QString::fromUtf8(Vues[Tag].Conseil));
    B->setObjectName(QString::fromLatin1(Vues[Tag].Nom));
    B->Tag = Tag;
    B->SetGroupIndex(1);
    // The buttons follow the 64 pixel caption in steps of 38, so the third starts at 64 + 2 * 38 =
    // 140. Retailler uses the same figures for the width of the panel.
    B->setGeometry(64 + Tag * 38, 0, 36, 36);
    SurClicBouton(B, [this, Tag] { BtnAffichageMouseUp(Tag); });
    // The member pointer stores the button in its named field, which ActualiserBoutons later reads
    // to show the active mode.
    this->*(Vues[Tag].Champ) = B;
  }

  PanelCentral = PanneauBlanc(PanelPrincipal);
  PanelHebergement = PanneauBlanc(PanelCentral);
  ListeHebergement = new TKOVAListe(PanelHebergement);
  ListeHebergement->setObjectName(QStringLiteral("ListeHebergement"));
  ListeHebergement->SetColor(Qt::white);
  ListeHebergement->GenreSelection = TKOVAListe::Sel_Nulle;
  ListeHebergement->SetScrollBarStyle(sbsVertical);
  ListeHebergement->SetHauteurLigneDefaut(HauteurLigne);
  // The list counts its header rows, but the handlers expect data rows. With the two fixed rows,
  // list row 5 becomes data row 3, and clicks on the header are ignored.
  ListeHebergement->SurMouseUp = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne,
                                        int Ligne, int, int) {
    if (Bouton == Qt::LeftButton && Ligne >= S->NombreLignesFixes())
      SelectionnerCellule(Colonne, Ligne - S->NombreLignesFixes());
  };
  ListeHebergement->SurDoubleClick = [this](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int Colonne,
                                            int Ligne, int, int) {
    if (Ligne >= S->NombreLignesFixes()) DoubleClic(Colonne, Ligne - S->NombreLignesFixes());
  };

  PanelBoutonHebergement = PanneauBlanc(PanelHebergement);
  BtnAjouter = BoutonListeHebergement(PanelBoutonHebergement, "BtnAjouter", "Ajouter");
  BtnModifier = BoutonListeHebergement(PanelBoutonHebergement, "BtnModifier", "Modifier");
  BtnSupprimer = BoutonListeHebergement(PanelBoutonHebergement, "BtnSupprimer", "Supprimer");
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnModifier, [this] { ModifierSelection(); });
  SurClicBouton(BtnSupprimer, [this] { SupprimerSelection(); });
  PanelBoutonTarif = PanneauBlanc(PanelHebergement);
  BtnActiverTarif = BoutonListeHebergement(PanelBoutonTarif, "BtnActiverTarif",
                                           "Activer ou désactiver le tarif sélectionné...");
  BtnDupliquer = BoutonListeHebergement(PanelBoutonTarif, "BtnDupliquer", "Dupliquer et appliquer le tarif sélectionné ...",
                                        "Appliquer à d'autres hébergements...");
  BtnModifierTarifPersonne =
      BoutonListeHebergement(PanelBoutonTarif, "BtnModifierTarifPersonne", "Tarifs par personne...");
  BtnSaison = BoutonListeHebergement(PanelBoutonTarif, "BtnSaison", "Gérer les saisons...");
  SurClicBouton(BtnActiverTarif, [this] { ActiverTarif(); });
  SurClicBouton(BtnDupliquer, [this] { DupliquerTarif(); });
  SurClicBouton(BtnModifierTarifPersonne, [this] { BtnModifierTarifPersonneMouseUp(); });
  SurClicBouton(BtnSaison, [this] { BtnSaisonMouseUp(); });

  PanelAffichage = new QWidget(PanelCentral);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  PanelAffichage->hide();
  // The views of the modes dock beside the list.
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeChambre->Panneau = PanelAffichage;
  ListeHebergement->SetTable(&Table);
}

TFicheListeHebergement::~TFicheListeHebergement() {
  // Table is a member and is destroyed before the child widgets, which the QWidget base destructor
  // deletes. The list must let go of it here or it would keep a pointer to a dead object.
  ListeHebergement->SetTable(nullptr);
  // The shared panel pointer is cleared only if it still designates this form's panel, so that a
  // panel set since by another instance is left in place.
  if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeChambre->Panneau == PanelAffichage)
    A->AffichageListeChambre->Panneau = nullptr;
}

uint8_t TFicheListeHebergement::Mode() const {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  // Without a display form the screen behaves as in rates mode.
  return A ? A->SousVueHebergement : 1;
}

void TFicheListeHebergement::Modifie() {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(true);
}

// --- filling and painting ---------------------------------------------------------------------------

void TFicheListeHebergement::Actualiser() {
  const TFicheMere* M = TFicheMere::Instance();
  // Today stands in for the rate date when the main form does not exist. The columns are made
  // afterwards because their number, widths and kinds come from the table just filled.
  Table.Remplir(BaseCourante(), M ? M->DateTarif : Aujourdhui());
  CreerColonnes();
  ActualiserAffichage();
}

void TFicheListeHebergement::CreerColonnes() {
  ListeHebergement->SupprimerColonnes();
  // One list column per table column, with the minimum size equal to the width in the call. The
  // same two paint functions serve each column and tell them apart by the index they receive.
  for (int c = 0; c < Table.NombreColonnes(); ++c) {
    const int L = Table.LargeurColonne(c);
    ListeHebergement->AjouterColonne(
        {}, {}, L, L, 0, [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerEntete(S, R, C, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); }, {}, {}, {});
  }
  // DessinerEntete relies on exactly these two rows, and the mouse handlers subtract them to reach
  // data rows.
  ListeHebergement->SetNombreLignesFixes(2);
}

// Draws one header cell. A title that spans several cells is laid out over the whole span by each
// of them, and the clip keeps only the part in the cell being painted, so the pieces join into one
// title whatever cell is repainted.
void TFicheListeHebergement::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = S->Canvas();
  if (!P) return;
  const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
  // The column kinds used throughout: 0 colour, 1 name, 2 kind of unit, 3 and 4 active flag and
  // price of the extra bed, 5 season, 6 and 7 active flag and price of a person level.
  const int Genre = Table.GenreColonne(Colonne);
  QRect Zone = Rect;
  QString Titre;
  if (Genre <= 5) {
    // Both header rows.
    Zone = QRect(Rect.left(), Ligne == 0 ? Rect.top() : Rect.top() - H0, Rect.width(), H0 + H1 - 1);
    // The flag and price columns of the extra bed share one title, so the area is widened to
    // columns 3 to 4 on top of covering both rows.
    if (Genre == 3 || Genre == 4) Zone = S->RectangleColonnes(Zone, 3, 4);
    static const char* const Titres[6] = {"", "Libellé", "Genre", "Lit supp.", "Lit supp.", "Saison"};
    Titre = QString::fromUtf8(Titres[Genre]);
  } else if (Ligne == 0) {
    // Level columns start at 6 when the season column is present, at 5 otherwise. The title runs
    // from there to the last column, and on to the right edge of the list if the columns stop
    // short of it.
    Zone = S->RectangleColonnes(Rect, Table.AvecColonneSaison() ? 6 : 5, Table.NombreColonnes() - 1);
    Zone.setRight(std::max(Zone.right(), S->width() - 1));
    Titre = QStringLiteral("Nombre de personnes");
  } else {
    // A level takes two columns, flag then price. If column 9 is a price, its pair starts at 8 and
    // the number of persons is laid out over columns 8 and 9; a flag column is itself the start.
    const int Debut = Genre == 6 ? Colonne : Colonne - 1;
    Zone = S->RectangleColonnes(Rect, Debut, Debut + 1);
    if (const TTarifParPersonne* N = Table.Niveau(Colonne)) Titre = QString::number(N->Personnes());
  }
  // A cell inside a span covers the grid line on its left; the second row
  // of a two-row title covers the line above it.
  const int PremiereNiveau = Table.AvecColonneSaison() ? 6 : 5;
  const bool DansSpan = Genre == 4 || (Genre >= 6 && Ligne == 0 && Colonne > PremiereNiveau) ||
                        (Genre == 7 && Ligne == 1);
  const QRect Clip = Rect.adjusted(DansSpan ? -1 : 0, Ligne == 1 && Genre <= 5 ? -1 : 0, 0, 0);
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  // The background uses the brush already set on the painter by the caller, so the brush must not
  // be changed before this line.
  P->fillRect(Clip, P->brush());
  if (Genre == 0) {
    const QPixmap Palette = GlypheProgramme(QStringLiteral("PALETTE"));
    const QRect Cadre = Zone.adjusted(0, 10, 0, -10);
    S->DessinerImage(Palette, CentrerImage(Cadre, Palette.size()), false);
  } else {
    S->EcrireTexte(Titre, Zone, 2, 1, true);
  }
  P->restore();
}

// Draws one data cell from what Table says of it. Rows with no unit behind them are left
// unpainted.
void TFicheListeHebergement::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const TAffHebergement* L = Table.Ligne(Ligne);
  const THebergement* H = L ? L->Hebergement() : nullptr;
  QPainter* P = S->Canvas();
  if (!H || !P) return;
  const int Genre = Table.GenreColonne(Colonne);
  // At least one, so that a unit's block keeps a height of one row when the base has no seasons.
  const int NbSaisons = std::max(1, Table.NombreSaisons());
  const QColor Fond = Table.EstCelluleSelectionnee(Colonne, Ligne) ? VersQColor(TTableAffHebergement::CouleurSelection)
                                                                    : QColor(Qt::white);
  P->save();
  QRect Zone = Rect;
  QRect Remplissage = Rect;
  if (Genre <= 4) {
    // One cell over the unit's block: each row paints its part of it.
    const int k = Ligne - Table.PremiereLigneBloc(Ligne);
    const int Pas = S->HauteurLigneDefaut();
    // With rows of 20 and three seasons, the third row has k = 2: the area starts 40 pixels above
    // the cell and is 59 high. The content is thus centred on the block, and each row shows its
    // slice of it.
    Zone = QRect(Rect.left(), Rect.top() - k * Pas, Rect.width(), NbSaisons * Pas - 1);
    // Rows after the first also fill the pixel above them, which hides the grid line inside the
    // block.
    if (k > 0) Remplissage.setTop(Rect.top() - 1);
  }
  P->setClipRect(Remplissage, Qt::IntersectClip);
  // The colour column keeps the unit's own colour even when the cell is selected, since that
  // colour is its content.
  P->fillRect(Remplissage, Genre == 0 ? VersQColor(H->Couleur) : Fond);
  switch (Genre) {
    case 0:
      if (H->AvecCompteur()) {
        const QPixmap Compteur = GlypheProgramme(QStringLiteral("BMPCOMPTEUR"));
        S->DessinerImage(Compteur, CentrerImage(Zone, Compteur.size()), false);
      }
      break;
    case 3:
    case 6: {
      const QPixmap Image = GlypheActifListeHebergement(Table.Actif(Colonne, Ligne));
      S->DessinerImage(Image, CentrerImage(Zone, Image.size()), false);
      break;
    }
    default: {
      const std::string T = Table.Texte(Colonne, Ligne);
      const bool Prix = Genre == 4 || Genre == 7;
      // The third argument depends on the content: 1 for a price, 2 for a lone dash in a price
      // column, as for the header titles, and 0 for other text.
      S->EcrireTexte(VersQString(T), Zone, Prix ? (T == "-" ? 2 : 1) : 0, 1, true);
      break;
    }
  }
  // The clip has to be lifted before the separator is drawn, because that line starts one pixel
  // above and to the left of the cell.
  P->restore();
  // The blocks stand apart.
  if (Table.AvecColonneSaison() && Table.DebutBloc(Ligne) && Ligne > 0)
    P->fillRect(QRect(Rect.left() - 1, Rect.top() - 1, Rect.width() + 1, 2), Qt::black);
}

// --- refreshing and layout -----------------------------------------------------------------------------

void TFicheListeHebergement::ActualiserBoutons() {
  const uint8_t M = Mode();
  // Tag holds the mode number given in the constructor, so the button pressed follows the shared
  // mode even when it was changed elsewhere.
  for (TKOVASpeedButton* B : {BtnAffListe, BtnAffTarif, BtnAffTaxe}) B->SetDown(B->Tag == M);
  const bool Base = BaseCourante() != nullptr;
  BtnAjouter->setEnabled(Base);
  // What is enabled depends on the kinds of column present in the selection, so this must run
  // again after each change of selection; ActualiserAffichage sees to it.
  BtnModifier->setEnabled(Table.SelectionContientGenre(TTableAffHebergement::GenresUnite));
  BtnSupprimer->setEnabled(Table.SelectionContientGenre(TTableAffHebergement::GenresUnite));
  BtnDupliquer->setEnabled(Table.SelectionContientGenre(TTableAffHebergement::GenresCopie));
  BtnActiverTarif->setEnabled(Table.SelectionContientGenre(TTableAffHebergement::GenresActivation));
  BtnModifierTarifPersonne->setEnabled(Base);
  // The seasons screen is an optional service: when it is not provided the button stays off and
  // its status tip says why.
  BtnSaison->setEnabled(Base && ServicesEcrans().GererSaisons != nullptr);
  if (!ServicesEcrans().GererSaisons) BtnSaison->setStatusTip(QString::fromUtf8(TexteEcranAbsent));
}

// Brings buttons, scroll position, side view and layout in line with Table without refilling it.
// The side panel is hidden first, so it stays hidden if there is no base, no selected unit or
// nothing to show for the mode.
void TFicheListeHebergement::ActualiserAffichage() {
  PanelAffichage->hide();
  ActualiserBoutons();
  LigneCible = Table.LigneCible();
  // A first layout gives the list its real height, on which the last visible row used just below
  // depends.
  Retailler();
  ListeHebergement->Actualiser(false);
  // Scrolls only when the target row lies below the last visible one; a target of -1 therefore
  // never moves the list.
  if (ListeHebergement->LigneBas >= 0 && ListeHebergement->LigneBas < LigneCible)
    ListeHebergement->DefilerVers(LigneCible, 0);
  TKOVABase* B = BaseCourante();
  THebergement* H = B ? B->TableHebergement->HebergementSelectionne(0) : nullptr;
  if (!B || !H) return;
  if (Mode() == 1) {
    auto* V = EcranVue<TFicheAffichageTarifArticle>(TagTarifListeHebergement);
    if (!V) return;
    const bool Visible = Table.SelectionContientGenre(TTableAffHebergement::GenresVueTarifs);
    if (Table.SelectionContientGenre(TTableAffHebergement::GenresTarifNiveau)) {
      // The keys of the first selected level price cell.
      int i = 0;
      while (i < Table.Cellules.Nombre() && Table.GenreColonne(Table.Cellules.Element(i).X) != 7) ++i;
      const TTarifParPersonne* N = Table.NiveauCellule(i);
      const TSaison* Sa = Table.SaisonCellule(i);
      // The table, level and season keys are set before the view is refreshed below, so that it
      // reads the new rate and not the one shown before. A missing level or season is passed as 0.
      V->SetTableTarif(B->TableTarifHebergement.get());
      V->SetTarifParPersonne(N ? N->Id : 0);
      V->SetSaison(Sa ? Sa->Id : 0);
    } else if (Table.SelectionContientGenre(TTableAffHebergement::GenresLitSupp)) {
      V->SetTableTarif(B->TableTarifLitSupp.get());
      V->SetTarifParPersonne(0);
      V->SetSaison(0);
    }
    // Setting the article is needed only when the unit changes. For the same unit the keys may
    // still have changed, hence the explicit refresh.
    if (V->Article != H->Id)
      V->SetArticle(H->Id);
    else
      V->Actualiser();
    PanelAffichage->setVisible(Visible);
  } else if (Mode() == 2) {
    if (auto* F = EcranVue<TFrameSaisieHebergementTaxe>(TagTaxeListeHebergement)) {
      // The frame is given the unit only when it differs from the one it holds, but it is
      // refreshed in both cases because the unit's data may have changed.
      if (F->Hebergement != H) F->SetHebergement(H);
      F->Actualiser();
    }
    PanelAffichage->show();
  }
  // Laid out a second time because the width the side view asks for may have changed with its
  // content.
  Retailler();
}

void TFicheListeHebergement::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Retailler();
}

// Computes the whole geometry from the current size, mode and selection. It changes no data, so it
// can be called as often as needed, from resizing as well as from refreshing.
void TFicheListeHebergement::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int W = width(), H = height();
  PanelTitre->setGeometry(0, 0, W, HauteurTitre);
  LabelTitre->setGeometry(0, 0, LabelTitre->sizeHint().width(), HauteurTitre);
  DTPDateTarif->setGeometry(LabelTitre->width() + 2, (HauteurTitre - 24) / 2, 120, 24);
  const int LargeurBoutons = 64 + 3 * 38;
  // The date field ends 122 pixels after the title (2 + 120). Starting the buttons at 130 or
  // further right keeps them off it, even if a narrow window then cuts them at the right edge.
  PanelBtnAffichage->setGeometry(std::max(LabelTitre->width() + 130, W - LargeurBoutons), 0, LargeurBoutons,
                                 HauteurTitre);
  PanelCentral->setGeometry(0, HauteurTitre, W, std::max(0, H - HauteurTitre));
  const int C = PanelCentral->width(), HC = PanelCentral->height();

  // The view beside the list at its width; the tax frame may narrow down to
  // what its columns need, so that the list keeps its prices whole.
  int LargeurDroite = 0, MinimumDroite = 0;
  if (Mode() == 1 && Table.SelectionContientGenre(TTableAffHebergement::GenresVueTarifs)) {
    if (auto* V = EcranVue<TFicheAffichageTarifArticle>(TagTarifListeHebergement))
      LargeurDroite = MinimumDroite = V->GetLargeurListe();
  } else if (Mode() == 2) {
    if (auto* F = EcranVue<TFrameSaisieHebergementTaxe>(TagTaxeListeHebergement)) {
      LargeurDroite = F->GetLargeur();
      MinimumDroite = F->GetLargeurMinimale();
    }
  }
  const int Bord = ListeHebergement->LargeurBordure();
  const int LargeurListe =
      std::max(0, std::min(ListeHebergement->LargeurTotale() + 16, C - MinimumDroite - 4));
  // Example with C = 1000, columns of 700 and a tax frame wanting 400 but accepting 250: the list
  // gets min(716, 746) = 716 and the frame 280. With columns of 900 the list is held to 746 and
  // the frame falls to its minimum of 250.
  LargeurDroite = std::max(MinimumDroite, std::min(LargeurDroite, C - LargeurListe - 4));
  PanelHebergement->setGeometry(0, 0, LargeurListe, HC);
  // Squeezed by the view beside it, the list scrolls its columns.
  ListeHebergement->SetScrollBarStyle(LargeurListe < ListeHebergement->LargeurTotale() + 16 ? sbsBoth : sbsVertical);
  // The list shows whole rows; the tariff buttons take the rest.
  const int Lignes = std::max(0, (HC - 2 * Bord - 114) / HauteurLigne);
  // With HC at 600 and a border of 1, (600 - 2 - 114) / 20 gives 24 rows, so the list is 482 high
  // and 118 pixels remain for the buttons.
  const int HauteurListe = Lignes * HauteurLigne + 2 * Bord;
  ListeHebergement->setGeometry(0, 0, LargeurListe, HauteurListe);
  PanelBoutonHebergement->setGeometry(0, HauteurListe, LargeurListe, HauteurBoutons);
  int x = 2;
  for (TKOVASpeedButton* B : {BtnAjouter, BtnModifier, BtnSupprimer}) {
    B->setGeometry(x, 1, 100, HauteurBoutons - 2);
    x += 102;
  }
  const int HautTarif = HauteurListe + HauteurBoutons;
  PanelBoutonTarif->setGeometry(0, HautTarif, LargeurListe, std::max(0, HC - HautTarif));
  // The inner maximum keeps the width from going negative when the list has almost no room.
  const int LB = std::min(LargeurBoutonTarifListeHebergement, std::max(0, LargeurListe - 4));
  int y = 2;
  for (TKOVASpeedButton* B : {BtnActiverTarif, BtnDupliquer, BtnModifierTarifPersonne, BtnSaison}) {
    B->setGeometry(2, y, LB, 22);
    y += 23;
  }
  PanelAffichage->setGeometry(LargeurListe + 4, 0, LargeurDroite, HC);
}

// --- gestures -------------------------------------------------------------------------------------------

void TFicheListeHebergement::SelectionnerCellule(int Colonne, int Ligne) {
  if (!Table.Ligne(Ligne)) return;
  Table.SelectionnerCellule(Colonne, Ligne);
  // A full refresh and not a mere repaint: the enabled buttons, the side view and the widths all
  // depend on the selection.
  Actualiser();
}

void TFicheListeHebergement::DoubleClic(int Colonne, int Ligne) {
  if (!Table.Ligne(Ligne)) return;
  // The commands below work on the table's selection and not on the coordinates, so the cell must
  // be selected before one is started. A cell already selected leaves the selection as it is.
  if (!Table.EstCelluleSelectionnee(Colonne, Ligne)) {
    Table.SelectionnerCellule(Colonne, Ligne);
    Actualiser();
  }
  // Renaming receives the row because the text field is placed over it. The season column, kind 5,
  // has no action.
  switch (Table.GenreColonne(Colonne)) {
    case 0: ChoisirCouleur(); break;
    case 1: RenommerEnPlace(Ligne); break;
    case 2: ChoisirGenre(); break;
    case 3:
    case 6: ActiverTarif(); break;
    case 4: ModifierTarifLitSupp(); break;
    case 7: ModifierTarifNiveau(); break;
    default: break;
  }
}

// --- commands ---------------------------------------------------------------------------------------------

void TFicheListeHebergement::BtnAffichageMouseUp(int Tag) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (!A || Tag < 0 || Tag > 2) return;
  // The display engine is called only on a real change of mode. Mode 0 passes a null view, since
  // the list then stands alone, and a click on the current mode just refreshes the screen.
  if (Tag != A->SousVueHebergement) {
    A->SousVueHebergement = static_cast<uint8_t>(Tag);
    const int32_t Fils = Tag == 1 ? TagTarifListeHebergement : Tag == 2 ? TagTaxeListeHebergement : 0;
    A->MoteurAffichage->Afficher(A->AffichageListeChambre, Fils ? A->Vue(Fils) : nullptr, false, PanelAffichage);
  }
  Retailler();
  ActualiserAffichage();
}

void TFicheListeHebergement::DTPDateTarifChange() {
  TFicheMere* M = TFicheMere::Instance();
  const TJour Jour = DepuisQDate(DTPDateTarif->date());
  // An unchanged date stops here, which spares a full refill when the field is merely set to the
  // date already in use.
  if (!M || Jour == M->DateTarif) return;
  M->DateTarif = Jour;
  Actualiser();
}

// Shared by the closing of the editor and by its "next" command. For a new unit it also creates
// the rest of the series asked for; for a stored unit it only selects and refreshes.
void TFicheListeHebergement::ValiderSaisie(TFicheSaisieHebergement& Fiche, bool Suivant) {
  TKOVABase* B = BaseCourante();
  THebergement* H = Fiche.Hebergement;
  if (!B || !H) return;
  TTableHebergement& T = *B->TableHebergement;
  T.SelectionnerSeul(H->Id);
  if (!Fiche.EnModification) {
    // "Valider" numbers the first unit of a series; "Suivant" keeps its name.
    CreerSerieHebergements(T, *H, Fiche.Libelle, Fiche.NombreACreer, !Suivant);
    // Selected again because creating the series may have moved the selection away from the unit
    // that was edited.
    T.SelectionnerSeul(H->Id);
  }
  LigneCible = -1;
  Actualiser();
  // A stored unit's editor validated as it opened marks nothing modified:
  // its pages report what they change.
  if (!Fiche.EnModification || Fiche.Modifie) B->SetModifie(true);
}

// Stores the unit being entered, then puts a fresh one in the same editor. Returns false when
// there is no base, when the name is refused or when no new unit can be made.
bool TFicheListeHebergement::SaisieSuivante(TFicheSaisieHebergement& Fiche) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  // The name typed taken first; refused, the editor stays on it.
  if (Fiche.FicheLibelle && !Fiche.FicheLibelle->EditLibelleExit()) return false;
  ValiderSaisie(Fiche, true);
  THebergement* Suivant = B->TableHebergement->NouvelHebergement();
  if (!Suivant) return false;
  HebergementSaisi = Suivant;
  // From here the editor holds only the new unit, so cancelling deletes that one and the units
  // already accepted remain.
  Fiche.SetHebergement(Suivant);
  Fiche.Reinitialiser();
  return true;
}

void TFicheListeHebergement::AnnulerCreation(TFicheSaisieHebergement& Fiche) {
  TKOVABase* B = BaseCourante();
  THebergement* H = Fiche.Hebergement;
  if (!B || !H) return;
  // The editor must drop its pointer before the unit is deleted, otherwise it would still refer to
  // freed data while it closes.
  Fiche.OublierHebergement();
  HebergementSaisi = nullptr;
  B->TableHebergement->SupprimerHebergement(H);
}

void TFicheListeHebergement::FermetureSaisie(TFicheSaisieHebergement& Fiche, bool& CanClose) {
  CanClose = true;
  // Closing is accepted in both cases; a cancelled editor simply skips the validation. On creation
  // the unit has then been removed by AnnulerCreation.
  if (Fiche.ModalResult == mrAnnuler) return;
  ValiderSaisie(Fiche, false);
}

void TFicheListeHebergement::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The unit enters the table before the editor opens, so that the editor works on a real record.
  // This is why cancelling has to delete it.
  THebergement* H = B->TableHebergement->NouvelHebergement();
  if (!H) return;
  HebergementSaisi = H;
  {
    // The callbacks capture the editor by reference and are stored in it, so they do not outlive
    // it. The block destroys the editor before the list is refreshed.
    TFicheSaisieHebergement F(FenetreActive());
    F.SetHebergement(H);
    F.SurAffichage = [&F](QObject*) { F.FocaliserLibelle(); };
    F.SurControleValidation = [this, &F](QObject*, QObject*) { return SaisieSuivante(F); };
    F.SurAnnulation = [this, &F](QObject*, QObject*) { AnnulerCreation(F); };
    F.SurFermeture = [this, &F](QObject*, bool& CanClose) { FermetureSaisie(F, CanClose); };
    F.exec();
  }
  HebergementSaisi = nullptr;
  // Refreshed after a cancel too, since the provisional unit is gone from the table.
  Actualiser();
}

// Edits the unit of the first selected cell. The result tells whether there was a unit to edit,
// not whether anything was changed: a cancelled editor still returns true.
bool TFicheListeHebergement::ModifierSelection() {
  const TAffHebergement* L = Table.LigneCellule(0);
  THebergement* H = L ? L->Hebergement() : nullptr;
  if (!H) return false;
  HebergementSaisi = H;
  {
    TFicheSaisieHebergement F(FenetreActive());
    F.SetHebergement(H);
    // This flag keeps ValiderSaisie from creating a series. No cancel callback is set here, so
    // cancelling does not delete the stored unit.
    F.SetEnModification();
    F.SurFermeture = [this, &F](QObject*, bool& CanClose) { FermetureSaisie(F, CanClose); };
    F.exec();
  }
  HebergementSaisi = nullptr;
  Actualiser();
  return true;
}

void TFicheListeHebergement::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  const TAffHebergement* L = Table.LigneCellule(0);
  THebergement* H = L ? L->Hebergement() : nullptr;
  if (!B || !H) return;
  // Checked before the question is asked, so the user is not made to confirm a deletion that will
  // be refused.
  if (!B->TableHebergement->PeutSupprimer(H)) {
    AfficherAvertissement(MessageUtilise);
    return;
  }
  if (!DemanderConfirmation(QuestionSuppression)) return;
  // The tax frame beside lets go of the unit first.
  if (auto* F = EcranVue<TFrameSaisieHebergementTaxe>(TagTaxeListeHebergement)) F->SetHebergement(nullptr);
  B->TableHebergement->SupprimerHebergement(H);
  // The unit and its display row must not be used after the deletion; the refresh rebuilds the
  // rows without it.
  Actualiser();
  Modifie();
}

void TFicheListeHebergement::ChoisirCouleur() {
  const TAffHebergement* L = Table.LigneCellule(0);
  THebergement* H = L ? L->Hebergement() : nullptr;
  if (!H) return;
  // Only the id is kept across the modal colour dialog. Its event loop lets other code run, so the
  // unit is looked up again afterwards in case it no longer exists.
  const int32_t Id = H->Id;
  const QColor C = QColorDialog::getColor(VersQColor(H->Couleur), this);
  TKOVABase* B = BaseCourante();
  H = B ? B->TableHebergement->ChercherParId(Id) : nullptr;
  // A cancelled dialog returns an invalid colour, which leaves the unit untouched.
  if (!C.isValid() || !H) return;
  // The colour it has, chosen again, writes and marks nothing.
  const int32_t Couleur = C.red() | (C.green() << 8) | (C.blue() << 16);
  // Both values hold red in the low byte, then green, then blue, so they compare directly: 90,
  // 120, 170 is 0xAA785A.
  if (Couleur == H->Couleur) return;
  H->Couleur = Couleur;
  Modifie();
  Actualiser();
}

void TFicheListeHebergement::RenommerEnPlace(int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffHebergement* L = Table.Ligne(Ligne);
  THebergement* H = L ? L->Hebergement() : nullptr;
  if (!B || !H) return;
  // The text is accepted later, through a callback, so the id is captured and not the pointer,
  // which could be stale by then.
  const int32_t Id = H->Id;
  // The name belongs to the whole block, so the field opens on its first row. For a block starting
  // at data row 3, that is list row 5 once the two header rows are added.
  const int Premiere = Table.PremiereLigneBloc(Ligne) + ListeHebergement->NombreLignesFixes();
  QRect R = ListeHebergement->RectangleCellule(TCellule{1, Premiere});
  R.setHeight(std::min(R.height(), ListeHebergement->HauteurLigneDefaut()));
  ListeHebergement->SaisirTexte(
      R, VersQString(H->Nom), true, QString(),
      [this, Id](const QString& Texte) {
        TKOVABase* Base = BaseCourante();
        THebergement* Hebergement = Base ? Base->TableHebergement->ChercherParId(Id) : nullptr;
        if (!Hebergement) return;
        const std::string Nom = Rogner(DepuisQString(Texte));
        // The name is trimmed before these tests: blank text or the same name with extra spaces
        // counts as no change and does not mark the base.
        if (Nom.empty() || Nom == Hebergement->Nom) return;
        if (const TEcritureTexte R = Base->TableHebergement->Renommer(Hebergement, Nom); !R) {
          // RefusDit means the refusal has already been reported, so no second message is shown.
          if (!R.RefusDit) AfficherErreur(MessageNomPris);
        } else {
          Base->TableHebergement->SelectionnerSeul(Id);
          LigneCible = -1;
          Actualiser();
          Modifie();
        }
      },
      [] {
        if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageRessource->ActualiserFils();
      });
}

void TFicheListeHebergement::ChoisirGenre() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  bool Change = false;
  // The two results are independent: Valide says a kind was chosen, Change that the list of kinds
  // itself was altered, which can happen even if the choice is then cancelled.
  const bool Valide = GererListeArticle(GenreListeGenresListeHebergement, Change, true);
  const TAffHebergement* L = Table.LigneCellule(0);
  THebergement* H = L ? L->Hebergement() : nullptr;
  // The kind chosen again as it was writes nothing: the file is marked
  // only when the unit's kind or the list of kinds changed.
  const bool Ecrit = (Valide && H && H->SetGenre(B->TableGenreHebergement->GenreSelectionne(0))) || Change;
  // Nothing chosen and nothing altered leaves the screen as it is. Otherwise it is refreshed even
  // when nothing needs saving.
  if (!Valide && !Change) return;
  Actualiser();
  if (Ecrit) Modifie();
}

void TFicheListeHebergement::ActiverTarif() {
  TKOVABase* B = BaseCourante();
  TTarifCompose* T = Table.TarifActivation();
  if (!B || !T) return;
  // A flag that chose the level of nights on a validated invoice stays.
  const bool LitSupp = Table.SelectionContientGenre(TTableAffHebergement::GenreActivationLitSupp);
  // The tariff has to be checked by the table it belongs to: the extra bed table or the nightly
  // rate table, according to the selected cell.
  const TTableTarifCompose& Tarifs =
      LitSupp ? static_cast<const TTableTarifCompose&>(*B->TableTarifLitSupp) : *B->TableTarifHebergement;
  if (!Tarifs.AccepterActivation(T)) return;
  if (!DemanderConfirmation(T->Actif() ? "Voulez vous désactiver le tarif sélectionné ?"
                                       : "Voulez vous activer le tarif sélectionné ?"))
    return;
  T->SetActif(T->Actif() ? 0 : 1);
  Actualiser();
  Modifie();
}

// Common path for both kinds of rate. The table may refuse the change, and an inactive tariff must
// be switched on first; in either case the dialog does not open.
void TFicheListeHebergement::SaisirTarif(TTableTarifCompose& Tarifs, TTarifCompose& Tarif, const std::string& Titre) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  if (!Tarifs.AccepterModification(&Tarif)) return;
  if (!Tarif.Actif()) {
    AfficherAvertissement(MessageTarifInactif);
    return;
  }
  {
    TFicheSaisieTarif F(FenetreActive());
    F.TableTarif = &Tarifs;
    F.SetTarif(&Tarif);
    // The date is offered only for a tariff that starts after the first day of the base or, more
    // exactly, on any other day than that one.
    F.SetAvecDate(Tarif.Debut() != B->PremierJour());
    F.SetAvecCompte(true);
    F.SetCompte(Tarifs.CompteDefaut());
    F.SetEnModification(true);
    F.SetTitre(Titre);
    // The base is marked as modified when the dialog reports a change, not when it closes, so
    // opening and closing it without editing marks nothing.
    F.SurModificationComposition = [](QObject*, QObject*) {
      if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichagePere->Actualiser();
      if (TKOVABase* Ba = BaseCourante()) Ba->SetModifie(true);
    };
    F.exec();
  }
  Actualiser();
}

void TFicheListeHebergement::ModifierTarifNiveau() {
  TKOVABase* B = BaseCourante();
  TTarifCompose* T = Table.TarifSelectionne();
  if (!B || !T) return;
  const TTarifParPersonne* N = Table.NiveauCellule(0);
  const int32_t Personnes = N ? N->Personnes() : 0;
  SaisirTarif(*B->TableTarifHebergement, *T,
              "Tarif " + std::to_string(Personnes) + (Personnes < 2 ? " personne : " : " personnes : "));
}

void TFicheListeHebergement::ModifierTarifLitSupp() {
  TKOVABase* B = BaseCourante();
  TTarifCompose* T = Table.TarifLitSuppSelectionne();
  if (!B || !T) return;
  SaisirTarif(*B->TableTarifLitSupp, *T, "Modifier tarif lit supplémentaire");
}

void TFicheListeHebergement::DupliquerTarif() {
  const TAffHebergement* L = Table.LigneCellule(0);
  const THebergement* H = L ? L->Hebergement() : nullptr;
  if (!H || !Table.SelectionContientGenre(TTableAffHebergement::GenresCopie)) return;
  TTableInt Choix(true, nullptr);
  // The source unit is passed to the selection dialog. Cancelling it or choosing no unit ends the
  // command before the question is asked.
  if (!SelectionnerHebergements("Dupliquer et appliquer un tarif", Choix, H) || Choix.Nombre() == 0) return;
  if (!DemanderConfirmation(QuestionCopie)) return;
  // The result is false when the rate could not be applied to each chosen unit. The warning comes
  // last, once the list shows what was applied.
  const bool Tous = Table.AppliquerTarif(Choix);
  Actualiser();
  Modifie();
  if (!Tous) AfficherAvertissement(MessageTarifUtilise);
}

void TFicheListeHebergement::BtnModifierTarifPersonneMouseUp() {
  bool Change = false;
  const bool Valide = GererListeArticle(GenreListeNiveauxListeHebergement, Change, true);
  // Either a validated choice or an altered list is enough to refresh and mark the base; only
  // closing without both leaves it alone.
  if (!Valide && !Change) return;
  Actualiser();
  Modifie();
}

void TFicheListeHebergement::BtnSaisonMouseUp() {
  // The service is tested before it is called, as it may be absent; a false result means there is
  // nothing to refresh or save.
  if (!ServicesEcrans().GererSaisons || !ServicesEcrans().GererSaisons()) return;
  Actualiser();
  Modifie();
}

// --- the view ---------------------------------------------------------------------------------------------

void EnregistrerListeHebergement(TTableVues& Table) {
  TEcranVue<TFicheListeHebergement> E;
  E.Tag = TagListeHebergement;
  // Runs when the view is shown: the account class is selected before the refresh, so it is in
  // place by the time a rate dialog can be opened.
  E.Montrer = [](TFicheListeHebergement& L) {
    // The accounts the rate dialogs propose: the revenue class.
    if (TKOVABase* B = BaseCourante()) B->TableClasseCompte->SelectionnerClasse(6);
    L.Actualiser();
  };
  // Gives the docking panel back when the view is released, under the same ownership test as the
  // destructor, so that either may run first.
  E.Liberer = [](TFicheListeHebergement& L) {
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeChambre->Panneau == L.PanelAffichage)
      A->AffichageListeChambre->Panneau = nullptr;
  };
  E.Actualiser = &TFicheListeHebergement::Actualiser;
  E.ModifierSelection = &TFicheListeHebergement::ModifierSelection;
  E.SupprimerSelection = &TFicheListeHebergement::SupprimerSelection;
  // The description is moved into the registration, so its fields must be complete before this
  // call.
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Runs the supplements page of the sale editor: a grid of quantities by supplement and day, and
 * below it a list of meter readings shown only when the invoice has meters. SetVente hands the
 * sale to the two table objects and reloads them, then builds the day columns, the row buttons and
 * the sizes from what they hold, in that order. A change goes from a grid or button handler to the
 * sale, directly or through the supplement table; the display is then repainted or rebuilt and
 * SurModification is called. DebutSaisie and FinSaisie frame the editing of a cell. The handlers
 * that change the sale test Vente and Verrouillee themselves and do nothing without a sale or when
 * it is locked.
 */
#include "planning/SelectionSejourSupplement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>

#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "planning/AffSupplement.h"
#include "shell/BoutonsListes.h"
#include "planning/GrilleJours.h"
#include "planning/JoursVente.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisieSupplementFacture.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"

namespace {


// Both are passed to LargeurColonneJour to share out the panel's width. Dimensionner writes the
// 200 and a margin of 204 as plain numbers, so a change to the left columns (158 + 20 + 20 = 198)
// concerns these places together.
constexpr int ReserveSupplement = 220;
constexpr int SansJourSupplement = 200;
constexpr uint8_t IndiceClasseProduits = 6;
constexpr const char* MessageEntier = " Vous devez saisir un nombre entier.";
// The meter grid's columns after the two that share the rest.
constexpr int LargeursCompteur[6] = {150, 90, 90, 120, 100, 100};

// Labels and amounts from the model are Windows-1252 bytes; handing them to Qt as they are would
// garble the accented letters.
QString Texte(const std::string& Cp1252) { return QString::fromStdString(Cp1252VersUtf8(Cp1252)); }

}  // namespace

// Builds the widgets and their handlers with no sale yet: the day columns, row buttons and tables'
// contents wait for SetVente.
TFicheSelectionSejourSupplement::TFicheSelectionSejourSupplement(QWidget* AOwner)
    : QWidget(AOwner),
      TableSupplement(std::make_unique<TTableAffichageSupplement>(BaseCourante())),
      TableCompteur(std::make_unique<TTableAffCompteur>(BaseCourante())) {
  PanelPrincipal = CreerPanneauPrincipal(this);
  const QPalette Pal = PanelPrincipal->palette();
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);

  PanelSupplement = PanneauBlanc(PanelPrincipal);
  auto* VS = new QVBoxLayout(PanelSupplement);
  VS->setContentsMargins(0, 0, 0, 0);
  VS->setSpacing(0);
  PanelListeSupplement = new TPanneauJours(PanelSupplement);
  TitrePanneau(PanelListeSupplement, " Suppléments :")->move(2, 1);
  // The grid is in no layout: Dimensionner places it by hand, so that it ends on a whole column
  // and a whole row.
  ListeSupplement = new TKOVAListe(PanelListeSupplement);
  ListeSupplement->setObjectName(QStringLiteral("ListeSupplement"));
  PreparerGrilleJours(*ListeSupplement);
  ListeSupplement->Options = OG_Modification;
  ListeSupplement->ShowHint = true;
  VS->addWidget(PanelListeSupplement, 1);
  PanelCommandeSupplement = PanneauBlanc(PanelSupplement);
  PanelCommandeSupplement->setFixedHeight(30);
  BtnAjouterDate = BoutonListe(PanelCommandeSupplement, U8("Ajouter une vente..."), QPixmap(), QString());
  BtnAjouterDate->setGeometry(2, 2, 164, 26);
  BtnAjouterSupplement = BoutonListe(PanelCommandeSupplement, U8("Ajouter un supplément..."), QPixmap(), QString());
  BtnAjouterSupplement->setGeometry(168, 2, 199, 26);
  VS->addWidget(PanelCommandeSupplement);
  V->addWidget(PanelSupplement, 1);

  auto* Compteurs = new TPanneauJours(PanelPrincipal);
  Compteurs->setAutoFillBackground(true);
  Compteurs->setPalette(Pal);
  Compteurs->SurRetaille = [this] { PanelPrincipalResize(); };
  PanelCompteur = Compteurs;
  PanelCompteur->setFixedHeight(141);
  auto* VC = new QVBoxLayout(PanelCompteur);
  VC->setContentsMargins(2, 1, 2, 2);
  VC->setSpacing(2);
  VC->addWidget(TitrePanneau(PanelCompteur, " Compteurs :"));
  ListeCompteur = CreerListeLignes(PanelCompteur, "ListeCompteur");
  VC->addWidget(ListeCompteur, 1);
  V->addWidget(PanelCompteur);
  // SetVente shows it again for an invoice with meters.
  PanelCompteur->hide();

  ListeSupplement->SurUpDownActif = [this](TKOVAListe* S, int C, int R, TypeUpDown U) {
    return ListeSupplementSurUpDownActif(S, C, R, U);
  };
  ListeSupplement->SurClickUpDown = [this](TKOVAListe* S, int C, int R, TypeUpDown U) {
    ListeSupplementSurClickUpDown(S, C, R, U);
  };
  ListeSupplement->SurLeftTopGrilleChanged = [this](TKOVAListe* S, int G, int H) {
    ListeSupplementSurLeftTopGrilleChanged(S, G, H);
  };
  ListeSupplement->SurMouseMove = [this](TKOVAListe* S, Qt::KeyboardModifiers, int C, int R, int X, int Y) {
    ListeSupplementSurMouseMove(S, C, R, X, Y);
  };
  connect(BtnAjouterDate, &QAbstractButton::clicked, this, [this] { BtnAjouterDateMouseUp(); });
  connect(BtnAjouterSupplement, &QAbstractButton::clicked, this, [this] { BtnAjouterSupplementMouseUp(); });
  // Resizes before the first sale are ignored; nothing is lost, as SetVente ends by calling
  // Dimensionner itself.
  PanelListeSupplement->SurRetaille = [this] {
    if (Vente) Dimensionner();
  };
  // The meter columns don't depend on the sale, so they are made once here, unlike the day
  // columns.
  CreerColonnesCompteur();
}

// The grids are child widgets, destroyed by the QWidget base after this class's own members.
// Detaching them first keeps them from holding pointers to tables already freed.
TFicheSelectionSejourSupplement::~TFicheSelectionSejourSupplement() {
  ListeSupplement->SetTable(nullptr);
  ListeCompteur->SetTable(nullptr);
}

// Changes the sale shown; null empties the page. Passing the same pointer again does nothing, so a
// change inside the current sale has to go through Reconstruire instead.
void TFicheSelectionSejourSupplement::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  TableCompteur->Vente = Vente;
  TableSupplement->Vente = Vente;
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  PanelCompteur->setVisible(f && f->AvecCompteurs());
  // The lock is copied when the sale changes, and the handlers test this copy.
  Verrouillee = Vente && Vente->Verrouillee != 0;
  // Must come before CreerColonnes, which reads the list of days, and CreerBoutons, which reads
  // the number of rows.
  TableSupplement->Actualiser();
  TableCompteur->Actualiser();
  ListeCompteur->SetTable(TableCompteur.get());
  CreerColonnes();
  const TOptionsListe Options = Verrouillee ? 0 : OG_Modification;
  ListeSupplement->Options = Options;
  ListeCompteur->Options = Options;
  // BtnAjouterSupplement is left alone: it adds to the base's supplements, not to the sale, so a
  // lock doesn't concern it.
  BtnAjouterDate->setEnabled(!Verrouillee && Vente);
  CreerBoutons();
  Dimensionner();
}

// Makes the day grid's columns again from the table's current days: a label column, two narrow
// ones under the + and - buttons, then the days. The scroll position is kept.
void TFicheSelectionSejourSupplement::CreerColonnes() {
  TKOVAListe& L = *ListeSupplement;
  const int n = TableSupplement->Jours.Nombre();
  LargeurDefaut =
      LargeurColonneJour(PanelListeSupplement->width(), L.BevelWidth, n, ReserveSupplement, SansJourSupplement);
  const auto Fixe = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerFixe(S, R, C, Li); };
  // Read before the table is detached and the columns removed, since both steps can lose the
  // position.
  const int Gauche = L.ColonneGauche, Haut = L.LigneHaut;
  L.SetTable(nullptr);
  L.SupprimerColonnes();
  L.AjouterColonne(QString(), QString(), 158, 158, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
  L.AjouterColonne(QString(), QString(), 20, 20, 0, EnteteFixeJours(), {}, {}, {}, {}, {});
  L.AjouterColonne(QString(), QString(), 20, 20, 0, EnteteFixeJours(), {}, {}, {}, {}, {});
  // The 3 counts the columns just added. The callbacks below get a column counted from the first
  // day, so column 0 is Jours.Element(0) and Quantites[0].
  CreerColonnesJours(
      L, 3, TableSupplement->Jours, LargeurDefaut,
      [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); },
      [this](TKOVAListe* S, const QRect& R, int C, int Li, int, int, bool& Continuer) {
        ModifierQuantite(S, R, C, Li, Continuer);
      });
  L.SetTable(TableSupplement.get());
  // A negative left column means there was no position to go back to.
  if (Gauche >= 0) L.DefilerVers(Haut, Gauche);
}

// Deletes the row buttons and makes two for each visible row. It must not be reached from
// BoutonLigneClick, as it would delete the button whose click is still being handled.
void TFicheSelectionSejourSupplement::CreerBoutons() {
  for (TKOVASpeedButton* B : Boutons) delete B;
  Boutons.clear();
  if (Verrouillee || !Vente) return;
  const int n = TableSupplement->NombreVisibles;
  TPatienceGuard Patience("Traitement en cours", n);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 2; ++k) {
      TKOVASpeedButton* B =
          BoutonListe(ListeSupplement, k == 0 ? QStringLiteral("+") : QStringLiteral("-"), QPixmap(),
                      U8(k == 0 ? "Ajouter sur la durée du séjour" : "Enlever sur la durée du séjour"));
      // One number holds both row and direction: row 3 gets tags 6 (+) and 7 (-). Tag / 2 gives
      // back the row, Tag % 2 the direction.
      B->Tag = 2 * i + k;
      B->setObjectName(QStringLiteral("BoutonLigne%1").arg(B->Tag));
      const int Tag = B->Tag;
      connect(B, &QAbstractButton::clicked, this, [this, Tag] { BoutonLigneClick(Tag); });
      Boutons.push_back(B);
    }
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  PlacerBoutons();
}

// Lays the buttons over columns 1 and 2 of their rows. They are widgets on top of the grid, not
// part of its cells, so this must run again after a scroll, a resize or a rebuild.
void TFicheSelectionSejourSupplement::PlacerBoutons() {
  TKOVAListe& L = *ListeSupplement;
  const int Fixes = L.NombreLignesFixes();
  for (TKOVASpeedButton* B : Boutons) {
    const int d = B->Tag / 2;
    // Grid rows count the header, tags don't. With two header rows, tag 7 is data row 3, so grid
    // row 5, in column 1 + 1 = 2.
    const int Ligne = d + Fixes;
    // Rows scrolled out of view have no cell to cover; a negative top row means none is shown.
    if (Ligne < L.LigneHaut || Ligne > L.LigneBas || L.LigneHaut < 0) {
      B->hide();
      continue;
    }
    const QRect R = L.RectangleCellule({1 + B->Tag % 2, Ligne});
    B->setGeometry(R.left(), R.top(), std::max(0, R.width() - 1), std::max(0, R.height() - 1));
    B->show();
  }
}

// Sizes the grid to whole day columns and whole rows. It needs the table attached and the columns
// made, since it counts rows and uses LargeurDefaut. For a panel of 1000 by 400 with 10 days of
// 100 pixels and 30 rows of 20, both bars are needed: 7 days and 17 rows fit.
void TFicheSelectionSejourSupplement::Dimensionner() {
  TKOVAListe& L = *ListeSupplement;
  QWidget* P = PanelListeSupplement;
  const int n = TableSupplement->Jours.Nombre();
  const int Biseau = L.BevelWidth;
  const int H = L.HauteurLigneDefaut();
  const int Lignes = L.NombreLignes();
  const int Vbar = Lignes * H > P->height() - 60 ? 16 : 0;
  // Whole days that fit, from 0 to n. In the example (1000 - 10 - 16 - 204) / 100 gives 7. The
  // lower bound of 1 on the divisor avoids a division by zero.
  const int v = std::max(0, std::min((P->width() - n - Vbar - 204) / std::max(1, LargeurDefaut), n));
  // Fewer days shown than there are means a horizontal bar, whose height is then taken from the
  // rows.
  const int Hbar = v < n ? 16 : 0;
  const int Largeur = 2 * Biseau + v * LargeurDefaut + Vbar + 200 + 2 * L.LargeurBordure();
  // In the example (400 - 16 - 44) / 20 gives 17 rows, so 17 * 20 + 16 + 1 = 357 pixels.
  const int Hauteur = std::max(0, std::min((P->height() - Hbar - 44) / H, Lignes)) * H + Hbar + 1;
  L.setGeometry(2, 18, std::min(Largeur, std::max(0, P->width() - 4)), Hauteur + 2 * L.LargeurBordure());
  // Must follow setGeometry, as it reads the grid's top; the buttons come after it because the
  // final height decides which rows are visible.
  AjusterHauteur();
  PlacerBoutons();
  ListeCompteur->update();
}

// Sets the final height to the smaller of two: what the rows need, or the whole rows that fit
// between the grid's top and the panel's bottom. The width is left as it is.
void TFicheSelectionSejourSupplement::AjusterHauteur() {
  TKOVAListe& L = *ListeSupplement;
  const int H = L.HauteurLigneDefaut();
  const int k = std::max(0, (PanelListeSupplement->height() - L.y() - 2 * L.BevelWidth - 4) / H);
  const int Hauteur = std::min(HauteurLignes(L), 2 * L.LargeurBordure() + k * H);
  L.resize(L.width(), Hauteur);
}

void TFicheSelectionSejourSupplement::PanelPrincipalResize() {
  // The first two meter columns share what the other six leave.
  TKOVAListe& L = *ListeCompteur;
  // Takes off the margins, borders and scroll bar. With a panel of 1000, borders of 1 and no bar,
  // 990 is left; the six fixed widths take 650, so the first two columns get 170 each.
  int Reste = PanelCompteur->width() - 4 - 2 * L.LargeurBordure() - 4 - (L.BarreVerticaleVisible() ? 17 : 0);
  for (int w : LargeursCompteur) Reste -= w;
  // The floor of 40 keeps both columns readable in a narrow window, where the remainder can even
  // be negative.
  const int Moitie = std::max(40, Reste / 2);
  L.SetLargeurColonne(0, Moitie);
  L.SetLargeurColonne(1, Moitie);
}

void TFicheSelectionSejourSupplement::DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int, int Ligne) {
  if (const TLigneAffichageSupplement* l = TableSupplement->Ligne(Ligne))
    Sender->EcrireTexte(Texte(l->Libelle), Rect, 0, 1, true);
}

// Quantites runs parallel to the table's days, so the day column is its index; the bounds test
// covers a row holding fewer quantities than there are columns.
void TFicheSelectionSejourSupplement::DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  const TLigneAffichageSupplement* l = TableSupplement->Ligne(Ligne);
  if (l && Colonne >= 0 && Colonne < int(l->Quantites.size()))
    EcrireNombre(Sender, Rect, l->Quantites[size_t(Colonne)], true);
}

// Tells whether an arrow may act on a cell: up for a quantity of the sale's days, down only from
// 1, so the arrows never take a quantity below zero.
bool TFicheSelectionSejourSupplement::ListeSupplementSurUpDownActif(TKOVAListe*, int Colonne, int Ligne,
                                                                    TypeUpDown Sens) {
  if (!Vente || Verrouillee) return false;
  const TLigneAffichageSupplement* l = TableSupplement->Ligne(Ligne);
  if (!l || Colonne < 0 || Colonne >= int(l->Quantites.size())) return false;
  return Sens == TUp || l->Quantites[size_t(Colonne)] >= 1;
}

// The same test as for showing the arrow is made again, which also guarantees that the row exists
// when it is dereferenced below.
void TFicheSelectionSejourSupplement::ListeSupplementSurClickUpDown(TKOVAListe* S, int Colonne, int Ligne,
                                                                    TypeUpDown Sens) {
  if (!ListeSupplementSurUpDownActif(S, Colonne, Ligne, Sens)) return;
  TLigneAffichageSupplement* l = TableSupplement->Ligne(Ligne);
  if (!TableSupplement->Changer(*l, Colonne, Sens == TUp ? 1 : -1)) return;
  // A repaint is enough: the table has already changed its own row, and the columns are left as
  // they stand.
  ListeSupplement->update();
  Modifie();
}

// Adds or removes one over the whole stay for the row in the tag: tag 6 adds on row 3, tag 7
// removes on it. When the table reports no change, neither the repaint nor SurModification
// follows.
void TFicheSelectionSejourSupplement::BoutonLigneClick(int Tag) {
  if (!Vente || Verrouillee) return;
  TLigneAffichageSupplement* l = TableSupplement->Ligne(Tag / 2);
  if (!l || !TableSupplement->ChangerSejour(*l, Tag % 2 == 0 ? 1 : -1)) return;
  ListeSupplement->update();
  Modifie();
}

void TFicheSelectionSejourSupplement::ListeSupplementSurLeftTopGrilleChanged(TKOVAListe*, int, int) { PlacerBoutons(); }

void TFicheSelectionSejourSupplement::ListeSupplementSurMouseMove(TKOVAListe* Sender, int, int Ligne, int X, int Y) {
  // Here the row counts the header, unlike in the drawing callbacks. Over the header the result is
  // negative, and the old tip is cleared so that it doesn't linger.
  const int Donnee = Ligne - Sender->NombreLignesFixes();
  const TLigneAffichageSupplement* l = Donnee >= 0 ? TableSupplement->Ligne(Donnee) : nullptr;
  if (!l) {
    Sender->setToolTip(QString());
    QToolTip::hideText();
    return;
  }
  Sender->setToolTip(Texte(l->Libelle));
  QToolTip::showText(Sender->mapToGlobal(QPoint(X, Y)), Sender->toolTip(), Sender);
}

// Opens an editor on a day's quantity and writes the result to the sale. The work is done in
// callbacks that run later, when the edit is validated or closed.
void TFicheSelectionSejourSupplement::ModifierQuantite(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne,
                                                       bool& Continuer) {
  // Stays false on every path, since the editor is opened here through SaisirTexte.
  Continuer = false;
  const TLigneAffichageSupplement* l = TableSupplement->Ligne(Ligne);
  if (!l || !Vente || Verrouillee || Colonne < 0 || Colonne >= TableSupplement->Jours.Nombre()) return;
  // The id and the day are copied because the row may be gone or moved when the text is validated;
  // the callback finds it again and compares the id before touching it.
  const int32_t IdSupplement = l->IdSupplement;
  const TJour Jour = TableSupplement->Jours.Element(Colonne);
  // Comes after the refusals above, so that a refused cell doesn't announce an edit for which
  // FinSaisie would never be called.
  if (DebutSaisie) DebutSaisie(this);
  Sender->SaisirTexte(
      Rect, QString::number(std::max(0, l->Quantites[size_t(Colonne)])), true, QString(),
      [this, Sender, Colonne, Ligne, IdSupplement, Jour](const QString& T) {
        int32_t v = 0;
        if (!Vente || !LireEntierCellule(T, v, 0)) return;
        // The supplement is looked up again in the sale's base, as it may have been deleted since
        // the editor opened; nothing is written then.
        const TKOVABase* B = Vente->BaseVente();
        if (!B || !B->TableSupplement->SupplementParId(IdSupplement) ||
            !Vente->FixerQuantiteSupplementJour(IdSupplement, Jour, v))
          return;
        // The cell shows at once what the sale holds, Tab going on along
        // the row; the grid is made again once its edit has ended (Tab's
        // walk included): a day's column may come or go.
        if (TLigneAffichageSupplement* r = TableSupplement->Ligne(Ligne);
            r && r->IdSupplement == IdSupplement && size_t(Colonne) < r->Quantites.size())
          r->Quantites[size_t(Colonne)] = Vente->QuantiteSupplementJour(IdSupplement, Jour);
        Sender->update();
        ApresSaisieGrille(ListeSupplement, this, [this] { Reconstruire(); });
        Modifie();
      },
      [this] {
        if (FinSaisie) FinSaisie(this);
      });
}

// Rereads both tables before the display, since columns, buttons and sizes are all worked out from
// them. The meter list only needs its rows refreshed, its columns being fixed.
void TFicheSelectionSejourSupplement::Reconstruire() {
  TableSupplement->Actualiser();
  TableCompteur->Actualiser();
  ListeCompteur->Actualiser(false);
  CreerColonnes();
  CreerBoutons();
  Dimensionner();
}

void TFicheSelectionSejourSupplement::Modifie() {
  if (SurModification) SurModification(this);
}

void TFicheSelectionSejourSupplement::BtnAjouterDateMouseUp() {
  if (!Vente || Verrouillee) return;
  const TKOVABase* B = Vente->BaseVente();
  if (!B || B->TableSupplement->Nombre() == 0) {
    AfficherAvertissement("Aucun supplément. Vous devez d'abord créer des suppléments.");
    return;
  }
  // Starting values for the dialog, which replaces them with the user's choice; a null supplement
  // afterwards means that none was chosen.
  TJour Jour = Aujourdhui();
  TSupplement* Supplement = nullptr;
  int32_t Quantite = 1;
  if (!SaisirSupplement("Ajouter un supplément :", Jour, Supplement, Quantite) || !Supplement) return;
  const bool Fait = Vente->FixerSupplementJour(Supplement->Id, Jour, Quantite);
  // Rebuilt whether or not the sale took the change, while SurModification is called only if it
  // did.
  Reconstruire();
  if (Fait) Modifie();
}

// Adds a supplement to the base, so it works without a sale and on a locked one; only the rebuild
// at the end needs a sale.
void TFicheSelectionSejourSupplement::BtnAjouterSupplementMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The account class is selected before the assistant starts, so that it is already in place when
  // the assistant runs.
  B->TableClasseCompte->SelectionnerClasse(IndiceClasseProduits);
  // The assistant is an optional service: when none is registered, only the rebuild takes place.
  if (const auto& Assistant = ServicesEcrans().AjouterSupplement)
    Assistant([this] { FaireSurSaisieSupplementValide(); });
  if (Vente) Reconstruire();
}

void TFicheSelectionSejourSupplement::FaireSurSaisieSupplementValide() {
  if (Vente) Dimensionner();
}

// --- meters --------------------------------------------------------------------------------------

void TFicheSelectionSejourSupplement::CreerColonnesCompteur() {
  TKOVAListe& L = *ListeCompteur;
  L.SupprimerColonnes();
  const auto Entete = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerEnteteCompteur(S, R, C, Li); };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCompteur(S, R, C, Li); };
  const auto Releve = [this](TKOVAListe* S, const QRect& R, int C, int Li, int, int, bool& Continuer) {
    ModifierReleve(S, R, C, Li, Continuer);
  };
  // The order counts: DessinerCompteur picks its text by column number, and ModifierReleve takes 3
  // as arrival and 4 as departure. The last six widths repeat LargeursCompteur and must agree with
  // it; the first two are replaced by PanelPrincipalResize. An empty subtitle, or the same title
  // on two neighbours, makes DessinerEnteteCompteur merge header cells.
  const struct {
    const char* Titre;
    const char* SousTitre;
    int Largeur;
    bool Editable;
  } Colonnes[8] = {{"Hébergement", "", 150, false},    {"Compteur", "", 150, false},
                   {"Dates du", "séjour", 150, false}, {"Relevé", "à l'arrivée", 90, true},
                   {"Relevé", "au départ", 90, true},  {"Consommation", "", 120, false},
                   {"Montant", "unité", 100, false},   {"Montant", "total", 100, false}};
  for (const auto& c : Colonnes)
    L.AjouterColonne(U8(c.Titre), U8(c.SousTitre), c.Largeur, c.Largeur, 0, Entete, {}, Cellule, {}, {},
                     c.Editable ? TEditionColonne(Releve) : TEditionColonne());
  // One header row for the titles, one for the subtitles.
  L.SetNombreLignesFixes(2);
}

// Draws the two-row header with three layouts: a title alone over both rows, a title shared by two
// columns, and a plain title over its subtitle.
void TFicheSelectionSejourSupplement::DessinerEnteteCompteur(TKOVAListe* Sender, const QRect& Rect, int Colonne,
                                                             int Ligne) {
  QPainter* P = Sender->Canvas();
  const TColonne* C = Sender->Colonne(Colonne);
  if (!P || !C) return;
  const bool Seul = C->SousTitre.isEmpty();
  if (Seul) {
    // Over both header rows: written from the second, which hides the line
    // between them.
    if (Ligne != 1) return;
    // The cell of the second row stretched up by one row, so that the title is centred over both.
    const QRect Tout = Rect.adjusted(0, -Sender->HauteurLigneDefaut(), 0, 0);
    P->fillRect(Rect.adjusted(0, -1, 0, 0), P->brush());
    Sender->EcrireTexte(C->Titre, Tout, 2, 1, true);
    return;
  }
  if (Ligne == 1) {
    Sender->EcrireTexte(C->SousTitre, Rect, 2, 1, true);
    return;
  }
  // "Relevé" and "Montant" once over their two columns, from the second.
  const TColonne* Avant = Sender->Colonne(Colonne - 1);
  const TColonne* Apres = Sender->Colonne(Colonne + 1);
  // The left column of a pair draws nothing: column 3 leaves "Relevé" to column 4, and column 6
  // leaves "Montant" to column 7.
  if (Apres && Apres->Titre == C->Titre) return;
  if (Avant && Avant->Titre == C->Titre) {
    const QRect Deux = Sender->RectangleColonnes(Rect, Colonne - 1, Colonne);
    // Paints over the line between the two columns before the shared title is written across them.
    P->fillRect(QRect(Rect.left() - 1, Rect.top(), 1, Rect.height()), P->brush());
    Sender->EcrireTexte(C->Titre, Deux, 2, 1, true);
    return;
  }
  // Only the stay's dates get here, having a subtitle and no neighbour of the same title.
  Sender->EcrireTexte(C->Titre, Rect, 2, 1, true);
}

void TFicheSelectionSejourSupplement::DessinerCompteur(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  const TAffSupplementCompteur* l = TableCompteur->Ligne(Ligne);
  if (!l) return;
  QString T;
  // Figures keep this alignment; the names and dates of the first three columns change it to 0.
  int Alignement = 1;
  switch (Colonne) {
    case 0:
      T = Texte(l->NomHebergement);
      Alignement = 0;
      break;
    case 1:
      T = Texte(l->NomCompteur);
      Alignement = 0;
      break;
    case 2:
      T = Texte(l->PremiereNuitTexte + " - " + l->DerniereNuitTexte);
      Alignement = 0;
      break;
    case 3: T = QString::number(l->ReleveArrivee); break;
    case 4: T = QString::number(l->ReleveDepart); break;
    case 5: T = QString::number(l->Consommation()); break;
    case 6: T = Texte(l->PrixTexte); break;
    case 7: T = Texte(FormaterMontant(static_cast<int32_t>(l->Montant()))); break;
    default: return;
  }
  Sender->EcrireTexte(T, Rect, Alignement, 1, true);
}

// Edits a meter's arrival or departure reading, columns 3 and 4. As with the quantities, the sale
// is written from a callback that runs once the text is validated.
void TFicheSelectionSejourSupplement::ModifierReleve(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne,
                                                     bool& Continuer) {
  Continuer = false;
  TAffSupplementCompteur* l = TableCompteur->Ligne(Ligne);
  if (!l || !Vente || Verrouillee || (Colonne != 3 && Colonne != 4)) return;
  const bool Depart = Colonne == 4;
  if (DebutSaisie) DebutSaisie(this);
  // The edit's end is told once, before a refusal's box.
  auto Finir = [this, Fini = std::make_shared<bool>(false)] {
    // Finir is copied into two callbacks, so the flag is shared through a pointer; with a plain
    // bool each copy would have its own, and FinSaisie could be called twice.
    if (std::exchange(*Fini, true)) return;
    if (FinSaisie) FinSaisie(this);
  };
  Sender->SaisirTexte(
      Rect, QString::number(Depart ? l->ReleveDepart : l->ReleveArrivee), false, QStringLiteral("999999999999;1; "),
      [this, Ligne, Depart, Finir](const QString& T) {
        // The row again: the rows may be made afresh while the editor is open.
        TAffSupplementCompteur* r = TableCompteur->Ligne(Ligne);
        // An emptied cell leaves the reading as it was, rather than setting it to zero.
        if (T.trimmed().isEmpty() || !r || !Vente) return;
        int32_t Valeur = 0;
        if (LireReleve(*r, Depart, T.toStdString(), Valeur) != TRefusReleve::Aucun) {
          // Ends the edit before the message box opens; the editor's own closing call then finds
          // the flag set and does nothing.
          Finir();
          AfficherErreur(MessageEntier);
          return;
        }
        const int32_t Avant = Depart ? r->ReleveDepart : r->ReleveArrivee;
        const TKOVABase* B = Vente->BaseVente();
        // The row holds only the stay's id, so the stay is looked up in the sale's base; if it is
        // no longer there, nothing is written.
        TSejour* s = B ? B->TableSejour->ChercherParId(r->IdSejour) : nullptr;
        // An unchanged reading stops here, so validating a cell without altering it doesn't mark
        // the sale as modified.
        if (Valeur != Avant && s && Vente->FixerReleve(s, r->IdCompteur, Depart, Valeur)) {
          // The rows may be remade by this call, so r must not be used after it.
          TableCompteur->Actualiser();
          ListeCompteur->Actualiser(false);
          Modifie();
        }
      },
      Finir);
}

void AfficherSelectionSejourSupplement(QWidget* Panneau) { AfficherPage(PageSupplement, Panneau); }

void LibererSelectionSejourSupplement() { LibererPage(PageSupplement); }

TFicheSelectionSejourSupplement* FicheSelectionSejourSupplement() { return PageAffichee<TFicheSelectionSejourSupplement>(PageSupplement); }

/*
 * Shows the invoice of a sale as a grid with a totals strip and action buttons under it.
 * Actualiser rebuilds the rows in Table from the sale's invoice, picks a row when none is
 * selected, then sets the buttons and column widths. Clicks, arrows, cell edits and buttons pass
 * the sale and a row to action functions that return whether anything changed; most then hand that
 * result to Terminer, which refreshes the page and tells the host. Colonnes holds the visible
 * columns in order, and drawing, clicking and layout go through it, so CreerColonnes must run
 * again whenever the sale or the mode changes.
 */
#include "sales/facturation/AffichageFacturation.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/Sejour.h"
#include "model/SupplementEx.h"
#include "model/Vente.h"
#include "sales/SaisieCentiemes.h"
#include "sales/articles/SaisieArticle.h"
#include "sales/facturation/ActionsFacturation.h"
#include "sales/facturation/SaisieRemise.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/FicheSelection.h"
#include "shell/Glyphes.h"
#include "shell/PagesVente.h"
#include "shell/SaisieEntier.h"

namespace {


// Pixels. FrameResize fits whole rows of HauteurLigne between the title and the totals;
// HauteurInfo must hold the buttons, which are placed at y 28 with a height of 24 and so end at
// 52.
constexpr int HauteurLigne = 20;
constexpr int HauteurTotaux = 22;
constexpr int HauteurTitre = 22;
constexpr int HauteurInfo = 62;

// An entry is found by the value of its TColonneFacturation, so the table below must keep the
// order of that enum. Columns with the same Groupe must also stay side by side, as DessinerEntete
// draws one title over neighbours. The texts are UTF-8.
struct TDefinitionColonne {
  const char* Groupe;
  const char* Titre;
  int Largeur;
};

// Group and title of each column, and its width (the label and package
// columns are recomputed with the frame's width).
constexpr std::array<TDefinitionColonne, 13> Definitions = {{
    {"Prestation", "libellé", 140},
    {"Prestation", "facturée", 60},
    {"Prestation", "avec forfait", 64},
    {"Prestation", "qté", 40},
    {"Prestation", "total", 64},
    {"Remise", "€", 64},
    {"Remise", "%", 64},
    {"Remise", "total", 64},
    {"Total", "facturé", 64},
    {"Coffret", "cadeau", 64},
    {"Partenaire", "%", 40},
    {"Partenaire", "€", 64},
    {"Partenaire", "facturé", 64},
}};

// Serves for rates as well as amounts, since both are held in hundredths: a TauxRemise of 1250
// stands for 12.50 %.
QString Montant(int32_t V) { return U8(FormaterMontant(V)); }

// The buttons of a group box side by side, each as wide as the box allows.
void PlacerBoutons(QGroupBox* G, std::initializer_list<TBtnGraphique*> Boutons, int Largeur) {
  const int n = static_cast<int>(Boutons.size());
  // Three pixels are left at each side and between buttons. With 276 pixels and three buttons,
  // each gets (276 - 6 - 6) / 3 = 88, at x 3, 94 and 185. The floor of 20 also covers the negative
  // width passed for a box that has no room.
  const int L = std::max(20, (Largeur - 6 - 3 * (n - 1)) / n);
  int X = 3;
  for (TBtnGraphique* B : Boutons) {
    B->setGeometry(X, 28, L, 24);
    X += L + 3;
  }
  (void)G;
}

// In the discount, gift-box and partner columns a dash means that the column can't apply to this
// kind of row, while a cross means that it could but doesn't now.
bool GenreAvecTiret(uint8_t Genre) { return GenreSansRemise(Genre); }

}  // namespace

// The totals strip: one row under the grid, its cells under the grid's
// columns.
class TTotauxFacturation : public QWidget {
public:
  explicit TTotauxFacturation(TFrameAffichageFacturation* F, QWidget* Parent) : QWidget(Parent), Frame(F) {}

protected:
  // The frame opens its painter on this widget, which Qt allows only while the widget's paint
  // event runs. To redraw the totals, call update() on the strip and not DessinerTotaux.
  void paintEvent(QPaintEvent*) override { Frame->DessinerTotaux(); }

private:
  TFrameAffichageFacturation* Frame;
};

TFrameAffichageFacturation::TFrameAffichageFacturation(QWidget* AOwner) : QWidget(AOwner) {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal, 4);

  PanelResume = new QWidget(PanelPrincipal);
  // The children of this panel and of PanelInfo are placed by hand, without a Qt layout, so the
  // frame has to watch the panels' resize events to place them again.
  PanelResume->installEventFilter(this);
  V->addWidget(PanelResume, 1);
  PanelTitreFacturation = new QLabel(QStringLiteral(" Facturation :"), PanelResume);
  PanelTitreFacturation->setFont(PoliceSaisie(13, true));
  ListeFacturation = new TKOVAListe(PanelResume);
  ListeFacturation->setFont(PoliceSaisie());
  ListeFacturation->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeFacturation->Options = OG_Modification;
  ListeFacturation->SetScrollBarStyle(sbsVertical);
  ListeTotaux = new TTotauxFacturation(this, PanelResume);
  ListeTotaux->setFixedHeight(HauteurTotaux);

  PanelInfo = new QWidget(PanelPrincipal);
  PanelInfo->setFixedHeight(HauteurInfo);
  PanelInfo->installEventFilter(this);
  V->addWidget(PanelInfo);
  GBSupplement = Groupe(PanelInfo, QStringLiteral(" Suppléments particuliers : "), 13);
  BtnAjouterSupp = BoutonArrondi(GBSupplement, QStringLiteral("Ajouter..."));
  BtnSupprimerSupp = BoutonArrondi(GBSupplement, QStringLiteral("Supprimer"));
  BtnModifierSupp = BoutonArrondi(GBSupplement, QStringLiteral("Modifier..."));
  GBCoffret = Groupe(PanelInfo, QStringLiteral(" Coffrets : "), 13);
  BtnModifierCoffret =
      BoutonArrondi(GBCoffret, QStringLiteral("Modifier..."),
             QStringLiteral("Modifier le montant du coffret cadeau affecté à la prestation sélectionnée"));
  GBForfait = Groupe(PanelInfo, QStringLiteral(" Forfaits : "), 13);
  BtnAjouterForfait = BoutonArrondi(GBForfait, QStringLiteral("Ajouter..."));
  BtnEnleverForfait = BoutonArrondi(GBForfait, QStringLiteral("Enlever"));
  GBPartenaire = Groupe(PanelInfo, QStringLiteral(" Partenaire : "), 13);
  BtnModifierPartenaire = BoutonArrondi(GBPartenaire, QStringLiteral("Modifier..."));
  GBRemise = Groupe(PanelInfo, QStringLiteral(" Remises :"), 13);
  BtnModifierRemise =
      BoutonArrondi(GBRemise, QStringLiteral("Modifier..."), QStringLiteral("Modifier le montant de la remise"));

  BtnAjouterSupp->OnClick = [this](QObject*) { BtnAjouterSuppMouseUp(); };
  BtnSupprimerSupp->OnClick = [this](QObject*) { BtnSupprimerSuppMouseUp(); };
  BtnModifierSupp->OnClick = [this](QObject*) { BtnModifierSuppMouseUp(); };
  BtnModifierCoffret->OnClick = [this](QObject*) { BtnModifierCoffretMouseUp(); };
  BtnAjouterForfait->OnClick = [this](QObject*) { BtnAjouterForfaitMouseUp(); };
  BtnEnleverForfait->OnClick = [this](QObject*) { BtnEnleverForfaitMouseUp(); };
  BtnModifierPartenaire->OnClick = [this](QObject*) { BtnModifierPRTMouseup(); };
  BtnModifierRemise->OnClick = [this](QObject*) { BtnModifierRemiseMouseUp(); };

  ListeFacturation->SetTable(&Table);
  ListeFacturation->SurSelection = [this](TKOVAListe*) { ListeFacturationSurSelection(); };
  ListeFacturation->SurMouseUp = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne,
                                        int Ligne, int, int) {
    // Here Ligne counts the header rows, so with two of them the first data row is 2. The arrow,
    // edit and drawing callbacks count from the first data row instead, and their handlers add
    // NombreLignesFixes() before they ask for the article.
    if (Bouton == Qt::LeftButton && Ligne >= S->NombreLignesFixes()) Cliquer(Colonne, Ligne);
  };
  ListeFacturation->SurRequeteAvantModification = [this](TKOVAListe*, int, int) { return Vente && !Verrouillee; };
  ListeFacturation->SurUpDownActif = [this](TKOVAListe*, int, int Ligne, TypeUpDown Sens) {
    return ListeFacturationSurUpDownActif(Ligne, Sens);
  };
  ListeFacturation->SurClickUpDown = [this](TKOVAListe*, int, int Ligne, TypeUpDown Sens) {
    ListeFacturationSurClickUpDown(Ligne, Sens);
  };
  // Must come after the widgets are made: it shows or hides the group boxes and calls FrameResize,
  // which uses the title, the list and the totals strip. As there is no sale yet, the columns
  // follow the current base.
  CreerColonnes();
  resize(900, 400);
}

// Table is a member and is destroyed before the child widgets, which the QWidget destructor
// deletes later. Detaching it keeps the list from holding a pointer to a dead table.
TFrameAffichageFacturation::~TFrameAffichageFacturation() { ListeFacturation->SetTable(nullptr); }

void TFrameAffichageFacturation::Ancrer(QWidget* Hote) { AfficherPage(PageFacturation, Hote); }

void TFrameAffichageFacturation::Liberer() { LibererPage(PageFacturation); }

TFrameAffichageFacturation* TFrameAffichageFacturation::Instance() {
  return PageAffichee<TFrameAffichageFacturation>(PageFacturation);
}

// --- the sale shown ------------------------------------------------------------------------------

void TFrameAffichageFacturation::SetVente(TVente* AVente) {
  // Setting the same sale again keeps the selection and the rows. A null sale isn't stopped here,
  // so it empties the page each time.
  if (AVente == Vente && Vente) return;
  Vente = AVente;
  Verrouillee = Vente ? Vente->Verrouillee : 0;
  // Remplir selects again the row with the kind and Id selected before. Without this, a choice
  // made in the former sale could carry over into the new one.
  Table.ViderSelection();
  // The sale's own base decides whether the gift-box and partner columns exist, so another sale
  // can need other columns.
  CreerColonnes();
  Actualiser();
}

void TFrameAffichageFacturation::SetModeSimplifie(bool Simplifie) {
  if (Simplifie == ModeSimplifie) return;
  ModeSimplifie = Simplifie;
  CreerColonnes();
  Actualiser();
}

void TFrameAffichageFacturation::Actualiser() {
  // The lock is read again at each refresh, since it may have changed since SetVente.
  if (Vente) Verrouillee = Vente->Verrouillee;
  // A locked sale's cells are not editable (nor painted so).
  ListeFacturation->Options = Verrouillee ? 0 : OG_Modification;
  Table.Remplir(Vente ? Vente->Facture() : nullptr);
  // Most buttons act on the selected row, so the first row is taken when the former one is gone.
  // This must follow Remplir, which restores the old selection if it can.
  if (!Table.LigneSelectionnee() && Table.Nombre() > 0) Table.SelectionnerSeul(Table.Ligne(0)->Id);
  ListeFacturation->Actualiser(false);
  // Called directly because the same row may stay selected while its content, and so the actions
  // it allows, has changed.
  ListeFacturationSurSelection();
  // The label column is as wide as its longest text, which the new rows may have changed.
  FrameResize();
  ListeTotaux->update();
}

// Refreshes even when nothing changed, but calls SurModification only for a real change. The rows
// are rebuilt here, so a row pointer taken before the call must not be used after it.
void TFrameAffichageFacturation::Terminer(bool Modifie) {
  Actualiser();
  if (Modifie && SurModification) SurModification(this);
}

// Turns a column's identity into its place in the grid, or -1 when it is hidden. ColQuantite is at
// 3 in the full grid but at 1 in simplified mode, where the billed and package columns are left
// out.
int TFrameAffichageFacturation::NumeroColonne(TColonneFacturation C) const {
  const auto It = std::find(Colonnes.begin(), Colonnes.end(), C);
  return It == Colonnes.end() ? -1 : static_cast<int>(It - Colonnes.begin());
}

// Adds the column widths alone, without the border or the one-pixel gaps that DessinerTotaux
// counts.
int TFrameAffichageFacturation::LargeurListe() const {
  int L = 0;
  for (int i = 0; i < static_cast<int>(Colonnes.size()); ++i) L += ListeFacturation->LargeurColonne(i);
  return L;
}

void TFrameAffichageFacturation::CreerColonnes() {
  const TKOVABase* B = Vente ? Vente->BaseVente() : BaseCourante();
  const bool Coffrets = B && B->AvecCoffrets, Partenaires = B && B->AvecPartenaires;
  Colonnes.clear();
  // Relies on the enum's order: the three partner columns come last, so the test on
  // ColPartenaireTaux drops them together.
  for (int c = ColLibelle; c <= ColPartenaireNet; ++c) {
    if (ModeSimplifie && (c == ColFacturee || c == ColForfait)) continue;
    if (!Coffrets && c == ColCoffret) continue;
    if (!Partenaires && c >= ColPartenaireTaux) continue;
    Colonnes.push_back(static_cast<TColonneFacturation>(c));
  }
  ListeFacturation->SupprimerColonnes();
  ListeFacturation->SetHauteurLigneDefaut(HauteurLigne);
  for (TColonneFacturation C : Colonnes) {
    const TDefinitionColonne& D = Definitions[size_t(C)];
    TEditionColonne Edition;
    // Only these three columns can be typed in. The callback keeps the column's identity rather
    // than its number, and clears Continuer because EditerCellule opens the editor itself.
    if (C == ColRemiseFixe || C == ColRemiseTaux || C == ColCoffret)
      Edition = [this, C](TKOVAListe*, const QRect& R, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        EditerCellule(C, R, Ligne);
      };
    TColonne* Col = ListeFacturation->AjouterColonne(
        QString::fromUtf8(D.Groupe), QString::fromUtf8(D.Titre), D.Largeur, D.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEntete(S, R, Co, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerCellule(S, R, Co, Li); }, {}, {}, Edition);
    Col->AvecUpDown = C == ColQuantite ? 1 : 0;
  }
  // Row 0 carries the group titles and row 1 the column titles, as DessinerEntete expects.
  ListeFacturation->SetNombreLignesFixes(2);
  // PanelInfoResize gives a width to the optional boxes under the same conditions, so a change to
  // one must be made in the other.
  GBCoffret->setVisible(!ModeSimplifie && Coffrets);
  GBPartenaire->setVisible(!ModeSimplifie && Partenaires);
  GBForfait->setVisible(!ModeSimplifie);
  BtnModifierCoffret->setVisible(Coffrets);
  FrameResize();
}

// --- layout -----------------------------------------------------------------------------------

void TFrameAffichageFacturation::FrameResize() {
  const TKOVABase* B = Vente ? Vente->BaseVente() : BaseCourante();
  const bool Coffrets = B && B->AvecCoffrets, Partenaires = B && B->AvecPartenaires;
  const int Largeur = PanelResume->width();
  if (ModeSimplifie) {
    // 360 is the sum of the fixed columns: 40 for the quantity and 64 each for the gross, the
    // three discount columns and the billed total. The gift-box column adds 64 and the partner
    // columns 40 + 64 + 64 = 168. The full mode's 420 also counts the 60 of the billed column. A
    // new width in Definitions must be carried into these sums.
    ListeFacturation->SetLargeurColonne(
        NumeroColonne(ColLibelle),
        std::max(80, Largeur - 360 - (Coffrets ? 64 : 0) - (Partenaires ? 168 : 0) - 20));
  } else {
    // The label takes what its longest text needs (a billed stay's "Chambre
    // 1 du 28/12 au 30/12"), at least half; the package column the rest.
    const int Reste = Largeur - 420 - (Coffrets ? 64 : 0) - (Partenaires ? 168 : 0) - 20;
    const QFontMetrics Metriques(ListeFacturation->font());
    int Besoin = 80;
    for (int i = 0; i < Table.Nombre(); ++i)
      if (const TAffFacturation* L = Table.Ligne(i))
        Besoin = std::max(Besoin, Metriques.horizontalAdvance(VersQString(L->Libelle)) + 8);
    // With 460 pixels to share, a need of 300 gives the label 300 and the package 160; a need of
    // 450 is cut to 396 so that the package keeps 64. The floors of 80 and 64 win on a narrow
    // frame, where the two columns together may exceed the room left.
    const int Libelle = std::max(80, std::min(std::max(Besoin, Reste / 2), Reste - 64));
    ListeFacturation->SetLargeurColonne(NumeroColonne(ColLibelle), Libelle);
    ListeFacturation->SetLargeurColonne(NumeroColonne(ColForfait), std::max(64, Reste - Libelle));
  }
  PanelTitreFacturation->setGeometry(0, 0, Largeur, HauteurTitre);
  // A whole number of rows.
  const int Place = PanelResume->height() - HauteurTitre - HauteurTotaux - 18;
  // A panel 300 high leaves a Place of 238, so 11 rows and a list 224 high. At least three rows
  // are kept, even when the panel is too low for them.
  const int Hauteur = std::max(3, Place / HauteurLigne) * HauteurLigne + 4;
  ListeFacturation->setGeometry(0, HauteurTitre, Largeur, Hauteur);
  // The strip follows the bottom of the list, not that of the panel, so the pixels too few for
  // another row are left under it.
  ListeTotaux->setGeometry(0, HauteurTitre + Hauteur + 2, Largeur, HauteurTotaux);
  // The column widths may have changed while the strip's own geometry has not, and Qt wouldn't
  // repaint it then.
  ListeTotaux->update();
}

void TFrameAffichageFacturation::PanelInfoResize() {
  const TKOVABase* B = Vente ? Vente->BaseVente() : BaseCourante();
  const bool Coffrets = !ModeSimplifie && B && B->AvecCoffrets;
  const bool Partenaires = !ModeSimplifie && B && B->AvecPartenaires;
  const int L = PanelInfo->width(), H = PanelInfo->height();
  const int LSupp = 280, LForfait = ModeSimplifie ? 0 : 188;
  // 468 is the 280 of the supplements box plus the 188 of the packages box. The rest is shared
  // equally between the discounts box and the gift-box and partner boxes present: a width of 900
  // with both gives 432 / 3 = 144 each. In simplified mode neither is shown and Part goes unused.
  const int Part = std::max(0, (L - 468) / (1 + (Coffrets ? 1 : 0) + (Partenaires ? 1 : 0)));
  const int LCoffret = Coffrets ? Part : 0, LPartenaire = Partenaires ? Part : 0;
  GBSupplement->setGeometry(0, 0, LSupp - 4, H);
  PlacerBoutons(GBSupplement, {BtnAjouterSupp, BtnSupprimerSupp, BtnModifierSupp}, LSupp - 4);
  GBForfait->setGeometry(LSupp, 0, std::max(0, LForfait - 4), H);
  PlacerBoutons(GBForfait, {BtnAjouterForfait, BtnEnleverForfait}, LForfait - 4);
  const int XRemise = LSupp + LForfait;
  // Takes what is left rather than Part, so it absorbs the remainder of the division and, in
  // simplified mode, the room of the packages box.
  const int LRemise = std::max(0, L - XRemise - LCoffret - LPartenaire);
  GBRemise->setGeometry(XRemise, 0, std::max(0, LRemise - 4), H);
  BtnModifierRemise->setGeometry(3, 28, std::max(20, LRemise - 4 - 6), 24);
  GBPartenaire->setGeometry(L - LCoffret - LPartenaire, 0, std::max(0, LPartenaire - 4), H);
  PlacerBoutons(GBPartenaire, {BtnModifierPartenaire}, LPartenaire - 4);
  GBCoffret->setGeometry(L - LCoffret, 0, LCoffret, H);
  BtnModifierCoffret->setGeometry(3, 28, std::max(20, LCoffret - 6), 24);
}

bool TFrameAffichageFacturation::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelResume) FrameResize();
    if (Objet == PanelInfo) PanelInfoResize();
  }
  // The resize is only observed: the event goes on to the panel as usual.
  return QWidget::eventFilter(Objet, E);
}

// --- buttons ------------------------------------------------------------------------------------

void TFrameAffichageFacturation::ListeFacturationSurSelection() {
  // Without a row or on a locked sale every flag comes back false, so the buttons set from it need
  // no further test.
  const TEtatBoutonsFacturation E = EtatBoutonsFacturation(Vente, LigneSelectionnee());
  BtnModifierRemise->setEnabled(E.Remise);
  BtnModifierCoffret->setEnabled(E.Coffret);
  BtnAjouterForfait->setEnabled(E.Forfait);
  BtnEnleverForfait->setEnabled(E.Forfait);
  BtnModifierPartenaire->setEnabled(E.Partenaire);
  BtnSupprimerSupp->setEnabled(E.SupplementEx);
  BtnModifierSupp->setEnabled(E.SupplementEx);
  // Adding needs no selected row, so an extra supplement can be added even when the invoice has no
  // rows.
  BtnAjouterSupp->setEnabled(Vente && !Verrouillee);
}

bool TFrameAffichageFacturation::ListeFacturationSurUpDownActif(int Ligne, TypeUpDown Sens) {
  const auto* L = static_cast<const TAffFacturation*>(
      ListeFacturation->ArticleLigne(Ligne + ListeFacturation->NombreLignesFixes()));
  return Vente && L && FlecheQuantiteActive(*Vente, *L, Sens == TUp, ModeSimplifie);
}

void TFrameAffichageFacturation::ListeFacturationSurClickUpDown(int Ligne, TypeUpDown Sens) {
  const auto* L = static_cast<const TAffFacturation*>(
      ListeFacturation->ArticleLigne(Ligne + ListeFacturation->NombreLignesFixes()));
  if (!Vente || !L) return;
  // Copied first so that the row isn't read again once the quantity has been changed.
  const uint8_t Genre = L->Genre;
  const bool Modifie = ChangerQuantite(*Vente, *L, Sens == TUp, ModeSimplifie);
  // A service with a package only refreshes.
  if (Modifie || Genre == GenrePrestation) Terminer(Modifie);
}

namespace {

// Asks for a package for a stay, looking up its accommodation by Id and passing the sale's date.
// The result is false without a base, which is then never dereferenced. The add button and a click
// in the package column both use this picker and the next one.
bool ChoisirForfaitSejour(TVente& V, int32_t IdHebergement, int32_t& Id) {
  const TKOVABase* B = V.BaseVente();
  return B && SelectionnerForfaitSejour(B->TableHebergement->ChercherParId(IdHebergement), V.Date, Id);
}

bool ChoisirForfaitPrestation(TVente& V, int32_t IdPrestation, int32_t& Id) {
  const TKOVABase* B = V.BaseVente();
  return B && SelectionnerForfaitPrestation(B->TablePrestation->PrestationParId(IdPrestation), Id);
}

}  // namespace

void TFrameAffichageFacturation::BtnModifierRemiseMouseUp() {
  const TAffFacturation* L = LigneSelectionnee();
  // The refusal comes last because it dereferences the row, and before the dialog so that nobody
  // fills in a value that can't be applied.
  if (!Vente || !L || Verrouillee || RefuserRemise(*L, TOrigineSaisie::Bouton)) return;
  // The dialog works on copies, so cancelling it leaves the row as it was and skips the refresh.
  int32_t Taux = L->TauxRemise, Fixe = L->MontantRemise;
  if (!SaisirRemise(Taux, Fixe)) return;
  Terminer(AppliquerRemiseSaisie(*Vente, *L, Taux, Fixe));
}

void TFrameAffichageFacturation::BtnModifierCoffretMouseUp() {
  const TAffFacturation* L = LigneSelectionnee();
  if (!Vente || !L || Verrouillee || RefuserCoffret(*Vente, *L, TOrigineSaisie::Bouton)) return;
  int32_t M = L->MontantRegle;
  if (!ModifierMontant("Modifier Montant : ", M)) return;
  Terminer(FixerMontantRegle(*Vente, *L, M, TOrigineSaisie::Bouton));
}

void TFrameAffichageFacturation::BtnModifierPRTMouseup() {
  const TAffFacturation* L = LigneSelectionnee();
  if (!Vente || !L || Verrouillee) return;
  // The dialog is passed as a function, so ModifierPartenaire can make its own checks before
  // asking for the rate. A click in the partner rate column comes here too.
  Terminer(
      ModifierPartenaire(*Vente, *L, [](bool& Actif, int32_t& Taux) { return SaisirRemisePartenaire(Actif, Taux); }));
}

void TFrameAffichageFacturation::BtnAjouterForfaitMouseUp() {
  const TAffFacturation* L = LigneSelectionnee();
  if (!Vente || !L || Verrouillee) return;
  TVente& V = *Vente;
  Terminer(AjouterForfait(
      V, *L, [&V](int32_t IdH, int32_t& Id) { return ChoisirForfaitSejour(V, IdH, Id); },
      [&V](int32_t IdP, int32_t& Id) { return ChoisirForfaitPrestation(V, IdP, Id); }));
}

void TFrameAffichageFacturation::BtnEnleverForfaitMouseUp() {
  const TAffFacturation* L = LigneSelectionnee();
  if (!Vente || !L || Verrouillee) return;
  Terminer(EnleverForfait(*Vente, *L));
}

void TFrameAffichageFacturation::BtnAjouterSuppMouseUp() {
  TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  if (!B || Verrouillee) return;
  B->TableClasseCompte->SelectionnerClasse(6);
  TFicheSaisieArticle F(FenetreActive());
  F.Vente = Vente;
  // The outcome arrives through this event and not as a return value, so it must be set, like the
  // sale, before AjouterSupplementEx runs. Each validation refreshes the page and reports a
  // change.
  F.SurArticleValide = [this](QObject*) { Terminer(true); };
  F.AjouterSupplementEx();
}

void TFrameAffichageFacturation::BtnSupprimerSuppMouseUp() {
  const TAffFacturation* L = LigneSelectionnee();
  if (!Vente || !L || Verrouillee) return;
  Terminer(SupprimerSupplementEx(*Vente, *L));
}

void TFrameAffichageFacturation::BtnModifierSuppMouseUp() {
  const TAffFacturation* L = LigneSelectionnee();
  TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  // IdArticle is the Id of an extra supplement only for this kind. For another kind the same
  // number could find an unrelated supplement.
  if (!B || !L || Verrouillee || L->Genre != GenreSupplementEx) return;
  const TSupplementEx* Ancien = B->TableSupplementEx->SupplementParId(L->IdArticle);
  // The form edits a copy, which takes the place of the old supplement on the invoice only when
  // confirmed. The original is therefore not altered by the typing.
  TSupplementEx* Copie = Ancien ? B->TableSupplementEx->Copier(Ancien) : nullptr;
  if (!Copie) return;
  const int32_t IdAncien = Ancien->Id;
  TFicheSaisieTarif F(FenetreActive());
  F.SetTitre("Modifier : ");
  F.SetAvecDate(false);
  F.SetAvecLibelle(true);
  F.SetLibelle(Copie->Nom);
  F.SetEnModification(true);
  F.SetTarif(Copie->Tarif());
  if (F.exec() == mrOK) {
    B->TableSupplementEx->SetNom(Copie, F.Libelle);
    Terminer(RemplacerSupplementEx(*Vente, IdAncien, Copie->Id));
  } else {
    // On cancel the copy is removed, or the table would keep a supplement that no invoice row
    // uses.
    B->TableSupplementEx->Supprimer(Copie);
  }
}

// --- the grid ---------------------------------------------------------------------------------

void TFrameAffichageFacturation::Cliquer(int Colonne, int Ligne) {
  // The column number is checked before it indexes Colonnes, whose size varies with the mode and
  // the base's options.
  if (!Vente || Verrouillee || Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  const auto* L = static_cast<const TAffFacturation*>(ListeFacturation->ArticleLigne(Ligne));
  if (!L) return;
  TVente& V = *Vente;
  switch (Colonnes[size_t(Colonne)]) {
    case ColFacturee: Terminer(BasculerFacturation(V, *L)); break;
    case ColForfait:
      Terminer(ChangerForfait(
          V, *L, [&V](int32_t IdH, int32_t& Id) { return ChoisirForfaitSejour(V, IdH, Id); },
          [&V](int32_t IdP, int32_t& Id) { return ChoisirForfaitPrestation(V, IdP, Id); }));
      break;
    // Works on the selected row and not on L, so it relies on the click having selected the row
    // already.
    case ColPartenaireTaux: BtnModifierPRTMouseup(); break;
    default: break;
  }
}

void TFrameAffichageFacturation::EditerCellule(TColonneFacturation C, const QRect& Rect, int Ligne) {
  const auto* L = static_cast<const TAffFacturation*>(
      ListeFacturation->ArticleLigne(Ligne + ListeFacturation->NombreLignesFixes()));
  if (!Vente || !L || Verrouillee) return;
  if (C == ColCoffret ? RefuserCoffret(*Vente, *L, TOrigineSaisie::Cellule)
                      : RefuserRemise(*L, TOrigineSaisie::Cellule))
    return;
  const int32_t Avant = C == ColRemiseFixe ? L->MontantRemise : (C == ColRemiseTaux ? L->TauxRemise : L->MontantRegle);
  // Told only after the refusals, so each start of an edit has its matching end in the callback
  // below.
  if (SurDebutEdition) SurDebutEdition(this);
  // The edit's end is told before the value is read, as the boxes that
  // refuse it come after it.
  auto Saisi = std::make_shared<std::optional<QString>>();
  // Both callbacks share Saisi because they may run after this method has returned. If no text has
  // arrived by the end, it stays unset and nothing is applied, while an empty text does count and
  // is read as 0. The row number is kept instead of the row pointer, which a refresh would
  // invalidate.
  ListeFacturation->SaisirTexte(
      Rect, Montant(Avant), false, QString(), [Saisi](const QString& Texte) { *Saisi = Texte; },
      [this, C, Ligne, Saisi] {
        if (SurFinEdition) SurFinEdition(this);
        if (*Saisi) ValiderCellule(C, Ligne, **Saisi);
      });
}

void TFrameAffichageFacturation::ValiderCellule(TColonneFacturation C, int Ligne, const QString& Texte) {
  // The row again: the rows may be made afresh while the editor is open.
  const auto* L = static_cast<const TAffFacturation*>(
      ListeFacturation->ArticleLigne(Ligne + ListeFacturation->NombreLignesFixes()));
  if (!Vente || !L || Verrouillee) return;
  int32_t Valeur = 0;
  // An unreadable text shows the error and leaves the row alone; an empty one means zero and so
  // removes the discount or gift-box part.
  switch (LireCentiemes(Texte, Valeur)) {
    case TLectureSaisie::Invalide: AfficherErreurStandard(MessageValeurEntiere); return;
    case TLectureSaisie::Vide: Valeur = 0; break;
    case TLectureSaisie::Nombre: break;
  }
  // The value the cell holds ("0" typed over 0,00) changes nothing: the
  // row's other discount stays as it is.
  if (Valeur == (C == ColRemiseFixe ? L->MontantRemise : C == ColRemiseTaux ? L->TauxRemise : L->MontantRegle)) return;
  bool Modifie = false;
  // Exactly one of the three applies, as CreerColonnes gives an editor to these columns only.
  if (C == ColRemiseFixe) Modifie = FixerMontantRemise(*Vente, *L, Valeur, TOrigineSaisie::Cellule);
  if (C == ColRemiseTaux) Modifie = FixerTauxRemise(*Vente, *L, Valeur, TOrigineSaisie::Cellule);
  if (C == ColCoffret) Modifie = FixerMontantRegle(*Vente, *L, Valeur, TOrigineSaisie::Cellule);
  Terminer(Modifie);
}

void TFrameAffichageFacturation::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  if (Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  const TDefinitionColonne& D = Definitions[size_t(Colonnes[size_t(Colonne)])];
  if (Ligne != 0) {
    S->EcrireTexte(QString::fromUtf8(D.Titre), Rect, 2, 1, true);
    return;
  }
  // The group's title once over the columns that share it.
  int De = Colonne, A = Colonne;
  // Compares the texts as string_view, since == on the char pointers would compare addresses. The
  // search runs over visible columns: in the full grid, column 6 (discount %) extends back to 5
  // and on to 7, and each of the three draws the same block.
  auto Groupe = [this](int i) { return std::string_view(Definitions[size_t(Colonnes[size_t(i)])].Groupe); };
  while (De > 0 && Groupe(De - 1) == Groupe(Colonne)) --De;
  while (A + 1 < static_cast<int>(Colonnes.size()) && Groupe(A + 1) == Groupe(Colonne)) ++A;
  QRect Bloc = S->RectangleColonnes(Rect, De, A);
  // Filling the block first covers what was drawn between the joined columns. A group with a
  // single column needs none of this.
  if (QPainter* P = S->Canvas(); P && De != A) {
    Bloc.setRight(Bloc.right() - 1);
    P->fillRect(Bloc, P->brush());
  }
  S->EcrireTexte(QString::fromUtf8(D.Groupe), Bloc, 2, 1, true);
}

void TFrameAffichageFacturation::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = static_cast<const TAffFacturation*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L || Colonne < 0 || Colonne >= static_cast<int>(Colonnes.size())) return;
  QPainter* P = S->Canvas();
  auto Image = [&](const char* Nom) {
    if (!P) return;
    const QPixmap G = GlypheProgramme(QString::fromLatin1(Nom));
    P->drawPixmap(CentrerImage(Rect, G.size()), G);
  };
  // Stands for not billed, discount not possible or no partner rate, and turns grey on a locked
  // sale.
  auto Croix = [&] { Image(Verrouillee ? "CROIX_GRISE" : "CROIX_ROUGE"); };
  auto Texte = [&](const QString& T, int Alignement = 1) { S->EcrireTexte(T, Rect, Alignement, 1, false); };
  const bool Tiret = GenreAvecTiret(L->Genre);
  switch (Colonnes[size_t(Colonne)]) {
    case ColLibelle: Texte(VersQString(L->Libelle), 0); break;
    case ColFacturee:
      if (L->Facturee)
        Image(Verrouillee ? "COCHE_GRISE" : "COCHE_VERTE");
      else
        Croix();
      break;
    // Packages and service lines show a name, other rows a dash, and an accommodation row an empty
    // cell, since it has no package but can be given one.
    case ColForfait:
      if (L->Genre == GenreForfait || L->Genre == GenrePrestation)
        Texte(VersQString(L->NomForfait()), 0);
      else if (L->Genre != GenreHebergement)
        Texte(QStringLiteral("-"), 2);
      break;
    case ColQuantite: Texte(QString::number(L->Quantite)); break;
    case ColTotal: Texte(Montant(L->MontantBrut)); break;
    case ColRemiseFixe:
    case ColRemiseTaux:
      if (Tiret)
        Texte(QStringLiteral("-"), 2);
      else if (L->RemisePossible())
        Texte(Montant(Colonnes[size_t(Colonne)] == ColRemiseFixe ? L->MontantRemise : L->TauxRemise));
      else
        Croix();
      break;
    // Left blank where no discount is possible, as the two cells before it already show a cross.
    case ColRemiseTotal:
      if (Tiret)
        Texte(QStringLiteral("-"), 2);
      else if (L->RemisePossible())
        Texte(Montant(L->Remise));
      break;
    case ColDu: Texte(Montant(L->MontantDu)); break;
    case ColCoffret: Tiret ? Texte(QStringLiteral("-"), 2) : Texte(Montant(L->MontantRegle)); break;
    // Zero is a real rate and is shown as a number; only a negative value, -1, means no partner
    // rate and gives the cross.
    case ColPartenaireTaux:
      if (Tiret)
        Texte(QStringLiteral("-"), 2);
      else if (L->TauxPartenaire >= 0)
        Texte(Montant(L->TauxPartenaire));
      else
        Croix();
      break;
    case ColPartenaireMontant: Tiret ? Texte(QStringLiteral("-"), 2) : Texte(Montant(L->PartPartenaire)); break;
    case ColPartenaireNet: Tiret ? Texte(QStringLiteral("-"), 2) : Texte(Montant(L->NetPartenaire)); break;
  }
}

void TFrameAffichageFacturation::DessinerTotaux() {
  QPainter P(ListeTotaux);
  P.setFont(PoliceSaisie(13, true));
  const QRect Tout = ListeTotaux->rect();
  P.fillRect(Tout, Qt::white);
  // The cells sit under the grid's columns: the left edge of column n.
  const int Bord = ListeFacturation->LargeurBordure();
  // Each column is followed by a one-pixel line. With a border of 1 and widths of 300 and 40, the
  // columns start at 2, 303 and 344.
  auto Gauche = [&](int n) {
    int X = Bord + 1;
    for (int i = 0; i < n; ++i) X += ListeFacturation->LargeurColonne(i) + 1;
    return X;
  };
  // CreerColonnes keeps this column in every mode, so the number can't be -1. The grey title fills
  // the space of all the columns before it.
  const int Total = NumeroColonne(ColTotal);
  const QRect Titre(Bord + 1, 1, Gauche(Total) - Bord - 2, Tout.height() - 2);
  P.fillRect(Titre, QColor(0xC0, 0xC0, 0xC0));
  P.setPen(Qt::black);
  P.drawText(Titre.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Totaux :"));
  auto Valeur = [&](TColonneFacturation C, int32_t V) {
    const int n = NumeroColonne(C);
    // Hidden columns are skipped here, so the calls below can list every total without testing the
    // mode or the base.
    if (n < 0) return;
    const QRect R(Gauche(n), 1, ListeFacturation->LargeurColonne(n), Tout.height() - 2);
    P.setPen(QColor(0xC0, 0xC0, 0xC0));
    // drawRect paints one pixel beyond the given width and height, hence the -1 to stay inside the
    // cell.
    P.drawRect(R.adjusted(0, 0, -1, -1));
    P.setPen(Qt::black);
    P.drawText(R.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, Montant(V));
  };
  Valeur(ColTotal, Table.TotalBrut);
  Valeur(ColRemiseFixe, Table.TotalMontantRemise);
  Valeur(ColRemiseTaux, Table.TotalTauxRemise);
  Valeur(ColRemiseTotal, Table.TotalRemise);
  Valeur(ColDu, Table.TotalDu);
  Valeur(ColCoffret, Table.TotalRegle);
  Valeur(ColPartenaireMontant, Table.TotalPartPartenaire);
  Valeur(ColPartenaireNet, Table.TotalNetPartenaire);
}

void InstallerPageFacturation(TPagesVente& Pages) {
  TPageEditeur<TFrameAffichageFacturation> P;
  P.SetVente = [](TFrameAffichageFacturation& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    // The handlers are set before the sale, and also when the sale is the same one, for which
    // SetVente returns at once.
    F.SurModification = Evenements.SurModification;
    F.SurDebutEdition = Evenements.DebutSaisie;
    F.SurFinEdition = Evenements.FinSaisie;
    F.SetVente(Vente);
  };
  // Terminer tests this handler before calling it, so clearing it is enough to stop changes from
  // being reported to the former host.
  P.Liberer = [](TFrameAffichageFacturation& F) { F.SurModification = nullptr; };
  Pages.Pages[PageFacturation] = PageEditeur(std::move(P));
}

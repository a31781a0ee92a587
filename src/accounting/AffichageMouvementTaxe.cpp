/*
 * Lists the sales and expenses behind the selected VAT statement, with subtotal rows and totals,
 * and lets the user edit the documents of the selected rows. The constructor binds Table once, to
 * the open file's kept table or to one of the view's own; ActualiserMouvementTaxe fills it, then
 * refreshes the display. A selection goes from the grid into Table, and from there into the base's
 * sales and expenses, which ModifierSelection works from. AfficherMouvementTaxe creates the view
 * and LibererMouvementTaxe deletes it.
 */
#include "accounting/AffichageMouvementTaxe.h"

#include <QLabel>
#include <QPainter>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Depense.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "model/livres/GardesEcrans.h"
#include "reports/QRListe.h"
#include "shell/Ancrage.h"
#include "shell/ElementsListe.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"

namespace {

// The VAT rows of the open file, kept with it: those of the last VAT
// statement looked at.
struct TTaxesGardees : TTablesGardees<TTableAffTaxe, 1> {};

// Statement 7 gives the key {7}; with no statement selected the key is {0}.
TTablesGardees<TTableAffTaxe, 1>::TCle CleTaxes(const TKOVABase& B) {
  const TReleveTVA* S = B.TableReleveTVA->ReleveSelectionneN(0);
  return {S ? S->Id : 0};
}

// The table of the selected statement: the open file's kept one, else the
// view's own.
TTableAffTaxe& TableTaxes(std::shared_ptr<TTableAffTaxe>& Tenue, bool& Gardee) {
  // Tenue shares ownership of the table in both cases, so the reference returned stays valid as
  // long as the caller keeps Tenue. Gardee tells RemplirTable whether the file's keeper has to be
  // consulted.
  TKOVABase* B = BaseCourante();
  Gardee = B != nullptr;
  Tenue = B ? GardeEcran<TTaxesGardees>(*B).Pour(CleTaxes(*B), [] { return std::make_unique<TTableAffTaxe>(); })
            : std::make_shared<TTableAffTaxe>();
  return *Tenue;
}

std::vector<TVueTresorerie::TColonne> ColonnesTaxe() {
  return {{"Date", "paiement", 70, 0},
          {"Date", "facture", 70, 0},
          {"n°", "facture", 80, 1},
          {"n°", "pièce", 80, 1},
          {"Nature", "paiement", 120, 0},
          {"Montant soumis à TVA", "collecté", 90, 1},
          {"Montant soumis à TVA", "déductible", 90, 1},
          {"Montant TVA", "Taux", 90, 1},
          {"Montant TVA", "collectée", 90, 1},
          {"Montant TVA", "déductible", 106, 1}};
}

// Serves both the grid and the printed list, so the cases must follow the column order of
// ColonnesTaxe, 0 to 9. Another column gives an empty text.
std::string TexteTaxe(const TAffTaxe& L, int Colonne) {
  switch (Colonne) {
    case 0: return L.TexteDatePaiement;
    case 1: return L.TexteDateFacture;
    case 2: return L.NumeroDocument;
    case 3: return L.Piece;
    case 4: return L.LibelleNature;
    case 5: return L.GetMontantCollecte();
    case 6: return L.GetMontantDeductible();
    case 7: return L.TexteTaux;
    case 8: return L.GetTVACollectee();
    case 9: return L.GetTVADeductible();
    default: return {};
  }
}

}  // namespace

// TableTaxes writes to FTenue and FGardee while Table is being initialised, so the class must
// declare both ahead of Table; otherwise their own initialisation would come later and could undo
// what was written.
TFicheAffichageMouvementTaxe::TFicheAffichageMouvementTaxe(QWidget* AOwner)
    : TVueTresorerie(ColonnesTaxe(), 2, true, AOwner), Table(TableTaxes(FTenue, FGardee)) {
  setObjectName(QStringLiteral("FicheAffichageMouvementTaxe"));
  // A view made shows the rows by the first column, as a fill does.
  Table.ViderSelection();
  // Set before FormCreate, which sorts the grid by Table.ColonneTri.
  Table.SetColonneTri(0);
  setWindowTitle(QStringLiteral("Liste des taxes"));
  PremiereColonneTotal = 5;
  ColonnesPieces = {2, 3};
  ColonnesEntieres = {4};
  FormCreate();
}

// The grid is detached first, while FTenue still holds the table. The selection is cleared because
// a kept table can be shown again by a later view.
TFicheAffichageMouvementTaxe::~TFicheAffichageMouvementTaxe() {
  FormDestroy();
  Table.ViderSelection();
}

void TFicheAffichageMouvementTaxe::RemplirTable() {
  TKOVABase* B = BaseCourante();
  if (!B || !FGardee) {
    // A table that isn't the file's kept one is filled at each call, with no check whether it is
    // still current.
    Table.Remplir(false);
    return;
  }
  TTaxesGardees& G = GardeEcran<TTaxesGardees>(*B);
  G.Pour(CleTaxes(*B), [] { return std::make_unique<TTableAffTaxe>(); });
  // Table stays the one bound by the constructor, so it is the one checked here, whatever Pour
  // returned.
  if (G.AJour(Table, *B)) return;
  Table.Remplir(false);
  // Recorded only once the fill is done, so that a later call can find the table up to date and
  // skip the work.
  G.Rempli(Table, *B);
}

void TFicheAffichageMouvementTaxe::FormCreate() {
  ListeTaxe = Grille;
  ListeTaxe->setObjectName(QStringLiteral("ListeTaxe"));
  BtnAjouter->hide();
  BtnSupprimer->hide();
  BtnModifier->resize(100, 25);
  InitialiserColonnes();
  SurClicBouton(BtnModifier, [this] { ModifierSelection(); });
  SurClicBouton(BtnExporter, [this] { BtnExporterMouseUp(); });
  // The totals are placed again whenever the grid's top left cell changes, to stay under their
  // columns when it scrolls.
  ListeTaxe->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { PlacerTotaux(); };
}

void TFicheAffichageMouvementTaxe::FormDestroy() { ListeTaxe->SetTable(nullptr); }

// The table is bound before the sort that needs it, and the sort handler is attached last, so the
// first sort can't call Actualiser while the view is still being built.
void TFicheAffichageMouvementTaxe::InitialiserColonnes() {
  ListeTaxe->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeTaxe->AvecTri = true;
  ListeTaxe->Options = OG_Modification;
  ListeTaxe->SurSelection = [this](TKOVAListe*) { ListeTaxeSurSelection(); };
  ListeTaxe->SetTable(&Table);
  ListeTaxe->TrierSelonColonne(Table.ColonneTri);
  ListeTaxe->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeTaxeSurTriChange(Colonne); };
}

// Refreshes the display without filling: the dates in the title come from Table, so RemplirTable
// has to run first when the data may have changed.
void TFicheAffichageMouvementTaxe::Actualiser() {
  PanelTitre->setText(VersQString(CP(" Relevé des taxes du ") + DateCourte(Table.Debut) + " au " +
                                  DateCourte(Table.Fin)));
  ActualiserGrilles();
  SynchroniserSelection();
}

// Table's selection is rebuilt from nothing and by Id rather than by row number, so it doesn't
// depend on the order the rows are sorted in.
void TFicheAffichageMouvementTaxe::ListeTaxeSurSelection() {
  Table.ViderSelection();
  for (int i = 0; i < ListeTaxe->NombreLignesSelectionnees(); ++i)
    if (const TKOVAArticle* A = ListeTaxe->ArticleLigne(ListeTaxe->LigneSelection(i))) Table.Selectionner(A->Id);
  SynchroniserSelection();
}

void TFicheAffichageMouvementTaxe::SynchroniserSelection() {
  if (TKOVABase* B = BaseCourante()) {
    // Both base selections are cleared before the loop, so documents selected elsewhere don't stay
    // among those ModifierSelection opens. A row adds its sale if it has one, else its expense,
    // else nothing.
    B->TableVente->ViderSelections();
    B->TableDepense->ViderSelection();
    for (int i = 0; i < Table.NombreSelectionnes(); ++i) {
      const TAffTaxe* L = Table.LigneSelectionnee(i);
      if (TVente* V = L->Vente())
        B->TableVente->AjouterALaSelection(V);
      else if (const TDepense* D = L->Depense())
        B->TableDepense->Selectionner(D);
    }
  }
  BtnModifier->setEnabled(Table.NombreSelectionnes() > 0);
  ListeTaxe->update();
}

// A new sort column changes the order only: the rows aren't filled again.
void TFicheAffichageMouvementTaxe::ListeTaxeSurTriChange(int Colonne) {
  Table.SetColonneTri(uint8_t(Colonne));
  Actualiser();
}

// Edits the selected sales first, then the selected expenses, and returns true if either edit
// reported a change.
bool TFicheAffichageMouvementTaxe::ModifierSelection() {
  TKOVABase* B = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  if (!B) return false;
  bool Change = false;
  if (B->TableVente->NombreSelectionnes() > 0)
    if (const auto& F = ServicesEcrans().ModifierSelectionVente; F && F()) {
      Change = true;
      ActualiserMouvementTaxe(this);
      B->SetModifie(false);
    }
  // The expense count is read only now because the refresh after a sale edit runs
  // SynchroniserSelection, which rebuilds the base's selections from the rows selected in Table.
  if (B->TableDepense->NombreSelectionnes() > 0 && M && M->ModifierSelectionDepense()) {
    Change = true;
    ActualiserMouvementTaxe(this);
    B->SetModifie(false);
  }
  return Change;
}

std::string TFicheAffichageMouvementTaxe::TexteCellule(const TKOVAArticle& Ligne, int Colonne) const {
  return TexteTaxe(static_cast<const TAffTaxe&>(Ligne), Colonne);
}

TVueTresorerie::TStyleLigne TFicheAffichageMouvementTaxe::StyleLigne(const TKOVAArticle& Ligne) const {
  const auto& L = static_cast<const TAffTaxe&>(Ligne);
  TStyleLigne S;
  // The band of a subtotal row covers the first five columns, 0 to 4, and leaves the amounts and
  // the rate from column 5 on as cells.
  if (L.SousTotal) {
    S.Bande = true;
    S.ColonnesBande = 5;
    S.TexteBande = L.LibelleSousTotal;
    S.Fond = JaunePale;
    return S;
  }
  // A row with a sale id is blue, another red; CouleurTotal uses the same colours for collected
  // and deductible.
  S.Texte = L.IdVente != 0 ? QColor(Qt::blue) : QColor(Qt::red);
  return S;
}

// The 20 pixels leave room for the icon that DessinerCelluleExtra centres in a box of that width;
// change the two together.
int TFicheAffichageMouvementTaxe::RetraitTexte(const TKOVAArticle& Ligne, int Colonne) const {
  return Colonne == 4 && !static_cast<const TAffTaxe&>(Ligne).SousTotal ? 20 : 0;
}

// Index 0 falls under column PremiereColonneTotal, 5, so index 3 falls under column 8. The empty
// text at index 2 holds the place of the rate, column 7, which has no total.
std::vector<std::string> TFicheAffichageMouvementTaxe::TextesTotaux() const {
  return {FormaterMontant(Table.TotalCollecte), FormaterMontant(Table.TotalDeductible), {},
          FormaterMontant(Table.TotalTVACollectee), FormaterMontant(Table.TotalTVADeductible)};
}

// Colonne counts from the first total, not from the grid's first column: 0 and 3 are the two
// collected amounts.
QColor TFicheAffichageMouvementTaxe::CouleurTotal(int Colonne) const {
  return Colonne == 0 || Colonne == 3 ? QColor(Qt::blue) : QColor(Qt::red);
}

void TFicheAffichageMouvementTaxe::DessinerCelluleExtra(TKOVAListe* S, const QRect& Rect, const TKOVAArticle& Ligne,
                                                        int Colonne) {
  const auto& L = static_cast<const TAffTaxe&>(Ligne);
  if (Colonne != 4 || L.SousTotal) return;
  if (const TNaturePaiement* N = L.Nature()) {
    const QPixmap Icone = IconeNature(N->Icone);
    if (Icone.isNull()) return;
    QRect R;
    CentrerImage(QRect(Rect.left(), Rect.top(), 20, Rect.height()), Icone, R);
    S->Canvas()->drawPixmap(R, Icone);
  }
}

// Follows the same conditions as DessinerCelluleExtra, so a change to what is drawn there has to
// be matched here.
void TFicheAffichageMouvementTaxe::SignatureCelluleExtra(const TKOVAArticle& Ligne, int Colonne,
                                                         std::string& Signature) const {
  const auto& L = static_cast<const TAffTaxe&>(Ligne);
  if (Colonne == 4 && !L.SousTotal) SignatureIconeNature(L.Nature(), Signature);
}

// The button is centred in height and the export panel held at the right edge: a panel 600 wide
// and 40 high puts the button's top at 9 and the export panel's left at 474.
void TFicheAffichageMouvementTaxe::PanelCommandeResize() {
  BtnModifier->setGeometry(2, (PanelCommande->height() - 22) / 2, 100, 22);
  PanelExport->setGeometry(PanelCommande->width() - 126, 0, 126, PanelCommande->height());
}

void TFicheAffichageMouvementTaxe::ConfigurerImpression(TQRListe& Liste) {
  const std::string Titre = CP("Relevé des taxes du ") + DateCourte(Table.Debut) + " au " + DateCourte(Table.Fin);
  Liste.Donnees = &Table;
  Liste.SetAvecEntete(true);
  if (TFicheMere* M = TFicheMere::Instance()) Liste.SetEntete(M->GetEnteteCourrier());
  Liste.CouperTexte = false;
  Liste.SetTitre(Titre);
  Liste.ReportTitle = VersQString(Titre);
  const std::vector<std::string> Totaux = TextesTotaux();
  // The ten columns stand in the order TexteTaxe numbers them, since rows are printed by the same
  // index. Totaux[2], the empty text of the rate, is left out; the widths add up to 780.
  const struct {
    int Largeur;
    const char* Titre;
    std::string Total;
  } Imprimees[] = {{70, "Date pmt", {}},          {70, "Date vente", {}},          {70, "n°vente", {}},
                   {70, "n°pièce", {}},           {70, "Nature", {}},              {90, "brut collecté", Totaux[0]},
                   {90, "brut déductible", Totaux[1]}, {70, "Taux TVA", {}},        {90, "TVA collectée", Totaux[3]},
                   {90, "TVA déductible.", Totaux[4]}};
  for (const auto& C : Imprimees) Liste.AjouterColonne(C.Largeur, CP(C.Titre), C.Total);
  Liste.MiseEnPage();
  RemplirImpression(
      Liste, Table,
      [](const TKOVAArticle& A, int i) {
        const auto& L = static_cast<const TAffTaxe&>(A);
        if (L.SousTotal && i == 7) return L.TexteTaux;
        return TexteTaxe(L, i);
      },
      [](int i) { return i == 4 ? 0 : 1; });
}

std::unique_ptr<TQRListe> TFicheAffichageMouvementTaxe::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  ConfigurerImpression(*Liste);
  return Liste;
}

// --- the view's procedures ---------------------------------------------------------------------------------

void AfficherMouvementTaxe(TFicheAffichageMouvementTaxe*& Vue, QWidget* Hote) {
  // A view already there is kept as it is. A new one is not filled here: its edit button stays
  // disabled until ActualiserMouvementTaxe has run and rows are selected.
  if (Vue) return;
  Vue = new TFicheAffichageMouvementTaxe();
  Vue->BtnModifier->setEnabled(false);
  if (Hote) AncrerPanneau(*Vue->PanelPrincipal, *Hote);
}

void LibererMouvementTaxe(TFicheAffichageMouvementTaxe*& Vue) {
  if (!Vue) return;
  // The panel is taken back from the host before the view is deleted, so the host isn't left with
  // a panel whose view is gone. The null pointer afterwards lets AfficherMouvementTaxe create a
  // new view.
  RetirerPanneau(*Vue->PanelPrincipal, *Vue);
  delete Vue;
  Vue = nullptr;
}

void ActualiserMouvementTaxe(TFicheAffichageMouvementTaxe* Vue) {
  if (!Vue) return;
  // The fill comes first because the title, the totals and the selection passed to the base are
  // all read from Table.
  Vue->RemplirTable();
  Vue->Actualiser();
}

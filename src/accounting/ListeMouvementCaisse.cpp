/*
 * Shows the cash rows of the working period in a grid and runs the commands on them. The
 * constructor binds one table, taken from the open file's keeper or made for the screen;
 * Actualiser then decides whether its rows can be reused or must be filled again. Commands turn
 * the selected row into a piece (sale, expense or movement), hand it to helpers outside the class
 * and come back through Actualiser. Grid and printed cells both take their text from TexteCaisse,
 * so columns are known by their index throughout.
 */
#include "accounting/ListeMouvementCaisse.h"

#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Depense.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Vente.h"
#include "model/livres/GardesEcrans.h"
#include "reports/QRListe.h"
#include "shell/FicheMere.h"
#include "shell/SaisieDate.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeMouvementCaisse = 40500000;

// The cash statement of the open file, kept with it: that of the last
// working period looked at.
struct TCaissesGardees : TTablesGardees<TTableAffMouvementCaisse, 1> {};

// The table of the working period: the open file's kept one, else the
// screen's own.
TTableAffMouvementCaisse& TableCaisse(std::shared_ptr<TTableAffMouvementCaisse>& Tenue, bool& Gardee) {
  // Both arguments are results too: Tenue shares ownership, so the returned reference stays good
  // as long as the caller holds it, and Gardee later tells Actualiser whether the keeper can be
  // asked about the table.
  TKOVABase* B = BaseCourante();
  Gardee = B != nullptr;
  Tenue = B ? GardeEcran<TCaissesGardees>(*B).Pour({B->DebutPeriode, B->FinPeriode},
                                                   [] { return std::make_unique<TTableAffMouvementCaisse>(); })
            : std::make_shared<TTableAffMouvementCaisse>();
  return *Tenue;
}

// The places in this list are a contract: TexteCaisse switches on them, ColonnesPieces names place
// 2, and the band and print code treat 4 and above apart. A column inserted here moves all of
// these, and the 7 given to ExporterTexte.
std::vector<TVueTresorerie::TColonne> ColonnesCaisse() {
  return {{"Date", "", 70, 0},     {"Exercice", "", 120, 0}, {"N° pièce", "", 160, 1}, {"Libellé", "", 160, 0},
          {"Position", "", 90, 1}, {"Crédit", "", 90, 1},    {"Débit", "", 90, 1}};
}

std::string TexteCaisse(const TAffMouvementCaisse& L, int Colonne) {
  switch (Colonne) {
    case 0: return L.EstLigneMois() ? L.TexteDateMois : L.TexteDate;
    case 1: return L.LibelleExercice;
    case 2: return L.NumeroPiece;
    case 3: return L.Libelle;
    case 4: return L.TextePosition;
    case 5: return L.TexteEntree;
    case 6: return L.TexteSortie;
    default: return {};
  }
}

}  // namespace

// FTenue and FGardee are declared before Table in the class because TableCaisse writes to them
// while Table is being bound. Moved below it, they would be initialised after that write and lose
// what it stored.
TFicheListeMouvementCaisse::TFicheListeMouvementCaisse(QWidget* AOwner)
    : TVueTresorerie(ColonnesCaisse(), 1, false, AOwner), Table(TableCaisse(FTenue, FGardee)) {
  setObjectName(QStringLiteral("FicheListeMouvementCaisse"));
  ColonnesPieces = {2};
  FormCreate();
}

TFicheListeMouvementCaisse::~TFicheListeMouvementCaisse() {
  FormDestroy();
  // The kept statement stays for the next screen, without its selection.
  Table.ViderSelection();
}

void TFicheListeMouvementCaisse::FormCreate() {
  ListeCaisse = Grille;
  ListeCaisse->setObjectName(QStringLiteral("ListeCaisse"));
  BtnModifierDates = Bouton(PanelTitre, QStringLiteral("Modifier les dates..."));
  BtnModifierDates->setObjectName(QStringLiteral("BtnModifierDates"));
  BtnSupprimer->SetCaption(QStringLiteral("Supprimer"));
  BtnSupprimer->setToolTip(QStringLiteral("Supprimer la sélection"));
  InitialiserColonnes();
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnModifier, [this] { ModifierSelection(); });
  SurClicBouton(BtnSupprimer, [this] { SupprimerSelection(); });
  SurClicBouton(BtnModifierDates, [this] { BtnModifierDatesMouseUp(); });
  SurClicBouton(BtnExporter, [this] { BtnExporterMouseUp(); });
}

// The grid outlives the members of this class: FTenue is released before the base destructor
// destroys the child widgets. Left bound, the grid would point to a table that, when the screen
// owns it alone, has already been freed.
void TFicheListeMouvementCaisse::FormDestroy() { ListeCaisse->SetTable(nullptr); }

void TFicheListeMouvementCaisse::InitialiserColonnes() {
  ListeCaisse->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeCaisse->Options = OG_Modification;
  ListeCaisse->SurSelection = [this](TKOVAListe*) { ListeCaisseSurSelection(); };
  ListeCaisse->SetTable(&Table);
}

const TAffMouvementCaisse* TFicheListeMouvementCaisse::Choisie() const {
  return Table.NombreSelectionnes() > 0 ? Table.LigneSelectionnee(0) : nullptr;
}

bool TFicheListeMouvementCaisse::ModificationPossible() const {
  const TAffMouvementCaisse* L = Choisie();
  return L && !L->EstLigneMois();
}

// A row that comes from a sale or an expense can be opened but not deleted here: deletion needs a
// movement record behind the row.
bool TFicheListeMouvementCaisse::SuppressionPossible() const {
  const TAffMouvementCaisse* L = Choisie();
  return L && L->MouvementCompte() != nullptr;
}

void TFicheListeMouvementCaisse::Actualiser() {
  const TKOVABase* B = BaseCourante();
  PanelTitre->setText(
      B ? VersQString(CP(" Relevés de caisse du ") + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode))
        : QString());
  TKOVABase* Base = BaseCourante();
  // FGardee was settled in the constructor, so a screen made without a file goes on filling its
  // own table even if a base is open by now.
  if (Base && FGardee) {
    TCaissesGardees& G = GardeEcran<TCaissesGardees>(*Base);
    // The period may have moved since the constructor, so the keeper is given the current one
    // before AJour is asked. A table still up to date just takes its selection from the base;
    // otherwise it is filled first and declared with Rempli afterwards, once its rows are really
    // there.
    G.Pour({Base->DebutPeriode, Base->FinPeriode}, [] { return std::make_unique<TTableAffMouvementCaisse>(); });
    if (G.AJour(Table, *Base)) {
      Table.SelectionnerSelonBase();
    } else {
      Table.Remplir(*Base, false);
      G.Rempli(Table, *Base);
    }
  } else {
    Table.Remplir(false);
  }
  ActualiserGrilles();
  BtnModifier->setEnabled(ModificationPossible());
  BtnSupprimer->setEnabled(SuppressionPossible());
}

TVueTresorerie::TPiece TFicheListeMouvementCaisse::PieceChoisie() const {
  const TAffMouvementCaisse* L = Choisie();
  if (!L || L->EstLigneMois()) return {};
  return {L->Vente(), L->Depense(), L->MouvementCompte()};
}

// A click moves the selection and nothing else, so title and rows are left alone; the base is told
// which piece is now chosen.
void TFicheListeMouvementCaisse::ListeCaisseSurSelection() {
  SelectionnerLigneGrille(Table);
  BtnModifier->setEnabled(ModificationPossible());
  BtnSupprimer->setEnabled(SuppressionPossible());
  SelectionnerPieceBase(PieceChoisie());
}

void TFicheListeMouvementCaisse::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  if (B && M && M->AjouterMouvementCompte(B->TableJournaux->JournalCaisse())) Actualiser();
}

bool TFicheListeMouvementCaisse::ModifierSelection() {
  if (!ModifierPiece(PieceChoisie())) return false;
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  return true;
}

void TFicheListeMouvementCaisse::SupprimerSelection() {
  SupprimerMouvement(Table, PieceChoisie().Mouvement, [this] { Actualiser(); });
}

void TFicheListeMouvementCaisse::BtnModifierDatesMouseUp() {
  if (SaisirDatesAffichage()) Actualiser();
}

std::string TFicheListeMouvementCaisse::TexteCellule(const TKOVAArticle& Ligne, int Colonne) const {
  return TexteCaisse(static_cast<const TAffMouvementCaisse&>(Ligne), Colonne);
}

// A month row is a band over places 0 to 3 carrying the month text; places 4 to 6 keep their own
// cells, as CelluleSurBande answers. Both must change together. The opening row is black on pale
// yellow, the other month rows white on gray.
TVueTresorerie::TStyleLigne TFicheListeMouvementCaisse::StyleLigne(const TKOVAArticle& Ligne) const {
  const auto& L = static_cast<const TAffMouvementCaisse&>(Ligne);
  TStyleLigne S;
  if (!L.EstLigneMois()) return S;
  S.Bande = true;
  S.ColonnesBande = 4;
  S.TexteBande = L.TexteDateMois;
  S.Fond = L.Genre == TAffMouvementCaisse::GenreOuverture ? JaunePale : QColor(Qt::gray);
  S.Texte = L.Genre == TAffMouvementCaisse::GenreOuverture ? QColor(Qt::black) : QColor(Qt::white);
  return S;
}

void TFicheListeMouvementCaisse::PanelPrincipalResize() {
  TVueTresorerie::PanelPrincipalResize();
  // Computed after the base layout, which may have resized the title panel. With a text 150 pixels
  // wide the button takes 174, and in a panel of 800 it starts at 624, leaving 2 pixels at the
  // right edge.
  const int L = BtnModifierDates->fontMetrics().horizontalAdvance(BtnModifierDates->text()) + 24;
  BtnModifierDates->setGeometry(PanelTitre->width() - L - 2, 0, L, PanelTitre->height());
}

void TFicheListeMouvementCaisse::ConfigurerImpression(TQRListe& Liste) {
  const TKOVABase* B = BaseCourante();
  const std::string Titre =
      B ? CP("Mouvements de caisse du ") + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode)
        : std::string();
  Liste.Donnees = &Table;
  Liste.SetAvecEntete(false);
  Liste.CouperTexte = false;
  Liste.SetTailleEnTete(8);
  Liste.SetTailleDetail(7);
  Liste.SetTitre(Titre);
  Liste.ReportTitle = VersQString(Titre);
  for (const TColonne& C : Colonnes) Liste.AjouterColonne(C.Largeur, CP(C.Titre), {});
  Liste.MiseEnPage();
  // The last function answers 1 for places 4 to 6, the position and the two amounts, and 0 for the
  // four text columns.
  RemplirImpression(
      Liste, Table,
      [](const TKOVAArticle& A, int i) { return TexteCaisse(static_cast<const TAffMouvementCaisse&>(A), i); },
      [](int i) { return i >= 4 ? 1 : 0; });
}

std::unique_ptr<TQRListe> TFicheListeMouvementCaisse::PreparerImpression() {
  // The report keeps the address of Table, so it must not be used after the table shown by this
  // screen is gone.
  auto Liste = std::make_unique<TQRListe>();
  ConfigurerImpression(*Liste);
  return Liste;
}

// --- the view's procedures ---------------------------------------------------------------------------------

TFicheListeMouvementCaisse* FicheListeMouvementCaisse() {
  return EcranVue<TFicheListeMouvementCaisse>(TagListeMouvementCaisse);
}

void EnregistrerListeMouvementCaisse(TTableVues& Table) {
  TEcranVue<TFicheListeMouvementCaisse> E;
  E.Tag = TagListeMouvementCaisse;
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  E.Montrer = [](TFicheListeMouvementCaisse& L) { L.Actualiser(); };
  E.Actualiser = &TFicheListeMouvementCaisse::Actualiser;
  E.Imprimer = [](TFicheListeMouvementCaisse& L) { L.Imprimer(); };
  E.ModifierSelection = [](TFicheListeMouvementCaisse& L) { return L.ModifierSelection(); };
  E.SupprimerSelection = [](TFicheListeMouvementCaisse& L) { L.SupprimerSelection(); };
  E.NombreSelectionnes = [](TFicheListeMouvementCaisse& L) { return L.Table.NombreSelectionnes(); };
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Shows the entry lines of the account selected in the chart for the current fiscal year.
 * Actualiser reads that selection into FComptes, then RemplirComptes binds the view to a kept
 * table keyed by year and account, or to the view's own table when there is no file, year or
 * account, and refreshes the grids. Remplir works from FComptes as it stands, so picking a year or
 * adding a movement keeps the same account on screen. The registration at the end hands the shell
 * the calls that show, refresh, size, print and edit the view.
 */
#include "accounting/AffichageMouvementCompte.h"

#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffMouvementCompte.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GardesEcrans.h"
#include "reports/QRListe.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"

namespace {

// Registration and the lookup of the shown screen both go by this number, so the two must keep
// using the same one.
constexpr int32_t TagMouvementCompte = 41001000;

// The accounts' lines of the open file, kept with it: those of the last
// two accounts and fiscal years looked at.
struct TMouvementsComptesGardes : TTablesGardees<TTableEcritureCompte> {};

std::vector<TVueEcritures::TColonneEcriture> ColonnesMouvementCompte() {
  return {{"Compte", "code", 60, 1}, {"Compte", "libellé", 200, 0}, {"Journal", "", 60, 0}, {"N° pièce", "", 80, 1},
          {"Lettrage", "", 60, 0},   {"Débit", "", 100, 1},         {"Crédit", "", 100, 1}, {"Solde", "", 100, 1}};
}

}  // namespace

TFicheAffichageMouvementCompte::TFicheAffichageMouvementCompte(QWidget* AOwner)
    : TVueEcritures(ColonnesMouvementCompte(), " Mouvements du compte", 40, AOwner) {
  setObjectName(QStringLiteral("FicheAffichageMouvementCompte"));
  // The own table is bound first because TableEcritures dereferences FEcritures, which must point
  // to a table before the lists are refreshed below.
  FPropre = std::make_unique<TTableEcritureCompte>();
  FEcritures = FPropre.get();
  LierTable(*FEcritures);
  setWindowTitle(QStringLiteral("Mouvements compte"));
  ColonneSolde = cmSolde;
  ColonnePiece = cmPiece;
  ColonneJournal = cmJournal;
  BtnExporter->setEnabled(false);
  ActualiserListes();
}

TFicheAffichageMouvementCompte::~TFicheAffichageMouvementCompte() {
  // The grid belongs to the base class and outlives FPropre and FGarde, so it lets go of the table
  // before they are destroyed.
  ListeMouvement->SetTable(nullptr);
  // The kept lines stay for the next view; the view's own go.
  FEcritures->ViderSelection();
}

// FComptes ends up with one account, or empty without a file or a selection; empty sends
// RemplirComptes to the view's own table.
void TFicheAffichageMouvementCompte::Actualiser() {
  FComptes.clear();
  TKOVABase* B = BaseCourante();
  if (TCompte* C = B ? B->TableCompte->CompteSelectionne(0) : nullptr) FComptes.push_back(C);
  RemplirComptes();
}

void TFicheAffichageMouvementCompte::Remplir() { RemplirComptes(); }

void TFicheAffichageMouvementCompte::RemplirComptes() {
  TKOVABase* B = BaseCourante();
  const TExercice* E = B ? B->ExerciceCourant() : nullptr;
  auto Remplir = [this](TTableEcritureCompte& T) { T.RemplirComptes(FComptes); };
  if (B && E && !FComptes.empty()) {
    // The year comes first, then the accounts: account 12 in year 3 gives {3, 12} and in year 4
    // gives {4, 12}, so the two years don't share a table.
    TTablesGardees<TTableEcritureCompte>::TCle Cle{E->Id};
    for (const TCompte* C : FComptes) Cle.push_back(C->Id);
    TMouvementsComptesGardes& G = GardeEcran<TMouvementsComptesGardes>(*B);
    FGarde = G.Pour(Cle, [B] {
      auto T = std::make_unique<TTableEcritureCompte>();
      T->BaseEcritures = B;
      return T;
    });
    FEcritures = FGarde.get();
    LierTable(*FEcritures);
    // A kept table may still carry the selection of an earlier showing, and the fill below may be
    // skipped, so the selection is cleared here in either case.
    FEcritures->ViderSelection();
    G.RemplirSiBesoin(*FEcritures, *B, Remplir);
  } else {
    // FGarde isn't reset on this path and may still hold the last kept table: FEcritures alone
    // tells which table is shown.
    FEcritures = FPropre.get();
    LierTable(*FEcritures);
    FEcritures->ViderSelection();
    Remplir(*FEcritures);
  }
  ActualiserListes();
}

void TFicheAffichageMouvementCompte::ActualiserBoutons() {
  const TBoutonsEcritures B = BoutonsEcritures(TableEcritures(), true);
  BtnModifier->setEnabled(B.Modifier);
  BtnSupprimer->setEnabled(B.Supprimer);
}

// The new movement goes to the selected journal, else to the first in sorted order. When the
// shell's call returns false, the lines are left as they are.
void TFicheAffichageMouvementCompte::Ajouter() {
  TKOVABase* B = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  if (!B || !M) return;
  TJournal* J = B->TableJournaux->JournalSelectionne(0);
  if (!J) J = B->TableJournaux->JournalTrie(0);
  if (!M->AjouterMouvementCompte(J)) return;
  Remplir();
  B->SetModifie(false);
}

std::string TFicheAffichageMouvementCompte::TexteColonne(const TEcriture& Ligne, int Colonne) const {
  return TexteColonneMouvementCompte(Ligne, Colonne);
}

// Gives the amount kind behind a column, or -1 for the columns that hold no amount.
int TFicheAffichageMouvementCompte::MontantColonne(int Colonne) const {
  switch (Colonne) {
    case cmDebit: return TTableEcriture::MontantDebit;
    case cmCredit: return TTableEcriture::MontantCredit;
    case cmSolde: return TTableEcriture::MontantSolde;
    default: return -1;
  }
}

// The order debit, credit, balance matters: PreparerImpression picks these texts by index.
std::vector<std::string> TFicheAffichageMouvementCompte::TextesTotaux() const {
  std::vector<std::string> T(3);
  TableEcritures().TexteTotalDebit(T[0]);
  TableEcritures().TexteTotalCredit(T[1]);
  TableEcritures().TexteSolde(T[2]);
  return T;
}

std::unique_ptr<TQRListe> TFicheAffichageMouvementCompte::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  std::string SousTitre;
  const TCompte* C = nullptr;
  if (TKOVABase* B = BaseCourante()) {
    SousTitre = SousTitreExercice(B->ExerciceCourant());
    C = B->TableCompte->CompteSelectionne(0);
  }
  const std::vector<std::string> Totaux = TextesTotaux();
  // Each entry gives a width, a heading, the column whose text is printed and the total. The label
  // "Totaux : " takes the total slot of the column just before the amounts; the eight widths add
  // up to 690.
  PreparerLignesImpression(*Liste, TitreMouvementsCompte(C), SousTitre,
                           {{60, "Code", cmCodeCompte, {}},
                            {190, "Libellé compte", cmLibelleCompte, {}},
                            {50, "Journal", cmJournal, {}},
                            {70, "N° pièce", cmPiece, {}},
                            {50, "Lettrage", cmLettrage, "Totaux : "},
                            {90, "Débit", cmDebit, Totaux[0]},
                            {90, "Crédit", cmCredit, Totaux[1]},
                            {90, "Solde", cmSolde, Totaux[2]}});
  return Liste;
}

// --- the view's procedures ---------------------------------------------------------------------------------

void RetaillerMouvementCompte() {}
TFicheAffichageMouvementCompte* FicheAffichageMouvementCompte() {
  return EcranVue<TFicheAffichageMouvementCompte>(TagMouvementCompte);
}

void EnregistrerAffichageMouvementCompte(TTableVues& Table) {
  TEcranVue<TFicheAffichageMouvementCompte> E;
  E.Tag = TagMouvementCompte;
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  E.Montrer = [](TFicheAffichageMouvementCompte& V) {
    if (V.AvecExercice) V.DockerSelecteur();
    V.Actualiser();
  };
  E.Actualiser = &TFicheAffichageMouvementCompte::Actualiser;
  E.Largeur = [](TFicheAffichageMouvementCompte& V) { return int32_t(V.LargeurListe()); };
  E.Imprimer = &TFicheAffichageMouvementCompte::Imprimer;
  E.ModifierSelection = [](TFicheAffichageMouvementCompte& V) {
    V.Modifier();
    return true;
  };
  EnregistrerEcran(Table, std::move(E));
}

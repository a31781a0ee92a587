// The books' screens as the user meets them, over the bench establishment
// (200 units, ten years; KOVA_BANC_ANNEES sets the years): the program's
// windows on the offscreen platform with every folder's screens installed
// and the program's progress window, the file opened through the main
// window, each screen shown through the main window's own command (the
// button bar's command of the accounting sub-view or statement page), timed
// from the command to the filled screen with the events it posted:
//  - PremiereFois: at once after the file is opened (the books not made
//    ready; the file opened again for each iteration);
//  - Prete: once the books are ready, the screen shown again after another
//    one;
//  - ApresDocument / ApresPrix: the screen shown, one document changed
//    through the call its screen makes (a payment's day as the payment
//    dialog sets it, a stay's discount of a sale as the billing page sets
//    it, which re-issues a validated invoice, an expense's day), or a
//    unit's tariff component's amount, then the program's refresh of the
//    views, as after the dialog closes;
//  - ApresDocument/Banque/paiement_du_releve: the same on the bank
//    statement that holds the payment, the balance carried into it kept;
//  - ApresDocument/MouvementsCompte/paiement: the movements of the bank
//    account of the payment's statement (the chart of accounts screen
//    with the account's movements under it), after the payment's day;
//  - AutreAnnee: the year before picked in the screen's selector (the
//    ledger, the statements, the journals), then the year again.
// Modele/... times the same question asked of the model alone (the kept
// ledger, the balance sheet and the income statement brought up to date
// after the same change; the journal, the cash statement and the VAT rows
// filled; the account's movements; the chart of accounts' rows, each with
// whether it may be deleted), in the same run, for the ratio of each screen
// to its model figure. The journals' figures are labelled with the journal
// shown. The work of the background preparation is left out
// of the screens' figures: it is stopped while they are timed, and run to
// its end for the figures once ready.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/support/DemarrageProgramme.h"
#include "../etablissement/FichierBanc.h"
#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Patience.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "accounting/AffichageExercice.h"
#include "accounting/AffichageMouvementCompte.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "accounting/Comptabilite.h"
#include "accounting/ListeBilan.h"
#include "accounting/ListeGrandLivre.h"
#include "accounting/ListeJournaux.h"
#include "accounting/ListeResultat.h"
#include "exchange/Echanges.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/PreparationLivres.h"
#include "planning/Planning.h"
#include "sales/Ventes.h"
#include "shell/AffReference.h"
#include "shell/Application.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/PreparationFond.h"
#include "shell/Vues.h"

namespace {

generation::TTaille Taille() {
  generation::TTaille t;
  if (const char* a = std::getenv("KOVA_BANC_ANNEES"); a && std::atoi(a) > 0) t.Annees = std::atoi(a);
  return t;
}

TPatienceQt& PatienceQt() {
  static TPatienceQt p;
  return p;
}

// Runs what the command posted.
void Traiter() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The program's windows, made once; the file, opened again on demand.
struct TProgramme {
  std::string Chemin;
  TFicheMere* Mere = nullptr;
  TFicheAffichage* Affichage = nullptr;

  TProgramme() {
    Chemin = FichierBanc(Taille());
    InstallerInterfacePatience(&PatienceQt());
    InstallerVues(InstallerEcransDuProgramme);
    const TFichesProgramme F = MontrerFichesProgramme({1366, 768});
    Mere = F.Mere;
    Affichage = F.Affichage;
    Traiter();
    Ouvrir();
  }

  // The file opened through the main window, as the open command does;
  // the background preparation stopped (the measures run it themselves).
  void Ouvrir() {
    // A window the opening shows and waits on (the deposit alerts, the
    // day's agenda) closed as soon as it shows.
    std::vector<QWidget*> Avant;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible()) Avant.push_back(W);
    QTimer Fermeture;
    Fermeture.setInterval(20);
    QObject::connect(&Fermeture, &QTimer::timeout, [] {
      if (auto* D = qobject_cast<QDialog*>(QApplication::activeModalWidget())) D->reject();
    });
    Fermeture.start();
    if (Mere->GetBaseCourante()) Mere->FermerBase();
    if (!Mere->OuvrirBase(Chemin)) std::abort();
    Mere->ActualiserApresOuverture();
    Arreter();
    Traiter();
    Arreter();
    Fermeture.stop();
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && std::find(Avant.begin(), Avant.end(), W) == Avant.end()) W->close();
    Traiter();
    // The year of the figures: the last full one.
    TTableExercice& t = *Base().TableExercice;
    t.SelectionnerSeul(t.ExerciceTrie(t.Nombre() - 2)->Id);
  }
  void Arreter() {
    if (Mere->PreparationLivres) Mere->PreparationLivres->Arreter();
  }
  // The books made ready, and the objects the screens left to be deleted
  // deleted, as the program's event loop deletes them between two
  // commands: the measures run no event loop, and the deletions left
  // waiting would lengthen every later sendPostedEvents (the screens' own
  // times, not the model's).
  void Preparer() {
    Arreter();
    while (!Base().PreparationLivres().Avancer(std::chrono::milliseconds(40))) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  TKOVABase& Base() const { return *Mere->GetBaseCourante(); }
};

TProgramme& Programme() {
  static TProgramme p;
  return p;
}

// The screens, by the main window's command that shows each.
struct TEcran {
  const char* Nom;
  int Page;  // a statement page (0 balance sheet, 1 income statement, 2 ledger), or -1
  int SousVue;  // the accounting sub-view when Page is -1
  int GenreJournal = -1;  // the journals screen: the journal of that kind selected first, or the one selected
};
const TEcran Ecrans[] = {
    {"GrandLivre", 2, 0},  {"Bilan", 0, 0},         {"CompteResultat", 1, 0}, {"Journaux", -1, 10},
    {"Caisse", -1, 4},     {"Banque", -1, 5},       {"TVA", -1, 6},           {"Ventes", -1, 1},
    {"Recettes", -1, 0},   {"Produits", -1, 2},     {"Depenses", -1, 3},      {"PlanComptable", -1, 9},
    {"JournalVentes", -1, 10, TJournal::GenreVentes},   {"JournalBanque", -1, 10, TJournal::GenreBanque},
};

void Commande(const TEcran& E) {
  if (E.GenreJournal >= 0) {
    TTableJournaux& J = *Programme().Base().TableJournaux;
    if (const TJournal* j = J.ChercherParGenre(static_cast<uint8_t>(E.GenreJournal))) J.SelectionnerSeul(j->Id);
  }
  TFicheBoutonAffichage* B = FicheBoutonAffichage();
  if (E.Page >= 0)
    B->CmdResultatClic(E.Page);
  else
    B->CmdFinanceClick(E.SousVue);
  Traiter();
}

// Another screen than E (the planning), shown before E is shown again.
void Ailleurs() {
  FicheBoutonAffichage()->BtnPlanningMouseUp();
  Traiter();
}

void PremiereFois(benchmark::State& State, const TEcran* E) {
  TProgramme& P = Programme();
  for (auto _ : State) {
    State.PauseTiming();
    P.Ouvrir();
    State.ResumeTiming();
    Commande(*E);
  }
}

void Prete(benchmark::State& State, const TEcran* E) {
  TProgramme& P = Programme();
  P.Preparer();
  Commande(*E);
  for (auto _ : State) {
    State.PauseTiming();
    Ailleurs();
    P.Preparer();
    State.ResumeTiming();
    Commande(*E);
  }
}

// --- the changes ------------------------------------------------------------------------

enum TChangement { cPaiement, cVente, cDepense, cTarif };

// The documents of the year of the figures that the changes reach: a
// payment (its day, which the payment dialog changes whatever its
// invoice), a stay of a validated invoice (its discount re-issues it).
TPaiement* Paiement() {
  TKOVABase& B = Programme().Base();
  const TExercice* e = B.ExerciceCourant();
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= e->Debut + 60 && p->Date() + 10 <= e->Fin && p->Vente())
      return p;
  return nullptr;
}

TSejour* Sejour() {
  TKOVABase& B = Programme().Base();
  const TExercice* e = B.ExerciceCourant();
  for (TKOVAArticle* a : B.TableVente->Articles)
    if (auto* v = static_cast<TVente*>(a); v->Date >= e->Debut + 60 && v->Date <= e->Fin) {
      for (TSejour* s : ListeParcourue<TSejour>([&](void* P, TFonctionParcours F) { return v->PourChaqueSejour(P, F); }))
        if (s->FactureValidee()) return s;
    }
  return nullptr;
}

TDepense* Depense() {
  TKOVABase& B = Programme().Base();
  const TExercice* e = B.ExerciceCourant();
  for (TKOVAArticle* a : B.TableDepense->Articles)
    if (auto* d = static_cast<TDepense*>(a); d->Date >= e->Debut + 60 && d->Date + 10 <= e->Fin) return d;
  return nullptr;
}

// What a change reaches, found before the timing.
struct TCible {
  TPaiement* Paiement = nullptr;
  TSejour* Sejour = nullptr;
  TDepense* Depense = nullptr;
  TComposantTarif* Composant = nullptr;
};

TCible Cible(TChangement C) {
  TKOVABase& B = Programme().Base();
  TCible c;
  switch (C) {
    case cPaiement: c.Paiement = Paiement(); break;
    case cVente: c.Sejour = Sejour(); break;
    case cDepense: c.Depense = Depense(); break;
    case cTarif:
      if (B.TableComposantTarifHebergement->Nombre() > 0)
        c.Composant = static_cast<TComposantTarif*>(B.TableComposantTarifHebergement->ArticleParPosition(0));
      break;
  }
  return c;
}

// One change, undone by the next call.
bool Changer(const TCible& c, int Fois) {
  TKOVABase& B = Programme().Base();
  if (c.Paiement) {
    B.TablePaiement->FixerDate(c.Paiement, c.Paiement->Date() + (Fois % 2 ? -1 : 1));
    return true;
  }
  if (c.Sejour) {
    TVente* v = c.Sejour->Vente();
    return v && v->FixerMontantRemiseHebergement(c.Sejour, Fois % 2 ? 0 : 1000);
  }
  if (c.Depense) return B.TableDepense->Redater(c.Depense, c.Depense->Date + (Fois % 2 ? -1 : 1));
  if (c.Composant) {
    c.Composant->SetMontant(c.Composant->Montant() + (Fois % 2 ? 100 : -100));
    return true;
  }
  return false;
}

// Each iteration one change of the document, then Apres; the file left as
// it was.
template <typename F>
void ChaqueFoisUnChangement(benchmark::State& State, const TCible& Document, F&& Apres) {
  int Fois = 0;
  for (auto _ : State) {
    if (!Changer(Document, Fois++)) {
      State.SkipWithError("no document to change");
      return;
    }
    Apres();
  }
  if (Fois % 2) Changer(Document, Fois);
}

// The screen shown; each iteration one change, then the program's refresh.
void ApresChangement(benchmark::State& State, const TEcran* E, TChangement C) {
  TProgramme& P = Programme();
  P.Preparer();
  Commande(*E);
  ChaqueFoisUnChangement(State, Cible(C), [&] {
    P.Affichage->ActualiserAffichage();
    Traiter();
  });
}

// The screen shown; the year before picked in its selector, then the year
// again: each iteration one pick.
TFicheAffichageExercice* Selecteur(const TEcran& E) {
  if (E.Page == 2) return FicheListeGrandLivre() ? FicheListeGrandLivre()->Selecteur : nullptr;
  if (E.Page == 0) return FicheListeBilan() ? FicheListeBilan()->SelecteurExercice : nullptr;
  if (E.Page == 1) return FicheListeResultat() ? FicheListeResultat()->SelecteurExercice : nullptr;
  TFicheListeJournaux* J = FicheListeJournaux();
  return J && J->Vue ? J->Vue->Selecteur : nullptr;
}

void AutreAnnee(benchmark::State& State, const TEcran* E) {
  TProgramme& P = Programme();
  P.Preparer();
  Commande(*E);
  TTableExercice& t = *P.Base().TableExercice;
  const int Annee = t.Position(P.Base().ExerciceCourant(), 0, false);
  int Fois = 0;
  for (auto _ : State) {
    TFicheAffichageExercice* S = Selecteur(*E);
    if (!S) {
      State.SkipWithError("no selector shown");
      return;
    }
    S->CBExerciceSelect(Fois++ % 2 ? Annee : Annee - 1);
    Traiter();
  }
  if (Fois % 2) Selecteur(*E)->CBExerciceSelect(Annee);
}

// --- the model's figures ----------------------------------------------------------------

// The same question asked of the model alone, after the same change.
void Modele(benchmark::State& State, int Page, TChangement C) {
  TProgramme& P = Programme();
  P.Preparer();
  Ailleurs();
  TKOVABase& B = P.Base();
  TTableData Livre;
  Livre.BaseDonnees = &B;
  TTableDataBilan Bilan(&B);
  TTableDataResultat Resultat(&B);
  auto Calculer = [&] {
    TPatienceGuard Patience("Traitement en cours", 0);
    switch (Page) {
      case 0: Bilan.SetExercice(B.ExerciceCourant()); break;
      case 1: Resultat.SetExercice(B.ExerciceCourant()); break;
      default: Livre.Calculer(); break;
    }
  };
  Calculer();
  ChaqueFoisUnChangement(State, Cible(C), Calculer);
}

// The same for the screens filled again after a change: the journal the
// journals screen shows, the cash statement, the movements of the bank
// statement selected, the VAT rows of the VAT statement selected.
void ModeleListe(benchmark::State& State, const TEcran* E, TChangement C) {
  TProgramme& P = Programme();
  P.Preparer();
  Commande(*E);
  TKOVABase& B = P.Base();
  TJournal* Journal = B.TableJournaux->JournalSelectionne(0);
  if (E->SousVue == 10 && Journal) State.SetLabel(Journal->Nom);
  const TReleveBancaire* Releve = B.TableReleveBancaire->ReleveSelectionneN(0);
  Ailleurs();
  TTableEcritureJournal Ecritures;
  Ecritures.BaseEcritures = &B;
  TTableAffMouvementCaisse Caisse;
  TTableAffTaxe Taxes;
  TTableAffMouvementBancaire Banque;
  Banque.IdReleve = Releve ? Releve->Id : 0;
  auto Calculer = [&] {
    switch (E->SousVue) {
      case 10: RemplirEcrituresJournal(Ecritures, Journal); break;
      case 4: Caisse.Remplir(B, false); break;
      case 5: Banque.Remplir(false); break;
      default: Taxes.Remplir(false); break;
    }
  };
  Calculer();
  ChaqueFoisUnChangement(State, Cible(C), Calculer);
}

// The chart of accounts' rows filled by their display table alone, as the
// screen fills them when shown: every account with whether a record keeps
// it in use.
void ModelePlanComptable(benchmark::State& State) {
  TProgramme& P = Programme();
  P.Preparer();
  Ailleurs();
  TTableAffCompte Comptes;
  for (auto _ : State) Comptes.Remplir();
}

// The bank screen on the statement that holds the payment changed (the
// one of the year of the figures), or its table alone (Modele): its rows
// filled again after each change, the balance carried into it kept.
void ApresPaiementDuReleve(benchmark::State& State, bool Modele) {
  TProgramme& P = Programme();
  P.Preparer();
  TKOVABase& B = P.Base();
  const TCible c = Cible(cPaiement);
  const TReleveBancaire* R = c.Paiement ? c.Paiement->ReleveBancaire() : nullptr;
  if (!R) {
    State.SkipWithError("no payment in a bank statement");
    return;
  }
  B.TableReleveBancaire->SelectionnerSeul(R->Id);
  TTableAffMouvementBancaire Banque;
  Banque.IdReleve = R->Id;
  if (Modele) {
    Ailleurs();
    Banque.Remplir(false);
  } else {
    Commande(Ecrans[5]);
  }
  ChaqueFoisUnChangement(State, c, [&] {
    if (Modele) {
      Banque.Remplir(false);
    } else {
      P.Affichage->ActualiserAffichage();
      Traiter();
    }
  });
}

// The movements of the bank account that the payment changed is filed
// under (the chart of accounts screen, the account selected in it), or
// the account's listing alone (Modele), after each change.
void MouvementsCompteApresPaiement(benchmark::State& State, bool Modele) {
  TProgramme& P = Programme();
  P.Preparer();
  TKOVABase& B = P.Base();
  const TCible c = Cible(cPaiement);
  const TReleveBancaire* R = c.Paiement ? c.Paiement->ReleveBancaire() : nullptr;
  TCompte* Compte = R ? R->Compte() : nullptr;
  if (!Compte) {
    State.SkipWithError("no payment in a bank statement");
    return;
  }
  State.SetLabel(Compte->Numero);
  B.TableCompte->SelectionnerSeul(Compte->Id);
  TTableEcritureCompte Mouvements;
  Mouvements.BaseEcritures = &B;
  auto Remplir = [&] {
    TPatienceGuard Patience("Traitement des r\xE9sultats", 0);
    Mouvements.RemplirComptes({Compte});
  };
  if (Modele) {
    Ailleurs();
    Remplir();
  } else {
    Commande({"MouvementsCompte", -1, 9});
    if (!FicheAffichageMouvementCompte()) {
      State.SkipWithError("no account movements shown");
      return;
    }
  }
  ChaqueFoisUnChangement(State, c, [&] {
    if (Modele) {
      Remplir();
    } else {
      P.Affichage->ActualiserAffichage();
      Traiter();
    }
  });
}

struct TCas {
  const char* Nom;
  TChangement C;
};
const TCas Documents[] = {{"paiement", cPaiement}, {"remise_vente", cVente}, {"depense", cDepense}};

void Enregistrer() {
  for (const TEcran& E : Ecrans) {
    if (E.Page >= 0)
      benchmark::RegisterBenchmark((std::string("PremiereFois/") + E.Nom).c_str(), PremiereFois, &E)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(2);
    benchmark::RegisterBenchmark((std::string("Prete/") + E.Nom).c_str(), Prete, &E)->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Modele/Prete/PlanComptable", ModelePlanComptable)->Unit(benchmark::kMillisecond);
  for (int Page = 0; Page < 3; ++Page) {
    const TEcran* E = &Ecrans[Page == 2 ? 0 : Page == 0 ? 1 : 2];
    for (const TCas& D : Documents) {
      benchmark::RegisterBenchmark((std::string("ApresDocument/") + E->Nom + "/" + D.Nom).c_str(), ApresChangement, E,
                                   D.C)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("Modele/ApresDocument/") + E->Nom + "/" + D.Nom).c_str(), Modele,
                                   Page, D.C)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((std::string("ApresPrix/") + E->Nom + "/tarif").c_str(), ApresChangement, E, cTarif)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    benchmark::RegisterBenchmark((std::string("Modele/ApresPrix/") + E->Nom + "/tarif").c_str(), Modele, Page,
                                 cTarif)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
  }
  for (int i : {3, 4, 5, 6, 12, 13}) {
    const TEcran* E = &Ecrans[i];
    benchmark::RegisterBenchmark((std::string("ApresDocument/") + E->Nom + "/paiement").c_str(), ApresChangement, E,
                                 cPaiement)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Modele/ApresDocument/") + E->Nom + "/paiement").c_str(), ModeleListe, E,
                                 cPaiement)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("ApresDocument/Banque/paiement_du_releve", ApresPaiementDuReleve, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Modele/ApresDocument/Banque/paiement_du_releve", ApresPaiementDuReleve, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ApresDocument/MouvementsCompte/paiement", MouvementsCompteApresPaiement, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Modele/ApresDocument/MouvementsCompte/paiement", MouvementsCompteApresPaiement, true)
      ->Unit(benchmark::kMillisecond);
  for (int i : {0, 1, 2, 3})
    benchmark::RegisterBenchmark((std::string("AutreAnnee/") + Ecrans[i].Nom).c_str(), AutreAnnee, &Ecrans[i])
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplicationKOVA App(argc, argv);
  PreparerApplication();
  Enregistrer();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  LibererFichesPrincipales();
  return 0;
}

/*
 * Repeats one expense over a run of due dates, in two steps that share the rows of the table.
 * Generer empties the table and makes a row per date, looking up the fiscal year, the statements
 * and the numbers as it goes. CreerDepenses later turns those rows into expenses of the base, then
 * empties the table. Both reach the base through the model expense, so the model must be set
 * before either is called.
 */
#include "model/Echeance.h"

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Reference.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"

TTableEcheance::TTableEcheance(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Ordered by date, with the Id to separate two rows of the same day.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TJour a = static_cast<const TEcheance*>(A)->Date, b = static_cast<const TEcheance*>(B)->Date;
                 return a < b ? -1 : (a > b ? 1 : 0);
               },
                      ComparerId});
}

// The base is found through the model expense, not through the table's own owner: without a model
// there is no base.
TKOVABase* TTableEcheance::BaseModele() const {
  return Depense ? KOVABaseProprietaire(Depense) : nullptr;
}

namespace {

// A cash payment has no bank statement: the model's nature decides.
bool PayeParBanqueEcheance(const TDepense& Modele) {
  // A model without a payment nature counts as not paid by bank.
  const TNaturePaiement* n = Modele.NaturePaiement();
  return n && n->EstBancaire();
}

}  // namespace

int TTableEcheance::Generer(TJour Debut, TJour Fin, uint8_t Periodicite) {
  Vider();
  Message.clear();
  TKOVABase* b = BaseModele();
  if (!Depense || !b) return 0;
  // The model's date is handed over unchanged at each turn; only D moves. If the dates answered
  // are 107, 114, 121, then 128 and Fin is 121, three rows are made and 128 ends the loop.
  const TJour Reference = Depense->Date;
  const int32_t Montant = Depense->MontantTTC();
  const bool Banque = PayeParBanqueEcheance(*Depense);
  std::string Aujourdhui6;
  FormaterDateReference(Aujourdhui(), Aujourdhui6);
  int32_t k = 1;
  TJour D = Debut;
  while (true) {
    const TJour Suivante = TTableDepense::DateEcheanceSuivante(D, Reference, Periodicite);
    // A date that does not move on (a damaged periodicity) ends it too.
    if (Suivante <= D) {
      if (Nombre() == 0) Message = "Aucune échéance générée : choisissez la fréquence dans la liste.";
      break;
    }
    // The test is strict, so a due date falling on Fin itself is kept. Once a row exists, stopping
    // here is the normal end and leaves Message empty.
    if (Suivante > Fin) {
      if (Nombre() == 0)
        Message = "Aucune échéance générée : la première échéance, le " + DateCourte(Suivante) +
                  ", tombe après la dernière échéance choisie, le " + DateCourte(Fin) + ".";
      break;
    }
    // The fiscal year first: a due date that none can hold is not made.
    const TExercice* x = b->TableExercice->ChercherParDate(Suivante);
    if (!x) x = b->TableExercice->CreerJusquA(Suivante);
    if (!x) {
      Message = "L'échéance du " + DateCourte(Suivante) +
                " et les suivantes ne sont pas générées : aucun exercice ne couvre cette date et il ne peut pas "
                "être créé (un exercice commence déjà ce jour-là ou l'année est hors limites).";
      break;
    }
    D = Suivante;
    auto e = std::make_unique<TEcheance>(this);
    e->Date = D;
    if (const TReleveTVA* r = b->TableReleveTVA->ReleveDeLaDate(D)) {
      e->IdReleveTVA = r->Id;
      e->LibelleReleveTVA = Couper(r->LibelleCourt, TEcheance::LongueurLibelleCourt);
    }
    if (Banque)
      if (const TReleveBancaire* r = b->TableReleveBancaire->ReleveDeLaDate(D, b->CompteBancaireDefaut())) {
        e->IdReleveBancaire = r->Id;
        e->LibelleReleveBancaire = Couper(r->Libelle, TEcheance::LongueurLibelle);
      }
    e->IdExercice = x->Id;
    e->LibelleExercice = Couper(x->Libelle, TEcheance::LongueurLibelle);
    e->Montant = Montant;
    b->TableDepense->NumeroFactureDuJour(D, e->NumeroFacture);
    // Today's date, then the model's Id plus the row's rank: Id 40 gives 41, 42, 43. The sum is
    // made in 64 bits, so an Id near the int32 limit does not overflow.
    e->NumeroPiece = Couper(Aujourdhui6 + std::to_string(int64_t(Depense->Id) + k), TEcheance::LongueurNumero);
    Ajouter(true, std::move(e));
    ++k;
  }
  // Shown once, after the loop, when the rows already made are in the table.
  if (!Message.empty()) AfficherAvertissement(Message);
  return Nombre();
}

int TTableEcheance::CreerDepenses() {
  TKOVABase* b = BaseModele();
  if (!Depense || !b) {
    Vider();
    return 0;
  }
  const bool Banque = PayeParBanqueEcheance(*Depense);
  // The model's components, read once: the new expenses go into the same
  // table and must not be walked.
  std::vector<std::pair<int32_t, int32_t>> Parts;
  // A model without a composition leaves Parts empty: the expenses are still made, with no
  // component copied.
  if (const TTarifCompose* t = Depense->TarifDepense())
    for (const TComposantTarif* c : t->Composants()) Parts.emplace_back(c->IdCompte(), c->Montant());
  auto& Composants = static_cast<TTableComposantTarif&>(*b->TableComposantTarifDepense);
  int Faites = 0;
  for (int i = 0; i < Nombre(); ++i) {
    const TEcheance* e = EcheanceParRang(i);
    int32_t Releve = 0;
    if (Banque) {
      // Generated while the model was paid in cash: its statement now.
      const TReleveBancaire* r = e->IdReleveBancaire
                                     ? b->TableReleveBancaire->ChercherParId(e->IdReleveBancaire)
                                     : b->TableReleveBancaire->ReleveDeLaDate(e->Date, b->CompteBancaireDefaut());
      Releve = r ? r->Id : 0;
    }
    // The row's amount is not passed: the amounts come from the components copied below, as the
    // model has them now.
    TDepense* d = b->TableDepense->AjouterDepenseComplete(e->Date, e->IdExercice, e->NumeroPiece, e->NumeroFacture,
                                                          Depense->Libelle, Depense->IdCompte,
                                                          Depense->IdNaturePaiement, e->IdReleveTVA, Releve);
    // An expense that could not be made is skipped and not counted, so the answer can be lower
    // than the number of rows.
    if (!d) continue;
    ++Faites;
    const TTarifCompose* t = d->TarifDepense();
    if (!t) continue;
    for (const auto& [IdCompte, Montant] : Parts) Composants.AjouterComposant(t->Id, IdCompte, Montant);
  }
  Vider();
  return Faites;
}

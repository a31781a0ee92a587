/*
 * Computes what each fiscal year leaves at its end and keeps it, so that a question about a late
 * year walks only the years not yet kept. A question first drops figures kept under an older stamp
 * or option, then looks back to the nearest kept year and adds the following years one by one, in
 * sorted order. For each year, the postings of its pieces and its manual movements gather in one
 * accumulator, which is then merged into the running balances. Separately, it picks the accounts
 * that carry the result and the equity brought forward.
 */
#include "model/SoldesExercice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <unordered_set>

#include "LibKOVA/core/Patience.h"
#include "model/CalculRubriques.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Passation.h"
#include "model/PrixFacture.h"
#include "model/Rubrique.h"
#include "model/Vente.h"

// Binary search, so Comptes must stay sorted by account Id, as the merge in AjouterExercice leaves
// it. The pointer points into the vector and lasts only as long as its elements stay in place.
const TSommesCompte* TSoldesExercice::Sommes(int32_t IdCompte) const {
  const auto it = std::lower_bound(Comptes.begin(), Comptes.end(), IdCompte,
                                   [](const std::pair<int32_t, TSommesCompte>& A, int32_t Id) { return A.first < Id; });
  return it != Comptes.end() && it->first == IdCompte ? &it->second : nullptr;
}

namespace {

bool CompteResultatSoldes(const TCompte& Compte) { return Compte.Numero.compare(0, 2, "12") == 0; }

// What one year brings: the sums of the accounts it carries forward, and
// the equity and result it makes.
struct TApport {
  std::unordered_map<int32_t, TSommesCompte> Comptes;
  int64_t Capitaux = 0;
  int64_t Resultat = 0;

  // A posting on the account (nullptr: booked without account); a movement
  // of the closing journal makes no result.
  void Poster(const TCompte* Compte, int64_t Debit, int64_t Credit, bool Cloture) {
    // Balance accounts keep their two sides apart and leave equity alone. Everything else, result
    // accounts included, goes into Capitaux as credit less debit.
    if (Compte && Compte->EstCompteBilan() && !CompteResultatSoldes(*Compte)) {
      TSommesCompte& s = Comptes[Compte->Id];
      s.Debit += Debit;
      s.Credit += Credit;
      return;
    }
    Capitaux += Credit - Debit;
    // A closing entry still moves Capitaux but not Resultat; otherwise clearing the charges and
    // products would cancel the year's result.
    if (!Cloture && (!Compte || Compte->EstCompteCharge() || Compte->EstCompteProduit())) Resultat += Credit - Debit;
  }
};

// The postings of the year's pieces, its reopening left out.
class TRecepteurSoldes : public TRecepteurPassation {
public:
  // The balances of the earlier years are already in the running total, so posting the reopening
  // as well would count them twice.
  explicit TRecepteurSoldes(TApport& Apport) : A(Apport) { AvecReouverture = false; }
  void OuvrirVente(TVente&, TJour) override {}
  void OuvrirDepense(TDepense&) override {}
  void Passer(const TPassation& P) override {
    A.Poster(P.Compte, P.AuCredit ? 0 : P.Montant, P.AuCredit ? P.Montant : 0, false);
  }
  void Fermer() override {}
  void Avancer() override {
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  }

private:
  TApport& A;
};

}  // namespace

TComptesCapitaux ComptesCapitaux(const TKOVABase& Base) {
  const TTableCompte& comptes = *Base.TableCompte;
  // The accounts the balance sheet's links take in, sub-accounts included.
  std::unordered_set<int32_t> pris;
  for (const TKOVAArticle* a : Base.TableRelationCompteBilan->Articles) {
    const auto* l = static_cast<const TRelationCompteBilan*>(a);
    if (!Base.TableRubriqueBilan->ChercherParId(l->IdRubrique)) continue;
    for (const TCompte* c : CompteEtSousComptes(comptes, l->Compte())) pris.insert(c->Id);
  }
  // Two passes: a linked account wins even when it stands later in the list. With {"110", "119",
  // "11"}, both in the chart and only 119 linked, 119 is returned; with none linked, 110 is.
  auto choisir = [&](std::initializer_list<const char*> Numeros) -> TCompte* {
    for (const char* n : Numeros)
      if (TCompte* c = comptes.ChercherParNumero(n); c && pris.count(c->Id)) return c;
    for (const char* n : Numeros)
      if (TCompte* c = comptes.ChercherParNumero(n)) return c;
    return nullptr;
  };
  TComptesCapitaux k;
  k.Benefice = choisir({"120", "129", "12"});
  k.Perte = choisir({"129", "120", "12"});
  k.ReportCrediteur = choisir({"110", "119", "11"});
  k.ReportDebiteur = choisir({"119", "110", "11"});
  // Relies on Benefice and Perte being chosen above; the result stays nullptr if they are too.
  if (!k.ReportCrediteur) k.ReportCrediteur = k.Benefice;
  if (!k.ReportDebiteur) k.ReportDebiteur = k.Perte;
  return k;
}

void TSoldesExercices::Valider() {
  if (FEstampille == B.EstampilleLivres() && FReleveTVA == B.ReleveTVA) return;
  FSoldes.clear();
  FEstampille = B.EstampilleLivres();
  FReleveTVA = B.ReleveTVA;
}

void TSoldesExercices::AjouterExercice(const TExercice& Exercice, TSoldesExercice& Soldes) {
  TApport apport;
  TRecepteurSoldes recepteur(apport);
  TPassationExercice(B, recepteur).PasserExercice(&Exercice);
  for (const TMouvementCompte* m : ListeParcourue<TMouvementCompte>([&](void* P, TFonctionParcours F) {
         return B.TableMouvementCompte->ParcourirExercice(Exercice.Id, P, F, nullptr);
       })) {
    recepteur.Avancer();
    // A side whose account is gone is booked without account.
    const TJournal* j = m->Journal();
    const bool cloture = j && j->Genre == TJournal::GenreCloture;
    // Each movement is posted once per side. A 500 movement debiting a charge and crediting a bank
    // account adds 500 to the bank's credit and takes 500 from Capitaux and Resultat.
    apport.Poster(m->CompteCredit(), 0, m->Montant, cloture);
    apport.Poster(m->CompteDebit(), m->Montant, 0, cloture);
  }
  // The accounts in Id order, those of the years before with those of this
  // one.
  std::vector<std::pair<int32_t, TSommesCompte>> annee(apport.Comptes.begin(), apport.Comptes.end());
  // The map has no order, and the merge below needs both lists ascending.
  std::sort(annee.begin(), annee.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
  std::vector<std::pair<int32_t, TSommesCompte>> comptes;
  comptes.reserve(Soldes.Comptes.size() + annee.size());
  auto a = Soldes.Comptes.begin();
  auto n = annee.begin();
  // Merges two sorted lists: accounts 3 and 7 with 7 and 9 give 3, 7 and 9, with both sums of 7
  // added.
  while (a != Soldes.Comptes.end() || n != annee.end()) {
    if (n == annee.end() || (a != Soldes.Comptes.end() && a->first < n->first)) {
      comptes.push_back(*a++);
    } else if (a == Soldes.Comptes.end() || n->first < a->first) {
      comptes.push_back(*n++);
    } else {
      comptes.push_back({a->first, {a->second.Debit + n->second.Debit, a->second.Credit + n->second.Credit}});
      ++a;
      ++n;
    }
  }
  Soldes.IdExercice = Exercice.Id;
  Soldes.Comptes = std::move(comptes);
  // Equity accumulates over the years, whereas the result is replaced because it belongs to this
  // year alone.
  Soldes.Capitaux += apport.Capitaux;
  Soldes.Resultat = apport.Resultat;
}

const TSoldesExercice* TSoldesExercices::Soldes(const TExercice* Exercice) {
  Valider();
  if (!Exercice) return nullptr;
  const TTableExercice& t = *B.TableExercice;
  const int p = t.Position(Exercice, 0, false);
  if (p < 0 || t.ExerciceTrie(p) != Exercice) return nullptr;
  // Ends at the nearest kept year, or at -1 when none is kept.
  int k = p;
  while (k >= 0 && !FSoldes.count(t.ExerciceTrie(k)->Id)) --k;
  if (k == p) {
    // This reference survives an insertion by the lookup below, since unordered_map does not move
    // its elements.
    const TSoldesExercice& garde = FSoldes[Exercice->Id];
    if (VerificationPrix()) {
      TSoldesExercice verifie = p > 0 ? FSoldes[t.ExerciceTrie(p - 1)->Id] : TSoldesExercice{};
      AjouterExercice(*Exercice, verifie);
      if (!(verifie == garde)) {
        std::fprintf(stderr, "Soldes de l'exercice %d gardes perimes\n", Exercice->Id);
        std::abort();
      }
      // A walk may complete what it reads (a payment's bank statement)
      // without changing a posting.
      FEstampille = B.EstampilleLivres();
    }
    return &garde;
  }
  // Works on a copy, so the kept year is not altered. With k = 1 and p = 4, years 2, 3 and 4 are
  // walked and each is kept.
  TSoldesExercice courant = k >= 0 ? FSoldes[t.ExerciceTrie(k)->Id] : TSoldesExercice{};
  for (int i = k + 1; i <= p; ++i) {
    const TExercice& e = *t.ExerciceTrie(i);
    AjouterExercice(e, courant);
    FSoldes[e.Id] = courant;
  }
  // Read again after the walk, which may itself move the stamp; with the earlier value, the next
  // Valider would discard what was just computed.
  FEstampille = B.EstampilleLivres();
  // The pointer holds until the kept years are cleared, which a later question can do through
  // Valider.
  return &FSoldes[Exercice->Id];
}

const TSoldesExercice* TSoldesExercices::SoldesPrecedents(const TExercice& Exercice) {
  const TTableExercice& t = *B.TableExercice;
  const int p = t.Position(&Exercice, 0, false);
  return p > 0 ? Soldes(t.ExerciceTrie(p - 1)) : nullptr;
}

bool TSoldesExercices::EstGarde(const TExercice* Exercice) {
  Valider();
  return Exercice && FSoldes.count(Exercice->Id);
}

// Looks back just as Soldes does, so both agree on the years to walk. It walks nothing and keeps
// nothing itself.
int64_t TSoldesExercices::DocumentsAParcourir(const TExercice* Exercice) {
  Valider();
  if (!Exercice) return 0;
  const TTableExercice& t = *B.TableExercice;
  const int p = t.Position(Exercice, 0, false);
  if (p < 0) return 0;
  int k = p;
  while (k >= 0 && !FSoldes.count(t.ExerciceTrie(k)->Id)) --k;
  // The checking mode walks a kept year again.
  if (k == p && VerificationPrix()) --k;
  int64_t n = 0;
  for (int i = k + 1; i <= p; ++i) {
    const int32_t id = t.ExerciceTrie(i)->Id;
    n += int64_t{B.TableVente->CompterExercice(id)} + B.TableDepense->CompterParExerciceId(id) +
         B.TableMouvementCompte->CompterParExercice(id);
  }
  return n;
}

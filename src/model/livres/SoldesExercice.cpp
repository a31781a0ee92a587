/*
 * Works out where the accounts stand at the end of each fiscal year and keeps those ends, with the
 * part each document brought to them. A year's end is the end before it plus the year's own
 * postings, so the years are walked in order. Writers note the documents they change; the next
 * question takes a marked document's old part out of the kept ends and puts its new part in,
 * without walking the years again. Stamps tell when the kept years no longer stand. With the price
 * check on, the kept figures are compared with fresh ones.
 */
#include "model/livres/SoldesExercice.h"
#include "model/livres/SourceLivres.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>

#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/PatienceSuspendue.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/Rubrique.h"
#include "model/Vente.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/Passation.h"

// A binary search, which relies on Comptes being sorted by Id as AjouterCompte keeps it. An
// account whose debit and credit are both 0 has no entry, so nullptr also means that nothing is
// carried forward.
const TSommesCompte* TSoldesExercice::Sommes(int32_t IdCompte) const {
  const auto it = std::lower_bound(Comptes.begin(), Comptes.end(), IdCompte,
                                   [](const std::pair<int32_t, TSommesCompte>& A, int32_t Id) { return A.first < Id; });
  return it != Comptes.end() && it->first == IdCompte ? &it->second : nullptr;
}

namespace {

using TApportDocument = TSoldesExercices::TApportDocument;
using TApports = TSoldesExercices::TApports;

// Accounts numbered 12 and below it (120, 129) hold a year's result; they are summed apart from
// the other balance sheet accounts.
bool CompteResultatSoldes(const TCompte& Compte) { return Compte.Numero.compare(0, 2, "12") == 0; }

// The kind goes in the high 32 bits and the Id in the low ones: kind 2 and Id 7 give 2 x
// 4294967296 + 7 = 8589934599. Sorted keys therefore group the documents by kind, then by Id. The
// cast to uint32_t keeps a negative Id from spilling into the kind.
int64_t CleDocument(TSoldesExercices::TGenreDocument Genre, int32_t Id) {
  return int64_t{Genre} << 32 | static_cast<uint32_t>(Id);
}

// What one year brings: the sums of the accounts it carries forward, and
// the equity and result it makes; and, when a document is open, its part.
struct TApport {
  std::unordered_map<int32_t, TSommesCompte> Comptes;
  std::unordered_map<int32_t, TSommesCompte> Resultats;
  int64_t Capitaux = 0;
  int64_t Resultat = 0;
  int32_t Annee = 0;
  TApports* Document = nullptr;

  // Adds to the line already there for the same year and key, so a part holds one line at most for
  // each pair. Without an open document nothing is recorded here, though the year's sums still
  // count the posting.
  void AjouterDocument(int32_t Cle, int64_t Debit, int64_t Credit) {
    if (!Document) return;
    for (TApportDocument& x : *Document)
      if (x.Annee == Annee && x.Cle == Cle) {
        x.Debit += Debit;
        x.Credit += Credit;
        return;
      }
    Document->push_back({Annee, Cle, Debit, Credit});
  }
  // A posting on the account (nullptr: booked without account); a movement
  // of the closing journal makes no result.
  void Poster(const TCompte* Compte, int64_t Debit, int64_t Credit, bool Cloture) {
    if (Compte && Compte->EstCompteBilan() && !CompteResultatSoldes(*Compte)) {
      TSommesCompte& s = Comptes[Compte->Id];
      s.Debit += Debit;
      s.Credit += Credit;
      AjouterDocument(Compte->Id, Debit, Credit);
      return;
    }
    if (Compte && Compte->EstCompteBilan()) {
      TSommesCompte& s = Resultats[Compte->Id];
      s.Debit += Debit;
      s.Credit += Credit;
      // Accounts in 12 are keyed downwards from CleCompteResultat, which sets them apart from the
      // plain account Ids; the same subtraction gives the Id back in Ajouter and VerifierSommes.
      AjouterDocument(TSoldesExercices::CleCompteResultat - Compte->Id, Debit, Credit);
    }
    Capitaux += Credit - Debit;
    AjouterDocument(TSoldesExercices::CleCapitaux, Debit, Credit);
    // Closing a product of 1000 into account 120 debits the product and credits 120: the equity
    // moves by -1000 then +1000 and ends where it was. Were the closing counted here, the year's
    // result would be cancelled by its own carrying over.
    if (!Cloture && (!Compte || Compte->EstCompteCharge() || Compte->EstCompteProduit())) {
      Resultat += Credit - Debit;
      AjouterDocument(TSoldesExercices::CleResultat, Debit, Credit);
    }
  }
  void PosterMouvement(const TMouvementCompte& M) {
    // A side whose account is gone is booked without account.
    const TJournal* j = M.Journal();
    const bool cloture = j && j->Genre == TJournal::GenreCloture;
    Poster(M.CompteCredit(), 0, M.Montant, cloture);
    Poster(M.CompteDebit(), M.Montant, 0, cloture);
  }
};

// A document's part in the order of years and keys, without the sums of
// 0.
void Normaliser(TApports& A) {
  A.erase(std::remove_if(A.begin(), A.end(), [](const TApportDocument& x) { return x.Debit == 0 && x.Credit == 0; }),
          A.end());
  std::sort(A.begin(), A.end(), [](const TApportDocument& X, const TApportDocument& Y) {
    return X.Annee != Y.Annee ? X.Annee < Y.Annee : X.Cle < Y.Cle;
  });
}

// The postings of the year's pieces, its reopening left out, each in the
// part of its document (Documents: by document; Seul: one document's).
class TRecepteurSoldes : public TRecepteurPassation {
public:
  TRecepteurSoldes(TApport& Apport, std::unordered_map<int64_t, TApports>* Documents, TApports* Seul = nullptr,
                   bool Progression = true)
      : A(Apport), D(Documents), S(Seul), P(Progression) {
    // The reopening is left out because FinAnnee already starts from the end of the year before;
    // booking it too would count those balances twice.
    AvecReouverture = false;
  }
  void OuvrirVente(TVente& Vente, TJour) override { Ouvrir(TSoldesExercices::DocumentVente, Vente.Id); }
  void OuvrirDepense(TDepense& Depense) override { Ouvrir(TSoldesExercices::DocumentDepense, Depense.Id); }
  // The pieces of the posting rule are posted with Cloture false; the closing journal is looked at
  // for manual movements alone, in PosterMouvement.
  void Passer(const TPassation& P) override {
    A.Poster(P.Compte, P.AuCredit ? 0 : P.Montant, P.AuCredit ? P.Montant : 0, false);
  }
  // Without this, postings made outside any document would be added to the part of the last one
  // opened.
  void Fermer() override { A.Document = nullptr; }
  void Avancer() override {
    if (TInterfacePatience* p = this->P ? FichePatience() : nullptr) p->Avancer(1);
  }
  void Ouvrir(TSoldesExercices::TGenreDocument Genre, int32_t Id) {
    if (!D) {
      A.Document = S;
      return;
    }
    const int64_t cle = CleDocument(Genre, Id);
    // The pointer stays good while other documents are added, since an unordered_map does not move
    // its elements when it grows. A document opened again goes on with the same part.
    A.Document = &(*D)[cle];
    // A document opened twice is listed twice; ParcourirRang removes the repeats.
    Ouverts.push_back(cle);
  }
  // The documents opened (Documents given), in the walk's order.
  std::vector<int64_t> Ouverts;

private:
  TApport& A;
  std::unordered_map<int64_t, TApports>* D;
  TApports* S;
  // The progress window moves on at each document.
  bool P;
};

// The ends' accounts in Id order, with Debit and Credit added (Sens 1 or
// -1), those left at 0 taken out.
void AjouterCompte(std::vector<std::pair<int32_t, TSommesCompte>>& Comptes, int32_t Id, int64_t Debit,
                   int64_t Credit) {
  auto it = std::lower_bound(Comptes.begin(), Comptes.end(), Id,
                             [](const std::pair<int32_t, TSommesCompte>& A, int32_t X) { return A.first < X; });
  // A missing account is inserted at its sorted place. Taking out a document's part with negative
  // sums can bring an account back to 0 on both sides; it is then removed, so that an end updated
  // in place equals one freshly walked.
  if (it == Comptes.end() || it->first != Id) it = Comptes.insert(it, {Id, {}});
  it->second.Debit += Debit;
  it->second.Credit += Credit;
  if (it->second.Debit == 0 && it->second.Credit == 0) Comptes.erase(it);
}

// One year's own postings (its pieces and its manual movements), each in
// its document's part, from where the cursor stands (Mouvement: the
// position among the year's movements) until Continuer answers false (asked
// after each piece) or the year is walked: true when it is. The keys of
// the documents opened are added to Ouverts.
bool ParcourirAnnee(TKOVABase& B, const TExercice& E, TApport& Apport,
                    std::unordered_map<int64_t, TApports>* Documents, bool Progression, TCurseurExercice& Curseur,
                    int& Mouvement, std::vector<int64_t>* Ouverts, const std::function<bool()>& Continuer) {
  // The receiver is made anew for each part of the walk, so Ouverts gets the documents opened in
  // this part. What must last between parts is in Apport, Documents, Curseur and Mouvement, which
  // the caller holds.
  TRecepteurSoldes recepteur(Apport, Documents, nullptr, Progression);
  const auto garder = [&] {
    if (Ouverts) Ouverts->insert(Ouverts->end(), recepteur.Ouverts.begin(), recepteur.Ouverts.end());
  };
  if (!TPassationExercice(B, recepteur).PasserExercice(&E, Curseur, Continuer)) {
    garder();
    return false;
  }
  // The list is built again at each part and Mouvement is a position in it, so a walk may be
  // resumed only while the year's movements are unchanged; AvancerParcours checks this by the
  // books' stamp.
  const std::vector<TMouvementCompte*> mouvements =
      ListeParcourue<TMouvementCompte>([&](void* P, TFonctionParcours F) {
        return B.TableMouvementCompte->ParcourirExercice(E.Id, P, F, nullptr);
      });
  while (Mouvement < int(mouvements.size())) {
    const TMouvementCompte* m = mouvements[size_t(Mouvement++)];
    recepteur.Avancer();
    recepteur.Ouvrir(TSoldesExercices::DocumentMouvement, m->Id);
    Apport.PosterMouvement(*m);
    recepteur.Fermer();
    if (!Continuer()) {
      garder();
      // If the time runs out just after the last movement, the year is complete all the same and
      // the answer is true.
      return Mouvement == int(mouvements.size());
    }
  }
  garder();
  return true;
}

// The same in one go.
void ParcourirAnnee(TKOVABase& B, const TExercice& E, TApport& Apport,
                    std::unordered_map<int64_t, TApports>* Documents, bool Progression,
                    std::vector<int64_t>* Ouverts = nullptr) {
  TCurseurExercice curseur;
  int mouvement = 0;
  ParcourirAnnee(B, E, Apport, Documents, Progression, curseur, mouvement, Ouverts, [] { return true; });
}

// The end of a year: the end before it and what the year brings.
TSoldesExercice FinAnnee(const TSoldesExercice& Avant, const TApport& Apport, int32_t IdExercice) {
  TSoldesExercice r = Avant;
  for (const auto& [id, s] : Apport.Comptes) AjouterCompte(r.Comptes, id, s.Debit, s.Credit);
  for (const auto& [id, s] : Apport.Resultats) AjouterCompte(r.Resultats, id, s.Debit, s.Credit);
  r.IdExercice = IdExercice;
  r.Capitaux += Apport.Capitaux;
  r.Resultat = Apport.Resultat;
  return r;
}

// The years being brought up to date on this thread (MettreAJour): what
// an invoice priced there notes is applied by it, or comes from the walk
// itself, and never makes it forget the years under way.
thread_local const TSoldesExercices* SoldesOccupes = nullptr;

// Marks the object as busy on this thread for the life of the scope, then puts back the previous
// one, so nested uses and early returns leave the right value.
struct TOccupeSoldes {
  const TSoldesExercices* Avant;
  explicit TOccupeSoldes(const TSoldesExercices* S) : Avant(SoldesOccupes) { SoldesOccupes = S; }
  ~TOccupeSoldes() { SoldesOccupes = Avant; }
  TOccupeSoldes(const TOccupeSoldes&) = delete;
  TOccupeSoldes& operator=(const TOccupeSoldes&) = delete;
};

// So many marked documents that walking every year costs less.
bool TropDeMarquesSoldes(size_t Marques, size_t Documents) { return Marques > 4096 && Marques > Documents / 4; }

[[noreturn]] void Arreter(const std::string& Message) {
  std::fprintf(stderr, "%s\n", Message.c_str());
  std::abort();
}

std::string TexteDocument(int64_t Cle) {
  return "document " + std::to_string(int32_t(uint32_t(Cle))) + " de genre " + std::to_string(int(Cle >> 32));
}

}  // namespace

// Where the year under way in parts stands: its rank and Id, the
// VAT-statements option and the books' stamp after its last part, the cursor over its documents and what they brought
// so far (its documents' parts in this year alone).
struct TSoldesExercices::TParcoursPartiel {
  int Rang = 0;
  int32_t IdExercice = 0;
  uint8_t ReleveTVA = 0;
  uint64_t Estampille = 0;
  TCurseurExercice Curseur;
  int Mouvement = 0;
  TApport Apport;
  std::unordered_map<int64_t, TApports> Documents;
};

TSoldesExercices::TSoldesExercices(TKOVABase& Base) : B(Base) {}

TSoldesExercices::~TSoldesExercices() = default;

TComptesCapitaux ComptesCapitaux(const TKOVABase& Base) {
  const TTableCompte& comptes = *Base.TableCompte;
  // The accounts the balance sheet's links take in, sub-accounts included.
  std::unordered_set<int32_t> pris;
  for (const TKOVAArticle* a : Base.TableRelationCompteBilan->Articles) {
    const auto* l = static_cast<const TRelationCompteBilan*>(a);
    // A link whose heading no longer exists shows nothing on the balance sheet, so its accounts do
    // not count as taken in.
    if (!Base.TableRubriqueBilan->ChercherParId(l->IdRubrique)) continue;
    for (const TCompte* c : CompteEtSousComptes(comptes, l->Compte())) pris.insert(c->Id);
  }
  // Two passes over the numbers, in order of preference: first an account the balance sheet takes
  // in, then any account of the chart. If 120 and 129 both exist but only 129 is linked, the
  // profit goes to 129, so that it appears on the balance sheet. None found gives nullptr.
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
  // A chart without carry-forward accounts uses the result accounts in their place. These may be
  // nullptr too, so the caller must be ready for it.
  if (!k.ReportCrediteur) k.ReportCrediteur = k.Benefice;
  if (!k.ReportDebiteur) k.ReportDebiteur = k.Perte;
  return k;
}

void NoterChangementLivres(TKOVABase& Base, TSoldesExercices::TGenreDocument Genre, int32_t Id) {
  Base.NoterChangementPrixFacture();
  Base.SoldesExercices().NoterDocument(Genre, Id);
}

void TSoldesExercices::NoterTarifs(TFacturesTarifs Factures, int32_t Id) {
  // With no year kept there is nothing to bring up to date: the coming walk reads the prices as
  // they are.
  if (!FCalcule && FFaits == 0) return;
  // A change without a lister, or without an item's Id, cannot be narrowed down, and all the
  // invoices will be looked at. Once that is so, further notes add nothing and are not stored.
  if (!Factures || Id <= 0)
    FTarifsTous = true;
  else if (!FTarifsTous)
    FTarifs.emplace_back(Factures, Id);
}

void TSoldesExercices::ActualiserFactures() {
  // An empty list also means every invoice: the price stamp moved and no note says which ones it
  // concerns.
  if (FTarifsTous || FTarifs.empty()) {
    for (const TKOVAArticle* f : B.TableFacture->Articles) static_cast<const TFacture*>(f)->ActualiserPrixGardes();
  } else {
    // In a total order of the lists' functions (std::less), then of the
    // items.
    std::sort(FTarifs.begin(), FTarifs.end(), [](const auto& A, const auto& C) {
      return A.first != C.first ? std::less<TFacturesTarifs>()(A.first, C.first) : A.second < C.second;
    });
    FTarifs.erase(std::unique(FTarifs.begin(), FTarifs.end()), FTarifs.end());
    std::vector<int32_t> factures;
    // The listers append to the same list, and an invoice may be reached through several items; it
    // is sorted and freed of repeats so that each is priced again once.
    for (const auto& [lister, id] : FTarifs) lister(B, id, factures);
    std::sort(factures.begin(), factures.end());
    factures.erase(std::unique(factures.begin(), factures.end()), factures.end());
    for (const int32_t id : factures)
      if (const auto* f = id > 0 ? static_cast<const TFacture*>(B.TableFacture->ArticleParId(id)) : nullptr)
        f->ActualiserPrixGardes();
  }
  FTarifsTous = false;
  FTarifs.clear();
}

// FCalcule false with FFaits at 0 is the state the other methods read as nothing kept. The log of
// notes (FNotes, FPremiereNote) is left alone, as books held elsewhere still ask it what changed.
void TSoldesExercices::Oublier() {
  FEnCours.reset();
  FTarifsTous = false;
  FTarifs.clear();
  FCalcule = false;
  FFaits = 0;
  FGarde = {};
  FRangs.clear();
  FMarques.clear();
  FVerifies.clear();
}

void TSoldesExercices::OublierDepuis(int Rang) {
  if (Rang <= 0) {
    Oublier();
    return;
  }
  // The years from Rang on are not kept yet, so there is nothing to take back.
  if (Rang >= FFaits) return;
  FEnCours.reset();
  for (auto it = FGarde.Documents.begin(); it != FGarde.Documents.end();) {
    TApports& a = it->second;
    // The kept ends and the documents' parts must cover the same years. Parts of the forgotten
    // years left here would be counted twice once those years are walked again and added.
    a.erase(std::remove_if(a.begin(), a.end(), [Rang](const TApportDocument& x) { return x.Annee >= Rang; }), a.end());
    if (a.empty())
      it = FGarde.Documents.erase(it);
    else
      ++it;
  }
  // The places stay, blank, so that ranks and FRangs remain valid; FFaits says how many of them
  // count.
  for (size_t i = size_t(Rang); i < FGarde.Soldes.size(); ++i) FGarde.Soldes[i] = {};
  FFaits = Rang;
  FCalcule = false;
}

void TSoldesExercices::OublierMarques() {
  const TTableExercice& exercices = *B.TableExercice;
  // Looks for the earliest kept year that a marked document touches, by its kept part or by its
  // record as it is now. With 5 years kept, a document that had a part in rank 2 and now stands in
  // rank 1 makes ranks 1 to 4 forgotten, and rank 0 stays.
  int premier = FFaits;
  const auto rangExercice = [&](int32_t IdExercice) {
    const auto it = FRangs.find(IdExercice);
    if (it != FRangs.end()) premier = std::min(premier, it->second);
  };
  const auto rangJour = [&](TJour Jour) {
    if (const TExercice* e = exercices.ChercherParDate(Jour)) rangExercice(e->Id);
  };
  for (const int64_t cle : FMarques) {
    if (premier == 0) break;
    const auto genre = static_cast<TGenreDocument>(cle >> 32);
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(cle));
    // Id 0 stands for every document of its kind, which may reach any year.
    if (id == 0) {
      premier = 0;
      break;
    }
    // The part is sorted by year, so its first line gives the earliest one. This is the only trace
    // left of a document that has been deleted or moved to another year.
    if (const auto it = FGarde.Documents.find(cle); it != FGarde.Documents.end() && !it->second.empty())
      premier = std::min(premier, it->second.front().Annee);
    if (genre == DocumentVente) {
      TVente* v = B.TableVente->VenteParId(id);
      if (!v) continue;
      // A sale can book in several years: its own, and those holding its payments, its partner's
      // settlement and its vouchers, each found by its day.
      rangExercice(v->IdExercice);
      for (const TPaiement* p :
           ListeParcourue<TPaiement>([&](void* P, TFonctionParcours F) { return v->PourChaquePaiement(P, F); }))
        rangJour(p->Date());
      if (const auto* r = static_cast<const TRelationVentePartenaire*>(v->RelationPartenaire()))
        rangJour(TPassationExercice::DateReglementPartenaire(*r));
      for (const TRelationFactureCoffret* c : ListeParcourue<TRelationFactureCoffret>([&](void* P, TFonctionParcours F) {
             return B.TableRelationFactureCoffret->PourChaqueDeVente(id, P, F);
           }))
        rangJour(TPassationExercice::DateCoffret(*c));
    } else if (genre == DocumentDepense) {
      if (const auto* d = static_cast<const TDepense*>(B.TableDepense->ArticleParId(id))) rangExercice(d->IdExercice);
    } else if (genre == DocumentMouvement) {
      if (const auto* m = static_cast<const TMouvementCompte*>(B.TableMouvementCompte->ArticleParId(id)))
        rangExercice(m->IdExercice);
    } else {
      premier = 0;
    }
  }
  // The marked documents have no part in the years kept: those walked again
  // read them as they are.
  FMarques.clear();
  OublierDepuis(premier);
}

void TSoldesExercices::Valider() {
  if (!FCalcule && FFaits == 0) return;
  // These changes cannot be traced to single documents, so all the years go. A move of the price
  // stamp is not tested here: MettreAJour answers it by pricing the invoices again.
  if (FEstampillePassation != B.EstampillePassation() || FReleveTVA != B.ReleveTVA ||
      FGarde.Annees.size() != size_t(B.TableExercice->Nombre()))
    Oublier();
}

void TSoldesExercices::NoterDocument(TGenreDocument Genre, int32_t Id) {
  // Logged even when no year is kept, because NotesDepuis serves other holders of books. The log
  // is bounded: at 8193 notes the oldest 4096 are dropped and FPremiereNote rises by as many, so a
  // note's number does not change.
  FNotes.push_back(CleDocument(Genre, Id));
  if (FNotes.size() > 8192) {
    FNotes.erase(FNotes.begin(), FNotes.begin() + 4096);
    FPremiereNote += 4096;
  }
  // Noted while the walk is under way, the document is applied to the years
  // walked so far; those still to walk read it as it is then.
  if (!FCalcule && FFaits == 0) return;
  FMarques.push_back(CleDocument(Genre, Id));
  // So many documents that walking every year costs less: forgotten (never
  // in the middle of bringing the years up to date: what an invoice priced
  // there notes is applied by it, or comes from the walk itself).
  if (SoldesOccupes != this && TropDeMarquesSoldes(FMarques.size(), FGarde.Documents.size())) OublierMarques();
}

bool TSoldesExercices::NotesDepuis(uint64_t Depuis, std::vector<int64_t>& Cles) const {
  Cles.clear();
  // False means that notes since Depuis have been dropped, or that Depuis lies past the last one:
  // the caller cannot know what changed and must start again.
  if (Depuis < FPremiereNote || Depuis > NombreNotes()) return false;
  // With FPremiereNote at 4096, asking from 5000 skips the first 904 notes of the log.
  Cles.assign(FNotes.begin() + std::ptrdiff_t(Depuis - FPremiereNote), FNotes.end());
  return true;
}

void TSoldesExercices::Commencer(TCalcul& Calcul) {
  const TTableExercice& t = *B.TableExercice;
  const int n = t.Nombre();
  // A year's rank here is its place in the table sorted by first day, and the same rank indexes
  // Soldes and the Annee of the parts.
  Calcul.Annees.assign(size_t(n), 0);
  for (int i = 0; i < n; ++i) Calcul.Annees[size_t(i)] = t.ExerciceTrie(i)->Id;
  Calcul.Soldes.assign(size_t(n), {});
  Calcul.Documents.clear();
  // One part for each document: the table made at its size once.
  Calcul.Documents.reserve(size_t(B.TableVente->Nombre()) + size_t(B.TableDepense->Nombre()) +
                           size_t(B.TableMouvementCompte->Nombre()));
}

void TSoldesExercices::ParcourirRang(TCalcul& Calcul, int I, bool Progression) {
  const TExercice& e = *B.TableExercice->ExerciceTrie(I);
  TApport apport;
  apport.Annee = I;
  std::vector<int64_t> ouverts;
  ParcourirAnnee(B, e, apport, &Calcul.Documents, Progression, &ouverts);
  static const TSoldesExercice Aucun;
  // The end of rank I - 1 must already be in Calcul; the first year starts from an empty end.
  Calcul.Soldes[size_t(I)] = FinAnnee(I > 0 ? Calcul.Soldes[size_t(I) - 1] : Aucun, apport, e.Id);
  // The parts the year added to, in order again: those of the years before
  // were, and the year's come after them.
  std::sort(ouverts.begin(), ouverts.end());
  ouverts.erase(std::unique(ouverts.begin(), ouverts.end()), ouverts.end());
  for (const int64_t cle : ouverts) {
    const auto it = Calcul.Documents.find(cle);
    if (it == Calcul.Documents.end()) continue;
    Normaliser(it->second);
    // A document whose postings left no sum keeps no entry, so a missing entry and an empty part
    // mean the same in the comparisons.
    if (it->second.empty()) Calcul.Documents.erase(it);
  }
}

void TSoldesExercices::Calculer(TCalcul& Calcul, bool Progression) {
  Commencer(Calcul);
  for (int i = 0; i < int(Calcul.Annees.size()); ++i) ParcourirRang(Calcul, i, Progression);
}

// What a kind's Passer is given: the receiver of the document's postings
// and the part it fills.
struct TPosteDocument {
  TApport& Apport;
  TRecepteurSoldes& Recepteur;
  TPassationExercice& Passation;
};

// The one place that says, for each kind, how to book a document in a given year and which table
// holds it. A Passer must bring nothing for a document that is gone or has nothing in the year, as
// ApportsDocument calls it for each kept year in turn.
const std::vector<TSoldesExercices::TGenreInscrit>& TSoldesExercices::Genres() {
  static const std::vector<TGenreInscrit> genres{
      {DocumentVente, "vente",
       [](TKOVABase& B, int32_t Id, const TExercice& E, TPosteDocument& P) {
         // The sale's own year is not tested, unlike the two other kinds: a payment or a voucher
         // may fall in another year than the sale.
         if (TVente* v = B.TableVente->VenteParId(Id)) P.Passation.PasserVenteExercice(*v, E);
       },
       [](TKOVABase& B) -> TTableArticle* { return B.TableVente.get(); }},
      {DocumentDepense, "dépense",
       [](TKOVABase& B, int32_t Id, const TExercice& E, TPosteDocument& P) {
         auto* d = static_cast<TDepense*>(B.TableDepense->ArticleParId(Id));
         if (d && d->IdExercice == E.Id) P.Passation.PasserDepense(*d);
       },
       [](TKOVABase& B) -> TTableArticle* { return B.TableDepense.get(); }},
      {DocumentMouvement, "mouvement",
       [](TKOVABase& B, int32_t Id, const TExercice& E, TPosteDocument& P) {
         const auto* m = static_cast<const TMouvementCompte*>(B.TableMouvementCompte->ArticleParId(Id));
         if (!m || m->IdExercice != E.Id) return;
         // Movements do not go through the posting rule, so the part is opened by hand before
         // posting.
         P.Recepteur.Ouvrir(DocumentMouvement, Id);
         P.Apport.PosterMouvement(*m);
       },
       [](TKOVABase& B) -> TTableArticle* { return B.TableMouvementCompte.get(); }},
  };
  return genres;
}

const TSoldesExercices::TGenreInscrit* TSoldesExercices::Genre(TGenreDocument G) {
  for (const TGenreInscrit& g : Genres())
    if (g.Genre == G) return &g;
  return nullptr;
}

// Books one document in each kept year and collects its lines in r. The sums gathered in apport
// itself are not used. Years from FFaits on are left out: they will read the document when they
// are walked. An unknown kind or a deleted document gives an empty part.
TApports TSoldesExercices::ApportsDocument(int64_t Cle) {
  TApports r;
  const TGenreInscrit* genre = Genre(static_cast<TGenreDocument>(Cle >> 32));
  const auto id = static_cast<int32_t>(static_cast<uint32_t>(Cle));
  TApport apport;
  TRecepteurSoldes recepteur(apport, nullptr, &r, false);
  TPassationExercice passation(B, recepteur);
  TPosteDocument poste{apport, recepteur, passation};
  const TTableExercice& t = *B.TableExercice;
  for (int i = 0; genre && i < FFaits; ++i) {
    apport.Annee = i;
    genre->Passer(B, id, *t.ExerciceTrie(i), poste);
  }
  Normaliser(r);
  return r;
}

void TSoldesExercices::Ajouter(const TApportDocument& A, int Sens) {
  const int64_t debit = Sens * A.Debit, credit = Sens * A.Credit;
  // The result belongs to its year alone, while the equity and the accounts carry into the later
  // ends. With 4 years kept, a debit of 100 in rank 1 changes the ends of ranks 1, 2 and 3; Sens
  // -1 takes the same 100 out.
  if (A.Cle == CleResultat) {
    FGarde.Soldes[size_t(A.Annee)].Resultat += credit - debit;
    return;
  }
  for (size_t i = size_t(A.Annee); i < size_t(FFaits); ++i) {
    if (A.Cle == CleCapitaux)
      FGarde.Soldes[i].Capitaux += credit - debit;
    else if (A.Cle <= CleCompteResultat)
      AjouterCompte(FGarde.Soldes[i].Resultats, CleCompteResultat - A.Cle, debit, credit);
    else
      AjouterCompte(FGarde.Soldes[i].Comptes, A.Cle, debit, credit);
  }
}

std::vector<int64_t> TSoldesExercices::Appliquer() {
  std::vector<int64_t> marques;
  // The marks are taken away first, so those noted while the documents are priced below go to a
  // new list and do not disturb this one.
  marques.swap(FMarques);
  // Id 0: every document of its kind, those kept and those of the table.
  for (const TGenreInscrit& g : Genres()) {
    if (std::find(marques.begin(), marques.end(), CleDocument(g.Genre, 0)) == marques.end()) continue;
    // Both sources are needed: the kept parts include documents deleted since, and the table
    // includes those added since.
    for (const auto& [cle, apports] : FGarde.Documents)
      if ((cle >> 32) == g.Genre) marques.push_back(cle);
    for (const TKOVAArticle* a : g.Table(B)->Articles) marques.push_back(CleDocument(g.Genre, a->Id));
  }
  marques.erase(std::remove_if(marques.begin(), marques.end(), [](int64_t Cle) { return int32_t(uint32_t(Cle)) == 0; }),
                marques.end());
  std::sort(marques.begin(), marques.end());
  marques.erase(std::unique(marques.begin(), marques.end()), marques.end());
  for (const int64_t cle : marques) {
    TApports nouveaux = ApportsDocument(cle);
    const auto it = FGarde.Documents.find(cle);
    static const TApports Aucun;
    const TApports& anciens = it != FGarde.Documents.end() ? it->second : Aucun;
    if (anciens == nouveaux) continue;
    // The old part comes out before the new one goes in, so the ends need no walk. If the new part
    // is empty, the old one was not, as they differ: the iterator erased below then points to an
    // entry.
    for (const TApportDocument& a : anciens) Ajouter(a, -1);
    for (const TApportDocument& a : nouveaux) Ajouter(a, 1);
    if (nouveaux.empty())
      FGarde.Documents.erase(it);
    else
      FGarde.Documents[cle] = std::move(nouveaux);
  }
  return marques;
}

// Brings the kept years up to Rang. A negative Rang or one past the end means every year, and
// AucunRang applies the changes without walking a new year. With 5 years of which 2 are kept, Rang
// 3 walks ranks 2 and 3, -1 walks 2 to 4, and AucunRang walks none.
void TSoldesExercices::MettreAJour(int Rang) {
  const TOccupeSoldes occupe(this);
  Valider();
  B.NotesPrixLues();
  // After a change of the tariffs alone, the invoices' kept figures are
  // priced again: those that moved mark their sale (so many marks may
  // forget every year, walked again below).
  if ((FCalcule || FFaits > 0) && FEstampillePrix != B.EstampillePrix()) {
    ActualiserFactures();
    if (TropDeMarquesSoldes(FMarques.size(), FGarde.Documents.size())) OublierMarques();
  }
  std::vector<int64_t> appliques;
  // Tested after the steps above, since Valider and OublierMarques may both have forgotten
  // everything. Marks left from before are then useless: the walk reads the documents as they are.
  if (!FCalcule && FFaits == 0) {
    Commencer(FGarde);
    FRangs.clear();
    for (size_t i = 0; i < FGarde.Annees.size(); ++i) FRangs[FGarde.Annees[i]] = int(i);
    FVerifies.assign(FGarde.Annees.size(), 0);
  } else if (!FMarques.empty()) {
    appliques = Appliquer();
  }
  const int n = int(FGarde.Annees.size());
  const int jusqua = Rang == AucunRang ? FFaits - 1 : Rang < 0 || Rang >= n ? n - 1 : Rang;
  if (FFaits <= jusqua) {
    const int premier = FFaits;
    for (; FFaits <= jusqua; ++FFaits) ParcourirRang(FGarde, FFaits, true);
    // What a walk gives needs no check.
    for (int i = premier; i < FFaits; ++i) FVerifies[size_t(i)] = B.EstampilleLivres();
  }
  FCalcule = FFaits == n;
  // A walk may complete what it reads (a payment's bank statement) without
  // changing a posting.
  FMarques.clear();
  // Taken last for the same reason: stamps read before the work would make the next call take the
  // work's own effects for a change.
  FEstampillePrix = B.EstampillePrix();
  FEstampillePassation = B.EstampillePassation();
  FReleveTVA = B.ReleveTVA;
  if (VerificationPrix()) Verifier(Rang, appliques);
}

// Walks one part of the first year not yet kept. False means there was no year left to walk; a
// part that completes the last year still answers true, so the caller asks once more.
bool TSoldesExercices::AvancerParcours(const std::function<bool()>& Continuer) {
  // The base changed since the last part: what it walked may be gone (a
  // change of the tariffs moves the stamp too, before the years kept are
  // priced again below).
  if (FEnCours && (FEnCours->Estampille != B.EstampilleLivres() || FEnCours->ReleveTVA != B.ReleveTVA))
    FEnCours.reset();
  MettreAJour(AucunRang);
  const int n = int(FGarde.Annees.size());
  if (FFaits >= n) {
    FEnCours.reset();
    return false;
  }
  // Another question may have walked this year in one go, or forgotten earlier ones, between two
  // parts; the partial sums then belong to a rank that is no longer the next.
  if (FEnCours && (FEnCours->Rang != FFaits || FEnCours->IdExercice != FGarde.Annees[size_t(FFaits)])) FEnCours.reset();
  if (!FEnCours) {
    FEnCours = std::make_unique<TParcoursPartiel>();
    FEnCours->Rang = FFaits;
    FEnCours->IdExercice = FGarde.Annees[size_t(FFaits)];
    FEnCours->Apport.Annee = FFaits;
  }
  TParcoursPartiel& w = *FEnCours;
  const int i = FFaits;
  bool fini = false;
  {
    const TOccupeSoldes occupe(this);
    fini = ParcourirAnnee(B, *B.TableExercice->ExerciceTrie(i), w.Apport, &w.Documents, false, w.Curseur, w.Mouvement,
                          nullptr, Continuer);
  }
  if (fini) {
    static const TSoldesExercice Aucun;
    // The partial sums enter the kept ends here in one step, once the year is whole and the year
    // before is known to be kept.
    FGarde.Soldes[size_t(i)] = FinAnnee(i > 0 ? FGarde.Soldes[size_t(i) - 1] : Aucun, w.Apport, FGarde.Annees[size_t(i)]);
    // The year's parts come after those of the years before.
    for (auto& [cle, apports] : w.Documents) {
      Normaliser(apports);
      if (apports.empty()) continue;
      TApports& d = FGarde.Documents[cle];
      // Appending keeps the part sorted, as the kept lines are of earlier years and the new ones
      // were just put in order.
      d.insert(d.end(), apports.begin(), apports.end());
    }
    FFaits = i + 1;
    FCalcule = FFaits == n;
    FVerifies[size_t(i)] = B.EstampilleLivres();
    FEnCours.reset();
  } else {
    // Taken after the part, whose own pricing may have moved the stamp; the next part compares it
    // to see whether the base changed in between.
    w.Estampille = B.EstampilleLivres();
    w.ReleveTVA = B.ReleveTVA;
  }
  // As after a walk in one go: what the walk completed moved no posting.
  FMarques.clear();
  FEstampillePrix = B.EstampillePrix();
  FEstampillePassation = B.EstampillePassation();
  FReleveTVA = B.ReleveTVA;
  return true;
}

// Three checks: the parts just applied against a second reading, the ends against the sum of all
// the parts, then the years against a new walk when the books' stamp has moved since their last
// one.
void TSoldesExercices::Verifier(int Rang, const std::vector<int64_t>& Documents) {
  for (const int64_t cle : Documents) {
    const TApports frais = ApportsDocument(cle);
    const auto it = FGarde.Documents.find(cle);
    if (it == FGarde.Documents.end() ? !frais.empty() : !(it->second == frais))
      Arreter("Part gardee perimee : " + TexteDocument(cle));
  }
  if (!Documents.empty()) VerifierSommes();
  // A write reported with no note of its own may reach any year: every
  // kept year walked since a change was reported is walked again and
  // compared, the year asked for first.
  if (Rang >= 0 && Rang < FFaits && FVerifies[size_t(Rang)] != B.EstampilleLivres()) VerifierAnnee(Rang);
  for (int i = 0; i < FFaits; ++i)
    if (FVerifies[size_t(i)] != B.EstampilleLivres()) VerifierAnnee(i);
  // The walks may complete what they read.
  FMarques.clear();
  FEstampillePrix = B.EstampillePrix();
  FEstampillePassation = B.EstampillePassation();
}

void TSoldesExercices::VerifierSommes() {
  const size_t n = size_t(FFaits);
  std::vector<TApport> annees(n);
  for (const auto& [cle, apports] : FGarde.Documents)
    for (const TApportDocument& a : apports) {
      // Tested before the rank is used as an index; a part outside the kept years would also mean
      // that forgetting left something behind.
      if (a.Annee < 0 || size_t(a.Annee) >= n) Arreter("Part gardee hors des exercices : " + TexteDocument(cle));
      TApport& x = annees[size_t(a.Annee)];
      if (a.Cle == CleCapitaux) {
        x.Capitaux += a.Credit - a.Debit;
      } else if (a.Cle == CleResultat) {
        x.Resultat += a.Credit - a.Debit;
      } else if (a.Cle <= CleCompteResultat) {
        TSommesCompte& s = x.Resultats[CleCompteResultat - a.Cle];
        s.Debit += a.Debit;
        s.Credit += a.Credit;
      } else {
        TSommesCompte& s = x.Comptes[a.Cle];
        s.Debit += a.Debit;
        s.Credit += a.Credit;
      }
    }
  TSoldesExercice courant;
  for (size_t i = 0; i < n; ++i) {
    // Chains the years as the walk does, with the documents' parts in place of the postings, so
    // the kept ends and the kept parts are shown to tell the same story.
    courant = FinAnnee(courant, annees[i], FGarde.Annees[i]);
    if (!(courant == FGarde.Soldes[i]))
      Arreter("Soldes de l'exercice " + std::to_string(FGarde.Annees[i]) + " gardes autres que ses parts");
  }
}

void TSoldesExercices::VerifierAnnee(int I) {
  const TExercice* e = B.TableExercice->ExerciceTrie(I);
  if (!e || e->Id != FGarde.Annees[size_t(I)]) Arreter("Soldes des exercices gardes : exercices changes");
  TApport apport;
  apport.Annee = I;
  std::unordered_map<int64_t, TApports> documents;
  ParcourirAnnee(B, *e, apport, &documents, false);
  static const TSoldesExercice Aucun;
  // Starts from the kept end of the year before, not from a new one, so a difference found here
  // comes from this year's own postings.
  if (!(FinAnnee(I > 0 ? FGarde.Soldes[size_t(I) - 1] : Aucun, apport, e->Id) == FGarde.Soldes[size_t(I)]))
    Arreter("Soldes de l'exercice " + std::to_string(e->Id) + " gardes perimes");
  // Each document's kept part in the year against the walk's.
  for (auto& [cle, apports] : documents) Normaliser(apports);
  auto dansAnnee = [I](const TApports& A) {
    TApports r;
    // The kept part covers several years and the walk one. Filtering keeps the order of keys, so
    // the two can be compared directly.
    for (const TApportDocument& a : A)
      if (a.Annee == I) r.push_back(a);
    return r;
  };
  for (const auto& [cle, apports] : FGarde.Documents) {
    const auto it = documents.find(cle);
    if (dansAnnee(apports) != (it == documents.end() ? TApports{} : it->second))
      Arreter("Part gardee perimee : " + TexteDocument(cle));
  }
  // The loop above starts from the kept parts; this one catches a document the walk found and that
  // has none.
  for (const auto& [cle, apports] : documents)
    if (!apports.empty() && !FGarde.Documents.count(cle)) Arreter("Part gardee perimee : " + TexteDocument(cle));
  FVerifies[size_t(I)] = B.EstampilleLivres();
}

// Compares the kept years with a complete walk made apart, and lists the differences, one to a
// line, instead of stopping the program. An empty text means there are none.
std::string TSoldesExercices::Ecarts() {
  MettreAJour(-1);
  const TOccupeSoldes occupe(this);
  TCalcul c;
  Calculer(c, false);
  // The walk may have noted documents while completing what it read; these changed no posting.
  FMarques.clear();
  FEstampillePrix = B.EstampillePrix();
  FEstampillePassation = B.EstampillePassation();
  if (c.Annees != FGarde.Annees) return "exercices changes\n";
  std::string r;
  for (size_t i = 0; i < c.Soldes.size(); ++i)
    if (!(c.Soldes[i] == FGarde.Soldes[i])) r += "exercice " + std::to_string(c.Annees[i]) + "\n";
  for (const auto& [cle, apports] : c.Documents) {
    const auto it = FGarde.Documents.find(cle);
    if (it == FGarde.Documents.end() || !(it->second == apports)) r += TexteDocument(cle) + "\n";
  }
  for (const auto& [cle, apports] : FGarde.Documents)
    if (!c.Documents.count(cle)) r += TexteDocument(cle) + " disparu\n";
  return r;
}

const TSoldesExercice* TSoldesExercices::Soldes(const TExercice* Exercice) {
  if (!Exercice) return nullptr;
  const TTableExercice& t = *B.TableExercice;
  const int p = t.Position(Exercice, 0, false);
  // The record found at that position must be the very one asked for: a year that is not in the
  // table gets nullptr, not its neighbour's figures.
  if (p < 0 || t.ExerciceTrie(p) != Exercice) return nullptr;
  MettreAJour(p);
  const auto it = FRangs.find(Exercice->Id);
  // The pointer leads into the kept ends, which a later change or question may rewrite: it is to
  // be read at once, not stored.
  return it != FRangs.end() ? &FGarde.Soldes[size_t(it->second)] : nullptr;
}

const TSoldesExercice* TSoldesExercices::SoldesPrecedents(const TExercice& Exercice) {
  const TTableExercice& t = *B.TableExercice;
  const int p = t.Position(&Exercice, 0, false);
  // The first year has rank 0 and no end before it, hence nullptr.
  return p > 0 ? Soldes(t.ExerciceTrie(p - 1)) : nullptr;
}

// Answers without walking or applying the marks: a kept year may still have changes waiting, which
// the next call of Soldes applies.
bool TSoldesExercices::EstGarde(const TExercice* Exercice) {
  Valider();
  if (!Exercice) return false;
  const auto it = FRangs.find(Exercice->Id);
  return it != FRangs.end() && it->second < FFaits;
}

int64_t TSoldesExercices::DocumentsAParcourir(const TExercice* Exercice) {
  Valider();
  if (!Exercice) return 0;
  if (FCalcule) return 0;
  const TTableExercice& t = *B.TableExercice;
  const int p = t.Position(Exercice, 0, false);
  if (p < 0 || t.ExerciceTrie(p) != Exercice) return 0;
  int64_t n = 0;
  // Counts the years still to walk up to the one asked for: with 2 kept and rank 4 asked, ranks 2,
  // 3 and 4. A year already kept gives an empty loop and 0.
  for (int i = FFaits; i <= p; ++i) {
    const int32_t id = t.ExerciceTrie(i)->Id;
    n += int64_t{B.TableVente->CompterExercice(id)} + B.TableDepense->CompterParExerciceId(id) +
         B.TableMouvementCompte->CompterParExercice(id);
  }
  return n;
}

// Records what a set of books is made under. Notes is the place reached in the log of changes,
// from which DocumentsARepasser later looks for what moved.
TSourceLivres SourceLivres(TKOVABase& Base, int32_t IdExercice, int32_t IdPrecedent) {
  TSourceLivres s;
  s.Base = &Base;
  s.IdExercice = IdExercice;
  s.IdPrecedent = IdPrecedent;
  s.EstampillePrix = Base.EstampillePrix();
  s.ReleveTVA = Base.ReleveTVA;
  s.NombreExercices = Base.TableExercice->Nombre();
  s.Notes = Base.SoldesExercices().NombreNotes();
  return s;
}

// Answers true when the kept lines can be brought up to date by booking the documents of Cles
// again, and false when the whole must be made anew. After false, Cles may be incomplete and is
// not to be used.
bool DocumentsARepasser(TKOVABase& Base, uint64_t Depuis, std::initializer_list<const TExercice*> Annees,
                        const std::function<void(uint8_t Genre, std::vector<int64_t>& Cles)>& Tenus, size_t Maximum,
                        std::vector<int64_t>& Cles) {
  std::vector<int64_t> notes;
  Cles.clear();
  if (!Base.SoldesExercices().NotesDepuis(Depuis, notes)) return false;
  for (const int64_t cle : notes) {
    const auto genre = static_cast<uint8_t>(cle >> 32);
    if (static_cast<uint32_t>(cle) != 0) {
      Cles.push_back(cle);
      continue;
    }
    // A note for all the sales gives up at once; for expenses and movements the list can still be
    // drawn up.
    if (genre != TSoldesExercices::DocumentDepense && genre != TSoldesExercices::DocumentMouvement) return false;
    // The caller gives the documents its lines already hold, so that those deleted or moved to
    // another year are booked again too, and their old lines taken out.
    Tenus(genre, Cles);
    for (const TExercice* e : Annees) {
      if (!e) continue;
      std::vector<TKOVAArticle*> documents;
      if (genre == TSoldesExercices::DocumentDepense)
        Base.TableDepense->ParcourirExerciceId(e->Id, &documents, AjouterArticleListe, nullptr);
      else
        Base.TableMouvementCompte->ParcourirExercice(e->Id, &documents, AjouterArticleListe, nullptr);
      for (const TKOVAArticle* d : documents) Cles.push_back(int64_t{genre} << 32 | uint32_t(d->Id));
    }
  }
  std::sort(Cles.begin(), Cles.end());
  Cles.erase(std::unique(Cles.begin(), Cles.end()), Cles.end());
  if (Maximum == 0) {
    int64_t documents = 0;
    for (const TExercice* e : Annees)
      if (e)
        documents += int64_t{Base.TableVente->CompterExercice(e->Id)} + Base.TableDepense->CompterParExerciceId(e->Id) +
                     Base.TableMouvementCompte->CompterParExercice(e->Id);
    // A quarter of the years' documents, but at least 64: 1000 documents allow 250, and 100 allow
    // 64 rather than 25.
    Maximum = std::max<size_t>(64, size_t(documents / 4));
  }
  return Cles.size() <= Maximum;
}

bool DocumentsLignesARepasser(TKOVABase& Base, const TExercice& E, const TSourceLivres& Gardee,
                              const std::vector<TKOVAArticle*>& Lignes, int64_t (*Document)(const TKOVAArticle*),
                              std::vector<int64_t>& Cles) {
  const TSourceLivres s = SourceLivres(Base, E.Id);
  TSourceLivres source = Gardee;
  // The notes are made equal before comparing, because new notes are what this function deals
  // with. Any other difference, such as the price stamp, the VAT option or the number of years,
  // calls for new books.
  source.Notes = s.Notes;
  if (!(source == s)) return false;
  const auto tenus = [&](uint8_t Genre, std::vector<int64_t>& C) {
    for (const TKOVAArticle* a : Lignes)
      if (const int64_t d = Document(a); d > 0 && static_cast<uint8_t>(d >> 32) == Genre) C.push_back(d);
  };
  return DocumentsARepasser(Base, Gardee.Notes, {&E}, tenus, 0, Cles);
}

void VerifierTableGardee(const char* Nom, const std::function<std::vector<std::string>()>& Gardee,
                         const std::function<std::vector<std::string>()>& Fraiche) {
  if (!VerificationPrix()) return;
  const std::vector<std::string> g = Gardee();
  std::vector<std::string> f;
  {
    // Holds back the progress window while the list is worked out a second time for the check.
    const TPatienceSuspendue muette;
    f = Fraiche();
  }
  // Goes to the longer of the two lists, so a line missing on either side counts as a difference
  // and shows as (aucune); the size tests come first and keep the indexes in range.
  for (size_t i = 0; i < std::max(g.size(), f.size()); ++i)
    if (i >= g.size() || i >= f.size() || g[i] != f[i])
      Arreter(std::string("Liste gardee perimee : ") + Nom + ", ligne " + std::to_string(i) + "\n gardee   " +
              (i < g.size() ? g[i] : "(aucune)") + "\n calculee " + (i < f.size() ? f[i] : "(aucune)"));
}

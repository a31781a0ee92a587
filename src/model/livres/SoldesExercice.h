#pragma once
// What each fiscal year leaves at its end, as the books carry it into the
// next one: the debit and credit sums of every account of classes 1 to 5
// but the result accounts (12...) since the first year; the equity the
// years have made (what the charges, products, special accounts, result
// accounts and the amounts booked without account hold, credit less
// debit); and the year's own result (its charges, products and amounts
// without account, outside the closing journal). The balance sheet shows
// them (DataBilan.h); the year after opens with them in its reopening
// journal (Passation.h).
//
// A year's end is the end of the year before (in order of first day) and
// the year's own postings: its pieces as the books post them, without its
// reopening, and its manual movements (by their fiscal year).
//
// KEPT FIGURES
// The years' ends are computed from one walk of each year's own postings
// carried into the next, in order of first day, and kept in memory (never
// in the file). The walk goes as far as the questions ask: a question about
// a year walks the years not yet walked up to it (going on from the last
// year walked and its end), so that years asked one after the other cost
// one year's walk each. They are kept with the VAT-statements option it was computed under and the
// base-wide pricing stamp (TKOVABase::EstampillePrix). With the ends, what
// each document brought to each year is kept: a sale with its payments,
// partner settlement and vouchers, an expense, a movement (summed by year
// and by account, the equity and the result apart).
// A change noted on a document (PrixFacture.h: an invoice's own stamp, a
// payment, a voucher, a record of the expenses or movements added, taken
// out or re-keyed) marks it; at the next question each marked document's
// pieces are posted again and what they bring now replaces what they
// brought, in the ends of their years and of every year after (a change in
// year N leaves the years before N as they are). While the walk is under
// way, the same holds for the years walked so far: the document's part in
// them is replaced, and the years not yet walked read it as it is when
// they are walked. So many marks that walking costs less forget the years
// from the first one a marked document may reach, those before it kept.
// What a write to each stored table reaches is one table (NotesLivres.h).
// A change of the tariffs themselves
// (TKOVABase::NoterChangementTarifs) prices the invoices' kept figures
// again at the next question (those that bill the unit, meal, service,
// package... whose tariffs changed when it names one, every invoice's
// otherwise), and the sales whose figures it moved are
// marked as above; a dated tariff's write that the model checked marks at
// once the sales of its item's invoices not validated, the others left.
// A change of the rest of the tariffs' side or of the base with no
// document noted (TKOVABase::EstampillePassation), of the
// VAT option or of the fiscal years, and every year is walked again.
// In the checking mode of the invoices' figures (VerificationPrix), a
// question checks what it brought up to date and what it asks for, at
// the cost of one year's walk: each document marked since the question
// before is posted again and compared with its kept part; the kept ends
// are compared with the sums of the kept parts, year after year; and each
// kept year, when a change was reported since it was last checked (a write
// reported with no note of its own may reach any of them), is walked from
// the kept end of the year before and compared with its kept end and with
// each document's kept part in it. A difference stops
// the program with the year's Id (or the document's) on stderr. Ecarts
// compares every year and every part with a full walk (the walk under way
// completed first).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TCompte;
class TExercice;
class TKOVABase;
class TTableArticle;
struct TPosteDocument;

struct TSommesCompte {
  int64_t Debit = 0;
  int64_t Credit = 0;
  bool operator==(const TSommesCompte&) const = default;
};

struct TSoldesExercice {
  int32_t IdExercice = 0;
  // By account Id: the accounts of classes 1 to 5 but 12... whose debit or
  // credit since the first year is not 0.
  std::vector<std::pair<int32_t, TSommesCompte>> Comptes;
  // The same for the result accounts (12...): what the years' own
  // postings brought them (the equity counts them too), from which the
  // reopening works out each one's closing balance.
  std::vector<std::pair<int32_t, TSommesCompte>> Resultats;
  // Credit less debit.
  int64_t Capitaux = 0;
  // Credit less debit: positive for a profit.
  int64_t Resultat = 0;

  // The sums of an account, nullptr when none reached it.
  const TSommesCompte* Sommes(int32_t IdCompte) const;
  bool operator==(const TSoldesExercice&) const = default;
};

// The accounts the equity stands on: the year's result on 120 for a profit
// or 129 for a loss, the rest on 110 or 119 ("report à nouveau"); of the
// numbers that can stand for each, one a balance-sheet heading takes
// first (an older base links 119 only). nullptr when the chart has none.
struct TComptesCapitaux {
  TCompte* Benefice = nullptr;
  TCompte* Perte = nullptr;
  TCompte* ReportCrediteur = nullptr;
  TCompte* ReportDebiteur = nullptr;
};
TComptesCapitaux ComptesCapitaux(const TKOVABase& Base);

class TSoldesExercices {
public:
  explicit TSoldesExercices(TKOVABase& Base);
  ~TSoldesExercices();
  TSoldesExercices(const TSoldesExercices&) = delete;
  TSoldesExercices& operator=(const TSoldesExercices&) = delete;

  // The documents whose postings a change may have moved (how to add a
  // kind: NotesLivres.h).
  enum TGenreDocument : uint8_t { DocumentVente = 1, DocumentDepense = 2, DocumentMouvement = 3 };
  static constexpr TGenreDocument DernierGenreDocument = DocumentMouvement;
  // One kind of document: how its postings in one fiscal year are made
  // again (nothing when it has none there or is gone), and its stored table.
  struct TGenreInscrit {
    TGenreDocument Genre;
    const char* Nom;
    void (*Passer)(TKOVABase& B, int32_t Id, const TExercice& Exercice, struct TPosteDocument& Poste);
    class TTableArticle* (*Table)(TKOVABase& B);
  };
  // Every kind, one row each; nullptr for a value with none.
  static const std::vector<TGenreInscrit>& Genres();
  static const TGenreInscrit* Genre(TGenreDocument Genre);

  // The end of the fiscal year, every year computed or brought up to date
  // when needed; nullptr for nullptr or a year of another base.
  const TSoldesExercice* Soldes(const TExercice* Exercice);
  // The end of the year before it; nullptr for the first year.
  const TSoldesExercice* SoldesPrecedents(const TExercice& Exercice);
  // The expenses, sales and movements that a question about the fiscal
  // year would walk now: those of the years not yet walked up to it, 0 when
  // it is kept (the marked documents are posted again without progress):
  // what a progress window counts.
  int64_t DocumentsAParcourir(const TExercice* Exercice);
  // The first year not kept walked in part, after the years kept are
  // brought up to date: from where the part before left it, piece after
  // piece, until Continuer (asked after each piece) answers false or the
  // year is walked and its end kept. The part walked (the cursor over the
  // year's documents and the partial sums) is kept until the next call,
  // which goes on from it when the books' stamp has not moved meanwhile
  // and starts the year again otherwise; the ends so made are those of a
  // walk in one go. False when every year was kept already.
  bool AvancerParcours(const std::function<bool()>& Continuer);
  // True when the end of the fiscal year is kept (walked), to be brought up
  // to date by the marked documents alone.
  bool EstGarde(const TExercice* Exercice);
  // A document's postings may have changed (Id: the sale's, the expense's
  // or the movement's; whether it still exists or not).
  void NoterDocument(TGenreDocument Genre, int32_t Id);
  // A change of the tariffs themselves (TKOVABase::NoterChangementTarifs):
  // at the next question the invoices' kept figures are priced again, those
  // Factures lists for the item Id alone when every such change since named
  // one, every invoice's otherwise (Factures nullptr).
  using TFacturesTarifs = void (*)(const TKOVABase&, int32_t, std::vector<int32_t>&);
  void NoterTarifs(TFacturesTarifs Factures, int32_t Id);
  // Every kept year forgotten.
  void Oublier();
  // The years from the rank Rang on forgotten, those before it kept (every
  // year for 0).
  void OublierDepuis(int Rang);
  // The count of the documents noted so far, and the keys of those noted
  // since a count (TGenreDocument << 32 | Id, Id 0 for every document of
  // the kind): False when some of them are no longer known (the list keeps
  // the last few thousand). What a table built from the year's postings
  // reads to post again only the documents changed since it was built.
  uint64_t NombreNotes() const { return FPremiereNote + FNotes.size(); }
  bool NotesDepuis(uint64_t Depuis, std::vector<int64_t>& Cles) const;
  // Every year brought up to date, then walked again: the differences
  // between the kept ends and parts and those of the walk, one line each
  // (empty when none).
  std::string Ecarts();

  // What one document brings to one year: the debit and credit of an
  // account (Cle its Id), of the equity (CleCapitaux), of the year's
  // result (CleResultat) or of a result account (CleCompteResultat - its
  // Id).
  static constexpr int32_t CleCapitaux = -1;
  static constexpr int32_t CleResultat = -2;
  static constexpr int32_t CleCompteResultat = -3;
  struct TApportDocument {
    int32_t Annee = 0;  // the year's rank in the years' order
    int32_t Cle = 0;
    int64_t Debit = 0;
    int64_t Credit = 0;
    bool operator==(const TApportDocument&) const = default;
  };
  using TApports = std::vector<TApportDocument>;
  // The years walked: the years' Ids and ends in the years' order (every
  // year's Id, the ends of those not yet walked empty), and each document's
  // part in the years walked (by TGenreDocument << 32 | Id).
  struct TCalcul {
    std::vector<int32_t> Annees;
    std::vector<TSoldesExercice> Soldes;
    std::unordered_map<int64_t, TApports> Documents;
  };

private:
  TKOVABase& B;
  // The year under way in parts (AvancerParcours), nullptr when none.
  struct TParcoursPartiel;
  std::unique_ptr<TParcoursPartiel> FEnCours;
  // Every year walked.
  bool FCalcule = false;
  // The count of the years walked, the first ones in order (all of them
  // when FCalcule).
  int FFaits = 0;
  uint64_t FEstampillePrix = 0;
  uint64_t FEstampillePassation = 0;
  // The items whose tariffs changed since the last question (with what
  // lists their invoices), or every invoice to price again.
  std::vector<std::pair<TFacturesTarifs, int32_t>> FTarifs;
  bool FTarifsTous = false;
  // The invoices priced again after a change of the tariffs.
  void ActualiserFactures();
  uint8_t FReleveTVA = 0;
  TCalcul FGarde;
  std::unordered_map<int32_t, int> FRangs;
  std::vector<int64_t> FMarques;
  // The last documents noted, the first of them the FPremiereNote-th.
  std::vector<int64_t> FNotes;
  uint64_t FPremiereNote = 0;
  // By rank: the books' stamp when the year was last walked and compared
  // in the checking mode (0: never).
  std::vector<uint64_t> FVerifies;
  // So many marked documents that walking again the years they reach costs
  // less: those years forgotten, from the first a marked document may reach
  // (its kept part's first, its own and its payments', partner's settlement
  // and vouchers' for a sale), the years before kept.
  void OublierMarques();
  // Forgets what another pricing stamp, option or list of years kept.
  void Valider();
  // A walk begun: every year's Id, no end, no part.
  void Commencer(TCalcul& Calcul);
  // The year of rank I walked from the end of the year before in Calcul
  // (the years before it walked), the progress window moved on at each
  // document or not.
  void ParcourirRang(TCalcul& Calcul, int I, bool Progression);
  // Every year walked, the progress window moved on at each document or
  // not.
  void Calculer(TCalcul& Calcul, bool Progression);
  // The marked documents applied to the years walked, then the years up to
  // the rank Rang walked (every year when -1, none when AucunRang); then, in
  // the checking mode, what was applied and the year of rank Rang (none when
  // negative) checked.
  static constexpr int AucunRang = -2;
  void MettreAJour(int Rang);
  // Applies the marked documents: their keys, sorted.
  std::vector<int64_t> Appliquer();
  // What the document brings now to the years walked.
  TApports ApportsDocument(int64_t Cle);
  // Adds Sens (1 or -1) times the part to the ends.
  void Ajouter(const TApportDocument& Apport, int Sens);
  // The checking mode's comparisons (Documents: the keys applied).
  void Verifier(int Rang, const std::vector<int64_t>& Documents);
  // The kept ends against the sums of the kept parts.
  void VerifierSommes();
  // The year of rank I walked from the kept end before it.
  void VerifierAnnee(int I);
};

// A document whose postings may have changed: the books' stamp moves
// (TKOVABase::NoterChangementPrixFacture, the change counted as noted, the
// pricing stamp left) and the document is marked for the kept ends.
void NoterChangementLivres(TKOVABase& Base, TSoldesExercices::TGenreDocument Genre, int32_t Id);

#pragma once
// What an invoice comes to, priced in one pass (PrixFacture.cpp): each stay's
// amounts from one walk of its nights (its occupancy read as one range, each
// night's tariff looked up once), each kind of line in one walk, then the
// invoice's totals from those parts. The per-total functions of TFacture
// (FactureTotaux.cpp) compute the same figures one by one; the two must
// always agree.
//
// KEPT FIGURES
// TFacture::Prix answers the invoice's figures kept in memory (never in the
// file) with two stamps of the moment they were priced, and the pricing
// options (TarifDebutSejour, TaxeSejourSeparee): they are priced again
// whenever one of them has moved since.
// - The base-wide stamp (TKOVABase::EstampillePrix) moves with the tariff
//   side: the tariffs themselves, and the tables whose write reaches the
//   whole books (units, items, VAT rates, tourist taxes, ...). A dated
//   tariff's write that the model checked moves no validated invoice: it
//   moves the own stamps of its item's invoices not validated instead
//   (NotesLivres.h). For an item whose tariff is looked up on a day (a
//   meal, a supplement, a service, a unit's nights and extra beds, a
//   package, a meter), any write to a tariff but while a history is built
//   moves the own stamps of the invoices with a day of the item that the
//   tariff prices alone (not validated for a checked write).
// - The invoice's own stamp (TFacture::NoterChangementPrix) moves with its
//   own records (stays, occupancy, packages, tax and meter lines, lines,
//   their days, extra supplements, vouchers) and, for every invoice of a
//   sale, with the sale, its invoices, payments, credit notes and partner's
//   settlement.
// What a record added to, taken out of, re-keyed in or changed in place in
// a stored table of the base (LibKOVA/core/SuiviTables.h, and the model's
// setters that change a priced field in place: NoterChangementPrix) reaches
// is that table's row in NotesLivres.h, which NoterChangementPrixTable
// follows; the same change marks the sale or document whose postings it
// may move for the years' kept ends (SoldesExercice.h). A record made for a
// table but not in it yet reaches nothing until it goes in. A change
// reported to the base (SetModifie) with no note of its own since the
// previous report moves the base-wide stamp.
// A kept part priced again once the base-wide stamp has moved, that comes
// out other than it was, marks the invoice's sale for the fiscal years'
// kept ends (SoldesExercice.h): a change of the tariffs themselves
// (TKOVABase::NoterChangementTarifs) reaches the books that way alone.
//
// THE CHECKING MODE
// When VerificationPrix() is on (the test programs turn it on; the
// sanitizer and fuzz builds have it on from the start), every kept answer
// is priced again and compared, field by field; any difference stops the
// program with the invoice's Id and the field's name on stderr. A validated
// invoice priced again after a change (its figures kept since it was
// validated) that comes out otherwise than it was issued stops the program
// too, its number and the figure named: the model refuses every change
// that would move one. A history built as no screen may (THistoireFactures
// below, THistoireTarifs in TarifCompose.h) lifts that stop for what it
// writes.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

class TComposant;

// One stay's parts, as the invoice's totals add them up (the 64-bit ones
// are not bounded per stay).
struct TPrixSejour {
  int32_t MontantHebergement = 0;
  int32_t MontantLitSupp = 0;
  int32_t MontantClient = 0;
  int64_t Remises = 0;
  int64_t PartPartenaire = 0;
  int64_t NetPartenaire = 0;
  int32_t MontantDu = 0;
  int32_t TVADu = 0;
  int64_t Regle = 0;
  // The tourist-tax lines' amounts, and the meter lines' when the
  // accommodation is charged in a unit with meters.
  int64_t TaxeSejour = 0;
  int64_t Compteurs = 0;

  bool operator==(const TPrixSejour&) const = default;
};

// An invoice's figures, each equal to the TFacture function of that name.
struct TPrixFacture {
  int32_t MontantSejours = 0;
  int32_t MontantBrutClientSejours = 0;
  int32_t RemisesSejours = 0;
  int32_t PartPartenaireSejours = 0;
  int32_t NetPartenaireSejours = 0;
  int32_t DuSejours = 0;
  int32_t TVASejours = 0;
  int32_t RegleSejours = 0;
  int32_t TotalTaxeSejour = 0;
  int32_t TotalCompteurs = 0;
  int32_t MontantRepas = 0;
  int32_t MontantSupplements = 0;
  int32_t MontantPrestations = 0;
  int32_t MontantSupplementsEx = 0;
  int32_t TVASupplementsEx = 0;
  int32_t MontantBrut = 0;
  int32_t MontantBrutClient = 0;
  int32_t TotalRemises = 0;
  int32_t TotalPartPartenaire = 0;
  int32_t TotalNetPartenaire = 0;
  int32_t TotalDu = 0;
  int32_t TotalTVAClient = 0;
  int32_t TotalHTClient = 0;
  int32_t TotalTVAPartenaire = 0;
  int32_t TotalHTPartenaire = 0;
  int32_t TotalRegle = 0;
  int32_t TotalCoffrets = 0;
  int32_t Recu = 0;
  int32_t ResteDu = 0;
  // The invoice's sale: its payments and the credit notes imputed on any of
  // its invoices (TVente::TotalPaiements and TotalAvoirsImputes, which read
  // them from the sale's current invoice).
  int64_t PaiementsVente = 0;
  int64_t AvoirsVente = 0;

  bool operator==(const TPrixFacture&) const = default;
  // The name of the first field that differs, nullptr when none.
  const char* PremiereDifference(const TPrixFacture& Autre) const;
  // The same over what an issued invoice shows for good: every field but
  // what its sale's payments and credit notes move after it is issued
  // (Recu, ResteDu, PaiementsVente, AvoirsVente).
  const char* PremiereDifferenceEmise(const TPrixFacture& Autre) const;
};

// KEPT GROUPS
// The invoice's account, VAT and tourist-tax groups are kept behind the same
// stamps as plain rows copied from the group tables that made them (same
// fields, same order), instead of a table with its index per invoice. What
// the rows' readers ask of them (an account, a VAT rate and what the amount
// contains of it) is looked up in the base at each read, as the groups of a
// table do: an account's or a rate's change moves the base-wide stamp only
// when it goes through its table.
class TKOVABase;
class TKOVAArticle;
class TCompte;
class TTVA;

// A kept TGroupeCompte.
struct TGroupeCompteFacture {
  int32_t IdCompte = 0;
  int32_t IdSource = 0;
  int32_t Quantite = 0;
  int32_t Remise = 0;
  int32_t TVAComposants = 0;
  int32_t Montant = 0;
  int32_t ValeurCle = 0;

  TCompte* Compte(const TKOVABase& B) const;
  int32_t MontantNet() const;
  // The VAT its net contains at its account's rate, and the net without it
  // (TGroupeCompte::MontantTVA and MontantHT).
  int32_t MontantTVA(const TKOVABase& B) const;
  int32_t MontantHT(const TKOVABase& B) const;
  bool operator==(const TGroupeCompteFacture&) const = default;
};

// A kept TGroupeTVA.
struct TGroupeTVAFacture {
  int32_t IdTVA = 0;
  int32_t IdElement = 0;
  int32_t IdVente = 0;
  int32_t IdDepense = 0;
  int32_t IdPaiement = 0;
  int32_t IdRelationPartenaire = 0;
  int32_t IdRelationCoffret = 0;
  int32_t Montant = 0;
  int32_t Deduit = 0;

  TTVA* TVA(const TKOVABase& B) const;
  int32_t MontantNet() const;
  // The VAT its net contains at its rate (TGroupeTVA::MontantTVA).
  int32_t MontantTVA(const TKOVABase& B) const;
  bool operator==(const TGroupeTVAFacture&) const = default;
};

// A kept TGroupeTaxe.
struct TGroupeTaxeFacture {
  int32_t IdTaxe = 0;
  int32_t IdCompteCollecte = 0;
  int32_t IdCompteAReverser = 0;
  int32_t Montant = 0;

  TCompte* CompteCollecte(const TKOVABase& B) const;
  TCompte* CompteAReverser(const TKOVABase& B) const;
  bool operator==(const TGroupeTaxeFacture&) const = default;
};

// An invoice's kept groups. TVA: the guest's groups with the partner's
// merged into them rate by rate (TTableGroupeTVA::AjouterA of both into an
// empty table). The books post the invoice's VAT by rate (TTVAFacture
// below), not these groups' VAT: the guest's and the merged groups are
// made only when they are asked (AvecTVAClient), the others always.
struct TGroupesFacture {
  std::vector<TGroupeCompteFacture> Comptes;
  std::vector<TGroupeTVAFacture> TVAClient;
  std::vector<TGroupeTVAFacture> TVAPartenaire;
  std::vector<TGroupeTVAFacture> TVA;
  std::vector<TGroupeTaxeFacture> Taxes;
  bool AvecTVAClient = false;
  bool operator==(const TGroupesFacture&) const = default;
};

// KEPT VAT BY RATE
// An invoice's amounts at one VAT rate: VAT included (TTC), the VAT in it,
// and what remains once that VAT is out (HT). IdTVA 0 holds what bears no
// VAT (the tourist tax, an item whose accounts have no rate).
struct TTauxFacture {
  int32_t IdTVA = 0;
  int32_t Taux = 0;  // hundredths of a percent
  int64_t TVA = 0, HT = 0, TTC = 0;
  bool operator==(const TTauxFacture&) const = default;
};

// The invoice's VAT by rate, worked out once and kept behind the same
// stamps (TVAFacture.cpp); each list in rate order, then VAT Id. It is what
// every invoice prints (the guest's VAT box, the partner invoice's rows by
// rate), what the sales journal posts rate by rate, and what the
// settlements move and the VAT statements declare.
// The rounding rule, one for every split: where figures split over rates
// leave a remainder, the highest rate takes it (the highest VAT Id among
// equal rates, the last row in rate order).
// - Client: what the guest owes, item by item as the invoice prints the
//   items (a stay's nights, its extra beds, each booked package, each meter
//   reading, each meal, supplement or service line, each extra supplement):
//   each item's own VAT, amount and net (the model's) counted at its rates;
//   an item at several rates gives each rate but the highest its gross
//   amount less its share of the item's deductions, in proportion to that
//   amount, and the VAT that net contains; the highest rate takes what
//   remains of the item's VAT and amount. The rates' VAT adds up to the
//   invoice's printed VAT, their amounts (with the row without VAT, IdTVA
//   0) to what the guest owes (TotalDu).
// - Partenaire: what the partner is billed, each rate's VAT that of its net
//   at that rate (the partner's VAT groups); the amounts add up to
//   TotalNetPartenaire, the highest rate taking the groups' rounding. The
//   partner invoice prints these rows.
// - PartenaireImprime: the items the partner collects, whole (gross amount,
//   gross VAT), as the guest's invoice prints them when the partner's items
//   are billable on it; counted as the guest's items are, never brought to
//   any total, so no row of it is negative.
struct TTVAFacture {
  std::vector<TTauxFacture> Client;
  std::vector<TTauxFacture> Partenaire;
  std::vector<TTauxFacture> PartenaireImprime;
  bool operator==(const TTVAFacture&) const = default;
};

// KEPT ITEMS
// The invoice's billed items one by one, in the order the lists show them:
// for each stay, its accommodation or each of its packages, its extra beds
// and its meter readings; then the meal, supplement and service lines; then
// the extra supplements. Each with its own figures and its split per revenue
// account, kept behind the same stamps for the lists that show items (the
// products list) and compared in the checking mode. An item without a group
// has none of its figures shown; the records an item refers to are those of
// the moment it was priced, which the stamps keep current.
enum TSortePoste : uint8_t {
  spHebergement,
  spForfait,
  spLitSupp,
  spCompteur,
  spRepas,
  spSupplement,
  spPrestation,
  spSupplementEx,
};

struct TPosteFacture {
  uint8_t Sorte = spHebergement;
  uint8_t Partenaire = 0;  // a partner takes its share of the item
  uint8_t ParCle = 0;      // its groups are one per account and unit price (ValeurCle)
  // The stay (accommodation, extra beds), the stay's package relation, the
  // meter reading, the invoice line or the extra supplement.
  const TKOVAArticle* Source = nullptr;
  int64_t Quantite = 0;     // nights, extra beds, packages, consumption, extra supplements
  int32_t PrixUnitaire = 0;  // a meter reading's unit price
  // The item's own figures where it has them as a whole (the extra beds,
  // the meter readings, the extra supplements); the others' come from their
  // groups, only their part settled by vouchers being the item's.
  int64_t Brut = 0, Regle = 0, Remise = 0, Net = 0, TVA = 0, HT = 0;
  // Its groups: TPostesFacture::Groupes[Debut, Debut + Nombre).
  uint32_t Debut = 0, Nombre = 0;
  bool operator==(const TPosteFacture&) const = default;
};

struct TPostesFacture {
  std::vector<TPosteFacture> Postes;
  std::vector<TGroupeCompteFacture> Groupes;
  bool operator==(const TPostesFacture&) const = default;
};

// The checking mode (see above).
bool VerificationPrix();
void SetVerificationPrix(bool Actif);

// While one lives, the checking mode takes a validated invoice's figures as
// they come out, then and after it ends: for code that writes an issued
// invoice's records in place, as no screen may (the random edits of the
// tests over generated establishments). THistoireTarifs does the same.
class THistoireFactures {
public:
  THistoireFactures();
  ~THistoireFactures();
  THistoireFactures(const THistoireFactures&) = delete;
  THistoireFactures& operator=(const THistoireFactures&) = delete;
};

// What every in-place change of a priced field calls, with the record
// changed (nothing outside a base): a record that enters one invoice's
// figures alone moves that invoice's stamp; any other component moves the
// base-wide stamp.
void NoterChangementPrix(const TComposant* Composant);
// The same for a record added to, taken out of or re-keyed in one of the
// base's stored tables (Article nullptr: the whole table changed).
void NoterChangementPrixTable(class TKOVABase& B, const class TTableArticle& Table, const class TKOVAArticle* Article);
// The same for a record changed by one of its table's operations (the base
// is the table's: the record may have been made without an owner).
void NoterChangementPrix(const class TTableArticle& Table, const class TKOVAArticle* Article);
// Moves the stamp of the invoice IdFacture of the base that owns the
// component (the base-wide stamp when IdFacture is not an invoice's).
void NoterChangementPrixFacture(const TComposant& Composant, int32_t IdFacture);

// The setters of priced fields: the field written as it is given, and its
// change noted as above.
template <class T>
void EcrireChampPrix(const TComposant& Enregistrement, T& Champ, std::type_identity_t<T> Valeur) {
  Champ = Valeur;
  NoterChangementPrix(&Enregistrement);
}
// The same for a field its table sorts on, re-keyed through the record's
// ChangerCle (False when the table refuses the new key, the old one kept).
// Deplace: the record may leave one invoice for another, whose stamps both
// move (the change is noted before and after).
template <class TEnregistrement, class TClasse, class TValeur, class W>
bool ChangerClePrix(TEnregistrement& Enregistrement, TValeur TClasse::*Champ, W&& Valeur, bool Deplace = false) {
  if (Deplace) NoterChangementPrix(&Enregistrement);
  const bool fait = Enregistrement.ChangerCle(Champ, std::forward<W>(Valeur));
  NoterChangementPrix(&Enregistrement);
  return fait;
}

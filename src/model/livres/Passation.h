#pragma once
// The postings of the books of a fiscal year: one rule for every book that
// shows them (each journal's listing and its export, the general ledger),
// so that an account has one balance in all of them.
//
// A piece is a document on a day: a sale on its own day (the sales journal
// and the tourist tax), each payment of a sale on the payment's day (the
// treasury, in the payment's bank journal or the cash journal), the
// partner's settlement on the day it paid, a gift-box voucher on the day it
// was reimbursed (the guest's account credited and its VAT share moved),
// an expense on its day (its payment, the purchases journal). Nothing of a
// sale is booked before the sale's own day: a voucher reimbursed earlier
// is booked on the sale's day. A year's books hold the pieces dated in it,
// whatever the year of their sale.
//
// Commissions: a gift-box partner keeps its commission on a voucher it
// reimburses, and a sales partner earns its share of the stays of a sale it
// does not collect (not prepaid: the house collects everything and owes
// the partner its share); both are charged to the commissions account
// (6222) against the partner's account, the voucher's on the day it is
// reimbursed, the sale's on its own day, and the partner's settlement pays
// it, so that a partner's account nets 0 once the partner is settled. A
// payment whose nature keeps a fee (the bank credits less than was paid)
// charges the difference to the bank fees (627) on its day, so that its
// bank account moves by what the statement credits. No posting is of 0.
//
// Reopening: each fiscal year after the first opens on its first day, in
// the reopening journal, with the balances the year before leaves
// (SoldesExercice.h): every account of classes 1 to 5 at its closing
// balance, account by account, the result (12...) and carried-forward
// (110, 119) accounts included; then the year before's result not yet on a
// result account (none after a closing entry to 120 against 88) on 120 or
// 129; then, lines of their own, the results of the years before it that
// the result accounts still hold, carried forward net with what 110 and
// 119 hold: after the piece the carried-forward results sit on one of them
// alone, 110 (a credit) or 119 (a debit), and each result account holds
// the year before's result alone.
//
// VAT: without VAT management (the invoices print the VAT mention) no VAT
// account is booked: a sale's revenue and an expense's charge are their
// amounts with VAT. With it, VAT is due on receipts: the sales journal
// credits each rate's general account by the invoice's VAT at that rate
// (TFacture::TVAParTaux, what the invoice prints), and each settlement
// (payment, voucher, partner) moves its share of that VAT to the rate's own
// account on its day, as its VAT statement declares it (PartsTVAReglement);
// the purchases journal debits the general account and the expense's
// payment moves it to the own account. The revenue (or charge) of each
// account is what its amount leaves once its rate's VAT is out: each rate's
// amount less its VAT, spread over the accounts at that rate, so that every
// piece balances.
//
// A document's piece posts once on an account and side (with its rate,
// its piece number and its VAT code): what the rule books there in several
// steps is one line, the sum of them, as every book shows it (a voucher's
// partner is credited once by what it pays and keeps). The reopening keeps
// its lines apart.
//
// Piece numbers: every line carries one. A sale's lines (its tourist tax
// too) and a voucher's carry the sale's number; a payment's and a partner
// settlement's, their VAT transfers included, its reference (the sale's
// number when it has none); an expense's its piece number; the reopening's
// ReferenceReouverture.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Dates.h"

class TCompte;
class TDepense;
class TExercice;
class TJournal;
class TKOVAArticle;
class TKOVABase;
class TPaiement;
class TReleveBancaire;
class TRelationFactureCoffret;
class TRelationVentePartenaire;
class TTVA;
class TVente;
struct TSoldesExercice;

// One posting.
struct TPassation {
  TJournal* Journal = nullptr;
  TCompte* Compte = nullptr;  // nullptr: missing from the chart
  int64_t Montant = 0;  // hundredths; a reopening line carries a balance, any sum
  bool AuCredit = false;
  TTVA* TVA = nullptr;             // the rate of a VAT posting, shown by the listings
  std::string_view NumeroPiece;    // the payment's reference, the expense's piece number...
  std::string_view CodeTVA;        // an expense's charge: its VAT code
  // The record the piece books: the sale, the payment, the expense, the
  // partner's settlement or the voucher; nullptr for the reopening.
  const TKOVAArticle* Document = nullptr;
};

// What receives the postings, piece by piece: a piece is opened, its
// postings follow, then it is closed.
class TRecepteurPassation {
public:
  virtual ~TRecepteurPassation() = default;
  // The journal whose postings are wanted; all of them when nullptr.
  const TJournal* Filtre = nullptr;
  // False: a year's walk leaves out its reopening piece (a receiver that
  // carries the balances forward by itself).
  bool AvecReouverture = true;
  virtual void OuvrirVente(TVente& Vente, TJour Date) = 0;
  virtual void OuvrirDepense(TDepense& Depense) = 0;
  // The reopening piece of the fiscal year, on its first day.
  virtual void OuvrirReouverture(const TExercice& Exercice) { (void)Exercice; }
  virtual void Passer(const TPassation& Passation) = 0;
  virtual void Fermer() = 0;
  // Once for each sale and each expense of the year.
  virtual void Avancer() {}
  bool Veut(const TJournal* Journal) const { return !Filtre || Filtre == Journal; }
};

// A receiver that keeps the piece being posted (its sale or its expense,
// and its day) until the piece is closed, and moves the progress window on
// at each document.
class TRecepteurPiece : public TRecepteurPassation {
public:
  void OuvrirVente(TVente& Vente, TJour Date) override;
  void OuvrirDepense(TDepense& Depense) override;
  void OuvrirReouverture(const TExercice& Exercice) override;
  void Fermer() override;
  void Avancer() override;

protected:
  TVente* FVente = nullptr;
  TDepense* FDepense = nullptr;
  // The fiscal year whose reopening piece is being posted.
  const TExercice* FReouverture = nullptr;
  TJour FDate = 0;
};

// What a settlement moves of its sale's VAT at one rate, with VAT
// management: the amount it settles at that rate (VAT included) and the VAT
// in it.
struct TPartTVA {
  int32_t IdTVA = 0;
  int32_t Taux = 0;
  int64_t Montant = 0;
  int64_t TVA = 0;
  bool operator==(const TPartTVA&) const = default;
};

// The shares of a sale's VAT (its invoice's, TFacture::TVAParTaux) that one
// of its settlements moves, rate by rate, what its VAT statement declares:
// - a payment or a gift-box voucher (the voucher's document, at its value)
//   moves the guest's VAT. The settlements count in the order they came
//   (by the day each is booked, payments before vouchers, then as
//   recorded); each moves the
//   VAT of what the settled total reaches of what is due, in proportion,
//   less what the settlements before it moved, so that the one completing
//   the sale moves exactly what remains;
// - the partner's settlement moves the partner's VAT whole (it pays its
//   bill at once).
// Empty for a record that is none of these, or without invoice.
std::vector<TPartTVA> PartsTVAReglement(const TVente& Vente, const TKOVAArticle& Reglement);
// The share at one rate (zeros when none).
TPartTVA PartTVAReglement(const TVente& Vente, const TKOVAArticle& Reglement, int32_t IdTVA);

// The piece reference of every line of a fiscal year's reopening: the
// reopening journal's code and the year of its first day ("XOU 2026").
std::string ReferenceReouverture(const TExercice& Exercice, const TKOVABase& Base);

// The label of a fiscal year's reopening piece: "Réouverture : soldes au "
// and the last day of the year before (Windows-1252).
std::string LibelleReouverture(const TExercice& Exercice, const TKOVABase& Base);

// Where a fiscal year's walk in parts stands (TPassationExercice::
// PasserExercice): the kind of piece under way and the position among them.
// Positions, never records: between two parts the base must be as it was.
struct TCurseurExercice {
  uint8_t Etape = 0;
  int32_t Position = 0;
};

class TPassationExercice {
public:
  TPassationExercice(TKOVABase& Base, TRecepteurPassation& Recepteur);

  // Every piece dated in the fiscal year: its reopening (after the first
  // year), expenses, sales, payments, partner settlements, reimbursed
  // vouchers (nothing without a year).
  void PasserExercice(const TExercice* Exercice);
  // The same in parts: from where the cursor stands, piece after piece,
  // until Continuer (asked after each piece posted) answers false or the
  // year is done; true when it is. Parts walked one after the other with
  // the base unchanged post what one walk posts, in the same order.
  bool PasserExercice(const TExercice* Exercice, TCurseurExercice& Curseur, const std::function<bool()>& Continuer);

  // Every piece of one sale, whatever its day (its accounting page).
  void PasserToutesPieces(TVente& Vente);
  // What PasserExercice posts of one sale: the sale when it is of the
  // fiscal year, and its payments, partner settlement and vouchers dated in
  // it (a year's end kept document by document).
  void PasserVenteExercice(TVente& Vente, const TExercice& Exercice);

  // The treasury's pieces, whatever their fiscal year: those of the
  // payments, expenses, partner settlements and reimbursed vouchers filed in
  // the bank statement; those dated in the days (a voucher by its booking
  // day, DateCoffret).
  void PasserReleveBancaire(const TReleveBancaire& Releve);
  void PasserTresorerie(TJour Debut, TJour Fin);

  // One piece each (the voucher: its reimbursement and its VAT, on its day
  // when in the year).
  void PasserDepense(TDepense& Depense);
  void PasserVente(TVente& Vente);
  void PasserPaiement(TPaiement& Paiement);
  void PasserReglementPartenaire(TRelationVentePartenaire& Relation);
  void PasserCoffret(TRelationFactureCoffret& Coffret);
  // The fiscal year's opening with the balances the year before left.
  void PasserReouverture(const TExercice& Exercice, const TSoldesExercice& Precedent);

  // What the house owes the partner of a sale it collects whole (not
  // prepaid): the partner's share of its stays; 0 otherwise.
  static int32_t CommissionPartenaire(const TVente& Vente);

  // The day a partner's settlement and a voucher are booked on: a voucher
  // on its reimbursement's day, the sale's when it is later or the voucher
  // not reimbursed.
  static TJour DateReglementPartenaire(const TRelationVentePartenaire& Relation);
  static TJour DateCoffret(const TRelationFactureCoffret& Coffret);
  // An expense report not reimbursed is in no book.
  static bool EstHorsLivres(const TDepense& Depense);

private:
  TKOVABase& B;
  TRecepteurPassation& R;
  TJournal* Ventes;
  TJournal* Achats;
  TJournal* OperationsDiverses;
  TJournal* Caisse;
  TJournal* Reouverture;
  // The charge accounts, looked up (or made) at their first need.
  TCompte* FCommissions = nullptr;
  TCompte* FFraisBancaires = nullptr;
  TCompte* Commissions();
  TCompte* FraisBancaires();
  // The record of the piece being posted (TPassation::Document).
  const TKOVAArticle* FDocument = nullptr;
  // Whether a lodging carries the tourist tax, read once.
  bool FAvecTaxe;
  // The days of the year being booked.
  TJour FDebut = 0;
  TJour FFin = 0;
  // The postings of the document's piece under way, each once on its
  // account and side (with its texts, kept until the piece is closed);
  // handed to the receiver, those not of 0, when it is closed.
  struct TPosteEnCours {
    TPassation Passation;
    std::string NumeroPiece, CodeTVA;
  };
  std::vector<TPosteEnCours> FPiece;
  bool FEnPiece = false;
  void OuvrirVente(TVente& Vente, TJour Date);
  void OuvrirDepense(TDepense& Depense);
  void FermerPiece();
  // Nothing for an amount of 0.
  void Passer(TJournal* Journal, TCompte* Compte, int64_t Montant, bool AuCredit, TTVA* TVA = nullptr,
              std::string_view NumeroPiece = {}, std::string_view CodeTVA = {});
  // Debit then credit of one amount (the other way round when it is
  // negative).
  void PasserPaire(TJournal* Journal, TCompte* Debit, TCompte* Credit, int64_t Montant,
                   std::string_view NumeroPiece = {});
  // The sale's VAT that a settlement moves from the general accounts to the
  // own ones (VAT management on, PartsTVAReglement).
  // Its lines carry the settlement's piece number.
  void TransfererTVA(const TVente& Vente, const TKOVAArticle& Reglement, std::string_view NumeroPiece);
};

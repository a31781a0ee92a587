#pragma once
// The accounting entries of one sale or one expense. Nothing of the
// bookkeeping is stored: the entries are derived, whenever they are shown,
// from the sale's payments, vouchers, partner relation, invoice groups and
// tourist tax, or from the expense's tariff. The lines are grouped by
// journal (group 0 is the first journal used): a header per journal, one
// line per account and VAT rate (the rates share their general account)
// with its debits and its credits summed separately, a sub-total per
// journal, and a grand total last. An amount whose account is
// missing (an item without revenue account, an account deleted from the
// chart) is booked all the same on the journal's line without account, so
// that no amount leaves the books and each journal's debit and credit still
// agree; that line shows "compte manquant".

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"

class TCompte;
class TDepense;
class TExercice;
class TJournal;
class TKOVABase;
class TPaiement;
class TCompteBancaire;
class TRelationFactureCoffret;
class TTVA;
class TVente;

// The values of one line, copied out of its table (a screen keeps them).
struct TLigneEcriture {
  int32_t Groupe = 0;
  int32_t IdCompte = 0;
  int32_t IdJournal = 0;
  int64_t Debit = 0;
  int64_t Credit = 0;
  uint8_t Genre = 1;  // TEcritureGeneree::GenreCompte
  int32_t IdTVA = 0;  // the rate of a VAT posting's line
  bool operator==(const TLigneEcriture&) const = default;
};

class TEcritureGeneree : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // Kinds of line, in their display order within a group.
  static constexpr uint8_t GenreEntete = 0;
  static constexpr uint8_t GenreCompte = 1;
  static constexpr uint8_t GenreSousTotal = 2;
  static constexpr uint8_t GenreTotal = 3;

  int32_t Groupe = 0;     // the grand total carries the number of groups
  int32_t IdCompte = 0;   // 0 on header, sub-total and total lines
  int32_t IdJournal = 0;  // on header and account lines
  int64_t Credit = 0;     // hundredths; a sub-total or total: its sum
  int64_t Debit = 0;      // hundredths
  uint8_t Genre = GenreCompte;
  int32_t IdTVA = 0;  // an account line of VAT postings: their rate

  TLigneEcriture Valeurs() const { return {Groupe, IdCompte, IdJournal, Debit, Credit, Genre, IdTVA}; }

  // Looked up in the base of the line's table (nullptr when missing).
  TCompte* Compte() const;
  void SetCompte(const TCompte* Compte);
  TJournal* Journal() const;
  // The rate of a line of VAT postings, nullptr on another.
  TTVA* TVA() const;
  // An account line whose account is missing.
  bool CompteManquant() const;
  // The account's number and label, empty without account; the label of
  // an account line without account is "compte manquant".
  void NumeroCompte(std::string& Texte) const;
  void LibelleCompte(std::string& Texte) const;
  // "-" for an amount below one cent, else the amount.
  void TexteDebit(std::string& Texte) const;
  void TexteCredit(std::string& Texte) const;

private:
  TKOVABase* BaseLigne() const;
};

// The lines, owned, in one index that is the display order: group, kind,
// credit (the lines without credit first), account number (lines without
// account first), VAT rate.
class TTableEcritureGeneree : public TTableArticle {
public:
  TTableEcritureGeneree();

  // The base the accounts, journals and settings are read from: the open
  // base when nullptr.
  TKOVABase* BaseEcritures = nullptr;
  TKOVABase* BaseDesEcritures() const;

  int32_t NombreGroupes = 0;
  int64_t TotalDebit = 0;
  int64_t TotalCredit = 0;

  void Vider() override;

  // The i-th line in display order, nullptr out of range.
  TEcritureGeneree* EcritureTriee(int I) const;
  TEcritureGeneree* LigneTriee(int I) const { return EcritureTriee(I); }

  // Books the amount on the account's line of the journal's group at that
  // VAT rate (a VAT posting's; nullptr for another), making the group and
  // the line when missing; without account, on the group's line without
  // account.
  void AjouterDebit(const TCompte* Compte, int64_t Montant, const TJournal* Journal, const TTVA* TVA = nullptr);
  void AjouterCredit(const TCompte* Compte, int64_t Montant, const TJournal* Journal, const TTVA* TVA = nullptr);

  // The group of the journal's first line, -1 when it has none.
  int32_t GroupeDuJournal(const TJournal* Journal) const;
  // The first line of that group and kind on the account (nullptr for
  // none) at that VAT rate, nullptr when there is none.
  TEcritureGeneree* ChercherLigne(int32_t Groupe, uint8_t Genre, const TCompte* Compte,
                                  const TTVA* TVA = nullptr) const;
  TEcritureGeneree* SousTotalDuGroupe(int32_t Groupe) const;

  // The building steps.
  void AjouterEnteteJournal(int32_t Groupe, const TJournal* Journal);
  void AjouterSousTotal(int32_t Groupe);
  void AjouterAuSousTotal(int32_t Groupe, int64_t Debit, int64_t Credit);
  void AjouterTotal();

private:
  void Comptabiliser(const TCompte* Compte, int64_t Montant, const TJournal* Journal, bool AuCredit,
                     const TTVA* TVA);
  TEcritureGeneree* NouvelleLigne(int32_t Groupe, uint8_t Genre);
};

// The entries of one sale, all its pieces whatever their day, as the books
// post them (Passation.h), in this order of journals: its settlements (each
// payment in its bank's journal or the cash journal, reimbursed vouchers
// and the partner's payment in the partner's bank journal), the sales
// journal, the miscellaneous operations (VAT moved by the payments, tourist
// tax, and what is not paid yet as an invoice to issue).
class TTableEcritureVente : public TTableEcritureGeneree {
public:
  using TTableEcritureGeneree::TTableEcritureGeneree;

  TVente* Vente = nullptr;  // not owned
  // The fiscal year whose pieces are shown (PasserVenteExercice): the sale
  // when it is of that year, its settlements dated in it; every piece
  // whatever its day when nullptr.
  const TExercice* Exercice = nullptr;

  // Nothing for nullptr or the sale held; else holds it and generates.
  void SetVente(TVente* Vente);
  // Rebuilds every line of the sale held.
  void Generer();
  // The lines of the sale's entries in display order (by group: the header,
  // the account lines, the sub-total; the grand total last), derived in the
  // sale's base; those of one fiscal year when one is given.
  static std::vector<TLigneEcriture> LignesVente(const TVente& Vente, const TExercice* Exercice = nullptr);

};

// The entries of one expense as the books post them: its payment (its
// bank's journal or the cash journal), the purchases journal, and the VAT
// transfer when the base manages VAT.
class TTableEcritureDepense : public TTableEcritureGeneree {
public:
  using TTableEcritureGeneree::TTableEcritureGeneree;

  TDepense* Depense = nullptr;  // not owned

  void SetDepense(TDepense* Depense);
  void Generer();

};

// "-" for an amount below one cent (zero or negative), else the amount.
std::string TexteMontantEcriture(int64_t Montant);
// The label an entry without account shows.
inline constexpr const char* TexteCompteManquant = "compte manquant";


#pragma once
// Expenses (unit WinDepense): purchase invoices and payments made by the
// house. An expense's amounts are not in its record: they are the components
// of its dated tariff in the base's expense tariff table (the item is the
// expense's Id), each booking an amount, VAT included, to an account whose
// VAT rate gives the component's VAT.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/Sonde.h"

class TComposantTarif;
class TCompte;
class TCompteBancaire;
class TExercice;
class TJournal;
class TNaturePaiement;
class TReleveBancaire;
class TReleveTVA;
class TTableGroupeCompte;
class TTableGroupeTVA;
class TTarifCompose;

class TDepense : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurCode = 4;
  static constexpr size_t LongueurNumero = 16;
  static constexpr size_t LongueurLibelle = 50;

  std::string Code;  // the piece code shared with its entries
  int32_t IdNaturePaiement = 0;
  int32_t IdCompte = 0;  // supplier or destination account
  int32_t IdExercice = 0;
  int32_t IdReleveTVA = 0;
  int32_t IdReleveBancaire = 0;  // 0: none (paid in cash)
  std::string NumeroPiece;
  std::string NumeroFacture;    // the supplier's invoice number
  uint8_t Pointe = 0;           // ticked on its bank statement
  uint8_t NoteDeFrais = 0;      // an expense report, reimbursable to a person
  TJour DateRemboursement = 0;  // 0: not reimbursed
  TJour Date = 0;
  std::string Libelle;

  // The stored record, 124 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Code, LongueurCode);
    v.Int32(IdNaturePaiement);
    v.Int32(IdCompte);
    v.Int32(IdExercice);
    v.Int32(IdReleveTVA);
    v.Int32(IdReleveBancaire);
    v.Chaine(NumeroPiece, LongueurNumero);
    v.Chaine(NumeroFacture, LongueurNumero);
    v.Octet(Pointe);
    v.Octet(NoteDeFrais);
    v.Int32(DateRemboursement);
    v.Int32(Date);
    v.Chaine(Libelle, LongueurLibelle);
  }

  // Its tariff of its date in the base's expense tariffs; nullptr when none.
  TTarifCompose* TarifDepense() const;
  // The sum of the components, VAT included; their VAT, rounded per
  // component; the difference. 0 without tariff.
  int32_t MontantTTC() const;
  int32_t MontantTVA() const;
  int32_t MontantHT() const;
  // A component's amount without VAT as the books charge it: its amount
  // less its VAT as rounded, so that an expense's components add up to
  // its MontantHT (each part rounded alone may miss it by a cent).
  static int32_t MontantHTComposant(const TComposantTarif& Composant);
  // The tariff's components until Fonction(Sender, component, Param)
  // answers True; False without tariff.
  bool ParcourirComposants(void* Param, TFonctionParcours Fonction, void* Sender) const;
  bool AUnMontant() const;
  bool ALibelle() const;
  // The components on a purchase VAT rate above 0, by rate, keyed by the
  // expense; every component by account.
  void AjouterAuxGroupesTVA(TTableGroupeTVA& Groupes) const;
  void AjouterAuxGroupesCompte(TTableGroupeCompte& Groupes) const;

  TCompte* Compte() const;
  TNaturePaiement* NaturePaiement() const;
  TExercice* Exercice() const;
  TReleveTVA* ReleveTVA() const;
  TReleveBancaire* ReleveBancaire() const;
  TCompteBancaire* CompteBancaire() const;
  // Paid through a bank (a bank means and a statement with a bank account):
  // that bank account's journal and account of the chart; else the cash
  // journal and the chart's cash account. nullptr outside a base.
  TJournal* JournalReglement() const;
  TCompte* CompteReglement() const;

private:
  // The bank account it is paid through, nullptr when paid in cash.
  TCompteBancaire* CompteBancaireReglement() const;
};

// Indexes: 0 date, Id; 1 VAT statement, Id; 2 bank statement, Id; 3 fiscal
// year, Id; 4 fiscal year, account, Id; 5 piece code (ComparerNumeros),
// refused. Its check is VerifierDepenses.
class TTableDepense : public TTableArticle {
public:
  explicit TTableDepense(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexDate = 0;
  static constexpr int IndexReleveTVA = 1;
  static constexpr int IndexReleveBancaire = 2;
  static constexpr int IndexExercice = 3;
  static constexpr int IndexExerciceCompte = 4;
  static constexpr int IndexCode = 5;

  // Codes of the schedules.
  static constexpr uint8_t Hebdomadaire = 1;
  static constexpr uint8_t Mensuelle = 2;
  static constexpr uint8_t Trimestrielle = 3;
  static constexpr uint8_t Semestrielle = 4;
  static constexpr uint8_t Annuelle = 5;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TDepense* ChercherParId(int32_t Id) const { return static_cast<TDepense*>(ArticleParId(Id)); }
  TDepense* DepenseTrie(int I, int NumeroIndex) const { return static_cast<TDepense*>(Article(I, NumeroIndex, false)); }
  // The expense of the greatest piece code (the last of the code index);
  // nullptr when the table is empty.
  TDepense* PlusGrandCode() const { return DepenseTrie(Nombre() - 1, IndexCode); }
  TDepense* DepenseSelectionnee(int I) const { return static_cast<TDepense*>(ArticleSelectionne(I)); }
  using TTableArticle::Selectionner;
  void Selectionner(const TDepense* Depense);

  // --- counts ---
  int CompterParExerciceId(int32_t IdExercice) const;
  // The base's current fiscal year; 0 without base.
  int CompterParExercice() const;
  int CompterEntreDates(TJour Debut, TJour Fin) const;
  int CompterParReleveTVA(int32_t IdReleve) const;

  // --- walks: Fonction(Sender, expense, Param) until True; the last answer ---
  bool ParcourirExerciceId(int32_t IdExercice, void* Param, TFonctionParcours Fonction, void* Sender);
  bool ParcourirExercice(void* Param, TFonctionParcours Fonction, void* Sender);
  bool ParcourirReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction, void* Sender);
  bool ParcourirReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction, void* Sender);
  bool ParcourirEntreDates(TJour Debut, TJour Fin, void* Param, TFonctionParcours Fonction, void* Sender);

  // --- creation and deletion ---
  // A new expense of the day with its piece code, invoice number, VAT and
  // bank statements, the suppliers account, its fiscal year, the first means
  // of payment, its piece number and its tariff; nullptr when refused.
  TDepense* AjouterDepense(TJour Date);
  // The same for the expense editor, which may be cancelled: filed only in
  // the statements and fiscal year that exist, none made (Rattacher makes
  // them when the expense is recorded).
  TDepense* NouvelleDepense(TJour Date);
  // The last one NouvelleDepense made, cancelled in its editor: deleted
  // (SupprimerDepense), and the last Ids of the expenses, their tariffs and
  // their components put back as NouvelleDepense found them when no record
  // made since remains, so that the file is as it was. False (nothing
  // done) for another expense.
  bool AbandonnerDepense(TDepense*& Depense);
  // An expense with every field given and the next piece code, its tariff
  // from the base's first day (the schedules' generator).
  TDepense* AjouterDepenseComplete(TJour Date, int32_t IdExercice, const std::string& NumeroPiece,
                                   const std::string& NumeroFacture, const std::string& Libelle, int32_t IdCompte,
                                   int32_t IdNature, int32_t IdReleveTVA, int32_t IdReleveBancaire);
  // Its tariffs with their components, then the expense.
  bool SupprimerDepense(TDepense*& Depense);
  // The rows a list deletes, in their order: an expense (IdComposant 0)
  // goes with its tariff; one of its components goes unless it is the last
  // one (the warning MessageDerniereComposition, and the next row); a row
  // whose expense or component is already gone is skipped. Answers the
  // number of things deleted.
  struct TLigneSuppression {
    int32_t IdDepense = 0;
    int32_t IdComposant = 0;
  };
  static constexpr const char* MessageDerniereComposition =
      "Suppression impossible. \r\nUne dépense doit être liée à au moins une composition.";
  int SupprimerLignes(const std::vector<TLigneSuppression>& Lignes);

  // --- changes, re-placing the expense ---
  bool SetDate(TDepense* Depense, TJour Date);
  // The expense moved to a new date, its fiscal year, VAT statement and bank
  // statement following it: those of the new date, found or created as for
  // a new expense (the bank statement of the same bank account; a cash
  // expense stays without one). Refused, with the message MessageRedater
  // gives shown as an error, when it would leave a bank statement that is
  // ticked or a VAT statement that is checked as declared; then nothing
  // changes. Answers True when the expense has the date. Without Faire (the
  // editor's new expense, which may be cancelled), only what exists is
  // taken, none made: a statement or fiscal year the new date lacks is left
  // to Rattacher, when the expense is recorded.
  bool Redater(TDepense* Depense, TJour Date, bool Faire = true);
  // Why the expense cannot move to the date (UTF-8), naming the statement
  // it would leave; empty when it can.
  std::string MessageRedater(const TDepense& Depense, TJour Date) const;
  // The texts typed for the expense, each taken whole: one over its width
  // (16 for the numbers, 50 for the label) is refused in the box (false),
  // the old one kept.
  bool SetLibelle(TDepense* Depense, const std::string& Libelle);
  bool SetNumeroFacture(TDepense* Depense, const std::string& Numero);
  bool SetNumeroPiece(TDepense* Depense, const std::string& Numero);
  bool SetExercice(TDepense* Depense, const TExercice* Exercice);
  bool SetReleveTVA(TDepense* Depense, const TReleveTVA* Releve);
  bool SetCompte(TDepense* Depense, const TCompte* Compte);
  bool SetReleveBancaire(TDepense* Depense, const TReleveBancaire* Releve);
  // 0 for nullptr or the same means; else 1, the bank statement following
  // a change between cash and bank.
  uint8_t SetNaturePaiement(TDepense* Depense, const TNaturePaiement* Nature);
  // The expense as its editor records it: a cash expense in no bank
  // statement, a bank expense filed in none in the statement of its day of
  // its bank account (the default one), an expense without VAT statement or
  // fiscal year in those of its day; what is missing made then. Showing the
  // expense makes and writes nothing. True when something moved.
  bool Rattacher(TDepense* Depense);

  // YYMMDD and a three-digit count: 1 + the expenses already of that day.
  void NumeroFactureDuJour(TJour Date, std::string& Numero) const;
  // The next due date of a schedule (Hebdomadaire ... Annuelle), on the day
  // of the month of the schedule's first due date where the month has it;
  // 0 for any other code.
  static TJour DateEcheanceSuivante(TJour Date, TJour DateReference, uint8_t Periodicite);

  // The check: an expense whose tariff has no component goes; a blank label
  // takes the first component's account label; a cash expense loses its
  // bank statement.
  void VerifierDepense(TDepense* Depense);
  void VerifierDepenses();

  // Once the whole file is read: an expense without piece code (a damaged
  // file) gets the next code of the series.
  void CompleterApresLecture();

  // The keys of an expense in one of the first five indexes, in order (a
  // probe of Sonde.h); each ends with the Id.
  static TSonde Cles(const TKOVAArticle& Depense, int NumeroIndex);

private:
  // AjouterDepense, the statements and fiscal year of the day made when
  // missing (Creer) or only found.
  TDepense* AjouterDepense(TJour Date, bool Creer);
  int CompterEntre(int NumeroIndex, const TSonde& De, const TSonde& A) const;
  bool ParcourirDepuis(int NumeroIndex, const TSonde& Sonde, int NombreCles, void* Param, TFonctionParcours Fonction,
                       void* Sender);
  // Stores a value of a field that an index sorts on and re-places the
  // expense; False when it is the same value.
  template <class TValeur>
  bool Changer(TDepense* Depense, TValeur TDepense::*Champ, TValeur Valeur);

  // The last Ids of the expenses, their tariffs and components before the
  // last NouvelleDepense, and the Id it gave (0: none to abandon).
  struct TNouvelle {
    int32_t Id = 0;
    int32_t Derniers[3] = {0, 0, 0};
  } FNouvelle;
  // The three tables whose last Ids a new expense advances, in that order.
  std::array<TTableArticle*, 3> TablesNouvelle() const;
};

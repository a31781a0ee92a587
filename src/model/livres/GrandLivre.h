#pragma once
// The general ledger ("Grand livre des écritures") of the base's current
// fiscal year: account by account, every posting derived from the year's
// expenses, sales and manual account movements, with a running balance.
// Nothing of it is stored: the table is built by Calculer. A year
// after the first opens with its reopening piece on its first day: the
// balances the year before left (SoldesExercice.h), so that each account of
// classes 1 to 5 closes the year at its balance since the first year. Each
// account reads as a block: a header, a row of column titles, its postings
// (by date, the year's reopening first, piece label, then creation order) with the balance after each,
// a total and a blank line. Accounts sort by their number as text.
//
// Calculer builds the ledger afresh, but when it is asked again for the
// same base and year with only documents noted as changed since
// (TSoldesExercices::NotesDepuis; the pricing stamp, the VAT option and the
// fiscal years as they were): then the rows of the documents not noted
// stay, those of the noted sales, of every expense when one is noted and of
// every movement when one is noted are posted again, the reopening (which
// the years before may have moved) too, and the accounts are closed again.
//
// The ledger books what the journals book (Passation.h): the same pieces,
// accounts and amounts, each posting on its piece's day (a payment on the
// payment's), so that each piece balances and each account's balance over
// the year is its balance over the year's journals.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/LignesReutilisees.h"
#include "model/livres/SourceLivres.h"

class TCompte;
class TDepense;
class TExercice;
class TKOVABase;
class TMouvementCompte;
struct TPassation;
class TVente;

class TData : public TKOVAArticle {
public:
  // Kinds of row, in their order within an account's block.
  static constexpr uint8_t GenreEntete = 0;
  static constexpr uint8_t GenreTitres = 1;
  static constexpr uint8_t GenreEcriture = 2;
  static constexpr uint8_t GenreTotal = 3;
  static constexpr uint8_t GenreVide = 4;

  explicit TData(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}

  int32_t IdVente = 0;
  int32_t IdDepense = 0;
  int32_t IdMouvement = 0;
  int32_t IdCompte = 0;
  int64_t Credit = 0;  // hundredths; the credit sum on a total row
  int64_t Debit = 0;   // hundredths; the debit sum on a total row
  int64_t Solde = 0;   // the account's running balance (credit - debit)
  int32_t Date = 0;    // the document's day; 0 on the other kinds
  uint8_t Genre = GenreEcriture;
  // A posting of the year's reopening: first of its account on its day.
  bool Reouverture = false;
  // The row's texts, kept by its table once for all the rows that show
  // them; empty when not set.
  const std::string& NumeroCompte() const { return *FNumeroCompte; }
  const std::string& LibelleCompte() const { return *FLibelleCompte; }
  const std::string& CodeJournal() const { return *FCodeJournal; }
  const std::string& LibellePiece() const { return *FLibellePiece; }
  const std::string& CodeTVA() const { return *FCodeTVA; }
  const std::string& Lettrage() const { return *FLettrage; }
  // The places of the account number and of the piece label among those of
  // the ledger being computed, equal for equal texts: what its sort reads
  // instead of the texts (set by TTableData::Calculer).
  uint32_t RangCompte = 0;
  uint32_t RangPiece = 0;

  // The documents and account, found by Id in the base of the row's table;
  // nullptr when the Id is 0 or not found.
  TVente* Vente() const;
  TDepense* Depense() const;
  TMouvementCompte* Mouvement() const;
  TCompte* Compte() const;

  // The date as dd/mm/yyyy, empty without date.
  std::string GetDate() const;
  // The amounts as text ("0,00" for zero).
  std::string GetDebit() const;
  std::string GetCredit() const;
  // The balance without sign, then " (D)" when it is negative, " (C)"
  // when it is positive: -1234 gives "12,34 (D)", 50 "0,50 (C)", 0 "0,00".
  std::string GetSolde() const;
  static std::string TexteSolde(int64_t Solde);

private:
  friend class TTableData;
  TKOVABase* BaseLigne() const;
  const std::string* FNumeroCompte = &TTextesGardes::Vide();
  const std::string* FLibelleCompte = &TTextesGardes::Vide();
  const std::string* FCodeJournal = &TTextesGardes::Vide();
  const std::string* FLibellePiece = &TTextesGardes::Vide();
  const std::string* FCodeTVA = &TTextesGardes::Vide();
  const std::string* FLettrage = &TTextesGardes::Vide();
};


class TTableData : public TTableArticle {
public:
  // Owns its rows; one index: account number (text), kind, date, the
  // reopening first, piece label, Id.
  TTableData();
  ~TTableData() override;

  // The base the ledger is read from: the open base when nullptr.
  TKOVABase* BaseDonnees = nullptr;
  TKOVABase* BaseDesDonnees() const;

  // Builds the ledger of the base's current fiscal year, or brings the
  // last one up to date (see above).
  void Calculer();
  // Empties the ledger, its rows kept for the next Calculer.
  void Vider() override;

  // The i-th row in display order, nullptr out of range.
  TData* Ligne(int I) const;
  // The i-th selected row, nullptr out of range.
  TData* LigneSelectionnee(int I) const;
  // The rows in display order, one text each with every field shown:
  // what the checking mode compares with a ledger built afresh.
  std::vector<std::string> TextesLignes() const;

  // The sums of the account being closed.
  int64_t SommeDebit = 0;
  int64_t SommeCredit = 0;
  int64_t SoldeCourant = 0;

  // --- building steps: the postings of the year's pieces and movements ---------------------------
  void AjouterMouvement(const TMouvementCompte& Mouvement);

  // --- the rows that close an account ---------------------------------------------------------------
  void AjouterEnteteCompte(const TData& Modele);
  void AjouterTitresColonnes(const TData& Modele);
  void AjouterTotalCompte(const TData& Modele);
  void AjouterLigneVide(const TData& Modele);

  // "Vente n°" + the sale's number + "-" + the guest's name and initial.
  static std::string LibelleVente(const TVente& Vente);
  // The expense's label + "-Dépense n°" + its invoice number + "-pièce n°"
  // + its piece number, at most 102 characters.
  static std::string LibelleDepense(const TDepense& Depense);

private:
  // A posting of the document on the account (nothing without account).
  friend class TRecepteurGrandLivre;
  void AjouterPieces(TKOVABase& Base);
  // The row made, nullptr when none.
  TData* AjouterPassation(const TPassation& Passation, const TVente* Vente, const TDepense* Depense, TJour Date,
                          const TExercice* Reouverture = nullptr);
  // A sale's posting: its piece label is the piece's number (the sale's,
  // or its settlement's reference) before the sale's label.
  TData* CreerLigneVente(const TVente& Vente, const TCompte* Compte, std::string_view CodeJournal, TJour Date,
                         std::string_view NumeroPiece);
  TData* CreerLigneDepense(const TDepense& Depense, const TCompte* Compte, std::string_view CodeJournal);
  // A movement's: its piece label is its piece number before its label.
  TData* CreerLigneMouvement(const TMouvementCompte& Mouvement, const TCompte* Compte);
  // A posting of the year's reopening: no document, the piece label its
  // piece number (ReferenceReouverture) before LibelleReouverture
  // (Passation.h), on the year's first day.
  TData* CreerLigneReouverture(const TExercice& Exercice, const TCompte* Compte, std::string_view CodeJournal,
                               std::string_view NumeroPiece);
  TData* AjouterLigne(std::unique_ptr<TData> Ligne, const TCompte* Compte);
  // A new row: one of the last fill's when there are some left.
  std::unique_ptr<TData> NouvelleLigne();
  TLignesReutilisees<TData> FReserve;
  // The texts the rows refer to, until Vider: a document's piece label and
  // lettering once per document, an account's number and label once per
  // account, a journal or VAT code once.
  TTextesGardes FTextes;
  const std::string& CodeGarde(std::string_view Code);
  std::vector<const std::string*> FCodesTextes;
  struct TTextesCompte {
    const std::string* Numero;
    const std::string* Libelle;
  };
  std::unordered_map<int32_t, TTextesCompte> FTextesComptes;
  // A sale's lettering and the piece labels of its pieces (by piece
  // number), by its Id.
  struct TTextesPiece {
    const std::string* Lettrage = nullptr;
    std::vector<std::pair<const std::string*, const std::string*>> Libelles;
  };
  std::unordered_map<int32_t, TTextesPiece> FTextesVentes;
  // The document whose piece label and lettering are kept: its kind (0
  // when none) and Id.
  uint8_t FGenreTextes = 0;
  int32_t FIdTextes = 0;
  const std::string* FLibellePiece = nullptr;
  const std::string* FLettrage = nullptr;
  // True when the document's texts are kept; else it becomes the one.
  bool TextesDocument(uint8_t Genre, int32_t Id);
  void OublierTextesDocument() { FGenreTextes = 0; }
  void AjouterFermeture(const TData& Modele, uint8_t Genre);
  // The ranks of the postings' account numbers and piece labels.
  void Ranger();
  // Closes the accounts, while the postings are loading: the header,
  // titles, total and blank rows of every block, then the balances.
  void Cloturer();
  std::string CodeJournalGenre(uint8_t Genre) const;
  // While the ledger is computed: the codes of the journals by kind.
  bool FCodesGardes = false;
  std::string FCodesJournaux[8];
  // While the ledger is computed: the first posting of each account.
  std::vector<const TData*> FPremieresLignes;
  // What the rows were built from; Base nullptr when they are not the last
  // Calculer's.
  using TSource = TSourceLivres;
  TSource FSource;
  static TSource Source(TKOVABase& Base, const TExercice* Exercice);
  // The rows of the documents noted since the last Calculer posted again;
  // False (nothing done) when the ledger is to be built afresh.
  bool MettreAJour(TKOVABase& Base, const TExercice& Exercice);
};

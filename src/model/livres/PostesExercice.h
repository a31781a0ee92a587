#pragma once
// The postings of one fiscal year, each with the piece it belongs to: what
// the general ledger books (GrandLivre.h), for the screens that read an
// account's postings or the year's charges and products (the account
// listing, the statements' account details, the income statement). The
// pieces are those of the one posting rule (Passation.h); the year's manual
// account movements follow, each its own piece, credit side then debit
// side. Nothing is kept.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Dates.h"

class TCompte;
class TDepense;
class TExercice;
class TJournal;
class TKOVAArticle;
class TKOVABase;
class TReleveBancaire;
class TMouvementCompte;
class TTVA;
class TVente;

struct TPosteExercice {
  // The document of the piece: a sale (its day's piece, a payment's, a
  // voucher's...), an expense or a manual movement; none of them for a
  // piece that has no document of its own.
  TVente* Vente = nullptr;
  TDepense* Depense = nullptr;
  TMouvementCompte* Mouvement = nullptr;
  // The piece's day, and its rank in the walk: the postings of one piece
  // follow each other and share it.
  TJour Date = 0;
  uint32_t Piece = 0;
  TJournal* Journal = nullptr;
  TCompte* Compte = nullptr;  // nullptr: missing from the chart
  int64_t Montant = 0;
  bool AuCredit = false;
  TTVA* TVA = nullptr;            // the rate of a VAT posting
  std::string_view NumeroPiece;   // a payment's reference, an expense's or a movement's piece number
  std::string_view CodeTVA;       // an expense's charge: its VAT code
  // The record the piece books (TPassation::Document), the movement for a
  // movement; nullptr for the reopening.
  const TKOVAArticle* Document = nullptr;

  int64_t Debit() const { return AuCredit ? 0 : Montant; }
  int64_t Credit() const { return AuCredit ? Montant : 0; }
  // Whether the closing journal holds it (a year's result carried to the
  // balance sheet).
  bool EnCloture() const;
};

// Every posting of the fiscal year, in turn; nothing without a year. The
// progress window moves on at each sale, expense and movement of the year.
void ParcourirPostesExercice(TKOVABase& Base, const TExercice* Exercice,
                             const std::function<void(const TPosteExercice&)>& Recevoir);

// The postings one document brings to the fiscal year, as the walk of the
// year gives them: Genre a TSoldesExercices::TGenreDocument (a sale, with
// its payments, settlements and vouchers of the year; an expense or a
// movement of the year), Id the document's; nothing for a document gone or
// of another year.
void ParcourirPostesDocument(TKOVABase& Base, const TExercice& Exercice, uint8_t Genre, int32_t Id,
                             const std::function<void(const TPosteExercice&)>& Recevoir);

// What the walk of the fiscal year gives of its reopening alone: the
// balances the year before left (nothing for the first year).
void ParcourirPostesReouverture(TKOVABase& Base, const TExercice& Exercice,
                                const std::function<void(const TPosteExercice&)>& Recevoir);
// The postings of several documents (Cles: TSoldesExercices' keys, sorted,
// as DocumentsARepasser gives them) in the order the walk of the fiscal
// year gives the pieces they share: the expenses in the year's order, the
// sales, then the movements in the year's order; Document is called before
// each document's postings (each document's pieces numbered from its own
// first). A document gone, or with nothing in the year, brings nothing.
void ParcourirPostesDocuments(TKOVABase& Base, const TExercice& Exercice, const std::vector<int64_t>& Cles,
                              const std::function<void()>& Document,
                              const std::function<void(const TPosteExercice&)>& Recevoir);

// The treasury's postings, as the same rule books them, whatever the
// fiscal year: those of the pieces filed in the bank statement (its
// payments, expenses, partner settlements, reimbursed vouchers and
// movements), or those of the pieces dated in the days. Only the postings
// of Journal are given, and the movements' postings on Compte (a
// treasury account and its journal go together).
void ParcourirPostesReleveBancaire(TKOVABase& Base, const TReleveBancaire& Releve, const TJournal* Journal,
                                   const TCompte* Compte, const std::function<void(const TPosteExercice&)>& Recevoir);
void ParcourirPostesTresorerie(TKOVABase& Base, TJour Debut, TJour Fin, const TJournal* Journal,
                               const TCompte* Compte, const std::function<void(const TPosteExercice&)>& Recevoir);

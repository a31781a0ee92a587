#pragma once
// Manual account movements (unit WinMouvementCompte): one amount taken from
// a credit account and put on a debit account of the chart, dated, in a
// journal and a fiscal year, with a means of payment, a label, a piece
// number and a piece code shared with the sales and the expenses. Also the
// two legacy tables that only old files carry: the movement labels of files
// older than 4.9.9.0 (unit WinLibelleMouvement4990), from which those
// movements take their label and side, and the contact kinds of files older
// than 5.0.0.0 (unit WinGenreContact4999), read and dropped.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/Sonde.h"

class TCompte;
class TCompteBancaire;
class TExercice;
class TJournal;
class TNaturePaiement;
class TReleveBancaire;

class TMouvementCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNumeroPiece = 16;
  static constexpr size_t LongueurCode = 4;
  static constexpr size_t LongueurLibelle = 120;

  int32_t IdCompteCredit = 0;  // 0: none
  int32_t IdCompteDebit = 0;   // 0: none
  int32_t IdNaturePaiement = 0;
  int32_t IdJournal = 0;
  int32_t IdExercice = 0;
  TJour Date = 0;
  int32_t Montant = 0;  // hundredths
  // Ticked on its bank statement. Not stored: after a file is read it is
  // the reconciled flag of the movement's statement.
  uint8_t Pointe = 0;
  std::string NumeroPiece;
  std::string Code;  // the piece code; empty only until a file is read whole
  std::string Libelle;
  // Files older than 4.9.9.0: the legacy label the record names (which
  // gives its label and the side of its one account). Not stored.
  int32_t IdLibelle4990 = 0;

  // The stored record: 175 bytes; 170 from 4.9.9.1 (no code), 174 from
  // 4.9.9.0 (an int32 dropped instead of the code), 53 below 4.9.9.0 (one
  // account and a legacy label instead of the text).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    if (v.EstVersionAnterieure(4, 9, 9, 0)) {
      v.Int32(IdCompteCredit);  // its side comes from the legacy label
      v.Int32(IdNaturePaiement);
      v.Int32(IdJournal);
      v.Int32(IdLibelle4990);
      v.Int32(IdExercice);
      v.Ignorer(4);
    } else {
      v.Int32(IdCompteCredit);
      v.Int32(IdCompteDebit);
      v.Int32(IdNaturePaiement);
      v.Int32(IdJournal);
      v.Int32(IdExercice);
      if (v.EstVersionAnterieure(4, 9, 9, 1))
        v.Ignorer(4);
      else if (!v.EstVersionAnterieure(4, 9, 9, 4))
        v.Chaine(Code, LongueurCode);
      v.Chaine(Libelle, LongueurLibelle);
    }
    v.Int32(Montant);
    v.Chaine(NumeroPiece, LongueurNumeroPiece);
    v.Int32(Date);
    if constexpr (V::Lecture)
      if (v.EstVersionAnterieure(4, 9, 9, 0)) PrendreLibelle4990();
  }

  // Lookups in the movement's base; nullptr when the Id finds nothing.
  TCompte* CompteCredit() const;
  TCompte* CompteDebit() const;
  TJournal* Journal() const;
  TNaturePaiement* NaturePaiement() const;
  TExercice* Exercice() const;
  // Store the account's Id (0 for nullptr) and re-place the movement in its
  // table's indexes.
  void SetCompteCredit(const TCompte* Compte);
  void SetCompteDebit(const TCompte* Compte);
  // Nothing when the record is the one the current Id finds; else store its
  // Id (0 for nullptr) and re-place the movement.
  void SetJournal(const TJournal* Journal);
  void SetNaturePaiement(const TNaturePaiement* Nature);
  void SetExercice(const TExercice* Exercice);
  void SetDate(TJour Jour);
  // The typed texts, each taken whole: the piece number keeps the digits of
  // the text (16 at most), the label 120 characters at most; over its width
  // a text is refused in one box (false), the old one kept.
  bool SetNumeroPiece(const std::string& Texte);
  bool SetLibelle(const std::string& Texte);
  // The label of its fiscal year; empty without one.
  std::string LibelleExercice() const;
  // The statement, covering its date, of the bank account whose account is
  // its debit account (or else its credit account) when that is a bank
  // account; nullptr otherwise.
  TReleveBancaire* ReleveBancaire() const;
  // The bank account of that statement; nullptr without statement.
  TCompteBancaire* CompteBancaire() const;

private:
  void Replacer();
  // The label and the side of its one account from its legacy label: side
  // 0 makes the account the debit account. A label that the legacy table
  // does not hold leaves no label and the account as credit account.
  void PrendreLibelle4990();
};

// Indexes, equal keys allowed except the last: 0 credit account, fiscal
// year, date; 1 debit account, fiscal year, date; 2 journal, fiscal year,
// date; 3 fiscal year, date; 4 date; 5 code (ComparerNumeros), refused.
//
// Counts and walk starts are found by a probe: the position a movement with
// the query's keys would take in the index (before every equal one), found
// by halving. A walk visits the movements from there while the walked keys
// stay equal, taking the next movement before each call (a call may change
// the movement's keys); it stops when a call answers True and answers the
// last answer (False when nothing was called). Fonction(Contexte, movement,
// Param).
class TTableMouvementCompte : public TTableArticle {
public:
  explicit TTableMouvementCompte(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexCredit = 0;
  static constexpr int IndexDebit = 1;
  static constexpr int IndexJournal = 2;
  static constexpr int IndexExercice = 3;
  static constexpr int IndexDate = 4;
  static constexpr int IndexCode = 5;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new movement dated today, with its piece number (YYMMDD and the Id it
  // is about to get) and the next piece code; nullptr when refused. The
  // caller sets its journal, means of payment and fiscal year.
  TMouvementCompte* AjouterMouvement();
  bool SupprimerMouvement(TMouvementCompte*& Mouvement) { return Supprimer(Mouvement); }
  TMouvementCompte* ChercherParId(int32_t Id) const { return static_cast<TMouvementCompte*>(ArticleParId(Id)); }
  TMouvementCompte* MouvementTrie(int Position, int NumeroIndex) const {
    return static_cast<TMouvementCompte*>(Article(Position, NumeroIndex, false));
  }
  // The movement of the greatest piece code (the last of the code index);
  // nullptr when the table is empty.
  TMouvementCompte* PlusGrandCode() const { return MouvementTrie(Nombre() - 1, IndexCode); }
  TMouvementCompte* MouvementSelectionne(int N) const { return static_cast<TMouvementCompte*>(ArticleSelectionne(N)); }

  // --- counts (F: the base's current fiscal year; 0 without it) ---
  int CompterParJournal(const TJournal* Journal) const;
  int CompterCreditsExercice(const TCompte* Compte, int32_t IdExercice) const;
  int CompterDebitsExercice(const TCompte* Compte, int32_t IdExercice) const;
  int CompterCredits(const TCompte* Compte) const;
  int CompterDebits(const TCompte* Compte) const;
  // Dated from Debut to Fin; with Fin before Debut, 0 or below.
  int CompterEntreDates(TJour Debut, TJour Fin) const;
  int CompterExerciceCourant() const;
  int CompterParExercice(int32_t IdExercice) const;
  // The movements of the journal in every fiscal year.
  int CompterJournalTousExercices(const TJournal* Journal) const;

  // --- walks ---
  bool ParcourirCredits(int32_t IdCompte, void* Param, TFonctionParcours Fonction, void* Contexte);
  bool ParcourirDebits(int32_t IdCompte, void* Param, TFonctionParcours Fonction, void* Contexte);
  bool ParcourirCreditsExercice(int32_t IdCompte, int32_t IdExercice, void* Param, TFonctionParcours Fonction,
                                void* Contexte);
  bool ParcourirDebitsExercice(int32_t IdCompte, int32_t IdExercice, void* Param, TFonctionParcours Fonction,
                               void* Contexte);
  bool ParcourirCreditsExerciceCourant(int32_t IdCompte, void* Param, TFonctionParcours Fonction, void* Contexte);
  bool ParcourirDebitsExerciceCourant(int32_t IdCompte, void* Param, TFonctionParcours Fonction, void* Contexte);
  bool ParcourirJournalExercice(int32_t IdJournal, int32_t IdExercice, void* Param, TFonctionParcours Fonction,
                                void* Contexte);
  bool ParcourirJournal(int32_t IdJournal, void* Param, TFonctionParcours Fonction, void* Contexte);
  bool ParcourirExercice(int32_t IdExercice, void* Param, TFonctionParcours Fonction, void* Contexte);
  bool ParcourirExerciceCourant(void* Param, TFonctionParcours Fonction, void* Contexte);
  // The movements of the current fiscal year with the account as debit
  // account, then those with it as credit account, each once; Param of
  // each call is the walk's own list of Ids (a TTableInt*).
  bool ParcourirCompte(int32_t IdCompte, TFonctionParcours Fonction, void* Contexte);
  // The movements dated within the statement whose bank account is the
  // statement's; every one is visited (True does not stop this walk).
  bool ParcourirReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction, void* Contexte);

  // Every movement on the former account, credit side then debit side, gets
  // the new one (the chart's cash or bank account changed).
  void ReporterCompte(const TCompte* Ancien, const TCompte* Nouveau);

  // Once the whole file is read: a movement of a file older than its piece
  // codes gets the next code of the series (after every sale's and
  // expense's), in record order; every movement takes the reconciled flag
  // of its bank statement.
  void CompleterApresLecture();

  // The keys of a movement in one of the first five indexes, in order (a
  // probe of Sonde.h).
  static TSonde Cles(const TKOVAArticle& Mouvement, int NumeroIndex);

private:
  int CompterEntre(int NumeroIndex, const TSonde& De, const TSonde& A) const;
  bool ParcourirDepuis(int NumeroIndex, const TSonde& Sonde, int NombreCles, void* Param, TFonctionParcours Fonction,
                       void* Contexte);
  // The Id of the base's current fiscal year; 0 without it.
  int32_t IdExerciceCourant() const;
};

// A legacy movement label (files older than 4.9.9.0).
class TLibelleMouvement4990 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  uint8_t Sens = 0;  // 0: its movements debit their account; else they credit it
  std::string Libelle;

  // The stored record, 56 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Octet(Sens);
    v.Chaine(Libelle, 50);
  }
};

// Read only from files older than 4.9.9.0, never written; no index.
class TTableLibelleMouvement4990 : public TTableArticle {
public:
  explicit TTableLibelleMouvement4990(TComposant* AOwner, bool Possede = true) : TTableArticle(AOwner, Possede) {}
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  TLibelleMouvement4990* ChercherParId(int32_t Id) const {
    return static_cast<TLibelleMouvement4990*>(ArticleParId(Id));
  }
};

// Read only from files older than 5.0.0.0: its records (an Id and a
// string[50]) are read and dropped, so the table stays empty.
class TTableGenreContact4999 : public TTableArticle {
public:
  explicit TTableGenreContact4999(TComposant* AOwner, bool Possede = true) : TTableArticle(AOwner, Possede) {}
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
};

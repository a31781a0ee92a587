#pragma once
// What one account of a two-sided statement is made of in the current
// fiscal year, the part the balance sheet and the income statement share:
// the rows (headings, postings and sub-totals grouped by piece), the
// accounts listed, the reading of the year's postings on them as the
// general ledger books them (PostesExercice.h), and the texts common to
// both grids. Each statement says which amounts a posting's row carries.
// Plain C++; texts are Windows-1252.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/livres/SourceLivres.h"

class TCompte;
class TDepense;
class TExercice;
class TJournal;
class TKOVABase;
class TMouvementCompte;
class TTVA;
class TVente;
struct TPosteExercice;

class TLigneDetailEtat : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr uint8_t GenreEntete = 0;
  static constexpr uint8_t GenreEcriture = 1;
  static constexpr uint8_t GenreSousTotal = 2;
  static constexpr size_t LongueurLibelle = 120;
  static constexpr size_t LongueurNumeroPiece = 16;
  static constexpr size_t LongueurLettrage = 4;

  TJour Date = 0;
  uint8_t Genre = GenreEcriture;
  std::string Libelle;  // a heading row's text
  std::string NumeroPiece;
  std::string Lettrage;
  // The record behind a posting or a sub-total (at most one; none on a
  // heading), the posting's journal, VAT rate and account. Not owned.
  TVente* Vente = nullptr;
  TDepense* Depense = nullptr;
  TMouvementCompte* Mouvement = nullptr;
  TJournal* Journal = nullptr;
  TTVA* TVA = nullptr;
  TCompte* Compte = nullptr;
  // The document of a posting or a sub-total (TGenreDocument << 32 | Id, as
  // the books' notes know it), SansDocument for the fiscal year's
  // reopening, 0 for a heading.
  static constexpr int64_t SansDocument = -1;
  int64_t Document = 0;
  // A sub-total: the documents of the other pieces of its day and
  // lettering, whose sums it carries too (Document the smallest of all).
  std::vector<int64_t> AutresDocuments;
};

class TTableDetailEtat : public TTableArticle {
public:
  // The base the listing reads: the open base when nullptr.
  TKOVABase* BaseEcritures = nullptr;
  TKOVABase* BaseDesEcritures() const;

  // The account shown, and it followed by its sub-accounts (not owned).
  TCompte* Compte = nullptr;
  std::vector<TCompte*> Comptes;

  // Nothing for nullptr or the account shown; else the accounts and the
  // rows again.
  void SetCompte(TCompte* ACompte);
  // The rows of the base's current fiscal year: brought up to date when
  // they were read for the same accounts in the same year with only
  // documents noted as changed since (TSoldesExercices::NotesDepuis; the
  // pricing stamp, the VAT option and the fiscal years as they were): the
  // rows of those documents' pieces taken out (with those of any other
  // document of these pieces), their postings and the reopening's read
  // again, the totals summed again and the selection read again from the
  // base's; read afresh otherwise, as when a posting falls into a piece
  // of a document not noted. The rows are those a reading makes.
  void Remplir();
  // The posting rows selected again as a fill selects them: those whose
  // record is selected in the base.
  void SelectionnerSelonBase();
  void Vider() override;

  bool CompteListe(const TCompte* ACompte) const;
  // The rows in display order, one text each with every field shown, the
  // grand totals last: what the checking mode compares with the rows read
  // afresh.
  std::vector<std::string> TextesLignes() const;

  // The heading texts of an expense's and a sale's pieces.
  static std::string LibelleDepense(const TDepense& Depense);
  static std::string LibelleVente(const TVente& Vente);

  TLigneDetailEtat* LigneDetail(int I) const { return static_cast<TLigneDetailEtat*>(Article(I, 0, false)); }
  TLigneDetailEtat* LigneDetailSelectionnee(int I) const {
    return static_cast<TLigneDetailEtat*>(ArticleSelectionne(I));
  }

protected:
  // Sorted by date, lettering, kind, the amount CleMontant compares,
  // account number (rows without account first), piece number; equal keys
  // allowed.
  explicit TTableDetailEtat(TComparateurArticles CleMontant);

  // The record a posting or a sub-total comes from.
  struct TSource {
    TVente* Vente = nullptr;
    TDepense* Depense = nullptr;
    TMouvementCompte* Mouvement = nullptr;
    int64_t Document = 0;
    bool Selectionne = false;
  };

  // A piece of the year as the rows show it: its document, day, lettering
  // code and heading, and how many postings it made on the listed accounts.
  struct TPiece : TSource {
    TJour Date = 0;
    std::string Lettrage;
    std::string Libelle;
    int Postees = 0;
  };
  // One posting of the piece on a listed account.
  virtual void Poster(TPiece& Piece, const TPosteExercice& Poste) = 0;
  // After the piece's last posting: its heading (unless the piece has one)
  // and its sub-total when it posted something; the piece sums back to 0.
  virtual void Terminer(TPiece& Piece) = 0;
  // An empty row of the statement's kind.
  virtual std::unique_ptr<TLigneDetailEtat> NouvelleLigne() = 0;
  // An empty table of the statement's kind; the amounts of a row of it, or
  // its grand totals for nullptr, as text (TextesLignes).
  virtual std::unique_ptr<TTableDetailEtat> TableVide() const = 0;
  virtual std::string TexteMontants(const TLigneDetailEtat* Ligne) const = 0;
  // All totals back to 0 before the rows are read again.
  virtual void RemettreTotaux() = 0;
  // The piece's sums added to its sub-total row.
  virtual void PorterSousTotal(TLigneDetailEtat& SousTotal) = 0;
  // The grand totals summed again from the posting rows, as a reading sums
  // them.
  virtual void TotaliserLignes() = 0;

  // The VAT rate a posting's row shows: a VAT posting's own, else its
  // account's; nullptr without.
  TTVA* TauxPoste(const TPosteExercice& Poste) const;
  // An empty row of that kind for the record's piece.
  std::unique_ptr<TLigneDetailEtat> NouvelleLigneDe(uint8_t Genre, const TSource& Source, TJour Date,
                                                    const std::string& Lettrage);
  // A heading row unless the piece has one already.
  void AjouterEntete(TJour Date, const std::string& Lettrage, const std::string& Libelle);
  // A new posting row of the record, without amounts; nullptr when the
  // table refuses it.
  TLigneDetailEtat* NouvelleEcriture(const TSource& Source, TJour Date, const std::string& Lettrage,
                                     TCompte* ACompte, TJournal* Journal, TTVA* TVA, const std::string& Piece);
  // The piece's sums on the sub-total row of its day and lettering: one
  // such row under the postings shown there, whatever number of pieces of
  // the walk share them (made for the first, the others' sums added).
  void AjouterSousTotal(const TSource& Source, TJour Date, const std::string& Lettrage);
  TLigneDetailEtat* ChercherLigne(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                  const std::string& NumeroPiece, const TTVA* TVA = nullptr) const;
  // The key of a posting row: the piece (day, lettering), the account, the
  // piece number and the rate of a VAT posting (0 for another).
  static std::tuple<TJour, std::string, int32_t, std::string, int32_t> CleEcriture(TJour Date, const std::string& Lettrage,
                                                                                  const TCompte* ACompte,
                                                                                  const std::string& NumeroPiece,
                                                                                  const TTVA* TVA);

  using TClePiece = std::pair<TJour, std::string>;
  using TCleEcriture = std::tuple<TJour, std::string, int32_t, std::string, int32_t>;
  std::set<TClePiece> Entetes;
  std::map<TClePiece, TLigneDetailEtat*> SousTotaux;
  std::map<TCleEcriture, TLigneDetailEtat*> Ecritures;

private:
  // What the rows were last read from and for which accounts (their Ids);
  // Base nullptr when they are not kept.
  TSourceLivres FSource;
  std::vector<int32_t> FQuestion;
  std::vector<int32_t> IdsComptes() const;
  // The walk's piece under way, given each posting of the walk in turn.
  struct TParcours;
  void Prendre(TParcours& Parcours, const TPosteExercice& Poste);
  // The rows brought up to date as Remplir says; False when they are to be
  // read afresh.
  bool MettreAJour(TKOVABase& Base, const TExercice& Exercice);
};

// The table of one statement's rows of type TLigne.
template <class TLigne>
class TTableDetailEtatDe : public TTableDetailEtat {
public:
  // The i-th row in display order; the row of the i-th selected Id.
  TLigne* Ligne(int I) const { return static_cast<TLigne*>(LigneDetail(I)); }
  TLigne* LigneSelectionnee(int I) const { return static_cast<TLigne*>(LigneDetailSelectionnee(I)); }
  // The posting row of the piece on that account with that piece number
  // and the rate of a VAT posting (the rates share their general account);
  // nullptr when none.
  TLigne* ChercherEcriture(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                           const std::string& NumeroPiece, const TTVA* TVA = nullptr) const {
    return static_cast<TLigne*>(ChercherLigne(Date, Lettrage, ACompte, NumeroPiece, TVA));
  }

protected:
  using TTableDetailEtat::TTableDetailEtat;
  std::unique_ptr<TLigneDetailEtat> NouvelleLigne() override { return std::make_unique<TLigne>(this); }
};

// The first N characters of a text.
std::string CouperDetailEtat(const std::string& Texte, size_t N);
// The text of the columns both grids open with: account number, account
// label, journal code, piece number, lettering (0 to 4); "" for another.
std::string TexteColonneDetailEtat(const TLigneDetailEtat& Ligne, int Colonne);
// A heading row's text: the date, "-", the heading.
std::string TexteEnteteDetailEtat(const TLigneDetailEtat& Ligne);
// "Modifier..." with a selected row; "Supprimer..." when the first one
// comes from a movement.
struct TBoutonsDetailEtat {
  bool Modifier = false;
  bool Supprimer = false;
};
TBoutonsDetailEtat BoutonsDetailEtat(const TTableDetailEtat& Table);

#pragma once
// The cash statement of the working period as the cash screen and the text
// export show it: a row per piece the one posting rule books on the cash
// account (a payment received in cash, an expense paid in cash, a manual
// movement: ParcourirPostesTresorerie, debits in, credits out), the
// postings before the period making its opening balance, and for each
// calendar month an opening row with the balance brought forward and a
// closing row with the month's totals and the balance carried. Plain C++: tested without a
// display. Texts are Windows-1252.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TDepense;
class TKOVABase;
class TMouvementCompte;
class TPaiement;
struct TPosteExercice;
class TVente;

class TAffMouvementCaisse : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr uint8_t GenreOuverture = 0;
  static constexpr uint8_t GenreMouvement = 1;
  static constexpr uint8_t GenreCloture = 2;
  // Which record a movement row stands for.
  enum TOrigine : uint8_t { OrigineAucune = 0, OriginePaiement = 1, OrigineDepense = 2, OrigineMouvement = 3 };

  int32_t IdArticle = 0;  // the payment, expense or movement; 0 on month rows
  uint8_t Origine = OrigineAucune;
  uint8_t Genre = GenreMouvement;
  std::string NumeroPiece;  // 16 characters
  std::string Libelle;      // 50 characters
  TJour Date = 0;
  int64_t Position = 0;  // month rows only
  int64_t MontantSortie = 0;  // hundredths: the sums of its piece's postings, of its month's on a closing row
  int64_t MontantEntree = 0;
  std::string TexteSortie, TexteEntree, TextePosition, LibelleExercice, TexteDate;
  // Month rows: their date as shown across the first columns.
  std::string TexteDateMois;

  bool EstLigneMois() const { return Genre != GenreMouvement; }
  // The record behind the row in the table's base; nullptr when the row
  // stands for another kind or the record is gone.
  TPaiement* Paiement() const;
  TVente* Vente() const;  // the payment's sale
  TDepense* Depense() const;
  TMouvementCompte* MouvementCompte() const;

private:
  TKOVABase* BaseLigne() const;
};

// Index 0: date, then kind (opening, movement, closing), then piece number
// as text, ascending, equal keys allowed.
class TTableAffMouvementCaisse : public TTableArticle {
public:
  static constexpr size_t LongueurPiece = 16;
  static constexpr size_t LongueurLibelle = 50;

  explicit TTableAffMouvementCaisse(TComposant* AOwner = nullptr);

  TKOVABase* Source = nullptr;  // the base of the last fill, not owned
  // The balance brought into the period.
  int64_t SoldeInitial = 0;

  // Rebuilds the rows for the open base's working period (its DebutPeriode
  // to its FinPeriode); without month rows for the text export.
  void Remplir(bool SansLignesMois);
  void Remplir(TKOVABase& Base, bool SansLignesMois);
  // The rows selected again as a fill selects them: those whose record (a
  // payment's sale) is selected in the base.
  void SelectionnerSelonBase();

  TAffMouvementCaisse* Ligne(int i) const { return static_cast<TAffMouvementCaisse*>(Article(i, 0, false)); }
  TAffMouvementCaisse* LigneSelectionnee(int i) const {
    return static_cast<TAffMouvementCaisse*>(ArticleSelectionne(i));
  }

  // An opening and a closing row for each calendar month the period
  // touches.
  void AjouterLignesMois();
  // The running position over the rows in index order: each opening row
  // takes it, each closing row takes it with the month's totals.
  void CalculerPositions();

private:
  TJour Debut = 0, Fin = 0;
  // A movement row for the piece of the posting, its texts its document's;
  // Selectionnee: whether its record, or for a payment its sale, is
  // selected in the base.
  std::unique_ptr<TAffMouvementCaisse> NouvelleLigne(const TPosteExercice& Poste, bool& Selectionnee);
  int64_t Solde = 0;
  TAffMouvementCaisse* AjouterLigne(std::unique_ptr<TAffMouvementCaisse> Ligne, bool Selectionnee);
};

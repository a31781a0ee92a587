#pragma once
// What went through one bank statement, as the bank movements view and the
// text export show it: a row per piece filed in it (a bank payment, an
// expense, a manual movement, a gift-box voucher reimbursed, a partner
// sale paid), with what the one posting rule books on the bank account's
// account of the chart (ParcourirPostesReleveBancaire: debits in, credits
// out), its reconciliation mark and the account's running position from
// the balance carried into the statement.
// Plain C++: tested without a display. Texts are Windows-1252.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TDepense;
class TKOVABase;
class TMouvementCompte;
class TNaturePaiement;
class TPaiement;
class TRelationFactureCoffret;
class TRelationVentePartenaire;
class TReleveBancaire;
class TVente;
struct TPosteExercice;

class TAffMouvementBancaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr uint8_t GenrePosition = 0;
  static constexpr uint8_t GenreDepense = 1;
  static constexpr uint8_t GenrePaiement = 2;
  static constexpr uint8_t GenreCoffret = 3;
  static constexpr uint8_t GenrePartenaire = 4;
  static constexpr uint8_t GenreMouvement = 5;

  uint8_t Genre = GenrePosition;
  int32_t IdArticle = 0;  // the record of its kind
  uint8_t Pointe = 0;     // the record's mark when the row was built
  int64_t MontantSortie = 0;  // hundredths: the sums of its piece's postings
  int64_t MontantEntree = 0;
  int64_t Position = 0;
  TJour Date = 0;
  std::string NumeroPiece;  // 16 characters
  std::string Libelle, LibelleNature, TexteFacture, TexteDate;
  std::string TexteSortie, TexteEntree, TextePosition;
  int32_t IdNature = 0;  // the payment nature, for its icon

  bool EstPosition() const { return Genre == GenrePosition; }
  // The record of the row's kind (nullptr for another kind or when gone).
  TDepense* Depense() const;
  TPaiement* Paiement() const;
  TRelationFactureCoffret* Coffret() const;
  TRelationVentePartenaire* PartenaireVente() const;
  TMouvementCompte* MouvementCompte() const;
  // The sale of the payment, of the voucher or of the partner sale.
  TVente* Vente() const;
  TNaturePaiement* Nature() const;
  // When the value differs from the row's mark: the row and its record take
  // it (an expense's mark is flipped). Nothing on a position row. A tick
  // moves no posting: noted as a write that reaches nothing.
  void SetPointe(uint8_t Valeur);
  // The mark of the row's record now (the row's own for a position row or
  // a record gone).
  uint8_t PointeEnregistrement() const;

private:
  TKOVABase* BaseLigne() const;
};

// Index 0: date, then piece number as text, ascending, equal keys allowed.
class TTableAffMouvementBancaire : public TTableArticle {
public:
  static constexpr size_t LongueurPiece = 16;
  static constexpr const char* TexteAValider = "À valider";  // UTF-8

  explicit TTableAffMouvementBancaire(TComposant* AOwner = nullptr);

  TKOVABase* Source = nullptr;  // not owned
  int32_t IdReleve = 0;
  int64_t TotalEntree = 0;
  int64_t TotalSortie = 0;

  // Rebuilds the rows of the statement, with an opening and a closing
  // position row unless left out, from the open base.
  void Remplir(bool SansPositions);
  // Another statement: taken, and the rows rebuilt with position rows.
  void ChangerReleve(const TReleveBancaire* Releve);
  // The statement taken (nullptr ignored), the rows rebuilt without
  // position rows (the text export).
  void SetReleve(const TReleveBancaire* Releve);
  TReleveBancaire* Releve() const;
  // What a kept table reads again from the base when shown, since neither
  // moves the postings: each row's mark its record's (a tick), and the
  // first row whose record, or for a sale's piece its sale, is selected in
  // the base selected, as a fill selects it.
  void RelirePointes();
  void SelectionnerSelonBase();

  TAffMouvementBancaire* Ligne(int i) const { return static_cast<TAffMouvementBancaire*>(Article(i, 0, false)); }
  TAffMouvementBancaire* LigneSelectionnee(int i) const {
    return static_cast<TAffMouvementBancaire*>(ArticleSelectionne(i));
  }

private:
  // The balance carried into the statement last filled, and what it was
  // worked out from: the pricing and postings stamps, the count of the
  // documents the books noted then, and the documents (as the books note
  // them) whose records are filed in the statements before it. While
  // neither stamp moves and none of the documents noted since is filed
  // there, before or now, it stands: only a change of those moves it.
  struct TOuverture {
    const TKOVABase* Base = nullptr;
    int32_t IdReleve = 0;
    int64_t Montant = 0;
    uint64_t Prix = 0, Passation = 0, Notes = 0;
    // By kind of document (TSoldesExercices::TGenreDocument - 1), by Id.
    std::vector<bool> Documents[3];
    void Noter(int64_t Cle);
    bool Note(int64_t Cle) const;
  };
  TOuverture FOuverture;
  // The balance carried into the statement (TTableReleveBancaire::
  // SoldeDebutReleve), the kept one when it stands.
  int64_t Ouverture(const TReleveBancaire& Releve);
  void AjouterLigne(std::unique_ptr<TAffMouvementBancaire> Ligne, bool Selectionnee);
  // A row for the piece of the posting, its texts its document's;
  // Selectionnee: whether its record, or for a sale's piece its sale, is
  // selected in the base.
  std::unique_ptr<TAffMouvementBancaire> NouvelleLigne(const TPosteExercice& Poste, bool& Selectionnee);
};

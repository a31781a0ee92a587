/*
 * Gives the shared statement listing its debit, credit and balance amounts. For each piece the
 * base walk calls Poster once per posting, which feeds the row, the piece sums and the grand
 * totals together, then Terminer, which moves the piece sums to the sub-total row and clears them.
 * After a partial update TotaliserLignes replaces the grand totals, since Poster then saw just the
 * postings read again.
 */
#include "accounting/AffDetailBilan.h"

#include <memory>

#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/TVA.h"
#include "model/livres/PostesExercice.h"

TTableDetailCompte::TTableDetailCompte()
    : TTableDetailEtatDe<TDetailCompte>([](const TKOVAArticle* A, const TKOVAArticle* B) {
        // Rows of one piece run by rising credit, so a posting with a debit alone (credit 0) comes
        // before one with a positive credit.
        const int64_t a = static_cast<const TDetailCompte*>(A)->Credit;
        const int64_t b = static_cast<const TDetailCompte*>(B)->Credit;
        return a < b ? -1 : a > b ? 1 : 0;
      }) {}

void TTableDetailCompte::RemettreTotaux() {
  TotalDebit = TotalCredit = Solde = 0;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
}

std::unique_ptr<TTableDetailEtat> TTableDetailCompte::TableVide() const { return std::make_unique<TTableDetailCompte>(); }

std::string TTableDetailCompte::TexteMontants(const TLigneDetailEtat* Ligne) const {
  if (!Ligne) return std::to_string(TotalDebit) + "|" + std::to_string(TotalCredit) + "|" + std::to_string(Solde);
  const auto& l = static_cast<const TDetailCompte&>(*Ligne);
  return std::to_string(l.Debit) + "|" + std::to_string(l.Credit) + "|" + std::to_string(l.Solde);
}

void TTableDetailCompte::TotaliserLignes() {
  int64_t debit = 0, credit = 0;
  // Sub-totals repeat the amounts of the postings above them, so counting them too would double
  // the totals.
  for (const TKOVAArticle* a : Articles)
    if (const auto* l = static_cast<const TDetailCompte*>(a); l->Genre == TLigneDetailEtat::GenreEcriture) {
      debit += l->Debit;
      credit += l->Credit;
    }
  TotalDebit = debit;
  TotalCredit = credit;
  Solde = credit - debit;
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
}

void TTableDetailCompte::PorterSousTotal(TLigneDetailEtat& SousTotal) {
  auto& s = static_cast<TDetailCompte&>(SousTotal);
  // Added, not assigned: pieces with the same date and lettering share this row, so credits of 100
  // and then 40 leave 140.
  s.Debit += TotalPieceDebit;
  s.Credit += TotalPieceCredit;
  s.Solde += SoldePiece;
}

void TTableDetailCompte::Poster(TPiece& S, const TPosteExercice& P) {
  const std::string Piece = CouperDetailEtat(std::string(P.NumeroPiece), TDetailCompte::LongueurNumeroPiece);
  // Postings with the same key share a row: debits of 100 and 50 show as one debit of 150. A
  // movement skips both this search and the registration below, so its postings stay apart.
  TDetailCompte* l = S.Mouvement ? nullptr : ChercherEcriture(S.Date, S.Lettrage, P.Compte, Piece, P.TVA);
  if (!l) {
    l = static_cast<TDetailCompte*>(NouvelleEcriture(S, S.Date, S.Lettrage, P.Compte, P.Journal, TauxPoste(P), Piece));
    if (!l) return;
    if (!S.Mouvement) Ecritures[CleEcriture(S.Date, S.Lettrage, P.Compte, Piece, P.TVA)] = l;
  }
  const int64_t Montant = P.Montant;
  if (!P.AuCredit) {
    l->Debit += Montant;
    TotalPieceDebit += Montant;
    TotalDebit += Montant;
    SoldePiece -= Montant;
    Solde -= Montant;
  } else {
    l->Credit += Montant;
    TotalPieceCredit += Montant;
    TotalCredit += Montant;
    SoldePiece += Montant;
    Solde += Montant;
  }
  // The credit is a key of the display order.
  Replacer(l);
  if (S.Selectionne) Selectionner(l->Id);
  ++S.Postees;
}

void TTableDetailCompte::Terminer(TPiece& S) {
  // A piece whose rows were all refused gets neither heading nor sub-total, but its sums are still
  // cleared for the next piece.
  if (S.Postees > 0) {
    AjouterEntete(S.Date, S.Lettrage, S.Libelle);
    AjouterSousTotal(S, S.Date, S.Lettrage);
  }
  TotalPieceDebit = TotalPieceCredit = SoldePiece = 0;
}

// --- the grid's texts ---------------------------------------------------------------------------------------

std::string TexteSoldeDetailBilan(int64_t Solde) {
  return FormaterMontant(Solde) + (Solde >= 1 ? "(c)" : Solde < 0 ? "(d)" : "");
}

std::string TexteColonneDetailBilan(const TDetailCompte& Ligne, int Colonne) {
  switch (Colonne) {
    case cdbDebit: return FormaterMontant(Ligne.Debit);
    case cdbCredit: return FormaterMontant(Ligne.Credit);
    case cdbSolde: return TexteSoldeDetailBilan(Ligne.Solde);
    case cdbTVA: return Ligne.TVA ? FormaterMontant(Ligne.TVA->Taux()) + "%" : std::string();
    default: return TexteColonneDetailEtat(Ligne, Colonne);
  }
}

/*
 * Builds the detail behind an income statement amount, piece by piece. Poster takes one posting at
 * a time, adds it to the MontantHT of its row and notes in FParts what the piece brings to that
 * row. Terminer closes the piece: it derives the amounts including VAT from FParts, adds the
 * heading and the sub-total, then empties the piece's state. MontantHT and its totals therefore
 * grow with each posting, while MontantTTC and its totals are complete only once Terminer has run.
 */
#include "accounting/AffDetailResultat.h"

#include <memory>

#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/Vente.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/PostesExercice.h"

// Rows are ordered by signed MontantHT. The comparison avoids a subtraction, whose 64-bit result
// could change sign once narrowed to the int returned.
TTableEcritureResultat::TTableEcritureResultat()
    : TTableDetailEtatDe<TEcritureResultat>([](const TKOVAArticle* A, const TKOVAArticle* B) {
        const int64_t a = static_cast<const TEcritureResultat*>(A)->MontantHT;
        const int64_t b = static_cast<const TEcritureResultat*>(B)->MontantHT;
        return a < b ? -1 : a > b ? 1 : 0;
      }) {}

void TTableEcritureResultat::RemettreTotaux() {
  TotalTTC = TotalHT = TotalPieceTTC = TotalPieceHT = 0;
  FParts.clear();
}

std::unique_ptr<TTableDetailEtat> TTableEcritureResultat::TableVide() const { return std::make_unique<TTableEcritureResultat>(); }

// Without a row the text carries the grand totals, with one the row's own amounts: 12000 and 10000
// give "12000|10000", the amount including VAT first.
std::string TTableEcritureResultat::TexteMontants(const TLigneDetailEtat* Ligne) const {
  if (!Ligne) return std::to_string(TotalTTC) + "|" + std::to_string(TotalHT);
  const auto& l = static_cast<const TEcritureResultat&>(*Ligne);
  return std::to_string(l.MontantTTC) + "|" + std::to_string(l.MontantHT);
}

// Rebuilds the grand totals from the posting rows alone. Sub-total rows carry amounts too, so
// counting them would double each piece.
void TTableEcritureResultat::TotaliserLignes() {
  int64_t ttc = 0, ht = 0;
  for (const TKOVAArticle* a : Articles)
    if (const auto* l = static_cast<const TEcritureResultat*>(a); l->Genre == TLigneDetailEtat::GenreEcriture) {
      ttc += l->MontantTTC;
      ht += l->MontantHT;
    }
  TotalTTC = ttc;
  TotalHT = ht;
  TotalPieceTTC = TotalPieceHT = 0;
}

// Reads the running piece totals, so it has to run before Terminer sets them back to 0.
void TTableEcritureResultat::PorterSousTotal(TLigneDetailEtat& SousTotal) {
  auto& s = static_cast<TEcritureResultat&>(SousTotal);
  s.MontantTTC += TotalPieceTTC;
  s.MontantHT += TotalPieceHT;
}

void TTableEcritureResultat::Poster(TPiece& S, const TPosteExercice& P) {
  // The number is cut before the search so that the search, the new row and the key in Ecritures
  // all use the same text. Numbers that differ only past the cut share a row when the rest of the
  // key is equal.
  const std::string Piece = CouperDetailEtat(std::string(P.NumeroPiece), TEcritureResultat::LongueurNumeroPiece);
  TEcritureResultat* l = ChercherEcriture(S.Date, S.Lettrage, P.Compte, Piece, P.TVA);
  if (!l) {
    l = static_cast<TEcritureResultat*>(NouvelleEcriture(S, S.Date, S.Lettrage, P.Compte, P.Journal, TauxPoste(P), Piece));
    if (!l) return;
    Ecritures[CleEcriture(S.Date, S.Lettrage, P.Compte, Piece, P.TVA)] = l;
  }
  // A product's credit and any other account's debit count positive.
  const bool produit = P.Compte && P.Compte->EstCompteProduit();
  // On a charge account a debit of 100 gives +100 and a credit of 100 gives -100; on a product
  // account the signs are reversed. A posting without account follows the charge rule.
  const int64_t ht = P.AuCredit == produit ? P.Montant : -P.Montant;
  l->MontantHT += ht;
  // The amount is a key of the display order.
  Replacer(l);
  TotalPieceHT += ht;
  TotalHT += ht;
  // The amount including VAT waits for the piece's end: its document
  // bills each account once, whatever number of postings it makes of it.
  const TKOVABase* b = BaseDesEcritures();
  const bool document = b && ((S.Vente && P.Journal == b->TableJournaux->JournalVentes()) ||
                              (S.Depense && P.Journal == b->TableJournaux->JournalAchats()));
  // The first posting of the piece on this row creates a part at zero; later ones add to it.
  TPart& part = FParts[l];
  (document ? part.Document : part.Autre) += ht;
  // Once set, the flag stays for the piece. It can't be deduced from Document, which may come back
  // to 0 through opposite postings.
  part.ParDocument = part.ParDocument || document;
  if (S.Selectionne) Selectionner(l->Id);
  // Counts only postings that reached a row; Terminer adds no heading or sub-total for a piece
  // that has none.
  ++S.Postees;
}

// Sums every group of the document on this account. Montant may be set to 0 even when the answer
// is false, so the caller must test the answer before using it.
bool TTableEcritureResultat::MontantDocument(const TPiece& S, const TCompte* ACompte, int64_t& Montant) const {
  TKOVABase* b = BaseDesEcritures();
  if (!b || !ACompte) return false;
  bool trouve = false;
  int64_t somme = 0;
  if (S.Vente) {
    // The invoice's groups as it keeps them: credits of its accounts.
    if (const TFacture* f = S.Vente->Facture())
      for (const TGroupeCompteFacture& g : f->GroupesCompte())
        if (g.IdCompte == ACompte->Id) {
          somme += g.MontantNet();
          trouve = true;
        }
    // The sum is in credit sense: 120 stays 120 for a product account and becomes -120 for
    // another. The expense branch below starts from debits and so flips the opposite case.
    Montant = ACompte->EstCompteProduit() ? somme : -somme;
  } else if (S.Depense) {
    // The expense's groups: debits of its accounts.
    TTableGroupeCompte groupes(b);
    S.Depense->AjouterAuxGroupesCompte(groupes);
    for (int i = 0; i < groupes.Nombre(); ++i)
      if (groupes.Groupe(i)->Compte() == ACompte) {
        somme += groupes.Groupe(i)->MontantNet();
        trouve = true;
      }
    Montant = ACompte->EstCompteProduit() ? -somme : somme;
  }
  return trouve;
}

void TTableEcritureResultat::Terminer(TPiece& S) {
  for (const auto& [l, part] : FParts) {
    int64_t ttc = part.Autre, document = 0;
    // The billed amount replaces only what the document's journal posted; other journals' postings
    // are kept as they are. With Document 100, Autre -5 and 120 billed, the row gains 115. When
    // the document bills nothing on the account, the posted 100 is used and the row gains 95.
    if (part.ParDocument) ttc += MontantDocument(S, l->Compte, document) ? document : part.Document;
    l->MontantTTC += ttc;
    TotalPieceTTC += ttc;
    TotalTTC += ttc;
  }
  FParts.clear();
  if (S.Postees > 0) {
    // Placed after the loop because the sub-total needs TotalPieceTTC, which is filled there, and
    // before the reset below.
    AjouterEntete(S.Date, S.Lettrage, S.Libelle);
    AjouterSousTotal(S, S.Date, S.Lettrage);
  }
  TotalPieceTTC = TotalPieceHT = 0;
}

// --- the grid's texts ---------------------------------------------------------------------------------------

std::string TexteColonneDetailResultat(const TEcritureResultat& Ligne, int Colonne) {
  switch (Colonne) {
    case cdrTTC: return TexteMontantEcriture(Ligne.MontantTTC);
    case cdrHT: return TexteMontantEcriture(Ligne.MontantHT);
    default: return TexteColonneDetailEtat(Ligne, Colonne);
  }
}

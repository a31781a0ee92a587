#pragma once
// What the bank and cash movements screens share: a row per piece of the
// postings on one treasury account, as the one posting rule walks them
// (ParcourirPostesReleveBancaire, ParcourirPostesTresorerie: a piece's
// postings follow each other and share their document), what it brings in
// (debits) and takes out (credits), and the texts of the row's day and
// amounts. Each screen makes its own row from the piece's first posting.
// Plain C++.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "model/livres/PostesExercice.h"

// TLigne: a row with Date, MontantEntree, MontantSortie, TexteDate,
// TexteEntree and TexteSortie.
template <class TLigne>
class TPiecesTresorerie {
public:
  // The row of a piece from its first posting, its texts its document's;
  // Selectionnee: whether its record is selected in the base.
  using TNouvelle = std::function<std::unique_ptr<TLigne>(const TPosteExercice& Poste, bool& Selectionnee)>;
  // The row of a piece once its last posting is in.
  using TAjout = std::function<void(std::unique_ptr<TLigne> Ligne, bool Selectionnee)>;

  TPiecesTresorerie(TNouvelle Nouvelle, TAjout Ajout) : FNouvelle(std::move(Nouvelle)), FAjout(std::move(Ajout)) {}

  // A posting of a piece with a document on the account: a new row when
  // the document changes, the amount in (a debit) or out (a credit).
  void Poster(const TPosteExercice& P) {
    if (!FLigne || P.Document != FDocument) {
      Terminer();
      FLigne = FNouvelle(P, FChoisie);
      FDocument = P.Document;
      if (!FLigne) return;
    }
    (P.AuCredit ? FLigne->MontantSortie : FLigne->MontantEntree) += P.Montant;
  }
  // The last piece's row handed over.
  void Terminer() {
    if (FLigne) FAjout(std::move(FLigne), FChoisie);
    FLigne.reset();
    FDocument = nullptr;
    FChoisie = false;
  }

private:
  TNouvelle FNouvelle;
  TAjout FAjout;
  std::unique_ptr<TLigne> FLigne;
  const TKOVAArticle* FDocument = nullptr;
  bool FChoisie = false;
};

// A piece's row takes the texts of its day and of its amounts (none for 0).
template <class TLigne>
void EcrireTextesTresorerie(TLigne& Ligne) {
  Ligne.TexteDate = DateCourte(Ligne.Date);
  if (Ligne.MontantEntree != 0) Ligne.TexteEntree = FormaterMontant(Ligne.MontantEntree);
  if (Ligne.MontantSortie != 0) Ligne.TexteSortie = FormaterMontant(Ligne.MontantSortie);
}

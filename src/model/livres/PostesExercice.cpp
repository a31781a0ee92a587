/*
 * Hands out accounting postings one at a time to a callback, for a fiscal year, chosen documents,
 * a year's reopening, a bank statement or a span of days. Those of sales, expenses and the
 * reopening come from TPassationExercice through a receiver that adds the record, the day and a
 * piece number. Account movements do not pass through it: they are split here into their two sides
 * and come after the rest, numbered on from where the receiver stopped. Piece numbers tell pieces
 * apart within one walk only, as each walk counts afresh.
 */
#include "model/livres/PostesExercice.h"

#include <algorithm>

#include "LibKOVA/core/Patience.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/ReleveBancaire.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "model/livres/SoldesExercice.h"

// A posting without a journal counts as outside the closing.
bool TPosteExercice::EnCloture() const { return Journal && Journal->Genre == TJournal::GenreCloture; }

namespace {

// The pieces of the year as the one rule posts them, each numbered. A
// posting that comes outside a sale's or an expense's piece (a piece without
// document) is of the day its opener gave, else of the year's first day.
class TRecepteurPostes : public TRecepteurPiece {
public:
  TRecepteurPostes(const std::function<void(const TPosteExercice&)>& Recevoir, TJour Debut)
      : R(Recevoir), FDebut(Debut) {}

  void OuvrirVente(TVente& Vente, TJour Date) override {
    TRecepteurPiece::OuvrirVente(Vente, Date);
    ++FPiece;
  }
  void OuvrirDepense(TDepense& Depense) override {
    TRecepteurPiece::OuvrirDepense(Depense);
    ++FPiece;
  }
  void Fermer() override {
    TRecepteurPiece::Fermer();
    // 0 stands for no day: without this reset, a posting that follows without opener could take
    // the day of the piece just closed instead of FDebut.
    FDate = 0;
    // The next posting without opener starts a piece of its own.
    ++FPiece;
  }
  void Passer(const TPassation& P) override {
    TPosteExercice p;
    p.Vente = FVente;
    p.Depense = FDepense;
    p.Date = FDate ? FDate : FDebut;
    p.Piece = FPiece;
    p.Journal = P.Journal;
    p.Compte = P.Compte;
    p.Montant = P.Montant;
    p.AuCredit = P.AuCredit;
    p.TVA = P.TVA;
    p.NumeroPiece = P.NumeroPiece;
    p.CodeTVA = P.CodeTVA;
    p.Document = P.Document;
    R(p);
  }
  // Once the last piece is closed, this number is past those handed out, so a caller can count on
  // from it.
  uint32_t Piece() const { return FPiece; }

private:
  // Held by reference: the callback must outlive the receiver.
  const std::function<void(const TPosteExercice&)>& R;
  TJour FDebut;
  // Opening and closing both move the number on: from 1, a first sale is piece 2, its closing
  // gives 3 and the next document opened is 4. Numbers rise with gaps, so they serve to group
  // postings, not to count pieces.
  uint32_t FPiece = 1;
};

// A movement's piece: its credit side, then its debit side (only those on
// Compte when one is given).
void PasserMouvement(TMouvementCompte& M, uint32_t Piece, const TCompte* Compte,
                     const std::function<void(const TPosteExercice&)>& Recevoir) {
  TPosteExercice p;
  p.Mouvement = &M;
  p.Document = &M;
  p.Date = M.Date;
  p.Piece = Piece;
  p.Journal = M.Journal();
  p.Montant = M.Montant;
  p.NumeroPiece = M.NumeroPiece;
  // Both sides share the piece number, which the caller has used up even when Compte leaves both
  // out.
  for (const bool credit : {true, false}) {
    p.Compte = credit ? M.CompteCredit() : M.CompteDebit();
    p.AuCredit = credit;
    if (!Compte || p.Compte == Compte) Recevoir(p);
  }
}

}  // namespace

void ParcourirPostesExercice(TKOVABase& Base, const TExercice* Exercice,
                             const std::function<void(const TPosteExercice&)>& Recevoir) {
  if (!Exercice) return;
  TRecepteurPostes recepteur(Recevoir, Exercice->Debut);
  TPassationExercice(Base, recepteur).PasserExercice(Exercice);
  uint32_t piece = recepteur.Piece();
  auto mouvements = [&](void* P, TFonctionParcours F) {
    return Base.TableMouvementCompte->ParcourirExercice(Exercice->Id, P, F, nullptr);
  };
  for (TMouvementCompte* m : ListeParcourue<TMouvementCompte>(mouvements)) {
    PasserMouvement(*m, ++piece, nullptr, Recevoir);
    // The walk above moves the progress window on for sales and expenses through the receiver;
    // movements do it here, when a window is open.
    if (auto* f = FichePatience()) f->Avancer(1);
  }
}

// An unknown Id or Genre, or a document with nothing in the year, posts nothing. Numbering
// restarts at each call, so two documents may get the same piece numbers.
void ParcourirPostesDocument(TKOVABase& Base, const TExercice& Exercice, uint8_t Genre, int32_t Id,
                             const std::function<void(const TPosteExercice&)>& Recevoir) {
  TRecepteurPostes recepteur(Recevoir, Exercice.Debut);
  switch (Genre) {
    case TSoldesExercices::DocumentVente:
      if (TVente* v = Base.TableVente->VenteParId(Id))
        TPassationExercice(Base, recepteur).PasserVenteExercice(*v, Exercice);
      break;
    case TSoldesExercices::DocumentDepense:
      // PasserDepense takes no year, so the year is checked here; PasserVenteExercice sorts out a
      // sale's pieces by itself.
      if (auto* d = static_cast<TDepense*>(Base.TableDepense->ArticleParId(Id)); d && d->IdExercice == Exercice.Id)
        TPassationExercice(Base, recepteur).PasserDepense(*d);
      break;
    case TSoldesExercices::DocumentMouvement:
      if (auto* m = static_cast<TMouvementCompte*>(Base.TableMouvementCompte->ArticleParId(Id));
          m && m->IdExercice == Exercice.Id)
        PasserMouvement(*m, recepteur.Piece() + 1, nullptr, Recevoir);
      break;
    default: break;
  }
}

void ParcourirPostesReouverture(TKOVABase& Base, const TExercice& Exercice,
                                const std::function<void(const TPosteExercice&)>& Recevoir) {
  TRecepteurPostes recepteur(Recevoir, Exercice.Debut);
  // Without balances from a year before, there is nothing to reopen.
  if (const TSoldesExercice* p = Base.SoldesExercices().SoldesPrecedents(Exercice))
    TPassationExercice(Base, recepteur).PasserReouverture(Exercice, *p);
}

// Cles must be in ascending order within each kind, since the ids are looked up by binary search.
// Document is called just before each document's postings, even if it then has none, which lets
// the caller separate documents whose piece numbers repeat.
void ParcourirPostesDocuments(TKOVABase& Base, const TExercice& Exercice, const std::vector<int64_t>& Cles,
                              const std::function<void()>& Document,
                              const std::function<void(const TPosteExercice&)>& Recevoir) {
  auto genre = [&](uint8_t G) {
    std::vector<int32_t> ids;
    // A key holds the kind above its low 32 bits and the id in them: 0x0000000200000007 is kind 2,
    // id 7.
    for (const int64_t c : Cles)
      if (static_cast<uint8_t>(c >> 32) == G) ids.push_back(static_cast<int32_t>(static_cast<uint32_t>(c)));
    return ids;
  };
  auto passer = [&](uint8_t G, int32_t Id) {
    Document();
    ParcourirPostesDocument(Base, Exercice, G, Id, Recevoir);
  };
  // The expenses and the movements that may share a piece: in the year's
  // order. No two sales share one (each has a piece code of its own).
  auto dansLOrdre = [&](uint8_t G, const std::vector<int32_t>& Ids, const std::vector<TKOVAArticle*>& Annee) {
    // A lone document needs no ordering, and Annee is left empty for it: this limit must agree
    // with the size tests that fill the list below, or the documents would be skipped.
    if (Ids.size() < 2) {
      for (const int32_t id : Ids) passer(G, id);
      return;
    }
    for (const TKOVAArticle* a : Annee)
      if (std::binary_search(Ids.begin(), Ids.end(), a->Id)) passer(G, a->Id);
  };
  const std::vector<int32_t> depenses = genre(TSoldesExercices::DocumentDepense);
  std::vector<TKOVAArticle*> annee;
  if (depenses.size() > 1) Base.TableDepense->ParcourirExerciceId(Exercice.Id, &annee, AjouterArticleListe, nullptr);
  dansLOrdre(TSoldesExercices::DocumentDepense, depenses, annee);
  for (const int32_t id : genre(TSoldesExercices::DocumentVente)) passer(TSoldesExercices::DocumentVente, id);
  const std::vector<int32_t> mouvements = genre(TSoldesExercices::DocumentMouvement);
  annee.clear();
  if (mouvements.size() > 1) Base.TableMouvementCompte->ParcourirExercice(Exercice.Id, &annee, AjouterArticleListe, nullptr);
  dansLOrdre(TSoldesExercices::DocumentMouvement, mouvements, annee);
}

// Journal narrows the postings of the rule and Compte the sides of the movements; neither applies
// to the other group, and nullptr lifts either one.
void ParcourirPostesReleveBancaire(TKOVABase& Base, const TReleveBancaire& Releve, const TJournal* Journal,
                                   const TCompte* Compte, const std::function<void(const TPosteExercice&)>& Recevoir) {
  // A statement is not tied to one fiscal year, so there is no first day to fall back on.
  TRecepteurPostes recepteur(Recevoir, 0);
  recepteur.Filtre = Journal;
  TPassationExercice(Base, recepteur).PasserReleveBancaire(Releve);
  uint32_t piece = recepteur.Piece();
  auto mouvements = [&](void* P, TFonctionParcours F) {
    return Base.TableMouvementCompte->ParcourirReleveBancaire(Releve.Id, P, F, nullptr);
  };
  for (TMouvementCompte* m : ListeParcourue<TMouvementCompte>(mouvements)) PasserMouvement(*m, ++piece, Compte, Recevoir);
}

void ParcourirPostesTresorerie(TKOVABase& Base, TJour Debut, TJour Fin, const TJournal* Journal,
                               const TCompte* Compte, const std::function<void(const TPosteExercice&)>& Recevoir) {
  TRecepteurPostes recepteur(Recevoir, 0);
  recepteur.Filtre = Journal;
  TPassationExercice(Base, recepteur).PasserTresorerie(Debut, Fin);
  uint32_t piece = recepteur.Piece();
  const auto& mouvements = Base.TableMouvementCompte->Tri(TTableMouvementCompte::IndexDate)->Articles;
  // Relies on the index being sorted by date: starts at the first movement on or after Debut and
  // stops past Fin, both days included. With movements on days 9, 10, 12 and 13, a span of 10 to
  // 12 gives those of 10 and 12; a Debut after Fin gives none. The list is walked in place, so
  // Recevoir must not add, remove or re-date movements.
  for (auto m = std::lower_bound(
           mouvements.begin(), mouvements.end(), Debut,
           [](const TKOVAArticle* a, TJour j) { return static_cast<const TMouvementCompte*>(a)->Date < j; });
       m != mouvements.end() && static_cast<TMouvementCompte*>(*m)->Date <= Fin; ++m)
    PasserMouvement(*static_cast<TMouvementCompte*>(*m), ++piece, Compte, Recevoir);
}

#include "model/PostesExercice.h"

#include "LibKOVA/core/Patience.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Passation.h"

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
    R(p);
  }
  uint32_t Piece() const { return FPiece; }

private:
  const std::function<void(const TPosteExercice&)>& R;
  TJour FDebut;
  uint32_t FPiece = 1;
};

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
    TPosteExercice p;
    p.Mouvement = m;
    p.Date = m->Date;
    p.Piece = ++piece;
    p.Journal = m->Journal();
    p.Montant = m->Montant;
    p.NumeroPiece = m->NumeroPiece;
    p.Compte = m->CompteCredit();
    p.AuCredit = true;
    Recevoir(p);
    p.Compte = m->CompteDebit();
    p.AuCredit = false;
    Recevoir(p);
    if (auto* f = FichePatience()) f->Avancer(1);
  }
}

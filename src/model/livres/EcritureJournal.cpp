// The journal listings: each journal lists the postings of the year's
// pieces that it books (one rule for every book, Passation.h), then its
// manual movements. Each entry of a sale or an expense keeps its own
// balance; only the movements' pieces get running balances. A posting whose
// account is missing stays in its piece, so that the journal's debit and
// credit still agree.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "model/livres/Passation.h"
#include "model/livres/SoldesExercice.h"

namespace {

int Maximum(int64_t N) { return static_cast<int>(std::clamp<int64_t>(N, 0, INT32_MAX)); }

}  // namespace

// The postings of one journal, piece by piece, into its listing; each
// piece's total line is added once its every posting is in (a payment made
// on its sale's day shares the sale's piece).
class TRecepteurJournal : public TRecepteurPiece {
public:
  TRecepteurJournal(TTableEcriture& Table, const TJournal* Journal) : T(Table) { Filtre = Journal; }

  void Passer(const TPassation& P) override {
    FNumero.assign(P.NumeroPiece);
    if (FVente) {
      if (Pieces.insert({FDate, FVente->Code}).second) {
        T.AjouterEnteteVente(*FVente, FDate);
        Ordre.push_back({TTableEcriture::LibelleVente(*FVente), FDate, FVente->Code});
      }
      if (P.AuCredit)
        T.CrediterVente(*FVente, P.Journal, P.TVA, P.Montant, FNumero, P.Compte, FDate);
      else
        T.DebiterVente(*FVente, P.Journal, P.TVA, P.Montant, FNumero, P.Compte, FDate);
    } else if (FReouverture) {
      // The year's opening: a piece without document nor piece code.
      if (Pieces.insert({FDate, std::string()}).second) {
        const TKOVABase* b = T.BaseDesEcritures();
        FLibelleReouverture = b ? LibelleReouverture(*FReouverture, *b) : std::string();
        T.AjouterEntete(FLibelleReouverture, FDate, std::string());
        Ordre.push_back({FLibelleReouverture, FDate, std::string()});
      }
      T.ImputerPiece(FLibelleReouverture, FDate, std::string(), P.Journal, P.Montant, P.Compte, P.AuCredit, FNumero);
    } else if (FDepense) {
      if (Pieces.insert({FDate, FDepense->Code}).second) {
        T.AjouterEnteteDepense(*FDepense);
        Ordre.push_back({TTableEcriture::LibelleDepense(*FDepense), FDate, FDepense->Code});
      }
      if (P.AuCredit)
        T.CrediterDepense(*FDepense, P.Journal, P.TVA, P.Montant, FNumero, P.Compte);
      else
        T.DebiterDepense(*FDepense, P.Journal, P.TVA, P.Montant, FNumero, P.Compte);
    }
  }
  struct TPiece {
    std::string Libelle;
    TJour Date;
    std::string Code;
  };
  std::vector<TPiece> Ordre;

private:
  TTableEcriture& T;
  std::string FNumero;
  std::string FLibelleReouverture;
  std::set<std::pair<TJour, std::string>> Pieces;
};

void TTableEcritureJournal::RemplirJournal(TJournal* Journal) {
  TKOVABase* b = BaseDesEcritures();
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  if (b) b->NotesPrixLues();
  if (b && e && Journal && Journal->Genre != TJournal::GenreReouverture &&
      MettreAJour(*b, *e, {Journal->Id}, false, [this, Journal](TKOVABase& B, const TExercice& E, const auto& Cles) {
        RepasserJournal(B, E, *Journal, Cles);
      })) {
    VerifierTableGardee("journal", [this] { return TextesLignes(); }, [b, Journal] {
      TTableEcritureJournal frais;
      frais.BaseEcritures = b;
      frais.RemplirJournal(Journal);
      return frais.TextesLignes();
    });
    return;
  }
  Reinitialiser(false);
  if (!b || !Journal) return;
  TPatienceGuard patience("Traitement en cours", Maximum(int64_t{b->TableMouvementCompte->CompterParJournal(Journal)} +
                                                         b->TableVente->CompterExerciceCourant() +
                                                         b->TableDepense->CompterParExercice()));
  // The lines are appended, then sorted once (a piece's lines are found
  // through the table of pieces meanwhile).
  DebutChargement();
  TRecepteurJournal recepteur(*this, Journal);
  TPassationExercice(*b, recepteur).PasserExercice(e);
  for (const TRecepteurJournal::TPiece& p : recepteur.Ordre) TerminerPiece(p.Libelle, p.Date, p.Code);
  AjouterMouvementsJournal(Journal);
  FinChargement();
  if (Journal->Genre != TJournal::GenreReouverture) Rempli(*b, e, {Journal->Id});
}

void TTableEcritureJournal::RepasserJournal(TKOVABase& B, const TExercice& E, const TJournal& Journal,
                                            const std::vector<int64_t>& Cles) {
  // As the year's walk posts them: the expenses of the year in its order,
  // the sales (their pieces of the year, whatever the sale's year), each
  // piece's total once all are in, then the journal's movements in its
  // order.
  TRecepteurJournal recepteur(*this, &Journal);
  TPassationExercice passation(B, recepteur);
  std::vector<int32_t> depenses, mouvements;
  for (const int64_t c : Cles) {
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(c));
    switch (static_cast<uint8_t>(c >> 32)) {
      case TSoldesExercices::DocumentDepense: depenses.push_back(id); break;
      case TSoldesExercices::DocumentMouvement: mouvements.push_back(id); break;
      default: break;
    }
  }
  if (!depenses.empty())
    for (TDepense* d : ListeParcourue<TDepense>([&](void* P, TFonctionParcours F) {
           return B.TableDepense->ParcourirExerciceId(E.Id, P, F, nullptr);
         }))
      if (std::binary_search(depenses.begin(), depenses.end(), d->Id)) passation.PasserDepense(*d);
  for (const int64_t c : Cles)
    if (static_cast<uint8_t>(c >> 32) == TSoldesExercices::DocumentVente)
      if (TVente* v = B.TableVente->VenteParId(static_cast<int32_t>(static_cast<uint32_t>(c))))
        passation.PasserVenteExercice(*v, E);
  for (const TRecepteurJournal::TPiece& p : recepteur.Ordre) TerminerPiece(p.Libelle, p.Date, p.Code);
  CreditPiece = DebitPiece = SoldePiece = 0;
  if (!mouvements.empty())
    for (TMouvementCompte* m : ListeParcourue<TMouvementCompte>([&](void* P, TFonctionParcours F) {
           return B.TableMouvementCompte->ParcourirJournalExercice(Journal.Id, E.Id, P, F, nullptr);
         }))
      if (std::binary_search(mouvements.begin(), mouvements.end(), m->Id)) AjouterMouvement(*m);
}

void TTableEcritureJournal::RemplirJournalAchats(TJournal* Journal) { RemplirJournal(Journal); }
void TTableEcritureJournal::RemplirJournalVentes(TJournal* Journal) { RemplirJournal(Journal); }
void TTableEcritureJournal::RemplirJournalOperationsDiverses(TJournal* Journal) { RemplirJournal(Journal); }
void TTableEcritureJournal::RemplirJournalBanque(TJournal* Journal) { RemplirJournal(Journal); }

void TTableEcritureJournal::RemplirJournalCaisse() {
  TKOVABase* b = BaseDesEcritures();
  RemplirJournal(b ? b->TableJournaux->JournalCaisse() : nullptr);
}

void TTableEcritureJournal::RemplirJournalMouvements(TJournal* Journal) {
  // The reopening journal opens the year with the balances carried
  // forward, before its manual movements.
  if (Journal && Journal->Genre == TJournal::GenreReouverture) {
    RemplirJournal(Journal);
    return;
  }
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b || !Journal) return;
  TPatienceGuard patience("Traitement en cours", b->TableMouvementCompte->CompterParJournal(Journal));
  AjouterMouvementsJournal(Journal);
}

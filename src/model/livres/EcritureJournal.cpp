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
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "model/livres/Passation.h"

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
  Reinitialiser(false);
  TKOVABase* b = BaseDesEcritures();
  if (!b || !Journal) return;
  TPatienceGuard patience("Traitement en cours", Maximum(int64_t{b->TableMouvementCompte->CompterParJournal(Journal)} +
                                                         b->TableVente->CompterExerciceCourant() +
                                                         b->TableDepense->CompterParExercice()));
  // The lines are appended, then sorted once (a piece's lines are found
  // through the table of pieces meanwhile).
  DebutChargement();
  TRecepteurJournal recepteur(*this, Journal);
  TPassationExercice(*b, recepteur).PasserExercice(b->ExerciceCourant());
  for (const TRecepteurJournal::TPiece& p : recepteur.Ordre) TerminerPiece(p.Libelle, p.Date, p.Code);
  AjouterMouvementsJournal(Journal);
  FinChargement();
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

/*
 * Turns a journal, an entry line or a fiscal year into what a journals view needs: button heights,
 * table fills, command states and texts. The functions keep no state of their own, and several are
 * a switch on the journal's kind or on a column number whose default answers for the values not
 * listed. The command states are read from the table's selection at the time of the call, so they
 * must be asked for again once it changes.
 */
#include "accounting/AffJournaux.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/livres/Ecriture.h"

// A 600 high column gives 60 with 10 buttons, 100 with 2 (300 capped) and 25 with 40 (15 raised);
// those 40 then need 1000 and no longer fit. The test on zero also protects the division.
int HauteurBoutonJournal(int HauteurClient, int NombreBoutons) {
  if (NombreBoutons <= 0) return 0;
  return std::min(100, std::max(25, HauteurClient / NombreBoutons));
}

void RemplirEcrituresJournal(TTableEcritureJournal& Table, TJournal* Journal) {
  if (!Journal) {
    Table.Reinitialiser(false);
    return;
  }
  switch (Journal->Genre) {
    case TJournal::GenreAchats: Table.RemplirJournalAchats(Journal); break;
    case TJournal::GenreVentes: Table.RemplirJournalVentes(Journal); break;
    case TJournal::GenreOperationsDiverses: Table.RemplirJournalOperationsDiverses(Journal); break;
    // The one fill that is not told which journal was asked for.
    case TJournal::GenreCaisse: Table.RemplirJournalCaisse(); break;
    case TJournal::GenreBanque: Table.RemplirJournalBanque(Journal); break;
    // Reopening and closing journals land here too, although TitreImpressionJournal has titles of
    // their own for them.
    default: Table.RemplirJournalMouvements(Journal); break;
  }
}

TAjoutJournal AjoutJournal(uint8_t Genre) {
  switch (Genre) {
    case TJournal::GenreAchats: return TAjoutJournal::Depense;
    case TJournal::GenreVentes: return TAjoutJournal::Vente;
    // Cash, bank and miscellaneous operations journals all end up here.
    default: return TAjoutJournal::Mouvement;
  }
}

bool SelectionDeMouvement(const TTableEcriture& Table) {
  const TEcriture* L = Table.NombreSelectionnes() > 0 ? Table.LigneSelectionnee(0) : nullptr;
  return L && L->Mouvement;
}

TBoutonsEcritures BoutonsEcritures(const TTableEcriture& Table, bool AvecJournal) {
  TBoutonsEcritures R;
  // Both flags start false, so leaving here disables both commands.
  if (!AvecJournal || Table.NombreSelectionnes() == 0 || !Table.LigneSelectionnee(0)) return R;
  R.Modifier = true;
  R.Supprimer = SelectionDeMouvement(Table);
  return R;
}

std::string TexteEnteteEcriture(const TEcriture& Ligne, bool AvecLettrage) {
  std::string Texte;
  Ligne.GetDate(Texte);
  Texte += "-" + Ligne.Libelle();
  // With label Loyer and code AB the text ends in -Loyer-AB, or in -Loyer when the code is empty
  // or not wanted.
  if (AvecLettrage && !Ligne.Code().empty()) Texte += "-" + Ligne.Code();
  return Texte;
}

std::string TexteColonneJournal(const TEcriture& Ligne, int Colonne) {
  std::string T;
  switch (Colonne) {
    case cjDate: Ligne.GetDate(T); break;
    case cjPiece: T = Ligne.NumeroPiece(); break;
    case cjCodeCompte: Ligne.GetCodeCompte(T); break;
    case cjLibelleCompte: Ligne.GetLibelleCompte(T); break;
    case cjLibelle: T = Ligne.Libelle(); break;
    case cjDebit: Ligne.GetDebit(T); break;
    case cjCredit: Ligne.GetCredit(T); break;
    case cjTVA:
      Ligne.GetTauxTVA(T);
      // The dash sets a line without a rate apart from an unknown column, which gives an empty
      // text.
      if (T.empty()) T = "-";
      break;
    default: break;
  }
  return T;
}

std::string TexteColonneMouvementCompte(const TEcriture& Ligne, int Colonne) {
  std::string T;
  switch (Colonne) {
    case cmCodeCompte: Ligne.GetCodeCompte(T); break;
    case cmLibelleCompte: Ligne.GetLibelleCompte(T); break;
    case cmJournal: Ligne.GetJournal(T); break;
    case cmPiece: T = Ligne.NumeroPiece(); break;
    case cmLettrage: T = Ligne.Code(); break;
    case cmDebit: Ligne.GetDebit(T); break;
    case cmCredit: Ligne.GetCredit(T); break;
    case cmSolde: Ligne.GetSolde(T); break;
    default: break;
  }
  return T;
}

std::string TitreImpressionJournal(const TJournal* Journal) {
  if (!Journal) return {};
  switch (Journal->Genre) {
    case TJournal::GenreAchats: return CP("Journal des achats : ") + Journal->Nom;
    case TJournal::GenreVentes: return CP("Journal des ventes : ") + Journal->Nom;
    case TJournal::GenreOperationsDiverses: return CP("Journal des opérations diverses : ") + Journal->Nom;
    case TJournal::GenreReouverture: return CP("Journal de réouverture : ") + Journal->Nom;
    case TJournal::GenreCloture: return CP("Journal de clôture : ") + Journal->Nom;
    case TJournal::GenreCaisse: return CP("Journal de caisse : ") + Journal->Nom;
    case TJournal::GenreBanque: return CP("Journal de banque ") + Journal->Nom;
    default: return Journal->TexteNomCode();
  }
}

std::string SousTitreExercice(const TExercice* Exercice) {
  if (!Exercice) return {};
  return Exercice->Libelle + " du " + DateCourte(Exercice->Debut) + "au " + DateCourte(Exercice->Fin);
}

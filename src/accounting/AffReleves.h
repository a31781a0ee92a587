#pragma once
// The rules of the bank statements and VAT statements screens: the
// statements made up to a chosen month, the month and year lists of their
// dialogs, which selected statements may go and what is asked before, the
// check mark of a VAT statement. Plain C++: tested without a display. The
// lists' texts are Windows-1252; the messages below are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"

class TCompteBancaire;
class TKOVABase;
class TReleveBancaire;
class TReleveTVA;
class TTableAffReleveBancaire;
class TTableAffReleveTVA;

inline constexpr const char* MessageReleveUtilise = "Suppression impossible. Cet article est utilisé.";
inline constexpr const char* QuestionSuppressionReleves = "Souhaitez vous supprimer la sélection ?";
// What follows "<cannot go>/<selected>" in the partial question of each
// screen (their texts differ, as the user knows them).
inline constexpr const char* SuiteSuppressionBancaire = " relevé(s) ne peuvent être supprimé(s).";
inline constexpr const char* SuiteSuppressionTVA = " relelvé (s) ne peuvent être supprimé(s).";

// --- making the statements up to a month -----------------------------------------------------------

// From the first day while it is before the last: the bank account's
// statement holding that day, found or made for its calendar month, then
// the first day of the next month. The statements in that order (each
// once); none without bank account.
std::vector<TReleveBancaire*> CreerRelevesBancaires(TKOVABase& Base, const TCompteBancaire* Compte, TJour Debut,
                                                    TJour Fin);
// The same for the VAT statements, by month or by quarter as the base keeps
// them (ReleveDeLaDate). After a statement the walk goes on from the day
// after its last day (a quarter is never stepped over, however far the
// chosen end); without one (a period the base cannot make), from three
// calendar months later (a month later for monthly statements).
std::vector<TReleveTVA*> CreerRelevesTVA(TKOVABase& Base, TJour Debut, TJour Fin);

// --- the dialogs' lists ----------------------------------------------------------------------------

// The years offered: from the first day's year to the last year (at least
// the first day's year).
std::vector<int> AnneesReleve(TJour Debut, int DerniereAnnee);

struct TMoisReleve {
  int Mois = 0;       // 1..12
  std::string Texte;  // Windows-1252
};
// The bank dialog's months of that year: from the first day's month in the
// first day's year (January in a later year) to December, each "<days of
// the month> <month>" ("28 février").
std::vector<TMoisReleve> MoisReleveBancaire(TJour Debut, int Annee);
// The VAT dialog's months of that year, F being the first day's month in
// its year and January after: quarterly, F + 2, F + 5, F + 8 and F + 11 up
// to December, each "<last day> <month>"; monthly, F to December, each
// "1er <month>".
std::vector<TMoisReleve> MoisReleveTVA(TJour Debut, int Annee, bool Trimestriel);
// The end a dialog answers: the last day of that month.
inline TJour FinReleve(int Annee, int Mois) { return DernierJourMois(Annee, Mois); }

// --- deleting ----------------------------------------------------------------------------------------

struct TSuppressionReleves {
  std::vector<int32_t> Ids;  // the selected statements that may go
  int Selectionnes = 0;
  // Empty when nothing is selected; the information when none may go
  // (Question false); else the question to ask.
  std::string Message;
  bool Question = false;
};
// The selected rows of the bank screen: those of a statement in use stay.
TSuppressionReleves PreparerSuppressionRelevesBancaires(const TTableAffReleveBancaire& Table);
// The selected rows of the VAT screen: the current statement, one already
// begun and one in use stay (TReleveTVA::PeutSupprimer).
TSuppressionReleves PreparerSuppressionRelevesTVA(const TTableAffReleveTVA& Table);
// Deletes those that still exist and may still go; answers how many went.
int SupprimerRelevesBancaires(TKOVABase& Base, const std::vector<int32_t>& Ids);
int SupprimerRelevesTVA(TKOVABase& Base, const std::vector<int32_t>& Ids);

// The label of a bank statement; a text longer than its 50 characters is
// refused in one box and the label stays (false).
bool RenommerReleveBancaire(TReleveBancaire& Releve, const std::string& Libelle);

/*
 * Walks a range of dates period by period to find or make bank and VAT statements, builds the
 * month and year lists of the dialogs, and deletes selected statements in two steps. The first
 * step sorts out the Ids that may go and writes the message; when Question is true and the user
 * agrees, those Ids go to the matching delete function. Ids pass between the steps instead of
 * pointers, so each statement is looked up afresh.
 */
#include "accounting/AffReleves.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "shell/AffBancaire.h"

namespace {

// The day three calendar months later, its day of the month lowered to the
// last day of a shorter month.
TJour TroisMoisPlusTardReleves(TJour J) {
  int a, m, j;
  DecoderDate(J, a, m, j);
  m += 3;
  // Past December the month wraps into the next year: 30 November becomes month 14, so February,
  // and the day drops to 28 or 29.
  if (m > 12) {
    m -= 12;
    ++a;
  }
  return EncoderDate(a, m, std::min(j, JoursDansMois(a, m)));
}

TJour FinDuMoisReleves(TJour J) { return DernierJourMois(AnneeDe(J), MoisDe(J)); }

// The first month a list offers in that year.
int PremierMoisReleves(TJour Debut, int Annee) { return Annee == AnneeDe(Debut) ? MoisDe(Debut) : 1; }

std::string PhraseSuppressionReleves(TSuppressionReleves& S, const char* Suite) {
  // S.Ids must be filled by now: with 5 selected and 3 that may go, the text starts with "2/5".
  const int Bloques = S.Selectionnes - static_cast<int>(S.Ids.size());
  // Question stays false here, so the message informs and asks nothing.
  if (S.Ids.empty()) return MessageReleveUtilise;
  S.Question = true;
  if (Bloques == 0) return QuestionSuppressionReleves;
  // How many cannot go, out of how many are selected.
  return std::to_string(Bloques) + "/" + std::to_string(S.Selectionnes) + Suite + "\r\nVoulez vous continuer ?";
}

}  // namespace

// --- making the statements up to a month -----------------------------------------------------------

std::vector<TReleveBancaire*> CreerRelevesBancaires(TKOVABase& Base, const TCompteBancaire* Compte, TJour Debut,
                                                    TJour Fin) {
  std::vector<TReleveBancaire*> Releves;
  if (!Compte) return Releves;
  // The end is excluded and the first day may fall inside a month: from 15 January to 31 March the
  // walk visits 15 January, 1 February and 1 March, then stops at 1 April.
  for (TJour D = Debut; D < Fin;) {
    if (TReleveBancaire* R = Base.TableReleveBancaire->ReleveDeLaDate(D, Compte);
        R && std::find(Releves.begin(), Releves.end(), R) == Releves.end())
      Releves.push_back(R);
    const TJour Suivant = JourSuivant(FinDuMoisReleves(D));
    // A date that does not move forward would loop forever, so the walk ends there.
    if (Suivant <= D) break;
    D = Suivant;
  }
  return Releves;
}

std::vector<TReleveTVA*> CreerRelevesTVA(TKOVABase& Base, TJour Debut, TJour Fin) {
  std::vector<TReleveTVA*> Releves;
  for (TJour D = Debut; D < Fin;) {
    TJour Suivant;
    // A statement that ends before D would send the walk backwards, so it is treated like a
    // missing one.
    if (TReleveTVA* R = Base.TableReleveTVA->ReleveDeLaDate(D); R && R->Fin >= D) {
      if (std::find(Releves.begin(), Releves.end(), R) == Releves.end()) Releves.push_back(R);
      Suivant = JourSuivant(R->Fin);
    } else {
      Suivant = Base.ReleveTVATrimestriel ? JourSuivant(TroisMoisPlusTardReleves(D))
                                          : JourSuivant(FinDuMoisReleves(D));
    }
    if (Suivant <= D) break;
    D = Suivant;
  }
  return Releves;
}

// --- the dialogs' lists ----------------------------------------------------------------------------

std::vector<int> AnneesReleve(TJour Debut, int DerniereAnnee) {
  std::vector<int> Annees;
  const int Premiere = AnneeDe(Debut);
  // The larger of the two years keeps the list from being empty: a first day in 2024 with a last
  // year of 2022 still offers 2024.
  for (int a = Premiere; a <= std::max(Premiere, DerniereAnnee); ++a) Annees.push_back(a);
  return Annees;
}

std::vector<TMoisReleve> MoisReleveBancaire(TJour Debut, int Annee) {
  std::vector<TMoisReleve> Mois;
  for (int m = PremierMoisReleves(Debut, Annee); m <= 12; ++m)
    Mois.push_back({m, std::to_string(JoursDansMois(Annee, m)) + " " + CP(NomMois(m))});
  return Mois;
}

std::vector<TMoisReleve> MoisReleveTVA(TJour Debut, int Annee, bool Trimestriel) {
  std::vector<TMoisReleve> Mois;
  const int F = PremierMoisReleves(Debut, Annee);
  if (Trimestriel) {
    // Each entry is the third month of a quarter counted from F: F = 2 offers April, July and
    // October, while F = 11 starts at 13 and offers none.
    for (int m = F + 2; m <= 12; m += 3)
      Mois.push_back({m, std::to_string(JoursDansMois(Annee, m)) + " " + CP(NomMois(m))});
  } else {
    for (int m = F; m <= 12; ++m) Mois.push_back({m, "1er " + CP(NomMois(m))});
  }
  return Mois;
}

// --- deleting ----------------------------------------------------------------------------------------

TSuppressionReleves PreparerSuppressionRelevesBancaires(const TTableAffReleveBancaire& Table) {
  TSuppressionReleves S;
  S.Selectionnes = Table.NombreSelectionnes();
  if (S.Selectionnes == 0) return S;
  // A selected row whose statement is gone gives no Id but stays in Selectionnes, so the message
  // counts it among those that cannot go.
  for (int i = 0; i < S.Selectionnes; ++i)
    if (const TAffReleveBancaire* L = Table.LigneSelectionnee(i))
      if (const TReleveBancaire* R = L->Releve(); R && !R->EstUtilise()) S.Ids.push_back(R->Id);
  S.Message = PhraseSuppressionReleves(S, SuiteSuppressionBancaire);
  return S;
}

TSuppressionReleves PreparerSuppressionRelevesTVA(const TTableAffReleveTVA& Table) {
  TSuppressionReleves S;
  S.Selectionnes = Table.NombreSelectionnes();
  if (S.Selectionnes == 0) return S;
  for (int i = 0; i < S.Selectionnes; ++i)
    if (const TAffReleveTVA* L = Table.LigneSelectionnee(i))
      if (const TReleveTVA* R = L->Releve(); R && R->PeutSupprimer()) S.Ids.push_back(R->Id);
  S.Message = PhraseSuppressionReleves(S, SuiteSuppressionTVA);
  return S;
}

int SupprimerRelevesBancaires(TKOVABase& Base, const std::vector<int32_t>& Ids) {
  int n = 0;
  for (const int32_t Id : Ids)
    if (Base.TableReleveBancaire->SupprimerParId(Id)) ++n;
  return n;
}

int SupprimerRelevesTVA(TKOVABase& Base, const std::vector<int32_t>& Ids) {
  int n = 0;
  // The right to delete is tested again here, since the statement may have changed after the list
  // was prepared; n counts the deletions that succeeded.
  for (const int32_t Id : Ids)
    if (TReleveTVA* R = Base.TableReleveTVA->ChercherParId(Id); R && Base.TableReleveTVA->SupprimerSiPossible(R)) ++n;
  return n;
}

bool RenommerReleveBancaire(TReleveBancaire& Releve, const std::string& Libelle) { return Releve.SetLibelle(Libelle); }

#pragma once
// The display table of the stays list (and of the agenda's stays): one row
// per stay of the open base whose first night lies in the working period,
// sorted by the column the user clicked, with a grouping row heading each
// group of that column, the totals of the fill and the two occupancy rates.
// Plain C++: every text, key, subtotal and rate of the list is decided here
// and tested without a display; the screen (ListeSejour.h) only copies it.
//
// Texts are Windows-1252, as the model holds them.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"

class TKOVABase;
class TTableGraphe;

// The columns of the list, in the order they show. The two meal columns
// show only with the meals module (TKOVABase::AvecTableHotes), so the
// number a column shows under (what the user clicks, what
// TFicheMere::TriSejours keeps) is not always its place here:
// ColonneInterne and ColonneVisible convert.
enum TColonneSejour : int {
  csArrivee,
  csHote,
  csHebergement,
  csPays,
  csProvenance,
  csAdultes,
  csEnfants,
  csDuree,
  csNuiteesAdulte,
  csNuiteesEnfant,
  csRepasAdulte,
  csRepasEnfant,
  csMontant,
  NombreColonnesSejour,
  csAucune = -1,
};

// A shown column number to a column; csAucune when no column shows there.
TColonneSejour ColonneInterne(int ColonneVisible, bool AvecRepas);
// The number a column shows under; -1 when it does not show.
int ColonneVisible(TColonneSejour Colonne, bool AvecRepas);
int NombreColonnesVisibles(bool AvecRepas);
// True for the columns of counts and amounts (right-aligned, summed in the
// grouping rows).
bool EstColonneNumerique(TColonneSejour Colonne);

// The title and sub-title of a column's header, and its width on screen.
struct TEnteteColonneSejour {
  const char* Titre;      // UTF-8
  const char* SousTitre;  // UTF-8, empty when the title spans both header rows
  int Largeur;
};
const TEnteteColonneSejour& EnteteColonneSejour(TColonneSejour Colonne);

// One row: a stay row (IdSejour) or a grouping row (IdSejour 0, a title).
class TAffSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurCle = 80;
  static constexpr size_t LongueurTexte = 255;

  std::string Cle1;  // 80 characters
  std::string Cle2;  // 80 characters
  // A stay's price (TSejour.MontantTTC); a grouping row's sum. Sums are kept
  // in 64 bits, so that no group of any size overflows.
  int64_t Montant = 0;
  int64_t NbAdultes = 0;
  int64_t NbEnfants = 0;
  int32_t IdSejour = 0;  // 0: a grouping row
  // Nights and person-nights inside the working period; the meals of the
  // sale on its first stay of the period, 0 on its others.
  int64_t NbNuits = 0;
  int64_t NbRepasAdulte = 0;
  int64_t NbRepasEnfant = 0;
  int64_t NbNuiteesAdulte = 0;
  int64_t NbNuiteesEnfant = 0;
  TJour Arrivee = 0;
  std::string NomHote;         // the name, the first-name initial and "."
  std::string NomHebergement;  // the unit's name
  std::string Titre;           // a grouping row's title
  int32_t Couleur = 0;         // TSejour.Couleur
  // What the keys and the selection rules read of the stay: its sale and
  // its guest's country and origin names (empty when none).
  int32_t IdVente = 0;
  std::string NomPays;
  std::string NomProvenance;

  bool EstRegroupement() const { return IdSejour == 0; }
  // The count or amount of a numeric column (0 for the others).
  int64_t Valeur(TColonneSejour Colonne) const;
  // The text of a cell, as the list shows and prints it: a stay row's text
  // of any column; a grouping row's subtotal in the numeric columns and
  // nothing in the others (its title goes across the row).
  std::string Texte(TColonneSejour Colonne) const;
};

// A count as its cells and group titles show it: left-padded with spaces to
// 3 characters ("  2"; longer counts whole).
std::string TexteNombreSejour(int64_t N);
// An amount in hundredths as FormaterMontant writes it, for any 64-bit sum.
std::string TexteMontantSejour(int64_t Montant);
// An occupancy rate as the totals show it: Trunc(rate x 100) / 100 with a
// comma and no trailing zero, then "%": 100 nights over 275 available give
// "36,36%"; 0 over anything, or anything over a divisor that is not
// positive, gives "0%".
std::string TexteTaux(int64_t Numerateur, int64_t Diviseur);

// What the delete command left, and why.
struct TSejourConserve {
  std::string NomHote;
  std::string NomHebergement;
  TJour Arrivee = 0;
  bool VenteVerrouillee = false;  // else: its invoice is validated and cannot be re-issued
};

class TTableAffSejour : public TTableArticle {
public:
  // Owns its rows; one sort index (NumeroIndex).
  explicit TTableAffSejour(TComposant* AOwner = nullptr);

  // The sales whose meals were counted by the last fill (kept sorted).
  TTableInt VentesComptees{false, ComparerEntiers};
  int NumeroIndex = 0;

  // The working period of the last fill and the meals module then.
  TJour Debut = 0;
  TJour Fin = 0;
  bool AvecRepas = false;
  // The sort column: the number shown (TFicheMere::TriSejours).
  int ColonneTri = 2;

  // --- the totals of the last fill ---
  int64_t TotalNuiteesAdulte = 0;
  int64_t TotalNuiteesEnfant = 0;
  int64_t TotalNuits = 0;
  int64_t TotalAdultes = 0;
  int64_t TotalEnfants = 0;
  int64_t TotalRepasAdulte = 0;
  int64_t TotalRepasEnfant = 0;
  int64_t TotalMontant = 0;
  // The divisors of the rates: the unit-nights and person-nights the open
  // units offer over the open days of the period, unavailable nights off.
  int64_t NuitsDisponibles = 0;
  int64_t NuiteesDisponibles = 0;
  // Percent; 0 when the divisor is not positive.
  long double TauxOccupationHebergement = 0;
  long double TauxOccupationPersonne = 0;

  TAffSejour* Ligne(int Position) const { return static_cast<TAffSejour*>(Article(Position, NumeroIndex, false)); }
  TAffSejour* LigneParId(int32_t Id) const { return static_cast<TAffSejour*>(ArticleParId(Id)); }
  // The internal column of the sort column (csAucune when none shows there).
  TColonneSejour ColonneTriInterne() const { return ColonneInterne(ColonneTri, AvecRepas); }

  // Rebuilds the rows and totals from the base's stays that arrive in its
  // working period (TKOVABase::DebutPeriode to FinPeriode), then regroups.
  void Remplir(TKOVABase& Base);
  // The stays arriving from De to A (the agenda fills its own days).
  void Remplir(TKOVABase& Base, TJour De, TJour A);
  // A new sort column (shown number), then Regrouper.
  void SetColonneTri(int Colonne);
  // The keys of every stay row for the sort column, the rows re-placed, one
  // grouping row per distinct group with its title and subtotals.
  void Regrouper();

  // The keys and group title of a stay row for a column.
  static std::string PremiereCle(const TAffSejour& Ligne, TColonneSejour Colonne);
  static std::string SecondeCle(const TAffSejour& Ligne, TColonneSejour Colonne);
  static std::string CleGroupe(const TAffSejour& Ligne, TColonneSejour Colonne);
  static std::string TitreGroupe(const TAffSejour& Ligne, TColonneSejour Colonne);

  // --- selection ---
  // The selection rules after the user changed the list's selection: the
  // grouping rows deselected, the base's selections emptied, the sale of
  // each selected stay added with its stays, service bookings and guest,
  // then every row whose sale is selected selected. Answers the earliest
  // arrival of the selected stays (0 when none).
  TJour AppliquerSelection(TKOVABase& Base);
  // Every stay row selected, then the rules.
  TJour ToutSelectionner(TKOVABase& Base);
  // The stays of the selected rows, in the list's order.
  std::vector<int32_t> SejoursSelectionnes() const;

  // --- charts ---
  // True when the sort column has charts (arrival, unit, country, origin).
  bool AvecStatistiques() const;
  // Fills the chart data with the person-nights of the stay rows in the
  // list's order, and gives the chart's title and the mask of the charts
  // allowed; False (nothing filled) for the other columns.
  bool RemplirGraphe(TTableGraphe& Graphe, std::string& Titre, uint8_t& Masque) const;

  // The title of the list and of its printout: "Séjours du " + first day +
  // " au " + last day (UTF-8).
  std::string TitrePeriode() const;

private:
  void AjouterLigne(TKOVABase& Base, class TSejour& Sejour);
  void SupprimerRegroupements();
};

// Deletes the selected stays of the base (its stays table's selection),
// with the meal lines of their nights (their supplement lines stay). A stay
// of a locked sale is kept; a stay of a validated invoice is deleted from
// the invoice its sale re-issues (TVente.FactureModifiable), and kept when
// the sale cannot re-issue it. Answers the stays kept, in selection order.
std::vector<TSejourConserve> SupprimerSejoursSelectionnes(TKOVABase& Base);
// What the user is told of the stays kept (UTF-8); empty when none was.
std::string MessageSejoursConserves(const std::vector<TSejourConserve>& Conserves);

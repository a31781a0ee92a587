#pragma once
// The display table of the expenses list and of the expenses export: one
// row per expense dated within the working period, one more per rate
// component (account line) of its tariff, shown only when the list is
// deployed, subtotal rows by month, payment means, VAT statement, account
// or VAT rate, and the TTC, VAT and HT totals: the sums of the expense
// rows, what the books charge; a component's HT is its amount less its
// VAT, so that the components add up to their expense. Plain C++: tested without a display. Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TCompte;
class TComposantTarif;
class TDepense;
class TGraphe;
class TKOVABase;
class TTableDepense;
class TTableGraphe;

enum TColonneDepense : int {
  cdDate,
  cdNumeroFacture,
  cdNature,
  cdPiece,
  cdReleveTVA,
  cdLettrage,
  cdLibelle,
  cdCompte,
  cdTauxTVA,
  cdTTC,
  cdTVA,
  cdHT,
  NombreColonnesDepense,
};

struct TEnteteColonneDepense {
  const char* Titre;  // UTF-8
  const char* SousTitre;
  bool AvecTVA;  // shown only with the VAT statements
};
const TEnteteColonneDepense& EnteteColonneDepense(int Interne);

class TAffDepense : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelle = 50;

  int32_t IdDepense = 0;    // 0 on a subtotal row
  int32_t IdComposant = 0;  // 0 on an expense row
  std::string Cle1, Cle2, Cle3;
  std::string Libelle;  // a subtotal row's text
  // The whole expense's amounts (a subtotal row's sums), hundredths.
  int64_t HT = 0, TTC = 0, TVA = 0;
  const TKOVABase* Base = nullptr;

  bool EstSousTotal() const { return IdDepense == 0; }
  bool EstComposant() const { return IdComposant != 0; }
  TDepense* Depense() const;
  TComposantTarif* Composant() const;
  TJour GetDate() const;
  std::string GetNumeroFacture() const;
  std::string GetNumeroPiece() const;
  std::string GetLettrage() const;
  std::string GetLibelle() const;
  std::string GetNature() const;
  std::string GetReleveTVA() const;
  TCompte* Compte() const;
  std::string GetNumeroCompte() const;
  std::string GetCompteTexte() const;
  std::string GetTauxTVATexte() const;
  bool EstNoteDeFraisNonRemboursee() const;
  // Without VAT statements: no VAT taken off (VAT 0, HT the TTC).
  bool SansTVA() const;
  // A component row's own amounts; an expense or subtotal row's amounts.
  int64_t MontantTTCPropre() const;
  int64_t MontantTVAPropre() const;
  int64_t MontantHTPropre() const;
  // The text of a cell (a subtotal row shows its amounts only).
  std::string TexteColonne(int Interne) const;
};

class TTableAffDepense : public TTableArticle {
public:
  explicit TTableAffDepense(TComposant* AOwner = nullptr, bool PossedeArticles = true);

  int32_t ColonneTri = 0;  // shown number
  bool Deploye = false;
  bool Regroupement = false;
  bool ReleveTVAAffiche = true;  // read at each fill
  int64_t TotalTTC = 0, TotalHT = 0, TotalTVA = 0;
  std::string TotalTTCTexte, TotalHTTexte, TotalTVATexte;

  int IndexColonneInterne(int Affichee) const;
  int IndexColonneAffichee(int Interne) const;
  int NombreColonnesAffichees() const;
  int GetColonneTri() const { return IndexColonneInterne(ColonneTri); }

  void Remplir(TKOVABase& Base);
  void SetColonneTri(TKOVABase& Base, int Colonne);
  // Shows or hides the component rows; the subtotal rows follow.
  void SetDeploye(bool Valeur);
  TAffDepense* Ligne(int Position) const { return static_cast<TAffDepense*>(Article(Position, 0, false)); }
  TAffDepense* LigneSelectionnee(int I) const { return static_cast<TAffDepense*>(ArticleSelectionne(I)); }
  void SupprimerRegroupements();
  // The rows of the selected expenses selected, the others not.
  void SelectionnerSelonDepenses(const TTableDepense& Depenses);

private:
  void CalculerCles(TAffDepense& L) const;
  bool VisibleSelonDeploiement(const TAffDepense& L) const;
  void Regrouper();
};

// The statistics of the list: each expense row's amount with VAT (an
// expense report not reimbursed included) to the dated series under its day
// and to the labelled series under its month ("mars2024").
void AjouterDepensePourStatParDate(const TTableAffDepense& Table, TTableGraphe& Graphe);
// Adds the value to the series' point of that key, or appends the point
// (its label cut to 50 characters).
void AjouterPointGraphe(TGraphe& Serie, const std::string& Libelle, int64_t Valeur, int32_t Cle);

#pragma once
// The display table of the sales list and of the sales export: one row per
// visible sale dated within the working period, with eleven amounts of its
// current invoice, and subtotal rows by month, by first letter of the
// guest's name or by check-off mark, depending on the sort column.
// Plain C++: every text, key, subtotal and total is decided here and tested
// without a display. Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "sales/ClesAffichage.h"

class TKOVABase;
class THote;
class TVente;

// The internal columns of the list, in the order they show.
enum TColonneVente : int {
  cvDate,
  cvNumero,
  cvNom,
  cvPointage,
  cvBrut,
  cvRemise,
  cvCommission,
  cvFacture,
  cvTVA,
  cvHT,
  cvTaxes,
  cvFrais,
  cvNet,
  cvPercu,
  cvNonSolde,
  NombreColonnesVente,
};

// The modules that decide which columns show.
struct TOptionsColonnesVente {
  bool AvecPartenaires = false;
  bool ReleveTVA = false;
  bool AvecTaxeSejour = false;
  bool AvecFrais = false;
  static TOptionsColonnesVente DeLaBase(const TKOVABase& Base);
};

// The title and sub-title of a column's header (UTF-8).
struct TEnteteColonneVente {
  const char* Titre;
  const char* SousTitre;
};
const TEnteteColonneVente& EnteteColonneVente(int Interne);
bool ColonneVenteMontree(int Interne, const TOptionsColonnesVente& Options);

// The amounts of a row, in the order of the columns from cvBrut.
enum TMontantVente : int {
  mvBrut,
  mvRemise,
  mvCommission,
  mvFacture,
  mvTVA,
  mvHT,
  mvTaxes,
  mvFrais,
  mvNet,
  mvPercu,
  mvNonSolde,
  NombreMontantsVente
};

// The eleven amounts of a sale's current invoice, as the sale's own
// operations give them (MontantBrut, TotalRemises, TotalPartPartenaire,
// TotalGeneral, TotalTVA, TotalHT, TotalTaxeSejour, TotalFrais, the net,
// and the received and owed of TVente::Parts, guest and partner), each total of the invoice computed
// once. The net is the amount without VAT less the partner's shares it
// still holds (those TotalGeneral leaves out), the tourist tax and the fees.
void MontantsVente(const TVente& V, int64_t* Montants);

class TAffVente : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  THote* Hote = nullptr;
  int32_t NumeroVente = 0;
  // The row's place in the sort column's order (TTableAffVente::
  // CalculerCles): compared whole.
  TCleIndex CleTri;
  TJour Date = 0;  // the sale's date; a month row's first day
  // Hundredths; a subtotal row's sums are kept in 64 bits.
  int64_t Montants[NombreMontantsVente] = {};
  std::string Libelle;  // "Vente n°" and the number, or a subtotal row's text
  uint8_t Detail = 1;   // 1 a sale row, 0 a subtotal row
  TVente* Vente = nullptr;
  uint8_t Pointee = 0;

  std::string GetNom() const;
  std::string GetNumeroVente() const;
  std::string GetDateVente() const;
  std::string GetMontantBrut() const { return Texte(mvBrut); }
  std::string GetRemise() const { return Texte(mvRemise); }
  std::string GetCommission() const { return Texte(mvCommission); }
  std::string GetMontantFacture() const { return Texte(mvFacture); }
  std::string GetTVA() const { return Texte(mvTVA); }
  std::string GetHT() const { return Texte(mvHT); }
  std::string GetTaxes() const { return Texte(mvTaxes); }
  std::string GetFrais() const { return Texte(mvFrais); }
  std::string GetNet() const { return Texte(mvNet); }
  std::string GetMontantPercu() const { return Texte(mvPercu); }
  std::string GetMontantNonSolde() const { return Texte(mvNonSolde); }
  // The amount as shown: empty when 0 or negative.
  std::string Texte(TMontantVente Montant) const;
  // The text of a cell of an internal column.
  std::string TexteColonne(int Interne) const;
  bool EstDetail() const { return Detail != 0; }
};

class TTableAffVente : public TTableArticle {
public:
  // Owns its rows; one sort index.
  explicit TTableAffVente(TComposant* AOwner = nullptr, bool PossedeArticles = true);

  // The sort column as the user sees it (shown number); the screen copies
  // it from the main window's view state.
  int32_t ColonneTri = 0;
  // The export's tables set it: no subtotal rows.
  bool SansRegroupement = false;
  TOptionsColonnesVente Options;
  int64_t Totaux[NombreMontantsVente] = {};

  int IndexColonneInterne(int Affichee) const;
  int IndexColonneAffichee(int Interne) const;
  int NombreColonnesAffichees() const;
  int GetColonneTri() const { return IndexColonneInterne(ColonneTri); }

  // Rebuilds the rows and totals from the base's sales of its working
  // period (the options of the base are read again).
  void Remplir(TKOVABase& Base);
  // A new sort column (shown number): filled again, selection restored.
  void SetColonneTri(TKOVABase& Base, int Colonne);
  void SynchroniserSelection(TKOVABase& Base);
  TAffVente* Ligne(int Position) const { return static_cast<TAffVente*>(Article(Position, 0, false)); }
  TAffVente* LigneSelectionnee(int I) const { return static_cast<TAffVente*>(ArticleSelectionne(I)); }
  int NombreVentesSelectionnees() const;

private:
  // Every row's key for the sort column: the column's levels read from
  // the rows' fields, each replaced by its rank among the level's values
  // (TClesNiveaux). Niveaux keeps their widths for the subtotal rows' keys.
  void CalculerCles();
  TClesNiveaux Niveaux{0};
  void Regrouper();
};

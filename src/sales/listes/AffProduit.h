#pragma once
// The display table of the products list and of the products export: one
// row per revenue account of each billed item of the period's sales (stays,
// stay packages, extra beds, meals, supplements, services, extra
// supplements and, on request, tourist tax), with its quantity, unit price,
// VAT rate and six amounts, plus the subtotal rows of the sort column.
// An item spread over several accounts shares its amounts between its rows
// in proportion to their amounts, so that the totals are the invoices'.
// Plain C++: tested without a display. Texts are Windows-1252.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/LignesReutilisees.h"
#include "sales/ClesAffichage.h"

class TFacture;
class TGroupeCompte;
class TKOVABase;
struct TPostesFacture;
struct TPosteFacture;
class TSejour;
class TTableGraphe;
class TVente;

enum TGenreProduit : uint8_t {
  kpSejour,
  kpLitSupp,
  kpRepas,
  kpSupplement,
  kpSupplementEx,
  kpCompteur,
  kpTaxe,
  kpPrestation,
};

// The row types.
enum TTypeLigneProduit : uint8_t { tlMois, tlSousTotal, tlDetail };

// The six amounts, in the order of their columns.
enum TMontantProduit : int { mpBrut, mpCoffret, mpRemise, mpFacture, mpTVA, mpHT, NombreMontantsProduit };

struct TEnteteColonneProduit {
  const char* Titre;  // UTF-8
  const char* SousTitre;
};
const TEnteteColonneProduit& EnteteColonneProduit(int Interne);
constexpr int NombreColonnesProduit = 18;

// A level of a row's sort: a number's key or a text (a view of the row's
// field).
struct TNiveauProduit {
  bool EstTexte = false;
  TCleIndex Nombre;
  std::string_view Texte;
};

class TAffProduit : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdVente = 0;
  int32_t IdArticle = 0;
  int32_t IdCompte = 0;
  int32_t NumeroVente = 0;
  int32_t PrixUnitaire = 0;
  // The row's sort key for the table's sort column: the ranks of its levels
  // (NiveauxTri) among the table's rows (TTableAffProduit::CalculerCles).
  TCleIndex CleTri;
  int64_t Quantite = 0;
  int32_t TauxTVA = 0;
  TJour DateVente = 0;
  // Hundredths; subtotal and month rows keep their sums here.
  int64_t Montants[NombreMontantsProduit] = {};
  std::string Libelle;  // a subtotal or month row's text
  std::string NomHote;
  std::string NomPartenaire;
  std::string LibellePrestation;
  std::string NumeroCompte, LibelleCompte;
  std::string PrixTexte;  // "~" in front for each tax line of another unit price
  std::string NumeroVenteTexte;
  uint8_t Genre = kpSejour;
  uint8_t TypeLigne = tlDetail;
  uint8_t Soldee = 0;
  uint8_t Pointee = 0;
  uint8_t SansRemise = 0;  // meter readings: no discount nor gift box shown
  uint8_t SansSommes = 0;  // a group row of a name or a partner: no amount shown
  const TKOVABase* Base = nullptr;

  TVente* Vente() const;
  // The sale's data (TAffProduit.SetVente).
  void SetVente(const TVente& V);
  // The levels of the row's sort in a column (internal number), compared
  // in turn, taken from the row's fields (Niveaux holds four); answers how
  // many (the same for every row of a column).
  int NiveauxTri(int Colonne, TNiveauProduit* Niveaux) const;
  bool EstDetail() const { return TypeLigne == tlDetail; }
  // Every field back to a new row's, the texts' storage kept.
  void Effacer();
  std::string TauxTVATexte() const;
  std::string TexteMontant(TMontantProduit Montant) const;
  // The text of a cell of an internal column.
  std::string TexteColonne(int Interne) const;
};

class TTableAffProduit : public TTableArticle {
public:
  explicit TTableAffProduit(TComposant* AOwner = nullptr, bool PossedeArticles = true);

  int32_t ColonneTri = 0;  // shown number
  bool Regroupement = true;
  bool AvecTaxes = false;                                                // "afficher les taxes de séjours"
  bool AvecPartenaires = false, ReleveTVA = true, AvecCoffrets = false;  // read at each fill
  int64_t TotalBrut = 0, TotalCoffret = 0, TotalRemise = 0, TotalFacture = 0, TotalTVA = 0, TotalHT = 0;

  int IndexColonneInterne(int Affichee) const;
  // The shown number of a column of the full numbering, -1 when it is not
  // shown; and the number of shown columns.
  int IndexColonneAffichee(int Interne) const;
  int NombreColonnesAffichees() const;
  static bool ColonneMontree(int Interne, bool Partenaires, bool TVA, bool Coffrets);
  int GetColonneTri() const { return IndexColonneInterne(ColonneTri); }

  void Remplir(TKOVABase& Base);
  void SetColonneTri(int Colonne);
  // The rows of one invoice added to those there, every row's key taken
  // again and the list sorted (a fill adds every invoice, then sorts once).
  void AjouterFacture(TKOVABase& Base, const TFacture& Facture);
  TAffProduit* Ligne(int Position) const { return static_cast<TAffProduit*>(Article(Position, 0, false)); }
  TAffProduit* LigneSelectionnee(int I) const { return static_cast<TAffProduit*>(ArticleSelectionne(I)); }
  void SynchroniserSelection(TKOVABase& Base);
  int NombreVentesSelectionnees() const;
  void SupprimerRegroupements();

private:
  // The ranks of the last sort's levels: a subtotal row's key is that of
  // its group's first levels.
  TClesNiveaux Niveaux{0};
  // Every detail row's CleTri for the sort column, from the levels of all
  // of them; answers the keys in the rows' Id order.
  std::vector<TCleIndex> CalculerCles();
  void AjouterLignesFacture(TKOVABase& Base, const TFacture& Facture);
  // The tourist-tax rows of the invoice being added, by their tax.
  std::vector<TAffProduit*> FTaxes;
  // The sale's data of the invoice being added (SetVente once per invoice),
  // copied into each of its rows.
  TAffProduit VenteEnCours;
  // The rows of the last fill, taken back by the next one, and the row
  // being made (NouvelleLigne, then PlacerLigne).
  TLignesReutilisees<TAffProduit> Reserve;
  std::unique_ptr<TAffProduit> LigneEnCours;
  TAffProduit& NouvelleLigne(TKOVABase& Base);
  TAffProduit* PlacerLigne(TKOVABase& Base);
  void CopierVente(TAffProduit& L) const;
  void AjouterTotaux(const TAffProduit& L);
  void AjouterGroupes(TKOVABase& Base, const TVente& V, const TPostesFacture& Postes, const TPosteFacture& Poste,
                      uint8_t Genre, int32_t IdArticle, const std::string& Libelle, bool ParGroupe, int32_t Masque);
  void AjouterReleve(TKOVABase& Base, const TPosteFacture& Poste);
  void AjouterTaxe(TKOVABase& Base, const class TSupplementTaxe& Ligne);
  void Regrouper();
  // The rows of the invoice being added, with their VAT rate's Id (0 for
  // none); and their VAT brought to the invoice's VAT by rate once it is
  // added.
  std::vector<std::pair<TAffProduit*, int32_t>> FLignesTVA;
  void AjusterTVA(const TFacture& Facture);
};

// The chart data of the products list: the billed amount of each item row
// (its "FCT" column: the revenue VAT included, net of the discount and of
// the share of a partner that collects the item), in display order. Sorted by partner or gift box, one point per partner
// name ("Sans partenaire" for the others); by item, one per item label; by
// account code or label, one per account label: these answer the mask of
// the pie and bar charts. Any other sort column fills the dated series
// (the sale's day) and the monthly series and answers every chart.
uint8_t AjouterProduitsPourStat(const TTableAffProduit& Table, TTableGraphe& Graphe);

#pragma once
// The display table of the receipts list (the invoices and what was
// received on them) and of the invoices export: for every visible sale with
// an invoice dated within the working period, one row per payment of each
// of its invoices (or one row for an invoice without payment), one row per
// gift-box voucher and one row for the amount billed to a partner, with the
// amount received and the amount still due; subtotal rows and sale heading
// rows follow the sort column.
// Plain C++: tested without a display. Texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "sales/ClesAffichage.h"

class TFacture;
class THote;
class TKOVABase;
class TNaturePaiement;
class TReleveBancaire;
class TReleveTVA;
class TTableGraphe;
class TVente;

enum TColonneFacture : int {
  cfDateVente,
  cfNumeroVente,
  cfNom,
  cfPointage,
  cfDateFacture,
  cfNumeroFacture,
  cfDatePaiement,
  cfPiece,
  cfNature,
  cfReleveBancaire,
  cfReleveTVA,
  cfPercu,
  cfNonSolde,
  NombreColonnesFacture,
};

struct TEnteteColonneFacture {
  const char* Titre;  // UTF-8
  const char* SousTitre;
};
const TEnteteColonneFacture& EnteteColonneFacture(int Interne);

// The kinds of row. A voucher row receives the part of the voucher spread
// over the lines (TVente::PartsCoffrets), its nature naming the value not
// spread; a credit-note row, a credit note attached to the invoice; the
// partner row, the partner's net of a sale prepaid to it, named after the
// partner. A sale's rows add up to its heading row (TVente::Parts).
enum TGenreAffFacture : uint8_t { gafSousTotal, gafVente, gafPaiement, gafPartenaire, gafCoffret, gafAvoir };

class TAffFacture : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  THote* Hote = nullptr;
  int32_t NumeroVente = 0;
  // The row's place in the order of the sort column (the table's
  // CalculerCles): compared whole.
  TCleIndex CleTri;
  uint8_t DateApprochee = 0;  // the invoice is not validated: its date is the sale's last billed day
  TJour DateVente = 0;
  TJour DatePaiement = 0;
  TJour DateFacture = 0;
  int32_t NumeroFacture = 0;
  int32_t RangPaiement = 0;  // among its invoice's payments, by date then entry
  // Hundredths; subtotal rows keep their sums in 64 bits.
  int64_t MontantBrut = 0;
  int64_t MontantPercu = 0;
  int64_t MontantNonSolde = 0;
  int64_t CoffretNonReparti = 0;  // a voucher row: its value not spread
  std::string Libelle;
  std::string NumeroPiece;
  uint8_t Genre = gafPaiement;
  TReleveTVA* ReleveTVA = nullptr;
  TReleveBancaire* ReleveBancaire = nullptr;
  TNaturePaiement* NaturePaiement = nullptr;
  TVente* Vente = nullptr;
  uint8_t Pointee = 0;

  std::string GetNom() const;
  std::string GetNumeroVente() const;
  std::string GetDateVente() const;
  std::string GetDateFacture() const;
  std::string GetNumeroFacture() const;
  std::string GetDatePaiement() const;
  std::string GetNature() const;
  std::string GetReleveBancaire() const;
  std::string GetReleveTVA() const;
  std::string GetMontantPercu() const;
  std::string GetMontantNonSolde() const;
  // The text of a cell of an internal column (a subtotal row shows its
  // amounts only; its label goes across the row).
  std::string TexteColonne(int Interne) const;
};

class TTableAffFacture : public TTableArticle {
public:
  explicit TTableAffFacture(TComposant* AOwner = nullptr, bool PossedeArticles = true);

  int32_t ColonneTri = 0;  // shown number
  bool SansRegroupement = false;
  bool ReleveTVAAffiche = true;  // the VAT statements column shows (read at each fill)
  int64_t TotalPercu = 0;
  int64_t TotalNonSolde = 0;

  int IndexColonneInterne(int Affichee) const;
  int IndexColonneAffichee(int Interne) const;
  int NombreColonnesAffichees() const { return ReleveTVAAffiche ? NombreColonnesFacture : NombreColonnesFacture - 1; }
  int GetColonneTri() const { return IndexColonneInterne(ColonneTri); }

  void Remplir(TKOVABase& Base);
  void SetColonneTri(TKOVABase& Base, int Colonne);
  void SynchroniserSelection(TKOVABase& Base);
  TAffFacture* GetLigneTriee(int Position) const { return static_cast<TAffFacture*>(Article(Position, 0, false)); }
  TAffFacture* GetLigneSelectionnee(int I) const { return static_cast<TAffFacture*>(ArticleSelectionne(I)); }
  int NombreVentesSelectionnees() const;

private:
  struct TRemplissage;
  void AjouterVente(TKOVABase& Base, TVente& Vente);
  void AjouterFacture(TRemplissage& R, const TFacture& Facture, bool PorteSolde);
  void AjouterPartenaire(TKOVABase& Base, TVente& Vente, const struct TPartsVente& Parts);
  std::unique_ptr<TAffFacture> NouvelleLigne(TVente& Vente) const;
  void Placer(TKOVABase& Base, std::unique_ptr<TAffFacture> Ligne);
  // Every row's key for the sort column (rows of sales only, no heading
  // nor subtotal), taken out once: the rows' levels of that column ranked
  // (TClesNiveaux). Niveaux keeps their widths for the heading and subtotal
  // rows, whose keys are their first row's first levels.
  void CalculerCles();
  TClesNiveaux Niveaux{0};
  void Regrouper(TKOVABase& Base);
};

// The chart data of the receipts list, the line rows walked in display
// order; the statistics exist for the sort columns before the payment's
// piece number only (StatistiquesFacture). Sorted by sale date, number or
// name: each sale once with its general total (TVente.TotalGeneral: what
// is due, plus the partner's net and the share of what the partner
// collects), keyed by its accounting day.
// Sorted by invoice date or number: each line row's received amount, keyed
// by its invoice date. Sorted by payment date: the received amount of the
// line rows with nothing left to settle, keyed by the payment date. Every
// point goes to the dated series and to its month's point of the monthly
// series. Sorted by the check-off mark: nothing.
bool StatistiquesFacture(int Interne);
void AjouterFacturesPourStat(const TTableAffFacture& Table, TTableGraphe& Graphe);

#pragma once
// The amounts subject to VAT that one VAT statement holds, one row per
// document and VAT rate, as the VAT movements view and the text export show
// them: payments received on sales, gift-box vouchers and partner sales on
// the collected side, expenses on the deductible side; a sale partly paid
// brings its share. Rows sort by any column; three sort columns insert
// subtotal rows. Plain C++: tested without a display. Texts are
// Windows-1252.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TDepense;
class TGroupeTVA;
class TKOVABase;
class TNaturePaiement;
class TTVA;
class TVente;

class TAffTaxe : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdVente = 0;
  int32_t IdNature = 0;
  int32_t IdDepense = 0;
  TJour DateFacture = 0;
  TJour DatePaiement = 0;
  int64_t MontantCollecte = 0;  // hundredths; a subtotal row: the sums of its rows
  int64_t MontantDeductible = 0;
  int32_t TauxTVA = 0;  // hundredths of a percent
  int64_t TVACollectee = 0;
  int64_t TVADeductible = 0;
  std::string Cle1, Cle2;  // 80 characters at most each
  std::string LibelleSousTotal;
  std::string NumeroDocument;
  std::string Piece;
  std::string TexteTaux;  // "5,50%"; empty without rate
  std::string LibelleNature;
  std::string TexteDateFacture, TexteDatePaiement;
  uint8_t SousTotal = 0;

  TNaturePaiement* Nature() const;
  TVente* Vente() const;
  TDepense* Depense() const;
  std::string GetMontantCollecte() const;
  std::string GetMontantDeductible() const;
  std::string GetTVACollectee() const;
  std::string GetTVADeductible() const;
  // The two sort keys of the sort kind (0 to 9, one per column).
  void CalculerCles(uint8_t Tri);

private:
  TKOVABase* BaseLigne() const;
};

// Index 0: first key, second key (both text order, case-sensitive), the
// subtotal flag (rows before their subtotal on equal keys), Id.
class TTableAffTaxe : public TTableArticle {
public:
  explicit TTableAffTaxe(TComposant* AOwner = nullptr);

  TKOVABase* Source = nullptr;  // not owned
  uint8_t ColonneTri = 0;
  TJour Debut = 0, Fin = 0;
  int64_t TotalCollecte = 0;
  int64_t TotalTVACollectee = 0;
  int64_t TotalDeductible = 0;
  int64_t TotalTVADeductible = 0;

  // Rebuilds the rows for the open base's first selected VAT statement;
  // without subtotal rows for the text export.
  void Remplir(bool SansSousTotaux);
  // Another sort kind: subtotals taken out, every row's keys made again,
  // the new kind's subtotals built.
  void SetColonneTri(uint8_t Tri);

  TAffTaxe* Element(int i) const { return static_cast<TAffTaxe*>(Article(i, 0, false)); }
  TAffTaxe* LigneSelectionnee(int i) const { return static_cast<TAffTaxe*>(ArticleSelectionne(i)); }

  // One row of a group by the group's document.
  void AjouterDepense(const TGroupeTVA& Groupe);
  void AjouterPaiement(const TGroupeTVA& Groupe);
  void AjouterCoffret(const TGroupeTVA& Groupe);
  void AjouterPartenaire(const TGroupeTVA& Groupe);

  // Subtotal rows of the sort kind (document, nature, rate; none for the
  // others) and their removal.
  void Grouper();
  void GrouperParDocument();
  void GrouperParNature();
  void GrouperParTaux();
  void SupprimerGroupes();

private:
  // The settlements whose rows are made: each once, whatever the number of
  // its groups. The totals are the sums of the rows.
  std::set<int32_t> PaiementsComptes, CoffretsComptes, PartenairesComptes;
  void Completer(TAffTaxe& Ligne, const TTVA* Taux);
  // The rows of a settlement of a sale, each rate's share of its VAT, with
  // Modele's dates, nature and piece.
  void AjouterReglement(const TVente& Vente, const TKOVAArticle& Reglement, const TAffTaxe& Modele);
  void AjouterLigne(std::unique_ptr<TAffTaxe> Ligne);
  // Walks the rows in index order, starting a subtotal row whenever the
  // run's key changes.
  template <class TCle, class TNouveau>
  void GrouperPar(TCle Cle, TNouveau Nouveau);
};

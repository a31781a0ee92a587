#pragma once
// The fee catalogue: the kinds of fees that the business charges on a sale
// besides what the invoice bills (a laundry fee, a booking commission). A
// fee kind has dated values in the fee-value table (TTableCommissionFrais,
// keyed by the kind's Id), each a fixed amount or a rate applied to one of
// five bases of the sale's current invoice. The fees applied to one sale
// are in FraisSejour.h.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"

class TCommission;
class TSejour;
class TVente;

// What a rate applies to (the sale's current invoice).
enum : uint8_t {
  bfMontantTotal = 0,  // "Montant total du séjour": TVente::MontantBrut
  bfNuitees,           // "Montant des nuitées": TVente::MontantSejours
  bfRepas,             // "Montant des repas": TVente::MontantRepas
  bfSupplements,       // "Montant des suppléments": TVente::MontantSupplements
  bfPrestations,       // "Montant autres prestations": TVente::MontantPrestations
};
inline constexpr int NombreBasesFrais = 5;
// The labels of the five bases (fixed strings of 255 characters).
const std::string& LibelleBaseFrais(int Base);

class TFraisGeneraux : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 57;
  static constexpr size_t LongueurLibelle = 50;

  std::string Libelle;      // unique without regard to case: change it through TTableFraisGeneraux::FixerLibelle
  uint8_t Automatique = 0;  // 1: added to the sale of every new stay
  uint8_t BaseFrais = bfMontantTotal;  // 0 to 4
  TOctetsLus OctetsLus;                // the label's bytes as read

  // Id, label, automatic, base (57 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Libelle, LongueurLibelle);
    v.Octet(Automatique);
    v.Octet(BaseFrais);
  }

  // The dated value valid at the day (the key's last value starting on or
  // before it, else its first), nullptr when the kind has none.
  TCommission* ValeurJour(TJour Jour) const;
  // Its amount and its rate, 0 without value.
  int32_t MontantJour(TJour Jour) const;
  int32_t TauxJour(TJour Jour) const;
  // A value exists at the day and its amount is above 0.
  bool AvecMontantJour(TJour Jour) const;
  std::string MontantJourTexte(TJour Jour) const;
  std::string TauxJourTexte(TJour Jour) const;
  // The label of the kind's base; empty for a base above 4.
  std::string LibelleBase() const;
  std::string LibelleApplication() const { return LibelleBase(); }
  // True when no sale holds a fee of this kind.
  bool NonUtilise() const;
};

// Index 0: the label upper-cased (A-Z), equal keys refused.
class TTableFraisGeneraux : public TTableArticle {
public:
  explicit TTableFraisGeneraux(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TFraisGeneraux* Frais(int Position) const { return static_cast<TFraisGeneraux*>(ArticleParPosition(Position)); }
  TFraisGeneraux* FraisParId(int32_t Id) const { return static_cast<TFraisGeneraux*>(ArticleParId(Id)); }
  TFraisGeneraux* FraisParNom(int Position) const { return static_cast<TFraisGeneraux*>(Article(Position, 0, false)); }
  TFraisGeneraux* FraisSelectionne(int I) const { return static_cast<TFraisGeneraux*>(ArticleSelectionne(I)); }
  // The kind whose stored label is the label cut to 50, byte for byte.
  TFraisGeneraux* ChercherParLibelle(const std::string& Libelle) const;

  // A new kind of that label with a new Id; nullptr when the label is used
  // already, or over 50 characters (refused in one box; TropLong, when
  // given, is then set).
  TFraisGeneraux* NouveauFrais(const std::string& Libelle, bool* TropLong = nullptr);
  TFraisGeneraux* CreerFrais(const std::string& Libelle) { return NouveauFrais(Libelle); }
  // The label taken whole; refused, the old label kept, when over 50
  // characters (told in the box: RefusDit) or when another kind has it
  // (without regard to case).
  TEcritureTexte FixerLibelle(TFraisGeneraux* Frais, const std::string& Libelle);
  // Deleted only while no sale holds a fee of the kind; its dated values go
  // at the next check of the fee-value table.
  bool SupprimerFrais(TFraisGeneraux*& Frais);
  // For every automatic kind, in Id order, the fee added to the sale
  // (TVente::AjouterFrais): what a new stay of the sale brings.
  void AppliquerFraisAutomatiques(TVente& Vente);
  // The same for a new stay: on the stay's sale (nothing without sale).
  void AppliquerFraisAutomatiques(TSejour& Sejour);
  // The two kinds of a new base: "Blanchisserie" (3,00 on the whole stay)
  // and "Commission réservation" (5 % of the nights), each with its first
  // dated value from the base's first day.
  void CreerFraisDefaut();
};

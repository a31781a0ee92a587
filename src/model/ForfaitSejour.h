#pragma once
// Stay packages: offers sold for a whole stay or per night, priced through
// dated tariffs of their own (no person level, no season). Every
// accommodation unit keeps the list of packages it can be sold with.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"

class TTarifCompose;
class TTableAffichageTVA;
class TTableGroupeTVA;

class TForfaitSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 126;
  static constexpr size_t LongueurNom = 120;
  static constexpr uint8_t ParSejour = 0;  // "séjour": one package for the stay
  static constexpr uint8_t ParNuit = 1;    // "nuitée": one per night

  std::string Nom;       // unique in the table without regard to case
  TOctetsLus OctetsLus;  // the name's bytes as read
  // ParSejour or ParNuit: the quantity a new booking of the package takes
  // (a booked package keeps its own). Any other value is refused, the
  // pricing kept; the caller marks the base modified.
  uint8_t Tarification() const { return FTarification; }
  bool FixerTarification(uint8_t Valeur);

  // The stored record: int32 Id, string[120] name, pricing byte.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Nom, LongueurNom);
    v.Octet(FTarification);
  }

  // The package's tariff valid on the day, nullptr when none.
  TTarifCompose* Tarif(TJour Jour) const;
  // Its price VAT included and the VAT it holds (0 without tariff), the
  // price as text ("0" without tariff).
  int32_t PrixTTC(TJour Jour) const;
  int32_t MontantTVA(TJour Jour) const;
  std::string PrixTexte(TJour Jour) const;
  // The tariff's components times the quantity, into a VAT display table or
  // into VAT groups (owner: the package); nothing without tariff.
  void AjouterAffichageTVA(TJour Jour, TTableAffichageTVA& Table, int32_t Quantite) const;
  void AjouterGroupesTVA(TJour Jour, TTableGroupeTVA& Table, int32_t Quantite) const;

private:
  uint8_t FTarification = ParSejour;
};

// Index 0: the names without regard to case, equal names refused.
class TTableForfaitSejour : public TTableArticle {
public:
  explicit TTableForfaitSejour(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  // Refused while a stay has booked the package.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TForfaitSejour* ForfaitPosition(int I) const { return static_cast<TForfaitSejour*>(ArticleParPosition(I)); }
  TForfaitSejour* ForfaitParId(int32_t Id) const { return static_cast<TForfaitSejour*>(ArticleParId(Id)); }
  TForfaitSejour* ForfaitSelonIndex(int I) const { return static_cast<TForfaitSejour*>(Article(I, 0, false)); }
  TForfaitSejour* ForfaitSelectionne(int I) const { return static_cast<TForfaitSejour*>(ArticleSelectionne(I)); }

  // Refused, the old name kept, when the name passes 120 characters (told
  // in the box: RefusDit), another package has it or the package is not in
  // the table. The selection stays.
  TEcritureTexte Renommer(TForfaitSejour* Forfait, const std::string& Nom);
  // A package with an empty name, priced per stay, with its tariff from the
  // base's first day and offered by every unit; nullptr when a package
  // with an empty name exists.
  TForfaitSejour* NouveauForfait();
  // False while a stay has booked it; else it leaves every unit's list, its
  // tariffs go and it is deleted.
  bool SupprimerForfait(TForfaitSejour*& Forfait);
};

#pragma once
// Service packages: services sold together at one price, through dated
// tariffs of their own (no person level, no season). Every service keeps
// the list of the packages that offer it (TPrestation::Forfaits); a service
// line sold through a package (TRelationFacturePrestation::IdForfait) is
// priced at the package's price.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"

class TTarifCompose;

class TForfaitPrestation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 125;
  static constexpr size_t LongueurNom = 120;

  std::string Nom;  // unique in the table without regard to case
  TOctetsLus OctetsLus;

  // Id, string[120] name (125 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Nom, LongueurNom);
  }

  // The package's tariff valid on the day, nullptr when none; its price VAT
  // included (0 without tariff) and as text ("0" without tariff).
  TTarifCompose* Tarif(TJour Jour) const;
  int32_t PrixTTC(TJour Jour) const;
  std::string PrixTexte(TJour Jour) const;
};

// Index 0: the names without regard to case, equal names refused.
class TTableForfaitPrestation : public TTableArticle {
public:
  explicit TTableForfaitPrestation(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  // Refused while a service line is sold through the package.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TForfaitPrestation* ForfaitParId(int32_t Id) const { return static_cast<TForfaitPrestation*>(ArticleParId(Id)); }
  TForfaitPrestation* ForfaitPosition(int I) const { return static_cast<TForfaitPrestation*>(ArticleParPosition(I)); }
  TForfaitPrestation* ForfaitSelonIndex(int I) const { return static_cast<TForfaitPrestation*>(Article(I, 0, false)); }
  TForfaitPrestation* ForfaitSelectionne(int I) const {
    return static_cast<TForfaitPrestation*>(ArticleSelectionne(I));
  }

  // True when a service line is sold through the package.
  bool ForfaitUtilise(const TForfaitPrestation* Forfait) const;
  // Refused, the old name kept, when the name passes 120 characters (told
  // in the box: RefusDit), another package has it or the package is not in
  // the table. The selection stays.
  TEcritureTexte Renommer(TForfaitPrestation* Forfait, const std::string& Nom);
  // An unnamed package with its tariff from the base's first day, offered
  // by every service; nullptr when an unnamed package exists.
  TForfaitPrestation* NouveauForfait();
  // False while used; else its tariffs go, it leaves every service's list
  // and it is deleted.
  using TTableArticle::Supprimer;
  bool Supprimer(TForfaitPrestation*& Forfait);
};

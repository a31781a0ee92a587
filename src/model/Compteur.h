#pragma once
// Counters: meters whose consumption is billed per unit at the tariff of
// the day.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"

class TTarifCompose;
class TTableGroupeCompte;
class TTableGroupeTVA;
class TTableAffichageTVA;

class TCompteur : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;

  std::string Nom;  // unique without regard to case
  TOctetsLus OctetsLus;

  // Id, name (55 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Nom, LongueurNom);
  }

  // The tariff of the day; nullptr outside a base or without tariff.
  TTarifCompose* Tarif(TJour Jour) const;
  int32_t PrixTTC(TJour Jour) const;
  int32_t MontantTVA(TJour Jour) const;
  int32_t MontantHT(TJour Jour) const;
  // The price as text, "0" without tariff.
  std::string PrixTexte(TJour Jour) const;
  // The tariff of the day times a quantity added to the totals (sales VAT
  // rates only, the counter's Id as owner).
  void AjouterAffichageTVA(TJour Jour, int32_t Quantite, TTableAffichageTVA& Table) const;
  void AjouterGroupesCompte(TJour Jour, TTableGroupeCompte& Table, int32_t Quantite) const;
  void AjouterGroupesTVA(TJour Jour, TTableGroupeTVA& Table, int32_t Quantite) const;
  // True when no meter reading refers to it.
  bool Supprimable() const;
};

// Index 0: the name upper-cased (A-Z), equal names refused.
class TTableCompteur : public TTableArticle {
public:
  explicit TTableCompteur(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TCompteur* CompteurParId(int32_t Id) const { return static_cast<TCompteur*>(ArticleParId(Id)); }
  TCompteur* CompteurPosition(int I) const { return static_cast<TCompteur*>(ArticleParPosition(I)); }
  TCompteur* CompteurSelectionne(int I) const { return static_cast<TCompteur*>(ArticleSelectionne(I)); }

  // Refused, the old name kept, when the name passes 50 characters (told in
  // the box: RefusDit) or another counter has it (not told).
  TEcritureTexte Renommer(TCompteur* Compteur, const std::string& Nom);
  // An unnamed counter, with a tariff from the base's first day in a base.
  TCompteur* NouveauCompteur();
  // Deletes it (and its tariffs) when Supprimable.
  bool SupprimerCompteur(TCompteur*& Compteur);
  // "Compteur électrique" with its tariff.
  void CreerCompteurDefaut();

private:
  TCompteur* AjouterCompteur(const std::string& Nom);
};

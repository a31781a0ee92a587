#pragma once
// Extended supplements: dated one-off items with a quantity, each priced by
// its own first tariff whatever the day. Since 5.0.0.0 an item reaches its
// invoice through the invoice relations of the extra-supplement lines.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/ChaineFixe.h"

class TTarifCompose;
class TTableGroupeCompte;
class TTableGroupeTVA;
class TTableAffichageTVA;

class TSupplementEx : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 67;        // from 5.0.0.0
  static constexpr int TailleEnregistrementAncien = 63;  // before 5.0.0.0
  static constexpr size_t LongueurNom = 50;

  int32_t IdVente = 0;  // the sale of files older than 5.0.0.0
  std::string Nom;
  TJour Jour = 0;
  TOctetsLus OctetsLus;  // the name's bytes as read

  // Multiplies the tariff in every total (priced: its writer moves the
  // pricing stamp).
  int32_t Quantite() const { return FQuantite; }
  void SetQuantite(int32_t N);

  // Id, sale, name, day, quantity (67 bytes); before 5.0.0.0: Id, sale,
  // quantity, name (63 bytes, no day).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdVente);
    if (v.EstVersionAnterieure(5, 0, 0, 0)) {
      v.Int32(FQuantite);
      OctetsLus.Chaine(v, 0, Nom, LongueurNom);
      return;
    }
    OctetsLus.Chaine(v, 0, Nom, LongueurNom);
    v.Int32(Jour);
    v.Int32(FQuantite);
  }

  // Its first tariff in the extended-supplement tariffs.
  TTarifCompose* Tarif() const;
  // One unit's amounts; 0 without tariff.
  int32_t MontantTTC() const;
  int32_t MontantTVA() const;
  int32_t MontantHT() const;
  std::string MontantTTCTexte() const;
  std::string MontantTVATexte() const;
  std::string MontantHTTexte() const;
  // The tariff times the quantity added to the totals (sales VAT rates
  // only, the item's Id as owner); nothing without tariff.
  void AjouterGroupesCompte(TTableGroupeCompte& Table) const;
  void AjouterGroupesTVA(TTableGroupeTVA& Table) const;
  void AjouterAffichageTVA(TTableAffichageTVA& Table) const;

private:
  int32_t FQuantite = 1;
};

// Index 0: sale; index 1: day (equal keys allowed in both).
class TTableSupplementEx : public TTableArticle {
public:
  explicit TTableSupplementEx(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TSupplementEx* SupplementParId(int32_t Id) const { return static_cast<TSupplementEx*>(ArticleParId(Id)); }
  TSupplementEx* SupplementPosition(int I) const { return static_cast<TSupplementEx*>(ArticleParPosition(I)); }

  // The label taken whole; one over its width is told in the box and
  // refused (false), the old one kept.
  bool SetNom(TSupplementEx* Item, const std::string& Nom);
  // A new item with its tariff from the base's first day.
  TSupplementEx* Creer(const std::string& Nom, TJour Jour);
  // A new item of the same name and day whose tariff copies the item's.
  TSupplementEx* Copier(const TSupplementEx* Item);
  // Its invoice relations, the item and its tariff go; False for nullptr.
  using TTableArticle::Supprimer;
  bool Supprimer(TSupplementEx*& Item);
  // The items of the invoice's relations that no other invoice refers to go
  // with the relations.
  void SupprimerDeFacture(int32_t IdFacture);
  // One invoice relation per item of the sale (conversion of old files).
  void RattacherFacture(int32_t IdVente, int32_t IdFacture);
  // The check: a nameless item is named "Sans nom"; one without tariff
  // gets one.
  void Verifier();
};

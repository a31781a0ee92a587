#pragma once
// Supplements sold per day with the stays, priced through dated tariffs
// (unit WinSupplement; its records read and write as the named lists do).

#include <cstdint>

#include "model/Ressource.h"

class TSupplement : public TRessourceAvecTarif {
public:
  using TRessourceAvecTarif::TRessourceAvecTarif;
};

class TTableSupplement : public TTableRessourceAvecTarif {
public:
  explicit TTableSupplement(TComposant* AOwner, bool Possede = true);

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  // False when an invoice supplement line uses it.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TSupplement* SupplementParId(int32_t Id) const { return dynamic_cast<TSupplement*>(ArticleParId(Id)); }
  TSupplement* SupplementPosition(int I) const { return dynamic_cast<TSupplement*>(ArticleParPosition(I)); }
  TSupplement* SupplementSelonIndex(int I) const { return dynamic_cast<TSupplement*>(RessourceSelonIndex(I)); }
  TSupplement* SupplementSelectionne(int I) const { return dynamic_cast<TSupplement*>(ArticleSelectionne(I)); }
  TSupplement* SupplementParNom(const std::string& Nom) const {
    return dynamic_cast<TSupplement*>(ChercherParNom(Nom));
  }

  // An unnamed supplement, with its tariff from the base's first day when
  // the table is in a base.
  TSupplement* NouveauSupplement();
  bool SupprimerSupplement(TSupplement*& Supplement);
  // The check: blank names become "- Sans nom -", or "- Sans nom001"...
  void Verifier();
};

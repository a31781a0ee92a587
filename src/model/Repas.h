#pragma once
// Meals sold with the stays, priced through dated tariffs. The meals with
// Ids 1 ("Repas adulte") and 2 ("Repas enfant") are the defaults and are
// never deleted.

#include <cstdint>

#include "model/Ressource.h"

class TRepas : public TRessourceAvecTarif {
public:
  using TRessourceAvecTarif::TRessourceAvecTarif;

  static constexpr uint8_t Adulte = 0;
  static constexpr uint8_t Enfant = 1;

  uint8_t TypeRepas = Adulte;  // 0 "adulte", 1 "enfant"

  static constexpr const char* ErreurLectureRepas = "WinRepas : erreur de lecture";
  static constexpr const char* ErreurEcritureRepas = "WinRepas : Erreur d'écriture";

  // The 55-byte named record, then the kind byte (56 bytes). A stream error
  // raises the named record's text (TRessource) or, on the kind byte,
  // "WinRepas : erreur de lecture" / "... Erreur d'écriture".
  template <class V>
  void Champs(V& v) {
    PartieChamps(v, TRessource::ErreurLecture, TRessource::ErreurEcriture, [&] { TRessource::Champs(v); });
    PartieChamps(v, ErreurLectureRepas, ErreurEcritureRepas, [&] { v.Octet(TypeRepas); });
  }
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;

  // True for an Id below 3.
  bool EstProtege() const { return Id < 3; }
};

// Index 0: name (TTableRessource); index 1: kind, then name, equal keys
// allowed.
class TTableRepas : public TTableRessourceAvecTarif {
public:
  explicit TTableRepas(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexType = 1;

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  // False for a protected meal and for one an invoice meal line uses.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TRepas* RepasParId(int32_t Id) const { return dynamic_cast<TRepas*>(ArticleParId(Id)); }
  TRepas* RepasPosition(int I) const { return dynamic_cast<TRepas*>(ArticleParPosition(I)); }
  TRepas* RepasSelonIndex(int I) const { return dynamic_cast<TRepas*>(RessourceSelonIndex(I)); }
  TRepas* RepasSelectionne(int I) const { return dynamic_cast<TRepas*>(ArticleSelectionne(I)); }

  // An unnamed adult meal with its tariff from the base's first day;
  // nullptr outside a base.
  TRepas* NouveauRepas();
  // The meal and its tariffs, when PeutSupprimer allows it.
  bool SupprimerRepas(TRepas*& Repas);
  // Fonction(Sender, meal, Param) for each meal of the kind in name order
  // until it answers True; False at once for a kind above 1.
  bool PourChaqueRepasDeType(uint8_t Type, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // "Repas adulte" and "Repas enfant" (Ids 1 and 2), each with a tariff.
  void CreerRepasDefaut();
  // The check: meals 1 and 2 put back when missing; blank names become
  // "- Sans nom001", "- Sans nom002"...
  void Verifier();

private:
  TRepas* AjouterRepas(int32_t Id, const std::string& Nom, uint8_t Type);
};

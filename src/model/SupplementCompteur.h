#pragma once
// Meter readings: the reading of one counter (an electricity, gas or water
// meter) at the start and at the end of a stay. The consumption between them
// is billed at the counter's tariff valid on the stay's first night.
// Meter bill of a reading: consumption = max(0, end - start); amount =
// consumption x the counter's unit price (VAT included, without VAT, or its
// VAT), 0 for an inactive reading or when the stay or counter is gone.

#include <cstdint>

#include "LibKOVA/core/Article.h"
#include "model/FluxTable.h"

class TSejour;
class TCompteur;

class TSupplementCompteur : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 21;

  int32_t IdSejour = 0;
  int32_t IdCompteur = 0;
  int32_t ReleveFin = 0;    // the meter at the end of the stay
  int32_t ReleveDebut = 0;  // the meter at the start of the stay
  uint8_t Actif = 1;        // 1: billed

  // Id, stay, counter, end reading, start reading, active (21 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdSejour);
    v.Int32(IdCompteur);
    v.Int32(ReleveFin);
    v.Int32(ReleveDebut);
    v.Octet(Actif);
  }

  TSejour* Sejour() const;
  TCompteur* Compteur() const;
  int32_t Consommation() const;
  int32_t MontantTTC() const;
  int32_t MontantHT() const;
  int32_t MontantTVA() const;

private:
  // The counter's unit amount on the stay's first night (Genre: 0 VAT
  // included, 1 without VAT, 2 the VAT) times the consumption.
  int32_t Montant(int Genre) const;
};

// Index 0: stay, counter; index 1: counter, stay; both refuse equal keys
// (one reading per stay and counter).
class TTableSupplementCompteur : public TTableArticle {
public:
  static constexpr int IndexSejour = 0;
  static constexpr int IndexCompteur = 1;

  explicit TTableSupplementCompteur(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  // A reading that cannot be added (a second one of a stay and counter) is
  // left out and the reading goes on.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TSupplementCompteur* ReleveParId(int32_t Id) const { return static_cast<TSupplementCompteur*>(ArticleParId(Id)); }
  TSupplementCompteur* RelevePosition(int I) const { return static_cast<TSupplementCompteur*>(ArticleParPosition(I)); }
  TSupplementCompteur* ChercherReleve(int32_t IdSejour, int32_t IdCompteur) const;

  // The reading of (stay, counter), made active when missing, given both
  // readings; nullptr when it cannot be made.
  TSupplementCompteur* FixerReleves(int32_t IdSejour, int32_t IdCompteur, int32_t Fin, int32_t Debut);
  // The reading copied onto another stay, active flag included.
  TSupplementCompteur* CopierReleve(const TSupplementCompteur* Releve, int32_t IdSejour);
  void SupprimerReleve(TSupplementCompteur*& Releve);
  void SupprimerRelevesSejour(int32_t IdSejour);

  // The readings of a stay (counter order) or of a counter (stay order),
  // until the callback answers True.
  bool PourChaqueDuSejour(int32_t IdSejour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueDuCompteur(int32_t IdCompteur, void* Param, TFonctionParcours Fonction,
                            void* Contexte = nullptr) const;

private:
  // The readings of index N whose first key is Cle (a copy).
  std::vector<TKOVAArticle*> Releves(int N, int32_t Cle) const;
};

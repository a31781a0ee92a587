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

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  int32_t IdSejour() const { return FIdSejour; }
  int32_t IdCompteur() const { return FIdCompteur; }
  int32_t ReleveFin() const { return FReleveFin; }      // the meter at the end of the stay
  int32_t ReleveDebut() const { return FReleveDebut; }  // the meter at the start of the stay
  uint8_t Actif() const { return FActif; }              // 1: billed

  // These write the field as it is given and move the stamp of the stay's
  // invoice (of both stays' invoices for SetIdSejour). On a reading its
  // table holds, the stay and counter are re-keyed in the indexes: False
  // (nothing changed) when the table has a reading for the new pair.
  bool SetIdSejour(int32_t Id);
  bool SetIdCompteur(int32_t Id);
  void SetReleveFin(int32_t Valeur);
  void SetReleveDebut(int32_t Valeur);
  void SetActif(uint8_t Valeur);

  // Id, stay, counter, end reading, start reading, active (21 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdSejour);
    v.Int32(FIdCompteur);
    v.Int32(FReleveFin);
    v.Int32(FReleveDebut);
    v.Octet(FActif);
  }

  TSejour* Sejour() const;
  TCompteur* Compteur() const;
  int32_t Consommation() const;
  int32_t MontantTTC() const;
  int32_t MontantHT() const;
  int32_t MontantTVA() const;

private:
  friend class TTableSupplementCompteur;  // makes and looks the readings up

  // The counter's unit amount on the stay's first night (Genre: 0 VAT
  // included, 1 without VAT, 2 the VAT) times the consumption.
  int32_t Montant(int Genre) const;

  int32_t FIdSejour = 0;
  int32_t FIdCompteur = 0;
  int32_t FReleveFin = 0;
  int32_t FReleveDebut = 0;
  uint8_t FActif = 1;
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

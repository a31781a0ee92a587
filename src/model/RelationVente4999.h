#pragma once
// The tables of files older than 5.0.0.0, where the meals, supplements,
// services and gift-box vouchers of a sale hung on the sale itself. They
// are read, walked by sale and by relation while the upgrade turns each
// sale's records into lines of the invoice made for it
// (ConvertirLignesVente4999), then freed; they are never written.
//
//   relations of a sale            their day records
//   TRelationVenteRepas4999        TSupplementRepas4999       (a quantity per day)
//   TRelationVenteSupplement4999   TSupplementFacture4999     (a quantity per day)
//   TRelationVentePrestation4999   TSupplementPrestation4999  (bookings in slots)
//   TRelationVenteCoffret4999      (a gift-box voucher with its memo)

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"

class TKOVABase;
class TVente;
class TFacture;

// --- meal and supplement relations (29 bytes) ----------------------------------------------------

// What a meal and a supplement relation share: the item is a meal for the
// one, a supplement for the other.
class TRelationVenteRessource4999 : public TKOVAArticle {
public:
  explicit TRelationVenteRessource4999(TComposant* AOwner = nullptr, int32_t IdArticleDefaut = 0)
      : TKOVAArticle(AOwner), IdArticle(IdArticleDefaut) {}

  int32_t IdVente = 0;
  int32_t IdArticle;
  uint8_t Actif = 1;           // 0: the line is not charged
  int32_t Regle = 0;           // hundredths
  int32_t MontantRemise = 0;   // hundredths
  int32_t TauxRemise = 0;      // hundredths of a percent
  int32_t TauxPartenaire = 0;  // hundredths of a percent; 0 or less: none

  // Id, sale, item, active, settled, discount amount, discount rate,
  // partner rate (29 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdVente);
    v.Int32(IdArticle);
    v.Octet(Actif);
    v.Int32(Regle);
    v.Int32(MontantRemise);
    v.Int32(TauxRemise);
    v.Int32(TauxPartenaire);
  }
};

class TRelationVenteRepas4999 : public TRelationVenteRessource4999 {
public:
  explicit TRelationVenteRepas4999(TComposant* AOwner = nullptr) : TRelationVenteRessource4999(AOwner, -1) {}
  // Its day quantities in day order until the callback answers True.
  bool PourChaqueJour(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
};

class TRelationVenteSupplement4999 : public TRelationVenteRessource4999 {
public:
  explicit TRelationVenteSupplement4999(TComposant* AOwner = nullptr) : TRelationVenteRessource4999(AOwner, 0) {}
  bool PourChaqueJour(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
};

// Index 0: sale, then item (equal keys refused).
class TTableRelationVenteRessource4999 : public TTableArticle {
public:
  explicit TTableRelationVenteRessource4999(TComposant* AOwner, bool Possede = true);
  // The relations of the sale in item order until the callback answers True.
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
};

class TTableRelationVenteRepas4999 : public TTableRelationVenteRessource4999 {
public:
  using TTableRelationVenteRessource4999::TTableRelationVenteRessource4999;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
};

class TTableRelationVenteSupplement4999 : public TTableRelationVenteRessource4999 {
public:
  using TTableRelationVenteRessource4999::TTableRelationVenteRessource4999;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
};

// --- day quantities (16 bytes) -------------------------------------------------------------------

class TSupplementRessource4999 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRelation = 0;
  TJour Jour = 0;
  int32_t Quantite = 0;

  // Id, relation, day, quantity (16 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdRelation);
    v.Int32(Jour);
    v.Int32(Quantite);
  }
};

class TSupplementRepas4999 : public TSupplementRessource4999 {
public:
  using TSupplementRessource4999::TSupplementRessource4999;
};

class TSupplementFacture4999 : public TSupplementRessource4999 {
public:
  using TSupplementRessource4999::TSupplementRessource4999;
};

// Index 0: relation, then day (equal keys refused).
class TTableSupplementRessource4999 : public TTableArticle {
public:
  explicit TTableSupplementRessource4999(TComposant* AOwner, bool Possede = true);
  // The records of the relation in day order until the callback answers
  // True.
  bool PourChaqueDeRelation(int32_t IdRelation, void* Param, TFonctionParcours Fonction,
                            void* Contexte = nullptr) const;
};

// Only the quantities above 0 are kept; a record refused is left out.
class TTableSupplementRepas4999 : public TTableSupplementRessource4999 {
public:
  using TTableSupplementRessource4999::TTableSupplementRessource4999;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
};

class TTableSupplementFacture4999 : public TTableSupplementRessource4999 {
public:
  using TTableSupplementRessource4999::TTableSupplementRessource4999;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
};

// --- services (37 and 21 bytes) ------------------------------------------------------------------

class TRelationVentePrestation4999 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdForfait = 0;  // the service package; 0: none
  int32_t IdVente = 0;
  int32_t IdPrestation = 0;
  uint8_t Actif = 1;
  int32_t Regle = 0;
  int32_t MontantRemise = 0;
  int32_t TauxRemise = 0;
  int32_t TauxPartenaire = 0;  // 0 or less: none

  // Id, package, sale, service, active, 4 bytes unused, settled, discount
  // amount, discount rate, partner rate (37 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdForfait);
    v.Int32(IdVente);
    v.Int32(IdPrestation);
    v.Octet(Actif);
    v.Ignorer(4);
    v.Int32(Regle);
    v.Int32(MontantRemise);
    v.Int32(TauxRemise);
    v.Int32(TauxPartenaire);
  }
};

// Index 0: sale, then service (equal keys refused).
class TTableRelationVentePrestation4999 : public TTableArticle {
public:
  explicit TTableRelationVentePrestation4999(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
};

class TSupplementPrestation4999 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRelation = 0;
  int32_t Debut = 0;  // first slot
  int32_t Duree = 0;  // slots
  int32_t Valeur = 0;
  uint8_t Coche = 0;

  // Id, relation, start, duration, value, flag (21 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdRelation);
    v.Int32(Debut);
    v.Int32(Duree);
    v.Int32(Valeur);
    v.Octet(Coche);
  }
};

// Index 0: relation, then start (equal keys refused).
class TTableSupplementPrestation4999 : public TTableArticle {
public:
  explicit TTableSupplementPrestation4999(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool PourChaqueDeRelation(int32_t IdRelation, void* Param, TFonctionParcours Fonction,
                            void* Contexte = nullptr) const;
};

// --- gift-box vouchers (72 bytes and the memo) ---------------------------------------------------

class TRelationVenteCoffret4999 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCoffret = 0;
  int32_t IdVente = 0;
  int32_t IdReleveTVA = 0;
  int32_t IdReleveBancaire = 0;
  int32_t IdHote = 0;
  std::string Reference;    // string[16]
  std::string CodeCoffret;  // string[16]
  TJour DateUtilisation = 0;
  TJour DateRemboursement = 0;
  uint8_t Pointe = 0;
  uint8_t Rembourse = 0;
  std::string Memo;  // the lines' bytes

  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdCoffret);
    v.Int32(IdVente);
    v.Int32(IdReleveTVA);
    v.Int32(IdReleveBancaire);
    v.Int32(IdHote);
    v.Chaine(Reference, 16);
    v.Chaine(CodeCoffret, 16);
    v.Int32(DateUtilisation);
    v.Int32(DateRemboursement);
    v.Octet(Pointe);
    v.Octet(Rembourse);
    v.Variable(TTexteLong{Memo});
  }
};

// Index 0: sale, then gift box (equal keys allowed).
class TTableRelationVenteCoffret4999 : public TTableArticle {
public:
  explicit TTableRelationVenteCoffret4999(TComposant* AOwner, bool Possede = true);
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
};

// --- the conversion ------------------------------------------------------------------------------

// The sale's legacy meal, supplement and service relations become lines of
// the invoice with their day records and bookings, its extended
// supplements are attached to the invoice, and its legacy gift-box vouchers
// become vouchers of the invoice.
void ConvertirLignesVente4999(TKOVABase& Base, TVente& Vente, TFacture& Facture);

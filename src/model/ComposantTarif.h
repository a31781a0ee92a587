#pragma once
// The components of a dated tariff: each is an amount, VAT included, booked
// to one revenue account whose VAT rate applies to it. The price of a tariff
// is the sum of its components (a night at 80,00 may be 72,00 of lodging on
// one account and 8,00 of breakfast on another). Each kind of tariff has its
// own component table, stored right after the tariff table it serves.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TCompte;
class TTVA;
class TTableTarifCompose;

class TComposantTarif : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // --- the priced fields (private: every writer moves the pricing stamp) ---
  int32_t IdTarif() const { return FIdTarif; }
  int32_t IdCompte() const { return FIdCompte; }
  int32_t Montant() const { return FMontant; }  // hundredths, VAT included

  // Written as they are given; each moves the base's pricing stamp. The
  // tariff and the account are re-keyed in the table's index; False (the
  // old value kept) when the table refuses the new key, or when the tariff
  // table refuses a change of the tariff's price in its box
  // (TTableTarifCompose::AccepterModification: a validated invoice uses it).
  // The same value is no change: True, nothing written.
  bool SetIdTarif(int32_t Id);
  bool SetIdCompte(int32_t Id);
  bool SetMontant(int32_t Montant);

  // Id, account, tariff, amount (16 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdCompte);
    v.Int32(FIdTarif);
    v.Int32(FMontant);
  }

  // The account in the base of the component; nullptr outside a base or
  // when it is gone.
  TCompte* Compte() const;
  // The account's label cut to 50 characters; empty without account.
  void LibelleCompte(std::string& Texte) const;
  // The VAT rate of the account (nullptr without account or rate).
  TTVA* TVA() const;
  int32_t TauxTVA() const;
  // The amount without VAT and the VAT it contains, each rounded to the
  // nearest hundredth (ties to even) on its exact value.
  int32_t MontantHT() const;
  int32_t MontantTVA() const;
  // Amount := the amount with VAT of x without VAT, rounded; answers it.
  int32_t SetMontantHT(int32_t MontantSansTVA);

private:
  friend class TTableComposantTarif;
  int32_t FIdTarif = 0;
  int32_t FIdCompte = 0;
  int32_t FMontant = 0;
};

// Index 0: tariff, account, Id (so a tariff's components stand together,
// in account order).
class TTableComposantTarif : public TTableArticle {
public:
  explicit TTableComposantTarif(TComposant* AOwner, bool Possede = true);

  // The tariff table this one serves (linked by the base; not owned).
  TTableTarifCompose* TableTarif = nullptr;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TComposantTarif* ChercherParId(int32_t Id) const { return static_cast<TComposantTarif*>(ArticleParId(Id)); }
  TComposantTarif* ComposantPosition(int I) const { return static_cast<TComposantTarif*>(ArticleParPosition(I)); }
  TComposantTarif* ComposantSelonIndex(int I) const { return static_cast<TComposantTarif*>(Article(I, 0, false)); }

  // Adding or deleting a component changes its tariff's price: refused
  // (nullptr, False) as a component's amount is (SetMontant).
  TComposantTarif* AjouterComposant(int32_t IdTarif, int32_t IdCompte, int32_t Montant);
  TComposantTarif* AjouterComposantCompte(int32_t IdTarif, int32_t IdCompte) {
    return AjouterComposant(IdTarif, IdCompte, 0);
  }
  // True when both exist and the account changed.
  bool SetCompte(TComposantTarif* Composant, const TCompte* Compte);
  bool SupprimerComposant(TComposantTarif*& Composant);
  // Whether the tariff's price may change (TTableTarifCompose::
  // AccepterModification, its box shown when not); True for a tariff not in
  // the tariff table (one being made).
  bool TarifAccepteModification(int32_t IdTarif) const;
  void SupprimerComposantsTarif(int32_t IdTarif);
  // Fonction(Sender, component, Param) for each component of the tariff in
  // account order, until it answers True; answers the last answer.
  bool PourChaqueComposantTarif(int32_t IdTarif, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // Positions of the tariff's components in index 0: [Debut, Fin).
  void BornesTarif(int32_t IdTarif, int& Debut, int& Fin) const;
  int NombreComposantsTarif(int32_t IdTarif) const;

  // The check: a component whose tariff is gone, or of amount 0 while its
  // tariff has others, is deleted.
  void Verifier();

private:
  // The components of a tariff being made (TTableTarifCompose): nothing
  // priced it yet.
  friend class TTableTarifCompose;
  TComposantTarif* AjouterComposantNeuf(int32_t IdTarif, int32_t IdCompte, int32_t Montant);
};

// One class per kind of tariff.
class TTableComposantTarifHebergement : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifLitSupp : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifRepas : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifSupplement : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifSupplementEx : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifPrestation : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifForfaitPrestation : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifForfaitSejour : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifDepense : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};
class TTableComposantTarifCompteur : public TTableComposantTarif {
public:
  using TTableComposantTarif::TTableComposantTarif;
};

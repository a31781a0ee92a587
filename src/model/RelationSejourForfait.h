#pragma once
// Booked stay packages (unit WinRelationSejourForfait): a stay package
// (ForfaitSejour.h) sold with a stay, with a quantity (persons, or nights for
// a package counted per night), and what the sale adds to it: a discount
// (amount or rate), a partner share (the sale's partner product) and the
// part already settled by gift-box vouchers. At most one of the discount
// amount, the discount rate and the partner rate is in force.
//
// A relation prices itself from the package's tariff valid on the stay's
// first night. Its settled part is never above what is due: every change
// that lowers the due lowers the settled part with it.

#include <cstdint>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TForfaitSejour;
class TProduitPartenaire;
class TSejour;
class TTableAffichageTVA;
class TTableGroupeCompte;
class TTableGroupeTVA;
class TTarifCompose;

class TRelationSejourForfait : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 32;

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  int32_t IdSejour() const { return FIdSejour; }
  int32_t IdForfait() const { return FIdForfait; }
  int32_t Quantite() const { return FQuantite; }
  int32_t Regle() const { return FRegle; }                    // settled, never above Du
  int32_t MontantRemise() const { return FMontantRemise; }    // hundredths
  int32_t TauxRemise() const { return FTauxRemise; }          // hundredths of a percent
  int32_t TauxPartenaire() const { return FTauxPartenaire; }  // hundredths of a percent; -1: no partner share

  // These write the field as it is given, with no rule of the model applied
  // (a record being made or repaired, the stay's taking back of its settled
  // amounts); each moves the stamp of the stay's invoice (of both stays'
  // invoices for SetIdSejour). On a relation its table holds, the stay and
  // the package are re-keyed in the indexes: False (nothing changed) when
  // the table has a relation for the new pair. The discounts and the
  // partner rate are written by the setters below, which apply the rules.
  bool SetIdSejour(int32_t Id);
  bool SetIdForfait(int32_t Id);
  void SetQuantite(int32_t N);
  void SetRegle(int32_t Montant);

  // From 5.0.0.0: Id, stay, package, quantity, discount amount, discount
  // rate, partner rate, settled (32 bytes). Older files have one ignored
  // byte after the package; before 4.9.10.0 a partner rate of 0 means none.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdSejour);
    v.Int32(FIdForfait);
    if (v.EstVersionAnterieure(5, 0, 0, 0)) v.Ignorer(1);
    v.Int32(FQuantite);
    v.Int32(FMontantRemise);
    v.Int32(FTauxRemise);
    v.Int32(FTauxPartenaire);
    v.Int32(FRegle);
    if constexpr (V::Lecture) {
      if (v.EstVersionAnterieure(4, 9, 10, 0) && FTauxPartenaire == 0) FTauxPartenaire = -1;
    }
  }

  // --- links ---
  TSejour* Sejour() const;
  TForfaitSejour* Forfait() const;
  // The package's tariff on the stay's first night (nullptr when either is
  // missing or the package has no tariff then).
  TTarifCompose* Tarif() const;

  // --- amounts, in hundredths ---
  // The package's price on the stay's first night x the quantity.
  int32_t MontantBrut() const;
  // The VAT that price holds x the quantity.
  int32_t TVABrute() const;
  // Round(gross x rate / 10000) with a discount rate, else the amount.
  int32_t Remise() const;
  // The discount rate; else Round(10000 x amount / gross); else 0.
  int32_t TauxRemiseEquivalent() const;
  bool AvecTauxPartenaire() const { return FTauxPartenaire >= 0; }
  // Round(gross x partner rate / 10000) with a partner rate, else 0.
  int32_t PartPartenaire() const;
  // Gross - partner share with a partner rate (billed to the partner),
  // else 0.
  int32_t NetPartenaire() const;
  // 0 with a partner rate (the partner is billed); else gross - discount.
  int32_t Du() const;
  // The VAT of the groups of AjouterGroupesTVAClient / ...Partenaire.
  int32_t TVAClient() const;
  int32_t TVAPartenaire() const;
  // The VAT of what the guest owes of it when the partner does not collect
  // it: at the partner's rate the whole VAT (the house collects the package
  // whole), else TVAClient (its discount taken off).
  int32_t TVADue() const { return AvecTauxPartenaire() ? TVABrute() : TVAClient(); }

  // --- setters (each clears the other two of discount amount, discount
  // rate and partner rate, and keeps the settled part within the due) ---
  void SetMontantRemise(int32_t Montant);
  void SetTauxRemise(int32_t Taux);
  void SetTauxPartenaire(int32_t Taux);
  // On: the nights rate (kind 0) of the partner product of the stay's sale
  // (-1 without one); off: -1. The discounts are cleared.
  void AppliquerPartenaireVente(bool Actif);
  // The same two as the billing page asks them; a relation of a stay of a
  // validated invoice is never changed: False (the edit goes to its copy,
  // TVente::RelationModifiable).
  bool AppliquerPartenaire(bool Actif);
  // A rate past the whole is refused in its box (TauxPartenaireAccepte),
  // nothing written.
  bool FixerTauxPartenaire(int32_t Taux);
  // Nothing without product; a product without nights rate takes the
  // partner rate off (discounts kept); otherwise settled, discounts := 0
  // and the partner rate := the product's nights rate.
  void AppliquerProduitPartenaire(const TProduitPartenaire* Produit);
  // False when the amount exceeds Du; else settled := amount.
  bool FixerRegle(int32_t Montant);
  // Takes what it can of Reste: all of Du when Du < Reste (Reste falls by
  // Du, True), else Reste (which becomes 0, False).
  bool Regler(int32_t& Reste);

  // --- groups (nothing when the stay or the package is missing) ---
  // The tariff's VAT display rows x the quantity, their deduction rate the
  // equivalent discount rate; added into the table.
  void AjouterAffichageTVA(TTableAffichageTVA& Table) const;
  // Without partner rate: the tariff's VAT groups with the discount taken
  // off (by the equivalent rate; an amount on a single group, or shared to
  // the cent with an exempt part, TRepartitionTVA::DeduireMontant); at the
  // partner's rate on a sale it does not prepay, the groups whole.
  void AjouterGroupesTVAClient(TTableGroupeTVA& Groupes) const;
  // With a partner rate: the tariff's VAT groups with the partner share
  // taken off each.
  void AjouterGroupesTVAPartenaire(TTableGroupeTVA& Groupes) const;
  // The tariff's components x the quantity per account, with the partner
  // rate, the discount rate or the discount amount taken off.
  void RepartirParCompte(TTableGroupeCompte& Groupes) const;

  // The settled part brought back within the due.
  void LimiterRegle();

private:
  friend class TTableRelationSejourForfait;  // makes, copies and counts the relations

  int32_t FIdSejour = 0;
  int32_t FIdForfait = 0;
  int32_t FQuantite = 1;
  int32_t FRegle = 0;
  int32_t FMontantRemise = 0;
  int32_t FTauxRemise = 0;
  int32_t FTauxPartenaire = -1;
};

// Index 0: stay, then package; index 1: package, then stay; both refuse
// equal keys (a stay holds a package at most once).
class TTableRelationSejourForfait : public TTableArticle {
public:
  static constexpr int IndexSejour = 0;
  static constexpr int IndexForfait = 1;

  explicit TTableRelationSejourForfait(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new relation of quantity 1 (the stay's nights for a package counted
  // per night), added with a new Id; nullptr when the stay holds the
  // package already.
  TRelationSejourForfait* AjouterRelation(const TSejour* Sejour, const TForfaitSejour* Forfait);
  // A new relation of the stay with the source's package and quantity,
  // then its settled part, discounts and partner rate unchanged; nullptr
  // when refused.
  TRelationSejourForfait* CopierRelation(const TSejour* Sejour, const TRelationSejourForfait* Source);
  void AjouterUnite(TRelationSejourForfait* Relation);
  // Below 2 the relation is deleted; else one less, the discount amount
  // held within the new gross and the settled part within the new due.
  void RetirerUnite(TRelationSejourForfait*& Relation);
  TRelationSejourForfait* ChercherRelation(int32_t IdSejour, int32_t IdForfait) const;
  TRelationSejourForfait* RelationParId(int32_t Id) const {
    return static_cast<TRelationSejourForfait*>(ArticleParId(Id));
  }
  // The relations of the stay (package order) or of the package (stay
  // order), until Fonction(Contexte, relation, Param) answers True (the
  // next one taken before the call).
  bool PourChaqueDeSejour(int32_t IdSejour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueDeForfait(int32_t IdForfait, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  void AppliquerProduitPartenaireSejour(int32_t IdSejour, const TProduitPartenaire* Produit);
  void SupprimerRelationsSejour(int32_t IdSejour);
  bool SupprimerRelation(TRelationSejourForfait*& Relation);
  // True for a relation of the package (Id above 0): the package may not be
  // deleted.
  bool ForfaitUtilise(const TForfaitSejour* Forfait) const;
  bool ForfaitUtilise(int32_t IdForfait) const;
};


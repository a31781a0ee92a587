#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

// A dated value (unit WinCommission): an amount or a rate that applies to a
// key (a fee kind, a means of payment) from its start day on. Its read and
// write errors carry the name "WinMontantFrais", as they always have.
class TCommission : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TJour Debut = 0;      // first day on which the value applies
  int32_t Cle = 0;      // Id of the fee kind or of the means of payment
  int32_t Montant = 0;  // hundredths; 0 when a rate is set
  int32_t Taux = 0;     // hundredths of a percent; 0 when an amount is set

  // The stored record, 20 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Cle);
    v.Int32(Montant);
    v.Int32(Taux);
    v.Int32(Debut);
  }

  // A positive amount is stored and clears the rate; anything else is ignored.
  void SetMontant(int32_t Valeur);
  // A positive rate is stored and clears the amount; anything else is ignored.
  void SetTaux(int32_t Valeur);
  std::string MontantTexte() const;
  std::string TauxTexte() const;
};

// The dated values of one kind of key: at most one value per key and start
// day.
class TTableCommission : public TTableArticle {
public:
  explicit TTableCommission(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // The key's last value starting on or before the day; its first value when
  // they all start later; nullptr when the key has none.
  TCommission* ValeurALaDate(int32_t Cle, TJour Jour) const;
  // A new value of the key, starting today when the key has values already,
  // else on the base's first day; nullptr when the key has a value starting
  // that day.
  TCommission* AjouterValeur(int32_t Cle);
  TCommission* CreerCommission(int32_t Cle) { return AjouterValeur(Cle); }
  // Moves a value's start; False when the day is its start already or
  // another value of the key starts that day.
  bool FixerDebut(TCommission* Valeur, TJour Jour);
  // A new value starting on the day with the amount and the rate as given;
  // nullptr when the key has a value starting that day.
  TCommission* AjouterValeurDatee(int32_t Cle, TJour Jour, int32_t Montant, int32_t Taux);
  bool SupprimerValeur(TCommission*& Valeur) { return Supprimer(Valeur); }
  bool SupprimerCommission(TCommission*& Valeur) { return SupprimerValeur(Valeur); }
  // Deletes every value of the key; answers how many went.
  int SupprimerValeursDeCle(int32_t Cle);
  // Calls Fonction(Sender, value, Param) for the key's values in start order
  // until it answers True; answers the last result.
  bool PourChaqueDeCle(int32_t Cle, void* Param, TFonctionParcours Fonction, void* Sender) const;

  TCommission* CommissionParId(int32_t Id) const { return static_cast<TCommission*>(ArticleParId(Id)); }
  TCommission* CommissionTriee(int Position) const { return static_cast<TCommission*>(Article(Position, 0, false)); }

protected:
  // Position in the index of the key's first value starting on or after the day.
  size_t PremierePosition(int32_t Cle, TJour Jour) const;
  TCommission* ValeurDuJour(int32_t Cle, TJour Jour) const;
};

// The values of the fee kinds; its check drops the values of fee kinds that
// no longer exist.
class TTableCommissionFrais : public TTableCommission {
public:
  explicit TTableCommissionFrais(TComposant* AOwner, bool Possede = true);
  void VerifierCles(TBase* Base);
};

// The values of the means of payment.
class TTableCommissionNature : public TTableCommission {
public:
  using TTableCommission::TTableCommission;
};

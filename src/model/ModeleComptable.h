#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/TexteSaisi.h"

class TCompte;
class TTVA;

// A named list of accounts kept for recurring compositions.
class TModeleComptable : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;

  std::string Nom;

  // The stored record, 55 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, LongueurNom);
  }

  // Fonction(Sender, row, Param) over the model's rows in index order until
  // it answers True; answers the last result.
  bool ParcourirComposants(void* Param, TFonctionParcours Fonction, void* Sender) const;
};

class TTableModeleComptable : public TTableArticle {
public:
  explicit TTableModeleComptable(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // nullptr for an empty name, a name used (in any case), or a name over
  // 50 characters, refused whole in its box (*TropLong then true, so that
  // the caller tells only a name used).
  TModeleComptable* AjouterModele(const std::string& Nom, bool* TropLong = nullptr);
  // Taken, or refused with the old name kept: over 50 characters (told in
  // the box: RefusDit) or a name used.
  TEcritureTexte Renommer(const std::string& Nom, TModeleComptable* Modele);
  // Deletes the model and its rows.
  bool SupprimerModele(TModeleComptable* Modele);
  // The first model in name order whose name is exactly Nom (none for a
  // name no model can hold).
  TModeleComptable* ChercherParNom(const std::string& Nom) const;
  TModeleComptable* ChercherParId(int32_t Id) const { return static_cast<TModeleComptable*>(ArticleParId(Id)); }
  TModeleComptable* ModeleTrie(int I) const { return static_cast<TModeleComptable*>(Article(I, 0, false)); }
  TModeleComptable* ModeleSelectionne(int I) const { return static_cast<TModeleComptable*>(ArticleSelectionne(I)); }

  // "Achat EDF" with its five accounts.
  void CreerModeleParDefaut();
};

// One account of a model.
class TComposantModele : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompte = 0;
  int32_t IdModele = 0;

  // The stored record, 12 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdCompte);
    v.Int32(IdModele);
  }

  TCompte* Compte() const;
  // The VAT rate of the row's account; nullptr outside a base or without one.
  TTVA* TVA() const;
};

// The rows of the models, by model then account: a model holds an account
// at most once.
class TTableComposantModele : public TTableArticle {
public:
  explicit TTableComposantModele(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // nullptr when the model holds the account already.
  TComposantModele* AjouterComposant(int32_t IdModele, int32_t IdCompte);
  bool SupprimerComposant(TComposantModele* Ligne);
  TComposantModele* ChercherParId(int32_t Id) const { return static_cast<TComposantModele*>(ArticleParId(Id)); }
  bool ParcourirModele(int32_t IdModele, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // Deletes every row of a model.
  void SupprimerLignesModele(int32_t IdModele);
};

// An account-account link: stored and read, used by nothing yet.
class TRelationCompteCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdPremier = 0;
  int32_t IdSecond = 0;
  int32_t IdTroisieme = 0;

  // The stored record, 16 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdPremier);
    v.Int32(IdSecond);
    v.Int32(IdTroisieme);
  }
};

class TTableRelationCompteCompte : public TTableArticle {
public:
  explicit TTableRelationCompteCompte(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new base has none.
  void CreerLiensParDefaut() {}
};

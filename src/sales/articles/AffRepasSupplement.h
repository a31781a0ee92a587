#pragma once
// The rows of the meals list (name, kind, price at the shown date) and of
// the supplements list (name, price at the shown date), sorted by the
// column the user clicked. Plain C++: tested without a display. Texts are
// Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"

class TKOVABase;
class TRepas;
class TSupplement;

class TAffRepas : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;

  int32_t IdRepas = 0;
  uint8_t Genre = 0;  // 0 "adulte", 1 "enfant"
  std::string Cle1, Cle2;
  uint8_t Integre = 0;  // the meals of Id 1 and 2
  uint8_t Utilise = 0;  // not built in, and its table refuses its deletion
  std::string Nom;
  const TKOVABase* Base = nullptr;

  TRepas* Repas() const;
  // The row's kind and the meal's kind byte.
  void SetGenre(uint8_t AGenre);
  // The meal's price text at the day; "0" when the meal is gone.
  std::string PrixTexte(TJour Jour) const;
  // The name as the list writes it (Windows-1252): a built-in meal followed
  // by " (par défaut)".
  std::string TexteNom() const;
};

class TTableAffRepas : public TTableArticle {
public:
  explicit TTableAffRepas(TComposant* AOwner = nullptr);

  int32_t ColonneTri = 0;  // 0 name, 1 kind, 2 price
  TJour JourTarif = 0;     // the shown date (the main window's tariff date)

  // Empties the table, then one row per meal of the base in Id order.
  void Remplir(const TKOVABase& Base);
  // The rows held sorted again by that column, as a fill in it sorts them,
  // each row keeping its Id and selection: the meals are not read again.
  void SetColonneTri(const TKOVABase& Base, int Colonne);
  // The meal renamed through its table (TTableRessource::Renommer: a name
  // over 50 characters told and refused, a name already used refused), then
  // its row.
  TEcritureTexte Renommer(TAffRepas* Ligne, const std::string& Nom);
  TAffRepas* Ligne(int Position) const { return static_cast<TAffRepas*>(Article(Position, 0, false)); }
  TAffRepas* LigneSelectionnee(int I) const { return static_cast<TAffRepas*>(ArticleSelectionne(I)); }

private:
  void CalculerCles(TAffRepas& L) const;
};

class TAffSupplement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdSupplement = 0;
  std::string Cle1, Cle2;
  std::string Nom;
  uint8_t Utilise = 0;
  const TKOVABase* Base = nullptr;

  TSupplement* Supplement() const;
  std::string PrixTexte(TJour Jour) const;
};

class TTableAffSupplement : public TTableArticle {
public:
  explicit TTableAffSupplement(TComposant* AOwner = nullptr);

  int32_t ColonneTri = 0;  // 0 name, 1 price
  TJour JourTarif = 0;

  void Remplir(const TKOVABase& Base);
  // As the meals' list: the rows held sorted again, not filled again.
  void SetColonneTri(const TKOVABase& Base, int Colonne);
  TAffSupplement* Ligne(int Position) const { return static_cast<TAffSupplement*>(Article(Position, 0, false)); }
  TAffSupplement* LigneSelectionnee(int I) const { return static_cast<TAffSupplement*>(ArticleSelectionne(I)); }

private:
  void CalculerCles(TAffSupplement& L) const;
};

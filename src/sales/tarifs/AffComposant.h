#pragma once
// The rows of the rate composition panel: one per component of the tariff
// shown (account, VAT rate, amounts with VAT, VAT and without VAT), built
// from the tariff's component table and never saved.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TCompte;
class TComposantTarif;
class TTableComposantTarif;
class TTableTarifCompose;
class TTableAffComposant;

// A typed amount in hundredths, as the composition panel and the component
// dialog read it: spaces removed, "," and "." alike as the decimal
// separator, an optional sign, the decimals beyond the second cut off (not
// rounded: "1,999" is 199); the number is read from its digits, never
// through a binary float ("0,29" is 29). An empty text is 0. False for a
// text that is no number or an amount beyond the int32 range.
bool LireMontantTronque(const std::string& Texte, int32_t& Montant);

// One component of the tariff shown; texts in Windows-1252.
class TAffComposant : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdComposant = 0;  // 0: none

  // The component through the table's component table (nullptr when gone).
  TComposantTarif* Composant() const;
  TCompte* Compte() const;
  std::string NumeroCompte() const;
  std::string LibelleCompte() const;
  // The VAT rate of the account ("20,00"), empty without one.
  std::string TexteTauxTVA() const;
  int32_t MontantTTC() const;
  int32_t MontantHT() const;
  int32_t MontantTVA() const;
  // FormaterMontant of each; the texts of 0 without component.
  std::string TexteMontantTTC() const;
  std::string TexteMontantHT() const;
  std::string TexteMontantTVA() const;
  // The amount with VAT, or the amount without VAT converted at the
  // account's rate; nothing without component.
  void SetMontantTTC(int32_t Montant);
  void SetMontantHT(int32_t Montant);

private:
  TTableAffComposant* TableAff() const;
};

// The rows of one tariff, in the order of its components (account order).
class TTableAffComposant : public TTableArticle {
public:
  TTableAffComposant();

  int32_t IdTarif = 0;
  TTableTarifCompose* TableTarif = nullptr;        // not owned
  TTableComposantTarif* TableComposant = nullptr;  // not owned

  // Empties the table, keeps the three, adds one row per component of the
  // tariff, selected when its component is.
  void Remplir(int32_t AIdTarif, TTableTarifCompose* ATableTarif, TTableComposantTarif* ATableComposant);
  // Fills again with the same tariff.
  void Actualiser() { Remplir(IdTarif, TableTarif, TableComposant); }
  // The row's component takes the account; fills again when it changed.
  bool SetCompte(TAffComposant* Ligne, const TCompte* Compte);
  // Deletes the row's component and fills again.
  bool Supprimer(TAffComposant* Ligne);

  TAffComposant* Ligne(int Position) const { return static_cast<TAffComposant*>(Article(Position, 0, false)); }
  TAffComposant* LigneSelectionnee(int I) const { return static_cast<TAffComposant*>(ArticleSelectionne(I)); }
};

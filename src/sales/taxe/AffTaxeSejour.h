#pragma once
// The tourist-tax register of the working period: one row per stay and tax
// from the billed tax lines of the stays whose first night lies in the
// period (on their sale's current invoice), with the stay's nights, the
// person-nights and the amount of that tax, the stay's check-off mark, and
// three totals. Rebuilt from the model at every refresh and never saved;
// texts are Windows-1252.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TSejour;

class TAffTaxeSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTaxe = 0;
  // 0 a flat-rate tax, 1 a percentage tax: the two kinds number their taxes
  // apart, so the kind is part of the row's key.
  uint8_t GenreTaxe = 0;
  int32_t IdSejour = 0;
  int32_t IdVente = 0;
  int64_t Montant = 0;  // hundredths: the sum of the stay's tax lines of that tax
  int64_t Nombre = 0;   // person-nights
  TJour Arrivee = 0;
  uint8_t Pointee = 0;
  std::string TexteDuree;
  std::string TexteGenre;
  std::string TexteTaxe;
  std::string TexteNom;
  std::string TexteDepart;
  std::string TexteArrivee;
  std::string TexteVente;

  std::string TexteMontant() const;
  std::string TexteNombre() const { return std::to_string(Nombre); }
};

class TTableAffichageTaxe : public TTableArticle {
public:
  static constexpr int IndexAffichage = 0;  // visible, first night, name, Id
  static constexpr int IndexRecherche = 1;  // stay, kind of tax, tax

  explicit TTableAffichageTaxe(TComposant* AOwner = nullptr);

  int64_t TotalNuits = 0;
  int64_t TotalNombre = 0;
  int64_t TotalMontant = 0;

  // The rows and totals of the base's working period.
  void Remplir(TKOVABase& Base);

  TAffTaxeSejour* Ligne(int Position) const {
    return static_cast<TAffTaxeSejour*>(Article(Position, IndexAffichage, false));
  }
  TAffTaxeSejour* LigneSelectionnee(int I) const { return static_cast<TAffTaxeSejour*>(ArticleSelectionne(I)); }
  TAffTaxeSejour* Chercher(int32_t IdSejour, uint8_t GenreTaxe, int32_t IdTaxe) const;

  // The mark of the row and of its stay (and of the stay's other rows):
  // False, nothing changed, when the row has it already; the stay is left
  // alone when it is gone.
  bool SetPointee(TKOVABase& Base, TAffTaxeSejour& Ligne, uint8_t Valeur);
  // The selected rows not yet checked off, checked off with their stays;
  // True when one changed. Never clears a mark.
  bool PointerSelection(TKOVABase& Base);

private:
  void AjouterSejour(TKOVABase& Base, const TSejour& Sejour);
};

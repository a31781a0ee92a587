#pragma once
// The tourist-tax scenario of the tax screens' tests: a unit taxed per guest
// status, its nights priced on two VAT rates with extra beds, one stay on a
// validated invoice and one open stay; what each stay's tax lines hold, and
// the nights that would be taxed both ways.

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

struct TUniteTaxeEssai {
  THebergement* H = nullptr;
  TTaxeSejourForfaitaire* Adultes = nullptr;  // 0,80 a night
  TTaxeSejourForfaitaire* Enfants = nullptr;  // 0,40 a night
  TSejour* Valide = nullptr;                  // 1 to 3 March 2027, validated
  TSejour* Ouvert = nullptr;                  // 1 to 3 July 2027, open
};

// The unit "Chambre 1" (four places, level of two persons): its nights at
// 80,00 on "70612" (20 %) plus 10,00 on "70613" (10 %), extra beds at 15,00
// on "70613"; the flat-rate taxes of adults (0,80) and children (0,40) from
// the base's first day. March: two adults and two children (two extra
// beds), three nights, invoice validated (tax 3 x (2 x 80 + 2 x 40) = 720).
// July: two adults and a child (one extra bed), three nights (tax
// 3 x (160 + 40) = 600).
inline TUniteTaxeEssai PreparerUniteTaxe(TBaseEssai& B) {
  TUniteTaxeEssai U;
  U.H = B.Hebergement("Chambre 1");
  U.H->Capacite = 4;
  TTarifCompose* Nuit = B.TarifNuit(U.H, 2, B->PremierJour(), 8000, "70612");
  B.Composant(Nuit, 1000, "70613");
  B.TarifLitSupp(U.H, B->PremierJour(), 1500, "70613");
  U.Adultes = B.TaxeForfait(U.H, 1, 80);
  U.Enfants = B.TaxeForfait(U.H, 2, 40);
  U.Valide = B.Reservation(U.H, Jour(2027, 3, 1), 3);
  B.Personnes(U.Valide, 2, 2);
  ValiderFacture(*B, U.Valide->Vente()->Facture());
  U.Ouvert = B.Reservation(U.H, Jour(2027, 7, 1), 3);
  B.Personnes(U.Ouvert, 2, 1);
  return U;
}

// (kind 0 flat-rate / 1 percentage, tax, night) -> (persons, amount).
using TEmpreinteTaxe = std::map<std::tuple<int, int32_t, TJour>, std::pair<int32_t, int32_t>>;

inline TEmpreinteTaxe EmpreinteTaxe(TKOVABase& B, const TSejour& S) {
  TEmpreinteTaxe R;
  int Genre = 0;
  for (TTableSupplementTaxe* T : {static_cast<TTableSupplementTaxe*>(B.TableSupplementTaxeForfaitaire.get()),
                                  static_cast<TTableSupplementTaxe*>(B.TableSupplementTaxePourcentage.get())}) {
    std::vector<TKOVAArticle*> L;
    T->PourChaqueLigneSejour(S.Id, &L, AjouterArticleListe);
    for (TKOVAArticle* A : L) {
      const auto* X = static_cast<TSupplementTaxe*>(A);
      R[{Genre, X->IdTaxe(), X->Jour()}] = {X->Personnes(), X->Montant()};
    }
    ++Genre;
  }
  return R;
}

// The nights of [De, A] on which the unit is taxed both ways: by a setting
// of each kind that applies, or by lines of both kinds on one stay.
inline std::vector<TJour> NuitsDoublementTaxees(TKOVABase& B, int32_t IdHebergement, TJour De, TJour A) {
  std::vector<TJour> R;
  std::vector<TKOVAArticle*> Sejours;
  B.TableSejour->PourChaqueSejourHebergement(IdHebergement, De, A, &Sejours, AjouterArticleListe);
  for (TJour J = De; J <= A; ++J) {
    bool Double = B.TableTaxeSejourForfaitaire->TaxeAppliqueeJour(IdHebergement, J) &&
                  B.TableTaxeSejourPourcentage->TaxeAppliqueeJour(IdHebergement, J);
    for (const TKOVAArticle* S : Sejours) {
      bool Genres[2] = {false, false};
      for (const auto& [Cle, Valeur] : EmpreinteTaxe(B, *static_cast<const TSejour*>(S)))
        if (std::get<2>(Cle) == J) Genres[std::get<0>(Cle)] = true;
      Double = Double || (Genres[0] && Genres[1]);
    }
    if (Double) R.push_back(J);
  }
  return R;
}

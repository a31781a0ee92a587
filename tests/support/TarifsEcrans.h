#pragma once
// Tariff changes made as the screens make them, for the tests of generated
// establishments: the screen's check first (a rate used by a validated
// invoice, a flag or a rule that would price one otherwise, is refused),
// then the model's call. And what every validated invoice shows, to see
// that none of those changes moved one.
//
//   const auto avant = FiguresValidees(*B);
//   for (int i = 0; i < 20; ++i) ChangerTarifCommeEcran(*B, Hasard);
//   EXPECT_TRUE(FiguresValidees(*B) == avant);

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/PrixFacture.h"
#include "model/TarifCompose.h"

// A validated invoice's figures, priced afresh (a kept figure left behind
// by a change would hide that it moved), and VAT by rate.
struct TFiguresValidee {
  int32_t Id = 0;
  TPrixFacture Prix;
  TTVAFacture TVA;
  bool operator==(const TFiguresValidee&) const = default;
};

inline std::vector<TFiguresValidee> FiguresValidees(TKOVABase& B) {
  std::vector<TFiguresValidee> r;
  for (const TKOVAArticle* a : B.TableFacture->Articles)
    if (const auto* f = static_cast<const TFacture*>(a); f->Validee())
      r.push_back({f->Id, f->CalculerPrix(), f->TVAParTaux()});
  return r;
}

// What one change did: made, or refused by the screen's check.
enum class TChangementTarif : uint8_t { Fait, Refuse, Rien };

// One change chosen at random: a rate's first component raised (the rates
// view, the supplement and meal lists, the accommodation list), an
// accommodation rate's active flag inverted (the accommodation list), or the
// pricing rule of a stay across several tariffs inverted (the options).
inline TChangementTarif ChangerTarifCommeEcran(TKOVABase& B, std::mt19937& Hasard) {
  TTableTarifCompose* tables[] = {B.TableTarifRepas.get(),      B.TableTarifSupplement.get(),
                                  B.TableTarifPrestation.get(), B.TableTarifForfaitPrestation.get(),
                                  B.TableTarifCompteur.get(),   B.TableTarifForfaitSejour.get(),
                                  B.TableTarifHebergement.get(), B.TableTarifLitSupp.get()};
  const uint32_t genre = Hasard() % 10;
  if (genre == 0) return ChangerTarifDebutSejour(B, B.TarifDebutSejour ? 0 : 1) ? TChangementTarif::Fait : TChangementTarif::Refuse;
  TTableTarifCompose& t = *tables[genre == 1 ? 6 : Hasard() % std::size(tables)];
  if (t.Nombre() == 0) return TChangementTarif::Rien;
  auto* tarif = static_cast<TTarifCompose*>(t.ArticleParPosition(int(Hasard() % uint32_t(t.Nombre()))));
  if (genre == 1) {
    if (!t.TarifActivable(tarif)) return TChangementTarif::Refuse;
    tarif->SetActif(tarif->Actif() ? 0 : 1);
    return TChangementTarif::Fait;
  }
  const std::vector<TComposantTarif*> composants = tarif->Composants();
  if (composants.empty()) return TChangementTarif::Rien;
  if (!t.TarifModifiable(tarif, Aujourdhui())) return TChangementTarif::Refuse;
  composants.front()->SetMontant(composants.front()->Montant() + 100 + int32_t(Hasard() % 900));
  return TChangementTarif::Fait;
}

// The general planning of the benchmarks' large establishment (tools/): 200
// units and ten years of stays at about 70 % of occupancy (about 130,000
// stays on 100,000 sales, four sales in ten with their meals' day records)
// and two closures a year. The rows of a year, the planning painted at full HD
// (1920 x 1080 screen) once built and in steady state, one scroll step with
// its repaint, and the week view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../BancQt.h"
#include "../etablissement/FichierBanc.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "planning/AffPlanning.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/LignePlanning.h"
#include "planning/SelectionHebergementLibre.h"

namespace {

struct TEtablissement {
  std::unique_ptr<TKOVABase> Base;
};

// The benchmarks' establishment (tools/), with two closures a year.
TEtablissement Construire() {
  TEtablissement E;
  E.Base = OuvrirBanc();
  for (int a = 0; a < 10; ++a) {
    const TJour j = PremierJourAnnee(E.Base->AnneeCreation() + a);
    // The closures as the file holds them: the entry refuses a closure
    // where a stay begins, and stays begin on every day of this
    // establishment.
    for (const auto& [De, A] : {std::pair{j + 40, j + 46}, std::pair{j + 300, j + 302}}) {
      auto f = std::make_unique<TFermeture>(E.Base->TableFermeture.get());
      f->PremierJour = De;
      f->DernierJour = A;
      E.Base->TableFermeture->Ajouter(true, std::move(f));
    }
  }
  return E;
}

TEtablissement& Etablissement() {
  static TEtablissement E = Construire();
  return E;
}

// The rows of a year: every unit's cells, the meals and their totals, the
// closures, for each of the ten years in turn.
void RemplirUneAnnee(benchmark::State& State) {
  TEtablissement& E = Etablissement();
  TTableLignePlanning Lignes(E.Base.get());
  int Annee = 0;
  for (auto _ : State) {
    const TPlageAnnee P = PlageAnnee(E.Base->AnneeCreation() + Annee++ % 10);
    Lignes.Remplir(P.PremierJour, P.DernierJour);
    benchmark::DoNotOptimize(Lignes.TotalAdultes(100));
  }
  State.counters["sejours"] = E.Base->TableSejour->Nombre();
  State.counters["repas"] = E.Base->TableSupplementRepas->Nombre();
}
BENCHMARK(RemplirUneAnnee)->Unit(benchmark::kMillisecond);

// The screen as a full-HD main window holds it (the display panel under the
// menu, the button bar and the area panel).
std::unique_ptr<TFichePlanningGeneral> Ecran(bool Semaine = false) {
  TEtablissement& E = Etablissement();
  auto F = std::make_unique<TFichePlanningGeneral>(E.Base.get());
  F->resize(1920, 1080 - 130);
  F->SetDateCourante(EncoderDate(E.Base->AnneeCreation() + 4, 6, 15));
  if (Semaine) {
    // The week view's columns, as the zoom button lays them out without a
    // main window: seven columns over the width.
    F->ListePlanning->SetLargeurColonneDefaut((1920 - 4 - 6 - 160 - 16) / 7);
    F->ListeRepas->SetLargeurColonneDefaut((1920 - 4 - 6 - 160 - 16) / 7);
    F->CalerGrille();
  }
  return F;
}

// A full repaint of the planning grid after a rebuild (what paint keeps is
// made again: the stays' names, colours and icons).
void RepeintureApresReconstruction(benchmark::State& State) {
  auto F = Ecran();
  QImage Image(F->ListePlanning->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    F->Peintre.Oublier();
    F->ListePlanning->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
  State.counters["lignes"] = F->ListePlanning->LigneBas - F->ListePlanning->LigneHaut + 1;
  State.counters["colonnes"] = F->ListePlanning->NombreColonnesAffichees() - 1;
}
BENCHMARK(RepeintureApresReconstruction)->Unit(benchmark::kMillisecond);

// The same in steady state, and the meals grid.
void RepeintureComplete(benchmark::State& State) {
  auto F = Ecran();
  QImage Image(F->ListePlanning->size(), QImage::Format_ARGB32_Premultiplied);
  QImage ImageRepas(F->ListeRepas->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    F->ListePlanning->render(&Image);
    F->ListeRepas->render(&ImageRepas);
    benchmark::DoNotOptimize(Image.bits());
  }
}
BENCHMARK(RepeintureComplete)->Unit(benchmark::kMillisecond);

// One step of scrolling (a day to the right then back, or a row down then
// up, in turn) with the repaint of both grids.
void PasDeDefilement(benchmark::State& State) {
  auto F = Ecran();
  QImage Image(F->ListePlanning->size(), QImage::Format_ARGB32_Premultiplied);
  QImage ImageRepas(F->ListeRepas->size(), QImage::Format_ARGB32_Premultiplied);
  int Pas = 0;
  for (auto _ : State) {
    TKOVAListe* G = F->ListePlanning;
    switch (Pas++ % 4) {
      case 0: F->ListeRepas->BarreHorizontale->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
      case 1: F->ListeRepas->BarreHorizontale->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
      case 2: G->BarreVerticale->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
      case 3: G->BarreVerticale->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    }
    G->render(&Image);
    F->ListeRepas->render(&ImageRepas);
    benchmark::DoNotOptimize(Image.bits());
  }
}
BENCHMARK(PasDeDefilement)->Unit(benchmark::kMillisecond);

void RepeintureVueSemaine(benchmark::State& State) {
  auto F = Ecran(true);
  QImage Image(F->ListePlanning->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    F->ListePlanning->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
}
BENCHMARK(RepeintureVueSemaine)->Unit(benchmark::kMillisecond);

// A change of year: the rows, the columns, the tabs and the layout made
// again.
void ChangementDAnnee(benchmark::State& State) {
  auto F = Ecran();
  const int Premiere = Etablissement().Base->AnneeCreation();
  int Annee = 0;
  for (auto _ : State) F->SetDateCourante(EncoderDate(Premiere + Annee++ % 10, 6, 15));
}
BENCHMARK(ChangementDAnnee)->Unit(benchmark::kMillisecond);

// --- the mouse work ---------------------------------------------------------------------------

// A stay in view on the screen's top row, and the day index of its first
// night.
TSejour* SejourEnVue(TFichePlanningGeneral& F, int& Index) {
  const TLignePlanning* l = F.Table.Lignes->LigneSelonIndex(F.ListePlanning->LigneHaut - 2);
  for (int c = F.ListePlanning->ColonneGauche + 2; l && c < F.ListePlanning->ColonneDroite; ++c)
    if (TSejour* S = l->SejourDuJour(c - 1); S && S->PremiereNuit() == F.Table.JourColonne(c)) {
      Index = c - 1;
      return S;
    }
  return nullptr;
}

// A drop: the target checked, the stay moved a night later (then back), the
// rows rebuilt, the interface refreshed and the grid repainted.
void DeposeDUnSejour(benchmark::State& State) {
  auto F = Ecran();
  TKOVABase* b = Etablissement().Base.get();
  QImage Image(F->ListePlanning->size(), QImage::Format_ARGB32_Premultiplied);
  int Index = 0;
  TSejour* S = SejourEnVue(*F, Index);
  if (!S) {
    State.SkipWithError("no stay in view");
    return;
  }
  const TJour Premiere = S->PremiereNuit();
  for (auto _ : State) {
    const TLignePlanning* l = F->Table.Lignes->LigneParHebergement(S->Hebergement());
    benchmark::DoNotOptimize(l->EstLibrePour(Index, *S));
    b->TableSejour->DeplacerSejour(S, S->PremiereNuit() == Premiere ? Premiere + 1 : Premiere);
    b->TableSejour->ChangerHebergement(S, S->Hebergement());
    F->Reconstruire();
    F->ActualiserInterface();
    F->ListePlanning->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
  b->TableSejour->DeplacerSejour(S, Premiere);
}
BENCHMARK(DeposeDUnSejour)->Unit(benchmark::kMillisecond);

// One frame of a stay carried over the grid: the move handled (the ghost
// placed and coloured, the hint) and the grid repainted, between two cells
// in turn.
void MouvementDuFantome(benchmark::State& State) {
  auto F = Ecran();
  QImage Image(F->ListePlanning->size(), QImage::Format_ARGB32_Premultiplied);
  int Index = 0;
  TSejour* S = SejourEnVue(*F, Index);
  if (!S) {
    State.SkipWithError("no stay in view");
    return;
  }
  F->Table.EtatSouris = 2;
  F->Table.SejourDeplace = S;
  TKOVAListe* G = F->ListePlanning;
  const QPoint Points[2] = {G->RectangleCellule({G->ColonneGauche + 5, G->LigneHaut + 1}).center(),
                            G->RectangleCellule({G->ColonneGauche + 12, G->LigneHaut + 3}).center()};
  int Pas = 0;
  for (auto _ : State) {
    const QPoint& P = Points[Pas++ % 2];
    F->ListePlanningSurMouseMove(Qt::NoModifier, P.x(), P.y());
    G->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
  F->AnnulerGeste();
}
BENCHMARK(MouvementDuFantome)->Unit(benchmark::kMillisecond);

// The main window as the picker reaches it: the bench's base open.
// The free-unit picker's list for a period of N nights (the units free over
// it, in name order, painted), week after week: a week (in this
// establishment few units stay free a whole week) and one night.
void HebergementsLibresDUneSemaine(benchmark::State& State) {
  TEtablissement& E = Etablissement();
  TMereBanc Mere(E.Base.get());
  InstallerFicheMere(&Mere);
  {
    TFicheSelectionHebergementLibre Fiche;
    QImage Image(Fiche.ListeSelection->size(), QImage::Format_ARGB32_Premultiplied);
    const TJour Debut = EncoderDate(E.Base->AnneeCreation() + 4, 6, 1);
    int Semaine = 0;
    for (auto _ : State) {
      const TJour Jour = Debut + 7 * (Semaine++ % 20);
      Fiche.SetPeriode(Jour, Jour + static_cast<TJour>(State.range(0)) - 1);
      Fiche.ListeSelection->render(&Image);
      benchmark::DoNotOptimize(Fiche.TableLibre->Nombre());
    }
    State.counters["libres"] = Fiche.TableLibre->Nombre();
  }
  InstallerFicheMere(nullptr);
}
BENCHMARK(HebergementsLibresDUneSemaine)->Arg(7)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }

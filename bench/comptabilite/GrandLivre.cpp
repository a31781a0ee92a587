// The general-ledger page over the bench establishment's fiscal year 2025
// (about 57,000 rows), painted offscreen at 1366 x 640: the page made (the
// ledger computed from the invoice figures kept, the grid bound) and painted
// once; a repaint of the top and of the middle of the ledger; a scroll step
// with its repaint. Each benchmark counts the cells the grid asked to draw
// per paint: only those of the rows in view, however long the ledger.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <memory>

#include "../BancQt.h"
#include "../etablissement/FichierBanc.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "accounting/ListeGrandLivre.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"

namespace {

// The main window as the page reaches it: one open base, its fiscal year
// 2025 the current one.
TKOVABase& Base() {
  static const std::unique_ptr<TKOVABase> b = [] {
    auto base = OuvrirBanc();
    static TMereBanc mere(base.get());
    InstallerFicheMere(&mere);
    if (TExercice* e = base->TableExercice->ChercherParDate(EncoderDate(2025, 6, 30)))
      base->TableExercice->SelectionnerSeul(e->Id);
    return base;
  }();
  return *b;
}

// The cells drawn, counted around each column's own drawing.
struct TCompteCellules {
  int64_t N = 0;
  void Installer(TKOVAListe& G) {
    for (int c = 0; c < G.NombreColonnes(); ++c)
      if (TColonne* col = G.Colonne(c); col && col->DessinCellule) {
        TDessinColonne dessin = col->DessinCellule;
        col->DessinCellule = [this, dessin](TKOVAListe* S, const QRect& R, int C, int L) {
          ++N;
          dessin(S, R, C, L);
        };
      }
  }
};

std::unique_ptr<TFicheListeGrandLivre> Page() {
  Base();
  auto p = std::make_unique<TFicheListeGrandLivre>();
  p->resize(1366, 640);
  return p;
}

void Compter(benchmark::State& State, const TFicheListeGrandLivre& P, const TCompteCellules& C, int64_t Peintures) {
  State.counters["lignes"] = P.Table().Nombre();
  State.counters["cellules/peinture"] = double(C.N) / double(std::max<int64_t>(1, Peintures));
  State.counters["colonnes"] = P.ListeGrandLivre->NombreColonnes();
}

// The page made and painted once (the first computation kept the invoice
// figures).
void PageFaite(benchmark::State& State) {
  Page();
  QImage Image(QSize(1366, 640), QImage::Format_ARGB32_Premultiplied);
  int lignes = 0;
  for (auto _ : State) {
    auto p = Page();
    p->render(&Image);
    lignes = p->Table().Nombre();
  }
  State.counters["lignes"] = lignes;
}
BENCHMARK(PageFaite)->Unit(benchmark::kMillisecond);

void Repeindre(benchmark::State& State, bool Milieu) {
  auto p = Page();
  TCompteCellules c;
  c.Installer(*p->ListeGrandLivre);
  if (Milieu) p->ListeGrandLivre->DefilerVers(p->Table().Nombre() / 2, 0);
  QImage Image(p->size(), QImage::Format_ARGB32_Premultiplied);
  p->render(&Image);
  c.N = 0;
  for (auto _ : State) {
    p->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
  Compter(State, *p, c, State.iterations());
}
BENCHMARK_CAPTURE(Repeindre, haut, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Repeindre, milieu, true)->Unit(benchmark::kMillisecond);

void PasDeDefilement(benchmark::State& State) {
  auto p = Page();
  TCompteCellules c;
  c.Installer(*p->ListeGrandLivre);
  p->ListeGrandLivre->DefilerVers(p->Table().Nombre() / 2, 0);
  QImage Image(p->size(), QImage::Format_ARGB32_Premultiplied);
  p->render(&Image);
  c.N = 0;
  bool bas = true;
  for (auto _ : State) {
    p->ListeGrandLivre->BarreVerticale->triggerAction(bas ? QAbstractSlider::SliderSingleStepAdd
                                                          : QAbstractSlider::SliderSingleStepSub);
    bas = !bas;
    p->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
  Compter(State, *p, c, State.iterations());
}
BENCHMARK(PasDeDefilement)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }

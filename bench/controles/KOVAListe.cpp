// The article grid over a table of 100,000 articles, painted offscreen:
// binding (rows counted, selection placed), a full repaint, a scroll step
// with its repaint, and a refresh with every article selected.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <memory>
#include <random>
#include <string>

#include "../BancQt.h"
#include "LibKOVA/controls/KOVAListe.h"

namespace {

constexpr int NombreArticles = 100000;

struct TEnr : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;
  int Valeur = 0;
};

// Both articles are cast to TEnr unchecked, so this order suits only a table filled with TEnr.
// Names compare as text, not by number: "Client 10 4" comes before "Client 9 3".
int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto& a = static_cast<const TEnr*>(A)->Nom;
  const auto& b = static_cast<const TEnr*>(B)->Nom;
  return a < b ? -1 : (a > b ? 1 : 0);
}

struct TTableEnr : TTableArticle {
  // Visibility is compared first; the name decides only between articles equal on it.
  TTableEnr() : TTableArticle(nullptr, true) { AjouterIndex(true, {ComparerVisibilite, ComparerNom}); }
};

TTableEnr& Table() {
  // Built on the first call and shared by the benchmarks after that, so a selection left in it
  // would carry over into the next one.
  static std::unique_ptr<TTableEnr> T = [] {
    auto t = std::make_unique<TTableEnr>();
    // The fixed seed gives the same names and values on every run, which keeps timings comparable.
    std::mt19937 g(7);
    t->DebutChargement();
    for (int i = 0; i < NombreArticles; ++i) {
      auto e = std::make_unique<TEnr>(t.get());
      e->Id = i + 1;
      // The draw can repeat among 100,000 articles; the trailing i keeps each name distinct, as in
      // "Client 52 7" and "Client 52 8".
      e->Nom = "Client " + std::to_string(g() % 1000000) + " " + std::to_string(i);
      e->Valeur = static_cast<int>(g() % 100000);
      t->AjouterLu(std::move(e));
    }
    t->FinChargement();
    return t;
  }();
  return *T;
}

// A grid as a list screen sets it up: a header row, six columns whose cells
// write the article's texts.
std::unique_ptr<TKOVAListe> Grille() {
  auto G = std::make_unique<TKOVAListe>();
  G->resize(1000, 700);
  G->GenreSelection = TKOVAListe::Sel_MultiLigne;
  G->SupprimerColonnes();
  G->SetNombreLignesFixes(1);
  for (int c = 0; c < 6; ++c) {
    G->AjouterColonne(
        QStringLiteral("Colonne %1").arg(c), QString(), 160, 160, 0,
        [](TKOVAListe* S, const QRect& R, int C, int) { S->EcrireTexte(S->Colonne(C)->Titre, R, 2, 1, true); }, nullptr,
        [c](TKOVAListe* S, const QRect& R, int, int L) {
          // L counts from the first row under the header while ArticleLigne counts the header too:
          // with one fixed row, L = 0 asks for row 1.
          const auto* e = static_cast<const TEnr*>(S->ArticleLigne(L + S->NombreLignesFixes()));
          if (!e) return;
          // Odd columns show the number, even ones the name; the text is converted anew at each
          // draw, so that cost is part of the painting measured.
          const QString T = c % 2 ? QString::number(e->Valeur) : QString::fromStdString(e->Nom);
          S->EcrireTexte(T, R, c % 2 ? 1 : 0, 1, true);
        },
        nullptr, nullptr, nullptr);
  }
  return G;
}

// Opening a list: a new grid bound to the table (rows counted, the selected
// article's row placed and scrolled to) and painted once.
void Ouverture(benchmark::State& state) {
  TTableEnr& T = Table();
  T.ViderSelection();
  // Position 50,000 in the table's order, whose Id is usually a different number.
  T.Selectionner(T.ArticleParPosition(NombreArticles / 2)->Id);
  QImage Image(QSize(1000, 700), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // Made inside the loop, so creating the grid and its columns, and destroying it, count in the
    // time.
    auto G = Grille();
    G->SetTable(&T);
    G->render(&Image);
    benchmark::DoNotOptimize(G->LigneHaut);
  }
  T.ViderSelection();
}
BENCHMARK(Ouverture)->Unit(benchmark::kMillisecond);

void RepeintureComplete(benchmark::State& state) {
  auto G = Grille();
  G->SetTable(&Table());
  QImage Image(G->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    G->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
}
BENCHMARK(RepeintureComplete)->Unit(benchmark::kMillisecond);

void PasDeDefilement(benchmark::State& state) {
  auto G = Grille();
  G->SetTable(&Table());
  // Starting halfway leaves room to scroll both ways.
  G->DefilerVers(NombreArticles / 2, 1);
  QImage Image(G->size(), QImage::Format_ARGB32_Premultiplied);
  bool Bas = true;
  for (auto _ : state) {
    // Steps alternate down and up, so the view stays around the middle however many iterations run
    // and never reaches an end where a step would move nothing.
    G->BarreVerticale->triggerAction(Bas ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    Bas = !Bas;
    G->render(&Image);
    benchmark::DoNotOptimize(Image.bits());
  }
}
BENCHMARK(PasDeDefilement)->Unit(benchmark::kMillisecond);

void ActualiserToutSelectionne(benchmark::State& state) {
  TTableEnr& T = Table();
  auto G = Grille();
  G->SetTable(&T);
  // Selected one by one before the loop, outside the timing.
  for (TKOVAArticle* a : T.Articles) T.Selectionner(a->Id);
  for (auto _ : state) {
    G->Actualiser(true);
    benchmark::DoNotOptimize(G->NombreLignesSelectionnees());
  }
  // Empties the shared table's selection for whatever runs next.
  T.ViderSelection();
}
BENCHMARK(ActualiserToutSelectionne)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }

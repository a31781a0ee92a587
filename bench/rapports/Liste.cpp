// The printed list: a list of 10,000 rows written to a PDF file (it must
// take under 5 s), and the cutting of a cell too wide for its column, whose
// number of measurements grows with the logarithm of the text's length.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "../BancQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "reports/Polices.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"

namespace {

// Times two separate costs: producing a whole list report, and shortening one cell's text. In
// ListePDF a new report is built on each pass, its layout is fixed, and its rows are then pulled
// one at a time by the SurBesoinDonnees callback. CelluleCoupee instead counts how often
// CouperAvecPoints calls the measuring lambda.
void ListePDF(benchmark::State& Etat) {
  const int Rangs = int(Etat.range(0));
  const QString Chemin = QDir::temp().filePath("kova-bench-liste.pdf");
  for (auto _ : Etat) {
    TQRListe L;
    L.SetTailleEnTete(8);
    L.SetTailleDetail(7);
    L.SetTitre("Ventes du 01/01/2026 au 31/12/2026");
    L.AjouterSousTitre("Toutes les ventes");
    const char* Titres[] = {"Date", "Client", "Logement", "Nuits", "Montant", "Réglé"};
    const int Largeurs[] = {60, 150, 120, 40, 80, 80};
    for (int j = 0; j < 6; ++j) L.AjouterColonne(Largeurs[j], CP(Titres[j]), j == 4 ? "1 234 567,89" : "");
    L.MiseEnPage();
    int Compteur = 0;
    // The callbacks share Compteur by reference, so this reset makes the rows start again at 0 if
    // the report is run through more than once.
    L.SurAvantImpression = [&] { Compteur = 0; };
    L.SurBesoinDonnees = [&](bool& Suite) {
      Suite = Compteur < Rangs;
      if (Suite) {
        L.InitialiserLigne();
        L.SetTexteColonne(0, "12/03/2026");
        L.SetTexteColonne(1, "Client " + std::to_string(Compteur) + " de la famille Martin-Dupont de la Roche");
        L.SetTexteColonne(2, "Chambre " + std::to_string(Compteur % 40));
        L.SetTexteColonne(3, std::to_string(Compteur % 14 + 1));
        L.SetTexteColonne(4, std::to_string(Compteur * 7 % 100000) + ",00");
        L.SetTexteColonne(5, "oui");
      }
      // With 10,000 rows, row 2,500 gives 25. The closing call takes 100 directly, so an empty
      // list never divides by zero.
      L.Progression = Suite ? Compteur * 100 / Rangs : 100;
      ++Compteur;
    };
    if (!EnregistrerPDF(L, Chemin)) Etat.SkipWithError("PDF non écrit");
    Etat.counters["pages"] = L.NombrePages();
  }
  Etat.counters["Mo"] = double(QFile(Chemin).size()) / (1 << 20);
  QFile::remove(Chemin);
}
BENCHMARK(ListePDF)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void CelluleCoupee(benchmark::State& Etat) {
  const int Longueur = int(Etat.range(0));
  // The pattern has 14 characters: for a length of 30, 30 / 14 + 1 gives 3 copies, 42 characters,
  // cut back to 30.
  const QString Texte = QString("Martin-Dupont ").repeated(Longueur / 14 + 1).left(Longueur);
  const QFont F = Police("Times New Roman", 8);
  int Mesures = 0;
  for (auto _ : Etat) {
    // Restarted on each pass, so the counter reports the measurements of one cut and not their
    // sum.
    Mesures = 0;
    benchmark::DoNotOptimize(CouperAvecPoints(Texte, 120, [&](const QString& S) {
      ++Mesures;
      return LargeurTexte(F, S);
    }));
  }
  Etat.counters["mesures"] = Mesures;
}
BENCHMARK(CelluleCoupee)->Arg(30)->Arg(255)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return LancerBancQt(argc, argv); }

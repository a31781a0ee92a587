// The planning printout of a large establishment: a year of 200 units,
// booked night after night (stays of 1 to 7 nights, gaps of 0 to 2), each
// month a report whose rows are filled from the base, all twelve written
// into one PDF file. It must take under 3 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../Banc.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "reports/QRPlanning.h"
#include "reports/QRSortie.h"

namespace {

// Fills a base with a year of random stays, then times the making and writing of twelve monthly
// reports. Etablissement builds the base once, before the timed loop, and PlanningAnneePDF keeps
// it in a static. Each pass makes the reports afresh, gives each its own row counter, and passes
// them together to a single EnregistrerPDF call.
constexpr int NombreUnites = 200;
constexpr int Annee = 2026;

std::unique_ptr<TKOVABase> Etablissement() {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  // The fixed seed gives the same draws on every run, so timings compare like with like.
  std::mt19937 alea(Annee);
  const TJour Debut = PremierJourAnnee(Annee), Fin = DernierJourAnnee(Annee);
  for (int u = 1; u <= NombreUnites; ++u) {
    THebergement* h = b->TableHebergement->CreerHebergement("Chambre " + std::to_string(u), 0xE0E0FF + u % 32, 0, 2, 0);
    // The header has no increment: the body moves j past the stay and its gap. A stay of 3 nights
    // from day 10 covers days 10 to 12, and a gap of 0 starts the next on day 13.
    for (TJour j = Debut + TJour(alea() % 3); j <= Fin;) {
      const int Nuits = int(alea() % 7) + 1;
      THote* hote = b->TableHote->CreerHote("Hote " + std::to_string(u) + "-" + std::to_string(j), "", 0);
      TVente* v = hote ? b->TableVente->CreerVente(hote->Id, j, 0) : nullptr;
      const TFacture* f = v ? v->Facture() : nullptr;
      // The last stay is cut at the year's end. A failed creation gives null down the chain and
      // skips the stay, while j still advances.
      if (TSejour* s = f ? b->TableSejour->CreerSejour(f->Id, j, std::min(Fin, j + Nuits - 1), h) : nullptr)
        s->Confirme = uint8_t(alea() % 2);
      j += Nuits + TJour(alea() % 3);
    }
  }
  return b;
}

void PlanningAnneePDF(benchmark::State& Etat) {
  static const std::unique_ptr<TKOVABase> Base = Etablissement();
  const QString Chemin = QDir::temp().filePath("kova-bench-planning.pdf");
  for (auto _ : Etat) {
    std::vector<std::unique_ptr<TQRPlanning>> Mois;
    // Sized once and never grown, because the callbacks keep pointers to its elements.
    std::vector<int> Compteurs(12, 0);
    std::vector<TQRRapport*> Rapports;
    for (int m = 1; m <= 12; ++m) {
      auto R = std::make_unique<TQRPlanning>();
      TQRPlanning* p = R.get();
      int* Compteur = &Compteurs[size_t(m - 1)];
      p->Base = Base.get();
      p->AvecRepas = Base->AvecTableHotes != 0;
      p->SetMois(PremierJourMois(Annee, m));
      p->NbHebergements = p->Donnees->Nombre();
      p->SurAvantImpression = [Compteur] { *Compteur = 0; };
      // The pointer p stays valid after R is moved into Mois, which owns the reports until the
      // pass ends. The first call prepares row 0, and a false result ends the month.
      p->SurBesoinDonnees = [p, Compteur](bool& Suite) { Suite = PreparerLignePlanning(*p, (*Compteur)++); };
      Rapports.push_back(p);
      Mois.push_back(std::move(R));
    }
    if (!EnregistrerPDF(Rapports, Chemin)) Etat.SkipWithError("PDF non écrit");
    int Pages = 0;
    for (auto* r : Rapports) Pages += r->NombrePages();
    Etat.counters["pages"] = Pages;
  }
  Etat.counters["Mo"] = double(QFile(Chemin).size()) / (1 << 20);
  Etat.counters["sejours"] = Base->TableSejour->Nombre();
  QFile::remove(Chemin);
}
BENCHMARK(PlanningAnneePDF)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

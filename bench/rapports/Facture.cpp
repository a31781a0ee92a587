// The customer invoice of a stay of a whole year with meals every day: its
// lines made from the base and its pages drawn into a PDF file, as the
// preview draws them (it must take under 200 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "../Banc.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "reports/QRFactureClient.h"
#include "reports/QRSortie.h"

namespace {

constexpr int Nuits = 365;

// A sale of 365 nights from 1 January 2027, two meals of each of the base's
// meals a day.
std::unique_ptr<TKOVABase> Annee(TFacture*& Facture) {
  PreparerBanc();
  auto b = std::make_unique<TKOVABase>();
  b->PreparerNouveauFichier();
  THebergement* h = b->TableHebergement->CreerHebergement("Chambre 1", 0xE0E0FF, 0, 2, 0);
  THote* hote = b->TableHote->CreerHote("Martin", "", 0);
  const TJour Debut = EncoderDate(2027, 1, 1);
  TVente* v = b->TableVente->CreerVente(hote->Id, Debut, 0);
  Facture = v->Facture();
  b->TableSejour->CreerSejour(Facture->Id, Debut, Debut + Nuits - 1, h);
  for (int r = 0; r < b->TableRepas->Nombre(); ++r)
    for (TJour j = Debut; j < Debut + Nuits; ++j)
      b->TableRelationFactureRepas->AjouterQuantiteLigne(Facture->Id, b->TableRepas->Article(r, 0, false)->Id, j, 2);
  return b;
}

void FactureAnneePDF(benchmark::State& Etat) {
  TFacture* Facture = nullptr;
  static const std::unique_ptr<TKOVABase> Base = Annee(Facture);
  static TFacture* const F = Facture;
  const QString Chemin = QDir::temp().filePath("kova-bench-facture.pdf");
  for (auto _ : Etat) {
    TQRFactureClient R;
    R.SetFacture(F);
    if (!EnregistrerPDF(R, Chemin)) Etat.SkipWithError("PDF non écrit");
    Etat.counters["lignes"] = R.Lignes->Nombre();
    Etat.counters["pages"] = R.NombrePages();
  }
  QFile::remove(Chemin);
}
BENCHMARK(FactureAnneePDF)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

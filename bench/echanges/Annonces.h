#pragma once
// A calendar file of 32,000 two-night bookings on 200 units, each on a unit
// name of its own ("Annonce n") that the base does not know, every third
// one tentative; and a new file of those 200 units ("Logement n") with the
// events read, diagnosed, grouped and their unknown names listed, as the
// calendar import dialog opens on them.
#include <memory>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/ImportIcs.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"

constexpr int UnitesAnnonces = 200;
constexpr int NombreAnnonces = 32000;

inline std::string EvenementsAnnonces(TJour Premier) {
  std::string T = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  T.reserve(static_cast<size_t>(NombreAnnonces) * 200);
  const auto Date = [](TJour J) {
    int a = 0, m = 0, j = 0;
    DecoderDate(J, a, m, j);
    return std::to_string(a * 10000 + m * 100 + j);
  };
  for (int i = 0; i < NombreAnnonces; ++i) {
    const TJour Arrivee = Premier + 2 * (i / UnitesAnnonces);
    T += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:" + Date(Arrivee) + "\r\nDTEND;VALUE=DATE:" + Date(Arrivee + 2) +
         "\r\nSUMMARY:Voyageur " + std::to_string(i) + "\r\nLOCATION:Annonce " + std::to_string(i) +
         "\r\nSTATUS:" + (i % 3 ? "CONFIRMED" : "TENTATIVE") + "\r\nEND:VEVENT\r\n";
  }
  return T + "END:VCALENDAR\r\n";
}

struct TAnnonces {
  std::unique_ptr<TKOVABase> B = std::make_unique<TKOVABase>();
  std::unique_ptr<TTableImportICS> T;
  TTableInt Ventes{false, nullptr};
  std::unique_ptr<TDonneesImportICS> D;
  TAnnonces() {
    B->PreparerNouveauFichier();
    for (int u = 0; u < UnitesAnnonces; ++u)
      B->TableHebergement->CreerHebergement("Logement " + std::to_string(u), 0xFFFFFF, 0, 2, 1);
    B->DebutPeriode = B->PremierJour();
    B->FinPeriode = B->DernierJour();
    static const std::string Texte = EvenementsAnnonces(B->PremierJour());
    T = std::make_unique<TTableImportICS>(B.get());
    T->LireTexteICS(Texte);
    T->Diagnostiquer();
    D = std::make_unique<TDonneesImportICS>(*T, Ventes);
    D->Grouper();
    D->PreparerCorrespondances();
  }
};


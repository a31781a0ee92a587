#pragma once
// A sale whose invoice holds VAT at two rates, and the postings the books
// make of it, for the screens that show a sale's entries one row per rate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "support/BaseEssai.h"

// Two nights from that day for two adults and a child at 100,00 (60,00 at
// 20 % on 70612, 40,00 at 10 % on 70613), 10 % off the nights, an extra bed
// at 16,50 a night (10 %), VAT managed; 50,00 paid in cash, so that the
// payment moves its share of each rate's VAT. The two rates share their
// general VAT account in the default chart.
inline TVente* VenteDeuxTaux(TBaseEssai& b, TJour Jour) {
  b->ReleveTVA = 1;
  THebergement* h = b.Hebergement("Chambre 1");
  h->Capacite = 6;
  b.Composant(b.TarifNuit(h, 2, b->PremierJour(), 6000, "70612"), 4000, "70613");
  b.TarifNuit(h, 3, b->PremierJour(), 10000)->SetActif(0);
  b.TarifLitSupp(h, b->PremierJour(), 1650, "70613");
  TSejour* s = b.Reservation(h, Jour, 2);
  if (!s) return nullptr;
  b.Personnes(s, 2, 1);
  s->SetTauxRemiseHebergement(1000);
  b.Paiement(s->Vente(), 5000);
  return s->Vente();
}

// One posting as a row shows it: the account number, the rate of a VAT
// posting ("10,00%", empty for another), debit, credit.
using TPosteTexte = std::tuple<std::string, std::string, int32_t, int32_t>;

inline std::string TexteTauxPoste(const TTVA* TVA) { return TVA ? FormaterMontant(TVA->Taux()) + "%" : std::string(); }

// Every posting of the sale's pieces, whatever their day, as the books make
// them (the accounts missing from the chart left out).
class TRecepteurPostes : public TRecepteurPiece {
public:
  std::vector<TPassation> Postes;
  void Passer(const TPassation& P) override { Postes.push_back(P); }
};

inline std::vector<TPassation> PostesVente(TKOVABase& Base, TVente& Vente) {
  TRecepteurPostes r;
  TPassationExercice(Base, r).PasserToutesPieces(Vente);
  return r.Postes;
}

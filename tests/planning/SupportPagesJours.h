#pragma once
// The fixture of the day pages of the sale editor (occupants, meals,
// supplements): a unit with a sale of several stays, meals, supplements and
// a meter, built through the model, and a re-issue of a validated invoice
// for the tests that need one.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "SupportEditeur.h"
#include "model/ComposantTarif.h"
#include "model/Compteur.h"
#include "model/OccupationSejour.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"

class TestPagesJours : public TestEditeur {
protected:
  static void FixerPrix(TTarifCompose* T, int32_t Montant) {
    ASSERT_NE(T, nullptr);
    auto c = T->Composants();
    ASSERT_FALSE(c.empty());
    c.front()->SetMontant(Montant);
  }
  TSupplement* Supplement(const std::string& Nom, int32_t Prix) {
    TSupplement* s = B().TableSupplement->NouveauSupplement();
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    B().TableSupplement->Renommer(s, CP(Nom));
    FixerPrix(s->TarifDuJour(B().PremierJour()), Prix);
    return s;
  }
  TRepas* Repas(const std::string& Nom) {
    TRepas* r = B().TableRepas->NouveauRepas();
    EXPECT_NE(r, nullptr);
    if (r) B().TableRepas->Renommer(r, CP(Nom));
    return r;
  }
  TCompteur* Compteur(const std::string& Nom, int32_t Prix) {
    TCompteur* c = B().TableCompteur->NouveauCompteur();
    EXPECT_NE(c, nullptr);
    if (!c) return nullptr;
    B().TableCompteur->Renommer(c, CP(Nom));
    FixerPrix(c->Tarif(B().PremierJour()), Prix);
    return c;
  }
  TSejour* AjouterSejour(TVente* V, THebergement* U, TJour Premiere, int Nuits) {
    return B().TableSejour->CreerSejour(V->Facture()->Id, Premiere, Premiere + Nuits - 1, U);
  }
  void Valider(TVente* V) {
    TFacture* f = V->Facture();
    B().TableFacture->MarquerDefinitive(f);
    f->SetValidee(1);
  }
  int32_t Adultes(const TSejour* S, TJour Nuit) {
    return B().TableOccupationSejour->NombreJour(S->Id, Nuit, GenreAdulte);
  }
};

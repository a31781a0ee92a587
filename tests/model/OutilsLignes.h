#pragma once
// The fixture of the tests of invoice lines, day records, services, meter
// readings and closures: a new base with its default content, one sale of a
// guest with its first invoice, and items priced in a line. Days are counted
// from the base's first day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

class TestLignes : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    B = std::make_unique<TBaseEssai>();
    Vente = B->Vente(J(10));
    ASSERT_NE(Vente, nullptr);
    Facture = Vente->Facture();
    ASSERT_NE(Facture, nullptr);
  }

  TKOVABase& Base() { return **B; }
  // Day n of the base's span (0: 1 January of its first year).
  TJour J(int N) { return (*B)->PremierJour() + N; }
  TTableRelationFactureRepas& LignesRepas() { return *Base().TableRelationFactureRepas; }
  TTableRelationFactureSupplement& LignesSupplement() { return *Base().TableRelationFactureSupplement; }
  TTableRelationFacturePrestation& LignesPrestation() { return *Base().TableRelationFacturePrestation; }
  TTableSupplementRepas& JoursRepas() { return *Base().TableSupplementRepas; }
  TTableSupplementPrestation& Reservations() { return *Base().TableSupplementPrestation; }

  // The tariff's components replaced by one of that amount on the account
  // of that number (the tariff's own account when none is given).
  void Prix(TTarifCompose* T, int32_t Montant, const char* Compte = nullptr) {
    ASSERT_NE(T, nullptr);
    std::vector<TComposantTarif*> c = T->Composants();
    ASSERT_FALSE(c.empty());
    c.front()->SetMontant(Montant);
    if (Compte) {
      const TCompte* k = Base().TableCompte->ChercherParNumero(Compte);
      ASSERT_NE(k, nullptr) << Compte;
      T->Table()->TableComposant->SetCompte(c.front(), k);
    }
  }
  // One more component on the account of that number.
  void Composant(TTarifCompose* T, int32_t Montant, const char* Compte) {
    const TCompte* k = Base().TableCompte->ChercherParNumero(Compte);
    ASSERT_NE(k, nullptr) << Compte;
    ASSERT_NE(T->Table()->TableComposant->AjouterComposant(T->Id, k->Id, Montant), nullptr);
  }
  // A meal (or supplement, service) priced so from the base's first day.
  TRepas* Repas(const std::string& Nom, int32_t Montant) {
    TRepas* r = Base().TableRepas->NouveauRepas();
    EXPECT_NE(r, nullptr);
    Base().TableRepas->Renommer(r, Nom);
    Prix(r->TarifDuJour(J(0)), Montant);
    return r;
  }
  TSupplement* Supplement(const std::string& Nom, int32_t Montant) {
    TSupplement* s = Base().TableSupplement->NouveauSupplement();
    EXPECT_NE(s, nullptr);
    Base().TableSupplement->Renommer(s, Nom);
    Prix(s->TarifDuJour(J(0)), Montant);
    return s;
  }
  TPrestation* Prestation(const std::string& Nom, int32_t Montant) {
    TPrestation* p = Base().TablePrestation->NouvellePrestation();
    EXPECT_NE(p, nullptr);
    EXPECT_TRUE(p->Renommer(Nom));
    Prix(p->Tarif(J(0)), Montant);
    return p;
  }
  // The invoice validated as it stands.
  void Valider(TFacture* F) {
    F->SetValidee(1);
  }
  // A new invoice of the sale, after the first one: the sale's current one.
  TFacture* NouvelleFacture() { return Base().TableFacture->CreerFacture(Vente->Id, Facture->Date() + 1); }

  std::unique_ptr<TBaseEssai> B;
  TVente* Vente = nullptr;
  TFacture* Facture = nullptr;
};

#pragma once
// The fixture of the tests of accommodation units, stay packages and stays:
// a new base with its default content (one season, one person level of 2),
// units made in a line, nights counted from the base's first day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OutilsComptabilite.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/OccupationSejour.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

class TestSejours : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }

  // Day n of the base's span (0: 1 January of its first year).
  TJour J(int N) const { return Base->PremierJour() + N; }
  TTableHebergement& Unites() { return *Base->TableHebergement; }
  TTableSejour& Sejours() { return *Base->TableSejour; }
  TTableOccupationSejour& Occupations() { return *Base->TableOccupationSejour; }
  THebergement* Unite(const std::string& Nom) {
    THebergement* h = Unites().CreerHebergement(Nom, 0x00FF00, 0, 2, 1);
    EXPECT_NE(h, nullptr) << Nom;
    return h;
  }
  // A stay of invoice 1 on the unit over nights n to m.
  TSejour* Reserver(THebergement* H, int N, int M, int32_t Facture = 1) {
    return Sejours().CreerSejour(Facture, J(N), J(M), H);
  }
  // The Ids of the stays a walk gives, in its order.
  static std::vector<int32_t> Ids(const std::vector<TKOVAArticle*>& Liste) {
    std::vector<int32_t> ids;
    for (const TKOVAArticle* a : Liste) ids.push_back(a->Id);
    return ids;
  }

  // The current invoice of a new sale of a new guest.
  TFacture* Facture() {
    THote* h = Base->TableHote->CreerHote("Client " + std::to_string(Base->TableHote->Nombre() + 1), "", 0);
    TVente* v = h ? Base->TableVente->CreerVente(h->Id, J(0), 0) : nullptr;
    EXPECT_TRUE(v && v->Facture());
    return v ? v->Facture() : nullptr;
  }

  std::unique_ptr<TKOVABase> Base;
};

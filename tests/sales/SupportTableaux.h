#pragma once
// The fixture of the tests of the period tables (sales, receipts, payment
// audit): a new base whose working period is its first year, one meal
// priced 1,00 so that a sale's amount is its count of meals, and helpers
// that make a sale of a guest on a day for an amount, pay it, validate its
// invoice and read a table's rows in display order.
#include <functional>
#include <string>
#include <vector>

#include "../model/OutilsLignes.h"
#include "model/CoffretCadeau.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "support/MontantPaiement.h"

class TestTableaux : public TestLignes {
protected:
  TRepas* Menu = nullptr;  // 1,00 a meal

  void SetUp() override {
    TestLignes::SetUp();
    Menu = Repas("Menu", 1);
    ASSERT_NE(Menu, nullptr);
    // The fixture's own sale stays out of the way.
    Vente->SetVisible(false);
  }

  // A sale of a guest of that name (none: no guest) on a day, billing that
  // many hundredths.
  TVente* VenteDe(const std::string& Nom, TJour Jour, int32_t Montant) {
    THote* h = Nom.empty() ? nullptr : B->Hote(Nom);
    TVente* v = B->Vente(h, Jour);
    if (Nom.empty()) Base().TableVente->FixerHote(v, nullptr);
    if (Montant > 0) v->AjouterRepasJour(Menu->Id, Jour, Montant);
    return v;
  }
  TPaiement* Payer(TVente* V, int32_t Montant, TJour Jour, const std::string& Reference = "") {
    auto p = Base().TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetDate(Jour);
    if (!Reference.empty()) p->Reference = Reference;
    return V->AjouterPaiement(std::move(p));
  }
  // The sale's current invoice validated as a definitive one, with that
  // number.
  void ValiderDefinitive(TVente* V, int32_t Numero) {
    TFacture* F = V->Facture();
    ASSERT_NE(F, nullptr);
    Base().TableFacture->MarquerDefinitive(F);
    F->SetValidee(1);
    F->Numero = Numero;
  }
  TCoffretCadeau* Coffret(const std::string& Nom, int32_t Valeur) {
    TTablePartenaire& T = *Base().TablePartenaireCFR;
    EXPECT_TRUE(T.AjouterPartenaire("Cadeaux " + Nom));
    TPartenaire* P = nullptr;
    for (TKOVAArticle* a : T.Articles)
      if (static_cast<TPartenaire*>(a)->Nom == "Cadeaux " + Nom) P = static_cast<TPartenaire*>(a);
    return P ? Base().TableCoffretCadeau->AjouterCoffret(P->Id, Nom, Valeur, 0) : nullptr;
  }

  // What a table shows, row by row in display order, through a function of
  // the row.
  template <class TTable, class TLigne>
  static std::vector<std::string> Colonne(const TTable& T, TLigne* (TTable::*Ligne)(int) const,
                                          const std::function<std::string(const TLigne&)>& Texte) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TLigne* L = (T.*Ligne)(i)) V.push_back(Texte(*L));
    return V;
  }
};

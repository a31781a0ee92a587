#pragma once
// The fixture of the printed invoices: a base with a unit whose nights cost
// 80,00 (20 % VAT), a guest's sale and a stay of five nights from 1 March
// 2027; the configuration's invoice options on.
#include <memory>
#include <string>
#include <vector>

#include "Commun.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/MontantPaiement.h"

class TestFacture : public TestRapports {
protected:
  TParametreCFG CFG;
  std::unique_ptr<TBaseEssai> B;
  THebergement* Unite = nullptr;
  TVente* Vente = nullptr;
  TFacture* Facture = nullptr;
  TSejour* S = nullptr;
  int32_t Saison = 0, Niveau = 0;

  void SetUp() override {
    TestRapports::SetUp();
    RemplirEntete(Fiche.Entete);
    CFG.MentionStatut = "EURL au capital de 5000 euros";
    CFG.MentionSiret = "SIRET 123 456 789 00012";
    CFG.MentionAPE = "APE 5520Z";
    Fiche.CFG = &CFG;
    Preparer();
  }
  // A new base: a unit, a guest's sale and a stay of five nights from 1
  // March 2027; the configuration's options on.
  void Preparer() {
    CFG.AvecTitresBlocs = 1;
    CFG.AvecTotauxPartiels = 1;
    Fiche.Base = nullptr;
    B = std::make_unique<TBaseEssai>();
    Fiche.Base = &**B;
    // Nights at 80,00 and meals on the 20 % account.
    Unite = B->Hebergement("Chambre 1");
    Saison = (*B)->TableSaison->SaisonSelonIndex(0)->Id;
    Niveau = (*B)->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
    Prix((*B)->TableTarifHebergement->TarifDuJour((*B)->PremierJour(), Unite->Id, Saison, Niveau), 8000, "70612");
    THote* h = (*B)->TableHote->CreerHote("Martin", "C0012", 0);
    (*B)->TableHote->SetPrenom(h, "Jean");
    (*B)->TableHote->SetAdresse1(h, "8 avenue des Tilleuls");
    h->CodePostal = "69003";
    h->IdVille = (*B)->TableVille->VilleParNom("Lyon")->Id;  // a town of every new base
    Vente = B->Vente(h, Jour(2027, 3, 1));
    Facture = Vente->Facture();
    S = B->Sejour(Vente, Unite, Jour(2027, 3, 1), 5);
  }
  void TearDown() override {
    CFG.Modifie = 0;
    Fiche.CFG = nullptr;
    Fiche.Base = nullptr;
    B.reset();
    TestRapports::TearDown();
  }
  void Prix(TTarifCompose* T, int32_t Montant, const char* Compte) {
    ASSERT_NE(T, nullptr);
    std::vector<TComposantTarif*> c = T->Composants();
    ASSERT_FALSE(c.empty());
    c.front()->SetMontant(Montant);
    const TCompte* k = (*B)->TableCompte->ChercherParNumero(Compte);
    ASSERT_NE(k, nullptr) << Compte;
    T->Table()->TableComposant->SetCompte(c.front(), k);
  }
  // Payments recorded on the current invoice of the sale (the fixture's
  // when none is given): nature, amount, day.
  struct TPaiementEssai {
    int32_t Nature, Montant;
    TJour Date;
  };
  void AjouterPaiements(const std::vector<TPaiementEssai>& Liste, TVente* Pour = nullptr) {
    TVente* v = Pour ? Pour : Vente;
    ASSERT_TRUE(v && v->Facture());
    for (const TPaiementEssai& e : Liste) {
      std::unique_ptr<TPaiement> p = (*B)->TablePaiement->NouveauPaiement(v);
      EXPECT_TRUE(EnregistrerMontant(*p, e.Montant));
      p->SetDate(e.Date);
      p->SetIdNaturePaiement(e.Nature);
      ASSERT_NE((*B)->TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id), nullptr);
    }
  }

  TRepas* Repas(const std::string& Nom, int32_t Montant, const char* Compte) {
    TRepas* r = (*B)->TableRepas->NouveauRepas();
    (*B)->TableRepas->Renommer(r, Nom);
    Prix(r->TarifDuJour((*B)->PremierJour()), Montant, Compte);
    return r;
  }
  // On the invoice, on 2 March 2027, at 20 %: the supplement "Vin" at 6,00
  // twice and the service "Massage" at 24,00 (one hour booked).
  void VinEtMassage() {
    TSupplement* Vin = (*B)->TableSupplement->NouveauSupplement();
    (*B)->TableSupplement->Renommer(Vin, "Vin");
    Prix(Vin->TarifDuJour((*B)->PremierJour()), 600, "70612");
    ASSERT_NE((*B)->TableRelationFactureSupplement->AjouterQuantiteLigne(Facture->Id, Vin->Id, Jour(2027, 3, 2), 2),
              nullptr);
    TPrestation* Massage = (*B)->TablePrestation->NouvellePrestation();
    ASSERT_TRUE(Massage->Renommer("Massage"));
    Prix(Massage->Tarif((*B)->PremierJour()), 2400, "70612");
    const int32_t Creneau = (Jour(2027, 3, 2) - (*B)->PremierJour()) * 288 + 100;
    ASSERT_NE((*B)->TableRelationFacturePrestation->AjouterReservation(Facture->Id, Massage->Id, Creneau, 12), nullptr);
  }
};

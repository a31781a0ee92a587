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
#include "model/LiensVenteAVenir.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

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
    Liens.reset();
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
    c.front()->Montant = Montant;
    const TCompte* k = (*B)->TableCompte->ChercherParNumero(Compte);
    ASSERT_NE(k, nullptr) << Compte;
    T->Table()->TableComposant->SetCompte(c.front(), k);
  }
  // Payments of the sale, all recorded on its current invoice, walked
  // through the sale's links for the rest of the test: nature, amount, day.
  struct TPaiementEssai {
    int32_t Nature, Montant;
    TJour Date;
  };
  std::vector<TPaiementEssai> Paiements;
  void InstallerPaiements(std::vector<TPaiementEssai> Liste) {
    Paiements = std::move(Liste);
    Liens = std::make_unique<avenir::TLiensVenteAVenirTemporaires>();
    FPaiements.clear();
    for (size_t i = 0; i < Paiements.size(); ++i) {
      FPaiements.push_back(std::make_unique<TKOVAArticle>(nullptr));
      FPaiements.back()->Id = int32_t(i);
    }
    const auto Parcours = [this](void* P, TFonctionParcours F, void* C) {
      for (const auto& p : FPaiements)
        if (F(C, p.get(), P)) return true;
      return false;
    };
    auto& L = avenir::LiensVente();
    L.PourChaquePaiementVente = [Parcours](const TVente&, void* P, TFonctionParcours F, void* C) {
      return Parcours(P, F, C);
    };
    L.PourChaquePaiementFacture = [Parcours](const TFacture&, void* P, TFonctionParcours F, void* C) {
      return Parcours(P, F, C);
    };
    L.MontantPaiement = [this](const TKOVAArticle& P) { return Paiements[size_t(P.Id)].Montant; };
    L.DatePaiement = [this](const TKOVAArticle& P) { return Paiements[size_t(P.Id)].Date; };
    L.NaturePaiement = [this](const TKOVAArticle& P) { return Paiements[size_t(P.Id)].Nature; };
  }
  std::unique_ptr<avenir::TLiensVenteAVenirTemporaires> Liens;
  std::vector<std::unique_ptr<TKOVAArticle>> FPaiements;

  TRepas* Repas(const std::string& Nom, int32_t Montant, const char* Compte) {
    TRepas* r = (*B)->TableRepas->NouveauRepas();
    (*B)->TableRepas->Renommer(r, Nom);
    Prix(r->TarifDuJour((*B)->PremierJour()), Montant, Compte);
    return r;
  }
};

#pragma once
// The fixtures of the planning tests: a base made through the model (units,
// guests, sales with their invoices, stays, closures, meals, agenda events,
// payments).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Evenement.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

class TPlanningEssai {
public:
  explicit TPlanningEssai(TKOVABase& ABase) : Base(ABase) {}
  TPlanningEssai(const TPlanningEssai&) = delete;
  TPlanningEssai& operator=(const TPlanningEssai&) = delete;

  TKOVABase& Base;

  // A sale of a new guest of that name dated the day, with its invoice.
  TVente* Vente(const std::string& Nom, const std::string& Prenom = "", TJour Date = 0) {
    THote* h = Base.TableHote->CreerHote(Nom, "", 0);
    EXPECT_NE(h, nullptr) << Nom;
    if (h && !Prenom.empty()) Base.TableHote->SetPrenom(h, Prenom);
    TVente* v = Base.TableVente->CreerVente(h ? h->Id : 0, Date ? Date : Base.PremierJour(), 0);
    EXPECT_NE(v, nullptr) << Nom;
    return v;
  }
  // A stay of the sale's current invoice on the unit over nights De to A.
  TSejour* Reserver(THebergement* H, TVente* V, TJour De, TJour A) {
    TSejour* s = Base.TableSejour->CreerSejour(V->Facture()->Id, De, A, H);
    EXPECT_NE(s, nullptr) << DateCourte(De);
    return s;
  }
  // A new invoice for the sale: the stays of the former stay on it.
  TFacture* NouvelleFacture(TVente* V) { return Base.TableFacture->CreerFacture(V->Id, V->Facture()->Date() + 1); }
  // A new invoice for the sale with a copy of each stay of the former one.
  TFacture* Reemettre(TVente* V) {
    TFacture* f = V->Facture();
    TFacture* n = NouvelleFacture(V);
    EXPECT_NE(n, nullptr);
    std::vector<TKOVAArticle*> sejours;
    f->PourChaqueSejour(&sejours, AjouterArticleListe);
    for (TKOVAArticle* s : sejours) Base.TableSejour->CopierSejour(n->Id, static_cast<TSejour*>(s));
    return n;
  }
  // A meal day record of the item on a line of the sale's current invoice,
  // or (not Courante) of its first invoice, superseded (Reemettre).
  void AjouterRepas(const TVente* V, TJour Jour, int32_t IdRepas, int32_t Quantite, bool Courante = true) {
    const TFacture* f = Courante ? V->Facture() : V->FactureNumero(0);
    ASSERT_TRUE(f && (Courante || f != V->Facture())) << "a superseded invoice";
    EXPECT_NE(Base.TableRelationFactureRepas->AjouterQuantiteLigne(f->Id, IdRepas, Jour, Quantite), nullptr);
  }
  // A closure of the days from De to A as the file holds it (the entry's
  // rule that refuses days where a stay begins is not asked).
  void Fermer(TJour De, TJour A) {
    auto f = std::make_unique<TFermeture>(Base.TableFermeture.get());
    f->PremierJour = De;
    f->DernierJour = A;
    EXPECT_NE(Base.TableFermeture->Ajouter(true, std::move(f)), nullptr);
  }
  // An agenda event of that day (TEvenement::Ponctuel, Hebdomadaire...).
  TEvenement* Evenement(TJour Date, uint8_t Recurrence, bool Suspendu = false) {
    auto e = std::make_unique<TEvenement>(Base.TableEvenement.get());
    e->Date = Date;
    e->Recurrence = Recurrence;
    e->Suspendu = Suspendu ? 1 : 0;
    return Base.TableEvenement->Ajouter(true, std::move(e));
  }
  // A payment of 10,00 on the sale's current invoice.
  TPaiement* Payer(const TVente* V) {
    std::unique_ptr<TPaiement> p = Base.TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, 1000));
    TPaiement* r = Base.TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }
};

// The base fixture: a new base, units made in a line, the stand-ins.
class TestPlanning : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = std::make_unique<TKOVABase>();
    Base->PreparerNouveauFichier();
    Essai = std::make_unique<TPlanningEssai>(*Base);
  }
  void TearDown() override {
    Essai.reset();
    Base.reset();
    TestKova::TearDown();
  }

  THebergement* Unite(const std::string& Nom, int32_t Couleur = 0x00FF00, int32_t IdGenre = 1) {
    THebergement* h = Base->TableHebergement->CreerHebergement(Nom, Couleur, 0, 2, IdGenre);
    EXPECT_NE(h, nullptr) << Nom;
    return h;
  }
  TVente* Vente(const std::string& Nom, const std::string& Prenom = "") { return Essai->Vente(Nom, Prenom); }
  TSejour* Reserver(THebergement* H, TVente* V, TJour De, TJour A) { return Essai->Reserver(H, V, De, A); }
  static TJour D(int Jour, int Mois, int Annee) { return EncoderDate(Annee, Mois, Jour); }

  std::unique_ptr<TKOVABase> Base;
  std::unique_ptr<TPlanningEssai> Essai;
};

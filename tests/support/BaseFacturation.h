#pragma once
// The tests of a sale's billing: a base with a unit whose nights cost 80,00 and
// extra beds 15,00 (it holds four), a sale of Dupont with a stay of two
// nights for three adults on its first invoice, and items priced in a line.

#include <memory>
#include <string>

#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

class TBaseFacturation {
public:
  TBaseFacturation() {
    Unite = B.Hebergement("Chambre 1");
    Unite->Capacite = 4;
    const int32_t Saison = B->TableSaison->SaisonSelonIndex(0)->Id;
    const int32_t Niveau = B->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
    Prix(B->TableTarifHebergement->TarifDuJour(B->PremierJour(), Unite->Id, Saison, Niveau), 8000);
    TTarifCompose* Lit = B->TableTarifLitSupp->TarifDuJour(B->PremierJour(), Unite->Id, 0, 0);
    Lit->SetActif(1);
    Prix(Lit, 1500);
    Hote = B.Hote("Dupont", "Jean");
    Vente = B.Vente(Hote, Jour(2027, 3, 1));
    Facture = Vente->Facture();
    Sejour = B.Sejour(Vente, Unite, Jour(2027, 3, 1), 2);
    B->TableSejour->SetNbAdultes(Sejour, 3);
  }

  TKOVABase& Base() { return *B; }
  TKOVABase* operator->() { return B.Base.get(); }
  // The tariff's first component at that amount, on the 20 % account.
  void Prix(TTarifCompose* T, int32_t Montant) {
    T->Composants()[0]->SetMontant(Montant);
    T->Composants()[0]->SetIdCompte(B->TableCompte->ChercherParNumero("70612")->Id);
  }
  TRepas* Repas(const std::string& Nom, int32_t Montant) {
    TRepas* r = B->TableRepas->NouveauRepas();
    B->TableRepas->Renommer(r, Nom);
    Prix(r->TarifDuJour(B->PremierJour()), Montant);
    return r;
  }
  TSupplement* Supplement(const std::string& Nom, int32_t Montant) {
    TSupplement* s = B->TableSupplement->NouveauSupplement();
    B->TableSupplement->Renommer(s, Nom);
    Prix(s->TarifDuJour(B->PremierJour()), Montant);
    return s;
  }
  // Quantity of the item on the sale's current invoice, that day.
  void Ajouter(TRepas* R, int Quantite, TJour J = Jour(2027, 3, 1)) {
    B->TableRelationFactureRepas->AjouterQuantiteLigne(Vente->Facture()->Id, R->Id, J, Quantite);
  }
  void Ajouter(TSupplement* S, int Quantite, TJour J = Jour(2027, 3, 1)) {
    B->TableRelationFactureSupplement->AjouterQuantiteLigne(Vente->Facture()->Id, S->Id, J, Quantite);
  }
  TSupplementEx* SupplementEx(const std::string& Nom, int32_t Montant) {
    TSupplementEx* s = B->TableSupplementEx->Creer(Nom, B->PremierJour());
    Prix(s->Tarif(), Montant);
    B->TableRelationFactureSuppEx->AjouterLien(Vente->Facture()->Id, s->Id);
    return s;
  }
  TForfaitSejour* Forfait(const std::string& Nom, int32_t Montant) {
    TForfaitSejour* f = B->TableForfaitSejour->NouveauForfait();
    B->TableForfaitSejour->Renommer(f, Nom);
    Prix(f->Tarif(B->PremierJour()), Montant);
    return f;
  }
  // The sale comes through a partner product keeping 30 % of the nights,
  // 20 % of the meals, its default rate (25 %) elsewhere.
  TProduitPartenaire* Partenariat() {
    TPartenaire* p = NouveauPartenaire(*B->TablePartenaireRMS, "Agence");
    TProduitPartenaire* x = B->TableProduitPartenaire->AjouterProduit(p);
    x->SetTauxDefaut(2500);
    x->SetTauxParGenre(0, 3000);
    x->SetTauxParGenre(1, -1);
    x->SetTauxParGenre(2, 2000);
    B->TableRelationVentePartenaire->AjouterRelation(Vente->Id, x->Id);
    return x;
  }
  // A gift-box voucher of that value on the sale's current invoice.
  void Coffret(int32_t Valeur) {
    TPartenaire* p = NouveauPartenaire(*B->TablePartenaireCFR, "Coffrets");
    TCoffretCadeau* c = B->TableCoffretCadeau->AjouterCoffret(p->Id, "Week-end", Valeur, 0);
    B->TableRelationFactureCoffret->AjouterCoffret(Vente->Facture()->Id, c->Id);
  }
  static TPartenaire* NouveauPartenaire(TTablePartenaire& Table, const std::string& Nom) {
    Table.AjouterPartenaire(Nom);
    for (TKOVAArticle* a : Table.Articles)
      if (static_cast<TPartenaire*>(a)->Nom == Nom) return static_cast<TPartenaire*>(a);
    return nullptr;
  }
  // The invoice validated as it stands.
  void Valider(TFacture* F) {
    F->SetValidee(1);
  }

  TBaseEssai B;
  THebergement* Unite = nullptr;
  THote* Hote = nullptr;
  TVente* Vente = nullptr;
  TFacture* Facture = nullptr;
  TSejour* Sejour = nullptr;
};

#pragma once
// Helpers of the tests of the bank accounts, statements, movements and
// expenses: a new base (made under the pinned clock, 12 December 2026) with
// its default content, and a few lines to book things in it.
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/LiensBanqueAVenir.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"

class TestBanque : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }

  static TJour J(int Annee, int Mois, int Jour) { return EncoderDate(Annee, Mois, Jour); }

  TCompte* Compte(const std::string& Numero) const { return Base->TableCompte->ChercherParNumero(Numero); }
  TCompteBancaire* CompteCourant() const { return Base->TableCompteBancaire->CompteBancaireParDefaut(); }
  TReleveBancaire* Releve(TJour Jour, const TCompteBancaire* CompteBancaire = nullptr) const {
    return Base->TableReleveBancaire->ReleveDeLaDate(Jour, CompteBancaire ? CompteBancaire : CompteCourant());
  }

  // A movement of that day from the credit account to the debit account
  // (numbers of the chart, "" for none).
  TMouvementCompte* Mouvement(TJour Jour, const std::string& Credit, const std::string& Debit, int32_t Montant) {
    TMouvementCompte* m = Base->TableMouvementCompte->AjouterMouvement();
    EXPECT_NE(m, nullptr);
    m->SetDate(Jour);
    m->SetCompteCredit(Credit.empty() ? nullptr : Compte(Credit));
    m->SetCompteDebit(Debit.empty() ? nullptr : Compte(Debit));
    m->Montant = Montant;
    return m;
  }

  // An expense of that day whose only component books the amount to the
  // account (the expense tariffs' default account when none is given).
  TDepense* Depense(TJour Jour, int32_t Montant, const std::string& NumeroCompte = "") {
    TDepense* d = Base->TableDepense->AjouterDepense(Jour);
    EXPECT_NE(d, nullptr);
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->Montant = Montant;
    if (!NumeroCompte.empty()) {
      c->IdCompte = Compte(NumeroCompte)->Id;
      Base->TableComposantTarifDepense->Replacer(c);
    }
    return d;
  }

  // The means of payment of that name (UTF-8 here) among the defaults.
  TNaturePaiement* Nature(const std::string& Nom) const { return Base->TableNaturePaiement->NatureParNom(CP(Nom)); }

  std::unique_ptr<TKOVABase> Base;
};

// Records of a kind that is not built yet, standing for payments, vouchers
// or partner relations: each is booked in a bank statement and a VAT
// statement, belongs to a sale and brings an amount to the bank.
struct TEnregistrementEssai {
  std::unique_ptr<TKOVAArticle> Article;
  int32_t IdReleveBancaire = 0;
  int32_t IdReleveTVA = 0;
  int32_t IdVente = 0;
  int64_t Montant = 0;
  uint8_t Pointe = 0;
  bool Regle = true;
};

class TGenreEssai {
public:
  std::vector<TEnregistrementEssai> Enregistrements;

  TEnregistrementEssai& Ajouter(int32_t Id, int32_t IdReleveBancaire, int32_t IdReleveTVA, int32_t IdVente,
                                int64_t Montant) {
    TEnregistrementEssai e;
    e.Article = std::make_unique<TKOVAArticle>();
    e.Article->Id = Id;
    e.IdReleveBancaire = IdReleveBancaire;
    e.IdReleveTVA = IdReleveTVA;
    e.IdVente = IdVente;
    e.Montant = Montant;
    Enregistrements.push_back(std::move(e));
    return Enregistrements.back();
  }
  TEnregistrementEssai* De(const TKOVAArticle& A) {
    for (auto& e : Enregistrements)
      if (e.Article.get() == &A) return &e;
    return nullptr;
  }

  // The answers of the seam for this kind, reading these records.
  avenir::TGenreComptabilise Reponses() {
    avenir::TGenreComptabilise g;
    auto parcourir = [this](int32_t TEnregistrementEssai::*Releve) {
      return [this, Releve](TKOVABase&, int32_t Id, void* Param, TFonctionParcours Fonction, void* Contexte) {
        bool r = false;
        for (auto& e : Enregistrements)
          if (e.*Releve == Id && (r = Fonction(Contexte, e.Article.get(), Param))) break;
        return r;
      };
    };
    g.ParcourirReleveBancaire = parcourir(&TEnregistrementEssai::IdReleveBancaire);
    g.ParcourirReleveTVA = parcourir(&TEnregistrementEssai::IdReleveTVA);
    g.FixerPointe = [this](TKOVAArticle& A, uint8_t P) { De(A)->Pointe = P; };
    g.MontantBanque = [this](const TKOVAArticle& A) { return De(A)->Montant; };
    g.IdVente = [this](const TKOVAArticle& A) { return De(A)->IdVente; };
    return g;
  }
};

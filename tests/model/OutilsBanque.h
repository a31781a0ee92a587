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
#include "model/CoffretCadeau.h"
#include "model/Exercice.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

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
    c->SetMontant(Montant);
    if (!NumeroCompte.empty()) {
      c->SetIdCompte(Compte(NumeroCompte)->Id);
      Base->TableComposantTarifDepense->Replacer(c);
    }
    return d;
  }

  // A sale of a new guest dated that day.
  TVente* Vente(TJour Jour) {
    THote* h = Base->TableHote->CreerHote("Client " + std::to_string(Base->TableHote->Nombre() + 1), "", 0);
    TVente* v = h ? Base->TableVente->CreerVente(h->Id, Jour, 0) : nullptr;
    EXPECT_NE(v, nullptr);
    return v;
  }

  // The means of payment of that name (UTF-8 here) among the defaults.
  TNaturePaiement* Nature(const std::string& Nom) const { return Base->TableNaturePaiement->NatureParNom(CP(Nom)); }

  std::unique_ptr<TKOVABase> Base;
};

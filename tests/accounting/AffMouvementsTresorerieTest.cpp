// The cash statement of a period, the movements of a bank statement and the
// VAT rows of a VAT statement, without a display: opening balances, month
// rows, running positions, totals, marks, shares of partly paid sales,
// partner sales and expenses, sort keys and subtotal rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Commission.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/RelevesPartenaires.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class TFicheMereTresorerie : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

class Tresorerie : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
    Fiche.Base = &**Essai;
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    Essai.reset();
    TestKova::TearDown();
  }
  TKOVABase& B() { return **Essai; }

  TNaturePaiement* Nature(bool Caisse) {
    for (int i = 0; i < B().TableNaturePaiement->Nombre(); ++i)
      if (auto* N = B().TableNaturePaiement->NatureParType(i); (N->Caisse != 0) == Caisse) return N;
    ADD_FAILURE() << "no such means of payment";
    return nullptr;
  }
  TCompte* Compte(const char* Numero) {
    TCompte* C = B().TableCompte->ChercherParNumero(Numero);
    return C ? C : B().TableCompte->AjouterCompte(Numero, std::string("Compte ") + Numero);
  }
  TCompte* CompteBanque() { return CompteDuCompteBancaire(CompteBancaireParId(B(), IdCompteBancaireDefaut(B()))); }
  TReleveBancaire* Releve(TJour J) { return B().TableReleveBancaire->ReleveParDefautDeLaDate(J); }

  TPaiement* Paiement(int32_t Montant, TJour J, bool Caisse, TVente* V = nullptr) {
    if (!V) V = Essai->Vente(J);
    TPaiement* P = Essai->Paiement(V, Montant);
    if (!P) return nullptr;
    B().TablePaiement->FixerDate(P, J);
    P->SetNaturePaiement(Nature(Caisse));
    B().TablePaiement->FixerReleveBancaire(P, Caisse ? nullptr : Releve(J));
    return P;
  }
  TDepense* Depense(int32_t Montant, TJour J, bool Caisse) {
    TDepense* D = B().TableDepense->AjouterDepense(J);
    TComposantTarif* c = D->TarifDepense()->Composants().front();
    c->SetMontant(Montant);
    c->SetIdCompte(Compte("6072")->Id);
    B().TableComposantTarifDepense->Replacer(c);
    B().TableDepense->SetNaturePaiement(D, Nature(Caisse));
    B().TableDepense->SetReleveBancaire(D, Caisse ? nullptr : Releve(J));
    D->Libelle = "Fournitures";
    return D;
  }
  TMouvementCompte* Mouvement(TCompte* Debit, TCompte* Credit, int32_t Montant, TJour J, const char* Piece) {
    TMouvementCompte* M = B().TableMouvementCompte->AjouterMouvement();
    M->SetDate(J);
    M->SetCompteDebit(Debit);
    M->SetCompteCredit(Credit);
    M->Montant = Montant;
    M->NumeroPiece = Piece;
    M->Libelle = "Virement";
    return M;
  }

  std::unique_ptr<TBaseEssai> Essai;
  TFicheMereTresorerie Fiche;
};

// --- cash --------------------------------------------------------------------------------------------------

TEST_F(Tresorerie, LaCaisseDUnePeriodeParMois) {
  B().DebutPeriode = Jour(2026, 3, 15);
  B().FinPeriode = Jour(2026, 5, 10);
  Paiement(10000, Jour(2026, 3, 1), true);    // before: brought forward
  Paiement(99900, Jour(2026, 5, 20), true);   // after: ignored
  Paiement(77700, Jour(2026, 4, 3), false);   // a bank means: nothing
  Depense(3000, Jour(2026, 3, 2), true);      // before: taken off
  TPaiement* P = Paiement(5000, Jour(2026, 4, 2), true);
  Depense(2000, Jour(2026, 4, 20), true);
  TCompte* Caisse = B().TableCompte->CompteCaisse();
  ASSERT_NE(Caisse, nullptr);
  Mouvement(Caisse, Caisse, 1000, Jour(2026, 5, 1), "M1");  // both sides: in and out, as the books post it
  Mouvement(Compte("6072"), Caisse, 400, Jour(2026, 5, 10), "M2");
  Mouvement(Compte("6072"), Compte("401"), 888, Jour(2026, 5, 2), "M3");  // not the cash
  B().TableVente->SelectionnerVente(P->Vente());

  TTableAffMouvementCaisse T;
  T.Remplir(false);
  EXPECT_EQ(T.SoldeInitial, 7000);
  struct TAttendu {
    uint8_t Genre;
    TJour Date;
    const char *Position, *Entree, *Sortie;
  };
  const TAttendu Attendus[] = {
      {0, Jour(2026, 3, 15), "70,00", "", ""},     {2, Jour(2026, 3, 31), "70,00", "0,00", "0,00"},
      {0, Jour(2026, 4, 1), "70,00", "", ""},      {1, Jour(2026, 4, 2), "", "50,00", ""},
      {1, Jour(2026, 4, 20), "", "", "20,00"},     {2, Jour(2026, 4, 30), "100,00", "50,00", "20,00"},
      {0, Jour(2026, 5, 1), "100,00", "", ""},     {1, Jour(2026, 5, 1), "", "10,00", "10,00"},
      {1, Jour(2026, 5, 10), "", "", "4,00"},      {2, Jour(2026, 5, 10), "96,00", "10,00", "14,00"}};
  ASSERT_EQ(T.Nombre(), int(std::size(Attendus)));
  for (int i = 0; i < T.Nombre(); ++i) {
    SCOPED_TRACE(i);
    const TAffMouvementCaisse& L = *T.Ligne(i);
    EXPECT_EQ(L.Genre, Attendus[i].Genre);
    EXPECT_EQ(L.Date, Attendus[i].Date);
    EXPECT_EQ(L.TextePosition, Attendus[i].Position);
    EXPECT_EQ(L.TexteEntree, Attendus[i].Entree);
    EXPECT_EQ(L.TexteSortie, Attendus[i].Sortie);
  }
  // Each closing position is the next month's opening one.
  for (int i = 0; i + 1 < T.Nombre(); ++i) {
    if (T.Ligne(i)->Genre == TAffMouvementCaisse::GenreCloture) {
      EXPECT_EQ(T.Ligne(i)->Position, T.Ligne(i + 1)->Position);
    }
  }
  // The payment's row stands for it and is selected with its sale.
  EXPECT_EQ(T.Ligne(3)->Paiement(), P);
  EXPECT_EQ(T.Ligne(3)->Vente(), P->Vente());
  EXPECT_EQ(T.Ligne(3)->Libelle, CP("Vente n°") + P->Vente()->NumeroTexte());
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0), T.Ligne(3));
  EXPECT_NE(T.Ligne(4)->Depense(), nullptr);
  EXPECT_EQ(T.Ligne(4)->Libelle, "Fournitures-" + T.Ligne(4)->Depense()->NumeroFacture);
  EXPECT_NE(T.Ligne(7)->MouvementCompte(), nullptr);
  EXPECT_EQ(T.Ligne(0)->Paiement(), nullptr);

  // The text export's rows: the movements alone.
  T.Remplir(true);
  ASSERT_EQ(T.Nombre(), 4);
  for (int i = 0; i < T.Nombre(); ++i) EXPECT_EQ(T.Ligne(i)->Genre, TAffMouvementCaisse::GenreMouvement);
}

// What is dated on the period's first day is a row of the period, never
// part of the position it opens with: a cash payment, a cash expense and a
// movement into the cash alike; the day before is brought forward.
TEST_F(Tresorerie, LePremierJourDeLaPeriodeDonneSesLignes) {
  B().DebutPeriode = Jour(2026, 3, 15);
  B().FinPeriode = Jour(2026, 3, 31);
  TCompte* Caisse = B().TableCompte->CompteCaisse();
  ASSERT_NE(Caisse, nullptr);
  Paiement(10000, Jour(2026, 3, 14), true);
  Depense(1500, Jour(2026, 3, 14), true);
  Paiement(5000, Jour(2026, 3, 15), true);
  Depense(2000, Jour(2026, 3, 15), true);
  Mouvement(Caisse, Compte("5121"), 1000, Jour(2026, 3, 15), "M1");

  TTableAffMouvementCaisse T;
  T.Remplir(false);
  EXPECT_EQ(T.SoldeInitial, 8500);
  std::vector<std::string> Lignes;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffMouvementCaisse& L = *T.Ligne(i);
    Lignes.push_back(std::to_string(L.Genre) + " " + DateCourte(L.Date) + " " + L.TextePosition + "/" +
                     L.TexteEntree + "/" + L.TexteSortie);
  }
  std::sort(Lignes.begin() + 1, Lignes.end() - 1);
  EXPECT_EQ(Lignes, (std::vector<std::string>{
                        "0 15/03/2026 85,00//",
                        "1 15/03/2026 //20,00",
                        "1 15/03/2026 /10,00/",
                        "1 15/03/2026 /50,00/",
                        "2 31/03/2026 125,00/60,00/20,00",
                    }));
}

// --- bank ---------------------------------------------------------------------------------------------------

TEST_F(Tresorerie, LesMouvementsDUnReleveEtSesPositions) {
  Paiement(100000, Jour(2026, 5, 20), false);  // the balance carried into June
  TReleveBancaire* R = Releve(Jour(2026, 6, 15));
  ASSERT_NE(R, nullptr);
  TDepense* D = Depense(5000, Jour(2026, 6, 3), false);
  TPaiement* P = Paiement(20000, Jour(2026, 6, 5), false);
  P->Reference = "9";
  TDepense* Note = Depense(700, Jour(2026, 6, 5), false);
  Note->NoteDeFrais = 1;  // not reimbursed: left out
  Paiement(4000, Jour(2026, 6, 6), true);  // cash: left out
  B().TableReleveBancaire->SelectionnerSeul(R->Id);

  TTableAffMouvementBancaire T;
  T.ChangerReleve(R);
  EXPECT_EQ(T.Releve(), R);
  const struct {
    uint8_t Genre;
    const char* Position;
  } Attendus[] = {{0, "1000,00"}, {1, "950,00"}, {2, "1150,00"}, {0, "1150,00"}};
  ASSERT_EQ(T.Nombre(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Ligne(i)->Genre, Attendus[i].Genre);
    EXPECT_EQ(T.Ligne(i)->TextePosition, Attendus[i].Position);
  }
  EXPECT_EQ(T.Ligne(0)->Libelle, "Position au 01/06/2026");
  EXPECT_EQ(T.Ligne(3)->Libelle, "Position au 30/06/2026");
  EXPECT_EQ(T.TotalEntree, 20000);
  EXPECT_EQ(T.TotalSortie, 5000);
  EXPECT_EQ(T.Ligne(1)->Depense(), D);
  EXPECT_EQ(T.Ligne(2)->Paiement(), P);
  EXPECT_EQ(T.Ligne(2)->Vente(), P->Vente());
  EXPECT_EQ(T.Ligne(2)->TexteFacture, CP("À valider"));
  EXPECT_EQ(T.Ligne(1)->TexteFacture, "");

  // A validated invoice shows its number; a transfer from another bank
  // account is money in; the same day sorts by piece as text; a refund
  // moves the position as the totals count it.
  ValiderFacture(B(), P->Facture());
  Mouvement(CompteBanque(), Compte("5122"), 3000, Jour(2026, 6, 5), "10");
  TPaiement* Rembourse = Paiement(-1500, Jour(2026, 6, 8), false);
  ASSERT_NE(Rembourse, nullptr);
  T.Remplir(false);
  ASSERT_EQ(T.Nombre(), 6);
  EXPECT_EQ(T.Ligne(2)->NumeroPiece, "10");
  EXPECT_EQ(T.Ligne(2)->TexteEntree, "30,00");
  EXPECT_EQ(T.Ligne(3)->Paiement(), P);
  EXPECT_EQ(T.Ligne(3)->TexteFacture, P->Facture()->NumeroTexte());
  EXPECT_EQ(T.Ligne(4)->TexteEntree, "-15,00");
  EXPECT_EQ(T.Ligne(4)->TextePosition, "1165,00");
  EXPECT_EQ(T.Ligne(5)->TextePosition, "1165,00");
  EXPECT_EQ(T.TotalEntree, 20000 + 3000 - 1500);
  EXPECT_EQ(int64_t{T.Ligne(0)->Position} + T.TotalEntree - T.TotalSortie, T.Ligne(5)->Position);

  // The text export's rows have no position rows.
  T.SetReleve(R);
  EXPECT_EQ(T.Nombre(), 4);
  T.SetReleve(nullptr);
  EXPECT_EQ(T.Nombre(), 4);
}

// The statement shows what the books post on its bank account: a card
// payment whose means keeps 3 % comes in whole and its fee goes out, a
// cash payment filed in it by mistake reaches the till, not the bank; the
// next statement opens where the postings leave the account.
TEST_F(Tresorerie, UnReleveMontreCeQueLesLivresPassentSurSaBanque) {
  TNaturePaiement* Carte = B().TableNaturePaiement->NatureParNom(CP("Carte de crédit"));
  ASSERT_NE(Carte, nullptr);
  ASSERT_NE(B().TableCommissionNature->AjouterValeurDatee(Carte->Id, Jour(2026, 1, 1), 0, 97), nullptr);
  TReleveBancaire* Juin = Releve(Jour(2026, 6, 15));
  TPaiement* P = Paiement(10000, Jour(2026, 6, 5), false);
  ASSERT_NE(P, nullptr);
  P->SetNaturePaiement(Carte);
  ASSERT_EQ(P->MontantEncaisse(), 9700);
  TPaiement* Especes = Paiement(4000, Jour(2026, 6, 6), true);
  ASSERT_NE(Especes, nullptr);
  B().TablePaiement->FixerReleveBancaire(Especes, Juin);

  TTableAffMouvementBancaire T;
  T.SetReleve(Juin);
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.Ligne(0)->Paiement(), P);
  EXPECT_EQ(T.Ligne(0)->MontantEntree, 10000);
  EXPECT_EQ(T.Ligne(0)->MontantSortie, 300);
  EXPECT_EQ(T.Ligne(0)->Position, 9700);
  EXPECT_EQ(B().TableReleveBancaire->SoldeDebutReleve(Releve(Jour(2026, 7, 15))), 9700);
}

// One table filled again after each change, as the kept bank screen's is:
// the balance carried into June is the one the statements before it bring
// now, whether the change reaches a piece filed there (a May payment's
// amount, a July payment filed in May then taken out again, a May
// expense filed in June, a movement dated in May) or only a later one (a July
// payment's amount), and a tick moves nothing of it.
TEST_F(Tresorerie, LaPositionDOuvertureSuitLesReleves) {
  TReleveBancaire* Mai = Releve(Jour(2026, 5, 15));
  TReleveBancaire* Juin = Releve(Jour(2026, 6, 15));
  TPaiement* PMai = Paiement(100000, Jour(2026, 5, 20), false);
  TPaiement* PJuillet = Paiement(30000, Jour(2026, 7, 2), false);
  TDepense* DMai = Depense(5000, Jour(2026, 5, 3), false);
  ASSERT_NE(PMai, nullptr);
  ASSERT_NE(PJuillet, nullptr);
  TTableAffMouvementBancaire T;
  T.ChangerReleve(Juin);
  const struct {
    const char* Quoi;
    std::function<void()> Changer;
    int32_t Ouverture;
  } Cas[] = {
      {"filled", [] {}, 95000},
      {"a later payment's amount", [&] { EXPECT_TRUE(EnregistrerMontant(*PJuillet, 25000)); }, 95000},
      {"a tick", [&] { B().TableReleveBancaire->BasculerPointage(Mai); }, 95000},
      {"a May payment's amount", [&] { EXPECT_TRUE(EnregistrerMontant(*PMai, 90000)); }, 85000},
      {"a July payment filed in May", [&] { B().TablePaiement->FixerReleveBancaire(PJuillet, Mai); }, 110000},
      {"and taken out again", [&] { B().TablePaiement->FixerReleveBancaire(PJuillet, Releve(Jour(2026, 7, 2))); },
       85000},
      {"a May expense filed in June", [&] { B().TableDepense->SetReleveBancaire(DMai, Juin); }, 90000},
      {"a movement dated in May",
       [&] { Mouvement(CompteBanque(), Compte("5122"), 3000, Jour(2026, 5, 7), "V"); }, 93000},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    C.Changer();
    B().SetModifie(false);
    T.Remplir(false);
    ASSERT_GT(T.Nombre(), 0);
    EXPECT_EQ(T.Ligne(0)->Position, C.Ouverture);
    EXPECT_EQ(T.Ligne(0)->Position, B().TableReleveBancaire->SoldeDebutReleve(Juin));
  }
}

TEST_F(Tresorerie, LaMarqueDePointageVaEtRevient) {
  TReleveBancaire* R = Releve(Jour(2026, 6, 15));
  TDepense* D = Depense(5000, Jour(2026, 6, 3), false);
  TPaiement* P = Paiement(20000, Jour(2026, 6, 5), false);
  TMouvementCompte* M = Mouvement(CompteBanque(), Compte("5122"), 3000, Jour(2026, 6, 7), "V");
  TTableAffMouvementBancaire T;
  T.ChangerReleve(R);
  ASSERT_EQ(T.Nombre(), 5);
  const auto Marques = [&] { return std::vector<int>{D->Pointe, P->Pointe, M->Pointe}; };
  for (int i = 1; i <= 3; ++i) T.Ligne(i)->SetPointe(T.Ligne(i)->Pointe ? 0 : 1);
  EXPECT_EQ(Marques(), (std::vector<int>{1, 1, 1}));
  for (int i = 1; i <= 3; ++i) T.Ligne(i)->SetPointe(T.Ligne(i)->Pointe ? 0 : 1);
  EXPECT_EQ(Marques(), (std::vector<int>{0, 0, 0}));
  // The same mark again changes nothing; a position row takes none.
  T.Ligne(1)->SetPointe(0);
  EXPECT_EQ(D->Pointe, 0);
  T.Ligne(0)->SetPointe(1);
  EXPECT_EQ(T.Ligne(0)->Pointe, 0);
}

// --- VAT ----------------------------------------------------------------------------------------------------

class TresorerieTVA : public Tresorerie {
protected:
  TReleveTVA* S = nullptr;
  void SetUp() override {
    Tresorerie::SetUp();
    S = B().TableReleveTVA->ReleveDeLaDate(Jour(2026, 4, 10));
    B().TableReleveTVA->SelectionnerSeul(S->Id);
  }
  TPaiement* PaiementTVA(TVente* V, int32_t Montant, const char* Reference) {
    TPaiement* P = Paiement(Montant, Jour(2026, 4, 10), false, V);
    B().TablePaiement->FixerReleveTVA(P, S);
    P->Reference = Reference;
    return P;
  }
};

TEST_F(TresorerieTVA, UnPaiementPartielApporteSaPart) {
  TVente* V = Essai->Vente(Jour(2026, 4, 1));
  AjouterRepasVente(B(), V, 12000, Jour(2026, 4, 1), "70613");  // 10,91 of VAT at 10 %
  ASSERT_EQ(V->TotalDu(), 12000);
  PaiementTVA(V, 6000, "A");
  PaiementTVA(V, 6000, "B");
  TTableAffTaxe T;
  T.Remplir(true);
  ASSERT_EQ(T.Nombre(), 2);
  // Each half carries 5,455 rounded one way, the other what is left of the
  // sale's 10,91: together the sale's VAT, not a cent more.
  std::multiset<std::string> TVA;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Element(i)->GetMontantCollecte(), "60,00");
    TVA.insert(T.Element(i)->GetTVACollectee());
    EXPECT_EQ(T.Element(i)->TexteTaux, "10,00%");
    EXPECT_EQ(T.Element(i)->Vente(), V);
  }
  EXPECT_EQ(TVA, (std::multiset<std::string>{"5,45", "5,46"}));
  EXPECT_EQ(T.TotalCollecte, 12000);
  EXPECT_EQ(T.TotalTVACollectee, 1091);
  EXPECT_EQ(T.Debut, S->Debut);
  EXPECT_EQ(T.Fin, S->Fin);

  // Paid whole, by one payment, at two rates: the groups whole, the
  // payment once in the amount total.
  TVente* W = Essai->Vente(Jour(2026, 4, 2));
  AjouterRepasVente(B(), W, 12000, Jour(2026, 4, 2), "70613");
  AjouterRepasVente(B(), W, 6000, Jour(2026, 4, 2), "70612");
  PaiementTVA(W, 18000, "C");
  T.Remplir(true);
  ASSERT_EQ(T.Nombre(), 4);
  EXPECT_EQ(T.TotalCollecte, 12000 + 18000);
  int32_t Somme = 0;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Element(i)->Vente() == W) Somme += T.Element(i)->MontantCollecte;
  EXPECT_EQ(Somme, 18000);
}

TEST_F(TresorerieTVA, UneVentePartenaireCompteUneFoisCeQueLePartenaireDoit) {
  TVente* V = Essai->Vente(Jour(2026, 4, 1));
  AjouterRepasVente(B(), V, 10000, Jour(2026, 4, 1), "70613");
  AjouterRepasVente(B(), V, 5000, Jour(2026, 4, 1), "70612");
  TRelationVentePartenaire* R = AjouterRelationPartenaire(B(), V, 1000, Jour(2026, 4, 12));
  ASSERT_NE(R, nullptr);
  B().TableRelationVentePartenaire->FixerReleveTVA(R, S->Id);
  const int32_t Du = V->TotalNetPartenaire();
  ASSERT_GT(Du, 0);
  TTableAffTaxe T;
  T.Remplir(true);
  ASSERT_EQ(T.Nombre(), 2);
  EXPECT_EQ(T.TotalCollecte, Du);
  // Its piece is the one the books post it under, its reference.
  ASSERT_FALSE(R->Reference.empty());
  EXPECT_EQ(T.Element(0)->Piece, R->Reference);
  EXPECT_EQ(T.Element(0)->TexteDatePaiement, "12/04/2026");
}

// The partner pays its whole bill at once: its rows declare the whole VAT
// of its groups, however small its bill beside what the guest still owes.
TEST_F(TresorerieTVA, UnPartenaireQuiPayeDeclareToutelaTVADeSaPart) {
  TVente* V = Essai->Vente(Jour(2026, 4, 1));
  AjouterRepasVente(B(), V, 10000, Jour(2026, 4, 1), "70613");
  TRelationVentePartenaire* R = AjouterRelationPartenaire(B(), V, 1000, Jour(2026, 4, 12));
  ASSERT_NE(R, nullptr);
  AjouterRepasVente(B(), V, 30000, Jour(2026, 4, 2), "70612");
  B().TableRelationVentePartenaire->FixerReleveTVA(R, S->Id);
  ASSERT_LT(V->TotalNetPartenaire(), V->TotalDu());
  TTableGroupeTVA Groupes(&B());
  V->AjouterGroupesTVAPartenaire(Groupes);
  int32_t TVA = 0;
  for (int i = 0; i < Groupes.Nombre(); ++i) TVA += Groupes.Groupe(i)->MontantTVA();
  ASSERT_GT(TVA, 0);
  TTableAffTaxe T;
  T.Remplir(true);
  EXPECT_EQ(T.TotalTVACollectee, TVA);
  EXPECT_EQ(T.TotalCollecte, V->TotalNetPartenaire());
}

TEST_F(TresorerieTVA, UneDepenseADeuxTauxEtLesSousTotaux) {
  TVente* V = Essai->Vente(Jour(2026, 4, 1));
  AjouterRepasVente(B(), V, 11000, Jour(2026, 4, 1), "70613");
  PaiementTVA(V, 11000, "P");
  TDepense* D = Depense(3000, Jour(2026, 4, 5), false);
  TComposantTarif* c = D->TarifDepense()->Composants().front();
  EXPECT_TRUE(c);
  B().TableDepense->SetReleveTVA(D, S);
  D->NumeroFacture = "F12";
  TTableAffTaxe T;
  T.Remplir(false);
  ASSERT_GE(T.Nombre(), 2);
  EXPECT_EQ(T.TotalDeductible, D->MontantTTC());
  EXPECT_EQ(T.TotalCollecte, 11000);

  // Subtotals only by document, nature and rate, each before its run and
  // holding its sums.
  const struct {
    uint8_t Tri;
    bool SousTotaux;
  } Cas[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true},
             {5, false}, {6, false}, {7, true}, {8, false}, {9, false}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(int(c.Tri));
    T.SetColonneTri(c.Tri);
    int Groupes = 0;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffTaxe& L = *T.Element(i);
      if (!L.SousTotal) continue;
      ++Groupes;
      ASSERT_LT(i + 1, T.Nombre());
      int32_t Collecte = 0, TVA = 0;
      for (int j = i + 1; j < T.Nombre() && !T.Element(j)->SousTotal; ++j) {
        Collecte += T.Element(j)->MontantCollecte + T.Element(j)->MontantDeductible;
        TVA += T.Element(j)->TVACollectee + T.Element(j)->TVADeductible;
      }
      EXPECT_EQ(L.MontantCollecte + L.MontantDeductible, Collecte);
      EXPECT_EQ(L.TVACollectee + L.TVADeductible, TVA);
    }
    EXPECT_EQ(Groupes > 0, c.SousTotaux);
  }
  T.SetColonneTri(2);
  std::vector<std::string> Libelles;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Element(i)->SousTotal) Libelles.push_back(T.Element(i)->LibelleSousTotal);
  const std::vector<std::string> Attendus = {CP("Dépense n°F12-Fournitures"),
                                             CP("Vente n°") + V->NumeroTexte() + "-" + V->NomHote(0)};
  EXPECT_EQ(Libelles, Attendus);
  T.SetColonneTri(7);
  ASSERT_TRUE(T.Element(0)->SousTotal);
  EXPECT_EQ(T.Element(0)->LibelleSousTotal, "TVA " + T.Element(1)->TexteTaux);
}

// An expense of 50,00 at two rates (30,00 on 6072, 20,00 on 6074): a row
// per rate, each with its share, and the deductible total is the expense's
// amount once, the sum of its rows.
TEST_F(TresorerieTVA, UneDepenseADeuxTauxCompteSonMontantUneFois) {
  TDepense* D = Depense(3000, Jour(2026, 4, 5), false);
  ASSERT_NE(B().TableComposantTarifDepense->AjouterComposant(D->TarifDepense()->Id, Compte("6074")->Id, 2000), nullptr);
  B().TableDepense->SetReleveTVA(D, S);
  ASSERT_EQ(D->MontantTTC(), 5000);
  TTableAffTaxe T;
  T.Remplir(true);
  ASSERT_EQ(T.Nombre(), 2);
  std::multiset<int64_t> Parts;
  int64_t TVA = 0;
  for (int i = 0; i < T.Nombre(); ++i) {
    EXPECT_EQ(T.Element(i)->Depense(), D);
    Parts.insert(T.Element(i)->MontantDeductible);
    TVA += T.Element(i)->TVADeductible;
  }
  EXPECT_EQ(Parts, (std::multiset<int64_t>{2000, 3000}));
  EXPECT_EQ(T.TotalDeductible, 5000);
  EXPECT_EQ(T.TotalTVADeductible, TVA);
  EXPECT_GT(TVA, 0);
}

// The totals under the statement are the sums of its rows, on both sides:
// what a payment settles of an exempt meal, or over what its sale is due,
// is subject to no VAT and in no row.
TEST_F(TresorerieTVA, LesTotauxSontLesSommesDesLignes) {
  TVente* V = Essai->Vente(Jour(2026, 4, 1));
  AjouterRepasVente(B(), V, 11000, Jour(2026, 4, 1), "70613");
  AjouterRepasVente(B(), V, 5000, Jour(2026, 4, 1), "70611");  // exempt
  ASSERT_EQ(V->TotalDu(), 16000);
  PaiementTVA(V, 16000, "A");
  TVente* W = Essai->Vente(Jour(2026, 4, 2));
  AjouterRepasVente(B(), W, 12000, Jour(2026, 4, 2), "70612");
  PaiementTVA(W, 15000, "B");  // 30,00 paid over
  TDepense* D = Depense(3000, Jour(2026, 4, 5), false);
  B().TableDepense->SetReleveTVA(D, S);
  TTableAffTaxe T;
  T.Remplir(false);
  int64_t Sommes[4] = {};
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TAffTaxe& L = *T.Element(i); !L.SousTotal) {
      Sommes[0] += L.MontantCollecte;
      Sommes[1] += L.TVACollectee;
      Sommes[2] += L.MontantDeductible;
      Sommes[3] += L.TVADeductible;
    }
  EXPECT_EQ(Sommes[0], 11000 + 12000);
  EXPECT_EQ(Sommes[1], 1000 + 2000);
  EXPECT_EQ(T.TotalCollecte, Sommes[0]);
  EXPECT_EQ(T.TotalTVACollectee, Sommes[1]);
  EXPECT_EQ(T.TotalDeductible, Sommes[2]);
  EXPECT_EQ(T.TotalTVADeductible, Sommes[3]);
}

TEST_F(TresorerieTVA, SansReleveLaListeEstVide) {
  B().TableReleveTVA->ViderSelection();
  TTableAffTaxe T;
  T.Remplir(false);
  EXPECT_EQ(T.Nombre(), 0);
  EXPECT_EQ(T.TotalCollecte + T.TotalDeductible + T.TotalTVACollectee + T.TotalTVADeductible, 0);
}

}  // namespace

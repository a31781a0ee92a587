// A sale's payments and credit notes as they are typed: a payment stored or
// refused with its message, the means of payment and its bank statement,
// the credit note of an over-payment and the validated credit notes set
// against the sale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/CompteBancaire.h"
#include "model/VentePaiement.h"
#include "support/BaseReglement.h"
#include "support/Support.h"

class VentePaiementTest : public TestKova {};

TEST_F(VentePaiementTest, TheMeansOfPaymentDecidesTheBankStatement) {
  TBaseReglement b;
  TPaiement* P = b.Payer(2000);
  ASSERT_NE(P->IdReleveBancaire, 0);
  ASSERT_TRUE(ModifierNaturePaiement(b.Base(), *P, b.NatureCaisse()));
  EXPECT_EQ(P->IdReleveBancaire, 0);
  // Back to a bank means: the current statement of the current bank account.
  ASSERT_TRUE(ModifierNaturePaiement(b.Base(), *P, b->TableNaturePaiement->NatureParDefaut()));
  ASSERT_NE(b->ReleveBancaireCourant(), nullptr);
  EXPECT_EQ(P->IdReleveBancaire, b->ReleveBancaireCourant()->Id);
  // One it has is kept.
  TReleveBancaire* Janvier = b->TableReleveBancaire->ReleveParDefautDeLaDate(Jour(2027, 1, 10));
  b->TablePaiement->FixerReleveBancaire(P, Janvier);
  ModifierNaturePaiement(b.Base(), *P, b->TableNaturePaiement->NatureParDefaut());
  EXPECT_EQ(P->IdReleveBancaire, Janvier->Id);
}

TEST_F(VentePaiementTest, AnOverPaymentGetsItsCreditNote) {
  struct TCas {
    int32_t Valide, Actif;  // 0: none
    int32_t ActifApres;
  };
  for (const TCas& C : std::vector<TCas>{{0, 0, 5000}, {2000, 1000, 3000}, {2000, 0, 3000}}) {
    SCOPED_TRACE(std::to_string(C.Valide) + " / " + std::to_string(C.Actif));
    TBaseReglement b;
    b.Payer(b.Vente->TotalDu() + 5000);
    if (C.Valide) b.Avoir(C.Valide, true);
    if (C.Actif) b.Avoir(C.Actif, false);
    TSituationAvoirs S = b.Vente->SituationAvoirs();
    EXPECT_EQ(S.TropPercu, 5000);
    EXPECT_TRUE(S.CreationPossible());
    ASSERT_TRUE(b.Vente->CreerAvoirTropPercu());
    EXPECT_EQ(b->TableVente->MontantAvoirOuvert(b.Vente), C.ActifApres);
    EXPECT_EQ(b->TableFactureAvoir->NombreDeVente(b.Vente->Id), (C.Valide ? 1 : 0) + 1);
    // Nothing more to create.
    S = b.Vente->SituationAvoirs();
    EXPECT_FALSE(S.CreationPossible());
    EXPECT_FALSE(b.Vente->CreerAvoirTropPercu());
  }
}

TEST_F(VentePaiementTest, OnlyValidatedFreeCreditNotesAreSetAgainstTheSale) {
  TBaseReglement b;
  TVente* Ancienne = b.B.Vente(b.Hote, Jour(2026, 12, 20));
  TVente* Autre = b.B.Vente(b.Hote, Jour(2026, 12, 21));
  TFactureAvoir* Libre = b.Avoir(1000, true, Ancienne);
  TFactureAvoir* Ouvert = b.Avoir(2000, false, Ancienne);
  TFactureAvoir* Pris = b.Avoir(3000, true, Ancienne);
  ASSERT_TRUE(Autre->ImputerAvoir(Pris));
  const int32_t FacturePris = Pris->IdFacture();
  EXPECT_EQ(b.Vente->SituationAvoirs().NonSoldes, 1000 + 3000);
  EXPECT_EQ(b.Vente->SolderAvoirs({Ouvert, Pris, Libre, Libre}), 1);
  EXPECT_EQ(Libre->IdFacture(), b.Vente->Facture()->Id);
  EXPECT_FALSE(Ouvert->EstImputee());
  EXPECT_EQ(Pris->IdFacture(), FacturePris);
  EXPECT_EQ(b.Vente->TotalAvoirsImputes(), 1000);
}

TEST_F(VentePaiementTest, TheOtherSalesCreditNotesAreSummedPastWhatOneAmountHolds) {
  // Three other sales of the guest with validated credit notes of
  // 21 000 000,00 each, one of them with a second of 15 000 000,00: past
  // 21 474 836,47, the largest amount one record holds, the sum is whole.
  // The sale's own credit note and another guest's do not count.
  TBaseReglement b;
  int64_t Attendu = 0;
  for (int i = 0; i < 3; ++i) {
    TVente* Autre = b.B.Vente(b.Hote, Jour(2026, 12, 20 + i));
    b.Avoir(2100000000, true, Autre);
    Attendu += 2100000000;
    if (i == 1) {
      b.Avoir(1500000000, true, Autre);
      Attendu += 1500000000;
    }
  }
  b.Avoir(2100000000, true);
  b.Avoir(2100000000, true, b.B.Vente(Jour(2026, 12, 24)));
  ASSERT_EQ(Attendu, 7800000000);
  EXPECT_EQ(b->TableVente->TotalAvoirsAutresVentes(b.Vente), Attendu);
  EXPECT_EQ(b.Vente->SituationAvoirs().NonSoldes, Attendu);
  EXPECT_TRUE(b.Vente->SituationAvoirs().SoldePossible());
}

TEST_F(VentePaiementTest, ANewPaymentRefusedAddsNothing) {
  TBaseReglement b;
  b.Vente->Verrouillee = 1;
  const int Avant = b.NombrePaiements();
  Messages.Vider();
  EXPECT_EQ(b.Payer(2000), nullptr);
  EXPECT_EQ(b.NombrePaiements(), Avant);
  EXPECT_TRUE(Messages.AMontre(MessageVenteVerrouillee));
}

TEST_F(VentePaiementTest, ANewPaymentKeepsTheOpenCreditNoteInStep) {
  TBaseReglement b;
  b.Payer(b.Vente->TotalDu() + 5000);
  ASSERT_TRUE(b.Vente->CreerAvoirTropPercu());
  Messages.Vider();
  ASSERT_NE(b.Payer(1000), nullptr);
  EXPECT_EQ(b->TableVente->MontantAvoirOuvert(b.Vente), 6000);
  EXPECT_TRUE(Messages.AMontre(MessageTropPercuActualise));
}

// A guest over-paid by 50,00 was refunded by a validated credit note, then
// ordered a dinner of 80,00: nothing is over-paid any more. What the guest
// pays now is taken, whatever its amount; only a change that leaves less
// paid than was refunded is refused, and says why.
TEST_F(VentePaiementTest, AfterARefundOnlyWhatLeavesLessPaidThanRefundedIsRefused) {
  struct TCas {
    const char* Nom;
    bool Nouveau;     // a new payment, else the first payment's amount typed again
    int32_t Montant;  // a new payment's; the first payment's new amount less what was refunded
    bool Pris;
  };
  const std::vector<TCas> Cas = {
      {"a new payment of 10,00", true, 1000, true},
      {"a new payment of 1 000 000,00", true, 100000000, true},
      {"the first payment down to what was refunded", false, 0, true},
      {"the first payment a cent below what was refunded", false, -1, false},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseReglement b;
    TPaiement* Premier = b.Payer(b.Vente->TotalDu() + 5000);
    ASSERT_NE(Premier, nullptr);
    b.Avoir(5000, true);
    b.Ajouter(b.Repas("Diner", 8000), 1);
    ASSERT_EQ(b.Vente->MontantARembourser(), 0);
    ASSERT_GT(b.Vente->Solde(), 0);
    const int Avant = b.NombrePaiements();
    const int32_t PremierAvant = Premier->Montant();
    Messages.Vider();
    if (C.Nouveau) {
      const TPaiement* P = b.Payer(C.Montant);
      EXPECT_EQ(P != nullptr, C.Pris);
      EXPECT_EQ(b.NombrePaiements(), Avant + (C.Pris ? 1 : 0));
      if (P) {
        EXPECT_EQ(P->Montant(), C.Montant);
      }
    } else {
      TSaisiePaiement S = SaisiePaiement(*Premier);
      S.Montant = 5000 + C.Montant;
      EXPECT_EQ(EnregistrerPaiement(*Premier, S), C.Pris);
      EXPECT_EQ(Premier->Montant(), C.Pris ? S.Montant : PremierAvant);
    }
    EXPECT_EQ(Messages.AMontre(MessageAvoirsValides), !C.Pris);
  }
}

TEST_F(VentePaiementTest, StoringAPaymentOnAValidatedInvoiceKeepsItsAmount) {
  TBaseReglement b;
  TPaiement* P = b.Payer(2000);
  b.Valider(P->Facture());
  TSaisiePaiement S;
  S.Montant = 2500;
  S.Date = Jour(2027, 1, 12);
  S.NumeroPiece = "77";
  S.Nature = P->NaturePaiement();
  S.ReleveBancaire = P->ReleveBancaire();
  S.ReleveTVA = P->ReleveTVA();
  Messages.Vider();
  EXPECT_FALSE(EnregistrerPaiement(*P, S));
  EXPECT_TRUE(Messages.AMontre(MessageFactureValidee));
  EXPECT_EQ(P->Montant(), 2000);
  EXPECT_EQ(P->Reference, "100");
  // The same amount: the other fields change.
  S.Montant = 2000;
  EXPECT_TRUE(EnregistrerPaiement(*P, S));
  EXPECT_EQ(P->Reference, "77");
  EXPECT_EQ(P->Date(), Jour(2027, 1, 12));
}

// A new payment on a day without statements is filed in the bank account's
// and the VAT statements of its day, made as it is recorded; refused, or
// to the cash desk, it makes none.
TEST_F(VentePaiementTest, ANewPaymentMakesTheStatementsOfItsDayOnlyAsItIsRecorded) {
  TBaseReglement b;
  const TJour J = Jour(2031, 3, 4);
  const TCompteBancaire* Banque = b->TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(Banque, nullptr);
  ASSERT_EQ(b->TableReleveBancaire->ChercherParDate(J, Banque), nullptr);
  ASSERT_EQ(b->TableReleveTVA->ChercherParDate(J), nullptr);
  const int Releves = b->TableReleveBancaire->Nombre(), RelevesTVA = b->TableReleveTVA->Nombre();
  TSaisiePaiement S;
  S.Montant = 1000;
  S.Date = J;
  S.Nature = b->TableNaturePaiement->NatureParDefaut();
  S.CompteBancaire = Banque;
  S.ReleveTVADuJour = true;
  struct TCas {
    const char* Nom;
    bool Refuse;
    const TNaturePaiement* Nature;
  };
  for (const TCas& C : {TCas{"refused", true, S.Nature}, TCas{"to the cash desk", false, b.NatureCaisse()}}) {
    SCOPED_TRACE(C.Nom);
    TSaisiePaiement Essai = S;
    Essai.Nature = C.Nature;
    // The VAT statement asked for only where nothing is to be recorded.
    Essai.ReleveTVADuJour = C.Refuse;
    if (C.Refuse) Essai.NumeroPiece = std::string(TPaiement::LongueurReference + 1, '1');
    Messages.Vider();
    const TPaiement* P = b.Vente->AjouterNouveauPaiement(Essai);
    EXPECT_EQ(P == nullptr, C.Refuse);
    if (P) {
      EXPECT_EQ(P->IdReleveBancaire, 0);
    }
    EXPECT_EQ(b->TableReleveBancaire->Nombre(), Releves);
    EXPECT_EQ(b->TableReleveTVA->Nombre(), RelevesTVA);
  }
  S.NumeroPiece = "12";
  Messages.Vider();
  const TPaiement* P = b.Vente->AjouterNouveauPaiement(S);
  ASSERT_NE(P, nullptr);
  const TReleveBancaire* R = P->ReleveBancaire();
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->IdCompteBancaire, Banque->Id);
  EXPECT_TRUE(R->Debut <= J && J <= R->Fin);
  EXPECT_EQ(b->TableReleveBancaire->Nombre(), Releves + 1);
  const TReleveTVA* T = P->ReleveTVA();
  ASSERT_NE(T, nullptr);
  EXPECT_TRUE(T->Debut <= J && J <= T->Fin);
  EXPECT_EQ(b->TableReleveTVA->Nombre(), RelevesTVA + 1);
}

// Recorded on a day that has no statement yet, a payment is filed in the
// statements of its own day: none is made for today when its day is
// another, and a payment refused (its sale locked) makes none at all.
TEST_F(VentePaiementTest, ANewPaymentOfAnotherDayMakesNoStatementOfToday) {
  TBaseReglement b;
  const TJour J = Jour(2032, 6, 8);
  FixerHorloge(Jour(2031, 3, 4) + 0.5);
  const TCompteBancaire* Banque = b->TableCompteBancaire->CompteBancaireParDefaut();
  ASSERT_NE(Banque, nullptr);
  for (TJour D : {Aujourdhui(), J}) {
    ASSERT_EQ(b->TableReleveBancaire->ChercherParDate(D, Banque), nullptr);
    ASSERT_EQ(b->TableReleveTVA->ChercherParDate(D), nullptr);
  }
  TSaisiePaiement S;
  S.Montant = 1000;
  S.Date = J;
  S.NumeroPiece = "12";
  S.Nature = b->TableNaturePaiement->NatureParDefaut();
  S.CompteBancaire = Banque;
  S.ReleveTVADuJour = true;
  struct TCas {
    const char* Nom;
    bool Refuse;
    int Faits;  // statements made, bank and VAT each
  };
  for (const TCas& C : {TCas{"refused", true, 0}, TCas{"recorded", false, 1}}) {
    SCOPED_TRACE(C.Nom);
    const int Releves = b->TableReleveBancaire->Nombre(), RelevesTVA = b->TableReleveTVA->Nombre();
    b.Vente->Verrouillee = C.Refuse ? 1 : 0;
    Messages.Vider();
    const TPaiement* P = b.Vente->AjouterNouveauPaiement(S);
    EXPECT_EQ(P == nullptr, C.Refuse);
    EXPECT_EQ(b->TableReleveBancaire->Nombre(), Releves + C.Faits);
    EXPECT_EQ(b->TableReleveTVA->Nombre(), RelevesTVA + C.Faits);
    EXPECT_EQ(b->TableReleveBancaire->ChercherParDate(Aujourdhui(), Banque), nullptr);
    EXPECT_EQ(b->TableReleveTVA->ChercherParDate(Aujourdhui()), nullptr);
    if (P) {
      EXPECT_EQ(P->ReleveBancaire(), b->TableReleveBancaire->ChercherParDate(J, Banque));
    }
  }
}

// Payments of several guests' sales, recorded in turn, are each found under
// their payer.
TEST_F(VentePaiementTest, EachPaymentIsFoundUnderItsPayer) {
  TBaseReglement b;
  THote* Martin = b.B.Hote("Martin", "Paul");
  TVente* Autre = b.B.Vente(Martin, Jour(2027, 4, 1));
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(b.Payer(1000 + i, Jour(2027, 1, 10)), nullptr);
    ASSERT_NE(b.Payer(2000 + i, Jour(2027, 4, 1), Autre), nullptr);
  }
  for (const THote* H : {static_cast<const THote*>(b.Hote), static_cast<const THote*>(Martin)}) {
    SCOPED_TRACE(H->Nom);
    int Trouves = 0;
    b->TablePaiement->PourChaqueDeHote(H->Id, &Trouves, [](void*, TKOVAArticle*, void* N) {
      ++*static_cast<int*>(N);
      return false;
    });
    EXPECT_EQ(Trouves, 3);
  }
}

// The rules the payments list asks before it changes a row: which bank
// statements may move, which deletions are refused and why, what a typed
// piece number becomes.
TEST_F(VentePaiementTest, ABankStatementMovesOnlyWhereTheMoneyGoesToABank) {
  TBaseReglement b;
  b.Coffret(4000);
  TPaiement* P = b.Payer(2000);
  ASSERT_NE(P, nullptr);
  TRelationFactureCoffret* Bon = b->TableRelationFactureCoffret->CoffretDeFacture(P->IdFacture(), 0);
  ASSERT_NE(Bon, nullptr);
  // A cheque goes to the bank: its statement may change, and stays free to
  // once it has one.
  EXPECT_TRUE(ReleveBancairePaiementModifiable(*P));
  ASSERT_NE(P->CompteTresorerie(), nullptr);
  EXPECT_FALSE(TTableCompte::EstCompteCaisse(P->CompteTresorerie()));
  // Cash goes to the cash account, which keeps no bank statement.
  ASSERT_TRUE(ModifierNaturePaiement(b.Base(), *P, b.NatureCaisse()));
  EXPECT_TRUE(TTableCompte::EstCompteCaisse(P->CompteTresorerie()));
  EXPECT_FALSE(ReleveBancairePaiementModifiable(*P));
  // Back to the bank without a statement yet: the default bank account's.
  b->TablePaiement->FixerReleveBancaire(P, nullptr);
  P->SetNaturePaiement(b->TableNaturePaiement->NatureParDefaut());
  EXPECT_TRUE(ReleveBancairePaiementModifiable(*P));
  // A voucher's statement is the partner's reimbursement: none before it.
  EXPECT_FALSE(ReleveBancaireCoffretModifiable(*Bon));
  ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(Bon));
  EXPECT_TRUE(ReleveBancaireCoffretModifiable(*Bon));
}

TEST_F(VentePaiementTest, DeletionsAreRefusedForWhatTheBooksAlreadyHold) {
  struct TCas {
    const char* Nom;
    bool Valider, Rembourser;
    TRefusSuppression Paiement, Coffret;
  };
  const TCas Cas[] = {
      {"nothing settled", false, false, TRefusSuppression::Aucune, TRefusSuppression::Aucune},
      {"invoice validated", true, false, TRefusSuppression::PaiementSurFactureValidee,
       TRefusSuppression::CoffretSurFactureValidee},
      {"voucher reimbursed", false, true, TRefusSuppression::Aucune, TRefusSuppression::CoffretSolde},
      // Reimbursed comes first: it is what the partner's books hold.
      {"both", true, true, TRefusSuppression::PaiementSurFactureValidee, TRefusSuppression::CoffretSolde},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseReglement b;
    b.Coffret(4000);
    TPaiement* P = b.Payer(2000);
    ASSERT_NE(P, nullptr);
    TRelationFactureCoffret* Bon = b->TableRelationFactureCoffret->CoffretDeFacture(P->IdFacture(), 0);
    ASSERT_NE(Bon, nullptr);
    if (C.Rembourser) {
      ASSERT_TRUE(b->TableRelationFactureCoffret->BasculerRembourse(Bon));
    }
    if (C.Valider) b.Valider(P->Facture());
    EXPECT_EQ(RefusSuppressionPaiement(*P), C.Paiement);
    EXPECT_EQ(RefusSuppressionCoffret(b.Base(), *Bon), C.Coffret);
    // The table refuses what the rule refuses, and only that.
    EXPECT_EQ(b->TableRelationFactureCoffret->SupprimerCoffret(Bon), C.Coffret == TRefusSuppression::Aucune);
  }
}

TEST_F(VentePaiementTest, APieceNumberIsItsDigitsSixteenAtMost) {
  const struct {
    const char* Tape;
    const char* Attendu;
    bool Change;
  } Cas[] = {
      {"A12-3", "123", true},
      {" 4 5 ", "45", true},
      {"1234-5678-9012-3456", "1234567890123456", true},
      {"12345678901234567", "100", false},  // one digit over: refused in the box, never cut
      {"abc", "100", false},                // no digit: the number it had
      {"", "100", false},
      {"No 100", "100", false},  // the same digits: no change
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Tape);
    TBaseReglement b;
    TPaiement* P = b.Payer(2000);
    ASSERT_NE(P, nullptr);
    Messages.Vider();
    EXPECT_EQ(FixerNumeroPiece(*P, C.Tape), C.Change);
    EXPECT_EQ(P->Reference, C.Attendu);
    EXPECT_EQ(Messages.AMontre(MessageTexteTropLong(16)), std::string(C.Tape).size() == 17);
  }
}

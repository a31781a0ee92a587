// What the settlement page shows and does, without a display: the rows of
// a sale's receipts, the guest's invoice list, the changes asked from the
// payments list with their refusals and the deposit typed.
#include <gtest/gtest.h>

#include <functional>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/AuditPaiement.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "sales/reglement/ActionsPaiement.h"
#include "sales/reglement/AffFactureClient.h"
#include "sales/reglement/AffPaiement.h"
#include "support/BaseReglement.h"
#include "support/Support.h"

class AffPaiementTest : public TestKova {};

TEST_F(AffPaiementTest, PaymentsVouchersAndAttachedCreditNotesComeInDateOrder) {
  TBaseReglement b;
  TPaiement* Tard = b.Payer(5000, Jour(2027, 2, 10));
  TPaiement* Tot = b.Payer(3000, Jour(2027, 1, 5));
  b.Coffret(4000);
  TRelationFactureCoffret* Bon = b->TableRelationFactureCoffret->CoffretDeFacture(b.Vente->Facture()->Id, 0);
  ASSERT_NE(Bon, nullptr);
  Bon->DateUtilisation = Jour(2027, 1, 20);
  // A credit note of another sale of the guest set against this one.
  TVente* Autre = b.B.Vente(b.Hote, Jour(2026, 12, 20));
  TFactureAvoir* A = b.Avoir(1500, true, Autre);
  ASSERT_TRUE(b.Vente->ImputerAvoir(A));

  TTableAffPaiement T;
  T.Remplir(b.Vente);
  ASSERT_EQ(T.Nombre(), 4);
  struct TAttendu {
    int32_t IdPaiement, IdCoffret, IdAvoir, Montant;
    std::string Date, ReleveTVA;
  };
  const std::string TVA = Tot->ReleveTVA()->Libelle;
  const std::vector<TAttendu> Attendus = {
      {0, 0, A->Id, 1500, "12/12/2026", "-"},  // validated today
      {Tot->Id, 0, 0, 3000, "05/01/2027", TVA},
      {0, Bon->Id, 0, 4000, "20/01/2027", Bon->ReleveTVA() ? Bon->ReleveTVA()->Libelle : "-"},
      {Tard->Id, 0, 0, 5000, "10/02/2027", Tard->ReleveTVA()->Libelle},
  };
  for (size_t i = 0; i < Attendus.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const TAffPaiement* L = T.Ligne(static_cast<int>(i));
    EXPECT_EQ(L->IdPaiement, Attendus[i].IdPaiement);
    EXPECT_EQ(L->IdCoffret, Attendus[i].IdCoffret);
    EXPECT_EQ(L->IdAvoir, Attendus[i].IdAvoir);
    EXPECT_EQ(L->Montant, Attendus[i].Montant);
    EXPECT_EQ(L->TexteDate, Attendus[i].Date);
    EXPECT_EQ(L->TexteReleveTVA, Attendus[i].ReleveTVA);
  }
  // A payment row carries its payer, its account and its statement.
  const TAffPaiement* P = T.Ligne(1);
  EXPECT_EQ(P->IdEmetteur, b.Hote->Id);
  EXPECT_EQ(P->IdCompteCrediter, b.Vente->Compte()->Id);
  EXPECT_EQ(P->IdReleveBancaire, Tot->IdReleveBancaire);
  EXPECT_NE(P->IdReleveBancaire, 0);
  EXPECT_EQ(T.Ligne(0)->NumeroPiece, std::to_string(A->Numero));
  EXPECT_EQ(T.Ligne(2)->NumeroPiece, Bon->CodeCoffret);
}

// Each answer of the payment table to a new amount, and what the list says.
TEST_F(AffPaiementTest, ANewAmountIsToldAsThePaymentTableAnswers) {
  struct TCas {
    const char* Nom;
    // Makes the situation on the base and answers the payment changed.
    std::function<TPaiement*(TBaseReglement&)> Preparer;
    int32_t Depassement;  // the new amount: the total due plus this
    TTablePaiement::TResultatMontant Resultat;
    const char* Message;
    int32_t AvoirActifApres;  // -1: no open credit note
  };
  const std::vector<TCas> Cas = {
      {"locked sale",
       [](TBaseReglement& b) {
         TPaiement* P = b.Payer(b.Vente->TotalDu());
         b.Vente->Verrouillee = 1;
         return P;
       },
       5000, TTablePaiement::VenteVerrouillee, MessageVenteVerrouillee, -1},
      {"below the validated credit notes",
       [](TBaseReglement& b) {
         TPaiement* P = b.Payer(b.Vente->TotalDu() + 5000);
         b.Avoir(b.Vente->TotalDu() + 5000, true);
         return P;
       },
       1000, TTablePaiement::MontantRefuse, MessageAvoirsValides, -1},
      {"open credit note resized",
       [](TBaseReglement& b) {
         TPaiement* P = b.Payer(b.Vente->TotalDu() + 5000);
         b.Avoir(5000, false);
         return P;
       },
       8000, TTablePaiement::AvoirRedimensionne, MessageTropPercuActualise, 8000},
      {"open credit note deleted",
       [](TBaseReglement& b) {
         TPaiement* P = b.Payer(b.Vente->TotalDu() + 5000);
         b.Avoir(2000, true);
         b.Avoir(3000, false);
         return P;
       },
       2000, TTablePaiement::AvoirSupprime, MessageAvoirActifActualise, -1},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Messages.Vider();
    TBaseReglement b;
    TPaiement* P = C.Preparer(b);
    ASSERT_NE(P, nullptr);
    const int32_t Avant = P->Montant();
    TTableAffPaiement T;
    T.Remplir(b.Vente);
    const TAffPaiement* L = T.LigneDePaiement(P->Id);
    ASSERT_NE(L, nullptr);
    const int32_t Nouveau = b.Vente->TotalDu() + C.Depassement;
    Messages.Vider();
    const auto R = ModifierMontantLigne(T, *L, Nouveau);
    EXPECT_EQ(R, C.Resultat);
    EXPECT_EQ(DireResultatMontant(R), R <= TTablePaiement::AvoirSupprime);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Message});
    EXPECT_EQ(P->Montant(), R <= TTablePaiement::AvoirSupprime ? Nouveau : Avant);
    const TFactureAvoir* Ouvert = b->TableVente->AvoirOuvert(b.Vente);
    EXPECT_EQ(Ouvert ? Ouvert->Montant() : -1, C.AvoirActifApres);
  }
}

TEST_F(AffPaiementTest, AmountsOfOtherRowsAndOfValidatedInvoicesAreRefusedBeforeAnythingChanges) {
  TBaseReglement b;
  TPaiement* P = b.Payer(2000);
  TFactureAvoir* A = b.Avoir(1000, true);
  ASSERT_TRUE(b.Vente->ImputerAvoir(A));
  TTableAffPaiement T;
  T.Remplir(b.Vente);
  Messages.Vider();
  EXPECT_TRUE(RefuserMontantLigne(T, *T.Ligne(0)));  // the credit note, validated today
  EXPECT_TRUE(Messages.AMontre(MessageModificationImpossible));
  EXPECT_FALSE(RefuserMontantLigne(T, *T.LigneDePaiement(P->Id)));
  b.Valider(P->Facture());
  Messages.Vider();
  EXPECT_TRUE(RefuserMontantLigne(T, *T.LigneDePaiement(P->Id)));
  EXPECT_TRUE(Messages.AMontre(MessageFactureValidee));
  EXPECT_EQ(P->Montant(), 2000);
  // The store itself is the model's: validated since the cell opened, the
  // amount is refused and kept, the refusal told once the page asks.
  Messages.Vider();
  const auto R = ModifierMontantLigne(T, *T.LigneDePaiement(P->Id), 2500);
  EXPECT_EQ(R, TTablePaiement::FactureValidee);
  EXPECT_EQ(P->Montant(), 2000);
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_FALSE(DireResultatMontant(R));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageFactureValidee});
}

TEST_F(AffPaiementTest, DeletionsAreRefusedOrAskedAsTheRowRequires) {
  struct TCas {
    const char* Nom;
    std::function<void(TBaseReglement&, TPaiement*, TRelationFactureCoffret*)> Preparer;
    bool Coffret;  // the voucher's row, else the payment's
    int Reponse;   // to the question, when asked
    const char* Message;
    bool Supprime;
  };
  const std::vector<TCas> Cas = {
      {"payment on a validated invoice",
       [](TBaseReglement& b, TPaiement* P, TRelationFactureCoffret*) { b.Valider(P->Facture()); }, false, mrOui,
       MessagePaiementSurFactureValidee, false},
      {"payment, answered Non", [](TBaseReglement&, TPaiement*, TRelationFactureCoffret*) {}, false, mrNon,
       MessageSupprimerSelection, false},
      {"payment, answered Oui", [](TBaseReglement&, TPaiement*, TRelationFactureCoffret*) {}, false, mrOui,
       MessageSupprimerSelection, true},
      {"reimbursed voucher",
       [](TBaseReglement& b, TPaiement*, TRelationFactureCoffret* C) {
         b->TableRelationFactureCoffret->BasculerRembourse(C);
       },
       true, mrOui, MessageCoffretSolde, false},
      {"voucher on a validated invoice",
       [](TBaseReglement& b, TPaiement* P, TRelationFactureCoffret*) { b.Valider(P->Facture()); }, true, mrOui,
       MessageCoffretSurFactureValidee, false},
      {"voucher, answered Oui", [](TBaseReglement&, TPaiement*, TRelationFactureCoffret*) {}, true, mrOui,
       MessageSupprimerSelection, true},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseReglement b;
    b.Coffret(4000);
    TPaiement* P = b.Payer(2000);
    ASSERT_NE(P, nullptr);
    const int32_t IdPaiement = P->Id;
    TRelationFactureCoffret* Bon = b->TableRelationFactureCoffret->CoffretDeFacture(P->IdFacture(), 0);
    ASSERT_NE(Bon, nullptr);
    const int32_t IdBon = Bon->Id;
    C.Preparer(b, P, Bon);
    TTableAffPaiement T;
    T.Remplir(b.Vente);
    const TAffPaiement* L = nullptr;
    for (int i = 0; i < T.Nombre(); ++i)
      if (C.Coffret ? T.Ligne(i)->IdCoffret == IdBon : T.Ligne(i)->IdPaiement == IdPaiement) L = T.Ligne(i);
    ASSERT_NE(L, nullptr);
    const int Audits = b->TableAuditPaiement->Nombre();
    Messages.Vider();
    Messages.Reponses.push_back(C.Reponse);
    EXPECT_EQ(SupprimerLigne(T, *L), C.Supprime);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Message});
    const bool Reste = C.Coffret ? b->TableRelationFactureCoffret->RelationParId(IdBon) != nullptr
                                 : b->TablePaiement->PaiementParId(IdPaiement) != nullptr;
    EXPECT_EQ(Reste, !C.Supprime);
    // A payment deleted leaves its audit entry.
    EXPECT_EQ(b->TableAuditPaiement->Nombre(), Audits + (C.Supprime && !C.Coffret ? 1 : 0));
  }
}

TEST_F(AffPaiementTest, APieceNumberKeepsItsDigitsOnly) {
  // More than 16 digits are refused (the box), never cut: the number stays.
  const std::vector<std::pair<std::string, std::string>> Cas = {{"A12-3", "123"},
                                                                {"abc", "100"},
                                                                {" 4 5 ", "45"},
                                                                {"12345678901234567890", "100"},
                                                                {"1234-5678-9012-3456", "1234567890123456"}};
  for (const auto& [Tape, Attendu] : Cas) {
    SCOPED_TRACE(Tape);
    TBaseReglement b;
    TPaiement* P = b.Payer(2000);
    TTableAffPaiement T;
    T.Remplir(b.Vente);
    EXPECT_EQ(ModifierPieceLigne(T, *T.LigneDePaiement(P->Id), Tape), Attendu != "100");
    EXPECT_EQ(P->Reference, Attendu);
  }
}

TEST_F(AffPaiementTest, TheGuestsInvoicesAreAllListedAndTheTotalsAreTheirSum) {
  TBaseReglement b;
  TVente* Seconde = b.B.Vente(b.Hote, Jour(2027, 6, 1));
  b.B.Sejour(Seconde, b.Unite, Jour(2027, 6, 1), 1);
  b.Payer(3000);
  b.Payer(2500, Jour(2027, 6, 1), Seconde);
  // Seconde's credit notes: an open one (no number yet, like its invoice),
  // a validated free one, and one set against the first sale.
  TFactureAvoir* Ouvert = b.Avoir(700, false, Seconde);
  TFactureAvoir* Libre = b.Avoir(1100, true, Seconde);
  TFactureAvoir* Impute = b.Avoir(1300, true, Seconde);
  ASSERT_TRUE(b.Vente->ImputerAvoir(Impute));
  b.B.Vente(Jour(2027, 6, 2));  // another guest's sale

  TTableAffFactureClient T;
  T.Remplir(&b.Base(), b.Hote);
  ASSERT_EQ(T.Nombre(), 4);
  int64_t Recu = 0, NonSolde = 0, Avoirs = 0;
  std::vector<int32_t> Documents;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffFactureClient* L = T.Ligne(i);
    Recu += L->Recu;
    NonSolde += L->NonSolde;
    Avoirs += L->MontantAvoir;
    Documents.push_back(L->IdDocument);
  }
  EXPECT_EQ(T.TotalRecu, Recu);
  EXPECT_EQ(T.TotalNonSolde, NonSolde);
  EXPECT_EQ(T.TotalAvoir, Avoirs);
  EXPECT_EQ(T.TotalAvoir, 700 + 1100);
  // The first sale's invoice received its payment and the credit note.
  EXPECT_EQ(T.Ligne(0)->IdDocument, b.Vente->Facture()->Id);
  EXPECT_EQ(T.Ligne(0)->Recu, 3000 + 1300);
  EXPECT_EQ(T.Ligne(0)->NonSolde, b.Vente->TotalDu() - 4300);
  EXPECT_NE(std::find(Documents.begin(), Documents.end(), Ouvert->Id), Documents.end());
  EXPECT_NE(std::find(Documents.begin(), Documents.end(), Libre->Id), Documents.end());
  EXPECT_NE(std::find(Documents.begin(), Documents.end(), Seconde->Facture()->Id), Documents.end());
  // A refresh gives the same rows; no guest, none.
  T.Remplir(&b.Base(), b.Hote);
  EXPECT_EQ(T.Nombre(), 4);
  T.Remplir(&b.Base(), nullptr);
  EXPECT_EQ(T.Nombre(), 0);
  EXPECT_EQ(T.TotalRecu, 0);
}

namespace {

// Each column of the guest's invoice list summed over its rows, and its
// row of that document.
struct TSommesColonnes {
  int64_t Recu = 0, Avoir = 0, NonSolde = 0;
};
TSommesColonnes SommesColonnes(const TTableAffFactureClient& T) {
  TSommesColonnes S;
  for (int i = 0; i < T.Nombre(); ++i) {
    S.Recu += T.Ligne(i)->Recu;
    S.Avoir += T.Ligne(i)->MontantAvoir;
    S.NonSolde += T.Ligne(i)->NonSolde;
  }
  return S;
}
const TAffFactureClient* LigneDocument(const TTableAffFactureClient& T, const TKOVAArticle* Document,
                                       uint8_t Genre = TAffFactureClient::DocumentFacture) {
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->IdDocument == Document->Id && T.Ligne(i)->Genre == Genre) return T.Ligne(i);
  return nullptr;
}

}  // namespace

TEST_F(AffPaiementTest, AReplacedInvoiceSaysByWhichAndTheTotalsAreTheSumOfTheRows) {
  // Two adults and a child with an extra bed, the nights less 10 %, the
  // guest's bikes at 10 % of VAT beside the nights' 20 %. Invoice n°1 is
  // validated; each payment after it re-issues the invoice, validated in
  // turn. Another sale of the guest holds a free credit note and is not
  // settled.
  TBaseReglement b;
  b.B.Personnes(b.Sejour, 2, 1);
  b.Sejour->FixerTauxRemiseHebergement(1000);
  b.B.SupplementEx(b.Vente, CP("Location de vélos"), 1864, "70613", 3);
  TVente* Seconde = b.B.Vente(b.Hote, Jour(2027, 6, 1));
  b.B.Sejour(Seconde, b.Unite, Jour(2027, 6, 1), 1);
  TFactureAvoir* Libre = b.Avoir(1100, true, Seconde);
  const int32_t Du = b.Vente->TotalDu();
  ASSERT_GT(b.Sejour->MontantLitSupp(), 0);
  ASSERT_GT(Du, 20000);
  TFacture* F1 = b.Vente->Facture();
  b->TableFacture->MarquerDefinitive(F1);
  ASSERT_TRUE(b->TableFacture->Valider(F1));

  ASSERT_NE(b.Payer(10000), nullptr);
  TFacture* F2 = b.Vente->Facture();
  ASSERT_NE(F2, F1);
  ASSERT_EQ(F2->Validee(), 0);
  EXPECT_EQ(b->TableFacture->Remplacante(F1), F2);
  EXPECT_EQ(b->TableFacture->Remplacante(F2), nullptr);
  // Still to validate: n°1 is replaced by the invoice under way.
  TTableAffFactureClient T;
  T.Remplir(&b.Base(), b.Hote);
  ASSERT_NE(LigneDocument(T, F1), nullptr);
  EXPECT_EQ(LigneDocument(T, F1)->TexteRemplacement, CP("remplacée par la facture en cours"));

  // Each validation an hour after the one before, as at the desk.
  const auto UneHeurePlusTard = [] { FixerHorloge(Maintenant() + 1.0 / 24); };
  UneHeurePlusTard();
  ASSERT_TRUE(b->TableFacture->Valider(F2));
  ASSERT_NE(b.Payer(5000, Jour(2027, 1, 20)), nullptr);
  TFacture* F3 = b.Vente->Facture();
  ASSERT_NE(F3, F2);
  UneHeurePlusTard();
  ASSERT_TRUE(b->TableFacture->Valider(F3));
  ASSERT_EQ(b.Vente->Facture(), F3);
  ASSERT_FALSE(F2->NumeroTexte().empty());
  ASSERT_NE(F2->NumeroTexte(), F3->NumeroTexte());

  T.Remplir(&b.Base(), b.Hote);
  ASSERT_EQ(T.Nombre(), 3 + 2);  // three invoices, the second sale's invoice and its credit note
  // Each replaced invoice names the one that replaced it (the next, not the
  // last) and counts nothing.
  const std::pair<const TFacture*, const TFacture*> Remplacees[] = {{F1, F2}, {F2, F3}};
  for (const auto& [Ancienne, Remplacante] : Remplacees) {
    SCOPED_TRACE("invoice n° " + Ancienne->NumeroTexte());
    const TAffFactureClient* L = LigneDocument(T, Ancienne);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->TexteNumeroDocument, Ancienne->NumeroTexte());
    EXPECT_EQ(L->TexteRemplacement, CP("remplacée par n° ") + Remplacante->NumeroTexte());
    EXPECT_EQ(L->IdRemplacante, Remplacante->Id);
    EXPECT_EQ(L->Recu, 0);
    EXPECT_EQ(L->NonSolde, 0);
    EXPECT_EQ(L->TexteRecu, "");
    EXPECT_EQ(L->TexteNonSolde, "");
  }
  // The current invoice holds every payment and what is left.
  const TAffFactureClient* Courante = LigneDocument(T, F3);
  ASSERT_NE(Courante, nullptr);
  EXPECT_EQ(Courante->TexteRemplacement, "");
  EXPECT_EQ(Courante->Recu, 15000);
  EXPECT_EQ(Courante->NonSolde, Du - 15000);
  EXPECT_EQ(Courante->TexteNonSolde, FormaterMontant(Du - 15000));
  const TAffFactureClient* LigneAvoir = LigneDocument(T, Libre, TAffFactureClient::DocumentAvoir);
  ASSERT_NE(LigneAvoir, nullptr);
  EXPECT_EQ(LigneAvoir->MontantAvoir, 1100);
  // Every column's total is the sum of its rows, and what the sales owe.
  const TSommesColonnes S = SommesColonnes(T);
  EXPECT_EQ(T.TotalRecu, S.Recu);
  EXPECT_EQ(T.TotalAvoir, S.Avoir);
  EXPECT_EQ(T.TotalNonSolde, S.NonSolde);
  EXPECT_EQ(T.TotalRecu, 15000);
  EXPECT_EQ(T.TotalNonSolde, int64_t{b.Vente->Solde()} + Seconde->Solde());
}

TEST_F(AffPaiementTest, AnInvoiceReissuedBeforeValidationIsListedReplacedAndCountsOnceInTheTotals) {
  // A payment on the invoice, which is validated then re-issued: the new
  // one holds the old one's payment and the balance; the old one is listed
  // as replaced by the invoice under way, with no amount.
  TBaseReglement b;
  const int32_t Du = b.Vente->TotalDu();
  ASSERT_NE(b.Payer(10000), nullptr);
  TFacture* Ancienne = b.Vente->Facture();
  ASSERT_TRUE(b->TableFacture->Valider(Ancienne));
  TFacture* Nouvelle = b->TableFacture->Reemettre(Ancienne);
  ASSERT_NE(Nouvelle, nullptr);
  ASSERT_EQ(b.Vente->Facture(), Nouvelle);

  TTableAffFactureClient T;
  T.Remplir(&b.Base(), b.Hote);
  ASSERT_EQ(T.Nombre(), 2);
  const TAffFactureClient* L = LigneDocument(T, Ancienne);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->TexteRemplacement, CP("remplacée par la facture en cours"));
  EXPECT_EQ(L->Recu, 0);
  L = LigneDocument(T, Nouvelle);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Recu, 10000);
  EXPECT_EQ(L->TexteRecu, "100,00");
  EXPECT_EQ(L->NonSolde, Du - 10000);
  EXPECT_EQ(T.TotalRecu, 10000);
  EXPECT_EQ(T.TotalNonSolde, Du - 10000);
  EXPECT_EQ(T.TotalNonSolde, b.Vente->Solde());
}

TEST_F(AffPaiementTest, AVoucherAndACardPayingMoreThanDueGiveTheOverPaymentBack) {
  // One night at 450,00 for two adults, a gift-box voucher of 200,00 and a
  // card payment of 300,00: 50,00 paid over, offered back as a credit note.
  TBaseReglement b;
  const int32_t Saison = b->TableSaison->SaisonSelonIndex(0)->Id;
  const int32_t Niveau = b->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
  b.Prix(b->TableTarifHebergement->TarifDuJour(b->PremierJour(), b.Unite->Id, Saison, Niveau), 45000);
  b->TableSejour->SetNbAdultes(b.Sejour, 2);
  b->TableSejour->ChangerDerniereNuit(b.Sejour, b.Sejour->PremiereNuit());
  ASSERT_EQ(b.Vente->TotalDu(), 45000);
  TCoffretCadeau* Boite = AjouterCoffretCadeau(b.Base(), 20000, 2000);
  ASSERT_NE(Boite, nullptr);
  b.Vente->AjouterCoffret(Boite);
  EXPECT_EQ(b.Vente->TotalRegle(), 20000);
  TSaisiePaiement Carte;
  Carte.Montant = 30000;
  Carte.Date = Jour(2027, 3, 2);
  Carte.Nature = b->TableNaturePaiement->NatureParNom(CP("Carte de crédit"));
  ASSERT_NE(Carte.Nature, nullptr);
  Carte.ReleveBancaire = b->TableReleveBancaire->ReleveParDefautDeLaDate(Carte.Date);
  Carte.ReleveTVA = b->TableReleveTVA->ReleveDeLaDate(Carte.Date);
  ASSERT_NE(b.Vente->AjouterNouveauPaiement(Carte), nullptr);

  // The sale: settled, 50,00 over, all of it to give back (the voucher is
  // spread whole).
  EXPECT_EQ(b.Vente->TropPercu(), 5000);
  EXPECT_EQ(b.Vente->CoffretsNonRepartis(), 0);
  EXPECT_EQ(b.Vente->MontantARembourser(), 5000);
  EXPECT_EQ(b.Vente->Solde(), 0);
  EXPECT_TRUE(b.Vente->EstSoldee());
  // The settlement page: the over-payment, the credit note made of it.
  TSituationAvoirs S = b.Vente->SituationAvoirs();
  EXPECT_EQ(S.TropPercu, 5000);
  EXPECT_TRUE(S.CreationPossible());
  ASSERT_TRUE(b.Vente->CreerAvoirTropPercu());
  EXPECT_EQ(b->TableVente->MontantAvoirOuvert(b.Vente), 5000);
  S = b.Vente->SituationAvoirs();
  EXPECT_EQ(S.AvoirActif, 5000);
  EXPECT_FALSE(S.CreationPossible());
  // The invoice list: the invoice received the card and the voucher, owes
  // nothing; the open credit note is listed at 50,00.
  TTableAffFactureClient T;
  T.Remplir(&b.Base(), b.Hote);
  EXPECT_EQ(T.TotalRecu, 50000);
  EXPECT_EQ(T.TotalNonSolde, 0);
  EXPECT_EQ(T.TotalAvoir, 5000);
}

TEST_F(AffPaiementTest, ADepositTypedIsReadExactly) {
  struct TCas {
    const char* Texte;
    bool Pourcentage;
    TSaisieAcompte Resultat;
    int32_t Taux, Fixe;  // the sale's terms after it
  };
  // The sale starts with a rate of 30,00 % and no fixed deposit.
  const std::vector<TCas> Cas = {
      {"12.5", true, TSaisieAcompte::Enregistre, 1250, 0}, {" 12,5 ", true, TSaisieAcompte::Enregistre, 1250, 0},
      {"0,29", false, TSaisieAcompte::Enregistre, 0, 29},  {"1234,567", false, TSaisieAcompte::Enregistre, 0, 123456},
      {"   ,  ", false, TSaisieAcompte::Vide, 3000, 0},    {"", true, TSaisieAcompte::Vide, 3000, 0},
      {"0", true, TSaisieAcompte::Enregistre, 3000, 0},    {"1a", false, TSaisieAcompte::Invalide, 3000, 0},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(std::string("'") + C.Texte + "'");
    TBaseReglement b;
    b.Vente->TauxAcompte = 3000;
    b.Vente->AcompteFixe = 0;
    Messages.Vider();
    EXPECT_EQ(SaisirAcompte(*b.Vente, C.Texte, C.Pourcentage), C.Resultat);
    EXPECT_EQ(b.Vente->TauxAcompte, C.Taux);
    EXPECT_EQ(b.Vente->AcompteFixe, C.Fixe);
    EXPECT_EQ(Messages.AMontre(MessageSaisirNombre), C.Resultat == TSaisieAcompte::Invalide);
  }
}


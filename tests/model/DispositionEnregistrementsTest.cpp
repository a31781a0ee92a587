// The stored layout of every record of the bookkeeping reference tables:
// one record with a distinct value in each field, written, then compared
// byte for byte with the record built field by field at its offsets.
#include <string>

#include "Enregistrement.h"
#include "OutilsComptabilite.h"
#include "model/Commission.h"
#include "model/Compte.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/ModeleComptable.h"
#include "model/NaturePaiement.h"
#include "model/Rubrique.h"
#include "model/TVA.h"

// Every table here is built with a null base, filled with a single record, turned into bytes by
// FluxDe and compared with an expected string. That string is the 8-byte header from Entete,
// holding the last id and then the record count, followed by a TEnregistrement of the record's
// exact size. A text takes its length byte plus its full width, so one of width 10 at offset 4
// ends at 14 and the next field starts at 15. The whole output is compared, so a byte too many or
// too few fails as surely as a moved field.
class DispositionEnregistrementsTest : public TestKova {};

TEST_F(DispositionEnregistrementsTest, ClassesEtComptes) {
  TTableClasseCompte classes(nullptr);
  // The record is made by hand and added with AjouterAvecId so that it keeps the id 3. With one
  // record in the table the header must then read 3 and 1, which tells the last id apart from the
  // count.
  auto k = std::make_unique<TClasseCompte>(&classes);
  k->Id = 3;
  k->Code = "3";
  k->Libelle = "Stocks";
  ASSERT_TRUE(classes.AjouterAvecId(std::move(k)));
  // The 66 bytes are 4 for the id, 1 + 10 for the code and 1 + 50 for the label.
  EXPECT_EQ(FluxDe(classes),
            Entete(3, 1) + TEnregistrement(66).Entier(0, 3).Chaine(4, "3", 10).Chaine(15, "Stocks", 50).Octets);

  // The seven reserved ids stand between the header and the records, in the
  // order cash, bank, customers, invoices to issue, suppliers, tourist tax
  // collected, tourist tax to pay over.
  TTableCompte comptes(nullptr);
  TCompte* c = comptes.AjouterCompte("4111A", "Client");
  ASSERT_NE(c, nullptr);
  // These ids match no account of the table, whose only record has id 1; they must be written as
  // they are.
  comptes.IdCompteCaisse = 11;
  comptes.IdCompteBanque = 12;
  comptes.IdCompteClients = 13;
  comptes.IdCompteFacturesAEtablir = 14;
  comptes.IdCompteFournisseurs = 15;
  comptes.IdCompteTaxeSejourCollectee = 16;
  comptes.IdCompteTaxeSejourAReverser = 17;
  TEnregistrement reserves(28);
  // Reserved id i stands at offset 4 * i with the value 11 + i, from 11 at offset 0 to 17 at
  // offset 24, so two ids exchanged would show.
  for (int i = 0; i < 7; ++i) reserves.Entier(4 * static_cast<size_t>(i), 11 + i);
  EXPECT_EQ(FluxDe(comptes),
            Entete(1, 1) + reserves.Octets +
                TEnregistrement(136).Entier(0, 1).Chaine(4, "4111A", 10).Chaine(15, "Client", 120).Octets);
}

TEST_F(DispositionEnregistrementsTest, TauxDeTVAEtLiens) {
  TTableTVA taux(nullptr);
  TTVA* t = taux.AjouterTVA();
  ASSERT_NE(t, nullptr);
  t->Code = "V9";
  t->SetSens(1);
  t->Libelle = "Taux";
  t->SetTaux(550);
  t->IdCompteGeneral = 0x0102;
  t->IdCompte = 0x0304;
  // The fields are packed without alignment: the label fills 16 to 66 and the rate starts at the
  // odd offset 67.
  EXPECT_EQ(FluxDe(taux), Entete(1, 1) + TEnregistrement(79)
                                             .Entier(0, 1)
                                             .Chaine(4, "V9", 10)
                                             .Octet(15, 1)
                                             .Chaine(16, "Taux", 50)
                                             .Entier(67, 550)
                                             .Entier(71, 0x0102)
                                             .Entier(75, 0x0304)
                                             .Octets);

  TTableRelationCompteTVA liens(nullptr);
  // The record holds the TVA id at 4 and the account id at 8, the reverse of the arguments.
  ASSERT_NE(liens.AjouterLien(/*IdCompte*/ 40, /*IdTVA*/ 9), nullptr);
  EXPECT_EQ(FluxDe(liens), Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 9).Entier(8, 40).Octets);
}

TEST_F(DispositionEnregistrementsTest, ModelesLignesEtLiensEntreComptes) {
  TTableModeleComptable modeles(nullptr);
  ASSERT_NE(modeles.AjouterModele("Achat"), nullptr);
  EXPECT_EQ(FluxDe(modeles), Entete(1, 1) + TEnregistrement(55).Entier(0, 1).Chaine(4, "Achat", 50).Octets);

  TTableComposantModele lignes(nullptr);
  // Reversed here too: the account, 61, is stored before the model, 5.
  ASSERT_NE(lignes.AjouterComposant(/*IdModele*/ 5, /*IdCompte*/ 61), nullptr);
  EXPECT_EQ(FluxDe(lignes), Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 61).Entier(8, 5).Octets);

  TTableRelationCompteCompte relations(nullptr);
  auto r = std::make_unique<TRelationCompteCompte>(&relations);
  r->IdPremier = 7;
  r->IdSecond = 8;
  r->IdTroisieme = 9;
  // The record gets no id from the test; Ajouter gives it 1, as both the header and offset 0 show.
  ASSERT_TRUE(relations.Ajouter(true, std::move(r)));
  EXPECT_EQ(FluxDe(relations),
            Entete(1, 1) + TEnregistrement(16).Entier(0, 1).Entier(4, 7).Entier(8, 8).Entier(12, 9).Octets);
}

TEST_F(DispositionEnregistrementsTest, JournauxEtExercices) {
  TTableJournaux journaux(nullptr);
  // The code is passed first but stored second: the name comes at 4, the code at 55, then the kind
  // on one byte.
  ASSERT_NE(journaux.AjouterJournal("BQ2", "Banque 2", TJournal::GenreBanque), nullptr);
  EXPECT_EQ(FluxDe(journaux),
            Entete(1, 1) +
                TEnregistrement(67).Entier(0, 1).Chaine(4, "Banque 2", 50).Chaine(55, "BQ2", 10).Octet(66, 6).Octets);

  TTableExercice exercices(nullptr);
  TExercice* e = exercices.AjouterExercice("exercice 2025", 45658, 46022);
  ASSERT_NE(e, nullptr);
  // A value other than 0 or 1 shows that the whole byte is kept.
  e->Drapeau = 0xA5;
  EXPECT_EQ(FluxDe(exercices), Entete(1, 1) + TEnregistrement(64)
                                                  .Entier(0, 1)
                                                  .Chaine(4, "exercice 2025", 50)
                                                  .Entier(55, 45658)
                                                  .Entier(59, 46022)
                                                  .Octet(63, 0xA5)
                                                  .Octets);
}

TEST_F(DispositionEnregistrementsTest, RubriquesLiensEtAmortissements) {
  // Both statements store the same heading record.
  TTableRubriqueResultat resultat(nullptr);
  TTableRubriqueBilan bilan(nullptr);
  for (TTableRubrique* t : {static_cast<TTableRubrique*>(&resultat), static_cast<TTableRubrique*>(&bilan)}) {
    TRubrique* r = t->AjouterRubrique(1, "Total");
    ASSERT_NE(r, nullptr);
    r->Position = 0x0203;
    r->Gras = 1;
    r->Marge = 1;
    r->LieeAuxComptes = 1;
    r->TotalPartiel = 1;
    r->TotalGeneral = 0;
    // Position was changed directly on a heading already in the table, so the table is told before
    // it is written.
    t->Reindexer(r);
    // Position takes 2 bytes, at 125 and 126, so the one-byte fields start at 127; only the last
    // of them, at 132, is 0.
    EXPECT_EQ(FluxDe(*t), Entete(1, 1) + TEnregistrement(133)
                                             .Entier(0, 1)
                                             .Chaine(4, "Total", 120)
                                             .Entier(125, 0x0203, 2)
                                             .Octet(127, 1)
                                             .Octet(128, 1)
                                             .Octet(129, 1)
                                             .Octet(130, 1)
                                             .Octet(131, 1)
                                             .Octet(132, 0)
                                             .Octets);
  }
  // A new heading: margin 2, flags 0.
  TRubrique* n = resultat.AjouterLigneVide(0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Marge, 2);
  // Asking for place 0 gives position 1, even though the table already holds a heading at 0x0203,
  // which is 515.
  EXPECT_EQ(n->Position, 1);

  TTableRelationCompteResultat liensResultat(nullptr);
  TTableRelationCompteBilan liensBilan(nullptr);
  for (TTableRelationCompteRubrique* t : {static_cast<TTableRelationCompteRubrique*>(&liensResultat),
                                          static_cast<TTableRelationCompteRubrique*>(&liensBilan)}) {
    // Here the stored order is that of the arguments, heading then account, unlike the link
    // between an account and a TVA rate.
    ASSERT_NE(t->AjouterLien(/*IdRubrique*/ 22, /*IdCompte*/ 70), nullptr);
    EXPECT_EQ(FluxDe(*t), Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 22).Entier(8, 70).Octets);
  }

  TTableAmortissementRelation amortissements(nullptr);
  // SetMontant creates the record when the table has none for this link and year. The year, 3, is
  // stored before the link, 4, the reverse of the call.
  amortissements.SetMontant(/*IdLien*/ 4, /*IdExercice*/ 3, 123456);
  EXPECT_EQ(FluxDe(amortissements),
            Entete(1, 1) + TEnregistrement(16).Entier(0, 1).Entier(4, 3).Entier(8, 4).Entier(12, 123456).Octets);
}

TEST_F(DispositionEnregistrementsTest, MoyensDePaiementValeursDateesEtDevises) {
  TTableNaturePaiement natures(nullptr);
  TNaturePaiement* n = natures.AjouterNatureIcone("Bon", 1, "");
  ASSERT_NE(n, nullptr);
  n->Icone.clear();  // no icon: the byte 0 and nothing after it
  EXPECT_EQ(FluxDe(natures), Entete(1, 1) + TEnregistrement(58)
                                                .Entier(0, 1)
                                                .Chaine(4, "Bon", 50)
                                                .Octet(55, TNaturePaiement::TypeUtilisateur)
                                                .Octet(56, 1)
                                                .Octet(57, 0)
                                                .Octets);
  // With an icon: the byte 1, then the BMP file as it is.
  n->Icone = IconeNaturePaiement("AUTRENAT");
  const std::string avecIcone = FluxDe(natures);
  // No length is stored for the icon: its bytes follow the 58 fixed ones directly, and they alone
  // make the record longer.
  ASSERT_EQ(avecIcone.size(), 8 + 58 + n->Icone.size());
  EXPECT_EQ(avecIcone[8 + 57], 1);
  EXPECT_EQ(avecIcone.substr(8 + 58), n->Icone);

  TTableCommission valeurs(nullptr);
  // The day is passed second but stored last, at 16, after the amount and the rate.
  ASSERT_NE(valeurs.AjouterValeurDatee(/*Cle*/ 6, /*Jour*/ 46000, /*Montant*/ 250, /*Taux*/ 75), nullptr);
  EXPECT_EQ(FluxDe(valeurs),
            Entete(1, 1) +
                TEnregistrement(20).Entier(0, 1).Entier(4, 6).Entier(8, 250).Entier(12, 75).Entier(16, 46000).Octets);

  TTableDevise devises(nullptr);
  // The name is passed first, but the symbol is stored first; with 1 + 3 bytes at offset 4 it puts
  // the name at 8.
  ASSERT_NE(devises.AjouterDevise("Franc suisse", "CHF"), nullptr);
  EXPECT_EQ(FluxDe(devises),
            Entete(1, 1) + TEnregistrement(59).Entier(0, 1).Chaine(4, "CHF", 3).Chaine(8, "Franc suisse", 50).Octets);
}

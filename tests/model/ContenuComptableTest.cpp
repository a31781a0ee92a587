// The bookkeeping content of a new base stands after a save and a reopening.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Commission.h"
#include "model/Compte.h"
#include "model/Devise.h"
#include "model/Exercice.h"
#include "model/FraisGeneraux.h"
#include "model/Journal.h"
#include "model/ModeleComptable.h"
#include "model/NaturePaiement.h"
#include "model/Rubrique.h"
#include "model/TVA.h"

// Checks what a newly made base contains and that neither storage nor verification alters it. The
// first test saves such a base, opens the file in a second one, compares counts and chosen records
// with fixed values, then compares both bases' streams table by table. The second test takes the
// tables' bytes before and after VerifierTables. Both measure equality by what EcrireFlux writes,
// so a difference held only in memory goes unnoticed.
class ContenuComptableTest : public TestKova {};

TEST_F(ContenuComptableTest, LeContenuParDefautResteApresEnregistrementEtReouverture) {
  auto b = NouvelleBase();
  ASSERT_TRUE(b->Enregistrer(Dossier + "Gite.kov"));
  TKOVABase r;
  ASSERT_TRUE(r.Ouvrir(Dossier + "Gite.kov"));
  // Nothing empties the list between the save and the opening, so an entry left by either one
  // fails here even when both calls answer true.
  EXPECT_TRUE(Messages.Boites.empty());

  EXPECT_EQ(r.TableDevise->Nombre(), 3);
  // One byte, the euro sign in Windows-1252; its UTF-8 form takes three bytes and would not
  // compare equal.
  EXPECT_EQ(r.DeviseCourante()->Symbole, "\x80");
  EXPECT_EQ(r.TableExercice->Nombre(), 1);
  EXPECT_EQ(r.ExerciceCourant()->Libelle, "exercice 2026");
  EXPECT_EQ(r.TableRubriqueBilan->Nombre(), 40);
  EXPECT_EQ(r.TableRubriqueResultat->Nombre(), 37);
  EXPECT_EQ(r.TableRelationCompteBilan->Nombre(), 22);
  EXPECT_EQ(r.TableRelationCompteResultat->Nombre(), 9);
  EXPECT_EQ(r.TableClasseCompte->Nombre(), 8);
  EXPECT_EQ(r.ClasseCompteCourante()->Code, "6");
  EXPECT_EQ(r.TableCompte->Nombre(), 114);
  EXPECT_EQ(r.TableCompte->CompteCaisse()->Numero, "53");
  EXPECT_EQ(r.TableCompte->CompteBanque()->Numero, "5121");
  EXPECT_EQ(r.TableCompte->CompteClients()->Numero, "411");
  EXPECT_EQ(r.TableCompte->CompteFacturesAEtablir()->Numero, "4131");
  EXPECT_EQ(r.TableCompte->CompteFournisseurs()->Numero, "401");
  EXPECT_EQ(r.TableCompte->CompteTaxeSejourCollectee()->Numero, "4471");
  EXPECT_EQ(r.TableCompte->CompteTaxeSejourAReverser()->Numero, "4472");
  EXPECT_EQ(r.TableJournaux->Nombre(), 7);
  EXPECT_EQ(r.TableJournaux->JournalBanque()->Code, "BQ");
  EXPECT_EQ(r.TableTVA->Nombre(), 10);
  EXPECT_EQ(r.TableRelationCompteTVA->Nombre(), 25);
  EXPECT_EQ(r.TableCompte->ChercherParNumero("70612")->IdTVA(), 2);
  EXPECT_EQ(r.TableNaturePaiement->Nombre(), 10);
  EXPECT_EQ(r.TableNaturePaiement->NatureParId(4)->Icone, IconeNaturePaiement("ESP_ACTIF"));
  EXPECT_EQ(r.TableModeleComptable->ChercherParNom("Achat EDF")->Id, 1);
  EXPECT_EQ(r.TableComposantModele->Nombre(), 5);
  EXPECT_EQ(r.TableRelationCompteCompte->Nombre(), 0);
  // The dated values of the two default fee kinds.
  EXPECT_EQ(r.TableFraisGeneraux->Nombre(), 2);
  EXPECT_EQ(r.TableCommissionFrais->Nombre(), 2);
  EXPECT_EQ(r.TableCommissionNature->Nombre(), 0);
  // Every table writes back the bytes it was read from.
  for (const auto& t : TKOVABase::Registre()) {
    if (t.Ancienne) continue;
    TFluxMemoire avant, apres;
    // The same registry entry picks the table in both bases, so the two streams cannot come from
    // different tables.
    ASSERT_TRUE(t.Table(*b)->EcrireFlux(avant));
    ASSERT_TRUE(t.Table(r)->EcrireFlux(apres));
    EXPECT_EQ(apres.Texte(), avant.Texte()) << t.Nom;
  }
}

TEST_F(ContenuComptableTest, LaVerificationDUneNouvelleBaseNeChangeRien) {
  auto b = NouvelleBase();
  std::vector<TTableArticle*> tables;
  // These pointers are used again after the verification: position i in this list must keep
  // matching position i in avant.
  b->ListerTables(tables, false);
  std::vector<std::string> avant;
  for (TTableArticle* t : tables) {
    TFluxMemoire f;
    t->EcrireFlux(f);
    avant.push_back(f.Texte());
  }
  b->VerifierTables();
  for (size_t i = 0; i < tables.size(); ++i) {
    TFluxMemoire f;
    tables[i]->EcrireFlux(f);
    EXPECT_EQ(f.Texte(), avant[i]) << i;
  }
}

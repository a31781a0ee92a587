// Is this record used? Every table that names an account, a VAT rate, a
// means of payment, a fiscal year or a tourist-tax setting has its line in
// the answers, and a table that is built answers for itself: a stand-in
// left behind would let a used record be deleted.
#include <string>
#include <vector>

#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/ModeleComptable.h"
#include "model/NaturePaiement.h"
#include "model/Rubrique.h"
#include "model/TVA.h"
#include "model/Utilisation.h"

namespace {

constexpr TReference References[] = {TReference::Compte, TReference::TVA, TReference::NaturePaiement,
                                     TReference::Exercice, TReference::Tarif};

// What is wrong between the registry and the answers, one text per fault.
std::vector<std::string> Fautes(TKOVABase& Base, const std::vector<TInscriptionTable>& Registre,
                                const std::vector<TReponseUtilisation>& Reponses) {
  std::vector<std::string> fautes;
  for (const TInscriptionTable& t : Registre) {
    const bool construite = dynamic_cast<TTableAVenir*>(t.Table(Base)) == nullptr;
    for (TReference r : References) {
      const std::string quoi = std::string(t.Nom) + " / " + NomReference(r);
      int lignes = 0;
      for (const TReponseUtilisation& l : Reponses) {
        if (std::string(l.Table) != t.Nom || l.Reference != r) continue;
        ++lignes;
        if (l.Genre == TReponseUtilisation::AVenir && construite)
          fautes.push_back(quoi + ": the table is built, its answer is still a stand-in");
        if (l.Genre == TReponseUtilisation::Reponse && !l.Fonction)
          fautes.push_back(quoi + ": an answer without function");
      }
      if (t.Refere(r) && lignes == 0) fautes.push_back(quoi + ": named in the registry, no answer");
      if (!t.Refere(r) && lignes > 0) fautes.push_back(quoi + ": an answer, but the registry names nothing");
      if (lignes > 1) fautes.push_back(quoi + ": answered twice");
    }
  }
  for (const TReponseUtilisation& l : Reponses) {
    bool connue = false;
    for (const TInscriptionTable& t : Registre) connue = connue || std::string(l.Table) == t.Nom;
    if (!connue) fautes.push_back(std::string(l.Table) + ": no such table in the registry");
  }
  return fautes;
}

}  // namespace

class UtilisationTest : public TestKova {};

TEST_F(UtilisationTest, ChaqueTableQuiNommeUnEnregistrementYRepond) {
  TKOVABase b;
  const std::vector<std::string> fautes = Fautes(b, TKOVABase::Registre(), ReponsesUtilisation());
  for (const std::string& f : fautes) ADD_FAILURE() << f;
}

TEST_F(UtilisationTest, UneTableConstruiteSansReponseEstSignalee) {
  // The check itself, on a registry where built tables (the VAT rates, the
  // fiscal years) name what they have no answer for, or keep a stand-in.
  TKOVABase b;
  std::vector<TInscriptionTable> registre;
  for (const TInscriptionTable& t : TKOVABase::Registre()) {
    if (std::string(t.Nom) == "TableTVA" || std::string(t.Nom) == "TableExercice") {
      registre.push_back(t);
      registre.back().References = 1 << static_cast<int>(TReference::Exercice);
    }
  }
  const std::vector<TReponseUtilisation> reponses{
      {"TableExercice", TReference::Exercice, TReponseUtilisation::AVenir, nullptr},
  };
  const std::vector<std::string> fautes = Fautes(b, registre, reponses);
  EXPECT_EQ(fautes, (std::vector<std::string>{
                        "TableExercice / exercice: the table is built, its answer is still a stand-in",
                        "TableTVA / exercice: named in the registry, no answer",
                    }));
}

TEST_F(UtilisationTest, LesReponsesDesTablesConstruites) {
  // One record named by each built table that answers, asked through the
  // one question; the same record unnamed is free.
  auto b = NouvelleBase();
  TTableCompte& comptes = *b->TableCompte;
  struct TCas {
    const char* Nom;
    const TKOVAArticle* Enregistrement;
    TReference Reference;
    bool Utilise;
  };
  TCompte* libre = comptes.AjouterCompte("6199", "Libre");
  TCompte* modele = comptes.AjouterCompte("6198", "Modele");
  b->TableComposantModele->AjouterComposant(1, modele->Id);
  TCompte* tva = comptes.AjouterCompte("4459", "TVA");
  auto nouveauTaux = [&](const char* Code) {
    TTVA* t = b->TableTVA->AjouterTVA();
    EXPECT_EQ(b->TableTVA->ChangerCode(Code, t), 1);
    return t;
  };
  nouveauTaux("T1")->IdCompte = tva->Id;
  TCompte* bilan = comptes.AjouterCompte("2199", "Bilan");
  b->TableRelationCompteBilan->AjouterLien(1, bilan->Id);
  TCompte* resultat = comptes.AjouterCompte("7199", "Resultat");
  b->TableRelationCompteResultat->AjouterLien(1, resultat->Id);
  TTVA* taux = nouveauTaux("T2");
  TTVA* tauxLibre = nouveauTaux("T3");
  modele->SetIdTVA(taux->Id);
  TExercice* exercice = b->TableExercice->ExerciceTrie(0);
  TNaturePaiement* nature = b->TableNaturePaiement->AjouterNature("Bon");
  const TCas cas[] = {
      {"free account", libre, TReference::Compte, false},
      {"row of a model", modele, TReference::Compte, true},
      {"own account of a VAT rate", tva, TReference::Compte, true},
      {"balance-sheet link", bilan, TReference::Compte, true},
      {"income-statement link", resultat, TReference::Compte, true},
      {"rate of an account", taux, TReference::TVA, true},
      {"rate of no account", tauxLibre, TReference::TVA, false},
      // Named by nothing here.
      {"fiscal year", exercice, TReference::Exercice, false},
      {"means of payment", nature, TReference::NaturePaiement, false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    ASSERT_NE(c.Enregistrement, nullptr);
    EXPECT_EQ(EstUtilise(*b, c.Reference, *c.Enregistrement), c.Utilise);
  }
  EXPECT_EQ(comptes.EtatSuppression(modele), TTableCompte::SuppressionUtilise);
  EXPECT_EQ(comptes.EtatSuppression(libre), TTableCompte::SuppressionLibre);
  EXPECT_TRUE(b->TableTVA->EstUtilisee(taux));
}

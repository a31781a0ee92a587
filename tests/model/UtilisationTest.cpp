// Is this record used? Every table that names an account, a VAT rate, a
// means of payment, a fiscal year or a tourist-tax setting has its line in
// the answers, and a table that is built answers for itself: a stand-in
// left behind would let a used record be deleted.
#include <string>
#include <utility>
#include <vector>

#include "OutilsBanque.h"
#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/ModeleComptable.h"
#include "model/NaturePaiement.h"
#include "model/PrixFacture.h"
#include "model/Rubrique.h"
#include "model/TVA.h"
#include "model/TaxeSejour.h"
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
        // The chart of accounts shows every account's answer at once.
        if (l.Genre == TReponseUtilisation::Reponse && r == TReference::Compte && !l.Recueil)
          fautes.push_back(quoi + ": an answer without gathering");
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

// --- every account at once ---------------------------------------------------------

class UtilisationComptes : public TestBanque {};

TEST_F(UtilisationComptes, UnRemplissageRepondCommeChaqueQuestion) {
  // The chart's fill asks every account at once (TUtilises): one account
  // named by each kind of record that keeps an account in use, alone, so
  // that a gathering that forgets a kind leaves its account free; the
  // accounts a kind names beside another (a payment's, a partner's bank,
  // an expense's payment account) are compared answer by answer below.
  // The checking mode left off: a wrong answer shows as a failed
  // comparison, not as a stop.
  SetVerificationPrix(false);
  TKOVABase& b = *Base;
  TTableCompte& comptes = *b.TableCompte;
  int numero = 0;
  auto nouveau = [&] {
    TCompte* c = comptes.AjouterCompte(std::to_string(618100 + ++numero), "Compte");
    EXPECT_NE(c, nullptr);
    return c;
  };
  struct TCas {
    std::string Nom;
    const TCompte* Compte;
    bool Utilise;
  };
  std::vector<TCas> cas;
  auto utilise = [&](const std::string& Nom) {
    TCompte* c = nouveau();
    cas.push_back({Nom, c, true});
    return c;
  };

  // A component of each table of components.
  const std::pair<const char*, TTableComposantTarif*> composants[] = {
      {"expense", b.TableComposantTarifDepense.get()},
      {"supplement", b.TableComposantTarifSupplement.get()},
      {"meal", b.TableComposantTarifRepas.get()},
      {"stay package", b.TableComposantTarifForfaitSejour.get()},
      {"service package", b.TableComposantTarifForfaitPrestation.get()},
      {"accommodation", b.TableComposantTarifHebergement.get()},
      {"extra bed", b.TableComposantTarifLitSupp.get()},
      {"counter", b.TableComposantTarifCompteur.get()},
      {"service", b.TableComposantTarifPrestation.get()},
      {"extended supplement", b.TableComposantTarifSupplementEx.get()},
  };
  for (const auto& [nom, table] : composants)
    ASSERT_NE(table->AjouterComposant(1, utilise(std::string("tariff component: ") + nom)->Id, 100), nullptr);

  // A sale's customer account (a sale without payment).
  TVente* vendue = Vente(J(2026, 5, 1));
  vendue->IdCompte = utilise("customer account of a sale")->Id;
  // A payment by cheque into a second bank account's statement: its sale's
  // customer account and that bank account's account.
  TCompteBancaire* banque2 = b.TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(banque2, nullptr);
  cas.push_back({"account of a bank account that takes a payment", banque2->Compte(), true});
  TVente* payee = Vente(J(2026, 5, 2));
  payee->IdCompte = utilise("customer account of a paid sale")->Id;
  TPaiement* paiement = AjouterPaiement(b, payee, 1000);
  ASSERT_NE(paiement, nullptr);
  paiement->SetNaturePaiement(Nature("Chèque"));
  b.TablePaiement->FixerReleveBancaire(paiement, Releve(J(2026, 5, 2), banque2));
  ASSERT_TRUE(CompteUtiliseParPaiement(b, *banque2->Compte()));
  // A bank account alone.
  TCompteBancaire* banque3 = b.TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(banque3, nullptr);
  cas.push_back({"account of a bank account", banque3->Compte(), true});
  // An expense's own account, paid from the second bank account.
  TDepense* depense = Depense(J(2026, 5, 3), 500);
  b.TableDepense->SetCompte(depense, utilise("own account of an expense"));
  b.TableDepense->SetNaturePaiement(depense, Nature("Chèque"));
  b.TableDepense->SetReleveBancaire(depense, Releve(J(2026, 5, 3), banque2));
  ASSERT_EQ(depense->CompteReglement(), banque2->Compte());
  // Either side of a manual movement.
  TMouvementCompte* m = b.TableMouvementCompte->AjouterMouvement();
  ASSERT_NE(m, nullptr);
  m->SetCompteCredit(utilise("credit side of a movement"));
  TMouvementCompte* n = b.TableMouvementCompte->AjouterMouvement();
  ASSERT_NE(n, nullptr);
  n->SetCompteDebit(utilise("debit side of a movement"));
  // The partners of both tables: their own account and the one awaiting
  // payment (their bank is the default one's).
  for (TTablePartenaire* t : {static_cast<TTablePartenaire*>(b.TablePartenaireCFR.get()),
                              static_cast<TTablePartenaire*>(b.TablePartenaireRMS.get())}) {
    ASSERT_TRUE(t->AjouterPartenaire("Partenaire"));
    TPartenaire* p = t->PartenaireParNom(0);
    const std::string quel = t == b.TablePartenaireCFR.get() ? "gift-box partner" : "selling partner";
    p->IdComptePartenaire = utilise("account of a " + quel)->Id;
    p->IdCompteAttenteReglement = utilise("awaiting-payment account of a " + quel)->Id;
  }
  // The tourist-tax settings of both kinds (of two units).
  ASSERT_NE(b.TableTaxeSejourForfaitaire->AjouterTaxe(1, 1, 1, utilise("collected flat-rate tax")->Id,
                                                      utilise("flat-rate tax to pay over")->Id, 80, b.PremierJour()),
            nullptr);
  ASSERT_NE(
      b.TableTaxeSejourPourcentage->AjouterTaxe(2, 1, utilise("collected percentage tax")->Id,
                                                utilise("percentage tax to pay over")->Id, 500, 150, b.PremierJour()),
      nullptr);
  // A VAT rate's own and general accounts.
  TTVA* taux = b.TableTVA->AjouterTVA();
  ASSERT_NE(taux, nullptr);
  taux->IdCompte = utilise("own account of a VAT rate")->Id;
  taux->IdCompteGeneral = utilise("general account of a VAT rate")->Id;
  // A row of a model, a balance-sheet and an income-statement link.
  b.TableComposantModele->AjouterComposant(1, utilise("row of a model")->Id);
  b.TableRelationCompteBilan->AjouterLien(1, utilise("balance-sheet link")->Id);
  b.TableRelationCompteResultat->AjouterLien(1, utilise("income-statement link")->Id);

  // Free: named by nothing, or by records deleted since.
  cas.push_back({"named by nothing", nouveau(), false});
  TCompte* mouvementSupprime = nouveau();
  TMouvementCompte* o = b.TableMouvementCompte->AjouterMouvement();
  o->SetCompteCredit(mouvementSupprime);
  ASSERT_TRUE(b.TableMouvementCompte->SupprimerMouvement(o));
  cas.push_back({"side of a deleted movement", mouvementSupprime, false});
  TCompte* composantSupprime = nouveau();
  TComposantTarif* c = b.TableComposantTarifRepas->AjouterComposant(1, composantSupprime->Id, 100);
  ASSERT_TRUE(b.TableComposantTarifRepas->SupprimerComposant(c));
  cas.push_back({"deleted tariff component", composantSupprime, false});
  TCompte* depenseSupprimee = nouveau();
  TDepense* d = Depense(J(2026, 6, 1), 100);
  b.TableDepense->SetCompte(d, depenseSupprimee);
  ASSERT_TRUE(b.TableDepense->SupprimerDepense(d));
  cas.push_back({"own account of a deleted expense", depenseSupprimee, false});

  const TUtilises tous(b, TReference::Compte);
  for (const TCas& x : cas) {
    SCOPED_TRACE(x.Nom);
    const uint8_t attendu = x.Utilise ? TTableCompte::SuppressionUtilise : TTableCompte::SuppressionLibre;
    EXPECT_EQ(comptes.EtatSuppression(x.Compte), attendu);
    EXPECT_EQ(comptes.EtatSuppression(x.Compte, tous), attendu);
  }
  // Every account of the chart (the reserved and grouping ones, the
  // default chart's) alike, and each table's gathering alike its answer.
  for (TKOVAArticle* a : comptes.Articles) {
    const auto* x = static_cast<const TCompte*>(a);
    SCOPED_TRACE(x->Numero);
    EXPECT_EQ(comptes.EtatSuppression(x, tous), comptes.EtatSuppression(x));
    for (const TReponseUtilisation& r : ReponsesUtilisation()) {
      if (r.Reference != TReference::Compte || r.Genre != TReponseUtilisation::Reponse) continue;
      SCOPED_TRACE(r.Table);
      const TUtilises un(b, TReference::Compte, {r});
      EXPECT_EQ(un.EstUtilise(*x), r.Fonction(b, *x));
    }
  }
}

// VAT rates and the account-VAT links.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"

class TVATest : public TestKova {};

TEST_F(TVATest, UneNouvelleBaseALesDixTauxEtLeursVingtCinqLiens) {
  auto b = NouvelleBase();
  TTableTVA& t = *b->TableTVA;
  TTableCompte& c = *b->TableCompte;
  ASSERT_EQ(t.Nombre(), 10);
  const struct {
    const char* Code;
    uint8_t Sens;
    const char* Libelle;
    int32_t Taux;
    const char* Compte;
  } attendus[] = {{"V0", 0, "Ventes exonérées de TVA", 0, "445711"},
                  {"V1", 0, "Ventes taux normal", 2000, "445712"},
                  {"V2", 0, "Ventes taux réduit", 1000, "445713"},
                  {"V3", 0, "Ventes taux réduit", 550, "445714"},
                  {"V4", 0, "Ventes taux réduit", 210, "445715"},
                  {"A0", 1, "Achats exonérés de TVA", 0, "445611"},
                  {"A1", 1, "TVA déductibles achats taux normal", 2000, "445612"},
                  {"A2", 1, "TVA déductibles achats taux réduit", 1000, "445613"},
                  {"A3", 1, "TVA déductibles achats taux réduit", 550, "445614"},
                  {"A4", 1, "TVA déductibles achats taux réduit", 210, "445615"}};
  for (int i = 0; i < 10; ++i) {
    const TTVA* v = t.ChercherParId(i + 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Code, attendus[i].Code);
    EXPECT_EQ(v->Sens(), attendus[i].Sens);
    EXPECT_EQ(v->Libelle, CP(attendus[i].Libelle));
    EXPECT_EQ(v->Taux(), attendus[i].Taux);
    EXPECT_EQ(v->Compte()->Numero, attendus[i].Compte);
    EXPECT_EQ(v->CompteGeneral()->Numero, "445");
  }
  // The links, in their creation order.
  TTableRelationCompteTVA& l = *b->TableRelationCompteTVA;
  const struct {
    const char* Compte;
    int32_t IdTVA;
  } liens[] = {{"6071", 6},  {"606101", 7}, {"606103", 7}, {"6072", 7},  {"6073", 8},  {"606102", 9}, {"606104", 9},
               {"6074", 9},  {"6075", 10},  {"70131", 1},  {"70611", 1}, {"70711", 1}, {"70612", 2},  {"70132", 2},
               {"70712", 2}, {"70133", 3},  {"70613", 3},  {"70713", 3}, {"70134", 4}, {"70614", 4},  {"70714", 4},
               {"70135", 5}, {"70615", 5},  {"70715", 5},  {"4473", 2}};
  ASSERT_EQ(l.Nombre(), 25);
  for (int i = 0; i < 25; ++i) {
    const auto* r = static_cast<TRelationCompteTVA*>(l.ArticleParId(i + 1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(c.ChercherParId(r->IdCompte())->Numero, liens[i].Compte);
    EXPECT_EQ(r->IdTVA(), liens[i].IdTVA);
    EXPECT_EQ(c.ChercherParNumero(liens[i].Compte)->IdTVA(), liens[i].IdTVA);
  }
  EXPECT_EQ(c.ChercherParNumero("6063")->IdTVA(), 0);
}

TEST_F(TVATest, TexteDuTaux) {
  TTVA v(nullptr);
  for (const auto& [taux, texte] : std::initializer_list<std::pair<int32_t, const char*>>{
           {2000, "20,00"}, {550, "5,50"}, {210, "2,10"}, {0, "0,00"}}) {
    v.SetTaux(taux);
    std::string s;
    v.TexteTaux(s);
    EXPECT_EQ(s, texte);
  }
}

TEST_F(TVATest, LesCodesSontUniquesEnRespectantLaCasse) {
  auto b = NouvelleBase();
  TTableTVA& t = *b->TableTVA;
  TTVA* n = t.AjouterTVA();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->CompteGeneral()->Numero, "445");
  // A second unnamed rate is refused.
  EXPECT_EQ(t.AjouterTVA(), nullptr);
  EXPECT_EQ(t.ChangerCode("V1", n), 0);
  EXPECT_EQ(n->Code, "");
  EXPECT_EQ(t.ChangerCode("   ", n), 0);
  EXPECT_EQ(t.ChangerCode(" v1 ", n), 1);
  EXPECT_EQ(n->Code, "v1");
  // Over its 10 characters a code is refused whole.
  EXPECT_EQ(t.ChangerCode("ABCDEFGHIJK", n), TTableTVA::CodeTropLong);
  EXPECT_EQ(n->Code, "v1");
  EXPECT_EQ(t.ChangerCode("ABCDEFGHIJ", n), 1);
  EXPECT_EQ(n->Code, "ABCDEFGHIJ");
  EXPECT_EQ(t.ChangerCode("X", nullptr), 0);
  TListeCombo c;
  t.RemplirCombo(c);
  ASSERT_EQ(c.Nombre(), 12);
  EXPECT_EQ(c.Elements[0], "Aucune");
  EXPECT_EQ(c.Elements[1], CP("A0-Achats exonérés de TVA-0,00%"));
  EXPECT_EQ(c.Elements[11],
            "V4-Ventes taux r\xE9"
            "duit-2,10%");
}

// A code and a label typed together are written together or not at all: a
// code another rate holds leaves the label as it was too, the rate in its
// place in the code order.
TEST_F(TVATest, UnCodeEtUnLibelleRefusesEnsembleNeLaissentRienDEux) {
  auto b = NouvelleBase();
  TTableTVA& t = *b->TableTVA;
  TTVA* n = t.AjouterTVA();
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(t.ChangerCode("W1", n), TTableTVA::CodeAccepte);
  ASSERT_TRUE(t.ChangerLibelle(n, "Ventes locales"));
  const TTVA* autre = t.ChercherParId(1);
  ASSERT_NE(autre, nullptr);
  ASSERT_NE(autre, n);
  const std::string pris = autre->Code;
  const struct {
    const char* Cas;
    std::string Code, Libelle;
    uint8_t Reponse;
  } Cas[] = {{"code d'un autre taux", pris, "Ventes export", TTableTVA::CodeRefuse},
             {"code vide", "  ", "Ventes export", TTableTVA::CodeRefuse},
             {"code trop long", std::string(TTVA::LongueurCode + 1, 'C'), "Ventes export", TTableTVA::CodeTropLong},
             {"libellé trop long", "W2", std::string(TTVA::LongueurLibelle + 1, 'L'), TTableTVA::LibelleTropLong}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Cas);
    EXPECT_EQ(t.Changer(n, c.Code, c.Libelle), c.Reponse);
    EXPECT_EQ(n->Code, "W1");
    EXPECT_EQ(n->Libelle, "Ventes locales");
    EXPECT_EQ(autre->Code, pris);
    EXPECT_EQ(t.ChercherParId(n->Id), n);
  }
  EXPECT_EQ(t.Changer(n, " W2 ", "Ventes export"), TTableTVA::CodeAccepte);
  EXPECT_EQ(n->Code, "W2");
  EXPECT_EQ(n->Libelle, "Ventes export");
}

TEST_F(TVATest, UnTauxPorteParUnCompteNEstPasSupprime) {
  auto b = NouvelleBase();
  TTableTVA& t = *b->TableTVA;
  TTableCompte& c = *b->TableCompte;
  // Every default rate is carried by some account.
  EXPECT_FALSE(t.SupprimerNonUtilisees());
  EXPECT_EQ(t.Nombre(), 10);
  TTVA* v4 = t.ChercherParId(5);
  EXPECT_TRUE(t.EstUtilisee(v4));
  EXPECT_FALSE(t.SupprimerSiInutilisee(v4));
  ASSERT_NE(v4, nullptr);
  // Taken off its three accounts, it goes.
  for (const char* n : {"70135", "70615", "70715"}) c.ChercherParNumero(n)->SetIdTVA(0);
  EXPECT_FALSE(t.EstUtilisee(v4));
  EXPECT_TRUE(t.SupprimerSiInutilisee(v4));
  EXPECT_EQ(v4, nullptr);
  TTVA* nouveau = t.AjouterTVA();
  t.ChangerCode("N", nouveau);
  EXPECT_TRUE(t.SupprimerNonUtilisees());
  EXPECT_EQ(t.Nombre(), 9);
  // Outside a base nothing is in use.
  TTableTVA seule(nullptr);
  EXPECT_FALSE(seule.EstUtilisee(seule.AjouterTVA()));
}

TEST_F(TVATest, UnCompteAAuPlusUnTaux) {
  auto b = NouvelleBase();
  TTableRelationCompteTVA& l = *b->TableRelationCompteTVA;
  TCompte* sans = b->TableCompte->ChercherParNumero("6063");
  TCompte* avec = b->TableCompte->ChercherParNumero("70612");
  sans->SetIdTVA(0);
  EXPECT_EQ(l.Nombre(), 25);
  avec->SetIdTVA(3);
  EXPECT_EQ(avec->IdTVA(), 3);
  EXPECT_EQ(l.Nombre(), 25);
  sans->SetIdTVA(7);
  EXPECT_EQ(sans->IdTVA(), 7);
  EXPECT_EQ(l.Nombre(), 26);
  EXPECT_EQ(l.ChercherParCompte(sans)->IdCompte(), sans->Id);
  avec->SetIdTVA(0);
  EXPECT_EQ(avec->IdTVA(), 0);
  EXPECT_EQ(l.ChercherParCompte(avec), nullptr);
  EXPECT_EQ(l.Nombre(), 25);
  EXPECT_EQ(l.ChercherParCompte(nullptr), nullptr);
  // A link moved to another account: that account carries the rate, the
  // first one none.
  TRelationCompteTVA* lien = l.ChercherParCompte(sans);
  ASSERT_NE(lien, nullptr);
  EXPECT_TRUE(lien->SetIdCompte(avec->Id));
  EXPECT_EQ(avec->IdTVA(), 7);
  EXPECT_EQ(sans->IdTVA(), 0);
}

TEST_F(TVATest, LesTablesFontLAllerRetour) {
  auto b = NouvelleBase();
  AllerRetour(&TKOVABase::TableTVA, *b);
  AllerRetour(&TKOVABase::TableRelationCompteTVA, *b);
  TKOVABase r;
  r.Version = VersionFichierCourante;
  const std::string octets = FluxDe(*b->TableTVA);
  EXPECT_EQ(octets.size(), 8u + 79 * 10);
  EXPECT_EQ(MessageErreur([&] { LireDans(*r.TableTVA, octets.substr(0, 8 + 79 * 2 + 3)); }),
            "WinTVA : Erreur de lecture");
  EXPECT_EQ(
      MessageErreur([&] { LireDans(*r.TableRelationCompteTVA, FluxDe(*b->TableRelationCompteTVA).substr(0, 30)); }),
      "WinRelationCompteTVA : Erreur de lecture");
}

// A rate enters a validated invoice through the accounts of the tariffs
// that priced it: the stay's nights at 20 % and its extra beds at 10 %, for
// two adults and two children, with a discount. Before validation no rate is
// held; after it, both are and the invoice's VAT stays what it was; a rate
// on no tariff of the invoice stays free.
TEST_F(TVATest, UnTauxEstFigeParUneFactureValidee) {
  TFicheMereEssai Fiche;
  InstallerFicheMere(&Fiche);
  {
    TBaseEssai b;
    const TJour Mars1 = Jour(2027, 3, 1);
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.TarifNuit(h, 3, b->PremierJour(), 9500);
    b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");
    // Two adults and a child at the level of three; then, on the same
    // invoice, two adults and two children: the fourth takes an extra bed.
    TSejour* s = b.Reservation(h, Mars1, 2);
    b.Personnes(s, 2, 1);
    s->FixerTauxRemiseHebergement(1000);
    TSejour* l = b.Sejour(s->Vente(), h, Mars1 + 7, 2);
    b.Personnes(l, 2, 2);
    TTableTVA& t = *b->TableTVA;
    TTVA* Nuits = t.ChercherParId(b->TableCompte->ChercherParNumero("70612")->IdTVA());
    TTVA* Lits = t.ChercherParId(b->TableCompte->ChercherParNumero("70613")->IdTVA());
    ASSERT_NE(Nuits, nullptr);
    ASSERT_NE(Lits, nullptr);
    ASSERT_NE(Nuits, Lits);
    TTVA* Libre = t.AjouterTVA();
    Libre->Code = "R55";
    Libre->SetTaux(550);
    TVente* v = s->Vente();
    const int32_t TVA = v->TotalTVAClient();
    EXPECT_GT(s->TVAHebergement(), 0);
    EXPECT_GT(l->TVALitSupp(), 0);
    for (const TTVA* x : {Nuits, Lits, Libre}) EXPECT_FALSE(t.SurFactureValidee(x));
    ValiderFacture(*b, v->Facture());
    ASSERT_TRUE(v->Facture()->Validee());
    EXPECT_TRUE(b->TableFacture->AvecValidee());
    EXPECT_TRUE(t.SurFactureValidee(Nuits));
    EXPECT_TRUE(t.SurFactureValidee(Lits));
    EXPECT_FALSE(t.SurFactureValidee(Libre));
    EXPECT_FALSE(t.SurFactureValidee(nullptr));
    EXPECT_EQ(v->TotalTVAClient(), TVA);
  }
  InstallerFicheMere(nullptr);
}

TEST_F(TVATest, SansFactureValideeAucuneNEstValidee) {
  TBaseEssai b;
  EXPECT_FALSE(b->TableFacture->AvecValidee());
}

// Guests: codes, names shown, homonyms, deletion and the check, the letters'
// guest fields, the card number, and the older records.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsComptabilite.h"
#include "model/Compte.h"
#include "model/Courrier.h"
#include "model/Hote.h"
#include "model/Mail.h"
#include "model/NomsHotes.h"
#include "model/Ressource.h"

namespace {
TJour J(int A, int M, int Jour) { return EncoderDate(A, M, Jour); }
}  // namespace

class HoteTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  TTableHote& Hotes() { return *Base->TableHote; }
  THote* Hote(const std::string& Nom, const std::string& Prenom = "", const std::string& Adresse1 = "") {
    THote* h = Hotes().CreerHote(Nom, "", 0);
    Hotes().SetPrenom(h, Prenom);
    Hotes().SetAdresse1(h, Adresse1);
    return h;
  }
  std::unique_ptr<TKOVABase> Base;
};

TEST_F(HoteTest, LesCodesSuiventLeJourEtLaSequence) {
  FixerHorloge(J(2013, 1, 1) + 0.5);
  THote* a = Hotes().NouvelHote();
  THote* b = Hotes().NouvelHote();
  EXPECT_EQ(a->Code, "13001001");
  EXPECT_EQ(b->Code, "13001002");
  EXPECT_EQ(a->IdCompte, Base->TableCompte->CompteClients()->Id);
  EXPECT_EQ(a->IndexCivilite, 2);
  ASSERT_TRUE(Hotes().SupprimerHote(a));
  EXPECT_EQ(Hotes().NouvelHote()->Code, "13001001");
  // 12074001, 12074002 and 12074004 taken on 14 March 2012.
  for (const char* c : {"12074001", "12074002", "12074004"}) ASSERT_NE(Hotes().CreerHote("X", c, 0), nullptr);
  EXPECT_EQ(Hotes().CodeSuivant(J(2012, 3, 14)), "12074003");
  EXPECT_EQ(Hotes().CodeSuivant(J(2012, 12, 31)), "12366001");
  // A code or an Id taken: refused.
  EXPECT_EQ(Hotes().CreerHote("Y", "12074002", 0), nullptr);
  EXPECT_EQ(Hotes().CreerHote("Y", "", b->Id), nullptr);
  THote* avecId = Hotes().CreerHote("Y", "", 500);
  ASSERT_NE(avecId, nullptr);
  EXPECT_EQ(avecId->Id, 500);
  EXPECT_EQ(Hotes().HoteSelonCode(0)->Code, "12074001");
  FixerHorloge(TestKova::InstantFixe());
}

TEST_F(HoteTest, LeNomAffiche) {
  THote h(nullptr);
  h.Nom = "Martin";
  h.Prenom = "Anne";
  const struct {
    uint8_t Civilite, Options;
    const char* Attendu;
  } cas[] = {
      {1, 1 + 2, "Mme Martin Anne"}, {1, 4, "Martin A."},        {0, 1 + 2, "Martin Anne"}, {1, 2 + 4, "Martin Anne"},
      {2, 1 + 4, "M. Martin A."},    {3, 1, "Mme et M. Martin"}, {1, 0, "Martin"},          {9, 1, "Martin"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Attendu);
    h.IndexCivilite = c.Civilite;
    EXPECT_EQ(h.NomAffiche(c.Options), c.Attendu);
  }
  h.Prenom.clear();
  EXPECT_EQ(h.NomAffiche(2 + 4), "Martin");
  h.IndexCivilite = 200;
  EXPECT_EQ(h.Civilite(), "");
}

TEST_F(HoteTest, LesHomonymes) {
  THote* anne = Hote("Dupont", "Anne");
  THote* sans = Hote("Dupont");
  THote* jean = Hote("DUPONT", "Jean", "1 rue Haute");
  Hote("Dupond", "Jean");
  Hote("Durand", "Jean");
  TTableHote resultat(nullptr, false);
  // A detail given is matched only by the same text: the Dupont without
  // first name is not Jean, nor Jean of another address.
  Hotes().ChercherHomonymes(resultat, "  dupont ", "jean", "", "");
  ASSERT_EQ(resultat.Nombre(), 1);
  EXPECT_TRUE(resultat.IdExiste(jean->Id));
  EXPECT_FALSE(resultat.IdExiste(sans->Id));
  EXPECT_FALSE(resultat.IdExiste(anne->Id));
  Hotes().ChercherHomonymes(resultat, "Dupont", "Jean", "2 rue Basse", "");
  EXPECT_EQ(resultat.Nombre(), 0);
  Hotes().ChercherHomonymes(resultat, "Dupont", "", "1 RUE HAUTE", "");
  ASSERT_EQ(resultat.Nombre(), 1);
  EXPECT_TRUE(resultat.IdExiste(jean->Id));
  // A detail not given matches any: every Dupont.
  Hotes().ChercherHomonymes(resultat, "dupont", "", "", "");
  EXPECT_EQ(resultat.Nombre(), 3);
  Hotes().ChercherHomonymes(resultat, "   ", "", "", "");
  EXPECT_EQ(resultat.Nombre(), 0);
  // The first of that name whose given details are the same.
  EXPECT_EQ(Hotes().ChercherHote("dupont", "", "", ""), sans);  // no first name sorts first
  EXPECT_EQ(Hotes().ChercherHote("Dupont", "jean", "", ""), jean);
  EXPECT_EQ(Hotes().ChercherHote("Dupont", "Jean", "2 rue Basse", ""), nullptr);
  EXPECT_EQ(Hotes().ChercherHote("Martin", "", "", ""), nullptr);
}

// The guests by name that an import looks up on each line find what the
// walk of ChercherHomonymes finds, for every query over names equal, near,
// differing in case (A to Z only: "É" and "é" stay apart) or padded, with
// details given or not: also with the guests an import adds (waiting in
// the indexes) or takes back, and with a limit.
TEST_F(HoteTest, LesNomsDesHotesTrouventLesMemesHomonymes) {
  const std::string Noms[] = {"Martin", "MARTIN", "martin", "Martin ", "Marti", "Martins", CP("Martin É"),
                              CP("martin é"), CP("MARTIN é")};
  const std::string Prenoms[] = {"", "Jean", "JEAN", "Jeanne", CP("Élise"), CP("élise")};
  const std::string Adresses[] = {"", "1 rue Haute", "1 RUE HAUTE", "2 rue Basse"};
  int k = 0;
  auto Creer = [&](int i) {
    const std::string& n = Noms[size_t(i) % std::size(Noms)];
    const std::string& p = Prenoms[size_t(i / 3) % std::size(Prenoms)];
    const std::string& a1 = Adresses[size_t(i / 5) % std::size(Adresses)];
    const std::string& a2 = Adresses[size_t(i / 7) % std::size(Adresses)];
    return Hotes().CreerHote(n, "", 0, [&](THote& H) {
      Hotes().SetPrenom(&H, p);
      Hotes().SetAdresse1(&H, a1);
      Hotes().SetAdresse2(&H, a2);
    });
  };
  for (; k < 150; ++k) ASSERT_NE(Creer(k), nullptr);
  int trouves = 0;  // guests found over the queries
  auto Verifier = [&](const TNomsHotes& Index) {
    TTableHote attendus(nullptr, false);
    for (const std::string& n : {std::string("martin"), std::string("  MARTIN "), CP("martin É"), std::string("Marti"),
                                 std::string("Durand"), std::string(" ")})
      for (const std::string& p : Prenoms)
        for (const std::string& a1 : Adresses)
          for (const std::string& a2 : {std::string(), std::string("2 rue basse")}) {
            Hotes().ChercherHomonymes(attendus, n, p, a1, a2);
            std::vector<int32_t> a, t;
            for (TKOVAArticle* h : attendus.Articles) a.push_back(h->Id);
            for (THote* h : Index.Homonymes(n, p, a1, a2)) t.push_back(h->Id);
            std::sort(t.begin(), t.end());
            ASSERT_EQ(t, a) << "'" << n << "' '" << p << "' '" << a1 << "' '" << a2 << "'";
            // At most the limit, among those.
            const std::vector<THote*> deux = Index.Homonymes(n, p, a1, a2, 2);
            ASSERT_EQ(deux.size(), std::min<size_t>(2, a.size()));
            for (THote* h : deux) ASSERT_TRUE(attendus.IdExiste(h->Id));
            trouves += static_cast<int>(a.size());
          }
  };
  TNomsHotes Index(Hotes());
  Verifier(Index);
  EXPECT_GT(trouves, 500);  // the queries find guests: the comparison proves something
  // Made while an import runs (the guests wait in the indexes), some taken
  // back, then the indexes placed.
  {
    TImportTables import({&Hotes()});
    for (; k < 250; ++k) Index.Noter(Creer(k));
    for (int i = 0; i < 40; ++i) {
      THote* h = Hotes().HoteSelonIndex(i * 5);
      Index.Oublier(h);
      ASSERT_TRUE(Hotes().SupprimerHote(h));
    }
    Verifier(Index);
  }
  Verifier(Index);
  // Built after those changes: the same.
  Verifier(TNomsHotes(Hotes()));
}

TEST_F(HoteTest, LesNomsRangentLHote) {
  THote* b = Hote("bernard");
  THote* a = Hote("alain");
  EXPECT_EQ(Hotes().HoteSelonIndex(0), a);
  Hotes().SetNom(b, "Aaron");
  EXPECT_EQ(Hotes().HoteSelonIndex(0), b);
  // Capitalising the names keeps the alphabetical index in order.
  THote* c = Hote("ZOE");
  c->Nom = "zoe";  // as typed
  c->FormaterNoms();
  EXPECT_EQ(c->Nom, "Zoe");
  EXPECT_EQ(Hotes().ChercherHote("zoe", "", "", ""), c);
  Hotes().SetNom(a, "aaaa");
  c->Nom = "aa";
  c->FormaterNoms();
  EXPECT_EQ(Hotes().HoteSelonIndex(0), c);  // "Aa", from last to first
  EXPECT_EQ(Hotes().HoteSelonIndex(1), a);
  // Links to the reference lists.
  c->SetVille(Base->TableVille->VilleParNom("Lyon"));
  c->SetPays(Base->TablePays->PaysParNom("France"));
  EXPECT_EQ(c->NomVille(), "Lyon");
  EXPECT_EQ(c->NomPays(), "France");
  EXPECT_EQ(c->NomProvenance(), "");
  Hotes().FixerCompteClient(c, Base->TableCompte->ChercherParNumero("4131"));
  EXPECT_EQ(c->CompteClient()->Numero, "4131");
  Hotes().SelectionnerSeulHote(c);
  Hotes().SelectionnerHote(a);
  EXPECT_EQ(Hotes().HoteSelectionne(1), a);
}

TEST_F(HoteTest, LesRubriquesDesCourriers) {
  // The stand-in left every guest field of a letter empty.
  THote* h = Hote("Martin", "Anne", "3 place Bellecour");
  h->IndexCivilite = 1;
  Hotes().SetAdresse2(h, "Bat. B");
  h->Tel1 = "0601020304";
  h->CodePostal = "69002";
  h->SetVille(Base->TableVille->VilleParNom("Lyon"));
  h->SetPays(Base->TablePays->PaysParNom("France"));
  TCourrier lettre;
  lettre.Texte = {"/civilite/ /nom/ /prenom/ /tel/ /adresse/ /code postal/ /ville/ /pays/ [/date arrivee/]"};
  lettre.FusionnerHote(h);
  ASSERT_EQ(lettre.Texte.size(), 1u);
  EXPECT_EQ(lettre.Texte[0], "Mme Martin Anne 0601020304 3 place Bellecour Bat. B 69002 Lyon France []");
}

TEST_F(HoteTest, LeNumeroDeCarteNApparaitQueMasque) {
  THote h(nullptr);
  EXPECT_EQ(h.NumeroCBMasque(), "");
  h.NumeroCB = "4970 1012 3456 7890";
  EXPECT_EQ(h.NumeroCBMasque(), "**** 7890");
  h.NumeroCB = "123";
  EXPECT_EQ(h.NumeroCBMasque(), "****");
  // Never among the letters' fields.
  h.NumeroCB = "4970101234567890";
  for (int i = 0; i < NombreRubriques; ++i) {
    std::string v;
    ValeurRubriqueHoteDe(i, h, v);
    EXPECT_EQ(v.find("4970"), std::string::npos) << i;
  }
}

TEST_F(HoteTest, SupprimerEtVerifier) {
  THote* h = Hote("Martin");
  TFluxMemoire corps;
  corps.EcrireOctets("{\\rtf1 }");
  TMail* m = Base->TableMail->AjouterMail(h->Id, 0, corps, {}, "Objet", Maintenant(), 1);
  ASSERT_NE(m, nullptr);
  const std::string fichier = m->GetNomFichier();
  EXPECT_TRUE(std::filesystem::exists(fichier));
  EXPECT_TRUE(Hotes().PeutSupprimerHote(h));
  EXPECT_FALSE(h->AVentes());
  EXPECT_FALSE(h->APaiements());
  ASSERT_TRUE(Hotes().SupprimerHote(h));
  EXPECT_EQ(Base->TableMail->Nombre(), 0);
  EXPECT_FALSE(std::filesystem::exists(fichier));
  THote* rien = nullptr;
  EXPECT_FALSE(Hotes().SupprimerHote(rien));
  // Guests without name go at the check.
  const int32_t blanc = Hote("   ")->Id;
  const int32_t vide = Hote("")->Id;
  THote* garde = Hote("Garde");
  std::vector<THote*> liste{garde};
  std::vector<TTableArticle*> tables;
  Base->ListerTables(tables, false);
  Base->VerifierListeTables(tables);
  EXPECT_FALSE(Hotes().IdExiste(blanc));
  EXPECT_FALSE(Hotes().IdExiste(vide));
  EXPECT_EQ(Hotes().Nombre(), 1);
  EXPECT_EQ(Hotes().HotePosition(0), garde);
  // Asked while the guest exists: once deleted it is no longer there to ask.
  EXPECT_EQ(Hotes().NombreAvoirsOuverts(garde), 0);
  Hotes().SupprimerListe(liste);
  EXPECT_TRUE(liste.empty());
  EXPECT_EQ(Hotes().Nombre(), 0);
}

TEST_F(HoteTest, LesEnregistrementsDesVersionsAnciennes) {
  // One guest in each layout: the same values, the dropped bytes filled.
  auto ecrire = [](TFlux& F, bool Avant4990, bool Avant5000) {
    F.EcrireInt32(7);
    F.EcrireChaine("12074001", 10);
    F.EcrireChaine("Martin", 30);
    F.EcrireChaine("Anne", 30);
    F.EcrireChaine("1 rue Haute", 255);
    F.EcrireChaine("", 255);
    for (int32_t v : {4, 3, 2, 1}) F.EcrireInt32(v);
    if (Avant5000) F.EcrireOctets("XXXX");
    if (!Avant4990) F.EcrireInt32(411);
    F.EcrireChaine("69002", 10);
    F.EcrireOctet(1);
    F.EcrireChaine("0601", 20);
    F.EcrireChaine("0602", 20);
    if (Avant5000) F.EcrireOctets("YYYYY");
    F.EcrireChaine("4970", 255);
    F.EcrireChaine("a@b.fr", 255);
    if (Avant5000) F.EcrireOctets(std::string(21, 'Z'));
    F.EcrireChaine("Note", 255);
  };
  const struct {
    TVersionFichier Version;
    bool Avant4990, Avant5000;
    size_t Taille;
  } cas[] = {{{4, 9, 8, 0}, true, true, 1457}, {{4, 9, 9, 0}, false, true, 1461}, {{5, 0, 0, 0}, false, false, 1431}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Taille);
    TFluxMemoire f;
    f.EcrireInt32(7);
    f.EcrireInt32(1);
    ecrire(f, c.Avant4990, c.Avant5000);
    ASSERT_EQ(f.Taille(), static_cast<int64_t>(8 + c.Taille));
    TKOVABase b;
    b.Version = c.Version;
    b.TableCompte->CreerPlanComptableParDefaut();
    ASSERT_TRUE(LireDans(*b.TableHote, f.Texte()));
    const THote* h = b.TableHote->ChercherParId(7);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Nom, "Martin");
    EXPECT_EQ(h->IdSociete, 1);
    EXPECT_EQ(h->IdCompte, c.Avant4990 ? b.TableCompte->CompteClients()->Id : 411);
    EXPECT_EQ(h->Tel2, "0602");
    EXPECT_EQ(h->NumeroCB, "4970");
    EXPECT_EQ(h->Mail, "a@b.fr");
    EXPECT_EQ(h->Commentaire, "Note");
    const std::string ecrit = FluxDe(*b.TableHote);
    EXPECT_EQ(ecrit.size(), 8u + 1431);
    EXPECT_EQ(ecrit.find('X'), std::string::npos);
    EXPECT_EQ(ecrit.find('Y'), std::string::npos);
    EXPECT_EQ(ecrit.find("ZZ"), std::string::npos);
  }
  // Two guests of one code (in another case too), and a record cut short.
  TFluxMemoire f;
  f.EcrireInt32(8);
  f.EcrireInt32(2);
  ecrire(f, false, false);
  std::string second = f.Texte().substr(8);
  second[0] = 8;
  TTableHote t(nullptr);
  EXPECT_FALSE(LireDans(t, f.Texte() + second));
  EXPECT_EQ(MessageErreur([&] { LireDans(t, f.Texte()); }), "WinHote : Erreur de lecture");
}

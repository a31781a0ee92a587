#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Courrier.h"
#include "model/FichierKOV.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

class CourrierTest : public TestKova {};

// The values of a guest, as the guest's unit gives them.
std::function<void(int, std::string&)> ValeursHote(const std::string& Nom, const std::string& Prenom) {
  return [=](int i, std::string& V) {
    V.clear();
    if (i == rbNom) V = Nom;
    if (i == rbPrenom) V = Prenom;
  };
}

TCourrier* NouvelleLettre(TTableCourrier& T, const std::string& Code, std::vector<std::string> Texte) {
  auto nouvelle = std::make_unique<TCourrier>(&T);
  nouvelle->Code = Code;
  nouvelle->Titre = "Titre " + Code;
  nouvelle->Texte = std::move(Texte);
  TCourrier* c = T.Ajouter(true, std::move(nouvelle));
  EXPECT_TRUE(c);
  return c;
}

std::string Octets(const TCourrier& C) {
  TFluxMemoire f;
  C.EcrireCourrierDansFlux(f);
  return f.Texte();
}

TEST_F(CourrierTest, LetterFileWrittenReadAndWrittenAgainIsIdentical) {
  TTableCourrier t(nullptr);
  TCourrier* c = NouvelleLettre(t, "BIENV", {"{\\rtf1\\ansi Bonjour /prenom/,", CP("à bientôt}"), ""});
  c->Objet = "Votre arrivée";
  c->AvecEntete = 0;
  c->Reserve = 7;
  const std::string a = Octets(*c);
  EXPECT_EQ(a.size(), size_t(TCourrier::TailleEntete) + 29 + 2 + 10 + 2 + 0 + 2);
  const std::string chemin = Dossier + "x.crg";
  ASSERT_TRUE(c->EnregistrerFichier(chemin));
  EXPECT_EQ(LireTout(chemin), a);

  TCourrier lu;
  ASSERT_TRUE(lu.ChargerFichier(chemin));
  EXPECT_EQ(lu.Id, c->Id);
  EXPECT_EQ(lu.Code, "BIENV");
  EXPECT_EQ(lu.Titre, "Titre BIENV");
  EXPECT_EQ(lu.Objet, "Votre arrivée");
  EXPECT_EQ(lu.AvecEntete, 0);
  EXPECT_EQ(lu.Reserve, 7);
  EXPECT_EQ(lu.Texte, c->Texte);
  EXPECT_EQ(Octets(lu), a);
  EXPECT_FALSE(lu.ChargerFichier(Dossier + "absent.crg"));
}

// A letter or a model that cannot be written says once which file and why,
// and the file written before stays as it was.
TEST_F(CourrierTest, AFailedLetterWriteNamesTheFileAndTheSystemsReason) {
  struct TPanneEcriture : TOperationsFichier {
    int Erreur = 0;
    bool Ecrire(int, const void*, size_t) override {
      errno = Erreur;
      return false;
    }
    int Creer(const std::string& C, unsigned P) override {
      if (Erreur == EACCES) {
        errno = EACCES;
        return -1;
      }
      return TOperationsFichier::Creer(C, P);
    }
  } panne;
  TTableCourrier t(nullptr);
  TCourrier* c = NouvelleLettre(t, "BIENV", {"{\\rtf1 Bonjour}"});
  const std::string chemin = Dossier + "0001.crg";
  ASSERT_TRUE(c->EnregistrerFichier(chemin));
  const std::string avant = LireTout(chemin);
  c->Texte = {"{\\rtf1 Au revoir}"};
  InstallerOperationsFichier(&panne);
  for (const auto& [erreur, raison] : {std::pair{ENOSPC, "Disque plein"}, std::pair{EACCES, "Permission refusée"}}) {
    SCOPED_TRACE(raison);
    panne.Erreur = erreur;
    Messages.Vider();
    EXPECT_FALSE(c->EnregistrerFichier(chemin));
    EXPECT_EQ(Messages.Textes(),
              std::vector<std::string>{std::string("Ecriture du fichier impossible !\n") + chemin + " : " + raison});
    EXPECT_EQ(LireTout(chemin), avant);
    EXPECT_FALSE(std::filesystem::exists(chemin + ".tmp~"));
  }
  InstallerOperationsFichier(nullptr);
}

TEST_F(CourrierTest, ALetterFileTooLargeIsNotReadNorLoaded) {
  TCourrier c;
  c.Id = 5;
  c.Code = "GROS";
  const std::string chemin = Dossier + "0005.crg";
  ASSERT_TRUE(c.EnregistrerFichier(chemin));
  // A sparse file: its text would be one line of zeros, read whole.
  std::filesystem::resize_file(chemin, static_cast<uintmax_t>(TCourrier::TailleMaximaleFichier) + 1);
  TCourrier lu;
  EXPECT_FALSE(lu.ChargerFichier(chemin));
  EXPECT_TRUE(lu.Texte.empty());
  TTableCourrier t(nullptr);
  EXPECT_FALSE(t.ChargerFichier(chemin));
  EXPECT_EQ(t.Nombre(), 0);
}

TEST_F(CourrierTest, OlderLetterFiles) {
  // Sub-version 1: the same layout; an empty subject becomes the code.
  TCourrier c;
  c.Id = 3;
  c.Code = "RAPPEL";
  c.Titre = "Rappel";
  c.SousVersion = 1;
  c.Texte = {"texte"};
  std::string a = Octets(c);
  TFluxMemoire f1(a.data(), a.size());
  TCourrier l1;
  ASSERT_TRUE(l1.LireCourrierDepuisFlux(f1));
  EXPECT_EQ(l1.Objet, "RAPPEL");
  EXPECT_EQ(l1.Titre, "Rappel");

  // Sub-version 0: the title as loose text; the reading skips the control
  // characters after it, up to the subject's first character, and steps
  // back onto the subject's length byte.
  TFluxMemoire f;
  f.EcrireInt32(4);
  f.EcrireInt32(1);
  f.EcrireInt32(0);
  f.EcrireChaine("ANCIEN", 40);
  f.EcrireOctets(std::string("\x07Relance\r\n", 10));
  f.EcrireChaine("Votre venue", 40);
  f.EcrireOctets(std::string("\x01\x00\x01", 3));
  f.EcrireOctets("ligne\r\n");
  const std::string b = f.Texte();
  TFluxMemoire f0(b.data(), b.size());
  TCourrier l0;
  ASSERT_TRUE(l0.LireCourrierDepuisFlux(f0));
  EXPECT_EQ(l0.Titre, "Relance");
  EXPECT_EQ(l0.Objet, "Votre venue");
  EXPECT_EQ(l0.AvecEntete, 1);
  EXPECT_EQ(l0.Personnalise, 1);
  EXPECT_EQ(l0.Texte, (std::vector<std::string>{"ligne"}));
}

TEST_F(CourrierTest, DamagedLetterFilesAnswerFalse) {
  TCourrier c;
  c.Code = "X";
  const std::string a = Octets(c);
  for (size_t n = 0; n < TCourrier::TailleEntete; ++n) {
    TFluxMemoire f(a.data(), n);
    TCourrier l;
    EXPECT_FALSE(l.LireCourrierDepuisFlux(f)) << n;
  }
  // A loose title followed by control characters up to the end.
  TFluxMemoire f;
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  f.EcrireInt32(0);
  f.EcrireChaine("C", 40);
  f.EcrireOctets(std::string("\x01Titre\x01\x02\x03", 9));
  const std::string d = f.Texte();
  TFluxMemoire g(d.data(), d.size());
  TCourrier l;
  EXPECT_FALSE(l.LireCourrierDepuisFlux(g));
}

TEST_F(CourrierTest, MergeReplacesEveryTokenAndLeavesTheOthers) {
  EXPECT_EQ(
      FusionnerTexte("Bonjour /prenom/ /nom/,\r\n/nom/ /inconnu/ /date arrivee/\r\n/nom", ValeursHote("Martin", "Zoé")),
      "Bonjour Zoé Martin,\r\nMartin /inconnu/ \r\n/nom");

  // A letter merged for no sale and no guest: today's date, the rest empty.
  TTableCourrier t(nullptr);
  TCourrier* c = NouvelleLettre(t, "A", {"Le /date courante/, /nom/ arrive le /date arrivee/.", "/date courante/"});
  c->FusionnerVente(nullptr);
  EXPECT_EQ(c->Texte, (std::vector<std::string>{"Le 12/12/2026,  arrive le .", "12/12/2026"}));
  TCourrier* d = NouvelleLettre(t, "B", {"/prix sejour/ /date courante/"});
  d->FusionnerHote(nullptr);
  EXPECT_EQ(d->Texte, (std::vector<std::string>{" 12/12/2026"}));
}

TEST_F(CourrierTest, AValueHoldingATokenIsNotMergedAgain) {
  int appels = 0;
  const auto valeurs = [&](int i, std::string& V) {
    ++appels;
    ValeursHote("/nom//nom/", "/nom/")(i, V);
  };
  EXPECT_EQ(FusionnerTexte("/nom/ et /nom/ puis /prenom/", valeurs), "/nom//nom/ et /nom//nom/ puis /nom/");
  EXPECT_EQ(appels, 2);  // each field's value is asked once
}

TEST_F(CourrierTest, ValuesMergedIntoRichTextAreEscaped) {
  const std::string r = FusionnerTexte("{\\rtf1 Cher /nom/}", [](int i, std::string& V) {
    if (i == rbNom) V = CP("{Dé}\\");
  });
  EXPECT_EQ(r, "{\\rtf1 Cher \\{D\\'e9\\}\\\\}");
}

TEST_F(CourrierTest, FieldsTokensAndCombo) {
  std::string t;
  GetRubrique(rbNomChambre, t);
  EXPECT_EQ(t, "/nom chambre/");
  GetRubrique(NombreRubriques, t);
  EXPECT_EQ(t, "");
  TListeCombo combo;
  RemplirComboRubriques(combo);
  ASSERT_EQ(combo.Nombre(), 18);
  EXPECT_EQ(combo.Elements[0], "?");
  // Every text as it reads, the guest always "hôte", none starting with a
  // space.
  EXPECT_EQ(combo.Elements[3], CP("l'heure d'arrivée de l'hôte"));
  for (size_t i = 1; i < combo.Elements.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(combo.Elements[i].front(), ' ');
    EXPECT_EQ(combo.Elements[i].find("hote"), std::string::npos);
  }
  EXPECT_EQ(combo.IndexElement, 0);

  TTableCourrier tc(nullptr);
  NouvelleLettre(tc, "b", {});
  NouvelleLettre(tc, "A", {});
  NouvelleLettre(tc, "B", {});  // equal codes allowed
  tc.RemplirCombo(combo);
  EXPECT_EQ(combo.Elements, (std::vector<std::string>{"aucun", "A", "B", "b"}));
}

TEST_F(CourrierTest, ModelsLiveInTheirFolderByIdAndAreLoadedFromIt) {
  TTableCourrier modeles(nullptr);
  modeles.ChargerModeles();  // no folder yet: made, nothing loaded
  EXPECT_TRUE(std::filesystem::is_directory(Dossier + "Courrier"));
  EXPECT_EQ(modeles.Nombre(), 0);

  TCourrier* m = NouvelleLettre(modeles, "M", {"modele"});
  m->Id = 42;
  std::string nom;
  m->GetNomFichier(nom);
  EXPECT_EQ(nom, "0042.crg");
  ASSERT_TRUE(m->EnregistrerFichier(TTableCourrier::DossierModeles() + nom));
  EcrireTout(Dossier + "Courrier/abime.crg", "trop court");
  EcrireTout(Dossier + "Courrier/autre.txt", "ignore");

  TTableCourrier relus(nullptr);
  relus.ChargerModeles();
  ASSERT_EQ(relus.Nombre(), 1);
  EXPECT_EQ(relus.GetCourrier(0)->Id, 42);
  EXPECT_EQ(relus.GetCourrier(0)->Objet, "M");  // an empty subject becomes the code

  // A deletion the table refuses keeps the model and its file.
  relus.SurAutoriserSuppression = [](TKOVAArticle*) { return false; };
  EXPECT_FALSE(relus.SupprimerModele(relus.GetCourrier(0)));
  EXPECT_TRUE(std::filesystem::exists(Dossier + "Courrier/0042.crg"));
  EXPECT_EQ(relus.Nombre(), 1);
  relus.SurAutoriserSuppression = nullptr;

  ASSERT_TRUE(relus.SupprimerModele(relus.GetCourrier(0)));
  EXPECT_FALSE(std::filesystem::exists(Dossier + "Courrier/0042.crg"));
  EXPECT_EQ(relus.Nombre(), 0);
}

TEST_F(CourrierTest, AModelReferredToByAFollowUpIsNotDeleted) {
  TBaseEssai b;
  TTableCourrier& modeles = *b->TableCourrierModele;
  TCourrier* m = NouvelleLettre(modeles, "M", {});
  EXPECT_TRUE(m->EstSupprimable());
  // A sale's follow-up note of the letter made from the model.
  TVente* v = b.Vente(Jour(2027, 3, 1));
  ASSERT_NE(v->AjouterSuivi(0, false, nullptr, m->Id, Maintenant()), nullptr);
  EXPECT_FALSE(m->EstSupprimable());
  EXPECT_FALSE(modeles.SupprimerModele(m));
  EXPECT_EQ(modeles.Nombre(), 1);
  TCourrier* n = NouvelleLettre(modeles, "N", {});
  EXPECT_TRUE(modeles.SupprimerModele(n));
  TCourrier horsBase;
  EXPECT_TRUE(horsBase.EstSupprimable());
}

TEST_F(CourrierTest, PersonalisedLettersArePendingUntilTheBaseIsSaved) {
  const std::string dossier = Dossier + "Hotel_ZOR/";
  std::filesystem::create_directory(dossier);
  const std::string garde = dossier + "0001.cgh", jetee = dossier + "0002.cgh", ancienne = dossier + "0003.cgh";
  {
    TTableCourrier t(nullptr);
    TCourrier* a = NouvelleLettre(t, "A", {"a"});
    a->Personnalise = 1;
    ASSERT_TRUE(a->EnregistrerFichier(garde));
    ASSERT_TRUE(a->EnregistrerFichier(garde));
    EXPECT_EQ(t.FichiersEnAttente, (std::vector<std::string>{garde}));
    // A temporary copy writes the header without making the files saved.
    TFluxMemoire copie;
    ASSERT_TRUE(t.EcrireFlux(copie));
    EXPECT_EQ(t.FichiersEnAttente.size(), 1u);
    t.ValiderFichiersEnAttente();  // the base's file was saved
    EXPECT_TRUE(t.FichiersEnAttente.empty());
  }
  EXPECT_TRUE(std::filesystem::exists(garde));
  EcrireTout(ancienne, "");
  {
    TTableCourrier t(nullptr);
    TCourrier* b = NouvelleLettre(t, "B", {"b"});
    b->Personnalise = 1;
    ASSERT_TRUE(b->EnregistrerFichier(jetee));
    // Rewriting a letter a saved base already had does not make it pending.
    TCourrier* c = NouvelleLettre(t, "C", {"c"});
    c->Personnalise = 1;
    ASSERT_TRUE(c->EnregistrerFichier(ancienne));
    EXPECT_EQ(t.FichiersEnAttente, (std::vector<std::string>{jetee}));
  }  // closed without saving
  EXPECT_FALSE(std::filesystem::exists(jetee));
  EXPECT_TRUE(std::filesystem::exists(garde));
  EXPECT_TRUE(std::filesystem::exists(ancienne));

  TTableCourrier lettres(nullptr);
  lettres.ChargerDossier(dossier);
  ASSERT_EQ(lettres.Nombre(), 2);
  EXPECT_EQ(lettres.GetCourrierTrie(0)->Code, "A");
}

TEST_F(CourrierTest, TheDataFileKeepsOnlyTheHeader) {
  TTableCourrier t(nullptr);
  NouvelleLettre(t, "A", {"texte"});
  NouvelleLettre(t, "B", {"texte"});
  TFluxMemoire f;
  ASSERT_TRUE(t.EcrireFlux(f));
  EXPECT_EQ(f.Taille(), t.TailleFlux());
  EXPECT_EQ(f.Taille(), 8);

  // Reading restores the last Id, ignores the count, and never gives again
  // an Id that a letter already loaded has.
  TFluxMemoire g;
  g.EcrireInt32(1);
  g.EcrireInt32(99);
  g.SetPosition(0);
  int32_t n = 0;
  ASSERT_TRUE(t.LireFlux(g, n));
  EXPECT_EQ(t.DernierId, 2);
  EXPECT_EQ(g.Restant(), 0);
  TTableCourrier vide(nullptr);
  g.SetPosition(0);
  ASSERT_TRUE(vide.LireFlux(g, n));
  EXPECT_EQ(vide.DernierId, 1);
}

// A model's title and code are written together or not at all: a code the
// table refuses as a key (here a table keeping each code once) leaves the
// title, the code and the subject as they were, and the answer is false.
TEST_F(CourrierTest, ANameWhoseCodeTheTableRefusesWritesNothing) {
  TTableCourrier t(nullptr);
  t.AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                   const int c = static_cast<const TCourrier*>(A)->Code.compare(static_cast<const TCourrier*>(B)->Code);
                   return (c > 0) - (c < 0);
                 }});
  TCourrier* a = t.AjouterModele("Titre A", "A");
  TCourrier* b = t.AjouterModele("Titre B", "B");
  ASSERT_TRUE(a && b);
  Messages.Vider();
  EXPECT_FALSE(t.Nommer(b, "Nouveau titre", "A"));
  EXPECT_EQ(b->Titre, "Titre B");
  EXPECT_EQ(b->Code, "B");
  EXPECT_EQ(b->Objet, "B");
  EXPECT_EQ(t.GetCourrierTrie(1), b);
  // Another code: both written, the subject following the code.
  EXPECT_TRUE(t.Nommer(b, "Nouveau titre", "C"));
  EXPECT_EQ(b->Titre, "Nouveau titre");
  EXPECT_EQ(b->Code, "C");
  EXPECT_EQ(b->Objet, "C");
  EXPECT_TRUE(Messages.Textes().empty());
}

TEST_F(CourrierTest, CopyAndDuplicate) {
  TTableCourrier t(nullptr);
  TCourrier* a = NouvelleLettre(t, "A", {"l1", "l2"});
  a->Objet = "objet";
  a->AvecEntete = 0;
  a->Reserve = 9;
  std::unique_ptr<TCourrier> d = a->Dupliquer(&t);
  EXPECT_EQ(d->Owner, &t);
  EXPECT_EQ(t.Nombre(), 1);
  EXPECT_EQ(d->Code, "A");
  EXPECT_EQ(d->Titre, "Titre A");
  EXPECT_EQ(d->Objet, "objet");
  EXPECT_EQ(d->AvecEntete, 0);
  EXPECT_EQ(d->Reserve, 0);
  EXPECT_EQ(d->Texte, a->Texte);
  std::vector<std::string> l;
  a->CopierTexte(false, l);
  EXPECT_EQ(l, a->Texte);
  l = {"nouveau"};
  a->CopierTexte(true, l);
  EXPECT_EQ(a->Texte, l);
}

}  // namespace

// The list of open bases: its folder, its two files, and opening a file
// without risking the open base.
#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "model/Courrier.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "support/Support.h"

class ListeBaseTest : public TestKova {};

TEST_F(ListeBaseTest, LaPremiereCreationPrepareBasesKOVAEtGardeLesValeursParDefaut) {
  ASSERT_FALSE(DossierExiste(Dossier + "Bases KOVA"));
  {
    TListeBase l;
    EXPECT_TRUE(DossierExiste(Dossier + "Bases KOVA"));
    ASSERT_NE(l.ParametreCFG, nullptr);
    ASSERT_NE(l.ParametreLOG, nullptr);
    EXPECT_EQ(l.EnteteCourrier(), &l.ParametreCFG->EnteteCourrier);
    EXPECT_EQ(l.NombreBases(), 0);
    // A first start has neither file yet: no message, both are written
    // when the list is freed.
    EXPECT_TRUE(Messages.Textes().empty());
    EXPECT_FALSE(FichierExiste(TParametreCFG::CheminFichier()));
    EXPECT_FALSE(FichierExiste(TParametreLOG::CheminFichier()));
  }
  EXPECT_TRUE(FichierExiste(TParametreCFG::CheminFichier()));
  EXPECT_TRUE(FichierExiste(TParametreLOG::CheminFichier()));
  EXPECT_TRUE(Messages.Textes().empty());
  // A later start changes nothing in the folder.
  std::filesystem::create_directories(Dossier + "Bases KOVA/dedans");
  TListeBase l;
  EXPECT_TRUE(DossierExiste(Dossier + "Bases KOVA/dedans"));
  EXPECT_TRUE(Messages.Textes().empty());
}

TEST_F(ListeBaseTest, UnFichierExistantIllisibleOuAbimeEstSignale) {
  struct Cas {
    const char* Nom;
    std::string Fichier;
    bool Illisible;
    const char* Message;
  };
  const Cas cas[] = {
      {"configuration abîmée", TParametreCFG::CheminFichier(), false, "Lecture du fichier de configuration impossible !"},
      {"configuration illisible", TParametreCFG::CheminFichier(), true,
       "Lecture du fichier de configuration impossible !"},
      {"connexion abîmée", TParametreLOG::CheminFichier(), false, "Lecture du fichier de connexion impossible !"},
      {"connexion illisible", TParametreLOG::CheminFichier(), true, "Lecture du fichier de connexion impossible !"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    std::filesystem::remove(TParametreCFG::CheminFichier());
    std::filesystem::remove(TParametreLOG::CheminFichier());
    EcrireTout(c.Fichier, c.Illisible ? std::string(200, '\0') : std::string("abc"));
    // Root reads whatever the mode says; the mode still shows the intent.
    if (c.Illisible) std::filesystem::permissions(c.Fichier, std::filesystem::perms::none);
    if (c.Illisible && ::access(c.Fichier.c_str(), R_OK) == 0) continue;
    Messages.Vider();
    {
      TListeBase l;
      ASSERT_NE(l.ParametreCFG, nullptr);
      ASSERT_NE(l.ParametreLOG, nullptr);
      EXPECT_TRUE(Messages.AMontre(c.Message));
    }
    std::filesystem::permissions(c.Fichier, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

TEST_F(ListeBaseTest, BaseHorsLimiteLeveUneOperationInvalide) {
  TListeBase l;
  TKOVABase* b = l.AjouterBase();
  EXPECT_EQ(l.Base(0), b);
  EXPECT_EQ(b->Owner, &l);
  EXPECT_EQ(l.NombreBases(), 1);
  for (int i : {-1, 1, 7}) {
    try {
      l.Base(i);
      ADD_FAILURE() << i;
    } catch (const EOperationInvalide& e) {
      EXPECT_STREQ(e.what(), "WinBase : Index base hors limite");
    }
  }
  l.ViderBases();
  EXPECT_EQ(l.NombreBases(), 0);
  EXPECT_THROW(l.Base(0), EOperationInvalide);
}

TEST_F(ListeBaseTest, UnFichierRefuseLaisseLaBaseOuverteEnPlace) {
  TListeBase l;
  TKOVABase* ouverte = l.AjouterBase();
  ouverte->SetAcompteFixe(4200);
  ASSERT_TRUE(ouverte->Enregistrer(Dossier + "Bon.kov"));
  ouverte->SetAcompteFixe(4300);  // unsaved work

  std::string mauvais("\xFF\x7F", 2);
  mauvais.append(40, '\x01');
  EcrireTout(Dossier + "Mauvais.kov", mauvais);
  Messages.Vider();
  EXPECT_EQ(l.OuvrirBase(Dossier + "Mauvais.kov"), nullptr);
  EXPECT_FALSE(Messages.Boites.empty());
  ASSERT_EQ(l.NombreBases(), 1);
  EXPECT_EQ(l.Base(0), ouverte);
  EXPECT_EQ(ouverte->AcompteFixe, 4300);
  EXPECT_EQ(ouverte->Modifie, 1);
  EXPECT_EQ(ouverte->Nom, "Bon.kov");

  TKOVABase* relue = l.OuvrirBase(Dossier + "Bon.kov");
  ASSERT_NE(relue, nullptr);
  EXPECT_EQ(l.NombreBases(), 1);
  EXPECT_EQ(l.Base(0), relue);
  EXPECT_EQ(relue->AcompteFixe, 4200);
  EXPECT_EQ(relue->Owner, &l);
}

TEST_F(ListeBaseTest, RouvrirLeFichierOuvertNeMontrePasLesLettresNonEnregistrees) {
  TListeBase l;
  TKOVABase* ouverte = l.AjouterBase();
  ASSERT_TRUE(ouverte->Enregistrer(Dossier + "Hotel.kov"));
  const std::string dossier = AvecSeparateur(ouverte->DossierCourriers());
  std::filesystem::create_directories(dossier);
  auto lettre = [](TKOVABase* B, const std::string& Code, const std::string& Chemin) {
    auto nouvelle = std::make_unique<TCourrier>(B->TableCourrierBase.get());
    nouvelle->Code = Code;
    nouvelle->Personnalise = 1;
    TCourrier* c = B->TableCourrierBase->Ajouter(true, std::move(nouvelle));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->EnregistrerFichier(Chemin));
  };
  lettre(ouverte, "GARDEE", dossier + "0001.cgh");
  ASSERT_TRUE(ouverte->Enregistrer(Dossier + "Hotel.kov"));
  // Written after the last save: closing without saving drops it.
  lettre(ouverte, "JETEE", dossier + "0002.cgh");

  TKOVABase* relue = l.OuvrirBase(Dossier + "Hotel.kov");
  ASSERT_NE(relue, nullptr);
  EXPECT_FALSE(std::filesystem::exists(dossier + "0002.cgh"));
  EXPECT_TRUE(std::filesystem::exists(dossier + "0001.cgh"));
  ASSERT_EQ(relue->TableCourrierBase->Nombre(), 1);
  EXPECT_EQ(relue->TableCourrierBase->GetCourrier(0)->Code, "GARDEE");
}

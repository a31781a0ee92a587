// The list of open bases: its folder, its two files, and opening a file
// without risking the open base.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "model/CoffretCadeau.h"
#include "model/Courrier.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Partenaire.h"
#include "support/Support.h"

// Starts the list of bases on an empty folder, on files of an earlier version, on damaged files
// and with a base already open, and checks the disk as well as the memory. Constructing the list
// prepares the folder and loads the configuration and connection settings; destroying it writes
// their files, so two tests enclose it in a block to look at what is left afterwards. Opening a
// file replaces the open base only when the reading succeeds, and after that the tests use only
// the returned pointer. Messages keeps the boxes shown and is cleared before an action whose
// messages are checked.
class ListeBaseTest : public TestKova {};

TEST_F(ListeBaseTest, LaPremiereCreationPrepareBasesKOVAEtGardeLesValeursParDefaut) {
  // The folder must be missing beforehand, or its presence below would prove nothing.
  ASSERT_FALSE(DossierExiste(Dossier + "Bases KOVA"));
  {
    TListeBase l;
    EXPECT_TRUE(DossierExiste(Dossier + "Bases KOVA"));
    ASSERT_NE(l.ParametreCFG, nullptr);
    ASSERT_NE(l.ParametreLOG, nullptr);
    // The header is the configuration's own object, not a copy, so a change made in one is seen
    // through the other. The pointer is good only as long as ParametreCFG lives.
    EXPECT_EQ(l.EnteteCourrier(), &l.ParametreCFG->EnteteCourrier);
    EXPECT_EQ(l.NombreBases(), 0);
    // A first start has neither file yet: no message, both are written
    // when the list is freed.
    EXPECT_TRUE(Messages.Textes().empty());
    // While the list lives, nothing has been written; the files found after the block therefore
    // come from its destruction.
    EXPECT_FALSE(FichierExiste(TParametreCFG::CheminFichier()));
    EXPECT_FALSE(FichierExiste(TParametreLOG::CheminFichier()));
  }
  EXPECT_TRUE(FichierExiste(TParametreCFG::CheminFichier()));
  EXPECT_TRUE(FichierExiste(TParametreLOG::CheminFichier()));
  EXPECT_TRUE(Messages.Textes().empty());
  // A later start changes nothing in the folder.
  std::filesystem::create_directories(Dossier + "Bases KOVA/dedans");
  // This start finds the two files written by the first list and must read them back without a
  // message.
  TListeBase l;
  EXPECT_TRUE(DossierExiste(Dossier + "Bases KOVA/dedans"));
  EXPECT_TRUE(Messages.Textes().empty());
}

// What an earlier version kept beside the executable joins the user's
// folders: moved when the user's folders lack it, never put over what they
// hold (the old file then stays where it was), and the last data file is
// remembered at its new place. The help pages stay with the program.
TEST_F(ListeBaseTest, LesFichiersDUneVersionPrecedenteRejoignentLesDossiersDeLUtilisateur) {
  namespace fs = std::filesystem;
  // The three roots are the program's folder, the user's data and the user's settings. Each ends
  // with a separator because file names are simply appended.
  const std::string ancien = Dossier + "programme/", donnees = Dossier + "donnees/", reglages = Dossier + "reglages/";
  for (const char* d : {"Bases KOVA/Hotel_ZOR", "Courrier", "KOVA.chm"}) fs::create_directories(ancien + d);
  fs::create_directories(donnees + "Bases KOVA");
  fs::create_directories(reglages);
  // Each file has its own content, so the text found at a path tells which copy is there. This
  // matters for Hotel.sav and KOVA_CG.cfg, which exist in both places.
  const std::vector<std::pair<std::string, std::string>> anciens = {{"Bases KOVA/Hotel.kov", "base"},
                                                                    {"Bases KOVA/Hotel_ZOR/0001.cgh", "lettre"},
                                                                    {"Bases KOVA/Hotel.sav", "copie ancienne"},
                                                                    {"Courrier/0001.crg", "modele"},
                                                                    {"KOVA_CG.cfg", "cfg ancien"},
                                                                    {"KOVA_CG.bak", "bak"},
                                                                    {"KOVAConnect.log", "log"},
                                                                    {"KOVA.cle", "cle"},
                                                                    {"KOVA.chm/index.html", "aide"}};
  for (const auto& [nom, contenu] : anciens) EcrireTout(ancien + nom, contenu);
  // Readable and writable by its owner only; the move must not widen these rights.
  fs::permissions(ancien + "KOVA.cle", fs::perms::owner_read | fs::perms::owner_write);
  // Already in the user's folders: kept as they are.
  EcrireTout(donnees + "Bases KOVA/Hotel.sav", "copie nouvelle");
  EcrireTout(donnees + "Bases KOVA/Autre.kov", "autre");
  EcrireTout(reglages + "KOVA_CG.cfg", "cfg nouveau");
  // The remembered path points into the old folder and would lead nowhere once Hotel.kov has
  // moved.
  EcrireCheminBase(ancien + "Bases KOVA/Hotel.kov");

  // The second pass finds most files already moved and the two conflicting ones still in both
  // places. It must change nothing, since the same call is repeated at a later start.
  for (int fois = 0; fois < 2; ++fois) {
    SCOPED_TRACE(fois == 0 ? "first start" : "next start");
    TListeBase::ReprendreFichiersProgramme(ancien, donnees, reglages);
    const std::vector<std::pair<std::string, std::string>> attendus = {
        {donnees + "Bases KOVA/Hotel.kov", "base"},
        {donnees + "Bases KOVA/Hotel_ZOR/0001.cgh", "lettre"},
        {donnees + "Bases KOVA/Hotel.sav", "copie nouvelle"},
        {donnees + "Bases KOVA/Autre.kov", "autre"},
        {donnees + "Courrier/0001.crg", "modele"},
        {reglages + "KOVA_CG.cfg", "cfg nouveau"},
        {reglages + "KOVA_CG.bak", "bak"},
        {reglages + "KOVAConnect.log", "log"},
        {reglages + "KOVA.cle", "cle"},
        // Left where they were: one the user's folder already had, and the
        // program's own pages.
        {ancien + "Bases KOVA/Hotel.sav", "copie ancienne"},
        {ancien + "KOVA_CG.cfg", "cfg ancien"},
        {ancien + "KOVA.chm/index.html", "aide"}};
    for (const auto& [chemin, contenu] : attendus) {
      SCOPED_TRACE(chemin);
      EXPECT_EQ(LireTout(chemin), contenu);
    }
    // These are moved, not copied. Courrier goes as a folder, while the old Bases KOVA is not in
    // this list because it still holds Hotel.sav.
    for (const char* parti :
         {"Bases KOVA/Hotel.kov", "Bases KOVA/Hotel_ZOR", "Courrier", "KOVA.cle", "KOVAConnect.log"})
      EXPECT_FALSE(fs::exists(ancien + parti)) << parti;
    // The mask keeps only the read, write and execute bits for the comparison.
    EXPECT_EQ(fs::status(reglages + "KOVA.cle").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::string dernier;
    LireCheminBase(dernier);
    EXPECT_EQ(dernier, donnees + "Bases KOVA/Hotel.kov");
  }
}

TEST_F(ListeBaseTest, UnFichierExistantIllisibleOuAbimeEstSignale) {
  struct Cas {
    const char* Nom;
    std::string Fichier;
    // True takes away the rights on the file; False leaves it readable with a content too short to
    // be valid.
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
    // Both files go before each case, because freeing the list writes them. With only the tested
    // file put back, the message can come from that one alone, as a missing file gives none.
    std::filesystem::remove(TParametreCFG::CheminFichier());
    std::filesystem::remove(TParametreLOG::CheminFichier());
    EcrireTout(c.Fichier, c.Illisible ? std::string(200, '\0') : std::string("abc"));
    // Root reads whatever the mode says; the mode still shows the intent.
    if (c.Illisible) std::filesystem::permissions(c.Fichier, std::filesystem::perms::none);
    // The case is skipped when the file can still be read. Its rights stay at none, but the
    // removal at the start of the next case needs rights on the folder, not on the file.
    if (c.Illisible && ::access(c.Fichier.c_str(), R_OK) == 0) continue;
    Messages.Vider();
    {
      TListeBase l;
      // A failed reading still leaves both objects in place, so the rest of the program may use
      // them without a test for null.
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
  // With one base only index 0 is valid: -1 is just below it, 1 just past the end and 7 well
  // beyond.
  for (int i : {-1, 1, 7}) {
    try {
      l.Base(i);
      // Reached only when nothing was thrown; the loop then goes on with the next index.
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
  // The file holds 4200 and the memory 4300, so the amount tells later which of the two a base
  // came from.
  ouverte->SetAcompteFixe(4300);  // unsaved work

  std::string mauvais("\xFF\x7F", 2);
  mauvais.append(40, '\x01');
  EcrireTout(Dossier + "Mauvais.kov", mauvais);
  Messages.Vider();
  // A refused file gives null and a message. The open base must keep its unsaved 4300, its mark of
  // change and its name, so the reading cannot have gone through it.
  EXPECT_EQ(l.OuvrirBase(Dossier + "Mauvais.kov"), nullptr);
  EXPECT_FALSE(Messages.Boites.empty());
  ASSERT_EQ(l.NombreBases(), 1);
  EXPECT_EQ(l.Base(0), ouverte);
  EXPECT_EQ(ouverte->AcompteFixe, 4300);
  EXPECT_EQ(ouverte->Modifie, 1);
  EXPECT_EQ(ouverte->Nom, "Bon.kov");

  // On success the new base takes the place of the old one instead of joining it. The count stays
  // at 1 and the amount is back to the saved 4200.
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
  // This first save gives the base its file name, and the letters folder is derived from that
  // name.
  ASSERT_TRUE(ouverte->Enregistrer(Dossier + "Hotel.kov"));
  // The path is kept as a string of its own because the base it comes from is replaced further
  // down.
  const std::string dossier = AvecSeparateur(ouverte->DossierCourriers());
  std::filesystem::create_directories(dossier);
  // Adds a letter to the table, which takes ownership of it, then writes its file. A failed ASSERT
  // leaves only this lambda, and the test goes on after the call.
  auto lettre = [](TKOVABase* B, const std::string& Code, const std::string& Chemin) {
    auto nouvelle = std::make_unique<TCourrier>(B->TableCourrierBase.get());
    nouvelle->Code = Code;
    nouvelle->Personnalise = 1;
    TCourrier* c = B->TableCourrierBase->Ajouter(true, std::move(nouvelle));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->EnregistrerFichier(Chemin));
  };
  lettre(ouverte, "GARDEE", dossier + "0001.cgh");
  // The second save puts GARDEE in the data file. Without it, both letters would be unsaved.
  ASSERT_TRUE(ouverte->Enregistrer(Dossier + "Hotel.kov"));
  // Written after the last save: closing without saving drops it.
  lettre(ouverte, "JETEE", dossier + "0002.cgh");

  TKOVABase* relue = l.OuvrirBase(Dossier + "Hotel.kov");
  ASSERT_NE(relue, nullptr);
  // The data file never knew JETEE, but its letter file is on disk and has to go when the base is
  // closed unsaved. The saved letter's file, in the same folder, must survive.
  EXPECT_FALSE(std::filesystem::exists(dossier + "0002.cgh"));
  EXPECT_TRUE(std::filesystem::exists(dossier + "0001.cgh"));
  ASSERT_EQ(relue->TableCourrierBase->Nombre(), 1);
  EXPECT_EQ(relue->TableCourrierBase->GetCourrier(0)->Code, "GARDEE");
}

// The configuration's footers are those of the new documents of a new base
// and of a file opened, each kind its own.
TEST_F(ListeBaseTest, UneBaseOuverteOuCreeePrendLesPiedsDePageDeLaConfiguration) {
  using TLignes = std::vector<std::string>;
  TListeBase l;
  TParametreCFG& CFG = *l.ParametreCFG;
  // Four different texts, so a footer given to the wrong kind of document shows up. They are set
  // before any base exists, because the base added below must have them from its creation.
  CFG.PiedFacture = {"Merci", "de votre visite"};
  CFG.PiedAvoir() = {"Avoir"};
  CFG.PiedCoffret() = {"Coffret"};
  CFG.PiedPartenaire() = {"Partenaire"};
  // Used for both bases, so that a created one and a read one are held to the same result.
  auto Verifier = [&](TKOVABase& B) {
    EXPECT_EQ(B.TableFacture->PiedDefaut(), (TLignes{"Merci", "de votre visite"}));
    EXPECT_EQ(B.TableFactureAvoir->PiedDefaut(), TLignes{"Avoir"});
    EXPECT_EQ(B.TableRelationFactureCoffret->PiedDefaut, TLignes{"Coffret"});
    EXPECT_EQ(B.TableRelationVentePartenaire->PiedDefaut, TLignes{"Partenaire"});
  };
  TKOVABase* nouvelle = l.AjouterBase();
  {
    SCOPED_TRACE("a new base");
    Verifier(*nouvelle);
  }
  ASSERT_TRUE(nouvelle->Enregistrer(Dossier + "Hotel.kov"));
  // Opening builds another base object, whose tables need the footers given to them again.
  TKOVABase* relue = l.OuvrirBase(Dossier + "Hotel.kov");
  ASSERT_NE(relue, nullptr);
  {
    SCOPED_TRACE("a file opened");
    Verifier(*relue);
  }
}

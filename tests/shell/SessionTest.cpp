// The shell's decisions that need no window: the title, the names typed for
// a file, when a temporary copy is due, the table of views, the home page's
// display table, the button bar's states.
#include <map>
#include <set>

#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dates.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/TaxeSejour.h"
#include "shell/AffAccueil.h"
#include "shell/BoutonAffichage.h"
#include "shell/ServicesEcrans.h"
#include "shell/Session.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"
#include "support/Support.h"

// With no file open the title stays bare, whatever the name and the modified flag. "Sans nom" in
// any case is the name of a file not saved yet and is shown with its capital; "Sans nom.kov" is an
// ordinary name and is put in lower case like the others.
TEST(Titre, SelonLeFichierSonNomEtSesModifications) {
  const struct {
    bool Ouvert;
    const char* Nom;
    bool Modifie;
    const char* Attendu;
  } Cas[] = {
      {false, "", false, "KOVA V5"},
      {false, "Hotel.kov", true, "KOVA V5"},
      {true, "Sans nom", false, "KOVA V5 : Sans nom"},
      {true, "SANS NOM", false, "KOVA V5 : Sans nom"},
      {true, "sans nom", true, "KOVA V5 : Sans nom (Modifiée)"},
      {true, "Hotel.kov", false, "KOVA V5 : hotel.kov"},
      {true, "Les TILLEULS 2026.kov", true, "KOVA V5 : les tilleuls 2026.kov (Modifiée)"},
      // Only A-Z fold: the accented capital stays.
      {true, "ÉTÉ.kov", false, "KOVA V5 : ÉtÉ.kov"},
      {true, "Sans nom.kov", false, "KOVA V5 : sans nom.kov"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    EXPECT_EQ(TexteTitre(C.Ouvert, C.Nom, C.Modifie), C.Attendu);
  }
}

TEST(NomFichier, SansSeparateurNiRemontee) {
  // Spaces around a name are accepted, but not a name made only of them. Separators of both kinds
  // are refused, as are control characters such as a tab and two dots in a row anywhere, so
  // "Hotel..kov" fails too.
  const std::pair<const char*, bool> Cas[] = {
      {"Hotel", true},        {"  Les Tilleuls 2026 ", true},
      {"Hôtel.kov", true},    {"", false},
      {"   ", false},         {"../Hotel", false},
      {"..", false},          {"a/b", false},
      {"/etc/passwd", false}, {"C:\\Bases\\x", false},
      {"Hotel..kov", false},  {"x\ty", false},
  };
  for (const auto& [Nom, Valide] : Cas) {
    SCOPED_TRACE(Nom);
    EXPECT_EQ(NomFichierValide(Nom), Valide);
  }
}

TEST(CopieTemporaire, LIntervalleCompteDepuisLaPremiereModificationAPresMinuit) {
  const TDateHeure Veille = EncoderDate(2026, 12, 12);
  const TDateHeure Lendemain = EncoderDate(2026, 12, 13);
  // The base keeps the time of day of the change, made on the eve.
  const TDateHeure Changement = EncoderHeure(23, 55);
  // Settings 1, 2 and 3 stand for 15, 30 and 60 minutes, and the interval must be exceeded, not
  // just reached. From 23:55, 00:10 is exactly 15 minutes and not due, and one second later it is.
  // For 30 minutes, 00:20 is 25 minutes and 00:26 is 31; for 60, 00:54 is 59 and 00:56 is 61.
  // Settings 0 and 9 give no copy even after five hours.
  const struct {
    const char* Quoi;
    TDateHeure Maintenant;
    uint8_t Frequence;
    bool Attente;
    bool Due;
  } Cas[] = {
      {"23:59 le soir même", Veille + EncoderHeure(23, 59), 1, true, false},
      {"00:09 le lendemain", Lendemain + EncoderHeure(0, 9), 1, true, false},
      {"00:10 pile: pas encore passé", Lendemain + EncoderHeure(0, 10), 1, true, false},
      {"00:10:01", Lendemain + EncoderHeure(0, 10, 1), 1, true, true},
      {"30 minutes: pas à 00:20", Lendemain + EncoderHeure(0, 20), 2, true, false},
      {"30 minutes: à 00:26", Lendemain + EncoderHeure(0, 26), 2, true, true},
      {"60 minutes: à 00:56", Lendemain + EncoderHeure(0, 56), 3, true, true},
      {"60 minutes: pas à 00:54", Lendemain + EncoderHeure(0, 54), 3, true, false},
      {"arrêt", Lendemain + EncoderHeure(5, 0), 0, true, false},
      {"réglage inconnu", Lendemain + EncoderHeure(5, 0), 9, true, false},
      {"aucun changement en attente", Lendemain + EncoderHeure(5, 0), 1, false, false},
      {"le lendemain à 23:54", Lendemain + EncoderHeure(23, 54), 1, true, true},
      // Only the time of day is kept: 00:01 is six minutes after 23:55.
      {"trois jours plus tard", Lendemain + 2 + EncoderHeure(0, 1), 1, true, false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    EXPECT_EQ(CopieTemporaireDue(C.Maintenant, Changement, C.Frequence, C.Attente), C.Due);
  }
}

// --- the table of views -------------------------------------------------------------

TEST(TableAffichage, CinquanteVuesAuxTagsUniquesDontChaqueFilsExiste) {
  const auto& Vues = DescriptionsVues();
  ASSERT_EQ(Vues.size(), 50u);
  // Sets drop duplicates, so a size of 50 at the end proves that no tag and no name is used twice.
  std::set<int32_t> Tags;
  std::set<std::string> Noms;
  for (const auto& V : Vues) {
    SCOPED_TRACE(V.Nom);
    Tags.insert(V.Tag);
    Noms.insert(V.Nom);
    // A tag is 0, kept for the first view of the table, or a number of eight digits.
    EXPECT_TRUE(V.Tag == 0 || (V.Tag >= 10000000 && V.Tag <= 99999999));
    // Only a fixed child can be checked from the table alone; the others depend on the display
    // state and are covered by the next test.
    if (V.Choix == TChoixFils::Fixe) {
      EXPECT_NE(DescriptionVue(V.FilsFixe), nullptr);
    }
  }
  EXPECT_EQ(Tags.size(), 50u);
  EXPECT_EQ(Noms.size(), 50u);
  EXPECT_EQ(Vues.front().Tag, 0);
  // An unknown tag gives null, which is what makes the check on fixed children above meaningful.
  EXPECT_EQ(DescriptionVue(12345678), nullptr);
}

TEST(TableAffichage, LeFilsChoisiSuitLOctetRetenu) {
  // Shared by all the rows and not reset, so a value set in one row is still there in the
  // following ones. A new row should set the field its result depends on.
  TEtatAffichage E;
  // A remembered value picks the child to show: planning 0 gives 20100000 and 2 gives 20300000.
  // Past the last choice the result is 0, no child, as for planning 3 or resource 12. SousVueHote
  // differs: 0 and 7 both fall back to 30201000.
  const struct {
    int32_t Tag;
    std::function<void(TEtatAffichage&)> Regler;
    int32_t Fils;
  } Cas[] = {
      {20000000, [](TEtatAffichage& e) { e.SousVuePlanning = 0; }, 20100000},
      {20000000, [](TEtatAffichage& e) { e.SousVuePlanning = 2; }, 20300000},
      {20000000, [](TEtatAffichage& e) { e.SousVuePlanning = 3; }, 0},
      {30000000, [](TEtatAffichage& e) { e.SousVueRessource = 4; }, 30410000},
      {30000000, [](TEtatAffichage& e) { e.SousVueRessource = 11; }, 31000000},
      {30000000, [](TEtatAffichage& e) { e.SousVueRessource = 12; }, 0},
      {30100000, [](TEtatAffichage& e) { e.SousVueHebergement = 1; }, 30101000},
      {30100000, [](TEtatAffichage& e) { e.SousVueHebergement = 2; }, 30102000},
      {30100000, [](TEtatAffichage& e) { e.SousVueHebergement = 0; }, 0},
      {30200000, [](TEtatAffichage& e) { e.SousVueHote = 2; }, 30202000},
      {30200000, [](TEtatAffichage& e) { e.SousVueHote = 3; }, 30202020},
      {30200000, [](TEtatAffichage& e) { e.SousVueHote = 0; }, 30201000},
      {30200000, [](TEtatAffichage& e) { e.SousVueHote = 7; }, 30201000},
      {30500000, [](TEtatAffichage& e) { e.LienForfait = 1; }, 30502000},
      {30510000, [](TEtatAffichage& e) { e.LienForfait = 0; }, 30301000},
      {30410000, [](TEtatAffichage&) {}, 30301000},
      {31000000, [](TEtatAffichage& e) { e.SousVueAutreRessource = 3; }, 31004000},
      {40000000, [](TEtatAffichage& e) { e.SousVueComptabilite = 11; }, 41200000},
      {40600000, [](TEtatAffichage&) {}, 40601000},
      {41000000, [](TEtatAffichage&) {}, 41001000},
      {10000000, [](TEtatAffichage&) {}, 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Tag);
    C.Regler(E);
    EXPECT_EQ(TagFilsChoisi(C.Tag, E), C.Fils);
  }
}

// The reverse of the previous test: showing a view records what is needed to come back to it.
TEST(TableAffichage, LActivationRetientSectionEtSousVue) {
  TEtatAffichage E;
  StockerActivation(40000000, E);
  // The stored number is not read off the tag's digits: 40700000 gives 6 and 30900000 gives 10.
  StockerActivation(40700000, E);
  EXPECT_EQ(E.Section, 4);
  EXPECT_EQ(E.SousVueComptabilite, 6);
  StockerActivation(30900000, E);
  EXPECT_EQ(E.SousVueRessource, 10);
  StockerActivation(20300000, E);
  EXPECT_EQ(E.SousVuePlanning, 2);
  // A detail stores nothing.
  const TEtatAffichage Avant = E;
  StockerActivation(30202000, E);
  EXPECT_EQ(E.Section, Avant.Section);
  EXPECT_EQ(E.SousVueHote, Avant.SousVueHote);
}

TEST(TableAffichage, ContexteDAideSelonCeQuiEstAffiche) {
  // A sub-view counts only in its own section: section 1 gives 10000 in spite of the 5 and 3
  // beside it. In section 3, resources 5 and 6 share one help page.
  const struct {
    uint8_t Section, Ressource, Comptabilite;
    int32_t Contexte;
  } Cas[] = {{0, 0, 0, 10000}, {1, 5, 3, 10000}, {2, 0, 0, 11000}, {3, 0, 0, 10050}, {3, 5, 0, 12030},
             {3, 6, 0, 12030}, {3, 8, 0, 10060}, {3, 9, 0, 10020}, {4, 0, 3, 13000}, {4, 0, 0, 10020}};
  for (const auto& C : Cas) {
    // The casts make the numbers readable: a uint8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << int(C.Section) << "/" << int(C.Ressource) << "/" << int(C.Comptabilite));
    TEtatAffichage E;
    E.Section = C.Section;
    E.SousVueRessource = C.Ressource;
    E.SousVueComptabilite = C.Comptabilite;
    EXPECT_EQ(ContexteAide(E), C.Contexte);
  }
}

// --- the home page's display table ------------------------------------------------------

class AffAccueil : public TestKova {};

TEST_F(AffAccueil, LeDernierFichierNeSeRouvreQueSIlExiste) {
  TTableAffAccueil T;
  T.Remplir();
  EXPECT_TRUE(T.CheminDernierFichier.empty());
  EXPECT_FALSE(T.PeutRouvrir());
  // Restoring from the server does not depend on a last file, so this button stays active.
  EXPECT_TRUE(T.Ligne(TTableAffAccueil::BtnRestaurer).Actif);

  const std::string Chemin = Dossier + "Hotel.kov";
  EcrireCheminBase(Chemin);
  // The table reflects the moment it was filled, so it is filled again after each change.
  T.Remplir();
  EXPECT_EQ(T.CheminDernierFichier, Chemin);
  EXPECT_FALSE(T.PeutRouvrir()) << "the registry points to a file that no longer exists";
  // One byte that is no valid base is enough: only the existence of the file is looked at here,
  // not its contents.
  EcrireTout(Chemin, "x");
  T.Remplir();
  EXPECT_TRUE(T.PeutRouvrir());
  EXPECT_EQ(T.Ligne(TTableAffAccueil::BtnReOuvrir).Legende, "Ouvrir le dernier fichier utilisé");
}

TEST_F(AffAccueil, DispositionDansLePanneau) {
  TTableAffAccueil T;
  // A panel of 1000 by 700 and a logo of 96 by 96. The margin of 12 on each side leaves a picture
  // of 976 by 676.
  T.Disposer(1000, 700, 96, 96);
  using L = TTableAffAccueil;
  EXPECT_EQ(T.Ligne(L::ImageFond).Rect, (TRectangleAff{12, 12, 976, 676}));
  // The labels are stacked without gaps, each starting where the one before ends: 12 + 45 = 57, 57
  // + 35 = 92, 92 + 23 = 115.
  EXPECT_EQ(T.Ligne(L::LabelKOVA).Rect, (TRectangleAff{12, 12, 976, 45}));
  EXPECT_EQ(T.Ligne(L::LabelGestion).Rect, (TRectangleAff{12, 57, 976, 35}));
  EXPECT_EQ(T.Ligne(L::LabelPlanning).Rect, (TRectangleAff{12, 92, 976, 23}));
  EXPECT_EQ(T.Ligne(L::LabelHebergement).Rect, (TRectangleAff{12, 115, 976, 23}));
  // The logo sits 5 inside the lower right corner of the picture, at 887, 587.
  EXPECT_EQ(T.Ligne(L::ImageLogo).Rect, (TRectangleAff{12 + 976 - 5 - 96, 12 + 676 - 5 - 96, 96, 96}));
  // Listed from top to bottom. The first button is at 440 and the step of 62 is the height of 50
  // plus a gap of 12, so the last ends at 676, 12 above the bottom of the picture.
  const L::TLigne Boutons[] = {L::BtnNouveau, L::BtnOuvrir, L::BtnReOuvrir, L::BtnRestaurer};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(T.Ligne(Boutons[i]).Rect, (TRectangleAff{36, 12 + 676 - 248 + 62 * i, 360, 50}));
  // A panel smaller than its margins gives an empty picture, never a
  // negative size.
  T.Disposer(10, 10, 96, 96);
  EXPECT_EQ(T.Ligne(L::ImageFond).Rect.Largeur, 0);
  EXPECT_EQ(T.Ligne(L::ImageFond).Rect.Hauteur, 0);
}

// --- the button bar and the area panels --------------------------------------------------

class EtatBoutons : public TestKova {
protected:
  void TearDown() override {
    // The screen services are global to the program; putting back a default object keeps one test
    // from affecting the next.
    ServicesEcrans() = TServicesEcrans{};
    TestKova::TearDown();
  }
};

// A null base gives the default state, and the section passed with it is ignored.
TEST_F(EtatBoutons, SansFichierRienNestMontre) { EXPECT_EQ(CalculerEtatBoutons(nullptr, 3), TEtatBoutonAffichage{}); }

TEST_F(EtatBoutons, LesOptionsDeLaBaseMontrentLeursEntrees) {
  // A base as newly created: these expectations fix which entries its default options show.
  TKOVABase B;
  TEtatBoutonAffichage E = CalculerEtatBoutons(&B, 3);
  EXPECT_TRUE(E.Visibles);
  EXPECT_FALSE(E.PlanningActif) << "no accommodation unit yet";
  EXPECT_EQ(E.BoutonEnfonce, 3);
  EXPECT_TRUE(E.Repas);
  EXPECT_TRUE(E.Depenses);
  EXPECT_TRUE(E.TVA);
  EXPECT_FALSE(E.AutresPrestations || E.FraisSejour || E.Coffrets || E.Partenaires || E.Compteurs || E.TaxesSejour ||
               E.ForfaitsPrestation);

  // Each option is turned to the opposite of its default, so that an entry that did not follow it
  // would be noticed.
  B.AvecTableHotes = 0;
  B.AvecFrais = B.AvecCoffrets = B.AvecPartenaires = B.AvecPlanningsAnnexes = 1;
  B.ReleveTVA = 0;
  // A unit with a meter and a flat-rate tourist tax.
  THebergement* Ch = B.TableHebergement->CreerHebergement("Chambre", 0, 1, 2, 0);
  // Must stop the test on failure, because the next line reads the Id of this unit.
  ASSERT_NE(Ch, nullptr);
  ASSERT_NE(B.TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 165, B.PremierJour()), nullptr);
  // The state is a snapshot of the base and has to be computed again after the changes.
  E = CalculerEtatBoutons(&B, 1);
  EXPECT_FALSE(E.Repas);
  EXPECT_FALSE(E.TVA);
  EXPECT_TRUE(E.FraisSejour && E.Coffrets && E.Partenaires && E.AutresPrestations && E.Compteurs && E.TaxesSejour);
  // None of the changes above concerns this entry, so it stays hidden.
  EXPECT_FALSE(E.ForfaitsPrestation);
  EXPECT_EQ(E.BoutonEnfonce, 0) << "the home section puts no section button down";
}

TEST(Zones, LesBoutonsCachesNePrennentPasDePlace) {
  // The first button is at 2 and each visible one takes 68. A hidden one gets -1 and the next
  // moves into its place, so the third goes from 138 to 70.
  EXPECT_EQ(PositionsBoutons({true, true, true}), (std::vector<int>{2, 70, 138}));
  EXPECT_EQ(PositionsBoutons({true, false, true}), (std::vector<int>{2, -1, 70}));
  // The resources without meals, meters, service packages, fees, gift
  // boxes and partners.
  EXPECT_EQ(PositionsBoutons({true, true, true, false, false, true, false, false, true, false, false, true}),
            (std::vector<int>{2, 70, 138, -1, -1, 206, -1, -1, 274, -1, -1, 342}));
}

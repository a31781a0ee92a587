/*
 * Exercises TParametreCFG, the settings kept in KOVA_CG.cfg, against real files in the test
 * folder. Remplir builds a configuration, ComparerChamps compares two after a round trip, and
 * FichierVersion1 makes old-layout bytes for the reader. The life cycle under test is: Charger
 * reads the file or sets the defaults, a change raises Modifie, Enregistrer writes and keeps the
 * previous file as KOVA_CG.bak, and the destructor writes what is still pending. Several tests
 * therefore hold a configuration in its own block, whose closing brace is a step of the test.
 * Error boxes are collected in Messages; the two stored secrets depend on KOVA.cle.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/OperationsFichier.h"
#include "model/CleInstallation.h"
#include "model/LignesTexte.h"
#include "model/ParametreCFG.h"
#include "support/Support.h"

namespace {

class ParametreCFGTest : public TestKova {
protected:
  std::string Chemin() const { return Dossier + "KOVA_CG.cfg"; }
};

// Keeps the nine permission bits, so the result compares directly with an octal value such as
// 0600. A path that cannot be examined records a failure naming it, but the calling test goes on.
unsigned Mode(const std::string& Chemin) {
  struct stat st {};
  EXPECT_EQ(::stat(Chemin.c_str(), &st), 0) << Chemin;
  return st.st_mode & 0777;
}

// The backup code for a folder name, as the maker gives it.
std::string CodeSauvegarde(const std::string& DossierDistant) {
  std::string code;
  // The code comes back through the second argument, not as a return value.
  TCryptageChaine().Chiffrer(DossierDistant, code);
  return code;
}

// Gives the settings values that differ from the defaults: port 587 against 25, margins -7 and 300
// against 100 and 50, the flags inverted. A field dropped on the way to the file or back then
// shows as a difference instead of being hidden by its default.
void Remplir(TParametreCFG& C) {
  C.Regles.AjouterRegleDefaut();
  C.Regles.AjouterRegle("Booking");
  // Index 1 is the rule just added by name; the default rule added before it holds index 0.
  C.Regles.Regle(1)->SetMotCle(3, CP("Société :"));
  C.EnteteCourrier.SetNomGerant("Anne Roux");
  C.EnteteCourrier.SetMail("anne@gite.test");
  C.EnteteCourrier.Logo.clear();
  // Goes through the setter, not the field, because the setter also works out DossierSauvegarde
  // from the code.
  C.SetMotDePasseSauvegarde(CodeSauvegarde("gite-roux"));
  C.SauvegardeAutomatique = 0;
  C.ServeurSMTP = "smtp.gite.test";
  C.UtilisateurSMTP = "anne";
  C.MotDePasseSMTP = "s3cr3t-smtp-mot";
  C.PortSMTP = 587;
  C.Authentification = 1;
  C.MentionCCI = "CCI Vaucluse";
  C.MentionAPE = "5520Z";
  C.MentionTVAIntra = "FR00123456789";
  C.MentionSiret = "123 456 789 00012";
  C.MentionStatut = "EI";
  C.FactureEconomique = 1;
  C.PapierPerso = 1;
  // The two margins test the range of the stored field: -7 needs a sign and 300 does not fit in
  // one byte.
  C.MargeHaute = -7;
  C.MargeBasse = 300;
  C.AvecTitresBlocs = 0;
  C.AvecTotauxPartiels = 0;
  C.FrequenceSauvegardeTemporaire = 3;
  C.TypeEtablissement = 4;
  C.DecalagePlanning = 0;
  // The four footers differ in shape: three lines with an empty last one, one line, none, and two.
  // The empty last line must come back as a line, and the footer without lines must come back
  // without any.
  C.PiedFacture = {"{\\rtf1 Merci", CP("de votre séjour}"), ""};
  C.PiedFactureCoffret = {"coffret"};
  C.PiedFacturePartenaire = {};
  C.PiedFactureAvoir = {"avoir 1", "avoir 2"};
  C.MentionTVA = "TVA sur les encaissements";
}

// Compares field by field so that a failure names the setting. The ASSERT on the number of rules
// guards the indexing below it; it leaves this helper, while the calling test continues with its
// own checks.
void ComparerChamps(const TParametreCFG& A, const TParametreCFG& B) {
  ASSERT_EQ(A.Regles.Nombre(), B.Regles.Nombre());
  for (int i = 0; i < A.Regles.Nombre(); ++i) {
    EXPECT_EQ(A.Regles.Regle(i)->Id, B.Regles.Regle(i)->Id);
    EXPECT_EQ(A.Regles.Regle(i)->Nom, B.Regles.Regle(i)->Nom);
    EXPECT_EQ(A.Regles.Regle(i)->MotsCles, B.Regles.Regle(i)->MotsCles);
  }
  EXPECT_EQ(A.Regles.DernierId, B.Regles.DernierId);
  EXPECT_EQ(A.EnteteCourrier.NomGerant, B.EnteteCourrier.NomGerant);
  EXPECT_EQ(A.EnteteCourrier.Mail, B.EnteteCourrier.Mail);
  EXPECT_EQ(A.MotDePasseSauvegarde, B.MotDePasseSauvegarde);
  // The folder name has no place of its own in the file: equality here shows that reading worked
  // it out again from the backup code.
  EXPECT_EQ(A.DossierSauvegarde, B.DossierSauvegarde);
  EXPECT_EQ(A.SauvegardeAutomatique, B.SauvegardeAutomatique);
  EXPECT_EQ(A.ServeurSMTP, B.ServeurSMTP);
  EXPECT_EQ(A.UtilisateurSMTP, B.UtilisateurSMTP);
  EXPECT_EQ(A.MotDePasseSMTP, B.MotDePasseSMTP);
  EXPECT_EQ(A.PortSMTP, B.PortSMTP);
  EXPECT_EQ(A.Authentification, B.Authentification);
  EXPECT_EQ(A.MentionCCI, B.MentionCCI);
  EXPECT_EQ(A.MentionAPE, B.MentionAPE);
  EXPECT_EQ(A.MentionTVAIntra, B.MentionTVAIntra);
  EXPECT_EQ(A.MentionSiret, B.MentionSiret);
  EXPECT_EQ(A.MentionStatut, B.MentionStatut);
  EXPECT_EQ(A.FactureEconomique, B.FactureEconomique);
  EXPECT_EQ(A.PapierPerso, B.PapierPerso);
  EXPECT_EQ(A.MargeHaute, B.MargeHaute);
  EXPECT_EQ(A.MargeBasse, B.MargeBasse);
  EXPECT_EQ(A.AvecTitresBlocs, B.AvecTitresBlocs);
  EXPECT_EQ(A.AvecTotauxPartiels, B.AvecTotauxPartiels);
  EXPECT_EQ(A.FrequenceSauvegardeTemporaire, B.FrequenceSauvegardeTemporaire);
  EXPECT_EQ(A.TypeEtablissement, B.TypeEtablissement);
  EXPECT_EQ(A.DecalagePlanning, B.DecalagePlanning);
  EXPECT_EQ(A.PiedFacture, B.PiedFacture);
  EXPECT_EQ(A.PiedFactureCoffret, B.PiedFactureCoffret);
  EXPECT_EQ(A.PiedFacturePartenaire, B.PiedFacturePartenaire);
  EXPECT_EQ(A.PiedFactureAvoir, B.PiedFactureAvoir);
  EXPECT_EQ(A.MentionTVA, B.MentionTVA);
}

// Without a file, Charger still answers true and shows no box: the defaults are set in memory and
// marked as a pending change.
TEST_F(ParametreCFGTest, FirstStartHasTheDefaultsAndReadsBackIdentical) {
  TParametreCFG c;
  ASSERT_TRUE(c.Charger());
  EXPECT_TRUE(Messages.Boites.empty());
  ASSERT_EQ(c.Regles.Nombre(), 1);
  EXPECT_EQ(c.Regles.Regle(0)->Nom, CP("Régle 1"));
  std::string m;
  c.Regles.Regle(0)->MotCle(0, m);
  EXPECT_EQ(m, "Civ. :");
  c.Regles.Regle(0)->MotCle(17, m);
  EXPECT_EQ(m, "Nb. Offerts :");
  EXPECT_EQ(c.PortSMTP, 25);
  EXPECT_EQ(c.FrequenceSauvegardeTemporaire, 2);
  // The defaults are pending: the file is written when the configuration is
  // freed, not before.
  EXPECT_EQ(c.Modifie, 1);
  // The installation's key is made at the first start, for its owner only.
  EXPECT_EQ(Mode(Dossier + "KOVA.cle"), 0600u);
  EXPECT_FALSE(std::filesystem::exists(Chemin()));

  ASSERT_TRUE(c.Enregistrer());
  const std::string a = LireTout(Chemin());
  EXPECT_EQ(Mode(Chemin()), 0600u);

  TParametreCFG d;
  ASSERT_TRUE(d.Charger());
  ComparerChamps(c, d);
  ASSERT_TRUE(d.Enregistrer());
  // Enregistrer called directly writes even when nothing was changed. The content stays the same
  // to the byte, and the file it replaced, equally identical, becomes the ".bak".
  EXPECT_EQ(LireTout(Chemin()), a);
  EXPECT_EQ(LireTout(Dossier + "KOVA_CG.bak"), a);
}

// Two checks complete each other: the fields must match after reading, and the second writing must
// give the first one's bytes, which also covers what ComparerChamps does not look at.
TEST_F(ParametreCFGTest, EveryFieldWrittenReadAndWrittenAgainIsIdentical) {
  TParametreCFG c;
  Remplir(c);
  // Makes sure the code was decoded before saving; two empty folder names would compare equal
  // later and prove nothing.
  ASSERT_EQ(c.DossierSauvegarde, "gite-roux");
  ASSERT_TRUE(c.Enregistrer());
  const std::string a = LireTout(Chemin());

  TParametreCFG d;
  ASSERT_TRUE(d.Charger());
  ComparerChamps(c, d);
  ASSERT_TRUE(d.Enregistrer());
  EXPECT_EQ(LireTout(Chemin()), a);
}

// Every byte at its place: version 2 and sub-version 1, the rules table,
// the letterhead record, the backup code and the SMTP password masked with
// the installation's key under their labels, the settings in their stored
// order, the lengths of the four footers, the VAT mention, the footers.
TEST_F(ParametreCFGTest, TheFileLaysOutEveryFieldAtItsPlace) {
  TParametreCFG c;
  Remplir(c);
  ASSERT_TRUE(c.Enregistrer());
  TCleInstallation cle{};
  // Read after the save, when the key file exists: the masked texts expected below can match only
  // with the very key the save used.
  ASSERT_TRUE(LireCleInstallation(cle, false));
  TFluxMemoire attendu;
  attendu.EcrireInt32(2);
  attendu.EcrireInt32(1);
  ASSERT_TRUE(c.Regles.EcrireFlux(attendu));
  ASSERT_TRUE(c.EnteteCourrier.EcrireFlux(attendu));
  // The label names the file and the field, and goes into the mask along with the key. A string of
  // at most 40 characters takes 41 bytes, one for its length and 40 for the text.
  attendu.EcrireChaine(MasquerSecret(cle, "KOVA_CG.cfg/MotDePasseSauvegarde", c.MotDePasseSauvegarde), 40);
  attendu.EcrireOctet(0);
  attendu.EcrireChaine("smtp.gite.test", 255);
  attendu.EcrireChaine("anne", 255);
  attendu.EcrireChaine(MasquerSecret(cle, "KOVA_CG.cfg/MotDePasseSMTP", "s3cr3t-smtp-mot"), 255);
  attendu.EcrireInt32(587);
  attendu.EcrireOctet(1);
  for (const char* m : {"CCI Vaucluse", "5520Z", "FR00123456789", "123 456 789 00012", "EI"}) attendu.EcrireChaine(m, 50);
  attendu.EcrireOctet(1);  // economical invoice
  attendu.EcrireOctet(1);  // own paper
  attendu.EcrireInt16(-7);
  attendu.EcrireInt16(300);
  for (uint8_t o : {0, 0, 3, 4, 0}) attendu.EcrireOctet(o);  // titles, part totals, temporary saves, kind, planning
  // Each footer line ends with CR LF, the last one too. An empty last line therefore adds one more
  // CR LF, and a footer without lines is an empty text. The last three lengths are 9, 0 and 18.
  const std::string pieds[4] = {"{\\rtf1 Merci\r\n" + CP("de votre séjour}") + "\r\n\r\n", "coffret\r\n", "",
                                "avoir 1\r\navoir 2\r\n"};
  // The four lengths stand together ahead of the VAT mention and the texts follow it, so a reader
  // must keep all four before it can cut the texts apart.
  for (const std::string& p : pieds) attendu.EcrireInt32(static_cast<int32_t>(p.size()));
  attendu.EcrireChaine("TVA sur les encaissements", 255);
  for (const std::string& p : pieds) attendu.EcrireOctets(p);
  EXPECT_EQ(LireTout(Chemin()), attendu.Texte());
}

TEST_F(ParametreCFGTest, SecretsAreNeitherInTheClearNorReadableWithoutTheKey) {
  TParametreCFG c;
  Remplir(c);
  const std::string code = c.MotDePasseSauvegarde;
  ASSERT_TRUE(c.Enregistrer());
  ASSERT_TRUE(c.Enregistrer());  // a second time, so that a ".bak" exists
  for (const std::string f : {"KOVA_CG.cfg", "KOVA_CG.bak"}) {
    const std::string octets = LireTout(Dossier + f);
    EXPECT_EQ(octets.find("s3cr3t-smtp-mot"), std::string::npos) << f;
    EXPECT_EQ(octets.find(code), std::string::npos) << f;
    EXPECT_NE(octets.find("smtp.gite.test"), std::string::npos) << f;  // the rest stays as laid out
    EXPECT_EQ(Mode(Dossier + f), 0600u) << f;
  }
  EXPECT_EQ(Mode(Dossier + "KOVA.cle"), 0600u);

  // Another installation (no key file) reads the file without its secrets.
  std::filesystem::remove(Dossier + "KOVA.cle");
  TParametreCFG d;
  ASSERT_TRUE(d.Charger());
  // A secret that cannot be unmasked becomes empty and does not make the reading fail. The folder
  // name goes with the backup code it comes from, while the unmasked settings are intact.
  EXPECT_EQ(d.MotDePasseSMTP, "");
  EXPECT_EQ(d.MotDePasseSauvegarde, "");
  EXPECT_EQ(d.DossierSauvegarde, "");
  EXPECT_EQ(d.ServeurSMTP, "smtp.gite.test");
  EXPECT_EQ(d.PiedFactureAvoir, c.PiedFactureAvoir);
}

// A file of the first layout, written as the older programs did.
std::string FichierVersion1(int32_t SousVersion, TParametreCFG& Modele) {
  // Differs from the current layout in four ways: the secrets are unmasked, filler bytes stand
  // between some fields, there are three footers instead of four, and the VAT mention exists from
  // sub-version 9 on.
  TFluxMemoire f;
  f.EcrireInt32(1);
  f.EcrireInt32(SousVersion);
  Modele.Regles.EcrireFlux(f);
  Modele.EnteteCourrier.EcrireFlux(f);
  f.EcrireChaine(Modele.MotDePasseSauvegarde, 40);
  f.EcrireOctet(Modele.SauvegardeAutomatique);
  f.EcrireChaine(Modele.ServeurSMTP, 255);
  f.EcrireChaine(Modele.UtilisateurSMTP, 255);
  f.EcrireChaine(Modele.MotDePasseSMTP, 255);
  f.EcrireInt32(Modele.PortSMTP);
  f.EcrireOctet(Modele.Authentification);
  for (const auto* m :
       {&Modele.MentionCCI, &Modele.MentionAPE, &Modele.MentionTVAIntra, &Modele.MentionSiret, &Modele.MentionStatut})
    f.EcrireChaine(*m, 50);
  f.EcrireOctet(Modele.FactureEconomique);
  // Filler of 3, 1 and 4 bytes stands here, after PapierPerso and after the margins. It is made of
  // letters, so a reader that skips too few or too many gets visibly wrong values in the fields
  // that follow.
  f.EcrireOctets("abc");
  f.EcrireOctet(Modele.PapierPerso);
  f.EcrireOctets("d");
  f.EcrireInt16(Modele.MargeHaute);
  f.EcrireInt16(Modele.MargeBasse);
  f.EcrireOctets("efgh");
  for (uint8_t o : {Modele.AvecTitresBlocs, Modele.AvecTotauxPartiels, Modele.FrequenceSauvegardeTemporaire,
                    Modele.TypeEtablissement, Modele.DecalagePlanning})
    f.EcrireOctet(o);
  // Fixed texts, not the footers of Modele; the caller compares with these same lines. The third
  // is empty, so its length is 0.
  const std::string textes[3] = {"merci\r\nau revoir\r\n", "coffret\r\n", ""};
  for (const auto& t : textes) f.EcrireInt32(static_cast<int32_t>(t.size()));
  if (SousVersion >= 9) f.EcrireChaine(Modele.MentionTVA, 255);
  for (const auto& t : textes) f.EcrireOctets(t);
  return f.Texte();
}

TEST_F(ParametreCFGTest, OlderLayoutsAreReadAndWrittenBackInTheCurrentOne) {
  // One sub-version below the threshold of 9 and the threshold itself, to take both branches for
  // the VAT mention.
  for (int32_t sousVersion : {5, 9}) {
    SCOPED_TRACE(sousVersion);
    TParametreCFG modele;
    Remplir(modele);
    // Replaces whatever the preceding pass left at this path, so each pass starts from its own old
    // layout.
    EcrireTout(Chemin(), FichierVersion1(sousVersion, modele));

    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    // Sub-version 5 has no VAT mention to read, so the default sentence must be there instead of
    // an empty text.
    EXPECT_EQ(c.MentionTVA, sousVersion >= 9 ? modele.MentionTVA : "TVA non applicable, art. 293 B du CGI.");
    // Older files kept their secrets in the clear: read as they are.
    EXPECT_EQ(c.MotDePasseSMTP, modele.MotDePasseSMTP);
    EXPECT_EQ(c.DossierSauvegarde, "gite-roux");
    EXPECT_EQ(c.PiedFacture, (std::vector<std::string>{"merci", "au revoir"}));
    EXPECT_EQ(c.PiedFactureCoffret, (std::vector<std::string>{"coffret"}));
    // Empty for two different reasons: the partner footer is stored with length 0, and the
    // credit-note footer has no place in the old layout.
    EXPECT_TRUE(c.PiedFacturePartenaire.empty());
    EXPECT_TRUE(c.PiedFactureAvoir.empty());
    EXPECT_EQ(c.MargeHaute, -7);
    EXPECT_EQ(c.MargeBasse, 300);
    EXPECT_EQ(c.DecalagePlanning, 0);
    EXPECT_EQ(c.Regles.Nombre(), 2);
    EXPECT_EQ(c.EnteteCourrier.NomGerant, "Anne Roux");

    ASSERT_TRUE(c.Enregistrer());
    const std::string nouveau = LireTout(Chemin());
    TFluxMemoire f(nouveau.data(), nouveau.size());
    // The first number of the file is its layout version: saving what was read from version 1
    // writes version 2, with the password now masked.
    EXPECT_EQ(f.LireInt32(), 2);
    EXPECT_EQ(nouveau.find("s3cr3t-smtp-mot"), std::string::npos);
    TParametreCFG d;
    ASSERT_TRUE(d.Charger());
    ComparerChamps(c, d);
  }
}

TEST_F(ParametreCFGTest, DamagedFilesAnswerFalseWithoutCrashOrHugeAllocation) {
  TParametreCFG c;
  Remplir(c);
  c.EnteteCourrier.Logo.clear();
  TFluxMemoire m;
  ASSERT_TRUE(c.EcrireCFGDansFlux(m));
  const std::string bon = m.Texte();

  // Tries the strict prefixes of a good file: each length below 3000, then each seventh to keep
  // the loop short. At least one byte is always missing, so the reading must answer false each
  // time.
  for (size_t n = 0; n < bon.size(); n += (n < 3000 ? 1 : 7)) {
    TFluxMemoire f(bon.data(), n);
    TParametreCFG d;
    EXPECT_FALSE(d.LireCFGDepuisFlux(f)) << n;
  }
  // A count of rules, or a footer length, that the file cannot hold.
  const size_t longueurs =
      bon.size() - 256 - 4 * 4 -
      (LignesVersTexte(c.PiedFacture).size() + LignesVersTexte(c.PiedFactureCoffret).size() +
       LignesVersTexte(c.PiedFacturePartenaire).size() + LignesVersTexte(c.PiedFactureAvoir).size());
  // Offset 12 is the count of rules: 8 bytes of versions, then 4 bytes into the rules table. The
  // others are found from the end, going back over the footer texts, the 256 bytes of the VAT
  // mention and four lengths of 4 bytes; adding 12 goes from the first length to the fourth.
  for (size_t decalage : {size_t{12}, longueurs, longueurs + 12}) {
    // One value far beyond what the file holds and one negative, which would turn into a huge size
    // if taken as unsigned.
    for (int32_t valeur : {INT32_MAX, -1}) {
      std::string d = bon;
      TFluxMemoire v;
      v.EcrireInt32(valeur);
      // Four bytes replace four, so the file keeps its size and the number is the one thing wrong
      // with it.
      d.replace(decalage, 4, v.Texte());
      TFluxMemoire f(d.data(), d.size());
      TParametreCFG p;
      EXPECT_FALSE(p.LireCFGDepuisFlux(f)) << decalage << " " << valeur;
    }
  }
  // Charger on such a file answers False (the list of open bases tells).
  EcrireTout(Chemin(), bon.substr(0, 5));
  // Five bytes hold the version and the first byte of the sub-version, so the reading stops inside
  // the header.
  TParametreCFG e;
  EXPECT_FALSE(e.Charger());
}

TEST_F(ParametreCFGTest, AFailedWriteLeavesThePreviousFileAndIsReported) {
  {
    // Puts a good file in place first, so that there is something for the failed write to leave
    // alone.
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    ASSERT_TRUE(c.Enregistrer());
  }
  const std::string avant = LireTout(Chemin());
  // The temporary file beside the target cannot be made (a folder, not
  // empty, stands in its place).
  std::filesystem::create_directory(Chemin() + ".tmp~");
  // The file inside keeps the folder from being removed or replaced as an empty one could be.
  EcrireTout(Chemin() + ".tmp~/x", "x");
  {
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    c.SetMargeHaute(12);
    // Enregistrer reports through its result and shows no box itself. Modifie stays at 1, so the
    // destructor still knows that something is unsaved, and the box comes from there.
    EXPECT_FALSE(c.Enregistrer());
    EXPECT_EQ(c.Modifie, 1);
    EXPECT_EQ(LireTout(Chemin()), avant);
    EXPECT_TRUE(Messages.Boites.empty());
  }
  // Freed while still modified: the user is told, the obstacle named.
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Ecriture du fichier de configuration impossible !\n" +
                                                        LigneErreurFichier(Chemin(), EISDIR)});
  EXPECT_EQ(LireTout(Chemin()), avant);
}

// Refuses the copy of the previous file ("KOVA_CG.bak~") both names it may
// take, the ".bak" and the file's own, as a folder with the sticky bit does
// to another user's file.
class TCopieBloquee : public TOperationsFichier {
public:
  // Refuses by the old name's last five characters and hands other renames to the real operation,
  // so the new file still gets its place. The size is tested first because size() - 5 would wrap
  // around on a shorter name.
  bool Renommer(const std::string& Ancien, const std::string& Nouveau) override {
    if (Ancien.size() >= 5 && Ancien.compare(Ancien.size() - 5, 5, ".bak~") == 0) {
      // Set as a failing system rename would set it, for a caller that turns errno into the reason
      // shown.
      errno = EPERM;
      return false;
    }
    return TOperationsFichier::Renommer(Ancien, Nouveau);
  }
};

// The new file in place, the previous one refused both names: it stays as
// "KOVA_CG.bak~", and the box shown when the configuration is freed names
// that file as the previous one kept, as a data file's box does.
TEST_F(ParametreCFGTest, APreviousFileKeptAsTheCopyIsNamedInTheBox) {
  {
    // Leaves a file with a margin of 11, which becomes the previous file of the save with 12
    // below.
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    c.SetMargeHaute(11);
    ASSERT_TRUE(c.Enregistrer());
  }
  const std::string precedent = LireTout(Chemin());
  // Declared before Remise, so destroyed after it: the replacement is uninstalled while it still
  // exists, even when an ASSERT leaves the test early.
  TCopieBloquee Operations;
  InstallerOperationsFichier(&Operations);
  struct TRemise {
    ~TRemise() { InstallerOperationsFichier(nullptr); }
  } Remise;
  {
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    c.SetMargeHaute(12);
    // False although the new settings are on disk: the save also has to file the previous version
    // under its name, and that step was refused.
    EXPECT_FALSE(c.Enregistrer());
    EXPECT_TRUE(Messages.Boites.empty());
  }
  const std::string copie = Dossier + "KOVA_CG.bak~";
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{std::string("Ecriture du fichier de configuration impossible !\n") + copie +
                                     " : Permission refusée (fichier précédent, gardé sous ce nom)"});
  // After the configuration is freed, the copy still holds the margin of 11 while KOVA_CG.cfg
  // holds 12: neither version was lost.
  EXPECT_EQ(LireTout(copie), precedent);
  TParametreCFG lu;
  ASSERT_TRUE(lu.Charger());
  EXPECT_EQ(lu.MargeHaute, 12);
}

// Nothing calls Enregistrer here: the write comes from the destructor at the end of the block.
TEST_F(ParametreCFGTest, FirstStartWritesTheDefaultsWhenFreedAndTheNextStartReadsThem) {
  {
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
  }
  EXPECT_TRUE(Messages.Boites.empty());
  ASSERT_TRUE(std::filesystem::exists(Chemin()));
  EXPECT_EQ(Mode(Chemin()), 0600u);
  TParametreCFG d;
  ASSERT_TRUE(d.Charger());
  // The settings now come from the file, so no defaults are pending and freeing this object has
  // nothing to write.
  EXPECT_EQ(d.Modifie, 0);
  EXPECT_EQ(d.Regles.Nombre(), 1);
  EXPECT_TRUE(Messages.Boites.empty());
}

TEST_F(ParametreCFGTest, SettersMarkOnlyRealChangesAndAnUnchangedConfigurationIsNotRewritten) {
  {
    TParametreCFG premier;
    ASSERT_TRUE(premier.Charger());
  }
  ASSERT_TRUE(std::filesystem::exists(Chemin()));
  // The first write had no previous file to keep. From here on, the presence of a ".bak" tells
  // whether a rewrite took place.
  ASSERT_FALSE(std::filesystem::exists(Dossier + "KOVA_CG.bak"));
  {
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    // These are the default values the first start wrote, so each setter receives what the
    // configuration already holds and must leave Modifie at 0.
    c.SetFactureEconomique(0);
    c.SetPapierPerso(0);
    c.SetAvecTitresBlocs(1);
    c.SetDecalagePlanning(1);
    c.SetAvecTotauxPartiels(1);
    c.SetMargeHaute(100);
    c.SetMargeBasse(50);
    c.Regles.Regle(0)->SetMotCle(0, "Civ. :");
    EXPECT_EQ(c.Modifie, 0);
  }
  // Not rewritten: a rewrite keeps the previous file as the copy.
  EXPECT_FALSE(std::filesystem::exists(Dossier + "KOVA_CG.bak"));
  {
    TParametreCFG c;
    ASSERT_TRUE(c.Charger());
    c.Regles.Regle(0)->SetMotCle(0, "civ. :");  // case counts
    // A keyword changed inside a rule marks the configuration that owns the rule; without that
    // mark the destructor would not write it.
    EXPECT_EQ(c.Modifie, 1);
  }
  EXPECT_TRUE(std::filesystem::exists(Dossier + "KOVA_CG.bak"));
}

TEST_F(ParametreCFGTest, RuleNamesAreUniqueWithoutRegardToCase) {
  TParametreCFG c;
  ASSERT_TRUE(c.Regles.AjouterRegle("Booking"));
  EXPECT_FALSE(c.Regles.AjouterRegle("BOOKING"));
  ASSERT_TRUE(c.Regles.AjouterRegle("Gites"));
  EXPECT_EQ(c.Regles.Nombre(), 2);
  // RegleTriee counts in the order of names, Regle in the order of adding. Position 1 by name is
  // "Gites" here.
  TRegleFormulaire* g = c.Regles.RegleTriee(1);
  ASSERT_EQ(g->Nom, "Gites");
  EXPECT_FALSE(c.Regles.RenommerRegle(g, "booking"));
  EXPECT_EQ(g->Nom, "Gites");
  EXPECT_EQ(c.Regles.Nombre(), 2);
  EXPECT_TRUE(c.Regles.RenommerRegle(g, "Airbnb"));
  // The same object under its new name is now first: renaming must also move the rule in the name
  // order.
  EXPECT_EQ(c.Regles.RegleTriee(0), g);
  EXPECT_TRUE(c.Regles.AjouterRegleDefaut());
  // The default name takes the rule's rank: third rule, number 3, even though the two before it
  // carry names of their own. It is added at the end, hence index 2.
  EXPECT_EQ(c.Regles.Regle(2)->Nom, CP("Régle 3"));
}

TEST_F(ParametreCFGTest, BackupCodeAndMailSettings) {
  TParametreCFG c;
  c.SetMotDePasseSauvegarde(CodeSauvegarde("dossier"));
  EXPECT_EQ(c.DossierSauvegarde, "dossier");
  // A text that does not decode empties both the code and the folder; the earlier valid pair is
  // not kept.
  c.SetMotDePasseSauvegarde("pas un code !");
  EXPECT_EQ(c.DossierSauvegarde, "");
  EXPECT_EQ(c.MotDePasseSauvegarde, "");
  EXPECT_EQ(c.Modifie, 0);

  c.ServeurSMTP = "smtp";
  c.UtilisateurSMTP = "u";
  c.EnteteCourrier.Mail = "a@b";
  EXPECT_TRUE(c.MessagerieComplete());
  // With authentication on, a password becomes necessary; without it, the server, the user, the
  // sender's address and a port were enough.
  c.Authentification = 1;
  EXPECT_FALSE(c.MessagerieComplete());
  c.MotDePasseSMTP = " p ";
  EXPECT_TRUE(c.MessagerieComplete());
  // An address made of blanks counts as missing, whereas the password above, with a letter between
  // its blanks, was accepted.
  c.EnteteCourrier.Mail = "  ";
  EXPECT_FALSE(c.MessagerieComplete());
  // Restores the address so that port 0 alone explains the refusal that follows.
  c.EnteteCourrier.Mail = "a@b";
  c.PortSMTP = 0;
  EXPECT_FALSE(c.MessagerieComplete());
}

}  // namespace

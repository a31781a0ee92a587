// The ".kov" data file: its bytes, every accepted version, the refusals, and
// saves that never lose the previous file.
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "FichierEssai.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "model/Courrier.h"
#include "model/FichierKOV.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "support/Support.h"

namespace {

const char* const NonReconnu = "Ce fichier n'est pas reconnu par KOVA.";
const char* const ErreurLecture = "Erreur de lecture.\nContactez Tesmora pour plus de détails.";
const char* const VersionRefusee =
    "Lecture impossible.\nLa version de ce fichier n'est plus compatible avec la version actuelle.\n"
    "Contactez Tesmora pour plus de détails.";
// The one box of a save that failed three times: the file and the system's
// reason between the two lines.
std::string EchecTroisTentatives(const std::string& Chemin, const std::string& Raison) {
  return "Echec de l'écriture du fichier après 3 tentatives.\n" + Chemin + " : " + Raison +
         "\nContactez Tesmora pour plus d'informations.";
}

// A stored table by its field's name, whatever its class.
TTableArticle* Table(TKOVABase& B, std::string_view Nom) {
  for (const auto& t : TKOVABase::Registre())
    if (Nom == t.Nom) return t.Table(B);
  return nullptr;
}

std::string Octets(TKOVABase& B) {
  TFluxMemoire f;
  EXPECT_TRUE(B.EcrireFlux("Ecriture en cours", f));
  return f.Texte();
}

// Where a written table's stream form starts in a file of the current
// version.
size_t PositionTable(std::string_view Nom) {
  size_t p = 395;
  for (const auto& t : TKOVABase::Registre()) {
    if (t.Ancienne) continue;
    if (Nom == t.Nom) return p;
    p += 8 + static_cast<size_t>(EnteteEtendu(t.Nom, VersionFichierCourante));
  }
  return std::string::npos;
}

}  // namespace

class FichierKOVTest : public TestKova {
protected:
  std::string Chemin(const std::string& Nom) const { return Dossier + Nom; }

  // Reads a file of those bytes into a fresh base.
  bool Lire(TKOVABase& B, const std::string& Contenu, const std::string& Nom = "Lu.kov") {
    EcrireTout(Chemin(Nom), Contenu);
    return B.Ouvrir(Chemin(Nom));
  }
};

// --- bytes -----------------------------------------------------------------------------

TEST_F(FichierKOVTest, UneBaseVideFait1179OctetsRelusEtRecrisALIdentique) {
  TKOVABase b;
  GenererTableSubstitution(b.BlocCle);
  const std::string premier = Octets(b);
  // 2 + 88 + 305, then 98 tables of 8 bytes: 1179, and the bytes some
  // tables' Parts add to their header (the chart's reserved accounts).
  int64_t etendu = 0;
  for (const auto& t : TKOVABase::Registre())
    if (!t.Ancienne) etendu += EnteteEtendu(t.Nom, VersionFichierCourante);
  ASSERT_EQ(static_cast<int64_t>(premier.size()), 1179 + etendu);
  EXPECT_EQ(b.TailleFichier(), 1179 + etendu);
  EXPECT_EQ(premier.substr(0, 2), std::string("\xFF\x7F", 2));
  TFluxMemoire lu(premier.data(), premier.size());
  lu.SetPosition(2);
  EXPECT_EQ(lu.LireInt32(), 5);
  EXPECT_EQ(lu.LireInt32(), 1);
  EXPECT_EQ(lu.LireInt32(), 4);
  EXPECT_EQ(lu.LireInt32(), 1);
  EXPECT_EQ(lu.LireOctet(), 1);
  lu.SetPosition(2 + 24);
  EXPECT_EQ(lu.LireDouble(), EncoderDate(2026, 12, 12));
  lu.SetPosition(395);
  for (const auto& t : TKOVABase::Registre()) {
    if (t.Ancienne) continue;
    EXPECT_EQ(lu.LireInt32(), 0) << t.Nom;
    EXPECT_EQ(lu.LireInt32(), 0) << t.Nom;
    lu.Sauter(EnteteEtendu(t.Nom, VersionFichierCourante));
  }
  EXPECT_EQ(lu.Restant(), 0);

  // Reading adds what the tables' Parts add to any base read (the fiscal year
  // of today); from then on, write and read give the same bytes.
  TKOVABase relue;
  ASSERT_TRUE(Lire(relue, premier));
  const std::string deuxieme = Octets(relue);
  EXPECT_EQ(deuxieme.substr(0, 395), premier.substr(0, 395));
  TKOVABase relue2;
  ASSERT_TRUE(Lire(relue2, deuxieme));
  EXPECT_EQ(Octets(relue2), deuxieme);
  EXPECT_TRUE(Messages.Boites.empty());
}

TEST_F(FichierKOVTest, UneNouvelleBaseAvecSonContenuParDefautSeRelitALIdentique) {
  TKOVABase b;
  b.PreparerNouveauFichier();
  const std::string premier = Octets(b);
  EXPECT_EQ(static_cast<int64_t>(premier.size()), b.TailleFichier());
  TKOVABase relue;
  ASSERT_TRUE(Lire(relue, premier));
  EXPECT_EQ(Octets(relue), premier);
  EXPECT_TRUE(Messages.Boites.empty());
}

TEST_F(FichierKOVTest, ChaqueReglageEtLeBlocCleFontLAllerRetour) {
  TKOVABase b;
  b.PreparerNouveauFichier();
  b.DateCreation = EncoderDate(2023, 2, 3) + 0.75;
  b.HeureArrivee = 31;
  b.ArrondirAcompte = 0;
  b.AvecDepenses = 0;
  b.AvecCoffrets = 1;
  b.AvecFrais = 1;
  b.AvecPartenaires = 1;
  b.AvecPlanningsAnnexes = 1;
  b.TarifDebutSejour = 0;
  b.VerifierAlertes = 0;
  b.ReportDateVente = 0;
  b.CopieMail = 0;
  b.AccuseReception = 0;
  b.IdDevise = 3;
  b.SetAcompteFixe(4500);
  b.AvecTableHotes = 0;
  b.TaxeSejourSeparee = 1;
  b.JoursAvantArrivee = 5;
  b.JoursApresReservation = 11;
  b.ReleveTVA = 0;
  b.OptionReservee = 0;
  b.ReleveTVATrimestriel = 0;
  b.DebutPeriode = EncoderDate(2026, 4, 1);
  b.FinPeriode = EncoderDate(2027, 3, 31);
  Table(b, "TableCompte")->DernierId = 412;
  Table(b, "TableCourrierBase")->DernierId = 7;
  const std::string octets = Octets(b);

  TKOVABase r;
  ASSERT_TRUE(Lire(r, octets));
  EXPECT_EQ(r.DateCreation, EncoderDate(2023, 2, 3));  // whole days
  EXPECT_EQ(r.DerniereAnnee, 2063);
  EXPECT_EQ(r.HeureArrivee, 31);
  EXPECT_EQ(r.ArrondirAcompte, 0);
  EXPECT_EQ(r.AvecDepenses, 0);
  EXPECT_EQ(r.AvecCoffrets, 1);
  EXPECT_EQ(r.AvecFrais, 1);
  EXPECT_EQ(r.AvecPartenaires, 1);
  EXPECT_EQ(r.AvecPlanningsAnnexes, 1);
  EXPECT_EQ(r.TarifDebutSejour, 0);
  EXPECT_EQ(r.VerifierAlertes, 0);
  EXPECT_EQ(r.ReportDateVente, 0);
  EXPECT_EQ(r.CopieMail, 0);
  EXPECT_EQ(r.AccuseReception, 0);
  EXPECT_EQ(r.IdDevise, 3);
  EXPECT_EQ(r.AcompteFixe, 4500);
  EXPECT_EQ(r.TauxAcompte, 0);
  EXPECT_EQ(r.AvecTableHotes, 0);
  EXPECT_EQ(r.TaxeSejourSeparee, 1);
  EXPECT_EQ(r.JoursAvantArrivee, 5);
  EXPECT_EQ(r.JoursApresReservation, 11);
  EXPECT_EQ(r.ReleveTVA, 0);
  EXPECT_EQ(r.OptionReservee, 0);
  EXPECT_EQ(r.ReleveTVATrimestriel, 0);
  EXPECT_EQ(r.DebutPeriode, EncoderDate(2026, 4, 1));
  EXPECT_EQ(r.FinPeriode, EncoderDate(2027, 3, 31));
  EXPECT_EQ(r.BlocCle, b.BlocCle);
  EXPECT_EQ(r.SuiviActif, 1);
  EXPECT_EQ(Table(r, "TableCompte")->DernierId, 412);
  EXPECT_EQ(Table(r, "TableCourrierBase")->DernierId, 7);
  EXPECT_EQ(r.Modifie, 0);
  // The first invoice number has no place in the file.
  EXPECT_EQ(r.PremierNumeroFacture, 1);
}

TEST_F(FichierKOVTest, LaLectureMontreSaProgressionEtRetientLeChemin) {
  TKOVABase b;
  const std::string octets = Octets(b);
  Patience = TPatienceEnregistree();
  TKOVABase r;
  ASSERT_TRUE(Lire(r, octets, "Hotel.kov"));
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Lecture en cours."), Patience.Titres.end());
  EXPECT_FALSE(Patience.Visible);
  EXPECT_EQ(r.Nom, "Hotel.kov");
  EXPECT_EQ(r.NomFichier, Dossier);
  std::string chemin;
  LireCheminBase(chemin);
  EXPECT_EQ(chemin, Chemin("Hotel.kov"));
  // A current file runs no upgrade step.
  EXPECT_EQ(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Vérification en cours"), Patience.Titres.end());
}

// --- older versions ------------------------------------------------------------------------

TEST_F(FichierKOVTest, UnFichier4950AUnBlocDeReglagesDe48OctetsEtRecoitUnBlocCle) {
  const std::string octets = FichierDeVersion({4, 9, 5, 0});
  // The chart's 5 reserved ids and the 10 tariff tables' default accounts
  // follow their headers.
  ASSERT_EQ(octets.size(), 2u + 88u + 48u + 85u * 8u + 20u + 10u * 4u);
  TKOVABase r;
  ASSERT_TRUE(Lire(r, octets));
  EXPECT_EQ(r.HeureArrivee, 30);
  EXPECT_EQ(r.AcompteFixe, 12000);
  EXPECT_EQ(r.IdDevise, 2);
  EXPECT_EQ(r.AncienneOption, 1);
  EXPECT_EQ(r.TaxeSejourSeparee, 1);
  EXPECT_EQ(r.JoursApresReservation, 9);
  EXPECT_EQ(r.FinPeriode, EncoderDate(2020, 3, 31));
  EXPECT_EQ(r.ReportDateVente, 1);  // absent: keeps its default
  EXPECT_EQ(r.OptionReservee, 1);   // absent: keeps its default
  EXPECT_EQ(r.DerniereAnnee, 2059);
  // A key block was made for it.
  EXPECT_NE(r.BlocCle, TTableSubstitution{});
  EXPECT_NE(AlphabetCle.find(r.BlocCle[0]), std::string_view::npos);
  // The upgrade ran, in memory only.
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Vérification en cours"), Patience.Titres.end());
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Conversion en cours"), Patience.Titres.end());
  EXPECT_EQ(r.Modifie, 0);
  EXPECT_EQ(r.ModificationEnAttente, 0);
  EXPECT_EQ(r.TableGenreContact4999, nullptr);  // freed by the upgrade
  // Written back in the current layout.
  EXPECT_EQ(static_cast<int64_t>(Octets(r).size()), r.TailleFichier());
}

TEST_F(FichierKOVTest, ChaqueVersionAccepteeSeLitAvecSesTables) {
  const TVersionFichier versions[] = {{4, 9, 0, 0}, {4, 9, 6, 0}, {4, 9, 7, 0}, {4, 9, 8, 0},
                                      {4, 9, 9, 0}, {5, 0, 0, 0}, {5, 0, 1, 0}, {5, 1, 1, 0},
                                      {5, 1, 3, 0}, {5, 1, 4, 0}, {5, 1, 4, 1}};
  for (const auto& v : versions) {
    SCOPED_TRACE(testing::Message() << v.Majeur << "." << v.Mineur << "." << v.Revision << "." << v.Construction);
    TKOVABase r;
    ASSERT_TRUE(Lire(r, FichierDeVersion(v)));
    EXPECT_TRUE(Messages.Boites.empty());
    // Every table the version holds got its last Id back, in file order.
    const bool avant4960 = v < TVersionFichier{4, 9, 6, 0}, avant4970 = v < TVersionFichier{4, 9, 7, 0};
    EXPECT_EQ(Table(r, "TableRubriqueBilan")->DernierId, avant4960 ? 1 : (avant4970 ? 2 : 3));
    EXPECT_EQ(Table(r, "TableDevise")->DernierId, avant4960 ? 0 : 1);
    EXPECT_EQ(r.Modifie, 0);
  }
}

TEST_F(FichierKOVTest, UnFichier5130NaPasLaDateDeVenteReportee) {
  TKOVABase r;
  ASSERT_TRUE(Lire(r, FichierDeVersion({5, 1, 3, 0})));
  EXPECT_EQ(r.ReportDateVente, 1);
  EXPECT_EQ(r.AncienneOption, 1);
  EXPECT_EQ(r.OptionReservee, 0);
  EXPECT_EQ(r.BlocCle[255], 'K');
}

// --- refusals -------------------------------------------------------------------------------

TEST_F(FichierKOVTest, UnFichierIllisibleEstRefuseAvecSonMessage) {
  const std::string bon = FichierDeVersion({5, 1, 4, 1});
  auto avecVersion = [&](TVersionFichier v) {
    std::string s = bon;
    TFluxMemoire f;
    f.EcrireInt32(v.Majeur);
    f.EcrireInt32(v.Mineur);
    f.EcrireInt32(v.Revision);
    f.EcrireInt32(v.Construction);
    s.replace(2, 16, f.Texte());
    return s;
  };
  auto avecOctets = [&](size_t Position, const std::string& Octets) {
    std::string s = bon;
    s.replace(Position, Octets.size(), Octets);
    return s;
  };
  auto entier = [](int32_t n) {
    TFluxMemoire f;
    f.EcrireInt32(n);
    return f.Texte();
  };
  auto reel = [](double d) {
    TFluxMemoire f;
    f.EcrireDouble(d);
    return f.Texte();
  };
  struct {
    const char* Quoi;
    std::string Contenu;
    const char* Message;
  } cas[] = {
      {"vide", "", NonReconnu},
      {"un octet", "\xFF", NonReconnu},
      {"texte", "Bonjour, ceci est un texte.\n", NonReconnu},
      {"signature inversée", "\x7F\xFF" + bon.substr(2), NonReconnu},
      {"version 4.8.0.0", avecVersion({4, 8, 0, 0}), VersionRefusee},
      {"version 4.8.9.9", avecVersion({4, 8, 9, 9}), VersionRefusee},
      {"version négative", avecVersion({-1, 0, 0, 0}), VersionRefusee},
      {"version 5.1.4.2", avecVersion({5, 1, 4, 2}), VersionRefusee},
      {"version 6.0.0.0", avecVersion({6, 0, 0, 0}), VersionRefusee},
      {"entête coupée", bon.substr(0, 50), ErreurLecture},
      {"réglages coupés", bon.substr(0, 200), ErreurLecture},
      {"table coupée", bon.substr(0, bon.size() - 3), ErreurLecture},
      {"date de création NaN", avecOctets(2 + 24, reel(std::numeric_limits<double>::quiet_NaN())), ErreurLecture},
      {"date de création infinie", avecOctets(2 + 24, reel(HUGE_VAL)), ErreurLecture},
      {"date de création hors calendrier", avecOctets(2 + 24, reel(1e300)), ErreurLecture},
      // A table claiming records that no reader here decodes yet, or more
      // than the file could ever hold.
      {"une table non vide", avecOctets(PositionTable("TableHote") + 4, entier(1)), ErreurLecture},
      {"un nombre géant", avecOctets(PositionTable("TableDevise") + 4, entier(0x7FFFFFFF)), ErreurLecture},
      {"un nombre négatif", avecOctets(PositionTable("TableTarifDepense") + 4, entier(-5)), ErreurLecture},
      {"des comptes géants", avecOctets(PositionTable("TableCompte") + 4, entier(0x10000000)), ErreurLecture},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    TKOVABase r;
    EXPECT_FALSE(Lire(r, c.Contenu));
    ASSERT_EQ(Messages.Boites.size(), 1u);
    EXPECT_EQ(Messages.Boites[0].Texte, c.Message);
    EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
    EXPECT_FALSE(Patience.Visible);
  }
  // No failed read remembers its path.
  std::string chemin = "aucun";
  LireCheminBase(chemin);
  EXPECT_EQ(chemin, "aucun");
}

TEST_F(FichierKOVTest, UnFichierTropGrandEstRefuseAvantTouteAllocation) {
  // A sparse file: nothing is written on the disk.
  const std::string chemin = Chemin("Enorme.kov");
  EcrireTout(chemin, "\xFF\x7F");
  std::filesystem::resize_file(chemin, static_cast<uintmax_t>(TailleMaximaleFichier) + 1);
  TKOVABase r;
  EXPECT_FALSE(r.Ouvrir(chemin));
  ASSERT_EQ(Messages.Boites.size(), 1u);
  EXPECT_EQ(Messages.Boites[0].Texte, ErreurLecture);
}

TEST_F(FichierKOVTest, UnFichierAbsentEstSignaleSansException) {
  TKOVABase r;
  EXPECT_FALSE(r.Ouvrir(Chemin("absent.kov")));
  EXPECT_EQ(Messages.ErreursStandard.size(), 1u);
}

TEST_F(FichierKOVTest, UnFichierExempleSeLitAvecSesDeuxAvisEtNeDevientJamaisModifie) {
  TKOVABase r;
  ASSERT_TRUE(Lire(r, FichierDeVersion({5, 1, 4, 1}, 0)));
  ASSERT_EQ(Messages.Boites.size(), 2u);
  EXPECT_EQ(Messages.Boites[0].Texte,
            "Ce fichier est fourni à titre d'exemple. Vous pouvez le modifier, mais jamais l'enregistrer.");
  EXPECT_EQ(Messages.Boites[0].Type, mtAvertissement);
  EXPECT_EQ(Messages.Boites[1].Texte.rfind("Pour débuter, cliquez sur le bouton 'Comptabilité'", 0), 0u);
  EXPECT_EQ(r.SuiviActif, 0);
  r.SetAcompteFixe(100);
  r.SetModifie(true);
  EXPECT_EQ(r.Modifie, 0);
  EXPECT_EQ(r.ModificationEnAttente, 0);
  // Its byte stays an example's when written.
  const std::string octets = Octets(r);
  EXPECT_EQ(octets[2 + 16], 0);
  EXPECT_EQ(octets[90 + 29], 0);
}

// --- saving -------------------------------------------------------------------------------

namespace {

// A set of file operations that fails at one step, as the system would,
// with the error number Erreur. Renommer refuses every rename; the new file
// taking the data file's place (RenommerFichier) or the copy of the
// previous taking the ".bak"'s (RenommerCopie) can each be refused alone;
// RenommerPrecedent refuses the copy of the previous file both names it may
// take (the ".bak" and the data file's), every time or, with
// RefusPrecedent not negative, that many times. Arret stops the program for good while it writes the copy of the
// previous file: half of the copy's first bytes reach the disk, then
// nothing more does, as when the process is killed there; ArretAvantBak
// stops it the same way once the new file has taken the data file's place,
// as the copy of the previous file was to become the ".bak".
enum class TPanne {
  Aucune,
  Creer,
  Ecrire,
  Synchroniser,
  Court,
  Fermer,
  Dupliquer,
  Renommer,
  RenommerFichier,
  RenommerCopie,
  RenommerPrecedent,
  Place,
  Arret,
  ArretAvantBak
};

bool FinitPar(const std::string& Texte, std::string_view Fin) {
  return Texte.size() >= Fin.size() && Texte.compare(Texte.size() - Fin.size(), Fin.size(), Fin) == 0;
}

class TOperationsEnPanne : public TOperationsFichier {
public:
  TPanne Panne = TPanne::Aucune;
  int Erreur = EIO;
  int Ecritures = 0;
  // With the panne RenommerPrecedent: the renames of the copy still
  // refused, every one when negative.
  int RefusPrecedent = -1;
  // With the panne Place: the bytes the disk still takes, then ENOSPC.
  int64_t Place = 0;
  // With the panne Arret: the program has stopped, nothing it does
  // reaches the disk any more.
  bool Arrete = false;
  int Creer(const std::string& C, unsigned P) override {
    if (Arrete || Panne == TPanne::Creer) return Echouer(-1);
    const int f = TOperationsFichier::Creer(C, P);
    // Every copy of the previous file is named after the ".bak".
    if (f >= 0 && C.find(".bak") != std::string::npos) Copies.push_back(f);
    return f;
  }
  bool Ecrire(int F, const void* D, size_t N) override {
    ++Ecritures;
    if (Arrete) return Echouer(false);
    if (Panne == TPanne::Arret && std::find(Copies.begin(), Copies.end(), F) != Copies.end()) {
      TOperationsFichier::Ecrire(F, D, N / 2);
      Arrete = true;
      return Echouer(false);
    }
    if (Panne == TPanne::Ecrire) {
      // Half the bytes reach the disk, then the disk is full.
      TOperationsFichier::Ecrire(F, D, N / 2);
      return Echouer(false);
    }
    // A disk that drops the last byte and says nothing.
    if (Panne == TPanne::Court) return TOperationsFichier::Ecrire(F, D, N - 1);
    if (Panne == TPanne::Place) {
      const size_t n = std::min<size_t>(N, static_cast<size_t>(std::max<int64_t>(Place, 0)));
      Place -= static_cast<int64_t>(n);
      if (!TOperationsFichier::Ecrire(F, D, n)) return false;
      errno = ENOSPC;
      return n == N;
    }
    return TOperationsFichier::Ecrire(F, D, N);
  }
  bool Synchroniser(int F) override {
    return Arrete || Panne == TPanne::Synchroniser ? Echouer(false) : TOperationsFichier::Synchroniser(F);
  }
  bool Fermer(int F) override {
    std::erase(Copies, F);
    // A stopped program's files are closed by the system.
    const bool ok = TOperationsFichier::Fermer(F);
    return Arrete || Panne == TPanne::Fermer ? Echouer(false) : ok;
  }
  bool Supprimer(const std::string& C) override {
    return Arrete ? Echouer(false) : TOperationsFichier::Supprimer(C);
  }
  bool Dupliquer(const std::string& S, const std::string& C) override {
    return Arrete || Panne == TPanne::Dupliquer ? Echouer(false) : TOperationsFichier::Dupliquer(S, C);
  }
  bool Renommer(const std::string& A, const std::string& N) override {
    if (Panne == TPanne::ArretAvantBak && FinitPar(N, ".bak")) Arrete = true;
    const bool refuse = Arrete || Panne == TPanne::Renommer ||
                        (Panne == TPanne::RenommerFichier && FinitPar(A, ".tmp")) ||
                        (Panne == TPanne::RenommerCopie && FinitPar(N, ".bak")) ||
                        (Panne == TPanne::RenommerPrecedent && FinitPar(A, ".bak~") && RefusPrecedent != 0);
    if (refuse && Panne == TPanne::RenommerPrecedent && RefusPrecedent > 0) --RefusPrecedent;
    return refuse ? Echouer(false) : TOperationsFichier::Renommer(A, N);
  }
  void SynchroniserDossier(const std::string& D) override {
    if (!Arrete) TOperationsFichier::SynchroniserDossier(D);
  }

private:
  std::vector<int> Copies;  // the open copies of the previous file
  template <class T>
  T Echouer(T Reponse) {
    errno = Erreur;
    return Reponse;
  }
};

// A table announcing one byte more than it writes.
template <class T>
class TTableQuiMent : public T {
public:
  using T::T;
  int64_t TailleFlux() override { return T::TailleFlux() + 1; }
};

}  // namespace

class EnregistrementTest : public FichierKOVTest {
protected:
  TOperationsEnPanne Operations;
  void SetUp() override {
    FichierKOVTest::SetUp();
    InstallerOperationsFichier(&Operations);
  }
  void TearDown() override {
    InstallerOperationsFichier(nullptr);
    FichierKOVTest::TearDown();
  }
  bool Existe(const std::string& Nom) const { return std::filesystem::exists(Chemin(Nom)); }
  // The deposit of the generation a file of the folder holds, -1 when it
  // does not read.
  int32_t AcompteDe(const std::string& Nom) {
    TKOVABase r;
    const bool lu = Lire(r, LireTout(Chemin(Nom)));
    Messages.Vider();
    return lu ? r.AcompteFixe : -1;
  }
};

TEST_F(EnregistrementTest, EnregistrerGardeLePrecedentEnBakEtNeLaissePasDeTmp) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string v1 = LireTout(Chemin("Hotel.kov"));
  EXPECT_EQ(static_cast<int64_t>(v1.size()), b.TailleFichier());
  EXPECT_FALSE(Existe("Hotel.bak"));
  EXPECT_FALSE(Existe("Hotel.tmp"));

  b.SetAcompteFixe(1000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string v2 = LireTout(Chemin("Hotel.kov"));
  EXPECT_NE(v2, v1);
  EXPECT_EQ(LireTout(Chemin("Hotel.bak")), v1);

  b.SetAcompteFixe(2000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(LireTout(Chemin("Hotel.bak")), v2);  // only the latest previous
  EXPECT_FALSE(Existe("Hotel.tmp"));
  EXPECT_EQ(b.Modifie, 0);
  EXPECT_EQ(b.Nom, "Hotel.kov");
  EXPECT_EQ(b.NomFichier, Dossier);
  std::string chemin;
  LireCheminBase(chemin);
  EXPECT_EQ(chemin, Chemin("Hotel.kov"));
  EXPECT_TRUE(Messages.Boites.empty());

  TKOVABase r;
  ASSERT_TRUE(r.Ouvrir(Chemin("Hotel.kov")));
  EXPECT_EQ(r.AcompteFixe, 2000);
}

TEST_F(EnregistrementTest, SansDossierLeFichierVaDansLeDossierDuProgramme) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer("Nouveau.kov"));
  EXPECT_TRUE(Existe("Nouveau.kov"));
  EXPECT_EQ(b.NomFichier, Dossier);
}

TEST_F(EnregistrementTest, UnEchecAChaqueEtapeLaisseLAncienFichierEntierEtLaBaseModifiee) {
  // What the one box names: the folder, the data file or its copy.
  const std::string LeDossier = "Dossier " + Dossier, LeFichier = Chemin("Hotel.kov"), LaCopie = Chemin("Hotel.bak");
  const struct {
    TPanne Panne;
    int Erreur;
    const char* Raison;  // what the one box says of it
    const std::string& Obstacle;
  } cas[] = {
      {TPanne::Creer, EACCES, "Permission refusée", LeDossier},
      {TPanne::Creer, ENOSPC, "Disque plein", LeFichier},
      {TPanne::Ecrire, ENOSPC, "Disque plein", LeFichier},
      {TPanne::Synchroniser, EIO, "Erreur d'entrée/sortie du disque", LeFichier},
      {TPanne::Court, 0, "Fichier écrit incomplet", LeFichier},
      {TPanne::Fermer, EDQUOT, "Quota du disque dépassé", LeFichier},
      {TPanne::Dupliquer, ENOSPC, "Disque plein", LeFichier},
      // The folder took the new file: a refused rename is the replaced
      // file's refusal.
      {TPanne::Renommer, EACCES, "Permission refusée", LeFichier},
      {TPanne::Renommer, EXDEV, "Erreur système 18", LeFichier},
      {TPanne::RenommerFichier, EPERM, "Permission refusée", LeFichier},
      // The new file was in place already: the previous one goes back.
      {TPanne::RenommerCopie, EPERM, "Permission refusée", LaCopie},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(static_cast<int>(c.Panne));
    Operations.Panne = TPanne::Aucune;
    Operations.Erreur = c.Erreur;
    TKOVABase b;
    b.SetAcompteFixe(1000);
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    b.SetAcompteFixe(1111);
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    const std::string avant = LireTout(Chemin("Hotel.kov"));
    const std::string bakAvant = LireTout(Chemin("Hotel.bak"));
    ASSERT_NE(avant, bakAvant);

    b.SetAcompteFixe(2222);
    Messages.Vider();
    Operations.Panne = c.Panne;
    EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));

    // The previous file is complete and still reads; the base is still to
    // be saved, and the user was told once which file failed and why.
    EXPECT_EQ(LireTout(Chemin("Hotel.kov")), avant);
    EXPECT_FALSE(Existe("Hotel.tmp"));
    EXPECT_EQ(b.Modifie, 1);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(c.Obstacle, c.Raison)});
    // The previous copy too, whichever step failed.
    EXPECT_EQ(LireTout(Chemin("Hotel.bak")), bakAvant);
    EXPECT_FALSE(Existe("Hotel.bak~"));

    // Saving under another name fails the same way and the base keeps its
    // file's name (a new file has no previous one to copy).
    if (c.Panne != TPanne::Dupliquer && c.Panne != TPanne::RenommerCopie) {
      EXPECT_FALSE(b.Enregistrer(Chemin("Ailleurs.kov")));
      EXPECT_FALSE(Existe("Ailleurs.kov"));
      EXPECT_FALSE(Existe("Ailleurs.tmp"));
      EXPECT_EQ(b.Nom, "Hotel.kov");
      EXPECT_EQ(b.NomFichier, Dossier);
    }

    Operations.Panne = TPanne::Aucune;
    TKOVABase r;
    ASSERT_TRUE(r.Ouvrir(Chemin("Hotel.kov")));
    EXPECT_EQ(r.AcompteFixe, 1111);
    std::string chemin;
    LireCheminBase(chemin);
    EXPECT_EQ(chemin, Chemin("Hotel.kov"));
    // Once the disk is back, the save goes through.
    EXPECT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    EXPECT_EQ(b.Modifie, 0);
  }
}

// A disk that fills while the previous file is copied: the copy is written
// as the file is, so the box says the disk is full.
TEST_F(EnregistrementTest, UnDisqueQuiSeRemplitPendantLaCopieDitDisquePlein) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string avant = LireTout(Chemin("Hotel.kov"));
  b.SetAcompteFixe(1000);
  Messages.Vider();
  Operations.Panne = TPanne::Place;
  Operations.Place = b.TailleFichier() + 100;  // the new file, not the copy
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(Chemin("Hotel.kov"), "Disque plein")});
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), avant);
  EXPECT_FALSE(Existe("Hotel.bak"));
  EXPECT_FALSE(Existe("Hotel.bak~"));
  EXPECT_FALSE(Existe("Hotel.tmp"));
}

// A save stopped for good while it copies the previous file (a whole
// temporary file and a cut copy left beside the data file), then a save on
// a full disk, then one that goes through: the ".bak" is at every step a
// whole earlier generation that opens, at the end the one before the file,
// and nothing of the attempts is left.
TEST_F(EnregistrementTest, UnEnregistrementArretePendantLaCopieNeRemplaceJamaisLeBak) {
  const auto acompteDuBak = [&]() -> int32_t {
    TKOVABase r;
    Messages.Vider();
    if (!Lire(r, LireTout(Chemin("Hotel.bak")))) return -1;
    return r.AcompteFixe;
  };
  TKOVABase b;
  b.SetAcompteFixe(1000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  b.SetAcompteFixe(2000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string fichier = LireTout(Chemin("Hotel.kov"));
  ASSERT_EQ(acompteDuBak(), 1000);
  // The ".bak" was made a while ago: any copy made now is newer.
  const timespec avant[2] = {{1700000000, 0}, {1700000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, Chemin("Hotel.bak").c_str(), avant, 0), 0);
  const auto restes = [&] {
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(Dossier)) {
      const std::string nom = e.path().filename().string();
      if (nom.starts_with("Hotel.") && nom != "Hotel.kov" && nom != "Hotel.bak") noms.push_back(nom);
    }
    std::sort(noms.begin(), noms.end());
    return noms;
  };

  b.SetAcompteFixe(3000);
  Operations.Panne = TPanne::Arret;
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  ASSERT_TRUE(Operations.Arrete);
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), fichier);
  EXPECT_EQ(static_cast<int64_t>(LireTout(Chemin("Hotel.tmp")).size()), b.TailleFichier());
  const std::vector<std::string> laisses = restes();
  ASSERT_EQ(laisses.size(), 2u);  // the temporary file and the cut copy
  const std::string coupee = laisses[0] == "Hotel.tmp" ? laisses[1] : laisses[0];
  EXPECT_LT(LireTout(Chemin(coupee)).size(), fichier.size()) << coupee;
  EXPECT_EQ(acompteDuBak(), 1000);

  Operations.Arrete = false;
  Operations.Panne = TPanne::Ecrire;
  Operations.Erreur = ENOSPC;
  Messages.Vider();
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(Chemin("Hotel.kov"), "Disque plein")});
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), fichier);
  EXPECT_EQ(acompteDuBak(), 1000);
  EXPECT_EQ(restes(), std::vector<std::string>{});

  Operations.Panne = TPanne::Aucune;
  Messages.Vider();
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(LireTout(Chemin("Hotel.bak")), fichier);
  EXPECT_EQ(acompteDuBak(), 2000);
  EXPECT_EQ(restes(), std::vector<std::string>{});
  TKOVABase r;
  ASSERT_TRUE(r.Ouvrir(Chemin("Hotel.kov")));
  EXPECT_EQ(r.AcompteFixe, 3000);
}

// The copy of the previous file may become neither the ".bak" nor the data
// file again once the new file has taken its place: the previous generation
// stays whole beside the ".bak", the box names that file, and no attempt
// removes it, the retries of the same save included; once the copy may be
// renamed, the next save makes it the ".bak" first, even when that save
// then fails.
TEST_F(EnregistrementTest, LeFichierPrecedentQuiNePeutNiDevenirLeBakNiRevenirResteNommeEtGarde) {
  TKOVABase b;
  b.SetAcompteFixe(1000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  b.SetAcompteFixe(2000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));

  b.SetAcompteFixe(3000);
  Operations.Panne = TPanne::RenommerPrecedent;
  Operations.Erreur = EPERM;
  for (int essai = 0; essai < 2; ++essai) {
    SCOPED_TRACE(essai);
    Messages.Vider();
    EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
    EXPECT_EQ(Messages.Textes(),
              std::vector<std::string>{EchecTroisTentatives(
                  Chemin("Hotel.bak~"), "Permission refusée (fichier précédent, gardé sous ce nom)")});
    EXPECT_EQ(AcompteDe("Hotel.bak~"), 2000);
    EXPECT_EQ(AcompteDe("Hotel.kov"), 3000);
    EXPECT_EQ(AcompteDe("Hotel.bak"), 1000);
    EXPECT_FALSE(Existe("Hotel.tmp"));
    EXPECT_FALSE(Existe("Hotel.bak.tmp~"));
    EXPECT_EQ(b.Modifie, 1);
  }

  // The copy may be renamed again, the base has changed since and the disk
  // is full: the previous file is the ".bak", whatever the save then does.
  b.SetAcompteFixe(3500);
  Operations.Panne = TPanne::Ecrire;
  Operations.Erreur = ENOSPC;
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(AcompteDe("Hotel.bak"), 2000);
  EXPECT_FALSE(Existe("Hotel.bak~"));
  EXPECT_EQ(AcompteDe("Hotel.kov"), 3000);

  Operations.Panne = TPanne::Aucune;
  b.SetAcompteFixe(4000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(AcompteDe("Hotel.kov"), 4000);
  EXPECT_EQ(AcompteDe("Hotel.bak"), 3000);
  EXPECT_FALSE(Existe("Hotel.bak~"));
  EXPECT_EQ(b.Modifie, 0);
}

// The copy of the previous file refused both its names a few times within
// one save's attempts, then taken: once it has become the ".bak", no later
// attempt of the save copies the new file over it. The ".bak" stays the
// generation before the file; while the copy cannot become it, the save
// says so, and the next save, the base unchanged, only puts it in its place.
TEST_F(EnregistrementTest, LeBakResteLaGenerationAvantLeFichierQuandLaCopieEstRefuseeUnTemps) {
  const struct {
    int Refus;  // renames of the copy refused
    bool Reussi;
  } cas[] = {
      {2, true},   // both names, at the first attempt
      {3, true},   // and the ".bak" again at the second
      {4, false},  // and at the third: the save fails
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Refus);
    for (const char* Nom : {"Hotel.kov", "Hotel.bak", "Hotel.bak~"}) std::filesystem::remove(Chemin(Nom));
    Operations.Panne = TPanne::Aucune;
    TKOVABase b;
    b.SetAcompteFixe(1000);
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    b.SetAcompteFixe(2000);
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));

    b.SetAcompteFixe(3000);
    Operations.Panne = TPanne::RenommerPrecedent;
    Operations.Erreur = EPERM;
    Operations.RefusPrecedent = c.Refus;
    Messages.Vider();
    EXPECT_EQ(b.Enregistrer(Chemin("Hotel.kov")), c.Reussi);
    const std::vector<std::string> dit = Messages.Textes();
    EXPECT_EQ(AcompteDe("Hotel.kov"), 3000);
    EXPECT_FALSE(Existe("Hotel.tmp"));
    EXPECT_FALSE(Existe("Hotel.bak.tmp~"));
    if (c.Reussi) {
      EXPECT_TRUE(dit.empty()) << testing::PrintToString(dit);
      EXPECT_EQ(AcompteDe("Hotel.bak"), 2000);
      EXPECT_FALSE(Existe("Hotel.bak~"));
      EXPECT_EQ(b.Modifie, 0);
      continue;
    }
    EXPECT_EQ(dit, std::vector<std::string>{EchecTroisTentatives(
                       Chemin("Hotel.bak~"), "Permission refusée (fichier précédent, gardé sous ce nom)")});
    EXPECT_EQ(AcompteDe("Hotel.bak~"), 2000);
    EXPECT_EQ(AcompteDe("Hotel.bak"), 1000);
    EXPECT_EQ(b.Modifie, 1);

    Messages.Vider();
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    EXPECT_TRUE(Messages.Boites.empty()) << testing::PrintToString(Messages.Textes());
    EXPECT_EQ(AcompteDe("Hotel.kov"), 3000);
    EXPECT_EQ(AcompteDe("Hotel.bak"), 2000);
    EXPECT_FALSE(Existe("Hotel.bak~"));
    EXPECT_EQ(b.Modifie, 0);
  }
  Operations.RefusPrecedent = -1;
}

// A save killed between its two renames within the second of the save
// before, on a file system that keeps whole seconds (the ".bak" and the copy
// of the previous file then bear the same time), then a save that fails: the
// ".bak" is the generation just before the file, not the one before that.
TEST_F(EnregistrementTest, UnEnregistrementArreteEntreSesRenommagesDansLaSecondeDuPrecedentGardeLeBakAJour) {
  TKOVABase b;
  b.SetAcompteFixe(1000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  b.SetAcompteFixe(2000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));

  b.SetAcompteFixe(3000);
  Operations.Panne = TPanne::ArretAvantBak;
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  ASSERT_TRUE(Operations.Arrete);
  Operations.Arrete = false;
  ASSERT_EQ(AcompteDe("Hotel.bak~"), 2000);
  ASSERT_EQ(AcompteDe("Hotel.bak"), 1000);
  const timespec seconde[2] = {{1700000000, 0}, {1700000000, 0}};
  for (const char* Nom : {"Hotel.bak", "Hotel.bak~"})
    ASSERT_EQ(::utimensat(AT_FDCWD, Chemin(Nom).c_str(), seconde, 0), 0);

  // The base changed since: the save has a file to write, and fails.
  b.SetAcompteFixe(3500);
  Operations.Panne = TPanne::Ecrire;
  Operations.Erreur = ENOSPC;
  Messages.Vider();
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(Chemin("Hotel.kov"), "Disque plein")});
  EXPECT_EQ(AcompteDe("Hotel.bak"), 2000);
  EXPECT_FALSE(Existe("Hotel.bak~"));
  EXPECT_EQ(AcompteDe("Hotel.kov"), 3000);
}

// The same stopped save, the ".bak" and its copy then given times within
// one second: the copy of the previous file is taken as the ".bak" when it
// was made at the ".bak"'s time or after; one made earlier in that second
// is no part of this line of saves, and the ".bak" stays.
TEST_F(EnregistrementTest, DansUneMemeSecondeLaCopieDuPrecedentSuitLOrdreDesNanosecondes) {
  struct TCas {
    const char* Nom;
    long Bak, Copie;  // nanoseconds within the second
    int32_t AcompteBak;
  };
  for (const TCas& C : {TCas{"copie faite avant le .bak", 600000000, 300000000, 1000},
                        TCas{"copie faite après le .bak", 300000000, 600000000, 2000}}) {
    SCOPED_TRACE(C.Nom);
    for (const char* Nom : {"Hotel.kov", "Hotel.bak", "Hotel.bak~", "Hotel.tmp"}) std::filesystem::remove(Chemin(Nom));
    Operations.Panne = TPanne::Aucune;
    TKOVABase b;
    b.SetAcompteFixe(1000);
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    b.SetAcompteFixe(2000);
    ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
    b.SetAcompteFixe(3000);
    Operations.Panne = TPanne::ArretAvantBak;
    EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
    ASSERT_TRUE(Operations.Arrete);
    Operations.Arrete = false;
    ASSERT_EQ(AcompteDe("Hotel.bak~"), 2000);
    ASSERT_EQ(AcompteDe("Hotel.bak"), 1000);
    const timespec Bak[2] = {{1700000000, C.Bak}, {1700000000, C.Bak}};
    const timespec Copie[2] = {{1700000000, C.Copie}, {1700000000, C.Copie}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Chemin("Hotel.bak").c_str(), Bak, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, Chemin("Hotel.bak~").c_str(), Copie, 0), 0);

    b.SetAcompteFixe(3500);
    Operations.Panne = TPanne::Ecrire;
    Operations.Erreur = ENOSPC;
    Messages.Vider();
    EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
    EXPECT_EQ(AcompteDe("Hotel.bak"), C.AcompteBak);
    EXPECT_EQ(AcompteDe("Hotel.kov"), 3000);
  }
}

// A small disk of its own (tmpfs, mounted when the tests may mount one).
class PetitDisque : public EnregistrementTest {
protected:
  std::string Disque;
  bool Monte = false;
  void SetUp() override {
    EnregistrementTest::SetUp();
    Disque = Dossier + "disque/";
    std::filesystem::create_directories(Disque);
    Monte = ::mount("tmpfs", Disque.c_str(), "tmpfs", 0, "size=64k,mode=0755") == 0;
  }
  void TearDown() override {
    if (Monte) ::umount2(Disque.c_str(), MNT_DETACH);
    EnregistrementTest::TearDown();
  }
  // Fills the disk but for Reste bytes.
  void Remplir(int64_t Reste) {
    const auto libre = static_cast<int64_t>(std::filesystem::space(Disque).available);
    std::string octets(static_cast<size_t>(std::max<int64_t>(libre - Reste, 0)), 'x');
    EcrireTout(Disque + "remplissage", octets);
  }
};

TEST_F(PetitDisque, PleinPendantLaCopieDuPrecedentDisquePlein) {
  if (!Monte) GTEST_SKIP() << "no file system can be mounted here";
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Disque + "Hotel.kov"));
  const std::string avant = LireTout(Disque + "Hotel.kov");
  ASSERT_LE(static_cast<int64_t>(avant.size()), 4096);
  // Room for the new file (one page) and not for the copy of the previous.
  Remplir(4096);
  b.SetAcompteFixe(1000);
  Messages.Vider();
  EXPECT_FALSE(b.Enregistrer(Disque + "Hotel.kov"));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(Disque + "Hotel.kov", "Disque plein")});
  EXPECT_EQ(LireTout(Disque + "Hotel.kov"), avant);
  EXPECT_FALSE(std::filesystem::exists(Disque + "Hotel.tmp"));
  EXPECT_FALSE(std::filesystem::exists(Disque + "Hotel.bak~"));
  std::filesystem::remove(Disque + "remplissage");
  EXPECT_TRUE(b.Enregistrer(Disque + "Hotel.kov"));
}

// A disk that may not be written: an existing file and a new one alike are
// refused by the disk, named as such.
TEST_F(PetitDisque, EnLectureSeuleLeDossierEstNomme) {
  if (!Monte) GTEST_SKIP() << "no file system can be mounted here";
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Disque + "Hotel.kov"));
  ASSERT_EQ(::mount("tmpfs", Disque.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  b.SetAcompteFixe(1000);
  Messages.Vider();
  EXPECT_FALSE(b.Enregistrer(Disque + "Hotel.kov"));
  EXPECT_FALSE(b.Enregistrer(Disque + "Autre.kov"));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{EchecTroisTentatives("Dossier " + Disque, "Disque en lecture seule"),
                                                         EchecTroisTentatives("Dossier " + Disque, "Disque en lecture seule")}));
  EXPECT_EQ(b.Nom, "Hotel.kov");
  EXPECT_EQ(b.Modifie, 1);
}

TEST_F(EnregistrementTest, UneTableQuiEcritMoinsQuAnnonceFaitEchouerChaqueTentative) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string avant = LireTout(Chemin("Hotel.kov"));
  b.TableMail.reset(new TTableQuiMent<TTableMail>(&b, true));
  b.SetModifie(false);
  Messages.Vider();
  const int ecritures = Operations.Ecritures;
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(Operations.Ecritures, ecritures);  // nothing reached the disk
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), avant);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{EchecTroisTentatives(Chemin("Hotel.kov"), "Fichier écrit incomplet")});
  EXPECT_EQ(b.Modifie, 1);
}

// The previous file's copy is its own bytes: a program still writing
// through the file it had open before the save changes neither the copy
// nor the new file.
TEST_F(EnregistrementTest, LeBakEstUneCopieQuUnAncienDescripteurNeChangePas) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string v1 = LireTout(Chemin("Hotel.kov"));
  const int ancien = ::open(Chemin("Hotel.kov").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(ancien, 0);
  b.SetAcompteFixe(1000);
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string v2 = LireTout(Chemin("Hotel.kov"));
  ASSERT_EQ(::pwrite(ancien, "XXXX", 4, 0), 4);
  ::close(ancien);
  EXPECT_EQ(LireTout(Chemin("Hotel.bak")), v1);
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), v2);
  struct stat st {};
  ASSERT_EQ(::stat(Chemin("Hotel.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
}

// A data file the user made read-only (0444) is not replaced: the save is
// refused with the reason, nothing is written, and the base stays to be
// saved (under another name, or once the file is writable again).
TEST_F(EnregistrementTest, UnFichierEnLectureSeuleEstRefuseAvecSaRaison) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string avant = LireTout(Chemin("Hotel.kov"));
  const std::string bakAvant = LireTout(Chemin("Hotel.bak"));
  ASSERT_EQ(::chmod(Chemin("Hotel.kov").c_str(), 0444), 0);
  b.SetAcompteFixe(1000);
  Messages.Vider();
  const int ecritures = Operations.Ecritures;
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Echec de l'écriture du fichier.\n" + Chemin("Hotel.kov") +
                                                        " : Fichier en lecture seule"});
  EXPECT_EQ(Operations.Ecritures, ecritures);
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), avant);
  EXPECT_EQ(LireTout(Chemin("Hotel.bak")), bakAvant);
  EXPECT_EQ(
      std::filesystem::status(Chemin("Hotel.kov")).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  EXPECT_EQ(b.Modifie, 1);
  EXPECT_TRUE(b.Enregistrer(Chemin("Ailleurs.kov")));
}

// Another user's file that this user may not write, in a folder every user
// may write: refused like a read-only file, though its mode has a write bit
// (its owner's); it stays its owner's. (The administrator may write any
// file: the tests, run as such, act as another user for this.)
TEST_F(EnregistrementTest, LeFichierDUnAutreUtilisateurEstRefuseCommeEnLectureSeule) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs the administrator";
  const std::string partage = Dossier + "partage/";
  std::filesystem::create_directories(partage);
  ASSERT_EQ(::chmod(Dossier.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(partage.c_str(), 0777), 0);
  const std::string fichier = partage + "Hotel.kov";
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(fichier));
  ASSERT_EQ(::chmod(fichier.c_str(), 0644), 0);
  const std::string avant = LireTout(fichier);
  b.SetAcompteFixe(1000);
  Messages.Vider();
  constexpr uid_t Autre = 65534;
  ASSERT_EQ(::setegid(Autre), 0);
  ASSERT_EQ(::seteuid(Autre), 0);
  const bool ok = b.Enregistrer(fichier);
  ASSERT_EQ(::seteuid(0), 0);
  ASSERT_EQ(::setegid(0), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Echec de l'écriture du fichier.\n" + fichier + " : Fichier en lecture seule"});
  struct stat st {};
  ASSERT_EQ(::stat(fichier.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(LireTout(fichier), avant);
  EXPECT_EQ(b.Modifie, 1);
}

// The administrator saving over another user's file: the new file, and the
// copy of the previous one, stay that user's, with their group and mode
// (set-id bits, which a change of owner clears, included).
TEST_F(EnregistrementTest, LAdministrateurQuiRemplaceLeFichierDUnAutreLeLuiLaisse) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs the administrator";
  constexpr uid_t Autre = 65534;
  constexpr gid_t GroupeAutre = 65534;
  for (const mode_t Mode : {mode_t(0640), mode_t(0600), mode_t(02660)}) {
    SCOPED_TRACE(Mode);
    const std::string fichier = Chemin("Hotel.kov");
    std::filesystem::remove(fichier);
    std::filesystem::remove(Chemin("Hotel.bak"));
    TKOVABase b;
    ASSERT_TRUE(b.Enregistrer(fichier));
    ASSERT_EQ(::chown(fichier.c_str(), Autre, GroupeAutre), 0);
    ASSERT_EQ(::chmod(fichier.c_str(), Mode), 0);
    b.SetAcompteFixe(1000);
    ASSERT_TRUE(b.Enregistrer(fichier));
    for (const std::string& c : {fichier, Chemin("Hotel.bak")}) {
      SCOPED_TRACE(c);
      struct stat st {};
      ASSERT_EQ(::stat(c.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, Autre);
      EXPECT_EQ(st.st_gid, GroupeAutre);
      EXPECT_EQ(st.st_mode & 07777, Mode);
    }
    TKOVABase r;
    ASSERT_TRUE(r.Ouvrir(fichier));
    EXPECT_EQ(r.AcompteFixe, 1000);
  }
}

// What the tests below do as an ordinary user, another than the owner of
// the test's folders: the administrator acts as that user for the scope.
class TCommeAutreUtilisateur {
public:
  static constexpr uid_t Autre = 65534;
  TCommeAutreUtilisateur() {
    EXPECT_EQ(::setegid(Autre), 0);
    EXPECT_EQ(::seteuid(Autre), 0);
  }
  ~TCommeAutreUtilisateur() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
  }
};

// An ordinary user whose new files lose the group's write bit (umask 022)
// saves a file its group shares: the file and the copy of the previous one
// keep the previous file's mode.
TEST_F(EnregistrementTest, UnUtilisateurOrdinaireGardeLeModeDuFichier) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as an ordinary user of a file needs the administrator";
  const struct TMasque {
    mode_t Avant = ::umask(022);
    ~TMasque() { ::umask(Avant); }
  } masque;
  const std::string partage = Dossier + "partage/";
  std::filesystem::create_directories(partage);
  ASSERT_EQ(::chmod(Dossier.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(partage.c_str(), 0777), 0);
  const std::string fichier = partage + "Hotel.kov", bak = partage + "Hotel.bak";
  for (const mode_t Mode : {mode_t(0664), mode_t(0660), mode_t(0600), mode_t(0666)}) {
    SCOPED_TRACE(Mode);
    std::filesystem::remove(fichier);
    std::filesystem::remove(bak);
    TKOVABase b;
    ASSERT_TRUE(b.Enregistrer(fichier));
    ASSERT_EQ(::chown(fichier.c_str(), TCommeAutreUtilisateur::Autre, TCommeAutreUtilisateur::Autre), 0);
    ASSERT_EQ(::chmod(fichier.c_str(), Mode), 0);
    b.SetAcompteFixe(1000);
    bool ok = false;
    {
      TCommeAutreUtilisateur autre;
      ok = b.Enregistrer(fichier);
    }
    ASSERT_TRUE(ok) << testing::PrintToString(Messages.Textes());
    for (const std::string& c : {fichier, bak}) {
      SCOPED_TRACE(c);
      struct stat st {};
      ASSERT_EQ(::stat(c.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, Mode);
      EXPECT_EQ(st.st_uid, TCommeAutreUtilisateur::Autre);
    }
  }
}

// In a folder every user may write, with the sticky bit (only a file's
// owner may replace it there): a ".bak", or a data file, that belongs to
// another user stops the save, which names it; the data file and its ".bak"
// keep their bytes.
TEST_F(EnregistrementTest, DansUnDossierCollantLeFichierQuOnNePeutRemplacerEstNomme) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs the administrator";
  const std::string partage = Dossier + "collant/";
  std::filesystem::create_directories(partage);
  ASSERT_EQ(::chmod(Dossier.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(partage.c_str(), 01777), 0);
  const std::string fichier = partage + "Hotel.kov", bak = partage + "Hotel.bak";
  constexpr uid_t Administrateur = 0, Utilisateur = TCommeAutreUtilisateur::Autre;
  const struct {
    const char* Quoi;
    uid_t ProprietaireFichier, ProprietaireBak;
    const std::string& Obstacle;
  } cas[] = {
      {"le .bak d'un autre", Utilisateur, Administrateur, bak},
      {"le fichier d'un autre, que tous peuvent écrire", Administrateur, Utilisateur, fichier},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    std::filesystem::remove(fichier);
    std::filesystem::remove(bak);
    TKOVABase b;
    ASSERT_TRUE(b.Enregistrer(fichier));
    b.SetAcompteFixe(500);
    ASSERT_TRUE(b.Enregistrer(fichier));
    ASSERT_EQ(::chown(fichier.c_str(), c.ProprietaireFichier, c.ProprietaireFichier), 0);
    ASSERT_EQ(::chmod(fichier.c_str(), 0666), 0);
    ASSERT_EQ(::chown(bak.c_str(), c.ProprietaireBak, c.ProprietaireBak), 0);
    ASSERT_EQ(::chmod(bak.c_str(), 0644), 0);
    const std::string avant = LireTout(fichier), bakAvant = LireTout(bak);
    ASSERT_NE(avant, bakAvant);
    b.SetAcompteFixe(1000);
    Messages.Vider();
    bool ok = true;
    {
      TCommeAutreUtilisateur autre;
      ok = b.Enregistrer(fichier);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(c.Obstacle, "Permission refusée")});
    EXPECT_EQ(LireTout(fichier), avant);
    EXPECT_EQ(LireTout(bak), bakAvant);
    EXPECT_FALSE(std::filesystem::exists(partage + "Hotel.tmp"));
    EXPECT_FALSE(std::filesystem::exists(bak + "~"));
    EXPECT_EQ(b.Modifie, 1);
  }
}

// An ordinary user, of that uid and of its own group, member of one more
// group (the administrator acts as that user for the scope).
class TCommeMembreDUnGroupe {
public:
  TCommeMembreDUnGroupe(uid_t Utilisateur, gid_t Groupe) {
    Groupes.resize(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
    Groupes.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(Groupes.size()), Groupes.data()), 0)));
    EXPECT_EQ(::setgroups(1, &Groupe), 0);
    EXPECT_EQ(::setegid(Utilisateur), 0);
    EXPECT_EQ(::seteuid(Utilisateur), 0);
  }
  ~TCommeMembreDUnGroupe() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
    EXPECT_EQ(::setgroups(Groupes.size(), Groupes.data()), 0);
  }

private:
  std::vector<gid_t> Groupes;
};

// A folder shared through a group, without the set-group-id bit: a member
// of the group whose own group is another saves the group's file (0664).
// The new file and the copy of the previous one keep the group and the
// mode, so that another member of the group, and of it alone, saves it in
// turn.
TEST_F(EnregistrementTest, UnFichierPartageParUnGroupeGardeSonGroupe) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as ordinary users of a group needs the administrator";
  const struct TMasque {
    mode_t Avant = ::umask(022);
    ~TMasque() { ::umask(Avant); }
  } masque;
  constexpr gid_t Bureau = 4242;
  constexpr uid_t Anne = 65534, Luc = 65533;
  const std::string partage = Dossier + "bureau/";
  std::filesystem::create_directories(partage);
  ASSERT_EQ(::chmod(Dossier.c_str(), 0755), 0);
  ASSERT_EQ(::chown(partage.c_str(), 0, Bureau), 0);
  ASSERT_EQ(::chmod(partage.c_str(), 0775), 0);
  const std::string fichier = partage + "Hotel.kov", bak = partage + "Hotel.bak";
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(fichier));
  ASSERT_EQ(::chown(fichier.c_str(), 0, Bureau), 0);
  ASSERT_EQ(::chmod(fichier.c_str(), 0664), 0);
  for (const uid_t Utilisateur : {Anne, Luc}) {
    SCOPED_TRACE(Utilisateur);
    b.SetAcompteFixe(1000 + static_cast<int32_t>(Utilisateur));
    Messages.Vider();
    bool ok = false;
    {
      TCommeMembreDUnGroupe membre(Utilisateur, Bureau);
      ok = b.Enregistrer(fichier);
    }
    ASSERT_TRUE(ok) << testing::PrintToString(Messages.Textes());
    for (const std::string& c : {fichier, bak}) {
      SCOPED_TRACE(c);
      struct stat st {};
      ASSERT_EQ(::stat(c.c_str(), &st), 0);
      EXPECT_EQ(st.st_gid, Bureau);
      EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    TKOVABase r;
    ASSERT_TRUE(r.Ouvrir(fichier));
    EXPECT_EQ(r.AcompteFixe, 1000 + static_cast<int32_t>(Utilisateur));
  }
}

// A first file takes the user's mask: read and write for all but what the
// mask takes away. In a folder a group shares (set-group-id, 2775), a member
// whose mask is 002 makes the file the group's and group-writable, so that
// another member saves it in turn.
TEST_F(EnregistrementTest, UnPremierFichierPrendLeMasqueDeLUtilisateur) {
  struct TMasque {
    mode_t Avant;
    explicit TMasque(mode_t Masque) : Avant(::umask(Masque)) {}
    ~TMasque() { ::umask(Avant); }
  };
  for (const mode_t Masque : {mode_t(002), mode_t(022), mode_t(077)}) {
    SCOPED_TRACE(Masque);
    const TMasque masque(Masque);
    const std::string fichier = Chemin("Nouveau" + std::to_string(Masque) + ".kov");
    TKOVABase b;
    ASSERT_TRUE(b.Enregistrer(fichier));
    struct stat st {};
    ASSERT_EQ(::stat(fichier.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~Masque);
  }

  if (::geteuid() != 0) GTEST_SKIP() << "acting as ordinary users of a group needs the administrator";
  const TMasque masque(002);
  constexpr gid_t Bureau = 4242;
  constexpr uid_t Anne = 65534, Luc = 65533;
  const std::string partage = Dossier + "bureau/";
  std::filesystem::create_directories(partage);
  ASSERT_EQ(::chmod(Dossier.c_str(), 0755), 0);
  ASSERT_EQ(::chown(partage.c_str(), 0, Bureau), 0);
  ASSERT_EQ(::chmod(partage.c_str(), 02775), 0);
  const std::string fichier = partage + "Hotel.kov";
  TKOVABase b;
  for (const uid_t Utilisateur : {Anne, Luc}) {
    SCOPED_TRACE(Utilisateur);
    b.SetAcompteFixe(1000 + static_cast<int32_t>(Utilisateur));
    Messages.Vider();
    bool ok = false;
    {
      TCommeMembreDUnGroupe membre(Utilisateur, Bureau);
      ok = b.Enregistrer(fichier);
    }
    ASSERT_TRUE(ok) << testing::PrintToString(Messages.Textes());
    struct stat st {};
    ASSERT_EQ(::stat(fichier.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, Bureau);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
  }
  TKOVABase r;
  ASSERT_TRUE(r.Ouvrir(fichier));
  EXPECT_EQ(r.AcompteFixe, 1000 + static_cast<int32_t>(Luc));
}

// In a folder with the sticky bit, a temporary file or a copy of the
// previous file left by another user's interrupted save, which this user
// may neither remove nor rename: the save names it (not the folder), and
// the data file, its ".bak" and that file keep their bytes.
TEST_F(EnregistrementTest, UnFichierLaisseParUnEnregistrementInterrompuEstNomme) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs the administrator";
  const std::string partage = Dossier + "collant/";
  std::filesystem::create_directories(partage);
  ASSERT_EQ(::chmod(Dossier.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(partage.c_str(), 01777), 0);
  const std::string fichier = partage + "Hotel.kov", bak = partage + "Hotel.bak";
  // A whole copy beside the ".bak" without the temporary file is the
  // previous generation, named as such; a temporary file is a leftover.
  const struct {
    std::string Reste;
    const char* Raison;
  } cas[] = {
      {bak + "~", "Permission refusée (fichier précédent, gardé sous ce nom)"},
      {partage + "Hotel.tmp", "Permission refusée (fichier laissé par un enregistrement interrompu, à supprimer)"},
  };
  for (const auto& [Reste, Raison] : cas) {
    SCOPED_TRACE(Reste);
    for (const std::string& c : {fichier, bak, bak + "~", partage + "Hotel.tmp"}) std::filesystem::remove(c);
    TKOVABase b;
    ASSERT_TRUE(b.Enregistrer(fichier));
    b.SetAcompteFixe(500);
    ASSERT_TRUE(b.Enregistrer(fichier));
    for (const std::string& c : {fichier, bak}) {
      ASSERT_EQ(::chown(c.c_str(), TCommeAutreUtilisateur::Autre, TCommeAutreUtilisateur::Autre), 0);
      ASSERT_EQ(::chmod(c.c_str(), 0644), 0);
    }
    // The administrator's leftover.
    {
      const int f = ::open(Reste.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(f, 0);
      ASSERT_EQ(::write(f, "reste", 5), 5);
      ::close(f);
    }
    const std::string avant = LireTout(fichier), bakAvant = LireTout(bak);
    b.SetAcompteFixe(1000);
    Messages.Vider();
    bool ok = true;
    {
      TCommeAutreUtilisateur autre;
      ok = b.Enregistrer(fichier);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{EchecTroisTentatives(Reste, Raison)});
    EXPECT_EQ(LireTout(fichier), avant);
    EXPECT_EQ(LireTout(bak), bakAvant);
    EXPECT_EQ(LireTout(Reste), "reste");
    EXPECT_EQ(b.Modifie, 1);
    // Once it is removed, the save goes through.
    std::filesystem::remove(Reste);
    {
      TCommeAutreUtilisateur autre;
      ok = b.Enregistrer(fichier);
    }
    EXPECT_TRUE(ok) << testing::PrintToString(Messages.Textes());
  }
}

TEST_F(EnregistrementTest, LaCopieTemporaireVaDansBasesKOVASansToucherAuFichier) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  const std::string fichier = LireTout(Chemin("Hotel.kov"));
  b.SetAcompteFixe(700);
  ASSERT_EQ(b.ModificationEnAttente, 1);
  std::filesystem::remove(FichierRegistre());

  ASSERT_TRUE(b.EnregistrerTemporaire());
  const std::string sav = Dossier + "Bases KOVA/Hotel.sav";
  EXPECT_EQ(b.CheminTemporaire(), sav);
  const std::string copie = LireTout(sav);
  EXPECT_EQ(static_cast<int64_t>(copie.size()), b.TailleFichier());
  EXPECT_EQ(b.ModificationEnAttente, 0);
  EXPECT_EQ(b.Modifie, 1);
  EXPECT_EQ(LireTout(Chemin("Hotel.kov")), fichier);
  EXPECT_FALSE(std::filesystem::exists(FichierRegistre()));
  EXPECT_FALSE(std::filesystem::exists(sav + ".tmp"));
  TKOVABase r;
  ASSERT_TRUE(r.Ouvrir(sav));
  EXPECT_EQ(r.AcompteFixe, 700);

  // Replaced at each copy; a failed copy keeps the last good one.
  b.SetAcompteFixe(800);
  ASSERT_TRUE(b.EnregistrerTemporaire());
  const std::string deuxieme = LireTout(sav);
  EXPECT_NE(deuxieme, copie);
  b.SetAcompteFixe(900);
  for (const auto& [erreur, raison] : {std::pair{ENOSPC, "Disque plein"}, std::pair{EACCES, "Permission refusée"}}) {
    SCOPED_TRACE(raison);
    Messages.Vider();
    Operations.Panne = erreur == ENOSPC ? TPanne::Ecrire : TPanne::Creer;
    Operations.Erreur = erreur;
    EXPECT_FALSE(b.EnregistrerTemporaire());
    EXPECT_EQ(LireTout(sav), deuxieme);
    // A file the folder refuses names the folder.
    const std::string ligne = erreur == EACCES ? "Dossier " + Dossier + "Bases KOVA/ : " + raison : sav + " : " + raison;
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Echec de l'enregistrement.\n" + ligne});
    EXPECT_EQ(b.Modifie, 1);
  }
}

TEST_F(EnregistrementTest, LesLettresEnAttenteNeSontValideesQueParUnEnregistrementReussi) {
  TKOVABase b;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  b.TableCourrierBase->FichiersEnAttente = {Chemin("Hotel_ZOR/lettre.cgh")};

  ASSERT_TRUE(b.EnregistrerTemporaire());
  EXPECT_EQ(b.TableCourrierBase->FichiersEnAttente.size(), 1u);
  Operations.Panne = TPanne::Renommer;
  EXPECT_FALSE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_EQ(b.TableCourrierBase->FichiersEnAttente.size(), 1u);

  Operations.Panne = TPanne::Aucune;
  ASSERT_TRUE(b.Enregistrer(Chemin("Hotel.kov")));
  EXPECT_TRUE(b.TableCourrierBase->FichiersEnAttente.empty());
}

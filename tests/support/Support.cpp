/*
 * Gives each test an isolated process state and stands in for the user at message boxes and the
 * progress window. SetUp saves the folder and variables it found, then points the program at a new
 * temporary folder and installs the fixture's own recorders; TearDown undoes this and deletes the
 * folder. Between the two, boxes shown by the code under test are recorded and answered from the
 * scripted queue.
 */
#include "support/Support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/PrixFacture.h"

namespace {

// A box whose text is not UTF-8 shows it garbled: the test fails, the
// bytes out of UTF-8 written as \xNN.
void VerifierUtf8Boite(const std::string& Texte) {
  if (EstUtf8Valide(Texte)) return;
  std::string Lisible;
  for (unsigned char c : Texte) {
    if (c < 0x80) {
      Lisible += static_cast<char>(c);
    } else {
      // Four characters and the final zero fit: byte 0xE9 becomes \xE9.
      char Code[8];
      std::snprintf(Code, sizeof Code, "\\x%02X", c);
      Lisible += Code;
    }
  }
  ADD_FAILURE() << "a box shows a text that is not UTF-8: \"" << Lisible << "\"";
}

}  // namespace

int TMessagesScriptes::Montrer(const std::string& Texte, int Type, uint32_t Boutons, bool) {
  VerifierUtf8Boite(Texte);
  Boites.push_back({Texte, Type, Boutons});
  if (!Reponses.empty()) {
    const int r = Reponses.front();
    Reponses.pop_front();
    return r;
  }
  return (Boutons & mbOui) ? mrOui : mrOK;
}

void TMessagesScriptes::ErreurStandard(const std::string& Texte) {
  VerifierUtf8Boite(Texte);
  ErreursStandard.push_back(Texte);
}

std::vector<std::string> TMessagesScriptes::Textes() const {
  std::vector<std::string> t;
  for (const auto& b : Boites) t.push_back(b.Texte);
  return t;
}

bool TMessagesScriptes::AMontre(const std::string& Texte) const {
  for (const auto& b : Boites)
    if (b.Texte == Texte) return true;
  return false;
}

void TPatienceEnregistree::Montrer(const std::string& Titre, int Max) {
  Titres.push_back(Titre);
  Maximum = Max;
  Visible = true;
  ++Ouvertures;
}

TDateHeure TestKova::InstantFixe() { return EncoderDate(2026, 12, 12) + EncoderHeure(10, 0); }

// The test programs check every kept invoice figure against a fresh pricing.
namespace {
// The comma expression makes the call during static initialization, before the tests run; SetUp
// repeats it, so a test that turns the check off does not affect the next.
const bool VerificationPrixEssais = (SetVerificationPrix(true), true);
}  // namespace

void TestKova::SetUp() {
  SetVerificationPrix(VerificationPrixEssais);
  namespace fs = std::filesystem;
  // mkdtemp overwrites the six X in place, so it needs this writable string.
  std::string modele = (fs::temp_directory_path() / "kova-test-XXXXXX").string();
  char* d = ::mkdtemp(modele.data());
  // On failure SetUp stops here with Dossier still empty, so TearDown deletes nothing.
  ASSERT_NE(d, nullptr);
  Dossier = std::string(d) + "/";
  // As the process had them before this test (a SetUp run again without
  // its TearDown keeps what the first one found).
  if (VariablesAvant.empty()) {
    std::error_code ec;
    DossierCourantAvant = fs::current_path(ec).string();
    for (const char* V : {"KOVA_DOSSIER", "XDG_CONFIG_HOME"}) {
      const char* Valeur = std::getenv(V);
      // The value is copied because the setenv calls below may invalidate getenv's pointer.
      VariablesAvant.emplace_back(V, Valeur ? std::optional<std::string>(Valeur) : std::nullopt);
    }
  }
  ::setenv("KOVA_DOSSIER", Dossier.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (Dossier + "config").c_str(), 1);
  FixerHorloge(InstantFixe());
  InstallerInterfaceMessages(&Messages);
  InstallerInterfacePatience(&Patience);
}

void TestKova::TearDown() {
  InstallerInterfacePatience(nullptr);
  InstallerInterfaceMessages(nullptr);
  FixerHorloge(0);
  for (const auto& [V, Valeur] : VariablesAvant) {
    if (Valeur)
      ::setenv(V.c_str(), Valeur->c_str(), 1);
    else
      ::unsetenv(V.c_str());
  }
  VariablesAvant.clear();
  std::error_code ec;
  // Leaves the temporary folder before it is deleted, so the process keeps a valid current folder.
  if (!DossierCourantAvant.empty()) std::filesystem::current_path(DossierCourantAvant, ec);
  if (!Dossier.empty()) std::filesystem::remove_all(Dossier, ec);
}

std::string LireTout(const std::string& Chemin) {
  // A file that can't be opened reads as an empty string.
  std::ifstream f(Chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void EcrireTout(const std::string& Chemin, const std::string& Contenu) {
  std::ofstream f(Chemin, std::ios::binary | std::ios::trunc);
  f << Contenu;
}

// The refusal of a name its list already holds is said in one place, by
// the model: every screen that types a name (a unit, a partner, a tariff, a
// reference list, an account...) shows the model's words, and none spells
// them out on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/NomPris.h"
#include "support/Support.h"

namespace {

class NomPris : public TestKova {};

// Every source of the program: a screen that spells the refusal itself
// (a new one, or one written again) fails here, named with its line.
TEST_F(NomPris, LeRefusNEstEcritQuEnUnLieu) {
  const std::filesystem::path Racine(KOVA_SOURCES);
  const std::filesystem::path Seul = Racine / "model" / "NomPris.h";
  std::vector<std::string> Ailleurs;
  int Sources = 0;
  for (const auto& E : std::filesystem::recursive_directory_iterator(Racine)) {
    const auto Ext = E.path().extension();
    if (Ext != ".cpp" && Ext != ".h") continue;
    ++Sources;
    if (E.path() == Seul) continue;
    std::ifstream F(E.path());
    int N = 0;
    for (std::string L; std::getline(F, L);) {
      ++N;
      // A comment may quote it; code may not.
      const size_t Commentaire = L.find("//");
      const size_t Trouve = L.find("\"Ce nom est déjà dans la liste");
      const size_t Apres = L.find("nCe nom est déjà dans la liste");
      for (const size_t P : {Trouve, Apres})
        if (P != std::string::npos && (Commentaire == std::string::npos || P < Commentaire))
          Ailleurs.push_back(std::filesystem::relative(E.path(), Racine).string() + ":" + std::to_string(N));
    }
  }
  EXPECT_GT(Sources, 500) << "the sources were not found";
  std::string Liste;
  for (const std::string& A : Ailleurs) Liste += A + "\n";
  EXPECT_TRUE(Ailleurs.empty()) << Ailleurs.size() << " places spell the refusal:\n" << Liste;
}

}  // namespace

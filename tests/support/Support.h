#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"

// A message interface that records every box and answers as the test says.
class TMessagesScriptes : public TInterfaceMessages {
public:
  struct TBoite {
    std::string Texte;
    int Type;
    uint32_t Boutons;
  };
  std::vector<TBoite> Boites;
  std::vector<std::string> ErreursStandard;
  // Answers given in order; when empty, a box answers OK, or Oui when it
  // offers Oui.
  std::deque<int> Reponses;

  int Montrer(const std::string& Texte, int Type, uint32_t Boutons, bool Centrer) override;
  // A text that is not UTF-8 (a box that would show it garbled) fails the
  // test that shows it.
  void ErreurStandard(const std::string& Texte) override;

  std::vector<std::string> Textes() const;
  // True when a box showed exactly this text.
  bool AMontre(const std::string& Texte) const;
  void Vider() {
    Boites.clear();
    ErreursStandard.clear();
    Reponses.clear();
  }
};

// A progress interface that records what the window would show.
class TPatienceEnregistree : public TInterfacePatience {
public:
  std::vector<std::string> Titres;  // each DemarrerPatience caption
  int Maximum = 0, Position = 0, Maximum2 = 0, Position2 = 0;
  int Ouvertures = 0, Fermetures = 0;
  bool Visible = false;

  void Montrer(const std::string& Titre, int Max) override;
  void Cacher() override {
    Visible = false;
    ++Fermetures;
  }
  void SetTitre(const std::string& T) override { Titres.push_back(T); }
  void SetMaximum(int N) override { Maximum = N; }
  void SetPosition(int P) override { Position = P; }
  void Avancer(int Pas) override { Position += Pas; }
  void DemarrerJauge2(int N) override {
    Maximum2 = N < 1 ? 1 : N;
    Position2 = 0;
  }
  void SetPositionJauge2(int P) override { Position2 = P; }
  void AvancerJauge2(int Pas) override { Position2 += Pas; }
};

// Base fixture: a fresh folder as KOVA_DOSSIER and as the user's
// configuration folder, the clock pinned at 12 December 2026 10:00, scripted
// messages and a recording progress window.
class TestKova : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The temporary folder, ending with "/".
  std::string Dossier;
  // The variables SetUp sets, as the process had them (nullopt: unset); put
  // back at the end, with the current folder, which a test may move.
  std::vector<std::pair<std::string, std::optional<std::string>>> VariablesAvant;
  std::string DossierCourantAvant;
  TMessagesScriptes Messages;
  TPatienceEnregistree Patience;

  static TDateHeure InstantFixe();
};

// Writes and reads whole files for tests.
std::string LireTout(const std::string& Chemin);
void EcrireTout(const std::string& Chemin, const std::string& Contenu);

/*
 * Checks that functions posted by a network job's worker thread run on the calling thread, in
 * order, before Executer returns, and that the job's exception reaches the caller after them. The
 * same job runs with the built-in wait, with an installed waiter, and with one that declines. The
 * installed waiter is shared state, so each test must remove it before the waiter is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "network/Reseau.h"

namespace {

// A waiter that counts its wake-ups and runs the posted functions from its
// own loop, as a window system's event loop would.
class TAttenteComptee : public TAttenteReseau {
public:
  bool Accepte = true;
  // Atomic because a wake-up can come from the worker's thread.
  std::atomic<int> Reveils{0};
  int Attentes = 0;
  bool Attendre(TTravailReseau& Travail) override {
    if (!Accepte) return false;
    ++Attentes;
    std::atomic<bool> reveil{false};
    Travail.SurReveil([&] {
      ++Reveils;
      reveil = true;
    });
    // The flag is cleared before Vider runs, so a wake-up that arrives meanwhile causes another
    // turn instead of being lost. Vider answers true once the job is over.
    for (;;) {
      while (!reveil.exchange(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (Travail.Vider()) break;
    }
    // The callback refers to the local flag, so it must be removed before this method returns.
    Travail.SurReveil(nullptr);
    return true;
  }
};

class TravailReseau : public ::testing::Test {
protected:
  void TearDown() override { InstallerAttenteReseau(nullptr); }

  // A job posting N functions, slowly, from its worker; they record the
  // thread they ran on.
  static std::vector<int> Executer(int N, std::thread::id& Fil, bool& MemeFil) {
    std::vector<int> ordre;
    MemeFil = true;
    TTravailReseau::Executer([&](TTravailReseau& T) {
      EXPECT_NE(std::this_thread::get_id(), Fil);
      for (int i = 0; i < N; ++i) {
        // The index is copied because the function runs later, when the loop has moved on. The
        // list needs no lock, since only the caller's thread fills it.
        T.Poster([&, i] {
          MemeFil = MemeFil && std::this_thread::get_id() == Fil;
          ordre.push_back(i);
        });
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    return ordre;
  }
};

TEST_F(TravailReseau, LesFonctionsPosteesTournentSurLAppelantDansLOrdreAvantLeRetour) {
  std::vector<int> attendu(200);
  for (int i = 0; i < 200; ++i) attendu[i] = i;
  TAttenteComptee comptee;
  TAttenteComptee refusee;
  refusee.Accepte = false;
  struct {
    const char* Cas;
    TAttenteReseau* Attente;
  } cas[] = {{"attente simple", nullptr}, {"attente installée", &comptee}, {"attente qui se récuse", &refusee}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    InstallerAttenteReseau(c.Attente);
    std::thread::id fil = std::this_thread::get_id();
    bool memeFil = false;
    EXPECT_EQ(Executer(200, fil, memeFil), attendu);
    EXPECT_TRUE(memeFil);
  }
  EXPECT_EQ(comptee.Attentes, 1);
  // Several posts may share one wake-up, so the exact number is not fixed.
  EXPECT_GE(comptee.Reveils.load(), 1);
  EXPECT_EQ(refusee.Attentes, 0);
}

TEST_F(TravailReseau, UneExceptionDuTravailEstRelanceeChezLAppelantApresSesFonctions) {
  for (TAttenteReseau* attente :
       {static_cast<TAttenteReseau*>(nullptr), static_cast<TAttenteReseau*>(new TAttenteComptee)}) {
    std::unique_ptr<TAttenteReseau> garde(attente);
    InstallerAttenteReseau(attente);
    bool postee = false;
    EXPECT_THROW(TTravailReseau::Executer([&](TTravailReseau& T) {
                   T.Poster([&] { postee = true; });
                   throw std::runtime_error("panne");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(postee);
    // Must come before garde deletes the waiter at the end of this turn.
    InstallerAttenteReseau(nullptr);
  }
  // A job that posts nothing and ends at once.
  TTravailReseau::Executer([](TTravailReseau&) {});
}

}  // namespace

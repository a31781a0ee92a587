// The tests' scripted boxes, which stand for the program's message form:
// a box whose text is not UTF-8 (a Windows-1252 text, which the form would
// show garbled) fails the test that shows it; a UTF-8 text is recorded.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "support/Support.h"

TEST(BoitesScriptees, UnTexteQuiNEstPasUtf8FaitEchouerLeTest) {
  static TMessagesScriptes Boites;
  Boites.Vider();
  EXPECT_NONFATAL_FAILURE(
      Boites.Montrer(CP("Voulez vous annuler toutes les réservations ?"), mtConfirmation, mbOui | mbNon, false),
      "a box shows a text that is not UTF-8: \"Voulez vous annuler toutes les r\\xE9servations ?\"");
  EXPECT_NONFATAL_FAILURE(Boites.ErreurStandard(CP("Problème")), "not UTF-8");
  Boites.Vider();
  // Through the message functions, as the program shows them.
  InstallerInterfaceMessages(&Boites);
  const bool Oui = DemanderConfirmation("Voulez vous annuler toutes les réservations ?");
  AfficherErreur("Création impossible.\r\nCe nom est déjà dans la liste.");
  InstallerInterfaceMessages(nullptr);
  EXPECT_TRUE(Oui);
  EXPECT_EQ(Boites.Textes(), (std::vector<std::string>{"Voulez vous annuler toutes les réservations ?",
                                                       "Création impossible.\r\nCe nom est déjà dans la liste."}));
}

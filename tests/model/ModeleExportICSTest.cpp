/*
 * Checks the ICS export model and channel tables through their streams and naming rules. The
 * round-trip tests write a table with Ecrire, read the bytes into a second table and write that
 * one again, so that reading must restore what writing saved. The other tests cover names already
 * taken, altered byte strings and the content of a new base.
 */
#include <gtest/gtest.h>

#include "LibKOVA/core/Flux.h"
#include "model/KOVABase.h"
#include "model/ModeleExportICS.h"
#include "support/Support.h"

namespace {

class ModeleExportICSTest : public TestKova {};

template <class TTable>
std::string Ecrire(TTable& T) {
  TFluxMemoire f;
  EXPECT_TRUE(T.EcrireFlux(f));
  EXPECT_EQ(f.Taille(), T.TailleFlux());
  return f.Texte();
}

TEST_F(ModeleExportICSTest, ModelsWrittenReadAndWrittenAgainAreIdentical) {
  TTableModeleExportICS t(nullptr);
  ASSERT_TRUE(t.AjouterModeleParDefaut());
  TModeleExportICS* n = t.AjouterModele();
  ASSERT_NE(n, nullptr);
  n->SetOption(11, 1);
  // Options are numbered from 1 but stored from 0: option 11 lands in Options[10] and option 4 in
  // Options[3].
  n->SetOption(4, 0);
  const std::string a = Ecrire(t);
  EXPECT_EQ(a.size(), 8u + 2 * 66);

  TTableModeleExportICS lue(nullptr);
  TFluxMemoire f(a.data(), a.size());
  int32_t nombre = 0;
  ASSERT_TRUE(lue.LireFlux(f, nombre));
  ASSERT_EQ(lue.Nombre(), 2);
  const TModeleExportICS* d = lue.Modele(0);
  EXPECT_EQ(d->Nom, "Export vers Booking");
  EXPECT_EQ(d->Options, (std::array<uint8_t, 11>{1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(lue.Modele(1)->Options, (std::array<uint8_t, 11>{1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(Ecrire(lue), a);
}

TEST_F(ModeleExportICSTest, NamesAreUniqueAndRenamingToATakenNameKeepsTheOldOne) {
  TTableModeleExportICS t(nullptr);
  ASSERT_NE(t.AjouterModele(), nullptr);
  // A new model is named Nouveau, so a second one clashes with the first and is not added.
  EXPECT_EQ(t.AjouterModele(), nullptr);
  EXPECT_EQ(t.Nombre(), 1);
  ASSERT_TRUE(t.AjouterModeleParDefaut());
  // Sorted positions follow the name, not the order of adding: Nouveau comes after Export vers
  // Booking, then moves to position 0 once renamed to Airbnb.
  TModeleExportICS* nouveau = t.GetModeleTrie(1);
  ASSERT_EQ(nouveau->Nom, "Nouveau");
  EXPECT_FALSE(t.Renommer(nouveau, "Export vers Booking"));
  EXPECT_EQ(nouveau->Nom, "Nouveau");
  EXPECT_EQ(t.Nombre(), 2);
  EXPECT_TRUE(t.Renommer(nouveau, "Airbnb"));
  EXPECT_EQ(t.GetModeleTrie(0), nouveau);
  EXPECT_FALSE(t.Renommer(nullptr, "x"));
  // This model was never put in the table, so the renaming is refused although the name is free.
  TModeleExportICS horsTable;
  EXPECT_FALSE(t.Renommer(&horsTable, "x"));

  TListeCombo c;
  t.RemplirCombo(c);
  EXPECT_EQ(c.Elements, (std::vector<std::string>{"Exporter tous les champs", "Airbnb", "Export vers Booking"}));
}

TEST_F(ModeleExportICSTest, ChannelsWrittenReadAndWrittenAgainAreIdentical) {
  TTableChannel t(nullptr);
  auto nouveau = std::make_unique<TChannel>(&t);
  nouveau->Port = 8080;
  nouveau->Texte1 = std::string(255, 'u');
  nouveau->Texte2 = "deux";
  nouveau->Texte3 = "trois";
  // The move leaves nouveau empty, so only the returned pointer can be used afterwards.
  TChannel* c = t.Ajouter(true, std::move(nouveau));
  ASSERT_TRUE(c);
  EXPECT_FALSE(t.Ajouter(true, std::make_unique<TChannel>(&t)));  // a second "Nouveau"
  const std::string a = Ecrire(t);
  EXPECT_EQ(a.size(), 8u + 417);

  TTableChannel lue(nullptr);
  TFluxMemoire f(a.data(), a.size());
  int32_t n = 0;
  ASSERT_TRUE(lue.LireFlux(f, n));
  ASSERT_EQ(lue.Nombre(), 1);
  EXPECT_EQ(lue.Channel(0)->Nom, "Nouveau");
  EXPECT_EQ(lue.Channel(0)->Port, 8080);
  EXPECT_EQ(lue.Channel(0)->Texte1, c->Texte1);
  EXPECT_EQ(Ecrire(lue), a);
}

TEST_F(ModeleExportICSTest, DamagedTablesStopWithoutHugeAllocation) {
  TTableModeleExportICS t(nullptr);
  t.AjouterModeleParDefaut();
  t.AjouterModele();
  const std::string a = Ecrire(t);
  // A count the stream cannot hold is refused before anything is made.
  for (int32_t nombre : {INT32_MAX, -5, 3}) {
    // The count sits in bytes 4 to 7. With 3, the records would need 198 bytes and the stream
    // holds 132.
    std::string d = a;
    TFluxMemoire v;
    v.EcrireInt32(nombre);
    d.replace(4, 4, v.Texte());
    TFluxMemoire f(d.data(), d.size());
    TTableModeleExportICS l(nullptr);
    int32_t n = 0;
    try {
      l.LireFlux(f, n);
      ADD_FAILURE() << "read " << nombre;
    } catch (const EOperationInvalide& e) {
      EXPECT_STREQ(e.what(), "WinModeleExportICS : Erreur de lecture") << nombre;
    }
  }
  // Two records of the same name: the second is refused.
  std::string d = a;
  // Copies the name field of the first record, bytes 12 to 62, over that of the second, bytes 78
  // to 128. The sizes stay right, so the reading answers False instead of throwing.
  d.replace(8 + 66 + 4, 51, a.substr(8 + 4, 51));
  TFluxMemoire f(d.data(), d.size());
  TTableModeleExportICS l(nullptr);
  int32_t n = 0;
  EXPECT_FALSE(l.LireFlux(f, n));
}

TEST_F(ModeleExportICSTest, ANewBaseHoldsTheBookingModelAndNoChannel) {
  TKOVABase b;
  b.PreparerNouveauFichier();
  ASSERT_EQ(b.TableModeleExportICS->Nombre(), 1);
  EXPECT_EQ(b.TableModeleExportICS->Modele(0)->Nom, "Export vers Booking");
  EXPECT_EQ(b.TableChannel->Nombre(), 0);
}

}  // namespace

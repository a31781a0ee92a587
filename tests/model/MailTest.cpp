/*
 * Tests the mail table on a base built by hand in a temporary folder. A mail lives in two places:
 * its record goes through the table's stream, while its body is a file of its own in a folder
 * named after the base. The tests follow both, from writing and reading back to the walk by guest
 * and to deletion, which has to remove the two together. The last one alters bytes of a written
 * stream to check how reading fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LibKOVA/core/Flux.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "support/Support.h"

namespace {

class MailTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = std::make_unique<TKOVABase>();
    Base->NomFichier = Dossier;
    // The dot inside the name matters: the mail folder becomes "Hotel.2024_MIL", so just the final
    // extension is dropped.
    Base->Nom = "Hotel.2024.kov";
    Table = Base->TableMail.get();
  }
  void TearDown() override {
    // The base goes before the parent's cleanup. Table points into it and must not be used
    // afterwards.
    Base.reset();
    TestKova::TearDown();
  }
  TMail* Ajouter(int32_t Hote, TDateHeure Date, const std::string& Corps = "corps") {
    TFluxMemoire c;
    c.EcrireOctets(Corps);
    return Table->AjouterMail(Hote, 1, c, {}, "Objet", Date, 1);
  }

  std::unique_ptr<TKOVABase> Base;
  TTableMail* Table = nullptr;
};

// Collects Ids through P. Answering false lets the walk go on.
bool Noter(void*, TKOVAArticle* A, void* P) {
  static_cast<std::vector<int32_t>*>(P)->push_back(A->Id);
  return false;
}

TEST_F(MailTest, RecordWrittenReadAndWrittenAgainIsIdentical) {
  TFluxMemoire corps;
  corps.EcrireOctets("{\\rtf1 Bonjour}");
  TMail* m = Table->AjouterMail(7, 1, corps, {"/tmp/devis.pdf", "/tmp/plan.jpg"}, std::string(40, 'o'),
                                EncoderDate(2026, 12, 1) + 0.75, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Objet, std::string(40, 'o'));
  TFluxMemoire f;
  ASSERT_TRUE(Table->EcrireFlux(f));
  EXPECT_EQ(f.Taille(), Table->TailleFlux());
  // 62 fixed bytes, then the paths of 14 and 13 bytes with two more each: 93 in all. The body is
  // not counted, being in its own file.
  EXPECT_EQ(m->TailleFlux(), 62 + 16 + 15);

  TTableMail lue(Base.get());
  f.SetPosition(0);
  int32_t n = 0;
  ASSERT_TRUE(lue.LireFlux(f, n));
  ASSERT_EQ(lue.Nombre(), 1);
  const TMail* l = lue.Mail(0);
  EXPECT_EQ(l->IdHote, 7);
  EXPECT_EQ(l->DateEnvoi, m->DateEnvoi);
  EXPECT_EQ(l->Objet, m->Objet);
  EXPECT_EQ(l->AvecEntete, 0);
  EXPECT_EQ(l->AccuseReception, 0);  // kept in memory only
  EXPECT_EQ(l->PiecesJointes, (std::vector<std::string>{"/tmp/devis.pdf", "/tmp/plan.jpg"}));
  TFluxMemoire g;
  ASSERT_TRUE(lue.EcrireFlux(g));
  EXPECT_EQ(g.Texte(), f.Texte());
}

TEST_F(MailTest, BodyFileInTheBasesMailsFolder) {
  TMail* m = Ajouter(1, 100, "{\\rtf1 texte}");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetNomCourt(), "00000001");
  EXPECT_EQ(m->GetNomFichier(), Dossier + "Hotel.2024_MIL/00000001.mil");
  EXPECT_EQ(LireTout(m->GetNomFichier()), "{\\rtf1 texte}");
  TFluxMemoire c;
  ASSERT_TRUE(m->ChargerCorps(c));
  EXPECT_EQ(c.Texte(), "{\\rtf1 texte}");
  // A body file too large to be a mail's is not read (a sparse file here).
  std::filesystem::resize_file(m->GetNomFichier(), static_cast<uintmax_t>(TMail::TailleMaximaleCorps) + 1);
  EXPECT_FALSE(m->ChargerCorps(c));
  std::filesystem::remove(m->GetNomFichier());
  EXPECT_FALSE(m->ChargerCorps(c));
}

TEST_F(MailTest, WalkOfAGuestsMailsOldestDayFirstThenById) {
  const TDateHeure jour = EncoderDate(2026, 6, 1);
  // The time of day plays no part: a at 0.9 still precedes b at 0.1, as its Id is lower. Mail c,
  // created third, comes first for being a day older.
  TMail* a = Ajouter(5, jour + 0.9);
  TMail* b = Ajouter(5, jour + 0.1);  // same day, later Id
  TMail* c = Ajouter(5, jour - 1);
  Ajouter(4, jour);
  Ajouter(6, jour - 10);
  std::vector<int32_t> vus;
  EXPECT_FALSE(Table->ParcourirHote(5, &vus, Noter));
  EXPECT_EQ(vus, (std::vector<int32_t>{c->Id, a->Id, b->Id}));
  vus.clear();
  EXPECT_FALSE(Table->ParcourirHote(9, &vus, Noter));
  EXPECT_TRUE(vus.empty());
  // A call answering true stops the walk.
  int appels = 0;
  // Three mails match, and the second call answers true, so the third is not visited.
  EXPECT_TRUE(
      Table->ParcourirHote(5, &appels, [](void*, TKOVAArticle*, void* P) { return ++*static_cast<int*>(P) == 2; }));
  EXPECT_EQ(appels, 2);
}

TEST_F(MailTest, DeletingAGuestsMailsRemovesTheirBodies) {
  TMail* a = Ajouter(5, 10);
  TMail* b = Ajouter(5, 11);
  TMail* autre = Ajouter(6, 10);
  const std::string fa = a->GetNomFichier(), fb = b->GetNomFichier(), fc = autre->GetNomFichier();
  // The deletion of the guest's mails has to carry on past a file that is gone.
  std::filesystem::remove(fb);  // a body already missing
  // A deletion the table refuses keeps the mail and its body.
  Table->SurAutoriserSuppression = [](TKOVAArticle*) { return false; };
  EXPECT_FALSE(Table->SupprimerMail(a));
  EXPECT_TRUE(std::filesystem::exists(fa));
  EXPECT_EQ(Table->Nombre(), 3);
  Table->SurAutoriserSuppression = nullptr;
  Table->SupprimerMailsHote(5);
  EXPECT_EQ(Table->Nombre(), 1);
  EXPECT_FALSE(std::filesystem::exists(fa));
  EXPECT_TRUE(std::filesystem::exists(fc));
}

TEST_F(MailTest, DamagedRecordsRaiseTheUnitsMessageWithoutHugeAllocation) {
  TMail* m = Ajouter(1, 1);
  m->PiecesJointes = {"a"};
  TFluxMemoire f;
  ASSERT_TRUE(Table->EcrireFlux(f));
  std::string d = f.Texte();
  // One length far beyond the stream and one negative: both must be refused before they serve as a
  // size.
  for (int32_t longueur : {INT32_MAX, -1}) {
    TFluxMemoire v;
    v.EcrireInt32(longueur);
    // The table's header takes 8 bytes, and the length of the attachments is the field at offset
    // 58 of the record. Four bytes replace four, so the second turn hits the same place.
    d.replace(8 + 58, 4, v.Texte());
    TFluxMemoire g(d.data(), d.size());
    TTableMail t(Base.get());
    int32_t n = 0;
    try {
      t.LireFlux(g, n);
      ADD_FAILURE() << "read";
    } catch (const EOperationInvalide& e) {
      EXPECT_STREQ(e.what(), "WinMail : Erreur de lecture");
    }
  }
  // A count that the stream cannot hold.
  TFluxMemoire g;
  g.EcrireInt32(1);
  g.EcrireInt32(1000000);
  g.SetPosition(0);
  TTableMail t(Base.get());
  int32_t n = 0;
  EXPECT_THROW(t.LireFlux(g, n), EOperationInvalide);
}

}  // namespace

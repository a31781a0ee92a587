// The follow-up page's letter rows and log texts, and the mail list's rows,
// without a display.
#include <gtest/gtest.h>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "exchange/AffCourrierHote.h"
#include "exchange/AffMail.h"
#include "model/Courrier.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Mail.h"
#include "model/SuiviSejour.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// Fills the letter and mail tables of a small base, then checks what the display tables and text
// helpers make of them. Each test builds its own TBaseEssai, adds records through Lettre or
// AjouterMail, runs Remplir or a free function on them, and compares rows, order and texts.
// Nothing is shared between tests but the fixture's helper, so the ids and counts expected in a
// test come from its own records alone.
class AffCourrierHoteTest : public TestKova {
protected:
  // The letter is built for the table it goes into and then moved there, so the table owns it. The
  // returned pointer is only borrowed, and the tests use it to read the Id the record carries.
  TCourrier* Lettre(TTableCourrier& T, const std::string& Code, const std::string& Titre, const std::string& Objet) {
    auto c = std::make_unique<TCourrier>(&T);
    c->Code = Code;
    c->Titre = Titre;
    c->Objet = Objet;
    return T.Ajouter(true, std::move(c));
  }
};

TEST_F(AffCourrierHoteTest, ModelsThenOnlyTheSalesOwnLetters) {
  TBaseEssai b;
  TTableCourrier& Modeles = *b->TableCourrierModele;
  TTableCourrier& Lettres = *b->TableCourrierBase;
  Lettre(Modeles, "Confirmation", "CONF", "Votre réservation");
  Lettre(Modeles, "arrivee", "ARR", "Votre arrivée");
  Lettre(Lettres, "12_1", "Quidam CONF 1", "Votre réservation");
  Lettre(Lettres, "12_2", "Quidam ARR 2", "Votre arrivée");
  // These three codes hold "12" without belonging to sale 12. The number must be the whole text
  // before the underscore, so "123_1", "1_12" and "x12_3" are left out while "12_1" and "12_2" are
  // kept.
  Lettre(Lettres, "123_1", "Autre CONF 1", "x");
  Lettre(Lettres, "1_12", "Autre CONF 12", "x");
  Lettre(Lettres, "x12_3", "Autre", "x");

  TTableAffCourrierHote T;
  T.Remplir(Modeles, Lettres, 12);
  ASSERT_EQ(T.Nombre(), 4);
  EXPECT_EQ(T.NombreCourriersVente, 2);
  // Sorted by name without regard to case.
  const std::pair<const char*, const char*> attendus[] = {
      {"12_1", "Quidam CONF 1"}, {"12_2", "Quidam ARR 2"}, {"arrivee", "arrivee (ARR)"}, {"Confirmation", "Confirmation (CONF)"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Ligne(i)->Code, attendus[i].first);
    EXPECT_EQ(T.Ligne(i)->Libelle(), attendus[i].second);
    EXPECT_EQ(T.Ligne(i)->Courrier(*b)->Code, attendus[i].first);
  }
  EXPECT_EQ(NomFichierCourrierVente(12, T.NombreCourriersVente + 1), "12_3.cgh");
  EXPECT_EQ(NomCourrierVente(12, 3), "12_3");

  // Attachments live in the rows only: a new fill forgets them.
  T.Ligne(0)->PiecesJointes = {"/a/plan.pdf", "/b/tarifs.pdf"};
  EXPECT_EQ(T.Ligne(0)->TextePiecesJointes(), "/a/plan.pdf\n/b/tarifs.pdf");
  T.Remplir(Modeles, Lettres, 12);
  for (int i = 0; i < T.Nombre(); ++i) EXPECT_TRUE(T.Ligne(i)->PiecesJointes.empty());

  // A sale without letters: the models alone; the next letter is number 1.
  T.Remplir(Modeles, Lettres, 7);
  EXPECT_EQ(T.Nombre(), 2);
  EXPECT_EQ(T.NombreCourriersVente, 0);
}

TEST_F(AffCourrierHoteTest, TitleOfAPersonalisedLetterIsCutToItsField) {
  EXPECT_EQ(TitreCourrierVente("Quidam", "CONF", 3), "Quidam CONF 3");
  // The full title would be 38 letters plus the seven characters of " CONF 3", 45 in all, and it
  // comes back cut to exactly LongueurTexte.
  EXPECT_EQ(TitreCourrierVente(std::string(38, 'N'), "CONF", 3).size(), size_t(TCourrier::LongueurTexte));
}

TEST_F(AffCourrierHoteTest, LogReasonsAndTheMissingLetter) {
  TBaseEssai b;
  TCourrier* m = Lettre(*b->TableCourrierModele, "Confirmation", "CONF", "Votre réservation");
  TCourrier* l = Lettre(*b->TableCourrierBase, "12_1", "Quidam CONF 1", "Votre séjour");
  struct Cas {
    const char* Nom;
    uint8_t Recu;
    int32_t Modele, Base;
    std::string Motif;
    std::string Attendu;
    bool Absent;
  };
  // Adding 50 to an Id gives a number that neither table holds, which stands for a letter deleted
  // after its follow-up was logged. An Id of 0 means that the side is not used, and a reception
  // has neither and shows its own Motif.
  const Cas cas[] = {
      {"modèle", 0, m->Id, 0, "", "Votre réservation", false},
      {"lettre de la vente", 0, 0, l->Id, "", "Votre séjour", false},
      {"modèle disparu", 0, m->Id + 50, 0, "", "Courrier absent", true},
      {"lettre disparue", 0, 0, l->Id + 50, "", "Courrier absent", true},
      {"réception", 1, 0, 0, "demande de devis", "demande de devis", false},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    TSuiviSejour s;
    s.Recu = k.Recu;
    s.IdCourrierModele = k.Modele;
    s.IdCourrierBase = k.Base;
    s.Motif = k.Motif;
    bool absent = false;
    EXPECT_EQ(MotifSuivi(s, *b, absent), k.Attendu);
    EXPECT_EQ(absent, k.Absent);
    // A null letter has two causes, a deleted record and a reception, which never had one. Only
    // the first may set the absent flag, so the pointer alone can't tell them apart.
    EXPECT_EQ(CourrierDuSuivi(s, *b) == nullptr, k.Absent || k.Recu);
  }
}

TEST_F(AffCourrierHoteTest, ReceptionTimeIsRoundedDownToFiveMinutes) {
  const struct {
    int H, M, HA, MA;
  } cas[] = {{16, 0, 16, 0}, {16, 4, 16, 0}, {16, 5, 16, 5}, {9, 59, 9, 55}, {23, 58, 23, 55}, {0, 0, 0, 0}};
  for (const auto& k : cas) {
    SCOPED_TRACE(std::to_string(k.H) + ":" + std::to_string(k.M));
    int h = -1, mn = -1;
    // The time is the day's fraction, minutes over 1440: 16:04 is 964/1440 and must give 16:00.
    // Exact multiples such as 16:05 matter too, since a double a hair under the minute must not
    // fall back to 16:00.
    HeureReception(EncoderDate(2027, 3, 1) + (k.H * 60 + k.M) / 1440.0, h, mn);
    EXPECT_EQ(h, k.HA);
    EXPECT_EQ(mn, k.MA);
  }
}

TEST_F(AffCourrierHoteTest, MailsOfTheGuestNewestFirst) {
  TBaseEssai b;
  THote* a = b.Hote("Quidam");
  THote* c = b.Hote("Autre");
  const TFluxMemoire corps;
  const TDateHeure j = EncoderDate(2027, 3, 1);
  TTableMail& M = *b->TableMail;
  M.AjouterMail(a->Id, 0, corps, {}, "b sujet", j + 0.5, 1);
  M.AjouterMail(a->Id, 0, corps, {"/tmp/x.pdf"}, "A sujet", j + 0.5, 0);
  M.AjouterMail(a->Id, 0, corps, {}, "ancien", j - 3 + 0.25, 1);
  // This mail is the newest of all, so it would head the list if the guest's Id were not used to
  // filter. The two mails at j + 0.5 come out as "A sujet" then "b sujet", the reverse of their
  // insertion.
  M.AjouterMail(c->Id, 0, corps, {}, CP("autre hôte"), j + 2, 1);
  M.AjouterMail(a->Id, 0, corps, {}, CP("récent"), j + 1 + 0.75, 1);

  TTableAffMail T;
  T.Remplir(*b, a->Id);
  ASSERT_EQ(T.Nombre(), 4);
  const char* ordre[] = {"récent", "A sujet", "b sujet", "ancien"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(T.Ligne(i)->Objet, CP(ordre[i])) << i;
  EXPECT_EQ(T.Ligne(0)->TexteDate(), "02/03/2027 18:00");
  EXPECT_EQ(T.Ligne(3)->TexteDate(), "26/02/2027 06:00");
  EXPECT_TRUE(T.Ligne(1)->AvecPiecesJointes());
  EXPECT_EQ(T.Ligne(1)->TextePiecesJointes(), "/tmp/x.pdf");
  EXPECT_FALSE(T.Ligne(0)->AvecPiecesJointes());
  EXPECT_EQ(T.Ligne(1)->AvecEntete, 0);

  // No guest, or a guest without mail: an empty list.
  T.Remplir(*b, 0);
  EXPECT_EQ(T.Nombre(), 0);
  T.Remplir(*b, b.Hote("Sans")->Id);
  EXPECT_EQ(T.Nombre(), 0);
}

}  // namespace

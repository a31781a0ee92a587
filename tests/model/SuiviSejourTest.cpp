// The follow-up notes of a sale: contacts made and received, the reasons
// list, the letter models they keep, the stored record.
#include <string>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "OutilsComptabilite.h"
#include "model/Courrier.h"
#include "model/SuiviSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

// Checks the contact notes kept by a sale, from adding them through ordering and deletion to the
// stored form. Notes enter a table either as contacts made, with text lines and a letter Id, or as
// received ones, with a short reason. The table serves them by type or by date and holds the
// current selection. Other tests look across sales, for the reasons list and for letter models
// that notes still cite. The last one pins the byte layout and reads it back.
class SuiviSejourTest : public TestKova {};

TEST_F(SuiviSejourTest, UnContactFaitOuRecu) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 10));
  const std::vector<std::string> lignes{"Bonjour", "Au revoir"};
  // The flag picks the field that gets the letter Id: false fills IdCourrierModele, true fills
  // IdCourrierBase, and the other stays 0.
  TSuiviSejour* s = v->AjouterSuivi(gsCourrierImprime, false, &lignes, 7, Jour(2027, 2, 11) + 0.5);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Recu, 0);
  EXPECT_EQ(s->IdCourrierModele, 7);
  EXPECT_EQ(s->IdCourrierBase, 0);
  // The last line is closed by CR LF too, so AjouterLigne can append without adding a separator
  // first.
  EXPECT_EQ(s->Texte, "Bonjour\r\nAu revoir\r\n");
  s->AjouterLigne("Fin");
  EXPECT_EQ(s->Lignes(), (std::vector<std::string>{"Bonjour", "Au revoir", "Fin"}));
  TSuiviSejour* m = v->AjouterSuivi(gsMailEnvoye, true, nullptr, 3, Jour(2027, 2, 12));
  EXPECT_EQ(m->IdCourrierBase, 3);
  EXPECT_EQ(m->IdCourrierModele, 0);
  // A reason of 51 characters is refused in one box, nothing added; one of
  // 50 is kept whole.
  Messages.Vider();
  EXPECT_FALSE(v->AjouterReception(1, std::string(50, 'a') + "0", Jour(2027, 2, 9)));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  ASSERT_EQ(v->TableSuivi->Nombre(), 2);
  EXPECT_TRUE(v->AjouterReception(1, std::string(50, 'a'), Jour(2027, 2, 9)));
  TTableSuiviSejour& t = *v->TableSuivi;
  ASSERT_EQ(t.Nombre(), 3);
  EXPECT_EQ(t.SuiviSelonType(0)->Motif, std::string(50, 'a'));  // received contacts first
  EXPECT_EQ(t.SuiviSelonIndex(0)->Recu, 1);                     // then by date
  // The dates are 9, 11 and 12 February, so m comes last although it was added before the
  // reception.
  EXPECT_EQ(t.SuiviSelonIndex(2), m);
  // A new note is dated now unless told otherwise.
  EXPECT_EQ(TSuiviSejour(nullptr).Date, InstantFixe());
  // The selection and the deletion.
  t.Selectionner(m->Id);
  EXPECT_TRUE(v->AvecSuiviSelectionne());
  TSuiviSejour* choisi = v->SuiviSelectionne(0);
  EXPECT_EQ(choisi, m);
  // The deletion resets only the pointer it is given; m keeps its old value and must not be used
  // from here on.
  EXPECT_TRUE(v->SupprimerSuivi(choisi));
  EXPECT_EQ(choisi, nullptr);
  EXPECT_FALSE(v->AvecSuiviSelectionne());
}

TEST_F(SuiviSejourTest, DesDatesAMoinsDUneMillisecondeSontEgales) {
  TTableSuiviSejour t(nullptr);
  const TDateHeure d = Jour(2027, 2, 10) + 0.25;
  ASSERT_NE(t.AjouterSuivi(2, false, nullptr, 0, d), nullptr);
  // Dates count in days and a day has 86400000 ms, so this one is half a millisecond after d and
  // ties with it; the next, 2 ms before d, sorts first.
  ASSERT_NE(t.AjouterSuivi(0, false, nullptr, 0, d + 0.5 / 86400000.0), nullptr);
  ASSERT_NE(t.AjouterSuivi(1, false, nullptr, 0, d - 2.0 / 86400000.0), nullptr);
  // Equal dates: the kind decides.
  EXPECT_EQ(t.SuiviSelonIndex(0)->Genre, 1);
  EXPECT_EQ(t.SuiviSelonIndex(1)->Genre, 0);
  EXPECT_EQ(t.SuiviSelonIndex(2)->Genre, 2);
}

TEST_F(SuiviSejourTest, LesMotifsDeToutesLesVentesUneFoisChacun) {
  TBaseEssai b;
  TVente* v1 = b.Vente(Jour(2027, 2, 10));
  TVente* v2 = b.Vente(Jour(2027, 2, 11));
  v1->AjouterReception(0, "Appel", Jour(2027, 2, 10));
  v1->AjouterSuivi(gsAppel, false, nullptr, 0, Jour(2027, 2, 9));
  v2->AjouterReception(0, "appel", Jour(2027, 2, 11));
  v2->AjouterReception(2, "Annulation", Jour(2027, 2, 12));
  TListeCombo c;
  c.Ajouter("ancien");
  v1->TableSuivi->ListerMotifs(c);
  // Sale v1's table also gathers v2's reasons. The old entry is dropped, "appel" merges with
  // "Appel" whatever the case, and the note without a reason adds nothing.
  EXPECT_EQ(c.Elements, (std::vector<std::string>{"Appel", "Annulation"}));
  TTableSuiviSejour::PreparerGenres(c);
  EXPECT_EQ(c.Elements, std::vector<std::string>(4));
  EXPECT_EQ(c.IndexElement, -1);
}

TEST_F(SuiviSejourTest, UnModeleDeLettreCiteParUnSuiviNeSeSupprimePas) {
  TBaseEssai b;
  TTableCourrier& modeles = *b->TableCourrierModele;
  auto nouveau = [&](const char* Code) {
    auto c = std::make_unique<TCourrier>(&modeles);
    c->Code = Code;
    // The table takes ownership of the letter; the caller only borrows the pointer returned.
    return modeles.Ajouter(true, std::move(c));
  };
  TCourrier* cite = nouveau("CITE");
  TCourrier* libre = nouveau("LIBRE");
  TVente* v = b.Vente(Jour(2027, 2, 10));
  v->AjouterSuivi(gsCourrierImprime, false, nullptr, cite->Id, Jour(2027, 2, 10));
  // A base letter of the same Id does not keep the model.
  v->AjouterSuivi(gsMailEnvoye, true, nullptr, libre->Id, Jour(2027, 2, 10));
  EXPECT_TRUE(b->TableVente->CourrierUtilise(cite->Id));
  EXPECT_FALSE(cite->EstSupprimable());
  EXPECT_FALSE(modeles.SupprimerModele(cite));
  EXPECT_TRUE(libre->EstSupprimable());
  EXPECT_TRUE(modeles.SupprimerModele(libre));
  EXPECT_EQ(modeles.Nombre(), 1);
}

TEST_F(SuiviSejourTest, LEnregistrementFait77OctetsPlusLeTexte) {
  TTableSuiviSejour t(nullptr);
  // The explicit length matters: built from the literal alone, the string would stop at its first
  // zero byte.
  EXPECT_EQ(FluxDe(t), std::string("\0\0\0\0\0\0\0\0", 8));
  TSuiviSejour* s = t.AjouterSuivi(2, false, nullptr, 5, 46000.75);
  const std::string vide = FluxDe(t);
  // An empty table already takes 8 bytes. A record adds 4 + 8 + 1 + 51 + 1 + 4 + 4 + 4 = 77, the
  // reason filling 51 bytes whatever its length.
  ASSERT_EQ(vide.size(), 8u + 77);
  t.AjouterReception(3, "Motif", 46001.5);
  s->AjouterLigne("Texte");
  const std::string octets = FluxDe(t);
  // The 7 bytes are "Texte" plus CR LF, stored right after their own record and before the next
  // one.
  ASSERT_EQ(octets.size(), 8u + 77 + 7 + 77);
  TFluxMemoire f(octets.data(), octets.size());
  f.SetPosition(8);
  EXPECT_EQ(f.LireInt32(), 1);
  EXPECT_EQ(f.LireDouble(), 46000.75);
  EXPECT_EQ(f.LireOctet(), 0);
  EXPECT_EQ(f.LireChaine(50), "");
  EXPECT_EQ(f.LireOctet(), 2);
  EXPECT_EQ(f.LireInt32(), 5);
  EXPECT_EQ(f.LireInt32(), 0);
  EXPECT_EQ(f.LireInt32(), 7);
  EXPECT_EQ(f.LireOctets(7), "Texte\r\n");
  EXPECT_EQ(f.LireInt32(), 2);
  EXPECT_EQ(f.LireDouble(), 46001.5);
  EXPECT_EQ(f.LireOctet(), 1);
  EXPECT_EQ(f.LireChaine(50), "Motif");
  EXPECT_EQ(f.LireOctet(), 3);
  TTableSuiviSejour r(nullptr);
  ASSERT_TRUE(LireDans(r, octets));
  EXPECT_EQ(FluxDe(r), octets);
  // The first record ends at byte 85, so a cut at 88 leaves 3 of the 7 text bytes and the read
  // must fail.
  EXPECT_EQ(MessageErreur([&] { LireDans(r, octets.substr(0, 8 + 80)); }), "WinSuiviSejour : Erreur de lecture");
}

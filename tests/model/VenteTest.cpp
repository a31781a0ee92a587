// Sales: numbers from the date, creation and deletion, walks and
// selections, what the guests, accounts, fiscal years and letters ask of
// them.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "model/Compte.h"
#include "model/Courrier.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FraisGeneraux.h"
#include "model/Hote.h"
#include "model/FactureAvoir.h"
#include "model/Partenaire.h"
#include "model/Observation.h"
#include "model/Utilisation.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {
// Keeps the ids in the order of the walk, so a comparison with the expected ids checks which
// articles were visited and in what order, and a failure prints numbers instead of pointers.
std::vector<int32_t> Ids(const std::vector<TKOVAArticle*>& Liste) {
  std::vector<int32_t> ids;
  for (const TKOVAArticle* a : Liste) ids.push_back(a->Id);
  return ids;
}
}  // namespace

// Adds nothing to the shared fixture. Each test builds its own TBaseEssai, so no sale, number or
// selection passes from one test to the next.
class VenteTest : public TestKova {};

// --- numbers -----------------------------------------------------------------------------------

TEST_F(VenteTest, LeNumeroEstLAnneeLeJourDeLAnneeEtLaSuiteDuJour) {
  TBaseEssai b;
  TTableVente& t = *b->TableVente;
  // Two digits of year, three of the day in the year, three of the day's sequence: 5 January 2024
  // gives 24, 005, 001. Asking for a number creates no sale.
  EXPECT_EQ(t.NouveauNumero(Jour(2024, 1, 5)), 24005001);
  EXPECT_EQ(t.NouveauNumero(Jour(2027, 12, 31)), 27365001);
  TVente* a = b.Vente(Jour(2027, 2, 3));
  TVente* c = b.Vente(Jour(2027, 2, 3));
  // 3 February is day 31 + 3 = 34, hence 27034, then 001 and 002 in order of creation.
  EXPECT_EQ(a->Numero, 27034001);
  EXPECT_EQ(c->Numero, 27034002);
  EXPECT_EQ(a->NumeroTexte(), "27034001");
  EXPECT_EQ(a->DateTexte(), "03/02/2027");
  // The first number of the day comes back once its sale is gone.
  ASSERT_TRUE(t.SupprimerVente(a));
  // This answers the sequence within the day, not the whole number. The lowest free one is wanted:
  // 1 here, although 002 is still held by the other sale.
  EXPECT_EQ(t.ProchainNumeroDuJour(Jour(2027, 2, 3)), 1);
  EXPECT_EQ(b.Vente(Jour(2027, 2, 3))->Numero, 27034001);
  EXPECT_EQ(t.ProchainNumeroDuJour(Jour(2027, 2, 3)), 3);
  // A day with 001, 002 and 004 gives 3.
  t.CreerVente(c->IdHote, Jour(2027, 2, 4), 27035001);
  t.CreerVente(c->IdHote, Jour(2027, 2, 4), 27035002);
  t.CreerVente(c->IdHote, Jour(2027, 2, 4), 27035004);
  EXPECT_EQ(t.ProchainNumeroDuJour(Jour(2027, 2, 4)), 3);
  EXPECT_EQ(t.ChercherParNumero(27035004)->Date, Jour(2027, 2, 4));
  EXPECT_EQ(t.ChercherParNumero(27035003), nullptr);
  // The second argument is a sale left out of the check. 27034002 belongs to c, so it is taken for
  // anyone else but free for c, which can thus keep its own number.
  EXPECT_TRUE(t.NumeroLibre(27035003, nullptr));
  EXPECT_FALSE(t.NumeroLibre(27034002, nullptr));
  EXPECT_TRUE(t.NumeroLibre(27034002, c));
  // A number given by hand that is taken: the day's next number instead.
  EXPECT_EQ(t.CreerVente(c->IdHote, Jour(2027, 2, 4), 27034002)->Numero, 27035003);
  // The short number is padded to five digits.
  TVente court(nullptr);
  court.Numero = 42;
  EXPECT_EQ(court.NumeroTexte(), "00042");
}

TEST_F(VenteTest, UnNumeroDeSuiteZeroDonneALaMainNeBloquePasLeJour) {
  // A sale numbered YYDDD000 (possible only through a given number): the
  // day's sequence still counts the sales after it.
  TBaseEssai b;
  TTableVente& t = *b->TableVente;
  // A guest id of 0 is accepted: the sale is made without a guest. Sequence 000 stands outside the
  // count, so the next automatic number is still 001.
  TVente* zero = t.CreerVente(0, Jour(2027, 2, 3), 27034000);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(t.ProchainNumeroDuJour(Jour(2027, 2, 3)), 1);
  EXPECT_EQ(b.Vente(Jour(2027, 2, 3))->Numero, 27034001);
  EXPECT_EQ(t.ProchainNumeroDuJour(Jour(2027, 2, 3)), 2);
  EXPECT_EQ(b.Vente(Jour(2027, 2, 3))->Numero, 27034002);
}

TEST_F(VenteTest, LesVentesDesAnnees2000A2009SeSuiventAussi) {
  // The number of such a day has no leading zero (5005001): the run of the
  // day is still counted.
  TBaseEssai b;
  TTableVente& t = *b->TableVente;
  // Year 05, day 005, sequence 001, held as an integer: 5005001, seven digits instead of eight.
  // Whatever recognises a day's numbers must compare values, not a fixed count of digits.
  EXPECT_EQ(t.NouveauNumero(Jour(2005, 1, 5)), 5005001);
  // A number of 0 passed to CreerVente asks for the day's next number.
  ASSERT_NE(t.CreerVente(0, Jour(2005, 1, 5), 0), nullptr);
  EXPECT_EQ(t.NouveauNumero(Jour(2005, 1, 5)), 5005002);
  ASSERT_NE(t.CreerVente(0, Jour(2005, 1, 5), 0), nullptr);
  EXPECT_EQ(t.Nombre(), 2);
}

TEST_F(VenteTest, LaMillemeVenteDUnJourAUnNumeroDeNeufChiffres) {
  TBaseEssai b;
  TTableVente& t = *b->TableVente;
  ASSERT_NE(t.CreerVente(0, Jour(2027, 2, 4), 0), nullptr);  // a sale of the next day
  // The numbers 27034001 to 27034999 are given one by one, so that the sale made after the loop is
  // the first here on this day to get an automatic number.
  for (int i = 1; i <= 999; ++i) ASSERT_NE(t.CreerVente(0, Jour(2027, 2, 3), 27034000 + i), nullptr);
  TVente* mille = t.CreerVente(0, Jour(2027, 2, 3), 0);
  ASSERT_NE(mille, nullptr);
  // The sequence takes a fourth digit instead of carrying into the day: 27034 followed by 1000.
  // Carrying would give 27035000, a number of the next day.
  EXPECT_EQ(mille->Numero, 270341000);
  // It sorts after every eight-digit number: the next sale of the day gets
  // the same number and is refused.
  EXPECT_EQ(t.CreerVente(0, Jour(2027, 2, 3), 0), nullptr);
  // One sale of the next day, 999 with given numbers and the thousandth make 1001. The refused one
  // leaves nothing in the table.
  EXPECT_EQ(t.Nombre(), 1001);
}

// A day holds its thousand sales (the thousandth on four digits) and
// refuses the next with its reason, in its box or to the caller who asks
// for it, whether a later day's sale sorts between the day's numbers or
// not, and while importing or not; every number made is the day's, once.
TEST_F(VenteTest, UnJourTientSesMilleVentesEtRefuseLaSuivanteEnDisantPourquoi) {
  const TJour Jour_ = Jour(2027, 2, 3);
  const std::string Motif = "Création impossible.\r\nPlus de numéro de vente libre le 03/02/2027 : un jour compte au "
                            "plus 1000 ventes.";
  for (const bool VenteSuivante : {false, true})
    for (const bool EnImport : {false, true}) {
      SCOPED_TRACE(std::string(VenteSuivante ? "une vente du lendemain" : "le jour seul") +
                   (EnImport ? ", en import" : ""));
      // The messages outlive a pass of the loop, and each pass ends by adding one. Without this
      // the checks on their exact content would see those of the pass before.
      Messages.Vider();
      TBaseEssai b;
      TTableVente& t = *b->TableVente;
      if (VenteSuivante) {
        // This sale is 27035001, which sorts after 27034999 and before 270341000. The day's
        // numbers are then not one unbroken run in number order.
        ASSERT_NE(t.CreerVente(0, Jour_ + 1, 0), nullptr);
      }
      // Declared after the base, so it is destroyed before it at the end of each pass. The
      // optional keeps the import open over all the creations below, or leaves it out altogether.
      std::optional<TImportTables> Import;
      if (EnImport) Import.emplace(b->TablesStockees());
      std::vector<int32_t> Numeros;
      for (int i = 0; i < TTableVente::VentesParJourMax; ++i) {
        // Asked with the same date and number as the creation that follows: an empty reason must
        // go with a sale that is made, up to the last of the thousand.
        EXPECT_TRUE(t.MotifRefusVente(Jour_, 0).empty());
        TVente* v = t.CreerVente(0, Jour_, 0);
        ASSERT_NE(v, nullptr) << i;
        Numeros.push_back(v->Numero);
      }
      EXPECT_EQ(Numeros.front(), 27034001);
      // Index 998 is the 999th sale, the last on three digits; the one after it is the first on
      // four.
      EXPECT_EQ(Numeros[998], 27034999);
      EXPECT_EQ(Numeros.back(), 270341000);
      std::sort(Numeros.begin(), Numeros.end());
      // adjacent_find compares neighbours, so the numbers have to be sorted first for a duplicate
      // to be found wherever it was given. The checks by position above must come before the sort.
      EXPECT_EQ(std::adjacent_find(Numeros.begin(), Numeros.end()), Numeros.end());
      // Full: no number, the reason said.
      EXPECT_EQ(t.ProchainNumeroDuJour(Jour_), TTableVente::VentesParJourMax + 1);
      // The two answers differ on a full day: the sequence goes one past the limit, to 1001, while
      // the number is 0. As an argument of CreerVente 0 asks for an automatic number, so a caller
      // must test this result before using it.
      EXPECT_EQ(t.NouveauNumero(Jour_), 0);
      EXPECT_EQ(t.MotifRefusVente(Jour_, 0), Motif);
      std::string Dit;
      EXPECT_EQ(t.CreerVente(0, Jour_, 0, &Dit), nullptr);
      EXPECT_EQ(Dit, Motif);
      // Checked before the next creation, which passes no string and therefore does show its
      // reason in a box.
      EXPECT_TRUE(Messages.Textes().empty());
      EXPECT_EQ(t.CreerVente(0, Jour_, 0), nullptr);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Motif});
      // A free number given is still taken; the next day has its numbers.
      EXPECT_TRUE(t.MotifRefusVente(Jour_, 27034000).empty());
      ASSERT_NE(t.CreerVente(0, Jour_, 27034000), nullptr);
      // 5 February is day 36. The day between is skipped because in half of the passes its 001 is
      // already taken.
      EXPECT_EQ(t.CreerVente(0, Jour_ + 2, 0)->Numero, 27036001);
      // The thousand, the one numbered 27034000 and the one of 5 February make 1002, or 1003 with
      // the next day's sale. The two refused creations add nothing.
      EXPECT_EQ(t.Nombre(), TTableVente::VentesParJourMax + 2 + (VenteSuivante ? 1 : 0));
    }
}

// --- creation and deletion ------------------------------------------------------------------------

TEST_F(VenteTest, UneVenteNaitAvecSonExerciceSonCompteSonCodeEtSaFacture) {
  TBaseEssai b;
  THote* dupont = b.Hote("Dupont", "Jean");
  // Set before the sale is made, since the sale takes the base's deposit terms at its creation.
  b->SetTauxAcompte(2500);
  TVente* v = b.Vente(dupont, Jour(2028, 7, 14));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Hote(), dupont);
  EXPECT_EQ(v->NomHote(2), "Dupont Jean");
  EXPECT_EQ(v->PrenomHote(), "Jean");
  EXPECT_EQ(v->CodeHote(), dupont->Code);
  // The fiscal year of 2028 is made (the base has those up to 2026).
  ASSERT_NE(v->Exercice(), nullptr);
  EXPECT_EQ(v->LibelleExercice(), "exercice 2028");
  // The year between is made too: going from 2026 to 2028 leaves no hole in the fiscal years.
  EXPECT_NE(b->TableExercice->ChercherParDate(Jour(2027, 5, 1)), nullptr);
  // The guest's customer account.
  EXPECT_EQ(v->Compte(), dupont->CompteClient());
  EXPECT_EQ(v->Code, "A");
  EXPECT_EQ(v->TauxAcompte, 2500);
  EXPECT_EQ(v->AcompteFixe, 0);
  // Its first invoice, a pre-invoice dated now.
  ASSERT_EQ(v->NombreFactures(), 1);
  const TFacture* f = v->Facture();
  EXPECT_EQ(f->IdVente(), v->Id);
  EXPECT_EQ(f->Definitive(), 0);
  // The clock of the tests is fixed, so the instant can be compared exactly. The invoice takes
  // that instant and not the sale's own date, which is in 2028.
  EXPECT_EQ(f->Date(), InstantFixe());
  // A guest without customer account, or no guest: the customers account.
  THote* sansCompte = b.Hote("Martin");
  sansCompte->IdCompte = 0;
  EXPECT_EQ(b.Vente(sansCompte, Jour(2027, 1, 2))->Compte(), b->TableCompte->CompteClients());
  // No guest has the id 9999. The sale is made all the same and falls back on the customers
  // account, so a missing guest must not be dereferenced on that path.
  EXPECT_EQ(b->TableVente->CreerVente(9999, Jour(2027, 1, 2), 0)->Compte(), b->TableCompte->CompteClients());
  // Codes go on from one sale to the next whatever their guest or date: A for the first, B and C
  // for the two just above, D for this one.
  EXPECT_EQ(b.Vente(Jour(2027, 1, 2))->Code, "D");
}

TEST_F(VenteTest, LesTermesDAcompte) {
  // A sale built without a table has no base to read its terms from, so the default comes from the
  // class itself.
  TVente v(nullptr);
  v.AcompteParDefaut();
  EXPECT_EQ(v.TauxAcompte, 3000);
  // The amount and the rate exclude each other: giving an amount of 15000 sets the rate to 0.
  v.FixerMontantAcompte(15000);
  EXPECT_EQ(v.AcompteFixe, 15000);
  EXPECT_EQ(v.TauxAcompte, 0);
  // A rate of 0 and a negative amount are both ignored. Were the zero rate accepted, it could wipe
  // out the fixed amount already given.
  v.FixerTauxAcompte(0);
  v.FixerMontantAcompte(-5);
  EXPECT_EQ(v.AcompteFixe, 15000);
  EXPECT_EQ(v.TauxAcompte, 0);
  TBaseEssai b;
  b->SetAcompteFixe(5000);
  EXPECT_EQ(b.Vente(Jour(2027, 1, 2))->AcompteFixe, 5000);
}

TEST_F(VenteTest, SupprimerUneVenteEmporteSesFacturesSaufUneFactureValidee) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TVente* w = b.Vente(Jour(2027, 3, 1));
  // With the first invoice each sale is born with, this makes three: two for v and one for w.
  // Deleting v must leave one.
  b->TableFacture->CreerFacture(v->Id, Jour(2027, 3, 2));
  ASSERT_EQ(b->TableFacture->Nombre(), 3);
  // Put in by hand, whatever the alert rules say. The list holds bare pointers, so a deletion that
  // left this one behind would leave it pointing at a destroyed sale.
  b->TableVente->AlertesAcompte.push_back(v);
  ASSERT_TRUE(b->TableVente->SupprimerVente(v));
  // The pointer is passed by reference and set to null once the sale is gone, so the caller cannot
  // go on using it.
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(b->TableFacture->Nombre(), 1);
  EXPECT_TRUE(b->TableVente->AlertesAcompte.empty());
  // A sale with a validated definitive invoice stays, with its invoices.
  TFacture* f = w->Facture();
  b->TableFacture->MarquerDefinitive(f);
  f->SetValidee(1);
  EXPECT_FALSE(b->TableVente->PeutSupprimer(w));
  // A copy is passed, so that the original can show below that a refused deletion leaves the
  // caller's pointer as it was.
  TVente* garde = w;
  EXPECT_FALSE(b->TableVente->SupprimerVente(garde));
  // The table's general deletion must refuse as well, or it would be a way round the rule.
  EXPECT_FALSE(b->TableVente->Supprimer(garde));
  EXPECT_EQ(garde, w);
  EXPECT_EQ(b->TableFacture->Nombre(), 1);
}

// --- walks and counts --------------------------------------------------------------------------

TEST_F(VenteTest, LesParcoursSuiventLeurIndex) {
  TBaseEssai b;
  THote* h1 = b.Hote("Un");
  THote* h2 = b.Hote("Deux");
  // The sales are made in the order a, c, d, e but dated d, a, c, e. A walk that followed creation
  // instead of its index would give another order for h1 and for the days.
  TVente* a = b.Vente(h2, Jour(2027, 3, 5));
  TVente* c = b.Vente(h1, Jour(2027, 3, 9));
  TVente* d = b.Vente(h1, Jour(2027, 3, 1));
  TVente* e = b.Vente(h2, Jour(2028, 1, 3));
  TTableVente& t = *b->TableVente;
  std::vector<TKOVAArticle*> l;
  t.PourChaqueDeHote(h1, &l, AjouterArticleListe);
  EXPECT_EQ(Ids(l), (std::vector<int32_t>{d->Id, c->Id}));
  l.clear();
  // Both ends count: d is dated on the first day and a on the last.
  t.PourChaqueEntreDates(Jour(2027, 3, 1), Jour(2027, 3, 5), &l, AjouterArticleListe);
  EXPECT_EQ(Ids(l), (std::vector<int32_t>{d->Id, a->Id}));
  // From 2 March 2027 to 3 January 2028 come a, c and e; d, on 1 March, is just outside. Days
  // given in reverse count as none.
  EXPECT_EQ(t.CompterEntreDates(Jour(2027, 3, 2), Jour(2028, 1, 3)), 3);
  EXPECT_EQ(t.CompterEntreDates(Jour(2027, 3, 6), Jour(2027, 3, 5)), 0);
  l.clear();
  t.PourChaqueExercice(e->Exercice(), &l, AjouterArticleListe);
  EXPECT_EQ(Ids(l), (std::vector<int32_t>{e->Id}));
  EXPECT_EQ(t.CompterExercice(a->IdExercice), 3);
  // The current fiscal year is that of today (2026): no sale.
  EXPECT_EQ(t.CompterExerciceCourant(), 0);
  // Selecting one fiscal year makes it the current one in place of today's, so the same count goes
  // from 0 to the three sales of 2027.
  b->TableExercice->SelectionnerSeul(a->IdExercice);
  EXPECT_EQ(t.CompterExerciceCourant(), 3);
  l.clear();
  t.PourChaqueExerciceCourant(&l, AjouterArticleListe);
  EXPECT_EQ(Ids(l), (std::vector<int32_t>{d->Id, a->Id, c->Id}));
  // A walk stops when the callback answers True.
  int n = 0;
  // The callback answers True at its first call. The walk passes that True on and leaves the
  // second sale of h2 unvisited, which the count of 1 confirms.
  EXPECT_TRUE(t.PourChaqueDeHote(h2, &n, [](void*, TKOVAArticle*, void* P) { return ++*static_cast<int*>(P) == 1; }));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(t.PourChaqueDeHote(nullptr, &n, ArreterAuPremier));
  EXPECT_EQ(t.VenteSelonIndex(0, TTableVente::IndexDate), d);
  // A position without index follows creation, so 0 is a here, while 0 in the date index is d.
  EXPECT_EQ(t.Vente(0), a);
}

TEST_F(VenteTest, ChangerLHoteOuLaDateReplaceLaVente) {
  TBaseEssai b;
  THote* h1 = b.Hote("Un");
  THote* h2 = b.Hote("Deux");
  TVente* a = b.Vente(h1, Jour(2027, 3, 5));
  TVente* c = b.Vente(h1, Jour(2027, 3, 9));
  TTableVente& t = *b->TableVente;
  // The date is changed through the table so that the sale also moves in the date index: c goes
  // from last to first. Writing the field alone would not reorder the index.
  t.FixerDate(c, Jour(2027, 3, 1));
  EXPECT_EQ(t.VenteSelonIndex(0, TTableVente::IndexDate), c);
  t.FixerHote(a, h2);
  EXPECT_EQ(a->Hote(), h2);
  int n = 0;
  t.PourChaqueDeHote(h2, &n, CompterArticles);
  EXPECT_EQ(n, 1);
  t.FixerHote(a, nullptr);
  EXPECT_EQ(a->IdHote, 0);
  // The guest's sales take an account.
  TCompte* compte = b->TableCompte->AjouterCompte("41101", "Dupont");
  t.FixerCompteDeHote(h1, compte);
  EXPECT_EQ(c->Compte(), compte);
  EXPECT_NE(a->Compte(), compte);
  // A null account is ignored instead of clearing the one the sales already have.
  t.FixerCompteDeHote(h1, nullptr);
  EXPECT_EQ(c->Compte(), compte);
}

// --- remarks and companions ------------------------------------------------------------------------

TEST_F(VenteTest, RemarquesEtParticipants) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 5));
  const TObservation* o = b->TableObservation->ObservationPosition(2);
  v->AjouterObservation(o->Id);
  // The same remark twice counts once, but 999 is accepted without a remark of that id existing.
  // Hence two entries, the second with no name.
  v->AjouterObservation(o->Id);
  v->AjouterObservation(999);
  EXPECT_EQ(v->NombreObservations(), 2);
  EXPECT_TRUE(v->AObservation(o->Id));
  EXPECT_EQ(v->IdObservation(0), o->Id);
  // A position past the end answers -1 instead of failing.
  EXPECT_EQ(v->IdObservation(2), -1);
  EXPECT_EQ(v->NomObservation(0), o->Libelle);
  EXPECT_EQ(v->NomObservation(1), "");  // no such remark
  v->RetirerObservation(o->Id);
  EXPECT_EQ(v->NombreObservations(), 1);
  THote* p1 = b.Hote("Compagnon");
  THote* p2 = b.Hote("Autre");
  v->AjouterParticipant(p1);
  v->AjouterParticipant(p2);
  v->AjouterParticipant(p1);
  v->Participants.Ajouter(12345);  // a guest since deleted
  // p1 and p2 once each, and the id written straight into the list. The second addition of p1
  // changes nothing.
  EXPECT_EQ(v->NombreParticipants(), 3);
  EXPECT_TRUE(v->AParticipant(p2->Id));
  EXPECT_EQ(v->Participant(1), p2);
  EXPECT_EQ(v->Participant(2), nullptr);
  std::vector<TKOVAArticle*> l;
  // The walk skips the id that has no guest, so it visits two of the three entries, whereas access
  // by position answers null for it. False means that no callback stopped the walk.
  EXPECT_FALSE(v->PourChaqueParticipant(&l, AjouterArticleListe));
  EXPECT_EQ(Ids(l), (std::vector<int32_t>{p1->Id, p2->Id}));
  v->RetirerParticipant(p1);
  EXPECT_FALSE(v->AParticipant(p1->Id));
}

// --- selections ---------------------------------------------------------------------------------------

TEST_F(VenteTest, SelectionnerUneVenteSelectionneSonHote) {
  TBaseEssai b;
  THote* h1 = b.Hote("Un");
  THote* h2 = b.Hote("Deux");
  TVente* a = b.Vente(h1, Jour(2027, 3, 5));
  TVente* c = b.Vente(h2, Jour(2027, 3, 9));
  TVente* d = b.Vente(h2, Jour(2027, 4, 9));
  TTableVente& t = *b->TableVente;
  // Selected beforehand to show that selecting a single sale replaces the guests' selection too:
  // h2 goes out and only h1 stays.
  b->TableHote->Selectionner(h2->Id);
  t.SelectionnerVente(a);
  EXPECT_TRUE(t.EstSelectionnee(a->Id));
  EXPECT_EQ(b->TableHote->NombreSelectionnes(), 1);
  EXPECT_TRUE(b->TableHote->EstSelectionne(h1->Id));
  t.AjouterIdALaSelection(c->Id);
  // c and d share the guest h2, so three selected sales give two selected guests.
  t.AjouterALaSelection(d);
  EXPECT_EQ(t.NombreSelectionnes(), 3);
  EXPECT_EQ(b->TableHote->NombreSelectionnes(), 2);
  t.DeselectionnerId(a->Id);
  EXPECT_FALSE(t.EstSelectionnee(a->Id));
  EXPECT_FALSE(b->TableHote->EstSelectionne(h1->Id));
  // Only the sales dated inside the days stay.
  t.AjouterALaSelection(a);
  t.RestreindreSelection(Jour(2027, 3, 6), Jour(2027, 3, 31));
  EXPECT_EQ(t.NombreSelectionnes(), 1);
  EXPECT_EQ(t.VenteSelectionnee(0), c);
  // A first day after the last day leaves nothing.
  t.RestreindreSelection(Jour(2027, 4, 1), Jour(2027, 3, 1));
  EXPECT_EQ(t.NombreSelectionnes(), 0);
  t.AjouterALaSelection(a);
  // Empties the sales' selection and the guests' one together; the sum below is zero only if both
  // are.
  t.ViderSelections();
  EXPECT_EQ(t.NombreSelectionnes() + b->TableHote->NombreSelectionnes(), 0);
}

// --- deposit alerts -------------------------------------------------------------------------------

TEST_F(VenteTest, SuspendreLAlerteOteOuRemetLaVente) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 5));
  TTableVente& t = *b->TableVente;
  t.FixerAlerteAcompteCoupee(v, 0);
  // Lifting the suspension twice must not enter the sale twice in the list.
  t.FixerAlerteAcompteCoupee(v, 0);
  EXPECT_EQ(t.AlertesAcompte, (std::vector<TVente*>{v}));
  t.FixerAlerteAcompteCoupee(v, 1);
  EXPECT_TRUE(t.AlertesAcompte.empty());
  EXPECT_EQ(v->AlerteAcompteCoupee, 1);
  // A suspended alert is never checked in.
  t.VerifierAlerteAcompte(v);
  EXPECT_TRUE(t.AlertesAcompte.empty());
}

// --- what others ask of the sales ----------------------------------------------------------------------

TEST_F(VenteTest, UnHoteQuiAUneVenteNeSeSupprimePas) {
  TBaseEssai b;
  THote* h = b.Hote("Dupont");
  THote* libre = b.Hote("Libre");
  b.Vente(h, Jour(2027, 3, 5));
  EXPECT_TRUE(h->AVentes());
  EXPECT_FALSE(b->TableHote->PeutSupprimerHote(h));
  EXPECT_FALSE(b->TableHote->SupprimerHote(h));
  // The guest without sales can go, which shows that the refusal above comes from the sale.
  EXPECT_TRUE(b->TableHote->SupprimerHote(libre));
  int n = 0;
  EXPECT_FALSE(h->PourChaqueVente(&n, CompterArticles, nullptr));
  EXPECT_EQ(n, 1);
}

TEST_F(VenteTest, LaVerificationDesHotesDonneLesVentesDUnHoteSansNomASansNom) {
  TBaseEssai b;
  THote* h = b.Hote("Dupont");
  TVente* v = b.Vente(h, Jour(2027, 3, 5));
  TVente* w = b.Vente(h, Jour(2027, 3, 6));
  // Written straight into the field, so that the guest has an empty name when the check runs.
  h->Nom = "";  // as a damaged file leaves it
  b->TableHote->Verifier();
  const THote* sansNom = b->TableHote->ChercherHote(TTableHote::NomSansNom, "", "", "");
  ASSERT_NE(sansNom, nullptr);
  EXPECT_EQ(v->Hote(), sansNom);
  EXPECT_EQ(w->Hote(), sansNom);
  // One guest and not two: no nameless guest is left beside the one that now holds both sales.
  EXPECT_EQ(b->TableHote->Nombre(), 1);
}

TEST_F(VenteTest, UnCompteOuUnExerciceDUneVenteEstUtilise) {
  TBaseEssai b;
  THote* h = b.Hote("Dupont");
  TCompte* compte = b->TableCompte->AjouterCompte("41101", "Dupont");
  TCompte* libre = b->TableCompte->AjouterCompte("41102", "Libre");
  // Set before the sale is made, because a sale takes its guest's customer account at its
  // creation.
  h->SetCompteClient(compte);
  TVente* v = b.Vente(h, Jour(2031, 3, 5));
  EXPECT_TRUE(EstUtilise(*b, TReference::Compte, *compte));
  EXPECT_EQ(b->TableCompte->EtatSuppression(compte), TTableCompte::SuppressionUtilise);
  EXPECT_FALSE(EstUtilise(*b, TReference::Compte, *libre));
  TExercice* e = v->Exercice();
  EXPECT_TRUE(e->EstUtilise());
  // The sale of 2031 has brought in the years before it, so 2030 exists here, but no sale is dated
  // in it.
  EXPECT_FALSE(b->TableExercice->ChercherParDate(Jour(2030, 3, 5))->EstUtilise());
  TTableInt libres;
  b->TableExercice->ListerNonUtilises(libres);
  EXPECT_FALSE(libres.Contient(e->Id));
}

TEST_F(VenteTest, LaVerificationDonneUnHoteAuxVentesQuiNEnOntPasDansLesFichiersAnciens) {
  TBaseEssai b;
  b.Hote("Zola");
  // Made second yet expected from the check, so the guest given to such a sale is not chosen by
  // order of creation.
  THote* premier = b.Hote("Albert");
  TVente* v = b.Vente(Jour(2027, 3, 5));
  b->TableVente->FixerHote(v, nullptr);
  b->TableVente->Verifier();
  EXPECT_EQ(v->IdHote, 0);  // a file of the current version: left as is
  // The same sale is checked again with only the file version changed, so the guest it now
  // receives comes from that older version alone.
  b->Version = {5, 1, 0, 3};
  b->TableVente->Verifier();
  EXPECT_EQ(v->Hote(), premier);
}

// --- letters ----------------------------------------------------------------------------------------------

TEST_F(VenteTest, LesChampsDeLettreDUneVente) {
  TBaseEssai b;
  THote* h = b.Hote("Dupont", "Jean");
  h->IndexCivilite = 1;
  h->Tel1 = "0102030405";
  h->Adresse1 = "1 rue";
  h->Adresse2 = "Bat B";
  h->CodePostal = "75001";
  TVente* v = b.Vente(h, Jour(2027, 3, 5));
  TCourrier lettre(nullptr);
  struct TCas {
    int Rubrique;
    std::string Attendu;
  };
  const TCas cas[] = {
      {rbDateCourante, "12/12/2026"},
      {rbDateArrivee, DateCourte(v->Facture()->JourFacture())},  // no stay: the invoice's day
      {rbHeureArrivee, LibelleDemiHeure(b->HeureArrivee)},
      {rbCivilite, "Mme"},
      {rbNom, "Dupont"},
      {rbPrenom, "Jean"},
      {rbTel, "0102030405"},
      {rbAdresse, "1 rue Bat B"},
      {rbCodePostal, "75001"},
      {rbAcompteVerse, "0,00"},
      {rbPrixSejour, "0,00"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Rubrique);
    // Each case starts from a text already filled: a field must replace it, and a value left
    // untouched would show as "ancien".
    std::string texte = "ancien";
    lettre.ValeurRubriqueVente(c.Rubrique, v, texte);
    EXPECT_EQ(texte, c.Attendu);
  }
  lettre.Texte = {"Cher /prenom/ /nom/,", "/duree sejour/ nuit(s)"};
  // Without a stay the duration is written 0, whereas the arrival date above falls back on the
  // invoice's day.
  lettre.FusionnerVente(v);
  EXPECT_EQ(lettre.Texte, (std::vector<std::string>{"Cher Jean Dupont,", "0 nuit(s)"}));
  // A sale without guest: the guest's fields are empty.
  b->TableVente->FixerHote(v, nullptr);
  std::string texte = "ancien";
  lettre.ValeurRubriqueVente(rbNom, v, texte);
  EXPECT_EQ(texte, "");
}

// --- the whole file --------------------------------------------------------------------------------------

TEST_F(VenteTest, UneBaseAvecSesVentesSeRelitALIdentique) {
  TBaseEssai b;
  THote* h = b.Hote("Dupont", "Jean");
  TVente* v = b.Vente(h, Jour(2027, 3, 5));
  v->Commentaire = CP("Arrivée tardive");
  v->AjouterObservation(3);
  v->AjouterParticipant(b.Hote("Martin"));
  v->AjouterFrais(b->TableFraisGeneraux->Frais(0));
  v->AjouterReception(1, "Appel", Jour(2027, 3, 1));
  v->Facture()->SetLignes({"Merci de votre visite"});
  b.Vente(Jour(2027, 4, 1));
  TFluxMemoire premier;
  ASSERT_TRUE(b->EcrireFlux("Ecriture en cours", premier));
  // The size announced by the base must match the bytes really written, so any field added to the
  // file has to be added to both.
  EXPECT_EQ(static_cast<int64_t>(premier.Taille()), b->TailleFichier());
  auto r = b.Relue();
  TFluxMemoire second;
  ASSERT_TRUE(r->EcrireFlux("Ecriture en cours", second));
  // Writing the base read back and comparing the bytes catches a stored field lost or altered on
  // reading without naming it. A field never written would escape this, hence the values checked
  // one by one below.
  EXPECT_EQ(second.Texte(), premier.Texte());
  const TVente* lu = r->TableVente->VenteParId(v->Id);
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->Hote()->Nom, "Dupont");
  EXPECT_EQ(lu->Commentaire, CP("Arrivée tardive"));
  EXPECT_EQ(lu->TableFrais->Nombre(), 1);
  EXPECT_EQ(lu->TableSuivi->Suivi(0)->Motif, "Appel");
  EXPECT_EQ(lu->Facture()->Lignes(), std::vector<std::string>{"Merci de votre visite"});
  // Two sales were made, A and B. Finding B last shows that the index by code is filled again on
  // reading.
  EXPECT_EQ(r->TableVente->DerniereSelonCode()->Code, "B");
}

TEST_F(VenteTest, LePartenaireDUneVenteEtSesAvoirs) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 5));
  TVente* w = b.Vente(Jour(2027, 3, 6));
  EXPECT_FALSE(v->AvecPartenaire());
  EXPECT_TRUE(v->PartenaireModifiable());
  TRelationVentePartenaire* relation = AjouterRelationPartenaire(*b, v, 1000, 0);
  ASSERT_NE(relation, nullptr);
  const TProduitPartenaire* produit = relation->Produit();
  const TPartenaire* partenaire = relation->Partenaire();
  ASSERT_TRUE(produit && partenaire);
  EXPECT_TRUE(v->AvecPartenaire());
  EXPECT_FALSE(w->AvecPartenaire());
  EXPECT_EQ(v->Facture()->RelationPartenaire(), relation);
  EXPECT_EQ(v->Facture()->ProduitPartenaire(), produit);
  EXPECT_EQ(v->Partenaire(), partenaire);
  EXPECT_TRUE(b->TableVente->PartenaireUtilise(partenaire->Id));
  EXPECT_FALSE(b->TableVente->PartenaireUtilise(partenaire->Id + 1));
  // A numbered partner invoice, or a validated definitive invoice, fixes
  // the partner.
  b->TableRelationVentePartenaire->NumeroterFacture(relation);
  // Numbering the partner's invoice closes both questions for v: neither its partner nor that
  // invoice can be changed any more.
  EXPECT_FALSE(v->PartenaireModifiable());
  EXPECT_FALSE(v->FacturePartenaireModifiable());
  TFacture* f = w->Facture();
  b->TableFacture->MarquerDefinitive(f);
  f->SetValidee(1);
  EXPECT_FALSE(w->PartenaireModifiable());
  // For w it is the guest's invoice that is validated. The partner is fixed, but the partner's own
  // invoice is still open, so the two answers must stay separate.
  EXPECT_TRUE(w->FacturePartenaireModifiable());
  // The credit notes attached to any of its invoices.
  TFacture* seconde = b->TableFacture->CreerFacture(w->Id, Jour(2027, 3, 7));
  TFactureAvoir* avoir = b->TableFactureAvoir->CreerAvoir(w->Id, 1000);
  ASSERT_NE(avoir, nullptr);
  // The credit note goes on the first invoice although a second one now exists, so a walk over the
  // current invoice alone would miss it.
  ASSERT_TRUE(f->ImputerAvoir(avoir));
  b->TableFactureAvoir->CreerAvoir(v->Id, 500);  // another sale's
  std::vector<TKOVAArticle*> l;
  EXPECT_FALSE(w->PourChaqueAvoirImpute(&l, AjouterArticleListe));
  EXPECT_EQ(l, std::vector<TKOVAArticle*>{avoir});
  EXPECT_EQ(w->NombreAvoirs(), 1);
  EXPECT_EQ(w->Avoir(0), avoir);
  // The current invoice is the second one, which confirms that the credit note listed above came
  // from an earlier invoice.
  EXPECT_EQ(w->Facture(), seconde);
}

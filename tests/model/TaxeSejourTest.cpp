// Tourist taxes: their dated settings, the amounts of a night, the lines of a
// stay, the use of a setting by validated invoices, the stored layouts.
#include <string>
#include <tuple>
#include <vector>

#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TaxeSejour.h"
#include "model/Utilisation.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

namespace {

// The accommodation tariff of a unit for the only season and the level of
// two persons, from the base's first day.
TTarifCompose* TarifNuit(TKOVABase& B, const THebergement* H) {
  // The season and the two-person level must exist in the base, since their Ids are read without a
  // test. The tariff found may be null. Tests change its first component to set the price on which
  // a percentage tax is computed.
  const TTarifParPersonne* n = B.TableTarifParPersonne->NiveauDePersonnes(2);
  const TSaison* s = B.TableSaison->SaisonSelonIndex(0);
  return B.TableTarifHebergement->TarifDuJour(B.PremierJour(), H->Id, s->Id, n->Id);
}

// Puts a stay on a validated invoice, the state that locks its tax lines and settings. The invoice
// is reached through the stay's sale, made final by its table, then flagged as validated. The stay
// must already have both a sale and an invoice.
void Valider(TKOVABase& B, TSejour* S) {
  TFacture* f = S->Vente()->Facture();
  B.TableFacture->MarquerDefinitive(f);
  f->SetValidee(1);
}

// Gathers the stay's lines through the table's callback, which fills a list of base-class
// pointers, then casts each one back. The cast holds because the table passed in stores tax lines.
// The pointers are the table's own records, so gather them again after a step that renews or
// removes lines.
std::vector<TSupplementTaxe*> LignesSejour(const TTableSupplementTaxe& Lignes, int32_t IdSejour) {
  std::vector<TKOVAArticle*> l;
  Lignes.PourChaqueLigneSejour(IdSejour, &l, AjouterArticleListe);
  std::vector<TSupplementTaxe*> r;
  for (TKOVAArticle* a : l) r.push_back(static_cast<TSupplementTaxe*>(a));
  return r;
}

}  // namespace

// Each test builds its own base, so settings, stays and locks never carry over from one test to
// the next.
class TaxeSejourTest : public TestKova {
protected:
  TTableTaxeSejourForfaitaire& Forfaits(TBaseEssai& B) { return *B->TableTaxeSejourForfaitaire; }
  TTableTaxeSejourPourcentage& Pourcentages(TBaseEssai& B) { return *B->TableTaxeSejourPourcentage; }
};

TEST_F(TaxeSejourTest, UnReglageVautDeSonDebutAuDebutDuSuivant) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  const TJour d = b->PremierJour();
  // Adding a tax also creates its first setting, here from d + 100. The 500 is a rate in
  // hundredths of a percent (5,00%) and the 150 a cap in the same unit as the prices.
  TTaxeSejourPourcentage* t = Pourcentages(b).AjouterTaxe(ch->Id, 1, 0, 0, 500, 150, d + 100);
  ASSERT_NE(t, nullptr);
  TTableTarifTaxeSejour& tarifs = *b->TableTarifTaxeSejourPourcentage;
  // A setting stores no end: this one closes the first simply by starting on d + 200.
  auto* second = b->TableTarifTaxeSejourPourcentage->AjouterTarifPourcentage(1, t->Id, 0, 0, 300, 100, d + 200);
  ASSERT_NE(second, nullptr);
  // The rate and cap differ from the second setting's, so the refusal comes from the tax and day
  // alone.
  EXPECT_EQ(b->TableTarifTaxeSejourPourcentage->AjouterTarifPourcentage(1, t->Id, 0, 0, 1, 1, d + 200), nullptr)
      << "one setting per tax and start day";
  const struct {
    int Jour;
    int32_t Taux;
    bool Applique;
  } cas[] = {{99, 0, false}, {100, 500, true}, {199, 500, true}, {200, 300, true}, {900, 300, true}};
  // Day 99 precedes the first setting and gives rate 0 and no setting. Days 100 and 199 are the
  // first and last of the 500 period. Day 200 already belongs to the second setting, which stays
  // in force with no end, as day 900 shows.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Jour);
    EXPECT_EQ(t->TauxJour(d + c.Jour), c.Taux);
    EXPECT_EQ(t->AppliqueeJour(d + c.Jour), c.Applique);
    EXPECT_EQ(t->TarifDuJour(d + c.Jour) != nullptr, c.Applique);
  }
  EXPECT_EQ(t->DebutTarifJour(d + 150), d + 100);
  // With no setting yet in force, the start falls back to the base's first day.
  EXPECT_EQ(t->DebutTarifJour(d + 50), b->PremierJour());
  EXPECT_EQ(t->Libelle(d + 150), CP("Taxe à 5,00%"));
  // The last day of the range is included: a range ending on d + 100 meets the setting, one ending
  // on d + 99 does not. A reversed range gives false even though both its days lie inside an
  // applied period.
  EXPECT_TRUE(t->AppliqueeEntre(d + 50, d + 100));
  EXPECT_FALSE(t->AppliqueeEntre(d + 50, d + 99));
  EXPECT_FALSE(t->AppliqueeEntre(d + 150, d + 140));

  // From a later day the flag splits the period; on its own start day it
  // changes in place.
  const int avant = tarifs.Nombre();
  // The day falls inside the second setting, so a new one is added from d + 250 with the flag off,
  // and days 200 to 249 keep theirs.
  EXPECT_TRUE(tarifs.FixerAppliqueeDepuis(second->Id, d + 250, 0));
  EXPECT_EQ(tarifs.Nombre(), avant + 1);
  EXPECT_TRUE(t->AppliqueeJour(d + 249));
  EXPECT_FALSE(t->AppliqueeJour(d + 250));
  EXPECT_EQ(t->TauxJour(d + 250), 300) << "the copy carries the rate";
  // The day is the setting's own start, so no record is added and the count stays at avant + 1.
  EXPECT_TRUE(tarifs.FixerAppliqueeDepuis(second->Id, d + 200, 0));
  EXPECT_EQ(tarifs.Nombre(), avant + 1);
  EXPECT_FALSE(t->AppliqueeJour(d + 200));
  // An unknown setting Id is refused.
  EXPECT_FALSE(tarifs.FixerAppliqueeDepuis(9999, d, 1));
}

TEST_F(TaxeSejourTest, LaTaxeEnPourcentageDUneNuitEtSonPlafond) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TTarifCompose* nuit = TarifNuit(*b, ch);
  ASSERT_NE(nuit, nullptr);
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 1), 1);
  TTaxeSejourPourcentage* t = Pourcentages(b).AjouterTaxe(ch->Id, 1, 0, 0, 500, 150, b->PremierJour());
  ASSERT_NE(t, nullptr);
  // At 500 the tax is price * 500 / 10000. 2500 gives 125, under the cap of 150; 4000 gives 200,
  // brought down to 150. A cap of 0 gives no tax, not an unlimited one. 2519 gives 125.95, cut to
  // 125 and not rounded up.
  const struct {
    int32_t Prix, Plafond, Taxe;
  } cas[] = {{2500, 150, 125}, {4000, 150, 150}, {2500, 0, 0}, {8100, 1000, 405}, {2519, 1000, 125}};
  // The setting is fetched once and its cap changed in place. Each call computes the amount
  // afresh, so the new price and cap count at once.
  TTarifTaxeSejour* reglage = t->TarifDuJour(s->PremiereNuit());
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Prix);
    nuit->Composants()[0]->SetMontant(c.Prix);
    static_cast<TTarifTaxeSejourPourcentage*>(reglage)->SetPlafond(c.Plafond);
    EXPECT_EQ(t->MontantJour(s, s->PremiereNuit()), c.Taxe);
    // The stay table must give the same amount when it starts from Ids instead of objects.
    EXPECT_EQ(b->TableSejour->TaxePourcentageNuit(s->Id, t->Id, s->PremiereNuit()), c.Taxe);
  }
  // A missing stay, like an unknown tax Id on the next line, gives an amount of 0.
  EXPECT_EQ(t->MontantJour(nullptr, s->PremiereNuit()), 0);
  EXPECT_EQ(b->TableSejour->TaxePourcentageNuit(s->Id, 9999, s->PremiereNuit()), 0);
}

TEST_F(TaxeSejourTest, LesComptesDUneNuitTaxee) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 1), 1);
  TCompte* collecte = b->TableCompte->AjouterCompte("447101", "Collecte");
  TCompte* reverser = b->TableCompte->AjouterCompte("447201", "Reverser");
  // A flat-rate tax takes a person status after the unit, which a percentage tax does not. Then
  // come the applies flag, the collected account, the account to pay back, the amount per person
  // and the start day.
  TTaxeSejourForfaitaire* t = Forfaits(b).AjouterTaxe(ch->Id, 1, 1, collecte->Id, reverser->Id, 80, b->PremierJour());
  ASSERT_NE(t, nullptr);
  TTableGroupeCompte groupes(b.Base.get());
  // Three persons at 80 make 240, and the whole amount goes to each of the two accounts: it is not
  // shared between them.
  t->AjouterComptes(groupes, s, 3, s->PremiereNuit());
  ASSERT_NE(groupes.ChercherParCompte(collecte->Id), nullptr);
  EXPECT_EQ(groupes.ChercherParCompte(collecte->Id)->Montant, 240);
  EXPECT_EQ(groupes.ChercherParCompte(reverser->Id)->Montant, 240);
  EXPECT_EQ(t->TexteCompteCollecteJour(s->PremiereNuit()), "447101-Collecte");
  // A setting that does not apply adds nothing.
  b->TableTarifTaxeSejourForfaitaire->FixerAppliqueeDepuis(t->TarifDuJour(s->PremiereNuit())->Id, b->PremierJour(), 0);
  // A fresh group table, so that the amounts of the first call cannot hide what the second one
  // adds.
  TTableGroupeCompte vide(b.Base.get());
  t->AjouterComptes(vide, s, 3, s->PremiereNuit());
  // No group is created at all, not even one with an amount of 0.
  EXPECT_EQ(vide.Nombre(), 0);
}

TEST_F(TaxeSejourTest, LesLignesDUnSejourParStatutEtParNuit) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  ch->Capacite = 4;
  TTableTarifTaxeSejour& reglages = *b->TableTarifTaxeSejourForfaitaire;
  // The three taxes of the unit differ by their status, 1 to 3, which decides which persons of a
  // stay they count. They exist before the reservation, so the stay's own writes make the lines
  // and the test adds none by hand.
  TTaxeSejourForfaitaire* adultes = Forfaits(b).AjouterTaxe(ch->Id, 1, 1, 0, 0, 80, b->PremierJour());
  TTaxeSejourForfaitaire* enfants = Forfaits(b).AjouterTaxe(ch->Id, 2, 1, 0, 0, 40, b->PremierJour());
  TTaxeSejourForfaitaire* etudiants = Forfaits(b).AjouterTaxe(ch->Id, 3, 1, 0, 0, 60, b->PremierJour());
  ASSERT_TRUE(adultes && enfants && etudiants);
  EXPECT_EQ(Forfaits(b).ChercherTaxe(ch->Id, 2), enfants);
  EXPECT_EQ(adultes->Libelle(b->PremierJour()), "Taxe adulte");
  // The children's tax does not apply in April.
  reglages.FixerAppliqueeDepuis(enfants->TarifDuJour(b->PremierJour())->Id, Jour(2027, 4, 1), 0);

  // The nights are 30 March, 31 March and 1 April, so the stay crosses the day on which the
  // children's tax stops.
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 30), 3);
  // Changing the number of persons brings the stay's tax lines up to date, so the lines are
  // gathered only after both calls.
  b->TableSejour->SetNbAdultes(s, 2);
  b->TableSejour->SetNbEnfants(s, 1);
  TTableSupplementTaxe& lignes = *b->TableSupplementTaxeForfaitaire;
  const std::vector<TSupplementTaxe*> l = LignesSejour(lignes, s->Id);
  // Adults on each of the three nights, the child on the two March nights;
  // no line for the students' status.
  ASSERT_EQ(l.size(), 5u);
  int32_t total = 0;
  for (const TSupplementTaxe* x : l) {
    SCOPED_TRACE(DateCourte(x->Jour()));
    EXPECT_NE(x->IdTaxe(), etudiants->Id);
    // A line holds the persons of its own status: 2 adults at 80 give 160, 1 child at 40 gives 40.
    EXPECT_EQ(x->Personnes(), x->IdTaxe() == adultes->Id ? 2 : 1);
    EXPECT_EQ(x->Montant(), x->IdTaxe() == adultes->Id ? 160 : 40);
    total += x->Montant();
  }
  // Three adult nights and two child nights: 480 + 80 = 560.
  EXPECT_EQ(total, 3 * 160 + 2 * 40);
  EXPECT_EQ(lignes.TrouverLigne(s->Id, enfants->Id, Jour(2027, 4, 1)), nullptr);
  // A line is identified by stay, tax and night. A second one is refused, even with another number
  // of persons.
  EXPECT_EQ(lignes.AjouterLigne(s->Id, adultes->Id, 1, Jour(2027, 3, 30)), nullptr) << "one line per night and tax";

  // Persons of a line.
  EXPECT_EQ(lignes.AjouterPersonnes(s->Id, adultes->Id, 0, Jour(2027, 3, 30)), nullptr);
  // Adding 0 persons returned no line and left the 2 adults as they were.
  EXPECT_EQ(lignes.PersonnesLigne(s->Id, adultes->Id, Jour(2027, 3, 30)), 2);
  // Added persons join the existing line, 2 + 2 = 4, and do not make a second one.
  lignes.AjouterPersonnes(s->Id, adultes->Id, 2, Jour(2027, 3, 30));
  EXPECT_EQ(lignes.PersonnesLigne(s->Id, adultes->Id, Jour(2027, 3, 30)), 4);
  EXPECT_EQ(lignes.RetirerPersonnes(s->Id, adultes->Id, 1, Jour(2027, 3, 30)), 1);
  EXPECT_EQ(lignes.PersonnesLigne(s->Id, adultes->Id, Jour(2027, 3, 30)), 3);
  // Setting 0 persons removes the line instead of keeping an empty one. The list l gathered above
  // no longer matches the table from here on.
  lignes.FixerPersonnes(s->Id, adultes->Id, 0, Jour(2027, 3, 30));
  EXPECT_EQ(lignes.TrouverLigne(s->Id, adultes->Id, Jour(2027, 3, 30)), nullptr);

  // An unbilled flat-rate line amounts to 0.
  lignes.BasculerLignes(s->Id, adultes->Id);
  // The line of 30 March has just been removed, so the switch to unbilled is checked on the next
  // night.
  TSupplementTaxe* x = lignes.TrouverLigne(s->Id, adultes->Id, Jour(2027, 3, 31));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Facturee(), 0);
  EXPECT_EQ(x->Montant(), 0);
  // The unit amount stays at 80: the amount of 0 comes from the billed flag alone.
  EXPECT_EQ(x->MontantUnitaire(), 80);
  // The tax may not go while lines name it.
  EXPECT_FALSE(Forfaits(b).PeutSupprimer(adultes));
  // The students' tax has no line, since the stay has no person of that status, so it can go.
  EXPECT_TRUE(Forfaits(b).PeutSupprimer(etudiants));
  TTaxeSejour* e = etudiants;
  EXPECT_TRUE(Forfaits(b).SupprimerTaxe(e));
  EXPECT_EQ(Forfaits(b).ChercherTaxe(ch->Id, 3), nullptr);
}

TEST_F(TaxeSejourTest, UneLigneDePourcentageGardeSonMontantNonFacturee) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  // The price is set before the reservation: 5% of 2500 gives 125 a night, under the cap of 150.
  TarifNuit(*b, ch)->Composants()[0]->SetMontant(2500);
  TTaxeSejourPourcentage* t = Pourcentages(b).AjouterTaxe(ch->Id, 1, 0, 0, 500, 150, b->PremierJour());
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 1), 2);
  TTableSupplementTaxe& lignes = *b->TableSupplementTaxePourcentage;
  ASSERT_EQ(LignesSejour(lignes, s->Id).size(), 2u);
  // Turns the billed flag of the stay's lines for this tax from 1 to 0.
  lignes.BasculerLignes(s->Id, t->Id);
  for (const TSupplementTaxe* x : LignesSejour(lignes, s->Id)) {
    EXPECT_EQ(x->Facturee(), 0);
    EXPECT_EQ(x->Personnes(), 1);
    // Unlike a flat-rate line, an unbilled percentage line still returns its amount. Code that
    // adds up such lines cannot count on a 0 and has to look at the billed flag.
    EXPECT_EQ(x->Montant(), 125);
  }
}

TEST_F(TaxeSejourTest, LesNuitsDUneFactureValideeFigentLeReglage) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TarifNuit(*b, ch)->Composants()[0]->SetMontant(2500);
  const TJour debut = Jour(2027, 3, 1);
  // The setting starts on the first stay's only night, the boundary case of the use test.
  TTaxeSejourPourcentage* t = Pourcentages(b).AjouterTaxe(ch->Id, 1, 0, 0, 500, 150, debut);
  TTableTarifTaxeSejour& reglages = *b->TableTarifTaxeSejourPourcentage;
  TTarifTaxeSejour* r = t->TarifDuJour(debut);
  // A validated line on the setting's own start day does not use it.
  TSejour* premier = b.Reservation(ch, debut, 1);
  Valider(*b, premier);
  // The use test looks strictly after the setting's start day, so the validated night of 1 March
  // does not count.
  EXPECT_FALSE(reglages.TarifUtilise(r->Id));
  // The lower bound is excluded: the night of 1 March is found from debut - 1 but not from debut.
  // This is why a line on a setting's start day leaves the setting unused.
  EXPECT_TRUE(b->TableSupplementTaxePourcentage->TaxeUtiliseeEntre(t->Id, debut - 1, debut + 1));
  EXPECT_FALSE(b->TableSupplementTaxePourcentage->TaxeUtiliseeEntre(t->Id, debut, debut + 1));
  // One on the next day does.
  TSejour* second = b.Reservation(ch, debut + 1, 2);
  EXPECT_FALSE(reglages.TarifUtilise(r->Id)) << "not validated yet";
  // Validating the invoice locks the nights of 2 and 3 March. The lines existed before, but had no
  // effect on the setting.
  Valider(*b, second);
  EXPECT_TRUE(reglages.TarifUtilise(r->Id));
  EXPECT_FALSE(reglages.PeutModifier(r));
  // A used setting refuses a new rate, a new applies flag and its deletion, because validated
  // invoices rest on it.
  EXPECT_FALSE(reglages.SetTaux(r, 600));
  EXPECT_FALSE(reglages.SetAppliquee(r, 0));
  EXPECT_FALSE(reglages.PeutSupprimer(r));
  EXPECT_TRUE(reglages.SetCompteCollecte(r, b->TableCompte->AjouterCompte("447102", "Taxe"))) << "no use test";
  // A setting may start only after the last locked night (the second
  // stay's, 3 March), neither by a new setting nor by moving one.
  EXPECT_EQ(Pourcentages(b).DebutTaxe(t->Id), debut + 2);
  // A start on the limit day is refused; the next day, debut + 3, is the earliest one accepted.
  EXPECT_EQ(
      static_cast<TTableTarifTaxeSejourPourcentage&>(reglages).AjouterTarifPourcentage(1, t->Id, 0, 0, 1, 1, debut + 2),
      nullptr);
  auto* suivant =
      static_cast<TTableTarifTaxeSejourPourcentage&>(reglages).AjouterTarifPourcentage(1, t->Id, 0, 0, 1, 1, debut + 3);
  ASSERT_NE(suivant, nullptr);
  // Moving a setting keeps the same limit: back to debut + 2 is refused, on to debut + 5 is
  // accepted.
  EXPECT_FALSE(reglages.SetDateDebut(suivant, debut + 2));
  EXPECT_TRUE(reglages.SetDateDebut(suivant, debut + 5));
}

// The last locked night of a unit counts only the nights on validated
// invoices, of both kinds of tax; a unit without tax keeps the first day.
TEST_F(TaxeSejourTest, LeDernierJourVerrouilleDUnHebergement) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  THebergement* pc = b.Hebergement("Chambre 2");
  THebergement* libre = b.Hebergement("Chambre 3");
  // The percentage tax needs a price for the night; the flat-rate tax of the first unit does not.
  TarifNuit(*b, pc)->Composants()[0]->SetMontant(2500);
  Forfaits(b).AjouterTaxe(ch->Id, 1, 1, 0, 0, 80, b->PremierJour());
  Pourcentages(b).AjouterTaxe(pc->Id, 1, 0, 0, 500, 150, b->PremierJour());
  TSejour* valide = b.Reservation(ch, Jour(2027, 3, 1), 2);
  // This later stay is never validated. It shows that its nights, up to 12 March, do not move the
  // locked day.
  b.Reservation(ch, Jour(2027, 3, 10), 3);
  TSejour* pourcentage = b.Reservation(pc, Jour(2027, 4, 1), 2);
  TTableHebergement& unites = *b->TableHebergement;
  // With no validated invoice yet, the answer is the base's first day, the same as for a unit
  // without tax.
  EXPECT_EQ(unites.DernierJourTaxeVerrouille(ch->Id), b->PremierJour());
  EXPECT_EQ(unites.DernierJourLignesTaxe(ch), Jour(2027, 3, 12)) << "every line, validated or not";
  Valider(*b, valide);
  Valider(*b, pourcentage);
  // Two nights from 1 March end on 2 March; the open stay's 12 March is left out.
  EXPECT_EQ(unites.DernierJourTaxeVerrouille(ch->Id), Jour(2027, 3, 2));
  // This unit has only percentage lines, so the search must cover that table as well as the
  // flat-rate one.
  EXPECT_EQ(unites.DernierJourTaxeVerrouille(pc->Id), Jour(2027, 4, 2));
  EXPECT_EQ(unites.DernierJourTaxeVerrouille(libre->Id), b->PremierJour());
}

TEST_F(TaxeSejourTest, RenouvelerLesLignesGardeLesFacturesValideesEtLesDrapeaux) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TTaxeSejourForfaitaire* t = Forfaits(b).AjouterTaxe(ch->Id, 1, 1, 0, 0, 80, b->PremierJour());
  // Two stays under the same tax, one to be validated and one left open, so that each renewal
  // below can be seen to treat them differently.
  TSejour* valide = b.Reservation(ch, Jour(2027, 3, 1), 2);
  TSejour* ouvert = b.Reservation(ch, Jour(2027, 3, 10), 3);
  TTableSupplementTaxe& lignes = *b->TableSupplementTaxeForfaitaire;
  Valider(*b, valide);
  // One night of the open stay is not billed.
  lignes.TrouverLigne(ouvert->Id, t->Id, Jour(2027, 3, 11))->SetFacturee(0);
  // A third adult on the open stay renews its lines.
  b->TableSejour->SetNbAdultes(ouvert, 3);
  // The renewed lines carry the new number of persons.
  EXPECT_EQ(lignes.PersonnesLigne(ouvert->Id, t->Id, Jour(2027, 3, 10)), 3);
  // The unbilled flag is carried over night by night: 11 March keeps its 0 and 12 March its 1. The
  // line is looked up again because a renewal may replace the record.
  EXPECT_EQ(lignes.TrouverLigne(ouvert->Id, t->Id, Jour(2027, 3, 11))->Facturee(), 0);
  EXPECT_EQ(lignes.TrouverLigne(ouvert->Id, t->Id, Jour(2027, 3, 12))->Facturee(), 1);

  // The tax stops from 1 March: the validated stay keeps its lines, the
  // open one loses them.
  Forfaits(b).ArreterTaxesHebergement(ch->Id, Jour(2027, 2, 28));
  // The day given is the last taxed one, 28 February, so both stays lie wholly after the stop.
  // Only the validated invoice keeps the lines of the first.
  EXPECT_EQ(LignesSejour(lignes, valide->Id).size(), 2u);
  EXPECT_TRUE(LignesSejour(lignes, ouvert->Id).empty());
  EXPECT_FALSE(t->AppliqueeJour(Jour(2027, 3, 10)));
  // Renewing the validated stay changes nothing either.
  b->TableSejour->RecalculerTaxesHebergement(ch->Id, b->PremierJour());
  // The recalculation starts on the base's first day and so covers both stays. The validated lines
  // stay although their tax no longer applies on those nights.
  EXPECT_EQ(LignesSejour(lignes, valide->Id).size(), 2u);
  EXPECT_TRUE(LignesSejour(lignes, ouvert->Id).empty());
}

TEST_F(TaxeSejourTest, SupprimerUnReglageEnPourcentage) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  const TJour d = b->PremierJour();
  TTaxeSejourPourcentage* t = Pourcentages(b).AjouterTaxe(ch->Id, 1, 0, 0, 500, 150, d + 100);
  auto& reglages = *b->TableTarifTaxeSejourPourcentage;
  TTarifTaxeSejour* premier = t->TarifDuJour(d + 100);
  // With no other setting to take over its period, the first one is refused.
  EXPECT_FALSE(reglages.PeutSupprimer(premier)) << "the only setting stays";
  TTarifTaxeSejour* second = reglages.AjouterTarifPourcentage(1, t->Id, 0, 0, 300, 100, d + 200);
  // Once a second setting exists the first may go, but asking is not neutral: the call itself
  // moves the second one's start from d + 200 to d + 100, before anything is deleted. Call it only
  // when the deletion follows, as it does here.
  EXPECT_TRUE(reglages.PeutSupprimer(premier));
  EXPECT_EQ(second->Debut(), d + 100) << "the next one takes the start day";
  reglages.Supprimer(premier);
  // The second setting now covers the days of the deleted one, so its rate of 300 applies from d +
  // 100.
  EXPECT_EQ(t->TauxJour(d + 100), 300);
  // A flat-rate setting goes when unused.
  TTaxeSejourForfaitaire* f = Forfaits(b).AjouterTaxe(ch->Id, 1, 1, 0, 0, 80, d);
  // This is the flat-rate tax's only setting and it may still go, unlike that of a percentage tax.
  EXPECT_TRUE(b->TableTarifTaxeSejourForfaitaire->PeutSupprimer(f->TarifDuJour(d)));
}

TEST_F(TaxeSejourTest, LesComptesDesReglagesSontUtilises) {
  // The collected and to-pay-back accounts of the settings of either kind
  // keep their accounts from being deleted.
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TTableCompte& comptes = *b->TableCompte;
  TCompte* a = comptes.AjouterCompte("447111", "A");
  TCompte* c = comptes.AjouterCompte("447112", "C");
  TCompte* p = comptes.AjouterCompte("447113", "P");
  TCompte* r = comptes.AjouterCompte("447114", "R");
  // An account named by no setting, to show that the use test does not answer yes for every
  // account.
  TCompte* libre = comptes.AjouterCompte("447115", "Libre");
  // The four accounts cover both roles in both kinds of tax, so a search that left one of the
  // fields out would fail in the loop below.
  Forfaits(b).AjouterTaxe(ch->Id, 1, 1, a->Id, c->Id, 80, b->PremierJour());
  Pourcentages(b).AjouterTaxe(ch->Id, 1, p->Id, r->Id, 500, 150, b->PremierJour());
  for (const TCompte* x : {a, c, p, r}) {
    SCOPED_TRACE(x->Numero);
    EXPECT_TRUE(EstUtilise(*b, TReference::Compte, *x));
    // The account table's own deletion check must agree with the general search for references.
    EXPECT_EQ(comptes.EtatSuppression(x), TTableCompte::SuppressionUtilise);
  }
  EXPECT_FALSE(EstUtilise(*b, TReference::Compte, *libre));
  EXPECT_TRUE(b->AvecTaxeSejour());
}

TEST_F(TaxeSejourTest, LesDispositionsEnregistrees) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TTaxeSejourForfaitaire* f = Forfaits(b).AjouterTaxe(ch->Id, 1, 1, 7, 8, 80, b->PremierJour() + 3);
  Pourcentages(b).AjouterTaxe(ch->Id, 1, 9, 10, 500, 150, b->PremierJour() + 4);
  // Stopping the tax on 1 June splits its setting in two, hence the two records counted in the
  // size below.
  b->TableTarifTaxeSejourForfaitaire->FixerAppliqueeDepuis(f->TarifDuJour(b->PremierJour() + 3)->Id, Jour(2027, 6, 1),
                                                           0);
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 1), 2);
  ASSERT_NE(b->TableSupplementTaxeForfaitaire->TrouverLigne(s->Id, f->Id, Jour(2027, 3, 1)), nullptr);
  // The flag is set to a value other than the usual 1, so that losing it in the stored record
  // would show when the base is read back.
  b->TableSupplementTaxeForfaitaire->TrouverLigne(s->Id, f->Id, Jour(2027, 3, 1))->SetFacturee(0);
  // Each size is an 8-byte header plus fixed-length records, so a field added, removed or resized
  // shows up here.
  EXPECT_EQ(FluxDe(*b->TableTaxeSejourForfaitaire).size(), 8u + 12);
  EXPECT_EQ(FluxDe(*b->TableTaxeSejourPourcentage).size(), 8u + 8);
  // Two settings of 25 bytes, 58 with the header: the 24 bytes of the old layout and one more for
  // the applies flag.
  EXPECT_EQ(FluxDe(*b->TableTarifTaxeSejourForfaitaire).size(), 8u + 2 * 25);
  // A percentage setting takes 4 bytes more than a flat-rate one, as it holds a rate and a cap
  // where the other holds one amount.
  EXPECT_EQ(FluxDe(*b->TableTarifTaxeSejourPourcentage).size(), 8u + 29);
  // One line of 21 bytes for each of the two nights; both kinds of tax share this layout.
  EXPECT_EQ(FluxDe(*b->TableSupplementTaxeForfaitaire).size(), 8u + 2 * 21);
  EXPECT_EQ(FluxDe(*b->TableSupplementTaxePourcentage).size(), 8u + 2 * 21);
  AllerRetour(&TKOVABase::TableTaxeSejourForfaitaire, *b);
  AllerRetour(&TKOVABase::TableTaxeSejourPourcentage, *b);
  AllerRetour(&TKOVABase::TableTarifTaxeSejourForfaitaire, *b);
  AllerRetour(&TKOVABase::TableTarifTaxeSejourPourcentage, *b);
  AllerRetour(&TKOVABase::TableSupplementTaxeForfaitaire, *b);
  AllerRetour(&TKOVABase::TableSupplementTaxePourcentage, *b);
  // The whole base read back answers the same.
  auto relue = b.Relue();
  // The unit's Id from the first base is used in the one read back: Ids are stored and must come
  // back unchanged.
  const auto* t = relue->TableTaxeSejourForfaitaire->ChercherTaxe(ch->Id, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->MontantTarifJour(b->PremierJour() + 3), 80);
  EXPECT_FALSE(t->AppliqueeJour(Jour(2027, 6, 1)));
  EXPECT_EQ(relue->TableSupplementTaxeForfaitaire->TrouverLigne(s->Id, f->Id, Jour(2027, 3, 1))->Facturee(), 0);
}

TEST_F(TaxeSejourTest, LesDispositionsAnciennes) {
  // Files older than 5.1.4.0: a flat-rate tax of 8 bytes without unit, a
  // flat-rate setting of 24 bytes without applies flag.
  const std::string taxes = Entete(5, 1) + TEnregistrement(8).Entier(0, 5).Entier(4, 2).Octets;
  // Laid out by hand, byte by byte, because the tables now write the newer layout.
  TEnregistrement r24(24);
  int pos = 0;
  // Six 32-bit values at offsets 0, 4, 8 and so on up to 20 fill the 24 bytes exactly.
  for (int32_t v : {6, 5, 7, 8, 80, 1000}) r24.Entier(4 * pos++, v);  // Id, tax, accounts, amount, start
  const std::string reglages = Entete(6, 1) + r24.Octets;
  TKOVABase b;
  b.Version = TVersionFichier{5, 1, 3, 0};
  ASSERT_TRUE(LireDans(*b.TableTaxeSejourForfaitaire, taxes));
  ASSERT_TRUE(LireDans(*b.TableTarifTaxeSejourForfaitaire, reglages));
  const auto* t = static_cast<TTaxeSejourForfaitaire*>(b.TableTaxeSejourForfaitaire->ChercherParId(5));
  ASSERT_NE(t, nullptr);
  // The old record has no unit, so it reads as 0, the value that marks a tax serving every unit.
  EXPECT_EQ(t->IdHebergement, 0);
  EXPECT_EQ(t->IdStatut, 2);
  const auto* r = static_cast<TTarifTaxeSejourForfaitaire*>(b.TableTarifTaxeSejourForfaitaire->TarifParId(6));
  ASSERT_NE(r, nullptr);
  // A setting stored without the flag is taken as applied, so old files go on charging their tax.
  EXPECT_EQ(r->Appliquee(), 1);
  EXPECT_EQ(r->IdCompteCollecte(), 7);
  EXPECT_EQ(r->IdCompteAReverser(), 8);
  EXPECT_EQ(r->Montant(), 80);
  EXPECT_EQ(r->Debut(), 1000);
  // A cut record gives the program's message.
  TKOVABase c;
  c.Version = TVersionFichier{5, 1, 3, 0};
  // 14 bytes are the 8 of the header and 6 of the 8-byte record: the Id is complete, the status is
  // cut in half.
  const std::string coupe = taxes.substr(0, 14);
  EXPECT_EQ(MessageErreur([&] { LireDans(*c.TableTaxeSejourForfaitaire, coupe); }),
            "WinTaxeSejourForfaitaire : Erreur de lecture");
}

TEST_F(TaxeSejourTest, LaMiseAJourDonneAChaqueHebergementSesTaxes) {
  // Files older than 5.1.4.0: a flat-rate tax of no unit served every unit;
  // each unit gets its own copy with the settings, the lines follow, and the
  // old tax goes with its settings.
  TBaseEssai b;
  THebergement* a = b.Hebergement("A");
  THebergement* c = b.Hebergement("C");
  // The stays are reserved before any tax exists, so they have no lines of their own and the old
  // ones can be put in by hand.
  TSejour* sa = b.Reservation(a, Jour(2027, 3, 1), 2);
  TSejour* sc = b.Reservation(c, Jour(2027, 3, 1), 1);
  // Unit 0 stands for no unit, as a tax read from an old file has it.
  TTaxeSejourForfaitaire* ancienne = Forfaits(b).AjouterTaxe(0, 1, 1, 0, 0, 80, b->PremierJour());
  ASSERT_NE(ancienne, nullptr);
  // The Id is kept apart because the update deletes the tax, after which the pointer may no longer
  // be used.
  const int32_t idAncienne = ancienne->Id;
  TTableSupplementTaxe& lignes = *b->TableSupplementTaxeForfaitaire;
  // Gives each night of both stays a line naming the old tax, as an old file would hold.
  for (TSejour* s : {sa, sc})
    s->PourChaqueNuit(s->PremiereNuit(), s->DerniereNuit(),
                      [&](TJour n) { ASSERT_NE(lignes.AjouterLigne(s->Id, idAncienne, 2, n), nullptr); });
  // The version is set back so that the update applies the conversion meant for older files.
  b->Version = {5, 1, 3, 0};
  b->MettreAJourFichier();
  EXPECT_EQ(Forfaits(b).ChercherParId(idAncienne), nullptr);
  EXPECT_EQ(b->TableTarifTaxeSejourForfaitaire->TarifDuJour(idAncienne, Jour(2027, 3, 1)), nullptr);
  // The expected number of lines is the number of nights, 2 for the first unit and 1 for the
  // second: lines are neither lost nor doubled.
  for (const auto& [h, s, n] : {std::tuple{a, sa, 2u}, std::tuple{c, sc, 1u}}) {
    SCOPED_TRACE(h->Nom);
    const TTaxeSejourForfaitaire* t = Forfaits(b).ChercherTaxe(h->Id, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->MontantTarifJour(Jour(2027, 3, 1)), 80);
    const std::vector<TSupplementTaxe*> l = LignesSejour(lignes, s->Id);
    ASSERT_EQ(l.size(), n);
    // Each line must name the tax of its own stay's unit, not the deleted one nor the other
    // unit's.
    for (const TSupplementTaxe* x : l) EXPECT_EQ(x->IdTaxe(), t->Id);
  }
}

TEST_F(TaxeSejourTest, LeDebutEtLaTaxeDUnReglageLeReplacentDansLaTable) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  const TJour d = b->PremierJour();
  TTaxeSejourForfaitaire* t = Forfaits(b).AjouterTaxe(ch->Id, 1, 1, 0, 0, 80, d);
  TTaxeSejourForfaitaire* autre = Forfaits(b).AjouterTaxe(ch->Id, 2, 1, 0, 0, 40, d);
  auto& reglages = *b->TableTarifTaxeSejourForfaitaire;
  // The second setting starts on d + 100, which leaves d + 60 under the first one's 80 until it is
  // moved.
  TTarifTaxeSejour* second = reglages.AjouterTarifForfait(1, t->Id, 0, 0, 120, d + 100);
  ASSERT_NE(second, nullptr);
  // A day another setting of the tax starts on: refused, nothing moved.
  EXPECT_FALSE(second->SetDebut(d));
  EXPECT_EQ(second->Debut(), d + 100);
  // The refused move left the timeline alone as well as the field: d + 60 still finds the first
  // setting.
  EXPECT_EQ(t->MontantTarifJour(d + 60), 80);
  // A free day: the timeline follows.
  EXPECT_TRUE(second->SetDebut(d + 50));
  // Starting on d + 50, the second setting now covers d + 60. The setter therefore also re-places
  // the record in the order the day lookup relies on.
  EXPECT_EQ(t->MontantTarifJour(d + 60), 120);
  // The day before the new start still belongs to the first setting.
  EXPECT_EQ(reglages.TarifDuJour(t->Id, d + 49)->Id, t->TarifDuJour(d)->Id);
  // To another tax: found in its timeline, gone from the first one's.
  EXPECT_TRUE(second->SetIdTaxe(autre->Id));
  EXPECT_EQ(t->MontantTarifJour(d + 60), 80);
  // The setting keeps its start of d + 50 when it changes tax, so it takes over from the other
  // tax's 40 on that day, while d + 10 still gives 40.
  EXPECT_EQ(autre->MontantTarifJour(d + 60), 120);
  EXPECT_EQ(autre->MontantTarifJour(d + 10), 40);
}

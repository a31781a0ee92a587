// The tables of files older than 5.0.0.0: their readers, and the upgrade
// that turns each sale's meals, supplements, services and gift-box vouchers
// into lines and vouchers of the invoice made for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Enregistrement.h"
#include "FichierEssai.h"
#include "OutilsComptabilite.h"
#include "OutilsLignes.h"
#include "VentesAnciennes.h"
#include "model/CoffretCadeau.h"
#include "model/Evenement.h"
#include "model/Paiement.h"
#include "model/RelationVente4999.h"
#include "model/Ressource.h"
#include "support/MontantPaiement.h"

namespace {

// The records of the legacy layouts.
std::string RelationRessource(int32_t Id, int32_t Vente, int32_t Article, uint8_t Actif, int32_t Regle, int32_t Remise,
                              int32_t Taux, int32_t Partenaire) {
  // The flag takes a single byte with no padding, so the values after it start at 13 and the
  // record is 7 x 4 + 1 = 29 bytes. Meals and supplements share this layout.
  return TEnregistrement(29)
      .Entier(0, Id)
      .Entier(4, Vente)
      .Entier(8, Article)
      .Octet(12, Actif)
      .Entier(13, Regle)
      .Entier(17, Remise)
      .Entier(21, Taux)
      .Entier(25, Partenaire)
      .Octets;
}
std::string Jour4999(int32_t Id, int32_t Relation, TJour Jour, int32_t Quantite) {
  // Relation is the id of a RelationRessource record, not of a sale: a day reaches its sale
  // through that relation. Meal days and supplement days share this layout.
  return TEnregistrement(16).Entier(0, Id).Entier(4, Relation).Entier(8, Jour).Entier(12, Quantite).Octets;
}
std::string RelationPrestation(int32_t Id, int32_t Forfait, int32_t Vente, int32_t Prestation, uint8_t Actif,
                               int32_t Regle, int32_t Remise, int32_t Taux, int32_t Partenaire) {
  // Nine integers and the flag make 37 bytes. The integer at 17 is fixed and not zero, so a reader
  // that took the settled part straight after the flag, instead of at 21, would show a wrong
  // amount.
  return TEnregistrement(37)
      .Entier(0, Id)
      .Entier(4, Forfait)
      .Entier(8, Vente)
      .Entier(12, Prestation)
      .Octet(16, Actif)
      .Entier(17, 0x5555)
      .Entier(21, Regle)
      .Entier(25, Remise)
      .Entier(29, Taux)
      .Entier(33, Partenaire)
      .Octets;
}
std::string Reservation4999(int32_t Id, int32_t Relation, int32_t Debut, int32_t Duree, int32_t Valeur, uint8_t Coche) {
  // Debut is a slot number and Duree a count of slots. After the upgrade Valeur comes back as the
  // day the booking was entered, and Coche as its tick.
  return TEnregistrement(21)
      .Entier(0, Id)
      .Entier(4, Relation)
      .Entier(8, Debut)
      .Entier(12, Duree)
      .Entier(16, Valeur)
      .Octet(20, Coche)
      .Octets;
}
std::string Coffret4999(int32_t Id, int32_t Coffret, int32_t Vente, const std::string& Code, const std::string& Memo,
                        int32_t LongueurMemo = INT32_MIN) {
  // The memo's text follows the 72 fixed bytes, and its length is the integer at 68. A string of
  // up to 16 characters takes 17 bytes, hence the offsets 24, 41 and 58. INT32_MIN asks for the
  // memo's real size, which leaves -5 or 1 << 30 free to be passed as false lengths.
  return TEnregistrement(72)
             .Entier(0, Id)
             .Entier(4, Coffret)
             .Entier(8, Vente)
             .Entier(12, 7)
             .Entier(16, 8)
             .Entier(20, 9)
             .Chaine(24, "240101001", 16)
             .Chaine(41, Code, 16)
             .Entier(58, 46100)
             .Entier(62, 46200)
             .Octet(66, 1)
             .Octet(67, 1)
             .Entier(68, LongueurMemo == INT32_MIN ? static_cast<int32_t>(Memo.size()) : LongueurMemo)
             .Octets +
         Memo;
}

const TVersionFichier V4980{4, 9, 8, 0};

}  // namespace

// Puts sales without an invoice into the fixture's base, so that the upgrade has to make one. The
// tests that go through it fill the legacy tables from the records built above and then call
// MettreAJourFichier; the last test builds whole files instead and lets Ouvrir do the upgrade.
class RelationVente4999Test : public TestLignes {
protected:
  // A sale of a file older than 5.0.0.0: no invoice yet. A number gives
  // it its own code as well (both are unique).
  TVente* VenteSansFacture(int32_t Numero = 0) {
    // Built by hand and put straight into the table, the sale gets no invoice on the way. Its
    // guest is the one of the fixture's own sale.
    auto v = std::make_unique<TVente>(Base().TableVente.get());
    v->IdHote = Vente->IdHote;
    v->Date = J(10);
    v->Numero = Numero;
    // 27001 gives "A1" and 27002 gives "A2". Two numbers that are equal modulo 100 would get the
    // same code.
    if (Numero) v->Code = "A" + std::to_string(Numero % 100);
    // The table takes ownership; callers use the plain pointer returned and check it for null
    // first.
    return Base().TableVente->Ajouter(true, std::move(v));
  }
};

TEST_F(RelationVente4999Test, LesLecteursGardentOuRefusentSelonLeurTable) {
  Base().Version = V4980;
  // A duplicate that stops the reading gives false without a message, a damaged record gives false
  // with one. What counts as a duplicate is the same sale and article for a relation, the same
  // relation and day for a day, the same relation and start for a booking (300 twice, whatever the
  // duration). Two vouchers of one box on one sale are both kept.
  const struct {
    const char* Quoi;
    TTableArticle* Table;
    std::string Flux;
    bool Lu;
    // Compared only when the reading succeeds, so the 0 of the refused cases is not checked.
    int Nombre;
    const char* Erreur;
  } cas[] = {
      {"relations de repas", Base().TableRelationVenteRepas4999.get(),
       Entete(2, 2) + RelationRessource(1, 5, 3, 1, 0, 0, 0, 0) + RelationRessource(2, 5, 4, 1, 0, 0, 0, 0), true, 2,
       nullptr},
      {"deux relations du même repas", Base().TableRelationVenteRepas4999.get(),
       Entete(2, 2) + RelationRessource(1, 5, 3, 1, 0, 0, 0, 0) + RelationRessource(2, 5, 3, 1, 0, 0, 0, 0), false, 0,
       nullptr},
      {"deux relations du même supplément", Base().TableRelationVenteSupplement4999.get(),
       Entete(2, 2) + RelationRessource(1, 5, 3, 1, 0, 0, 0, 0) + RelationRessource(2, 5, 3, 1, 0, 0, 0, 0), false, 0,
       nullptr},
      {"repas : quantités nulles et doublons écartés", Base().TableSupplementRepas4999.get(),
       Entete(4, 4) + Jour4999(1, 1, 100, 2) + Jour4999(2, 1, 101, 0) + Jour4999(3, 1, 100, 5) +
           Jour4999(4, 1, 102, -1),
       true, 1, nullptr},
      {"suppléments : un doublon arrête", Base().TableSupplementFacture4999.get(),
       Entete(2, 2) + Jour4999(1, 1, 100, 2) + Jour4999(2, 1, 100, 3), false, 0, nullptr},
      {"prestations", Base().TableRelationVentePrestation4999.get(),
       Entete(1, 1) + RelationPrestation(1, 0, 5, 3, 1, 0, 0, 0, 0), true, 1, nullptr},
      {"réservations : un doublon arrête", Base().TableSupplementPrestation4999.get(),
       Entete(2, 2) + Reservation4999(1, 1, 300, 12, 0, 0) + Reservation4999(2, 1, 300, 6, 0, 0), false, 0, nullptr},
      {"bons de la même boîte", Base().TableRelationVenteCoffret4999.get(),
       Entete(2, 2) + Coffret4999(1, 4, 5, "A", "x\r\n") + Coffret4999(2, 4, 5, "B", ""), true, 2, nullptr},
      // Damaged records: each reader's own message.
      {"relation de repas coupée", Base().TableRelationVenteRepas4999.get(),
       Entete(1, 2) + RelationRessource(1, 5, 3, 1, 0, 0, 0, 0) + std::string(10, '\0'), false, 0,
       "TRelationVenteRepas4999.Lire : Erreur de lecture"},
      {"relation de supplément coupée", Base().TableRelationVenteSupplement4999.get(), Entete(1, 1) + "abc", false, 0,
       "TRelationVenteSupplement4999.Lire : Erreur de lecture"},
      {"jour de repas coupé", Base().TableSupplementRepas4999.get(), Entete(1, 1) + "abc", false, 0,
       "TSupplementRepas4999.Lire : Erreur de lecture"},
      {"jour de supplément coupé", Base().TableSupplementFacture4999.get(), Entete(1, 1) + "abc", false, 0,
       "TSupplementFacture4999.Lire : Erreur de lecture"},
      {"prestation coupée", Base().TableRelationVentePrestation4999.get(), Entete(1, 1) + "abc", false, 0,
       "TRelationVentePrestation4999.Lire : Erreur de lecture"},
      {"réservation coupée", Base().TableSupplementPrestation4999.get(), Entete(1, 1) + "abc", false, 0,
       "TSupplementPrestation4999 : Erreur de lecture"},
      {"mémo plus long que le fichier", Base().TableRelationVenteCoffret4999.get(),
       Entete(1, 1) + Coffret4999(1, 4, 5, "A", "xy", 1 << 30), false, 0,
       "WinRelationVenteCoffret4998 : Erreur de lecture"},
      {"mémo de longueur négative", Base().TableRelationVenteCoffret4999.get(),
       Entete(1, 1) + Coffret4999(1, 4, 5, "A", "", -5), false, 0, "WinRelationVenteCoffret4998 : Erreur de lecture"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Several cases read into the same table; what an earlier one left would count in Nombre and
    // clash with the new records.
    c.Table->Vider();
    // Starts at false because a reader that raises an error leaves the lambda before lu is
    // assigned.
    bool lu = false;
    EXPECT_EQ(MessageErreur([&] { lu = LireDans(*c.Table, c.Flux); }), c.Erreur ? c.Erreur : "");
    EXPECT_EQ(lu, c.Lu);
    if (c.Lu) {
      EXPECT_EQ(c.Table->Nombre(), c.Nombre);
    }
  }
  // The meal day kept is the first positive one.
  Base().TableSupplementRepas4999->Vider();
  // The record of quantity 0 is dropped before it can count as a duplicate, so it does not block
  // the 4 that follows for the same day 100. Day 99, read last, comes out first below: the walk
  // goes by day, not by order of reading.
  ASSERT_TRUE(LireDans(*Base().TableSupplementRepas4999,
                       Entete(3, 3) + Jour4999(1, 1, 100, 0) + Jour4999(2, 1, 100, 4) + Jour4999(3, 1, 99, 1)));
  std::vector<TKOVAArticle*> jours;
  Base().TableSupplementRepas4999->PourChaqueDeRelation(1, &jours, AjouterArticleListe);
  ASSERT_EQ(jours.size(), 2u);
  EXPECT_EQ(static_cast<TSupplementRessource4999*>(jours[0])->Jour, 99);
  EXPECT_EQ(static_cast<TSupplementRessource4999*>(jours[1])->Quantite, 4);
  // The voucher keeps its memo and fields.
  Base().TableRelationVenteCoffret4999->Vider();
  ASSERT_TRUE(LireDans(*Base().TableRelationVenteCoffret4999, Entete(1, 1) + Coffret4999(1, 4, 5, "K7", "a\r\nb\r\n")));
  const auto* bon =
      static_cast<const TRelationVenteCoffret4999*>(Base().TableRelationVenteCoffret4999->ArticleParId(1));
  EXPECT_EQ(bon->Memo, "a\r\nb\r\n");
  EXPECT_EQ(bon->CodeCoffret, "K7");
  EXPECT_EQ(bon->Reference, "240101001");
  // The 9 sits at offset 20, before the two strings, and the 46200 at 62, after them, so a slip in
  // the layout on either side would show.
  EXPECT_EQ(bon->IdHote, 9);
  EXPECT_EQ(bon->DateRemboursement, 46200);
}

TEST_F(RelationVente4999Test, LaMiseAJourFaitDesLignesDeFactureDesAnciennesRelations) {
  TRepas* diner = Repas("Dîner", 2000);
  TSupplement* velo = Supplement("Vélo", 500);
  TPrestation* massage = Prestation("Massage", 5000);
  TVente* v = VenteSansFacture();
  ASSERT_NE(v, nullptr);
  TTableSupplementPrestation& resa = Reservations();
  // 108 slots for nine hours make five minutes a slot, so the booking's duration of 12 below is
  // one hour.
  const int32_t neufHeures = resa.CreneauDuJour(J(12)) + 108;

  Base().Version = V4980;
  ASSERT_TRUE(
      LireDans(*Base().TableRelationVenteRepas4999, Entete(3, 3) +
                                                        // 10 % off, 30,00 settled
                                                        RelationRessource(1, v->Id, diner->Id, 1, 3000, 0, 1000, 0) +
                                                        // a meal deleted since: a meal 0 line with the defaults
                                                        RelationRessource(2, v->Id, 999, 1, 500, 100, 0, 0) +
                                                        // a sale deleted since
                                                        RelationRessource(3, 777, diner->Id, 1, 0, 0, 0, 0)));
  // The second number is the relation: three days for the first, one for the meal that is gone,
  // and nine meals for the relation whose sale is gone.
  ASSERT_TRUE(LireDans(*Base().TableSupplementRepas4999, Entete(5, 5) + Jour4999(1, 1, J(11), 2) +
                                                             Jour4999(2, 1, J(12), 1) + Jour4999(3, 1, J(13), 0) +
                                                             Jour4999(4, 2, J(11), 3) + Jour4999(5, 3, J(11), 9)));
  ASSERT_TRUE(LireDans(*Base().TableRelationVenteSupplement4999,
                       Entete(2, 2) + RelationRessource(1, v->Id, velo->Id, 0, 0, 0, 0, 0) +
                           RelationRessource(2, v->Id, 999, 1, 0, 0, 0, 0)));
  // Four of the bicycle, and six for the supplement that no longer exists.
  ASSERT_TRUE(
      LireDans(*Base().TableSupplementFacture4999, Entete(2, 2) + Jour4999(1, 1, J(11), 4) + Jour4999(2, 2, J(11), 6)));
  // A discount of 10,00 and a partner rate of 15 %: the partner rate only.
  ASSERT_TRUE(LireDans(*Base().TableRelationVentePrestation4999,
                       Entete(1, 1) + RelationPrestation(1, 0, v->Id, massage->Id, 1, 0, 1000, 0, 1500)));
  ASSERT_TRUE(
      LireDans(*Base().TableSupplementPrestation4999, Entete(1, 1) + Reservation4999(1, 1, neufHeures, 12, J(3), 1)));
  ASSERT_TRUE(LireDans(*Base().TableRelationVenteCoffret4999,
                       Entete(1, 1) + Coffret4999(1, 4, v->Id, "K7", "Bon pour deux\r\n")));
  // Comes after the tables are filled, because it reads them and then frees them. No pointer to a
  // legacy record may be used past this call.
  Base().MettreAJourFichier();

  // The relations come from four tables, yet they lead to a single invoice for the sale.
  ASSERT_EQ(v->NombreFactures(), 1);
  const TFacture* f = v->Facture();
  // The meal: its days (not the one of quantity 0), its discount rate and
  // what was settled (the net is 54,00 once the days are there).
  const TRelationFactureRessource* l = LignesRepas().TrouverLigne(f->Id, diner->Id);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->QuantiteJour(J(11)), 2);
  EXPECT_EQ(l->QuantiteJour(J(12)), 1);
  EXPECT_EQ(l->Quantite(), 3);
  EXPECT_EQ(l->TauxRemiseSaisi(), 1000);
  // 3 x 2000 less 10 % is 5400. Without its days the line would be worth 0, which is why the 3000
  // settled depends on them.
  EXPECT_EQ(l->MontantNet(), 5400);
  EXPECT_EQ(l->Regle(), 3000);
  // Meal 999 does not exist, so its line is filed under meal 0. It keeps the three meals of its
  // day but loses the 500 settled and the discount of 100.
  const TRelationFactureRessource* zero = LignesRepas().TrouverLigne(f->Id, 0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->Quantite(), 3);
  EXPECT_EQ(zero->Regle(), 0);
  EXPECT_EQ(zero->MontantRemise(), 0);
  EXPECT_EQ(LignesRepas().Nombre(), 2);  // nothing for the sale that is gone
  // The supplement, not charged; the one whose supplement is gone is left.
  const TRelationFactureRessource* s = LignesSupplement().TrouverLigne(f->Id, velo->Id);
  ASSERT_NE(s, nullptr);
  // The flag of 0 is carried over and the line is still made, with its quantity.
  EXPECT_EQ(s->Actif(), 0);
  EXPECT_EQ(s->QuantiteJour(J(11)), 4);
  // Unlike a meal, a missing supplement gets no line under 0: its six units are dropped.
  EXPECT_EQ(LignesSupplement().Nombre(), 1);
  // The service, with its booking.
  const TRelationFactureRessource* p = LignesPrestation().TrouverLigne(f->Id, massage->Id);
  ASSERT_NE(p, nullptr);
  // A line holds either a discount or a partner share. The old record had both, and the 15 % wins
  // over the 1000.
  EXPECT_EQ(p->TauxPartenaire(), 1500);
  EXPECT_EQ(p->MontantRemise(), 0);
  // Looked up by the new line's id: the booking's link to relation 1 has been turned into a link
  // to the invoice line, with its slot unchanged.
  const TSupplementPrestation* r = resa.ReservationDeLigne(p->Id, neufHeures);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Duree, 12);
  EXPECT_EQ(r->JourSaisie, J(3));
  EXPECT_EQ(r->Coche, 1);
  // The voucher, on the invoice.
  std::vector<TKOVAArticle*> bons;
  // Vouchers are not lines, so they are walked by invoice in a table of their own.
  Base().TableRelationFactureCoffret->PourChaqueDeFacture(f->Id, &bons, AjouterArticleListe);
  ASSERT_EQ(bons.size(), 1u);
  const auto* bon = static_cast<const TRelationFactureCoffret*>(bons[0]);
  EXPECT_EQ(bon->CodeCoffret, "K7");
  EXPECT_EQ(bon->IdCoffret(), 4);
  EXPECT_EQ(bon->Memo, "Bon pour deux\r\n");
  // The voucher keeps the sale's id beside its link to the invoice.
  EXPECT_EQ(bon->IdVente, v->Id);
  EXPECT_EQ(bon->Rembourse, 1);
  // The legacy tables are gone.
  EXPECT_EQ(Base().TableRelationVenteRepas4999, nullptr);
  EXPECT_EQ(Base().TableSupplementRepas4999, nullptr);
  EXPECT_EQ(Base().TableRelationVenteCoffret4999, nullptr);
  EXPECT_EQ(Base().TableSupplementPrestation4999, nullptr);
}

// With its lines priced and its payments counted, an old sale whose lines
// come to exactly what it received gets an invoice validated, numbered and
// sealed; any other keeps it open (an invoice when something was paid, else
// a pre-invoice). Its payments move onto the invoice either way.
TEST_F(RelationVente4999Test, UneVenteAncienneQuiAToutRecuDevientUneFactureValidee) {
  TRepas* diner = Repas("Dîner", 2000);
  // The lines come to 2 x 2000 = 4000 in each case. Only a payment of exactly that validates the
  // invoice; 5000 leaves it open just as 1000 does.
  const struct {
    const char* Quoi;
    int32_t Paye;
    bool Validee;
  } cas[] = {{"paid in full", 4000, true},
             {"paid in part", 1000, false},
             {"paid too much", 5000, false},
             {"nothing paid", 0, false}};
  // Both run parallel to cas. A case with nothing paid puts a null in paiements, so that the
  // indexes still match.
  std::vector<TVente*> ventes;
  std::vector<TPaiement*> paiements;
  // The headers announce four records, one for each case; the loop appends them, so a new case
  // must change these numbers too.
  std::string relations = Entete(4, 4), jours = Entete(4, 4);
  int32_t id = 0;
  for (const auto& c : cas) {
    ++id;
    // Numbers 27001 to 27004, which also give four different codes. They are checked below as the
    // invoice numbers.
    TVente* v = VenteSansFacture(27000 + id);
    ASSERT_NE(v, nullptr) << c.Quoi;
    ventes.push_back(v);
    // Two dinners of 20,00.
    relations += RelationRessource(id, v->Id, diner->Id, 1, 0, 0, 0, 0);
    // The same id serves as the day's own and as its relation's, which ties it to the record
    // appended just above.
    jours += Jour4999(id, id, J(11), 2);
    std::unique_ptr<TPaiement> p = Base().TablePaiement->NouveauPaiement(v);
    EXPECT_TRUE(EnregistrerMontant(*p, c.Paye));
    // Added while the sale has no invoice yet, so the upgrade has to attach it. With nothing paid,
    // p is simply destroyed at the end of the turn.
    paiements.push_back(c.Paye ? Base().TablePaiement->AjouterPaiement(std::move(p), 0) : nullptr);
  }
  Base().Version = V4980;
  ASSERT_TRUE(LireDans(*Base().TableRelationVenteRepas4999, relations));
  ASSERT_TRUE(LireDans(*Base().TableSupplementRepas4999, jours));
  Base().MettreAJourFichier();

  for (size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(cas[i].Quoi);
    ASSERT_EQ(ventes[i]->NombreFactures(), 1);
    const TFacture* f = ventes[i]->Facture();
    EXPECT_EQ(f->TotalDu(), 4000);
    // Any payment makes it an invoice, even a partial one; without any it stays a pre-invoice.
    EXPECT_EQ(f->Definitive(), cas[i].Paye > 0 ? 1 : 0);
    EXPECT_EQ(f->Validee(), cas[i].Validee ? 1 : 0);
    // A validated invoice takes over the old sale's own number, 27001 for the first case; an open
    // one stays at 0.
    EXPECT_EQ(f->Numero, cas[i].Validee ? ventes[i]->Numero : 0);
    // The seal goes with validation: empty on an open invoice, present on a validated one.
    EXPECT_EQ(f->Sceau.empty(), !cas[i].Validee);
    if (paiements[i]) {
      // Holds for the open invoices as well as the validated one.
      EXPECT_EQ(paiements[i]->IdFacture(), f->Id);
    }
  }
}

// Files of every accepted old version (one of each layout), with events
// and, below 5.0.0.0, a sale with its meal relation and voucher in the
// legacy tables, opened (read and upgraded), saved, and opened again: what
// the upgrade made is in the saved file.
TEST_F(RelationVente4999Test, UnFichierDeChaqueVersionSOuvreSEnregistreEtSeRouvre) {
  const TVersionFichier versions[] = {{4, 9, 0, 0}, {4, 9, 6, 0}, {4, 9, 7, 0}, {4, 9, 8, 0},  {4, 9, 9, 0},
                                      {4, 9, 9, 1}, {4, 9, 9, 4}, {4, 9, 9, 9}, {4, 9, 10, 0}, {5, 0, 0, 0},
                                      {5, 0, 1, 0}, {5, 1, 0, 0}, {5, 1, 0, 4}, {5, 1, 1, 0},  {5, 1, 2, 0},
                                      {5, 1, 3, 0}, {5, 1, 4, 0}, {5, 1, 4, 1}};
  // One event record serves all the versions: id 3, monthly, from 30 June 2019.
  TEnregistrement evenement(266);
  evenement.Entier(0, 3).Octet(4, TEvenement::Mensuelle).Entier(5, EncoderDate(2019, 6, 30)).Chaine(9, "Loyer", 255);
  const TJour juillet = EncoderDate(2019, 7, 1);
  for (const auto& v : versions) {
    SCOPED_TRACE(testing::Message() << v.Majeur << "." << v.Mineur << "." << v.Revision << "." << v.Construction);
    const bool avant5000 = v < TVersionFichier{5, 0, 0, 0}, avant5140 = v < TVersionFichier{5, 1, 4, 0};
    std::map<std::string, std::string> tables{{"TableEvenement", Entete(3, 1) + evenement.Octets}};
    if (avant5000) {
      // Sale 5 of the file; sale 40 is gone.
      tables["TableVente"] = Entete(5, 1) + VenteAvant5000(v);
      tables["TableRelationVenteRepas4999"] =
          Entete(2, 2) + RelationRessource(1, 40, 1, 1, 0, 0, 0, 0) + RelationRessource(2, 5, 1, 1, 0, 0, 0, 0);
      // The first day belongs to the relation of sale 40 and must vanish with it; the second,
      // three meals on 2 July, must reach the invoice of sale 5.
      tables["TableSupplementRepas4999"] = Entete(2, 2) + Jour4999(1, 1, juillet, 2) + Jour4999(2, 2, juillet + 1, 3);
      tables["TableRelationVenteCoffret4999"] =
          Entete(2, 2) + Coffret4999(1, 4, 40, "K7", "m\r\n") + Coffret4999(2, 4, 5, "K8", "n\r\n");
    }
    // The same two file names are used again for each version, so each turn overwrites the files
    // of the one before.
    const std::string chemin = Dossier + "Ancien.kov";
    EcrireTout(chemin, FichierDeVersion(v, 1, EncoderDate(2019, 5, 17), tables));
    TKOVABase b;
    ASSERT_TRUE(b.Ouvrir(chemin));
    // The upgrade made while opening does not mark the base as modified.
    EXPECT_EQ(b.Modifie, 0);
    ASSERT_EQ(b.TableEvenement->Nombre(), 1);
    // A monthly event of 30 June falls again on 30 September.
    EXPECT_TRUE(b.TableEvenement->ChercherParId(3)->TombeLe(EncoderDate(2019, 9, 30)));
    // Freed by the upgrade of the files that hold them, left empty in the
    // others.
    if (v < TVersionFichier{5, 0, 0, 0})
      EXPECT_EQ(b.TableRelationVenteRepas4999, nullptr);
    else
      EXPECT_EQ(b.TableRelationVenteRepas4999->Nombre(), 0);
    ASSERT_TRUE(b.Enregistrer(Dossier + "Nouveau.kov"));
    // A second base, so that what is checked from here on can only come from the saved file.
    TKOVABase c;
    ASSERT_TRUE(c.Ouvrir(Dossier + "Nouveau.kov"));
    EXPECT_EQ(c.TableEvenement->ChercherParId(3)->Texte, "Loyer");
    TFluxMemoire fb, fc;
    b.EcrireFlux("Ecriture en cours", fb);
    c.EcrireFlux("Ecriture en cours", fc);
    // The comparison starts at byte 90 and so leaves out the head of the stream, where the two may
    // differ.
    EXPECT_EQ(fb.Texte().substr(2 + 88), fc.Texte().substr(2 + 88));  // the same data, whatever the dates
    EXPECT_FALSE(Messages.AMontre("Erreur de lecture.\nContactez Tesmora pour plus de détails."));

    // What the upgrade made, read back from the saved file: the guest
    // statuses named (files older than 5.1.4.0 only)...
    for (const auto& [id, nom] :
         {std::pair{TTableStatutHote::IdAdulte, "adulte"}, {TTableStatutHote::IdEnfant, "enfant"}}) {
      const TKOVAArticle* statut = c.TableStatutHote->ChercherParId(id);
      if (!avant5140) {
        EXPECT_EQ(statut, nullptr);
        // Goes on to the next status, not to the next version.
        continue;
      }
      ASSERT_NE(statut, nullptr);
      EXPECT_EQ(static_cast<const TStatutHote*>(statut)->Nom, nom);
    }
    // ...and the old sale's invoice, with its meal line (its meal is gone:
    // meal 0) and voucher; nothing is due, so it stays a pre-invoice.
    const TVente* vente = c.TableVente->VenteParId(5);
    if (!avant5000) {
      EXPECT_EQ(vente, nullptr);
      continue;
    }
    ASSERT_NE(vente, nullptr);
    ASSERT_EQ(vente->NombreFactures(), 1);
    const TFacture* f = vente->Facture();
    // The text comes from the old sale's record and now belongs to the invoice.
    EXPECT_EQ(f->Texte, "Merci\r\n");
    EXPECT_EQ(f->Definitive(), 0);
    const TRelationFactureRessource* repas = c.TableRelationFactureRepas->TrouverLigne(f->Id, 0);
    ASSERT_NE(repas, nullptr);
    // Three meals on 2 July, from relation 2; the two of 1 July belonged to sale 40.
    EXPECT_EQ(repas->QuantiteJour(juillet + 1), 3);
    // One line in the whole table: the relation of sale 40 left nothing behind.
    EXPECT_EQ(c.TableRelationFactureRepas->Nombre(), 1);
    std::vector<TKOVAArticle*> bons;
    c.TableRelationFactureCoffret->PourChaqueDeFacture(f->Id, &bons, AjouterArticleListe);
    ASSERT_EQ(bons.size(), 1u);
    // K8 is the voucher of sale 5. K7, of sale 40, is not on this invoice.
    EXPECT_EQ(static_cast<const TRelationFactureCoffret*>(bons[0])->CodeCoffret, "K8");
  }
}

// The stored layouts of invoice lines, day records, bookings, services,
// service packages, closures, meter readings and extra-supplement links: each
// record at its offsets, the records a reader refuses or skips, the unit
// texts of damaged records, and a whole base written, read and written again
// byte for byte.
#include "Enregistrement.h"
#include "OutilsComptabilite.h"
#include "OutilsLignes.h"
#include "model/Compteur.h"
#include "model/Fermeture.h"
#include "model/ForfaitPrestation.h"
#include "model/Hebergement.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"

#include <algorithm>

// The first tests fill tables through their own methods and compare the stream written with bytes
// assembled by hand: a header of last Id and record count, then fixed-size records in which unset
// bytes are zero. The reverse path feeds such bytes to an empty table. There a repeated key either
// makes the reading return false or is dropped silently, and a record cut short raises an error
// that names the unit reading it. The last two tests work on whole bases, where nested tables,
// announced sizes and the choice of tables by file version come together.
class DispositionLignesTest : public TestLignes {};

TEST_F(DispositionLignesTest, LignesDeFacture) {
  TRepas* r = Repas("Menu", 100);
  TRelationFactureRessource* l = LignesRepas().NouvelleLigne(Facture->Id, r->Id);
  // The values set here differ from one another, so two fields exchanged in the record would show.
  // Nothing is padded: the active flag takes the single byte at 12, and the four-byte rule
  // therefore starts at the odd offset 13.
  l->SetActif(0);
  l->SetRegle(0x0102);
  l->SetMontantRemise(0x0304);
  l->SetTauxRemiseSaisi(0x0506);
  l->SetTauxPartenaire(-1);
  EXPECT_EQ(FluxDe(LignesRepas()), Entete(1, 1) + TEnregistrement(29)
                                                      .Entier(0, 1)
                                                      .Entier(4, Facture->Id)
                                                      .Entier(8, r->Id)
                                                      .Octet(12, 0)
                                                      .Entier(13, 0x0102)
                                                      .Entier(17, 0x0304)
                                                      .Entier(21, 0x0506)
                                                      .Entier(25, -1)
                                                      .Octets);
  TPrestation* p = Prestation("Massage", 100);
  // NouvelleLigne returns the common line type, and the cast reaches the package field that lines
  // of this table add. It is unchecked, so it holds only as long as this table makes
  // TRelationFacturePrestation objects.
  auto* s = static_cast<TRelationFacturePrestation*>(LignesPrestation().NouvelleLigne(Facture->Id, p->Id));
  s->SetIdForfait(0x0708);
  // The 29 bytes of the common line come first and the package Id follows them, which makes 33.
  // The active byte 1 and the partner rate -1 are set nowhere above: a new line starts with them.
  EXPECT_EQ(FluxDe(LignesPrestation()), Entete(1, 1) + TEnregistrement(33)
                                                           .Entier(0, 1)
                                                           .Entier(4, Facture->Id)
                                                           .Entier(8, p->Id)
                                                           .Octet(12, 1)
                                                           .Entier(25, -1)
                                                           .Entier(29, 0x0708)
                                                           .Octets);
  // Read back into another base: the same bytes; a second line for the
  // same invoice and item makes the reading fail.
  AllerRetour(&TKOVABase::TableRelationFactureRepas, Base());
  AllerRetour(&TKOVABase::TableRelationFacturePrestation, Base());
  TKOVABase autre;
  const std::string deux = Entete(2, 2) + TEnregistrement(29).Entier(0, 1).Entier(4, 7).Entier(8, 3).Octets +
                           TEnregistrement(29).Entier(0, 2).Entier(4, 7).Entier(8, 3).Octets;
  // The two records have different Ids but both join invoice 7 to item 3. The pair has to be
  // unique, and its repetition comes back as false, not as an error message.
  EXPECT_FALSE(LireDans(*autre.TableRelationFactureSupplement, deux));
  // Only 20 of the 29 bytes are there. Running out of bytes raises an error, unlike the repeated
  // pair above.
  EXPECT_EQ(MessageErreur([&] { LireDans(*autre.TableRelationFactureRepas, Entete(1, 1) + std::string(20, '\0')); }),
            "WinRelationFactureRessource : Erreur de lecture");
}

TEST_F(DispositionLignesTest, JoursEtReservations) {
  TSupplementRessource* j = JoursRepas().AjouterQuantite(0x11, 0x2233, 0x44);
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(FluxDe(JoursRepas()),
            Entete(1, 1) + TEnregistrement(16).Entier(0, 1).Entier(4, 0x11).Entier(8, 0x2233).Entier(12, 0x44).Octets);
  TSupplementPrestation* r = Reservations().AjouterReservation(0x11, 300, 18);
  // The entry day and the tick are not arguments of AjouterReservation, so they are set on the
  // returned record. It is the table's own record, which is why both values appear in the stream
  // below.
  r->JourSaisie = 0x5566;
  r->Coche = 1;
  EXPECT_EQ(FluxDe(Reservations()), Entete(1, 1) + TEnregistrement(21)
                                                       .Entier(0, 1)
                                                       .Entier(4, 0x11)
                                                       .Entier(8, 300)
                                                       .Entier(12, 18)
                                                       .Entier(16, 0x5566)
                                                       .Octet(20, 1)
                                                       .Octets);
  AllerRetour(&TKOVABase::TableSupplementRepas, Base());
  AllerRetour(&TKOVABase::TableSupplementPrestation, Base());
  TKOVABase autre;
  // A second booking of one line at one start slot fails the reading.
  const std::string deux = Entete(2, 2) + TEnregistrement(21).Entier(0, 1).Entier(4, 5).Entier(8, 300).Octets +
                           TEnregistrement(21).Entier(0, 2).Entier(4, 5).Entier(8, 300).Octets;
  EXPECT_FALSE(LireDans(*autre.TableSupplementPrestation, deux));
  // Each part of a damaged record names its own unit.
  const struct {
    // The number of bytes decides which part of the reader runs out. With 4, the Id is complete
    // and the line Id at 4 is missing; with 12, line and day are there too and the quantity at 12
    // is missing.
    size_t Octets;
    const char* Message;
  } cas[] = {{4, "WinSupplementRessource.TSupplementRelation : Erreur de lecture"},
             {12, "WinSupplementRessource: Erreur de lecture"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Octets);
    TKOVABase b;
    TFluxMemoire f;
    f.EcrireOctets(std::string(c.Octets, '\0'));
    // The record is tied to the table without being added to it, and its fields are read straight
    // into it. It is declared after the base that owns the table, so it is destroyed before that
    // base.
    TSupplementFacture s(b.TableSupplementFacture.get());
    EXPECT_EQ(MessageErreur([&] {
                TFluxMemoire lu(f.Donnees().data(), f.Donnees().size());
                flux_table::LireChamps(lu, s, "");
              }),
              c.Message);
  }
  // This record belongs to no table. Twelve bytes cover a booking's Id, line and start slot, and
  // the reading fails at offset 12 with the booking's own unit, where the same length gave another
  // name above.
  TSupplementPrestation p;
  TFluxMemoire court;
  court.EcrireOctets(std::string(12, '\0'));
  EXPECT_EQ(MessageErreur([&] {
              TFluxMemoire lu(court.Donnees().data(), court.Donnees().size());
              flux_table::LireChamps(lu, p, "");
            }),
            "TSupplementPrestation : Erreur de lecture");
}

TEST_F(DispositionLignesTest, ServicesEtForfaits) {
  TTablePrestation& t = *Base().TablePrestation;
  TPrestation* p = t.NouvellePrestation();
  ASSERT_NE(p, nullptr);
  p->Renommer("Spa");
  t.ChangerCle(p, &TPrestation::Pas, uint8_t{1});
  p->Couleur = 0x00AABBCC;
  // Seven one-byte flags fill offsets 68 to 74. The zeros at 69, 71 and 73 are left out of the
  // expected record because it starts zeroed; the final 2 shows that a flag's value is kept and
  // not reduced to 0 or 1.
  p->Drapeaux = {1, 0, 1, 0, 1, 0, 2};
  p->BasculerIndisponibilite(10, 20);
  p->Forfaits.Ajouter(7);
  p->Forfaits.Ajouter(9);
  // The size counts what hangs on the service: 75 for the record, 8 + 12 = 20 for the table header
  // and one period, and 4 + 2 * 4 = 12 for the package count and two package Ids. The 8-byte
  // header of the services' table is not part of it.
  EXPECT_EQ(p->TailleEnregistrement(), 75 + 20 + 12);
  // The name needs one length byte at 13 and 50 characters from 14 to 63, so the colour falls at
  // 64. The values 203 and 96 are not assigned in this test; they come with the new service.
  EXPECT_EQ(FluxDe(t), Entete(1, 1) +
                           TEnregistrement(75)
                               .Entier(0, 1)
                               .Entier(4, 203)
                               .Entier(8, 96)
                               .Octet(12, 1)
                               .Chaine(13, "Spa", 50)
                               .Entier(64, 0x00AABBCC)
                               .Octet(68, 1)
                               .Octet(70, 1)
                               .Octet(72, 1)
                               .Octet(74, 2)
                               .Octets +
                           Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 10).Entier(8, 20).Octets +
                           TEnregistrement(12).Entier(0, 2).Entier(4, 7).Entier(8, 9).Octets);
  AllerRetour(&TKOVABase::TablePrestation, Base());
  // A period starting on the slot of an earlier one is skipped, the reading
  // goes on.
  const std::string service = TEnregistrement(75).Entier(0, 1).Chaine(13, "Spa", 50).Octets + Entete(2, 2) +
                              TEnregistrement(12).Entier(0, 1).Entier(4, 10).Entier(8, 20).Octets +
                              TEnregistrement(12).Entier(0, 2).Entier(4, 10).Entier(8, 12).Octets +
                              TEnregistrement(4).Octets;
  TTablePrestation lue(nullptr);
  // Both periods start at 10, and the one ending at 12 is the one dropped. Its 12 bytes must still
  // be consumed: the four zero bytes after it are the package count, which would otherwise be read
  // from the wrong place.
  ASSERT_TRUE(LireDans(lue, Entete(1, 1) + service));
  EXPECT_EQ(lue.PrestationParId(1)->Indisponibilites->Nombre(), 1);
  // A damaged period names its own unit.
  EXPECT_EQ(MessageErreur([&] {
              TTablePrestation x(nullptr);
              // The service itself is complete with its 75 zero bytes. Its nested header then
              // announces one period and only 6 of that period's 12 bytes follow, so the error
              // comes from the inner reader and passes through the service's reader unchanged.
              LireDans(x, Entete(1, 1) + TEnregistrement(75).Octets + Entete(1, 1) + std::string(6, '\0'));
            }),
            "WinIndisponibilitePrestation : Erreur de lecture");

  TTableForfaitPrestation forfaits(nullptr);
  TForfaitPrestation* f = forfaits.NouveauForfait();
  // The name is 120 characters wide here, not 50 as for a service: 4 + 1 + 120 = 125.
  forfaits.Renommer(f, "Détente");
  EXPECT_EQ(FluxDe(forfaits), Entete(1, 1) + TEnregistrement(125).Entier(0, 1).Chaine(4, "Détente", 120).Octets);
}

TEST_F(DispositionLignesTest, FermeturesCompteursEtSupplementsEtendus) {
  TTableFermeture fermetures(nullptr);
  // The two days are given in reverse. The table puts them in order, so the earlier day 46090 is
  // stored at 4 and 46100 at 8.
  fermetures.AjouterFermeture(46100, 46090);
  EXPECT_EQ(FluxDe(fermetures),
            Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 46090).Entier(8, 46100).Octets);
  TTableSupplementCompteur releves(nullptr);
  // FixerReleves returns the record it made, which lets the flag be cleared in the same statement.
  // The table has no base, so stay 3 and counter 4 are plain numbers here.
  releves.FixerReleves(3, 4, 1200, 1150)->SetActif(0);
  EXPECT_EQ(FluxDe(releves), Entete(1, 1) + TEnregistrement(21)
                                                .Entier(0, 1)
                                                .Entier(4, 3)
                                                .Entier(8, 4)
                                                .Entier(12, 1200)
                                                .Entier(16, 1150)
                                                .Octet(20, 0)
                                                .Octets);
  // A second reading of the same stay and counter is left out, the reading
  // goes on.
  TTableSupplementCompteur lus(nullptr);
  // The result is true although the pair of stay 3 and counter 4 comes twice. Invoice lines and
  // bookings refuse the whole stream in that case, so the two kinds of table must not be given the
  // same duplicate handling.
  EXPECT_TRUE(LireDans(lus, Entete(2, 2) + TEnregistrement(21).Entier(0, 1).Entier(4, 3).Entier(8, 4).Octets +
                                TEnregistrement(21).Entier(0, 2).Entier(4, 3).Entier(8, 4).Octets));
  EXPECT_EQ(lus.Nombre(), 1);
  TTableRelationFactureSuppEx liens(nullptr);
  liens.AjouterLien(5, 6);
  EXPECT_EQ(FluxDe(liens), Entete(1, 1) + TEnregistrement(12).Entier(0, 1).Entier(4, 5).Entier(8, 6).Octets);
}

TEST_F(DispositionLignesTest, UneBaseRelueOctetPourOctet) {
  TRepas* r = Repas("Menu", 2500);
  TSupplement* s = Supplement("Draps", 800);
  TPrestation* p = Prestation("Massage", 6000);
  p->BasculerIndisponibilite(500, 520);
  TForfaitPrestation* f = Base().TableForfaitPrestation->NouveauForfait();
  LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 2);
  // The rate is in hundredths of a percent. Two meals at 2500 make 5000, and 1000 takes off 10 %,
  // or 500, which gives the net 4500 checked at the end.
  LignesRepas().TrouverLigne(Facture->Id, r->Id)->FixerTauxRemise(1000);
  LignesSupplement().AjouterQuantiteLigne(Facture->Id, s->Id, J(11), 1);
  LignesPrestation().AjouterReservation(Facture->Id, p->Id, 300, 18)->Coche = 1;
  // The package was created without a price. Once attached to the line it replaces the service's
  // own 6000, so the line's gross total becomes 0.
  LignesPrestation().TrouverLigne(Facture->Id, p->Id)->FixerForfait(f);
  Base().TableFermeture->AjouterFermeture(J(40), J(45));
  THebergement* h = B->Hebergement("Chambre");
  TSejour* sejour = B->Sejour(Vente, h, J(20), 2);
  Base().TableSupplementCompteur->FixerReleves(sejour->Id, Base().TableCompteur->CompteurPosition(0)->Id, 90, 40);
  TSupplementEx* x = Base().TableSupplementEx->Creer("Bois", J(20));
  Base().TableRelationFactureSuppEx->AjouterLien(Facture->Id, x->Id);

  TFluxMemoire premier;
  ASSERT_TRUE(Base().EcrireFlux("Ecriture en cours", premier));
  // The size the base announces has to match the bytes really written. A field added to a writer
  // but not to the size calculation is caught here.
  EXPECT_EQ(static_cast<int64_t>(premier.Taille()), Base().TailleFichier());
  std::unique_ptr<TKOVABase> relue = B->Relue();
  ASSERT_NE(relue, nullptr);
  TFluxMemoire second;
  ASSERT_TRUE(relue->EcrireFlux("Ecriture en cours", second));
  // The comparison sits inside EXPECT_TRUE, so a mismatch reports false instead of printing both
  // streams in full.
  EXPECT_TRUE(premier.Donnees() == second.Donnees());
  // What was read answers as what was written.
  const TRelationFactureRessource* l = relue->TableRelationFactureRepas->TrouverLigne(Facture->Id, r->Id);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->MontantNet(), 4500);
  EXPECT_EQ(relue->TableRelationFacturePrestation->TotalBrut(Facture->Id), 0) << "a package without price";
  // The closure runs from J(40) to J(45) and the question starts on J(45). They share that one
  // day, so the last day of a closure counts as closed.
  EXPECT_TRUE(relue->TableFermeture->FermeturePendant(J(45), J(50)));
  // The first reading passed to FixerReleves is the higher one: 90 - 40 = 50.
  EXPECT_EQ(relue->TableSupplementCompteur->RelevePosition(0)->Consommation(), 50);
  EXPECT_TRUE(relue->TableRelationFactureSuppEx->SupplementUtilise(x->Id));
}

TEST_F(DispositionLignesTest, LesFichiersAnciens) {
  // A file older than 5.0.0.0 holds services, packages, closures and meter
  // readings, in the same layouts, and none of the invoice lines' tables.
  TKOVABase ancienne;
  // The version has to be set before the tables are listed, since it decides which of them an old
  // file contains.
  ancienne.Version = {4, 9, 8, 0};
  std::vector<TTableArticle*> lues;
  ancienne.ListerTables(lues, true);
  // Tables are found by address, so a match means this base's own table and not one of the same
  // type elsewhere.
  auto lue = [&](const TTableArticle* T) { return std::find(lues.begin(), lues.end(), T) != lues.end(); };
  // The element type is spelled out because the pointers have different table types, and a bare
  // braced list would give the loop no common type.
  for (const TTableArticle* t : std::initializer_list<const TTableArticle*>{
           ancienne.TablePrestation.get(), ancienne.TableForfaitPrestation.get(), ancienne.TableFermeture.get(),
           ancienne.TableSupplementCompteur.get()})
    EXPECT_TRUE(lue(t));
  for (const TTableArticle* t : std::initializer_list<const TTableArticle*>{
           ancienne.TableSupplementRepas.get(), ancienne.TableRelationFactureRepas.get(),
           ancienne.TableSupplementFacture.get(), ancienne.TableRelationFactureSupplement.get(),
           ancienne.TableSupplementPrestation.get(), ancienne.TableRelationFacturePrestation.get(),
           ancienne.TableRelationFactureSuppEx.get()})
    EXPECT_FALSE(lue(t));
  TPrestation* p = Prestation("Massage", 100);
  p->BasculerIndisponibilite(3, 9);
  p->Forfaits.Ajouter(4);
  Base().TableForfaitPrestation->NouveauForfait();
  Base().TableFermeture->AjouterFermeture(J(3), J(9));
  Base().TableSupplementCompteur->FixerReleves(1, 2, 3, 4);
  const std::string services = FluxDe(*Base().TablePrestation);
  const std::string forfaits = FluxDe(*Base().TableForfaitPrestation);
  const std::string fermetures = FluxDe(*Base().TableFermeture);
  const std::string releves = FluxDe(*Base().TableSupplementCompteur);
  // The bytes were written by the fixture's base and are read by a base marked 4.9.8.0. The tables
  // are read one by one, without the rest of a file around them.
  ASSERT_TRUE(LireDans(*ancienne.TablePrestation, services));
  ASSERT_TRUE(LireDans(*ancienne.TableForfaitPrestation, forfaits));
  ASSERT_TRUE(LireDans(*ancienne.TableFermeture, fermetures));
  ASSERT_TRUE(LireDans(*ancienne.TableSupplementCompteur, releves));
  // The old version number is still in place while writing, so equal bytes show that neither
  // reading nor writing of these four tables changes their layout for it.
  EXPECT_EQ(FluxDe(*ancienne.TablePrestation), services);
  EXPECT_EQ(FluxDe(*ancienne.TableForfaitPrestation), forfaits);
  EXPECT_EQ(FluxDe(*ancienne.TableFermeture), fermetures);
  EXPECT_EQ(FluxDe(*ancienne.TableSupplementCompteur), releves);
  // This looks past the bytes: the period nested in the service has become an entry of its own
  // table.
  EXPECT_EQ(ancienne.TablePrestation->PrestationParId(p->Id)->Indisponibilites->Nombre(), 1);
}

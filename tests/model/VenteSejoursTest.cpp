// What sales and invoices answer of their stays, and what the stays ask of
// their sale and invoice: the current invoice, the letters, the fees, the
// selections, the deposit alerts, the deletion and the conversion of old
// files.
#include <string>
#include <vector>

#include "Enregistrement.h"
#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsComptabilite.h"
#include "model/Commission.h"
#include "model/Courrier.h"
#include "model/Facture.h"
#include "model/FraisGeneraux.h"
#include "model/FraisSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Observation.h"
#include "model/OccupationSejour.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

namespace {
std::vector<TKOVAArticle*> SejoursEntre(TKOVABase& B, TJour De, TJour A) {
  std::vector<TKOVAArticle*> l;
  B.TableSejour->PourChaqueSejourEntre(De, A, &l, AjouterArticleListe);
  return l;
}
}  // namespace

class VenteSejoursTest : public TestKova {};

TEST_F(VenteSejoursTest, UneFactureRepondDeSesSejours) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TSejour* s1 = b.Sejour(v, ch1, Jour(2027, 3, 10), 3);  // 10 to 12
  TSejour* s2 = b.Sejour(v, ch2, Jour(2027, 3, 11), 4);  // 11 to 14
  b->TableSejour->SetNombreJour(s2, GenreEnfant, 1, Jour(2027, 3, 12));
  s2->IndexHeureArrivee = 36;
  s1->DateReservation = Jour(2027, 1, 5);  // the other one was booked today
  const TFacture* f = v->Facture();
  EXPECT_EQ(f->NombreSejours(), 2);
  EXPECT_TRUE(f->AvecSejour());
  EXPECT_EQ(f->SejourDe(ch2->Id, Jour(2027, 3, 11)), s2);
  EXPECT_EQ(f->SejourDe(ch2->Id, Jour(2027, 3, 10)), nullptr);
  TTableInt nuits;
  nuits.Ajouter(1);
  f->ListerNuits(nuits);
  EXPECT_EQ(nuits.Nombre(), 7);
  EXPECT_EQ(f->PremiereNuit(), Jour(2027, 3, 10));
  EXPECT_EQ(f->DerniereNuit(0), Jour(2027, 3, 14));
  EXPECT_EQ(f->DerniereArrivee(), Jour(2027, 3, 11));
  EXPECT_EQ(f->DateReservation(), Jour(2027, 1, 5));
  EXPECT_TRUE(f->JourHorsSejours(Jour(2027, 3, 9)));
  EXPECT_FALSE(f->JourHorsSejours(Jour(2027, 3, 14)));
  EXPECT_TRUE(f->JourHorsSejours(Jour(2027, 3, 15)));
  EXPECT_EQ(f->AdultesJour(Jour(2027, 3, 12)), 4);
  EXPECT_EQ(f->EnfantsJour(Jour(2027, 3, 12)), 1);
  EXPECT_EQ(f->AdultesJour(Jour(2027, 3, 13)), 2);
  EXPECT_EQ(f->OffertsJour(Jour(2027, 3, 12)), 0);
  // In the stay table's invoice order: of one invoice's stays, the one
  // added last first.
  EXPECT_EQ(f->DescriptionSejours(), "Chambre 2, Chambre 1");
  EXPECT_EQ(f->NombreNuitsTexte(), "7");
  EXPECT_FALSE(f->AvecCompteurs());
  EXPECT_FALSE(f->AvecTaxeSejourFacturee());
  // A stay charged to the guest; partner-rated, only when partner-rated
  // items are billable.
  EXPECT_TRUE(f->AvecSejourFacturable());
  s1->SetTauxPartenaireHebergement(2000);
  s2->SetTauxPartenaireHebergement(2000);
  EXPECT_FALSE(f->AvecSejourFacturable());
  v->FixerAvecMontantPartenaire(1);
  EXPECT_TRUE(f->AvecSejourFacturable());
  s1->SetHebergementFacture(0);
  s2->SetHebergementFacture(0);
  EXPECT_FALSE(f->AvecSejourFacturable());
  // The sale reads the same of its current invoice; its arrival hour is the
  // greatest of every invoice's stays.
  EXPECT_EQ(v->PremiereNuit(), Jour(2027, 3, 10));
  EXPECT_EQ(v->DerniereNuit(), Jour(2027, 3, 14));
  EXPECT_EQ(v->HeureArrivee(), 36);
  std::vector<TKOVAArticle*> l;
  v->PourChaqueSejour(&l, AjouterArticleListe);
  EXPECT_EQ(l, (std::vector<TKOVAArticle*>{s2, s1}));
}

TEST_F(VenteSejoursTest, LesChampsDeLettreDuSejour) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THote* h = b.Hote("Dupont", "Jean");
  TVente* v = b.Vente(h, Jour(2027, 3, 1));
  b.Sejour(v, ch1, Jour(2027, 3, 10), 3);
  TCourrier lettre(nullptr);
  lettre.Texte = {"Du /date arrivee/ a /heure arrivee/ au /date depart/,",
                  "/nom chambre/ pour /duree sejour/ nuits, M. /nom/"};
  lettre.FusionnerVente(v);
  EXPECT_EQ(lettre.Texte, (std::vector<std::string>{"Du 10/03/2027 a " + LibelleDemiHeure(28) + " au 13/03/2027,",
                                                    "Chambre 1 pour 3 nuits, M. Dupont"}));
  // A guest alone: the sale's fields are empty.
  lettre.Texte = {"/date arrivee/-/nom/"};
  lettre.FusionnerHote(h);
  EXPECT_EQ(lettre.Texte, std::vector<std::string>{"-Dupont"});
}

TEST_F(VenteSejoursTest, SeulsLesSejoursDeLaFactureCouranteComptent) {
  // After a re-issue, the stays of the old invoice no longer make their unit
  // busy, nor show among the arrivals.
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TSejour* ancien = b.Sejour(v, ch1, Jour(2027, 3, 10), 3);
  TFacture* ancienne = v->Facture();
  ancienne->SetValidee(1);
  EXPECT_TRUE(ancien->FactureValidee());
  TFacture* nouvelle = b->TableFacture->CreerFacture(v->Id, Jour(2027, 3, 2));
  TSejour* copie = b->TableSejour->CopierSejour(nouvelle->Id, ancien);
  ASSERT_EQ(v->Facture(), nouvelle);
  EXPECT_FALSE(ancien->EstDansFactureVente());
  EXPECT_TRUE(copie->EstDansFactureVente());
  EXPECT_FALSE(copie->FactureValidee());
  EXPECT_EQ(SejoursEntre(*b, Jour(2027, 3, 1), Jour(2027, 3, 31)), std::vector<TKOVAArticle*>{copie});
  b->TableSejour->ChangerDerniereNuit(copie, Jour(2027, 3, 10));
  EXPECT_FALSE(b->TableSejour->HebergementOccupe(ch1->Id, Jour(2027, 3, 11), Jour(2027, 3, 12)));
  EXPECT_TRUE(b->TableSejour->HebergementOccupe(ch1->Id, Jour(2027, 3, 10), Jour(2027, 3, 10)));
  // The sale's days out of stay are those of its current invoice.
  EXPECT_FALSE(v->JourHorsSejour(Jour(2027, 3, 10)));
  EXPECT_TRUE(v->JourHorsSejour(Jour(2027, 3, 11)));
  // Every invoice's stays, and the current one's.
  std::vector<TKOVAArticle*> l;
  v->PourChaqueSejourToutesFactures(&l, AjouterArticleListe);
  EXPECT_EQ(l, (std::vector<TKOVAArticle*>{ancien, copie}));
  // A stay whose invoice is gone still keeps its unit busy.
  TSejour* orphelin = b->TableSejour->CreerSejour(9999, Jour(2027, 5, 1), Jour(2027, 5, 2), ch1);
  EXPECT_TRUE(orphelin->EstDansFactureVente());
  EXPECT_TRUE(b->TableSejour->HebergementOccupe(ch1->Id, Jour(2027, 5, 2), Jour(2027, 5, 2)));
  EXPECT_EQ(orphelin->Vente(), nullptr);
  // Without invoice no day is in a stay.
  b->TableVente->SupprimerFactures(v);
  ASSERT_EQ(v->Facture(), nullptr);
  EXPECT_TRUE(v->JourHorsSejour(Jour(2027, 3, 10)));
}

TEST_F(VenteSejoursTest, UnSejourLitSaVente) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  ch1->Couleur = 0x00FF00;
  THote* h = b.Hote("Martin", "Jeanne");
  TVente* v = b.Vente(h, Jour(2027, 3, 1));
  TSejour* s = b.Sejour(v, ch1, Jour(2027, 3, 10), 2);
  EXPECT_EQ(s->Vente(), v);
  EXPECT_EQ(s->IdVente(), v->Id);
  EXPECT_EQ(s->Hote(), h);
  EXPECT_EQ(s->NomHote(), "Martin J.");
  EXPECT_EQ(s->Couleur(), 0x00FF00);
  v->Couleur = 0x0000FF;
  EXPECT_EQ(s->Couleur(), 0x0000FF);
  const int32_t remarque = b->TableObservation->ObservationPosition(0)->Id;
  v->AjouterObservation(remarque);
  EXPECT_EQ(s->NombreIconesVente(), 1);
  EXPECT_EQ(s->IconeVente(0), remarque);
  EXPECT_EQ(s->TexteObservationVente(0), b->TableObservation->ObservationPosition(0)->Libelle);
  // The calendar event's description ends with the sale's note.
  v->Commentaire = "Arrive en train";
  TFluxMemoire ics;
  ASSERT_TRUE(s->EcrireVEvent(ics, true, false, false, false, false, false, false, false));
  EXPECT_NE(ics.Texte().find("offerts.Arrive en train"), std::string::npos) << ics.Texte();
}

TEST_F(VenteSejoursTest, UnNouveauSejourApporteLesFraisAutomatiques) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  TFraisGeneraux* blanchisserie = b->TableFraisGeneraux->ChercherParLibelle("Blanchisserie");
  blanchisserie->Automatique = 1;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  b.Sejour(v, ch1, Jour(2027, 3, 10), 2);
  ASSERT_EQ(v->TableFrais->Nombre(), 1);
  b.Sejour(v, b.Hebergement("Chambre 2"), Jour(2027, 3, 10), 2);
  EXPECT_EQ(v->TableFrais->Frais(0)->Quantite, 2);
  // The amount is the value at the sale's first night: a value from 1 March
  // 2027 on counts for a stay from 10 March.
  b->TableCommissionFrais->AjouterValeurDatee(blanchisserie->Id, Jour(2027, 3, 1), 450, 0);
  EXPECT_EQ(v->TotalFrais(), 900);
  TVente* w = b.Vente(Jour(2027, 2, 1));
  b.Sejour(w, ch1, Jour(2027, 2, 20), 1);
  EXPECT_EQ(w->TotalFrais(), 300);
}

TEST_F(VenteSejoursTest, SelectionnerUneVenteSelectionneLesSejoursDeSaFactureCourante) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TSejour* ancien = b.Sejour(v, ch1, Jour(2027, 3, 10), 2);
  TFacture* nouvelle = b->TableFacture->CreerFacture(v->Id, Maintenant() + 1);
  TSejour* copie = b->TableSejour->CopierSejour(nouvelle->Id, ancien);
  TSejour* autre = b.Reservation(ch1, Jour(2027, 4, 1), 1);
  b->TableSejour->ViderSelection();
  b->TableSejour->Selectionner(autre->Id);
  b->TableVente->SelectionnerVente(v);
  EXPECT_EQ(b->TableSejour->NombreSelectionnes(), 1);
  EXPECT_TRUE(b->TableSejour->EstSelectionne(copie->Id));
  b->TableSejour->Selectionner(ancien->Id);
  b->TableVente->Deselectionner(v);
  EXPECT_EQ(b->TableSejour->NombreSelectionnes(), 0);
}

TEST_F(VenteSejoursTest, LesAlertesDAcompte) {
  // Today is 12/12/2026; no day before arrival, 7 days after booking.
  TBaseEssai b;
  ASSERT_EQ(b->JoursAvantArrivee, 0);
  ASSERT_EQ(b->JoursApresReservation, 7);
  THebergement* ch1 = b.Hebergement("Chambre 1");
  TSejour* huit = b.Reservation(ch1, Jour(2027, 1, 10), 2);
  huit->DateReservation = Jour(2026, 12, 4);  // booked 8 days ago
  TSejour* sept = b.Reservation(ch1, Jour(2027, 1, 20), 2);
  sept->DateReservation = Jour(2026, 12, 5);  // booked 7 days ago
  TSejour* aujourdhui = b.Reservation(ch1, Jour(2026, 12, 12), 1);
  aujourdhui->DateReservation = Jour(2026, 11, 1);
  TSejour* coupee = b.Reservation(ch1, Jour(2027, 2, 1), 1);
  coupee->DateReservation = Jour(2026, 11, 1);
  coupee->Vente()->AlerteAcompteCoupee = 1;
  TTableVente& t = *b->TableVente;
  t.RechercherAlertesAcompte();
  EXPECT_EQ(t.AlertesAcompte, std::vector<TVente*>{huit->Vente()});
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(),
                      "Recherche des ventes en alerte pour acompte non perçu."),
            Patience.Titres.end());
  // With days before arrival, an arrival within them is in alert whatever
  // the booking day.
  b->JoursAvantArrivee = 40;
  t.RechercherAlertesAcompte();
  EXPECT_EQ(t.AlertesAcompte, (std::vector<TVente*>{huit->Vente(), sept->Vente()}));
}

TEST_F(VenteSejoursTest, SupprimerUneVenteEmporteSesSejours) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  TSejour* s = b.Reservation(ch1, Jour(2027, 3, 10), 3);
  TSejour* garde = b.Reservation(ch1, Jour(2027, 4, 10), 3);
  TVente* v = s->Vente();
  ASSERT_TRUE(b->TableVente->SupprimerVente(v));
  EXPECT_EQ(b->TableSejour->Nombre(), 1);
  EXPECT_EQ(b->TableSejour->SejourPosition(0), garde);
  EXPECT_FALSE(b->TableSejour->HebergementOccupe(ch1->Id, Jour(2027, 3, 10), Jour(2027, 3, 12)));
}

TEST_F(VenteSejoursTest, AnnulerUnBonReprendDAbordLesSejours) {
  TBaseEssai b;
  TSejour* s = b.Reservation(b.Hebergement("Chambre 1"), Jour(2027, 3, 10), 3);
  s->SetRegleHebergement(3000);
  s->SetRegleLitSupp(1000);
  int32_t reste = 3500;
  s->Vente()->Facture()->AnnulerRegleSejours(reste);
  EXPECT_EQ(reste, 0);
  EXPECT_EQ(s->RegleHebergement(), 0);
  EXPECT_EQ(s->RegleLitSupp(), 500);
}

TEST_F(VenteSejoursTest, LaMiseAJourRelieLesSejoursAnciensALaFactureDeLeurVente) {
  TKOVABase b;
  b.Version = {4, 9, 9, 6};
  // A sale (Id 5) of that layout, then a stay that names it in place of an
  // invoice.
  TFluxMemoire f;
  f.EcrireInt32(5);
  f.EcrireInt32(0);
  f.EcrireInt32(0);
  f.EcrireInt32(0);
  f.EcrireChaine("A", 4);
  f.EcrireInt32(27034001);
  f.EcrireInt32(Jour(2027, 2, 3));
  f.EcrireInt32(0);
  f.EcrireOctet(0);
  f.EcrireOctet(0);
  f.EcrireOctet(0);
  f.EcrireInt32(TVente::SansCouleur);
  f.EcrireChaine("", 255);
  f.EcrireInt32(3000);
  f.EcrireInt32(0);
  f.EcrireOctet(0);
  f.EcrireInt32(0);
  f.EcrireOctets(TEnregistrement(8).Octets + Entete(0, 0) + Entete(0, 0));  // no remark, companion, fee, note
  ASSERT_TRUE(LireDans(*b.TableVente, Entete(5, 1) + f.Texte()));
  auto s = std::make_unique<TSejour>(b.TableSejour.get());
  s->IdVenteAvant50 = 5;
  s->SetNuits(Jour(2027, 3, 1), Jour(2027, 3, 1));
  TSejour* sejour = b.TableSejour->Ajouter(true, std::move(s));
  ASSERT_NE(sejour, nullptr);
  b.MettreAJourFichier();
  const TVente* v = b.TableVente->VenteParId(5);
  ASSERT_NE(v->Facture(), nullptr);
  EXPECT_EQ(sejour->IdFacture(), v->Facture()->Id);
  EXPECT_EQ(v->PremiereNuit(), Jour(2027, 3, 1));
}

TEST_F(VenteSejoursTest, LesNuitsDUneFactureValideeFigentLeTarifDeLHebergement) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  TSejour* s = b.Reservation(ch1, Jour(2027, 3, 10), 3);
  TTableTarifCompose& nuits = *b->TableTarifHebergement;
  const int32_t saison = b->TableSaison->SaisonSelonIndex(0)->Id;
  const int32_t niveau = b->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
  TTarifCompose* tarif = nuits.TarifDuJour(Jour(2027, 3, 10), ch1->Id, saison, niveau);
  ASSERT_NE(tarif, nullptr);
  EXPECT_TRUE(nuits.TarifModifiable(tarif, b->PremierJour()));
  TFacture* f = s->Vente()->Facture();
  b->TableFacture->MarquerDefinitive(f);
  f->SetValidee(1);
  EXPECT_FALSE(nuits.TarifModifiable(tarif, b->PremierJour()));
  EXPECT_EQ(nuits.PremierJourNouveauTarif(ch1->Id, niveau, saison), Jour(2027, 3, 13));
}

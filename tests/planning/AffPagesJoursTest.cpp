// The rows behind the day pages of the sale editor, without a display:
// occupants and extra persons, tourist-tax persons, meals and their day
// status, supplements, meter readings; the day columns' width; and where
// the changes go when the sale's invoice is validated.
#include "LibKOVA/core/TableInt.h"
#include "SupportPagesJours.h"
#include "model/Facture.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "planning/AffOccupation.h"
#include "planning/AffRepas.h"
#include "planning/AffSupplement.h"
#include "planning/JoursVente.h"

namespace {

using AffPagesJours = TestPagesJours;

// The persons of the stay's line of that tax on that night.
int32_t PersonnesTaxe(const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit) {
  return Taxe.Table()->TableLignes()->PersonnesLigne(Sejour.Id, Taxe.Id, Nuit);
}

TEST(LargeurJours, LaLargeurDesColonnesDeJours) {
  const struct {
    int32_t Largeur, Biseau, Jours, Reserve, SansJour, Attendu;
  } cas[] = {
      {800, 1, 0, 156, 120, 120},   // no day: the page's own width
      {800, 1, 0, 144, 140, 140},   // meals
      {800, 1, 0, 220, 200, 200},   // supplements
      {800, 1, 10, 156, 120, 63},   // (800 - 2 - 10 - 156) div 10
      {800, 1, 10, 220, 200, 56},   // (800 - 2 - 10 - 220) div 10
      {800, 2, 7, 144, 140, 92},    // (800 - 4 - 7 - 144) div 7
      {5000, 1, 3, 156, 120, 200},  // never above 200
      {400, 1, 60, 156, 120, 30},   // never below 30
      {100, 1, 2, 220, 200, 30},    // a negative rest too
      {0, 0, 1, 156, 120, 30},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Largeur << " " << c.Jours << " " << c.Reserve);
    EXPECT_EQ(LargeurColonneJour(c.Largeur, c.Biseau, c.Jours, c.Reserve, c.SansJour), c.Attendu);
  }
}

TEST_F(AffPagesJours, LOccupationParHebergementEtParNuit) {
  THote* H = Hote("Martin");
  THebergement* Ch = Unite("Chambre");
  THebergement* Gi = Unite("abri");
  const TJour J1 = JourDe(2027, 3, 1);
  TVente* V = Vente(H, Ch, J1, 3);  // 1 to 3 March
  ASSERT_NE(V, nullptr);
  TSejour* S2 = AjouterSejour(V, Ch, J1 + 5, 2);  // 6 and 7 March, same unit
  TSejour* S3 = AjouterSejour(V, Gi, J1 + 1, 3);  // 2 to 4 March
  ASSERT_TRUE(S2 && S3);
  TTableAffichageOccupation T(&B());
  T.Vente = V;
  T.Actualiser();
  // Nights 1, 2, 3, 4, 6, 7; four rows per unit, "abri" before "Chambre"
  // without regard to case.
  ASSERT_EQ(T.Jours.Nombre(), 6);
  EXPECT_EQ(T.NombreSejours, 3);
  ASSERT_EQ(T.NombreVisibles, 8);
  const char* Libelles[] = {"Adulte", "Enfant", "Offert", "Suppl."};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Ligne(i)->IdHebergement, i < 4 ? Gi->Id : Ch->Id);
    EXPECT_STREQ(T.Ligne(i)->Libelle(), Libelles[i % 4]);
  }
  // The chamber's two stays share its rows; the nights between are empty.
  const TLigneOccupation* A = T.Ligne(4);
  const std::vector<int32_t> Attendus = {2, 2, 2, -1, 2, 2};
  EXPECT_EQ(A->Nombres, Attendus);
  EXPECT_EQ(A->IdSejours[4], S2->Id);
  EXPECT_EQ(A->IdSejours[3], 0);
  EXPECT_EQ(T.Ligne(0)->Nombres[0], -1) << "abri: no stay on 1 March";

  // A third adult on 2 March in the chamber: one extra person that night.
  TLigneOccupation* Adultes = T.Chercher(Ch->Id, OccupationAdulte);
  EXPECT_EQ(T.Chercher(Ch->Id, OccupationSupplement)->Nombres[1], 0);
  ASSERT_TRUE(Adultes->Plus(*V, 1));
  T.Actualiser();
  EXPECT_EQ(T.Chercher(Ch->Id, OccupationAdulte)->Nombres[1], 3);
  EXPECT_EQ(T.Chercher(Ch->Id, OccupationSupplement)->Nombres[1], 1);
  EXPECT_EQ(T.Chercher(Ch->Id, OccupationSupplement)->Nombres[0], 0);
  // Nothing on an empty night, nor below 0, nor on the extra persons' row.
  Adultes = T.Chercher(Ch->Id, OccupationAdulte);
  EXPECT_FALSE(Adultes->Plus(*V, 3));
  TLigneOccupation* Offerts = T.Chercher(Ch->Id, OccupationOffert);
  EXPECT_FALSE(Offerts->Moins(*V, 0));
  EXPECT_FALSE(T.Chercher(Ch->Id, OccupationSupplement)->Plus(*V, 0));
}

TEST_F(AffPagesJours, LesPersonnesDeLaTaxeDeSejour) {
  THebergement* Ch = Unite("Chambre");
  const TJour J1 = JourDe(2027, 3, 1);
  TTaxeSejourForfaitaire* Taxe = B().TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 80, B().PremierJour());
  ASSERT_NE(Taxe, nullptr);
  TVente* V = Vente(Hote("Martin"), Ch, J1, 2);
  TTableSaisieTaxe T(&B());
  T.Vente = V;
  T.Actualiser();
  ASSERT_EQ(T.NombreVisibles, 1);
  TLigneSaisieTaxe* L = T.Ligne(0);
  EXPECT_EQ(L->IdTaxe, Taxe->Id);
  EXPECT_EQ(L->Libelle, Taxe->Libelle(J1));
  const int32_t Avant = L->Nombres[0];
  ASSERT_GE(Avant, 0);
  // One more on the first night, then back down twice past where it was.
  ASSERT_TRUE(T.Changer(*L, 0, 1));
  EXPECT_EQ(L->Nombres[0], Avant + 1);
  EXPECT_EQ(PersonnesTaxe(*L->Sejour(), *Taxe, J1), Avant + 1);
  for (int i = 0; i <= Avant; ++i) ASSERT_TRUE(T.Changer(*L, 0, -1));
  EXPECT_EQ(L->Nombres[0], 0);
  EXPECT_FALSE(T.Changer(*L, 0, -1)) << "never below 0";
  EXPECT_EQ(B().TableSupplementTaxeForfaitaire->TrouverLigne(L->IdSejour, Taxe->Id, J1), nullptr)
      << "the line goes at 0";
}

TEST_F(AffPagesJours, LesRepasEtLEtatDuJour) {
  THebergement* Ch = Unite("Chambre");
  const TJour J1 = JourDe(2027, 3, 1);
  TVente* V = Vente(Hote("Martin"), Ch, J1, 2);
  ASSERT_EQ(SejoursVente(*V).size(), 1u);
  TSejour* S = SejoursVente(*V)[0];
  // 2 adults and 1 child on the first night.
  ASSERT_TRUE(V->SetNombreJour(S, GenreEnfant, 1, J1));
  Repas("Pique-nique");
  Repas("apéritif");
  // A meal outside the stays adds its day.
  ASSERT_TRUE(V->FixerRepasJour(1, J1 + 10, 3));

  TTableLigneSupplementRepasDefaut D(&B());
  D.Vente = V;
  D.Actualiser();
  ASSERT_EQ(D.Jours.Nombre(), 3);
  ASSERT_EQ(D.NombreVisibles, 4);
  EXPECT_EQ(D.Ligne(0)->IdRepas, 1);
  EXPECT_EQ(D.Ligne(1)->IdRepas, 2);
  EXPECT_EQ(Cp1252VersUtf8(D.Ligne(2)->Nom), "Repas offert");
  EXPECT_TRUE(D.Ligne(3)->Statut);
  EXPECT_EQ(D.Ligne(3)->Nom, "+/-");
  EXPECT_EQ(D.Ligne(0)->Quantites[2], 3);

  TTableLigneSupplementAutreRepas A(&B());
  A.Vente = V;
  A.Actualiser();
  ASSERT_EQ(A.NombreVisibles, 2);
  EXPECT_EQ(Cp1252VersUtf8(A.Ligne(0)->Nom), "apéritif");
  EXPECT_EQ(Cp1252VersUtf8(A.Ligne(1)->Nom), "Pique-nique");

  // The first night's status as the meals change.
  const struct {
    const char* Quoi;
    std::function<void()> Faire;
    TEtatRepasJour Etat;
  } Etapes[] = {
      {"nothing booked", [] {}, TEtatRepasJour::Aucun},
      {"the day's defaults", [&] { V->RepasSelonPersonnesJour(J1); }, TEtatRepasJour::Complet},
      {"one adult meal less", [&] { V->RetirerRepasJour(1, J1, 1); }, TEtatRepasJour::Partiel},
      {"the day's meals off", [&] { V->SupprimerRepasDuJour(J1); }, TEtatRepasJour::Aucun},
      {"booked again: 2 + 1", [&] { V->RepasSelonPersonnesJour(J1); }, TEtatRepasJour::Complet},
  };
  for (const auto& e : Etapes) {
    SCOPED_TRACE(e.Quoi);
    e.Faire();
    EXPECT_EQ(EtatRepasJour(*V, J1), e.Etat);
  }
  EXPECT_EQ(V->QuantiteRepasJour(1, J1), 2);
  EXPECT_EQ(V->QuantiteRepasJour(2, J1), 1);
  EXPECT_EQ(EtatRepasJour(*V, J1 + 10), TEtatRepasJour::HorsSejour);
  // The whole stay, then nothing.
  ASSERT_TRUE(V->ReserverRepasSejour());
  EXPECT_EQ(V->QuantiteRepasJour(1, J1 + 1), 2);
  EXPECT_EQ(V->QuantiteRepasJour(2, J1 + 1), 0);
  ASSERT_TRUE(V->SupprimerTousRepas());
  EXPECT_FALSE(V->AvecRepas());
}

TEST_F(AffPagesJours, LesSupplementsParJour) {
  THebergement* Ch = Unite("Chambre");
  const TJour J1 = JourDe(2027, 3, 1);
  TSupplement* Lit = Supplement("Lit bébé", 500);
  TSupplement* Draps = Supplement("draps", 1200);
  TVente* Vide = B().TableVente->CreerVente(Hote("Durand")->Id, J1, 0);
  // Without stays and records: one row per supplement, no day, no price.
  TTableAffichageSupplement T(&B());
  T.Vente = Vide;
  T.Actualiser();
  ASSERT_EQ(T.NombreVisibles, 2);
  EXPECT_EQ(T.Jours.Nombre(), 0);
  EXPECT_EQ(Cp1252VersUtf8(T.Ligne(0)->Libelle), "draps");
  EXPECT_EQ(Cp1252VersUtf8(T.Ligne(1)->Libelle), "Lit bébé");

  TVente* V = Vente(Hote("Martin"), Ch, J1, 2);
  ASSERT_TRUE(V->FixerSupplementJour(Lit->Id, J1 + 5, 1));
  T.Vente = V;
  T.Actualiser();
  ASSERT_EQ(T.Jours.Nombre(), 3);
  EXPECT_EQ(Cp1252VersUtf8(T.Ligne(0)->Libelle), "draps : 12,00");
  TLigneAffichageSupplement* L = T.Ligne(1);
  ASSERT_EQ(L->IdSupplement, Lit->Id);
  // "+" over the stay: each night and the day outside that holds a record.
  ASSERT_TRUE(T.ChangerSejour(*L, 1));
  const std::vector<int32_t> Apres = {1, 1, 2};
  EXPECT_EQ(L->Quantites, Apres);
  EXPECT_EQ(V->QuantiteSupplementJour(Lit->Id, J1 + 5), 2);
  // "-" on a row at 0 leaves it at 0.
  TLigneAffichageSupplement* D = T.Ligne(0);
  EXPECT_FALSE(T.ChangerSejour(*D, -1));
  EXPECT_EQ(D->Quantites, std::vector<int32_t>(3, 0));
  EXPECT_EQ(V->QuantiteSupplementJour(Draps->Id, J1), 0);
}

TEST_F(AffPagesJours, LesRelevesDeCompteurs) {
  THebergement* Ch = B().TableHebergement->CreerHebergement(CP("Gîte"), 0xFFFFFF, 1, 4, 1);
  THebergement* Sans = Unite("Chambre");
  ASSERT_NE(Ch, nullptr);
  TCompteur* Eau = Compteur("Eau", 15);
  TCompteur* Gaz = Compteur("Gaz", 100000);
  const TJour J1 = JourDe(2027, 3, 1);
  TVente* V = Vente(Hote("Martin"), Ch, J1 + 7, 2);
  TSejour* Avant = AjouterSejour(V, Ch, J1, 3);
  AjouterSejour(V, Sans, J1, 3);
  ASSERT_NE(Avant, nullptr);
  TTableAffCompteur T(&B());
  T.Vente = V;
  T.Actualiser();
  // The stays of units with meters only, by first night, then by meter.
  const int Compteurs = B().TableCompteur->Nombre();
  ASSERT_GE(Compteurs, 2);
  ASSERT_EQ(T.NombreVisibles, 2 * Compteurs);
  for (int i = 0; i < T.NombreVisibles; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Ligne(i)->IdSejour == Avant->Id, i < Compteurs);
    if (i > 0 && i != Compteurs) {
      EXPECT_LT(T.Ligne(i - 1)->IdCompteur, T.Ligne(i)->IdCompteur);
    }
  }
  const auto LigneDe = [&](const TCompteur* C) {
    for (int i = 0; i < Compteurs; ++i)
      if (T.Ligne(i)->IdCompteur == C->Id) return T.Ligne(i);
    return static_cast<TAffSupplementCompteur*>(nullptr);
  };
  ASSERT_TRUE(LigneDe(Eau) && LigneDe(Gaz));
  EXPECT_EQ(LigneDe(Eau)->PremiereNuitTexte, "01/03/2027");
  EXPECT_EQ(LigneDe(Eau)->PrixTexte, Eau->PrixTexte(J1));

  TAffSupplementCompteur* L = LigneDe(Eau);
  const struct {
    int32_t Arrivee, Depart;
    int64_t Consommation, Montant;
  } cas[] = {{1150, 1200, 50, 750}, {1200, 1100, 0, 0}, {0, INT32_MAX, INT32_MAX, int64_t(INT32_MAX) * 15}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Depart);
    L->ReleveArrivee = c.Arrivee;
    L->ReleveDepart = c.Depart;
    EXPECT_EQ(L->Consommation(), c.Consommation);
    EXPECT_EQ(L->Montant(), c.Montant);
  }

  // What a typed reading gives.
  TAffSupplementCompteur* G = LigneDe(Gaz);  // 1 000,00 a unit
  G->ReleveArrivee = 100;
  const struct {
    const char* Texte;
    bool Depart;
    TRefusReleve Refus;
    int32_t Valeur;
  } Saisies[] = {
      {"  150 ", true, TRefusReleve::Aucun, 150},
      {"2147483647", false, TRefusReleve::Aucun, INT32_MAX},
      {"12a", true, TRefusReleve::PasEntier, 0},
      {"", true, TRefusReleve::PasEntier, 0},
      {"2147483648", true, TRefusReleve::TropGrand, 0},
      {"999999999999", true, TRefusReleve::TropGrand, 0},
      {"-1", true, TRefusReleve::TropGrand, 0},
      // 21 475 units at 1 000,00 pass what an amount holds.
      {"21575", true, TRefusReleve::TropGrand, 0},
      {"21574", true, TRefusReleve::Aucun, 21574},
  };
  for (const auto& s : Saisies) {
    SCOPED_TRACE(s.Texte);
    int32_t v = 0;
    EXPECT_EQ(LireReleve(*G, s.Depart, s.Texte, v), s.Refus);
    if (s.Refus == TRefusReleve::Aucun) {
      EXPECT_EQ(v, s.Valeur);
    }
  }

  // Both readings stored on one record of the stay and meter.
  ASSERT_TRUE(V->FixerReleve(Avant, Eau->Id, false, 1150));
  ASSERT_TRUE(V->FixerReleve(Avant, Eau->Id, true, 1200));
  const TSupplementCompteur* R = B().TableSupplementCompteur->ChercherReleve(Avant->Id, Eau->Id);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(std::pair(R->ReleveDebut(), R->ReleveFin()), std::pair(1150, 1200));
  T.Actualiser();
  EXPECT_EQ(LigneDe(Eau)->IdReleve, R->Id);
  EXPECT_EQ(LigneDe(Eau)->Montant(), 750);
}

TEST_F(AffPagesJours, UneFactureValideeNeChangeJamais) {
  THebergement* Ch = B().TableHebergement->CreerHebergement(CP("Gîte"), 0xFFFFFF, 1, 2, 1);
  TCompteur* Eau = Compteur("Eau", 15);
  TSupplement* Lit = Supplement("Lit bébé", 500);
  const TJour J1 = JourDe(2027, 3, 1);
  TTaxeSejourForfaitaire* Taxe = B().TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 80, B().PremierJour());
  ASSERT_NE(Taxe, nullptr);
  TVente* V = Vente(Hote("Martin"), Ch, J1, 3);
  TFacture* Validee = V->Facture();
  ASSERT_TRUE(Validee && !SejoursVente(*V).empty());
  TSejour* S = SejoursVente(*V)[0];
  Valider(V);
  const int32_t Taxes = PersonnesTaxe(*S, *Taxe, J1 + 2);
  const auto Essayer = [&] {
    return std::vector<bool>{
        V->SetNombreJour(S, GenreAdulte, 3, J1), V->ReserverRepasSejour(),
        V->FixerSupplementJour(Lit->Id, J1, 1), V->FixerReleve(S, Eau->Id, false, 10),
        V->FixerReleve(S, Eau->Id, true, 25),    V->ChangerPersonnesTaxe(S, *Taxe, J1 + 2, 1)};
  };
  // The edits go to the copy the sale re-issues, and the validated invoice
  // keeps its own stay, meals, supplements and readings.
  EXPECT_EQ(Essayer(), std::vector<bool>(6, true));
  TFacture* Copie = V->Facture();
  ASSERT_NE(Copie, Validee);
  TSejour* SC = Copie->SejourDe(Ch->Id, J1);
  ASSERT_NE(SC, nullptr);
  EXPECT_EQ(Adultes(SC, J1), 3);
  EXPECT_EQ(Adultes(S, J1), 2);
  EXPECT_EQ(B().TableRelationFactureRepas->LigneQuantiteJour(Copie->Id, 1, J1 + 1), 2);
  EXPECT_EQ(B().TableRelationFactureRepas->LigneQuantiteJour(Validee->Id, 1, J1 + 1), 0);
  EXPECT_EQ(B().TableRelationFactureSupplement->LigneQuantiteJour(Copie->Id, Lit->Id, J1), 1);
  EXPECT_EQ(B().TableRelationFactureSupplement->LigneQuantiteJour(Validee->Id, Lit->Id, J1), 0);
  const TSupplementCompteur* R = B().TableSupplementCompteur->ChercherReleve(SC->Id, Eau->Id);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(std::pair(R->ReleveDebut(), R->ReleveFin()), std::pair(10, 25));
  EXPECT_EQ(B().TableSupplementCompteur->ChercherReleve(S->Id, Eau->Id), nullptr);
  // The tourist tax's persons too.
  EXPECT_GE(PersonnesTaxe(*SC, *Taxe, J1 + 2), 1);
  EXPECT_EQ(PersonnesTaxe(*S, *Taxe, J1 + 2), Taxes);
}

}  // namespace

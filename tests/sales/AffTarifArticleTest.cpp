// The display tables of the rates view and of the accommodation editor's
// rates page, without a display: rows, amounts, the day of a new tariff and
// the deletions that a validated invoice forbids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "sales/hebergement/AffTarif.h"
#include "sales/tarifs/AffComposant.h"
#include "sales/tarifs/AffTarifArticle.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

class AffTarifArticleTest : public TestKova {
protected:
  static int32_t Montant(const std::string& Texte) {
    int32_t M = 0;
    EXPECT_TRUE(LireMontantTronque(Texte, M)) << Texte;
    return M;
  }
  // (date, TTC, TVA, HT, component label) of every visible row in display order.
  struct TVu {
    std::string Date, TTC, TVA, HT, Composant;
    bool operator==(const TVu&) const = default;
  };
  static std::vector<TVu> Vus(const TTableAffTarifArticle& T) {
    std::vector<TVu> V;
    for (int i = 0; i < T.NombreVisibles; ++i) {
      const TAffTarifArticle* L = T.Ligne(i);
      V.push_back({L->EstComposant() ? "" : L->TexteDate, L->TexteTTC, L->TexteTVA, L->TexteHT, L->TexteComposant});
    }
    return V;
  }
};

}  // namespace

// A supplement's tariffs with two VAT rates: each tariff row shows its price,
// its VAT and the difference; "Composition" slips each component under its
// tariff, and the components add up to the tariff, VAT and all, on every row.
TEST_F(AffTarifArticleTest, TarifsEtComposantsDUnSupplement) {
  TBaseEssai B;
  TVente* V = B.Vente(Jour(2026, 3, 1));
  TRelationFactureRessource* Ligne = B.LigneSupplement(V, 100, Jour(2026, 3, 1));
  ASSERT_NE(Ligne, nullptr);
  TTableTarifCompose& Tarifs = *B->TableTarifSupplement;
  TTarifCompose* Premier = Tarifs.TarifDuJour(B->PremierJour(), Ligne->IdArticle(), 0, 0);
  ASSERT_NE(Premier, nullptr);
  // 1,05 at 20 %: 0,175 of VAT rounds to 0,18 (ties to even), the part
  // without VAT is then 0,87 (its own rounding would say 0,88).
  B.Prix(Premier, 105, "70612");
  B.Composant(Premier, 3300, "70613");
  TTarifCompose* Second = Tarifs.AjouterTarif(Jour(2026, 7, 1), Ligne->IdArticle(), 0, 0);
  ASSERT_NE(Second, nullptr);
  B.Prix(Second, 1200, "70612");

  TTableAffTarifArticle T;
  T.Remplir(Ligne->IdArticle(), 0, &Tarifs, 0);
  EXPECT_EQ(T.Nombre(), 5);
  EXPECT_EQ(Vus(T), (std::vector<TVu>{{"01/01/2026", "34,05", "3,18", "30,87", ""},
                                       {"01/07/2026", "12,00", "2,00", "10,00", ""}}));
  T.SetDeploye(true);
  const std::vector<TVu> Deploye = Vus(T);
  ASSERT_EQ(Deploye.size(), 5u);
  EXPECT_EQ(Deploye[1].TTC, "1,05");
  EXPECT_EQ(Deploye[1].TVA, "0,18");
  EXPECT_EQ(Deploye[1].HT, "0,87");
  EXPECT_EQ(Deploye[2], (TVu{"", "33,00", "3,00", "30,00", Deploye[2].Composant}));
  EXPECT_EQ(Deploye[1].Composant.rfind("70612-", 0), 0u) << Deploye[1].Composant;
  EXPECT_EQ(Deploye[1].Composant.substr(Deploye[1].Composant.size() - 6), "-20,00");
  EXPECT_EQ(Deploye[2].Composant.substr(Deploye[2].Composant.size() - 6), "-10,00");
  // Each tariff row, then its components; the components sum to the tariff.
  int32_t Somme[3] = {0, 0, 0};
  const TAffTarifArticle* Tarif = nullptr;
  for (int i = 0; i <= T.NombreVisibles; ++i) {
    const TAffTarifArticle* L = i < T.NombreVisibles ? T.Ligne(i) : nullptr;
    if (L) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Montant(L->TexteHT) + Montant(L->TexteTVA), Montant(L->TexteTTC));
    }
    if (L && L->EstComposant()) {
      ASSERT_NE(Tarif, nullptr);
      EXPECT_EQ(L->IdTarif, Tarif->IdTarif);
      Somme[0] += Montant(L->TexteTTC);
      Somme[1] += Montant(L->TexteTVA);
      Somme[2] += Montant(L->TexteHT);
      continue;
    }
    if (Tarif) {
      SCOPED_TRACE(Tarif->TexteDate);
      EXPECT_EQ(Somme[0], Montant(Tarif->TexteTTC));
      EXPECT_EQ(Somme[1], Montant(Tarif->TexteTVA));
      EXPECT_EQ(Somme[2], Montant(Tarif->TexteHT));
    }
    Tarif = L;
    Somme[0] = Somme[1] = Somme[2] = 0;
  }
  // Hidden again, the component rows leave the count of rows shown.
  T.SetDeploye(false);
  EXPECT_EQ(T.NombreVisibles, 2);
}

// The keys: only the tariffs of the unit's level and season; a level or a
// season of 0 keeps only the tariffs without one (the extra beds').
TEST_F(AffTarifArticleTest, LesClesChoisissentLesTarifs) {
  TBaseEssai B;
  THebergement* Ch1 = B.Hebergement("Chambre 1");
  THebergement* Ch2 = B.Hebergement("Chambre 2");
  const int32_t Niveau2 = B.Niveau(2)->Id, Niveau3 = B.Niveau(3)->Id;
  const int32_t Saison = B->TableSaison->SaisonSelonIndex(0)->Id;
  B.TarifNuit(Ch1, 2, B->PremierJour(), 8000);
  B.TarifNuit(Ch1, 2, Jour(2026, 6, 1), 9000);
  B.TarifNuit(Ch1, 3, B->PremierJour(), 9500, "70613");
  B.TarifNuit(Ch2, 2, B->PremierJour(), 7000);
  B.TarifLitSupp(Ch1, B->PremierJour(), 1500, "70613");
  const struct {
    const char* Cas;
    TTableTarifCompose* Table;
    int32_t Element, Niveau, Saison;
    std::vector<std::string> Prix;
  } Cas[] = {
      {"deux personnes", B->TableTarifHebergement.get(), Ch1->Id, Niveau2, Saison, {"80,00", "90,00"}},
      {"trois personnes", B->TableTarifHebergement.get(), Ch1->Id, Niveau3, Saison, {"95,00"}},
      {"autre unité", B->TableTarifHebergement.get(), Ch2->Id, Niveau2, Saison, {"70,00"}},
      {"sans saison", B->TableTarifHebergement.get(), Ch1->Id, Niveau2, 0, {}},
      {"lit supplémentaire", B->TableTarifLitSupp.get(), Ch1->Id, 0, 0, {"15,00"}},
      {"sans table", nullptr, Ch1->Id, Niveau2, Saison, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TTableAffTarifArticle T;
    T.Remplir(C.Element, C.Niveau, C.Table, C.Saison);
    std::vector<std::string> Prix;
    for (int i = 0; i < T.NombreVisibles; ++i) Prix.push_back(T.Ligne(i)->TexteTTC);
    EXPECT_EQ(Prix, C.Prix);
  }
}

// A new tariff starts on the later of today and the day after the latest
// tariff's last use; a second one the same day takes the next free day.
TEST_F(AffTarifArticleTest, JourDUnNouveauTarif) {
  struct TCas {
    const char* Cas;
    TJour Utilise;  // a validated invoice bills the supplement that day (0: none)
    TJour Attendu, Second;
  };
  const TCas Cas[] = {
      {"sans usage: aujourd'hui", 0, Jour(2026, 12, 12), Jour(2026, 12, 13)},
      {"usage passé: aujourd'hui", Jour(2026, 5, 3), Jour(2026, 12, 12), Jour(2026, 12, 13)},
      {"usage après aujourd'hui: le lendemain", Jour(2027, 1, 20), Jour(2027, 1, 21), Jour(2027, 1, 22)},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TBaseEssai B;
    TVente* V = B.Vente(Jour(2026, 3, 1));
    TRelationFactureRessource* L = B.LigneSupplement(V, 500, C.Utilise ? C.Utilise : Jour(2026, 3, 1));
    ASSERT_NE(L, nullptr);
    if (C.Utilise) ValiderFacture(*B, V->Facture());
    TTableAffTarifArticle T;
    T.Remplir(L->IdArticle(), 0, B->TableTarifSupplement.get(), 0);
    TJour Premier = 0;
    const TTarifCompose* Nouveau = T.AjouterTarif(0, 0, Premier);
    ASSERT_NE(Nouveau, nullptr);
    EXPECT_EQ(Nouveau->Debut(), C.Attendu);
    // The dialog's first day is the new tariff's, today at the earliest.
    EXPECT_EQ(Premier, C.Attendu);
    // The new tariff starts with the components of the one it follows.
    const TTarifCompose* Suivi = B->TableTarifSupplement->TarifDuJour(C.Attendu - 1, L->IdArticle(), 0, 0);
    ASSERT_NE(Suivi, nullptr);
    EXPECT_EQ(Nouveau->NombreComposants(), Suivi->NombreComposants());
    EXPECT_EQ(Nouveau->Montant(), 500);
    T.Remplir(L->IdArticle(), 0, B->TableTarifSupplement.get(), 0);
    const TTarifCompose* Second = T.AjouterTarif(0, 0, Premier);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->Debut(), C.Second);
  }
}

// Deleting: a component only while its tariff keeps another; nothing that
// priced a validated invoice (the tariff keeps its components); the only
// tariff of a group stays.
TEST_F(AffTarifArticleTest, SupprimerLaSelection) {
  TBaseEssai B;
  TVente* V = B.Vente(Jour(2026, 3, 1));
  TRelationFactureRessource* L = B.LigneSupplement(V, 500, Jour(2027, 2, 1));
  ASSERT_NE(L, nullptr);
  TTableTarifCompose& Tarifs = *B->TableTarifSupplement;
  TTarifCompose* Premier = Tarifs.TarifDuJour(B->PremierJour(), L->IdArticle(), 0, 0);
  B.Composant(Premier, 250, "70613");
  TTarifCompose* Second = Tarifs.AjouterTarif(Jour(2027, 6, 1), L->IdArticle(), 0, 0);
  B.Prix(Second, 700, "70612");
  TTableAffTarifArticle T;
  T.SetDeploye(true);
  T.Remplir(L->IdArticle(), 0, &Tarifs, 0);
  ASSERT_EQ(T.Nombre(), 5);  // first tariff with two components, second with one
  auto Selectionner = [&](int Position) {
    T.ViderSelection();
    T.Selectionner(T.Ligne(Position)->Id);
  };
  EXPECT_FALSE(T.SupprimerSelection());  // nothing selected

  // The invoice validated: the first tariff and its components are in use.
  ValiderFacture(*B, V->Facture());
  Selectionner(0);
  EXPECT_FALSE(T.SupprimerSelection());
  EXPECT_EQ(Premier->NombreComposants(), 2);
  EXPECT_EQ(Tarifs.ChercherParId(Premier->Id), Premier);

  // The second tariff's only component stays; the tariff itself goes.
  Selectionner(4);
  ASSERT_TRUE(T.Ligne(4)->EstComposant());
  EXPECT_FALSE(T.SupprimerSelection());
  EXPECT_EQ(Second->NombreComposants(), 1);
  Selectionner(3);
  const int32_t IdSecond = Second->Id;
  EXPECT_TRUE(T.SupprimerSelection());
  EXPECT_EQ(Tarifs.ChercherParId(IdSecond), nullptr);
}

// The model refuses to delete a used tariff before it touches its
// components: the validated invoice keeps its price.
TEST_F(AffTarifArticleTest, UnTarifUtiliseGardeSesComposants) {
  TBaseEssai B;
  THebergement* Ch1 = B.Hebergement("Chambre 1");
  TTarifCompose* Ancien = B.TarifNuit(Ch1, 2, B->PremierJour(), 8000);
  B.Composant(Ancien, 1000, "70613");
  TTarifCompose* Nouveau = B.TarifNuit(Ch1, 2, Jour(2027, 1, 1), 9000);
  TSejour* S = B.Reservation(Ch1, Jour(2026, 12, 20), 3);
  ValiderFacture(*B, S->Vente()->Facture());
  const int32_t Avant = S->Vente()->TotalGeneral();
  TTableTarifCompose& Tarifs = *B->TableTarifHebergement;
  EXPECT_FALSE(Tarifs.SupprimerTarif(Ancien));
  ASSERT_NE(Ancien, nullptr);
  EXPECT_EQ(Ancien->NombreComposants(), 2);
  EXPECT_EQ(Ancien->Montant(), 9000);
  EXPECT_EQ(S->Vente()->TotalGeneral(), Avant);
  // The later tariff, which nothing used, goes.
  EXPECT_TRUE(Tarifs.SupprimerTarif(Nouveau));
}

// The rates page: the unit's first-day tariff of every level and season,
// by persons then season name in byte order, the persons written once per
// group; the extra-bed line; and which of them validated stays with a
// child (one on the 2-person level, one with an extra bed) freeze.
TEST_F(AffTarifArticleTest, TarifsDuPremierJourDUneUnite) {
  TBaseEssai B;
  B.Niveau(1);
  THebergement* Ch1 = B.Hebergement("Chambre 1");
  TSaison* Premiere = B->TableSaison->SaisonSelonIndex(0);
  TSaison* Haute = B->TableSaison->CreerSaison("Haute", 0x0000FF);
  ASSERT_NE(Haute, nullptr);
  TTableTarifCompose& Nuits = *B->TableTarifHebergement;
  const int32_t N1 = B.Niveau(1)->Id, N2 = B.Niveau(2)->Id;
  for (int32_t N : {N1, N2}) Nuits.AjouterTarif(B->PremierJour(), Ch1->Id, Haute->Id, N);
  const struct {
    int32_t Niveau;
    TSaison* Saison;
    int32_t Prix;
    const char* Compte;
  } Prix[] = {{N1, Premiere, 5000, "70612"}, {N1, Haute, 6000, "70613"}, {N2, Premiere, 8000, "70612"},
              {N2, Haute, 9000, "70613"}};
  for (const auto& P : Prix) B.Prix(Nuits.TarifDuJour(B->PremierJour(), Ch1->Id, P.Saison->Id, P.Niveau), P.Prix, P.Compte);
  // A later tariff is not the page's.
  B.TarifNuit(Ch1, 2, Jour(2026, 6, 1), 9900);
  Nuits.TarifDuJour(B->PremierJour(), Ch1->Id, Haute->Id, N1)->SetActif(0);

  TTableAffTarif T;
  T.SetHebergement(&*B, Ch1->Id);
  EXPECT_EQ(T.Nombre(), 0);  // no day yet
  T.SetJour(B->PremierJour());
  // "Haute" before "Première saison" by its bytes as well as by name.
  std::vector<std::string> Lignes;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffTarif* L = T.Ligne(i);
    Lignes.push_back((T.DebutGroupePersonnes(i) ? TTableAffTarif::TextePersonnes(L->NbPersonnes) : std::string()) +
                     "|" + (L->Actif ? "actif" : "inactif") + "|" + L->Saison + "|" + std::to_string(L->Montant));
  }
  EXPECT_EQ(Lignes, (std::vector<std::string>{"1 personne|inactif|Haute|6000", "|actif|Premi\xE8re saison|5000",
                                              "2 personnes|actif|Haute|9000", "|actif|Premi\xE8re saison|8000"}));
  EXPECT_EQ(TTableAffTarif::TitreTarif(1), "Tarif 1 personne : ");
  EXPECT_EQ(TTableAffTarif::TitreTarif(2), "Tarif 2 personnes : ");
  // Without extra-bed tariff (a unit always has one otherwise): inactive, 0.
  ASSERT_NE(T.TarifLitSupp(), nullptr);
  B->TableTarifLitSupp->Extraire(T.TarifLitSupp());
  T.Remplir();
  EXPECT_EQ(T.TarifLitSupp(), nullptr);
  EXPECT_EQ(T.LitSuppActif, 0);
  EXPECT_EQ(T.PrixLitSupp, 0);
  B.TarifLitSupp(Ch1, B->PremierJour(), 1500, "70613");
  T.Remplir();
  EXPECT_EQ(T.LitSuppActif, 1);
  EXPECT_EQ(T.PrixLitSupp, 1500);

  // An adult and a child (the 2-person tariff), then two adults and a
  // child (an extra bed), in the first season on validated invoices.
  for (int Adultes : {1, 2}) {
    TSejour* S = B.Reservation(Ch1, Jour(2026, 3, 2) + 5 * Adultes, 2);
    B.Personnes(S, Adultes, 1);
    ValiderFacture(*B, S->Vente()->Facture());
  }
  const struct {
    const char* Cas;
    TTableTarifCompose* Table;
    const TTarifCompose* Tarif;
    bool Modifiable;
  } Cas[] = {
      {"2 personnes, première saison", &Nuits, Nuits.TarifDuJour(B->PremierJour(), Ch1->Id, Premiere->Id, N2), false},
      {"1 personne, première saison", &Nuits, Nuits.TarifDuJour(B->PremierJour(), Ch1->Id, Premiere->Id, N1), true},
      // The use is read by level and unit, whatever the season.
      {"2 personnes, haute saison", &Nuits, Nuits.TarifDuJour(B->PremierJour(), Ch1->Id, Haute->Id, N2), false},
      {"lit supplémentaire", B->TableTarifLitSupp.get(), T.TarifLitSupp(), false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    ASSERT_NE(C.Tarif, nullptr);
    EXPECT_EQ(C.Table->TarifModifiable(C.Tarif, Aujourdhui()), C.Modifiable);
    if (C.Table == &Nuits) {
      EXPECT_EQ(Nuits.TarifModifiableHebergement(C.Tarif), C.Modifiable);
      EXPECT_EQ(Nuits.TarifActivable(C.Tarif), C.Modifiable);
    } else {
      EXPECT_FALSE(C.Table->TarifActivable(C.Tarif));
    }
  }
}

// The tariffs refuse, by themselves, every write that would move a
// validated invoice: a component's amount or account, a component added or
// deleted, the active flag, the start day. Each refusal is one box that
// the model says (why, and how the price changes from a day instead), the
// old value kept, the validated invoice as issued. A new evolution of a
// tariff starts with the components of the one it follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/NuitsValideesGardees.h"
#include "model/Partenaire.h"
#include "model/Periode.h"
#include "model/TVA.h"
#include "model/Prestation.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementRessource.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "model/VersionFichier.h"
#include "support/BaseEssai.h"
#include "support/EtatBase.h"
#include "support/Support.h"

namespace {

class TarifRefus : public TestKova {};

// Today, at 10:00 (the fixture puts the clock back).
void FixerJour(TJour J) { FixerHorloge(J + 10.0 / 24); }

// Two days from Du to the season, given back to Avant when taken: whether
// the periods' check took them.
bool SaisonRendue(TKOVABase& B, TJour Du, TSaison* Saison, TSaison* Avant) {
  const bool pris = ChangerPeriodes(B, [&] { B.TablePeriode->InsererPeriode(Du, Du + 1, Saison); });
  if (pris) {
    EXPECT_TRUE(ChangerPeriodes(B, [&] { B.TablePeriode->InsererPeriode(Du, Du + 1, Avant); }));
  }
  return pris;
}

// A validated invoice (Dupont, 2 to 4 March 2026) billing an item of every
// kind that prices one, each of its tariffs on two accounts at two rates
// (20 % and 10 %) where the kind has components of its own: three adults
// and a child two nights in "Chambre 1" with an extra bed, a meal, a
// supplement, a service, a service package, a meter reading, an extra
// supplement, and a stay package in "Chambre 3". The Ids of the tariffs
// and of their items differ (tariffs made before the items).
struct TBaseRefus {
  TBaseEssai B;
  THebergement *Ch1 = nullptr, *Ch3 = nullptr;
  TRepas* R = nullptr;
  TSupplement* S = nullptr;
  TPrestation* P = nullptr;
  TForfaitPrestation* FP = nullptr;
  TCompteur* Eau = nullptr;
  TForfaitSejour* FS = nullptr;
  TSupplementEx* X = nullptr;
  TCoffretCadeau* Coffret = nullptr;
  TFacture* Validee = nullptr;
  const TJour Mars2 = Jour(2026, 3, 2);

  // DeuxTarifs: a dearer 3-person night from 3 March in "Chambre 1", so
  // that the stay spans two tariffs (priced at its first day's).
  explicit TBaseRefus(bool DeuxTarifs = false) {
    B.Niveau(3);
    // Tariffs of nothing yet, so that no tariff's Id equals its item's.
    for (int i = 0; i < 3; ++i) B->TableTarifRepas->AjouterTarif(B->PremierJour(), 900 + i, 0, 0);
    Ch1 = B.Hebergement("Chambre 1");
    Ch1->Capacite = 5;
    B.TarifNuit(Ch1, 3, B->PremierJour(), 9000);
    B.Composant(Nuit(), 1000, "70613");
    B.TarifLitSupp(Ch1, B->PremierJour(), 1500, "70613");
    if (DeuxTarifs) B.TarifNuit(Ch1, 3, Jour(2026, 3, 3), 9900);
    Ch3 = B.Hebergement("Chambre 3");
    TVente* v = B.Vente(B.Hote("Dupont", "Jean"), Mars2);
    TSejour* s = B.Sejour(v, Ch1, Mars2, 2);
    B.Personnes(s, 3, 1);
    R = B->TableRepas->RepasParId(B.LigneRepas(v, 1200, Mars2)->IdArticle());
    B.Composant(R->TarifDuJour(Mars2), 300, "70612");
    S = B->TableSupplement->SupplementParId(B.LigneSupplement(v, 500, Mars2)->IdArticle());
    B.Composant(S->TarifDuJour(Mars2), 200, "70613");
    P = B->TablePrestation->PrestationParId(B.LignePrestation(v, 3000, Mars2)->IdArticle());
    TRelationFactureRessource* lf = B.LignePrestation(v, 1000, Mars2);
    FP = B->TableForfaitPrestation->NouveauForfait();
    B.Prix(FP->Tarif(Mars2), 4000, "70612");
    B.Composant(FP->Tarif(Mars2), 500, "70613");
    EXPECT_TRUE(lf->FixerForfait(FP));
    Ch1->SetAvecCompteur(1);
    Eau = B->TableCompteur->NouveauCompteur();
    B.Prix(Eau->Tarif(Mars2), 15, "70612");
    EXPECT_NE(B->TableSupplementCompteur->FixerReleves(s->Id, Eau->Id, 1200, 1150), nullptr);
    X = B.SupplementEx(v, "Bouquet", 700, "70612");
    FS = B->TableForfaitSejour->NouveauForfait();
    B.Prix(FS->Tarif(Mars2), 15000, "70612");
    B.Composant(FS->Tarif(Mars2), 2000, "70613");
    EXPECT_NE(B->TableRelationSejourForfait->AjouterRelation(B.Sejour(v, Ch3, Mars2, 1), FS), nullptr);
    // A gift-box voucher of 80,00 settles part of it.
    EXPECT_TRUE(B->TablePartenaireCFR->AjouterPartenaire("Coffrets"));
    Coffret = B->TableCoffretCadeau->AjouterCoffret(B->TablePartenaireCFR->Articles.front()->Id, "Week-end", 8000, 500);
    v->AjouterCoffret(Coffret);
    Validee = v->Facture();
    EXPECT_TRUE(B->TableFacture->Valider(Validee));
  }

  TTVA* Tva20() { return B->TableTVA->ChercherParId(B->TableCompte->ChercherParNumero("70612")->IdTVA()); }

  TTarifCompose* Nuit() {
    return B->TableTarifHebergement->TarifDuJour(B->PremierJour(), Ch1->Id, B->TableSaison->SaisonSelonIndex(0)->Id,
                                                 B->TableTarifParPersonne->NiveauDePersonnes(3)->Id);
  }

  // The tariff of each kind that the validated invoice uses; nullptr for a
  // kind that prices no invoice (its tariffs change freely).
  std::map<TGenreTarif, std::function<TTarifCompose*()>> TarifsUtilises() {
    return {
        {TGenreTarif::Hebergement, [this] { return Nuit(); }},
        {TGenreTarif::LitSupp, [this] { return B->TableTarifLitSupp->TarifDuJour(Mars2, Ch1->Id, 0, 0); }},
        {TGenreTarif::Repas, [this] { return R->TarifDuJour(Mars2); }},
        {TGenreTarif::Supplement, [this] { return S->TarifDuJour(Mars2); }},
        {TGenreTarif::SupplementEx, [this] { return X->Tarif(); }},
        {TGenreTarif::Prestation, [this] { return P->Tarif(Mars2); }},
        {TGenreTarif::ForfaitPrestation, [this] { return FP->Tarif(Mars2); }},
        {TGenreTarif::ForfaitSejour, [this] { return FS->Tarif(Mars2); }},
        {TGenreTarif::Depense, [] { return nullptr; }},
        {TGenreTarif::Compteur, [this] { return Eau->Tarif(Mars2); }},
    };
  }
};

struct TEtatTarif {
  std::vector<std::pair<int32_t, int32_t>> Composants;  // account, amount
  TJour Debut = 0;
  uint8_t Actif = 0;
  bool operator==(const TEtatTarif&) const = default;
};

TEtatTarif Etat(const TTarifCompose& T) {
  TEtatTarif e{{}, T.Debut(), T.Actif()};
  for (const TComposantTarif* c : T.Composants()) e.Composants.emplace_back(c->IdCompte(), c->Montant());
  return e;
}

// Every kind of tariff, up to the end of the kinds: each write a screen
// makes on a tariff the validated invoice uses, its deletion included, is
// refused by the model itself, in one box, the tariff and the invoice as
// they were; an expense's tariff, which prices no invoice, takes them, and
// goes unless it is the only one of its expense (refused in its box, its
// components kept).
TEST_F(TarifRefus, ChaqueGenreDeTarifRefuseCeQuiBougeraitUneFactureValidee) {
  for (int g = 0; g < static_cast<int>(TGenreTarif::Fin); ++g) {
    const TGenreTarif Genre = static_cast<TGenreTarif>(g);
    SCOPED_TRACE("genre " + std::to_string(g));
    TBaseRefus F;
    auto utilises = F.TarifsUtilises();
    if (!utilises.count(Genre)) {
      ADD_FAILURE() << "a kind of tariff without its row";
      continue;
    }
    TTarifCompose* T = utilises[Genre]();
    const TCompte* autre = F.B->TableCompte->ChercherParNumero("70611");
    Messages.Vider();
    if (!T) {
      // An expense's tariff: its writes are taken.
      TDepense* d = F.B->TableDepense->AjouterDepense(Jour(2026, 3, 5));
      ASSERT_NE(d, nullptr);
      TTarifCompose* t = F.B->TableTarifDepense->DernierTarif(d->Id, 0, 0);
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(t->Table()->Genre, Genre);
      ASSERT_NE(t->Table()->TableComposant->AjouterComposant(t->Id, autre->Id, 2500), nullptr);
      EXPECT_TRUE(t->Composants().front()->SetMontant(3000));
      EXPECT_EQ(t->Montant(), 5500);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
      // The expense's only tariff stays whole while the expense exists.
      const TEtatTarif seul = Etat(*t);
      TTarifCompose* supprime = t;
      EXPECT_FALSE(t->Table()->SupprimerTarif(supprime));
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageSuppressionTarifSeul});
      ASSERT_EQ(F.B->TableTarifDepense->DernierTarif(d->Id, 0, 0), t);
      EXPECT_TRUE(Etat(*t) == seul);
      // A second one goes.
      Messages.Vider();
      TTarifCompose* second = t->Table()->AjouterTarif(Jour(2026, 4, 1), d->Id, 0, 0);
      ASSERT_NE(second, nullptr);
      EXPECT_TRUE(t->Table()->SupprimerTarif(second));
      EXPECT_EQ(second, nullptr);
      EXPECT_EQ(F.B->TableTarifDepense->DernierTarif(d->Id, 0, 0), t);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(T->Table()->Genre, Genre);
    TTableTarifCompose& table = *T->Table();
    ASSERT_FALSE(table.TarifModifiable(T, Aujourdhui()));
    const TPrixFacture prix = F.Validee->Prix();
    const TTVAFacture tva = F.Validee->TVAParTaux();
    const TEtatTarif avant = Etat(*T);
    const std::string boite = table.MessageTarifUtilise(*T);
    ASSERT_FALSE(avant.Composants.empty());
    const int modifie = F.B->Modifie;

    const struct {
      const char* Ecriture;
      std::function<bool()> Ecrire;
    } Ecritures[] = {
        {"montant d'un composant", [&] { return T->Composants().front()->SetMontant(avant.Composants[0].second + 100); }},
        {"montant hors taxe", [&] {
           TComposantTarif* c = T->Composants().front();
           return c->SetMontantHT(c->MontantHT() + 100) != avant.Composants[0].second;
         }},
        {"compte d'un composant", [&] {
           TComposantTarif* c = T->Composants().front();
           const char* numero = c->IdCompte() == autre->Id ? "70612" : "70611";
           return table.TableComposant->SetCompte(c, F.B->TableCompte->ChercherParNumero(numero));
         }},
        {"composant ajouté", [&] { return table.TableComposant->AjouterComposant(T->Id, autre->Id, 100) != nullptr; }},
        {"composant supprimé", [&] {
           TComposantTarif* c = T->Composants().back();
           return table.TableComposant->SupprimerComposant(c);
         }},
        {"composants vidés", [&] {
           T->ViderComposants();
           return T->NombreComposants() == 0;
         }},
    };
    for (const auto& E : Ecritures) {
      SCOPED_TRACE(E.Ecriture);
      Messages.Vider();
      EXPECT_FALSE(E.Ecrire());
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{boite});
      EXPECT_TRUE(Etat(*T) == avant);
    }
    {
      SCOPED_TRACE("tarif supprimé");
      Messages.Vider();
      TTarifCompose* supprime = T;
      EXPECT_FALSE(table.SupprimerTarif(supprime));
      EXPECT_EQ(supprime, T);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageSuppressionTarifUtilise});
      ASSERT_EQ(table.ArticleParId(T->Id), T);
      EXPECT_TRUE(Etat(*T) == avant);
    }
    EXPECT_EQ(F.B->Modifie, modifie);
    EXPECT_EQ(F.Validee->Prix(), prix);
    EXPECT_TRUE(F.Validee->TVAParTaux() == tva);
  }
}

// The box says how the price changes instead: from a day, by a new
// evolution of the tariff, no earlier than the day after the last one a
// validated invoice prices with it, nor than today. An extra supplement is
// priced by its first tariff whatever the day: its box says no such thing.
TEST_F(TarifRefus, LaBoiteDitCommentChangerLePrixAPartirDUnJour) {
  TBaseRefus F;
  FixerJour(Jour(2026, 2, 10));
  const std::string comment = "Pour changer le prix à partir d'un jour, ajoutez une évolution du tarif (« Ajouter... » "
                              "sous « Evolutions du tarif »), à partir du ";
  const std::string refus = "Modification impossible.\r\nCe tarif est utilisé sur une facture validée.";
  const struct {
    const char* Cas;
    TTarifCompose* Tarif;
    std::string Jour;
  } Cas[] = {
      // Two nights from 2 March: the nights' tariff is used to the 3rd.
      {"nuitée", F.Nuit(), "04/03/2026"},
      {"repas du 2 mars", F.R->TarifDuJour(F.Mars2), "03/03/2026"},
      {"supplément", F.S->TarifDuJour(F.Mars2), "03/03/2026"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    EXPECT_EQ(C.Tarif->Table()->MessageTarifUtilise(*C.Tarif), refus + "\r\n" + comment + C.Jour + " au plus tôt.");
  }
  // Today, past those days, is the first day.
  FixerJour(Jour(2026, 6, 15));
  EXPECT_EQ(F.Nuit()->Table()->MessageTarifUtilise(*F.Nuit()), refus + "\r\n" + comment + "15/06/2026 au plus tôt.");
  EXPECT_EQ(F.X->Tarif()->Table()->MessageTarifUtilise(*F.X->Tarif()), refus);
}

// A new evolution starts with the components of the tariff it follows (a
// meal at two rates, a unit's night, a supplement, a service package, a
// stay package), so that a price rise left half-typed never sells the item
// at 0 from its first day; the tariff it follows and the validated invoice
// are unchanged, and the new evolution's price is free while no validated
// invoice is priced by it (a stay package booked on the validated invoice
// too).
TEST_F(TarifRefus, UneNouvelleEvolutionPartDesComposantsDuTarifQuElleSuit) {
  TBaseRefus F;
  FixerJour(Jour(2026, 6, 15));
  const TPrixFacture prix = F.Validee->Prix();
  const TJour juillet = Jour(2026, 7, 1);
  const struct {
    const char* Cas;
    TTarifCompose* Suivi;
  } Cas[] = {{"repas", F.R->TarifDuJour(F.Mars2)},
             {"nuitée", F.Nuit()},
             {"supplément", F.S->TarifDuJour(F.Mars2)},
             {"forfait de prestations", F.FP->Tarif(F.Mars2)},
             {"forfait de séjour", F.FS->Tarif(F.Mars2)}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TTableTarifCompose& t = *C.Suivi->Table();
    const TEtatTarif suivi = Etat(*C.Suivi);
    ASSERT_EQ(suivi.Composants.size(), 2u);
    TTarifCompose* n = t.AjouterEvolution(juillet, C.Suivi->IdElement(), C.Suivi->IdSaison(), C.Suivi->IdNiveau());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Debut(), juillet);
    EXPECT_EQ(Etat(*n).Composants, suivi.Composants);
    EXPECT_EQ(n->Montant(), C.Suivi->Montant());
    EXPECT_TRUE(Etat(*C.Suivi) == suivi);
    // The new evolution's price is free; the one it follows keeps its own.
    EXPECT_TRUE(n->Composants().front()->SetMontant(n->Composants().front()->Montant() + 100));
    EXPECT_EQ(t.TarifDuJour(juillet, C.Suivi->IdElement(), C.Suivi->IdSaison(), C.Suivi->IdNiveau()), n);
    EXPECT_EQ(C.Suivi->Montant() + 100, n->Montant());
    // A second one the same day: refused, as the group has one then.
    EXPECT_EQ(t.AjouterEvolution(juillet, C.Suivi->IdElement(), C.Suivi->IdSaison(), C.Suivi->IdNiveau()), nullptr);
  }
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(F.Validee->Prix(), prix);
}

// A start day that would hand validated days to another tariff is refused
// by the tariff itself, in one box that gives the first day it can take;
// that day is taken. The active flag of a level that would re-price
// validated nights, and an extra bed's used tariff's flag, are refused the
// same way.
TEST_F(TarifRefus, UnJourDeDebutOuUnDrapeauRefusesDisentPourquoi) {
  TBaseRefus F;
  FixerJour(Jour(2026, 6, 15));
  const TPrixFacture prix = F.Validee->Prix();
  TTableTarifCompose& repas = *F.B->TableTarifRepas;
  TTarifCompose* suivi = F.R->TarifDuJour(F.Mars2);
  TTarifCompose* n = repas.AjouterEvolution(Jour(2026, 7, 1), F.R->Id, 0, 0);
  ASSERT_NE(n, nullptr);
  ASSERT_TRUE(n->Composants().front()->SetMontant(2000));
  Messages.Vider();
  EXPECT_FALSE(n->SetDebut(Jour(2026, 3, 1)));
  EXPECT_EQ(n->Debut(), Jour(2026, 7, 1));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{
                                   "Modification impossible.\r\nLe tarif ne peut commencer le 01/03/2026 : une facture "
                                   "validée est tarifée ces jours-là par un autre tarif.\r\nLe premier jour possible est "
                                   "le 03/03/2026."});
  Messages.Vider();
  EXPECT_TRUE(n->SetDebut(Jour(2026, 3, 3)));
  EXPECT_EQ(n->Debut(), Jour(2026, 3, 3));
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(repas.TarifDuJour(F.Mars2, F.R->Id, 0, 0), suivi);

  // A used tariff's own start day.
  Messages.Vider();
  TTarifCompose* nuit = F.Nuit();
  const TJour debut = nuit->Debut();
  EXPECT_FALSE(nuit->SetDebut(Jour(2026, 3, 3)));
  EXPECT_EQ(nuit->Debut(), debut);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{nuit->Table()->MessageTarifUtilise(*nuit)});

  // Flags: the 2-person level's tariff switched off would price the three
  // adults and the child on the 3-person level all the same; the 3-person
  // one switched off would price them as two.
  const auto tarif = [&](int Personnes) {
    return F.B->TableTarifHebergement->TarifDuJour(F.Mars2, F.Ch1->Id, F.B->TableSaison->SaisonSelonIndex(0)->Id,
                                                   F.B->TableTarifParPersonne->NiveauDePersonnes(Personnes)->Id);
  };
  Messages.Vider();
  EXPECT_FALSE(tarif(3)->SetActif(0));
  EXPECT_EQ(tarif(3)->Actif(), 1);
  TTarifCompose* lit = F.B->TableTarifLitSupp->TarifDuJour(F.Mars2, F.Ch1->Id, 0, 0);
  EXPECT_FALSE(lit->SetActif(lit->Actif() ? 0 : 1));
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{tarif(3)->Table()->MessageTarifUtilise(*tarif(3)),
                                                        lit->Table()->MessageTarifUtilise(*lit)}));
  EXPECT_EQ(F.Validee->Prix(), prix);
}

// What else prices a validated invoice refuses in the model too, each in
// its one box, the value kept and the invoice as issued: an account's VAT
// rate, a rate's value and direction, a unit's meters flag, the pricing
// rule of a stay across several tariffs, the seasons' periods, a person
// level's count and a new level, the value of a gift box one of whose
// vouchers settles the invoice.
TEST_F(TarifRefus, LesReglagesQuiTarifentRefusentDansLeModele) {
  const struct {
    const char* Cas;
    std::function<bool(TBaseRefus&)> Changer;
    std::function<int64_t(TBaseRefus&)> Valeur;
    std::string Boite;
  } Cas[] = {
      {"TVA du compte 70613",
       [](TBaseRefus& F) {
         return F.B->TableCompte->ChercherParNumero("70613")->SetIdTVA(
             F.B->TableCompte->ChercherParNumero("70612")->IdTVA());
       },
       [](TBaseRefus& F) { return F.B->TableCompte->ChercherParNumero("70613")->IdTVA(); }, MessageTVACompteFacture},
      {"taux de TVA à 20 %", [](TBaseRefus& F) { return F.Tva20()->SetTaux(1960); },
       [](TBaseRefus& F) { return F.Tva20()->Taux(); }, MessageTVAFacturee},
      {"sens du taux de TVA à 20 %", [](TBaseRefus& F) { return F.Tva20()->SetSens(1); },
       [](TBaseRefus& F) { return F.Tva20()->Sens(); }, MessageTVAFacturee},
      {"compteurs de la chambre facturée", [](TBaseRefus& F) { return F.Ch1->SetAvecCompteur(0); },
       [](TBaseRefus& F) { return F.Ch1->AvecCompteur(); }, MessageCompteursFactures},
      // The stay is priced at its first day's tariff; each night at its
      // own would change it.
      {"règle de calcul des séjours", [](TBaseRefus& F) { return ChangerTarifDebutSejour(*F.B, 0); },
       [](TBaseRefus& F) { return F.B->TarifDebutSejour; }, MessageRegleFacturee},
      {"période de haute saison en mars",
       [](TBaseRefus& F) {
         TSaison* h = F.B->TableSaison->CreerSaison("Haute", 0x0000FF);
         F.B->TableHebergement->CreerTarifsSaisonPartout(h);
         return ChangerPeriodes(*F.B, [&] { F.B->TablePeriode->InsererPeriode(Jour(2026, 3, 1), Jour(2026, 3, 31), h); });
       },
       [](TBaseRefus& F) { return static_cast<int64_t>(F.B->TablePeriode->Partage().size()); }, MessagePeriodeFacturee},
      // Four persons take the 3-person level; as a 5-person one, the
      // 2-person level.
      {"niveau de 3 personnes passé à 5",
       [](TBaseRefus& F) {
         return F.B->TableTarifParPersonne->SetPersonnes(F.B->TableTarifParPersonne->NiveauDePersonnes(3), 5);
       },
       [](TBaseRefus& F) { return F.B->TableTarifParPersonne->NiveauDePersonnes(3) != nullptr; }, MessageNiveauFacture},
      // A new 4-person level between the 3-person one and a 5-person one:
      // its tariffs copy the 3-person ones, which would price the four
      // persons without their extra bed.
      {"nouveau niveau de 4 personnes",
       [](TBaseRefus& F) {
         F.B.Niveau(5);
         return F.B->TableTarifParPersonne->CreerNiveauSaisi(4, F.B->PremierJour()) != nullptr;
       },
       [](TBaseRefus& F) { return F.B->TableTarifParPersonne->NiveauDePersonnes(4) != nullptr; }, MessageNiveauFacture},
      {"valeur du coffret", [](TBaseRefus& F) { return F.Coffret->SetValeur(9806); },
       [](TBaseRefus& F) { return F.Coffret->Valeur(); }, MessageCoffretFacture},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TBaseRefus F(std::string(C.Cas) == "règle de calcul des séjours");
    const TPrixFacture prix = F.Validee->Prix();
    const TTVAFacture tva = F.Validee->TVAParTaux();
    const int64_t avant = C.Valeur(F);
    Messages.Vider();
    EXPECT_FALSE(C.Changer(F));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Boite});
    EXPECT_EQ(C.Valeur(F), avant);
    EXPECT_EQ(F.Validee->Prix(), prix);
    EXPECT_TRUE(F.Validee->TVAParTaux() == tva);
  }
  // A box no validated invoice shows takes another value.
  TBaseRefus F;
  TCoffretCadeau* autre =
      F.B->TableCoffretCadeau->AjouterCoffret(F.B->TablePartenaireCFR->Articles.front()->Id, "Nuit", 5000, 0);
  ASSERT_NE(autre, nullptr);
  Messages.Vider();
  EXPECT_TRUE(autre->SetValeur(6000));
  EXPECT_EQ(autre->Valeur(), 6000);
  EXPECT_TRUE(Messages.Boites.empty());
}

// A change refused because it would move a validated invoice writes
// nothing: March given to a new season, a new level of four persons
// (between the 3-person level and a 5-person one), the
// deletion of the 3-person level Dupont's nights take, each refused in its
// box, leave every table as it was (its records and their Ids, its count,
// the last Id it gave: the periods re-made or the level's tariffs and
// components made then taken out would move them), the periods' selection
// and the modified mark.
TEST_F(TarifRefus, UnChangementRefuseNEcritRien) {
  const struct {
    const char* Cas;
    std::function<void(TBaseRefus&)> Preparer;
    std::function<bool(TBaseRefus&)> Changer;
    std::string Boite;
  } Cas[] = {
      {"mars en haute saison",
       [](TBaseRefus& F) {
         TSaison* h = F.B->TableSaison->CreerSaison("Haute", 0x0000FF);
         F.B->TableHebergement->CreerTarifsSaisonPartout(h);
         // Two periods, the later one chosen.
         ASSERT_TRUE(F.B->TablePeriode->InsererPeriode(Jour(2026, 8, 1), Jour(2026, 8, 31), h));
         F.B->TablePeriode->SelectionnerSeul(F.B->TablePeriode->PeriodeDuJour(Jour(2026, 9, 1))->Id);
       },
       [](TBaseRefus& F) {
         TSaison* h = F.B->TableSaison->SaisonDuJour(Jour(2026, 8, 10));
         return ChangerPeriodes(*F.B, [&] { F.B->TablePeriode->InsererPeriode(Jour(2026, 3, 1), Jour(2026, 3, 31), h); });
       },
       MessagePeriodeFacturee},
      {"nouveau niveau de 4 personnes", [](TBaseRefus& F) { F.B.Niveau(5); },
       [](TBaseRefus& F) { return F.B->TableTarifParPersonne->CreerNiveauSaisi(4, F.B->PremierJour()) != nullptr; },
       MessageNiveauFacture},
      {"niveau de 3 personnes supprimé", [](TBaseRefus&) {},
       [](TBaseRefus& F) {
         TTarifParPersonne* n = F.B->TableTarifParPersonne->NiveauDePersonnes(3);
         return F.B->TableTarifParPersonne->SupprimerNiveau(n);
       },
       MessageNiveauSurFactureValidee},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TBaseRefus F;
    C.Preparer(F);
    F.B->Modifie = 0;
    const TPrixFacture prix = F.Validee->Prix();
    const TEtatBase avant = EtatBase(*F.B);
    const std::vector<int32_t> choisies = [&] {
      std::vector<int32_t> v;
      for (int i = 0; i < F.B->TablePeriode->NombreSelectionnes(); ++i) v.push_back(F.B->TablePeriode->IdSelectionne(i));
      return v;
    }();
    Messages.Vider();
    EXPECT_FALSE(C.Changer(F));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Boite});
    EXPECT_EQ(PartiesChangees(avant, EtatBase(*F.B)), "");
    EXPECT_EQ(F.B->Modifie, 0);
    std::vector<int32_t> apres;
    for (int i = 0; i < F.B->TablePeriode->NombreSelectionnes(); ++i) apres.push_back(F.B->TablePeriode->IdSelectionne(i));
    EXPECT_EQ(apres, choisies);
    EXPECT_EQ(F.Validee->Prix(), prix);
  }
}

// A level goes only when no validated night needs it: the only level of a
// base whose validated invoice has its nights is kept (the invoice's price
// with it), a level no night reaches goes with its tariffs.
TEST_F(TarifRefus, LeSeulNiveauDesNuitsValideesResteEtUnAutrePart) {
  TBaseEssai B;
  THebergement* h = B.Hebergement("Chambre 1");
  B.TarifNuit(h, 2, B->PremierJour(), 8000);
  TVente* v = B.Vente(B.Hote("Dupont", "Jean"), Jour(2026, 3, 2));
  B.Personnes(B.Sejour(v, h, Jour(2026, 3, 2), 2), 2);
  ASSERT_TRUE(B->TableFacture->Valider(v->Facture()));
  const TPrixFacture prix = v->Facture()->Prix();
  ASSERT_GT(prix.MontantSejours, 0);
  TTableTarifParPersonne& niveaux = *B->TableTarifParPersonne;
  ASSERT_EQ(niveaux.Nombre(), 1);
  const TEtatBase avant = EtatBase(*B);
  TTarifParPersonne* seul = niveaux.NiveauSelonIndex(0);
  Messages.Vider();
  EXPECT_FALSE(niveaux.SupprimerNiveau(seul));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageNiveauSurFactureValidee});
  EXPECT_NE(seul, nullptr);
  EXPECT_EQ(PartiesChangees(avant, EtatBase(*B)), "");
  EXPECT_EQ(v->Facture()->Prix(), prix);

  // Five persons: no night of two reaches it.
  TTarifParPersonne* cinq = niveaux.AjouterNiveau(5);
  ASSERT_NE(cinq, nullptr);
  const int tarifs = B->TableTarifHebergement->Nombre();
  Messages.Vider();
  EXPECT_TRUE(niveaux.SupprimerNiveau(cinq));
  EXPECT_EQ(cinq, nullptr);
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(niveaux.Nombre(), 1);
  EXPECT_LT(B->TableTarifHebergement->Nombre(), tarifs);
  EXPECT_EQ(v->Facture()->Prix(), prix);
}

// What the checks keep between two questions (the validated nights walked
// once, each tariff's last validated day) follows what changes after the
// first question: a sale's invoice validated, then its stay moved. Martin's
// sale, its invoice and its stay have Ids that differ from one another
// (another sale with three stays and two invoices comes first). Each state
// asks: whether the 2-person tariff's evolution from 21 May may start on
// 11 or on 20 May instead; whether the pricing rule of a stay across
// tariffs may change; whether 10-11 or 20-21 May may go to the high
// season; whether a validated night needs the 2-person level.
TEST_F(TarifRefus, LesReponsesGardeesSuiventUneFactureValideePuisUnSejourDeplace) {
  TBaseRefus F;
  // The kept answers as they are read (the checking mode would walk each
  // question again beside them).
  SetVerificationPrix(false);
  FixerJour(Jour(2026, 4, 1));
  TVente* autre = F.B.Vente(F.B.Hote("Durand", "Luc"), Jour(2026, 4, 1));
  for (int i = 0; i < 3; ++i) F.B.Sejour(autre, F.Ch3, Jour(2026, 9, 1 + 3 * i), 2);
  ASSERT_NE(NouvelleFactureVente(*F.B, autre->Facture()), nullptr);
  TVente* v = F.B.Vente(F.B.Hote("Martin", "Paul"), Jour(2026, 4, 1));
  TSejour* s = F.B.Sejour(v, F.Ch1, Jour(2026, 5, 10), 2);
  ASSERT_NE(s, nullptr);
  F.B.Personnes(s, 2, 0);
  TFacture* f = v->Facture();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(s->IdFacture(), f->Id);
  EXPECT_NE(v->Id, f->Id);
  EXPECT_NE(s->Id, f->Id);
  EXPECT_NE(s->Id, v->Id);

  TTableTarifCompose& nuits = *F.B->TableTarifHebergement;
  TTableTarifParPersonne& niveaux = *F.B->TableTarifParPersonne;
  TSaison* premiere = F.B->TableSaison->SaisonSelonIndex(0);
  TTarifParPersonne* deux = niveaux.NiveauDePersonnes(2);
  ASSERT_NE(deux, nullptr);
  TTarifCompose* evolution = nuits.AjouterEvolution(Jour(2026, 5, 21), F.Ch1->Id, premiere->Id, deux->Id);
  ASSERT_NE(evolution, nullptr);
  ASSERT_TRUE(evolution->Composants().front()->SetMontant(evolution->Composants().front()->Montant() + 500));
  TSaison* haute = F.B->TableSaison->CreerSaison("Haute", 0x0000FF);
  F.B->TableHebergement->CreerTarifsSaisonPartout(haute);

  // Two nights from that day to the high season, given back when taken.
  const auto hauteSaison = [&](TJour Du) { return SaisonRendue(*F.B, Du, haute, premiere); };
  // The rule inverted, put back when taken.
  const auto regle = [&] {
    const uint8_t ancienne = F.B->TarifDebutSejour;
    const bool prise = ChangerTarifDebutSejour(*F.B, ancienne ? 0 : 1);
    if (prise) {
      EXPECT_TRUE(ChangerTarifDebutSejour(*F.B, ancienne));
    }
    return prise;
  };
  const auto verifier = [&](const char* Etat, bool Debut11, bool Debut20, bool Regle, bool Mai10, bool Mai20,
                            bool Niveau) {
    SCOPED_TRACE(Etat);
    // Each asked twice: the second answer is the kept one. The start days
    // last, so that their answers are still kept when the state changes.
    for (int fois = 0; fois < 2; ++fois) {
      Messages.Vider();
      EXPECT_EQ(regle(), Regle);
      EXPECT_EQ(hauteSaison(Jour(2026, 5, 10)), Mai10);
      EXPECT_EQ(hauteSaison(Jour(2026, 5, 20)), Mai20);
      EXPECT_EQ(niveaux.NiveauSurFactureValidee(deux), Niveau);
      std::vector<std::string> boites;
      if (!Regle) boites.push_back(MessageRegleFacturee);
      if (!Mai10) boites.push_back(MessagePeriodeFacturee);
      if (!Mai20) boites.push_back(MessagePeriodeFacturee);
      EXPECT_EQ(Messages.Textes(), boites);
    }
    for (int fois = 0; fois < 2; ++fois) {
      EXPECT_EQ(nuits.DebutModifiable(evolution, Jour(2026, 5, 11)), Debut11);
      EXPECT_EQ(nuits.DebutModifiable(evolution, Jour(2026, 5, 20)), Debut20);
    }
  };
  verifier("facture ouverte", true, true, true, true, true, false);
  ValiderFacture(*F.B, f);
  ASSERT_TRUE(f->Validee());
  verifier("facture validée", false, true, true, false, true, true);
  F.B->TableSejour->DeplacerSejour(s, Jour(2026, 5, 20));
  ASSERT_EQ(s->PremiereNuit(), Jour(2026, 5, 20));
  verifier("séjour déplacé au 20 mai", false, false, false, true, false, true);
}

// The validated nights kept between two questions follow a write to what
// prices a night, made as a history is built (as no screen may): the
// nights' tariff of "Chambre 1", its extra bed's, March given to a new
// season with its tariffs. Their walks are out of date, walked again when
// asked: the pricing rule, neutral on the one tariff of Dupont's stay, is
// still taken. A meal's, a supplement's, a service's or a stay package's
// tariff leaves them up to date as they are. The tariffs' Ids differ from
// their items' and the unit's.
TEST_F(TarifRefus, LesNuitsGardeesSuiventLesTarifsDesNuitsEtPasCeuxDesRepas) {
  const auto augmenter = [](TTarifCompose* T) {
    ASSERT_NE(T, nullptr);
    TComposantTarif* c = T->Composants().front();
    EXPECT_TRUE(c->SetMontant(c->Montant() + 100));
  };
  const struct {
    const char* Cas;
    std::function<void(TBaseRefus&)> Ecrire;
    bool Nuits;  // the write prices Dupont's nights otherwise
  } Cas[] = {
      {"tarif de nuit de la chambre 1", [&](TBaseRefus& F) { augmenter(F.Nuit()); }, true},
      {"tarif du lit supplémentaire",
       [&](TBaseRefus& F) { augmenter(F.B->TableTarifLitSupp->TarifDuJour(F.Mars2, F.Ch1->Id, 0, 0)); }, true},
      {"mars en haute saison",
       [](TBaseRefus& F) {
         TSaison* h = F.B->TableSaison->CreerSaison("Haute", 0x0000FF);
         F.B->TableHebergement->CreerTarifsSaisonPartout(h);
         F.B->TablePeriode->InsererPeriode(Jour(2026, 3, 1), Jour(2026, 3, 31), h);
       },
       true},
      {"repas", [&](TBaseRefus& F) { augmenter(F.R->TarifDuJour(F.Mars2)); }, false},
      {"supplément", [&](TBaseRefus& F) { augmenter(F.S->TarifDuJour(F.Mars2)); }, false},
      {"prestation", [&](TBaseRefus& F) { augmenter(F.P->Tarif(F.Mars2)); }, false},
      {"forfait séjour", [&](TBaseRefus& F) { augmenter(F.FS->Tarif(F.Mars2)); }, false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TBaseRefus F;
    EXPECT_NE(F.Nuit()->Id, F.Ch1->Id);
    EXPECT_NE(F.R->TarifDuJour(F.Mars2)->Id, F.R->Id);
    // The kept walks as they are read (the checking mode would walk each
    // question again beside them).
    SetVerificationPrix(false);
    TNuitsValideesGardees& nuits = F.B->NuitsValideesGardees();
    // The rule inverted and put back: taken (every stay priced the same
    // both ways), the walks kept.
    const auto regle = [&] {
      const uint8_t ancienne = F.B->TarifDebutSejour;
      Messages.Vider();
      EXPECT_TRUE(ChangerTarifDebutSejour(*F.B, ancienne ? 0 : 1));
      EXPECT_TRUE(ChangerTarifDebutSejour(*F.B, ancienne));
      EXPECT_TRUE(Messages.Textes().empty());
    };
    regle();
    {
      const THistoireTarifs histoire;
      C.Ecrire(F);
    }
    nuits.Rassembler();
    ASSERT_EQ(nuits.Sejours().size(), 1u);
    const TNuitsValideesGardees::TSejourGarde& g = nuits.Sejours().front();
    EXPECT_EQ(g.IdHebergement, F.Ch1->Id);
    EXPECT_EQ(g.Perime, C.Nuits);
    regle();
    // Every walk kept as a fresh one.
    nuits.Actualiser();
    for (const TNuitsValideesGardees::TSejourGarde& x : nuits.Sejours()) {
      EXPECT_FALSE(x.Perime);
      EXPECT_TRUE(ParcourirNuitsSejour(*x.Sejour, *F.B, *x.Sejour->Hebergement()) == x.Nuits);
    }
  }
}

// Each tariff the validated invoice uses is told used, and its deletion
// refused, when the answer is read from the validated nights kept (as users
// run, the checking mode off): an extra bed's tariff is found among the
// extra beds' tariffs a stay's nights take, the unit's nights' among theirs.
// Each group has an evolution from June, which would take the used
// tariff's days were it deleted.
TEST_F(TarifRefus, UnTarifUtiliseLuDesNuitsGardeesNeSeSupprimePas) {
  TBaseRefus F;
  for (const auto& [genre, tarif] : F.TarifsUtilises())
    if (TTarifCompose* t = tarif(); t && genre != TGenreTarif::SupplementEx) {
      SCOPED_TRACE(static_cast<int>(genre));
      EXPECT_NE(t->Table()->AjouterTarif(Jour(2026, 6, 1), t->IdElement(), t->IdNiveau(), t->IdSaison()), nullptr);
    }
  SetVerificationPrix(false);
  F.B->NuitsValideesGardees().Actualiser();
  const TPrixFacture prix = F.Validee->Prix();
  for (const auto& [genre, tarif] : F.TarifsUtilises()) {
    TTarifCompose* t = tarif();
    if (!t) continue;
    SCOPED_TRACE(static_cast<int>(genre));
    TTableTarifCompose* table = t->Table();
    const int32_t id = t->Id;
    const int nombre = table->Nombre();
    EXPECT_TRUE(table->EstUtilise(id));
    TTarifCompose* x = t;
    EXPECT_FALSE(table->SupprimerTarif(x));
    EXPECT_EQ(table->ChercherParId(id), t);
    EXPECT_EQ(table->Nombre(), nombre);
  }
  EXPECT_EQ(F.Validee->Prix(), prix);
}

// What the checks keep of the days validated invoices bill a meal or a
// supplement, between two questions, follows what moves those days: a line
// of the item on an open invoice, that invoice validated, its day moved;
// and the item's tariffs are read as they stand: a tariff added before
// that day takes it. Another item's price rise leaves the answers as they
// were. Each state asks: the first tariff's last validated day and whether
// a validated invoice uses it, the same of the June evolution, whether that
// one may start on 11 May instead. Martin's sale, its invoice and its line
// have Ids that differ from one another.
TEST_F(TarifRefus, LesJoursFacturesGardesSuiventLesLignesValidees) {
  const struct {
    const char* Genre;
    std::function<TTarifCompose*(TBaseRefus&)> Tarif;
    std::function<TTableRelationFactureRessource&(TBaseRefus&)> Lignes;
  } Genres[] = {
      {"repas", [](TBaseRefus& F) { return F.R->TarifDuJour(F.Mars2); },
       [](TBaseRefus& F) -> TTableRelationFactureRessource& { return *F.B->TableRelationFactureRepas; }},
      {"supplément", [](TBaseRefus& F) { return F.S->TarifDuJour(F.Mars2); },
       [](TBaseRefus& F) -> TTableRelationFactureRessource& { return *F.B->TableRelationFactureSupplement; }},
  };
  for (const auto& G : Genres) {
    SCOPED_TRACE(G.Genre);
    TBaseRefus F;
    // The kept days as they are read (the checking mode would walk each
    // question again beside them).
    SetVerificationPrix(false);
    FixerJour(Jour(2026, 4, 1));
    TTarifCompose* premier = G.Tarif(F);
    TTableTarifCompose& tarifs = *premier->Table();
    const int32_t article = premier->IdElement();
    TTarifCompose* juin = tarifs.AjouterEvolution(Jour(2026, 6, 1), article, 0, 0);
    ASSERT_NE(juin, nullptr);
    TVente* autre = F.B.Vente(F.B.Hote("Durand", "Luc"), Jour(2026, 4, 1));
    ASSERT_NE(NouvelleFactureVente(*F.B, autre->Facture()), nullptr);
    TVente* v = F.B.Vente(F.B.Hote("Martin", "Paul"), Jour(2026, 4, 1));
    TFacture* f = v->Facture();
    TTableRelationFactureRessource& lignes = G.Lignes(F);
    TSupplementRessource* jour = lignes.AjouterQuantiteLigne(f->Id, article, Jour(2026, 5, 10), 2);
    ASSERT_NE(jour, nullptr);
    const TRelationFactureRessource* ligne = lignes.TrouverLigne(f->Id, article);
    ASSERT_NE(ligne, nullptr);
    EXPECT_NE(v->Id, f->Id);
    EXPECT_NE(ligne->Id, f->Id);
    EXPECT_NE(ligne->Id, v->Id);

    // The last validated day from a tariff's start, as a date ("" when none).
    const auto dernier = [](const TTarifCompose& T) {
      TJour j = 0;
      return DernierJourUtiliseTarifJours(T, j) ? DateCourte(j) : std::string();
    };
    const auto verifier = [&](const char* Etat, const char* DernierPremier, const char* DernierJuin, bool JuinUtilise,
                              bool Mai11) {
      SCOPED_TRACE(Etat);
      for (int fois = 0; fois < 2; ++fois) {
        EXPECT_EQ(dernier(*premier), DernierPremier);
        EXPECT_TRUE(TarifJoursSurFactureValidee(*premier));
        EXPECT_EQ(dernier(*juin), DernierJuin);
        EXPECT_EQ(TarifJoursSurFactureValidee(*juin), JuinUtilise);
        EXPECT_EQ(tarifs.DebutModifiable(juin, Jour(2026, 5, 11)), Mai11);
      }
    };
    verifier("ligne ouverte", "02/03/2026", "", false, true);
    ValiderFacture(*F.B, f);
    ASSERT_TRUE(f->Validee());
    verifier("facture validée", "10/05/2026", "", false, true);
    ASSERT_TRUE(jour->SetJour(Jour(2026, 5, 20)));
    verifier("jour déplacé au 20 mai", "20/05/2026", "", false, false);
    TTarifCompose* nuit = F.B->TableTarifHebergement->AjouterEvolution(
        Jour(2026, 7, 1), F.Ch3->Id, F.B->TableSaison->SaisonSelonIndex(0)->Id,
        F.B->TableTarifParPersonne->NiveauDePersonnes(2)->Id);
    ASSERT_NE(nuit, nullptr);
    ASSERT_TRUE(nuit->Composants().front()->SetMontant(nuit->Composants().front()->Montant() + 500));
    verifier("nuitée d'une autre chambre augmentée", "20/05/2026", "", false, false);
    // The 20 May goes to the June tariff, started on 15 May.
    {
      const THistoireTarifs histoire;
      ASSERT_TRUE(juin->SetDebut(Jour(2026, 5, 15)));
    }
    verifier("évolution du 15 mai", "20/05/2026", "20/05/2026", true, false);
  }
}

// A person level's checks walk the validated stays whose walks are out of
// date by batches, each batch walked as before the change then tried after
// it: the stay the change would price otherwise comes after more than a
// batch of the stays it reaches and leaves as they were. A hundred
// validated nights of four persons in "Chambre 1" (each at the 4-person
// level whatever the 3-person one does), then, in the case "trois", one
// night of three persons (at the 2-person level without the 3-person one,
// or once it counts five). Every walk is out of date before each question
// (a base-wide change of the prices); each is asked twice so, then once
// with the walks kept.
TEST_F(TarifRefus, LesNiveauxParcourentParLotsLesSejoursPerimes) {
  for (const bool trois : {false, true}) {
    SCOPED_TRACE(trois ? "une nuit de trois personnes après cent de quatre" : "cent nuits de quatre personnes");
    const struct {
      const char* Cas;
      std::function<bool(TTableTarifParPersonne&)> Essayer;  // True: the change may be made
      bool Boite;                                           // a refusal says why
    } Cas[] = {
        {"niveau de 3 personnes retiré",
         [](TTableTarifParPersonne& T) { return !T.NiveauSurFactureValidee(T.NiveauDePersonnes(3)); }, false},
        // Taken, the level is put back to three persons (every stay reached,
        // the 4-person level lying between).
        {"niveau de 3 personnes passé à 5",
         [](TTableTarifParPersonne& T) {
           if (!T.SetPersonnes(T.NiveauDePersonnes(3), 5)) return false;
           EXPECT_TRUE(T.SetPersonnes(T.NiveauDePersonnes(5), 3));
           return true;
         },
         true},
    };
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Cas);
      TBaseEssai B;
      B.Niveau(3);
      B.Niveau(4);
      THebergement* h = B.Hebergement("Chambre 1");
      h->Capacite = 5;
      B.TarifNuit(h, 2, B->PremierJour(), 8000);
      B.TarifNuit(h, 3, B->PremierJour(), 9000);
      B.TarifNuit(h, 4, B->PremierJour(), 9900);
      TVente* v = B.Vente(B.Hote("Dupont", "Jean"), Jour(2026, 1, 2));
      for (int i = 0; i < 100; ++i) B.Personnes(B.Sejour(v, h, Jour(2026, 1, 5) + i, 1), 4);
      if (trois) B.Personnes(B.Sejour(v, h, Jour(2026, 1, 5) + 100, 1), 3);
      ASSERT_TRUE(B->TableFacture->Valider(v->Facture()));
      const TPrixFacture prix = v->Facture()->Prix();
      // The kept walks as they are read (the checking mode would walk
      // every stay beside them).
      SetVerificationPrix(false);
      TNuitsValideesGardees& nuits = B->NuitsValideesGardees();
      nuits.Actualiser();
      ASSERT_EQ(nuits.Sejours().size(), trois ? 101u : 100u);
      TTableTarifParPersonne& niveaux = *B->TableTarifParPersonne;
      for (int fois = 0; fois < 3; ++fois) {
        SCOPED_TRACE(fois < 2 ? "après un changement de toute la base" : "gardé");
        if (fois < 2) {
          B->NoterChangementPrix();
          nuits.Rassembler();
          EXPECT_TRUE(std::all_of(nuits.Sejours().begin(), nuits.Sejours().end(),
                                  [](const TNuitsValideesGardees::TSejourGarde& g) { return g.Perime; }));
        }
        Messages.Vider();
        EXPECT_EQ(C.Essayer(niveaux), !trois);
        EXPECT_EQ(Messages.Textes(), trois && C.Boite ? std::vector<std::string>{MessageNiveauFacture}
                                                     : std::vector<std::string>{});
        std::vector<int32_t> personnes;
        for (int i = 0; i < niveaux.Nombre(); ++i) personnes.push_back(niveaux.NiveauSelonIndex(i)->Personnes());
        EXPECT_EQ(personnes, (std::vector<int32_t>{2, 3, 4}));
        EXPECT_EQ(v->Facture()->Prix(), prix);
      }
      // Every walk kept as a fresh one.
      nuits.Actualiser();
      for (const TNuitsValideesGardees::TSejourGarde& g : nuits.Sejours())
        EXPECT_TRUE(ParcourirNuitsSejour(*g.Sejour, *B, *g.Sejour->Hebergement()) == g.Nuits);
    }
  }
}

// The seasons' check finds the validated stays it reaches by their days,
// from their first night to their last, however long, as they move. Two
// nights from 1 May in "Chambre 3" on Martin's validated invoice, made after
// two nights of "Chambre 1" on 25 and 5 May on Durand's (so that the stays'
// order is not their days'); then Martin's stay lengthened to 22 May, then
// moved to 1 June. Each night is priced by its own day's season. Each state
// asks whether two days from 1, 5, 10, 20 and 25 May and from 10 June may
// go to the high season.
TEST_F(TarifRefus, LesPeriodesTrouventLesSejoursValidesParLeursJours) {
  TBaseRefus F;
  EXPECT_TRUE(ChangerTarifDebutSejour(*F.B, 0));
  // The kept walks as they are read (the checking mode would walk every
  // stay beside them).
  SetVerificationPrix(false);
  FixerJour(Jour(2026, 4, 1));
  TVente* durand = F.B.Vente(F.B.Hote("Durand", "Luc"), Jour(2026, 4, 1));
  for (const int jour : {25, 5}) F.B.Personnes(F.B.Sejour(durand, F.Ch1, Jour(2026, 5, jour), 1), 2);
  ValiderFacture(*F.B, durand->Facture());
  TVente* martin = F.B.Vente(F.B.Hote("Martin", "Paul"), Jour(2026, 4, 1));
  TSejour* s = F.B.Sejour(martin, F.Ch3, Jour(2026, 5, 1), 2);
  ASSERT_NE(s, nullptr);
  F.B.Personnes(s, 2, 0);
  ValiderFacture(*F.B, martin->Facture());
  ASSERT_TRUE(martin->Facture()->Validee());
  ASSERT_TRUE(durand->Facture()->Validee());
  TSaison* premiere = F.B->TableSaison->SaisonSelonIndex(0);
  TSaison* haute = F.B->TableSaison->CreerSaison("Haute", 0x0000FF);
  F.B->TableHebergement->CreerTarifsSaisonPartout(haute);

  // Two days from that day to the high season, given back when taken.
  const auto hauteSaison = [&](TJour Du) { return SaisonRendue(*F.B, Du, haute, premiere); };
  const TJour jours[] = {Jour(2026, 5, 1),  Jour(2026, 5, 5),  Jour(2026, 5, 10),
                         Jour(2026, 5, 20), Jour(2026, 5, 25), Jour(2026, 6, 10)};
  const auto verifier = [&](const char* Etat, std::vector<bool> Pris) {
    SCOPED_TRACE(Etat);
    for (int fois = 0; fois < 2; ++fois) {
      std::vector<bool> pris;
      for (const TJour j : jours) pris.push_back(hauteSaison(j));
      EXPECT_EQ(pris, Pris);
    }
  };
  verifier("deux nuits du 1er mai", {false, false, true, true, false, true});
  F.B->TableSejour->ChangerDerniereNuit(s, Jour(2026, 5, 22));
  ASSERT_EQ(s->DerniereNuit(), Jour(2026, 5, 22));
  verifier("jusqu'au 22 mai", {false, false, false, false, false, true});
  F.B->TableSejour->DeplacerSejour(s, Jour(2026, 6, 1));
  ASSERT_EQ(s->PremiereNuit(), Jour(2026, 6, 1));
  verifier("du 1er au 22 juin", {true, false, true, true, false, false});
}

// The days validated invoices bill a meal, kept between two questions,
// hold across a base-wide change of the prices (a setting that prices
// every invoice again moves no line nor day), but not across a change in
// place that nothing noted, only reported: Dupont's breakfast day moved in
// its stored bytes from 2 to 20 March.
TEST_F(TarifRefus, LesJoursFacturesGardesSuiventUnChangementEnPlaceSignale) {
  TBaseRefus F;
  // The kept days as they are read (the checking mode would walk each
  // question again beside them).
  SetVerificationPrix(false);
  FixerJour(Jour(2026, 4, 1));
  TTarifCompose* tarif = F.R->TarifDuJour(F.Mars2);
  ASSERT_NE(tarif, nullptr);
  TTableRelationFactureRessource& lignes = *F.B->TableRelationFactureRepas;
  const TRelationFactureRessource* ligne = lignes.TrouverLigne(F.Validee->Id, F.R->Id);
  ASSERT_NE(ligne, nullptr);
  std::vector<TKOVAArticle*> jours;
  lignes.PourChaqueJourLigne(ligne->Id, &jours, AjouterArticleListe);
  ASSERT_EQ(jours.size(), 1u);
  auto* jour = static_cast<TSupplementRessource*>(jours.front());
  ASSERT_EQ(jour->Jour(), F.Mars2);
  const auto dernier = [&] {
    TJour j = 0;
    return DernierJourUtiliseTarifJours(*tarif, j) ? DateCourte(j) : std::string();
  };
  EXPECT_EQ(dernier(), "02/03/2026");
  F.B->NoterChangementPrix();
  EXPECT_EQ(dernier(), "02/03/2026");
  // The day rewritten in its bytes and read again in place.
  F.B->SetModifie(false);
  TFluxMemoire ecrit;
  TEcritureChamps ecriture(ecrit);
  jour->Champs(ecriture);
  std::vector<uint8_t> octets = ecrit.Donnees();
  ASSERT_EQ(octets.size(), 16u);
  TJour ancien = 0;
  std::memcpy(&ancien, octets.data() + 8, 4);  // the day, after the Id and the line
  ASSERT_EQ(ancien, F.Mars2);
  const TJour nouveau = Jour(2026, 3, 20);
  std::memcpy(octets.data() + 8, &nouveau, 4);
  TFluxMemoire relu(std::move(octets));
  TLectureChamps lecture(relu, VersionFichierCourante);
  jour->Champs(lecture);
  ASSERT_EQ(jour->Jour(), nouveau);
  F.B->SetModifie(false);
  EXPECT_EQ(dernier(), "20/03/2026");
}

}  // namespace

// A validated invoice keeps the figures it was issued with whatever the
// screens change in the tariffs, the seasons' periods, the person levels,
// the VAT rates and the pricing rule: each change is made as its screen
// makes it (the screen's check, then the model's call), on a base with a
// validated invoice billing every kind of priced item and an open invoice
// of its own items. A change that would move the validated invoice is
// refused (or undone); one that reaches only the open invoice prices it
// anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/Periode.h"
#include "model/Prestation.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Repas.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// The postings of a sale's pieces, one text each.
class TRecepteurTextes : public TRecepteurPassation {
public:
  std::vector<std::string> Lignes;
  void OuvrirVente(TVente& Vente, TJour Date) override {
    Lignes.push_back("vente " + std::to_string(Vente.Id) + " " + std::to_string(Date));
  }
  void OuvrirDepense(TDepense&) override {}
  void Passer(const TPassation& P) override {
    Lignes.push_back(std::to_string(P.Journal ? P.Journal->Id : 0) + " " + std::to_string(P.Compte ? P.Compte->Id : 0) +
                     " " + std::to_string(P.Montant) + (P.AuCredit ? " C " : " D ") + std::to_string(P.TVA ? P.TVA->Id : 0));
  }
  void Fermer() override { Lignes.push_back("fin"); }
};

// What an invoice shows and posts: its figures, its VAT by rate, its
// sale's postings, its number and seal.
struct TFiguresFacture {
  TPrixFacture Prix;
  TTVAFacture TVA;
  std::vector<std::string> Postes;
  int32_t Numero = 0;
  std::string Sceau;
  bool operator==(const TFiguresFacture&) const = default;
};

TFiguresFacture Figures(TKOVABase& B, TFacture& F) {
  TFiguresFacture r{F.Prix(), F.TVAParTaux(), {}, F.Numero, F.Sceau};
  TRecepteurTextes postes;
  if (TVente* v = F.Vente()) TPassationExercice(B, postes).PasserToutesPieces(*v);
  r.Postes = std::move(postes.Lignes);
  return r;
}

// The figures as the invoice prints them: its total, its VAT by rate, its
// number (the seal and postings compared whole).
std::string Texte(const TFiguresFacture& F) {
  std::string t = "total " + FormaterMontant(F.Prix.TotalDu) + ", TVA";
  for (const TTauxFacture& r : F.TVA.Client)
    t += " " + FormaterMontant(r.TVA) + " à " + FormaterMontant(r.Taux) + " % sur " + FormaterMontant(r.TTC) + ";";
  return t + " n° " + std::to_string(F.Numero);
}

class FactureValideeTarifsTest : public TestKova {};

// The base: levels of 1, 2 and 3 persons; each table of tariffs numbers
// its tariffs apart from their items (as in a file that has lived), so that
// an item's Id taken for its tariff's, or the reverse, finds nothing.
// "Chambre 1" (its 3-person tariff inactive, so that three persons take the
// 2-person night of 80,00 and an extra bed of 15,00; a dearer 2-person night
// from 3 March), with a water meter whose price changed on 2 March;
// "Chambre 2" (60,00 for two); "Chambre 3" sold in a stay package;
// "Chambre 4" whose 2-person tariff is inactive (three persons take the
// 1-person night of 50,00, the 3-person one costing 120,00); "Chambre 5"
// whose 2- and 3-person tariffs are inactive, so that three persons take its
// 1-person night of 80,00 at 10 % of VAT, a tariff that starts only on
// 10 March and so prices the nights before (its 2-person night costs the
// same at 20 %).
// The validated invoice (Dupont, March): three adults two nights in
// "Chambre 1" from 2 March, with a meal, a supplement (its tariff starting
// only on 10 March), a service, a service sold in a service package, a
// meter reading, an extra supplement; a night of "Chambre 3" in a stay
// package; three persons a night in "Chambre 4"; two adults and a child two
// nights in "Chambre 5" with 10 % off.
// The open invoice (Martin, April): two adults two nights in "Chambre 2"
// with a meal, a supplement and a service of their own.
struct TBaseFigee {
  TBaseEssai B;
  THebergement *Ch1 = nullptr, *Ch2 = nullptr, *Ch3 = nullptr, *Ch4 = nullptr, *Ch5 = nullptr;
  TFacture *Validee = nullptr, *Ouverte = nullptr;
  TRepas *Rv = nullptr, *Rn = nullptr;
  TSupplement *Sv = nullptr, *Sn = nullptr;
  TPrestation *Pv = nullptr, *Pn = nullptr;
  TForfaitPrestation* FP = nullptr;
  TCompteur* Eau = nullptr;
  TForfaitSejour* FS = nullptr;
  TSupplementEx* Xv = nullptr;
  const TJour Mars2 = Jour(2026, 3, 2), Avril1 = Jour(2026, 4, 1);

  TBaseFigee() {
    int32_t decalage = 100;
    for (TTableArticle* t : std::initializer_list<TTableArticle*>{
             B->TableTarifHebergement.get(), B->TableTarifLitSupp.get(), B->TableTarifRepas.get(),
             B->TableTarifSupplement.get(), B->TableTarifSupplementEx.get(), B->TableTarifPrestation.get(),
             B->TableTarifForfaitPrestation.get(), B->TableTarifForfaitSejour.get(), B->TableTarifCompteur.get()}) {
      t->DernierId += decalage;
      decalage += 100;
    }
    B.Niveau(1);
    B.Niveau(3);
    TTableTarifCompose& nuits = *B->TableTarifHebergement;
    const int32_t saison = B->TableSaison->SaisonSelonIndex(0)->Id;
    const auto niveau = [&](int P) { return B->TableTarifParPersonne->NiveauDePersonnes(P)->Id; };
    Ch1 = B.Hebergement("Chambre 1");
    Ch1->Capacite = 4;
    B.TarifNuit(Ch1, 2, B->PremierJour(), 8000);
    B.TarifNuit(Ch1, 2, Jour(2026, 3, 3), 9000);
    nuits.TarifDuJour(B->PremierJour(), Ch1->Id, saison, niveau(3))->SetActif(0);
    B.TarifLitSupp(Ch1, B->PremierJour(), 1500, "70613");
    Ch2 = B.Hebergement("Chambre 2");
    B.TarifNuit(Ch2, 2, B->PremierJour(), 6000);
    Ch3 = B.Hebergement("Chambre 3");
    Ch4 = B.Hebergement("Chambre 4");
    Ch4->Capacite = 4;
    B.TarifNuit(Ch4, 1, B->PremierJour(), 5000);
    B.TarifNuit(Ch4, 3, B->PremierJour(), 12000);
    nuits.TarifDuJour(B->PremierJour(), Ch4->Id, saison, niveau(2))->SetActif(0);
    Ch5 = B.Hebergement("Chambre 5");
    Ch5->Capacite = 4;
    B.TarifNuit(Ch5, 1, B->PremierJour(), 8000, "70613")->SetDebut(Jour(2026, 3, 10));
    B.TarifNuit(Ch5, 2, B->PremierJour(), 8000);
    nuits.TarifDuJour(B->PremierJour(), Ch5->Id, saison, niveau(2))->SetActif(0);
    nuits.TarifDuJour(B->PremierJour(), Ch5->Id, saison, niveau(3))->SetActif(0);

    // The validated invoice.
    TVente* v = B.Vente(B.Hote("Dupont", "Jean"), Mars2);
    TSejour* s = B.Sejour(v, Ch1, Mars2, 2);
    B.Personnes(s, 3);
    Rv = Repas(B.LigneRepas(v, 1200, Mars2));
    B.Prix(Rv->TarifDuJour(Mars2), 1200, "70613");
    Sv = Supplement(B.LigneSupplement(v, 500, Mars2));
    Sv->TarifDuJour(Mars2)->SetDebut(Jour(2026, 3, 10));
    Pv = Prestation(B.LignePrestation(v, 3000, Mars2));
    TRelationFactureRessource* lf = B.LignePrestation(v, 1000, Mars2);
    FP = B->TableForfaitPrestation->NouveauForfait();
    B.Prix(FP->Tarif(Mars2), 4000, "70612");
    EXPECT_TRUE(lf->FixerForfait(FP));
    Ch1->SetAvecCompteur(1);
    Eau = B->TableCompteur->NouveauCompteur();
    B.Prix(Eau->Tarif(Mars2), 15, "70612");
    B.Prix(B->TableTarifCompteur->AjouterTarif(Mars2, Eau->Id, 0, 0), 20, "70613");
    EXPECT_NE(B->TableSupplementCompteur->FixerReleves(s->Id, Eau->Id, 1200, 1150), nullptr);
    Xv = B.SupplementEx(v, "Bouquet", 700, "70612");
    FS = B->TableForfaitSejour->NouveauForfait();
    B.Prix(FS->Tarif(Mars2), 15000, "70612");
    EXPECT_NE(B->TableRelationSejourForfait->AjouterRelation(B.Sejour(v, Ch3, Mars2, 1), FS), nullptr);
    B.Personnes(B.Sejour(v, Ch4, Mars2, 1), 3);
    TSejour* s5 = B.Sejour(v, Ch5, Mars2, 2);
    B.Personnes(s5, 2, 1);
    s5->FixerTauxRemiseHebergement(1000);
    Validee = v->Facture();
    EXPECT_TRUE(B->TableFacture->Valider(Validee));
    EXPECT_TRUE(Validee->Validee());

    // The open invoice.
    TVente* n = B.Vente(B.Hote("Martin", "Paul"), Avril1);
    B.Personnes(B.Sejour(n, Ch2, Avril1, 2), 2);
    Rn = Repas(B.LigneRepas(n, 900, Avril1));
    Sn = Supplement(B.LigneSupplement(n, 400, Avril1));
    Pn = Prestation(B.LignePrestation(n, 2500, Avril1));
    Ouverte = n->Facture();
  }

  TRepas* Repas(const TRelationFactureRessource* L) { return L ? B->TableRepas->RepasParId(L->IdArticle()) : nullptr; }
  TSupplement* Supplement(const TRelationFactureRessource* L) {
    return L ? B->TableSupplement->SupplementParId(L->IdArticle()) : nullptr;
  }
  TPrestation* Prestation(const TRelationFactureRessource* L) {
    return L ? B->TablePrestation->PrestationParId(L->IdArticle()) : nullptr;
  }
  TTarifCompose* Nuit(THebergement* H, int Personnes) {
    return B->TableTarifHebergement->TarifDuJour(B->PremierJour(), H->Id, B->TableSaison->SaisonSelonIndex(0)->Id,
                                                 B->TableTarifParPersonne->NiveauDePersonnes(Personnes)->Id);
  }

  // As the rates view, the supplement and meal lists and the accommodation
  // list change a rate: refused when it may no longer be modified today,
  // else its first component raised by 1,00 in the composition editor.
  bool Augmenter(TTarifCompose* T) {
    if (!T || !T->Table()->TarifModifiable(T, Aujourdhui())) return false;
    TComposantTarif* c = T->Composants().front();
    c->SetMontant(c->Montant() + 100);
    return true;
  }
  // As the accommodation list turns a unit's tariff on: refused when the
  // flag may not change.
  bool Activer(TTarifCompose* T) {
    if (!B->TableTarifHebergement->TarifActivable(T)) return false;
    T->SetActif(1);
    return true;
  }
  // As the rates view adds a rate of an item (from the first day it may
  // start, today at the earliest), then the rate dialog's date strip moves
  // it to that day.
  bool NouveauTarifAvance(TTableTarifCompose& Tarifs, int32_t Element, TJour Jour) {
    TTarifCompose* n =
        Tarifs.AjouterTarif(std::max(Tarifs.PremierJourNouveauTarif(Element, 0, 0), Aujourdhui()), Element, 0, 0);
    if (!n) return false;
    n->Composants().front()->SetMontant(2000);
    if (!Tarifs.DebutModifiable(n, Jour)) return false;
    n->SetDebut(Jour);
    return true;
  }
  // As the accommodation list copies a unit's 2-person rate onto another
  // unit from the rate date.
  bool Copier(THebergement* Source, THebergement* Cible, TJour DateTarif) {
    B->TableHebergement->SelectionnerSeul(Source->Id);
    return B->TableHebergement->CopierTarifHebergement(Cible, DateTarif, B->TableSaison->SaisonSelonIndex(0),
                                                       B->TableTarifParPersonne->NiveauDePersonnes(2));
  }
  // As the seasons screen gives days to a new season "Haute" whose
  // 2-person nights cost 70,00 (its tariffs made for every unit as the
  // season dialog makes them).
  bool Haute(TJour Du, TJour Au) {
    TSaison* h = B->TableSaison->CreerSaison("Haute", 0x0000FF);
    B->TableHebergement->CreerTarifsSaisonPartout(h);
    for (THebergement* u : {Ch1, Ch2, Ch4})
      B.Prix(B->TableTarifHebergement->TarifDuJour(B->PremierJour(), u->Id, h->Id,
                                                   B->TableTarifParPersonne->NiveauDePersonnes(2)->Id),
             7000, "70612");
    return ChangerPeriodes(*B, [&] { B->TablePeriode->InsererPeriode(Du, Au, h); });
  }
};

TEST_F(FactureValideeTarifsTest, AucunChangementDesEcransNeBougeUneFactureValidee) {
  const struct {
    const char* Cas;
    std::function<bool(TBaseFigee&)> Changer;
    bool Fait;     // the change is made
    bool Ouverte;  // and it prices the open invoice anew
  } Cas[] = {
      {"tarif du repas facturé, +1,00 (vue des tarifs)", [](TBaseFigee& F) { return F.Augmenter(F.Rv->TarifDuJour(F.Mars2)); },
       false, false},
      {"tarif du repas de la facture ouverte", [](TBaseFigee& F) { return F.Augmenter(F.Rn->TarifDuJour(F.Avril1)); },
       true, true},
      {"tarif du supplément facturé", [](TBaseFigee& F) { return F.Augmenter(F.Sv->TarifDuJour(F.Mars2)); }, false,
       false},
      {"tarif du supplément de la facture ouverte",
       [](TBaseFigee& F) { return F.Augmenter(F.Sn->TarifDuJour(F.Avril1)); }, true, true},
      {"tarif de la prestation facturée", [](TBaseFigee& F) { return F.Augmenter(F.Pv->Tarif(F.Mars2)); }, false,
       false},
      {"tarif de la prestation de la facture ouverte", [](TBaseFigee& F) { return F.Augmenter(F.Pn->Tarif(F.Avril1)); },
       true, true},
      {"tarif du forfait de prestations", [](TBaseFigee& F) { return F.Augmenter(F.FP->Tarif(F.Mars2)); }, false,
       false},
      {"tarif du compteur", [](TBaseFigee& F) { return F.Augmenter(F.Eau->Tarif(F.Mars2)); }, false, false},
      {"tarif du forfait de séjour", [](TBaseFigee& F) { return F.Augmenter(F.FS->Tarif(F.Mars2)); }, false, false},
      {"tarif du supplément hors catalogue", [](TBaseFigee& F) { return F.Augmenter(F.Xv->Tarif()); }, false, false},
      {"nuitée 2 personnes de la chambre facturée", [](TBaseFigee& F) { return F.Augmenter(F.Nuit(F.Ch1, 2)); },
       false, false},
      {"nuitée 2 personnes de la chambre ouverte", [](TBaseFigee& F) { return F.Augmenter(F.Nuit(F.Ch2, 2)); }, true,
       true},
      // Its first tariff prices the nights before its start.
      {"nuitée 1 personne de la chambre facturée, avant son début",
       [](TBaseFigee& F) { return F.Augmenter(F.Nuit(F.Ch5, 1)); }, false, false},
      {"lit supplémentaire de la chambre facturée",
       [](TBaseFigee& F) {
         return F.Augmenter(F.B->TableTarifLitSupp->TarifDuJour(F.Mars2, F.Ch1->Id, 0, 0));
       },
       false, false},
      // Three persons climb through the 2-person level once it is active.
      {"tarif 2 personnes activé (liste des hébergements)", [](TBaseFigee& F) { return F.Activer(F.Nuit(F.Ch4, 2)); },
       false, false},
      // Turned on through the tariff itself: the model refuses it as the
      // list does, though none of the tariff's own days is billed.
      {"tarif 2 personnes activé (modèle)", [](TBaseFigee& F) { return F.Nuit(F.Ch4, 2)->SetActif(1); }, false,
       false},
      // The same amounts at another rate of VAT.
      {"tarif 2 personnes activé, même prix à 20 %", [](TBaseFigee& F) { return F.Activer(F.Nuit(F.Ch5, 2)); }, false,
       false},
      {"nouveau tarif du repas avancé au 1er mars (date du tarif)",
       [](TBaseFigee& F) { return F.NouveauTarifAvance(*F.B->TableTarifRepas, F.Rv->Id, Jour(2026, 3, 1)); }, false,
       false},
      {"nouveau tarif du repas avancé au 1er mai",
       [](TBaseFigee& F) { return F.NouveauTarifAvance(*F.B->TableTarifRepas, F.Rv->Id, Jour(2026, 5, 1)); }, true,
       false},
      // The new tariff would become the group's first and price the days
      // before the 10 March one, the 2 March supplement with them.
      {"nouveau tarif du supplément facturé avancé au 5 mars, avant le premier",
       [](TBaseFigee& F) { return F.NouveauTarifAvance(*F.B->TableTarifSupplement, F.Sv->Id, Jour(2026, 3, 5)); },
       false, false},
      {"tarif copié sur la chambre facturée", [](TBaseFigee& F) { return F.Copier(F.Ch2, F.Ch1, Jour(2026, 1, 1)); },
       false, false},
      // Under the rule of the first day's tariff, the stay's last night is
      // priced on 2 March.
      {"tarif copié sur la chambre facturée au jour tarifé de sa dernière nuit",
       [](TBaseFigee& F) { return F.Copier(F.Ch2, F.Ch1, F.Mars2); }, false, false},
      {"tarif copié sur la chambre ouverte", [](TBaseFigee& F) { return F.Copier(F.Ch1, F.Ch2, Jour(2026, 1, 1)); },
       true, true},
      {"tarif de chaque nuit au lieu du premier jour (options)",
       [](TBaseFigee& F) { return ChangerTarifDebutSejour(*F.B, 0); }, false, false},
      {"période de haute saison en mars", [](TBaseFigee& F) { return F.Haute(Jour(2026, 3, 1), Jour(2026, 3, 31)); },
       false, false},
      {"période de haute saison en avril", [](TBaseFigee& F) { return F.Haute(Jour(2026, 4, 1), Jour(2026, 4, 30)); },
       true, true},
      {"niveau d'une personne supprimé (liste des niveaux)",
       [](TBaseFigee& F) {
         TTableTarifParPersonne& t = *F.B->TableTarifParPersonne;
         TTarifParPersonne* n = t.NiveauDePersonnes(1);
         if (t.NiveauUtilise(n) || t.NiveauSurFactureValidee(n)) return false;
         return t.SupprimerNiveau(n);
       },
       false, false},
      {"compteurs de la chambre facturée retirés (fiche de l'hébergement)",
       [](TBaseFigee& F) {
         if (F.Ch1->CompteursSurFactureValidee()) return false;
         F.Ch1->SetAvecCompteur(0);
         return true;
       },
       false, false},
      {"taux de TVA à 20 % changé (options)",
       [](TBaseFigee& F) {
         TTVA* tva = F.B->TableTVA->ChercherParId(F.B->TableCompte->ChercherParNumero("70612")->IdTVA());
         if (F.B->TableTVA->SurFactureValidee(tva)) return false;
         tva->SetTaux(1960);
         return true;
       },
       false, false},
      {"TVA du compte 70613 changée (plan comptable)",
       [](TBaseFigee& F) {
         TCompte* c = F.B->TableCompte->ChercherParNumero("70613");
         if (c->TarifsSurFactureValidee()) return false;
         c->SetIdTVA(F.B->TableCompte->ChercherParNumero("70612")->IdTVA());
         return true;
       },
       false, false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TBaseFigee F;
    ASSERT_TRUE(F.Validee->Validee());
    const TFiguresFacture avant = Figures(*F.B, *F.Validee);
    const TPrixFacture ouverteAvant = F.Ouverte->Prix();
    ASSERT_GT(avant.Prix.TotalDu, 0);
    EXPECT_EQ(C.Changer(F), C.Fait);
    F.B->SetModifie(false);
    const TFiguresFacture apres = Figures(*F.B, *F.Validee);
    EXPECT_TRUE(apres == avant) << "the validated invoice moved: " << Texte(avant) << " -> " << Texte(apres);
    EXPECT_EQ(F.Ouverte->Prix().TotalDu != ouverteAvant.TotalDu, C.Ouverte);
    // The figures the file would give back once read again.
    auto relue = F.B.Relue();
    TFacture* v = relue->TableFacture->FactureParId(F.Validee->Id);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Prix(), avant.Prix);
  }
}

}  // namespace

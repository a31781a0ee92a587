// An invoice priced in one pass against its per-total functions, on sales
// with children, extra beds, two VAT rates, discounts, partners, tourist
// taxes, lines, extra supplements, vouchers and payments; its kept figures
// priced again after each kind of edit, and the checking mode stopping the
// program on a kept figure that an unnoticed change made stale.
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/FactureAvoir.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/VersionFichier.h"
#include "support/BaseEssai.h"
#include "support/PrixReference.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

const TJour Mai1 = Jour(2027, 5, 1);

// A component's amount changed in its stored bytes and the record read again
// in place from them: a change that no setter sees, left unnoted.
void RelireMontantEnPlace(TComposantTarif& C, int32_t Montant) {
  TFluxMemoire ecrit;
  TEcritureChamps ecriture(ecrit);
  C.Champs(ecriture);
  std::vector<uint8_t> octets = ecrit.Donnees();
  ASSERT_EQ(octets.size(), 16u);
  std::memcpy(octets.data() + 12, &Montant, 4);  // the amount, last of the record
  TFluxMemoire relu(std::move(octets));
  TLectureChamps lecture(relu, VersionFichierCourante);
  C.Champs(lecture);
  ASSERT_EQ(C.Montant(), Montant);
}

class PrixFactureTest : public TestKova {
protected:
  // A unit for six persons: two persons 80,00 a night (60,00 at 20 %, 20,00
  // at 10 %), three persons 95,00, extra beds 15,00 at 10 %; from 4 May the
  // two persons' night costs 90,00 and the extra bed 20,00.
  static THebergement* Unite(TBaseEssai& B, const std::string& Nom = "Chambre 1") {
    THebergement* h = B.Hebergement(Nom);
    h->Capacite = 6;
    TTarifCompose* deux = B.TarifNuit(h, 2, B->PremierJour(), 6000, "70612");
    B.Composant(deux, 2000, "70613");
    B.TarifNuit(h, 3, B->PremierJour(), 9500);
    B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
    B.TarifNuit(h, 2, Mai1 + 3, 9000);
    B.TarifLitSupp(h, Mai1 + 3, 2000, "70613");
    return h;
  }

  // The invoice's one-pass figures equal its per-total functions, and each
  // stay's parts its own functions.
  static void Comparer(const TFacture& F) {
    const TPrixFacture un = F.CalculerPrix();
    const TPrixFacture ref = PrixReference(F);
    EXPECT_EQ(DifferencePrix(un, ref), "");
    std::vector<TKOVAArticle*> sejours;
    F.PourChaqueSejour(&sejours, AjouterArticleListe);
    for (const TKOVAArticle* a : sejours) {
      const auto& s = *static_cast<const TSejour*>(a);
      const TPrixSejour p = s.CalculerPrix();
      EXPECT_EQ(p.MontantHebergement, s.MontantHebergement());
      EXPECT_EQ(p.MontantLitSupp, s.MontantLitSupp());
      EXPECT_EQ(p.MontantClient, s.MontantClient());
      EXPECT_EQ(p.MontantDu, s.MontantDu());
      EXPECT_EQ(p.TVADu, s.TVADu());
      EXPECT_EQ(p.Remises, int64_t{s.RemiseHebergement()} + s.RemiseLitSupp());
      EXPECT_EQ(p.PartPartenaire, int64_t{s.PartPartenaireHebergement()} + s.PartPartenaireLitSupp());
      EXPECT_EQ(p.NetPartenaire, int64_t{s.NetPartenaireHebergement()} + s.NetPartenaireLitSupp());
    }
  }
};

}  // namespace

TEST_F(PrixFactureTest, OnePassEqualsTheTotalsOneByOne) {
  using TPreparer = std::function<void(TBaseEssai&, TVente*, TSejour*)>;
  const struct {
    const char* Nom;
    TPreparer Preparer;
  } cas[] = {
      {"deux adultes", [](TBaseEssai&, TVente*, TSejour*) {}},
      {"enfants et lits supplémentaires, une nuit sans enfant",
       [](TBaseEssai& B, TVente*, TSejour* S) {
         B.Personnes(S, 3, 2, 1);
         B->TableSejour->SetNombreJour(S, 1, 0, Mai1 + 1);
       }},
      {"remise en montant sur les nuits, en taux sur les lits",
       [](TBaseEssai& B, TVente*, TSejour* S) {
         B.Personnes(S, 2, 3);
         S->FixerMontantRemiseHebergement(1234);
         S->FixerTauxRemiseLitSupp(1500);
       }},
      {"remise en taux sur les nuits, en montant sur les lits",
       [](TBaseEssai& B, TVente*, TSejour* S) {
         B.Personnes(S, 4, 1);
         S->FixerTauxRemiseHebergement(1250);
         S->FixerMontantRemiseLitSupp(2222);
       }},
      {"tarif du jour d'arrivée avec des enfants",
       [](TBaseEssai& B, TVente*, TSejour* S) {
         B->TarifDebutSejour = 1;
         B.Personnes(S, 2, 2);
         B->TableSejour->SetNombreJour(S, 1, 0, Mai1);
       }},
      {"partenaire prépayé sur les nuits et les lits",
       [](TBaseEssai& B, TVente* V, TSejour* S) {
         B.Personnes(S, 3, 1);
         B.Partenaire(V, "Agence", 2000, 1000, true);
       }},
      {"partenaire non prépayé sur les nuits",
       [](TBaseEssai& B, TVente* V, TSejour* S) {
         B.Personnes(S, 2, 2);
         B.Partenaire(V, "Agence", 1500, -1, false);
       }},
      {"hébergement non facturé, lits non facturés",
       [](TBaseEssai& B, TVente* V, TSejour* S) {
         B.Personnes(S, 4);
         B->TableSejour->BasculerFacturationLitSupp(S);
         TSejour* autre = B.Sejour(V, Unite(B, "Chambre 2"), Mai1, 2);
         B->TableSejour->BasculerFacturation(autre);
       }},
      {"taxes de séjour forfaitaire et en pourcentage, comptées puis à part",
       [](TBaseEssai& B, TVente*, TSejour* S) {
         THebergement* h = S->Hebergement();
         B.TaxeForfait(h, 1, 80);
         B.TaxeForfait(h, 2, 40);
         B.TaxePourcentage(h, 500, 250);
         B.Personnes(S, 3, 2);
         B->TaxeSejourSeparee = 1;
       }},
      {"lignes, remise sur un repas, supplément exceptionnel en double",
       [](TBaseEssai& B, TVente* V, TSejour* S) {
         B.Personnes(S, 2, 1);
         B.LigneRepas(V, 2500, Mai1)->FixerMontantRemise(300);
         B.LigneSupplement(V, 1200, Mai1 + 1)->FixerTauxRemise(1000);
         B.LignePrestation(V, 4000, Mai1 + 2);
         B.SupplementEx(V, "Location de vélos", 5000, "70613", 2);
       }},
      {"paiement, avoir imputé et bon cadeau",
       [](TBaseEssai& B, TVente* V, TSejour* S) {
         B.Personnes(S, 3, 1);
         B.Paiement(V, 5000);
         B.Avoir(V, 1000, V->Facture());
         V->AjouterCoffret(AjouterCoffretCadeau(*B, 12000, 0));
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    TSejour* s = b.Reservation(Unite(b), Mai1, 5);
    TVente* v = s->Vente();
    c.Preparer(b, v, s);
    TFacture* f = v->Facture();
    ASSERT_NE(f, nullptr);
    Comparer(*f);
    // The case really bills something.
    EXPECT_GT(f->CalculerPrix().MontantBrut, 0);
  }
}

TEST_F(PrixFactureTest, KeptFiguresFollowEveryKindOfEdit) {
  // The checking mode left off: a stale figure shows as a failed comparison.
  SetVerificationPrix(false);
  TBaseEssai b;
  THebergement* h = Unite(b);
  TSejour* s = b.Reservation(h, Mai1, 5);
  TVente* v = s->Vente();
  TFacture* f = v->Facture();
  // A water meter on the unit, read once: the case below reads it again in
  // place.
  h->SetAvecCompteur(1);
  TCompteur* eau = b->TableCompteur->NouveauCompteur();
  ASSERT_NE(eau, nullptr);
  eau->Tarif(Mai1)->Composants().front()->SetMontant(15);
  ASSERT_NE(b->TableSupplementCompteur->FixerReleves(s->Id, eau->Id, 1200, 1150), nullptr);
  TRelationFactureRessource* repas = nullptr;
  TTarifTaxeSejour* forfait = nullptr;
  TTarifTaxeSejour* pourcentage = nullptr;
  const int32_t collecte = b->TableCompte->CompteTaxeSejourCollectee()->Id;
  const int32_t reverser = b->TableCompte->CompteTaxeSejourAReverser()->Id;
  TRelationSejourForfait* relation = nullptr;
  TTaxeSejourForfaitaire* taxe = nullptr;
  // The first stay of the sale's invoice of the moment (a re-issue moves
  // the stays onto a copy).
  auto sejourCourant = [&] {
    std::vector<TKOVAArticle*> sejours;
    v->Facture()->PourChaqueSejour(&sejours, AjouterArticleListe);
    return sejours.empty() ? nullptr : static_cast<TSejour*>(sejours.front());
  };
  TCoffretCadeau* coffret = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> modifications = {
      // A price typed in a tariff's editor: the component's setter notes it,
      // the editor reports the change.
      {"prix tapé dans un tarif", [&] {
         h->TarifDuJour(Mai1, 2)->Composants().front()->SetMontant(6600);
         b->SetModifie(false);
       }},
      // A change made in place that nothing noted, only reported: every
      // invoice is priced again.
      {"changement en place seulement signalé", [&] {
         b->SetModifie(false);
         RelireMontantEnPlace(*h->TarifDuJour(Mai1, 2)->Composants().front(), 6500);
         b->SetModifie(false);
       }},
      {"personnes d'une nuit", [&] { b->TableSejour->SetNombreJour(s, 1, 2, Mai1 + 2); }},
      {"adultes du séjour", [&] { b->TableSejour->SetNbAdultes(s, 3); }},
      {"remise sur les nuits", [&] { s->FixerTauxRemiseHebergement(1000); }},
      {"remise sur les lits", [&] { s->FixerMontantRemiseLitSupp(500); }},
      {"nuit ajoutée", [&] { b->TableSejour->ChangerDerniereNuit(s, Mai1 + 6); }},
      {"relevé de compteur", [&] { b->TableSupplementCompteur->FixerReleves(s->Id, eau->Id, 1300, 1150); }},
      {"ligne de repas", [&] { repas = b.LigneRepas(v, 2500, Mai1); }},
      // The lines' table settles and takes back in place.
      {"règlement réparti sur les lignes", [&] {
         int32_t montant = 1000;
         b->TableRelationFactureRepas->RepartirReglement(f->Id, montant);
       }},
      {"règlement repris sur les lignes", [&] {
         int32_t montant = 400;
         b->TableRelationFactureRepas->RetirerReglement(f->Id, montant);
       }},
      {"réglages d'une ligne effacés", [&] { b->TableRelationFactureRepas->InitialiserLigne(f->Id, repas->IdArticle(), -1); }},
      {"supplément exceptionnel", [&] { b.SupplementEx(v, "Vélo", 1500, "70613", 3); }},
      {"tarif du jour d'arrivée", [&] {
         b->TarifDebutSejour = 1;
         b->SetModifie(false);
       }},
      {"nouveau prix de nuit", [&] { b.Prix(b.TarifNuit(h, 3, b->PremierJour(), 9500), 9900, "70612"); }},
      {"partenaire", [&] { b.Partenaire(v, "Agence", 2000, 1000, true); }},
      // The voucher makes the invoice definitive: the payment counts in it.
      {"bon cadeau", [&] { v->AjouterCoffret(AjouterCoffretCadeau(*b, 3000, 0)); }},
      // Cancelling it takes back, in place, what it settled on the stays.
      {"bon annulé", [&] {
         std::vector<TKOVAArticle*> bons;
         v->Facture()->PourChaqueCoffret(&bons, AjouterArticleListe);
         ASSERT_EQ(bons.size(), 1u);
         ASSERT_TRUE(b->TableFacture->AnnulerCoffret(bons.front()));
       }},
      {"paiement", [&] { b.Paiement(v, 7000); }},
      // What the sale has received, read from its current invoice's figures.
      {"montant d'un paiement",
       [&] { EXPECT_TRUE(EnregistrerMontant(*static_cast<TPaiement*>(v->Paiement(0)), 6500)); }},
      {"avoir imputé", [&] { b.Avoir(v, 1200, v->Facture()); }},
      // Tariffs, their components, units: the screens that switch a tariff
      // on or off or the unit's meters wrote in place and only reported the
      // change, which moves nothing once another change of the same edit
      // was noted (here another sale's).
      {"tarif de nuit désactivé", [&] {
         b->NoterChangementPrixFacture();
         h->TarifDuJour(Mai1, 3)->SetActif(0);
         b->SetModifie(false);
       }},
      {"relevés de compteurs arrêtés sur l'unité", [&] {
         b->NoterChangementPrixFacture();
         h->SetAvecCompteur(0);
         b->SetModifie(false);
       }},
      // VAT rates, an account's rate and tourist-tax settings, changed in
      // place by their setters and their tables' operations.
      {"taux de TVA des lits", [&] {
         TTVA* t = b->TableTVA->ChercherParId(b->TableCompte->ChercherParNumero("70613")->IdTVA());
         ASSERT_NE(t, nullptr);
         t->SetTaux(550);
       }},
      {"compte des nuits passé à un autre taux", [&] {
         b->TableRelationCompteTVA->SetIdTVADuCompte(b->TableCompte->ChercherParNumero("70612"), 3);
       }},
      {"taxe de séjour forfaitaire", [&] {
         forfait = b->TableTaxeSejourForfaitaire->CreerTarifHebergement(h->Id, 1, 1, collecte, reverser, 150, Mai1);
         ASSERT_NE(forfait, nullptr);
       }},
      {"montant de la taxe forfaitaire", [&] {
         ASSERT_TRUE(b->TableTarifTaxeSejourForfaitaire->SetMontantForfait(forfait, 180));
       }},
      {"taxe en pourcentage à partir du troisième soir", [&] {
         pourcentage =
             b->TableTaxeSejourPourcentage->CreerTarifHebergement(h->Id, 1, collecte, reverser, 500, 1000, Mai1 + 2);
         ASSERT_NE(pourcentage, nullptr);
       }},
      {"taux de la taxe en pourcentage", [&] {
         ASSERT_TRUE(b->TableTarifTaxeSejourPourcentage->SetTaux(pourcentage, 700));
       }},
      {"plafond de la taxe en pourcentage", [&] {
         ASSERT_TRUE(b->TableTarifTaxeSejourPourcentage->SetPlafond(pourcentage, 300));
       }},
      // Payments, credit notes, gift boxes and their vouchers, sales and
      // invoices: the writers that moved no stamp.
      {"vente plus prépayée par le partenaire", [&] { v->FixerPrepayeePartenaire(0); }},
      {"bon d'un second coffret", [&] { v->AjouterCoffret(coffret = AjouterCoffretCadeau(*b, 2000, 0)); }},
      // The gift boxes' editor writes the value in place.
      {"valeur du coffret changée", [&] { coffret->SetValeur(2600); }},
      // Booked packages, tourist-tax lines: their tables' in-place changes
      // of a stay of the current invoice.
      {"forfait réservé", [&] {
         TForfaitSejour* forfaitSejour = b->TableForfaitSejour->NouveauForfait();
         ASSERT_NE(forfaitSejour, nullptr);
         forfaitSejour->Tarif(b->PremierJour())->Composants().front()->SetMontant(15000);
         relation = b->TableRelationSejourForfait->AjouterRelation(sejourCourant(), forfaitSejour);
         ASSERT_NE(relation, nullptr);
       }},
      {"unité de forfait ajoutée", [&] { b->TableRelationSejourForfait->AjouterUnite(relation); }},
      {"unité de forfait retirée", [&] { b->TableRelationSejourForfait->RetirerUnite(relation); }},
      {"taxe de séjour", [&] {
         taxe = b.TaxeForfait(h, TTableStatutHote::IdAdulte, 150);
         ASSERT_NE(taxe, nullptr);
         ASSERT_NE(b->TableSupplementTaxeForfaitaire->AjouterPersonnes(sejourCourant()->Id, taxe->Id, 2, Mai1), nullptr);
       }},
      {"personnes ajoutées à une ligne de taxe", [&] {
         b->TableSupplementTaxeForfaitaire->AjouterPersonnes(sejourCourant()->Id, taxe->Id, 1, Mai1);
       }},
      {"personnes retirées d'une ligne de taxe", [&] {
         b->TableSupplementTaxeForfaitaire->RetirerPersonnes(sejourCourant()->Id, taxe->Id, 2, Mai1);
       }},
      {"personnes d'une ligne de taxe fixées", [&] {
         b->TableSupplementTaxeForfaitaire->FixerPersonnes(sejourCourant()->Id, taxe->Id, 4, Mai1);
       }},
      {"ligne de taxe basculée", [&] { b->TableSupplementTaxeForfaitaire->BasculerLignes(sejourCourant()->Id, taxe->Id); }},
  };
  // The kept account, VAT and tourist-tax groups against groups made
  // afresh: "" when alike, else the first that differs.
  auto groupesPerimes = [&](const TFacture& F) -> std::string {
    TTableGroupeCompte comptes(&*b);
    F.RepartirParCompte(comptes);
    TTableGroupeTVA client(&*b), partenaire(&*b);
    F.AjouterGroupesTVAClient(client);
    F.AjouterGroupesTVAPartenaire(partenaire);
    TTableGroupeTaxe taxes(&*b);
    F.AjouterGroupesTaxe(taxes);
    // Both VAT sides added into one table, as a sale's VAT is posted.
    TTableGroupeTVA ensemble(&*b);
    F.AjouterGroupesTVAClient(ensemble);
    F.AjouterGroupesTVAPartenaire(ensemble);
    const auto& gc = F.GroupesCompte();
    if (gc.size() != size_t(comptes.Nombre())) return "comptes";
    for (int i = 0; i < comptes.Nombre(); ++i)
      if (gc[size_t(i)].IdCompte != comptes.Groupe(i)->IdCompte || gc[size_t(i)].Montant != comptes.Groupe(i)->Montant ||
          gc[size_t(i)].Remise != comptes.Groupe(i)->Remise || gc[size_t(i)].Quantite != comptes.Groupe(i)->Quantite ||
          gc[size_t(i)].MontantHT(*b) != comptes.Groupe(i)->MontantHT())
        return "comptes";
    for (const auto& [garde, frais, nom] : {std::tuple{&F.GroupesTVAClient(), &client, "TVA client"},
                                            std::tuple{&F.GroupesTVAPartenaire(), &partenaire, "TVA partenaire"}}) {
      if (garde->size() != size_t(frais->Nombre())) return nom;
      for (int i = 0; i < frais->Nombre(); ++i)
        if ((*garde)[size_t(i)].IdTVA != frais->Groupe(i)->IdTVA ||
            (*garde)[size_t(i)].Montant != frais->Groupe(i)->Montant ||
            (*garde)[size_t(i)].MontantTVA(*b) != frais->Groupe(i)->MontantTVA())
          return nom;
    }
    // The merged groups: one per rate, each what the single table holds.
    if (F.GroupesTVA().size() != size_t(ensemble.Nombre())) return "TVA";
    for (const TGroupeTVAFacture& g : F.GroupesTVA()) {
      const TGroupeTVA* e = ensemble.ChercherParTVA(g.IdTVA);
      if (!e || e->Montant != g.Montant || e->Deduit != g.Deduit || e->MontantTVA() != g.MontantTVA(*b)) return "TVA";
    }
    const auto& gt = F.GroupesTaxe();
    if (gt.size() != size_t(taxes.Nombre())) return "taxes";
    for (int i = 0; i < taxes.Nombre(); ++i)
      if (gt[size_t(i)].IdTaxe != taxes.Groupe(i)->IdTaxe || gt[size_t(i)].Montant != taxes.Groupe(i)->Montant)
        return "taxes";
    return "";
  };
  for (const auto& [nom, modifier] : modifications) {
    SCOPED_TRACE(nom);
    const TPrixFacture avant = f->Prix();
    (void)f->GroupesCompte();
    modifier();
    f = v->Facture();
    EXPECT_EQ(DifferencePrix(f->Prix(), PrixReference(*f)), "");
    EXPECT_EQ(groupesPerimes(*f), "");
    if (std::string(nom) != "tarif du jour d'arrivée") {
      EXPECT_NE(f->Prix(), avant);
    }
  }
  // Kept while nothing changes: the same figures, not priced again.
  const TPrixFacture* garde = &f->Prix();
  EXPECT_EQ(&f->Prix(), garde);
  SetVerificationPrix(true);
}

// Three edits that only a lucky draw of the random edits would meet: a
// discount typed above the nights' gross (the kept discount is the gross,
// as the per-total functions say), an extra-bed discount rate typed in the
// stay's editor (its setter alone moves the kept figures), and the tourist
// tax set apart while another change of the same edit was noted (only the
// options in the kept figures' key move them). Each on a sale with
// children, extra beds, two VAT rates and a tourist tax.
TEST_F(PrixFactureTest, KeptFiguresFollowEditsThatOnlyOneKeyPartSees) {
  SetVerificationPrix(false);
  const std::vector<std::pair<const char*, std::function<void(TBaseEssai&, TSejour*)>>> cas = {
      {"remise sur les nuits au-delà du brut",
       [](TBaseEssai&, TSejour* S) { S->FixerMontantRemiseHebergement(S->MontantHebergement() + 5000); }},
      {"taux de remise des lits", [](TBaseEssai&, TSejour* S) { S->FixerTauxRemiseLitSupp(1500); }},
      {"taxe de séjour à part",
       [](TBaseEssai& B, TSejour*) {
         B->NoterChangementPrixFacture();
         B->TaxeSejourSeparee ^= 1;
         B->SetModifie(false);
       }},
  };
  for (const auto& [nom, modifier] : cas) {
    SCOPED_TRACE(nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    TSejour* s = b.Reservation(h, Mai1, 4);
    b.Personnes(s, 3, 2);
    TTaxeSejourForfaitaire* taxe = b.TaxeForfait(h, TTableStatutHote::IdAdulte, 150);
    ASSERT_NE(taxe, nullptr);
    ASSERT_NE(b->TableSupplementTaxeForfaitaire->AjouterPersonnes(s->Id, taxe->Id, 3, Mai1), nullptr);
    b->SetModifie(false);
    const TFacture* f = s->Vente()->Facture();
    ASSERT_GT(s->MontantLitSupp(), 0);
    ASSERT_GT(f->Prix().TotalTaxeSejour, 0);
    const TPrixFacture avant = f->Prix();
    modifier(b, s);
    f = s->Vente()->Facture();
    EXPECT_EQ(DifferencePrix(f->Prix(), PrixReference(*f)), "");
    EXPECT_NE(f->Prix(), avant);
  }
  SetVerificationPrix(true);
}

// The stays' nights and the lines' records walked once for their invoice
// and shared by its kept parts (NuitsFacture.h): once the figures, the VAT
// by rate, the groups and the items were priced, each change that reaches
// what the walks hold (a discount over the nights' sum, a night's or an
// extra bed's or a meal's price, a night's persons, a night more, a tariff
// switched off) shows in the figures and in the VAT by rate asked again.
TEST_F(PrixFactureTest, SharedWalksFollowEveryChangeTheyRead) {
  // The checking mode left off: a stale walk shows as a failed comparison.
  SetVerificationPrix(false);
  const auto premierTarif = [](const TRelationFactureRessource* L) {
    TRelationFactureRessource::TTarifsJours tampon;
    const auto& t = L->TarifsJours(tampon);
    return t.empty() ? nullptr : const_cast<TTarifCompose*>(t.front().first);
  };
  const std::vector<std::pair<const char*, std::function<void(TBaseEssai&, THebergement*, TSejour*,
                                                               TRelationFactureRessource*)>>>
      cas = {
          {"remise sur les nuits",
           [](TBaseEssai&, THebergement*, TSejour* S, TRelationFactureRessource*) {
             S->FixerMontantRemiseHebergement(3000);
           }},
          {"prix de la nuit",
           [](TBaseEssai& B, THebergement* H, TSejour*, TRelationFactureRessource*) {
             H->TarifDuJour(Mai1, 3)->Composants().front()->SetMontant(9900);
             B->SetModifie(false);
           }},
          {"prix du lit supplémentaire",
           [](TBaseEssai& B, THebergement* H, TSejour*, TRelationFactureRessource*) {
             B->TableTarifLitSupp->TarifDuJour(Mai1, H->Id, 0, 0)->Composants().front()->SetMontant(1700);
             B->SetModifie(false);
           }},
          {"prix du repas",
           [&](TBaseEssai& B, THebergement*, TSejour*, TRelationFactureRessource* L) {
             premierTarif(L)->Composants().front()->SetMontant(3100);
             B->SetModifie(false);
           }},
          {"adultes d'une nuit",
           [](TBaseEssai& B, THebergement*, TSejour* S, TRelationFactureRessource*) {
             B->TableSejour->SetNombreJour(S, GenreAdulte, 1, Mai1 + 1);
           }},
          {"nuit ajoutée",
           [](TBaseEssai& B, THebergement*, TSejour* S, TRelationFactureRessource*) {
             B->TableSejour->ChangerDerniereNuit(S, Mai1 + 4);
           }},
          {"tarif de nuit désactivé",
           [](TBaseEssai& B, THebergement* H, TSejour*, TRelationFactureRessource*) {
             B->NoterChangementPrixFacture();
             H->TarifDuJour(Mai1, 3)->SetActif(0);
             B->SetModifie(false);
           }},
      };
  for (const auto& [nom, modifier] : cas) {
    SCOPED_TRACE(nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    TSejour* s = b.Reservation(h, Mai1, 4);
    b.Personnes(s, 3, 2);
    TRelationFactureRessource* repas = b.LigneRepas(s->Vente(), 2500, Mai1);
    ASSERT_NE(repas, nullptr);
    ASSERT_NE(premierTarif(repas), nullptr);
    b->SetModifie(false);
    const TFacture* f = s->Vente()->Facture();
    ASSERT_GT(s->MontantLitSupp(), 0);
    // Every kept part priced, the walks shared by them all.
    const TPrixFacture avant = f->Prix();
    const TTVAFacture tvaAvant = f->TVAParTaux();
    (void)f->GroupesCompte();
    (void)f->Postes();
    modifier(b, h, s, repas);
    f = s->Vente()->Facture();
    // The figures against a pricing that walks afresh, and the per-total
    // functions.
    const TPrixFacture frais = f->CalculerPrix();
    EXPECT_EQ(DifferencePrix(f->Prix(), frais), "");
    EXPECT_EQ(DifferencePrix(f->Prix(), PrixReference(*f)), "");
    EXPECT_NE(f->Prix(), avant);
    // The VAT by rate: the guest's rates add up to what the fresh pricing
    // says the guest owes, and to its VAT.
    const TTVAFacture& tva = f->TVAParTaux();
    EXPECT_NE(tva, tvaAvant);
    int64_t ttc = 0, vat = 0;
    for (const TTauxFacture& t : tva.Client) {
      ttc += t.TTC;
      vat += t.TVA;
    }
    EXPECT_EQ(ttc, frais.TotalDu);
    EXPECT_EQ(vat, frais.TotalTVAClient);
  }
  SetVerificationPrix(true);
}

// The accounts' rates read once per pricing stamp (IdTVADuCompte, asked for
// every account group priced and posted): each write to the links, by the
// chart's setter, the table's operations or a link's own setters, shows in
// the next answer, every account's agreeing with the links themselves.
TEST_F(PrixFactureTest, AccountsRatesFollowEveryChangeOfTheirLinks) {
  // The checking mode left off: a stale answer shows as a failed comparison.
  SetVerificationPrix(false);
  const auto lien = [](TBaseEssai& B, const TCompte* C) {
    const TRelationCompteTVA* l = B->TableRelationCompteTVA->ChercherParCompte(C);
    return l ? l->IdTVA() : 0;
  };
  // An account with a rate, another without; the rate each is given.
  using TChangement = std::function<void(TBaseEssai&, TCompte*, TCompte*, int32_t)>;
  const std::vector<std::pair<const char*, TChangement>> cas = {
      {"autre taux du compte", [](TBaseEssai&, TCompte* C, TCompte*, int32_t T) { C->SetIdTVA(T); }},
      {"taux ôté du compte", [](TBaseEssai&, TCompte* C, TCompte*, int32_t) { C->SetIdTVA(0); }},
      {"taux donné à un compte sans", [](TBaseEssai&, TCompte*, TCompte* S, int32_t T) { S->SetIdTVA(T); }},
      {"lien ajouté à la table",
       [](TBaseEssai& B, TCompte*, TCompte* S, int32_t T) { ASSERT_NE(B->TableRelationCompteTVA->AjouterLien(S->Id, T), nullptr); }},
      {"lien ôté de la table",
       [](TBaseEssai& B, TCompte* C, TCompte*, int32_t) {
         TRelationCompteTVA* l = B->TableRelationCompteTVA->ChercherParCompte(C);
         ASSERT_TRUE(B->TableRelationCompteTVA->SupprimerLien(l));
       }},
      {"taux du lien changé",
       [](TBaseEssai& B, TCompte* C, TCompte*, int32_t T) {
         ASSERT_TRUE(B->TableRelationCompteTVA->ChercherParCompte(C)->SetIdTVA(T));
       }},
      {"lien passé à un autre compte",
       [](TBaseEssai& B, TCompte* C, TCompte* S, int32_t) {
         ASSERT_TRUE(B->TableRelationCompteTVA->ChercherParCompte(C)->SetIdCompte(S->Id));
       }},
  };
  for (const auto& [nom, changer] : cas) {
    SCOPED_TRACE(nom);
    TBaseEssai b;
    b->SetModifie(false);
    TCompte* avec = b->TableCompte->ChercherParNumero("70612");
    ASSERT_NE(avec, nullptr);
    ASSERT_GT(avec->IdTVA(), 0);
    TCompte* sans = nullptr;
    std::vector<std::pair<TCompte*, int32_t>> avant;
    for (TKOVAArticle* a : b->TableCompte->Articles) {
      auto* c = static_cast<TCompte*>(a);
      avant.emplace_back(c, c->IdTVA());
      if (!sans && avant.back().second == 0) sans = c;
    }
    ASSERT_NE(sans, nullptr);
    const int32_t taux = avec->IdTVA() == 3 ? 2 : 3;
    changer(b, avec, sans, taux);
    int changes = 0;
    for (const auto& [c, id] : avant) {
      EXPECT_EQ(c->IdTVA(), lien(b, c)) << c->Numero;
      changes += c->IdTVA() != id;
    }
    EXPECT_GT(changes, 0);
  }
  SetVerificationPrix(true);
}

TEST_F(PrixFactureTest, KeptGroupsFollowTheTouristTaxSettings) {
  // The checking mode left off: a stale group shows as a failed comparison.
  // These edits change where the tax is booked, or whether it is booked,
  // and none of the invoice's totals.
  SetVerificationPrix(false);
  TBaseEssai b;
  THebergement* h = Unite(b);
  TVente* v = b.Reservation(h, Mai1, 3)->Vente();
  TTableTaxeSejourForfaitaire& taxes = *b->TableTaxeSejourForfaitaire;
  TTableTarifTaxeSejour& tarifs = *b->TableTarifTaxeSejourForfaitaire;
  TTarifTaxeSejour* forfait =
      taxes.CreerTarifHebergement(h->Id, 1, 1, b->TableCompte->CompteTaxeSejourCollectee()->Id,
                                  b->TableCompte->CompteTaxeSejourAReverser()->Id, 150, Mai1);
  ASSERT_NE(forfait, nullptr);
  TTaxeSejour* taxe = taxes.ChercherParId(forfait->IdTaxe());
  TCompte* collecte2 = b->TableCompte->AjouterCompte("447102", "Collecte 2");
  TCompte* reverser2 = b->TableCompte->AjouterCompte("447202", "Reverser 2");
  ASSERT_NE(collecte2, nullptr);
  ASSERT_NE(reverser2, nullptr);
  const std::vector<std::pair<const char*, std::function<void()>>> modifications = {
      {"compte de la taxe collectée", [&] { ASSERT_TRUE(tarifs.SetCompteCollecte(forfait, collecte2)); }},
      {"compte de la taxe à reverser", [&] { ASSERT_TRUE(tarifs.SetCompteAReverser(forfait, reverser2)); }},
      {"comptes du jour", [&] {
         taxe->SetCompteCollecteJour(Mai1, b->TableCompte->CompteTaxeSejourCollectee());
         taxe->SetCompteAReverserJour(Mai1, b->TableCompte->CompteTaxeSejourAReverser());
       }},
      {"taxe qui ne s'applique plus", [&] { ASSERT_TRUE(tarifs.SetAppliquee(forfait, 0)); }},
  };
  // Each group as (account or tax, its accounts, amount).
  using TGroupes = std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>;
  auto comptes = [](const TTableGroupeCompte& T) {
    TGroupes r;
    for (int i = 0; i < T.Nombre(); ++i) r.emplace_back(T.Groupe(i)->IdCompte, 0, 0, T.Groupe(i)->Montant);
    return r;
  };
  auto comptesGardes = [](const std::vector<TGroupeCompteFacture>& T) {
    TGroupes r;
    for (const TGroupeCompteFacture& g : T) r.emplace_back(g.IdCompte, 0, 0, g.Montant);
    return r;
  };
  auto parTaxe = [](const TTableGroupeTaxe& T) {
    TGroupes r;
    for (int i = 0; i < T.Nombre(); ++i)
      r.emplace_back(T.Groupe(i)->IdTaxe, T.Groupe(i)->IdCompteCollecte, T.Groupe(i)->IdCompteAReverser,
                     T.Groupe(i)->Montant);
    return r;
  };
  auto parTaxeGardes = [](const std::vector<TGroupeTaxeFacture>& T) {
    TGroupes r;
    for (const TGroupeTaxeFacture& g : T) r.emplace_back(g.IdTaxe, g.IdCompteCollecte, g.IdCompteAReverser, g.Montant);
    return r;
  };
  for (const auto& [nom, modifier] : modifications) {
    SCOPED_TRACE(nom);
    const TFacture* f = v->Facture();
    const std::pair<TGroupes, TGroupes> avant{comptesGardes(f->GroupesCompte()), parTaxeGardes(f->GroupesTaxe())};
    modifier();
    f = v->Facture();
    TTableGroupeCompte frais(&*b);
    f->RepartirParCompte(frais);
    TTableGroupeTaxe fraisTaxes(&*b);
    f->AjouterGroupesTaxe(fraisTaxes);
    EXPECT_EQ(comptesGardes(f->GroupesCompte()), comptes(frais));
    EXPECT_EQ(parTaxeGardes(f->GroupesTaxe()), parTaxe(fraisTaxes));
    EXPECT_NE((std::pair{comptes(frais), parTaxe(fraisTaxes)}), avant);
  }
  SetVerificationPrix(true);
}

TEST_F(PrixFactureTest, AChangeToOneSaleLeavesTheOtherSalesKept) {
  // The checking mode left off: a figure not priced again shows as stale.
  SetVerificationPrix(false);
  TBaseEssai b;
  TSejour* s1 = b.Reservation(Unite(b), Mai1, 3);
  THebergement* h2 = Unite(b, "Chambre 2");
  TSejour* s2 = b.Reservation(h2, Mai1, 3);
  const TFacture* f1 = s1->Vente()->Facture();
  const TFacture* f2 = s2->Vente()->Facture();
  ASSERT_NE(f1, nullptr);
  ASSERT_NE(f2, nullptr);
  const TPrixFacture avant1 = f1->Prix();
  const TPrixFacture avant2 = f2->Prix();
  // The second room's price changed in place and left unnoted: only an
  // invoice priced again can see it.
  TTarifCompose* t2 = h2->TarifDuJour(Mai1, 2);
  ASSERT_NE(t2, nullptr);
  RelireMontantEnPlace(*t2->Composants().front(), t2->Composants().front()->Montant() + 1000);
  ASSERT_NE(f2->CalculerPrix(), avant2);
  // A discount on the first sale prices the first invoice again, and only it.
  s1->FixerTauxRemiseHebergement(1000);
  EXPECT_NE(f1->Prix(), avant1);
  EXPECT_EQ(DifferencePrix(f1->Prix(), PrixReference(*f1)), "");
  EXPECT_EQ(f2->Prix(), avant2);
  // A change of the tariff side prices every invoice again.
  NoterChangementPrix(t2);
  EXPECT_EQ(DifferencePrix(f2->Prix(), PrixReference(*f2)), "");
  SetVerificationPrix(true);
}

TEST_F(PrixFactureTest, TheCheckingModeStopsOnAStaleKeptFigure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetVerificationPrix(true);
        TBaseEssai b;
        THebergement* h = Unite(b);
        TSejour* s = b.Reservation(h, Mai1, 2);
        const TFacture* f = s->Vente()->Facture();
        (void)f->Prix();
        // A priced field written behind the model's back (they are all
        // private: a tariff component read again from changed bytes).
        TComposantTarif* c = h->TarifDuJour(Mai1, 2)->Composants().front();
        RelireMontantEnPlace(*c, c->Montant() + 1000);
        (void)f->Prix();
      },
      "facture [0-9]+, ");
}

// An issued invoice never changes what it shows. Under the checking mode, a
// validated invoice priced again after a write that moves its figures by a
// way the model does not refuse (a record written in place, past the sale's
// re-issue) stops the program, the invoice named by its number; what goes
// on after it is issued does not (a payment, a credit note, an edit through
// the sale, which issues the next invoice), nor a history built within
// THistoireFactures or THistoireTarifs, priced during it or after it.
TEST_F(PrixFactureTest, TheCheckingModeStopsOnAValidatedInvoiceThatMoves) {
  // An open invoice first, so that the validated one's Id is not its
  // number: two nights of two persons in "Chambre 1", validated.
  struct TEmise {
    TBaseEssai B;
    THebergement* H = nullptr;
    TSejour* S = nullptr;
    TVente* V = nullptr;
    const TFacture* F = nullptr;
    TTarifCompose* Nuit = nullptr;
    TEmise() {
      B.Reservation(Unite(B, "Chambre 2"), Mai1, 1);
      H = Unite(B);
      S = B.Reservation(H, Mai1, 2);
      V = S->Vente();
      EXPECT_TRUE(B->TableFacture->Valider(V->Facture()));
      F = V->Facture();
      Nuit = H->TarifDuJour(Mai1, 2);
      (void)F->Prix();
    }
  };
  std::string numero;
  int32_t id = 0;
  {
    SetVerificationPrix(true);
    TEmise e;
    ASSERT_TRUE(e.F->Validee());
    ASSERT_GT(e.F->Numero, 0);
    ASSERT_NE(e.F->Numero, e.F->Id);
    ASSERT_NE(e.Nuit, nullptr);
    numero = e.F->NumeroTexte();
    id = e.F->Id;
  }
  const struct {
    const char* Nom;
    std::function<void(TEmise&)> Ecrire;
    const char* Champ;
  } arrets[] = {
      {"prix de la nuit relu en place",
       [](TEmise& E) {
         TComposantTarif* c = E.Nuit->Composants().front();
         RelireMontantEnPlace(*c, c->Montant() + 1000);
         NoterChangementPrix(E.Nuit);
       },
       "MontantSejours"},
      {"remise écrite sur le séjour validé", [](TEmise& E) { E.S->FixerTauxRemiseHebergement(1000); },
       "RemisesSejours"},
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& a : arrets) {
    SCOPED_TRACE(a.Nom);
    const std::string attendu =
        "facture n° " + numero + " \\(Id " + std::to_string(id) + "\\), " + a.Champ;
    EXPECT_DEATH(
        {
          SetVerificationPrix(true);
          TEmise e;
          a.Ecrire(e);
          (void)e.F->Prix();
        },
        attendu);
  }
  // Facturee: the invoice's billed figures move (else only what settles
  // it, or nothing).
  const struct {
    const char* Nom;
    std::function<void(TEmise&)> Ecrire;
    bool Facturee;
  } suites[] = {
      {"paiement", [](TEmise& E) { E.B.Paiement(E.V, 5000); }, false},
      {"avoir", [](TEmise& E) { ASSERT_NE(E.B->TableFactureAvoir->CreerAvoir(E.V->Id, 500), nullptr); }, false},
      {"remise par la vente, la facture suivante émise",
       [](TEmise& E) {
         EXPECT_TRUE(E.V->FixerTauxRemiseHebergement(E.S, 1000));
         EXPECT_NE(E.V->Facture(), E.F);
       },
       false},
      {"remise écrite sur le séjour validé dans une histoire des factures",
       [](TEmise& E) {
         const THistoireFactures histoire;
         E.S->FixerTauxRemiseHebergement(1000);
       },
       true},
      {"prix relu dans une histoire, tarifé pendant",
       [](TEmise& E) {
         const THistoireTarifs histoire;
         TComposantTarif* c = E.Nuit->Composants().front();
         RelireMontantEnPlace(*c, c->Montant() + 1000);
         NoterChangementPrix(E.Nuit);
         (void)E.F->Prix();
       },
       true},
      {"prix relu dans une histoire, tarifé après",
       [](TEmise& E) {
         const THistoireTarifs histoire;
         TComposantTarif* c = E.Nuit->Composants().front();
         RelireMontantEnPlace(*c, c->Montant() + 1000);
         NoterChangementPrix(E.Nuit);
       },
       true},
  };
  for (const auto& c : suites) {
    SCOPED_TRACE(c.Nom);
    SetVerificationPrix(true);
    TEmise e;
    const TPrixFacture avant = e.F->Prix();
    c.Ecrire(e);
    const TPrixFacture apres = e.F->Prix();
    EXPECT_EQ(apres.PremiereDifferenceEmise(avant) != nullptr, c.Facturee);
    EXPECT_EQ(DifferencePrix(apres, PrixReference(*e.F)), "");
  }
}

TEST_F(PrixFactureTest, AValidatedNightUsesTheLevelThatPricesItWhateverItsPersons) {
  // Levels of two and three persons. A validated stay of five persons (two
  // extra beds on the level of three) and one of a single adult (priced on
  // the level of two, the smallest): each level's tariff prices validated
  // nights that do not hold its persons exactly.
  const struct {
    const char* Nom;
    int Adultes, Enfants, NiveauUtilise;
  } cas[] = {
      {"cinq personnes sur le niveau de trois", 3, 2, 3},
      {"un adulte sur le niveau de deux", 1, 0, 2},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = Unite(b);
    TSejour* s = b.Reservation(h, Mai1, 2);
    b.Personnes(s, c.Adultes, c.Enfants);
    TTableTarifCompose& nuits = *b->TableTarifHebergement;
    TTarifCompose* utilise = h->TarifDuJour(Mai1, c.Adultes + c.Enfants);
    ASSERT_NE(utilise, nullptr);
    ASSERT_EQ(utilise->PersonnesNiveau(), c.NiveauUtilise);
    EXPECT_TRUE(nuits.TarifModifiableHebergement(utilise));
    EXPECT_FALSE(TarifNuitsSurFactureValidee(*utilise));
    ValiderFacture(*b, s->Vente()->Facture());
    EXPECT_TRUE(TarifNuitsSurFactureValidee(*utilise));
    EXPECT_FALSE(nuits.TarifModifiableHebergement(utilise));
    EXPECT_FALSE(nuits.SupprimerTarif(utilise));
    TJour dernier = 0;
    EXPECT_TRUE(DernierJourUtiliseTarifNuits(*utilise, dernier));
    EXPECT_EQ(dernier, Mai1 + 1);
  }
}

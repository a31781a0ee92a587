// The sale's billing operations (the billing page's and the day pages'
// edits, the planning's resizing): each goes to the invoice an edit may
// change, and a validated invoice keeps every figure it had.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// First night of both stays in the fixture, so the dates below read as offsets: Mai1 + 1 is 2 May,
// the three-night stay covers Mai1 to Mai1 + 2, and Mai1 + 3 is the first night outside it.
const TJour Mai1 = Jour(2027, 5, 1);

// A sale whose invoice bills, with children, extra beds, two VAT rates and
// discounts: a stay of three nights from 1 May for three adults and a child
// in a unit of two persons' nights (60,00 at 20 % + 20,00 at 10 %) with
// extra beds at 15,00 (10 %), two a night, 10 % off its nights; a second stay booked in
// a package of 150,00 (20 %) for two; the tourist tax of adults and of
// children (of the first unit only); a meal line (25,00, 3,00 off), a supplement line (12,00, 10 %
// off) and a service line (40,00); a gift-box voucher of 1 000,00, none
// of it settled yet.
struct TVenteFacturee {
  // Each fixture has a base of its own, and the raw pointers below point at records in it. They
  // must not be used once the fixture is gone, which is why the tests keep it in the same scope as
  // the invoices they read.
  TBaseEssai B;
  TVente* V = nullptr;
  // These pointers are set once, while the sale has its first invoice. After a re-issue they still
  // name that validated invoice's stays and relation, not the copy's. The tests depend on it: they
  // hand the old stay to the sale and look up its counterpart on the copy.
  TSejour* S = nullptr;        // the stay with a child and an extra bed
  TSejour* SF = nullptr;       // the stay in a package
  TForfaitSejour* Forfait = nullptr;
  TRelationSejourForfait* R = nullptr;
  TTaxeSejourForfaitaire* TaxeAdultes = nullptr;
  TTaxeSejourForfaitaire* TaxeEnfants = nullptr;
  // Item ids, not line pointers: an id finds the line on the validated invoice and on its copy
  // alike, where a pointer would stay with one of them.
  int32_t Repas = 0, Supplement = 0, Prestation = 0;  // the lines' items

  // The amounts are in cents and the rates in hundredths of a percent (1000 is 10 %). The expected
  // figures of every test below derive from those set here, so changing one means working the
  // others out again.
  TVenteFacturee() {
    THebergement* h = B.Hebergement("Chambre 1");
    // Leaves room for the largest party the tests put in the unit: three adults and two children.
    h->Capacite = 6;
    // The price of a night is set for two persons, and whoever comes on top of them takes an extra
    // bed. Its two components make 6000 + 2000 = 8000 a night, on two accounts so that two VAT
    // rates are billed.
    TTarifCompose* deux = B.TarifNuit(h, 2, B->PremierJour(), 6000, "70612");
    B.Composant(deux, 2000, "70613");
    B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
    TaxeAdultes = B.TaxeForfait(h, 1, 80);
    TaxeEnfants = B.TaxeForfait(h, 2, 40);
    V = B.Vente(Mai1);
    S = B.Sejour(V, h, Mai1, 3);
    // Three adults and a child are two persons more than the price covers, hence two extra beds a
    // night.
    B.Personnes(S, 3, 1);
    S->FixerTauxRemiseHebergement(1000);

    THebergement* h2 = B.Hebergement("Chambre 2");
    Forfait = B->TableForfaitSejour->NouveauForfait();
    // The component the new package already carries is changed in place rather than another one
    // added, so the package's price is exactly 15000. The index needs the new tariff to have at
    // least one component.
    TComposantTarif* c = Forfait->Tarif(B->PremierJour())->Composants()[0];
    c->SetMontant(15000);
    c->SetIdCompte(B->TableCompte->ChercherParNumero("70612")->Id);
    SF = B.Sejour(V, h2, Mai1, 2);
    R = B->TableRelationSejourForfait->AjouterRelation(SF, Forfait);
    // Brings the relation to two units, 2 x 15000 = 30000 gross, so that a test can tell the price
    // of the package from the amount of its relation.
    B->TableRelationSejourForfait->AjouterUnite(R);

    TRelationFactureRessource* l = B.LigneRepas(V, 2500, Mai1);
    // A discount entered as an amount here, and as a rate on the supplement below, so that both
    // ways of entering one are cleared when a partner's rate is set.
    l->FixerMontantRemise(300);
    Repas = l->IdArticle();
    l = B.LigneSupplement(V, 1200, Mai1 + 1);
    l->FixerTauxRemise(1000);
    Supplement = l->IdArticle();
    // This line has no discount: its gross, its net and the most a voucher may settle on it are
    // all 4000.
    Prestation = B.LignePrestation(V, 4000, Mai1 + 2)->IdArticle();
    // The voucher is far larger than any part the tests settle, so a refusal with the fixture as
    // it stands comes from what the item owes and not from the voucher. The tests of the voucher's
    // own limit replace it.
    AjouterBonCoffret(*B, V, 100000, 0);
  }

  // Asked of the sale at each call and not kept: after a re-issue it answers with the copy. A test
  // that needs the validated invoice must take its pointer before the operation.
  TFacture* Facture() const { return V->Facture(); }
  TTableRelationFactureRessource& Lignes(TGenreLigne G) const { return *V->Facture()->TableLignes(G); }
  const TRelationFactureRessource* Ligne(const TFacture* F, TGenreLigne G, int32_t Id) const {
    // The table is reached through the current invoice, but the line is looked up by the id of the
    // invoice passed in. The same call therefore reads a line of the validated invoice or of the
    // copy.
    return Lignes(G).TrouverLigne(F->Id, Id);
  }
};

// What a validated invoice shows: none of it may move.
std::string Chiffres(const TFacture& F) {
  // All the figures go into one text, so a single comparison covers them and a failure prints them
  // side by side. The space after each keeps 1 and 23 distinct from 12 and 3. Only totals are in
  // it: a rate that moves none of them has to be checked on its own.
  std::string r;
  for (int32_t v : {F.MontantBrut(), F.TotalRemises(), F.TotalPartPartenaire(), F.TotalDu(), F.TotalRegle(),
                    F.TotalTaxeSejour(), F.TotalTVAClient(), F.MontantSejours(), F.MontantRepas(),
                    F.MontantSupplements(), F.MontantPrestations(), F.NombreSejours()})
    r += std::to_string(v) + " ";
  return r;
}

class VenteFacturationTest : public TestKova {};

}  // namespace

// The fixture bills what it says: extra beds, a child, two VAT rates, a
// discount, a package, both taxes and three discounted lines.
TEST_F(VenteFacturationTest, LaVenteDEssaiFactureTout) {
  TVenteFacturee T;
  // Four persons less the two the price covers, over three nights: 2 x 3 = 6 beds, and 6 x 1500 =
  // 9000.
  EXPECT_EQ(T.S->NbLitsSupp(), 6) << "two extra beds a night";
  EXPECT_EQ(T.S->MontantLitSupp(), 9000);
  // Before the discount: 3 x 8000 = 24000, of which 10 % makes the 2400 below. The guest thus owes
  // 21600 for the nights.
  EXPECT_EQ(T.S->MontantHebergement(), 24000);
  EXPECT_EQ(T.S->RemiseHebergement(), 2400);
  EXPECT_EQ(T.R->MontantBrut(), 30000);
  // Three adults over three nights at 80, so 720. The second stay adds nothing, as its unit has no
  // tax setting.
  EXPECT_EQ(T.Facture()->TotalTaxe(T.TaxeAdultes), 3 * 3 * 80);
  EXPECT_EQ(T.Facture()->TotalTaxe(T.TaxeEnfants), 3 * 40);
  // The amount discount gives 2500 - 300 = 2200, and the rate one 1200 - 120 = 1080.
  EXPECT_EQ(T.Ligne(T.Facture(), TGenreLigne::Repas, T.Repas)->MontantNet(), 2200);
  EXPECT_EQ(T.Ligne(T.Facture(), TGenreLigne::Supplement, T.Supplement)->MontantNet(), 1080);
}

// Each operation named on a validated invoice's stay, relation or line
// changes its counterpart on the re-issued copy; the validated invoice
// keeps every figure.
TEST_F(VenteFacturationTest, UneFactureValideeNeChangeJamaisLaCopieRecoitLaModification) {
  using TSurCopie = std::function<void(TVenteFacturee&, const TFacture& Validee, const TFacture& Copie)>;
  // Each case pairs an edit with a check of what it changed. The edit gets the fixture's own
  // pointers, those of the validated invoice, and the check gets both invoices, so that it can
  // state the copy's figures as a difference from the unmoved ones.
  const struct {
    const char* Nom;
    std::function<bool(TVenteFacturee&)> Operation;
    TSurCopie Verifier;
  } Cas[] = {
      {"hébergement non facturé", [](TVenteFacturee& T) { return T.V->BasculerFacturationHebergement(T.S); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The copy's stay is found by its unit and its night. The unit is needed because both
         // stays begin on 1 May, and T.S would give the validated invoice's stay.
         const TSejour* s = F.SejourDe(T.S->IdHebergement(), Mai1);
         EXPECT_EQ(s->HebergementFacture(), 0);
         EXPECT_EQ(s->DuHebergement(), 0);
         EXPECT_EQ(s->DuLitSupp(), 0) << "no extra beds without the nights";
         // T.S still belongs to the validated invoice, so it gives the amounts owed before the
         // edit: 21600 for the nights and 9000 for the beds, 30600 less in all.
         EXPECT_EQ(F.TotalDu(), F0.TotalDu() - T.S->DuHebergement() - T.S->DuLitSupp());
       }},
      {"lits supplémentaires non facturés", [](TVenteFacturee& T) { return T.V->BasculerFacturationLitSupp(T.S); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         EXPECT_EQ(F.SejourDe(T.S->IdHebergement(), Mai1)->LitSuppFacture(), 0);
         EXPECT_EQ(F.TotalDu(), F0.TotalDu() - 9000);
       }},
      {"taxe des adultes non facturée", [](TVenteFacturee& T) { return T.V->BasculerFacturationTaxe(T.TaxeAdultes); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) {
         // Only the adults' 720 goes; the children's tax, 120, is a setting of its own and stays
         // billed.
         EXPECT_EQ(F.TotalTaxeSejour(), F0.TotalTaxeSejour() - 9 * 80);
       }},
      {"repas non facturé", [](TVenteFacturee& T) { return T.V->BasculerFacturationRepas(T.Repas); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The line is still on the copy, merely inactive, so its quantities and prices are there
         // if it is switched on again.
         EXPECT_EQ(T.Ligne(&F, TGenreLigne::Repas, T.Repas)->Actif(), 0);
         // The total owed falls by the net 2200 and not by the gross 2500, since the discount goes
         // with the line.
         EXPECT_EQ(F.TotalDu(), F0.TotalDu() - 2200);
       }},
      {"supplément non facturé", [](TVenteFacturee& T) { return T.V->BasculerFacturationSupplement(T.Supplement); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) { EXPECT_EQ(F.TotalDu(), F0.TotalDu() - 1080); }},
      {"prestation non facturée", [](TVenteFacturee& T) { return T.V->BasculerFacturationPrestation(T.Prestation); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) { EXPECT_EQ(F.TotalDu(), F0.TotalDu() - 4000); }},
      {"deux repas de plus le 2 mai", [](TVenteFacturee& T) { return T.V->FixerRepasJour(T.Repas, Mai1 + 1, 2); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The line had a meal on 1 May only. The two of 2 May are a quantity of that day on the
         // same line, and 2 x 2500 makes the 5000 below.
         EXPECT_EQ(T.Lignes(TGenreLigne::Repas).LigneQuantiteJour(F.Id, T.Repas, Mai1 + 1), 2);
         EXPECT_EQ(T.V->QuantiteRepasJour(T.Repas, Mai1 + 1), 2);
         EXPECT_EQ(F.MontantRepas(), F0.MontantRepas() + 5000);
       }},
      {"un supplément de plus le 2 mai",
       [](TVenteFacturee& T) { return T.V->FixerSupplementJour(T.Supplement, Mai1 + 1, 1); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The supplement already had one on 2 May, so passing 1 gives 2: the argument is added to
         // the day's quantity and does not replace it.
         EXPECT_EQ(T.Lignes(TGenreLigne::Supplement).LigneQuantiteJour(F.Id, T.Supplement, Mai1 + 1), 2);
         // The whole 1200 and not 1080: this figure is taken before the line's 10 % discount.
         EXPECT_EQ(F.MontantSupplements(), F0.MontantSupplements() + 1200);
       }},
      {"coffret sur l'hébergement", [](TVenteFacturee& T) { return T.V->FixerMontantRegleHebergement(T.S, 5000); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         EXPECT_EQ(F.SejourDe(T.S->IdHebergement(), Mai1)->RegleHebergement(), 5000);
         // The part settled by voucher shows in the invoice's settled total as well as on the
         // stay; 5000 is within both the 21600 owed for the nights and the voucher.
         EXPECT_EQ(F.TotalRegle(), F0.TotalRegle() + 5000);
       }},
      {"coffret sur les lits supplémentaires",
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleLitSupp(T.S, 9000); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) {
         EXPECT_EQ(F.TotalRegle(), F0.TotalRegle() + 9000);
       }},
      {"coffret sur le forfait", [](TVenteFacturee& T) { return T.V->FixerMontantRegleForfait(T.R, 10000); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) {
         EXPECT_EQ(F.TotalRegle(), F0.TotalRegle() + 10000);
       }},
      {"coffret sur le repas", [](TVenteFacturee& T) { return T.V->FixerMontantRegleRepas(T.Repas, 2200); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         EXPECT_EQ(T.Ligne(&F, TGenreLigne::Repas, T.Repas)->Regle(), 2200);
         EXPECT_EQ(F.TotalRegle(), F0.TotalRegle() + 2200);
       }},
      {"coffret sur le supplément", [](TVenteFacturee& T) { return T.V->FixerMontantRegleSupplement(T.Supplement, 500); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) { EXPECT_EQ(F.TotalRegle(), F0.TotalRegle() + 500); }},
      {"coffret sur la prestation",
       [](TVenteFacturee& T) { return T.V->FixerMontantReglePrestation(T.Prestation, 4000); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) {
         EXPECT_EQ(F.TotalRegle(), F0.TotalRegle() + 4000);
       }},
      {"forfait retiré", [](TVenteFacturee& T) { return T.V->RetirerForfaitSejour(T.SF, T.Forfait); },
       [](TVenteFacturee& T, const TFacture&, const TFacture& F) {
         // Looked up by the second stay's unit: the copy's stay loses its package while T.SF, on
         // the validated invoice, keeps its own.
         EXPECT_FALSE(F.SejourDe(T.SF->IdHebergement(), Mai1)->EstDansForfait());
       }},
      {"forfait réservé sur le séjour", [](TVenteFacturee& T) { return T.V->ModifierForfaitSejour(T.S, T.Forfait); },
       [](TVenteFacturee& T, const TFacture&, const TFacture& F) {
         const TSejour* s = F.SejourDe(T.S->IdHebergement(), Mai1);
         EXPECT_TRUE(s->EstDansForfait());
         // The stay came with 10 % off its nights. Were that kept, the guest would get it on the
         // package's price, for which it was not granted.
         EXPECT_EQ(s->TauxRemiseHebergement(), 0) << "the stay's own discount cleared";
         // One unit of the package replaces the three nights at 8000; the two units of the fixture
         // belong to the other stay's relation.
         EXPECT_EQ(s->MontantHebergement(), 15000);
       }},
      {"arrivée un jour plus tard", [](TVenteFacturee& T) { return T.V->ModifierArrivee(T.S, Mai1 + 1); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The stay is looked up at its new first night, as it no longer covers 1 May. It keeps
         // its last night, so it shortens from three nights to two instead of moving.
         EXPECT_EQ(F.SejourDe(T.S->IdHebergement(), Mai1 + 1)->NbNuits(), 2);
         // One night and its two extra beds less; its tax lines go.
         EXPECT_EQ(F.MontantSejours(), F0.MontantSejours() - 8000 - 2 * 1500);
         // The night removed was taxed for three adults at 80 and a child at 40, so 280 less.
         EXPECT_EQ(F.TotalTaxeSejour(), F0.TotalTaxeSejour() - 3 * 80 - 40);
       }},
      {"départ un jour plus tard", [](TVenteFacturee& T) { return T.V->ModifierDepart(T.S, Mai1 + 3); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The date given is the last night and not the morning of departure: from 3 May to 4 May
         // the stay gains one night.
         EXPECT_EQ(F.SejourDe(T.S->IdHebergement(), Mai1)->DerniereNuit(), Mai1 + 3);
         // The added night costs 8000 plus two extra beds, so it takes the same party as the
         // others. The sum is gross: the 10 % discount does not lower it.
         EXPECT_EQ(F.MontantSejours(), F0.MontantSejours() + 8000 + 2 * 1500);
       }},
      {"un enfant de plus la première nuit", [](TVenteFacturee& T) { return T.V->SetNombreJour(T.S, 1, 2, Mai1); },
       [](TVenteFacturee& T, const TFacture& F0, const TFacture& F) {
         // The second argument of SetNombreJour picks the kind of person, 1 for children here and
         // 2 for those offered in the next case; the third is the new number for that night, not a
         // difference.
         EXPECT_EQ(F.SejourDe(T.S->IdHebergement(), Mai1)->NbEnfantsJour(Mai1), 2);
         // Five persons less the two covered need three beds instead of two, on that night alone.
         EXPECT_EQ(F.MontantSejours(), F0.MontantSejours() + 1500) << "one more extra bed";
       }},
      {"un offert la première nuit", [](TVenteFacturee& T) { return T.V->SetNombreJour(T.S, 2, 1, Mai1); },
       [](TVenteFacturee& T, const TFacture&, const TFacture& F) {
         EXPECT_EQ(F.SejourDe(T.S->IdHebergement(), Mai1)->NbOffertsJour(Mai1), 1);
       }},
      {"un adulte de plus à la taxe",
       [](TVenteFacturee& T) { return T.V->ChangerPersonnesTaxe(T.S, *T.TaxeAdultes, Mai1, 1); },
       [](TVenteFacturee&, const TFacture& F0, const TFacture& F) {
         // Here the last argument is a difference: one more taxed adult for one night, 80, on top
         // of the three already counted.
         EXPECT_EQ(F.TotalTaxeSejour(), F0.TotalTaxeSejour() + 80);
       }},
  };
  // A new sale for each case, since an edit leaves the sale changed and its first invoice
  // validated; cases sharing one would depend on their order.
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVenteFacturee T;
    TFacture* F0 = T.Facture();
    ValiderFacture(*T.B, F0);
    // Taken after the validation, so that the comparison shows what the edit did and not what
    // validating did.
    const std::string Avant = Chiffres(*F0);
    ASSERT_TRUE(C.Operation(T));
    const TFacture* F = T.Facture();
    // Must stop the case if no copy was made: the checks would otherwise compare the validated
    // invoice with itself.
    ASSERT_NE(F, F0) << "the sale bills through the re-issued copy";
    EXPECT_EQ(T.V->NombreFactures(), 2);
    EXPECT_EQ(Chiffres(*F0), Avant) << "the validated invoice moved";
    C.Verifier(T, *F0, *F);
    // The same edit on an open invoice changes it in place.
    TVenteFacturee U;
    // The pointer is kept to show that an open invoice is edited as it stands: the sale still
    // answers with the same object and still has one invoice.
    TFacture* G = U.Facture();
    ASSERT_TRUE(C.Operation(U));
    EXPECT_EQ(U.Facture(), G);
    EXPECT_EQ(U.V->NombreFactures(), 1);
  }
}

// An edit the sale refuses re-issues nothing.
TEST_F(VenteFacturationTest, UneModificationRefuseeNeReemetPas) {
  // Each value sits just outside what the edit takes, or well outside it. The stay's last night is
  // Mai1 + 2, so an arrival or a night at Mai1 + 3 is already too late, and a last night at Mai1 -
  // 1 comes before the first. Zero meals change nothing, and are refused rather than taken as an
  // edit.
  const struct {
    const char* Nom;
    std::function<bool(TVenteFacturee&)> Operation;
  } Cas[] = {
      {"personnes négatives", [](TVenteFacturee& T) { return T.V->SetNombreJour(T.S, 0, -1, Mai1); }},
      {"nuit hors du séjour", [](TVenteFacturee& T) { return T.V->SetNombreJour(T.S, 0, 2, Mai1 + 3); }},
      {"arrivée après le départ", [](TVenteFacturee& T) { return T.V->ModifierArrivee(T.S, Mai1 + 3); }},
      {"départ avant l'arrivée", [](TVenteFacturee& T) { return T.V->ModifierDepart(T.S, Mai1 - 1); }},
      {"aucun repas", [](TVenteFacturee& T) { return T.V->FixerRepasJour(T.Repas, Mai1, 0); }},
      {"taxe hors du séjour", [](TVenteFacturee& T) { return T.V->ChangerPersonnesTaxe(T.S, *T.TaxeAdultes, Mai1 + 5, 1); }},
      {"relevé négatif", [](TVenteFacturee& T) { return T.V->FixerReleve(T.S, 1, true, -1); }},
      {"taxe absente", [](TVenteFacturee& T) { return T.V->BasculerFacturationTaxe(nullptr); }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVenteFacturee T;
    TFacture* F0 = T.Facture();
    ValiderFacture(*T.B, F0);
    const std::string Avant = Chiffres(*F0);
    // The refusal has to be decided before the sale re-issues: a copy made first would remain as a
    // second invoice identical to the validated one.
    EXPECT_FALSE(C.Operation(T));
    EXPECT_EQ(T.Facture(), F0);
    EXPECT_EQ(T.V->NombreFactures(), 1);
    EXPECT_EQ(Chiffres(*F0), Avant);
  }
}

// The partner operations of a stay, a package relation and an invoice's
// lines change nothing on a validated invoice and answer False; on the
// things of the copy they set the rate (the discounts cleared) or take it
// off.
TEST_F(VenteFacturationTest, LesTauxPartenaireNeChangentQueLaCopie) {
  using TChoses = std::function<bool(TFacture&, TSejour&, TRelationSejourForfait&, const TVenteFacturee&)>;
  // Unlike the sale's edits above, these act on the very object they are called on and do not look
  // for a copy. The same operation is therefore run twice, on the validated invoice's things and
  // then on the copy's.
  const struct {
    const char* Nom;
    TChoses Operation;
    std::function<void(const TFacture&, const TSejour&, const TRelationSejourForfait&, const TVenteFacturee&)> Verifier;
  } Cas[] = {
      {"nuits à 20 %",
       [](TFacture&, TSejour& S, TRelationSejourForfait&, const TVenteFacturee&) {
         return S.FixerTauxPartenaireHebergement(2000);
       },
       [](const TFacture&, const TSejour& S, const TRelationSejourForfait&, const TVenteFacturee&) {
         // The discount must go before the share is worked out: 20 % of the gross 24000 is 4800,
         // where 20 % of the discounted 21600 would be 4320.
         EXPECT_EQ(S.TauxRemiseHebergement(), 0);
         EXPECT_EQ(S.RemiseHebergement(), 0);
         EXPECT_EQ(S.PartPartenaireHebergement(), 4800);  // 20 % of 240,00
       }},
      {"lits supplémentaires à 10 %",
       [](TFacture&, TSejour& S, TRelationSejourForfait&, const TVenteFacturee&) {
         return S.FixerTauxPartenaireLitSupp(1000);
       },
       [](const TFacture&, const TSejour& S, const TRelationSejourForfait&, const TVenteFacturee&) {
         // The sale is not prepaid: the guest owes the extra beds, the
         // partner is billed nothing of them.
         EXPECT_EQ(S.TauxPartenaireLitSupp(), 1000);
         EXPECT_EQ(S.DuLitSupp(), 9000);
         EXPECT_EQ(S.NetPartenaireLitSupp(), 0);
         EXPECT_EQ(S.RemiseHebergement(), 2400) << "the nights' discount stays";
       }},
      {"forfait à 30 %",
       [](TFacture&, TSejour&, TRelationSejourForfait& R, const TVenteFacturee&) { return R.FixerTauxPartenaire(3000); },
       [](const TFacture&, const TSejour&, const TRelationSejourForfait& R, const TVenteFacturee&) {
         // 30 % of the two units' 30000.
         EXPECT_EQ(R.PartPartenaire(), 9000);
       }},
      {"repas à 50 %",
       [](TFacture& F, TSejour&, TRelationSejourForfait&, const TVenteFacturee& T) {
         return F.FixerTauxPartenaireRepas(T.Repas, 5000);
       },
       [](const TFacture& F, const TSejour&, const TRelationSejourForfait&, const TVenteFacturee& T) {
         const TRelationFactureRessource* l = T.Ligne(&F, TGenreLigne::Repas, T.Repas);
         EXPECT_EQ(l->MontantRemise(), 0);
         // Half of the gross 2500, the 300 discount being cleared; half of the net would be 1100.
         EXPECT_EQ(l->PartPartenaire(), 1250);
       }},
      {"supplément à 25 %",
       [](TFacture& F, TSejour&, TRelationSejourForfait&, const TVenteFacturee& T) {
         return F.FixerTauxPartenaireSupplement(T.Supplement, 2500);
       },
       [](const TFacture& F, const TSejour&, const TRelationSejourForfait&, const TVenteFacturee& T) {
         const TRelationFactureRessource* l = T.Ligne(&F, TGenreLigne::Supplement, T.Supplement);
         EXPECT_EQ(l->TauxRemiseSaisi(), 0);
         // A quarter of 1200, again with the entered 10 % gone; on the net 1080 it would be 270.
         EXPECT_EQ(l->PartPartenaire(), 300);
       }},
      {"prestation à 10 %",
       [](TFacture& F, TSejour&, TRelationSejourForfait&, const TVenteFacturee& T) {
         return F.FixerTauxPartenairePrestation(T.Prestation, 1000);
       },
       [](const TFacture& F, const TSejour&, const TRelationSejourForfait&, const TVenteFacturee& T) {
         EXPECT_EQ(T.Ligne(&F, TGenreLigne::Prestation, T.Prestation)->PartPartenaire(), 400);
       }},
      {"repas sans partenaire",
       [](TFacture& F, TSejour&, TRelationSejourForfait&, const TVenteFacturee& T) {
         return F.AppliquerPartenaireRepas(T.Repas, false);
       },
       [](const TFacture& F, const TSejour&, const TRelationSejourForfait&, const TVenteFacturee& T) {
         // -1 stands for no partner pricing, which keeps it apart from a rate of 0.
         EXPECT_EQ(T.Ligne(&F, TGenreLigne::Repas, T.Repas)->TauxPartenaire(), -1);
       }},
      {"nuits sans partenaire",
       [](TFacture&, TSejour& S, TRelationSejourForfait&, const TVenteFacturee&) {
         return S.AppliquerPartenaireHebergement(false);
       },
       [](const TFacture&, const TSejour& S, const TRelationSejourForfait&, const TVenteFacturee&) {
         EXPECT_EQ(S.TauxPartenaireHebergement(), -1);
         EXPECT_EQ(S.RemiseHebergement(), 0) << "switching the partner pricing clears the discounts";
       }},
      {"forfait sans partenaire",
       [](TFacture&, TSejour&, TRelationSejourForfait& R, const TVenteFacturee&) { return R.AppliquerPartenaire(false); },
       [](const TFacture&, const TSejour&, const TRelationSejourForfait& R, const TVenteFacturee&) {
         EXPECT_EQ(R.TauxPartenaire(), -1);
       }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVenteFacturee T;
    TFacture* F0 = T.Facture();
    ValiderFacture(*T.B, F0);
    const std::string Avant = Chiffres(*F0);
    EXPECT_FALSE(C.Operation(*F0, *T.S, *T.R, T));
    EXPECT_EQ(Chiffres(*F0), Avant);
    // Asks the sale for the invoice an edit may change. As the current one is validated, this
    // makes the copy.
    TFacture* F = T.V->FactureModifiable();
    ASSERT_NE(F, F0);
    // The fixture's stay and relation belong to the validated invoice, so their counterparts on
    // the copy have to be asked for. Passing T.S or T.R on would be refused again.
    TSejour* S = T.V->SejourModifiable(T.S);
    TRelationSejourForfait* R = T.V->RelationModifiable(T.R);
    ASSERT_TRUE(S && R);
    ASSERT_TRUE(C.Operation(*F, *S, *R, T));
    C.Verifier(*F, *S, *R, T);
    EXPECT_EQ(Chiffres(*F0), Avant);
  }
}

// A line the guest is not billed for takes no partner pricing.
TEST_F(VenteFacturationTest, UneLigneNonFactureeNePrendPasDePartenaire) {
  TVenteFacturee T;
  // The invoice is open here, so the toggle acts in place and the refusal that follows comes from
  // the line not being billed, not from a validation.
  ASSERT_TRUE(T.V->BasculerFacturationRepas(T.Repas));
  EXPECT_FALSE(T.Facture()->AppliquerPartenaireRepas(T.Repas, false));
  EXPECT_FALSE(T.Facture()->FixerTauxPartenaireRepas(T.Repas + 1000, 1000)) << "no line";
}

// The tax row's total: the lines of that tax on the invoice's stays,
// children's apart from adults'; a line not charged counts nothing.
TEST_F(VenteFacturationTest, LeTotalDUneTaxeSommeSesLignes) {
  TVenteFacturee T;
  // The reference stays good for the whole test: the invoice is not validated, so the toggle below
  // changes it without a re-issue.
  TFacture& F = *T.Facture();
  EXPECT_EQ(F.TotalTaxe(T.TaxeAdultes), 9 * 80);
  EXPECT_EQ(F.TotalTaxe(T.TaxeEnfants), 3 * 40);
  EXPECT_EQ(F.TotalTaxe(nullptr), 0);
  EXPECT_EQ(F.TotalTaxeSejour(), F.TotalTaxe(T.TaxeAdultes) + F.TotalTaxe(T.TaxeEnfants));
  ASSERT_TRUE(T.V->BasculerFacturationTaxe(T.TaxeEnfants));
  EXPECT_EQ(F.TotalTaxe(T.TaxeEnfants), 0);
  EXPECT_EQ(F.TotalTaxeSejour(), F.TotalTaxe(T.TaxeAdultes));
}

// The limits of a discount and of a gift-box part are the sale's: on a
// validated invoice a refused value says why in its box and re-issues
// nothing; a value at the limit goes to the re-issued copy.
TEST_F(VenteFacturationTest, LesLimitesDesRemisesEtDesCoffretsSontCellesDeLaVente) {
  using TPreparer = std::function<void(TVenteFacturee&)>;
  // The fixture's voucher has to go first, since the vouchers of an invoice add up: with it the
  // limit would be 105000, beyond anything settled here. With 5000 left, the vouchers run out
  // before the 21600 of the nights or the 30000 of the package.
  const TPreparer Bon5000 = [](TVenteFacturee& T) {
    // Only 50,00 of vouchers: the first one taken off, a smaller one.
    T.B->TableRelationFactureCoffret->SupprimerCoffretsFacture(T.Facture()->Id);
    AjouterBonCoffret(*T.B, T.V, 5000, 0);
  };
  // Limits are tried one cent or one hundredth of a percent past the edge, and several at the edge
  // itself. A discount is held to the gross and replaces the one there: the nights take 24000
  // although they have 10 % off. A gift-box part is held to the net owed and to what is left of
  // the vouchers. For the service, 4001 is still under the 5000 of vouchers, so the line's own
  // 4000 is what stops it.
  const struct {
    const char* Nom;
    TPreparer Preparer;  // before the invoice is validated (may be empty)
    std::function<bool(TVenteFacturee&)> Operation;
    // Also tells the loop what to expect: a text means a refusal with exactly that message,
    // nullptr a success with no message.
    const char* Message;  // nullptr: taken
  } Cas[] = {
      {"remise des nuits égale au brut", {}, [](TVenteFacturee& T) { return T.V->FixerMontantRemiseHebergement(T.S, 24000); },
       nullptr},
      {"remise des nuits d'un centime au-dessus", {},
       [](TVenteFacturee& T) { return T.V->FixerMontantRemiseHebergement(T.S, 24001); }, MessageMontantTropEleve},
      {"remise des lits supplémentaires au-dessus", {},
       [](TVenteFacturee& T) { return T.V->FixerMontantRemiseLitSupp(T.S, 9001); }, MessageMontantTropEleve},
      {"remise du forfait égale au brut", {}, [](TVenteFacturee& T) { return T.V->FixerMontantRemiseForfait(T.R, 30000); },
       nullptr},
      {"remise du forfait au-dessus", {}, [](TVenteFacturee& T) { return T.V->FixerMontantRemiseForfait(T.R, 30001); },
       MessageMontantTropEleve},
      {"remise du repas au-dessus", {}, [](TVenteFacturee& T) { return T.V->FixerMontantRemiseRepas(T.Repas, 2501); },
       MessageMontantTropEleve},
      {"remise du supplément au-dessus", {},
       [](TVenteFacturee& T) { return T.V->FixerMontantRemiseSupplement(T.Supplement, 1201); }, MessageMontantTropEleve},
      {"remise de la prestation au-dessus", {},
       [](TVenteFacturee& T) { return T.V->FixerMontantRemisePrestation(T.Prestation, 4001); }, MessageMontantTropEleve},
      {"taux des nuits de 100 %", {}, [](TVenteFacturee& T) { return T.V->FixerTauxRemiseHebergement(T.S, 10000); },
       nullptr},
      {"taux des nuits au-dessus de 100 %", {},
       [](TVenteFacturee& T) { return T.V->FixerTauxRemiseHebergement(T.S, 10001); }, MessageMontantTropEleve},
      {"taux des lits au-dessus de 100 %", {}, [](TVenteFacturee& T) { return T.V->FixerTauxRemiseLitSupp(T.S, 10001); },
       MessageMontantTropEleve},
      {"taux du forfait au-dessus de 100 %", {}, [](TVenteFacturee& T) { return T.V->FixerTauxRemiseForfait(T.R, 10001); },
       MessageMontantTropEleve},
      {"taux du repas au-dessus de 100 %", {}, [](TVenteFacturee& T) { return T.V->FixerTauxRemiseRepas(T.Repas, 10001); },
       MessageMontantTropEleve},
      {"taux du supplément au-dessus de 100 %", {},
       [](TVenteFacturee& T) { return T.V->FixerTauxRemiseSupplement(T.Supplement, 10001); }, MessageMontantTropEleve},
      {"taux de la prestation au-dessus de 100 %", {},
       [](TVenteFacturee& T) { return T.V->FixerTauxRemisePrestation(T.Prestation, 10001); }, MessageMontantTropEleve},
      {"remise des nuits avec un taux partenaire",
       [](TVenteFacturee& T) { T.S->SetTauxPartenaireHebergement(3000); },
       [](TVenteFacturee& T) { return T.V->FixerMontantRemiseHebergement(T.S, 100); }, MessagePasDeRemiseArticle},
      {"taux d'un repas non facturé", [](TVenteFacturee& T) { T.V->BasculerFacturationRepas(T.Repas); },
       [](TVenteFacturee& T) { return T.V->FixerTauxRemiseRepas(T.Repas, 1000); }, MessagePasDeRemiseArticle},
      {"remise des lits non facturés", [](TVenteFacturee& T) { T.V->BasculerFacturationLitSupp(T.S); },
       [](TVenteFacturee& T) { return T.V->FixerMontantRemiseLitSupp(T.S, 100); }, MessagePasDeRemiseArticle},
      {"remise sur une vente verrouillée", [](TVenteFacturee& T) { T.V->Verrouillee = 1; },
       [](TVenteFacturee& T) { return T.V->FixerMontantRemiseHebergement(T.S, 100); }, MessageVenteVerrouillee},
      {"coffret sur une vente verrouillée", [](TVenteFacturee& T) { T.V->Verrouillee = 1; },
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleRepas(T.Repas, 100); }, MessageVenteVerrouillee},
      {"coffret sans bon",
       [](TVenteFacturee& T) { T.B->TableRelationFactureCoffret->SupprimerCoffretsFacture(T.Facture()->Id); },
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleHebergement(T.S, 100); }, MessageSansCoffret},
      {"coffret des nuits égal aux bons", Bon5000,
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleHebergement(T.S, 5000); }, nullptr},
      {"coffret des nuits au-dessus des bons", Bon5000,
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleHebergement(T.S, 5001); }, MessageMontantTropEleve},
      {"coffret du forfait au-dessus des bons", Bon5000,
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleForfait(T.R, 5001); }, MessageMontantTropEleve},
      {"coffret de la prestation au-dessus des bons", Bon5000,
       [](TVenteFacturee& T) { return T.V->FixerMontantReglePrestation(T.Prestation, 4001); }, MessageMontantTropEleve},
      {"coffret du supplément au-dessus des bons, déjà réglé ailleurs",
       [&Bon5000](TVenteFacturee& T) {
         Bon5000(T);
         // Uses 4500 of the 5000, leaving 500. The 501 asked for next is under the supplement's
         // net of 1080, so what has been settled elsewhere is what refuses it. A failure here
         // leaves this lambda only, and the case goes on.
         ASSERT_TRUE(T.V->FixerMontantRegleHebergement(T.S, 4500));
       },
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleSupplement(T.Supplement, 501); }, MessageMontantTropEleve},
      {"coffret des lits au-dessus de leur dû", {},
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleLitSupp(T.S, 9001); }, MessageMontantTropEleve},
      {"coffret du repas égal à son net", {}, [](TVenteFacturee& T) { return T.V->FixerMontantRegleRepas(T.Repas, 2200); },
       nullptr},
      {"coffret du repas au-dessus de son net", {},
       [](TVenteFacturee& T) { return T.V->FixerMontantRegleRepas(T.Repas, 2201); }, MessageMontantTropEleve},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVenteFacturee T;
    // Prepared while the invoice is open, so the changes land on it; done after the validation
    // they would go to a copy. The test is needed because calling an empty std::function throws.
    if (C.Preparer) C.Preparer(T);
    TFacture* F0 = T.Facture();
    ValiderFacture(*T.B, F0);
    const std::string Avant = Chiffres(*F0);
    // Clears what the preparation or the validation may have left, so that the texts compared
    // below come from the operation alone.
    Messages.Vider();
    EXPECT_EQ(C.Operation(T), C.Message == nullptr);
    EXPECT_EQ(Chiffres(*F0), Avant) << "the validated invoice moved";
    if (C.Message) {
      // Compared as a whole list: a second box for the same refusal fails too.
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Message});
      EXPECT_EQ(T.Facture(), F0) << "a refusal re-issues nothing";
      EXPECT_EQ(T.V->NombreFactures(), 1);
    } else {
      EXPECT_TRUE(Messages.Textes().empty());
      EXPECT_NE(T.Facture(), F0);
    }
  }
}

// A negative discount or gift-box part is not taken: nothing written, no
// box (no field types one).
TEST_F(VenteFacturationTest, UneValeurNegativeNEstPasPrise) {
  // The invoice is left open on purpose: a value wrongly taken would be written straight onto it
  // and show in the figures.
  TVenteFacturee T;
  const std::string Avant = Chiffres(*T.Facture());
  Messages.Vider();
  EXPECT_FALSE(T.V->FixerMontantRemiseHebergement(T.S, -1));
  EXPECT_FALSE(T.V->FixerTauxRemiseRepas(T.Repas, -1));
  EXPECT_FALSE(T.V->FixerMontantRegleForfait(T.R, -1));
  EXPECT_EQ(Chiffres(*T.Facture()), Avant);
  // The nights' rate is read on its own, to show that the refused amount did not clear the
  // discount already there.
  EXPECT_EQ(T.S->TauxRemiseHebergement(), 1000);
  EXPECT_TRUE(Messages.Textes().empty());
}

// A partner's rate past the whole of a billed thing (100,00 %) is refused
// by each of its setters in one box, whichever screen asks: the old rate
// kept, the figures unmoved, nothing marked; the whole itself is taken.
TEST_F(VenteFacturationTest, UnTauxPartenaireAuDelaDuToutEstRefuseDansSaBoite) {
  using TFixer = std::function<bool(TVenteFacturee&, int32_t)>;
  // The thing's rate and its partner share.
  using TLire = std::function<std::pair<int32_t, int32_t>(const TVenteFacturee&)>;
  // Looks the line up again at each reading, through the sale's current invoice, rather than
  // keeping a pointer between two settings.
  const auto Ligne = [](const TVenteFacturee& T, TGenreLigne G, int32_t Id) {
    const TRelationFactureRessource* l = T.Ligne(T.Facture(), G, Id);
    return std::pair{l->TauxPartenaire(), l->PartPartenaire()};
  };
  const struct {
    const char* Nom;
    TFixer Fixer;
    TLire Lire;
    // Taken on the gross, since setting a rate clears the discount: 24000 for the nights and not
    // 21600, 2500 for the meal and not 2200.
    int32_t Tout;  // the partner's share at 100 %
  } Cas[] = {
      {"nuits", [](TVenteFacturee& T, int32_t t) { return T.S->FixerTauxPartenaireHebergement(t); },
       [](const TVenteFacturee& T) {
         return std::pair{T.S->TauxPartenaireHebergement(), T.S->PartPartenaireHebergement()};
       },
       24000},
      {"lits supplémentaires", [](TVenteFacturee& T, int32_t t) { return T.S->FixerTauxPartenaireLitSupp(t); },
       [](const TVenteFacturee& T) { return std::pair{T.S->TauxPartenaireLitSupp(), T.S->PartPartenaireLitSupp()}; },
       9000},
      {"forfait", [](TVenteFacturee& T, int32_t t) { return T.R->FixerTauxPartenaire(t); },
       [](const TVenteFacturee& T) { return std::pair{T.R->TauxPartenaire(), T.R->PartPartenaire()}; }, 30000},
      {"repas", [](TVenteFacturee& T, int32_t t) { return T.Facture()->FixerTauxPartenaireRepas(T.Repas, t); },
       [&](const TVenteFacturee& T) { return Ligne(T, TGenreLigne::Repas, T.Repas); }, 2500},
      {"supplément",
       [](TVenteFacturee& T, int32_t t) { return T.Facture()->FixerTauxPartenaireSupplement(T.Supplement, t); },
       [&](const TVenteFacturee& T) { return Ligne(T, TGenreLigne::Supplement, T.Supplement); }, 1200},
      {"prestation",
       [](TVenteFacturee& T, int32_t t) { return T.Facture()->FixerTauxPartenairePrestation(T.Prestation, t); },
       [&](const TVenteFacturee& T) { return Ligne(T, TGenreLigne::Prestation, T.Prestation); }, 4000},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVenteFacturee T;
    // A rate of 20 % is set first, so that a refusal has something to keep; from no rate at all, a
    // setter that cleared it before refusing would go unseen.
    ASSERT_TRUE(C.Fixer(T, 2000));
    const std::string Avant = Chiffres(*T.Facture());
    // Setting the 20 % may have marked the base as modified. Reset here, the mark shows whether a
    // refused rate touches it.
    T.B->Modifie = 0;
    Messages.Vider();
    // The first value past the limit, one well past it, and the largest the type holds, which
    // multiplied by an amount would overflow 32 bits.
    for (const int32_t Taux : {10001, 20000, INT32_MAX}) {
      SCOPED_TRACE(Taux);
      EXPECT_FALSE(C.Fixer(T, Taux));
      EXPECT_EQ(C.Lire(T).first, 2000);
      EXPECT_EQ(Chiffres(*T.Facture()), Avant);
      EXPECT_EQ(T.B->Modifie, 0);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageMontantTropEleve});
      // Emptied after each rate, so that every refusal is seen to give one box of its own.
      Messages.Vider();
    }
    EXPECT_TRUE(C.Fixer(T, TauxPartenaireMaximal));
    // At the maximum the partner's share is the item's whole gross, which shows that the limit
    // itself is included.
    EXPECT_EQ(C.Lire(T), std::pair(TauxPartenaireMaximal, C.Tout));
    EXPECT_TRUE(Messages.Textes().empty());
  }
}

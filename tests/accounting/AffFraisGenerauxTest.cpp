// The stay fee kinds and their dated amounts, without a display: names
// compared with A-Z folded, the list's rows, what may be deleted, and the
// amounts added and changed through a stand-in for their dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "accounting/AffFraisGeneraux.h"
#include "model/Commission.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// Gives every test a new TBaseEssai of its own, so kinds, amounts and selections made in one test
// can't reach another. The tests act through the functions that back the screen, then read the
// result out of the base's tables with Kind and Montants. Saisie takes the place of the amount
// dialog wherever one would open.
class FraisGenerauxRegles : public TestKova {
protected:
  std::unique_ptr<TBaseEssai> Essai;

  // The base is created after the parent fixture is set up and destroyed before it is torn down,
  // so it lives wholly inside the parent's span. Keep the two orders mirrored.
  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
  }
  void TearDown() override {
    Essai.reset();
    TestKova::TearDown();
  }
  // The wrapper gives two routes: -> and * lead to the base itself, while a plain dot reaches test
  // helpers such as Vente and Relue.
  TBaseEssai& E() { return *Essai; }

  // The argument is UTF-8 like the source, while stored labels are single-byte, so CP must convert
  // it or an accented name would not be found.
  TFraisGeneraux* Kind(const char* Utf8) { return E()->TableFraisGeneraux->ChercherParLibelle(CP(Utf8)); }
  // The kind's amounts in start order: day, amount, rate.
  std::vector<std::tuple<TJour, int32_t, int32_t>> Montants(int32_t Id) {
    std::vector<TKOVAArticle*> v;
    // The callback is a plain function that captures nothing, so the vector to fill travels as a
    // pointer argument beside it.
    E()->TableCommissionFrais->PourChaqueDeCle(Id, &v, AjouterArticleListe, nullptr);
    std::vector<std::tuple<TJour, int32_t, int32_t>> r;
    for (const TKOVAArticle* a : v) {
      // The cast is unchecked. It holds because the rows of TableCommissionFrais are TCommission
      // objects.
      const auto* c = static_cast<const TCommission*>(a);
      r.emplace_back(c->Debut, c->Montant, c->Taux);
    }
    return r;
  }
  // A dialog stand-in: checks what it is shown, then answers.
  static TSaisieMontant Saisie(bool Ok, TJour Jour, int32_t Montant, int32_t Taux, TJour* Propose = nullptr,
                               std::string* Caption = nullptr) {
    // The capture is by value, so the answers outlive this call, but Propose and Caption are
    // copied as pointers and their targets must still exist when the dialog runs. J is recorded
    // before it is overwritten, otherwise the proposed day would be lost. The answers are written
    // even when Ok is false, which lets a test show that cancelled values are dropped.
    return [=](const char* C, TJour& J, int32_t& M, int32_t& T) {
      if (Propose) *Propose = J;
      if (Caption) *Caption = C;
      J = Jour;
      M = Montant;
      T = Taux;
      return Ok;
    };
  }
};

// The cases share one base and build on each other: a name accepted in one row is taken for the
// rows after it. "COMMISSION RÉSERVATION" is accepted beside the existing kind because É is not
// folded, yet "commission réservation" still collides with that kind, since only its A-Z letters
// differ in case.
TEST_F(FraisGenerauxRegles, LesNomsSeComparentEnMajusculesAZSeulement) {
  ASSERT_NE(Kind("Blanchisserie"), nullptr);
  const std::string Long60(60, 'x');
  struct TCas {
    std::string Saisi;  // UTF-8
    TIssueFrais Issue;
    std::string Garde;  // the label stored, UTF-8
  } Cas[] = {
      {"BLANCHISSERIE", TIssueFrais::NomPris, ""},
      {"blanchisserie", TIssueFrais::NomPris, ""},
      {"  Blanchisserie  ", TIssueFrais::NomPris, ""},
      {"Blanchisserie 2", TIssueFrais::Fait, "Blanchisserie 2"},
      {"COMMISSION RÉSERVATION", TIssueFrais::Fait, "COMMISSION RÉSERVATION"},  // é and É differ
      {"commission réservation", TIssueFrais::NomPris, ""},
      {"  Ménage ", TIssueFrais::Fait, "Ménage"},
      {"   ", TIssueFrais::Vide, ""},
      // Longer than the stored label: refused, never cut; 50 taken whole.
      {Long60, TIssueFrais::TropLong, ""},
      {std::string(51, 'x'), TIssueFrais::TropLong, ""},
      {std::string(50, 'x'), TIssueFrais::Fait, std::string(50, 'x')},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Saisi);
    // Counted again on each pass, because every accepted case leaves one more kind in the table.
    const int Avant = E()->TableFraisGeneraux->Nombre();
    TSaisieFrais S;
    S.Libelle = CP(c.Saisi);
    // Creation stores the amount and the rate together. AjouterMontantFrais and
    // ModifierMontantFrais differ: there a rate sets the amount to 0.
    S.Montant = 1250;
    S.Taux = 500;
    S.Automatique = 1;
    S.Application = bfRepas;
    // Reset for each case, so a null F after a refusal shows that no kind was handed back.
    TFraisGeneraux* F = nullptr;
    ASSERT_EQ(CreerFraisSaisis(*E(), S, &F), c.Issue);
    if (c.Issue != TIssueFrais::Fait) {
      EXPECT_EQ(F, nullptr);
      EXPECT_EQ(E()->TableFraisGeneraux->Nombre(), Avant);
      continue;
    }
    ASSERT_NE(F, nullptr);
    // The stored label is the trimmed one: "  Ménage " is kept as "Ménage", with its case
    // untouched.
    EXPECT_EQ(F->Libelle, CP(c.Garde));
    EXPECT_EQ(F->Automatique, 1);
    EXPECT_EQ(F->BaseFrais, bfRepas);
    // The first amount on the base's first day, both values kept.
    EXPECT_EQ(Montants(F->Id), (std::vector<std::tuple<TJour, int32_t, int32_t>>{{E()->PremierJour(), 1250, 500}}));
  }
}

TEST_F(FraisGenerauxRegles, ModifierOuRenommerSurUnNomPrisNeChangeRien) {
  TFraisGeneraux* Commission = Kind("Commission réservation");
  ASSERT_NE(Commission, nullptr);
  // A copy, because Commission points at the live kind and its label would follow any change.
  const std::string Ancien = Commission->Libelle;
  const uint8_t Base = Commission->BaseFrais;
  TSaisieFrais S;
  S.Libelle = "BLANCHISSERIE";
  // These differ from the kind's present values, so a refusal that had already written part of the
  // entry would show in the checks below.
  S.Automatique = 1;
  S.Application = bfPrestations;
  EXPECT_EQ(ModifierFraisSaisis(*E(), *Commission, S), TIssueFrais::NomPris);
  // The trailing space is dropped before names are compared, so this still collides with
  // "Blanchisserie". The blank name on the next call is reported as Vide, not as taken.
  EXPECT_EQ(RenommerFrais(*E(), *Commission, "blanchisserie "), TIssueFrais::NomPris);
  EXPECT_EQ(RenommerFrais(*E(), *Commission, "  "), TIssueFrais::Vide);
  EXPECT_EQ(Commission->Libelle, Ancien);
  EXPECT_EQ(Commission->Automatique, 0);
  EXPECT_EQ(Commission->BaseFrais, Base);

  // Its own name in another case is no collision.
  S.Libelle = CP("COMMISSION réservation");
  // S still carries the Automatique and Application values of the refused attempt, so this call
  // must now store all three fields.
  EXPECT_EQ(ModifierFraisSaisis(*E(), *Commission, S), TIssueFrais::Fait);
  EXPECT_EQ(Commission->Libelle, CP("COMMISSION réservation"));
  EXPECT_EQ(Commission->Automatique, 1);
  EXPECT_EQ(Commission->BaseFrais, bfPrestations);
}

TEST_F(FraisGenerauxRegles, LesLignesSuiventLOrdreDesNomsEtMarquentLesFraisInutilises) {
  // Created out of order, so the row order checked below can't come from the order of creation.
  for (const char* L : {"zèbre", "Abri", "abc", "Zz"}) {
    TSaisieFrais S;
    S.Libelle = CP(L);
    ASSERT_EQ(CreerFraisSaisis(*E(), S), TIssueFrais::Fait) << L;
  }
  TVente* v = E().Vente(Jour(2027, 3, 1));
  // Being used by one sale is what keeps "Abri" from showing in red; the other five kinds have no
  // sale.
  ASSERT_TRUE(v->AjouterFrais(Kind("Abri")));
  // Selected in the base before the rows are filled, because Remplir is what carries the base's
  // selection into the view.
  E()->TableFraisGeneraux->Selectionner(Kind("Zz")->Id);

  TTableAffFrais T;
  T.Remplir(*E());
  // By byte once A-Z are upper-cased: "ZZ" before "Z\xE8BRE".
  const char* Ordre[] = {"abc", "Abri", "Blanchisserie", "Commission réservation", "Zz", "zèbre"};
  // Four kinds created here plus the two that a new base already holds. "abc" comes before "Abri"
  // because the folded names are ABC and ABRI.
  ASSERT_EQ(T.Nombre(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(Ordre[i]);
    const TAffFrais* L = T.Ligne(i);
    EXPECT_EQ(L->Libelle, CP(Ordre[i]));
    EXPECT_EQ(L->EnRouge(), std::string(Ordre[i]) != "Abri");
    EXPECT_EQ(T.EstSelectionne(L->Id), std::string(Ordre[i]) == "Zz");
    EXPECT_EQ(L->Frais(), Kind(Ordre[i]));
  }
  EXPECT_EQ(T.Ligne(3)->TexteBase, CP("Montant des nuitées"));

  // The selected rows become the base's selection of kinds.
  T.ViderSelection();
  T.Selectionner(T.Ligne(0)->Id);
  T.Selectionner(T.Ligne(4)->Id);
  // Selecting rows in the view is separate from the base until this call. Rows 0 and 4 are "abc"
  // and "Zz", which gives the two kinds expected below.
  T.ReporterSelection();
  ASSERT_EQ(E()->TableFraisGeneraux->NombreSelectionnes(), 2);
  EXPECT_TRUE(E()->TableFraisGeneraux->EstSelectionne(Kind("abc")->Id));
  EXPECT_TRUE(E()->TableFraisGeneraux->EstSelectionne(Kind("Zz")->Id));
}

TEST_F(FraisGenerauxRegles, SeulsLesFraisQuAucuneVenteNUtiliseSontSupprimes) {
  TFraisGeneraux* Blanchisserie = Kind("Blanchisserie");
  TFraisGeneraux* Commission = Kind("Commission réservation");
  TSaisieFrais S;
  S.Libelle = "Parking";
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  ASSERT_TRUE(E().Vente(Jour(2027, 3, 1))->AjouterFrais(Commission));
  // Ids are copied now because two of these kinds are deleted further down, after which their
  // pointers must not be used.
  const int32_t IdB = Blanchisserie->Id, IdC = Commission->Id, IdP = Parking->Id;

  // With nothing selected there is nothing to ask or refuse, so the message is empty.
  EXPECT_TRUE(PreparerSuppressionFrais(*E()).Message.empty());

  E()->TableFraisGeneraux->Selectionner(IdC);
  TSuppressionFrais Seul = PreparerSuppressionFrais(*E());
  // When no selected kind can go, the answer is a plain refusal: no question, and no Id to delete.
  EXPECT_FALSE(Seul.Question);
  EXPECT_EQ(Seul.Message, "Suppression impossible. Cet article est utilisé.");
  EXPECT_TRUE(Seul.Ids.empty());

  // The selection adds up, so with the commission kind three are now selected. One of them is used
  // by a sale, hence "1/3" in the message, and Ids holds the other two.
  E()->TableFraisGeneraux->Selectionner(IdB);
  E()->TableFraisGeneraux->Selectionner(IdP);
  TSuppressionFrais Trois = PreparerSuppressionFrais(*E());
  EXPECT_TRUE(Trois.Question);
  EXPECT_EQ(Trois.Message, "1/3 frais ne peuvent être supprimé(s).\r\nVoulez vous continuer ?");
  EXPECT_EQ(SupprimerFraisPrepares(*E(), Trois.Ids), 2);
  // Two kinds at the start plus "Parking" make three, less the two deleted.
  EXPECT_EQ(E()->TableFraisGeneraux->Nombre(), 1);
  EXPECT_NE(E()->TableFraisGeneraux->FraisParId(IdC), nullptr);
  // Their amounts went with them.
  EXPECT_TRUE(Montants(IdB).empty());
  EXPECT_TRUE(Montants(IdP).empty());
  EXPECT_EQ(Montants(IdC).size(), 1u);

  // The commission kind is still selected and still used. Left in the selection, it would bring
  // back the counted message instead of the simple question.
  E()->TableFraisGeneraux->ViderSelection();
  S.Libelle = "Parking";
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  E()->TableFraisGeneraux->Selectionner(Parking->Id);
  EXPECT_EQ(PreparerSuppressionFrais(*E()).Message, "Souhaitez vous supprimer la sélection ?");
}

// The last kind deleted, the file saved and opened again: a kind created
// then takes the freed Id, and must start with its own first amount only.
TEST_F(FraisGenerauxRegles, UnFraisCreeApresUneSuppressionNHeritePasDeMontants) {
  TSaisieFrais S;
  S.Libelle = "Parking";
  S.Montant = 700;
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  const int32_t Id = Parking->Id;
  // With the 700 stored at creation the kind now has two dated amounts, and both must disappear
  // with it.
  E()->TableCommissionFrais->AjouterValeurDatee(Id, Jour(2027, 1, 1), 900, 0);
  ASSERT_EQ(SupprimerFraisPrepares(*E(), {Id}), 1);
  auto Relue = E().Relue();
  S.Libelle = CP("Ménage");
  S.Montant = 3000;
  TFraisGeneraux* Menage = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*Relue, S, &Menage), TIssueFrais::Fait);
  // Read directly from Relue, since Montants looks in the fixture's own base and not in the
  // reopened one.
  std::vector<TKOVAArticle*> v;
  Relue->TableCommissionFrais->PourChaqueDeCle(Menage->Id, &v, AjouterArticleListe, nullptr);
  // An amount left over from the deleted kind would be listed here under the reused Id beside the
  // new one. The assertion also guards v[0] below.
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(static_cast<TCommission*>(v[0])->Montant, 3000);
}

TEST_F(FraisGenerauxRegles, AjouterUnMontant) {
  TSaisieFrais S;
  S.Libelle = "Parking";
  TFraisGeneraux* Parking = nullptr;
  ASSERT_EQ(CreerFraisSaisis(*E(), S, &Parking), TIssueFrais::Fait);
  const int32_t Id = Parking->Id;
  // Creation records a first amount even when none was entered, so one is removed here to reach
  // the state without amounts.
  ASSERT_EQ(E()->TableCommissionFrais->SupprimerValeursDeCle(Id), 1);

  // Without amounts the base's first day is proposed; Cancel leaves nothing.
  TJour Propose = 0;
  std::string Caption;
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(false, 0, 0, 0, &Propose, &Caption)), TIssueMontant::Annule);
  EXPECT_EQ(Propose, E()->PremierJour());
  EXPECT_EQ(Caption, "Ajouter :");
  EXPECT_TRUE(Montants(Id).empty());

  // 3 and 5: the rate wins, the amount ends at 0.
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, E()->PremierJour(), 300, 500)), TIssueMontant::Fait);
  // Once it has amounts, today (12 December 2026); 0 and 0 is recorded so.
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, Aujourdhui(), 0, 0, &Propose)), TIssueMontant::Fait);
  EXPECT_EQ(Propose, Aujourdhui());
  // Today is taken now: refused before the dialog.
  bool Ouvert = false;
  EXPECT_EQ(AjouterMontantFrais(*E(), Id,
                                [&](const char*, TJour&, int32_t&, int32_t&) {
                                  Ouvert = true;
                                  return true;
                                }),
            TIssueMontant::Refuse);
  EXPECT_FALSE(Ouvert);
  // Moved in the dialog onto a taken day: the new amount goes.
  const size_t Avant = Montants(Id).size();
  TCommission* Aujourd = E()->TableCommissionFrais->ValeurALaDate(Id, Aujourdhui());
  // Moving today's amount to May 2027 frees today. Without this the next call would stop at Refuse
  // and never reach the dialog that leads to JourPris.
  ASSERT_TRUE(E()->TableCommissionFrais->FixerDebut(Aujourd, Jour(2027, 5, 1)));
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, E()->PremierJour(), 800, 0)), TIssueMontant::JourPris);
  EXPECT_EQ(Montants(Id).size(), Avant);
  // A free day between the two others. It is added last but must be listed second.
  EXPECT_EQ(AjouterMontantFrais(*E(), Id, Saisie(true, Jour(2026, 7, 14), 800, 0)), TIssueMontant::Fait);

  // The rows from the earliest day to the latest, as the view writes them.
  TTableAffMontantFrais T;
  T.Remplir(*E(), Id);
  ASSERT_EQ(T.Nombre(), 3);
  // Values are held in hundredths: 800 is written "8,00" and a rate of 500 "5,00%". The first row
  // shows "0,00" because its rate displaced the 300 that was entered.
  const struct {
    const char *Jour, *Fixe, *Taux;
  } Lignes[] = {{"01/01/2026", "0,00", "5,00%"}, {"14/07/2026", "8,00", "0,00%"}, {"01/05/2027", "0,00", "0,00%"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T.Ligne(i)->TexteJour, Lignes[i].Jour);
    EXPECT_EQ(T.Ligne(i)->TexteFixe, Lignes[i].Fixe);
    EXPECT_EQ(T.Ligne(i)->TexteTaux, Lignes[i].Taux);
    EXPECT_NE(T.Ligne(i)->Commission(), nullptr);
  }
}

TEST_F(FraisGenerauxRegles, ModifierUnMontant) {
  TFraisGeneraux* Blanchisserie = Kind("Blanchisserie");  // 3,00 from the first day
  const int32_t Id = Blanchisserie->Id;
  TCommission* Ete = E()->TableCommissionFrais->AjouterValeurDatee(Id, Jour(2027, 6, 1), 450, 0);
  // The Id is kept so that each pass looks the amount up again and reads what the table holds.
  const int32_t IdEte = Ete->Id;
  struct TCas {
    const char* Nom;
    TJour Jour;
    int32_t Fixe, Taux;
    TIssueMontant Issue;
    TJour JourGarde;
    int32_t FixeGarde, TauxGarde;
  } Cas[] = {
      {"0 et 0 gardent les valeurs", Jour(2027, 6, 1), 0, 0, TIssueMontant::Fait, Jour(2027, 6, 1), 450, 0},
      {"un montant", Jour(2027, 6, 1), 520, 0, TIssueMontant::Fait, Jour(2027, 6, 1), 520, 0},
      {"un taux efface le montant", Jour(2027, 6, 1), 0, 250, TIssueMontant::Fait, Jour(2027, 6, 1), 0, 250},
      {"les deux: le taux gagne", Jour(2027, 6, 1), 300, 500, TIssueMontant::Fait, Jour(2027, 6, 1), 0, 500},
      {"un autre jour", Jour(2027, 7, 1), 600, 0, TIssueMontant::Fait, Jour(2027, 7, 1), 600, 0},
      {"le jour d'un autre montant", Jour(2026, 1, 1), 999, 0, TIssueMontant::JourPris, Jour(2027, 7, 1), 600, 0},
  };
  // All cases edit the same amount in turn, so the kept values of one row are the starting point
  // of the next. It goes from 450 to 520, then to a rate of 250, then 500, then to 600 on 1 July
  // with the rate back at 0. The last case aims at the day of the first amount and changes
  // nothing.
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    std::string Caption;
    EXPECT_EQ(ModifierMontantFrais(*E(), IdEte, Saisie(true, c.Jour, c.Fixe, c.Taux, nullptr, &Caption)), c.Issue);
    EXPECT_EQ(Caption, "Modifier : ");
    const TCommission* C = E()->TableCommissionFrais->CommissionParId(IdEte);
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->Debut, c.JourGarde);
    EXPECT_EQ(C->Montant, c.FixeGarde);
    EXPECT_EQ(C->Taux, c.TauxGarde);
  }
  EXPECT_EQ(ModifierMontantFrais(*E(), IdEte, Saisie(false, Jour(2027, 9, 1), 100, 0)), TIssueMontant::Annule);
  EXPECT_EQ(E()->TableCommissionFrais->CommissionParId(IdEte)->Montant, 600);
  // Editing, moving, being refused and cancelling neither add nor remove an amount.
  EXPECT_EQ(Montants(Id).size(), 2u);
}

}  // namespace

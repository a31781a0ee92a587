// Dated values of the fee kinds and of the means of payment.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "OutilsComptabilite.h"
#include "model/Commission.h"
#include "model/FraisGeneraux.h"

// Exercises the tables of dated values, where each value has a key, a start day, an amount and a
// rate. The first tests build a table or a value alone, in memory; the later ones use the tables
// owned by a base, since default start days, the check against existing fee kinds and the stored
// form depend on it. Values are added first, then looked up by key and day, moved, deleted,
// checked or written and read again. The pointers returned on adding serve as the expected results
// of later lookups.
class CommissionTest : public TestKova {};

TEST_F(CommissionTest, LaValeurDUnJourEstLaDerniereCommenceeAvant) {
  TTableCommission t(nullptr);
  TCommission* janvier = t.AjouterValeurDatee(1, EncoderDate(2026, 1, 1), 500, 0);
  TCommission* juillet = t.AjouterValeurDatee(1, EncoderDate(2026, 7, 1), 0, 250);
  // Keys 2 and 0 surround key 1 with an earlier and a later start day, so a lookup that ignored
  // the key would return one of them.
  t.AjouterValeurDatee(2, EncoderDate(2020, 1, 1), 1, 0);
  t.AjouterValeurDatee(0, EncoderDate(2030, 1, 1), 1, 0);
  const struct {
    TJour Jour;
    TCommission* Valeur;
  } cas[] = {{EncoderDate(2026, 6, 30), janvier},
             {EncoderDate(2026, 7, 1), juillet},
             {EncoderDate(2027, 3, 1), juillet},
             {EncoderDate(2025, 12, 31), janvier},
             {EncoderDate(2026, 1, 1), janvier}};
  // A start day is included: 1 July 2026 gives juillet, 30 June still janvier. A day before every
  // start, 31 December 2025, falls back to the key's earliest value rather than to null.
  for (const auto& c : cas) EXPECT_EQ(t.ValeurALaDate(1, c.Jour), c.Valeur) << DateCourte(c.Jour);
  EXPECT_EQ(t.ValeurALaDate(3, EncoderDate(2026, 1, 1)), nullptr);
  EXPECT_EQ(t.Nombre(), 4);
  // A key has one value per start day.
  EXPECT_EQ(t.AjouterValeurDatee(1, EncoderDate(2026, 7, 1), 1, 1), nullptr);
  int n = 0;
  t.PourChaqueDeCle(1, &n, CompterArticles, nullptr);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(t.CommissionTriee(1), janvier);
}

TEST_F(CommissionTest, MontantOuTaux) {
  TCommission c(nullptr);
  c.Montant = 300;
  // Zero and negative inputs are ignored, so they don't clear the other field either; only a
  // positive rate or amount replaces its counterpart.
  c.SetMontant(0);
  c.SetTaux(-5);
  EXPECT_EQ(c.Montant, 300);
  EXPECT_EQ(c.Taux, 0);
  c.SetTaux(500);
  EXPECT_EQ(c.Taux, 500);
  EXPECT_EQ(c.Montant, 0);
  EXPECT_EQ(c.TauxTexte(), "5,00");
  c.SetMontant(1234);
  EXPECT_EQ(c.Taux, 0);
  EXPECT_EQ(c.MontantTexte(), "12,34");
  // A value made with both keeps both.
  TTableCommission t(nullptr);
  TCommission* d = t.AjouterValeurDatee(1, 10, 100, 200);
  EXPECT_EQ(d->Montant, 100);
  EXPECT_EQ(d->Taux, 200);
}

TEST_F(CommissionTest, AjouterEtDeplacerUneValeur) {
  auto b = NouvelleBase();
  TTableCommissionNature& t = *b->TableCommissionNature;
  TCommission* premiere = t.AjouterValeur(4);
  ASSERT_NE(premiere, nullptr);
  EXPECT_EQ(premiere->Debut, b->PremierJour());
  TCommission* seconde = t.AjouterValeur(4);
  ASSERT_NE(seconde, nullptr);
  EXPECT_EQ(seconde->Debut, EncoderDate(2026, 12, 12));
  // With both start days taken, a third add returns null instead of a duplicate.
  EXPECT_EQ(t.AjouterValeur(4), nullptr);
  // A move to the value's own day or to its sibling's is refused and leaves the start unchanged.
  EXPECT_FALSE(t.FixerDebut(seconde, seconde->Debut));
  EXPECT_FALSE(t.FixerDebut(seconde, premiere->Debut));
  EXPECT_EQ(seconde->Debut, EncoderDate(2026, 12, 12));
  EXPECT_TRUE(t.FixerDebut(seconde, EncoderDate(2025, 1, 1)));
  // Once moved, seconde is the key's earliest value, so a day before all starts now finds it: the
  // lookup follows the new order.
  EXPECT_EQ(t.ValeurALaDate(4, EncoderDate(2024, 6, 1)), seconde);
  EXPECT_TRUE(t.SupprimerValeur(seconde));
  EXPECT_EQ(t.Nombre(), 1);
}

TEST_F(CommissionTest, LaVerificationOteLesValeursDesFraisDisparus) {
  // A base without default content: a fee kind 1; fee kind 2 no longer
  // exists.
  auto b = std::make_unique<TKOVABase>();
  ASSERT_TRUE(b->TableFraisGeneraux->NouveauFrais("Frais"));
  TTableCommissionFrais& t = *b->TableCommissionFrais;
  t.AjouterValeurDatee(1, 100, 5, 0);
  t.AjouterValeurDatee(2, 100, 5, 0);
  // Two orphans in a row: a loop that skipped an entry after each deletion would leave this one.
  t.AjouterValeurDatee(2, 200, 5, 0);
  DemarrerPatience("Vérification en cours", 1);
  // The check advances this gauge once per value, deleted ones included, hence 3 at the end though
  // one value remains.
  FichePatience()->DemarrerJauge2(3);
  t.SurVerification(b.get());
  EXPECT_EQ(Patience.Position2, 3);
  TerminerPatience();
  ASSERT_EQ(t.Nombre(), 1);
  EXPECT_EQ(t.CommissionParId(1)->Cle, 1);
}

// A file holding the dated values of a fee kind deleted since: the check
// pass of the opened file deletes them, and only them.
TEST_F(CommissionTest, LaVerificationDUnFichierOteLesValeursDUnFraisSupprime) {
  auto b = NouvelleBase();
  TFraisGeneraux* blanchisserie = b->TableFraisGeneraux->ChercherParLibelle("Blanchisserie");
  TFraisGeneraux* commission = b->TableFraisGeneraux->ChercherParLibelle(CP("Commission réservation"));
  ASSERT_NE(blanchisserie, nullptr);
  ASSERT_NE(commission, nullptr);
  // The ids are copied now because disparu is still needed once its fee kind is deleted.
  const int32_t disparu = blanchisserie->Id, reste = commission->Id;
  b->TableCommissionFrais->AjouterValeurDatee(disparu, b->PremierJour() + 200, 350, 0);
  b->TableCommissionFrais->AjouterValeurDatee(reste, b->PremierJour() + 200, 0, 600);
  ASSERT_TRUE(b->TableFraisGeneraux->SupprimerFrais(blanchisserie));
  auto valeurs = [](const TKOVABase& B, int32_t Cle) {
    int n = 0;
    B.TableCommissionFrais->PourChaqueDeCle(Cle, &n, CompterArticles, nullptr);
    return n;
  };
  // One value was added, yet there are two: the new base already holds one for this kind, and
  // deleting the kind leaves both.
  ASSERT_EQ(valeurs(*b, disparu), 2);

  TFluxMemoire f;
  ASSERT_TRUE(b->EcrireFlux("Ecriture en cours", f));
  TKOVABase r;
  TFluxMemoire lu(f.Donnees().data(), f.Donnees().size());
  ASSERT_TRUE(r.LireFlux(lu));
  // Reading alone keeps the orphans; VerifierTables is what removes them.
  EXPECT_EQ(valeurs(r, disparu), 2);
  r.VerifierTables();
  EXPECT_EQ(valeurs(r, disparu), 0);
  EXPECT_EQ(valeurs(r, reste), 2);
  EXPECT_EQ(r.TableCommissionFrais->Nombre(), 2);
}

TEST_F(CommissionTest, LesDeuxTablesFontLAllerRetour) {
  auto b = NouvelleBase();
  b->TableCommissionFrais->AjouterValeurDatee(3, 45000, 1250, 0);
  b->TableCommissionNature->AjouterValeurDatee(1, 45000, 0, 175);
  b->TableCommissionNature->AjouterValeurDatee(1, 45500, 0, 180);
  AllerRetour(&TKOVABase::TableCommissionFrais, *b);
  AllerRetour(&TKOVABase::TableCommissionNature, *b);
  const std::string octets = FluxDe(*b->TableCommissionNature);
  ASSERT_EQ(octets.size(), 8u + 20 * 2);
  // Id, key, amount, rate, start day.
  TFluxMemoire f(octets.data(), octets.size());
  // Skips the 8 leading bytes and the first 20-byte record, to read the second value's five
  // integers.
  f.SetPosition(8 + 20);
  EXPECT_EQ(f.LireInt32(), 2);
  EXPECT_EQ(f.LireInt32(), 1);
  EXPECT_EQ(f.LireInt32(), 0);
  EXPECT_EQ(f.LireInt32(), 180);
  EXPECT_EQ(f.LireInt32(), 45500);
  TKOVABase r;
  r.Version = VersionFichierCourante;
  // 30 bytes end two bytes into the second record (8 + 20 + 2), so its id can't be read whole.
  EXPECT_EQ(MessageErreur([&] { LireDans(*r.TableCommissionNature, octets.substr(0, 30)); }),
            "WinMontantFrais : erreur de lecture");
}

// The fee catalogue and the fees of a sale: defaults, labels, quantities,
// the fixed and rate parts, the stored records.
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsComptabilite.h"
#include "model/Commission.h"
#include "model/FraisGeneraux.h"
#include "model/FraisSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

namespace {
// Checks the fee catalogue of a base and the fees its sales carry. A kind in the catalogue holds
// the label, the automatic flag and the base its rate applies to, while its amounts and rates are
// dated values in a separate table. A sale's fee row refers to its kind and adds a quantity and an
// order, and the sale works out the money from both when asked. The tests therefore change a kind
// or a dated value and read the same fee row again. The two helpers find the default kinds by
// label, so they serve while those labels are unchanged.
TFraisGeneraux* Blanchisserie(TKOVABase& B) { return B.TableFraisGeneraux->ChercherParLibelle("Blanchisserie"); }
// The label has accents, so it goes through CP to match the stored bytes; the search makes no
// allowance for another encoding.
TFraisGeneraux* Commission(TKOVABase& B) {
  return B.TableFraisGeneraux->ChercherParLibelle(CP("Commission réservation"));
}
}  // namespace

class FraisTest : public TestKova {};

TEST_F(FraisTest, UneNouvelleBaseALesDeuxFraisParDefaut) {
  TBaseEssai b;
  ASSERT_EQ(b->TableFraisGeneraux->Nombre(), 2);
  const TFraisGeneraux* blanchisserie = Blanchisserie(*b);
  const TFraisGeneraux* commission = Commission(*b);
  ASSERT_TRUE(blanchisserie && commission);
  EXPECT_EQ(blanchisserie->Id, 1);
  EXPECT_EQ(commission->Id, 2);
  EXPECT_EQ(blanchisserie->LibelleBase(), CP("Montant total du séjour"));
  EXPECT_EQ(commission->LibelleBase(), CP("Montant des nuitées"));
  EXPECT_FALSE(blanchisserie->Automatique || commission->Automatique);
  // Their first values start on the base's first day.
  const TJour premier = b->PremierJour();
  // Amounts are in hundredths, 300 being 3,00, and rates in hundredths of a percent, 500 being
  // 5,00 %.
  EXPECT_EQ(blanchisserie->MontantJour(premier), 300);
  EXPECT_EQ(blanchisserie->TauxJour(premier), 0);
  EXPECT_TRUE(blanchisserie->AvecMontantJour(premier));
  EXPECT_EQ(blanchisserie->MontantJourTexte(premier), "3,00");
  EXPECT_EQ(commission->TauxJour(premier), 500);
  EXPECT_EQ(commission->TauxJourTexte(premier), "5,00");
  EXPECT_FALSE(commission->AvecMontantJour(premier));
  EXPECT_EQ(b->TableCommissionFrais->ValeurALaDate(blanchisserie->Id, premier)->Debut, premier);
  // The labels of the five bases, empty past them.
  EXPECT_EQ(LibelleBaseFrais(4), "Montant autres prestations");
  EXPECT_EQ(LibelleBaseFrais(5), "");
}

TEST_F(FraisTest, UnLibelleQuiNeDiffereQueParLaCasseEstRefuse) {
  TBaseEssai b;
  TTableFraisGeneraux& t = *b->TableFraisGeneraux;
  TFraisGeneraux* menage = t.NouveauFrais("Menage");
  ASSERT_NE(menage, nullptr);
  EXPECT_EQ(t.NouveauFrais("MENAGE"), nullptr);
  EXPECT_FALSE(t.FixerLibelle(menage, "blanchisserie"));
  EXPECT_EQ(menage->Libelle, "Menage");
  // The order is by label, so "Blanchisserie" comes before both "Commission réservation" and
  // "Menage".
  EXPECT_EQ(t.FraisParNom(0), Blanchisserie(*b));
  // Over its 50 characters a label is refused whole, the old one kept.
  EXPECT_FALSE(t.FixerLibelle(menage, std::string(51, 'X')));
  EXPECT_EQ(menage->Libelle, "Menage");
  EXPECT_TRUE(t.FixerLibelle(menage, std::string(50, 'X')));
  EXPECT_EQ(menage->Libelle, std::string(50, 'X'));
  // A search text is cut to the 50 characters a label can hold, so 60 X find the label of 50.
  // Setting a label differs: there the excess is refused.
  EXPECT_EQ(t.ChercherParLibelle(std::string(60, 'X')), menage);
  EXPECT_EQ(t.ChercherParLibelle("menage"), nullptr);  // byte for byte
  // A kind outside any table just takes the label.
  TFraisGeneraux seul(nullptr);
  // The same label was refused above inside the table; with no table there are no other kinds to
  // compare it with.
  EXPECT_TRUE(t.FixerLibelle(&seul, "Blanchisserie"));
  EXPECT_EQ(seul.Libelle, "Blanchisserie");
}

TEST_F(FraisTest, LaBlanchisserieDeuxFoisDonneUneQuantiteDeDeuxEt600) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 10));  // after the base's first day
  TFraisGeneraux* blanchisserie = Blanchisserie(*b);
  EXPECT_TRUE(v->AjouterFrais(blanchisserie));
  EXPECT_TRUE(v->AjouterFrais(blanchisserie));
  // Giving the same kind again raises the quantity of its row instead of adding a row, hence 2 x
  // 300 = 600 below.
  ASSERT_EQ(v->TableFrais->Nombre(), 1);
  const TFraisSejour* f = v->TableFrais->FraisDeGeneral(blanchisserie);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Quantite, 2);
  EXPECT_EQ(f->Ordre, 0);
  EXPECT_EQ(f->FraisGeneral(), blanchisserie);
  EXPECT_EQ(v->MontantFraisFixe(f), 600);
  EXPECT_EQ(v->MontantFraisTaux(f), 0);
  EXPECT_EQ(v->MontantFrais(f), 600);
  EXPECT_EQ(v->TotalFrais(), 600);
  // A second kind comes after it.
  EXPECT_TRUE(v->AjouterFrais(Commission(*b)));
  EXPECT_EQ(v->TableFrais->FraisDeGeneral(Commission(*b))->Ordre, 1);
  // A kind of this sale cannot be deleted; a kind of no sale can.
  TFraisGeneraux* k = blanchisserie;
  EXPECT_FALSE(blanchisserie->NonUtilise());
  EXPECT_FALSE(b->TableFraisGeneraux->SupprimerFrais(k));
  TFraisGeneraux* libre = b->TableFraisGeneraux->NouveauFrais("Libre");
  EXPECT_TRUE(libre->NonUtilise());
  EXPECT_TRUE(b->TableFraisGeneraux->SupprimerFrais(libre));
  EXPECT_EQ(libre, nullptr);
}

TEST_F(FraisTest, UnFraisAuTauxSeulNeMonteJamaisEnQuantite) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 10));
  EXPECT_TRUE(v->AjouterFrais(Commission(*b)));
  // The fixed part is what a quantity multiplies. With a rate alone a second unit would change no
  // amount, so the call reports false and the quantity stays at 1.
  EXPECT_FALSE(v->AjouterFrais(Commission(*b)));
  EXPECT_EQ(v->TableFrais->FraisDeGeneral(Commission(*b))->Quantite, 1);
}

TEST_F(FraisTest, LeTauxSAppliqueALaBaseDuGenreArrondiAuPlusProche) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 10));
  // The current invoice's stays gross 800,00; meals 12,34; everything 1 000,01.
  THebergement* ch = b.Hebergement("Chambre 1");
  b.PrixNuit(ch, 80000);
  b.Sejour(v, ch, Jour(2027, 2, 10), 1);
  AjouterRepasVente(*b, v, 1234, Jour(2027, 2, 10));
  // Chosen so that the gross total ends in an odd hundredth: 80000 + 1234 + 18767 = 100001. The
  // three assertions below confirm the bases before any rate is applied to them.
  b.SupplementEx(v, "Divers", 18767, "70612");
  ASSERT_EQ(v->MontantSejours(), 80000);
  ASSERT_EQ(v->MontantRepas(), 1234);
  ASSERT_EQ(v->MontantBrut(), 100001);
  TFraisGeneraux* commission = Commission(*b);
  ASSERT_TRUE(v->AjouterFrais(commission));
  const TFraisSejour* f = v->TableFrais->FraisDeGeneral(commission);
  EXPECT_EQ(v->MontantFraisTaux(f), 4000);  // Round(500 / 10000 x 80000)
  EXPECT_EQ(v->MontantFrais(f), 4000);
  struct TCas {
    uint8_t Base;
    int32_t Taux;
    int32_t Attendu;
  };
  const TCas cas[] = {
      {bfRepas, 500, 62},           // 61,7 rounds up
      {bfMontantTotal, 250, 2500},  // 2500,025
      {bfMontantTotal, 50, 500},    // 500,005
      {bfSupplements, 500, 0},      // no supplement
      {5, 500, 0},                  // no such base
  };
  for (const TCas& c : cas) {
    // Base and rate packed into one number: base 5 at rate 500 shows as 500500.
    SCOPED_TRACE(int(c.Base) * 100000 + c.Taux);
    commission->BaseFrais = c.Base;
    // The rate is taken from the value in force on the sale's first night, so that dated value is
    // the one to change. The fee row f is left alone: its rate part is computed again at each
    // call.
    b->TableCommissionFrais->ValeurALaDate(commission->Id, v->PremiereNuit())->SetTaux(c.Taux);
    EXPECT_EQ(v->MontantFraisTaux(f), c.Attendu);
  }
  // The quantity does not multiply the rate part; a fee whose kind is gone
  // counts nothing and stays.
  commission->BaseFrais = bfNuitees;
  b->TableCommissionFrais->ValeurALaDate(commission->Id, v->PremiereNuit())->SetTaux(500);
  v->TableFrais->FraisDeGeneral(commission)->Quantite = 3;
  EXPECT_EQ(v->TotalFrais(), 4000);
  ASSERT_TRUE(v->AjouterFrais(Blanchisserie(*b)));
  // 4000 of commission, whatever its quantity of 3, plus one laundry at 300.
  EXPECT_EQ(v->TotalFrais(), 4300);
  b->TableFraisGeneraux->Supprimer(commission);  // by hand, past the use check
  EXPECT_EQ(v->TotalFrais(), 300);
  EXPECT_EQ(v->TableFrais->Nombre(), 2);
  // Row 0 is the commission, added first; its row outlives the kind but is worth 0, which leaves
  // the laundry's 300 as the total.
  EXPECT_EQ(v->MontantFrais(v->TableFrais->Frais(0)), 0);
}

TEST_F(FraisTest, RetirerBaisseLaQuantiteOuSupprimeLeFrais) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 10));
  TFraisGeneraux* blanchisserie = Blanchisserie(*b);
  for (int i = 0; i < 3; ++i) v->AjouterFrais(blanchisserie);
  v->TableFrais->RetirerFrais(blanchisserie);
  EXPECT_EQ(v->TableFrais->FraisDeGeneral(blanchisserie)->Quantite, 2);
  v->TableFrais->RetirerFrais(blanchisserie);
  // The quantity goes from 3 to 2, then 1, and this third call removes the row instead of leaving
  // it at 0.
  v->TableFrais->RetirerFrais(blanchisserie);
  EXPECT_EQ(v->TableFrais->Nombre(), 0);
  v->TableFrais->RetirerFrais(blanchisserie);  // nothing left: nothing happens
  ASSERT_TRUE(v->AjouterFrais(blanchisserie));
  // SupprimerFrais on the sale takes the Id of the fee row, not that of its kind. With a single
  // row, id + 1 matches nothing and the call returns false.
  const int32_t id = v->TableFrais->Frais(0)->Id;
  EXPECT_FALSE(v->SupprimerFrais(id + 1));
  EXPECT_TRUE(v->SupprimerFrais(id));
  EXPECT_FALSE(v->TableFrais->AvecFraisGeneral(blanchisserie->Id));
}

TEST_F(FraisTest, LesFraisAutomatiquesVontALaVente) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 10));
  Blanchisserie(*b)->Automatique = 1;
  b->TableFraisGeneraux->AppliquerFraisAutomatiques(*v);
  // Applying the automatic fees is not idempotent: a second pass raises the quantity to 2, so a
  // caller must run it once per sale. The commission, not flagged automatic, is left out both
  // times.
  b->TableFraisGeneraux->AppliquerFraisAutomatiques(*v);
  ASSERT_EQ(v->TableFrais->Nombre(), 1);
  EXPECT_EQ(v->TableFrais->Frais(0)->Quantite, 2);
}

TEST_F(FraisTest, LesEnregistrementsOntLeursOctets) {
  TBaseEssai b;
  // A fee kind: Id, label (51), automatic, base: 57 bytes.
  const std::string catalogue = FluxDe(*b->TableFraisGeneraux);
  ASSERT_EQ(catalogue.size(), 8u + 2 * 57);
  EXPECT_EQ(catalogue.substr(8 + 4, 14), std::string("\x0D") + "Blanchisserie");
  // Offset 121, in the second record: 8 of header, 57 for the first record, then 4 of Id, 51 of
  // label and 1 for the automatic flag.
  EXPECT_EQ(catalogue[8 + 57 + 4 + 51 + 1], 1);  // base 1
  AllerRetour(&TKOVABase::TableFraisGeneraux, *b);
  // A fee: Id, kind, quantity, order: 16 bytes, inside the sale.
  TVente* v = b.Vente(Jour(2027, 2, 10));
  v->AjouterFrais(Blanchisserie(*b));
  v->AjouterFrais(Blanchisserie(*b));
  const std::string frais = FluxDe(*v->TableFrais);
  // The explicit lengths are needed: built from the literal alone, the string would stop at its
  // first zero byte.
  std::string attendu("\x01\0\0\0\x01\0\0\0", 8);
  // Little-endian integers: Id 1, kind 1, quantity 2, order 0. Two additions of the laundry thus
  // give one record.
  attendu.append("\x01\0\0\0\x01\0\0\0\x02\0\0\0\0\0\0\0", 16);
  EXPECT_EQ(frais, attendu);
  // This sale has no base, hence no catalogue: reading a fee takes the Id of its kind as stored,
  // without having to find the kind.
  TVente relue(nullptr);
  EXPECT_TRUE(LireDans(*relue.TableFrais, frais));
  EXPECT_EQ(FluxDe(*relue.TableFrais), frais);
  // A damaged fee names its unit.
  EXPECT_EQ(MessageErreur([&] { LireDans(*relue.TableFrais, frais.substr(0, 20)); }),
            "WinFraisSejour : Erreur de lecture");
  TTableFraisGeneraux t(nullptr);
  // Here the cut leaves 22 of the first record's 57 bytes, inside the label.
  EXPECT_EQ(MessageErreur([&] { LireDans(t, catalogue.substr(0, 30)); }), "WinFraisGeneraux : Erreur de lecture");
}

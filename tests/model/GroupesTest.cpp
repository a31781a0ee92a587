// Transient groups: the VAT of a set of amounts split by rate, by account or
// by tariff, and a discount spread over them, from the worked numbers.
#include <memory>
#include <tuple>

#include "LibKOVA/core/AccesShell.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Groupes.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"

namespace {
// The VAT rates of a new base: V1 20 % (Id 2), V2 10 % (Id 3).
constexpr int32_t TVA20 = 2;
constexpr int32_t TVA10 = 3;

template <class TGroupe, class TTable>
TGroupe* Ajouter(TTable& Table) {
  TGroupe* g = Table.Ajouter(true, std::make_unique<TGroupe>(&Table));
  EXPECT_NE(g, nullptr);
  return g;
}

TGroupeTVATarif* GroupeTVATarif(TTableGroupeTVATarif& T, int32_t IdTVA, int32_t Montant) {
  TGroupeTVATarif* g = T.GroupeDeTVA(IdTVA);
  g->Montant = Montant;
  return g;
}
}  // namespace

class GroupesTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  std::unique_ptr<TKOVABase> Base;
};

TEST_F(GroupesTest, UneRemiseEnMontantOuEnTauxSurDeuxTaux) {
  // 6000 at 20 % and 4000 at 10 %, a discount of 1000: shares 600 and 400,
  // VAT 900 + 327 = 1227; 10 % gives the same.
  TTableGroupeTVATarif t(Base.get());
  GroupeTVATarif(t, TVA20, 6000);
  GroupeTVATarif(t, TVA10, 4000);
  EXPECT_EQ(t.MontantTotal(), 10000);
  EXPECT_EQ(t.MontantTVASansRemise(), 1000 + 364);
  t.FixerMontantRemise(1000);
  EXPECT_EQ(t.MontantTVA(), 1227);
  t.FixerTauxRemise(1000);
  EXPECT_EQ(t.MontantRemise, 0);
  EXPECT_EQ(t.MontantTVA(), 1227);
  // A single group takes the whole discount.
  TTableGroupeTVATarif seul(Base.get());
  GroupeTVATarif(seul, TVA20, 6000);
  seul.FixerMontantRemise(600);
  EXPECT_EQ(seul.MontantTVA(), 900);
  // Merged into another table by rate.
  TTableGroupeTVATarif cible(Base.get());
  GroupeTVATarif(cible, TVA20, 1);
  t.AjouterA(cible);
  EXPECT_EQ(cible.Nombre(), 2);
  EXPECT_EQ(cible.ChercherParTVA(TVA20)->Montant, 6001);
  EXPECT_EQ(cible.ChercherParTVA(TVA10)->Montant, 4000);
}

TEST_F(GroupesTest, UneRemiseSurDesGroupesDeTotalNulNeDivisePasParZero) {
  // Groups of amount 0 (free items, or amounts that cancel out): a discount
  // amount has nothing to be spread over, and no group gets a discount.
  TTableGroupeTVATarif tva(Base.get());
  GroupeTVATarif(tva, TVA20, 0);
  GroupeTVATarif(tva, TVA10, 0);
  tva.FixerMontantRemise(500);
  EXPECT_EQ(tva.MontantTVA(), 0);
  GroupeTVATarif(tva, TVA10, -3000)->Montant = -3000;
  tva.ChercherParTVA(TVA20)->Montant = 3000;
  EXPECT_EQ(tva.MontantTVA(), 0);

  TTableGroupeCompte comptes(Base.get());
  TGroupeCompte* a = comptes.GroupeDeCompte(1, 0);
  TGroupeCompte* b = comptes.GroupeDeCompte(2, 0);
  a->Montant = 2500;
  b->Montant = -2500;
  a->Remise = 7;
  comptes.SetMontantRemise(400);
  EXPECT_EQ(a->Remise, 0);
  EXPECT_EQ(b->Remise, 0);

  TTableGroupeTarif tarifs(Base.get());
  tarifs.TableTarif = Base->TableTarifRepas.get();
  TTarifCompose* t1 = Base->TableTarifRepas->AjouterTarif(Base->PremierJour() + 10, 1, 0, 0);
  TTarifCompose* t2 = Base->TableTarifRepas->AjouterTarif(Base->PremierJour() + 10, 2, 0, 0);
  tarifs.Ajouter(t1, 1);
  tarifs.Ajouter(t2, 2);
  ASSERT_EQ(tarifs.MontantBrutTotal(), 0);
  tarifs.FixerMontantRemise(400);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(tarifs.Groupe(i)->Remise(), 0);
    EXPECT_EQ(tarifs.Groupe(i)->MontantNet(), 0);
  }
}

TEST_F(GroupesTest, LaRemiseDUneTableDeTarifsSeRepartitAuProrata) {
  // Two meal tariffs of 30,00 and 10,00 (the meal account is at 0 %).
  TTableTarifCompose& repas = *Base->TableTarifRepas;
  TTarifCompose* a = repas.TarifDeRang(1, 0);
  TTarifCompose* b = repas.TarifDeRang(2, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->Composants().front()->SetMontant(3000);
  b->Composants().front()->SetMontant(1000);
  TTableGroupeTarif t(Base.get());
  t.TableTarif = &repas;
  t.Ajouter(a, 1);
  t.Ajouter(b, 1);
  t.Ajouter(nullptr, 1);
  t.Ajouter(b, 0);
  ASSERT_EQ(t.Nombre(), 2);
  EXPECT_EQ(t.MontantBrutTotal(), 4000);
  t.FixerMontantRemise(400);
  TGroupeTarif* ga = t.ChercherParTarif(a->Id);
  TGroupeTarif* gb = t.ChercherParTarif(b->Id);
  EXPECT_EQ(ga->TauxRemise, TFraction(1000));
  EXPECT_EQ(gb->TauxRemise, TFraction(1000));
  EXPECT_EQ(ga->Remise(), 300);
  EXPECT_EQ(gb->Remise(), 100);
  EXPECT_EQ(ga->MontantNet(), 2700);
  EXPECT_EQ(gb->MontantNet(), 900);
  // The same amount again changes nothing; a rate then clears the amount.
  ga->FixerMontantRemise(50);
  t.FixerMontantRemise(400);
  EXPECT_EQ(ga->MontantRemise, 50);
  t.FixerTauxRemise(500);
  EXPECT_EQ(t.MontantRemise, 0);
  EXPECT_EQ(ga->MontantRemise, 0);
  EXPECT_EQ(ga->Remise(), 150);
  // One group alone takes the whole amount, even beyond its gross.
  TTableGroupeTarif seul(Base.get());
  seul.TableTarif = &repas;
  seul.Ajouter(b, 1);
  seul.FixerMontantRemise(1500);
  EXPECT_EQ(seul.Groupe(0)->Remise(), 1500);
  EXPECT_EQ(seul.Groupe(0)->MontantNet(), -500);
}

TEST_F(GroupesTest, LaTVADesGroupesDeTarifsSuitLesComptesDeLeursComposants) {
  // A meal at 55,00 on "70612" (20 %) and 11,00 on "70613" (10 %).
  TTableTarifCompose& repas = *Base->TableTarifRepas;
  TTarifCompose* t = repas.TarifDeRang(1, 0);
  TComposantTarif* c = t->Composants().front();
  c->SetMontant(5500);
  Base->TableComposantTarifRepas->SetCompte(c, Base->TableCompte->ChercherParNumero("70612"));
  Base->TableComposantTarifRepas->AjouterComposant(t->Id, Base->TableCompte->ChercherParNumero("70613")->Id, 1100);
  EXPECT_EQ(t->Montant(), 6600);
  EXPECT_EQ(t->MontantTVA(), 917 + 100);
  EXPECT_EQ(t->MontantHT(), 6600 - 1017);
  EXPECT_EQ(t->MontantTexte(), "66,00");

  TTableGroupeTarif groupes(Base.get());
  groupes.TableTarif = &repas;
  groupes.Ajouter(t, 2);
  TGroupeTarif* g = groupes.Groupe(0);
  EXPECT_EQ(g->MontantBrut(), 13200);
  EXPECT_EQ(g->MontantTVA(), 1833 + 200);  // 11000 at 20 %, 2200 at 10 %
  EXPECT_EQ(groupes.MontantTVA(), 2033);
  groupes.FixerMontantRemise(1320);  // 10 %
  EXPECT_EQ(g->MontantTVA(), 1650 + 180);
  EXPECT_EQ(g->MontantHT(), 11880 - 1830);
  EXPECT_EQ(groupes.MontantTVA(), 1650 + 180);

  // The same tariff into account groups, one per account, or per account
  // and unit price.
  TTableGroupeCompte comptes(Base.get());
  t->AjouterGroupesCompte(comptes, 3);
  ASSERT_EQ(comptes.Nombre(), 2);
  TGroupeCompte* g20 = comptes.ChercherParCompte(Base->TableCompte->ChercherParNumero("70612")->Id);
  EXPECT_EQ(g20->Quantite, 3);
  EXPECT_EQ(g20->Montant, 16500);
  EXPECT_EQ(g20->TVAComposants, 3 * 917);
  EXPECT_EQ(g20->MontantTVA(), 2750);
  EXPECT_EQ(g20->NumeroCompte(), "70612");
  EXPECT_EQ(g20->CodeTVA(), "V1");
  EXPECT_EQ(g20->TauxTVA(), 2000);
  EXPECT_EQ(comptes.MontantTotal(), 19800);
  comptes.SetTauxRemise(1000);
  EXPECT_EQ(g20->Remise, 1650);
  EXPECT_EQ(g20->MontantHT(), 14850 - 2475);
  TTableGroupeCompte parCle(Base.get());
  parCle.ParCle = 1;
  t->AjouterGroupesCompte(parCle, 1);
  c->SetMontant(4000);
  t->AjouterGroupesCompte(parCle, 1);
  EXPECT_EQ(parCle.Nombre(), 3);
  EXPECT_NE(parCle.ChercherParCompteEtCle(g20->IdCompte, 4000), nullptr);
  comptes.AjouterA(parCle);
  EXPECT_EQ(parCle.Nombre(), 5);

  // VAT groups and display rows: one per rate above 0.
  TTableGroupeTVA tva(Base.get());
  t->AjouterGroupesTVA(tva, 77, 2);
  ASSERT_EQ(tva.Nombre(), 2);
  EXPECT_EQ(tva.ChercherParTVA(TVA20)->Montant, 8000);
  EXPECT_EQ(tva.ChercherParTVA(TVA20)->IdElement, 77);
  TTableGroupeTVA achats(Base.get());
  t->AjouterGroupesTVAAchat(achats, 77, 1);
  EXPECT_EQ(achats.Nombre(), 0);
  t->AjouterGroupesTVAApplicable(achats, 77, 1);
  EXPECT_EQ(achats.Nombre(), 2);
  TTableAffichageTVA lignes(Base.get());
  t->AjouterAffichageTVA(lignes, 1);
  ASSERT_EQ(lignes.Nombre(), 2);
  EXPECT_EQ(lignes.Ligne(0)->Taux, 1000);
  EXPECT_EQ(lignes.Ligne(1)->GetTexte(), "20,00% : 6,67");
}

TEST_F(GroupesTest, GroupesDeTVAEtLignesDAffichage) {
  TTableGroupeTVA a(Base.get());
  TGroupeTVA* g = Ajouter<TGroupeTVA>(a);
  g->SetTVA(Base->TableTVA->ChercherParId(TVA20));
  g->IdVente = 4;
  g->Montant = 12000;
  EXPECT_EQ(g->AppliquerTaux(1000), 1200);
  EXPECT_EQ(g->MontantNet(), 10800);
  EXPECT_EQ(g->MontantTVA(), 1800);
  // Same rate, another sale: merged into the first one's group.
  TTableGroupeTVA b(Base.get());
  TGroupeTVA* h = Ajouter<TGroupeTVA>(b);
  h->IdTVA = TVA20;
  h->IdVente = 9;
  h->Montant = 100;
  TTableGroupeTVA cible(Base.get());
  a.AjouterA(cible);
  b.AjouterA(cible);
  ASSERT_EQ(cible.Nombre(), 1);
  EXPECT_EQ(cible.Groupe(0)->IdVente, 4);
  EXPECT_EQ(cible.Groupe(0)->Montant, 12100);
  EXPECT_EQ(cible.Groupe(0)->Deduit, 1200);
  // A rate that is gone gives no VAT.
  h->IdTVA = 999;
  EXPECT_EQ(h->MontantTVA(), 0);

  // A display row of 120,00 at 20 % with a deduction of 10 %.
  TTableAffichageTVA lignes(Base.get());
  TAffichageTVA* l = lignes.LigneDeTVA(TVA20, 2000);
  l->Montant = 12000;
  l->TauxDeduction = 1000;
  EXPECT_EQ(l->MontantNet(), 10800);
  EXPECT_EQ(l->MontantTVA(), 1800);
  EXPECT_EQ(l->GetTexte(), "20,00% : 18,00");
  TTableAffichageTVA total(Base.get());
  lignes.CumulerDans(total);
  lignes.CumulerDans(total);
  ASSERT_NE(total.ChercherTVA(TVA20), nullptr);
  EXPECT_EQ(total.ChercherTVA(TVA20)->Montant, 21600);
  EXPECT_EQ(total.ChercherTVA(TVA20)->TauxDeduction, 0);
  EXPECT_EQ(total.Element(0), total.Ligne(0));
  EXPECT_EQ(total.ChercherTVA(TVA10), nullptr);
}

TEST_F(GroupesTest, LesGroupesDeTaxeEtLaBaseCourante) {
  // A group table owned by nothing reads its accounts in the current base.
  class TFiche : public TAccesFicheMere {
  public:
    TKOVABase* B = nullptr;
    TKOVABase* GetBase(int I) const override { return I == 0 ? B : nullptr; }
    TypeEnteteCourrier* GetEnteteCourrier() const override { return nullptr; }
    TParametreCFG* GetParametreCFG() const override { return nullptr; }
    TParametreLOG* GetParametreLOG() const override { return nullptr; }
  } fiche;
  fiche.B = Base.get();
  InstallerFicheMere(&fiche);
  TTableGroupeTaxe t(nullptr);
  TGroupeTaxe* g = Ajouter<TGroupeTaxe>(t);
  TCompte* collecte = Base->TableCompte->CompteTaxeSejourCollectee();
  TCompte* reverser = Base->TableCompte->CompteTaxeSejourAReverser();
  TKOVAArticle taxe(nullptr);
  taxe.Id = 3;
  g->SetTaxe(&taxe);
  g->SetCompteCollecte(collecte);
  g->SetCompteAReverser(reverser);
  EXPECT_EQ(g->CompteCollecte(), collecte);
  EXPECT_EQ(g->CompteAReverser(), reverser);
  EXPECT_EQ(t.ChercherGroupe(&taxe, reverser, collecte), g);
  EXPECT_EQ(t.ChercherGroupe(&taxe, collecte, reverser), nullptr);
  EXPECT_EQ(t.Groupe(0), g);
  TTableGroupeCompte comptes(nullptr);
  comptes.GroupeDeCompte(collecte->Id, 0)->Montant = 10;
  EXPECT_EQ(comptes.Groupe(0)->LibelleCompte(), collecte->Libelle);
  InstallerFicheMere(nullptr);
  EXPECT_EQ(comptes.Groupe(0)->Compte(), nullptr);
  EXPECT_EQ(comptes.Groupe(0)->NumeroCompte(), "");
}

TEST_F(GroupesTest, UneRepartitionEnLignesDonneLesGroupesDeSaTable) {
  // A meal at 11,00 on "70613" (10 %) and 55,00 on "70612" (20 %): made in
  // plain rows or in a group table, then merged into a table that holds a
  // group already, the same groups come out, in the same order, with the
  // same sums; the VAT rows merge in rate order whatever order made them.
  TTableTarifCompose& repas = *Base->TableTarifRepas;
  TTarifCompose* t = repas.TarifDeRang(1, 0);
  TComposantTarif* c = t->Composants().front();
  c->SetMontant(1100);
  Base->TableComposantTarifRepas->SetCompte(c, Base->TableCompte->ChercherParNumero("70613"));
  const int32_t compte20 = Base->TableCompte->ChercherParNumero("70612")->Id;
  Base->TableComposantTarifRepas->AjouterComposant(t->Id, compte20, 5500);

  auto memesComptes = [](const TTableGroupeCompte& A, const TTableGroupeCompte& B) {
    ASSERT_EQ(A.Nombre(), B.Nombre());
    for (int i = 0; i < A.Nombre(); ++i) {
      const TGroupeCompte &a = *A.Groupe(i), &b = *B.Groupe(i);
      EXPECT_EQ(std::tie(a.IdCompte, a.ValeurCle, a.Quantite, a.Remise, a.TVAComposants, a.Montant),
                std::tie(b.IdCompte, b.ValeurCle, b.Quantite, b.Remise, b.TVAComposants, b.Montant))
          << "groupe " << i;
    }
  };
  struct TCas {
    uint8_t ParCle;
    int32_t MontantRemise;
    int32_t TauxRemise;
  };
  for (const TCas& cas : {TCas{0, 700, 0}, TCas{0, 0, 1250}, TCas{1, 700, 0}, TCas{1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "par clé " << int(cas.ParCle) << ", remise " << cas.MontantRemise << " / "
                                    << cas.TauxRemise);
    TTableGroupeCompte table(Base.get());
    table.ParCle = cas.ParCle;
    TRepartitionCompte lignes(cas.ParCle);
    t->AjouterGroupesCompte(table, 3);
    t->AjouterGroupesCompte(lignes, 3);
    c->SetMontant(900);  // another unit price on the same account
    t->AjouterGroupesCompte(table, 1);
    t->AjouterGroupesCompte(lignes, 1);
    c->SetMontant(1100);
    if (cas.MontantRemise > 0) {
      table.SetMontantRemise(cas.MontantRemise);
      lignes.SetMontantRemise(cas.MontantRemise);
    } else {
      table.SetTauxRemise(cas.TauxRemise);
      lignes.SetTauxRemise(cas.TauxRemise);
    }
    TTableGroupeCompte depuisTable(Base.get()), depuisLignes(Base.get());
    for (TTableGroupeCompte* cible : {&depuisTable, &depuisLignes}) {
      cible->ParCle = cas.ParCle;
      cible->GroupeDeCompte(compte20, 5500)->Montant = 1;
    }
    table.AjouterA(depuisTable);
    lignes.AjouterA(depuisLignes);
    memesComptes(depuisTable, depuisLignes);
  }

  TTableGroupeTVA table(Base.get());
  TRepartitionTVA lignes;
  // A group at 10 % made first, the tariff's 20 % after it.
  table.GroupeDeTVA(TVA10, 77)->Montant = 500;
  lignes.GroupeDeTVA(TVA10, 77)->Montant = 500;
  t->AjouterGroupesTVAApplicable(table, 77, 2);
  t->AjouterGroupesTVAApplicable(lignes, 77, 2);
  ASSERT_EQ(lignes.Nombre(), 2);
  EXPECT_EQ(lignes.Lignes().front().IdTVA, TVA10);
  for (TKOVAArticle* a : table.Articles) static_cast<TGroupeTVA*>(a)->AppliquerTaux(TFraction(1000, 3));
  lignes.AppliquerTaux(TFraction(1000, 3));
  int64_t tva = 0;
  for (TKOVAArticle* a : table.Articles) tva += static_cast<TGroupeTVA*>(a)->MontantTVA();
  EXPECT_EQ(lignes.MontantTVA(Base.get()), tva);
  TTableGroupeTVA depuisTable(Base.get()), depuisLignes(Base.get());
  table.AjouterA(depuisTable);
  lignes.AjouterA(depuisLignes);
  ASSERT_EQ(depuisTable.Nombre(), 2);
  ASSERT_EQ(depuisLignes.Nombre(), 2);
  for (int i = 0; i < 2; ++i) {
    const TGroupeTVA &a = *depuisTable.Groupe(i), &b = *depuisLignes.Groupe(i);
    EXPECT_EQ(std::tie(a.IdTVA, a.IdElement, a.Montant, a.Deduit), std::tie(b.IdTVA, b.IdElement, b.Montant, b.Deduit))
        << "groupe " << i;
  }
}

// VAT statements: the defaults of a new base, statements found or made for a
// day by quarter or by month, deletion, the VAT groups of a statement and
// the stored record.
#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsBanque.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/TVA.h"

class ReleveTVATest : public TestBanque {
protected:
  TTableReleveTVA& Releves() { return *Base->TableReleveTVA; }
  // The rate of that code ("A1": purchases at 20 %).
  TTVA* Taux(const std::string& Code) {
    for (TKOVAArticle* a : Base->TableTVA->Articles)
      if (static_cast<TTVA*>(a)->Code == Code) return static_cast<TTVA*>(a);
    return nullptr;
  }
};

TEST_F(ReleveTVATest, UneNouvelleBaseAHuitTrimestres) {
  // Made in 2026: the quarters of 2026 and 2027, whatever the option.
  ASSERT_EQ(Releves().Nombre(), 8);
  struct TCas {
    int Position;
    const char* Court;
    const char* Libelle;
    TJour Debut, Fin;
  };
  const TCas cas[] = {
      {0, "T1-2026", "1er trimestre 2026", J(2026, 1, 1), J(2026, 3, 31)},
      {1, "T2-2026", "2ème trimestre 2026", J(2026, 4, 1), J(2026, 6, 30)},
      {6, "T3-2027", "3ème trimestre 2027", J(2027, 7, 1), J(2027, 9, 30)},
      {7, "T4-2027", "4ème trimestre 2027", J(2027, 10, 1), J(2027, 12, 31)},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Libelle);
    const TReleveTVA* r = Releves().ReleveTrie(c.Position);
    EXPECT_EQ(r->LibelleCourt, c.Court);
    EXPECT_EQ(r->Libelle, CP(c.Libelle));
    EXPECT_EQ(r->Debut, c.Debut);
    EXPECT_EQ(r->Fin, c.Fin);
  }
  ASSERT_EQ(Releves().NombreSelectionnes(), 1);
  EXPECT_EQ(Releves().ReleveSelectionneN(0)->LibelleCourt, "T4-2026");
  EXPECT_EQ(Releves().ReleveCourant(), Releves().ReleveTrie(3));
  EXPECT_EQ(Releves().DebutProchainReleve(), J(2028, 1, 1));

  TListeCombo combo;
  Releves().RemplirCombo(combo);
  ASSERT_EQ(combo.Nombre(), 8);
  EXPECT_EQ(combo.Elements[0], "T1-2026-1er trimestre 2026");
  EXPECT_EQ(combo.IndexElement, 3);
}

TEST_F(ReleveTVATest, UnReleveSeCreeParTrimestreOuParMois) {
  // Quarterly: 10 May 2028 gets the second quarter of 2028.
  TReleveTVA* t = Releves().ReleveDeLaDate(J(2028, 5, 10));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->LibelleCourt, "T2-2028");
  EXPECT_EQ(t->Debut, J(2028, 4, 1));
  EXPECT_EQ(Releves().ChercherParDate(J(2028, 6, 30)), t);
  // Monthly: 10 May 2029 gets May 2029; August its short name with its accent.
  Base->ReleveTVATrimestriel = 0;
  TReleveTVA* mai = Releves().ReleveDeLaDate(J(2029, 5, 10));
  ASSERT_NE(mai, nullptr);
  EXPECT_EQ(mai->Libelle, "mai 2029");
  EXPECT_EQ(mai->LibelleCourt, "mai 2029");
  EXPECT_EQ(mai->Debut, J(2029, 5, 1));
  EXPECT_EQ(mai->Fin, J(2029, 5, 31));
  TReleveTVA* aout = Releves().ReleveDeLaDate(J(2029, 8, 1));
  EXPECT_EQ(aout->Libelle, CP("août 2029"));
  EXPECT_EQ(aout->LibelleCourt, CP("août 2029"));
  EXPECT_EQ(Releves().ReleveDeLaDate(J(2029, 5, 31)), mai);
  // A statement starting before the year before the day is not found.
  EXPECT_EQ(Releves().ChercherParDate(J(2031, 1, 1)), nullptr);
}

TEST_F(ReleveTVATest, UnReleveCommenceOuUtiliseNeSeSupprimePas) {
  TReleveTVA* courant = Releves().ReleveCourant();  // T4 2026, begun in October
  TReleveTVA* futur = Releves().ReleveDeLaDate(J(2027, 2, 1));
  EXPECT_TRUE(courant->EstUtilise());
  EXPECT_FALSE(Releves().PeutSupprimerReleve(courant));
  EXPECT_FALSE(futur->EstUtilise());
  EXPECT_TRUE(futur->PeutSupprimer());
  // A statement that begins today may go; one that began yesterday may not.
  TReleveTVA* auj = Releves().ReleveDeLaDate(J(2030, 1, 1));
  FixerHorloge(J(2030, 1, 1) + 0.5);
  EXPECT_FALSE(auj->EstUtilise());
  FixerHorloge(J(2030, 1, 2) + 0.5);
  EXPECT_TRUE(auj->EstUtilise());
  FixerHorloge(InstantFixe());
  // An expense keeps its statement in use.
  TDepense* d = Depense(J(2026, 12, 20), 100);
  Base->TableDepense->SetReleveTVA(d, futur);
  EXPECT_TRUE(futur->EstUtilise());
  EXPECT_FALSE(Releves().SupprimerSiPossible(futur));
  // The free ones go, the current one stays.
  const int avant = Releves().Nombre();
  EXPECT_TRUE(Releves().SupprimerNonUtilises());
  // T2, T3 and T4 2027 (T1 2027 holds the expense) and T1 2030.
  EXPECT_EQ(Releves().Nombre(), avant - 4);
  EXPECT_NE(Releves().ChercherParId(futur->Id), nullptr);
  EXPECT_NE(Releves().ChercherParId(courant->Id), nullptr);
  // Outside a base a statement is in use.
  TReleveTVA seul(nullptr);
  EXPECT_TRUE(seul.EstUtilise());
  EXPECT_TRUE(seul.PeutSupprimer());
}

TEST_F(ReleveTVATest, LesGroupesDeTVADUnReleve) {
  TReleveTVA* r = Releves().ReleveDeLaDate(J(2026, 11, 2));
  TReleveTVA* autre = Releves().ReleveDeLaDate(J(2027, 2, 2));
  TTVA* a1 = Taux("A1");
  ASSERT_TRUE(r && autre && r != autre && a1);
  // Sale A has two payments and two vouchers in the statement, and a
  // partner relation not paid; sale B one payment and a paid partner
  // relation; sale C one payment in another statement. Sale A's meals sit
  // at two rates, one of them with a discount (deducted).
  TVente* A = Vente(J(2026, 11, 1));
  TVente* B = Vente(J(2026, 11, 1));
  TVente* C = Vente(J(2026, 11, 1));
  const TRepas* menu = AjouterRepasVente(*Base, A, 12000, J(2026, 11, 1), "70612");
  AjouterRepasVente(*Base, A, 5500, J(2026, 11, 1), "70613");
  AjouterRepasVente(*Base, B, 1000, J(2026, 11, 1), "70612");
  AjouterRepasVente(*Base, C, 1000, J(2026, 11, 1), "70612");
  TRelationVentePartenaire* relationB = AjouterRelationPartenaire(*Base, B, 3000, J(2026, 11, 2));
  ASSERT_NE(relationB, nullptr);
  TRelationVentePartenaire* relationA = Base->TableRelationVentePartenaire->AjouterRelation(A->Id, relationB->IdProduit());
  ASSERT_NE(relationA, nullptr);
  Base->TableRelationFactureRepas->TrouverLigne(A->Facture()->Id, menu->Id)->FixerMontantRemise(2000);
  std::vector<TPaiement*> paiements;
  for (TVente* v : {A, B, A, C}) {
    paiements.push_back(AjouterPaiement(*Base, v, 100));
    Base->TablePaiement->FixerReleveTVA(paiements.back(), v == C ? autre : r);
  }
  std::vector<TRelationFactureCoffret*> bons;
  for (int i = 0; i < 2; ++i) {
    bons.push_back(AjouterBonCoffret(*Base, A, 3000, 0));
    ASSERT_TRUE(Base->TableRelationFactureCoffret->FixerReleveTVA(bons.back(), r));
  }
  Base->TableRelationVentePartenaire->FixerReleveTVA(relationA, r->Id);
  Base->TableRelationVentePartenaire->FixerReleveTVA(relationB, r->Id);
  // An expense of the statement: 60,00 at A1 and 10,00 on a sales account
  // (left out); another expense at 0 % (left out).
  TDepense* d = Depense(J(2026, 11, 3), 6000, "6072");
  Base->TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id, Compte("70612")->Id, 1000);
  Depense(J(2026, 11, 4), 500);

  TTableGroupeTVA groupes(Base.get());
  r->CalculerGroupesTVA(groupes);
  struct TLigne {
    int32_t Vente, Paiement, Coffret, Relation, Depense, TVA, Montant, Deduit;
    bool operator==(const TLigne&) const = default;
  };
  std::vector<TLigne> lignes;
  for (TKOVAArticle* a : groupes.Articles) {
    const auto* g = static_cast<TGroupeTVA*>(a);
    lignes.push_back({g->IdVente, g->IdPaiement, g->IdRelationCoffret, g->IdRelationPartenaire, g->IdDepense, g->IdTVA,
                      g->Montant, g->Deduit});
  }
  // What each sale declares: its current invoice's groups, guest side and
  // partner side.
  std::vector<TLigne> attendu;
  {
    TTableGroupeTVA ga(Base.get()), gb(Base.get()), gp(Base.get());
    A->AjouterGroupesTVAClient(ga);
    B->AjouterGroupesTVAClient(gb);
    B->AjouterGroupesTVAPartenaire(gp);
    ASSERT_EQ(ga.Nombre(), 2) << "two rates";
    ASSERT_TRUE(std::any_of(ga.Articles.begin(), ga.Articles.end(),
                            [](const TKOVAArticle* a) { return static_cast<const TGroupeTVA*>(a)->Deduit > 0; }));
    ASSERT_GT(gp.Nombre(), 0);
    auto Ajouter = [&](const TTableGroupeTVA& G, const TVente* V, int32_t Paiement, int32_t Coffret, int32_t Relation,
                       int Facteur, bool Net, bool AvecDeduit) {
      for (const TKOVAArticle* a : G.Articles) {
        const auto* g = static_cast<const TGroupeTVA*>(a);
        attendu.push_back({V->Id, Paiement, Coffret, Relation, 0, g->IdTVA,
                           Facteur * (Net ? g->Montant - g->Deduit : g->Montant), AvecDeduit ? g->Deduit : 0});
      }
    };
    // Payments: sale A twice (its groups less their deducted part), sale B
    // once; a sale's in the order of the statement's index (the latest
    // first).
    Ajouter(ga, A, paiements[2]->Id, 0, 0, 1, true, false);
    Ajouter(ga, A, paiements[0]->Id, 0, 0, 1, true, false);
    Ajouter(gb, B, paiements[1]->Id, 0, 0, 1, true, false);
    // Vouchers: the groups as they are; two vouchers of one sale at one
    // rate share one group holding both.
    Ajouter(ga, A, 0, bons[1]->Id, 0, 2, false, false);
    // The paid partner relation only, with its deducted part.
    Ajouter(gp, B, 0, 0, relationB->Id, 1, false, true);
  }
  // The expense's purchase VAT.
  attendu.push_back({0, 0, 0, 0, d->Id, a1->Id, 6000, 0});
  EXPECT_EQ(lignes, attendu);

  TTableInt ventes(false, nullptr);
  r->ListerVentesDesPaiements(ventes);
  EXPECT_EQ(ventes.Valeurs, (std::vector<int32_t>{A->Id, B->Id}));
}

TEST_F(ReleveTVATest, LEnregistrementStockeEtLaSelectionALaLecture) {
  TTableReleveTVA releves(nullptr);
  auto r = std::make_unique<TReleveTVA>(&releves);
  r->Debut = J(2026, 10, 1);
  r->Fin = J(2026, 12, 31);
  r->Drapeau = 0xA5;
  r->LibelleCourt = "T4-2026";
  r->Libelle = CP("4ème trimestre 2026");
  ASSERT_TRUE(releves.Ajouter(true, std::move(r)));
  const std::string attendu = Entete(1, 1) + TEnregistrement(75)
                                                 .Entier(0, 1)
                                                 .Entier(4, J(2026, 10, 1))
                                                 .Entier(8, J(2026, 12, 31))
                                                 .Octet(12, 0xA5)
                                                 .Chaine(13, "T4-2026", 10)
                                                 .Chaine(24, CP("4ème trimestre 2026"), 50)
                                                 .Octets;
  EXPECT_EQ(FluxDe(releves), attendu);
  // Read back, the statement of today is selected.
  TTableReleveTVA relu(nullptr);
  ASSERT_TRUE(LireDans(relu, attendu));
  ASSERT_EQ(relu.NombreSelectionnes(), 1);
  EXPECT_EQ(relu.ReleveSelectionneN(0)->Id, 1);
  AllerRetour(&TKOVABase::TableReleveTVA, *Base);
  TKOVABase b;
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableReleveTVA, attendu.substr(0, 50)); }),
            "WinReleveTVA : Erreur de lecture");
}

// VAT statements: the defaults of a new base, statements found or made for a
// day by quarter or by month, deletion, the VAT groups of a statement and
// the stored record.
#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsBanque.h"
#include "model/Groupes.h"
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
  avenir::TLiensBanqueAVenirTemporaires temporaires;
  TReleveTVA* r = Releves().ReleveDeLaDate(J(2026, 11, 2));
  TTVA* v1 = Taux("V1");
  TTVA* v2 = Taux("V2");
  TTVA* a1 = Taux("A1");
  ASSERT_TRUE(v1 && v2 && a1);
  // Sale 7 has two payments in the statement, sale 8 one, sale 9 one in
  // another statement; sale 7's guest-side groups: 120,00 at V1 of which
  // 20,00 deducted, 55,00 at V2.
  TGenreEssai paiements, coffrets, relations;
  paiements.Ajouter(11, 0, r->Id, 7, 0);
  paiements.Ajouter(12, 0, r->Id, 8, 0);
  paiements.Ajouter(13, 0, r->Id, 7, 0);
  paiements.Ajouter(14, 0, r->Id + 1, 9, 0);
  coffrets.Ajouter(21, 0, r->Id, 7, 0);
  coffrets.Ajouter(22, 0, r->Id, 7, 0);
  relations.Ajouter(31, 0, r->Id, 8, 0);
  relations.Ajouter(32, 0, r->Id, 7, 0).Regle = false;
  avenir::TLiensBanqueAVenir& liens = avenir::LiensBanque();
  liens.Paiements = paiements.Reponses();
  liens.Coffrets = coffrets.Reponses();
  liens.RelationsPartenaire = relations.Reponses();
  liens.RelationPartenaireReglee = [&](const TKOVAArticle& A) { return relations.De(A)->Regle; };
  liens.GroupesTVAClient = [&](TKOVABase&, int32_t Vente, TTableGroupeTVA& G) {
    if (Vente == 7) {
      TGroupeTVA* g = G.GroupeDeTVA(v1->Id, Vente);
      g->Montant = 12000;
      g->Deduit = 2000;
      G.GroupeDeTVA(v2->Id, Vente)->Montant = 5500;
    } else {
      G.GroupeDeTVA(v1->Id, Vente)->Montant = 1000;
    }
  };
  liens.GroupesTVAPartenaire = [&](TKOVABase&, int32_t Vente, TTableGroupeTVA& G) {
    TGroupeTVA* g = G.GroupeDeTVA(v1->Id, Vente);
    g->Montant = 3000;
    g->Deduit = 300;
  };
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
  const std::vector<TLigne> attendu{
      // Payments: sale 7 twice (its groups less their deducted part), sale 8 once.
      {7, 11, 0, 0, 0, v1->Id, 10000, 0},
      {7, 11, 0, 0, 0, v2->Id, 5500, 0},
      {7, 13, 0, 0, 0, v1->Id, 10000, 0},
      {7, 13, 0, 0, 0, v2->Id, 5500, 0},
      {8, 12, 0, 0, 0, v1->Id, 1000, 0},
      // Vouchers: the groups as they are; two vouchers of one sale at one
      // rate share one group holding both.
      {7, 0, 21, 0, 0, v1->Id, 24000, 0},
      {7, 0, 21, 0, 0, v2->Id, 11000, 0},
      // The paid partner relation only, with its deducted part.
      {8, 0, 0, 31, 0, v1->Id, 3000, 300},
      // The expense's purchase VAT.
      {0, 0, 0, 0, d->Id, a1->Id, 6000, 0},
  };
  EXPECT_EQ(lignes, attendu);

  TTableInt ventes(false, nullptr);
  r->ListerVentesDesPaiements(ventes);
  EXPECT_EQ(ventes.Valeurs, (std::vector<int32_t>{7, 8}));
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

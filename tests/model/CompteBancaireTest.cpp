// Bank accounts and bank statements: the defaults of a new base, statements
// found or made for a day, the balance carried into a statement,
// reconciliation, deletion, the check, and the stored records.
#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "OutilsBanque.h"

class CompteBancaireTest : public TestBanque {};

TEST_F(CompteBancaireTest, UneNouvelleBaseAUnCompteCourantEtSesDouzeRelevesMensuels) {
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  ASSERT_EQ(comptes.Nombre(), 1);
  TCompteBancaire* c = comptes.CompteBancaireTrie(0);
  EXPECT_EQ(c->Numero, "0001");
  EXPECT_EQ(c->Nom, "Compte courant");
  EXPECT_EQ(c->Compte(), Compte("5121"));
  ASSERT_NE(c->Journal(), nullptr);
  EXPECT_EQ(c->Journal(), Base->TableJournaux->JournalBanque());
  EXPECT_EQ(comptes.CompteBancaireSelectionne(0), c);
  EXPECT_EQ(Base->CompteBancaireDefaut(), c);

  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  ASSERT_EQ(releves.Nombre(), 12);
  const char* const mois[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    const TReleveBancaire* r = releves.ReleveDuCompte(m - 1, c);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Libelle, CP(mois[m - 1]) + " 2026");
    EXPECT_EQ(r->Debut, PremierJourMois(2026, m));
    EXPECT_EQ(r->Fin, DernierJourMois(2026, m));
    EXPECT_EQ(releves.RangDansCompte(r), m - 1);
  }
  // Today (12 December 2026) is in the selected one.
  ASSERT_EQ(releves.NombreSelectionnes(), 1);
  EXPECT_EQ(releves.ReleveSelectionneN(0)->Libelle, CP("décembre 2026"));
  EXPECT_EQ(Base->ReleveBancaireCourant(), releves.ReleveSelectionneN(0));
  EXPECT_EQ(releves.DebutProchainReleve(c->Id), J(2027, 1, 1));
  EXPECT_EQ(releves.DebutProchainReleve(99), Base->PremierJour());
}

TEST_F(CompteBancaireTest, UnNouveauCompteBancaireASonCompteSonJournalEtSesReleves) {
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  TCompteBancaire* c = comptes.AjouterCompteBancaire();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Numero, "002");
  EXPECT_EQ(c->Nom, CP("Compte bancaire n°002"));
  // The first free number from 5121 (taken) is 5122.
  ASSERT_NE(c->Compte(), nullptr);
  EXPECT_EQ(c->Compte()->Numero, "5122");
  EXPECT_EQ(c->Compte()->Libelle, CP("Banque - Compte bancaire n°002"));
  ASSERT_NE(c->Journal(), nullptr);
  EXPECT_EQ(c->Journal()->Code, "BQ");
  EXPECT_EQ(c->Journal()->Nom, CP("Banque - Compte bancaire n°002"));
  EXPECT_EQ(c->Journal()->Genre, TJournal::GenreBanque);
  EXPECT_EQ(comptes.ChercherParCompte(c->Compte()), c);
  EXPECT_EQ(comptes.ChercherParJournal(c->Journal()), c);
  EXPECT_EQ(Base->TableReleveBancaire->Nombre(), 24);

  // Numbers are unique without regard to case; a refused one keeps the old.
  TCompteBancaire* courant = CompteCourant();
  ASSERT_TRUE(comptes.ChangerNumero(courant, "abc"));
  EXPECT_FALSE(comptes.ChangerNumero(c, "ABC"));
  EXPECT_EQ(c->Numero, "002");
  // A name over 50 characters is refused, never cut.
  const std::string avant = c->Nom;
  EXPECT_FALSE(comptes.Renommer(c, std::string(51, 'n')));
  EXPECT_EQ(c->Nom, avant);
  EXPECT_TRUE(comptes.Renommer(c, std::string(50, 'n')));
  EXPECT_EQ(c->Nom, std::string(50, 'n'));

  // The combo box lists "number-name" by number; the selected one is chosen.
  TListeCombo combo;
  comptes.RemplirCombo(combo);
  EXPECT_EQ(combo.Elements, (std::vector<std::string>{"002-" + std::string(50, 'n'), "abc-Compte courant"}));
  EXPECT_EQ(combo.IndexElement, 1);
  comptes.ViderSelection();
  comptes.SelectionnerSeul(c->Id);
  comptes.RemplirCombo(combo);
  EXPECT_EQ(combo.IndexElement, 0);
}

// The bank account's form writes its number and name together: either
// refused (over its width, or a number another account holds) leaves both
// as they were, nothing marked.
TEST_F(CompteBancaireTest, LeFormulaireEcritNumeroEtNomEnsembleOuRien) {
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  TCompteBancaire* c = comptes.AjouterCompteBancaire();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(comptes.ChangerNumero(CompteCourant(), "abc"));
  const std::string Nom = c->Nom;
  const struct {
    const char* Quoi;
    std::string Numero, Nom;
    bool Dit;
    std::vector<std::string> Boites;
  } Cas[] = {
      {"a name over its width", "003", std::string(51, 'n'), true, {MessageTexteTropLong(50)}},
      {"a number over its width", "00300000000", "Livret", true, {MessageTexteTropLong(10)}},
      {"a number taken", "ABC", "Livret", false, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    Messages.Vider();
    Base->Modifie = 0;
    Base->StructureModifiee = 0;
    const TEcritureTexte R = comptes.Changer(c, C.Numero, C.Nom);
    EXPECT_FALSE(R);
    EXPECT_EQ(R.RefusDit, C.Dit);
    EXPECT_EQ(c->Numero, "002");
    EXPECT_EQ(c->Nom, Nom);
    EXPECT_EQ(Messages.Textes(), C.Boites);
    EXPECT_EQ(Base->Modifie, 0);
    EXPECT_EQ(Base->StructureModifiee, 0);
  }
  EXPECT_TRUE(comptes.Changer(c, "0030000000", std::string(50, 'n')));
  EXPECT_EQ(c->Numero, "0030000000");
  EXPECT_EQ(c->Nom, std::string(50, 'n'));
}

TEST_F(CompteBancaireTest, UnReleveSeTrouveOuSeCreePourUnJour) {
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TCompteBancaire* c = CompteCourant();
  // 29 February 2024: a statement of February made, then found.
  TReleveBancaire* fevrier = releves.ReleveDeLaDate(J(2024, 2, 29), c);
  ASSERT_NE(fevrier, nullptr);
  EXPECT_EQ(fevrier->Debut, J(2024, 2, 1));
  EXPECT_EQ(fevrier->Fin, J(2024, 2, 29));
  EXPECT_EQ(fevrier->Libelle, CP("février 2024"));
  EXPECT_EQ(releves.ChercherParDate(J(2024, 2, 29), c), fevrier);
  EXPECT_EQ(releves.ChercherParDate(J(2024, 3, 1), c), nullptr);

  // A statement made by hand from 1 December 2023 to 31 January 2024 starts
  // before the year before 15 January 2024: it is not found, and January
  // 2024 gets its own.
  auto main = std::make_unique<TReleveBancaire>(&releves);
  main->IdCompteBancaire = c->Id;
  main->Debut = J(2023, 12, 1);
  main->Fin = J(2024, 1, 31);
  TReleveBancaire* aLaMain = releves.Ajouter(true, std::move(main));
  ASSERT_NE(aLaMain, nullptr);
  EXPECT_EQ(releves.ChercherParDate(J(2024, 1, 15), c), nullptr);
  TReleveBancaire* janvier = releves.ReleveDeLaDate(J(2024, 1, 15), c);
  ASSERT_NE(janvier, nullptr);
  EXPECT_NE(janvier, aLaMain);
  EXPECT_EQ(janvier->Debut, J(2024, 1, 1));
  // That one still serves 20 December 2023.
  EXPECT_EQ(releves.ChercherParDate(J(2023, 12, 20), c), aLaMain);

  // The statements of the default bank account, and none without it.
  EXPECT_EQ(releves.ReleveParDefautDeLaDate(J(2024, 2, 10)), fevrier);
  EXPECT_EQ(releves.ReleveDeLaDate(J(2024, 2, 10), nullptr), nullptr);
}

TEST_F(CompteBancaireTest, LeDernierReleveEstCeluiDuCompte) {
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TCompteBancaire* premier = CompteCourant();
  TCompteBancaire* second = Base->TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(second, nullptr);
  Releve(J(2027, 3, 5), second);
  EXPECT_EQ(releves.DernierReleve(premier)->Libelle, CP("décembre 2026"));
  EXPECT_EQ(releves.DernierReleve(second)->Libelle, "mars 2027");
  EXPECT_EQ(releves.DebutProchainReleve(second->Id), J(2027, 4, 1));

  // A bank account without statement gets that of the base's first day.
  ASSERT_TRUE(Base->TableCompteBancaire->ChangerNumero(second, "X"));
  auto troisieme = std::make_unique<TCompteBancaire>(Base->TableCompteBancaire.get());
  troisieme->Numero = "3";
  TCompteBancaire* t = Base->TableCompteBancaire->Ajouter(true, std::move(troisieme));
  ASSERT_NE(t, nullptr);
  TReleveBancaire* r = releves.DernierReleve(t);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Debut, Base->PremierJour());
  EXPECT_EQ(r->IdCompteBancaire, t->Id);
}

TEST_F(CompteBancaireTest, LeSoldeReporteAdditionneCeQuiPrecedeLeReleve) {
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TReleveBancaire* janvier = Releve(J(2026, 1, 10));
  TReleveBancaire* fevrier = Releve(J(2026, 2, 10));
  TReleveBancaire* mars = Releve(J(2026, 3, 10));
  EXPECT_EQ(releves.SoldeDebutReleve(janvier), 0);

  // January: a payment of 97,50, an expense of 30,00 paid, a voucher
  // reimbursed 20,00 (25,00 less 5,00 of commission), what a partner paid
  // for a sale, a transfer from the bank to the till (-40,00), a deposit
  // from the till (+12,50), a movement between two expense accounts (not
  // counted).
  TVente* v = Vente(J(2026, 1, 5));
  TPaiement* paiement = AjouterPaiement(*Base, v, 9750);
  ASSERT_NE(paiement, nullptr);
  ASSERT_EQ(paiement->MontantEncaisse(), 9750);
  Base->TablePaiement->FixerReleveBancaire(paiement, janvier);
  TRelationFactureCoffret* bon = AjouterBonCoffret(*Base, v, 2500, 500);
  ASSERT_NE(bon, nullptr);
  ASSERT_TRUE(Base->TableRelationFactureCoffret->FixerReleveBancaire(bon, janvier));
  bon->Rembourse = 1;  // the books bring a voucher to the bank once reimbursed
  TVente* w = Vente(J(2026, 1, 6));
  AjouterRepasVente(*Base, w, 5000, J(2026, 1, 6));
  TRelationVentePartenaire* relation = AjouterRelationPartenaire(*Base, w, 7000, J(2026, 1, 8));
  ASSERT_NE(relation, nullptr);
  Base->TableRelationVentePartenaire->FixerReleveBancaire(relation, janvier->Id);
  const int32_t partenaire = w->TotalNetPartenaire();
  ASSERT_GT(partenaire, 0);
  Depense(J(2026, 1, 12), 3000);
  Mouvement(J(2026, 1, 13), "5121", "53", 4000);
  Mouvement(J(2026, 1, 14), "53", "5121", 1250);
  Mouvement(J(2026, 1, 15), "6063", "6064", 999);
  // February: an expense of 10,01.
  Depense(J(2026, 2, 3), 1001);
  // Another bank account's statement of January does not count.
  TCompteBancaire* autre = Base->TableCompteBancaire->AjouterCompteBancaire();
  Mouvement(J(2026, 1, 20), "53", autre->Compte()->Numero, 77700);

  EXPECT_EQ(releves.SoldeDebutReleve(fevrier), 9750 - 3000 + 2000 + partenaire - 4000 + 1250);
  EXPECT_EQ(releves.SoldeDebutReleve(mars), 9750 - 3000 + 2000 + partenaire - 4000 + 1250 - 1001);
  EXPECT_EQ(releves.SoldeDebutReleve(Releve(J(2026, 2, 1), autre)), 77700);
  EXPECT_EQ(releves.SoldeDebutReleve(nullptr), 0);
  // Until the partner has paid, its relation brings nothing.
  ASSERT_TRUE(Base->TableRelationVentePartenaire->FixerDateReglement(relation, 0));
  EXPECT_EQ(releves.SoldeDebutReleve(fevrier), 9750 - 3000 + 2000 - 4000 + 1250);
}

TEST_F(CompteBancaireTest, PointerUnReleveMarqueToutCeQuiYEstPasse) {
  TReleveBancaire* mars = Releve(J(2026, 3, 1));
  TReleveBancaire* avril = Releve(J(2026, 4, 1));
  TVente* v = Vente(J(2026, 3, 1));
  TPaiement* paiement = AjouterPaiement(*Base, v, 100);
  TPaiement* paiementAvril = AjouterPaiement(*Base, v, 100);
  TRelationFactureCoffret* bon = AjouterBonCoffret(*Base, v, 100, 0);
  AjouterRepasVente(*Base, v, 5000, J(2026, 3, 1));
  TRelationVentePartenaire* relation = AjouterRelationPartenaire(*Base, v, 3000, J(2026, 3, 2));
  ASSERT_TRUE(paiement && paiementAvril && bon && relation);
  Base->TablePaiement->FixerReleveBancaire(paiement, mars);
  Base->TablePaiement->FixerReleveBancaire(paiementAvril, avril);
  ASSERT_TRUE(Base->TableRelationFactureCoffret->FixerReleveBancaire(bon, mars));
  Base->TableRelationVentePartenaire->FixerReleveBancaire(relation, mars->Id);
  TDepense* depense = Depense(J(2026, 3, 5), 100);
  TDepense* depenseAvril = Depense(J(2026, 4, 5), 100);
  TMouvementCompte* mouvement = Mouvement(J(2026, 3, 6), "53", "5121", 100);
  TMouvementCompte* mouvementAvril = Mouvement(J(2026, 4, 6), "53", "5121", 100);

  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  for (uint8_t pointe : {1, 0}) {
    SCOPED_TRACE(pointe ? "pointed" : "pointed again");
    releves.BasculerPointage(mars);
    EXPECT_EQ(mars->Pointe, pointe);
    EXPECT_EQ(paiement->Pointe, pointe);
    EXPECT_EQ(bon->Pointe, pointe);
    EXPECT_EQ(relation->Pointe, pointe);
    EXPECT_EQ(depense->Pointe, pointe);
    EXPECT_EQ(mouvement->Pointe, pointe);
    // Nothing of April.
    EXPECT_EQ(paiementAvril->Pointe, 0);
    EXPECT_EQ(depenseAvril->Pointe, 0);
    EXPECT_EQ(mouvementAvril->Pointe, 0);
  }
}

TEST_F(CompteBancaireTest, UnReleveOuUnCompteUtiliseNeSeSupprimePas) {
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  TCompteBancaire* autre = comptes.AjouterCompteBancaire();
  ASSERT_NE(autre, nullptr);
  TVente* v = Vente(J(2030, 5, 1));
  struct TCas {
    const char* Quoi;
    std::function<void(TReleveBancaire*)> Reserver;
  };
  const TCas cas[] = {
      {"an expense", [&](TReleveBancaire* r) { Base->TableDepense->SetReleveBancaire(Depense(r->Debut, 100), r); }},
      {"a movement", [&](TReleveBancaire* r) { Mouvement(r->Debut, "53", autre->Compte()->Numero, 100); }},
      {"a payment", [&](TReleveBancaire* r) { Base->TablePaiement->FixerReleveBancaire(AjouterPaiement(*Base, v, 100), r); }},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TReleveBancaire* r = Releve(J(2030, 5, 1), autre);
    EXPECT_FALSE(r->EstUtilise());
    EXPECT_FALSE(comptes.EstUtilise(autre));
    c.Reserver(r);
    EXPECT_TRUE(r->EstUtilise());
    EXPECT_TRUE(comptes.EstUtilise(autre));
    TReleveBancaire* copie = r;
    EXPECT_FALSE(releves.SupprimerReleve(copie));
    EXPECT_FALSE(comptes.SupprimerCompteBancaire(autre));
    EXPECT_EQ(releves.ChercherParId(r->Id), r);
    // Clean up for the next case.
    Base->TableDepense->Vider();
    Base->TableMouvementCompte->Vider();
    Base->TablePaiement->Vider();
  }
  // A partner's bank account is in use.
  ASSERT_TRUE(Base->TablePartenaireRMS->AjouterPartenaire("Agence"));
  Base->TablePartenaireRMS->PartenaireParNom(0)->SetCompteBancaire(autre);
  EXPECT_TRUE(comptes.EstUtilise(autre));
  EXPECT_FALSE(comptes.SupprimerCompteBancaire(autre));
}

TEST_F(CompteBancaireTest, SupprimerUnReleveCourantSelectionneLePrecedent) {
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TReleveBancaire* decembre = releves.ReleveCourant();
  ASSERT_NE(decembre, nullptr);
  const int32_t id = decembre->Id;
  EXPECT_TRUE(releves.SupprimerReleve(decembre));
  EXPECT_EQ(decembre, nullptr);
  EXPECT_EQ(releves.ChercherParId(id), nullptr);
  EXPECT_EQ(releves.ReleveCourant()->Libelle, "novembre 2026");
  EXPECT_TRUE(releves.SupprimerParId(releves.ReleveCourant()->Id));
  EXPECT_FALSE(releves.SupprimerParId(id));
  // Every statement not in use goes.
  Depense(J(2026, 6, 10), 100);
  EXPECT_TRUE(releves.SupprimerNonUtilises());
  ASSERT_EQ(releves.Nombre(), 1);
  EXPECT_EQ(releves.ReleveDuCompte(0, CompteCourant())->Libelle, "juin 2026");
  EXPECT_FALSE(releves.SupprimerNonUtilises());
}

// Looking at the statements makes none: on a day whose month has no bank
// statement and whose quarter no VAT statement yet, none selected, each
// look answers with the statements there are. Deleting today's statement,
// none selected, still gives way to the one before.
TEST_F(CompteBancaireTest, RegarderLesRelevesNEnFaitAucun) {
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TTableReleveTVA& tva = *Base->TableReleveTVA;
  struct TCas {
    const char* Quoi;
    std::function<void()> Regarder;
    int Supprimes;  // bank statements the look deletes
  };
  const TCas cas[] = {
      {"deleting another bank statement",
       [&] {
         TReleveBancaire* r = releves.ReleveDuCompte(0, CompteCourant());
         EXPECT_TRUE(releves.SupprimerReleve(r));
       },
       1},
      {"the bank statements' combo box",
       [&] {
         TListeCombo combo;
         releves.RemplirCombo(combo, CompteCourant());
         EXPECT_EQ(combo.IndexElement, -1);
       },
       0},
      {"the VAT statements' combo box",
       [&] {
         TListeCombo combo;
         tva.RemplirCombo(combo);
         EXPECT_EQ(combo.IndexElement, -1);
       },
       0},
      {"whether a VAT statement may go", [&] { tva.PeutSupprimerReleve(tva.ReleveTrie(0)); }, 0},
  };
  int annee = 2031;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // A year of its own: what a case made would not hide the next one's.
    FixerHorloge(J(annee++, 3, 10) + 0.5);
    ASSERT_EQ(releves.ChercherParDate(Aujourdhui(), CompteCourant()), nullptr);
    ASSERT_EQ(tva.ChercherParDate(Aujourdhui()), nullptr);
    releves.ViderSelection();
    tva.ViderSelection();
    const int bancaires = releves.Nombre(), trimestres = tva.Nombre();
    c.Regarder();
    EXPECT_EQ(releves.Nombre(), bancaires - c.Supprimes);
    EXPECT_EQ(tva.Nombre(), trimestres);
    EXPECT_EQ(releves.ChercherParDate(Aujourdhui(), CompteCourant()), nullptr);
    EXPECT_EQ(tva.ChercherParDate(Aujourdhui()), nullptr);
  }
  // Today has its statement: deleted, none selected, the one before it is.
  FixerHorloge(InstantFixe());
  releves.ViderSelection();
  TReleveBancaire* decembre = releves.ChercherParDate(Aujourdhui(), CompteCourant());
  ASSERT_NE(decembre, nullptr);
  EXPECT_TRUE(releves.SupprimerReleve(decembre));
  ASSERT_EQ(releves.NombreSelectionnes(), 1);
  EXPECT_EQ(releves.ReleveSelectionneN(0)->Libelle, "novembre 2026");
}

TEST_F(CompteBancaireTest, SupprimerUnCompteLibreEmporteSesRelevesSonCompteEtSonJournal) {
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  TCompteBancaire* c = comptes.AjouterCompteBancaire();
  ASSERT_NE(c, nullptr);
  const int32_t id = c->Id;
  TCompte* compte = c->Compte();
  const int32_t idCompte = compte->Id, idJournal = c->Journal()->Id;
  // A movement of a day that none of its statements covers still names its
  // account: that account stays, the rest goes.
  TMouvementCompte* m = Mouvement(J(2040, 1, 1), "53", "5122", 100);
  EXPECT_TRUE(comptes.SupprimerCompteBancaire(c));
  EXPECT_EQ(comptes.ChercherParId(id), nullptr);
  EXPECT_EQ(Base->TableReleveBancaire->Nombre(), 12);
  EXPECT_EQ(Base->TableCompte->ChercherParId(idCompte), compte);
  EXPECT_EQ(Base->TableJournaux->ChercherParId(idJournal), nullptr);
  // Without the movement, the account goes too.
  TCompteBancaire* d = comptes.AjouterCompteBancaire();
  m->SetCompteDebit(nullptr);
  const int32_t idCompteD = d->Compte()->Id;
  EXPECT_TRUE(comptes.SupprimerNonUtilises());
  EXPECT_EQ(Base->TableCompte->ChercherParId(idCompteD), nullptr);
  // The chart's bank account is reserved: it stays with the default bank
  // account's deletion.
  EXPECT_EQ(comptes.Nombre(), 0);
  EXPECT_NE(Compte("5121"), nullptr);
}

TEST_F(CompteBancaireTest, LaVerificationDonneUnCompteEtUnJournalAuxComptesBancairesQuiNEnOntPas) {
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  auto n = std::make_unique<TCompteBancaire>(&comptes);
  n->Numero = "9";
  n->Nom = "Livret";
  n->IdCompte = 9999;  // gone
  TCompteBancaire* c = comptes.Ajouter(true, std::move(n));
  ASSERT_NE(c, nullptr);
  Base->VerifierTables();
  ASSERT_NE(c->Compte(), nullptr);
  EXPECT_EQ(c->Compte()->Numero, "5122");
  EXPECT_EQ(c->Compte()->Libelle, "Banque - Livret");
  ASSERT_NE(c->Journal(), nullptr);
  EXPECT_EQ(c->Journal()->Nom, "Banque - Livret");
  // The default bank account kept its own.
  EXPECT_EQ(CompteCourant()->Compte(), Compte("5121"));
}

TEST_F(CompteBancaireTest, LeCompteBancaireEtLeReleveCourantsDeLaBase) {
  TTableCompteBancaire& comptes = *Base->TableCompteBancaire;
  TTableReleveBancaire& releves = *Base->TableReleveBancaire;
  TCompteBancaire* autre = comptes.AjouterCompteBancaire();
  comptes.ViderSelection();
  releves.ViderSelection();
  // Nothing selected: the default bank account, and its statement of today.
  EXPECT_EQ(Base->CompteBancaireCourant(), CompteCourant());
  EXPECT_EQ(Base->ReleveBancaireCourant(), Releve(Aujourdhui()));
  // Another bank account selected: the statements' combo box of that bank
  // account selects its statement of today.
  comptes.SelectionnerSeul(autre->Id);
  TListeCombo combo;
  releves.RemplirCombo(combo, autre);
  EXPECT_EQ(combo.Nombre(), 12);
  EXPECT_EQ(combo.Elements[0], "janvier 2026");
  EXPECT_EQ(releves.ReleveSelectionneN(0), Releve(Aujourdhui(), autre));
  EXPECT_EQ(combo.IndexElement, 11);
}

TEST_F(CompteBancaireTest, LesEnregistrementsStockes) {
  TTableCompteBancaire comptes(nullptr);
  auto c = std::make_unique<TCompteBancaire>(&comptes);
  c->IdCompte = 0x0102;
  c->IdJournal = 0x0304;
  c->Numero = "0001";
  c->Nom = "Compte courant";
  ASSERT_TRUE(comptes.Ajouter(true, std::move(c)));
  const std::string attendu = Entete(1, 1) + TEnregistrement(74)
                                                 .Entier(0, 1)
                                                 .Entier(4, 0x0102)
                                                 .Entier(8, 0x0304)
                                                 .Chaine(12, "0001", 10)
                                                 .Chaine(23, "Compte courant", 50)
                                                 .Octets;
  EXPECT_EQ(FluxDe(comptes), attendu);

  TTableReleveBancaire releves(nullptr);
  auto r = std::make_unique<TReleveBancaire>(&releves);
  r->Debut = 46000;
  r->IdCompteBancaire = 3;
  r->Fin = 46030;
  r->Pointe = 1;
  r->Libelle = "mai 2025";
  ASSERT_TRUE(releves.Ajouter(true, std::move(r)));
  const std::string attenduReleve = Entete(1, 1) + TEnregistrement(68)
                                                       .Entier(0, 1)
                                                       .Entier(4, 46000)
                                                       .Entier(8, 3)
                                                       .Entier(12, 46030)
                                                       .Octet(16, 1)
                                                       .Chaine(17, "mai 2025", 50)
                                                       .Octets;
  EXPECT_EQ(FluxDe(releves), attenduReleve);

  // The defaults of a new base go and come back byte for byte.
  AllerRetour(&TKOVABase::TableCompteBancaire, *Base);
  AllerRetour(&TKOVABase::TableReleveBancaire, *Base);
  // A record cut short names its unit.
  TKOVABase b;
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableCompteBancaire, attendu.substr(0, 40)); }),
            "WinCompteBancaire : Erreur de lecture");
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableReleveBancaire, attenduReleve.substr(0, 40)); }),
            "WinReleveBancaire : Erreur de lecture");
}

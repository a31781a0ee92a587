// The balance sheet's display tables, without a display: the detail of one
// account (debits and credits per piece, sub-totals with their balance,
// totals), the accounts linked to a heading with their gross value,
// depreciation and net, and the screen's widths, selection, commands and
// titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "VenteDeuxTaux.h"
#include "accounting/AffDetailBilan.h"
#include "accounting/AffListeBilan.h"
#include "accounting/AffRelationBilan.h"
#include "model/Commission.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/Rubrique.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class TFicheMereBilan : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

// One row as the grid shows it: its kind, the heading's text or the
// account number, debit, credit and balance.
struct TRangBilan {
  int Genre;
  std::string Texte, Debit, Credit, Solde;
  bool operator==(const TRangBilan&) const = default;
};
std::ostream& operator<<(std::ostream& O, const TRangBilan& R) {
  return O << "{" << R.Genre << ", " << R.Texte << ", " << R.Debit << ", " << R.Credit << ", " << R.Solde << "}";
}

class TablesBilan : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Nouvelle();
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    Essai.reset();
    TestKova::TearDown();
  }
  void Nouvelle() {
    Essai = std::make_unique<TBaseEssai>();
    Fiche.Base = &B();
    InstallerFicheMere(&Fiche);
  }
  TKOVABase& B() { return **Essai; }
  TCompte* Compte(const char* Numero) {
    TCompte* c = B().TableCompte->ChercherParNumero(Numero);
    if (!c) c = B().TableCompte->AjouterCompte(Numero, std::string("Compte ") + Numero);
    return c;
  }
  // An expense of the day with one component per (account, amount), paid
  // by cheque.
  TDepense* Depense(TJour Date, std::vector<std::pair<const char*, int32_t>> Composants) {
    TDepense* d = B().TableDepense->AjouterDepense(Date);
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Composants[0].second);
    c->SetIdCompte(Compte(Composants[0].first)->Id);
    B().TableComposantTarifDepense->Replacer(c);
    for (size_t i = 1; i < Composants.size(); ++i)
      B().TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id, Compte(Composants[i].first)->Id,
                                                       Composants[i].second);
    B().TableDepense->SetNaturePaiement(d, B().TableNaturePaiement->NatureParNom(CP("Chèque")));
    d->Libelle = "Achat";
    return d;
  }
  TMouvementCompte* Mouvement(TJour Date, const char* Credit, const char* Debit, int32_t Montant) {
    TMouvementCompte* m = B().TableMouvementCompte->AjouterMouvement();
    m->SetDate(Date);
    m->SetExercice(B().TableExercice->ChercherParDate(Date));
    m->SetCompteCredit(Compte(Credit));
    m->SetCompteDebit(Compte(Debit));
    m->Montant = Montant;
    m->Libelle = "Transfert";
    return m;
  }
  TPaiement* Payer(TVente* V, int32_t Montant, const char* Moyen) {
    std::unique_ptr<TPaiement> p = B().TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetHote(V->Hote());
    p->SetNaturePaiement(B().TableNaturePaiement->NatureParNom(CP(Moyen)));
    return B().TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
  }
  static std::vector<TRangBilan> Rangs(const TTableDetailCompte& T) {
    std::vector<TRangBilan> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TDetailCompte& l = *T.Ligne(i);
      if (l.Genre == TDetailCompte::GenreEntete)
        r.push_back({0, Cp1252VersUtf8(l.Libelle), "", "", ""});
      else
        r.push_back({l.Genre, TexteColonneDetailBilan(l, cdbCodeCompte), TexteColonneDetailBilan(l, cdbDebit),
                     TexteColonneDetailBilan(l, cdbCredit), TexteColonneDetailBilan(l, cdbSolde)});
    }
    return r;
  }

  std::unique_ptr<TBaseEssai> Essai;
  TFicheMereBilan Fiche;
  const TJour JourBilan = Jour(2026, 3, 1);
};

}  // namespace

TEST_F(TablesBilan, LeSoldeDUnePieceEtSonSens) {
  const struct {
    int32_t Solde;
    const char* Texte;
  } Cas[] = {{-1250, "-12,50(d)"}, {1, "0,01(c)"}, {0, "0,00"}, {-1, "-0,01(d)"}, {30000, "300,00(c)"}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Solde);
    EXPECT_EQ(TexteSoldeDetailBilan(c.Solde), c.Texte);
  }
}

TEST_F(TablesBilan, LeDetailDUnCompteDeBilan) {
  struct TCas {
    const char* Quoi;
    const char* Compte;
    std::function<void()> Preparer;
    std::vector<TRangBilan> Attendu;
    int32_t Debit, Credit;
  };
  const TCas Cas[] = {
      {"two groups on 2183 and 2184 (20 %) under 218: each its own amount without VAT",
       "218",
       [&] {
         Compte("218");
         const int32_t t20 = Compte("606101")->IdTVA();
         Compte("2183")->SetIdTVA(t20);
         Compte("2184")->SetIdTVA(t20);
         TDepense* d = Depense(JourBilan, {{"2183", 120000}, {"2184", 60000}});
         d->NumeroFacture = "F-7";
       },
       {{0, "Dépense n°F-7-Achat", "", "", ""},
        {1, "2183", "1000,00", "0,00", "0,00"},
        {1, "2184", "500,00", "0,00", "0,00"},
        {2, "", "1500,00", "0,00", "-1500,00(d)"}},
       150000,
       0},
      {"the VAT account itself linked: the expense's VAT, VAT managed",
       "445612",
       [&] { Depense(JourBilan, {{"606101", 12000}})->NumeroFacture = "F-8"; },
       {{0, "Dépense n°F-8-Achat", "", "", ""},
        {1, "445612", "20,00", "0,00", "0,00"},
        {2, "", "20,00", "0,00", "-20,00(d)"}},
       2000,
       0},
      {"the expense paid by cheque: the bank credited its amount with VAT, VAT managed or not",
       "512",
       [&] {
         B().ReleveTVA = 0;
         Depense(JourBilan, {{"606101", 12000}})->NumeroFacture = "F-9";
       },
       {{0, "Dépense n°F-9-Achat", "", "", ""},
        {1, "5121", "0,00", "120,00", "0,00"},
        {2, "", "0,00", "120,00", "120,00(c)"}},
       0,
       12000},
      {"a movement credits one account, debits the other; a balance on the credit side",
       "10",
       [&] { Mouvement(JourBilan, "101", "5121", 50000); },
       {{0, "Transfert", "", "", ""}, {1, "101", "0,00", "500,00", "0,00"}, {2, "", "0,00", "500,00", "500,00(c)"}},
       0,
       50000},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Quoi);
    Nouvelle();
    c.Preparer();
    TTableDetailCompte T;
    T.SetCompte(Compte(c.Compte));
    EXPECT_EQ(Rangs(T), c.Attendu);
    EXPECT_EQ(T.TotalDebit, c.Debit);
    EXPECT_EQ(T.TotalCredit, c.Credit);
    EXPECT_EQ(T.Solde, c.Credit - c.Debit);
  }
}

TEST_F(TablesBilan, UnPaiementParCarteAvecCommissionMontreSonPropreMontant) {
  // A sale of 500,00 (children, an extra bed and a discount are the income
  // statement's affair: here the treasury side) paid 300,00 by card, whose
  // nature keeps 3 %: the balance sheet, like the journals and the
  // detail, books the payment's own 300,00 on the bank account, and the
  // customer's account keeps what is unpaid, as the books leave it.
  TVente* v = Essai->Vente(JourBilan);
  AjouterRepasVente(B(), v, 50000, JourBilan, "70611");
  const TNaturePaiement* carte = B().TableNaturePaiement->NatureParNom(CP("Carte de crédit"));
  ASSERT_NE(carte, nullptr);
  ASSERT_NE(B().TableCommissionNature->AjouterValeurDatee(carte->Id, JourBilan - 10, 0, 97), nullptr);
  ASSERT_NE(Payer(v, 30000, "Carte de crédit"), nullptr);
  TTableDataBilan D(&B());
  D.SetExercice(B().ExerciceCourant());
  const TBilanCompte* Banque = D.Comptes->Chercher(Compte("5121")->Id, D.IdExercice);
  ASSERT_NE(Banque, nullptr);
  EXPECT_EQ(Banque->Debit, 30000);
  TTableDetailCompte T;
  T.SetCompte(Compte("5121"));
  ASSERT_EQ(T.Nombre(), 3);
  EXPECT_EQ(T.Ligne(1)->Debit, 30000);
  EXPECT_EQ(T.TotalDebit, 30000);
  TTableDetailCompte C;
  C.SetCompte(v->Compte());
  EXPECT_EQ(C.TotalDebit, 50000);
  EXPECT_EQ(C.TotalCredit, 30000);
  TTableDetailCompte A;
  A.SetCompte(Compte("4131"));
  EXPECT_EQ(A.Nombre(), 0);
}

// A sale at two rates, whose rates share their general VAT account: that
// account's detail shows one row per rate with its rate, each the very
// posting the books make (the invoice's VAT at that rate, credited by the
// sale; the payment's share of it, moved out), never the rates added on one
// row. The customer's account, which no rate splits, keeps one row a piece.
TEST_F(TablesBilan, LeCompteDeTVAGeneralUneLigneParTaux) {
  TVente* v = VenteDeuxTaux(*Essai, JourBilan);
  ASSERT_NE(v, nullptr);
  const std::vector<TTauxFacture> taux = v->Facture()->TVAParTaux().Client;
  ASSERT_EQ(taux.size(), 2u);
  const TTVA* t0 = B().TableTVA->ChercherParId(taux[0].IdTVA);
  const TTVA* t1 = B().TableTVA->ChercherParId(taux[1].IdTVA);
  ASSERT_TRUE(t0 && t1);
  TCompte* general = t0->CompteGeneral();
  ASSERT_NE(general, nullptr);
  ASSERT_EQ(t1->CompteGeneral(), general);
  const std::vector<TPassation> postes = PostesVente(B(), *v);

  // The account opened with its sub-accounts (the rates' own accounts
  // under the general one).
  for (TCompte* c : {general, v->Compte()}) {
    SCOPED_TRACE(c->Numero);
    TTableDetailCompte T;
    T.SetCompte(c);
    std::vector<TPosteTexte> attendu, rangs;
    for (const TPassation& p : postes)
      if (T.CompteListe(p.Compte))
        attendu.emplace_back(p.Compte->Numero, TexteTauxPoste(p.TVA), p.AuCredit ? 0 : p.Montant,
                             p.AuCredit ? p.Montant : 0);
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TDetailCompte& l = *T.Ligne(i); l.Genre == TDetailCompte::GenreEcriture)
        rangs.emplace_back(TexteColonneDetailBilan(l, cdbCodeCompte), TexteColonneDetailBilan(l, cdbTVA), l.Debit,
                           l.Credit);
    std::sort(attendu.begin(), attendu.end());
    std::sort(rangs.begin(), rangs.end());
    EXPECT_EQ(rangs, attendu);
  }

  // The sale's own piece credits the invoice's VAT at each rate, rate by
  // rate, on the general account.
  TTableDetailCompte T;
  T.SetCompte(general);
  std::vector<std::pair<std::string, int64_t>> vente, facture;
  for (const TTauxFacture& t : taux) facture.emplace_back(FormaterMontant(t.Taux) + "%", t.TVA);
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TDetailCompte& l = *T.Ligne(i);
        l.Genre == TDetailCompte::GenreEcriture && l.Journal == B().TableJournaux->JournalVentes())
      vente.emplace_back(TexteColonneDetailBilan(l, cdbTVA), l.Credit);
  std::sort(vente.begin(), vente.end());
  std::sort(facture.begin(), facture.end());
  EXPECT_EQ(vente, facture);
  // Each rate's share moved out by the payment makes a second row per rate
  // on the general account.
  int lignes = 0;
  for (int i = 0; i < T.Nombre(); ++i)
    lignes += T.Ligne(i)->Genre == TDetailCompte::GenreEcriture && T.Ligne(i)->Compte == general;
  EXPECT_EQ(lignes, 4);
}

TEST_F(TablesBilan, DeuxMouvementsDeMemeDateEtLettragePartagentLEntete) {
  TMouvementCompte* a = Mouvement(JourBilan, "5121", "101", 300);
  TMouvementCompte* b = Mouvement(JourBilan, "5121", "101", 200);
  b->Code = a->Code;
  b->NumeroPiece = a->NumeroPiece;
  B().TableMouvementCompte->Selectionner(b->Id);
  TTableDetailCompte T;
  T.SetCompte(Compte("101"));
  // One heading; a movement keeps each posting on its own row; one
  // sub-total sums the rows shown above it, both records', with their
  // balance.
  EXPECT_EQ(Rangs(T), (std::vector<TRangBilan>{{0, "Transfert", "", "", ""},
                                               {1, "101", "3,00", "0,00", "0,00"},
                                               {1, "101", "2,00", "0,00", "0,00"},
                                               {2, "", "5,00", "0,00", "-5,00(d)"}}));
  EXPECT_EQ(T.Solde, -500);
  // The selected movement selects its posting; a movement's row enables
  // both commands, a heading neither.
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->Mouvement, b);
  EXPECT_TRUE(BoutonsDetailBilan(T).Supprimer);
  T.SelectionnerSeul(T.Ligne(0)->Id);
  EXPECT_TRUE(BoutonsDetailBilan(T).Modifier);
  EXPECT_FALSE(BoutonsDetailBilan(T).Supprimer);
}

TEST_F(TablesBilan, LesComptesLiesAvecLeurAmortissement) {
  // 164: debit 300,00 and credit 1 000,00 this year; linked to an assets
  // and to a liabilities heading; 606101 (class 6) linked too.
  Mouvement(JourBilan, "164", "5121", 100000);
  Mouvement(JourBilan, "5121", "1641", 30000);
  auto& H = *B().TableRubriqueBilan;
  auto& Liens = *B().TableRelationCompteBilan;
  TRubrique* Actif = H.AjouterRubrique(0, "Emprunt vu de l'actif");
  TRubrique* Passif = H.AjouterRubrique(1, "Emprunts");
  for (TRubrique* R : {Actif, Passif}) {
    R->SetLieeAuxComptes(true);
    Liens.AjouterLien(R->Id, Compte("164")->Id);
  }
  TRelationCompteRubrique* Charge = Liens.AjouterLien(Actif->Id, Compte("606101")->Id);
  ASSERT_NE(Charge, nullptr);
  static_cast<TRelationCompteBilan*>(Charge)->SetAmortissement(B().ExerciceCourant()->Id, 5000);
  TTableDataBilan D(&B());
  D.SetExercice(B().ExerciceCourant());

  TTableAffRelationBilan P;
  P.Comptes = D.Comptes.get();
  P.SetRubrique(static_cast<TRubriqueBilan*>(Passif));
  ASSERT_EQ(P.Nombre(), 1);
  EXPECT_EQ(TexteColonneRelationBilan(*P.Ligne(0), 0), "700");
  TTableAffRelationBilan A;
  A.Comptes = D.Comptes.get();
  A.SetRubrique(static_cast<TRubriqueBilan*>(Actif));
  ASSERT_EQ(A.Nombre(), 2);
  TAffRelationBilan* Emprunt = A.Ligne(0);
  EXPECT_EQ(Emprunt->Compte()->Numero, "164");
  EXPECT_EQ(TexteColonneRelationBilan(*Emprunt, 0), "-700");
  // A class-6 row keeps 0 everywhere, its depreciation included.
  EXPECT_EQ(A.Ligne(1)->Amortissement, 0);
  EXPECT_EQ(A.Ligne(1)->Valeur(), 0);

  // 150,50 on a gross value of 1 000,00: "150" and "850" (ties to even),
  // and the totals follow once the rows are made again.
  Mouvement(JourBilan, "5121", "164", 170000);
  D.Calculer();
  A.Remplir();
  Emprunt = A.Ligne(0);
  EXPECT_EQ(Emprunt->Valeur(), 100000);
  Emprunt->SetAmortissement(15050);
  A.Remplir();
  Emprunt = A.Ligne(0);
  const std::vector<std::string> Ligne = {TexteColonneRelationBilan(*Emprunt, 0), TexteColonneRelationBilan(*Emprunt, 1),
                                          TexteColonneRelationBilan(*Emprunt, 2)};
  EXPECT_EQ(Ligne, (std::vector<std::string>{"1000", "150", "850"}));
  const std::vector<std::string> Totaux = {TexteTotalRelationBilan(A, 0), TexteTotalRelationBilan(A, 1),
                                           TexteTotalRelationBilan(A, 2)};
  EXPECT_EQ(Totaux, (std::vector<std::string>{"1000", "150", "850"}));
  // Stored on the link for the current year only.
  const TRelationCompteBilan* Lien = Emprunt->Lien();
  EXPECT_EQ(Lien->Amortissement(B().ExerciceCourant()->Id), 15050);
  B().TableExercice->CreerJusquA(Jour(2027, 12, 31));
  const TExercice* Autre = B().TableExercice->ChercherParDate(Jour(2027, 6, 1));
  ASSERT_NE(Autre, nullptr);
  EXPECT_EQ(Lien->Amortissement(Autre->Id), 0);
  // The statement shows it once computed again, with the depreciation
  // typed on the class-6 link, which the editor's row does not show.
  D.Calculer();
  const TDataBilan* L = D.LigneTriee(int(Actif->Position) - 1);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->AmortissementActif, "200");  // 200,50, ties to even

  // Deleting a row deletes the link and its depreciation from the base.
  const int32_t IdLien = Emprunt->IdLien;
  EXPECT_TRUE(A.SupprimerLien(Emprunt));
  EXPECT_EQ(Liens.ChercherParId(IdLien), nullptr);
  EXPECT_EQ(B().TableAmortissementRelation->ChercherLienExercice(IdLien, B().ExerciceCourant()->Id), nullptr);
  EXPECT_EQ(A.TotalAmortissement, 0);
  EXPECT_EQ(A.Nombre(), 1);
}

TEST_F(TablesBilan, LaPageDuBilan) {
  const struct {
    int Largeur, b;
  } Largeurs[] = {{1366, 97}, {1920, 136}, {4, 0}, {0, 0}};
  for (const auto& c : Largeurs) {
    SCOPED_TRACE(c.Largeur);
    EXPECT_EQ(LargeurColonneBilan(c.Largeur), c.b);
    int Total = 0;
    for (int i = 0; i < NombreColonnesBilan; ++i) Total += LargeurColonneBilan(c.Largeur, i);
    EXPECT_EQ(Total, 14 * c.b);
    EXPECT_EQ(LargeurColonneBilan(c.Largeur, cbLibellePassif), 4 * c.b);
  }
  auto& H = *B().TableRubriqueBilan;
  H.Vider();
  B().TableRelationCompteBilan->Vider();
  TRubrique* a1 = H.AjouterRubrique(0, "Immobilisations");
  a1->Marge = 1;
  H.AjouterRubrique(0, "Stocks");
  TRubrique* p1 = H.AjouterRubrique(1, "Capital");
  p1->Marge = 1;
  TTableDataBilan D(&B());
  D.SetExercice(B().ExerciceCourant());
  ASSERT_EQ(D.Nombre(), 2);
  // The assets label is indented once more than the liabilities label.
  EXPECT_EQ(TexteCelluleBilan(*D.LigneTriee(0), cbLibelleActif), "    Immobilisations");
  EXPECT_EQ(TexteCelluleBilan(*D.LigneTriee(0), cbLibellePassif), "  Capital");
  EXPECT_EQ(TexteCelluleBilan(*D.LigneTriee(1), cbLibellePassif), "");

  // A header row selects nothing; a half of a row its side's heading.
  EXPECT_TRUE(SelectionnerCelluleBilan(D, H, cbPassifPrecedent, 0));
  EXPECT_TRUE(H.EstSelectionne(p1->Id));
  EXPECT_EQ(RubriqueSelectionneeBilan(D, 1), static_cast<TRubriqueBilan*>(p1));
  EXPECT_EQ(RubriqueSelectionneeBilan(D, 0), nullptr);
  EXPECT_FALSE(SelectionnerCelluleBilan(D, H, cbBrut, -1));
  EXPECT_EQ(H.NombreSelectionnes(), 0);
  EXPECT_FALSE(BoutonsBilan(D).Actif || BoutonsBilan(D).Passif);
  SelectionnerCelluleBilan(D, H, cbNetPrecedent, 0);
  EXPECT_TRUE(H.EstSelectionne(a1->Id));
  EXPECT_TRUE(BoutonsBilan(D).Actif);
  EXPECT_FALSE(BoutonsBilan(D).Passif);
  // The liabilities half of a row without liabilities heading: the flag
  // and the commands, but no heading to act on.
  SelectionnerCelluleBilan(D, H, cbLibellePassif, 1);
  EXPECT_EQ(H.NombreSelectionnes(), 0);
  EXPECT_TRUE(BoutonsBilan(D).Passif);
  EXPECT_EQ(RubriqueSelectionneeBilan(D, 1), nullptr);

  // The titles, cut.
  TExercice* E = B().ExerciceCourant();
  E->Libelle = std::string(50, 'A');
  EXPECT_EQ(TitreSelecteurBilan(D), "Bilan comptable " + std::string(50, 'A'));
  E->Libelle = std::string(80, 'A');
  EXPECT_EQ(TitreSelecteurBilan(D), "Bilan comptable " + std::string(66 - 16, 'A'));
  EXPECT_EQ(TitreImpressionBilan(D), "Bilan comptable : " + std::string(68 - 18, 'A'));
}

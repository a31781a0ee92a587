// The income statement's display tables, without a display: the detail of
// one account (headings per piece, postings merged per account and piece
// number, sub-totals per record, totals), the accounts linked to a heading
// with what they bring, and the screen's widths, selection, commands and
// titles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "accounting/AffDetailResultat.h"
#include "accounting/AffListeResultat.h"
#include "accounting/AffRelationResultat.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Rubrique.h"
#include "model/Sejour.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/DataResultat.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class TFicheMereResultat : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

// One row as the grid shows it: its kind, the heading's text or the
// account number, and the two amounts' texts.
struct TRang {
  int Genre;
  std::string Texte, TTC, HT;
  bool operator==(const TRang&) const = default;
};
std::ostream& operator<<(std::ostream& O, const TRang& R) {
  return O << "{" << R.Genre << ", " << R.Texte << ", " << R.TTC << ", " << R.HT << "}";
}

class TablesResultat : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
    Fiche.Base = &B();
    InstallerFicheMere(&Fiche);
    T20 = Taux(2000);
    T10 = Taux(1000);
    Compte("6061")->SetIdTVA(T20->Id);
    Compte("6063")->SetIdTVA(T10->Id);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    Essai.reset();
    TestKova::TearDown();
  }
  TKOVABase& B() { return **Essai; }
  TCompte* Compte(const char* Numero) {
    TCompte* c = B().TableCompte->ChercherParNumero(Numero);
    EXPECT_NE(c, nullptr) << Numero;
    return c;
  }
  // The new base's rate of that value.
  TTVA* Taux(int32_t Valeur) {
    for (int i = 0; i < B().TableTVA->Nombre(); ++i)
      if (TTVA* t = B().TableTVA->TVATriee(i); t->Taux() == Valeur) return t;
    ADD_FAILURE() << Valeur;
    return nullptr;
  }
  // An expense of the day with one component per (account, amount).
  TDepense* Depense(TJour Date, std::vector<std::pair<const char*, int32_t>> Composants) {
    TDepense* d = B().TableDepense->AjouterDepense(Date);
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Composants[0].second);
    c->SetIdCompte(Compte(Composants[0].first)->Id);
    B().TableComposantTarifDepense->Replacer(c);
    for (size_t i = 1; i < Composants.size(); ++i)
      B().TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id, Compte(Composants[i].first)->Id,
                                                       Composants[i].second);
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
  std::vector<TRang> Rangs(const TTableEcritureResultat& T) {
    std::vector<TRang> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcritureResultat& l = *T.Ligne(i);
      if (l.Genre == TEcritureResultat::GenreEntete)
        r.push_back({0, Cp1252VersUtf8(l.Libelle), "", ""});
      else
        r.push_back({l.Genre, TexteColonneDetailResultat(l, cdrCodeCompte),
                     TexteColonneDetailResultat(l, cdrTTC), TexteColonneDetailResultat(l, cdrHT)});
    }
    return r;
  }

  std::unique_ptr<TBaseEssai> Essai;
  TFicheMereResultat Fiche;
  TTVA* T20 = nullptr;
  TTVA* T10 = nullptr;
};

}  // namespace

TEST_F(TablesResultat, LeDetailDUnCompteParPiece) {
  // Each case fills a new listing on an account of its own after posting.
  struct TCas {
    const char* Quoi;
    const char* Compte;
    std::function<void()> Preparer;
    std::vector<TRang> Attendu;
    int32_t TotalTTC, TotalHT;
  };
  const std::string Long(100, 'x');
  // Cut to 77 characters: the 15 of "Dépense n°F-42-", then the label's.
  const std::string Entete = "Dépense n°F-42-" + std::string(62, 'x');
  const TCas Cas[] = {
      {"two components on 6061 merged, one on 6063, under 606",
       "606",
       [&] {
         TDepense* d = Depense(Jour(2026, 4, 1), {{"6061", 1200}, {"6063", 1100}, {"6061", 2400}});
         d->NumeroFacture = "F-42";
         d->Libelle = Long;
       },
       {{0, Entete, "", ""}, {1, "6063", "11,00", "10,00"}, {1, "6061", "36,00", "30,00"},
        {2, "", "47,00", "40,00"}},
       4700,
       4000},
      {"a movement between two sub-accounts: the credited charge lowers, the debited one grows",
       "606",
       [&] { Mouvement(Jour(2026, 5, 1), "6061", "6063", 1000); },
       {{0, "Transfert", "", ""}, {1, "6061", "-", "-"}, {1, "6063", "10,00", "10,00"}, {2, "", "-", "-"}},
       0,
       0},
      {"a credit on a charge account shows '-' but counts",
       "6064",
       [&] { Mouvement(Jour(2026, 5, 2), "6064", "5121", 500); },
       {{0, "Transfert", "", ""}, {1, "6064", "-", "-"}, {2, "", "-", "-"}},
       -500,
       -500},
      {"an unpaid expense report, another account and a sale bring nothing",
       "6064",
       [&] {
         TDepense* note = Depense(Jour(2026, 4, 3), {{"6064", 7000}});
         note->NoteDeFrais = 1;
         Depense(Jour(2026, 4, 4), {{"6063", 800}});
         Essai->Vente(Jour(2026, 4, 5));
       },
       {},
       0,
       0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Quoi);
    Essai = std::make_unique<TBaseEssai>();
    Fiche.Base = &B();
    Compte("6061")->SetIdTVA(Taux(2000)->Id);
    Compte("6063")->SetIdTVA(Taux(1000)->Id);
    c.Preparer();
    TTableEcritureResultat T;
    T.SetCompte(Compte(c.Compte));
    EXPECT_EQ(Rangs(T), c.Attendu);
    EXPECT_EQ(T.TotalTTC, c.TotalTTC);
    EXPECT_EQ(T.TotalHT, c.TotalHT);
  }
}

TEST_F(TablesResultat, UneVenteAvecEnfantsLitSuppEtRemise) {
  // Nights at 80,00 for two and 95,00 for three (20 %), extra beds at 15,00
  // (10 %): two nights for two adults and two children (level of three and
  // one extra bed), 12,34 off the nights. Both amounts are after the
  // discount, as the statement takes them; without VAT, as the invoice
  // prints it (the extra beds' 1,36 a night).
  THebergement* h = Essai->Hebergement("Chambre 1");
  h->Capacite = 6;
  Essai->TarifNuit(h, 2, B().PremierJour(), 8000);
  Essai->TarifNuit(h, 3, B().PremierJour(), 9500);
  Essai->TarifLitSupp(h, B().PremierJour(), 1500, "70613");
  TSejour* s = Essai->Reservation(h, Jour(2026, 3, 1), 2);
  Essai->Personnes(s, 2, 2);
  s->FixerMontantRemiseHebergement(1234);
  TVente* v = s->Vente();
  ASSERT_EQ(v->TotalDu(), 19000 - 1234 + 3000);
  B().TableVente->SelectionnerVente(v);
  TTableEcritureResultat T;
  T.SetCompte(Compte("706"));
  std::string Numero = v->NumeroTexte();
  while (Numero.size() < 5) Numero.insert(0, "0");
  const std::vector<TRang> Attendu = {{0, "Vente n°" + Numero + "-" + Cp1252VersUtf8(v->NomHote(0)), "", ""},
                                      {1, "70613", "30,00", "27,28"},
                                      {1, "70612", "177,66", "148,05"},
                                      {2, "", "207,66", "175,33"}};
  EXPECT_EQ(Rangs(T), Attendu);
  // The selected sale selects its postings.
  EXPECT_EQ(T.NombreSelectionnes(), 2);
  EXPECT_EQ(T.LigneSelectionnee(0)->Vente, v);
  // The listing agrees with the statement's own totals.
  TTableDataResultat R(&B());
  R.SetExercice(B().ExerciceCourant());
  int64_t Statement = 0;
  for (const char* n : {"70612", "70613"})
    Statement += R.Comptes->Chercher(Compte(n)->Id, R.IdExercice)->Montant();
  EXPECT_EQ(T.TotalHT, Statement);
}

TEST_F(TablesResultat, DeuxPiecesDeMemeDateEtLettragePartagentLEntete) {
  TMouvementCompte* a = Mouvement(Jour(2026, 6, 1), "5121", "6064", 300);
  TMouvementCompte* b = Mouvement(Jour(2026, 6, 1), "5121", "6064", 200);
  b->Code = a->Code;
  b->NumeroPiece = a->NumeroPiece;
  TTableEcritureResultat T;
  T.SetCompte(Compte("6064"));
  // One heading; both records' postings on the account merge; one
  // sub-total sums the rows shown above it, both records'.
  EXPECT_EQ(Rangs(T), (std::vector<TRang>{{0, "Transfert", "", ""},
                                          {1, "6064", "5,00", "5,00"},
                                          {2, "", "5,00", "5,00"}}));
  // The same account again changes nothing; a heading selects nothing, a
  // movement's row enables both commands.
  T.SetCompte(Compte("6064"));
  EXPECT_EQ(T.Nombre(), 3);
  T.SelectionnerSeul(T.Ligne(0)->Id);
  EXPECT_FALSE(BoutonsDetailResultat(T).Supprimer);
  T.SelectionnerSeul(T.Ligne(1)->Id);
  EXPECT_TRUE(BoutonsDetailResultat(T).Modifier);
  EXPECT_TRUE(BoutonsDetailResultat(T).Supprimer);
}

TEST_F(TablesResultat, LesComptesLiesAUneRubrique) {
  Mouvement(Jour(2026, 5, 1), "5121", "6064", 1200);
  Mouvement(Jour(2026, 5, 2), "5121", "60611", 600);  // under 6061
  Depense(Jour(2026, 5, 3), {{"6061", 2400}});
  TTableDataResultat R(&B());
  R.SetExercice(B().ExerciceCourant());
  TRubrique* h = B().TableRubriqueResultat->AjouterRubrique(0, "Achats");
  h->SetLieeAuxComptes(true);
  auto& Liens = *B().TableRelationCompteResultat;
  for (const char* n : {"6064", "6061", "5121"}) Liens.AjouterLien(h->Id, Compte(n)->Id);
  TTableAffRelationResultat T;
  T.Comptes = R.Comptes.get();
  T.SetRubrique(static_cast<TRubriqueResultat*>(h));
  // By number; 6061 (the expense's 24,00 without its 20 % VAT) with its
  // sub-account 60611; a class-5 account brings nothing.
  std::vector<std::pair<std::string, int32_t>> Vu;
  for (int i = 0; i < T.Nombre(); ++i) Vu.push_back({T.Ligne(i)->Compte()->Numero, T.Ligne(i)->Montant});
  EXPECT_EQ(Vu, (std::vector<std::pair<std::string, int32_t>>{{"5121", 0}, {"6061", 2000 + 600}, {"6064", 1200}}));
  EXPECT_EQ(T.Total, 3800);
  // Deleting a row deletes its link from the base.
  TAffRelationResultat* l = T.Ligne(1);
  const int32_t IdLien = l->IdLien;
  EXPECT_TRUE(T.SupprimerLien(l));
  EXPECT_EQ(Liens.ChercherParId(IdLien), nullptr);
  EXPECT_EQ(T.Total, 1200);
  EXPECT_EQ(T.Nombre(), 2);
}

TEST_F(TablesResultat, LaPageDuCompteDeResultat) {
  const struct {
    int Largeur, b;
  } Largeurs[] = {{1366, 97}, {1920, 136}, {4, 0}, {0, 0}};
  for (const auto& c : Largeurs) {
    SCOPED_TRACE(c.Largeur);
    EXPECT_EQ(LargeurColonneResultat(c.Largeur), c.b);
    EXPECT_EQ(LargeurColonneResultat(c.Largeur, crLibelleCharge), 5 * c.b);
    EXPECT_EQ(LargeurColonneResultat(c.Largeur, crProduitPrecedent), c.b);
  }
  // Two charges headings against one products heading.
  auto& H = *B().TableRubriqueResultat;
  H.Vider();
  B().TableRelationCompteResultat->Vider();
  TRubrique* c1 = H.AjouterRubrique(0, "Achats");
  c1->Marge = 1;
  H.AjouterRubrique(0, "Services");
  TRubrique* p1 = H.AjouterRubrique(1, "Ventes");
  TTableDataResultat D(&B());
  D.SetExercice(B().ExerciceCourant());
  ASSERT_EQ(D.Nombre(), 2);
  EXPECT_EQ(TexteCelluleResultat(*D.LigneTriee(0), crLibelleCharge), "    Achats");  // margin 1, twice
  EXPECT_EQ(TexteCelluleResultat(*D.LigneTriee(0), crLibelleProduit), "    Ventes");

  // The header row selects nothing; a half of a row its side's heading.
  EXPECT_TRUE(SelectionnerCelluleResultat(D, H, 4, 0));
  EXPECT_TRUE(H.EstSelectionne(p1->Id));
  EXPECT_EQ(RubriqueSelectionneeResultat(D, 1), static_cast<TRubriqueResultat*>(p1));
  EXPECT_EQ(RubriqueSelectionneeResultat(D, 0), nullptr);
  EXPECT_FALSE(SelectionnerCelluleResultat(D, H, 4, -1));
  EXPECT_EQ(H.NombreSelectionnes(), 0);
  EXPECT_EQ(D.PremiereLigneSelectionnee(), nullptr);
  EXPECT_FALSE(BoutonsResultat(D).Charges || BoutonsResultat(D).Produits);
  SelectionnerCelluleResultat(D, H, 1, 0);
  EXPECT_TRUE(H.EstSelectionne(c1->Id));
  EXPECT_TRUE(BoutonsResultat(D).Charges);
  EXPECT_FALSE(BoutonsResultat(D).Produits);
  // The products half of a row without products heading: its flag set and
  // the commands on, but no heading to act on.
  SelectionnerCelluleResultat(D, H, 3, 1);
  EXPECT_EQ(H.NombreSelectionnes(), 0);
  EXPECT_TRUE(BoutonsResultat(D).Produits);
  EXPECT_EQ(RubriqueSelectionneeResultat(D, 1), nullptr);

  // The titles, cut.
  TExercice* E = B().ExerciceCourant();
  E->Libelle = std::string(80, 'A');
  EXPECT_EQ(TitreSelecteurResultat(E), CP("Compte de résultat : ") + std::string(71 - 21, 'A'));
  EXPECT_EQ(TitreImpressionResultat(D).size(), 70u);
  EXPECT_EQ(TitreSelecteurResultat(nullptr), CP("Compte de résultat : "));
}

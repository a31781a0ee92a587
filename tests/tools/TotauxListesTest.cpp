// Every total row of the accounting section's lists of money equals the
// rows it totals, in every sort order the list offers, on a generated
// establishment (partner sales prepaid and not, gift-box vouchers, credit
// notes, expenses, the till taken to the bank), every year: the cash
// statement's month rows (the position brought forward, the month's
// entries and exits, the position carried), a bank statement's running
// positions and totals, a VAT statement's subtotals and totals, the sales,
// products, receipts and expenses lists' subtotals and totals. The views
// are those the program registers in the section; a view of the section
// that shows money and is not checked here fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Dates.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "sales/depenses/AffDepense.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"
#include "shell/TableAffichage.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class TFicheMereTotaux : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

// A subtotal row's sums against the rows of its group, in the order shown:
// Apres when the subtotal follows its rows, else it heads them (down to
// the next subtotal). Each amount a subtotal shows (Montre) is the sum of
// its group's rows that count (Compte).
template <class TLigne, int N>
void VerifierGroupes(const std::vector<const TLigne*>& Lignes, bool Apres,
                     const std::function<bool(const TLigne&)>& EstGroupe,
                     const std::function<bool(const TLigne&)>& Compte,
                     const std::function<void(const TLigne&, int64_t (&)[N])>& Montants,
                     const std::function<bool(const TLigne&, int)>& Montre) {
  const auto Verifier = [&](const TLigne& G, const int64_t (&Somme)[N], size_t Rang) {
    int64_t Lus[N] = {};
    Montants(G, Lus);
    for (int m = 0; m < N; ++m)
      if (Montre(G, m)) {
        EXPECT_EQ(Lus[m], Somme[m]) << "sous-total au rang " << Rang << ", montant " << m;
      }
  };
  int64_t Somme[N] = {};
  const TLigne* Tete = nullptr;
  size_t RangTete = 0;
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const TLigne& L = *Lignes[i];
    if (EstGroupe(L)) {
      if (Apres) {
        Verifier(L, Somme, i);
      } else if (Tete) {
        Verifier(*Tete, Somme, RangTete);
      }
      Tete = &L;
      RangTete = i;
      std::fill(std::begin(Somme), std::end(Somme), 0);
      continue;
    }
    if (!Compte(L)) continue;
    int64_t Lus[N] = {};
    Montants(L, Lus);
    for (int m = 0; m < N; ++m) Somme[m] += Lus[m];
  }
  if (!Apres && Tete) Verifier(*Tete, Somme, RangTete);
}

template <class TTable, class TLigne>
std::vector<const TLigne*> LignesMontrees(const TTable& T) {
  std::vector<const TLigne*> R;
  for (int i = 0; i < T.Nombre(); ++i) R.push_back(static_cast<const TLigne*>(T.Article(i, T.IndexCourant, false)));
  return R;
}

class TotauxListes : public TestKova {
protected:
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  // The cash statement of the working period: each month's opening row
  // brings the position the month before carried (the balance brought
  // into the period first), its closing row the month's entries and exits
  // (the rows between them, of the month's days) and the position they
  // leave.
  static void Caisse(TKOVABase& B) {
    TTableAffMouvementCaisse T;
    T.Remplir(B, false);
    for (int Index = 0; Index < T.NombreIndex(); ++Index) {
      SCOPED_TRACE("tri " + std::to_string(Index));
      T.IndexCourant = Index;
      int64_t Position = T.SoldeInitial, Entrees = 0, Sorties = 0;
      const TAffMouvementCaisse* Ouverture = nullptr;
      int Mois = 0;
      for (const TAffMouvementCaisse* L : LignesMontrees<TTableAffMouvementCaisse, TAffMouvementCaisse>(T)) {
        switch (L->Genre) {
          case TAffMouvementCaisse::GenreOuverture:
            EXPECT_EQ(Ouverture, nullptr) << "ouverture dans un mois ouvert, " << L->TexteDateMois;
            EXPECT_EQ(L->Position, Position) << "ouverture du " << L->TexteDateMois;
            Ouverture = L;
            Entrees = Sorties = 0;
            break;
          case TAffMouvementCaisse::GenreCloture:
            ASSERT_NE(Ouverture, nullptr) << "clôture sans ouverture, " << L->TexteDateMois;
            EXPECT_EQ(L->MontantEntree, Entrees) << "clôture du " << L->TexteDateMois;
            EXPECT_EQ(L->MontantSortie, Sorties) << "clôture du " << L->TexteDateMois;
            EXPECT_EQ(L->Position, Ouverture->Position + Entrees - Sorties) << "clôture du " << L->TexteDateMois;
            Position = L->Position;
            Ouverture = nullptr;
            ++Mois;
            break;
          default:
            ASSERT_NE(Ouverture, nullptr) << "mouvement hors d'un mois, " << L->TexteDate;
            EXPECT_GE(L->Date, Ouverture->Date) << L->TexteDate;
            Entrees += L->MontantEntree;
            Sorties += L->MontantSortie;
            break;
        }
      }
      EXPECT_EQ(Ouverture, nullptr);
      EXPECT_GT(Mois, 0);
    }
  }

  // Each bank statement of the working period: every row's position is the
  // one before it moved by what the row brings in less what it takes out,
  // from the opening position to the closing one; the totals are the
  // rows'.
  static void Banque(TKOVABase& B) {
    int Releves = 0;
    for (TKOVAArticle* a : B.TableReleveBancaire->Articles) {
      const auto* R = static_cast<const TReleveBancaire*>(a);
      if (R->Fin < B.DebutPeriode || R->Debut > B.FinPeriode) continue;
      SCOPED_TRACE("relevé du " + DateCourte(R->Debut));
      TTableAffMouvementBancaire T;
      T.ChangerReleve(R);
      ++Releves;
      for (int Index = 0; Index < T.NombreIndex(); ++Index) {
        T.IndexCourant = Index;
        const std::vector<const TAffMouvementBancaire*> L =
            LignesMontrees<TTableAffMouvementBancaire, TAffMouvementBancaire>(T);
        ASSERT_GE(L.size(), 2u);
        ASSERT_TRUE(L.front()->EstPosition() && L.back()->EstPosition());
        int64_t Position = L.front()->Position, Entrees = 0, Sorties = 0;
        for (size_t i = 1; i + 1 < L.size(); ++i) {
          Position += L[i]->MontantEntree - L[i]->MontantSortie;
          EXPECT_EQ(L[i]->Position, Position) << L[i]->TexteDate << " " << L[i]->Libelle;
          Entrees += L[i]->MontantEntree;
          Sorties += L[i]->MontantSortie;
        }
        EXPECT_EQ(L.back()->Position, Position);
        EXPECT_EQ(T.TotalEntree, Entrees);
        EXPECT_EQ(T.TotalSortie, Sorties);
      }
    }
    EXPECT_GT(Releves, 0);
  }

  // Each VAT statement of the working period, in each of its ten sort
  // kinds: a subtotal row heads its rows, the totals are the rows'.
  static void TVA(TKOVABase& B) {
    int Releves = 0;
    for (TKOVAArticle* a : B.TableReleveTVA->Articles) {
      const auto* R = static_cast<const TReleveTVA*>(a);
      if (R->Fin < B.DebutPeriode || R->Debut > B.FinPeriode) continue;
      SCOPED_TRACE("relevé de TVA du " + DateCourte(R->Debut));
      B.TableReleveTVA->SelectionnerSeul(R->Id);
      TTableAffTaxe T;
      T.Remplir(false);
      ++Releves;
      for (uint8_t Tri = 0; Tri <= 9; ++Tri) {
        SCOPED_TRACE("tri " + std::to_string(Tri));
        T.SetColonneTri(Tri);
        const std::vector<const TAffTaxe*> L = LignesMontrees<TTableAffTaxe, TAffTaxe>(T);
        VerifierGroupes<TAffTaxe, 4>(
            L, false, [](const TAffTaxe& X) { return X.SousTotal != 0; }, [](const TAffTaxe&) { return true; },
            [](const TAffTaxe& X, int64_t (&M)[4]) {
              M[0] = X.MontantCollecte, M[1] = X.TVACollectee, M[2] = X.MontantDeductible, M[3] = X.TVADeductible;
            },
            [](const TAffTaxe&, int) { return true; });
        int64_t Totaux[4] = {};
        for (const TAffTaxe* X : L)
          if (!X->SousTotal) {
            Totaux[0] += X->MontantCollecte, Totaux[1] += X->TVACollectee;
            Totaux[2] += X->MontantDeductible, Totaux[3] += X->TVADeductible;
          }
        EXPECT_EQ(T.TotalCollecte, Totaux[0]);
        EXPECT_EQ(T.TotalTVACollectee, Totaux[1]);
        EXPECT_EQ(T.TotalDeductible, Totaux[2]);
        EXPECT_EQ(T.TotalTVADeductible, Totaux[3]);
      }
    }
    EXPECT_GT(Releves, 0);
  }

  // The sales list in each of its sort columns: a subtotal row heads its
  // sales (one of a name shows only what was received and is owed), the
  // totals are the sales'.
  static void Ventes(TKOVABase& B) {
    TTableAffVente T;
    T.Options = TOptionsColonnesVente::DeLaBase(B);
    T.Remplir(B);
    for (int Colonne = 0; Colonne < T.NombreColonnesAffichees(); ++Colonne) {
      SCOPED_TRACE("colonne " + std::to_string(Colonne));
      T.SetColonneTri(B, Colonne);
      const std::vector<const TAffVente*> L = LignesMontrees<TTableAffVente, TAffVente>(T);
      const bool ParNom = T.GetColonneTri() == cvNom;
      VerifierGroupes<TAffVente, NombreMontantsVente>(
          L, false, [](const TAffVente& X) { return !X.EstDetail(); }, [](const TAffVente&) { return true; },
          [](const TAffVente& X, int64_t (&M)[NombreMontantsVente]) { std::copy(X.Montants, X.Montants + NombreMontantsVente, M); },
          [ParNom](const TAffVente&, int m) { return !ParNom || m == mvPercu || m == mvNonSolde; });
      int64_t Totaux[NombreMontantsVente] = {};
      for (const TAffVente* X : L)
        if (X->EstDetail())
          for (int m = 0; m < NombreMontantsVente; ++m) Totaux[m] += X->Montants[m];
      for (int m = 0; m < NombreMontantsVente; ++m) EXPECT_EQ(T.Totaux[m], Totaux[m]) << "total " << m;
    }
  }

  // The products list in each of its sort columns: a subtotal row heads
  // its rows (one of a name or a partner shows no sum), the totals are the
  // rows'.
  static void Produits(TKOVABase& B) {
    TTableAffProduit T;
    T.Remplir(B);
    for (int Colonne = 0; Colonne < T.NombreColonnesAffichees(); ++Colonne) {
      SCOPED_TRACE("colonne " + std::to_string(Colonne));
      T.SetColonneTri(Colonne);
      const std::vector<const TAffProduit*> L = LignesMontrees<TTableAffProduit, TAffProduit>(T);
      VerifierGroupes<TAffProduit, NombreMontantsProduit>(
          L, false, [](const TAffProduit& X) { return X.TypeLigne == tlSousTotal; },
          [](const TAffProduit& X) { return X.EstDetail(); },
          [](const TAffProduit& X, int64_t (&M)[NombreMontantsProduit]) {
            std::copy(X.Montants, X.Montants + NombreMontantsProduit, M);
          },
          [](const TAffProduit& X, int) { return !X.SansSommes; });
      int64_t Totaux[NombreMontantsProduit] = {};
      for (const TAffProduit* X : L)
        if (X->EstDetail())
          for (int m = 0; m < NombreMontantsProduit; ++m) Totaux[m] += X->Montants[m];
      const int64_t Lus[] = {T.TotalBrut, T.TotalCoffret, T.TotalRemise, T.TotalFacture, T.TotalTVA, T.TotalHT};
      for (int m = 0; m < NombreMontantsProduit; ++m) EXPECT_EQ(Lus[m], Totaux[m]) << "total " << m;
    }
  }

  // The receipts list in each of its sort columns: the totals are those of
  // its payment, partner and voucher rows.
  static void Recettes(TKOVABase& B) {
    TTableAffFacture T;
    T.Remplir(B);
    for (int Colonne = 0; Colonne < T.NombreColonnesAffichees(); ++Colonne) {
      SCOPED_TRACE("colonne " + std::to_string(Colonne));
      T.SetColonneTri(B, Colonne);
      int64_t Percu = 0, NonSolde = 0;
      for (const TAffFacture* X : LignesMontrees<TTableAffFacture, TAffFacture>(T))
        if (X->Genre != gafSousTotal && X->Genre != gafVente) Percu += X->MontantPercu, NonSolde += X->MontantNonSolde;
      EXPECT_EQ(T.TotalPercu, Percu);
      EXPECT_EQ(T.TotalNonSolde, NonSolde);
    }
  }

  // The expenses list in each of its sort columns: the totals are its
  // expenses' (an expense report not reimbursed counts in none).
  static void Depenses(TKOVABase& B) {
    TTableAffDepense T;
    T.Remplir(B);
    for (int Colonne = 0; Colonne < T.NombreColonnesAffichees(); ++Colonne) {
      SCOPED_TRACE("colonne " + std::to_string(Colonne));
      T.SetColonneTri(B, Colonne);
      int64_t TTC = 0, HT = 0, TVA = 0;
      for (const TAffDepense* X : LignesMontrees<TTableAffDepense, TAffDepense>(T))
        if (!X->EstSousTotal() && !X->EstComposant() && !X->EstNoteDeFraisNonRemboursee())
          TTC += X->TTC, HT += X->HT, TVA += X->TVA;
      EXPECT_EQ(T.TotalTTC, TTC);
      EXPECT_EQ(T.TotalHT, HT);
      EXPECT_EQ(T.TotalTVA, TVA);
    }
  }

  // The views of the accounting section that show money, and how their
  // totals are checked; the others, and why they are not checked here.
  // Every view the program registers in the section is one or the other.
  static std::vector<std::function<void(TKOVABase&)>> VerificationsDesVues() {
    const std::map<int32_t, std::function<void(TKOVABase&)>> Verifications = {
        {40100000, Recettes}, {40200000, Ventes}, {40300000, Produits}, {40400000, Depenses},
        {40500000, Caisse},   {40601000, Banque}, {40700000, TVA},
    };
    const std::map<int32_t, const char*> Autres = {
        {40600000, "the bank statements: one row a statement, its movements in 40601000"},
        {40800000, "the tourist-tax register: a stay's row each, its totals the register's own tests'"},
        {40900000, "the stays list: nights and persons"},
        {41000000, "the chart of accounts: one row an account, its movements in 41001000"},
        {41001000, "an account's movements: the books' listings, against the journals in LivresGeneres"},
        {41100000, "the journals: each balanced in LivresGeneres"},
        {41200000, "the income statement and balance sheet: their headings' sums by their own tests"},
    };
    std::vector<std::function<void(TKOVABase&)>> R;
    for (const TDescriptionVue& V : DescriptionsVues()) {
      if (V.Tag / 10000000 != 4 || V.Tag == 40000000 || !V.AvecEcran) continue;
      if (const auto v = Verifications.find(V.Tag); v != Verifications.end()) {
        const int32_t Tag = V.Tag;
        R.push_back([Tag, f = v->second](TKOVABase& B) {
          SCOPED_TRACE("vue " + std::to_string(Tag));
          f(B);
        });
      } else {
        EXPECT_TRUE(Autres.count(V.Tag)) << "view " << V.Tag << " (" << V.Nom << ") not checked";
      }
    }
    EXPECT_FALSE(R.empty());
    return R;
  }

  // Each view's totals, each year of the base from its first day to its
  // last sale's, as the working period.
  void VerifierAnnees(TKOVABase& B) {
    Fiche.Base = &B;
    InstallerFicheMere(&Fiche);
    B.AvecDepenses = B.AvecCoffrets = B.AvecPartenaires = 1;
    const std::vector<std::function<void(TKOVABase&)>> Vues = VerificationsDesVues();
    int Premiere = 0, Derniere = 0, Mois = 0, Jour = 0;
    DecoderDate(B.PremierJour(), Premiere, Mois, Jour);
    TJour Fin = B.PremierJour();
    for (const TKOVAArticle* a : B.TableVente->Articles) Fin = std::max(Fin, static_cast<const TVente*>(a)->Date);
    DecoderDate(Fin, Derniere, Mois, Jour);
    for (int Annee = Premiere; Annee <= Derniere; ++Annee) {
      SCOPED_TRACE("année " + std::to_string(Annee));
      B.SetDebutPeriode(PremierJourMois(Annee, 1));
      B.SetFinPeriode(PremierJourMois(Annee + 1, 1) - 1);
      for (const auto& V : Vues) V(B);
    }
  }

  TFicheMereTotaux Fiche;
};

}  // namespace

TEST_F(TotauxListes, ChaqueTotalEgaleLesLignesQuIlTotaliseDansChaqueTri) {
  generation::TTaille t;
  t.Unites = 3;
  t.Annees = 3;
  t.Hotes = 60;
  t.Noms = 6;
  t.Graine = 4242;
  std::unique_ptr<TKOVABase> B = generation::Generer(t);
  VerifierAnnees(*B);
}

// The same on a real-size establishment, run by hand: the file
// KOVA_ETABLISSEMENT_REEL names (a copy of the ten-year 200-unit one that
// tools/Generer makes), every year of it:
//   KOVA_ETABLISSEMENT_REEL=/tmp/dix-ans.kov build/dev/tests/test_tools
//     --gtest_also_run_disabled_tests --gtest_filter='TotauxListes.DISABLED_*'
TEST_F(TotauxListes, DISABLED_ChaqueTotalSurUnEtablissementReel) {
  const char* Fichier = std::getenv("KOVA_ETABLISSEMENT_REEL");
  if (!Fichier || !*Fichier) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  TKOVABase B;
  ASSERT_TRUE(B.Ouvrir(Fichier)) << Fichier;
  VerifierAnnees(B);
}

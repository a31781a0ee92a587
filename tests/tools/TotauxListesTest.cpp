// Every total row of the accounting section's views equals the rows it
// totals, in every sort order the view offers, on a generated establishment
// (partner sales prepaid and not, gift-box vouchers, credit notes,
// expenses, the till taken to the bank), every year: the cash statement's
// month rows (the position brought forward, the month's entries and exits,
// the position carried), a bank statement's running positions and totals,
// a VAT statement's subtotals and totals, the sales, products, receipts
// and expenses lists' subtotals and totals, the tourist-tax register's and
// the stays list's, each journal's pieces and totals, an account's
// movements (pieces, running balances, totals) and its details on the
// statements, the general ledger's accounts, the income statement's and
// the balance sheet's partial and grand totals; and an account has one
// balance in the movements view, the ledger and both statements' details.
// The views are those the program registers in the section; a view of the
// section that shows money and is not checked here fails.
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
#include "accounting/AffDetailBilan.h"
#include "accounting/AffDetailResultat.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Rubrique.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GrandLivre.h"
#include "planning/AffSejour.h"
#include "sales/depenses/AffDepense.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"
#include "sales/taxe/AffTaxeSejour.h"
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

  // The receipts list in each of its sort columns: a subtotal row heads
  // its rows with what they received and what is owed (by sale date, the
  // gross amounts of its sales' heading rows too), the totals are those of
  // its payment, partner and voucher rows.
  static void Recettes(TKOVABase& B) {
    TTableAffFacture T;
    T.Remplir(B);
    for (int Colonne = 0; Colonne < T.NombreColonnesAffichees(); ++Colonne) {
      SCOPED_TRACE("colonne " + std::to_string(Colonne));
      T.SetColonneTri(B, Colonne);
      const std::vector<const TAffFacture*> L = LignesMontrees<TTableAffFacture, TAffFacture>(T);
      const bool ParDateVente = T.GetColonneTri() == cfDateVente;
      VerifierGroupes<TAffFacture, 3>(
          L, false, [](const TAffFacture& X) { return X.Genre == gafSousTotal; },
          [](const TAffFacture&) { return true; },
          [](const TAffFacture& X, int64_t (&M)[3]) {
            const bool Ligne = X.Genre != gafVente;
            M[0] = Ligne ? X.MontantPercu : 0;
            M[1] = Ligne ? X.MontantNonSolde : 0;
            M[2] = X.Genre == gafVente || X.Genre == gafSousTotal ? X.MontantBrut : 0;
          },
          [ParDateVente](const TAffFacture&, int m) { return m < 2 || ParDateVente; });
      int64_t Percu = 0, NonSolde = 0;
      for (const TAffFacture* X : L)
        if (X->Genre != gafSousTotal && X->Genre != gafVente) Percu += X->MontantPercu, NonSolde += X->MontantNonSolde;
      EXPECT_EQ(T.TotalPercu, Percu);
      EXPECT_EQ(T.TotalNonSolde, NonSolde);
    }
  }

  // The expenses list as the screen shows it (grouped), folded and
  // unfolded, in each of its sort columns: a subtotal row heads the rows
  // it sums (the components by account or VAT rate when unfolded, the
  // expenses otherwise; an expense report not reimbursed counts in none),
  // the totals are its expenses'.
  static void Depenses(TKOVABase& B) {
    for (const bool Deploye : {false, true}) {
      SCOPED_TRACE(Deploye ? "dépliée" : "repliée");
      TTableAffDepense T;
      T.Regroupement = true;
      T.Deploye = Deploye;
      T.Remplir(B);
      for (int Colonne = 0; Colonne < T.NombreColonnesAffichees(); ++Colonne) {
        SCOPED_TRACE("colonne " + std::to_string(Colonne));
        T.SetColonneTri(B, Colonne);
        const std::vector<const TAffDepense*> Toutes = LignesMontrees<TTableAffDepense, TAffDepense>(T);
        std::vector<const TAffDepense*> Montrees;
        for (const TAffDepense* X : Toutes)
          if (X->Visible) Montrees.push_back(X);
        const int Interne = T.GetColonneTri();
        const bool ParComposant = Deploye && (Interne == cdCompte || Interne == cdTauxTVA);
        VerifierGroupes<TAffDepense, 3>(
            Montrees, false, [](const TAffDepense& X) { return X.EstSousTotal(); },
            [ParComposant](const TAffDepense& X) {
              return X.EstComposant() == ParComposant && !X.EstNoteDeFraisNonRemboursee();
            },
            [](const TAffDepense& X, int64_t (&M)[3]) {
              M[0] = X.MontantTTCPropre(), M[1] = X.MontantTVAPropre(), M[2] = X.MontantHTPropre();
            },
            [](const TAffDepense&, int) { return true; });
        int64_t TTC = 0, HT = 0, TVA = 0;
        for (const TAffDepense* X : Toutes)
          if (!X->EstSousTotal() && !X->EstComposant() && !X->EstNoteDeFraisNonRemboursee())
            TTC += X->TTC, HT += X->HT, TVA += X->TVA;
        EXPECT_EQ(T.TotalTTC, TTC);
        EXPECT_EQ(T.TotalHT, HT);
        EXPECT_EQ(T.TotalTVA, TVA);
      }
    }
  }

  // The tourist-tax register of the working period: its totals are its
  // rows' person-nights and amounts, and the nights of the stays they
  // stand for.
  static void TaxeSejour(TKOVABase& B) {
    TTableAffichageTaxe T;
    T.Remplir(B);
    int64_t Nombre = 0, Montant = 0, Nuits = 0;
    std::map<int32_t, int64_t> NuitsSejours;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffTaxeSejour& L = *T.Ligne(i);
      Nombre += L.Nombre;
      Montant += L.Montant;
      const TSejour* S = B.TableSejour->ChercherParId(L.IdSejour);
      ASSERT_NE(S, nullptr) << "séjour " << L.IdSejour;
      NuitsSejours[L.IdSejour] = S->NbNuits();
    }
    for (const auto& [Id, n] : NuitsSejours) Nuits += n;
    EXPECT_EQ(T.TotalNombre, Nombre);
    EXPECT_EQ(T.TotalMontant, Montant);
    EXPECT_EQ(T.TotalNuits, Nuits);
  }

  // The stays list in each of its sort columns: a grouping row heads the
  // stays it sums, in every column of counts and amounts; the totals are
  // the stays'.
  static void Sejours(TKOVABase& B) {
    TTableAffSejour T;
    T.Remplir(B);
    for (int Colonne = 0; Colonne < NombreColonnesVisibles(T.AvecRepas); ++Colonne) {
      SCOPED_TRACE("colonne " + std::to_string(Colonne));
      T.SetColonneTri(Colonne);
      std::vector<const TAffSejour*> L;
      for (int i = 0; i < T.Nombre(); ++i) L.push_back(T.Ligne(i));
      VerifierGroupes<TAffSejour, NombreColonnesSejour>(
          L, false, [](const TAffSejour& X) { return X.EstRegroupement(); }, [](const TAffSejour&) { return true; },
          [](const TAffSejour& X, int64_t (&M)[NombreColonnesSejour]) {
            for (int c = 0; c < NombreColonnesSejour; ++c) M[c] = X.Valeur(static_cast<TColonneSejour>(c));
          },
          [](const TAffSejour&, int) { return true; });
      int64_t Totaux[NombreColonnesSejour] = {};
      for (const TAffSejour* X : L)
        if (!X->EstRegroupement())
          for (int c = 0; c < NombreColonnesSejour; ++c) Totaux[c] += X->Valeur(static_cast<TColonneSejour>(c));
      EXPECT_EQ(T.TotalAdultes, Totaux[csAdultes]);
      EXPECT_EQ(T.TotalEnfants, Totaux[csEnfants]);
      EXPECT_EQ(T.TotalNuits, Totaux[csDuree]);
      EXPECT_EQ(T.TotalNuiteesAdulte, Totaux[csNuiteesAdulte]);
      EXPECT_EQ(T.TotalNuiteesEnfant, Totaux[csNuiteesEnfant]);
      EXPECT_EQ(T.TotalRepasAdulte, Totaux[csRepasAdulte]);
      EXPECT_EQ(T.TotalRepasEnfant, Totaux[csRepasEnfant]);
      EXPECT_EQ(T.TotalMontant, Totaux[csMontant]);
    }
  }

  // The fiscal year of the working period's first day made the current
  // one, as the books' views read it; nullptr when there is none.
  static TExercice* ExerciceDeLaPeriode(TKOVABase& B) {
    TExercice* E = B.TableExercice->ChercherParDate(B.DebutPeriode);
    if (!E || E->Debut > B.DebutPeriode) return nullptr;
    B.TableExercice->SelectionnerSeul(E->Id);
    return E;
  }

  // An entry listing (a journal, an account's movements): each piece's
  // total line is the sums of its entries, each entry shows the running
  // balance of its piece when the view shows it, the listing's totals are
  // its entries'.
  static void VerifierEcritures(const TTableEcriture& T, bool AvecSoldes) {
    int64_t Debit = 0, Credit = 0, DebitPiece = 0, CreditPiece = 0, SoldePiece = 0;
    TJour Date = 0;
    std::string Code;
    for (int k = 0; k < T.Nombre(); ++k) {
      const TEcriture& L = *T.Ligne(k);
      if (k == 0 || L.Date != Date || L.Code() != Code) DebitPiece = CreditPiece = SoldePiece = 0;
      Date = L.Date;
      Code = L.Code();
      switch (L.Genre) {
        case TEcriture::GenreEcriture:
          DebitPiece += L.Debit;
          CreditPiece += L.Credit;
          SoldePiece += L.Credit - L.Debit;
          Debit += L.Debit;
          Credit += L.Credit;
          if (AvecSoldes) {
            EXPECT_EQ(L.Solde, SoldePiece) << DateCourte(L.Date) << " " << L.Code() << " " << L.Libelle();
          }
          break;
        case TEcriture::GenreTotal:
          EXPECT_EQ(L.Debit, DebitPiece) << DateCourte(L.Date) << " " << L.Code() << " " << L.Libelle();
          EXPECT_EQ(L.Credit, CreditPiece) << DateCourte(L.Date) << " " << L.Code() << " " << L.Libelle();
          EXPECT_EQ(L.Solde, SoldePiece) << DateCourte(L.Date) << " " << L.Code() << " " << L.Libelle();
          break;
        default: break;
      }
    }
    EXPECT_EQ(T.DebitGeneral, Debit);
    EXPECT_EQ(T.CreditGeneral, Credit);
    EXPECT_EQ(T.SoldeGeneral, Credit - Debit);
  }

  // Each journal of the fiscal year: its pieces and its totals.
  static void Journaux(TKOVABase& B) {
    if (!ExerciceDeLaPeriode(B)) return;
    for (int j = 0; j < B.TableJournaux->Nombre(); ++j) {
      auto* J = static_cast<TJournal*>(B.TableJournaux->ArticleParPosition(j));
      SCOPED_TRACE("journal " + J->Nom);
      TTableEcritureJournal T;
      T.BaseEcritures = &B;
      RemplirEcrituresJournal(T, J);
      VerifierEcritures(T, false);
    }
  }

  // A statement's detail of an account: each piece's subtotal row is the
  // sums of its postings, the totals are the postings'.
  template <class TTable, class TLigne, int N>
  static void VerifierDetail(const TTable& T, const std::function<void(const TLigne&, int64_t (&)[N])>& Montants,
                             const int64_t (&Totaux)[N]) {
    int64_t Piece[N] = {}, Tout[N] = {};
    for (int k = 0; k < T.Nombre(); ++k) {
      const TLigne& L = *T.Ligne(k);
      int64_t M[N] = {};
      Montants(L, M);
      switch (L.Genre) {
        case TLigneDetailEtat::GenreEntete: std::fill(std::begin(Piece), std::end(Piece), 0); break;
        case TLigneDetailEtat::GenreEcriture:
          for (int m = 0; m < N; ++m) Piece[m] += M[m], Tout[m] += M[m];
          break;
        default:
          for (int m = 0; m < N; ++m) EXPECT_EQ(M[m], Piece[m]) << DateCourte(L.Date) << " " << L.NumeroPiece;
          std::fill(std::begin(Piece), std::end(Piece), 0);
          break;
      }
    }
    for (int m = 0; m < N; ++m) EXPECT_EQ(Totaux[m], Tout[m]) << "total " << m;
  }

  // The general ledger of the fiscal year: each account's entries show its
  // running balance, its total row their sums; and each account has one
  // balance in every view that shows one: the ledger, its movements
  // (pieces, running balances and totals checked), the balance sheet's and
  // the income statement's details of it (their pieces' subtotals and
  // totals checked).
  static void Comptes(TKOVABase& B) {
    if (!ExerciceDeLaPeriode(B)) return;
    TTableData Livre;
    Livre.BaseDonnees = &B;
    Livre.Calculer();
    std::map<int32_t, int64_t> SoldesLivre;
    int64_t Solde = 0, Debit = 0, Credit = 0;
    for (int i = 0; i < Livre.Nombre(); ++i) {
      const TData& L = *Livre.Ligne(i);
      switch (L.Genre) {
        case TData::GenreEntete: Solde = Debit = Credit = 0; break;
        case TData::GenreEcriture:
          Solde += L.Credit - L.Debit, Debit += L.Debit, Credit += L.Credit;
          EXPECT_EQ(L.Solde, Solde) << "grand livre, compte " << L.IdCompte;
          break;
        case TData::GenreTotal:
          EXPECT_EQ(L.Debit, Debit) << "grand livre, compte " << L.IdCompte;
          EXPECT_EQ(L.Credit, Credit) << "grand livre, compte " << L.IdCompte;
          EXPECT_EQ(L.Solde, Solde) << "grand livre, compte " << L.IdCompte;
          SoldesLivre[L.IdCompte] += Solde;
          break;
        default: break;
      }
    }
    // Every account listed at once in each view, as a screen lists one
    // account with its sub-accounts: each account's rows add up to its
    // ledger balance.
    std::vector<TCompte*> Tous;
    for (TKOVAArticle* a : B.TableCompte->Articles) Tous.push_back(static_cast<TCompte*>(a));
    std::map<int32_t, int64_t> ParMouvements, ParBilan, ParResultat;
    TTableEcritureCompte Mouvements;
    Mouvements.BaseEcritures = &B;
    Mouvements.RemplirComptes(Tous);
    {
      SCOPED_TRACE("mouvements");
      VerifierEcritures(Mouvements, true);
    }
    for (int i = 0; i < Mouvements.Nombre(); ++i)
      if (const TEcriture& L = *Mouvements.Ligne(i); L.Genre == TEcriture::GenreEcriture && L.Compte)
        ParMouvements[L.Compte->Id] += L.Credit - L.Debit;
    TTableDetailCompte Bilan;
    Bilan.BaseEcritures = &B;
    Bilan.Comptes = Tous;
    Bilan.Remplir();
    {
      SCOPED_TRACE("détail du bilan");
      VerifierDetail<TTableDetailCompte, TDetailCompte, 2>(
          Bilan, [](const TDetailCompte& L, int64_t (&M)[2]) { M[0] = L.Debit, M[1] = L.Credit; },
          {Bilan.TotalDebit, Bilan.TotalCredit});
      EXPECT_EQ(Bilan.Solde, Bilan.TotalCredit - Bilan.TotalDebit);
    }
    for (int i = 0; i < Bilan.Nombre(); ++i)
      if (const TDetailCompte& L = *Bilan.Ligne(i); L.Genre == TLigneDetailEtat::GenreEcriture && L.Compte)
        ParBilan[L.Compte->Id] += L.Credit - L.Debit;
    TTableEcritureResultat Resultat;
    Resultat.BaseEcritures = &B;
    Resultat.Comptes = Tous;
    Resultat.Remplir();
    {
      SCOPED_TRACE("détail du compte de résultat");
      VerifierDetail<TTableEcritureResultat, TEcritureResultat, 2>(
          Resultat, [](const TEcritureResultat& L, int64_t (&M)[2]) { M[0] = L.MontantTTC, M[1] = L.MontantHT; },
          {Resultat.TotalTTC, Resultat.TotalHT});
    }
    for (int i = 0; i < Resultat.Nombre(); ++i)
      if (const TEcritureResultat& L = *Resultat.Ligne(i); L.Genre == TLigneDetailEtat::GenreEcriture && L.Compte)
        ParResultat[L.Compte->Id] += L.Compte->EstCompteProduit() ? L.MontantHT : -L.MontantHT;
    for (const TCompte* C : Tous) {
      const auto Lu = [C](const std::map<int32_t, int64_t>& M) {
        const auto v = M.find(C->Id);
        return v == M.end() ? int64_t{0} : v->second;
      };
      const int64_t Livre = Lu(SoldesLivre);
      EXPECT_EQ(Lu(ParMouvements), Livre) << "mouvements du compte " << C->Numero;
      EXPECT_EQ(Lu(ParBilan), Livre) << "détail du bilan du compte " << C->Numero;
      EXPECT_EQ(Lu(ParResultat), Livre) << "détail du compte de résultat du compte " << C->Numero;
    }
  }

  // One side of a statement, its headings in the order shown with, for
  // each amount it shows, the exact sum (hundredths) and the text shown: a
  // partial total is the sum of the headings linked to accounts since the
  // previous partial total (one both linked and a partial total closes the
  // block before it), a grand total the sum of every linked heading above
  // it; each text is its sum in whole units (without sign on the charges
  // side).
  struct TMontantEtat {
    int64_t Centiemes = 0;
    std::string Texte;
  };
  struct TCoteEtat {
    const char* Nom;
    int NombreMontants;
    bool SansSigne;
    std::vector<std::pair<const TRubrique*, std::vector<TMontantEtat>>> Rubriques;
  };
  static void VerifierCote(const TCoteEtat& Cote) {
    SCOPED_TRACE(Cote.Nom);
    for (int m = 0; m < Cote.NombreMontants; ++m) {
      int64_t Bloc = 0, Tout = 0;
      int Totaux = 0;
      for (const auto& [R, Montants] : Cote.Rubriques) {
        if (!R->LieeAuxComptes && !R->TotalPartiel && !R->TotalGeneral) continue;
        const TMontantEtat& X = Montants[size_t(m)];
        std::string Unites = TexteUnites(X.Centiemes);
        if (Cote.SansSigne && !Unites.empty() && Unites[0] == '-') Unites.erase(0, 1);
        EXPECT_EQ(X.Texte, Unites) << R->Libelle << ", montant " << m;
        if (R->LieeAuxComptes) {
          Bloc += X.Centiemes, Tout += X.Centiemes;
          if (R->TotalPartiel) Bloc = 0;
        } else if (R->TotalPartiel) {
          EXPECT_EQ(X.Centiemes, Bloc) << R->Libelle << ", montant " << m;
          Bloc = 0;
          ++Totaux;
        } else {
          EXPECT_EQ(X.Centiemes, Tout) << R->Libelle << ", montant " << m;
          ++Totaux;
        }
      }
      EXPECT_GT(Totaux, 0);
    }
  }

  // The income statement and the balance sheet of the fiscal year, both
  // years they show, each side.
  static void Etats(TKOVABase& B) {
    TExercice* E = ExerciceDeLaPeriode(B);
    if (!E) return;
    TTableDataResultat Resultat(&B);
    Resultat.SetExercice(E);
    const TExercice* P = Resultat.ExercicePrecedent();
    const auto MontantResultat = [&](const TRubrique* R, const TExercice* X) {
      return X ? Resultat.MontantRubrique(*static_cast<const TRubriqueResultat*>(R), X->Id) : 0;
    };
    TCoteEtat Charges{"charges", 2, true, {}}, Produits{"produits", 2, false, {}};
    for (int i = 0; i < Resultat.Nombre(); ++i) {
      const TDataResultat& L = *Resultat.LigneTriee(i);
      if (const TRubrique* R = L.RubriqueCharge())
        Charges.Rubriques.push_back({R,
                                     {{MontantResultat(R, E), L.MontantCharge},
                                      {MontantResultat(R, P), L.MontantChargePrecedent}}});
      if (const TRubrique* R = L.RubriqueProduit())
        Produits.Rubriques.push_back({R,
                                      {{MontantResultat(R, E), L.MontantProduit},
                                       {MontantResultat(R, P), L.MontantProduitPrecedent}}});
    }
    VerifierCote(Charges);
    VerifierCote(Produits);
    TTableDataBilan Bilan(&B);
    Bilan.SetExercice(E);
    const TExercice* PB = Bilan.ExercicePrecedent();
    const auto MontantBilan = [&](const TRubrique* R, const TExercice* X) {
      return X ? Bilan.MontantRubrique(*static_cast<const TRubriqueBilan*>(R), X->Id) : TMontantRubrique{};
    };
    TCoteEtat Actif{"actif", 4, false, {}}, Passif{"passif", 2, false, {}};
    for (int i = 0; i < Bilan.Nombre(); ++i) {
      const TDataBilan& L = *Bilan.LigneTriee(i);
      if (const TRubrique* R = L.RubriqueActif()) {
        const TMontantRubrique N = MontantBilan(R, E), Avant = MontantBilan(R, PB);
        Actif.Rubriques.push_back({R,
                                   {{N.Valeur, L.BrutActif},
                                    {N.Amortissement, L.AmortissementActif},
                                    {N.Valeur - N.Amortissement, L.NetActif},
                                    {Avant.Valeur - Avant.Amortissement, L.NetActifPrecedent}}});
      }
      if (const TRubrique* R = L.RubriquePassif())
        Passif.Rubriques.push_back(
            {R,
             {{MontantBilan(R, E).Valeur, L.MontantPassif}, {MontantBilan(R, PB).Valeur, L.MontantPassifPrecedent}}});
    }
    VerifierCote(Actif);
    VerifierCote(Passif);
  }

  // The views of the accounting section that show money, and how their
  // totals are checked; the others, and why they are not checked here.
  // Every view the program registers in the section is one or the other.
  static std::vector<std::function<void(TKOVABase&)>> VerificationsDesVues() {
    const std::map<int32_t, std::function<void(TKOVABase&)>> Verifications = {
        {40100000, Recettes},   {40200000, Ventes},  {40300000, Produits}, {40400000, Depenses},
        {40500000, Caisse},     {40601000, Banque},  {40700000, TVA},      {40800000, TaxeSejour},
        {40900000, Sejours},    {41001000, Comptes}, {41100000, Journaux}, {41200000, Etats},
    };
    const std::map<int32_t, const char*> Autres = {
        {40600000, "the bank statements: one row a statement, no amount; its movements in 40601000"},
        {41000000, "the chart of accounts: one row an account, no amount; its balance in 41001000"},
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

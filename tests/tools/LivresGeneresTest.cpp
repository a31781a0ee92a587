// The books of a generated establishment agree with themselves, read
// through the tables the accounting screens fill: ten years of a one-unit
// establishment and three of a two-unit one (cash, card, cheque, transfer and holiday-voucher payments,
// deposits, re-issued invoices, credit notes, partner sales prepaid and not,
// gift-box vouchers, expenses with VAT, the till taken to the bank, each
// closed year's result carried to the balance sheet). Every journal and
// every piece balances; the till never goes below zero and ends where the
// cash account does, the bank statements where the bank account does; each
// VAT statement deducts the VAT its purchases book, and a paid sale's
// payments declare the VAT its invoice books; the sales list agrees with
// the sales journal; a closed year's profit line balances the income
// statement and stands on the balance sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "sales/AffVente.h"
#include "model/DataBilan.h"
#include "model/DataResultat.h"
#include "model/Depense.h"
#include "model/Ecriture.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/FactureAvoir.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class TFicheMereLivres : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

bool CommencePar(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

// What the journals of one fiscal year book: each account's debits and
// credits, each piece's (a sale, an expense or a movement, by its date and
// piece code, over every journal), each sale's VAT and revenue in the sales
// journal, and the purchases' VAT day by day.
struct TLivres {
  struct TSomme {
    int64_t Debit = 0, Credit = 0;
  };
  std::map<int32_t, TSomme> Comptes;
  std::map<std::pair<TJour, std::string>, TSomme> Pieces;
  std::map<std::pair<TJour, std::string>, std::string> LibellesPieces;
  std::map<std::pair<TJour, std::string>, bool> PiecesPartenaire;
  std::map<int32_t, int64_t> TVAVentes;
  std::map<int32_t, int64_t> ProduitsVentes;
  std::vector<std::pair<TJour, int64_t>> TVADeductible;

  int64_t TVADeductibleEntre(TJour Debut, TJour Fin) const {
    int64_t s = 0;
    for (const auto& [jour, montant] : TVADeductible)
      if (Debut <= jour && jour <= Fin) s += montant;
    return s;
  }
};

class LivresGeneres : public TestKova {
protected:
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }
  TFicheMereLivres Fiche;

  // Every journal of the base's current fiscal year, each checked to
  // balance as a whole, gathered into Livres.
  static void LireJournaux(TKOVABase& B, TLivres& Livres) {
    for (int j = 0; j < B.TableJournaux->Nombre(); ++j) {
      auto* J = static_cast<TJournal*>(B.TableJournaux->ArticleParPosition(j));
      TTableEcritureJournal T;
      T.BaseEcritures = &B;
      RemplirEcrituresJournal(T, J);
      SCOPED_TRACE("journal " + J->Nom);
      EXPECT_EQ(T.DebitGeneral, T.CreditGeneral);
      for (int k = 0; k < T.Nombre(); ++k) {
        const TEcriture& L = *T.Ligne(k);
        const auto piece = std::make_pair(L.Date, L.Code());
        if (L.Genre == TEcriture::GenreEntete) Livres.LibellesPieces[piece] = L.Libelle();
        if (L.Genre != TEcriture::GenreEcriture) continue;
        Livres.Pieces[piece].Debit += L.Debit;
        Livres.Pieces[piece].Credit += L.Credit;
        if (L.Vente && L.Vente->AvecPartenaire()) Livres.PiecesPartenaire[piece] = true;
        if (!L.Compte) continue;
        Livres.Comptes[L.Compte->Id].Debit += L.Debit;
        Livres.Comptes[L.Compte->Id].Credit += L.Credit;
        if (J->Genre == TJournal::GenreVentes && L.Vente && CommencePar(L.Compte->Numero, "4457"))
          Livres.TVAVentes[L.Vente->Id] += int64_t{L.Credit} - L.Debit;
        if (J->Genre == TJournal::GenreVentes && L.Vente && L.Compte->EstCompteProduit())
          Livres.ProduitsVentes[L.Vente->Id] += int64_t{L.Credit} - L.Debit;
        if (J->Genre == TJournal::GenreAchats && CommencePar(L.Compte->Numero, "4456"))
          Livres.TVADeductible.emplace_back(L.Date, int64_t{L.Debit} - L.Credit);
      }
    }
  }

  // The amount texts of the statements' rows whose heading has that label.
  static std::string Passif(const TTableDataBilan& Bilan, const char* Libelle) {
    for (int i = 0; i < Bilan.Nombre(); ++i)
      if (const TRubriqueBilan* r = Bilan.LigneTriee(i)->RubriquePassif(); r && r->Libelle == CP(Libelle))
        return Bilan.LigneTriee(i)->MontantPassif;
    ADD_FAILURE() << Libelle;
    return {};
  }
  static std::string Resultat(const TTableDataResultat& Etat, uint8_t Cote, const char* Libelle) {
    for (int i = 0; i < Etat.Nombre(); ++i) {
      const TDataResultat& l = *Etat.LigneTriee(i);
      const TRubriqueResultat* r = Cote ? l.RubriqueProduit() : l.RubriqueCharge();
      if (r && r->Libelle == CP(Libelle)) return Cote ? l.MontantProduit : l.MontantCharge;
    }
    ADD_FAILURE() << Libelle;
    return {};
  }

  void Verifier(uint32_t Graine, int Unites, int Annees) {
    generation::TTaille t;
    t.Unites = Unites;
    t.Annees = Annees;
    t.Hotes = 60;
    t.Noms = 6;
    t.Graine = Graine;
    std::unique_ptr<TKOVABase> base = generation::Generer(t);
    TKOVABase& B = *base;
    Fiche.Base = &B;
    InstallerFicheMere(&Fiche);
    // What the books hold: partner sales of both kinds, vouchers, credit
    // notes.
    int Prepayees = 0, NonPrepayees = 0;
    for (const TKOVAArticle* a : B.TableVente->Articles)
      if (const auto* V = static_cast<const TVente*>(a); V->AvecPartenaire()) ++(V->PrepayeePartenaire() ? Prepayees : NonPrepayees);
    EXPECT_GT(Prepayees, 0);
    EXPECT_GT(NonPrepayees, 0);
    EXPECT_GT(B.TableRelationFactureCoffret->Nombre(), 0);
    EXPECT_GT(B.TableFactureAvoir->Nombre(), 0);
    const TCompte* Caisse = B.TableCompte->CompteCaisse();
    ASSERT_NE(Caisse, nullptr);
    const TJour Aujourdhui = static_cast<TJour>(Maintenant());
    const TCompte* Banque = B.TableCompte->CompteBanque();
    ASSERT_NE(Banque, nullptr);
    int64_t PositionCaisse = 0, PositionBanque = 0;
    std::map<int32_t, int64_t> TVAVentes;  // every year's sales journal
    std::map<int32_t, int64_t> TVADeclaree;
    std::map<int32_t, int> Paiements;  // VAT rows of a sale's payments
    for (int e = 0; e < B.TableExercice->Nombre(); ++e) {
      TExercice* E = B.TableExercice->ExerciceTrie(e);
      SCOPED_TRACE(E->Libelle);
      B.TableExercice->SelectionnerSeul(E->Id);
      TLivres Livres;
      LireJournaux(B, Livres);
      // Each piece balances: a sale, an expense, a movement.
      std::string Desequilibres;
      for (const auto& [piece, somme] : Livres.Pieces)
        if (somme.Debit != somme.Credit)
          Desequilibres += Livres.LibellesPieces[piece] + (Livres.PiecesPartenaire[piece] ? " (partenaire)" : "") +
                           ": D " + FormaterMontant(static_cast<int32_t>(somme.Debit)) + " C " +
                           FormaterMontant(static_cast<int32_t>(somme.Credit)) + "\n";
      EXPECT_EQ(Desequilibres, "");
      for (const auto& [vente, tva] : Livres.TVAVentes) TVAVentes[vente] += tva;

      // The sales list of the year: each sale's revenue with its VAT is what
      // the sales journal books for its invoice (the invoice rounds its VAT
      // line by line, the journal rate by rate: a cent may pass from one to
      // the other), and the list's totals add up its sales.
      B.DebutPeriode = E->Debut;
      B.FinPeriode = E->Fin;
      TTableAffVente Liste;
      Liste.Remplir(B);
      std::string Ventes;
      int64_t Totaux[NombreMontantsVente] = {};
      for (int i = 0; i < Liste.Nombre(); ++i) {
        const TAffVente& L = *Liste.Ligne(i);
        if (!L.EstDetail() || !L.Vente) continue;
        for (int m = 0; m < NombreMontantsVente; ++m) Totaux[m] += L.Montants[m];
        const int32_t Id = L.Vente->Id;
        if (L.Montants[mvTVA] + L.Montants[mvHT] != Livres.TVAVentes[Id] + Livres.ProduitsVentes[Id])
          Ventes += L.Vente->NumeroTexte() + (L.Vente->AvecPartenaire() ? " (partenaire)" : "") + ": TVA " +
                    std::to_string(L.Montants[mvTVA]) + " / " + std::to_string(Livres.TVAVentes[Id]) + ", HT " +
                    std::to_string(L.Montants[mvHT]) + " / " + std::to_string(Livres.ProduitsVentes[Id]) + "\n";
      }
      EXPECT_EQ(Ventes, "");
      for (int m = 0; m < NombreMontantsVente; ++m) EXPECT_EQ(Liste.Totaux[m], Totaux[m]) << "colonne " << m;

      // The till of the year, month by month, never below zero; at the end
      // of the last year, what the cash account holds in the books (a year's
      // journals take the cash of its sales, which the till may receive the
      // year after).
      PositionCaisse += Livres.Comptes[Caisse->Id].Debit - Livres.Comptes[Caisse->Id].Credit;
      B.DebutPeriode = E->Debut;
      B.FinPeriode = E->Fin;
      TTableAffMouvementCaisse Tiroir;
      Tiroir.Remplir(B, false);
      int32_t Cloture = 0;
      for (int i = 0; i < Tiroir.Nombre(); ++i)
        if (const TAffMouvementCaisse* L = Tiroir.Ligne(i); L->Genre == TAffMouvementCaisse::GenreCloture) {
          EXPECT_GE(L->Position, 0) << L->TexteDateMois;
          Cloture = L->Position;
        }
      if (e == B.TableExercice->Nombre() - 1) {
        EXPECT_EQ(Cloture, PositionCaisse);
      }
      PositionBanque += Livres.Comptes[Banque->Id].Debit - Livres.Comptes[Banque->Id].Credit;

      // Each VAT statement of the year: what its rows deduct is the VAT of
      // the purchases booked on its days.
      for (int r = 0; r < B.TableReleveTVA->Nombre(); ++r) {
        const TReleveTVA* S = B.TableReleveTVA->ReleveTrie(r);
        if (S->Debut < E->Debut || S->Fin > E->Fin) continue;
        SCOPED_TRACE(S->LibelleCourt);
        B.TableReleveTVA->SelectionnerSeul(S->Id);
        TTableAffTaxe Taxes;
        Taxes.Remplir(true);
        EXPECT_EQ(Taxes.TotalTVADeductible, Livres.TVADeductibleEntre(S->Debut, S->Fin));
        if (S->Debut <= Aujourdhui) {
          EXPECT_GT(Taxes.Nombre(), 0);
        }
        for (int i = 0; i < Taxes.Nombre(); ++i)
          if (const TAffTaxe* L = Taxes.Element(i); L->IdVente != 0) {
            TVADeclaree[L->IdVente] += L->TVACollectee;
            ++Paiements[L->IdVente];
          }
      }

      // A closed year's result: the profit line of the income statement
      // balances its two sides and stands on the balance sheet.
      TTableDataResultat Etat(&B);
      Etat.SetExercice(E);
      TTableDataBilan Bilan(&B);
      Bilan.SetExercice(E);
      if (E->Fin < Aujourdhui) {
        EXPECT_EQ(Resultat(Etat, 0, "TOTAL GÉNÉRAL"), Resultat(Etat, 1, "TOTAL GÉNÉRAL"));
        const std::string Benefice = Resultat(Etat, 0, "Solde créditeur : bénéfice");
        const std::string Perte = Resultat(Etat, 1, "Solde débiteur (pertes)");
        EXPECT_TRUE(Benefice == "0" || Perte == "0") << Benefice << " / " << Perte;
        const std::string Attendu = Benefice != "0" ? Benefice : (Perte == "0" ? "0" : "-" + Perte);
        EXPECT_EQ(Passif(Bilan, "Résultat de l'exercice (bénéfice ou perte)"), Attendu);
        EXPECT_NE(Attendu, "0");
      }
    }
    // The bank statements, one after the other, bring the bank account to
    // what the books hold.
    int64_t Releves = 0;
    for (int r = 0; r < B.TableReleveBancaire->Nombre(); ++r) {
      const auto* S = static_cast<const TReleveBancaire*>(B.TableReleveBancaire->ArticleParPosition(r));
      TTableAffMouvementBancaire Mouvements;
      Mouvements.SetReleve(S);
      Releves += int64_t{Mouvements.TotalEntree} - Mouvements.TotalSortie;
    }
    EXPECT_EQ(Releves, PositionBanque);
    // The VAT a sale's payments declare, statement after statement, is the
    // VAT its invoice books once it is paid in full (a share of a payment
    // rounds on its own: a cent each at most).
    std::string Ecarts;
    for (const TKOVAArticle* a : B.TableVente->Articles) {
      const auto& V = *static_cast<const TVente*>(a);
      const auto* R = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
      if (V.Solde() != 0 || (R && !R->EstRegle()) || V.TotalDu() <= 0) continue;
      const int64_t ecart = TVADeclaree[V.Id] - TVAVentes[V.Id];
      if (std::llabs(ecart) > Paiements[V.Id])
        Ecarts += V.NumeroTexte() + (R ? (V.PrepayeePartenaire() ? " (partenaire, prépayée)" : " (partenaire)") : "") + ": " + std::to_string(TVADeclaree[V.Id]) + " / " +
                  std::to_string(TVAVentes[V.Id]) + " lignes " + std::to_string(Paiements[V.Id]) + " coffrets " + std::to_string(DocumentsCoffrets(V).size()) + " du " + std::to_string(V.TotalDu()) + " recu " + std::to_string(V.TotalRecu()) + " avoirs " + std::to_string(V.TotalAvoirsImputes()) + "\n";
    }
    EXPECT_EQ(Ecarts, "");
  }
};

// Ten years of a one-unit house, three of a two-unit one (sales of two
// stays): about 1,200 sales in all, quick enough under the sanitizers.
TEST_F(LivresGeneres, DixAnsPuisTroisAnsDUnAutreEtablissement) {
  for (const auto& [Graine, Unites, Annees] : {std::tuple{2026u, 1, 10}, std::tuple{7u, 2, 3}}) {
    SCOPED_TRACE("graine " + std::to_string(Graine));
    Verifier(Graine, Unites, Annees);
  }
}

}  // namespace

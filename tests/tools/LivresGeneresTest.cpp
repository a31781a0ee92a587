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
// statement and stands on the balance sheet. With VAT management each
// invoice's VAT box is the VAT its sale books, rate by rate, and a paid
// sale leaves nothing on the general VAT accounts; without it, nothing is
// posted on a VAT account. Every sales-journal line carries its sale's
// number; the products list's VAT is the sales journal's, sale by sale.
// Each year opens with the balances the year before left, each account's
// closing balance a line of the reopening, so that its ledger and its
// journals close the cash and bank accounts where the till's and the
// bank's statements stand; a partner's account nets 0
// on each sale once the partner is settled with (commissions charged); no
// entry is of 0.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "accounting/AffDetailBilan.h"
#include "accounting/AffDetailResultat.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/ComposantTarif.h"
#include "model/TarifCompose.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/Passation.h"
#include "model/livres/SoldesExercice.h"
#include "reports/LignesFacture.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"
#include "support/FicheMereEssai.h"
#include "support/Sanitizers.h"
#include "support/Support.h"
#include "support/TarifsEcrans.h"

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
  // What each sale's pieces leave on the rates' general accounts; the
  // sales-journal lines whose piece number is not their sale's; what the
  // documents post on a VAT account.
  std::map<int32_t, int64_t> TVAGeneraleVentes;
  std::string SansNumeroVente;
  int64_t MouvementsTVA = 0;
  std::vector<std::pair<TJour, int64_t>> TVADeductible;
  int Nuls = 0;  // entries of 0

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
    std::map<int32_t, bool> Generaux;
    for (const TKOVAArticle* a : B.TableTVA->Articles)
      if (const TCompte* G = static_cast<const TTVA*>(a)->CompteGeneral()) Generaux[G->Id] = true;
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
        if (L.Debit == 0 && L.Credit == 0) ++Livres.Nuls;
        Livres.Pieces[piece].Debit += L.Debit;
        Livres.Pieces[piece].Credit += L.Credit;
        if (L.Vente && L.Vente->AvecPartenaire()) Livres.PiecesPartenaire[piece] = true;
        if (J->Genre == TJournal::GenreVentes && L.Vente &&
            L.NumeroPiece() != Couper(L.Vente->NumeroTexte(), TEcriture::LongueurNumeroPiece))
          Livres.SansNumeroVente += L.Vente->NumeroTexte() + " " + (L.Compte ? L.Compte->Numero : "?") + " '" +
                                    L.NumeroPiece() + "'\n";
        if (!L.Compte) continue;
        Livres.Comptes[L.Compte->Id].Debit += L.Debit;
        Livres.Comptes[L.Compte->Id].Credit += L.Credit;
        if (J->Genre == TJournal::GenreVentes && L.Vente && CommencePar(L.Compte->Numero, "445"))
          Livres.TVAVentes[L.Vente->Id] += int64_t{L.Credit} - L.Debit;
        if (J->Genre == TJournal::GenreVentes && L.Vente && L.Compte->EstCompteProduit())
          Livres.ProduitsVentes[L.Vente->Id] += int64_t{L.Credit} - L.Debit;
        if (J->Genre == TJournal::GenreAchats && CommencePar(L.Compte->Numero, "445"))
          Livres.TVADeductible.emplace_back(L.Date, int64_t{L.Debit} - L.Credit);
        if (L.Vente && Generaux.count(L.Compte->Id))
          Livres.TVAGeneraleVentes[L.Vente->Id] += int64_t{L.Credit} - L.Debit;
        if ((L.Vente || L.Depense) && CommencePar(L.Compte->Numero, "445"))
          Livres.MouvementsTVA += int64_t{L.Debit} + L.Credit;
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

  // The general ledger of every year against its journals, its statements
  // and its till: each piece and the year balance; each account's balance
  // is its journals'; the cash account ends each year where the till's
  // statement closes, the bank account where the bank statements bring it;
  // with VAT management, each rate's own account moves over a VAT
  // statement's days by the VAT the statement declares at that rate, and
  // without it no document touches a general VAT account.
  static void VerifierGrandLivre(TKOVABase& B) {
    const TCompte* Caisse = B.TableCompte->CompteCaisse();
    const TCompte* Banque = B.TableCompte->CompteBanque();
    ASSERT_TRUE(Caisse && Banque);
    // Each rate's own account, collected (4457) or deductible (4456), and
    // the general accounts.
    std::map<int32_t, std::pair<int32_t, bool>> Propres;
    std::map<int32_t, bool> Generaux;
    for (const TKOVAArticle* a : B.TableTVA->Articles) {
      const auto* T = static_cast<const TTVA*>(a);
      if (const TCompte* C = T->Compte(); C && (CommencePar(C->Numero, "4457") || CommencePar(C->Numero, "4456")))
        Propres[C->Id] = {T->Taux(), CommencePar(C->Numero, "4457")};
      if (const TCompte* G = T->CompteGeneral()) Generaux[G->Id] = true;
    }
    int64_t PositionCaisse = 0, PositionBanque = 0, Releves = 0;
    TJour FinPrecedente = INT32_MIN;
    // The balance-sheet accounts' closing balances of the year before
    // (debit - credit).
    std::map<int32_t, int64_t> CloturesPrecedentes;
    for (int e = 0; e < B.TableExercice->Nombre(); ++e) {
      TExercice* E = B.TableExercice->ExerciceTrie(e);
      SCOPED_TRACE("grand livre " + E->Libelle);
      B.TableExercice->SelectionnerSeul(E->Id);
      TLivres Livres;
      LireJournaux(B, Livres);
      TTableData Livre;
      Livre.BaseDonnees = &B;
      Livre.Calculer();
      std::map<std::pair<TJour, std::string>, TLivres::TSomme> Pieces;
      std::map<int32_t, TLivres::TSomme> Comptes;
      std::vector<const TData*> Postes;
      int64_t Debit = 0, Credit = 0;
      for (int i = 0; i < Livre.Nombre(); ++i) {
        const TData& L = *Livre.Ligne(i);
        if (L.Genre != TData::GenreEcriture) continue;
        EXPECT_TRUE(E->Debut <= L.Date && L.Date <= E->Fin) << L.LibellePiece();
        Pieces[{L.Date, L.Lettrage()}].Debit += L.Debit;
        Pieces[{L.Date, L.Lettrage()}].Credit += L.Credit;
        Comptes[L.IdCompte].Debit += L.Debit;
        Comptes[L.IdCompte].Credit += L.Credit;
        Debit += L.Debit;
        Credit += L.Credit;
        Postes.push_back(&L);
        // A movement's rows carry its piece, as the journals do.
        if (const TMouvementCompte* M = L.IdMouvement ? L.Mouvement() : nullptr)
          if (!M->NumeroPiece.empty() && !CommencePar(L.LibellePiece(), (M->NumeroPiece + " - ").c_str()))
            ADD_FAILURE() << "mouvement sans sa piece : " << L.LibellePiece();
      }
      EXPECT_EQ(Debit, Credit);
      std::string Desequilibres;
      for (const auto& [piece, somme] : Pieces)
        if (somme.Debit != somme.Credit)
          Desequilibres += DateCourte(piece.first) + " " + piece.second + ": D " + std::to_string(somme.Debit) +
                           " C " + std::to_string(somme.Credit) + "\n";
      EXPECT_EQ(Desequilibres, "");
      // The journals' postings whose account is in the chart are the
      // ledger's.
      std::string Ecarts;
      for (const auto& [compte, somme] : Livres.Comptes) {
        const TLivres::TSomme& l = Comptes[compte];
        if (l.Debit - l.Credit != somme.Debit - somme.Credit)
          Ecarts += B.TableCompte->ChercherParId(compte)->Numero + ": livre " + std::to_string(l.Debit - l.Credit) +
                    " journaux " + std::to_string(somme.Debit - somme.Credit) + "\n";
      }
      for (const auto& [compte, somme] : Comptes)
        if (!Livres.Comptes.count(compte) && somme.Debit != somme.Credit)
          Ecarts += B.TableCompte->ChercherParId(compte)->Numero + " absent des journaux\n";
      EXPECT_EQ(Ecarts, "");

      // The reopening repeats each balance-sheet account's closing balance
      // of the year before, account by account, in one row for each side
      // of the account, as the journals show it: the row on the closing
      // balance's side holds it (with what the piece carries to the
      // account on that side, 110 and 119, 120 and 129).
      std::map<int32_t, std::vector<int64_t>> Ouvertures;
      for (const TData* L : Postes)
        if (L->Reouverture) Ouvertures[L->IdCompte].push_back(int64_t{L->Debit} - L->Credit);
      std::string Reouvertures;
      for (const auto& [compte, o] : Ouvertures)
        if (std::count_if(o.begin(), o.end(), [](int64_t v) { return v < 0; }) > 1 ||
            std::count_if(o.begin(), o.end(), [](int64_t v) { return v > 0; }) > 1)
          Reouvertures += B.TableCompte->ChercherParId(compte)->Numero + ": deux lignes d'un même côté\n";
      for (const auto& [compte, solde] : CloturesPrecedentes) {
        const std::vector<int64_t>& o = Ouvertures[compte];
        if (solde != 0 && std::none_of(o.begin(), o.end(), [s = solde](int64_t v) {
              return (v < 0) == (s < 0) && (v < 0 ? -v : v) >= (s < 0 ? -s : s);
            }))
          Reouvertures += B.TableCompte->ChercherParId(compte)->Numero + ": clôture " + std::to_string(solde) + "\n";
      }
      EXPECT_EQ(Reouvertures, "");
      CloturesPrecedentes.clear();
      for (const auto& [compte, somme] : Comptes)
        if (const TCompte* C = B.TableCompte->ChercherParId(compte); C && C->EstCompteBilan())
          CloturesPrecedentes[compte] = somme.Debit - somme.Credit;

      // The till's statement closes the year where the cash account ends it
      // (the year opens with the balances of the years before).
      PositionCaisse = Comptes[Caisse->Id].Debit - Comptes[Caisse->Id].Credit;
      B.DebutPeriode = E->Debut;
      B.FinPeriode = E->Fin;
      TTableAffMouvementCaisse Tiroir;
      Tiroir.Remplir(B, false);
      bool AvecCloture = false;
      int64_t Cloture = 0;
      for (int i = 0; i < Tiroir.Nombre(); ++i)
        if (const TAffMouvementCaisse* L = Tiroir.Ligne(i); L->Genre == TAffMouvementCaisse::GenreCloture)
          Cloture = L->Position, AvecCloture = true;
      if (AvecCloture) {
        EXPECT_EQ(Cloture, PositionCaisse);
      }
      // The bank statements that end in the year bring the bank account to
      // its balance at the year's end.
      PositionBanque = Comptes[Banque->Id].Debit - Comptes[Banque->Id].Credit;
      for (int r = 0; r < B.TableReleveBancaire->Nombre(); ++r) {
        const auto* S = static_cast<const TReleveBancaire*>(B.TableReleveBancaire->ArticleParPosition(r));
        if (S->Fin <= FinPrecedente || S->Fin > E->Fin) continue;
        TTableAffMouvementBancaire Mouvements;
        Mouvements.SetReleve(S);
        Releves += int64_t{Mouvements.TotalEntree} - Mouvements.TotalSortie;
      }
      EXPECT_EQ(Releves, PositionBanque);
      FinPrecedente = E->Fin;

      // The receipts list of the year: its total is what its rows received,
      // and its payment rows are the payments of its sales, each once.
      if (B.ReleveTVA) {
        TTableAffFacture Recettes;
        Recettes.SansRegroupement = true;
        Recettes.Remplir(B);
        int64_t Lignes = 0, Recus = 0, Paiements = 0;
        std::map<const TVente*, bool> Listees;
        for (int i = 0; i < Recettes.Nombre(); ++i) {
          const TAffFacture& L = *Recettes.GetLigneTriee(i);
          if (L.Genre == gafSousTotal || L.Genre == gafVente || !L.Vente) continue;
          Lignes += L.MontantPercu;
          if (L.Genre == gafPaiement) Recus += L.MontantPercu;
          Listees[L.Vente] = true;
        }
        for (const auto& Listee : Listees) {
          const auto* V = Listee.first;
          for (TPaiement* P : ListeParcourue<TPaiement>([&](void* X, TFonctionParcours F) { return V->PourChaquePaiement(X, F); }))
            Paiements += P->Montant();
        }
        EXPECT_EQ(Recettes.TotalPercu, Lignes);
        EXPECT_EQ(Recus, Paiements);
      }

      // VAT, statement by statement and rate by rate.
      for (int r = 0; r < B.TableReleveTVA->Nombre(); ++r) {
        const TReleveTVA* S = B.TableReleveTVA->ReleveTrie(r);
        if (S->Debut < E->Debut || S->Fin > E->Fin) continue;
        SCOPED_TRACE(S->LibelleCourt);
        B.TableReleveTVA->SelectionnerSeul(S->Id);
        TTableAffTaxe Taxes;
        Taxes.Remplir(true);
        std::map<std::pair<int32_t, bool>, int64_t> Declare, Comptabilise;
        for (int i = 0; i < Taxes.Nombre(); ++i) {
          const TAffTaxe* L = Taxes.Element(i);
          Declare[{L->TauxTVA, true}] += L->TVACollectee;
          Declare[{L->TauxTVA, false}] += L->TVADeductible;
        }
        int64_t Generaux_ = 0, ComptesTVA = 0;
        for (const TData* L : Postes) {
          if (L->Date < S->Debut || L->Date > S->Fin) continue;
          // The year's opening carries balances: it declares nothing.
          const bool Document = L->IdVente || L->IdDepense;
          if (Generaux.count(L->IdCompte) && Document) Generaux_ += L->Debit + L->Credit;
          if ((Generaux.count(L->IdCompte) || Propres.count(L->IdCompte)) && Document)
            ComptesTVA += L->Debit + L->Credit;
          const auto p = Propres.find(L->IdCompte);
          if (p == Propres.end() || !Document) continue;
          Comptabilise[p->second] += p->second.second ? int64_t{L->Credit} - L->Debit : int64_t{L->Debit} - L->Credit;
        }
        for (auto& [cle, montant] : Declare) Comptabilise[cle];
        for (const auto& [cle, montant] : Comptabilise) {
          SCOPED_TRACE((cle.second ? "collectée " : "déductible ") + FormaterMontant(cle.first));
          if (B.ReleveTVA) {
            EXPECT_EQ(montant, Declare[cle]);
          }
        }
        // Without VAT management no document posts on a VAT account.
        if (!B.ReleveTVA) {
          EXPECT_EQ(Generaux_, 0);
          EXPECT_EQ(ComptesTVA, 0);
        }
      }
    }
  }

  // The VAT a sale's piece posts in the sales journal, rate by rate (the
  // posting rule's own postings: the journal's listing shows one entry per
  // account of a piece, and the rates share their general account).
  class TRecepteurTVAVentes : public TRecepteurPiece {
  public:
    std::map<int32_t, int64_t> TVA;
    void Passer(const TPassation& P) override {
      if (FVente && P.TVA) TVA[P.TVA->Id] += P.AuCredit ? P.Montant : -int64_t{P.Montant};
    }
  };

  // With VAT management, what each sale's invoice prints is what its sale
  // books: for every sale whose current invoice is validated, the VAT box
  // of the printed invoice, rate by rate, is the VAT the sales journal
  // credits at that rate (beside the partner's, what the partner is
  // billed); and a sale paid in full, its partner's part too, leaves
  // nothing on the rates' general accounts.
  static void VerifierTVAFactures(TKOVABase& B, const std::map<int32_t, int64_t>& Generale) {
    std::string Ecarts, Restes;
    int Comparees = 0;
    for (TKOVAArticle* a : B.TableVente->Articles) {
      auto& V = *static_cast<TVente*>(a);
      const TFacture* F = V.Facture();
      if (!F) continue;
      if (F->Validee()) {
        ++Comparees;
        TTableLigneFacture T;
        T.AvecPartenaire = F->LignesPartenaireFacturables();
        T.SetFacture(F);
        std::map<int32_t, int64_t> Imprimee;
        for (const TTauxFacture& r : T.TotauxTVA()) Imprimee[r.IdTVA] += r.TVA;
        for (const TTauxFacture& r : F->TVAParTaux().Partenaire)
          if (r.IdTVA != 0) Imprimee[r.IdTVA] += r.TVA;
        std::erase_if(Imprimee, [](const auto& x) { return x.second == 0; });
        TRecepteurTVAVentes Recepteur;
        Recepteur.Filtre = B.TableJournaux->JournalVentes();
        TPassationExercice(B, Recepteur).PasserVente(V);
        std::map<int32_t, int64_t> Livres = Recepteur.TVA;
        std::erase_if(Livres, [](const auto& x) { return x.second == 0; });
        if (Imprimee != Livres) {
          Ecarts += V.NumeroTexte() + ":";
          for (const auto& [id, tva] : Imprimee) Ecarts += " imprimée " + std::to_string(id) + "=" + std::to_string(tva);
          for (const auto& [id, tva] : Livres) Ecarts += " passée " + std::to_string(id) + "=" + std::to_string(tva);
          Ecarts += "\n";
        }
      }
      const auto* R = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
      if (V.Solde() != 0 || (R && !R->EstRegle())) continue;
      if (const auto g = Generale.find(V.Id); g != Generale.end() && g->second != 0)
        Restes += V.NumeroTexte() + ": " + std::to_string(g->second) + "\n";
    }
    EXPECT_EQ(Ecarts, "");
    EXPECT_EQ(Restes, "");
    EXPECT_GT(Comparees, 100);
  }

  // Each year, the year in progress too: the income statement's result is
  // the balance sheet's and the postings' (the closing journal aside), its
  // profit or loss line the balance sheet's result line, each charge and
  // product account's amount its postings'; in the account-movements view
  // and in both statements' account details, each account's rows add up
  // to its ledger balance, every account listed at once and one account
  // with its sub-accounts as the screens pick it.
  static void VerifierResultatEtComptes(TKOVABase& B) {
    std::vector<TCompte*> Tous;
    for (TKOVAArticle* a : B.TableCompte->Articles) Tous.push_back(static_cast<TCompte*>(a));
    for (int e = 0; e < B.TableExercice->Nombre(); ++e) {
      TExercice* E = B.TableExercice->ExerciceTrie(e);
      SCOPED_TRACE("résultat et comptes " + E->Libelle);
      B.TableExercice->SelectionnerSeul(E->Id);
      TTableData Livre;
      Livre.BaseDonnees = &B;
      Livre.Calculer();
      // Credit - debit per account, and the same outside the closing journal.
      std::map<int32_t, int64_t> Soldes, HorsCloture;
      int64_t Postes = 0;
      for (int i = 0; i < Livre.Nombre(); ++i) {
        const TData& L = *Livre.Ligne(i);
        if (L.Genre != TData::GenreEcriture) continue;
        const int64_t net = int64_t{L.Credit} - L.Debit;
        Soldes[L.IdCompte] += net;
        const TMouvementCompte* M = L.Mouvement();
        if (M && M->Journal() && M->Journal()->Genre == TJournal::GenreCloture) continue;
        HorsCloture[L.IdCompte] += net;
        if (const TCompte* C = L.Compte(); C && (C->EstCompteCharge() || C->EstCompteProduit())) Postes += net;
      }
      TTableDataResultat Etat(&B);
      Etat.SetExercice(E);
      TTableDataBilan Bilan(&B);
      Bilan.SetExercice(E);
      EXPECT_EQ(Etat.Resultat(E->Id), Postes);
      EXPECT_EQ(Bilan.Resultat(E->Id), Postes);
      EXPECT_EQ(Resultat(Etat, 0, "TOTAL GÉNÉRAL"), Resultat(Etat, 1, "TOTAL GÉNÉRAL"));
      const std::string Benefice = Resultat(Etat, 0, "Solde créditeur : bénéfice");
      const std::string Perte = Resultat(Etat, 1, "Solde débiteur (pertes)");
      EXPECT_TRUE(Benefice == "0" || Perte == "0") << Benefice << " / " << Perte;
      EXPECT_EQ(Passif(Bilan, "Résultat de l'exercice (bénéfice ou perte)"), Perte == "0" ? Benefice : "-" + Perte);
      // A charge's debits less its credits, a product's credits less its debits.
      auto sens = [&B](int32_t Id, int64_t Net) {
        const TCompte* C = B.TableCompte->ChercherParId(Id);
        return C && C->EstCompteProduit() ? Net : -Net;
      };
      std::string Ecarts;
      for (const auto& [id, net] : HorsCloture) {
        const TCompte* C = B.TableCompte->ChercherParId(id);
        if (!C || (!C->EstCompteCharge() && !C->EstCompteProduit())) continue;
        const TResultatCompte* R = Etat.Comptes->Chercher(id, E->Id);
        if ((R ? R->Total : 0) != sens(id, net))
          Ecarts += "résultat " + C->Numero + ": " + std::to_string(R ? R->Total : 0) + " / " +
                    std::to_string(sens(id, net)) + "\n";
      }

      // Every account listed at once in each screen.
      TTableEcritureCompte Vue;
      Vue.BaseEcritures = &B;
      for (TCompte* C : Tous) Vue.AjouterCompte(C);
      Vue.RemplirComptes();
      TTableDetailCompte DetailBilan;
      DetailBilan.BaseEcritures = &B;
      DetailBilan.Comptes = Tous;
      DetailBilan.Remplir();
      TTableEcritureResultat DetailResultat;
      DetailResultat.BaseEcritures = &B;
      DetailResultat.Comptes = Tous;
      DetailResultat.Remplir();
      std::map<int32_t, int64_t> ParVue, ParBilan, ParResultat;
      for (int i = 0; i < Vue.Nombre(); ++i)
        if (const TEcriture& L = *Vue.Ligne(i); L.Genre == TEcriture::GenreEcriture && L.Compte)
          ParVue[L.Compte->Id] += int64_t{L.Credit} - L.Debit;
      for (int i = 0; i < DetailBilan.Nombre(); ++i)
        if (const TDetailCompte& L = *DetailBilan.Ligne(i); L.Genre == TDetailCompte::GenreEcriture && L.Compte)
          ParBilan[L.Compte->Id] += int64_t{L.Credit} - L.Debit;
      for (int i = 0; i < DetailResultat.Nombre(); ++i)
        if (const TEcritureResultat& L = *DetailResultat.Ligne(i); L.Genre == TEcritureResultat::GenreEcriture && L.Compte)
          ParResultat[L.Compte->Id] += sens(L.Compte->Id, L.MontantHT);
      for (const auto* ecran : {&ParVue, &ParBilan, &ParResultat}) {
        const char* nom = ecran == &ParVue ? "mouvements" : ecran == &ParBilan ? "détail bilan" : "détail résultat";
        std::map<int32_t, int64_t> tous = Soldes;
        for (const auto& [id, net] : *ecran) tous.try_emplace(id, 0);
        for (const auto& [id, net] : tous) {
          const auto v = ecran->find(id);
          const int64_t montre = v == ecran->end() ? 0 : v->second;
          if (montre != net)
            Ecarts += std::string(nom) + " " + B.TableCompte->ChercherParId(id)->Numero + ": livre " +
                      std::to_string(net) + " écran " + std::to_string(montre) + "\n";
        }
      }
      EXPECT_EQ(Ecarts, "");
      EXPECT_EQ(Vue.DebitGeneral, Vue.CreditGeneral);

      // The customers' account with its sub-accounts, and the lodging
      // revenue with its own, as the screens pick one account.
      for (const char* Numero : {"411", "706"}) {
        SCOPED_TRACE(Numero);
        TCompte* C = B.TableCompte->ChercherParNumero(Numero);
        ASSERT_NE(C, nullptr);
        int64_t Solde = 0;
        for (const TCompte* S : CompteEtSousComptes(*B.TableCompte, C)) Solde += Soldes[S->Id];
        TTableEcritureCompte Un;
        Un.BaseEcritures = &B;
        Un.AjouterCompte(C);
        Un.RemplirComptes();
        EXPECT_EQ(Un.SoldeGeneral, Solde);
        TTableDetailCompte BilanUn;
        BilanUn.BaseEcritures = &B;
        BilanUn.SetCompte(C);
        EXPECT_EQ(BilanUn.Solde, Solde);
        TTableEcritureResultat ResultatUn;
        ResultatUn.BaseEcritures = &B;
        ResultatUn.SetCompte(C);
        EXPECT_EQ(ResultatUn.TotalHT, C->EstCompteProduit() ? Solde : -Solde);
      }
    }
  }

  // A partner's account nets 0 over a sale's pieces once the partner is
  // settled with: the partner has paid what it owed and been paid the
  // commission the house owed it, each of its vouchers is reimbursed. What
  // the unsettled sales leave is what the books carry on each partner's
  // account at the last year's end.
  static void VerifierPartenaires(TKOVABase& B, const std::map<int32_t, int64_t>& Soldes) {
    struct TRecepteur : TRecepteurPassation {
      std::map<int32_t, int64_t> Comptes;
      void OuvrirVente(TVente&, TJour) override {}
      void OuvrirDepense(TDepense&) override {}
      void Passer(const TPassation& P) override {
        if (P.Compte) Comptes[P.Compte->Id] += P.AuCredit ? -int64_t{P.Montant} : P.Montant;
      }
      void Fermer() override {}
    };
    std::string Ecarts;
    std::map<int32_t, int64_t> Attendus;
    int Regles = 0;
    for (TKOVAArticle* a : B.TableVente->Articles) {
      auto& V = *static_cast<TVente*>(a);
      std::map<int32_t, bool> Partenaires;  // account -> settled
      if (const auto* R = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire()))
        if (const TCompte* K = R->ComptePartenaire()) Partenaires[K->Id] = R->EstRegle();
      for (const TRelationFactureCoffret* C : DocumentsCoffrets(V))
        if (const TCompte* K = C->ComptePartenaire()) {
          const auto [p, nouveau] = Partenaires.try_emplace(K->Id, true);
          p->second = p->second && C->Rembourse;
        }
      if (Partenaires.empty()) continue;
      TRecepteur R;
      TPassationExercice(B, R).PasserToutesPieces(V);
      for (const auto& [K, Regle] : Partenaires) {
        Attendus[K] += R.Comptes[K];
        if (!Regle) continue;
        ++Regles;
        if (R.Comptes[K] != 0)
          Ecarts += V.NumeroTexte() + (V.PrepayeePartenaire() ? " (prépayée)" : "") + " " +
                    B.TableCompte->ChercherParId(K)->Numero + ": " + std::to_string(R.Comptes[K]) + "\n";
      }
    }
    EXPECT_GT(Regles, 0);
    EXPECT_EQ(Ecarts, "");
    for (const auto& [K, Attendu] : Attendus) {
      const auto s = Soldes.find(K);
      EXPECT_EQ(s == Soldes.end() ? 0 : s->second, Attendu) << B.TableCompte->ChercherParId(K)->Numero;
    }
  }

  // Gestion: the VAT statements kept (the generated books) or not.
  void Verifier(uint32_t Graine, int Unites, int Annees, uint8_t Gestion) {
    generation::TTaille t;
    t.Unites = Unites;
    t.Annees = Annees;
    t.Hotes = 60;
    t.Noms = 6;
    t.Graine = Graine;
    t.ReleveTVA = Gestion;
    std::unique_ptr<TKOVABase> base = generation::Generer(t);
    TKOVABase& B = *base;
    Fiche.Base = &B;
    InstallerFicheMere(&Fiche);
    // Tariffs changed as the screens change them move no validated
    // invoice; the books below are those of the changed tariffs.
    {
      const std::vector<TFiguresValidee> avant = FiguresValidees(B);
      EXPECT_FALSE(avant.empty());
      std::mt19937 hasard(Graine);
      int faits = 0;
      for (int i = 0; i < 400 && faits < 6; ++i) faits += ChangerTarifCommeEcran(B, hasard) == TChangementTarif::Fait;
      B.SetModifie(false);
      EXPECT_GT(faits, 0);
      EXPECT_TRUE(FiguresValidees(B) == avant);
    }
    // What the books hold: partner sales of both kinds, vouchers, credit
    // notes.
    int Prepayees = 0, NonPrepayees = 0;
    for (const TKOVAArticle* a : B.TableVente->Articles)
      if (const auto* V = static_cast<const TVente*>(a); V->AvecPartenaire()) ++(V->PrepayeePartenaire() ? Prepayees : NonPrepayees);
    EXPECT_GT(Prepayees, 0);
    EXPECT_GT(NonPrepayees, 0);
    EXPECT_GT(B.TableRelationFactureCoffret->Nombre(), 0);
    EXPECT_GT(B.TableFactureAvoir->Nombre(), 0);
    VerifierLivres(B);
  }

  // Every view of every fiscal year against the journals, as above.
  void VerifierLivres(TKOVABase& B) {
    const TCompte* Caisse = B.TableCompte->CompteCaisse();
    ASSERT_NE(Caisse, nullptr);
    const TJour Aujourdhui = static_cast<TJour>(Maintenant());
    const TCompte* Banque = B.TableCompte->CompteBanque();
    ASSERT_NE(Banque, nullptr);
    int64_t PositionCaisse = 0, PositionBanque = 0;
    std::map<int32_t, int64_t> TVAVentes;  // every year's sales journal
    std::map<int32_t, int64_t> TVADeclaree;
    std::map<int32_t, int> Paiements;  // VAT rows of a sale's payments
    // What each sale's pieces leave on the rates' general accounts, every
    // year.
    std::map<int32_t, int64_t> TVAGeneraleVentes;
    std::map<int32_t, int64_t> DerniersSoldes;  // each account at the last year's end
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
                           ": D " + FormaterMontant(somme.Debit) + " C " +
                           FormaterMontant(somme.Credit) + "\n";
      EXPECT_EQ(Desequilibres, "");
      EXPECT_EQ(Livres.Nuls, 0);
      for (const auto& [vente, tva] : Livres.TVAVentes) TVAVentes[vente] += tva;
      for (const auto& [vente, tva] : Livres.TVAGeneraleVentes) TVAGeneraleVentes[vente] += tva;
      // Every line of the sales journal carries its sale's number; without
      // VAT management no sale nor expense posts on a VAT account.
      EXPECT_EQ(Livres.SansNumeroVente, "");
      if (!B.ReleveTVA) {
        EXPECT_EQ(Livres.MouvementsTVA, 0);
      }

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
      // Without VAT management no amount of the list has VAT taken off.
      if (!B.ReleveTVA) {
        EXPECT_EQ(Totaux[mvTVA], 0);
      }

      // The products list of the year: each sale's rows carry the VAT the
      // sales journal posts for it (none without VAT management).
      TTableAffProduit Produits;
      Produits.Regroupement = false;
      Produits.Remplir(B);
      std::map<int32_t, int64_t> TVAProduits;
      for (int i = 0; i < Produits.Nombre(); ++i)
        if (const TAffProduit& L = *Produits.Ligne(i); L.EstDetail()) TVAProduits[L.IdVente] += L.Montants[mpTVA];
      std::string EcartsProduits;
      for (const auto& [vente, tva] : TVAProduits)
        if (const int64_t journal = B.ReleveTVA ? Livres.TVAVentes[vente] : 0; tva != journal)
          EcartsProduits += std::to_string(vente) + ": liste " + std::to_string(tva) + " journal " +
                            std::to_string(journal) + "\n";
      EXPECT_EQ(EcartsProduits, "");

      // The till of the year, month by month, never below zero; at the end
      // of the last year, what the cash account holds in the books (a year's
      // journals take the cash of its sales, which the till may receive the
      // year after).
      PositionCaisse = Livres.Comptes[Caisse->Id].Debit - Livres.Comptes[Caisse->Id].Credit;
      B.DebutPeriode = E->Debut;
      B.FinPeriode = E->Fin;
      TTableAffMouvementCaisse Tiroir;
      Tiroir.Remplir(B, false);
      int64_t Cloture = 0;
      for (int i = 0; i < Tiroir.Nombre(); ++i)
        if (const TAffMouvementCaisse* L = Tiroir.Ligne(i); L->Genre == TAffMouvementCaisse::GenreCloture) {
          EXPECT_GE(L->Position, 0) << L->TexteDateMois;
          Cloture = L->Position;
        }
      EXPECT_EQ(Cloture, PositionCaisse);
      PositionBanque = Livres.Comptes[Banque->Id].Debit - Livres.Comptes[Banque->Id].Credit;
      for (const auto& [id, somme] : Livres.Comptes) DerniersSoldes[id] = somme.Debit - somme.Credit;

      // Each VAT statement of the year: what its rows deduct is the VAT of
      // the purchases booked on its days.
      for (int r = 0; r < B.TableReleveTVA->Nombre(); ++r) {
        const TReleveTVA* S = B.TableReleveTVA->ReleveTrie(r);
        if (S->Debut < E->Debut || S->Fin > E->Fin) continue;
        SCOPED_TRACE(S->LibelleCourt);
        B.TableReleveTVA->SelectionnerSeul(S->Id);
        TTableAffTaxe Taxes;
        Taxes.Remplir(true);
        if (B.ReleveTVA) {
          EXPECT_EQ(Taxes.TotalTVADeductible, Livres.TVADeductibleEntre(S->Debut, S->Fin));
        }
        if (S->Debut <= Aujourdhui) {
          EXPECT_GT(Taxes.Nombre(), 0);
        }
        // Its totals are the sums of its rows.
        int64_t Sommes[4] = {};
        for (int i = 0; i < Taxes.Nombre(); ++i) {
          const TAffTaxe& L = *Taxes.Element(i);
          Sommes[0] += L.MontantCollecte;
          Sommes[1] += L.TVACollectee;
          Sommes[2] += L.MontantDeductible;
          Sommes[3] += L.TVADeductible;
        }
        EXPECT_EQ(Taxes.TotalCollecte, Sommes[0]);
        EXPECT_EQ(Taxes.TotalTVACollectee, Sommes[1]);
        EXPECT_EQ(Taxes.TotalDeductible, Sommes[2]);
        EXPECT_EQ(Taxes.TotalTVADeductible, Sommes[3]);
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
    VerifierPartenaires(B, DerniersSoldes);
    VerifierGrandLivre(B);
    VerifierResultatEtComptes(B);
    if (!B.ReleveTVA) return;
    VerifierTVAFactures(B, TVAGeneraleVentes);
    // The VAT a sale's settlements declare, statement after statement, is
    // the VAT its invoice books once it is paid in full, to the cent.
    std::string Ecarts;
    for (const TKOVAArticle* a : B.TableVente->Articles) {
      const auto& V = *static_cast<const TVente*>(a);
      const auto* R = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
      if (V.Solde() != 0 || (R && !R->EstRegle()) || V.TotalDu() <= 0) continue;
      const int64_t ecart = TVADeclaree[V.Id] - TVAVentes[V.Id];
      if (ecart != 0)
        Ecarts += V.NumeroTexte() + (R ? (V.PrepayeePartenaire() ? " (partenaire, prépayée)" : " (partenaire)") : "") + ": " + std::to_string(TVADeclaree[V.Id]) + " / " +
                  std::to_string(TVAVentes[V.Id]) + " lignes " + std::to_string(Paiements[V.Id]) + " coffrets " + std::to_string(DocumentsCoffrets(V).size()) + " du " + std::to_string(V.TotalDu()) + " recu " + std::to_string(V.TotalRecu()) + " avoirs " + std::to_string(V.TotalAvoirsImputes()) + "\n";
    }
    EXPECT_EQ(Ecarts, "");
  }
};

// Ten years of a one-unit house, three of a two-unit one (sales of two
// stays): about 1,200 sales in all; each with its VAT statements kept, then
// without VAT management. One case each, so that the parts of the test
// program share them; under the sanitizers the house keeps five years (ten
// took about a minute of CPU there).
struct TEtablissementGenere {
  const char* Nom;
  uint32_t Graine;
  int Unites, Annees;
  uint8_t Gestion;
};

class LivresDUnEtablissement : public LivresGeneres, public testing::WithParamInterface<TEtablissementGenere> {};

TEST_P(LivresDUnEtablissement, SAccordentAvecEuxMemes) {
  const TEtablissementGenere& e = GetParam();
  Verifier(e.Graine, e.Unites, SousSanitizers ? std::min(e.Annees, 5) : e.Annees, e.Gestion);
}

INSTANTIATE_TEST_SUITE_P(, LivresDUnEtablissement,
                         testing::Values(TEtablissementGenere{"DixAnsTVAGeree", 2026u, 1, 10, 1},
                                         TEtablissementGenere{"DixAnsTVANonGeree", 2026u, 1, 10, 0},
                                         TEtablissementGenere{"TroisAnsTVAGeree", 7u, 2, 3, 1},
                                         TEtablissementGenere{"TroisAnsTVANonGeree", 7u, 2, 3, 0}),
                         [](const testing::TestParamInfo<TEtablissementGenere>& i) { return i.param.Nom; });

}  // namespace

namespace {

// The grand total of a side of the balance sheet, in hundredths (assets
// net of their depreciation).
int64_t TotalBilan(TTableDataBilan& Bilan, const TKOVABase& B, uint8_t Cote, int32_t IdExercice) {
  const TTableRubriqueBilan& rubriques = *B.TableRubriqueBilan;
  const TRubriqueBilan* total = nullptr;
  for (int i = 0; i < rubriques.NombreRubriques(Cote); ++i)
    if (auto* r = static_cast<const TRubriqueBilan*>(rubriques.RubriqueDuCote(i, Cote)); r->TotalGeneral) total = r;
  if (!total) return 0;
  const TMontantRubrique m = Bilan.MontantRubrique(*total, IdExercice);
  return int64_t{m.Valeur} - (Cote == 0 ? m.Amortissement : 0);
}

// Every fiscal year's balance sheet balances, the year before it too: its
// assets are its liabilities with the result, every account with a
// balance is under a heading of the new base's defaults.
TEST_F(LivresGeneres, LeBilanDeChaqueExerciceEstEquilibre) {
  for (const auto& [Graine, Unites, Annees] : {std::tuple{2026u, 1, 10}, std::tuple{7u, 2, 3}}) {
    SCOPED_TRACE("graine " + std::to_string(Graine));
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
    // Each account's balance over the year's journals, its opening included.
    std::map<int32_t, int64_t> Journaux;
    for (int e = 0; e < B.TableExercice->Nombre(); ++e) {
      TExercice* E = B.TableExercice->ExerciceTrie(e);
      SCOPED_TRACE(E->Libelle);
      B.TableExercice->SelectionnerSeul(E->Id);
      TLivres Livres;
      LireJournaux(B, Livres);
      // The year's journals open with the balances of the years before.
      Journaux.clear();
      for (const auto& [id, somme] : Livres.Comptes) Journaux[id] += somme.Debit - somme.Credit;
      TTableDataBilan Bilan(&B);
      Bilan.SetExercice(E);
      // A balance-sheet account stands at the year's end where the journals
      // leave it (the result and what is carried forward aside).
      std::map<int32_t, int64_t> Soldes;
      for (const TKOVAArticle* a : Bilan.Comptes->Articles)
        if (const auto* c = static_cast<const TBilanCompte*>(a); c->IdExercice == E->Id)
          Soldes[c->IdCompte] = int64_t{c->Debit} - c->Credit;
      for (const auto& [id, solde] : Journaux) Soldes.try_emplace(id, 0);
      for (const auto& [id, solde] : Soldes) {
        const TCompte* C = B.TableCompte->ChercherParId(id);
        if (!C || !C->EstCompteBilan() || CommencePar(C->Numero, "11") || CommencePar(C->Numero, "12")) continue;
        const auto j = Journaux.find(id);
        EXPECT_EQ(solde, j == Journaux.end() ? 0 : j->second) << "compte " << C->Numero;
      }
      EXPECT_EQ(Cp1252VersUtf8(Bilan.MessageComptesNonLies()), "");
      const int64_t actif = TotalBilan(Bilan, B, 0, E->Id), passif = TotalBilan(Bilan, B, 1, E->Id);
      EXPECT_EQ(actif, passif) << "actif " << FormaterMontant(actif) << ", passif " << FormaterMontant(passif);
      if (const TExercice* P = Bilan.ExercicePrecedent()) {
        EXPECT_EQ(TotalBilan(Bilan, B, 0, P->Id), TotalBilan(Bilan, B, 1, P->Id)) << P->Libelle;
      }
    }
    InstallerFicheMere(nullptr);
  }
}

// What each fiscal year of a generated establishment gets on top of its
// own: records each within what one record holds (at most 21 474 836,47),
// many of them, so that the sums pass 2^31 cents.
struct TGrosMouvement {
  int Jour;  // days after the year's first
  const char* Debit;
  const char* Credit;
  int32_t Montant;
  int Nombre;
};
const TGrosMouvement GrosMouvements[] = {
    {20, "5121", "706", 2000000000, 10},  // revenue paid at the bank
    {45, "53", "706", 1500000000, 2},     // and into the till
    {60, "5121", "53", 2000000000, 1},    // the till taken to the bank
};
// Expenses at the normal VAT rate paid from the bank, on one day: their
// VAT alone passes the limit in one VAT statement.
struct TGrosseDepense {
  int Jour;
  const char* Compte;
  int32_t Montant;
  int Nombre;
};
const TGrosseDepense GrossesDepenses[] = {{100, "606101", 2000000000, 8}};

// Sums past 2^31 cents: a generated establishment of three years (two of
// them closed, their results carried to 120 and then 110) with the records
// above in each year. Every books view agrees with the journals as for an
// ordinary establishment (the ledger, the journals, the account movements,
// the balance sheet's and the income statement's details, the bank
// statements, the till, the VAT statements, the statements' results), each
// balance sheet balances, and the figures below, each shown by a view,
// pass the limit.
TEST_F(LivresGeneres, LesSommesPassentDeuxPuissanceTrenteEtUnCentimes) {
  generation::TTaille t;
  t.Unites = 1;
  t.Annees = 3;
  t.Hotes = 60;
  t.Noms = 6;
  t.Graine = 2026;
  std::unique_ptr<TKOVABase> base = generation::Generer(t);
  TKOVABase& B = *base;
  Fiche.Base = &B;
  InstallerFicheMere(&Fiche);
  auto compte = [&B](const char* Numero) {
    TCompte* C = B.TableCompte->ChercherParNumero(Numero);
    EXPECT_NE(C, nullptr) << Numero;
    return C;
  };
  for (int e = 0; e < B.TableExercice->Nombre(); ++e) {
    TExercice* E = B.TableExercice->ExerciceTrie(e);
    for (const TGrosMouvement& G : GrosMouvements)
      for (int n = 0; n < G.Nombre; ++n) {
        TMouvementCompte* m = B.TableMouvementCompte->AjouterMouvement();
        ASSERT_NE(m, nullptr);
        m->SetDate(E->Debut + G.Jour);
        m->SetExercice(E);
        m->SetCompteDebit(compte(G.Debit));
        m->SetCompteCredit(compte(G.Credit));
        m->Montant = G.Montant;
        m->SetJournal(B.TableJournaux->JournalOperationsDiverses());
      }
    for (const TGrosseDepense& G : GrossesDepenses)
      for (int n = 0; n < G.Nombre; ++n) {
        TDepense* d = B.TableDepense->AjouterDepense(E->Debut + G.Jour);
        ASSERT_NE(d, nullptr);
        TComposantTarif* c = d->TarifDepense()->Composants().front();
        c->SetMontant(G.Montant);
        c->SetIdCompte(compte(G.Compte)->Id);
        B.TableComposantTarifDepense->Replacer(c);
      }
  }
  // Made behind the screens' backs: the kept years' ends are walked again.
  B.SoldesExercices().Oublier();
  VerifierLivres(B);

  // Each year's balance sheet balances, and what the views show passes the
  // limit.
  const TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  const TCompte* Banque = compte("5121");
  EXPECT_EQ(Banque, B.TableCompte->CompteBanque());
  const TCompte* Report = compte("110");
  for (int e = 0; e < B.TableExercice->Nombre(); ++e) {
    TExercice* E = B.TableExercice->ExerciceTrie(e);
    SCOPED_TRACE(E->Libelle);
    B.TableExercice->SelectionnerSeul(E->Id);
    TTableDataBilan Bilan(&B);
    Bilan.SetExercice(E);
    const int64_t actif = TotalBilan(Bilan, B, 0, E->Id), passif = TotalBilan(Bilan, B, 1, E->Id);
    EXPECT_EQ(actif, passif) << "actif " << FormaterMontant(actif) << ", passif " << FormaterMontant(passif);
    if (E != Dernier) continue;
    TTableData Livre;
    Livre.BaseDonnees = &B;
    Livre.Calculer();
    int64_t SoldeBanque = 0, ReportOuvert = 0;
    for (int i = 0; i < Livre.Nombre(); ++i) {
      const TData& L = *Livre.Ligne(i);
      if (L.IdCompte == Banque->Id && L.Genre == TData::GenreTotal) SoldeBanque = L.Solde;
      if (L.IdCompte == Report->Id && L.Reouverture) ReportOuvert = L.Credit;
    }
    B.DebutPeriode = E->Debut;
    B.FinPeriode = E->Fin;
    TTableAffMouvementCaisse Tiroir;
    Tiroir.Remplir(B, false);
    int64_t Caisse = 0;
    for (int i = 0; i < Tiroir.Nombre(); ++i)
      if (const TAffMouvementCaisse* L = Tiroir.Ligne(i); L->Genre == TAffMouvementCaisse::GenreCloture)
        Caisse = L->Position;
    int64_t Deductible = 0;
    for (int r = 0; r < B.TableReleveTVA->Nombre(); ++r)
      if (const TReleveTVA* S = B.TableReleveTVA->ReleveTrie(r); S->Debut <= E->Debut + 100 && E->Debut + 100 <= S->Fin) {
        B.TableReleveTVA->SelectionnerSeul(S->Id);
        TTableAffTaxe Taxes;
        Taxes.Remplir(true);
        Deductible = Taxes.TotalTVADeductible;
      }
    TTableDataResultat Etat(&B);
    Etat.SetExercice(E);
    // The bank's movements listed alone: the reopening's line carries the
    // balance the year before left, its running balance its own.
    TTableEcritureCompte Mouvements;
    Mouvements.BaseEcritures = &B;
    Mouvements.AjouterCompte(compte("5121"));
    Mouvements.RemplirComptes();
    int64_t BanqueOuverte = 0;
    for (int i = 0; i < Mouvements.Nombre(); ++i)
      if (const TEcriture& L = *Mouvements.Ligne(i);
          L.Genre == TEcriture::GenreEcriture && L.Document == TEcriture::SansDocument) {
        EXPECT_EQ(L.Solde, L.Credit - L.Debit) << "ligne de réouverture de la banque";
        BanqueOuverte = L.Solde;
      }
    // A bank statement after the year's large movements: each row moves the
    // position by what came in less what went out, from the opening
    // position row to the closing one.
    const TReleveBancaire* Releve = B.TableReleveBancaire->ReleveParDefautDeLaDate(E->Debut + 100);
    ASSERT_NE(Releve, nullptr);
    TTableAffMouvementBancaire Banque100;
    Banque100.ChangerReleve(Releve);
    ASSERT_GT(Banque100.Nombre(), 2);
    ASSERT_TRUE(Banque100.Ligne(0)->EstPosition());
    int64_t PositionReleve = Banque100.Ligne(0)->Position;
    std::string PremierEcart;
    for (int i = 1; i < Banque100.Nombre(); ++i) {
      const TAffMouvementBancaire& L = *Banque100.Ligne(i);
      if (!L.EstPosition()) PositionReleve += int64_t{L.MontantEntree} - L.MontantSortie;
      if (PremierEcart.empty() && (L.Position != PositionReleve || L.TextePosition != FormaterMontant(PositionReleve)))
        PremierEcart = "ligne " + std::to_string(i) + " (" + L.Libelle + ") : " + L.TextePosition + " au lieu de " +
                       FormaterMontant(PositionReleve);
    }
    EXPECT_EQ(PremierEcart, "");
    const struct {
      const char* Vue;
      int64_t Montant;
    } Cas[] = {
        {"mouvements du compte : réouverture de la banque (débiteur)", -BanqueOuverte},
        {"relevé bancaire : position de clôture", PositionReleve},
        {"grand livre : solde de la banque (débiteur)", -SoldeBanque},
        {"grand livre : réouverture du report à nouveau", ReportOuvert},
        {"caisse : position de fin d'exercice", Caisse},
        {"relevé de TVA : TVA déductible", Deductible},
        {"compte de résultat : résultat de l'exercice précédent", Etat.Resultat(Bilan.ExercicePrecedent()->Id)},
    };
    for (const auto& C : Cas) EXPECT_GT(C.Montant, int64_t{INT32_MAX}) << C.Vue << " : " << FormaterMontant(C.Montant);
    EXPECT_EQ(TData::TexteSolde(SoldeBanque), FormaterMontant(-SoldeBanque) + " (D)");
  }
  InstallerFicheMere(nullptr);
}

}  // namespace

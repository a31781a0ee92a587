// What a sale owes and received, and whose it is, read the same in every
// view: every sale of a generated establishment (partner sales prepaid and
// not, gift-box vouchers, credit notes, re-issued invoices) through the
// receipts list (its heading row and its line rows), the sales list, the
// products list, the settlement page, its "Encaissements" rows, the guest's
// account, the printed invoice and the planning's stay selection, each
// against the sale's parts (TVente::Parts). The same walk runs by hand on
// a real establishment's file: KOVA_ETABLISSEMENT_REEL names it (a copy is
// opened), e.g.
//   KOVA_ETABLISSEMENT_REEL=/tmp/dix-ans.kov build/dev/tests/test_tools
//     --gtest_also_run_disabled_tests --gtest_filter='PartsVentes.DISABLED_*'
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "model/Partenaire.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "planning/AffSelectionSejour.h"
#include "reports/LignesFacture.h"
#include "sales/compte/AffCompteClient.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"
#include "sales/reglement/AffPaiement.h"
#include "sales/reglement/AffSoldeVente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// What the walk met: the kinds of sale, and the sales each view was
// compared on.
struct TRencontres {
  int Ventes = 0, Prepayees = 0, PartenaireNonPrepayees = 0, DuParPartenaireSeul = 0, AvecCoffret = 0,
      CoffretNonReparti = 0, AvecAvoir = 0, Reemises = 0;
  int Recettes = 0, ListeVentes = 0, Produits = 0, Comptes = 0, Factures = 0;
};

std::string Texte(const TRencontres& R) {
  char t[400];
  std::snprintf(t, sizeof t,
                "%d ventes: %d prépayées au partenaire, %d avec partenaire non prépayées, %d dues par le partenaire "
                "seul, %d avec coffret (%d non répartis), %d avec avoir, %d réémises; vues: recettes %d, ventes %d, "
                "produits %d, comptes %d, factures %d",
                R.Ventes, R.Prepayees, R.PartenaireNonPrepayees, R.DuParPartenaireSeul, R.AvecCoffret,
                R.CoffretNonReparti, R.AvecAvoir, R.Reemises, R.Recettes, R.ListeVentes, R.Produits, R.Comptes,
                R.Factures);
  return t;
}

int NombreDefinitives(const TVente& V) {
  int n = 0;
  for (int i = 0;; ++i) {
    const TFacture* f = V.FactureNumero(i);
    if (!f) return n;
    if (f->Definitive()) ++n;
  }
}

// Every view of every sale against the sale's parts; the lists over the
// whole file (the working period set to every year, then put back).
TRencontres VerifierToutesLesVues(TKOVABase& B) {
  TRencontres R;
  const TJour Debut = B.DebutPeriode, Fin = B.FinPeriode;
  B.DebutPeriode = 1;
  B.FinPeriode = EncoderDate(2200, 12, 31);

  // The receipts list by sale date: each sale's heading row, and its line
  // rows summed.
  struct TVenteRecettes {
    const TAffFacture* Entete = nullptr;
    int64_t Percu = 0, NonSolde = 0, NonReparti = 0;
    int Partenaire = 0;
    std::string Natures;
  };
  std::map<int32_t, TVenteRecettes> Recettes;  // by sale number
  TTableAffFacture TR;
  TR.Remplir(B);
  for (int i = 0; i < TR.Nombre(); ++i) {
    const TAffFacture& L = *TR.GetLigneTriee(i);
    if (L.Genre == gafSousTotal) continue;
    TVenteRecettes& V = Recettes[L.NumeroVente];
    if (L.Genre == gafVente) {
      V.Entete = &L;
      continue;
    }
    V.Percu += L.MontantPercu;
    V.NonSolde += L.MontantNonSolde;
    V.NonReparti += L.CoffretNonReparti;
    V.Natures += L.GetNature() + "|";
    if (L.Genre == gafPartenaire) {
      ++V.Partenaire;
      EXPECT_EQ(L.TexteColonne(cfNom).rfind(CP("Partenaire "), 0), 0u) << "vente " << L.NumeroVente;
    }
  }
  TTableAffVente TV;
  TV.Remplir(B);
  std::map<const TVente*, const TAffVente*> LignesVentes;
  for (int i = 0; i < TV.Nombre(); ++i)
    if (const TAffVente* L = TV.Ligne(i); L && L->EstDetail() && L->Vente) LignesVentes[L->Vente] = L;
  TTableAffProduit TP;
  TP.Remplir(B);
  std::map<int32_t, std::set<uint8_t>> Soldees;  // by sale Id, each product row's mark
  for (int i = 0; i < TP.Nombre(); ++i)
    if (const TAffProduit* L = TP.Ligne(i); L && L->EstDetail() && L->IdVente) Soldees[L->IdVente].insert(L->Soldee);

  std::set<const THote*> ComptesVus;
  for (TKOVAArticle* a : B.TableVente->Articles) {
    TVente& V = *static_cast<TVente*>(a);
    const TFacture* F = V.Facture();
    if (!F || !V.Visible) continue;
    SCOPED_TRACE("vente n°" + std::to_string(V.Numero));
    const TPartsVente P = V.Parts();
    ++R.Ventes;
    if (V.AvecPartenaire()) ++(V.PrepayeePartenaire() ? R.Prepayees : R.PartenaireNonPrepayees);
    if (P.ResteClient == 0 && P.RestePartenaire > 0) ++R.DuParPartenaireSeul;
    if (P.Coffrets) ++R.AvecCoffret;
    if (P.CoffretsNonRepartis()) ++R.CoffretNonReparti;
    if (P.Avoirs) ++R.AvecAvoir;
    if (NombreDefinitives(V) > 1) ++R.Reemises;

    // The settlement page: the guest's part, and the partner's apart.
    const TSoldeCaisse S = SoldeCaisse(&V);
    EXPECT_EQ(S.NonSolde, P.ResteClient);
    EXPECT_EQ(S.Soldee, P.ResteClient == 0);
    EXPECT_EQ(S.DuPartenaire, P.RestePartenaire);
    EXPECT_EQ(S.DuParPartenaire, P.RestePartenaire > 0);
    if (S.Soldee && S.DuParPartenaire) {
      EXPECT_EQ(S.Titre, " Soldée par l'hôte :");
    }
    EXPECT_EQ(V.SituationAvoirs().TropPercu, P.TropPercu);
    EXPECT_EQ(P.TropPercu, std::max<int64_t>(0, int64_t{P.Paiements} + P.CoffretsRepartis - P.DuClient) +
                               P.CoffretsNonRepartis());

    // The planning's stay selection: what was received, from the guest
    // and the partner.
    EXPECT_EQ(MontantPercuTexte(V), FormaterMontant(P.Recu()));

    // The receipts list: the heading row as the line rows add up, both
    // as the parts and as the page (the guest's part and the partner's).
    if (auto It = Recettes.find(V.Numero); It != Recettes.end()) {
      const TVenteRecettes& X = It->second;
      if (!X.Entete) {
        ADD_FAILURE() << "no heading row";
      } else {
        ++R.Recettes;
        EXPECT_EQ(X.Entete->MontantPercu, X.Percu) << X.Natures;
        EXPECT_EQ(X.Entete->MontantNonSolde, X.NonSolde) << X.Natures;
        EXPECT_EQ(X.Entete->MontantPercu, P.Recu());
        EXPECT_EQ(X.Entete->MontantNonSolde, int64_t{S.NonSolde} + S.DuPartenaire);
        EXPECT_EQ(X.NonReparti, P.CoffretsNonRepartis()) << X.Natures;
        if (P.CoffretsNonRepartis() != 0) {
          EXPECT_NE(X.Natures.find(FormaterMontant(P.CoffretsNonRepartis()) + CP(" non réparti")), std::string::npos)
              << X.Natures;
        }
        if (P.RestePartenaire > 0 || P.PayePartenaire > 0) {
          EXPECT_EQ(X.Partenaire, 1);
        }
      }
    }
    // The sales list: the same received and owed.
    if (auto It = LignesVentes.find(&V); It != LignesVentes.end()) {
      ++R.ListeVentes;
      EXPECT_EQ(It->second->Montants[mvPercu], P.Recu());
      EXPECT_EQ(It->second->Montants[mvNonSolde], int64_t{S.NonSolde} + S.DuPartenaire);
    }
    // The products list: settled when nothing is owed, by either.
    if (auto It = Soldees.find(V.Id); It != Soldees.end()) {
      ++R.Produits;
      EXPECT_EQ(It->second, std::set<uint8_t>{uint8_t(P.Soldee() ? 1 : 0)});
    }
    // "Encaissements": every voucher at its value, the part no line took
    // named on its row; the rest is what settled the guest's part.
    {
      TTableAffPaiement TE;
      TE.Remplir(&V);
      int64_t Montants = 0, NonRepartis = 0;
      for (int i = 0; i < TE.Nombre(); ++i) {
        const TAffPaiement& L = *TE.Ligne(i);
        Montants += L.Montant;
        NonRepartis += L.CoffretNonReparti;
        if (L.CoffretNonReparti != 0) {
          EXPECT_EQ(L.TexteNonReparti, " (" + FormaterMontant(L.CoffretNonReparti) + CP(" non réparti)"));
        }
      }
      EXPECT_EQ(NonRepartis, P.CoffretsNonRepartis());
      EXPECT_EQ(Montants - NonRepartis, P.RecuClient);
    }
    // The guest's account: its current invoice's row, the guest's part.
    if (THote* H = V.Hote(); H && ComptesVus.insert(H).second) {
      TTableAffCompteClient TC;
      TC.Remplir(&B, H);
      for (int i = 0; i < TC.Nombre(); ++i) {
        const TAffCompteClient& L = *TC.Ligne(i);
        TVente* W = B.TableVente->VenteParId(L.IdVente);
        if (!W || !W->Facture() || L.Genre != TAffFactureClient::DocumentFacture ||
            L.IdDocument != W->Facture()->Id)
          continue;
        ++R.Comptes;
        SCOPED_TRACE("compte, vente n°" + std::to_string(W->Numero));
        EXPECT_EQ(L.Recu, W->Parts().RecuClient);
        EXPECT_EQ(L.NonSolde, SoldeCaisse(W).NonSolde);
      }
    }
    // The printed current invoice: the balance the guest still owes.
    if (F->Definitive()) {
      ++R.Factures;
      TTableLigneFacture TL;
      TL.AvecPartenaire = F->LignesPartenaireFacturables();
      TL.SetFacture(F);
      std::string Solde;
      for (int i = 0; i < TL.Nombre(); ++i)
        if (const TLigneFacture& L = *TL.Ligne(i); L.Designation == CP("Solde restant dû : ")) Solde = L.TTC;
      EXPECT_EQ(Solde, P.ResteClient > 0 ? TL.MontantDevise(P.ResteClient) : std::string());
    }
  }
  B.DebutPeriode = Debut;
  B.FinPeriode = Fin;
  return R;
}

class PartsVentes : public TestKova {};

TEST_F(PartsVentes, ChaqueVueDUneVenteGenereeLitSesParts) {
  generation::TTaille T;
  T.Unites = 6;
  T.Annees = 3;
  T.Hotes = 600;
  T.Noms = 40;
  std::unique_ptr<TKOVABase> B = generation::Generer(T);
  ASSERT_NE(B, nullptr);
  // Every other validated credit note set against its sale, as the
  // settlement page's action does: some sales then hold one attached.
  std::vector<TFactureAvoir*> Avoirs;
  for (TKOVAArticle* a : B->TableFactureAvoir->Articles)
    if (auto* A = static_cast<TFactureAvoir*>(a); A->Validee && !A->EstImputee()) Avoirs.push_back(A);
  int Imputes = 0;
  for (size_t i = 0; i < Avoirs.size(); i += 2)
    if (TVente* V = B->TableVente->VenteParId(Avoirs[i]->IdVente())) Imputes += V->SolderAvoirs({Avoirs[i]});
  ASSERT_GT(Imputes, 0);
  // The partner's payment taken back on every other sale prepaid to it
  // (those its partner has not paid yet, as in the last weeks of a file).
  int Rendues = 0;
  for (TKOVAArticle* a : B->TableRelationVentePartenaire->Articles) {
    auto* Relation = static_cast<TRelationVentePartenaire*>(a);
    const TVente* V = Relation->Vente();
    if (V && V->PrepayeePartenaire() && Relation->EstRegle() && V->Id % 2 &&
        B->TableRelationVentePartenaire->FixerDateReglement(Relation, 0))
      ++Rendues;
  }
  ASSERT_GT(Rendues, 0);
  const TRencontres R = VerifierToutesLesVues(*B);
  std::printf("%s\n", Texte(R).c_str());
  // The walk met every kind the views must tell apart.
  EXPECT_GT(R.Prepayees, 0);
  EXPECT_GT(R.PartenaireNonPrepayees, 0);
  EXPECT_GT(R.DuParPartenaireSeul, 0);
  EXPECT_GT(R.CoffretNonReparti, 0);
  EXPECT_GT(R.AvecAvoir, 0);
  EXPECT_GT(R.Reemises, 0);
  EXPECT_GT(R.Recettes, 0);
  EXPECT_GT(R.ListeVentes, 0);
  EXPECT_GT(R.Produits, 0);
  EXPECT_GT(R.Comptes, 0);
}

// A sale's sums past what 32 bits hold: several payments at the widest
// amount a payment takes, or as many refunds (a sum below -2^31 cents). The
// parts hold them whole, and every view shows the figure whole: the
// receipts and sales lists, the settlement page, "Encaissements", the
// guest's account and the printed invoice's balance.
TEST_F(PartsVentes, LesSommesPasseesLesTrenteEtUnBitsSeLisentEntieresDansChaqueVue) {
  const struct {
    const char* Nom;
    int32_t Paiement;
  } cas[] = {{"trois paiements du plus grand montant", INT32_MAX}, {"trois remboursements du plus grand montant", -INT32_MAX}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    b.TarifNuit(h, 2, b->PremierJour(), 8000);
    TSejour* s = b.Reservation(h, EncoderDate(2027, 3, 1), 1);
    ASSERT_NE(s, nullptr);
    TVente* v = s->Vente();
    b->TableFacture->MarquerDefinitive(v->Facture());
    ValiderFacture(*b, v->Facture());
    ASSERT_TRUE(v->Facture()->Definitive());
    for (int i = 0; i < 3; ++i) ASSERT_NE(b.Paiement(v, c.Paiement), nullptr);
    const int64_t paye = int64_t{c.Paiement} * 3;
    const int64_t du = v->TotalDu();
    ASSERT_EQ(du, 8000);
    const TPartsVente P = v->Parts();
    EXPECT_EQ(P.Paiements, paye);
    EXPECT_EQ(P.RecuClient, paye);
    EXPECT_EQ(P.Recu(), paye);
    EXPECT_EQ(P.ResteClient, std::max<int64_t>(0, du - paye));
    EXPECT_EQ(P.NonSolde(), std::max<int64_t>(0, du - paye));
    EXPECT_EQ(P.TropPercu, std::max<int64_t>(0, paye - du));
    EXPECT_EQ(v->TotalPaiements(), paye);
    EXPECT_EQ(v->Solde(), P.ResteClient);
    EXPECT_EQ(v->MontantARembourser(), P.TropPercu);
    // Each view as the parts (the walk), and so whole.
    const TRencontres R = VerifierToutesLesVues(*b);
    EXPECT_EQ(R.Ventes, 1);
    EXPECT_EQ(R.Recettes, 1);
    EXPECT_EQ(R.ListeVentes, 1);
    EXPECT_EQ(R.Comptes, 1);
    EXPECT_EQ(R.Factures, 1);
  }
}

TEST_F(PartsVentes, DISABLED_ChaqueVueDUneVenteDuFichierReelLitSesParts) {
  const char* Fichier = std::getenv("KOVA_ETABLISSEMENT_REEL");
  if (!Fichier || !*Fichier) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  const std::string Copie = Dossier + "Etablissement reel.kov";
  std::filesystem::copy_file(Fichier, Copie);
  TListeBase Liste;
  TKOVABase* B = Liste.OuvrirBase(Copie);
  ASSERT_NE(B, nullptr);
  std::printf("%s\n", Texte(VerifierToutesLesVues(*B)).c_str());
  // The rows of the sales KOVA_VENTES names (numbers separated by commas),
  // as the receipts list and the settlement page show them.
  const char* Numeros = std::getenv("KOVA_VENTES");
  if (!Numeros) return;
  B->DebutPeriode = 1;
  B->FinPeriode = EncoderDate(2200, 12, 31);
  TTableAffFacture TR;
  TR.Remplir(*B);
  std::stringstream Suite(Numeros);
  for (std::string N; std::getline(Suite, N, ',');) {
    std::printf("vente %s\n", N.c_str());
    for (int i = 0; i < TR.Nombre(); ++i) {
      const TAffFacture& L = *TR.GetLigneTriee(i);
      if (L.Genre == gafSousTotal || std::to_string(L.NumeroVente) != N) continue;
      std::string t;
      for (int c = 0; c < NombreColonnesFacture; ++c) t += L.TexteColonne(c) + " | ";
      std::printf("  %s\n", Cp1252VersUtf8(t).c_str());
    }
    for (TKOVAArticle* a : B->TableVente->Articles)
      if (const auto* V = static_cast<const TVente*>(a); std::to_string(V->Numero) == N) {
        const TSoldeCaisse S = SoldeCaisse(V);
        std::printf("  Caisse:%s %s%s | %s%s\n", S.Titre.c_str(), S.LibelleNonSolde.c_str(),
                    FormaterMontant(S.NonSolde).c_str(), S.DuParPartenaire ? S.LibellePartenaire.c_str() : "",
                    S.DuParPartenaire ? FormaterMontant(S.DuPartenaire).c_str() : "");
      }
  }
}

}  // namespace

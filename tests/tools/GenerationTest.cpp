// The synthetic establishment: the same size and seed give the same file,
// what is made is what a user could have made (no message shown, the file
// reopens and saves back to the same bytes), and it holds each kind of
// record the benchmarks rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/CoffretCadeau.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "sales/listes/AffProduit.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class GenerationTest : public TestKova {
protected:
  static generation::TTaille Petite(uint32_t Graine) {
    generation::TTaille t;
    t.Unites = 6;
    t.Annees = 2;
    t.Hotes = 300;
    t.Noms = 30;
    t.Graine = Graine;
    return t;
  }

  static std::string Octets(TKOVABase& B) {
    TFluxMemoire f;
    EXPECT_TRUE(B.EcrireFlux("Ecriture en cours", f));
    return f.Texte();
  }

  // Where two files part (the sizes, then the first differing byte), empty
  // when they are the same: a short message instead of two whole files.
  static std::string Ecart(const std::string& A, const std::string& B) {
    if (A == B) return {};
    size_t i = 0;
    while (i < A.size() && i < B.size() && A[i] == B[i]) ++i;
    return std::to_string(A.size()) + " / " + std::to_string(B.size()) + " octets, premier écart à " +
           std::to_string(i);
  }
};

TEST_F(GenerationTest, LaMemeGraineDonneLeMemeFichierEtLHorlogeEstRemise) {
  const TDateHeure avant = Maintenant();
  const std::string a = Octets(*generation::Generer(Petite(7)));
  EXPECT_EQ(Maintenant(), avant);
  EXPECT_EQ(Ecart(Octets(*generation::Generer(Petite(7))), a), "");
  EXPECT_NE(Ecart(Octets(*generation::Generer(Petite(8))), a), "");
}

TEST_F(GenerationTest, LeFichierSeRouvreEtSEnregistreALIdentique) {
  generation::TResume r;
  auto base = generation::Generer(Petite(3), &r);
  EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites.front().Texte);
  const std::string chemin = Dossier + "etablissement.kov";
  ASSERT_TRUE(base->Enregistrer(chemin));
  TKOVABase relue;
  ASSERT_TRUE(relue.Ouvrir(chemin));
  // The header's dates follow the save; every table comes back as it was.
  EXPECT_EQ(Ecart(Octets(relue).substr(TailleDebutFichier), Octets(*base).substr(TailleDebutFichier)), "");
  // The indexes the reading built by sorting extracted keys stand in their
  // comparators' order, and the keys order the records as the comparators
  // do (neighbours and records further apart).
  std::vector<TTableArticle*> tables;
  relue.ListerTables(tables, false);
  int cles = 0;
  for (size_t n = 0; n < tables.size(); ++n)
    for (int k = 0; k < tables[n]->NombreIndex(); ++k) {
      const TObjetTri* t = tables[n]->Tri(k);
      if (!t->ExtraireCle || t->Articles.size() < 2) continue;
      ++cles;
      SCOPED_TRACE("table " + std::to_string(n) + ", index " + std::to_string(k));
      const auto& v = t->Articles;
      for (size_t i = 0; i + 1 < v.size(); ++i)
        for (size_t j : {i + 1, std::min(v.size() - 1, i + 1 + i % 37)}) {
          const int c = t->Comparer(v[i], v[j]);
          const TCleIndex a = t->ExtraireCle(v[i]), b = t->ExtraireCle(v[j]);
          ASSERT_LE(c, 0) << "Ids " << v[i]->Id << ", " << v[j]->Id;
          // A partial key (a text's first bytes) may be equal where the
          // comparators are not.
          ASSERT_TRUE(c == 0 ? a == b : a < b || (!t->CleComplete && a == b))
              << "Ids " << v[i]->Id << ", " << v[j]->Id;
        }
    }
  EXPECT_GT(cles, 20);

  // Every kind the benchmarks measure is there, at a front desk's pace.
  const double occupation = double(r.Nuits) / double(r.NuitsOffertes);
  EXPECT_GT(occupation, 0.6);
  EXPECT_LT(occupation, 0.85);
  EXPECT_GT(r.Sejours, r.Ventes);
  for (int n : {r.Paiements, r.FacturesValidees, r.Reemissions, r.LignesRepas, r.LignesSupplements, r.Reservations,
                r.VentesPartenaires, r.Depenses, r.Mouvements})
    EXPECT_GT(n, 0);
}

// The model keeps Windows-1252 text: the names the generator gives come out
// on screens and invoices as they were written ("Dîner", not "DÃ®ner").
TEST_F(GenerationTest, LesNomsSontStockesEnWindows1252) {
  auto base = generation::Generer(Petite(3));
  ASSERT_NE(base->TableRepas->ChercherParNom(CP("Dîner")), nullptr);
  ASSERT_NE(base->TableSupplement->ChercherParNom(CP("Ménage final")), nullptr);
  std::vector<std::string> textes;
  for (const TKOVAArticle* a : base->TableRepas->Articles) textes.push_back(static_cast<const TRessource*>(a)->Nom);
  for (const TKOVAArticle* a : base->TableSupplement->Articles)
    textes.push_back(static_cast<const TRessource*>(a)->Nom);
  for (const TKOVAArticle* a : base->TableDepense->Articles) textes.push_back(static_cast<const TDepense*>(a)->Libelle);
  for (const TKOVAArticle* a : base->TableCoffretCadeau->Articles)
    textes.push_back(static_cast<const TCoffretCadeau*>(a)->Nom);
  ASSERT_GT(textes.size(), 10u);
  for (const std::string& t : textes) {
    SCOPED_TRACE(Cp1252VersUtf8(t));
    // A UTF-8 text read as Windows-1252 shows "Ã" before each accent.
    EXPECT_EQ(Cp1252VersUtf8(t).find("Ã"), std::string::npos);
  }
}

// What the accounting screens show of a small generated establishment: the
// VAT of each quarter begun (its items stand on accounts that carry VAT),
// a till that receives cash and never gives more than it holds, the
// owner's capital and each closed year's result on the balance sheet, the
// income statement's profit line.
// The accounting-date option is on in a new base: each sale is dated on
// its stay's last night, as the planning dates it, whatever its booking day.
TEST_F(GenerationTest, UneVenteEstDateeDeLaDerniereNuitDeSonSejour) {
  auto base = generation::Generer(Petite(11));
  TKOVABase& B = *base;
  ASSERT_TRUE(B.ReportDateVente);
  int ventes = 0;
  std::string ecarts;
  for (const TKOVAArticle* a : B.TableVente->Articles) {
    const auto& v = *static_cast<const TVente*>(a);
    if (v.DerniereNuit() <= 0) continue;
    ++ventes;
    if (v.Date != v.DerniereNuit()) ecarts += v.NumeroTexte() + " ";
  }
  EXPECT_GT(ventes, 100);
  EXPECT_EQ(ecarts, "");
}

TEST_F(GenerationTest, LesEcransComptablesMontrentLesChiffresDeLEtablissement) {
  struct : TFicheMereEssai {
    TKOVABase* Base = nullptr;
    TKOVABase* GetBase(int) const override { return Base; }
  } fiche;
  generation::TTaille t = Petite(5);
  t.Unites = 2;
  auto base = generation::Generer(t);
  TKOVABase& B = *base;
  fiche.Base = &B;
  InstallerFicheMere(&fiche);
  const TJour aujourdhui = static_cast<TJour>(Maintenant());
  int trimestres = 0;
  for (int i = 0; i < B.TableReleveTVA->Nombre(); ++i) {
    const TReleveTVA* r = B.TableReleveTVA->ReleveTrie(i);
    if (r->Debut > aujourdhui) continue;
    SCOPED_TRACE(r->LibelleCourt);
    ++trimestres;
    B.TableReleveTVA->SelectionnerSeul(r->Id);
    TTableAffTaxe taxes;
    taxes.Remplir(true);
    EXPECT_GT(taxes.TotalTVACollectee, 0);
    EXPECT_GT(taxes.TotalTVADeductible, 0);
  }
  EXPECT_EQ(trimestres, 8);

  B.DebutPeriode = B.PremierJour();
  B.FinPeriode = DernierJourAnnee(AnneeDe(aujourdhui));
  TTableAffMouvementCaisse caisse;
  caisse.Remplir(B, false);
  int paiements = 0, depenses = 0, remises = 0;
  for (int i = 0; i < caisse.Nombre(); ++i) {
    const TAffMouvementCaisse& l = *caisse.Ligne(i);
    if (l.Genre == TAffMouvementCaisse::GenreCloture) {
      EXPECT_GE(l.Position, 0) << l.TexteDateMois;
    }
    paiements += l.Origine == TAffMouvementCaisse::OriginePaiement;
    depenses += l.Origine == TAffMouvementCaisse::OrigineDepense;
    remises += l.Origine == TAffMouvementCaisse::OrigineMouvement;
  }
  EXPECT_GT(paiements, remises);
  EXPECT_GT(depenses, 0);
  EXPECT_GT(remises, 10);

  // The first year, closed: its capital and its result, the profit line
  // that balances the income statement.
  const TExercice* e = B.TableExercice->ExerciceTrie(0);
  ASSERT_LT(e->Fin, aujourdhui);
  TTableDataBilan bilan(&B);
  bilan.SetExercice(e);
  TTableDataResultat resultat(&B);
  resultat.SetExercice(e);
  std::map<std::string, std::string> passif, charges, produits;
  for (int i = 0; i < bilan.Nombre(); ++i)
    if (const TRubriqueBilan* r = bilan.LigneTriee(i)->RubriquePassif()) passif[r->Libelle] = bilan.LigneTriee(i)->MontantPassif;
  for (int i = 0; i < resultat.Nombre(); ++i) {
    const TDataResultat& l = *resultat.LigneTriee(i);
    if (const TRubriqueResultat* r = l.RubriqueCharge()) charges[r->Libelle] = l.MontantCharge;
    if (const TRubriqueResultat* r = l.RubriqueProduit()) produits[r->Libelle] = l.MontantProduit;
  }
  EXPECT_EQ(passif["Capital"], "20000");
  const std::string benefice = charges[CP("Solde créditeur : bénéfice")];
  EXPECT_NE(benefice, "0");
  EXPECT_EQ(passif[CP("Résultat de l'exercice (bénéfice ou perte)")], benefice);
  EXPECT_EQ(charges[CP("TOTAL GÉNÉRAL")], produits[CP("TOTAL GÉNÉRAL")]);
  InstallerFicheMere(nullptr);
}

}  // namespace

// The products list appends its rows and sorts them once: the same rows in
// the same order, ties included, as when each row is put in place as it
// comes (each sale's invoice added one by one), whatever the sort column.
TEST_F(GenerationTest, LaListeDesProduitsTrieeDUnCoupEstCelleRangeeLigneALigne) {
  auto base = generation::Generer(Petite(11));
  TKOVABase& B = *base;
  const TExercice* e = B.TableExercice->ExerciceTrie(0);
  ASSERT_NE(e, nullptr);
  B.DebutPeriode = e->Debut;
  B.FinPeriode = e->Fin;
  using TRang = std::tuple<int32_t, int, int32_t, int32_t, std::string, std::string, int64_t, int32_t, int64_t, int64_t,
                           int64_t, int64_t>;
  auto rangs = [](const TTableAffProduit& T) {
    std::vector<TRang> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit& l = *T.Ligne(i);
      r.emplace_back(l.IdVente, l.Genre, l.IdArticle, l.IdCompte, l.LibellePrestation, l.NumeroCompte, l.Quantite,
                     l.PrixUnitaire, l.Montants[mpBrut], l.Montants[mpRemise], l.Montants[mpFacture], l.Montants[mpTVA]);
    }
    return r;
  };
  std::vector<TKOVAArticle*> ventes;
  B.TableVente->PourChaqueEntreDates(B.DebutPeriode, B.FinPeriode, &ventes, AjouterArticleListe);
  TTableAffProduit modele;
  modele.Remplir(B);
  const int colonnes = modele.NombreColonnesAffichees();
  ASSERT_GT(colonnes, 10);
  for (int c = 0; c < colonnes; ++c) {
    SCOPED_TRACE("colonne " + std::to_string(c));
    TTableAffProduit enBloc, uneParUne;
    for (TTableAffProduit* t : {&enBloc, &uneParUne}) {
      t->Regroupement = false;
      t->ColonneTri = c;
      // The columns shown, which number the sort column, as a fill reads them.
      t->AvecPartenaires = B.AvecPartenaires != 0;
      t->ReleveTVA = B.ReleveTVA != 0;
      t->AvecCoffrets = B.AvecCoffrets != 0;
    }
    enBloc.Remplir(B);
    for (TKOVAArticle* a : ventes)
      if (const auto* v = static_cast<const TVente*>(a); v->Visible)
        if (const TFacture* f = v->Facture()) uneParUne.AjouterFacture(B, *f);
    EXPECT_GT(enBloc.Nombre(), 300);
    EXPECT_EQ(rangs(enBloc), rangs(uneParUne));
    EXPECT_EQ(enBloc.TotalFacture, uneParUne.TotalFacture);
    EXPECT_EQ(enBloc.TotalTVA, uneParUne.TotalTVA);
  }
}

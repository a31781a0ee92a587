// A new payment on every sale of a generated establishment that has a
// validated credit note (many of them refunded, then ordered more): taken
// through the payment dialog's own call, at 10,00 and at 1 000 000,00,
// each counted whole in what the sale received, no box shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CompteBancaire.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "support/Support.h"

namespace {

class PaiementsApresAvoirs : public TestKova {
protected:
  // The sales that have a validated credit note, in Id order.
  static std::vector<TVente*> VentesAvecAvoirValide(const TKOVABase& B) {
    std::set<int32_t> Ids;
    for (const TKOVAArticle* a : B.TableFactureAvoir->Articles)
      if (const auto* A = static_cast<const TFactureAvoir*>(a); A->Validee) Ids.insert(A->IdVente());
    std::vector<TVente*> r;
    for (int32_t Id : Ids)
      if (TVente* V = B.TableVente->VenteParId(Id)) r.push_back(V);
    return r;
  }

  // What the payment dialog gives for a new payment of today by the
  // default means: the statements of the day made as it is recorded.
  static TSaisiePaiement Saisie(const TKOVABase& B, int32_t Montant) {
    TSaisiePaiement S;
    S.Montant = Montant;
    S.Date = Aujourdhui();
    S.NumeroPiece = "4242";
    S.Nature = B.TableNaturePaiement->NatureParDefaut();
    S.CompteBancaire = S.Nature && S.Nature->EstBancaire() ? B.TableCompteBancaire->CompteBancaireParDefaut() : nullptr;
    S.ReleveTVADuJour = true;
    return S;
  }

  // Every such sale takes both payments; the sales whose payment was
  // refused or not counted whole, named. Answers how many sales were tried.
  size_t PayerChacune(TKOVABase& B) {
    const std::vector<TVente*> Ventes = VentesAvecAvoirValide(B);
    std::vector<std::string> Refusees;
    for (TVente* V : Ventes)
      for (int32_t Montant : {1000, 100000000}) {
        const int64_t Avant = V->TotalPaiements();
        Messages.Vider();
        const TPaiement* P = V->AjouterNouveauPaiement(Saisie(B, Montant));
        if (!P || V->TotalPaiements() != Avant + Montant || Messages.AMontre(MessageAvoirsValides))
          Refusees.push_back(V->NumeroTexte() + " (" + std::to_string(Montant) + ")");
      }
    EXPECT_TRUE(Refusees.empty()) << Refusees.size() << " paiements refusés sur " << Ventes.size()
                                  << " ventes, dont " << Refusees.front();
    return Ventes.size();
  }
};

// The small establishment of three years, 20 units and 2,000 guests.
TEST_F(PaiementsApresAvoirs, ChaqueVenteAvecUnAvoirValideRecoitUnNouveauPaiement) {
  generation::TTaille T;
  T.Unites = 20;
  T.Annees = 3;
  T.Hotes = 2000;
  T.Noms = 200;
  T.Graine = 4242;
  std::unique_ptr<TKOVABase> B = generation::Generer(T);
  EXPECT_GT(PayerChacune(*B), 20u);
}

// The same on the file KOVA_ETABLISSEMENT_REEL names (the ten-year
// establishment tools/Generer makes), opened from a copy, the file named
// never written. Skipped when the variable names no file. Run by hand:
//   KOVA_ETABLISSEMENT_REEL=/tmp/dix-ans.kov build/dev/tests/test_tools
//     --gtest_also_run_disabled_tests --gtest_filter='PaiementsApresAvoirs.*Reel*'
TEST_F(PaiementsApresAvoirs, DISABLED_ChaqueVenteAvecUnAvoirValideRecoitUnNouveauPaiementSurUnEtablissementReel) {
  const char* Fichier = std::getenv("KOVA_ETABLISSEMENT_REEL");
  if (!Fichier || !*Fichier) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  const std::string Copie = Dossier + "etablissement.kov";
  std::error_code Erreur;
  ASSERT_TRUE(std::filesystem::copy_file(Fichier, Copie, Erreur)) << Fichier;
  TKOVABase B;
  ASSERT_TRUE(B.Ouvrir(Copie));
  const size_t N = PayerChacune(B);
  std::printf("%zu ventes avec un avoir validé\n", N);
}

}  // namespace

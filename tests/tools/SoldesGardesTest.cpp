// The fiscal years' kept ends follow the changes of a generated
// establishment: random edits of payments, stays, expenses and movements
// (amounts, days moved across years, deletions), of the tariffs and of the
// VAT option, each followed by every year's end as kept and as a full walk
// computes it. A document's change keeps the years (each end brought up to
// date by what the document brings now); a change of the tariffs or of the
// option walks them again.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/SoldesExercice.h"
#include "model/Vente.h"
#include "support/Support.h"

namespace {

class SoldesGardes : public TestKova {
protected:
  std::unique_ptr<TKOVABase> B;
  std::mt19937 Hasard{116};

  template <class T>
  T* auHasard(const TTableArticle& Table) {
    if (Table.Nombre() == 0) return nullptr;
    return static_cast<T*>(Table.ArticleParPosition(int(Hasard() % uint32_t(Table.Nombre()))));
  }
  // A day of any of the years.
  TJour JourAuHasard() {
    const TTableExercice& t = *B->TableExercice;
    const TJour debut = t.ExerciceTrie(0)->Debut, fin = t.ExerciceTrie(t.Nombre() - 1)->Fin;
    return debut + TJour(Hasard() % uint32_t(fin - debut + 1));
  }

  // The differences between the kept ends and those of a full walk.
  int Differences() {
    TSoldesExercices frais(*B);
    int n = 0;
    const TTableExercice& t = *B->TableExercice;
    for (int i = 0; i < t.Nombre(); ++i) {
      const TSoldesExercice* garde = B->SoldesExercices().Soldes(t.ExerciceTrie(i));
      const TSoldesExercice* calcule = frais.Soldes(t.ExerciceTrie(i));
      if (!garde || !calcule || !(*garde == *calcule)) {
        ADD_FAILURE() << "exercice " << t.ExerciceTrie(i)->Id;
        ++n;
      }
    }
    return n;
  }
};

TEST_F(SoldesGardes, LesFinsDExercicesGardeesSontCellesDUnParcoursComplet) {
  generation::TTaille taille;
  taille.Unites = 6;
  taille.Annees = 3;
  taille.Hotes = 300;
  taille.Noms = 30;
  B = generation::Generer(taille);
  ASSERT_GE(B->TableExercice->Nombre(), 3);
  // The kept ends are compared here, edit by edit, instead of by the
  // checking mode's stop.
  SetVerificationPrix(false);
  TSoldesExercices& soldes = B->SoldesExercices();
  const TExercice* derniere = B->TableExercice->ExerciceTrie(B->TableExercice->Nombre() - 1);
  ASSERT_EQ(Differences(), 0);
  const TCompte* autreCompte = B->TableCompte->ChercherParNumero("70612");
  ASSERT_NE(autreCompte, nullptr);

  enum { Montant, DatePaiement, SuppressionPaiement, Remise, DateDepense, SuppressionDepense, NouveauMouvement,
         SuppressionMouvement, Tarif, OptionTVA, Genres };
  const char* Noms[Genres] = {"montant d'un paiement", "paiement changé d'année", "paiement supprimé",
                              "remise d'un séjour",    "dépense changée d'année", "dépense supprimée",
                              "mouvement ajouté",      "mouvement supprimé",      "tarif",
                              "option TVA"};
  int faits[Genres] = {};
  for (int pas = 0; pas < 120; ++pas) {
    const int genre = int(Hasard() % Genres);
    SCOPED_TRACE(std::string("pas ") + std::to_string(pas) + " : " + Noms[genre]);
    bool fait = false;
    switch (genre) {
      case Montant:
        if (TPaiement* p = auHasard<TPaiement>(*B->TablePaiement))
          {
            const TTablePaiement::TResultatMontant r =
                B->TablePaiement->FixerMontant(p, p->Montant() + 1 + int32_t(Hasard() % 5000));
            fait = r != TTablePaiement::MontantRefuse && r != TTablePaiement::VenteVerrouillee;
          }
        break;
      case DatePaiement:
        if (TPaiement* p = auHasard<TPaiement>(*B->TablePaiement)) {
          B->TablePaiement->FixerDate(p, JourAuHasard());
          fait = true;
        }
        break;
      case SuppressionPaiement:
        for (int essai = 0; essai < 20 && !fait; ++essai)
          if (TPaiement* p = auHasard<TPaiement>(*B->TablePaiement); p && B->TablePaiement->PeutSupprimerPaiement(p))
            fait = B->TablePaiement->SupprimerPaiement(p);
        break;
      case Remise:
        if (TVente* v = auHasard<TVente>(*B->TableVente)) {
          const std::vector<TSejour*> sejours =
              ListeParcourue<TSejour>([&](void* P, TFonctionParcours F) { return v->PourChaqueSejour(P, F); });
          if (!sejours.empty()) {
            sejours.front()->FixerMontantRemiseHebergement(int32_t(Hasard() % 3000));
            fait = true;
          }
        }
        break;
      case DateDepense:
        if (TDepense* d = auHasard<TDepense>(*B->TableDepense)) fait = B->TableDepense->Redater(d, JourAuHasard());
        break;
      case SuppressionDepense:
        if (TDepense* d = auHasard<TDepense>(*B->TableDepense)) fait = B->TableDepense->SupprimerDepense(d);
        break;
      case NouveauMouvement:
        if (TMouvementCompte* m = B->TableMouvementCompte->AjouterMouvement()) {
          const TJour j = JourAuHasard();
          m->SetDate(j);
          m->SetExercice(B->TableExercice->ChercherParDate(j));
          m->SetCompteCredit(B->TableCompte->ChercherParNumero("101"));
          m->SetCompteDebit(B->TableCompte->ChercherParNumero("5121"));
          m->SetJournal(B->TableJournaux->ChercherParGenre(TJournal::GenreOperationsDiverses));
          m->Montant = 100 + int32_t(Hasard() % 100000);
          m->Libelle = "Apport";
          fait = true;
        }
        break;
      case SuppressionMouvement:
        if (TMouvementCompte* m = auHasard<TMouvementCompte>(*B->TableMouvementCompte))
          fait = B->TableMouvementCompte->SupprimerMouvement(m);
        break;
      case Tarif:
        if (auto* c = auHasard<TComposantTarif>(*B->TableComposantTarifHebergement))
          fait = c->SetIdCompte(c->IdCompte() == autreCompte->Id ? 0 : autreCompte->Id);
        break;
      case OptionTVA:
        B->ReleveTVA = B->ReleveTVA ? 0 : 1;
        fait = true;
        break;
    }
    if (!fait) continue;
    ++faits[genre];
    // A document's change keeps the years (a payment's deletion may take
    // out more than the payment); the tariffs and the option walk them
    // again.
    if (genre == Tarif || genre == OptionTVA) {
      EXPECT_FALSE(soldes.EstGarde(derniere));
    } else if (genre != SuppressionPaiement) {
      EXPECT_TRUE(soldes.EstGarde(derniere));
    }
    EXPECT_EQ(Differences(), 0);
  }
  for (int g = 0; g < Genres; ++g) EXPECT_GT(faits[g], 0) << Noms[g];
  // The checking mode walks every year again and compares, each document's
  // part too: it stops the program on a difference.
  SetVerificationPrix(true);
  B->TablePaiement->FixerMontant(auHasard<TPaiement>(*B->TablePaiement), 777);
  EXPECT_NE(soldes.Soldes(derniere), nullptr);
}

}  // namespace

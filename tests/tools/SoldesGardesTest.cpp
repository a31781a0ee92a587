// The fiscal years' kept ends follow the changes of a generated
// establishment: random edits of payments, stays, sales, expenses and
// movements (amounts, days moved across years, deletions), of the tariffs
// and of the VAT option, each followed by every year's end and every
// document's part as kept and as a full walk computes them; and by the
// general ledger of the middle year, kept from one edit to the next (its
// rows brought up to date by the documents noted) and built afresh. A document's change keeps the years (each end brought up to
// date by what the document brings now), and so does a change of the
// tariffs (the sales whose invoices it moved); a change of the option walks
// them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/GrandLivre.h"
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

  // The differences between the kept ends and those of a full walk (of
  // another instance), and between the kept parts of the documents and
  // the walk's.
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
    const std::string ecarts = B->SoldesExercices().Ecarts();
    EXPECT_EQ(ecarts, "");
    return n + (ecarts.empty() ? 0 : 1);
  }

  // The ledger's rows in display order, one line each.
  static std::vector<std::string> Lignes(const TTableData& T) {
    std::vector<std::string> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TData& d = *T.Ligne(i);
      r.push_back(std::to_string(d.Genre) + "|" + d.NumeroCompte() + "|" + d.LibelleCompte() + "|" + d.CodeJournal() +
                  "|" + d.LibellePiece() + "|" + d.CodeTVA() + "|" + d.Lettrage() + "|" + std::to_string(d.Date) +
                  "|" + std::to_string(d.Debit) + "|" + std::to_string(d.Credit) + "|" + std::to_string(d.Solde) +
                  "|" + std::to_string(d.IdVente) + "|" + std::to_string(d.IdDepense) + "|" +
                  std::to_string(d.IdMouvement) + "|" + (d.Reouverture ? "R" : ""));
    }
    return r;
  }
  // The Ids of the ledger's postings.
  static std::set<int32_t> IdsEcritures(const TTableData& T) {
    std::set<int32_t> r;
    for (const TKOVAArticle* a : T.Articles)
      if (static_cast<const TData*>(a)->Genre == TData::GenreEcriture) r.insert(a->Id);
    return r;
  }
  // The kept ledger brought up to date against one built afresh; answers
  // how many of its postings it kept from before.
  size_t ComparerGrandLivre(TTableData& Garde, const std::set<int32_t>& Avant) {
    Garde.Calculer();
    TTableData frais;
    frais.BaseDonnees = B.get();
    frais.Calculer();
    const std::vector<std::string> g = Lignes(Garde), f = Lignes(frais);
    EXPECT_EQ(g.size(), f.size());
    for (size_t i = 0; i < std::min(g.size(), f.size()); ++i)
      if (g[i] != f[i]) {
        ADD_FAILURE() << "ligne " << i << "\n gardée " << g[i] << "\n calculée " << f[i];
        break;
      }
    size_t gardees = 0;
    for (const int32_t id : IdsEcritures(Garde)) gardees += Avant.count(id);
    return gardees;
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
  // The ledger of the middle year, which the edits reach from the years
  // before, inside and after it.
  B->TableExercice->SelectionnerSeul(B->TableExercice->ExerciceTrie(1)->Id);
  TTableData grandLivre;
  grandLivre.BaseDonnees = B.get();
  grandLivre.Calculer();
  ASSERT_GT(grandLivre.Nombre(), 100);
  const TCompte* autreCompte = B->TableCompte->ChercherParNumero("70612");
  ASSERT_NE(autreCompte, nullptr);

  enum { Montant, DatePaiement, SuppressionPaiement, Remise, SuppressionVente, MontantDepense, DateDepense,
         SuppressionDepense, NouveauMouvement, SuppressionMouvement, Tarif, MontantTarif, MontantRepas, OptionTVA, Genres };
  const char* Noms[Genres] = {"montant d'un paiement", "paiement changé d'année", "paiement supprimé",
                              "remise d'un séjour",    "vente supprimée",         "montant d'une dépense",
                              "dépense changée d'année", "dépense supprimée",     "mouvement ajouté",
                              "mouvement supprimé",    "compte d'un tarif",       "montant d'un tarif",
                              "prix d'un repas",       "option TVA"};
  int faits[Genres] = {};
  for (int pas = 0; pas < 120; ++pas) {
    // Every kind twice first, then at random.
    const int genre = pas < 2 * Genres ? pas % Genres : int(Hasard() % Genres);
    const std::set<int32_t> avant = IdsEcritures(grandLivre);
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
        for (int essai = 0; essai < 400 && !fait; ++essai)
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
      case SuppressionVente:
        for (int essai = 0; essai < 400 && !fait; ++essai)
          if (TVente* v = auHasard<TVente>(*B->TableVente); v && B->TableVente->PeutSupprimer(v))
            fait = B->TableVente->SupprimerVente(v);
        break;
      case MontantDepense:
        // A component of the expenses' tariffs: every expense priced by it.
        if (TDepense* d = auHasard<TDepense>(*B->TableDepense)) {
          const std::vector<TComposantTarif*> composants = ListeParcourue<TComposantTarif>(
              [&](void* P, TFonctionParcours F) { return d->ParcourirComposants(P, F, nullptr); });
          if (!composants.empty()) {
            composants.front()->SetMontant(composants.front()->Montant() + 1 + int32_t(Hasard() % 5000));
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
      case MontantTarif:
        // A night's price: every invoice of its nights priced again.
        if (auto* c = auHasard<TComposantTarif>(*B->TableComposantTarifHebergement)) {
          c->SetMontant(c->Montant() + 100 + int32_t(Hasard() % 900));
          fait = true;
        }
        break;
      case MontantRepas:
        // A meal's price: not a unit's, every invoice priced again.
        if (auto* c = auHasard<TComposantTarif>(*B->TableComposantTarifRepas)) {
          c->SetMontant(c->Montant() + 50 + int32_t(Hasard() % 200));
          fait = true;
        }
        break;
      case OptionTVA:
        B->ReleveTVA = B->ReleveTVA ? 0 : 1;
        fait = true;
        break;
    }
    if (!fait) continue;
    ++faits[genre];
    // A document's or a tariff's change keeps the years (a payment's or a
    // sale's deletion may take out more than the document; a tariff's marks
    // the sales whose invoices it moved); the option walks them again.
    if (genre == OptionTVA) {
      EXPECT_FALSE(soldes.EstGarde(derniere));
    } else if (genre != SuppressionPaiement && genre != SuppressionVente) {
      EXPECT_TRUE(soldes.EstGarde(derniere));
    }
    // So is the ledger: a document's change keeps the postings of the
    // others, a change of the tariffs or of the option builds it afresh.
    const size_t gardees = ComparerGrandLivre(grandLivre, avant);
    if (genre == Tarif || genre == MontantTarif || genre == MontantRepas || genre == OptionTVA) {
      EXPECT_EQ(gardees, 0u);
    } else if (genre != SuppressionPaiement && genre != SuppressionVente) {
      EXPECT_GT(gardees, avant.size() / 2);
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

// The books made ready in steps: every invoice priced and every fiscal
// year's end kept, equal to what a walk of every year from nothing gives,
// whatever changes between two steps (a payment, a tariff, a sale deleted,
// a movement, the kept ends forgotten).
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/PreparationLivres.h"
#include "model/livres/SoldesExercice.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class PreparationLivres : public TestKova {
public:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  // Three fiscal years (2026 to 2028), each with four sales of a unit whose
  // nights bear 20 % and extra beds 10 %, children and a discount on some,
  // paid in part by cheque or in cash in their year, and a manual movement.
  void Remplir(TBaseEssai& B) {
    B->TableExercice->CreerJusquA(Jour(2028, 12, 31));
    THebergement* h = B.Hebergement("Chambre 1");
    h->Capacite = 6;
    Tarif = B.TarifNuit(h, 2, B->PremierJour(), 8000);
    B.TarifNuit(h, 3, B->PremierJour(), 9500);
    B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
    for (int annee : {2026, 2027, 2028}) {
      Mouvement(B, Jour(annee, 1, 10), "101", "5121", 100000 * (annee - 2025));
      for (int i = 0; i < 4; ++i) {
        TSejour* s = B.Reservation(h, Jour(annee, 3 + 2 * i, 1), 2 + i);
        B.Personnes(s, 2 + i % 2, i % 2);
        if (i == 2) s->FixerTauxRemiseHebergement(1000);
        Payer(B, s->Vente(), Jour(annee, 3 + 2 * i, 2), 5000 + 1000 * i, i % 2 ? "Espèce" : "Chèque");
      }
    }
  }

  static TMouvementCompte* Mouvement(TBaseEssai& B, TJour Date, const char* Credit, const char* Debit,
                                     int32_t Montant) {
    TMouvementCompte* m = B->TableMouvementCompte->AjouterMouvement();
    EXPECT_NE(m, nullptr);
    m->SetDate(Date);
    m->SetExercice(B->TableExercice->ChercherParDate(Date));
    m->SetCompteCredit(B->TableCompte->ChercherParNumero(Credit));
    m->SetCompteDebit(B->TableCompte->ChercherParNumero(Debit));
    m->Montant = Montant;
    B->SetModifie(false);
    return m;
  }

  static TPaiement* Payer(TBaseEssai& B, TVente* V, TJour Date, int32_t Montant, const char* Moyen) {
    std::unique_ptr<TPaiement> p = B->TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetDate(Date);
    p->SetHote(V->Hote());
    p->SetNaturePaiement(B->TableNaturePaiement->NatureParNom(CP(Moyen)));
    TPaiement* r = B->TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    return r;
  }

  // Every year's end as the preparation kept it, in first-day order.
  static std::vector<TSoldesExercice> Gardes(TKOVABase& B) {
    std::vector<TSoldesExercice> r;
    const TTableExercice& t = *B.TableExercice;
    for (int i = 0; i < t.Nombre(); ++i) {
      EXPECT_TRUE(B.SoldesExercices().EstGarde(t.ExerciceTrie(i))) << t.ExerciceTrie(i)->Id;
      if (const TSoldesExercice* s = B.SoldesExercices().Soldes(t.ExerciceTrie(i))) r.push_back(*s);
    }
    return r;
  }

  // The same from nothing: every kept end forgotten, every year walked.
  static std::vector<TSoldesExercice> Recalcules(TKOVABase& B) {
    B.SoldesExercices().Oublier();
    std::vector<TSoldesExercice> r;
    const TTableExercice& t = *B.TableExercice;
    for (int i = 0; i < t.Nombre(); ++i)
      if (const TSoldesExercice* s = B.SoldesExercices().Soldes(t.ExerciceTrie(i))) r.push_back(*s);
    return r;
  }

  // The work done one piece at a time to its end; false when it never ends.
  static bool Finir(TPreparationLivres& P) {
    for (int i = 0; i < 10000; ++i)
      if (P.AvancerDe(1)) return true;
    return false;
  }

  TFicheMereEssai Fiche;
  TTarifCompose* Tarif = nullptr;
};

// The checking mode off for a scope: what is kept is then answered without
// a walk.
struct TSansVerification {
  bool Avant = VerificationPrix();
  TSansVerification() { SetVerificationPrix(false); }
  ~TSansVerification() { SetVerificationPrix(Avant); }
};

}  // namespace

// Done, the preparation leaves every year kept (a question about the last
// year walks nothing), equal to a walk from nothing; a step of no time
// still does one piece, and done it stays done until the base changes.
TEST_F(PreparationLivres, GardeChaqueExerciceCommeUnParcoursComplet) {
  TBaseEssai b;
  Remplir(b);
  const TExercice* derniere = b->TableExercice->ExerciceTrie(b->TableExercice->Nombre() - 1);
  TPreparationLivres& p = b->PreparationLivres();
  {
    TSansVerification s;
    EXPECT_GT(b->SoldesExercices().DocumentsAParcourir(derniere), 0);
  }
  EXPECT_FALSE(p.Terminee());
  int pas = 0;
  while (!p.Avancer(std::chrono::nanoseconds(0))) ASSERT_LT(++pas, 10000);
  // Twelve invoices and the years: a step of no time did one piece each.
  EXPECT_GE(pas, b->TableVente->Nombre());
  EXPECT_TRUE(p.Terminee());
  {
    TSansVerification s;
    EXPECT_EQ(b->SoldesExercices().DocumentsAParcourir(derniere), 0);
  }
  const std::vector<TSoldesExercice> gardes = Gardes(*b);
  ASSERT_EQ(gardes.size(), static_cast<size_t>(b->TableExercice->Nombre()));
  EXPECT_NE(gardes.back().Capitaux, 0);
  EXPECT_EQ(Recalcules(*b), gardes);
  // The years forgotten alone are made again, without a change of stamp.
  b->SoldesExercices().Oublier();
  EXPECT_FALSE(p.Terminee());
  EXPECT_TRUE(Finir(p));
  EXPECT_EQ(Gardes(*b), gardes);
  // A new payment in the last year: no longer done, then right again.
  Payer(b, b->TableVente->Vente(b->TableVente->Nombre() - 1), Jour(2028, 12, 1), 777, "Chèque");
  EXPECT_FALSE(p.Terminee());
  EXPECT_TRUE(Finir(p));
  const std::vector<TSoldesExercice> apres = Gardes(*b);
  EXPECT_NE(apres.back(), gardes.back());
  EXPECT_EQ(apres.front(), gardes.front());
  EXPECT_EQ(Recalcules(*b), apres);
}

// A change between two steps, while the invoices are priced and while the
// years are made: the work goes on or starts again, and ends with the ends
// of a walk from nothing (the checking mode compares every kept invoice and
// year with a fresh one as they are read). A sale deleted is never reached
// again.
TEST_F(PreparationLivres, UnChangementEntreDeuxPasDonneLesMemesLivres) {
  const struct {
    const char* Nom;
    std::function<void(PreparationLivres&, TBaseEssai&)> Changer;
  } cas[] = {
      {"paiement modifié",
       [](PreparationLivres&, TBaseEssai& B) {
         TPaiement* p = PremierPaiementModifiable(*B->TablePaiement);
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(EnregistrerMontant(*p, p->Montant() + 1234));
         B->SetModifie(false);
       }},
      {"tarif modifié", [](PreparationLivres& T, TBaseEssai& B) { B.Prix(T.Tarif, 8800, "70612"); }},
      {"vente supprimée",
       [](PreparationLivres&, TBaseEssai& B) {
         TVente* v = B->TableVente->Vente(B->TableVente->Nombre() - 1);
         ASSERT_TRUE(B->TableVente->SupprimerVente(v));
       }},
      {"mouvement ajouté",
       [](PreparationLivres& T, TBaseEssai& B) { T.Mouvement(B, Jour(2026, 6, 1), "706", "53", 4321); }},
      {"soldes oubliés", [](PreparationLivres&, TBaseEssai& B) { B->SoldesExercices().Oublier(); }},
  };
  for (const auto& c : cas) {
    // Pieces done before the change: within the invoices, at their end,
    // one year made.
    for (int64_t avant : {5, 12, 14}) {
      SCOPED_TRACE(std::string(c.Nom) + ", après " + std::to_string(avant) + " pièces");
      TBaseEssai b;
      Remplir(b);
      ASSERT_EQ(b->TableVente->Nombre(), 12);
      TPreparationLivres& p = b->PreparationLivres();
      ASSERT_FALSE(p.AvancerDe(avant));
      c.Changer(*this, b);
      ASSERT_TRUE(Finir(p));
      EXPECT_TRUE(p.Terminee());
      const std::vector<TSoldesExercice> gardes = Gardes(*b);
      EXPECT_EQ(gardes.size(), 3u);
      EXPECT_EQ(Recalcules(*b), gardes);
    }
  }
}

// The years go one by one: after the twelve invoices, each step walks one
// more year and keeps it, the later ones neither kept nor counted as
// walked, and what a question about the last year would walk shrinks to
// the years left.
TEST_F(PreparationLivres, UnPasDesExercicesParcourtUneSeuleAnnee) {
  TBaseEssai b;
  Remplir(b);
  ASSERT_EQ(b->TableVente->Nombre(), 12);
  const TTableExercice& t = *b->TableExercice;
  ASSERT_EQ(t.Nombre(), 3);
  TSoldesExercices& soldes = b->SoldesExercices();
  TPreparationLivres& p = b->PreparationLivres();
  // The documents of each year: four sales and a movement.
  const int64_t parAnnee = 5;
  ASSERT_FALSE(p.AvancerDe(12));
  for (int k = 0; k <= 3; ++k) {
    SCOPED_TRACE(std::to_string(k) + " années parcourues");
    if (k > 0) p.AvancerDe(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(soldes.EstGarde(t.ExerciceTrie(i)), i < k) << i;
    EXPECT_EQ(soldes.DocumentsAParcourir(t.ExerciceTrie(2)), parAnnee * (3 - k));
    EXPECT_EQ(soldes.DocumentsAParcourir(t.ExerciceTrie(0)), k == 0 ? parAnnee : 0);
  }
  EXPECT_TRUE(Finir(p));
  EXPECT_EQ(soldes.Ecarts(), "");
}

// Changes while the years are half walked, in a year already walked, in one
// still to walk, or moving a document from one to the other: the walk goes
// on and ends with the ends and parts of a walk from nothing; so does a
// question about the last year asked in the middle of the walk.
TEST_F(PreparationLivres, UnChangementPendantLeParcoursDesAnneesDonneLesMemesSoldes) {
  const struct {
    const char* Nom;
    std::function<void(PreparationLivres&, TBaseEssai&)> Changer;
  } cas[] = {
      {"paiement de 2026 modifié",
       [](PreparationLivres&, TBaseEssai& B) {
         TPaiement* p = PremierPaiementModifiable(*B->TablePaiement);
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(EnregistrerMontant(*p, p->Montant() + 1234));
       }},
      {"paiement de 2028 avancé en 2026",
       [](PreparationLivres&, TBaseEssai& B) {
         auto* p = static_cast<TPaiement*>(B->TablePaiement->Articles.back());
         B->TablePaiement->FixerDate(p, Jour(2026, 12, 20));
       }},
      {"paiement de 2026 reporté en 2028",
       [](PreparationLivres&, TBaseEssai& B) {
         auto* p = static_cast<TPaiement*>(B->TablePaiement->Articles.front());
         B->TablePaiement->FixerDate(p, Jour(2028, 1, 20));
       }},
      {"mouvement ajouté en 2026",
       [](PreparationLivres& T, TBaseEssai& B) { T.Mouvement(B, Jour(2026, 6, 1), "706", "53", 4321); }},
      {"mouvement ajouté en 2028",
       [](PreparationLivres& T, TBaseEssai& B) { T.Mouvement(B, Jour(2028, 6, 1), "706", "53", 4321); }},
      {"vente de 2026 supprimée",
       [](PreparationLivres&, TBaseEssai& B) {
         TVente* v = B->TableVente->Vente(0);
         ASSERT_TRUE(B->TableVente->SupprimerVente(v));
       }},
  };
  for (const auto& c : cas) {
    for (int annees : {1, 2}) {
      for (bool question : {false, true}) {
        SCOPED_TRACE(std::string(c.Nom) + ", après " + std::to_string(annees) + " années" +
                     (question ? ", puis la dernière demandée" : ""));
        TBaseEssai b;
        Remplir(b);
        ASSERT_EQ(b->TableVente->Nombre(), 12);
        TPreparationLivres& p = b->PreparationLivres();
        TSoldesExercices& soldes = b->SoldesExercices();
        const TTableExercice& t = *b->TableExercice;
        ASSERT_FALSE(p.AvancerDe(12 + annees));
        ASSERT_FALSE(soldes.EstGarde(t.ExerciceTrie(annees)));
        c.Changer(*this, b);
        // The invoices again and one more year walked, then the change
        // again: the walk goes on from years brought up to date.
        p.AvancerDe(b->TableVente->Nombre() + 1);
        c.Changer(*this, b);
        if (question) {
          ASSERT_NE(soldes.Soldes(t.ExerciceTrie(2)), nullptr);
        }
        ASSERT_TRUE(Finir(p));
        EXPECT_EQ(soldes.Ecarts(), "");
        const std::vector<TSoldesExercice> gardes = Gardes(*b);
        EXPECT_EQ(gardes.size(), 3u);
        EXPECT_EQ(Recalcules(*b), gardes);
      }
    }
  }
}

// A movement's amount typed in place (its editor keeps no note of it) and
// reported, after the books were read with a payment's note left without a
// report of its own: the report is the in-place change's, the books follow.
TEST_F(PreparationLivres, UnChangementSurPlaceSigneApresUneNoteSansRapport) {
  TSansVerification sans;
  TBaseEssai b;
  Remplir(b);
  TMouvementCompte* m = Mouvement(b, Jour(2026, 2, 1), "101", "5121", 1000);
  Payer(b, b->TableVente->Vente(0), Jour(2026, 3, 3), 100, "Chèque");
  const std::vector<TSoldesExercice> avant = Recalcules(*b);
  m->Montant = 2500;
  b->SetModifie(false);
  std::vector<TSoldesExercice> apres;
  for (int i = 0; i < b->TableExercice->Nombre(); ++i)
    if (const TSoldesExercice* s = b->SoldesExercices().Soldes(b->TableExercice->ExerciceTrie(i))) apres.push_back(*s);
  EXPECT_NE(apres, avant);
  EXPECT_EQ(Recalcules(*b), apres);
}

// A document re-placed in its table's indexes once a field of its own
// changed (an expense or a movement redated, a payment filed in a bank
// statement) marks that document alone: the other documents keep their
// parts and the invoices their figures, and the ends stay those of a full
// walk.
TEST_F(PreparationLivres, UnDocumentReplaceNeMarqueQueLui) {
  TBaseEssai b;
  Remplir(b);
  TMouvementCompte* m = Mouvement(b, Jour(2027, 2, 1), "101", "5121", 1000);
  TDepense* d = b->TableDepense->AjouterDepense(Jour(2026, 6, 1));
  ASSERT_NE(d, nullptr);
  b->TableDepense->SetNaturePaiement(d, b->TableNaturePaiement->NatureParNom(CP("Chèque")));
  TVente* v = b->TableVente->Vente(0);
  TPaiement* p = Payer(b, v, Jour(2026, 3, 3), 100, "Chèque");
  Recalcules(*b);
  auto cle = [](TSoldesExercices::TGenreDocument Genre, int32_t Id) { return int64_t{Genre} << 32 | uint32_t(Id); };
  const struct {
    const char* Quoi;
    std::function<void()> Changer;
    int64_t Cle;
  } cas[] = {
      {"a movement redated", [&] { m->SetDate(Jour(2027, 2, 5)); }, cle(TSoldesExercices::DocumentMouvement, m->Id)},
      {"an expense redated into the next year",
       [&] {
         b->TableDepense->SetDate(d, Jour(2027, 1, 15));
       },
       cle(TSoldesExercices::DocumentDepense, d->Id)},
      {"a payment filed in no VAT statement", [&] { b->TablePaiement->FixerReleveTVA(p, nullptr); },
       cle(TSoldesExercices::DocumentVente, v->Id)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const uint64_t prix = b->EstampillePrix();
    const uint64_t depuis = b->SoldesExercices().NombreNotes();
    c.Changer();
    std::vector<int64_t> notes;
    ASSERT_TRUE(b->SoldesExercices().NotesDepuis(depuis, notes));
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    EXPECT_EQ(notes, std::vector<int64_t>{c.Cle});
    EXPECT_EQ(b->EstampillePrix(), prix) << "every invoice priced again";
    EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
  }
}

// A night's price changed: the invoices are priced again at the next
// question, and only the sales whose figures moved are posted again; the
// years stay kept and their ends are those of a full walk.
TEST_F(PreparationLivres, UnTarifChangeNeMarqueQueLesVentesQuIlPrix) {
  TBaseEssai b;
  Remplir(b);
  THebergement* autre = b.Hebergement("Chambre 2");
  b.TarifNuit(autre, 2, b->PremierJour(), 7000);
  TSejour* ailleurs = b.Reservation(autre, Jour(2027, 6, 1), 3);
  ASSERT_NE(ailleurs, nullptr);
  const int32_t venteAilleurs = ailleurs->Vente()->Id;
  Recalcules(*b);
  const TExercice* derniere = b->TableExercice->ExerciceTrie(b->TableExercice->Nombre() - 1);
  const uint64_t depuis = b->SoldesExercices().NombreNotes();
  const std::vector<TComposantTarif*> composants = Tarif->Composants();
  ASSERT_FALSE(composants.empty());
  composants.front()->SetMontant(composants.front()->Montant() + 550);
  EXPECT_TRUE(b->SoldesExercices().EstGarde(derniere)) << "a tariff's change walks no year again";
  ASSERT_NE(b->SoldesExercices().Soldes(derniere), nullptr);
  std::vector<int64_t> notes;
  ASSERT_TRUE(b->SoldesExercices().NotesDepuis(depuis, notes));
  std::set<int32_t> ventes;
  for (const int64_t cle : notes) {
    EXPECT_EQ(cle >> 32, TSoldesExercices::DocumentVente);
    ventes.insert(int32_t(uint32_t(cle)));
  }
  EXPECT_FALSE(ventes.empty());
  EXPECT_EQ(ventes.count(venteAilleurs), 0u) << "the other unit's sale is not priced by the tariff";
  EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
}

// A price rise made as the rates view makes it (a new evolution of the
// tariff from the first day it may start, with the components of the one it
// follows, then raised) moves no validated invoice, so none is priced
// again: the base-wide pricing stamp stays, the sales marked for the books
// are those of the item's invoices not validated, which take the new price
// from its first day on, the validated ones keep theirs, and the years'
// ends are those of a full walk. A meal's tariff and a unit's night.
TEST_F(PreparationLivres, UneEvolutionDeTarifNeReprendQueLesFacturesNonValidees) {
  TBaseEssai b;
  Remplir(b);
  // The sales of 2026 (before today) validated; a meal billed on a sale of
  // 2027 (its first night's) and on a validated invoice of 2026.
  std::vector<TVente*> validees, ouvertes;
  for (TKOVAArticle* a : b->TableVente->Articles) {
    auto* v = static_cast<TVente*>(a);
    (v->Date < Jour(2027, 1, 1) ? validees : ouvertes).push_back(v);
  }
  ASSERT_EQ(validees.size(), 4u);
  ASSERT_EQ(ouvertes.size(), 8u);
  TVente* mars2027 = nullptr;
  for (TVente* v : ouvertes)
    if (v->Date == Jour(2027, 3, 1)) mars2027 = v;
  ASSERT_NE(mars2027, nullptr);
  const TRelationFactureRessource* ligne = b.LigneRepas(mars2027, 1200, Jour(2027, 3, 2));
  ASSERT_NE(ligne, nullptr);
  const int32_t repas = ligne->IdArticle();
  for (TVente* v : validees) ValiderFacture(*b, v->Facture());
  TFacture* repasValide = FactureValideeRepas(*b, repas, Jour(2026, 5, 1));
  ASSERT_NE(repasValide, nullptr);
  validees.push_back(repasValide->Vente());
  b->SetModifie(false);
  Recalcules(*b);

  const struct {
    const char* Quoi;
    TTableTarifCompose& Table;
    const TTarifCompose* Suivi;
    std::vector<TVente*> Marquees;  // the sales of the item's invoices not validated
    int32_t TPrixFacture::*Montant;
    int32_t Hausse;  // what that amount of the March 2027 sale's invoice takes more
  } cas[] = {
      {"le tarif d'un repas", *b->TableTarifRepas, b->TableTarifRepas->TarifDeRang(repas, 0), {mars2027},
       &TPrixFacture::MontantRepas, 300},
      // Two nights of two adults in March 2027.
      {"le prix d'une nuit", *b->TableTarifHebergement, Tarif, ouvertes, &TPrixFacture::MontantSejours, 600},
  };
  auto dus = [](const std::vector<TVente*>& Ventes) {
    std::vector<int32_t> r;
    for (const TVente* v : Ventes) r.push_back(v->Facture()->Prix().TotalDu);
    return r;
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    ASSERT_NE(c.Suivi, nullptr);
    const std::vector<int32_t> dusValidees = dus(validees);
    const int32_t montantMars = mars2027->Facture()->Prix().*c.Montant;
    const uint64_t prix = b->EstampillePrix();
    const uint64_t depuis = b->SoldesExercices().NombreNotes();
    const TTarifCompose& r = *c.Suivi;
    TJour d = c.Table.PremierJourEvolution(r);
    EXPECT_LE(d, Jour(2027, 1, 1));
    TTarifCompose* n = c.Table.AjouterEvolution(d, r.IdElement(), r.IdSaison(), r.IdNiveau());
    while (!n && d < Jour(2027, 1, 1)) n = c.Table.AjouterEvolution(++d, r.IdElement(), r.IdSaison(), r.IdNiveau());
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->Composants().size(), 1u);
    ASSERT_TRUE(n->Composants().front()->SetMontant(n->Composants().front()->Montant() + 300));
    b->SetModifie(false);

    EXPECT_EQ(b->EstampillePrix(), prix) << "every invoice priced again";
    std::vector<int64_t> notes;
    ASSERT_TRUE(b->SoldesExercices().NotesDepuis(depuis, notes));
    std::set<int32_t> marquees;
    for (const int64_t cle : notes) {
      EXPECT_EQ(cle >> 32, TSoldesExercices::DocumentVente);
      marquees.insert(int32_t(uint32_t(cle)));
    }
    std::set<int32_t> attendues;
    for (const TVente* v : c.Marquees) attendues.insert(v->Id);
    EXPECT_EQ(marquees, attendues);
    EXPECT_EQ(mars2027->Facture()->Prix().*c.Montant, montantMars + c.Hausse);
    EXPECT_EQ(dus(validees), dusValidees);
    EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
  }
}

// A tariff of an item priced by the tariff of a day prices the days from
// its start to the next tariff of its group: a new evolution from a day,
// the evolution deleted again, or a tariff added as it stands from that day
// (with another item's components) moves the invoices with a day of the
// item from then on, and marks their sales alone. An invoice not validated
// whose days of the item all come before keeps its figures and is not
// marked, nor is a validated one. A meal, a supplement and a service (a
// line's day), a service package (its line's first booking), a unit's
// nights and extra beds (a night), a stay package and a meter (the stay's
// first night), whose Ids are not their tariffs'.
TEST_F(PreparationLivres, UnTarifDUnJourNeMarqueQueLesFacturesDeSesJours) {
  TBaseEssai b;
  Remplir(b);
  auto vente = [&](TJour Date) {
    for (TKOVAArticle* a : b->TableVente->Articles)
      if (auto* v = static_cast<TVente*>(a); v->Date == Date) return v;
    return static_cast<TVente*>(nullptr);
  };
  TVente* avant = vente(Jour(2026, 9, 1));
  TVente* apres = vente(Jour(2027, 5, 1));
  ASSERT_TRUE(avant && apres);
  const TJour debut = Jour(2027, 2, 1);
  const TJour jourApres = Jour(2027, 5, 2);  // the item's day on the sale after
  const int32_t creneauxParJour = 288;
  auto reservation = [&](TVente* V, int32_t Prestation, TJour J) {
    return b->TableRelationFacturePrestation->AjouterReservation(
               V->Facture()->Id, Prestation, (J - b->PremierJour()) * creneauxParJour + 120, 12) != nullptr;
  };
  auto idLigne = [](const TRelationFactureRessource* L) { return L ? L->IdArticle() : 0; };
  // A new unit for each stay, sold with a capacity for extra beds, its
  // nights at 50,00; the stay of one night, of that many persons.
  int unites = 0;
  auto sejour = [&](TVente* V, TJour J, int Personnes, const std::function<void(THebergement*)>& Unite = {}) {
    THebergement* h = b.Hebergement("Unité " + std::to_string(++unites));
    h->Capacite = 6;
    b.PrixNuit(h, 5000);
    if (Unite) Unite(h);
    TSejour* s = b.Sejour(V, h, J, 1);
    if (s) b.Personnes(s, Personnes);
    return s;
  };
  // The unit of the sale's stay that day, priced as given.
  auto nuits = [&](TVente* V, int32_t Montant, TJour J) -> int32_t {
    const TSejour* s = sejour(V, J, 2, [&](THebergement* H) { b.PrixNuit(H, Montant); });
    return s ? s->IdHebergement() : 0;
  };
  // Four persons: one extra bed beyond the three-person level.
  b.Niveau(3);
  auto litsSupp = [&](TVente* V, int32_t Montant, TJour J) -> int32_t {
    const TSejour* s = sejour(V, J, 4, [&](THebergement* H) { b.TarifLitSupp(H, b->PremierJour(), Montant); });
    return s ? s->IdHebergement() : 0;
  };
  // A night of the unit of that Id, of that many persons.
  auto nuitDe = [&](int Personnes) {
    return [&b, Personnes](TVente* V, int32_t Id, TJour J) {
      THebergement* h = b->TableHebergement->ChercherParId(Id);
      TSejour* s = h ? b.Sejour(V, h, J, 1) : nullptr;
      if (s) b.Personnes(s, Personnes);
      return s != nullptr;
    };
  };
  auto forfait = [&](TVente* V, int32_t Id, TJour J) {
    const TForfaitSejour* f = b->TableForfaitSejour->ForfaitParId(Id);
    return f && b->TableRelationSejourForfait->AjouterRelation(sejour(V, J, 2), f) != nullptr;
  };
  // A new service's line that day, sold through the service package.
  auto forfaitPrestations = [&](TVente* V, int32_t Id, TJour J) {
    const TForfaitPrestation* f = b->TableForfaitPrestation->ForfaitParId(Id);
    TRelationFactureRessource* l = f ? b.LignePrestation(V, 1000, J) : nullptr;
    return l && l->FixerForfait(f);
  };
  // A reading of 50 units of the meter.
  auto releve = [&](TVente* V, int32_t Id, TJour J) {
    const TSejour* s = sejour(V, J, 2, [](THebergement* H) { H->SetAvecCompteur(1); });
    return s && b->TableSupplementCompteur->FixerReleves(s->Id, Id, 1050, 1000) != nullptr;
  };
  const struct {
    const char* Quoi;
    TTableTarifCompose& Tarifs;
    TJour Validee;  // the sale whose invoice is validated (made when none is of that day)
    // A new item priced so, billed on the sale that day: its Id.
    std::function<int32_t(TVente*, int32_t, TJour)> Nouveau;
    std::function<bool(TVente*, int32_t, TJour)> Jour;  // the item billed that day too
    int32_t TPrixFacture::*Montant;
    int32_t Quantite;  // the times a day of the item counts its price
  } genres[] = {
      {"un repas", *b->TableTarifRepas, Jour(2026, 3, 1),
       [&](TVente* V, int32_t Montant, TJour J) { return idLigne(b.LigneRepas(V, Montant, J)); },
       [&](TVente* V, int32_t Id, TJour J) {
         return b->TableRelationFactureRepas->AjouterQuantiteLigne(V->Facture()->Id, Id, J, 1) != nullptr;
       },
       &TPrixFacture::MontantRepas, 1},
      {"un supplément", *b->TableTarifSupplement, Jour(2026, 5, 1),
       [&](TVente* V, int32_t Montant, TJour J) { return idLigne(b.LigneSupplement(V, Montant, J)); },
       [&](TVente* V, int32_t Id, TJour J) {
         return b->TableRelationFactureSupplement->AjouterQuantiteLigne(V->Facture()->Id, Id, J, 1) != nullptr;
       },
       &TPrixFacture::MontantSupplements, 1},
      {"une prestation", *b->TableTarifPrestation, Jour(2026, 7, 1),
       [&](TVente* V, int32_t Montant, TJour J) { return idLigne(b.LignePrestation(V, Montant, J)); }, reservation,
       &TPrixFacture::MontantPrestations, 1},
      {"les nuits d'un hébergement", *b->TableTarifHebergement, Jour(2026, 4, 1), nuits, nuitDe(2),
       &TPrixFacture::MontantSejours, 1},
      {"les lits supplémentaires d'un hébergement", *b->TableTarifLitSupp, Jour(2026, 6, 1), litsSupp, nuitDe(4),
       &TPrixFacture::MontantSejours, 1},
      {"un forfait de séjour", *b->TableTarifForfaitSejour, Jour(2026, 8, 1),
       [&](TVente* V, int32_t Montant, TJour J) -> int32_t {
         TForfaitSejour* f = b->TableForfaitSejour->NouveauForfait();
         if (!f) return 0;
         b->TableForfaitSejour->Renommer(f, "Forfait " + std::to_string(f->Id));
         b.Prix(f->Tarif(b->PremierJour()), Montant, "70612");
         return forfait(V, f->Id, J) ? f->Id : 0;
       },
       forfait, &TPrixFacture::MontantSejours, 1},
      {"un forfait de prestations", *b->TableTarifForfaitPrestation, Jour(2026, 11, 1),
       [&](TVente* V, int32_t Montant, TJour J) -> int32_t {
         TForfaitPrestation* f = b->TableForfaitPrestation->NouveauForfait();
         if (!f) return 0;
         b->TableForfaitPrestation->Renommer(f, "Forfait " + std::to_string(f->Id));
         b.Prix(f->Tarif(b->PremierJour()), Montant, "70612");
         return forfaitPrestations(V, f->Id, J) ? f->Id : 0;
       },
       forfaitPrestations, &TPrixFacture::MontantPrestations, 1},
      {"un compteur", *b->TableTarifCompteur, Jour(2026, 10, 1),
       [&](TVente* V, int32_t Montant, TJour J) -> int32_t {
         TCompteur* c = b->TableCompteur->NouveauCompteur();
         if (!c) return 0;
         b->TableCompteur->Renommer(c, "Compteur " + std::to_string(c->Id));
         b.Prix(c->Tarif(b->PremierJour()), Montant, "70612");
         return releve(V, c->Id, J) ? c->Id : 0;
       },
       releve, &TPrixFacture::TotalCompteurs, 50},
  };
  for (const auto& g : genres) {
    SCOPED_TRACE(g.Quoi);
    TVente* validee = vente(g.Validee);
    if (!validee) validee = b.Vente(g.Validee);
    ASSERT_NE(validee, nullptr);
    // An item priced otherwise, with a second tariff, so that the next
    // item's Id is not its tariff's.
    const int32_t autre = g.Nouveau(validee, 3000, g.Validee + 1);
    ASSERT_GT(autre, 0);
    const TTarifCompose* modele = g.Tarifs.TarifDeRang(autre, 0);
    ASSERT_NE(modele, nullptr);
    ASSERT_NE(g.Tarifs.AjouterTarif(Jour(2030, 1, 1), autre, modele->IdSaison(), modele->IdNiveau(), modele), nullptr);
    const int32_t id = g.Nouveau(apres, 1200, jourApres);
    ASSERT_GT(id, 0);
    // The tariff of the item's day on the sale after (a night's: of its
    // season and of the level of its two persons).
    const TTarifCompose* premier = &g.Tarifs == b->TableTarifHebergement.get()
                                       ? g.Tarifs.TarifParPersonnes(jourApres, id, 2)
                                       : g.Tarifs.TarifDuJour(jourApres, id, 0, 0);
    ASSERT_NE(premier, nullptr);
    ASSERT_NE(premier->Id, id);
    const int32_t saison = premier->IdSaison(), niveau = premier->IdNiveau();
    ASSERT_TRUE(g.Jour(avant, id, Jour(2026, 9, 2)));
    ASSERT_TRUE(g.Jour(validee, id, g.Validee + 1));
    ASSERT_TRUE(g.Jour(apres, id, Jour(2027, 1, 20)));
    ValiderFacture(*b, validee->Facture());
    ASSERT_TRUE(validee->Facture()->Validee());
    b->SetModifie(false);
    Recalcules(*b);
    const int32_t prix = premier->Montant();
    const int32_t prixModele = modele->Montant();
    ASSERT_NE(prix, prixModele);

    TTarifCompose* ajoute = nullptr;
    const struct {
      const char* Quoi;
      std::function<bool()> Faire;
      int32_t Hausse;  // what the sale's day of the item from then on takes more
    } etapes[] = {
        {"une évolution",
         [&] {
           ajoute = g.Tarifs.AjouterEvolution(debut, id, saison, niveau);
           return ajoute && ajoute->Composants().size() == 1 &&
                  ajoute->Composants().front()->SetMontant(ajoute->Composants().front()->Montant() + 300);
         },
         300 * g.Quantite},
        {"l'évolution supprimée", [&] { return g.Tarifs.SupprimerTarif(ajoute); }, 0},
        {"un tarif ajouté tel quel",
         [&] { return g.Tarifs.AjouterTarif(debut, id, saison, niveau, modele) != nullptr; },
         (prixModele - prix) * g.Quantite},
    };
    std::vector<TVente*> ventes{validee, avant, apres};
    auto montants = [&] {
      std::vector<int32_t> r;
      for (const TVente* v : ventes) r.push_back(v->Facture()->CalculerPrix().*g.Montant);
      return r;
    };
    const std::vector<int32_t> avantChangement = montants();
    for (const auto& e : etapes) {
      SCOPED_TRACE(e.Quoi);
      const uint64_t depuis = b->SoldesExercices().NombreNotes();
      ASSERT_TRUE(e.Faire());
      b->SetModifie(false);
      std::vector<int64_t> notes;
      ASSERT_TRUE(b->SoldesExercices().NotesDepuis(depuis, notes));
      std::set<int64_t> marquees(notes.begin(), notes.end());
      EXPECT_EQ(marquees, std::set<int64_t>{int64_t{TSoldesExercices::DocumentVente} << 32 | apres->Id});
      std::vector<int32_t> attendus = avantChangement;
      attendus[2] += e.Hausse;
      EXPECT_EQ(montants(), attendus);
      {
        const TSansVerification sans;
        for (const TVente* v : ventes)
          if (const char* d = v->Facture()->Prix().PremiereDifference(v->Facture()->CalculerPrix()))
            ADD_FAILURE() << "sale " << v->Id << ": " << d << " kept as it was";
      }
      EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
    }
  }
}

// A tariff's write the model did not check may move a validated invoice,
// and reaches it: one made while a history is built (the refusals lifted),
// or a tariff added as it stands on a day a validated invoice prices. The
// invoice's kept figures are those priced afresh (asked without the
// checking mode), and the years' ends those of a full walk.
TEST_F(PreparationLivres, UnTarifNonVerifieReprendLesFacturesValidees) {
  TBaseEssai b;
  Remplir(b);
  TVente* v = b->TableVente->Vente(0);
  ASSERT_NE(v, nullptr);
  const TRelationFactureRessource* ligne = b.LigneRepas(v, 1200, v->Date);
  ASSERT_NE(ligne, nullptr);
  const int32_t repas = ligne->IdArticle();
  TFacture* f = v->Facture();
  ValiderFacture(*b, f);
  b->SetModifie(false);
  Recalcules(*b);
  const TSansVerification sans;
  const TTarifCompose* t = b->TableTarifRepas->TarifDeRang(repas, 0);
  ASSERT_NE(t, nullptr);
  TComposantTarif* c = t->Composants().front();
  const struct {
    const char* Quoi;
    std::function<bool()> Faire;
  } cas[] = {
      {"dans une histoire",
       [&] {
         const THistoireTarifs histoire;
         return c->SetMontant(c->Montant() + 250);
       }},
      {"un tarif ajouté tel quel",
       [&] { return b->TableTarifRepas->AjouterTarif(v->Date, repas, t->IdSaison(), t->IdNiveau()) != nullptr; }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.Quoi);
    const int32_t du = f->Prix().TotalDu;
    ASSERT_TRUE(k.Faire());
    b->SetModifie(false);
    EXPECT_NE(f->CalculerPrix().TotalDu, du);
    EXPECT_EQ(f->Prix().TotalDu, f->CalculerPrix().TotalDu);
    EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
  }
}

// A VAT rate changed walks every year again; pricing a year's invoices on
// that walk marks each sale whose figures moved. With more than four
// thousand of them in one year, the marks must not make the walk under way
// forget the years it is filling (it used to free them under itself).
// Each unit's sales are its one guest's: the clock stands still, and a new
// guest's code is searched from the day's first sequence, so thousands of
// new guests would cost more than the walk under test.
TEST_F(PreparationLivres, UnTauxDeTVAChangeSurDesMilliersDeVentesDUneAnnee) {
  TSansVerification sans;
  TBaseEssai b;
  b->TableExercice->CreerJusquA(Jour(2027, 12, 31));
  std::vector<THebergement*> unites;
  std::vector<THote*> hotes;
  for (int i = 0; i < 12; ++i) {
    unites.push_back(b.Hebergement("Chambre " + std::to_string(i + 1)));
    b.TarifNuit(unites.back(), 2, b->PremierJour(), 8000 + 100 * i);
    hotes.push_back(b.Hote("Hote " + std::to_string(i + 1)));
  }
  b.Reservation(unites[0], Jour(2026, 6, 1), 2);
  int ventes = 0;
  for (TJour j = Jour(2027, 1, 1); j < Jour(2027, 12, 28); ++j)
    for (size_t i = 0; i < unites.size(); ++i)
      if (b.Sejour(b.Vente(hotes[i], j), unites[i], j, 1)) ++ventes;
  ASSERT_GT(ventes, 4096);
  const std::vector<TSoldesExercice> avant = Recalcules(*b);
  TTVA* vingt = nullptr;
  for (int i = 0; i < b->TableTVA->Nombre(); ++i)
    if (b->TableTVA->TVATriee(i)->Taux() == 2000) vingt = b->TableTVA->TVATriee(i);
  ASSERT_NE(vingt, nullptr);
  vingt->SetTaux(2100);
  const TExercice* derniere = b->TableExercice->ExerciceTrie(b->TableExercice->Nombre() - 1);
  ASSERT_NE(b->SoldesExercices().Soldes(derniere), nullptr);
  EXPECT_EQ(b->SoldesExercices().Ecarts(), "");
  EXPECT_NE(Recalcules(*b), avant);
}

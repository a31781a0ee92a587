// The fiscal years' kept ends follow the changes of a generated
// establishment: random edits of payments, stays, sales, expenses and
// movements (amounts, days moved across years, deletions), of the tariffs
// (a night's, a meal's, a service's, a gift box's value), of a guest in its
// form and of the VAT option, each followed by every year's end and every
// document's part as kept and as a full walk computes them; and by every
// kept listing of the middle and the last year (the general ledger, the
// income statement, the sales and bank journals, the bank account's
// listing and detail), kept from one edit to the next (their rows brought
// up to date by the documents noted) and built afresh. A document's change keeps the years (each end brought up to
// date by what the document brings now), and so does a change of the
// tariffs (the sales whose invoices it moved); a change of the option walks
// them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Horloge.h"
#include "model/ComposantTarif.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Prestation.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "accounting/AffDetailBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/PreparationLivres.h"
#include "model/livres/SoldesExercice.h"
#include "support/Sanitizers.h"
#include "support/Support.h"
#include "support/TarifsEcrans.h"
#include "support/MontantPaiement.h"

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
  // A generated establishment of three years.
  void Generer(int Unites, int Hotes, int Noms) {
    generation::TTaille taille;
    taille.Unites = Unites;
    taille.Annees = 3;
    taille.Hotes = Hotes;
    taille.Noms = Noms;
    B = generation::Generer(taille);
  }
  // A day of any of the years.
  TJour JourAuHasard() {
    const TTableExercice& t = *B->TableExercice;
    const TJour debut = t.ExerciceTrie(0)->Debut, fin = t.ExerciceTrie(t.Nombre() - 1)->Fin;
    return debut + TJour(Hasard() % uint32_t(fin - debut + 1));
  }

  static std::vector<TSejour*> SejoursDe(TVente& V) {
    return ListeParcourue<TSejour>([&](void* P, TFonctionParcours F) { return V.PourChaqueSejour(P, F); });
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
  // The rows of an income statement and its accounts' amounts.
  static std::vector<std::string> Lignes(const TTableDataResultat& T) {
    std::vector<std::string> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TDataResultat& d = *T.LigneTriee(i);
      r.push_back(d.LibelleCharge + "|" + d.MontantCharge + "|" + d.MontantChargePrecedent + "|" + d.LibelleProduit +
                  "|" + d.MontantProduit + "|" + d.MontantProduitPrecedent);
    }
    for (int i = 0; i < T.Comptes->Nombre(); ++i) {
      const auto* c = static_cast<const TResultatCompte*>(T.Comptes->Article(i, 0, false));
      r.push_back(std::to_string(c->IdCompte) + "|" + std::to_string(c->IdExercice) + "|" + std::to_string(c->Total));
    }
    return r;
  }
  // The rows and totals of an entry listing and of a balance sheet detail.
  static std::vector<std::string> Lignes(const TTableEcriture& T) {
    std::vector<std::string> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture& e = *T.Ligne(i);
      r.push_back(std::to_string(e.Genre) + "|" + std::to_string(e.Date) + "|" + e.Code() + "|" + e.NumeroPiece() +
                  "|" + e.Libelle() + "|" + (e.Compte ? e.Compte->Numero : "-") + "|" + std::to_string(e.Debit) + "|" +
                  std::to_string(e.Credit) + "|" + std::to_string(e.Solde));
    }
    r.push_back(std::to_string(T.DebitGeneral) + "|" + std::to_string(T.CreditGeneral) + "|" +
                std::to_string(T.SoldeGeneral));
    return r;
  }
  static std::vector<std::string> Lignes(const TTableDetailCompte& T) {
    std::vector<std::string> r;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TDetailCompte& d = *T.Ligne(i);
      r.push_back(std::to_string(d.Genre) + "|" + std::to_string(d.Date) + "|" + d.Lettrage + "|" + d.Libelle + "|" +
                  d.NumeroPiece + "|" + (d.Compte ? d.Compte->Numero : "-") + "|" + std::to_string(d.Debit) + "|" +
                  std::to_string(d.Credit) + "|" + std::to_string(d.Solde));
    }
    r.push_back(std::to_string(T.TotalDebit) + "|" + std::to_string(T.TotalCredit) + "|" + std::to_string(T.Solde));
    return r;
  }
  // The kept journals (sales, bank), the kept listing and detail of the
  // bank account, each brought up to date as a screen brings it, against
  // ones filled afresh.
  struct TListesGardees {
    TTableEcritureJournal Ventes, Banque;
    TTableEcritureCompte Compte;
    TTableDetailCompte Detail;
  };
  void RemplirListes(TListesGardees& L, TCompte* Compte) {
    for (TTableEcriture* t : {static_cast<TTableEcriture*>(&L.Ventes), static_cast<TTableEcriture*>(&L.Banque),
                              static_cast<TTableEcriture*>(&L.Compte)})
      t->BaseEcritures = B.get();
    L.Detail.BaseEcritures = B.get();
    L.Ventes.RemplirJournalVentes(B->TableJournaux->JournalVentes());
    L.Banque.RemplirJournalBanque(B->TableJournaux->ChercherParGenre(TJournal::GenreBanque));
    L.Compte.RemplirComptes({Compte});
    L.Detail.Compte = nullptr;
    L.Detail.SetCompte(Compte);
  }
  void ComparerListes(TListesGardees& Gardees, TCompte* Compte) {
    RemplirListes(Gardees, Compte);
    TListesGardees fraiches;
    RemplirListes(fraiches, Compte);
    EXPECT_EQ(Lignes(Gardees.Ventes), Lignes(fraiches.Ventes));
    EXPECT_EQ(Lignes(Gardees.Banque), Lignes(fraiches.Banque));
    EXPECT_EQ(Lignes(Gardees.Compte), Lignes(fraiches.Compte));
    EXPECT_EQ(Lignes(Gardees.Detail), Lignes(fraiches.Detail));
  }
  // The kept income statement brought up to date against one computed
  // afresh; answers whether it walked its years to do so.
  bool ComparerResultat(TTableDataResultat& Garde) {
    const size_t avant = Patience.Titres.size();
    Garde.Calculer();
    const bool parcouru = Patience.Titres.size() > avant;
    TTableDataResultat frais(B.get());
    frais.SetExercice(Garde.Exercice());
    EXPECT_EQ(Lignes(Garde), Lignes(frais));
    return parcouru;
  }
};

// The walk's kinds of change in parts, each on a base of its own, under the
// sanitizers (where each kind is made once): the parts of the test program
// share them. The main build walks every kind on one base.
constexpr int PartiesGenres = SousSanitizers ? 3 : 1;

class SoldesGardesParties : public SoldesGardes, public testing::WithParamInterface<int> {};

TEST_P(SoldesGardesParties, LesFinsDExercicesGardeesSontCellesDUnParcoursComplet) {
  // Under the sanitizers a smaller house: every listing of two years is
  // filled afresh at each step.
  if (SousSanitizers)
    Generer(3, 150, 15);
  else
    Generer(6, 300, 30);
  ASSERT_GE(B->TableExercice->Nombre(), 3);
  // The kept ends are compared here, edit by edit, instead of by the
  // checking mode's stop.
  SetVerificationPrix(false);
  // The walk writes tariffs and gift boxes that validated invoices use, as
  // no screen may, so that the kept ends follow every kind of write.
  const THistoireTarifs histoire;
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
  // The income statement of that year and the year before, kept too.
  TTableDataResultat resultat(B.get());
  resultat.SetExercice(B->ExerciceCourant());
  ASSERT_GT(resultat.Comptes->Nombre(), 0);
  const TCompte* autreCompte = B->TableCompte->ChercherParNumero("70612");
  ASSERT_NE(autreCompte, nullptr);
  // The journals and the bank account's listing and detail of that year,
  // kept too.
  TCompte* banque = B->TableCompte->ChercherParNumero("5121");
  ASSERT_NE(banque, nullptr);
  TListesGardees listes;
  RemplirListes(listes, banque);
  ASSERT_GT(listes.Ventes.Nombre(), 100);
  // The same listings of the last year, kept too: each year selected
  // while its listings are looked at, as the screens see it.
  const int32_t idMilieu = B->TableExercice->ExerciceTrie(1)->Id;
  const auto annee = [&](int32_t Id) { B->TableExercice->SelectionnerSeul(Id); };
  annee(derniere->Id);
  TTableData grandLivreDernier;
  grandLivreDernier.BaseDonnees = B.get();
  grandLivreDernier.Calculer();
  TTableDataResultat resultatDernier(B.get());
  resultatDernier.SetExercice(B->ExerciceCourant());
  TListesGardees listesDernieres;
  RemplirListes(listesDernieres, banque);
  ASSERT_GT(listesDernieres.Ventes.Nombre(), 100);
  annee(idMilieu);
  const auto comparerDerniere = [&] {
    annee(derniere->Id);
    ComparerGrandLivre(grandLivreDernier, IdsEcritures(grandLivreDernier));
    ComparerResultat(resultatDernier);
    ComparerListes(listesDernieres, banque);
    annee(idMilieu);
  };

  enum { Montant, DatePaiement, SuppressionPaiement, Remise, SuppressionVente, MontantDepense, DateDepense,
         SuppressionDepense, NouveauMouvement, SuppressionMouvement, Tarif, MontantTarif, MontantRepas,
         MontantPrestation, ValeurCoffret, Hote, OptionTVA, NouvelleVente, Genres };
  const char* Noms[Genres] = {"montant d'un paiement", "paiement changé d'année", "paiement supprimé",
                              "remise d'un séjour",    "vente supprimée",         "montant d'une dépense",
                              "dépense changée d'année", "dépense supprimée",     "mouvement ajouté",
                              "mouvement supprimé",    "compte d'un tarif",       "montant d'un tarif",
                              "prix d'un repas",       "prix d'une prestation",   "valeur d'un coffret",
                              "hôte modifié dans sa fiche", "option TVA",
                              "vente nouvelle du planning"};
  std::vector<TVille*> villes;
  for (const char* v : {"Lyon", "Nantes", "Brest"}) villes.push_back(B->TableVille->AjouterVille(v));
  int faits[Genres] = {};
  // The kinds of this part.
  const int premier = Genres * GetParam() / PartiesGenres, dernier = Genres * (GetParam() + 1) / PartiesGenres;
  const int genres = dernier - premier;
  // Under the sanitizers every kind once and no step at random (those
  // steps are the first ones of the main build's walk, which takes every
  // kind on one base).
  const int Pas = SousSanitizers ? genres : 120;
  for (int pas = 0; pas < Pas; ++pas) {
    // Every kind twice first, then at random.
    const int genre = premier + (pas < 2 * genres ? pas % genres : int(Hasard() % unsigned(genres)));
    const std::set<int32_t> avant = IdsEcritures(grandLivre);
    SCOPED_TRACE(std::string("pas ") + std::to_string(pas) + " : " + Noms[genre]);
    bool fait = false;
    switch (genre) {
      case Montant:
        // As the payment dialog stores it (refused on a validated invoice).
        for (int essai = 0; essai < 400 && !fait; ++essai)
          if (TPaiement* p = auHasard<TPaiement>(*B->TablePaiement);
              p && p->Vente() && p->Vente()->Facture() && p->Vente()->Facture()->NonValidee()) {
            TSaisiePaiement saisie = SaisiePaiement(*p);
            saisie.Montant += 1 + int32_t(Hasard() % 5000);
            fait = EnregistrerPaiement(*p, saisie);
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
        // As the sale's editor sets it: a validated invoice re-issued.
        if (TVente* v = auHasard<TVente>(*B->TableVente)) {
          const std::vector<TSejour*> sejours = SejoursDe(*v);
          fait = !sejours.empty() && v->FixerMontantRemiseHebergement(sejours.front(), int32_t(Hasard() % 3000));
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
      case NouvelleVente:
        // As the planning makes it: the sale, its stay in a unit, a payment.
        if (auto* h = auHasard<THote>(*B->TableHote); h && B->TableHebergement->Nombre() > 0) {
          const TJour j = JourAuHasard();
          TVente* v = B->TableVente->CreerVente(h->Id, j, 0);
          TSaisiePaiement saisie;
          saisie.Montant = 1000 + int32_t(Hasard() % 20000);
          saisie.Date = j;
          fait = v && v->AjouterSejour(j, j + 1 + TJour(Hasard() % 4), auHasard<THebergement>(*B->TableHebergement)) &&
                 v->AjouterNouveauPaiement(saisie) != nullptr;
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
          fait = c->SetMontant(c->Montant() + 100 + int32_t(Hasard() % 900));
        }
        break;
      case MontantRepas:
        // A meal's price: not a unit's, every invoice priced again.
        if (auto* c = auHasard<TComposantTarif>(*B->TableComposantTarifRepas)) {
          fait = c->SetMontant(c->Montant() + 50 + int32_t(Hasard() % 200));
        }
        break;
      case MontantPrestation:
        // A service's price: the invoices that bill it alone priced again.
        if (auto* c = auHasard<TComposantTarif>(*B->TableComposantTarifPrestation)) {
          fait = c->SetMontant(c->Montant() + 50 + int32_t(Hasard() % 200));
        }
        break;
      case ValeurCoffret:
        // As the gift box's form writes it: its vouchers' sales.
        if (auto* c = auHasard<TCoffretCadeau>(*B->TableCoffretCadeau)) {
          // Refused, nothing written, while a validated invoice shows it.
          const int32_t valeur = c->Valeur() + 500 + int32_t(Hasard() % 2000);
          fait = c->FixerValeurEtCommission(valeur, c->Commission() + 100);
        }
        break;
      case Hote:
        // As the guest's form writes it: its name, a phone, its city.
        for (int essai = 0; essai < 400 && !fait; ++essai)
          if (THote* h = auHasard<THote>(*B->TableHote); h && h->AVentes()) {
            switch (Hasard() % 3) {
              case 0: B->TableHote->SetNom(h, "Nom " + std::to_string(pas)); break;
              case 1: h->FixerTexte(&THote::Tel1, "06 00 00 00 " + std::to_string(pas % 100)); break;
              default: h->SetVille(villes[Hasard() % villes.size()]); break;
            }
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
    if (genre == Tarif || genre == MontantTarif || genre == MontantRepas || genre == MontantPrestation ||
        genre == OptionTVA) {
      EXPECT_EQ(gardees, 0u);
    } else if (genre != SuppressionPaiement && genre != SuppressionVente) {
      EXPECT_GT(gardees, avant.size() / 2);
    }
    // The income statement takes out and puts back what the changed
    // document brings; a tariff's or the option's change walks its years.
    const bool parcouru = ComparerResultat(resultat);
    if (genre == Montant || genre == DatePaiement || genre == Remise || genre == DateDepense ||
        genre == NouveauMouvement || genre == SuppressionMouvement) {
      EXPECT_FALSE(parcouru);
    }
    if (genre == OptionTVA) {
      EXPECT_TRUE(parcouru);
    }
    // So are the journals and the account's listing and detail, and every
    // listing of the last year.
    ComparerListes(listes, banque);
    comparerDerniere();
    EXPECT_EQ(Differences(), 0);
  }
  for (int g = premier; g < dernier; ++g) EXPECT_GT(faits[g], 0) << Noms[g];
  if (GetParam() != PartiesGenres - 1) return;
  // The checking mode walks every year again and compares, each document's
  // part and each invoice's figures too: it stops the program on a
  // difference, here after the changes a guest's form, the rates view and
  // a gift box's form make.
  SetVerificationPrix(true);
  ASSERT_NE(PremierPaiementModifiable(*B->TablePaiement), nullptr);
  EXPECT_TRUE(EnregistrerMontant(*PremierPaiementModifiable(*B->TablePaiement), 777));
  EXPECT_NE(soldes.Soldes(derniere), nullptr);
  const std::function<void()> ecrans[] = {
      [&] {
        for (TKOVAArticle* a : B->TableVente->Articles)
          if (THote* h = static_cast<TVente*>(a)->Hote()) {
            B->TableHote->SetNom(h, "Verifie");
            h->FixerTexte(&THote::Tel2, "02 98 00 00 00");
            return;
          }
      },
      [&] {
        auto* c = static_cast<TComposantTarif*>(B->TableComposantTarifPrestation->ArticleParPosition(0));
        c->SetMontant(c->Montant() + 300);
      },
      [&] {
        auto* c = static_cast<TCoffretCadeau*>(B->TableCoffretCadeau->ArticleParPosition(0));
        c->SetValeur(c->Valeur() + 300);
      },
  };
  for (const auto& changer : ecrans) {
    changer();
    B->SetModifie(false);
    EXPECT_NE(soldes.Soldes(derniere), nullptr);
    ComparerGrandLivre(grandLivre, IdsEcritures(grandLivre));
    ComparerResultat(resultat);
    ComparerListes(listes, banque);
    comparerDerniere();
  }
}

INSTANTIATE_TEST_SUITE_P(Genres, SoldesGardesParties, testing::Range(0, PartiesGenres));

// Each change as a screen makes it reaches only what it changes, with the
// checking mode off (as users run): the pricing and passation stamps stay
// (no invoice priced again for a document's change, no year forgotten), the
// years stay kept from one question to the next, and what they keep is
// what a full walk gives. A re-issued invoice (the editor's discount on a
// validated sale), its copies, a credit note, a payment entered or changed
// in the payment dialog's way, an expense's day, a new dated tariff of a
// meal, a unit's night price, a service's tariff and name, a stay
// package's price, a gift box's
// value, a unit's meters and name, and a guest's name, phone and city as
// their forms write them.
TEST_F(SoldesGardes, UnChangementFaitCommeLesEcransGardeLesAnnees) {
  Generer(4, 200, 20);
  const TTableExercice& exercices = *B->TableExercice;
  ASSERT_GE(exercices.Nombre(), 3);
  SetVerificationPrix(false);
  TSoldesExercices& soldes = B->SoldesExercices();
  const TExercice* premiere = exercices.ExerciceTrie(0);
  const TExercice* derniere = exercices.ExerciceTrie(exercices.Nombre() - 1);
  const TExercice* milieu = exercices.ExerciceTrie(1);
  // A validated sale of the middle year with a stay, and a payment of a
  // sale whose invoice is not validated.
  TVente* validee = nullptr;
  for (TKOVAArticle* a : B->TableVente->Articles)
    if (auto* v = static_cast<TVente*>(a); v->IdExercice == milieu->Id && v->Facture() && v->Facture()->Validee() &&
                                            !SejoursDe(*v).empty()) {
      validee = v;
      break;
    }
  ASSERT_NE(validee, nullptr);
  TPaiement* libre = nullptr;
  for (TKOVAArticle* a : B->TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Vente() && p->Vente()->Facture() && p->Vente()->Facture()->NonValidee()) {
      libre = p;
      break;
    }
  ASSERT_NE(libre, nullptr);
  const TTarifCompose* repas =
      B->TableTarifRepas->Nombre() > 0 ? static_cast<TTarifCompose*>(B->TableTarifRepas->ArticleParPosition(0)) : nullptr;
  ASSERT_NE(repas, nullptr);
  const TTarifCompose* prestation = B->TableTarifPrestation->Nombre() > 0
                                        ? static_cast<TTarifCompose*>(B->TableTarifPrestation->ArticleParPosition(0))
                                        : nullptr;
  ASSERT_NE(prestation, nullptr);
  ASSERT_GT(B->TableRelationFacturePrestation->Nombre(), 0);
  THote* hote = validee->Hote();
  ASSERT_NE(hote, nullptr);
  TVille* ville = B->TableVille->AjouterVille("Quimper");
  TCoffretCadeau* coffret = nullptr;
  for (TKOVAArticle* a : B->TableRelationFactureCoffret->Articles)
    if ((coffret = B->TableCoffretCadeau->CoffretParId(static_cast<TRelationFactureCoffret*>(a)->IdCoffret()))) break;
  ASSERT_NE(coffret, nullptr);
  // A stay package, priced and booked on a stay of the middle year.
  TForfaitSejour* forfait = B->TableForfaitSejour->NouveauForfait();
  ASSERT_NE(forfait, nullptr);
  TTarifCompose* tarifForfait = forfait->Tarif(milieu->Debut);
  ASSERT_NE(tarifForfait, nullptr);
  ASSERT_FALSE(tarifForfait->Composants().empty());
  tarifForfait->Composants().front()->SetMontant(30000);
  bool reserve = false;
  for (TKOVAArticle* a : B->TableVente->Articles)
    if (auto* v = static_cast<TVente*>(a); !reserve && v != validee && v->IdExercice == milieu->Id && !SejoursDe(*v).empty())
      reserve = v->AjouterForfaitSejour(SejoursDe(*v).front(), forfait);
  ASSERT_TRUE(reserve);
  // A water meter read on a stay of the middle year, in a unit without
  // meters: the unit's form then turns them on.
  TSejour* releve = nullptr;
  for (TKOVAArticle* a : B->TableVente->Articles)
    if (auto* v = static_cast<TVente*>(a); !releve && v != validee && v->IdExercice == milieu->Id && !SejoursDe(*v).empty())
      releve = SejoursDe(*v).front();
  ASSERT_NE(releve, nullptr);
  ASSERT_NE(releve->Hebergement(), nullptr);
  ASSERT_EQ(releve->Hebergement()->AvecCompteur(), 0);
  TCompteur* eau = B->TableCompteur->NouveauCompteur();
  ASSERT_NE(eau, nullptr);
  eau->Tarif(milieu->Debut)->Composants().front()->SetMontant(15);
  ASSERT_NE(B->TableSupplementCompteur->FixerReleves(releve->Id, eau->Id, 1200, 1150), nullptr);

  const struct {
    const char* Nom;
    std::function<bool()> Faire;
  } cas[] = {
      {"remise d'une vente validée (facture réémise)",
       [&] { return validee->FixerMontantRemiseHebergement(SejoursDe(*validee).front(), 1234); }},
      {"remise du séjour copié sur la facture réémise",
       [&] { return validee->FixerMontantRemiseHebergement(SejoursDe(*validee).front(), 2000); }},
      {"avoir", [&] { return B->TableFactureAvoir->CreerAvoir(validee->Id, 500) != nullptr; }},
      {"paiement modifié dans la fenêtre de paiement", [&] {
         TSaisiePaiement saisie = SaisiePaiement(*libre);
         saisie.Montant += 300;
         return EnregistrerPaiement(*libre, saisie);
       }},
      {"paiement ajouté dans la fenêtre de paiement", [&] {
         TSaisiePaiement saisie = SaisiePaiement(*libre);
         saisie.Montant = 700;
         return validee->AjouterNouveauPaiement(saisie) != nullptr;
       }},
      {"dépense redatée", [&] {
         auto* d = static_cast<TDepense*>(B->TableDepense->ArticleParPosition(B->TableDepense->Nombre() / 2));
         return B->TableDepense->Redater(d, d->Date + 1);
       }},
      {"nouveau tarif d'un repas", [&] {
         TJour j = std::max(B->TableTarifRepas->PremierJourNouveauTarif(repas->IdElement(), repas->IdNiveau(),
                                                                        repas->IdSaison()),
                            Aujourdhui());
         TTarifCompose* t = B->TableTarifRepas->AjouterTarif(j, repas->IdElement(), repas->IdSaison(), repas->IdNiveau());
         while (!t && j < derniere->Fin) t = B->TableTarifRepas->AjouterTarif(++j, repas->IdElement(), repas->IdSaison(), repas->IdNiveau());
         if (!t) return false;
         for (TKOVAArticle* a : B->TableComposantTarifRepas->Articles)
           if (auto* c = static_cast<TComposantTarif*>(a); c->IdTarif() == t->Id) c->SetMontant(2500);
         return true;
       }},
      // A night's price that no validated invoice uses, as the rates view
      // takes it.
      {"prix d'une nuit", [&] {
         TTableTarifCompose& nuits = *B->TableTarifHebergement;
         const auto* t = static_cast<const TTarifCompose*>(nuits.ArticleParPosition(0));
         TTarifCompose* n = nuits.AjouterEvolution(nuits.PremierJourEvolution(*t) + 1, t->IdElement(), t->IdSaison(), t->IdNiveau());
         return n && n->Composants().front()->SetMontant(n->Composants().front()->Montant() + 100);
       }},
      {"prix d'une prestation", [&] {
         TTableTarifCompose& t = *B->TableTarifPrestation;
         TTarifCompose* n = t.AjouterEvolution(t.PremierJourEvolution(*prestation) + 1, prestation->IdElement(),
                                               prestation->IdSaison(), prestation->IdNiveau());
         return n && n->Composants().front()->SetMontant(n->Composants().front()->Montant() + 700);
       }},
      {"prix d'un forfait de séjour", [&] {
         tarifForfait->Composants().front()->SetMontant(32500);
         return true;
       }},
      {"nom d'une prestation", [&] {
         return static_cast<bool>(B->TablePrestation->PrestationParId(prestation->IdElement())->Renommer("Balnéo"));
       }},
      // A box no validated invoice shows (one a validated invoice shows
      // keeps its value), as its form writes it.
      {"valeur d'un coffret", [&] {
         TCoffretCadeau* c = B->TableCoffretCadeau->AjouterCoffret(coffret->IdPartenaire, "Nouveau coffret", 5000, 0);
         if (!c) return false;
         return c->FixerValeurEtCommission(c->Valeur() + 1000, c->Commission() + 100);
       }},
      {"compteurs d'un hébergement", [&] {
         const TFacture* f = B->TableFacture->FactureParId(releve->IdFacture());
         const int32_t avant = f ? f->Prix().TotalDu : 0;
         releve->Hebergement()->SetAvecCompteur(1);
         return f && f->Prix().TotalDu != avant;
       }},
      {"nom d'un hébergement", [&] {
         return static_cast<bool>(B->TableHebergement->Renommer(releve->Hebergement(), "Chalet des Pins"));
       }},
      {"vente nouvelle du planning, son séjour et son paiement", [&] {
         const TJour j = milieu->Debut + 60;
         TVente* v = B->TableVente->CreerVente(hote->Id, j, 0);
         if (!v || !v->AjouterSejour(j, j + 2, releve->Hebergement())) return false;
         TSaisiePaiement saisie;
         saisie.Montant = 5000;
         saisie.Date = j;
         return v->AjouterNouveauPaiement(saisie) != nullptr;
       }},
      {"nom d'un hôte", [&] {
         B->TableHote->SetNom(hote, "Autrenom");
         return true;
       }},
      {"téléphone et ville d'un hôte", [&] {
         hote->FixerTexte(&THote::Tel1, "06 12 34 56 78");
         hote->SetVille(ville);
         return true;
       }},
  };
  ASSERT_NE(soldes.Soldes(derniere), nullptr);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const uint64_t passation = B->EstampillePassation();
    ASSERT_TRUE(c.Faire());
    B->SetModifie(false);
    EXPECT_EQ(B->EstampillePassation(), passation);
    EXPECT_TRUE(soldes.EstGarde(premiere));
    EXPECT_EQ(soldes.DocumentsAParcourir(derniere), 0);
    ASSERT_NE(soldes.Soldes(derniere), nullptr);
    // Kept from one question to the next.
    EXPECT_TRUE(soldes.EstGarde(premiere));
    EXPECT_TRUE(soldes.EstGarde(derniere));
    EXPECT_EQ(Differences(), 0);
  }
}

// Forgetting the years from one on keeps those before it, and what is
// walked again joins them as a full walk gives it.
TEST_F(SoldesGardes, OublierDepuisUneAnneeGardeLesPrecedentes) {
  Generer(3, 100, 20);
  SetVerificationPrix(false);
  const TTableExercice& exercices = *B->TableExercice;
  ASSERT_GE(exercices.Nombre(), 3);
  TSoldesExercices& soldes = B->SoldesExercices();
  const TExercice* derniere = exercices.ExerciceTrie(exercices.Nombre() - 1);
  ASSERT_NE(soldes.Soldes(derniere), nullptr);
  soldes.OublierDepuis(1);
  EXPECT_TRUE(soldes.EstGarde(exercices.ExerciceTrie(0)));
  EXPECT_FALSE(soldes.EstGarde(exercices.ExerciceTrie(1)));
  EXPECT_GT(soldes.DocumentsAParcourir(derniere), 0);
  EXPECT_EQ(Differences(), 0);
}

// A write that notes nothing, reported with a noted one (a movement's
// amount set in place in the first year, a payment's date moved in the
// last), may reach any year: the checking mode walks every kept year again
// and stops on the first year's stale end, not only on the year asked.
TEST_F(SoldesGardes, LeModeVerificationParcourtChaqueAnneeApresUneEcritureNonNotee) {
  Generer(3, 100, 20);
  const TTableExercice& exercices = *B->TableExercice;
  ASSERT_GE(exercices.Nombre(), 3);
  SetVerificationPrix(true);
  const TExercice* premiere = exercices.ExerciceTrie(0);
  const TExercice* derniere = exercices.ExerciceTrie(exercices.Nombre() - 1);
  ASSERT_NE(B->SoldesExercices().Soldes(derniere), nullptr);
  TMouvementCompte* mouvement = nullptr;
  for (TKOVAArticle* a : B->TableMouvementCompte->Articles)
    if (auto* m = static_cast<TMouvementCompte*>(a); m->IdExercice == premiere->Id && m->Montant > 0) mouvement = m;
  ASSERT_NE(mouvement, nullptr);
  TPaiement* paiement = nullptr;
  for (TKOVAArticle* a : B->TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() > derniere->Debut + 1 && p->Date() <= derniere->Fin) paiement = p;
  ASSERT_NE(paiement, nullptr);
  EXPECT_DEATH(
      {
        mouvement->Montant += 100;
        B->TablePaiement->FixerDate(paiement, paiement->Date() - 1);
        B->SetModifie(false);
        B->SoldesExercices().Soldes(derniere);
      },
      "perime");
}

// Tariff changes at random, each made as its screen makes it: what the
// screens' checks let through moves no validated invoice, what they refuse
// is left as it was, and the kept ends stay those of a full walk.
TEST_F(SoldesGardes, UnTarifChangeCommeLesEcransLaisseLesFacturesValidees) {
  Generer(4, 200, 20);
  SetVerificationPrix(false);
  const std::vector<TFiguresValidee> avant = FiguresValidees(*B);
  ASSERT_GT(avant.size(), 20u);
  ASSERT_EQ(Differences(), 0);
  int faits = 0, refuses = 0;
  for (int pas = 0; pas < 40; ++pas) {
    SCOPED_TRACE("pas " + std::to_string(pas));
    // Tried until the screens let one through.
    TChangementTarif c = TChangementTarif::Rien;
    for (int essai = 0; essai < 400 && c != TChangementTarif::Fait; ++essai) {
      c = ChangerTarifCommeEcran(*B, Hasard);
      refuses += c == TChangementTarif::Refuse;
    }
    B->SetModifie(false);
    faits += c == TChangementTarif::Fait;
    EXPECT_TRUE(FiguresValidees(*B) == avant);
    EXPECT_EQ(Differences(), 0);
  }
  EXPECT_EQ(faits, 40);
  EXPECT_GT(refuses, 0);
}

}  // namespace

// A year's walk in parts, each ending at the first "no" of its budget (a
// count of pieces here, the time left in the preparation): no part asks
// past it, each year takes several parts, and the ends and documents' parts
// are those of a walk in one go; so they are when, between two parts, a
// payment of the year under way changes, an expense it walked already is
// deleted, a question walks the last year in one go, or the kept ends are
// forgotten.
TEST_F(SoldesGardes, UneAnneeParcourueEnPartiesDonneLesFinsDUnParcoursComplet) {
  const struct {
    const char* Nom;
    std::function<void(TKOVABase&)> Changer;
  } cas[] = {
      {"sans changement", [](TKOVABase&) {}},
      {"paiement de l'année en cours ajouté",
       [](TKOVABase& T) {
         // Its invoices validated, a sale of the year takes one more
         // payment, recorded as the payment dialog records it, on the day
         // and in the statements of one it has.
         const TExercice* e = T.TableExercice->ExerciceTrie(1);
         for (TKOVAArticle* a : T.TablePaiement->Articles)
           if (auto* p = static_cast<TPaiement*>(a);
               p->Date() >= e->Debut && p->Date() <= e->Fin && p->Vente() && !p->Vente()->Verrouillee) {
             TSaisiePaiement Saisie = SaisiePaiement(*p);
             Saisie.Montant = 1234;
             EXPECT_NE(p->Vente()->AjouterNouveauPaiement(Saisie), nullptr);
             return;
           }
         ADD_FAILURE() << "aucun paiement";
       }},
      {"dépense de l'année en cours déjà parcourue supprimée",
       [](TKOVABase& T) {
         const int32_t id = T.TableExercice->ExerciceTrie(1)->Id;
         const std::vector<TDepense*> depenses = ListeParcourue<TDepense>([&](void* P, TFonctionParcours F) {
           return T.TableDepense->ParcourirExerciceId(id, P, F, nullptr);
         });
         ASSERT_FALSE(depenses.empty());
         TDepense* d = depenses.front();
         EXPECT_TRUE(T.TableDepense->SupprimerDepense(d));
       }},
      {"dernière année demandée",
       [](TKOVABase& T) {
         const TTableExercice& t = *T.TableExercice;
         EXPECT_NE(T.SoldesExercices().Soldes(t.ExerciceTrie(t.Nombre() - 1)), nullptr);
       }},
      {"soldes oubliés", [](TKOVABase& T) { T.SoldesExercices().Oublier(); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    Generer(3, 100, 20);
    SetVerificationPrix(false);
    const TTableExercice& exercices = *B->TableExercice;
    ASSERT_GE(exercices.Nombre(), 3);
    TSoldesExercices& soldes = B->SoldesExercices();
    // What the generation asked of the books forgotten: every year walked
    // here.
    soldes.Oublier();
    constexpr int Budget = 20;
    int demandes = 0;
    const std::function<bool()> continuer = [&] { return ++demandes < Budget; };
    int parties = 0;
    // The change comes in the middle of the second year's walk.
    bool change = false;
    int partiesPremiere = 0;
    for (; parties < 100000; ++parties) {
      demandes = 0;
      if (!soldes.AvancerParcours(continuer)) break;
      EXPECT_LE(demandes, Budget);
      if (partiesPremiere == 0 && soldes.EstGarde(exercices.ExerciceTrie(0))) partiesPremiere = parties + 1;
      if (!change && partiesPremiere > 0 && parties == partiesPremiere + 1) {
        EXPECT_FALSE(soldes.EstGarde(exercices.ExerciceTrie(1)));
        change = true;
        c.Changer(*B);
      }
    }
    EXPECT_TRUE(change);
    EXPECT_GT(partiesPremiere, 2);
    for (int i = 0; i < exercices.Nombre(); ++i) EXPECT_TRUE(soldes.EstGarde(exercices.ExerciceTrie(i))) << i;
    EXPECT_EQ(Differences(), 0);
  }
}

// The preparation of a generated establishment in steps of no time: each
// step walks one part of a year (a document's postings), never a year
// whole, and the ends are those of a walk from nothing.
TEST_F(SoldesGardes, LaPreparationParcourtLesAnneesParPetitesParties) {
  Generer(3, 100, 20);
  SetVerificationPrix(false);
  const TTableExercice& exercices = *B->TableExercice;
  B->SoldesExercices().Oublier();
  TPreparationLivres& p = B->PreparationLivres();
  int pas = 1;
  while (!p.Avancer(std::chrono::nanoseconds(0))) ASSERT_LT(++pas, 1000000);
  // One step an invoice, then one a document of the years.
  int64_t documents = 0;
  for (int i = 0; i < exercices.Nombre(); ++i) {
    const int32_t id = exercices.ExerciceTrie(i)->Id;
    documents += int64_t{B->TableVente->CompterExercice(id)} + B->TableDepense->CompterParExerciceId(id);
  }
  EXPECT_GE(pas, B->TableVente->Nombre() + documents);
  for (int i = 0; i < exercices.Nombre(); ++i) EXPECT_TRUE(B->SoldesExercices().EstGarde(exercices.ExerciceTrie(i)));
  EXPECT_EQ(Differences(), 0);
}

// What a write to each stored table reaches (model/NotesLivres), proved by
// a write: on a generated establishment of three years, with the checking
// mode off (as users run), a record of each table is taken out, changed in
// place or added as the screens do it, then every kept figure it may reach
// is compared with a fresh computation: each invoice's figures, each year's
// end, and each books screen's table kept as the screens keep it
// (GardesEcrans: the general ledger, the income statement and balance
// sheet, the sales and bank journals, the bank account's listing and
// detail, the movements of a bank statement), all of the middle year. A row
// routed to a narrower reach than its write needs leaves one of them
// stale; a row routed to the whole books where it declares a narrower one
// is counted and printed. The VAT option, no table's, follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "accounting/AffDetailBilan.h"
#include "accounting/AffMouvementBancaire.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NotesLivres.h"
#include "model/OccupationSejour.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/ReleveBancaire.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "LibKOVA/core/Horloge.h"
#include "model/TarifRetenu.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GardesEcrans.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/SoldesExercice.h"
#include "model/livres/SourceLivres.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class TFicheMereNotes : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

std::vector<std::string> TextesBilan(const TTableDataBilan& T) {
  std::vector<std::string> r;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TDataBilan& d = *T.LigneTriee(i);
    r.push_back(d.LibelleActif + "|" + d.BrutActif + "|" + d.AmortissementActif + "|" + d.NetActif + "|" +
                d.NetActifPrecedent + "|" + d.LibellePassif + "|" + d.MontantPassif + "|" + d.MontantPassifPrecedent);
  }
  return r;
}

std::vector<std::string> TextesBanque(const TTableAffMouvementBancaire& T) {
  std::vector<std::string> r;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffMouvementBancaire& l = *T.Ligne(i);
    r.push_back(std::to_string(l.Genre) + "|" + std::to_string(l.IdArticle) + "|" + std::to_string(l.Date) + "|" +
                l.NumeroPiece + "|" + l.Libelle + "|" + std::to_string(l.MontantEntree) + "|" +
                std::to_string(l.MontantSortie) + "|" + std::to_string(l.Position));
  }
  r.push_back(std::to_string(T.TotalEntree) + "|" + std::to_string(T.TotalSortie));
  return r;
}

class NotesEcritures : public TestKova {
protected:
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  std::unique_ptr<TKOVABase> B;
  TFicheMereNotes Fiche;
  const TExercice* Milieu = nullptr;
  TCompte* Banque = nullptr;
  const TReleveBancaire* Releve = nullptr;
  TJour Hausse = 0;
  // The records taken out, kept alive: what still points to them reads
  // them as they were.
  std::vector<std::unique_ptr<TKOVAArticle>> Retires;

  // One books screen kept as the screens keep it (GardesEcrans): its
  // table brought up to date by its own fill unless its source is the
  // base's now, and the same fill of a new table for the fresh one.
  struct TEcran {
    const char* Nom;
    std::function<std::vector<std::string>(bool Fraiche)> Textes;
  };
  std::vector<TEcran> Ecrans;

  template <class T>
  void Garder(const char* Nom, std::function<std::unique_ptr<T>()> Creer, std::function<void(T&)> Remplir,
              std::function<std::vector<std::string>(const T&)> Textes) {
    auto gardes = std::make_shared<TTablesGardees<T, 1>>();
    auto table = std::make_shared<std::shared_ptr<T>>();
    Ecrans.push_back({Nom, [this, gardes, table, Creer, Remplir, Textes](bool Fraiche) {
                        if (Fraiche) {
                          std::unique_ptr<T> t = Creer();
                          Remplir(*t);
                          return Textes(*t);
                        }
                        if (!*table) *table = gardes->Pour({Milieu->Id}, Creer);
                        gardes->RemplirSiBesoin(**table, *B, Remplir);
                        return Textes(**table);
                      }});
  }

  void SetUpBase() {
    Ecrans.clear();
    Retires.clear();
    generation::TTaille taille;
    taille.Unites = 4;
    taille.Annees = 3;
    taille.Hotes = 200;
    taille.Noms = 20;
    B = generation::Generer(taille);
    Fiche.Base = B.get();
    InstallerFicheMere(&Fiche);
    SetVerificationPrix(false);
    ASSERT_EQ(B->TableExercice->Nombre(), 3);
    Milieu = B->TableExercice->ExerciceTrie(1);
    B->TableExercice->SelectionnerSeul(Milieu->Id);
    // The meals' and supplements' prices raised in the middle year, as the
    // rates view adds a dated tariff: the tariffs in force since have Ids
    // that are not their items' (the tables' Ids no longer line up).
    Hausse = Milieu->Debut + 60;
    for (TTableTarifCompose* t :
         std::initializer_list<TTableTarifCompose*>{B->TableTarifRepas.get(), B->TableTarifSupplement.get()}) {
      std::vector<const TTarifCompose*> anciens;
      for (const TKOVAArticle* a : t->Articles) anciens.push_back(static_cast<const TTarifCompose*>(a));
      for (const TTarifCompose* ancien : anciens) {
        TTarifCompose* n = t->AjouterTarif(Hausse, ancien->IdElement(), ancien->IdSaison(), ancien->IdNiveau());
        ASSERT_NE(n, nullptr);
        ASSERT_FALSE(n->Composants().empty());
        n->Composants().front()->SetMontant(ancien->Montant() + 100);
      }
    }
    Banque = B->TableCompte->ChercherParNumero("5121");
    ASSERT_NE(Banque, nullptr);
    // A statement of the middle year after others of its account: its
    // opening balance is kept.
    Releve = B->TableReleveBancaire->ReleveParDefautDeLaDate(Milieu->Debut + 200);
    ASSERT_NE(Releve, nullptr);
    ASSERT_GT(B->TableReleveBancaire->RangDansCompte(Releve), 0);
    TKOVABase* b = B.get();
    Garder<TTableData>(
        "grand livre",
        [b] {
          auto t = std::make_unique<TTableData>();
          t->BaseDonnees = b;
          return t;
        },
        [](TTableData& T) { T.Calculer(); }, [](const TTableData& T) { return T.TextesLignes(); });
    const TExercice* milieu = Milieu;
    Garder<TTableDataResultat>(
        "compte de résultat", [b] { return std::make_unique<TTableDataResultat>(b); },
        [milieu](TTableDataResultat& T) { T.SetExercice(milieu); },
        [](const TTableDataResultat& T) { return T.TextesLignes(); });
    Garder<TTableDataBilan>(
        "bilan", [b] { return std::make_unique<TTableDataBilan>(b); },
        [milieu](TTableDataBilan& T) { T.SetExercice(milieu); }, TextesBilan);
    auto ecritures = [b] {
      auto t = std::make_unique<TTableEcritureJournal>();
      t->BaseEcritures = b;
      return t;
    };
    Garder<TTableEcritureJournal>(
        "journal des ventes", ecritures,
        [b](TTableEcritureJournal& T) { T.RemplirJournalVentes(b->TableJournaux->JournalVentes()); },
        [](const TTableEcritureJournal& T) { return T.TextesLignes(); });
    Garder<TTableEcritureJournal>(
        "journal de banque", ecritures,
        [b](TTableEcritureJournal& T) {
          T.RemplirJournalBanque(b->TableJournaux->ChercherParGenre(TJournal::GenreBanque));
        },
        [](const TTableEcritureJournal& T) { return T.TextesLignes(); });
    TCompte* banque = Banque;
    Garder<TTableEcritureCompte>(
        "mouvements du compte",
        [b] {
          auto t = std::make_unique<TTableEcritureCompte>();
          t->BaseEcritures = b;
          return t;
        },
        [banque](TTableEcritureCompte& T) { T.RemplirComptes({banque}); },
        [](const TTableEcritureCompte& T) { return T.TextesLignes(); });
    Garder<TTableDetailCompte>(
        "détail du compte",
        [b] {
          auto t = std::make_unique<TTableDetailCompte>();
          t->BaseEcritures = b;
          return t;
        },
        [banque](TTableDetailCompte& T) {
          T.Compte = nullptr;
          T.SetCompte(banque);
        },
        [](const TTableDetailCompte& T) { return T.TextesLignes(); });
    const int32_t releve = Releve->Id;
    Garder<TTableAffMouvementBancaire>(
        "relevé bancaire", [] { return std::make_unique<TTableAffMouvementBancaire>(); },
        [releve](TTableAffMouvementBancaire& T) {
          T.IdReleve = releve;
          T.Remplir(false);
        },
        TextesBanque);
  }

  // Every kept figure against a fresh computation, the years' ends and the
  // screens first, as a books screen is looked at before any invoice; the
  // names of those that differ.
  std::vector<std::string> Perimes() {
    std::vector<std::string> r;
    TSoldesExercices frais(*B);
    for (int i = 0; i < B->TableExercice->Nombre(); ++i) {
      const TExercice* e = B->TableExercice->ExerciceTrie(i);
      const TSoldesExercice* garde = B->SoldesExercices().Soldes(e);
      const TSoldesExercice* calcule = frais.Soldes(e);
      if (!garde || !calcule || !(*garde == *calcule)) r.push_back("fin de l'exercice " + std::to_string(e->Id));
    }
    for (const TEcran& e : Ecrans) {
      const std::vector<std::string> garde = e.Textes(false), fraiche = e.Textes(true);
      if (garde != fraiche) r.push_back(e.Nom);
    }
    // The invoices last: the books asked first see only what the write
    // noted (an invoice priced again marks its sale when it moved).
    for (const TKOVAArticle* a : B->TableFacture->Articles) {
      const auto* f = static_cast<const TFacture*>(a);
      const TPrixFacture garde = f->Prix();
      if (const char* champ = garde.PremiereDifference(f->CalculerPrix()))
        r.push_back("facture " + std::to_string(f->Id) + " : " + champ);
    }
    return r;
  }

  // The representative write of a table: as the screens make it for the
  // documents and the guests, else records taken out one after the other
  // (each followed by the comparison), at a third and two thirds of the
  // table.
  std::map<std::string, std::function<bool()>> Ecritures() {
    std::map<std::string, std::function<bool()>> e;
    e["TableVente"] = [this] {
      for (TKOVAArticle* a : B->TableVente->Articles)
        if (auto* v = static_cast<TVente*>(a); v->IdExercice == Milieu->Id && B->TableVente->PeutSupprimer(v))
          return B->TableVente->SupprimerVente(v);
      return false;
    };
    e["TablePaiement"] = [this] {
      for (TKOVAArticle* a : B->TablePaiement->Articles)
        if (auto* p = static_cast<TPaiement*>(a);
            p->Date() >= Milieu->Debut && p->Vente() && p->Vente()->Facture() && p->Vente()->Facture()->NonValidee()) {
          return EnregistrerMontant(*p, p->Montant() + 1234);
        }
      return false;
    };
    e["TableDepense"] = [this] {
      auto* d = static_cast<TDepense*>(B->TableDepense->ArticleParPosition(B->TableDepense->Nombre() / 2));
      return d && B->TableDepense->SupprimerDepense(d);
    };
    e["TableMouvementCompte"] = [this] {
      auto* m = static_cast<TMouvementCompte*>(B->TableMouvementCompte->ArticleParPosition(0));
      return m && B->TableMouvementCompte->SupprimerMouvement(m);
    };
    e["TableFacture"] = [this] {
      for (TKOVAArticle* a : B->TableFacture->Articles)
        if (auto* f = static_cast<TFacture*>(a); f->NonValidee() && JourDe(f->Date()) >= Milieu->Debut)
          return f->SetDate(f->Date() + 40);
      return false;
    };
    e["TableFactureAvoir"] = [this] {
      for (TKOVAArticle* a : B->TableVente->Articles)
        if (auto* v = static_cast<TVente*>(a); v->IdExercice == Milieu->Id && v->Facture() && v->Facture()->Validee())
          return B->TableFactureAvoir->CreerAvoir(v->Id, 500) != nullptr;
      return false;
    };
    // A settlement of a sale of the last year paid into the bank account
    // shown, filed in a statement after the one shown, filed in the
    // account's first statement instead: the sale's only piece before the
    // statement shown, whose opening balance moves.
    e["TableRelationVentePartenaire"] = [this] {
      const TTableReleveBancaire& releves = *B->TableReleveBancaire;
      const TReleveBancaire* premier = releves.ReleveDuCompte(0, Releve->CompteBancaire());
      const TExercice* derniere = B->TableExercice->ExerciceTrie(B->TableExercice->Nombre() - 1);
      const int rang = releves.RangDansCompte(Releve);
      for (TKOVAArticle* a : B->TableRelationVentePartenaire->Articles) {
        auto* r = static_cast<TRelationVentePartenaire*>(a);
        const auto* classe = static_cast<const TReleveBancaire*>(releves.ArticleParId(r->IdReleveBancaire));
        if (premier && classe && classe->IdCompteBancaire == Releve->IdCompteBancaire &&
            releves.RangDansCompte(classe) > rang && r->EstRegle() && r->Vente() &&
            r->Vente()->IdExercice == derniere->Id && r->CompteBancaire() == Releve->CompteBancaire() &&
            r->Vente()->TotalNetPartenaire() != 0) {
          B->TableRelationVentePartenaire->FixerReleveBancaire(r, premier->Id);
          return true;
        }
      }
      ADD_FAILURE() << "aucun règlement d'une vente de la dernière année classé après le relevé montré";
      return false;
    };
    // Then a settlement taken out.
    e["TableRelationVentePartenaire2"] = [this] {
      auto* r = static_cast<TRelationVentePartenaire*>(
          B->TableRelationVentePartenaire->ArticleParPosition(B->TableRelationVentePartenaire->Nombre() / 2));
      if (!r) return false;
      Retires.push_back(B->TableRelationVentePartenaire->Extraire(r));
      return true;
    };
    // A night's persons taken out of a stay of the middle year and made
    // again with one person over its tariff's level, as the stay's
    // occupation page makes a night anew: a night of an invoice not yet
    // validated that bills extra beds, its unit's extra bed priced first
    // (as the rates view writes it, that write checked too), so that the
    // invoice's price moves.
    e["TableOccupationSejour"] = [this] {
      for (TKOVAArticle* a : B->TableOccupationSejour->Articles) {
        auto* o = static_cast<TOccupationSejour*>(a);
        const TSejour* s = B->TableSejour->ChercherParId(o->IdSejour());
        const THebergement* h = s ? s->Hebergement() : nullptr;
        const auto* f = s ? static_cast<const TFacture*>(B->TableFacture->ArticleParId(s->IdFacture())) : nullptr;
        if (o->Jour() < Milieu->Debut + 100 || !h || !f || !f->NonValidee() || !s->LitSuppFacture() ||
            s->EstDansForfait())
          continue;
        const TJour nuit = o->Jour(), jour = s->JourTarif(nuit);
        const int32_t personnes = s->PersonnesNuit(nuit);
        const std::optional<int32_t> seuil = SeuilLitsSupp(h->TarifDuJour(jour, personnes));
        TTarifCompose* lit = h->TarifLitSuppDuJour(jour);
        if (!seuil || !lit || lit->Composants().empty()) continue;
        if (lit->Montant() == 0) {
          // The rates view takes no price of a tariff a validated invoice uses.
          if (!lit->Table()->TarifModifiable(lit, Aujourdhui())) continue;
          EXPECT_TRUE(lit->Composants().front()->SetMontant(1500));
          B->SetModifie(false);
          EXPECT_EQ(Perimes(), std::vector<std::string>{}) << "le lit supplémentaire tarifé";
        }
        const int32_t sejour = o->IdSejour(), enfants = o->NbEnfants(), offerts = o->NbOfferts();
        const int32_t adultes = std::max(o->NbAdultes() + 1, *seuil + 1 - enfants);
        const int32_t avant = f->CalculerPrix().MontantSejours;
        Retires.push_back(B->TableOccupationSejour->Extraire(o));
        if (!B->TableOccupationSejour->AjouterOccupation(sejour, nuit, adultes, enfants, offerts)) return false;
        EXPECT_NE(f->CalculerPrix().MontantSejours, avant) << "la nuit refaite ne change pas le prix de la facture";
        return true;
      }
      ADD_FAILURE() << "aucune nuit d'une facture non validée qui facture les lits supplémentaires";
      return false;
    };
    // A supplement's price raised, as the rates view writes it: the
    // components of the tariff in force from the price rise of the middle
    // year (whose Id is not its supplement's), of the supplement of the
    // lowest Id that an invoice of the middle year or after, not yet
    // validated, bills.
    e["TableComposantTarifSupplement"] = [this] {
      int32_t supplement = INT32_MAX;
      for (const TKOVAArticle* a : B->TableRelationFactureSupplement->Articles) {
        const auto* l = static_cast<const TRelationFactureRessource*>(a);
        const auto* f = static_cast<const TFacture*>(B->TableFacture->ArticleParId(l->IdFacture()));
        if (f && f->NonValidee() && JourDe(f->Date()) >= Hausse + 30) supplement = std::min(supplement, l->IdArticle());
      }
      const TTarifCompose* t = B->TableTarifSupplement->TarifDuJour(Hausse, supplement, 0, 0);
      if (!t || t->Debut() != Hausse || t->Composants().empty()) {
        ADD_FAILURE() << "aucun supplément augmenté facturé sur une facture non validée";
        return false;
      }
      for (TComposantTarif* c : t->Composants()) c->SetMontant(c->Montant() + 500);
      return true;
    };
    e["TableHote"] = [this] {
      for (TKOVAArticle* a : B->TableHote->Articles)
        if (auto* h = static_cast<THote*>(a); h->AVentes()) {
          B->TableHote->SetNom(h, "Autrenom");
          return true;
        }
      return false;
    };
    return e;
  }
};

// The tables written, in five parts, each on a base of its own: the
// tables whose write reaches an invoice, a document or sales first, then
// the tariffs of an item, then those of every item (the person levels,
// seasons and periods), since a record of the latter taken out leaves many
// nights unpriced, which the writes after would not move. The VAT option,
// no table's, closes the last part.
constexpr int PartiesNotes = 5;

class NotesEcrituresTables : public NotesEcritures, public ::testing::WithParamInterface<int> {};

TEST_P(NotesEcrituresTables, ChaqueLigneAtteintCeQueSonEcritureChange) {
  const auto rang = [](const TNoteTable* n) { return n->Portee != TNoteTable::Tarifs ? 0 : n->Atteints ? 1 : 2; };
  std::vector<const TInscriptionTable*> tables;
  int livres = 0;
  for (const TInscriptionTable& t : TKOVABase::Registre()) {
    const TNoteTable* n = NoteTable(t.Nom);
    ASSERT_NE(n, nullptr) << t.Nom;
    // The whole books: every kept figure made again, nothing to prove.
    if (n->Portee == TNoteTable::Livres)
      ++livres;
    else
      tables.push_back(&t);
  }
  std::stable_sort(tables.begin(), tables.end(), [&](const TInscriptionTable* x, const TInscriptionTable* y) {
    return rang(NoteTable(x->Nom)) < rang(NoteTable(y->Nom));
  });
  const int partie = GetParam();
  const size_t debut = tables.size() * size_t(partie) / PartiesNotes,
               fin = tables.size() * size_t(partie + 1) / PartiesNotes;
  SetUpBase();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Perimes(), std::vector<std::string>{});
  const std::map<std::string, std::function<bool()>> ecritures = Ecritures();
  int elargies = 0, ecrites = 0;
  std::string elargiesNoms;
  for (size_t i = debut; i < fin; ++i) {
    const TInscriptionTable& t = *tables[i];
    SCOPED_TRACE(t.Nom);
    TTableArticle* table = t.Table(*B);
    ASSERT_NE(table, nullptr);
    std::vector<std::function<bool()>> faire;
    if (const auto it = ecritures.find(t.Nom); it != ecritures.end()) {
      faire.push_back(it->second);
      if (const auto autre = ecritures.find(std::string(t.Nom) + "2"); autre != ecritures.end())
        faire.push_back(autre->second);
    } else {
      for (const int tiers : {1, 2})
        faire.push_back([this, table, tiers] {
          TKOVAArticle* a = table->ArticleParPosition(table->Nombre() * tiers / 3);
          if (!a) return false;
          Retires.push_back(table->Extraire(a));
          return Retires.back() != nullptr;
        });
    }
    bool elargie = false;
    for (const auto& f : faire) {
      const uint64_t passation = B->EstampillePassation();
      if (!f()) continue;
      ++ecrites;
      B->SetModifie(false);
      elargie = elargie || B->EstampillePassation() != passation;
      EXPECT_EQ(Perimes(), std::vector<std::string>{});
    }
    if (elargie) {
      ++elargies;
      elargiesNoms += std::string(" ") + t.Nom;
    }
  }
  EXPECT_GT(ecrites, int(fin - debut) * 3 / 4);
  std::printf(
      "Tables %zu à %zu sur %zu (lignes des livres entiers : %d) : %d écritures ; d'une portée plus "
      "étroite qui ont atteint les livres entiers : %d%s\n",
      debut + 1, fin, tables.size(), livres, ecrites, elargies, elargiesNoms.c_str());
  if (partie != PartiesNotes - 1) return;
  // The VAT option, no table's, as the options page sets it: every kept
  // screen follows it, looked at before the change is reported as after.
  B->SetReleveTVA(B->ReleveTVA ? 0 : 1);
  EXPECT_EQ(Perimes(), std::vector<std::string>{});
  B->SetModifie(false);
  EXPECT_EQ(Perimes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Parties, NotesEcrituresTables, ::testing::Range(0, PartiesNotes));

}  // namespace

namespace {

// The checking mode compares each kept listing brought up to date with one
// filled afresh and stops on the first difference (the general ledger, an
// account's movements and detail, a journal): here a movement's
// label written in place without a note (what no year's end reads), then a
// sale's payment changed as the dialog does, so that each listing is
// brought up to date by that sale alone and keeps the old label.
TEST_F(NotesEcritures, LeModeVerificationArreteUneListeGardeePerimee) {
  SetUpBase();
  ASSERT_FALSE(HasFatalFailure());
  TMouvementCompte* m = B->TableMouvementCompte->AjouterMouvement();
  ASSERT_NE(m, nullptr);
  m->SetDate(Milieu->Debut + 30);
  m->SetExercice(B->TableExercice->ChercherParDate(Milieu->Debut + 30));
  m->SetCompteCredit(B->TableCompte->ChercherParNumero("101"));
  m->SetCompteDebit(Banque);
  m->SetJournal(B->TableJournaux->ChercherParGenre(TJournal::GenreOperationsDiverses));
  m->Montant = 12345;
  m->Libelle = "Apport";
  TPaiement* paiement = nullptr;
  for (TKOVAArticle* a : B->TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a);
        p->Date() >= Milieu->Debut && p->Date() <= Milieu->Fin && p->Vente() && !p->Vente()->Verrouillee)
      paiement = p;
  ASSERT_NE(paiement, nullptr);
  B->SetModifie(false);
  TTableData grandLivre;
  grandLivre.BaseDonnees = B.get();
  TTableEcritureCompte compte;
  compte.BaseEcritures = B.get();
  TTableDetailCompte detail;
  detail.BaseEcritures = B.get();
  TTableEcritureJournal journal;
  journal.BaseEcritures = B.get();
  TJournal* operations = B->TableJournaux->ChercherParGenre(TJournal::GenreOperationsDiverses);
  const struct {
    const char* Nom;
    std::function<void()> Remplir;
  } listes[] = {
      {"grand livre", [&] { grandLivre.Calculer(); }},
      {"comptes", [&] { compte.RemplirComptes({Banque}); }},
      {"detail d'un compte", [&] { detail.Remplir(); }},
      {"journal", [&] { journal.RemplirJournalOperationsDiverses(operations); }},
  };
  detail.SetCompte(Banque);
  for (const auto& l : listes) {
    SCOPED_TRACE(l.Nom);
    l.Remplir();
    SetVerificationPrix(true);
    // Filled again with nothing changed: brought up to date, the same.
    l.Remplir();
    EXPECT_DEATH(
        {
          m->Libelle = "Apport du gérant";
          // A payment added to the sale, as the payment dialog records it.
          TSaisiePaiement saisie = SaisiePaiement(*paiement);
          saisie.Montant = 100;
          EXPECT_NE(paiement->Vente()->AjouterNouveauPaiement(saisie), nullptr);
          B->SetModifie(false);
          l.Remplir();
        },
        std::string("Liste gardee perimee : ") + l.Nom);
    SetVerificationPrix(false);
  }
}

}  // namespace

namespace {

// The checking mode compares a kept listing with the fresh one row by row,
// the rows one of them has beyond the other included: a kept listing
// missing the fresh one's last row, or keeping a row the fresh one no
// longer has, stops the program at that row.
TEST(VerificationListes, UneLigneDeTropOuEnMoinsArrete) {
  const bool avant = VerificationPrix();
  SetVerificationPrix(true);
  const std::vector<std::string> deux = {"a|1", "b|2"}, trois = {"a|1", "b|2", "c|3"};
  VerifierTableGardee("egales", [&] { return trois; }, [&] { return trois; });
  EXPECT_DEATH(VerifierTableGardee("courte", [&] { return deux; }, [&] { return trois; }),
               "Liste gardee perimee : courte, ligne 2");
  EXPECT_DEATH(VerifierTableGardee("longue", [&] { return trois; }, [&] { return deux; }),
               "Liste gardee perimee : longue, ligne 2");
  SetVerificationPrix(avant);
}

}  // namespace

namespace {

// So many documents marked that walking again costs less: the years are
// forgotten from the first one a marked document may reach now, among them
// a sale of the last year whose payment, or partner's settlement, moved
// into the first year; the years before are kept, and every end is that of
// a full walk.
TEST_F(NotesEcritures, TropDeMarquesOublientDepuisLaPremiereAnneeQuUneVenteAtteint) {
  const struct {
    const char* Nom;
    std::function<bool(TKOVABase& B, const TExercice& Premiere, const TExercice& Derniere)> Deplacer;
  } cas[] = {
      {"paiement ramené dans la première année",
       [](TKOVABase& B, const TExercice& Premiere, const TExercice& Derniere) {
         for (TKOVAArticle* a : B.TablePaiement->Articles)
           if (auto* p = static_cast<TPaiement*>(a);
               p->Vente() && p->Vente()->IdExercice == Derniere.Id && p->Date() >= Derniere.Debut) {
             B.TablePaiement->FixerDate(p, Premiere.Debut + 10);
             return true;
           }
         return false;
       }},
      {"règlement du partenaire ramené dans la première année",
       [](TKOVABase& B, const TExercice& Premiere, const TExercice& Derniere) {
         for (TKOVAArticle* a : B.TableRelationVentePartenaire->Articles)
           if (auto* r = static_cast<TRelationVentePartenaire*>(a);
               r->Vente() && r->Vente()->IdExercice == Derniere.Id && r->EstRegle())
             return B.TableRelationVentePartenaire->FixerDateReglement(r, Premiere.Debut + 10);
         return false;
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    SetUpBase();
    ASSERT_FALSE(HasFatalFailure());
    const TTableExercice& exercices = *B->TableExercice;
    const TExercice& premiere = *exercices.ExerciceTrie(0);
    const TExercice& derniere = *exercices.ExerciceTrie(exercices.Nombre() - 1);
    TSoldesExercices& soldes = B->SoldesExercices();
    ASSERT_NE(soldes.Soldes(&derniere), nullptr);
    TMouvementCompte* mouvement = nullptr;
    for (TKOVAArticle* a : B->TableMouvementCompte->Articles)
      if (auto* m = static_cast<TMouvementCompte*>(a); m->IdExercice == derniere.Id) mouvement = m;
    ASSERT_NE(mouvement, nullptr);
    ASSERT_TRUE(c.Deplacer(*B, premiere, derniere));
    // A movement of the last year changed again and again.
    for (int i = 0; i < 5000; ++i) NoterChangementLivres(*B, TSoldesExercices::DocumentMouvement, mouvement->Id);
    B->SetModifie(false);
    EXPECT_EQ(Perimes(), std::vector<std::string>{});
  }
}

}  // namespace

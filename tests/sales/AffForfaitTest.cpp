// The stay and service packages lists' rows (sort keys, used flags), the
// package links rows, and the deletion of a list's selection that keeps
// the items in use: the questions asked and what goes.
#include <functional>
#include <map>

#include "LibKOVA/core/Cp1252.h"
#include "SupportTableaux.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "sales/articles/AffForfait.h"
#include "sales/articles/AffLienForfait.h"
#include "sales/articles/AffRepasSupplement.h"

class AffForfaitTest : public TestTableaux {
protected:
  TForfaitSejour* ForfaitSejour(const std::string& Nom, uint8_t Mode, int32_t Montant) {
    TForfaitSejour* F = Base().TableForfaitSejour->NouveauForfait();
    EXPECT_NE(F, nullptr);
    EXPECT_TRUE(Base().TableForfaitSejour->Renommer(F, Nom));
    F->FixerTarification(Mode);
    Prix(F->Tarif(J(0)), Montant);
    return F;
  }
  TForfaitPrestation* ForfaitPrestation(const std::string& Nom) {
    TForfaitPrestation* F = Base().TableForfaitPrestation->NouveauForfait();
    EXPECT_NE(F, nullptr);
    EXPECT_TRUE(Base().TableForfaitPrestation->Renommer(F, Nom));
    return F;
  }
  // A stay of the fixture's sale that books the package.
  void Reserver(TForfaitSejour* F) {
    THebergement* H = B->Hebergement("Gite " + F->Nom);
    TSejour* S = B->Sejour(Vente, H, J(20), 2);
    ASSERT_NE(S, nullptr);
    ASSERT_NE(Base().TableRelationSejourForfait->AjouterRelation(S, F), nullptr);
  }
  template <class TTable>
  static std::vector<std::string> Libelles(const TTable& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) V.push_back(T.Ligne(i)->Libelle);
    return V;
  }
  template <class TTable>
  static void Selectionner(TTable& T, std::initializer_list<const TKOVAArticle*> Articles) {
    T.ViderSelection();
    for (const TKOVAArticle* A : Articles) T.Selectionner(A->Id);
  }
};

// Each sort column orders the packages by its keys: the ticked packages of
// an application column first, then the name; the price as a text padded
// with zeros (150,00 after 90,00).
TEST_F(AffForfaitTest, ClesDesForfaitsSejourSelonLaColonne) {
  ForfaitSejour("golf", TForfaitSejour::ParSejour, 15000);
  ForfaitSejour("Spa", TForfaitSejour::ParNuit, 9000);
  ForfaitSejour("Balade", TForfaitSejour::ParNuit, 2000);
  ForfaitSejour(CP("Éveil"), TForfaitSejour::ParSejour, 2000);
  struct Cas {
    int32_t TypeTri;
    std::vector<std::string> Libelles;
    std::string Cle1DuGolf;
  } Table[] = {
      {0, {"Balade", "golf", "Spa", CP("Éveil")}, "GOLF"},
      {1, {"golf", CP("Éveil"), "Balade", "Spa"}, "0"},
      {2, {"Balade", "Spa", "golf", CP("Éveil")}, "1"},
      {3, {"Balade", CP("Éveil"), "Spa", "golf"}, "00150,00"},
  };
  TTableAffForfaitSejour T;
  T.Base = &Base();
  T.JourTarif = J(5);
  T.Remplir();
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.TypeTri);
    T.SetTypeTri(c.TypeTri);
    EXPECT_EQ(Libelles(T), c.Libelles);
    for (int i = 0; i < T.Nombre(); ++i) {
      if (T.Ligne(i)->Libelle == "golf") {
        EXPECT_EQ(T.Ligne(i)->Cle1, c.Cle1DuGolf);
      }
    }
  }
  // A mode switched and the table filled again: the package moves.
  T.SetTypeTri(1);
  for (TKOVAArticle* a : Base().TableForfaitSejour->Articles)
    if (static_cast<TForfaitSejour*>(a)->Nom == "Spa") static_cast<TForfaitSejour*>(a)->FixerTarification(0);
  T.Remplir();
  EXPECT_EQ(Libelles(T), (std::vector<std::string>{"golf", "Spa", CP("Éveil"), "Balade"}));
}

// The used flag comes from the stays; the stored selection is shown.
TEST_F(AffForfaitTest, ForfaitSejourUtiliseEtSelection) {
  TForfaitSejour* Golf = ForfaitSejour("Golf", 0, 15000);
  TForfaitSejour* Spa = ForfaitSejour("Spa", 1, 9000);
  Reserver(Golf);
  Selectionner(*Base().TableForfaitSejour, {Spa});
  TTableAffForfaitSejour T;
  T.Base = &Base();
  T.Remplir();
  ASSERT_EQ(T.Nombre(), 2);
  EXPECT_EQ(T.Ligne(0)->Utilise, 1);
  EXPECT_EQ(T.Ligne(1)->Utilise, 0);
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdForfait, Spa->Id);
  EXPECT_EQ(T.Ligne(1)->PrixTexte(J(3)), "90,00");
}

// The service packages stay in name order whatever column is clicked; a
// package on an invoice's service line is used.
TEST_F(AffForfaitTest, ForfaitsPrestationToujoursParNom) {
  ForfaitPrestation("zen");
  TForfaitPrestation* Aqua = ForfaitPrestation("Aqua");
  ForfaitPrestation("Massage");
  TRelationFactureRessource* L = B->LignePrestation(Vente, 3000, J(10));
  ASSERT_NE(L, nullptr);
  ASSERT_TRUE(L->FixerForfait(Aqua));
  TTableAffForfaitPrestation T;
  T.Base = &Base();
  T.Remplir();
  for (int32_t Colonne : {1, 0, -1}) {
    SCOPED_TRACE(Colonne);
    T.SetTypeTri(Colonne);
    EXPECT_EQ(Libelles(T), (std::vector<std::string>{"Aqua", "Massage", "zen"}));
    EXPECT_EQ(T.Ligne(0)->Utilise, 1);
    EXPECT_EQ(T.Ligne(1)->Utilise + T.Ligne(2)->Utilise, 0);
  }
}

// The deletion of a selection: the question depends on how many of the
// selected items may go, "Oui" deletes those only, "Non" nothing.
TEST_F(AffForfaitTest, SuppressionPartielleDesSupplements) {
  struct Cas {
    const char* Nom;
    std::vector<int> Selection;  // of the supplements 0, 1, 2 (0 is used)
    int Reponse;
    std::vector<std::string> Boites;
    int Supprimes;
  } Table[] = {
      {"un sur trois utilisé, oui",
       {0, 1, 2},
       mrOui,
       {"2/3 suppléments vont être supprimés.\r\nVoulez vous continuer ?"},
       2},
      {"un sur trois utilisé, non",
       {0, 1, 2},
       mrNon,
       {"2/3 suppléments vont être supprimés.\r\nVoulez vous continuer ?"},
       0},
      {"aucun utilisé", {1, 2}, mrOui, {"Souhaitez vous supprimer la sélection ?"}, 2},
      {"tous utilisés", {0}, mrOui, {"Suppression impossible. Ces articles sont utilisés."}, 0},
      {"rien de sélectionné", {}, mrOui, {}, 0},
  };
  int Tour = 0;
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    const std::string Suffixe = " " + std::to_string(++Tour);
    TSupplement* S[] = {Supplement("Vin" + Suffixe, 1500), Supplement("Bois" + Suffixe, 2500),
                        Supplement("Eau" + Suffixe, 300)};
    Vente->AjouterSupplementJour(S[0]->Id, J(10), 1);
    TTableSupplement& T = *Base().TableSupplement;
    const int Avant = T.Nombre();
    T.ViderSelection();
    for (int i : c.Selection) T.Selectionner(S[i]->Id);
    const int32_t IdBois = S[1]->Id;
    Messages.Vider();
    Messages.Reponses = {c.Reponse};
    const int n = SupprimerSelectionArticles(T, " suppléments", [&T](TKOVAArticle* A) {
      auto* X = static_cast<TSupplement*>(A);
      return T.SupprimerSupplement(X);
    });
    EXPECT_EQ(n, c.Supprimes);
    EXPECT_EQ(Messages.Textes(), c.Boites);
    EXPECT_EQ(T.Nombre(), Avant - c.Supprimes);
    EXPECT_NE(T.ArticleParId(S[0]->Id), nullptr) << "the used one stays";
    if (c.Supprimes > 0) {
      EXPECT_EQ(T.ArticleParId(IdBois), nullptr);
      EXPECT_EQ(Base().TableTarifSupplement->TarifDuJour(J(5), IdBois, 0, 0), nullptr) << "its tariffs go too";
    }
  }
}

// A default meal is never deletable; a deleted stay package leaves every
// unit's list.
TEST_F(AffForfaitTest, SuppressionDesRepasEtDesForfaits) {
  TRepas* Brunch = Repas("Brunch", 100);
  TTableRepas& R = *Base().TableRepas;
  Selectionner(R, {R.RepasParId(1), Brunch});
  Messages.Reponses = {mrOui};
  EXPECT_EQ(SupprimerSelectionArticles(R, " repas", [&R](TKOVAArticle* A) {
              auto* X = static_cast<TRepas*>(A);
              return R.SupprimerRepas(X);
            }),
            1);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"1/2 repas vont être supprimés.\r\nVoulez vous continuer ?"}));
  EXPECT_NE(R.RepasParId(1), nullptr);

  THebergement* H = B->Hebergement("Chalet");
  TForfaitSejour* F[] = {ForfaitSejour("A", 0, 100), ForfaitSejour("B", 0, 100), ForfaitSejour("C", 0, 100),
                         ForfaitSejour("D", 1, 100)};
  Reserver(F[3]);
  const int32_t IdA = F[0]->Id;
  EXPECT_TRUE(H->Forfaits.Contient(IdA)) << "a new package goes with every unit";
  TTableForfaitSejour& T = *Base().TableForfaitSejour;
  Selectionner(T, {F[0], F[1], F[2], F[3]});
  Messages.Vider();
  Messages.Reponses = {mrOui};
  EXPECT_EQ(SupprimerSelectionArticles(T, " forfaits", [&T](TKOVAArticle* A) {
              auto* X = static_cast<TForfaitSejour*>(A);
              return T.SupprimerForfait(X);
            }),
            3);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"3/4 forfaits vont être supprimés.\r\nVoulez vous continuer ?"}));
  EXPECT_EQ(T.Nombre(), 1);
  EXPECT_FALSE(H->Forfaits.Contient(IdA));
}

// Every unused service package, selected or not, after one question
// (line feed then carriage return, as the program writes it).
TEST_F(AffForfaitTest, SuppressionDesForfaitsPrestationNonUtilises) {
  TForfaitPrestation* Aqua = ForfaitPrestation("Aqua");
  ForfaitPrestation("Massage");
  ForfaitPrestation("Zen");
  ASSERT_TRUE(B->LignePrestation(Vente, 3000, J(10))->FixerForfait(Aqua));
  Base().Modifie = 0;
  Messages.Reponses = {mrNon};
  EXPECT_EQ(SupprimerForfaitsPrestationNonUtilises(Base()), 0);
  EXPECT_EQ(Base().TableForfaitPrestation->Nombre(), 3);
  EXPECT_EQ(Base().Modifie, 0);
  Messages.Vider();
  EXPECT_EQ(SupprimerForfaitsPrestationNonUtilises(Base()), 2);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Vous allez supprimer 2 forfaits non utilisé(s).\n\rVoulez vous continuer ?"}));
  EXPECT_EQ(Base().TableForfaitPrestation->Nombre(), 1);
  EXPECT_NE(Base().Modifie, 0);
  Messages.Vider();
  EXPECT_EQ(SupprimerForfaitsPrestationNonUtilises(Base()), 0);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Suppression impossible.\n\rAucun forfait non utilisé."}));
}

// Every unit with its link flag; "Lié" lists the unlinked first, the
// names are ordered as written (upper case first); a switch changes the
// unit's list and marks the base.
TEST_F(AffForfaitTest, LiensForfaitHebergements) {
  for (const char* Nom : {"beta", "Zeta", "Alpha"}) B->Hebergement(Nom);
  TForfaitSejour* Golf = ForfaitSejour("Golf", 0, 100);
  THebergement* Zeta = Base().TableHebergement->HebergementParNom("Zeta");
  ASSERT_NE(Zeta, nullptr);
  ASSERT_TRUE(Zeta->RetirerForfait(Golf));
  TTableAffLienForfait T;
  T.Base = &Base();
  T.SetForfaitSejour(Golf);
  auto Lignes = [&T] {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) V.push_back(T.Ligne(i)->Libelle + (T.Ligne(i)->Lie ? "+" : "-"));
    return V;
  };
  const std::vector<std::string> ParNom{"Alpha+", "Zeta-", "beta+"};
  EXPECT_EQ(Lignes(), ParNom);
  T.SetTypeTri(2);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"Zeta-", "Alpha+", "beta+"}));
  T.SetTypeTri(1);
  EXPECT_EQ(Lignes(), ParNom);

  Base().Modifie = 0;
  TAffLienForfait* Alpha = T.Ligne(0);
  EXPECT_FALSE(Alpha->Basculer(1)) << "linked already";
  EXPECT_EQ(Base().Modifie, 0);
  EXPECT_TRUE(Alpha->Basculer(0));
  EXPECT_NE(Base().Modifie, 0);
  EXPECT_FALSE(Base().TableHebergement->HebergementParNom("Alpha")->AvecForfait(Golf));
  T.Remplir();
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"Alpha-", "Zeta-", "beta+"}));
  EXPECT_TRUE(T.Ligne(0)->Basculer(1));
  T.Remplir();
  EXPECT_EQ(Lignes(), ParNom) << "linked again";

  T.SetForfaitSejour(nullptr);
  for (int i = 0; i < T.Nombre(); ++i) EXPECT_EQ(T.Ligne(i)->Lie, 0) << "no package: no link";
}

// In the service mode the rows are the services and the links theirs.
TEST_F(AffForfaitTest, LiensForfaitPrestations) {
  TPrestation* Sauna = Base().TablePrestation->NouvellePrestation();
  ASSERT_TRUE(Sauna && Sauna->Renommer("Sauna"));
  TForfaitPrestation* Zen = ForfaitPrestation("Zen");
  TTableAffLienForfait T;
  T.Base = &Base();
  T.Prestation = 1;
  T.SetForfaitPrestation(Zen);
  ASSERT_EQ(T.Nombre(), Base().TablePrestation->Nombre());
  TAffLienForfait* L = nullptr;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->IdArticle == Sauna->Id) L = T.Ligne(i);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Lie, 1) << "a new package goes with every service";
  EXPECT_EQ(L->Couleur, Sauna->Couleur);
  EXPECT_TRUE(L->Basculer(0));
  EXPECT_FALSE(Sauna->OffreForfait(Zen));
}

namespace {

// What a priced list shows of a row, its record and whether it is selected.
template <class TTable>
std::vector<std::string> Affichees(const TTable& T, const std::function<std::string(const TKOVAArticle&)>& Texte) {
  std::vector<std::string> V;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TKOVAArticle* L = T.Article(i, 0, false);
    V.push_back((T.EstSelectionne(L->Id) ? "*" : "") + Texte(*L));
  }
  return V;
}

// Each row of the table by its Id.
std::map<int32_t, const TKOVAArticle*> LignesParId(const TTableArticle& T) {
  std::map<int32_t, const TKOVAArticle*> M;
  for (const TKOVAArticle* a : T.Articles) M[a->Id] = a;
  return M;
}

// A list filled in its first column, its rows of the records selected in
// the base selected, then each column clicked in turn and back: every click
// gives the rows, texts and selection of a list filled in that column, and
// the rows held are sorted, not made again (each keeps its Id, so the
// selection stays on the same rows).
template <class TTable>
void VerifierClics(const std::vector<int>& Colonnes, const std::function<void(TTable&, int)>& Remplir,
                   const std::function<void(TTable&, int)>& Cliquer,
                   const std::function<std::string(const TKOVAArticle&)>& Texte) {
  TTable T;
  Remplir(T, Colonnes.front());
  ASSERT_GE(T.Nombre(), 4);
  ASSERT_GE(T.NombreSelectionnes(), 2);
  const auto Avant = LignesParId(T);
  std::vector<int> Clics(Colonnes.begin() + 1, Colonnes.end());
  Clics.push_back(Colonnes.front());
  for (const int c : Clics) {
    SCOPED_TRACE(c);
    Cliquer(T, c);
    TTable Neuve;
    Remplir(Neuve, c);
    EXPECT_EQ(Affichees(T, Texte), Affichees(Neuve, Texte));
    EXPECT_EQ(LignesParId(T), Avant);
  }
}

}  // namespace

// Every header of the meals, supplements, stay and service packages and
// package links lists: names that differ by case or accent, equal prices,
// both kinds and modes, linked and unlinked units, used items, two records
// selected.
TEST_F(AffForfaitTest, UnClicSurUnEnTeteTrieLesLignesCommeUnRemplissage) {
  const TJour Jour = J(5);
  Repas("brunch", 500);
  TRepas* Gouter = Repas(CP("Goûter"), 1);
  Repas("Brunch du soir", 1);
  ASSERT_TRUE(Repas(CP("éveil"), 700)->ChangerCle(&TRepas::TypeRepas, TRepas::Enfant));
  ASSERT_TRUE(Gouter->ChangerCle(&TRepas::TypeRepas, TRepas::Enfant));
  Vente->AjouterRepasJour(Gouter->Id, J(10), 1);
  Base().TableRepas->SelectionnerSeul(Gouter->Id);
  Base().TableRepas->Selectionner(Menu->Id);
  Supplement("Vin", 1500);
  TSupplement* Bois = Supplement("bois", 300);
  Supplement(CP("Éclairage"), 300);
  Supplement("Bois sec", 2500);
  Base().TableSupplement->SelectionnerSeul(Bois->Id);
  Base().TableSupplement->Selectionner(Base().TableSupplement->Articles.back()->Id);
  // The units made before the package go with it.
  for (const char* Nom : {"beta", "Zeta", "Alpha", "alpha 2"}) B->Hebergement(Nom);
  TForfaitSejour* Golf = ForfaitSejour("golf", TForfaitSejour::ParSejour, 15000);
  ForfaitSejour("Spa", TForfaitSejour::ParNuit, 2000);
  TForfaitSejour* Balade = ForfaitSejour("Balade", TForfaitSejour::ParNuit, 2000);
  ForfaitSejour(CP("Éveil"), TForfaitSejour::ParSejour, 15000);
  ForfaitSejour("golf du lac", TForfaitSejour::ParSejour, 900);
  Reserver(Golf);
  Selectionner(*Base().TableForfaitSejour, {Balade, Golf});
  TForfaitPrestation* Zen = ForfaitPrestation("zen");
  ForfaitPrestation("Aqua");
  TForfaitPrestation* Massage = ForfaitPrestation("Massage");
  ForfaitPrestation(CP("Énergie"));
  Selectionner(*Base().TableForfaitPrestation, {Zen, Massage});
  for (const char* Nom : {"Zeta", "alpha 2"}) ASSERT_TRUE(Base().TableHebergement->HebergementParNom(Nom)->RetirerForfait(Golf));

  {
    SCOPED_TRACE("repas");
    VerifierClics<TTableAffRepas>(
        {0, 1, 2},
        [&](TTableAffRepas& T, int c) {
          T.JourTarif = Jour;
          T.ColonneTri = c;
          T.Remplir(Base());
        },
        [&](TTableAffRepas& T, int c) { T.SetColonneTri(Base(), c); },
        [&](const TKOVAArticle& a) {
          const auto& L = static_cast<const TAffRepas&>(a);
          return L.TexteNom() + "|" + std::to_string(L.Genre) + "|" + L.PrixTexte(Jour) + "|" +
                 std::to_string(L.Utilise);
        });
  }
  {
    SCOPED_TRACE("suppléments");
    VerifierClics<TTableAffSupplement>(
        {0, 1},
        [&](TTableAffSupplement& T, int c) {
          T.JourTarif = Jour;
          T.ColonneTri = c;
          T.Remplir(Base());
        },
        [&](TTableAffSupplement& T, int c) { T.SetColonneTri(Base(), c); },
        [&](const TKOVAArticle& a) {
          const auto& L = static_cast<const TAffSupplement&>(a);
          return L.Nom + "|" + L.PrixTexte(Jour) + "|" + std::to_string(L.Utilise);
        });
  }
  {
    SCOPED_TRACE("forfaits de séjour");
    VerifierClics<TTableAffForfaitSejour>(
        {0, 1, 2, 3},
        [&](TTableAffForfaitSejour& T, int c) {
          T.JourTarif = Jour;
          T.ColonneTri = c;
          T.Remplir(Base());
        },
        [&](TTableAffForfaitSejour& T, int c) { T.SetColonneTri(Base(), c); },
        [&](const TKOVAArticle& a) {
          const auto& L = static_cast<const TAffForfaitSejour&>(a);
          return L.Libelle + "|" + std::to_string(L.Mode()) + "|" + L.PrixTexte(Jour) + "|" +
                 std::to_string(L.Utilise);
        });
  }
  {
    SCOPED_TRACE("forfaits de prestation");
    VerifierClics<TTableAffForfaitPrestation>(
        {0, 1, 2},
        [&](TTableAffForfaitPrestation& T, int c) {
          T.Base = &Base();
          T.TypeTri = c;
          T.Remplir();
        },
        [&](TTableAffForfaitPrestation& T, int c) { T.SetTypeTri(c); },
        [&](const TKOVAArticle& a) {
          const auto& L = static_cast<const TAffForfaitPrestation&>(a);
          return L.Libelle + "|" + std::to_string(L.Utilise);
        });
  }
  {
    SCOPED_TRACE("liens");
    VerifierClics<TTableAffLienForfait>(
        {1, 2, 0},
        [&](TTableAffLienForfait& T, int c) {
          T.Base = &Base();
          T.TypeTri = c;
          T.SetForfaitSejour(Golf);
          // The rows the user picked.
          for (int i = 0; i < T.Nombre(); ++i)
            if (T.Ligne(i)->Libelle == "Zeta" || T.Ligne(i)->Libelle == "beta") T.Selectionner(T.Ligne(i)->Id);
        },
        [&](TTableAffLienForfait& T, int c) { T.SetTypeTri(c); },
        [&](const TKOVAArticle& a) {
          const auto& L = static_cast<const TAffLienForfait&>(a);
          return L.Libelle + "|" + std::to_string(L.Lie);
        });
  }
}

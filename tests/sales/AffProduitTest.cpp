// The products list's table: its columns under the modules, rows per
// revenue account with the item's amounts shared between them, tourist-tax
// rows, and the subtotal rows of the grouped columns.
#include <algorithm>
#include <memory>
#include <set>

#include "LibKOVA/core/Cp1252.h"
#include "SupportTableaux.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "reports/Graphe.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"

TEST(AffProduitColonnes, LesModulesDecidentDesColonnesMontrees) {
  struct Cas {
    const char* Nom;
    bool Partenaires, TVA, Coffrets;
    std::vector<int> Internes;  // of the shown columns in order
  } Table[] = {
      {"aucun module", false, false, false, {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 17}},
      {"TVA seule", false, true, false, {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}},
      {"tout", true, true, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableAffProduit T;
    T.AvecPartenaires = c.Partenaires, T.ReleveTVA = c.TVA, T.AvecCoffrets = c.Coffrets;
    std::vector<int> Internes;
    for (int s = 0; T.IndexColonneInterne(s) >= 0; ++s) Internes.push_back(T.IndexColonneInterne(s));
    EXPECT_EQ(Internes, c.Internes);
  }
}

// Two rows compared on a column's levels as the list's sort compares them:
// numbers by their keys, texts as bytes.
int ComparerNiveaux(const TAffProduit& A, const TAffProduit& B, int Interne) {
  TNiveauProduit a[4], b[4];
  const int n = A.NiveauxTri(Interne, a);
  B.NiveauxTri(Interne, b);
  for (int k = 0; k < n; ++k) {
    const int c = a[k].EstTexte ? a[k].Texte.compare(b[k].Texte)
                                : (a[k].Nombre < b[k].Nombre ? -1 : (b[k].Nombre < a[k].Nombre ? 1 : 0));
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}

class AffProduitTest : public TestTableaux {
protected:
  // Each row in display order: "[label gross]" for a subtotal or month
  // row, "item account gross" for a detail row.
  static std::vector<std::string> Lignes(const TTableAffProduit& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit* L = T.Ligne(i);
      const std::string Brut = L->TexteMontant(mpBrut);
      V.push_back(L->EstDetail() ? L->LibellePrestation + " " + L->NumeroCompte + " " + Brut
                                 : "[" + L->Libelle + " " + Brut + "]");
    }
    return V;
  }
};

// A meal priced on two accounts gives two rows; the voucher's part settled
// on the line is shared between them, and the totals are the invoice's.
TEST_F(AffProduitTest, UnArticleSurDeuxComptesPartageSesMontants) {
  Base().AvecCoffrets = 1;
  TRepas* Diner = Repas("Diner", 1000);
  Composant(Diner->TarifDuJour(J(0)), 500, "70712");
  TVente* V = VenteDe("Martin", J(40), 0);
  V->AjouterRepasJour(Diner->Id, J(40), 1);
  TCoffretCadeau* Boite = Coffret("Repas", 700);
  ASSERT_NE(Boite, nullptr);
  V->AjouterCoffret(Boite);

  TTableAffProduit T;
  T.Regroupement = false;
  T.Remplir(Base());
  ASSERT_EQ(T.Nombre(), 2);
  int64_t Coffret = 0, Brut = 0;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffProduit* L = T.Ligne(i);
    SCOPED_TRACE(L->NumeroCompte);
    EXPECT_EQ(L->LibellePrestation, "Diner");
    EXPECT_LE(L->Montants[mpCoffret], L->Montants[mpBrut]);
    Coffret += L->Montants[mpCoffret];
    Brut += L->Montants[mpBrut];
  }
  EXPECT_EQ(Coffret, 700);
  EXPECT_EQ(T.TotalCoffret, 700);
  EXPECT_EQ(Brut, 1500);
  EXPECT_EQ(T.TotalBrut, V->MontantBrut());
  EXPECT_EQ(T.TotalFacture, int64_t{V->Facture()->TotalDu()} + V->TotalNetPartenaire() + V->TotalPartPartenaire());
}

// A meal of 10,01 + 5,01 on two accounts at 20 %: each row's own VAT
// would be 1,67 + 0,84 where the invoice holds 2,50 at that rate (what the
// sales journal posts); the rows share the invoice's VAT. Without VAT
// statements no row takes any VAT off.
TEST_F(AffProduitTest, LaTVADesLignesEstCelleDeLaFactureParTaux) {
  TRepas* Diner = Repas("Diner", 1001);
  Prix(Diner->TarifDuJour(J(0)), 1001, "70612");
  Composant(Diner->TarifDuJour(J(0)), 501, "70712");
  TVente* V = VenteDe("Martin", J(40), 0);
  V->AjouterRepasJour(Diner->Id, J(40), 1);
  for (const uint8_t Releve : {uint8_t{1}, uint8_t{0}}) {
    SCOPED_TRACE(int(Releve));
    Base().ReleveTVA = Releve;
    TTableAffProduit T;
    T.Regroupement = false;
    T.Remplir(Base());
    ASSERT_EQ(T.Nombre(), 2);
    int64_t TVA = 0, HT = 0, Facture = 0;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit* L = T.Ligne(i);
      EXPECT_EQ(L->TauxTVA, 2000);
      EXPECT_EQ(L->Montants[mpHT], L->Montants[mpFacture] - L->Montants[mpTVA]);
      TVA += L->Montants[mpTVA];
      HT += L->Montants[mpHT];
      Facture += L->Montants[mpFacture];
    }
    const int64_t Attendue = Releve ? 250 : 0;
    ASSERT_EQ(V->Facture()->TVAParTaux().Client.size(), 1u);
    EXPECT_EQ(V->Facture()->TVAParTaux().Client[0].TVA, 250);
    EXPECT_EQ(TVA, Attendue);
    EXPECT_EQ(T.TotalTVA, Attendue);
    EXPECT_EQ(Facture, 1502);
    EXPECT_EQ(T.TotalHT, 1502 - Attendue);
    EXPECT_EQ(HT, T.TotalHT) << "the rows sum to the total";
  }
}

TEST_F(AffProduitTest, LesColonnesGroupeesOntLeursSousTotaux) {
  TRepas* Diner = Repas("Diner", 1000);
  TRepas* Petit = Repas("Petit", 300);
  VenteDe("Martin", J(40), 0)->AjouterRepasJour(Diner->Id, J(40), 2);
  TVente* Roux = VenteDe("Roux", J(41), 0);
  Roux->AjouterRepasJour(Petit->Id, J(41), 1);
  Roux->AjouterRepasJour(Diner->Id, J(41), 1);
  const std::string Compte = Diner->TarifDuJour(J(0))->Composants().front()->Compte()->Numero;
  const std::string Fevrier = CP("février ") + std::to_string(AnneeDe(J(40)));
  struct Cas {
    const char* Nom;
    int Interne;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"prestation",
       5,
       {"[Diner 30,00]", "Diner " + Compte + " 20,00", "Diner " + Compte + " 10,00", "[Petit 3,00]",
        "Petit " + Compte + " 3,00"}},
      {"date: jours et mois",
       0,
       {"[" + Fevrier + " 33,00]", "[ " + DateCourte(J(40)) + " 20,00]", "Diner " + Compte + " 20,00",
        "[ " + DateCourte(J(41)) + " 13,00]", "Petit " + Compte + " 3,00", "Diner " + Compte + " 10,00"}},
      {"brut: 3,00 avant 10,00, sans sous-total",
       11,
       {"Petit " + Compte + " 3,00", "Diner " + Compte + " 10,00", "Diner " + Compte + " 20,00"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableAffProduit T;
    T.Remplir(Base());
    int s = 0;
    while (T.IndexColonneInterne(s) != c.Interne) ++s;
    T.SetColonneTri(s);
    EXPECT_EQ(Lignes(T), c.Lignes);
    TTableAffProduit Neuve;  // filled sorted so: the same rows
    Neuve.ColonneTri = s;
    Neuve.Remplir(Base());
    EXPECT_EQ(Lignes(Neuve), c.Lignes);
  }
}

// A click on a column's header sorts the rows again: in the order that
// re-placing each row in turn with its new keys gives (of equal keys the
// later row first), in both indexes; with the subtotals, the rows of a list
// filled sorted so, whatever the column before. A hundred sales of five
// guests (two names that differ by a capital, one accented) over three
// days, each with meals on one account, one in four a dinner on two, some a
// rebate or a cleaning: most keys are shared, amounts of both signs.
TEST_F(AffProduitTest, UnNouveauTriDonneLOrdreDesLignesReplaceesUneAUne) {
  TRepas* Diner = Repas("Diner", 1000);
  Composant(Diner->TarifDuJour(J(0)), 500, "70712");
  const std::string Noms[] = {"Martin", "de Roux", "Martin", "De Roux", CP("Émile")};
  for (int i = 0; i < 100; ++i) {
    TVente* V = VenteDe(Noms[i % 5], J(40 + i % 3), 1 + i % 2);
    if (i % 4 == 0) V->AjouterRepasJour(Diner->Id, J(40 + i % 3), 1 + i % 3);
    // Amounts of both signs: a rebate and a cleaning now and then.
    if (i % 7 == 0) {
      ASSERT_NE(B->SupplementEx(V, "Remise", -1500 - 100 * (i % 3), "70612", 1), nullptr);
    }
    if (i % 7 == 3) {
      ASSERT_NE(B->SupplementEx(V, "Menage", 4000, "70612", 1), nullptr);
    }
  }
  auto Textes = [](const TTableAffProduit& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit* L = T.Ligne(i);
      std::string t = std::to_string(L->TypeLigne) + "|" + L->Libelle;
      for (int c = 0; c < NombreColonnesProduit; ++c) t += "|" + L->TexteColonne(c);
      V.push_back(t);
    }
    return V;
  };
  auto Ordre = [](const TTableAffProduit& T, int Index) {
    std::vector<std::string> V;
    for (const TKOVAArticle* a : T.Tri(Index)->Articles) {
      const auto* L = static_cast<const TAffProduit*>(a);
      V.push_back(std::to_string(L->Id) + " " + L->NomHote + " " + L->LibellePrestation + " " + L->NumeroCompte + " " +
                  L->TexteMontant(mpBrut));
    }
    return V;
  };
  TTableAffProduit T;
  T.Regroupement = false;
  T.Remplir(Base());
  const std::vector<std::string> ParVente = Ordre(T, 1);
  // Each row re-placed in Id order before the first row it equals on the
  // column's levels.
  auto UneAUne = [&](int Interne) {
    std::vector<const TAffProduit*> Lignes;
    std::vector<const TKOVAArticle*> ParId(T.Articles.begin(), T.Articles.end());
    std::sort(ParId.begin(), ParId.end(), [](const TKOVAArticle* A, const TKOVAArticle* B) { return A->Id < B->Id; });
    for (const TKOVAArticle* a : ParId) {
      const auto* L = static_cast<const TAffProduit*>(a);
      auto p = std::find_if(Lignes.begin(), Lignes.end(),
                            [&](const TAffProduit* E) { return ComparerNiveaux(*E, *L, Interne) >= 0; });
      Lignes.insert(p, L);
    }
    std::vector<std::string> V;
    for (const TAffProduit* L : Lignes)
      V.push_back(std::to_string(L->Id) + " " + L->NomHote + " " + L->LibellePrestation + " " + L->NumeroCompte + " " +
                  L->TexteMontant(mpBrut));
    return V;
  };
  TTableAffProduit Groupee;
  Groupee.Remplir(Base());
  // From the date to every other column and back.
  std::vector<int> Colonnes;
  for (int s = 1; s < T.NombreColonnesAffichees(); ++s) Colonnes.push_back(s);
  Colonnes.push_back(0);
  for (int s : Colonnes) {
    SCOPED_TRACE(T.IndexColonneInterne(s));
    T.SetColonneTri(s);
    ASSERT_EQ(Ordre(T, 0), UneAUne(T.GetColonneTri()));
    ASSERT_EQ(Ordre(T, 1), ParVente);
    Groupee.SetColonneTri(s);
    TTableAffProduit Neuve;
    Neuve.ColonneTri = s;
    Neuve.Remplir(Base());
    ASSERT_EQ(Textes(Groupee), Textes(Neuve));
  }
}

// The list sorted by sale, then by each column's header: the rows of a list
// filled sorted by that column; and from each column back by sale: those of
// a list filled by sale (subtotals with their captions and sums, the rows
// of equal levels in one order), with and without the tourist-tax rows.
// Guests whose names differ by a capital, stays with their tax, meals on
// two accounts, rebates: most levels are shared by several rows.
TEST_F(AffProduitTest, ParVenteEtRetourCommeUneListeRemplieDansLaColonne) {
  Base().AvecPartenaires = 1;
  Base().AvecCoffrets = 1;
  TRepas* Diner = Repas("Diner", 1000);
  Composant(Diner->TarifDuJour(J(0)), 500, "70712");
  const std::string Noms[] = {"Martin", "de Roux", "Martin", "De Roux", CP("Émile")};
  for (int i = 0; i < 30; ++i) {
    TVente* V = VenteDe(Noms[i % 5], J(40 + i % 3), 1 + i % 2);
    if (i % 3 == 0) {
      THebergement* Ch =
          Base().TableHebergement->CreerHebergement("Chambre " + std::to_string(i), 0x00FF00, 0, 2, 1);
      ASSERT_NE(Ch, nullptr);
      ASSERT_NE(Base().TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 80 + i, Base().PremierJour()),
                nullptr);
      TSejour* S = V->AjouterSejour(J(40 + i % 3), J(42 + i % 3), Ch);
      ASSERT_NE(S, nullptr);
      Base().TableSejour->CreerLignesTaxe(S);
    }
    if (i % 4 != 1) V->AjouterRepasJour(Diner->Id, J(40 + i % 3), 1 + i % 3);
    if (i % 7 == 0) {
      ASSERT_NE(B->SupplementEx(V, "Remise", -1500 - 100 * (i % 3), "70612", 1), nullptr);
    }
  }
  auto Textes = [](const TTableAffProduit& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit* L = T.Ligne(i);
      std::string t = std::to_string(L->TypeLigne) + "|" + std::to_string(L->Genre) + "|" + L->Libelle;
      for (int c = 0; c < NombreColonnesProduit; ++c) t += "|" + L->TexteColonne(c);
      V.push_back(t);
    }
    return V;
  };
  for (const bool Taxes : {false, true}) {
    SCOPED_TRACE(Taxes ? "avec taxes" : "sans taxes");
    auto Remplie = [&](int Colonne) {
      auto T = std::make_unique<TTableAffProduit>();
      T->AvecTaxes = Taxes;
      T->ColonneTri = Colonne;
      T->Remplir(Base());
      return T;
    };
    const int ParVente = Remplie(0)->IndexColonneAffichee(1);
    const int Colonnes = Remplie(0)->NombreColonnesAffichees();
    ASSERT_EQ(Colonnes, NombreColonnesProduit);
    const std::vector<std::string> NeuveParVente = Textes(*Remplie(ParVente));
    ASSERT_GT(NeuveParVente.size(), 100u);
    for (int s = 0; s < Colonnes; ++s) {
      SCOPED_TRACE(EnteteColonneProduit(Remplie(0)->IndexColonneInterne(s)).SousTitre);
      SCOPED_TRACE(s);
      std::unique_ptr<TTableAffProduit> T = Remplie(ParVente);
      T->SetColonneTri(s);
      EXPECT_EQ(Textes(*T), Textes(*Remplie(s))) << "from the sale to the column";
      T = Remplie(s);
      T->SetColonneTri(ParVente);
      EXPECT_EQ(Textes(*T), NeuveParVente) << "from the column to the sale";
    }
  }
}

// Items and guests whose names share their first twenty characters, so
// that the rows tie on the sort key and only the texts tell them apart: a
// click on any header gives the item rows in the order of a plain stable
// sort on the column's four texts (of equal texts the later row first), and
// each subtotal row stands just before the rows of its group with their
// sums.
TEST_F(AffProduitTest, UnTriSurDesLibellesLongsEgalUnTriStableSimple) {
  const std::string Petit = CP("Petit déjeuner continental");
  TRepas* Articles[] = {Repas(Petit + " bio", 1250), Repas(Petit, 990), Repas(Petit + " enfant", 600),
                        Repas(CP("Petit déjeuner"), 800)};
  Composant(Articles[0]->TarifDuJour(J(0)), 320, "70712");
  Composant(Articles[2]->TarifDuJour(J(0)), 110, "70712");
  const char* const Noms[] = {"Martin-Dupont de la Rochelle", "Martin-Dupont de la Roche", "Martin-Dupont de la Roche",
                              "Martin-Dupont"};
  for (int i = 0; i < 40; ++i) {
    TVente* V = VenteDe(Noms[i % 4], J(40 + i % 3), 0);
    for (int k = 0; k < 4; ++k)
      if ((i + k) % 3 != 0) V->AjouterRepasJour(Articles[(i + k) % 4]->Id, J(40 + i % 3), 1 + (i + k) % 2);
  }
  TTableAffProduit T;
  T.Remplir(Base());
  auto Ligne = [](const TAffProduit* L) {
    return std::to_string(L->Id) + " " + L->NomHote + " " + L->LibellePrestation + " " + L->NumeroCompte + " " +
           L->TexteMontant(mpBrut);
  };
  std::vector<int> Colonnes;
  for (int s = 1; s < T.NombreColonnesAffichees(); ++s) Colonnes.push_back(s);
  Colonnes.push_back(0);
  for (int s : Colonnes) {
    const int Interne = T.IndexColonneInterne(s);
    SCOPED_TRACE(Interne);
    T.SetColonneTri(s);
    std::vector<const TAffProduit*> Details, Attendus;
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->EstDetail()) Details.push_back(T.Ligne(i));
    ASSERT_GT(Details.size(), 100u);
    Attendus = Details;
    std::sort(Attendus.begin(), Attendus.end(), [](const TAffProduit* A, const TAffProduit* B) { return A->Id > B->Id; });
    std::stable_sort(Attendus.begin(), Attendus.end(), [Interne](const TAffProduit* A, const TAffProduit* B) {
      return ComparerNiveaux(*A, *B, Interne) < 0;
    });
    std::vector<std::string> Vus, Voulus;
    for (const TAffProduit* L : Details) Vus.push_back(Ligne(L));
    for (const TAffProduit* L : Attendus) Voulus.push_back(Ligne(L));
    ASSERT_EQ(Vus, Voulus);

    // The subtotals of the sale, the guest and the item: one per group,
    // just before its rows.
    if (Interne != 1 && Interne != 2 && Interne != 5) continue;
    auto Groupe = [Interne](const TAffProduit& L) {
      return Interne == 1 ? std::to_string(L.IdVente) : Interne == 2 ? L.NomHote : L.LibellePrestation;
    };
    std::set<std::string> Groupes;
    for (const TAffProduit* L : Details) Groupes.insert(Groupe(*L));
    int SousTotaux = 0;
    for (int i = 0; i < T.Nombre();) {
      const TAffProduit* S = T.Ligne(i);
      ASSERT_FALSE(S->EstDetail()) << "row " << i << ": " << Ligne(S);
      ++SousTotaux;
      int64_t Brut = 0, Quantite = 0;
      int j = i + 1;
      for (; j < T.Nombre() && T.Ligne(j)->EstDetail(); ++j) {
        ASSERT_EQ(Groupe(*T.Ligne(j)), Groupe(*T.Ligne(i + 1))) << Ligne(T.Ligne(j));
        Brut += T.Ligne(j)->Montants[mpBrut];
        Quantite += T.Ligne(j)->Quantite;
      }
      ASSERT_GT(j, i + 1) << S->Libelle;
      if (Interne != 2) {
        EXPECT_EQ(S->Montants[mpBrut], Brut) << S->Libelle;
      }
      if (Interne == 5) {
        EXPECT_EQ(S->Quantite, Quantite) << S->Libelle;
      }
      const std::string Attendu = Interne == 1 ? CP("Vente n°") + T.Ligne(i + 1)->NumeroVenteTexte + " " +
                                                     T.Ligne(i + 1)->NomHote
                                               : Interne == 2 ? T.Ligne(i + 1)->NomHote
                                                              : T.Ligne(i + 1)->LibellePrestation;
      EXPECT_EQ(S->Libelle, Attendu);
      i = j;
    }
    EXPECT_EQ(SousTotaux, int(Groupes.size()));
  }
}

// The tax lines of one setting make one row per sale; the totals grow by
// its gross once.
TEST_F(AffProduitTest, UneLigneDeTaxeParVenteEtReglage) {
  THebergement* Ch = Base().TableHebergement->CreerHebergement("Chambre", 0x00FF00, 0, 2, 1);
  ASSERT_NE(Ch, nullptr);
  ASSERT_NE(Base().TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, 1, 1, 0, 0, 80, Base().PremierJour()), nullptr);
  TVente* V = VenteDe("Martin", J(40), 0);
  TSejour* S = V->AjouterSejour(J(40), J(42), Ch);
  ASSERT_NE(S, nullptr);
  Base().TableSejour->CreerLignesTaxe(S);
  std::vector<TKOVAArticle*> Lignes;
  V->Facture()->PourChaqueTaxeSejour(&Lignes, AjouterArticleListe);
  int64_t Personnes = 0, Montant = 0;
  for (TKOVAArticle* a : Lignes) {
    const auto* L = static_cast<const TSupplementTaxe*>(a);
    Personnes += L->Personnes();
    Montant += int64_t{L->MontantUnitaire()} * L->Personnes();
  }
  ASSERT_EQ(Lignes.size(), 3u);
  ASSERT_GT(Montant, 0);

  TTableAffProduit Sans, Avec;
  Sans.Remplir(Base());
  Avec.AvecTaxes = true;
  Avec.Remplir(Base());
  const TAffProduit* Taxe = nullptr;
  int Taxes = 0;
  for (int i = 0; i < Avec.Nombre(); ++i)
    if (Avec.Ligne(i)->EstDetail() && Avec.Ligne(i)->Genre == kpTaxe) Taxe = Avec.Ligne(i), ++Taxes;
  ASSERT_EQ(Taxes, 1);
  EXPECT_EQ(Taxe->Quantite, Personnes);
  EXPECT_EQ(Taxe->Montants[mpBrut], Montant);
  EXPECT_EQ(Taxe->PrixTexte, "0,80");
  EXPECT_EQ(Avec.TotalBrut, Sans.TotalBrut + Montant);
  EXPECT_EQ(Avec.TotalFacture, Sans.TotalFacture + Montant);
}

// A reading of a unit with meters gives its row: the consumption at the
// meter's price, no discount nor gift box shown.
TEST_F(AffProduitTest, UnReleveDeCompteurDonneSaLigne) {
  THebergement* Ch = B->Hebergement("Chambre");
  TVente* V = VenteDe("Martin", J(40), 0);
  TSejour* S = B->Sejour(V, Ch, J(40), 2);
  const TCompteur* C = Base().TableCompteur->CompteurPosition(0);
  ASSERT_TRUE(S && C);
  Prix(C->Tarif(S->PremiereNuit()), 15);
  Base().TableSupplementCompteur->FixerReleves(S->Id, C->Id, 90, 40);
  struct Cas {
    uint8_t AvecCompteur;
    int Lignes;
  } Table[] = {{0, 0}, {1, 1}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(int(c.AvecCompteur));
    Ch->SetAvecCompteur(c.AvecCompteur);
    TTableAffProduit T;
    T.Regroupement = false;
    T.Remplir(Base());
    const TAffProduit* L = nullptr;
    int N = 0;
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Genre == kpCompteur) L = T.Ligne(i), ++N;
    ASSERT_EQ(N, c.Lignes);
    if (!L) continue;
    EXPECT_EQ(L->LibellePrestation, C->Nom);
    EXPECT_EQ(L->Quantite, 50);
    EXPECT_EQ(L->PrixTexte, "0,15");
    EXPECT_EQ(L->TexteMontant(mpBrut), "7,50");
    EXPECT_EQ(L->TexteMontant(mpRemise), "");
    EXPECT_EQ(L->TexteMontant(mpCoffret), "");
  }
}

// An extra supplement taken three times: its row and the list's total count
// the three, as the invoice does (three times the VAT of one, 6,67).
TEST_F(AffProduitTest, UnSupplementExceptionnelCompteSaQuantite) {
  TVente* V = VenteDe("Martin", J(40), 0);
  ASSERT_NE(B->SupplementEx(V, "Menage", 4000, "70612", 3), nullptr);
  TTableAffProduit T;
  T.Regroupement = false;
  T.Remplir(Base());
  const TAffProduit* L = nullptr;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->Genre == kpSupplementEx) L = T.Ligne(i);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Quantite, 3);
  EXPECT_EQ(L->TexteMontant(mpBrut), "120,00");
  EXPECT_EQ(L->TexteMontant(mpTVA), "20,01");
  EXPECT_EQ(T.TotalBrut, 12000);
  EXPECT_EQ(T.TotalBrut, V->MontantBrut());
}

// The screen fills its table again after each change: the rows of the last
// fill are reused, the changed invoice's items priced again (its own line,
// then a tariff of every sale), and the table shows what a new one shows.
TEST_F(AffProduitTest, RempliDeNouveauApresDesModificationsCommeUneListeNeuve) {
  THebergement* Ch = B->Hebergement("Chambre");
  TRepas* Diner = Repas("Diner", 1000);
  TVente* Martin = VenteDe("Martin", J(40), 0);
  TSejour* S = B->Sejour(Martin, Ch, J(40), 2);
  const TCompteur* C = Base().TableCompteur->CompteurPosition(0);
  ASSERT_TRUE(S && C);
  Ch->SetAvecCompteur(1);
  Prix(C->Tarif(S->PremiereNuit()), 15);
  Base().TableSupplementCompteur->FixerReleves(S->Id, C->Id, 90, 40);
  Martin->AjouterRepasJour(Diner->Id, J(40), 1);
  TVente* Roux = VenteDe("Roux", J(41), 0);
  Roux->AjouterRepasJour(Diner->Id, J(41), 2);
  ASSERT_NE(B->SupplementEx(Roux, "Menage", 4000, "70612", 3), nullptr);

  auto Textes = [](const TTableAffProduit& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit* L = T.Ligne(i);
      std::string t = std::to_string(L->TypeLigne) + "|" + std::to_string(L->Genre) + "|" + L->Libelle;
      for (int c = 0; c < NombreColonnesProduit; ++c) t += "|" + L->TexteColonne(c);
      V.push_back(t);
    }
    return V;
  };
  auto BrutDiner = [&](const TTableAffProduit& T, const TVente* V) {
    int64_t Brut = 0;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TAffProduit* L = T.Ligne(i); L->EstDetail() && L->IdVente == V->Id && L->LibellePrestation == "Diner")
        Brut += L->Montants[mpBrut];
    return Brut;
  };
  TTableAffProduit T;
  T.Remplir(Base());
  EXPECT_EQ(BrutDiner(T, Martin), 1000);
  EXPECT_EQ(BrutDiner(T, Roux), 2000);

  Martin->AjouterRepasJour(Diner->Id, J(40), 3);  // four in all
  T.Remplir(Base());
  EXPECT_EQ(BrutDiner(T, Martin), 4000);
  EXPECT_EQ(BrutDiner(T, Roux), 2000);

  Composant(Diner->TarifDuJour(J(0)), 500, "70712");
  T.Remplir(Base());
  EXPECT_EQ(BrutDiner(T, Martin), 6000);
  EXPECT_EQ(BrutDiner(T, Roux), 3000);
  for (int Colonne : {0, 5, 6}) {
    SCOPED_TRACE(Colonne);
    int s = 0;
    while (T.IndexColonneInterne(s) != Colonne) ++s;
    T.SetColonneTri(s);
    T.Remplir(Base());
    TTableAffProduit Neuve;
    Neuve.ColonneTri = s;
    Neuve.Remplir(Base());
    EXPECT_EQ(Textes(T), Textes(Neuve));
  }
}

// The shown and full numberings are each other's inverse, whatever the
// modules.
TEST(AffProduitColonnes, LesDeuxNumerotationsSeRepondent) {
  for (int m = 0; m < 8; ++m) {
    SCOPED_TRACE(m);
    TTableAffProduit T;
    T.AvecPartenaires = m & 1, T.ReleveTVA = m & 2, T.AvecCoffrets = m & 4;
    int Montrees = 0;
    for (int i = 0; i < NombreColonnesProduit; ++i) {
      const int s = T.IndexColonneAffichee(i);
      EXPECT_EQ(s >= 0, TTableAffProduit::ColonneMontree(i, m & 1, m & 2, m & 4)) << i;
      if (s < 0) continue;
      EXPECT_EQ(T.IndexColonneInterne(s), i);
      ++Montrees;
    }
    EXPECT_EQ(T.NombreColonnesAffichees(), Montrees);
    EXPECT_EQ(T.IndexColonneInterne(Montrees), -1);
  }
}

// The charts: by partner (or gift box), item or account a point per name
// for the pie and bars; by any other column the days and months of the
// sales for every chart; each item row adds its billed amount.
TEST_F(AffProduitTest, LesGraphesSuiventLaColonneDeTri) {
  Base().AvecPartenaires = 1;
  Base().AvecCoffrets = 1;
  TRepas* Diner = Repas("Diner", 1000);
  TRepas* Petit = Repas("Petit", 300);
  VenteDe("Martin", J(40), 0)->AjouterRepasJour(Diner->Id, J(40), 2);
  TVente* Roux = VenteDe("Roux", J(41), 0);
  Roux->AjouterRepasJour(Petit->Id, J(41), 1);
  Roux->AjouterRepasJour(Diner->Id, J(41), 1);
  const std::string Libelle = Diner->TarifDuJour(J(0))->Composants().front()->Compte()->Libelle;
  const std::string Mois = LibelleMois(J(40));
  using Points = std::vector<std::pair<std::string, int32_t>>;
  constexpr uint8_t Secteurs = (1 << ggSecteur) | (1 << ggHisto);
  struct Cas {
    const char* Nom;
    int Interne;
    uint8_t Masque;
    Points Datee, Libellee;
  } Table[] = {
      {"partenaire", 4, Secteurs, {}, {{"Sans partenaire", 3300}}},
      {"coffret", 12, Secteurs, {}, {{"Sans partenaire", 3300}}},
      {"prestation", 5, Secteurs, {}, {{"Diner", 3000}, {"Petit", 300}}},
      {"libellé de compte", 7, Secteurs, {}, {{Libelle, 3300}}},
      {"date", 0, MasqueTousGraphes, {{DateCourte(J(40)), 2000}, {DateCourte(J(41)), 1300}}, {{Mois, 3300}}},
      {"brut", 11, MasqueTousGraphes, {{DateCourte(J(41)), 1300}, {DateCourte(J(40)), 2000}}, {{Mois, 3300}}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableAffProduit T;
    T.Remplir(Base());
    T.SetColonneTri(T.IndexColonneAffichee(c.Interne));
    TTableGraphe G;
    EXPECT_EQ(AjouterProduitsPourStat(T, G), c.Masque);
    EXPECT_TRUE(G.EnCentimes);
    auto Lire = [](const TGraphe& S) {
      Points P;
      for (int i = 0; i < S.NombrePoints(); ++i) P.emplace_back(S.Point(i)->Libelle, S.Point(i)->Valeur);
      return P;
    };
    EXPECT_EQ(Lire(G.SerieDatee), c.Datee);
    EXPECT_EQ(Lire(G.SerieLibellee), c.Libellee);
  }
}

// What each chart adds up, over a year with a partner sale and a credit
// note: the products chart each item row's billed amount (the revenue, VAT
// included: the nights less the share of the agency that collects them);
// the receipts chart by sale each sale's general total (what is due, plus
// the agency's net and its share: the whole nights). A credit note changes
// neither.
TEST_F(AffProduitTest, LesGraphesDesProduitsEtDesRecettesAvecUnPartenaireEtUnAvoir) {
  Base().AvecPartenaires = 1;
  THebergement* h = B->Hebergement("Chambre 1");
  B->TarifNuit(h, 2, Base().PremierJour(), 10000);
  TSejour* s = B->Reservation(h, J(60), 2);
  ASSERT_NE(s, nullptr);
  TVente* Agence = s->Vente();
  ASSERT_NE(B->Partenaire(Agence, "Agence", 2000, -1, true), nullptr);
  ASSERT_EQ(Agence->TotalGeneral(), 20000);
  TVente* Roux = VenteDe("Roux", J(61), 5000);
  TFactureAvoir* Avoir = Base().TableFactureAvoir->CreerAvoir(Roux->Id, 1000);
  ASSERT_NE(Avoir, nullptr);
  Base().TableFactureAvoir->Valider(Avoir);
  using Points = std::vector<std::pair<std::string, int32_t>>;
  auto Lire = [](const TGraphe& S) {
    Points P;
    for (int i = 0; i < S.NombrePoints(); ++i) P.emplace_back(S.Point(i)->Libelle, S.Point(i)->Valeur);
    return P;
  };

  TTableAffProduit Produits;
  Produits.Remplir(Base());
  TTableGraphe G;
  AjouterProduitsPourStat(Produits, G);
  EXPECT_EQ(Lire(G.SerieDatee), (Points{{DateCourte(J(60)), 16000}, {DateCourte(J(61)), 5000}}));

  TTableAffFacture Recettes;
  Recettes.ColonneTri = Recettes.IndexColonneAffichee(cfDateVente);
  Recettes.Remplir(Base());
  TTableGraphe H;
  AjouterFacturesPourStat(Recettes, H);
  EXPECT_EQ(Lire(H.SerieDatee), (Points{{DateCourte(J(60)), 20000}, {DateCourte(J(61)), 5000}}));
}

// The sort and the searches go by each row's sort key alone: for every sort
// column, two rows' keys compare as their levels do, whatever the names
// (empty, sharing their first bytes, holding a NUL byte) and the numbers
// (negative, beyond 32 bits).
TEST(AffProduitColonnes, LaCleDeTriSuitLesNiveaux) {
  const std::string Noms[] = {"",
                              "A",
                              "Ab",
                              "Abcd",
                              "Abcde",
                              "Abcdf",
                              std::string("Ab\0", 3),
                              std::string("Ab\0\0x", 5),
                              "\xE9t\xE9",
                              "Zz",
                              "Abc",
                              "Abcdef",
                              "Abcdefg",
                              "Famille 12",
                              "Famille 123",
                              "Famille 1234567",
                              "Famille 12345678",
                              std::string("Famille\0", 8)};
  const int64_t Nombres[] = {0, 1, -1, 45000, INT32_MAX, INT32_MIN, int64_t(INT32_MAX) + 5, int64_t(INT32_MIN) - 5};
  TTableAffProduit T;
  T.AvecPartenaires = T.ReleveTVA = T.AvecCoffrets = true;
  uint32_t Graine = 7;
  auto Tirer = [&](uint32_t N) {
    Graine = Graine * 1103515245u + 12345u;
    return (Graine >> 8) % N;
  };
  for (int i = 0; i < 300; ++i) {
    auto L = std::make_unique<TAffProduit>(&T);
    L->NumeroVente = int32_t(Nombres[Tirer(6)]);
    L->DateVente = int32_t(Nombres[Tirer(6)]);
    L->PrixUnitaire = int32_t(Nombres[Tirer(6)]);
    L->TauxTVA = int32_t(Nombres[Tirer(6)]);
    L->Quantite = Nombres[Tirer(8)];
    for (int64_t& m : L->Montants) m = Nombres[Tirer(8)];
    L->NomHote = Noms[Tirer(std::size(Noms))];
    L->NomPartenaire = Noms[Tirer(std::size(Noms))];
    L->LibellePrestation = Noms[Tirer(std::size(Noms))];
    L->NumeroCompte = Noms[Tirer(std::size(Noms))];
    L->LibelleCompte = Noms[Tirer(std::size(Noms))];
    L->Genre = uint8_t(Tirer(8));
    L->Pointee = uint8_t(Tirer(2));
    L->Soldee = uint8_t(Tirer(2));
    ASSERT_NE(T.Ajouter(true, std::move(L)), nullptr);
  }
  std::vector<int> Colonnes;
  for (int c = 1; c < NombreColonnesProduit; ++c) Colonnes.push_back(c);
  Colonnes.push_back(0);
  for (int Colonne : Colonnes) {
    SCOPED_TRACE(Colonne);
    T.SetColonneTri(Colonne);
    std::vector<const TAffProduit*> Lignes;
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->EstDetail()) Lignes.push_back(T.Ligne(i));
    ASSERT_EQ(Lignes.size(), 300u);
    int Desaccords = 0;
    for (const TAffProduit* A : Lignes)
      for (const TAffProduit* B : Lignes) {
        const int c = ComparerNiveaux(*A, *B, Colonne);
        if ((A->CleTri < B->CleTri) != (c < 0) || (B->CleTri < A->CleTri) != (c > 0)) ++Desaccords;
      }
    EXPECT_EQ(Desaccords, 0);
  }
}

// A voucher spread over a stay settles the nights whole and the extra beds
// in part: the "coffret" cells carry each its own part, the nights' shared
// between their two accounts.
TEST_F(AffProduitTest, UnBonRegleLesNuitsEtLesLitsSuppParDesMontantsDifferents) {
  Base().AvecCoffrets = 1;
  THebergement* h = B->Hebergement("Chambre");
  h->Capacite = 6;
  B->Composant(B->TarifNuit(h, 2, Base().PremierJour(), 6000, "70612"), 4000, "70613");
  B->TarifNuit(h, 3, Base().PremierJour(), 10000)->SetActif(0);
  B->TarifLitSupp(h, Base().PremierJour(), 1500, "70613");
  TSejour* s = B->Reservation(h, J(60), 2);
  ASSERT_NE(s, nullptr);
  B->Personnes(s, 2, 1);
  TVente* V = s->Vente();
  ASSERT_EQ(V->MontantBrut(), 23000);  // nights 200,00, extra beds 30,00
  TCoffretCadeau* Boite = Coffret("Week-end", 21500);
  ASSERT_NE(Boite, nullptr);
  V->AjouterCoffret(Boite);
  ASSERT_EQ(s->RegleHebergement(), 20000);
  ASSERT_EQ(s->RegleLitSupp(), 1500);

  TTableAffProduit T;
  T.Regroupement = false;
  T.Remplir(Base());
  std::vector<std::string> Cellules;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffProduit* L = T.Ligne(i);
    Cellules.push_back(L->LibellePrestation + " " + L->NumeroCompte + " " + L->TexteMontant(mpBrut) + " " +
                       L->TexteColonne(12));
  }
  std::sort(Cellules.begin(), Cellules.end());
  EXPECT_EQ(Cellules, (std::vector<std::string>{"Chambre 70612 120,00 120,00", "Chambre 70613 80,00 80,00",
                                                "Lit supp. Chambre 70613 30,00 15,00"}));
  EXPECT_EQ(T.TotalCoffret, 21500);
}

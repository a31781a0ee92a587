// The expenses list's table: a row per expense and per component of its
// tariff, the deploy switch, the subtotal rows of the grouped columns, and
// totals, the sums of the expense rows.
#include <map>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "SupportTableaux.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/livres/Passation.h"
#include "sales/depenses/AffDepense.h"

class AffDepenseTest : public TestTableaux {
protected:
  int An = 0;
  TJour Le(int Mois, int Jour) { return EncoderDate(An, Mois, Jour); }
  void SetUp() override {
    TestTableaux::SetUp();
    An = AnneeDe(Base().DebutPeriode);
  }
  const TCompte* Compte(const char* Numero) { return Base().TableCompte->ChercherParNumero(Numero); }
  // An expense of the day with that label and these (account, amount)
  // components.
  TDepense* Depense(TJour Jour, const std::string& Libelle,
                    std::initializer_list<std::pair<const char*, int32_t>> Parts) {
    TDepense* D = Base().TableDepense->AjouterDepense(Jour);
    EXPECT_NE(D, nullptr);
    D->Libelle = Libelle;
    TTableComposantTarif& C = *Base().TableComposantTarifDepense;
    TComposantTarif* Premier = D->TarifDepense()->Composants().front();
    bool PremierPris = false;
    for (const auto& [Numero, Montant] : Parts) {
      EXPECT_NE(Compte(Numero), nullptr) << Numero;
      if (!PremierPris) {
        C.SetCompte(Premier, Compte(Numero));
        Premier->SetMontant(Montant);
        PremierPris = true;
      } else {
        C.AjouterComposant(D->TarifDepense()->Id, Compte(Numero)->Id, Montant);
      }
    }
    return D;
  }
  // The shown rows in display order: "[label TTC]" for a subtotal row, the
  // expense's label for an expense row, "  account TTC" for a component row.
  static std::vector<std::string> Lignes(const TTableAffDepense& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffDepense* L = T.Ligne(i);
      if (!L->Visible) continue;
      const std::string TTC = L->TexteColonne(cdTTC);
      if (L->EstSousTotal())
        V.push_back("[" + L->Libelle + " " + TTC + "]");
      else if (L->EstComposant())
        V.push_back("  " + L->GetNumeroCompte() + " " + TTC);
      else
        V.push_back(L->GetLibelle());
    }
    return V;
  }
  std::unique_ptr<TTableAffDepense> Remplie(int Interne, bool Deploye) {
    auto P = std::make_unique<TTableAffDepense>();
    TTableAffDepense& T = *P;
    T.Regroupement = true;
    T.Deploye = Deploye;
    T.ReleveTVAAffiche = Base().ReleveTVA != 0;
    T.ColonneTri = T.IndexColonneAffichee(Interne);
    T.Remplir(Base());
    EXPECT_EQ(T.GetColonneTri(), Interne);
    return P;
  }
};

// Three components give four rows, the expense row feeds the totals; an
// expense report not reimbursed shows but adds nothing; one reimbursed is
// dated by its reimbursement.
TEST_F(AffDepenseTest, SeulesLesComposantesFontLesTotaux) {
  Depense(Le(3, 1), "Loyer", {{"6072", 12000}, {"6074", 3333}, {"6071", 500}});
  TDepense* Note = Depense(Le(2, 1), "Note", {{"6071", 700}});
  Note->NoteDeFrais = 1;
  TDepense* Rembourse = Depense(Le(1, 10), "Taxi", {{"6071", 900}});
  Rembourse->NoteDeFrais = 1;
  Rembourse->DateRemboursement = Le(4, 5);
  const std::string A = std::to_string(An);
  struct Cas {
    const char* Nom;
    bool Deploye;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"replié",
       false,
       {CP("[février ") + A + " 0,00]", "Note", "[mars " + A + " 158,33]", "Loyer", "[avril " + A + " 9,00]", "Taxi"}},
      {"déployé",
       true,
       {CP("[février ") + A + " 0,00]", "Note", "  6071 7,00", "[mars " + A + " 158,33]", "Loyer", "  6072 120,00",
        "  6074 33,33", "  6071 5,00", "[avril " + A + " 9,00]", "Taxi", "  6071 9,00"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    const auto T = Remplie(cdDate, c.Deploye);
    EXPECT_EQ(Lignes(*T), c.Lignes);
    EXPECT_EQ(T->TotalTTC, 12000 + 3333 + 500 + 900);
    EXPECT_EQ(T->TotalTTCTexte, "167,33");
    EXPECT_EQ(T->TotalTTC, T->TotalHT + T->TotalTVA);
  }
  // The switch turns the same table from one to the other.
  const auto T = Remplie(cdDate, false);
  T->SetDeploye(true);
  EXPECT_EQ(Lignes(*T), Table[1].Lignes);
  T->SetDeploye(false);
  EXPECT_EQ(Lignes(*T), Table[0].Lignes);
}

// Where each part rounded alone misses the whole (20 % of 120,03 is 20,005:
// 20,00 of VAT, 100,025: 100,02 without it), the HT column and its total
// are what the books charge: each row's HT and VAT make its TTC, the
// components add up to their expense, the totals to the expense rows.
TEST_F(AffDepenseTest, LesTotauxSontLaSommeDesLignesCommeLesLivres) {
  Base().ReleveTVA = 1;
  TDepense* Loyer = Depense(Le(3, 1), "Loyer", {{"6072", 12003}, {"6074", 3333}});
  Depense(Le(3, 2), "Courses", {{"6072", 603}});
  // What the posting rule charges for the expenses.
  struct TCharges : TRecepteurPassation {
    int64_t HT = 0;
    void OuvrirVente(TVente&, TJour) override {}
    void OuvrirDepense(TDepense&) override {}
    void Passer(const TPassation& P) override {
      if (P.Compte && P.Compte->Numero.rfind('6', 0) == 0) HT += P.AuCredit ? -int64_t{P.Montant} : P.Montant;
    }
    void Fermer() override {}
  } Charges;
  Charges.Filtre = Base().TableJournaux->ChercherParGenre(TJournal::GenreAchats);
  TPassationExercice Passation(Base(), Charges);
  for (const TKOVAArticle* a : Base().TableDepense->Articles) Passation.PasserDepense(*static_cast<TDepense*>(const_cast<TKOVAArticle*>(a)));
  ASSERT_EQ(Loyer->MontantHT(), 12003 + 3333 - 2000 - 174);
  for (const bool Deploye : {false, true}) {
    SCOPED_TRACE(Deploye ? "déployé" : "replié");
    const auto T = Remplie(cdDate, Deploye);
    int64_t TTC = 0, TVA = 0, HT = 0;
    std::map<int32_t, int64_t> Composants;
    for (int i = 0; i < T->Nombre(); ++i) {
      const TAffDepense* L = T->Ligne(i);
      if (L->EstSousTotal()) continue;
      EXPECT_EQ(L->MontantHTPropre() + L->MontantTVAPropre(), L->MontantTTCPropre());
      if (L->EstComposant()) {
        Composants[L->IdDepense] += L->MontantHTPropre();
        continue;
      }
      TTC += L->TTC, TVA += L->TVA, HT += L->HT;
    }
    for (const auto& [Id, Somme] : Composants) EXPECT_EQ(Somme, Base().TableDepense->ChercherParId(Id)->MontantHT());
    EXPECT_EQ(T->TotalHT, HT);
    EXPECT_EQ(T->TotalTVA, TVA);
    EXPECT_EQ(T->TotalTTC, TTC);
    EXPECT_EQ(T->TotalHT, Charges.HT);
    EXPECT_EQ(T->TotalHTTexte, FormaterMontant(static_cast<int32_t>(Charges.HT)));
  }
}

// Deployed and sorted by account, the component rows show under their own
// accounts with their own amounts; folded, the expense rows under the
// expense's account.
TEST_F(AffDepenseTest, LesComptesSelonLeDeploiement) {
  TDepense* Loyer = Depense(Le(3, 1), "Loyer", {{"6072", 12000}, {"6074", 3333}});
  TDepense* Courses = Depense(Le(1, 5), "Courses", {{"6071", 500}, {"6072", 1000}});
  ASSERT_EQ(Loyer->Compte(), Courses->Compte());
  auto Titre = [&](const char* Numero) {
    const TCompte* C = Compte(Numero);
    return (C->Numero + "-" + C->Libelle).substr(0, TAffDepense::LongueurLibelle);
  };
  const std::string Fournisseur = Loyer->Compte()->Numero;
  struct Cas {
    const char* Nom;
    int Colonne;
    bool Deploye;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"comptes déployés",
       cdCompte,
       true,
       {"[" + Titre("6071") + " 5,00]", "  6071 5,00", "[" + Titre("6072") + " 130,00]", "  6072 10,00",
        "  6072 120,00", "[" + Titre("6074") + " 33,33]", "  6074 33,33"}},
      {"comptes repliés", cdCompte, false, {"[" + Titre(Fournisseur.c_str()) + " 168,33]", "Courses", "Loyer"}},
      {"TTC, sans sous-total", cdTTC, false, {"Courses", "Loyer"}},
      {"libellés", cdLibelle, false, {"Courses", "Loyer"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    const auto T = Remplie(c.Colonne, c.Deploye);
    EXPECT_EQ(Lignes(*T), c.Lignes);
  }
}

TEST_F(AffDepenseTest, SansTVALesColonnesMontreesSeResserrent) {
  TTableAffDepense T;
  T.ReleveTVAAffiche = false;
  struct Cas {
    int Affichee, Interne;
  } Table[] = {{3, cdPiece}, {4, cdLettrage}, {6, cdCompte}, {7, cdTTC}, {8, -1}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Affichee);
    EXPECT_EQ(T.IndexColonneInterne(c.Affichee), c.Interne);
    if (c.Interne >= 0) {
      EXPECT_EQ(T.IndexColonneAffichee(c.Interne), c.Affichee);
    }
  }
  EXPECT_EQ(T.IndexColonneAffichee(cdTauxTVA), -1);
  T.ReleveTVAAffiche = true;
  EXPECT_EQ(T.IndexColonneInterne(7), cdCompte);
}

// A click on a header sorts the rows the list holds again: every shown
// column in turn, from the date and back, deployed or not, gives the rows
// (hidden ones included), subtotals and selection of a list filled in that
// column.
TEST_F(AffDepenseTest, UnClicSurUnEnTeteDonneLaListeRemplieDansSaColonne) {
  const char* const Libelles[] = {"Loyer", "Courses", "loyer", "Fioul", "Courses"};
  const char* const Comptes[] = {"6071", "6072", "6074"};
  std::vector<TDepense*> Depenses;
  for (int i = 0; i < 12; ++i) {
    if (i % 3 == 0)
      Depenses.push_back(Depense(Le(1 + i % 4, 2 + (i * 5) % 25), Libelles[i % 5], {{Comptes[i % 3], 1000 + 10 * i}}));
    else
      Depenses.push_back(Depense(Le(1 + i % 4, 2 + (i * 5) % 25), Libelles[i % 5],
                                 {{Comptes[i % 3], 700 + 10 * i}, {Comptes[(i + 1) % 3], 300 + i}}));
  }
  Base().TableDepense->SelectionnerSeul(Depenses[3]->Id);
  Base().TableDepense->Selectionner(Depenses[8]->Id);
  auto Textes = [](const TTableAffDepense& T) {
    std::vector<std::string> V;
    for (const TKOVAArticle* a : T.Tri(0)->Articles) {
      const auto* L = static_cast<const TAffDepense*>(a);
      std::string t = std::to_string(L->Visible) + (T.EstSelectionne(L->Id) ? "*" : "") + "|" + L->Libelle;
      for (int c = 0; c < NombreColonnesDepense; ++c) t += "|" + L->TexteColonne(c);
      V.push_back(t);
    }
    return V;
  };
  for (const bool Deploye : {false, true}) {
    SCOPED_TRACE(Deploye ? "déployée" : "repliée");
    const auto T = Remplie(cdDate, Deploye);
    std::vector<int> Colonnes;
    for (int s = 1; s < T->NombreColonnesAffichees(); ++s) Colonnes.push_back(s);
    Colonnes.push_back(0);
    for (int s : Colonnes) {
      SCOPED_TRACE(T->IndexColonneInterne(s));
      T->SetColonneTri(Base(), s);
      const auto Neuve = Remplie(T->IndexColonneInterne(s), Deploye);
      ASSERT_GT(Neuve->Nombre(), 12);
      ASSERT_EQ(Textes(*T), Textes(*Neuve));
      EXPECT_EQ(T->NombreSelectionnes(), Neuve->NombreSelectionnes());
      EXPECT_EQ(T->TotalTTCTexte, Neuve->TotalTTCTexte);
    }
  }
}

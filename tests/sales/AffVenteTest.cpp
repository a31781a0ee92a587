// The sales list's table: which columns show under which modules, the
// order and subtotal rows of each sort column, the totals.
#include <functional>
#include <numeric>

#include "LibKOVA/core/Cp1252.h"
#include "SupportTableaux.h"
#include "sales/AffVente.h"

namespace {

// The titles of the shown columns, "Titre SousTitre" each (UTF-8).
std::vector<std::string> TitresAffiches(const TTableAffVente& T) {
  std::vector<std::string> V;
  for (int s = 0; s < T.NombreColonnesAffichees(); ++s) {
    const int i = T.IndexColonneInterne(s);
    EXPECT_EQ(T.IndexColonneAffichee(i), s) << "the two maps are inverse";
    const TEnteteColonneVente& E = EnteteColonneVente(i);
    V.push_back(std::string(E.Titre) + " " + E.SousTitre);
  }
  return V;
}

}  // namespace

TEST(AffVenteColonnes, LesModulesDecidentDesColonnesMontrees) {
  const std::vector<std::string> Debut = {"Vente date", "Vente n°", "Vente nom", " ", "Montant brut", "Montant remise"};
  struct Cas {
    const char* Nom;
    TOptionsColonnesVente Options;
    std::vector<std::string> Suite;  // after "Montant remise"
  } Table[] = {
      {"aucun module", {}, {"Montant facturé", "Montant perçu", "Montant non soldé"}},
      {"partenaires seuls",
       {true, false, false, false},
       {"Montant COM.", "Montant facturé", "Montant NET", "Montant perçu", "Montant non soldé"}},
      {"TVA seule",
       {false, true, false, false},
       {"Montant facturé", "Montant TVA", "Montant HT", "Montant NET", "Montant perçu", "Montant non soldé"}},
      {"frais seuls",
       {false, false, false, true},
       {"Montant facturé", "Montant frais", "Montant NET", "Montant perçu", "Montant non soldé"}},
      {"tout",
       {true, true, true, true},
       {"Montant COM.", "Montant facturé", "Montant TVA", "Montant HT", "Montant taxes", "Montant frais", "Montant NET",
        "Montant perçu", "Montant non soldé"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableAffVente T;
    T.Options = c.Options;
    std::vector<std::string> Attendu = Debut;
    Attendu.insert(Attendu.end(), c.Suite.begin(), c.Suite.end());
    EXPECT_EQ(TitresAffiches(T), Attendu);
    EXPECT_EQ(T.IndexColonneInterne(T.NombreColonnesAffichees()), -1);
  }
}

class AffVenteTest : public TestTableaux {
protected:
  TVente *Martin = nullptr, *Dupont = nullptr, *Albert = nullptr, *Rapide = nullptr;

  void SetUp() override {
    TestTableaux::SetUp();
    const int An = AnneeDe(Base().DebutPeriode);
    Martin = VenteDe("Martin", EncoderDate(An, 3, 5), 10000000);  // 100000,00
    Dupont = VenteDe("dupont", EncoderDate(An, 1, 20), 9999999);  // 99999,99
    Albert = VenteDe("Albert", EncoderDate(An, 3, 1), 500);
    Rapide = VenteDe("", EncoderDate(An, 2, 10), 0);
    Martin->Coche = 1;
    Rapide->Coche = 1;
  }

  // Each row in display order: a sale row by its guest's name ("-" without
  // guest), a subtotal row by its label in brackets.
  static std::vector<std::string> Lignes(const TTableAffVente& T) {
    return Colonne<TTableAffVente, TAffVente>(T, &TTableAffVente::Ligne, [](const TAffVente& L) {
      if (!L.EstDetail()) return "[" + L.Libelle + "]";
      return L.Hote ? L.Hote->Nom : std::string("-");
    });
  }
};

TEST_F(AffVenteTest, ChaqueColonneDeTriDonneSonOrdreEtSesSousTotaux) {
  TTableAffVente Options;
  Options.Options = TOptionsColonnesVente::DeLaBase(Base());
  const std::string An = std::to_string(AnneeDe(Base().DebutPeriode));
  struct Cas {
    const char* Nom;
    int Interne;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"date: un sous-total par mois",
       cvDate,
       {"[janvier " + An + "]", "dupont", CP("[février ") + An + "]", "-", "[mars " + An + "]", "Albert", "Martin"}},
      {"numéro", cvNumero, {"dupont", "-", "Albert", "Martin"}},
      {"nom: une lettre exacte par groupe, sans nom en tête",
       cvNom,
       {CP("[Vente rapide (sans nom)]"), "-", "[A]", "Albert", "[d]", "dupont", "[M]", "Martin"}},
      {"pointage: les ventes pointées d'abord", cvPointage, {"[]", "-", "Martin", "[]", "dupont", "Albert"}},
      {"facturé: 100000,00 après 99999,99, sans sous-total", cvFacture, {"-", "Albert", "dupont", "Martin"}},
      {"non soldé", cvNonSolde, {"-", "Albert", "dupont", "Martin"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableAffVente T;
    T.ColonneTri = Options.IndexColonneAffichee(c.Interne);
    ASSERT_GE(T.ColonneTri, 0);
    T.Remplir(Base());
    EXPECT_EQ(T.GetColonneTri(), c.Interne);
    EXPECT_EQ(Lignes(T), c.Lignes);
  }
}

TEST_F(AffVenteTest, LesSousTotauxDuMoisFontLesTotaux) {
  TTableAffVente T;
  T.Remplir(Base());
  int64_t Mois[NombreMontantsVente] = {};
  std::string Mars;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffVente* L = T.Ligne(i);
    if (L->EstDetail()) continue;
    for (int m = 0; m < NombreMontantsVente; ++m) Mois[m] += L->Montants[m];
    if (MoisDe(L->Date) == 3) Mars = L->GetMontantFacture();
  }
  for (int m = 0; m < NombreMontantsVente; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(Mois[m], T.Totaux[m]);
  }
  EXPECT_EQ(T.Totaux[mvFacture], 10000000 + 9999999 + 500);
  EXPECT_EQ(Mars, "100005,00");
}

TEST_F(AffVenteTest, UneVenteMasqueeNAjouteRienEtLesMontantsNulsSontVides) {
  Dupont->SetVisible(false);
  VenteDe("Dernier", Base().FinPeriode, 100);
  VenteDe("Suivant", Base().FinPeriode + 1, 100);
  Base().TableVente->SelectionnerSeul(Albert->Id);
  TTableAffVente T;
  T.SansRegroupement = true;
  T.Remplir(Base());
  EXPECT_EQ(Lignes(T), (std::vector<std::string>{"-", "Albert", "Martin", "Dernier"}));
  EXPECT_EQ(T.Totaux[mvBrut], 10000000 + 500 + 100);
  const TAffVente* R = T.Ligne(0);
  for (TMontantVente m : {mvBrut, mvFacture, mvPercu, mvNonSolde}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(R->Texte(m), "");
  }
  EXPECT_EQ(T.Ligne(1)->GetMontantFacture(), "5,00");
  EXPECT_EQ(T.Ligne(1)->Libelle, CP("Vente n°") + std::to_string(Albert->Numero));
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->Vente, Albert);
  EXPECT_EQ(T.NombreVentesSelectionnees(), 1);
  Base().TableVente->SelectionnerSeul(Martin->Id);
  T.SynchroniserSelection(Base());
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->Vente, Martin);
}

// A row's amounts are the sale's own: each case adds what changes the
// money picture.
TEST_F(AffVenteTest, LesMontantsSontCeuxDeLaVente) {
  Base().AvecCoffrets = 1;
  Base().AvecPartenaires = 1;
  TCoffretCadeau* Boite = Coffret("Nuit", 300);
  ASSERT_NE(Boite, nullptr);
  ASSERT_TRUE(Base().TablePartenaireRMS->AjouterPartenaire("Agence"));
  TProduitPartenaire* Produit =
      Base().TableProduitPartenaire->AjouterProduit(static_cast<TPartenaire*>(Base().TablePartenaireRMS->Dernier()));
  ASSERT_NE(Produit, nullptr);
  struct Cas {
    const char* Nom;
    std::function<void(TVente*)> Preparer;
  } Table[] = {
      {"sans règlement", [](TVente*) {}},
      {"payée en partie", [&](TVente* v) { Payer(v, 400, v->Date); }},
      {"payée au-delà", [&](TVente* v) { Payer(v, 9000, v->Date); }},
      {"bon cadeau", [&](TVente* v) { v->AjouterCoffret(Boite); }},
      {"partenaire prépayé",
       [&](TVente* v) {
         Base().TableRelationVentePartenaire->AjouterRelation(v->Id, Produit->Id);
         v->FixerPrepayeePartenaire(1);
       }},
  };
  int Jour = 100;
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TVente* v = VenteDe("Cas", Base().DebutPeriode + ++Jour, 1000);
    c.Preparer(v);
    int64_t M[NombreMontantsVente];
    MontantsVente(*v, M);
    const int64_t Attendu[NombreMontantsVente] = {
        v->MontantBrut(),
        v->TotalRemises(),
        v->TotalPartPartenaire(),
        v->TotalGeneral(),
        v->TotalTVA(),
        v->TotalHT(),
        v->TotalTaxeSejour(),
        v->TotalFrais(),
        int64_t{v->TotalHT()} - v->TotalPartPartenaire() - v->TotalTaxeSejour() - v->TotalFrais(),
        v->TotalRecuAvecPartenaire(),
        v->SoldeTotal()};
    for (int m = 0; m < NombreMontantsVente; ++m) {
      SCOPED_TRACE(m);
      EXPECT_EQ(M[m], Attendu[m]);
    }
  }
}

// A subtotal row shows the check mark only in the check-off grouping: a
// month whose last sale is checked off is not.
TEST_F(AffVenteTest, SeulLeRegroupementParPointageMontreLaMarque) {
  TTableAffVente T;
  T.Remplir(Base());
  int Mois = 0;
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TAffVente* L = T.Ligne(i); !L->EstDetail()) {
      ++Mois;
      SCOPED_TRACE(L->Libelle);
      EXPECT_EQ(L->Pointee, 0);
    }
  EXPECT_EQ(Mois, 3);
  TTableAffVente Options;
  Options.Options = TOptionsColonnesVente::DeLaBase(Base());
  T.ColonneTri = Options.IndexColonneAffichee(cvPointage);
  T.Remplir(Base());
  std::vector<int> Marques;
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TAffVente* L = T.Ligne(i); !L->EstDetail()) Marques.push_back(L->Pointee);
  EXPECT_EQ(Marques, (std::vector<int>{1, 0}));
}

// The sales list's table: which columns show under which modules, the
// order and subtotal rows of each sort column, the totals.
#include <functional>
#include <numeric>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "SupportTableaux.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/FraisGeneraux.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "model/livres/Passation.h"
#include "reports/Graphe.h"
#include "sales/depenses/AffDepense.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"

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
      {"aucun module", {}, {"Montant facturé", "Hôte et partenaire perçu", "Hôte et partenaire non soldé"}},
      {"partenaires seuls",
       {true, false, false, false},
       {"Montant COM.", "Montant facturé", "Montant NET", "Hôte et partenaire perçu", "Hôte et partenaire non soldé"}},
      {"TVA seule",
       {false, true, false, false},
       {"Montant facturé", "Montant TVA", "Montant HT", "Montant NET", "Hôte et partenaire perçu", "Hôte et partenaire non soldé"}},
      {"frais seuls",
       {false, false, false, true},
       {"Montant facturé", "Montant frais", "Montant NET", "Hôte et partenaire perçu", "Hôte et partenaire non soldé"}},
      {"tout",
       {true, true, true, true},
       {"Montant COM.", "Montant facturé", "Montant TVA", "Montant HT", "Montant taxes", "Montant frais", "Montant NET",
        "Hôte et partenaire perçu", "Hôte et partenaire non soldé"}},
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

// A click on a header sorts the rows the list holds again: every shown
// column in turn, from the date and back, grouped or not, gives the rows,
// subtotals, selection and totals of a list filled in that column. Names
// that share a first letter or differ by case, sales of one day, a sale
// without guest, paid and unpaid sales.
TEST_F(AffVenteTest, UnClicSurUnEnTeteDonneLaListeRemplieDansSaColonne) {
  const int An = AnneeDe(Base().DebutPeriode);
  const char* const Noms[] = {"Martin", "martine", "Bernard", "", "Albert", "Martin"};
  std::vector<TVente*> Ventes;
  for (int i = 0; i < 15; ++i) {
    TVente* V = VenteDe(Noms[i % 6], EncoderDate(An, 1 + i % 4, 1 + (i * 3) % 9), 100 * (i % 5) + 50);
    if (i % 3 == 1) {
      ASSERT_NE(Payer(V, 70, EncoderDate(An, 5, 1 + i)), nullptr);
    }
    V->Coche = i % 4 == 0 ? 1 : 0;
    Ventes.push_back(V);
  }
  Base().TableVente->SelectionnerSeul(Ventes[4]->Id);
  Base().TableVente->Selectionner(Ventes[9]->Id);
  auto Textes = [](const TTableAffVente& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffVente* L = T.Ligne(i);
      std::string t = std::to_string(L->Detail) + (T.EstSelectionne(L->Id) ? "*" : "") + "|" + L->Libelle;
      for (int c = 0; c < NombreColonnesVente; ++c) t += "|" + L->TexteColonne(c);
      V.push_back(t);
    }
    return V;
  };
  for (const bool SansRegroupement : {false, true}) {
    SCOPED_TRACE(SansRegroupement ? "sans regroupement" : "avec regroupement");
    TTableAffVente T;
    T.SansRegroupement = SansRegroupement;
    T.Remplir(Base());
    T.SynchroniserSelection(Base());
    std::vector<int> Colonnes;
    for (int s = 1; s < T.NombreColonnesAffichees(); ++s) Colonnes.push_back(s);
    Colonnes.push_back(0);
    for (int s : Colonnes) {
      SCOPED_TRACE(T.IndexColonneInterne(s));
      T.SetColonneTri(Base(), s);
      TTableAffVente Neuve;
      Neuve.SansRegroupement = SansRegroupement;
      Neuve.ColonneTri = s;
      Neuve.Remplir(Base());
      Neuve.SynchroniserSelection(Base());
      ASSERT_GE(Neuve.Nombre(), 15);
      ASSERT_EQ(Textes(T), Textes(Neuve));
      EXPECT_EQ(T.NombreVentesSelectionnees(), 2);
    }
  }
}

// Names are ordered with their letters a to z taken as capitals and every
// other byte as it is (an accented capital after Z, its small letter
// further), homonyms by sale number; amounts with their sign (a sale whose
// fees exceed what it bills has a net below zero), equal amounts by date:
// filled in the column or sorted again by a click on its header. The
// fixture's four sales are among them.
TEST_F(AffVenteTest, LesNomsSansCasseEtLesMontantsSignesDonnentLOrdre) {
  Base().AvecFrais = 1;
  TFraisGeneraux* Blanchisserie = Base().TableFraisGeneraux->ChercherParLibelle("Blanchisserie");
  ASSERT_NE(Blanchisserie, nullptr);
  const int An = AnneeDe(Base().DebutPeriode);
  struct Achat {
    const char* Nom;
    int32_t Montant;
    bool AvecFrais;  // 3,00 of laundry
  } Achats[] = {
      {"Zola", 1000, false}, {"de Bono", 100, true}, {"De Bono", 300, false},
      {"Émile", 10000, false}, {"Eric", 0, false},  {"élise", 750, false},
  };
  for (const Achat& a : Achats) {
    TVente* V = VenteDe(CP(a.Nom), EncoderDate(An, 4, 2), a.Montant);
    if (a.AvecFrais) {
      ASSERT_TRUE(V->AjouterFrais(Blanchisserie));
    }
  }
  const std::string DeBono = "de Bono", DeBonoMaj = "De Bono";
  struct Cas {
    const char* Nom;
    int Interne;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"nom: capitales a-z, les accents après Z, les homonymes par numéro",
       cvNom,
       {"-", "Albert", DeBono, DeBonoMaj, "dupont", "Eric", "Martin", "Zola", CP("Émile"), CP("élise")}},
      {"NET: le négatif d'abord, les égaux par date",
       cvNet,
       {DeBono, "-", "Eric", DeBonoMaj, "Albert", CP("élise"), "Zola", CP("Émile"), "dupont", "Martin"}},
  };
  auto Detail = [](const TTableAffVente& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i)
      if (const TAffVente* L = T.Ligne(i); L->EstDetail()) V.push_back(L->Hote ? L->Hote->Nom : std::string("-"));
    return V;
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableAffVente Remplie;
    Remplie.Options = TOptionsColonnesVente::DeLaBase(Base());
    Remplie.ColonneTri = Remplie.IndexColonneAffichee(c.Interne);
    ASSERT_GE(Remplie.ColonneTri, 0);
    Remplie.Remplir(Base());
    EXPECT_EQ(Detail(Remplie), c.Lignes) << "rempli";
    TTableAffVente T;
    T.Remplir(Base());
    T.SetColonneTri(Base(), T.IndexColonneAffichee(c.Interne));
    EXPECT_EQ(Detail(T), c.Lignes) << "trié de nouveau";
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
        int64_t{v->TotalHT()} -
            (int64_t{v->TotalDu()} + v->TotalNetPartenaire() + v->TotalPartPartenaire() - v->TotalGeneral()) -
            v->TotalTaxeSejour() - v->TotalFrais(),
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

// Two sales of the same stay through an agency that keeps 30 % of the
// nights and 10 % of the extra beds: two nights at 100,00 (60,00 at 20 %
// and 40,00 at 10 %) for three persons, an extra bed at 16,50 (10 %) each
// night, and a meal of 43,00 (20 %) that carries no partner rate. Prepaid,
// the agency collects the stay and is billed 169,70 (what the house keeps);
// the guest pays the meal. Not prepaid, the guest pays the whole 276,00 and
// the house owes the agency its 60,00 on the nights and 3,30 on the extra
// beds (its commission, booked on 6222). Either way the sale is
// billed 276,00 once, and its net is its revenue without VAT less the
// commission the house still owes. Both paid in full.
class VentesPartenaireTest : public TestTableaux {
protected:
  TVente* Prepayee = nullptr;
  TVente* NonPrepayee = nullptr;

  void SetUp() override {
    TestTableaux::SetUp();
    Base().AvecPartenaires = 1;
    Base().ReleveTVA = 1;
    THebergement* h = B->Hebergement("Chambre");
    h->Capacite = 6;
    B->Composant(B->TarifNuit(h, 2, Base().PremierJour(), 6000, "70612"), 4000, "70613");
    B->TarifNuit(h, 3, Base().PremierJour(), 10000)->SetActif(0);
    B->TarifLitSupp(h, Base().PremierJour(), 1650, "70613");
    for (const bool Prepaye : {true, false}) {
      const TJour Jour = J(Prepaye ? 59 : 69);
      TSejour* s = B->Reservation(h, Jour, 2);
      ASSERT_NE(s, nullptr);
      B->Personnes(s, 2, 1);
      TVente* v = s->Vente();
      TRelationVentePartenaire* r = B->Partenaire(v, Prepaye ? "Agence A" : "Agence B", 3000, 1000, Prepaye);
      ASSERT_NE(r, nullptr);
      AjouterRepasVente(Base(), v, 4300, Jour, "70612");
      ASSERT_EQ(v->MontantBrut(), 27600);
      if (Prepaye) {
        ASSERT_EQ(v->TotalDu(), 4300);
        ASSERT_TRUE(Base().TableRelationVentePartenaire->FixerDateReglement(r, Jour + 3));
      }
      ASSERT_NE(Payer(v, v->TotalDu(), Jour + 2), nullptr);
      (Prepaye ? Prepayee : NonPrepayee) = v;
    }
  }

  // The sales list, a row a sale, with the base's columns: the two sales.
  void Lister(TTableAffVente& T) {
    T.Options = TOptionsColonnesVente::DeLaBase(Base());
    T.SansRegroupement = true;
    T.Remplir(Base());
    ASSERT_EQ(T.Nombre(), 2);
  }
  // The list's row of that sale; nullptr when it has none.
  static const TAffVente* LigneDe(TTableAffVente& T, const TVente* V) {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Vente == V) return T.Ligne(i);
    return nullptr;
  }
};

TEST_F(VentesPartenaireTest, LaListeDesVentesCompteUneFoisLaPartDuPartenaire) {
  TTableAffVente T;
  ASSERT_NO_FATAL_FAILURE(Lister(T));
  // brut, remise, COM., facturé, TVA, HT, taxes, frais, NET, perçu, non soldé
  struct Cas {
    const char* Nom;
    const TVente* Vente;
    int64_t Montants[NombreMontantsVente];
  } Table[] = {
      // Guest VAT 7,17 on the meal; the agency's 14,00 + 5,09 on the nights
      // it keeps and 2,70 on the extra beds. NET: the HT whole.
      {"prépayée", Prepayee, {27600, 0, 6330, 27600, 2896, 18374, 0, 0, 18374, 4300 + 16970, 0}},
      // Guest VAT 20,00 + 7,27 on the nights, 3,00 on the extra beds, 7,17
      // on the meal. NET: the HT less the agency's 60,00 + 3,30.
      {"non prépayée", NonPrepayee, {27600, 0, 6330, 27600, 3744, 23856, 0, 0, 17526, 27600, 0}},
  };
  int64_t Totaux[NombreMontantsVente] = {};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    const TAffVente* L = LigneDe(T, c.Vente);
    ASSERT_NE(L, nullptr);
    for (int m = 0; m < NombreMontantsVente; ++m) {
      SCOPED_TRACE(EnteteColonneVente(cvBrut + m).SousTitre);
      EXPECT_EQ(L->Montants[m], c.Montants[m]);
      Totaux[m] += c.Montants[m];
    }
    EXPECT_EQ(L->Montants[mvFacture], c.Vente->TotalGeneral());
    EXPECT_EQ(L->GetMontantFacture(), "276,00");
    // Billed: the guest's invoice, the agency's, and the share the agency
    // takes of what it collects.
    EXPECT_EQ(L->Montants[mvFacture],
              int64_t{c.Vente->TotalDu()} + c.Vente->TotalNetPartenaire() + (c.Vente == Prepayee ? 6330 : 0));
    // The commission the house owes is the one the books charge.
    EXPECT_EQ(TPassationExercice::CommissionPartenaire(*c.Vente), c.Vente == Prepayee ? 0 : L->Montants[mvCommission]);
  }
  for (int m = 0; m < NombreMontantsVente; ++m) {
    SCOPED_TRACE(EnteteColonneVente(cvBrut + m).SousTitre);
    EXPECT_EQ(T.Totaux[m], Totaux[m]);
  }

  // The year's invoices and payments: the guests' invoices and the agency's
  // billed once, the share it collects added; what came in is the receipts
  // list's.
  int64_t Factures = 0, Paiements = 0;
  for (const TVente* v : {Prepayee, NonPrepayee}) {
    Factures += int64_t{v->TotalDu()} + v->TotalNetPartenaire();
    Paiements += int64_t{v->TotalPaiements()} + v->MontantPayeParPartenaire();
  }
  EXPECT_EQ(T.Totaux[mvFacture], Factures + 6330);
  EXPECT_EQ(T.Totaux[mvPercu], Paiements);
  TTableAffFacture Recettes;
  Recettes.Remplir(Base());
  EXPECT_EQ(Recettes.TotalPercu, Paiements);
  EXPECT_EQ(Recettes.TotalNonSolde, 0);

  // The receipts chart by sale: each sale once, billed once.
  Recettes.ColonneTri = Recettes.IndexColonneAffichee(cfDateVente);
  Recettes.Remplir(Base());
  TTableGraphe G;
  AjouterFacturesPourStat(Recettes, G);
  ASSERT_EQ(G.SerieDatee.NombrePoints(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(G.SerieDatee.Point(i)->Valeur, 27600);
}

// Without VAT statements no VAT is taken off anywhere: the HT and the NET
// keep the VAT the invoices hold (the books post the whole amounts as
// revenue), and the NET total is that revenue less the commission the
// house owes.
TEST_F(VentesPartenaireTest, SansReleveDeTVALeNetNeRetireAucuneTVA) {
  Base().ReleveTVA = 0;
  TTableAffVente T;
  ASSERT_NO_FATAL_FAILURE(Lister(T));
  struct Cas {
    const TVente* Vente;
    int64_t HT, Net;
  } Table[] = {{Prepayee, 18374 + 2896, 18374 + 2896}, {NonPrepayee, 27600, 27600 - 6330}};
  for (const Cas& c : Table) {
    const TAffVente* L = LigneDe(T, c.Vente);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Montants[mvTVA], 0);
    EXPECT_EQ(L->Montants[mvHT], c.HT);
    EXPECT_EQ(L->Montants[mvNet], c.Net);
  }
  EXPECT_EQ(T.Totaux[mvNet], 18374 + 2896 + 27600 - 6330);
}

TEST_F(VentesPartenaireTest, LaListeDesProduitsFactureCeQueLesFacturesFacturent) {
  TTableAffProduit T;
  T.Regroupement = false;
  T.Remplir(Base());
  // Sale, item, account: gross, voucher, discount or commission, billed,
  // VAT, HT, and the partner shown.
  struct Ligne {
    std::string Nom;
    int64_t Montants[NombreMontantsProduit];
    std::string Partenaire;
    bool operator==(const Ligne&) const = default;
  };
  auto Lire = [&](const TVente* V) {
    std::vector<Ligne> R;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffProduit* L = T.Ligne(i);
      if (L->IdVente != V->Id) continue;
      Ligne l{L->LibellePrestation.substr(0, 5) + " " + L->NumeroCompte, {}, L->NomPartenaire};
      std::copy(std::begin(L->Montants), std::end(L->Montants), l.Montants);
      R.push_back(l);
    }
    std::sort(R.begin(), R.end(), [](const Ligne& a, const Ligne& b) { return a.Nom < b.Nom; });
    return R;
  };
  auto Texte = [](const std::vector<Ligne>& V) {
    std::string s;
    for (const Ligne& l : V) {
      s += l.Nom + " [" + l.Partenaire + "]";
      for (int64_t m : l.Montants) s += " " + std::to_string(m);
      s += "\n";
    }
    return s;
  };
  // The agency that collects is billed the nights and extra beds less its
  // share, whose VAT is the VAT of what it is billed.
  const std::vector<Ligne> Prepaye = {
      {"Chamb 70612", {12000, 0, 3600, 8400, 1400, 7000}, "Agence A"},
      {"Chamb 70613", {8000, 0, 2400, 5600, 509, 5091}, "Agence A"},
      {"Lit s 70613", {3300, 0, 330, 2970, 270, 2700}, "Agence A"},
      {"Repas 70612", {4300, 0, 0, 4300, 717, 3583}, ""},
  };
  // Not prepaid, the guest is billed everything whole.
  const std::vector<Ligne> NonPrepaye = {
      {"Chamb 70612", {12000, 0, 0, 12000, 2000, 10000}, "Agence B"},
      {"Chamb 70613", {8000, 0, 0, 8000, 727, 7273}, "Agence B"},
      {"Lit s 70613", {3300, 0, 0, 3300, 300, 3000}, "Agence B"},
      {"Repas 70612", {4300, 0, 0, 4300, 717, 3583}, ""},
  };
  EXPECT_EQ(Texte(Lire(Prepayee)), Texte(Prepaye));
  EXPECT_EQ(Texte(Lire(NonPrepayee)), Texte(NonPrepaye));

  // The year's totals are the invoices': gross, what the guests and the
  // agency are billed, their VAT and amounts without VAT.
  int64_t Brut = 0, Facture = 0, TVA = 0, HT = 0;
  for (const TVente* v : {Prepayee, NonPrepayee}) {
    Brut += v->MontantBrut();
    Facture += int64_t{v->TotalDu()} + v->TotalNetPartenaire();
    TVA += v->TotalTVA();
    HT += v->TotalHT();
  }
  EXPECT_EQ(T.TotalBrut, Brut);
  EXPECT_EQ(T.TotalRemise, 6330);
  EXPECT_EQ(T.TotalFacture, Facture);
  EXPECT_EQ(T.TotalTVA, TVA);
  EXPECT_EQ(T.TotalHT, HT);
  EXPECT_EQ(T.TotalFacture, 48870);
}

// Each list's total row is the sum of the rows it shows, small amounts
// whose VAT is rounded row by row among them (three meals of 1,00).
TEST_F(VentesPartenaireTest, ChaqueTotalEstLaSommeDeSesLignes) {
  const TJour Jour = J(80);
  TVente* v = VenteDe("Arrondi", Jour, 0);
  for (int i = 0; i < 3; ++i) AjouterRepasVente(Base(), v, 100, Jour, "70614");
  ASSERT_EQ(v->TotalDu(), 300);
  ASSERT_NE(Payer(v, 300, Jour), nullptr);

  TTableAffProduit Produits;
  Produits.Regroupement = false;
  Produits.Remplir(Base());
  int64_t P[NombreMontantsProduit] = {};
  for (int i = 0; i < Produits.Nombre(); ++i)
    if (const TAffProduit* L = Produits.Ligne(i); L->EstDetail())
      for (int m = 0; m < NombreMontantsProduit; ++m) P[m] += L->Montants[m];
  const int64_t TotauxProduits[] = {Produits.TotalBrut,   Produits.TotalCoffret, Produits.TotalRemise,
                                    Produits.TotalFacture, Produits.TotalTVA,     Produits.TotalHT};
  for (int m = 0; m < NombreMontantsProduit; ++m) EXPECT_EQ(TotauxProduits[m], P[m]) << "produits, colonne " << m;

  TTableAffVente Ventes;
  Ventes.Options = TOptionsColonnesVente::DeLaBase(Base());
  Ventes.Remplir(Base());
  int64_t V[NombreMontantsVente] = {};
  for (int i = 0; i < Ventes.Nombre(); ++i)
    if (const TAffVente* L = Ventes.Ligne(i); L->EstDetail())
      for (int m = 0; m < NombreMontantsVente; ++m) V[m] += L->Montants[m];
  for (int m = 0; m < NombreMontantsVente; ++m) EXPECT_EQ(Ventes.Totaux[m], V[m]) << "ventes, colonne " << m;

  TTableAffFacture Recettes;
  Recettes.SansRegroupement = true;
  Recettes.Remplir(Base());
  int64_t Percu = 0, NonSolde = 0;
  for (int i = 0; i < Recettes.Nombre(); ++i)
    if (const TAffFacture* L = Recettes.GetLigneTriee(i); L->Genre != gafSousTotal && L->Genre != gafVente) {
      Percu += L->MontantPercu;
      NonSolde += L->MontantNonSolde;
    }
  EXPECT_EQ(Recettes.TotalPercu, Percu);
  EXPECT_EQ(Recettes.TotalNonSolde, NonSolde);
}

// Without VAT statements no list takes VAT off: on every row, subtotal and
// totals row of the lists with amounts (what their printouts and text
// exports read), the VAT is nil and the HT is the amount with VAT, as the
// books post it. An expense at a rate with VAT and the partner sales give
// each list rows with a rate.
TEST_F(VentesPartenaireTest, SansReleveDeTVAAucuneListeNeRetireDeTVA) {
  TDepense* D = Base().TableDepense->AjouterDepense(J(60));
  ASSERT_NE(D, nullptr);
  TComposantTarif* C = D->TarifDepense()->Composants().front();
  Base().TableComposantTarifDepense->SetCompte(C, Base().TableCompte->ChercherParNumero("6072"));
  C->SetMontant(12000);
  ASSERT_NE(D->MontantTVA(), 0) << "the expense's account carries a rate";
  Base().ReleveTVA = 0;
  // Each list: its rows and its totals as (name, VAT, HT, amount with VAT).
  struct Montant {
    std::string Nom;
    int64_t TVA, HT, TTC;
  };
  struct Cas {
    const char* Liste;
    std::function<std::vector<Montant>()> Lire;
  } Table[] = {
      {"ventes",
       [&] {
         TTableAffVente T;
         T.Options = TOptionsColonnesVente::DeLaBase(Base());
         T.Remplir(Base());
         // The HT of a sale is its revenue (less what a prepaying agency
         // keeps): checked against the TVA only.
         std::vector<Montant> V;
         for (int i = 0; i < T.Nombre(); ++i)
           V.push_back({"ligne " + T.Ligne(i)->Libelle, T.Ligne(i)->Montants[mvTVA], 0, 0});
         V.push_back({"totaux", T.Totaux[mvTVA], 0, 0});
         return V;
       }},
      {"produits",
       [&] {
         TTableAffProduit T;
         T.ReleveTVA = false;
         T.Remplir(Base());
         std::vector<Montant> V;
         for (int i = 0; i < T.Nombre(); ++i) {
           const TAffProduit* L = T.Ligne(i);
           V.push_back({L->LibellePrestation + " " + L->NumeroCompte, L->Montants[mpTVA], L->Montants[mpHT],
                        L->Montants[mpFacture]});
         }
         V.push_back({"totaux", T.TotalTVA, T.TotalHT, T.TotalFacture});
         return V;
       }},
      {"dépenses",
       [&] {
         std::vector<Montant> V;
         for (const int Colonne : {cdDate, cdCompte})
           for (const bool Deploye : {false, true}) {
             TTableAffDepense T;
             T.Regroupement = true;
             T.Deploye = Deploye;
             T.ColonneTri = T.IndexColonneAffichee(Colonne);
             T.Remplir(Base());
             for (int i = 0; i < T.Nombre(); ++i) {
               const TAffDepense* L = T.Ligne(i);
               V.push_back({"ligne " + L->TexteColonne(cdCompte) + L->Libelle, L->MontantTVAPropre(),
                            L->MontantHTPropre(), L->MontantTTCPropre()});
               V.push_back({"texte " + L->TexteColonne(cdCompte), TexteVersCentimes(L->TexteColonne(cdTVA)),
                            TexteVersCentimes(L->TexteColonne(cdHT)), TexteVersCentimes(L->TexteColonne(cdTTC))});
             }
             V.push_back({"totaux", T.TotalTVA, T.TotalHT, T.TotalTTC});
             V.push_back({"textes des totaux", TexteVersCentimes(T.TotalTVATexte), TexteVersCentimes(T.TotalHTTexte),
                          TexteVersCentimes(T.TotalTTCTexte)});
           }
         return V;
       }},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Liste);
    const std::vector<Montant> V = c.Lire();
    ASSERT_GT(V.size(), 1u);
    for (const Montant& m : V) {
      SCOPED_TRACE(m.Nom);
      EXPECT_EQ(m.TVA, 0);
      EXPECT_EQ(m.HT, m.TTC);
    }
  }
}

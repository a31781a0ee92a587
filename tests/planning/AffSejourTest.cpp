// The stays list's display table, without a display: its columns, what a
// fill keeps of the working period, the meals of a sale, the totals and the
// occupancy rates, the keys, grouping rows and subtotals of each column, the
// selection of a sale's stays, the charts, and the deletion that spares
// locked sales and validated invoices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OutilsListes.h"
#include "planning/AffSejour.h"
#include "reports/Graphe.h"
#include "support/Support.h"

namespace {

class AffSejour : public TestKova {
protected:
  const TJour Debut = Jour(2026, 7, 1), Fin = Jour(2026, 7, 31);

  // The rows in the list's order: a grouping row as "# title", a stay row
  // as its guest's name.
  static std::vector<std::string> Lignes(const TTableAffSejour& T) {
    std::vector<std::string> L;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffSejour* R = T.Ligne(i);
      L.push_back(Cp1252VersUtf8(R->EstRegroupement() ? "# " + R->Titre : R->NomHote));
    }
    return L;
  }
  static const TAffSejour* LigneSejour(const TTableAffSejour& T, const TSejour* S) {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->IdSejour == S->Id) return T.Ligne(i);
    return nullptr;
  }
};

}  // namespace

TEST_F(AffSejour, LesRepasDeplacentLaColonneDuMontant) {
  // Without the meals module the list has eleven columns and the amount is
  // the eleventh.
  EXPECT_EQ(NombreColonnesVisibles(false), 11);
  EXPECT_EQ(NombreColonnesVisibles(true), 13);
  EXPECT_EQ(ColonneInterne(10, false), csMontant);
  EXPECT_EQ(ColonneInterne(10, true), csRepasAdulte);
  EXPECT_EQ(ColonneInterne(12, true), csMontant);
  EXPECT_EQ(ColonneInterne(11, false), csAucune);
  EXPECT_EQ(ColonneInterne(-1, true), csAucune);
  EXPECT_EQ(ColonneVisible(csMontant, false), 10);
  EXPECT_EQ(ColonneVisible(csRepasEnfant, false), -1);
  EXPECT_EQ(ColonneVisible(csHebergement, false), 2);
  EXPECT_STREQ(EnteteColonneSejour(csDuree).Titre, "Durée");
  EXPECT_STREQ(EnteteColonneSejour(csDuree).SousTitre, "en nuits");
  EXPECT_STREQ(EnteteColonneSejour(csHote).SousTitre, "");
  EXPECT_EQ(EnteteColonneSejour(csMontant).Largeur, 90);
}

TEST_F(AffSejour, LaPeriodeGardeLesArriveesEtCompteLesNuitsJusquASaFin) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  b.PrixNuit(ch1, 12000);
  b.PrixNuit(ch2, 10010);
  TSejour* avant = b.Reservation(ch1, Jour(2026, 6, 28), 5);  // 28 June to 2 July: not listed
  TSejour* dedans = b.Reservation(ch1, Jour(2026, 7, 10), 3);
  TSejour* apres = b.Reservation(ch2, Jour(2026, 7, 29), 5);  // 29 July to 2 August
  b->TableSejour->SetNbEnfants(apres, 1);
  TTableAffSejour T;
  T.Remplir(*b, Debut, Fin);
  ASSERT_EQ(T.Nombre() - 2, 2) << "two stays under two grouping rows (the default sort is by unit)";
  EXPECT_EQ(LigneSejour(T, avant), nullptr);
  const TAffSejour* d = LigneSejour(T, dedans);
  const TAffSejour* a = LigneSejour(T, apres);
  ASSERT_TRUE(d && a);
  EXPECT_EQ(d->NbNuits, 3);
  EXPECT_EQ(d->NbNuiteesAdulte, 6);
  EXPECT_EQ(d->Arrivee, Jour(2026, 7, 10));
  EXPECT_EQ(d->Texte(csArrivee), "10/07/2026");
  EXPECT_EQ(d->Texte(csHebergement), "Chambre 1");
  EXPECT_EQ(d->Texte(csMontant), "360,00");
  // Nights and person-nights stop at the period's last day; the persons of
  // the stay are its own.
  EXPECT_EQ(a->NbNuits, 3);
  EXPECT_EQ(a->NbNuiteesAdulte, 6);
  EXPECT_EQ(a->NbNuiteesEnfant, 3);
  EXPECT_EQ(a->Texte(csAdultes), "  2");
  EXPECT_EQ(a->Texte(csEnfants), "  1");
  EXPECT_EQ(Cp1252VersUtf8(a->Texte(csPays)), "Non précisé");
  EXPECT_EQ(Cp1252VersUtf8(a->Texte(csProvenance)), "Non précisée");
  EXPECT_EQ(T.TotalNuits, 6);
  EXPECT_EQ(T.TotalNuiteesAdulte, 12);
  EXPECT_EQ(T.TotalNuiteesEnfant, 3);
  EXPECT_EQ(T.TotalAdultes, 4);
  EXPECT_EQ(T.TotalEnfants, 1);
  EXPECT_EQ(T.TotalMontant, 86050);
  EXPECT_EQ(T.TitrePeriode(), "Séjours du 01/07/2026 au 31/07/2026");
}

TEST_F(AffSejour, LesRepasDUneVenteComptentUneFoisSurSonPremierSejour) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  TVente* v = b.Vente(Jour(2026, 7, 1));
  TSejour* second = b.Sejour(v, ch1, Jour(2026, 7, 12), 2);
  TSejour* premier = b.Sejour(v, ch2, Jour(2026, 7, 10), 4);
  // Adult meals (meal 1), child meals (meal 2), offered meals (no meal) on
  // days of the period, and one on a day after it.
  Repas(*b, *v, 1, Jour(2026, 7, 10), 2);
  Repas(*b, *v, 2, Jour(2026, 7, 10), 1);
  Repas(*b, *v, 1, Jour(2026, 7, 11), 2);
  Repas(*b, *v, 0, Jour(2026, 7, 11), 1);
  Repas(*b, *v, 1, Jour(2026, 8, 2), 5);
  TTableAffSejour T;
  T.Remplir(*b, Debut, Fin);
  const TAffSejour* p = LigneSejour(T, premier);
  const TAffSejour* s = LigneSejour(T, second);
  ASSERT_TRUE(p && s);
  EXPECT_EQ(p->NbRepasAdulte, 5) << "adult and offered meals of the period";
  EXPECT_EQ(p->NbRepasEnfant, 1);
  EXPECT_EQ(s->NbRepasAdulte, 0);
  EXPECT_EQ(s->NbRepasEnfant, 0);
  EXPECT_EQ(T.TotalRepasAdulte, 5);
  EXPECT_EQ(T.TotalRepasEnfant, 1);
  EXPECT_EQ(T.VentesComptees.Nombre(), 1);
}

TEST_F(AffSejour, LesTauxOteLesJoursFermesEtLesIndisponibilites) {
  TBaseEssai b;
  // Ten units of two places; July has 31 days, 3 of them closed; one unit
  // is unavailable 5 nights; the stays fill 100 unit-nights.
  std::vector<THebergement*> H;
  for (int i = 1; i <= 10; ++i) H.push_back(b.Hebergement("Chambre " + std::to_string(i)));
  for (THebergement* h : H) b.Reservation(h, Jour(2026, 7, 1), 10);
  b->TableSejour->SetNbEnfants(b->TableSejour->SejourSelonIndex(0), 1);
  ASSERT_TRUE(H[0]->BasculerIndisponibilite(Jour(2026, 7, 20), Jour(2026, 7, 24)));
  ASSERT_TRUE(b->TableFermeture->AjouterFermeture(Jour(2026, 7, 14), Jour(2026, 7, 16)));
  TTableAffSejour T;
  T.Remplir(*b, Debut, Fin);
  EXPECT_EQ(T.TotalNuits, 100);
  EXPECT_EQ(T.NuitsDisponibles, 10 * 28 - 5);
  EXPECT_EQ(T.NuiteesDisponibles, 20 * 28 - 10);
  EXPECT_EQ(TexteTaux(T.TotalNuits, T.NuitsDisponibles), "36,36%");
  EXPECT_NEAR(double(T.TauxOccupationHebergement), 36.3636, 1e-3);
  // 200 adult and 10 child person-nights over 550 places.
  EXPECT_EQ(TexteTaux(T.TotalNuiteesAdulte + T.TotalNuiteesEnfant, T.NuiteesDisponibles), "38,18%");
  EXPECT_NEAR(double(T.TauxOccupationPersonne), 38.1818, 1e-3);

  // A period with every day closed: no divisor, rates 0.
  ASSERT_TRUE(b->TableFermeture->AjouterFermeture(Jour(2026, 8, 1), Jour(2026, 8, 31)));
  T.Remplir(*b, Jour(2026, 8, 1), Jour(2026, 8, 31));
  EXPECT_EQ(T.NuitsDisponibles, 0);
  EXPECT_EQ(T.NuiteesDisponibles, 0);
  EXPECT_EQ(T.TauxOccupationHebergement, 0);
  EXPECT_EQ(T.TauxOccupationPersonne, 0);
  EXPECT_EQ(TexteTaux(T.TotalNuits, T.NuitsDisponibles), "0%");
}

TEST_F(AffSejour, UnTauxSAfficheTronqueSansZeroFinal) {
  const struct {
    int64_t N, D;
    const char* Texte;
  } Cas[] = {{100, 275, "36,36%"},
             {1, 3, "33,33%"},
             {2, 3, "66,66%"},
             {1, 2, "50%"},
             {361, 1000, "36,1%"},
             {1, 1, "100%"},
             {0, 10, "0%"},
             {5, 0, "0%"},
             {5, -10, "0%"},
             {1, 400000, "0%"},
             {3, 3000, "0,1%"},
             {7, 700, "1%"},
             {123457, 100000, "123,45%"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.N) + " / " + std::to_string(C.D));
    EXPECT_EQ(TexteTaux(C.N, C.D), C.Texte);
  }
}

TEST_F(AffSejour, ChaqueColonneRegroupeSousSonTitre) {
  TBaseEssai b;
  b->AvecTableHotes = 1;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  THote* dupont = HoteDe(b, "Dupont", "France", "Jean");
  THote* durand = HoteDe(b, "durand", "", "Zoé");
  THote* martin = HoteDe(b, "Martin", "Belgique");
  martin->SetProvenance(ProvenanceNommee(*b, "Internet"));
  TSejour* s1 = b.Sejour(b.Vente(dupont, Jour(2026, 6, 1)), ch1, Jour(2026, 7, 3), 2);
  TSejour* s2 = b.Sejour(b.Vente(durand, Jour(2026, 6, 1)), ch2, Jour(2026, 7, 3), 4);
  TVente* vm = b.Vente(martin, Jour(2026, 6, 1));
  TSejour* s3 = b.Sejour(vm, ch1, Jour(2026, 7, 20), 2);
  b->TableSejour->SetNbAdultes(s3, 3);
  b.PrixSejour(s1, 10000);
  b.PrixSejour(s2, 20000);
  b.PrixSejour(s3, 5000);
  Repas(*b, *vm, 1, Jour(2026, 7, 20), 3);
  TTableAffSejour T;
  T.ColonneTri = 0;
  T.Remplir(*b, Debut, Fin);
  const struct {
    int Colonne;
    std::vector<std::string> Lignes;
  } Cas[] = {
      {0, {"# juillet 2026", "Dupont J.", "durand Z.", "Martin"}},
      {1, {"# D", "Dupont J.", "durand Z.", "# M", "Martin"}},
      {2, {"# Chambre 1", "Dupont J.", "Martin", "# Chambre 2", "durand Z."}},
      {3, {"# Belgique", "Martin", "# France", "Dupont J.", "# Non précisé", "durand Z."}},
      {4, {"# Internet", "Martin", "# Non précisée", "Dupont J.", "durand Z."}},
      {5, {"# Séjours de   2 adultes", "Dupont J.", "durand Z.", "# Séjours de   3 adultes", "Martin"}},
      {6, {"# Séjours de   0 enfants", "Dupont J.", "durand Z.", "Martin"}},
      {7, {"# Séjours de   2 nuits", "Dupont J.", "Martin", "# Séjours de   4 nuits", "durand Z."}},
      {8,
       {"# Séjours de   4 nuitées", "Dupont J.", "# Séjours de   6 nuitées", "Martin", "# Séjours de   8 nuitées",
        "durand Z."}},
      {9, {"# Séjours de   0 nuitées", "Dupont J.", "durand Z.", "Martin"}},
      {10, {"# Séjours sans repas adulte", "Dupont J.", "durand Z.", "# Séjours avec   3 repas adulte", "Martin"}},
      {11, {"# Séjours sans repas enfant", "Dupont J.", "durand Z.", "Martin"}},
      {12, {"Martin", "Dupont J.", "durand Z."}},  // by amount: no grouping rows
      {13, {"Dupont J.", "durand Z.", "Martin"}},  // a column that does not exist: arrival order
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE("column " + std::to_string(C.Colonne));
    T.SetColonneTri(C.Colonne);
    EXPECT_EQ(Lignes(T), C.Lignes);
  }
  // Subtotals: the grouping row sums the stays of its group.
  T.SetColonneTri(2);
  const TAffSejour* g = T.Ligne(0);
  ASSERT_TRUE(g->EstRegroupement());
  EXPECT_EQ(g->Texte(csMontant), "150,00");
  EXPECT_EQ(g->Texte(csAdultes), "  5");
  EXPECT_EQ(g->Texte(csDuree), "  4");
  EXPECT_EQ(g->Texte(csNuiteesAdulte), " 10");
  EXPECT_EQ(g->Texte(csRepasAdulte), "  3");
  EXPECT_EQ(g->Texte(csHote), "");
  // Without the meals module the shown column 10 is the amount.
  b->AvecTableHotes = 0;
  T.Remplir(*b, Debut, Fin);
  T.SetColonneTri(10);
  EXPECT_EQ(T.ColonneTriInterne(), csMontant);
  EXPECT_EQ(Lignes(T), (std::vector<std::string>{"Martin", "Dupont J.", "durand Z."}));
}

TEST_F(AffSejour, LeTriTientPourToutMontantEtToutNombre) {
  TBaseEssai b;
  // One night on a unit of its own each, at that price.
  const int32_t Montants[] = {9999999, 10000000, -150, 0, 99999, 2147483647, -2147483647 - 1};
  std::vector<TSejour*> S;
  for (int i = 0; i < 7; ++i) {
    THebergement* ch = b.Hebergement("Chambre " + std::to_string(i + 1));
    b.PrixNuit(ch, Montants[i]);
    S.push_back(b.Reservation(ch, Jour(2026, 7, 1 + 4 * i), 1));
  }
  // Counts of three digits and more, and a negative one from a damaged file.
  S[0]->SetNbAdultes(1000);
  S[1]->SetNbAdultes(999);
  S[2]->SetNbAdultes(-1);
  S[3]->SetNbAdultes(12345);
  TTableAffSejour T;
  T.ColonneTri = 12;
  b->AvecTableHotes = 1;
  T.Remplir(*b, Debut, Fin);
  std::vector<int64_t> Lus;
  for (int i = 0; i < T.Nombre(); ++i) Lus.push_back(T.Ligne(i)->Montant);
  EXPECT_EQ(Lus, (std::vector<int64_t>{-2147483648LL, -150, 0, 99999, 9999999, 10000000, 2147483647}));
  EXPECT_EQ(T.Ligne(4)->Texte(csMontant), "99999,99");
  EXPECT_EQ(T.Ligne(5)->Texte(csMontant), "100000,00");
  EXPECT_EQ(T.TotalMontant, int64_t(9999999) + 10000000 - 150 + 99999 + 2147483647 - 2147483648LL);

  T.SetColonneTri(5);
  std::vector<std::string> Titres;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->EstRegroupement()) Titres.push_back(Cp1252VersUtf8(T.Ligne(i)->Titre));
  EXPECT_EQ(Titres,
            (std::vector<std::string>{"Séjours de  -1 adultes", "Séjours de   2 adultes", "Séjours de 999 adultes",
                                      "Séjours de 1000 adultes", "Séjours de 12345 adultes"}));
  EXPECT_EQ(LigneSejour(T, S[3])->Texte(csAdultes), "12345");
  // Amounts whose sum leaves 32 bits.
  EXPECT_EQ(TexteMontantSejour(int64_t(2147483647) * 3), "64424509,41");
  EXPECT_EQ(TexteMontantSejour(-int64_t(2147483647) * 2 - 5), "-42949672,99");
}

TEST_F(AffSejour, ChoisirUnSejourChoisitLesAutresSejoursDeSaVente) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  TVente* v = b.Vente(Jour(2026, 7, 1));
  TSejour* a = b.Sejour(v, ch1, Jour(2026, 7, 12), 2);
  TSejour* c = b.Sejour(v, ch2, Jour(2026, 7, 5), 2);
  TSejour* autre = b.Reservation(ch2, Jour(2026, 7, 20), 2);
  TTableAffSejour T;
  T.Remplir(*b, Debut, Fin);
  // The user picks one stay and a grouping row.
  T.Selectionner(LigneSejour(T, a)->Id);
  T.Selectionner(T.Ligne(0)->Id);
  EXPECT_EQ(T.AppliquerSelection(*b), Jour(2026, 7, 5));
  EXPECT_EQ(T.NombreSelectionnes(), 2);
  EXPECT_TRUE(T.EstSelectionne(LigneSejour(T, c)->Id));
  EXPECT_FALSE(T.EstSelectionne(LigneSejour(T, autre)->Id));
  EXPECT_FALSE(T.EstSelectionne(T.Ligne(0)->Id));
  EXPECT_TRUE(b->TableVente->EstSelectionnee(v->Id));
  EXPECT_EQ(b->TableSejour->NombreSelectionnes(), 2);
  EXPECT_TRUE(b->TableHote->EstSelectionne(v->IdHote));
  // Filled again, the rows of the selected sale come back selected.
  T.Remplir(*b, Debut, Fin);
  EXPECT_EQ(T.SejoursSelectionnes(), (std::vector<int32_t>{a->Id, c->Id}));
  // Everything selected: every stay row, no grouping row.
  T.ToutSelectionner(*b);
  EXPECT_EQ(T.NombreSelectionnes(), 3);
  EXPECT_EQ(b->TableVente->NombreSelectionnes(), 2);
}

TEST_F(AffSejour, LesGraphesParMoisEtParPays) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  THote* fr = HoteDe(b, "Dupont", "France");
  THote* be = HoteDe(b, "Martin", "Belgique");
  THote* fr2 = HoteDe(b, "Durand", "France");
  TSejour* s1 = b.Sejour(b.Vente(fr, Jour(2026, 6, 1)), ch1, Jour(2026, 7, 3), 2);  // 4 person-nights
  b.Sejour(b.Vente(be, Jour(2026, 6, 1)), ch2, Jour(2026, 7, 3), 3);                // 6
  b.Sejour(b.Vente(fr2, Jour(2026, 6, 1)), ch1, Jour(2026, 8, 30), 3);              // 4 up to 31 August
  b->TableSejour->SetNbEnfants(s1, 1);                                              // 2 more
  TTableAffSejour T;
  T.ColonneTri = 0;
  T.Remplir(*b, Debut, Jour(2026, 8, 31));
  TTableGraphe G;
  std::string Titre;
  uint8_t Masque = 0;
  ASSERT_TRUE(T.RemplirGraphe(G, Titre, Masque));
  EXPECT_EQ(Masque, 7);
  EXPECT_EQ(Cp1252VersUtf8(Titre), "Nombre de nuitées du : 01/07/2026 au 31/08/2026");
  EXPECT_FALSE(G.EnCentimes);
  EXPECT_EQ(G.Debut, Debut);
  ASSERT_EQ(G.SerieDatee.NombrePoints(), 2);
  EXPECT_EQ(G.SerieDatee.Point(0)->Cle, Jour(2026, 7, 3));
  EXPECT_EQ(G.SerieDatee.Point(0)->Valeur, 12);
  EXPECT_EQ(G.SerieDatee.Point(1)->Valeur, 4);
  EXPECT_EQ(PointsLibelles(G), (std::vector<TPointTrace>{{"juillet2026:12", 12}, {"ao\xFBt2026:4", 4}}));

  T.SetColonneTri(3);
  TTableGraphe P;
  ASSERT_TRUE(T.RemplirGraphe(P, Titre, Masque));
  EXPECT_EQ(Masque, 6);
  EXPECT_EQ(Cp1252VersUtf8(Titre), "Nombre de nuitées par pays : 01/07/2026 au 31/08/2026");
  EXPECT_EQ(P.SerieDatee.NombrePoints(), 0);
  EXPECT_EQ(PointsLibelles(P), (std::vector<TPointTrace>{{"Belgique:6", 6}, {"France:10", 10}}));

  // No charts by guest, by count or by amount.
  for (int c : {1, 5, 7, 10}) {
    SCOPED_TRACE(c);
    T.SetColonneTri(c);
    TTableGraphe Vide;
    EXPECT_FALSE(T.AvecStatistiques());
    EXPECT_FALSE(T.RemplirGraphe(Vide, Titre, Masque));
  }
}

TEST_F(AffSejour, SupprimerEpargneLesVentesVerrouilleesEtLesFacturesValidees) {
  TBaseEssai b;
  THebergement* ch1 = b.Hebergement("Chambre 1");
  THebergement* ch2 = b.Hebergement("Chambre 2");
  TSejour* libre = b.Reservation(ch1, Jour(2026, 7, 1), 2);
  TSejour* verrou = b.Reservation(ch1, Jour(2026, 7, 10), 2);
  verrou->Vente()->Verrouillee = 1;
  TSejour* valide = b.Reservation(ch2, Jour(2026, 7, 10), 2);
  TFacture* f = valide->Vente()->Facture();
  ValiderFacture(*b, f);
  ASSERT_TRUE(valide->FactureValidee());
  // The sale has re-issued its invoice and the stay's copy went from the
  // new one: the validated invoice's stay has no counterpart left to change.
  TFacture* g = valide->Vente()->FactureModifiable();
  ASSERT_NE(g, f);
  TSejour* copie = g->SejourDe(ch2->Id, Jour(2026, 7, 10));
  ASSERT_NE(copie, nullptr);
  b->TableSejour->SupprimerSejour(copie, false, false);
  for (TSejour* s : {libre, verrou, valide}) b->TableVente->AjouterALaSelection(s->Vente());
  b->TableSejour->Selectionner(valide->Id);
  const int32_t IdLibre = libre->Id, IdValide = valide->Id, IdVerrou = verrou->Id;

  // A validated invoice keeps its stay; a locked sale keeps its own.
  const std::vector<TSejourConserve> Conserves = SupprimerSejoursSelectionnes(*b);
  EXPECT_EQ(b->TableSejour->ChercherParId(IdLibre), nullptr);
  EXPECT_NE(b->TableSejour->ChercherParId(IdVerrou), nullptr);
  EXPECT_NE(b->TableSejour->ChercherParId(IdValide), nullptr);
  ASSERT_EQ(Conserves.size(), 2u);
  EXPECT_TRUE(Conserves[0].VenteVerrouillee != Conserves[1].VenteVerrouillee);
  const std::string Message = MessageSejoursConserves(Conserves);
  EXPECT_NE(Message.find("Ces 2 séjours n'ont pas été supprimés :"), std::string::npos) << Message;
  EXPECT_NE(Message.find("Chambre 1, arrivée le 10/07/2026 : la vente est verrouillée."), std::string::npos) << Message;
  EXPECT_NE(Message.find("Chambre 2, arrivée le 10/07/2026 : sa facture est validée."), std::string::npos) << Message;
  EXPECT_EQ(MessageSejoursConserves({}), "");

  // With its copy on the re-issued invoice, the stay goes from the new one
  // and the validated invoice keeps its stay as it was.
  ASSERT_NE(b->TableSejour->CopierSejour(g->Id, valide), nullptr);
  b->TableSejour->ViderSelection();
  b->TableSejour->Selectionner(IdValide);
  EXPECT_TRUE(SupprimerSejoursSelectionnes(*b).empty());
  TSejour* garde = b->TableSejour->ChercherParId(IdValide);
  ASSERT_NE(garde, nullptr);
  EXPECT_EQ(garde->IdFacture(), f->Id);
  EXPECT_EQ(garde->DerniereNuit(), Jour(2026, 7, 11));
  TVente* v = garde->Vente();
  ASSERT_NE(v->Facture(), f);
  EXPECT_EQ(v->Facture()->NombreSejours(), 0);
  EXPECT_EQ(f->NombreSejours(), 1);
  EXPECT_EQ(b->TableSejour->NombreSelectionnes(), 0);
  TTableAffSejour T;
  T.Remplir(*b, Debut, Fin);
  EXPECT_EQ(LigneSejour(T, garde), nullptr) << "the stay of a superseded invoice is not listed";
}

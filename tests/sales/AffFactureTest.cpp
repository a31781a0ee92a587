// The receipts list's table: one row per payment, invoice, voucher and
// partner amount, the order and subtotal rows of the sort columns, and the
// received and not-settled totals.
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "SupportTableaux.h"
#include "model/NaturePaiement.h"
#include "reports/Graphe.h"
#include "sales/listes/AffFacture.h"

class AffFactureTest : public TestTableaux {
protected:
  int An = 0;
  TJour Le(int Mois, int Jour) { return EncoderDate(An, Mois, Jour); }
  void SetUp() override {
    TestTableaux::SetUp();
    An = AnneeDe(Base().DebutPeriode);
  }
  // Each row in display order: "name received/not settled" for a row of a
  // sale, "[label received/not settled]" for a subtotal or heading row.
  static std::vector<std::string> Lignes(const TTableAffFacture& T) {
    return Colonne<TTableAffFacture, TAffFacture>(T, &TTableAffFacture::GetLigneTriee, [](const TAffFacture& L) {
      const std::string Montants = L.GetMontantPercu() + "/" + L.GetMontantNonSolde();
      if (L.Genre == gafSousTotal || L.Genre == gafVente) return "[" + L.Libelle + " " + Montants + "]";
      return (L.Hote ? L.Hote->Nom : std::string("-")) + " " + Montants;
    });
  }
  std::unique_ptr<TTableAffFacture> Remplie(int Interne) {
    auto P = std::make_unique<TTableAffFacture>();
    TTableAffFacture& T = *P;
    T.ReleveTVAAffiche = Base().ReleveTVA != 0;
    T.ColonneTri = T.IndexColonneAffichee(Interne);
    T.Remplir(Base());
    EXPECT_EQ(T.GetColonneTri(), Interne);
    return P;
  }
};

TEST_F(AffFactureTest, ChaqueColonneDeTriDonneSonOrdreEtSesSousTotaux) {
  // Bernard: two payments; Roux: an invoice without payment; Simon: paid at
  // once, validated, the payment without means of payment.
  TVente* Bernard = VenteDe("Bernard", Le(1, 15), 3000);
  Payer(Bernard, 1000, Le(1, 20), "CHQ1");
  Payer(Bernard, 500, Le(2, 2), "CHQ2");
  TVente* Roux = VenteDe("Roux", Le(2, 3), 2000);
  TVente* Simon = VenteDe("Simon", Le(3, 1), 1500);
  TPaiement* p = Payer(Simon, 1500, Le(3, 2), "VIR9");
  ASSERT_NE(p, nullptr);
  p->SetIdNaturePaiement(0);
  ValiderDefinitive(Simon, 42);
  const std::string Nature = Base().TableNaturePaiement->NatureDeType(0)->Nom;
  const std::string Janvier = "janvier " + std::to_string(An), Fevrier = CP("février ") + std::to_string(An),
                    Mars = "mars " + std::to_string(An);
  struct Cas {
    const char* Nom;
    int Interne;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"date de vente: mois et en-têtes de vente",
       cfDateVente,
       {"[" + Janvier + " 15,00/15,00]", CP("[Vente n°") + std::to_string(Bernard->Numero) + " 15,00/15,00]",
        "Bernard 10,00/", "Bernard 5,00/15,00", "[" + Fevrier + " /20,00]",
        CP("[Vente n°") + std::to_string(Roux->Numero) + " /20,00]", "Roux /20,00", "[" + Mars + " 15,00/]",
        CP("[Vente n°") + std::to_string(Simon->Numero) + " 15,00/]", "Simon 15,00/"}},
      {"date de paiement: les lignes sans paiement en dernier",
       cfDatePaiement,
       {"[" + Janvier + " 10,00/]", "Bernard 10,00/", "[" + Fevrier + " 5,00/15,00]", "Bernard 5,00/15,00",
        "[" + Mars + " 15,00/]", "Simon 15,00/", "[ /20,00]", "Roux /20,00"}},
      {"nature: les lignes sans nature sous Non précisée, après les lettres",
       cfNature,
       {"[" + Nature + " 15,00/15,00]", "Bernard 10,00/", "Bernard 5,00/15,00", CP("[Non précisée 15,00/20,00]"),
        "Roux /20,00", "Simon 15,00/"}},
      {"perçu: sans sous-total", cfPercu, {"Roux /20,00", "Bernard 5,00/15,00", "Bernard 10,00/", "Simon 15,00/"}},
      {"n° pièce: les pièces vides en dernier",
       cfPiece,
       {"Bernard 10,00/", "Bernard 5,00/15,00", "Simon 15,00/", "Roux /20,00"}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    const auto T = Remplie(c.Interne);
    EXPECT_EQ(Lignes(*T), c.Lignes);
    EXPECT_EQ(T->TotalPercu, 3000);
    EXPECT_EQ(T->TotalNonSolde, 3500);
  }
}

TEST_F(AffFactureTest, LesTextesDeFactureDisentSiElleEstValidee) {
  TVente* Roux = VenteDe("Roux", Le(2, 3), 2000);
  TVente* Simon = VenteDe("Simon", Le(3, 1), 1500);
  ValiderDefinitive(Simon, 42);
  const auto T = Remplie(cfNumeroVente);
  struct Cas {
    TVente* Vente;
    std::string Date, Numero;
  } Table[] = {
      {Roux, DateCourte(Roux->DerniereDateFacturee()) + "*", ""},
      {Simon, DateCourte(Simon->Facture()->JourFacture()), "00000042"},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Vente->Numero);
    const TAffFacture* L = nullptr;
    for (int i = 0; i < T->Nombre(); ++i)
      if (T->GetLigneTriee(i)->Vente == c.Vente) L = T->GetLigneTriee(i);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->GetDateFacture(), c.Date);
    EXPECT_EQ(L->GetNumeroFacture(), c.Numero);
  }
}

// A re-issued invoice is definitive and carries a copy of each voucher
// under its code: the voucher and the sale's balance still count once.
TEST_F(AffFactureTest, UneVenteReemiseCompteSonBonEtSonSoldeUneFois) {
  Base().AvecCoffrets = 1;
  TVente* Garnier = VenteDe("Garnier", Le(4, 1), 10000);
  TCoffretCadeau* Boite = Coffret("Week-end", 3000);
  ASSERT_NE(Boite, nullptr);
  Garnier->AjouterCoffret(Boite);
  ASSERT_NE(Payer(Garnier, 2000, Le(4, 2)), nullptr);
  ValiderDefinitive(Garnier, 7);
  const TFacture* Premiere = Garnier->Facture();
  Garnier->AjouterRepasJour(Menu->Id, Le(4, 2), 1000);
  ASSERT_NE(Garnier->Facture(), Premiere) << "the edit re-issued the invoice";
  ASSERT_EQ(Garnier->NombreFactures(), 2);
  ASSERT_EQ(Base().TableRelationFactureCoffret->NombreDeFacture(Garnier->Facture()->Id), 1);
  const int32_t Solde = Garnier->Solde();
  ASSERT_GT(Solde, 0);

  for (int Colonne : {int(cfDateVente), int(cfNumeroVente), int(cfNature), int(cfPercu)}) {
    SCOPED_TRACE(Colonne);
    const auto T = Remplie(Colonne);
    EXPECT_EQ(T->TotalPercu, 2000 + 3000);
    EXPECT_EQ(T->TotalNonSolde, Solde);
    int Bons = 0;
    int64_t NonSolde = 0, SousTotaux = 0;
    for (int i = 0; i < T->Nombre(); ++i) {
      const TAffFacture* L = T->GetLigneTriee(i);
      Bons += L->Genre == gafCoffret ? 1 : 0;
      if (L->Vente) NonSolde += L->MontantNonSolde;
      if (L->Genre == gafSousTotal) SousTotaux += L->MontantNonSolde;
    }
    EXPECT_EQ(Bons, 1);
    EXPECT_EQ(NonSolde, Solde);
    if (Colonne != cfPercu) {
      EXPECT_EQ(SousTotaux, Solde);
    }
  }
}

// The charts: each sale once with its general total when sorted by the
// sale; the received amounts by invoice date, or by payment date for the
// rows with nothing left due; nothing for the check-off mark; none at all
// from the piece number on.
TEST_F(AffFactureTest, LesGraphesSuiventLaColonneDeTri) {
  TVente* Bernard = VenteDe("Bernard", Le(1, 15), 3000);
  Payer(Bernard, 1000, Le(1, 20), "CHQ1");
  Payer(Bernard, 500, Le(2, 2), "CHQ2");
  VenteDe("Roux", Le(2, 3), 2000);
  TVente* Simon = VenteDe("Simon", Le(3, 1), 1500);
  Payer(Simon, 1500, Le(3, 2), "VIR9");
  const std::string Janvier = "janvier" + std::to_string(An), Fevrier = CP("février") + std::to_string(An),
                    Mars = "mars" + std::to_string(An);
  using Points = std::vector<std::pair<std::string, int32_t>>;
  struct Cas {
    const char* Nom;
    int Interne;
    bool Permis;
    Points Datee, Mensuelle;
  } Table[] = {
      {"date de vente",
       cfDateVente,
       true,
       {{DateCourte(Le(1, 15)), 3000}, {DateCourte(Le(2, 3)), 2000}, {DateCourte(Le(3, 1)), 1500}},
       {{Janvier, 3000}, {Fevrier, 2000}, {Mars, 1500}}},
      {"nom: chaque vente une fois",
       cfNom,
       true,
       {{DateCourte(Le(1, 15)), 3000}, {DateCourte(Le(2, 3)), 2000}, {DateCourte(Le(3, 1)), 1500}},
       {{Janvier, 3000}, {Fevrier, 2000}, {Mars, 1500}}},
      {"date de facture: le perçu",
       cfDateFacture,
       true,
       {{DateCourte(Le(1, 15)), 1500}, {DateCourte(Le(2, 3)), 0}, {DateCourte(Le(3, 1)), 1500}},
       {{Janvier, 1500}, {Fevrier, 0}, {Mars, 1500}}},
      {"date de paiement: les lignes soldées",
       cfDatePaiement,
       true,
       {{DateCourte(Le(1, 20)), 1000}, {DateCourte(Le(3, 2)), 1500}},
       {{Janvier, 1000}, {Mars, 1500}}},
      {"pointage: rien", cfPointage, true, {}, {}},
      {"n° pièce: pas de graphe", cfPiece, false, {}, {}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    const auto T = Remplie(c.Interne);
    EXPECT_EQ(StatistiquesFacture(T->GetColonneTri()), c.Permis);
    TTableGraphe G;
    AjouterFacturesPourStat(*T, G);
    EXPECT_TRUE(G.EnCentimes);
    auto Lire = [](const TGraphe& S) {
      Points P;
      for (int i = 0; i < S.NombrePoints(); ++i) P.emplace_back(S.Point(i)->Libelle, S.Point(i)->Valeur);
      return P;
    };
    EXPECT_EQ(Lire(G.SerieDatee), c.Datee);
    EXPECT_EQ(Lire(G.SerieLibellee), c.Mensuelle);
  }
}

// Texts are ordered with their letters a to z taken as capitals and
// every other byte as it is (an accented capital after Z, its small letter
// further), amounts with their sign, and rows of equal texts by the next
// level: filled in the column or sorted again by a click on its header.
TEST_F(AffFactureTest, LesTextesSansCasseEtLesMontantsSignesDonnentLOrdre) {
  struct Paye {
    const char* Nom;
    int32_t Montant;
    int Jour;
    const char* Piece;
  } Payes[] = {
      {"Zola", 1000, 10, "chq7"}, {"de Bono", -500, 5, "CHQ7"}, {"De Bono", 300, 12, "Chq10"},
      {"Émile", 10000, 3, "100"}, {"Eric", 0, 0, ""},           {"élise", 750, 8, "VIR1"},
  };
  for (const Paye& p : Payes) {
    TVente* V = VenteDe(CP(p.Nom), Le(1, 2), 2000);
    if (p.Montant) {
      ASSERT_NE(Payer(V, p.Montant, Le(2, p.Jour), p.Piece), nullptr) << p.Nom;
    }
  }
  auto Nom = [](const TAffFacture& L) { return L.Hote ? L.Hote->Nom + " " + L.GetMontantPercu() : std::string(); };
  const std::string DeBono = "de Bono ", DeBonoMaj = "De Bono ";
  struct Cas {
    const char* Nom;
    int Interne;
    std::vector<std::string> Lignes;
  } Table[] = {
      {"nom: capitales a-z, les accents après Z, les homonymes par vente",
       cfNom,
       {DeBono, DeBonoMaj + "3,00", "Eric ", "Zola 10,00", CP("Émile 100,00"), CP("élise 7,50")}},
      {"n° pièce: sans casse, puis la date de paiement, les pièces vides en dernier",
       cfPiece,
       {CP("Émile 100,00"), DeBonoMaj + "3,00", DeBono, "Zola 10,00", CP("élise 7,50"), "Eric "}},
      {"perçu: les remboursements d'abord",
       cfPercu,
       {DeBono, "Eric ", DeBonoMaj + "3,00", CP("élise 7,50"), "Zola 10,00", CP("Émile 100,00")}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    auto Detail = [&](const TTableAffFacture& T) {
      std::vector<std::string> V;
      for (const std::string& l : Colonne<TTableAffFacture, TAffFacture>(T, &TTableAffFacture::GetLigneTriee, Nom))
        if (!l.empty()) V.push_back(l);
      return V;
    };
    EXPECT_EQ(Detail(*Remplie(c.Interne)), c.Lignes) << "rempli";
    TTableAffFacture T;
    T.Remplir(Base());
    T.SetColonneTri(Base(), T.IndexColonneAffichee(c.Interne));
    EXPECT_EQ(Detail(T), c.Lignes) << "trié de nouveau";
  }
}

// A click on a header sorts the rows the list holds again: every shown
// column in turn, from the sale date and back, grouped or not, gives the
// rows, sale headings, subtotals, selection and totals of a list filled in
// that column. Guests that share a name or a first letter, names in small
// letters or accented, a sale without guest, payments of one day, refunds,
// pieces that differ by their letters' case only, natures of several kinds,
// a voucher, a re-issued invoice, selected sales.
TEST_F(AffFactureTest, UnClicSurUnEnTeteDonneLaListeRemplieDansSaColonne) {
  Base().AvecCoffrets = 1;
  const std::string Noms[] = {"Bernard", "Bernardin", "Roux", "", CP("Émile"), "Bernard", "de Roux"};
  const TNaturePaiement* Natures[] = {Base().TableNaturePaiement->NatureDeType(0),
                                      Base().TableNaturePaiement->NatureDeType(1), nullptr};
  std::vector<TVente*> Ventes;
  for (int i = 0; i < 14; ++i) {
    TVente* V = VenteDe(Noms[i % 7], Le(1 + i % 5, 1 + (i * 7) % 27), 1000 + 250 * i);
    Ventes.push_back(V);
    for (int k = 0; k < i % 3; ++k) {
      // A refund now and then; pieces in small and capital letters.
      TPaiement* P = Payer(V, (i % 4 == 1 ? -1 : 1) * (300 + 50 * k), Le(2 + (i + k) % 4, 10 + k),
                           k % 2 ? "" : (i % 2 ? "chq" : "CHQ") + std::to_string(9 - i % 4));
      ASSERT_NE(P, nullptr);
      P->SetNaturePaiement(Natures[(i + k) % 3]);
    }
  }
  TCoffretCadeau* Boite = Coffret("Week-end", 800);
  ASSERT_NE(Boite, nullptr);
  Ventes[4]->AjouterCoffret(Boite);
  ValiderDefinitive(Ventes[4], 7);
  ValiderDefinitive(Ventes[9], 8);
  Ventes[4]->AjouterRepasJour(Menu->Id, Le(5, 2), 100);
  ASSERT_EQ(Ventes[4]->NombreFactures(), 2);
  Base().TableVente->SelectionnerSeul(Ventes[2]->Id);
  Base().TableVente->Selectionner(Ventes[11]->Id);

  auto Textes = [](const TTableAffFacture& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffFacture* L = T.GetLigneTriee(i);
      std::string t = std::to_string(L->Genre) + (T.EstSelectionne(L->Id) ? "*" : "") + "|" + L->Libelle;
      for (int c = 0; c < NombreColonnesFacture; ++c) t += "|" + L->TexteColonne(c);
      V.push_back(t + "|" + std::to_string(L->MontantBrut));
    }
    return V;
  };
  for (const bool SansRegroupement : {false, true}) {
    SCOPED_TRACE(SansRegroupement ? "sans regroupement" : "avec regroupement");
    TTableAffFacture T;
    T.SansRegroupement = SansRegroupement;
    T.Remplir(Base());
    T.SynchroniserSelection(Base());
    std::vector<int> Colonnes;
    for (int s = 1; s < T.NombreColonnesAffichees(); ++s) Colonnes.push_back(s);
    Colonnes.push_back(0);
    for (int s : Colonnes) {
      SCOPED_TRACE(T.IndexColonneInterne(s));
      T.SetColonneTri(Base(), s);
      TTableAffFacture Neuve;
      Neuve.SansRegroupement = SansRegroupement;
      Neuve.ColonneTri = s;
      Neuve.Remplir(Base());
      Neuve.SynchroniserSelection(Base());
      ASSERT_GE(Neuve.Nombre(), 20);
      ASSERT_EQ(Textes(T), Textes(Neuve));
      EXPECT_EQ(T.NombreVentesSelectionnees(), 2);
      EXPECT_EQ(T.TotalPercu, Neuve.TotalPercu);
      EXPECT_EQ(T.TotalNonSolde, Neuve.TotalNonSolde);
    }
  }
}

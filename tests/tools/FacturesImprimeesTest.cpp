// The printed customer invoices of a generated establishment, given
// discounts, children, extra beds, tourist tax, line discounts and extra
// supplements on several VAT rates: every validated invoice's printed
// lines add up to its printed totals, block by block and column by column,
// and the global total's VAT, net and amount are the invoice's kept
// figures, to the cent; so is the VAT box, rate by rate.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "model/ComposantTarif.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "reports/LignesFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/partenaires/AffPartenaire.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// The hundredths of a printed money text ("1 234,56€", "66,67 (1,2)");
// 0 for an empty one.
int64_t Centimes(const std::string& Texte) {
  int64_t v = 0;
  bool Negatif = false;
  for (const char c : Texte) {
    if (c == '(') break;
    if (c == '-') Negatif = true;
    if (std::isdigit(static_cast<unsigned char>(c))) v = v * 10 + (c - '0');
  }
  return Negatif ? -v : v;
}

struct TMontants {
  int64_t Remises = 0, TVA = 0, HT = 0, TTC = 0;
  bool operator==(const TMontants&) const = default;
};

std::ostream& operator<<(std::ostream& o, const TMontants& m) {
  return o << "remises " << m.Remises << ", TVA " << m.TVA << ", HT " << m.HT << ", TTC " << m.TTC;
}

TMontants Lus(const TLigneFacture& L) {
  TMontants m{Centimes(L.Remises), Centimes(L.TVA), Centimes(L.HT), Centimes(L.TTC)};
  // A line without VAT (the tourist tax) is all net.
  if (L.TVA.empty() && L.HT.empty()) m.HT = m.TTC;
  return m;
}

TMontants Somme(const TMontants& A, const TMontants& B) {
  return {A.Remises + B.Remises, A.TVA + B.TVA, A.HT + B.HT, A.TTC + B.TTC};
}

std::string Texte(const TTableLigneFacture& T) {
  std::string t;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TLigneFacture& l = *T.Ligne(i);
    t += std::to_string(l.Genre) + " | " + Cp1252VersUtf8(l.Designation);
    for (const std::string* c : {&l.Unite, &l.Qte, &l.Remises, &l.TVA, &l.HT, &l.TTC}) t += " | " + Cp1252VersUtf8(*c);
    t += l.Detail ? " (détail)\n" : "\n";
  }
  return t;
}

class FacturesImprimees : public TestKova {
protected:
  static generation::TTaille Taille() {
    generation::TTaille t;
    t.Unites = 6;
    t.Annees = 2;
    t.Hotes = 300;
    t.Noms = 30;
    return t;
  }

  // Each sale's invoice given, by turns, what the generated ones lack:
  // discounts on the nights and on the extra beds, children, a person
  // above the tariff's level (an extra bed at 10 %), the tourist tax,
  // discounts on the lines and extra supplements at 10 %; half the units'
  // nights and a third of their extra beds carry a part at 20 % beside
  // their 10 %.
  static void Enrichir(TBaseEssai& B) {
    // The generated invoices were issued before these prices: a history no
    // screen could write.
    const THistoireTarifs histoire;
    std::mt19937 alea(105);
    const auto hasard = [&](int N) { return static_cast<int>(alea() % static_cast<unsigned>(N)); };
    std::vector<THebergement*> unites;
    for (TKOVAArticle* a : B->TableHebergement->Articles) unites.push_back(static_cast<THebergement*>(a));
    for (size_t k = 0; k < unites.size(); ++k) {
      THebergement* h = unites[k];
      h->Capacite = 8;
      TTarifCompose* Lits = B.TarifLitSupp(h, B->PremierJour(), 1500, "70613");
      if (k % 3 == 0) B.Composant(Lits, 350, "70612");
      if (k % 2 == 0)
        for (TKOVAArticle* t : B->TableTarifHebergement->Articles)
          if (static_cast<TTarifCompose*>(t)->IdElement() == h->Id)
            B.Composant(static_cast<TTarifCompose*>(t), 700, "70612");
      B.TaxeForfait(h, 1, 80);
      B.TaxeForfait(h, 2, 40);
    }
    const std::vector<TKOVAArticle*>& taxes = B->TableTaxeSejourForfaitaire->Articles;
    ASSERT_FALSE(taxes.empty());
    std::vector<TVente*> ventes;
    for (TKOVAArticle* a : B->TableVente->Articles) ventes.push_back(static_cast<TVente*>(a));
    for (size_t i = 0; i < ventes.size(); ++i) {
      TVente* v = ventes[i];
      TFacture* f = v->Facture();
      if (!f) continue;
      std::vector<TKOVAArticle*> sejours;
      f->PourChaqueSejour(&sejours, AjouterArticleListe);
      for (TKOVAArticle* a : sejours) {
        auto* s = static_cast<TSejour*>(a);
        switch (hasard(6)) {
          case 0: s->FixerTauxRemiseHebergement(500 + hasard(2000)); break;
          case 1: s->FixerMontantRemiseHebergement(100 + hasard(5000)); break;
          case 2: B->TableSejour->SetNbEnfants(s, 1 + hasard(2)); break;
          case 3:
            B->TableSejour->SetNbAdultes(s, s->NbAdultes() + 1 + hasard(2));
            if (hasard(2)) s->FixerTauxRemiseLitSupp(1000);
            else s->FixerMontantRemiseLitSupp(250);
            break;
          default: break;
        }
      }
      if (i % 3 == 0) B->TableSejour->BasculerTaxeFacturee(f->Id, taxes[i % taxes.size()]->Id);
      for (TGenreLigne g : {TGenreLigne::Repas, TGenreLigne::Supplement, TGenreLigne::Prestation}) {
        std::vector<TKOVAArticle*> lignes;
        f->PourChaqueLigne(g, &lignes, AjouterArticleListe);
        for (TKOVAArticle* a : lignes)
          if (hasard(4) == 0) static_cast<TRelationFactureRessource*>(a)->FixerTauxRemise(250 + hasard(2000));
      }
      if (i % 7 == 0) B.SupplementEx(v, CP("Location de vélos"), 1250 + hasard(2000), "70613", 1 + hasard(3));
    }
  }

  // Every validated invoice printed and compared with its kept figures:
  // how many were compared, how many had a line at several rates, how many
  // had their VAT box compared with the model's VAT groups.
  struct TComptes {
    int Comparees = 0, PlusieursTaux = 0, ParGroupes = 0;
  };
  static TComptes Comparer(TKOVABase& B) {
    TComptes n;
    for (const TKOVAArticle* a : B.TableFacture->Articles) {
      const auto& F = *static_cast<const TFacture*>(a);
      if (!F.Validee()) continue;
      SCOPED_TRACE("facture " + std::to_string(F.Id));
      TTableLigneFacture T;
      T.AvecPartenaire = F.LignesPartenaireFacturables();
      T.SetFacture(&F);
      const TPrixFacture& P = F.Prix();
      // The lines of each block add up to the block's total, and all of
      // them to the global total.
      TMontants Bloc, Tout;
      int64_t Taxe = 0;
      const TLigneFacture* Global = nullptr;
      for (int i = 0; i < T.Nombre() && !Global; ++i) {
        const TLigneFacture& L = *T.Ligne(i);
        if (L.Genre == gfTitreBloc) Bloc = {};
        if (L.Genre == gfLigne && !L.Detail) {
          Bloc = Somme(Bloc, Lus(L));
          Tout = Somme(Tout, Lus(L));
          if (L.TVA.empty() && L.HT.empty()) Taxe += Lus(L).TTC;
        }
        if (L.Genre == gfSousTotal) {
          EXPECT_EQ(Lus(L), Bloc) << Cp1252VersUtf8(L.Designation) << "\n" << Texte(T);
        }
        if (L.Genre == gfTotal) Global = &L;
      }
      if (!Global) {
        ADD_FAILURE() << Texte(T);
        return n;
      }
      EXPECT_EQ(Lus(*Global), Tout) << Texte(T);
      // The global total is what the guest owes (its discounts, those
      // printed).
      EXPECT_EQ(Lus(*Global), (TMontants{Tout.Remises, P.TotalTVAClient, P.TotalHTClient, P.TotalDu})) << Texte(T);
      // The VAT box: a row per rate of the summary, in its order (the
      // positions the lines quote), adding up to what the guest owes (the
      // tourist tax has no rate).
      const std::vector<TTauxFacture>& Boite = T.TotauxTVA();
      std::string TexteBoite;
      TMontants SommeBoite;
      for (const TTauxFacture& r : Boite) {
        TexteBoite += std::to_string(r.Taux) + " : TVA " + std::to_string(r.TVA) + ", HT " + std::to_string(r.HT) +
                      ", TTC " + std::to_string(r.TTC) + "\n";
        SommeBoite = Somme(SommeBoite, {0, r.TVA, r.HT, r.TTC});
      }
      TexteBoite += Texte(T);
      EXPECT_EQ(SommeBoite, (TMontants{0, P.TotalTVAClient, P.TotalHTClient - Taxe, P.TotalDu - Taxe})) << TexteBoite;
      EXPECT_EQ(int(Boite.size()), T.ResumeTVA->Nombre()) << TexteBoite;
      for (int i = 0; i < T.ResumeTVA->Nombre() && i < int(Boite.size()); ++i)
        EXPECT_EQ(Boite[size_t(i)].IdTVA, T.ResumeTVA->Ligne(i)->IdTVA);
      // The guest's VAT groups add up to what the guest owes (a discount on
      // extra beds at two rates included), and each rate's amount is their
      // net at that rate.
      std::vector<int64_t> NetGroupes(Boite.size());
      int64_t SommeGroupes = 0;
      for (const TGroupeTVAFacture& g : F.GroupesTVAClient()) {
        SommeGroupes += g.MontantNet();
        for (size_t k = 0; k < Boite.size(); ++k)
          if (Boite[k].IdTVA == g.IdTVA) NetGroupes[k] += g.MontantNet();
      }
      EXPECT_EQ(SommeGroupes, P.TotalDu - Taxe) << TexteBoite;
      if (SommeGroupes == P.TotalDu - Taxe) {
        ++n.ParGroupes;
        for (size_t k = 0; k < Boite.size(); ++k)
          EXPECT_EQ(Boite[k].TTC, NetGroupes[k]) << "taux " << Boite[k].Taux << "\n" << TexteBoite;
      }
      // Each rate's VAT, net and amount are those of the lines at that
      // rate alone (their VAT text quotes its row), when no line has
      // several rates.
      std::vector<TMontants> ParTaux(Boite.size());
      bool UnTauxParLigne = true;
      for (int i = 0; i < T.Nombre() && UnTauxParLigne; ++i) {
        const TLigneFacture& L = *T.Ligne(i);
        if (L.Genre != gfLigne || L.Detail || L.TVA.empty()) continue;
        const size_t Debut = L.TVA.find('(');
        const std::string Indices = Debut == std::string::npos ? std::string() : L.TVA.substr(Debut + 1);
        const int k = std::atoi(Indices.c_str());
        UnTauxParLigne = k >= 1 && size_t(k) <= Boite.size() && Indices.find(',') == std::string::npos;
        if (UnTauxParLigne) ParTaux[size_t(k - 1)] = Somme(ParTaux[size_t(k - 1)], Lus(L));
      }
      if (!UnTauxParLigne) ++n.PlusieursTaux;
      for (size_t k = 0; k < Boite.size() && UnTauxParLigne; ++k)
        EXPECT_EQ((TMontants{0, Boite[k].TVA, Boite[k].HT, Boite[k].TTC}),
                  (TMontants{0, ParTaux[k].TVA, ParTaux[k].HT, ParTaux[k].TTC}))
            << "taux " << Boite[k].Taux << "\n"
            << TexteBoite;
      if (::testing::Test::HasFailure()) return n;
      ++n.Comparees;
    }
    return n;
  }
};

}  // namespace

// One package (60,00 at 20 % and 40,00 at 10 % a night) booked by two
// stays of one sale, two nights each, with the same discount on each
// booking, or none, or at an agency's rate (the sale prepaid to it, or
// not: then the guest owes the packages whole, their VAT included): the
// invoice prints one line of the package, whose discount, VAT, net and
// amount are the bookings' as the model prices them, and the nights' total
// is that line.
TEST_F(FacturesImprimees, UnForfaitReserveDeuxFoisSImprimeSurUneLigneAuxMontantsDuModele) {
  const struct {
    const char* Nom;
    int32_t MontantRemise, TauxRemise;
    bool Agence, Prepaye;
  } cas[] = {{"sans remise", 0, 0, false, false},
             {"remise de 10,00 sur chaque réservation", 1000, 0, false, false},
             {"remise de 5 % sur chaque réservation", 0, 500, false, false},
             {"au taux de l'agence, prépayé", 0, 0, true, true},
             {"au taux de l'agence, non prépayé", 0, 0, true, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TBaseEssai B;
    const TJour Mars1 = EncoderDate(2027, 3, 1);
    TVente* v = B.Vente(Mars1);
    TForfaitSejour* f = B->TableForfaitSejour->NouveauForfait();
    ASSERT_NE(f, nullptr);
    B->TableForfaitSejour->Renommer(f, "Semaine douce");
    B.Prix(f->Tarif(B->PremierJour()), 6000, "70612");
    B.Composant(f->Tarif(B->PremierJour()), 4000, "70613");
    std::vector<TRelationSejourForfait*> reservations;
    for (const char* nom : {"Chambre 1", "Chambre 2"}) {
      THebergement* h = B.Hebergement(nom);
      B.TarifNuit(h, 2, B->PremierJour(), 8000);
      TSejour* s = B.Sejour(v, h, Mars1, 2);
      ASSERT_NE(s, nullptr);
      TRelationSejourForfait* r = B->TableRelationSejourForfait->AjouterRelation(s, f);
      ASSERT_NE(r, nullptr);
      B->TableRelationSejourForfait->AjouterUnite(r);
      ASSERT_EQ(r->Quantite(), 2);
      reservations.push_back(r);
    }
    if (c.Agence) {
      ASSERT_NE(B.Partenaire(v, "Agence", 2000, -1, c.Prepaye, B->TableCompteBancaire->CompteBancaireParDefaut()),
                nullptr);
    }
    for (TRelationSejourForfait* r : reservations) {
      if (c.MontantRemise) r->SetMontantRemise(c.MontantRemise);
      if (c.TauxRemise) r->SetTauxRemise(c.TauxRemise);
      ASSERT_EQ(r->AvecTauxPartenaire(), c.Agence);
    }
    // What the bookings come to: the guest's, or whole at the agency's rate.
    TMontants attendu;
    for (const TRelationSejourForfait* r : reservations)
      attendu = Somme(attendu, c.Agence ? TMontants{0, r->TVADue(), r->MontantBrut() - r->TVADue(), r->MontantBrut()}
                                        : TMontants{r->Remise(), r->TVADue(), r->Du() - r->TVADue(), r->Du()});
    ASSERT_EQ(attendu.TTC, c.MontantRemise || c.TauxRemise ? 38000 : 40000);
    EXPECT_EQ(v->TotalDu(), c.Prepaye ? 0 : attendu.TTC);
    TTableLigneFacture T;
    // The agency's lines printed when it collects them.
    T.AvecPartenaire = c.Prepaye;
    T.SetFacture(v->Facture());
    std::vector<const TLigneFacture*> lignes;
    const TLigneFacture* total = nullptr;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TLigneFacture& L = *T.Ligne(i);
      if (L.Designation == "Semaine douce") lignes.push_back(&L);
      if (L.Designation == CP("Total nuitées :")) total = &L;
    }
    ASSERT_EQ(lignes.size(), 1u) << Texte(T);
    EXPECT_EQ(lignes[0]->Qte, "4");
    EXPECT_EQ(Lus(*lignes[0]), attendu) << Texte(T);
    ASSERT_NE(total, nullptr) << Texte(T);
    EXPECT_EQ(Lus(*total), attendu) << Texte(T);
  }
}

TEST_F(FacturesImprimees, EveryValidatedInvoicePrintsItsKeptFiguresToTheCent) {
  TBaseEssai B;
  B.Base = generation::Generer(Taille());
  ASSERT_NE(B.Base, nullptr);
  Enrichir(B);
  for (uint8_t Separee : {0, 1}) {
    SCOPED_TRACE(Separee ? "taxe de séjour à part" : "taxe de séjour dans le total");
    {
      // The option no screen writes, set under invoices already issued.
      const THistoireFactures histoire;
      B->TaxeSejourSeparee = Separee;
    }
    const TComptes n = Comparer(*B);
    EXPECT_GT(n.Comparees, 600);
    EXPECT_GT(n.PlusieursTaux, 100);
    EXPECT_GT(n.ParGroupes, 600);
  }
}

// What the printout and the lists show of the enriched establishment, as
// texts and amounts, written to the file KOVA_SORTIE names: every invoice's
// printed lines (the tourist tax in the total and apart), the products
// list's rows over every year (VAT management on and off), each gift box's
// row. Run by hand before and after a change of where they read their
// figures, then compared byte for byte:
//   KOVA_SORTIE=/tmp/avant.txt build/dev/tests/test_tools --gtest_also_run_disabled_tests
//     --gtest_filter='*DISABLED_FiguresEcrites*'
TEST_F(FacturesImprimees, DISABLED_FiguresEcrites) {
  const char* Sortie = std::getenv("KOVA_SORTIE");
  if (!Sortie || !*Sortie) GTEST_SKIP() << "KOVA_SORTIE names no file";
  TBaseEssai B;
  B.Base = generation::Generer(Taille());
  ASSERT_NE(B.Base, nullptr);
  Enrichir(B);
  {
    // Each night at its own day's tariff, the nights' and extra beds'
    // prices raised from the middle of every year: stays across a rise
    // print one line per price.
    const THistoireTarifs histoire;
    const THistoireFactures factures;
    B->TarifDebutSejour = 0;
    const std::vector<TKOVAArticle*> tarifs = B->TableTarifHebergement->Articles;
    const std::vector<TKOVAArticle*> lits = B->TableTarifLitSupp->Articles;
    for (int a = 0; a < 3; ++a)
      for (const std::vector<TKOVAArticle*>* l : {&tarifs, &lits})
        for (const TKOVAArticle* x : *l) {
          const auto* t = static_cast<const TTarifCompose*>(x);
          TTableTarifCompose& table = *t->Table();
          TTarifCompose* e = table.AjouterEvolution(B->PremierJour() + 180 + 365 * a, t->IdElement(), t->IdSaison(),
                                                     t->IdNiveau());
          if (e && !e->Composants().empty()) e->Composants().front()->SetMontant(e->Composants().front()->Montant() + 700);
        }
  }
  std::string t;
  for (uint8_t Separee : {0, 1}) {
    {
      const THistoireFactures histoire;
      B->TaxeSejourSeparee = Separee;
    }
    for (const TKOVAArticle* a : B->TableFacture->Articles) {
      const auto& F = *static_cast<const TFacture*>(a);
      TTableLigneFacture T;
      T.AvecPartenaire = F.LignesPartenaireFacturables();
      T.SetFacture(&F);
      t += "facture " + std::to_string(F.Id) + "\n" + Texte(T);
      for (const TTauxFacture& r : T.TotauxTVA())
        t += std::to_string(r.IdTVA) + " " + std::to_string(r.TVA) + " " + std::to_string(r.HT) + " " +
             std::to_string(r.TTC) + "\n";
    }
  }
  B->SetDebutPeriode(B->PremierJour());
  B->SetFinPeriode(B->DernierJour());
  for (uint8_t Releve : {1, 0}) {
    {
      const THistoireFactures histoire;
      B->ReleveTVA = Releve;
    }
    TTableAffProduit Produits;
    Produits.Remplir(*B);
    t += "produits, relevé " + std::to_string(Releve) + "\n";
    for (int i = 0; i < Produits.Nombre(); ++i) {
      const TAffProduit& L = *Produits.Ligne(i);
      t += std::to_string(L.IdVente) + " " + std::to_string(L.IdArticle) + " " + std::to_string(L.IdCompte) + " " +
           std::to_string(L.TauxTVA) + " " + Cp1252VersUtf8(L.Libelle + "|" + L.NomHote + "|" + L.NomPartenaire + "|" +
                                                          L.LibellePrestation + "|" + L.NumeroCompte + "|" + L.PrixTexte);
      for (int m = 0; m < NombreMontantsProduit; ++m)
        t += " " + std::to_string(L.Montants[m]) + "/" + L.TexteMontant(static_cast<TMontantProduit>(m));
      t += "\n";
    }
    for (int64_t v : {Produits.TotalBrut, Produits.TotalCoffret, Produits.TotalRemise, Produits.TotalFacture,
                      Produits.TotalTVA, Produits.TotalHT})
      t += std::to_string(v) + " ";
    t += "\n";
  }
  for (const TKOVAArticle* p : B->TablePartenaireCFR->Articles) {
    TTableAffCoffretCadeau Coffrets;
    Coffrets.Base = B.Base.get();
    Coffrets.SetPartenaire(static_cast<const TPartenaire*>(p));
    for (int i = 0; i < Coffrets.Nombre(); ++i) {
      const auto& L = static_cast<const TAffCoffretCadeau&>(*Coffrets.ArticleParPosition(i));
      t += Cp1252VersUtf8(L.Nom) + " " + L.TexteMontant + " " + L.TexteCommission + " " + L.TexteTaux + "\n";
    }
  }
  std::ofstream(Sortie, std::ios::binary) << t;
}

// Every invoice's printed lines, VAT box and block totals of a real
// establishment's file (a copy is opened), printed with the partner's
// lines and without, written to the file KOVA_SORTIE names: run by hand
// before and after a change of the printout, then compared byte for byte:
//   KOVA_ETABLISSEMENT_REEL=/tmp/dix-ans.kov KOVA_SORTIE=/tmp/apres.txt build/dev/tests/test_tools
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_LignesEcritesDuFichierReel*'
TEST_F(FacturesImprimees, DISABLED_LignesEcritesDuFichierReel) {
  const char* Fichier = std::getenv("KOVA_ETABLISSEMENT_REEL");
  const char* Sortie = std::getenv("KOVA_SORTIE");
  if (!Fichier || !*Fichier || !Sortie || !*Sortie) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL or KOVA_SORTIE names no file";
  const std::string Copie = Dossier + "Etablissement reel.kov";
  std::filesystem::copy_file(Fichier, Copie);
  TListeBase Liste;
  TKOVABase* B = Liste.OuvrirBase(Copie);
  ASSERT_NE(B, nullptr);
  std::ofstream o(Sortie, std::ios::binary);
  for (const TKOVAArticle* a : B->TableFacture->Articles) {
    const auto& F = *static_cast<const TFacture*>(a);
    for (const bool Avec : {false, true}) {
      TTableLigneFacture T;
      T.AvecPartenaire = Avec;
      T.SetFacture(&F);
      std::string t = "facture " + std::to_string(F.Id) + (Avec ? " p\n" : "\n") + Texte(T);
      for (const TTauxFacture& r : T.TotauxTVA())
        t += std::to_string(r.IdTVA) + " " + std::to_string(r.TVA) + " " + std::to_string(r.HT) + " " +
             std::to_string(r.TTC) + "\n";
      for (const TCumulFacture* c : {&T.TotalNuitees, &T.TotalRepas, &T.TotalSupplements, &T.TotalPrestations,
                                     &T.TotalGlobal})
        t += std::to_string(c->Remises) + " " + std::to_string(c->TVA) + " " + std::to_string(c->HT) + " " +
             std::to_string(c->TTC) + "\n";
      o << t;
    }
  }
}

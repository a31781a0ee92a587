// Person levels: the level that fits a count, new levels with their
// accommodation tariffs, deletion, and the older record.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Periode.h"
#include "model/PrixFacture.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

class TarifParPersonneTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  TTableTarifParPersonne& Niveaux() { return *Base->TableTarifParPersonne; }
  // Accommodation units, added without tariffs of their own.
  void AjouterUnites(int N) {
    for (int i = 0; i < N; ++i) {
      auto u = std::make_unique<THebergement>(Base->TableHebergement.get());
      u->Nom = "U" + std::to_string(Base->TableHebergement->Nombre() + 1);
      ASSERT_NE(Base->TableHebergement->Ajouter(true, std::move(u)), nullptr);
    }
  }
  std::unique_ptr<TKOVABase> Base;
};

TEST_F(TarifParPersonneTest, LeNiveauQuiConvientAUnNombreDePersonnes) {
  ASSERT_EQ(Niveaux().Nombre(), 1);
  EXPECT_EQ(Niveaux().NiveauSelonIndex(0)->Personnes(), 2);
  EXPECT_EQ(Niveaux().NiveauSelonIndex(0)->Date, EncoderDate(2026, 12, 12));
  Niveaux().CreerNiveau(1);
  Niveaux().CreerNiveau(4);
  EXPECT_EQ(Niveaux().CreerNiveau(4), nullptr);
  EXPECT_EQ(Niveaux().CreerNiveau(0), nullptr);
  EXPECT_EQ(Niveaux().NiveauDePersonnes(4)->Date, Base->PremierJour());
  const struct { int Personnes, Niveau; } cas[] = {{3, 2}, {6, 4}, {0, 1}, {1, 1}, {2, 2}, {4, 4}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Personnes);
    EXPECT_EQ(Niveaux().NiveauPourPersonnes(c.Personnes)->Personnes(), c.Niveau);
  }
  EXPECT_EQ(Niveaux().NiveauSelonIndexDecroissant(0)->Personnes(), 4);
  EXPECT_EQ(Niveaux().NiveauDePersonnes(3), nullptr);
  TTableTarifParPersonne vide(nullptr);
  EXPECT_EQ(vide.NiveauPourPersonnes(2), nullptr);
  // A count taken keeps the old one.
  TTarifParPersonne* un = Niveaux().NiveauDePersonnes(1);
  Niveaux().SelectionnerSeul(un->Id);
  EXPECT_FALSE(Niveaux().SetPersonnes(un, 4));
  EXPECT_FALSE(Niveaux().SetPersonnes(un, 0));
  EXPECT_EQ(un->Personnes(), 1);
  EXPECT_TRUE(Niveaux().SetPersonnes(un, 3));
  EXPECT_EQ(Niveaux().NiveauSelonIndex(1), un);
  EXPECT_TRUE(un->EstSelectionne());
  EXPECT_FALSE(Niveaux().NiveauUtilise(un));
}

TEST_F(TarifParPersonneTest, LeNiveauSuivantEstLePlusPetitNombreLibre) {
  Niveaux().CreerNiveau(3);
  EXPECT_EQ(Niveaux().PersonnesLibres(), 1);  // levels 2 and 3
  Niveaux().CreerNiveau(1);
  EXPECT_EQ(Niveaux().PersonnesLibres(), 4);  // levels 1, 2, 3
}

TEST_F(TarifParPersonneTest, UnNiveauVientAvecSesTarifsEtPartAvecEux) {
  AjouterUnites(3);
  Base->TableSaison->CreerSaison("Haute", 0);
  TTableTarifCompose& tarifs = *Base->TableTarifHebergement;
  TTarifParPersonne* quatre = Niveaux().AjouterNiveau(4);
  ASSERT_NE(quatre, nullptr);
  ASSERT_EQ(tarifs.Nombre(), 6);
  for (int i = 0; i < 6; ++i) {
    const TTarifCompose* t = tarifs.TarifPosition(i);
    EXPECT_EQ(t->Debut(), Base->PremierJour());
    EXPECT_EQ(t->IdNiveau(), quatre->Id);
    ASSERT_EQ(t->NombreComposants(), 1);
    EXPECT_EQ(t->Composants().front()->IdCompte(), tarifs.IdCompteDefaut);
  }
  // The default level's tariffs, one of them with a later one.
  tarifs.AjouterTarifsNiveau(Niveaux().NiveauDePersonnes(2)->Id);
  tarifs.AjouterTarif(EncoderDate(2027, 1, 1), 1, 1, quatre->Id);
  ASSERT_EQ(tarifs.Nombre(), 13);
  // Deleting level 4 takes its 7 tariffs and their components, no other.
  ASSERT_TRUE(Niveaux().SupprimerNiveau(quatre));
  EXPECT_EQ(quatre, nullptr);
  ASSERT_EQ(tarifs.Nombre(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tarifs.TarifPosition(i)->PersonnesNiveau(), 2);
  EXPECT_EQ(Base->TableComposantTarifHebergement->Nombre(), 6);
}

TEST_F(TarifParPersonneTest, LesEnregistrementsDAvant4980NOntPasDeDate) {
  // Levels 1 and 3, then a repeated 3 that is dropped.
  std::string octets;
  TFluxMemoire f;
  for (int32_t v : {3, 3, 1, 1, 2, 3, 3, 3}) f.EcrireInt32(v);
  TKOVABase ancienne;
  ancienne.Version = {4, 9, 7, 0};
  ASSERT_TRUE(LireDans(*ancienne.TableTarifParPersonne, f.Texte()));
  TTableTarifParPersonne& t = *ancienne.TableTarifParPersonne;
  ASSERT_EQ(t.Nombre(), 2);
  EXPECT_EQ(t.NiveauParId(1)->Date, ancienne.PremierJour());
  EXPECT_EQ(t.NiveauParId(2)->Personnes(), 3);
  EXPECT_EQ(FluxDe(t).size(), 8u + 2 * 12);
  AllerRetour(&TKOVABase::TableTarifParPersonne, *Base);
  EXPECT_EQ(MessageErreur([&] { LireDans(t, std::string("\1\0\0\0\1\0\0\0\1\0\0\0", 12)); }),
            "WinTarifParPersonne : Erreur de lecture");
}

namespace {
// The levels, the accommodation tariffs and their components, field by field.
struct TTablesNiveaux {
  std::vector<std::tuple<int32_t, int32_t>> Niveaux;
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, TJour, uint8_t>> Tarifs;
  std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> Composants;
  bool operator==(const TTablesNiveaux&) const = default;
};

TTablesNiveaux TablesNiveaux(const TKOVABase& B) {
  TTablesNiveaux r;
  for (const TKOVAArticle* a : B.TableTarifParPersonne->Articles)
    r.Niveaux.emplace_back(a->Id, static_cast<const TTarifParPersonne*>(a)->Personnes());
  for (const TKOVAArticle* a : B.TableTarifHebergement->Articles) {
    const auto* t = static_cast<const TTarifCompose*>(a);
    r.Tarifs.emplace_back(t->Id, t->IdElement(), t->IdNiveau(), t->IdSaison(), t->Debut(), t->Actif());
  }
  for (const TKOVAArticle* a : B.TableComposantTarifHebergement->Articles) {
    const auto* c = static_cast<const TComposantTarif*>(a);
    r.Composants.emplace_back(c->Id, c->IdTarif(), c->IdCompte(), c->Montant());
  }
  return r;
}
}  // namespace

// A level deleted with its tariffs, as the levels' list deletes one: the
// tables as they were before the level came, without a box, the validated
// invoice as issued and nothing marked. The form's new level of three
// persons (above the validated night of one person in the high season, its
// low season's tariff within the days of that night); a level of four
// persons has a later evolution.
TEST_F(TarifParPersonneTest, UnNiveauSupprimeAvecSesTarifsRendLesTablesCommeAvantSansBoite) {
  const struct {
    const char* Cas;
    std::function<TTarifParPersonne*(TBaseEssai&)> Creer;
  } Cas[] = {
      {"the form's new level",
       [](TBaseEssai& B) { return B->TableTarifParPersonne->CreerNiveauSaisi(3, B->PremierJour()); }},
      {"a level with an evolution",
       [](TBaseEssai& B) {
         TTarifParPersonne* n = B->TableTarifParPersonne->AjouterNiveau(4);
         const TSaison* s = B->TableSaison->SaisonDuJour(Jour(2027, 1, 10));
         EXPECT_NE(B->TableTarifHebergement->AjouterTarif(Jour(2027, 1, 10), B->TableHebergement->Articles.front()->Id,
                                                          s->Id, n->Id),
                   nullptr);
         return n;
       }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    TBaseEssai B;
    // Tariffs of nothing first, so that the tariffs' Ids are not the units'.
    B->TableTarifHebergement->AjouterTarif(B->PremierJour(), 900, 1, 1);
    THebergement* ch1 = B.Hebergement("Chambre 1");
    B.Hebergement("Chambre 2");
    TSaison* haute = B->TableSaison->CreerSaison("Haute", 0x0000FF);
    B->TableHebergement->CreerTarifsSaisonPartout(haute);
    ASSERT_TRUE(ChangerPeriodes(*B, [&] { B->TablePeriode->InsererPeriode(Jour(2026, 7, 1), Jour(2026, 8, 31), haute); }));
    B.PrixNuit(ch1, 8000);
    TVente* v = B.Vente(B.Hote("Dupont", "Jean"), Jour(2026, 7, 10));
    TSejour* s = B.Sejour(v, ch1, Jour(2026, 7, 10), 2);
    ASSERT_NE(s, nullptr);
    B.Personnes(s, 1);
    TFacture* f = v->Facture();
    ValiderFacture(*B, f);
    ASSERT_TRUE(f->Validee());
    const TPrixFacture prix = f->Prix();
    const TTablesNiveaux avant = TablesNiveaux(*B);
    const int modifie = B->Modifie;

    TTarifParPersonne* n = C.Creer(B);
    ASSERT_NE(n, nullptr);
    ASSERT_NE(TablesNiveaux(*B), avant);
    Messages.Vider();
    ASSERT_TRUE(B->TableTarifParPersonne->SupprimerNiveau(n));
    EXPECT_EQ(n, nullptr);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
    EXPECT_TRUE(TablesNiveaux(*B) == avant);
    EXPECT_EQ(f->Prix(), prix);
    EXPECT_EQ(B->Modifie, modifie);
  }
}

namespace {
// A tariff of a level's group: its start day (0 for the base's first day),
// its price and its flag.
struct TTarifGroupe {
  TJour Debut;
  int32_t Montant;
  uint8_t Actif;
  bool operator==(const TTarifGroupe&) const = default;
};

std::vector<TTarifGroupe> Groupe(const TKOVABase& B, int32_t Unite, int32_t Saison, int32_t Niveau) {
  std::vector<TTarifGroupe> r;
  const TTableTarifCompose& t = *B.TableTarifHebergement;
  int d = 0, f = 0;
  t.BornesGroupe(Unite, Niveau, Saison, d, f);
  for (int i = d; i < f; ++i) {
    const TTarifCompose& x = *t.TarifSelonIndex(i);
    r.push_back({x.Debut() == B.PremierJour() ? 0 : x.Debut(), x.Montant(), x.Actif()});
  }
  return r;
}
}  // namespace

// A level typed in the persons-count dialog opens at the prices its persons
// pay: levels of two and four persons in "Chambre 1" (two VAT rates, a rise
// of the four-person nights from 1 June, a high season in August), extra
// beds at 15,00; Dupont's validated invoice has nights of one person, of
// three (two adults, a child: an extra bed over the two-person level), of
// five (an extra bed over the four-person level) in both seasons; Martin's,
// not validated, nights of six persons (two extra beds) in June and
// September and of one person in September. A level of one person (below
// the smallest) or of six (above the largest) is taken: its tariffs copy,
// evolutions included, those the climb gives its persons, and no invoice
// moves, validated or not. One of three persons is refused: between two
// levels it would take Dupont's validated night of three persons off its
// extra bed. Then the new level's price rises from a day (a new evolution,
// made active, priced): the nights from that day are priced at it, the
// invoices before it as they were.
TEST_F(TarifParPersonneTest, UnNiveauSaisiOuvreAuxPrixQuePaientSesPersonnes) {
  const struct {
    const char* Cas;
    int32_t Personnes;
    bool Pris;
    // The copies in the standard season and in the high season.
    std::vector<TTarifGroupe> Standard, Haute;
  } Cas[] = {
      {"un, sous le plus petit niveau", 1, true, {{0, 9000, 0}}, {{0, 0, 0}, {Jour(2026, 8, 1), 9500, 0}}},
      {"six, au-dessus du plus grand", 6, true, {{0, 11400, 0}, {Jour(2026, 6, 1), 12000, 0}},
       {{0, 0, 0}, {Jour(2026, 8, 1), 13000, 0}}},
      {"trois, entre deux niveaux", 3, false, {}, {}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    FixerHorloge(Jour(2026, 5, 15) + 0.5);
    TBaseEssai B;
    B.Niveau(4);
    THebergement* ch1 = B.Hebergement("Chambre 1");
    ch1->Capacite = 6;
    B.Hebergement("Chambre 2");
    TSaison* haute = B->TableSaison->CreerSaison("Haute", 0x0000FF);
    B->TableHebergement->CreerTarifsSaisonPartout(haute);
    ASSERT_TRUE(ChangerPeriodes(*B, [&] { B->TablePeriode->InsererPeriode(Jour(2026, 8, 1), Jour(2026, 8, 31), haute); }));
    const TJour premier = B->PremierJour();
    B.Composant(B.TarifNuit(ch1, 2, premier, 8000), 1000, "70613");
    B.Composant(B.TarifNuit(ch1, 4, premier, 9900), 1500, "70613");
    B.TarifNuit(ch1, 4, Jour(2026, 6, 1), 12000);
    B.TarifNuit(ch1, 2, Jour(2026, 8, 1), 9500, "70613");
    B.TarifNuit(ch1, 4, Jour(2026, 8, 1), 13000, "70613");
    B.TarifLitSupp(ch1, premier, 1500, "70613");
    const int32_t standard = B->TableSaison->SaisonDuJour(Jour(2026, 3, 1))->Id;
    ASSERT_NE(standard, haute->Id);
    TVente* dupont = B.Vente(B.Hote("Dupont", "Jean"), Jour(2026, 3, 1));
    const struct {
      TJour Du;
      int Adultes, Enfants;
    } Nuits[] = {{Jour(2026, 3, 2), 1, 0}, {Jour(2026, 3, 10), 2, 1}, {Jour(2026, 5, 30), 4, 1}, {Jour(2026, 8, 10), 3, 2}};
    for (const auto& n : Nuits) B.Personnes(B.Sejour(dupont, ch1, n.Du, 2), n.Adultes, n.Enfants);
    ASSERT_TRUE(B->TableFacture->Valider(dupont->Facture()));
    TVente* martin = B.Vente(B.Hote("Martin", "Paul"), Jour(2026, 5, 15));
    B.Personnes(B.Sejour(martin, ch1, Jour(2026, 6, 5), 2), 4, 2);
    B.Personnes(B.Sejour(martin, ch1, Jour(2026, 9, 2), 3), 4, 2);
    B.Personnes(B.Sejour(martin, ch1, Jour(2026, 9, 10), 1), 1);
    const TFacture* validee = dupont->Facture();
    const TFacture* ouverte = martin->Facture();
    ASSERT_TRUE(validee->Validee());
    ASSERT_FALSE(ouverte->Validee());
    const TPrixFacture prixValidee = validee->Prix(), prixOuverte = ouverte->Prix();
    const TTVAFacture tvaValidee = validee->TVAParTaux(), tvaOuverte = ouverte->TVAParTaux();
    const int32_t sixEnJuin = ch1->PrixNuit(Jour(2026, 6, 5), 6), litsEnJuin = ch1->NbLitsSuppJour(Jour(2026, 6, 5), 6);
    ASSERT_EQ(sixEnJuin, 12000);
    ASSERT_EQ(litsEnJuin, 2);

    Messages.Vider();
    TTarifParPersonne* n = B->TableTarifParPersonne->CreerNiveauSaisi(C.Personnes, Jour(2026, 5, 15));
    EXPECT_EQ(n != nullptr, C.Pris);
    EXPECT_EQ(Messages.Textes(), C.Pris ? std::vector<std::string>{} : std::vector<std::string>{MessageNiveauFacture});
    EXPECT_EQ(validee->Prix(), prixValidee);
    EXPECT_TRUE(validee->TVAParTaux() == tvaValidee);
    EXPECT_EQ(ouverte->Prix(), prixOuverte);
    EXPECT_TRUE(ouverte->TVAParTaux() == tvaOuverte);
    if (!n) continue;
    EXPECT_EQ(Groupe(*B, ch1->Id, standard, n->Id), C.Standard);
    EXPECT_EQ(Groupe(*B, ch1->Id, haute->Id, n->Id), C.Haute);

    // The price rises from 1 July, a day a new evolution of the level may
    // start on (no validated night is priced by its tariffs).
    TTableTarifCompose& tarifs = *B->TableTarifHebergement;
    const TTarifCompose* dernier = tarifs.DernierTarif(ch1->Id, n->Id, standard);
    ASSERT_NE(dernier, nullptr);
    EXPECT_LE(tarifs.PremierJourEvolution(*dernier), Jour(2026, 7, 1));
    TTarifCompose* e = tarifs.AjouterEvolution(Jour(2026, 7, 1), ch1->Id, standard, n->Id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Actif(), 0);
    EXPECT_EQ(e->Montant(), C.Standard.back().Montant);
    EXPECT_EQ(validee->Prix(), prixValidee);
    EXPECT_EQ(ouverte->Prix(), prixOuverte);
    EXPECT_TRUE(e->SetActif(1));
    B.Prix(e, 15000, "70612");
    EXPECT_TRUE(Messages.Boites.empty());
    EXPECT_EQ(validee->Prix(), prixValidee);
    EXPECT_TRUE(validee->TVAParTaux() == tvaValidee);
    EXPECT_EQ(ch1->PrixNuit(Jour(2026, 6, 5), 6), sixEnJuin);
    EXPECT_EQ(ch1->NbLitsSuppJour(Jour(2026, 6, 5), 6), litsEnJuin);
    const int32_t personnes = C.Personnes == 1 ? 1 : 6;
    EXPECT_EQ(ch1->PrixNuit(Jour(2026, 9, 2), personnes), 15000);
    EXPECT_EQ(ch1->NbLitsSuppJour(Jour(2026, 9, 2), personnes), 0);
    EXPECT_NE(ouverte->Prix(), prixOuverte);
  }
}

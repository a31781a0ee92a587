// Agenda events: their occurrences, their stream, the day test of the main
// window, what the planning reads of them, and the agenda rows of a week or
// six weeks (units with their stays, service bookings, events).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "model/AffEvenement.h"
#include "model/Evenement.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

// A main window whose open base is the test's, with the agenda's view state.
class TFicheAgenda : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  bool Actif = true;
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  bool AgendaActif() const override { return Actif; }
};

}  // namespace

class EvenementTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    B = std::make_unique<TBaseEssai>();
    Fiche.Base = B->Base.get();
    Fiche.AgendaOccupation = Fiche.AgendaAutresPlannings = Fiche.AgendaRendezVous = 1;
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    B.reset();
    TestKova::TearDown();
  }
  TTableEvenement& Evenements() { return *(*B)->TableEvenement; }
  TEvenement* Evenement(TJour Date, uint8_t Recurrence, const std::string& Texte = "RDV", uint8_t Suspendu = 0) {
    auto e = std::make_unique<TEvenement>(&Evenements());
    e->Date = Date;
    e->Recurrence = Recurrence;
    e->Texte = Texte;
    e->Suspendu = Suspendu;
    return Evenements().Ajouter(true, std::move(e));
  }
  // The labels of a day's rows in display order, the visible ones only.
  static std::vector<std::string> Libelles(const TTableAffEvenement& T) {
    std::vector<std::string> v;
    for (int i = 0; i < T.NombreVisibles; ++i)
      v.push_back(T.LigneTriee(i, TTableAffEvenement::IndexAffichage)->Libelle);
    return v;
  }
  // The unit row of that name on a day of the agenda.
  static const TAffEvenement* LigneUnite(const TTableAgenda& A, TJour Jour, const std::string& Nom) {
    const TTableAffEvenement* t = A.JourSelonIndex(static_cast<int>(Jour - A.PremierJour));
    if (!t) return nullptr;
    for (const TKOVAArticle* a : t->Articles) {
      const auto* l = static_cast<const TAffEvenement*>(a);
      if (l->Genre == TAffEvenement::GenreHebergement && l->NomTri == Nom) return l;
    }
    return nullptr;
  }

  std::unique_ptr<TBaseEssai> B;
  TFicheAgenda Fiche;
};

TEST_F(EvenementTest, LesOccurrencesSuiventLaRecurrence) {
  enum : uint8_t { P = TEvenement::Ponctuel, H, M, T, S, A };
  const struct {
    TJour Date;
    uint8_t Recurrence;
    TJour Jour;
    bool Tombe;
  } cas[] = {
      {Jour(2027, 1, 31), M, Jour(2027, 1, 31), true},
      {Jour(2027, 1, 31), M, Jour(2027, 2, 28), true},
      {Jour(2027, 1, 31), M, Jour(2027, 3, 31), true},  // back to the 31st after February
      {Jour(2027, 1, 31), M, Jour(2027, 3, 28), false},
      {Jour(2027, 1, 31), M, Jour(2027, 4, 30), true},
      {Jour(2027, 1, 31), M, Jour(2028, 2, 29), true},
      {Jour(2027, 1, 31), M, Jour(2027, 1, 1), false},
      {Jour(2028, 2, 29), A, Jour(2029, 2, 28), true},
      {Jour(2028, 2, 29), A, Jour(2032, 2, 29), true},
      {Jour(2028, 2, 29), A, Jour(2032, 2, 28), false},
      {Jour(2026, 11, 15), T, Jour(2027, 2, 15), true},
      {Jour(2026, 11, 15), T, Jour(2026, 12, 15), false},
      {Jour(2026, 11, 15), T, Jour(2027, 5, 15), true},
      {Jour(2026, 8, 31), S, Jour(2027, 2, 28), true},
      {Jour(2026, 8, 31), S, Jour(2027, 8, 31), true},
      {Jour(2026, 8, 31), S, Jour(2026, 11, 30), false},
      {Jour(2026, 12, 1), H, Jour(2026, 12, 29), true},
      {Jour(2026, 12, 1), H, Jour(2026, 12, 30), false},
      {Jour(2026, 12, 1), H, Jour(2026, 11, 24), false},  // its weekday, but before its date
      {Jour(2026, 12, 1), P, Jour(2026, 12, 8), false},
      {Jour(2026, 12, 1), 9, Jour(2026, 12, 8), false},  // an unknown kind only falls on its date
      {Jour(2026, 12, 1), 9, Jour(2026, 12, 1), true},
      // Nothing after the base's last day (31 December 2065), but its date.
      {Jour(2026, 3, 3), A, Jour(2065, 3, 3), true},
      {Jour(2026, 3, 3), A, Jour(2066, 3, 3), false},
      {Jour(2026, 3, 3), H, Jour(2066, 1, 5), false},
      {Jour(2070, 3, 3), A, Jour(2070, 3, 3), true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(DateCourte(c.Date) + " kind " + std::to_string(c.Recurrence) + " on " + DateCourte(c.Jour));
    const TEvenement* e = Evenement(c.Date, c.Recurrence);
    EXPECT_EQ(e->TombeLe(c.Jour), c.Tombe);
  }
}

TEST_F(EvenementTest, LaJourneeEstCelleDuParcoursDesOccurrencesSuivantes) {
  // Day by day over three years, each kind: the day test agrees with the
  // walk of the next occurrences from the date.
  for (uint8_t r = 0; r <= 6; ++r)
    for (const TJour date : {Jour(2026, 1, 31), Jour(2028, 2, 29), Jour(2026, 5, 30)}) {
      SCOPED_TRACE(DateCourte(date) + " kind " + std::to_string(r));
      const TEvenement* e = Evenement(date, r);
      std::vector<TJour> parcours, jours;
      for (TJour d = date; d != 0 && d <= date + 1100; d = e->ProchaineOccurrence(d)) parcours.push_back(d);
      for (TJour d = date - 10; d <= date + 1100; ++d)
        if (e->TombeLe(d)) jours.push_back(d);
      EXPECT_EQ(jours, parcours);
    }
  // The last occurrences of the base.
  const TEvenement* m = Evenement(Jour(2065, 10, 31), TEvenement::Mensuelle);
  EXPECT_EQ(m->ProchaineOccurrence(Jour(2065, 10, 31)), Jour(2065, 11, 30));
  EXPECT_EQ(m->ProchaineOccurrence(Jour(2065, 12, 31)), 0);
  EXPECT_EQ(m->ProchaineOccurrence(Jour(2065, 12, 25)), 0);
}

TEST_F(EvenementTest, LesEvenementsFontLAllerRetourDuFichier) {
  Evenement(Jour(2027, 5, 1), TEvenement::Annuel, "Fête du travail");
  Evenement(Jour(2027, 1, 4), TEvenement::Hebdomadaire, std::string(300, 'x'), 1);
  Evenement(Jour(2027, 1, 4), TEvenement::Ponctuel, "Ménage");
  EXPECT_EQ(Evenements().TailleFlux(), 8 + 3 * 266);
  TFluxMemoire f;
  ASSERT_TRUE(Evenements().EcrireFlux(f));
  // The second record, byte by byte after its Id.
  const std::string o = f.Texte().substr(8 + 266, 266);
  EXPECT_EQ(static_cast<uint8_t>(o[4]), TEvenement::Hebdomadaire);
  EXPECT_EQ(static_cast<uint8_t>(o[9]), 255);  // the text cut to 255 characters
  EXPECT_EQ(static_cast<uint8_t>(o[265]), 1);

  // A file with events reads them back with their Ids, in date order.
  std::unique_ptr<TKOVABase> r = B->Relue();
  ASSERT_EQ(r->TableEvenement->Nombre(), 3);
  const TEvenement* e = r->TableEvenement->EvenementSelonIndex(0);
  EXPECT_EQ(e->Date, Jour(2027, 1, 4));
  EXPECT_EQ(e->Recurrence, TEvenement::Ponctuel);
  EXPECT_EQ(e->Texte, "Ménage");
  EXPECT_EQ(r->TableEvenement->EvenementSelonIndex(2)->Texte, "Fête du travail");
  EXPECT_EQ(r->TableEvenement->ChercherParId(2)->Texte.size(), 255u);

  // A record cut short is the unit's read error.
  TTableEvenement t(nullptr);
  const std::string court = f.Texte().substr(0, 8 + 266 + 100);
  TFluxMemoire lu(court.data(), court.size());
  int32_t n = 0;
  try {
    t.LireFlux(lu, n);
    ADD_FAILURE() << "read";
  } catch (const EOperationInvalide& x) {
    EXPECT_STREQ(x.what(), "WinEvenement : Erreur de lecture");
  }
}

TEST_F(EvenementTest, SupprimerUnEvenement) {
  TEvenement* e = Evenement(Jour(2027, 1, 4), TEvenement::Ponctuel);
  Evenement(Jour(2027, 1, 5), TEvenement::Ponctuel);
  Evenements().SupprimerEvenement(e);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(Evenements().Nombre(), 1);
  TEvenement etranger(nullptr);
  TEvenement* p = &etranger;
  Evenements().SupprimerEvenement(p);  // not of the table: nothing deleted
  EXPECT_EQ(Evenements().Nombre(), 1);
}

TEST_F(EvenementTest, LAgendaDuJourNEstVideQueSansArriveeDepartNiEvenement) {
  const TJour aujourdhui = Aujourdhui();  // 12 December 2026
  const struct {
    const char* Quoi;
    int Arrivee;  // first night counted from today
    int Nuits;
    uint8_t Recurrence;  // an event of yesterday, 255: none
    uint8_t Suspendu;
    bool NonVide;
  } cas[] = {
      {"rien", 0, 0, 255, 0, false},
      {"un séjour en cours", -2, 5, 255, 0, false},
      {"une arrivée", 0, 2, 255, 0, true},
      {"un départ", -3, 3, 255, 0, true},
      {"un événement quotidien d'hier", 0, 0, TEvenement::Hebdomadaire, 0, false},
      {"un événement d'il y a une semaine", 0, 0, 100, 0, true},
      {"le même, suspendu", 0, 0, 100, 1, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    B = std::make_unique<TBaseEssai>();
    Fiche.Base = B->Base.get();
    THebergement* h = B->Hebergement("Bleue");
    if (c.Nuits) B->Reservation(h, aujourdhui + c.Arrivee, c.Nuits);
    if (c.Recurrence == 100)
      Evenement(aujourdhui - 7, TEvenement::Hebdomadaire, "Marché", c.Suspendu);
    else if (c.Recurrence != 255)
      Evenement(aujourdhui - 1, c.Recurrence, "Marché", c.Suspendu);
    EXPECT_EQ(Evenements().AgendaDuJourNonVide(), c.NonVide);
  }
}

TEST_F(EvenementTest, LesOccurrencesSuivantesDesEvenementsDeLaBase) {
  TEvenement* loyer = Evenement(Jour(2027, 1, 31), TEvenement::Mensuelle, "Loyer");
  TEvenement* plombier = Evenement(Jour(2027, 2, 2), TEvenement::Ponctuel, "Plombier", 1);
  ASSERT_TRUE(loyer && plombier);
  EXPECT_EQ(loyer->ProchaineOccurrence(Jour(2027, 1, 31)), Jour(2027, 2, 28));
  EXPECT_EQ(loyer->ProchaineOccurrence(Jour(2027, 2, 28)), Jour(2027, 3, 31));
  EXPECT_EQ(plombier->ProchaineOccurrence(Jour(2027, 2, 2)), 0);
}

TEST_F(EvenementTest, LaGrilleCommenceUnLundiEtCompteUneOuSixSemaines) {
  const struct {
    TJour Jour;
    uint8_t Semaine;
    TJour Premier;
    int Nombre;
  } cas[] = {
      {Jour(2027, 3, 17), 0, Jour(2027, 3, 1), 42},     // 1 March 2027 is a Monday
      {Jour(2026, 12, 12), 0, Jour(2026, 11, 30), 42},  // 1 December 2026 is a Tuesday
      {Jour(2026, 11, 1), 0, Jour(2026, 10, 26), 42},   // a Sunday the 1st
      {Jour(2026, 12, 12), 1, Jour(2026, 12, 7), 7},   {Jour(2026, 12, 14), 1, Jour(2026, 12, 14), 7},
      {Jour(2026, 12, 20), 1, Jour(2026, 12, 14), 7},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(DateCourte(c.Jour) + (c.Semaine ? " week" : " month"));
    Fiche.ZoomReduit = c.Semaine;
    TTableAgenda a;
    a.SetDate(c.Jour + 0.75);
    EXPECT_EQ(a.Date, c.Jour);
    EXPECT_EQ(a.PremierJour, c.Premier);
    EXPECT_EQ(a.NombreJours(), c.Nombre);
    EXPECT_EQ(a.DernierJourAffiche(), c.Premier + c.Nombre - 1);
    EXPECT_EQ(a.IndexJourCourant(), c.Jour - c.Premier);
    EXPECT_EQ(a.JourSelonIndex(c.Nombre - 1)->Date, c.Premier + c.Nombre - 1);
    EXPECT_EQ(a.JourSelonIndex(c.Nombre), nullptr);
  }
}

TEST_F(EvenementTest, LesNuitsDesSejoursMarquentLesLignesDesUnites) {
  Fiche.ZoomReduit = 1;
  const TJour lundi = Jour(2027, 3, 8);
  THebergement* bleue = B->Hebergement("Bleue");
  THebergement* azur = B->Hebergement("Azur");
  THebergement* cerise = B->Hebergement("Cerise");
  THote* h = B->Hote("Martin", "Anne");
  TSejour* trois = B->Sejour(B->Vente(h, lundi), bleue, lundi + 1, 3);
  trois->Confirme = 1;  // the others are not confirmed
  B->Reservation(azur, lundi + 5, 1);
  // Arrived before the week shown, leaves during it.
  B->Reservation(cerise, lundi - 3, 5);
  // Arrived before the week shown, leaves after it: every night between.
  B->Reservation(B->Hebergement("Dune"), lundi - 2, 12);
  // A stay left on a superseded invoice is not drawn.
  TVente* remplacee = B->Vente(lundi);
  B->Sejour(remplacee, cerise, lundi + 4, 2);
  ASSERT_NE((*B)->TableFacture->CreerFacture(remplacee->Id, remplacee->Facture()->Date() + 1), nullptr);

  TTableAgenda a;
  a.SetDate(lundi);
  const struct {
    const char* Unite;
    int Jour;
    uint8_t Marques;
    const char* Libelle;
    uint8_t Confirme;
  } cas[] = {
      {"Bleue", 0, 0, "Bleue", 1},     {"Bleue", 1, 1, "Martin A.", 1}, {"Bleue", 2, 4, "Martin A.", 1},
      {"Bleue", 3, 2, "Martin A.", 1}, {"Bleue", 4, 0, "Bleue", 1},     {"Azur", 5, 3, nullptr, 0},
      {"Cerise", 0, 4, nullptr, 0},    {"Cerise", 1, 2, nullptr, 0},    {"Cerise", 2, 0, "Cerise", 1},
      {"Cerise", 4, 0, "Cerise", 1},   {"Dune", 0, 4, nullptr, 0},      {"Dune", 6, 4, nullptr, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Unite) + " day " + std::to_string(c.Jour));
    const TAffEvenement* l = LigneUnite(a, lundi + c.Jour, c.Unite);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Marques, c.Marques);
    EXPECT_EQ(l->Confirme, c.Confirme);
    if (c.Libelle)
      EXPECT_EQ(l->Libelle, c.Libelle);
    else
      EXPECT_NE(l->Libelle, c.Unite);
  }
  // The unit rows come in name order in the kind index.
  const TTableAffEvenement* mardi = a.JourSelonIndex(1);
  EXPECT_EQ(mardi->LigneTriee(0, TTableAffEvenement::IndexGenre)->NomTri, "Azur");
  EXPECT_EQ(mardi->LigneTriee(1, TTableAffEvenement::IndexGenre)->NomTri, "Bleue");
  EXPECT_EQ(mardi->LigneTriee(1, TTableAffEvenement::IndexGenre)->Couleur, bleue->Couleur);
}

TEST_F(EvenementTest, ReservationsEtEvenementsDuJourEtFiltres) {
  Fiche.ZoomReduit = 1;
  const TJour lundi = Jour(2027, 3, 8);
  B->Hebergement("Bleue");
  THote* h = B->Hote("Durand", "Paul");
  TVente* v = B->Vente(h, lundi);
  TPrestation* massage = (*B)->TablePrestation->NouvellePrestation();
  ASSERT_TRUE(massage->Renommer("Massage"));
  massage->Couleur = 0x00112233;
  const TFacture* f = v->Facture();
  TTableSupplementPrestation& r = *(*B)->TableSupplementPrestation;
  // 9h00 on Tuesday, one hour.
  ASSERT_NE((*B)->TableRelationFacturePrestation->AjouterReservation(f->Id, massage->Id,
                                                                     r.CreneauDuJour(lundi + 1) + 108, 12),
            nullptr);
  Evenement(lundi + 1, TEvenement::Ponctuel, "Livraison du bois");
  Evenement(lundi - 6, TEvenement::Hebdomadaire, "Marché");
  Evenement(lundi + 1, TEvenement::Ponctuel, "Annulé", 1);

  TTableAgenda a;
  a.SetDate(lundi);
  const TTableAffEvenement& mardi = *a.JourSelonIndex(1);
  EXPECT_EQ(Libelles(mardi),
            (std::vector<std::string>{"Bleue", "09h00 Massage: Durand P.", "Livraison du bois", "Marché"}));
  const TAffEvenement* p = mardi.LigneTriee(1, TTableAffEvenement::IndexAffichage);
  EXPECT_EQ(p->Couleur, 0x00112233);
  EXPECT_EQ(p->Evenement(), nullptr);
  const TAffEvenement* e = mardi.LigneTriee(2, TTableAffEvenement::IndexAffichage);
  ASSERT_NE(e->Evenement(), nullptr);
  EXPECT_EQ(e->Evenement()->Texte, "Livraison du bois");
  EXPECT_EQ(Libelles(*a.JourSelonIndex(0)), (std::vector<std::string>{"Bleue"}));

  // Each check box hides its kind; the hidden rows go after the shown ones.
  const struct {
    uint8_t Occupation, Plannings, RendezVous;
    std::vector<std::string> Visibles;
  } cas[] = {
      {0, 1, 1, {"09h00 Massage: Durand P.", "Livraison du bois", "Marché"}},
      {1, 0, 1, {"Bleue", "Livraison du bois", "Marché"}},
      {1, 1, 0, {"Bleue", "09h00 Massage: Durand P."}},
      {0, 0, 0, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.Visibles));
    Fiche.AgendaOccupation = c.Occupation, Fiche.AgendaAutresPlannings = c.Plannings,
    Fiche.AgendaRendezVous = c.RendezVous;
    a.AppliquerFiltres();
    EXPECT_EQ(Libelles(mardi), c.Visibles);
    // A rebuild gives the same rows.
    TTableAgenda b;
    b.SetDate(lundi);
    EXPECT_EQ(Libelles(*b.JourSelonIndex(1)), c.Visibles);
  }

  // Outside the agenda view (the day window) the events and bookings show,
  // not the units.
  Fiche.Actif = false;
  TTableAgenda hors;
  hors.SetDate(lundi);
  EXPECT_EQ(Libelles(*hors.JourSelonIndex(1)),
            (std::vector<std::string>{"09h00 Massage: Durand P.", "Livraison du bois", "Marché"}));
  // One day's table alone holds the events.
  TTableAffEvenement jour(nullptr);
  jour.SetDate(lundi + 8);
  EXPECT_EQ(Libelles(jour), (std::vector<std::string>{"Marché"}));
}

// The mouse work on the general planning, driven with the offscreen
// platform's mouse events: ranges booked through the guest form and the
// sale editor, unavailability toggled, stays picked up and dropped, edges
// pulled, clicks, hints and the status bar.
#include <QAbstractButton>
#include <QStatusBar>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Gabarit.h"
#include "SupportPlanningQt.h"
#include "planning/EditeurVente.h"
#include "planning/SaisieHote.h"
#include "planning/SelectionSejour.h"
#include "planning/SelectionSejourHebergement.h"
#include "planning/SourisPlanning.h"
#include "shell/PagesVente.h"

namespace {

class GestesPlanning : public TestFichePlanning {
protected:
  void SetUp() override {
    TestFichePlanning::SetUp();
    InstallerEditeurVente(ServicesEcrans(), PagesVente());
    InstallerPageHebergement(ServicesEcrans(), PagesVente());
    Ch1 = Unite("Chambre 1", 0x00FFFF);
    Ch2 = Unite("Chambre 2", 0xFFFF00);
    F = Afficher();
    ASSERT_NE(F, nullptr);
    // Whole cells unless a test says otherwise (the configuration's choice).
    F->Table.DemiCellule = 0;
    Messages.Vider();
  }
  void TearDown() override {
    PagesVente() = TPagesVente{};
    TestFichePlanning::TearDown();
  }

  // The rows rebuilt after a change made behind the screen's back.
  void Reconstruire() {
    F->Reconstruire();
    F->ActualiserInterface();
  }
  // A point of a day's cell on a unit's row: Dx pixels from the cell's
  // left, its middle when Dx < 0.
  QPoint Point(const THebergement* H, TJour Jour, int Dx = -1) const {
    const TLignePlanning* l = F->Table.Lignes->LigneParHebergement(H);
    const QRect R = F->ListePlanning->RectangleCellule({F->Table.ColonneJour(Jour), l->Position() + 2});
    return QPoint(Dx < 0 ? R.left() + F->ListePlanning->LargeurColonneDefaut() / 2 : R.left() + Dx, R.center().y());
  }
  void Presser(const QPoint& P, Qt::KeyboardModifiers M = Qt::NoModifier) {
    QTest::mousePress(F->ListePlanning, Qt::LeftButton, M, P);
    Traiter();
  }
  void Bouger(const QPoint& P) {
    QTest::mouseMove(F->ListePlanning, P);
    Traiter();
  }
  void Relacher(const QPoint& P, Qt::KeyboardModifiers M = Qt::NoModifier) {
    QTest::mouseRelease(F->ListePlanning, Qt::LeftButton, M, P);
    Traiter();
  }
  void Cliquer(const QPoint& P, Qt::KeyboardModifiers M = Qt::NoModifier) {
    Presser(P, M);
    Relacher(P, M);
  }
  // A press held until the drag timer fires.
  void Saisir(const QPoint& P) {
    Presser(P);
    ASSERT_TRUE(F->TimerDragSejour->isActive());
    F->TimerDragSejourTimer();
    Traiter();
  }
  TSejour* Sejour(THebergement* H, TJour De, TJour A, const char* Nom = "Robin") {
    TSejour* s = Reserver(H, Essai->Vente(Nom), De, A);
    Reconstruire();
    return s;
  }
  std::string BarreEtat() const { return Mere->StatusBar->currentMessage().toStdString(); }

  // The guest form of the new booking: the name typed, Enter.
  static TEtapeModale SaisirHote(const QString& Nom) {
    return ModalDe<TFicheSaisieHote>([Nom](TFicheSaisieHote* H) {
      QTest::keyClicks(H->EditNom, Nom);
      ToucheModal(H, Qt::Key_Return);
    });
  }
  // The sale editor: Action, then "Valider" or "Annuler".
  static TEtapeModale DansEditeur(std::function<void(TFicheSelectionSejour&)> Action, bool Valider) {
    return ModalDe<TFicheSelectionSejour>([Action, Valider](TFicheSelectionSejour* E) {
      if (Action) Action(*E);
      E->done(Valider ? mrOK : mrAnnuler);
    });
  }

  TFichePlanningGeneral* F = nullptr;
  THebergement *Ch1 = nullptr, *Ch2 = nullptr;
};

TEST_F(GestesPlanning, UnGlisserSurTroisNuitsLibresReserveCesNuits) {
  Presser(Point(Ch1, D(14, 12, 2026)));
  EXPECT_EQ(F->Table.EtatSouris, 1);
  Bouger(Point(Ch1, D(15, 12, 2026)));
  Bouger(Point(Ch1, D(16, 12, 2026)));
  EXPECT_EQ(F->Conseil, "Arrivée le lundi 14 décembre 2026\r\nDépart le jeudi 17 décembre 2026\r\n3 nuit(s)");
  TJour Premiere = 0, Derniere = 0;
  ScripterModaux({SaisirHote(QStringLiteral("Durand")), DansEditeur(
                                                            [&](TFicheSelectionSejour& E) {
                                                              Premiere = E.PremiereNuit;
                                                              Derniere = E.DerniereNuit;
                                                            },
                                                            true)});
  Relacher(Point(Ch1, D(16, 12, 2026)));
  EXPECT_EQ(Premiere, D(14, 12, 2026));
  EXPECT_EQ(Derniere, D(16, 12, 2026));
  const TLignePlanning* l = F->Table.Lignes->LigneParHebergement(Ch1);
  const TSejour* S = l->SejourDuJour(F->Table.ColonneJour(D(14, 12, 2026)) - 1);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->DerniereNuit(), D(16, 12, 2026));
  EXPECT_EQ(S->NomHote().substr(0, 6), "Durand");
  EXPECT_EQ(F->Table.EtatSouris, 0);
  EXPECT_NE(Base()->Modifie, 0);
}

// The range a release books: never past the free run, at least its first
// night when released left of it (the pointer is held inside the run); in
// half-cell display the left half of a cell belongs
// to the night before.
TEST_F(GestesPlanning, LaPlageReserveeSArreteAuPremierObstacle) {
  Sejour(Ch1, D(20, 12, 2026), D(21, 12, 2026));
  ASSERT_TRUE(Ch2->BasculerIndisponibilite(D(19, 12, 2026), D(19, 12, 2026)));
  Essai->Fermer(D(28, 12, 2026), D(29, 12, 2026));
  Reconstruire();
  struct TCas {
    const char* Nom;
    THebergement* Unite;
    TJour Presse, Relache;
    bool DemiCellule;
    TJour Premiere, Derniere;
  };
  const int w = F->ListePlanning->LargeurColonneDefaut();
  const TCas Cas[] = {
      {"up to the next stay", Ch1, D(17, 12, 2026), D(26, 12, 2026), false, D(17, 12, 2026), D(19, 12, 2026)},
      {"up to the unavailability", Ch2, D(15, 12, 2026), D(24, 12, 2026), false, D(15, 12, 2026), D(18, 12, 2026)},
      {"up to the closure", Ch2, D(24, 12, 2026), D(31, 12, 2026), false, D(24, 12, 2026), D(27, 12, 2026)},
      {"released left of the start", Ch1, D(24, 12, 2026), D(23, 12, 2026), false, D(24, 12, 2026), D(24, 12, 2026)},
      {"one night", Ch2, D(22, 12, 2026), D(22, 12, 2026), false, D(22, 12, 2026), D(22, 12, 2026)},
      {"half cell", Ch1, D(15, 12, 2026), D(16, 12, 2026), true, D(14, 12, 2026), D(16, 12, 2026)},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    F->Table.DemiCellule = c.DemiCellule ? 1 : 0;
    F->ListePlanning->update();
    // The guest form opens; given up, nothing is booked.
    bool Ouvert = false;
    ScripterModaux({ModalDe<TFicheSaisieHote>([&](TFicheSaisieHote* H) {
      Ouvert = true;
      H->reject();
    })});
    // In half-cell display the press lands on the left half of its cell.
    Presser(Point(c.Unite, c.Presse, c.DemiCellule ? 2 : -1));
    const TJour Debut = F->Table.JourColonne(F->Table.ColonneDebut);
    Bouger(Point(c.Unite, c.Relache, c.DemiCellule ? w - 3 : -1));
    const TJour Courante = F->Table.JourColonne(F->Table.ColonneCourante);
    Relacher(Point(c.Unite, c.Relache, c.DemiCellule ? w - 3 : -1));
    EXPECT_TRUE(Ouvert);
    EXPECT_EQ(Debut, c.Premiere);
    EXPECT_EQ(Courante, c.Derniere);
    EXPECT_EQ(F->Table.EtatSouris, 0);
  }
  F->Table.DemiCellule = 0;
  EXPECT_EQ(Base()->TableVente->Nombre(), 1) << "nothing was booked";
}

// At a cell's left, middle and right, in whole and half cells: the day the
// hint names under the pointer is the first night a drag from there takes,
// and a stay carried there lands on the day its hint names.
TEST_F(GestesPlanning, LeJourDuConseilEstCeluiDuGlisserEtDuDepot) {
  TSejour* S = Sejour(Ch1, D(14, 12, 2026), D(15, 12, 2026));
  const int w = F->ListePlanning->LargeurColonneDefaut();
  const TJour Jour = D(23, 12, 2026);
  struct TCas {
    bool DemiCellule;
    int Dx;
    TJour Attendu;
  };
  const TCas Cas[] = {
      {false, 1, Jour},     {false, w / 2, Jour},     {false, w - 2, Jour},
      {true, 1, Jour - 1},  {true, w / 2 + 1, Jour},  {true, w - 2, Jour},
  };
  const auto PremiereLigne = [](const std::string& T) { return T.substr(0, T.find("\r\n")); };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(testing::Message() << (c.DemiCellule ? "half cells, " : "whole cells, ") << "x + " << c.Dx);
    F->Table.DemiCellule = c.DemiCellule ? 1 : 0;
    F->ListePlanning->update();
    const QPoint P = Point(Ch2, Jour, c.Dx);

    // A range pressed there.
    Bouger(Point(Ch2, D(20, 12, 2026)));
    Bouger(P);
    const std::string Conseil = PremiereLigne(F->Conseil);
    EXPECT_EQ(Conseil, DateLongue(c.Attendu));
    Presser(P);
    ASSERT_EQ(F->Table.EtatSouris, 1);
    EXPECT_EQ(DateLongue(F->Table.JourColonne(F->Table.ColonneDebut)), Conseil);
    TJour Reservee = 0;
    ScripterModaux({SaisirHote(QStringLiteral("Durand")),
                    DansEditeur([&](TFicheSelectionSejour& E) { Reservee = E.PremiereNuit; }, false)});
    Relacher(P);
    EXPECT_EQ(DateLongue(Reservee), Conseil);

    // The stay carried there.
    Saisir(Point(Ch1, S->PremiereNuit()));
    ASSERT_EQ(F->Table.EtatSouris, 2);
    Bouger(Point(Ch2, D(20, 12, 2026)));
    Bouger(P);
    const std::string ConseilDepot = PremiereLigne(F->Conseil);
    EXPECT_EQ(ConseilDepot, DateLongue(c.Attendu));
    Messages.Reponses = {mrOui};
    Relacher(P);
    EXPECT_EQ(DateLongue(S->PremiereNuit()), ConseilDepot);
    EXPECT_EQ(S->Hebergement(), Ch2);
    Base()->TableSejour->DeplacerSejour(S, D(14, 12, 2026));
    Base()->TableSejour->ChangerHebergement(S, Ch1);
    Reconstruire();
  }
  EXPECT_EQ(Base()->TableVente->Nombre(), 1) << "the editor was cancelled each time";
}

TEST_F(GestesPlanning, GlisserAuBordDroitFaitDefilerUnJourParMouvement) {
  F->SetDateCourante(D(1, 12, 2026));
  Traiter();
  const int Gauche = F->ListePlanning->ColonneGauche;
  const TJour Derniere = F->Table.JourColonne(F->ListePlanning->ColonneDroite);
  Presser(Point(Ch1, Derniere - 1));
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const TJour Bord = F->Table.JourColonne(F->ListePlanning->ColonneDroite);
    Bouger(Point(Ch1, Bord));
    EXPECT_EQ(F->ListePlanning->ColonneGauche, Gauche + k);
    EXPECT_EQ(F->ListeRepas->ColonneGauche, F->ListePlanning->ColonneGauche);
  }
  // Past the grid's edge the release is held on the last column shown.
  EXPECT_EQ(F->Conseil.rfind("Arrivée le " + DateLongue(Derniere - 1), 0), 0u);
  bool Ouvert = false;
  ScripterModaux({ModalDe<TFicheSaisieHote>([&](TFicheSaisieHote* H) {
    Ouvert = true;
    H->reject();
  })});
  Relacher(QPoint(F->ListePlanning->width() + 40, Point(Ch1, Derniere).y()));
  EXPECT_TRUE(Ouvert);
  EXPECT_EQ(F->Table.EtatSouris, 0);
}

TEST_F(GestesPlanning, ModeIndisponibilite) {
  ASSERT_TRUE(Ch1->BasculerIndisponibilite(D(18, 12, 2026), D(21, 12, 2026)));
  Reconstruire();
  // Pressing an unavailable cell without the mode switches it on; the drag
  // then removes the range dragged.
  Presser(Point(Ch1, D(19, 12, 2026)));
  EXPECT_EQ(F->Table.ModeIndisponibilite, 1);
  EXPECT_TRUE(F->BtnIndisponibilite->Down());
  EXPECT_EQ(F->Table.AjoutIndisponibilite, 0);
  Bouger(Point(Ch1, D(25, 12, 2026)));
  Messages.Reponses = {mrOui};
  Relacher(Point(Ch1, D(25, 12, 2026)));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous enlever une indisponibilité de Chambre 1"});
  EXPECT_TRUE(Ch1->EstIndisponible(D(18, 12, 2026)));
  EXPECT_FALSE(Ch1->EstIndisponible(D(19, 12, 2026)));
  EXPECT_FALSE(Ch1->EstIndisponible(D(21, 12, 2026)));
  // The mode lasts one gesture.
  EXPECT_EQ(F->Table.ModeIndisponibilite, 0);
  EXPECT_FALSE(F->BtnIndisponibilite->Down());

  // With the mode on, a drag over free nights adds; "Non" leaves them.
  for (int Reponse : {mrNon, mrOui}) {
    SCOPED_TRACE(Reponse);
    Messages.Vider();
    F->BtnIndisponibiliteMouseUp();
    Presser(Point(Ch2, D(14, 12, 2026)));
    EXPECT_EQ(F->Table.AjoutIndisponibilite, 1);
    Messages.Reponses = {Reponse};
    Relacher(Point(Ch2, D(15, 12, 2026)));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous ajouter une indisponibilité sur Chambre 2"});
    EXPECT_EQ(Ch2->EstIndisponible(D(15, 12, 2026)), Reponse == mrOui);
    EXPECT_FALSE(Ch2->EstIndisponible(D(16, 12, 2026)));
  }
  EXPECT_EQ(Base()->TableVente->Nombre(), 0);
}

// A stay held 600 ms is picked up and dropped: asked on free nights, refused
// over a stay or a closure, nothing on its own place.
TEST_F(GestesPlanning, DeplacerUnSejour) {
  TSejour* S = Sejour(Ch1, D(14, 12, 2026), D(16, 12, 2026));
  Sejour(Ch2, D(20, 12, 2026), D(22, 12, 2026), "Autre");
  Essai->Fermer(D(30, 12, 2026), D(30, 12, 2026));
  Reconstruire();
  struct TCas {
    const char* Nom;
    THebergement* Unite;
    TJour Jour;
    int Reponse;
    std::string Texte;  // the box shown, empty for none
    TJour Premiere;     // the stay's first night after
    THebergement* UniteApres;
  };
  const TCas Cas[] = {
      {"its own place", Ch1, D(14, 12, 2026), mrOui, "", D(14, 12, 2026), Ch1},
      {"over another stay", Ch2, D(18, 12, 2026), mrOui, MessagePlaceOccupee, D(14, 12, 2026), Ch1},
      {"over a closure", Ch1, D(28, 12, 2026), mrOui, MessagePlaceOccupee, D(14, 12, 2026), Ch1},
      {"declined", Ch2, D(15, 12, 2026), mrNon, QuestionDeplacer, D(14, 12, 2026), Ch1},
      {"free nights of another unit", Ch2, D(15, 12, 2026), mrOui, QuestionDeplacer, D(15, 12, 2026), Ch2},
      {"back on its unit, later", Ch1, D(23, 12, 2026), mrOui, QuestionDeplacer, D(23, 12, 2026), Ch1},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    Saisir(Point(S->Hebergement(), S->PremiereNuit()));
    EXPECT_EQ(F->Table.EtatSouris, 2);
    EXPECT_TRUE(F->GabaritSejour->isVisible());
    EXPECT_TRUE(Base()->TableSejour->EstSelectionne(S->Id));
    EXPECT_EQ(Base()->TableSejour->NombreSelectionnes(), 1);
    Bouger(Point(c.Unite, c.Jour));
    EXPECT_EQ(F->GabaritSejour->Couleur(), c.Texte == MessagePlaceOccupee ? clRed : clGreen);
    if (c.Texte == MessagePlaceOccupee) Capturer(F, "planning_deplacement.png");
    Messages.Reponses = {c.Reponse};
    Relacher(Point(c.Unite, c.Jour));
    EXPECT_EQ(Messages.Textes(), c.Texte.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Texte});
    EXPECT_EQ(S->PremiereNuit(), c.Premiere);
    EXPECT_EQ(S->NbNuits(), 3);
    EXPECT_EQ(S->Hebergement(), c.UniteApres);
    EXPECT_FALSE(F->GabaritSejour->isVisible());
    EXPECT_EQ(F->Table.EtatSouris, 0);
  }
}

// Pulling an edge of a selected stay: the arrival back to the first free
// night before it, the departure forward to the last free night after it.
TEST_F(GestesPlanning, TirerLeBordDUnSejour) {
  Sejour(Ch1, D(12, 12, 2026), D(13, 12, 2026), "Avant");
  TSejour* S = Sejour(Ch1, D(17, 12, 2026), D(19, 12, 2026));
  Sejour(Ch1, D(23, 12, 2026), D(24, 12, 2026), "Apres");
  const int w = F->ListePlanning->LargeurColonneDefaut();
  struct TCas {
    const char* Nom;
    bool Arrivee;
    TJour Vers;
    int Reponse;
    TJour Premiere, Derniere;
  };
  const TCas Cas[] = {
      {"arrival two nights earlier", true, D(15, 12, 2026), mrOui, D(15, 12, 2026), D(19, 12, 2026)},
      {"arrival past the stay before", true, D(11, 12, 2026), mrOui, D(14, 12, 2026), D(19, 12, 2026)},
      {"departure past the stay after", false, D(26, 12, 2026), mrOui, D(14, 12, 2026), D(22, 12, 2026)},
      {"declined", false, D(20, 12, 2026), mrNon, D(14, 12, 2026), D(22, 12, 2026)},
      {"departure one night earlier", false, D(21, 12, 2026), mrOui, D(14, 12, 2026), D(21, 12, 2026)},
      {"arrival up to the last night", true, D(22, 12, 2026), mrOui, D(21, 12, 2026), D(21, 12, 2026)},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    Base()->TableVente->SelectionnerVente(S->Vente());
    F->ListePlanning->update();
    const QPoint Bord = c.Arrivee ? Point(Ch1, S->PremiereNuit(), 3) : Point(Ch1, S->DerniereNuit(), w - 4);
    // (The platform drops a move to where the pointer already is.)
    Bouger(Point(Ch2, D(30, 12, 2026)));
    Bouger(Bord);
    ASSERT_EQ(F->Table.SurBord, 1);
    Presser(Bord);
    EXPECT_EQ(F->Table.EtatSouris, 3);
    EXPECT_EQ(F->Table.CoteRedim, c.Arrivee ? 1 : 2);
    Bouger(Point(Ch1, c.Vers));
    Messages.Reponses = {c.Reponse};
    Relacher(Point(Ch1, c.Vers));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{QuestionDuree});
    EXPECT_EQ(S->PremiereNuit(), c.Premiere);
    EXPECT_EQ(S->DerniereNuit(), c.Derniere);
    EXPECT_EQ(F->Table.EtatSouris, 0);
  }
}

// In half-cell display the stay is drawn half a column to the right: its
// edges, and the nights they reach, follow.
TEST_F(GestesPlanning, TirerLeBordEnDemiCellules) {
  TSejour* S = Sejour(Ch1, D(17, 12, 2026), D(19, 12, 2026));
  F->Table.DemiCellule = 1;
  const int w = F->ListePlanning->LargeurColonneDefaut(), Demi = w / 2;
  struct TCas {
    const char* Nom;
    QPoint Bord, Vers;
    TJour Premiere, Derniere;
  };
  const TCas Cas[] = {
      // The arrival edge is in the first night's cell, half a column in.
      {"arrival a night earlier", Point(Ch1, D(17, 12, 2026), Demi + 3), Point(Ch1, D(16, 12, 2026), Demi + 3),
       D(16, 12, 2026), D(19, 12, 2026)},
      // The departure edge is in the next cell's left half.
      {"departure a night later", Point(Ch1, D(20, 12, 2026), w - Demi - 4), Point(Ch1, D(21, 12, 2026), w - Demi - 4),
       D(16, 12, 2026), D(20, 12, 2026)},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    Base()->TableVente->SelectionnerVente(S->Vente());
    Bouger(Point(Ch2, D(30, 12, 2026)));
    Bouger(c.Bord);
    ASSERT_EQ(F->Table.SurBord, 1);
    Presser(c.Bord);
    Bouger(c.Vers);
    Messages.Reponses = {mrOui};
    Relacher(c.Vers);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{QuestionDuree});
    EXPECT_EQ(S->PremiereNuit(), c.Premiere);
    EXPECT_EQ(S->DerniereNuit(), c.Derniere);
  }
}

// A locked sale's stay shows no edge and is not picked up: a press is a
// click.
TEST_F(GestesPlanning, UnSejourVerrouilleNeBougePas) {
  TSejour* S = Sejour(Ch1, D(17, 12, 2026), D(19, 12, 2026));
  S->Vente()->Verrouillee = 1;
  Base()->TableVente->SelectionnerVente(S->Vente());
  Bouger(Point(Ch1, S->PremiereNuit(), 3));
  EXPECT_EQ(F->Table.SurBord, 0);
  Presser(Point(Ch1, D(18, 12, 2026)));
  EXPECT_FALSE(F->TimerDragSejour->isActive());
  Relacher(Point(Ch1, D(18, 12, 2026)));
  EXPECT_EQ(S->PremiereNuit(), D(17, 12, 2026));
  EXPECT_TRUE(Base()->TableVente->EstSelectionnee(S->Vente()->Id));
}

TEST_F(GestesPlanning, ClicEtCtrlClicSurLesVentes) {
  TSejour* A = Sejour(Ch1, D(14, 12, 2026), D(16, 12, 2026), "Ane");
  TSejour* B2 = Reserver(Ch2, A->Vente(), D(14, 12, 2026), D(16, 12, 2026));
  TSejour* C = Sejour(Ch2, D(20, 12, 2026), D(21, 12, 2026), "Cote");
  Reconstruire();
  TTableVente& Ventes = *Base()->TableVente;
  TTableSejour& Sejours = *Base()->TableSejour;
  // A click: the sale alone, with all its stays.
  Cliquer(Point(Ch1, D(15, 12, 2026)));
  EXPECT_TRUE(Ventes.EstSelectionnee(A->Vente()->Id));
  EXPECT_TRUE(Sejours.EstSelectionne(B2->Id));
  EXPECT_EQ(Ventes.NombreSelectionnes(), 1);
  // Ctrl + click adds another sale, then takes the first out whole.
  Cliquer(Point(Ch2, D(20, 12, 2026)), Qt::ControlModifier);
  EXPECT_EQ(Ventes.NombreSelectionnes(), 2);
  Cliquer(Point(Ch2, D(14, 12, 2026)), Qt::ControlModifier);
  EXPECT_FALSE(Ventes.EstSelectionnee(A->Vente()->Id));
  EXPECT_FALSE(Sejours.EstSelectionne(A->Id));
  EXPECT_FALSE(Sejours.EstSelectionne(B2->Id));
  EXPECT_TRUE(Sejours.EstSelectionne(C->Id));
  // A plain click on a free night selects nothing new and books nothing
  // without a guest.
  ScripterModaux({ModalDe<TFicheSaisieHote>([](TFicheSaisieHote* H) { H->reject(); })});
  Cliquer(Point(Ch1, D(25, 12, 2026)));
  EXPECT_EQ(Ventes.Nombre(), 2);
}

TEST_F(GestesPlanning, ConseilsEtBarreDEtat) {
  TSejour* S = Sejour(Ch1, D(14, 12, 2026), D(16, 12, 2026));
  struct TCas {
    const char* Nom;
    QPoint Ou;
    bool Selection;
    std::string Barre;
    std::string DebutConseil;
  };
  const TCas Cas[] = {
      {"free night", Point(Ch2, D(15, 12, 2026)), false, TexteBarreLibre, "mardi 15 décembre 2026"},
      {"stay, nothing selected", Point(Ch1, D(14, 12, 2026)), false, TexteBarreSejour(true, false),
       "lundi 14 décembre 2026\r\ndu 14/12/2026 au 17/12/2026 : 3 nuit(s)\r\n"},
      {"stay selected", Point(Ch1, D(15, 12, 2026)), true, TexteBarreSejour(false, true), "mardi 15 décembre 2026"},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    if (c.Selection)
      Base()->TableVente->SelectionnerVente(S->Vente());
    else
      Base()->TableVente->ViderSelections();
    Bouger(c.Ou);
    EXPECT_EQ(BarreEtat(), c.Barre);
    EXPECT_EQ(F->Conseil.substr(0, c.DebutConseil.size()), c.DebutConseil);
  }
  // Another sale selected: the stay under the pointer is offered to Ctrl+click.
  TSejour* Autre = Sejour(Ch2, D(20, 12, 2026), D(21, 12, 2026), "Autre");
  Base()->TableVente->SelectionnerVente(Autre->Vente());
  Bouger(Point(Ch1, D(16, 12, 2026)));
  EXPECT_EQ(BarreEtat(), TexteBarreSejour(false, false));
  EXPECT_EQ(F->Conseil.find("Arrivée à"), std::string::npos) << "only on the first night";
  // Another screen: the planning's hint goes with the planning.
  Affichage->AfficherRessources();
  Traiter();
  EXPECT_EQ(BarreEtat(), "");
  F = Afficher();
  ASSERT_NE(F, nullptr);

  // Every button a hint names is one the user sees on the planning, under
  // that name.
  for (const std::string& Texte : std::vector<std::string>{TexteBarreLibre, TexteBarreSejour(true, false),
                                                           TexteBarreSejour(false, true), TexteBarreSejour(false, false)}) {
    SCOPED_TRACE(Texte);
    const std::string Motif = "bouton '";
    for (size_t P = Texte.find(Motif); P != std::string::npos; P = Texte.find(Motif, P + 1)) {
      const size_t Debut = P + Motif.size(), Fin = Texte.find('\'', Debut);
      ASSERT_NE(Fin, std::string::npos);
      const QString Nom = QString::fromStdString(Texte.substr(Debut, Fin - Debut));
      bool Vu = false;
      for (const QAbstractButton* B : F->findChildren<QAbstractButton*>())
        if (B->isVisible() && (B->toolTip() == Nom || B->text() == Nom)) Vu = true;
      EXPECT_TRUE(Vu) << Nom.toStdString();
    }
  }
}

TEST_F(GestesPlanning, DoubleClic) {
  TSejour* S = Sejour(Ch1, D(14, 12, 2026), D(16, 12, 2026));
  // On a free night: nothing opens.
  const QPoint Libre = Point(Ch2, D(15, 12, 2026));
  F->ListePlanningSurDoubleClick(Libre.x(), Libre.y());
  EXPECT_EQ(Base()->TableVente->NombreSelectionnes(), 0);
  // On a stay: its sale alone in the editor.
  int Ventes = 0;
  ScripterModaux(
      {DansEditeur([&](TFicheSelectionSejour& E) { Ventes = E.VenteCourante == S->Vente() ? 1 : -1; }, false)});
  const QPoint P = Point(Ch1, D(15, 12, 2026));
  F->ListePlanningSurDoubleClick(P.x(), P.y());
  EXPECT_EQ(Ventes, 1);
}

// The whole way: three nights booked, the sale confirmed, its stay moved to
// another unit, stretched by a night, and the stays page shows the dates.
TEST_F(GestesPlanning, ReserverDeplacerEtirerPuisVoirLesDatesDansLaVente) {
  ScripterModaux({SaisirHote(QStringLiteral("Moreau")), DansEditeur({}, true)});
  Presser(Point(Ch1, D(14, 12, 2026)));
  Bouger(Point(Ch1, D(16, 12, 2026)));
  Relacher(Point(Ch1, D(16, 12, 2026)));
  const TLignePlanning* l = F->Table.Lignes->LigneParHebergement(Ch1);
  TSejour* S = l->SejourDuJour(F->Table.ColonneJour(D(14, 12, 2026)) - 1);
  ASSERT_NE(S, nullptr);

  Messages.Reponses = {mrOui};
  Saisir(Point(Ch1, D(15, 12, 2026)));
  Bouger(Point(Ch2, D(18, 12, 2026)));
  Relacher(Point(Ch2, D(18, 12, 2026)));
  EXPECT_EQ(S->Hebergement(), Ch2);
  // The stay moved keeps its place under the pointer: its first night is
  // the night dropped on.
  EXPECT_EQ(S->PremiereNuit(), D(18, 12, 2026));

  Base()->TableVente->SelectionnerVente(S->Vente());
  const QPoint Bord = Point(Ch2, D(20, 12, 2026), F->ListePlanning->LargeurColonneDefaut() - 4);
  Bouger(Bord);
  Presser(Bord);
  Bouger(Point(Ch2, D(21, 12, 2026)));
  Messages.Reponses = {mrOui};
  Relacher(Point(Ch2, D(21, 12, 2026)));
  EXPECT_EQ(S->DerniereNuit(), D(21, 12, 2026));

  std::vector<std::string> Lignes;
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour&) {
        TFicheSelectionSejourHebergement* Page = FicheSelectionSejourHebergement();
        ASSERT_NE(Page, nullptr);
        ASSERT_EQ(Page->Table->Nombre(), 1);
        const TSejour* T = static_cast<const TSejour*>(Page->Table->Articles[0]);
        for (int c : {chHebergement, chArrivee, chDepart, chNuits}) Lignes.push_back(TexteCelluleSejour(*T, c));
        Capturer(Page->PanelPrincipal, "page_hebergement.png");
      },
      false)});
  const QPoint P = Point(Ch2, D(19, 12, 2026));
  F->ListePlanningSurDoubleClick(P.x(), P.y());
  EXPECT_EQ(Lignes, (std::vector<std::string>{"Chambre 2", "18/12/2026", "22/12/2026", "4"}));
}

}  // namespace

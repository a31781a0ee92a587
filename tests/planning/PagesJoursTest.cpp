// The day pages of the sale editor on screen, driven by mouse and keys:
// which arrows act, the meals' day status and its double-click, the
// supplements' row buttons, meter readings typed in place, the lock.
#include <QScrollBar>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/TableInt.h"
#include "SupportPagesJours.h"
#include "model/Facture.h"
#include "model/SupplementCompteur.h"
#include "planning/AffOccupation.h"
#include "planning/AffRepas.h"
#include "planning/AffSupplement.h"
#include "planning/JoursVente.h"
#include "planning/SelectionSejourOccupation.h"
#include "planning/SelectionSejourRepas.h"
#include "planning/SelectionSejourSupplement.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Puts the occupation, meals and supplement pages in a bare host window, sends them real mouse and
// key events, then compares the sale's data with what the grids and buttons show. A test builds
// its sale first, then Montrer displays a page and installs callbacks that count changes and open
// edits in Modifications and Saisies. The static helpers turn a day rank and a data row into a
// pixel of the grid, so a test speaks of nights and rows. A page has to be released before its
// host window goes. The test on a validated sale goes through the whole editor instead and reads
// the editor's own modified flag.
class PagesJours : public TestPagesJours {
protected:
  void SetUp() override {
    TestPagesJours::SetUp();
    Hote_ = Hote("Martin");
    Chambre = Unite("Chambre");
    J1 = JourDe(2027, 3, 1);
  }
  void TearDown() override {
    // The pages are released while Fenetre still exists, since their widgets were displayed in it,
    // and the base fixture is torn down last. This loop also runs over pages that the test never
    // showed or has already released, so a release has to tolerate both.
    for (int p : {PageOccupation, PageRepas, PageSupplement})
      if (PagesVente().Pages[p].Liberer) PagesVente().Pages[p].Liberer();
    Fenetre.reset();
    TestPagesJours::TearDown();
  }
  // The page of that number shown on the sale in a host the size of the
  // editor's display panel.
  void Montrer(int Page, TVente* V) {
    // Assigning a new host destroys the previous one, so a test that shows a second page calls
    // Liberer first. The host is shown before the page is put in it because a widget counts as
    // visible only when its ancestors are, and several tests check isVisible.
    Fenetre = std::make_unique<QWidget>();
    Fenetre->resize(940, 560);
    Fenetre->show();
    PagesVente().Pages[Page].Afficher(Fenetre.get());
    TEvenementsPageVente E;
    // The counters are not reset here: a test that shows several sales in turn sets Modifications
    // back to 0 itself. Saisies goes up when an edit begins and down when it ends, so 0 after
    // typing means the begins and ends balance.
    E.SurModification = [this](QObject*) { ++Modifications; };
    E.DebutSaisie = [this](QObject*) { ++Saisies; };
    E.FinSaisie = [this](QObject*) { --Saisies; };
    PagesVente().Pages[Page].SetVente(V, E);
    QCoreApplication::processEvents();
  }
  // A click on the up or down arrow of a data cell (day rank, data row).
  static void Fleche(TKOVAListe* L, int Rang, int Ligne, TypeUpDown Sens) {
    // Fixed columns and rows come first in the grid's numbering. With two fixed columns, day rank
    // 1 is column 3.
    const QRect R = L->RectangleCellule({L->NombreColonnesFixes() + Rang, L->NombreLignesFixes() + Ligne});
    // The arrows are aimed at 5 pixels from the right edge, near the top for up and near the
    // bottom for down. For a cell 20 pixels high whose top is 100, bottom() is 119, so the click
    // lands at 103 or 116.
    const QPoint P(R.right() - 5, Sens == TUp ? R.top() + 3 : R.bottom() - 3);
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P);
    QCoreApplication::processEvents();
  }
  static void DoubleClic(TKOVAListe* L, int Rang, int Ligne) {
    const QRect R = L->RectangleCellule({L->NombreColonnesFixes() + Rang, L->NombreLignesFixes() + Ligne});
    // The double-click lands near the left edge, away from the side where Fleche aims at the
    // arrows.
    const QPoint P(R.left() + 4, R.center().y());
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, P);
    AttendreFinEditions(L);
    QCoreApplication::processEvents();
  }
  // Double-clicks the cell and types the text into the editor it opens,
  // then Enter.
  static void Saisir(TKOVAListe* L, int Rang, int Ligne, const QString& Texte) {
    // The typing is queued before the double-click because DoubleClic returns only after waiting
    // for edits to finish; queued afterwards, it would come too late. A failed assertion in the
    // lambda leaves only the lambda, and the test itself goes on to its own checks.
    QTimer::singleShot(0, L, [L, Texte] {
      ASSERT_NE(L->Editeur, nullptr);
      // Selecting everything makes the typed text replace the old value instead of being added to
      // it.
      L->Editeur->selectAll();
      QTest::keyClicks(L->Editeur, Texte);
      QTest::keyClick(L->Editeur, Qt::Key_Return);
    });
    DoubleClic(L, Rang, Ligne);
  }
  // The tests lock the sale before Montrer, so the page is set up for a sale that is already
  // locked.
  void Verrouiller(TVente* V) { V->Verrouillee = 1; }

  std::unique_ptr<QWidget> Fenetre;
  THote* Hote_ = nullptr;
  THebergement* Chambre = nullptr;
  TJour J1 = 0;
  int Modifications = 0;
  int Saisies = 0;
};

TEST_F(PagesJours, LesFlechesDeLOccupation) {
  const struct {
    const char* Quoi;
    bool Verrou;
    int Ligne;  // 0 adults, 1 children, 2 offered, 3 extra persons
    TypeUpDown Sens;
    int32_t Adultes, Enfants, Offerts;
    int Modifications;
  } cas[] = {
      {"one adult more", false, 0, TUp, 3, 0, 0, 1},   {"one adult less", false, 0, TDown, 1, 0, 0, 1},
      {"no down at 0", false, 1, TDown, 2, 0, 0, 0},   {"one child more", false, 1, TUp, 2, 1, 0, 1},
      {"one offered more", false, 2, TUp, 2, 0, 1, 1}, {"no arrow on the extra persons", false, 3, TUp, 2, 0, 0, 0},
      {"locked: no up", true, 0, TUp, 2, 0, 0, 0},     {"locked: no down", true, 0, TDown, 2, 0, 0, 0},
  };
  // Each case starts from a new sale with two adults and nobody else, so the expected numbers do
  // not build up. "One child more" clicks up on row 1 and expects 2 adults, 1 child, 0 offered and
  // one change; an inactive arrow expects the starting numbers and no change.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TVente* V = Vente(Hote_, Chambre, J1, 3);
    ASSERT_NE(V, nullptr);
    if (c.Verrou) Verrouiller(V);
    Modifications = 0;
    Montrer(PageOccupation, V);
    TFicheSelectionSejourOccupation* P = FicheSelectionSejourOccupation();
    ASSERT_NE(P, nullptr);
    ASSERT_TRUE(P->ListeOccupation->isVisible());
    // Day rank 1 is the second night, J1 + 1. The first night is checked as well, to show that an
    // arrow changes one night only.
    Fleche(P->ListeOccupation, 1, c.Ligne, c.Sens);
    const TSejour* S = SejoursVente(*V)[0];
    EXPECT_EQ(B().TableOccupationSejour->NombreJour(S->Id, J1 + 1, GenreAdulte), c.Adultes);
    EXPECT_EQ(B().TableOccupationSejour->NombreJour(S->Id, J1 + 1, GenreEnfant), c.Enfants);
    EXPECT_EQ(B().TableOccupationSejour->NombreJour(S->Id, J1 + 1, GenreOffert), c.Offerts);
    EXPECT_EQ(Adultes(S, J1), 2) << "the other nights stay";
    EXPECT_EQ(Modifications, c.Modifications);
    EXPECT_EQ(P->BtnAjouterParticipant->isEnabled(), !c.Verrou);
    // The next turn of the loop replaces the host window, so the page leaves it here.
    PagesVente().Pages[PageOccupation].Liberer();
  }
}

TEST_F(PagesJours, LesParticipants) {
  TVente* V = Vente(Hote_, Chambre, J1, 2);
  THote* Seul = Hote("Durand", "Anne");
  THote* Client = Hote("Petit", "Luc");
  // This sale of his own is what keeps Client from being removed from the participants; Seul has
  // none.
  ASSERT_NE(B().TableVente->CreerVente(Client->Id, J1, 0), nullptr);
  V->AjouterParticipant(Seul);
  V->AjouterParticipant(Client);
  Montrer(PageOccupation, V);
  TFicheSelectionSejourOccupation* P = FicheSelectionSejourOccupation();
  TKOVAListe* L = P->ListeParticipant;
  ASSERT_EQ(L->NombreLignes(), 3);
  EXPECT_FALSE(P->BtnSupprimerParticipant->isEnabled());
  // A click on a participant opens the guest form on it (closed here with
  // Esc); "Supprimer" then follows whether the guest has a sale of their own.
  const struct {
    THote* Hote;
    bool Supprimable;
  } cas[] = {{Client, false}, {Seul, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Hote->Nom);
    int Ligne = -1;
    // The search starts below row 0, which counts among the three rows but holds no participant.
    // If the guest is not found, Ligne stays at -1 and the assertion after the loop stops the
    // test.
    for (int r = 1; r < L->NombreLignes(); ++r)
      if (L->ArticleLigne(r) == c.Hote) Ligne = r;
    ASSERT_GT(Ligne, 0);
    // The answer to the guest form is scripted before the click, because the click opens the form
    // as a modal window.
    ScripterModaux({ModalDe<TFicheSaisieHote>([](TFicheSaisieHote* F) { ToucheModal(F, Qt::Key_Escape); })});
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, L->RectangleCellule({1, Ligne}).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(P->ParticipantSelectionne(), c.Hote);
    EXPECT_TRUE(P->BtnModifierParticipant->isEnabled());
    EXPECT_EQ(P->BtnSupprimerParticipant->isEnabled(), c.Supprimable);
  }
  Messages.Reponses = {mrOui};
  Cliquer(P->BtnSupprimerParticipant);
  EXPECT_TRUE(Messages.AMontre("Voulez enlever la sélection de la liste des participants ?"));
  EXPECT_FALSE(V->AParticipant(Seul->Id));
  EXPECT_TRUE(V->AParticipant(Client->Id));
  EXPECT_NE(B().TableHote->ChercherParId(Seul->Id), nullptr) << "the guest stays";
  EXPECT_EQ(L->NombreLignes(), 2);
  // Only the removal counts: opening the guest form and leaving it with Esc changed nothing.
  EXPECT_EQ(Modifications, 1);
}

TEST_F(PagesJours, UnTroisiemeAdulteDonneUnSupplementAffiche) {
  TVente* V = Vente(Hote_, Chambre, J1, 2);
  AjouterSejour(V, Unite("Gîte"), J1, 2);
  Montrer(PageOccupation, V);
  TFicheSelectionSejourOccupation* P = FicheSelectionSejourOccupation();
  // Two stays: the unit's name column and the label column.
  EXPECT_EQ(P->ListeOccupation->NombreColonnesFixes(), 2);
  TTableAffichageOccupation& T = *P->TableOccupation;
  // With two units in the grid, the row of the room's adults depends on how the lines are laid
  // out, so it is asked of the table instead of being written as a number.
  const int Ligne = T.Position(T.Chercher(Chambre->Id, OccupationAdulte), 0, false);
  Fleche(P->ListeOccupation, 0, Ligne, TUp);
  // The click takes the first night from two adults to three, which gives one extra person there.
  // The second night still has two adults and so none.
  EXPECT_EQ(T.Chercher(Chambre->Id, OccupationSupplement)->Nombres[0], 1);
  EXPECT_EQ(T.Chercher(Chambre->Id, OccupationSupplement)->Nombres[1], 0);
  EXPECT_EQ(Modifications, 1);
}

TEST_F(PagesJours, LeDoubleClicDeLEtatDesRepas) {
  TVente* V = Vente(Hote_, Chambre, J1, 2);
  // The child is there on the first night only, so a full booking of J1 is 2 adult meals and 1
  // child meal.
  ASSERT_TRUE(V->SetNombreJour(SejoursVente(*V)[0], GenreEnfant, 1, J1));
  // The stay covers J1 and J1 + 1. This meal adds a third day to the grid, so day rank 2 is J1 + 5
  // and not J1 + 2.
  ASSERT_TRUE(V->FixerRepasJour(1, J1 + 5, 1));  // a day outside the stay
  Montrer(PageRepas, V);
  TFicheSelectionSejourRepas* P = FicheSelectionSejourRepas();
  ASSERT_NE(P, nullptr);
  TKOVAListe* L = P->ListeRepas;
  ASSERT_EQ(P->TableRepas->Jours.Nombre(), 3);
  // Data row of the day status; row 0 holds the adult meals and row 1 the child meals.
  const int Statut = 3;
  // Booked 2 + 1, then cancelled, then booked again.
  const struct {
    const char* Quoi;
    int32_t Adulte, Enfant;
    TEtatRepasJour Etat;
  } Etapes[] = {{"booked", 2, 1, TEtatRepasJour::Complet},
                {"cancelled", 0, 0, TEtatRepasJour::Aucun},
                {"booked again", 2, 1, TEtatRepasJour::Complet}};
  int n = 0;
  for (const auto& e : Etapes) {
    SCOPED_TRACE(e.Quoi);
    DoubleClic(L, 0, Statut);
    EXPECT_EQ(V->QuantiteRepasJour(1, J1), e.Adulte);
    EXPECT_EQ(V->QuantiteRepasJour(2, J1), e.Enfant);
    EXPECT_EQ(EtatRepasJour(*V, J1), e.Etat);
    // Each double-click counts as one change, although it sets both the adult and the child
    // quantity.
    EXPECT_EQ(Modifications, ++n);
    EXPECT_EQ(P->TableRepas->Ligne(0)->Quantites[0], e.Adulte) << "the grid follows";
  }
  // Outside the stay nothing happens; the status row has no arrows.
  DoubleClic(L, 2, Statut);
  Fleche(L, 1, Statut, TUp);
  EXPECT_EQ(V->QuantiteRepasJour(1, J1 + 5), 1);
  EXPECT_EQ(V->QuantiteRepasJour(1, J1 + 1), 0);
  EXPECT_EQ(Modifications, 3);
  // An arrow on the child meal: one more, then one less; the day turns
  // "+/-" and back.
  Fleche(L, 0, 1, TUp);
  // Two child meals for one child no longer match the guests of that night, so the day is partial;
  // taking one off makes it complete again.
  EXPECT_EQ(EtatRepasJour(*V, J1), TEtatRepasJour::Partiel);
  Fleche(L, 0, 1, TDown);
  EXPECT_EQ(EtatRepasJour(*V, J1), TEtatRepasJour::Complet);
  EXPECT_EQ(Modifications, 5);
  // A quantity typed in place, inside the editor's edit brackets.
  Saisir(L, 1, 0, QStringLiteral("4"));
  // Four meals are accepted on a night with two adults: a typed quantity is not held to the number
  // of guests.
  EXPECT_EQ(V->QuantiteRepasJour(1, J1 + 1), 4);
  EXPECT_EQ(Saisies, 0);
  EXPECT_EQ(Modifications, 6);
}

TEST_F(PagesJours, LesBoutonsDesRepas) {
  TVente* V = Vente(Hote_, Chambre, J1, 3);
  Montrer(PageRepas, V);
  TFicheSelectionSejourRepas* P = FicheSelectionSejourRepas();
  // Cancelling without meals asks nothing.
  Cliquer(P->BtnAnnuler);
  EXPECT_TRUE(Messages.Boites.empty());
  Cliquer(P->BtnReserver);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(V->QuantiteRepasJour(1, J1 + i), 2);
  EXPECT_EQ(Modifications, 1);
  // One refusal is scripted and the first click uses it up. The second click cancels the meals,
  // and only that one counts as a change.
  Messages.Reponses = {mrNon};
  Cliquer(P->BtnAnnuler);
  EXPECT_TRUE(Messages.AMontre("Voulez vous annuler toutes les réservations ?"));
  EXPECT_TRUE(V->AvecRepas());
  Cliquer(P->BtnAnnuler);
  EXPECT_FALSE(V->AvecRepas());
  EXPECT_EQ(Modifications, 2);
}

TEST_F(PagesJours, UneVenteVerrouilleeNeSeModifiePasSurLesRepas) {
  TVente* V = Vente(Hote_, Chambre, J1, 2);
  Verrouiller(V);
  Montrer(PageRepas, V);
  TFicheSelectionSejourRepas* P = FicheSelectionSejourRepas();
  EXPECT_FALSE(P->BtnReserver->isEnabled());
  EXPECT_FALSE(P->BtnAnnuler->isEnabled());
  EXPECT_FALSE(P->BtnAjouterVente->isEnabled());
  // Disabled buttons do not stop mouse events on the grid, so its arrows and its status row are
  // tried separately.
  Fleche(P->ListeRepas, 0, 0, TUp);
  DoubleClic(P->ListeRepas, 0, 3);
  EXPECT_FALSE(V->AvecRepas());
  EXPECT_EQ(Modifications, 0);
}

TEST_F(PagesJours, LesBoutonsDeLigneDesSupplements) {
  TVente* V = Vente(Hote_, Chambre, J1, 3);
  TSupplement* Lit = Supplement("Lit bébé", 500);
  // Eleven options and the cot make twelve rows, hence 24 buttons at two per row. Numbering from
  // 10 to 20 keeps two digits, so alphabetical order is also numeric order.
  for (int i = 0; i < 11; ++i) Supplement("Option " + std::to_string(10 + i), 100);
  Montrer(PageSupplement, V);
  TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
  ASSERT_NE(P, nullptr);
  ASSERT_EQ(P->Boutons.size(), 24u);
  TKOVAListe* L = P->ListeSupplement;
  // "Lit bébé" sorts first: its "+" then its "-".
  ASSERT_EQ(P->TableSupplement->Ligne(0)->IdSupplement, Lit->Id);
  Cliquer(P->Boutons[0]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(V->QuantiteSupplementJour(Lit->Id, J1 + i), 1);
  // The first "-" takes each day from 1 to 0. The second finds 0 everywhere, leaves it there and
  // reports no change.
  Cliquer(P->Boutons[1]);
  Cliquer(P->Boutons[1]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(V->QuantiteSupplementJour(Lit->Id, J1 + i), 0);
  EXPECT_EQ(Modifications, 2) << "the second \"-\" found nothing to take off";
  // An arrow of one day.
  Fleche(L, 1, 0, TUp);
  EXPECT_EQ(V->QuantiteSupplementJour(Lit->Id, J1 + 1), 1);
  EXPECT_EQ(Modifications, 3);

  // The buttons follow their rows when the grid scrolls.
  L->resize(L->width(), 2 * L->LargeurBordure() + 6 * 20);
  P->PlacerBoutons();
  const QRect Avant = P->Boutons[6]->geometry();  // row 3
  ASSERT_TRUE(P->Boutons[6]->isVisible());
  ASSERT_NE(L->BarreVerticale, nullptr);
  for (int i = 0; i < 3; ++i) L->BarreVerticale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  QCoreApplication::processEvents();
  ASSERT_GT(L->LigneHaut, L->NombreLignesFixes());
  // The shift is worked out from the first row shown, not from the three scroll steps. If
  // LigneHaut is 2 above the number of fixed rows, the buttons must have moved up by 40 pixels.
  const int Decalage = (L->LigneHaut - L->NombreLignesFixes()) * 20;
  EXPECT_EQ(P->Boutons[6]->geometry().top(), Avant.top() - Decalage);
  EXPECT_FALSE(P->Boutons[0]->isVisible()) << "row 0 scrolled out of view";
  for (TKOVASpeedButton* Bt : P->Boutons) {
    // Two buttons share a row, so tags 6 and 7 both give data row 3. A button must be visible
    // exactly when its row lies between the first and last rows shown.
    const int Ligne = Bt->Tag / 2 + L->NombreLignesFixes();
    EXPECT_EQ(Bt->isVisible(), Ligne >= L->LigneHaut && Ligne <= L->LigneBas) << Bt->Tag;
  }
}

TEST_F(PagesJours, SupplementsSansSupplementEtVerrouilles) {
  TVente* V = Vente(Hote_, Chambre, J1, 2);
  Montrer(PageSupplement, V);
  TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
  Cliquer(P->BtnAjouterDate);
  EXPECT_TRUE(Messages.AMontre("Aucun supplément. Vous devez d'abord créer des suppléments."));
  EXPECT_TRUE(P->Boutons.empty());
  PagesVente().Pages[PageSupplement].Liberer();

  // A supplement now exists, so the lack of buttons below comes from the lock and not from an
  // empty list.
  Supplement("Lit bébé", 500);
  Verrouiller(V);
  Montrer(PageSupplement, V);
  P = FicheSelectionSejourSupplement();
  EXPECT_TRUE(P->Boutons.empty()) << "no row buttons on a locked sale";
  EXPECT_FALSE(P->BtnAjouterDate->isEnabled());
  Fleche(P->ListeSupplement, 0, 0, TUp);
  EXPECT_FALSE(V->AvecSupplement());
  EXPECT_EQ(Modifications, 0);
}

TEST_F(PagesJours, LesRelevesSaisisEnPlace) {
  THebergement* Gite = B().TableHebergement->CreerHebergement(CP("Gîte"), 0xFFFFFF, 1, 2, 1);
  TCompteur* Eau = Compteur("Eau", 15);
  TVente* Sans = Vente(Hote_, Chambre, J1, 2);
  Montrer(PageSupplement, Sans);
  EXPECT_FALSE(FicheSelectionSejourSupplement()->PanelCompteur->isVisible()) << "no unit with meters";
  PagesVente().Pages[PageSupplement].Liberer();

  TVente* V = Vente(Hote("Durand"), Gite, J1, 2);
  Montrer(PageSupplement, V);
  TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
  ASSERT_TRUE(P->PanelCompteur->isVisible());
  TKOVAListe* L = P->ListeCompteur;
  const TSejour* S = SejoursVente(*V)[0];
  int Ligne = -1;
  // The row of the water meter is looked up by its id, so the test does not rely on the order of
  // the meters.
  for (int i = 0; i < P->TableCompteur->NombreVisibles; ++i)
    if (P->TableCompteur->Ligne(i)->IdCompteur == Eau->Id) Ligne = i;
  ASSERT_GE(Ligne, 0);
  // Day rank here is just an offset past the fixed columns: 3 is the start reading and 4 the end
  // reading.
  Saisir(L, 3, Ligne, QStringLiteral("1150"));
  Saisir(L, 4, Ligne, QStringLiteral("1200"));
  const TSupplementCompteur* R = B().TableSupplementCompteur->ChercherReleve(S->Id, Eau->Id);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(std::pair(R->ReleveDebut(), R->ReleveFin()), std::pair(1150, 1200));
  // 1200 - 1150 is 50 units, and at 15 each they come to 750.
  EXPECT_EQ(P->TableCompteur->Ligne(Ligne)->Montant(), 750);
  EXPECT_EQ(Modifications, 2);
  EXPECT_EQ(Saisies, 0);
  // Twelve digits pass the mask but not the reading: the message, and the
  // reading stays.
  Saisir(L, 4, Ligne, QStringLiteral("999999999999"));
  EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre entier."));
  EXPECT_EQ(R->ReleveFin(), 1200);
  EXPECT_EQ(Modifications, 2);
  // A refused entry must close its edit too, or the count would stay at 1.
  EXPECT_EQ(Saisies, 0);
}

}  // namespace

namespace {

// On a validated, unlocked sale, through the editor: an adult more on one
// night, the host table booked for the stay, a supplement over the stay and
// both meter readings all land on the re-issued invoice; the validated one
// keeps what it had.
TEST_F(PagesJours, LEditeurSurUneVenteValidee) {
  THebergement* Gite = B().TableHebergement->CreerHebergement(CP("Gîte"), 0xFFFFFF, 1, 2, 1);
  TCompteur* Eau = Compteur("Eau", 15);
  TSupplement* Lit = Supplement("Lit bébé", 500);
  TVente* V = Vente(Hote_, Gite, J1, 3);
  // The invoice and its stay are kept from before the edits, to be compared later with the
  // re-issued ones.
  TFacture* Validee = V->Facture();
  TSejour* S = SejoursVente(*V)[0];
  Valider(V);
  B().TableVente->SelectionnerVente(V);
  bool Modifiee = false;
  // The whole session is scripted first because ModifierSelectionVente opens the editor as a modal
  // window on the selected sale.
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        // Occupation comes before the meals on purpose: booking takes its quantities from the
        // guests present, so the third adult must already be there.
        E.BtnOccupationMouseUp();
        TFicheSelectionSejourOccupation* O = FicheSelectionSejourOccupation();
        ASSERT_NE(O, nullptr);
        Fleche(O->ListeOccupation, 1, 0, TUp);
        E.BtnRepasMouseUp();
        Cliquer(FicheSelectionSejourRepas()->BtnReserver);
        E.BtnSupplementMouseUp();
        TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
        ASSERT_EQ(P->TableSupplement->Ligne(0)->IdSupplement, Lit->Id);
        Cliquer(P->Boutons[0]);
        int Ligne = -1;
        for (int i = 0; i < P->TableCompteur->NombreVisibles; ++i)
          if (P->TableCompteur->Ligne(i)->IdCompteur == Eau->Id) Ligne = i;
        ASSERT_GE(Ligne, 0);
        Saisir(P->ListeCompteur, 3, Ligne, QStringLiteral("1150"));
        Saisir(P->ListeCompteur, 4, Ligne, QStringLiteral("1200"));
        // Read while the editor is still open. If an assertion stops the lambda earlier, Modifiee
        // stays false and the check after the editor closes fails as well.
        Modifiee = E.VenteModifiee;
      },
      true)});
  EXPECT_TRUE(ModifierSelectionVente());
  EXPECT_TRUE(Modifiee);
  TFacture* Copie = V->Facture();
  ASSERT_NE(Copie, Validee);
  // The validated invoice and a single copy. The first edit re-issues the invoice and the
  // following ones go to that same copy.
  EXPECT_EQ(B().TableFacture->NombreDeVente(V->Id), 2) << "one re-issue for all the edits";
  TSejour* SC = Copie->SejourDe(Gite->Id, J1);
  ASSERT_NE(SC, nullptr);
  EXPECT_EQ(Adultes(SC, J1 + 1), 3);
  EXPECT_EQ(Adultes(S, J1 + 1), 2);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    // The meals follow the new occupation: 2, 3, 2 over the three nights.
    EXPECT_EQ(V->QuantiteRepasJour(1, J1 + n), n == 1 ? 3 : 2);
    EXPECT_EQ(V->QuantiteSupplementJour(Lit->Id, J1 + n), 1);
  }
  const TSupplementCompteur* R = B().TableSupplementCompteur->ChercherReleve(SC->Id, Eau->Id);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(std::pair(R->ReleveDebut(), R->ReleveFin()), std::pair(1150, 1200));
  // The validated invoice as it was.
  EXPECT_EQ(Validee->Validee(), 1);
  EXPECT_FALSE(Validee->AvecRepas());
  EXPECT_FALSE(Validee->AvecSupplement());
  // The readings belong to the copy's stay; the stay of the validated invoice never received any.
  EXPECT_EQ(B().TableSupplementCompteur->ChercherReleve(S->Id, Eau->Id), nullptr);
}

}  // namespace

namespace {

// "Ajouter un repas..." and "Ajouter un supplément..." open the article
// wizard through its entry, on the revenue accounts' class; what it makes
// shows on the page.
TEST_F(PagesJours, LAssistantDArticles) {
  TVente* V = Vente(Hote_, Chambre, J1, 2);
  // A copy of the entries, put back at the end. The replacements below capture local variables by
  // reference and must not outlive the test.
  const auto Avant = ServicesEcrans();
  int Appels = 0;
  ServicesEcrans().AjouterSupplement = [&](std::function<void()> SurArticleValide) {
    ++Appels;
    // The article is created before the callback runs, since the callback is what tells the page
    // to show it.
    Supplement("Bois", 800);
    SurArticleValide();
  };
  ServicesEcrans().AjouterRepas = [&](std::function<void()> SurArticleValide) {
    ++Appels;
    Repas("Goûter");
    SurArticleValide();
  };
  Montrer(PageSupplement, V);
  Cliquer(FicheSelectionSejourSupplement()->BtnAjouterSupplement);
  EXPECT_EQ(FicheSelectionSejourSupplement()->TableSupplement->NombreVisibles, 1);
  EXPECT_EQ(FicheSelectionSejourSupplement()->Boutons.size(), 2u);
  PagesVente().Pages[PageSupplement].Liberer();
  Montrer(PageRepas, V);
  // The page may already list other meals, so the test checks for one more than before and not for
  // a fixed number.
  const int Autres = FicheSelectionSejourRepas()->TableAutreRepas->NombreVisibles;
  Cliquer(FicheSelectionSejourRepas()->BtnAjouterSupplement);
  EXPECT_EQ(FicheSelectionSejourRepas()->TableAutreRepas->NombreVisibles, Autres + 1);
  EXPECT_EQ(Appels, 2);
  EXPECT_EQ(Modifications, 0) << "the sale itself did not change";
  ServicesEcrans() = Avant;
}

}  // namespace

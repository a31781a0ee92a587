// The sale editor: its three ways in for a new sale and what Cancel undoes,
// the editor on selected sales, its header and navigation, its page
// buttons, the lock and credit-note messages, and Esc around a cell edit.
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <algorithm>

#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportEditeur.h"
#include "support/BaseEssai.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementRessource.h"
#include "planning/AffSelectionSejour.h"
#include "planning/SelectionVente.h"
#include "shell/Evenements.h"

namespace {

// Runs the sale editor through its real entry points: a test queues scripts with ScripterModaux,
// then makes a call that blocks while the scripts act on the open dialogs. Checks on widgets
// therefore sit inside the lambdas, and checks on the base follow the call. A new sale needs a
// guest script ahead of the editor script; an existing one must be selected in TableVente first.
// The page-button layout test is the exception and builds the editor directly. TPageEssai takes
// the place of real pages where a test counts displays or sends page events.
class Editeur : public TestEditeur {};

// The units of the sale's stays, in the order the stays were made.
std::vector<int32_t> IdsSejours(const TVente& V) {
  // The stay's Id comes first in the pair, so the sort puts the stays in creation order whatever
  // order the visit takes. For example (12, 5) and (11, 7) give the units 7, 5.
  std::vector<std::pair<int32_t, int32_t>> Sejours;
  // The lambda captures nothing, so the list travels through the untyped argument and must be cast
  // back to exactly the type passed in. Returning false lets the visit go on to the next stay.
  V.PourChaqueSejour(&Sejours, [](void*, TKOVAArticle* A, void* P) {
    const auto* S = static_cast<TSejour*>(A);
    static_cast<std::vector<std::pair<int32_t, int32_t>>*>(P)->emplace_back(S->Id, S->IdHebergement());
    return false;
  });
  std::sort(Sejours.begin(), Sejours.end());
  std::vector<int32_t> Ids;
  for (auto [Id, Unite] : Sejours) Ids.push_back(Unite);
  return Ids;
}

// A page of the editor that records what it is given and can report a
// change or a cell edit as a real page does.
struct TPageEssai {
  int Affichages = 0, Liberations = 0;
  std::vector<TVente*> Ventes;
  // The callbacks last handed over by the editor; tests call them to act as the page would.
  TEvenementsPageVente Evenements;
  // Null while the page is not displayed, which Liberer relies on.
  QWidget* Panneau = nullptr;

  // Replaces the three functions of one registered page; a negative number picks the
  // single-invoice page, which has no place in the numbered array. The lambdas hold this object's
  // address, so it must stay put and outlive the editor that calls them.
  void Installer(int Numero) {
    TPageVente& P = Numero < 0 ? PagesVente().FactureUnique : PagesVente().Pages[static_cast<size_t>(Numero)];
    P.Afficher = [this](QWidget* Hote) -> QWidget* {
      ++Affichages;
      // The label is a child of Hote, and the pointer returned is the one tests compare with the
      // editor's frame.
      Panneau = new QLabel(QStringLiteral("page"), Hote);
      Hote->layout()->addWidget(Panneau);
      return Panneau;
    };
    P.SetVente = [this](TVente* V, const TEvenementsPageVente& E) {
      Ventes.push_back(V);
      Evenements = E;
    };
    P.Liberer = [this] {
      // A release with nothing displayed is not counted, so Liberations counts panels really
      // removed. Clearing the pointer after the delete keeps a second call from deleting twice.
      if (!Panneau) return;
      ++Liberations;
      delete Panneau;
      Panneau = nullptr;
    };
  }
};

}  // namespace

// --- new sales ------------------------------------------------------------------------------------------

TEST_F(Editeur, DeuxUnitesSurTroisNuitsFontUneVenteDeDeuxSejoursSurLaPagePlanning) {
  THebergement* Ch1 = Unite("Chambre 1");
  THebergement* Ch2 = Unite("Chambre 2");
  const int Hotes = NombreHotes();
  // 99 is not the expected page, so the check below also proves that the script ran.
  uint8_t Page = 99;
  std::vector<int32_t> Unites;
  // Scripts follow the order of the dialogs: guest first, then editor. The page and the units are
  // copied out because the editor is gone once the call returns. The final true goes with a sale
  // that is kept, false with one that is cancelled.
  ScripterModaux({SaisirHote(QStringLiteral("dupont")), DansEditeur(
                                                            [&](TFicheSelectionSejour& E) {
                                                              Page = E.PageCourante;
                                                              Unites = IdsSejours(*E.VenteCourante);
                                                              EXPECT_TRUE(E.BtnPlanning->Down());
                                                              EXPECT_EQ(E.windowTitle(),
                                                                        QStringLiteral("Nouvelle vente :"));
                                                              EXPECT_TRUE(E.BtnValider->isEnabled());
                                                            },
                                                            true)});
  EXPECT_TRUE(AjouterVenteSejour({Ch1, Ch2}, JourDe(2027, 6, 3), JourDe(2027, 6, 5)));
  EXPECT_EQ(Page, TNumeroPageVente::PageHebergement);
  EXPECT_EQ(Unites, (std::vector<int32_t>{Ch1->Id, Ch2->Id}));
  ASSERT_EQ(NombreVentes(), 1);
  // The typed name matched no known guest, so one was created.
  EXPECT_EQ(NombreHotes(), Hotes + 1);
  TVente* V = B().TableVente->Vente(0);
  // Its two stays over the same nights; the guest's name capitalised, the
  // sale selected for the calling screen, the base modified.
  V->PourChaqueSejour(nullptr, [](void*, TKOVAArticle* A, void*) {
    const auto* S = static_cast<TSejour*>(A);
    EXPECT_EQ(S->PremiereNuit(), JourDe(2027, 6, 3));
    // The second date passed in is the last night itself, not the departure: 3, 4 and 5 June make
    // three nights.
    EXPECT_EQ(S->DerniereNuit(), JourDe(2027, 6, 5));
    return false;
  });
  EXPECT_EQ(V->Hote()->Nom, "Dupont");
  EXPECT_TRUE(B().TableVente->EstSelectionnee(V->Id));
  EXPECT_EQ(B().Modifie, 1);
}

TEST_F(Editeur, AnnulerDansLEditeurRetireVenteSejoursEtHoteSaisiMaisGardeUnHoteChoisi) {
  THebergement* Ch1 = Unite("Chambre 1");
  THebergement* Ch2 = Unite("Chambre 2");
  // Counted beforehand, so the test does not depend on the guests the base already holds.
  const int Hotes = NombreHotes();
  // A guest typed for the booking goes with the sale and both stays.
  ScripterModaux({SaisirHote(QStringLiteral("Martin")), DansEditeur(nullptr, false)});
  EXPECT_FALSE(AjouterVenteSejour({Ch1, Ch2}, JourDe(2027, 6, 3), JourDe(2027, 6, 5)));
  EXPECT_EQ(NombreVentes(), 0);
  EXPECT_EQ(NombreSejours(), 0);
  EXPECT_EQ(NombreHotes(), Hotes);

  // A known guest confirmed at the known-guest question stays.
  THote* Connu = Hote("Bernard", "Luc");
  // Taken after Connu was added, so the cancel must leave the count exactly as it is here.
  const int Avant = NombreHotes();
  // The answer must be ready before the call, since the question comes up while the guest dialog
  // is handled.
  Messages.Reponses = {mrOui};
  ScripterModaux({SaisirHote(QStringLiteral("Bernard")), DansEditeur(
                                                             [&](TFicheSelectionSejour& E) {
                                                               EXPECT_EQ(E.VenteCourante->Hote(), Connu);
                                                               // False marks a guest who was already in the base,
                                                               // and the cancel then leaves that guest alone.
                                                               EXPECT_FALSE(E.HoteCree);
                                                             },
                                                             false)});
  EXPECT_FALSE(AjouterVenteSejour({Ch1}, JourDe(2027, 6, 3), JourDe(2027, 6, 5)));
  EXPECT_TRUE(Messages.AMontre("S'agit il de : M. Bernard Luc"));
  EXPECT_EQ(NombreVentes(), 0);
  EXPECT_EQ(NombreHotes(), Avant);
  // The same pointer shows that the record itself stayed, not that an equal one was made again.
  EXPECT_EQ(B().TableHote->ChercherParId(Connu->Id), Connu);
}

TEST_F(Editeur, AnnulerDansLaFicheHoteNeLaisseNiHoteNiVente) {
  THebergement* Ch1 = Unite("Chambre 1");
  const int Hotes = NombreHotes();
  struct TCas {
    const char* Nom;
    std::function<void(TFicheSaisieHote*)> Fermer;
  } Cas[] = {
      {"Esc", [](TFicheSaisieHote* F) { ToucheModal(F, Qt::Key_Escape); }},
      {"Annuler", [](TFicheSaisieHote* F) { F->BtnAnnuler->click(); }},
      {"nom tapé puis Annuler",
       [](TFicheSaisieHote* F) {
         // A name already typed must not leave a guest behind when the dialog is given up.
         QTest::keyClicks(F->EditNom, QStringLiteral("Leroy"));
         ToucheModal(F, Qt::Key_Escape);
       }},
  };
  // The editor must never open: a script waits for it all along.
  bool EditeurVu = false;
  ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
    EditeurVu = true;
    // Should the editor open after all, it is closed at once, so the test fails on EditeurVu and
    // does not hang.
    E->done(mrAnnuler);
  })});
  // The same room and nights serve all three cases, each starting from a base that the one before
  // left unchanged.
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    ScripterModaux({ModalDe<TFicheSaisieHote>(C.Fermer)});
    EXPECT_FALSE(AjouterVenteSejour({Ch1}, JourDe(2027, 6, 3), JourDe(2027, 6, 5)));
    EXPECT_FALSE(EditeurVu);
    EXPECT_EQ(NombreHotes(), Hotes);
    EXPECT_EQ(NombreVentes(), 0);
  }
}

TEST_F(Editeur, LaDateDeLaVenteSuitLOptionDeReport) {
  THebergement* Ch1 = Unite("Chambre 1");
  struct TCas {
    const char* Nom;
    // With 1 the sale takes the date of its last night, 6 June for the nights of 3 to 6; with 0 it
    // takes today. A sale without nights takes today even with 1.
    uint8_t Report;
    std::function<bool()> Ajouter;
    TJour Attendue;
  } Cas[] = {
      {"report, nuits du 3 au 6 juin", 1,
       [&] { return AjouterVenteSejour({Ch1}, JourDe(2027, 6, 3), JourDe(2027, 6, 6)); }, JourDe(2027, 6, 6)},
      {"sans report", 0, [&] { return AjouterVenteSejour({Ch1}, JourDe(2027, 7, 3), JourDe(2027, 7, 6)); },
       Aujourdhui()},
      {"report, vente vide", 1, [] { return AjouterVente(); }, Aujourdhui()},
      {"report, prestation", 1, [] { return AjouterVentePrestation(nullptr, 10, 20); }, Aujourdhui()},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    B().ReportDateVente = C.Report;
    // -1 stands for an editor that did not open, so a skipped script cannot pass for a right date.
    TJour Date = -1;
    ScripterModaux({SaisirHote(QStringLiteral("Petit")),
                    DansEditeur([&](TFicheSelectionSejour& E) { Date = E.VenteCourante->Date; }, false)});
    // The result is ignored: the editor is cancelled each time, and the date was read while it was
    // open.
    C.Ajouter();
    EXPECT_EQ(Date, C.Attendue);
  }
}

TEST_F(Editeur, UneReservationDePrestationVaSurLaVenteEtOuvreLaPagePrestations) {
  TPrestation* Massage = B().TablePrestation->NouvellePrestation();
  ASSERT_NE(Massage, nullptr);
  ASSERT_TRUE(Massage->Renommer("Massage"));
  uint8_t Page = 99;
  TSupplementPrestation* Reservation = nullptr;
  ScripterModaux({SaisirHote(QStringLiteral("Roux")), DansEditeur(
                                                          [&](TFicheSelectionSejour& E) {
                                                            Page = E.PageCourante;
                                                            // Looked up by invoice, service and start, which
                                                            // proves that the booking already hangs on the
                                                            // sale's invoice while the editor is open.
                                                            Reservation =
                                                                B().TableRelationFacturePrestation->ReservationLigne(
                                                                    E.VenteCourante->Facture()->Id, Massage->Id, 120);
                                                            // A booking is enough to validate; the sale needs no
                                                            // stay.
                                                            EXPECT_TRUE(E.BtnValider->isEnabled());
                                                          },
                                                          true)});
  EXPECT_TRUE(AjouterVentePrestation(Massage, 120, 126));
  ASSERT_NE(Reservation, nullptr);
  EXPECT_EQ(Reservation->Debut(), 120);
  // The end is not counted: 126 - 120 = 6.
  EXPECT_EQ(Reservation->Duree, 6);
  EXPECT_EQ(Page, PagePrestation);
}

// --- existing sales -------------------------------------------------------------------------------------

TEST_F(Editeur, ModifierSelectionVenteSansVenteNeFaitRien) {
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
                   Vu = true;
                   E->done(mrAnnuler);
                 })},
                 500);
  EXPECT_FALSE(ModifierSelectionVente());
  // The event loop runs for longer than the 500 given to the script, so an editor opened late
  // would still be seen.
  Boucle(600);
  EXPECT_FALSE(Vu);
}

TEST_F(Editeur, EnteteEtNavigationSurTroisVentes) {
  THebergement* Ch = Unite("Chambre 1");
  // All three stays use one room, with dates far enough apart not to overlap.
  TVente* V[3] = {Vente(Hote("Alain", "Marc"), Ch, JourDe(2027, 5, 1), 2),
                  Vente(Hote("Blanc", "Anne"), Ch, JourDe(2027, 5, 10), 2),
                  Vente(Hote("Colin", "Eva"), Ch, JourDe(2027, 5, 20), 2)};
  // A different title on the middle sale shows that the header is rebuilt at each move: "M.", then
  // "Mme", then "M." again.
  B().TableHote->ChercherParId(V[1]->IdHote)->IndexCivilite = 1;
  B().TableVente->ViderSelections();
  // The order of these calls is the order of navigation, so V[0] is shown as "1/3".
  for (TVente* v : V) B().TableVente->AjouterALaSelection(v);
  struct TAttendu {
    const char* Nombre;
    bool Precedent, Suivant;
    std::string NoVente, Nom;
  };
  const TAttendu Attendus[] = {
      {"1/3", false, true, "Vente n°: " + V[0]->NumeroTexte(), "M. Alain Marc"},
      {"2/3", true, true, "Vente n°: " + V[1]->NumeroTexte(), "Mme Blanc Anne"},
      {"3/3", true, false, "Vente n°: " + V[2]->NumeroTexte(), "M. Colin Eva"},
  };
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        EXPECT_EQ(E.windowTitle(), QStringLiteral("Détail de la vente sélectionnée "));
        for (int i = 0; i < 3; ++i) {
          SCOPED_TRACE(i);
          const TAttendu& A = Attendus[i];
          EXPECT_EQ(E.LabelNombre->text(), QString::fromUtf8(A.Nombre));
          EXPECT_TRUE(E.LabelNombre->isVisible());
          EXPECT_EQ(E.SbPrecedent->isEnabled(), A.Precedent);
          EXPECT_EQ(E.SBSuivant->isEnabled(), A.Suivant);
          EXPECT_EQ(E.LabelNoVente->text().toStdString(), A.NoVente);
          EXPECT_EQ(E.LabelNomHote->text().toStdString(), A.Nom);
          EXPECT_EQ(DepuisQDate(E.DTPVente->date()), V[i]->Date);
          // Moves on after the first two sales only, since the button is disabled on the third.
          // The loop thus ends on index 2, and the step back below lands on 1.
          if (i < 2) Cliquer(E.SBSuivant);
        }
        Cliquer(E.SbPrecedent);
        EXPECT_EQ(E.IndexVente, 1);
      },
      true)});
  // Browsing changes nothing, so the call returns false even though the editor was validated.
  EXPECT_FALSE(ModifierSelectionVente());
}

TEST_F(Editeur, LaListeDesVentesSelectionneesMeneALaVenteChoisie) {
  THebergement* Ch = Unite("Chambre 1");
  TVente* V[3] = {Vente(Hote("Alain", "Marc"), Ch, JourDe(2027, 5, 1), 2),
                  Vente(Hote("Blanc", "Anne"), Ch, JourDe(2027, 5, 10), 2),
                  Vente(Hote("Colin", "Eva"), Ch, JourDe(2027, 5, 20), 2)};
  // Emptied first, so that indexes 0 to 2 belong to these three sales.
  B().TableVente->ViderSelections();
  for (TVente* v : V) B().TableVente->AjouterALaSelection(v);
  // The picker, a popup: one row per selected sale, in selection order, as
  // high as its rows; a click on a row, or Esc.
  auto Liste = [](int Ligne) {
    auto* Sonde = new QTimer;
    QObject::connect(Sonde, &QTimer::timeout, [Sonde, Ligne] {
      auto* L = qobject_cast<TFicheSelectionVente*>(QApplication::activePopupWidget());
      if (!L || !L->isVisible()) return;
      // Stopped before acting, so that events handled during the click or key cannot run the probe
      // again. It is deleted later because this code runs from its own signal.
      Sonde->stop();
      Sonde->deleteLater();
      EXPECT_EQ(L->Ventes.size(), 3u);
      EXPECT_EQ(L->Index, 0);
      EXPECT_EQ(L->ListeSelection->NombreLignes(), 3);
      EXPECT_GE(L->height(), 3 * L->ListeSelection->HauteurLigneDefaut());
      // Less than one row of margin is allowed for borders: the height lies between three rows and
      // four.
      EXPECT_LT(L->height(), 4 * L->ListeSelection->HauteurLigneDefaut());
      // A negative row asks for Esc in place of a click.
      if (Ligne < 0) {
        QTest::keyClick(L, Qt::Key_Escape);
        return;
      }
      TKOVAListe* G = L->ListeSelection;
      // Rows count from 0, so Ligne 2 is the third sale and leads to IndexVente 2.
      QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, G->RectangleCellule({1, Ligne}).center());
    });
    Sonde->start(5);
  };
  // -1 is no valid index, so a script that did not run fails both checks.
  int Apres = -1, ApresEchap = -1;
  ScripterModaux({DansEditeur(
                      [&](TFicheSelectionSejour& E) {
                        Liste(2);
                        Cliquer(E.SBListe);
                        Apres = E.IndexVente;
                        EXPECT_EQ(E.LabelNombre->text(), QStringLiteral("3/3"));
                        EXPECT_EQ(E.VenteCourante, V[2]);
                      },
                      true),
                  DansEditeur(
                      [&](TFicheSelectionSejour& E) {
                        Liste(-1);
                        Cliquer(E.SBListe);
                        ApresEchap = E.IndexVente;
                      },
                      true)});
  // Each call uses up one editor script. The second editor starts again at index 0, and Esc in the
  // list leaves it there.
  ModifierSelectionVente();
  ModifierSelectionVente();
  EXPECT_EQ(Apres, 2);
  EXPECT_EQ(ApresEchap, 0);
}

TEST_F(Editeur, UnChangementEnModificationInterditAnnulerEtRenvoieVrai) {
  THebergement* Ch = Unite("Chambre 1");
  // An earlier sale for comparison: V starts behind it in date order, 1 May against 10 April, and
  // must come ahead of it once moved to 2 April.
  Vente(Hote("Autre"), Ch, JourDe(2027, 4, 10), 1);
  TVente* V = Vente(Hote("Durand"), Ch, JourDe(2027, 5, 1), 2);
  B().TableVente->SelectionnerVente(V);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        EXPECT_TRUE(E.BtnAnnuler->isEnabled());
        // With a single sale selected the navigation button is hidden, not just disabled.
        EXPECT_FALSE(E.SbPrecedent->isVisible());
        // The accounting date changed in the picker.
        E.DTPVente->setDate(VersQDate(JourDe(2027, 4, 2)));
        EXPECT_FALSE(E.BtnAnnuler->isEnabled());
        EXPECT_TRUE(E.VenteModifiee);
        // Esc no longer closes the editor.
        QTest::keyClick(&E, Qt::Key_Escape);
        EXPECT_TRUE(E.isVisible());
      },
      true)});
  // True tells the caller that a sale was changed, unlike the result after mere browsing.
  EXPECT_TRUE(ModifierSelectionVente());
  EXPECT_EQ(V->Date, JourDe(2027, 4, 2));
  // The sale was re-placed in the date index.
  EXPECT_EQ(B().TableVente->VenteSelonIndex(0, TTableVente::IndexDate), V);
}

TEST_F(Editeur, UneVenteVideNePeutEtreValideeNiParcourue) {
  THote* H = Hote("Vide");
  // Created without a stay, a booking or anything else to sell.
  TVente* V[2] = {B().TableVente->CreerVente(H->Id, JourDe(2027, 1, 5), 0),
                  B().TableVente->CreerVente(H->Id, JourDe(2027, 1, 6), 0)};
  B().TableVente->ViderSelections();
  for (TVente* v : V) B().TableVente->AjouterALaSelection(v);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        EXPECT_FALSE(E.BtnValider->isEnabled());
        // Two sales are selected, yet the editor does not let the user move off an empty one.
        EXPECT_FALSE(E.SBSuivant->isEnabled());
        EXPECT_FALSE(E.SbPrecedent->isEnabled());
      },
      false)});
  EXPECT_FALSE(ModifierSelectionVente());
}

// --- page buttons ------------------------------------------------------------------------------------------

TEST_F(Editeur, SansTableDHotesNiFraisDouzeBoutonsSePartagentLaLargeur) {
  // These options must be set before the editor is built, because its constructor places the
  // buttons.
  B().AvecTableHotes = 0;
  B().AvecFrais = 0;
  B().AvecPlanningsAnnexes = 1;
  B().AvecPartenaires = 1;
  TFicheSelectionSejour E;
  // (960 - 13 x 2) div 12 = 77: the k-th at 2 + 79 k.
  int k = 0;
  for (int i = 0; i < NombrePagesVente; ++i) {
    SCOPED_TRACE(BoutonsPagesVente[static_cast<size_t>(i)].Nom);
    TKOVASpeedButton* Bouton = E.BoutonsPages[static_cast<size_t>(i)];
    EXPECT_EQ(Bouton->objectName().toStdString(), BoutonsPagesVente[static_cast<size_t>(i)].Nom);
    // The test asks isHidden because the editor itself is not shown: a child of an unshown window
    // reports isVisible as false in any case.
    if (i == PageRepas || i == PageFrais) {
      EXPECT_TRUE(Bouton->isHidden());
      continue;
    }
    // k counts the displayed buttons only, so a hidden page leaves no gap: the first stands at 2,
    // the second at 81, and the twelfth at 2 + 79 x 11 = 871, ending within the 960.
    EXPECT_EQ(Bouton->geometry(), QRect(2 + 79 * k, 4, 77, 50));
    ++k;
  }
  EXPECT_EQ(k, 12);
  // No service defined: the services page's button does not act.
  EXPECT_FALSE(E.BtnPrestation->isEnabled());
}

TEST_F(Editeur, ChaquePageEstCreeeALaDemandeEtLibereeQuandUneAutreLaRemplace) {
  // Declared ahead of the modal call, so the pages outlive the editor. The planning page is not
  // replaced here.
  TPageEssai Contact, Compta, Facture, FactureUnique;
  Contact.Installer(PageContact);
  Compta.Installer(PageComptabilite);
  Facture.Installer(PageFacture);
  FactureUnique.Installer(-1);
  THebergement* Ch = Unite("Chambre 1");
  TVente* V = Vente(Hote("Garnier"), Ch, JourDe(2027, 5, 1), 2);
  B().TableVente->SelectionnerVente(V);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        EXPECT_EQ(E.PageCourante, TNumeroPageVente::PageHebergement);
        Cliquer(E.BtnContact);
        EXPECT_EQ(Contact.Affichages, 1);
        // The list holds V once: the page was given its sale a single time.
        EXPECT_EQ(Contact.Ventes, std::vector<TVente*>{V});
        Cliquer(E.BtnComptabilite);
        // The page left behind is released during the switch, without waiting for the editor to
        // close.
        EXPECT_EQ(Contact.Liberations, 1);
        EXPECT_EQ(Compta.Affichages, 1);
        EXPECT_TRUE(E.BtnComptabilite->Down());
        EXPECT_FALSE(E.BtnContact->Down());
        // One invoice and its guest: the single invoice, kept as the frame.
        Cliquer(E.BtnFacture);
        EXPECT_EQ(FactureUnique.Affichages, 1);
        EXPECT_EQ(Facture.Affichages, 0);
        EXPECT_EQ(E.FrameFacture.data(), FactureUnique.Panneau);
        // A page's change marks the sale modified and refreshes the header.
        B().TableHote->SetNom(V->Hote(), "Garnier-Roy");
        FactureUnique.Evenements.SurModification(nullptr);
        EXPECT_TRUE(E.VenteModifiee);
        EXPECT_EQ(E.LabelNomHote->text(), QStringLiteral("M. Garnier-Roy"));
      },
      true)});
  EXPECT_TRUE(ModifierSelectionVente());
  // Closing the editor releases the page that was still displayed.
  EXPECT_EQ(FactureUnique.Liberations, 1);
}

// --- messages and keys ---------------------------------------------------------------------------------------

TEST_F(Editeur, VerrouillageEtAvoirSupprimeArriventCommeMessagesEnFile) {
  TPageEssai Page;
  // Installed on the page the editor opens with, so each later display is a rebuild caused by a
  // message.
  Page.Installer(TNumeroPageVente::PageHebergement);
  THebergement* Ch = Unite("Chambre 1");
  TVente* V = Vente(Hote("Lambert"), Ch, JourDe(2027, 5, 1), 2);
  B().TableVente->SelectionnerVente(V);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        // The main window keeps a pointer to the open editor, and messages are posted through it;
        // it must be null again once the editor has closed.
        ASSERT_EQ(Mere->FicheSelectionSejour.data(), &E);
        EXPECT_TRUE(E.BtnVerrouiller->isVisible());
        // The opening display is already counted, so the checks below measure from here.
        const int Avant = Page.Affichages;
        // The lock byte unchanged: the page is not rebuilt.
        PosterMessage(Mere->FicheSelectionSejour.data(), WM_APP_VerrouillageChange);
        EXPECT_EQ(Page.Affichages, Avant);  // queued, not sent
        Traiter();
        EXPECT_EQ(Page.Affichages, Avant);
        // Locked by the main window: the page again, the buttons swapped.
        V->Verrouillee = 1;
        PosterMessage(Mere->FicheSelectionSejour.data(), WM_APP_VerrouillageChange);
        Traiter();
        EXPECT_EQ(Page.Affichages, Avant + 1);
        EXPECT_TRUE(E.Verrouillee);
        EXPECT_FALSE(E.BtnVerrouiller->isVisible());
        EXPECT_TRUE(E.BtnDeverrouiller->isVisible());
        EXPECT_FALSE(E.DTPVente->isEnabled());
        // A credit note deleted: the page again.
        PosterMessage(Mere->FicheSelectionSejour.data(), WM_APP_AvoirSupprime);
        Traiter();
        // Here the page is rebuilt although the lock has not changed.
        EXPECT_EQ(Page.Affichages, Avant + 2);
      },
      true)});
  ModifierSelectionVente();
  EXPECT_EQ(Mere->FicheSelectionSejour.data(), nullptr);
}

TEST_F(Editeur, EchapPendantUneSaisieDeCelluleNeFermePasLEditeur) {
  TPageEssai Page;
  Page.Installer(PageFacturation);
  THebergement* Ch = Unite("Chambre 1");
  TVente* V = Vente(Hote("Mercier"), Ch, JourDe(2027, 5, 1), 2);
  B().TableVente->SelectionnerVente(V);
  // Copied out of the script, because visibility has to be read at two exact moments while the
  // editor may still be open.
  bool OuvertPendant = false, FermeApres = false;
  ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
    Cliquer(E->BtnFacturation);
    EXPECT_EQ(E->FrameFacturation.data(), Page.Panneau);
    // Tells the editor that a cell is being edited, so Esc belongs to the cell until FinSaisie is
    // called. The two calls go in pairs.
    Page.Evenements.DebutSaisie(Page.Panneau);
    QTest::keyClick(E, Qt::Key_Escape);
    QCoreApplication::processEvents();
    OuvertPendant = E->isVisible();
    Page.Evenements.FinSaisie(Page.Panneau);
    QTest::keyClick(E, Qt::Key_Escape);
    // Lets a queued close take effect before the visibility is read.
    QCoreApplication::processEvents();
    FermeApres = !E->isVisible();
    // A way out if Esc did not close the editor: the modal call returns and the test fails on
    // FermeApres without hanging.
    if (E->isVisible()) E->done(mrAnnuler);
  })});
  // Opening a page and starting and ending an edit does not count as a change to the sale.
  EXPECT_FALSE(ModifierSelectionVente());
  EXPECT_TRUE(OuvertPendant);
  EXPECT_TRUE(FermeApres);
}

TEST_F(Editeur, LesMontantsDeLEnteteViennentDesTotauxDeLaVente) {
  // Two nights of 617,28, and a payment of 20,00.
  THebergement* Ch = Unite("Chambre 1");
  // Amounts are whole cents: 2 x 61728 = 123456, shown as "1234,56" with a comma and no thousands
  // separator.
  FixerPrixNuit(B(), Ch, 61728);
  TVente* V = Vente(Hote("Fabre"), Ch, JourDe(2027, 5, 1), 2);
  // The payment shows in the received amount alone; the sale's total is not reduced by it.
  AjouterPaiement(B(), V, 2000);
  B().TableVente->SelectionnerVente(V);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        EXPECT_EQ(E.PanelMontantVente->text(), QStringLiteral("1234,56"));
        EXPECT_EQ(E.PanelMontantPercu->text(), QStringLiteral("20,00"));
        EXPECT_EQ(E.LabelCalcul->text(), QStringLiteral("Montant de la vente : "));
        EXPECT_EQ(E.LabelPercu->text(), QStringLiteral("Montant perçu : "));
        EXPECT_EQ(E.LabelDate->text(), QStringLiteral("date comptable : "));
      },
      true)});
  ModifierSelectionVente();
}

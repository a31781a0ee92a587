// The journals screen and the chart of accounts with its movements view
// as a user sees them on a small generated establishment, kept as pictures.
// Run by hand on a real X server with a window manager (the whole screen is
// taken), once per screen size, the folder in KOVA_IMAGES:
//   KOVA_IMAGES=/tmp QT_QPA_PLATFORM=xcb build/release/tests/test_app
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesComptabilite*"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <iostream>

#include "SupportApp.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "accounting/AffichageMouvementCompte.h"
#include "accounting/Comptabilite.h"
#include "accounting/ListeCompte.h"
#include "accounting/ListeJournaux.h"
#include "accounting/DetailCompteBilan.h"
#include "accounting/DetailCompteResultat.h"
#include "accounting/ListeMouvementCaisse.h"
#include "accounting/ListeBilan.h"
#include "accounting/ListeReleveBancaire.h"
#include "accounting/ListeReleveTVA.h"
#include "accounting/ListeResultat.h"
#include "accounting/QRResultat.h"
#include "accounting/SaisieRubrique.h"
#include "accounting/SaisieRubriqueBilan.h"
#include "accounting/QRBilan.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/KOVABase.h"
#include "planning/Planning.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/Ventes.h"
#include "shell/Application.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/PagesVente.h"
#include "support/qt/EditeurGrille.h"

namespace {

class ImagesComptabilite : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    InstallerVues([] {
      InstallerEcransShell();
      InstallerEcransPlanning();
      InstallerEcransVentes();
      InstallerEcransComptabilite();
    });
    Adopter(CreerFichesProgramme());
    // Three years, for the statements to show a closed year beside the
    // year before it.
    generation::TTaille T = generation::Petite();
    T.Annees = 3;
    const std::string Chemin = CheminBase("Etablissement.kov");
    ASSERT_TRUE(generation::Generer(T)->Enregistrer(Chemin));
    Mere->showMaximized();
    Boucle(800);
    OuvrirFichier(Chemin);
    ASSERT_NE(Base(), nullptr);
  }
  // The statements open on the selected fiscal year: the last one ended
  // before today, whose result is booked.
  void ChoisirDernierExerciceClos() {
    TTableExercice& E = *Base()->TableExercice;
    for (int i = E.Nombre() - 1; i >= 0; --i)
      if (E.ExerciceTrie(i)->Fin < static_cast<TJour>(Maintenant())) {
        E.SelectionnerSeul(E.ExerciceTrie(i)->Id);
        return;
      }
  }
  void Prendre(const QString& Nom) {
    Boucle(1200);
    const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
    const QSize Ecran = QGuiApplication::primaryScreen()->size();
    const QString Chemin = Dossier + QStringLiteral("/%1-%2x%3.png").arg(Nom).arg(Ecran.width()).arg(Ecran.height());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) << Chemin.toStdString();
  }
};

}  // namespace

TEST_F(ImagesComptabilite, DISABLED_ImagesComptabilite) {
  // The sales journal chosen.
  Affichage->SousVueComptabilite = 10;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeJournaux* L = FicheListeJournaux();
  ASSERT_NE(L, nullptr);
  for (TKOVASpeedButton* B : L->Boutons)
    if (Base()->TableJournaux->JournalTrie(B->Tag) == Base()->TableJournaux->JournalVentes()) B->click();
  Base()->TableJournaux->SelectionnerSeul(Base()->TableJournaux->JournalVentes()->Id);
  L->Actualiser();
  Prendre(QStringLiteral("journaux"));
  // The printed journal beside the pictures.
  std::unique_ptr<TQRListe> Liste = L->Vue->PreparerImpression();
  EXPECT_TRUE(EnregistrerPDF(*Liste, qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                         QStringLiteral("/journal-ventes.pdf")));
  // The chart with the till's movements beside it, through the section's
  // button.
  auto* H = EcranVue<TFicheAffichageComptabilite>(40000000);
  ASSERT_NE(H, nullptr);
  H->BtnPlanComptable->click();
  QTest::mouseClick(H->BtnPlanComptable, Qt::LeftButton);
  Traiter();
  TFicheListeCompte* P = FicheListeCompte();
  ASSERT_NE(P, nullptr);
  const TCompte* C = Base()->TableCompte->CompteCaisse();
  for (int i = 0; i < P->Table.Nombre(); ++i)
    if (P->Table.Ligne(i)->IdCompte == C->Id) {
      P->ListeCompte->ViderSelection();
      P->ListeCompte->SelectionnerLigne(i + P->ListeCompte->NombreLignesFixes());
      P->SelectionnerCompte();
    }
  Prendre(QStringLiteral("plan-comptable"));
}

// The cash statement of the last three months, the movements of one bank
// statement and the VAT rows of one statement sorted by rate (docked in a
// window of their own until the VAT statements screen docks them).
TEST_F(ImagesComptabilite, DISABLED_ImagesTresorerie) {
  TKOVABase& B = *Base();
  const TJour Fin = static_cast<TPaiement*>(B.TablePaiement->Article(B.TablePaiement->Nombre() - 1,
                                                                    TTablePaiement::IndexDate, false))->Date();
  // From the first of the month two months back.
  int Annee = 0, Mois = 0, Jour = 0;
  DecoderDate(Fin - 60, Annee, Mois, Jour);
  B.DebutPeriode = PremierJourMois(Annee, Mois);
  B.FinPeriode = Fin;
  Affichage->SousVueComptabilite = 4;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  ASSERT_NE(FicheListeMouvementCaisse(), nullptr);
  FicheListeMouvementCaisse()->Actualiser();
  Prendre(QStringLiteral("caisse"));
  std::unique_ptr<TQRListe> Liste = FicheListeMouvementCaisse()->PreparerImpression();
  EXPECT_TRUE(EnregistrerPDF(*Liste, qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                         QStringLiteral("/caisse.pdf")));

  TReleveBancaire* R = B.TableReleveBancaire->ReleveParDefautDeLaDate(Fin - 20);
  ASSERT_NE(R, nullptr);
  B.TableReleveBancaire->SelectionnerSeul(R->Id);
  Affichage->SousVueComptabilite = 5;
  Affichage->AfficherSousVue(Affichage->AffichageComptabilite);
  Traiter();
  ASSERT_NE(FicheAffichageMouvementBancaire(), nullptr);
  FicheAffichageMouvementBancaire()->Actualiser();
  Prendre(QStringLiteral("mouvements-bancaires"));
  Liste = FicheAffichageMouvementBancaire()->PreparerImpression();
  EXPECT_TRUE(EnregistrerPDF(*Liste, qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                         QStringLiteral("/banque.pdf")));

  B.TableReleveTVA->SelectionnerSeul(B.TableReleveTVA->ChercherParDate(Fin - 20)->Id);
  QWidget Hote;
  Hote.setWindowTitle(QStringLiteral("Liste des taxes"));
  Hote.showMaximized();
  TFicheAffichageMouvementTaxe* VueTaxe = nullptr;
  AfficherMouvementTaxe(VueTaxe, &Hote);
  ActualiserMouvementTaxe(VueTaxe);
  VueTaxe->ListeTaxe->TrierSelonColonne(7);
  Prendre(QStringLiteral("taxes"));
  Liste = VueTaxe->PreparerImpression();
  EXPECT_TRUE(EnregistrerPDF(*Liste, qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                         QStringLiteral("/taxes.pdf")));
  LibererMouvementTaxe(VueTaxe);
}

TEST_F(ImagesComptabilite, DISABLED_ImagesCompteResultat) {
  // The income statement page of the last closed year with a charges
  // heading selected, its editor on that heading, the detail of its first
  // account, and the printout.
  ChoisirDernierExerciceClos();
  Affichage->SousVueComptabilite = 11;
  Affichage->SousVueResultat = 1;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeResultat* P = FicheListeResultat();
  ASSERT_NE(P, nullptr);
  for (int i = 0; i < P->DataResultat->Nombre(); ++i)
    if (P->DataResultat->LigneTriee(i)->AvecMontantCharge && P->DataResultat->LigneTriee(i)->IdRubriqueCharge) {
      P->SelectionnerCellule(0, i + 1);
      break;
    }
  Prendre(QStringLiteral("compte-resultat"));
  EXPECT_TRUE(EnregistrerPDF(*P->PreparerImpression(), qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                                           QStringLiteral("/compte-resultat.pdf")));
  ScripterModaux({ModalDe<TFicheSaisieRubriqueResultat>([&](TFicheSaisieRubriqueResultat* F) {
    Prendre(QStringLiteral("rubrique-resultat"));
    if (F->ListeCompte->NombreLignes() > 2) {
      F->ListeCompte->SelectionnerLigne(F->ListeCompte->NombreLignes() - 1);
      F->ListeCompteSurSelection();
      ScripterModaux({ModalDe<TFicheDetailCompteResultat>([&](TFicheDetailCompteResultat* D) {
        Prendre(QStringLiteral("detail-resultat"));
        D->reject();
      })});
      F->Apercu();
    }
    ToucheModal(F, Qt::Key_Escape);
  })});
  P->ModifierSelection(0);
  Traiter();
}

// The bank statements with the movements of a statement beside them, the
// VAT statements with the VAT rows of one, and both dialogs.
TEST_F(ImagesComptabilite, DISABLED_ImagesReleves) {
  TKOVABase& B = *Base();
  const TJour Fin = static_cast<TPaiement*>(B.TablePaiement->Article(B.TablePaiement->Nombre() - 1,
                                                                    TTablePaiement::IndexDate, false))->Date();
  TReleveBancaire* R = B.TableReleveBancaire->ReleveParDefautDeLaDate(Fin - 20);
  ASSERT_NE(R, nullptr);
  B.TableReleveBancaire->SelectionnerSeul(R->Id);
  B.TableReleveBancaire->BasculerPointage(R);
  Affichage->SousVueComptabilite = 5;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeReleveBancaire* F = FicheListeReleveBancaire();
  ASSERT_NE(F, nullptr);
  F->Actualiser();
  Prendre(QStringLiteral("releves-bancaires"));
  ScripterModaux({ModalDe<TFicheSaisieReleveBancaire>([&](TFicheSaisieReleveBancaire* D) {
    Prendre(QStringLiteral("nouveau-releve-bancaire"));
    D->reject();
  })});
  F->BtnAjouterMouseUp();
  Traiter();

  TReleveTVA* T = B.TableReleveTVA->ChercherParDate(Fin - 20);
  ASSERT_NE(T, nullptr);
  B.TableReleveTVA->SelectionnerSeul(T->Id);
  T->Drapeau = 1;
  Affichage->SousVueComptabilite = 6;
  Affichage->AfficherSousVue(Affichage->AffichageComptabilite);
  Traiter();
  TFicheListeReleveTVA* V = FicheListeReleveTVA();
  ASSERT_NE(V, nullptr);
  V->Table.Remplir();
  V->Actualiser();
  Prendre(QStringLiteral("releves-tva"));
  ScripterModaux({ModalDe<TFicheSaisieReleveTVA>([&](TFicheSaisieReleveTVA* D) {
    Prendre(QStringLiteral("nouveau-releve-tva"));
    D->reject();
  })});
  V->BtnAjouterMouseUp();
  Traiter();
}

TEST_F(ImagesComptabilite, DISABLED_ImagesBilan) {
  // The balance sheet page (the statements screen's first page) of the last
  // closed year with an assets heading selected, its editor on that
  // heading, the detail of its first account, and the printout.
  ChoisirDernierExerciceClos();
  Affichage->SousVueComptabilite = 11;
  Affichage->SousVueResultat = 0;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeBilan* P = FicheListeBilan();
  ASSERT_NE(P, nullptr);
  for (int i = 0; i < P->DataBilan->Nombre(); ++i)
    if (P->DataBilan->LigneTriee(i)->AvecMontantActif && P->DataBilan->LigneTriee(i)->IdRubriqueActif) {
      P->SelectionnerCellule(0, i + 2);
      break;
    }
  Prendre(QStringLiteral("bilan"));
  EXPECT_TRUE(EnregistrerPDF(*P->PreparerImpression(), qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath()) +
                                                           QStringLiteral("/bilan.pdf")));
  ScripterModaux({ModalDe<TFicheSaisieRubriqueBilan>([&](TFicheSaisieRubriqueBilan* F) {
    if (F->ListeCompte->NombreLignes() > 2) {
      F->ListeCompte->SelectionnerLigne(2);
      F->ListeCompteSurSelection();
    }
    Prendre(QStringLiteral("rubrique-bilan"));
    if (F->ListeCompte->NombreLignes() > 2) {
      ScripterModaux({ModalDe<TFicheDetailCompteBilan>([&](TFicheDetailCompteBilan* D) {
        Prendre(QStringLiteral("detail-bilan"));
        D->reject();
      })});
      F->Apercu();
    }
    ToucheModal(F, Qt::Key_Escape);
  })});
  P->ModifierSelection(0);
  Traiter();
}

namespace {

// The screens a user reads figures on, pictured on a real-size
// establishment: the file KOVA_ETABLISSEMENT_REEL names (the ten-year
// 200-unit one that tools/Generer makes), opened from a copy, the main
// window maximized. Run by hand on an X server with a window manager, the
// folder in KOVA_IMAGES:
//   Xvfb :7 -screen 0 1366x768x24 & DISPLAY=:7 openbox &
//   DISPLAY=:7 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp KOVA_ETABLISSEMENT_REEL=/tmp/etablissement.kov
//     build/dev/tests/test_app --gtest_also_run_disabled_tests --gtest_filter='*ImagesTailleReelle*'
class ImagesTailleReelle : public ImagesComptabilite {
protected:
  void SetUp() override {
    TestQt::SetUp();
    InstallerVues(InstallerEcransDuProgramme);
    Adopter(CreerFichesProgramme());
    Mere->showMaximized();
    Boucle(800);
  }
  void MontrerSousVue(uint8_t SousVue) {
    Affichage->SousVueComptabilite = SousVue;
    FicheBoutonAffichage()->BtnComptabiliteMouseUp();
    Affichage->AfficherSousVue(Affichage->AffichageComptabilite);
    Traiter();
  }
};

}  // namespace

TEST_F(ImagesTailleReelle, DISABLED_EcransDeChiffres) {
  const QString Fichier = qEnvironmentVariable("KOVA_ETABLISSEMENT_REEL");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  const std::string Chemin = CheminBase("Etablissement reel.kov");
  ASSERT_TRUE(QFile::copy(Fichier, QString::fromStdString(Chemin))) << Fichier.toStdString();
  OuvrirFichier(Chemin);
  ASSERT_NE(Base(), nullptr);
  TKOVABase& B = *Base();
  // The lists' period: the last payment's year (the file keeps its first
  // year's).
  {
    const TJour Dernier = static_cast<TPaiement*>(B.TablePaiement->Article(B.TablePaiement->Nombre() - 1,
                                                                          TTablePaiement::IndexDate, false))->Date();
    int Annee = 0, Mois = 0, Jour = 0;
    DecoderDate(Dernier, Annee, Mois, Jour);
    B.SetDebutPeriode(PremierJourMois(Annee, 1));
    B.SetFinPeriode(PremierJourMois(Annee + 1, 1) - 1);
  }
  // The statements of twenty days before the last payment.
  const TJour Fin = static_cast<TPaiement*>(B.TablePaiement->Article(B.TablePaiement->Nombre() - 1,
                                                                    TTablePaiement::IndexDate, false))->Date();
  if (TReleveBancaire* R = B.TableReleveBancaire->ReleveParDefautDeLaDate(Fin - 20))
    B.TableReleveBancaire->SelectionnerSeul(R->Id);
  if (TReleveTVA* T = B.TableReleveTVA->ChercherParDate(Fin - 20)) B.TableReleveTVA->SelectionnerSeul(T->Id);
  const std::pair<const char*, uint8_t> Vues[] = {{"recettes", 0},          {"ventes", 1},
                                                  {"produits", 2},          {"releves-bancaires", 5},
                                                  {"releves-tva", 6},       {"journaux", 10}};
  for (const auto& [Nom, SousVue] : Vues) {
    MontrerSousVue(SousVue);
    Prendre(QString::fromLatin1(Nom));
  }
  // The bank account's movements under the chart of accounts.
  MontrerSousVue(9);
  TFicheListeCompte* P = FicheListeCompte();
  ASSERT_NE(P, nullptr);
  const TCompte* C = B.TableCompte->CompteBanque();
  ASSERT_NE(C, nullptr);
  for (int i = 0; i < P->Table.Nombre(); ++i)
    if (P->Table.Ligne(i)->IdCompte == C->Id) {
      P->ListeCompte->ViderSelection();
      P->ListeCompte->SelectionnerLigne(i + P->ListeCompte->NombreLignesFixes());
      P->SelectionnerCompte();
    }
  Traiter();
  Prendre(QStringLiteral("mouvements-%1").arg(VersQString(C->Numero)));
  // The general planning.
  Affichage->SousVuePlanning = 0;
  FicheBoutonAffichage()->BtnPlanningMouseUp();
  Traiter();
  Prendre(QStringLiteral("planning"));
}

// The lists of the whole period of a real-size establishment (its first
// to its last year), each shown as the section's button shows it and
// painted, within 3 s each: the stays, receipts, sales and products lists,
// each list shown after another screen so that it fills anew. The times
// are printed. Run by hand as above (offscreen, or under X to see it):
//   KOVA_ETABLISSEMENT_REEL=/tmp/etablissement.kov build/dev/tests/test_app
//     --gtest_also_run_disabled_tests --gtest_filter='*ListesDeToutLaPeriode*'
TEST_F(ImagesTailleReelle, DISABLED_ListesDeToutLaPeriode) {
  const QString Fichier = qEnvironmentVariable("KOVA_ETABLISSEMENT_REEL");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  const std::string Chemin = CheminBase("Etablissement reel.kov");
  ASSERT_TRUE(QFile::copy(Fichier, QString::fromStdString(Chemin))) << Fichier.toStdString();
  OuvrirFichier(Chemin);
  ASSERT_NE(Base(), nullptr);
  TKOVABase& B = *Base();
  ASSERT_GT(B.TablePaiement->Nombre(), 0);
  const auto Annee = [&B](int Rang) {
    const TJour J = static_cast<TPaiement*>(B.TablePaiement->Article(Rang, TTablePaiement::IndexDate, false))->Date();
    int A = 0, M = 0, D = 0;
    DecoderDate(J, A, M, D);
    return A;
  };
  B.SetDebutPeriode(PremierJourMois(Annee(0), 1));
  B.SetFinPeriode(PremierJourMois(Annee(B.TablePaiement->Nombre() - 1) + 1, 1) - 1);
  const std::pair<const char*, uint8_t> Listes[] = {{"séjours", 8}, {"recettes", 0}, {"ventes", 1}, {"produits", 2}};
  for (const auto& [Nom, SousVue] : Listes) {
    SCOPED_TRACE(Nom);
    // Another screen first: the list fills as it shows.
    MontrerSousVue(9);
    QElapsedTimer Chrono;
    Chrono.start();
    MontrerSousVue(SousVue);
    Mere->repaint();
    const qint64 Ms = Chrono.elapsed();
    std::cout << "liste des " << Nom << " de toute la période : " << Ms << " ms" << std::endl;
    EXPECT_LT(Ms, 3000);
  }
}

// The chart of accounts scrolled half-way, a row double-clicked as the
// user does (its code edited, the row under the mouse), then the VAT
// statement's rows scrolled sideways with their totals row; pictured on the
// real-size establishment as above:
//   DISPLAY=:7 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp KOVA_ETABLISSEMENT_REEL=/tmp/etablissement.kov
//     build/dev/tests/test_app --gtest_also_run_disabled_tests --gtest_filter='*GrillesDefilees*'
TEST_F(ImagesTailleReelle, DISABLED_GrillesDefilees) {
  const QString Fichier = qEnvironmentVariable("KOVA_ETABLISSEMENT_REEL");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  const std::string Chemin = CheminBase("Etablissement reel.kov");
  ASSERT_TRUE(QFile::copy(Fichier, QString::fromStdString(Chemin))) << Fichier.toStdString();
  OuvrirFichier(Chemin);
  ASSERT_NE(Base(), nullptr);
  MontrerSousVue(9);
  TFicheListeCompte* P = FicheListeCompte();
  ASSERT_NE(P, nullptr);
  TKOVAListe* G = P->ListeCompte;
  G->DefilerVers((G->NombreLignesFixes() + G->NombreLignes()) / 2, 0);
  Traiter();
  const int Ligne = G->LigneHaut + 5;
  const QPoint Point = G->RectangleCellule({0, Ligne}).center();
  const TKOVAArticle* Visee = G->ArticleLigne(Ligne);
  QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Point);
  QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Point);
  Traiter();
  ASSERT_NE(G->Editeur, nullptr);
  EXPECT_EQ(G->ArticleLigne(G->CelluleEditee.Ligne), Visee);
  Prendre(QStringLiteral("plan-comptable-double-clic"));
  QTest::keyClick(G->Editeur, Qt::Key_Escape);
  AttendreFinEditions();
  // The VAT statement of twenty days before the last payment, its rows
  // scrolled two columns sideways.
  TKOVABase& B = *Base();
  const TJour Fin = static_cast<TPaiement*>(B.TablePaiement->Article(B.TablePaiement->Nombre() - 1,
                                                                    TTablePaiement::IndexDate, false))->Date();
  if (TReleveTVA* T = B.TableReleveTVA->ChercherParDate(Fin - 20)) B.TableReleveTVA->SelectionnerSeul(T->Id);
  MontrerSousVue(6);
  for (TKOVAListe* L : Mere->findChildren<TKOVAListe*>(QStringLiteral("ListeTaxe")))
    if (L->isVisible() && L->BarreHorizontale)
      for (int i = 0; i < 2; ++i) L->BarreHorizontale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Traiter();
  Prendre(QStringLiteral("releve-tva-defile"));
}

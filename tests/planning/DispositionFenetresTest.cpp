// The sale editor (every page, every tab of its invoice page), "Vos
// paramétres" and "Vos options" (every tab) on a generated establishment, at
// 1366 x 768 and 1920 x 1080: the window fits the screen, no two visible
// widgets of a parent overlap, no widget reaches out of its parent, no text
// is wider or taller than its widget (labels, buttons, check boxes, group
// box titles, list headers), every grid's columns fit or scroll and no
// column title is cut. A fault names the widget's path, its text and the
// sizes, so that it can be mended where it is.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "SupportEditeur.h"
#include "accounting/Comptabilite.h"
#include "model/FactureAvoir.h"
#include "model/Hebergement.h"
#include "model/Vente.h"
#include "planning/Planning.h"
#include "planning/SaisiePrestation.h"
#include "planning/SaisieSupplementFacture.h"
#include "planning/SelectionHebergementLibre.h"
#include "sales/Ventes.h"
#include "sales/facturation/SaisieRemise.h"
#include "sales/hebergement/SaisieHebergement.h"
#include "sales/reglement/SaisiePaiement.h"
#include "sales/reglement/SelectionAvoir.h"
#include "shell/Application.h"
#include "shell/FicheOptions.h"
#include "shell/FicheParametres.h"
#include "support/qt/Disposition.h"

namespace {

class DispositionFenetres : public TestEditeur {
protected:
  void SetUp() override {
    TestShell::SetUp();
    // The screens as the program installs them.
    TableVues().Vider();
    InstallerEcransShell();
    InstallerEcransPlanning();
    InstallerEcransVentes();
    InstallerEcransComptabilite();
    CompleterVuesVides(TableVues());
    // A small generated establishment with every module on, saved and
    // opened (what opening shows closed).
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Hotes = 60;
    T.Noms = 12;
    std::unique_ptr<TKOVABase> Genere = generation::Generer(T);
    Genere->AvecFrais = 1;
    Genere->AvecCoffrets = 1;
    Genere->AvecPartenaires = 1;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Etablissement.kov";
    ASSERT_TRUE(Genere->Enregistrer(Chemin));
    SansFenetres([&] { Mere->OuvrirBase(Chemin); });
    ASSERT_NE(Base(), nullptr);
    Messages.Vider();
  }

  // Runs Action with every window that it opens closed at once.
  void SansFenetres(const std::function<void()>& Action) { TestShell::SansFenetres(Messages, Action); }

  void Ecran(const TEcranDispositionFenetres& E) {
    ClasseEcran(E.Largeur, E.Hauteur);
    Mere->resize(E.Largeur, E.Hauteur);
    Traiter();
  }

  // The first sale for which Critere holds.
  TVente* VenteOu(const std::function<bool(const TVente&)>& Critere) {
    for (int i = 0; i < B().TableVente->Nombre(); ++i)
      if (TVente* V = B().TableVente->Vente(i); V && Critere(*V)) return V;
    return nullptr;
  }

  // A sale with one invoice and its stays, meals and payments.
  TVente* VenteUneFacture() {
    return VenteOu([](const TVente& V) {
      return V.NombreFactures() == 1 && V.NombreAvoirs() == 0 && V.NombreCoffrets() == 0 && !V.RelationPartenaire() &&
             V.AvecRepas() && V.NombrePaiements() > 0;
    });
  }

  // The dialog of class T that Ouvrir opens, walked with its tabs, then
  // closed.
  template <class T>
  void Dialogue(const QString& Nom, const TEcranDispositionFenetres& E, TRapportDisposition& R,
                const std::function<void()>& Ouvrir) {
    bool Vu = false;
    ScripterModaux({ModalDe<T>([&](T* F) {
      Vu = true;
      R.Contexte = QStringLiteral("%1x%2, %3").arg(E.Largeur).arg(E.Hauteur).arg(Nom);
      ParcourirOngletsDisposition(F, F, E, R);
      F->reject();
    })});
    Messages.Reponses.assign(64, mrNon);
    Ouvrir();
    Messages.Reponses.clear();
    EXPECT_TRUE(Vu) << Nom.toStdString();
  }

  // The sale in the editor, each page button shown and enabled pressed in
  // turn and each page walked with its tabs.
  void ParcourirEditeur(TVente* V, const QString& Nom, const TEcranDispositionFenetres& E, TRapportDisposition& R) {
    ASSERT_NE(V, nullptr) << Nom.toStdString();
    B().TableVente->SelectionnerVente(V);
    bool Vu = false;
    ScripterModaux({DansEditeur(
        [&](TFicheSelectionSejour& Editeur) {
          Vu = true;
          for (int i = 0; i < NombrePagesVente; ++i) {
            TKOVASpeedButton* Bouton = Editeur.BoutonsPages[static_cast<size_t>(i)];
            if (!Bouton->isVisible() || !Bouton->isEnabled()) continue;
            R.Contexte = QStringLiteral("%1x%2, éditeur de vente (%3), page «%4»")
                             .arg(E.Largeur)
                             .arg(E.Hauteur)
                             .arg(Nom)
                             .arg(Bouton->text());
            SansFenetres([&] { Cliquer(Bouton); });
            Boucle(5);
            ParcourirOngletsDisposition(&Editeur, Editeur.PanelAffichage, E, R);
          }
        },
        false)});
    Messages.Reponses.assign(64, mrNon);
    ModifierSelectionVente();
    Messages.Reponses.clear();
    EXPECT_TRUE(Vu) << Nom.toStdString();
  }
};

TEST_F(DispositionFenetres, EditeurParametresEtOptionsTiennentALEcran) {
  // The sales whose pages differ: a sale with one invoice and its stays,
  // meals and payments (the single invoice page), one with several
  // documents (the invoice page's tabs), one with a gift-box voucher, one
  // sold by a partner.
  struct TVenteEssai {
    QString Nom;
    TVente* Vente;
  };
  const std::vector<TVenteEssai> Ventes = {
      {QStringLiteral("une facture, repas et paiements"), VenteUneFacture()},
      {QStringLiteral("plusieurs factures"), VenteOu([](const TVente& V) { return V.NombreFactures() > 1; })},
      {QStringLiteral("avoir"), VenteOu([](const TVente& V) { return V.NombreAvoirs() > 0; })},
      {QStringLiteral("bon cadeau"), VenteOu([](const TVente& V) { return V.NombreCoffrets() > 0; })},
      {QStringLiteral("partenaire"), VenteOu([](const TVente& V) { return V.RelationPartenaire() != nullptr; })},
  };
  TRapportDisposition R;
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    Ecran(E);
    for (const TVenteEssai& V : Ventes) ParcourirEditeur(V.Vente, V.Nom, E, R);

    bool Vu = false;
    ScripterModaux({ModalDe<TFicheParametres>([&](TFicheParametres* F) {
      Vu = true;
      R.Contexte = QStringLiteral("%1x%2, Vos paramétres").arg(E.Largeur).arg(E.Hauteur);
      ParcourirOngletsDisposition(F, F, E, R);
      F->reject();
    })});
    AfficherParametres(2 | 4 | 8 | 16, 1);
    EXPECT_TRUE(Vu);

    Vu = false;
    ScripterModaux({ModalDe<TFicheOptions>([&](TFicheOptions* F) {
      Vu = true;
      R.Contexte = QStringLiteral("%1x%2, Vos options").arg(E.Largeur).arg(E.Hauteur);
      ParcourirOngletsDisposition(F, F, E, R);
      F->reject();
    })});
    Mere->PageOptions = 1;
    OuvrirOptions();
    EXPECT_TRUE(Vu);
  }
  std::string Parcourus;
  for (const std::string& P : R.Parcourus) Parcourus += "  " + P + "\n";
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus;
  // The walk reached the pages and tabs (a page not shown is not checked).
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres)
    for (const char* Ou : {"éditeur de vente (une facture, repas et paiements), page «Facturation»",
                           "éditeur de vente (une facture, repas et paiements), page «Factures»",
                           "éditeur de vente (une facture, repas et paiements), page «Caisse»",
                           "éditeur de vente (plusieurs factures), page «Factures», onglet «Facture n°2»",
                           "Vos paramétres, onglet «Entête»", "Vos options, onglet «Généralités»"}) {
      const std::string C = std::to_string(E.Largeur) + "x" + std::to_string(E.Hauteur) + ", " + Ou;
      EXPECT_TRUE(R.Parcourus.count(C)) << C << "\nParcourus :\n" << Parcourus;
    }
}

// The dialogs the editor's pages open: the guest form, a payment, a
// discount, a partner's discount, a meal or a supplement of a day, the
// credit notes to settle, the free units, a service booking.
TEST_F(DispositionFenetres, DialoguesDeLEditeurTiennentALEcran) {
  TVente* V = VenteUneFacture();
  TVente* AvecAvoir = VenteOu([](const TVente& Vente) { return Vente.NombreAvoirs() > 0; });
  ASSERT_TRUE(V && AvecAvoir);
  TRapportDisposition R;
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    Ecran(E);
    Dialogue<TFicheSaisieHote>(QStringLiteral("fiche de l'hôte"), E, R, [&] {
      THote* H = V->Hote();
      ::SaisirHote(H);
    });
    Dialogue<TFicheSaisiePaiement>(QStringLiteral("paiement"), E, R, [&] {
      TFicheSaisiePaiement F(Mere);
      F.SetVente(V);
      F.exec();
    });
    Dialogue<TFicheSaisieRemise>(QStringLiteral("remise"), E, R, [] {
      int32_t Taux = 1000, Montant = 0;
      SaisirRemise(Taux, Montant);
    });
    Dialogue<TFicheSaisieRemisePartenaire>(QStringLiteral("remise du partenaire"), E, R, [] {
      bool Actif = true;
      int32_t Taux = 1500;
      SaisirRemisePartenaire(Actif, Taux);
    });
    Dialogue<TFicheSaisieSupplementFacture>(QStringLiteral("repas du jour"), E, R, [&] {
      TJour Jour = V->PremiereNuit();
      TRepas* Repas = nullptr;
      int32_t Quantite = 2;
      SaisirRepas("Ajouter un supplément :", Jour, Repas, Quantite);
    });
    Dialogue<TFicheSaisieSupplementFacture>(QStringLiteral("supplément du jour"), E, R, [&] {
      TJour Jour = V->PremiereNuit();
      TSupplement* Supplement = nullptr;
      int32_t Quantite = 1;
      SaisirSupplement("Ajouter un supplément :", Jour, Supplement, Quantite);
    });
    Dialogue<TFicheSelectionAvoir>(QStringLiteral("avoirs à solder"), E, R, [&] {
      std::vector<TFactureAvoir*> Liste;
      SelectionnerAvoirs(AvecAvoir->Hote(), Liste);
    });
    Dialogue<TFicheSelectionHebergementLibre>(QStringLiteral("hébergements libres"), E, R, [&] {
      TJour Premiere = V->PremiereNuit(), Derniere = V->DerniereNuit();
      std::vector<THebergement*> Liste;
      SelectionnerHebergementsLibres(Premiere, Derniere, Liste);
    });
    Dialogue<TFicheReservationPrestation>(QStringLiteral("réservation d'une prestation"), E, R,
                                          [&] { SaisirReservationPrestation(V->Id); });
  }
  std::string Parcourus;
  for (const std::string& P : R.Parcourus) Parcourus += "  " + P + "\n";
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus;
}

// The unit editor, as the units list opens it on a unit of the generated
// establishment, each of its pages ("Libellé", "Saisons", "Taxes",
// "Tarifs") shown by its button: every button and text shows whole.
TEST_F(DispositionFenetres, EditeurHebergementTientALEcran) {
  THebergement* H = B().TableHebergement->HebergementSelonIndex(0);
  ASSERT_NE(H, nullptr);
  TRapportDisposition R;
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    Ecran(E);
    bool Vu = false;
    ScripterModaux({ModalDe<TFicheSaisieHebergement>([&](TFicheSaisieHebergement* F) {
      Vu = true;
      for (TKOVASpeedButton* Bouton : {F->BtnPlanning, F->BtnSaison, F->BtnTaxe, F->BtnTarif}) {
        R.Contexte =
            QStringLiteral("%1x%2, éditeur d'hébergement, page «%3»").arg(E.Largeur).arg(E.Hauteur).arg(Bouton->text());
        SansFenetres([&] { Cliquer(Bouton); });
        Boucle(5);
        ParcourirOngletsDisposition(F, F, E, R);
      }
      F->reject();
    })});
    Messages.Reponses.assign(64, mrNon);
    {
      TFicheSaisieHebergement F(Mere);
      F.SetHebergement(H);
      F.SetEnModification();
      F.exec();
    }
    Messages.Reponses.clear();
    EXPECT_TRUE(Vu);
  }
  std::string Parcourus;
  for (const std::string& P : R.Parcourus) Parcourus += "  " + P + "\n";
  EXPECT_TRUE(R.Vide()) << R.Nombre() << " défauts de disposition :\n" << R.Texte() << "Parcourus :\n" << Parcourus;
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres)
    for (const char* Page : {"Libellé", "Saisons", "Taxes", "Tarifs"}) {
      const std::string C =
          std::to_string(E.Largeur) + "x" + std::to_string(E.Hauteur) + ", éditeur d'hébergement, page «" + Page + "»";
      EXPECT_TRUE(R.Parcourus.count(C)) << C << "\nParcourus :\n" << Parcourus;
    }
}

// The invoice page's command column in the editor, whose height is fixed:
// every button of the page shows whole within the visible part of each of
// its parents (none left below the column's bottom), and "Exporter au
// format PDF" is clicked where it shows.
TEST_F(DispositionFenetres, LaColonneDeLaFactureMontreTousSesBoutons) {
  // A single invoice (the page alone) and several (the page in tabs, lower),
  // the first one validated.
  TVente* Ventes[] = {
      VenteOu([](const TVente& Vente) {
        return Vente.NombreFactures() == 1 && Vente.NombreAvoirs() == 0 && Vente.NombreCoffrets() == 0 &&
               !Vente.RelationPartenaire() && Vente.Facture()->Validee();
      }),
      VenteOu([](const TVente& Vente) { return Vente.NombreFactures() > 1 && Vente.Facture()->Validee(); })};
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    for (TVente* V : Ventes) {
      ASSERT_NE(V, nullptr);
      SCOPED_TRACE(
          QStringLiteral("%1x%2, %3 facture(s)").arg(E.Largeur).arg(E.Hauteur).arg(V->NombreFactures()).toStdString());
      Ecran(E);
      B().TableVente->SelectionnerVente(V);
      bool Vu = false, Dialogue = false;
      ScripterModaux({DansEditeur(
          [&](TFicheSelectionSejour& Editeur) {
            Vu = true;
            SansFenetres([&] { Cliquer(Editeur.BoutonsPages[static_cast<size_t>(PageFacture)]); });
            Boucle(5);
            QScrollArea* Colonne = nullptr;
            for (QScrollArea* A :
                 Editeur.PanelAffichage->findChildren<QScrollArea*>(QStringLiteral("DefilementCommande")))
              if (A->isVisible()) Colonne = A;
            ASSERT_TRUE(Colonne && Colonne->widget());
            // The column's buttons and those of the page beside it.
            QWidget* Page = Colonne->parentWidget();
            const QList<TBtnGraphique*> Boutons = Page->findChildren<TBtnGraphique*>();
            EXPECT_GE(Boutons.size(), 8);
            TBtnGraphique* PDF = nullptr;
            for (TBtnGraphique* Bt : Boutons) {
              if (!Bt->isVisibleTo(Page)) continue;
              if (Bt->Legende() == QStringLiteral("Exporter au format PDF")) PDF = Bt;
              const QRect R(Bt->mapTo(&Editeur, QPoint(0, 0)), Bt->size());
              for (const QWidget* A = Bt->parentWidget(); A && A != &Editeur; A = A->parentWidget())
                EXPECT_TRUE(QRect(A->mapTo(&Editeur, QPoint(0, 0)), A->size()).contains(R))
                    << Bt->Legende().toStdString() << " " << RectDisposition(R).toStdString() << " hors de "
                    << CheminDisposition(A).toStdString() << " " << RectDisposition(A->geometry()).toStdString();
            }
            ASSERT_NE(PDF, nullptr);
            ASSERT_TRUE(PDF->isEnabled());
            ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
              Dialogue = true;
              D->reject();
            })});
            QTest::mouseClick(PDF, Qt::LeftButton, Qt::NoModifier, PDF->rect().center());
            Traiter();
          },
          false)});
      Messages.Reponses.assign(64, mrNon);
      ModifierSelectionVente();
      Messages.Reponses.clear();
      EXPECT_TRUE(Vu);
      EXPECT_TRUE(Dialogue);
    }
  }
}

// The pictures of the sale editor's invoice, billing and settlement pages
// in docs/:
// run by hand on a real X server with a window manager (the whole screen is
// taken, frames included), the folder in KOVA_IMAGES:
//   KOVA_IMAGES=docs QT_QPA_PLATFORM=xcb build/release/tests/test_planning
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesEditeur*"
TEST_F(DispositionFenetres, DISABLED_ImagesEditeur) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  Mere->showMaximized();
  Boucle(800);
  TVente* V = VenteUneFacture();
  ASSERT_NE(V, nullptr);
  B().TableVente->SelectionnerVente(V);
  std::vector<QString> Images;
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& Editeur) {
        const std::pair<TNumeroPageVente, const char*> Pages[] = {{PageFacture, "editeur-facture.png"},
                                                                  {PageFacturation, "editeur-facturation.png"},
                                                                  {PageCaisse, "editeur-caisse.png"}};
        for (const auto& [Page, Nom] : Pages) {
          SansFenetres([&] { Cliquer(Editeur.BoutonsPages[static_cast<size_t>(Page)]); });
          Boucle(1500);
          const QString Chemin = Dossier + QLatin1Char('/') + QLatin1String(Nom);
          if (QGuiApplication::primaryScreen()->grabWindow(0).save(Chemin)) Images.push_back(Chemin);
        }
      },
      false)});
  Messages.Reponses.assign(64, mrNon);
  ModifierSelectionVente();
  EXPECT_EQ(Images.size(), 3u);
}

// The settlement page of given sales of a real establishment, pictured as
// the window shows it at the screen's size: the file KOVA_ETABLISSEMENT_REEL
// names (a copy is opened), the sales' numbers in KOVA_VENTES (separated by
// commas), the pictures "caisse-<number>.png" in KOVA_IMAGES. Run by hand:
//   xvfb-run -s '-screen 0 1366x768x24' sh -c 'openbox & QT_QPA_PLATFORM=xcb
//     KOVA_ETABLISSEMENT_REEL=/tmp/dix-ans.kov KOVA_VENTES=26365031 KOVA_IMAGES=/tmp
//     build/dev/tests/test_planning --gtest_also_run_disabled_tests --gtest_filter="*ImagesCaisseReelle*"'
TEST_F(DispositionFenetres, DISABLED_ImagesCaisseReelle) {
  const QString Fichier = qEnvironmentVariable("KOVA_ETABLISSEMENT_REEL");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT_REEL names no file";
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const std::string Chemin = DossierBases() + "Etablissement reel.kov";
  ASSERT_TRUE(QFile::copy(Fichier, QString::fromStdString(Chemin)));
  SansFenetres([&] { Mere->OuvrirBase(Chemin); });
  ASSERT_NE(Base(), nullptr);
  Mere->showMaximized();
  Boucle(800);
  int Images = 0;
  for (const QString& Numero : qEnvironmentVariable("KOVA_VENTES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    TVente* V = nullptr;
    for (int i = 0; i < B().TableVente->Nombre() && !V; ++i)
      if (TVente* X = B().TableVente->Vente(i); X && X->Numero == Numero.toInt()) V = X;
    ASSERT_NE(V, nullptr) << Numero.toStdString();
    B().TableVente->SelectionnerVente(V);
    ScripterModaux({DansEditeur(
        [&](TFicheSelectionSejour& Editeur) {
          SansFenetres([&] { Cliquer(Editeur.BoutonsPages[static_cast<size_t>(PageCaisse)]); });
          Boucle(1500);
          if (Editeur.window()->grab().save(Dossier + QStringLiteral("/caisse-") + Numero + QStringLiteral(".png")))
            ++Images;
        },
        false)});
    Messages.Reponses.assign(64, mrNon);
    ModifierSelectionVente();
  }
  EXPECT_GT(Images, 0);
}

}  // namespace

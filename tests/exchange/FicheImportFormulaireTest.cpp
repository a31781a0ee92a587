// The window of a booking from a mail form, driven by the mouse and the
// keyboard on a new file: a rule added, a mail pasted from the clipboard,
// a unit chosen and "Valider" through the menu command; the keyword
// dialog, the cells edited in place, a rule deleted, an empty clipboard.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "exchange/Echanges.h"
#include "exchange/FicheImportFormulaire.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/ParametreCFG.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "shell/FicheSelection.h"
#include "shell/SaisieLibelle.h"
#include "shell/SupportShell.h"
#include "support/qt/EditeurGrille.h"

namespace {

// The name's "è" is an "e" and its accent apart, as some mail programs
// send it.
const char* const MailFicheImport =
    "Bonjour,\nvoici une demande de réservation.\n\nCiv. : mme\nNom : Lefe\xCC\x80vre\nPrénom : Claire\n"
    "Adresse : 4 place du Marché\nCode postal : 84000\nVille : Avignon\nPays : France\nTél 1 : 0490000000\n"
    "Mail : claire@exemple.fr\nArrivée : 10/07/2027\nDépart : 13/07/2027\nNb. Nuitées : 3\nNb. Adultes : 2\n"
    "Nb. Enfants : 2\nNb. Offerts : 0\n";

class FicheImportFormulaire : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    InstallerEcransEchanges();
    ServicesEcrans().ModifierSelectionVente = [this] {
      ++EditeurOuvert;
      return false;
    };
    Messages.Vider();
  }
  void TearDown() override {
    Fiche.reset();
    QApplication::clipboard()->clear();
    if (TParametreCFG* C = Mere->GetParametreCFG()) C->Modifie = 0;
    TestShell::TearDown();
  }
  TKOVABase& B() { return *Base(); }
  TTableRegleFormulaire& Regles() { return Mere->GetParametreCFG()->Regles; }
  THebergement* Unite(const std::string& Nom) {
    return B().TableHebergement->CreerHebergement(CP(Nom), 0x3060C0, 0, 2, 1);
  }
  TFicheImport& Ouvrir() {
    Fiche = std::make_unique<TFicheImport>(Base(), &Regles());
    Fiche->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Fiche.get()));
    return *Fiche;
  }
  static void Cliquer(QWidget* W) { QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, W->rect().center()); }
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) { return L->RectangleCellule({Colonne, Ligne}).center(); }
  // A rule of that name added through "Ajouter...".
  void AjouterRegle(TFicheImport& F, const QString& Nom) {
    QuandFenetre<TFicheSaisieLibelle>([Nom](TFicheSaisieLibelle* S) { SaisirDansModal(S, Nom); });
    Cliquer(F.BtnAjouter);
  }

  std::unique_ptr<TFicheImport> Fiche;
  int EditeurOuvert = 0;
};

TEST_F(FicheImportFormulaire, UnMailColleDevientUneReservation) {
  Unite("Chambre 1");
  THebergement* Ch2 = Unite("Chambre 2");
  // Chambre 1 is taken on the second night.
  B().TableSejour->CreerSejour(B().TableVente->CreerVente(B().TableHote->CreerHote("Autre", "", 0)->Id,
                                                          EncoderDate(2027, 7, 11), 0)
                                   ->Facture()
                                   ->Id,
                               EncoderDate(2027, 7, 11), EncoderDate(2027, 7, 11),
                               B().TableHebergement->HebergementParNom("Chambre 1"));
  QApplication::clipboard()->setText(QString::fromUtf8(MailFicheImport));
  const int Ventes = B().TableVente->Nombre();
  Regles().ViderSelection();
  const int NombreRegles = Regles().Nombre();
  Mere->GetParametreCFG()->Modifie = 0;
  bool Vu = false;
  QuandFenetre<TFicheImport>([&](TFicheImport* F) {
    Vu = true;
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Réservation depuis un formulaire"));
    // No rule chosen: the fields are hidden, the rule commands off.
    EXPECT_FALSE(F->PanelFormulaire->isVisible());
    EXPECT_TRUE(F->BtnAjouter->isEnabled());
    EXPECT_FALSE(F->BtnSupprimer->isEnabled());
    EXPECT_FALSE(F->BtnValider->isEnabled());
    AjouterRegle(*F, QStringLiteral("Mon site"));
    EXPECT_EQ(Regles().Nombre(), NombreRegles + 1);
    EXPECT_EQ(F->Donnees.RegleCourante()->Nom, "Mon site");
    EXPECT_TRUE(F->PanelFormulaire->isVisible());
    EXPECT_TRUE(F->BtnSupprimer->isEnabled());
    EXPECT_FALSE(F->BtnModifierMotCle->isEnabled());  // no row chosen

    Cliquer(F->BtnAppliquer);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{}));
    EXPECT_EQ(F->Donnees.Champs.Texte(CF_Civilite), "Mme");
    EXPECT_EQ(F->Donnees.Champs.Texte(CF_Nom), CP("Lefèvre"));
    EXPECT_EQ(F->Donnees.Champs.Texte(CF_Nuitees), "3");
    // Only Chambre 2 is free over the three nights; choosing it allows
    // "Valider".
    TKOVAListe* L = F->ListeChambre;
    ASSERT_EQ(L->NombreLignes(), 2);
    EXPECT_EQ(L->ArticleLigne(1), Ch2);
    EXPECT_FALSE(F->BtnValider->isEnabled());
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 0, 1));
    EXPECT_TRUE(F->BtnValider->isEnabled());
    EXPECT_TRUE(F->BtnAjouterContact->isEnabled());
    Cliquer(F->BtnValider);
  });
  Menu->CmdReservationDepuisFormulaireClick();
  ASSERT_TRUE(Vu);
  EXPECT_TRUE(Mere->GetParametreCFG()->Modifie);
  ASSERT_EQ(B().TableVente->Nombre(), Ventes + 1);
  const auto* V = static_cast<const TVente*>(B().TableVente->Dernier());
  EXPECT_EQ(V->Date, EncoderDate(2027, 7, 13));
  ASSERT_NE(V->Hote(), nullptr);
  EXPECT_EQ(V->Hote()->Nom, CP("Lefèvre"));
  EXPECT_EQ(V->Hote()->NomVille(), "Avignon");
  const auto* S = static_cast<const TSejour*>(B().TableSejour->Dernier());
  EXPECT_EQ(S->Vente(), V);
  EXPECT_EQ(S->IdHebergement(), Ch2->Id);
  EXPECT_EQ(S->PremiereNuit(), EncoderDate(2027, 7, 10));
  EXPECT_EQ(S->DerniereNuit(), EncoderDate(2027, 7, 12));
  EXPECT_EQ(S->NbEnfants(), 2);
  // The plannings shown, the sale editor opened on the selected sale.
  EXPECT_EQ(Affichage->Section, 2);
  EXPECT_EQ(EditeurOuvert, 1);
  EXPECT_TRUE(B().TableVente->EstSelectionnee(V->Id));
  EXPECT_TRUE(B().Modifie);
}

TEST_F(FicheImportFormulaire, MotsClesEtValeursModifies) {
  Regles().AjouterRegle("Site");
  Regles().SelectionnerSeul(Regles().Dernier()->Id);
  const int NombreRegles = Regles().Nombre();
  TFicheImport& F = Ouvrir();
  ASSERT_TRUE(F.PanelFormulaire->isVisible());
  TKOVAListe* L = F.ListeChampsReservation;
  // The row "Nom" (grid row 2 + 1) chosen, its keyword changed through the
  // keyword dialog, whose "Valider" waits for a character.
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 1, 3));
  ASSERT_TRUE(F.BtnModifierMotCle->isEnabled());
  bool ValiderVide = true;
  QuandFenetre<TFicheSaisieChampsFormulaire>([&](TFicheSaisieChampsFormulaire* S) {
    EXPECT_EQ(S->windowTitle(), QStringLiteral("Modifier un mot-clé du formulaire :"));
    EXPECT_EQ(S->EditMotCle->text(), QStringLiteral("Nom :"));
    EXPECT_TRUE(S->EditMotCle->hasFocus());
    S->EditMotCle->clear();
    ValiderVide = S->BtnValider->isEnabled();
    QTest::keyClicks(S->EditMotCle, QStringLiteral("Votre nom : "));
    ToucheModal(S, Qt::Key_Return);
  });
  Cliquer(F.BtnModifierMotCle);
  EXPECT_FALSE(ValiderVide);
  std::string M;
  static_cast<TRegleFormulaire*>(Regles().Dernier())->MotCle(CF_Nom, M);
  EXPECT_EQ(M, "Votre nom : ");
  QApplication::clipboard()->setText(QStringLiteral("Nom : Faux\nVotre nom : Vrai\nNb. Enfants : beaucoup\n"));
  Cliquer(F.BtnAppliquer);
  EXPECT_EQ(F.Donnees.Champs.Texte(CF_Nom), "Vrai");
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessagesPersonnesEntier[1]}));

  // Adults typed in place: a number kept, anything else changes nothing.
  for (const auto& [Saisie, Attendu] : {std::pair{QStringLiteral("4"), 4}, std::pair{QString(), 4}}) {
    SCOPED_TRACE(Saisie.toStdString());
    QTimer::singleShot(0, L, [L, Saisie] {
      ASSERT_NE(L->Editeur, nullptr);
      L->Editeur->setText(Saisie);
      QTest::keyClick(L->Editeur, Qt::Key_Return);
    });
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 2, 2 + CF_Adultes));
    AttendreFinEditions(L);
    QCoreApplication::processEvents();
    EXPECT_EQ(F.Donnees.Champs.NombreChamp(CF_Adultes), Attendu);
  }
  // A city typed in place, trimmed.
  QTimer::singleShot(0, L, [L] {
    ASSERT_NE(L->Editeur, nullptr);
    L->Editeur->setText(QStringLiteral(" Nîmes "));
    QTest::keyClick(L->Editeur, Qt::Key_Return);
  });
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 2, 2 + CF_Ville));
  AttendreFinEditions(L);
  QCoreApplication::processEvents();
  EXPECT_EQ(F.Donnees.Champs.Texte(CF_Ville), CP("Nîmes"));

  // "Ajouter à la liste des contacts": the guest made at once.
  const int Hotes = B().TableHote->Nombre();
  ASSERT_TRUE(F.BtnAjouterContact->isEnabled());
  Cliquer(F.BtnAjouterContact);
  EXPECT_EQ(B().TableHote->Nombre(), Hotes + 1);
  EXPECT_FALSE(F.BtnAjouterContact->isEnabled());

  // The rule deleted after its question: the default keywords, the
  // fields hidden.
  Messages.Vider();
  Messages.Reponses = {mrOui};
  Cliquer(F.BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(Regles().Nombre(), NombreRegles - 1);
  EXPECT_EQ(F.Donnees.Champs.Champ(CF_Nom)->MotCle, "Nom :");
  EXPECT_FALSE(F.PanelFormulaire->isVisible());
  EXPECT_FALSE(F.BtnRenommer->isEnabled());
}

// The four buttons of the form's panel show their whole captions, inside
// the panel.
TEST_F(FicheImportFormulaire, LesBoutonsDuFormulaireMontrentLeurTexte) {
  Regles().AjouterRegle("Site");
  Regles().SelectionnerSeul(Regles().Dernier()->Id);
  TFicheImport& F = Ouvrir();
  ASSERT_TRUE(F.PanelFormulaire->isVisible());
  for (QAbstractButton* B : std::initializer_list<QAbstractButton*>{F.BtnAppliquer, F.BtnAjouterContact,
                                                                    F.BtnModifierMotCle, F.BtnModifierValeur}) {
    SCOPED_TRACE(B->text().toStdString());
    EXPECT_LE(B->fontMetrics().horizontalAdvance(B->text()) + 8, B->width());
    const QRect R(B->mapTo(F.PanelFormulaire, QPoint(0, 0)), B->size());
    EXPECT_TRUE(F.PanelFormulaire->rect().contains(R));
  }
}

TEST_F(FicheImportFormulaire, PressePapierVideEtNomsDeRegle) {
  Regles().AjouterRegle("Site");
  Regles().AjouterRegle("Agence");
  Regles().ViderSelection();
  const int NombreRegles = Regles().Nombre();
  TFicheImport& F = Ouvrir();
  EXPECT_FALSE(F.PanelFormulaire->isVisible());
  // A rule chosen in the list (in name order: "Agence", "Régle 1",
  // "Site") shows its fields.
  TKOVAListe* R = F.ListeRegle;
  QTest::mouseClick(R, Qt::LeftButton, Qt::NoModifier, Centre(R, 0, NombreRegles));
  ASSERT_NE(F.Donnees.RegleCourante(), nullptr);
  EXPECT_EQ(F.Donnees.RegleCourante()->Nom, "Site");
  EXPECT_TRUE(F.PanelFormulaire->isVisible());

  QApplication::clipboard()->clear();
  Cliquer(F.BtnAppliquer);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Application du formulaire incompatible. Il faut sélectionner le contenu de "
                                      "votre mail, puis avec le bouton droit de la souris, cliquer sur la commande "
                                      "'Copier' qui apparait."}));
  // Renamed to a name taken: refused, the old name kept.
  Messages.Vider();
  QuandFenetre<TFicheSaisieLibelle>([](TFicheSaisieLibelle* S) {
    EXPECT_EQ(S->windowTitle(), QStringLiteral("Modifier :"));
    SaisirDansModal(S, QStringLiteral("agence"));
    Traiter();
    // Refused, the dialog stays open on what was typed; Annuler leaves it.
    EXPECT_TRUE(S->isVisible());
    if (S->isVisible()) S->reject();
  });
  Cliquer(F.BtnRenommer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Modification impossible.\r\nCe nom est déjà dans la liste."}));
  EXPECT_EQ(F.Donnees.RegleCourante()->Nom, "Site");
  // Added with a name taken: refused, the dialog stays open on what was
  // typed; Annuler leaves it.
  Messages.Vider();
  QuandFenetre<TFicheSaisieLibelle>([](TFicheSaisieLibelle* S) {
    SaisirDansModal(S, QStringLiteral("SITE"));
    Traiter();
    EXPECT_TRUE(S->isVisible());
    if (S->isVisible()) S->reject();
  });
  Cliquer(F.BtnAjouter);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Création impossible.\r\nCe nom est déjà dans la liste."}));
  EXPECT_EQ(Regles().Nombre(), NombreRegles);
  // Esc closes the window as "Annuler".
  QTest::keyClick(&F, Qt::Key_Escape);
  EXPECT_EQ(F.result(), mrAnnuler);
}

// A text refused on "Valider" (over its field's width, or another rule's
// name) leaves its dialog open on what was typed, its box shown once; then
// Annuler leaves the field, the keyword and the rule as they were.
TEST_F(FicheImportFormulaire, UnTexteRefuseGardeSaFenetreOuverte) {
  Regles().AjouterRegle("Site");
  const int32_t Site = Regles().Dernier()->Id;
  Regles().AjouterRegle("Agence");
  Regles().SelectionnerSeul(Site);
  TFicheImport& F = Ouvrir();
  ASSERT_EQ(F.Donnees.RegleCourante()->Nom, "Site");
  TKOVAListe* L = F.ListeChampsReservation;
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 1, 2 + CF_Nom));
  ASSERT_NE(F.Donnees.Champs.ChampSelectionne(), nullptr);
  ASSERT_EQ(F.Donnees.Champs.ChampSelectionne()->Index, CF_Nom);
  const std::string NomAvant = F.Donnees.Champs.Texte(CF_Nom);
  const std::string MotCleAvant = F.Donnees.Champs.Champ(CF_Nom)->MotCle;
  const QString NomLong(int(THote::LongueurNom) + 1, QChar('N'));
  const QString MotCleLong(TRegleFormulaire::LongueurMotCle + 1, QChar('M'));
  struct TCas {
    const char* Nom;
    QAbstractButton* Bouton;
    QString Saisie;
    std::string Boite;
  };
  const TCas Cas[] = {
      {"the name's value over its width", F.BtnModifierValeur, NomLong, MessageTexteTropLong(THote::LongueurNom)},
      {"the name's keyword over its width", F.BtnModifierMotCle, MotCleLong,
       MessageTexteTropLong(TRegleFormulaire::LongueurMotCle)},
      {"the rule renamed as another", F.BtnRenommer, QStringLiteral("agence"),
       "Modification impossible.\r\nCe nom est déjà dans la liste."},
      {"a new rule named as another", F.BtnAjouter, QStringLiteral("agence"),
       "Création impossible.\r\nCe nom est déjà dans la liste."},
      {"a new rule's name over its width", F.BtnAjouter, QString(TRegleFormulaire::LongueurNom + 1, QChar('R')),
       MessageTexteTropLong(TRegleFormulaire::LongueurNom)},
  };
  const int Nombre = Regles().Nombre();
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    Messages.Vider();
    bool Ouverte = false, Vue = false;
    QString Garde;
    ScripterModaux({TEtapeModale([&](QWidget* M) {
      Vue = true;
      auto* E = M->findChild<QLineEdit*>();
      if (!E) return;
      E->setFocus();
      E->setText(C.Saisie);
      ToucheModal(M, Qt::Key_Return);
      Traiter();
      Ouverte = M->isVisible();
      Garde = E->text();
      if (auto* D = qobject_cast<QDialog*>(M); D && D->isVisible()) D->reject();
    })});
    Cliquer(C.Bouton);
    EXPECT_TRUE(Vue);
    EXPECT_TRUE(Ouverte);
    EXPECT_EQ(Garde, C.Saisie);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Boite});
    EXPECT_EQ(F.Donnees.Champs.Texte(CF_Nom), NomAvant);
    EXPECT_EQ(F.Donnees.Champs.Champ(CF_Nom)->MotCle, MotCleAvant);
    EXPECT_EQ(F.Donnees.RegleCourante()->Nom, "Site");
    EXPECT_EQ(Regles().Nombre(), Nombre);
  }
}

}  // namespace

namespace {

// Pictures of the window as a user sees it, for a look by eye: run under a
// real X server with a window manager, e.g.
//   Xvfb :77 -screen 0 1366x768x24 & openbox &
//   DISPLAY=:77 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp/formulaire-1366.png test_exchange
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Images*Formulaire*'
TEST_F(FicheImportFormulaire, DISABLED_ImagesFormulaire) {
  const char* Sortie = std::getenv("KOVA_IMAGES");
  ASSERT_NE(Sortie, nullptr);
  for (const char* Nom : {"Chambre 1", "Chambre 2", "Gîte des Cimes", "Suite familiale", "Roulotte"}) Unite(Nom);
  Regles().AjouterRegle(CP("Site de réservation"));
  Regles().AjouterRegle("Agence");
  Regles().SelectionnerSeul(Regles().Dernier()->Id);
  TFicheImport& F = Ouvrir();
  QApplication::clipboard()->setText(QString::fromUtf8(MailFicheImport));
  Cliquer(F.BtnAppliquer);
  TKOVAListe* L = F.ListeChambre;
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 0, 2));
  QTest::mouseClick(F.ListeChampsReservation, Qt::LeftButton, Qt::NoModifier, Centre(F.ListeChampsReservation, 1, 3));
  F.activateWindow();
  QTest::qWait(500);
  F.screen()->grabWindow(0).save(QString::fromUtf8(Sortie));
}

}  // namespace

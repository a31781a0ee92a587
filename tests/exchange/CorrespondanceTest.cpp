// Letters and mails to the guests: the follow-up page of a sale (letters
// printed, mailed to a local server, personalised, phone calls and
// receptions), the letter editor, the printed letter read back from its PDF,
// the letter models' screens and the mail composer and list.
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QDialog>
#include <QScreen>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>

#include "../shell/ServeursLocaux.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "exchange/AffichageCourrier.h"
#include "exchange/BarreTexte.h"
#include "exchange/Echanges.h"
#include "exchange/ListeCourrier.h"
#include "exchange/ListeMail.h"
#include "exchange/QRCourrier.h"
#include "exchange/SaisieCourrier.h"
#include "exchange/SaisieMail.h"
#include "exchange/SelectionSejourSuivi.h"
#include "model/Courrier.h"
#include "model/EnteteCourrier.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Mail.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Sejour.h"
#include "model/SuiviSejour.h"
#include "model/Vente.h"
#include "reports/QRSortie.h"
#include "shell/Application.h"
#include "shell/PagesVente.h"
#include "shell/ServicesEcrans.h"
#include "shell/SupportShell.h"
#include "support/BaseEssai.h"
#include "shell/FicheParametres.h"
#include "LibKOVA/core/Messages.h"

namespace {

// A rich text as the editors write it, from plain lines.
std::vector<std::string> RTF(const QString& Texte) {
  QTextDocument D;
  D.setPlainText(Texte);
  return TexteVersLignes(EcrireRTF(D));
}

// The plain text of RTF lines.
QString Lu(const std::vector<std::string>& Lignes) {
  QTextDocument D;
  // Read back through LireRTF, the text is compared by its words, so a check does not depend on
  // how the formatting codes are written.
  LireRTF(LignesVersTexte(Lignes), D);
  return D.toPlainText();
}

// The row chosen alone, as a click does.
void Ligne(TKOVAListe* L, int R) {
  L->ViderSelection();
  L->SelectionnerLigne(R);
}

void Cliquer(QWidget* W) {
  // The click is a real mouse event at the centre of the widget, so a disabled button ignores it.
  // A modal window opened by the click runs inside this call: whatever answers that window must be
  // set up before Cliquer is called.
  QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
  QCoreApplication::processEvents();
}

// Fixture of a house with one guest who has an address, one sale with a stay from 10 to 12 July
// 2024, and one letter model. The tests change these records first, then call Page() to show the
// follow-up page on them. P stays null until Page() has run, and Modifications counts the changes
// the page reports.
class TestEchanges : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer([](TTableVues& T) { EnregistrerVuesEchanges(T); });
    // The records below need the open file, since B() dereferences Base(). The views are
    // registered before it, through the callback given to Demarrer.
    CreerFichier();
    Messages.Vider();
    // The letterhead has a name and an address, both switched on: the printing test looks for the
    // name in the PDF, and another test empties the address to get the warning about it.
    TypeEnteteCourrier& e = Mere->GetParametreCFG()->EnteteCourrier;
    e.SetNom(CP("Les Tilleuls"));
    e.SetMail("contact@tilleuls.fr");
    e.SetAvecNom(1);
    e.SetAvecMail(1);
    Quidam = B().TableHote->CreerHote("Quidam", "", 0);
    // This title index is the one the merge writes as "M.", hence the "M. Quidam" expected in the
    // mails, letters and window titles.
    Quidam->IndexCivilite = 2;
    Quidam->Mail = "quidam@exemple.fr";
    V = B().TableVente->CreerVente(Quidam->Id, EncoderDate(2024, 6, 1), 0);
    THebergement* Ch = B().TableHebergement->CreerHebergement("Chambre 1", 0x00FF00, 0, 2, 1);
    // The merged arrival date comes from this stay, not from the sale's own date of 1 June: /date
    // arrivee/ becomes 10/07/2024.
    EXPECT_NE(B().TableSejour->CreerSejour(V->Facture()->Id, EncoderDate(2024, 7, 10), EncoderDate(2024, 7, 12), Ch),
              nullptr);
    // With the sale known, the text merges into "M. Quidam, arrivée le 10/07/2024". In the mail
    // composer, which is given the guest alone, the date comes out empty and the text ends after
    // "arrivée le ".
    Modele = NouveauModele("Votre arrivée", "ARR", "/civilite/ /nom/, arrivée le /date arrivee/");
  }
  void TearDown() override {
    // The selection page is released and the page table emptied while the panel still exists; the
    // panel goes next, and the shell is taken down last.
    LibererSelectionSejourSuivi();
    PagesVente() = TPagesVente{};
    Panneau.reset();
    // Imprimante returns a reference to a function that outlives the test. The printing test
    // replaces it with one that writes a PDF, so the ordinary printing is put back here, or later
    // tests would go on writing that file.
    TFicheApercuCourrier::Imprimante() = [](TQRRapport& R, QWidget* P) { return Imprimer(R, P); };
    TestShell::TearDown();
  }
  TKOVABase& B() { return *Base(); }

  // Mind the two fields: Code takes the model's wording and Titre its short code. The naming
  // dialog fills them the same way, "Confirmation" ending in Code and "CONF" in Titre.
  TCourrier* NouveauModele(const std::string& Nom, const std::string& Code, const QString& Texte) {
    auto c = std::make_unique<TCourrier>(B().TableCourrierModele.get());
    c->Code = CP(Nom);
    c->Titre = Code;
    c->Objet = c->Code;
    c->Texte = RTF(Texte);
    // The table takes over the letter and hands back a plain pointer for the tests to use. The &&
    // below keeps a refused letter, returned as null, from being dereferenced, and the model is
    // also written to its file.
    TCourrier* r = B().TableCourrierModele->Ajouter(true, std::move(c));
    EXPECT_TRUE(r && EcrireModele(*r));
    return r;
  }
  // The name carries the owner: "<sale id>_<number>" is how the follow-up page recognises the
  // letters of its sale. Unlike a model, the letter is added to the table without an explicit
  // write to a file.
  TCourrier* NouvelleLettre(const std::string& Nom) {
    auto c = std::make_unique<TCourrier>(B().TableCourrierBase.get());
    c->Code = Nom;
    c->Titre = "Lettre " + Nom;
    c->Objet = "Objet " + Nom;
    c->Personnalise = 1;
    c->Texte = RTF("Lettre " + QString::fromStdString(Nom));
    return B().TableCourrierBase->Ajouter(true, std::move(c));
  }

  // The sale's follow-up page docked in a panel of its own.
  TFicheSelectionSejourSuivi* Page() {
    // The page is built at the first call and the same one is returned afterwards, so whatever a
    // test wants the page to open on must be set before that call.
    if (!Panneau) {
      Panneau = std::make_unique<QWidget>();
      Panneau->resize(1000, 560);
      InstallerPageSuivi(PagesVente());
      AfficherSelectionSejourSuivi(Panneau.get());
      Panneau->show();
      P = PageAffichee<TFicheSelectionSejourSuivi>(PageSuivi);
      // The counter is connected before the sale is set. Since some tests expect it to be still 0
      // at their end, showing a sale must not itself count as a change.
      P->SurModification = [this](QObject*) { ++Modifications; };
      P->SetVente(V);
    }
    return P;
  }
  // Selects the row of that letter.
  void Choisir(int32_t Id, bool EstModele) {
    // EstModele tells whether the identifier is that of a model or of a sale's letter, as the two
    // come from separate tables.
    TAffCourrierHote* L = P->Courriers.LigneCourrier(Id, EstModele);
    ASSERT_TRUE(L);
    // The row is found by comparing the article it shows, so the helper does not rely on the order
    // of the list. The articles begin at row 1, hence r + 1.
    for (int r = 0; r < P->Courriers.Nombre(); ++r)
      if (P->ListeCourrier->ArticleLigne(r + 1) == L) Ligne(P->ListeCourrier, r + 1);
    // The buttons follow the selection once the page is refreshed; without this the test would
    // click on buttons still in their former state.
    P->Actualiser();
  }

  std::unique_ptr<QWidget> Panneau;
  TFicheSelectionSejourSuivi* P = nullptr;
  THote* Quidam = nullptr;
  TVente* V = nullptr;
  TCourrier* Modele = nullptr;
  int Modifications = 0;
};

using TestEchangesReseau = TestReseauSur<TestEchanges>;

TEST_F(TestEchangesReseau, UnModeleFusionneEstEnvoyeEtNoteUneFoisDansLeSuivi) {
  // The server is started first because its port is read from Serveur.Port just below.
  DemarrerServeur("smtp");
  TParametreCFG& CFG = *Mere->GetParametreCFG();
  CFG.ServeurSMTP = "127.0.0.1";
  CFG.PortSMTP = Serveur.Port;
  CFG.Authentification = 0;
  CFG.UtilisateurSMTP = "kova";
  // The offline mode is the default of the connection parameters, so it must be switched off for a
  // mail to leave. With the copy to the house off as well, exactly one mail is expected on the
  // server.
  Mere->GetParametreLOG()->HorsConnexion = 0;
  B().CopieMail = 0;
  B().AccuseReception = 0;
  Page();
  // Without a selected letter the six buttons wait.
  EXPECT_FALSE(P->BtnEnvoyer->isEnabled());
  Choisir(Modele->Id, true);
  EXPECT_TRUE(P->BtnEnvoyer->isEnabled());
  // The attachment is put on the selected row itself, as a full path; the file is written before
  // the click because its content is needed when the mail is built.
  P->Courriers.LigneSelectionnee()->PiecesJointes = {Dossier + "plan.txt"};
  EcrireTout(Dossier + "plan.txt", "plan\r\n");
  Cliquer(P->BtnEnvoyer);

  // The text after << is evaluated when the check fails, that is when there is at least one box,
  // so index 0 exists whenever it is read.
  EXPECT_TRUE(Messages.Boites.empty()) << Messages.Textes()[0];
  const auto mails = Serveur.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0]["destinataires"].toArray(), QJsonArray{"quidam@exemple.fr"});
  EXPECT_EQ(mails[0]["objet"].toString(), QStringLiteral("Votre arrivée"));
  EXPECT_TRUE(mails[0]["corps"].toString().contains(QStringLiteral("M. Quidam, arrivée le 10/07/2024")))
      << mails[0]["corps"].toString().toStdString();
  EXPECT_EQ(mails[0]["pieces"].toArray().size(), 1);
  ASSERT_EQ(V->TableSuivi->Nombre(), 1);
  const TSuiviSejour* S = V->TableSuivi->Suivi(0);
  // Recu is 0 for something sent by the house and 1 for something received from the guest.
  EXPECT_EQ(S->Recu, 0);
  EXPECT_EQ(S->Genre, gsMailEnvoye);
  EXPECT_EQ(S->IdCourrierModele, Modele->Id);
  // The lines of a sent mail's entry keep the paths of its attachments, here the single plan.txt.
  EXPECT_EQ(S->Lignes(), std::vector<std::string>{Dossier + "plan.txt"});
  EXPECT_EQ(Modifications, 1);
  EXPECT_TRUE(B().Modifie);
  // The model itself is untouched.
  EXPECT_TRUE(Lu(Modele->Texte).contains(QStringLiteral("/nom/")));

  // A server that is gone: nothing noted.
  Serveur.Arreter();
  Cliquer(P->BtnEnvoyer);
  // Still the single entry of the first sending: an entry is added once the mail has been
  // accepted, not when the button is pressed.
  EXPECT_EQ(V->TableSuivi->Nombre(), 1);
}

// "Envoyer" of the sale's follow-up page and of the mail composer, a copy
// to the house asked for, when the mail cannot leave: one box with the
// reason, whatever the failure, and nothing noted as sent.
TEST_F(TestEchangesReseau, UnEnvoiQuiEchoueLeDitDansUneSeuleBoite) {
  struct TCas {
    const char* Nom;
    QStringList Options;  // the server's; none: nobody listens
    const char* Hote;
    const char* Debut;  // of the box's text
  };
  // The three cases fail at different stages: no one listening on the port, a host name that
  // cannot be found (".invalid" is a reserved ending that does not resolve), and a recipient
  // refused once the connection is made.
  const TCas Cas[] = {
      {"rien n'écoute", {}, "127.0.0.1", "Echec de la connexion.\nLe serveur 127.0.0.1 (port "},
      {"serveur introuvable", {}, "serveur.introuvable.invalid", "Echec de la connexion.\nLe serveur serveur.introuvable"},
      {"destinataire refusé", {"--refuser", "quidam@exemple.fr"}, "127.0.0.1",
       "Le serveur de messagerie a refusé un destinataire"},
  };
  TParametreCFG& CFG = *Mere->GetParametreCFG();
  CFG.Authentification = 0;
  CFG.UtilisateurSMTP = "kova";
  Mere->GetParametreLOG()->HorsConnexion = 0;
  // With the copy asked for there is a second mail that could fail in its turn, which is what
  // makes "one box" worth checking.
  B().CopieMail = 1;
  B().AccuseReception = 0;
  Page();
  Choisir(Modele->Id, true);
  TFicheAffichageListeMail L;
  L.resize(700, 500);
  L.show();
  B().TableHote->ViderSelection();
  B().TableHote->Selectionner(Quidam->Id);
  L.Actualiser();
  // The two ways of sending are kept as functions and run later, once per case. They capture by
  // reference, so P and L must outlive the loop. The composer's answer is set up before the click
  // on "Ecrire", because that click does not return until the composer is closed.
  const std::vector<std::pair<const char*, std::function<void()>>> Envois = {
      {"suivi", [&] { Cliquer(P->BtnEnvoyer); }},
      {"rédaction",
       [&] {
         QuandFenetre<TFicheSaisieMail>([](TFicheSaisieMail* F) {
           F->EditObjet->setText(QStringLiteral("Votre séjour"));
           F->EditTexte->setPlainText(QStringLiteral("Bonjour"));
           Cliquer(F->BtnEnvoyer);
         });
         Cliquer(L.BtnEcrire);
       }},
  };
  for (const TCas& K : Cas) {
    for (const auto& [Quoi, Envoyer] : Envois) {
      SCOPED_TRACE(testing::Message() << K.Nom << ", " << Quoi);
      // The former server is stopped and its folder removed before the next one starts, so that
      // nothing left by the previous pass is taken for the present one.
      Serveur.Arreter();
      std::filesystem::remove_all(Dossier + "serveur/");
      DemarrerServeur("smtp", K.Options);
      CFG.PortSMTP = Serveur.Port;
      // A case without options still starts the server, to obtain a port, then stops it at once:
      // the port is a real one and nobody listens on it any more.
      if (K.Options.isEmpty()) Serveur.Arreter();
      CFG.ServeurSMTP = K.Hote;
      Messages.Vider();
      Envoyer();
      Traiter();
      ASSERT_EQ(Messages.Boites.size(), 1u) << testing::PrintToString(Messages.Textes());
      // rfind with position 0 can match at the very start and nowhere else, so this reads "begins
      // with". The rest of the text is not compared, since it holds the port, which changes
      // between runs.
      EXPECT_EQ(Messages.Boites[0].Texte.rfind(K.Debut, 0), 0u) << Messages.Boites[0].Texte;
      EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
      EXPECT_EQ(V->TableSuivi->Nombre(), 0);
    }
  }
}

// Pictures of the boxes the letter's "Envoyer" shows when the mail cannot
// leave: in the offline mode, then with the mail server stopped. Run by
// hand on a real X server with a window manager (the whole screen is
// taken), once per screen size, the folder in KOVA_IMAGES:
//   Xvfb :57 -screen 0 1366x768x24 & DISPLAY=:57 openbox &
//   DISPLAY=:57 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp/images build/dev/tests/test_exchange
//     --gtest_also_run_disabled_tests --gtest_filter="*ImagesEnvoi*"
TEST_F(TestEchangesReseau, DISABLED_ImagesEnvoi) {
  const QString Images = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const QSize Ecran = QGuiApplication::primaryScreen()->size();
  // The screen size goes into the name, for example "-1366x768.png", so runs at several sizes can
  // share one folder.
  const QString Suffixe = QStringLiteral("-%1x%2.png").arg(Ecran.width()).arg(Ecran.height());
  DemarrerServeur("smtp");
  TParametreCFG& CFG = *Mere->GetParametreCFG();
  CFG.ServeurSMTP = "127.0.0.1";
  CFG.PortSMTP = Serveur.Port;
  CFG.Authentification = 0;
  CFG.UtilisateurSMTP = "kova";
  B().CopieMail = 0;
  B().AccuseReception = 0;
  Page();
  Panneau->showMaximized();
  Choisir(Modele->Id, true);
  // From here the real Qt boxes are shown instead of being recorded in Messages. They wait for an
  // answer, so each click below has its scripted dialog ready beforehand.
  PreparerApplication();
  InstallerInterfacesQt();
  const auto Prendre = [&](const char* Nom) {
    // Nom is copied because it is a parameter of the outer function, already gone when the box
    // opens; Images and Suffixe live as long as the test and are taken by reference. The pause
    // lets the box be drawn before the picture, and reject() then closes it so that the click can
    // return.
    return [&, Nom](QWidget* M) {
      Boucle(800);
      EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(Images + QLatin1Char('/') +
                                                                       QString::fromUtf8(Nom) + Suffixe));
      if (auto* D = qobject_cast<QDialog*>(M)) D->reject();
    };
  };
  Mere->GetParametreLOG()->HorsConnexion = 1;
  ScripterModaux({ModalDe<QDialog>(Prendre("envoi-hors-connexion"))});
  Cliquer(P->BtnEnvoyer);
  Boucle(300);
  Mere->GetParametreLOG()->HorsConnexion = 0;
  Serveur.Arreter();
  ScripterModaux({ModalDe<QDialog>(Prendre("envoi-serveur-arrete"))});
  Cliquer(P->BtnEnvoyer);
  Boucle(300);
  // The recorder is put back in place of the real boxes, so that a later message does not wait for
  // someone to answer it.
  InstallerInterfaceMessages(&Messages);
  EXPECT_EQ(V->TableSuivi->Nombre(), 0);
}

TEST_F(TestEchanges, SansAdresseRienNEstEnvoyeNiNote) {
  // The address is removed from the guest, while the house keeps its own: the refusal checked here
  // is about the recipient.
  Quidam->Mail.clear();
  Page();
  Choisir(Modele->Id, true);
  Cliquer(P->BtnEnvoyer);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Envoi de mail impossible. Votre hôte n'a pas d'adresse électronique."});
  EXPECT_EQ(V->TableSuivi->Nombre(), 0);
  EXPECT_EQ(Modifications, 0);
}

// Without the house's own address, on a new installation (offline, the
// connection file's default): the warning, then the "Messagerie" tab; the
// same at the second try; nothing noted.
TEST_F(TestEchanges, SansVotreAdresseLAvertissementPuisLaMessagerie) {
  Mere->GetParametreCFG()->EnteteCourrier.SetMail("");
  // The value is read from a freshly built TParametreLOG, so the test follows the default if it
  // ever changes.
  Mere->GetParametreLOG()->HorsConnexion = TParametreLOG().HorsConnexion;
  std::vector<std::pair<int, int>> Ouvertures;
  // What was said first, before the dialog (which may speak of its help).
  std::vector<std::string> Avant;
  // The parameters dialog is answered every time it opens, once per try here. Its tabs are noted
  // and the messages copied on the spot, because the ones that matter were said before it
  // appeared.
  RepondreAuxModaux<TFicheParametres>([&](TFicheParametres* F) {
    Ouvertures.emplace_back(F->Onglets, F->Page);
    Avant = Messages.Textes();
    F->done(mrOK);
  });
  Page();
  Choisir(Modele->Id, true);
  for (int Essai = 1; Essai <= 2; ++Essai) {
    SCOPED_TRACE(Essai);
    // Emptied at each try, so that the first message copied into Avant belongs to this try and not
    // to the previous one.
    Messages.Vider();
    Cliquer(P->BtnEnvoyer);
    // at(0) throws when nothing was said, which fails the test, where [0] on an empty vector would
    // be undefined.
    EXPECT_EQ(Avant.at(0),
              "Vous devez saisir votre adresse email pour envoyer un mail.\nElle se saisit dans Les paramètres › "
              "Identité (EMail) ou Les paramètres › Messagerie.");
    EXPECT_EQ(Ouvertures.size(), size_t(Essai));
    if (!Ouvertures.empty()) {
      EXPECT_EQ(Ouvertures.back(), std::make_pair(8, 3));
    }
  }
  EXPECT_EQ(V->TableSuivi->Nombre(), 0);
  EXPECT_EQ(Modifications, 0);
}

TEST_F(TestEchanges, LesLettresDeLaVenteEtLaSuivanteEcriteSurLeDisque) {
  NouvelleLettre(std::to_string(V->Id) + "_1");
  NouvelleLettre(std::to_string(V->Id) + "_2");
  // For a sale numbered 1 the names are "1_1", "1_2" and "13_1". The last begins with the same
  // digit but belongs to sale 13: the comparison must take the whole number up to the underscore.
  // The page therefore shows three rows, two letters and the model.
  NouvelleLettre(std::to_string(V->Id) + "3_1");
  Page();
  EXPECT_EQ(P->Courriers.Nombre(), 3);
  EXPECT_EQ(P->Courriers.NombreCourriersVente, 2);
  Choisir(Modele->Id, true);
  // The editor closed at once: the merged copy becomes the sale's third letter.
  QuandFenetre<TFicheSaisieCourrier>([](TFicheSaisieCourrier* F) { Cliquer(F->BtnFermer); });
  Cliquer(P->BtnModifier);
  const std::string Nom = std::to_string(V->Id) + "_3";
  const std::string Fichier = B().DossierCourriers() + "/" + Nom + ".cgh";
  ASSERT_TRUE(std::filesystem::exists(Fichier));
  // The letter is read again from its file into an object of its own, so the checks below bear on
  // what was written and not on what is in memory.
  TCourrier Relu;
  ASSERT_TRUE(Relu.ChargerFichier(Fichier));
  EXPECT_EQ(Relu.Code, Nom);
  // The title is put together from the guest's name, the model's short code and the letter's
  // number in the sale: "Quidam", "ARR", 3.
  EXPECT_EQ(Relu.Titre, "Quidam ARR 3");
  EXPECT_EQ(Relu.Objet, CP("Votre arrivée"));
  EXPECT_EQ(Relu.Personnalise, 1);
  EXPECT_EQ(Lu(Relu.Texte), QStringLiteral("M. Quidam, arrivée le 10/07/2024"));
  EXPECT_EQ(P->Courriers.NombreCourriersVente, 3);
  // The selection has moved from the model to the new letter. The next click on "Modifier"
  // therefore edits letter 3 and does not start a fourth from the model.
  ASSERT_TRUE(P->Courriers.LigneSelectionnee());
  EXPECT_EQ(P->Courriers.LigneSelectionnee()->Code, Nom);
  EXPECT_EQ(Modifications, 1);

  // Discarding the changes: nothing more.
  QuandFenetre<TFicheSaisieCourrier>([](TFicheSaisieCourrier* F) {
    F->EditTexte->insertPlainText(QStringLiteral("Bonjour "));
    Cliquer(F->BtnFermer);
  });
  // Replies are prepared before the click, since the question is asked while the click is still
  // running.
  Messages.Reponses = {mrNon};
  Cliquer(P->BtnModifier);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous enregistrer les modifications ?"});
  EXPECT_EQ(P->Courriers.NombreCourriersVente, 3);
  EXPECT_FALSE(std::filesystem::exists(B().DossierCourriers() + "/" + std::to_string(V->Id) + "_4.cgh"));
}

TEST_F(TestEchanges, TelephoneReceptionsEtBoutonsDuSuivi) {
  TCourrier* Lettre = NouvelleLettre(std::to_string(V->Id) + "_1");
  Page();
  Choisir(Lettre->Id, false);
  Cliquer(P->BtnTelephoner);
  ASSERT_EQ(V->TableSuivi->Nombre(), 1);
  EXPECT_EQ(V->TableSuivi->Suivi(0)->Genre, gsAppel);
  EXPECT_EQ(V->TableSuivi->Suivi(0)->IdCourrierBase, Lettre->Id);
  // A letter is noted by one of two identifiers: IdCourrierBase for a sale's letter,
  // IdCourrierModele for a model. The unused one stays 0.
  EXPECT_EQ(V->TableSuivi->Suivi(0)->IdCourrierModele, 0);

  // A reception at the chosen day and time, its reason offered again.
  P->CalendrierSuivi->setDate(QDate(2024, 1, 12));
  P->CBHeureReception->setCurrentIndex(16);
  // The minutes go by steps of five, so index 3 is 15; the hour's index is the hour itself.
  // Together with index 16 they give the "16:15" read below.
  P->CBMinuteReception->setCurrentIndex(3);
  P->CBGenreReception->setCurrentIndex(1);
  // A reason over 50 characters: refused in one box, nothing added or
  // marked, the reason kept as typed; at 50, taken whole.
  const QString Long = QStringLiteral("demande de réservation par téléphone et par courrier, à confirmer");
  P->CBMotifReception->setEditText(Long);
  Messages.Vider();
  Cliquer(P->BtnAjouterSuivi);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(50)});
  EXPECT_EQ(V->TableSuivi->Nombre(), 1);
  // The count is still the one from the phone call: the refused reason has not been reported as a
  // change.
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(P->CBMotifReception->currentText(), Long);
  // This is the beginning of the long reason, exactly 50 characters. The limit counts characters:
  // the three accented letters would make it 53 bytes in UTF-8, and it is accepted all the same.
  P->CBMotifReception->setEditText(QStringLiteral("demande de réservation par téléphone et par courri"));
  Cliquer(P->BtnAjouterSuivi);
  ASSERT_EQ(V->TableSuivi->Nombre(), 2);
  const TSuiviSejour* R = V->TableSuivi->SuiviSelonType(0);
  EXPECT_EQ(R->Recu, 1);
  EXPECT_EQ(R->Genre, 1);
  EXPECT_EQ(HeureCourte(R->Date), "16:15");
  // Date holds both the day and the time of the reception; TJour keeps the day for the date's
  // display.
  EXPECT_EQ(DateCourte(TJour(R->Date)), "12/01/2024");
  EXPECT_EQ(R->Motif, CP("demande de réservation par téléphone et par courri"));
  // One reason is on offer, the accepted one: the refused text has not entered the list.
  EXPECT_EQ(P->CBMotifReception->count(), 1);
  EXPECT_EQ(Modifications, 2);

  // Newest first: the call of today above the reception of January. An
  // expedition is printed, never deleted; a reception the other way round.
  Ligne(P->ListeSuiviSejour, 2);
  P->Actualiser();
  EXPECT_EQ(P->SuiviSelectionne()->Recu, 0);
  EXPECT_TRUE(P->BtnVoirSuivi->isEnabled());
  EXPECT_FALSE(P->BtnSupprimerSuivi->isEnabled());
  Ligne(P->ListeSuiviSejour, 3);
  P->Actualiser();
  EXPECT_EQ(P->SuiviSelectionne()->Recu, 1);
  EXPECT_FALSE(P->BtnVoirSuivi->isEnabled());
  EXPECT_TRUE(P->BtnSupprimerSuivi->isEnabled());
  // The first click is answered Non and changes nothing. The second finds no prepared reply, and
  // the recorder then lets the deletion go through, so the count falls from 2 to 1.
  Messages.Reponses = {mrNon};
  Cliquer(P->BtnSupprimerSuivi);
  EXPECT_EQ(V->TableSuivi->Nombre(), 2);
  Cliquer(P->BtnSupprimerSuivi);
  EXPECT_EQ(V->TableSuivi->Nombre(), 1);
  EXPECT_EQ(Messages.Textes().back(), "Souhaitez vous supprimer la sélection ?");

  // The letter gone: "Courrier absent" when it is asked for.
  B().TableCourrierBase->Supprimer(Lettre);
  Ligne(P->ListeSuiviSejour, 2);
  P->Actualiser();
  Messages.Vider();
  Cliquer(P->BtnVoirSuivi);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Courrier absent"});
}

// pdftotext of a file, layout kept.
std::string TextePDF(const std::string& Chemin) {
  // The "-" sends the text to standard output, where it is read. If pdftotext cannot be started,
  // the result is an empty string and the callers' searches for the letter's text fail.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(Chemin), QStringLiteral("-")});
  p.waitForFinished(20000);
  return p.readAllStandardOutput().toStdString();
}

TEST_F(TestEchanges, UneLettreImprimeeEstNoteeFermerSansImprimerNon) {
  const std::string Pdf = Dossier + "lettre.pdf";
  // Pdf is captured by copy because the function is stored outside the test and may outlive its
  // local variables.
  TFicheApercuCourrier::Imprimante() = [Pdf](TQRRapport& R, QWidget*) {
    return EnregistrerPDF(R, QString::fromStdString(Pdf));
  };
  Page();
  Choisir(Modele->Id, true);
  QString Titre;
  QuandFenetre<TFicheApercuCourrier>([&Titre](TFicheApercuCourrier* F) {
    Titre = F->windowTitle();
    F->reject();
  });
  Cliquer(P->BtnImprimer);
  // Opening the preview and closing it notes nothing: the entry depends on the preview's own print
  // button.
  EXPECT_EQ(V->TableSuivi->Nombre(), 0);
  EXPECT_EQ(Titre, QStringLiteral("Votre arrivée de M. Quidam"));

  QuandFenetre<TFicheApercuCourrier>([](TFicheApercuCourrier* F) {
    Cliquer(F->BtnImprimer);
    F->reject();
  });
  Cliquer(P->SBtnVoir);
  ASSERT_EQ(V->TableSuivi->Nombre(), 1);
  EXPECT_EQ(V->TableSuivi->Suivi(0)->Genre, gsCourrierImprime);
  EXPECT_EQ(V->TableSuivi->Suivi(0)->IdCourrierModele, Modele->Id);
  const std::string Avec = TextePDF(Pdf);
  EXPECT_NE(Avec.find("Les Tilleuls"), std::string::npos) << Avec;
  EXPECT_NE(Avec.find("M. Quidam, arrivée le 10/07/2024"), std::string::npos) << Avec;
  // Position in the extracted text stands for position on the page: the letterhead must come
  // before the body.
  EXPECT_LT(Avec.find("Les Tilleuls"), Avec.find("M. Quidam"));

  // Without the letterhead the body is the page's first text.
  Modele->AvecEntete = 0;
  QuandFenetre<TFicheApercuCourrier>([](TFicheApercuCourrier* F) {
    Cliquer(F->BtnImprimer);
    F->reject();
  });
  Cliquer(P->BtnImprimer);
  const std::string Sans = TextePDF(Pdf);
  EXPECT_EQ(Sans.find("Les Tilleuls"), std::string::npos) << Sans;
  // The first line left after trimming must be the body, so an empty PDF text, which would satisfy
  // the check above, fails here.
  EXPECT_EQ(QString::fromStdString(Sans).trimmed().split('\n').first().trimmed(),
            QStringLiteral("M. Quidam, arrivée le 10/07/2024"));
  EXPECT_EQ(V->TableSuivi->Nombre(), 2);
}

TEST_F(TestEchanges, LeRedacteurTravailleSurUneCopieFusionnee) {
  // Formatting and accents survive the editor untouched; the merge escapes
  // what the format would read as commands.
  Quidam->Nom = CP("{Dé\\fs99}");
  auto m = std::make_unique<TCourrier>();
  {
    QTextDocument D;
    QTextCursor C(&D);
    QTextCharFormat G;
    G.setFontWeight(QFont::Bold);
    G.setFontItalic(true);
    G.setFontUnderline(true);
    G.setFontFamilies({QStringLiteral("Arial")});
    C.insertText(QStringLiteral("Été : "), G);
    // The field appears twice so that a merge stopping at the first occurrence is noticed.
    C.insertText(QStringLiteral("/nom/ et /nom/"));
    QTextBlockFormat Centre;
    Centre.setAlignment(Qt::AlignHCenter);
    C.mergeBlockFormat(Centre);
    m->Texte = TexteVersLignes(EcrireRTF(D));
  }
  // Kept aside to be compared byte for byte after the editor has closed, as the editor is handed
  // the model itself.
  const std::vector<std::string> Original = m->Texte;
  std::unique_ptr<TCourrier> r;
  QuandFenetre<TFicheSaisieCourrier>([](TFicheSaisieCourrier* F) {
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Courrier :"));
    EXPECT_TRUE(F->ZoneEntete->isVisible());
    F->EditTexte->moveCursor(QTextCursor::Start);
    F->ActualiserBarre();
    EXPECT_TRUE(F->Barre->BtnGras->isChecked());
    EXPECT_TRUE(F->Barre->BtnCentre->isChecked());
    // The "copy" entry depends on a selection: moving the cursor to the start leaves none,
    // selectAll makes one.
    EXPECT_FALSE(F->MenuCopier->isEnabled());
    F->EditTexte->selectAll();
    EXPECT_TRUE(F->MenuCopier->isEnabled());
    Cliquer(F->BtnFermer);
  });
  // The merged letter comes back as a new object held by r, while m remains the caller's. No text
  // was changed, so closing asks nothing.
  r = SaisirCourrier(V, m.get());
  ASSERT_TRUE(r);
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(r->Personnalise, 1);
  EXPECT_EQ(m->Texte, Original);
  QTextDocument D;
  LireRTF(LignesVersTexte(r->Texte), D);
  EXPECT_EQ(D.toPlainText(), QStringLiteral("Été : {Dé\\fs99} et {Dé\\fs99}"));
  // The first fragment is "Été : ", the part written in bold, italic and underlined; the names
  // after it were inserted with the plain format.
  const QTextCharFormat F = D.begin().begin().fragment().charFormat();
  EXPECT_TRUE(F.fontWeight() > QFont::Normal && F.fontItalic() && F.fontUnderline());
  EXPECT_EQ(D.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // Read and written again, the same bytes.
  EXPECT_EQ(EcrireRTF(D), LignesVersTexte(r->Texte));

  // The letterhead switched, then kept: the letter has none and the text
  // starts higher on the sheet.
  QuandFenetre<TFicheSaisieCourrier>([](TFicheSaisieCourrier* F) {
    const int Avec = F->EditTexte->y();
    Cliquer(F->Barre->BtnEntete);
    EXPECT_FALSE(F->ZoneEntete->isVisible());
    EXPECT_LT(F->EditTexte->y(), Avec);
    Cliquer(F->BtnFermer);
  });
  r = SaisirCourrier(V, m.get());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->AvecEntete, 0);
  // Switching the letterhead counts as a change, so closing asks the question. No reply was
  // prepared, the change is accepted, and the letter returned has AvecEntete at 0.
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous enregistrer les modifications ?"});
}

TEST_F(TestEchanges, LeDialogueDuModeleEtSesDeuxTextes) {
  struct Cas {
    const char* Code;
    const char* Sujet;
    bool Valide;
  };
  // The button needs both fields: the two half-filled cases guard against a check that looks at
  // one of them.
  const Cas cas[] = {{"", "", false}, {"ARR", "", false}, {"", "Arrivee", false}, {"ARR", "Arrivee", true}};
  TFicheSaisieNomCourrier F;
  F.show();
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.Code) + "/" + k.Sujet);
    F.EditCode->clear();
    F.EditSujet->clear();
    QTest::keyClicks(F.EditCode, U8(k.Code));
    QTest::keyClicks(F.EditSujet, U8(k.Sujet));
    EXPECT_EQ(F.BtnValider->isEnabled(), k.Valide);
  }
  F.EditCode->clear();
  QTest::keyClicks(F.EditCode, QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(F.EditCode->text(), QStringLiteral("ABCDEF"));
}

// The code takes six characters typed: a paste or a key that would make it
// longer is refused whole in one box, the edit keeping what it had (never
// cut to six). A longer code the dialog opens on (one typed in the list's
// cell) shows whole, is validated as it is, and may not grow either.
TEST_F(TestEchanges, UnCodeColleTropLongEstRefuseEntierParLeDialogueDuModele) {
  const std::string Boite = MessageTexteTropLong(6);
  // The "grown" and "shortened" cases go one character either way from CONFIRMATION, which has 12:
  // 13 are refused and the 12 kept, 11 are accepted although that is still above six.
  const struct {
    const char* Quoi;
    const char* Ouvert;   // the code the dialog opens on
    QString Colle;        // pasted over the whole code
    const char* Garde;    // the code then in the edit
    size_t Boites;        // boxes shown
  } Cas[] = {
      {"seven pasted", "ARR", QStringLiteral("ABCDEFG"), "ARR", 1},
      {"six pasted", "ARR", QStringLiteral("ABCDEF"), "ABCDEF", 0},
      {"a longer code kept", "CONFIRMATION", QString(), "CONFIRMATION", 0},
      {"a longer code grown", "CONFIRMATION", QStringLiteral("CONFIRMATIONS"), "CONFIRMATION", 1},
      {"a longer code shortened", "CONFIRMATION", QStringLiteral("CONFIRMATIO"), "CONFIRMATIO", 0},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    Messages.Vider();
    QuandFenetre<TFicheSaisieNomCourrier>([&C](TFicheSaisieNomCourrier* F) {
      EXPECT_EQ(F->EditCode->text(), QString::fromUtf8(C.Ouvert)) << "shown whole";
      if (!C.Colle.isEmpty()) {
        F->EditCode->setFocus();
        F->EditCode->selectAll();
        // insert() replaces the selected text in one step, as a paste does, so the field receives
        // the whole string at once and not key by key.
        F->EditCode->insert(C.Colle);  // pasted
      }
      EXPECT_EQ(F->EditCode->text(), QString::fromUtf8(C.Garde));
      Cliquer(F->BtnValider);
    });
    std::string Code = C.Ouvert, Sujet = "Arrivee";
    EXPECT_TRUE(SaisirNomCourrier(Code, Sujet));
    EXPECT_EQ(Code, C.Garde);
    // This builds a list of C.Boites copies of the text, an empty list for 0, so the check covers
    // the number of boxes and their wording together.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>(C.Boites, Boite));
  }
  // Typed one key at a time: the seventh refused, the six kept.
  TFicheSaisieNomCourrier F;
  F.show();
  Messages.Vider();
  QTest::keyClicks(F.EditCode, QStringLiteral("ABCDEFG"));
  EXPECT_EQ(F.EditCode->text(), QStringLiteral("ABCDEF"));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Boite});
}

TEST_F(TestEchanges, LaPageDuModeleInsereLesRubriquesEtEcritLEnteteAussitot) {
  // The page loads the model selected in the table, so the selection must be made before
  // Charger().
  B().TableCourrierModele->ViderSelection();
  B().TableCourrierModele->Selectionner(Modele->Id);
  TFicheAffichageCourrier F;
  F.resize(800, 500);
  F.show();
  F.Charger();
  EXPECT_TRUE(F.ZoneEntete->isVisible());
  ASSERT_EQ(F.ComboRubrique->count(), 18);
  EXPECT_EQ(F.ComboRubrique->itemText(0), QStringLiteral("?"));
  F.EditTexte->moveCursor(QTextCursor::End);
  F.ComboRubrique->setCurrentIndex(4);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user; the
  // signal is emitted by hand to run the insertion.
  emit F.ComboRubrique->activated(4);
  EXPECT_TRUE(F.EditTexte->toPlainText().endsWith(QStringLiteral("/date depart/")));
  EXPECT_EQ(F.ComboRubrique->currentIndex(), 0);
  EXPECT_TRUE(F.Modifie);
  EXPECT_TRUE(F.BtnEnregistrer->isEnabled());

  // The letterhead switch writes the model at once, text included.
  Cliquer(F.Barre->BtnEntete);
  std::string Nom;
  Modele->GetNomFichier(Nom);
  TCourrier Relu;
  // The models' folder already ends with its separator, so the name is added directly; the
  // letters' folder above needs a "/" between the two.
  ASSERT_TRUE(Relu.ChargerFichier(TTableCourrier::DossierModeles() + Nom));
  EXPECT_EQ(Relu.AvecEntete, 0);
  EXPECT_TRUE(Lu(Relu.Texte).endsWith(QStringLiteral("/date depart/")));
  EXPECT_FALSE(F.ZoneEntete->isVisible());
  // The unsaved text went to the file along with the switch, so nothing is left to save.
  EXPECT_FALSE(F.Modifie);
}

TEST_F(TestEchanges, UnModeleUtiliseNeSeSupprimePas) {
  TFicheListeCourrier L;
  L.resize(900, 500);
  L.show();
  B().TableCourrierModele->ViderSelection();
  L.Actualiser();
  EXPECT_FALSE(L.BtnSupprimer->isEnabled());
  EXPECT_TRUE(L.LabelSelection->isVisible());
  B().TableCourrierModele->Selectionner(Modele->Id);
  L.Actualiser();
  EXPECT_TRUE(L.BtnSupprimer->isEnabled());
  // One follow-up entry carrying the model's identifier is enough to count as a use, even a phone
  // call. Deleting the model would leave that entry pointing to nothing.
  V->TableSuivi->AjouterSuivi(gsAppel, false, nullptr, Modele->Id, EncoderDate(2024, 6, 2));
  L.Supprimer();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Suppression impossible. Cet article est utilisé."});
  EXPECT_EQ(B().TableCourrierModele->CourrierParId(Modele->Id), Modele);

  // A new model, kept in its file at once.
  QuandFenetre<TFicheSaisieNomCourrier>([](TFicheSaisieNomCourrier* F) {
    QTest::keyClicks(F->EditCode, QStringLiteral("CONF"));
    QTest::keyClicks(F->EditSujet, QStringLiteral("Confirmation"));
    Cliquer(F->BtnValider);
  });
  L.Ajouter();
  // The new model is expected to be the selected one, which is also what lets Supprimer below act
  // on it.
  TCourrier* N = B().TableCourrierModele->GetCourrierSelectionne(0);
  ASSERT_TRUE(N);
  EXPECT_EQ(N->Code, "Confirmation");
  EXPECT_EQ(N->Titre, "CONF");
  EXPECT_EQ(N->AvecEntete, 1);
  std::string Nom;
  N->GetNomFichier(Nom);
  EXPECT_TRUE(std::filesystem::exists(TTableCourrier::DossierModeles() + Nom));
  Messages.Vider();
  // Nothing refers to this model, so the question is asked instead of the refusal; with no
  // prepared reply it is accepted, and the file goes with the model.
  L.Supprimer();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous supprimer cet article ?"});
  EXPECT_FALSE(std::filesystem::exists(TTableCourrier::DossierModeles() + Nom));
}

TEST_F(TestEchanges, LeModeleChoisiDansUnMailNeGardeQueLesChampsDeLHote) {
  // The composer is built on the guest alone, with no sale. Fields of the guest are filled and
  // those of a stay become empty, which is why the text ends after "arrivée le ".
  TFicheSaisieMail F(Quidam);
  F.show();
  ASSERT_EQ(F.ComboCourrier->count(), 2);
  EXPECT_EQ(F.ComboCourrier->itemText(0), QStringLiteral("aucun"));
  // Only spaces: replaced without a question.
  F.EditTexte->setPlainText(QStringLiteral("   "));
  emit F.ComboCourrier->activated(1);
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(F.EditTexte->toPlainText(), QStringLiteral("M. Quidam, arrivée le "));
  EXPECT_EQ(F.EditObjet->text(), QStringLiteral("Votre arrivée"));
  EXPECT_TRUE(F.AvecEntete);
  // Text typed: the question, and Non keeps it.
  F.EditTexte->setPlainText(QStringLiteral("Bonjour"));
  Messages.Reponses = {mrNon};
  emit F.ComboCourrier->activated(1);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"La séléction d'un modèle de courrier va supprimer tout le texte "
                                                        "saisi.\r\nVoulez vous continuer ?"});
  EXPECT_EQ(F.EditTexte->toPlainText(), QStringLiteral("Bonjour"));

  // The only attachment removed: an empty list and "Enlever" disabled.
  F.ChoisirFichiers = [] { return QStringList{QStringLiteral("/tmp/dossier/plan.pdf")}; };
  Cliquer(F.BtnAjouter);
  ASSERT_EQ(F.ListePieces->count(), 1);
  EXPECT_EQ(F.ListePieces->item(0)->text(), QStringLiteral("plan.pdf"));
  F.ListePieces->setCurrentRow(0);
  EXPECT_TRUE(F.BtnEnlever->isEnabled());
  Cliquer(F.BtnEnlever);
  EXPECT_EQ(F.ListePieces->count(), 0);
  EXPECT_TRUE(F.PiecesJointes.empty());
  EXPECT_FALSE(F.BtnEnlever->isEnabled());
}

TEST_F(TestEchangesReseau, UnMailTransfereATroisHotesDontUnSansAdresse) {
  DemarrerServeur("smtp");
  TParametreCFG& CFG = *Mere->GetParametreCFG();
  CFG.ServeurSMTP = "127.0.0.1";
  CFG.PortSMTP = Serveur.Port;
  CFG.Authentification = 0;
  CFG.UtilisateurSMTP = "kova";
  Mere->GetParametreLOG()->HorsConnexion = 0;
  B().CopieMail = 0;
  const std::string Corps = LignesVersTexte(RTF(QStringLiteral("Bonjour")));
  // The stored mail's body is RTF passed as raw bytes in a memory stream, not plain text; the list
  // has to decode it to show "Bonjour".
  TFluxMemoire F(std::vector<uint8_t>(Corps.begin(), Corps.end()));
  B().TableMail->AjouterMail(Quidam->Id, 0, F, {}, "Bienvenue", EncoderDate(2024, 6, 1), 1);
  THote* A = B().TableHote->CreerHote("Alpha", "", 0);
  A->Mail = "alpha@exemple.fr";
  THote* Sans = B().TableHote->CreerHote("Beta", "", 0);
  THote* C = B().TableHote->CreerHote("Gamma", "", 0);
  C->Mail = "gamma@exemple.fr";
  B().TableHote->ViderSelection();
  B().TableHote->Selectionner(Quidam->Id);

  TFicheAffichageListeMail L;
  L.resize(700, 500);
  L.show();
  L.Reconstruire();
  L.Actualiser();
  ASSERT_EQ(L.Table.Nombre(), 1);
  EXPECT_TRUE(L.EditCorps->isVisible());
  EXPECT_EQ(L.EditCorps->toPlainText(), QStringLiteral("Bonjour"));
  // The function stands in for the choice of guests. Beta, who has no address, is placed between
  // the two others to show that a guest passed over does not stop the sending to the next.
  L.ChoisirHotes = [&](std::vector<int32_t>& H) {
    H = {A->Id, Sans->Id, C->Id};
    return true;
  };
  Cliquer(L.BtnTransferer);
  EXPECT_TRUE(Messages.Boites.empty()) << Messages.Textes()[0];
  const auto mails = Serveur.Mails();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0]["destinataires"].toArray(), QJsonArray{"alpha@exemple.fr"});
  EXPECT_EQ(mails[1]["destinataires"].toArray(), QJsonArray{"gamma@exemple.fr"});
  // The original mail and one copy for each of the two guests reached, 1 + 2 = 3. Beta gets no
  // copy, as checked on S below.
  EXPECT_EQ(B().TableMail->Nombre(), 3);
  TTableAffMail T;
  T.Remplir(B(), C->Id);
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.Ligne(0)->Objet, "Bienvenue");
  TTableAffMail S;
  S.Remplir(B(), Sans->Id);
  EXPECT_EQ(S.Nombre(), 0);
  // The list shown is unchanged.
  EXPECT_EQ(L.Table.Nombre(), 1);
}

// A subject over 40 characters is refused in one box when the mail is
// sent: the composer opens again on what was typed; nothing is kept, sent
// or marked.
TEST_F(TestEchanges, UnSujetDeMailTropLongRouvreLeRedacteur) {
  B().TableHote->ViderSelection();
  B().TableHote->Selectionner(Quidam->Id);
  TFicheAffichageListeMail L;
  L.resize(700, 500);
  L.show();
  L.Actualiser();
  // 41 characters, one above the limit of 40.
  const QString Sujet(41, QLatin1Char('s'));
  QString Revu;
  // Cleared because the records created above may have marked the file as changed; the last check
  // then speaks of the mail alone.
  B().Modifie = 0;
  Messages.Vider();
  // Two composers are expected in this order from a single click: the first is refused on sending,
  // the second shows the same subject and is cancelled, which ends the exchange.
  ScripterModaux({ModalDe<TFicheSaisieMail>([&](TFicheSaisieMail* F) {
                    F->EditObjet->setText(Sujet);
                    F->EditTexte->setPlainText(QStringLiteral("Bonjour"));
                    Cliquer(F->BtnEnvoyer);
                  }),
                  ModalDe<TFicheSaisieMail>([&](TFicheSaisieMail* F) {
                    Revu = F->EditObjet->text();
                    Cliquer(F->BtnAnnuler);
                  })},
                 5000);
  Cliquer(L.BtnEcrire);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(40)});
  EXPECT_EQ(Revu, Sujet);
  EXPECT_EQ(B().TableMail->Nombre(), 0);
  EXPECT_FALSE(B().Modifie);
}

TEST_F(TestEchanges, EcrireSansAdresseEtHoteSansMail) {
  THote* Sans = B().TableHote->CreerHote("Beta", "", 0);
  B().TableHote->ViderSelection();
  B().TableHote->Selectionner(Sans->Id);
  TFicheAffichageListeMail L;
  L.resize(700, 500);
  L.show();
  L.Actualiser();
  EXPECT_EQ(L.Table.Nombre(), 0);
  EXPECT_FALSE(L.EditCorps->isVisible());
  EXPECT_FALSE(L.BtnTransferer->isEnabled());
  // The address is checked before the composer opens, so no answer to a composer is prepared here;
  // the message is the whole result.
  Cliquer(L.BtnEcrire);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Vous devez saisir une adresse électronique pour écrire un mail."});
}

}  // namespace

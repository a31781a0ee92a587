// The parameters dialog: its tabs and pages, and the Identité, Messagerie
// and Sauvegarde pages writing their settings as they are edited.
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "ServeursLocaux.h"
#include "SupportReglages.h"
#include "model/ListeBase.h"
#include "shell/FicheParametres.h"
#include "shell/ParametreEntete.h"

namespace {

class Parametres : public TestReglages {
protected:
  // The dialog opened as the button bar opens it, Action run in it, then
  // "Fermer" (whatever Action did).
  void Ouvrir(int Onglets, int Page, std::function<void(TFicheParametres&)> Action) {
    EXPECT_TRUE(DansFenetre<TFicheParametres>([=] { AfficherParametres(Onglets, Page); }, Action));
  }
};

}  // namespace

TEST(OngletsParametres, LaPositionDUnePageParmiLesOngletsGardes) {
  const struct {
    int Onglets, Page, Index;
  } Cas[] = {{31, 1, 0},     {31, 2, 1},    {31, 3, 2},         {31, 4, 3},    {8, 3, 0},  {16, 4, 0},
             {4 | 16, 4, 1}, {2 | 8, 3, 1}, {4 | 8 | 16, 4, 2}, {2 | 4, 2, 1}, {31, 0, 0}, {2 | 4, 4, 0}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Onglets << " page " << C.Page);
    EXPECT_EQ(IndexOngletParametres(C.Onglets, C.Page), C.Index);
  }
  const struct {
    int Onglets, Index, Page;
  } Retour[] = {{31, 0, 1}, {31, 3, 4}, {8, 0, 3}, {4 | 16, 1, 4}, {2 | 8 | 16, 1, 3}, {8, 1, 0}};
  for (const auto& C : Retour) {
    SCOPED_TRACE(testing::Message() << C.Onglets << " index " << C.Index);
    EXPECT_EQ(PageOngletParametres(C.Onglets, C.Index), C.Page);
  }
}

TEST_F(Parametres, MessagerieSeuleCommeLaDemandeLEnvoiDUnMail) {
  Ouvrir(8, 3, [](TFicheParametres& F) {
    ASSERT_EQ(F.PageControl1->count(), 1);
    EXPECT_EQ(F.PageControl1->tabText(0), QStringLiteral("Messagerie"));
    EXPECT_EQ(F.PageControl1->currentIndex(), 0);
    EXPECT_EQ(F.Page, 3);
    ASSERT_NE(F.FicheConnexion, nullptr);
    EXPECT_TRUE(F.FicheConnexion->PanelPrincipal->isVisible());
    EXPECT_EQ(F.FicheConnexion->PanelPrincipal->parentWidget(), F.TabConnexion);
    EXPECT_EQ(F.TabIdentite, nullptr);
    EXPECT_EQ(F.FicheIdentite, nullptr);
  });
}

TEST_F(Parametres, ChaqueOngletAfficheSaPageEtLibereLesAutres) {
  CreerFichier();
  Ouvrir(31, 2, [this](TFicheParametres& F) {
    EXPECT_EQ(F.PageControl1->currentIndex(), 1);
    EXPECT_NE(F.FicheEntete, nullptr);
    CliquerOnglet(F.PageControl1, 3);
    EXPECT_EQ(F.Page, 4);
    EXPECT_EQ(F.FicheEntete, nullptr);
    ASSERT_NE(F.FicheSauvegarde, nullptr);
    EXPECT_EQ(F.FicheSauvegarde->PanelPrincipal->parentWidget(), F.TabSauvegarde);
    // With a file open, the page is remembered for the next time.
    EXPECT_EQ(Mere->PageParametres, 4);
  });
  // Nothing was edited: nothing to write.
  EXPECT_EQ(CFG().Modifie, 0);
}

TEST_F(Parametres, IdentiteChaqueChampDansSonReglage) {
  Ouvrir(31, 1, [this](TFicheParametres& F) {
    TFicheParametreIdentite& I = *F.FicheIdentite;
    QWidget* Ailleurs = I.ComboType;
    using Lecture = std::function<std::string()>;
    const TypeEnteteCourrier& E = Entete();
    const struct {
      QLineEdit* Edit;
      QString Texte;
      Lecture Lu;
      std::string Attendu;
    } Cas[] = {
        {I.EditNom, QStringLiteral("Le Mas des Oliviers"), [&] { return E.Nom; }, "Le Mas des Oliviers"},
        {I.EditAdresse, QStringLiteral("12 chemin des Pins"), [&] { return E.Adresse; }, "12 chemin des Pins"},
        {I.EditCP, QStringLiteral("  84000 "), [&] { return E.CP; }, "84000"},
        {I.EditVille, QStringLiteral("Avignon"), [&] { return E.Ville; }, "Avignon"},
        {I.EditTel, QStringLiteral("0490123456"), [&] { return E.Tel; }, "0490123456"},
        {I.EditPays, QStringLiteral("France"), [&] { return E.Pays; }, "France"},
        {I.EditMail, QStringLiteral("mas@exemple.fr"), [&] { return E.Mail; }, "mas@exemple.fr"},
        {I.EditNomGerant, QStringLiteral("Anne Martin"), [&] { return E.NomGerant; }, "Anne Martin"},
        {I.EditStatut, QStringLiteral("SARL"), [this] { return CFG().MentionStatut; }, "SARL"},
        {I.EditSiret, QStringLiteral("123 456 789 00012"), [this] { return CFG().MentionSiret; }, "123 456 789 00012"},
        {I.EditAPE, QStringLiteral("5520Z"), [this] { return CFG().MentionAPE; }, "5520Z"},
        {I.EditCCI, QStringLiteral("Vaucluse"), [this] { return CFG().MentionCCI; }, "Vaucluse"},
        {I.EditNumTVA, QStringLiteral("FR12345678901"), [this] { return CFG().MentionTVAIntra; }, "FR12345678901"},
    };
    const std::string MentionTVA = CFG().MentionTVA;
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Attendu);
      Saisir(C.Edit, C.Texte, Ailleurs);
      EXPECT_EQ(C.Lu(), C.Attendu);
    }
    // The number is the intra-community one; the VAT box's mention stays.
    EXPECT_EQ(CFG().MentionTVA, MentionTVA);
    // The lines typed are shown on the letterhead.
    EXPECT_EQ(E.AvecNom, 1);
    EXPECT_EQ(E.AvecNomGerant, 1);
    EXPECT_EQ(E.AvecAdresse, 1);
    EXPECT_EQ(E.AvecTel, 1);
    // Emptying the house's name hides its line.
    Saisir(I.EditNom, QString(), Ailleurs);
    EXPECT_EQ(E.Nom, "");
    EXPECT_EQ(E.AvecNom, 0);
    // A type chosen in the list is stored by its place.
    I.ComboType->setFocus();
    QTest::keyClick(I.ComboType, Qt::Key_Down);
    EXPECT_EQ(CFG().TypeEtablissement, 3);
    EXPECT_EQ(I.ComboType->count(), 7);
    EXPECT_EQ(I.ComboType->itemText(6), QStringLiteral("autres formes d'hébergement touristique"));
    // The page's changes are reported when it is freed.
    EXPECT_EQ(CFG().Modifie, 0);
  });
  EXPECT_EQ(CFG().Modifie, 1);
}

TEST_F(Parametres, QuitterUnChampSansLeChangerNeMarqueRien) {
  Entete().SetNom("Le Mas");
  Ouvrir(31, 1, [](TFicheParametres& F) {
    TFicheParametreIdentite& I = *F.FicheIdentite;
    for (QLineEdit* E : {I.EditNom, I.EditAdresse, I.EditNumTVA}) {
      E->setFocus();
      QTest::keyClick(E, Qt::Key_End);
      I.ComboType->setFocus();
    }
    EXPECT_FALSE(I.Modifie);
  });
  EXPECT_EQ(CFG().Modifie, 0);
}

// The same on the Messagerie page: its fields left as they opened, by
// Enter or by the focus going on, write nothing; the letterhead that does
// not show the address keeps it hidden.
TEST_F(Parametres, QuitterUnChampDeLaMessagerieSansLeChangerNEcritRien) {
  Entete().SetMail("mas@exemple.fr");
  Entete().SetAvecMail(0);
  CFG().ServeurSMTP = "smtp.exemple.fr";
  Ouvrir(8, 3, [](TFicheParametres& F) {
    TFicheParametreConnexion& C = *F.FicheConnexion;
    for (QLineEdit* E : {C.EditSMTP, C.EditUSerName, C.EditMail}) {
      E->setFocus();
      QTest::keyClick(E, Qt::Key_End);
      QTest::keyClick(E, Qt::Key_Return);
      C.MEPortConnexion->setFocus();
    }
  });
  EXPECT_EQ(Entete().AvecMail, 0);
  EXPECT_EQ(Entete().Mail, "mas@exemple.fr");
  EXPECT_EQ(CFG().ServeurSMTP, "smtp.exemple.fr");
  EXPECT_EQ(CFG().Modifie, 0);
}

TEST_F(Parametres, UnTexteEnCoursEstGardeQuandLaFenetreSeFerme) {
  Ouvrir(31, 1, [](TFicheParametres& F) {
    F.FicheIdentite->EditVille->setFocus();
    QTest::keyClicks(F.FicheIdentite->EditVille, QStringLiteral("Arles"));
  });
  EXPECT_EQ(Entete().Ville, "Arles");
  EXPECT_EQ(CFG().Modifie, 1);
}

TEST_F(Parametres, PortNonEntierRemisA25) {
  CFG().PortSMTP = 587;
  Ouvrir(8, 3, [this](TFicheParametres& F) {
    QLineEdit* Port = F.FicheConnexion->MEPortConnexion;
    EXPECT_EQ(Port->text(), QStringLiteral("587"));
    Port->setFocus();
    Port->selectAll();
    QTest::keyClicks(Port, QStringLiteral("2"));
    EXPECT_EQ(CFG().PortSMTP, 2);
    QTest::keyClicks(Port, QStringLiteral("a"));
    EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre entier."));
    EXPECT_EQ(CFG().PortSMTP, 25);
    EXPECT_EQ(Port->text(), QStringLiteral("25"));
    // The default port button.
    CFG().PortSMTP = 465;
    QTest::mouseClick(F.FicheConnexion->BtnPortDefaut, Qt::LeftButton);
    EXPECT_EQ(CFG().PortSMTP, 25);
  });
  EXPECT_EQ(CFG().Modifie, 1);
}

TEST_F(Parametres, SansAuthentificationPlusDeMotDePasse) {
  CFG().Authentification = 1;
  CFG().MotDePasseSMTP = "secret";
  Ouvrir(8, 3, [this](TFicheParametres& F) {
    TFicheParametreConnexion& C = *F.FicheConnexion;
    EXPECT_EQ(C.EditPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(C.EditPassword->isEnabled());
    Cliquer(C.CBSecurise);
    EXPECT_EQ(CFG().Authentification, 0);
    EXPECT_EQ(CFG().MotDePasseSMTP, "");
    EXPECT_FALSE(C.EditPassword->isEnabled());
    EXPECT_TRUE(C.EditPassword->text().isEmpty());
    Cliquer(C.CBSecurise);
    EXPECT_EQ(CFG().Authentification, 1);
    EXPECT_EQ(CFG().MotDePasseSMTP, "");
    EXPECT_TRUE(C.EditPassword->isEnabled());
  });
  EXPECT_EQ(CFG().Modifie, 1);
}

TEST_F(Parametres, LEssaiDEnvoiDemandeServeurCompteEtAdresse) {
  LOG().HorsConnexion = 0;
  Ouvrir(8, 3, [](TFicheParametres& F) {
    TFicheParametreConnexion& C = *F.FicheConnexion;
    const struct {
      const char *Serveur, *Compte, *Adresse;
      bool Authentification;
      const char* MotDePasse;
      bool Actif;
    } Cas[] = {{"smtp.exemple.fr", "mas", "mas@exemple.fr", false, "", true},
               {"  ", "mas", "mas@exemple.fr", false, "", false},
               {"smtp.exemple.fr", "", "mas@exemple.fr", false, "", false},
               {"smtp.exemple.fr", "mas", "", false, "", false},
               {"smtp.exemple.fr", "mas", "mas@exemple.fr", true, "", false},
               {"smtp.exemple.fr", "mas", "mas@exemple.fr", true, "mdp", true}};
    for (const auto& K : Cas) {
      SCOPED_TRACE(testing::Message() << K.Serveur << "/" << K.Compte << "/" << K.Adresse << "/" << K.MotDePasse);
      if (C.CBSecurise->isChecked() != K.Authentification) Cliquer(C.CBSecurise);
      for (auto [Edit, Texte] : {std::pair{C.EditSMTP, K.Serveur}, std::pair{C.EditUSerName, K.Compte},
                                 std::pair{C.EditMail, K.Adresse}, std::pair{C.EditPassword, K.MotDePasse}}) {
        if (!Edit->isEnabled()) continue;
        Edit->setFocus();
        Edit->selectAll();
        if (*Texte)
          QTest::keyClicks(Edit, QString::fromUtf8(Texte));
        else
          QTest::keyClick(Edit, Qt::Key_Delete);
      }
      EXPECT_EQ(C.BtnMail->isEnabled(), K.Actif);
    }
  });
  // What was typed last is stored, trimmed.
  EXPECT_EQ(CFG().ServeurSMTP, "smtp.exemple.fr");
  EXPECT_EQ(CFG().UtilisateurSMTP, "mas");
  EXPECT_EQ(CFG().MotDePasseSMTP, "mdp");
  EXPECT_EQ(Entete().Mail, "mas@exemple.fr");
  EXPECT_EQ(Entete().AvecMail, 1);
}

TEST_F(Parametres, CopieTemporaireModeEtConnexion) {
  CFG().FrequenceSauvegardeTemporaire = 2;
  Ouvrir(16, 4, [this](TFicheParametres& F) {
    TFicheParametreSauvegarde& S = *F.FicheSauvegarde;
    EXPECT_TRUE(S.CBTempActif->isChecked());
    EXPECT_TRUE(S.RB30Temp->isChecked());
    Cliquer(S.CBTempActif);
    EXPECT_EQ(CFG().FrequenceSauvegardeTemporaire, 0);
    for (QRadioButton* B : {S.RB15Temp, S.RB30Temp, S.RB60Temp}) {
      EXPECT_FALSE(B->isEnabled());
      EXPECT_FALSE(B->isChecked());
    }
    Cliquer(S.CBTempActif);
    EXPECT_EQ(CFG().FrequenceSauvegardeTemporaire, 2);
    EXPECT_TRUE(S.RB30Temp->isChecked());
    Cliquer(S.RB15Temp);
    EXPECT_EQ(CFG().FrequenceSauvegardeTemporaire, 1);

    Cliquer(S.RBManuel);
    EXPECT_EQ(CFG().SauvegardeAutomatique, 0);
    Cliquer(S.RbAuto);
    EXPECT_EQ(CFG().SauvegardeAutomatique, 1);

    // The connection parameters are written at once.
    const uint8_t Passif = LOG().Passif;
    Cliquer(S.CBModeConnexion);
    EXPECT_NE(LOG().Passif, Passif);
    TParametreLOG Relu;
    ASSERT_TRUE(Relu.Charger());
    EXPECT_EQ(Relu.Passif, LOG().Passif);
    // Offline, the update check cannot be asked for.
    for (int Fois = 0; Fois < 2; ++Fois) {
      const uint8_t HorsConnexion = LOG().HorsConnexion;
      Cliquer(S.CBHorsConnexion);
      EXPECT_NE(LOG().HorsConnexion, HorsConnexion);
      EXPECT_EQ(S.BtnMiseAJour->isEnabled(), LOG().HorsConnexion == 0);
      ASSERT_TRUE(Relu.Charger());
      EXPECT_EQ(Relu.HorsConnexion, LOG().HorsConnexion);
    }
  });
  // The interval chosen is found again at the next start.
  LibererFichesPrincipales();
  TListeBase Suivante;
  EXPECT_EQ(Suivante.ParametreCFG->FrequenceSauvegardeTemporaire, 1);
  EXPECT_EQ(Suivante.ParametreCFG->SauvegardeAutomatique, 1);
}

TEST_F(Parametres, LeMotDePasseDeSauvegardeNeSeVoitNiNeSeLitEnClair) {
  std::string Code;
  TCryptageChaine().Chiffrer("Oliviers", Code);
  ASSERT_FALSE(Code.empty());
  Ouvrir(16, 4, [&](TFicheParametres& F) {
    QLineEdit* Edit = F.FicheSauvegarde->EditMotDePasse;
    EXPECT_EQ(Edit->echoMode(), QLineEdit::Password);
    Edit->setFocus();
    QTest::keyClicks(Edit, QString::fromStdString(Code));
    EXPECT_EQ(CFG().MotDePasseSauvegarde, Code);
    EXPECT_EQ(CFG().DossierSauvegarde, "Oliviers");
    EXPECT_NE(Edit->displayText(), Edit->text());
  });
  LibererFichesPrincipales();
  const std::string Fichier = LireTout(Dossier + TParametreCFG::NomFichierCFG);
  ASSERT_FALSE(Fichier.empty());
  EXPECT_EQ(Fichier.find(Code), std::string::npos);
  TListeBase Suivante;
  EXPECT_EQ(Suivante.ParametreCFG->MotDePasseSauvegarde, Code);
  // When the dialog shows it again, it is masked.
}

// A backup code pasted over its 40 characters is refused whole in one box:
// the edit takes back the paste, the code and its folder stay as they were
// (the edit would have cut it to a code of another folder).
TEST_F(Parametres, UnCodeDeSauvegardeCollePlusLongQueSonChampEstRefuseEntier) {
  std::string Code, Long, Pleine;
  TCryptageChaine().Chiffrer("Oliviers", Code);
  TCryptageChaine().Chiffrer(std::string(21, 'p'), Long);
  TCryptageChaine().Chiffrer(std::string(20, 'p'), Pleine);
  ASSERT_EQ(Long.size(), 42u);
  ASSERT_EQ(Pleine.size(), 40u);
  Ouvrir(16, 4, [&](TFicheParametres& F) {
    QLineEdit* Edit = F.FicheSauvegarde->EditMotDePasse;
    Edit->setFocus();
    QTest::keyClicks(Edit, QString::fromStdString(Code));
    ASSERT_EQ(CFG().MotDePasseSauvegarde, Code);
    Messages.Vider();
    Edit->selectAll();
    Edit->insert(QString::fromStdString(Long));  // pasted
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(40)});
    EXPECT_EQ(CFG().MotDePasseSauvegarde, Code);
    EXPECT_EQ(CFG().DossierSauvegarde, "Oliviers");
    EXPECT_EQ(Edit->text(), QString::fromStdString(Code));
    // Forty characters are taken whole.
    Messages.Vider();
    Edit->selectAll();
    Edit->insert(QString::fromStdString(Pleine));
    EXPECT_TRUE(Messages.Textes().empty());
    EXPECT_EQ(CFG().MotDePasseSauvegarde, Pleine);
    EXPECT_EQ(CFG().DossierSauvegarde, std::string(20, 'p'));
  });
}

TEST_F(Parametres, EntreeDansUnChampLeQuitteSansFermerNiCliquer) {
  Ouvrir(31, 1, [this](TFicheParametres& F) {
    QLineEdit* Nom = F.FicheIdentite->EditNom;
    Nom->setFocus();
    QTest::keyClicks(Nom, QStringLiteral("Le Mas"));
    QTest::keyClick(Nom, Qt::Key_Return);
    EXPECT_EQ(Entete().Nom, "Le Mas");
    EXPECT_TRUE(F.isVisible());
    CliquerOnglet(F.PageControl1, 2);
    TFicheParametreConnexion& C = *F.FicheConnexion;
    QTest::mouseClick(C.BtnPortDefaut, Qt::LeftButton);
    CFG().PortSMTP = 587;
    C.EditSMTP->setFocus();
    QTest::keyClicks(C.EditSMTP, QStringLiteral("smtp.exemple.fr"));
    QTest::keyClick(C.EditSMTP, Qt::Key_Return);
    EXPECT_EQ(CFG().ServeurSMTP, "smtp.exemple.fr");
    // "Port par défaut", pressed before, is not pressed again by Enter.
    EXPECT_EQ(CFG().PortSMTP, 587);
    EXPECT_TRUE(F.isVisible());
  });
}

namespace {

class ParametresReseau : public TestReseauSur<TestReglages> {};

}  // namespace

// The settings typed in the Messagerie page send the test mail at once.
TEST_F(ParametresReseau, LeMailDEssaiPartAvecLesReglagesSaisis) {
  DemarrerServeur("smtp", {"--tls", "starttls", "--auth", "bob:s3cret"});
  LOG().HorsConnexion = 0;
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheParametres>([&](TFicheParametres* F) {
    Vu = true;
    TFicheParametreConnexion& C = *F->FicheConnexion;
    Cliquer(C.CBSecurise);
    Saisir(C.EditSMTP, QStringLiteral("127.0.0.1"), C.EditUSerName);
    Saisir(C.MEPortConnexion, QString::number(Serveur.Port), C.EditUSerName);
    Saisir(C.EditUSerName, QStringLiteral("bob"), C.EditMail);
    Saisir(C.EditPassword, QStringLiteral("s3cret"), C.EditMail);
    C.EditMail->setFocus();
    QTest::keyClicks(C.EditMail, QStringLiteral("contact@mas-oliviers.fr"));
    ASSERT_TRUE(C.BtnMail->isEnabled());
    QTest::mouseClick(C.BtnMail, Qt::LeftButton);
    F->done(mrOK);
  })});
  AfficherParametres(8, 3);
  EXPECT_TRUE(Vu);
  const auto Mails = Serveur.Mails();
  ASSERT_EQ(Mails.size(), 1u) << Messages.Textes().size();
  EXPECT_EQ(Mails[0]["objet"].toString(), QStringLiteral("KOVA : essai mail"));
  EXPECT_EQ(Mails[0]["destinataires"].toArray(), QJsonArray{QStringLiteral("contact@mas-oliviers.fr")});
  EXPECT_EQ(Entete().Mail, "contact@mas-oliviers.fr");
}

// The test mail that cannot leave says why in one box, whatever the
// failure: nobody listening, a server name that does not exist, the own
// address refused by the server.
TEST_F(ParametresReseau, LeMailDEssaiQuiEchoueLeDitDansUneSeuleBoite) {
  struct TCas {
    const char* Nom;
    QStringList Options;  // the server's; none: nobody listens
    const char* Hote;
    const char* Debut;  // of the box's text
  };
  const TCas Cas[] = {
      {"rien n'écoute", {}, "127.0.0.1", "Echec de la connexion.\nLe serveur 127.0.0.1 (port "},
      {"serveur introuvable", {}, "serveur.introuvable.invalid", "Echec de la connexion.\nLe serveur serveur.introuvable"},
      {"adresse refusée", {"--refuser", "contact@mas-oliviers.fr"}, "127.0.0.1",
       "Le serveur de messagerie a refusé un destinataire"},
  };
  LOG().HorsConnexion = 0;
  Entete().SetMail("contact@mas-oliviers.fr");
  for (const TCas& K : Cas) {
    SCOPED_TRACE(K.Nom);
    Serveur.Arreter();
    std::filesystem::remove_all(Dossier + "serveur/");
    // A port where nothing listens: one the server had.
    DemarrerServeur("smtp", K.Options);
    const int Port = Serveur.Port;
    if (K.Options.isEmpty()) Serveur.Arreter();
    CFG().ServeurSMTP = K.Hote;
    CFG().PortSMTP = Port;
    CFG().UtilisateurSMTP = "kova";
    CFG().Authentification = 0;
    Messages.Vider();
    EXPECT_TRUE(DansFenetre<TFicheParametres>([] { AfficherParametres(8, 3); }, [](TFicheParametres& F) {
      QTest::mouseClick(F.FicheConnexion->BtnMail, Qt::LeftButton);
    }));
    ASSERT_EQ(Messages.Boites.size(), 1u) << testing::PrintToString(Messages.Textes());
    EXPECT_EQ(Messages.Boites[0].Texte.rfind(K.Debut, 0), 0u) << Messages.Boites[0].Texte;
    EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
  }
}

TEST_F(Parametres, LaRechercheDeMiseAJourSansConnexionLeDit) {
  LOG().SetServeur("");
  LOG().HorsConnexion = 0;
  Ouvrir(16, 4, [](TFicheParametres& F) { QTest::mouseClick(F.FicheSauvegarde->BtnMiseAJour, Qt::LeftButton); });
  EXPECT_TRUE(Messages.AMontre("Connexion impossible.\nVérifier vos paramètres de connexion."));
}

TEST_F(Parametres, UnCaractereQueLeFichierNePeutGarderEstRefuseALaFrappe) {
  Ouvrir(31, 1, [this](TFicheParametres& F) {
    QLineEdit* Nom = F.FicheIdentite->EditNom;
    // Each character as the keyboard sends it (QTest types Latin-1 only).
    Nom->setFocus();
    for (QChar C : QStringLiteral("Œuvre « Été » 5 € ł中")) {
      QKeyEvent Touche(QEvent::KeyPress, 0, Qt::NoModifier, QString(C));
      QApplication::sendEvent(Nom, &Touche);
    }
    F.FicheIdentite->EditAdresse->setFocus();
    EXPECT_EQ(Nom->text(), QStringLiteral("Œuvre « Été » 5 € "));
    EXPECT_EQ(Entete().Nom, CP("Œuvre « Été » 5 € "));
  });
}

// A text pasted into an Identité field over the field's width is not cut by
// the edit: when the field is left the model refuses it whole in one box,
// the setting keeps its text and the edit shows it again, nothing marked;
// at its width it is taken whole. The phone is shown as it is stored, its
// spaces kept.
TEST_F(Parametres, UnTexteCollePlusLongQueSonChampEstRefuseEntier) {
  Entete().SetNom("Le Mas");
  Entete().SetCP("84000");
  Entete().SetTel("+33 4 90 12 34 56");
  CFG().SetTexte(&TParametreCFG::MentionCCI, "Vaucluse");
  Ouvrir(31, 1, [this](TFicheParametres& F) {
    TFicheParametreIdentite& I = *F.FicheIdentite;
    using Lecture = std::function<std::string()>;
    const TypeEnteteCourrier& E = Entete();
    const struct {
      QLineEdit* Edit;
      size_t Largeur;
      Lecture Lu;
    } Cas[] = {
        {I.EditNom, TypeEnteteCourrier::LongueurNom, [&] { return E.Nom; }},
        {I.EditCP, TypeEnteteCourrier::LongueurCP, [&] { return E.CP; }},
        {I.EditTel, TypeEnteteCourrier::LongueurTel, [&] { return E.Tel; }},
        {I.EditCCI, TParametreCFG::LongueurMention, [this] { return CFG().MentionCCI; }},
    };
    EXPECT_EQ(I.EditTel->text(), QStringLiteral("+33 4 90 12 34 56"));
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Largeur);
      const std::string Avant = C.Lu();
      Messages.Vider();
      C.Edit->setFocus();
      C.Edit->selectAll();
      C.Edit->insert(QString(static_cast<int>(C.Largeur) + 1, QLatin1Char('7')));  // pasted
      EXPECT_EQ(C.Edit->text().size(), static_cast<int>(C.Largeur) + 1) << "the edit cuts the paste";
      I.ComboType->setFocus();
      EXPECT_EQ(C.Lu(), Avant);
      EXPECT_EQ(DepuisQString(C.Edit->text()), Avant);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(C.Largeur)});
      EXPECT_FALSE(I.Modifie);
    }
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Largeur);
      Saisir(C.Edit, QString(static_cast<int>(C.Largeur), QLatin1Char('7')), I.ComboType);
      EXPECT_EQ(C.Lu(), std::string(C.Largeur, '7'));
    }
    EXPECT_TRUE(I.Modifie);
  });
}

// The same on the Messagerie page: a server's name pasted over its width is
// refused when the field is left, the configuration neither written nor
// marked.
TEST_F(Parametres, UnServeurCollePlusLongQueSonChampEstRefuseEntier) {
  CFG().ServeurSMTP = "smtp.exemple.fr";
  Ouvrir(8, 3, [this](TFicheParametres& F) {
    TFicheParametreConnexion& C = *F.FicheConnexion;
    C.EditSMTP->setFocus();
    C.EditSMTP->selectAll();
    C.EditSMTP->insert(QString(static_cast<int>(TParametreCFG::LongueurSMTP) + 1, QLatin1Char('s')));  // pasted
    C.EditUSerName->setFocus();
    EXPECT_EQ(CFG().ServeurSMTP, "smtp.exemple.fr");
    EXPECT_EQ(C.EditSMTP->text(), QStringLiteral("smtp.exemple.fr"));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(TParametreCFG::LongueurSMTP)});
  });
  EXPECT_EQ(CFG().ServeurSMTP, "smtp.exemple.fr");
  EXPECT_EQ(CFG().Modifie, 0);
}

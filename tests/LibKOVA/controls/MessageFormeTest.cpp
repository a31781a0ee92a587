/*
 * Drives message boxes with key presses and clicks, and checks the results, default buttons,
 * layout, copied text and window flags they give. A box run modally blocks the test until it
 * closes, so QuandModal is given beforehand what to do with it, and that action has to end the
 * box. Boxes made by CreerMessageForme can also be examined without being run. The last test shows
 * boxes while the progress window is pending or up, which depends on a minimum duration shared by
 * the whole process.
 */
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "LibKOVA/controls/MessageForme.h"
#include "support/qt/SupportQt.h"

namespace {

class MessageForme : public TestQt {
protected:
  // The base fixture is set up first and torn down last, so the Qt interfaces are installed only
  // while it is ready.
  void SetUp() override {
    TestQt::SetUp();
    InstallerInterfacesQt();
  }
  void TearDown() override {
    RetirerInterfacesQt();
    // The duration is static and outlives a test. The last test sets it to 0, and restoring 400
    // here works even if that test stops early.
    TPatienceQt::SetDureeMinimale(400);
    TestQt::TearDown();
  }
};

// The whole caption is compared, ampersand included: "&Non" finds the button, "Non" does not. The
// result is null when no caption matches.
TKOVABitBtn* Bouton(QWidget* Modal, const QString& Legende) {
  for (TKOVABitBtn* B : Modal->findChildren<TKOVABitBtn*>())
    if (B->text() == Legende) return B;
  return nullptr;
}

// 1023, that is bits 0 to 9: one bit for each of the ten buttons other than mbAide.
constexpr uint32_t TousSaufAide = (1u << 10) - 1;

}  // namespace

TEST_F(MessageForme, ConfirmationEntreeEstOuiEchapEtFermetureSontNon) {
  QuandModal([](QWidget* M) { ToucheModal(M, Qt::Key_Return); });
  EXPECT_TRUE(DemanderConfirmation("Supprimer ?"));

  QuandModal([](QWidget* M) { ToucheModal(M, Qt::Key_Escape); });
  EXPECT_FALSE(DemanderConfirmation("Supprimer ?"));

  QuandModal([](QWidget* M) { M->close(); });
  EXPECT_FALSE(DemanderConfirmation("Supprimer ?"));
}

TEST_F(MessageForme, OuiNonAnnulerEntreeDonne6EchapDonne2) {
  const uint32_t B = mbOui | mbNon | mbAnnuler;
  QuandModal([](QWidget* M) { ToucheModal(M, Qt::Key_Return); });
  EXPECT_EQ(AfficherMessage("Voulez vous enregistrer les modifications ?", mtAvertissement, B), 6);
  // With both Non and Annuler in the box, Escape takes Annuler (2) and not Non (7).
  QuandModal([](QWidget* M) { ToucheModal(M, Qt::Key_Escape); });
  EXPECT_EQ(AfficherMessage("Voulez vous enregistrer les modifications ?", mtAvertissement, B), 2);
  QuandModal([](QWidget* M) { QTest::mouseClick(Bouton(M, "&Non"), Qt::LeftButton); });
  EXPECT_EQ(AfficherMessage("Voulez vous enregistrer les modifications ?", mtAvertissement, B), 7);
}

TEST_F(MessageForme, ChaqueBoutonRendSonResultat) {
  const struct {
    const char* Legende;
    int Resultat;
  } Cas[] = {{"&Oui", 6},      {"&Non", 7},     {"OK", 1},    {"Annuler", 2},        {"&Abandonner", 3},
             {"&Retenter", 4}, {"&Ignorer", 5}, {"&Tous", 8}, {"Non &pour tout", 9}, {"O&ui pour tout", 10}};
  for (const auto& C : Cas) {
    // A new box for each case, since a click ends it. Its buttons exist as soon as it is created,
    // so the one to click is found before exec.
    std::unique_ptr<TMessageForme> F(CreerMessageForme("Choisir", mtConfirmation, TousSaufAide));
    TKOVABitBtn* B = Bouton(F.get(), QString::fromUtf8(C.Legende));
    ASSERT_NE(B, nullptr) << C.Legende;
    QuandModal([B](QWidget*) { QTest::mouseClick(B, Qt::LeftButton); });
    EXPECT_EQ(F->exec(), C.Resultat) << C.Legende;
  }
}

TEST_F(MessageForme, BoutonsDansLOrdreEtBoutonsParDefautEtAnnulation) {
  std::unique_ptr<TMessageForme> Tous(CreerMessageForme("x", mtInformation, TousSaufAide | mbAide));
  QStringList Legendes;
  for (auto* B : Tous->Boutons) Legendes << B->text();
  EXPECT_EQ(Legendes.join('|').toStdString(),
            "&Oui|&Non|OK|Annuler|&Abandonner|&Retenter|&Ignorer|&Tous|Non &pour tout|O&ui pour tout|&Aide");
  // Laid out left to right in that order, on one row.
  for (size_t I = 1; I < Tous->Boutons.size(); ++I) {
    EXPECT_GT(Tous->Boutons[I]->x(), Tous->Boutons[I - 1]->x());
    EXPECT_EQ(Tous->Boutons[I]->y(), Tous->Boutons[0]->y());
  }

  // The default is not simply the first button: with Oui, Non and OK, OK is the default although
  // it stands third, and Non cancels. A lone OK has both roles, and a null entry means that no
  // button has the role.
  const struct {
    uint32_t Boutons;
    const char* Defaut;
    const char* Annulation;
  } Cas[] = {
      {mbOK, "OK", "OK"},
      {mbOui | mbNon, "&Oui", "&Non"},
      {mbOK | mbAnnuler, "OK", "Annuler"},
      {mbOui | mbNon | mbOK, "OK", "&Non"},
      {mbAbandonner | mbRetenter | mbIgnorer, "&Retenter", nullptr},
      {mbTous, nullptr, nullptr},
  };
  for (const auto& C : Cas) {
    std::unique_ptr<TMessageForme> F(CreerMessageForme("x", mtConfirmation, C.Boutons));
    // A missing button becomes "(aucun)" on both sides, so null is compared as text and never read
    // through.
    auto Legende = [](TKOVABitBtn* B) { return B ? B->text().toStdString() : std::string("(aucun)"); };
    EXPECT_EQ(Legende(F->BoutonDefaut), C.Defaut ? C.Defaut : "(aucun)");
    EXPECT_EQ(Legende(F->BoutonAnnuler), C.Annulation ? C.Annulation : "(aucun)");
  }
}

TEST_F(MessageForme, EchapSansBoutonAnnulationRend2) {
  std::unique_ptr<TMessageForme> F(CreerMessageForme("x", mtErreur, mbAbandonner | mbRetenter | mbIgnorer));
  QuandModal([](QWidget* M) { ToucheModal(M, Qt::Key_Escape); });
  // None of these three buttons cancels, yet Escape still closes the box, with a result that none
  // of them gives.
  EXPECT_EQ(F->exec(), mrAnnuler);
  std::unique_ptr<TMessageForme> G(CreerMessageForme("x", mtErreur, mbAbandonner | mbRetenter | mbIgnorer));
  QuandModal([](QWidget* M) { ToucheModal(M, Qt::Key_Return); });
  // Retenter is the default button of this set, so Return gives its result.
  EXPECT_EQ(G->exec(), mrRetenter);
}

TEST_F(MessageForme, CtrlCCopieLaBoiteEnSeptLignes) {
  QGuiApplication::clipboard()->clear();
  QuandModal([](QWidget* M) {
    ToucheModal(M, Qt::Key_C, Qt::ControlModifier);
    // The box stays open after a copy.
    EXPECT_TRUE(M->isVisible());
    // Return closes the box; without it AfficherErreur would not come back.
    ToucheModal(M, Qt::Key_Return);
  });
  AfficherErreur("Le fichier d'aide n'existe pas.");
  const QString T = QGuiApplication::clipboard()->text();
  const QString D = QString(27, '-');
  // Four rules of 27 dashes enclose the title, the message and the captions, which makes seven
  // lines, each ended by CR LF. Three spaces follow each caption, even the last.
  EXPECT_EQ(T, D + "\r\nErreur\r\n" + D + "\r\nLe fichier d'aide n'existe pas.\r\n" + D + "\r\nOK   \r\n" + D + "\r\n");
  EXPECT_EQ(T.count("\r\n"), 7);
}

TEST_F(MessageForme, CtrlCSansEsperluetteEtAutresModificateursIgnores) {
  std::unique_ptr<TMessageForme> F(
      CreerMessageForme("Fichier modifié", mtAvertissement, mbOui | mbNon | mbOuiPourTout));
  EXPECT_TRUE(F->TexteCopie().contains("Avertissement\r\n"));
  EXPECT_TRUE(F->TexteCopie().contains("Oui   Non   Oui pour tout   \r\n"));
  EXPECT_TRUE(F->TexteCopie().contains("Fichier modifié\r\n"));

  // A known text is put there first, so that a copy made by Ctrl+Shift+C would show.
  QGuiApplication::clipboard()->setText("avant");
  // Shown without exec, the box does not block, and the test sends it the keys directly.
  F->show();
  QTest::keyClick(F.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
  QTest::keyClick(F.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), F->TexteCopie());
}

TEST_F(MessageForme, TitresEtIconesDesTypes) {
  const struct {
    int Type;
    const char* Titre;
    bool Icone;
  } Cas[] = {{mtAvertissement, "Avertissement", true},
             {mtErreur, "Erreur", true},
             {mtInformation, "Information", true},
             {mtConfirmation, "Confirmation", true},
             {mtPersonnalise, "KOVA", false}};
  // The custom type is the odd one: its title is KOVA and Image stays null, so the icon's size and
  // place are checked only for the others.
  for (const auto& C : Cas) {
    std::unique_ptr<TMessageForme> F(CreerMessageForme("Texte", C.Type, mbOK));
    EXPECT_EQ(F->windowTitle().toStdString(), C.Titre);
    EXPECT_EQ(F->Image != nullptr, C.Icone) << C.Titre;
    if (C.Icone) {
      EXPECT_EQ(F->Image->size(), QSize(32, 32));
      EXPECT_LT(F->Image->x(), F->Etiquette->x());
    }
  }
}

TEST_F(MessageForme, TailleSuitLeTexteEtLesBoutons) {
  const int DemiEcran = QGuiApplication::primaryScreen()->geometry().width() / 2;
  // Ten buttons under a very short text: here the buttons, not the text, decide the width.
  std::unique_ptr<TMessageForme> Court(CreerMessageForme("Oui ?", mtPersonnalise, TousSaufAide));
  int Droite = 0;
  for (auto* B : Court->Boutons) Droite = std::max(Droite, B->geometry().right());
  // QRect::right() is x + width - 1, so a value below width() puts the button's last pixel column
  // inside the box.
  EXPECT_LT(Droite, Court->width());
  EXPECT_GE(Court->Boutons.front()->x(), 0);

  std::unique_ptr<TMessageForme> Une(CreerMessageForme("Une ligne", mtErreur, mbOK));
  std::unique_ptr<TMessageForme> Trois(CreerMessageForme("Une ligne\nDeux\nTrois", mtErreur, mbOK));
  EXPECT_GT(Trois->height(), Une->height());

  std::string Long;
  // 800 characters without a line break: the label has to wrap to stay within half the screen, and
  // its height of more than three lines shows that it did.
  for (int I = 0; I < 200; ++I) Long += "mot ";
  std::unique_ptr<TMessageForme> L(CreerMessageForme(Long, mtErreur, mbOK));
  EXPECT_LE(L->Etiquette->width(), DemiEcran);
  EXPECT_GT(L->Etiquette->height(), 3 * QFontMetrics(L->font()).height());
  // The buttons stand below the text.
  EXPECT_GT(L->Boutons.front()->y(), L->Etiquette->geometry().bottom());
  // Centred on the screen.
  const QRect E = QGuiApplication::primaryScreen()->geometry();
  // The tolerance covers integer halving: on a screen 1920 pixels wide starting at 0, center()
  // gives 959, not 960.
  EXPECT_NEAR(L->x() + L->width() / 2, E.center().x(), 2);
}

TEST_F(MessageForme, TexteAfficheTelQuel) {
  // A message is plain text, never markup.
  std::unique_ptr<TMessageForme> F(CreerMessageForme("<b>gras</b> & <i>x</i>", mtInformation, mbOK));
  EXPECT_EQ(F->Message, "<b>gras</b> & <i>x</i>");
  // The ampersand of a message is kept in the copy, unlike those of the captions.
  EXPECT_TRUE(F->TexteCopie().contains("<b>gras</b> & <i>x</i>\r\n"));
}

TEST_F(MessageForme, UneBoiteMontreePendantLaPatiencePasseAuDessus) {
  // The progress window stays on top, centred as the box is: a box shown
  // while it is up must come over it, and answer.
  bool DessusSansPatience = true;
  QuandModal([&](QWidget* M) {
    // The flag is read while the box is up. Its variable starts at the opposite of the expected
    // value, so an action that never ran would fail the test too.
    DessusSansPatience = M->windowFlags() & Qt::WindowStaysOnTopHint;
    ToucheModal(M, Qt::Key_Return);
  });
  AfficherErreur("Avant");
  EXPECT_FALSE(DessusSansPatience);

  // Work still shorter than the progress window's minimum duration: no
  // window to come over, and the box answers the keys (the input dropped
  // while the window waits is that of the windows open before).
  DemarrerPatience("Vérification en cours", 3);
  bool DessusEnAttente = true, ActiveEnAttente = false;
  QuandModal([&](QWidget* M) {
    DessusEnAttente = M->windowFlags() & Qt::WindowStaysOnTopHint;
    ActiveEnAttente = M->isEnabled();
    ToucheModal(M, Qt::Key_Return);
  });
  EXPECT_TRUE(DemanderConfirmation("Continuer ?"));
  EXPECT_FALSE(DessusEnAttente);
  EXPECT_TRUE(ActiveEnAttente);
  // The first wait ends before the duration changes, so the next one starts afresh with 0.
  TerminerPatience();

  // With no minimum duration the progress window does not hold back, and the next box must carry
  // the stay-on-top flag to come over it.
  TPatienceQt::SetDureeMinimale(0);
  DemarrerPatience("Vérification en cours", 3);
  bool Dessus = false, Active = false;
  QuandModal([&](QWidget* M) {
    Dessus = M->windowFlags() & Qt::WindowStaysOnTopHint;
    Active = M->isEnabled();
    ToucheModal(M, Qt::Key_Return);
  });
  EXPECT_TRUE(DemanderConfirmation("Continuer ?"));
  EXPECT_TRUE(Dessus);
  // The box must also stay enabled, or it could not take the Return that closes it.
  EXPECT_TRUE(Active);
  TerminerPatience();
}

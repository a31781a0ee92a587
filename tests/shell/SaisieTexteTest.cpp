/*
 * Drives the rich text entry dialog through its real buttons, menu actions and keys, then checks
 * what reached the caller's stream. In each test a handler is registered first, then
 * SaisirTexteRiche opens the dialog and blocks while the handler edits the text and closes it. The
 * same TFluxMemoire carries the text in and out, so the expectations after the call read the
 * result from it.
 */
#include <QAction>
#include <QClipboard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/Flux.h"
#include "SupportSaisie.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "shell/SaisieTexte.h"

namespace {

using SaisieTexte = TestSaisie;

TFluxMemoire FluxDe(const std::string& Octets) {
  TFluxMemoire F;
  F.EcrireOctets(Octets);
  return F;
}

// Clicks near the top left corner, then runs the pending events, so that whatever the click queued
// has taken effect before the next expectation.
void Relacher(TKOVASpeedButton* B) {
  QTest::mouseClick(B, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QCoreApplication::processEvents();
}

}  // namespace

TEST_F(SaisieTexte, TexteEditeRenduEnRTFStable) {
  TFluxMemoire Flux = FluxDe("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Merci de votre visite\\par}");
  // The handler must be in place before SaisirTexteRiche, which returns only once the dialog is
  // closed. A failed ASSERT inside it returns from the handler only, not from the test.
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieTexte>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->windowTitle(), QStringLiteral("Pied de facture"));
    EXPECT_EQ(F->size(), QSize(589, 336));
    EXPECT_TRUE(F->RETexte->toPlainText().startsWith(QStringLiteral("Merci de votre visite")));
    // Loading the stream must not count as an edit.
    EXPECT_FALSE(F->RETexte->document()->isModified());
    // Nothing selected: the clipboard commands are off.
    EXPECT_FALSE(F->Copier->isEnabled());
    // "Merci" in bold, the paragraph centred.
    QTextCursor C(F->RETexte->document());
    // NextWord stops at the start of the following word, so the selection runs from 0 to 6 and
    // takes the space after "Merci" with it.
    C.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    F->RETexte->setTextCursor(C);
    EXPECT_TRUE(F->Copier->isEnabled() && F->Couper->isEnabled() && F->Supprimer->isEnabled());
    Relacher(F->BtnGras);
    Relacher(F->BtnCentre);
    EXPECT_TRUE(F->BtnCentre->Down());
    F->RETexte->moveCursor(QTextCursor::End);
    QTest::keyClicks(F->RETexte, QStringLiteral("Au revoir"));
    Clic(F->BtnValider);
  });
  ASSERT_TRUE(SaisirTexteRiche("Pied de facture", Flux, 0));
  const std::string Rtf = Flux.Texte();
  ASSERT_TRUE(EstRTF(Rtf));
  QTextDocument Lu;
  ASSERT_TRUE(LireRTF(Rtf, Lu));
  EXPECT_TRUE(Lu.toPlainText().contains(QStringLiteral("Au revoir")));
  QTextCursor C(&Lu);
  // A cursor reports the format of the character before it: position 2 looks at the "e" of
  // "Merci", position 8 at the "e" of "de", the first word past the bold.
  C.setPosition(2);
  EXPECT_EQ(C.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(C.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  C.setPosition(8);
  EXPECT_NE(C.charFormat().fontWeight(), QFont::Bold);
  // Written, read back and written again: the same bytes.
  EXPECT_EQ(EcrireRTF(Lu), Rtf);

  // "Annuler" leaves the stream as it was.
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieTexte>(M);
    ASSERT_NE(F, nullptr);
    F->Nouveau->trigger();
    EXPECT_TRUE(F->RETexte->toPlainText().isEmpty());
    Clic(F->BtnAnnuler);
  });
  EXPECT_FALSE(SaisirTexteRiche("Pied de facture", Flux, 0));
  EXPECT_EQ(Flux.Texte(), Rtf);
}

// A key, a paste or a drop that would put the text past its limit is refused
// whole in one box, the text as it was: never cut to what fits.
TEST_F(SaisieTexte, LongueurMaximaleEtPressePapiers) {
  const std::string Boite = MessageTexteTropLong(6);
  TFluxMemoire Flux = FluxDe("abc");  // plain text is read as such
  Messages.Vider();
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSaisieTexte>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->RETexte->toPlainText(), QStringLiteral("abc"));
    F->RETexte->moveCursor(QTextCursor::End);
    QTest::keyClicks(F->RETexte, QStringLiteral("defgh"));
    EXPECT_EQ(F->RETexte->toPlainText(), QStringLiteral("abcdef"));
    // Three characters are there and three more fit: "d", "e" and "f" go in, "g" and "h" are each
    // refused, hence two boxes.
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>(2, Boite)) << "each key refused";
    Messages.Vider();
    // Cut takes the text away as plain text; paste puts it back.
    F->ToutSelectionner->trigger();
    F->Couper->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abcdef"));
    EXPECT_TRUE(F->RETexte->toPlainText().isEmpty());
    EXPECT_FALSE(F->Copier->isEnabled());
    F->Coller->trigger();
    EXPECT_EQ(F->RETexte->toPlainText(), QStringLiteral("abcdef"));
    EXPECT_TRUE(Messages.Textes().empty());
    // Pastes by the menu and by the keyboard, at the end or over a
    // selection, on "abcd".
    F->RETexte->setTextCursor([&] {
      QTextCursor K = F->RETexte->textCursor();
      K.setPosition(4);
      K.setPosition(6, QTextCursor::KeepAnchor);
      return K;
    }());
    F->Supprimer->trigger();
    ASSERT_EQ(F->RETexte->toPlainText(), QStringLiteral("abcd"));
    // Each case starts from the text the one before it left, so their order matters. The length
    // that counts is the text less the selection plus the paste: "XYZ" over two of "abcd" gives 4
    // - 2 + 3 = 5 and goes in, "WXYZ" over two of "abXYZ" gives 5 - 2 + 4 = 7 and is refused.
    const struct {
      const char* Quoi;
      bool Menu;
      int Du, Au;  // the selection pasted over
      QString Colle, Apres;
    } Cas[] = {
        {"menu, two of three would fit", true, 4, 4, QStringLiteral("XYZ"), QStringLiteral("abcd")},
        {"keyboard, two of three would fit", false, 4, 4, QStringLiteral("XYZ"), QStringLiteral("abcd")},
        {"keyboard over a selection, fits", false, 2, 4, QStringLiteral("XYZ"), QStringLiteral("abXYZ")},
        {"menu over a selection, one too many", true, 0, 2, QStringLiteral("WXYZ"), QStringLiteral("abXYZ")},
        {"menu, fits to the last character", true, 5, 5, QStringLiteral("!"), QStringLiteral("abXYZ!")},
        {"keyboard, nothing fits", false, 6, 6, QStringLiteral("?"), QStringLiteral("abXYZ!")},
    };
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Quoi);
      Messages.Vider();
      const QString Avant = F->RETexte->toPlainText();
      QTextCursor K = F->RETexte->textCursor();
      K.setPosition(C.Du);
      K.setPosition(C.Au, QTextCursor::KeepAnchor);
      F->RETexte->setTextCursor(K);
      QApplication::clipboard()->setText(C.Colle);
      if (C.Menu)
        F->Coller->trigger();
      else
        QTest::keyClick(F->RETexte, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(F->RETexte->toPlainText(), C.Apres);
      // A refusal is recognised by the expected text being the text before the paste, so an
      // accepted case has to change the text.
      const bool Refuse = C.Apres == Avant;
      EXPECT_EQ(Messages.Textes(), Refuse ? std::vector<std::string>{Boite} : std::vector<std::string>{});
    }
    Clic(F->BtnValider);
  });
  ASSERT_TRUE(SaisirTexteRiche("Texte", Flux, 6));
  QTextDocument Lu;
  LireRTF(Flux.Texte(), Lu);
  EXPECT_EQ(Lu.toPlainText(), QStringLiteral("abXYZ!"));
}

/*
 * Edits a rich text in a dialog and hands it back as RTF. SaisirTexteRiche loads a stream into the
 * editor, runs the dialog and rewrites the stream only on OK. The length limit is held at two
 * levels: Admet refuses typed keys, pastes and drops before they reach the document, and
 * LimiterLongueur trims what still got in, using the position and size noted by the contentsChange
 * handler. FLimitation suspends both while the code itself changes the text.
 */
#include "shell/SaisieTexte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TexteSaisi.h"

namespace {

// Side of the square tool buttons; the bar is 4 pixels higher, for its 2-pixel margins above and
// below.
constexpr int TailleBouton = 20;

// A tool-bar picture: a letter in its style, or the lines of an alignment.
QPixmap ImageLettre(const QString& Lettre, bool Gras, bool Italique, bool Souligne) {
  QPixmap Pix(16, 16);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  QFont F(QStringLiteral("Times New Roman"));
  F.setPixelSize(14);
  F.setBold(Gras);
  F.setItalic(Italique);
  F.setUnderline(Souligne);
  P.setFont(F);
  P.setPen(Qt::black);
  P.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, Lettre);
  return Pix;
}

// Five strokes alternate between 12 and 8 pixels, at heights 3, 5, 7, 9 and 11. The short ones
// show the alignment: they start at x = 2 on the left, at (16 - 8) / 2 = 4 when centred and at 14
// - 8 = 6 on the right, while the long ones start at 2 in all three pictures.
QPixmap ImageAlignement(Qt::Alignment A) {
  QPixmap Pix(16, 16);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setPen(Qt::black);
  for (int i = 0; i < 5; ++i) {
    const int L = (i % 2 == 0) ? 12 : 8;
    const int X = A == Qt::AlignLeft ? 2 : A == Qt::AlignRight ? 14 - L : (16 - L) / 2;
    P.drawLine(X, 3 + 2 * i, X + L - 1, 3 + 2 * i);
  }
  return Pix;
}

}  // namespace

namespace {

// The text edit, whose pastes and drops the form may refuse whole.
class TEditTexte : public QTextEdit {
public:
  using QTextEdit::QTextEdit;
  // Asked with the plain text about to be inserted; when it is not set, everything is let in.
  std::function<bool(const QString&)> Admet;

protected:
  // Qt routes keyboard pastes and drops through this method, so one test here covers both.
  // Returning without calling the base leaves the document and its selection untouched.
  void insertFromMimeData(const QMimeData* Source) override {
    if (Source && Admet && !Admet(Source->text())) return;
    QTextEdit::insertFromMimeData(Source);
  }
};

}  // namespace

TFicheSaisieTexte::TFicheSaisieTexte(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  // A single border without border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Edition du pied de page :"));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);

  MainMenu = new QMenuBar(PanelPrincipal);
  QMenu* Fichier = MainMenu->addMenu(QStringLiteral("Fichier"));
  Nouveau = Fichier->addAction(QStringLiteral("Nouveau..."));
  Ouvrir = Fichier->addAction(QStringLiteral("Ouvrir..."));
  QMenu* Editer = MainMenu->addMenu(QStringLiteral("Editer"));
  Couper = Editer->addAction(QStringLiteral("Couper"));
  Copier = Editer->addAction(QStringLiteral("Copier"));
  Coller = Editer->addAction(QStringLiteral("Coller"));
  Supprimer = Editer->addAction(QStringLiteral("Supprimer"));
  Editer->addSeparator();
  ToutSelectionner = Editer->addAction(QStringLiteral("Tout sélectionner"));
  V->addWidget(MainMenu);

  ToolBar = new QWidget(PanelPrincipal);
  ToolBar->setFixedHeight(TailleBouton + 4);
  auto* B = new QHBoxLayout(ToolBar);
  B->setContentsMargins(2, 2, 2, 2);
  B->setSpacing(1);
  auto Bouton = [&](const QPixmap& Image, const QString& Conseil) {
    auto* S = new TKOVASpeedButton(ToolBar);
    S->SetFlat(true);
    S->setFixedSize(TailleBouton, TailleBouton);
    S->SetGlyph(Image);
    S->setToolTip(Conseil);
    B->addWidget(S);
    return S;
  };
  BtnPolice = Bouton(ImageLettre(QStringLiteral("A"), true, false, false), QStringLiteral("Modifier la police..."));
  B->addSpacing(6);
  BtnGras = Bouton(ImageLettre(QStringLiteral("G"), true, false, false), QStringLiteral("Style gras"));
  BtnItalique = Bouton(ImageLettre(QStringLiteral("I"), false, true, false), QStringLiteral("Style italique"));
  BtnSouligne = Bouton(ImageLettre(QStringLiteral("S"), false, false, true), QStringLiteral("Style souligné"));
  B->addSpacing(6);
  BtnGauche = Bouton(ImageAlignement(Qt::AlignLeft), QStringLiteral("Aligner à gauche"));
  BtnCentre = Bouton(ImageAlignement(Qt::AlignHCenter), QStringLiteral("Centrer"));
  BtnDroite = Bouton(ImageAlignement(Qt::AlignRight), QStringLiteral("Aligner à droite"));
  B->addStretch(1);
  // The styles toggle on their own; the alignments are one group.
  for (TKOVASpeedButton* S : {BtnGras, BtnItalique, BtnSouligne}) {
    S->SetAllowAllUp(true);
    // Gives groups 1, 2 and 3 to bold, italic and underline, so pressing one does not release
    // another; italic, for instance, gets 1 + 1 + 0 = 2. The alignments share group 4, so one
    // replaces another.
    S->SetGroupIndex(1 + (S == BtnItalique) + 2 * (S == BtnSouligne));
  }
  for (TKOVASpeedButton* S : {BtnGauche, BtnCentre, BtnDroite}) S->SetGroupIndex(4);
  V->addWidget(ToolBar);

  auto* Edit = new TEditTexte(PanelPrincipal);
  Edit->Admet = [this](const QString& Ajout) { return Admet(Ajout); };
  RETexte = Edit;
  RETexte->setFrameShape(QFrame::NoFrame);
  // Pastes and drops come in as plain text, which is also what Admet measures.
  RETexte->setAcceptRichText(false);
  RETexte->installEventFilter(this);
  // In a scroll area the mouse events go to the viewport, so a filter on the edit alone would miss
  // the button releases.
  RETexte->viewport()->installEventFilter(this);
  V->addWidget(RETexte, 1);

  connect(Nouveau, &QAction::triggered, this, [this] {
    RETexte->clear();
    ActualiserCommandes();
  });
  connect(Ouvrir, &QAction::triggered, this, [this] {
    const QString Chemin = QFileDialog::getOpenFileName(
        this, QString(), QString(), QStringLiteral("Fcihiers texte (*.txt);;Tous les fichiers (*)"));
    if (!Chemin.isEmpty()) ChargerFichier(Chemin);
    ActualiserCommandes();
  });
  connect(Couper, &QAction::triggered, this, [this] {
    // Only plain text goes to the clipboard. Passing through the selection fragment gives ordinary
    // line breaks, where QTextCursor::selectedText would give Unicode paragraph separators.
    QApplication::clipboard()->setText(RETexte->textCursor().selection().toPlainText());
    RETexte->textCursor().removeSelectedText();
    ActualiserCommandes();
  });
  connect(Copier, &QAction::triggered, this, [this] {
    QApplication::clipboard()->setText(RETexte->textCursor().selection().toPlainText());
    ActualiserCommandes();
  });
  connect(Coller, &QAction::triggered, this, [this] {
    const QMimeData* D = QApplication::clipboard()->mimeData();
    // This inserts through the cursor and so bypasses insertFromMimeData, hence its own call to
    // Admet. insertText replaces the selection, as Admet assumes in its count.
    if (D && D->hasText() && Admet(D->text())) RETexte->textCursor().insertText(D->text());
    ActualiserCommandes();
  });
  connect(Supprimer, &QAction::triggered, this, [this] {
    RETexte->textCursor().removeSelectedText();
    ActualiserCommandes();
  });
  connect(ToutSelectionner, &QAction::triggered, this, [this] {
    RETexte->setFocus(Qt::OtherFocusReason);
    RETexte->selectAll();
    ActualiserCommandes();
  });
  BtnPolice->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { BtnPoliceClick(); };
  for (TKOVASpeedButton* S : {BtnGras, BtnItalique, BtnSouligne})
    S->OnMouseUp = [this, S](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Style(S); };
  BtnGauche->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Aligner(Qt::AlignLeft); };
  BtnCentre->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Aligner(Qt::AlignHCenter);
  };
  BtnDroite->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Aligner(Qt::AlignRight);
  };
  // Qt emits contentsChange before textChanged, so the position and the number of characters added
  // are already noted when LimiterLongueur runs. Keep the two connections together: textChanged
  // carries no such details.
  connect(RETexte->document(), &QTextDocument::contentsChange, this, [this](int Position, int, int Ajoutes) {
    FPositionAjout = Position;
    FAjoutes = Ajoutes;
  });
  connect(RETexte, &QTextEdit::textChanged, this, [this] { LimiterLongueur(); });
  connect(RETexte, &QTextEdit::selectionChanged, this, [this] { ActualiserCommandes(); });
  SurAffichage = [this](QObject*) {
    // Loading also sets the document's modified flag; clearing it on display makes it tell only of
    // later changes.
    RETexte->document()->setModified(false);
    RETexte->setFocus(Qt::OtherFocusReason);
  };
  resize(589, 336);
  ActualiserCommandes();
}

// With FLimitation set, a text longer than the limit is loaded whole instead of being trimmed. The
// undo history is then emptied, so that undoing cannot go back to the state before the load.
void TFicheSaisieTexte::Charger(const std::string& Octets) {
  FLimitation = true;
  LireRTF(Octets, *RETexte->document());
  FLimitation = false;
  RETexte->document()->clearUndoRedoStacks();
  ActualiserCommandes();
}

std::string TFicheSaisieTexte::Contenu() const { return EcrireRTF(*RETexte->document()); }

bool TFicheSaisieTexte::ChargerFichier(const QString& Chemin) {
  QFile F(Chemin);
  if (!F.open(QIODevice::ReadOnly)) return false;
  const QByteArray Octets = F.readAll();
  // The size is passed explicitly, so a zero byte in the file does not end the text early.
  Charger(std::string(Octets.constData(), size_t(Octets.size())));
  return true;
}

void TFicheSaisieTexte::ActualiserCommandes() {
  const bool Selection = RETexte->textCursor().hasSelection();
  for (QAction* A : {Copier, Couper, Supprimer}) A->setEnabled(Selection);
}

void TFicheSaisieTexte::BtnPoliceClick() {
  bool Ok = false;
  const QFont Police = QFontDialog::getFont(&Ok, RETexte->currentFont(), this);
  if (!Ok) return;
  if (RETexte->document()->isEmpty())
    RETexte->moveCursor(QTextCursor::Start);
  else
    RETexte->setFocus(Qt::OtherFocusReason);
  // setFont fills in every font property, so family, size and styles all replace those of the
  // selection; the text colour is not part of a font and stays. Without a selection, the merge
  // applies to what is typed next.
  QTextCharFormat F;
  F.setFont(Police);
  RETexte->mergeCurrentCharFormat(F);
}

// Toggles one property from the format at the cursor, so a selection of mixed styles ends up
// uniform. Any weight above Normal counts as bold: a DemiBold text goes back to Normal. The merge
// leaves the other properties alone.
void TFicheSaisieTexte::Style(TKOVASpeedButton* Bouton) {
  const QTextCharFormat Actuel = RETexte->currentCharFormat();
  QTextCharFormat F;
  if (Bouton == BtnGras)
    F.setFontWeight(Actuel.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
  else if (Bouton == BtnItalique)
    F.setFontItalic(!Actuel.fontItalic());
  else
    F.setFontUnderline(!Actuel.fontUnderline());
  RETexte->mergeCurrentCharFormat(F);
}

void TFicheSaisieTexte::Aligner(Qt::Alignment A) { RETexte->setAlignment(A); }

// characterCount includes the final paragraph mark, hence the - 1, and the selection is subtracted
// because the addition replaces it. With a limit of 100, a text of 98 and 3 characters selected, 5
// more give 98 - 3 + 5 = 100 and pass; 6 give 101 and are refused.
bool TFicheSaisieTexte::Admet(const QString& Ajout) {
  if (LongueurMax <= 0 || FLimitation) return true;
  const QTextCursor C = RETexte->textCursor();
  const int Apres = RETexte->document()->characterCount() - 1 - (C.selectionEnd() - C.selectionStart()) +
                    static_cast<int>(Ajout.size());
  if (Apres <= LongueurMax) return true;
  // Refused whole, never cut: the text stays as it was.
  AfficherErreur(MessageTexteTropLong(static_cast<size_t>(LongueurMax)));
  return false;
}

// FAjoutes is cleared before any test, so a later textChanged cannot trim on an old record. With a
// limit of 100, 5 characters inserted at position 10 of a text of 97 give 102: the excess is 2,
// and positions 13 to 15 are removed. The cut is bounded by Ajoutes, so it does not reach text
// that stood before the insertion.
void TFicheSaisieTexte::LimiterLongueur() {
  const int Ajoutes = FAjoutes;
  FAjoutes = 0;
  if (FLimitation || LongueurMax <= 0 || Ajoutes <= 0) return;
  QTextDocument* D = RETexte->document();
  const int Exces = D->characterCount() - 1 - LongueurMax;
  if (Exces <= 0) return;
  // What does not fit is dropped from the end of what was typed or pasted.
  FLimitation = true;
  QTextCursor C(D);
  C.setPosition(FPositionAjout + Ajoutes);
  C.setPosition(FPositionAjout + Ajoutes - std::min(Exces, Ajoutes), QTextCursor::KeepAnchor);
  C.removeSelectedText();
  FLimitation = false;
}

bool TFicheSaisieTexte::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == RETexte && E->type() == QEvent::KeyPress) {
    // A key that would put the text past its limit is refused in the box.
    const auto* K = static_cast<QKeyEvent*>(E);
    const QString T = K->text();
    // Enter is named apart because its text is a control character, not a printable one, yet it
    // adds a paragraph that counts as one character. Keys held with Ctrl, Alt or Meta pass
    // unchecked here, as they are mostly commands; text they insert meets the later checks.
    const bool Saisie = !T.isEmpty() && (T[0].isPrint() || K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) &&
                        !(K->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Returning true swallows the key, so the edit does not see it.
    if (Saisie && !Admet(T.left(1))) return true;
  }
  if ((Objet == RETexte || Objet == RETexte->viewport()) &&
      (E->type() == QEvent::KeyRelease || E->type() == QEvent::MouseButtonRelease))
    ActualiserCommandes();
  return TFicheSaisie::eventFilter(Objet, E);
}

// The whole stream is read from its start, wherever its position was. The limit is set after
// loading, and the stream is emptied before writing so that a shorter text leaves no tail of the
// old one. When the dialog is not validated, its bytes stay as they were.
bool SaisirTexteRiche(const std::string& Caption, TFluxMemoire& Flux, int LongueurMax) {
  TFicheSaisieTexte F(FenetreActive());
  F.setWindowTitle(U8(Caption));
  Flux.SetPosition(0);
  F.Charger(Flux.LireOctets(size_t(Flux.Taille())));
  F.LongueurMax = LongueurMax;
  if (F.exec() != mrOK) return false;
  Flux.Vider();
  Flux.EcrireOctets(F.Contenu());
  return true;
}

/*
 * Formats the text of one QTextEdit and carries its content to and from the model's lines. The
 * style, alignment and font buttons change the editor and then call SurStyle, so that the owner
 * can note the change and call Suivre, which reads the format at the cursor back into the buttons.
 * The free functions serve any editor: TexteEditeur and ChargerEditeur are the two directions
 * between a document and RTF lines, the others load a plain file and connect an Edit menu.
 */
#include "exchange/BarreTexte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "model/LignesTexte.h"

TBarreTexte::TBarreTexte(QTextEdit* Edit, QWidget* AOwner) : QWidget(AOwner), EditTexte(Edit) {
  Disposition = new QHBoxLayout(this);
  Disposition->setContentsMargins(2, 2, 2, 2);
  Disposition->setSpacing(2);
  BtnPolice = Bouton(QStringLiteral("Police..."), QStringLiteral("Modifier la police..."), false);
  BtnEntete = Bouton(QStringLiteral("Entête"), QStringLiteral("Afficher l'entête"), true);
  BtnGras = Bouton(QStringLiteral("G"), QStringLiteral("Style gras"), true);
  BtnItalique = Bouton(QStringLiteral("I"), QStringLiteral("Style italique"), true);
  BtnSouligne = Bouton(QStringLiteral("S"), QStringLiteral("Style souligné"), true);
  BtnGauche = Bouton(QStringLiteral("Gauche"), QStringLiteral("Aligner à gauche"), true);
  BtnCentre = Bouton(QStringLiteral("Centre"), QStringLiteral("Centrer"), true);
  BtnDroite = Bouton(QStringLiteral("Droite"), QStringLiteral("Aligner à droite"), true);
  QFont F = BtnGras->font();
  F.setBold(true);
  BtnGras->setFont(F);
  F.setBold(false);
  F.setItalic(true);
  BtnItalique->setFont(F);
  F.setItalic(false);
  F.setUnderline(true);
  BtnSouligne->setFont(F);
  Disposition->addStretch(1);

  connect(BtnPolice, &QToolButton::clicked, this, [this] {
    QFont P = EditTexte->currentFont();
    if (ChoisirPolice()(P, this)) AppliquerPolice(P);
  });
  connect(BtnEntete, &QToolButton::clicked, this, [this] {
    if (SurEntete) SurEntete();
  });
  connect(BtnGras, &QToolButton::clicked, this, [this] { Basculer(0); });
  connect(BtnItalique, &QToolButton::clicked, this, [this] { Basculer(1); });
  connect(BtnSouligne, &QToolButton::clicked, this, [this] { Basculer(2); });
  connect(BtnGauche, &QToolButton::clicked, this, [this] { Aligner(Qt::AlignLeft); });
  connect(BtnCentre, &QToolButton::clicked, this, [this] { Aligner(Qt::AlignHCenter); });
  connect(BtnDroite, &QToolButton::clicked, this, [this] { Aligner(Qt::AlignRight); });
}

// One function for the whole program, returned by reference: assigning to it replaces the dialog
// for all toolbars. The default writes the font only when the dialog is accepted.
std::function<bool(QFont&, QWidget*)>& TBarreTexte::ChoisirPolice() {
  static std::function<bool(QFont&, QWidget*)> f = [](QFont& P, QWidget* Parent) {
    bool Ok = false;
    const QFont R = QFontDialog::getFont(&Ok, P, Parent);
    if (Ok) P = R;
    return Ok;
  };
  return f;
}

QToolButton* TBarreTexte::Bouton(const QString& Texte, const QString& Aide, bool Bascule) {
  auto* B = new QToolButton(this);
  B->setText(Texte);
  B->setToolTip(Aide);
  B->setCheckable(Bascule);
  B->setFocusPolicy(Qt::NoFocus);
  B->setMinimumWidth(26);
  Disposition->addWidget(B);
  return B;
}

void TBarreTexte::AppliquerPolice(const QFont& Police) {
  QTextCharFormat F;
  F.setFont(Police);
  const bool Sel = EditTexte->textCursor().hasSelection();
  EditTexte->mergeCurrentCharFormat(F);
  if (SurStyle) SurStyle(Sel);
}

void TBarreTexte::Basculer(int Style) {
  QTextCharFormat F;
  const QTextCharFormat C = EditTexte->currentCharFormat();
  // F holds only the property being switched, so the merge leaves the others alone. Any weight
  // above normal counts as bold: 700 gives 400, and 400 gives 700.
  if (Style == 0) F.setFontWeight(C.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
  if (Style == 1) F.setFontItalic(!C.fontItalic());
  if (Style == 2) F.setFontUnderline(!C.fontUnderline());
  const bool Sel = EditTexte->textCursor().hasSelection();
  EditTexte->mergeCurrentCharFormat(F);
  if (SurStyle) SurStyle(Sel);
}

void TBarreTexte::Aligner(Qt::Alignment A) {
  const bool Sel = EditTexte->textCursor().hasSelection();
  EditTexte->setAlignment(A);
  if (SurStyle) SurStyle(Sel);
}

void TBarreTexte::Suivre(bool AvecEntete) {
  const QTextCharFormat C = EditTexte->currentCharFormat();
  // setChecked raises toggled, not clicked, so following the cursor never applies a style.
  BtnGras->setChecked(C.fontWeight() > QFont::Normal);
  BtnItalique->setChecked(C.fontItalic());
  BtnSouligne->setChecked(C.fontUnderline());
  const Qt::Alignment A = EditTexte->alignment() & Qt::AlignHorizontal_Mask;
  BtnCentre->setChecked(A & Qt::AlignHCenter);
  BtnDroite->setChecked((A & Qt::AlignRight) && !(A & Qt::AlignHCenter));
  // The left button stands for all that is neither centred nor right, justified text included.
  BtnGauche->setChecked(!BtnCentre->isChecked() && !BtnDroite->isChecked());
  BtnEntete->setChecked(AvecEntete);
}

std::vector<std::string> TexteEditeur(const QTextEdit& Edit) { return TexteVersLignes(EcrireRTF(*Edit.document())); }

void ChargerEditeur(QTextEdit& Edit, const std::vector<std::string>& Lignes) {
  // The editor's signals are held back so that loading is not taken for typing; the caller
  // refreshes its own state afterwards. The former blocked state is put back, which lets calls
  // nest.
  const bool Bloque = Edit.blockSignals(true);
  LireRTF(LignesVersTexte(Lignes), *Edit.document());
  Edit.document()->setModified(false);
  Edit.blockSignals(Bloque);
}

bool OuvrirFichierTexte(QTextEdit& Edit, QWidget* Parent, const QString& Filtre) {
  const QString Chemin = QFileDialog::getOpenFileName(Parent, QString(), QString(), Filtre);
  if (Chemin.isEmpty()) return false;
  QFile F(Chemin);
  if (!F.open(QIODevice::ReadOnly)) return false;
  // At most 16 x 1,048,576 = 16,777,216 bytes are read; what follows in a longer file is left out.
  const QByteArray Octets = F.read(int64_t(16) << 20);
  Edit.setPlainText(VersQString(std::string(Octets.constData(), static_cast<size_t>(Octets.size()))));
  return true;
}

void BrancherMenuEdition(QTextEdit* Edit, QAction* Couper, QAction* Copier, QAction* Coller, QAction* Supprimer,
                         QAction* ToutSelectionner) {
  // Edit is the context of each connection, so they end with it and the captured pointer is not
  // used afterwards. textCursor gives a copy, but removing through it still edits the document.
  QObject::connect(Couper, &QAction::triggered, Edit, [Edit] {
    QApplication::clipboard()->setText(Edit->textCursor().selection().toPlainText());
    Edit->textCursor().removeSelectedText();
  });
  QObject::connect(Copier, &QAction::triggered, Edit,
                   [Edit] { QApplication::clipboard()->setText(Edit->textCursor().selection().toPlainText()); });
  QObject::connect(Coller, &QAction::triggered, Edit, [Edit] {
    const QString T = QApplication::clipboard()->text();
    if (!T.isEmpty()) Edit->insertPlainText(T);
  });
  QObject::connect(Supprimer, &QAction::triggered, Edit, [Edit] { Edit->textCursor().removeSelectedText(); });
  QObject::connect(ToutSelectionner, &QAction::triggered, Edit, &QTextEdit::selectAll);
}

#include "LibKOVA/controls/MessageForme.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <array>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/KitEcran.h"

namespace {

constexpr int NOMBRE_BOUTONS = 11;
// Positions in the two tables below and bit numbers in the mask; reordering a table means changing
// these too.
constexpr int NUM_OUI = 0, NUM_NON = 1, NUM_OK = 2, NUM_ANNULER = 3, NUM_RETENTER = 5, NUM_AIDE = 10;

const char* const LEGENDES[NOMBRE_BOUTONS] = {
    "&Oui",           "&Non",           "OK",    "Annuler", "&Abandonner", "&Retenter", "&Ignorer", "&Tous",
    "Non &pour tout", "O&ui pour tout", "&Aide",
};
// Same order as LEGENDES. The help button has mrAucun because its click opens the help rather than
// giving an answer.
const int RESULTATS[NOMBRE_BOUTONS] = {mrOui,     mrNon,  mrOK,          mrAnnuler,     mrAbandonner, mrRetenter,
                                       mrIgnorer, mrTous, mrNonPourTout, mrOuiPourTout, mrAucun};

// Measured caption width of each button kind, filled on first use and kept
// for the life of the program.
std::array<int, NOMBRE_BOUTONS> gLargeurLegende{};

const int TEXTE_DRAPEAUX = Qt::TextWordWrap | Qt::TextExpandTabs;

// The message, drawn with the very flags it was measured with, so that it
// wraps exactly where the box's size expects; plain text always.
class TEtiquetteMessage : public QWidget {
public:
  TEtiquetteMessage(const QString& T, QWidget* Parent) : QWidget(Parent), Texte(T) {}
  QString Texte;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.setPen(palette().color(QPalette::WindowText));
    // The text alignment has to be chosen here: CreerMessageForme mirrors the label's position for
    // right-to-left layouts, not what is drawn inside it.
    const int Alignement = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    P.drawText(rect(), TEXTE_DRAPEAUX | Alignement, Texte);
  }
};

QStyle::StandardPixmap IconeType(int Type) {
  switch (Type) {
    case mtAvertissement: return QStyle::SP_MessageBoxWarning;
    case mtErreur: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
  }
}

// The product is taken in 64 bits so it cannot overflow before the division. The result is
// truncated: MulDiv(50, 7, 4) is 350 / 4 = 87. A zero divisor gives 0.
int MulDiv(int A, int B, int C) { return C == 0 ? 0 : int(int64_t(A) * B / C); }

}  // namespace

QString LegendeBouton(int Numero) {
  return Numero >= 0 && Numero < NOMBRE_BOUTONS ? QString::fromUtf8(LEGENDES[Numero]) : QString();
}

int ResultatBouton(int Numero) { return Numero >= 0 && Numero < NOMBRE_BOUTONS ? RESULTATS[Numero] : mrAucun; }

QString TitreMessage(int Type) {
  switch (Type) {
    case mtAvertissement: return QStringLiteral("Avertissement");
    case mtErreur: return QStringLiteral("Erreur");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirmation");
    default: return QGuiApplication::applicationDisplayName();
  }
}

TMessageForme::TMessageForme(QWidget* AOwner) : QDialog(AOwner) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  FondBlanc(this);
  setLayoutDirection(QGuiApplication::layoutDirection());
}

// Qt also calls reject when the title bar's close button is used, so closing the box that way
// answers mrAnnuler.
void TMessageForme::reject() { done(mrAnnuler); }

// Captions lose their & shortcut marks and are followed by three spaces, in the order the buttons
// were added: a yes/no box ends with "Oui   Non   " between two dashed lines.
QString TMessageForme::TexteCopie() const {
  const QString Trait = QString(27, QLatin1Char('-'));
  const QString FinLigne = QStringLiteral("\r\n");
  QString Legendes;
  for (const TKOVABitBtn* B : Boutons) Legendes += QString(B->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
  return Trait + FinLigne + Titre + FinLigne + Trait + FinLigne + Message + FinLigne + Trait + FinLigne + Legendes +
         FinLigne + Trait + FinLigne;
}

void TMessageForme::keyPressEvent(QKeyEvent* E) {
  // The keypad flag is dropped so that it does not defeat the exact modifier comparisons below.
  const Qt::KeyboardModifiers Mod = E->modifiers() & ~Qt::KeypadModifier;
  if (E->key() == Qt::Key_C && Mod == Qt::ControlModifier) {
    QApplication::beep();
    if (QClipboard* C = QGuiApplication::clipboard()) C->setText(TexteCopie());
    E->accept();
    return;
  }
  // Clicking the cancel button runs the same path as the mouse. In a yes/no box that button is
  // Non; without a cancel button, Escape falls back to reject.
  if (E->key() == Qt::Key_Escape && Mod == Qt::NoModifier) {
    if (BoutonAnnuler)
      BoutonAnnuler->click();
    else
      reject();
    E->accept();
    return;
  }
  QDialog::keyPressEvent(E);
}

// The box has no parent and is not deleted on closing, so the caller owns it and can still read it
// afterwards. The form is returned without being shown.
TMessageForme* CreerMessageForme(const std::string& Texte, int Type, uint32_t BoutonsChoisis) {
  auto* F = new TMessageForme(nullptr);
  F->setAttribute(Qt::WA_DeleteOnClose, false);
  // The progress window stays on top of the program's windows, centred like
  // the box: a box shown during a long operation must come over it, not
  // under it, or its text and buttons could not be seen.
  if (const TFichePatience* P = FichePatienceQt(); P && P->isVisible())
    F->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  F->setFont(QApplication::font("QMessageBox"));
  F->Message = QString::fromStdString(Texte);
  F->Titre = TitreMessage(Type);
  F->setWindowTitle(F->Titre);

  // Dialog units from the average width of the 52 letters and the height of
  // that line.
  const QFontMetrics FM(F->font());
  const QString Alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // At least 1, so that no measure collapses to 0. If the 52 letters take 364 pixels and the line
  // is 16 high, CarL is 7 and CarH 16: margins are 14 and 16, buttons at least 87 by 28, with 7
  // between them.
  const int CarL = std::max(1, FM.horizontalAdvance(Alphabet) / 52);
  const int CarH = std::max(1, FM.height());
  const int MargeH = MulDiv(8, CarL, 4), MargeV = MulDiv(8, CarH, 8);
  const int EspaceH = MulDiv(10, CarL, 4), EspaceV = MulDiv(10, CarH, 8);
  const int HauteurBouton = MulDiv(14, CarH, 8), EspaceBouton = MulDiv(4, CarL, 4);

  int LargeurBouton = MulDiv(50, CarL, 4);
  int NombreBoutons = 0;
  for (int I = 0; I < NOMBRE_BOUTONS; ++I) {
    if (!(BoutonsChoisis & (1u << I))) continue;
    ++NombreBoutons;
    // 0 means not yet measured. The width comes from the font of the first box that uses this
    // button, with 8 pixels of room. All buttons of a box then share the widest width.
    if (gLargeurLegende[I] == 0) gLargeurLegende[I] = FM.size(Qt::TextShowMnemonic, LegendeBouton(I)).width() + 8;
    LargeurBouton = std::max(LargeurBouton, gLargeurLegende[I]);
  }

  const QScreen* Ecran = QGuiApplication::primaryScreen();
  const QRect RectEcran = Ecran ? Ecran->geometry() : QRect(0, 0, 1024, 768);
  // Text wraps at half the screen's width; the zero height does not limit it, as the rectangle
  // grows to hold the lines. Only its size is used afterwards.
  QRect RectTexte = FM.boundingRect(QRect(0, 0, RectEcran.width() / 2, 0), TEXTE_DRAPEAUX, F->Message);
  RectTexte.moveTopLeft(QPoint(0, 0));

  // Types outside this range get no icon, and the text then starts at the margin.
  const bool AvecIcone = Type >= mtAvertissement && Type <= mtConfirmation;
  int LargeurIconeTexte = RectTexte.width();
  int HauteurIconeTexte = RectTexte.height();
  if (AvecIcone) {
    LargeurIconeTexte += 32 + EspaceH;
    HauteurIconeTexte = std::max(HauteurIconeTexte, 32);
  }
  // Two buttons of 87 with a gap of 7 take 181. Zero is handled apart, or the gap count would be
  // -1.
  const int LargeurGroupe = NombreBoutons > 0 ? NombreBoutons * LargeurBouton + (NombreBoutons - 1) * EspaceBouton : 0;
  const int LargeurClient = std::max(LargeurIconeTexte, LargeurGroupe) + 2 * MargeH;
  const int HauteurClient = HauteurIconeTexte + HauteurBouton + EspaceV + 2 * MargeV;
  F->setFixedSize(LargeurClient, HauteurClient);
  F->move(RectEcran.left() + RectEcran.width() / 2 - LargeurClient / 2,
          RectEcran.top() + RectEcran.height() / 2 - HauteurClient / 2);

  const bool DroiteAGauche = F->layoutDirection() == Qt::RightToLeft;
  // Positions are worked out left to right and mirrored here when needed: in a client area 300
  // wide, an icon at 14 and 32 wide goes to 300 - 14 - 32 = 254.
  auto Placer = [&](QWidget* W, int X, int Y, int L, int H) {
    W->setGeometry(DroiteAGauche ? LargeurClient - X - L : X, Y, L, H);
  };

  int XTexte = MargeH;
  if (AvecIcone) {
    F->Image = new QLabel(F);
    F->Image->setPixmap(F->style()->standardIcon(IconeType(Type), nullptr, F).pixmap(32, 32));
    Placer(F->Image, MargeH, MargeV, 32, 32);
    XTexte += 32 + EspaceH;
  }
  F->Etiquette = new TEtiquetteMessage(F->Message, F);
  Placer(F->Etiquette, XTexte, MargeV, RectTexte.width(), RectTexte.height());

  // The first match wins: OK, Oui, then Retenter for Enter; Annuler, Non, then OK for cancelling.
  // A box with OK alone uses it for both. If the last choice is not in the mask either, the loop
  // below sets no such button.
  const int NumDefaut = (BoutonsChoisis & (1u << NUM_OK))    ? NUM_OK
                        : (BoutonsChoisis & (1u << NUM_OUI)) ? NUM_OUI
                                                             : NUM_RETENTER;
  const int NumAnnuler = (BoutonsChoisis & (1u << NUM_ANNULER)) ? NUM_ANNULER
                         : (BoutonsChoisis & (1u << NUM_NON))   ? NUM_NON
                                                                : NUM_OK;
  int X = (LargeurClient - LargeurGroupe) / 2;
  // Leaves exactly MargeV under the buttons, matching the sum that made HauteurClient.
  const int Y = HauteurIconeTexte + MargeV + EspaceV;
  for (int I = 0; I < NOMBRE_BOUTONS; ++I) {
    if (!(BoutonsChoisis & (1u << I))) continue;
    auto* B = new TKOVABitBtn(F);
    B->setText(LegendeBouton(I));
    B->ModalResult = ResultatBouton(I);
    B->setAutoDefault(true);
    Placer(B, X, Y, LargeurBouton, HauteurBouton);
    X += LargeurBouton + EspaceBouton;
    if (I == NumDefaut) {
      B->SetDefault(true);
      F->BoutonDefaut = B;
    }
    if (I == NumAnnuler) {
      B->SetCancel(true);
      F->BoutonAnnuler = B;
    }
    // HelpContext is read at the click, so the caller can set it after the box is built.
    if (I == NUM_AIDE) QObject::connect(B, &QAbstractButton::clicked, F, [F] { AfficherAide(F->HelpContext); });
    F->Boutons.push_back(B);
  }
  // Focus is given once all the buttons exist, so the box opens on its default one.
  if (F->BoutonDefaut) F->BoutonDefaut->setFocus();
  return F;
}

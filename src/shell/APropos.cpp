/*
 * Shows the about box: icon, program name, version and two labels that act as links. The
 * constructor lays everything out and installs the dialog as event filter on both labels; a left
 * click then passes through eventFilter to the method that opens the matching address with the
 * desktop's default program.
 */
#include "shell/APropos.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/Messages.h"
#include "shell/FicheMere.h"
#include "shell/FicheOnglet.h"
#include "shell/Glyphes.h"
#include "shell/MiseAJour.h"

namespace {

// Gives a label only the look of a link, blue, underlined and with a hand cursor; it reacts to
// nothing until an event filter is installed on it.
QLabel* Lien(QWidget* Parent, const QString& Texte) {
  auto* L = new QLabel(Texte, Parent);
  QFont F = L->font();
  F.setUnderline(true);
  L->setFont(F);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, Qt::blue);
  L->setPalette(P);
  L->setCursor(Qt::PointingHandCursor);
  return L;
}

}  // namespace

QString TexteVersion() {
  const TVersion& V = VersionProgramme;
  return QStringLiteral("Version ") + QString::number(V.Majeur) + QLatin1Char('.') + QString::number(V.Mineur) +
         QLatin1Char('.') + QString::number(V.Release) + QLatin1Char('.') + QString::number(V.Build);
}

TFicheAPropos::TFicheAPropos(QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(QStringLiteral("A propos..."));
  // CustomizeWindowHint drops the default title bar buttons, so only the title and the close box
  // named here remain.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 9));
  FondBlanc(this);

  auto* L = new QHBoxLayout(this);
  Image = new QLabel(this);
  Image->setPixmap(IconeProgramme().pixmap(96, 96));
  Image->setAlignment(Qt::AlignTop);
  L->addWidget(Image);
  auto* D = new QVBoxLayout;
  LabelKOVA = new QLabel(QStringLiteral("KOVA"), this);
  QFont FK(QStringLiteral("Arial"), 22, QFont::Bold);
  LabelKOVA->setFont(FK);
  D->addWidget(LabelKOVA);
  LabelVersion = new QLabel(this);
  D->addWidget(LabelVersion);
  D->addSpacing(12);
  auto* G = new QGridLayout;
  G->addWidget(new QLabel(QStringLiteral("Pour visiter notre site : "), this), 0, 0);
  LabelSite = Lien(this, QString::fromLatin1(SiteEditeur));
  G->addWidget(LabelSite, 0, 1);
  G->addWidget(new QLabel(QStringLiteral("Pour nous ecrire : "), this), 1, 0);
  LabelMail = Lien(this, QString::fromLatin1(MailEditeur));
  G->addWidget(LabelMail, 1, 1);
  D->addLayout(G);
  D->addStretch(1);
  auto* Bas = new QHBoxLayout;
  Bas->addStretch(1);
  BtnFermer = BoutonFermer(this);
  BtnFermer->SetDefault(true);
  Bas->addWidget(BtnFermer);
  D->addLayout(Bas);
  L->addLayout(D, 1);
  // QLabel has no clicked signal, so the mouse events are caught through the filter.
  LabelSite->installEventFilter(this);
  LabelMail->installEventFilter(this);

  // At opening: the version.
  LabelVersion->setText(TexteVersion());
}

bool TFicheAPropos::eventFilter(QObject* Objet, QEvent* E) {
  // The type is tested first, as the cast to QMouseEvent is valid only for a mouse event.
  if (E->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(E)->button() == Qt::LeftButton) {
    if (Objet == LabelSite) LabelSiteClick();
    if (Objet == LabelMail) LabelMailClick();
  }
  // The event is still passed on, so the label receives it as usual after the link has been
  // opened.
  return QDialog::eventFilter(Objet, E);
}

void TFicheAPropos::LabelSiteClick() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(SiteEditeur))); }

void TFicheAPropos::LabelMailClick() {
  // The mailto: scheme makes the desktop open the mail program instead of the browser.
  QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(MailEditeur)));
}

void AfficherAPropos() {
  // The box lives on the stack: exec returns once it is closed, and it is destroyed before its
  // parent can try to delete it.
  TFicheAPropos F(TFicheMere::Instance());
  F.exec();
}

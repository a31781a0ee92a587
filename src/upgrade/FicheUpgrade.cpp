/*
 * Shows a small fixed window while the update runs in the window's own thread, then ends the event
 * loop. The first show queues FormShow, which runs Deroulement to its end, keeps the outcome in
 * Issue and calls Terminate. EnCours is true for that whole time and makes the window refuse to
 * close.
 */
#include "upgrade/FicheUpgrade.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

// The picture: a parcel into which an arrow brings the new version.
QPixmap ImageFicheUpgrade() {
  QPixmap p(50, 52);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x5A, 0x3E, 0x1B), 1.5));
  g.setBrush(QColor(0xD9, 0xA8, 0x5B));
  g.drawRect(QRectF(7.5, 26.5, 35, 22));
  g.drawLine(QPointF(7.5, 33.5), QPointF(42.5, 33.5));
  QPainterPath fleche;
  fleche.moveTo(19, 3);
  fleche.lineTo(31, 3);
  fleche.lineTo(31, 17);
  fleche.lineTo(38, 17);
  fleche.lineTo(25, 30);
  fleche.lineTo(12, 17);
  fleche.lineTo(19, 17);
  fleche.closeSubpath();
  g.setPen(QPen(QColor(0x12, 0x4E, 0x2A), 1.5));
  g.setBrush(QColor(0x2E, 0x9E, 0x5B));
  g.drawPath(fleche);
  return p;
}

}  // namespace

// Sleeps in slices of 1 to 20 ms and handles events between them, so that the window still paints.
// With 7 ms left it sleeps 7. User input is left in the queue, not dropped.
void AttenteFicheUpgrade(int Ms) {
  const QDeadlineTimer fin(Ms);
  while (!fin.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, std::max<qint64>(1, fin.remainingTime()))));
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TFicheUpgrade::TFicheUpgrade(std::vector<std::string> A, QWidget* Parent)
    : QWidget(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      Arguments(std::move(A)) {
  setWindowTitle(QStringLiteral("KOVAUpgrade"));
  setFixedSize(226, 52);
  Image = new QLabel(this);
  Image->setGeometry(0, 0, 50, 52);
  Image->setPixmap(ImageFicheUpgrade());
  LabelPatientez = new QLabel(QStringLiteral("Installation en cours"), this);
  LabelPatientez->setGeometry(50, 0, 176, 52);
  LabelPatientez->setAlignment(Qt::AlignCenter);
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect r = ecran->availableGeometry();
    // Half of 226 by 52, which centres the window.
    move(r.center() - QPoint(113, 26));
  }
}

void TFicheUpgrade::showEvent(QShowEvent* E) {
  QWidget::showEvent(E);
  // A window hidden and shown again gets another show event, which must not start a second update.
  if (Montree) return;
  Montree = true;
  // Once the window has painted.
  QTimer::singleShot(0, this, &TFicheUpgrade::FormShow);
}

void TFicheUpgrade::closeEvent(QCloseEvent* E) {
  if (EnCours)
    E->ignore();
  else
    QWidget::closeEvent(E);
}

void TFicheUpgrade::FormShow() {
  if (EnCours) return;
  EnCours = true;
  // Painted at once, because Executer holds this thread until the update has ended.
  repaint();
  Issue = Deroulement.Executer(Arguments);
  EnCours = false;
  Terminate();
}

void TFicheUpgrade::Terminate() {
  hide();
  QCoreApplication::quit();
}

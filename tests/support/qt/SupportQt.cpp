#include "support/qt/SupportQt.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

void AssurerApplicationQt() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int Argc = 1;
  static char Nom[] = "test_controls";
  static char* Argv[] = {Nom, nullptr};
  // Never destroyed: at the process's end Qt's own globals may already be
  // gone, and a static application object would crash on its way out.
  new QApplication(Argc, Argv);
  QApplication::setApplicationDisplayName(QStringLiteral("KOVA"));
}

void TestQt::SetUp() {
  TestKova::SetUp();
  AssurerApplicationQt();
}

void TestQt::TearDown() {
  for (QWidget* W : QApplication::topLevelWidgets()) W->close();
  QCoreApplication::processEvents();
  TestKova::TearDown();
}

void QuandModal(std::function<void(QWidget*)> Action, int DelaiMs) {
  auto* Sonde = new QTimer();
  auto Debut = std::make_shared<qint64>(0);
  Sonde->setInterval(5);
  QObject::connect(Sonde, &QTimer::timeout, Sonde, [Sonde, Action, Debut, DelaiMs] {
    *Debut += 5;
    QWidget* M = QApplication::activeModalWidget();
    if (M && M->isVisible()) {
      Sonde->stop();
      Sonde->deleteLater();
      QPointer<QWidget> Garde(M);
      Action(M);
      // Whatever the action did, never leave the test waiting.
      QTimer::singleShot(DelaiMs, [Garde] {
        if (Garde && Garde->isVisible())
          if (auto* D = qobject_cast<QDialog*>(Garde.data())) D->reject();
      });
      return;
    }
    if (*Debut > DelaiMs) {
      Sonde->stop();
      Sonde->deleteLater();
    }
  });
  Sonde->start();
}

void ToucheModal(QWidget* Modal, Qt::Key Touche, Qt::KeyboardModifiers Mod) {
  QWidget* Cible = Modal->focusWidget() ? Modal->focusWidget() : Modal;
  QTest::keyClick(Cible, Touche, Mod);
}

QImage Rendu(QWidget& W) {
  QImage Image(W.size(), QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  W.render(&Image);
  return Image;
}

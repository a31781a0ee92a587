#pragma once
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

#include "support/Support.h"

// The application object of the widget tests (made once per process, on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise).
void AssurerApplicationQt();

// Fixture of the widget tests: TestKova plus the application object.
class TestQt : public TestKova {
protected:
  void SetUp() override;
  void TearDown() override;
};

// Runs Action on the modal window as soon as one shows (checked every few
// milliseconds from the event loop of exec()). A window still open after
// DelaiMs is rejected so that a failing test does not hang.
void QuandModal(std::function<void(QWidget* Modal)> Action, int DelaiMs = 5000);
// A key sent where the user's key would go: the modal window's focused
// widget, else the window itself.
void ToucheModal(QWidget* Modal, Qt::Key Touche, Qt::KeyboardModifiers Mod = Qt::NoModifier);

// The widget painted into an image (its own size).
QImage Rendu(QWidget& W);

#pragma once
#include <QIcon>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "support/Support.h"

// The application object of the widget tests (made once per process, on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise).
void AssurerApplicationQt();

// Fixture of the widget tests: TestKova plus the application object. What
// a test may change of the application is put back at its end, so that the
// next test of the process finds it as it was: the default language, the
// application's names and icon, the translators and the file dialogs'
// filter that PreparerApplication installs, the folder a file dialog opens
// in by default; Qt's own settings (those of the file dialogs) are kept in
// the test's folder.
class TestQt : public TestKova {
protected:
  void SetUp() override;
  void TearDown() override;

private:
  QLocale LangueAvant;
  QString OrganisationAvant, NomAvant;
  QIcon IconeAvant;
  QList<QPointer<QObject>> EnfantsAvant;
};

// The modal window in front once the user could act in it: shown, the
// active window, and its focus widget holding the keyboard focus. Until the
// window system has activated it, keys and focus moves sent to it do not
// act as the user's would (no focus-out, so an edit being typed is never
// read): nullptr until then.
QWidget* ModalPret();

// One step of a script of modal windows: the window it expects and what is
// done in it. Made from an action on a QWidget*, it takes the next modal
// window, whatever its class; ModalDe<T> takes only a window of class T.
struct TEtapeModale {
  std::function<bool(QWidget*)> Attendue;
  std::function<void(QWidget*)> Action;

  template <typename F>
  requires std::is_invocable_v<F&, QWidget*> TEtapeModale(F Action)
      : Attendue([](QWidget*) { return true; }), Action(std::move(Action)) {}
  TEtapeModale(std::function<bool(QWidget*)> A, std::function<void(QWidget*)> F)
      : Attendue(std::move(A)), Action(std::move(F)) {}
};

template <typename T>
TEtapeModale ModalDe(std::function<void(T*)> Action) {
  return TEtapeModale([](QWidget* M) { return dynamic_cast<T*>(M) != nullptr; },
                      [Action](QWidget* M) { Action(dynamic_cast<T*>(M)); });
}

// Runs each step on the next modal window that shows and that it expects,
// in order, once that window is ready (ModalPret). The modal windows
// already shown when the script is set (the dialog whose action sets it),
// and a window already handled while it stays shown, are never acted on; a
// window of another class than the step expects is left alone. Checked
// every few milliseconds from a timer of its own (so that it works inside
// another scripted window's action: a timer does not fire again while its
// own action runs). Gives up after DelaiMs; a modal window then up that no
// step took (one of a class no step expects) is closed, so that a failing
// test does not hang on it.
void ScripterModaux(std::vector<TEtapeModale> Etapes, int DelaiMs = 30000);

// Runs Action on the next modal window, as a one-step script. A window still
// open DelaiMs after the action is rejected so that a failing test does not
// hang.
void QuandModal(std::function<void(QWidget* Modal)> Action, int DelaiMs = 5000);
// Runs Action once on the next modal window of class T.
template <typename T>
void QuandFenetre(std::function<void(T*)> Action) {
  ScripterModaux({ModalDe<T>(std::move(Action))});
}

// Runs Action on every modal window that Attendue takes, each once while
// it shows, until the test ends: the stand-in of the user for a window a
// test opens any number of times. A later call with the same Cle replaces
// Attendue and Action; a null Action stops it.
void RepondreAuxModaux(const std::string& Cle, std::function<bool(QWidget*)> Attendue,
                       std::function<void(QWidget*)> Action);
template <typename T>
void RepondreAuxModaux(std::function<void(T*)> Action) {
  RepondreAuxModaux(
      typeid(T).name(), [](QWidget* M) { return dynamic_cast<T*>(M) != nullptr; },
      Action ? std::function<void(QWidget*)>([Action](QWidget* M) { Action(dynamic_cast<T*>(M)); }) : nullptr);
}

// A key sent where the user's key would go: the modal window's focused
// widget, else the window itself.
void ToucheModal(QWidget* Modal, Qt::Key Touche, Qt::KeyboardModifiers Mod = Qt::NoModifier);

// Chooses a file in the modal file dialog as the user does, its name typed
// in the name field (the dialog does not change a name field that has the
// focus), or cancels it (empty path).
void ChoisirFichier(QWidget* Modal, const std::string& Chemin);

// The widget painted into an image (its own size).
QImage Rendu(QWidget& W);
// What the window shows of a widget (its backing store), and the widget
// painted anew: after a refresh that repaints only some cells, the same.
QImage Montre(QWidget& W);
QImage Neuve(QWidget& W);

#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "model/KOVABase.h"
#include "support/qt/SupportQt.h"

// The main window's accessors as the dialogs read them: one open base.
class TAccesEssai : public TAccesFicheMere {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return nullptr; }
  TParametreCFG* GetParametreCFG() const override { return nullptr; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};

// Widget tests of the entry dialogs: a new base made on the pinned day
// (12 December 2026: its span is 2026 to 2065) open as the current base.
class TestSaisie : public TestQt {
protected:
  std::unique_ptr<TKOVABase> Base;
  TAccesEssai Acces;

  void SetUp() override {
    TestQt::SetUp();
    Base = std::make_unique<TKOVABase>();
    Base->PreparerNouveauFichier();
    Base->Modifie = 0;
    Acces.Base = Base.get();
    InstallerFicheMere(&Acces);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestQt::TearDown();
    Base.reset();
  }

  // The modal dialog of that class (QuandModal acts once it is active, when
  // the keys of the entry dialogs act); nullptr when the window is another.
  template <typename T>
  static T* Fiche(QWidget* Modal) {
    return dynamic_cast<T*>(Modal);
  }
  // A key where the user's key goes, and what it posted.
  static void Touche(QWidget* Modal, Qt::Key K) {
    ToucheModal(Modal, K);
    QCoreApplication::processEvents();
  }
  // Characters typed as the keyboard sends them, any alphabet.
  static void Taper(QWidget* W, const QString& Texte) {
    for (QChar Ch : Texte) {
      QKeyEvent Appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Ch));
      QCoreApplication::sendEvent(W, &Appui);
    }
  }
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    QCoreApplication::processEvents();
  }
};

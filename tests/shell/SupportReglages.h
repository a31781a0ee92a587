#pragma once
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "Navigateur.h"
#include "SupportShell.h"
#include "model/EnteteCourrier.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/FenetresReglages.h"

// The program's forms with the settings windows installed, the help pages
// beside the program and a stand-in browser.
class TestReglages : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CopierAide();
    InstallerFenetresReglages(ServicesEcrans());
    Navigateur = std::make_unique<TNavigateur>();
    Messages.Vider();
  }
  void TearDown() override {
    Navigateur.reset();
    TestShell::TearDown();
  }

  // The help pages shipped with the program, copied beside it.
  void CopierAide() {
    const QDir Source(QStringLiteral(KOVA_AIDE_SOURCE));
    const QString Cible = QString::fromStdString(Dossier) + QStringLiteral("KOVA.chm/");
    QDir().mkpath(Cible);
    for (const QString& Nom : Source.entryList(QDir::Files)) QFile::copy(Source.filePath(Nom), Cible + Nom);
  }

  TParametreCFG& CFG() const { return *Mere->GetParametreCFG(); }
  TParametreLOG& LOG() const { return *Mere->GetParametreLOG(); }
  TypeEnteteCourrier& Entete() const { return *Mere->GetEnteteCourrier(); }

  // A click on a tab of a page control, as the user makes it.
  static void CliquerOnglet(QTabWidget* Onglets, int Index) {
    QTabBar* Barre = Onglets->tabBar();
    QTest::mouseClick(Barre, Qt::LeftButton, {}, Barre->tabRect(Index).center());
  }
  // Text typed into an edit that has the focus, then the focus taken
  // elsewhere (the edit is left).
  static void Saisir(QLineEdit* Edit, const QString& Texte, QWidget* Ailleurs) {
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Texte);
    Ailleurs->setFocus();
  }
  // A click on a check box or a radio button, on its box.
  static void Cliquer(QWidget* Bouton) {
    QTest::mouseClick(Bouton, Qt::LeftButton, {}, QPoint(8, Bouton->height() / 2));
  }

  std::unique_ptr<TNavigateur> Navigateur;
};

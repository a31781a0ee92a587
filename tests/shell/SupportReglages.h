#pragma once
#include <QDir>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Navigateur.h"
#include "SupportShell.h"
#include "model/EnteteCourrier.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/SelectionImage.h"

// A small drawing: a green disc on a cream ground with a dark band at the
// bottom, so that a crop shows which part was kept.
inline QImage ImageLogo(int Largeur, int Hauteur) {
  QImage I(Largeur, Hauteur, QImage::Format_RGB32);
  I.fill(QColor(0xF5, 0xEE, 0xDC));
  QPainter P(&I);
  P.setRenderHint(QPainter::Antialiasing);
  P.setBrush(QColor(0x55, 0x7A, 0x2F));
  P.setPen(Qt::NoPen);
  P.drawEllipse(QRect(Largeur / 4, Hauteur / 8, Largeur / 2, Hauteur / 2));
  P.fillRect(0, Hauteur * 3 / 4, Largeur, Hauteur - Hauteur * 3 / 4, QColor(0x3B, 0x2A, 0x1A));
  return I;
}

// The program's forms with the settings windows installed, the help pages
// beside the program and a stand-in browser.
class TestReglages : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    // The configuration as a later start finds it: written, nothing pending.
    ASSERT_TRUE(Mere->GetParametreCFG()->Enregistrer());
    CopierAide();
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

  // A house with its identity shown on the letterhead and a logo.
  void RemplirMaison() {
    TypeEnteteCourrier& E = Entete();
    E.SetNomGerant("Anne Martin");
    E.SetNom("Le Mas des Oliviers");
    E.SetAdresse("12 chemin des Pins");
    E.SetCP("84000");
    E.SetVille("Avignon");
    E.SetTel("0490123456");
    E.SetMail("contact@mas-oliviers.fr");
    for (auto Setter :
         {&TypeEnteteCourrier::SetAvecNomGerant, &TypeEnteteCourrier::SetAvecNom, &TypeEnteteCourrier::SetAvecAdresse,
          &TypeEnteteCourrier::SetAvecTel, &TypeEnteteCourrier::SetAvecMail})
      (E.*Setter)(1);
    E.PoliceNom.Taille = 12;
    E.PoliceNom.Style = fsGras;
    E.Logo = ImageVersBMP(ImageLogo(120, 90));
    E.SetLargeurLogo(80);
    E.SetHauteurLogo(60);
    E.SetPositionLogo(0);
  }

  // Saves a window's picture in the folder KOVA_CAPTURES names, when set.
  static void Capturer(QWidget* Fenetre, const char* Nom) {
    const QByteArray DossierCaptures = qgetenv("KOVA_CAPTURES");
    const QImage Image = Fenetre->grab().toImage();
    EXPECT_FALSE(Image.isNull());
    if (!DossierCaptures.isEmpty()) {
      EXPECT_TRUE(Image.save(QString::fromLocal8Bit(DossierCaptures) + QLatin1Char('/') + QLatin1String(Nom)));
    }
  }

  std::unique_ptr<TNavigateur> Navigateur;
};

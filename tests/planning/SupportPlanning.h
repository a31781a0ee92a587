#pragma once
#include <QDir>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <string>

#include "LibKOVA/controls/KOVAListe.h"
#include "planning/ListeAutreRessource.h"
#include "shell/SupportShell.h"
#include "support/qt/EditeurGrille.h"

// The program's three forms with the planning screens registered, and a
// new file open (its span: 2026 to 2065).
class TestEcransPlanning : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    // The screens of this folder in place of the empty views.
    TableVues().Retirer(31000000);
    EnregistrerListeAutreRessource(TableVues());
    CreerFichier();
    ASSERT_NE(Base(), nullptr);
    Base()->Modifie = 0;
    Messages.Vider();
  }

  // The centre of a data row's cell (row 0 the first data row).
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) {
    return L->RectangleCellule({Colonne, Ligne + L->NombreLignesFixes()}).center();
  }
  static void DoubleClic(TKOVAListe* L, int Colonne, int Ligne) {
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, Colonne, Ligne));
    AttendreFinEditions(L);
    Traiter();
  }
  static void Clic(TKOVAListe* L, int Colonne, int Ligne) {
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, Colonne, Ligne));
    Traiter();
  }
  // The widget painted into a PNG beside the build, for a look by eye.
  static void Photo(QWidget& W, const std::string& Nom) {
    const QString Dossier = QDir::currentPath() + QStringLiteral("/captures");
    QDir().mkpath(Dossier);
    Rendu(W).save(Dossier + "/" + QString::fromStdString(Nom) + ".png");
  }
};

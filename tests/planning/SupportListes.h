#pragma once
// The program's forms with the planning folder's screens registered, a new
// file open, and what the screen tests of the lists do as a user: show a
// list through the button bar, click a row or a header, press a button.

#include <QProcess>
#include <QTest>
#include <string>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "OutilsListes.h"
#include "planning/Planning.h"
#include "shell/BoutonAffichage.h"

// The text of a PDF file as pdftotext reads it (layout kept); empty when it
// cannot be read.
inline QString TexteDuPDF(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

// What pdfinfo says of a PDF file (its title, its pages...).
inline QString InfosDuPDF(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdfinfo"), {Chemin});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

class TestListes : public TestShell {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesPlanning);
    CreerFichier();
    Messages.Vider();
  }

  TKOVABase& B() const { return *Base(); }

  // --- the base, filled as the sale editor would ---
  THebergement* Unite(const std::string& Nom, int32_t Couleur = TVente::SansCouleur) {
    return B().TableHebergement->CreerHebergement(CP(Nom), Couleur, 0, 2, 0);
  }
  THote* Client(const std::string& Nom, const std::string& Pays, const std::string& Prenom = "") {
    THote* h = B().TableHote->CreerHote(CP(Nom), "", 0);
    if (!Prenom.empty()) B().TableHote->SetPrenom(h, CP(Prenom));
    if (!Pays.empty()) h->SetPays(PaysNomme(B(), Pays));
    return h;
  }
  TVente* VenteDe(THote* Hote, TJour Date) { return B().TableVente->CreerVente(Hote->Id, Date, 0); }
  TSejour* Sejour(TVente* Vente, THebergement* Unite, TJour PremiereNuit, int Nuits) {
    return B().TableSejour->CreerSejour(Vente->Facture()->Id, PremiereNuit, PremiereNuit + Nuits - 1, Unite);
  }

  // --- as the user does ---
  // A sub-view of the accounting section or of the resources section,
  // through the button bar's menus.
  void MontrerListeSejours() {
    FicheBoutonAffichage()->CmdFinanceClick(8);
    Traiter();
  }
  void MontrerListeHotes() {
    FicheBoutonAffichage()->CmdRessourceClic(1);
    Traiter();
  }
  // A click on a data row (0 the first) in column Colonne of a grid with
  // two header rows.
  static void CliquerLigne(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Touches = {}, int Colonne = 1) {
    const int Rang = Ligne + G->NombreLignesFixes();
    if (Rang < G->LigneHaut || Rang > G->LigneBas) G->DefilerVers(Rang, 0);
    const QRect R = G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    Traiter();
  }
  // A click on the header of a column: the mouse comes over it (from beside
  // it, so that the grid sees a move even when the mouse was left on that
  // very point), then clicks.
  static void CliquerEntete(TKOVAListe* G, int Colonne) {
    const QRect R = G->RectangleCellule(TCellule{Colonne, G->NombreLignesFixes() - 1});
    QTest::mouseMove(G, R.center() + QPoint(R.width() / 4, 0));
    QTest::mouseMove(G, R.center());
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    Traiter();
  }
  static void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
};

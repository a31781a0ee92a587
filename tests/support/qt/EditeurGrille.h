#pragma once
// The user at a grid's in-place editor: each step runs on the next editor
// the grid opens, from a timer. The editor is open once the double click
// has returned, and the cell's walk goes on from the event loop: the tests
// wait for the edits' end (AttendreFinEditions).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"

using TEtapeEditeur = std::function<void(TKOVAListe* Grille)>;

// The steps run so far; the steps stop with it.
struct TPiloteEditeurs {
  int Faites = 0;
  QPointer<QTimer> Minuterie;
  ~TPiloteEditeurs() { delete Minuterie.data(); }
};

// Runs the steps in order, one on each editor the grid opens from now on,
// while the answer is held. An editor opened after the last step is a
// fault: it is closed with Esc so that the test ends. So is an edit of the
// grid still on the stack DelaiMs after the start (a hang): from then on
// its modal windows are closed and its editors ended, so that the test
// fails instead of blocking.
inline std::shared_ptr<TPiloteEditeurs> PiloterEditeurs(TKOVAListe* G, std::vector<TEtapeEditeur> Etapes,
                                                        int DelaiMs = 5000) {
  auto Pilote = std::make_shared<TPiloteEditeurs>();
  auto Dernier = std::make_shared<QPointer<TEditeurListe>>();
  auto* Minuterie = new QTimer(G);
  Pilote->Minuterie = Minuterie;
  TPiloteEditeurs* P = Pilote.get();
  QElapsedTimer Debut;
  Debut.start();
  auto Bloque = std::make_shared<bool>(false);
  QObject::connect(Minuterie, &QTimer::timeout, G, [G, Etapes = std::move(Etapes), P, Dernier, Debut, Bloque, DelaiMs] {
    if (Debut.hasExpired(DelaiMs) && EditionGrilleEnCours(G)) {
      if (!*Bloque) ADD_FAILURE() << "the grid's edit still runs after " << DelaiMs << " ms";
      *Bloque = true;
      if (QWidget* M = QApplication::activeModalWidget(); M && M != G->window()) {
        if (auto* D = qobject_cast<QDialog*>(M))
          D->done(QDialog::Rejected);
        else
          M->close();
      }
      TerminerEditionsGrille(G);
      return;
    }
    TEditeurListe* E = G->Editeur;
    if (!E || E == Dernier->data() || !E->isVisible()) return;
    *Dernier = E;
    if (P->Faites >= static_cast<int>(Etapes.size())) {
      ADD_FAILURE() << "an editor opened after the last step";
      QTest::keyClick(E, Qt::Key_Escape);
      return;
    }
    Etapes[static_cast<size_t>(P->Faites++)](G);
  });
  Minuterie->start(1);
  return Pilote;
}

// The events processed until no edit of a grid inside Dans (of any grid
// without it) is under way (an editor open, a walk along cells, what an
// edit left for after it), or Dans has gone; DelaiMs at most. Called from
// a window that an edit opened, Dans names the grid the test works on: the
// edit that opened the window is under way until it closes.
inline void AttendreFinEditions(const QWidget* Dans = nullptr, int DelaiMs = 8000) {
  const QPointer<const QWidget> Ici(Dans);
  QElapsedTimer Debut;
  Debut.start();
  do QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  while ((!Dans || Ici) && EditionGrilleEnCours(Dans ? Ici.data() : nullptr) && !Debut.hasExpired(DelaiMs));
}

// Steps: the text typed over the cell's text, then a key.
inline TEtapeEditeur TaperPuis(const QString& Texte, Qt::Key Touche, Qt::KeyboardModifiers M = Qt::NoModifier) {
  return [Texte, Touche, M](TKOVAListe* G) {
    G->Editeur->selectAll();
    QTest::keyClicks(G->Editeur, Texte);
    QTest::keyClick(G->Editeur, Touche, M);
  };
}
// The text typed, then Action while the editor is still open.
inline TEtapeEditeur TaperEt(const QString& Texte, std::function<void()> Action) {
  return [Texte, Action](TKOVAListe* G) {
    G->Editeur->selectAll();
    QTest::keyClicks(G->Editeur, Texte);
    Action();
  };
}

// A point in a data cell, clear of its arrows: Rang counted after the fixed
// columns, Ligne after the fixed rows.
inline QPoint PointCellule(const TKOVAListe* G, int Rang, int Ligne) {
  const QRect R = G->RectangleCellule({G->NombreColonnesFixes() + Rang, G->NombreLignesFixes() + Ligne});
  return {R.left() + 4, R.center().y()};
}

// The double click on the cell, the steps on the editors it opens, then
// what the edit put off: every step ran and no edit is left.
inline void ParcourirEditeurs(TKOVAListe* L, const QPoint& Point, std::vector<TEtapeEditeur> Etapes) {
  const int n = static_cast<int>(Etapes.size());
  auto Compte = PiloterEditeurs(L, std::move(Etapes));
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Point);
  AttendreFinEditions(L);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(Compte->Faites, n);
  Compte.reset();
  EXPECT_FALSE(EditionGrilleEnCours());
}

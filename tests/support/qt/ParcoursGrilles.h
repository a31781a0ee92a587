#pragma once
// The walk of the cells a screen edits in place: the grids are found on the
// screen itself (each grid shown with a column edited in place), a value
// that changes what the cell holds is typed, the cell is left by one of the
// user's ways, and the cell opened again must hold the typed value (the old
// one after Esc). Its other step opens the cell and leaves it by each way
// without a key typed: the base must be as it was, table by table, and
// nothing marked modified. The screen (a window's page, a main window's
// view, an options tab) gives what is its own: how it is shown again, and
// its ways out (another page or view, Valider, the close box...).
#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "model/KOVABase.h"
#include "support/EtatBase.h"
#include "support/qt/EditeurGrille.h"

// How the user leaves the cell, with the editor open and a value typed.
// AutreEcran is another page's button, another view, another tab: what
// shows another screen in the same place.
enum class TSortieGrille { AutreEcran, Valider, Annuler, CaseFermeture, Tab, ShiftTab, Echap, Entree };

inline const char* NomSortie(TSortieGrille S) {
  switch (S) {
    case TSortieGrille::AutreEcran: return "another page, view or tab";
    case TSortieGrille::Valider: return "Valider";
    case TSortieGrille::Annuler: return "Annuler";
    case TSortieGrille::CaseFermeture: return "the close box";
    case TSortieGrille::Tab: return "Tab";
    case TSortieGrille::ShiftTab: return "Shift+Tab";
    case TSortieGrille::Echap: return "Esc";
    case TSortieGrille::Entree: return "Enter";
  }
  return "";
}

// The display columns of the grid whose cells are edited in place (not the
// ticks and the dates asked in a dialog, which Tab passes over too).
inline std::vector<int> ColonnesEditees(const TKOVAListe& G) {
  const QVariantList Commandes = G.property("ColonnesCommandes").toList();
  std::vector<int> R;
  for (int d = G.NombreColonnesFixes(); d < G.NombreColonnesVisibles(); ++d)
    if (TColonne* c = G.ColonneVisible(d);
        c && c->Modification && !Commandes.contains(QVariant(static_cast<int>(c->Id))))
      R.push_back(d);
  return R;
}

// The display columns whose double click may edit the cell: the editing
// columns, and on a grid that handles double clicks itself (a unit's name
// renamed in place among columns that open windows) every other one.
inline std::vector<int> ColonnesSondees(const TKOVAListe& G) {
  std::vector<int> R = ColonnesEditees(G);
  if (G.SurDoubleClick)
    for (int d = G.NombreColonnesFixes(); d < G.NombreColonnesVisibles(); ++d)
      if (TColonne* c = G.ColonneVisible(d); c && !c->Modification) R.push_back(d);
  std::sort(R.begin(), R.end());
  return R;
}

// The grids inside Ecran on show that may edit a cell in place, in the
// screen's order.
inline std::vector<TKOVAListe*> GrillesEditees(const QWidget* Ecran) {
  std::vector<TKOVAListe*> R;
  if (!Ecran) return R;
  for (TKOVAListe* G : Ecran->findChildren<TKOVAListe*>())
    if (G->isVisible() && (((G->Options & OG_Modification) && !ColonnesEditees(*G).empty()) || G->SurDoubleClick))
      R.push_back(G);
  return R;
}

// A grid of a screen known again when the screen is shown again: its name
// and its rank among the grids of that name (a grid that shows beside
// another once a row is chosen does not take its place).
struct TRepereGrille {
  QString Nom;
  int Rang = 0;
};
inline TRepereGrille RepereGrille(const std::vector<TKOVAListe*>& Grilles, size_t g) {
  TRepereGrille R{Grilles[g]->objectName(), 0};
  for (size_t i = 0; i < g; ++i)
    if (Grilles[i]->objectName() == R.Nom) ++R.Rang;
  return R;
}
inline TKOVAListe* GrilleDuRepere(const std::vector<TKOVAListe*>& Grilles, const TRepereGrille& R) {
  int Rang = 0;
  for (TKOVAListe* G : Grilles)
    if (G->objectName() == R.Nom && Rang++ == R.Rang) return G;
  return nullptr;
}

// A text that changes what the cell holds: a number one less (one when
// none), a code of digits with a digit more, a date one day later, a word
// with a letter more or its last letter changed.
inline QString TexteChange(const QString& Ancien) {
  const QString T = Ancien.trimmed();
  if (T.isEmpty()) return QStringLiteral("1");
  static const QRegularExpression Nombre(QStringLiteral("^(-?\\d+)(?:[,.](\\d+))?(\\s*%|\\s*€)?$"));
  if (const auto M = Nombre.match(T); M.hasMatch()) {
    // One less when there is some (a discount or a payment never above what
    // it takes from), else one.
    // A whole number of three digits or more is a code (an account's, a
    // piece's): a digit more keeps its first digit and its class.
    if (M.captured(2).isEmpty() && M.captured(3).isEmpty() && M.captured(1).size() >= 3 &&
        !T.startsWith(QLatin1Char('-')))
      return T + QLatin1Char('9');
    const qlonglong n = M.captured(1).toLongLong();
    const QString Entier = QString::number(n > 0 ? n - 1 : 1);
    return M.captured(2).isEmpty() ? Entier : Entier + QLatin1Char(',') + M.captured(2);
  }
  if (const QDate D = QDate::fromString(T, QStringLiteral("dd/MM/yyyy")); D.isValid())
    return D.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
  // Its last letter B made C and back, so that steps one after the other
  // never lengthen it past what the field holds.
  if (T.endsWith(QLatin1Char('B'))) return T.chopped(1) + QLatin1Char('C');
  if (T.endsWith(QLatin1Char('C'))) return T.chopped(1) + QLatin1Char('B');
  return T + QStringLiteral("B");
}

// The same text as the editor shows it again: blanks around, a trailing
// unit and leading zeros aside.
inline QString TexteNormal(QString T) {
  T = T.trimmed();
  T.remove(QRegularExpression(QStringLiteral("\\s*(%|€)$")));
  T.remove(QRegularExpression(QStringLiteral("^0+(?=\\d)")));
  return T;
}

// The cell's centre, the grid scrolled to it first when it is out of view.
inline QPoint CentreCellule(TKOVAListe& G, int Colonne, int Ligne) {
  QRect R = G.RectangleCellule({Colonne, Ligne});
  if (!G.rect().contains(R.center())) {
    G.DefilerVers(Ligne, Colonne);
    R = G.RectangleCellule({Colonne, Ligne});
  }
  return R.center();
}

inline void TraiterEvenements() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The cell double clicked, its row chosen first by a click when it is not
// (a screen may lay itself out again when a row is chosen: a side panel of
// the row's details shows).
inline void DoubleCliquerCellule(TKOVAListe& G, int Colonne, int Ligne) {
  if (G.GenreSelection != TKOVAListe::Sel_Nulle && !G.EstLigneSelectionnee(Ligne)) {
    QTest::mouseClick(&G, Qt::LeftButton, Qt::NoModifier, CentreCellule(G, Colonne, Ligne));
    TraiterEvenements();
  }
  QTest::mouseDClick(&G, Qt::LeftButton, Qt::NoModifier, CentreCellule(G, Colonne, Ligne));
  AttendreFinEditions(&G);
}

// The cell's double click: empty when it opens the grid's editor (closed
// with Esc), "nothing" when nothing opens, else the class of the window it
// opens instead (closed with its cancel). Fenetre is the screen's window.
inline QString SonderCellule(QWidget* Fenetre, TKOVAListe& G, int Colonne, int Ligne) {
  QString Ouverte = QStringLiteral("nothing");
  QWidget* Devant = QApplication::activeModalWidget();
  QTimer Minuterie;
  QObject::connect(&Minuterie, &QTimer::timeout, [&] {
    if (G.Editeur && G.Editeur->isVisible()) {
      Ouverte.clear();
      QTest::keyClick(G.Editeur, Qt::Key_Escape);
    } else if (QWidget* M = QApplication::activeModalWidget(); M && M != Fenetre && M != Devant) {
      Ouverte = QString::fromLatin1(M->metaObject()->className());
      if (auto* D = qobject_cast<QDialog*>(M))
        D->reject();
      else
        M->close();
    }
  });
  Minuterie.start(2);
  DoubleCliquerCellule(G, Colonne, Ligne);
  TraiterEvenements();
  return Ouverte;
}

// The first of the grid's first data rows (up to four) whose cell opens the
// editor in place: -1 when none, Fenetre then naming the window one opened
// instead ("nothing" when none).
inline int LigneEditee(QWidget* Ecran, TKOVAListe& G, int Colonne, QString& Fenetre) {
  const int Fin = std::min(G.NombreLignes(), G.NombreLignesFixes() + 4);
  for (int Ligne = G.NombreLignesFixes(); Ligne < Fin; ++Ligne)
    if ((Fenetre = SonderCellule(Ecran, G, Colonne, Ligne)).isEmpty())
      return Ligne;
    else if (Fenetre != QStringLiteral("nothing"))
      return -1;
  return -1;
}

// What the double clicks on a grid's editing columns open: the columns
// edited in place (with the row that opens the editor) and those that open
// a window instead. A grid whose first columns all open windows (the
// planning's days, a list whose rows open their editor) edits nothing in
// place: its probing stops there.
struct TSondageGrille {
  std::vector<std::pair<int, int>> EnPlace;           // column, row
  std::vector<std::pair<int, std::string>> Fenetres;  // column, the window's class
};
inline TSondageGrille SonderGrille(QWidget* Ecran, TKOVAListe& G) {
  TSondageGrille R;
  for (int d : ColonnesSondees(G)) {
    if (R.EnPlace.empty() && R.Fenetres.size() >= 3) break;
    QString Fenetre;
    if (const int Ligne = LigneEditee(Ecran, G, d, Fenetre); Ligne >= 0)
      R.EnPlace.emplace_back(d, Ligne);
    else if (Fenetre != QStringLiteral("nothing"))
      R.Fenetres.emplace_back(d, Fenetre.toStdString());
  }
  return R;
}
// The checks of a grid probed: with cells edited in place, no editing
// column opens a window unless marked as a command (Tab would run it on
// its way along the row; a column the grid's own double click handles is
// never reached by Tab).
inline void VerifierSondage(const TKOVAListe& G, const TSondageGrille& S, const std::string& Quoi) {
  if (S.EnPlace.empty()) return;
  const std::vector<int> Editees = ColonnesEditees(G);
  for (const auto& [Colonne, Fenetre] : S.Fenetres)
    if (std::find(Editees.begin(), Editees.end(), Colonne) != Editees.end())
      ADD_FAILURE() << Quoi << ", column " << Colonne << ": opens " << Fenetre
                    << " beside cells edited in place, and is not marked as a command";
}

// The text the cell's editor opens on, Esc then closing it.
inline QString TexteEditeurCellule(TKOVAListe& G, int Colonne, int Ligne) {
  QString Texte = QStringLiteral("<no editor>");
  auto Pilote = PiloterEditeurs(&G, {[&](TKOVAListe* L) {
    Texte = L->Editeur->text();
    QTest::keyClick(L->Editeur, Qt::Key_Escape);
  }});
  DoubleCliquerCellule(G, Colonne, Ligne);
  TraiterEvenements();
  return Texte;
}

// The text the cell opens on when it is Attendu; else the first row's
// (up to the fortieth) whose cell in that column opens on Attendu: a list
// sorted on some column may show the row elsewhere once shown again. The
// cell's own text when none does.
inline QString TexteCelluleOuLigneDeplacee(TKOVAListe& G, int Colonne, int Ligne, const QString& Attendu) {
  const QString Ici = TexteEditeurCellule(G, Colonne, Ligne);
  if (TexteNormal(Ici) == TexteNormal(Attendu)) return Ici;
  const int Fin = std::min(G.NombreLignes(), G.NombreLignesFixes() + 40);
  for (int l = G.NombreLignesFixes(); l < Fin; ++l)
    if (l != Ligne)
      if (const QString T = TexteEditeurCellule(G, Colonne, l); TexteNormal(T) == TexteNormal(Attendu)) return T;
  return Ici;
}

// One step of the walk as it went.
struct TPasSaisie {
  QString Ancien, Tape;
  int Faites = -1;        // the editors the step acted in
  bool Suivante = false;  // Tab or Shift+Tab has a cell to move to
};

// The cell of the grid opened, its text replaced by one that changes it
// (Taper; else nothing typed), then left by S. Quitter is the screen's own
// way out for AutreEcran, Valider, Annuler and CaseFermeture (run with the
// editor open); the keys are the walk's. The cell Tab or Shift+Tab moves to
// opens its editor and keeps it until the user leaves it: Esc there.
inline TPasSaisie SaisirEtQuitter(TKOVAListe& G, int Colonne, int Ligne, TSortieGrille S,
                                  const std::function<void()>& Quitter, bool Taper = true) {
  TPasSaisie R;
  const std::vector<int> Colonnes = ColonnesEditees(G);
  const auto Ici = std::find(Colonnes.begin(), Colonnes.end(), Colonne);
  if (S == TSortieGrille::Tab && Ici != Colonnes.end() && Ici + 1 != Colonnes.end()) R.Suivante = true;
  if (S == TSortieGrille::ShiftTab && Ici != Colonnes.end() && Ici != Colonnes.begin()) R.Suivante = true;
  const auto Frappe = [&R, Taper](TKOVAListe* L) {
    R.Ancien = L->Editeur->text();
    R.Tape = R.Ancien;
    if (!Taper) return;
    R.Tape = TexteChange(R.Ancien);
    L->Editeur->selectAll();
    // The keys of the text; what the test keyboard has no key for, inserted.
    if (std::all_of(R.Tape.begin(), R.Tape.end(), [](QChar c) { return c.unicode() < 128; }))
      QTest::keyClicks(L->Editeur, R.Tape);
    else
      L->Editeur->insert(R.Tape);
  };
  std::vector<TEtapeEditeur> Pas;
  const auto Touche = [&](Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
    Pas = {[Frappe, K, M](TKOVAListe* L) {
      Frappe(L);
      QTest::keyClick(L->Editeur, K, M);
    }};
  };
  switch (S) {
    case TSortieGrille::AutreEcran:
    case TSortieGrille::Valider:
    case TSortieGrille::Annuler:
    case TSortieGrille::CaseFermeture:
      Pas = {[Frappe, &Quitter](TKOVAListe* L) {
        Frappe(L);
        Quitter();
      }};
      break;
    case TSortieGrille::Tab: Touche(Qt::Key_Tab); break;
    case TSortieGrille::ShiftTab: Touche(Qt::Key_Backtab, Qt::ShiftModifier); break;
    case TSortieGrille::Echap: Touche(Qt::Key_Escape); break;
    case TSortieGrille::Entree: Touche(Qt::Key_Return); break;
  }
  if (R.Suivante) Pas.push_back([](TKOVAListe* L) { QTest::keyClick(L->Editeur, Qt::Key_Escape); });
  auto Pilote = PiloterEditeurs(&G, Pas);
  DoubleCliquerCellule(G, Colonne, Ligne);
  TraiterEvenements();
  R.Faites = Pilote->Faites;
  return R;
}

// The checks of a step, Boites being the texts of the boxes it showed and
// Garde the text the cell opens on afterwards: an editor opened, a value
// that changes the cell typed and not refused, Tab going on to the row's
// next editing cell, and the cell holding the value typed (the old one
// after Esc, and after "Annuler" and the close box of a dialog that puts
// back what it wrote: AnnulerRemet).
inline void VerifierPas(const TPasSaisie& P, TSortieGrille S, const std::vector<std::string>& Boites, const QString& Garde,
                        bool AnnulerRemet = false) {
  EXPECT_GE(P.Faites, 1) << "no editor opened: a column that runs a command is marked so (MarquerColonneCommande)";
  if (P.Faites < 1) return;
  // A box about the cell the walk moved to, never about the one typed.
  if (S != TSortieGrille::Tab && S != TSortieGrille::ShiftTab) {
    EXPECT_EQ(Boites, std::vector<std::string>{}) << "the value typed is refused: the step changes nothing";
  } else if (Boites.empty()) {
    EXPECT_EQ(P.Faites, P.Suivante ? 2 : 1) << "Tab and Shift+Tab go on to the row's next editing cell";
  }
  EXPECT_NE(P.Tape, P.Ancien);
  const bool Remis =
      S == TSortieGrille::Echap || (AnnulerRemet && (S == TSortieGrille::Annuler || S == TSortieGrille::CaseFermeture));
  EXPECT_EQ(TexteNormal(Garde).toStdString(), TexteNormal(Remis ? P.Ancien : P.Tape).toStdString())
      << "typed " << P.Tape.toStdString() << " over " << P.Ancien.toStdString();
}

// The checks of a step that typed nothing, Boites being the texts of the
// boxes it showed, Avant and Apres the base before and after it, Marque
// whether the screen or the base was marked modified: an editor opened
// (Tab and Shift+Tab going on to the row's next editing cell), no box,
// the base as it was (the row, its neighbours and every other record) and
// nothing marked modified.
inline void VerifierPasIntact(const TPasSaisie& P, const std::vector<std::string>& Boites, const TEtatBase& Avant,
                              const TEtatBase& Apres, bool Marque) {
  EXPECT_GE(P.Faites, 1) << "no editor opened: a column that runs a command is marked so (MarquerColonneCommande)";
  if (P.Faites < 1) return;
  EXPECT_EQ(P.Tape, P.Ancien);
  if (Boites.empty()) {
    EXPECT_EQ(P.Faites, P.Suivante ? 2 : 1) << "Tab and Shift+Tab go on to the row's next editing cell";
  }
  EXPECT_EQ(Boites, std::vector<std::string>{}) << "a cell left as it opened refuses nothing";
  EXPECT_EQ(PartiesChangees(Avant, Apres), "") << "a cell left as it opened on " << P.Ancien.toStdString()
                                               << " changes the base";
  EXPECT_FALSE(Marque) << "a cell left as it opened on " << P.Ancien.toStdString() << " marks the file modified";
}

// The walk of the dialogs, found by driving the program rather than listed:
// each view of the registry that an area's button shows, and the main
// window's menus and its bar's buttons, are driven gesture by gesture (every
// button clicked, every grid's first data row double clicked column by
// column, every grid's and button's pop-up menu command chosen), and every
// window a gesture opens is a dialog of the walk; so is every window such a
// dialog opens from its own buttons and grids (a follow-up). Each dialog is
// then left untouched by each way out ("Annuler", Esc, the close box), then
// after a value typed in each of its fields by "Annuler" (by each way out in
// the variant run by hand, DISABLED_ToutesSorties), then after an
// entry it refuses (its fields emptied, "Valider": a box, the dialog still
// open) by "Annuler". After each, the base saved to its temporary file must
// be byte for byte the one saved before (so the tables' last Ids too), and
// nothing marked modified; a follow-up is checked as soon as it is left,
// before the dialog that opened it. What a dialog cannot pass yet is listed
// with its reason (Attendus): a dialog of the list that passes fails the
// walk, so the list only shrinks.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportApp.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/TableAffichage.h"
#include "shell/Zones.h"
#include "support/EtatBase.h"
#include "support/qt/ParcoursGrilles.h"

// Stands for the user's browser: the help pages a button opens go nowhere.
class TNavigateurSilencieux : public QObject {
  Q_OBJECT
public:
  TNavigateurSilencieux() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Ouvrir"); }
  ~TNavigateurSilencieux() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

public slots:
  void Ouvrir(const QUrl&) {}
};

namespace {

// --- the dialogs' ways out -------------------------------------------------------------------------

enum class TSortie { Annuler, CaseFermeture, Echap };
constexpr TSortie Sorties[] = {TSortie::Annuler, TSortie::Echap, TSortie::CaseFermeture};

const char* NomSortie(TSortie S) {
  switch (S) {
    case TSortie::Annuler: return "Annuler";
    case TSortie::CaseFermeture: return "the close box";
    case TSortie::Echap: return "Esc";
  }
  return "";
}

QString Legende(const QAbstractButton* B) { return B->text().remove(QLatin1Char('&')).trimmed(); }

// The window's own button (not one of a window it holds) shown, enabled and
// bearing one of those captions.
QAbstractButton* BoutonLegende(QWidget* Fenetre, std::initializer_list<const char*> Legendes) {
  for (QAbstractButton* B : Fenetre->findChildren<QAbstractButton*>()) {
    if (B->window() != Fenetre || !B->isVisible() || !B->isEnabled()) continue;
    for (const char* L : Legendes)
      if (Legende(B) == QString::fromUtf8(L)) return B;
  }
  return nullptr;
}

QAbstractButton* BoutonAnnuler(QWidget* W) {
  if (auto* F = qobject_cast<TFicheListe*>(W))
    return F->BtnAnnuler && F->BtnAnnuler->isVisible() && F->BtnAnnuler->isEnabled() ? F->BtnAnnuler : nullptr;
  return BoutonLegende(W, {"Annuler", "Cancel"});
}
QAbstractButton* BoutonValider(QWidget* W) {
  if (auto* F = qobject_cast<TFicheListe*>(W))
    return F->BtnValider && F->BtnValider->isVisible() && F->BtnValider->isEnabled() ? F->BtnValider : nullptr;
  return BoutonLegende(W, {"Valider", "OK", "Ok", "Enregistrer"});
}
// A button that leaves the window rather than opening another: the walk
// does not take it as a gesture of the window.
bool EstSortie(QWidget* W, QAbstractButton* B) {
  if (auto* F = qobject_cast<TFicheListe*>(W); F && (B == F->BtnValider || B == F->BtnAnnuler)) return true;
  static const QStringList Legendes = {QStringLiteral("Valider"), QStringLiteral("OK"),     QStringLiteral("Ok"),
                                      QStringLiteral("Annuler"), QStringLiteral("Cancel"), QStringLiteral("Fermer"),
                                      QStringLiteral("Enregistrer"), QStringLiteral("Quitter")};
  return Legendes.contains(Legende(B));
}

// The window left by S as the user leaves it; false when it offers no such
// way (no "Annuler" shown and enabled).
bool Quitter(QWidget* W, TSortie S) {
  switch (S) {
    case TSortie::Annuler:
      if (QAbstractButton* B = BoutonAnnuler(W)) {
        QTest::mouseClick(B, Qt::LeftButton);
        return true;
      }
      return false;
    case TSortie::CaseFermeture: W->close(); return true;
    case TSortie::Echap: ToucheModal(W, Qt::Key_Escape); return true;
  }
  return false;
}

// A window the walk closes whatever it says: cancelled, else closed, else
// ended, else hidden.
void Fermer(QWidget* W) {
  const QPointer<QWidget> F = W;
  if (auto* L = qobject_cast<TFicheListe*>(W))
    L->done(mrAnnuler);
  else if (auto* D = qobject_cast<QDialog*>(W))
    D->reject();
  if (F && F->isVisible()) F->close();
  if (auto* D = qobject_cast<QDialog*>(F.data()); D && D->isVisible()) D->QDialog::done(QDialog::Rejected);
  if (F && F->isVisible()) F->hide();
}

// --- the windows a gesture opens -------------------------------------------------------------------

// Windows known by the object, not by the address.
class TFenetresConnues {
public:
  bool contains(const QWidget* W) const {
    return std::any_of(L.begin(), L.end(), [W](const QPointer<QWidget>& P) { return P && P.data() == W; });
  }
  void insert(QWidget* W) {
    if (!contains(W)) L.append(W);
  }
  void OublierCachees() {
    L.removeIf([](const QPointer<QWidget>& P) { return !P || !P->isVisible(); });
  }

private:
  QList<QPointer<QWidget>> L;
};

QMenu* MenuMontre();

// The drivers running, the innermost last: a window that shows belongs to
// the innermost (a dialog's own gesture opens it), the others let it be.
int& Profondeur() {
  static int P = 0;
  return P;
}

// What a gesture opened.
struct TOuverte {
  QString Classe;  // empty: no window showed
  QString Titre;
  QStringList Suites;  // the windows its way out opened in turn, left as they opened
  QStringList Autres;  // those that showed while it did and that the walk closed
  bool Restee = false; // still up once left: closed by the walk
};

// Runs Geste; the first window it opens (modal or not), once the user
// could act in it, is given to Action (from the event loop: what Action
// opens runs a loop of its own), which leaves it. A window its way out
// opens in turn is left by Suite (untouched), one after the other; a window
// that shows while the first does, and that no driver inside Action takes,
// is closed; an edit left open in a grid's cell is left by Esc. Every
// question is answered "Non".
TOuverte Ouvrir(TMessagesScriptes& Messages, const std::function<void()>& Geste,
                const std::function<void(QWidget*)>& Action, TSortie Suite) {
  const int Niveau = ++Profondeur();
  TOuverte R;
  TFenetresConnues Connues;
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->isVisible()) Connues.insert(W);
  QPointer<QWidget> Premiere;
  bool Agit = false;  // Action runs
  int PasPret = 0, Attente = 0, AttenteMenu = 0;
  const auto Sonder = [&] {
    if (Profondeur() != Niveau) return;
    // A pop-up menu run in a loop of its own (a tool button's) is closed:
    // the walk reads a menu only as it shows without one.
    if (QMenu* M = MenuMontre(); M && ++AttenteMenu > 20) {
      M->close();
      AttenteMenu = 0;
    }
    for (QWidget* W : QApplication::allWidgets())
      if (auto* L = qobject_cast<TKOVAListe*>(W); L && L->Editeur && L->Editeur->isVisible() && !Agit)
        QTest::keyClick(L->Editeur, Qt::Key_Escape);
    if (Premiere && Premiere->isVisible() && !Agit && ++Attente == 10) {
      R.Restee = true;
      QTimer::singleShot(0, Premiere.data(), [P = Premiere] {
        if (P) Fermer(P);
      });
    }
    Connues.OublierCachees();
    QList<QPointer<QWidget>> Nouvelles;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && !Connues.contains(W) && !qobject_cast<QMenu*>(W)) Nouvelles.append(W);
    for (const QPointer<QWidget>& W : Nouvelles) {
      if (!W || !W->isVisible() || Connues.contains(W)) continue;
      if (W->isModal() && ModalPret() != W && ++PasPret < 30) continue;
      PasPret = 0;
      Connues.insert(W);
      const QString Classe = QString::fromLatin1(W->metaObject()->className());
      if (R.Classe.isEmpty() && !Premiere) {
        Premiere = W.data();
        R.Classe = Classe;
        R.Titre = W->windowTitle();
        Agit = true;
        QTimer::singleShot(0, W.data(), [&Action, &Agit, W] {
          if (W) Action(W);
          Agit = false;
        });
      } else if (!Premiere || !Premiere->isVisible()) {
        R.Suites.append(Classe);
        QTimer::singleShot(0, W.data(), [W, Suite] {
          if (W && !Quitter(W, Suite) && W) Fermer(W);
        });
      } else {
        R.Autres.append(Classe);
        QTimer::singleShot(0, W.data(), [W] {
          if (W) Fermer(W);
        });
      }
    }
  };
  QTimer Sonde;
  Sonde.setInterval(10);
  QObject::connect(&Sonde, &QTimer::timeout, Sonder);
  Sonde.start();
  std::deque<int> ReponsesAvant;
  std::swap(ReponsesAvant, Messages.Reponses);
  Messages.Reponses.assign(64, mrNon);
  Geste();
  for (int i = 0; i < 80 && ((Premiere && Premiere->isVisible()) || Agit); ++i) QTest::qWait(10);
  TraiterEvenements();
  Sonde.stop();
  TraiterEvenements();
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->isVisible() && !Connues.contains(W) && !qobject_cast<QMenu*>(W)) {
      R.Autres.append(QString::fromLatin1(W->metaObject()->className()));
      Fermer(W);
    }
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* M = qobject_cast<QMenu*>(W); M && M->isVisible()) M->hide();
  std::swap(ReponsesAvant, Messages.Reponses);
  --Profondeur();
  return R;
}

// --- the gestures --------------------------------------------------------------------------------

// A gesture of a screen or a dialog that may open a window: a button
// clicked, a grid's cell double clicked, a command of the pop-up menu that
// a button or a grid's right click shows. Known again on the screen shown
// again by the button's class, name, caption and tip and its rank among
// those alike, or by the grid, its display column and row.
struct TGeste {
  enum TGenre { Bouton, DoubleClic, ClicDroit, Menu } Genre = Bouton;
  int Onglet = -1;            // the tab of the window's tab widget shown first
  QAction* Action = nullptr;  // a command of the main window's menus
  QString Cle;
  int Rang = 0;
  TRepereGrille Grille;
  int Colonne = 0, Ligne = 0;
  QString Commande;  // the pop-up menu's command, when it is one
  std::string Nom;
};

QString CleBouton(const QAbstractButton* B) {
  return QString::fromLatin1(B->metaObject()->className()) + QLatin1Char('|') + B->objectName() + QLatin1Char('|') +
         B->text() + QLatin1Char('|') + B->toolTip();
}

std::vector<TKOVAListe*> Grilles(QWidget* Ecran) {
  std::vector<TKOVAListe*> R;
  for (TKOVAListe* G : Ecran->findChildren<TKOVAListe*>())
    if (G->isVisible() && G->window() == Ecran->window()) R.push_back(G);
  return R;
}

using TExclu = std::function<bool(QAbstractButton*)>;

std::vector<QAbstractButton*> Boutons(QWidget* Ecran, const TExclu& Exclu) {
  std::vector<QAbstractButton*> R;
  for (QAbstractButton* B : Ecran->findChildren<QAbstractButton*>())
    if (B->isVisible() && B->isEnabled() && B->window() == Ecran->window() && !(Exclu && Exclu(B))) R.push_back(B);
  return R;
}

QMenu* MenuMontre() {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* M = qobject_cast<QMenu*>(W); M && M->isVisible()) return M;
  return nullptr;
}

// The commands of a pop-up menu, those of its sub-menus with them.
void Commandes(QMenu* M, const QString& Chemin, std::vector<std::pair<QAction*, QString>>& R) {
  for (QAction* A : M->actions()) {
    if (A->isSeparator() || !A->isVisible() || !A->isEnabled()) continue;
    const QString Nom = Chemin + A->text().remove(QLatin1Char('&'));
    if (A->menu())
      Commandes(A->menu(), Nom + QStringLiteral(" > "), R);
    else
      R.emplace_back(A, Nom);
  }
}
QAction* CommandeDe(QMenu* M, const QString& Nom) {
  std::vector<std::pair<QAction*, QString>> C;
  Commandes(M, QString(), C);
  for (const auto& [A, N] : C)
    if (N == Nom) return A;
  return nullptr;
}

QPoint CentreLigne(TKOVAListe& G, int Colonne, int Ligne) { return CentreCellule(G, Colonne, Ligne); }

// The window's tab widget, when it has one.
QTabWidget* Onglets(QWidget* Ecran) {
  for (QTabWidget* T : Ecran->findChildren<QTabWidget*>())
    if (T->isVisible() && T->window() == Ecran->window()) return T;
  return nullptr;
}
void MontrerOnglet(QWidget* Ecran, int Onglet) {
  if (Onglet < 0) return;
  if (QTabWidget* T = Onglets(Ecran); T && Onglet < T->count() && T->currentIndex() != Onglet) {
    T->setCurrentIndex(Onglet);
    TraiterEvenements();
  }
}

// The gesture made; false when the screen shows it no more. A pop-up menu
// it shows is closed, a gesture per command of it added to Menu.
bool Faire(QWidget* Ecran, const TGeste& D, const TExclu& Exclu, std::vector<TGeste>* Menu = nullptr) {
  if (D.Genre == TGeste::Menu) {
    if (!D.Action->isEnabled()) return false;
    D.Action->trigger();
    return true;
  }
  MontrerOnglet(Ecran, D.Onglet);
  QAbstractButton* Bouton = nullptr;
  TKOVAListe* G = nullptr;
  if (D.Genre == TGeste::Bouton) {
    int Rang = 0;
    for (QAbstractButton* B : Boutons(Ecran, Exclu))
      if (CleBouton(B) == D.Cle && Rang++ == D.Rang) Bouton = B;
    if (!Bouton) return false;
  } else {
    G = GrilleDuRepere(Grilles(Ecran), D.Grille);
    if (!G || D.Ligne >= G->NombreLignes() || D.Colonne >= G->NombreColonnesVisibles()) return false;
  }
  if (D.Genre == TGeste::DoubleClic) {
    DoubleCliquerCellule(*G, D.Colonne, D.Ligne);
    return true;
  }
  if (D.Commande.isEmpty()) {
    if (Bouton)
      QTest::mouseClick(Bouton, Qt::LeftButton);
    else
      QTest::mouseClick(G, Qt::RightButton, Qt::NoModifier, CentreLigne(*G, D.Colonne, D.Ligne));
    TraiterEvenements();
    if (QMenu* M = MenuMontre()) {
      std::vector<std::pair<QAction*, QString>> C;
      Commandes(M, QString(), C);
      M->hide();
      for (const auto& [A, Nom] : C)
        if (Menu) {
          TGeste E = D;
          E.Commande = Nom;
          E.Nom = D.Nom + ", command «" + Nom.toStdString() + "»";
          Menu->push_back(E);
        }
    }
    return true;
  }
  // A pop-up menu: shown by the button or the right click, its command
  // chosen.
  if (Bouton)
    QTest::mouseClick(Bouton, Qt::LeftButton);
  else
    QTest::mouseClick(G, Qt::RightButton, Qt::NoModifier, CentreLigne(*G, D.Colonne, D.Ligne));
  TraiterEvenements();
  QMenu* M = MenuMontre();
  QAction* A = M ? CommandeDe(M, D.Commande) : nullptr;
  if (M) M->hide();
  if (!A) return false;
  A->trigger();
  return true;
}

// Every gesture of the screen that may open a window: its buttons (a
// button that shows a pop-up menu gives its commands instead), and each
// data column of its grids' first data row double clicked, and the
// commands of the menu a right click on that row shows.
std::vector<TGeste> GestesIci(QWidget* Ecran, const TExclu& Exclu) {
  std::vector<TGeste> R;
  const std::vector<QAbstractButton*> Liste = Boutons(Ecran, Exclu);
  for (size_t i = 0; i < Liste.size(); ++i) {
    TGeste D;
    D.Cle = CleBouton(Liste[i]);
    for (size_t j = 0; j < i; ++j)
      if (CleBouton(Liste[j]) == D.Cle) ++D.Rang;
    const QString L = Liste[i]->text().isEmpty() ? Liste[i]->toolTip() : Legende(Liste[i]);
    D.Nom = "button «" + (L.isEmpty() ? Liste[i]->objectName() : L).toStdString() + "»";
    R.push_back(D);
  }
  const std::vector<TKOVAListe*> G = Grilles(Ecran);
  for (size_t g = 0; g < G.size(); ++g) {
    if (G[g]->NombreLignes() <= G[g]->NombreLignesFixes()) continue;
    // A planning's grid is a year of days: its first columns stand for the
    // others.
    for (int d = G[g]->NombreColonnesFixes(); d < std::min(G[g]->NombreColonnesVisibles(), G[g]->NombreColonnesFixes() + 16); ++d) {
      TGeste D;
      D.Genre = TGeste::DoubleClic;
      D.Grille = RepereGrille(G, g);
      D.Colonne = d;
      D.Ligne = G[g]->NombreLignesFixes();
      const TColonne* C = G[g]->ColonneVisible(d);
      D.Nom = "double click on grid " + G[g]->objectName().toStdString() + ", column «" +
              (C ? (C->Titre + QLatin1Char(' ') + C->SousTitre).trimmed().toStdString() : std::to_string(d)) + "»";
      R.push_back(D);
    }
    TGeste D;
    D.Genre = TGeste::ClicDroit;
    D.Grille = RepereGrille(G, g);
    D.Colonne = G[g]->NombreColonnesFixes();
    D.Ligne = G[g]->NombreLignesFixes();
    D.Nom = "right click on grid " + G[g]->objectName().toStdString();
    R.push_back(D);
  }
  return R;
}

// The same on each tab of the window's tab widget, when it has one.
std::vector<TGeste> Gestes(QWidget* Ecran, const TExclu& Exclu) {
  QTabWidget* T = Onglets(Ecran);
  if (!T) return GestesIci(Ecran, Exclu);
  std::vector<TGeste> R;
  const int Avant = T->currentIndex();
  for (int o = 0; o < T->count(); ++o) {
    if (!T->isTabEnabled(o) || !T->isTabVisible(o)) continue;
    MontrerOnglet(Ecran, o);
    for (TGeste G : GestesIci(Ecran, Exclu)) {
      G.Onglet = o;
      G.Nom = "tab «" + T->tabText(o).toStdString() + "», " + G.Nom;
      R.push_back(G);
    }
  }
  MontrerOnglet(Ecran, Avant);
  return R;
}

// --- what is typed in a dialog ---------------------------------------------------------------------

// A value typed in each field of the dialog as the user types it: a text
// that changes each line edit's and text area's, a step up in each spin
// box, the next item of each combo box, each check box ticked or unticked,
// and the first cell edited in place of each grid, left by Tab. The number
// of fields typed in.
int TaperChamps(QWidget* W) {
  QList<QPointer<QWidget>> Champs;
  for (QWidget* C : W->findChildren<QWidget*>())
    if (C->window() == W && C->isVisible() && C->isEnabled()) Champs.append(C);
  int N = 0;
  for (const QPointer<QWidget>& C : Champs) {
    if (!C || !C->isVisible() || !C->isEnabled() || !W->isVisible()) continue;
    if (auto* E = qobject_cast<QLineEdit*>(C.data())) {
      if (E->isReadOnly() || qobject_cast<QAbstractSpinBox*>(E->parentWidget()) ||
          qobject_cast<QComboBox*>(E->parentWidget()))
        continue;
      E->setFocus(Qt::TabFocusReason);
      E->selectAll();
      const QString T = TexteChange(E->text());
      if (std::all_of(T.begin(), T.end(), [](QChar c) { return c.unicode() < 128; }))
        QTest::keyClicks(E, T);
      else
        E->insert(T);
      ++N;
    } else if (auto* S = qobject_cast<QAbstractSpinBox*>(C.data())) {
      if (S->isReadOnly()) continue;
      S->setFocus(Qt::TabFocusReason);
      QTest::keyClick(S, Qt::Key_Up);
      ++N;
    } else if (auto* B = qobject_cast<QComboBox*>(C.data())) {
      if (B->count() < 2) continue;
      B->setFocus(Qt::TabFocusReason);
      QTest::keyClick(B, B->currentIndex() + 1 < B->count() ? Qt::Key_Down : Qt::Key_Up);
      ++N;
    } else if (auto* K = qobject_cast<QCheckBox*>(C.data())) {
      QTest::mouseClick(K, Qt::LeftButton, Qt::NoModifier, QPoint(6, K->height() / 2));
      ++N;
    } else if (auto* T = qobject_cast<QTextEdit*>(C.data())) {
      if (T->isReadOnly()) continue;
      T->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(T, QStringLiteral("B"));
      ++N;
    } else if (auto* P = qobject_cast<QPlainTextEdit*>(C.data())) {
      if (P->isReadOnly()) continue;
      P->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(P, QStringLiteral("B"));
      ++N;
    } else if (auto* G = qobject_cast<TKOVAListe*>(C.data())) {
      const std::vector<int> Colonnes = ColonnesEditees(*G);
      if (!(G->Options & OG_Modification) || Colonnes.empty() || G->NombreLignes() <= G->NombreLignesFixes()) continue;
      SaisirEtQuitter(*G, Colonnes.front(), G->NombreLignesFixes(), TSortieGrille::Tab, {});
      ++N;
    }
    TraiterEvenements();
  }
  // The last field left as the user leaves it.
  if (W->isVisible() && W->focusWidget()) QTest::keyClick(W->focusWidget(), Qt::Key_Tab);
  TraiterEvenements();
  return N;
}

// The dialog's line edits emptied, then "Valider": what a dialog that asks
// for a name, a code or an amount refuses. The number of fields emptied.
int ViderChamps(QWidget* W) {
  int N = 0;
  for (QLineEdit* E : W->findChildren<QLineEdit*>()) {
    if (E->window() != W || !E->isVisible() || !E->isEnabled() || E->isReadOnly() || E->text().isEmpty() ||
        qobject_cast<QAbstractSpinBox*>(E->parentWidget()) || qobject_cast<QComboBox*>(E->parentWidget()))
      continue;
    E->setFocus(Qt::TabFocusReason);
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Backspace);
    ++N;
  }
  TraiterEvenements();
  return N;
}

// --- the checks ----------------------------------------------------------------------------------

// The three ways a dialog is tried.
enum class TEtape { TelQuel, Saisi, Refuse };
const char* NomEtape(TEtape E) {
  switch (E) {
    case TEtape::TelQuel: return "left untouched";
    case TEtape::Saisi: return "left after typing";
    case TEtape::Refuse: return "left after a refused entry";
  }
  return "";
}

// The base as the file saved holds it.
struct TEtat {
  std::string Octets;
  TEtatBase Parties;
  std::vector<std::pair<std::string, int32_t>> DerniersIds;
  bool Marque = false;
};
TEtat Etat(TKOVABase& B) {
  TEtat R;
  EXPECT_TRUE(B.EnregistrerTemporaire());
  R.Octets = LireTout(B.CheminTemporaire());
  R.Parties = EtatBase(B);
  for (const TInscriptionTable& T : TKOVABase::Registre())
    if (TTableArticle* Table = T.Table(B); Table && !T.Ancienne) R.DerniersIds.emplace_back(T.Nom, Table->DernierId);
  R.Marque = B.Modifie != 0;
  return R;
}
// What differs, empty when nothing does.
std::string Ecarts(const TEtat& Avant, const TEtat& Apres) {
  std::string R;
  const auto Ajouter = [&R](const std::string& T) { R += (R.empty() ? "" : "; ") + T; };
  if (Avant.Octets != Apres.Octets)
    Ajouter("the file saved differs (" + std::to_string(Avant.Octets.size()) + " -> " +
            std::to_string(Apres.Octets.size()) + " bytes; " + PartiesChangees(Avant.Parties, Apres.Parties) + ")");
  for (size_t i = 0; i < Avant.DerniersIds.size() && i < Apres.DerniersIds.size(); ++i)
    if (Avant.DerniersIds[i].second != Apres.DerniersIds[i].second)
      Ajouter("last Id of " + Avant.DerniersIds[i].first + " " + std::to_string(Avant.DerniersIds[i].second) +
              " -> " + std::to_string(Apres.DerniersIds[i].second));
  if (!Avant.Marque && Apres.Marque) Ajouter("the file marked modified");
  return R;
}

// A dialog the walk cannot pass yet, with why: the part of the walk where
// it fails, its class and the step.
struct TAttendu {
  const char* Partie;
  const char* Classe;
  TEtape Etape;
  const char* Raison;
};
// The walk's findings on the entry dialogs as they are, each a fault being
// mended (an entry dialog made a transaction, its records, counters and
// mark put back by every way out): a record made for a new item's dialog
// (and its tariffs, its account) kept, or its table's last Id moved, once
// the dialog is cancelled; a list's rename or tick written at once; a way
// out that no longer answers once something is typed.
const std::vector<TAttendu>& Attendus() {
  static const std::vector<TAttendu> L = {
      {"AffichageCoffret", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompteBancaire, TableNaturePaiement, TableTVA; marks the file"},
      {"AffichageCoffret", "TFicheListeArticle", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichageCoffret", "TFicheSaisieCompteBQ", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichageCoffret", "TFicheSaisieCompteBQ", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichageForfaitSejour", "TFicheSaisieComposantTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifForfaitSejour"},
      {"AffichageForfaitSejour", "TFicheSaisieComposantTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifForfaitSejour"},
      {"AffichageListeAchat", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte, TableCompteBancaire, TableNaturePaiement, TableReleveBancaire, TableReleveTVA; marks the file"},
      {"AffichageListeAchat", "TFicheSaisieComposantTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifDepense"},
      {"AffichageListeAchat", "TFicheSaisieComposantTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifDepense"},
      {"AffichageListeAchat", "TFicheSaisieDepense", TEtape::TelQuel,
       "writes TableCompte, TableCompteBancaire, TableNaturePaiement, TableReleveBancaire, TableReleveTVA; marks the file"},
      {"AffichageListeCaisse", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte, TableNaturePaiement; marks the file"},
      {"AffichageListeCaisse", "TFicheSaisieMouvementCompte", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableMouvementCompte"},
      {"AffichageListeCaisse", "TFicheSaisieMouvementCompte", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableMouvementCompte"},
      {"AffichageListeChambre", "TFicheListeArticle", TEtape::Saisi,
       "writes TableGenreHebergement; marks the file"},
      {"AffichageListeChambre", "TFicheSaisieHebergement", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifHebergement, TableComposantTarifLitSupp, TableHebergement, TableTarifHebergement, TableTarifLitSupp"},
      {"AffichageListeChambre", "TFicheSaisieHebergement", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifHebergement, TableComposantTarifLitSupp, TableHebergement, TableTarifHebergement, TableTarifLitSupp"},
      {"AffichageListeChambre", "TFicheSaisieSaison", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableSaison"},
      {"AffichageListeChambre", "TFicheSaisieSaison", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableSaison"},
      {"AffichageListeChambre", "TFicheSaison", TEtape::Saisi,
       "writes TableSaison; marks the file"},
      {"AffichageListeChambre", "TFicheSaison", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableSaison"},
      {"AffichageListeCompteur", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeCompteur", "TFicheSaisieComposantTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifCompteur"},
      {"AffichageListeCompteur", "TFicheSaisieComposantTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifCompteur"},
      {"AffichageListeCompteur", "TFicheSaisieTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifCompteur, TableTarifCompteur"},
      {"AffichageListeCompteur", "TFicheSaisieTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifCompteur, TableTarifCompteur"},
      {"AffichageListeFacture", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeFacture", "TFicheSaisieHote", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeFacture", "TFicheSaisieHote", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeFrais", "TFicheSaisieMontantFrais", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableCommissionFrais"},
      {"AffichageListeFrais", "TFicheSaisieMontantFrais", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCommissionFrais"},
      {"AffichageListeHote", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeHote", "TFicheSaisieHote", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeHote", "TFicheSaisieHote", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeProduit", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeProduit", "TFicheSaisieHote", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeProduit", "TFicheSaisieHote", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeReleveBQ", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte, TableCompteBancaire, TableNaturePaiement; marks the file"},
      {"AffichageListeReleveBQ", "TFicheListeArticle", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichageListeReleveBQ", "TFicheSaisieCompteBQ", TEtape::Saisi,
       "a way out no longer offered after typing; stays open after its way out; keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichageListeReleveBQ", "TFicheSaisieCompteBQ", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichageListeReleveBQ", "TFicheSaisieMouvementCompte", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableMouvementCompte"},
      {"AffichageListeReleveBQ", "TFicheSaisieMouvementCompte", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableMouvementCompte"},
      {"AffichageListeReleveTVA", "TFicheSelectionSejour", TEtape::Saisi,
       "a way out no longer offered after typing; stays open after its way out; writes TableVente; marks the file"},
      {"AffichageListeRepas", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeRepas", "TFicheListeTarifArticle", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifRepas, TableTarifRepas"},
      {"AffichageListeRepas", "TFicheSaisieComposantTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifRepas"},
      {"AffichageListeRepas", "TFicheSaisieComposantTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifRepas"},
      {"AffichageListeRepas", "TFicheSaisieTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifRepas, TableTarifRepas"},
      {"AffichageListeRepas", "TFicheSaisieTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifRepas, TableTarifRepas"},
      {"AffichageListeSupplement", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeSupplement", "TFicheListeTarifArticle", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifSupplement, TableTarifSupplement"},
      {"AffichageListeSupplement", "TFicheSaisieComposantTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifSupplement"},
      {"AffichageListeSupplement", "TFicheSaisieComposantTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifSupplement"},
      {"AffichageListeSupplement", "TFicheSaisieTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifSupplement, TableTarifSupplement"},
      {"AffichageListeSupplement", "TFicheSaisieTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifSupplement, TableTarifSupplement"},
      {"AffichageListeVente", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichageListeVente", "TFicheSaisieHote", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichageListeVente", "TFicheSaisieHote", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichagePartenaire", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompteBancaire, TableNaturePaiement, TableTVA; marks the file"},
      {"AffichagePartenaire", "TFicheListeArticle", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichagePartenaire", "TFicheSaisieCompteBQ", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichagePartenaire", "TFicheSaisieCompteBQ", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire; marks the file"},
      {"AffichagePlanComptable", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte, TableNaturePaiement, TableTVA; marks the file"},
      {"AffichagePlanComptable", "TFicheSaisieCompte", TEtape::Refuse,
       "keeps a record made for it, or its last Id, in TableCompte"},
      {"AffichagePlanComptable", "TFicheSaisieCompte", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableCompte"},
      {"AffichagePlanComptable", "TFicheSaisieCompte", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte"},
      {"AffichagePlanComptable", "TFicheSaisieMouvementCompte", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableMouvementCompte"},
      {"AffichagePlanComptable", "TFicheSaisieMouvementCompte", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableMouvementCompte"},
      {"AffichagePlanningPrestation", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"AffichagePlanningPrestation", "TFicheSaisieHote", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichagePlanningPrestation", "TFicheSaisieHote", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableHote"},
      {"AffichagePlanningPrestation", "TFicheSaisiePrestation", TEtape::Saisi,
       "stays open after its way out; keeps a record made for it, or its last Id, in TableComposantTarifPrestation, TablePrestation, TableTarifPrestation"},
      {"AffichagePlanningPrestation", "TFicheSaisiePrestation", TEtape::TelQuel,
       "stays open after its way out; keeps a record made for it, or its last Id, in TableComposantTarifPrestation, TablePrestation, TableTarifPrestation"},
      {"AffichagePlanningPrestation", "TFicheSaisieTarif", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableComposantTarifPrestation, TableTarifPrestation"},
      {"AffichagePlanningPrestation", "TFicheSaisieTarif", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableComposantTarifPrestation, TableTarifPrestation"},
      {"the bar 1/2", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"the bar 1/2", "TFicheOptions", TEtape::Saisi,
       "writes TableCompteBancaire, the file's header and settings; marks the file"},
      {"the bar 1/2", "TFicheOptions", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire, TableTVA; marks the file"},
      {"the bar 1/2", "TFicheSaisieCompteBQ", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire"},
      {"the bar 1/2", "TFicheSaisieCompteBQ", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire"},
      {"the bar 1/2", "TFicheSaisieTVA", TEtape::Refuse,
       "keeps a record made for it, or its last Id, in TableTVA"},
      {"the bar 1/2", "TFicheSaisieTVA", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableTVA"},
      {"the bar 1/2", "TFicheSaisieTVA", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableTVA"},
      {"the bar 1/2", "TFicheSaisieVenteRapide", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableFacture, TableVente"},
      {"the bar 1/2", "TFicheSaisieVenteRapide", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableFacture, TableVente"},
      {"the bar 2/2", "TFicheListeArticle", TEtape::Saisi,
       "writes TableCompte; marks the file"},
      {"the bar 2/2", "TFicheOptions", TEtape::Saisi,
       "writes TableTVA, the file's header and settings; marks the file"},
      {"the bar 2/2", "TFicheOptions", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire, TableTVA; marks the file"},
      {"the bar 2/2", "TFicheSaisieCompteBQ", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire"},
      {"the bar 2/2", "TFicheSaisieCompteBQ", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableCompte, TableCompteBancaire, TableJournaux, TableReleveBancaire"},
      {"the bar 2/2", "TFicheSaisieTVA", TEtape::Refuse,
       "keeps a record made for it, or its last Id, in TableTVA"},
      {"the bar 2/2", "TFicheSaisieTVA", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableTVA"},
      {"the bar 2/2", "TFicheSaisieTVA", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableTVA"},
      {"the menus 1/2", "TFicheSaisieVenteRapide", TEtape::Saisi,
       "keeps a record made for it, or its last Id, in TableFacture, TableVente"},
      {"the menus 1/2", "TFicheSaisieVenteRapide", TEtape::TelQuel,
       "keeps a record made for it, or its last Id, in TableFacture, TableVente"},
      {"the menus 2/2", "TFicheSelectionSejour", TEtape::Saisi,
       "a way out no longer offered after typing; stays open after its way out; writes TableVente; marks the file"},
  };
  return L;
}

// What the walk found in a part: each dialog (its class) and step, the
// failures with their details.
struct TConstat {
  std::map<std::pair<std::string, TEtape>, std::vector<std::string>> Echecs;
  std::set<std::pair<std::string, TEtape>> Vus;
  std::set<std::string> Dialogues;   // the dialogs found (class «title»)
  std::set<std::string> Suites;      // the follow-ups walked (class «title»)
  std::set<std::string> Grilles;     // the grids edited in place inside them (class: grid)
  int Cas = 0;
};

// --- the walk ------------------------------------------------------------------------------------

class ParcoursDialogues : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    Complet = std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()).rfind("DISABLED_", 0) == 0;
    DemarrerProgramme({1366, 768});
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Hotes = 60;
    T.Noms = 12;
    T.Graine = 2026;
    std::unique_ptr<TKOVABase> B = generation::Generer(T);
    B->AvecTableHotes = B->AvecFrais = B->AvecDepenses = B->AvecCoffrets = B->AvecPartenaires =
        B->AvecPlanningsAnnexes = B->ReleveTVA = 1;
    // A unit with meters: the counters' list shows.
    static_cast<THebergement*>(B->TableHebergement->ArticleParPosition(0))->SetAvecCompteur(1);
    // A flat-rate tourist tax: the tax's register shows.
    ASSERT_NE(B->TableTaxeSejourForfaitaire->AjouterTaxe(B->TableHebergement->ArticleParPosition(0)->Id, 1, 1, 0, 0, 80,
                                                         B->PremierJour()),
              nullptr);
    Origine = CheminBase("Etablissement.kov");
    ASSERT_TRUE(B->Enregistrer(Origine));
    Restaurer();
  }

  // The establishment as its file holds it, opened afresh.
  void Restaurer() {
    Propre.reset();
    if (Base()) Base()->Modifie = 0;
    Affichage->AfficherSommaire();
    const std::string Copie = CheminBase("Etablissement-" + std::to_string(++Copies) + ".kov");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Origine), QString::fromStdString(Copie)));
    OuvrirFichier(Copie);
    ASSERT_NE(Base(), nullptr);
    Base()->Modifie = 0;
  }

  static void Cliquer(QAbstractButton* B) {
    QTest::mouseClick(B, Qt::LeftButton);
    Traiter();
  }

  // The section's button and display of a view stored under that kind.
  std::pair<TKOVASpeedButton*, TAffichage*> Section(TStockage S) const {
    TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
    switch (S) {
      case TStockage::SousVuePlanning: return {Barre->BtnPlanning, Affichage->AffichagePlanning};
      case TStockage::SousVueRessource: return {Barre->BtnRessource, Affichage->AffichageRessource};
      case TStockage::SousVueComptabilite: return {Barre->BtnComptabilite, Affichage->AffichageComptabilite};
      default: return {nullptr, nullptr};
    }
  }

  // The view shown as the user shows it, from the home view: its area's
  // button, then its own; the area's panel where it shows with what it
  // shows beside it. nullptr when no button of its area shows it.
  QWidget* MontrerVue(const TDescriptionVue& D) {
    const auto [Bouton, Aff] = Section(D.Stocke);
    if (!Bouton) return nullptr;
    Affichage->AfficherSommaire();
    Cliquer(Bouton);
    TFicheZone* Zone = TFicheZone::Zone(Aff);
    if (!Zone) return nullptr;
    for (TKOVASpeedButton* B : Zone->Boutons)
      if (B->Tag == D.Valeur && B->isVisibleTo(Zone)) {
        Cliquer(B);
        ChoisirLignes(Zone->PanelAffichage);
        return Zone->PanelAffichage;
      }
    return nullptr;
  }

  // The first data row of each grid chosen (a "Modifier" waits for a row).
  void ChoisirLignes(QWidget* Ecran) {
    for (TKOVAListe* G : Grilles(Ecran))
      if (G->GenreSelection != TKOVAListe::Sel_Nulle && G->NombreLignes() > G->NombreLignesFixes() &&
          G->NombreLignesSelectionnees() == 0 && G->NombreColonnesVisibles() > G->NombreColonnesFixes())
        Ouvrir(
            Messages,
            [&] {
              QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier,
                                CentreCellule(*G, G->NombreColonnesFixes(), G->NombreLignesFixes()));
            },
            [](QWidget* W) { Fermer(W); }, TSortie::Echap);
  }

  // A step of the dialog: what is done in it before it is left by S (a
  // refused entry: its fields emptied and "Valider", the dialog kept open
  // with a box). Notes what it found in Probleme: a way out not offered
  // after typing, a dialog closed on a refusal. False when the step cannot
  // be made (no field, no refusal, no such way out).
  bool Etape(QWidget* W, TEtape E, TSortie& S, std::string& Probleme) {
    const QPointer<QWidget> Garde = W;
    if (E == TEtape::Saisi && !Complet && S == TSortie::Annuler && !BoutonAnnuler(W)) S = TSortie::Echap;
    const bool Offerte = S != TSortie::Annuler || BoutonAnnuler(W);
    if (E == TEtape::Saisi) {
      if (TaperChamps(W) == 0) {
        // No field: the step cannot be made, the dialog closed at once.
        Fermer(W);
        return false;
      }
    } else if (E == TEtape::Refuse) {
      QAbstractButton* Valider = BoutonValider(W);
      if (!Valider || ViderChamps(W) == 0) {
        if (Garde && Garde->isVisible()) Fermer(Garde);
        return false;
      }
      const size_t Boites = Messages.Boites.size();
      QTest::mouseClick(Valider, Qt::LeftButton);
      TraiterEvenements();
      if (Messages.Boites.size() == Boites) {
        // Taken: a write the user asked for, not a refusal.
        if (Garde && Garde->isVisible()) Fermer(Garde);
        return false;
      }
      if (!Garde || !Garde->isVisible()) {
        Probleme = "the dialog closed on the refusal «" + Messages.Boites.back().Texte + "»";
        return true;
      }
    }
    if (!Garde || !Garde->isVisible()) {
      Probleme = "the dialog closed while typing";
      return true;
    }
    if (!Quitter(W, S)) {
      if (Offerte) Probleme = std::string(NomSortie(S)) + " is no longer offered";
      if (Garde) Fermer(Garde);
      return Offerte;
    }
    TraiterEvenements();
    if (Garde && Garde->isVisible()) {
      Probleme = std::string("the dialog stays open after ") + NomSortie(S);
      Fermer(Garde);
    }
    return true;
  }

  // One case: the gesture Chemin[0] on the screen SurEcran shows, then the
  // gestures after it, each in the dialog the one before opened; the last
  // dialog taken by step E and left by S; the dialogs before it left
  // untouched by "Annuler" (or Esc). Checked after the last dialog is
  // left, and again once every dialog is.
  void Cas(const std::string& Partie, const std::function<QWidget*()>& SurEcran, const TExclu& Exclu,
           const std::vector<TGeste>& Chemin, TEtape E, TSortie S, TConstat& C) {
    Base()->Modifie = 0;
    // The base as the case before left it, when it left it as it found it.
    const TEtat Avant = Propre ? std::move(*Propre) : Etat(*Base());
    Propre.reset();
    QWidget* Ecran = SurEcran();
    if (!Ecran) return;
    bool Fait = false;
    std::string Probleme, EcartsDedans, Classe, Titre, Parent;
    std::function<void(size_t, QWidget*, const TExclu&)> Pas = [&](size_t i, QWidget* Lieu, const TExclu& X) {
      Ouvrir(
          Messages, [&] { Faire(Lieu, Chemin[i], X); },
          [&](QWidget* W) {
            if (i + 1 < Chemin.size()) {
              // A follow-up: checked as soon as it is left, against the
              // base as it was when it opened; the dialog that opened it
              // is then left by "Annuler".
              Parent = W->metaObject()->className();
              const TEtat AvantSuite = Etat(*Base());
              Pas(i + 1, W, [W](QAbstractButton* B) { return EstSortie(W, B); });
              if (Fait) EcartsDedans = Ecarts(AvantSuite, Etat(*Base()));
              if (W->isVisible() && !Quitter(W, TSortie::Annuler)) Quitter(W, TSortie::Echap);
              return;
            }
            Classe = W->metaObject()->className();
            Titre = W->windowTitle().toStdString();
            Fait = Etape(W, E, S, Probleme);
          },
          S);
    };
    Pas(0, Ecran, Exclu);
    Traiter();
    if (!Fait) {
      TEtat Apres = Etat(*Base());
      if (Ecarts(Avant, Apres) != "")
        Restaurer();
      else
        Propre = std::move(Apres);
      return;
    }
    ++C.Cas;
    const std::pair<std::string, TEtape> Cle(Classe, E);
    C.Vus.insert(Cle);
    if (!Parent.empty()) C.Suites.insert(Classe + " «" + Titre + "»");
    std::string Nom = Partie;
    for (const TGeste& G : Chemin) Nom += ", " + G.Nom;
    Nom += " (" + Classe + " «" + Titre + "»), " + NomEtape(E) + " by " + NomSortie(S);
    TEtat EtatApres = Etat(*Base());
    const std::string Apres = Ecarts(Avant, EtatApres);
    std::string Echec = Probleme;
    if (Parent.empty()) {
      if (!Apres.empty()) Echec += (Echec.empty() ? "" : "; ") + Apres;
    } else {
      if (!EcartsDedans.empty()) Echec += (Echec.empty() ? "" : "; ") + EcartsDedans;
      // What is left once the dialog that opened it is cancelled is that
      // dialog's.
      if (!Apres.empty()) {
        const std::pair<std::string, TEtape> CleParent(Parent, TEtape::TelQuel);
        C.Echecs[CleParent].push_back(Nom + ", then " + Parent + " left by Annuler: " + Apres);
      }
    }
    if (!Echec.empty()) C.Echecs[Cle].push_back(Nom + ": " + Echec);
    if (!Apres.empty() || Base()->Modifie)
      Restaurer();
    else
      Propre = std::move(EtatApres);
  }

  // The walk of a screen: its gestures probed (what each opens left by
  // Esc), the dialogs they open probed the same for their own gestures
  // (follow-ups); then every dialog found taken by each step and way out.
  using TLister = std::function<std::vector<TGeste>(QWidget*)>;
  void Parcourir(const std::string& Partie, const std::function<QWidget*()>& SurEcran, const TExclu& Exclu,
                 TConstat& C, const TLister& Lister = {}) {
    std::vector<std::vector<TGeste>> Chemins;
    {
      QWidget* Ecran = SurEcran();
      if (!Ecran) {
        ADD_FAILURE() << Partie << " does not show";
        return;
      }
      // A gesture that shows a pop-up menu adds its commands to the list.
      std::vector<TGeste> Liste = Lister ? Lister(Ecran) : Gestes(Ecran, Exclu);
      // One double click per window class and grid: the other columns
      // that open the same window open it on the same row.
      std::set<std::pair<std::string, QString>> GrillesVues;
      for (size_t i = 0; i < Liste.size(); ++i) {
        const TGeste G = Liste[i];
        Ecran = SurEcran();
        if (!Ecran) break;
        std::vector<std::vector<TGeste>> Suites;
        std::vector<TGeste> Menu;
        const TOuverte O = Ouvrir(
            Messages, [&] { Faire(Ecran, G, Exclu, &Menu); },
            [&](QWidget* W) {
              const TExclu X = [W](QAbstractButton* B) { return EstSortie(W, B); };
              for (TKOVAListe* L : GrillesEditees(W))
                if (L->window() == W)
                  C.Grilles.insert(std::string(W->metaObject()->className()) + ": " + L->objectName().toStdString());
              std::vector<TGeste> Ici = Gestes(W, X);
              for (size_t j = 0; j < Ici.size() && W->isVisible(); ++j) {
                const TGeste H = Ici[j];
                const TOuverte P = Ouvrir(
                    Messages, [&] { Faire(W, H, X, &Ici); }, [](QWidget* F) { Quitter(F, TSortie::Echap); },
                    TSortie::Echap);
                if (!P.Classe.isEmpty()) Suites.push_back({G, H});
              }
              if (W->isVisible() && !Quitter(W, TSortie::Annuler)) Quitter(W, TSortie::Echap);
            },
            TSortie::Echap);
        Liste.insert(Liste.end(), Menu.begin(), Menu.end());
        if (!O.Classe.isEmpty()) {
          if (G.Genre == TGeste::DoubleClic &&
              !GrillesVues.insert({G.Grille.Nom.toStdString() + std::to_string(G.Grille.Rang), O.Classe}).second)
            continue;
          C.Dialogues.insert(O.Classe.toStdString() + " «" + O.Titre.toStdString() + "»");
          Chemins.push_back({G});
          Chemins.insert(Chemins.end(), Suites.begin(), Suites.end());
        }
        if (Base()->Modifie) Restaurer();
      }
    }
    Restaurer();
    for (size_t c = 0; c < Chemins.size(); ++c)
      if (c % Tranches == Tranche)
        for (TEtape E : {TEtape::TelQuel, TEtape::Saisi, TEtape::Refuse})
          for (TSortie S : Sorties) {
            if (E == TEtape::Refuse && S != TSortie::Annuler) continue;
            if (E == TEtape::Saisi && S != TSortie::Annuler && !Complet) continue;
            Cas(Partie, SurEcran, Exclu, Chemins[c], E, S, C);
        }
  }

  // The findings of a part against the dialogs expected to fail.
  static void Conclure(const std::string& Partie, const TConstat& C) {
    std::cout << "[ " << Partie << " ] " << C.Dialogues.size() << " dialogs found, " << C.Cas << " cases walked\n";
    for (const std::string& D : C.Dialogues) std::cout << "    " << D << "\n";
    for (const std::string& D : C.Suites) std::cout << "    follow-up " << D << "\n";
    for (const std::string& G : C.Grilles) std::cout << "    grid edited in place in " << G << "\n";
    for (const auto& [Cle, Details] : C.Echecs) {
      const auto A = std::find_if(Attendus().begin(), Attendus().end(), [&](const TAttendu& T) {
        return Partie == T.Partie && Cle.first == T.Classe && Cle.second == T.Etape;
      });
      if (A != Attendus().end()) continue;
      std::string Texte;
      for (const std::string& D : Details) Texte += "\n  " + D;
      ADD_FAILURE() << Cle.first << ", " << NomEtape(Cle.second) << ", writes or keeps something:" << Texte;
    }
    for (const TAttendu& A : Attendus()) {
      const std::pair<std::string, TEtape> Cle(A.Classe, A.Etape);
      if (Partie != A.Partie) continue;
      if (!C.Echecs.count(Cle))
        ADD_FAILURE() << A.Classe << ", " << NomEtape(A.Etape)
                      << ", passes now (or is met no more): take it off the dialogs expected to fail (" << A.Raison << ")";
    }
  }

  // The dialogs of a part walked by several cases of the suite, each
  // taking one in Tranches, so that each stays short.
  size_t Tranche = 0, Tranches = 1;
  // Every way out taken after typing too (the variant run by hand); in the
  // suite a dialog typed in is left by "Annuler" (Esc when it offers none):
  // Esc and the close box are met on the untouched dialog.
  bool Complet = false;
  std::optional<TEtat> Propre;
  std::string Origine;
  int Copies = 0;
  TNavigateurSilencieux Navigateur;
};

// The views of the registry that an area's button shows.
std::vector<const TDescriptionVue*> VuesDesZones() {
  std::vector<const TDescriptionVue*> R;
  for (const TDescriptionVue& D : DescriptionsVues())
    if (D.Stocke == TStockage::SousVuePlanning || D.Stocke == TStockage::SousVueRessource ||
        D.Stocke == TStockage::SousVueComptabilite)
      R.push_back(&D);
  return R;
}

class DialoguesDesVues : public ParcoursDialogues, public testing::WithParamInterface<size_t> {};

// Every dialog a view opens, and every follow-up of it.
TEST_P(DialoguesDesVues, ChaqueDialogueDUneVueLaisseSansEcrire) {
  const TDescriptionVue& D = *VuesDesZones()[GetParam()];
  if (!MontrerVue(D)) GTEST_SKIP() << "no button of its area shows " << D.Nom;
  TConstat C;
  Parcourir(
      D.Nom, [&] { return MontrerVue(D); },
      [](QAbstractButton* B) {
        // The area's buttons, and a group's buttons that choose the list
        // shown beside.
        const auto* G = qobject_cast<TKOVASpeedButton*>(B);
        return G && G->GroupIndex() != 0;
      },
      C);
  Conclure(D.Nom, C);
}

INSTANTIATE_TEST_SUITE_P(Vues, DialoguesDesVues, testing::Range(size_t(0), VuesDesZones().size()),
                         [](const testing::TestParamInfo<size_t>& I) {
                           return std::string(VuesDesZones()[I.param]->Nom);
                         });
// The same, every way out taken after typing: run by hand.
INSTANTIATE_TEST_SUITE_P(DISABLED_ToutesSorties, DialoguesDesVues, testing::Range(size_t(0), VuesDesZones().size()),
                         [](const testing::TestParamInfo<size_t>& I) {
                           return std::string(VuesDesZones()[I.param]->Nom);
                         });

// Every dialog a command of the main window's menus opens over the
// general planning, a stay of an open sale selected, and every follow-up
// of it; but the commands that leave the file for another or save it
// (their file dialogs are no dialogs of the file's).
class DialoguesEnTranches : public ParcoursDialogues, public testing::WithParamInterface<size_t> {
public:
  static constexpr size_t NombreTranches = 2;

protected:
  void SetUp() override {
    ParcoursDialogues::SetUp();
    Tranche = GetParam();
    Tranches = NombreTranches;
  }
  std::string NomPartie(const char* Nom) const {
    return std::string(Nom) + " " + std::to_string(Tranche + 1) + "/" + std::to_string(Tranches);
  }
};

TEST_P(DialoguesEnTranches, ChaqueDialogueDesMenusLaisseSansEcrire) {
  TFicheMenu* M = TFicheMenu::Instance();
  ASSERT_NE(M, nullptr);
  const std::set<QAction*> Exclues = {M->ItemNouveau,          M->ItemOuvrir,    M->ItemEnregistrer,
                                      M->ItemEnregistrerSous,  M->ItemRestaurer, M->ItemSauvegarder,
                                      M->ItemNonConnecte,      M->ItemQuitter};
  const TDescriptionVue* Planning = VuesDesZones().front();
  const auto SurPlanning = [&]() -> QWidget* {
    if (!MontrerVue(*Planning)) return nullptr;
    TKOVABase& B = *Base();
    for (int i = 0; i < B.TableSejour->Nombre(); ++i) {
      const auto* S = static_cast<const TSejour*>(B.TableSejour->ArticleParPosition(i));
      if (S->Vente() && !S->Vente()->Verrouillee) {
        B.TableSejour->SelectionnerSeul(S->Id);
        B.TableVente->SelectionnerSeul(S->Vente()->Id);
        break;
      }
    }
    M->ActualiserMenuPrincipal();
    return Mere;
  };
  TConstat C;
  Parcourir(
      NomPartie("the menus"), SurPlanning, {}, C, [&](QWidget*) {
        std::vector<TGeste> R;
        const std::function<void(const QList<QAction*>&, const std::string&)> Lister =
            [&](const QList<QAction*>& Actions, const std::string& Chemin) {
              for (QAction* A : Actions) {
                if (A->isSeparator() || !A->isVisible() || !A->isEnabled() || Exclues.count(A)) continue;
                const std::string Nom = Chemin + A->text().remove(QLatin1Char('&')).toStdString();
                if (A->menu()) {
                  Lister(A->menu()->actions(), Nom + " > ");
                } else {
                  TGeste G;
                  G.Genre = TGeste::Menu;
                  G.Action = A;
                  G.Nom = "menu «" + Nom + "»";
                  R.push_back(G);
                }
              }
            };
        Lister(M->MenuPrincipal.Elements, "");
        return R;
      });
  Conclure(NomPartie("the menus"), C);
}

// Every dialog the main window's bar opens (the options, the parameters,
// their pop-up menus, the quick sale), and every follow-up of it.
TEST_P(DialoguesEnTranches, ChaqueDialogueDeLaBarreLaisseSansEcrire) {
  TConstat C;
  Parcourir(
      NomPartie("the bar"),
      [&]() -> QWidget* {
        Affichage->AfficherSommaire();
        Traiter();
        return FicheBoutonAffichage();
      },
      [](QAbstractButton* B) {
        const auto* G = qobject_cast<TKOVASpeedButton*>(B);
        return G && G->GroupIndex() != 0;
      },
      C);
  Conclure(NomPartie("the bar"), C);
}

INSTANTIATE_TEST_SUITE_P(Tranches, DialoguesEnTranches, testing::Range(size_t(0), DialoguesEnTranches::NombreTranches));
INSTANTIATE_TEST_SUITE_P(DISABLED_ToutesSorties, DialoguesEnTranches,
                         testing::Range(size_t(0), DialoguesEnTranches::NombreTranches));

}  // namespace

#include "ParcoursDialoguesTest.moc"

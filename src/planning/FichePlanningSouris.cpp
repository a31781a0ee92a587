// The booking work with the mouse on the general planning's grid: a drag
// over free nights books them, a drag in the unavailability mode adds or
// removes an unavailability, a stay held 600 ms is picked up and dropped
// elsewhere, the edge of a selected stay is pulled to change its dates, a
// click selects a stay's sale and a double-click opens the sale editor.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Gabarit.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/DispositionAgenda.h"
#include "planning/FichePlanningGeneral.h"
#include "planning/SelectionSejour.h"
#include "planning/SourisPlanning.h"
#include "shell/FicheMere.h"
#include "shell/SelectionSejours.h"

namespace {

// An empty text clears the status bar; without a main window or status bar nothing happens.
void EcrireBarreEtat(const std::string& Texte) {
  if (TFicheMere* M = TFicheMere::Instance(); M && M->StatusBar) {
    if (Texte.empty())
      M->StatusBar->clearMessage();
    else
      M->StatusBar->showMessage(U8(Texte));
  }
}

// A stay without a sale counts as unlocked.
bool VenteVerrouillee(const TSejour& S) {
  const TVente* V = S.Vente();
  return V && V->Verrouillee != 0;
}

}  // namespace

// --- pixels of the grid --------------------------------------------------------------------------

int TFichePlanningGeneral::LargeurJour() const { return std::max(1, ListePlanning->LargeurColonneDefaut()); }

// Pixels by which blocks, ghost and gesture bounds are shifted right in half-cell display. The
// division is whole: a 45 pixel column gives 22.
int TFichePlanningGeneral::DemiDecalage() const { return Table.DemiCellule ? LargeurJour() / 2 : 0; }

// Measured from the leftmost shown column, so it also answers for columns scrolled out of view.
// With column 5 leftmost at pixel 200 and 30 pixel columns, column 8 starts at 290 and column 3 at
// 140. The answer changes with each scroll, so bounds computed from it must be computed again
// afterwards.
int TFichePlanningGeneral::GaucheColonne(int Colonne) const {
  const int L = std::max(1, ListePlanning->ColonneGauche);
  return ListePlanning->RectangleCellule(TCellule{L, 1}).left() + (Colonne - L) * LargeurJour();
}

// Gives an index from 0 while grid columns count from 1, hence the many "+ 1" in the callers. The
// vertical position plays no part.
int TFichePlanningGeneral::JourSousSouris(int X, int, bool DemiCelluleAppliquee) const {
  const int L = std::max(1, ListePlanning->ColonneGauche);
  const int Decalage = X - GaucheColonne(L);
  // Left of the first shown column the division must round down, not towards zero. With 30 pixel
  // columns an offset of -1 gives -((1 + 29) / 30) = -1, the column just before; plain division
  // would give 0 and name the wrong day.
  const int Colonne =
      L + (Decalage >= 0 ? Decalage / LargeurJour() : -((-Decalage + LargeurJour() - 1) / LargeurJour()));
  if (Colonne < 1 || Colonne > Table.GetNombreJours()) return -1;
  int Index = Colonne - 1;
  // The left half of a column belongs to the night before. With 30 pixel columns, a point 10
  // pixels into column 4 starts at index 3 and ends at 2. The first day has no night before it in
  // the range and keeps index 0.
  if (DemiCelluleAppliquee && Table.DemiCellule && Index > 0 && X < GaucheColonne(Colonne) + LargeurJour() / 2) --Index;
  return Index;
}

int TFichePlanningGeneral::LigneSousSouris(int Y) const {
  const TCellule C = ListePlanning->CelluleEnPosition(GaucheColonne(std::max(1, ListePlanning->ColonneGauche)) + 1, Y);
  return C.Ligne >= 2 ? C.Ligne - 2 : -1;
}

// With no zone set, as at rest, the point passes through unchanged. Both ends of the zone are
// allowed values.
QPoint TFichePlanningGeneral::Borner(int X, int Y) const {
  if (ZoneGeste.isEmpty()) return QPoint(X, Y);
  return QPoint(std::clamp(X, ZoneGeste.left(), ZoneGeste.right()), std::clamp(Y, ZoneGeste.top(), ZoneGeste.bottom()));
}

// The zone is one pixel high, which pins the pointer to the height of the press: a range or a
// resize cannot drift onto another line.
void TFichePlanningGeneral::FixerZoneGeste(int Gauche, int Droite, int Y) {
  // Never past the day columns shown.
  const int Premiere = GaucheColonne(std::max(1, ListePlanning->ColonneGauche));
  // The last pixel of the rightmost shown column, one before the next column would start.
  const int Derniere = GaucheColonne(ListePlanning->ColonneDroite + 1) - 1;
  Gauche = std::clamp(Gauche, Premiere, Derniere);
  // Clamped from the corrected left side, so the zone cannot turn inside out; an empty zone would
  // make Borner stop holding the pointer.
  Droite = std::clamp(Droite, Gauche, Derniere);
  ZoneGeste = QRect(QPoint(Gauche, Y), QPoint(Droite, Y));
}

// Takes column then line, whereas DefilerVers takes line then column.
void TFichePlanningGeneral::DefilerGeste(int Colonne, int Ligne) {
  ListePlanning->DefilerVers(Ligne, Colonne);
  if (AvecRepas()) {
    // The earlier value is put back rather than false, so a call made while the synchronisation is
    // already blocked leaves it blocked.
    const bool Avant = FSynchroRepasBloquee;
    FSynchroRepasBloquee = true;
    // The column is read back from the planning grid, so the meals grid follows where that grid
    // really stopped.
    ListeRepas->DefilerVers(0, ListePlanning->ColonneGauche);
    FSynchroRepasBloquee = Avant;
  }
  // The screen's date follows the left column within the shown year.
  const TJour Jour = Table.JourColonne(ListePlanning->ColonneGauche);
  // The range is extended to whole weeks, so the left column can fall in a neighbouring year; the
  // date then stays as it was.
  if (AnneeDe(Jour) == Table.Annee()) Table.DateCourante = Jour;
}

// The text is kept in Conseil even when empty, so Conseil matches what is on screen.
void TFichePlanningGeneral::MontrerConseil(const std::string& Texte, int X, int Y) {
  Conseil = Texte;
  if (Texte.empty()) {
    QToolTip::hideText();
    return;
  }
  QString T = U8(Texte);
  T.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QToolTip::showText(ListePlanning->mapToGlobal(QPoint(X, Y)), T, ListePlanning);
}

// Ligne is a planning line from 0, hence the two header lines added. Colonne may lie left of the
// view. The ghost is at least one day wide.
void TFichePlanningGeneral::MontrerGabarit(int Colonne, int Ligne, int NombreColonnes) {
  const QRect Cellule = ListePlanning->RectangleCellule(TCellule{std::max(1, ListePlanning->ColonneGauche), Ligne + 2});
  GabaritSejour->setGeometry(GaucheColonne(Colonne) + DemiDecalage(), Cellule.top(),
                             std::max(1, NombreColonnes) * LargeurJour(), ListePlanning->HauteurLigneDefaut());
  GabaritSejour->show();
  GabaritSejour->raise();
}

// --- press ---------------------------------------------------------------------------------------

void TFichePlanningGeneral::ListePlanningSurMouseDown(Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
  // A press during a gesture is ignored, so it cannot overwrite the stay or bounds already held.
  if (Bouton != Qt::LeftButton || Table.EtatSouris != 0 || Table.DateCourante == 0) return;
  const int Ligne = LigneSousSouris(Y);
  const int i = JourSousSouris(X, Y);
  TLignePlanning* l = Ligne >= 0 ? Table.Lignes->LigneSelonIndex(Ligne) : nullptr;
  if (!l || i < 0) return;
  Table.LigneCourante = Ligne;
  const int32_t Code = l->CodeJour(i);
  const int Demi = DemiDecalage();
  if (Code > 0 || Code == TLignePlanning::CodeFermeture) {
    // A closure holds no stay, so the press starts neither a gesture nor the timer.
    Table.SejourDeplace = Code > 0 ? l->SejourDuJour(i) : nullptr;
    TSejour* S = Table.SejourDeplace;
    // SurBord comes from the last move at rest, which set it only over the edge of a selected,
    // unlocked stay.
    if (Table.SurBord && S) {
      // Pulling an edge: the nights it may reach are held between the
      // neighbours (free nights only) and one night of stay.
      Table.EtatSouris = 3;
      const int p = JourSousSouris(X, Y, false) + 1;
      const int Bord = X - GaucheColonne(p) - Demi;
      // Side 1 is the arrival, 2 the departure. The 3 or 4 pixel band must match the one tested at
      // rest in the move handler, or an arrival edge would be taken for a departure.
      Table.CoteRedim = Table.JourColonne(p) == S->PremiereNuit() && (Bord == 3 || Bord == 4) ? 1 : 2;
      const int Premiere = std::max(1, Table.ColonneJour(S->PremiereNuit()));
      const int Derniere = std::min(Table.GetNombreJours(), Table.ColonneJour(S->DerniereNuit()));
      if (Table.CoteRedim == 1) {
        // The arrival may go back to the start of the free run before the stay and forward to its
        // last shown night, which leaves one night.
        Table.ColonneDebut = DebutPlageLibre(*l, Premiere - 1) + 1;
        Table.ColonneFin = Derniere;
      } else {
        // In half-cell display the end of a night is drawn in the next column, so the departure
        // bounds move one column right. RelacherRedimension takes that column off again.
        const int d = Table.DemiCellule ? 1 : 0;
        Table.ColonneDebut = Premiere + d;
        Table.ColonneFin = FinPlage(*l, Derniere - 1, false) + 1 + d;
      }
      FixerZoneGeste(GaucheColonne(Table.ColonneDebut) + 1, GaucheColonne(Table.ColonneFin + 1) - 1, Y);
      GabaritSejour->SetCouleur(clGreen);
      MontrerGabarit(Premiere, Ligne, Derniere - Premiere + 1);
    } else if (S && !VenteVerrouillee(*S)) {
      // Holding the button picks the stay up.
      TimerDragSejour->start();
    }
    return;
  }
  Table.EtatSouris = 1;
  // Pressing on an unavailable night turns the mode on by itself, so the drag removes the
  // unavailability without the button.
  if (!Table.ModeIndisponibilite && Code == TLignePlanning::CodeIndisponible) {
    Table.ModeIndisponibilite = 1;
    BtnIndisponibilite->SetDown(true);
  }
  // The night pressed decides the direction: in the mode, a free one means adding and an
  // unavailable one removing.
  Table.AjoutIndisponibilite = Table.ModeIndisponibilite && Code == TLignePlanning::CodeLibre ? 1 : 0;
  const bool Indisponibles = Table.ModeIndisponibilite && Code == TLignePlanning::CodeIndisponible;
  Table.ColonneDebut = i + 1;
  // The run is sought among unavailable nights when removing and among free ones otherwise, so one
  // drag does not mix the two.
  Table.ColonneFin = FinPlage(*l, i, Indisponibles) + 1;
  // Starts at the end of the run until a move brings it to the pointer. The release does not read
  // it: a press and release on one night takes that night only.
  Table.ColonneCourante = Table.ColonneFin;
  FixerZoneGeste(GaucheColonne(Table.ColonneDebut) + 1 + Demi, GaucheColonne(Table.ColonneFin + 1) - 1 + Demi, Y);
  ListePlanning->update();
}

// Stops itself first, so one press picks up at most once. Nothing happens if the stay was let go
// or another gesture has begun.
void TFichePlanningGeneral::TimerDragSejourTimer() {
  TimerDragSejour->stop();
  TSejour* S = Table.SejourDeplace;
  TKOVABase* b = Table.Base();
  if (!S || !b || Table.EtatSouris != 0) return;
  Table.EtatSouris = 2;
  b->TableSejour->SelectionnerSeul(S->Id);
  // A first night hidden left of the view is scrolled to, so the ghost's start is visible. A stay
  // that began before the range has no column to scroll to.
  if (S->PremiereNuit() < Table.JourColonne(std::max(1, ListePlanning->ColonneGauche)) &&
      S->PremiereNuit() >= Table.GetPremierJour())
    DefilerGeste(Table.ColonneJour(S->PremiereNuit()), ListePlanning->LigneHaut);
  ListePlanning->update();
  const TLignePlanning* l = Table.Lignes->LigneParHebergement(S->Hebergement());
  const int Ligne = l ? l->Position() : Table.LigneCourante;
  const int Premiere = std::max(1, Table.ColonneJour(S->PremiereNuit()));
  const int Derniere = std::min(Table.GetNombreJours(), Table.ColonneJour(S->DerniereNuit()));
  GabaritSejour->SetCouleur(clGreen);
  MontrerGabarit(Premiere, Ligne, Derniere - Premiere + 1);
  // The pointer is placed 2 pixels inside the ghost's first night, because the day under it
  // becomes the new first night. This also holds in half-cell display, the ghost being shifted by
  // half a column.
  QCursor::setPos(ListePlanning->mapToGlobal(GabaritSejour->geometry().topLeft() + QPoint(2, 2)));
  const QRect Corps = ListePlanning->ZoneDonnees();
  // Unlike the other gestures, the zone covers the whole body of the grid, since a stay may change
  // line as well as date.
  ZoneGeste = QRect(QPoint(Corps.left() + 1, Corps.top() + 5), QPoint(Corps.right() - 1, Corps.bottom() - 1));
  ListePlanning->setCursor(Qt::ClosedHandCursor);
}

// --- move ----------------------------------------------------------------------------------------

void TFichePlanningGeneral::ListePlanningSurMouseMove(Qt::KeyboardModifiers, int X, int Y) {
  EcrireBarreEtat({});
  // Only at rest: during a move the closed hand has to stay.
  if (Table.EtatSouris == 0) ListePlanning->unsetCursor();
  QPoint P = Borner(X, Y);
  const TCellule C = ListePlanning->CelluleEnPoint(P);
  if (C.Colonne < 1 || C.Ligne < 2) {
    // The second header line tells the events of its day.
    const std::string Conseil = C.Colonne >= 1 && C.Ligne == 1 ? ConseilRendezVous(Table.JourColonne(C.Colonne)) : "";
    // Over the accommodation names the previous hint is left alone; over the first header line it
    // is hidden.
    if (C.Colonne >= 1 || C.Ligne < 2) MontrerConseil(Conseil, P.x(), P.y());
    return;
  }
  const int w = LargeurJour();
  const int L = ListePlanning->ColonneGauche, R = ListePlanning->ColonneDroite;
  switch (Table.EtatSouris) {
    case 1: {
      if (JourSousSouris(P.x(), P.y(), false) + 1 >= R && Table.ColonneFin > R) {
        // The run goes on beyond the view: one column further, the pointer
        // one column back over the same day.
        DefilerGeste(L + 1, ListePlanning->LigneHaut);
        const int Demi = DemiDecalage();
        // The scroll has moved the columns in pixels, so the bounds are computed again before the
        // pointer is held in them.
        FixerZoneGeste(GaucheColonne(Table.ColonneDebut) + 1 + Demi, GaucheColonne(Table.ColonneFin + 1) - 1 + Demi,
                       ZoneGeste.top());
        P = Borner(P.x() - w, P.y());
        QCursor::setPos(ListePlanning->mapToGlobal(P));
      }
      // The end cannot go before the pressed day or past the run. An index of -1 gives column 0,
      // which is raised to ColonneDebut.
      const int a = std::clamp(JourSousSouris(P.x(), P.y()) + 1, Table.ColonneDebut, Table.ColonneFin);
      if (a != Table.ColonneCourante) {
        Table.ColonneCourante = a;
        ListePlanning->update();
      }
      MontrerConseil(ConseilPlage(Table.JourColonne(Table.ColonneDebut), Table.JourColonne(Table.ColonneCourante)),
                     P.x(), P.y());
      return;
    }
    case 2: {
      TSejour* S = Table.SejourDeplace;
      if (!S) return;
      const int c = JourSousSouris(P.x(), P.y(), false) + 1;
      const int Ligne = C.Ligne;
      int Gauche = L, Haut = ListePlanning->LigneHaut;
      // At the edge of the view the grid moves one column and the pointer half a column back
      // inwards. The edge test uses the plain column, without the half-cell rule.
      if (c >= R && R < ListePlanning->NombreColonnes() - 1) {
        ++Gauche;
        P.rx() -= w / 2;
      } else if (c <= L && L > 1) {
        --Gauche;
        P.rx() += w / 2;
      }
      if (Ligne >= ListePlanning->LigneBas && ListePlanning->LigneBas < ListePlanning->NombreLignes() - 1) {
        ++Haut;
        P.ry() -= ListePlanning->HauteurLigneDefaut() / 2;
      } else if (Ligne <= Haut && Haut > 2) {
        --Haut;
        P.ry() += ListePlanning->HauteurLigneDefaut() / 2;
      }
      if (Gauche != L || Haut != ListePlanning->LigneHaut) {
        DefilerGeste(Gauche, Haut);
        QCursor::setPos(ListePlanning->mapToGlobal(P));
      }
      // Read after any scroll, so the ghost and its colour belong to the day now under the
      // pointer.
      const int i = JourSousSouris(P.x(), P.y());
      const int r = LigneSousSouris(P.y());
      const TLignePlanning* l = r >= 0 ? Table.Lignes->LigneSelonIndex(r) : nullptr;
      if (i < 0 || !l) return;
      MontrerGabarit(i + 1, r, S->NbNuits());
      // Green when the stay could be dropped here, red when not; the release makes the same test
      // again.
      GabaritSejour->SetCouleur(l->EstLibrePour(i, *S) ? clGreen : clRed);
      MontrerConseil(DateLongue(Table.JourColonne(i + 1)), P.x(), P.y());
      return;
    }
    case 3: {
      const QRect G = GabaritSejour->geometry();
      // The pulled side runs 3 pixels outside the pointer, matching the band where it was caught,
      // and stops at the opposite side. It follows pixels; whole days are worked out on release.
      if (Table.CoteRedim == 1)
        GabaritSejour->setGeometry(QRect(QPoint(std::min(P.x() - 3, G.right()), G.top()), G.bottomRight()));
      else
        GabaritSejour->setGeometry(QRect(G.topLeft(), QPoint(std::max(P.x() + 3, G.left()), G.bottom())));
      return;
    }
    default: break;
  }
  // At rest: what lies under the pointer, and what a click would do. The
  // hint names the day a press there starts from: in half-cell display the
  // left half of a column is the night before, as drawn.
  Table.SurBord = 0;
  // Two readings of one point: i follows the half-cell rule and names the night, c is the plain
  // column used for pixel distances.
  const int i = JourSousSouris(P.x(), P.y());
  const int c = JourSousSouris(P.x(), P.y(), false) + 1;
  const TJour JourPointe = Table.JourColonne(i >= 0 ? i + 1 : c);
  const TLignePlanning* l = Table.Lignes->LigneSelonIndex(C.Ligne - 2);
  TSejour* S = l && i >= 0 ? l->SejourDuJour(i) : nullptr;
  const TKOVABase* b = Table.Base();
  if (S && b) {
    const TJour Nuit = Table.GetPremierJour() + i;
    const bool Selectionne = b->TableSejour->EstSelectionne(S->Id);
    const int Demi = DemiDecalage();
    const int DepuisGauche = P.x() - GaucheColonne(c) - Demi;
    const int DepuisDroite = GaucheColonne(c) + w - 1 - Demi - P.x();
    // With a column from pixel 100 to 129 and no half-cell shift, the arrival edge is caught at
    // 103 and 104, the departure edge at 125 and 126.
    if (Selectionne && !VenteVerrouillee(*S) &&
        ((Nuit == S->PremiereNuit() && (DepuisGauche == 3 || DepuisGauche == 4)) ||
         (Nuit == S->DerniereNuit() && (DepuisDroite == 3 || DepuisDroite == 4)))) {
      Table.SurBord = 1;
      ListePlanning->setCursor(Qt::SplitHCursor);
    }
    EcrireBarreEtat(TexteBarreSejour(b->TableSejour->NombreSelectionnes() == 0, Selectionne));
    MontrerConseil(ConseilJour(JourPointe, S, Nuit), P.x(), P.y());
  } else {
    EcrireBarreEtat(TexteBarreLibre);
    MontrerConseil(DateLongue(JourPointe), P.x(), P.y());
  }
}

// --- release -------------------------------------------------------------------------------------

void TFichePlanningGeneral::ListePlanningSurMouseUp(Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y) {
  if (Bouton != Qt::LeftButton) return;
  // The point is held before the zone is cleared; the other way round, a release far outside would
  // count where it fell.
  const QPoint P = Borner(X, Y);
  ZoneGeste = QRect();
  const TCellule C = ListePlanning->CelluleEnPoint(P);
  // A release on the headers or the names abandons the gesture. The unavailability mode stays on,
  // as TerminerGeste is not reached.
  if (C.Colonne < 1 || C.Ligne < 2) {
    AnnulerGeste();
    return;
  }
  switch (Table.EtatSouris) {
    case 1: RelacherPlage(P.x(), P.y()); break;
    case 2: RelacherDeplacement(P.x(), P.y()); break;
    case 3: RelacherRedimension(P.x()); break;
    // No gesture was under way, for example when a stay was released before the 600 ms were up:
    // this is a click.
    default: CliquerSejour(Shift, P.x(), P.y()); break;
  }
  TerminerGeste(C.Ligne - 2);
}

void TFichePlanningGeneral::RelacherPlage(int X, int Y) {
  // Cleared before a dialog opens, so a move arriving meanwhile is treated as at rest.
  Table.EtatSouris = 0;
  TKOVABase* b = Table.Base();
  const TLignePlanning* l = Table.Lignes->LigneSelonIndex(Table.LigneCourante);
  const int i = JourSousSouris(X, Y);
  if (!b || !l || !l->Hebergement || i < 0) return;
  const TJour Premiere = Table.JourColonne(Table.ColonneDebut);
  // The last night is capped at the run: for columns 5 to 9, a release at index 11 gives min(11,
  // 8) = 8, the night of column 9.
  const TJour Derniere = Table.GetPremierJour() + std::min(i, Table.ColonneFin - 1);
  if (Derniere < Premiere) return;
  if (!Table.ModeIndisponibilite) {
    if (AjouterVenteSejour({l->Hebergement}, Premiere, Derniere)) ApresChangement(true);
    return;
  }
  if (!DemanderConfirmation(QuestionIndisponibilite(Table.AjoutIndisponibilite != 0, l->Hebergement->Nom))) return;
  // The same call adds and removes; AjoutIndisponibilite only chooses the wording of the question.
  l->Hebergement->BasculerIndisponibilite(Premiere, Derniere);
  ApresChangement(true);
}

void TFichePlanningGeneral::RelacherDeplacement(int X, int Y) {
  TSejour* S = Table.SejourDeplace;
  TKOVABase* b = Table.Base();
  const int r = LigneSousSouris(Y);
  const TLignePlanning* l = r >= 0 ? Table.Lignes->LigneSelonIndex(r) : nullptr;
  const int i = JourSousSouris(X, Y);
  if (!S || !b || !l || !l->Hebergement || i < 0) return;
  if (!l->EstLibrePour(i, *S)) {
    AfficherAvertissement(MessagePlaceOccupee);
    return;
  }
  const TJour Premiere = Table.GetPremierJour() + i;
  // Dropped back where it was: no question and no change.
  if (Premiere == S->PremiereNuit() && l->Hebergement == S->Hebergement()) return;
  if (!DemanderConfirmation(QuestionDeplacer)) return;
  // A stay of a validated invoice moves on the invoice its sale re-issues.
  if (TVente* V = S->Vente()) V->ChangerHebergementSejour(S, Premiere, l->Hebergement);
  ApresChangement(true);
}

void TFichePlanningGeneral::RelacherRedimension(int X) {
  TSejour* S = Table.SejourDeplace;
  TKOVABase* b = Table.Base();
  const int Index = JourSousSouris(X, 0, false);
  if (!S || !b || Index < 0) return;
  const bool Arrivee = Table.CoteRedim == 1;
  // Undoes the column added to the departure bounds in half-cell display. With the last night in
  // column 12 its edge lies in column 13, index 12; less one gives index 11, column 12 again.
  const TJour Jour = Table.GetPremierJour() + Index - (!Arrivee && Table.DemiCellule ? 1 : 0);
  // The edge came back to its own day, so nothing is asked.
  if (Jour == (Arrivee ? S->PremiereNuit() : S->DerniereNuit())) return;
  if (!DemanderConfirmation(QuestionDuree)) return;
  if (TVente* V = S->Vente()) {
    if (Arrivee)
      V->ModifierArrivee(S, Jour);
    else
      V->ModifierDepart(S, Jour);
  }
  ApresChangement(true);
}

// nullptr on a header, outside the days, on a night without a stay, or for a stay without a sale.
TVente* TFichePlanningGeneral::VenteSousSouris(int X, int Y) const {
  const int r = LigneSousSouris(Y);
  const TLignePlanning* l = r >= 0 ? Table.Lignes->LigneSelonIndex(r) : nullptr;
  const int i = JourSousSouris(X, Y);
  const TSejour* S = l && i >= 0 ? l->SejourDuJour(i) : nullptr;
  return S ? S->Vente() : nullptr;
}

// Stopping the timer keeps a short click from picking the stay up. With Ctrl the sale joins or
// leaves the selection, otherwise it replaces it. Without a sale under the point the selection is
// kept.
void TFichePlanningGeneral::CliquerSejour(Qt::KeyboardModifiers Shift, int X, int Y) {
  TimerDragSejour->stop();
  TKOVABase* b = Table.Base();
  TVente* V = VenteSousSouris(X, Y);
  if (!b || !V) return;
  if (Shift & Qt::ControlModifier) {
    if (b->TableVente->EstSelectionnee(V->Id))
      b->TableVente->Deselectionner(V);
    else
      b->TableVente->AjouterALaSelection(V);
  } else {
    b->TableVente->ViderSelections();
    b->TableVente->AjouterALaSelection(V);
  }
  ListePlanning->update();
}

// Runs after every release on the grid body, refused or cancelled ones included, so the
// unavailability mode lasts one gesture. The interface is refreshed last, on the cleared state.
void TFichePlanningGeneral::TerminerGeste(int Ligne) {
  Table.LigneCourante = Ligne;
  AnnulerGeste();
  Table.ModeIndisponibilite = 0;
  BtnIndisponibilite->SetDown(false);
  ActualiserInterface();
}

// Leaves the unavailability mode and its button as they are; TerminerGeste resets those.
void TFichePlanningGeneral::AnnulerGeste() {
  Table.EtatSouris = Table.CoteRedim = Table.SurBord = 0;
  TimerDragSejour->stop();
  GabaritSejour->hide();
  Table.SejourDeplace = nullptr;
  ZoneGeste = QRect();
  ListePlanning->unsetCursor();
  ListePlanning->update();
}

void TFichePlanningGeneral::ListePlanningSurDoubleClick(int X, int Y) {
  // Done first, so the pick-up timer cannot fire while the editor is open.
  AnnulerGeste();
  TKOVABase* b = Table.Base();
  TVente* V = VenteSousSouris(X, Y);
  if (!b || !V) return;
  // The editor works on the selected sales, so this one must be the only one selected.
  b->TableVente->ViderSelections();
  b->TableVente->AjouterALaSelection(V);
  // When nothing was changed, the refresh is still needed to show the new selection.
  if (!ModifierSelection()) ActualiserInterface();
}

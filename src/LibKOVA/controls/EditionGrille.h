#pragma once
// The article grids' cell edits as the rest of the program sees them. A
// cell's editor (TKOVAListe::SaisirTexte) returns at once and calls its
// Valider from the event loop once it ends; the grid's walk along the row
// goes on after it. While the editor is open a click may reach a button
// that would tear the grid's screen down, and a Valider may put up a box
// that lets queued events run while it is on the stack. What tears a
// screen down asks here first.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QObject;
class QWidget;
class TColonne;
class TKOVAListe;

// A walk along the cells or an in-place editor of a grid inside Dans (of
// any grid without it) is under way (an editor until its Valider and Fin
// have returned), or a work an edit left there (ApresSaisieGrille) has not
// returned.
bool EditionGrilleEnCours(const QWidget* Dans = nullptr);

// What tears a screen down (a page or a view shown instead, a window
// closed) goes through here, Dans being what goes. Without an edit under
// way in it Action runs at once. Else the open editors there close keeping
// their text, their walks stop after the cell they edit, and Action runs
// from the event loop once their Valider and Fin have returned, so that no
// edit of the screen is on the stack when it goes; not at all when
// Contexte (when given) was freed meanwhile.
void ApresEditionGrille(QObject* Contexte, std::function<void()> Action, const QWidget* Dans = nullptr);

// The one guard of what tears a screen down (a page or a view shown
// instead, a window closed, a list made again): with an edit of Dans under
// way (or a work one left, below), Reprise is put off as ApresEditionGrille
// puts it off, Contexte's going cancelling it, and the answer is true: the
// caller returns at once and is called again by Reprise. False when nothing
// of Dans is editing: the caller goes on.
//   if (AttendreEditionGrille(this, [this] { AfficherPage(); }, this)) return;
bool AttendreEditionGrille(QObject* Contexte, std::function<void()> Reprise, const QWidget* Dans);
inline bool AttendreEditionGrille(QWidget* Ecran, std::function<void()> Reprise) {
  return AttendreEditionGrille(Ecran, std::move(Reprise), Ecran);
}

// What a cell's edit leaves for after it (its grid rebuilt, its screen
// refreshed): Travail runs once the grid's edits have returned (Tab's walk
// along the row included), from the event loop, not at all when Contexte
// has gone meanwhile. From now until it has returned the grid counts as
// editing: what tears its screen down waits for it, so that no page is
// freed under its own rebuild (a progress window lets queued events run).
// Never queue a page's work from its edit otherwise.
void ApresSaisieGrille(TKOVAListe* Grille, QObject* Contexte, std::function<void()> Travail);

// Ends the open editors inside Dans (everywhere without it), keeping their
// text (their Valider runs from the event loop), and asks their walks to
// stop: true when an edit was under way there.
bool TerminerEditionsGrille(const QWidget* Dans = nullptr);

// Closes the grid's open editor keeping its text, as Enter does, and ends
// its walk after the cell (a click elsewhere, the grid hidden).
void ValiderEditeurGrille(TKOVAListe* Grille);

// The column's Modification runs a command (a tick, a date asked in a
// dialog) and edits nothing in place: Tab and Shift+Tab in the grid's
// editor pass over it, so that leaving a cell never runs it. Until the
// grid's columns are taken off (SupprimerColonnes), or the column marked
// again with Commande false (a column whose role changes).
void MarquerColonneCommande(TKOVAListe* Grille, const TColonne* Colonne, bool Commande = true);

// The whole number a cell's text holds, between Min and Max: true and
// Valeur set; else the grids' one box says why and Valeur stays.
bool LireEntierCellule(const QString& Texte, int32_t& Valeur, int32_t Min = INT32_MIN, int32_t Max = INT32_MAX);

// The sources (their path from src/) whose call of TKOVAListe::SaisirTexte
// opened a grid's editor since the program started, in order: the walk
// tests check that every source that calls it is reached.
std::vector<std::string> SourcesSaisiesOuvertes();

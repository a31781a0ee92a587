#pragma once

class QWidget;

// Docked pieces: a form that is never shown by itself lends its main panel
// to a panel of a host form.

// Moves the panel into the host, where it fills the host (through the
// host's layout when it has one, else following the host's size), and
// shows it.
void AncrerPanneau(QWidget& Panneau, QWidget& Hote);
// Moves the panel back into its form (first in the form's layout when it
// has one), hidden.
void RetirerPanneau(QWidget& Panneau, QWidget& Fiche);

// The Afficher and Liberer procedures of a docked piece whose main panel is
// PanelPrincipal: created when Piece is nullptr (always, with Neuve),
// docked into Hote when given; undocked and freed, nothing when nullptr.
template <typename T>
void AncrerPiece(T*& Piece, QWidget* Hote, bool Neuve = false) {
  if (!Piece || Neuve) Piece = new T();
  if (Hote) AncrerPanneau(*Piece->PanelPrincipal, *Hote);
}
template <typename T>
void LibererPiece(T*& Piece) {
  if (!Piece) return;
  RetirerPanneau(*Piece->PanelPrincipal, *Piece);
  delete Piece;
  Piece = nullptr;
}

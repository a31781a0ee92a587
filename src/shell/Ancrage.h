#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>
#include <typeinfo>

#include "LibKOVA/controls/Affichage.h"

// Docked pieces: a form that is never shown by itself lends its main panel
// to a panel of a host form.

// Moves the panel into the host, where it fills the host (through the
// host's layout when it has one, else following the host's size), and
// shows it.
void AncrerPanneau(QWidget& Panneau, QWidget& Hote);
// Moves the panel back into its form (first in the form's layout when it
// has one), hidden.
void RetirerPanneau(QWidget& Panneau, QWidget& Fiche);

namespace ancrage_detail {

// A docked piece's entry in the table of views, under its kind and host: a
// child of the host, so that the piece (its panel taken back) goes with
// the host when nobody freed it before.
class TEntreePiece : public QObject {
public:
  TEntreePiece(std::string Genre, QWidget& Hote, QWidget& Piece, QWidget& Panneau);
  ~TEntreePiece() override;
  QWidget* Piece() const { return FPiece.data(); }
  // The piece freed by its owner: the entry goes without it.
  void Lacher() { FPiece = nullptr; }

private:
  std::string FGenre;
  const QWidget* FHote;
  QPointer<QWidget> FPiece;
  QPointer<QWidget> FPanneau;
};

// The piece of that kind docked into the host, through the table of views.
QWidget* PieceDe(const std::string& Genre, const QWidget* Hote);
// Registers the piece under its kind and host (out of the entry of the
// host it leaves).
void Enregistrer(const std::string& Genre, QWidget& Hote, QWidget& Piece, QWidget& Panneau);
// The piece's entry taken out, before its owner frees it.
void Oublier(QWidget& Piece);

}  // namespace ancrage_detail

// The piece of class T docked into the host, found in the table of views;
// nullptr when there is none.
template <typename T>
T* PieceAncree(const QWidget* Hote) {
  return Hote ? dynamic_cast<T*>(ancrage_detail::PieceDe(typeid(T).name(), Hote)) : nullptr;
}

// The Afficher and Liberer procedures of a docked piece whose main panel is
// PanelPrincipal. Afficher docks into Hote the host's piece of that class
// when it has one (made once per host, then reused), else Piece, created
// when nullptr (always, with Neuve); it registers the piece in the table of
// views under its class and host, where the piece stays until it is freed
// or its host goes (the piece then freed with it). Without a host, only
// the creation. Liberer undocks and frees it; nothing when nullptr.
template <typename T>
void AncrerPiece(T*& Piece, QWidget* Hote, bool Neuve = false) {
  if (T* Deja = PieceAncree<T>(Hote))
    Piece = Deja;
  else if (!Piece || Neuve)
    Piece = new T();
  if (!Hote) return;
  ancrage_detail::Enregistrer(typeid(T).name(), *Hote, *Piece, *Piece->PanelPrincipal);
  AncrerPanneau(*Piece->PanelPrincipal, *Hote);
}
template <typename T>
void LibererPiece(T*& Piece) {
  if (!Piece) return;
  ancrage_detail::Oublier(*Piece);
  RetirerPanneau(*Piece->PanelPrincipal, *Piece);
  delete Piece;
  Piece = nullptr;
}

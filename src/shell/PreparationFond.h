#pragma once
// The books of the open file made ready while the user looks elsewhere:
// the base's preparation (model/PreparationLivres.h) advanced slice after
// slice from a timer of the main window's thread, each slice at most
// Tranche of work (and one document's postings: a fiscal year is walked in
// parts),
// the events that came meanwhile handled between two slices. No slice runs
// while the progress window, a modal window or a popup is up: what runs
// then may hold the model's figures. Once everything is ready the timer
// only looks, every DelaiVeille, whether a change has made work again.
// The preparation belongs to the base, so a base closed or replaced takes
// its work with it; the next slice goes to the current base, if any.

#include <QObject>
#include <QTimer>
#include <chrono>

class TAccesFicheMere;

class TPreparationFond : public QObject {
public:
  static constexpr std::chrono::milliseconds DureeTranche{40};
  static constexpr std::chrono::milliseconds DelaiVeille{1000};
  static constexpr std::chrono::milliseconds DelaiAttente{100};

  TPreparationFond(TAccesFicheMere& Fiche, QObject* Parent);
  // The work of one slice (zero: one piece a slice).
  std::chrono::milliseconds Tranche = DureeTranche;
  // Slices from now on (a file opened or created).
  void Demarrer();
  // No more slices (the file closed).
  void Arreter();
  // True while slices are due (work left or not known yet); false once
  // everything is ready or no file is open.
  bool EnCours() const { return FMinuteur.isActive() && !FPrete; }
  bool Actif() const { return FMinuteur.isActive(); }

private:
  TAccesFicheMere& F;
  QTimer FMinuteur;
  bool FDansTranche = false;
  bool FPrete = false;
  void Avancer();
};

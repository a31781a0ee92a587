#pragma once
#include <QDialog>
#include <QPoint>
#include <cstdint>

class TKOVAListe;

// The year picker: a borderless list of the open base's forty years, placed
// at a point of the screen (held whole on the work area); a click on a year
// chooses it, Esc leaves.
class TFicheSelectionAn : public QDialog {
  Q_OBJECT
public:
  static constexpr int NombreAnnees = 40;

  explicit TFicheSelectionAn(QWidget* AOwner = nullptr);

  TKOVAListe* ListeSelection = nullptr;
  int16_t Annee = 0;      // the year chosen
  int AnneeCreation = 0;  // the year of row 0

  // Top-left corner at the point, moved back inside the work area where it
  // would reach past its right or bottom edge.
  void Placer(QPoint Position);

protected:
  void keyPressEvent(QKeyEvent* E) override;

private:
  void DessinerAnnee(const QRect& Rect, int Ligne);
  void DessinerCoche(const QRect& Rect, int Ligne);
};

// True when a year was clicked; Annee receives it. Without an open file:
// False.
bool SelectionnerAnnee(int16_t& Annee, QPoint Position);

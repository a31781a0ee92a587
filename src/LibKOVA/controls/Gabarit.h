#pragma once
#include <QWidget>

#include "LibKOVA/controls/Dessin.h"

enum TGabaritStyle { bsLowered, bsRaised };

// An outline laid over other controls: two rectangles of one colour, one
// pixel apart, the inside left transparent. It lets the mouse through to
// what lies under it.
class TGabarit : public QWidget {
  Q_OBJECT
public:
  explicit TGabarit(QWidget* AOwner = nullptr);

  TCouleur Couleur() const { return FCouleur; }
  void SetCouleur(TCouleur C);
  int Epaisseur() const { return FEpaisseur; }
  void SetEpaisseur(int E);
  TGabaritStyle Style() const { return FStyle; }
  void SetStyle(TGabaritStyle S);

  void Paint(QPainter& Canvas);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  TCouleur FCouleur = clBlack;
  int FEpaisseur = 0;
  TGabaritStyle FStyle = bsLowered;
};

#pragma once
#include <QDialog>
#include <QPoint>
#include <vector>

class QRect;
class TKOVAListe;
class TVente;

// The drop-down sale picker of the sale editor: one row per selected sale
// (its guest's name), a green tick on the sale shown; a click on a row
// chooses it, Esc closes.
class TFicheSelectionVente : public QDialog {
  Q_OBJECT
public:
  static constexpr int LargeurCoche = 20;
  static constexpr int LargeurNom = 98;
  static constexpr int LignesMaximum = 30;

  explicit TFicheSelectionVente(const std::vector<TVente*>& AVentes, int AIndex, QWidget* AOwner = nullptr);

  TKOVAListe* ListeSelection = nullptr;
  std::vector<TVente*> Ventes;
  int Index = -1;  // the sale shown, then the row chosen

  // Placed at the point, held inside the screen's work area.
  void Placer(const QPoint& Point);

protected:
  void keyPressEvent(QKeyEvent* E) override;

private:
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
};

// True when a sale was chosen: Index then holds its row.
bool SelectionnerVenteListe(int& Index, const QPoint& Point, const std::vector<TVente*>& Ventes);

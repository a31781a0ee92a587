#pragma once
#include <QFrame>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/core/Dates.h"

class QLabel;
class TKOVASpeedButton;

enum TGenreSelection { Sel_Nulle, SelMonoCellule, Sel_MultiCellule };

using TSelectionEvent = std::function<void(QObject* Sender, int ADateDebut, int ADateFin)>;
using TColorCelluleEvent = std::function<TCouleur(QObject* Sender, int ADate)>;
using TColorSelectionEvent = std::function<TCouleur(QObject* Sender, int ADate)>;

// A drag over the grid: the cell where it started and the cell under the
// mouse, as (column, row); (-1, -1) when unset.
struct TSelectionCellule {
  QPoint Ancre{-1, -1};
  QPoint Courante{-1, -1};
};

class TTableCellule {
public:
  TTableCellule() { Selections.emplace_back(); }
  TSelectionCellule& Selection() { return Selections.front(); }
  const TSelectionCellule& Selection() const { return Selections.front(); }

private:
  std::vector<TSelectionCellule> Selections;
};

// A month calendar drawn by the program: a title bar with the month and the
// year between previous and next buttons, and a grid of weeks (Monday first)
// whose cells the owner colours. The user selects a day or a range by
// dragging; at the release the owner receives the two days (in the order of
// the drag) and the selection is dropped.
class TKOVACalendrier : public QFrame {
  Q_OBJECT
public:
  // Years that SetDateCourante accepts: every year of any base's span (a
  // base covers its creation year and the 39 after it).
  static constexpr int AnneeMinimum = 2000;
  static constexpr int AnneeMaximum = 9999;
  // The grid's origin in the client area.
  static constexpr int GrilleX = 10;
  static constexpr int GrilleY = 40;

  explicit TKOVACalendrier(QWidget* AOwner = nullptr);
  ~TKOVACalendrier() override;

  TJour DateCourante() const { return FDateCourante; }
  void SetDateCourante(TJour Jour);
  void AfficherMois();
  // The Monday on or before the first day of the shown month.
  TJour PremierJour() const;
  // The day shown in a cell.
  TJour JourCellule(QPoint Cellule) const { return PremierJour() + 7 * Cellule.y() + Cellule.x(); }
  QPoint CelluleEnPosition(int X, int Y) const;
  int LargeurCellule() const;
  int HauteurCellule() const;
  // The current drag, nullptr outside one.
  const TTableCellule* Selection() const { return FSelection.get(); }

  TGenreSelection GenreSelection = Sel_MultiCellule;
  TSelectionEvent SurSelection;
  TColorCelluleEvent SurCouleurCellule;
  TColorSelectionEvent SurCouleurSelection;
  int NombreSemaines = 5;

  TKOVASpeedButton* BoutonPrecedent = nullptr;
  TKOVASpeedButton* BoutonSuivant = nullptr;
  QLabel* LabelMois = nullptr;
  QLabel* LabelAnnee = nullptr;
  QWidget* PanelTitre = nullptr;

protected:
  void paintEvent(QPaintEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;

private:
  void ChangerMois(int Pas);

  TJour FDateCourante;
  std::unique_ptr<TTableCellule> FSelection;
  bool FGlisser = false;
};

// The same day Pas months later (or earlier), held inside the shorter month.
TJour AjouterMois(TJour Jour, int Pas);

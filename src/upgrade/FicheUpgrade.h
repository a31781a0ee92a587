#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "upgrade/DeroulementMiseAJour.h"

class QLabel;

// The update utility's one window: a picture on the left and "Installation
// en cours" on the right, 226 by 52 pixels, no border icons. Showing it
// runs the whole update (FormShow), after which the utility ends.
class TFicheUpgrade : public QWidget {
  Q_OBJECT
public:
  explicit TFicheUpgrade(std::vector<std::string> Arguments, QWidget* Parent = nullptr);

  QLabel* Image = nullptr;           // 50 by 52, on the left
  QLabel* LabelPatientez = nullptr;  // centred both ways in the rest

  TDeroulementMiseAJour Deroulement;
  // How the update ended, once FormShow has run.
  TIssueMiseAJour Issue = TIssueMiseAJour::Echec;
  bool EnCours = false;

  // Runs the update (once), then Terminate.
  void FormShow();
  // Ends the utility: the window goes and the message loop stops.
  void Terminate();

protected:
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;

private:
  std::vector<std::string> Arguments;
  bool Montree = false;
};

// The wait the utility's start installs: the window keeps painting and
// takes no input while the update waits.
void AttenteFicheUpgrade(int Ms);

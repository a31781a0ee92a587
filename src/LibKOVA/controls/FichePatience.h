#pragma once
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "LibKOVA/core/Patience.h"

class QLabel;
class QTimer;

// The single progress window of long operations: a caption, a main gauge
// (the steps), an optional second gauge (the items of a step) or, when the
// length is unknown (maximum 0), an animated chrono. It stays on top and
// keeps every other window of the program disabled while it shows.
// DemarrerPatience and TerminerPatience (core) reach it through the
// interface that InstallerInterfacesQt installs.
class TFichePatience : public QWidget {
  Q_OBJECT
public:
  explicit TFichePatience(QWidget* AOwner = nullptr);
  ~TFichePatience() override;

  void SetTitre(const std::string& Titre);  // UTF-8
  void SetMaximum(int N);
  void SetPosition(int P);
  void Avancer(int Pas);
  void DemarrerJauge2(int N);
  void SetPositionJauge2(int P);
  void AvancerJauge2(int Pas);

  int Position = 0, Maximum = 1;
  int Position2 = 0, Maximum2 = 1;
  int Compteur = 0;  // frame counter of the chrono

  QWidget* PanelLogo = nullptr;
  QLabel* ImageLogo = nullptr;
  QWidget* PanelChrono = nullptr;
  QLabel* ImageChrono = nullptr;
  QWidget* PanelJauge1 = nullptr;
  QWidget* PanelBleu = nullptr;
  QWidget* PanelJauge2 = nullptr;
  QWidget* PanelVert = nullptr;
  QTimer* Timer1 = nullptr;
  std::vector<QPixmap> ImageList1;  // four 24 x 24 chrono frames
  // The windows it disabled, enabled again when it hides.
  std::vector<QPointer<QWidget>> FenetresDesactivees;

  void FormCreate();
  void FormShow();
  void FormHide();
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* E) override;
  void hideEvent(QHideEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

private:
  void Disposer();
};

// The window of the installed progress interface, nullptr when none is
// shown.
TFichePatience* FichePatienceQt();

// The progress interface of the program: it owns its window, made on first
// use, reused while it exists, freed at the end.
class TPatienceQt : public TInterfacePatience {
public:
  void Montrer(const std::string& Titre, int Maximum) override;
  void Cacher() override;
  void SetTitre(const std::string& Titre) override;
  void SetMaximum(int N) override;
  void SetPosition(int P) override;
  void Avancer(int Pas) override;
  void DemarrerJauge2(int N) override;
  void SetPositionJauge2(int P) override;
  void AvancerJauge2(int Pas) override;
  TFichePatience* Fiche() const { return FFiche.data(); }

private:
  QPointer<TFichePatience> FFiche;
};

#pragma once
#include <QElapsedTimer>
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
// keeps every other window of the program disabled while it shows. A gauge
// is repainted only when its bar's drawn width changes, and at most every
// IntervallePeinture ms (what is left is painted with the next pass of
// events). DemarrerPatience and TerminerPatience (core) reach it through
// the interface that InstallerInterfacesQt installs.
class TFichePatience : public QWidget {
  Q_OBJECT
public:
  static constexpr int IntervallePeinture = 50;  // ms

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
  // The track repainted now unless it was less than IntervallePeinture ago.
  void Repeindre(QWidget* Piste, QElapsedTimer& Derniere);
  QElapsedTimer FPeinture1, FPeinture2;
};

// The window of the installed progress interface, nullptr when none is
// shown.
TFichePatience* FichePatienceQt();

// The progress interface of the program, as the desktop's progress dialogs
// behave: the window shows only once the work has lasted the minimum
// duration (checked at each step the work reports, and by a timer when the
// work lets events run). Until then no window is made, none is disabled and
// no event is processed for it; the steps are only noted, and the user's
// clicks and keys on the windows open at the start are dropped should a
// loop of events run. Once shown, the window is reused while the work goes
// on and freed at its end.
class TPatienceQt : public TInterfacePatience {
public:
  TPatienceQt();
  ~TPatienceQt() override;
  // The minimum duration, in ms, of work that shows the window (400 by
  // default; 0 shows it at once).
  static int DureeMinimale();
  static void SetDureeMinimale(int Ms);

  void Montrer(const std::string& Titre, int Maximum) override;
  void Cacher() override;
  void SetTitre(const std::string& Titre) override;
  void SetMaximum(int N) override;
  void SetPosition(int P) override;
  void Avancer(int Pas) override;
  void DemarrerJauge2(int N) override;
  void SetPositionJauge2(int P) override;
  void AvancerJauge2(int Pas) override;
  // The window while it shows; nullptr while the work is shorter than the
  // minimum duration.
  TFichePatience* Fiche() const { return FFiche.data(); }

private:
  // Shows the window when the work has lasted the minimum duration.
  void Verifier();
  void Afficher();
  void Attendre(int Ms);
  void CesserFiltre();
  QPointer<TFichePatience> FFiche;
  bool FEnCours = false;
  QElapsedTimer FDebut;
  uint64_t FGeneration = 0;
  // What the window shows once made.
  std::string FTitre;
  int FMaximum = 1, FPosition = 0;
  bool FJauge2 = false;
  int FMaximum2 = 1, FPosition2 = 0;
  // The filter of the user's input while the window waits (owned).
  QObject* FFiltre = nullptr;
};

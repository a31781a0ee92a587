#pragma once
#include <QDialog>
#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class TKOVASpeedButton;

// A bar of four buttons (first, previous, next, last) with a title, which
// pages through a numbered set of items and tells its owner when the current
// item changes. The bar is hidden while there is at most one item.
//
// TFrameNavigationArticle is placed on a form; TFichePanelNavigation is a form
// never shown itself, whose one instance lends its panel to the screen that
// asks for it (AfficherPanelNavigation, FermerPanelNavigation), and which can
// refuse a move.

class TFrameNavigationArticle : public QFrame {
  Q_OBJECT
public:
  explicit TFrameNavigationArticle(QWidget* AOwner = nullptr);

  QWidget* PanelNavigation = nullptr;
  TKOVASpeedButton* BtnPremier = nullptr;
  TKOVASpeedButton* BtnPrecedent = nullptr;
  TKOVASpeedButton* BtnSuivant = nullptr;
  TKOVASpeedButton* BtnDernier = nullptr;
  QLabel* LabelTitre = nullptr;

  int32_t Position = 0;
  int32_t Nombre = -1;
  QString Titre;
  std::function<void(QObject* Sender)> SurChangement;

  void SetNombre(int32_t N);
  void SetPosition(int32_t P);
  void SetTitre(const QString& Texte);
  void MettreAJour();
  void PanelNavMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
};

class TFichePanelNavigation : public QDialog {
  Q_OBJECT
public:
  explicit TFichePanelNavigation(QWidget* AOwner = nullptr);

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelNav = nullptr;
  TKOVASpeedButton* BtnPremier = nullptr;
  TKOVASpeedButton* BtnPrecedent = nullptr;
  TKOVASpeedButton* BtnSuivant = nullptr;
  TKOVASpeedButton* BtnDernier = nullptr;
  QLabel* LabelTitre = nullptr;

  int32_t Position = 0;
  int32_t Nombre = -1;
  int32_t Marge = 0;  // pixels left free at the left of the bar
  QString Titre;
  std::function<void(QObject* Sender)> SurChangement;
  // False keeps the current item.
  std::function<bool(QObject* Sender, Qt::MouseButton Button)> SurAvantDeplacement;

  void FormCreate();
  void SetNombre(int32_t N);
  void SetPosition(int32_t P);
  void SetTitre(const QString& Texte);
  void SetMarge(int32_t M);
  void MettreAJour();
  void PanelNavMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void PanelPrincipalResize();
  void PanelNavResize();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// The shared bar, nullptr when no screen holds it.
TFichePanelNavigation* PanelNavigation();
// Creates the shared bar and docks its panel at the top of the host panel
// (a bar still held by another screen is freed first).
TFichePanelNavigation* AfficherPanelNavigation(QWidget* PanneauHote);
// Undocks and frees the shared bar; nothing when there is none.
void FermerPanelNavigation();

#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "LibKOVA/core/Dates.h"

class QLabel;
class TKOVASpeedButton;

// The effective-date strip: a title, the date, and "Modifier..." that asks
// another date; docked into a panel of its host (never shown as a window).
class TFicheAffichageDate : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffichageDate(QWidget* AOwner = nullptr);

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QLabel* LabelDate = nullptr;
  QWidget* PanelModifier = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;

  TJour Date = 0;  // today at creation
  QString Titre = QStringLiteral("En vigueur le : ");
  TJour Minimum = 0;  // bounds of the date dialog; 0: the open base's first or last day
  TJour Maximum = 0;
  std::function<void(QObject* Sender)> SurModification;

  // When different from the date shown: stores and shows it; no event.
  void SetDate(TJour ADate);
  void SetTitre(const QString& ATitre);
  // The width of the date and of the button's panel.
  int LargeurOptimale() const;
  void Afficher();
  // "Modifier...": a day asked from today, within the bounds; a day other
  // than the date shown is stored, announced and shown.
  void BtnModifierMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// Creates the strip when Strip is nullptr, docks its main panel into Panel
// and shows the title and the date.
void AfficherFicheAffichageDate(TFicheAffichageDate*& Strip, QWidget* Panel);
// Docks the main panel back and frees the form; nothing when nullptr.
void LibererFicheAffichageDate(TFicheAffichageDate*& Strip);

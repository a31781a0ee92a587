#pragma once
#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class TExercice;
class TKOVASpeedButton;

// The fiscal-year selector: the open base's fiscal years in a combo box and
// "Gérer la liste..." that opens their list. Never shown as a window: the
// screens that need it dock its main panel into a panel of their own and
// listen to its change event.
class TFicheAffichageExercice : public QWidget {
  Q_OBJECT
public:
  // Shows the base's current fiscal year; no change handler.
  explicit TFicheAffichageExercice(QWidget* AOwner = nullptr);

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelCombo = nullptr;
  QComboBox* CBExercice = nullptr;
  TKOVASpeedButton* BtnExercice = nullptr;
  // The title right of the combo, hidden when empty.
  QLabel* LabelTitre = nullptr;
  std::string Titre;  // UTF-8

  // The fiscal year shown (of the open base, not owned).
  TExercice* Exercice = nullptr;
  // Fired after the user picked a fiscal year, and after the list's editor
  // changed the current fiscal year.
  std::function<void(QObject* Sender)> SurChangement;

  // Nothing for nullptr or the year shown; else shows it (no event).
  void SetExercice(TExercice* AExercice);
  // Nothing when unchanged; else shows the title.
  void SetTitre(const std::string& Texte);
  // The title and the combo refilled, its item the year shown.
  void Actualiser();
  // A year picked: the only selected fiscal year of the table (so the
  // current one), then the event.
  void CBExerciceSelect(int Index);
  void BtnExerciceMouseUp();

protected:
  void DisposerSelecteurExercice();
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// Creates a selector into Selecteur and docks its main panel into Hote.
void AfficherSelecteurExercice(TFicheAffichageExercice*& Selecteur, QWidget* Hote);
// Undocks and frees it; nothing when nullptr.
void LibererSelecteurExercice(TFicheAffichageExercice*& Selecteur);

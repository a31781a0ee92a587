#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QRadioButton;

// The option strip: a row of radio buttons after the label "Options :",
// docked into a panel of its host (never shown as a window). Each option is
// numbered by its position from 0.
class TFicheListeOptions : public QWidget {
  Q_OBJECT
public:
  static constexpr int LargeurOption = 80;

  explicit TFicheListeOptions(QWidget* AOwner = nullptr);

  QWidget* PanelPrincipal = nullptr;
  QLabel* LabelOption = nullptr;
  std::vector<QRadioButton*> Options;  // owned by the form
  int32_t Option = 0;                  // the chosen option
  std::function<void(QObject* Sender, int Option)> SurChangement;

  void AjouterOption(const QString& Caption);
  // Checks exactly the options numbered Option; no event.
  void SetOption(int AOption);
  int LargeurOptimale() const;
  // The user chose an option: a new number fires SurChangement.
  void SurOptionMouseUp(QRadioButton* Sender);

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void Disposer();
  bool FEnMiseAJour = false;
};

// Creates the strip when Strip is nullptr and docks its main panel into
// Parent.
void AfficherFicheListeOptions(TFicheListeOptions*& Strip, QWidget* Parent);
// Docks the panel back and frees the form; nothing when Strip is nullptr.
void LibererFicheListeOptions(TFicheListeOptions*& Strip);

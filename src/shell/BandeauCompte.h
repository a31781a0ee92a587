#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class TCompte;
class TKOVASpeedButton;

// The default-account strip: an account of the open base's chart in a combo
// box, and "Gérer la liste..." that opens the account list; docked into a
// panel of its host (never shown as a window).
class TFicheAffichageCompte : public QWidget {
  Q_OBJECT
public:
  // The reference-list kind of the accounts.
  static constexpr uint8_t GenreComptes = 1;

  // Fills the combo with the open base's accounts, none chosen.
  explicit TFicheAffichageCompte(QWidget* AOwner = nullptr);

  QWidget* PanelPrincipal = nullptr;
  QLabel* LabelCompte = nullptr;
  QWidget* PanelCombo = nullptr;
  QComboBox* CBCompte = nullptr;
  TKOVASpeedButton* BtnCompte = nullptr;

  TCompte* Compte = nullptr;  // the account shown
  std::function<void(QObject* Sender)> SurModification;

  // Ignored when nullptr or the account shown; else shows it; no event.
  void SetCompte(TCompte* ACompte);
  void RemplirCombo();
  // The combo shows the account shown.
  void AfficherCompte();
  // A line chosen: its account becomes the account shown and the only
  // selected account, and SurModification fires.
  void CBCompteSelect(int Index);
  void BtnCompteMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// Creates a strip (a new one at every call) and docks its main panel into
// Panel.
void AfficherFicheAffichageCompte(TFicheAffichageCompte*& Strip, QWidget* Panel);
// Hides the main panel, docks it back and frees the form; nothing when
// nullptr.
void LibererFicheAffichageCompte(TFicheAffichageCompte*& Strip);

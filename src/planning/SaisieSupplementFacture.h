#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "shell/FicheSaisie.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class TEditMasque;
class TKOVASpeedButton;
class TRepas;
class TSupplement;
class TTableRessource;

// The item booking dialog: one supplement (or one meal), a day and a
// quantity, for the supplements and meals pages to book an item on a day
// their grids do not show. "Valider" acts only once an item is chosen and a
// quantity typed: its callers use both at once.
class TFicheSaisieSupplementFacture : public TFicheSaisie {
  Q_OBJECT
public:
  static constexpr int LargeurClient = 254;
  static constexpr int HauteurClient = 335;

  // FormCreate: the calendar bounded by the open base's first and last day
  // and showing today; the quantity's mask.
  explicit TFicheSaisieSupplementFacture(QWidget* AOwner = nullptr);

  QComboBox* ComboSupplement = nullptr;
  QLabel* LabelQuantite = nullptr;
  TEditMasque* EditQuantite = nullptr;
  QWidget* SpinQuantite = nullptr;
  TKOVASpeedButton* BtnPlus = nullptr;
  TKOVASpeedButton* BtnMoins = nullptr;
  QCalendarWidget* Calendar = nullptr;

  // The items of the table in name order, the given one chosen (else the
  // first).
  void Remplir(const TTableRessource& Table, const void* Choisi);
  void SetQuantite(int32_t Quantite);
  void SetJour(TJour Jour);
  // The quantity typed, False when blank.
  bool LireQuantite(int32_t& Quantite) const;
  TJour Jour() const;
  // "Valider" and Enter active only with an item and a quantity.
  void ActualiserValider();
  bool PeutValider() override;

  void SpinQuantiteUpClick();
  void SpinQuantiteDownClick();
};

// True on OK with the item chosen, the day and the quantity written into
// the variables (untouched otherwise). The dialog opens on the day and the
// quantity given.
bool SaisirSupplement(const std::string& Caption, TJour& Jour, TSupplement*& Supplement, int32_t& Quantite);
bool SaisirRepas(const std::string& Caption, TJour& Jour, TRepas*& Repas, int32_t& Quantite);

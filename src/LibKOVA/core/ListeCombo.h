#pragma once
#include <string>
#include <vector>

// The items of a combo box as the model fills them (RemplirCombo of the
// tables): texts in Windows-1252 as stored, and the index of the chosen item
// (-1 for none). The Qt side copies them into its QComboBox and reads the
// chosen index back, so the model never sees a widget.
struct TListeCombo {
  std::vector<std::string> Elements;
  int IndexElement = -1;

  void Vider() {
    Elements.clear();
    IndexElement = -1;
  }
  void Ajouter(const std::string& Texte) { Elements.push_back(Texte); }
  int Nombre() const { return static_cast<int>(Elements.size()); }
};

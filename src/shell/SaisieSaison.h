#pragma once
#include <cstdint>

#include "shell/FicheSaisie.h"

class QColorDialog;
class QLabel;
class TFicheSaisieLibelle;
class TKOVASpeedButton;
class TSaison;

// The season dialog: a season's name (the docked label page) and colour.
// In creation mode the season is made in the open base when the dialog
// opens and after each "Suivant"; "Annuler" or Esc deletes the one being
// entered, those kept by "Suivant" stay. The modification mode hides
// "Suivant" and cancels without deleting. Each change goes straight into
// the base; the selection of the seasons holds the last season validated.
class TFicheSaisieSaison : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieSaison(QWidget* AOwner = nullptr);
  ~TFicheSaisieSaison() override;

  QWidget* PanelLibelle = nullptr;
  TFicheSaisieLibelle* PageLibelle = nullptr;  // docked into PanelLibelle
  QLabel* LabelCouleur = nullptr;
  QWidget* PanelCouleur = nullptr;
  TKOVASpeedButton* BtnCouleur = nullptr;
  QColorDialog* ColorDialog1 = nullptr;

  TSaison* Saison = nullptr;  // the season being entered
  uint8_t Modification = 0;
  // Something was written (a season made, renamed, given a colour or
  // tariffs): validated as it opened, the dialog writes nothing.
  uint8_t Ecrit = 0;

  // A new season (empty name, the next colour), caption "Ajouter une
  // saison.", shown modally in creation mode; nothing when no season can be
  // made.
  int Ajouter();
  // The first selected season (nothing when none), caption "Modifier une
  // saison.", without "Suivant"; shown modally.
  int Modifier();

  // "Valider" (Enter) and "Suivant" active while the label is not blank.
  void ActualiserBoutons();
  // The season takes the label as its name; refusals shown (the focus back
  // on the label). On success it is the only selected season and every unit
  // has its tariffs for it; the base is marked modified when that wrote.
  bool Controler();
  // The colour dialog on the season's colour; on OK the season takes it.
  void ChoisirCouleur();
  bool PeutValider() override;
  void done(int R) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void Montrer();
  void Abandonner();
};

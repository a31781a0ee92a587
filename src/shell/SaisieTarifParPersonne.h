#pragma once
#include <memory>

#include "LibKOVA/core/Dates.h"
#include "shell/FicheSaisie.h"

class QGroupBox;
class TEditMasque;
class TFicheAffichageDate;
class TTableTarifParPersonne;
class TTarifParPersonne;

// The persons-count dialog: it adds person levels to the tariffs of the open
// base. A new level (the smallest count that no level has, with its
// accommodation tariffs) is made when the dialog opens and after each
// "Suivant"; the user gives it its count. "Annuler" deletes the level being
// entered, the levels kept by "Suivant" stay. The date strip shows the
// level's start date; a date picked there becomes the level's start date.
class TFicheSaisieTarifParPersonne : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieTarifParPersonne(QWidget* AOwner = nullptr);
  ~TFicheSaisieTarifParPersonne() override;

  QWidget* PanelDate = nullptr;
  QGroupBox* GroupNombre = nullptr;
  TEditMasque* EditNombre = nullptr;
  TFicheAffichageDate* FicheDate = nullptr;  // docked into PanelDate

  TTarifParPersonne* Niveau = nullptr;  // the level being entered
  TJour Date = 0;                       // the date shown

  // The edit and the date strip show the level.
  void Actualiser();
  // Gives the level the typed count: False, with the reason shown, when the
  // text is no count above 0 or another level has it, or when the level
  // with that count would price a night of a validated invoice otherwise
  // (the level chosen for a night climbs through the levels).
  bool ControlerNiveau();
  void done(int R) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void closeEvent(QCloseEvent* E) override;

private:
  // Deletes the level being entered with its tariffs (the dialog left
  // other than by "Valider").
  void AbandonnerNiveau();
  TTableTarifParPersonne* Table() const;
  void NouveauNiveau();
  void MarquerModifie();
};

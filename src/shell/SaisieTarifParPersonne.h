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
// base. It proposes the smallest count that no level has; the user gives the
// count, and a level with its accommodation tariffs is made only when that
// count is taken, by "Suivant" (the next count is then proposed) or
// "Valider". Left otherwise, it writes nothing; the levels taken by
// "Suivant" stay. The date strip shows the start date of the level to make;
// a date picked there becomes its start date.
class TFicheSaisieTarifParPersonne : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieTarifParPersonne(QWidget* AOwner = nullptr);
  ~TFicheSaisieTarifParPersonne() override;

  QWidget* PanelDate = nullptr;
  QGroupBox* GroupNombre = nullptr;
  TEditMasque* EditNombre = nullptr;
  TFicheAffichageDate* FicheDate = nullptr;  // docked into PanelDate

  int32_t Propose = 0;                  // the count proposed
  TJour Date = 0;                       // the start date of the level to make
  TTarifParPersonne* Niveau = nullptr;  // the last level made, nullptr before the first

  // The edit shows the count proposed, the date strip the date.
  void Actualiser();
  // Makes the level of the typed count: False, with the reason shown, when
  // the text is no count, when the count is 0 or another level has it, or
  // when the level would price a night of a validated invoice otherwise
  // (the level chosen for a night climbs through the levels).
  bool ControlerNiveau();
  void done(int R) override;

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  TTableTarifParPersonne* Table() const;
  // The next count proposed, dated the base's first day.
  void Proposer();
  void MarquerModifie();
};

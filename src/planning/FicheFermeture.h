#pragma once
#include <QDialog>
#include <cstdint>

#include "LibKOVA/core/Dates.h"
#include "planning/ChangementFermeture.h"

class QLabel;
class TFermeture;
class TKOVABase;
class TKOVABitBtn;
class TKOVACalendrier;
class TKOVAListe;
class TTableFermeture;

// "Périodes de fermeture": the closing periods of the establishment. A drag
// over the month calendar closes the days (from an open day) or opens them
// (from a closed day); the list adds, changes and deletes periods. Shown
// modally from the plannings (GererFermetures).
class TFicheFermeture : public QDialog {
  Q_OBJECT
public:
  explicit TFicheFermeture(QWidget* AOwner = nullptr);
  ~TFicheFermeture() override;

  uint8_t Modifie = 0;

  QWidget* PanelCalendrier = nullptr;
  TKOVACalendrier* KOVACalendrier1 = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeFermeture = nullptr;
  TKOVABitBtn* BtnAjouter = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;

  void Actualiser();
  // The drag's first and last day, in the order of the drag.
  void KOVACalendrier1SurSelection(TJour Debut, TJour Fin);
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void BtnSupprimerMouseUp();
  // The date dialog of a cell of the list (column 0 the first day).
  void ModifierDate(int Colonne, int Ligne);

  // True while Esc closes the form.
  bool AvecEchap() const { return FEchap; }

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

private:
  TTableFermeture* Table() const;
  // Each column half the list (its scroll bar aside).
  void DisposerColonnes();
  void InstallerEchap();
  void RetirerEchap();
  // A change's outcome: the error when refused, the flag when changed.
  void Conclure(TResultatFermeture Resultat);

  bool FEchap = false;
};

// The modal dialog: True when something changed.
bool GererFermetures();

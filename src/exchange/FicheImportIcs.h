#pragma once
// The calendar import dialog ("Import des données"): the events of an .ics
// file with their diagnostic, the period and presence filters, the
// corrections of dates, names and units; "Importer" turns the valid chosen
// events into sales. What it shows and does is TDonneesImportICS's
// (ImportIcs.h).
#include <QDialog>
#include <string>

#include "exchange/ImportIcs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheImportICS : public QDialog {
  Q_OBJECT
public:
  TFicheImportICS(TTableImportICS& Table, TTableInt& VentesCreees, QWidget* AOwner = nullptr);
  ~TFicheImportICS() override;

  TDonneesImportICS Donnees;

  QGroupBox* GroupeImporter = nullptr;
  QLabel* LabelDates = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  QLabel* LabelConfirme = nullptr;
  QCheckBox* CBConfirme = nullptr;
  QCheckBox* CBNonConfirme = nullptr;
  QGroupBox* GroupeVisualisation = nullptr;
  TKOVAListe* ListeImport = nullptr;
  QLabel* LabelImporter = nullptr;
  QLabel* ImageNonValide = nullptr;
  QLabel* LabelNonValide = nullptr;
  QRadioButton* RBTout = nullptr;
  QRadioButton* RBSelection = nullptr;
  TKOVABitBtn* BtnImporter = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  void Grouper() { Donnees.Grouper(); }
  void PreparerCorrespondances() { Donnees.PreparerCorrespondances(); }
  void AppliquerCorrespondances() { Donnees.AppliquerCorrespondances(); }
  void Importer() { Donnees.Importer(); }
  TIssueLigne ImporterEvenement(TImportICS& Evenement) { return Donnees.ImporterEvenement(Evenement); }
  void ActualiserControles();
  void Repeindre();
  void ModifierDates();
  // The edit of a cell (data row counted from the first fixed row).
  void EditerCellule(int Colonne, int Ligne);

protected:
  void keyPressEvent(QKeyEvent* E) override;
};

// The dialog on the events left: True when closed with "Importer", the
// counts then those of that import.
bool ExecuterImportICS(const std::string& Chemin, TTableImportICS& Table, int& NombreImportes, int& NombreCandidats,
                       bool& Tout, TTableInt& VentesCreees);
// The whole command on a file; True when sales were made.
bool ImporterFichierCalendrier(const std::string& Chemin);
// The open dialog, then the command on the chosen file.
bool ImporterCalendrier();

#pragma once
// The calendar export dialog ("Export vers un fichier calendrier (.ics)"):
// the stays arriving in the working period in a preview whose texts of the
// properties left out by the current export model are grey, the presence
// filters, the title options and the model; "Exporter" writes the file.
// What it shows and writes is TDonneesExportIcs's (ExportIcs.h). Also the
// export model editor (TFicheSaisieModeleExportICS).
#include <QDialog>
#include <string>

#include "exchange/ExportIcs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TKOVABase;
class TModeleExportICS;

class TFicheExportIcs : public QDialog {
  Q_OBJECT
public:
  explicit TFicheExportIcs(TKOVABase* Base, QWidget* AOwner = nullptr);
  ~TFicheExportIcs() override;

  TDonneesExportIcs Donnees;

  QGroupBox* GroupeOptions = nullptr;
  QLabel* LabelDates = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  QLabel* LabelConfirme = nullptr;
  QCheckBox* CBConfirme = nullptr;
  QCheckBox* CBNonConfirme = nullptr;
  QCheckBox* CBNomHote = nullptr;
  QCheckBox* CBAvecChambre = nullptr;
  QLabel* LabelSelection = nullptr;
  QComboBox* ComboModele = nullptr;
  TKOVASpeedButton* BtnModele = nullptr;
  QGroupBox* GroupeVisualisation = nullptr;
  TKOVAListe* ListeSejour = nullptr;
  QLabel* LabelExporter = nullptr;
  QRadioButton* RBTout = nullptr;
  QRadioButton* RBSelection = nullptr;
  TKOVABitBtn* BtnExporter = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  bool AvecPropriete(TProprieteICS Propriete) const { return Donnees.AvecPropriete(Propriete); }
  // The save dialog, then the file written under the progress window.
  void Exporter();
  bool EcrireFichier(const std::string& Chemin);
  // The rows built again, then the dialog refreshed.
  void Remplir();
  void Actualiser();
  void ActualiserControles();
  void ListeSejourSurTriChange(int Colonne);
  void ModifierDates();
  void ComboModeleChange(int Index);
  void GererModeles();

private:
  void CreerColonnes();
  void RemplirCombo();
};

// The model editor on a model of the open base: the name, and one switch
// per property clicked in the table.
class TFicheSaisieModeleExportICS : public QDialog {
  Q_OBJECT
public:
  TFicheSaisieModeleExportICS(const std::string& Caption, TModeleExportICS& AModele, QWidget* AOwner = nullptr);

  TModeleExportICS& Modele;
  QGroupBox* GroupeLibelle = nullptr;
  QLineEdit* EditLibelle = nullptr;
  TKOVAListe* ListeChamps = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // The name typed given to the model (refused when taken).
  void AppliquerLibelle();
  void BasculerChamp(int Ligne);

protected:
  void showEvent(QShowEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
};

void ExecuterExportIcs();
bool ExecuterSaisieModeleExportICS(const std::string& Caption, TModeleExportICS& Modele);

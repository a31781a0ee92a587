#pragma once
// The text export dialog ("Export vers un fichier text (txt)"): the kind of
// list, the file format and separator, the kind's filter, a preview of the
// rows, the title line and all rows or the selection; "Exporter" closes it
// and the file is then asked for and written. What it shows and writes is
// TDonneesExportTxt's (ExportTxt.h).
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "exchange/ExportTxt.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TKOVABase;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheExportTxt : public QDialog {
  Q_OBJECT
public:
  explicit TFicheExportTxt(TKOVABase* Base, QWidget* AOwner = nullptr);
  ~TFicheExportTxt() override;

  TDonneesExportTxt Donnees;

  QWidget* PanelTop = nullptr;
  QComboBox* CBDonnees = nullptr;
  QRadioButton* RBTexte = nullptr;
  QRadioButton* RBTableur = nullptr;
  QComboBox* CBSeparateur = nullptr;
  QGroupBox* GBDate = nullptr;
  QLabel* LabelDate = nullptr;
  TKOVASpeedButton* BtnModifierDateRecette = nullptr;
  QGroupBox* GBSejour = nullptr;
  QLabel* LabelDatesSejour = nullptr;
  QLabel* LabelConfirme = nullptr;
  TKOVASpeedButton* BtnModifierDateSejour = nullptr;
  QCheckBox* CBConfirme = nullptr;
  QCheckBox* CBNonConfirme = nullptr;
  QGroupBox* GBReleveTVA = nullptr;
  QComboBox* CBReleveTVA = nullptr;
  QGroupBox* GBJournal = nullptr;
  QComboBox* CBJournaux = nullptr;
  QGroupBox* GBReleveBQ = nullptr;
  QComboBox* CBCompteBQ = nullptr;
  QComboBox* CBReleveBQ = nullptr;
  QGroupBox* GBVisualisation = nullptr;
  TKOVAListe* ListeVisualisation = nullptr;
  // The columns' widths as they are made, before their figures widen them.
  std::vector<int> LargeursColonnes;
  QWidget* PanelExportTitre = nullptr;
  QCheckBox* CbExportTitre = nullptr;
  QRadioButton* RBTout = nullptr;
  QRadioButton* RBSelection = nullptr;
  TKOVABitBtn* BtnExporter = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // The save dialog ("SaveDialogExport"): the path chosen, empty when
  // cancelled; given the format's filter and default extension.
  std::function<QString(QWidget* Parent, const QString& Filtre, const QString& Extension)> SaveDialogExport;

  // The kind of the main window's TypeExport applied (the dialog's show).
  void ChoisirDonnees();
  void ActualiserControles();
  void SetFormat(int Format);
  void CreerColonnes();
  void RemplirFactures() { Remplir(&TDonneesExportTxt::RemplirFactures); }
  void RemplirVentes() { Remplir(&TDonneesExportTxt::RemplirVentes); }
  void RemplirProduits() { Remplir(&TDonneesExportTxt::RemplirProduits); }
  void RemplirDepenses() { Remplir(&TDonneesExportTxt::RemplirDepenses); }
  void RemplirSejours() { Remplir(&TDonneesExportTxt::RemplirSejours); }
  void RemplirContacts() { Remplir(&TDonneesExportTxt::RemplirContacts); }
  void RemplirTaxes() { Remplir(&TDonneesExportTxt::RemplirTaxes); }
  void RemplirMouvementsCaisse() { Remplir(&TDonneesExportTxt::RemplirMouvementsCaisse); }
  void RemplirMouvementsBancaires() { Remplir(&TDonneesExportTxt::RemplirMouvementsBancaires); }
  void RemplirJournaux() { Remplir(&TDonneesExportTxt::RemplirJournaux); }

  std::string LigneTitres() const { return Donnees.LigneTitres(); }
  std::string LigneDonnees(int Position) const { return Donnees.LigneDonnees(Position); }
  // The positions written: every row, or the selected rows in selection
  // order.
  std::vector<int> PositionsExportees() const;
  // The file asked for and written under the progress window; False when
  // nothing was written.
  bool Exporter();
  // The file written at that path (the replacement question, the error
  // message).
  TResultatExport EcrireFichier(const std::string& Chemin);

protected:
  void showEvent(QShowEvent* E) override;

private:
  bool FChoisi = false;
  void Remplir(void (TDonneesExportTxt::*Filler)());
  void Repeindre();
  void ElargirColonnes();
  void ModifierDates();
  void RemplirCombosFiltre();
};

// The dialog on the main window's TypeExport; the file written when it
// closes with "Exporter".
void ExecuterExportTxt();

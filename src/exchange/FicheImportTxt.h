#pragma once
// The text import dialog ("Import des données"): the file's lines in a
// grid whose columns are bound to fields through the combos above them,
// the cells that fail their field's check in red, cell corrections and
// value mapping; "Importer" imports the lines. What it shows and does is
// TDonneesImportTxt's (ImportTxt.h).
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "exchange/ImportTxt.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TKOVABitBtn;
class TKOVAListe;
class TKOVABase;

class TFicheImportTxt : public QDialog {
  Q_OBJECT
public:
  explicit TFicheImportTxt(TKOVABase* Base, QWidget* AOwner = nullptr);
  ~TFicheImportTxt() override;

  TDonneesImportTxt Donnees;

  QGroupBox* GroupeDonnees = nullptr;
  QRadioButton* RBSejour = nullptr;
  QRadioButton* RBHebergement = nullptr;
  QRadioButton* RBContact = nullptr;
  QRadioButton* RBRecette = nullptr;
  QRadioButton* RBDepense = nullptr;
  QGroupBox* GroupeSeparateur = nullptr;
  QRadioButton* RBEspace = nullptr;
  QRadioButton* RBTab = nullptr;
  QRadioButton* RBPoint = nullptr;
  QRadioButton* RBAutre = nullptr;
  QLineEdit* EditSeparateur = nullptr;
  QGroupBox* GroupeVisualisation = nullptr;
  QWidget* PanelVisualisation = nullptr;
  QWidget* PanelCombo = nullptr;
  QWidget* PanneauCombos = nullptr;  // the combos, moved with the grid's scrolling
  TKOVAListe* ListeImport = nullptr;
  QLabel* LabelImporter = nullptr;
  QCheckBox* CbImportLigne1 = nullptr;
  QRadioButton* RBTout = nullptr;
  QRadioButton* RBSelection = nullptr;
  TKOVABitBtn* BtnImporter = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  std::vector<QComboBox*> Combos;

  // The file read (False when it cannot be), its lines shown.
  bool ChargerFichier(const std::string& Chemin);
  void LireFichier();
  void AnalyserFichier();
  void LireLignes();
  void SetGenre(TGenreImport Genre);
  void CreerColonnes();
  QComboBox* AjouterComboColonneNumero(int Colonne);
  void ComboColonneChange(QComboBox* Combo);
  void ChangerChamp(int Colonne, uint8_t Champ);
  void ListerValeursInconnues(uint8_t Champ) { Donnees.ListerValeursInconnues(Champ); }
  void AppliquerCorrespondance(uint8_t Champ);
  // The cell of a data row edited by its field's manner.
  void EditerCellule(int Colonne, int Ligne);
  // After a cell's edit: the field's values to map gathered again, the grid repainted.
  void ApresEditionCellule(uint8_t Champ);
  void ActualiserControles();
  void PlacerCombos();

  void ImporterSejours() { Donnees.ImporterSejours(); }
  void ImporterHebergements() { Donnees.ImporterHebergements(); }
  void ImporterHotes() { Donnees.ImporterHotes(); }
  void ImporterRecettes() { Donnees.ImporterRecettes(); }
  void ImporterDepenses() { Donnees.ImporterDepenses(); }

  // The lines cut again at the separator (space, TAB, ";", or the other
  // character once typed).
  static std::vector<std::string> DecouperLigne(const std::string& Ligne, char Separateur, size_t Maximum) {
    return DecouperLigneImport(Ligne, Separateur, Maximum);
  }

protected:
  void resizeEvent(QResizeEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;

private:
  void SeparateurChange();
  void Repeindre();
};

// The mapping dialog ("Correspondance des données..."): the imported values
// and the program values chosen for them in the pick list of the kind.
class TFicheCorrespondanceTable : public QDialog {
  Q_OBJECT
public:
  explicit TFicheCorrespondanceTable(QWidget* AOwner = nullptr);

  TKOVAListe* ListeCorrespondance = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;
  TTableCorrespondance* Table = nullptr;
  TGenreCorrespondance Genre = GC_Aucune;

  void SetGenre(TGenreCorrespondance AGenre);
  void SetTable(TTableCorrespondance* ATable);
  // The pick list of the kind for the row's program value.
  void ChoisirValeur(int Ligne);
};

// The amount dialog: True on OK, Valeur (hundredths) then the amount typed.
bool SaisirNombreExtended(const std::string& Caption, int32_t& Valeur);

// The dialog on the file: True when it closed with "Importer" on a kind
// that imports.
bool ExecuterImportTxt(const std::string& Chemin);
// The refused lines of an import in one window, which may be copied or
// saved (UTF-8, lines ended by CR LF).
class TFicheRefusImport : public QDialog {
public:
  TFicheRefusImport(const std::string& ATexte, QWidget* AOwner = nullptr);
  std::string Texte;  // UTF-8
  class QPlainTextEdit* Liste = nullptr;
  class QPushButton* BtnCopier = nullptr;
  class QPushButton* BtnEnregistrer = nullptr;
  class QPushButton* BtnFermer = nullptr;
  // The list written to that file; False (said) when it cannot be.
  bool Enregistrer(const std::string& Chemin) const;
};
void MontrerRefusImport(const std::string& Texte);

// The mapping dialog opened by TTableCorrespondance::Editer.
void InstallerEditionCorrespondance();

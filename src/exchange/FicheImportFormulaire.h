#pragma once
// The window of a booking from a mail form ("Réservation depuis un
// formulaire"): the rules and their keywords, the 18 fields read from the
// mail pasted from the clipboard, the free units to choose; "Valider"
// books. What it shows and does is TDonneesImportFormulaire's
// (ImportFormulaire.h).
#include <QDialog>
#include <functional>
#include <string>

#include "exchange/ImportFormulaire.h"
#include "shell/FicheSaisie.h"

class QGroupBox;
class QLabel;
class TEditMasque;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheImport : public QDialog {
  Q_OBJECT
public:
  TFicheImport(TKOVABase* Base, TTableRegleFormulaire* Regles, QWidget* AOwner = nullptr);
  ~TFicheImport() override;

  TDonneesImportFormulaire Donnees;

  QLabel* LabelsAide[6] = {};
  QGroupBox* GroupeRegles = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnRenommer = nullptr;
  TKOVAListe* ListeRegle = nullptr;
  QGroupBox* GroupeFormulaire = nullptr;
  QLabel* LabelSansRegle = nullptr;
  QWidget* PanelFormulaire = nullptr;
  TKOVASpeedButton* BtnModifierMotCle = nullptr;
  TKOVASpeedButton* BtnModifierValeur = nullptr;
  TKOVASpeedButton* BtnAjouterContact = nullptr;
  TKOVASpeedButton* BtnAppliquer = nullptr;
  TKOVAListe* ListeChampsReservation = nullptr;
  QLabel* LabelFormatDate = nullptr;
  QGroupBox* GroupeHebergements = nullptr;
  TKOVAListe* ListeChambre = nullptr;
  QLabel* LabelSelection = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // The clipboard's text read into the fields; False when it holds none or
  // a field was refused.
  bool AnalyserPressePapier();
  void ChercherHoteExistant();
  void CompleterDates();
  void ChercherHebergementsLibres();
  // The free units found again and shown; "Aucun hébergement n'est
  // libre." when none is while both dates are set.
  void ActualiserHebergementsLibres();
  void ActualiserControles();
  void CreerHote();

  // The rules' commands.
  void AjouterRegle();
  void RenommerRegle();
  void SupprimerRegle();
  // The rule chosen in the list: its rows.
  void RegleChoisie();
  // The keyword of the selected row, through the keyword dialog.
  void ModifierMotCle();
  // The value of the selected row, through the dialog of its kind.
  void ModifierValeur();
  // A cell of the field grid (creation column 1 keyword, 2 value) edited
  // in place or through its picker; Ligne counts the grid's rows.
  void EditerCellule(int Colonne, int Ligne);

protected:
  void keyPressEvent(QKeyEvent* E) override;
  void showEvent(QShowEvent* E) override;

private:
  void Repeindre();
  void EditerDate(TAffChampsFormulaire& Champ);
};

// The keyword dialog ("Modifier un mot-clé du formulaire :").
class TFicheSaisieChampsFormulaire : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieChampsFormulaire(QWidget* AOwner = nullptr);

  QLabel* LabelMotCle = nullptr;
  TEditMasque* EditMotCle = nullptr;

  // Writes the keyword typed on "Valider" (when set): refused (its box
  // said why), the dialog stays open on what was typed.
  std::function<bool(const std::string&)> Ecrire;

  // "Valider" only while the edit is not empty.
  void Actualiser();
  bool PeutValider() override;
};

// True on "Valider", MotCle then the keyword typed (50 characters). Ecrire
// (when given) writes it first; refused, the dialog stays open.
bool SaisirMotCleFormulaire(std::string& MotCle, std::function<bool(const std::string&)> Ecrire = {});

// The window shown modally on the open file; on "Valider" the booking is
// made, the plannings shown and the sale editor opened on the new sale.
// True when it closed with "Valider".
bool ExecuterImportFormulaire();

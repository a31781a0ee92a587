#pragma once
// The account-movement dialog: the account to debit, the account to
// credit, the journal, the piece number, the payment nature, the amount,
// the label, the date and the fiscal year of one manual movement. In
// creation mode it works on a movement made before it opens, deleted again
// on cancel; in modification mode it edits the stored movement itself, so
// that after the first change it can no longer be cancelled. "Valider",
// Enter and "Suivant" act only on a complete movement.
#include <cstdint>
#include <functional>

#include "shell/FicheSaisie.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TFicheAffichageDate;
class TFicheAffichageExercice;
class TFicheSaisieLibelle;
class TJournal;
class TKOVABase;
class TKOVASpeedButton;
class TMouvementCompte;

class TFicheSaisieMouvementCompte : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieMouvementCompte(QWidget* AOwner = nullptr);
  ~TFicheSaisieMouvementCompte() override;

  QWidget* PanelSuperieur = nullptr;
  QWidget* PanelHaut = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* PanelDate = nullptr;
  QWidget* PanelLibelle = nullptr;
  QGroupBox* GBLettrage = nullptr;
  QGroupBox* GBEcriture = nullptr;
  QLabel* LabelLettrage = nullptr;
  QLabel* LabelCompteADebiter = nullptr;
  QLabel* LabelCompteACrediter = nullptr;
  QLabel* LabelJournal = nullptr;
  QLabel* LabelPiece = nullptr;
  QLabel* LabelPaiement = nullptr;
  QLabel* LabelMontant = nullptr;
  QLabel* LabelInfo = nullptr;
  QLabel* ImageInfoAlerte = nullptr;
  QComboBox* CBDebit = nullptr;
  QComboBox* CBCredit = nullptr;
  QComboBox* CBJournaux = nullptr;
  QComboBox* CBNature = nullptr;
  TKOVASpeedButton* BtnCompteADebiter = nullptr;
  TKOVASpeedButton* BtnCompteACrediter = nullptr;
  TKOVASpeedButton* BtnNature = nullptr;
  QLineEdit* EditNumeroPiece = nullptr;
  QLineEdit* EditMontant = nullptr;
  TFicheSaisieLibelle* PageLibelle = nullptr;
  TFicheAffichageExercice* Selecteur = nullptr;
  TFicheAffichageDate* BandeauDate = nullptr;

  // The stored movement being entered or modified (not owned).
  TMouvementCompte* Mouvement = nullptr;
  uint8_t Modifie = 0;
  uint8_t ModeModification = 0;

  void SetModeModification(bool Mode);
  void FormCreate();
  void FormShow();
  // Every field shows the movement.
  void Actualiser();
  void ActualiserBoutons();
  void SignalerModification();
  bool EstComplet() const;
  // One blank item per account, in number order.
  void PreparerComptes();
  void CBDebitSelect(int Index);
  void CBCreditSelect(int Index);
  void CBJournauxSelect(int Index);
  void CBNatureSelect(int Index);
  void BtnCompteADebiterMouseUp() { GererComptes(true); }
  void BtnCompteACrediterMouseUp() { GererComptes(false); }
  void BtnNatureMouseUp();
  void EditNumeroPieceChange();
  void EditMontantChange();
  void SurChangementLibelle();
  void SurChangementDate();
  void SurChangementExercice();
  // "Suivant": the complete movement kept and selected, a new one made with
  // the nature and the journal chosen; False when not complete.
  bool ControlerSuivant();
  // Cancel: the movement being entered deleted (creation mode only).
  void Annuler();
  void Afficher() { Actualiser(); }
  // With OK only a complete movement closes; the movement then becomes the
  // base's only selected one.
  void Fermer(bool& CanClose);

protected:
  void showEvent(QShowEvent* E) override;

private:
  void GererComptes(bool Debit);
  void LibererPieces();
};

// The dialog on a new movement of the journal (the first payment nature in
// type order, the current fiscal year), or on the base's first selected
// movement when Journal is nullptr; SurEnregistrement runs at each save.
void ExecuterSaisieMouvementCompte(TJournal* Journal, std::function<void()> SurEnregistrement);

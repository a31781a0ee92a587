#pragma once
// The payment dialog of a sale: records a new payment (amount, day, piece
// number, means of payment, bank account and statement, VAT statement) or
// changes one. "Suivant" records the payment and prepares the next one on
// the new balance; "Valider" records (or stores the changes) and closes.
// The payment's treasury side is shown as the means of payment decides: a
// bank means shows the bank account, its statement, its journal, the
// account credited and the net amount; a cash means the cash account and
// journal.

#include <QStyledItemDelegate>
#include <functional>

#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/core/Dates.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class TCompteBancaire;
class TKOVABase;
class TKOVASpeedButton;
class TNaturePaiement;
class TPaiement;
class TReleveBancaire;
class TReleveTVA;
class TVente;

class TFicheSaisiePaiement : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisiePaiement(QWidget* AOwner = nullptr);

  QGroupBox* GBEncaissement = nullptr;
  QLabel* LabelMontant = nullptr;
  QLineEdit* EditMontantBrut = nullptr;
  QLabel* LabelDate = nullptr;
  QDateEdit* DTPDatePaiement = nullptr;
  QLabel* LabelPiece = nullptr;
  QLineEdit* EditNumeroPiece = nullptr;
  QGroupBox* GBComptabilite = nullptr;
  QLabel* LabelPaiement = nullptr;
  QComboBox* CBNature = nullptr;
  TKOVASpeedButton* BtnNature = nullptr;
  QLabel* LabelEnvoi = nullptr;
  QLabel* PanelEnvoi = nullptr;
  QGroupBox* GBBanque = nullptr;
  QLabel* LabelJournalBQ = nullptr;
  QLabel* PanelJournalBQ = nullptr;
  QLabel* LabelCompteBQ = nullptr;
  QComboBox* CBCompteBQ = nullptr;
  TKOVASpeedButton* BtnCompteBQ = nullptr;
  QLabel* LabelReleveBancaire = nullptr;
  QComboBox* CBReleveBQ = nullptr;
  TKOVASpeedButton* BtnReleveBancaire = nullptr;
  QLabel* LabelCompteCreditBQ = nullptr;
  QLabel* PanelCompteCreditBQ = nullptr;
  QLabel* LabelMontantNet = nullptr;
  QLabel* PanelMontantNet = nullptr;
  QGroupBox* GBCaisse = nullptr;
  QLabel* LabelJournalCaisse = nullptr;
  QLabel* PanelJournalCaisse = nullptr;
  QLabel* LabelCompteCaisse = nullptr;
  QLabel* PanelCompteCaisse = nullptr;
  QGroupBox* GBTaxes = nullptr;
  QLabel* LabelReleve = nullptr;
  QComboBox* CBReleveTVA = nullptr;
  TKOVASpeedButton* BtnReleveTVA = nullptr;

  TVente* Vente = nullptr;        // not owned
  TPaiement* Paiement = nullptr;  // the payment changed; nullptr for a new one
  uint8_t Modification = 0;
  TCompteBancaire* CompteBancaire = nullptr;
  TReleveBancaire* ReleveBancaire = nullptr;
  TReleveTVA* ReleveTVA = nullptr;
  // Fired after each payment recorded or changed.
  std::function<void(QObject* Sender)> SurModification;

  // The sale and the defaults of a new payment.
  void SetVente(TVente* AVente);
  // A payment to change (after SetVente): its amount, day, piece number,
  // means of payment and its own statements; no "Suivant".
  void SetPaiement(TPaiement* APaiement);

  // What the fields hold. The amount is read when its edit changes (a text
  // that is no amount shows the conversion's error once and counts as 0).
  int32_t Montant() const { return MontantLu; }
  TJour DatePaiement() const;
  std::string NumeroPiece() const;  // Windows-1252
  TNaturePaiement* Nature() const;
  bool SaisieValide() const;

  void FormCreate();
  // A "," or "." typed in the amount is the decimal comma (True when the
  // key was one).
  bool EditMontantBrutKeyPress(QEvent* E);
  void EditMontantBrutChange();
  void EditNumeroPieceChange();
  void CBNatureSelect(int Index);
  void BtnNatureMouseUp();
  void CBCompteBQSelect(int Index);
  void BtnCompteBQMouseUp();
  void CBReleveBQSelect(int Index);
  void BtnReleveBancaireMouseUp();
  void CBReleveTVASelect(int Index);
  void BtnReleveTVAMouseUp();
  // The item of a means of payment: its icon, then its name.
  void CBNatureDrawItem(QPainter* Painter, const QRect& Rect, int Index, bool Selectionne) const;
  // The panels and lists as the means of payment and statements stand.
  void Actualiser();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  int32_t MontantLu = 0;
  void LireMontant();
  TKOVABase* Base() const;
  void Defauts();
  void RemplirNatures();
  void RemplirComptesBancaires();
  void RemplirRelevesBancaires();
  void RemplirRelevesTVA();
  void ActualiserValidation();
  // "Suivant" and "Valider".
  bool Suivant();
  void Fermeture(bool& CanClose);
  // Stores the entry; Ecrit tells whether it wrote anything.
  bool Enregistrer();
  bool Ecrit = false;
  // A reference-list editor of the kind, with its commands: True when closed
  // with Valider, its row then the choice; Modifie when the list changed
  // (the base is then marked modified), which only refreshes the fields.
  bool GererListe(uint8_t Genre, bool& Modifie);
  // The form's bank account and statements found again after a list that
  // may have deleted them.
  void RetrouverChoix(int32_t IdCompte, int32_t IdReleve, int32_t IdReleveTVA);
};

// The owner-drawn items of the means-of-payment list.
class TDessinNature : public QStyledItemDelegate {
public:
  explicit TDessinNature(TFicheSaisiePaiement* F) : QStyledItemDelegate(F), Fiche(F) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
  TFicheSaisiePaiement* Fiche;
};

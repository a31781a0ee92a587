#pragma once
// The expense editor's invoice page (see SaisieDepense.h).
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TChampDate;
class TDepense;
class TFicheAffCompositionTarif;
class TFicheSaisieDepense;
class TFicheSaisieLibelle;
class TKOVASpeedButton;

// The invoice page: label, invoice, payment, composition, expense report.
class TFicheSaisieDepenseFacture : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieDepenseFacture(TFicheSaisieDepense* Editeur, QWidget* AOwner = nullptr);
  ~TFicheSaisieDepenseFacture() override;

  TFicheSaisieDepense* Editeur = nullptr;
  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelLibelle = nullptr;
  TFicheSaisieLibelle* FicheLibelle = nullptr;
  QGroupBox* GBFacture = nullptr;
  QLineEdit* EditNumeroFacture = nullptr;
  TChampDate* Calendar = nullptr;
  QComboBox* CBFournisseur = nullptr;
  TKOVASpeedButton* BtnFournisseur = nullptr;
  QGroupBox* GBPaiement = nullptr;
  QLineEdit* EditNumeroPiece = nullptr;
  QComboBox* ComboNature = nullptr;
  TKOVASpeedButton* BtnNature = nullptr;
  QComboBox* CBCompteBQ = nullptr;
  TKOVASpeedButton* BtnCompteBQ = nullptr;
  QComboBox* CBReleveBancaire = nullptr;
  TKOVASpeedButton* BtnReleveBancaire = nullptr;
  QLabel* LabelReleveTVA = nullptr;
  QComboBox* CBReleveTVA = nullptr;
  TKOVASpeedButton* BtnReleveTVA = nullptr;
  QWidget* PanelComposition = nullptr;
  TFicheAffCompositionTarif* FicheComposition = nullptr;
  QGroupBox* GBNoteDeFrais = nullptr;
  QCheckBox* CBNoteDeFrais = nullptr;
  QWidget* PanelRembourse = nullptr;
  QCheckBox* CBRembourse = nullptr;
  QLabel* PanelDate = nullptr;
  TKOVASpeedButton* BtnModifierForfait = nullptr;

  // Every control from the expense.
  void Afficher();
  void FocaliserLibelle();
  // A date typed and not yet left: taken (as when the field is left), or
  // forgotten, the field showing the expense's date again.
  void PrendreDateSaisie();
  void OublierDateSaisie();

  void LibelleChange();
  void EditNumeroFactureChange();
  void EditNumeroPieceChange();
  void CalendarChange();
  void CBFournisseurSelect(int Index);
  void BtnFournisseurMouseUp();
  void ComboNatureSelect(int Index);
  void BtnNatureMouseUp();
  void CBCompteBQSelect(int Index);
  void BtnCompteBQMouseUp();
  void CBReleveBancaireSelect(int Index);
  void BtnReleveBancaireMouseUp();
  void CBReleveTVASelect(int Index);
  void BtnReleveTVAMouseUp();
  void CBNoteDeFraisMouseUp();
  void CBRembourseMouseUp();
  void BtnModifierForfaitMouseUp();

private:
  TDepense* Depense() const;
  // The page's notice to the editor, then the page filled again.
  void Notifier(bool Remplir = true);
  // A supplier account becomes the expense's; any other is refused.
  bool AffecterFournisseur(const class TCompte* Compte);
  bool FRemplissage = false;
};

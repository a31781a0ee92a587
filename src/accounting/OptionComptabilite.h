#pragma once
// The "Comptabilité" page of the options window: the base currency, the
// pricing rule of a stay across several tariffs, the default deposit, VAT
// management and the accounting date of sales. Every change is written at
// once into the open base and marks it modified; the exemption mention goes
// to the program configuration. The page is docked into its tab sheet and
// freed whenever the window changes tabs or closes.
#include <QPointer>

#include <cstdint>

#include "shell/FicheOnglet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TFicheOptions;
class TKOVABase;
class TKOVASpeedButton;

// The texts of the page's refusals.
inline constexpr const char* MessageNombreOptions = " Vous devez saisir un nombre.";
inline constexpr const char* MessageDeviseFacturee =
    "Modification impossible.\r\nLa devise est utilisée sur une facture validée.";

class TFicheOptionComptabilite : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheOptionComptabilite(TFicheOptions* Options, QWidget* AOwner = nullptr);

  QGroupBox* GBDevise = nullptr;
  QComboBox* CBDevise = nullptr;
  TKOVASpeedButton* BtnGerer = nullptr;
  QGroupBox* GBTarif = nullptr;
  QRadioButton* RBTarifJour = nullptr;
  QRadioButton* RbTarifDebutSejour = nullptr;
  QLabel* LabelInfoCalcul = nullptr;
  QGroupBox* GBEstimationAcompte = nullptr;
  QLineEdit* EditAcomptePourcent = nullptr;
  QLineEdit* EditAcompteFixe = nullptr;
  QCheckBox* CBArrondir = nullptr;
  QGroupBox* GBFrequenceTVA = nullptr;
  QCheckBox* CBReleveTVA = nullptr;
  QRadioButton* RBMensuel = nullptr;      // Tag 0
  QRadioButton* RBTrimestriel = nullptr;  // Tag 1
  QLineEdit* EditMentionTVA = nullptr;
  QGroupBox* GBDateComptable = nullptr;
  QRadioButton* RbSansReportDateVente = nullptr;  // Tag 1
  QRadioButton* RbAvecReportDateVente = nullptr;  // Tag 0

  void FormCreate();
  void Remplir() override { Actualiser(); }
  void TerminerSaisie() override;
  void Actualiser();
  void PanelPrincipalResize();
  void AfficherTauxAcompte();
  void AfficherAcompteFixe();

  void RbTarifDebutSejourMouseUp();
  void RBTarifJourMouseUp();
  void CBArrondirMouseUp();
  void FrequenceTVAMouseUp(QRadioButton* Sender);
  void RbReportDateVenteMouseUp(QRadioButton* Sender);
  void CBDeviseSelect(int Index);
  void CBReleveTVAMouseUp();
  void EditAcomptePourcentKeyUp();
  void EditAcompteFixeKeyUp();
  void BtnGererMouseUp();
  void EditMentionTVAExit();
  // A typed "," or "." is the decimal separator: both show as ",".
  void EditAcompteKeyPress(QLineEdit* Sender);

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  QPointer<TFicheOptions> FOptions;
  QButtonGroup* FGroupeTarif = nullptr;
  QButtonGroup* FGroupeFrequence = nullptr;
  QButtonGroup* FGroupeDate = nullptr;
  // The pricing rule of a stay across several tariffs changed, unless the
  // nights of a validated invoice would be priced otherwise (the box says
  // why); True when it changed (the base marked modified).
  static bool ChangerRegleTarif(TKOVABase& Base, uint8_t Valeur);
  // The currency chosen becomes the base's, unless a validated invoice
  // already shows the base's currency.
  bool ChangerDevise(TKOVABase& Base, const class TDevise* Devise);
};

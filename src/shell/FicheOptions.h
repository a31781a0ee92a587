#pragma once
#include <QDialog>
#include <QPointer>
#include <array>

#include "shell/FicheOnglet.h"
#include "shell/PagesOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TFicheOptions;
class TKOVABitBtn;

// "Vos options": the settings of the open data file, in the five pages of
// PagesOptions.h: Généralités (1), Comptabilité (2), Comptes bancaires (3),
// TVA (4), Plan comptable (5). The "TVA" tab shows only when the file
// manages VAT; the others keep their page numbers. Every change is stored
// in the base at once and marks it modified.

// The page of a tab's position, and back (-1 for a page whose tab is
// hidden).
int PageOngletOptions(int Index, bool AvecTVA);
int IndexOngletOptions(int Page, bool AvecTVA);

// Généralités: the modules shown, the deposit-alert rule, the guests'
// arrival hour, the mail options.
class TFicheOptionsGenerales : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheOptionsGenerales(TFicheOptions* Options, QWidget* AOwner = nullptr);

  QCheckBox* CBAvecTable = nullptr;
  QCheckBox* CBDepense = nullptr;
  QCheckBox* CBCoffret = nullptr;
  QCheckBox* CBPartenaire = nullptr;
  QCheckBox* CBFrais = nullptr;
  QCheckBox* CBAutrePlanning = nullptr;
  QCheckBox* CBReleveTVA = nullptr;
  QLineEdit* MEJoursApresReservation = nullptr;  // two digits
  QLineEdit* MEAvantArrivee = nullptr;           // two digits
  QCheckBox* CBAlerte = nullptr;
  QComboBox* CBHeure = nullptr;
  QCheckBox* CBRetourMail = nullptr;
  QCheckBox* CBAccuseReception = nullptr;

  void Remplir() override;
  void ModuleMouseUp(QCheckBox* Case);
  void OptionMouseUp(QCheckBox* Case);
  void CBHeureChange(int Index);
  // A change of one of the two alert fields (AvantArrivee: the days before
  // the arrival, else the days after the booking), with the field's text.
  void AlerteChange(bool AvantArrivee, const QString& Texte);

private:
  TFicheOptions* FOptions;
  // The last values written to the two alert fields.
  int32_t FJoursApres = 0, FJoursAvant = 0;
};

class TFicheOptions : public TFicheReglage {
  Q_OBJECT
public:
  explicit TFicheOptions(QWidget* AOwner = nullptr);
  ~TFicheOptions() override;

  // The tab sheets of the pages, by number less one.
  std::array<QWidget*, NombrePagesOptions> Onglets{};
  QWidget* TabGeneralite = nullptr;
  QWidget* TabComptabilite = nullptr;
  QWidget* TabCompteBQ = nullptr;
  QWidget* TabTVA = nullptr;
  QWidget* TabPlanComptable = nullptr;
  int Page = 0;  // the page on show, 0 for none

  // The page on show when it is a TPage, nullptr else.
  template <class TPage>
  TPage* PageAffichee() const {
    return dynamic_cast<TPage*>(FPage.data());
  }

  // The "TVA" tab is there only when the base manages VAT.
  void ActualiserOngletTVA();
  bool OngletTVAVisible() const;
  // Esc closes the window through "Fermer", except during an in-place edit
  // of an accounting page.
  void DesactiverEchapFermer() { FEchapFermer = false; }
  void ActiverEchapFermer() { FEchapFermer = true; }
  bool EchapFerme() const { return FEchapFermer; }

  void AfficherPage(int NouvellePage);
  void PageControl1Change(int Index);
  void LibererPages();
  bool Initialise = false;

  void reject() override;
  void done(int R) override;

protected:
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;

private:
  bool FEchapFermer = true;
  // The one page on show, made by its entry of PagesOptions().
  QPointer<TFicheOnglet> FPage;
};

// Opens the window on the page TFicheMere::PageOptions, runs it modally and
// frees it with its pages.
void OuvrirOptions();

#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "shell/FicheOnglet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFicheParametreEntete;
class TKOVABitBtn;
class TParametreCFG;
class TParametreLOG;
class TypeEnteteCourrier;

// "Vos paramétres": the settings of the installation (the configuration,
// its letterhead and the connection parameters), as opposed to those of
// the open data file. Four tabs, each a page form created when its tab is
// shown and freed when another is: Identité (page 1, bit 2), Entête (2, bit
// 4), Messagerie (3, bit 8), Mises à jour et sauvegarde (4, bit 16). Every
// control writes its setting as it is edited; "Fermer" undoes nothing.

// The tab's position for a page among the tabs kept by the bits; the first
// kept tab when the page's own tab is not kept.
int IndexOngletParametres(int Onglets, int Page);
// The page of a tab's position: the n-th kept tab, counting the bits 2, 4,
// 8 and 16 in that order; 0 when there is none.
int PageOngletParametres(int Onglets, int Index);
// The help topic of the dialog on a page: 14000 on Messagerie and
// Sauvegarde, 10000 elsewhere.
int ContexteAideParametres(int Page);

// Identité: the house, its manager and its legal mentions.
class TFicheParametreIdentite : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheParametreIdentite(QWidget* AOwner = nullptr);

  QLineEdit* EditNom = nullptr;
  QLineEdit* EditAdresse = nullptr;
  QLineEdit* EditCP = nullptr;
  QLineEdit* EditVille = nullptr;
  QLineEdit* EditTel = nullptr;  // fourteen digits
  QLineEdit* EditPays = nullptr;
  QLineEdit* EditMail = nullptr;
  QComboBox* ComboType = nullptr;
  QLineEdit* EditNomGerant = nullptr;
  QLineEdit* EditStatut = nullptr;
  QLineEdit* EditSiret = nullptr;
  QLineEdit* EditAPE = nullptr;
  QLineEdit* EditCCI = nullptr;
  QLineEdit* EditNumTVA = nullptr;

  void Remplir() override;
  void TerminerSaisie() override;
  // Leaving an edit: a text that differs from the stored one is stored (with
  // the show flag of its letterhead line), the flag is set and the page is
  // filled again.
  void SortieEdit(QLineEdit* Edit);
  void ComboTypeChange(int Index);

  // The types of establishment, in the order of their stored values.
  static const std::vector<const char*>& TypesEtablissement();

private:
  struct TChamp {
    QLineEdit* Edit;
    bool Rogner;
    std::function<std::string()> Lire;
    // False: refused by the model (told in its box), nothing written.
    std::function<bool(const std::string&)> Ecrire;
  };
  std::vector<TChamp> FChamps;
};

// Messagerie: the SMTP settings and the house's own address.
class TFicheParametreConnexion : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheParametreConnexion(QWidget* AOwner = nullptr);

  QLineEdit* EditSMTP = nullptr;
  QLineEdit* MEPortConnexion = nullptr;
  QPushButton* BtnPortDefaut = nullptr;
  QLineEdit* EditUSerName = nullptr;
  QLabel* LabelPassword = nullptr;
  QLineEdit* EditPassword = nullptr;
  QCheckBox* CBSecurise = nullptr;
  QLineEdit* EditMail = nullptr;
  QPushButton* BtnMail = nullptr;

  void Remplir() override;
  void TerminerSaisie() override;
  // The test button: server, user and address typed, and the password too
  // with authentication.
  void ActualiserBtnMail();
  void EditChange(QLineEdit* Edit);
  void EditSortie(QLineEdit* Edit);
  void MEPortConnexionChange();
  void BtnPortDefautClick();
  void CBSecuriseMouseUp();
  void BtnMailMouseUp();
};

// Mises à jour et sauvegarde: the remote backup, the temporary copy and the
// connection mode.
class TFicheParametreSauvegarde : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheParametreSauvegarde(QWidget* AOwner = nullptr);

  QLineEdit* EditMotDePasse = nullptr;  // masked: a secret
  QRadioButton* RBManuel = nullptr;     // Tag 0
  QRadioButton* RbAuto = nullptr;       // Tag 1
  QCheckBox* CBModeConnexion = nullptr;
  QCheckBox* CBTempActif = nullptr;
  QRadioButton* RB15Temp = nullptr;  // Tag 1
  QRadioButton* RB30Temp = nullptr;  // Tag 2
  QRadioButton* RB60Temp = nullptr;  // Tag 3
  QCheckBox* CBHorsConnexion = nullptr;
  QPushButton* BtnMiseAJour = nullptr;
  QButtonGroup* GroupeMode = nullptr;
  QButtonGroup* GroupeFrequence = nullptr;

  void Remplir() override;
  void CBTempActifMouseUp();
  void RBTempMouseUp(int Tag);
  void RBModeMouseUp(int Tag);
  void EditMotDePasseChange();
  void CBModeConnexionMouseUp();
  void CBHorsConnexionMouseUp();
  void BtnMiseAJourMouseUp();
};

class TFicheParametres : public TFicheReglage {
  Q_OBJECT
public:
  explicit TFicheParametres(QWidget* AOwner = nullptr);
  ~TFicheParametres() override;

  QWidget* TabIdentite = nullptr;
  QWidget* TabEntete = nullptr;
  QWidget* TabConnexion = nullptr;
  QWidget* TabSauvegarde = nullptr;

  // The tab bits the dialog was opened with, the page on show (0: none).
  int Onglets = 2 | 4 | 8 | 16;
  int Page = 0;

  TFicheParametreIdentite* FicheIdentite = nullptr;
  TFicheParametreEntete* FicheEntete = nullptr;
  TFicheParametreConnexion* FicheConnexion = nullptr;
  TFicheParametreSauvegarde* FicheSauvegarde = nullptr;

  // Frees the sheets whose bit is not set.
  void GarderOnglets(int Bits);
  // Shows a page: nothing when it is on show; else the four page forms are
  // freed, then the page's form is shown in its sheet.
  void AfficherPage(int NouvellePage);
  void PageControl1Change(int Index);
  void LibererOnglets();
  int ContexteAide() const { return ContexteAideParametres(Page); }
  // Set once the dialog is on its first page: tab changes then show pages.
  bool Initialise = false;

  void AfficherIdentite();
  void LibererIdentite();
  void AfficherEntete();
  void LibererEntete();
  void AfficherConnexion();
  void LibererConnexion();
  void AfficherSauvegarde();
  void LibererSauvegarde();
};

// Opens the dialog modally with the tabs of those bits (2 Identité, 4
// Entête, 8 Messagerie, 16 Sauvegarde) on a page (1 to 4), and frees it
// with its page forms when it closes.
void AfficherParametres(int Onglets, int Page);

#pragma once
// The sale editor's follow-up page: on the left the letter models and the
// letters written for the sale, printed, mailed, personalised or noted as a
// phone call; on the right a form to note what the guest sent; below, the
// sale's follow-up log, newest first.

#include <QWidget>
#include <functional>

#include "exchange/AffCourrierHote.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TKOVAListe;
class TSuiviSejour;
class TVente;
struct TPagesVente;

class TFicheSelectionSejourSuivi : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourSuivi(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourSuivi() override;

  static constexpr int LargeurModele = 340;
  static constexpr int LargeurBoutonEtroit = 25;

  QWidget* PanelPrincipal = nullptr;
  QGroupBox* GBExpedition = nullptr;
  TKOVAListe* ListeCourrier = nullptr;
  QWidget* PanelBoutons = nullptr;
  QToolButton* SBtnVoir = nullptr;
  QPushButton* BtnImprimer = nullptr;
  QPushButton* BtnEnvoyer = nullptr;
  QToolButton* BtnJoindre = nullptr;
  QPushButton* BtnTelephoner = nullptr;
  QPushButton* BtnModifier = nullptr;
  QLabel* LabelAideExpedition = nullptr;
  QGroupBox* GBReception = nullptr;
  QDateEdit* CalendrierSuivi = nullptr;
  QComboBox* CBHeureReception = nullptr;
  QComboBox* CBMinuteReception = nullptr;
  QComboBox* CBGenreReception = nullptr;
  QComboBox* CBMotifReception = nullptr;
  QPushButton* BtnAjouterSuivi = nullptr;
  QLabel* LabelAideReception = nullptr;
  QLabel* LabelExemple = nullptr;
  QLabel* PanelTitreSuivi = nullptr;
  TKOVAListe* ListeSuiviSejour = nullptr;
  QPushButton* BtnVoirSuivi = nullptr;
  QPushButton* BtnSupprimerSuivi = nullptr;

  TVente* Vente = nullptr;  // not owned
  TTableAffCourrierHote Courriers;
  std::function<void(QObject* Sender)> SurModification;
  // The file dialog of the attachments (tests put their own).
  std::function<QStringList()> OpenDialogPieceJointe;

  // Another sale: the letter rows rebuilt, the log bound to its follow-up.
  void SetVente(TVente* AVente);
  void Actualiser();
  void RemplirCourriers();

  // The commands.
  void ImprimerCourrier(TCourrier* Courrier, bool Modele);
  void Envoyer();
  void Joindre();
  void Telephoner();
  void Modifier();
  void AjouterSuivi();
  void VoirSuivi();
  void SupprimerSuivi();

  TSuiviSejour* SuiviSelectionne() const;
  void AjusterColonnes();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void Modifie(QObject* Sender);
  void DisposerBoutons();
  void DessinerEnteteCourrier(const QRect& Rect, int Colonne, int Ligne);
  void DessinerCourrier(const QRect& Rect, int Colonne, int Ligne);
  void DessinerEnteteSuivi(const QRect& Rect, int Colonne, int Ligne);
  void DessinerSuivi(const QRect& Rect, int Colonne, int Ligne);
  QPixmap ImageGenre(uint8_t Genre) const;
};

// The page's entry in the sale editor (set at start).
void InstallerPageSuivi(TPagesVente& Pages);
void AfficherSelectionSejourSuivi(QWidget* Panneau);
void LibererSelectionSejourSuivi();

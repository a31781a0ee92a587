#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "shell/FichierKOVA.h"
#include "network/ClientFTP.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TKOVABitBtn;
class TKOVAListe;
class TParametreCFG;
class TParametreLOG;

// "Restauration d'un fichier KOVA": the copies of the user's folder on the
// backup server, and the download of one of them. The backup password
// chooses the folder; it is shown masked. The menu reads, once the window
// has closed, whether a file was downloaded (CheminTelecharge) and whether
// it is to be opened (OuvrirALaFin).
class TFicheRestaure : public QDialog {
  Q_OBJECT
public:
  // The settings are not owned; the configuration is marked modified when
  // the password changes.
  TFicheRestaure(TParametreCFG& CFG, TParametreLOG& LOG, QWidget* AOwner = nullptr);
  ~TFicheRestaure() override;

  QGroupBox* GroupeEtat = nullptr;
  QPlainTextEdit* MemoEtat = nullptr;
  QGroupBox* GroupeConnexion = nullptr;
  QLabel* LabelMotDePasse = nullptr;
  QLineEdit* EditMotDePasse = nullptr;
  TKOVABitBtn* BtnConnexion = nullptr;
  QGroupBox* GroupeFichiers = nullptr;
  TKOVAListe* ListeFichier = nullptr;
  TKOVABitBtn* BtnRestaurer = nullptr;
  QWidget* PanelInfos = nullptr;
  QWidget* PanelJauge = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  QCheckBox* CBOuvrir = nullptr;

  int HelpContext = 14000;  // F1
  TClientFTP IdFTP;
  TTableFichierKOVA Fichiers;

  bool OuvrirALaFin = true;
  std::string CheminTelecharge;  // empty until a download succeeded
  bool Transfert = false;

  // Closes the open base before the download (the main window's FermerBase).
  std::function<void()> FermerBase;
  // The save dialog: proposes Chemin, answers false when cancelled. By
  // default a file dialog; tests replace it.
  std::function<bool(std::string& Chemin)> DemanderChemin;

  // The handlers.
  void FormShow();
  void EditMotDePasseChange();
  void BtnConnexionClick();
  void BtnRestaurerMouseUp();
  void CBOuvrirMouseUp();
  void Connecter();
  void ActiverControles();
  void DesactiverControles();
  void ListerFichiers();
  void IdFTPStatus(TStatutFTP Statut, const std::string& Texte);
  void IdFTPWorkBegin(int64_t Total);
  void IdFTPWork(int64_t Fait);
  void IdFTPWorkEnd();

  // A backup password is set and the offline mode is off.
  bool ConnexionPermise() const;
  // The copy of the selected row, nullptr when none.
  TFichierKOVA* FichierSelectionne() const;
  // The fixed description of a status in the log.
  static const char* DescriptionStatut(TStatutFTP Statut);

protected:
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;

private:
  TParametreCFG& CFG;
  TParametreLOG& LOG;
  void Journal(const QString& Ligne);
  void Interrompre();
};

// Date and time as the list shows them: "dd/mm/yyyy hh:mm:ss".
std::string DateHeureTexte(TDateHeure Instant);

#pragma once
#include <string>

#include "shell/FicheSaisie.h"

class QAction;
class QFontDialog;
class QMenuBar;
class QTextEdit;
class QToolBar;
class TFluxMemoire;
class TKOVASpeedButton;

// The formatted-text editor of the footers and mail bodies: a menu, a tool
// bar of font, styles and alignments, and the text, kept as RTF.
class TFicheSaisieTexte : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieTexte(QWidget* AOwner = nullptr);

  QMenuBar* MainMenu = nullptr;
  QWidget* ToolBar = nullptr;
  QTextEdit* RETexte = nullptr;
  QAction* Nouveau = nullptr;
  QAction* Ouvrir = nullptr;
  QAction* Couper = nullptr;
  QAction* Copier = nullptr;
  QAction* Coller = nullptr;
  QAction* Supprimer = nullptr;
  QAction* ToutSelectionner = nullptr;
  TKOVASpeedButton* BtnPolice = nullptr;
  TKOVASpeedButton* BtnGras = nullptr;
  TKOVASpeedButton* BtnItalique = nullptr;
  TKOVASpeedButton* BtnSouligne = nullptr;
  TKOVASpeedButton* BtnGauche = nullptr;
  TKOVASpeedButton* BtnCentre = nullptr;
  TKOVASpeedButton* BtnDroite = nullptr;
  // The most characters the text may hold; 0: no limit.
  int LongueurMax = 0;

  // The text from RTF bytes (or plain Windows-1252 text), and back.
  void Charger(const std::string& Octets);
  std::string Contenu() const;
  // "Copier", "Couper" and "Supprimer" enabled only on a selection.
  void ActualiserCommandes();
  // Reads a file (RTF or plain text) into the editor.
  bool ChargerFichier(const QString& Chemin);
  void BtnPoliceClick();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void Style(TKOVASpeedButton* Bouton);
  void Aligner(Qt::Alignment A);
  // Whether the text, with Ajout in place of the selection, stays within
  // LongueurMax; else the box says so (a key, a paste or a drop refused
  // whole, the text as it was).
  bool Admet(const QString& Ajout);
  // Drops what a change that came another way added beyond LongueurMax.
  void LimiterLongueur();
  bool FLimitation = false;
  int FPositionAjout = 0;
  int FAjoutes = 0;
};

// True on OK; Flux is then emptied and receives the edited text as RTF.
// The caption is UTF-8.
bool SaisirTexteRiche(const std::string& Caption, TFluxMemoire& Flux, int LongueurMax);

#pragma once
// The accommodation editor (FicSaisieHebergement, with its label page
// FicSaisieHebergementLibelle and seasons page FicSaisieHebergementSaison):
// the modal dialog in which one unit is created
// (with, in one go, a series of copies of it) or modified. Four pages share
// its central panel: the label page (name, colour, kind, meters, default
// adults, capacity), the seasons, the unit's tourist taxes and its
// first-day rates. Every change is written into the unit at once but its
// name, written when the label page is left for another page or when the
// dialog is validated (refused, the dialog stays on what was typed), before
// the host commits the unit.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/core/Dates.h"
#include "model/NomPris.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TEditMasque;
class TFicheSaisieHebergementTarif;
class TFrameSaisieHebergementTaxe;
class THebergement;
class TKOVASpeedButton;

// The label page.
class TFicheSaisieHebergementLibelle : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieHebergementLibelle(QWidget* AOwner = nullptr);
  ~TFicheSaisieHebergementLibelle() override;

  static constexpr const char* MessageNomPris = TexteNomPris(TRefusNom::Modification);

  THebergement* Hebergement = nullptr;
  std::string Libelle;  // as typed, trimmed
  std::function<void(QObject* Sender)> SurLibelleModifie;
  std::function<void(QObject* Sender)> SurModification;

  QWidget* PanelPrincipal = nullptr;  // docked into the editor
  QWidget* PanelDesignation = nullptr;
  TEditMasque* EditLibelle = nullptr;
  QWidget* PanelCouleur = nullptr;
  TKOVASpeedButton* BtnCouleur = nullptr;
  QComboBox* CBGenre = nullptr;
  TKOVASpeedButton* BtnGenre = nullptr;
  QWidget* PanelOccupation = nullptr;
  TEditMasque* MEOccupant = nullptr;
  QSpinBox* UpDownOccupation = nullptr;
  TEditMasque* MEMaxOccupation = nullptr;
  QSpinBox* UpDownMaxOccupation = nullptr;
  QWidget* PanelCompteur = nullptr;
  QCheckBox* CBAvecCompteur = nullptr;

  // The unit's fields on the controls (without notices).
  void Afficher();
  // The unit, and the name the page starts with.
  void SetHebergement(THebergement* AHebergement, const std::string& ALibelle);
  void EditLibelleChange();
  // The name typed written into the unit (nothing when it has it already);
  // False when the model or the other units refuse it (in a box), the
  // edit keeping what was typed.
  bool EditLibelleExit();
  void ChoisirCouleur();
  void CBGenreSelect(int Index);
  void BtnGenreMouseUp();
  void CBAvecCompteurMouseUp();
  void MEOccupantChange();
  void MEMaxOccupationChange();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void RemplirGenres();
  void Signaler();
  bool FAffichage = false;
};

// The seasons page: the season manager docked inside.
class TFicheSaisieHebergementSaison : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSaisieHebergementSaison(QWidget* AOwner = nullptr);
  ~TFicheSaisieHebergementSaison() override;
  QWidget* PanelPrincipal = nullptr;  // docked into the editor
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> SurDebutEdition;
  std::function<void(QObject* Sender)> SurFinEdition;
  // The season manager docked and refreshed (through the seasons screens'
  // service).
  void AfficherFicheSaison();
};

class TFicheSaisieHebergement : public TFicheListe {
  Q_OBJECT
public:
  explicit TFicheSaisieHebergement(QWidget* AOwner = nullptr);
  ~TFicheSaisieHebergement() override;

  static constexpr const char* MessageLibelleVide = "Vous devez saisir un libellé.";
  static constexpr const char* MessageNomPris = TexteNomPris(TRefusNom::Seul);

  THebergement* Hebergement = nullptr;
  uint8_t EnModification = 0;
  uint8_t Modifie = 0;
  uint8_t SansModification = 1;
  std::string Libelle;  // Windows-1252
  int32_t NombreACreer = 1;
  TJour DateTaxe = 0;
  int PageCourante = -1;  // 0 label, 1 seasons, 2 taxes, 3 rates

  QWidget* PanelBoutonAffichage = nullptr;
  TKOVASpeedButton* BtnPlanning = nullptr;
  TKOVASpeedButton* BtnSaison = nullptr;
  TKOVASpeedButton* BtnTaxe = nullptr;
  TKOVASpeedButton* BtnTarif = nullptr;
  QWidget* PanelNombre = nullptr;
  TEditMasque* MENombre = nullptr;
  QSpinBox* UpDown1 = nullptr;
  TFicheSaisieHebergementLibelle* FicheLibelle = nullptr;
  TFicheSaisieHebergementSaison* FicheSaison = nullptr;
  TFicheSaisieHebergementTarif* FicheTarif = nullptr;
  TFrameSaisieHebergementTaxe* FrameTaxe = nullptr;

  void SetHebergement(THebergement* AHebergement);
  void SetEnModification();
  // The name typed is free among the other units (case ignored).
  bool LibelleValide() const;
  void ActualiserEtat();
  void SignalerModification();
  void LibelleModifie();
  void MENombreChange();
  // Every page closed, then the page of the Tag shown.
  void BtnAffichageMouseUp(int Tag);
  // ValiderNom: the name typed counts as left first (not when the dialog
  // goes). Differer: the pages leave at once and are freed once the event
  // under way is handled (a key typed in a page may close it).
  void FermerPages(bool ValiderNom = true, bool Differer = true);
  // The unit about to go: the dialog and its pages let go of it.
  void OublierHebergement();
  void Reinitialiser();
  void FocaliserLibelle();
  // The final name checked (" 01" after it for a series): False, the
  // dialog kept open, when it is empty or another unit has it. A single
  // unit takes its name here; a series' names are the host's commit.
  bool VerifierLibelle();
  // The first unit's final name (the typed one, " 01" after it in a series).
  std::string NomFinal() const;

  void done(int R) override;

protected:
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;
};

// The label page in its form variable (made when needed) filling the
// panel; LibererSaisieHebergementLibelle frees it.
void AfficherSaisieHebergementLibelle(TFicheSaisieHebergementLibelle*& Fiche, QWidget* Panel);
void LibererSaisieHebergementLibelle(TFicheSaisieHebergementLibelle*& Fiche, bool Differer = false);
void AfficherSaisieHebergementSaison(TFicheSaisieHebergementSaison*& Fiche, QWidget* Panel);
void LibererSaisieHebergementSaison(TFicheSaisieHebergementSaison*& Fiche, bool Differer = false);

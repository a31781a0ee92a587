#pragma once
// The unit picker (the form of FicSelectionHebergement): a small modal dialog in which the user ticks units,
// filtered by kind when more than one kind is in use. The caller's list of
// unit Ids follows the ticks as they are made; one unit is left out.

#include <memory>
#include <string>

#include "LibKOVA/core/TableInt.h"
#include "sales/hebergement/AffHebergement.h"
#include "shell/FicheSaisie.h"

class QComboBox;
class QLabel;
class TGenreHebergement;
class TKOVASpeedButton;
class TTableGenreHebergementUtilise;

class TFicheSelectionHebergement : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSelectionHebergement(QWidget* AOwner = nullptr);
  ~TFicheSelectionHebergement() override;

  static constexpr int Largeur = 258;
  static constexpr int HauteurHaut = 92;
  static constexpr int HauteurHautSansGenre = 60;

  const TGenreHebergement* Genre = nullptr;  // the filter, nullptr for all kinds
  const THebergement* Exclu = nullptr;
  TTableInt* Choix = nullptr;  // the caller's
  std::unique_ptr<TTableGenreHebergementUtilise> GenresUtilises;
  uint8_t AvecGenre = 0;
  TTableSelectionHebergement Table;

  QWidget* PanelHaut = nullptr;
  QLabel* LabelGenre = nullptr;
  QComboBox* CBGenre = nullptr;
  TKOVASpeedButton* BtnToutSelectionner = nullptr;
  TKOVASpeedButton* BtnToutDeselectionner = nullptr;
  TKOVAListe* ListeSelection = nullptr;

  // The rows filled again under the filter, the list refreshed.
  void Remplir();
  void CreerColonnes();
  // The unit of the data row ticked or unticked.
  void Basculer(int Ligne);
  void CBGenreClick();
  void ToutSelectionner();
  void ToutDeselectionner();
  bool EstChoisi(int32_t IdHebergement) const { return Choix && Choix->Contient(IdHebergement); }

private:
  void DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
};

// The picker titled so on the open base's units but Exclu, the ticks kept
// in Liste (the Ids already in it start ticked): True when it closed with
// "Valider".
bool SelectionnerHebergements(const std::string& Titre, TTableInt& Liste, const THebergement* Exclu);

#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"

class TKOVASpeedButton;
class TPanneauJours;
class TTableAffichageSupplement;
class TTableAffCompteur;
class TVente;

// The supplements page of the sale editor: the supplements of the sale's
// current invoice day by day, with a "+" and a "-" button per supplement
// that add or take off one on every day; below, when a stay's unit has
// meters, the readings at arrival and departure of each stay with the
// consumption and its amount.
class TFicheSelectionSejourSupplement : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourSupplement(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourSupplement() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelSupplement = nullptr;
  TPanneauJours* PanelListeSupplement = nullptr;
  TKOVAListe* ListeSupplement = nullptr;
  QWidget* PanelCommandeSupplement = nullptr;
  TKOVASpeedButton* BtnAjouterDate = nullptr;
  TKOVASpeedButton* BtnAjouterSupplement = nullptr;
  QWidget* PanelCompteur = nullptr;
  TKOVAListe* ListeCompteur = nullptr;
  // The row buttons ("+" Tag 2i, "-" Tag 2i + 1), owned by the grid.
  std::vector<TKOVASpeedButton*> Boutons;

  TVente* Vente = nullptr;
  bool Verrouillee = false;
  std::unique_ptr<TTableAffichageSupplement> TableSupplement;
  std::unique_ptr<TTableAffCompteur> TableCompteur;
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> DebutSaisie;
  std::function<void(QObject* Sender)> FinSaisie;

  void SetVente(TVente* AVente);
  void CreerColonnes();
  void CreerColonnesCompteur();
  void CreerBoutons();
  void PlacerBoutons();
  void Dimensionner();
  void AjusterHauteur();
  // The meter panel's new width: the first two meter columns share what the
  // other six leave.
  void PanelPrincipalResize();
  bool ListeSupplementSurUpDownActif(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void ListeSupplementSurClickUpDown(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void ListeSupplementSurLeftTopGrilleChanged(TKOVAListe* Sender, int Gauche, int Haut);
  void ListeSupplementSurMouseMove(TKOVAListe* Sender, int Colonne, int Ligne, int X, int Y);
  void BoutonLigneClick(int Tag);
  void BtnAjouterDateMouseUp();
  void BtnAjouterSupplementMouseUp();
  void FaireSurSaisieSupplementValide();

private:
  void DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void ModifierQuantite(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne, bool& Continuer);
  void DessinerEnteteCompteur(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCompteur(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void ModifierReleve(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne, bool& Continuer);
  void Modifie();
  // Refilled, columns and row buttons rebuilt, sized.
  void Reconstruire();
  int32_t LargeurDefaut = 200;
};

void AfficherSelectionSejourSupplement(QWidget* Panneau);
void LibererSelectionSejourSupplement();
TFicheSelectionSejourSupplement* FicheSelectionSejourSupplement();

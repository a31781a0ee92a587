#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "LibKOVA/controls/KOVAListe.h"

class TKOVASpeedButton;
class TPanneauJours;
class TTableLigneSupplementRepas;
class TVente;
struct TEvenementsPageVente;

// The meals page of the sale editor: the meals of the sale's current
// invoice day by day, the default meals (adult, child, offered) over the
// day's status, which follows the occupancy of the units, and the other
// meals of the base below.
class TFicheSelectionSejourRepas : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourRepas(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourRepas() override;

  QWidget* PanelPrincipal = nullptr;
  TPanneauJours* PanelRepas = nullptr;
  TKOVAListe* ListeRepas = nullptr;
  QWidget* PanelAutreRepas = nullptr;
  TKOVAListe* ListeAutreRepas = nullptr;
  TPanneauJours* PanelBoutonRepas = nullptr;
  TKOVASpeedButton* BtnReserver = nullptr;
  TKOVASpeedButton* BtnAnnuler = nullptr;
  TKOVASpeedButton* BtnAjouterVente = nullptr;
  TKOVASpeedButton* BtnAjouterSupplement = nullptr;

  TVente* Vente = nullptr;
  bool Verrouillee = false;
  std::unique_ptr<TTableLigneSupplementRepas> TableRepas;
  std::unique_ptr<TTableLigneSupplementRepas> TableAutreRepas;
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> DebutSaisie;
  std::function<void(QObject* Sender)> FinSaisie;

  void SetVente(TVente* AVente);
  void Actualiser();
  void CreerColonnes();
  void Dimensionner();
  void PanelBoutonRepasResize();
  bool ListeSurUpDownActif(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void ListeSurClickUpDown(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void BtnReserverTableMouseUp();
  void BtnAnnulerMouseUp();
  void BtnAjouterVenteMouseUp();
  void BtnAjouterRepasMouseUp();
  void FaireSurSaisieRepasValide();

private:
  TTableLigneSupplementRepas* TableDe(const TKOVAListe* Liste) const;
  void DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void Modifier(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne, bool& Continuer);
  void Modifie();
  // Refilled and repainted, the grids' left columns kept.
  void Rafraichir();
  // The same from a cell's edit of Grille: the columns once it has ended.
  void RafraichirApres(TKOVAListe* Grille);
  int32_t LargeurDefaut = 140;
};

void AfficherSelectionSejourRepas(QWidget* Panneau);
void LibererSelectionSejourRepas();
TFicheSelectionSejourRepas* FicheSelectionSejourRepas();

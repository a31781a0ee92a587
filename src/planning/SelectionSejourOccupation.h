#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "LibKOVA/controls/KOVAListe.h"

class QLabel;
class TKOVASpeedButton;
class TPanneauJours;
class TTableAffichageOccupation;
class TTableParticipant;
class TTableSaisieTaxe;
class THote;
class TVente;

// The tourist-tax frame of the occupation page: the taxed persons of each
// tax of the sale's stays, night by night, with up and down arrows.
class TFrameAffichageTaxeHebergement : public QWidget {
  Q_OBJECT
public:
  explicit TFrameAffichageTaxeHebergement(QWidget* Parent = nullptr);
  ~TFrameAffichageTaxeHebergement() override;

  TVente* Vente = nullptr;
  bool Verrouillee = false;
  std::unique_ptr<TTableSaisieTaxe> Table;
  TPanneauJours* PanelListeTaxe = nullptr;
  TKOVAListe* ListeTaxe = nullptr;
  // After a change: the editor marks the sale modified and shows its
  // amounts.
  std::function<void(QObject* Sender)> SurModification;

  void SetVente(TVente* AVente);
  // Refilled, columns rebuilt, shown only with days, sized, repainted.
  void Actualiser();
  void CreerColonnes();
  void Retailler();
  bool ListeTaxeSurUpDownActif(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void ListeTaxeSurClickUpDown(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);

private:
  void DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
};

// The occupation page of the sale editor: who sleeps in each unit of the
// sale night by night (adults, children, offered persons, and the extra
// persons that result), the tourist tax's persons below when the base has
// a tourist tax, and on the right the other participants of the stay.
class TFicheSelectionSejourOccupation : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourOccupation(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourOccupation() override;

  QWidget* PanelPrincipal = nullptr;
  TPanneauJours* PanelListeOccupation = nullptr;
  TKOVAListe* ListeOccupation = nullptr;
  QWidget* PanelTaxe = nullptr;
  QLabel* LabelTaxe = nullptr;
  TFrameAffichageTaxeHebergement* FrameTaxe = nullptr;  // nullptr without tourist tax
  QWidget* PanelParticipants = nullptr;
  TKOVAListe* ListeParticipant = nullptr;
  TKOVASpeedButton* BtnAjouterParticipant = nullptr;
  TKOVASpeedButton* BtnSupprimerParticipant = nullptr;
  TKOVASpeedButton* BtnModifierParticipant = nullptr;

  TVente* Vente = nullptr;
  bool Verrouillee = false;
  std::unique_ptr<TTableAffichageOccupation> TableOccupation;
  std::unique_ptr<TTableParticipant> TableParticipant;
  std::function<void(QObject* Sender)> SurModification;

  void SetVente(TVente* AVente);
  void ActualiserPage();
  void CreerColonnesOccupation();
  void RetaillerListeOccupation();
  void RemplirParticipants();
  bool ListeOccupationSurUpDownActif(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void ListeOccupationSurClickUpDown(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens);
  void AjouterParticipant(THote* Hote);
  void BtnAjouterParticipantMouseUp();
  void BtnModifierParticipantMouseUp();
  void BtnSupprimerParticipantMouseUp();
  // The participant of the selected row, nullptr when none.
  THote* ParticipantSelectionne() const;

private:
  void DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerParticipant(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void Modifie();
  int LargeurCourante = -1;
};

void AfficherSelectionSejourOccupation(QWidget* Panneau);
void LibererSelectionSejourOccupation();
TFicheSelectionSejourOccupation* FicheSelectionSejourOccupation();

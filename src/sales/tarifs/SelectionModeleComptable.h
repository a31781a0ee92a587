#pragma once
// The accounting models picker: the models of the open base with the
// accounts of the selected one; models are created, renamed and deleted,
// accounts added and removed, and the chosen model returned.

#include <QDialog>

#include "sales/tarifs/AffComposantModele.h"

class QGroupBox;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TModeleComptable;
class TTableModeleComptable;

class TFicheSelectionModeleComptable : public QDialog {
  Q_OBJECT
public:
  explicit TFicheSelectionModeleComptable(QWidget* AOwner = nullptr);
  ~TFicheSelectionModeleComptable() override;

  QWidget* PanelListeModele = nullptr;
  TKOVAListe* ListeModele = nullptr;
  QWidget* PanelBtnListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimerModele = nullptr;
  QGroupBox* GBComposition = nullptr;
  QWidget* PanelComposant = nullptr;
  TKOVAListe* ListeComposants = nullptr;
  TKOVASpeedButton* BtnAjouterCompte = nullptr;
  TKOVASpeedButton* BtnSupprimerComposant = nullptr;
  TKOVABitBtn* BtnAppliquer = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  TTableAffComposantModele TableAff;

  void FormCreate();
  // Buttons as the selections allow; both lists redrawn.
  void Actualiser();
  void ListeModeleSurSelection();
  void ListeComposantsSurSelection();
  void BtnAjouterMouseUp();
  void BtnSupprimerModeleMouseUp();
  void BtnModifierMouseUp();
  void BtnAjouterCompteMouseUp();
  void BtnSupprimerComposantMouseUp();
  // The selected model renamed in place (a click on it once selected).
  void RenommerEnPlace(int Ligne);
  void PanelBtnListeResize();
  void PanelListeModeleResize();
  void PanelComposantResize();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void showEvent(QShowEvent* E) override;

private:
  TTableModeleComptable* Modeles() const;
  TModeleComptable* ModeleSelectionne() const;
  void MarquerModifie();
  void DessinerModele(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
  void DessinerComposant(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);

  int LigneAvantClic = -1;
};

// The picker shown modally: True when it closed with "Appliquer" while a
// model was selected, Modele then receiving the first selected one.
bool SelectionnerModeleComptable(TModeleComptable*& Modele);

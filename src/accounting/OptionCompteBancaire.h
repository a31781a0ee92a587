#pragma once
// The "Comptes bancaires" page of the options window: the bank accounts of
// the open base, each with the account of the chart it is booked to and its
// journal, those nothing uses in red. Code and label are edited in place;
// "Ajouter" and "Modifier" go through the bank-account dialog.
#include <QPointer>
#include <memory>

#include "shell/AffBancaire.h"
#include "shell/FicheOnglet.h"

class QLabel;
class TFicheOptions;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheOptionCompteBancaire : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheOptionCompteBancaire(TFicheOptions* Options, QWidget* AOwner = nullptr);
  ~TFicheOptionCompteBancaire() override;

  QLabel* PanelTitre = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeCompteBQ = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  std::unique_ptr<TTableAffCompteBancaire> Table;

  void FormCreate();
  void FormDestroy();
  void CreerColonnes();
  void Remplir() override { Actualiser(); }
  void Actualiser();
  void ListeCompteBQSurSelection();
  void SurSaisieValide();
  void PanelBoutonResize();
  void PanelPrincipalResize();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void Modifier();
  void BtnSupprimerMouseUp();
  // In place on data row Ligne.
  void ModifierCode(int Ligne);
  void ModifierLibelle(int Ligne);

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  QPointer<TFicheOptions> FOptions;
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
  void ModifierEnPlace(int Colonne, int Ligne);
};

#pragma once
#include <QWidget>

#include "shell/PagesVente.h"

class TFraisGeneraux;
class TFraisSejour;
class TKOVAListe;
class TKOVASpeedButton;
class TVente;

// The costs page of the sale editor (with the stay-costs module): the costs
// the house bears for the booking, chosen among the cost kinds, valued at
// the sale's first night. They are not billed; they make the sale's net
// profit. It ignores the sale's lock.
class TFicheSelectionSejourFrais : public QWidget {
  Q_OBJECT
public:
  explicit TFicheSelectionSejourFrais(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejourFrais() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelListeGauche = nullptr;
  QWidget* PanelListeDroit = nullptr;
  TKOVAListe* ListeFrais = nullptr;
  TKOVAListe* ListeFraisSejour = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnEnlever = nullptr;
  TVente* Vente = nullptr;
  TEvenementsPageVente Evenements;

  // Another sale: its costs show.
  void SetVente(TVente* AVente);

  void BtnAjouterMouseUp();
  void BtnEnleverMouseUp();
  void ListeFraisSurSelection();
  void ListeFraisSejourSurSelection();
  bool ListeFraisSejourSurUpDownActif(int Ligne, bool Haut) const;
  void ListeFraisSejourSurClickUpDown(int Ligne, bool Haut);
  void PanelPrincipalResize();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerColonnes();
  TFraisGeneraux* FraisGeneralLigne(int Ligne) const;
  TFraisSejour* FraisSejourLigne(int Ligne) const;
  void Modifie();
};

void AfficherSelectionSejourFrais(QWidget* Panneau);
void LibererSelectionSejourFrais();
// The page on show, nullptr when none.
TFicheSelectionSejourFrais* FicheSelectionSejourFrais();

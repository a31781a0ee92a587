#pragma once
#include <QDialog>

#include "shell/AffAlerte.h"

class QRect;
class TKOVABitBtn;
class TKOVAListe;

// Asked before "Suspendre toutes les alertes" acts; Non changes nothing.
inline constexpr const char* MessageSuspendreTout =
    "Voulez vous suspendre l'alerte de tous les séjours de la liste ?";

// "Liste des séjours en alerte pour acompte non perçu": the sales whose
// deposit is late, to open in the sale editor or to take out of the alerts,
// one by one or all together. Its table only refers to the sales.
class TFicheListeAlerte : public QDialog {
  Q_OBJECT
public:
  explicit TFicheListeAlerte(QWidget* AOwner = nullptr);

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 40;
  static constexpr int LargeursFixes = 350;  // "Hôte", "Réservation du", "Arrivée"

  QWidget* PanelCommande = nullptr;
  TKOVABitBtn* BtnSuspendreTout = nullptr;
  TKOVABitBtn* BtnModifier = nullptr;
  TKOVABitBtn* BtnSuspendreSelection = nullptr;
  TKOVABitBtn* BtnFermer = nullptr;
  TKOVAListe* ListeVente = nullptr;
  TTableAffAlerte Table;

  // The table emptied and filled again with the sales of the alert list.
  void Remplir();
  // The list redrawn; "Modifier..." and "Suspendre la sélection" enabled
  // with a selection.
  void Actualiser();
  void ListeVenteSurSelection();
  void BtnSuspendreToutClick();
  void BtnSuspendreSelectionClick();
  void BtnModifierClick();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void Suspendre(const std::vector<int32_t>& Ventes);
  void DessinerEntete(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
};

// Shows the list modally, then refreshes the alert button of the button bar.
void OuvrirListeAlerte();

#pragma once
// The modal window "Détail du compte sélectionné" of the income statement:
// every posting of the current fiscal year on one account and its
// sub-accounts, grouped by piece, with the amounts including and excluding
// VAT, a sub-total per record and the grand totals under the grid. A double
// click opens the sale, expense or movement behind a row in its editor;
// once an editor reports a change the listing is made again and the window
// can only be closed with "Valider", answering that something changed.
#include <QDialog>

#include "accounting/AffDetailResultat.h"

class QLabel;
class TCompte;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheDetailCompteResultat : public QDialog {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  explicit TFicheDetailCompteResultat(QWidget* AOwner = nullptr);
  ~TFicheDetailCompteResultat() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelListe = nullptr;
  QWidget* PanelTotaux = nullptr;
  QWidget* PanelCommandeListe = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVAListe* ListeMouvement = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  TTableEcritureResultat Table;
  // An editor opened from the window reported a change.
  bool Modifie = false;

  // Both grids rebuilt from the listing.
  void Actualiser();
  // The editor of the first selected row's record; on a change, the listing
  // again and SignalerModification.
  void ModifierSelection();
  // "Annuler" off for good: the window closes with "Valider" only.
  void SignalerModification();
  // The row chosen becomes the listing's selection and its record the
  // base's; the commands follow.
  void ListeMouvementSurSelection();
  void ActualiserBoutons();
  void PanelListeResize();
  void PanelCommandeListeResize();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// Opens the window on the account, modally; True when a record was changed
// from it.
bool AfficherDetailCompteResultat(TCompte* Compte);

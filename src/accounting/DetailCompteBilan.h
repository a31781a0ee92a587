#pragma once
// The modal window "Détail du compte sélectionné" of the balance sheet:
// every debit and credit posting of the current fiscal year on one account
// and its sub-accounts, grouped by piece, with a sub-total and balance per
// record and the grand totals under the grid. It works as the income
// statement's: a double click opens the sale, expense or movement behind a
// row in its editor; once an editor reports a change the listing is made
// again and the window can only be closed with "Valider", answering that
// something changed.
#include <QDialog>

#include "accounting/AffDetailBilan.h"

class TCompte;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheDetailCompteBilan : public QDialog {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  explicit TFicheDetailCompteBilan(QWidget* AOwner = nullptr);
  ~TFicheDetailCompteBilan() override;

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

  TTableDetailCompte Table;
  // An editor opened from the window reported a change.
  bool Modifie = false;

  void Actualiser();
  void ModifierSelection();
  void SignalerModification();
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
bool AfficherDetailCompteBilan(TCompte* Compte);

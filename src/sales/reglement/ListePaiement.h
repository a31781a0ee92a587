#pragma once
// The "Encaissements" block of the settlement page: the grid of what was
// received for a sale (payments, gift-box vouchers of its current invoice,
// credit notes attached to its invoices) with the buttons that add, change
// and delete payments and add vouchers, and the cells that change a
// payment's day, piece number, means of payment, amount and statements.
// Nothing reacts without sale or on a locked sale.

#include <QWidget>
#include <functional>
#include <vector>

#include "sales/reglement/AffPaiement.h"

class QLabel;
class QRect;
class TKOVAListe;
class TKOVASpeedButton;
class TVente;

class TFrameListePaiement : public QWidget {
  Q_OBJECT
public:
  enum TColonnePaiement : int {
    ColEmetteur,
    ColDate,
    ColPiece,
    ColNature,
    ColMontant,
    ColCompte,
    ColReleveBQ,
    ColReleveTVA,  // only when the base keeps VAT statements
  };

  explicit TFrameListePaiement(QWidget* AOwner = nullptr);
  ~TFrameListePaiement() override;

  QLabel* PanelTitreEncaissement = nullptr;
  TKOVAListe* ListePaiement = nullptr;
  QWidget* PanelBoutons = nullptr;
  TKOVASpeedButton* BtnAjouterPaiement = nullptr;
  QWidget* PanelClientBtnCoffret = nullptr;
  TKOVASpeedButton* BtnAjouterCoffret = nullptr;
  TKOVASpeedButton* BtnModifierCaisse = nullptr;
  TKOVASpeedButton* BtnSupprimerCaisse = nullptr;

  TTableAffPaiement Table;
  TVente* Vente = nullptr;  // not owned
  std::vector<TColonnePaiement> Colonnes;

  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> SurDebutEdition;
  std::function<void(QObject* Sender)> SurFinEdition;

  // Nothing for the sale shown; else its rows and the enabled state.
  void SetVente(TVente* AVente);
  // The rows again (the selected one kept when still there), the grid and
  // the enabled state.
  void Actualiser();
  // Buttons and cells act: a sale that is not locked.
  bool Actif() const;
  TAffPaiement* LigneSelectionnee() const { return Table.LigneSelectionnee(); }
  int NumeroColonne(TColonnePaiement C) const;

  void FrameResize();
  void BtnAjouterPaiementMouseUp();
  void BtnAjouterCoffretMouseUp();
  void BtnModifierCaisseMouseUp();
  void BtnSupprimerCaisseMouseUp();
  // The cells' actions on a row (the grid's clicks and in-place edits end
  // here; the edits pass the text typed).
  void CliquerCellule(TColonnePaiement C, const TAffPaiement& Ligne);
  void ModifierPiece(const TAffPaiement& Ligne, const QString& Texte);
  void ModifierMontant(const TAffPaiement& Ligne, const QString& Texte);
  // The text a cell shows (for "Nature", after its picture).
  QString TexteCellule(TColonnePaiement C, const TAffPaiement& L) const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void CreerColonnes();
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void EditerCellule(TColonnePaiement C, const QRect& Rect, int Ligne);
  void ActualiserEtat();
  // After an action: the rows again and the host told when it changed.
  void Terminer(bool Modifie);
};

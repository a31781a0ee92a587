#pragma once
// The chart of accounts (view 41000000): every account of the base with its
// number, label and VAT rate, numbers and labels edited in place, the
// commands to add, modify and delete an account and to delete at once the
// accounts that nothing uses (shown in red). Beside the grid, in the panel
// the screen lends to its view node, the display engine shows the selected
// account's movements (view 41001000).
#include <QWidget>

#include "shell/AffReference.h"

class QLabel;
class TAffichage;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

class TFicheListeCompte : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  explicit TFicheListeCompte(QWidget* AOwner = nullptr);
  ~TFicheListeCompte() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* PanelAffichage = nullptr;
  TKOVAListe* ListeCompte = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnSupprimerNul = nullptr;
  TTableAffCompte Table;

  // The rows filled, the columns made; the view node's panel lent.
  void FormCreate();
  void FormDestroy();
  void CreerColonnes();
  // Bold, italic and red of the row (before each cell is written).
  void StyleLigne(TKOVAListe* S, int Ligne);
  // The movements panel and "Modifier", "Supprimer" with a selected row.
  void ActualiserBoutons();
  void Retailler();
  void ListeCompteSurSelection() { SelectionnerCompte(); }
  // The row's account becomes the base's only selected account (and its
  // class the selected class); the movements view follows.
  void SelectionnerCompte();
  // The in-place editor on the number or the label of a row.
  void ModifierCode(int Ligne);
  void ModifierLibelle(int Ligne);
  // The account dialog's validate event.
  void FaireSurSaisieCompteValide();
  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void Supprimer();
  void BtnSupprimerNulMouseUp();
  // The rows filled again and the grid rebuilt.
  void Rafraichir();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void ActualiserMouvements();
};

// The screen of view 41000000 while it is shown, nullptr else.
TFicheListeCompte* FicheListeCompte();
// The chart node's child: the account-movements node, in the chart's panel.
void AffichagePlanComptableSurAjouterFils(TAffichage* Sender);

void EnregistrerListeCompte(TTableVues& Table);

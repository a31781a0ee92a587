#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>

class QColorDialog;
class QComboBox;
class QLabel;
class QRect;
class TApplicationEvents;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;
class TListeReference;

// The reference-list editor: one of the fourteen small lists of the open
// base (ListeReference.h) in a grid, edited in place, with "Ajouter",
// "Supprimer", "Modifier..." and the deletion of the articles not in use.
// Every change goes into the open base at once (and marks it modified);
// the choice is the selection of the kind's stored table, which "Annuler",
// Esc and the close box give back as the editor found it: only "Valider"
// (or a double-click where that validates) chooses.
class TFicheListeArticle : public QDialog {
  Q_OBJECT
public:
  explicit TFicheListeArticle(QWidget* AOwner = nullptr);
  ~TFicheListeArticle() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int LignesMinimum = 12;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelSelection = nullptr;  // kind 1 only
  QLabel* LabelSelection = nullptr;
  QComboBox* CBClasse = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeSelection = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnNonUtile = nullptr;
  QWidget* PanelFiche = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  QColorDialog* ColorDialog1 = nullptr;
  TApplicationEvents* AppEvents = nullptr;

  uint8_t Genre = 0;
  // Something was changed through the editor.
  uint8_t Modifie = 0;
  uint8_t SelectionMultiple = 0;
  std::unique_ptr<TListeReference> Liste;

  // Switches to a kind: its display table, caption, columns, size and rows.
  void SetGenre(uint8_t AGenre);
  void SetAvecCommandes(bool Avec);
  // The grid rebuilt from its table (scrolled to the selection), then the
  // command states.
  void Actualiser();
  // The display table refilled from the base, then Actualiser.
  void Rafraichir();
  void ActualiserCommandes();
  // The form sized to the grid's columns and to between 12 rows and what
  // the work area holds.
  void AjusterColonnes();
  void Dimensionner();

  void BtnAjouterMouseUp();
  void BtnSupprimerMouseUp();
  void BtnModifierMouseUp();
  void BtnNonUtileMouseUp();
  void CBClasseSelect(int Index);
  void ComboSelectionClasse();
  void ListeSelectionSurSelection();
  void ListeSelectionSurDoubleClick(int Colonne, int Ligne);
  void PanelPrincipalResize();
  void FormCreate();
  void FormClose();

protected:
  void showEvent(QShowEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void ConstruireColonnes();
  void DessinerEntete(const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
  void ModifierCellule(const QRect& Rect, int Colonne, int Ligne);
  // The text kept by the cell's editor given to the row's record (found
  // again by its Id, by the row without one).
  void ValiderCellule(int Colonne, int Ligne, int32_t Id, const QString& Texte);
  void ToucheMessage(QObject* Cible, QEvent* Message, bool& Handled);
  // After a change: the rows again and Modifie set.
  void Change();
  void AjouterArticle();
  void ModifierArticle();
  void ChoisirIcone(int Ligne);
  void ChoisirCompteTVA(int Ligne);
  void ChoisirTaux(int Ligne);
  void ChoisirCouleur(int Ligne);
};

// Creates the editor into Fiche on the kind, with or without its commands,
// shows it modally, copies its Modifie into the caller's, releases it and
// answers True when it closed with "Valider". The choice is the selection
// of the kind's stored table, as it was before when the answer is False; a
// caller takes it only on True, and on a changed list only shows the rows
// again.
bool GererListeArticle(TFicheListeArticle*& Fiche, uint8_t Genre, bool& Modifie, bool AvecCommandes);
bool GererListeArticle(uint8_t Genre, bool& Modifie, bool AvecCommandes);

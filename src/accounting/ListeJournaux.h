#pragma once
// The journals screen (view 41100000): a column of buttons, one per journal
// of the base, beside the entry lines of the selected journal for the
// base's current fiscal year, with their totals and the commands to add a
// document to the journal, open or delete the document behind a line,
// print the journal or export it.
#include <QWidget>
#include <memory>
#include <vector>

#include "accounting/VueEcritures.h"
#include "model/livres/Ecriture.h"

class QLabel;
class QScrollArea;
class TJournal;
class TKOVASpeedButton;
class TTableVues;

// The selected journal's entries, docked in the journals screen.
class TFicheAffichageMouvementJournaux : public TVueEcritures {
  Q_OBJECT
public:
  explicit TFicheAffichageMouvementJournaux(QWidget* AOwner = nullptr);
  ~TFicheAffichageMouvementJournaux() override;

  // The journal's lines shown: the open file's kept ones for the journal
  // and the current fiscal year (the view's own without a file).
  TTableEcritureJournal& TableEcritures() const { return *FEcritures; }
  // The title over the grid (" Mouvements du journal sélectionné").
  QLabel* Panel1 = nullptr;
  // The journal shown (of the open base, not owned); nullptr for none.
  TJournal* Journal = nullptr;

  void SetJournal(TJournal* AJournal);
  void SurChangementExercice() { Remplir(); }
  // The journal's lines of the current fiscal year bound to the view, filled
  // by its kind unless the kept ones show the base as it is; then the grids.
  void Remplir() override;
  void Actualiser() { ActualiserListes(); }
  void ActualiserBoutons() override;
  // What "Ajouter..." opens by the journal's kind: the expense editor, the
  // new-sale road or the movement dialog.
  void Ajouter() override;
  void ListeMouvementSurSelection() { TVueEcritures::ListeMouvementSurSelection(); }
  void PlacerTotaux() { PanelPrincipalResize(); }
  std::unique_ptr<TQRListe> PreparerImpression() override;
  void BtnExporterMouseUp();

protected:
  std::string TexteColonne(const TEcriture& Ligne, int Colonne) const override;
  bool LettrageEnEntete() const override { return true; }
  std::vector<std::string> TextesTotaux() const override;
  int MontantColonne(int Colonne) const override;
  // The VAT column: "-" (an entry's or a total's) and each VAT rate the
  // entries name (an entry's).
  std::vector<std::pair<std::string, bool>> TextesPossibles(int Colonne) const override;

private:
  TTableEcritureJournal* FEcritures = nullptr;
  std::unique_ptr<TTableEcritureJournal> FPropre;
  // The kept lines shown, held should the file go first.
  std::shared_ptr<TTableEcritureJournal> FGarde;
};

class TFicheListeJournaux : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeJournaux(QWidget* AOwner = nullptr);
  ~TFicheListeJournaux() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QWidget* PanelBoutons = nullptr;
  QWidget* PanelAffichage = nullptr;
  // One button per journal, in the journals' order (kind, then name).
  std::vector<TKOVASpeedButton*> Boutons;
  TFicheAffichageMouvementJournaux* Vue = nullptr;

  void FormCreate() { CreerBoutons(); }
  void CreerBoutons();
  // The journal of the button becomes the base's only selected journal.
  void BtnAffichageMouseUp(TKOVASpeedButton* Bouton);
  // The view shows the first selected journal; its button bold and ticked.
  void Actualiser();
  void Retailler();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
};

// The entries view docked into a panel of the journals screen.
void AfficherMouvementJournaux(TFicheAffichageMouvementJournaux*& Vue, QWidget* Panneau);
void LibererMouvementJournaux(TFicheAffichageMouvementJournaux*& Vue);
TFicheListeJournaux* FicheListeJournaux();

void EnregistrerListeJournaux(TTableVues& Table);

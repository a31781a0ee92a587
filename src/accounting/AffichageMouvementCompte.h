#pragma once
// The account-movements view (view 41001000), shown beside the chart of
// accounts: the entry lines of the chart's selected account (and its
// sub-accounts) for the base's current fiscal year, with their running
// balances and totals, and the commands to add a manual movement, open or
// delete the document behind a line, print them or export them to PDF.
#include <memory>
#include <vector>

#include "accounting/VueEcritures.h"
#include "model/livres/Ecriture.h"

class TCompte;
class TTableVues;

class TFicheAffichageMouvementCompte : public TVueEcritures {
  Q_OBJECT
public:
  explicit TFicheAffichageMouvementCompte(QWidget* AOwner = nullptr);
  ~TFicheAffichageMouvementCompte() override;

  // The lines shown: the open file's kept ones for the accounts and the
  // current fiscal year (the view's own without a file or account).
  TTableEcritureCompte& TableEcritures() const { return *FEcritures; }
  // The view docks a fiscal-year selector.
  uint8_t AvecExercice = 1;

  // The account list made again from the chart's selection, then filled.
  void Actualiser();
  // The same accounts filled again (a fiscal year picked, a document
  // changed or deleted).
  void Remplir() override;
  void SurChangementExercice() { Remplir(); }
  void ActualiserBoutons() override;
  // A new manual movement in the base's first selected journal (the first
  // journal when none is selected).
  void Ajouter() override;
  std::unique_ptr<TQRListe> PreparerImpression() override;

protected:
  std::string TexteColonne(const TEcriture& Ligne, int Colonne) const override;
  bool LettrageEnEntete() const override { return false; }
  std::vector<std::string> TextesTotaux() const override;
  int MontantColonne(int Colonne) const override;

private:
  TTableEcritureCompte* FEcritures = nullptr;
  std::unique_ptr<TTableEcritureCompte> FPropre;
  // The kept lines shown, held should the file go first.
  std::shared_ptr<TTableEcritureCompte> FGarde;
  // The accounts asked for (the chart's selection when last refreshed).
  std::vector<TCompte*> FComptes;
  // The lines of FComptes for the current fiscal year bound to the view,
  // filled unless the kept ones show the base as it is; then the grids.
  void RemplirComptes();
};

// The view laid out again, and its screen while it is shown (nullptr else).
void RetaillerMouvementCompte();
TFicheAffichageMouvementCompte* FicheAffichageMouvementCompte();

void EnregistrerAffichageMouvementCompte(TTableVues& Table);

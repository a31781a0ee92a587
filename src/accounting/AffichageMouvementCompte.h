#pragma once
// The account-movements view (view 41001000), shown beside the chart of
// accounts: the entry lines of the chart's selected account (and its
// sub-accounts) for the base's current fiscal year, with their running
// balances and totals, and the commands to add a manual movement, open or
// delete the document behind a line, print them or export them to PDF.
#include <memory>

#include "accounting/VueEcritures.h"
#include "model/livres/Ecriture.h"

class TTableVues;

class TFicheAffichageMouvementCompte : public TVueEcritures {
  Q_OBJECT
public:
  explicit TFicheAffichageMouvementCompte(QWidget* AOwner = nullptr);
  ~TFicheAffichageMouvementCompte() override;

  TTableEcritureCompte TableEcritures;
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
};

// The view laid out again, and its screen while it is shown (nullptr else).
void RetaillerMouvementCompte();
TFicheAffichageMouvementCompte* FicheAffichageMouvementCompte();

void EnregistrerAffichageMouvementCompte(TTableVues& Table);

#pragma once
// The heading editor of the balance sheet: the shared heading editor with
// the accounts of classes 1 to 5 and 8, labels of up to 120 characters,
// and for each linked account its gross value, its depreciation of the
// current fiscal year (typed through "Amortissement..." or a double click
// on its cell) and its net value, with their totals.
#include "accounting/SaisieRubrique.h"

class TAffRelationBilan;

class TFicheSaisieRubriqueBilan : public TFicheSaisieRubriqueDe<TTableAffRelationBilan, TTableDataBilan> {
  Q_OBJECT
public:
  static constexpr const char* MessageCompteRefuse =
      "Le compte sélectionné n'est pas un compte de bilan (classe 1 à 5).";

  explicit TFicheSaisieRubriqueBilan(QWidget* AOwner = nullptr);

  // "Amortissement...": the depreciation of the first selected row.
  void BtnAmortiMouseUp();
  // The depreciation of a row typed in the amount dialog; on OK it is
  // stored for the current fiscal year and the totals follow.
  void SaisirAmortissement(TAffRelationBilan* Ligne);

protected:
  const char* RefusCompte(const TCompte* Compte) const override;
  void AjouterLien(TCompte& Compte) override;
  bool AfficherDetail(TCompte& Compte) override;
  std::string TexteMontant(const TAffRelationEtat& Ligne, int Colonne) const override;
  std::string TexteTotal(int Colonne) const override;
  // The depreciation column opens the amount dialog.
  void ModifierCellule(TKOVAListe* S, int Colonne, int Ligne) override;
};

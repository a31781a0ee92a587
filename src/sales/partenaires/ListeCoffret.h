#pragma once
// The gift-box partners screen (view 30800000): the partners that sell gift
// boxes, each with its contact details (without the invoicing options) and
// its gift boxes: a name, a gross value and the partner's commission.

#include <QFrame>
#include <cstdint>
#include <memory>
#include <string>

#include "model/CoffretCadeau.h"
#include "sales/partenaires/AffPartenaire.h"
#include "sales/partenaires/FrameArticlesPartenaire.h"
#include "sales/partenaires/ListePartenaire.h"
#include "shell/FicheSaisie.h"

class QGroupBox;
class QLabel;
class TEditMasque;

class TFrameCoffretPartenaire : public TFrameArticlesPartenaire {
  Q_OBJECT
public:
  explicit TFrameCoffretPartenaire(QWidget* AOwner = nullptr);
  ~TFrameCoffretPartenaire() override;

  TKOVAListe* ListeCoffret = nullptr;  // the grid
  std::unique_ptr<TTableAffCoffretCadeau> Table;

  void ListeCoffretSurSelection();
  void BtnAjouterMouseUp() override;
  void BtnModifierMouseUp() override;
  void BtnSupprimerMouseUp() override;

protected:
  void RemplirTable(TPartenaire* APartenaire) override;
};

class TFrameAffichagePartenaireCFR : public TFrameAffichagePartenaires {
  Q_OBJECT
public:
  explicit TFrameAffichagePartenaireCFR(QWidget* AOwner = nullptr);
  TFrameCoffretPartenaire* FrameCoffret() const;

protected:
  QWidget* CreerProduits(QWidget* Parent) override;
  void DonnerPartenaireProduits(TPartenaire* APartenaire) override;
  int LargeurProduits() const override;
  bool AvecOptions() const override { return false; }
};

class TFicheListeCoffret : public TFicheListePartenaires {
  Q_OBJECT
public:
  explicit TFicheListeCoffret(QWidget* AOwner = nullptr);
  TTablePartenaire* TablePartenaires() const override;
  TFrameAffichagePartenaireCFR* FrameAffichage() const { return static_cast<TFrameAffichagePartenaireCFR*>(Frame); }

protected:
  TFrameAffichagePartenaires* CreerFrame(QWidget* Parent) override;
  void SupprimerPartenaire(TPartenaire*& Partenaire) override;
};

// The gift-box dialog, working on a copy of the box: the value, and the
// commission typed as an amount or as a rate of the value.
class TFicheSaisieCoffretCadeau : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieCoffretCadeau(QWidget* AOwner = nullptr);

  QGroupBox* GBLibelle = nullptr;
  TEditMasque* EditLibelle = nullptr;
  QGroupBox* GBCoffret = nullptr;
  TEditMasque* MEMontant = nullptr;
  QGroupBox* GBMontantCommission = nullptr;
  QLabel* LabelMontantFixe = nullptr;
  TEditMasque* MECommission = nullptr;
  QLabel* LabelOu = nullptr;
  QLabel* LabelMontantPourcentage = nullptr;
  TEditMasque* MEPourcent = nullptr;

  TCoffretCadeau Copie;  // the working copy
  // The commission typed: the box's setter decides on it at Valider.
  int32_t CommissionSaisie = 0;

  // Shows the copy, every field but Sauf (the one being typed in).
  void Afficher(QWidget* Sauf = nullptr);
  void MEMontantKeyUp();
  void MECommissionKeyUp();
  void MEPourcentKeyUp();
  // The trimmed name typed.
  std::string NomSaisi() const;
};

// A new gift box of the partner; True when one was added.
bool SaisirNouveauCoffret(TPartenaire* Partenaire);
// The box's name, value and commission changed; True when changed. A name
// that another box of the partner has is refused and nothing changes.
bool ModifierCoffret(TCoffretCadeau*& Coffret);

void EnregistrerListeCoffret(TTableVues& Table);

#pragma once
// The "Plan comptable" page of the options window: the five accounts the
// program books to by default and the command that gives a role to another
// account of the chart (moving what was booked to the former one, as the
// chart's own operations do).
#include <QPointer>
#include <memory>

#include "accounting/AffCompteDefaut.h"
#include "shell/FicheOnglet.h"

class QLabel;
class TCompte;
class TKOVAListe;
class TKOVASpeedButton;

inline constexpr const char* MessageCompteNonBancaire =
    "Modification impossible.\r\nCe compte n'est pas lié à un compte bancaire";

class TFicheOptionPlanComptable : public TFicheOnglet {
  Q_OBJECT
public:
  explicit TFicheOptionPlanComptable(QWidget* AOwner = nullptr);
  ~TFicheOptionPlanComptable() override;

  QLabel* PanelTitre = nullptr;
  QWidget* PanelListe = nullptr;
  TKOVAListe* ListeCompte = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  std::unique_ptr<TTableAffCompteDefaut> Table;

  void FormCreate();
  void FormDestroy();
  void CreerColonnes();
  void Remplir() override { Actualiser(); }
  void Actualiser();
  void ListeCompteSurSelection();
  void BtnModifierMouseUp();
  void PanelListeResize();
  void Modifier();
  // The bank account booked to the account becomes the reserved bank
  // account; refused when none is.
  void ChangerCompteBanque(TCompte* Compte);

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
};

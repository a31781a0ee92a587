#pragma once
#include <QWidget>

#include "sales/compte/AffDetailVente.h"

class QRect;
class TKOVAListe;
class TTableVues;
class TVente;

// The detail of the current invoice of one sale (view 30202010), always
// under the guest account: a row per stay, service, meal, supplement and
// tourist-tax line, with its label, date and amount. No command of its own.
class TFicheAffichageDetailFacture : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffichageDetailFacture(QWidget* AOwner = nullptr);
  ~TFicheAffichageDetailFacture() override;

  static constexpr int HauteurLigne = 20;

  TTableAffDetailVente Table;
  const TVente* Vente = nullptr;  // the sale shown, not owned

  QWidget* PanelPrincipal = nullptr;
  TKOVAListe* ListeDetail = nullptr;

  // Another sale becomes the sale shown (nullptr: none).
  void SetVente(const TVente* AVente);
  // From the base's sales selection: none, the same sale again, or the
  // first selected one.
  void Actualiser();
  // "Prestation" takes the width left by "Date" and "Montant".
  void PanelPrincipalResize();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// The screen of view 30202010 while it is shown, nullptr else.
TFicheAffichageDetailFacture* FicheAffichageDetailFacture();

void EnregistrerDetailFacture(TTableVues& Table);

#pragma once
// What the period lists of sales (the sales, receipts and products lists)
// do alike with the sales chosen in them: the invoice shown beside the
// list, deletion and check-off.

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;
class TFichePageFacture;
class TFrameAffichageFacture;
class TKOVABase;
class TVente;

// Shows the invoice of the chosen sale at the navigation position (kept
// within the choice) in Panneau: in the invoice page when the sale has
// several invoices, a partner or gift boxes, else in the invoice frame.
// The navigation bar is titled "Vente n°…". SurModification is called when
// the user changes the invoice. Answers the sale shown (none chosen: none).
TVente* AfficherFactureVente(TKOVABase& Base, const std::vector<TVente*>& Ventes, int32_t Position,
                             TFrameAffichageFacture*& Frame, TFichePageFacture*& Page, QWidget* Panneau,
                             const std::function<void()>& SurModification);

// Deletes the chosen sales that can go, after the user's answer: none of
// them, "Suppression impossible. Cet article est utilisé."; some, the
// partial question; all, "Souhaitez vous supprimer la sélection ?".
// AvantSuppression runs once the user agreed, before the first deletion.
// Answers whether the user agreed (the list is then filled again).
bool SupprimerVentesChoisies(TKOVABase& Base, const std::vector<TVente*>& Choisies,
                             const std::function<void()>& AvantSuppression);

// Ticks the chosen sales, or unticks them all when the first one is
// ticked. False when none is chosen.
bool PointerVentes(const std::vector<TVente*>& Ventes);

// The invoices beside a period list of sales (the invoices, sales and
// products lists): the toggle that shows them, and in the list's panel the
// invoice of the sale at the navigation position among the selected ones
// (none selected: the sale of the first row in view, never a blank panel);
// a change made in that invoice reads the list again. The list gives its
// selection, its panel and its way to read its rows again.
class TPanneauFactures {
public:
  static constexpr int LargeurPanelAffichage = 860;

  uint8_t MontrerFactures = 0;     // the side invoice panel is shown
  int32_t PositionNavigation = 0;  // among the selected sales
  TVente* VenteCourante = nullptr;
  TFrameAffichageFacture* FrameFacture = nullptr;
  TFichePageFacture* PageFacture = nullptr;

  // The invoice of the sale at the navigation position shown anew.
  void AfficherFacture();
  void LibererFacture();
  // The navigation bar moved: the invoice at its position.
  void SurNavigation();
  // The invoice changed: the list's rows read again.
  void SurChangementFacture();
  // The toggle released: the panel shown or freed, the list laid out.
  void BtnAffichageMouseUp();

  virtual void Disposer() = 0;
  virtual void Rafraichir(bool AllerALaSelection) = 0;

protected:
  virtual ~TPanneauFactures() = default;
  virtual std::vector<TVente*> VentesSelectionnees() const = 0;
  // The sale of the list's first row in view (none: the first row's), the
  // invoice shown when no sale is chosen.
  virtual TVente* PremiereVenteEnVue() const = 0;
  virtual QWidget* PanneauFactures() const = 0;
  // The rows again from the base with the base's selection, the grid and
  // its totals repainted.
  virtual void RelireLignes(TKOVABase& Base) = 0;
};

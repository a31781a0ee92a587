#pragma once
// The "Facture" page of the sale editor when the sale has several
// documents: one tab per document, in this order: each invoice and
// pre-invoice of the sale, the partner's reimbursement request when the
// sale is prepaid to its partner, each gift-box voucher of the current
// invoice, each credit note of the sale. Only the document of the active
// tab has a screen, made when the tab is chosen and freed when another is.

#include <QWidget>
#include <functional>
#include <string>

class QTabWidget;
class TVente;
class TFrameAffichageFacture;
class TFicheAffichageFacturePartenaire;
class TFicheAffichageFactureCoffret;
class TFicheAffichageFactureAvoir;
struct TPagesVente;
struct TServicesEcrans;

class TFichePageFacture : public QWidget {
  Q_OBJECT
public:
  explicit TFichePageFacture(QWidget* AOwner = nullptr);
  ~TFichePageFacture() override;

  QWidget* PanelPrincipal = nullptr;
  QTabWidget* PageFacture = nullptr;

  TVente* Vente = nullptr;
  // The counts that place the tabs: invoices, partner (0 or 1), vouchers,
  // credit notes.
  int NombreFactures = 0, NombrePartenaire = 0, NombreCoffrets = 0, NombreAvoirs = 0;
  // The one document screen alive, on the active tab.
  TFrameAffichageFacture* FrameFacture = nullptr;
  TFicheAffichageFacturePartenaire* FichePartenaire = nullptr;
  TFicheAffichageFactureCoffret* FicheCoffret = nullptr;
  TFicheAffichageFactureAvoir* FicheAvoir = nullptr;

  std::function<void()> SurModification;

  // The tabs built for the sale; the last invoice's tab active and shown.
  void SetVente(TVente* AVente);
  // The document screen of the active tab (the previous one freed).
  void PageFactureChange();
  void FormCreate();

private:
  void LibererDocument();
  bool FConstruction = false;
};

// The page made when the variable is nullptr and its main panel docked into
// the panel; and the document screen, the page and the variable freed.
void AfficherPageFacture(TFichePageFacture*& Fiche, QWidget* Panneau);
void LibererPageFacture(TFichePageFacture*& Fiche);

// The invoice pages and the single invoice in the sale editor, and the
// modal partner and gift-box screens of the main window (set at start).
void InstallerPagesFacture(TServicesEcrans& Services, TPagesVente& Pages);

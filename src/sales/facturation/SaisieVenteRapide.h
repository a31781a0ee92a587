#pragma once
// The quick sale: a modal dialog selling meals and supplements to a
// customer without guest record (at the table, at the bar). It makes an
// anonymous sale dated today and shows it on four pages (meals,
// supplements, payments, invoice). "Ajouter" bills the meal or supplement
// selected in the list once today; "Valider" or Enter keeps the sale,
// PageDown records it and starts the next one, "Annuler" or Esc deletes it
// (unless its invoice was validated). An empty sale can be neither kept nor
// followed.

#include <QFrame>
#include <functional>

#include "LibKOVA/controls/FicheListe.h"

class QLabel;
class TFrameAffichageFacturation;
class TFrameAffichageFacture;
class TFrameListePaiement;
class TFrameListeRepas;
class TFrameListeSupplement;
class TKOVASpeedButton;
class TVente;
struct TServicesEcrans;

// The meals (Genre 0) or supplements (Genre 1) page: the list on the left,
// "Ajouter" in the middle, the sale's billing (simplified) on the right.
class TFrameVenteRessource : public QFrame {
  Q_OBJECT
public:
  explicit TFrameVenteRessource(QWidget* AOwner = nullptr);

  TVente* Vente = nullptr;  // not owned
  uint8_t Genre = 0;
  TFrameListeRepas* ListeRepas = nullptr;
  TFrameListeSupplement* ListeSupplement = nullptr;
  TFrameAffichageFacturation* Facturation = nullptr;

  QWidget* PanelRessource = nullptr;
  QLabel* PanelTitreRessource = nullptr;
  QWidget* PanelBoutonsRessource = nullptr;
  TKOVASpeedButton* BtnAjouterRessource = nullptr;
  QWidget* PanelFacturation = nullptr;

  std::function<void(QObject* Sender)> SurAvantEdition;
  std::function<void(QObject* Sender)> SurApresEdition;
  std::function<void(QObject* Sender)> SurAjout;

  void SetVente(TVente* AVente);
  // The list of the kind docked on the left, its title, then the layout
  // and "Ajouter".
  void AfficherListe();
  // "Ajouter" enabled when a meal (a supplement) is selected in the base.
  void ActiverAjouter();
  // The first selected meal or supplement at quantity 1 today on the sale.
  void BtnAjouterRessourceMouseUp();
  // The frame's OnResize: the list panel takes what the billing and the
  // button column leave; then the list fitted to it and "Ajouter" centred.
  void Disposer();
  void PanelRessourceResize();
  void PanelBoutonsRessourceResize();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void Relier(class TFrameListeRessource* Liste);
};

class TFicheSaisieVenteRapide : public TFicheListe {
  Q_OBJECT
public:
  enum TPageVenteRapide : uint8_t { PageRepas, PageProduit, PageCaisse, PageFacture };

  explicit TFicheSaisieVenteRapide(QWidget* AOwner = nullptr);
  ~TFicheSaisieVenteRapide() override;

  TVente* Vente = nullptr;  // the sale being entered
  uint8_t Page = PageRepas;
  TFrameVenteRessource* FrameRessource = nullptr;
  TFrameListePaiement* FramePaiement = nullptr;
  TFrameAffichageFacture* FrameFacture = nullptr;

  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnRepas = nullptr;
  TKOVASpeedButton* BtnProduit = nullptr;
  TKOVASpeedButton* BtnCaisse = nullptr;
  TKOVASpeedButton* BtnFacture = nullptr;
  QWidget* PanelAffichage = nullptr;

  // Set by the opener: a sale was recorded (next sale, or closed by OK).
  std::function<void(QObject* Sender)> SurEnregistrement;

  void AfficherPage();
  void BtnAffichageMouseUp(int Tag);
  // "Valider" and "Suivant" (and Enter, PageDown) for a sale that is not
  // empty only.
  void ActiverBoutons();
  // The sale deleted when allowed (the cancel event).
  void SupprimerVente();
  // PageDown: a sale that is not empty stays recorded and a new one starts
  // on the meals page; True when it did (what was written is kept, as
  // "Suivant" keeps it). The dialog stays open either way.
  bool VenteSuivante();

private:
  void LibererPages();
  void NouvelleVente();
};

// The quick sale shown modally; SurModification runs after each sale made.
void SaisirVenteRapide(std::function<void()> SurModification);
void InstallerVenteRapide(TServicesEcrans& Services);

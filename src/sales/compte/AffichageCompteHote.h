#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sales/compte/AffCompteClient.h"

class QLabel;
class QRect;
class THote;
class TKOVAListe;
class TKOVASpeedButton;
class TQRFactureClient;
class TTableVues;
class TVente;

// A guest's account (view 30202000) beside the guests list: for the guest
// at the list's navigation position, the invoices and free credit notes of
// each of its sales with what was received, credited and is still due; in
// PanelAffichage under it, the detail of the chosen document's invoice
// (view 30202010). From here a sale is added, edited, deleted or its
// invoice printed.
class TFicheAffichageCompteHote : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffichageCompteHote(QWidget* AOwner = nullptr);
  ~TFicheAffichageCompteHote() override;

  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurListe = 300;
  static constexpr int HauteurBoutons = 29;

  TTableAffCompteClient Table;
  std::unique_ptr<TQRFactureClient> QRFactureClient;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelListeFacture = nullptr;
  TKOVAListe* ListeFacture = nullptr;
  QWidget* PanelBoutonListe = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  QWidget* PanelAffichage = nullptr;
  QLabel* LabelInfo = nullptr;

  // The guest at the guests list's navigation position (nullptr: none).
  THote* HoteCourant() const;
  void Actualiser();
  void GererSelection();
  void ListeFactureSurSelection() { GererSelection(); }
  // The width that shows every column.
  int32_t GetLargeurListe() const;

  void BtnAjouterMouseUp();
  bool ModifierSelectionCompte();
  void BtnModifierMouseUp() { ModifierSelectionCompte(); }
  void BtnSupprimerMouseUp();
  void BtnImprimerMouseUp();
  // The invoice layout of the first selected row's sale, loaded (nullptr
  // when none): what "Imprimer..." previews.
  TQRFactureClient* PreparerImpression();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  std::vector<TVente*> VentesSelectionnees() const;
  void Rafraichir();
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// The screen of view 30202000 while it is shown, nullptr else.
TFicheAffichageCompteHote* FicheAffichageCompteHote();

void EnregistrerCompteHote(TTableVues& Table);

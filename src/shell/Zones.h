#pragma once
#include <QWidget>
#include <cstdint>
#include <vector>

class TAffichage;
class TKOVABase;
class TKOVASpeedButton;
class TTableVues;

// The area panels of the plannings (view 20000000) and of the resources
// (view 30000000): a row of buttons, one per sub-view, and below it the
// panel in which the sub-view is shown. A button's Tag is the sub-view's
// value; the buttons stand from the left every 68 pixels from 2, a hidden
// one taking no place.

// The left edges of a row of buttons: hidden ones get -1.
std::vector<int> PositionsBoutons(const std::vector<bool>& Visibles);

class TFicheZone : public QWidget {
  Q_OBJECT
public:
  static constexpr int PasBoutons = 68;
  static constexpr int LargeurBouton = 66;
  static constexpr int HauteurBandeau = 52;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelBoutonAffichage = nullptr;
  QWidget* PanelAffichage = nullptr;       // the panel of the area's view
  std::vector<TKOVASpeedButton*> Boutons;  // in Tag order

  // The area panel of a view, nullptr when it is not shown.
  static TFicheZone* Zone(const TAffichage* Vue);

  // Shows under the area's view the sub-view that its byte remembers, then
  // the buttons' down states follow.
  void AfficherSousVue();
  // The buttons of the base's modules shown or hidden (an option ticked
  // shows its button at once), then the button of the remembered sub-view
  // down, the others up.
  void ActualiserBoutons();
  // A button whose Tag differs from the remembered sub-view stores it and
  // shows the sub-view.
  void BtnAffichageMouseUp(TKOVASpeedButton* Bouton);
  void Disposer();

  TAffichage* Vue() const { return FVue; }

protected:
  TFicheZone(TAffichage* Vue, QWidget* AOwner);
  ~TFicheZone() override;
  // The byte of the display form that remembers the sub-view.
  virtual uint8_t& SousVue() const = 0;
  // The buttons that the base's options show or hide.
  virtual void ActualiserModules(const TKOVABase*) {}
  TKOVASpeedButton* AjouterBouton(int Tag, const QString& Indication, const QString& Sigle, const QColor& Couleur);
  void resizeEvent(QResizeEvent* E) override;

private:
  TAffichage* FVue;
};

class TFicheAffichagePlanning : public TFicheZone {
  Q_OBJECT
public:
  TFicheAffichagePlanning(TAffichage* Vue, const TKOVABase* Base, QWidget* AOwner);
  TKOVASpeedButton* BtnPlanning = nullptr;
  TKOVASpeedButton* BtnPrestation = nullptr;
  TKOVASpeedButton* BtnAgenda = nullptr;

protected:
  uint8_t& SousVue() const override;
  void ActualiserModules(const TKOVABase* Base) override;
};

class TFicheAffichageRessource : public TFicheZone {
  Q_OBJECT
public:
  TFicheAffichageRessource(TAffichage* Vue, const TKOVABase* Base, QWidget* AOwner);
  TKOVASpeedButton* BtnHebergement = nullptr;
  TKOVASpeedButton* BtnContact = nullptr;
  TKOVASpeedButton* BtnSupplement = nullptr;
  TKOVASpeedButton* BtnRepas = nullptr;
  TKOVASpeedButton* BtnCompteur = nullptr;
  TKOVASpeedButton* BtnForfaitSejour = nullptr;
  TKOVASpeedButton* BtnForfaitPrestation = nullptr;
  TKOVASpeedButton* BtnFrais = nullptr;
  TKOVASpeedButton* BtnCourrier = nullptr;
  TKOVASpeedButton* BtnCoffret = nullptr;
  TKOVASpeedButton* BtnPartenaire = nullptr;
  TKOVASpeedButton* BtnDivers = nullptr;

protected:
  uint8_t& SousVue() const override;
  void ActualiserModules(const TKOVABase* Base) override;
};

// Views 20000000 and 30000000 refreshed (through the table of views).
void ActualiserPlanning();
void ActualiserRessource();

// Registers both in the table of views.
void EnregistrerZones(TTableVues& Table);

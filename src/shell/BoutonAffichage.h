#pragma once
#include <QWidget>
#include <cstdint>

class QAction;
class QMenu;
class TBtnGraphique;
class TKOVABase;
class TKOVASpeedButton;

// What the button bar shows for the open base and the section on show:
// plain decisions, tested without a display.
struct TEtatBoutonAffichage {
  bool Visibles = false;            // every button (none without a file)
  bool PlanningActif = false;       // "Les plannings", its arrow and "des hébergements"
  bool AutresPrestations = false;   // "des autres prestations"
  bool TVA = false;                 // "TVA" (options) and "les taxes"
  bool TaxesSejour = false;         // "Taxes de séjour" and "les taxes de séjour"
  bool Repas = false;               // "les repas"
  bool FraisSejour = false;         // "les frais de séjour"
  bool Coffrets = false;            // "les coffrets-cadeaux"
  bool Partenaires = false;         // "les partenaires"
  bool Compteurs = false;           // "les compteurs"
  bool Depenses = false;            // "les dépenses"
  bool ForfaitsPrestation = false;  // "les forfaits (autres plannings)": always hidden
  uint8_t BoutonEnfonce = 0;        // 2 plannings, 3 resources, 4 accounting, else none
  bool operator==(const TEtatBoutonAffichage&) const = default;
};

TEtatBoutonAffichage CalculerEtatBoutons(const TKOVABase* Base, uint8_t Section);

// The button bar, docked once into the main window's PanelAffichageBouton:
// it switches between the plannings, the resources and the accounting, each
// with a drop-down menu of its sub-views, opens the options and the
// parameters, the quick sale, and the deposit alerts when some wait.
class TFicheBoutonAffichage : public QWidget {
  Q_OBJECT
public:
  explicit TFicheBoutonAffichage(QWidget* AOwner = nullptr);
  ~TFicheBoutonAffichage() override;

  QWidget* PanelPrincipal = nullptr;
  TKOVASpeedButton* BtnPlanning = nullptr;
  TKOVASpeedButton* BtnRessource = nullptr;
  TKOVASpeedButton* BtnComptabilite = nullptr;
  TKOVASpeedButton* BtnOption = nullptr;
  TKOVASpeedButton* BtnParametre = nullptr;
  TKOVASpeedButton* BtnFlechePlanning = nullptr;
  TKOVASpeedButton* BtnFlecheRessource = nullptr;
  TKOVASpeedButton* BtnFlecheComptabilite = nullptr;
  TKOVASpeedButton* BtnFlecheOption = nullptr;
  TKOVASpeedButton* BtnFlecheParametre = nullptr;
  TKOVASpeedButton* BtnVenteRapide = nullptr;
  TBtnGraphique* BtnAlerte = nullptr;

  QMenu* PopupPlanning = nullptr;
  QMenu* PopupRessource = nullptr;
  QMenu* PopupComptabilite = nullptr;
  QMenu* PopupResultat = nullptr;
  QMenu* PopupOption = nullptr;
  QMenu* PopupParametre = nullptr;

  // Shows and enables the buttons and menu items for the open base.
  void Actualiser();
  // Disables the commands whose window is not built (ServicesEcrans).
  void ActualiserCommandes();
  // Shows the alert button in its alert state.
  void AfficherAlerte();
  // The alert button in its alert state while the sales' deposit-alert list
  // holds a sale, hidden otherwise.
  void ActualiserAlerte();

  // The menu item of a caption (UTF-8), nullptr when none.
  QAction* ItemMenu(QMenu* Menu, const char* Caption) const;
  // The last state applied.
  const TEtatBoutonAffichage& Etat() const { return FEtat; }

  void BtnPlanningMouseUp();
  void BtnRessourceMouseUp();
  void BtnComptabiliteMouseUp();
  void BtnOptionClick();
  void BtnParametreClick();
  void BtnAlerteClick();
  void BtnVenteRapideClick();
  void CmdPlanningClick(int Tag);
  void CmdRessourceClic(int Tag);
  void CmdFinanceClick(int Tag);
  void CmdResultatClic(int Tag);
  void PopUpOptionClick(int Tag);
  void PopUpParametreClic(int Tag);
  void PanelPrincipalResize();
  // Pops a menu up under a button (its bottom-left corner, or bottom-right).
  void DeroulerMenu(QMenu* Menu, QWidget* Bouton, bool ADroite);

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  TKOVASpeedButton* Bouton(const QString& Caption, const QString& Glyphe, const QString& Indication);
  TKOVASpeedButton* Fleche(QMenu* Menu, bool ADroite);
  QMenu* Popup(const std::initializer_list<const char*>& Captions, void (TFicheBoutonAffichage::*Commande)(int));
  void Reappliquer();

  TEtatBoutonAffichage FEtat;
  bool FEtatApplique = false;
  bool FAlerte = false;
};

// The bar of the main window: made once and docked into the panel (nothing
// when it exists), given back and freed at the end of the session.
void AfficherFicheBoutonAffichage(QWidget* Panneau);
void LibererFicheBoutonAffichage();
// The bar, nullptr when none.
TFicheBoutonAffichage* FicheBoutonAffichage();

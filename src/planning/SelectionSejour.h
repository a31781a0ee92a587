#pragma once
#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "shell/PagesVente.h"

class QDateEdit;
class QLabel;
class TFicheSaisieHote;
class THebergement;
class TKOVABitBtn;
class TKOVASpeedButton;
class TPrestation;
class TVente;

// The sale editor: the modal window in which the booking file of one guest
// is edited page by page. It always works on the sales selected in the open
// base's sales table, showing the IndexVente-th. It opens in new-sale mode
// (the three creation entry points below: Cancel undoes the creation) or in
// modification mode (ModifierSelectionVente: every change is in the base at
// once, and the user steps through the selected sales).
//
// It owns the header (number, guest, accounting date, amounts, lock,
// navigation) and the row of page buttons; each page is a docked piece of
// the folder that builds it (PagesVente.h), created into PanelAffichage
// when its button is pressed and freed when another page is shown.
class TFicheSelectionSejour : public QDialog {
  Q_OBJECT
public:
  static constexpr int LargeurClient = 960;
  static constexpr int HauteurClient = 684;
  static constexpr int ContexteAide = 11010;

  // FormCreate.
  explicit TFicheSelectionSejour(QWidget* AOwner = nullptr);
  ~TFicheSelectionSejour() override;

  // --- state ---
  TVente* VenteCourante = nullptr;
  int32_t IndexVente = -1;
  bool ModeModification = false;
  bool PlusieursVentes = false;
  bool VenteModifiee = false;
  bool HoteCree = false;
  bool Verrouillee = false;
  uint8_t PageCourante = 0;
  std::vector<THebergement*> HebergementsReserves;  // not owned
  TJour PremiereNuit = 0;
  TJour DerniereNuit = 0;
  TPrestation* PrestationReservee = nullptr;
  int32_t PremiereTranche = 0;
  int32_t DerniereTranche = 0;
  // The money pages on show (nullptr when another page is shown).
  QPointer<QWidget> FrameFacturation;
  QPointer<QWidget> FramePaiement;
  QPointer<QWidget> FrameFacture;
  QPointer<QWidget> FichePagesFacture;
  // The guest form of a new sale (not owned: its entry point frees it).
  TFicheSaisieHote* FicheHote = nullptr;
  // New-sale mode: the sale made and the guest made for it (0: none), by
  // Id, so that nothing deleted meanwhile is reached.
  int32_t IdVenteCreee = 0;
  int32_t IdHoteCree = 0;

  // --- controls ---
  QWidget* PanelTop = nullptr;
  QWidget* PanelTitre = nullptr;
  QLabel* LabelNoVente = nullptr;
  QLabel* LabelNomHote = nullptr;
  QLabel* LabelDate = nullptr;
  QDateEdit* DTPVente = nullptr;
  QLabel* LabelCalcul = nullptr;
  QLabel* PanelMontantVente = nullptr;
  QLabel* LabelPercu = nullptr;
  QLabel* PanelMontantPercu = nullptr;
  TKOVASpeedButton* SbPrecedent = nullptr;
  TKOVASpeedButton* SBListe = nullptr;
  TKOVASpeedButton* SBSuivant = nullptr;
  QLabel* LabelNombre = nullptr;
  TKOVABitBtn* BtnVerrouiller = nullptr;
  TKOVABitBtn* BtnDeverrouiller = nullptr;
  QWidget* PanelBoutonAffichage = nullptr;
  TKOVASpeedButton* BtnPlanning = nullptr;
  TKOVASpeedButton* BtnContact = nullptr;
  TKOVASpeedButton* BtnOccupation = nullptr;
  TKOVASpeedButton* BtnRepas = nullptr;
  TKOVASpeedButton* BtnSupplement = nullptr;
  TKOVASpeedButton* BtnPrestation = nullptr;
  TKOVASpeedButton* BtnObservation = nullptr;
  TKOVASpeedButton* BtnSuivi = nullptr;
  TKOVASpeedButton* BtnFrais = nullptr;
  TKOVASpeedButton* BtnPartenaire = nullptr;
  TKOVASpeedButton* BtnFacturation = nullptr;
  TKOVASpeedButton* BtnCaisse = nullptr;
  TKOVASpeedButton* BtnFacture = nullptr;
  TKOVASpeedButton* BtnComptabilite = nullptr;
  // The same fourteen, by page number.
  std::array<TKOVASpeedButton*, NombrePagesVente> BoutonsPages{};
  QWidget* PanelAffichage = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;

  // --- running ---
  // New-sale mode: the guest form's close query makes the sale, then the
  // editor runs on it. True when closed with OK.
  bool ExecuterNouvelleVente();
  // The guest form's close query in new-sale mode: the sale is made unless
  // the form closes with Cancel; the form closes in any case.
  void HoteFermeture(QObject* Sender, bool& CanClose);
  // The sale of the guest on the form, with the stays of the units or the
  // service booking; False when no sale could be made.
  bool CreerVenteHote();
  // The guest form's cancel: the guest made for the entry goes.
  void AnnulerHoteNouveau(QObject* Sender, QObject* Bouton);

  // --- pages and header ---
  void AfficherPage();
  void LibererPages();
  void AfficherEntete();
  void AfficherMontants();
  void AllerAVente(int I);
  // A page changed the base.
  void PageModifiee(QObject* Sender);
  void MarquerModifie();
  // Around an in-place cell edit of a page: Esc ends the edit, not the
  // editor.
  void DebutSaisie(QObject* Sender);
  void FinSaisie(QObject* Sender);
  // The sale's lock byte as the main window left it: the page is shown
  // again when it changed.
  void SetVerrouillage(bool AVerrouillee);

  // --- handlers ---
  void FormCloseQuery(bool& CanClose);
  void FormClose();
  void FormHelp();
  void DTPVenteChange();
  void BtnPlanningMouseUp();
  void BtnContactMouseUp();
  void BtnOccupationMouseUp();
  void BtnRepasMouseUp();
  void BtnSupplementMouseUp();
  void BtnPrestationMouseUp();
  void BtnObservationMouseUp();
  void BtnSuiviMouseUp();
  void BtnFraisMouseUp();
  void BtnPartenaireMouseUp();
  void BtnFacturationMouseUp();
  void BtnCaisseMouseUp();
  void BtnFactureMouseUp();
  void BtnComptabiliteMouseUp();
  void SBPrecedentMouseUp();
  void SBListeMouseUp(const QPoint& Position);
  void SBSuivantMouseUp();
  // "Verrouiller" and "Déverrouiller": the main window asks, changes the
  // lock and posts WM_APP + 7 back.
  void BtnVerrouilleMouseUp();
  void BtnDeverrouillerMouseUp();
  void BtnVerrouillerMouseUp();

  void done(int R) override;
  // Esc presses "Annuler" while it is the Cancel button and enabled.
  void reject() override;

protected:
  // WndProc: WM_APP + 7 and WM_APP + 5.
  bool event(QEvent* E) override;

private:
  void CreerComposants();
  void ChoisirPage(int Page);
  void DisposerBoutons();
  TEvenementsPageVente EvenementsPage();
  bool EnAffichage = false;
};

// --- entry points (all modal) ---

// A new booking of the units over the nights (both included): True when
// the editor closed with OK.
bool AjouterVenteSejour(const std::vector<THebergement*>& Hebergements, TJour PremiereNuit, TJour DerniereNuit);
// A new booking of a service from the first slot to the last one.
bool AjouterVentePrestation(TPrestation* Prestation, int32_t PremiereTranche, int32_t DerniereTranche);
// A new empty sale for a guest.
bool AjouterVente();
// The editor on the selected sales: False at once when none is selected;
// else whether anything was changed.
bool ModifierSelectionVente();

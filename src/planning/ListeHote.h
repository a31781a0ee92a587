#pragma once
#include <QWidget>
#include <functional>
#include <memory>

#include "planning/AffHote.h"

class QLabel;
class QRect;
class THote;
class TKOVAListe;
class TKOVASpeedButton;
class TTableVues;

// The guests list ("  Liste des contacts : ", view 30200000): every guest of
// the open base, sorted by the clicked column and grouped under counted
// headings, and beside it, on demand, one view of the chosen guest: its
// record (view 30201000), its invoices (30202000) or its mails (30202020),
// shown by the display engine in PanelAffichage. The global navigation bar
// moves among several selected guests. Every decision is the display
// table's (Table); this form builds its controls and copies the table onto
// them.
class TFicheListeHote : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeHote(QWidget* AOwner = nullptr);
  ~TFicheListeHote() override;

  static constexpr int HauteurLigne = 18;
  static constexpr int HauteurTitre = 30;
  static constexpr int HauteurBoutons = 30;

  std::unique_ptr<TTableAffHote> Table;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelTitre = nullptr;
  QLabel* LabelTitre = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffListe = nullptr;
  TKOVASpeedButton* BtnAffProfil = nullptr;
  TKOVASpeedButton* BtnAffFacture = nullptr;
  TKOVASpeedButton* BtnAffMail = nullptr;
  QWidget* PanelListeHote = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnSupprimerHotesNuls = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;
  TKOVAListe* ListeHote = nullptr;
  QWidget* PanelFondAffichage = nullptr;
  QLabel* PanelTitreAffichage = nullptr;
  QWidget* PanelAffichage = nullptr;
  QLabel* LabelInfoAffichage = nullptr;

  // The current guest among the selected ones (the navigation bar's
  // position) and the guest itself: what the side views show.
  int IndexHoteCourant = 0;
  THote* HoteCourant() const;

  void ListeHoteSurSelection();
  void ListeHoteSurTriChange(int Colonne);
  void BtnAjouterMouseUp();
  void SupprimerSelection();
  void BtnSupprimerHotesNulsMouseUp();
  void BtnExporterMouseUp();
  // The four buttons of PanelBtnAffichage (Tag 0 list only, 1 record, 2
  // invoices, 3 mails).
  void BtnAffichageMouseUp(int Tag);
  void ToutSelectionner();
  // After an edit of the current guest in the record view.
  void ActualiserHoteCourant();
  // The navigation bar's change: the current guest.
  void SetHoteCourant(int Index);

  // Refill (ActualiserListeHote) and layout.
  void Actualiser();
  void Retailler();
  // The rules after any change of selection.
  void AppliquerSelection();
  // The side view chosen (TFicheAffichage::SousVueHote, 1 when no display
  // form).
  int SousVue() const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void ActualiserBoutonsAffichage();
};

// View 30200000 refreshed (through the table of views).
void ActualiserListeHote();
// The list on show, nullptr when none.
TFicheListeHote* FicheListeHote();

// How "Ajouter" shows the guest entry form: given the steps of the entry
// (its guest made by TAjoutHote::Commencer), the form shows modally on that
// guest with the caption "Ajouter :", in creation mode, "Suivant" shown and
// its selection panel hidden; it calls Valider when it closes with OK,
// Suivant on "Suivant" (and shows the guest answered), Annuler on cancel.
// The guest form installs it; until then "Ajouter" does nothing.
using TSaisieAjoutHote = std::function<void(TAjoutHote& Ajout)>;
void InstallerSaisieAjoutHote(TSaisieAjoutHote Saisie);

void EnregistrerListeHote(TTableVues& Table);

#pragma once
// The rate composition panel: the components of one dated tariff (amounts
// with VAT booked to revenue accounts), edited in a grid with a totals line,
// docked into the rate dialog, the article wizard and the expense entry.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "sales/tarifs/AffComposant.h"

class QGroupBox;
class QLabel;
class TKOVAArticle;
class TKOVAListe;
class TKOVASpeedButton;
class TTarifCompose;
class TTableComposantTarif;
class TTableTarifCompose;

class TFicheAffCompositionTarif : public QWidget {
  Q_OBJECT
public:
  explicit TFicheAffCompositionTarif(QWidget* AOwner = nullptr);
  ~TFicheAffCompositionTarif() override;

  static constexpr int HauteurLigne = 20;
  static constexpr const char* TitreDefaut = " Composition du tarif sélectionné : ";

  QWidget* PanelPrincipal = nullptr;
  QGroupBox* GBTVA = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVAListe* ListeComposant = nullptr;
  QLabel* LabelTotaux = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  TKOVASpeedButton* BtnAppliquer = nullptr;
  TKOVASpeedButton* BtnEnregistrer = nullptr;

  TTarifCompose* Tarif = nullptr;  // the tariff shown (nullptr: none)
  TTableTarifCompose* TableTarif = nullptr;
  TTableComposantTarif* TableComposant = nullptr;
  TTableAffComposant TableAff;

  std::function<void(QObject* Sender)> SurModification;
  std::function<void(TKOVAListe* Liste)> SurDebutSaisie;
  std::function<void(TKOVAListe* Liste)> SurFinSaisie;

  // The article's components when it is a tariff of a tariff table; redraws.
  void SetTarifCompose(TKOVAArticle* Article);
  // The article becomes the tariff shown (none unless it is a tariff of a
  // tariff table); its components shown; redraws.
  void SetTarif(TKOVAArticle* Article);
  // Both grids redrawn, the commands enabled as the tariff and the
  // selection allow.
  void Redessiner();
  void ListeComposantSurSelection();
  // The totals line's cell (0 with VAT, 1 VAT, 2 without VAT): the tariff's
  // amounts, "0,0" while no tariff is shown.
  std::string TexteTotal(int Colonne) const;

  void BtnAjouterMouseUp();
  void BtnModifierMouseUp();
  void ModifierTarifSelectionne();
  void BtnSupprimerMouseUp();
  void BtnAppliquerMouseUp();
  void BtnEnregistrerMouseUp();
  // A cell clicked: TTC or HT edited in place, the account changed through
  // the chart of accounts (on a row already selected).
  void ListeComposantClic(int Colonne, int Ligne, bool DejaSelectionnee);
  void PanelPrincipalResize();

  // False, with the message, when the tariff shown may not change (a
  // validated invoice uses it), or when there is none.
  bool TarifModifiable();
  // The rows filled again, redrawn, the base marked modified and
  // SurModification fired: after every change of the components.
  void ApresModification();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void Remplir();
  void EditerMontant(int Colonne, TAffComposant* Ligne, const QRect& Cellule);
  void ChangerCompte(TAffComposant* Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& R, int Colonne, int Ligne);

  TTableArticle TableTotaux;  // one row, the totals line's
  QPointer<QWidget> Panneau;  // PanelPrincipal, wherever it is docked
  int LigneAvantClic = -1;
};

// Creates the panel into Fiche, titles its group box and docks its main
// panel into Panel.
void AfficherCompositionTarif(TFicheAffCompositionTarif*& Fiche, const QString& Titre, QWidget* Panel);
// Docks the panel back and frees the form; nothing when Fiche is nullptr.
void LibererCompositionTarif(TFicheAffCompositionTarif*& Fiche);

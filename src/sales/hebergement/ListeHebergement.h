#pragma once
// The accommodation units list (view 30100000): every unit of the open
// base with its nightly rates at the rate date, one block of rows per unit
// (one row per season), a pair of columns (active flag, price) per person
// level. Units are added (in series), modified, renamed in place, given a
// colour or a kind and deleted here; rates are switched on or off,
// modified and copied to other units; the person levels and the seasons
// are managed from its buttons. Beside it, as the view mode says, nothing,
// the rates view of the selected rate cell or the tourist taxes of the
// selected unit. What each cell shows and what each command acts on is the
// display table's (AffHebergement.h). Unit names: FicListeHebergement for
// this form, WinAffHebergement for its display table.

#include <QWidget>
#include <cstdint>

#include "model/NomPris.h"
#include "sales/hebergement/AffHebergement.h"

class QDateEdit;
class QLabel;
class QRect;
class TFicheSaisieHebergement;
class TKOVAListe;
class TKOVASpeedButton;
class TTableTarifCompose;
class TTableVues;

class TFicheListeHebergement : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeHebergement(QWidget* AOwner = nullptr);
  ~TFicheListeHebergement() override;

  static constexpr int HauteurTitre = 36;
  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurBoutons = 24;
  static constexpr const char* MessageUtilise = "Suppression impossible. \r\nCet hébergement est utilisé.";
  static constexpr const char* QuestionSuppression = "Souhaitez vous supprimer cet article ?";
  static constexpr const char* MessageNomPris = TexteNomPris(TRefusNom::Modification);
  static constexpr const char* MessageTarifUtilise =
      "Modification impossible.\r\nCe tarif est utilisé sur une facture validée.";
  static constexpr const char* MessageTarifInactif = "Vous devez activer ce tarif avant de le modifier.";
  static constexpr const char* QuestionCopie =
      "Voulez vous appliquer le tarif sélectionné aux hébergements sélectionnés ?";

  TTableAffHebergement Table;
  THebergement* HebergementSaisi = nullptr;
  int LigneCible = -1;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelTitre = nullptr;
  QLabel* LabelTitre = nullptr;
  QDateEdit* DTPDateTarif = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffListe = nullptr;
  TKOVASpeedButton* BtnAffTarif = nullptr;
  TKOVASpeedButton* BtnAffTaxe = nullptr;
  QWidget* PanelCentral = nullptr;
  QWidget* PanelHebergement = nullptr;
  TKOVAListe* ListeHebergement = nullptr;
  QWidget* PanelBoutonHebergement = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  QWidget* PanelBoutonTarif = nullptr;
  TKOVASpeedButton* BtnActiverTarif = nullptr;
  TKOVASpeedButton* BtnDupliquer = nullptr;
  TKOVASpeedButton* BtnModifierTarifPersonne = nullptr;
  TKOVASpeedButton* BtnSaison = nullptr;
  QWidget* PanelAffichage = nullptr;

  // The table filled again at the rate date, the columns made again, the
  // screen refreshed.
  void Actualiser();
  void CreerColonnes();
  void ActualiserAffichage();
  void Retailler();
  // The view mode: 0 the list alone, 1 the rates, 2 the tourist taxes.
  uint8_t Mode() const;

  // --- gestures of the list (data rows) ---
  void SelectionnerCellule(int Colonne, int Ligne);
  // The column's action on the cell.
  void DoubleClic(int Colonne, int Ligne);

  // --- commands ---
  void BtnAffichageMouseUp(int Tag);
  void DTPDateTarifChange();
  void BtnAjouterMouseUp();
  bool ModifierSelection();
  void SupprimerSelection();
  void ChoisirCouleur();
  void RenommerEnPlace(int Ligne);
  void ChoisirGenre();
  void ActiverTarif();
  void ModifierTarifNiveau();
  void ModifierTarifLitSupp();
  void DupliquerTarif();
  void BtnModifierTarifPersonneMouseUp();
  void BtnSaisonMouseUp();

  // --- the editor's events ---
  void ValiderSaisie(TFicheSaisieHebergement& Fiche, bool Suivant);
  bool SaisieSuivante(TFicheSaisieHebergement& Fiche);
  void AnnulerCreation(TFicheSaisieHebergement& Fiche);
  void FermetureSaisie(TFicheSaisieHebergement& Fiche, bool& CanClose);

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void ActualiserBoutons();
  // The rate dialog on a tariff of the table, titled so.
  void SaisirTarif(TTableTarifCompose& Tarifs, TTarifCompose& Tarif, const std::string& Titre);
  void Modifie();
};

void EnregistrerListeHebergement(TTableVues& Table);

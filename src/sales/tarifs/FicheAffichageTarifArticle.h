#pragma once
// The rates view: the dated tariffs of one priced item for one (person
// level, season) key, with their amounts with VAT, VAT and without VAT,
// and on demand the components of each tariff; the user adds a tariff,
// modifies or deletes one and, for accommodation tariffs, activates or
// deactivates one. Two forms share the list and the commands: the form
// below, whose main panel a host docks (views 30101000 with activation and
// 30301000 without, the editors that show a tariff), and the frame with a
// navigation bar of FrameAffichageTarifArticle.h.

#include <QWidget>
#include <cstdint>
#include <functional>

#include "model/TarifCompose.h"
#include "sales/tarifs/AffTarifArticle.h"

class QLabel;
class QRect;
class TKOVAListe;
class TKOVASpeedButton;
class TTableTarifCompose;
class TTableVues;

// What both forms of the rates view share: the title, the list, the
// buttons, the display table and the commands. Every text and decision is
// the display table's; this copies it onto the controls.
class TVueTarifArticle : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;
  static constexpr int LargeurActif = 60;
  static constexpr int LargeurDate = 120;
  static constexpr int LargeurMontant = 100;
  static constexpr const char* MessageSuppressionUtilise = MessageSuppressionTarifUtilise;
  static constexpr const char* MessageSuppressionRefusee = "Suppression impossible. Cet article est utilisé.";
  static constexpr const char* QuestionSuppression = "Souhaitez vous supprimer la sélection ?";

  // The keys of what is shown (0 for none; nothing shown without table).
  TTableTarifCompose* TableTarif = nullptr;
  int32_t Article = 0;
  int32_t TarifParPersonne = 0;
  int32_t Saison = 0;
  uint8_t AvecActivation = 0;
  uint8_t Deploye = 0;
  std::function<void(QObject* Sender)> SurModification;

  TTableAffTarifArticle TableAff;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVAListe* ListeTarif = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVASpeedButton* BtnActiver = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnDeployer = nullptr;

  // The display table filled again with the keys (emptied without table).
  void Remplir();
  void SetDeploye(bool Valeur);
  // "Activer" and "Modifier..." with one row selected, "Supprimer" with one
  // row among several, "Ajouter..." once a table and an item are set.
  void ActualiserBoutons();
  void ActiverSelectionTarif();
  void ModifierSelectionTarif();
  void AjouterTarif();
  void SupprimerSelection();
  void BtnDeployerMouseUp() { SetDeploye(!Deploye); }
  // Display column n (0 the first shown) to its kind below.
  enum TColonneTarif { ColActif, ColDate, ColTTC, ColTVA, ColHT };
  TColonneTarif GenreColonne(int Colonne) const;
  // The double click on a data cell: the column's action.
  void ListeTarifDoubleClic(int Colonne, int Ligne);

protected:
  // Cadre: the frame's behaviour (no activation; the selection stays in
  // the list; deletion refusals as warnings).
  TVueTarifArticle(QWidget* AOwner, bool Cadre);
  ~TVueTarifArticle() override;

  // The list shown again, then the buttons.
  void RafraichirListe();
  void CreerColonnes();
  void PlacerBoutons();
  virtual void ListeTarifSurSelection();
  // After an addition, a modification or a deletion: the host's refresh.
  virtual void Reconstruire() = 0;
  // The parent view of the display form refreshed.
  static void ActualiserVueParente();

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void OuvrirSaisie(TTarifCompose* Tarif, bool Modification, TJour DateMin);
  bool FCadre;
};

// The form: its main panel docked into a host's panel.
class TFicheAffichageTarifArticle : public TVueTarifArticle {
  Q_OBJECT
public:
  explicit TFicheAffichageTarifArticle(QWidget* AOwner = nullptr);

  static constexpr const char* Titre = " Evolutions du tarif de l'article sélectionné : ";

  // Each stores its key and rebuilds when it changed.
  void SetTableTarif(TTableTarifCompose* Table);
  void SetArticle(int32_t Id);
  void SetSaison(int32_t Id);
  void SetTarifParPersonne(int32_t Id);
  void SetAvecActivation(bool Valeur);
  // The display table filled again with the current keys, the list and the
  // buttons refreshed (nothing without table).
  void Actualiser();
  // Twice the list's bevel plus the reference widths of the columns.
  int32_t GetLargeurListe() const;
  // The "Date" column takes what the other columns leave of the panel.
  void RetaillerInterface();

protected:
  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void ListeTarifSurSelection() override;
  void Reconstruire() override { Actualiser(); }
};

// Creates the form into the variable and docks its main panel into the
// panel; LibererTarifArticle gives the panel back and frees the form
// (nothing when the variable is nullptr).
void AfficherTarifArticle(TFicheAffichageTarifArticle*& Fiche, QWidget* Panel);
void LibererTarifArticle(TFicheAffichageTarifArticle*& Fiche);

// Views 30101000 (accommodation tariffs, with activation) and 30301000.
void EnregistrerTarifArticle(TTableVues& Table);

// The rate view of a service's dated tariffs (the base's service tariffs)
// made in the service dialog's panel, which it fills; the caller frees it.
QWidget* CreerVueTarifPrestation(QWidget* Panneau, int32_t IdPrestation);

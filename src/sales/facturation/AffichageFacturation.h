#pragma once
// The "Facturation" page of the sale editor: the grid of what the sale's
// current invoice bills (TTableAffFacturation), the totals strip under it,
// and the group boxes of the actions that change the billing (extra
// supplements, gift boxes, packages, partner share, discounts). The page
// keeps nothing but its rows: every action goes to the model
// (ActionsFacturation.h), then the rows are rebuilt from the sale's current
// invoice, which may be a new one when the shown one was validated. One
// global instance, docked into the editor's display panel; the quick-sale
// screen shows it in its simplified mode.

#include <QWidget>
#include <functional>
#include <vector>

#include "LibKOVA/controls/KOVAListe.h"
#include "sales/facturation/AffFacturation.h"

class QGroupBox;
class QLabel;
class QRect;
class TBtnGraphique;
class TKOVAListe;
class TVente;
struct TPagesVente;

class TFrameAffichageFacturation : public QWidget {
  Q_OBJECT
public:
  // The grid's columns, whether shown or not.
  enum TColonneFacturation : int {
    ColLibelle,
    ColFacturee,  // not in simplified mode
    ColForfait,   // not in simplified mode
    ColQuantite,
    ColTotal,
    ColRemiseFixe,
    ColRemiseTaux,
    ColRemiseTotal,
    ColDu,
    ColCoffret,            // with gift boxes
    ColPartenaireTaux,     // with partners
    ColPartenaireMontant,  // with partners
    ColPartenaireNet,      // with partners
  };

  explicit TFrameAffichageFacturation(QWidget* AOwner = nullptr);
  ~TFrameAffichageFacturation() override;

  static void Ancrer(QWidget* Hote);
  static void Liberer();
  static TFrameAffichageFacturation* Instance();

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelResume = nullptr;
  QLabel* PanelTitreFacturation = nullptr;
  TKOVAListe* ListeFacturation = nullptr;
  QWidget* ListeTotaux = nullptr;
  QWidget* PanelInfo = nullptr;
  QGroupBox* GBSupplement = nullptr;
  QGroupBox* GBCoffret = nullptr;
  QGroupBox* GBForfait = nullptr;
  QGroupBox* GBPartenaire = nullptr;
  QGroupBox* GBRemise = nullptr;
  TBtnGraphique* BtnAjouterSupp = nullptr;
  TBtnGraphique* BtnSupprimerSupp = nullptr;
  TBtnGraphique* BtnModifierSupp = nullptr;
  TBtnGraphique* BtnModifierCoffret = nullptr;
  TBtnGraphique* BtnAjouterForfait = nullptr;
  TBtnGraphique* BtnEnleverForfait = nullptr;
  TBtnGraphique* BtnModifierPartenaire = nullptr;
  TBtnGraphique* BtnModifierRemise = nullptr;

  TTableAffFacturation Table;
  TVente* Vente = nullptr;  // not owned
  uint8_t Verrouillee = 0;
  bool ModeSimplifie = false;
  // The columns shown, in order (a display number gives its column).
  std::vector<TColonneFacturation> Colonnes;

  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> SurDebutEdition;
  std::function<void(QObject* Sender)> SurFinEdition;

  // Nothing for the sale shown; else its current invoice, its lock and the
  // rows.
  void SetVente(TVente* AVente);
  void SetModeSimplifie(bool Simplifie);
  // The rows of the sale's current invoice, the totals and the buttons.
  void Actualiser();
  // The widths of the shown columns, summed.
  int LargeurListe() const;
  // The row selected, nullptr when none.
  TAffFacturation* LigneSelectionnee() const { return Table.LigneSelectionnee(); }
  // The display number of a column, -1 when it is not shown.
  int NumeroColonne(TColonneFacturation C) const;

  void FrameResize();
  void PanelInfoResize();
  void ListeFacturationSurSelection();
  // The quantity's arrows: whether one acts on the data row, and its click.
  bool ListeFacturationSurUpDownActif(int Ligne, TypeUpDown Sens);
  void ListeFacturationSurClickUpDown(int Ligne, TypeUpDown Sens);
  void BtnAjouterSuppMouseUp();
  void BtnSupprimerSuppMouseUp();
  void BtnModifierSuppMouseUp();
  void BtnModifierCoffretMouseUp();
  void BtnAjouterForfaitMouseUp();
  void BtnEnleverForfaitMouseUp();
  void BtnModifierPRTMouseup();
  void BtnModifierRemiseMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerColonnes();
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotaux();
  // A click in a cell: billing, package, partner rate.
  void Cliquer(int Colonne, int Ligne);
  // The in-place edit of a discount or gift-box cell.
  void EditerCellule(TColonneFacturation C, const QRect& Rect, int Ligne);
  // The text kept by the cell's editor read and applied to its row.
  void ValiderCellule(TColonneFacturation C, int Ligne, const QString& Texte);
  // After an action: when it changed the model, the rows again and the
  // host told.
  void Terminer(bool Modifie);
  friend class TTotauxFacturation;
};

// The page's entry in the sale editor (set at start).
void InstallerPageFacturation(TPagesVente& Pages);

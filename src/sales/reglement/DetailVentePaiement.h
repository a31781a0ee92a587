#pragma once
// The settlement page of the sale editor ("Caisse"): whether the sale is
// settled and what it still owes, the deposit asked (a fixed amount or a
// percentage) with its estimate and the switch that suspends its alert,
// the credit notes of an over-payment with the two credit-note actions, the
// guest's customer invoices and free credit notes, and the sale's payments
// (TFrameListePaiement). The page keeps nothing of its own: every refresh
// reads the model again. One global instance, docked into the editor's
// display panel.

#include <QWidget>
#include <functional>
#include <vector>

#include "sales/EnteteListe.h"
#include "sales/reglement/AffFactureClient.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TEditMasque;
class TFrameListePaiement;
class TKOVAListe;
class TVente;
struct TPagesVente;

// The guest's invoices and free credit notes, with their totals under the
// amount columns.
class TFrameListeFactureClient : public QWidget {
  Q_OBJECT
public:
  explicit TFrameListeFactureClient(QWidget* AOwner = nullptr);
  ~TFrameListeFactureClient() override;

  QLabel* PanelTitreFacture = nullptr;
  TKOVAListe* ListeFacture = nullptr;
  QLabel* LabelTotaux = nullptr;
  QWidget* ListeTotaux = nullptr;

  TTableAffFactureClient Table;
  TVente* Vente = nullptr;  // not owned

  // Nothing for the sale shown; else the rows of its guest.
  void SetVente(TVente* AVente);
  // The rows of the guest of the sale shown, again.
  void Actualiser();
  // The widths of the grid's columns, summed.
  int LargeurListe() const;
  void FrameResize();

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotaux();
  friend class TTotauxFactureClient;

  // The columns, their widths from the grid's font.
  std::vector<TColonneGrille> Colonnes;
};

class TFrameDetailVentePaiement : public QWidget {
  Q_OBJECT
public:
  explicit TFrameDetailVentePaiement(QWidget* AOwner = nullptr);

  static void Ancrer(QWidget* Hote);
  static void Liberer();
  static TFrameDetailVentePaiement* Instance();

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelInfos = nullptr;
  QWidget* PanelFactures = nullptr;
  QWidget* PanelListeFacturation = nullptr;
  TFrameListePaiement* FrameListePaiement = nullptr;
  TFrameListeFactureClient* FrameListeFactureClient = nullptr;

  QLabel* PanelTitreSolde = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* LabelImpaye = nullptr;
  QLabel* PanelSoldeImpaye = nullptr;
  QLabel* LabelDuPartenaire = nullptr;  // what the partner still owes
  QLabel* PanelDuPartenaire = nullptr;
  QLabel* PanelTitreAcompte = nullptr;
  QLabel* LabelAccompteNumeraire = nullptr;
  TEditMasque* EditAcompteFixe = nullptr;
  QLabel* LabelAcomptePourcent = nullptr;
  TEditMasque* EditAcomptePourcent = nullptr;
  QLabel* LabelPourcent1 = nullptr;
  QLabel* LabelEstimation = nullptr;
  QCheckBox* CBAlerteSuspendue = nullptr;
  QLabel* PanelTitreAvoir = nullptr;
  QLabel* LabelTropPercu = nullptr;
  QLabel* PanelTropPercu = nullptr;
  QLabel* LabelAvoirActif = nullptr;
  QLabel* PanelAvoirActif = nullptr;
  QLabel* LabelAvoirPassif = nullptr;
  QLabel* PanelAvoirPassif = nullptr;
  QLabel* LabelAvoirEnAttente = nullptr;
  QLabel* PanelAvoirNonSole = nullptr;
  QPushButton* BtnCreerAvoir = nullptr;
  QPushButton* BtnSolderAvoir = nullptr;

  TVente* Vente = nullptr;  // not owned

  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> SurDebutEdition;
  std::function<void(QObject* Sender)> SurFinEdition;

  // Nothing for the sale shown; else the sale to both lists and everything
  // refreshed.
  void SetVente(TVente* AVente);
  // Both lists, the deposit, the balance, the credit notes and the alert
  // switch, from the model.
  void Actualiser();

  void FrameResize();
  void BtnCreerAvoirMouseUp();
  void BtnSolderAvoirMouseUp();
  void CBAlerteSuspendueMouseUp();
  // A "," or "." typed is the decimal comma (True when the key was one).
  bool EditAcompteKeyPress(TEditMasque* Edit, QEvent* E);
  void EditAcompteFixeKeyUp();
  void EditAcomptePourcentKeyUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void ActualiserAcompte();
  void ActualiserSolde();
  void ActualiserAvoirs();
  void AcompteSaisi(TEditMasque* Edit, bool Pourcentage);
  void Modifie();
};

// The page's entry in the sale editor (set at start).
void InstallerPageCaisse(TPagesVente& Pages);

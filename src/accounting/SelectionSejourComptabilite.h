#pragma once
#include <QWidget>
#include <functional>

#include "accounting/AffEcritureVente.h"

class QGroupBox;
class QLabel;
class QRect;
class TBtnGraphique;
class TFicheAffichageExercice;
class TKOVAListe;
class TVente;
struct TPagesVente;

// The sale editor's accounting page: the entries derived from the sale,
// grouped by journal, its lettering code, its customer account and its
// fiscal year; the user may give the sale another customer account or
// fiscal year. One global instance, docked into the editor's display panel.
class TFicheSelectionSejourComptabilite : public QWidget {
  Q_OBJECT
public:
  static constexpr int LargeurLettrage = 180;
  // The grid's six columns: account number, account label, journal, VAT
  // rate, debit, credit.
  enum : int { ColNumero = 0, ColLibelle = 1, ColJournal = 2, ColTVA = 3, ColDebit = 4, ColCredit = 5 };

  // FormCreate: the entry table, the fiscal-year selector, the grid's
  // columns bound to the table.
  explicit TFicheSelectionSejourComptabilite(QWidget* AOwner = nullptr);
  // FormDestroy.
  ~TFicheSelectionSejourComptabilite() override;

  // Creates the page when there is none, and docks its main panel.
  static void Ancrer(QWidget* Hote);
  // Undocks and frees the page; nothing when there is none.
  static void Liberer();
  // The page, nullptr when none.
  static TFicheSelectionSejourComptabilite* Instance();

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelTop = nullptr;
  QWidget* PanelExercice = nullptr;
  QGroupBox* GBExercice = nullptr;
  QWidget* PanelCompte = nullptr;
  QGroupBox* GBCompte = nullptr;
  QLabel* LabelCompte = nullptr;
  TBtnGraphique* BtnCompteClient = nullptr;
  QGroupBox* GBLettrage = nullptr;
  QLabel* LabelLettrage = nullptr;
  QWidget* PanelEcriture = nullptr;
  QWidget* PanelEcritureFacture = nullptr;
  QLabel* PanelTitreEcriture = nullptr;
  TKOVAListe* ListeMouvement = nullptr;

  TVente* Vente = nullptr;  // not owned
  TTableAffEcritureVente Ecritures;
  TFicheAffichageExercice* Selecteur = nullptr;
  std::function<void(QObject* Sender)> SurModification;

  // Nothing for the sale shown; else its fiscal year, entries and header.
  void SetVente(TVente* AVente);
  void ActualiserEntete();
  // The label column takes the width the other five leave.
  void AjusterColonnes();
  void PanelTopResize();
  // The fiscal year picked becomes the sale's.
  void ExerciceChange(QObject* Sender);
  // "Modifier...": another customer account for the sale, and as asked
  // for its guest and the guest's other sales.
  void BtnCompteClientMouseUp();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerEntete(const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(const QRect& Rect, int Colonne, int Ligne);
};

// The page's entry in the sale editor (set at start).
void InstallerPageComptabilite(TPagesVente& Pages);

#pragma once
// The modal window "Audit des paiements :": the payment audit entries of
// the working period, one row each, sortable by any of the nine columns
// with a click on its header. "Modifier les dates..." changes the working
// period as the other lists do; the window changes nothing else.

#include <QDialog>

#include "sales/reglement/AffAuditPaiement.h"

class QLabel;
class QPushButton;
class TKOVAListe;
class TKOVASpeedButton;

class TFicheAuditPaiement : public QDialog {
  Q_OBJECT
public:
  explicit TFicheAuditPaiement(QWidget* AOwner = nullptr);
  ~TFicheAuditPaiement() override;

  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  TKOVAListe* ListeAudit = nullptr;
  QPushButton* BtnFermer = nullptr;
  TTableAffAuditPaiement* Table = nullptr;

  void FormCreate();
  void FormDestroy();
  void ListeAuditSurTriChange(int Colonne);
  // The rows and the title again, from the open base.
  void Actualiser();
  void BtnModifierDatesClick();

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// The title of the window's list: " Historique des paiements du " + first
// day + " au " + last day of the working period (UTF-8).
std::string TitreAuditPaiement(int32_t Debut, int32_t Fin);

// Fills the entry of the audit window.
struct TServicesEcrans;
void InstallerAuditPaiement(TServicesEcrans& Services);

#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "reports/QRComposite.h"

class QComboBox;
class QPrinter;
class TKOVABitBtn;
class TQRPlanning;
class TTableHebergement;

// A range of whole months: its first day is the 1st of a month, its last
// day the last day of a month, never before the first. Each choice of a
// month or a year keeps the range whole and in order.
struct TPlageMois {
  TJour DateDebut = 0;
  TJour DateFin = 0;

  // The month of the day.
  static TPlageMois DuMois(TJour Jour);
  // A start month (1 to 12) or year: the 1st of it; the end moved to the
  // last day of that month when it was before.
  void ChoisirDebut(int Annee, int Mois);
  // An end month or year: its last day; the start moved to the 1st of
  // that month when it was after.
  void ChoisirFin(int Annee, int Mois);
  // The months from the start's to the end's, both counted.
  int NombreMois() const;
};

// The lines of a printed month: the days' line, one per unit, and the
// three meal lines with the meals module.
int32_t LignesParMois(int32_t NbHebergements, bool AvecRepas);

// "Sélectionner les dates à imprimer...": a range of whole months, printed
// as one job of monthly plannings of the units (of the planning's kind
// when one is chosen).
class TFicheImpressionPlanning : public QDialog {
  Q_OBJECT
public:
  explicit TFicheImpressionPlanning(QWidget* AOwner = nullptr);
  ~TFicheImpressionPlanning() override;

  TJour DateDebut = 0;
  TJour DateFin = 0;
  // The units printed: the base's, referred to only.
  std::unique_ptr<TTableHebergement> Hebergements;
  int32_t Compteur = 0;     // the line being prepared
  int32_t TotalLignes = 0;  // lines per printed month

  QComboBox* ComboMoisDebut = nullptr;
  QComboBox* ComboAnDebut = nullptr;
  QComboBox* ComboMoisFin = nullptr;
  QComboBox* ComboAnFin = nullptr;
  TKOVABitBtn* BtnImprimer = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  TQRCompositeReport QRCompositeReport;
  // The printed months, freed with the dialog.
  std::vector<std::unique_ptr<TQRPlanning>> Rapports;
  // The printer of the preview (tests give one that writes a file).
  QPrinter* Imprimante = nullptr;

  // The range shown: month - 1 in the month combos, year - first year in
  // the year combos; the end's month combo lists the end's year.
  void AfficherPlage();
  void ComboMoisDebutChange();
  void ComboAnDebutChange();
  void ComboMoisFinChange();
  void ComboAnFinChange();
  // The units chosen, then the job shown in the preview.
  void BtnImprimerMouseUp();
  // The units of the base, in Id order, of the planning's kind when one is
  // chosen.
  void RemplirHebergements();
  void QRCompositeReportAddReports();
  void IntialiserImpressionPlanning();
  void PreparerLigne(TQRPlanning& Rapport, bool& MoreData);
  // The whole job into a PDF file (when the path is empty, the PDF save
  // dialog proposing the first month's title); True when written.
  bool ExporterPDF(const QString& Chemin = QString());

  int PremiereAnnee() const { return FPremiereAnnee; }
  int DerniereAnnee() const { return FDerniereAnnee; }

private:
  void ChoisirDebut();
  void ChoisirFin();
  int FPremiereAnnee = 0;
  int FDerniereAnnee = 0;
  bool FSynchro = false;
};

// The month the general planning's print starts from: in week view the
// month of the grid's first day + 7 x the tab index, else the month (tab
// index + 1) of the planning's year. Its first day.
TJour MoisImpressionPlanning(bool Semaine, TJour PremierJourGrille, int Onglet, int Annee);

// The dialog on the month of the day, shown modally.
void ImprimerPlanning(TJour Jour);

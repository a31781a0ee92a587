#pragma once
#include <QWidget>
#include <memory>

#include "planning/AffSejour.h"

class QLabel;
class QRect;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableVues;

// "Liste des séjours" (view 40900000): the stays arriving in the working
// period, one row each, grouped by the clicked column with subtotals, the
// totals strip with the two occupancy rates under it, and the commands on
// the selected stays: the sale editor, deletion, the working period, the
// printout, the text export and the charts. Every decision is the display
// table's (Table); this form builds its controls and copies the table onto
// them.
class TFicheListeSejour : public QWidget {
  Q_OBJECT
public:
  explicit TFicheListeSejour(QWidget* AOwner = nullptr);
  ~TFicheListeSejour() override;

  static constexpr int HauteurLigne = 18;
  static constexpr int LargeurLibelleTotaux = 150;
  static constexpr const char* ConseilTauxHebergement =
      "KOVA calcule le rapport entre le nombre d'hébergements occupés et le nombre total d'hébergements sur la "
      "période affichée,\r\nen tenant compte des périodes de fermeture et des indisponibilités de chaque "
      "hébergement.";
  static constexpr const char* ConseilTauxPersonnes =
      "KOVA calcule le rapport entre le nombre d'occupants réel et le nombre maximum d'occupants possible sur la "
      "période affichée,\r\nen tenant compte des périodes de fermeture et des indisponibilités de chaque "
      "hébergement.";

  TTableAffSejour Table;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVAListe* ListeSejour = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  TKOVASpeedButton* BtnStatistiques = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;

  // The title, the table filled again from the open base, both lists
  // rebuilt, the buttons.
  void Actualiser();
  void ActualiserBoutons();
  void ListeSejourSurSelection();
  void ListeSejourSurTriChange(int Colonne);
  // "Modifier..." and the double click: the sale editor on the selection.
  void BtnModifierMouseUp();
  void SupprimerSelection();
  void BtnModifierDatesMouseUp();
  void Imprimer();
  void BtnExporterMouseUp();
  void BtnStatistiquesMouseUp();
  void ToutSelectionner();
  // The printout of the list as it stands (title, columns, rows in the
  // list's order, totals).
  std::unique_ptr<TQRListe> ConstruireImpression() const;
  void PanelPrincipalResize();

  // The texts of the totals strip's cells (UTF-8): row 0 the totals, row 1
  // the rates; column 0 the labels.
  QString TexteTotal(int Colonne, int Ligne) const;

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  void CreerColonnes();
  // A shown column number of the list (or of the strip, less its label
  // column) to a column of the table.
  TColonneSejour Colonne(int Visible) const { return ColonneInterne(Visible, Table.AvecRepas); }
  void DessinerEntete(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
  void ListeTotauxSurMouseMove(int Colonne, int Ligne);
  bool FColonnesAvecRepas = false;
};

// The list on show, nullptr when none.
TFicheListeSejour* FicheListeSejour();

void EnregistrerListeSejour(TTableVues& Table);

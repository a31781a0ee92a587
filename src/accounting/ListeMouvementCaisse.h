#pragma once
// The cash screen (view 40500000): the cash statement of the base's working
// period, month by month with the balance brought forward and carried, and
// the commands to add, open or delete a manual cash movement, open the sale
// or expense behind a row, change the period, print, export to PDF or to a
// text file.
#include <memory>

#include "accounting/AffMouvementCaisse.h"
#include "accounting/VueTresorerie.h"

class QPushButton;
class TKOVASpeedButton;
class TQRListe;
class TTableVues;

class TFicheListeMouvementCaisse : public TVueTresorerie {
  Q_OBJECT
public:
  explicit TFicheListeMouvementCaisse(QWidget* AOwner = nullptr);
  ~TFicheListeMouvementCaisse() override;

private:
  // The table shown, held should the file go first; whether it is the
  // open file's kept one.
  std::shared_ptr<TTableAffMouvementCaisse> FTenue;
  bool FGardee = false;

public:
  // The cash statement shown: the open file's kept one (the screen's own
  // without a file), filled again only when the base or the working period
  // moved since.
  TTableAffMouvementCaisse& Table;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  TKOVAListe* ListeCaisse = nullptr;

  void FormCreate();
  void FormDestroy();
  void InitialiserColonnes();
  // Title, rows with month rows, grid scrolled to the selection, buttons.
  void Actualiser();
  // A movement row selected / the row of a manual movement selected.
  bool ModificationPossible() const;
  bool SuppressionPossible() const;
  void ListeCaisseSurSelection();
  void BtnAjouterMouseUp();
  // The editor of the selected row's record; refreshed when it answers True.
  bool ModifierSelection();
  // The selected manual movement deleted after the question.
  void SupprimerSelection();
  void BtnModifierDatesMouseUp();
  void BtnExporterMouseUp() { ExporterTexte(7); }
  void ConfigurerImpression(TQRListe& Liste);
  std::unique_ptr<TQRListe> PreparerImpression() override;

protected:
  std::string TexteCellule(const TKOVAArticle& Ligne, int Colonne) const override;
  TStyleLigne StyleLigne(const TKOVAArticle& Ligne) const override;
  bool CelluleSurBande(const TKOVAArticle&, int Colonne) const override { return Colonne >= 4; }
  void DoubleClicCellule(int, int) override { ModifierSelection(); }
  void PanelPrincipalResize() override;

private:
  const TAffMouvementCaisse* Choisie() const;
  // The piece behind the selected row; none on a month row.
  TPiece PieceChoisie() const;
};

// The screen of view 40500000 while it is shown, nullptr else.
TFicheListeMouvementCaisse* FicheListeMouvementCaisse();

void EnregistrerListeMouvementCaisse(TTableVues& Table);

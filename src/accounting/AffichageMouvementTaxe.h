#pragma once
// The VAT movements view ("Liste des taxes"), docked in the right-hand
// panel of the VAT statements screen: the amounts subject to VAT and the
// VAT of the base's first selected VAT statement, sorted by any column
// (subtotals by document, nature or rate), their totals, and the commands
// to open the sales or expenses behind the selected rows, print, export to
// PDF or to a text file.
#include <memory>

#include "accounting/AffTaxe.h"
#include "accounting/VueTresorerie.h"

class TQRListe;

class TFicheAffichageMouvementTaxe : public TVueTresorerie {
  Q_OBJECT
public:
  explicit TFicheAffichageMouvementTaxe(QWidget* AOwner = nullptr);
  ~TFicheAffichageMouvementTaxe() override;

private:
  // The table shown, held should the file go first; whether it is the
  // open file's kept one.
  std::shared_ptr<TTableAffTaxe> FTenue;
  bool FGardee = false;

public:
  // The VAT rows shown: the open file's kept ones of the selected VAT
  // statement (the view's own without a file), sorted by the first column
  // when the view is made.
  TTableAffTaxe& Table;
  TKOVAListe* ListeTaxe = nullptr;

  // The rows of the selected statement: the kept ones, filled again only
  // when the base or the statement selected moved since.
  void RemplirTable();

  void FormCreate();
  void FormDestroy();
  void InitialiserColonnes();
  // The grid's full width: what the statements screen gives the view.
  int LargeurNecessaire() const { return LargeurGrille(); }
  // Title, both grids, the selection carried over.
  void Actualiser();
  void ListeTaxeSurSelection();
  // The base's selections of sales and expenses follow the selected rows.
  void SynchroniserSelection();
  void ListeTaxeSurTriChange(int Colonne);
  // The sale editor, then the expense editor, on what the rows selected.
  bool ModifierSelection();
  void BtnExporterMouseUp() { ExporterTexte(6); }
  void PlacerTotaux() { PanelPrincipalResize(); }
  void ConfigurerImpression(TQRListe& Liste);
  std::unique_ptr<TQRListe> PreparerImpression() override;
  void PanelCommandeResize() override;

protected:
  std::string TexteCellule(const TKOVAArticle& Ligne, int Colonne) const override;
  TStyleLigne StyleLigne(const TKOVAArticle& Ligne) const override;
  bool CelluleSurBande(const TKOVAArticle&, int Colonne) const override { return Colonne >= 5 && Colonne != 7; }
  std::vector<std::string> TextesTotaux() const override;
  int RetraitTexte(const TKOVAArticle& Ligne, int Colonne) const override;
  QColor CouleurTotal(int Colonne) const override;
  void DessinerCelluleExtra(TKOVAListe* S, const QRect& Rect, const TKOVAArticle& Ligne, int Colonne) override;
  void SignatureCelluleExtra(const TKOVAArticle& Ligne, int Colonne, std::string& Signature) const override;
  void DoubleClicCellule(int, int) override { ModifierSelection(); }
};

// The view docked into a panel of the screen that owns it (made when Vue is
// nullptr), given back and freed (nothing without one), and refilled.
void AfficherMouvementTaxe(TFicheAffichageMouvementTaxe*& Vue, QWidget* Hote);
void LibererMouvementTaxe(TFicheAffichageMouvementTaxe*& Vue);
void ActualiserMouvementTaxe(TFicheAffichageMouvementTaxe* Vue);

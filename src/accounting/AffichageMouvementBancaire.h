#pragma once
// The bank movements view (view 40601000), the child of the bank
// statements screen: what went through the base's first selected bank
// statement, with invoice numbers, reconciliation marks, the running
// position from the balance carried in and the totals, and the commands to
// add, open or delete a manual movement, open the document behind a row,
// tick a row, print, export to PDF or to a text file.
#include <memory>

#include "accounting/AffMouvementBancaire.h"
#include "accounting/VueTresorerie.h"

class TQRListe;
class TReleveBancaire;
class TTableVues;

class TFicheAffichageMouvementBancaire : public TVueTresorerie {
  Q_OBJECT
public:
  explicit TFicheAffichageMouvementBancaire(QWidget* AOwner = nullptr);
  ~TFicheAffichageMouvementBancaire() override;

  static constexpr int ColonnePointe = 8;

private:
  // The table shown, held should the file go first; whether it is the
  // open file's kept one.
  std::shared_ptr<TTableAffMouvementBancaire> FTenue;
  bool FGardee = false;

public:
  // The movements shown: the open file's kept ones (the view's own without
  // a file) of the statement looked at last, filled again only when the
  // base or the statement selected moved since; the marks and the selection
  // read again from the base's when shown.
  TTableAffMouvementBancaire& Table;
  TKOVAListe* ListeMouvement = nullptr;

  void FormCreate();
  void FormDestroy();
  void InitialiserColonnes();
  // The grid's full width + 4: what the statements screen gives the view.
  int LargeurNecessaire() const { return LargeurGrille() + 4; }
  // The rows of the first selected statement, both grids, the buttons.
  void Actualiser();
  // The rows of the statement: the kept ones, filled again only when the
  // base or the statement moved since.
  void RemplirTable(const TReleveBancaire& Releve);
  void ListeMouvementSurSelection();
  // The row's mark flipped (nothing on a position row), the grid back at
  // its top row.
  void BasculerPointe(int Ligne);
  bool ModifierSelection();
  void BtnAjouterMouseUp();
  void BtnSupprimerMouseUp();
  void BtnExporterMouseUp() { ExporterTexte(8); }
  void ConfigurerImpression(TQRListe& Liste);
  std::unique_ptr<TQRListe> PreparerImpression() override;

protected:
  std::string TexteCellule(const TKOVAArticle& Ligne, int Colonne) const override;
  TStyleLigne StyleLigne(const TKOVAArticle& Ligne) const override;
  bool CelluleSurBande(const TKOVAArticle&, int Colonne) const override { return Colonne >= 5; }
  std::vector<std::string> TextesTotaux() const override;
  int RetraitTexte(const TKOVAArticle& Ligne, int Colonne) const override;
  void DessinerCelluleExtra(TKOVAListe* S, const QRect& Rect, const TKOVAArticle& Ligne, int Colonne) override;
  bool DessinerEnteteExtra(TKOVAListe* S, const QRect& Rect, int Colonne) override;
  void SignatureCelluleExtra(const TKOVAArticle& Ligne, int Colonne, std::string& Signature) const override;
  void DoubleClicCellule(int Colonne, int Ligne) override;
  void ImprimerCelluleExtra(TQRListe& L, const TKOVAArticle& Ligne, int Colonne) override;

private:
  // The piece behind the selected row; none on a position row.
  TPiece PieceChoisie() const;
  void ActualiserBoutons();
  // The display node above the view (the statements screen) refreshed, or
  // the view alone without one.
  void ActualiserPere();
};

// The screen of view 40601000 while it is shown, nullptr else.
TFicheAffichageMouvementBancaire* FicheAffichageMouvementBancaire();

void EnregistrerAffichageMouvementBancaire(TTableVues& Table);

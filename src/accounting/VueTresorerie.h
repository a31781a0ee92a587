#pragma once
// What the cash, bank movements and VAT movements views share: a title
// over a grid of their display table's rows, painted by what each row says
// (plain, or bold on a coloured band written once across its first
// columns), the totals under the amount columns when the view has some,
// and the command strip (add, modify, delete, print, PDF, export). Each
// view gives its columns, its texts, its fill and its commands.
#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/BoutonsListes.h"

class QLabel;
class TDepense;
class TKOVAArticle;
class TKOVAListe;
class TKOVASpeedButton;
class TMouvementCompte;
class TNaturePaiement;
class TQRListe;
class TTableArticle;
class TVente;

class TVueTresorerie : public QWidget, public TBoutonsListe {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;
  static inline const QColor JaunePale{0xFF, 0xFF, 0xA6};

  struct TColonne {
    const char* Titre;      // UTF-8
    const char* SousTitre;  // UTF-8, "" for none
    int Largeur;
    int Alignement;  // 0 left, 1 right, 2 centre
  };
  // How a row is painted.
  struct TStyleLigne {
    bool Bande = false;     // bold on Fond, its band text across the first columns
    int ColonnesBande = 0;  // how many columns the band text covers
    std::string TexteBande;
    QColor Fond = Qt::white;
    QColor Texte = Qt::black;
  };

  TVueTresorerie(std::vector<TColonne> Colonnes, int LignesEntete, bool AvecTotaux, QWidget* AOwner);
  ~TVueTresorerie() override;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* PanelTotaux = nullptr;
  QLabel* LabelTotaux = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QWidget* PanelBouton = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelExport = nullptr;
  TKOVAListe* Grille = nullptr;
  // The PDF export's save dialog proposing a file named after the
  // document: the chosen file, empty when cancelled.
  std::function<QString(QWidget* Parent, const QString& NomDocument)> SaveDialog;

  // The grid's full width with its vertical scroll bar.
  int LargeurGrille() const;
  // The row shown at a data row of the grid.
  const TKOVAArticle* LigneGrille(int Ligne) const;
  // The grid and the totals brought up to date, scrolling to the
  // selection: only their cells whose look moved are repainted.
  void ActualiserGrilles();
  // The preview of the printed list; the same to a PDF file chosen.
  void Imprimer();
  void BtnPDFMouseUp();
  // "Exporter vers...": the text export of that kind.
  void ExporterTexte(uint8_t Genre);

  virtual void PanelPrincipalResize();
  virtual void PanelCommandeResize();

  // The view's own parts.
  virtual std::unique_ptr<TQRListe> PreparerImpression() = 0;

protected:
  std::vector<TColonne> Colonnes;
  // The columns that show pieces: as wide as the widest piece of the rows
  // (LargeurPieces.h), their own width at least.
  std::vector<int> ColonnesPieces;
  // Beside its right-aligned columns (figures), the columns whose every
  // text shows whole (a payment's nature): as wide as their widest text
  // (its indent included) and, under the totals, their total.
  std::vector<int> ColonnesEntieres;
  // The first column under which the totals stand.
  int PremiereColonneTotal = 0;
  virtual std::string TexteCellule(const TKOVAArticle& Ligne, int Colonne) const = 0;
  virtual TStyleLigne StyleLigne(const TKOVAArticle& Ligne) const = 0;
  // Whether a banded row writes the cell's own text (bold) too.
  virtual bool CelluleSurBande(const TKOVAArticle&, int) const { return false; }
  virtual std::vector<std::string> TextesTotaux() const { return {}; }
  virtual QColor CouleurTotal(int) const { return Qt::black; }
  virtual void DessinerCelluleExtra(TKOVAListe*, const QRect&, const TKOVAArticle&, int) {}
  // What DessinerCelluleExtra draws in that cell, as a signature: the
  // grid repaints a cell after a refresh only when what it shows moved.
  virtual void SignatureCelluleExtra(const TKOVAArticle&, int, std::string&) const {}
  // A nature of payment's icon, as a signature (none without one).
  static void SignatureIconeNature(const TNaturePaiement* Nature, std::string& Signature);
  // The room an icon takes at the left of a cell's text.
  virtual int RetraitTexte(const TKOVAArticle&, int) const { return 0; }
  // What a printed cell adds to its text (a picture).
  virtual void ImprimerCelluleExtra(TQRListe&, const TKOVAArticle&, int) {}
  // A double click on a data cell.
  virtual void DoubleClicCellule(int Colonne, int Ligne) = 0;
  // A header cell the view draws itself (a picture for its title): True
  // when it did.
  virtual bool DessinerEnteteExtra(TKOVAListe*, const QRect&, int) { return false; }

  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

  // What a row of the cash or bank movements stands for: a sale (through
  // its payment), an expense or a manual movement; none on a band row.
  struct TPiece {
    TVente* Vente = nullptr;
    TDepense* Depense = nullptr;
    TMouvementCompte* Mouvement = nullptr;
  };
  // The grid's selected row made the table's only selection: that row,
  // nullptr when the grid has none.
  const TKOVAArticle* SelectionnerLigneGrille(TTableArticle& Table);
  // The piece selected in the base, alone, and the planning brought to a
  // sale's stays.
  static void SelectionnerPieceBase(const TPiece& Piece);
  // The piece's own editor (the sale editor, the expense editor, the
  // movement dialog): True when it changed something.
  static bool ModifierPiece(const TPiece& Piece);
  // A manual movement deleted after the question, the table's and the
  // grid's selections emptied first; Actualiser then refreshes the view
  // before the base is marked changed.
  void SupprimerMouvement(TTableArticle& Table, TMouvementCompte* Mouvement, const std::function<void()>& Actualiser);

  // The printed list's rows: every row of the table in index order, its
  // cells at their columns (cells 1 point right of the column's edge and 6
  // narrower), banded rows on their colour with the band text from the left
  // edge. Texte gives a cell's text by printed column.
  void RemplirImpression(TQRListe& L, const TTableArticle& Table,
                         std::function<std::string(const TKOVAArticle&, int)> Texte,
                         std::function<int(int)> Alignement);

private:
  std::vector<const char*> FTitres, FSousTitres;
  int FLignesEntete;
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  // What a data cell and a total show (the grids' SurSignatureCellule).
  void SignatureCellule(int Colonne, int Ligne, std::string& Signature) const;
  void SignatureTotal(int Colonne, std::string& Signature) const;
  // The totals' columns made, as many as there are totals (-1 before).
  int FColonnesTotaux = -1;
  // The widths the columns of pieces were made with.
  std::vector<int> FLargeursPieces;
  void AjusterColonnesPieces();
  // The widths the columns were made with, and the figures' and whole
  // texts' columns sized to them.
  std::vector<int> FLargeursPropres;
  void AjusterColonnesEntieres();
};

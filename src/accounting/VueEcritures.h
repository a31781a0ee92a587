#pragma once
// What the journal's entries view and the account's movements view share:
// the fiscal-year selector on top, the entry lines of the base's current
// fiscal year in a grid painted by line kind (piece header, entry, piece
// total) with the totals under it, and the commands on the document behind
// a line (add, modify, delete a manual movement, print, PDF, export). Each
// view gives its columns, its fill and its printout.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/BoutonsListes.h"

class QLabel;
class TEcriture;
class TFicheAffichageExercice;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;
class TTableEcriture;

class TVueEcritures : public QWidget, public TBoutonsListe {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  // One column of the grid and of the printout.
  struct TColonneEcriture {
    const char* Titre;      // UTF-8
    const char* SousTitre;  // UTF-8, "" for none
    int Largeur;
    int Alignement;  // 0 left, 1 right, 2 centre
  };

  // The view binds its table (LierTable) once made, and unbinds it from
  // the grid before it goes.
  TVueEcritures(std::vector<TColonneEcriture> Colonnes, const char* Titre, int HauteurExercice, QWidget* AOwner);
  ~TVueEcritures() override;

  // The columns that share the width the grid has beyond its columns' own
  // (the labels, so that they show whole); none by default.
  std::vector<int> ColonnesExtensibles;
  // The column that shows the entries' piece numbers: as wide as the
  // widest piece of the lines (LargeurPieces.h), which the table keeps,
  // its own width at least; none when -1.
  int ColonnePiece = -1;
  // The column that shows the entries' journals: as wide as the longest
  // name of the journals of the file, its own width at least; none when -1.
  int ColonneJournal = -1;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* PanelListe = nullptr;
  QLabel* PanelTitre = nullptr;
  QWidget* PanelTotaux = nullptr;
  QLabel* LabelTotaux = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelExport = nullptr;
  TKOVAListe* ListeMouvement = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  TFicheAffichageExercice* Selecteur = nullptr;
  // The save dialog of the PDF export ("Fichiers PDF (*.pdf)", extension
  // "pdf") proposing a file named after the document: the chosen file,
  // empty when cancelled.
  std::function<QString(QWidget* Parent, const QString& NomDocument)> SaveDialog;

  // The grid's full width + 4, and the vertical scroll bar's.
  int LargeurListe() const;
  // The selector docked, its change refilling the view.
  void DockerSelecteur();
  // Both grids read again, scrolling to the selection, only the cells
  // whose look moved repainted (all of them when the rows are not as many);
  // the commands' states.
  void ActualiserListes();
  // The line chosen in the grid becomes the table's only selected line and
  // its document the base's selection (its sale with stays, bookings and
  // guest, else its expense, else its movement); the planning date follows
  // the stays.
  void ListeMouvementSurSelection();
  // The editor of the selected line's document; refilled when it reports a
  // change.
  void Modifier();
  // The selected manual movement deleted after "Souhaitez vous supprimer la
  // sélection ?".
  void Supprimer();
  // The printed list in the preview; the same to a PDF file chosen.
  void Imprimer();
  void BtnPDFMouseUp();
  void PanelCommandeResize();
  void PanelPrincipalResize();

  // The view's own parts.
  virtual void Remplir() = 0;
  virtual void ActualiserBoutons() = 0;
  virtual void Ajouter() = 0;
  virtual std::unique_ptr<TQRListe> PreparerImpression() = 0;

  // One column of the printout: its width, header (UTF-8), the grid's
  // column whose text it prints, its total (Windows-1252).
  struct TColonneImpression {
    int Largeur;
    const char* Entete;
    int Grille;
    std::string Total;
  };
  // The printed list with the letterhead, its title and sub-title, its
  // columns and, line by line, the piece headers across the width, the
  // entries and the piece totals under their amounts.
  void PreparerLignesImpression(TQRListe& L, const std::string& Titre, const std::string& SousTitre,
                                const std::vector<TColonneImpression>& Imprimees);

protected:
  // The lines shown: the view's own, or one the open file keeps.
  TTableEcriture& Table() const { return *FTable; }
  // The table bound to the view and its grid (nothing when it is already).
  void LierTable(TTableEcriture& Table);
  std::vector<TColonneEcriture> Colonnes;
  // The text of an entry line's column, and whether the view has a
  // balance column (painted red on totals when not zero).
  virtual std::string TexteColonne(const TEcriture& Ligne, int Colonne) const = 0;
  virtual bool LettrageEnEntete() const = 0;
  virtual std::vector<std::string> TextesTotaux() const = 0;
  // What a column of figures (right-aligned, from the first amount on)
  // shows: one of the lines' amounts (TTableEcriture::TMontantLigne), whose
  // widest the table keeps; -1 for another figure, whose texts are those
  // TextesPossibles gives (Windows-1252, each with whether a piece's total
  // writes it), few whatever the lines.
  virtual int MontantColonne(int Colonne) const = 0;
  virtual std::vector<std::pair<std::string, bool>> TextesPossibles(int) const { return {}; }
  // The first column of the amounts (debit), where the totals start.
  int PremiereColonneMontant = 5;
  int ColonneSolde = -1;

  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  // What DessinerCellule and DessinerTotal draw from (the grids'
  // SurSignatureCellule).
  void SignatureCellule(int Colonne, int Ligne, std::string& S) const;
  // While the grid compares its cells (ActualiserListes) the rows stay as
  // they are: the header row signed last and its text.
  bool FSignaturesParLigne = false;
  mutable const TEcriture* FEnteteSignee = nullptr;
  mutable std::string FSignatureEntete;
  void SignatureTotal(int Colonne, std::string& S) const;
  // What the lines' signatures are made from, as the grid compares them:
  // moved with the table's lines or the base's postings stamp.
  uint64_t EstampilleCellules();
  std::pair<uint64_t, uint64_t> FSourcesCellules{0, 0};
  uint64_t FEstampilleCellules = 0;
  std::vector<const char*> FTitres, FSousTitres;
  // The totals' cells made (once: they follow the amount columns).
  bool FColonnesTotaux = false;
  // The width the column of pieces was made with (-1 before the first
  // lines).
  int FLargeurPiece = -1;
  void AjusterColonnePiece();
  // The same for the column of journals.
  int FLargeurJournal = -1;
  void AjusterColonneJournal();
  // The columns of amounts (right-aligned, from the first amount on) as
  // wide as their widest figure, the pieces' totals and the totals under
  // the grid included, their own width at least (kept here): measured
  // when the lines or what they read moved.
  std::vector<int> FLargeursMontants;
  bool FMontantsMesures = false;
  uint64_t FEstampilleMontants = 0;
  void AjusterColonnesMontants();
  TTableEcriture* FTable = nullptr;
};

#pragma once
// A statement page with two sides (the balance sheet, the income
// statement): the fiscal-year selector on top, the statement of year n and
// n-1 in a two-sided grid, and under it, per side, the commands that lay
// the statement out (add, modify, delete, move a heading down or up) with
// the printout and its PDF export. A click in a half of a row selects that
// side's heading; a double click opens it in the heading editor. The
// statements are kept with the open file (those of the last two fiscal
// years looked at): a page made, a year picked in the selector or a
// refresh computes the year's statement only when the base moved since it
// was computed (TSourceEcran), and each change of its headings computes it
// again. What differs between the
// statements (their columns, header, cells, headings, editor and printout)
// each statement's page gives through the virtual functions below.
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class TFicheAffichageExercice;
class TFicheSaisieRubrique;
class TKOVAArticle;
class TExercice;
class TKOVABase;
class TKOVAListe;
class TKOVASpeedButton;
class TQRRapport;
class TRubrique;
class TTableDataEtat;
class TTableRubrique;

class TFicheEtatDeuxCotes : public QWidget {
  Q_OBJECT
public:
  static constexpr int HauteurLigne = 20;

  // What sets one statement's page apart from the other's.
  struct TDescription {
    const char* NomObjet;
    // The side groups' titles and the suffixes of their buttons' names.
    std::array<const char*, 2> TitresCotes;
    std::array<const char*, 2> SuffixesCotes;
    // "Modifier" and "Supprimer" as each statement writes them.
    const char* TexteModifier;
    const char* TexteSupprimer;
    // The header rows above the data rows.
    int LignesEntete;
  };

  TFicheEtatDeuxCotes(const TDescription& Description, QWidget* AOwner);
  ~TFicheEtatDeuxCotes() override;

  QWidget* PanelPrincipal = nullptr;
  QWidget* PanelExercice = nullptr;
  QWidget* PanelCommande = nullptr;
  TKOVAListe* ListeBilan = nullptr;
  QGroupBox* GBActif = nullptr;
  QGroupBox* GBPassif = nullptr;
  // Per side: add, modify, delete, down, up.
  enum TCommande : int { cmdAjouter, cmdModifier, cmdSupprimer, cmdDescendre, cmdMonter, NombreCommandes };
  std::array<std::array<TKOVASpeedButton*, NombreCommandes>, 2> Commandes{};
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  // Under the grid, in red, when the statement has something to say of
  // its figures (hidden otherwise).
  QLabel* LabelAvertissement = nullptr;
  TFicheAffichageExercice* SelecteurExercice = nullptr;

  void CreerColonnes();
  // The selector's title, the grid repainted, the commands' states.
  void Actualiser();
  // The statement of the current fiscal year bound to the page and brought
  // up to date (a change made elsewhere, another year), then redrawn.
  void ActualiserDonnees();
  void PanelPrincipalResize();
  // b, the width of an amount column.
  int LargeurColonne() const;
  // A click on a cell (Ligne: the grid's row, the header rows first).
  void SelectionnerCellule(int Colonne, int Ligne);
  void ListeBilanSurMouseUp(int Colonne, int Ligne) { SelectionnerCellule(Colonne, Ligne); }
  // A blank heading at the end of the side, opened in the editor.
  void AjouterRubrique(uint8_t Cote);
  // The heading in the editor, in modification mode; nothing for nullptr.
  void ModifierRubrique(TRubrique* Rubrique);
  void ModifierSelection(uint8_t Cote);
  void SupprimerRubrique(uint8_t Cote);
  void MonterRubrique(uint8_t Cote);
  void DescendreRubrique(uint8_t Cote);
  // The editor's report: the statement computed again when its level is not
  // 0, the page refreshed, the base marked modified.
  void RubriqueModifiee(QObject* Sender);
  // A year picked: the statement of the base's current year.
  void ExerciceChange();
  void BtnImprimerMouseUp();
  void BtnPDFMouseUp();

protected:
  // To be called at the end of the statement's own constructor, once its
  // table exists: the grid, the selector, the layout.
  void Construire();
  // To be called first in the statement's own destructor, while its table
  // still exists: the selector freed, the grid off the table.
  void Detacher();

  // The statement's rows and the base's headings of that statement.
  virtual TTableDataEtat& Donnees() const = 0;
  // The statement of the fiscal year bound as Donnees(): the open file's
  // kept one (the page's own without a file or year); AJour when it was
  // computed from the base as it is now.
  virtual void LierDonnees(TKOVABase* Base, const TExercice* Exercice, bool& AJour) = 0;
  // The statement bound computed from the base as it is now.
  virtual void DonneesCalculees(TKOVABase& Base) = 0;
  virtual TTableRubrique& Rubriques(TKOVABase& Base) const = 0;
  // The columns: their number, the side of each, which are labels, the
  // width of one for a panel width (of an amount column with no column).
  virtual int NombreColonnes() const = 0;
  virtual uint8_t CoteColonne(int Colonne) const = 0;
  virtual bool EstLibelle(int Colonne) const = 0;
  virtual int LargeurColonneGrille(int Largeur, int Colonne) const = 0;
  virtual int LargeurMontant(int Largeur) const = 0;
  // The header cells, drawn by the statement.
  virtual void DessinerEntete(TKOVAListe* S, const QRect& Cellule, int Colonne, int Ligne) = 0;
  // A data cell: its row's selected and bold flags on the column's side,
  // its text; False for a row of another kind.
  struct TCellule {
    bool Selectionnee = false;
    bool Gras = false;
    std::string Texte;  // Windows-1252
  };
  virtual bool LireCellule(const TKOVAArticle* Ligne, int Colonne, TCellule& Cellule) const = 0;
  // The heading of a side on a data row (the double click).
  virtual TRubrique* RubriqueLigne(int Ligne, uint8_t Cote) const = 0;
  // The selection of a click on a data cell (Ligne from 0, below 0 a header
  // row); False when nothing is to be refreshed.
  virtual bool SelectionnerDonnees(TKOVABase& Base, int Colonne, int Ligne) = 0;
  // Per side: modify, delete, up and down enabled.
  virtual std::array<bool, 2> CommandesActives() const = 0;
  virtual TRubrique* RubriqueSelectionnee(uint8_t Cote) const = 0;
  virtual std::string TitreSelecteur() const = 0;  // Windows-1252
  // What the statement says of its figures; empty for nothing.
  virtual std::string Avertissement() const { return {}; }  // Windows-1252
  // The heading editor of the statement, on its rows.
  virtual std::unique_ptr<TFicheSaisieRubrique> CreerEditeur() const = 0;
  virtual std::unique_ptr<TQRRapport> Impression() const = 0;

  void resizeEvent(QResizeEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  void OuvrirEditeur(TRubrique* Rubrique, bool Modification);
  void OuvrirEditeur(std::unique_ptr<TFicheSaisieRubrique> F, TRubrique* Rubrique, bool Modification);
  // The statement of the current fiscal year bound to the page and its
  // grid, computed unless it is up to date.
  void Remplir();
  // What the next Actualiser repaints of the grid: every cell, or only the
  // data cells whose text or marks moved since they were painted (none
  // when nothing moved), the rows being as many as before.
  bool FToutRedessiner = true;
  // The statement computed again, the page refreshed, and the base marked
  // modified when Modifie.
  void Recalculer(TKOVABase& Base, bool Modifie);
  const TDescription& Description;
};

// The statement pages that exist (docked or not).
std::vector<TFicheEtatDeuxCotes*> PagesEtatOuvertes();
// The page of type T shown, nullptr when none.
template <typename T>
T* PageEtatOuverte() {
  for (TFicheEtatDeuxCotes* P : PagesEtatOuvertes())
    if (auto* F = qobject_cast<T*>(P)) return F;
  return nullptr;
}
// The page docked in the panel (when given) and refreshed.
void DockerPageEtat(TFicheEtatDeuxCotes& Page, QWidget* Panneau);
// The page of type T made and docked, unless one exists.
template <typename T>
void AfficherPageEtat(QWidget* Panneau) {
  if (!PageEtatOuverte<T>()) DockerPageEtat(*new T(), Panneau);
}
// The page undocked and freed; nothing for nullptr.
void LibererPageEtat(TFicheEtatDeuxCotes* Page);
// The grid of the page repainted (not computed again); nothing for nullptr.
void ActualiserPageEtat(TFicheEtatDeuxCotes* Page);

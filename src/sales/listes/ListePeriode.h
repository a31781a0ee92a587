#pragma once
// The lists of the working period: expenses, sales, receipts by invoice and
// products. The pieces the four build alike, and the frame the three lists
// of sales share (TListeVentesPeriode): the title strip with the period and
// the invoices toggle, the grid with its totals row, the invoices beside it,
// the commands on the selected sales, the printout and its PDF, the text
// export.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sales/listes/FactureVentes.h"
#include "shell/Vues.h"

class QColor;
class QLabel;
class QPixmap;
class QRect;
class QResizeEvent;
class QString;
class TFicheMere;
class TKOVAArticle;
class TKOVAListe;
class TKOVASpeedButton;
class TQRListe;

// --- the pieces of every period list -----------------------------------------------------------

// The light blue of the group rows and the grey of the month headings.
const QColor& CouleurGroupePeriode();
const QColor& CouleurEntetePeriode();
// The check mark of a checked-off sale.
QPixmap GlyphePointagePeriode();

// A command button of the lists, its caption in the bold entry font of 13.
TKOVASpeedButton* BoutonCommandePeriode(QWidget* Parent, const char* Nom, const char* Texte, const char* Conseil);
// A picture button of the lists (chart, print, PDF, export).
TKOVASpeedButton* BoutonIconePeriode(QWidget* Parent, const char* Nom, const QPixmap& Glyphe, const char* Conseil);
// Action runs when the left button is released.
void SurRelachePeriode(TKOVASpeedButton* B, std::function<void()> Action);

// The grid of a period list: sorted by a click on a header, rows of that
// height. The list wires its events and adds its columns.
TKOVAListe* GrillePeriode(QWidget* Parent, const char* Nom, int HauteurLigne);
// Once the N columns are added: two header rows, several rows chosen at
// once, the sort column (shown number; none when out of range) marked.
void FinirColonnesPeriode(TKOVAListe& Grille, int Tri, int N);

// Writes a text placed in a larger rectangle (a label spanning cells), only
// inside the cell being painted and over the grid line at its start.
void EcrireDansZonePeriode(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone,
                           int LigneAvantX);

// Printouts: the rows one by one, Nombre() of them, each by Imprimer(n), the
// counter (and what Avant reads again) started again before each drawing.
void ImprimerRangsPeriode(TQRListe& L, std::function<int()> Nombre, std::function<void(int)> Imprimer,
                          std::function<void()> Avant = {});
// Column c of the row being printed: its text right-aligned inside the
// column's margins.
void CelluleADroitePeriode(TQRListe& L, int c);
// Column c of the row being printed: the picture centred.
void ImageImprimeePeriode(TQRListe& L, int c, const QPixmap& Image);
// The band under the whole row being printed, from column c.
void BandeImprimeePeriode(TQRListe& L, int c, const QColor& Fond);

// --- the lists of sales ------------------------------------------------------------------------

// The two header texts of a column (UTF-8).
struct TEnteteListe {
  const char* Titre;
  const char* SousTitre;
};

// What a column shows, for its width. A figure (a date, a number, a piece,
// an amount) shows whole: its column is as wide as the widest of its rows
// and totals, and its titles. A name or a label takes the width of its
// widest, as far as the window leaves room, and may end cut (its tooltip
// shows it whole); the list's main label takes what room is left, so that
// the list takes the window's width.
enum TGenreColonneListe : uint8_t { gclFigure, gclTexte, gclLibelle, gclImage };

// What sets one list of sales apart from the others.
struct TModeleListeVentes {
  const char* Fiche = "";              // the form's object name
  const char* Titre = "";              // its window title
  const char* Grille = "";             // the grid's object name
  const char* BoutonDates = "";        // the period button's object name
  const char* DebutTitre = "";         // the period title's start, before the dates (UTF-8)
  int32_t TFicheMere::*Tri = nullptr;  // the sort column that the main window keeps
  uint8_t TypeExport = 0;              // the text export's kind
  int ColonnePointage = 0;             // the check-off column (full numbering)
  bool ApercuCoupe = true;             // the preview cuts the texts to their columns
  // The columns by their full numbering: header texts, grid width (the
  // grid given for the columns that follow its font), the chart allowed
  // when sorted on it.
  TEnteteListe (*Entete)(int Interne) = nullptr;
  int (*Largeur)(int Interne, const QWidget* Grille) = nullptr;
  bool (*Statistiques)(int Interne) = nullptr;
  TGenreColonneListe (*Genre)(int Interne) = nullptr;
  // A heading row, never selected; the Id of a row's sale (0 none), whose
  // rows are chosen together.
  bool (*EnTete)(const TKOVAArticle* Ligne) = nullptr;
  int32_t (*IdVente)(const TKOVAArticle* Ligne) = nullptr;
};

// The frame of a list of sales over its display table TTable. The list
// builds it in two steps (the constructor, then CreerCommandes once it has
// added what it shows under its grid) and fills in what tells its rows
// apart.
template <class TTable>
class TListeVentesPeriode : public QWidget, public TPanneauFactures {
public:
  static constexpr int HauteurLigne = 20;
  static constexpr int HauteurTitre = 22;
  static constexpr int HauteurBoutons = 42;

  TTable Table;

  QWidget* PanelPrincipal = nullptr;
  QLabel* PanelTitre = nullptr;
  TKOVASpeedButton* BtnModifierDates = nullptr;
  QWidget* PanelBtnAffichage = nullptr;
  TKOVASpeedButton* BtnAffFacture = nullptr;
  TKOVAListe* Grille = nullptr;
  TKOVAListe* ListeTotaux = nullptr;
  QLabel* LabelTotaux = nullptr;
  QWidget* PanelAffichage = nullptr;
  QWidget* PanelBouton = nullptr;
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnPointer = nullptr;
  TKOVASpeedButton* BtnToutExtraire = nullptr;
  TKOVASpeedButton* BtnEnlever = nullptr;
  TKOVASpeedButton* BtnStatistiques = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;

  // The view's refresh: selection emptied, table filled again from the open
  // base, columns rebuilt, the screen refreshed with the selection in view.
  void Actualiser();
  void CreerColonnes();
  // Title, selection, grids, invoice panel and buttons from the table.
  void Rafraichir(bool AllerALaSelection) override;
  void Disposer() override;
  void PanelPrincipalResize() { Disposer(); }
  virtual void PlacerTotaux() = 0;
  void PlacerBoutons();

  // The base's selection of sales made of the selected rows' sales.
  void SynchroniserSelection();
  // The check-off cell of a data row (0 the first): the sale's mark turned.
  void BasculerPointage(int Ligne);

  void SupprimerSelection();
  // Every selected sale takes the opposite of the first selected one's mark.
  void PointerSelection();
  // Hiding is a view of the list: the base is not modified.
  void BtnEnleverMouseUp();
  void BtnToutExtraireMouseUp();
  void BtnModifierDatesMouseUp();
  void BtnAjouterMouseUp();
  bool ModifierSelection();
  void BtnExporterMouseUp();
  void Imprimer();
  // The printout written to the PDF file that ExporterPDF's SaveDialog
  // asks for (nothing when it is cancelled).
  void BtnPDFMouseUp();
  void ToutSelectionner();
  int NombreSelectionnes() const { return Table.NombreVentesSelectionnees(); }

  // The printed list of the rows as they stand.
  virtual std::unique_ptr<TQRListe> PreparerImpression() = 0;
  // The title of the period above the grid (UTF-8).
  QString TitrePeriode() const;
  // The text of a cell of the totals line.
  virtual QString TexteTotal(int Colonne) const = 0;

  // Shown under its Tag: the invoices' navigation bar in its panel. Let go:
  // the invoices and the bar closed, the planning on the selection.
  void MontrerNavigation(int32_t Tag);
  void QuitterVue();

protected:
  struct TColonneImprimee {
    int Interne;
    int Largeur;
    const char* Entete;
  };

  TListeVentesPeriode(QWidget* AOwner, const TModeleListeVentes& Modele);
  ~TListeVentesPeriode() override;
  // The invoice panel, the command strip and its buttons, all but the
  // chart's wired.
  void CreerCommandes();
  // The settings read, the columns made, the table under the grid.
  void Installer();
  void resizeEvent(QResizeEvent* E) override;

  // A shown column of the grid to the table's full numbering.
  int Interne(int Affichee) const { return Table.IndexColonneInterne(Affichee); }
  // What the main window keeps for the list: its sort column.
  virtual void LireReglages();
  // The first amount column and the cells of the totals row.
  virtual void CreerTotaux() = 0;
  void AjouterTotal(int Largeur);
  // The table sorted on a shown column, with the base when one is open.
  virtual void TrierTable(TKOVABase* B, int Colonne);
  // The sale of a data row's check-off cell, none on a heading.
  virtual TVente* VenteAPointer(TKOVABase& B, int Ligne) const = 0;
  virtual std::vector<TVente*> VentesAMasquer() const { return VentesSelectionnees(); }
  TVente* PremiereVenteEnVue() const override;
  // The list again once the selection was modified.
  virtual void RelireApresModification() { Actualiser(); }
  virtual void SurDoubleClicGrille(int Ligne);
  virtual void DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
  virtual void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) = 0;
  // A column's own width in the grid (full numbering), the least it takes.
  int LargeurColonne(int Interne) const { return FModele.Largeur(Interne, Grille); }
  // The table filled again from the base: the columns measured again at
  // the next refresh.
  void RemplirTable(TKOVABase& B);
  // The widths of the columns: measured from the rows when the table was
  // filled since (never on a sort: the rows are the same), then the names
  // and labels given the room the grid has, the totals under their
  // columns. Answers the grid's width.
  int AjusterColonnes(int HauteurListe);

  // The printed list titled Debut and the period, with the columns of the
  // model shown, their totals, and the rows printed by ImprimerLigne.
  std::unique_ptr<TQRListe> NouvelleImpression(const char* Debut, int TailleDetail);
  void AjouterColonnesImprimees(TQRListe& L, std::span<const TColonneImprimee> Modele,
                                const std::function<bool(int)>& Montree, const std::function<std::string(int)>& Total);
  virtual void ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) = 0;

  QWidget* PanneauFactures() const override { return PanelAffichage; }
  void RelireLignes(TKOVABase& Base) override;

  std::vector<const char*> FTitres, FSousTitres;
  int FPremiereColonneMontant = 0;  // its shown number

private:
  void SurSelectionGrille();
  void SurMouseDownGrille(Qt::KeyboardModifiers Touches, int Ligne);
  void SurTriGrille(int Colonne);
  // The chart button's state for the sort column (shown number).
  bool AvecStatistiques(int Tri) const { return FModele.Statistiques(Table.IndexColonneInterne(Tri)); }

  TModeleListeVentes FModele;
  // What the columns need (shown numbering): a figure's width, a text's
  // widest; measured after a fill.
  std::vector<int> FBesoins;
  bool FAMesurer = true;
  void MesurerColonnes();
};

// The view of a list of sales under its Tag, with the main menu's print
// and select-all commands.
template <class TFiche>
TEcranVue<TFiche> VueListeVentes(int32_t Tag) {
  TEcranVue<TFiche> E;
  E.Tag = Tag;
  E.Montrer = [Tag](TFiche& L) { L.MontrerNavigation(Tag); };
  E.Liberer = [](TFiche& L) { L.QuitterVue(); };
  E.Actualiser = [](TFiche& L) { L.Actualiser(); };
  E.Imprimer = [](TFiche& L) { L.Imprimer(); };
  E.ToutSelectionner = [](TFiche& L) { L.ToutSelectionner(); };
  E.NombreSelectionnes = [](TFiche& L) { return L.NombreSelectionnes(); };
  return E;
}

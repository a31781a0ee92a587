#pragma once
#include <QColor>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/TableInt.h"

class QPainter;
class QScrollBar;
class TKOVAListe;

// The article grid: every list, table and picker on screen is one. It is
// bound to a table of articles whose visible articles, in the order of the
// table's current sort index (reversed on demand), are its data rows below a
// number of fixed header rows. Columns (TColonne) paint their cells through
// callbacks; the grid lays out rows and columns, paints backgrounds, grid
// lines and the header furniture, manages the scroll bars and offers drawing
// operations to the callbacks.
//
// Rows are not objects: a row is a number and a height, and a data row r shows
// Table->Article(r, Table->IndexCourant, OrdreInverse). Painting touches only
// the rows in view, so a table of any size opens, scrolls and repaints at the
// same cost.
//
// Cells are (column, row) pairs: the column a display number, the row counted
// from 0 at the top (fixed rows first). Pixel rectangles are QRects (right and
// bottom edges excluded, as QRect's width and height say); a cell's
// rectangle starts one pixel right of and below its grid lines.

enum TypeUpDown { TUp, TDown };
enum TOptionListe : uint8_t { OG_Creation = 1, OG_Modification = 2, OG_Suppression = 4 };
using TOptionsListe = uint8_t;  // a set of TOptionListe
constexpr TOptionsListe operator|(TOptionListe A, TOptionListe B) { return TOptionsListe(uint8_t(A) | uint8_t(B)); }
enum TScrollBarStyle { sbsNone, sbsHorizontal, sbsVertical, sbsBoth };
enum TSeparateurPlace { SepNul, SepTiers, SepDemi, SepPlein };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

using TTriEvent = std::function<void(TKOVAListe* Sender, int ANumeroTri)>;
using TKOVAMouseClicEvent = std::function<void(TKOVAListe* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                               int AColonne, int ALigne, int X, int Y)>;
using TKOVAMouseMoveEvent =
    std::function<void(TKOVAListe* Sender, Qt::KeyboardModifiers Shift, int AColonne, int ALigne, int X, int Y)>;
using TRequeteListe = std::function<bool(TKOVAListe* Sender, int AColonne, int ALigne)>;
using TFinEditionEvent = std::function<void(TKOVAListe* Sender, int AColonne, int ALigne)>;
using TSurUpDownActif = std::function<bool(TKOVAListe* Sender, int AColonne, int ALigne, TypeUpDown AUpDown)>;
using TSurClickUpDown = std::function<void(TKOVAListe* Sender, int AColonne, int ALigne, TypeUpDown AUpDown)>;
using TSeparateurCelluleEvent =
    std::function<TSeparateurPlace(TKOVAListe* Sender, int APlace, int ALigne, int AColonne)>;
using TLeftTopGrilleEvent = std::function<void(TKOVAListe* Sender, int AColonneGauche, int ALigneHaut)>;
using TNotificationListe = std::function<void(TKOVAListe* Sender)>;
using THScrollBarScrollEvent = std::function<void(TKOVAListe* Sender, int& APas)>;

// A (column, row) pair; (-1, -1) when none.
struct TCellule {
  int Colonne = -1;
  int Ligne = -1;
  bool operator==(const TCellule&) const = default;
};

// A block of cells, bounds included.
struct TRectCellules {
  int Gauche = 0, Haut = 0, Droite = -1, Bas = -1;
};

// The message the in-place editor sends its grid when an edit ends (WM_APP + 1
// of the window messages: 32769). WParam 1 keeps the text, 0 drops it.
constexpr QEvent::Type EvenementFinEdition = QEvent::Type(QEvent::User + 1);

class TMessageFinEdition : public QEvent {
public:
  explicit TMessageFinEdition(int AWParam, int ALParam = 0)
      : QEvent(EvenementFinEdition), WParam(AWParam), LParam(ALParam) {}
  int WParam;
  int LParam;
};

// The in-place editor: a borderless line edit over a cell, with an optional
// edit mask (TEditMasque). Enter, Tab and losing the focus keep the text
// when it was changed; Esc alone drops it (LibKOVA/controls/EditionGrille.h).
class TEditeurListe : public TEditMasque {
  Q_OBJECT
public:
  explicit TEditeurListe(TKOVAListe* AListe);

protected:
  void keyPressEvent(QKeyEvent* E) override;
  void focusInEvent(QFocusEvent* E) override;
  void focusOutEvent(QFocusEvent* E) override;

private:
  QPointer<TKOVAListe> Liste;
};

class TKOVAListe : public QWidget {
  Q_OBJECT
public:
  explicit TKOVAListe(QWidget* AOwner = nullptr);
  ~TKOVAListe() override;

  // What a click may select. Kept in the grid's scope: the month calendar has
  // a selection kind of the same name with other values.
  enum TGenreSelection { Sel_Nulle, Sel_MonoLigne, Sel_MultiLigne };

  // --- published settings ---------------------------------------------------
  TGenreSelection GenreSelection = Sel_Nulle;
  TOptionsListe Options = 0;
  bool AvecTri = false;
  bool AvecTriInverse = false;
  TScrollBarStyle ScrollBarStyle = sbsBoth;
  QColor Color = Qt::white;
  TBevelCut BevelInner = bvRaised;
  TBevelCut BevelOuter = bvLowered;
  int BevelWidth = 1;
  // Hints (the header's "Clic pour trier...") show only while set.
  bool ShowHint = false;
  // The whole text of the cell at that point of the grid when its text was
  // last painted cut (a name or a label ended with "."), which its tooltip
  // shows; empty when the text there shows whole.
  QString TexteCoupeEn(const QPoint& Point) const;
  // Placement in a parent that has no layout: the grid follows the parent's
  // size (alClient fills it; alTop/alBottom keep the height, alLeft/alRight
  // the width).
  enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
  TAlign Align = alNone;
  void SetAlign(TAlign A);

  void SetScrollBarStyle(TScrollBarStyle S);
  void SetColor(const QColor& C);
  void SetBevelInner(TBevelCut B);
  void SetBevelOuter(TBevelCut B);
  void SetBevelWidth(int W);

  // --- events (Part of the screens that set them) ----------------------------
  TNotificationListe SurSelection;
  TTriEvent SurTriChange;
  TKOVAMouseClicEvent SurMouseDown;
  TKOVAMouseClicEvent SurMouseUp;
  TKOVAMouseMoveEvent SurMouseMove;
  TKOVAMouseClicEvent SurDoubleClick;
  TRequeteListe SurRequeteAvantCreation;
  TRequeteListe SurRequeteAvantModification;
  TRequeteListe SurRequeteAvantSuppression;  // for the forms; never fired here
  TFinEditionEvent SurFinEdition;
  TSurUpDownActif SurUpDownActif;
  TSurClickUpDown SurClickUpDown;
  TSeparateurCelluleEvent SurSeparateurCellule;
  TLeftTopGrilleEvent SurLeftTopGrilleChanged;
  TNotificationListe SurClickDroit;            // for the forms; never fired here
  TNotificationListe SurValeurColonneDefaut;   // for the forms; never fired here
  THScrollBarScrollEvent SurHScrollBarScroll;  // for the forms; never fired here

  // --- state ------------------------------------------------------------------
  TTableArticle* Table = nullptr;  // not owned
  std::unique_ptr<TListeColonne> Colonnes;
  TEditeurListe* Editeur = nullptr;
  TCellule CelluleEditee;  // (-1, -1) outside an edit
  int ColonneTri = -1;     // creation number of the sort column
  uint8_t OrdreInverse = 0;
  int LigneHaut = -1;
  int LigneBas = -1;
  int ColonneGauche = -1;
  int ColonneDroite = -1;
  TTableInt HauteursLignes{true, nullptr};
  TTableInt LignesSelectionnees{false, ComparerEntiers};
  uint8_t EditionAnnulee = 0;

  // Geometry, in client pixels (computed by CalculerZones).
  QRect RectClient;     // inside the bevels
  QRect ZoneCellules;   // the client less the scroll bars
  int HautDonnees = 0;  // top of the data rows
  int FinColonnesFixes = 0;
  int OrigineX = 0;                        // x of the first scrolling column (moves when scrolling)
  int OrigineY = 0;                        // y of the first data row (moves when scrolling)
  int FinColonnes = 0;                     // right end of all columns
  int FinLignes = 0;                       // bottom end of all rows
  QScrollBar* BarreVerticale = nullptr;    // nullptr when absent
  QScrollBar* BarreHorizontale = nullptr;  // nullptr when absent

  // --- binding ------------------------------------------------------------------
  // The grid shows the table's rows (Actualiser). With nullptr it only lets
  // the table go, its selection emptied: nothing is scrolled, laid out or
  // told, so that a screen being freed may let go of its tables without
  // its callbacks reaching it half destroyed.
  void SetTable(TTableArticle* ATable);
  // The refresh the screens call after changing the table or its order.
  void Actualiser(bool AllerALaSelectionApres = true);

  // --- repainting only the cells that changed -------------------------------------
  // What a data cell shows (Colonne and Ligne as DessinCellule gets them):
  // its texts and every mark its look depends on beside its place, its
  // row's selection and the grid's own settings. A screen that sets it
  // refreshes with ActualiserCellules; it is asked of each data cell
  // painted, and of each shown one at such a refresh.
  using TSignatureCellule = std::function<void(int Colonne, int Ligne, std::string& Signature)>;
  TSignatureCellule SurSignatureCellule;
  // The refresh after the table's rows changed in place: the rows and the
  // selection read again as Actualiser does, then, the rows being as many
  // as before, only the shown data cells whose signature, place or
  // background is not the one they were last painted whole with are
  // repainted (the cells of the fixed columns always). Actualiser without
  // SurSignatureCellule.
  // Estampille, when not 0, stands for what the signatures are made from:
  // a value the screen moves whenever any cell's signature may have moved.
  // Given the same one as at the last comparison, the grid laid out,
  // scrolled and selected as it was then and no data cell painted or
  // forgotten since, every cell would be found as it was: none is compared.
  void ActualiserCellules(bool AllerALaSelectionApres = true, uint64_t Estampille = 0);

  // --- columns ------------------------------------------------------------------
  TColonne* AjouterColonne(const QString& Titre, const QString& SousTitre, int32_t Largeur, int32_t LargeurReference,
                           int32_t OrdreEdition, TDessinColonne DessinEntete, TDessinColonne DessinColonneFixe,
                           TDessinColonne DessinCellule, TDessinColonne DessinCreation, TEditionColonne Creation,
                           TEditionColonne Modification, bool Option = true);
  // The same with the callbacks as methods of an object (null pointers for
  // the callbacks a column has not).
  template <typename T>
  TColonne* AjouterColonneMethodes(const QString& Titre, const QString& SousTitre, int32_t Largeur,
                                   int32_t LargeurReference, int32_t OrdreEdition, T* Objet,
                                   void (T::*DessinEntete)(TKOVAListe*, const QRect&, int, int),
                                   void (T::*DessinColonneFixe)(TKOVAListe*, const QRect&, int, int),
                                   void (T::*DessinCellule)(TKOVAListe*, const QRect&, int, int),
                                   void (T::*DessinCreation)(TKOVAListe*, const QRect&, int, int),
                                   void (T::*Creation)(TKOVAListe*, const QRect&, int, int, int, int, bool&),
                                   void (T::*Modification)(TKOVAListe*, const QRect&, int, int, int, int, bool&),
                                   bool Option = true) {
    auto d = [Objet](auto m) -> TDessinColonne {
      if (!m) return {};
      return [Objet, m](TKOVAListe* S, const QRect& R, int C, int L) { (Objet->*m)(S, R, C, L); };
    };
    auto e = [Objet](auto m) -> TEditionColonne {
      if (!m) return {};
      return [Objet, m](TKOVAListe* S, const QRect& R, int C, int L, int X, int Y, bool& Cont) {
        (Objet->*m)(S, R, C, L, X, Y, Cont);
      };
    };
    return AjouterColonne(Titre, SousTitre, Largeur, LargeurReference, OrdreEdition, d(DessinEntete),
                          d(DessinColonneFixe), d(DessinCellule), d(DessinCreation), e(Creation), e(Modification),
                          Option);
  }
  void SupprimerColonnes();
  void SetNombreColonnes(int N);
  void SetNombreColonnesFixes(int N);
  void SetLargeurColonne(int NumeroCreation, int32_t Largeur);
  int32_t LargeurColonne(int NumeroCreation) const;
  // A text column fitted to the widest of Textes in the grid's font (the
  // cell's margins beside it), Minimum at least and Limite at most: a text
  // wider is cut and shown whole in its tooltip (see TColonne::LargeurLimite).
  void AjusterColonneTextes(int NumeroCreation, const std::vector<QString>& Textes, int Minimum,
                            int Limite = LargeurTexteLimite);
  // The column at its limit: a text cut there is meant, shown whole in the
  // cell's tooltip.
  bool ColonneALimite(const TColonne* C) const { return C && C->LargeurLimite > 0 && C->Largeur >= C->LargeurLimite; }
  void SetLargeurColonneDefaut(int32_t L);
  TColonne* Colonne(int NumeroCreation) const;
  TColonne* ColonneVisible(int NumeroAffichage) const;
  int NombreColonnesVisibles() const;
  int NombreColonnes() const;  // hidden columns included
  int GetNombreColonnes() const { return NombreColonnes(); }
  int NombreColonnesFixes() const { return FNombreColonnesFixes; }
  int32_t LargeurColonneDefaut() const { return FLargeurColonneDefaut; }
  // Creation number of the column at a display number, -1 when none.
  int NumeroCreation(int NumeroAffichage) const;
  // Called when a column's header becomes hot or cold.
  void ChangementEntete(TColonne* Sender);

  // --- rows ---------------------------------------------------------------------
  void SetNombreLignes(int N);
  int NombreLignes() const { return HauteursLignes.Nombre(); }
  int GetNombreLignes() const { return NombreLignes(); }
  void SetNombreLignesFixes(int N);
  int NombreLignesFixes() const { return FNombreLignesFixes; }
  void SetHauteurLigneDefaut(int32_t H);
  int32_t HauteurLigneDefaut() const { return FHauteurLigneDefaut; }
  void SetHauteurLigne(int Ligne, int32_t H);
  int32_t HauteurLigne(int Ligne) const;
  void SetCellulesParLigne(int N);
  int CellulesParLigne() const { return FCellulesParLigne; }
  // The creation row exists (last fixed row, with OG_Creation and two fixed rows or more).
  bool AvecLigneCreation() const;

  // --- geometry and scrolling ---------------------------------------------------
  int LargeurBordure() const;
  int LargeurTotale() const;
  int HauteurTotale() const;
  int LargeurReferenceTotale() const;
  TCellule CelluleEnPosition(int X, int Y) const;
  TCellule CelluleEnPoint(const QPoint& P) const { return CelluleEnPosition(P.x(), P.y()); }
  QRect RectangleCellule(const TCellule& Cellule) const;
  // The cell rectangle widened over the columns before the column of creation
  // number NumeroCreation and after it up to creation number Fin (all when 0).
  QRect RectangleLigne(const QRect& Rect, int NumeroCreation, int Fin) const;
  // The rectangle of the display columns De .. A in the row of Rect.
  QRect RectangleColonnes(const QRect& Rect, int De, int A) const;
  void DefilerVers(int Ligne, int AColonne);
  // The first selected row brought into sight, the grid not scrolled when
  // it shows already; without a selection, the first rows shown.
  void AllerALaSelection();
  bool BarreVerticaleVisible() const { return BarreVerticale != nullptr; }
  int NombreColonnesAffichees() const { return ColonneDroite - ColonneGauche + 1; }
  int DerniereColonneAffichee() const { return ColonneDroite - FNombreColonnesFixes; }
  // Repaints the cells of the block at once.
  void RedessinerCellules(const TRectCellules& Cellules);
  void MiseEnPage();
  void CalculerZones();
  void ActualiserBarres();

  // --- drawing operations for the paint callbacks -------------------------------
  // The painter of the paint under way (nullptr outside painting).
  QPainter* Canvas() const { return FCanvas; }
  // Horizontal 0 left, 1 right, 2 centre; vertical 0 top, 1 centre, 2
  // bottom. The text is cut with "." to fit.
  void EcrireTexte(const QString& Texte, const QRect& Rect, int AlignementH, int AlignementV, bool Transparent);
  void DessinerImage(const QPixmap& Image, const QRect& Rect, bool Etirer);
  void HachurerCellule(const QRect& Rect, TCouleur Couleur, int Pas, int Epaisseur);
  // The text EcrireTexte writes in a space of that width (2-pixel margins aside).
  static QString CouperTexte(const QString& Texte, const QFontMetrics& Metriques, int Largeur);

  // --- selection ------------------------------------------------------------------
  void SelectionnerLigne(int Ligne);
  void DeselectionnerLigne(int Ligne);
  void ViderSelection();
  void AjouterLigneSelection(int Ligne);
  int NombreLignesSelectionnees() const { return LignesSelectionnees.Nombre(); }
  int LigneSelection(int N) const;
  bool EstLigneSelectionnee(int Ligne) const { return LignesSelectionnees.Contient(Ligne); }
  void SelectionnerPremiereLigne();
  void SelectionnerDerniereLigne();
  void SelectionnerLignePrecedente();
  void SelectionnerLigneSuivante();
  void TrierSelonColonne(int NumeroCreation);
  // The article a row shows, nullptr for a fixed row or without a table.
  TKOVAArticle* ArticleLigne(int Ligne) const;

  // --- in-place editing -------------------------------------------------------------
  // Opens the editor over Rect on Texte and returns at once. Enter, Tab,
  // Shift+Tab, a click elsewhere, the grid hidden or its screen left keep
  // what it holds: Valider gets it from the event loop, after the handler
  // that ended the editor (not when Obligatoire and the text is empty); Esc
  // drops it and Valider is not called. An editor left holding the text it
  // opened on (as the mask reads it), whatever the way out, has nothing to
  // keep: Valider is not called either. Opened from a column's Modification
  // or Creation, the grid's walk goes on once Valider has returned (Tab and
  // Shift+Tab to the row's next cell), from the event loop too. Nothing
  // opens while the grid's edit is being ended (a click elsewhere, its
  // screen left): Fin alone runs then, at once. Fin (when given) runs once
  // the edit has ended whichever way, after Valider when it is called. The
  // grid counts as editing until they have returned (EditionGrille.h);
  // neither runs once the grid has gone. The source that calls is noted
  // (SourcesSaisiesOuvertes of EditionGrille.h).
  void SaisirTexte(const QRect& Rect, const QString& Texte, bool Obligatoire, const QString& Masque,
                   std::function<void(const QString&)> Valider, std::function<void()> Fin = {},
                   std::source_location Appel = std::source_location::current());
  void OuvrirEditeur(const QRect& Rect, const QString& Texte, const QString& Masque);
  void FermerEditeur();

  // --- mouse (also reached from the Qt handlers) ----------------------------------
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool Double, int X, int Y);
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
  bool HorsZoneSelection(int X, int Y) const;
  void DoubleClic(int X, int Y);
  bool EditionPossible(int X, int Y) const;
  // The grid's own key handler; true when the key was one of its keys.
  bool ToucheListe(int Touche);
  // The wheel: Bas true when turned toward the user.
  void Molette(bool Bas);

protected:
  bool event(QEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
  void paintEvent(QPaintEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseDoubleClickEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void leaveEvent(QEvent* E) override;
  void wheelEvent(QWheelEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  void changeEvent(QEvent* E) override;

private:
  friend class TEditeurListe;
  enum TZone { ZoneCoin, ZoneEntete, ZoneFixe, ZoneDonnees };

  // Paints the shown cells of the block, zone by zone.
  void Paint(QPainter& P, const QRect& Zone);
  void DessinerZone(QPainter& P, TZone Zone, const TRectCellules& Cellules, const QRect& Clip);
  void DessinerCelluleZone(QPainter& P, TZone Zone, const TRectCellules& Cellules, int D, int R);
  void DessinerFleche(QPainter& P, const QRect& R, bool Noire) const;
  void DessinerUpDown(QPainter& P, const QRect& R, int D, int R0) const;
  void DessinerBiseaux(QPainter& P) const;
  QFont PoliceEntete(int Delta) const;

  // Row and column positions.
  int64_t Cumul(int Ligne) const;               // heights of rows 0 .. Ligne - 1
  int LigneDeDecalage(int64_t Decalage) const;  // row holding that offset from row 0
  int YLigne(int Ligne) const;                  // top grid line of a row
  int XColonne(int D) const;                    // left grid line of a display column
  int LargeurAffichage(int D) const;            // width of a display column
  int64_t LargeurColonnesDefilantes() const;    // widths of the scrolling columns
  int64_t DecalageColonne(int D) const;         // widths of scrolling columns NCF .. D - 1
  int64_t HauteurDonnees() const { return Cumul(NombreLignes()) - Cumul(FNombreLignesFixes); }
  int NombreLignesDonnees() const { return NombreLignes() - FNombreLignesFixes; }
  void InvaliderCumul(int DepuisLigne);

  // Scroll bars.
  void CreerBarres(bool V, bool H);
  int MaximumVertical() const;
  int MaximumHorizontal() const;
  void AppliquerPositionV(int Position);
  void AppliquerPositionH(int Position);
  void ActionBarre(QScrollBar* Barre, int Action);
  int FrontiereV(int64_t Decalage, bool VersLeBas) const;
  int FrontiereH(int64_t Decalage, bool VersLaDroite) const;
  void RecalculerBornes();

  void Aligner();
  // The table's rows and selection read again, the grid scrolled to the
  // selection when asked; nothing repainted.
  void LireTable(bool AllerALaSelectionApres);
  // A grid line of one pixel's width or height, filled when the paint
  // allows it (the same pixels), drawn otherwise.
  void Trait(QPainter& P, int x, int y, int Largeur, int Hauteur, const QColor& Couleur);
  // Where the data cells show.
  QRect ZoneDonneesVisible() const;
  // The background of a data cell of that column in that row.
  QRgb FondCellule(const TColonne& Col, int Ligne) const;
  // A data cell painted: what it shows noted when the paint covered it.
  void NoterCellulePeinte(const TColonne& Col, int D, int R0, const QRect& Rect);
  static int64_t ClePeinte(int D, int R0) { return (int64_t(R0) << 32) | uint32_t(D); }
  void ActualiserConseil();
  void RedessinerLigne(int Ligne);
  void RedessinerEntetesColonne(int D);
  void RendreLigneVisible(int Ligne);
  void SelectionnerSeule(int Ligne);
  void SelectionChangee() {
    if (SurSelection) SurSelection(this);
  }
  bool EstDansZoneDonnees(int X, int Y) const;
  QRect RectangleUpDown(const QRect& Cellule, TypeUpDown Sens) const;
  void BouclerCreation(int X, int Y);
  void BouclerModification(int X, int Y);
  // The walk along the creation row or the edited cells, from its current
  // cell; Reprise: that cell's handler has run and its editor has ended.
  void PoursuivreCreation(bool Reprise);
  void PoursuivreModification(bool Reprise);
  void TerminerParcours();
  TColonne* ColonneEditionSuivante(int OrdreCourant) const;

  int FNombreLignesFixes = 0;
  int FNombreColonnesFixes = 0;
  int32_t FHauteurLigneDefaut = 20;
  int32_t FLargeurColonneDefaut = 80;
  int FCellulesParLigne = 1;
  int PositionV = 0;
  int PositionH = 0;
  QPainter* FCanvas = nullptr;
  // The texts painted cut, each with its cell: a paint forgets those of
  // the cells it paints again.
  std::vector<std::pair<QRect, QString>> FTextesCoupes;
  // The device's vertical resolution while a paint runs: the fonts' sizes
  // in pixels, which the texts kept for painting depend on.
  int FDpiPeinture = 0;
  // While a paint runs: the rectangle of its region being painted, and
  // whether grid lines are filled.
  QRect FZonePeinture;
  bool FTraitsRemplis = false;
  // Set while ActualiserCellules scrolls to the selection: the scrolling
  // leaves the repaint to it.
  bool FDefilementSansPeinture = false;
  // The data cells last painted whole, by display column and row, with
  // their place, background and signature (SurSignatureCellule).
  struct TCellulePeinte {
    QRect Rect;
    QRgb Fond = 0;
    std::string Signature;
  };
  std::unordered_map<int64_t, TCellulePeinte> FPeintes;
  // Moved by each change of FPeintes (a cell noted or forgotten).
  uint64_t FPeintesChangees = 0;
  // What the last comparison of the cells was made against: the screen's
  // stamp, the grid's rows, selection, scrolling and layout, and the cells
  // painted (ActualiserCellules); Estampille 0 when none holds.
  struct TEtatComparaison {
    uint64_t Estampille = 0;
    uint64_t Peintes = 0;
    const TTableArticle* Table = nullptr;
    int Index = 0;
    uint8_t Ordre = 0;
    int Options = 0;
    int Lignes = 0, LignesFixes = 0, ColonnesFixes = 0;
    int PositionV = 0, PositionH = 0;
    int LigneHaut = 0, LigneBas = 0, ColonneGauche = 0, ColonneDroite = 0;
    int OrigineX = 0, OrigineY = 0, FinColonnes = 0, FinLignes = 0, HautDonnees = 0, FinColonnesFixes = 0;
    QRect ZoneCellules;
    std::vector<int32_t> Selection;
    // Each shown column's creation number, left edge and width.
    std::vector<int> Colonnes;
    bool operator==(const TEtatComparaison&) const = default;
  };
  TEtatComparaison FComparaison;
  TEtatComparaison EtatComparaison(uint64_t Estampille) const;
  // The editor opened by SaisirTexte: what it calls, whether an empty text
  // is refused, whether the walk resumes after it, and the grid held as
  // editing until its callbacks have returned.
  std::function<void(const QString&)> ValiderSaisie;
  std::function<void()> FinSaisie;
  bool SaisieEnAttente = false;
  bool SaisieObligatoire = false;
  bool SaisieDuParcours = false;
  std::shared_ptr<void> GardeSaisie;
  // The walk under way (0 none, 1 the creation row, 2 the cells), its column
  // by Id, the row and the point of the double click; the walk is held as
  // editing from its double click until it ends. DansCellule while a cell's
  // handler runs; SaisieDifferee once it opened an editor.
  int ModeParcours = 0;
  int32_t IdParcours = 0;
  int LigneParcours = -1, XParcours = 0, YParcours = 0, NumCreParcours = 0, EditeursDebutPasse = 0;
  bool ContinuerParcours = true;
  bool DansCellule = false;
  bool SaisieDifferee = false;
  std::shared_ptr<void> GardeParcours;
  int EditeursOuverts = 0;
  bool EnMiseEnPage = false;
  // An up or down button held down: its cell and direction.
  TCellule UpDownEnfonce;
  TypeUpDown SensEnfonce = TUp;
  // While a paint runs: the left edge of the shown scrolling columns from
  // FColonnePeinture on (empty outside a paint).
  std::vector<int> FXPeinture;
  int FColonnePeinture = 0;
  mutable std::vector<int64_t> FCumul;  // FCumul[i]: heights of rows 0 .. i - 1
  mutable int CumulValide = 0;          // FCumul is right up to this index
};

// A ready DessinEntete callback: fills, with the current brush, the whole
// block of fixed rows and fixed columns, so that the corner looks like one cell.
void RemplirZoneFixe(TKOVAListe* Sender, const QRect& Rect, int AColonne, int ALigne);

// The article grid: its settings, binding and columns. Rows, geometry,
// layout and scrolling are in KOVAListeDisposition.cpp, painting in
// KOVAListeDessin.cpp; mouse, keys, selection, sorting and in-place editing
// in KOVAListeInteraction.cpp.
#include "LibKOVA/controls/KOVAListe.h"

#include <QScrollBar>
#include <algorithm>

#include "LibKOVA/controls/KOVAListeInterne.h"

TKOVAListe::TKOVAListe(QWidget* AOwner) : QWidget(AOwner), Colonnes(std::make_unique<TListeColonne>(nullptr, true)) {
  setFont(QFont(QStringLiteral("Arial"), 10));
  setFocusPolicy(Qt::StrongFocus);
  // Moves arrive even with no button held.
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so painting must cover every exposed pixel
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(0, 0, 100, 100);
  SetNombreLignes(5);
  SetNombreColonnes(5);
}

TKOVAListe::~TKOVAListe() {
  // Done in the destructor's body, while the columns and the other members still exist.
  FermerEditeur();
  // The columns' notifications point back at the grid.
  for (TKOVAArticle* a : Colonnes->Articles) static_cast<TColonne*>(a)->SurChangement = nullptr;
}

// --- settings with an effect -------------------------------------------------------

void TKOVAListe::SetAlign(TAlign A) {
  if (A == Align) return;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  Align = A;
  // Without a parent the value is only recorded. A later call with the same value returns at the
  // top, so the parent must be set before the alignment.
  if (A != alNone && parentWidget()) {
    parentWidget()->installEventFilter(this);
    Aligner();
  }
}

void TKOVAListe::Aligner() {
  QWidget* P = parentWidget();
  // A layout places the grid itself, and moving it here would work against it.
  if (!P || P->layout()) return;
  const int L = P->width(), H = P->height();
  switch (Align) {
    case alNone: return;
    case alTop: setGeometry(0, 0, L, height()); break;
    // Keeps its own height: a grid 100 high in a parent 300 high starts at 200.
    case alBottom: setGeometry(0, H - height(), L, height()); break;
    case alLeft: setGeometry(0, 0, width(), H); break;
    case alRight: setGeometry(L - width(), 0, width(), H); break;
    case alClient: setGeometry(0, 0, L, H); break;
  }
}

// In KOVAListeInteraction.cpp: Tab and Shift+Tab in the in-place editor.
bool TabulationEditeurListe(TKOVAListe* Liste, QObject* Objet, QEvent* E);

bool TKOVAListe::eventFilter(QObject* Objet, QEvent* E) {
  // The editor's Tab is consumed here; a parent's resize is only observed and goes on to its usual
  // handling.
  if (TabulationEditeurListe(this, Objet, E)) return true;
  if (Objet == parentWidget() && E->type() == QEvent::Resize) Aligner();
  return QWidget::eventFilter(Objet, E);
}

void TKOVAListe::SetScrollBarStyle(TScrollBarStyle S) {
  if (S == ScrollBarStyle) return;
  ScrollBarStyle = S;
  MiseEnPage();
}

void TKOVAListe::SetColor(const QColor& C) {
  Color = C;
  update();
}

void TKOVAListe::SetBevelInner(TBevelCut B) {
  BevelInner = B;
  MiseEnPage();
}

void TKOVAListe::SetBevelOuter(TBevelCut B) {
  BevelOuter = B;
  MiseEnPage();
}

void TKOVAListe::SetBevelWidth(int W) {
  BevelWidth = std::max(0, W);
  MiseEnPage();
}

// --- binding -------------------------------------------------------------------------

void TKOVAListe::SetTable(TTableArticle* ATable) {
  Table = ATable;
  if (!Table) {
    LignesSelectionnees.Vider();
    update();
    return;
  }
  Actualiser(true);
}

void TKOVAListe::Actualiser(bool AllerALaSelectionApres) {
  LireTable(AllerALaSelectionApres);
  update();
}

// Gathers what decides the look and place of the shown cells, apart from Colonnes, which
// ActualiserCellules fills in. A new setting that changes how cells look belongs here too, or two
// different states would compare equal and the cells would not be examined.
TKOVAListe::TEtatComparaison TKOVAListe::EtatComparaison(uint64_t Estampille) const {
  TEtatComparaison E;
  E.Estampille = Estampille;
  E.Peintes = FPeintesChangees;
  E.Table = Table;
  E.Index = Table ? Table->IndexCourant : 0;
  E.Ordre = OrdreInverse;
  E.Options = Options;
  E.Lignes = NombreLignes();
  E.LignesFixes = FNombreLignesFixes;
  E.ColonnesFixes = FNombreColonnesFixes;
  E.PositionV = PositionV;
  E.PositionH = PositionH;
  E.LigneHaut = LigneHaut;
  E.LigneBas = LigneBas;
  E.ColonneGauche = ColonneGauche;
  E.ColonneDroite = ColonneDroite;
  E.OrigineX = OrigineX;
  E.OrigineY = OrigineY;
  E.FinColonnes = FinColonnes;
  E.FinLignes = FinLignes;
  E.HautDonnees = HautDonnees;
  E.FinColonnesFixes = FinColonnesFixes;
  E.ZoneCellules = ZoneCellules;
  E.Selection = LignesSelectionnees.Valeurs;
  return E;
}

// Reads the table again, then picks the smallest repaint that will do: the whole grid when the row
// count or the scrolling changed, no data cell when the state equals the last one compared,
// otherwise the data cells that differ from what FPeintes holds.
void TKOVAListe::ActualiserCellules(bool AllerALaSelectionApres, uint64_t Estampille) {
  if (!SurSignatureCellule) return Actualiser(AllerALaSelectionApres);
  // Known again only by the comparison below.
  TEtatComparaison Derniere = std::move(FComparaison);
  // Moving copies plain numbers such as Estampille and leaves them in place. Without this reset an
  // early return below would keep an old state that a later call could take as current.
  FComparaison = {};
  const int Avant = NombreLignes(), AvantV = PositionV, AvantH = PositionH;
  {
    // The grid brought to the selection repaints itself below only when it
    // scrolled.
    FDefilementSansPeinture = true;
    // Lowers the flag however LireTable ends, an exception included.
    struct TFin {
      bool& Drapeau;
      ~TFin() { Drapeau = false; }
    } Fin{FDefilementSansPeinture};
    LireTable(AllerALaSelectionApres);
  }
  if (NombreLignes() != Avant || PositionV != AvantV || PositionH != AvantH) return update();
  const int n = NombreLignes();
  if (LigneHaut < 0 || ColonneGauche < 0) return;
  // The fixed columns' cells are not told apart: repainted.
  if (FNombreColonnesFixes > 0)
    update(RectLTRB(RectClient.left(), HautDonnees, FinColonnesFixes, Bas(ZoneCellules)).intersected(ZoneCellules));
  // The shown columns found once: each one's column, creation number and
  // left edge.
  struct TColonneVue {
    const TColonne* Col;
    int d, Numero, x, Largeur;
  };
  // Column numbers and edges do not depend on the row, so they are worked out once and not again
  // for each cell.
  std::vector<TColonneVue> Vues;
  for (int d = ColonneGauche, x = XColonne(ColonneGauche); d <= ColonneDroite; ++d) {
    const int w = LargeurAffichage(d);
    if (const TColonne* Col = ColonneVisible(d))
      Vues.push_back({Col, d, Colonnes->NumeroCreation(Col) - FNombreColonnesFixes, x, w});
    x += w;
  }
  // The signatures as they were, the cells painted as they were found: the
  // comparison would find each cell as it is.
  TEtatComparaison Etat;
  // A zero stamp builds no state, and FComparaison stays reset.
  if (Estampille != 0) {
    Etat = EtatComparaison(Estampille);
    for (const TColonneVue& V : Vues) Etat.Colonnes.insert(Etat.Colonnes.end(), {V.Numero, V.x, V.Largeur});
    if (Etat == Derniere) {
      FComparaison = std::move(Etat);
      return;
    }
  }
  const QRect Donnees = ZoneDonneesVisible();
  std::string Signature;
  // Header rows are left out, and the upper bound keeps the loop within the rows that exist.
  for (int r = std::max(LigneHaut, FNombreLignesFixes); r <= std::min(LigneBas, n - 1); ++r) {
    const int y = YLigne(r), h = HauteurLigne(r);
    for (const TColonneVue& V : Vues) {
      // The cell with its grid lines, which some cells paint over.
      const QRect Rect(V.x, y, V.Largeur, h);
      const QRect Vue = Rect.intersected(Donnees);
      if (Vue.isEmpty()) continue;
      // The callback starts from an empty string here as in NoterCellulePeinte, so one that only
      // appends still gives signatures that can be compared.
      Signature.clear();
      // The callback counts rows without the fixed ones: with two of them, grid row 7 is asked for
      // as row 5.
      SurSignatureCellule(V.Numero, r - FNombreLignesFixes, Signature);
      const auto i = FPeintes.find(ClePeinte(V.d, r));
      // A cell with no entry counts as changed. The whole rectangle is compared, not its visible
      // part, so a cell that moved is repainted even with the same text.
      if (i != FPeintes.end() && i->second.Rect == Rect && i->second.Fond == FondCellule(*V.Col, r) &&
          i->second.Signature == Signature)
        continue;
      update(Vue);
    }
  }
  // The cells found changed are repainted by the paint that follows, which
  // notes them: the next comparison is made again.
  if (Estampille != 0) FComparaison = std::move(Etat);
}

QRect TKOVAListe::ZoneDonneesVisible() const {
  return RectLTRB(FinColonnesFixes, HautDonnees, Droite(ZoneCellules), Bas(ZoneCellules)).intersected(ZoneCellules);
}

// Selection goes before the editable mark, so a selected row has one colour across its data cells.
// NoterCellulePeinte stores this value and ActualiserCellules compares it: a new case added here
// serves both.
QRgb TKOVAListe::FondCellule(const TColonne& Col, int Ligne) const {
  if (EstLigneSelectionnee(Ligne)) return VertSelection.rgb();
  if ((Options & OG_Modification) && Col.Modification) return VertModifiable.rgb();
  return QColor(Qt::white).rgb();
}

void TKOVAListe::NoterCellulePeinte(const TColonne& Col, int D, int R0, const QRect& Rect) {
  const int64_t Cle = ClePeinte(D, R0);
  // Only a cell painted whole (as far as it shows) is known by what it
  // shows; one painted in part is forgotten, to be repainted.
  ++FPeintesChangees;
  if (!FZonePeinture.contains(Rect.intersected(ZoneDonneesVisible()))) {
    FPeintes.erase(Cle);
    return;
  }
  TCellulePeinte& C = FPeintes[Cle];
  C.Rect = Rect;
  C.Fond = FondCellule(Col, R0);
  C.Signature.clear();
  SurSignatureCellule(Colonnes->NumeroCreation(&Col) - FNombreColonnesFixes, R0 - FNombreLignesFixes, C.Signature);
}

// Selected rows are plain numbers that lose their meaning when the table or its order changes, so
// they are rebuilt from the selected articles each time.
void TKOVAListe::LireTable(bool AllerALaSelectionApres) {
  LignesSelectionnees.Vider();
  if (Table) {
    SetNombreLignes(FNombreLignesFixes + Table->NombreVisibles);
    if (GenreSelection != Sel_Nulle) {
      // Rows of the selected visible articles, gathered then sorted once: a
      // selection of the whole table costs one sort, not one insertion each.
      // A selection holding much of the table is found in one walk of the
      // rows instead of one search per selected article.
      std::vector<int32_t> Lignes;
      const int Index = Table->IndexCourant;
      const bool Inverse = OrdreInverse != 0;
      const int Selectionnes = Table->NombreSelectionnes();
      // The walk is taken when over an eighth of the visible articles are selected: among 1000,
      // 126 selected (1008) take it, 125 (1000) do not. Up to 64 are searched for one by one. The
      // product is made in 64 bits so that it cannot overflow.
      if (Selectionnes > 64 && int64_t(Selectionnes) * 8 > Table->NombreVisibles) {
        for (int p = 0; p < Table->NombreVisibles; ++p) {
          const TKOVAArticle* a = Table->Article(p, Index, Inverse);
          // Positions rise along the walk, so this branch needs no sort.
          if (a && a->Visible && Table->EstSelectionne(a->Id)) Lignes.push_back(p + FNombreLignesFixes);
        }
      } else {
        Lignes.reserve(static_cast<size_t>(Selectionnes));
        for (int i = 0; i < Selectionnes; ++i) {
          TKOVAArticle* a = Table->ArticleSelectionne(i);
          if (!a || !a->Visible) continue;
          const int p = Table->Position(a, Index, Inverse);
          // Drops a position outside the shown rows, so that no selected row lies past the last
          // one.
          if (p < 0 || p >= Table->NombreVisibles) continue;
          Lignes.push_back(p + FNombreLignesFixes);
        }
        std::sort(Lignes.begin(), Lignes.end());
        Lignes.erase(std::unique(Lignes.begin(), Lignes.end()), Lignes.end());
      }
      LignesSelectionnees.Valeurs = std::move(Lignes);
      // Valeurs was replaced directly, so the table is given its new count.
      LignesSelectionnees.FixerNombre(static_cast<int>(LignesSelectionnees.Valeurs.size()));
    }
  }
  // Comes last, since scrolling needs the new row count and selection.
  if (AllerALaSelectionApres && GenreSelection != Sel_Nulle) AllerALaSelection();
}

TKOVAArticle* TKOVAListe::ArticleLigne(int Ligne) const {
  if (!Table || Ligne < FNombreLignesFixes) return nullptr;
  // With two fixed rows, grid row 5 shows the article at position 3.
  return Table->Article(Ligne - FNombreLignesFixes, Table->IndexCourant, OrdreInverse != 0);
}

// --- columns -------------------------------------------------------------------------

TColonne* TKOVAListe::AjouterColonne(const QString& Titre, const QString& SousTitre, int32_t Largeur,
                                     int32_t LargeurReference, int32_t OrdreEdition, TDessinColonne DessinEntete,
                                     TDessinColonne DessinColonneFixe, TDessinColonne DessinCellule,
                                     TDessinColonne DessinCreation, TEditionColonne Creation,
                                     TEditionColonne Modification, bool Option) {
  TColonne* c = Colonnes->AjouterColonne();
  if (!c) return nullptr;
  c->Titre = Titre;
  c->SousTitre = SousTitre;
  c->SetLargeur(Largeur);
  // Whatever SetLargeur leaves, the column is at least 5 pixels wide.
  c->Largeur = std::max<int32_t>(5, c->Largeur);
  c->LargeurReference = LargeurReference;
  c->OrdreEdition = OrdreEdition;
  c->DessinEntete = std::move(DessinEntete);
  c->DessinColonneFixe = std::move(DessinColonneFixe);
  c->DessinCellule = std::move(DessinCellule);
  c->DessinCreation = std::move(DessinCreation);
  c->Creation = std::move(Creation);
  c->Modification = std::move(Modification);
  c->Option = Option ? 1 : 0;
  // Attached once the fields are filled, so the grid hears nothing of a half-set column. It
  // captures the grid's address, which is why the destructor and SupprimerColonnes clear it.
  c->SurChangement = [this](TColonne* C) { ChangementEntete(C); };
  // Goes back to the first scrolling column, or to -1 when only fixed ones are visible.
  ColonneGauche = FNombreColonnesFixes < NombreColonnesVisibles() ? FNombreColonnesFixes : -1;
  MiseEnPage();
  return c;
}

void TKOVAListe::SupprimerColonnes() {
  // The creation number would point at a column that no longer exists.
  ColonneTri = -1;
  ViderSelection();
  // Cut before the list is emptied, so that nothing done to the columns there calls back into the
  // grid.
  for (TKOVAArticle* a : Colonnes->Articles) static_cast<TColonne*>(a)->SurChangement = nullptr;
  Colonnes->Vider();
  // The command columns marked (EditionGrille.h) went with them.
  setProperty("ColonnesCommandes", QVariant());
  FNombreColonnesFixes = 0;
  ColonneGauche = 0;
  MiseEnPage();
}

void TKOVAListe::SetNombreColonnes(int N) {
  // This also brings the fixed columns back to 0, so a caller that wants some sets them after this
  // call.
  SupprimerColonnes();
  for (int i = 0; i < N; ++i) {
    TColonne* c = Colonnes->AjouterColonne();
    if (!c) break;
    c->Titre = c->SousTitre = QString::number(i);
    c->Largeur = c->LargeurReference = FLargeurColonneDefaut;
    c->SurChangement = [this](TColonne* C) { ChangementEntete(C); };
  }
  // With no fixed column left this is 0, or -1 when N asks for no column.
  ColonneGauche = FNombreColonnesFixes < N ? FNombreColonnesFixes : -1;
  MiseEnPage();
}

void TKOVAListe::SetNombreColonnesFixes(int N) {
  N = std::max(0, N);
  if (N == FNombreColonnesFixes) return;
  // Only missing columns are added, with no title or drawing set here; lowering N removes none,
  // the columns past it simply scroll.
  while (Colonnes->Nombre() < N) {
    TColonne* c = Colonnes->AjouterColonne();
    if (!c) break;
    c->SurChangement = [this](TColonne* C) { ChangementEntete(C); };
  }
  FNombreColonnesFixes = N;
  ColonneGauche = N;
  MiseEnPage();
}

void TKOVAListe::SetLargeurColonne(int NumeroCreation, int32_t Largeur) {
  TColonne* c = Colonne(NumeroCreation);
  if (!c || c->Largeur == Largeur) return;
  c->SetLargeur(Largeur);
  MiseEnPage();
}

int32_t TKOVAListe::LargeurColonne(int NumeroCreation) const {
  TColonne* c = Colonne(NumeroCreation);
  return c ? c->Largeur : 0;
}

void TKOVAListe::AjusterColonneTextes(int NumeroCreation, const std::vector<QString>& Textes, int Minimum, int Limite) {
  TColonne* c = Colonne(NumeroCreation);
  if (!c) return;
  // Minimum wins over a smaller Limite: 80 and 60 give a limit of 80. It is stored before the
  // width changes, so ColonneALimite already judges by it during the layout that follows.
  c->LargeurLimite = std::max(Minimum, Limite);
  SetLargeurColonne(NumeroCreation,
                    std::min(c->LargeurLimite, LargeurColonneTextes({QFontMetrics(font())}, Textes, 8, Minimum)));
}

void TKOVAListe::SetLargeurColonneDefaut(int32_t L) {
  if (L == FLargeurColonneDefaut) return;
  const int32_t Ancienne = FLargeurColonneDefaut;
  FLargeurColonneDefaut = L;
  for (TKOVAArticle* a : Colonnes->Articles) {
    auto* c = static_cast<TColonne*>(a);
    // Only columns whose reference is still the old default follow the new one. From 80 to 100, a
    // column with reference 80 is set to 100 even if it had been widened to 120, while one with
    // reference 60 is left alone.
    if (c->LargeurReference == Ancienne) {
      c->LargeurReference = L;
      c->SetLargeur(L);
    }
  }
  MiseEnPage();
}

TColonne* TKOVAListe::Colonne(int NumeroCreation) const { return Colonnes->Colonne(NumeroCreation); }

TColonne* TKOVAListe::ColonneVisible(int NumeroAffichage) const {
  // Checked here so that callers may pass any number, -1 included, and get nullptr.
  if (NumeroAffichage < 0 || NumeroAffichage >= NombreColonnesVisibles()) return nullptr;
  return Colonnes->ColonneVisible(NumeroAffichage);
}

int TKOVAListe::NombreColonnesVisibles() const { return Colonnes->NombreVisibles; }

int TKOVAListe::NombreColonnes() const { return Colonnes->Nombre(); }

int TKOVAListe::NumeroCreation(int NumeroAffichage) const {
  return Colonnes->NumeroCreation(ColonneVisible(NumeroAffichage));
}

// The article grid: binding, columns, rows, layout, scrolling and painting.
// Mouse, keys, selection, sorting and in-place editing are in
// KOVAListeInteraction.cpp.
#include "LibKOVA/controls/KOVAListe.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QHash>
#include <QScrollBar>
#include <QStaticText>
#include <algorithm>

#include "LibKOVA/controls/TexteCoupe.h"

namespace {

constexpr int EpaisseurBarre = 16;
constexpr int PasBarre = 10;  // a bar's arrow step, in pixels (its track moves a page)
constexpr int LargeurUpDown = 14;

const QColor GrisLigne(128, 128, 128);
const QColor GrisClair(226, 226, 226);
const QColor Argent(192, 192, 192);
const QColor VertCreation(213, 255, 213);
const QColor VertSelection(119, 255, 119);
const QColor VertModifiable(225, 255, 225);

int Droite(const QRect& R) { return R.x() + R.width(); }
int Bas(const QRect& R) { return R.y() + R.height(); }
QRect RectLTRB(int G, int H, int D, int B) { return QRect(G, H, D - G, B - H); }

}  // namespace

TKOVAListe::TKOVAListe(QWidget* AOwner) : QWidget(AOwner), Colonnes(std::make_unique<TListeColonne>(nullptr, true)) {
  setFont(QFont(QStringLiteral("Arial"), 10));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(0, 0, 100, 100);
  SetNombreLignes(5);
  SetNombreColonnes(5);
}

TKOVAListe::~TKOVAListe() {
  FermerEditeur();
  // The columns' notifications point back at the grid.
  for (TKOVAArticle* a : Colonnes->Articles) static_cast<TColonne*>(a)->SurChangement = nullptr;
}

// --- settings with an effect -------------------------------------------------------

void TKOVAListe::SetAlign(TAlign A) {
  if (A == Align) return;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  Align = A;
  if (A != alNone && parentWidget()) {
    parentWidget()->installEventFilter(this);
    Aligner();
  }
}

void TKOVAListe::Aligner() {
  QWidget* P = parentWidget();
  if (!P || P->layout()) return;
  const int L = P->width(), H = P->height();
  switch (Align) {
    case alNone: return;
    case alTop: setGeometry(0, 0, L, height()); break;
    case alBottom: setGeometry(0, H - height(), L, height()); break;
    case alLeft: setGeometry(0, 0, width(), H); break;
    case alRight: setGeometry(L - width(), 0, width(), H); break;
    case alClient: setGeometry(0, 0, L, H); break;
  }
}

// In KOVAListeInteraction.cpp: Tab and Shift+Tab in the in-place editor.
bool TabulationEditeurListe(TKOVAListe* Liste, QObject* Objet, QEvent* E);

bool TKOVAListe::eventFilter(QObject* Objet, QEvent* E) {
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

void TKOVAListe::ActualiserCellules(bool AllerALaSelectionApres, uint64_t Estampille) {
  if (!SurSignatureCellule) return Actualiser(AllerALaSelectionApres);
  // Known again only by the comparison below.
  TEtatComparaison Derniere = std::move(FComparaison);
  FComparaison = {};
  const int Avant = NombreLignes(), AvantV = PositionV, AvantH = PositionH;
  {
    // The grid brought to the selection repaints itself below only when it
    // scrolled.
    FDefilementSansPeinture = true;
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
  for (int r = std::max(LigneHaut, FNombreLignesFixes); r <= std::min(LigneBas, n - 1); ++r) {
    const int y = YLigne(r), h = HauteurLigne(r);
    for (const TColonneVue& V : Vues) {
      // The cell with its grid lines, which some cells paint over.
      const QRect Rect(V.x, y, V.Largeur, h);
      const QRect Vue = Rect.intersected(Donnees);
      if (Vue.isEmpty()) continue;
      Signature.clear();
      SurSignatureCellule(V.Numero, r - FNombreLignesFixes, Signature);
      const auto i = FPeintes.find(ClePeinte(V.d, r));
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
      if (Selectionnes > 64 && int64_t(Selectionnes) * 8 > Table->NombreVisibles) {
        for (int p = 0; p < Table->NombreVisibles; ++p) {
          const TKOVAArticle* a = Table->Article(p, Index, Inverse);
          if (a && a->Visible && Table->EstSelectionne(a->Id)) Lignes.push_back(p + FNombreLignesFixes);
        }
      } else {
        Lignes.reserve(static_cast<size_t>(Selectionnes));
        for (int i = 0; i < Selectionnes; ++i) {
          TKOVAArticle* a = Table->ArticleSelectionne(i);
          if (!a || !a->Visible) continue;
          const int p = Table->Position(a, Index, Inverse);
          if (p < 0 || p >= Table->NombreVisibles) continue;
          Lignes.push_back(p + FNombreLignesFixes);
        }
        std::sort(Lignes.begin(), Lignes.end());
        Lignes.erase(std::unique(Lignes.begin(), Lignes.end()), Lignes.end());
      }
      LignesSelectionnees.Valeurs = std::move(Lignes);
      LignesSelectionnees.FixerNombre(static_cast<int>(LignesSelectionnees.Valeurs.size()));
    }
  }
  if (AllerALaSelectionApres && GenreSelection != Sel_Nulle) AllerALaSelection();
}

TKOVAArticle* TKOVAListe::ArticleLigne(int Ligne) const {
  if (!Table || Ligne < FNombreLignesFixes) return nullptr;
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
  c->SurChangement = [this](TColonne* C) { ChangementEntete(C); };
  ColonneGauche = FNombreColonnesFixes < NombreColonnesVisibles() ? FNombreColonnesFixes : -1;
  MiseEnPage();
  return c;
}

void TKOVAListe::SupprimerColonnes() {
  ColonneTri = -1;
  ViderSelection();
  for (TKOVAArticle* a : Colonnes->Articles) static_cast<TColonne*>(a)->SurChangement = nullptr;
  Colonnes->Vider();
  // The command columns marked (EditionGrille.h) went with them.
  setProperty("ColonnesCommandes", QVariant());
  FNombreColonnesFixes = 0;
  ColonneGauche = 0;
  MiseEnPage();
}

void TKOVAListe::SetNombreColonnes(int N) {
  SupprimerColonnes();
  for (int i = 0; i < N; ++i) {
    TColonne* c = Colonnes->AjouterColonne();
    if (!c) break;
    c->Titre = c->SousTitre = QString::number(i);
    c->Largeur = c->LargeurReference = FLargeurColonneDefaut;
    c->SurChangement = [this](TColonne* C) { ChangementEntete(C); };
  }
  ColonneGauche = FNombreColonnesFixes < N ? FNombreColonnesFixes : -1;
  MiseEnPage();
}

void TKOVAListe::SetNombreColonnesFixes(int N) {
  N = std::max(0, N);
  if (N == FNombreColonnesFixes) return;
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

void TKOVAListe::SetLargeurColonneDefaut(int32_t L) {
  if (L == FLargeurColonneDefaut) return;
  const int32_t Ancienne = FLargeurColonneDefaut;
  FLargeurColonneDefaut = L;
  for (TKOVAArticle* a : Colonnes->Articles) {
    auto* c = static_cast<TColonne*>(a);
    if (c->LargeurReference == Ancienne) {
      c->LargeurReference = L;
      c->SetLargeur(L);
    }
  }
  MiseEnPage();
}

TColonne* TKOVAListe::Colonne(int NumeroCreation) const { return Colonnes->Colonne(NumeroCreation); }

TColonne* TKOVAListe::ColonneVisible(int NumeroAffichage) const {
  if (NumeroAffichage < 0 || NumeroAffichage >= NombreColonnesVisibles()) return nullptr;
  return Colonnes->ColonneVisible(NumeroAffichage);
}

int TKOVAListe::NombreColonnesVisibles() const { return Colonnes->NombreVisibles; }

int TKOVAListe::NombreColonnes() const { return Colonnes->Nombre(); }

int TKOVAListe::NumeroCreation(int NumeroAffichage) const {
  return Colonnes->NumeroCreation(ColonneVisible(NumeroAffichage));
}

// --- rows ----------------------------------------------------------------------------

void TKOVAListe::InvaliderCumul(int DepuisLigne) { CumulValide = std::clamp(DepuisLigne, 0, CumulValide); }

int64_t TKOVAListe::Cumul(int Ligne) const {
  const int n = NombreLignes();
  Ligne = std::clamp(Ligne, 0, n);
  if (static_cast<int>(FCumul.size()) != n + 1) {
    FCumul.resize(static_cast<size_t>(n) + 1);
    CumulValide = std::min(CumulValide, n);
  }
  FCumul[0] = 0;
  if (Ligne > CumulValide) {
    // Extend to the end at once: the next questions are usually further down.
    for (int i = CumulValide; i < n; ++i)
      FCumul[static_cast<size_t>(i) + 1] = FCumul[static_cast<size_t>(i)] + HauteursLignes.Element(i);
    CumulValide = n;
  }
  return FCumul[static_cast<size_t>(Ligne)];
}

int TKOVAListe::LigneDeDecalage(int64_t Decalage) const {
  const int n = NombreLignes();
  if (n == 0) return -1;
  Cumul(n);
  // The last row whose top is at or above the offset.
  auto it = std::upper_bound(FCumul.begin(), FCumul.begin() + n, Decalage);
  const int r = static_cast<int>(it - FCumul.begin()) - 1;
  return std::clamp(r, 0, n - 1);
}

void TKOVAListe::SetNombreLignes(int N) {
  N = std::max(0, N);
  if (N == NombreLignes()) return;
  const int Ancien = NombreLignes();
  HauteursLignes.Valeurs.resize(static_cast<size_t>(N), FHauteurLigneDefaut);
  InvaliderCumul(std::min(Ancien, N));
  // Rows cut away leave the selection.
  while (LignesSelectionnees.Nombre() > 0 && LignesSelectionnees.Element(LignesSelectionnees.Nombre() - 1) >= N)
    LignesSelectionnees.Supprimer(LignesSelectionnees.Element(LignesSelectionnees.Nombre() - 1));
  MiseEnPage();
}

void TKOVAListe::SetNombreLignesFixes(int N) {
  N = std::max(0, N);
  if (N == FNombreLignesFixes) return;
  const int Donnees = std::max(0, NombreLignesDonnees());
  const int Ecart = N - FNombreLignesFixes;
  FNombreLignesFixes = N;
  // The data rows keep their number: the selected rows move with them.
  std::vector<int32_t> Lignes;
  for (int32_t r : LignesSelectionnees.Valeurs)
    if (r + Ecart >= N) Lignes.push_back(r + Ecart);
  LignesSelectionnees.Valeurs = std::move(Lignes);
  LignesSelectionnees.FixerNombre(static_cast<int>(LignesSelectionnees.Valeurs.size()));
  HauteursLignes.Valeurs.resize(static_cast<size_t>(N + Donnees), FHauteurLigneDefaut);
  InvaliderCumul(0);
  MiseEnPage();
}

void TKOVAListe::SetHauteurLigneDefaut(int32_t H) {
  if (H == FHauteurLigneDefaut) return;
  FHauteurLigneDefaut = H;
  std::fill(HauteursLignes.Valeurs.begin(), HauteursLignes.Valeurs.end(), H);
  InvaliderCumul(0);
  MiseEnPage();
}

void TKOVAListe::SetHauteurLigne(int Ligne, int32_t H) {
  if (Ligne < 0 || Ligne >= NombreLignes()) return;
  HauteursLignes.Valeurs[static_cast<size_t>(Ligne)] = std::max<int32_t>(0, H);
  InvaliderCumul(Ligne);
}

int32_t TKOVAListe::HauteurLigne(int Ligne) const {
  if (Ligne < 0 || Ligne >= NombreLignes()) return FHauteurLigneDefaut;
  return HauteursLignes.Element(Ligne);
}

void TKOVAListe::SetCellulesParLigne(int N) {
  if (N <= 0 || N == FCellulesParLigne) return;
  FCellulesParLigne = N;
  update();
}

bool TKOVAListe::AvecLigneCreation() const { return FNombreLignesFixes >= 2 && (Options & OG_Creation); }

// --- geometry ------------------------------------------------------------------------

int TKOVAListe::LargeurBordure() const {
  return (BevelOuter != bvNone ? BevelWidth : 0) + (BevelInner != bvNone ? BevelWidth : 0);
}

int TKOVAListe::LargeurTotale() const {
  int L = 2 * LargeurBordure() + 2;
  for (int d = 0; d < NombreColonnesVisibles(); ++d) L += ColonneVisible(d)->Largeur;
  return L;
}

int TKOVAListe::HauteurTotale() const {
  return static_cast<int>(2 * LargeurBordure() + 2 + Cumul(NombreLignes()) + (BarreHorizontale ? EpaisseurBarre : 0));
}

int TKOVAListe::LargeurReferenceTotale() const {
  int L = 2 * LargeurBordure();
  for (TKOVAArticle* a : Colonnes->Articles) L += static_cast<TColonne*>(a)->LargeurReference;
  return L;
}

int TKOVAListe::LargeurAffichage(int D) const {
  TColonne* c = ColonneVisible(D);
  return c ? c->Largeur : 0;
}

int64_t TKOVAListe::LargeurColonnesDefilantes() const {
  int64_t L = 0;
  for (int d = FNombreColonnesFixes; d < NombreColonnesVisibles(); ++d) L += LargeurAffichage(d);
  return L;
}

int64_t TKOVAListe::DecalageColonne(int D) const {
  int64_t L = 0;
  for (int d = FNombreColonnesFixes; d < D && d < NombreColonnesVisibles(); ++d) L += LargeurAffichage(d);
  return L;
}

int TKOVAListe::YLigne(int Ligne) const {
  if (Ligne < FNombreLignesFixes) return RectClient.top() + static_cast<int>(Cumul(Ligne));
  return OrigineY + static_cast<int>(Cumul(Ligne) - Cumul(FNombreLignesFixes));
}

int TKOVAListe::XColonne(int D) const {
  // During a paint, the shown columns' edges are known at once.
  const int64_t k = int64_t(D) - FColonnePeinture;
  if (D >= FNombreColonnesFixes && k >= 0 && k < static_cast<int64_t>(FXPeinture.size()))
    return FXPeinture[static_cast<size_t>(k)];
  if (D < FNombreColonnesFixes) {
    int x = RectClient.left();
    for (int d = 0; d < D; ++d) x += LargeurAffichage(d);
    return x;
  }
  return OrigineX + static_cast<int>(DecalageColonne(D));
}

TCellule TKOVAListe::CelluleEnPosition(int X, int Y) const {
  TCellule C;
  if (X < 0 || Y < 0) return C;
  X = std::min(X, Droite(RectClient));
  if (X > FinColonnes || Y > FinLignes) return C;
  const int nv = NombreColonnesVisibles();
  const int n = NombreLignes();
  if (nv == 0 || n == 0) return C;
  // Column: a point falls in the first column whose right edge is at or past it.
  int Col = -1;
  const int ncf = std::min(FNombreColonnesFixes, nv);
  if (ncf > 0 && X <= FinColonnesFixes) {
    int x = RectClient.left();
    for (int d = 0; d < ncf; ++d) {
      x += LargeurAffichage(d);
      if (x >= X) {
        Col = d;
        break;
      }
    }
    if (Col < 0) Col = ncf - 1;
  } else {
    int64_t x = OrigineX;
    for (int d = ncf; d < nv; ++d) {
      x += LargeurAffichage(d);
      if (x >= X) {
        Col = d;
        break;
      }
    }
    if (Col < 0) Col = nv - 1;
  }
  // Row, by halving over the heights.
  int Lig;
  const int nlf = std::min(FNombreLignesFixes, n);
  if (nlf > 0 && Y <= HautDonnees) {
    const int64_t dy = Y - RectClient.top();
    // First row whose bottom edge is at or past the point.
    Lig = 0;
    while (Lig < nlf - 1 && Cumul(Lig + 1) < dy) ++Lig;
  } else if (nlf >= n) {
    Lig = n - 1;
  } else {
    const int64_t dy = static_cast<int64_t>(Y) - OrigineY + Cumul(nlf);
    // The row holding dy, but a point on a row's bottom edge belongs to it.
    Lig = LigneDeDecalage(dy);
    if (Lig > nlf && Cumul(Lig) == dy) --Lig;
    Lig = std::max(Lig, nlf);
  }
  C.Colonne = std::clamp(Col, 0, nv - 1);
  C.Ligne = std::clamp(Lig, 0, n - 1);
  return C;
}

QRect TKOVAListe::RectangleCellule(const TCellule& Cellule) const {
  const int x = XColonne(Cellule.Colonne);
  const int y = YLigne(Cellule.Ligne);
  return RectLTRB(x + 1, y + 1, x + LargeurAffichage(Cellule.Colonne), y + HauteurLigne(Cellule.Ligne));
}

QRect TKOVAListe::RectangleLigne(const QRect& Rect, int NumeroCreation, int Fin) const {
  const int D = Colonnes->NumeroAffichage(Colonne(NumeroCreation));
  if (D < 0) return Rect;
  int G = Rect.left(), Dr = Droite(Rect);
  // Left over the columns before it (back to the first of its kind: fixed or scrolling).
  const int Premiere = D < FNombreColonnesFixes ? 0 : FNombreColonnesFixes;
  for (int d = Premiere; d < D; ++d) G -= LargeurAffichage(d);
  const int DFin = Fin == 0 ? NombreColonnesVisibles() - 1 : Colonnes->NumeroAffichage(Colonne(Fin));
  for (int d = D + 1; d <= DFin && d < NombreColonnesVisibles(); ++d) Dr += LargeurAffichage(d);
  return RectLTRB(G, Rect.top(), Dr, Bas(Rect));
}

QRect TKOVAListe::RectangleColonnes(const QRect& Rect, int De, int A) const {
  const int G = XColonne(De) + 1;
  int D = G;
  for (int d = De; d <= A && d < NombreColonnesVisibles(); ++d) D += LargeurAffichage(d);
  // Whole, past the cells' zone too: a text over columns scrolled partly out
  // of sight is placed as over the whole span, the zone's clip hiding the
  // part out of sight, and reads whole once scrolled, never cut short.
  return RectLTRB(G, Rect.top(), std::max(G, D), Bas(Rect));
}

// --- layout and scroll bars ---------------------------------------------------------------

void TKOVAListe::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  MiseEnPage();
}

void TKOVAListe::CalculerZones() {
  const int lb = LargeurBordure();
  RectClient = rect().adjusted(lb, lb, -lb, -lb);
  if (RectClient.width() < 0) RectClient.setWidth(0);
  if (RectClient.height() < 0) RectClient.setHeight(0);
  ZoneCellules = RectClient;
  if (BarreVerticale) ZoneCellules.setWidth(std::max(0, ZoneCellules.width() - EpaisseurBarre));
  if (BarreHorizontale) ZoneCellules.setHeight(std::max(0, ZoneCellules.height() - EpaisseurBarre));
  HautDonnees = RectClient.top() + static_cast<int>(Cumul(FNombreLignesFixes));
  int x = RectClient.left();
  for (int d = 0; d < std::min(FNombreColonnesFixes, NombreColonnesVisibles()); ++d) x += LargeurAffichage(d);
  FinColonnesFixes = x;
  OrigineY = HautDonnees - PositionV;
  OrigineX = FinColonnesFixes - PositionH;
  FinColonnes = OrigineX + static_cast<int>(LargeurColonnesDefilantes());
  FinLignes = OrigineY + static_cast<int>(HauteurDonnees());
}

void TKOVAListe::CreerBarres(bool V, bool H) {
  auto Creer = [this](Qt::Orientation O) {
    auto* b = new QScrollBar(O, this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSingleStep(PasBarre);
    b->setCursor(Qt::ArrowCursor);
    connect(b, &QScrollBar::actionTriggered, this, [this, b](int Action) { ActionBarre(b, Action); });
    connect(b, &QScrollBar::valueChanged, this, [this, O](int Valeur) {
      if (O == Qt::Vertical)
        AppliquerPositionV(Valeur);
      else
        AppliquerPositionH(Valeur);
    });
    b->show();
    return b;
  };
  if (V && !BarreVerticale) BarreVerticale = Creer(Qt::Vertical);
  if (!V && BarreVerticale) {
    delete BarreVerticale;
    BarreVerticale = nullptr;
    PositionV = 0;
  }
  if (H && !BarreHorizontale) BarreHorizontale = Creer(Qt::Horizontal);
  if (!H && BarreHorizontale) {
    delete BarreHorizontale;
    BarreHorizontale = nullptr;
    PositionH = 0;
  }
  if (Editeur) {
    if (BarreVerticale) BarreVerticale->setEnabled(false);
    if (BarreHorizontale) BarreHorizontale->setEnabled(false);
  }
}

int TKOVAListe::MaximumVertical() const {
  const int64_t Espace = Bas(ZoneCellules) - HautDonnees;
  int64_t Somme = 0;
  for (int r = NombreLignes() - 1; r >= FNombreLignesFixes; --r) {
    const int h = HauteurLigne(r);
    if (Somme + h > Espace) break;
    Somme += h;
  }
  return static_cast<int>(std::max<int64_t>(0, HauteurDonnees() - Somme));
}

int TKOVAListe::MaximumHorizontal() const {
  const int64_t Espace = Droite(ZoneCellules) - FinColonnesFixes;
  int64_t Somme = 0;
  for (int d = NombreColonnesVisibles() - 1; d >= FNombreColonnesFixes; --d) {
    const int w = LargeurAffichage(d);
    if (Somme + w > Espace) break;
    Somme += w;
  }
  return static_cast<int>(std::max<int64_t>(0, LargeurColonnesDefilantes() - Somme));
}

void TKOVAListe::ActualiserBarres() {
  const bool PermisV = ScrollBarStyle == sbsVertical || ScrollBarStyle == sbsBoth;
  const bool PermisH = ScrollBarStyle == sbsHorizontal || ScrollBarStyle == sbsBoth;
  const int HautFixe = RectClient.top() + static_cast<int>(Cumul(FNombreLignesFixes));
  int GaucheDefilante = RectClient.left();
  for (int d = 0; d < std::min(FNombreColonnesFixes, NombreColonnesVisibles()); ++d)
    GaucheDefilante += LargeurAffichage(d);
  // Vertical first, then horizontal, each checked again once the other is known.
  bool V = false, H = false;
  for (int Passe = 0; Passe < 2; ++Passe) {
    const int BasZone = Bas(RectClient) - (H ? EpaisseurBarre : 0);
    V = PermisV && HautFixe + HauteurDonnees() > BasZone;
    const int DroiteZone = Droite(RectClient) - (V ? EpaisseurBarre : 0);
    H = PermisH && GaucheDefilante + LargeurColonnesDefilantes() > DroiteZone;
  }
  CreerBarres(V, H);
  CalculerZones();
  if (BarreVerticale) {
    BarreVerticale->setGeometry(Droite(RectClient) - EpaisseurBarre, RectClient.top() + 1, EpaisseurBarre,
                                std::max(0, ZoneCellules.height() - 1));
    const QSignalBlocker Bloc(BarreVerticale);
    BarreVerticale->setRange(0, MaximumVertical());
    BarreVerticale->setPageStep(std::max(PasBarre, Bas(ZoneCellules) - HautDonnees));
    PositionV = std::clamp(PositionV, 0, BarreVerticale->maximum());
    BarreVerticale->setValue(PositionV);
  } else {
    PositionV = 0;
  }
  if (BarreHorizontale) {
    BarreHorizontale->setGeometry(RectClient.left() + 1, Bas(ZoneCellules),
                                  std::max(0, RectClient.width() - (BarreVerticale ? EpaisseurBarre + 1 : 1)),
                                  EpaisseurBarre);
    const QSignalBlocker Bloc(BarreHorizontale);
    BarreHorizontale->setRange(0, MaximumHorizontal());
    BarreHorizontale->setPageStep(std::max(PasBarre, Droite(ZoneCellules) - FinColonnesFixes));
    PositionH = std::clamp(PositionH, 0, BarreHorizontale->maximum());
    BarreHorizontale->setValue(PositionH);
  } else if (PositionH > 0 && LargeurColonnesDefilantes() <= Droite(ZoneCellules) - FinColonnesFixes) {
    PositionH = 0;
  }
  CalculerZones();
  RecalculerBornes();
}

void TKOVAListe::MiseEnPage() {
  if (EnMiseEnPage) return;
  EnMiseEnPage = true;
  CalculerZones();
  // The grid keeps where it is scrolled (its bars' ranges clamp it): a
  // screen that lays itself out again on a click does not scroll the row
  // under the mouse away. Only a selected row out of sight is brought in.
  ActualiserBarres();
  if (NombreLignesSelectionnees() > 0) RendreLigneVisible(LigneSelection(0));
  EnMiseEnPage = false;
  update();
}

void TKOVAListe::RecalculerBornes() {
  OrigineY = HautDonnees - PositionV;
  OrigineX = FinColonnesFixes - PositionH;
  FinColonnes = OrigineX + static_cast<int>(LargeurColonnesDefilantes());
  FinLignes = OrigineY + static_cast<int>(HauteurDonnees());
  const int n = NombreLignes();
  const int nlf = FNombreLignesFixes;
  const int BasZone = Bas(ZoneCellules);
  // First data row whose bottom passes the top of the data area.
  LigneHaut = nlf < n ? std::max(nlf, LigneDeDecalage(Cumul(nlf) + PositionV)) : -1;
  // Last row that begins inside the cell area.
  LigneBas = -1;
  if (n > 0) {
    if (nlf < n && OrigineY < BasZone) {
      LigneBas = std::max(nlf, LigneDeDecalage(Cumul(nlf) + (BasZone - 1 - OrigineY)));
    } else {
      for (int r = std::min(nlf, n) - 1; r >= 0; --r)
        if (YLigne(r) < BasZone) {
          LigneBas = r;
          break;
        }
    }
  }
  const int nv = NombreColonnesVisibles();
  const int ncf = std::min(FNombreColonnesFixes, nv);
  const int DroiteZone = Droite(ZoneCellules);
  ColonneGauche = -1;
  ColonneDroite = -1;
  if (ncf < nv) {
    int64_t x = OrigineX;
    for (int d = ncf; d < nv; ++d) {
      const int w = LargeurAffichage(d);
      if (ColonneGauche < 0 && x + w > FinColonnesFixes) ColonneGauche = d;
      if (x < DroiteZone) ColonneDroite = d;
      x += w;
    }
    if (ColonneGauche < 0) ColonneGauche = nv - 1;
  }
  if (ColonneDroite < 0)
    for (int d = ncf - 1; d >= 0; --d)
      if (XColonne(d) < DroiteZone) {
        ColonneDroite = d;
        break;
      }
}

void TKOVAListe::AppliquerPositionV(int Position) {
  const int Ancienne = PositionV;
  PositionV = std::max(0, Position);
  RecalculerBornes();
  if (Ancienne != PositionV && SurLeftTopGrilleChanged) SurLeftTopGrilleChanged(this, ColonneGauche, LigneHaut);
  if (!FDefilementSansPeinture) update();
}

void TKOVAListe::AppliquerPositionH(int Position) {
  const int Ancienne = PositionH;
  PositionH = std::max(0, Position);
  RecalculerBornes();
  if (Ancienne != PositionH && SurLeftTopGrilleChanged) SurLeftTopGrilleChanged(this, ColonneGauche, LigneHaut);
  if (!FDefilementSansPeinture) update();
}

// The row boundary (offset from the first data row) at or after the offset
// (VersLeBas) or at or before it.
int TKOVAListe::FrontiereV(int64_t Decalage, bool VersLeBas) const {
  const int nlf = FNombreLignesFixes;
  const int n = NombreLignes();
  if (n <= nlf || Decalage <= 0) return 0;
  const int64_t Base = Cumul(nlf);
  const int64_t Total = Cumul(n) - Base;
  if (Decalage >= Total) return static_cast<int>(Total);
  const int r = LigneDeDecalage(Base + Decalage);  // row holding the offset
  const int64_t Debut = Cumul(r) - Base;
  if (!VersLeBas || Debut == Decalage) return static_cast<int>(Debut);
  return static_cast<int>(Cumul(r + 1) - Base);
}

int TKOVAListe::FrontiereH(int64_t Decalage, bool VersLaDroite) const {
  if (Decalage <= 0) return 0;
  int64_t x = 0;
  for (int d = FNombreColonnesFixes; d < NombreColonnesVisibles(); ++d) {
    const int w = LargeurAffichage(d);
    if (x + w > Decalage) return static_cast<int>((VersLaDroite && x != Decalage) ? x + w : x);
    x += w;
  }
  return static_cast<int>(x);
}

// Every position of a bar is brought to a row (column) boundary.
void TKOVAListe::ActionBarre(QScrollBar* Barre, int Action) {
  const bool Vertical = Barre == BarreVerticale;
  auto Frontiere = [&](int64_t D, bool Avant) { return Vertical ? FrontiereV(D, Avant) : FrontiereH(D, Avant); };
  const int Ancienne = Barre->value();
  int Nouvelle = Barre->sliderPosition();
  // A page: the rows (columns) in sight less one, at least one.
  const int64_t Page =
      Vertical ? int64_t(Bas(ZoneCellules)) - HautDonnees : int64_t(Droite(ZoneCellules)) - FinColonnesFixes;
  switch (Action) {
    case QAbstractSlider::SliderSingleStepSub:
      // Start of the last row that starts at or before position - 10.
      Nouvelle = Frontiere(int64_t(Ancienne) - PasBarre, false);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      // End of the first row that ends at or after position + 10.
      Nouvelle = Frontiere(int64_t(Ancienne) + PasBarre, true);
      break;
    case QAbstractSlider::SliderPageStepSub:
      // The top row goes to the bottom, shown whole.
      Nouvelle = std::min<int64_t>(Frontiere(int64_t(Ancienne) - Page, true),
                                   Frontiere(int64_t(Ancienne) - PasBarre, false));
      break;
    case QAbstractSlider::SliderPageStepAdd:
      // The row cut at the bottom comes to the top.
      Nouvelle = std::max<int64_t>(Frontiere(int64_t(Ancienne) + Page, false),
                                   Frontiere(int64_t(Ancienne) + PasBarre, true));
      break;
    case QAbstractSlider::SliderToMinimum: Nouvelle = Barre->minimum(); break;
    case QAbstractSlider::SliderToMaximum: Nouvelle = Barre->maximum(); break;
    case QAbstractSlider::SliderMove:
      // Dragged: the nearest boundary in the direction of the move.
      Nouvelle = Frontiere(Nouvelle, Nouvelle > Ancienne);
      break;
    default: return;
  }
  Barre->setSliderPosition(std::clamp(Nouvelle, Barre->minimum(), Barre->maximum()));
}

void TKOVAListe::DefilerVers(int Ligne, int AColonne) {
  const int nlf = FNombreLignesFixes;
  if (BarreVerticale) {
    const int r = std::clamp(Ligne, nlf, std::max(nlf, NombreLignes()));
    const int p = static_cast<int>(std::min<int64_t>(Cumul(r) - Cumul(nlf), BarreVerticale->maximum()));
    {
      const QSignalBlocker Bloc(BarreVerticale);
      BarreVerticale->setValue(p);
    }
    AppliquerPositionV(BarreVerticale->value());
  } else {
    AppliquerPositionV(0);
  }
  const int ncf = FNombreColonnesFixes;
  const int c = std::max(AColonne, ncf);
  if (BarreHorizontale) {
    const int p = static_cast<int>(std::min<int64_t>(DecalageColonne(c), BarreHorizontale->maximum()));
    {
      const QSignalBlocker Bloc(BarreHorizontale);
      BarreHorizontale->setValue(p);
    }
    AppliquerPositionH(BarreHorizontale->value());
  } else if (LargeurColonnesDefilantes() > Droite(ZoneCellules) - FinColonnesFixes) {
    AppliquerPositionH(static_cast<int>(DecalageColonne(c)));
  } else {
    AppliquerPositionH(0);
  }
}

void TKOVAListe::AllerALaSelection() {
  // A selected row already in sight stays where it is: the screens refresh
  // on a click, and the row clicked must stay under the mouse for the
  // second click of a double click.
  if (NombreLignesSelectionnees() > 0 && BarreVerticale) {
    RendreLigneVisible(LigneSelection(0));
    return;
  }
  DefilerVers(FNombreLignesFixes, ColonneGauche < 0 ? FNombreColonnesFixes : ColonneGauche);
}

void TKOVAListe::RendreLigneVisible(int Ligne) {
  if (!BarreVerticale || Ligne < FNombreLignesFixes || Ligne >= NombreLignes()) return;
  const int Espace = Bas(ZoneCellules) - HautDonnees;
  if (Ligne >= LigneHaut && YLigne(Ligne) + HauteurLigne(Ligne) <= Bas(ZoneCellules)) return;
  if (Ligne < LigneHaut) {
    DefilerVers(Ligne, ColonneGauche);
    return;
  }
  // The highest top row that still shows the row whole.
  int Haut = Ligne;
  int64_t Somme = HauteurLigne(Ligne);
  while (Haut > FNombreLignesFixes && Somme + HauteurLigne(Haut - 1) <= Espace) Somme += HauteurLigne(--Haut);
  DefilerVers(Haut, ColonneGauche);
}

// --- painting -------------------------------------------------------------------------

void TKOVAListe::RedessinerCellules(const TRectCellules& C) {
  if (C.Droite < C.Gauche || C.Bas < C.Haut) return;
  const int y1 = YLigne(std::max(0, C.Haut));
  const int y2 = YLigne(std::min(C.Bas, NombreLignes() - 1)) + HauteurLigne(std::min(C.Bas, NombreLignes() - 1));
  int x1 = XColonne(std::max(0, C.Gauche));
  const int dFin = std::min(C.Droite, NombreColonnesVisibles() - 1);
  int x2 = XColonne(dFin) + LargeurAffichage(dFin);
  if (x2 < x1) std::swap(x1, x2);
  update(RectLTRB(x1, y1, x2 + 1, y2 + 1).intersected(rect()));
}

void TKOVAListe::RedessinerLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= NombreLignes()) return;
  const int y = YLigne(Ligne);
  update(RectLTRB(RectClient.left(), y, Droite(ZoneCellules), y + HauteurLigne(Ligne) + 1).intersected(ZoneCellules));
}

void TKOVAListe::RedessinerEntetesColonne(int D) {
  if (D < 0 || D >= NombreColonnesVisibles()) return;
  const int x = XColonne(D);
  update(RectLTRB(x, RectClient.top(), x + LargeurAffichage(D) + 1, HautDonnees + 1).intersected(RectClient));
}

void TKOVAListe::changeEvent(QEvent* E) {
  QWidget::changeEvent(E);
  if (E->type() == QEvent::EnabledChange) update();
  if (E->type() == QEvent::FontChange) MiseEnPage();
}

void TKOVAListe::paintEvent(QPaintEvent* E) {
  QPainter P(this);
  FCanvas = &P;
  FDpiPeinture = P.device() ? P.device()->logicalDpiY() : 0;
  // Grid lines one pixel wide on the device are filled, as they would be
  // drawn.
  FTraitsRemplis = P.deviceTransform().type() <= QTransform::TxTranslate && !P.testRenderHint(QPainter::Antialiasing);
  // The cells known by what they show, forgotten past a few screens' worth.
  if (SurSignatureCellule && FPeintes.size() > 4096) {
    FPeintes.clear();
    ++FPeintesChangees;
  }
  std::erase_if(FTextesCoupes, [&](const std::pair<QRect, QString>& T) { return E->region().intersects(T.first); });
  if (FTextesCoupes.size() > 4096) FTextesCoupes.clear();
  // Each rectangle of the region alone: cells repainted apart (those a
  // refresh changed) paint only themselves, not every row between them.
  for (const QRect& R : E->region()) {
    FZonePeinture = R;
    Paint(P, R);
  }
  FZonePeinture = QRect();
  FCanvas = nullptr;
}

QFont TKOVAListe::PoliceEntete(int Delta) const {
  QFont F = font();
  F.setBold(true);
  if (Delta != 0 && F.pointSize() > 0) F.setPointSize(std::max(1, F.pointSize() + Delta));
  return F;
}

void TKOVAListe::Paint(QPainter& P, const QRect& Zone) {
  P.fillRect(Zone, Color);
  const int n = NombreLignes();
  const int nv = NombreColonnesVisibles();
  const int nlf = std::min(FNombreLignesFixes, n);
  const int ncf = std::min(FNombreColonnesFixes, nv);
  if (n > 0 && nv > 0) {
    const QRect Coin = RectLTRB(RectClient.left(), RectClient.top(), FinColonnesFixes, HautDonnees);
    const QRect Entete = RectLTRB(FinColonnesFixes, RectClient.top(), Droite(ZoneCellules), HautDonnees);
    const QRect Fixe = RectLTRB(RectClient.left(), HautDonnees, FinColonnesFixes, Bas(ZoneCellules));
    const QRect Donnees = RectLTRB(FinColonnesFixes, HautDonnees, Droite(ZoneCellules), Bas(ZoneCellules));
    const int dDeb = ColonneGauche < 0 ? nv : ColonneGauche;
    const int dFin = ColonneGauche < 0 ? nv - 1 : std::max(ColonneDroite, dDeb);
    const int rDeb = LigneHaut < 0 ? n : LigneHaut;
    const int rFin = LigneHaut < 0 ? n - 1 : LigneBas;
    // The left edges of the shown scrolling columns, found once for the
    // paint rather than by adding the widths before each cell's column.
    if (dDeb < nv) {
      int64_t x = OrigineX + DecalageColonne(dDeb);
      FXPeinture.clear();
      for (int d = dDeb; d <= dFin; ++d) {
        FXPeinture.push_back(static_cast<int>(x));
        x += LargeurAffichage(d);
      }
      FColonnePeinture = dDeb;
    }
    auto Dessiner = [&](TZone Z, const QRect& R, int G, int D, int H, int B) {
      const QRect Clip = R.intersected(ZoneCellules).intersected(Zone);
      if (Clip.isEmpty() || G > D || H > B) return;
      DessinerZone(P, Z, TRectCellules{G, H, D, B}, Clip);
    };
    Dessiner(ZoneCoin, Coin, 0, ncf - 1, 0, nlf - 1);
    Dessiner(ZoneEntete, Entete, dDeb, dFin, 0, nlf - 1);
    Dessiner(ZoneFixe, Fixe, 0, ncf - 1, rDeb, rFin);
    Dessiner(ZoneDonnees, Donnees, dDeb, dFin, rDeb, rFin);
    FXPeinture.clear();
  }
  if (BarreVerticale && BarreHorizontale)
    P.fillRect(QRect(Droite(ZoneCellules), Bas(ZoneCellules), EpaisseurBarre, EpaisseurBarre), VersQColor(clBtnFace));
  // The bevels when the zone reaches them.
  const int b = LargeurBordure();
  if (!rect().adjusted(b, b, -b, -b).contains(Zone)) DessinerBiseaux(P);
}

void TKOVAListe::DessinerZone(QPainter& P, TZone Zone, const TRectCellules& Cellules, const QRect& Clip) {
  P.save();
  P.setClipRect(Clip);
  // Only the rows and columns that meet the clip rectangle.
  int H = Cellules.Haut, B = Cellules.Bas;
  if (Zone == ZoneFixe || Zone == ZoneDonnees) {
    const int nlf = FNombreLignesFixes;
    const int64_t Base = Cumul(nlf);
    H = std::max(H, LigneDeDecalage(Base + (Clip.top() - 1 - OrigineY)));
    B = std::min(B, LigneDeDecalage(Base + (Bas(Clip) - OrigineY)));
    H = std::max(H, nlf);
  }
  for (int r = H; r <= B; ++r) {
    const int y = YLigne(r);
    // A cell takes its grid lines (left and top) and its rectangle: one
    // that only touches the clip has nothing to paint in it.
    if (y >= Bas(Clip) || y + HauteurLigne(r) <= Clip.top()) continue;
    for (int d = Cellules.Gauche; d <= Cellules.Droite; ++d) {
      const int x = XColonne(d);
      if (x >= Droite(Clip) || x + LargeurAffichage(d) <= Clip.left()) continue;
      DessinerCelluleZone(P, Zone, Cellules, d, r);
    }
  }
  P.restore();
}

void TKOVAListe::DessinerCelluleZone(QPainter& P, TZone Zone, const TRectCellules&, int D, int R0) {
  TColonne* Col = ColonneVisible(D);
  if (!Col) return;
  const int x = XColonne(D), w = LargeurAffichage(D);
  const int y = YLigne(R0), h = HauteurLigne(R0);
  QRect Rect = RectLTRB(x + 1, y + 1, x + w, y + h);
  const int NumCre = Colonnes->NumeroCreation(Col);
  const bool Actif = isEnabled();

  // Grid lines: the left and top lines of a cell are its own; each stops
  // before the next cell's, so that nothing shows right of the last column
  // or below the last row when the grid is larger than its cells.
  if (Zone == ZoneDonnees) {
    if (FNombreColonnesFixes == 0 || D != ColonneGauche) Trait(P, x, y, 1, h, GrisClair);
    if (R0 != LigneHaut) Trait(P, x, y, w, 1, GrisClair);
  } else {
    Trait(P, x, y, 1, h, GrisLigne);
    Trait(P, x, y, w, 1, GrisLigne);
  }

  const QFont PoliceGrille = font();
  auto Remplir = [&](const QColor& C) {
    P.fillRect(Rect, C);
    P.setBrush(C);
  };
  switch (Zone) {
    case ZoneCoin:
    case ZoneEntete: {
      const bool Creation = Zone == ZoneEntete && AvecLigneCreation() && R0 == FNombreLignesFixes - 1;
      if (Creation && Col->EtatEdition == 1) {
        Remplir(Qt::white);
        P.setPen(Qt::black);
        if (Col->DessinCreation) Col->DessinCreation(this, Rect, NumCre, R0);
      } else if (Creation) {
        Remplir(Actif ? VertCreation : Argent);
        P.setFont(PoliceEntete(-2));
        P.setPen(Actif ? QColor(0, 128, 0) : Argent);
        if (Col->DessinEntete) Col->DessinEntete(this, Rect, NumCre, R0);
      } else {
        Remplir(GrisClair);
        P.setFont(PoliceEntete(0));
        P.setPen(Actif ? QColor(Qt::black) : Argent);
        const bool LigneFleche = FNombreLignesFixes == 1 ? R0 == 0 : R0 >= 1;
        if (AvecTri && LigneFleche && (NumCre == ColonneTri || Col->EnteteSurvole)) {
          const QRect Fleche(Rect.left() + (Rect.width() - 7) / 2, Bas(Rect) - 4, 7, 4);
          Rect.setHeight(std::max(0, Rect.height() - 4));
          DessinerFleche(P, Fleche, NumCre == ColonneTri);
          P.setPen(Actif ? QColor(Qt::black) : Argent);
          P.setBrush(GrisClair);
        }
        if (Col->DessinEntete) Col->DessinEntete(this, Rect, NumCre, R0);
      }
      break;
    }
    case ZoneFixe:
      Remplir(GrisClair);
      P.setPen(Qt::black);
      if (Col->DessinColonneFixe) Col->DessinColonneFixe(this, Rect, NumCre, R0 - FNombreLignesFixes);
      break;
    case ZoneDonnees: {
      QColor Fond = Qt::white;
      if (EstLigneSelectionnee(R0))
        Fond = VertSelection;
      else if ((Options & OG_Modification) && Col->Modification)
        Fond = VertModifiable;
      Remplir(Fond);
      if (FCellulesParLigne > 1 && SurSeparateurCellule) {
        const int Part = Rect.height() / FCellulesParLigne;
        P.setPen(GrisClair);
        for (int k = 1; k < FCellulesParLigne; ++k) {
          const TSeparateurPlace S = SurSeparateurCellule(this, k, R0, D);
          int L = 0;
          switch (S) {
            case SepNul: break;
            case SepTiers: L = Rect.width() / 3; break;
            case SepDemi: L = Rect.width() / 2; break;
            case SepPlein: L = Rect.width(); break;
          }
          if (L <= 0) continue;
          const int yk = Rect.top() + k * Part;
          const int xk = Rect.left() + (Rect.width() - L) / 2;
          P.drawLine(xk, yk, xk + L - 1, yk);
        }
      }
      if (Col->AvecUpDown) {
        DessinerUpDown(P, Rect, D, R0);
        Rect.setWidth(std::max(0, Rect.width() - LargeurUpDown));
        P.setBrush(Fond);
      }
      P.setPen(Qt::black);
      if (Col->DessinCellule) Col->DessinCellule(this, Rect, NumCre - FNombreColonnesFixes, R0 - FNombreLignesFixes);
      if (SurSignatureCellule) NoterCellulePeinte(*Col, D, R0, QRect(x, y, w, h));
      break;
    }
  }
  P.setFont(PoliceGrille);
}

void TKOVAListe::Trait(QPainter& P, int x, int y, int Largeur, int Hauteur, const QColor& Couleur) {
  if (FTraitsRemplis) {
    P.fillRect(QRect(x, y, Largeur, Hauteur), Couleur);
    return;
  }
  P.setPen(Couleur);
  P.drawLine(x, y, x + Largeur - 1, y + Hauteur - 1);
}

void TKOVAListe::DessinerFleche(QPainter& P, const QRect& R, bool Noire) const {
  DessinerTriangle(P, R, Noire ? clBlack : clWhite, OrdreInverse != 0);
}

QRect TKOVAListe::RectangleUpDown(const QRect& Cellule, TypeUpDown Sens) const {
  const int G = Droite(Cellule) - LargeurUpDown;
  const int Mi = Cellule.top() + Cellule.height() / 2;
  return Sens == TUp ? RectLTRB(G, Cellule.top(), Droite(Cellule), Mi) : RectLTRB(G, Mi, Droite(Cellule), Bas(Cellule));
}

void TKOVAListe::DessinerUpDown(QPainter& P, const QRect& Cellule, int D, int R0) const {
  for (TypeUpDown Sens : {TUp, TDown}) {
    const QRect B = RectangleUpDown(Cellule, Sens);
    if (B.width() <= 0 || B.height() <= 0) continue;
    const bool Permis = SurUpDownActif && SurUpDownActif(const_cast<TKOVAListe*>(this), D - FNombreColonnesFixes,
                                                         R0 - FNombreLignesFixes, Sens);
    const bool Enfonce = Permis && UpDownEnfonce.Colonne == D && UpDownEnfonce.Ligne == R0 && SensEnfonce == Sens;
    if (Permis) {
      P.fillRect(B, Argent);
      const QColor Clair = Enfonce ? VersQColor(clBtnShadow) : QColor(Qt::white);
      const QColor Sombre = Enfonce ? QColor(Qt::white) : VersQColor(clBtnShadow);
      P.setPen(Clair);
      P.drawLine(B.left(), B.top(), Droite(B) - 1, B.top());
      P.drawLine(B.left(), B.top(), B.left(), Bas(B) - 1);
      P.setPen(Sombre);
      P.drawLine(B.left(), Bas(B) - 1, Droite(B) - 1, Bas(B) - 1);
      P.drawLine(Droite(B) - 1, B.top(), Droite(B) - 1, Bas(B) - 1);
    } else {
      P.fillRect(B, VersQColor(clBtnFace));
      P.setPen(GrisLigne);
      P.setBrush(Qt::NoBrush);
      P.drawRect(B.adjusted(0, 0, -1, -1));
    }
    // A small arrow in a 4 x 4 square, centred.
    const int ax = B.left() + (B.width() - 4) / 2 + (Enfonce ? 1 : 0);
    const int ay = B.top() + (B.height() - 4) / 2 + (Enfonce ? 1 : 0);
    P.setPen(Permis ? QColor(Qt::black) : GrisLigne);
    const int Pointe = Sens == TUp ? ay + 1 : ay + 2;
    const int Base = Sens == TUp ? ay + 2 : ay + 1;
    P.drawLine(ax + 1, Pointe, ax + 2, Pointe);
    P.drawLine(ax, Base, ax + 3, Base);
  }
}

void TKOVAListe::DessinerBiseaux(QPainter& P) const {
  QRect R = rect();
  auto Biseau = [&](TBevelCut Coupe) {
    if (Coupe == bvNone) return;
    for (int i = 0; i < BevelWidth; ++i) {
      if (Coupe != bvSpace) {
        const QColor Clair = VersQColor(clBtnHighlight), Sombre = VersQColor(clBtnShadow);
        const QColor HautGauche = Coupe == bvRaised ? Clair : Sombre;
        const QColor BasDroite = Coupe == bvRaised ? Sombre : Clair;
        P.setPen(HautGauche);
        P.drawLine(R.left(), R.top(), Droite(R) - 1, R.top());
        P.drawLine(R.left(), R.top(), R.left(), Bas(R) - 1);
        P.setPen(BasDroite);
        P.drawLine(R.left(), Bas(R) - 1, Droite(R) - 1, Bas(R) - 1);
        P.drawLine(Droite(R) - 1, R.top(), Droite(R) - 1, Bas(R) - 1);
      }
      R.adjust(1, 1, -1, -1);
    }
  };
  Biseau(BevelOuter);
  Biseau(BevelInner);
}

// --- drawing operations ---------------------------------------------------------------

TSurTexteCoupe& SurTexteCoupe() {
  static TSurTexteCoupe Signaler;
  return Signaler;
}

namespace {

// The longest start of Texte, of width Largeur in M's font, that fits in
// Place once followed by "." (down to "." alone); Texte itself when it fits.
QString CouperTexteMesure(const QString& Texte, const QFontMetrics& M, int Largeur, int Place) {
  if (Texte.size() <= 1 || Largeur <= Place) return Texte;
  // Widths grow with the length, so halving finds it.
  int lo = 0, hi = static_cast<int>(Texte.size()) - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (M.horizontalAdvance(Texte.left(mid) + QLatin1Char('.')) <= Place)
      lo = mid;
    else
      hi = mid - 1;
  }
  return Texte.left(lo) + QLatin1Char('.');
}

// A text as a font on a device lays it out: its advance and its glyphs
// placed, kept for the next paint, so that a text painted again (the cells
// of a row repainted that did not change, the rows shown again) is not
// shaped again. Written with QStaticText it is the same pixels as
// QPainter::drawText writes.
struct TCleTexte {
  QString Texte;
  QFont Police;
  int Dpi = 0;
  bool operator==(const TCleTexte&) const = default;
};
size_t qHash(const TCleTexte& C, size_t Graine = 0) { return qHashMulti(Graine, C.Texte, C.Police, C.Dpi); }

struct TTexteMesure {
  int Largeur = 0;
  // The font's height, which places the text.
  int Hauteur = 0;
  QStaticText Statique;
};

// The texts kept, forgotten all at once past a few screens' worth.
constexpr qsizetype TextesGardesMax = 8192;

const TTexteMesure& TexteMesure(const QString& Texte, const QFont& Police, int Dpi, const QFontMetrics& M) {
  static QHash<TCleTexte, TTexteMesure> Gardes;
  TCleTexte Cle{Texte, Police, Dpi};
  if (auto i = Gardes.constFind(Cle); i != Gardes.cend()) return *i;
  if (Gardes.size() >= TextesGardesMax) Gardes.clear();
  TTexteMesure T;
  T.Largeur = M.horizontalAdvance(Texte);
  T.Hauteur = M.height();
  T.Statique.setText(Texte);
  T.Statique.setTextFormat(Qt::PlainText);
  T.Statique.prepare(QTransform(), Police);
  return *Gardes.insert(std::move(Cle), std::move(T));
}

// A text QStaticText lays out as drawText writes it: one line, nothing it
// would read as a control (a line break, a tab), no script written from
// right to left, no character outside the basic plane; the others are
// written by drawText.
bool TexteSimple(const QString& Texte) {
  for (const QChar c : Texte) {
    const char16_t u = c.unicode();
    if (u < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c.isSurrogate() ||
        (u >= 0x0590 && (u < 0x0900 || u >= 0xFB1D)))
      return false;
  }
  return true;
}

}  // namespace

QString TKOVAListe::CouperTexte(const QString& Texte, const QFontMetrics& M, int Largeur) {
  if (Texte.size() <= 1) return Texte;
  return CouperTexteMesure(Texte, M, M.horizontalAdvance(Texte), Largeur);
}

void TKOVAListe::EcrireTexte(const QString& Texte, const QRect& Rect, int AlignementH, int AlignementV,
                             bool Transparent) {
  if (!FCanvas) return;
  QPainter& P = *FCanvas;
  if (!Transparent) P.fillRect(Rect, P.brush());
  const QFont Police = P.font();
  const QFontMetrics M(Police);
  const bool Garde = TexteSimple(Texte);
  const TTexteMesure* Mesure = Garde ? &TexteMesure(Texte, Police, FDpiPeinture, M) : nullptr;
  const int Largeur = Mesure ? Mesure->Largeur : M.horizontalAdvance(Texte);
  const int Hauteur = Mesure ? Mesure->Hauteur : M.height();
  int x;
  switch (AlignementH) {
    case 1: x = std::max(Droite(Rect) - Largeur - 2, Rect.left() + 2); break;
    case 2: x = Largeur > Rect.width() - 2 ? Rect.left() + 2 : Rect.left() + (Rect.width() - Largeur) / 2; break;
    default: x = Rect.left() + 2; break;
  }
  int y;
  switch (AlignementV) {
    case 1: y = Rect.height() < Hauteur ? Rect.top() : Rect.top() + (Rect.height() - Hauteur) / 2 + 1; break;
    case 2: y = std::max(Bas(Rect) - Hauteur - 2, Rect.top() + 2); break;
    default: y = Rect.top() + 2; break;
  }
  const QString Ecrit = CouperTexteMesure(Texte, M, Largeur, Droite(Rect) - x);
  const bool Coupe = Ecrit != Texte;
  if (Coupe) {
    if (const TSurTexteCoupe& Signaler = SurTexteCoupe()) Signaler(*this, Texte, Ecrit, Rect);
    if (!Texte.trimmed().isEmpty()) FTextesCoupes.emplace_back(Rect, Texte);
  }
  P.save();
  P.setClipRect(Rect, Qt::IntersectClip);
  if (Mesure && !Coupe)
    P.drawStaticText(QPoint(x, y), Mesure->Statique);
  else if (Garde)
    P.drawStaticText(QPoint(x, y), TexteMesure(Ecrit, Police, FDpiPeinture, M).Statique);
  else
    P.drawText(QPoint(x, y + M.ascent()), Ecrit);
  P.restore();
}

QString TKOVAListe::TexteCoupeEn(const QPoint& Point) const {
  // The last written at that point: a text written over another wins.
  for (auto T = FTextesCoupes.rbegin(); T != FTextesCoupes.rend(); ++T)
    if (T->first.contains(Point)) return T->second;
  return {};
}

void TKOVAListe::DessinerImage(const QPixmap& Image, const QRect& Rect, bool Etirer) {
  if (!FCanvas || Image.isNull()) return;
  if (Etirer) {
    FCanvas->drawPixmap(Rect, Image);
    return;
  }
  const int x = Image.width() > Rect.width() ? Rect.left() : Rect.left() + (Rect.width() - Image.width()) / 2;
  const int y = Image.height() > Rect.height() ? Rect.top() : Rect.top() + (Rect.height() - Image.height()) / 2;
  FCanvas->drawPixmap(x, y, Image);
}

void TKOVAListe::HachurerCellule(const QRect& Rect, TCouleur Couleur, int Pas, int Epaisseur) {
  if (!FCanvas) return;
  HachurerZone(*FCanvas, Couleur, Rect, Pas, Epaisseur);
}

void RemplirZoneFixe(TKOVAListe* Sender, const QRect&, int, int) {
  if (!Sender || !Sender->Canvas()) return;
  const QRect& C = Sender->RectClient;
  const QRect Bloc(C.left() + 1, C.top() + 1, Sender->FinColonnesFixes - C.left() - 1,
                   Sender->HautDonnees - C.top() - 1);
  if (Bloc.width() > 0 && Bloc.height() > 0) Sender->Canvas()->fillRect(Bloc, Sender->Canvas()->brush());
}

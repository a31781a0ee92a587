// The article grid's rows, geometry, layout and scroll bars.
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KOVAListeInterne.h"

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

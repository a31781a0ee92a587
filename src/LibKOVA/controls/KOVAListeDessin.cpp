// The article grid's painting, and the drawing operations it offers the
// columns' callbacks.
#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <algorithm>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KOVAListeInterne.h"
#include "LibKOVA/controls/TexteCoupe.h"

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

#include "LibKOVA/controls/Dessin.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <algorithm>

#include "LibKOVA/core/Calcul.h"

namespace {

constexpr int HLSMAX = 240;
constexpr int RGBMAX = 255;
constexpr int TEINTE_INDEFINIE = HLSMAX * 2 / 3;  // 160: the hue of greys

// The angle of the hatching lines: 315 degrees, up and to the left from the
// anchor point, so that the lines run down to the right on the screen.
constexpr double ANGLE_HACHURE = 5.497787143782138;

QColor CouleurSysteme(int Index) {
  const QPalette P = QGuiApplication::palette();
  switch (Index) {
    case 1:
    case 4: return P.color(QPalette::Window);
    case 2: return P.color(QPalette::Highlight);
    case 3:
    case 12: return P.color(QPalette::Mid);
    case 5: return P.color(QPalette::Base);
    case 6:
    case 21: return P.color(QPalette::Shadow);
    case 7: return P.color(QPalette::WindowText);
    case 8:
    case 19: return P.color(QPalette::Text);
    case 9:
    case 14: return P.color(QPalette::HighlightedText);
    case 13: return P.color(QPalette::Highlight);
    case 16: return P.color(QPalette::Dark);
    case 17: return P.color(QPalette::Disabled, QPalette::Text);
    case 18: return P.color(QPalette::ButtonText);
    case 20: return P.color(QPalette::Light);
    case 22: return P.color(QPalette::Midlight);
    case 23: return P.color(QPalette::ToolTipText);
    case 24: return P.color(QPalette::ToolTipBase);
    default: return P.color(QPalette::Button);
  }
}

int DiviserPlancher(int A, int B) {
  int Q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
  return Q;
}

}  // namespace

TCouleur CouleurVersRGB(TCouleur C) {
  if (C == clNone || C == clDefault) return C;
  if (C & clSysteme) return DepuisQColor(CouleurSysteme(int(C & 0xFF)));
  return C & 0x00FFFFFFu;
}

QColor VersQColor(TCouleur C) {
  if (C == clNone || C == clDefault) return QColor();
  const TCouleur R = CouleurVersRGB(C);
  return QColor(RougeDe(R), VertDe(R), BleuDe(R));
}

TCouleur DepuisQColor(const QColor& C) {
  if (!C.isValid()) return clNone;
  return RGBCouleur(C.red(), C.green(), C.blue());
}

// The integer conversion of the Windows colour dialog, with its rounding
// terms, so that the values match what users set in colour pickers.
TCouleurHLS RGBVersHLS(TCouleur Couleur) {
  const TCouleur C = CouleurVersRGB(Couleur) & 0x00FFFFFFu;
  const int R = RougeDe(C), G = VertDe(C), B = BleuDe(C);
  const int Max = std::max({R, G, B});
  const int Min = std::min({R, G, B});
  TCouleurHLS H;
  const int L = ((Max + Min) * HLSMAX + RGBMAX) / (2 * RGBMAX);
  H.Luminance = uint16_t(L);
  if (Max == Min) {
    H.Saturation = 0;
    H.Teinte = TEINTE_INDEFINIE;
    return H;
  }
  int S;
  if (L <= HLSMAX / 2)
    S = ((Max - Min) * HLSMAX + (Max + Min) / 2) / (Max + Min);
  else
    S = ((Max - Min) * HLSMAX + (2 * RGBMAX - Max - Min) / 2) / (2 * RGBMAX - Max - Min);
  const int Ecart = Max - Min;
  const int DR = ((Max - R) * (HLSMAX / 6) + Ecart / 2) / Ecart;
  const int DG = ((Max - G) * (HLSMAX / 6) + Ecart / 2) / Ecart;
  const int DB = ((Max - B) * (HLSMAX / 6) + Ecart / 2) / Ecart;
  int T;
  if (R == Max)
    T = DB - DG;
  else if (G == Max)
    T = HLSMAX / 3 + DR - DB;
  else
    T = 2 * HLSMAX / 3 + DG - DR;
  if (T < 0) T += HLSMAX;
  if (T > HLSMAX) T -= HLSMAX;
  H.Teinte = uint16_t(T);
  H.Saturation = uint16_t(S);
  return H;
}

int TeinteVersValeur(int M1, int M2, int Teinte) {
  if (Teinte < 0) Teinte += HLSMAX;
  if (Teinte > HLSMAX) Teinte -= HLSMAX;
  if (Teinte < HLSMAX / 6) return M1 + ((M2 - M1) * Teinte + HLSMAX / 12) / (HLSMAX / 6);
  if (Teinte < HLSMAX / 2) return M2;
  if (Teinte < HLSMAX * 2 / 3) return M1 + ((M2 - M1) * (HLSMAX * 2 / 3 - Teinte) + HLSMAX / 12) / (HLSMAX / 6);
  return M1;
}

TCouleur HLSVersRGB(const TCouleurHLS& H) {
  const int L = H.Luminance, S = H.Saturation, T = H.Teinte;
  // Values out of the 0..240 scale could push a component past 255; keep
  // each component in its byte.
  auto Borne = [](int V) { return std::clamp(V, 0, RGBMAX); };
  if (S == 0) {
    const int V = Borne(L * RGBMAX / HLSMAX);
    return RGBCouleur(V, V, V);
  }
  const int M2 = L <= HLSMAX / 2 ? (L * (HLSMAX + S) + HLSMAX / 2) / HLSMAX : L + S - (L * S + HLSMAX / 2) / HLSMAX;
  const int M1 = 2 * L - M2;
  const int R = (TeinteVersValeur(M1, M2, T + HLSMAX / 3) * RGBMAX + HLSMAX / 2) / HLSMAX;
  const int G = (TeinteVersValeur(M1, M2, T) * RGBMAX + HLSMAX / 2) / HLSMAX;
  const int B = (TeinteVersValeur(M1, M2, T - HLSMAX / 3) * RGBMAX + HLSMAX / 2) / HLSMAX;
  return RGBCouleur(Borne(R), Borne(G), Borne(B));
}

TCouleur CouleurTexteContraste(TCouleur C) {
  const TCouleurHLS H = RGBVersHLS(CouleurVersRGB(C));
  if (H.Luminance <= 90) return clYellow;
  if (H.Luminance > 160) return clBlack;
  return H.Teinte > 120 ? clYellow : clBlack;
}

void TracerLigne(QPainter& Canvas, QPoint P1, QPoint P2, TCouleur Couleur, int Epaisseur) {
  const QPen Ancien = Canvas.pen();
  QPen Stylo = Ancien;
  if (Couleur != clNone) Stylo.setColor(VersQColor(Couleur));
  Stylo.setWidth(std::max(0, Epaisseur));
  Stylo.setStyle(Qt::SolidLine);
  Canvas.setPen(Stylo);
  Canvas.setBrush(Qt::NoBrush);
  Canvas.drawLine(P1, P2);
  Canvas.setPen(Ancien);
}

void LigneHorizontale(QPainter& Canvas, int Y, int X1, int X2, TCouleur Couleur, int Epaisseur) {
  TracerLigne(Canvas, QPoint(X1, Y), QPoint(X2, Y), Couleur, Epaisseur);
}

void LigneVerticale(QPainter& Canvas, int X, int Y1, int Y2, TCouleur Couleur, int Epaisseur) {
  TracerLigne(Canvas, QPoint(X, Y1), QPoint(X, Y2), Couleur, Epaisseur);
}

void DessinerTriangle(QPainter& Canvas, const QRect& R, TCouleur Couleur, bool Haut) {
  const QPen AncienStylo = Canvas.pen();
  const QBrush AncienPinceau = Canvas.brush();
  const int G = R.left(), D = R.left() + R.width() - 1;
  const int H = R.top(), B = R.top() + R.height() - 1;
  const int M = G + (D - G) / 2;
  QPolygon P;
  if (Haut)
    P << QPoint(M, H) << QPoint(D, B) << QPoint(G, B);
  else
    P << QPoint(G, H) << QPoint(D, H) << QPoint(M, B);
  Canvas.setPen(QPen(Qt::black, 0));
  if (Couleur == clNone)
    Canvas.setBrush(Canvas.brush().color());
  else
    Canvas.setBrush(VersQColor(Couleur));
  Canvas.drawPolygon(P);
  Canvas.setPen(AncienStylo);
  Canvas.setBrush(AncienPinceau);
}

void RemplirRectangle(QPainter& Canvas, const QRect& R, TCouleur Couleur) {
  if (R.width() <= 1 || R.height() <= 1) return;
  const QColor C = Couleur == clNone ? Canvas.brush().color() : VersQColor(Couleur);
  Canvas.fillRect(QRect(R.left() + 1, R.top() + 1, R.width() - 1, R.height() - 1), C);
}

void HachurerZone(QPainter& Canvas, TCouleur Couleur, const QRect& R, int Pas, int Epaisseur) {
  if (Pas <= 0 || R.width() <= 0 || R.height() <= 0) return;
  const QPen AncienStylo = Canvas.pen();
  const QBrush AncienPinceau = Canvas.brush();
  const int G = R.left(), D = R.left() + R.width() - 1;
  const int H = R.top(), B = R.top() + R.height() - 1;

  // Direction of the lines: a second point at 315 degrees from the
  // bottom-left corner; its slope is 1 (x - y constant on the screen).
  TPointEntier Coin{G, B}, Loin{G, B};
  PointPolaire(Coin, 1000, Loin, ANGLE_HACHURE);
  double Pente = 1.0, Origine = 0.0;
  EquationDroite(Coin, Loin, Pente, Origine);
  if (Pente == 0.0) return;

  // Lines x - y = c for every c multiple of Pas (anchored on the device
  // grid, whatever the rectangle), from the bottom-left corner (c = G - B)
  // to the top-right one (c = D - H).
  int C = DiviserPlancher(G - B, Pas) * Pas;
  if (C < G - B) C += Pas;
  for (; C <= D - H; C += Pas) {
    // The line through (c, 0) with the slope found: y = Pente x + b.
    TPointEntier Ancre{C, 0}, Autre{C + 1000, int(Pente * 1000)};
    double Pente2 = Pente, b = 0.0;
    EquationDroite(Ancre, Autre, Pente2, b);
    // A line that keeps x - y runs from the top or left edge down to the
    // bottom or right edge.
    double X1 = (H - b) / Pente2, Y1 = H;
    if (X1 < G) {
      X1 = G;
      Y1 = Pente2 * G + b;
    }
    double X2 = (B - b) / Pente2, Y2 = B;
    if (X2 > D) {
      X2 = D;
      Y2 = Pente2 * D + b;
    }
    TracerLigne(Canvas, QPoint(int(X1), int(Y1)), QPoint(int(X2), int(Y2)), Couleur, Epaisseur);
  }
  Canvas.setPen(AncienStylo);
  Canvas.setBrush(AncienPinceau);
}

void HachurerRectangle(QPainter& Canvas, TCouleur Couleur, const QRect& R, int Pas, int Epaisseur) {
  HachurerZone(Canvas, Couleur, R.adjusted(2, 2, -2, -2), Pas, Epaisseur);
  // Like TracerLigne, the rectangle's hatching leaves an empty brush behind.
  Canvas.setBrush(Qt::NoBrush);
}

void DegradeLuminance(QPainter& Canvas, const QRect& R, TCouleur Couleur1, TCouleur Couleur2) {
  const int W = R.width();
  if (W <= 0 || R.height() <= 0) return;
  TCouleur C1 = CouleurVersRGB(Couleur1), C2 = CouleurVersRGB(Couleur2);
  if (C1 == C2) C1 = clSilver;
  const TCouleurHLS H1 = RGBVersHLS(C1), H2 = RGBVersHLS(C2);
  const bool Monte = H2.Luminance > H1.Luminance;
  TCouleurHLS Base = Monte ? H1 : H2;
  const int L0 = H1.Luminance;
  const int N = Monte ? H2.Luminance - H1.Luminance : std::max(0, H1.Luminance - H2.Luminance);
  // Pixel x shows step x * N / W: with more pixels than steps the stripes
  // are W div N or one more pixels wide, spread over the width; with fewer,
  // each pixel advances N div W or one more steps.
  int X = 0;
  while (X < W) {
    const int Pas = N == 0 ? 0 : int(int64_t(X) * N / W);
    int Fin = X + 1;
    while (Fin < W && (N == 0 ? 0 : int(int64_t(Fin) * N / W)) == Pas) ++Fin;
    const int L = Monte ? L0 + Pas : std::max(0, L0 - Pas);
    Base.Luminance = uint16_t(L);
    Canvas.fillRect(QRect(R.left() + X, R.top(), Fin - X, R.height()), VersQColor(HLSVersRGB(Base)));
    X = Fin;
  }
}

QRect CentrerImage(const QRect& Cellule, const QSize& Taille) {
  const int dx = (Cellule.width() - Taille.width()) / 2;
  const int dy = (Cellule.height() - Taille.height()) / 2;
  return QRect(Cellule.left() + std::max(0, dx), Cellule.top() + std::max(0, dy), Taille.width(), Taille.height());
}

void CentrerImage(const QRect& Cellule, const QPixmap& Image, QRect& Rectangle) {
  Rectangle = CentrerImage(Cellule, Image.size());
}

/*
 * Turns the font names used by layouts into fonts that can be drawn, and measures text with them.
 * PoliceReelle, TexteReel and the measuring functions all go through FamilleReelle, which answers
 * the imposed family if there is one, then the cache, then the font database and the substitute
 * table. Measures are taken on a one-pixel image of fixed density, so they do not depend on the
 * screen or printer. Callers pass the layout's own font, not one already substituted, since the
 * symbol replacement depends on the original family name.
 */
#include "reports/Polices.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include "LibKOVA/controls/TexteQt.h"
#include "model/EnteteCourrier.h"
#include "reports/Unites.h"

namespace {

QString& Imposee() {
  static QString F;
  return F;
}

QHash<QString, QString>& Cache() {
  static QHash<QString, QString> C;
  return C;
}

// The fonts of the house and what stands in for each when it is missing.
struct TSubstitut {
  const char* Famille;  // lower case
  const char* Substitut;
};
constexpr TSubstitut Substituts[] = {
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"ms reference sans serif", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},
    {"wingdings", "DejaVu Sans"},
};
constexpr const char* SubstitutParDefaut = "Liberation Sans";

const QImage& Reference() {
  static const QImage I = [] {
    QImage R(1, 1, QImage::Format_RGB32);
    // Dots per metre, rounded to nearest: 96 / 0.0254 = 3779.5, so 3780, which Qt reads back as 96
    // per inch.
    const int PointsParMetre = int(PixelsParPouce / 0.0254 + 0.5);
    R.setDotsPerMeterX(PointsParMetre);
    R.setDotsPerMeterY(PointsParMetre);
    return R;
  }();
  return I;
}

bool EstWingdings(const QFont& F) { return F.family().compare("Wingdings", Qt::CaseInsensitive) == 0; }

}  // namespace

const QPaintDevice& PeripheriqueReference() { return Reference(); }

void ImposerPolice(const QString& Famille) {
  Imposee() = Famille;
  // Names are looked up again after a change, so a font installed in the meantime is found.
  Cache().clear();
}

QString FamilleReelle(const QString& Famille) {
  if (!Imposee().isEmpty()) return Imposee();
  auto it = Cache().constFind(Famille);
  if (it != Cache().constEnd()) return it.value();
  QString R = Famille;
  if (!QFontDatabase::hasFamily(Famille)) {
    const QString Bas = Famille.toLower();
    // The default stays unless the whole lower-case name equals an entry: "ARIAL" matches "arial",
    // while "Arial Narrow" matches nothing and takes the default.
    R = SubstitutParDefaut;
    for (const TSubstitut& S : Substituts)
      if (Bas == QLatin1String(S.Famille)) R = S.Substitut;
  }
  Cache().insert(Famille, R);
  return R;
}

QFont PoliceReelle(const QFont& Police) {
  QFont R(Police);
  const QString F = FamilleReelle(Police.family());
  R.setFamily(F);
  R.setFamilies({F});
  R.setHintingPreference(QFont::PreferNoHinting);
  return R;
}

QString TexteReel(const QFont& Police, const QString& Texte) {
  // With a real Wingdings the parenthesis already draws the telephone; the character changes only
  // when another family stands in.
  if (!EstWingdings(Police) || FamilleReelle(Police.family()) == Police.family()) return Texte;
  QString R = Texte;
  R.replace(QChar('('), QChar(0x260E));  // the telephone
  return R;
}

double LargeurTexte(const QFont& Police, const QString& Texte) {
  return QFontMetricsF(PoliceReelle(Police), &Reference()).horizontalAdvance(TexteReel(Police, Texte));
}

double HauteurLigne(const QFont& Police) { return QFontMetricsF(PoliceReelle(Police), &Reference()).height(); }

QFont PolicePourPeripherique(const QFont& Police, const QPaintDevice& Peripherique) {
  QFont R = PoliceReelle(Police);
  // 8 points on a 600 dpi device become 8 * 96 / 600 = 1.28. A font sized in pixels answers -1
  // here and keeps its size.
  if (Police.pointSizeF() > 0) R.setPointSizeF(Police.pointSizeF() * PixelsParPouce / Peripherique.logicalDpiY());
  return R;
}

QFont PoliceDe(const TPolice& P) {
  QFont F = Police(VersQString(P.Nom), P.Taille > 0 && P.Taille <= 500 ? P.Taille : 8);
  F.setBold(P.Style & fsGras);
  F.setItalic(P.Style & fsItalique);
  F.setUnderline(P.Style & fsSouligne);
  F.setStrikeOut(P.Style & fsBarre);
  return F;
}

QFont Police(const QString& Famille, double Points, bool Gras) {
  QFont F(Famille);
  F.setPointSizeF(Points);
  F.setBold(Gras);
  return F;
}

QString CouperAvecPoints(const QString& Texte, double Largeur, const std::function<double(const QString&)>& Mesure) {
  if (Texte.isEmpty() || Mesure(Texte) <= Largeur) return Texte;
  static const QString Points = QStringLiteral("...");
  const double Reste = Largeur - Mesure(Points);
  // The widths of the beginnings grow with their length: the longest that
  // fits is found by halving.
  auto Tient = [&](qsizetype n) { return Mesure(Texte.left(n)) <= Reste; };
  qsizetype Bas = 0, Haut = Texte.size() - 1;  // Bas fits (or is 0); beyond Haut nothing is tried
  while (Bas < Haut) {
    // Rounded up so that Milieu is above Bas; with Bas 3 and Haut 4, rounding down would give 3
    // again and never end. With 10 per character and a width of 65, "Bonjour" leaves 35 for its
    // beginning: 3 fits, 5 and 4 do not, giving "Bon...".
    const qsizetype Milieu = Bas + (Haut - Bas + 1) / 2;
    if (Tient(Milieu))
      Bas = Milieu;
    else
      Haut = Milieu - 1;
  }
  // A pair of surrogates is never cut.
  if (Bas > 0 && Texte[Bas - 1].isHighSurrogate()) --Bas;
  return Texte.left(Bas) + Points;
}

/*
 * Prints a chart as a landscape report from an SVG picture that the caller's function writes into
 * a temporary file. Loading splits the picture into a drawing without its texts, kept by the SVG
 * renderer, and a list of texts with their place and look. Printing renders the drawing, then lays
 * the texts over it under the same mapping. The picture must be loaded before the preview opens,
 * since an unloaded one prints nothing.
 */
#include "reports/QRGraphe.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <optional>

#include "LibKOVA/core/Messages.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"
#include "reports/QRSortie.h"

namespace {

// The largest picture read: a chart's drawing is far smaller.
constexpr qint64 TailleMaxImage = 64 * 1024 * 1024;

// What a group passes on to the texts inside it.
struct TEtatSvg {
  QTransform Matrice;
  QString Remplissage = QStringLiteral("black"), Opacite = QStringLiteral("1");
  QString Famille, Taille = QStringLiteral("12"), Graisse = QStringLiteral("400"), Style = QStringLiteral("normal");
};

// "matrix(a,b,c,d,e,f)", the one transform the SVG writer uses.
bool LireMatrice(const QString& Texte, QTransform& M) {
  const QString T = Texte.trimmed();
  if (!T.startsWith(QLatin1String("matrix(")) || !T.endsWith(QLatin1Char(')'))) return false;
  // 7 characters for "matrix(" and one for the closing bracket: "matrix(1,0,0,1,5,5)" has 19, so
  // 11 are kept, "1,0,0,1,5,5".
  const QStringList V = T.mid(7, T.size() - 8).split(QLatin1Char(','));
  if (V.size() != 6) return false;
  double N[6];
  for (int i = 0; i < 6; ++i) {
    bool Ok = false;
    N[i] = V[i].trimmed().toDouble(&Ok);
    if (!Ok) return false;
  }
  M = QTransform(N[0], N[1], N[2], N[3], N[4], N[5]);
  return true;
}

// E comes in as a copy of the parent's state; an attribute that is absent leaves the inherited
// value in place.
void LireEtat(const QXmlStreamAttributes& A, TEtatSvg& E) {
  auto Prendre = [&A](const char* Nom, QString& Valeur) {
    if (A.hasAttribute(QLatin1String(Nom))) Valeur = A.value(QLatin1String(Nom)).toString();
  };
  Prendre("fill", E.Remplissage);
  Prendre("fill-opacity", E.Opacite);
  Prendre("font-family", E.Famille);
  Prendre("font-size", E.Taille);
  Prendre("font-weight", E.Graisse);
  Prendre("font-style", E.Style);
}

// Takes the texts out of the picture written by the SVG writer: the rest of
// the picture, and each text with its place and look. False on anything
// else than what that writer makes (the picture is then drawn whole).
bool SeparerTextes(const QByteArray& Svg, QByteArray& Reste, std::vector<TQRImageSvg::TTexte>& Textes) {
  QXmlStreamReader Lecteur(Svg);
  QXmlStreamWriter Redacteur(&Reste);
  // One state per open element above a default one, so that back() is the parent's state when an
  // element starts.
  std::vector<TEtatSvg> Pile{TEtatSvg()};
  while (!Lecteur.atEnd()) {
    Lecteur.readNext();
    if (Lecteur.isStartElement()) {
      TEtatSvg E = Pile.back();
      const QXmlStreamAttributes A = Lecteur.attributes();
      LireEtat(A, E);
      if (A.hasAttribute(QLatin1String("transform"))) {
        QTransform M;
        if (!LireMatrice(A.value(QLatin1String("transform")).toString(), M)) return false;
        // Qt applies the left factor first: the element's own transform, then those of the groups
        // around it.
        E.Matrice = M * Pile.back().Matrice;
      }
      if (Lecteur.name() == QLatin1String("text")) {
        TQRImageSvg::TTexte T;
        bool OkX = false, OkY = false, OkT = false;
        T.Position = QPointF(A.value(QLatin1String("x")).toDouble(&OkX), A.value(QLatin1String("y")).toDouble(&OkY));
        T.Matrice = E.Matrice;
        T.Police = QFont(E.Famille);
        // SVG sizes are pixels at 96 to the inch, points are 72: 12 becomes 9 pt.
        T.Police.setPointSizeF(E.Taille.toDouble(&OkT) * 72.0 / 96.0);
        T.Police.setWeight(QFont::Weight(std::clamp(E.Graisse.toInt(), 1, 1000)));
        T.Police.setItalic(E.Style == QLatin1String("italic") || E.Style == QLatin1String("oblique"));
        T.Couleur = QColor(E.Remplissage);
        T.Couleur.setAlphaF(float(std::clamp(E.Opacite.toDouble(), 0.0, 1.0)));
        // Reads through the text's end tag. Nothing is therefore pushed for it, and the continue
        // below keeps the whole element out of Reste.
        T.Chaine = Lecteur.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!OkX || !OkY || !OkT || Lecteur.hasError()) return false;
        // A fill that is no colour, such as "none", gives an invalid QColor, and the text is
        // dropped.
        if (T.Couleur.isValid() && !T.Chaine.isEmpty()) Textes.push_back(std::move(T));
        continue;
      }
      Pile.push_back(E);
    } else if (Lecteur.isEndElement()) {
      // The default state at the bottom is never popped.
      if (Pile.size() > 1) Pile.pop_back();
    }
    Redacteur.writeCurrentToken(Lecteur);
  }
  return !Lecteur.hasError();
}

}  // namespace

TQRImageSvg::TQRImageSvg(TQRBande* Parent) : TQRElement(Parent) {}
TQRImageSvg::~TQRImageSvg() = default;

bool TQRImageSvg::Charger(const QString& Chemin) {
  // Dropped first, so that a failed load leaves the picture empty rather than showing the former
  // one.
  FRendu.reset();
  QFile Fichier(Chemin);
  if (!Fichier.open(QIODevice::ReadOnly) || Fichier.size() > TailleMaxImage) return false;
  const QByteArray Contenu = Fichier.readAll();
  QByteArray Reste;
  std::vector<TTexte> Textes;
  // A split that fails midway may have filled both outputs in part; they are replaced by the whole
  // picture and no texts, so nothing prints twice.
  if (!SeparerTextes(Contenu, Reste, Textes)) {
    Reste = Contenu;
    Textes.clear();
  }
  auto Rendu = std::make_unique<QSvgRenderer>(Reste);
  if (!Rendu->isValid()) return false;
  FRendu = std::move(Rendu);
  FTextes = std::move(Textes);
  return true;
}

bool TQRImageSvg::Vide() const { return !FRendu; }

void TQRImageSvg::Imprimer(TContexteDessin& C, const QRect& Boite) {
  if (!FRendu) return;
  FRendu->setAspectRatioMode(Qt::IgnoreAspectRatio);
  QPainter& P = C.P;
  P.save();
  P.setClipRect(Boite, Qt::IntersectClip);
  FRendu->render(&P, QRectF(Boite));
  // The texts, in the picture's coordinates mapped to the box as the
  // renderer maps them.
  const QRectF Vue = FRendu->viewBoxF();
  // An empty view box would make the scales below divide by zero.
  if (!Vue.isEmpty()) {
    // The last call acts first: the view's origin goes to zero, then the scale, then the box's
    // corner. With a 200 x 100 view at the origin and a 400 x 300 box at (10, 20), the point (50,
    // 50) lands on (110, 170).
    P.translate(Boite.topLeft());
    P.scale(Boite.width() / Vue.width(), Boite.height() / Vue.height());
    P.translate(-Vue.topLeft());
    for (const TTexte& T : FTextes) {
      P.save();
      // Combined with the mapping above, not replacing it; the inner save and restore keep one
      // text's matrix from the next.
      P.setTransform(T.Matrice, true);
      P.setFont(PolicePourPeripherique(PoliceReelle(T.Police), C.Peripherique));
      P.setPen(T.Couleur);
      P.drawText(T.Position, T.Chaine);
      P.restore();
    }
  }
  P.restore();
}

TQRGraphe::TQRGraphe() {
  SetFont(Police(QStringLiteral("Times New Roman"), 10));
  Orientation = QPageLayout::Landscape;
  BandeTitre.Enabled = false;
  BandeEnfantTitre.Enabled = false;
  BandeEntetePage.Enabled = false;
  BandeEnteteColonne.Enabled = false;
  BandeResume.Enabled = false;
  BandePiedPage.Hauteur = HauteurPied;
  BandePiedPage.AlignToBottom = true;
  Image = BandeDetail.Creer<TQRImageSvg>();
  Marque = TQRCopyRight::Creer(*this);
  // Needs the footer's height, the picture and the mark, all set above.
  MiseEnPage();
}

TQRGraphe::~TQRGraphe() = default;

bool TQRGraphe::ChargerImage(const QString& Chemin) { return Image->Charger(Chemin); }

void TQRGraphe::MiseEnPage() {
  // A usable height of 700 leaves 700 - 24 - 10 = 666 for the picture.
  const int Hauteur = HauteurUtile() - BandePiedPage.Hauteur - EcartPied;
  BandeDetail.Hauteur = Hauteur;
  Image->SetBounds(0, 0, BandeDetail.Largeur(), Hauteur);
  Marque->Haut = BandePiedPage.Hauteur - Marque->Hauteur;
}

// Clears the flag so that each run prints the picture again.
void TQRGraphe::AvantImpression() {
  FImprime = false;
  TQRRapport::AvantImpression();
}

// True on the first call of a run, false afterwards: one detail band.
void TQRGraphe::BesoinDonnees(bool& MoreData) {
  MoreData = !FImprime;
  FImprime = true;
}

bool ApercuGraphe(const std::function<bool(const QString& Chemin, QSize Taille)>& Ecrire, QWidget* Parent) {
  TQRGraphe Rapport;
  // The title also serves as the picture's file name below.
  Rapport.ReportTitle = QString::fromLatin1(NomFichierGraphe);
  bool Ok;
  {
    // Made owner-only by QTemporaryDir, and removed with its content. The
    // system's temporary folder is empty when it does not exist.
    const QString Base = QDir::tempPath();
    std::optional<QTemporaryDir> Dossier;
    if (!Base.isEmpty()) Dossier.emplace(Base + QStringLiteral("/KOVA_CG-XXXXXX"));
    const QString Chemin = Dossier && Dossier->isValid() ? Dossier->filePath(Rapport.ReportTitle) : QString();
    // Each step runs only if the one before succeeded; the size asked for is the one the
    // constructor's layout gave the picture.
    Ok = !Chemin.isEmpty() && Ecrire(Chemin, Rapport.Image->Rect().size()) && Rapport.ChargerImage(Chemin);
    if (Ok) Apercu(Rapport, Parent);
  }
  if (!Ok) AfficherErreur(MessageEcriturePDF);
  return Ok;
}

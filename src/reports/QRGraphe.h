#pragma once
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

#include "reports/QRRapport.h"

class QSvgRenderer;
class QWidget;
class TQRCopyRight;

// A vector picture (SVG) drawn stretched to its box, kept in memory once
// loaded so that its file may go. Its texts are printed as texts (the SVG
// renderer would draw their outlines), so that a PDF file of the printout
// holds them as words.
class TQRImageSvg : public TQRElement {
public:
  explicit TQRImageSvg(TQRBande* Parent);
  ~TQRImageSvg() override;
  // False when the file cannot be read or is not an SVG picture.
  bool Charger(const QString& Chemin);
  bool Vide() const;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;

  // A text of the picture: its place in the picture's coordinates.
  struct TTexte {
    QTransform Matrice;
    QPointF Position;  // the start of the baseline
    QFont Police;      // its size in the picture's units, as pixels
    QColor Couleur;
    QString Chaine;
  };
  const std::vector<TTexte>& Textes() const { return FTextes; }

private:
  std::unique_ptr<QSvgRenderer> FRendu;
  std::vector<TTexte> FTextes;
};

// The printed chart: a landscape page whose detail band holds the chart's
// picture over the whole page above a footer with the maker's mark.
class TQRGraphe : public TQRRapport {
public:
  TQRGraphe();
  ~TQRGraphe() override;

  static constexpr int HauteurPied = 24;
  static constexpr int EcartPied = 10;  // between the picture and the footer

  TQRImageSvg* Image;
  TQRCopyRight* Marque;

  // The picture from its file; false when it cannot be read.
  bool ChargerImage(const QString& Chemin);
  // The picture across the detail band, down to 10 above the footer, and
  // the maker's mark at the bottom of the footer.
  void MiseEnPage();

protected:
  void AvantImpression() override;
  void BesoinDonnees(bool& MoreData) override;

private:
  bool FImprime = false;  // the one detail band of this drawing is done
};

// The name of the chart's picture file while it is printed.
inline constexpr const char* NomFichierGraphe = "GrapheTemp.svg";

// Prints a chart: Ecrire writes it as an SVG picture of the given size
// (report pixels) into the file given, "GrapheTemp.svg" in a folder of its
// own under the system's temporary folder (the user's only); the picture
// is loaded into a TQRGraphe whose modal preview opens; then the folder
// goes. When the picture cannot be written or read the user is told and
// the answer is false.
bool ApercuGraphe(const std::function<bool(const QString& Chemin, QSize Taille)>& Ecrire, QWidget* Parent);

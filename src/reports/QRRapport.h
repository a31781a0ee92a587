#pragma once
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "LibKOVA/controls/Alignement.h"

#include "reports/QRForme.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QTextDocument;
class TQRBande;
class TQRRapport;

// The report layer: a report is bands (title and its child, page header,
// column header, detail, summary, page footer) of printable pieces (labels,
// shapes, images, rich text, memos, the page number), laid out on a
// painter. Positions and sizes are report pixels (Unites.h) from the band's
// top left corner; the page's margins and paper are millimetres. The same
// drawing serves the preview, the printer and PDF files (QRSortie.h).

// What drawing one piece needs.
struct TContexteDessin {
  QPainter& P;
  const QPaintDevice& Peripherique;
  int Page = 1;
};

using TAlignementTexte = TAlignment;

// A printable piece. It belongs to its band (or, without band, to the
// report itself, which lays it over every page).
class TQRElement {
public:
  explicit TQRElement(TQRBande* Parent);
  virtual ~TQRElement();
  TQRElement(const TQRElement&) = delete;
  TQRElement& operator=(const TQRElement&) = delete;

  TQRBande* Bande;
  int Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
  bool Enabled = true;       // false: not printed
  bool AlignClient = false;  // takes the whole area of its band (or page)

  void SetBounds(int G, int H, int L, int Ht);
  QRect Rect() const { return QRect(Gauche, Haut, Largeur, Hauteur); }
  // The piece's box once placed in an area of that width.
  virtual QRect BoiteDansZone(int /*LargeurZone*/) const { return Rect(); }
  // Draws the piece in its box, in report pixels of the page.
  virtual void Imprimer(TContexteDessin& C, const QRect& Boite) = 0;
};

class TQRLabel : public TQRElement {
public:
  explicit TQRLabel(TQRBande* Parent);

  QString Caption;
  QFont Font;
  QColor CouleurPolice = Qt::black;
  QColor Color = Qt::white;  // the background, unless transparent
  bool Transparent = false;
  TAlignementTexte Alignment = taLeftJustify;
  bool AutoSize = true;      // the box follows the text
  bool AlignToBand = false;  // placed across its band by its alignment
  bool LabelAngle = false;   // drawn along the rising diagonal of its box

  void SetCaption(const QString& Texte);
  void SetFont(const QFont& Police);
  // The box fitted to the text (auto-size).
  void AjusterTaille();
  QRect BoiteDansZone(int LargeurZone) const override;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;

protected:
  virtual QString TexteImprime(const TContexteDessin& /*C*/) const { return Caption; }
};

// A label whose text is worked out at printing: "PAGENUMBER" is the number
// of the page.
class TQRExpr : public TQRLabel {
public:
  explicit TQRExpr(TQRBande* Parent) : TQRLabel(Parent) {}
  QString Expression;
  QRect BoiteDansZone(int LargeurZone) const override;

protected:
  QString TexteImprime(const TContexteDessin& C) const override;
};

// A shape of one of the kinds of QRForme.h, drawn with its pen and brush.
class TQRShape : public TQRElement {
public:
  explicit TQRShape(TQRBande* Parent) : TQRElement(Parent) {}

  uint8_t Shape = qrsRectangle;
  QPen Pen{Qt::black, 1};
  QBrush Brush{Qt::white};
  double RoundFactor = 0;

  // On screen, in its own client area from (0, 0).
  void Paint(QPainter& P) const;
  // On the report's printer, in that box.
  void Print(QPainter& P, const QRect& Boite) const;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override { Print(C.P, Boite); }
};

class TQRImage : public TQRElement {
public:
  explicit TQRImage(TQRBande* Parent) : TQRElement(Parent) {}
  QImage Picture;
  bool Stretch = false;  // the picture fills the box; else its pixels are report pixels
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;
};

// Rich text laid out in the box's width, clipped to the box.
class TQRRichText : public TQRElement {
public:
  explicit TQRRichText(TQRBande* Parent);
  ~TQRRichText() override;
  QTextDocument& Document() { return *FDocument; }
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;

private:
  std::unique_ptr<QTextDocument> FDocument;
};

// Lines of plain text from the box's top, each wrapped at the box's width.
class TQRMemo : public TQRElement {
public:
  explicit TQRMemo(TQRBande* Parent);
  QStringList Lines;
  QFont Font;
  QColor CouleurPolice = Qt::black;
  QColor Color = Qt::white;
  bool Transparent = false;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;
};

enum class TTypeBande : uint8_t { Titre, EnfantTitre, EntetePage, EnteteColonne, Detail, Resume, PiedPage };

class TQRBande {
public:
  TQRBande(TQRRapport* Rapport, TTypeBande Type);
  ~TQRBande();

  TQRRapport* Rapport;
  TTypeBande Type;
  int Hauteur = 0;             // report pixels
  bool Enabled = true;         // false: the band is not printed
  bool AlignToBottom = false;  // printed at the bottom of the page
  QFont Font;                  // given to the pieces made in the band
  std::vector<std::unique_ptr<TQRElement>> Elements;

  void SetHauteurMM(double Millimetres);
  // The width of the band: the page's width within its margins.
  int Largeur() const;

  template <typename T>
  T* Creer() {
    auto E = std::make_unique<T>(this);
    T* R = E.get();
    Elements.push_back(std::move(E));
    return R;
  }
  // Frees a piece of the band (nothing when it is not there).
  void Retirer(const TQRElement* Element);
};

// Where the pages go: a device, and a way to start the next page.
class TCiblePages {
public:
  virtual ~TCiblePages() = default;
  virtual QPaintDevice* Peripherique() = 0;
  virtual bool NouvellePage() = 0;
  // True when each page is a device of its own (an image of the on-screen
  // preview): after NouvellePage the drawing goes on on the device that
  // Peripherique then answers, of the same size and resolution.
  virtual bool PagesSeparees() const { return false; }
};

// A printer or a PDF writer.
class TCiblePagination : public TCiblePages {
public:
  explicit TCiblePagination(QPagedPaintDevice& D) : FPeripherique(D) {}
  QPaintDevice* Peripherique() override;
  bool NouvellePage() override;

private:
  QPagedPaintDevice& FPeripherique;
};

class TQRRapport {
public:
  TQRRapport();
  virtual ~TQRRapport();
  TQRRapport(const TQRRapport&) = delete;
  TQRRapport& operator=(const TQRRapport&) = delete;

  QString ReportTitle;  // the print job's name
  // What the document is called in the name of its PDF: its title, unless a
  // report says more.
  virtual QString NomDocument() const { return ReportTitle; }
  QFont Font;           // given to the bands
  // The report's font, given to every band.
  void SetFont(const QFont& Police);
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  double LargeurPapierMM = 210, HauteurPapierMM = 297;  // A4, portrait
  double MargeGaucheMM = 10, MargeDroiteMM = 10, MargeHautMM = 10, MargeBasMM = 10;

  TQRBande BandeTitre{this, TTypeBande::Titre};
  TQRBande BandeEnfantTitre{this, TTypeBande::EnfantTitre};
  TQRBande BandeEntetePage{this, TTypeBande::EntetePage};
  TQRBande BandeEnteteColonne{this, TTypeBande::EnteteColonne};
  TQRBande BandeDetail{this, TTypeBande::Detail};
  TQRBande BandeResume{this, TTypeBande::Resume};
  TQRBande BandePiedPage{this, TTypeBande::PiedPage};
  // Pieces of the report itself, laid over every page's area within the
  // margins (the stamp across a document not validated).
  std::vector<std::unique_ptr<TQRElement>> ElementsPage;

  // The need-data event: sets MoreData when a detail row follows, after
  // filling it; the before-print event, run at the start of every drawing
  // (so printing after a preview starts again from the first row).
  std::function<void(bool& MoreData)> SurBesoinDonnees;
  std::function<void()> SurAvantImpression;
  // The printer's progress, 0 to 100, set by the row callback.
  int Progression = 0;

  // The page in report pixels, oriented; the width and height within the
  // margins (the bands' width).
  int LargeurPage() const;
  int HauteurPage() const;
  int Width() const;
  int HauteurUtile() const;
  int MargeGauche() const;
  int MargeHaut() const;

  // Gives a printer or PDF writer the report's paper and orientation, with
  // no margins of its own (the drawing places everything on the sheet).
  void ConfigurerPage(QPagedPaintDevice& Peripherique) const;
  // Draws every page; false when the device cannot be painted.
  bool Dessiner(TCiblePages& Cible);
  // Pages of the last drawing.
  int NombrePages() const { return FNombrePages; }

protected:
  // Before-print: the event; the layouts that own their rows restart them.
  virtual void AvantImpression();
  virtual void BesoinDonnees(bool& MoreData);

private:
  friend class TMoteurRapport;
  int FNombrePages = 0;
};

// Several reports drawn one after the other as one job (each from a new
// page), on pages of the first one's layout; false when the device cannot
// be painted.
bool DessinerRapports(const std::vector<TQRRapport*>& Rapports, TCiblePages& Cible);

#pragma once
#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include "LibKOVA/controls/Alignement.h"

#include "LibKOVA/controls/Dessin.h"

class QAction;
class QLabel;
class QPainterPath;
class QTimer;

// The program draws its own buttons to get its flat, white, rounded look:
//   TBtnGraphique     a painted button (rectangle, round or rounded) with a
//                     bevelled border, a picture, a caption and blinking;
//   TKOVASpeedButton  the flat speed button of every form (groups, Down);
//   TKOVABitBtn       the push button with a picture of the message boxes and
//                     entry dialogs (modal result, default and cancel).

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

enum TTextLayout { tlTop, tlCenter, tlBottom };

// Mouse events of the painted controls: Sender, button, modifiers, X, Y.
using TEvenementSouris =
    std::function<void(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y)>;

// The state images of one picture: a picture of NumGlyphs images side by
// side (up, disabled, down, held down). A missing disabled image is made
// from the up image; missing down images take the up image. A picture
// without alpha channel is transparent where it has the colour of its
// bottom-left pixel.
class TKOVAGlyphList {
public:
  TKOVAGlyphList(const QPixmap& Image, int NumGlyphs);
  const QPixmap& Image(TButtonState Etat) const { return Images[Etat]; }
  int Largeur() const { return Images[bsUp].width(); }
  int Hauteur() const { return Images[bsUp].height(); }

private:
  QPixmap Images[4];
};

// Buttons that share one picture share its state images.
class TKOVAGlyphCache {
public:
  static TKOVAGlyphCache& Instance();
  std::shared_ptr<const TKOVAGlyphList> Obtenir(const QPixmap& Image, int NumGlyphs);
  void Vider();
  int Nombre() const;

private:
  struct TEntree {
    qint64 Cle;
    int NumGlyphs;
    std::weak_ptr<const TKOVAGlyphList> Liste;
  };
  std::vector<TEntree> Entrees;
};

// The picture of a button and the layout of picture and caption.
class TKOVAButtonGlyph {
public:
  void SetGlyph(const QPixmap& Image);
  const QPixmap& Glyph() const { return FGlyph; }
  // 1 to 4; other values are refused (answers false).
  bool SetNumGlyphs(int N);
  int NumGlyphs() const { return FNumGlyphs; }
  bool Vide() const { return FGlyph.isNull(); }
  // The image shown in a state (null without picture).
  QPixmap Image(TButtonState Etat) const;
  QSize TailleImage() const;

  // Places the picture and the caption inside Client as the standard button
  // does (Margin -1: centred; Spacing -1: spread evenly). Answers both
  // rectangles.
  void Disposer(const QRect& Client, const QSize& TailleTexte, TButtonLayout Layout, int Margin, int Spacing,
                QRect& RectImage, QRect& RectTexte) const;
  // Draws picture and caption (accelerator "&" underlined) in the state;
  // a disabled caption is embossed in the highlight and shadow colours.
  // Answers the caption's rectangle.
  QRect Dessiner(QPainter& Canvas, const QRect& Client, QPoint Decalage, const QString& Caption, TButtonLayout Layout,
                 int Margin, int Spacing, TButtonState Etat, const QColor& CouleurTexte) const;

private:
  QPixmap FGlyph;
  int FNumGlyphs = 1;
  mutable std::shared_ptr<const TKOVAGlyphList> FListe;
};

// ---------------------------------------------------------------------------

enum TypeBtnForme { fmRectangle, fmRond, fmRoundRec };

class TBtnGraphique : public QWidget {
  Q_OBJECT
public:
  explicit TBtnGraphique(QWidget* AOwner = nullptr);
  ~TBtnGraphique() override;

  TypeBtnForme Forme() const { return FForme; }
  void SetForme(TypeBtnForme F);
  int LgAngle() const { return FLgAngle; }
  void SetLgAngle(int N);
  int HtAngle() const { return FHtAngle; }
  void SetHtAngle(int N);
  TCouleur clBord() const { return FclBord; }
  void SetclBord(TCouleur C);
  TCouleur clBordHG() const { return FclBordHG; }
  void SetclBordHG(TCouleur C);
  TCouleur clBordBD() const { return FclBordBD; }
  void SetclBordBD(TCouleur C);
  int LgBord() const { return FLgBord; }
  void SetLgBord(int N);  // below 0 refused
  const QPixmap& Glyph() const { return FGlyph; }
  void SetGlyph(const QPixmap& Image);
  int NumGlyph() const { return FNumGlyph; }
  void SetNumGlyph(int N);  // 1 or 2, others refused
  bool Down() const { return FDown; }
  void SetDown(bool D);
  bool Flat() const { return FFlat; }
  void SetFlat(bool F);
  const QString& Legende() const { return FLegende; }
  void SetLegende(const QString& Texte);
  TAlignment HAlignTexte() const { return FHAlignTexte; }
  void SetHAlignTexte(TAlignment A);
  TTextLayout VAlignTexte() const { return FVAlignTexte; }
  void SetVAlignTexte(TTextLayout A);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool W);
  TCouleur Color() const { return FColor; }
  void SetColor(TCouleur C);
  void SetFont(const QFont& F);

  // The enabled state, as Qt keeps it (setEnabled changes it).
  bool Enabled() const { return isEnabled(); }
  // Fired on a click, after the clicked signal.
  std::function<void(QObject* Sender)> OnClick;

  void SetClignotement(bool Actif);
  void PlacerLegende();
  // The caption label (hidden when the caption is empty).
  QLabel* Label() const { return FLabel; }
  QTimer* Timer() const { return FTimer; }
  // 2 while the left button is held on the button, else 0.
  int Etat() const { return FEtat; }
  // Whether the right half of a two-part picture shows now.
  bool MoitieDroite() const;

  bool Survole = false;
  bool Clignotement = false;
  bool PhaseClignotement = false;

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void changeEvent(QEvent*) override;

private:
  void AppliquerRegion();
  QPainterPath Interieur() const;
  void MajCouleurLegende();
  void TopTimer();

  TypeBtnForme FForme = fmRectangle;
  int FLgAngle = 15, FHtAngle = 15;
  TCouleur FclBord = clGray, FclBordHG = clWhite, FclBordBD = clBlack;
  int FLgBord = 1;
  QPixmap FGlyph;
  int FNumGlyph = 1;
  bool FDown = false, FFlat = false, FWordWrap = false;
  QString FLegende;
  TAlignment FHAlignTexte = taLeftJustify;
  TTextLayout FVAlignTexte = tlTop;
  TCouleur FColor = clBtnFace;
  int FEtat = 0;
  QLabel* FLabel = nullptr;
  QTimer* FTimer = nullptr;
};

// ---------------------------------------------------------------------------

class TKOVASpeedButton;

// Links an action to a speed button: caption, hint, enabled, visible, the
// checked state (Down) and the group index follow the action; a click
// triggers it.
class TKOVASpeedButtonActionLink : public QObject {
  Q_OBJECT
public:
  TKOVASpeedButtonActionLink(TKOVASpeedButton* Bouton, QAction* Action);
  QAction* Action() const { return FAction; }
  void Actualiser();

private:
  TKOVASpeedButton* FBouton;
  QPointer<QAction> FAction;
};

// The speed button: never takes the focus; grouped buttons (same parent and
// same non-zero GroupIndex) are exclusive; Down holds it pressed.
class TKOVASpeedButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit TKOVASpeedButton(QWidget* AOwner = nullptr);
  ~TKOVASpeedButton() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool A);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int G);
  bool Down() const { return FDown; }
  void SetDown(bool D);
  QString Caption() const { return text(); }
  void SetCaption(const QString& C) { setText(C); }
  bool Flat() const { return FFlat; }
  void SetFlat(bool F);
  const QPixmap& Glyph() const { return FGlyph.Glyph(); }
  void SetGlyph(const QPixmap& Image);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout L);
  int Margin() const { return FMargin; }
  void SetMargin(int M);
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int N);  // 1 to 4
  int Spacing() const { return FSpacing; }
  void SetSpacing(int S);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool T);
  TCouleur Color() const { return FColor; }
  void SetColor(TCouleur C);
  int Tag = 0;

  void SetAction(QAction* Action);
  TKOVASpeedButtonActionLink* ActionLink() const { return FActionLink.get(); }

  // The state the button is drawn in.
  TButtonState EtatDessin() const;
  bool Survole() const { return FSurvole; }

  TEvenementSouris OnMouseDown;
  TEvenementSouris OnMouseMove;
  TEvenementSouris OnMouseUp;
  std::function<void(QWidget* Sender)> OnDblClick;

  QSize sizeHint() const override { return QSize(23, 22); }

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

private:
  void MettreAJourGroupe();

  bool FAllowAllUp = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FFlat = false;
  TKOVAButtonGlyph FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FTransparent = true;
  TCouleur FColor = clBtnFace;
  bool FSurvole = false;
  std::unique_ptr<TKOVASpeedButtonActionLink> FActionLink;
};

// ---------------------------------------------------------------------------

// The push button with a picture, drawn with rounded corners. A click on a
// button whose ModalResult is not 0 ends its modal dialog with that result.
// Cancel marks the button that Esc presses in its window.
class TKOVABitBtn : public QPushButton {
  Q_OBJECT
public:
  explicit TKOVABitBtn(QWidget* AOwner = nullptr);

  const QPixmap& Glyph() const { return FGlyph.Glyph(); }
  void SetGlyph(const QPixmap& Image);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout L);
  int Margin() const { return FMargin; }
  void SetMargin(int M);
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int N);  // 1 to 4
  int Spacing() const { return FSpacing; }
  void SetSpacing(int S);
  int ModalResult = 0;
  bool Default() const { return isDefault(); }
  void SetDefault(bool D) { setDefault(D); }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool C) { FCancel = C; }
  int Tag = 0;

  // The cancel button among the children of a window, nullptr when none.
  static TKOVABitBtn* BoutonAnnulation(QWidget* Fenetre);
  // The state the button is drawn in.
  TButtonState EtatDessin() const;

protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

private:
  void Clic();

  TKOVAButtonGlyph FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
  bool FCancel = false;
};

#pragma once
#include <QByteArray>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>
#include <string>

#include "shell/CadreSelection.h"

class QFileDialog;
class QFrame;
class QLabel;
class TKOVABitBtn;

// The picture files the picker offers, among the formats Qt's image
// plugins read (lower-case suffixes): "Tous (...)" with every offered kind
// that loads, then JPEG (*.jpg), JPEG (*.jpeg) and bitmaps, each only when
// it loads. Entries are separated by ";;".
QString FiltreImages(const QList<QByteArray>& Formats);
// The same for the plugins of this installation.
QString FiltreImages();

// A logo as the letterhead keeps it (the bytes of a BMP file) and back.
// An empty or unreadable text gives a null image; a null image, an empty
// text.
QImage BMPVersImage(const std::string& Octets);
std::string ImageVersBMP(const QImage& Image);
// The same picture: both null, or the same pixels whatever their format (a
// picture kept as BMP bytes and made again would give other bytes).
bool MemeImage(const QImage& A, const QImage& B);

// The red dotted rectangle of the selection; the picker reads the mouse on
// it.
class TShapeSelection : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent* E) override;
};

// "Sélectionner une image...": the picture on the left with the selection
// rectangle, which moves and is sized by its eight grips; on the right the
// part selected, "Supprimer l'image", "Valider" and "Annuler".
class TFicheSelectionImage : public QDialog {
  Q_OBJECT
public:
  TFicheSelectionImage(const QImage& Bitmap, int LargeurMin, int HauteurMin, int RatioLargeur, int RatioHauteur,
                       QWidget* AOwner = nullptr);

  static constexpr int TaillePanelSrc = 360;
  static constexpr int TailleApercu = 160;
  static constexpr int HautApercu = 133;

  QWidget* PanelImageSrc = nullptr;  // double-buffered
  QLabel* ImageSrc = nullptr;
  TShapeSelection* ShapeSelection = nullptr;
  TKOVABitBtn* BtnSelection = nullptr;
  QWidget* PanelApercu = nullptr;
  QFrame* PanelImageApercu = nullptr;
  QLabel* ImageDst = nullptr;
  TKOVABitBtn* BtnSupprimer = nullptr;
  TKOVABitBtn* BtnValider = nullptr;
  TKOVABitBtn* BtnAnnuler = nullptr;
  QFileDialog* OpenPictureDialog1 = nullptr;

  // The picture shown (scaled to the panel) and the selection on it.
  QImage Image;
  TCadreSelection Cadre;
  // The part selected, null once the picture was removed.
  QImage ImageSelectionnee;

  // Loads a picture file, scales it to the panel and places the selection;
  // false (and the user told) when it cannot be read.
  bool ChargerFichier(const QString& Chemin);
  // Shows a picture at its size (scaled down when larger than the panel).
  void MontrerImage(const QImage& Source);
  void BtnSelectionClick();
  void BtnSupprimerClick();
  // The selection's shape and the preview follow the rectangle.
  void PlacerSelection();
  void DessinerApercu();

protected:
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  QPoint VersImage(const QWidget* Source, const QPoint& P) const;
  void CurseurPoignee(TPoignee Poignee);

  int FLargeurMin, FHauteurMin, FRatioLargeur, FRatioHauteur;
  QCursor FCurseur;
};

// Shows the picker modally with the bitmap as source (when not null): True
// when closed with "Valider", the bitmap then receiving the part selected
// (null when the picture was removed).
bool SelectionnerImage(QImage& Bitmap, int LargeurMin, int HauteurMin, int RatioLargeur, int RatioHauteur);

/*
 * Lets the user pick a picture, select a part of it and hand that part back, and converts pictures
 * to and from BMP bytes. SelectionnerImage opens the dialog; MontrerImage scales a picture to the
 * left panel, sets up Cadre on it and draws the preview. Mouse events on the selection's shape
 * come through eventFilter, which passes them to Cadre in the coordinates of the scaled picture.
 * The shape follows Cadre.Rect at each drag step, while DessinerApercu cuts ImageSelectionnee out
 * at the end of a drag. SelectionnerImage returns that cut, so its pixels are those of the scaled
 * picture.
 */
#include "shell/SelectionImage.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Messages.h"
#include "shell/FicheMere.h"

namespace {

constexpr const char* MessageImageIllisible = "Lecture de l'image impossible !";

// A picture scaled to fit a square of that side, keeping its proportions:
// the longer side takes the smaller of its own length and the side's, the
// other follows (truncated).
QSize TailleAjustee(const QSize& Taille, int Cote) {
  // The products below are made on 64 bits, so a very large picture cannot overflow them. With
  // Cote 360, 1000 by 500 gives 360 by 180, and 300 by 900 gives 120 by 360. A 5000 by 2 strip
  // would truncate to a height of 0 and is held at 1, so the result is empty only for an empty
  // input.
  const int64_t L = Taille.width(), H = Taille.height();
  if (L <= 0 || H <= 0) return {};
  if (H > L) {
    const int64_t Hauteur = std::min<int64_t>(H, Cote);
    return {int(std::max<int64_t>(1, L * Hauteur / H)), int(Hauteur)};
  }
  const int64_t Largeur = std::min<int64_t>(L, Cote);
  return {int(Largeur), int(std::max<int64_t>(1, H * Largeur / L))};
}

}  // namespace

QString FiltreImages(const QList<QByteArray>& Formats) {
  // The comparison is exact, case included, hence the lower-case list that the other overload
  // builds.
  auto Lu = [&Formats](const char* Suffixe) { return Formats.contains(QByteArray(Suffixe)); };
  QStringList Tous;
  // This order is the one shown to the user: with jpg and bmp readable, the result is "Tous (*.jpg
  // *.bmp);;Fichier image JPEG (*.jpg);;Bitmaps (*.bmp)".
  for (const char* S : {"gif", "jpg", "jpeg", "bmp", "ico", "emf", "wmf"})
    if (Lu(S)) Tous << QStringLiteral("*.") + QLatin1String(S);
  QStringList Filtres;
  if (!Tous.isEmpty()) Filtres << QStringLiteral("Tous (%1)").arg(Tous.join(QLatin1Char(' ')));
  if (Lu("jpg")) Filtres << QStringLiteral("Fichier image JPEG (*.jpg)");
  if (Lu("jpeg")) Filtres << QStringLiteral("Fichier image JPEG (*.jpeg)");
  if (Lu("bmp")) Filtres << QStringLiteral("Bitmaps (*.bmp)");
  return Filtres.join(QStringLiteral(";;"));
}

QString FiltreImages() {
  QList<QByteArray> Formats;
  for (const QByteArray& F : QImageReader::supportedImageFormats()) Formats << F.toLower();
  return FiltreImages(Formats);
}

QImage BMPVersImage(const std::string& Octets) {
  QImage Image;
  if (!Octets.empty())
    Image.loadFromData(reinterpret_cast<const uchar*>(Octets.data()), static_cast<int>(Octets.size()), "BMP");
  return Image;
}

bool MemeImage(const QImage& A, const QImage& B) {
  // Two null pictures are settled before any conversion. The others go through one common format
  // because QImage's equality is false when the formats differ, even on the same colours.
  return A.isNull() == B.isNull() &&
         (A.isNull() || A.convertToFormat(QImage::Format_ARGB32) == B.convertToFormat(QImage::Format_ARGB32));
}

std::string ImageVersBMP(const QImage& Image) {
  if (Image.isNull()) return std::string();
  // A plain 24-bit picture: what is transparent shows white, as on paper.
  QImage Plein(Image.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the fill must come before the drawing.
  Plein.fill(Qt::white);
  {
    // The inner block ends the painter before Plein is converted and saved.
    QPainter P(&Plein);
    P.drawImage(0, 0, Image);
  }
  QByteArray Octets;
  QBuffer Tampon(&Octets);
  Tampon.open(QIODevice::WriteOnly);
  // A failed save gives the same empty text as a null picture; a caller cannot tell the two apart.
  if (!Plein.convertToFormat(QImage::Format_RGB888).save(&Tampon, "BMP")) return std::string();
  return std::string(Octets.constData(), static_cast<size_t>(Octets.size()));
}

void TShapeSelection::paintEvent(QPaintEvent*) {
  QPainter P(this);
  QPen Crayon(Qt::red, 1, Qt::DotLine);
  P.setPen(Crayon);
  P.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size. On a
  // widget 100 wide, the reduced rectangle puts the right edge on column 99, the last one visible.
  P.drawRect(rect().adjusted(0, 0, -1, -1));
}

// --- the picker ----------------------------------------------------------------------------

TFicheSelectionImage::TFicheSelectionImage(const QImage& Bitmap, int LargeurMin, int HauteurMin, int RatioLargeur,
                                           int RatioHauteur, QWidget* AOwner)
    : QDialog(AOwner),
      FLargeurMin(LargeurMin),
      FHauteurMin(HauteurMin),
      FRatioLargeur(RatioLargeur),
      FRatioHauteur(RatioHauteur) {
  setWindowTitle(QStringLiteral("Sélectionner une image..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 9));
  auto* L = new QHBoxLayout(this);

  auto* Gauche = new QVBoxLayout;
  PanelImageSrc = new QFrame(this);
  static_cast<QFrame*>(PanelImageSrc)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  PanelImageSrc->setFixedSize(TaillePanelSrc, TaillePanelSrc);
  PanelImageSrc->setAutoFillBackground(true);
  QPalette PS = PanelImageSrc->palette();
  PS.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  PanelImageSrc->setPalette(PS);
  ImageSrc = new QLabel(PanelImageSrc);
  // MontrerImage gives the label exactly the pixmap's size, so nothing is left to stretch here,
  // unlike in the preview label.
  ImageSrc->setScaledContents(false);
  ImageSrc->hide();
  // As a child of ImageSrc, the shape takes its geometry directly in pixels of the shown picture,
  // and is hidden with it.
  ShapeSelection = new TShapeSelection(ImageSrc);
  // Without tracking, moves come only with a button down, and the cursor could not change while
  // hovering over the grips.
  ShapeSelection->setMouseTracking(true);
  ShapeSelection->installEventFilter(this);
  ShapeSelection->hide();
  Gauche->addWidget(PanelImageSrc);
  BtnSelection = new TKOVABitBtn(this);
  BtnSelection->setText(QStringLiteral("Sélectionner une image..."));
  Gauche->addWidget(BtnSelection, 0, Qt::AlignLeft);
  L->addLayout(Gauche);

  PanelApercu = new QWidget(this);
  // The height takes in the button under the picture panel, so its text must be set before its
  // size hint is read.
  PanelApercu->setFixedSize(200, TaillePanelSrc + BtnSelection->sizeHint().height() + 6);
  auto* Titre = new QLabel(QStringLiteral("Aperçu"), PanelApercu);
  QFont FT = Titre->font();
  FT.setBold(true);
  Titre->setFont(FT);
  Titre->setAlignment(Qt::AlignHCenter);
  Titre->setGeometry(0, HautApercu - 24, PanelApercu->width(), 20);
  PanelImageApercu = new QFrame(PanelApercu);
  PanelImageApercu->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelImageApercu->setLineWidth(2);
  // The box is 160 wide in a panel of 200, so it starts at x = 20. The two buttons below, 76 wide
  // each, then span 20 to 96 and 104 to 180, flush with its sides.
  PanelImageApercu->setGeometry((PanelApercu->width() - TailleApercu) / 2, HautApercu, TailleApercu, TailleApercu);
  ImageDst = new QLabel(PanelImageApercu);
  ImageDst->setScaledContents(true);
  ImageDst->hide();
  BtnSupprimer = new TKOVABitBtn(PanelApercu);
  BtnSupprimer->setText(QStringLiteral("Supprimer l'image"));
  BtnSupprimer->setGeometry(PanelImageApercu->x(), HautApercu + TailleApercu + 10, TailleApercu, 26);
  BtnValider = new TKOVABitBtn(PanelApercu);
  BtnValider->setText(QStringLiteral("Valider"));
  // SelectionnerImage accepts the result on mrOK alone.
  BtnValider->ModalResult = mrOK;
  BtnValider->SetDefault(true);
  BtnAnnuler = new TKOVABitBtn(PanelApercu);
  BtnAnnuler->setText(QStringLiteral("Annuler"));
  BtnAnnuler->ModalResult = mrAnnuler;
  BtnAnnuler->SetCancel(true);
  const int YBoutons = PanelApercu->height() - 30;
  BtnValider->setGeometry(PanelImageApercu->x(), YBoutons, 76, 26);
  BtnAnnuler->setGeometry(PanelImageApercu->x() + TailleApercu - 76, YBoutons, 76, 26);
  for (TKOVABitBtn* B : {BtnValider, BtnAnnuler}) {
    QFont F = B->font();
    F.setBold(true);
    B->setFont(F);
  }
  L->addWidget(PanelApercu);

  OpenPictureDialog1 = new QFileDialog(this);
  // Qt asks for this option to be set before the dialog's other properties.
  OpenPictureDialog1->setOption(QFileDialog::DontUseNativeDialog);
  OpenPictureDialog1->setAcceptMode(QFileDialog::AcceptOpen);
  OpenPictureDialog1->setFileMode(QFileDialog::ExistingFile);
  OpenPictureDialog1->setNameFilter(FiltreImages());

  connect(BtnSelection, &QPushButton::clicked, this, [this] { BtnSelectionClick(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerClick(); });

  // This comes last because MontrerImage uses the labels, the shape and the preview box made
  // above, and the limits set in the initialiser list.
  if (!Bitmap.isNull()) MontrerImage(Bitmap);
}

void TFicheSelectionImage::MontrerImage(const QImage& Source) {
  const QSize Taille = TailleAjustee(Source.size(), TaillePanelSrc);
  // A null or empty picture leaves the one already shown, and its selection, untouched.
  if (Taille.isEmpty()) return;
  Image = Taille == Source.size() ? Source : Source.scaled(Taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  ImageSrc->setPixmap(QPixmap::fromImage(Image));
  // The picture is centred in the panel: 360 by 180 is placed at (0, 90).
  ImageSrc->setGeometry((TaillePanelSrc - Image.width()) / 2, (TaillePanelSrc - Image.height()) / 2, Image.width(),
                        Image.height());
  ImageSrc->show();
  // The selection starts afresh with each picture. The minimum sizes are counted in pixels of the
  // scaled picture, not of the source file.
  Cadre.Initialiser(Image.width(), Image.height(), FLargeurMin, FHauteurMin, FRatioLargeur, FRatioHauteur);
  PlacerSelection();
  ShapeSelection->show();
  // Cutting the initial selection out now gives "Valider" a result even when the user never drags.
  DessinerApercu();
}

bool TFicheSelectionImage::ChargerFichier(const QString& Chemin) {
  QImageReader Lecteur(Chemin);
  // Applies the orientation stored in the file, so a photograph taken sideways shows upright.
  Lecteur.setAutoTransform(true);
  const QImage Lue = Lecteur.read();
  if (Lue.isNull()) {
    AfficherErreur(MessageImageIllisible);
    return false;
  }
  MontrerImage(Lue);
  return true;
}

void TFicheSelectionImage::BtnSelectionClick() {
  if (OpenPictureDialog1->exec() != QDialog::Accepted || OpenPictureDialog1->selectedFiles().isEmpty()) return;
  ChargerFichier(OpenPictureDialog1->selectedFiles().first());
}

void TFicheSelectionImage::BtnSupprimerClick() {
  if (Image.isNull()) return;
  ShapeSelection->hide();
  // Image and ImageSelectionnee are both emptied, so "Valider" then returns a null picture. Cadre
  // keeps its old rectangle, which the next MontrerImage initialises again; meanwhile the hidden
  // shape receives no mouse events.
  Image = QImage();
  ImageSrc->clear();
  ImageSrc->hide();
  ImageSelectionnee = QImage();
  ImageDst->clear();
  ImageDst->hide();
}

void TFicheSelectionImage::PlacerSelection() {
  const TRectangle& R = Cadre.Rect;
  ShapeSelection->setGeometry(R.Gauche, R.Haut, R.Largeur, R.Hauteur);
}

void TFicheSelectionImage::DessinerApercu() {
  const TRectangle& R = Cadre.Rect;
  // An empty rectangle leaves the previous cut and preview in place.
  if (Image.isNull() || R.Largeur <= 0 || R.Hauteur <= 0) return;
  ImageSelectionnee = Image.copy(R.Gauche, R.Haut, R.Largeur, R.Hauteur);
  // Fitted into the box's inside, proportions kept (truncated), centred.
  const QRect Interieur = PanelImageApercu->contentsRect();
  const int64_t L = R.Largeur, H = R.Hauteur, LI = Interieur.width(), HI = Interieur.height();
  int Largeur, Hauteur;
  // Comparing cross products tells which side limits the fit, without fractions. In an inside of
  // 156 by 156, a selection of 300 by 200 takes the full width and a height of 200 * 156 / 300 =
  // 104. Unlike TailleAjustee, this also enlarges a small selection.
  if (L * HI > H * LI) {
    Largeur = int(LI);
    Hauteur = int(std::max<int64_t>(1, H * LI / L));
  } else {
    Hauteur = int(HI);
    Largeur = int(std::max<int64_t>(1, L * HI / H));
  }
  ImageDst->setPixmap(QPixmap::fromImage(ImageSelectionnee));
  ImageDst->setGeometry(Interieur.x() + (int(LI) - Largeur) / 2, Interieur.y() + (int(HI) - Hauteur) / 2, Largeur,
                        Hauteur);
  ImageDst->show();
}

QPoint TFicheSelectionImage::VersImage(const QWidget* Source, const QPoint& P) const {
  // The shape moves under the mouse during a drag, so its own coordinates shift with it; those of
  // ImageSrc keep a fixed origin. Source must be a descendant of ImageSrc for mapTo.
  return Source->mapTo(ImageSrc, P);
}

void TFicheSelectionImage::CurseurPoignee(TPoignee Poignee) {
  switch (Poignee) {
    case TPoignee::HautGauche:
    // Opposite corners lie on the same diagonal and share a cursor.
    case TPoignee::BasDroite: ShapeSelection->setCursor(Qt::SizeFDiagCursor); break;
    case TPoignee::HautDroite:
    case TPoignee::BasGauche: ShapeSelection->setCursor(Qt::SizeBDiagCursor); break;
    case TPoignee::Haut:
    case TPoignee::Bas: ShapeSelection->setCursor(Qt::SizeVerCursor); break;
    case TPoignee::Gauche:
    case TPoignee::Droite: ShapeSelection->setCursor(Qt::SizeHorCursor); break;
    case TPoignee::Deplacement: ShapeSelection->setCursor(Qt::SizeAllCursor); break;
    case TPoignee::Aucune: ShapeSelection->unsetCursor(); break;
  }
}

bool TFicheSelectionImage::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet != ShapeSelection) return QDialog::eventFilter(Objet, E);
  switch (E->type()) {
    case QEvent::MouseButtonPress: {
      auto* M = static_cast<QMouseEvent*>(E);
      // Leaving the switch hands the event to QDialog; returning true would consume it.
      if (M->button() != Qt::LeftButton) break;
      const QPoint P = VersImage(ShapeSelection, M->position().toPoint());
      // The hover cursor is kept for the release to restore.
      FCurseur = ShapeSelection->cursor();
      Cadre.Commencer(P.x(), P.y());
      return true;
    }
    case QEvent::MouseMove: {
      auto* M = static_cast<QMouseEvent*>(E);
      const QPoint P = VersImage(ShapeSelection, M->position().toPoint());
      // With no grip held, a move only updates the cursor for the grip under the mouse.
      if (Cadre.Prise() == TPoignee::Aucune) {
        CurseurPoignee(Cadre.PoigneeEn(P.x(), P.y()));
      } else {
        Cadre.Glisser(P.x(), P.y());
        // Only the shape follows here; the preview waits for the release.
        PlacerSelection();
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* M = static_cast<QMouseEvent*>(E);
      if (M->button() != Qt::LeftButton || Cadre.Prise() == TPoignee::Aucune) break;
      Cadre.Terminer();
      ShapeSelection->setCursor(FCurseur);
      DessinerApercu();
      return true;
    }
    default: break;
  }
  return QDialog::eventFilter(Objet, E);
}

bool SelectionnerImage(QImage& Bitmap, int LargeurMin, int HauteurMin, int RatioLargeur, int RatioHauteur) {
  // A modal window already open becomes the owner, so the picker belongs to it rather than to the
  // main window.
  QWidget* Proprietaire = QApplication::activeModalWidget();
  if (!Proprietaire) Proprietaire = TFicheMere::Instance();
  TFicheSelectionImage F(Bitmap, LargeurMin, HauteurMin, RatioLargeur, RatioHauteur, Proprietaire);
  // Any other way of closing leaves the caller's bitmap as it was.
  if (F.exec() != mrOK) return false;
  Bitmap = F.ImageSelectionnee;
  return true;
}

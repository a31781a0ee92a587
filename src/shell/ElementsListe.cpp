/*
 * Builds the buttons, grid and icons shared by several windows; the widgets belong to the Qt
 * parent they are given.
 */
#include "shell/ElementsListe.h"

#include <QBitmap>
#include <QHBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/SelectionImage.h"

TKOVABitBtn* BoutonFenetre(QWidget* Parent, const QString& Texte, const char* Glyphe, int Resultat) {
  auto* B = new TKOVABitBtn(Parent);
  B->setText(Texte);
  B->setFont(PoliceSaisie(13, true));
  B->SetGlyph(GlypheProgramme(QString::fromLatin1(Glyphe)));
  B->ModalResult = Resultat;
  // Otherwise a focused button in a dialog would take Enter for itself.
  B->setAutoDefault(false);
  return B;
}

TKOVAListe* GrilleSelection(QWidget* Panneau, TOptionsListe Options) {
  auto* H = new QHBoxLayout(Panneau);
  H->setContentsMargins(0, 0, 0, 0);
  auto* L = new TKOVAListe(Panneau);
  L->setFont(PoliceSaisie());
  L->SetColor(Qt::white);
  L->SetScrollBarStyle(sbsVertical);
  L->SetHauteurLigneDefaut(20);
  L->Options = Options;
  L->GenreSelection = TKOVAListe::Sel_MonoLigne;
  H->addWidget(L);
  return L;
}

QPixmap IconeNature(const std::string& Bmp) { return IconeNature(BMPVersImage(Bmp)); }

QPixmap IconeNature(const QImage& Image) {
  // An empty image has no corner pixel to read below.
  if (Image.isNull()) return {};
  QPixmap P = QPixmap::fromImage(Image);
  // The mask hides each pixel of exactly the corner's colour, including those inside the drawing.
  P.setMask(P.createMaskFromColor(Image.pixelColor(0, 0)));
  return P;
}

/*
 * Builds the widgets, fonts, dialog frames and header-cell drawing that screens share. The widget
 * makers create a piece under the parent given, which then deletes it by Qt's ownership rule, and
 * return it for the screen to place. Totals rows are built by GrilleTotaux or LigneTotaux, given
 * columns by ColonnesTotaux, then set under a list by PlacerTotauxSousColonnes, which has to run
 * again when the list scrolls or changes size. The drawing routines work on the list's current
 * painter, so they belong inside its cell painting. The dialog routines set window flags, which
 * hides a visible window in Qt, so they come before the dialog is shown.
 */
#include "LibKOVA/controls/KitEcran.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"

// The size is in pixels, so text keeps its height whatever the screen's DPI. Qt wants a size above
// 0; callers that accept 0 test for it first and leave the font alone.
QFont PoliceSaisie(int Pixels, bool Gras) {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(Pixels);
  F.setBold(Gras);
  return F;
}

void FondBlanc(QWidget* W) {
  // Without auto-fill, a plain child widget does not paint its Window colour and its parent shows
  // through. FondGris relies on the same setting.
  W->setAutoFillBackground(true);
  QPalette Pal = W->palette();
  Pal.setColor(QPalette::Window, Qt::white);
  W->setPalette(Pal);
}

QWidget* PanneauBlanc(QWidget* Parent) {
  auto* P = new QWidget(Parent);
  FondBlanc(P);
  return P;
}

void FondGris(QWidget* W) {
  W->setAutoFillBackground(true);
  QPalette Pal = W->palette();
  Pal.setColor(QPalette::Window, VersQColor(clBtnFace));
  W->setPalette(Pal);
}

QLabel* Libelle(QWidget* Parent, const QString& Texte, int Pixels, bool Gras) {
  auto* L = new QLabel(Texte, Parent);
  if (Pixels > 0) {
    L->setFont(PoliceSaisie(Pixels, Gras));
  } else if (Gras) {
    // Changing a copy of the label's own font keeps its family and size; only the weight differs.
    QFont F = L->font();
    F.setBold(true);
    L->setFont(F);
  }
  return L;
}

QGroupBox* Groupe(QWidget* Parent, const QString& Titre, int Pixels) {
  auto* G = new QGroupBox(Titre, Parent);
  if (Pixels > 0) G->setFont(PoliceSaisie(Pixels, true));
  return G;
}

TKOVASpeedButton* Bouton(QWidget* Parent, const QString& Texte, const QString& Conseil, int Pixels, bool Gras) {
  auto* B = new TKOVASpeedButton(Parent);
  B->SetCaption(Texte);
  if (Pixels > 0) B->setFont(PoliceSaisie(Pixels, Gras));
  if (!Conseil.isEmpty()) B->setToolTip(Conseil);
  return B;
}

TKOVAListe* GrilleTotaux(QWidget* Parent, int HauteurLigne) {
  auto* L = new TKOVAListe(Parent);
  L->setObjectName(QStringLiteral("ListeTotaux"));
  L->GenreSelection = TKOVAListe::Sel_Nulle;
  L->SetHauteurLigneDefaut(HauteurLigne);
  L->SetScrollBarStyle(sbsNone);
  return L;
}

TKOVAListe* LigneTotaux(QWidget* Parent, int HauteurLigne) {
  TKOVAListe* L = GrilleTotaux(Parent, HauteurLigne);
  // PlacerTotauxSousColonnes allows for the list's border but for none on the totals row, so a
  // bevel here would push the cells out of line with the columns above.
  L->SetBevelInner(bvNone);
  L->SetBevelOuter(bvNone);
  L->SetNombreLignes(1);
  return L;
}

// Expects one totals column for each list column from Premiere on, in the same display order and
// of the same width. Widths are looked up by creation number, hence the conversion of each display
// position through NumeroCreation.
int PlacerTotauxSousColonnes(TKOVAListe& Totaux, const TKOVAListe& Grille, int Premiere, const QRect& Place) {
  int X = Place.left() + Grille.LargeurBordure();
  for (int d = 0; d < Premiere && d < Grille.NombreColonnesVisibles(); ++d)
    X += Grille.LargeurColonne(Grille.NumeroCreation(d));
  // Scrolled: the scrolling columns start left of the fixed ones' end.
  X -= Grille.FinColonnesFixes - Grille.OrigineX;
  // GaucheZone is where the scrolling area starts, and Cache is how many pixels of the row lie
  // hidden to its left. With Place at 0, fixed columns ending at 100 and 120 pixels scrolled, a
  // row that began at 100 now has X = -20, so Cache is 120. Totals 60 wide then give Cachees = 2,
  // and X is brought back to 100. Unscrolled, Cache is 0 and nothing is skipped.
  const int GaucheZone = Place.left() + Grille.FinColonnesFixes;
  const int Cache = std::max(0, GaucheZone - X);
  int Cachees = 0;
  for (int w = 0; Cachees < Totaux.NombreColonnesVisibles(); ++Cachees) {
    const int l = Totaux.LargeurColonne(Totaux.NumeroCreation(Cachees));
    if (w + l > Cache) break;
    w += l;
  }
  X = std::max(X, GaucheZone);
  // Whole cells only: a total whose column the right edge cuts waits for
  // the grid to be scrolled to it.
  int Largeur = 0;
  // QRect::right() is the last pixel inside, hence the + 1: in a Place 300 wide starting at 0, a
  // cell ending exactly at 300 still fits. If no cell fits, the row gets width 0.
  for (int d = Cachees; d < Totaux.NombreColonnesVisibles(); ++d) {
    const int l = Totaux.LargeurColonne(Totaux.NumeroCreation(d));
    if (X + Largeur + l > Place.right() + 1) break;
    Largeur += l;
  }
  Totaux.setGeometry(X, Place.top(), Largeur, Place.height());
  Totaux.DefilerVers(0, Cachees);
  return X;
}

// A 200-pixel title with only the close button needs 200 + 24 + 24 + 16 = 264 pixels; with
// minimize and maximize as well, 312.
int LargeurTitreFenetre(const QWidget& Fenetre) {
  QFont Barre = QApplication::font();
  Barre.setBold(true);
  const Qt::WindowFlags F = Fenetre.windowFlags();
  const int Boutons = 1 + (F & Qt::WindowMinimizeButtonHint ? 1 : 0) + (F & Qt::WindowMaximizeButtonHint ? 1 : 0);
  // The icon, the buttons and the bar's margins.
  return QFontMetrics(Barre).horizontalAdvance(Fenetre.windowTitle()) + 24 + Boutons * 24 + 16;
}

void ColonnesTotaux(TKOVAListe& Totaux, int Nombre, int Largeur,
                    const std::function<void(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne)>& Dessin) {
  // Old columns go first, so a repeated call replaces the set instead of adding to it.
  Totaux.SupprimerColonnes();
  for (int i = 0; i < Nombre; ++i) Totaux.AjouterColonne({}, {}, Largeur, Largeur, 0, {}, {}, Dessin, {}, {}, {});
  Totaux.SetNombreLignes(1);
  Totaux.SetNombreLignesFixes(0);
  Totaux.SetNombreColonnesFixes(0);
}

TKOVASpeedButton* BoutonListe(QWidget* Parent, const QString& Caption, const QPixmap& Glyphe, const QString& Conseil) {
  auto* B = new TKOVASpeedButton(Parent);
  B->SetFlat(true);
  if (!Caption.isEmpty()) B->SetCaption(Caption);
  if (!Glyphe.isNull()) B->SetGlyph(Glyphe);
  if (!Conseil.isEmpty()) B->setToolTip(Conseil);
  return B;
}

TBtnGraphique* BoutonArrondi(QWidget* Parent, const QString& Texte, const QString& Conseil) {
  auto* B = new TBtnGraphique(Parent);
  B->SetForme(fmRoundRec);
  B->SetLgAngle(8);
  B->SetHtAngle(8);
  B->SetColor(clWhite);
  B->SetLegende(Texte);
  B->SetHAlignTexte(taCenter);
  B->SetVAlignTexte(tlCenter);
  B->SetFont(PoliceSaisie(12, true));
  B->setFixedHeight(24);
  if (!Conseil.isEmpty()) B->setToolTip(Conseil);
  return B;
}

QLabel* TitrePanneau(QWidget* Parent, const char* Texte) {
  auto* L = new QLabel(U8(Texte), Parent);
  QFont F = L->font();
  F.setBold(true);
  L->setFont(F);
  return L;
}

QLabel* TitrePage(QWidget* Parent, const char* Texte) {
  auto* L = new QLabel(U8(Texte), Parent);
  L->setFont(PoliceSaisie(13, true));
  L->setFixedHeight(24);
  L->setAutoFillBackground(true);
  QPalette P = L->palette();
  P.setColor(QPalette::Window, QColor(0xE4, 0xEA, 0xF2));
  L->setPalette(P);
  return L;
}

// Called once per header cell. A title covering several cells is laid out in the same full zone
// each time and clipped to the current cell, so the pieces join up. Subtitles must be non-null: an
// empty string is what marks a column without one.
void DessinerEnteteDeuxLignes(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne, const char* const* Titres,
                              const char* const* SousTitres, int N) {
  if (Colonne < 0 || Colonne >= N) return;
  QPainter* P = S->Canvas();
  if (!P) return;
  // Writes the text placed in a larger zone only inside the cell painted
  // (and over the grid line at its start, so a spanning title reads as
  // one cell).
  auto Ecrire = [&](const QString& Texte, const QRect& Zone, int AvantX, int AvantY) {
    const QRect Clip = Rect.adjusted(-AvantX, -AvantY, 0, 0);
    P->save();
    P->setClipRect(Clip, Qt::IntersectClip);
    // The fill, in the painter's current brush, also covers the grid line that the clip was
    // widened to include.
    P->fillRect(Clip, P->brush());
    S->EcrireTexte(Texte, Zone, 2, 1, true);
    P->restore();
  };
  const QString Titre = U8(Titres[Colonne]);
  if (!*SousTitres[Colonne]) {
    // Both rows compute the same zone. With rows 20 and 18 high starting at 0, row 0 uses top 0;
    // row 1 starts at 20 and goes back 20 to reach 0 too. The height is 37, and row 1 also paints
    // over the line above it.
    const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
    const int Haut = Ligne == 0 ? Rect.top() : Rect.top() - H0;
    Ecrire(Titre, QRect(Rect.left(), Haut, Rect.width(), H0 + H1 - 1), 0, Ligne == 0 ? 0 : 1);
    return;
  }
  if (Ligne != 0) {
    S->EcrireTexte(U8(SousTitres[Colonne]), Rect, 2, 1, true);
    return;
  }
  // Titles are compared by content, not by pointer. A column without subtitle ends the run, since
  // its title already takes both rows.
  auto MemeTitre = [&](int n) {
    return n >= 0 && n < N && *SousTitres[n] && std::string_view(Titres[n]) == Titres[Colonne];
  };
  // Widens from the current column to both ends of the run. For titles A, A, B, all with
  // subtitles, column 1 finds 0 to 1 and, not being first, erases the line on its left.
  int Premiere = Colonne, Derniere = Colonne;
  while (MemeTitre(Premiere - 1)) --Premiere;
  while (MemeTitre(Derniere + 1)) ++Derniere;
  Ecrire(Titre, S->RectangleColonnes(Rect, Premiere, Derniere), Colonne > Premiere ? 1 : 0, 0);
}

void EcrireTitreColonne(TKOVAListe* Sender, const QRect& Rect, int Colonne, int) {
  if (const TColonne* Col = Sender->Colonne(Colonne)) Sender->EcrireTexte(Col->Titre, Rect, 2, 1, true);
}

void EcrireSurColonnes(TKOVAListe* Sender, const QString& Texte, const QRect& Cellule, const QRect& Zone,
                       int AlignementH, bool Premiere) {
  QPainter* P = Sender->Canvas();
  P->save();
  // Intersecting keeps any clip already set on the painter, so the text cannot spill outside an
  // area being repainted. The save and restore pair stops this clip from affecting later cells.
  P->setClipRect(Cellule.adjusted(Premiere ? 0 : -1, 0, 0, 0), Qt::IntersectClip);
  Sender->EcrireTexte(Texte, Zone, AlignementH, 1, true);
  P->restore();
}

void PreparerDialogue(QDialog& Dialogue, const char* Caption, int ContexteAide) {
  Dialogue.setWindowTitle(U8(Caption));
  // CustomizeWindowHint turns off the default title bar hints, leaving just those listed here.
  Dialogue.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Dialogue.setFont(QFont(QStringLiteral("Arial"), 9));
  FondBlanc(&Dialogue);
  // The context number is captured by value because the function outlives this call.
  InstallerAideContextuelle(&Dialogue, [ContexteAide] { return ContexteAide; });
}

QVBoxLayout* CadreDialogue(QDialog& Dialogue, const QString& Caption, int Marge) {
  Dialogue.setWindowTitle(Caption);
  Dialogue.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Dialogue.setFont(PoliceSaisie());
  FondBlanc(&Dialogue);
  // Constructing the layout on the dialog installs it there. A dialog holds one layout, so this is
  // called once per dialog.
  auto* V = new QVBoxLayout(&Dialogue);
  V->setContentsMargins(Marge, 8, Marge, 8);
  return V;
}

QVBoxLayout* CadreDialogueTable(QDialog& Dialogue, const QString& Caption, int Largeur, int Marge) {
  QVBoxLayout* V = CadreDialogue(Dialogue, Caption, Marge);
  Dialogue.setFixedSize(Largeur, 690);
  V->setSpacing(6);
  return V;
}

TKOVASpeedButton* BoutonPage(QWidget* Parent, const char* Nom, const char* Texte, int Largeur, int Hauteur) {
  auto* B = new TKOVASpeedButton(Parent);
  B->setObjectName(QString::fromLatin1(Nom));
  B->SetFlat(true);
  B->SetCaption(U8(Texte));
  B->setFixedSize(Largeur, Hauteur);
  return B;
}

// Replaces any OnMouseUp handler the button had. Whatever Action captures must live as long as the
// button can be clicked.
void SurClicBouton(TKOVASpeedButton* B, std::function<void()> Action) {
  B->OnMouseUp = [B, Action = std::move(Action)](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X,
                                                 int Y) {
    // Dragging off the button before releasing cancels the click, and a button disabled between
    // press and release does nothing.
    if (Bouton == Qt::LeftButton && B->rect().contains(X, Y) && B->isEnabled()) Action();
  };
}

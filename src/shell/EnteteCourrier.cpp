/*
 * Shows a letterhead in labels created once and then reused. Actualiser fills and sizes the labels
 * that have something to show, then Disposer measures them and places them around the logo. A
 * resize runs Disposer alone, so it relies on the label sizes and FAvecLogo left by the last
 * Actualiser. The panel keeps only a pointer to the letterhead, which must outlive its use here.
 */
#include "shell/EnteteCourrier.h"

#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <vector>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Texte.h"
#include "model/EnteteCourrier.h"

namespace {

constexpr int LARGEUR_SIGNE = 16;

QLabel* Ligne(QWidget* Parent) {
  auto* L = new QLabel(Parent);
  // Text typed with tags is shown as it stands, not read as rich text.
  L->setTextFormat(Qt::PlainText);
  L->hide();
  return L;
}

void Appliquer(QLabel* L, const TPolice& Police, const QString& Texte) {
  L->setFont(VersQFont(Police));
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, VersQColor(TCouleur(uint32_t(Police.Couleur))));
  L->setPalette(P);
  L->setText(Texte);
  // Disposer reads the label's width and height, so the size must be settled after both font and
  // text.
  L->adjustSize();
  L->show();
}

}  // namespace

QFont VersQFont(const TPolice& Police) {
  QFont F(VersQString(Police.Nom));
  // A size read from a damaged file stays within what a font can take.
  F.setPointSize(Police.Taille > 0 && Police.Taille <= 500 ? int(Police.Taille) : 8);
  F.setBold(Police.Style & fsGras);
  F.setItalic(Police.Style & fsItalique);
  F.setUnderline(Police.Style & fsSouligne);
  F.setStrikeOut(Police.Style & fsBarre);
  return F;
}

TEnteteCourrier::TEnteteCourrier(QWidget* AOwner) : QWidget(AOwner) {
  FondBlanc(this);
  ImageLogo = new QLabel(this);
  // The picture stretches to the size the letterhead gives the logo, whatever the bitmap's own
  // size.
  ImageLogo->setScaledContents(true);
  ImageLogo->hide();
  LabelNomGerant = Ligne(this);
  LabelNom = Ligne(this);
  LabelAdresse = Ligne(this);
  LabelCPVille = Ligne(this);
  LabelSigneTel = Ligne(this);
  LabelTel = Ligne(this);
  LabelMail = Ligne(this);
}

void TEnteteCourrier::SetEntete(TypeEnteteCourrier* Entete) {
  if (!Entete) return;
  FEntete = Entete;
  Actualiser();
}

void TEnteteCourrier::Actualiser() {
  for (QLabel* L : {LabelNomGerant, LabelNom, LabelAdresse, LabelCPVille, LabelSigneTel, LabelTel, LabelMail})
    L->hide();
  ImageLogo->clear();
  ImageLogo->hide();
  FAvecLogo = false;
  if (!FEntete) return;
  const TypeEnteteCourrier& E = *FEntete;

  if (!E.LogoVide()) {
    QPixmap Logo;
    // Bytes that do not load as a BMP leave FAvecLogo false, and the text is laid out as if there
    // were no logo.
    if (Logo.loadFromData(reinterpret_cast<const uchar*>(E.Logo.data()), uint(E.Logo.size()), "BMP")) {
      ImageLogo->setPixmap(Logo);
      FAvecLogo = true;
    }
  }
  if (E.AvecNomGerant) Appliquer(LabelNomGerant, E.PoliceNomGerant, VersQString(E.NomGerant));
  if (E.AvecNom) Appliquer(LabelNom, E.PoliceNom, VersQString(E.Nom));
  if (E.AvecAdresse) {
    if (!E.Adresse.empty()) Appliquer(LabelAdresse, E.PoliceAdresse, VersQString(E.Adresse));
    if (!E.CP.empty() || !E.Ville.empty()) {
      std::string Texte;
      // The space is put only between two parts that are both filled: a postcode with a blank town
      // gives the postcode alone.
      if (!Blanc(E.CP) && !Blanc(E.Ville))
        Texte = E.CP + " " + E.Ville;
      else
        Texte = Blanc(E.CP) ? E.Ville : E.CP;
      Appliquer(LabelCPVille, E.PoliceAdresse, VersQString(Texte));
    }
  }
  if (E.AvecTel) {
    // The telephone sign, in the phone line's font and colour.
    Appliquer(LabelSigneTel, E.PoliceTel, QString(QChar(0x260E)));
    // The width is forced to the one Disposer reserves before the number.
    LabelSigneTel->resize(LARGEUR_SIGNE, LabelSigneTel->height());
    Appliquer(LabelTel, E.PoliceTel, VersQString(E.Tel));
  }
  if (E.AvecMail) Appliquer(LabelMail, E.PoliceMail, VersQString(E.Mail));
  Disposer();
}

void TEnteteCourrier::resizeEvent(QResizeEvent*) { Disposer(); }

void TEnteteCourrier::Disposer() {
  // A resize can arrive before a letterhead is attached.
  if (!FEntete) return;
  const TypeEnteteCourrier& E = *FEntete;
  const int W = width(), H = height();

  // The shown lines in order; the phone line counts its sign.
  std::vector<QLabel*> Lignes;
  for (QLabel* L : {LabelNomGerant, LabelNom, LabelAdresse, LabelCPVille, LabelTel, LabelMail})
    if (!L->isHidden()) Lignes.push_back(L);
  auto Largeur = [this](QLabel* L) { return L->width() + (L == LabelTel ? LARGEUR_SIGNE : 0); };
  auto Hauteur = [this](QLabel* L) {
    return L == LabelTel ? std::max(L->height(), LabelSigneTel->height()) : L->height();
  };
  int LargeurBloc = 0, HauteurBloc = 0;
  for (QLabel* L : Lignes) {
    LargeurBloc = std::max(LargeurBloc, Largeur(L));
    // Each line carries a gap of 4 below it: heights 16 and 20 make a block of 44.
    HauteurBloc += Hauteur(L) + 4;
  }
  auto HautTexte = [&](int Alignement) {
    switch (Alignement) {
      case 1: return (H - HauteurBloc - 4) / 2;
      case 2: return H - HauteurBloc - 4;
      default: return 4;
    }
  };

  // The text area [X, Fin) and its first line's top Y.
  int X = 4, Fin = W - 4, Y = 4;
  if (!FAvecLogo) {
    Y = E.Alignement2 == 1 ? (H - HauteurBloc) / 2 : E.Alignement2 == 2 ? H - HauteurBloc - 4 : 4;
    // The codes differ by direction: across, 1 is right and 2 is centred; vertically, 1 is centred
    // and 2 is bottom. With W 400 and a block of 100, right alignment gives X 296 and Fin 396, and
    // shorter lines align within that block.
    X = E.Alignement1 == 1 ? W - LargeurBloc - 4 : E.Alignement1 == 2 ? (W - LargeurBloc) / 2 : 4;
    Fin = X + LargeurBloc;
  } else {
    // A negative stored size counts as zero, so the positions below stay meaningful.
    const int LL = std::max(0, E.LargeurLogo), HL = std::max(0, E.HauteurLogo);
    int XL = 4, YL = 4;
    auto HautLogo = [&] { return E.Alignement4 == 1 ? (H - HL) / 2 : E.Alignement4 == 2 ? H - HL - 4 : 4; };
    auto GaucheLogo = [&] { return E.Alignement3 == 1 ? W - LL - 4 : E.Alignement3 == 2 ? (W - LL) / 2 : 4; };
    switch (E.PositionLogo) {
      case 0:  // left of the text
        YL = HautLogo();
        X = LL + 4;
        Y = HautTexte(E.Alignement2);
        break;
      case 2:  // right of the text, which never runs under it
        XL = W - LL - 4;
        YL = HautLogo();
        X = 4;
        Fin = XL - 4;
        Y = HautTexte(E.Alignement2);
        break;
      case 3:  // below the text
        // The text keeps its starting Y of 4; only the logo is tied to the bottom.
        YL = H - HL - 4;
        XL = GaucheLogo();
        break;
      default:  // above the text
        XL = GaucheLogo();
        Y = HL + 4;
        break;
    }
    ImageLogo->setGeometry(XL, YL, LL, HL);
    ImageLogo->show();
  }

  for (QLabel* L : Lignes) {
    const int LargeurLigne = Largeur(L);
    int Gauche = X;
    if (E.Alignement1 == 1)
      Gauche = Fin - LargeurLigne;
    else if (E.Alignement1 == 2)
      Gauche = X + (Fin - X - LargeurLigne) / 2;
    // A line wider than the text area starts at its left edge, never
    // under a logo on the left.
    Gauche = std::max(X, Gauche);
    // The sign takes the aligned position and the number follows it, as Largeur counted both.
    if (L == LabelTel) {
      LabelSigneTel->move(Gauche, Y);
      L->move(Gauche + LARGEUR_SIGNE, Y);
    } else {
      L->move(Gauche, Y);
    }
    // The same height and gap as in the measured block, so the lines fill just the room reserved.
    Y += Hauteur(L) + 4;
  }
}

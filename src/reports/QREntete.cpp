/*
 * Builds the letterhead's frame, logo and text labels in a band, then fills and places them from a
 * TypeEnteteCourrier. SetEntete loads the logo, sets the captions and records in FMontrees which
 * lines are shown. AppliquerEnabled turns this into the Enabled flags of the pieces, and
 * MiseEnPage passes the label sizes to Disposer and copies the places back. FLignes and FMontrees
 * run in parallel, so an index means the same line in both. Disposer is plain arithmetic on its
 * arguments and touches no label.
 */
#include "reports/QREntete.h"

#include <algorithm>

#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/TexteQt.h"
#include "model/EnteteCourrier.h"
#include "reports/Polices.h"
#include "reports/QRRapport.h"

namespace {

void Remplir(TQRLabel* L, const TPolice& P, const std::string& Texte) {
  L->SetFont(PoliceDe(P));
  L->CouleurPolice = VersQColor(TCouleur(uint32_t(P.Couleur)));
  L->SetCaption(VersQString(Texte));
}

}  // namespace

TQREntete::TQREntete(TQRBande* Bande) {
  Cadre = Bande->Creer<TQRShape>();
  Cadre->Shape = qrsRoundRect;
  Cadre->RoundFactor = 0.1;
  Cadre->Pen = QPen(Qt::black, 1);
  Cadre->Brush = Qt::NoBrush;
  Cadre->SetBounds(0, 0, LargeurZone, 191);
  Logo = Bande->Creer<TQRImage>();
  Logo->Stretch = true;
  auto Ligne = [&] {
    TQRLabel* L = Bande->Creer<TQRLabel>();
    L->Transparent = true;
    return L;
  };
  LabelNomGerant = Ligne();
  LabelNom = Ligne();
  LabelAdresse = Ligne();
  LabelCPVille = Ligne();
  LabelSigneTel = Ligne();
  LabelTel = Ligne();
  LabelMail = Ligne();
  // LabelSigneTel is left out: it follows LabelTel in visibility and in place. SetEntete writes
  // FMontrees by fixed numbers, so a change of order here must be made there too.
  FLignes = {LabelNomGerant, LabelNom, LabelAdresse, LabelCPVille, LabelTel, LabelMail};
  FMontrees.assign(FLignes.size(), false);
  AppliquerEnabled();
}

void TQREntete::SetEnabled(bool Valeur) {
  FEnabled = Valeur;
  AppliquerEnabled();
}

// A piece prints only if the block is enabled and the piece itself has something to show, so
// disabling and enabling again brings back the same lines.
void TQREntete::AppliquerEnabled() {
  Cadre->Enabled = FEnabled;
  Logo->Enabled = FEnabled && FAvecLogo;
  for (size_t i = 0; i < FLignes.size(); ++i) FLignes[i]->Enabled = FEnabled && FMontrees[i];
  LabelSigneTel->Enabled = LabelTel->Enabled;
}

void TQREntete::SetEntete(TypeEnteteCourrier* E) {
  if (!E) return;
  Entete = E;
  // The logo counts as present only when its bytes decode as a BMP; otherwise the text is laid out
  // as if there were none.
  FAvecLogo = !E->LogoVide() &&
              Logo->Picture.loadFromData(reinterpret_cast<const uchar*>(E->Logo.data()), int(E->Logo.size()), "BMP");
  if (!FAvecLogo) Logo->Picture = QImage();
  std::fill(FMontrees.begin(), FMontrees.end(), false);
  if (E->AvecNomGerant) {
    Remplir(LabelNomGerant, E->PoliceNomGerant, E->NomGerant);
    FMontrees[0] = true;
  }
  if (E->AvecNom) {
    Remplir(LabelNom, E->PoliceNom, E->Nom);
    FMontrees[1] = true;
  }
  if (E->AvecAdresse) {
    if (!E->Adresse.empty()) {
      Remplir(LabelAdresse, E->PoliceAdresse, E->Adresse);
      FMontrees[2] = true;
    }
    if (!E->CP.empty() || !E->Ville.empty()) {
      Remplir(LabelCPVille, E->PoliceAdresse, E->CP + " " + E->Ville);
      FMontrees[3] = true;
    }
  }
  if (E->AvecTel) {
    Remplir(LabelTel, E->PoliceTel, E->Tel);
    LabelSigneTel->SetFont(Police("Wingdings", 10));
    LabelSigneTel->CouleurPolice = LabelTel->CouleurPolice;
    LabelSigneTel->SetCaption("(");
    // The width is fixed because Disposer reserves LargeurSigne for the symbol, whatever the glyph
    // measures.
    LabelSigneTel->AutoSize = false;
    LabelSigneTel->Largeur = LargeurSigne;
    FMontrees[4] = true;
  }
  if (E->AvecMail) {
    Remplir(LabelMail, E->PoliceMail, E->Mail);
    FMontrees[5] = true;
  }
  AppliquerEnabled();
  MiseEnPage();
}

void TQREntete::MiseEnPage() {
  if (!Entete) return;
  std::vector<TLigne> Lignes;
  std::vector<TQRLabel*> Labels;
  // Labels and Lignes receive only the shown lines, in the same order, so hidden ones take no
  // height and the results can be copied back by index.
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FMontrees[i]) {
      Labels.push_back(FLignes[i]);
      Lignes.push_back({FLignes[i]->Largeur, FLignes[i]->Hauteur, FLignes[i] == LabelTel});
    }
  QRect Image;
  Disposer(*Entete, FAvecLogo, Lignes, Image);
  Logo->SetBounds(Image.left(), Image.top(), Image.width(), Image.height());
  for (size_t i = 0; i < Lignes.size(); ++i) {
    if (Lignes[i].Telephone) {
      LabelSigneTel->Gauche = Lignes[i].Gauche;
      LabelSigneTel->Haut = Lignes[i].Haut;
      // The number starts 18 after the line's left, past the symbol and a gap of 2, which matches
      // the width Disposer counts when it places the phone line.
      Labels[i]->Gauche = Lignes[i].Gauche + LargeurSigne + 2;
    } else {
      Labels[i]->Gauche = Lignes[i].Gauche;
    }
    Labels[i]->Haut = Lignes[i].Haut;
  }
  Cadre->SetBounds(0, 0, LargeurZone, 191);
}

void TQREntete::Disposer(const TypeEnteteCourrier& E, bool AvecLogo, std::vector<TLigne>& Lignes, QRect& Image) {
  constexpr int L = LargeurZone, H = HauteurZone;
  // The block: the widest line (the phone line with its symbol), and the
  // lines' heights with 2 between them.
  int LargeurBloc = 0, HauteurBloc = 0;
  for (const TLigne& Li : Lignes) {
    LargeurBloc = std::max(LargeurBloc, Li.Largeur + (Li.Telephone ? LargeurSigne : 0));
    HauteurBloc += Li.Hauteur + 2;
  }
  auto DepartVertical = [&] {
    switch (E.Alignement2) {
      case 1: return (H - HauteurBloc) / 2;
      case 2: return H - 2 - HauteurBloc;
      default: return 2;
    }
  };
  // The text box [Gauche, Droite] and the first line's top.
  int Gauche = 2, Droite = L - 2, Haut = DepartVertical();
  Image = QRect();
  if (!AvecLogo) {
    switch (E.Alignement1) {
      case 1: Gauche = L - 2 - LargeurBloc; break;
      case 2: Gauche = (L - LargeurBloc) / 2; break;
      default: Gauche = 2; break;
    }
  } else {
    const int LL = E.LargeurLogo, HL = E.HauteurLogo;
    auto HautLogo = [&] {
      switch (E.Alignement4) {
        case 1: return (H - HL) / 2;
        case 2: return H - 2 - HL;
        default: return 2;
      }
    };
    auto GaucheLogo = [&] {
      switch (E.Alignement3) {
        case 1: return L - 2 - LL;
        case 2: return (L - LL) / 2;
        default: return 2;
      }
    };
    Image = QRect(2, 2, LL, HL);
    // With the logo above or below, Haut is set here, so Alignement2 has no effect in these two
    // cases. An unknown position leaves the logo at (2, 2) and the text box at full width.
    switch (E.PositionLogo) {
      case 0:  // left of the text
        Image.moveTop(HautLogo());
        Gauche = LL + 2;
        break;
      case 1:  // above
        Image.moveLeft(GaucheLogo());
        Haut = HL + 2;
        break;
      case 2:  // right of the text
        Image.moveLeft(L - 2 - LL);
        Image.moveTop(HautLogo());
        Droite = Image.left() - 2;
        break;
      case 3:  // below
        Image.moveTop(H - HL);
        Image.moveLeft(GaucheLogo());
        Haut = 2;
        break;
      default: break;
    }
  }
  // A centred line is centred in what the text has: the block itself
  // without a logo, up to the logo at its right, else the area.
  const int FinCentrage = !AvecLogo ? Gauche + LargeurBloc : E.PositionLogo == 2 ? Droite + 2 : L;
  for (TLigne& Li : Lignes) {
    const int Largeur = Li.Telephone ? LargeurSigne + Li.Largeur + 2 : Li.Largeur;
    switch (E.Alignement1) {
      case 1: Li.Gauche = Droite - Largeur; break;
      case 2: Li.Gauche = Gauche + (FinCentrage - Gauche - Largeur) / 2; break;
      default: Li.Gauche = Gauche; break;
    }
    Li.Haut = Haut;
    Haut += Li.Hauteur + 2;
  }
}

/*
 * Builds a printable table out of labels, shapes and images placed in the bands of a report. The
 * constructor makes the fixed pieces, AjouterColonne adds columns whose header, cell and total sit
 * in three different bands, and MiseEnPage then picks the orientation and places everything, so it
 * has to run after the titles and columns are in. During printing each column has a single set of
 * detail pieces that serves row after row: InitialiserLigne wipes it, then SetTexteColonne or the
 * accessors fill it for the row at hand.
 */
#include "reports/QRListe.h"

#include <algorithm>
#include <cmath>

#include "LibKOVA/controls/TexteQt.h"
#include "reports/Polices.h"
#include "reports/QREntete.h"
#include "reports/Unites.h"

namespace {

const char* const FamilleListe = "Times New Roman";

// The cut is made on bytes before the conversion; as Windows-1252 has one byte per character, that
// is also 255 characters.
QString Texte255(const std::string& Texte) { return VersQString(Texte.substr(0, TQRListe::LongueurTexte)); }

int HauteurDe(const QFont& F) { return int(std::ceil(HauteurLigne(F))); }

}  // namespace

// --- a column --------------------------------------------------------------------------

TQRColonne::TQRColonne(TQRListe* Liste, int L) : Largeur(L), FListe(Liste) {
  TQRBande& Entete = Liste->BandeEnteteColonne;
  CadreEntete = Entete.Creer<TQRShape>();
  LibelleEntete = Entete.Creer<TQRLabel>();
  LibelleEntete->AutoSize = false;
  LibelleEntete->Transparent = true;
  LibelleEntete->Alignment = taCenter;
  LibelleEntete->Font = Police(FamilleListe, Liste->TailleEnTete);
  TQRBande& Detail = Liste->BandeDetail;
  CadreDetail = Detail.Creer<TQRShape>();
  // The frame and the picture stay off until a caller turns them on for a row through CadreColonne
  // or ImageColonne; InitialiserLigne turns them off again for the next one.
  CadreDetail->Enabled = false;
  ImageDetail = Detail.Creer<TQRImage>();
  ImageDetail->Enabled = false;
  LabelDetail = Detail.Creer<TQRLabel>();
  LabelDetail->Transparent = true;
  LabelDetail->SetFont(Police(FamilleListe, Liste->TailleDetail));
  LabelDetail->Haut = 1;
  LabelTotal = Liste->BandeResume.Creer<TQRLabel>();
  LabelTotal->Transparent = true;
  LabelTotal->SetFont(Police(FamilleListe, Liste->TailleDetail, true));
}

// The pieces live in the bands of the list, so the bands must still exist when a column is
// destroyed.
TQRColonne::~TQRColonne() {
  FListe->BandeEnteteColonne.Retirer(CadreEntete);
  FListe->BandeEnteteColonne.Retirer(LibelleEntete);
  FListe->BandeDetail.Retirer(CadreDetail);
  FListe->BandeDetail.Retirer(ImageDetail);
  FListe->BandeDetail.Retirer(LabelDetail);
  FListe->BandeResume.Retirer(LabelTotal);
}

void TQRColonne::MiseEnPage() {
  const int HauteurEntete = FListe->BandeEntetePage.Hauteur;
  // The frame is 8 wider than the column and so runs into the next one: a column of 100 at 0 is
  // framed from 0 to 108, while its neighbour starts at 100. The label inside keeps 4 on either
  // side.
  CadreEntete->SetBounds(Gauche, 0, Largeur + 8, HauteurEntete);
  LibelleEntete->SetBounds(Gauche + 4, 2, Largeur, HauteurEntete - 4);
  LabelDetail->Gauche = Gauche + 4;
  // A right-aligned total stops short of the next column: with a width of 100 at 0 it covers 1 to
  // 95.
  LabelTotal->SetBounds(Gauche + 1, 2, Largeur - 6, FListe->BandeResume.Hauteur - 4);
  // A framed or pictured cell covers the column, as its header does.
  const int HauteurDetail = FListe->BandeDetail.Hauteur;
  CadreDetail->SetBounds(Gauche, 0, Largeur + 8, HauteurDetail);
  // A square as high as the band, whatever the width of the column.
  ImageDetail->SetBounds(Gauche + 1, 0, HauteurDetail, HauteurDetail);
}

// --- the list ---------------------------------------------------------------------------

TQRListe::TQRListe() {
  SetFont(Police(FamilleListe, 10));
  Orientation = QPageLayout::Portrait;
  BandeEnfantTitre.Enabled = false;
  BandeEntetePage.SetHauteurMM(6);
  BandeEntetePage.Font.setBold(true);
  BandeEntetePage.Font.setUnderline(true);
  BandeEnteteColonne.Font = Police(FamilleListe, TailleEnTete);
  BandeEnteteColonne.SetHauteurMM(6);
  BandeDetail.SetHauteurMM(4);
  BandeResume.SetHauteurMM(5);
  BandePiedPage.SetHauteurMM(2);

  // Starts disabled to agree with AvecEntete being false; SetAvecEntete changes both together.
  Entete = std::make_unique<TQREntete>(&BandeTitre);
  Entete->SetEnabled(false);

  Titre = BandeTitre.Creer<TQRLabel>();
  Titre->SetFont(Police(FamilleListe, 12));
  Titre->AlignToBand = true;
  Titre->Alignment = taLeftJustify;

  Marque = BandePiedPage.Creer<TQRLabel>();
  Marque->Transparent = true;
  Marque->SetFont(Police(FamilleListe, 6));
  Marque->AlignToBand = true;
  Marque->Alignment = taRightJustify;
  Marque->SetCaption(QString::fromUtf8(TexteMarque));
  NumeroPage = BandePiedPage.Creer<TQRExpr>();
  NumeroPage->Transparent = true;
  NumeroPage->SetFont(Police(FamilleListe, 6));
  NumeroPage->AlignToBand = true;
  NumeroPage->Alignment = taLeftJustify;
  NumeroPage->Expression = "PAGENUMBER";
}

TQRListe::~TQRListe() {
  // The columns take their pieces out of the bands before the bands go.
  Colonnes.clear();
}

void TQRListe::SetAvecEntete(bool Valeur) {
  if (Valeur == AvecEntete) return;
  AvecEntete = Valeur;
  if (Entete) Entete->SetEnabled(Valeur);
  // The title lines are placed differently beside a letterhead, so the layout is done again.
  MiseEnPage();
}

void TQRListe::SetEntete(TypeEnteteCourrier* E) {
  if (Entete) Entete->SetEntete(E);
}

void TQRListe::SetTailleEnTete(int Taille) {
  TailleEnTete = Taille;
  // Columns added later need nothing here, since their constructor reads TailleEnTete.
  BandeEnteteColonne.Font.setPointSize(Taille);
  for (auto& C : Colonnes) {
    QFont F = C->LibelleEntete->Font;
    F.setPointSize(Taille);
    C->LibelleEntete->SetFont(F);
  }
}

void TQRListe::SetTailleDetail(int Taille) {
  TailleDetail = Taille;
  BandeDetail.Font.setPointSize(Taille);
  for (auto& C : Colonnes)
    for (TQRLabel* L : {C->LabelDetail, C->LabelTotal}) {
      QFont F = L->Font;
      F.setPointSize(Taille);
      L->SetFont(F);
    }
}

void TQRListe::SetTitre(const std::string& Texte) {
  Titre->SetCaption(Texte255(Texte));
  // Takes the caption, so the report title has the same 255 character limit.
  ReportTitle = Titre->Caption;
}

std::string TQRListe::GetTitre() const { return DepuisQString(Titre->Caption).substr(0, LongueurTexte); }

void TQRListe::AjouterSousTitre(const std::string& Texte) {
  // The line gets its position from MiseEnPage, which stacks the sub-titles in the order they were
  // added.
  TQRLabel* L = BandeTitre.Creer<TQRLabel>();
  L->SetCaption(Texte255(Texte));
  SousTitres.push_back(L);
}

TQRColonne* TQRListe::AjouterColonne(int Largeur, const std::string& Libelle, const std::string& Total) {
  auto C = std::make_unique<TQRColonne>(this, Largeur);
  C->LibelleEntete->SetCaption(Texte255(Libelle));
  if (Total.empty()) {
    C->LabelTotal->Enabled = false;
  } else {
    C->LabelTotal->SetCaption(Texte255(Total));
    C->LabelTotal->AutoSize = false;
    C->LabelTotal->Alignment = taRightJustify;
  }
  Colonnes.push_back(std::move(C));
  // The pointer stays good when more columns are added, because the vector moves the owning
  // pointers and not the columns themselves.
  return Colonnes.back().get();
}

void TQRListe::MiseEnPage() {
  // Landscape when the columns with the margins do not fit across a
  // portrait page, everything compared in report pixels. It comes first
  // so that the title takes the width of the page it is printed on.
  Orientation = QPageLayout::Portrait;
  // A sum equal to the page width still counts as fitting. Portrait is set again beforehand, so a
  // list that was landscape can return to portrait on a later call.
  if (MargeGauche() + LargeurTotale() + MMVersPixelsEntiers(MargeDroiteMM) > LargeurPage())
    Orientation = QPageLayout::Landscape;

  std::vector<TQRLabel*> Lignes{Titre};
  Lignes.insert(Lignes.end(), SousTitres.begin(), SousTitres.end());
  int Haut = 0;
  for (TQRLabel* L : Lignes) {
    if (AvecEntete) {
      L->AlignToBand = false;
      L->AutoSize = false;
      L->SetBounds(GaucheTitreAvecEntete, Haut, Width() - GaucheTitreAvecEntete, HauteurDe(L->Font));
    } else {
      L->AlignToBand = true;
      L->AutoSize = true;
      // The label must have its real size before its height is used to place the following line.
      L->AjusterTaille();
      L->Haut = Haut;
    }
    Haut = L->Haut + L->Hauteur + 2;
  }
  // Without a letterhead, a title that has no sub-title does not turn the band on.
  BandeTitre.Enabled = AvecEntete || !SousTitres.empty();
  // The letterhead sets a minimum: lines ending at 42 still give 195, and the band grows only when
  // the lines need more.
  BandeTitre.Hauteur = AvecEntete ? std::max(HauteurTitreAvecEntete, Haut + 2) : Haut + 2;

  int Gauche = 0;
  for (auto& C : Colonnes) {
    // Set before the column's own layout, which reads it. Widths of 100, 50 and 80 give lefts of
    // 0, 100 and 150.
    C->Gauche = Gauche;
    Gauche += C->Largeur;
    C->MiseEnPage();
  }
  Marque->Haut = 0;
  NumeroPage->Haut = 0;
}

void TQRListe::InitialiserLigne() {
  // Built once and then copied, as this method runs for every printed row.
  static const QFont Gabarit = Police(FamilleListe, 8);
  QFont PoliceCellule = Gabarit;
  PoliceCellule.setPointSize(TailleDetail);
  for (auto& C : Colonnes) {
    C->CadreDetail->Enabled = false;
    C->ImageDetail->Enabled = false;
    TQRLabel* L = C->LabelDetail;
    L->Gauche = C->Gauche + 1;
    // With CouperTexte on the width is left alone, because SetTexteColonne shortens the text to
    // fit instead.
    if (!CouperTexte) L->Largeur = C->Largeur - 2;
    L->Enabled = true;
    L->Caption.clear();
    // White does not show while the label is transparent; a caller who wants a coloured cell must
    // also set Transparent to false.
    L->Color = Qt::white;
    L->Font = PoliceCellule;
    L->CouleurPolice = Qt::black;
    L->Transparent = true;
    L->Alignment = taLeftJustify;
  }
}

void TQRListe::SetTexteColonne(int Index, const std::string& Texte) {
  TQRLabel* L = LabelColonne(Index);
  if (!L) return;
  QString T = VersQString(Texte);
  if (CouperTexte) {
    // The width is measured with the font the cell has now, so a change of font for the row has to
    // come before its text.
    const QFont& F = L->Font;
    T = CouperAvecPoints(T, Colonnes[size_t(Index)]->Largeur, [&F](const QString& S) { return LargeurTexte(F, S); });
  }
  L->SetCaption(T);
}

TQRColonne* TQRListe::Colonne(int Index) const {
  // The range check that LabelColonne, ImageColonne and CadreColonne rely on to return nullptr for
  // a bad index.
  return Index >= 0 && Index < NbColonnes() ? Colonnes[size_t(Index)].get() : nullptr;
}

TQRLabel* TQRListe::LabelColonne(int Index) const {
  TQRColonne* C = Colonne(Index);
  return C ? C->LabelDetail : nullptr;
}

TQRImage* TQRListe::ImageColonne(int Index) const {
  TQRColonne* C = Colonne(Index);
  return C ? C->ImageDetail : nullptr;
}

TQRShape* TQRListe::CadreColonne(int Index) const {
  TQRColonne* C = Colonne(Index);
  return C ? C->CadreDetail : nullptr;
}

// Without columns this asks for 0 to -1, and the loop returns 0.
int TQRListe::LargeurTotale() const { return LargeurColonnes(0, NbColonnes() - 1); }

int TQRListe::LargeurColonnes(int Premiere, int Derniere) const {
  int Somme = 0;
  // Both ends are held to the existing columns, and a reversed range gives 0. With widths of 100,
  // 50 and 80, columns 1 to 2 make 130.
  for (int i = std::max(0, Premiere); i <= Derniere && i < NbColonnes(); ++i) Somme += Colonnes[size_t(i)]->Largeur;
  return Somme;
}

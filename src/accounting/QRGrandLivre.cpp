/*
 * Prints the general ledger by reusing one detail band for every row of the table. The need-data
 * callback set in the constructor walks the rows with FLigne, and PreparerLigne turns the band's
 * labels and rules on or off by the row's kind before each band goes out. The pieces keep their
 * state between rows, so each kind has to set all that an earlier one may have changed. SetDonnees
 * gives the table and the title before printing; AvantImpression rewinds FLigne.
 */
#include "accounting/QRGrandLivre.h"

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/livres/GrandLivre.h"
#include "reports/Polices.h"
#include "reports/QRFacture.h"

namespace {

const QString FamilleGrandLivre = QStringLiteral("Times New Roman");
constexpr int HauteurLigneGrandLivre = 18;
constexpr int HauteurEnteteGrandLivre = 30;

// These literals are read with fromUtf8, unlike the table's texts, which go through VersQString.
// Their order is the column order, shared with the widths below and the Style calls in
// PreparerLigne.
const char* const TitresGrandLivre[TQRLivre::NombreColonnes] = {
    "date opé.", "Jnal", "n° pièce - libellé opération", "TVA", "Lett.", "débit", "crédit", "solde"};
// The sum must stay 20: PlacerTraits draws the horizontal rules 20 units long, and the last
// vertical rule stands at the sum of these widths.
constexpr int VingtiemesGrandLivre[TQRLivre::NombreColonnes] = {2, 1, 9, 1, 1, 2, 2, 2};

TQRShape* TraitGrandLivre(TQRBande& Bande, uint8_t Forme) {
  auto* T = Bande.Creer<TQRShape>();
  T->Shape = Forme;
  T->Pen = QPen(Qt::black, 1);
  T->Brush = Qt::NoBrush;
  return T;
}

}  // namespace

TQRLivre::TQRLivre() {
  SetFont(Police(FamilleGrandLivre, 10));
  Orientation = QPageLayout::Portrait;
  BandeEnfantTitre.Enabled = false;

  // The page header: grey, the house name of the letterhead.
  BandeEntetePage.Hauteur = 30;
  BandeEntetePage.Font.setBold(true);
  BandeEntetePage.Font.setUnderline(true);
  auto* Fond = BandeEntetePage.Creer<TQRShape>();
  Fond->AlignClient = true;
  Fond->Pen = QPen(Qt::NoPen);
  Fond->Brush = QBrush(QColor(226, 226, 226));
  LabelMaison = BandeEntetePage.Creer<TQRLabel>();
  LabelMaison->SetFont(Police(FamilleGrandLivre, 12, true));
  LabelMaison->Transparent = true;
  LabelMaison->SetBounds(4, 6, 0, 0);
  if (const TAccesFicheMere* M = FicheMere())
    if (const TypeEnteteCourrier* E = M->GetEnteteCourrier()) LabelMaison->SetCaption(VersQString(E->Nom));

  BandeTitre.Hauteur = HauteurLigneGrandLivre;
  LabelTitre = BandeTitre.Creer<TQRLabel>();
  LabelTitre->SetFont(Police(FamilleGrandLivre, 12));
  LabelTitre->AlignToBand = true;
  LabelTitre->Alignment = taCenter;
  LabelTitre->Transparent = true;
  LabelTitre->SetCaption(QStringLiteral("Grand livre des écritures"));

  BandeEnteteColonne.SetHauteurMM(6);
  BandeEnteteColonne.Font = Police(FamilleGrandLivre, 10);

  BandeDetail.Hauteur = HauteurLigneGrandLivre;
  for (auto& T : TraitsVerticaux) T = TraitGrandLivre(BandeDetail, qrsVertLine);
  TraitHaut = TraitGrandLivre(BandeDetail, qrsHorLine);
  TraitBas = TraitGrandLivre(BandeDetail, qrsHorLine);
  LabelEnteteCompte = BandeDetail.Creer<TQRLabel>();
  LabelEnteteCompte->SetFont(Police(FamilleGrandLivre, 7, true));
  LabelEnteteCompte->CouleurPolice = Qt::blue;
  LabelEnteteCompte->Transparent = true;
  for (auto& L : LabelsColonnes) {
    L = BandeDetail.Creer<TQRLabel>();
    L->SetFont(Police(FamilleGrandLivre, 7));
    L->Transparent = true;
    // The boxes come from the column widths, so a long text must not resize them.
    L->AutoSize = false;
  }

  BandePiedPage.SetHauteurMM(2);
  BandePiedPage.AlignToBottom = true;
  NumeroPage = BandePiedPage.Creer<TQRExpr>();
  NumeroPage->Transparent = true;
  NumeroPage->SetFont(Police(FamilleGrandLivre, 6));
  NumeroPage->AlignToBand = true;
  NumeroPage->Alignment = taLeftJustify;
  NumeroPage->Expression = "PAGENUMBER";
  TQRCopyRight::Creer(*this);
  BandeResume.SetHauteurMM(5);

  // One detail band per row; none for an empty table.
  SurBesoinDonnees = [this](bool& Suite) {
    // Without a table N is 0 and the first call already ends the detail bands.
    const int N = FDonnees ? FDonnees->Nombre() : 0;
    Suite = FLigne < N;
    if (!Suite) return;
    PreparerLigne(FLigne);
    ++FLigne;
  };
  PlacerTraits();
}

TQRLivre::~TQRLivre() = default;

// The year's label is read at this call and not at printing, so a change of fiscal year shows in
// the title only after another call. Without an open base or a current year the label is empty.
void TQRLivre::SetDonnees(const TTableData* Donnees) {
  FDonnees = Donnees;
  std::string Annee;
  if (TKOVABase* B = BaseCourante())
    if (const TExercice* E = B->ExerciceCourant()) Annee = E->Libelle;
  const QString Titre = QStringLiteral("Grand livre des écritures ") + VersQString(Annee);
  LabelTitre->SetCaption(Titre);
  ReportTitle = Titre;
}

int TQRLivre::LargeurColonne(int Colonne) const {
  if (Colonne < 0 || Colonne >= NombreColonnes) return 0;
  // Dividing before multiplying keeps every edge a multiple of the same unit. A band 1010 wide
  // gives a unit of 50, a 450 wide label column and a right edge at 1000, where the horizontal
  // rules also end; multiplying first would give 454 for that column and break the match.
  return BandeDetail.Largeur() / 20 * VingtiemesGrandLivre[Colonne];
}

int TQRLivre::PositionColonne(int Colonne) const {
  int X = 0;
  for (int i = 0; i < Colonne && i < NombreColonnes; ++i) X += LargeurColonne(i);
  return X;
}

void TQRLivre::PlacerTraits() {
  const int W = BandeDetail.Largeur() / 20;
  const int H = BandeDetail.Hauteur;
  TraitsVerticaux[0]->SetBounds(1, 0, 1, H + 1);
  // One unit more than the band's height lets the rules of successive rows join.
  for (int i = 1; i <= NombreColonnes; ++i) TraitsVerticaux[size_t(i)]->SetBounds(PositionColonne(i), 0, 1, H + 1);
  TraitHaut->SetBounds(1, 0, 20 * W - 1, 1);
  // 17 is the last line of a row 18 high, and the label boxes, from 2 to 16, stay just above it. A
  // change to HauteurLigneGrandLivre has to be carried over to these numbers and to those in
  // Style.
  TraitBas->SetBounds(1, 17, 20 * W - 1, 1);
  for (int i = 0; i < NombreColonnes; ++i)
    LabelsColonnes[size_t(i)]->SetBounds(PositionColonne(i) + 2, 2, LargeurColonne(i) - 4, 14);
}

void TQRLivre::AvantImpression() {
  // Without this a second run of the same report would start past the last row and print no detail
  // band.
  FLigne = 0;
  PlacerTraits();
  TQRRapport::AvantImpression();
}

void TQRLivre::PreparerLigne(int Position) {
  const TData* D = FDonnees ? FDonnees->Ligne(Position) : nullptr;
  if (!D) return;
  auto Regles = [this](bool Verticales, bool Haut, bool Bas) {
    for (TQRShape* T : TraitsVerticaux) T->Enabled = Verticales;
    TraitHaut->Enabled = Haut;
    TraitBas->Enabled = Bas;
  };
  auto Colonnes = [this](bool Actives) {
    for (TQRLabel* L : LabelsColonnes) L->Enabled = Actives;
  };
  // Sets the whole look of a column label, since the row before may have left it bold, aligned
  // otherwise or disabled. Columns that a row kind does not pass here keep their state, hence the
  // call to Colonnes(false) in the kinds that fill only some of them.
  auto Style = [this](int Colonne, bool Gras, TAlignementTexte Alignement, const QString& Texte) {
    TQRLabel* L = LabelsColonnes[size_t(Colonne)];
    L->Enabled = true;
    QFont F = L->Font;
    F.setBold(Gras);
    L->SetFont(F);
    L->Alignment = Alignement;
    L->CouleurPolice = Qt::black;
    L->SetCaption(Texte);
    L->SetBounds(PositionColonne(Colonne) + 2, 2, LargeurColonne(Colonne) - 4, 14);
  };
  // Back to the normal height first: an account header makes the band 30 high, and the rows after
  // it would keep that.
  BandeDetail.Hauteur = HauteurLigneGrandLivre;
  LabelEnteteCompte->Enabled = false;
  switch (D->Genre) {
    case TData::GenreEntete:
      Regles(false, false, false);
      Colonnes(false);
      BandeDetail.Hauteur = HauteurEnteteGrandLivre;
      LabelEnteteCompte->Enabled = true;
      LabelEnteteCompte->SetCaption(VersQString(D->NumeroCompte() + "-" + D->LibelleCompte()));
      // The size is left at 0 for AjusterTaille, which needs the caption already set. Starting at
      // 12 in a band of 30 leaves a gap above that parts the account from the one before.
      LabelEnteteCompte->SetBounds(PositionColonne(0) + 2, 12, 0, 0);
      LabelEnteteCompte->AjusterTaille();
      break;
    case TData::GenreTitres:
      // No bottom rule here nor on postings: the top rule of the next row closes the cell. All
      // eight labels are set by Style, so Colonnes is not needed.
      Regles(true, true, false);
      for (int i = 0; i < NombreColonnes; ++i) Style(i, true, taCenter, QString::fromUtf8(TitresGrandLivre[i]));
      break;
    case TData::GenreEcriture:
      Regles(true, true, false);
      Style(0, false, taRightJustify, VersQString(D->GetDate()));
      Style(1, false, taCenter, VersQString(D->CodeJournal()));
      Style(2, false, taLeftJustify, VersQString(D->LibellePiece()));
      Style(3, false, taCenter, VersQString(D->CodeTVA()));
      Style(4, false, taCenter, VersQString(D->Lettrage()));
      Style(5, false, taRightJustify, VersQString(D->GetDebit()));
      Style(6, false, taRightJustify, VersQString(D->GetCredit()));
      Style(7, false, taRightJustify, VersQString(D->GetSolde()));
      break;
    case TData::GenreTotal:
      // The total is the last ruled row of its account, so it draws its own bottom rule.
      Regles(true, true, true);
      // All labels go off first, then four come back: the text in the wide column, such as "Total
      // du compte 512", and the three amounts.
      Colonnes(false);
      Style(2, false, taRightJustify, VersQString("Total du compte " + D->NumeroCompte()));
      Style(5, false, taRightJustify, VersQString(D->GetDebit()));
      Style(6, false, taRightJustify, VersQString(D->GetCredit()));
      Style(7, false, taRightJustify, VersQString(D->GetSolde()));
      break;
    // Any other kind prints as an empty band of normal height. After a total, whose top rule was
    // on, a line therefore still runs along the top of this band.
    default:
      // The top rule stays as the row before left it.
      for (TQRShape* T : TraitsVerticaux) T->Enabled = false;
      TraitBas->Enabled = false;
      Colonnes(false);
      break;
  }
}

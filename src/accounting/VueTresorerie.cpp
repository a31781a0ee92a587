/*
 * Builds and runs a read-only grid of accounting rows with command buttons, an optional line of
 * totals, a printed list and PDF output. A derived view supplies what differs: each row's style
 * and cell texts, the totals, the printout. A refresh goes through ActualiserGrilles, which fits
 * the column widths, fills the cells again, then the totals, then lays the panels out. Cells are
 * repainted by comparing signatures, so the painting methods and the signature methods have to
 * read the same values in the same cases. The commands on a row go through the current base: the
 * row's piece is selected there first, then the editor works on that selection.
 */
#include "accounting/VueTresorerie.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "LibKOVA/controls/AvancesPolice.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/LargeurPieces.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "reports/FichierPDF.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/ServicesEcrans.h"

TVueTresorerie::TVueTresorerie(std::vector<TColonne> AColonnes, int LignesEntete, bool AvecTotaux, QWidget* AOwner)
    : QWidget(AOwner), Colonnes(std::move(AColonnes)), FLignesEntete(LignesEntete) {
  resize(900, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  PanelPrincipal->setFont(PoliceSaisie());
  // The layout hangs on the panel's own resize events, not on this widget's, so it still runs when
  // the panel sits in another parent (see resizeEvent).
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(PanelPrincipal);
  PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);
  PanelBouton = new QWidget(PanelPrincipal);
  PanelCommande = new QWidget(PanelBouton);
  PanelCommande->installEventFilter(this);
  PanelExport = new QWidget(PanelCommande);
  CreerBoutonsListe(PanelCommande, PanelExport);
  SurClicBouton(BtnImprimer, [this] { Imprimer(); });
  SurClicBouton(BtnPDF, [this] { BtnPDFMouseUp(); });
  SaveDialog = ChoisirFichierPDFNomme;
  // The text export's dialog is another folder's: until it is there the
  // button says so instead of doing nothing.
  if (!ServicesEcrans().ExecuterExportTxt) {
    BtnExporter->setEnabled(false);
    BtnExporter->setToolTip(QString::fromUtf8(TexteEcranAbsent));
    BtnExporter->setStatusTip(QString::fromUtf8(TexteEcranAbsent));
  }

  Grille = new TKOVAListe(PanelPrincipal);
  Grille->SetHauteurLigneDefaut(HauteurLigne);
  for (const TColonne& C : Colonnes) {
    FTitres.push_back(C.Titre);
    FSousTitres.push_back(C.SousTitre);
  }
  // Called when the grid asks to edit a cell: the request is refused and handed to
  // DoubleClicCellule, which the view answers.
  auto Modification = [this](TKOVAListe*, const QRect&, int Colonne, int Ligne, int, int, bool& Continuer) {
    // No editor in the grid.
    Continuer = false;
    DoubleClicCellule(Colonne, Ligne);
  };
  // Columns the grid already has go first, so that grid column i is Colonnes[i]; the drawing,
  // signature and width code all index by that.
  Grille->SupprimerColonnes();
  for (const TColonne& C : Colonnes)
    Grille->AjouterColonne(
        QString::fromUtf8(C.Titre), QString::fromUtf8(C.SousTitre), C.Largeur, C.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int Col, int L) { DessinerEntete(S, R, Col, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int L) { DessinerCellule(S, R, Col, L); }, {}, {}, Modification);
  Grille->SetNombreLignesFixes(FLignesEntete);
  Grille->SurSignatureCellule = [this](int Colonne, int Ligne, std::string& S) { SignatureCellule(Colonne, Ligne, S); };

  // Without totals ListeTotaux gets no grid, and the refresh and the layout test that pointer
  // before they touch the totals.
  if (AvecTotaux) {
    PanelTotaux = new QWidget(PanelPrincipal);
    LabelTotaux = new QLabel(QStringLiteral("Totaux : "), PanelTotaux);
    LabelTotaux->setFont(PoliceSaisie(13, true));
    ListeTotaux = LigneTotaux(PanelTotaux, HauteurLigne);
    ListeTotaux->SetNombreLignesFixes(0);
    ListeTotaux->SetNombreColonnesFixes(0);
    ListeTotaux->SurSignatureCellule = [this](int Colonne, int, std::string& S) { SignatureTotal(Colonne, S); };
    // The totals follow the grid scrolled sideways.
    Grille->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { PanelPrincipalResize(); };
  }
}

// Child widgets are deleted in QWidget's destructor, after this class's own members are gone, so
// the grid lets go of its table here instead of holding it until then.
TVueTresorerie::~TVueTresorerie() { Grille->SetTable(nullptr); }

// The room of the vertical scroll bar too, so that the last column is never
// hidden under it.
int TVueTresorerie::LargeurGrille() const {
  return Grille->LargeurTotale() + 4 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Ligne counts data rows from 0, while the grid counts its header rows too: with 2 header rows,
// Ligne 0 is grid row 2. The result can be null, which the callers test.
const TKOVAArticle* TVueTresorerie::LigneGrille(int Ligne) const {
  return Grille->ArticleLigne(Ligne + Grille->NombreLignesFixes());
}

// Fits the columns listed in ColonnesPieces to their texts. The first call records the widths they
// were declared with, and later calls measure from those, not from an already widened column.
// FLargeursPieces runs parallel to ColonnesPieces, so the list must be filled before the first
// refresh and must not grow afterwards; a column out of range is recorded as 0 to keep the two in
// step.
void TVueTresorerie::AjusterColonnesPieces() {
  if (FLargeursPieces.empty())
    for (const int C : ColonnesPieces) FLargeursPieces.push_back(C >= 0 && C < int(Colonnes.size()) ? Colonnes[size_t(C)].Largeur : 0);
  const TTableArticle* T = Grille->Table;
  for (size_t k = 0; k < ColonnesPieces.size(); ++k) {
    const int C = ColonnesPieces[k];
    if (C < 0 || C >= int(Colonnes.size())) continue;
    // A band's row counts as an empty text, since its label runs across several columns and must
    // not widen this one. With no table the count is 0 and there is no row to read.
    const int L = LargeurColonnePieces(*Grille, FLargeursPieces[k], T ? T->Nombre() : 0, [&](int i) {
      const TKOVAArticle& A = *T->Articles[size_t(i)];
      return StyleLigne(A).Bande ? std::string() : TexteCellule(A, C);
    });
    if (L == Colonnes[size_t(C)].Largeur) continue;
    Colonnes[size_t(C)].Largeur = L;
    Grille->SetLargeurColonne(C, L);
  }
}

// Fits the right-aligned columns and those of ColonnesEntieres to their widest text, rows and
// totals together. Columns of ColonnesPieces are left out because AjusterColonnesPieces has
// already set them. As there, the declared widths are recorded once and remain the base of each
// new measure.
void TVueTresorerie::AjusterColonnesEntieres() {
  const int N = int(Colonnes.size());
  if (FLargeursPropres.empty())
    for (const TColonne& C : Colonnes) FLargeursPropres.push_back(C.Largeur);
  const auto Dans = [](const std::vector<int>& V, int c) { return std::find(V.begin(), V.end(), c) != V.end(); };
  std::vector<char> Entiere(size_t(N), 0);
  for (int c = 0; c < N; ++c)
    Entiere[size_t(c)] = !Dans(ColonnesPieces, c) && (Colonnes[size_t(c)].Alignement == 1 || Dans(ColonnesEntieres, c));
  // Each text in the font its cell writes it with: a band's bold.
  QFont Gras = Grille->font();
  Gras.setBold(true);
  const TAvancesTexte& Simple = AvancesPolice(Grille->font());
  const TAvancesTexte& Epais = AvancesPolice(Gras);
  std::vector<int> Besoin(size_t(N), 0);
  if (const TTableArticle* T = Grille->Table)
    for (const TKOVAArticle* A : T->Articles) {
      const TStyleLigne St = StyleLigne(*A);
      for (int c = 0; c < N; ++c) {
        // Skips what DessinerCellule does not write as a cell of its own. With a band over 3
        // columns, columns 0 to 2 belong to the band's label, and column 3 is measured only if
        // CelluleSurBande accepts it.
        if (!Entiere[size_t(c)] || (St.Bande && (c < St.ColonnesBande || !CelluleSurBande(*A, c)))) continue;
        // The indent counts as width, since the text is drawn that much further right.
        const int L = (St.Bande ? Epais : Simple).Largeur(TexteCellule(*A, c)) + RetraitTexte(*A, c);
        Besoin[size_t(c)] = std::max(Besoin[size_t(c)], L);
      }
    }
  // The totals, bold; the last stands clear of the grid's scroll bar.
  const std::vector<std::string> Totaux = TextesTotaux();
  // Total k stands under grid column PremiereColonneTotal + k: if the totals start at column 4,
  // total 1 can widen column 5. The 16 pixels are the shift DessinerTotal applies to the last
  // total; they are reserved even with the scroll bar hidden, so the width does not depend on it.
  for (int k = 0; k < int(Totaux.size()) && PremiereColonneTotal + k < N; ++k) {
    int& B = Besoin[size_t(PremiereColonneTotal + k)];
    B = std::max(B, Epais.Largeur(Totaux[size_t(k)]) + (k == int(Totaux.size()) - 1 ? 16 : 0));
  }
  for (int c = 0; c < N; ++c) {
    if (!Entiere[size_t(c)]) continue;
    const int L = LargeurColonnePourPieces(FLargeursPropres[size_t(c)], Besoin[size_t(c)]);
    if (L == Colonnes[size_t(c)].Largeur) continue;
    Colonnes[size_t(c)].Largeur = L;
    Grille->SetLargeurColonne(c, L);
    // The total's cell has to keep the width of the column above it. On the first refresh these
    // cells may not exist yet; ActualiserGrilles then makes them with the width just stored in
    // Colonnes.
    if (ListeTotaux && c >= PremiereColonneTotal && c - PremiereColonneTotal < ListeTotaux->NombreColonnes())
      ListeTotaux->SetLargeurColonne(c - PremiereColonneTotal, L);
  }
}

// The widths come first: new totals cells copy them, and the final layout centres the grid by its
// full width.
void TVueTresorerie::ActualiserGrilles() {
  AjusterColonnesPieces();
  AjusterColonnesEntieres();
  // The rows filled again in place: only the cells whose look moved are
  // repainted (all of them when the rows are not as many).
  Grille->ActualiserCellules(true);
  if (ListeTotaux) {
    const std::vector<std::string> Textes = TextesTotaux();
    // As many totals as before: the same columns, only the totals that
    // moved repainted.
    if (FColonnesTotaux == int(Textes.size())) {
      ListeTotaux->ActualiserCellules(false);
      PanelPrincipalResize();
      return;
    }
    FColonnesTotaux = int(Textes.size());
    ListeTotaux->SupprimerColonnes();
    for (size_t i = 0; i < Textes.size(); ++i) {
      const int c = PremiereColonneTotal + int(i);
      // A total past the last grid column has no width to copy and takes 16 pixels.
      const int W = c < int(Colonnes.size()) ? Colonnes[size_t(c)].Largeur : 16;
      ListeTotaux->AjouterColonne({}, {}, W, W, 0, {}, {},
                                  [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); },
                                  {}, {}, {});
    }
    ListeTotaux->SetNombreLignes(1);
    ListeTotaux->SetNombreLignesFixes(0);
    ListeTotaux->Actualiser(false);
  }
  PanelPrincipalResize();
}

void TVueTresorerie::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The view may draw a header cell itself; returning true ends the drawing here.
  if (DessinerEnteteExtra(S, Rect, Colonne)) return;
  if (FLignesEntete >= 2) {
    DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
    return;
  }
  if (Colonne >= 0 && Colonne < int(FTitres.size()))
    S->EcrireTexte(QString::fromUtf8(FTitres[size_t(Colonne)]), Rect, 2, 1, true);
}

void TVueTresorerie::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const TKOVAArticle* L = LigneGrille(Ligne);
  if (!L || Colonne < 0 || Colonne >= int(Colonnes.size())) return;
  QPainter* P = S->Canvas();
  const TStyleLigne St = StyleLigne(*L);
  QFont F = P->font();
  // The selection is kept by grid row, so the header rows are added back to Ligne.
  const bool Choisie = S->EstLigneSelectionnee(Ligne + S->NombreLignesFixes());
  if (St.Bande) {
    F.setBold(true);
    P->setFont(F);
    // A selected band keeps the grid's own selection colours. After the first column the fill
    // starts one pixel to the left, overlapping the neighbouring cell's edge so that the band
    // looks unbroken.
    if (!Choisie) P->fillRect(Rect.adjusted(Colonne == 0 ? 0 : -1, 0, 0, 0), St.Fond);
    P->setPen(Choisie ? P->pen().color() : St.Texte);
    // Whichever of these cells is being painted, the target is the same rectangle, from column 0
    // to ColonnesBande - 1.
    if (Colonne < St.ColonnesBande) {
      // The band's text once across its columns.
      EcrireSurColonnes(S, VersQString(St.TexteBande), Rect, S->RectangleColonnes(Rect, 0, St.ColonnesBande - 1), 0);
      return;
    }
    if (!CelluleSurBande(*L, Colonne)) return;
  } else if (!Choisie) {
    P->setPen(St.Texte);
  }
  // Drawn before the text, so that the text lies on top.
  DessinerCelluleExtra(S, Rect, *L, Colonne);
  S->EcrireTexte(VersQString(TexteCellule(*L, Colonne)), Rect.adjusted(RetraitTexte(*L, Colonne), 0, 0, 0),
                 Colonnes[size_t(Colonne)].Alignement, 1, true);
}

void TVueTresorerie::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  const std::vector<std::string> Textes = TextesTotaux();
  if (Colonne < 0 || Colonne >= int(Textes.size())) return;
  QPainter* P = S->Canvas();
  P->fillRect(Rect, QColor(0xF0, 0xF0, 0xF0));
  QFont F = P->font();
  F.setBold(true);
  P->setFont(F);
  P->setPen(CouleurTotal(Colonne));
  QRect R = Rect;
  // The last amount stands clear of the grid's scroll bar.
  if (Colonne == int(Textes.size()) - 1 && Grille->BarreVerticaleVisible()) R.setRight(R.right() - 16);
  S->EcrireTexte(VersQString(Textes[size_t(Colonne)]), R, 1, 1, true);
}

// Gives the grid a string that changes whenever the cell's look does. Anything new that
// DessinerCellule reads must be added here, or a changed cell stays on screen as it was. The early
// returns follow the same cases as the drawing.
void TVueTresorerie::SignatureCellule(int Colonne, int Ligne, std::string& S) const {
  // What DessinerCellule draws from.
  const TKOVAArticle* L = LigneGrille(Ligne);
  if (!L || Colonne < 0 || Colonne >= int(Colonnes.size())) return;
  const TStyleLigne St = StyleLigne(*L);
  // The separator keeps neighbouring numbers apart: 1 then 23 and 12 then 3 would otherwise both
  // read 123.
  auto Nombre = [&S](int64_t n) {
    S += std::to_string(n);
    S += '\x1f';
  };
  Nombre(St.Bande);
  Nombre(St.Fond.rgba());
  Nombre(St.Texte.rgba());
  if (St.Bande) {
    Nombre(St.ColonnesBande);
    if (Colonne < St.ColonnesBande) {
      S += St.TexteBande;
      return;
    }
    if (!CelluleSurBande(*L, Colonne)) return;
  }
  SignatureCelluleExtra(*L, Colonne, S);
  Nombre(RetraitTexte(*L, Colonne));
  S += TexteCellule(*L, Colonne);
}

// Signs the icon by a hash of its characters, which keeps the signature short. No nature leaves
// only the separator, which differs from any icon's number.
void TVueTresorerie::SignatureIconeNature(const TNaturePaiement* Nature, std::string& S) {
  if (Nature) S += std::to_string(std::hash<std::string_view>{}(Nature->Icone));
  S += '\x1f';
}

void TVueTresorerie::SignatureTotal(int Colonne, std::string& S) const {
  // What DessinerTotal draws from.
  const std::vector<std::string> Textes = TextesTotaux();
  if (Colonne < 0 || Colonne >= int(Textes.size())) return;
  S += std::to_string(CouleurTotal(Colonne).rgba());
  // The last total shifts when the grid's scroll bar appears or goes, though its text stays the
  // same, so that state is signed as well.
  S += Colonne == int(Textes.size()) - 1 && Grille->BarreVerticaleVisible() ? '\1' : '\2';
  S += Textes[size_t(Colonne)];
}

// The list belongs to this method and is freed when Apercu returns.
void TVueTresorerie::Imprimer() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  Apercu(*Liste, this);
}

void TVueTresorerie::BtnPDFMouseUp() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  // No dialog or no list gives an empty path, handled like a cancelled choice: nothing is written.
  const QString Chemin = SaveDialog && Liste ? SaveDialog(this, NomDocumentPDF(*Liste)) : QString();
  if (Chemin.isEmpty()) return;
  EnregistrerPDF(*Liste, Chemin);
}

void TVueTresorerie::ExporterTexte(uint8_t Genre) {
  // The export function takes no argument, so the kind is left in the main form before the call.
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = Genre;
  if (const auto& F = ServicesEcrans().ExecuterExportTxt) F();
}

// Installs the callbacks that feed the printed list row by row. They hold L, Table and this view
// by reference, so all three must live until the printing is over. The counter is shared by both
// callbacks and returns to 0 before each run, which lets the same list be printed again from its
// first row.
void TVueTresorerie::RemplirImpression(TQRListe& L, const TTableArticle& Table,
                                       std::function<std::string(const TKOVAArticle&, int)> Texte,
                                       std::function<int(int)> Alignement) {
  auto Compteur = std::make_shared<int>(0);
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  L.SurBesoinDonnees = [this, &L, &Table, Compteur, Texte = std::move(Texte),
                        Alignement = std::move(Alignement)](bool& Suite) {
    const int N = Table.Nombre();
    Suite = *Compteur < N;
    // The share of rows already given: with 8 rows and the counter at 2, 25. An empty table ends
    // at once with 100.
    L.Progression = Suite ? *Compteur * 100 / std::max(1, N) : 100;
    if (!Suite) return;
    const TKOVAArticle* E = Table.Article(*Compteur, 0, false);
    // Moves on before the null test, so that a missing row gives a line without texts and cannot
    // hold the loop on itself.
    ++*Compteur;
    L.InitialiserLigne();
    if (!E) return;
    const int H = L.BandeDetail.Hauteur - 2;
    const int Derniere = L.NbColonnes() - 1;
    const TStyleLigne St = StyleLigne(*E);
    auto Cellule = [&](int i, const std::string& T, TAlignementTexte A, int Jusqua) {
      TQRLabel* C = L.LabelColonne(i);
      if (!C) return;
      // Set again for each row, because a band before it may have disabled this label.
      C->Enabled = true;
      C->AutoSize = false;
      C->Font.setBold(St.Bande);
      C->Alignment = A;
      C->Transparent = !St.Bande;
      C->Color = St.Fond;
      C->CouleurPolice = St.Bande ? St.Texte : QColor(Qt::black);
      // A band's first cell starts at the column's very edge and its cells run to the right edge,
      // so its colour has no wide gaps. Other rows are inset: a column at 100, 60 wide, gives a
      // label from 101 to 154, so 53 wide.
      const int Gauche = St.Bande && i == 0 ? L.Colonne(0)->Gauche : L.Colonne(i)->Gauche + 1;
      const int Droite = L.Colonne(Jusqua)->Gauche + L.Colonne(Jusqua)->Largeur - (St.Bande ? 0 : 6);
      C->SetBounds(Gauche, 1, std::max(0, Droite - Gauche), H);
      L.SetTexteColonne(i, T);
    };
    auto Aligne = [&](int i) {
      const int A = Alignement(i);
      return A == 1 ? taRightJustify : A == 2 ? taCenter : taLeftJustify;
    };
    int i = 0;
    if (St.Bande && St.ColonnesBande > 0) {
      // ColonnesBande is taken here as a number of printed columns, and cut to those the list has.
      const int Fin = std::min(Derniere, St.ColonnesBande - 1);
      Cellule(0, St.TexteBande, taLeftJustify, Fin);
      // The labels under the band's text are turned off, or they would print over it.
      for (int k = 1; k <= Fin; ++k)
        if (TQRLabel* C = L.LabelColonne(k)) C->Enabled = false;
      i = Fin + 1;
    }
    for (; i <= Derniere; ++i) {
      Cellule(i, Texte(*E, i), Aligne(i), i);
      ImprimerCelluleExtra(L, *E, i);
    }
  };
}

void TVueTresorerie::PanelCommandeResize() {
  const int Haut = (PanelCommande->height() - 22) / 2;
  BtnAjouter->setGeometry(2, Haut, 100, 22);
  BtnModifier->setGeometry(104, Haut, 100, 22);
  BtnSupprimer->setGeometry(206, Haut, 100, 22);
  PanelExport->setGeometry(PanelCommande->width() - 126, 0, 126, PanelCommande->height());
}

// Places everything from the panel's size. In 900 by 600 with a grid 700 wide and totals, the grid
// starts at x 100, runs from y 24 to 540, the totals take the 20 pixels below and the buttons
// start at 560. A grid wider than the panel is cut to the panel's width and scrolls.
void TVueTresorerie::PanelPrincipalResize() {
  const int L = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int LG = std::min(L, LargeurGrille());
  const int Gauche = std::max(0, (L - LG) / 2);
  PanelTitre->setGeometry(0, 0, L, 20);
  const int HT = ListeTotaux ? 20 : 0;
  PanelBouton->setGeometry(0, std::max(24, H - 40), L, 40);
  Grille->setGeometry(Gauche, 24, LG, std::max(0, H - 24 - 40 - HT));
  PanelCommande->setGeometry(Gauche, 0, LG, 40);
  if (ListeTotaux) {
    PanelTotaux->setGeometry(0, Grille->geometry().bottom() + 1, L, HT);
    // X is where the totals begin under their column; the label ends 4 pixels before it, but never
    // starts left of the panel.
    const int X =
        PlacerTotauxSousColonnes(*ListeTotaux, *Grille, PremiereColonneTotal, QRect(Gauche, 0, L - Gauche, HT));
    const int LT = LabelTotaux->sizeHint().width();
    LabelTotaux->setGeometry(std::max(0, X - LT - 4), 2, LT, 16);
  }
}

void TVueTresorerie::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Once the panel has been moved into another parent, its geometry is that parent's business.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TVueTresorerie::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal) PanelPrincipalResize();
    if (Objet == PanelCommande) PanelCommandeResize();
  }
  return QWidget::eventFilter(Objet, E);
}

// --- the pieces behind the rows ---------------------------------------------------------------------------

const TKOVAArticle* TVueTresorerie::SelectionnerLigneGrille(TTableArticle& Table) {
  // Cleared first, so that nothing stays selected in the table when the grid has no chosen row;
  // the result is then null. With several rows chosen, only the first counts.
  Table.ViderSelection();
  const TKOVAArticle* A =
      Grille->NombreLignesSelectionnees() > 0 ? Grille->ArticleLigne(Grille->LigneSelection(0)) : nullptr;
  if (A) Table.SelectionnerSeul(A->Id);
  return A;
}

void TVueTresorerie::SelectionnerPieceBase(const TPiece& Piece) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  SelectionnerPiece(*B, Piece.Vente, Piece.Depense, Piece.Mouvement);
  // The planning moves only for a sale whose selection brought at least one stay with it.
  if (Piece.Vente && B->TableSejour->NombreSelectionnes() > 0)
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

// The piece only decides which editor opens, a sale before an expense before a movement. The
// editors receive no argument, so SelectionnerPieceBase must have put the piece in the base's
// selection beforehand. True means the editor reported a change; an absent editor or main form
// gives false.
bool TVueTresorerie::ModifierPiece(const TPiece& Piece) {
  TFicheMere* M = TFicheMere::Instance();
  if (Piece.Vente) {
    const auto& F = ServicesEcrans().ModifierSelectionVente;
    return F && F();
  }
  if (Piece.Depense) return M && M->ModifierSelectionDepense();
  if (Piece.Mouvement) return M && M->ModifierSelectionMouvementCompte();
  return false;
}

void TVueTresorerie::SupprimerMouvement(TTableArticle& Table, TMouvementCompte* Mouvement,
                                        const std::function<void()>& Actualiser) {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  // Both selections are emptied before the deletion, so that neither still refers to the movement
  // once it is gone.
  Table.ViderSelection();
  Grille->ViderSelection();
  const bool Supprime = B->TableMouvementCompte->SupprimerMouvement(Mouvement);
  // Runs whether or not the deletion succeeded, since the selections were emptied in both cases.
  // Mouvement must not be used from here on.
  Actualiser();
  if (Supprime) B->SetModifie(false);
}

/*
 * Lists accounting entries in a grid with a row of totals under it, and opens, deletes, prints or
 * saves as PDF what they stand for. LierTable binds the table; Remplir reloads it after a change
 * of year, an edit or a deletion, and ActualiserListes then fits the columns and redraws the cells
 * that changed. A selection goes from the grid to the table and on to the base, where the document
 * editors find it. Widths live in Colonnes and are copied to the grid, and stamps tell whether
 * measuring and comparing need doing again.
 */
#include "accounting/VueEcritures.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/AvancesPolice.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffichageExercice.h"
#include "accounting/LargeurPieces.h"
#include "model/Depense.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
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

namespace {

constexpr const char* QuestionSupprimerVueEcritures = "Souhaitez vous supprimer la sélection ?";

}  // namespace

// The panels have no Qt layout. PanelPrincipalResize and PanelCommandeResize place everything by
// hand, called through the event filters set here, so a new child widget needs its geometry added
// there.
TVueEcritures::TVueEcritures(std::vector<TColonneEcriture> AColonnes, const char* Titre, int HauteurExercice,
                             QWidget* AOwner)
    : QWidget(AOwner), Colonnes(std::move(AColonnes)) {
  resize(900, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->installEventFilter(this);
  PanelExercice = new QWidget(PanelPrincipal);
  PanelExercice->setFixedHeight(HauteurExercice);
  PanelListe = new QWidget(PanelPrincipal);
  PanelTitre = new QLabel(QString::fromUtf8(Titre), PanelListe);
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);
  PanelTotaux = new QWidget(PanelListe);
  LabelTotaux = new QLabel(QStringLiteral("Totaux : "), PanelTotaux);
  LabelTotaux->setFont(PoliceSaisie(13, true));
  PanelCommande = new QWidget(PanelPrincipal);
  PanelCommande->installEventFilter(this);
  PanelExport = new QWidget(PanelCommande);
  CreerBoutonsListe(PanelCommande, PanelExport);
  SurClicBouton(BtnAjouter, [this] { Ajouter(); });
  SurClicBouton(BtnModifier, [this] { Modifier(); });
  SurClicBouton(BtnSupprimer, [this] { Supprimer(); });
  SurClicBouton(BtnImprimer, [this] { Imprimer(); });
  SurClicBouton(BtnPDF, [this] { BtnPDFMouseUp(); });
  // The file chooser is a replaceable member, called by BtnPDFMouseUp; this is only its starting
  // value.
  SaveDialog = ChoisirFichierPDFNomme;

  ListeMouvement = new TKOVAListe(PanelListe);
  ListeMouvement->setObjectName(QStringLiteral("ListeMouvement"));
  ListeMouvement->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeMouvement->Options = OG_Modification;
  ListeMouvement->SetHauteurLigneDefaut(HauteurLigne);
  ListeMouvement->SurSelection = [this](TKOVAListe*) { ListeMouvementSurSelection(); };
  auto Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
    // No editor in the grid: the document's own editor opens.
    Continuer = false;
    Modifier();
  };
  // The titles are also kept in two plain arrays, in column order, because
  // DessinerEnteteDeuxLignes takes them that way. They must stay the same length as Colonnes.
  for (const TColonneEcriture& C : Colonnes) {
    FTitres.push_back(C.Titre);
    FSousTitres.push_back(C.SousTitre);
  }
  // A new grid comes with default columns.
  ListeMouvement->SupprimerColonnes();
  for (const TColonneEcriture& C : Colonnes)
    ListeMouvement->AjouterColonne(
        QString::fromUtf8(C.Titre), QString::fromUtf8(C.SousTitre), C.Largeur, C.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int Col, int L) { DessinerEntete(S, R, Col, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int L) { DessinerCellule(S, R, Col, L); }, {}, {},
        Modification);
  ListeMouvement->SetNombreLignesFixes(2);
  // The grid compares these signatures to find the cells to redraw, so whatever the drawing of a
  // cell depends on has to appear in its signature.
  ListeMouvement->SurSignatureCellule = [this](int Colonne, int Ligne, std::string& S) {
    SignatureCellule(Colonne, Ligne, S);
  };

  ListeTotaux = LigneTotaux(PanelTotaux, HauteurLigne);
  // With no fixed row or column, the single totals row is row 0 and column 0 is the first amount,
  // which is what DessinerTotal and SignatureTotal count from.
  ListeTotaux->SetNombreLignesFixes(0);
  ListeTotaux->SetNombreColonnesFixes(0);
  ListeTotaux->SurSignatureCellule = [this](int Colonne, int, std::string& S) { SignatureTotal(Colonne, S); };
  // The totals follow the grid scrolled sideways.
  ListeMouvement->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { PanelPrincipalResize(); };
}

TVueEcritures::~TVueEcritures() { LibererSelecteurExercice(Selecteur); }

// The room of the vertical scroll bar too, so that the last column is never
// hidden under it.
int TVueEcritures::LargeurListe() const {
  // PanelPrincipalResize takes the same 4 pixels and scroll bar width off the room it shares out
  // among the stretching columns; the two sums have to change together.
  return ListeMouvement->LargeurTotale() + 4 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TVueEcritures::DockerSelecteur() {
  AfficherSelecteurExercice(Selecteur, PanelExercice);
  // The handler holds a guarded pointer instead of this: QPointer turns null when the view is
  // destroyed, so a late change of year does nothing.
  QPointer<TVueEcritures> Garde(this);
  Selecteur->SurChangement = [Garde](QObject*) {
    if (Garde) Garde->Remplir();
  };
}

void TVueEcritures::AjusterColonnePiece() {
  if (ColonnePiece < 0 || ColonnePiece >= int(Colonnes.size()) || !FTable) return;
  TColonneEcriture& C = Colonnes[size_t(ColonnePiece)];
  // The starting width is saved on the first call, because C.Largeur is overwritten below. Later
  // calls work from it, not from the last width found.
  if (FLargeurPiece < 0) FLargeurPiece = C.Largeur;
  // The table keeps the width of its widest piece number, which the
  // column shows, from its fill and its changes.
  FTable->MesurerPieces(AvancesPieces(*ListeMouvement));
  const int L = LargeurColonnePourPieces(FLargeurPiece, FTable->LargeurPieces());
  if (L == C.Largeur) return;
  C.Largeur = L;
  ListeMouvement->SetLargeurColonne(ColonnePiece, L);
}

void TVueEcritures::AjusterColonneJournal() {
  if (ColonneJournal < 0 || ColonneJournal >= int(Colonnes.size()) || !FTable) return;
  TColonneEcriture& C = Colonnes[size_t(ColonneJournal)];
  // A negative value means not saved yet. From a starting width of 60, a name measuring 70 pixels
  // gives 76; if that journal is later renamed to something 40 pixels wide, the column goes back
  // to 60.
  if (FLargeurJournal < 0) FLargeurJournal = C.Largeur;
  // The journals are few: the name of each, measured as the cell writes
  // it (2 pixels in from either edge).
  int L = FLargeurJournal;
  if (const TKOVABase* B = FTable->BaseDesEcritures()) {
    const QFontMetrics M(ListeMouvement->font());
    for (const TKOVAArticle* A : B->TableJournaux->Articles)
      L = std::max(L, M.horizontalAdvance(VersQString(static_cast<const TJournal*>(A)->Nom)) + 6);
  }
  if (L == C.Largeur) return;
  C.Largeur = L;
  ListeMouvement->SetLargeurColonne(ColonneJournal, L);
}

void TVueEcritures::AjusterColonnesMontants() {
  if (!FTable) return;
  if (FLargeursMontants.empty())
    for (const TColonneEcriture& C : Colonnes) FLargeursMontants.push_back(C.Largeur);
  // Measured again only when the lines or what their cells read moved.
  const uint64_t Estampille = EstampilleCellules();
  // The flag forces a measure on the first call, whatever value the stamp happens to have. After
  // that an unchanged stamp means the same texts, hence the same widths.
  if (FMontantsMesures && Estampille == FEstampilleMontants) return;
  FMontantsMesures = true;
  FEstampilleMontants = Estampille;
  // Each figure in the font its cell writes it with: the entries' plain,
  // the pieces' totals bold and italic, the totals under the grid bold.
  const QFont Police = ListeMouvement->font();
  QFont SousTotal = Police;
  SousTotal.setBold(true);
  SousTotal.setItalic(true);
  QFont Total = ListeTotaux->font();
  Total.setBold(true);
  const TAvancesTexte& AvancesLigne = AvancesPolice(Police);
  const TAvancesTexte& AvancesSousTotal = AvancesPolice(SousTotal);
  const TAvancesTexte& AvancesTotal = AvancesPolice(Total);
  const int N = int(Colonnes.size());
  // One slot per grid column, 0 where nothing was measured. Lines and totals both raise it, and
  // the widths are set once at the end from the larger need.
  std::vector<int> Besoin(size_t(N), 0);
  // The lines' amounts: their widest kept by the table as lines come and
  // go (counted once after a fill); the other figures from the few texts
  // their column may show.
  FTable->MesurerMontants(AvancesLigne, AvancesSousTotal);
  for (int c = PremiereColonneMontant; c < N; ++c) {
    if (Colonnes[size_t(c)].Alignement != 1) continue;
    int& B = Besoin[size_t(c)];
    // A value of 0 or more names an amount whose widest text the table already keeps, once for
    // plain entries and once for subtotals. A negative one sends the column to the short list of
    // texts it can show.
    if (const int M = MontantColonne(c); M >= 0) {
      const auto Montant = static_cast<TTableEcriture::TMontantLigne>(M);
      B = std::max(FTable->LargeurMontants(Montant, false), FTable->LargeurMontants(Montant, true));
      continue;
    }
    // Total is here the flag of the pair, true for a text written in the subtotal font; it hides
    // the QFont of the same name declared above.
    for (const auto& [T, Total] : TextesPossibles(c))
      B = std::max(B, (Total ? AvancesSousTotal : AvancesLigne).Largeur(T));
  }
  // The totals follow the amount columns; the last keeps clear of the
  // grid's scroll bar.
  const std::vector<std::string> Totaux = TextesTotaux();
  // Total number k stands under column PremiereColonneMontant + k: if the amounts start at column
  // 5, total 2 can widen column 7.
  for (int k = 0; k < int(Totaux.size()) && PremiereColonneMontant + k < N; ++k) {
    // The 16 pixels match the shift DessinerTotal applies when the scroll bar shows. They are
    // reserved whether it shows or not, so its coming and going does not change the column's
    // width.
    const int Marge = k == int(Totaux.size()) - 1 ? 16 : 0;
    int& B = Besoin[size_t(PremiereColonneMontant + k)];
    B = std::max(B, AvancesTotal.Largeur(Totaux[size_t(k)]) + Marge);
  }
  for (int c = PremiereColonneMontant; c < N; ++c) {
    const int L = LargeurColonnePourPieces(FLargeursMontants[size_t(c)], Besoin[size_t(c)]);
    if (L == Colonnes[size_t(c)].Largeur) continue;
    Colonnes[size_t(c)].Largeur = L;
    ListeMouvement->SetLargeurColonne(c, L);
    // Before the totals row has its columns there is nothing to set: ActualiserListes creates them
    // with the widths already found here.
    if (FColonnesTotaux && c - PremiereColonneMontant < ListeTotaux->NombreColonnes())
      ListeTotaux->SetLargeurColonne(c - PremiereColonneMontant, L);
  }
}

void TVueEcritures::ActualiserListes() {
  ActualiserBoutons();
  // The three width passes come before the cells are refreshed, and before the totals columns are
  // first created, since those copy Colonnes[i].Largeur.
  AjusterColonnePiece();
  AjusterColonneJournal();
  AjusterColonnesMontants();
  FSignaturesParLigne = true;
  // Cleared before and after the comparison because the pointer is only an identity mark. After a
  // refill a new line could sit at the address of an old one and wrongly receive its header text.
  FEnteteSignee = nullptr;
  ListeMouvement->ActualiserCellules(true, EstampilleCellules());
  FSignaturesParLigne = false;
  FEnteteSignee = nullptr;
  // From the second call on, the totals columns exist and only their cells are compared again; the
  // code below runs once.
  if (FColonnesTotaux) {
    ListeTotaux->ActualiserCellules(false);
    PanelPrincipalResize();
    return;
  }
  // The totals' cells follow the amount columns.
  FColonnesTotaux = true;
  ListeTotaux->SupprimerColonnes();
  for (int i = PremiereColonneMontant; i < int(Colonnes.size()); ++i) {
    // The comparison is on the text of the title. The rate column ends the totals: with three
    // amount columns before it, the row has three cells.
    if (Colonnes[size_t(i)].Titre == std::string("TVA")) break;
    ListeTotaux->AjouterColonne({}, {}, Colonnes[size_t(i)].Largeur, Colonnes[size_t(i)].Largeur, 0, {}, {},
                                [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); },
                                {}, {}, {});
  }
  ListeTotaux->SetNombreLignes(1);
  ListeTotaux->SetNombreLignesFixes(0);
  ListeTotaux->Actualiser(false);
  PanelPrincipalResize();
}

uint64_t TVueEcritures::EstampilleCellules() {
  if (!FTable) return 0;
  // Beside the lines, what the cells read of the records they name (an
  // account's number and label, a VAT rate, a journal's name): a write
  // that reaches the whole books moves the base's postings stamp.
  const TKOVABase* B = FTable->BaseDesEcritures();
  // The two stamps are compared as a pair and turned into one counter. Going from (7, 3) to (7, 4)
  // moves it on by one; adding the stamps instead would miss a move from (7, 3) to (6, 4).
  const std::pair<uint64_t, uint64_t> Sources{FTable->EstampilleLignes(), B ? B->EstampillePassation() : 0};
  if (Sources != FSourcesCellules) {
    FSourcesCellules = Sources;
    ++FEstampilleCellules;
  }
  return FEstampilleCellules;
}

void TVueEcritures::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
}

// A line is painted according to its kind: a header runs across all the columns, a subtotal has
// one caption over the columns before the amounts, and an entry fills each column. Ligne leaves
// out the header rows, which are added back to reach the article.
void TVueEcritures::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = dynamic_cast<const TEcriture*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L || Colonne < 0 || Colonne >= int(Colonnes.size())) return;
  QPainter* P = S->Canvas();
  QFont F = P->font();
  const int Derniere = int(Colonnes.size()) - 1;
  switch (L->Genre) {
    case TEcriture::GenreEntete: {
      // Over the grid line before it, in the selection's colour when chosen.
      P->fillRect(Rect.adjusted(Colonne == 0 ? 0 : -1, 0, 0, 0),
                  S->EstLigneSelectionnee(Ligne + S->NombreLignesFixes()) ? P->brush() : QBrush(Qt::white));
      F.setBold(true);
      P->setFont(F);
      P->setPen(Qt::black);
      // Each cell gets the full width of the row along with its own rectangle, so the header text
      // can run on from one cell into the next.
      EcrireSurColonnes(S, VersQString(TexteEnteteEcriture(*L, LettrageEnEntete())), Rect,
                        S->RectangleColonnes(Rect, 0, Derniere), 0);
      return;
    }
    case TEcriture::GenreTotal: {
      F.setBold(true);
      F.setItalic(true);
      P->setFont(F);
      if (Colonne < PremiereColonneMontant) {
        if (!S->EstLigneSelectionnee(Ligne + S->NombreLignesFixes()))
          P->fillRect(Rect.adjusted(Colonne == 0 ? 0 : -1, 0, 0, 0), P->brush());
        EcrireSurColonnes(S, QStringLiteral("sous-totaux"), Rect,
                          S->RectangleColonnes(Rect, 0, PremiereColonneMontant - 1), 1);
        return;
      }
      // Red marks a document whose debit and credit do not balance; a balance of exactly 0 keeps
      // the normal colour.
      if (Colonne == ColonneSolde && L->Solde != 0) P->setPen(Qt::red);
      const TColonneEcriture& C = Colonnes[size_t(Colonne)];
      S->EcrireTexte(VersQString(TexteColonne(*L, Colonne)), Rect, C.Alignement, 1, true);
      return;
    }
    default: {
      if (L->CompteManquant()) P->setPen(Qt::red);
      const TColonneEcriture& C = Colonnes[size_t(Colonne)];
      S->EcrireTexte(VersQString(TexteColonne(*L, Colonne)), Rect, C.Alignement, 1, true);
      return;
    }
  }
}

void TVueEcritures::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  const std::vector<std::string> Textes = TextesTotaux();
  if (Colonne < 0 || Colonne >= int(Textes.size())) return;
  QPainter* P = S->Canvas();
  P->fillRect(Rect, QColor(0xF0, 0xF0, 0xF0));
  QFont F = P->font();
  F.setBold(true);
  P->setFont(F);
  // Cell 2 is the general balance, shown in red as soon as it is not zero. SignatureTotal tests
  // the same condition, so that a change of colour alone is noticed.
  P->setPen(Colonne == 2 && Table().SoldeGeneral != 0 ? Qt::red : Qt::black);
  QRect R = Rect;
  // The last cell stands clear of the grid's scroll bar.
  if (Colonne == int(Textes.size()) - 1 && ListeMouvement->BarreVerticaleVisible()) R.setRight(R.right() - 16);
  S->EcrireTexte(VersQString(Textes[size_t(Colonne)]), R, 1, 1, true);
}

void TVueEcritures::SignatureCellule(int Colonne, int Ligne, std::string& S) const {
  const auto* L = dynamic_cast<const TEcriture*>(ListeMouvement->ArticleLigne(Ligne + ListeMouvement->NombreLignesFixes()));
  if (!L || Colonne < 0 || Colonne >= int(Colonnes.size())) return;
  // The signature holds the kind, a colour mark and the text. An entry whose account goes missing
  // changes from '\2' to '\1' with the same text, and so is painted again in red. A subtotal's
  // caption never varies, so its kind is enough.
  S += char('0' + L->Genre);
  switch (L->Genre) {
    case TEcriture::GenreEntete:
      // The header's text is each of its cells': made once per row while
      // the grid compares its cells.
      if (!FSignaturesParLigne || L != FEnteteSignee) {
        FSignatureEntete = TexteEnteteEcriture(*L, LettrageEnEntete());
        // The line is remembered only during the pass run by ActualiserListes. At other times the
        // mark stays null and the text is built again on each call.
        FEnteteSignee = FSignaturesParLigne ? L : nullptr;
      }
      S += FSignatureEntete;
      return;
    case TEcriture::GenreTotal:
      if (Colonne < PremiereColonneMontant) return;
      S += Colonne == ColonneSolde && L->Solde != 0 ? '\1' : '\2';
      break;
    default: S += L->CompteManquant() ? '\1' : '\2'; break;
  }
  S += TexteColonne(*L, Colonne);
}

void TVueEcritures::SignatureTotal(int Colonne, std::string& S) const {
  const std::vector<std::string> Textes = TextesTotaux();
  if (Colonne < 0 || Colonne >= int(Textes.size())) return;
  S += Colonne == 2 && Table().SoldeGeneral != 0 ? '\1' : '\2';
  // The scroll bar counts because it moves the last total 16 pixels to the left without changing
  // its text.
  S += Colonne == int(Textes.size()) - 1 && ListeMouvement->BarreVerticaleVisible() ? '\1' : '\2';
  S += Textes[size_t(Colonne)];
}

void TVueEcritures::LierTable(TTableEcriture& T) {
  if (FTable == &T) return;
  // The table being left keeps its own selection, so it is emptied; otherwise a line no longer on
  // screen would still be chosen there. Only the address of the new table is kept, so it must live
  // as long as it is bound.
  if (FTable) FTable->ViderSelection();
  FTable = &T;
  ListeMouvement->SetTable(&T);
}

void TVueEcritures::ListeMouvementSurSelection() {
  // Disabled while the selection is being rebuilt; ActualiserBoutons settles the state of the
  // buttons once the new one is known.
  BtnModifier->setEnabled(false);
  TKOVABase* B = BaseCourante();
  Table().ViderSelection();
  // LigneSelection already counts the header rows, so nothing is added here, unlike in the
  // painting methods.
  const TEcriture* L = ListeMouvement->NombreLignesSelectionnees() > 0
                           ? dynamic_cast<const TEcriture*>(ListeMouvement->ArticleLigne(ListeMouvement->LigneSelection(0)))
                           : nullptr;
  if (L) Table().SelectionnerSeul(L->Id);
  // Also called with no line, passing three null pointers, so that the base's selection follows
  // the grid's when the grid has none.
  if (B) SelectionnerPiece(*B, L ? L->Vente : nullptr, L ? L->Depense : nullptr, L ? L->Mouvement : nullptr);
  ActualiserBoutons();
  if (B && B->TableSejour->NombreSelectionnes() > 0)
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

void TVueEcritures::Modifier() {
  // The editors called below take no argument: they find the document through the selection
  // ListeMouvementSurSelection made in the base. The line only tells which editor to open, and is
  // not used after Remplir, which may replace it.
  const TEcriture* L = Table().NombreSelectionnes() > 0 ? Table().LigneSelectionnee(0) : nullptr;
  if (!L) return;
  TFicheMere* M = TFicheMere::Instance();
  bool Change = false;
  if (L->Vente) {
    if (const auto& F = ServicesEcrans().ModifierSelectionVente) Change = F();
  } else if (L->Depense) {
    Change = M && M->ModifierSelectionDepense();
  } else if (L->Mouvement) {
    Change = M && M->ModifierSelectionMouvementCompte();
  }
  if (!Change) return;
  Remplir();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TVueEcritures::Supprimer() {
  TKOVABase* B = BaseCourante();
  const TEcriture* L = Table().NombreSelectionnes() > 0 ? Table().LigneSelectionnee(0) : nullptr;
  // Only an account movement can be deleted from here; for a line that comes from a sale or an
  // expense Mv is null and nothing is asked. The pointer is taken before the selection is emptied,
  // as the line cannot be found through it afterwards.
  TMouvementCompte* Mv = L ? L->Mouvement : nullptr;
  if (!B || !Mv) return;
  if (!DemanderConfirmation(QuestionSupprimerVueEcritures)) return;
  Table().ViderSelection();
  ListeMouvement->ViderSelection();
  // The lines point at the movement: they go before it.
  Table().Reinitialiser(false);
  const bool Supprime = B->TableMouvementCompte->SupprimerMouvement(Mv);
  // Refills even when the deletion did not take place, since the lines were cleared just before
  // and the grid would otherwise stay empty.
  Remplir();
  if (Supprime) B->SetModifie(false);
}

void TVueEcritures::Imprimer() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  Apercu(*Liste, this);
}

void TVueEcritures::BtnPDFMouseUp() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  const QString Chemin = SaveDialog && Liste ? SaveDialog(this, NomDocumentPDF(*Liste)) : QString();
  // The path is empty when no chooser is set, when there is no report or when the chooser returned
  // none. In each case nothing is written.
  if (Chemin.isEmpty()) return;
  EnregistrerPDF(*Liste, Chemin);
}

void TVueEcritures::PreparerLignesImpression(TQRListe& L, const std::string& Titre, const std::string& SousTitre,
                                             const std::vector<TColonneImpression>& Imprimees) {
  // Sets up the heading and the printed columns, then leaves a callback that supplies one line per
  // call. The report reads this view's table and columns while it prints, so the view has to
  // outlive it.
  L.Donnees = &Table();
  L.SetAvecEntete(true);
  if (TFicheMere* M = TFicheMere::Instance()) L.SetEntete(M->GetEnteteCourrier());
  L.CouperTexte = false;
  L.SetTailleEnTete(8);
  L.SetTailleDetail(7);
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  L.AjouterSousTitre(SousTitre);
  for (const TColonneImpression& C : Imprimees) L.AjouterColonne(C.Largeur, CP(C.Entete), C.Total);
  L.MiseEnPage();
  // The counter is shared by the two callbacks and lives on after this method returns. It goes
  // back to 0 before each run, so the same report can be previewed and then printed from its first
  // line.
  auto Compteur = std::make_shared<int>(0);
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  L.SurBesoinDonnees = [this, &L, Compteur, Imprimees](bool& Suite) {
    const int N = Table().Nombre();
    Suite = *Compteur < N;
    L.Progression = Suite ? *Compteur * 100 / std::max(1, N) : 100;
    if (!Suite) return;
    const TEcriture* E = Table().Ligne(*Compteur);
    // Moves on before the null check below, so a missing line prints as an empty row instead of
    // being asked for again without end.
    ++*Compteur;
    L.InitialiserLigne();
    if (!E) return;
    const int H = L.BandeDetail.Hauteur - 2;
    const int Derniere = L.NbColonnes() - 1;
    // Writes a text in printed column i, stretched as far as column Jusqua. A column starting at
    // 100 and 80 wide gives a label from 101 to 174, so 73 pixels.
    auto Cellule = [&](int i, const std::string& Texte, TAlignementTexte A, bool Gras, bool Italique, int Jusqua) {
      TQRLabel* C = L.LabelColonne(i);
      if (!C) return;
      C->Enabled = true;
      C->AutoSize = false;
      C->Font.setBold(Gras);
      C->Font.setItalic(Italique);
      C->Alignment = A;
      const int Gauche = L.Colonne(i)->Gauche + 1;
      const int Droite = L.Colonne(Jusqua)->Gauche + L.Colonne(Jusqua)->Largeur - 6;
      C->SetBounds(Gauche, 1, std::max(0, Droite - Gauche), H);
      L.SetTexteColonne(i, Texte);
    };
    // Takes a grid column, not a printed one: Imprimees[i].Grille links the two, since the report
    // may print fewer columns or order them differently.
    auto Alignement = [this](int Grille) {
      const int A = Colonnes[size_t(Grille)].Alignement;
      return A == 1 ? taRightJustify : A == 2 ? taCenter : taLeftJustify;
    };
    auto EstTVA = [this](int Grille) { return Colonnes[size_t(Grille)].Titre == std::string("TVA"); };
    switch (E->Genre) {
      case TEcriture::GenreEntete:
        // The header takes the whole width, so the labels of the other columns are switched off,
        // or they would print over it.
        Cellule(0, TexteEnteteEcriture(*E, false), taLeftJustify, true, false, Derniere);
        for (int i = 1; i <= Derniere; ++i)
          if (TQRLabel* C = L.LabelColonne(i)) C->Enabled = false;
        break;
      case TEcriture::GenreTotal:
        // PremiereColonneMontant is a grid index used here on printed columns, so the printed
        // layout must put as many columns before its amounts as the grid does.
        Cellule(0, "sous-totaux :", taRightJustify, true, true, std::min(Derniere, PremiereColonneMontant - 1));
        for (int i = 1; i < PremiereColonneMontant && i <= Derniere; ++i)
          if (TQRLabel* C = L.LabelColonne(i)) C->Enabled = false;
        for (int i = PremiereColonneMontant; i <= Derniere; ++i) {
          const int G = Imprimees[size_t(i)].Grille;
          if (EstTVA(G)) continue;
          Cellule(i, TexteColonne(*E, G), taRightJustify, true, true, i);
          if (G == ColonneSolde && E->Solde != 0) L.LabelColonne(i)->CouleurPolice = Qt::red;
        }
        break;
      default:
        for (int i = 0; i <= Derniere; ++i) {
          const int G = Imprimees[size_t(i)].Grille;
          std::string T = TexteColonne(*E, G);
          // A dash in the rate column is left blank on paper, though the grid shows it.
          if (EstTVA(G) && T == "-") T.clear();
          Cellule(i, T, Alignement(G), false, false, i);
        }
        break;
    }
  };
}

void TVueEcritures::PanelCommandeResize() {
  // Centres the 22 pixel buttons: in a bar 40 high they sit 9 pixels down. Each is 100 wide with a
  // gap of 2, which gives the positions 2, 104 and 206.
  const int Haut = (PanelCommande->height() - 22) / 2;
  BtnAjouter->setGeometry(2, Haut, 100, 22);
  BtnModifier->setGeometry(104, Haut, 100, 22);
  BtnSupprimer->setGeometry(206, Haut, 100, 22);
  PanelExport->setGeometry(PanelCommande->width() - 126, 0, 126, PanelCommande->height());
}

void TVueEcritures::PanelPrincipalResize() {
  const int L = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int HE = PanelExercice->height();
  // The year panel stands at the top, the 40 pixel command bar at the bottom and the list between
  // them. For a height of 600 and a year panel of 60, the list gets 500: title 20, grid 460,
  // totals 20. The max calls keep sizes from going negative in a very short window.
  PanelExercice->setGeometry(0, 0, L, HE);
  PanelCommande->setGeometry(0, std::max(HE, H - 40), L, 40);
  PanelListe->setGeometry(0, HE, L, std::max(0, H - HE - 40));
  const int HL = PanelListe->height();
  PanelTitre->setGeometry(0, 0, L, 20);
  PanelTotaux->setGeometry(0, std::max(20, HL - 20), L, 20);
  ListeMouvement->setGeometry(0, 20, L, std::max(0, HL - 40));
  if (!ColonnesExtensibles.empty()) {
    int Propre = 0;
    // Adds up the widths held in Colonnes, not those the grid has now; otherwise each resize would
    // stretch columns that were already stretched.
    for (const TColonneEcriture& C : Colonnes) Propre += C.Largeur;
    const int Reste = std::max(0, L - 4 - style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                                      2 * ListeMouvement->LargeurBordure() - Propre);
    const int n = int(ColonnesExtensibles.size());
    for (int k = 0; k < n; ++k) {
      const int i = ColonnesExtensibles[size_t(k)];
      if (i < 0 || i >= int(Colonnes.size())) continue;
      // The last column also takes what the division leaves over: 101 spare pixels between two
      // columns give 50 and 51.
      ListeMouvement->SetLargeurColonne(i, Colonnes[size_t(i)].Largeur + Reste / n + (k == n - 1 ? Reste % n : 0));
    }
  }
  // Done after the grid's columns have their final width, because the totals line up under them.
  // The value returned is where the first total starts, and the caption is put 4 pixels to its
  // left, never before the edge.
  const int Gauche =
      PlacerTotauxSousColonnes(*ListeTotaux, *ListeMouvement, PremiereColonneMontant, QRect(0, 0, L, 20));
  const int LT = LabelTotaux->sizeHint().width();
  LabelTotaux->setGeometry(std::max(0, Gauche - LT - 4), 2, LT, 16);
}

void TVueEcritures::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // The main panel can be docked in another window; it is sized from here only while it is still a
  // child of this widget.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TVueEcritures::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal) PanelPrincipalResize();
    if (Objet == PanelCommande) PanelCommandeResize();
  }
  // The event goes on to the panel in any case; the filter only adds the placing of the children.
  return QWidget::eventFilter(Objet, E);
}

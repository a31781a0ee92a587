/*
 * Shows one fiscal year's general ledger in a grid drawn cell by cell, and takes a selected
 * posting to the editor of the document behind it. LierTable picks the table, either one kept with
 * the open base or the page's own; Calculer is then run on it, and the grid draws its rows
 * according to their Genre. A click carries the grid's selection on to the table and to the base,
 * and Modifier works from those two. A new year or an edited document comes back through
 * Actualiser, which binds, computes and redraws in that order.
 */
#include "accounting/ListeGrandLivre.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffichageExercice.h"
#include "accounting/ListeEcriture.h"
#include "accounting/QRGrandLivre.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "model/livres/GardesEcrans.h"
#include "reports/QRSortie.h"
#include "shell/Ancrage.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/ServicesEcrans.h"

namespace {


struct TColonneGrandLivre {
  const char* Titre;
  int Largeur;
};
// A column's position in this array is its number everywhere below, and DessinerCellule picks its
// texts by the literal positions 0 to 7. A column added or moved here also needs the two constants
// that follow and those cases changed.
constexpr TColonneGrandLivre ColonnesGrandLivre[] = {
    {"Date", 70}, {"Jnal", 60},    {"n°pièce - libellé opération", 300}, {"TVA", 60},
    {"Lettr.", 60}, {"Débit", 120}, {"Crédit", 120},                      {"Solde", 120},
};
constexpr int NombreColonnesGrandLivre = 8;
constexpr int ColonneLibelleGrandLivre = 2;
constexpr const char* TitreGrandLivre = "Grand livre des écritures";

// The ledgers of the open file, kept with it: those of the last fiscal
// years looked at, the most recent last.
struct TGrandsLivresGardes {
  static constexpr size_t Nombre = 2;
  struct TGarde {
    int32_t IdExercice = 0;
    std::unique_ptr<TTableData> Table;
  };
  // At most Nombre entries, one per year, the front being the next to give up its table. The
  // tables sit behind unique_ptr, so their addresses hold while entries move about in the vector;
  // a page keeps such an address in FTable.
  std::vector<TGarde> Gardes;

  // The year's: kept, or the oldest one's rows taken for it.
  TTableData& Pour(TKOVABase& Base, int32_t IdExercice) {
    auto it = std::find_if(Gardes.begin(), Gardes.end(), [&](const TGarde& G) { return G.IdExercice == IdExercice; });
    // The entry is moved out, erased, then put back at the end, which keeps the oldest in front.
    // With years 1 and 2 kept, asking for 1 leaves 2, 1; asking next for 3 takes over the table of
    // 2 and leaves 1, 3. Nothing is computed here, so the caller has to run Calculer on what it
    // gets.
    TGarde G;
    if (it != Gardes.end()) {
      G = std::move(*it);
      Gardes.erase(it);
    } else if (Gardes.size() >= Nombre) {
      G = std::move(Gardes.front());
      Gardes.erase(Gardes.begin());
      G.IdExercice = IdExercice;
    } else {
      G.IdExercice = IdExercice;
      G.Table = std::make_unique<TTableData>();
      G.Table->BaseDonnees = &Base;
    }
    Gardes.push_back(std::move(G));
    return *Gardes.back().Table;
  }
};

// A cell that is part of a wider one: white, over the grid line at its
// start unless it is the first.
void FondFusionneGrandLivre(TKOVAListe* S, const QRect& Cellule, bool Premiere) {
  S->Canvas()->fillRect(Cellule.adjusted(Premiere ? 0 : -1, 0, 0, 0), Qt::white);
}

}  // namespace

TFicheListeGrandLivre::TFicheListeGrandLivre(QWidget* AOwner) : QWidget(AOwner) {
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->installEventFilter(this);
  PanelExercice = new QWidget(PanelPrincipal);
  PanelCommande = new QWidget(PanelPrincipal);
  PanelCommande->installEventFilter(this);
  PanelImprimer = new QWidget(PanelCommande);
  BtnModifier = Bouton(PanelCommande, QStringLiteral("Modifier"));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnModifier->setGeometry(2, 17, 100, 25);
  BtnImprimer = BoutonListe(PanelCommande, {}, GlypheImprimer(), QStringLiteral("Imprimer..."));
  BtnImprimer->setObjectName(QStringLiteral("BtnImprimer"));
  BtnImprimer->setGeometry(110, 7, 40, 40);
  BtnPDF = BoutonListe(PanelCommande, {}, GlypheProgramme(QStringLiteral("PRINTER")),
                       QStringLiteral("Exporter en PDF.."));
  BtnPDF->setObjectName(QStringLiteral("BtnPDF"));
  BtnPDF->setGeometry(158, 7, 40, 40);
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  SurClicBouton(BtnImprimer, [this] { BtnImprimerMouseUp(); });
  SurClicBouton(BtnPDF, [this] { BtnExportPDFMouseUp(); });

  ListeGrandLivre = new TKOVAListe(PanelPrincipal);
  ListeGrandLivre->setObjectName(QStringLiteral("ListeGrandLivre"));
  ListeGrandLivre->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeGrandLivre->Options = OG_Modification;
  ListeGrandLivre->SetHauteurLigneDefaut(HauteurLigne);
  ListeGrandLivre->SurSelection = [this](TKOVAListe*) { ListeGrandLivreSurSelection(); };

  // LierTable has to come first: Table() dereferences FTable, which is null until then.
  LierTable();
  Table().Calculer();
  CreerColonnes();
  ListeGrandLivre->SetTable(&Table());
  // Laid out by hand once, because Qt holds back the resize events of a hidden widget until it is
  // shown and the event filter has not run yet.
  PanelPrincipalResize();
}

TFicheListeGrandLivre::~TFicheListeGrandLivre() {
  LibererSelecteurExercice(Selecteur);
  // FTablePropre is destroyed when this body ends, before QWidget deletes the child grid, so the
  // grid must let go of its table here.
  ListeGrandLivre->SetTable(nullptr);
  // The kept ledger stays for the next page; the page's own goes.
  if (FTable) FTable->ViderSelection();
  if (FTablePropre) FTablePropre->Vider();
}

// Leaves FTable set in every case, with or without a file or a current year, but computes nothing:
// the constructor and Actualiser both call Calculer after it. FTable itself owns nothing.
void TFicheListeGrandLivre::LierTable() {
  TKOVABase* B = BaseCourante();
  const TExercice* E = B ? B->ExerciceCourant() : nullptr;
  TTableData* T = nullptr;
  if (B && E) {
    T = &GardeEcran<TGrandsLivresGardes>(*B).Pour(*B, E->Id);
  } else {
    if (!FTablePropre) FTablePropre = std::make_unique<TTableData>();
    T = FTablePropre.get();
  }
  if (T == FTable) return;
  // The ledger being left stays kept, so its selection is emptied now and does not come back with
  // that year.
  if (FTable && FTable != FTablePropre.get()) FTable->ViderSelection();
  FTable = T;
}

void TFicheListeGrandLivre::CreerColonnes() {
  ListeGrandLivre->SupprimerColonnes();
  auto Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
    // No editor in the grid: the document's own editor opens.
    Continuer = false;
    Modifier();
  };
  for (const TColonneGrandLivre& C : ColonnesGrandLivre)
    ListeGrandLivre->AjouterColonne(
        QString::fromUtf8(C.Titre), QString(), C.Largeur, C.Largeur, 0, {}, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int L) { DessinerCellule(S, R, Col, L); }, {}, {},
        Modification);
  // No fixed heading row: the column titles are rows of the table itself, of the kind GenreTitres,
  // and scroll with the postings.
  ListeGrandLivre->SetNombreLignesFixes(0);
}

void TFicheListeGrandLivre::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne leaves out the fixed rows while ArticleLigne counts them, hence the sum. It changes
  // nothing with zero fixed rows, but keeps the drawing right if some are added.
  const auto* D = dynamic_cast<const TData*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!D || Colonne < 0 || Colonne >= NombreColonnesGrandLivre) return;
  QPainter* P = S->Canvas();
  QFont F = P->font();
  switch (D->Genre) {
    case TData::GenreEntete: {
      FondFusionneGrandLivre(S, Rect, Colonne == 0);
      F.setBold(true);
      P->setFont(F);
      P->setPen(Qt::blue);
      // Each cell of the row writes the same text against the rectangle of all eight columns, so
      // the account's number and name can run past the first cell whichever cell is being painted.
      const QRect Zone = S->RectangleColonnes(Rect, 0, NombreColonnesGrandLivre - 1);
      EcrireSurColonnes(S, VersQString(D->NumeroCompte() + "-" + D->LibelleCompte()), Rect, Zone, 0, Colonne == 0);
      return;
    }
    case TData::GenreTitres:
      P->fillRect(Rect, Qt::white);
      F.setBold(true);
      P->setFont(F);
      P->setPen(Qt::black);
      S->EcrireTexte(QString::fromUtf8(ColonnesGrandLivre[Colonne].Titre), Rect, 2, 1, true);
      return;
    case TData::GenreEcriture: {
      QString Texte;
      switch (Colonne) {
        case 0: Texte = VersQString(D->GetDate()); break;
        case 1: Texte = VersQString(D->CodeJournal()); break;
        case 2: Texte = VersQString(D->LibellePiece()); break;
        case 3: Texte = VersQString(D->CodeTVA()); break;
        case 4: Texte = VersQString(D->Lettrage()); break;
        case 5: Texte = VersQString(D->GetDebit()); break;
        case 6: Texte = VersQString(D->GetCredit()); break;
        default: Texte = VersQString(D->GetSolde()); break;
      }
      S->EcrireTexte(Texte, Rect, Colonne >= 5 ? 1 : 0, 1, true);
      return;
    }
    case TData::GenreTotal: {
      // In a total row, columns 0 to 2 act as one cell for the caption, 3 and 4 stay blank, and 5
      // to 7 hold the debit, credit and balance.
      if (Colonne == 3 || Colonne == 4) {
        P->fillRect(Rect, Qt::white);
        return;
      }
      F.setBold(true);
      F.setItalic(true);
      P->setFont(F);
      P->setPen(Qt::black);
      if (Colonne <= ColonneLibelleGrandLivre) {
        // This fill also covers the grid line on the cell's left. It is skipped on a selected row,
        // so that it does not paint over the selection.
        if (!S->EstLigneSelectionnee(Ligne + S->NombreLignesFixes()))
          S->Canvas()->fillRect(Rect.adjusted(Colonne == 0 ? 0 : -1, 0, 0, 0), S->Canvas()->brush());
        const QRect Zone = S->RectangleColonnes(Rect, 0, ColonneLibelleGrandLivre);
        EcrireSurColonnes(S, VersQString("Total du compte " + D->NumeroCompte()), Rect, Zone, 1, Colonne == 0);
        return;
      }
      const std::string Texte = Colonne == 5 ? D->GetDebit() : Colonne == 6 ? D->GetCredit() : D->GetSolde();
      S->EcrireTexte(VersQString(Texte), Rect, 1, 1, true);
      return;
    }
    default: FondFusionneGrandLivre(S, Rect, Colonne == 0); return;
  }
}

void TFicheListeGrandLivre::ActualiserBoutons() {
  // The selector is null until AfficherListeGrandLivre docks it, after the constructor has run.
  if (Selecteur) Selecteur->SetTitre(TitreGrandLivre);
  BtnModifier->setEnabled(Table().NombreSelectionnes() > 0);
}

void TFicheListeGrandLivre::SurChangementExercice() { Actualiser(); }

void TFicheListeGrandLivre::Actualiser() {
  // The binding may change what Table() returns, so it precedes the other steps. Until SetTable is
  // called below, the grid still points at the table of the previous year, which is how the change
  // is noticed.
  LierTable();
  Table().ViderSelection();
  Table().Calculer();
  ListeGrandLivre->ViderSelection();
  if (ListeGrandLivre->Table != &Table())
    ListeGrandLivre->SetTable(&Table());
  else
    ListeGrandLivre->Actualiser(true);
  PanelPrincipalResize();
  ActualiserBoutons();
}

void TFicheListeGrandLivre::SelectionnerLigne() {
  Table().ViderSelection();
  TKOVABase* B = BaseCourante();
  const TData* D = ListeGrandLivre->NombreLignesSelectionnees() > 0
                       ? dynamic_cast<const TData*>(ListeGrandLivre->ArticleLigne(ListeGrandLivre->LigneSelection(0)))
                       : nullptr;
  if (D && D->Genre == TData::GenreEcriture) {
    // The table remembers the posting by its Id and Modifier reads it from there. The base's
    // selection is set as well because the editors are called without arguments.
    Table().SelectionnerSeul(D->Id);
    if (B) SelectionnerPiece(*B, D->Vente(), D->Depense(), D->Mouvement());
  } else if (ListeGrandLivre->NombreLignesSelectionnees() > 0) {
    // A header, title, total or blank row is not selectable.
    ListeGrandLivre->ViderSelection();
    ListeGrandLivre->update();
  }
  ActualiserBoutons();
}

void TFicheListeGrandLivre::Modifier() {
  const TData* D = Table().LigneSelectionnee(0);
  if (!D) return;
  TFicheMere* M = TFicheMere::Instance();
  // Change stays false when the editor's service is not registered or there is no main window, and
  // the page is then left as it was. D is not used after the editor returns, since Actualiser
  // computes the rows again.
  bool Change = false;
  if (D->Vente()) {
    if (const auto& F = ServicesEcrans().ModifierSelectionVente) Change = F();
  } else if (D->Depense()) {
    Change = M && M->ModifierSelectionDepense();
  } else if (D->Mouvement()) {
    Change = M && M->ModifierSelectionMouvementCompte();
  }
  if (!Change) return;
  // The rows are brought up to date: the grid's selection means nothing
  // any more.
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

std::unique_ptr<TQRLivre> TFicheListeGrandLivre::PreparerImpression() const {
  auto R = std::make_unique<TQRLivre>();
  R->SetDonnees(&Table());
  return R;
}

void TFicheListeGrandLivre::BtnImprimerMouseUp() {
  std::unique_ptr<TQRLivre> R = PreparerImpression();
  Apercu(*R, this);
}

void TFicheListeGrandLivre::BtnExportPDFMouseUp() {
  // A maker is passed instead of a report. Its return type is spelled out because the lambda would
  // otherwise return a TQRLivre pointer, not the base type's.
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

void TFicheListeGrandLivre::PanelPrincipalResize() {
  const int L = PanelPrincipal->width(), H = PanelPrincipal->height();
  PanelExercice->setGeometry(0, 0, L, 50);
  PanelCommande->setGeometry(0, std::max(50, H - 50), L, 50);
  // The label column takes what the others leave. They add up to 610, so a panel 1000 wide gives
  // it 382 less the borders and the scroll bar; below 300 it stops shrinking.
  int Autres = 0;
  for (int i = 0; i < NombreColonnesGrandLivre; ++i)
    if (i != ColonneLibelleGrandLivre) Autres += ColonnesGrandLivre[i].Largeur;
  // Rounded down to whole rows after the two bands of 50: a height of 615 leaves 515, which makes
  // 25 rows, or 500.
  const int Hauteur = HauteurLigne * (std::max(0, H - 100) / HauteurLigne);
  ListeGrandLivre->setGeometry(0, PanelExercice->height(), L, Hauteur);
  // The vertical scroll bar is left its room, so that the balance column
  // is never cut.
  const int Barre = ListeGrandLivre->BarreVerticale ? ListeGrandLivre->BarreVerticale->width() : 0;
  ListeGrandLivre->SetLargeurColonne(ColonneLibelleGrandLivre,
                                     std::max(300, L - 2 * ListeGrandLivre->LargeurBordure() - Autres - 8 - Barre));
}

void TFicheListeGrandLivre::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Once docked, the panel has another parent and follows that one's size; the event filter then
  // lays out its contents.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheListeGrandLivre::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal) PanelPrincipalResize();
    if (Objet == PanelCommande) PanelImprimer->setGeometry(PanelCommande->width() - 106, 0, 106, 50);
  }
  return QWidget::eventFilter(Objet, E);
}

// --- the page's procedures ------------------------------------------------------------------------------

void AfficherListeGrandLivre(TFicheListeGrandLivre*& Fiche, QWidget* Panneau) {
  // The page has no parent, so LibererListeGrandLivre must delete it. Fiche is overwritten unread:
  // a page it still holds has to be released first.
  TFicheListeGrandLivre* F = new TFicheListeGrandLivre();
  Fiche = F;
  AfficherSelecteurExercice(F->Selecteur, F->PanelExercice);
  // The callback may outlast the page; the QPointer turns null when the page is destroyed and the
  // call is then dropped.
  QPointer<TFicheListeGrandLivre> Garde(F);
  F->Selecteur->SurChangement = [Garde](QObject*) {
    if (Garde) Garde->SurChangementExercice();
  };
  if (Panneau) AncrerPanneau(*F->PanelPrincipal, *Panneau);
  F->ActualiserBoutons();
}

void LibererListeGrandLivre(TFicheListeGrandLivre*& Fiche) {
  TFicheListeGrandLivre* F = Fiche;
  if (!F) return;
  // Emptied before the teardown, so that code run meanwhile finds no page in Fiche instead of one
  // half undone.
  Fiche = nullptr;
  LibererSelecteurExercice(F->Selecteur);
  RetirerPanneau(*F->PanelPrincipal, *F);
  delete F;
}

void ActualiserListeGrandLivre(TFicheListeGrandLivre* Fiche) {
  if (Fiche) Fiche->ListeGrandLivre->Actualiser(true);
}

TFicheListeGrandLivre* FicheListeGrandLivre() {
  const TFicheListeEcriture* E = FicheListeEcriture();
  return E ? E->GrandLivre : nullptr;
}

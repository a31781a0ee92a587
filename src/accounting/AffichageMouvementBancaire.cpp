/*
 * Shows the bank movements of the selected statement in a grid, with check marks, position bands,
 * totals and a printed list. The rows live in a table that normally belongs to the open file's
 * keeper and outlasts the view, so RemplirTable refills it only when it is out of date or holds
 * another statement. Selecting a row also selects its piece in the base, and changes go through
 * PieceChoisie. After an edit or a tick the view is refreshed by Actualiser, which keeps the old
 * rows when no statement is selected.
 */
#include "accounting/AffichageMouvementBancaire.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/Vente.h"
#include "model/livres/GardesEcrans.h"
#include "reports/QRListe.h"
#include "shell/ElementsListe.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/OutilsEcran.h"
#include "shell/Vues.h"

namespace {

// The first tag is this view's own; the second is the list of statements, which ActualiserPere
// refreshes as well.
constexpr int32_t TagMouvementBancaire = 40601000;
constexpr int32_t TagListeReleveBancaire = 40600000;

// The bank movements of the open file, kept with it: those of the last
// statement looked at.
struct TBanquesGardees : TTablesGardees<TTableAffMouvementBancaire, 1> {};

// The statement's id alone is the key. TableBanque uses 0 when none is selected.
TTablesGardees<TTableAffMouvementBancaire, 1>::TCle CleBanque(const TReleveBancaire& R) { return {R.Id}; }

// The table of the selected statement: the open file's kept one, else the
// view's own.
TTableAffMouvementBancaire& TableBanque(std::shared_ptr<TTableAffMouvementBancaire>& Tenue, bool& Gardee) {
  // Tenue shares ownership, so the table lives at least as long as the view even if the keeper
  // lets it go. Gardee tells RemplirTable whether the keeper has to be consulted; without a base
  // the view has a table of its own.
  TKOVABase* B = BaseCourante();
  const TReleveBancaire* R = B ? B->TableReleveBancaire->ReleveSelectionneN(0) : nullptr;
  Gardee = B != nullptr;
  Tenue = B ? GardeEcran<TBanquesGardees>(*B).Pour(R ? CleBanque(*R) : TTablesGardees<TTableAffMouvementBancaire, 1>::TCle{0},
                                                  [] { return std::make_unique<TTableAffMouvementBancaire>(); })
            : std::make_shared<TTableAffMouvementBancaire>();
  return *Tenue;
}

// The position in this list is the column number used everywhere below: the texts, the nature icon
// in 3, the totals from 5 and the print widths. Moving a column means changing all of them.
std::vector<TVueTresorerie::TColonne> ColonnesBancaires() {
  return {{"Date", "", 70, 0},    {"n° facture", "", 100, 1}, {"n° pièce", "", 100, 1},
          {"Nature", "", 150, 0}, {"Libellé", "", 200, 0},    {"Crédit", "", 90, 1},
          {"Débit", "", 90, 1},   {"Position", "", 90, 1},    {".", "", 32, 2}};
}

// Serves both the grid and the printed list. The last column has no text; its mark is drawn apart.
std::string TexteBancaire(const TAffMouvementBancaire& L, int Colonne) {
  switch (Colonne) {
    case 0: return L.TexteDate;
    case 1: return L.TexteFacture;
    case 2: return L.NumeroPiece;
    case 3: return L.LibelleNature;
    case 4: return L.Libelle;
    case 5: return L.TexteEntree;
    case 6: return L.TexteSortie;
    case 7: return L.TextePosition;
    default: return {};
  }
}

}  // namespace

// TableBanque writes FTenue and FGardee while Table is being initialised. Members are initialised
// in the order of their declaration, so both must be declared before Table.
TFicheAffichageMouvementBancaire::TFicheAffichageMouvementBancaire(QWidget* AOwner)
    : TVueTresorerie(ColonnesBancaires(), 1, true, AOwner), Table(TableBanque(FTenue, FGardee)) {
  setObjectName(QStringLiteral("FicheAffichageMouvementBancaire"));
  // Totals start under Crédit; TextesTotaux gives the texts for this column and the next.
  PremiereColonneTotal = 5;
  ColonnesPieces = {1, 2};
  ColonnesEntieres = {3};
  FormCreate();
}

// The grid lets go of the table first, as the table may go on living after the grid.
TFicheAffichageMouvementBancaire::~TFicheAffichageMouvementBancaire() {
  FormDestroy();
  // The kept movements stay for the next view, without its selection.
  Table.ViderSelection();
}

void TFicheAffichageMouvementBancaire::FormCreate() {
  ListeMouvement = Grille;
  ListeMouvement->setObjectName(QStringLiteral("ListeMouvement"));
  InitialiserColonnes();
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnModifier, [this] { ModifierSelection(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnExporter, [this] { BtnExporterMouseUp(); });
}

void TFicheAffichageMouvementBancaire::FormDestroy() { ListeMouvement->SetTable(nullptr); }

void TFicheAffichageMouvementBancaire::InitialiserColonnes() {
  ListeMouvement->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeMouvement->Options = OG_Modification;
  ListeMouvement->SurSelection = [this](TKOVAListe*) { ListeMouvementSurSelection(); };
  ListeMouvement->SetTable(&Table);
}

// Modify needs a selection without any position row; delete needs one made entirely of account
// movements. With a sale's row selected, modify is on and delete is off. An empty selection turns
// both off.
void TFicheAffichageMouvementBancaire::ActualiserBoutons() {
  bool Position = false, Mouvements = Table.NombreSelectionnes() > 0;
  for (int i = 0; i < Table.NombreSelectionnes(); ++i) {
    const TAffMouvementBancaire* L = Table.LigneSelectionnee(i);
    Position = Position || L->EstPosition();
    Mouvements = Mouvements && L->Genre == TAffMouvementBancaire::GenreMouvement;
  }
  BtnModifier->setEnabled(Table.NombreSelectionnes() > 0 && !Position);
  BtnSupprimer->setEnabled(Mouvements);
}

void TFicheAffichageMouvementBancaire::Actualiser() {
  TKOVABase* B = BaseCourante();
  // Without a selected statement the rows stay as they were.
  if (const TReleveBancaire* R = B ? B->TableReleveBancaire->ReleveSelectionneN(0) : nullptr) {
    PanelTitre->setText(VersQString(CP(" Relevé de comptes de ") + R->Libelle));
    RemplirTable(*R);
  }
  // Run even without a statement, since the selection and the grid still have to agree with the
  // rows that stayed.
  ActualiserGrilles();
  ActualiserBoutons();
}

void TFicheAffichageMouvementBancaire::RemplirTable(const TReleveBancaire& R) {
  TKOVABase* B = BaseCourante();
  if (!B || !FGardee) {
    // The view's own table: the same statement of the same base is filled again, anything else
    // goes through ChangerReleve.
    if (R.Id == Table.IdReleve && Table.Source == B)
      Table.Remplir(false);
    else
      Table.ChangerReleve(&R);
    return;
  }
  TBanquesGardees& G = GardeEcran<TBanquesGardees>(*B);
  G.Pour(CleBanque(R), [] { return std::make_unique<TTableAffMouvementBancaire>(); });
  // Table is the object bound when the view was made, so the keeper's word is not enough: the rows
  // must also be those of this statement and this base.
  if (G.AJour(Table, *B) && Table.IdReleve == R.Id && Table.Source == B) {
    // A tick moves no posting, nor the books' stamp before the refresh
    // that follows it: the marks are read again.
    Table.RelirePointes();
    // The kept table lost its selection when the last view closed, so it is taken again from the
    // base.
    Table.SelectionnerSelonBase();
    return;
  }
  // Remplir is not told which statement to read, so the id is set before it. The keeper is told of
  // the fill once the rows are there.
  Table.IdReleve = R.Id;
  Table.Remplir(false);
  G.Rempli(Table, *B);
}

// The one place that says what a selected row stands for. No selection and a position row both
// give an empty piece, which the callers pass on as it is.
TVueTresorerie::TPiece TFicheAffichageMouvementBancaire::PieceChoisie() const {
  const TAffMouvementBancaire* L = Table.NombreSelectionnes() > 0 ? Table.LigneSelectionnee(0) : nullptr;
  if (!L || L->EstPosition()) return {};
  return {L->Vente(), L->Depense(), L->MouvementCompte()};
}

// The grid's choice goes into the table first, then a position row is dropped, and only then do
// the base and the buttons follow; in another order they would act on a row that does not count as
// selected.
void TFicheAffichageMouvementBancaire::ListeMouvementSurSelection() {
  SelectionnerLigneGrille(Table);
  // A position row is no piece: it stays unselected.
  if (Table.NombreSelectionnes() > 0 && Table.LigneSelectionnee(0)->EstPosition()) Table.ViderSelection();
  SelectionnerPieceBase(PieceChoisie());
  ActualiserBoutons();
}

void TFicheAffichageMouvementBancaire::BasculerPointe(int Ligne) {
  // The grid hands out its rows as const, but this one belongs to Table, which the view may
  // change.
  auto* L = const_cast<TAffMouvementBancaire*>(static_cast<const TAffMouvementBancaire*>(LigneGrille(Ligne)));
  if (!L || L->EstPosition()) return;
  L->SetPointe(L->Pointe ? 0 : 1);
  // The top row is noted before the refresh and scrolled back to after it, so the list does not
  // jump under the user. L should not be used past Actualiser, which may build the rows again.
  const int Haut = ListeMouvement->LigneHaut;
  Actualiser();
  if (Haut >= 0) ListeMouvement->DefilerVers(Haut, 0);
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFicheAffichageMouvementBancaire::DoubleClicCellule(int Colonne, int Ligne) {
  if (Colonne == ColonnePointe)
    BasculerPointe(Ligne);
  else
    ModifierSelection();
}

// Both are refreshed because an added or edited piece can change the list of statements as well as
// these rows.
void TFicheAffichageMouvementBancaire::ActualiserPere() {
  TableVues().Actualiser(TagListeReleveBancaire);
  Actualiser();
}

// Returns false, with nothing refreshed, when ModifierPiece reports no change, as the registered
// command expects an answer.
bool TFicheAffichageMouvementBancaire::ModifierSelection() {
  if (!ModifierPiece(PieceChoisie())) return false;
  ActualiserPere();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  return true;
}

void TFicheAffichageMouvementBancaire::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  TFicheMere* M = TFicheMere::Instance();
  const TCompteBancaire* C = B ? B->CompteBancaireCourant() : nullptr;
  // The tests go left to right: the entry form opens only with a current bank account and a main
  // form, and the refresh follows only if a movement was added. The journal is that of the base's
  // current account, not of the selected row.
  if (C && M && M->AjouterMouvementCompte(C->Journal())) ActualiserPere();
}

void TFicheAffichageMouvementBancaire::BtnSupprimerMouseUp() {
  SupprimerMouvement(Table, PieceChoisie().Mouvement, [this] { Actualiser(); });
}

std::string TFicheAffichageMouvementBancaire::TexteCellule(const TKOVAArticle& Ligne, int Colonne) const {
  return TexteBancaire(static_cast<const TAffMouvementBancaire&>(Ligne), Colonne);
}

// A position row has no piece, so its label runs as one band over the five columns from Date to
// Libellé. The amount columns, 5 to 7, keep their own texts.
TVueTresorerie::TStyleLigne TFicheAffichageMouvementBancaire::StyleLigne(const TKOVAArticle& Ligne) const {
  const auto& L = static_cast<const TAffMouvementBancaire&>(Ligne);
  TStyleLigne S;
  if (!L.EstPosition()) return S;
  S.Bande = true;
  S.ColonnesBande = 5;
  S.TexteBande = L.Libelle;
  S.Fond = JaunePale;
  return S;
}

// The 20 here is the width in which DessinerCelluleExtra centres the nature's icon; the two must
// stay equal or the text runs under the icon.
int TFicheAffichageMouvementBancaire::RetraitTexte(const TKOVAArticle& Ligne, int Colonne) const {
  return Colonne == 3 && !static_cast<const TAffMouvementBancaire&>(Ligne).EstPosition() ? 20 : 0;
}

std::vector<std::string> TFicheAffichageMouvementBancaire::TextesTotaux() const {
  return {FormaterMontant(Table.TotalEntree), FormaterMontant(Table.TotalSortie)};
}

// The check-off column's title is the check mark, centred.
bool TFicheAffichageMouvementBancaire::DessinerEnteteExtra(TKOVAListe* S, const QRect& Rect, int Colonne) {
  if (Colonne != ColonnePointe) return false;
  DessinerGlyphe(S, Rect, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
  return true;
}

void TFicheAffichageMouvementBancaire::DessinerCelluleExtra(TKOVAListe* S, const QRect& Rect, const TKOVAArticle& Ligne,
                                                            int Colonne) {
  const auto& L = static_cast<const TAffMouvementBancaire&>(Ligne);
  // The same three conditions decide the mark here, in SignatureCelluleExtra and in
  // ImprimerCelluleExtra, so screen, signature and paper agree.
  if (Colonne == ColonnePointe && L.Pointe && !L.EstPosition()) {
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && !A->GlyphCocheVerte.isNull()) {
      QRect R;
      CentrerImage(Rect, A->GlyphCocheVerte, R);
      S->Canvas()->drawPixmap(R, A->GlyphCocheVerte);
    }
    return;
  }
  // A row without nature, or whose icon is missing, shows its text alone.
  if (Colonne == 3)
    if (const TNaturePaiement* N = L.Nature()) {
      const QPixmap Icone = IconeNature(N->Icone);
      if (!Icone.isNull()) {
        QRect R;
        CentrerImage(QRect(Rect.left(), Rect.top(), 20, Rect.height()), Icone, R);
        S->Canvas()->drawPixmap(R, Icone);
      }
    }
}

// Puts into the signature what DessinerCelluleExtra draws beyond the text: ticked or not, and the
// nature's icon. Anything more drawn there has to be added here, or two different cells would have
// the same signature.
void TFicheAffichageMouvementBancaire::SignatureCelluleExtra(const TKOVAArticle& Ligne, int Colonne,
                                                             std::string& Signature) const {
  const auto& L = static_cast<const TAffMouvementBancaire&>(Ligne);
  if (Colonne == ColonnePointe) {
    Signature += L.Pointe && !L.EstPosition() ? '\1' : '\2';
    return;
  }
  if (Colonne == 3) SignatureIconeNature(L.Nature(), Signature);
}

void TFicheAffichageMouvementBancaire::ConfigurerImpression(TQRListe& Liste) {
  TKOVABase* B = BaseCourante();
  // The statement the screen shows, never one made for the print.
  const TReleveBancaire* R = Table.Source == B ? Table.Releve() : nullptr;
  // Without a statement the title is empty and the list is still set up.
  const std::string Titre =
      R ? "Mouvements bancaires du " + DateCourte(R->Debut) + " au " + DateCourte(R->Fin) : std::string();
  Liste.Donnees = &Table;
  Liste.SetAvecEntete(false);
  Liste.CouperTexte = false;
  Liste.SetTailleEnTete(8);
  Liste.SetTailleDetail(7);
  Liste.SetTitre(Titre);
  Liste.ReportTitle = VersQString(Titre);
  // One width per entry of ColonnesBancaires: the loop below reads as many as there are columns,
  // so a new column needs its width here. Nature and Libellé are narrower than on screen, 120 and
  // 160 for 150 and 200, which brings the total from 922 to 852.
  const int Largeurs[] = {70, 100, 100, 120, 160, 90, 90, 90, 32};
  for (size_t i = 0; i < Colonnes.size(); ++i) Liste.AjouterColonne(Largeurs[i], CP(Colonnes[i].Titre), {});
  // The page is laid out once all the columns are known and before RemplirImpression supplies the
  // rows.
  Liste.MiseEnPage();
  RemplirImpression(
      Liste, Table,
      [](const TKOVAArticle& A, int i) { return TexteBancaire(static_cast<const TAffMouvementBancaire&>(A), i); },
      [](int i) { return i == 0 || i == 3 || i == 4 ? 0
                         : i == ColonnePointe       ? 2
                                                    : 1; });
}

void TFicheAffichageMouvementBancaire::ImprimerCelluleExtra(TQRListe& L, const TKOVAArticle& Ligne, int Colonne) {
  const auto& M = static_cast<const TAffMouvementBancaire&>(Ligne);
  TFicheAffichage* A = TFicheAffichage::Instance();
  if (Colonne != ColonnePointe || !M.Pointe || M.EstPosition() || !A || A->GlyphCocheVerte.isNull()) return;
  TQRImage* Image = L.ImageColonne(Colonne);
  if (!Image) return;
  Image->Picture = A->GlyphCocheVerte.toImage();
  const int W = Image->Picture.width(), H = L.BandeDetail.Hauteur;
  // Centres the mark by its own width: in a column of 32, an image of 16 starts 8 from the
  // column's left edge. A wider image starts at the edge instead of spilling to the left.
  Image->SetBounds(L.Colonne(Colonne)->Gauche + std::max(0, (L.Colonne(Colonne)->Largeur - W) / 2), 0, W, H);
  // The image keeps its size, since the centring above was worked out from it.
  Image->Stretch = false;
  Image->Enabled = true;
}

// The caller owns the list, but the list reads its rows from Table, so it must not be used after
// the table is gone.
std::unique_ptr<TQRListe> TFicheAffichageMouvementBancaire::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  ConfigurerImpression(*Liste);
  return Liste;
}

// --- the view's procedures ---------------------------------------------------------------------------------

TFicheAffichageMouvementBancaire* FicheAffichageMouvementBancaire() {
  return EcranVue<TFicheAffichageMouvementBancaire>(TagMouvementBancaire);
}

// Ties the view's commands to its tag. Each function works on the view it is given, so nothing
// here refers to a particular instance.
void EnregistrerAffichageMouvementBancaire(TTableVues& Table) {
  TEcranVue<TFicheAffichageMouvementBancaire> E;
  E.Tag = TagMouvementBancaire;
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  E.Montrer = [](TFicheAffichageMouvementBancaire& V) { V.Actualiser(); };
  E.Actualiser = &TFicheAffichageMouvementBancaire::Actualiser;
  E.Imprimer = [](TFicheAffichageMouvementBancaire& V) { V.Imprimer(); };
  E.ModifierSelection = [](TFicheAffichageMouvementBancaire& V) { return V.ModifierSelection(); };
  E.SupprimerSelection = [](TFicheAffichageMouvementBancaire& V) { V.BtnSupprimerMouseUp(); };
  E.NombreSelectionnes = [](TFicheAffichageMouvementBancaire& V) { return V.Table.NombreSelectionnes(); };
  E.Largeur = [](TFicheAffichageMouvementBancaire& V) { return int32_t(V.LargeurNecessaire()); };
  EnregistrerEcran(Table, std::move(E));
}

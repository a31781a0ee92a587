/*
 * Shows the receipts of the period grouped by invoice, with their totals, commands, printing and
 * statistics. Table holds the rows, and the grid, the totals and the printed list read from it.
 * Most commands follow one path: change the base, refill Table, then call Rafraichir, which
 * redraws the grid and sets the buttons. The selection lives in the base's sale table: a click in
 * the grid is written there by SynchroniserSelection and read back by Rafraichir. Column numbers
 * come in two kinds, the shown position and the internal number, and Interne turns the first into
 * the second.
 */
#include "sales/ListeFacture.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Vente.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/AffichageFacture.h"
#include "sales/FactureVentes.h"
#include "sales/ClesAffichage.h"
#include "sales/PageFacture.h"
#include "sales/TotauxPeriode.h"
#include "shell/BoutonsListes.h"
#include "shell/ElementsListe.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// Identifies this screen in the table of views; registration and the procedures at the end of the
// file must use the same value.
constexpr int32_t TagListeFacture = 40100000;

// Used by both the grid and the printed list, so that heading rows look alike in the two.
const QColor& CouleurGroupeFacture() {
  static const QColor C = VersQColor(0xA6FFFF);
  return C;
}
// The background of subtotal rows when the list is sorted by sale date, where the text turns
// white.
const QColor& CouleurEnteteFacture() {
  static const QColor C = VersQColor(0x808080);
  return C;
}

// The sale number's column is widened when the grid's font needs it for
// eight digits.
int LargeurColonneFacture(int Interne, const QWidget* Grille = nullptr) {
  // Indexed by the internal column number, so the entries must follow that order whatever columns
  // are shown.
  static constexpr int Largeurs[NombreColonnesFacture] = {70, 60, 80, 20, 80, 70, 80, 80, 60, 80, 70, 90, 90};
  if (Interne == cfNumeroVente && Grille)
    return std::max(60, Grille->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10);
  return Largeurs[std::clamp(Interne, 0, NombreColonnesFacture - 1)];
}

// Writes a text that runs over several cells, one cell at a time: the whole text is laid out in
// Zone but clipped to the current cell, so the pieces join up once the neighbours are painted.
// LigneAvantX widens the clip to the left, which covers the separating line before the cell. The
// fill uses the painter's current brush, so the caller sets the background first.
void EcrireDansZoneFacture(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone,
                           int LigneAvantX) {
  QPainter* P = S->Canvas();
  const QRect Clip = Cellule.adjusted(-LigneAvantX, 0, 0, 0);
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(Texte, Zone, 0, 1, true);
  P->restore();
}

QPixmap ImagePointageFacture() { return GlypheProgramme(QStringLiteral("BMP_Point")); }

// A gift-box row has its own picture; another row takes its payment nature's icon, or an empty
// pixmap without a nature, which DessinerCellule leaves undrawn.
QPixmap ImageNatureFacture(const TAffFacture& L) {
  if (L.Genre == gafCoffret) return GlypheProgramme(QStringLiteral("BMP_COFFRET"));
  return L.NaturePaiement ? IconeNature(L.NaturePaiement->Icone) : QPixmap();
}

TKOVASpeedButton* BoutonCommandeFacture(QWidget* Parent, const char* Nom, const char* Texte, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  B->setFont(PoliceSaisie(13, true));
  return B;
}

TKOVASpeedButton* BoutonIconeFacture(QWidget* Parent, const char* Nom, const QPixmap& Glyphe, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, {}, Glyphe, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  return B;
}

// Runs the action for the left mouse button and ignores the others.
void SurRelacheFacture(TKOVASpeedButton* B, std::function<void()> Action) {
  B->OnMouseUp = [Action = std::move(Action)](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int) {
    if (Bouton == Qt::LeftButton) Action();
  };
}

}  // namespace

// Creates the widgets first, then connects them, and last restores the sort column and builds the
// grid columns. The sort column and the VAT setting must be in Table before CreerColonnes reads
// them.
TFicheListeFacture::TFicheListeFacture(QWidget* AOwner) : QWidget(AOwner) {
  PreparerFicheListe(this, QStringLiteral("FicheListeFacture"));
  setWindowTitle(QStringLiteral("Liste des recettes par facture"));

  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, {}, 0, true);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BtnModifierDates =
      BoutonCommandeFacture(PanelPrincipal, "BtnModifierDates", "Modifier les dates...", "Changer la période affichée");
  PanelBtnAffichage = new QWidget(PanelPrincipal);
  BtnAffFacture = BoutonCommandeFacture(PanelBtnAffichage, "BtnAffFacture", " Factures", "Afficher les factures");
  BtnAffFacture->SetGroupIndex(1);
  BtnAffFacture->SetAllowAllUp(true);

  ListeFacture = new TKOVAListe(PanelPrincipal);
  ListeFacture->setObjectName(QStringLiteral("ListeFacture"));
  ListeFacture->Options = OG_Modification;
  ListeFacture->AvecTri = true;
  ListeFacture->SetHauteurLigneDefaut(HauteurLigne);
  ListeFacture->SurSelection = [this](TKOVAListe*) { ListeFactureSurSelection(); };
  ListeFacture->SurMouseDown = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers Touches, int, int Ligne, int,
                                      int) { ListeFactureSurMouseDown(Touches, Ligne); };
  ListeFacture->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeFactureSurTriChange(Colonne); };
  ListeFacture->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int,
                                        int) { ListeFactureSurDoubleClick(Ligne); };
  ListeFacture->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { ListeFactureSurLeftTopGrilleChanged(); };

  ListeTotaux = LigneTotaux(PanelPrincipal, HauteurLigne);
  LabelTotaux = Libelle(PanelPrincipal, QStringLiteral("Totaux : "), 0, true);
  // The legend of the star after an invoice date, as it has always read.
  LabelDateEstimee = Libelle(PanelPrincipal, QStringLiteral("Date estilmée*"), 0, false);
  LabelDateEstimee->setObjectName(QStringLiteral("LabelDateEstimee"));

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  auto* Disposition = new QVBoxLayout(PanelAffichage);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  // Stays hidden until MontrerFactures is non-zero; Rafraichir decides its visibility afterwards.
  PanelAffichage->hide();

  PanelBouton = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonCommandeFacture(PanelBouton, "BtnAjouter", "Ajouter", "Ajouter une vente...");
  BtnModifier = BoutonCommandeFacture(PanelBouton, "BtnModifier", "Modifier", "Modifier la sélection");
  BtnSupprimer = BoutonCommandeFacture(PanelBouton, "BtnSupprimer", "Supprimer", "Supprimer la sélection");
  BtnPointer = BoutonCommandeFacture(PanelBouton, "BtnPointer", "Pointer", "Pointer");
  BtnToutExtraire =
      BoutonCommandeFacture(PanelBouton, "BtnToutExtraire", "Tout extraire", "annuler le filtre et tout afficher");
  BtnEnlever = BoutonCommandeFacture(PanelBouton, "BtnEnlever", "Masquer la sélection",
                                     "filtrer pour ne pas afficher la sélection");
  BtnStatistiques =
      BoutonIconeFacture(PanelBouton, "BtnStatistiques", GlypheStatistiques(), "afficher les statistiques...");
  BtnImprimer = BoutonIconeFacture(PanelBouton, "BtnImprimer", GlypheImprimer(), "Imprimer...");
  BtnPDF = BoutonIconeFacture(PanelBouton, "BtnPDF", GlypheProgramme(QStringLiteral("PRINTER")), "Exporter en PDF..");
  BtnExporter = BoutonIconeFacture(PanelBouton, "BtnExporter", GlypheExporter(), "Exporter vers...");

  SurRelacheFacture(BtnModifierDates, [this] { BtnModifierDatesMouseUp(); });
  SurRelacheFacture(BtnAffFacture, [this] { BtnAffichageMouseUp(); });
  SurRelacheFacture(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurRelacheFacture(BtnModifier, [this] { ModifierSelection(); });
  SurRelacheFacture(BtnSupprimer, [this] { SupprimerSelection(); });
  SurRelacheFacture(BtnPointer, [this] { PointerSelection(); });
  SurRelacheFacture(BtnToutExtraire, [this] { BtnToutExtraireMouseUp(); });
  SurRelacheFacture(BtnEnlever, [this] { BtnEnleverMouseUp(); });
  SurRelacheFacture(BtnStatistiques, [this] { BtnStatistiquesMouseUp(); });
  SurRelacheFacture(BtnImprimer, [this] { Imprimer(); });
  SurRelacheFacture(BtnPDF, [this] { BtnPDFMouseUp(); });
  SurRelacheFacture(BtnExporter, [this] { BtnExporterMouseUp(); });

  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->ColonneTriFacture;
  if (const TKOVABase* B = BaseOuverte()) Table.ReleveTVAAffiche = B->ReleveTVA != 0;
  CreerColonnes();
  ListeFacture->SetTable(&Table);
}

TFicheListeFacture::~TFicheListeFacture() {
  // The grid is a child widget that Qt deletes after this destructor's body has run, so it lets go
  // of Table here. The docked invoice is released before that.
  LibererFacture();
  ListeFacture->SetTable(nullptr);
}

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeFacture::CreerColonnes() {
  // Rebuilds the columns from what Table currently shows, so this must run again whenever that may
  // have changed. Loop index s is the shown position and i the internal column.
  const int N = Table.NombreColonnesAffichees();
  // The titles are kept in the screen because DessinerEntete passes pointers to these arrays at
  // each repaint.
  FTitres.assign(size_t(N), "");
  FSousTitres.assign(size_t(N), "");
  ListeFacture->SupprimerColonnes();
  for (int s = 0; s < N; ++s) {
    const int i = Interne(s);
    const TEnteteColonneFacture& E = EnteteColonneFacture(i);
    // The tick column gets a blank subtitle because DessinerEntete draws the tick picture there.
    FTitres[size_t(s)] = i == cfPointage ? "Vente" : E.Titre;
    FSousTitres[size_t(s)] = i == cfPointage ? " " : E.SousTitre;
    // Left empty except for the tick column, where a click toggles the tick and Continuer = false
    // stops the grid from going on with an edit.
    TEditionColonne Pointage;
    if (i == cfPointage)
      Pointage = [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        BasculerPointage(Ligne);
      };
    ListeFacture->AjouterColonne(
        U8(FTitres[size_t(s)]), U8(FSousTitres[size_t(s)]), LargeurColonneFacture(i, ListeFacture), LargeurColonneFacture(i, ListeFacture), 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, Pointage);
  }
  ListeFacture->SetNombreLignesFixes(2);
  ListeFacture->GenreSelection = TKOVAListe::Sel_MultiLigne;
  const int Tri = Table.ColonneTri;
  // A remembered sort column may no longer be shown: with 12 columns, position 12 gives -1, and
  // the lookup on the next line then has no column to mark.
  ListeFacture->ColonneTri = Tri >= 0 && Tri < N ? Tri : -1;
  if (TColonne* C = ListeFacture->Colonne(ListeFacture->ColonneTri)) C->EstColonneTri = 1;
  // Kept for PlacerTotaux and DessinerCellule, which need the shown position of the first amount
  // column.
  FPremiereColonneMontant = Table.IndexColonneAffichee(cfPercu);
  ListeTotaux->SupprimerColonnes();
  for (int k = 0; k < 2; ++k)
    ListeTotaux->AjouterColonne({}, {}, 90, 90, 0, {}, {},
                                [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); }, {},
                                {}, {});
}

// --- filling ---------------------------------------------------------------------------------------

void TFicheListeFacture::Actualiser() {
  TKOVABase* B = BaseOuverte();
  // The old selection is dropped from both the grid and Table before the rows are replaced;
  // Rafraichir then takes it again from the base.
  ListeFacture->ViderSelection();
  Table.ViderSelection();
  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->ColonneTriFacture;
  if (B)
    Table.Remplir(*B);
  else
    Table.Vider();
  // The columns come before Disposer, which measures the grid's total width to place everything
  // else.
  CreerColonnes();
  Rafraichir(true);
  Disposer();
}

QString TFicheListeFacture::TitrePeriode() const {
  const TKOVABase* B = BaseOuverte();
  if (!B) return {};
  return QStringLiteral(" Factures dont les dates sont comprises entre le ") +
         VersQString(DateCourte(B->DebutPeriode)) + QStringLiteral(" et le ") + VersQString(DateCourte(B->FinPeriode));
}

// Column 0 of the totals line is the amount received and column 1 the amount still unpaid,
// whatever their positions in the main grid.
QString TFicheListeFacture::TexteTotal(int Colonne) const {
  if (Colonne == 0) return VersQString(TexteMontant64(Table.TotalPercu));
  if (Colonne == 1) return VersQString(TexteMontant64(Table.TotalNonSolde));
  return {};
}

// Brings the whole screen in line with Table and the base without refilling the rows, so a caller
// that changed the data must call Table.Remplir first. AllerALaSelection is passed to the grid;
// the click path gives false, the commands give true.
void TFicheListeFacture::Rafraichir(bool AllerALaSelection) {
  TKOVABase* B = BaseOuverte();
  PanelTitre->setText(TitrePeriode());
  if (B) Table.SynchroniserSelection(*B);
  ListeFacture->Actualiser(AllerALaSelection);
  ListeTotaux->update();
  PanelAffichage->setVisible(MontrerFactures != 0);
  BtnAffFacture->SetDown(MontrerFactures != 0);
  const int n = Table.NombreVentesSelectionnees();
  if (MontrerFactures) {
    if (TFichePanelNavigation* Barre = PanelNavigation()) {
      // The bar is told the number of selected sales first, and its position is read back before
      // AfficherFacture runs.
      Barre->SetNombre(n);
      PositionNavigation = Barre->Position;
    }
    AfficherFacture();
  }
  BtnModifier->setEnabled(n > 0);
  BtnEnlever->setEnabled(n > 0);
  BtnSupprimer->setEnabled(n > 0);
  BtnPointer->setEnabled(n > 0);
  // Statistics exist for some sort columns, so the button follows the current one.
  BtnStatistiques->setEnabled(StatistiquesFacture(Table.GetColonneTri()));
  // Enabled while at least one sale is hidden: 40 visible out of 42 enables it, 42 out of 42 does
  // not.
  BtnToutExtraire->setEnabled(B && B->TableVente->NombreVisibles < B->TableVente->Nombre());
}

std::vector<TVente*> TFicheListeFacture::VentesSelectionnees() const {
  // In the order of the rows, each sale once; heading rows have none.
  std::vector<TVente*> V;
  if (Table.NombreSelectionnes() == 0) return V;
  std::set<const TVente*> Vues;
  for (int r = 0; r < Table.Nombre(); ++r) {
    const TAffFacture* L = Table.GetLigneTriee(r);
    // The insertion comes last in the test, so a sale is noted as seen on its first selected row
    // and not on an unselected one before it.
    if (L->Genre == gafSousTotal || !L->Vente || !Table.EstSelectionne(L->Id) || !Vues.insert(L->Vente).second)
      continue;
    V.push_back(L->Vente);
  }
  return V;
}

// --- selection -------------------------------------------------------------------------------------

void TFicheListeFacture::ListeFactureSurSelection() {
  // A new selection closes the invoice beside the list. MontrerFactures is cleared before
  // Disposer, so that the grid gets back the width reserved for the panel.
  MontrerFactures = 0;
  LibererFacture();
  Disposer();
  SynchroniserSelection();
}

void TFicheListeFacture::SynchroniserSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Heading rows are never selected.
  for (int k = ListeFacture->NombreLignesSelectionnees() - 1; k >= 0; --k) {
    // The walk goes from the last selected row to the first because deselecting a row shortens the
    // list that k indexes.
    const int Rang = ListeFacture->LigneSelection(k);
    const auto* L = dynamic_cast<const TAffFacture*>(ListeFacture->ArticleLigne(Rang));
    if (L && L->Genre == gafSousTotal) ListeFacture->DeselectionnerLigne(Rang);
  }
  TTableVente& Ventes = *B->TableVente;
  // The base's selection is emptied and rebuilt from the rows, then Rafraichir reads it back into
  // Table. Each sale is added once, even when several of its rows are selected.
  Ventes.ViderSelections();
  for (TVente* V : VentesSelectionnees()) Ventes.AjouterALaSelection(V);
  Rafraichir(false);
}

// A sale can have several selected rows. On a Ctrl-click on one of them the others are deselected,
// since VentesSelectionnees would otherwise still find the sale through them once the clicked row
// is released.
void TFicheListeFacture::ListeFactureSurMouseDown(Qt::KeyboardModifiers Touches, int Ligne) {
  if (!(Touches & Qt::ControlModifier) || !ListeFacture->EstLigneSelectionnee(Ligne)) return;
  const auto* Cliquee = dynamic_cast<const TAffFacture*>(ListeFacture->ArticleLigne(Ligne));
  if (!Cliquee || !Cliquee->Vente) return;
  // The ids are collected first because deselecting inside the loop would change the selection
  // being walked.
  std::vector<int32_t> Autres;
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffFacture* L = Table.GetLigneSelectionnee(i); L && L != Cliquee && L->Vente == Cliquee->Vente)
      Autres.push_back(L->Id);
  for (int32_t Id : Autres) Table.Deselectionner(Id);
}

void TFicheListeFacture::ListeFactureSurTriChange(int Colonne) {
  TKOVABase* B = BaseOuverte();
  // Colonne is a shown position. It is kept in the main window, from which the constructor and
  // Actualiser restore it.
  if (TFicheMere* M = TFicheMere::Instance()) M->ColonneTriFacture = Colonne;
  if (B) Table.SetColonneTri(*B, Colonne);
  // StatistiquesFacture expects the internal number, hence the conversion of the shown position.
  BtnStatistiques->setEnabled(StatistiquesFacture(Table.IndexColonneInterne(Colonne)));
  ListeTotaux->update();
}

void TFicheListeFacture::ListeFactureSurDoubleClick(int Ligne) {
  // Ligne counts the header rows, so with two of them rows 0 and 1 do nothing.
  if (Ligne >= ListeFacture->NombreLignesFixes()) ModifierSelection();
}

void TFicheListeFacture::ListeFactureSurLeftTopGrilleChanged() { PlacerTotaux(); }

void TFicheListeFacture::BasculerPointage(int Ligne) {
  TKOVABase* B = BaseOuverte();
  // Ligne is a rank among the sorted rows, without the header rows.
  const TAffFacture* L = Table.GetLigneTriee(Ligne);
  if (!B || !L || L->Genre == gafSousTotal) return;
  // A sale row names its sale by its number.
  TVente* V = L->Vente ? L->Vente : B->TableVente->ChercherParNumero(L->NumeroVente);
  if (!V) return;
  B->TableVente->AjouterALaSelection(V);
  // The tick belongs to the sale, not to the row, so the other rows of that sale follow once Table
  // is refilled.
  V->Coche = V->Coche ? 0 : 1;
  B->SetModifie(false);
  // The rows carry their own tick flag and must be filled again before the redraw; L should not be
  // read after this point.
  Table.Remplir(*B);
  Rafraichir(true);
}

// --- the invoices beside the list ------------------------------------------------------------------

void TFicheListeFacture::RelireLignes(TKOVABase& Base) {
  // Reads the rows again while an invoice stays docked. It does not go through Rafraichir, which
  // would also display the invoice again.
  Table.Remplir(Base);
  Table.SynchroniserSelection(Base);
  ListeFacture->Actualiser(true);
  ListeTotaux->update();
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeFacture::SupprimerSelection() {
  // The callback releases the docked invoice and clears VenteCourante, so that neither goes on
  // pointing to a deleted sale. When SupprimerVentesChoisies answers false, the list is left as it
  // is.
  TKOVABase* B = BaseOuverte();
  if (!B || !SupprimerVentesChoisies(*B, VentesSelectionnees(), [this] {
        LibererFacture();
        VenteCourante = nullptr;
      }))
    return;
  Table.Remplir(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

void TFicheListeFacture::PointerSelection() {
  TKOVABase* B = BaseOuverte();
  // A false answer means there is nothing to show again, so the rows are not refilled.
  if (!B || !PointerVentes(VentesSelectionnees())) return;
  Table.Remplir(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

void TFicheListeFacture::BtnEnleverMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // The sale of each selected line row (a heading row has none).
  std::vector<TVente*> Cachees;
  // The test on Genre relies on the order of the enumeration: kinds placed before gafPaiement are
  // passed over.
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffFacture* L = Table.GetLigneSelectionnee(i); L && L->Genre >= gafPaiement && L->Vente)
      Cachees.push_back(L->Vente);
  // Sales are hidden after the walk over the selection has ended. One found through two rows is in
  // the list twice, and hiding it again changes nothing.
  for (TVente* V : Cachees) V->SetVisible(false);
  Table.Remplir(*B);
  Rafraichir(true);
}

void TFicheListeFacture::BtnToutExtraireMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Undoes the hiding made by BtnEnleverMouseUp by making the sales visible again, then fills the
  // rows anew.
  B->TableVente->AfficherTout();
  Table.Remplir(*B);
  Rafraichir(true);
}

void TFicheListeFacture::BtnModifierDatesMouseUp() {
  if (!BaseOuverte() || !SaisirDatesAffichage()) return;
  // The base is asked for again after the dialog instead of keeping a pointer from before it.
  if (TKOVABase* Apres = BaseOuverte()) Table.Remplir(*Apres);
  Rafraichir(true);
}

void TFicheListeFacture::BtnAjouterMouseUp() {
  // The service may not be installed, in which case the function is empty; that, or a false
  // answer, leaves the list untouched.
  const auto& Ajouter = ServicesEcrans().AjouterVente;
  if (!BaseOuverte() || !Ajouter || !Ajouter()) return;
  LibererFacture();
  Actualiser();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

// Answers true only when the service reported a change. The selection tested is the one in the
// base, which SynchroniserSelection keeps in step with the rows. After a change the docked invoice
// is released before the list is rebuilt.
bool TFicheListeFacture::ModifierSelection() {
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  TKOVABase* B = BaseOuverte();
  if (!B || B->TableVente->NombreSelectionnes() == 0 || !Modifier) return false;
  if (!Modifier()) return false;
  LibererFacture();
  Actualiser();
  if (TKOVABase* Apres = BaseOuverte()) Apres->SetModifie(false);
  return true;
}

void TFicheListeFacture::BtnExporterMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 0;
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

// Without an open base the period is 0 to 0 and the title is empty. The data come from the rows in
// Table, so the graph covers what the list holds.
void TFicheListeFacture::RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const {
  const TKOVABase* B = BaseOuverte();
  Graphe.Debut = B ? B->DebutPeriode : 0;
  Graphe.Fin = B ? B->FinPeriode : 0;
  Titre = B ? "Evolution des recettes du : " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode) +
                  " par date facture."
            : std::string();
  AjouterFacturesPourStat(Table, Graphe);
}

void TFicheListeFacture::BtnStatistiquesMouseUp() {
  // The same test as the one that enables the button, repeated so that a call from elsewhere does
  // nothing for a column without statistics.
  if (!StatistiquesFacture(Table.GetColonneTri())) return;
  TTableGraphe Graphe;
  std::string Titre;
  RemplirStatistiques(Graphe, Titre);
  AfficherStatistiques(Titre, MasqueTousGraphes, &Graphe, this);
}

void TFicheListeFacture::ToutSelectionner() {
  // Starts after the header rows, which the grid counts as rows. Subtotal rows are selected here
  // too, and SynchroniserSelection takes them out again.
  for (int r = ListeFacture->NombreLignesFixes(); r < ListeFacture->NombreLignes(); ++r)
    ListeFacture->SelectionnerLigne(r);
  SynchroniserSelection();
}

// --- printing --------------------------------------------------------------------------------------

void TFicheListeFacture::Imprimer() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  // Set for the preview; the PDF export uses the report as PreparerImpression returns it.
  Liste->CouperTexte = false;
  Apercu(*Liste, this);
}

void TFicheListeFacture::BtnPDFMouseUp() {
  // Passes a function instead of a finished report, so ExporterPDF has one built when it asks for
  // it.
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

// Builds the report but copies no rows: they are read from Table as the report asks for them.
// Table must therefore stay unchanged, and this screen alive, until the report has been produced.
std::unique_ptr<TQRListe> TFicheListeFacture::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  L.Donnees = &Table;
  L.SetTailleEnTete(8);
  L.SetTailleDetail(7);
  std::string Titre;
  if (const TKOVABase* B = BaseOuverte())
    Titre = "Recettes par factures du " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode);
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  struct TColonneImprimee {
    int Interne;
    int Largeur;
    const char* Entete;
  };
  // The order and widths of the printed columns, independent of those on the screen. Each entry
  // names its internal column.
  static constexpr TColonneImprimee Modele[] = {
      {cfDateVente, 60, "date vente"},       {cfNumeroVente, 60, "n°vente"},     {cfNom, 70, "Nom"},
      {cfPointage, 20, "."},                 {cfDateFacture, 60, "date facture"}, {cfNumeroFacture, 60, "n°facture"},
      {cfDatePaiement, 60, "date paiement"}, {cfPiece, 60, "n°pièce"},            {cfNature, 80, "nature"},
      {cfReleveBancaire, 70, "Relevé bq."},  {cfReleveTVA, 70, "Relevé TVA"},     {cfPercu, 70, "perçu"},
      {cfNonSolde, 70, "non soldé"},
  };
  std::vector<int> Colonnes;
  for (const TColonneImprimee& C : Modele) {
    if (C.Interne == cfReleveTVA && !Table.ReleveTVAAffiche) continue;
    std::string Total;
    if (C.Interne == cfPercu) Total = TexteMontant64(Table.TotalPercu);
    if (C.Interne == cfNonSolde) Total = TexteMontant64(Table.TotalNonSolde);
    L.AjouterColonne(C.Largeur, CP(C.Entete), Total);
    // Remembers which internal column stands at each printed position. Without the VAT column,
    // cfPercu moves from position 11 to 10, so ImprimerLigne cannot count on fixed positions.
    Colonnes.push_back(C.Interne);
  }
  L.MiseEnPage();
  // Shared by the two callbacks, which outlive this method, so it cannot be a local variable.
  auto Compteur = std::make_shared<int>(0);
  // Going back to row 0 before each run lets the same report be produced more than once.
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  // The callback holds a reference to the report that owns it. Moving the unique_ptr to the caller
  // does not move the report, so the reference remains valid.
  L.SurBesoinDonnees = [this, &L, Compteur, Colonnes](bool& Suite) {
    const int Rangs = Table.Nombre();
    // With 200 rows, row 50 sets the progress to 25. The call after the last row sets Suite to
    // false, which ends the report, and the progress to 100.
    Suite = *Compteur < Rangs;
    if (Suite) ImprimerLigne(L, *Compteur, Colonnes);
    L.Progression = Suite ? *Compteur * 100 / std::max(1, Rangs) : 100;
    ++*Compteur;
  };
  return Liste;
}

void TFicheListeFacture::ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) {
  const TAffFacture* Ligne = Table.GetLigneTriee(Rang);
  if (!Ligne) return;
  // The code below switches on bold, italic, frames and pictures and never switches them off, so
  // it relies on this call to reset the cells of the previous row.
  L.InitialiserLigne();
  const int HauteurCellule = L.BandeDetail.Hauteur - 2;
  const bool Entete = Ligne->Genre == gafSousTotal || Ligne->Genre == gafVente;
  const bool Gris = Ligne->Genre == gafSousTotal && Table.GetColonneTri() == cfDateVente;
  // The left edge of the received column limits the heading's label. The full width is the
  // fallback when that column is not printed.
  int GauchePercu = L.LargeurTotale();
  for (int c = 0; c < int(Colonnes.size()); ++c)
    if (Colonnes[size_t(c)] == cfPercu) GauchePercu = L.Colonne(c)->Gauche;
  for (int c = 0; c < int(Colonnes.size()); ++c) {
    const int i = Colonnes[size_t(c)];
    TQRLabel* Cellule = L.LabelColonne(c);
    if (Entete) {
      Cellule->Font.setBold(true);
      if (Gris) Cellule->CouleurPolice = Qt::white;
      if (c == 0) {
        // The label over a band as wide as the row; the columns before the
        // amounts are left out.
        Cellule->AutoSize = false;
        // The label stops 5 before the received amount: with a first column at 0 and the amount at
        // 700, it starts at 1 and is 694 wide.
        Cellule->SetBounds(L.Colonne(0)->Gauche + 1, 1, std::max(0, GauchePercu - 5 - L.Colonne(0)->Gauche - 1),
                           HauteurCellule);
        Cellule->SetCaption(VersQString(Ligne->Libelle));
        TQRShape* Bande = L.CadreColonne(c);
        const QColor& Fond = Gris ? CouleurEnteteFacture() : CouleurGroupeFacture();
        Bande->Pen = QPen(Fond);
        Bande->Brush = QBrush(Fond);
        // The band spans the full row, amounts included, although it is the frame of the first
        // column.
        Bande->SetBounds(L.Colonne(0)->Gauche, 0, L.LargeurTotale(), L.BandeDetail.Hauteur);
        Bande->Enabled = true;
        continue;
      }
      // In a heading row the label already covers these columns. The test relies on the amounts
      // having the highest internal numbers.
      if (i < cfPercu) continue;
    } else if (Ligne->MontantNonSolde > 0) {
      // A row with an amount still unpaid is set in italics, as DessinerCellule does on the
      // screen.
      Cellule->Font.setItalic(true);
    }
    if (i == cfPointage) {
      if (Ligne->Pointee) {
        TQRImage* Image = L.ImageColonne(c);
        Image->Picture = ImagePointageFacture().toImage();
        const int W = Image->Picture.width(), H = Image->Picture.height();
        // Centres the picture in its column: 12 wide in a column of 20 gives an offset of 4, and
        // one wider than the column starts at its left edge. The height is limited to that of the
        // band.
        Image->SetBounds(L.Colonne(c)->Gauche + std::max(0, (L.Colonne(c)->Largeur - W) / 2), 0, W,
                         std::min(H, L.BandeDetail.Hauteur));
        Image->Enabled = true;
      }
      continue;
    }
    Cellule->AutoSize = false;
    Cellule->Alignment = taRightJustify;
    Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.Colonne(c)->Largeur - 6, HauteurCellule);
    // The nature's name stands for its picture.
    L.SetTexteColonne(c, Ligne->TexteColonne(i));
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeFacture::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const int i = Interne(Colonne);
  // The tick column shows the tick picture instead of a subtitle.
  if (Ligne == 1 && i == cfPointage) {
    S->DessinerImage(ImagePointageFacture(), Rect, false);
    return;
  }
  if (Ligne == 0 && (i == cfReleveBancaire || i == cfReleveTVA)) {
    // "Relevé" over each of its columns.
    S->EcrireTexte(QStringLiteral("Relevé"), Rect, 2, 1, true);
    return;
  }
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
}

void TFicheListeFacture::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The painter's row starts at 0 on the first data row, while the grid's own functions count the
  // header rows: with two of them, row 0 here is row 2 there.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffFacture*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  const bool Titre = L->Genre == gafSousTotal || L->Genre == gafVente;
  const bool Gris = L->Genre == gafSousTotal && Table.GetColonneTri() == cfDateVente;
  // A selected heading keeps the colours the grid has already set, so that the selection stays
  // visible.
  if (Titre && !S->EstLigneSelectionnee(Rang)) {
    const QColor& Fond = Gris ? CouleurEnteteFacture() : CouleurGroupeFacture();
    P->fillRect(Rect, Fond);
    // EcrireDansZoneFacture fills with the current brush, so the brush must take the row's colour
    // as well.
    P->setBrush(Fond);
    P->setPen(Gris ? Qt::white : Qt::black);
  }
  QFont Police = P->font();
  if (Titre) Police.setBold(true);
  if (!Titre && L->MontantNonSolde > 0) Police.setItalic(true);
  P->setFont(Police);
  // A heading with a label does not stop here when it is a subtotal: its label runs across the
  // tick column and is painted further down.
  if (i == cfPointage && (!Titre || L->Genre == gafVente || L->Libelle.empty())) {
    if (L->Pointee) S->DessinerImage(ImagePointageFacture(), Rect, false);
    return;
  }
  if (Titre && (L->Genre == gafSousTotal ? i < cfPercu : i <= cfNom)) {
    // The label once: a sale row's over the sale's columns, a heading's up
    // to the last column before the amounts.
    const int De = Table.IndexColonneAffichee(cfDateVente);
    const int A = L->Genre == gafSousTotal ? FPremiereColonneMontant - 1 : Table.IndexColonneAffichee(cfNom);
    // The first cell of the span has no separating line to cover, so it passes 0; the following
    // ones pass 1.
    EcrireDansZoneFacture(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, De, A), Colonne > De ? 1 : 0);
    return;
  }
  // An ordinary row shows the nature as a picture, and the cell stays blank when there is none.
  // Heading rows go on to the text below.
  if (i == cfNature && !Titre) {
    const QPixmap Image = ImageNatureFacture(*L);
    if (!Image.isNull()) S->DessinerImage(Image, Rect, false);
    return;
  }
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, i >= cfPercu ? 1 : 0, 1, true);
}

void TFicheListeFacture::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  DessinerTotalPeriode(S, Rect, TexteTotal(Colonne));
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeFacture::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

void TFicheListeFacture::Disposer() {
  // Places everything from the size of the main panel. The grid must be set before PlacerTotaux
  // and PlacerBoutons, which read its geometry.
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int LargeurDates = BtnModifierDates->fontMetrics().horizontalAdvance(BtnModifierDates->Caption()) + 16;
  PanelBtnAffichage->setGeometry(std::max(0, W - 92), 0, 92, HauteurTitre);
  BtnAffFacture->setGeometry(0, 0, 92, HauteurTitre);
  // With a panel 1000 wide and a button of 150, the button starts at 754 and the title gets 750.
  BtnModifierDates->setGeometry(std::max(0, W - 92 - 4 - LargeurDates), 0, LargeurDates, HauteurTitre);
  PanelTitre->setGeometry(2, 0, std::max(0, BtnModifierDates->x() - 4), HauteurTitre);

  const int HauteurTotaux = ListeTotaux->HauteurTotale();
  const int HauteurListe = std::max(0, H - HauteurTotaux - 81);
  // A grid taller than its room will show a vertical scroll bar, so 16 is added to the wanted
  // width to keep it off the last column.
  const bool Barre = ListeFacture->HauteurTotale() > HauteurListe;
  const int Voulue = ListeFacture->LargeurTotale() + (Barre ? 16 : 0);
  // The grid takes the width of its columns unless the panel is too narrow. Room for the invoice
  // is set aside while MontrerFactures is set; otherwise a panel of 1000 leaves at most 996.
  const int Largeur = std::max(0, std::min(Voulue, W - (MontrerFactures ? LargeurPanelAffichage : 0) - 4));
  ListeFacture->setGeometry(2, 24, Largeur, HauteurListe);
  // Takes the width left over by the grid, which may be more than LargeurPanelAffichage when the
  // columns are narrow.
  PanelAffichage->setGeometry(2 + Largeur + 2, 24, std::max(0, W - Largeur - 6), std::max(0, H - 24 - HauteurBoutons));
  PlacerTotaux();
  PanelBouton->setGeometry(0, H - HauteurBoutons, W, HauteurBoutons);
  PlacerBoutons();
}

void TFicheListeFacture::PlacerTotaux() {
  // Run again at each scroll, because the totals must stay under the amount columns.
  const TPlaceTotaux T = PlaceTotaux(*ListeFacture, FPremiereColonneMontant);
  // 180 is the width of the two total columns of 90; less is used when the amount columns are
  // partly out of view.
  ListeTotaux->setGeometry(T.Gauche, T.Haut, std::max(0, std::min(180, T.Droite - T.Gauche)),
                           ListeTotaux->HauteurTotale());
  // The amount columns out of the grid's view: their totals with them.
  const bool Visibles = T.Gauche < T.Droite;
  ListeTotaux->setVisible(Visibles);
  const int LargeurLibelle = PlacerLibelleTotaux(*LabelTotaux, T);
  const int LargeurLegende = LabelDateEstimee->fontMetrics().horizontalAdvance(LabelDateEstimee->text()) + 2;
  LabelDateEstimee->setGeometry(2, T.Haut + 4, LargeurLegende, LabelDateEstimee->sizeHint().height());
  // The caption is hidden when it would touch the legend at the left. With a legend of 90, it
  // needs to start at 96 or further.
  LabelTotaux->setVisible(Visibles && T.Gauche - 4 - LargeurLibelle >= 2 + LargeurLegende + 4);
}

void TFicheListeFacture::PlacerBoutons() {
  const int Gauche = ListeFacture->geometry().left();
  BtnAjouter->setGeometry(Gauche, 9, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 9, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 9, 100, 22);
  BtnPointer->setGeometry(Gauche + 306, 9, 100, 22);
  const auto LargeurPropre = [](TKOVASpeedButton* B) { return B->fontMetrics().horizontalAdvance(B->Caption()) + 16; };
  const int LExtraire = LargeurPropre(BtnToutExtraire);
  BtnToutExtraire->setGeometry(Gauche + 408, 9, LExtraire, 22);
  BtnEnlever->setGeometry(Gauche + 410 + LExtraire, 9, LargeurPropre(BtnEnlever), 22);
  // The four icon buttons take 166 with their gaps of 2. They end at the grid's right edge, or
  // further right when the grid is narrow, so that they stay at least 4 clear of BtnEnlever. The +
  // 1 is there because QRect::right() is the last pixel inside.
  const int Droite = std::max(ListeFacture->geometry().right() + 1, BtnEnlever->geometry().right() + 1 + 4 + 166);
  BtnStatistiques->setGeometry(Droite - 166, 1, 40, 40);
  BtnImprimer->setGeometry(Droite - 124, 1, 40, 40);
  BtnPDF->setGeometry(Droite - 82, 1, 40, 40);
  BtnExporter->setGeometry(Droite - 40, 1, 40, 40);
}

// --- the four procedures ---------------------------------------------------------------------------

void AfficherListeFacture(QWidget* Panneau) { TableVues().Afficher(TagListeFacture, Panneau); }
void LibererListeFacture() { TableVues().Liberer(TagListeFacture); }
void ActualiserListeFacture() { TableVues().Actualiser(TagListeFacture); }
void RetaillerListeFacture() { TableVues().Retailler(TagListeFacture); }

TFicheListeFacture* FicheListeFacture() { return EcranVue<TFicheListeFacture>(TagListeFacture); }

// Describes this screen to the table of views: what to do when it is shown, released or refreshed,
// and which methods answer the main menu.
void EnregistrerListeFacture(TTableVues& Table) {
  TEcranVue<TFicheListeFacture> E;
  E.Tag = TagListeFacture;
  E.Montrer = [](TFicheListeFacture& L) {
    if (TFichePanelNavigation* N = AfficherPanelNavigation(L.PanelAffichage))
      N->SurChangement = [](QObject*) {
        // The screen is looked up when the event fires instead of being captured, so an event
        // arriving once the screen is gone finds null and does nothing.
        if (TFicheListeFacture* Liste = FicheListeFacture()) Liste->SurNavigation();
      };
  };
  E.Liberer = [](TFicheListeFacture& L) {
    // The invoice goes first, then the navigation bar shown in this screen's panel, and last the
    // planning is moved to the selection.
    L.LibererFacture();
    FermerPanelNavigation();
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
  };
  E.Actualiser = &TFicheListeFacture::Actualiser;
  // The main menu's CmdImprimer, CmdModifier, CmdSupprimer and
  // CmdToutSelectionner.
  E.Imprimer = &TFicheListeFacture::Imprimer;
  E.ModifierSelection = &TFicheListeFacture::ModifierSelection;
  E.SupprimerSelection = &TFicheListeFacture::SupprimerSelection;
  E.ToutSelectionner = &TFicheListeFacture::ToutSelectionner;
  E.NombreSelectionnes = &TFicheListeFacture::NombreSelectionnes;
  EnregistrerEcran(Table, std::move(E));
}

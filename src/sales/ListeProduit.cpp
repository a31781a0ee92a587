/*
 * Shows the sold item lines of the accounting period in a sortable grid, with totals, command
 * buttons and an optional invoice panel beside it. Commands act on the open base, refill Table
 * with Remplir, then call Rafraichir, which copies the table and flags onto the controls; Disposer
 * only places them. The selection exists in both the display table and the base's sale table, and
 * SynchroniserSelection carries it from the first to the second. Columns have a full number (the
 * cpd constants) and a shown number that skips hidden ones; Interne turns the second into the
 * first. Printing walks the same table through callbacks.
 */
#include "sales/ListeProduit.h"

#include <QCheckBox>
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
#include "model/Vente.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "reports/Unites.h"
#include "sales/AffichageFacture.h"
#include "sales/FactureVentes.h"
#include "sales/ClesAffichage.h"
#include "sales/PageFacture.h"
#include "sales/TotauxPeriode.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// Registration and the show, release, refresh and resize procedures below all use this tag to
// reach the same screen, so they must keep sharing it.
constexpr int32_t TagListeProduit = 40300000;

// The columns of the full numbering.
constexpr int cpdDate = 0;
constexpr int cpdNumero = 1;
constexpr int cpdNom = 2;
constexpr int cpdPointage = 3;
constexpr int cpdPartenaire = 4;
constexpr int cpdPrestation = 5;
constexpr int cpdCode = 6;
constexpr int cpdLibelle = 7;
constexpr int cpdTaux = 8;
constexpr int cpdQuantite = 9;
constexpr int cpdUnite = 10;
// First of six consecutive amount columns, reached as cpdBrut + 0 to cpdBrut + 5, that is 11 to
// 16, which is why cpdSoldee is 17. The totals arrays in TexteTotal and PreparerImpression are
// indexed by the distance from cpdBrut, so their order must follow these columns.
constexpr int cpdBrut = 11;
constexpr int cpdSoldee = 17;

// Converted once, on the first call, then shared by the screen painting and the printout so that
// group rows look alike in both.
const QColor& CouleurGroupeProduit() {
  static const QColor C = VersQColor(0xA6FFFF);
  return C;
}
const QColor& CouleurEnteteProduit() {
  static const QColor C = VersQColor(0x808080);
  return C;
}

// The sale number's column is widened when the grid's font needs it for
// eight digits.
int LargeurColonneProduit(int Interne, const QWidget* Grille = nullptr) {
  // Indexed by full number, not by shown position: entry 0 gives 70 for the date, entry 3 gives 20
  // for the mark, entry 17 gives 70 for the settled column. Inserting a column means shifting this
  // list with the constants.
  static constexpr int Largeurs[NombreColonnesProduit] = {70, 60, 80, 20, 80, 150, 70, 180, 50,
                                                          30, 90, 90, 90, 90, 90, 90, 90, 70};
  if (Interne == cpdNumero && Grille)
    return std::max(60, Grille->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10);
  // A number out of range takes the nearest end instead of reading outside the array: -1 gives the
  // date's 70.
  return Largeurs[std::clamp(Interne, 0, NombreColonnesProduit - 1)];
}

// 0 left, 1 right, 2 centred.
int AlignementProduit(int Interne) {
  // Whatever is not listed goes right: the sale number, the code, the rate, the quantity, the unit
  // price and the amounts.
  switch (Interne) {
    case cpdDate:
    case cpdNom:
    case cpdPartenaire:
    case cpdPrestation:
    case cpdLibelle: return 0;
    case cpdPointage:
    case cpdSoldee: return 2;
    default: return 1;
  }
}

// Writes a text laid out over a zone of several columns but lets only the part inside one cell
// through. Cells are painted one at a time, so each draws its own slice of the same text and the
// slices join into one continuous label. The background is filled with the painter's current
// brush, which the caller must have set beforehand.
void EcrireDansZoneProduit(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone,
                           int LigneAvantX) {
  QPainter* P = S->Canvas();
  // LigneAvantX pushes the clip to the left of the cell, so that the strip between it and the
  // previous cell is filled too and the label is not cut there.
  const QRect Clip = Cellule.adjusted(-LigneAvantX, 0, 0, 0);
  // The clip has to be undone by the matching restore, otherwise the cells painted next would stay
  // confined to this one.
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(Texte, Zone, 0, 1, true);
  P->restore();
}

QPixmap ImagePointageProduit() { return GlypheProgramme(QStringLiteral("BMP_Point")); }
QPixmap ImageSoldeeProduit(bool Soldee) {
  return GlypheProgramme(Soldee ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE"));
}

TKOVASpeedButton* BoutonCommandeProduit(QWidget* Parent, const char* Nom, const char* Texte, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  B->setFont(PoliceSaisie(13, true));
  return B;
}

TKOVASpeedButton* BoutonIconeProduit(QWidget* Parent, const char* Nom, const QPixmap& Glyphe, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, {}, Glyphe, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  return B;
}

// Runs the action on release of the left button and ignores the other buttons. The handler keeps
// its own copy of the action, so a temporary lambda can be passed in.
void SurRelacheProduit(TKOVASpeedButton* B, std::function<void()> Action) {
  B->OnMouseUp = [Action = std::move(Action)](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int) {
    if (Bouton == Qt::LeftButton) Action();
  };
}

}  // namespace

// The controls are created first, then the options are copied into Table, then the columns are
// built from those options, and the table is attached to the grid last. CreerColonnes needs both
// the grid and the options, so this order matters.
TFicheListeProduit::TFicheListeProduit(QWidget* AOwner) : QWidget(AOwner) {
  PreparerFicheListe(this, QStringLiteral("FicheListeProduit"));
  setWindowTitle(QStringLiteral("Liste des produits"));

  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, {}, 0, true);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BtnDates = BoutonCommandeProduit(PanelPrincipal, "BtnDates", "Modifier les dates...", "Changer la période affichée");
  PanelBtnAffichage = new QWidget(PanelPrincipal);
  BtnAffFacture = BoutonCommandeProduit(PanelBtnAffichage, "BtnAffFacture", " Factures", "Afficher les factures");
  // A group of one button that may also be up behaves as a toggle. Rafraichir sets its state again
  // from MontrerFactures.
  BtnAffFacture->SetGroupIndex(1);
  BtnAffFacture->SetAllowAllUp(true);

  ListePrestation = new TKOVAListe(PanelPrincipal);
  ListePrestation->setObjectName(QStringLiteral("ListePrestation"));
  ListePrestation->Options = OG_Modification;
  ListePrestation->AvecTri = true;
  ListePrestation->SetHauteurLigneDefaut(HauteurLigne);
  ListePrestation->SurSelection = [this](TKOVAListe*) { ListePrestationSurSelection(); };
  ListePrestation->SurMouseDown = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers Touches, int, int Ligne,
                                         int, int) { ListePrestationSurMouseDown(Touches, Ligne); };
  ListePrestation->SurTriChange = [this](TKOVAListe*, int Colonne) { ListePrestationSurTriChange(Colonne); };
  ListePrestation->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int,
                                           int) { ListePrestationSurDoubleClick(Ligne); };
  ListePrestation->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) {
    ListePrestationSurLeftTopGrilleChanged();
  };

  ListeTotaux = LigneTotaux(PanelPrincipal, HauteurLigne);
  LabelTotaux = Libelle(PanelPrincipal, QStringLiteral("Totaux : "), 0, true);
  CBAvecTaxe = new QCheckBox(QStringLiteral("afficher les taxes de séjours"), PanelPrincipal);
  CBAvecTaxe->setObjectName(QStringLiteral("CBAvecTaxe"));
  // Uses clicked and not toggled: the setChecked in Rafraichir emits toggled but never clicked, so
  // refreshing the box from the stored setting does not start another reload.
  connect(CBAvecTaxe, &QCheckBox::clicked, this, [this] { CBAvecTaxeMouseUp(); });

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  // Without margins or spacing, what is placed in the panel later fills it to the edges.
  // EnregistrerListeProduit hands this panel to the navigation bar.
  auto* Disposition = new QVBoxLayout(PanelAffichage);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  PanelAffichage->hide();

  PanelBouton = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonCommandeProduit(PanelBouton, "BtnAjouter", "Ajouter", "Ajouter une vente...");
  BtnModifier = BoutonCommandeProduit(PanelBouton, "BtnModifier", "Modifier", "Modifier la sélection");
  BtnSupprimer = BoutonCommandeProduit(PanelBouton, "BtnSupprimer", "Supprimer", "Supprimer la sélection");
  BtnPointer = BoutonCommandeProduit(PanelBouton, "BtnPointer", "Pointer", "Pointer");
  BtnToutExtraire =
      BoutonCommandeProduit(PanelBouton, "BtnToutExtraire", "Tout extraire", "annuler le filtre et tout afficher");
  BtnEnlever = BoutonCommandeProduit(PanelBouton, "BtnEnlever", "Masquer la sélection",
                                     "filtrer pour ne pas afficher la sélection");
  BtnStatistiques =
      BoutonIconeProduit(PanelBouton, "BtnStatistiques", GlypheStatistiques(), "afficher les statistiques...");
  BtnImprimer = BoutonIconeProduit(PanelBouton, "BtnImprimer", GlypheImprimer(), "Imprimer...");
  BtnPDF = BoutonIconeProduit(PanelBouton, "BtnPDF", GlypheProgramme(QStringLiteral("PRINTER")), "Exporter en PDF..");
  BtnExporter = BoutonIconeProduit(PanelBouton, "BtnExporter", GlypheExporter(), "Exporter vers...");

  SurRelacheProduit(BtnDates, [this] { BtnModifierDatesMouseUp(); });
  SurRelacheProduit(BtnAffFacture, [this] { BtnAffichageMouseUp(); });
  SurRelacheProduit(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurRelacheProduit(BtnModifier, [this] { ModifierSelection(); });
  SurRelacheProduit(BtnSupprimer, [this] { SupprimerSelection(); });
  SurRelacheProduit(BtnPointer, [this] { PointerSelection(); });
  SurRelacheProduit(BtnToutExtraire, [this] { BtnToutExtraireMouseUp(); });
  SurRelacheProduit(BtnEnlever, [this] { BtnEnleverMouseUp(); });
  SurRelacheProduit(BtnStatistiques, [this] { BtnStatistiquesMouseUp(); });
  SurRelacheProduit(BtnImprimer, [this] { Imprimer(); });
  SurRelacheProduit(BtnPDF, [this] { BtnPDFMouseUp(); });
  SurRelacheProduit(BtnExporter, [this] { BtnExporterMouseUp(); });

  if (TFicheMere* M = TFicheMere::Instance()) {
    Table.ColonneTri = M->ColonneTriProduit;
    Table.AvecTaxes = M->ProduitsAvecTaxes != 0;
  }
  // These three options decide which columns are shown, so they are read before CreerColonnes
  // counts them.
  if (const TKOVABase* B = BaseOuverte()) {
    Table.AvecPartenaires = B->AvecPartenaires != 0;
    Table.ReleveTVA = B->ReleveTVA != 0;
    Table.AvecCoffrets = B->AvecCoffrets != 0;
  }
  CreerColonnes();
  ListePrestation->SetTable(&Table);
}

// Table is a member and is destroyed before the QWidget base deletes its child controls. The grid
// is therefore detached from it here, or it would hold a dangling pointer during its own
// destruction.
TFicheListeProduit::~TFicheListeProduit() {
  LibererFacture();
  ListePrestation->SetTable(nullptr);
}

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeProduit::CreerColonnes() {
  // Rebuilds the grid and the totals line from the columns the table shows now. It has to run
  // again when the shown columns or the stored sort column may have changed, as Actualiser does.
  const int N = Table.NombreColonnesAffichees();
  // The titles are kept in members because DessinerEntete reads these arrays at each paint, long
  // after this method has returned.
  FTitres.assign(size_t(N), "");
  FSousTitres.assign(size_t(N), "");
  ListePrestation->SupprimerColonnes();
  for (int s = 0; s < N; ++s) {
    const int i = Interne(s);
    const TEnteteColonneProduit& E = EnteteColonneProduit(i);
    // The mark column does not use the table's titles. Its second title is a blank because
    // DessinerEntete paints the mark image in that place.
    FTitres[size_t(s)] = i == cpdPointage ? "Vente" : E.Titre;
    FSousTitres[size_t(s)] = i == cpdPointage ? " " : E.SousTitre;
    TEditionColonne Pointage;
    if (i == cpdPointage)
      Pointage = [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        // The click is entirely handled by the toggle, so the grid is told not to go on with an
        // edit of the cell.
        Continuer = false;
        BasculerPointage(Ligne);
      };
    ListePrestation->AjouterColonne(
        U8(FTitres[size_t(s)]), U8(FSousTitres[size_t(s)]), LargeurColonneProduit(i, ListePrestation), LargeurColonneProduit(i, ListePrestation), 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, Pointage);
  }
  ListePrestation->SetNombreLignesFixes(2);
  ListePrestation->GenreSelection = TKOVAListe::Sel_MultiLigne;
  const int Tri = Table.ColonneTri;
  // The sort column is a shown number here. One that falls outside the shown columns becomes -1,
  // for example 17 when 16 columns are shown, and then no column is flagged as sorted.
  ListePrestation->ColonneTri = Tri >= 0 && Tri < N ? Tri : -1;
  if (TColonne* C = ListePrestation->Colonne(ListePrestation->ColonneTri)) C->EstColonneTri = 1;

  // Each hidden column before the gross amount lowers this number by one: with one hidden, full
  // number 11 is shown at 10. The totals line and its placement both start from it.
  FPremiereColonneMontant = Table.IndexColonneAffichee(cpdBrut);
  ListeTotaux->SupprimerColonnes();
  // One totals column is added for each shown amount column, in the same order, so column 0 of the
  // totals line stands under shown column FPremiereColonneMontant. TexteTotal relies on this
  // match.
  for (int s = FPremiereColonneMontant; s < N; ++s) {
    if (Interne(s) == cpdSoldee) break;
    ListeTotaux->AjouterColonne({}, {}, 90, 90, 0, {}, {},
                                [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); }, {},
                                {}, {});
  }
}

// --- filling ---------------------------------------------------------------------------------------

void TFicheListeProduit::Actualiser() {
  TKOVABase* B = BaseOuverte();
  // The selection is emptied in the grid and in the table before the rows are refilled, so that it
  // cannot refer to rows of the previous content. Rafraichir then lines the table up with the base
  // again.
  ListePrestation->ViderSelection();
  Table.ViderSelection();
  if (TFicheMere* M = TFicheMere::Instance()) {
    Table.ColonneTri = M->ColonneTriProduit;
    Table.AvecTaxes = M->ProduitsAvecTaxes != 0;
  }
  if (B)
    Table.Remplir(*B);
  else
    Table.Vider();
  // Built after the settings have been read again, since the sort column kept by the main form may
  // differ from the one the grid shows.
  CreerColonnes();
  Rafraichir(true);
  Disposer();
}

QString TFicheListeProduit::TitrePeriode() const {
  const TKOVABase* B = BaseOuverte();
  if (!B) return {};
  return QStringLiteral(" Ventes dont les dates comptables sont comprises entre le ") +
         VersQString(DateCourte(B->DebutPeriode)) + QStringLiteral(" et le ") + VersQString(DateCourte(B->FinPeriode));
}

QString TFicheListeProduit::TexteTotal(int Colonne) const {
  // Goes from the column of the totals line to the shown number, then to the full one. With the
  // gift-box column alone hidden, column 1 is shown number 12, full number 13, hence Totaux[2],
  // the discounts.
  const int i = Interne(Colonne + FPremiereColonneMontant);
  const int64_t Totaux[] = {Table.TotalBrut,    Table.TotalCoffret, Table.TotalRemise,
                            Table.TotalFacture, Table.TotalTVA,     Table.TotalHT};
  // Checked before the array is indexed. A column that is not an amount gives an empty text.
  if (i < cpdBrut || i >= cpdBrut + NombreMontantsProduit) return {};
  return VersQString(TexteMontant64(Totaux[i - cpdBrut]));
}

// Does not reread the sales: a caller that changed them must call Table.Remplir first. The
// argument is ignored, so a call with true or false gives the same result.
void TFicheListeProduit::Rafraichir(bool) {
  TKOVABase* B = BaseOuverte();
  PanelTitre->setText(TitrePeriode());
  if (B) Table.SynchroniserSelection(*B);
  // The grid stays where it is.
  ListePrestation->Actualiser(false);
  ListeTotaux->update();
  PanelAffichage->setVisible(MontrerFactures != 0);
  BtnAffFacture->SetDown(MontrerFactures != 0);
  // Counts sales, not rows, and is read after the synchronisation above so that the buttons follow
  // the up-to-date selection.
  const int n = Table.NombreVentesSelectionnees();
  if (MontrerFactures) {
    if (TFichePanelNavigation* Barre = PanelNavigation()) {
      // The bar receives the new count before its position is read back, so the invoice shown next
      // is chosen from a position that belongs to this selection.
      Barre->SetNombre(n);
      PositionNavigation = Barre->Position;
    }
    AfficherFacture();
  }
  BtnModifier->setEnabled(n > 0);
  BtnEnlever->setEnabled(n > 0);
  BtnSupprimer->setEnabled(n > 0);
  BtnPointer->setEnabled(n > 0);
  BtnStatistiques->setEnabled(true);
  // There is something to bring back only when some sales are hidden: 12 visible out of 15 enables
  // the button, 15 out of 15 disables it. Without an open base it is disabled.
  BtnToutExtraire->setEnabled(B && B->TableVente->NombreVisibles < B->TableVente->Nombre());
  const TFicheMere* M = TFicheMere::Instance();
  CBAvecTaxe->setChecked(M && M->ProduitsAvecTaxes != 0);
}

std::vector<TVente*> TFicheListeProduit::VentesSelectionnees() const {
  // In the order of the rows, each sale once.
  std::vector<TVente*> V;
  if (Table.NombreSelectionnes() == 0) return V;
  std::set<int32_t> Vues;
  for (int r = 0; r < Table.Nombre(); ++r) {
    const TAffProduit* L = Table.Ligne(r);
    // The insertion into the set comes last on purpose. An unselected row must not mark its sale
    // as seen, or a selected row of the same sale further down would be skipped. Selected rows of
    // sales 7, 7 and 9 give 7 and 9.
    if (!L->EstDetail() || !Table.EstSelectionne(L->Id) || !Vues.insert(L->IdVente).second) continue;
    if (TVente* Vente = L->Vente()) V.push_back(Vente);
  }
  return V;
}

// --- selection -------------------------------------------------------------------------------------

void TFicheListeProduit::ListePrestationSurSelection() {
  // A new selection closes the invoice panel. The flag is cleared before Disposer, which reads it
  // to give the grid the full width, and before SynchroniserSelection, whose Rafraichir hides the
  // panel.
  MontrerFactures = 0;
  LibererFacture();
  Disposer();
  SynchroniserSelection();
}

// Carries the rows chosen in the grid over to the base's sale selection, which commands such as
// ModifierSelection work from. It replaces the previous selection and ends with a refresh.
void TFicheListeProduit::SynchroniserSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Group headers and group rows are never selected.
  for (int k = ListePrestation->NombreLignesSelectionnees() - 1; k >= 0; --k) {
    // The walk goes from the last selected line to the first: removing one shifts those after it,
    // and they have already been handled.
    const int Rang = ListePrestation->LigneSelection(k);
    const auto* L = dynamic_cast<const TAffProduit*>(ListePrestation->ArticleLigne(Rang));
    if (L && !L->EstDetail()) ListePrestation->DeselectionnerLigne(Rang);
  }
  TTableVente& Ventes = *B->TableVente;
  // Emptying the base's selection first loses nothing, because VentesSelectionnees reads the
  // display table and not the base.
  Ventes.ViderSelections();
  for (TVente* V : VentesSelectionnees()) Ventes.AjouterALaSelection(V);
  Rafraichir(false);
}

void TFicheListeProduit::ListePrestationSurMouseDown(Qt::KeyboardModifiers Touches, int Ligne) {
  // Goes on only for Ctrl pressed on a line that is selected, which is the gesture that takes it
  // out of the selection. The clicked row itself is left to the grid.
  if (!(Touches & Qt::ControlModifier) || !ListePrestation->EstLigneSelectionnee(Ligne)) return;
  const auto* Cliquee = dynamic_cast<const TAffProduit*>(ListePrestation->ArticleLigne(Ligne));
  if (!Cliquee || !Cliquee->IdVente) return;
  // A sale has as many rows as item lines: they all leave the selection.
  std::vector<int32_t> Autres;
  // The identifiers are gathered first because Deselectionner changes the selection this loop
  // walks. If one of three rows of a sale is clicked, the two others are collected; left selected,
  // they would keep the sale in VentesSelectionnees.
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffProduit* L = Table.LigneSelectionnee(i); L && L != Cliquee && L->IdVente == Cliquee->IdVente)
      Autres.push_back(L->Id);
  for (int32_t Id : Autres) Table.Deselectionner(Id);
}

void TFicheListeProduit::ListePrestationSurTriChange(int Colonne) {
  // Also kept in the main form, from which Actualiser and a newly created list take their sort
  // column. Otherwise the next reload would bring back the old order.
  if (TFicheMere* M = TFicheMere::Instance()) M->ColonneTriProduit = Colonne;
  Table.SetColonneTri(Colonne);
  // The rows have just been put in another order, so the selection is lined up with the base
  // again.
  if (TKOVABase* B = BaseOuverte()) Table.SynchroniserSelection(*B);
  ListeTotaux->update();
}

void TFicheListeProduit::ListePrestationSurDoubleClick(int Ligne) {
  // Double clicks on the fixed title lines are ignored, as are those made while no sale is
  // selected.
  if (Ligne >= ListePrestation->NombreLignesFixes() && NombreSelectionnes() > 0) ModifierSelection();
}

// Scrolling the grid sideways moves the amount columns, and the totals have to follow to stay
// under them.
void TFicheListeProduit::ListePrestationSurLeftTopGrilleChanged() { PlacerTotaux(); }

void TFicheListeProduit::BasculerPointage(int Ligne) {
  TKOVABase* B = BaseOuverte();
  const TAffProduit* L = Table.Ligne(Ligne);
  // Group and heading rows have no sale of their own to mark, so a click on them changes nothing.
  if (!B || !L || !L->EstDetail()) return;
  TVente* V = L->Vente();
  if (!V) return;
  // The sale joins the base's selection before the refill, so the synchronisation in Rafraichir
  // finds it there.
  B->TableVente->AjouterALaSelection(V);
  V->Coche = V->Coche ? 0 : 1;
  B->SetModifie(false);
  // The mark is stored in the sale, not in the row, so the rows are refilled to show it. L is not
  // used after this point because its row may have been replaced.
  Table.Remplir(*B);
  Rafraichir(true);
}

// --- the invoices beside the list ------------------------------------------------------------------

void TFicheListeProduit::RelireLignes(TKOVABase& Base) {
  // Refills and redraws the grid without going through Rafraichir, which would call
  // AfficherFacture again while the invoices are shown.
  Table.Remplir(Base);
  Table.SynchroniserSelection(Base);
  ListePrestation->Actualiser(true);
  ListeTotaux->update();
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeProduit::CBAvecTaxeMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  const uint8_t Etat = CBAvecTaxe->isChecked() ? 1 : 0;
  // Nothing is reloaded when the stored setting already matches the box.
  if (!M || Etat == M->ProduitsAvecTaxes) return;
  // Stored before Actualiser, which copies the setting from the main form into the table; the
  // other way round the reload would use the old value.
  M->ProduitsAvecTaxes = Etat;
  Actualiser();
}

void TFicheListeProduit::SupprimerSelection() {
  TKOVABase* B = BaseOuverte();
  // The callback releases the invoice panel and clears VenteCourante, since either may still refer
  // to a sale that is about to be deleted. When the deletion does not take place the method
  // returns with the rows untouched.
  if (!B || !SupprimerVentesChoisies(*B, VentesSelectionnees(), [this] {
        LibererFacture();
        VenteCourante = nullptr;
      }))
    return;
  Table.Remplir(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

void TFicheListeProduit::PointerSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B || !PointerVentes(VentesSelectionnees())) return;
  Table.Remplir(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

void TFicheListeProduit::BtnEnleverMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // The list of sales is built once, before the first one is hidden, so hiding does not disturb
  // the loop. The sales remain in the base, and BtnToutExtraireMouseUp shows them again.
  for (TVente* V : VentesSelectionnees()) V->SetVisible(false);
  Table.Remplir(*B);
  Rafraichir(true);
}

void TFicheListeProduit::BtnToutExtraireMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  B->TableVente->AfficherTout();
  Table.Remplir(*B);
  Rafraichir(true);
}

void TFicheListeProduit::BtnModifierDatesMouseUp() {
  if (!BaseOuverte() || !SaisirDatesAffichage()) return;
  // The base is asked for again after the date entry rather than kept from before it, and its
  // absence is tolerated.
  if (TKOVABase* Apres = BaseOuverte()) Table.Remplir(*Apres);
  Rafraichir(true);
}

void TFicheListeProduit::BtnAjouterMouseUp() {
  const auto& Ajouter = ServicesEcrans().AjouterVente;
  // The service may not be installed, so it is tested before being called. A false result leaves
  // the list as it was.
  if (!BaseOuverte() || !Ajouter || !Ajouter()) return;
  LibererFacture();
  // A full reload and not a mere refill: it also drops the row selection and builds the columns
  // again.
  Actualiser();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

bool TFicheListeProduit::ModifierSelection() {
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  TKOVABase* B = BaseOuverte();
  // Tests the selection of the base and not that of the grid, so SynchroniserSelection must have
  // run before for the rows on screen to count.
  if (!B || B->TableVente->NombreSelectionnes() == 0 || !Modifier) return false;
  if (!Modifier()) return false;
  LibererFacture();
  if (TKOVABase* Apres = BaseOuverte()) {
    Table.Remplir(*Apres);
    Rafraichir(false);
    Apres->SetModifie(false);
  }
  return true;
}

void TFicheListeProduit::BtnExporterMouseUp() {
  // The service takes no argument, so the kind of export has to be set in the main form before it
  // is called.
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 2;
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

// Fills the chart data from the rows as they stand, without rereading the base. With no open base
// the dates are 0 and the title is empty. The returned mask is what AfficherStatistiques expects
// along with the data.
uint8_t TFicheListeProduit::RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const {
  const TKOVABase* B = BaseOuverte();
  Graphe.Debut = B ? B->DebutPeriode : 0;
  Graphe.Fin = B ? B->FinPeriode : 0;
  Titre = B ? "Evolution des ventes du : " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode)
            : std::string();
  return AjouterProduitsPourStat(Table, Graphe);
}

void TFicheListeProduit::BtnStatistiquesMouseUp() {
  TTableGraphe Graphe;
  std::string Titre;
  const uint8_t Masque = RemplirStatistiques(Graphe, Titre);
  AfficherStatistiques(Titre, Masque, &Graphe, this);
}

void TFicheListeProduit::ToutSelectionner() {
  // Starts after the fixed title lines. Heading and group rows are selected too at this stage, and
  // SynchroniserSelection takes them out again.
  for (int r = ListePrestation->NombreLignesFixes(); r < ListePrestation->NombreLignes(); ++r)
    ListePrestation->SelectionnerLigne(r);
  SynchroniserSelection();
}

// --- printing --------------------------------------------------------------------------------------

void TFicheListeProduit::Imprimer() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  // The report belongs to this method and is destroyed when the preview call returns.
  Apercu(*Liste, this);
}

void TFicheListeProduit::BtnPDFMouseUp() {
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

// Shares what is left of the page width between the amount columns, rounded down. With a page of
// 1123 and margins of 38, 389 remain: gift boxes alone give 389 / 9 = 43; adding partners gives
// 309 / 8 = 38; adding VAT as well gives 269 / 6 = 44. A page too narrow gives 0, never a negative
// width.
int TFicheListeProduit::LargeurMontantImprime(int LargeurPage, int MargeGauche, int MargeDroite, bool Partenaires,
                                              bool TVA, bool Coffrets) {
  const int Reste = LargeurPage - MargeGauche - MargeDroite - 658 - (Partenaires ? 80 : 0) - (TVA ? 40 : 0);
  const int Diviseur = 9 - (Partenaires ? 1 : 0) - (Coffrets ? 0 : 1) - (TVA ? 2 : 0);
  return std::max(0, Reste) / std::max(1, Diviseur);
}

std::unique_ptr<TQRListe> TFicheListeProduit::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  // The list is printed across the page's long side.
  L.Orientation = QPageLayout::Landscape;
  // The report refers to this form's table and its callbacks use this form, so it must not outlive
  // the form.
  L.Donnees = &Table;
  L.SetTailleEnTete(8);
  L.SetTailleDetail(6);
  std::string Titre;
  if (const TKOVABase* B = BaseOuverte())
    Titre = "Recettes du " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode);
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  const bool P = Table.AvecPartenaires, T = Table.ReleveTVA, C = Table.AvecCoffrets;
  const int w = LargeurMontantImprime(L.LargeurPage(), L.MargeGauche(), MMVersPixelsEntiers(L.MargeDroiteMM), P, T, C);
  struct TColonneImprimee {
    int Interne;
    int Largeur;
    const char* Entete;
  };
  // Each entry carries its full number, which decides whether it is printed and which total goes
  // with it. The unit price and the amounts share the computed width w.
  const TColonneImprimee Modele[] = {
      {cpdDate, 46, "Date"},        {cpdNumero, 60, "n° fct."},    {cpdNom, 80, "Nom"},        {cpdPointage, 20, "."},
      {cpdPartenaire, 80, "Partenaire"}, {cpdPrestation, 120, "Prestation"}, {cpdCode, 60, "Code"},
      {cpdLibelle, 180, "Libellé"}, {cpdTaux, 40, "TVA"},          {cpdQuantite, 20, "Qté"},   {cpdUnite, w, "Unité"},
      {cpdBrut, w, "Bruts"},        {cpdBrut + 1, w, "Coffrets"},  {cpdBrut + 2, w, "RMS"},    {cpdBrut + 3, w, "FCT"},
      {cpdBrut + 4, w, "TVA"},      {cpdBrut + 5, w, "HT"},        {cpdSoldee, w, "Soldées"},
  };
  const int64_t Totaux[] = {Table.TotalBrut,    Table.TotalCoffret, Table.TotalRemise,
                            Table.TotalFacture, Table.TotalTVA,     Table.TotalHT};
  std::vector<int> Colonnes;
  for (const TColonneImprimee& Col : Modele) {
    // The same three options as on screen are applied, so the hidden columns are left out of the
    // printout as well.
    if (!TTableAffProduit::ColonneMontree(Col.Interne, P, T, C)) continue;
    std::string Total;
    if (Col.Interne == cpdUnite) Total = "Totaux :";
    // The distance from cpdBrut picks the total: 13 - 11 = 2 gives the discounts. The caption set
    // just above goes in the unit column, immediately left of the first amount.
    if (Col.Interne >= cpdBrut && Col.Interne < cpdSoldee) Total = TexteMontant64(Totaux[Col.Interne - cpdBrut]);
    L.AjouterColonne(Col.Largeur, CP(Col.Entete), Total);
    // Added in the same pass as the report's column, so that Colonnes[c] is the full number of
    // printed column c. ImprimerLigne depends on the two staying in step.
    Colonnes.push_back(Col.Interne);
  }
  L.MiseEnPage();
  // Shared between the two callbacks, which run after this method has returned. Resetting it
  // before each run makes a second printing of the same report start from the first row.
  auto Compteur = std::make_shared<int>(0);
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  // L is captured by reference to the object on the heap, so the reference stays good when the
  // unique_ptr is moved to the caller.
  L.SurBesoinDonnees = [this, &L, Compteur, Colonnes](bool& Suite) {
    const int Rangs = Table.Nombre();
    // Called once per row and once more to stop: with 3 rows, the calls print rows 0, 1 and 2 at
    // 0, 33 and 66 percent, and the fourth clears Suite and sets 100.
    Suite = *Compteur < Rangs;
    if (Suite) ImprimerLigne(L, *Compteur, Colonnes);
    L.Progression = Suite ? *Compteur * 100 / std::max(1, Rangs) : 100;
    ++*Compteur;
  };
  return Liste;
}

void TFicheListeProduit::ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) {
  const TAffProduit* Ligne = Table.Ligne(Rang);
  if (!Ligne) return;
  // Comes before any cell is filled: the code below turns images, bands and bold type on but never
  // off, so it relies on each row starting afresh.
  L.InitialiserLigne();
  const bool Entete = Ligne->TypeLigne == tlMois, Groupe = Ligne->TypeLigne == tlSousTotal;
  const int Tri = Table.GetColonneTri();
  // Heading and group rows print a quantity only when the list is sorted by service, code or
  // label. The sort column is compared as a full number here.
  const bool QuantiteGroupe = Tri == cpdPrestation || Tri == cpdCode || Tri == cpdLibelle;
  const int HauteurCellule = L.BandeDetail.Hauteur - 2;
  auto Image = [&](int c, const QPixmap& Pixmap) {
    TQRImage* I = L.ImageColonne(c);
    I->Picture = Pixmap.toImage();
    const int W = I->Picture.width(), H = I->Picture.height();
    // Centres the image in its column: 16 wide in a column of 20 starts 2 from the left. A wider
    // image starts at the column's edge, and the height is limited to that of the band.
    I->SetBounds(L.Colonne(c)->Gauche + std::max(0, (L.Colonne(c)->Largeur - W) / 2), 0, W,
                 std::min(H, L.BandeDetail.Hauteur));
    I->Enabled = true;
  };
  auto Droite = [&](int c, const std::string& Texte) {
    TQRLabel* Cellule = L.LabelColonne(c);
    Cellule->AutoSize = false;
    Cellule->Alignment = taRightJustify;
    // AutoSize is off so that the label keeps this width, without which right alignment has
    // nothing to align to. It ends 5 before the column's right edge, which separates it from the
    // next one.
    Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.Colonne(c)->Largeur - 6, HauteurCellule);
    L.SetTexteColonne(c, Texte);
  };
  for (int c = 0; c < int(Colonnes.size()); ++c) {
    const int i = Colonnes[size_t(c)];
    TQRLabel* Cellule = L.LabelColonne(c);
    if (Entete || Groupe) {
      Cellule->Font.setBold(true);
      // White because the heading band is a mid grey; group rows have a light band and keep their
      // text colour.
      if (Entete) Cellule->CouleurPolice = Qt::white;
    }
    switch (i) {
      case cpdDate:
        Cellule->AutoSize = false;
        if (Entete || Groupe) {
          // The label over a band as wide as the row, never cut to the
          // column.
          Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.LargeurTotale() - 2, HauteurCellule);
          Cellule->SetCaption(VersQString(Ligne->Libelle));
          TQRShape* Bande = L.CadreColonne(c);
          const QColor& Fond = Entete ? CouleurEnteteProduit() : CouleurGroupeProduit();
          Bande->Pen = QPen(Fond);
          Bande->Brush = QBrush(Fond);
          Bande->SetBounds(L.Colonne(c)->Gauche, 0, L.LargeurTotale(), L.BandeDetail.Hauteur);
          Bande->Enabled = true;
        } else {
          Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.Colonne(c)->Largeur - 2, HauteurCellule);
          L.SetTexteColonne(c, Ligne->TexteColonne(i));
        }
        break;
      case cpdNumero:
        if (!Entete && !Groupe) Droite(c, Ligne->TexteColonne(i));
        break;
      case cpdNom:
      case cpdPartenaire:
        if (!Entete && !Groupe) L.SetTexteColonne(c, Ligne->TexteColonne(i));
        break;
      case cpdPrestation:
      case cpdCode:
      case cpdLibelle:
      case cpdTaux:
        if (!Entete && !Groupe) L.SetTexteColonne(c, Ligne->TexteColonne(i));
        break;
      case cpdPointage:
        if (Ligne->Pointee) Image(c, ImagePointageProduit());
        break;
      case cpdQuantite:
        if (Ligne->EstDetail() || QuantiteGroupe) Droite(c, Ligne->TexteColonne(i));
        break;
      case cpdUnite:
        // Unlike the other descriptive columns, the unit column is also filled on group rows;
        // headings leave it empty.
        if (!Entete) Droite(c, Ligne->TexteColonne(i));
        break;
      case cpdSoldee:
        if (Ligne->EstDetail()) Image(c, ImageSoldeeProduit(Ligne->Soldee != 0));
        break;
      // Reached by the six amount columns, which are printed on headings, groups and item rows
      // alike.
      default: Droite(c, Ligne->TexteColonne(i));
    }
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeProduit::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The second title line of the mark column shows the image instead of a text.
  if (Ligne == 1 && Interne(Colonne) == cpdPointage) {
    S->DessinerImage(ImagePointageProduit(), Rect, false);
    return;
  }
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
}

void TFicheListeProduit::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first row under the titles, while the grid's row methods count the title
  // lines too: with two of them, Ligne 0 is Rang 2.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffProduit*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  const bool Entete = L->TypeLigne == tlMois, Groupe = L->TypeLigne == tlSousTotal;
  // A selected row keeps the colours the grid has set, so the selection stays visible on headings
  // and groups. The brush is set as well as filled with, because EcrireDansZoneProduit paints its
  // background from it.
  if ((Entete || Groupe) && !S->EstLigneSelectionnee(Rang)) {
    const QColor& Fond = Entete ? CouleurEnteteProduit() : CouleurGroupeProduit();
    P->fillRect(Rect, Fond);
    P->setBrush(Fond);
    P->setPen(Entete ? Qt::white : Qt::black);
  }
  if (Entete || Groupe) {
    QFont Gras = P->font();
    Gras.setBold(true);
    P->setFont(Gras);
  }
  // A heading or group row with a label passes over this case, so that its label can run across
  // the mark column.
  if (i == cpdPointage && (L->EstDetail() || L->Libelle.empty())) {
    if (L->Pointee) S->DessinerImage(ImagePointageProduit(), Rect, false);
    return;
  }
  if (!L->EstDetail() && i <= cpdTaux) {
    // The label once, from the row's left edge to the last column before
    // the quantity.
    const int De = Table.IndexColonneAffichee(cpdDate);
    // Ends on the last shown column up to the rate. Hidden columns give a negative number and are
    // skipped, so with the rate hidden the zone stops at the label column.
    int A = De;
    for (int k = cpdDate; k <= cpdTaux; ++k)
      if (Table.IndexColonneAffichee(k) >= 0) A = Table.IndexColonneAffichee(k);
    // From the second column on, the clip starts one pixel earlier to cover the line between
    // cells; the first column has no cell before it.
    EcrireDansZoneProduit(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, De, A), Colonne > De ? 1 : 0);
    return;
  }
  if (i == cpdSoldee) {
    if (L->EstDetail()) S->DessinerImage(ImageSoldeeProduit(L->Soldee != 0), Rect, false);
    return;
  }
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, AlignementProduit(i), 1, true);
}

void TFicheListeProduit::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  DessinerTotalPeriode(S, Rect, TexteTotal(Colonne));
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeProduit::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

void TFicheListeProduit::Disposer() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int LargeurDates = BtnDates->fontMetrics().horizontalAdvance(BtnDates->Caption()) + 16;
  PanelBtnAffichage->setGeometry(std::max(0, W - 92), 0, 92, HauteurTitre);
  BtnAffFacture->setGeometry(0, 0, 92, HauteurTitre);
  BtnDates->setGeometry(std::max(0, W - 92 - 4 - LargeurDates), 0, LargeurDates, HauteurTitre);
  PanelTitre->setGeometry(2, 0, std::max(0, BtnDates->x() - 4), HauteurTitre);

  const int HauteurTotaux = ListeTotaux->HauteurTotale();
  const int HauteurListe = std::max(0, H - HauteurTotaux - 81);
  // When the rows are taller than the grid, 16 is added to its width for the vertical scroll bar,
  // which would otherwise cover part of the last column.
  const bool Barre = ListePrestation->HauteurTotale() > HauteurListe;
  const int Voulue = ListePrestation->LargeurTotale() + (Barre ? 16 : 0);
  // The grid takes the width of its columns but no more than the window leaves. With columns of
  // 1000, a scroll bar and a window of 900 without invoices, it gets 896 and scrolls sideways.
  const int Largeur = std::max(0, std::min(Voulue, W - (MontrerFactures ? LargeurPanelAffichage : 0) - 4));
  ListePrestation->setGeometry(2, 24, Largeur, HauteurListe);
  // The panel takes the rest, with a margin of 2: in a window of 1000 with a grid of 400 it starts
  // at 404 and ends at 998.
  PanelAffichage->setGeometry(2 + Largeur + 2, 24, std::max(0, W - Largeur - 6),
                              std::max(0, H - 24 - HauteurBoutons));
  // Placed after the grid has its new geometry, since PlaceTotaux works from the grid.
  PlacerTotaux();
  const QRect G = ListePrestation->geometry();
  // QRect::bottom is the last row of pixels inside the rectangle, so 1 is added to reach the edge
  // and 2 for the gap.
  CBAvecTaxe->setGeometry(G.left(), G.bottom() + 1 + 2, CBAvecTaxe->sizeHint().width(),
                          CBAvecTaxe->sizeHint().height());
  PanelBouton->setGeometry(0, H - HauteurBoutons, W, HauteurBoutons);
  PlacerBoutons();
}

void TFicheListeProduit::PlacerTotaux() {
  const TPlaceTotaux T = PlaceTotaux(*ListePrestation, FPremiereColonneMontant);
  ListeTotaux->setGeometry(T.Gauche, T.Haut, std::max(0, T.Droite - T.Gauche), ListeTotaux->HauteurTotale());
  const int LargeurLibelle = PlacerLibelleTotaux(*LabelTotaux, T);
  // The amount columns out of the grid's view (the invoices beside a
  // narrow grid): their totals with them. The label never over the
  // tourist-tax box.
  const bool Visibles = T.Gauche < T.Droite;
  ListeTotaux->setVisible(Visibles);
  // Right end of the tick box plus a gap of 4. With the grid at 2 and a box of 180 this is 186: a
  // label of 60 is hidden when the totals start at 240, since it would begin at 176, and shown
  // when they start at 260.
  const int FinCase = ListePrestation->geometry().left() + CBAvecTaxe->sizeHint().width() + 4;
  LabelTotaux->setVisible(Visibles && T.Gauche - 4 - LargeurLibelle >= FinCase);
}

void TFicheListeProduit::PlacerBoutons() {
  const int Gauche = ListePrestation->geometry().left();
  BtnAjouter->setGeometry(Gauche, 9, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 9, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 9, 100, 22);
  BtnPointer->setGeometry(Gauche + 306, 9, 100, 22);
  const auto LargeurPropre = [](TKOVASpeedButton* B) { return B->fontMetrics().horizontalAdvance(B->Caption()) + 16; };
  const int LExtraire = LargeurPropre(BtnToutExtraire);
  BtnToutExtraire->setGeometry(Gauche + 408, 9, LExtraire, 22);
  BtnEnlever->setGeometry(Gauche + 410 + LExtraire, 9, LargeurPropre(BtnEnlever), 22);
  // The icons are aligned with the grid's right edge, unless the text buttons reach further; then
  // they follow these after a gap of 4. The 166 is four icons of 40 with three gaps of 2.
  const int Droite =
      std::max(ListePrestation->geometry().right() + 1, BtnEnlever->geometry().right() + 1 + 4 + 166);
  BtnStatistiques->setGeometry(Droite - 166, 1, 40, 40);
  BtnImprimer->setGeometry(Droite - 124, 1, 40, 40);
  BtnPDF->setGeometry(Droite - 82, 1, 40, 40);
  BtnExporter->setGeometry(Droite - 40, 1, 40, 40);
}

// --- the four procedures ---------------------------------------------------------------------------

void AfficherListeProduit(QWidget* Panneau) { TableVues().Afficher(TagListeProduit, Panneau); }
void LibererListeProduit() { TableVues().Liberer(TagListeProduit); }
void ActualiserListeProduit() { TableVues().Actualiser(TagListeProduit); }
void RetaillerListeProduit() { TableVues().Retailler(TagListeProduit); }

TFicheListeProduit* FicheListeProduit() { return EcranVue<TFicheListeProduit>(TagListeProduit); }

void EnregistrerListeProduit(TTableVues& Table) {
  TEcranVue<TFicheListeProduit> E;
  E.Tag = TagListeProduit;
  E.Montrer = [](TFicheListeProduit& L) {
    if (TFichePanelNavigation* N = AfficherPanelNavigation(L.PanelAffichage))
      N->SurChangement = [](QObject*) {
        // The list is looked up at each change instead of being captured, so a change signalled
        // when it no longer exists does nothing.
        if (TFicheListeProduit* Liste = FicheListeProduit()) Liste->SurNavigation();
      };
  };
  E.Liberer = [](TFicheListeProduit& L) {
    // The invoice is released while its navigation panel still exists, and the planning is lined
    // up with the selection after both are gone.
    L.LibererFacture();
    FermerPanelNavigation();
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
  };
  E.Actualiser = &TFicheListeProduit::Actualiser;
  // The main menu's CmdImprimer and CmdToutSelectionner.
  E.Imprimer = &TFicheListeProduit::Imprimer;
  E.ToutSelectionner = &TFicheListeProduit::ToutSelectionner;
  E.NombreSelectionnes = &TFicheListeProduit::NombreSelectionnes;
  EnregistrerEcran(Table, std::move(E));
}

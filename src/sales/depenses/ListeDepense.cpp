/*
 * Runs the expenses screen: the grid, its totals line, the command buttons, the statistics and the
 * printed list. The rows live in Table; Actualiser refills it from the open base, and the drawing
 * and printing code reads it back through shown column numbers turned into internal ones. A
 * selection made in the grid is copied to the expense table by SynchroniserSelection, and the edit
 * command acts on that copy. The main window keeps the sort column and the deployed state, which
 * the constructor reads back before it builds the columns.
 */
#include "sales/depenses/ListeDepense.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/listes/ListePeriode.h"
#include "sales/listes/TotauxPeriode.h"
#include "shell/BoutonsListes.h"
#include "shell/ElementsListe.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// Registration and lookup of the screen both use this tag, so the two stay in step.
constexpr int32_t TagListeDepense = 40400000;

const QColor GrisDepense(128, 128, 128);
const QColor RougeDepense(255, 0, 0);

// The grid's width of a column; the VAT statement's is widened when the
// grid's font needs it for a reference of seven characters ("T4-2026") and
// its title, the accounts' for their labels.
int LargeurColonneDepense(int Interne, const QWidget* Grille = nullptr) {
  // In the order of TColonneDepense, in pixels. The numbers are internal, so a hidden VAT column
  // does not shift the others.
  static constexpr int Largeurs[NombreColonnesDepense] = {70, 80, 140, 80, 50, 70, 140, 200, 50, 90, 90, 90};
  const int L = Largeurs[std::clamp(Interne, 0, NombreColonnesDepense - 1)];
  // Without a grid there is no font to measure, and the plain width is returned.
  if (Interne == cdReleveTVA && Grille) {
    const QFontMetrics M(Grille->font());
    QFont Gras = Grille->font();
    Gras.setBold(true);
    const int Texte = std::max(M.horizontalAdvance(QStringLiteral("T4-2026")),
                               QFontMetrics(Gras).horizontalAdvance(QStringLiteral("Relevés")));
    // Takes the wider of the sample reference and the bold title plus 12 pixels, and never goes
    // below the table's 50.
    return std::max(L, Texte + 12);
  }
  return L;
}

bool AligneADroiteDepense(int Interne) {
  // The comparison covers the rate and the three amounts, which end the enumeration; a column
  // added after them would be aligned right too.
  return Interne == cdNumeroFacture || Interne == cdPiece || Interne >= cdTauxTVA;
}

}  // namespace

TFicheListeDepense::TFicheListeDepense(QWidget* AOwner) : QWidget(AOwner) {
  PreparerFicheListe(this, QStringLiteral("FicheListeDepense"));
  setWindowTitle(QStringLiteral("Dépenses"));

  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, {}, 0, true);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BtnModifierDates =
      BoutonCommandePeriode(PanelPrincipal, "BtnModifierDates", "Modifier les dates...", "Changer la période affichée");

  ListeDepense = GrillePeriode(PanelPrincipal, "ListeDepense", HauteurLigne);
  // These callbacks hold a pointer to this screen, and the grid they are set on is created under
  // its main panel.
  ListeDepense->SurSelection = [this](TKOVAListe*) { ListeDepenseSurSelection(); };
  ListeDepense->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeDepenseSurTriChange(Colonne); };
  ListeDepense->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { ListeDepenseSurLeftTopGrilleChanged(); };

  ListeTotaux = LigneTotaux(PanelPrincipal, HauteurLigne);
  LabelTotaux = Libelle(PanelPrincipal, QStringLiteral("Total : "), 0, true);

  PanelBouton = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonCommandePeriode(PanelBouton, "BtnAjouter", "Ajouter", "Ajouter une dépense...");
  BtnModifier = BoutonCommandePeriode(PanelBouton, "BtnModifier", "Modifier", "Modifier la sélection");
  BtnSupprimer = BoutonCommandePeriode(PanelBouton, "BtnSupprimer", "Supprimer", "Supprimer la sélection");
  BtnDeployer = BoutonCommandePeriode(PanelBouton, "BtnDeployer", "Composition", "Déployer, compacter tout");
  BtnStatistiques = BoutonIconePeriode(PanelBouton, "BtnStatistiques", GlypheStatistiques(), "Statistiques...");
  BtnImprimer = BoutonIconePeriode(PanelBouton, "BtnImprimer", GlypheImprimer(), "Imprimer...");
  BtnPDF = BoutonIconePeriode(PanelBouton, "BtnPDF", GlypheProgramme(QStringLiteral("PRINTER")), "Exporter en PDF..");
  BtnExporter = BoutonIconePeriode(PanelBouton, "BtnExporter", GlypheExporter(), "Exporter vers...");

  SurRelachePeriode(BtnModifierDates, [this] { BtnModifierDatesMouseUp(); });
  SurRelachePeriode(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurRelachePeriode(BtnModifier, [this] { ModifierSelection(); });
  SurRelachePeriode(BtnSupprimer, [this] { SupprimerSelection(); });
  SurRelachePeriode(BtnDeployer, [this] { BtnDeployerMouseUp(); });
  SurRelachePeriode(BtnStatistiques, [this] { BtnStatistiquesMouseUp(); });
  SurRelachePeriode(BtnImprimer, [this] { Imprimer(); });
  SurRelachePeriode(BtnPDF, [this] { BtnPDFMouseUp(); });
  SurRelachePeriode(BtnExporter, [this] { BtnExporterMouseUp(); });

  // The view state kept by the main window: sort column and deploy flag.
  if (TFicheMere* M = TFicheMere::Instance()) {
    // Read before the columns are built and the table attached, so that the first fill already
    // uses the right keys and visibility.
    Deploye = M->DepensesDeployees;
    Table.ColonneTri = M->TriDepenses;
  }
  Table.Deploye = Deploye != 0;
  Table.Regroupement = true;
  // The number of columns depends on this flag, so it is set before InitialiserColonnes and not
  // left to the first fill.
  if (const TKOVABase* B = BaseOuverte()) Table.ReleveTVAAffiche = B->ReleveTVA != 0;
  InitialiserColonnes();
  ListeDepense->SetTable(&Table);
}

// Table is a member and is destroyed before the QWidget base deletes its child widgets; the grid
// must let go of it first.
TFicheListeDepense::~TFicheListeDepense() { ListeDepense->SetTable(nullptr); }

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeDepense::InitialiserColonnes() {
  const int N = Table.NombreColonnesAffichees();
  // Both lists have one entry per shown column, and DessinerEntete hands their arrays to the
  // header drawing, so they are resized whenever the columns change.
  FTitres.assign(size_t(N), "");
  FSousTitres.assign(size_t(N), "");
  ListeDepense->SupprimerColonnes();
  for (int s = 0; s < N; ++s) {
    // The loop runs over shown columns, while titles and widths are found by internal number.
    // Without VAT statements, shown column 7 is the TTC amount, internal 9.
    const int i = Interne(s);
    const TEnteteColonneDepense& E = EnteteColonneDepense(i);
    FTitres[size_t(s)] = E.Titre;
    // Without VAT management the amount column alone reads "Montants".
    FSousTitres[size_t(s)] = Table.ReleveTVAAffiche || i < cdLettrage ? E.SousTitre : "";
    // A double click opens the editor on the selection; nothing is edited in
    // place.
    TEditionColonne Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
      Continuer = false;
      ModifierSelection();
    };
    ListeDepense->AjouterColonne(
        U8(FTitres[size_t(s)]), U8(FSousTitres[size_t(s)]), LargeurColonneDepense(i, ListeDepense),
        LargeurColonneDepense(i, ListeDepense), 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, Modification);
  }
  FinirColonnesPeriode(*ListeDepense, Table.ColonneTri, N);

  ListeTotaux->SupprimerColonnes();
  // TTC, VAT and HT with VAT statements, TTC alone without. The cells are numbered from 0 in the
  // order TexteTotal expects.
  const int Montants = Table.ReleveTVAAffiche ? 3 : 1;
  for (int c = 0; c < Montants; ++c) AjouterTotalPeriode(*ListeTotaux, 90, [this](int C) { return TexteTotal(C); });
}

// --- filling ---------------------------------------------------------------------------------------

void TFicheListeDepense::Actualiser() {
  // Without an open base the table is emptied, so no row of a closed one stays on screen.
  TKOVABase* B = BaseOuverte();
  const bool AvecTVA = B && B->ReleveTVA;
  if (B)
    Table.Remplir(*B);
  else
    Table.Vider();
  if (AvecTVA != Table.ReleveTVAAffiche || FTitres.empty()) {
    Table.ReleveTVAAffiche = AvecTVA;
    InitialiserColonnes();
  }
  ListeDepense->Actualiser(true);
  ListeTotaux->update();
  MettreAJourTitre();
  // The number of rows decides whether the grid needs room for its vertical bar, so a fill is
  // followed by a new layout.
  PanelPrincipalResize();
}

QString TFicheListeDepense::TitrePeriode() const {
  const TKOVABase* B = BaseOuverte();
  // Empty without a base. The same text serves as the panel's title and as the printed report's.
  if (!B) return {};
  return QStringLiteral("Dépenses du ") + VersQString(DateCourte(B->DebutPeriode)) + QStringLiteral(" au ") +
         VersQString(DateCourte(B->FinPeriode));
}

void TFicheListeDepense::MettreAJourTitre() {
  PanelTitre->setText(QStringLiteral(" ") + TitrePeriode());
  // Editing and deleting need a selection, so both buttons follow the grid's after each fill, sort
  // or selection change.
  const bool Choix = ListeDepense->NombreLignesSelectionnees() > 0;
  BtnModifier->setEnabled(Choix);
  BtnSupprimer->setEnabled(Choix);
}

QString TFicheListeDepense::TexteTotal(int Colonne) const {
  switch (Colonne) {
    case 0: return VersQString(Table.TotalTTCTexte);
    case 1: return VersQString(Table.TotalTVATexte);
    case 2: return VersQString(Table.TotalHTTexte);
    default: return {};
  }
}

std::vector<const TAffDepense*> TFicheListeDepense::LignesVisibles() const {
  std::vector<const TAffDepense*> V;
  // Goes through the table's display order and keeps the shown rows. The pointers belong to the
  // table and last only until its rows are replaced.
  for (int i = 0; i < Table.Nombre(); ++i)
    if (const TAffDepense* L = Table.Ligne(i); L && L->Visible) V.push_back(L);
  return V;
}

// --- selection and sorting -------------------------------------------------------------------------

void TFicheListeDepense::ListeDepenseSurSelection() { SynchroniserSelection(); }

void TFicheListeDepense::SynchroniserSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  TTableDepense& Depenses = *B->TableDepense;
  // Cleared first, so that the expense table ends up with exactly what the grid has selected.
  Depenses.ViderSelection();
  for (int k = 0; k < ListeDepense->NombreLignesSelectionnees(); ++k) {
    const auto* L = dynamic_cast<const TAffDepense*>(ListeDepense->ArticleLigne(ListeDepense->LigneSelection(k)));
    // A component row selects its whole expense. A subtotal row has no expense and is passed over.
    if (L && L->IdDepense) Depenses.Selectionner(L->IdDepense);
  }
  ListeDepense->Actualiser(false);
  MettreAJourTitre();
}

void TFicheListeDepense::ListeDepenseSurTriChange(int Colonne) {
  TKOVABase* B = BaseOuverte();
  // Kept even when no base is open, so that the next screen created starts on this column.
  if (TFicheMere* M = TFicheMere::Instance()) M->TriDepenses = Colonne;
  if (B) {
    TPatienceGuard Patience(CP("Traitement en cours"), 0);
    // Colonne is a shown number, as ColonneTri is; the table turns it into an internal one. It
    // also restores the row selection, which is why the title and buttons are brought up to date
    // below.
    Table.SetColonneTri(*B, Colonne);
  }
  ListeTotaux->update();
  MettreAJourTitre();
}

void TFicheListeDepense::SetDeploye(bool Valeur) {
  // Deploye is kept as a number and compared as a yes or no, so asking for the current state does
  // no work.
  if ((Deploye != 0) == Valeur) return;
  Deploye = Valeur ? 1 : 0;
  // Updates the rows without redrawing the grid; the caller does that, as BtnDeployerMouseUp
  // shows.
  Table.SetDeploye(Valeur);
  if (TFicheMere* M = TFicheMere::Instance()) M->DepensesDeployees = Deploye;
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeDepense::ApresModification() {
  Actualiser();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

void TFicheListeDepense::BtnAjouterMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M || !BaseOuverte()) return;
  // Set for the length of this call only and cleared afterwards, so that the main window does not
  // keep a callback pointing to this screen.
  M->SurModificationDepense = [this](int32_t, int32_t) { ApresModification(); };
  M->AjouterDepense();
  M->SurModificationDepense = nullptr;
}

bool TFicheListeDepense::ModifierSelection() {
  TFicheMere* M = TFicheMere::Instance();
  TKOVABase* B = BaseOuverte();
  // Tests the expense table's selection, not the grid's, since that is the one the main window
  // edits. False tells the caller that nothing was edited.
  if (!M || !B || B->TableDepense->NombreSelectionnes() == 0) return false;
  M->SurModificationDepense = [this](int32_t, int32_t) { ApresModification(); };
  const bool Fait = M->ModifierSelectionDepense();
  M->SurModificationDepense = nullptr;
  return Fait;
}

void TFicheListeDepense::SupprimerSelection() {
  TKOVABase* B = BaseOuverte();
  // The question is asked only when a base is open; a refusal leaves everything as it was.
  if (!B || !DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  // The rows as Ids, in selection order: the model looks each one up again,
  // so that a row of an expense already deleted reads nothing freed.
  std::vector<TTableDepense::TLigneSuppression> Lignes;
  for (int k = 0; k < ListeDepense->NombreLignesSelectionnees(); ++k) {
    const auto* L = dynamic_cast<const TAffDepense*>(ListeDepense->ArticleLigne(ListeDepense->LigneSelection(k)));
    // An expense row goes in with component Id 0 and a component row with its own, which lets the
    // model tell the two apart. Subtotals stand for nothing that can be deleted.
    if (L && !L->EstSousTotal()) Lignes.push_back({L->IdDepense, L->IdComposant});
  }
  // When nothing was deleted, the list is not filled again and the base's modified state is not
  // touched.
  if (B->TableDepense->SupprimerLignes(Lignes) == 0) return;
  Actualiser();
  B->SetModifie(false);
}

void TFicheListeDepense::SelectionnerTout() {
  // Starts after the fixed rows, which are headers. Subtotal rows are selected with the rest, but
  // the synchronisation below ignores them.
  for (int r = ListeDepense->NombreLignesFixes(); r < ListeDepense->NombreLignes(); ++r)
    ListeDepense->SelectionnerLigne(r);
  SynchroniserSelection();
}

void TFicheListeDepense::BtnDeployerMouseUp() {
  SetDeploye(!Deploye);
  // Deploying changes which rows are shown, so the grid is told to read its table again.
  ListeDepense->Actualiser(true);
}

void TFicheListeDepense::BtnModifierDatesMouseUp() {
  // The dates are asked for only with an open base, and the list is filled again only when the
  // dialog reports a change.
  if (BaseOuverte() && SaisirDatesAffichage()) Actualiser();
}

void TFicheListeDepense::BtnExporterMouseUp() {
  // Set before the export starts, as the service called below receives no argument.
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 3;
  // The service may not be installed; the button then does nothing more.
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

void TFicheListeDepense::RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const {
  const TKOVABase* B = BaseOuverte();
  Graphe.Debut = B ? B->DebutPeriode : 0;
  Graphe.Fin = B ? B->FinPeriode : 0;
  // The row amounts are whole hundredths: 12000 stands for 120.00.
  Graphe.EnCentimes = true;
  // Reads the rows already loaded and does not go back to the base, so the figures match the list
  // as last filled.
  AjouterDepensePourStatParDate(Table, Graphe);
  Titre = B ? CP("Dépenses TTC du : ") + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode)
            : std::string();
}

void TFicheListeDepense::BtnStatistiquesMouseUp() {
  TTableGraphe Graphe;
  std::string Titre;
  RemplirStatistiques(Graphe, Titre);
  AfficherStatistiques(Titre, MasqueTousGraphes, &Graphe, this);
}

// --- printing --------------------------------------------------------------------------------------

void TFicheListeDepense::Imprimer() {
  std::unique_ptr<TQRListe> Liste = ConfigurerImpression();
  // Applies to the preview alone: ConfigurerImpression does not set it, so the PDF export keeps
  // the report's own setting.
  Liste->CouperTexte = false;
  Apercu(*Liste, this);
}

void TFicheListeDepense::BtnPDFMouseUp() {
  // Passes a function that builds the report, not a finished one, so the exporter decides when it
  // is created.
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return ConfigurerImpression(); });
}

std::unique_ptr<TQRListe> TFicheListeDepense::ConfigurerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  L.Donnees = &Table;
  // The letterhead comes from the main window; without one the report is printed with no header.
  if (TFicheMere* M = TFicheMere::Instance()) {
    L.SetAvecEntete(true);
    L.SetEntete(M->GetEnteteCourrier());
  }
  L.SetTailleEnTete(8);
  L.SetTailleDetail(7);
  const std::string Titre = DepuisQString(TitrePeriode());
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  struct TColonneImprimee {
    int Interne;
    int Largeur;
    const char* Entete;
  };
  // The widths are the report's own and do not follow the grid's. The entries may be reordered
  // freely, since each names its internal column.
  static constexpr TColonneImprimee Modele[] = {
      {cdDate, 60, "Date"},     {cdNumeroFacture, 90, "n°facture"}, {cdNature, 70, "Nature"},
      {cdPiece, 70, "n°pièce"}, {cdReleveTVA, 50, "Rel. TVA"},      {cdLettrage, 40, "Lettrage"},
      {cdLibelle, 100, "Libellé"}, {cdCompte, 200, "Compte"},       {cdTauxTVA, 40, "Taux"},
      {cdTTC, 70, "TTC"},       {cdTVA, 70, "TVA"},                 {cdHT, 70, "HT"},
  };
  std::vector<int> Colonnes;
  for (const TColonneImprimee& C : Modele) {
    // The report drops the same VAT columns as the screen: an index of -1 means the column is not
    // shown.
    if (Table.IndexColonneAffichee(C.Interne) < 0) continue;
    std::string Total;
    if (C.Interne == cdTTC) Total = Table.TotalTTCTexte;
    if (C.Interne == cdTVA) Total = Table.TotalTVATexte;
    if (C.Interne == cdHT) Total = Table.TotalHTTexte;
    L.AjouterColonne(C.Largeur, CP(C.Entete), Total);
    // Links a printed position to its internal column. Without VAT statements, printed column 4
    // holds internal 5, the lettering.
    Colonnes.push_back(C.Interne);
  }
  L.MiseEnPage();
  // The visible rows one by one in display order, read again before each
  // drawing.
  auto Lignes = std::make_shared<std::vector<const TAffDepense*>>(LignesVisibles());
  // The callbacks share one list through the shared pointer, so when the last one reads the rows
  // again, the count and the drawing see the new list. The reference to the report stays good when
  // it is returned, because only the pointer to it moves.
  ImprimerRangsPeriode(
      L, [Lignes] { return int(Lignes->size()); },
      [this, &L, Lignes, Colonnes](int Rang) { RemplirLigneImpression(L, *(*Lignes)[size_t(Rang)], Colonnes); },
      [this, Lignes] { *Lignes = LignesVisibles(); });
  return Liste;
}

void TFicheListeDepense::RemplirLigneImpression(TQRListe& L, const TAffDepense& Ligne, const std::vector<int>& Colonnes) {
  L.InitialiserLigne();
  const bool SousTotal = Ligne.EstSousTotal(), Composant = Ligne.EstComposant();
  // Dated after today. A subtotal has no date of its own and is left out.
  const bool Futur = !SousTotal && Ligne.GetDate() > Aujourdhui();
  for (int c = 0; c < int(Colonnes.size()); ++c) {
    const int i = Colonnes[size_t(c)];
    TQRLabel* Cellule = L.LabelColonne(c);
    if (SousTotal) {
      if (i == cdDate) {
        // The group's label across the whole row, on pale yellow.
        Cellule->Font.setBold(true);
        Cellule->Transparent = false;
        Cellule->Color = CouleurGroupePeriode();
        Cellule->AutoSize = false;
        // The first cell is stretched from the left edge over the full width, so the group's label
        // is not cut at the date column.
        Cellule->SetBounds(L.Colonne(0)->Gauche, 0, L.LargeurTotale(), L.BandeDetail.Hauteur);
        L.SetTexteColonne(c, Ligne.Libelle);
      } else if (i >= cdTTC) {
        Cellule->Transparent = false;
        Cellule->Color = CouleurGroupePeriode();
      }
      continue;
    }
    // Component rows start at the account; the cells before it would only repeat their expense.
    if (Composant && i < cdCompte) continue;
    if (!Composant && i == cdTauxTVA) continue;
    if (Futur) Cellule->CouleurPolice = GrisDepense;
    // Italic marks two cases: an expense to come, except in its account cell, and the filled cells
    // of a component row.
    if ((Futur && !Composant && i != cdCompte) || (Composant && i >= cdCompte)) Cellule->Font.setItalic(true);
    // Unlike in the grid, the invoice number stays on the left here.
    if (i == cdPiece || i >= cdTauxTVA) CelluleADroitePeriode(L, c);
    L.SetTexteColonne(c, Ligne.TexteColonne(i));
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeDepense::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
}

void TFicheListeDepense::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The cell's row is counted from the first data row, while the grid finds articles by a number
  // that includes the fixed rows. With one header row, data row 0 is grid row 1.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffDepense*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  // Rows that are not expense rows of this table, and columns not shown, draw nothing.
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  // A copy of the painter's font, changed by the cases below and put back in one go once the style
  // is settled.
  QFont Police = P->font();
  const bool SousTotal = L->EstSousTotal(), Composant = L->EstComposant();
  const bool Futur = !SousTotal && L->GetDate() > Aujourdhui();
  // The styles, in this order: component rows italic (grey when to come);
  // subtotal rows bold on pale yellow; expense rows bold, or grey italic
  // when to come; an expense report not reimbursed red.
  if (Composant) {
    Police.setItalic(true);
    if (Futur) P->setPen(GrisDepense);
  } else if (SousTotal) {
    // A selected subtotal keeps the grid's own selection colour; filling it would hide that it is
    // selected.
    if (!S->EstLigneSelectionnee(Rang)) {
      P->fillRect(Rect, CouleurGroupePeriode());
      P->setBrush(CouleurGroupePeriode());
    }
    Police.setBold(true);
  } else if (Futur) {
    Police.setItalic(true);
    P->setPen(GrisDepense);
  } else {
    Police.setBold(true);
  }
  // Comes after the other styles so that red replaces their pen. It reaches component rows too,
  // since the test looks at their expense, but an expense to come stays grey.
  if (!Futur && !SousTotal && L->EstNoteDeFraisNonRemboursee()) P->setPen(RougeDepense);
  P->setFont(Police);
  if (SousTotal && i < cdTTC) {
    // The label once, from the first column to the amount with VAT.
    const int A = Table.IndexColonneAffichee(cdTTC) - 1;
    EcrireDansZonePeriode(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, 0, A), Colonne > 0 ? 1 : 0);
    return;
  }
  if (Composant && i < cdCompte) return;
  if (i == cdNature && !Composant) {
    // The nature's picture centred in a box of 20 pixels, then its label.
    const TDepense* D = L->Depense();
    const TNaturePaiement* N = D ? D->NaturePaiement() : nullptr;
    // An expense without a payment means has no picture, but its text is still indented, so the
    // labels stay in line.
    if (N) {
      const QPixmap Image = IconeNature(N->Icone);
      if (!Image.isNull()) S->DessinerImage(Image, QRect(Rect.left(), Rect.top(), 20, Rect.height()), false);
    }
    S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect.adjusted(20, 0, 0, 0), 0, 1, true);
    return;
  }
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, AligneADroiteDepense(i) ? 1 : 0, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeDepense::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

void TFicheListeDepense::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  // Measured from the caption in the button's own font, with 16 pixels to spare; the title then
  // takes what is left of the line.
  const int LargeurDates = BtnModifierDates->fontMetrics().horizontalAdvance(BtnModifierDates->Caption()) + 16;
  BtnModifierDates->setGeometry(std::max(0, W - LargeurDates - 2), 0, LargeurDates, HauteurTitre);
  PanelTitre->setGeometry(2, 0, std::max(0, BtnModifierDates->x() - 4), HauteurTitre);

  const int HauteurTotaux = ListeTotaux->HauteurTotale();
  // Of the 66 pixels held back, 24 lie above the grid and 42 are left below for the buttons. The
  // height stops at zero in a very small window.
  const int HauteurListe = std::max(0, H - HauteurTotaux - 66);
  // Widened by the vertical bar when the rows need it, so that it hides no
  // amount.
  const bool Barre = ListeDepense->HauteurTotale() > HauteurListe;
  // The texts' columns, the expense's label and its accounts, share what the
  // screen leaves beyond the columns' own widths, so that an account's
  // label ("401-Fournisseurs (compte collectif)") shows whole; on a narrow
  // screen every column keeps its own width.
  const int Textes[] = {Table.IndexColonneAffichee(cdLibelle), Table.IndexColonneAffichee(cdCompte)};
  // Both columns return to their plain widths before the free space is measured. Otherwise the
  // share given at the last layout would count as used, and the columns would not follow the
  // window's size.
  for (const int c : Textes)
    if (c >= 0) ListeDepense->SetLargeurColonne(c, LargeurColonneDepense(Interne(c)));
  // What remains after the margins, all the columns and the vertical bar if there is one; zero on
  // a narrow screen.
  const int Libre = std::max(0, W - 4 - ListeDepense->LargeurTotale() - (Barre ? 16 : 0));
  // Each column takes half and the accounts also take the odd pixel. With 101 pixels free, the
  // label goes from 140 to 190 and the accounts from 200 to 251.
  for (int k = 0; k < 2; ++k)
    if (const int c = Textes[k]; c >= 0)
      ListeDepense->SetLargeurColonne(c, LargeurColonneDepense(Interne(c)) + Libre / 2 + (k == 1 ? Libre % 2 : 0));
  // The grid is no wider than its columns need and no wider than the window less 4 pixels; the
  // next line centres it.
  const int Largeur = std::max(0, std::min(ListeDepense->LargeurTotale() + (Barre ? 16 : 0), W - 4));
  ListeDepense->setGeometry((W - Largeur) / 2, 24, Largeur, HauteurListe);
  // The totals and the buttons are placed from the grid's position, so they come after its
  // geometry is set.
  PlacerTotaux();
  PanelBouton->setGeometry(0, H - HauteurBoutons, W, HauteurBoutons);
  PlacerBoutons();
}

void TFicheListeDepense::PlacerTotaux() {
  // Under the amount columns, from the amount with VAT.
  const TPlaceTotaux T = PlaceTotaux(*ListeDepense, Table.IndexColonneAffichee(cdTTC));
  const int LargeurLibelle = PlacerLigneTotaux(*ListeTotaux, *LabelTotaux, T);
  // Hidden when there is not enough room to the left of the amounts, rather than drawn partly
  // outside the panel.
  LabelTotaux->setVisible(T.Gauche - 4 - LargeurLibelle >= 0);
}

void TFicheListeDepense::PlacerBoutons() {
  const QRect G = ListeDepense->geometry();
  const int Gauche = G.left();
  // The buttons start at the grid's left edge, 2 pixels apart: each offset is the previous one
  // plus its width plus 2, and the last ends at 416.
  BtnAjouter->setGeometry(Gauche, 9, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 9, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 9, 100, 22);
  BtnDeployer->setGeometry(Gauche + 306, 9, 110, 22);
  // The icons from the grid's right edge, never over the text buttons.
  const int R = std::max(G.right() + 1, Gauche + 416 + 4 + 166);
  // The four icons take 166 pixels, 4 times 40 plus 3 gaps of 2. With the grid at 2, R is at least
  // 2 + 416 + 4 + 166 = 588, which puts the first icon at 422, past the text buttons ending at
  // 418. On a narrow grid the icons therefore run beyond its right edge.
  BtnStatistiques->setGeometry(R - 166, 0, 40, 40);
  BtnImprimer->setGeometry(R - 124, 0, 40, 40);
  BtnPDF->setGeometry(R - 82, 0, 40, 40);
  BtnExporter->setGeometry(R - 40, 0, 40, 40);
}

// --- the view --------------------------------------------------------------------------------------

TFicheListeDepense* FicheListeDepense() { return EcranVue<TFicheListeDepense>(TagListeDepense); }

void EnregistrerListeDepense(TTableVues& Table) {
  TEcranVue<TFicheListeDepense> E;
  // The tag FicheListeDepense searches by; with another value it would not find the screen
  // registered here.
  E.Tag = TagListeDepense;
  E.Montrer = [](TFicheListeDepense& L) {
    // Class "6" becomes the chart's current class.
    if (TKOVABase* B = BaseOuverte()) B->TableClasseCompte->SelectionnerClasse(5);
    // Both start disabled when the screen is shown; MettreAJourTitre enables them again once rows
    // are selected.
    L.BtnModifier->setEnabled(false);
    L.BtnSupprimer->setEnabled(false);
  };
  // Saves the sort column in the main window as the screen goes away, for the constructor to read
  // back. A negative column, no sort, is stored as 0.
  E.Liberer = [](TFicheListeDepense& L) {
    if (TFicheMere* M = TFicheMere::Instance())
      M->TriDepenses = L.ListeDepense->ColonneTri >= 0 ? L.ListeDepense->ColonneTri : 0;
  };
  // The common commands are given as pointers to the screen's methods, so a change to one of those
  // signatures must still fit the field it is assigned to.
  E.Actualiser = &TFicheListeDepense::Actualiser;
  E.Imprimer = &TFicheListeDepense::Imprimer;
  E.ModifierSelection = &TFicheListeDepense::ModifierSelection;
  E.SupprimerSelection = &TFicheListeDepense::SupprimerSelection;
  E.ToutSelectionner = &TFicheListeDepense::SelectionnerTout;
  E.NombreSelectionnes = &TFicheListeDepense::NombreSelectionnes;
  EnregistrerEcran(Table, std::move(E));
}

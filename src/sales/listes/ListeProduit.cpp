/*
 * Lists the item lines of the period's sales as a grid, a printout and a chart, with month
 * headings and sub-total rows between the details. The frame TListeVentesPeriode drives it through
 * the model's callbacks and the overridden methods, while Table holds the rows, the totals and the
 * display flags. Columns have two numberings: the full one of the cpd constants, in which widths,
 * titles and cell contents are chosen, and the shown one of the grid, which skips hidden columns;
 * Interne and IndexColonneAffichee convert between them. The tourist-tax choice belongs to the
 * main window: the box writes it there, and LireReglages and Rafraichir read it back.
 */
#include "sales/listes/ListeProduit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <set>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/Unites.h"
#include "sales/ClesAffichage.h"
#include "sales/listes/TotauxPeriode.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/Vues.h"

namespace {

// Both the registration of the view and the lookup in FicheListeProduit use this tag, so they have
// to keep sharing it.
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
// The six amounts fill the columns 11 to 16, up to cpdSoldee, and are reached as cpdBrut + n. The
// Totaux arrays in TexteTotal and PreparerImpression follow the same order, so moving or adding an
// amount means changing them all together.
constexpr int cpdBrut = 11;
constexpr int cpdSoldee = 17;

// The sale number's column is widened when the grid's font needs it for
// eight digits.
int LargeurColonneProduit(int Interne, const QWidget* Grille) {
  // Indexed by the full numbering: the eighteen widths run from cpdDate (0) to cpdSoldee (17).
  static constexpr int Largeurs[NombreColonnesProduit] = {70, 60, 80, 20, 80, 150, 70, 180, 50,
                                                          30, 90, 90, 90, 90, 90, 90, 90, 70};
  // Without a grid there is no font to measure, and the table's 60 serves. If eight zeros take 72
  // pixels the column gets 82; if they take 40 it stays at 60.
  if (Interne == cpdNumero && Grille)
    return std::max(60, Grille->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10);
  // An index out of range takes the width of the nearest end: -1 reads the date's 70.
  return Largeurs[std::clamp(Interne, 0, NombreColonnesProduit - 1)];
}

// 0 left, 1 right, 2 centred.
int AlignementProduit(int Interne) {
  // The default sends the number, the code, the rate, the quantity, the unit price and the amounts
  // to the right.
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

// Shared by the grid and the printout, so that both show the settled state with the same picture.
QPixmap ImageSoldeeProduit(bool Soldee) {
  return GlypheProgramme(Soldee ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE"));
}

// The guest's, the partner's and the item's names may end cut; the
// account's label takes the room left.
TGenreColonneListe GenreColonneProduit(int Interne) {
  // A column that is not named here counts as a figure, and so is never cut.
  switch (Interne) {
    case cpdNom:
    case cpdPartenaire:
    case cpdPrestation: return gclTexte;
    case cpdLibelle: return gclLibelle;
    case cpdPointage:
    case cpdSoldee: return gclImage;
    default: return gclFigure;
  }
}

// Only the two pointers are copied, so the texts have to outlive the returned value.
TEnteteListe EnteteProduit(int Interne) {
  const TEnteteColonneProduit& E = EnteteColonneProduit(Interne);
  return {E.Titre, E.SousTitre};
}

// Group headers and group rows are never selected.
bool EnTeteProduit(const TKOVAArticle* Ligne) {
  // A null row, or one of another type, is not taken for a heading.
  const auto* L = dynamic_cast<const TAffProduit*>(Ligne);
  return L && !L->EstDetail();
}

// A sale has as many rows as item lines.
int32_t IdVenteProduit(const TKOVAArticle* Ligne) {
  // The rows of one sale answer the same Id, which is how the frame chooses them together; 0
  // stands for no sale.
  const auto* L = dynamic_cast<const TAffProduit*>(Ligne);
  return L ? L->IdVente : 0;
}

// The callbacks receive the full numbering. Statistiques accepts every column, so the chart is
// allowed whatever the sort.
const TModeleListeVentes ModeleListeProduit = {
    .Fiche = "FicheListeProduit",
    .Titre = "Liste des produits",
    .Grille = "ListePrestation",
    .BoutonDates = "BtnDates",
    .DebutTitre = " Ventes dont les dates comptables sont comprises entre le ",
    .Tri = &TFicheMere::ColonneTriProduit,
    .TypeExport = 2,
    .ColonnePointage = cpdPointage,
    .ApercuCoupe = true,
    .Entete = EnteteProduit,
    .Largeur = LargeurColonneProduit,
    .Statistiques = [](int) { return true; },
    .Genre = GenreColonneProduit,
    .EnTete = EnTeteProduit,
    .IdVente = IdVenteProduit};

}  // namespace

// The order matters: the box needs the PanelPrincipal made by the frame's constructor, and it must
// exist before anything calls Disposer or Rafraichir, which use it without a test.
TFicheListeProduit::TFicheListeProduit(QWidget* AOwner) : TListeVentesPeriode(AOwner, ModeleListeProduit) {
  CBAvecTaxe = new QCheckBox(QStringLiteral("afficher les taxes de séjours"), PanelPrincipal);
  CBAvecTaxe->setObjectName(QStringLiteral("CBAvecTaxe"));
  // Qt emits clicked for the user's action but not for setChecked, so Rafraichir can set the box
  // without starting another refill.
  connect(CBAvecTaxe, &QCheckBox::clicked, this, [this] { CBAvecTaxeMouseUp(); });
  CreerCommandes();
  // CreerCommandes creates the chart button but leaves it unwired, so this has to come after it.
  SurRelachePeriode(BtnStatistiques, [this] { BtnStatistiquesMouseUp(); });
  // These flags decide which columns are shown, so they are set before Installer makes the
  // columns. With no open base the table keeps its own values.
  if (const TKOVABase* B = BaseOuverte()) {
    Table.AvecPartenaires = B->AvecPartenaires != 0;
    Table.ReleveTVA = B->ReleveTVA != 0;
    Table.AvecCoffrets = B->AvecCoffrets != 0;
  }
  Installer();
}

void TFicheListeProduit::LireReglages() {
  TListeVentesPeriode::LireReglages();
  if (TFicheMere* M = TFicheMere::Instance()) Table.AvecTaxes = M->ProduitsAvecTaxes != 0;
}

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeProduit::CreerTotaux() {
  // The position depends on the optional columns shown before the amounts, so it is worked out
  // again whenever the totals are created.
  FPremiereColonneMontant = Table.IndexColonneAffichee(cpdBrut);
  // One cell for each shown amount, stopping before the settled column. With every column shown,
  // the positions 11 to 16 give six cells.
  for (int s = FPremiereColonneMontant; s < Table.NombreColonnesAffichees(); ++s) {
    if (Interne(s) == cpdSoldee) break;
    AjouterTotal(90);
  }
}

// --- filling ---------------------------------------------------------------------------------------

QString TFicheListeProduit::TexteTotal(int Colonne) const {
  // The cell's number counts from the first amount shown. With every column shown, cell 2 becomes
  // 2 + 11 = 13, and 13 - cpdBrut picks the third total, TotalRemise.
  const int i = Interne(Colonne + FPremiereColonneMontant);
  const int64_t Totaux[] = {Table.TotalBrut,    Table.TotalCoffret, Table.TotalRemise,
                            Table.TotalFacture, Table.TotalTVA,     Table.TotalHT};
  // This test has to stay ahead of the array access: it also turns away a negative column number.
  if (i < cpdBrut || i >= cpdBrut + NombreMontantsProduit) return {};
  return VersQString(TexteMontant64(Totaux[i - cpdBrut]));
}

// The argument is ignored: the frame is always refreshed without going to the selection. The box
// is then set from the main window's setting, and unticked when there is no main window.
void TFicheListeProduit::Rafraichir(bool) {
  TListeVentesPeriode::Rafraichir(false);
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
    // The insertion comes last in the test, so a sale is marked as seen only on one of its
    // selected detail rows. Selected rows of the sales 12, 15 and 12 give 12 then 15.
    if (!L->EstDetail() || !Table.EstSelectionne(L->Id) || !Vues.insert(L->IdVente).second) continue;
    // A row may have no sale to give; it is left out, so callers receive no null pointer.
    if (TVente* Vente = L->Vente()) V.push_back(Vente);
  }
  return V;
}

// --- selection -------------------------------------------------------------------------------------

void TFicheListeProduit::TrierTable(TKOVABase* B, int Colonne) {
  // The sort comes first, then the selection is matched with the base; with no open base the rows
  // are only sorted.
  Table.SetColonneTri(Colonne);
  if (B) Table.SynchroniserSelection(*B);
}

void TFicheListeProduit::SurDoubleClicGrille(int Ligne) {
  // The frame's action is reached only when at least one sale is selected.
  if (NombreSelectionnes() > 0) TListeVentesPeriode::SurDoubleClicGrille(Ligne);
}

TVente* TFicheListeProduit::VenteAPointer(TKOVABase&, int Ligne) const {
  // Headings, sub-totals and missing rows answer null, which means that there is nothing to check
  // off.
  const TAffProduit* L = Table.Ligne(Ligne);
  return L && L->EstDetail() ? L->Vente() : nullptr;
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeProduit::CBAvecTaxeMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  const uint8_t Etat = CBAvecTaxe->isChecked() ? 1 : 0;
  // An unchanged state stops here and spares a refill of the table.
  if (!M || Etat == M->ProduitsAvecTaxes) return;
  // Stored before the refresh because Rafraichir sets the box from this value; the other way
  // round, the user's tick would be undone.
  M->ProduitsAvecTaxes = Etat;
  Actualiser();
}

void TFicheListeProduit::RelireApresModification() {
  // Replaces the frame's full Actualiser: the rows are read again and the screen refreshed,
  // without rebuilding the columns. Nothing happens when no base is open.
  if (TKOVABase* B = BaseOuverte()) {
    Table.Remplir(*B);
    Rafraichir(false);
  }
}

uint8_t TFicheListeProduit::RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const {
  // With no open base the period's limits are 0 and the title is empty, but the table's rows are
  // still handed to the graph. The returned mask goes unchanged to AfficherStatistiques.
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

// --- printing --------------------------------------------------------------------------------------

int TFicheListeProduit::LargeurMontantImprime(int LargeurPage, int MargeGauche, int MargeDroite, bool Partenaires,
                                              bool TVA, bool Coffrets) {
  // Shares out what the page leaves once the margins and the fixed part are taken off. A page of
  // 1100 with two margins of 50, gift boxes but neither partners nor VAT, leaves 1100 - 100 - 658
  // = 342, and 342 / 9 gives 38 for each column.
  const int Reste = LargeurPage - MargeGauche - MargeDroite - 658 - (Partenaires ? 80 : 0) - (TVA ? 40 : 0);
  const int Diviseur = 9 - (Partenaires ? 1 : 0) - (Coffrets ? 0 : 1) - (TVA ? 2 : 0);
  // A page too narrow for the fixed part gives 0 rather than a negative width.
  return std::max(0, Reste) / std::max(1, Diviseur);
}

std::unique_ptr<TQRListe> TFicheListeProduit::PreparerImpression() {
  std::unique_ptr<TQRListe> Liste = NouvelleImpression("Recettes du ", 6);
  TQRListe& L = *Liste;
  // The list is printed across the page's long side.
  L.Orientation = QPageLayout::Landscape;
  const bool P = Table.AvecPartenaires, T = Table.ReleveTVA, C = Table.AvecCoffrets;
  // The orientation is set before this line because the result depends on the page's width.
  const int w = LargeurMontantImprime(L.LargeurPage(), L.MargeGauche(), MMVersPixelsEntiers(L.MargeDroiteMM), P, T, C);
  // Every column is listed by its full number, and the filter passed below drops the hidden ones.
  // The unit price, the six amounts and the settled column share the width w.
  const TColonneImprimee Modele[] = {
      {cpdDate, 46, "Date"},        {cpdNumero, 60, "n° fct."},    {cpdNom, 80, "Nom"},        {cpdPointage, 20, "."},
      {cpdPartenaire, 80, "Partenaire"}, {cpdPrestation, 120, "Prestation"}, {cpdCode, 60, "Code"},
      {cpdLibelle, 180, "Libellé"}, {cpdTaux, 40, "TVA"},          {cpdQuantite, 20, "Qté"},   {cpdUnite, w, "Unité"},
      {cpdBrut, w, "Bruts"},        {cpdBrut + 1, w, "Coffrets"},  {cpdBrut + 2, w, "RMS"},    {cpdBrut + 3, w, "FCT"},
      {cpdBrut + 4, w, "TVA"},      {cpdBrut + 5, w, "HT"},        {cpdSoldee, w, "Soldées"},
  };
  const int64_t Totaux[] = {Table.TotalBrut,    Table.TotalCoffret, Table.TotalRemise,
                            Table.TotalFacture, Table.TotalTVA,     Table.TotalHT};
  AjouterColonnesImprimees(
      L, Modele, [P, T, C](int i) { return TTableAffProduit::ColonneMontree(i, P, T, C); },
      [&Totaux](int i) {
        // The caption goes in the unit price's column, just before the first amount. For the
        // amounts, column 14 reads Totaux[3], TotalFacture.
        if (i == cpdUnite) return std::string("Totaux :");
        if (i >= cpdBrut && i < cpdSoldee) return TexteMontant64(Totaux[i - cpdBrut]);
        return std::string();
      });
  return Liste;
}

void TFicheListeProduit::ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) {
  const TAffProduit* Ligne = Table.Ligne(Rang);
  if (!Ligne) return;
  L.InitialiserLigne();
  const bool Entete = Ligne->TypeLigne == tlMois, Groupe = Ligne->TypeLigne == tlSousTotal;
  const int Tri = Table.GetColonneTri();
  const bool QuantiteGroupe = Tri == cpdPrestation || Tri == cpdCode || Tri == cpdLibelle;
  const int HauteurCellule = L.BandeDetail.Hauteur - 2;
  auto Droite = [&](int c, const std::string& Texte) {
    CelluleADroitePeriode(L, c);
    L.SetTexteColonne(c, Texte);
  };
  for (int c = 0; c < int(Colonnes.size()); ++c) {
    // Here c is the position on the paper and i the full number: cells are addressed by c,
    // contents chosen by i.
    const int i = Colonnes[size_t(c)];
    TQRLabel* Cellule = L.LabelColonne(c);
    if (Entete || Groupe) {
      Cellule->Font.setBold(true);
      if (Entete) Cellule->CouleurPolice = Qt::white;
    }
    switch (i) {
      case cpdDate:
        // The label must keep the bounds given below, whatever the length of its text.
        Cellule->AutoSize = false;
        if (Entete || Groupe) {
          // The label over a band as wide as the row, never cut to the
          // column.
          Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.LargeurTotale() - 2, HauteurCellule);
          Cellule->SetCaption(VersQString(Ligne->Libelle));
          BandeImprimeePeriode(L, c, Entete ? CouleurEntetePeriode() : CouleurGroupePeriode());
        } else {
          // The bounds are set on details too, so that a date never depends on the row-wide ones
          // given to a heading.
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
        if (Ligne->Pointee) ImageImprimeePeriode(L, c, GlyphePointagePeriode());
        break;
      case cpdQuantite:
        // A detail always prints its quantity; a heading or a sub-total does so only when
        // QuantiteGroupe holds.
        if (Ligne->EstDetail() || QuantiteGroupe) Droite(c, Ligne->TexteColonne(i));
        break;
      case cpdUnite:
        // Sub-totals print this column, month headings leave it empty.
        if (!Entete) Droite(c, Ligne->TexteColonne(i));
        break;
      case cpdSoldee:
        if (Ligne->EstDetail()) ImageImprimeePeriode(L, c, ImageSoldeeProduit(Ligne->Soldee != 0));
        break;
      // The amounts are printed on every kind of row, headings and sub-totals included.
      default: Droite(c, Ligne->TexteColonne(i));
    }
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeProduit::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The painter counts data rows from 0 while the grid's articles count the header rows too: with
  // two of those, data row 0 is article 2.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffProduit*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  const bool Entete = L->TypeLigne == tlMois, Groupe = L->TypeLigne == tlSousTotal;
  // A selected row keeps the colours that the grid gave it.
  if ((Entete || Groupe) && !S->EstLigneSelectionnee(Rang)) {
    const QColor& Fond = Entete ? CouleurEntetePeriode() : CouleurGroupePeriode();
    P->fillRect(Rect, Fond);
    P->setBrush(Fond);
    P->setPen(Entete ? Qt::white : Qt::black);
  }
  if (Entete || Groupe) {
    QFont Gras = P->font();
    Gras.setBold(true);
    P->setFont(Gras);
  }
  // A heading that has a label goes on past this test, because its label runs across the check-off
  // cell; with an empty label the cell can show the mark instead.
  if (i == cpdPointage && (L->EstDetail() || L->Libelle.empty())) {
    if (L->Pointee) S->DessinerImage(GlyphePointagePeriode(), Rect, false);
    return;
  }
  if (!L->EstDetail() && i <= cpdTaux) {
    // The label once, from the row's left edge to the last column before
    // the quantity.
    const int De = Table.IndexColonneAffichee(cpdDate);
    int A = De;
    // Hidden columns answer a negative position and are passed over, so A ends on the last one
    // shown. With the partner and the rate hidden, the account's label is at position 6 and the
    // zone covers 0 to 6.
    for (int k = cpdDate; k <= cpdTaux; ++k)
      if (Table.IndexColonneAffichee(k) >= 0) A = Table.IndexColonneAffichee(k);
    // Each cell paints its own part of the same wide text, so the label looks continuous even when
    // the grid repaints a single cell.
    EcrireDansZonePeriode(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, De, A), Colonne > De ? 1 : 0);
    return;
  }
  if (i == cpdSoldee) {
    if (L->EstDetail()) S->DessinerImage(ImageSoldeeProduit(L->Soldee != 0), Rect, false);
    return;
  }
  // Reached by all the other cells of a detail, and by the quantity, unit price and amounts of a
  // heading or sub-total, in bold there.
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, AlignementProduit(i), 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeProduit::Disposer() {
  // The frame goes first because the box is placed from the grid's new geometry. QRect's bottom is
  // the last row inside it, so a grid at 22 with a height of 400 ends at 421 and the box starts at
  // 424, two pixels below.
  TListeVentesPeriode::Disposer();
  const QRect G = ListePrestation->geometry();
  CBAvecTaxe->setGeometry(G.left(), G.bottom() + 1 + 2, CBAvecTaxe->sizeHint().width(),
                          CBAvecTaxe->sizeHint().height());
}

void TFicheListeProduit::PlacerTotaux() {
  const TPlaceTotaux T = PlaceTotaux(*ListePrestation, FPremiereColonneMontant);
  const int LargeurLibelle = PlacerLigneTotaux(*ListeTotaux, *LabelTotaux, T);
  // The amount columns out of the grid's view (the invoices beside a
  // narrow grid): their totals with them. The label never over the
  // tourist-tax box.
  const bool Visibles = T.Gauche < T.Droite;
  ListeTotaux->setVisible(Visibles);
  const int FinCase = ListePrestation->geometry().left() + CBAvecTaxe->sizeHint().width() + 4;
  // The label needs its width and a gap of 4 to the left of the totals. With the box ending at 154
  // and the totals starting at 300, a label of 120 starts at 176 and shows; one of 160 would start
  // at 136 and is hidden.
  LabelTotaux->setVisible(Visibles && T.Gauche - 4 - LargeurLibelle >= FinCase);
}

// --- the view --------------------------------------------------------------------------------------

TFicheListeProduit* FicheListeProduit() { return EcranVue<TFicheListeProduit>(TagListeProduit); }

// The view's commands come from the shared VueListeVentes, which calls the list's methods by name;
// this list changes none of them.
void EnregistrerListeProduit(TTableVues& Table) {
  EnregistrerEcran(Table, VueListeVentes<TFicheListeProduit>(TagListeProduit));
}

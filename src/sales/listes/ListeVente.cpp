/*
 * Draws, prints and totals the grid of sales, leaving the common screen frame to the base list
 * class. ModeleListeVente hands that base the titles, widths and row tests, then the overrides
 * copy texts and sums from Table onto the grid, the totals strip and the printout. Columns have
 * two numberings: the shown position, which shifts when options hide a column, and the full cv
 * numbering, reached through Interne. FPremiereColonneMontant, set by CreerTotaux, links the strip
 * to the grid, so TexteTotal and PlacerTotaux depend on it being set first.
 */
#include "sales/listes/ListeVente.h"

#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "reports/QRListe.h"
#include "sales/ClesAffichage.h"
#include "sales/listes/TotauxPeriode.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"

namespace {

// Shared by FicheListeVente and EnregistrerListeVente: the screen is looked up under the tag it
// was registered with, so both must use this constant.
constexpr int32_t TagListeVente = 40200000;

// The grid's width of a column of the full numbering; the number column
// is widened when the grid's font needs it for a sale number of eight
// digits.
int LargeurColonneVente(int Interne, const QWidget* Grille) {
  // A null grid is accepted and gives the number column its minimum of 60. CreerTotaux passes null
  // because it sizes amount columns, which fall in the default case at 90.
  switch (Interne) {
    case cvDate: return 70;
    case cvNumero:
      return Grille ? std::max(60, Grille->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10) : 60;
    case cvNom: return 80;
    case cvPointage: return 20;
    default: return 90;
  }
}

TGenreColonneListe GenreColonneVente(int Interne) {
  if (Interne == cvNom) return gclLibelle;
  return Interne == cvPointage ? gclImage : gclFigure;
}

TEnteteListe EnteteVente(int Interne) {
  const TEnteteColonneVente& E = EnteteColonneVente(Interne);
  return {E.Titre, E.SousTitre};
}

// Subtotal rows are never selected.
bool EnTeteVente(const TKOVAArticle* Ligne) {
  const auto* L = dynamic_cast<const TAffVente*>(Ligne);
  return L && !L->EstDetail();
}

// Gives 0 for a null row, a row of another type or a row that carries no sale, so callers need no
// test of their own.
int32_t IdVenteVente(const TKOVAArticle* Ligne) {
  const auto* L = dynamic_cast<const TAffVente*>(Ligne);
  return L && L->Vente ? L->Vente->Id : 0;
}

// Plain functions and a lambda without capture: they get the row or column number as argument and
// know nothing of the form, so one constant can serve each instance.
const TModeleListeVentes ModeleListeVente = {.Fiche = "FicheListeVente",
                                             .Titre = "Liste des ventes",
                                             .Grille = "ListeVente",
                                             .BoutonDates = "BtnModifierDates",
                                             .DebutTitre = " Ventes dont les dates comptables sont comprises entre le ",
                                             .Tri = &TFicheMere::TriVentes,
                                             .TypeExport = 1,
                                             .ColonnePointage = cvPointage,
                                             .ApercuCoupe = false,
                                             .Entete = EnteteVente,
                                             .Largeur = LargeurColonneVente,
                                             .Statistiques = [](int) { return false; },
                                             .Genre = GenreColonneVente,
                                             .EnTete = EnTeteVente,
                                             .IdVente = IdVenteVente};

}  // namespace

// The column options come from the open base before Installer runs, since they decide which
// columns Table shows. With no open base, Table keeps the options it already has.
TFicheListeVente::TFicheListeVente(QWidget* AOwner) : TListeVentesPeriode(AOwner, ModeleListeVente) {
  CreerCommandes();
  BtnStatistiques->setEnabled(false);
  if (const TKOVABase* B = BaseOuverte()) Table.Options = TOptionsColonnesVente::DeLaBase(*B);
  Installer();
}

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeVente::CreerTotaux() {
  // One cell per shown column from the gross amount to the last, in shown order, so that cell k
  // totals shown column FPremiereColonneMontant + k. TexteTotal relies on this pairing.
  FPremiereColonneMontant = Table.IndexColonneAffichee(cvBrut);
  for (int s = FPremiereColonneMontant; s < Table.NombreColonnesAffichees(); ++s)
    AjouterTotal(LargeurColonneVente(Interne(s), nullptr));
}

// --- filling ---------------------------------------------------------------------------------------

QString TFicheListeVente::TexteTotal(int Colonne) const {
  // Turns a strip cell into a full column number, then into a slot of Totaux: cell 0 is shown
  // column FPremiereColonneMontant, hence cvBrut, hence Totaux[0]. The test against cvBrut keeps
  // the index from going negative.
  const int i = Interne(Colonne + FPremiereColonneMontant);
  if (i < cvBrut) return {};
  return VersQString(TexteMontant64(Table.Totaux[i - cvBrut]));
}

// Each sale comes out once even when several selected rows point to it, and rows without a sale
// are passed over.
std::vector<TVente*> TFicheListeVente::VentesSelectionnees() const {
  std::vector<TVente*> V;
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffVente* L = Table.LigneSelectionnee(i);
        L && L->Vente && std::find(V.begin(), V.end(), L->Vente) == V.end())
      V.push_back(L->Vente);
  // In the order of the rows.
  std::sort(V.begin(), V.end(), [this](const TVente* A, const TVente* B) {
    // The rank of each sale is found by walking the rows until both are met. A sale found in no
    // row keeps -1 and sorts first.
    int PA = -1, PB = -1;
    for (int r = 0; r < Table.Nombre() && (PA < 0 || PB < 0); ++r) {
      if (Table.Ligne(r)->Vente == A) PA = r;
      if (Table.Ligne(r)->Vente == B) PB = r;
    }
    return PA < PB;
  });
  return V;
}

// --- selection -------------------------------------------------------------------------------------

TVente* TFicheListeVente::VenteAPointer(TKOVABase&, int Ligne) const {
  // Subtotal rows answer nullptr, so that checking off acts on detail rows alone.
  const TAffVente* L = Table.Ligne(Ligne);
  return L && L->EstDetail() ? L->Vente : nullptr;
}

// --- printing --------------------------------------------------------------------------------------

std::unique_ptr<TQRListe> TFicheListeVente::PreparerImpression() {
  std::unique_ptr<TQRListe> Liste = NouvelleImpression("Ventes du ", 7);
  // Full column number, printed width and heading. The list holds every printable column; those
  // hidden by the table's options are dropped just below.
  static constexpr TColonneImprimee Modele[] = {
      {cvDate, 60, "date vente"}, {cvNumero, 60, "n°vente"},  {cvNom, 70, "nom"},
      {cvPointage, 20, "."},      {cvBrut, 60, "brut"},       {cvRemise, 60, "remise"},
      {cvCommission, 60, "com."}, {cvFacture, 60, "facturé"}, {cvTVA, 80, "TVA"},
      {cvHT, 70, "HT"},           {cvTaxes, 70, "taxes"},     {cvFrais, 70, "frais"},
      {cvNet, 70, "net"},         {cvPercu, 70, "perçu"},     {cvNonSolde, 70, "non soldé"},
  };
  // The first function filters with the same Options as the grid, so paper and screen show the
  // same columns. The second gives the total under each amount, with an empty text before cvBrut,
  // where Totaux has no slot.
  AjouterColonnesImprimees(
      *Liste, Modele, [this](int i) { return ColonneVenteMontree(i, Table.Options); },
      [this](int i) { return i >= cvBrut ? TexteMontant64(Table.Totaux[i - cvBrut]) : std::string(); });
  return Liste;
}

void TFicheListeVente::ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) {
  const TAffVente* Ligne = Table.Ligne(Rang);
  if (!Ligne) return;
  L.InitialiserLigne();
  const bool SousTotal = !Ligne->EstDetail();
  for (int c = 0; c < int(Colonnes.size()); ++c) {
    const int i = Colonnes[size_t(c)];
    if (SousTotal) L.LabelColonne(c)->Font.setBold(true);
    // On a subtotal the group label takes the date's place, and the number and name cells stay
    // blank so that nothing competes with it.
    if (i == cvDate) {
      L.SetTexteColonne(c, SousTotal ? Ligne->Libelle : Ligne->GetDateVente());
    } else if (i == cvNumero || i == cvNom) {
      if (!SousTotal) L.SetTexteColonne(c, Ligne->TexteColonne(i));
    } else if (i == cvPointage) {
      if (Ligne->Pointee) ImageImprimeePeriode(L, c, GlyphePointagePeriode());
    } else {
      // What remains are the amounts, printed for detail and subtotal rows alike and aligned
      // right.
      CelluleADroitePeriode(L, c);
      L.SetTexteColonne(c, Ligne->TexteColonne(i));
    }
  }
  // A light-yellow band under the whole row.
  if (SousTotal) BandeImprimeePeriode(L, 0, CouleurGroupePeriode());
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeVente::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne does not count the fixed rows, whereas ArticleLigne and EstLigneSelectionnee are asked
  // with a rank that does.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffVente*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  const bool SousTotal = !L->EstDetail();
  // The group colour is left out when the grid reports the row as selected, otherwise it would
  // cover the selection's own background.
  if (SousTotal && !S->EstLigneSelectionnee(Rang)) {
    P->fillRect(Rect, CouleurGroupePeriode());
    P->setBrush(CouleurGroupePeriode());
  }
  if (SousTotal) {
    QFont Gras = P->font();
    Gras.setBold(true);
    P->setFont(Gras);
  }
  // Settled before any text is written: this column holds an image or nothing, on subtotal rows
  // too.
  if (i == cvPointage) {
    if (L->Pointee) S->DessinerImage(GlyphePointagePeriode(), Rect, false);
    return;
  }
  if (SousTotal && i <= cvNom) {
    // The label once, across the date, number and name columns.
    const int De = Table.IndexColonneAffichee(cvDate), A = Table.IndexColonneAffichee(cvNom);
    // Each of the three cells writes the same label, placed in the joint rectangle from date to
    // name and not in its own, so the pieces read as one text. The last argument tells the date
    // cell (0) from those to its right (1).
    EcrireDansZonePeriode(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, De, A), Colonne > De ? 1 : 0);
    return;
  }
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, i >= cvBrut ? 1 : 0, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeVente::PlacerTotaux() {
  // The totals' cells under the amount columns, from the check-off column.
  const TPlaceTotaux T = PlaceTotaux(*ListeVente, FPremiereColonneMontant);
  // T keeps the unclamped left edge, which the visibility test below needs: the label itself is
  // never placed left of 0. With T.Gauche at 50 and a label 60 wide, 50 - 4 - 60 is -14, so it is
  // hidden instead of overlapping the strip.
  const int LargeurLibelle = PlacerLigneTotaux(*ListeTotaux, *LabelTotaux, T);
  // Scrolled past the check-off column, the strip starts left of the grid:
  // what lies there is hidden, the grid's label with it.
  LabelTotaux->setVisible(T.Gauche - 4 - LargeurLibelle >= 0);
}

// --- the view --------------------------------------------------------------------------------------

TFicheListeVente* FicheListeVente() { return EcranVue<TFicheListeVente>(TagListeVente); }

void EnregistrerListeVente(TTableVues& Table) {
  EnregistrerEcran(Table, VueListeVentes<TFicheListeVente>(TagListeVente));
}

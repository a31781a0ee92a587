/*
 * Adapts the shared frame of the period lists to the rows of receipts. A model record hands the
 * frame its texts, column functions and the place where the sort column is kept, and the overrides
 * supply what differs: the totals, the sales behind the selected rows, the printout and the
 * painting of cells. The constructor builds its controls before calling Installer, which creates
 * the columns. Screen and paper read the same display table and follow the same rules: bold for
 * heading and sale rows, italic for a line with an unsettled amount.
 */
#include "sales/listes/ListeFacture.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <set>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Vente.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "sales/ClesAffichage.h"
#include "sales/listes/TotauxPeriode.h"
#include "shell/ElementsListe.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/Vues.h"

namespace {

// FicheListeFacture and EnregistrerListeFacture must use the same tag, or the lookup would not
// find the view that was registered.
constexpr int32_t TagListeFacture = 40100000;

// The sale number's column is widened when the grid's font needs it for
// eight digits.
int LargeurColonneFacture(int Interne, const QWidget* Grille) {
  // Indexed by the column's internal number, not by its position on the screen, which shifts when
  // a column is hidden.
  static constexpr int Largeurs[NombreColonnesFacture] = {70, 60, 80, 20, 80, 70, 80, 80, 60, 80, 70, 90, 90};
  // Measured at run time because the grid's font can differ. Without a grid the fixed width of 60
  // applies, which is also the floor here.
  if (Interne == cfNumeroVente && Grille)
    return std::max(60, Grille->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10);
  // A number out of range is brought back to the nearest column: -1 reads the first width, 70,
  // instead of memory before the array.
  return Largeurs[std::clamp(Interne, 0, NombreColonnesFacture - 1)];
}

QPixmap ImageNatureFacture(const TAffFacture& L) {
  // Tested first, so a gift-box row shows its own picture whatever its payment nature. A row with
  // neither gives a null pixmap, which DessinerCellule tests before drawing.
  if (L.Genre == gafCoffret) return GlypheProgramme(QStringLiteral("BMP_COFFRET"));
  return L.NaturePaiement ? IconeNature(L.NaturePaiement->Icone) : QPixmap();
}

TGenreColonneListe GenreColonneFacture(int Interne) {
  // The kind drives the shared layout: the label column receives the room left over, a picture
  // keeps its model width, and a figure gets the width of its widest text.
  switch (Interne) {
    case cfNom: return gclLibelle;
    case cfPointage:
    case cfNature: return gclImage;
    default: return gclFigure;
  }
}

TEnteteListe EnteteFacture(int Interne) {
  const TEnteteColonneFacture& E = EnteteColonneFacture(Interne);
  return {E.Titre, E.SousTitre};
}

// Heading rows are never selected.
bool EnTeteFacture(const TKOVAArticle* Ligne) {
  // The cast gives null for a null row or another row type, and the answer is then false. Sale
  // rows (gafVente) are painted in bold too but do not count as headings here, so they stay
  // selectable.
  const auto* L = dynamic_cast<const TAffFacture*>(Ligne);
  return L && L->Genre == gafSousTotal;
}

int32_t IdVenteFacture(const TKOVAArticle* Ligne) {
  // Zero means that the row has no sale attached; SurMouseDownGrille stops on it.
  const auto* L = dynamic_cast<const TAffFacture*>(Ligne);
  return L && L->Vente ? L->Vente->Id : 0;
}

// Tri is a pointer to a member of the main form: the frame reads the sort column through it before
// filling and writes it back when the user sorts, so the choice outlives this form.
const TModeleListeVentes ModeleListeFacture = {.Fiche = "FicheListeFacture",
                                               .Titre = "Liste des recettes par facture",
                                               .Grille = "ListeFacture",
                                               .BoutonDates = "BtnModifierDates",
                                               .DebutTitre = " Factures dont les dates sont comprises entre le ",
                                               .Tri = &TFicheMere::ColonneTriFacture,
                                               .TypeExport = 0,
                                               .ColonnePointage = cfPointage,
                                               .ApercuCoupe = false,
                                               .Entete = EnteteFacture,
                                               .Largeur = LargeurColonneFacture,
                                               .Statistiques = StatistiquesFacture,
                                               .Genre = GenreColonneFacture,
                                               .EnTete = EnTeteFacture,
                                               .IdVente = IdVenteFacture};

}  // namespace

TFicheListeFacture::TFicheListeFacture(QWidget* AOwner) : TListeVentesPeriode(AOwner, ModeleListeFacture) {
  // The legend of the star after an invoice date, as it has always read.
  LabelDateEstimee = Libelle(PanelPrincipal, QStringLiteral("Date estilmée*"), 0, false);
  LabelDateEstimee->setObjectName(QStringLiteral("LabelDateEstimee"));
  CreerCommandes();
  // CreerCommandes creates this button but gives it no action, so it has to run before this line.
  SurRelachePeriode(BtnStatistiques, [this] { BtnStatistiquesMouseUp(); });
  // Set before Installer, which asks the table for its displayed columns. PreparerImpression
  // leaves out the cfReleveTVA column on the same flag.
  if (const TKOVABase* B = BaseOuverte()) Table.ReleveTVAAffiche = B->ReleveTVA != 0;
  // Called from this constructor and not from the base's, because it reaches the virtual
  // CreerTotaux: during the base constructor the override below would not be called yet.
  Installer();
}

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeFacture::CreerTotaux() {
  // Recomputed at each rebuilding of the columns, since hiding a column before the amounts moves
  // them. Total k stands under this position plus k, so cfPercu and cfNonSolde must stay side by
  // side in that order.
  FPremiereColonneMontant = Table.IndexColonneAffichee(cfPercu);
  for (int k = 0; k < 2; ++k) AjouterTotal(90);
}

// --- filling ---------------------------------------------------------------------------------------

QString TFicheListeFacture::TexteTotal(int Colonne) const {
  if (Colonne == 0) return VersQString(TexteMontant64(Table.TotalPercu));
  if (Colonne == 1) return VersQString(TexteMontant64(Table.TotalNonSolde));
  return {};
}

std::vector<TVente*> TFicheListeFacture::VentesSelectionnees() const {
  // In the order of the rows, each sale once; heading rows have none.
  std::vector<TVente*> V;
  if (Table.NombreSelectionnes() == 0) return V;
  // Holds the sales already taken: selected rows of sales A, A and B give A, B.
  std::set<const TVente*> Vues;
  for (int r = 0; r < Table.Nombre(); ++r) {
    const TAffFacture* L = Table.GetLigneTriee(r);
    // The insertion must remain the last test. Placed before the selection test, an unselected row
    // would mark its sale as taken, and a selected row of that sale further down would be dropped.
    if (L->Genre == gafSousTotal || !L->Vente || !Table.EstSelectionne(L->Id) || !Vues.insert(L->Vente).second)
      continue;
    V.push_back(L->Vente);
  }
  return V;
}

// --- selection -------------------------------------------------------------------------------------

TVente* TFicheListeFacture::VenteAPointer(TKOVABase& B, int Ligne) const {
  const TAffFacture* L = Table.GetLigneTriee(Ligne);
  // Without a sale, PremiereVenteEnVue goes on to the next row and BasculerPointage does nothing.
  if (!L || L->Genre == gafSousTotal) return nullptr;
  // A sale row names its sale by its number.
  return L->Vente ? L->Vente : B.TableVente->ChercherParNumero(L->NumeroVente);
}

// --- commands --------------------------------------------------------------------------------------

std::vector<TVente*> TFicheListeFacture::VentesAMasquer() const {
  // The sale of each selected line row (a heading row has none).
  std::vector<TVente*> Cachees;
  // Relies on the order of the row kinds: those from gafPaiement on are line rows. A sale with two
  // selected rows is listed twice here, unlike in VentesSelectionnees.
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffFacture* L = Table.GetLigneSelectionnee(i); L && L->Genre >= gafPaiement && L->Vente)
      Cachees.push_back(L->Vente);
  return Cachees;
}

void TFicheListeFacture::RemplirStatistiques(TTableGraphe& Graphe, std::string& Titre) const {
  const TKOVABase* B = BaseOuverte();
  // Without an open base the bounds are 0 and the title is empty.
  Graphe.Debut = B ? B->DebutPeriode : 0;
  Graphe.Fin = B ? B->FinPeriode : 0;
  Titre = B ? "Evolution des recettes du : " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode) +
                  " par date facture."
            : std::string();
  AjouterFacturesPourStat(Table, Graphe);
}

void TFicheListeFacture::BtnStatistiquesMouseUp() {
  if (!StatistiquesFacture(Table.GetColonneTri())) return;
  TTableGraphe Graphe;
  std::string Titre;
  RemplirStatistiques(Graphe, Titre);
  // Graphe is a local passed by address, so the pointer is good only until this method returns.
  AfficherStatistiques(Titre, MasqueTousGraphes, &Graphe, this);
}

// --- printing --------------------------------------------------------------------------------------

std::unique_ptr<TQRListe> TFicheListeFacture::PreparerImpression() {
  std::unique_ptr<TQRListe> Liste = NouvelleImpression("Recettes par factures du ", 7);
  // Printed order and widths, independent of the grid's. They add up to 810, or 740 when
  // cfReleveTVA is left out.
  static constexpr TColonneImprimee Modele[] = {
      {cfDateVente, 60, "date vente"},       {cfNumeroVente, 60, "n°vente"},     {cfNom, 70, "Nom"},
      {cfPointage, 20, "."},                 {cfDateFacture, 60, "date facture"}, {cfNumeroFacture, 60, "n°facture"},
      {cfDatePaiement, 60, "date paiement"}, {cfPiece, 60, "n°pièce"},            {cfNature, 80, "nature"},
      {cfReleveBancaire, 70, "Relevé bq."},  {cfReleveTVA, 70, "Relevé TVA"},     {cfPercu, 70, "perçu"},
      {cfNonSolde, 70, "non soldé"},
  };
  AjouterColonnesImprimees(
      *Liste, Modele, [this](int i) { return i != cfReleveTVA || Table.ReleveTVAAffiche; },
      [this](int i) {
        if (i == cfPercu) return TexteMontant64(Table.TotalPercu);
        if (i == cfNonSolde) return TexteMontant64(Table.TotalNonSolde);
        return std::string();
      });
  return Liste;
}

void TFicheListeFacture::ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) {
  const TAffFacture* Ligne = Table.GetLigneTriee(Rang);
  if (!Ligne) return;
  // The code below switches bold, italic, bands and pictures on but never off, so it counts on
  // this call to clear what the previous row left.
  L.InitialiserLigne();
  const int HauteurCellule = L.BandeDetail.Hauteur - 2;
  const bool Entete = Ligne->Genre == gafSousTotal || Ligne->Genre == gafVente;
  const bool Gris = Ligne->Genre == gafSousTotal && Table.GetColonneTri() == cfDateVente;
  // The full width serves when the amounts are not among the printed columns, so a heading's label
  // may then take the whole row.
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
        // With column 0 at 0 and the amounts from 670, the label starts at 1 and is 670 - 5 - 0 -
        // 1 = 664 wide, which ends it 5 short of the amounts.
        Cellule->SetBounds(L.Colonne(0)->Gauche + 1, 1, std::max(0, GauchePercu - 5 - L.Colonne(0)->Gauche - 1),
                           HauteurCellule);
        Cellule->SetCaption(VersQString(Ligne->Libelle));
        BandeImprimeePeriode(L, c, Gris ? CouleurEntetePeriode() : CouleurGroupePeriode());
        continue;
      }
      // The label already covers these columns; only the amounts are printed beside it.
      if (i < cfPercu) continue;
    } else if (Ligne->MontantNonSolde > 0) {
      Cellule->Font.setItalic(true);
    }
    if (i == cfPointage) {
      if (Ligne->Pointee) ImageImprimeePeriode(L, c, GlyphePointagePeriode());
      continue;
    }
    CelluleADroitePeriode(L, c);
    // The nature's name stands for its picture.
    L.SetTexteColonne(c, Ligne->TexteColonne(i));
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeFacture::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const int i = Interne(Colonne);
  if (Ligne == 0 && (i == cfReleveBancaire || i == cfReleveTVA)) {
    // "Relevé" over each of its columns.
    S->EcrireTexte(QStringLiteral("Relevé"), Rect, 2, 1, true);
    return;
  }
  TListeVentesPeriode::DessinerEntete(S, Rect, Colonne, Ligne);
}

void TFicheListeFacture::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first data row while the grid's functions count the title rows as well:
  // with two of those, data row 5 is grid row 7.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffFacture*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  const bool Titre = L->Genre == gafSousTotal || L->Genre == gafVente;
  const bool Gris = L->Genre == gafSousTotal && Table.GetColonneTri() == cfDateVente;
  // A selected row keeps the colours the grid gave it, so that the selection stays visible on
  // headings.
  if (Titre && !S->EstLigneSelectionnee(Rang)) {
    const QColor& Fond = Gris ? CouleurEntetePeriode() : CouleurGroupePeriode();
    P->fillRect(Rect, Fond);
    // The brush is needed besides the fill: EcrireDansZonePeriode repaints the cell with the
    // painter's current brush before writing.
    P->setBrush(Fond);
    P->setPen(Gris ? Qt::white : Qt::black);
  }
  QFont Police = P->font();
  if (Titre) Police.setBold(true);
  if (!Titre && L->MontantNonSolde > 0) Police.setItalic(true);
  P->setFont(Police);
  // A heading that has a label goes past this test, because its label runs across the check-off
  // column too.
  if (i == cfPointage && (!Titre || L->Genre == gafVente || L->Libelle.empty())) {
    if (L->Pointee) S->DessinerImage(GlyphePointagePeriode(), Rect, false);
    return;
  }
  if (Titre && (L->Genre == gafSousTotal ? i < cfPercu : i <= cfNom)) {
    // The label once: a sale row's over the sale's columns, a heading's up
    // to the last column before the amounts.
    const int De = Table.IndexColonneAffichee(cfDateVente);
    const int A = L->Genre == gafSousTotal ? FPremiereColonneMontant - 1 : Table.IndexColonneAffichee(cfNom);
    // Each cell draws its own slice of the same text, placed from the start of the whole zone, so
    // the slices join up. From the second column on, one more pixel at the left covers the line
    // between columns.
    EcrireDansZonePeriode(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, De, A), Colonne > De ? 1 : 0);
    return;
  }
  if (i == cfNature && !Titre) {
    const QPixmap Image = ImageNatureFacture(*L);
    if (!Image.isNull()) S->DessinerImage(Image, Rect, false);
    return;
  }
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, i >= cfPercu ? 1 : 0, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeFacture::PlacerTotaux() {
  const TPlaceTotaux T = PlaceTotaux(*ListeFacture, FPremiereColonneMontant);
  const int LargeurLibelle = PlacerLigneTotaux(*ListeTotaux, *LabelTotaux, T, ListeTotaux->LargeurTotale());
  // The amount columns out of the grid's view: their totals with them.
  const bool Visibles = T.Gauche < T.Droite;
  ListeTotaux->setVisible(Visibles);
  const int LargeurLegende = LabelDateEstimee->fontMetrics().horizontalAdvance(LabelDateEstimee->text()) + 2;
  LabelDateEstimee->setGeometry(2, T.Haut + 4, LargeurLegende, LabelDateEstimee->sizeHint().height());
  // The label shows only if it clears the legend. With a legend 80 wide and a label 50 wide,
  // T.Gauche - 54 must reach 86, so the amounts must begin at 140 or further right.
  LabelTotaux->setVisible(Visibles && T.Gauche - 4 - LargeurLibelle >= 2 + LargeurLegende + 4);
}

// --- the view --------------------------------------------------------------------------------------

TFicheListeFacture* FicheListeFacture() { return EcranVue<TFicheListeFacture>(TagListeFacture); }

void EnregistrerListeFacture(TTableVues& Table) {
  TEcranVue<TFicheListeFacture> E = VueListeVentes<TFicheListeFacture>(TagListeFacture);
  // The main menu's CmdModifier and CmdSupprimer too.
  E.ModifierSelection = &TFicheListeFacture::ModifierSelection;
  E.SupprimerSelection = &TFicheListeFacture::SupprimerSelection;
  EnregistrerEcran(Table, std::move(E));
}

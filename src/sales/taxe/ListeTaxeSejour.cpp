/*
 * Shows the tourist taxes of the open base's display period in a two-row-header list, with a strip
 * of totals under it, and prints or exports the same rows. Actualiser fills Table from the base,
 * and Rafraichir then renews the title, list, totals and layout, in that order. The list reads its
 * rows from Table, and its selection is carried on to the base's sales by ListeTaxeSurSelection,
 * where the sale editing service can find it. Editing, checking off a selection or changing the
 * dates ends in a new fill. EnregistrerListeTaxeSejour makes the screen and its commands known to
 * the view table.
 */
#include "sales/taxe/ListeTaxeSejour.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheMere.h"
#include "shell/FicheParametres.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// Used both to register the screen and to look it up, so the two uses must keep the same value.
constexpr int32_t TagListeTaxeSejour = 40800000;

// Titles and sub-titles of the columns (UTF-8); a column without sub-title
// has its title across both header rows.
constexpr const char* TitresListeTaxe[10] = {"Genre", "Nom", "n°vente", "Date", "Date",
                                             "Durée", "Taxe", "Nombre", "Taxe", "."};
// Parallel to TitresListeTaxe: an index here is the column's creation number, the same that
// TexteColonneTaxe switches on. A column added or moved must be changed in all of them, and in the
// printed columns of PreparerImpression.
constexpr const char* SousTitresListeTaxe[10] = {"", "", "", "d'arrivée", "de départ",
                                                 "du séjour", "", "de taxes", "encaissée", ""};
// Under "Durée", the totals line's first cell.
constexpr int ColonneDureeListeTaxe = 5;

QPixmap ImagePointageListeTaxe() { return GlypheProgramme(QStringLiteral("BMP_Point")); }

TKOVASpeedButton* BoutonListeTaxe(QWidget* Parent, const char* Nom, const char* Texte) {
  TKOVASpeedButton* B = BoutonListe(Parent, QString::fromUtf8(Texte), {}, {});
  B->setObjectName(QString::fromUtf8(Nom));
  B->setFont(PoliceSaisie(13, true));
  return B;
}

TKOVASpeedButton* IconeListeTaxe(QWidget* Parent, const char* Nom, const QPixmap& Glyphe, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, {}, Glyphe, QString::fromUtf8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  return B;
}

// The text of a column of a row (Windows-1252).
std::string TexteColonneTaxe(const TAffTaxeSejour& L, int Colonne) {
  // Column 9 has no text and falls to the default: the screen paints a picture there and the
  // printout writes "O" or "N".
  switch (Colonne) {
    case 0: return L.TexteGenre;
    case 1: return L.TexteNom;
    case 2: return L.TexteVente;
    case 3: return L.TexteArrivee;
    case 4: return L.TexteDepart;
    case 5: return L.TexteDuree;
    case 6: return L.TexteTaxe;
    case 7: return L.TexteNombre();
    case 8: return L.TexteMontant();
    default: return {};
  }
}

// The establishment's type as the letterhead names it.
std::string TypeEtablissementListeTaxe() {
  // Without a main window or its parameters, type 2 is used. An index beyond the list of types
  // gives an empty name rather than an out-of-range read.
  const TFicheMere* M = TFicheMere::Instance();
  const TParametreCFG* P = M ? M->GetParametreCFG() : nullptr;
  const auto& Types = TFicheParametreIdentite::TypesEtablissement();
  const size_t I = P ? P->TypeEtablissement : 2;
  return I < Types.size() ? CP(Types[I]) : std::string();
}

}  // namespace

TFicheListeTaxeSejour::TFicheListeTaxeSejour(QWidget* AOwner) : QWidget(AOwner), Table(nullptr) {
  PreparerFicheListe(this, QStringLiteral("FicheListeTaxeSejour"));
  setWindowTitle(QStringLiteral("Liste des taxes"));

  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, {}, 0, true);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BtnModifierDates = BoutonListeTaxe(PanelPrincipal, "BtnModifierDates", "Modifier les dates...");

  ListeTaxe = new TKOVAListe(PanelPrincipal);
  ListeTaxe->setObjectName(QStringLiteral("ListeTaxe"));
  ListeTaxe->SetColor(Qt::white);
  ListeTaxe->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeTaxe->Options = OG_Modification;
  ListeTaxe->SetHauteurLigneDefaut(HauteurLigne);
  ListeTaxe->SupprimerColonnes();
  for (int c = 0; c < 10; ++c) {
    TEditionColonne Edition;
    // The check-off column alone gets an edit handler; it clears Continuer and switches the row's
    // mark itself.
    if (c == ColonnePointage)
      Edition = [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        BasculerPointage(Ligne);
      };
    ListeTaxe->AjouterColonne(
        QString::fromUtf8(TitresListeTaxe[c]), QString::fromUtf8(SousTitresListeTaxe[c]), 90, 90, 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, Edition);
  }
  for (int c : {3, 4}) ListeTaxe->SetLargeurColonne(c, 70);
  ListeTaxe->SetNombreLignesFixes(2);
  ListeTaxe->ColonneTri = 0;
  if (TColonne* C = ListeTaxe->Colonne(0)) C->EstColonneTri = 1;
  ListeTaxe->SurSelection = [this](TKOVAListe*) { ListeTaxeSurSelection(); };
  ListeTaxe->SurDoubleClick = [this](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int,
                                     int) {
    // The first two rows are headers, so a double-click on row 0 or 1 does nothing and the first
    // row that opens the editing is row 2.
    if (Ligne >= S->NombreLignesFixes()) ModifierSelection();
  };
  ListeTaxe->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { ListeTaxeSurHScrollBarScroll(); };
  ListeTaxe->SetTable(&Table);

  LabelTotaux = Libelle(PanelPrincipal, QStringLiteral("Totaux : "), 0, true);
  ListeTotaux = GrilleTotaux(PanelPrincipal, HauteurLigne);
  ListeTotaux->SetColor(VersQColor(clBtnFace));
  ColonnesTotaux(*ListeTotaux, 5, 90,
                 [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); });

  PanelBouton = new QWidget(PanelPrincipal);
  BtnModifier = BoutonListeTaxe(PanelBouton, "BtnModifier", "Modifier...");
  BtnPointer = BoutonListeTaxe(PanelBouton, "BtnPointer", "Pointer...");
  BtnImprimer = IconeListeTaxe(PanelBouton, "BtnImprimer", GlypheImprimer(), "Imprimer...");
  BtnPDF = IconeListeTaxe(PanelBouton, "BtnPDF", GlypheProgramme(QStringLiteral("PRINTER")), "Exporter en PDF..");
  BtnExporter = IconeListeTaxe(PanelBouton, "BtnExporter", GlypheExporter(), "Exporter vers...");

  SurClicBouton(BtnModifierDates, [this] { BtnModifierDatesMouseUp(); });
  SurClicBouton(BtnModifier, [this] { ModifierSelection(); });
  SurClicBouton(BtnPointer, [this] { BtnPointerMouseUp(); });
  SurClicBouton(BtnImprimer, [this] { Imprimer(); });
  SurClicBouton(BtnPDF, [this] { BtnPDFMouseUp(); });
  // "Exporter vers..." has no action on this screen.
  BtnModifier->setEnabled(false);
  BtnPointer->setEnabled(false);
}

// Table is a member and is destroyed before QWidget deletes its child widgets. The list must let
// go of it here, or it would outlive the table it points to.
TFicheListeTaxeSejour::~TFicheListeTaxeSejour() { ListeTaxe->SetTable(nullptr); }

// --- filling ---------------------------------------------------------------------------------------

void TFicheListeTaxeSejour::Actualiser() {
  // Both selections are dropped before the fill, so that nothing chosen among the old rows is
  // carried over to the new ones. With no base open the table is emptied and the screen stays
  // usable.
  ListeTaxe->ViderSelection();
  Table.ViderSelection();
  if (TKOVABase* B = BaseOuverte())
    Table.Remplir(*B);
  else
    Table.Vider();
  Rafraichir();
}

QString TFicheListeTaxeSejour::TitrePeriode() const {
  const TKOVABase* B = BaseOuverte();
  if (!B) return {};
  return QStringLiteral(" Taxes de séjour du ") + VersQString(DateCourte(B->DebutPeriode)) + QStringLiteral(" au ") +
         VersQString(DateCourte(B->FinPeriode));
}

QString TFicheListeTaxeSejour::TexteTotal(int Colonne) const {
  // Cells count from "Durée", column 5 of the list: cell 0 is under column 5 (nights), cell 2
  // under column 7 (number of taxes), cell 3 under column 8 (amount). Cells 1 and 4 stay blank.
  switch (Colonne) {
    case 0: return QString::number(Table.TotalNuits);
    case 2: return QString::number(Table.TotalNombre);
    case 3: return VersQString(FormaterMontant(Table.TotalMontant));
    default: return {};
  }
}

void TFicheListeTaxeSejour::Rafraichir() {
  PanelTitre->setText(TitrePeriode());
  // The list is renewed before the layout, which reads its total height and width to size it. The
  // selection handler comes last, to bring the buttons and the sales selection in line with the
  // new rows.
  ListeTaxe->Actualiser(true);
  ListeTotaux->update();
  PanelPrincipalResize();
  ListeTaxeSurSelection();
}

// --- selection and commands ------------------------------------------------------------------------

void TFicheListeTaxeSejour::ListeTaxeSurSelection() {
  BtnModifier->setEnabled(false);
  BtnPointer->setEnabled(false);
  if (TKOVABase* B = BaseOuverte()) {
    TTableVente& Ventes = *B->TableVente;
    // The base's sales selection is rebuilt from nothing at each change: selected row, then its
    // stay by IdSejour, then the stay's sale. A row whose stay or sale is not found adds nothing,
    // and two taxes of one sale pass that sale twice.
    Ventes.ViderSelections();
    for (int i = 0; i < Table.NombreSelectionnes(); ++i)
      if (const TAffTaxeSejour* L = Table.LigneSelectionnee(i))
        if (const TSejour* S = B->TableSejour->ChercherParId(L->IdSejour))
          if (TVente* V = S->Vente()) Ventes.AjouterALaSelection(V);
  }
  // The buttons follow the number of selected rows, not the number of sales found above.
  const bool Avec = Table.NombreSelectionnes() > 0;
  BtnPointer->setEnabled(Avec);
  BtnModifier->setEnabled(Avec);
  ListeTaxe->Actualiser(false);
}

void TFicheListeTaxeSejour::ToutSelectionner() {
  // Starts after the header rows: with 2 of them and 5 rows in all, rows 2, 3 and 4 are selected.
  // The handler is then called on the complete selection to carry it to the sales.
  for (int r = ListeTaxe->NombreLignesFixes(); r < ListeTaxe->NombreLignes(); ++r) ListeTaxe->SelectionnerLigne(r);
  ListeTaxeSurSelection();
}

bool TFicheListeTaxeSejour::ModifierSelection() {
  TKOVABase* B = BaseOuverte();
  // The service may not be installed, hence the test before the call. It takes no argument; the
  // sales to edit have already been selected in TableVente by ListeTaxeSurSelection. A false
  // result leaves the screen as it was.
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  if (!B || Table.NombreSelectionnes() == 0 || !Modifier || !Modifier()) return false;
  // The base is asked for again because the editing may have closed or replaced it; B must not be
  // used after the call.
  if (TKOVABase* Apres = BaseOuverte()) {
    Actualiser();
    Apres->SetModifie(false);
  }
  return true;
}

void TFicheListeTaxeSejour::BtnPointerMouseUp() {
  TKOVABase* B = BaseOuverte();
  // When PointerSelection reports false, neither the fill nor the change of the modified flag
  // takes place. Otherwise Actualiser also clears the selection.
  if (!B || !Table.PointerSelection(*B)) return;
  Actualiser();
  B->SetModifie(false);
}

void TFicheListeTaxeSejour::BasculerPointage(int Ligne) {
  TKOVABase* B = BaseOuverte();
  TAffTaxeSejour* L = Table.Ligne(Ligne);
  if (!B || !L) return;
  // A checked row gets 0, an unchecked one 1. The list is merely redrawn, without the new fill
  // that BtnPointerMouseUp makes.
  Table.SetPointee(*B, *L, L->Pointee ? 0 : 1);
  ListeTaxe->Actualiser(false);
  B->SetModifie(false);
}

void TFicheListeTaxeSejour::BtnModifierDatesMouseUp() {
  // A cancelled entry changes nothing. Otherwise a full Actualiser is needed, since both the rows
  // and the title depend on the period.
  if (!BaseOuverte() || !SaisirDatesAffichage()) return;
  Actualiser();
}

// --- printing --------------------------------------------------------------------------------------

void TFicheListeTaxeSejour::Imprimer() {
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  Apercu(*Liste, this);
}

// The SaveDialog of the export is ExporterPDF's (extension "pdf", filter
// "Fichiers PDF (*.pdf)"); nothing is written when it is cancelled.
void TFicheListeTaxeSejour::BtnPDFMouseUp() {
  // The report is passed as a function, so it is built when the export asks for it.
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

// The report keeps the address of Table and its callback captures this screen, so it must not
// outlive the screen.
std::unique_ptr<TQRListe> TFicheListeTaxeSejour::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  L.Donnees = &Table;
  L.SetAvecEntete(true);
  if (TFicheMere* M = TFicheMere::Instance()) L.SetEntete(M->GetEnteteCourrier());
  const std::string Titre = CP("Registre de logeur taxe de séjour au réel ");
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  L.AjouterSousTitre(CP("Type d'établissement : ") + TypeEtablissementListeTaxe());
  if (const TKOVABase* B = BaseOuverte())
    L.AjouterSousTitre("P" + CP("é") + "riode du " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode));
  const struct {
    int Largeur;
    const char* Entete;
  } Colonnes[10] = {{90, "Genre"}, {70, "Nom"},   {70, "n°vente"},  {70, "Arrivée"}, {70, "Départ"},
                    {70, "Durée"}, {70, "Taxe"}, {70, "Quantité"}, {90, "Montant"}, {90, "Pointée"}};
  for (int c = 0; c < 10; ++c) {
    std::string Total;
    // The same totals as on screen, here indexed by the column itself: 5, 7 and 8 match cells 0, 2
    // and 3 of TexteTotal.
    if (c == 5) Total = std::to_string(Table.TotalNuits);
    if (c == 7) Total = std::to_string(Table.TotalNombre);
    if (c == 8) Total = FormaterMontant(Table.TotalMontant);
    L.AjouterColonne(Colonnes[c].Largeur, CP(Colonnes[c].Entete), Total);
  }
  L.MiseEnPage();
  // Shared by the two callbacks and kept alive by them after this method returns. It goes back to
  // 0 before a printing, so that the same report can be run again from its first row.
  auto Compteur = std::make_shared<int>(0);
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  // L refers to the report itself, which does not move when the unique_ptr is returned, so the
  // captured reference stays valid. With 3 rows the calls give a progress of 0, 33 and 66; the
  // fourth clears Suite and sets 100.
  L.SurBesoinDonnees = [this, &L, Compteur](bool& Suite) {
    const int Rangs = Table.Nombre();
    Suite = *Compteur < Rangs;
    if (Suite) ImprimerLigne(L, *Compteur);
    L.Progression = Suite ? *Compteur * 100 / std::max(1, Rangs) : 100;
    ++*Compteur;
  };
  return Liste;
}

void TFicheListeTaxeSejour::ImprimerLigne(TQRListe& L, int Rang) {
  const TAffTaxeSejour* Ligne = Table.Ligne(Rang);
  if (!Ligne) return;
  L.InitialiserLigne();
  const TKOVABase* B = BaseOuverte();
  // With no base open, rows are treated like those of deleted stays.
  const bool Existe = B && B->TableSejour->ChercherParId(Ligne->IdSejour);
  const int HauteurCellule = L.BandeDetail.Hauteur - 2;
  if (!Existe) {
    // A stay deleted since the fill: an empty bold line on light yellow.
    static const QColor Jaune(255, 255, 166);
    for (int c = 0; c < L.NbColonnes(); ++c) L.LabelColonne(c)->Font.setBold(true);
    TQRShape* Bande = L.CadreColonne(0);
    Bande->Pen = QPen(Jaune);
    Bande->Brush = QBrush(Jaune);
    // The frame of column 0 is stretched over the whole width, so one shape colours the full line.
    Bande->SetBounds(L.Colonne(0)->Gauche, 0, L.LargeurTotale(), L.BandeDetail.Hauteur);
    Bande->Enabled = true;
    return;
  }
  for (int c = 0; c < L.NbColonnes(); ++c) {
    TQRLabel* Cellule = L.LabelColonne(c);
    Cellule->AutoSize = false;
    Cellule->Alignment = c == 0 ? taLeftJustify : c == 9 ? taCenter : taRightJustify;
    // Leaves a margin of 1 on the left and 5 on the right: a column 70 wide gets a cell 64 wide,
    // starting at 1. HauteurCellule likewise leaves 1 above and 1 below.
    Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.Colonne(c)->Largeur - 6, HauteurCellule);
    L.SetTexteColonne(c, c == 9 ? std::string(Ligne->Pointee ? "O" : "N") : TexteColonneTaxe(*Ligne, c));
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeTaxeSejour::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  if (Colonne == ColonnePointage) {
    // The check-off picture across both header rows.
    if (Ligne == 1) S->DessinerImage(ImagePointageListeTaxe(), Rect, false);
    return;
  }
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, TitresListeTaxe, SousTitresListeTaxe, 10);
}

void TFicheListeTaxeSejour::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first data row, while ArticleLigne counts the headers too: data row 0 is
  // article 2. An article of another type, or none, paints nothing.
  const auto* L = dynamic_cast<const TAffTaxeSejour*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  if (Colonne == ColonnePointage) {
    if (L->Pointee) S->DessinerImage(ImagePointageListeTaxe(), Rect, false);
    return;
  }
  // Genre, name and tax are aligned differently from the dates and figures. The printout has its
  // own rule, in ImprimerLigne.
  const bool Gauche = Colonne <= 1 || Colonne == 6;
  S->EcrireTexte(VersQString(TexteColonneTaxe(*L, Colonne)), Rect, Gauche ? 0 : 1, 1, true);
}

void TFicheListeTaxeSejour::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  QPainter* P = S->Canvas();
  QFont Gras = P->font();
  Gras.setBold(true);
  P->setFont(Gras);
  S->EcrireTexte(TexteTotal(Colonne), Rect, 1, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeTaxeSejour::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

void TFicheListeTaxeSejour::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  // The button widens when its caption needs more than 156, and the title gets what is left of the
  // line.
  const int LargeurDates = std::max(156, BtnModifierDates->fontMetrics().horizontalAdvance(BtnModifierDates->Caption()) + 16);
  BtnModifierDates->setGeometry(std::max(0, W - LargeurDates - 4), 0, LargeurDates, HauteurTitre);
  PanelTitre->setGeometry(2, 0, std::max(0, BtnModifierDates->x() - 4), HauteurTitre);

  const int HT = ListeTotaux->HauteurTotale();
  // The 80 covers the 24 above the list and 56 below the totals. With H = 600 and HT = 20, the
  // list is 500 high and ends at 524, and the totals end at 544.
  const int HauteurListe = std::max(0, H - HT - 80);
  const bool Barre = ListeTaxe->HauteurTotale() > HauteurListe;
  // Room for the vertical scroll bar is added when the rows do not fit in height, so that it does
  // not take width from the columns. The result is limited to the panel and centred.
  const int Largeur = std::max(0, std::min(W - 4, ListeTaxe->LargeurTotale() + (Barre ? 16 : 0)));
  ListeTaxe->setGeometry((W - Largeur) / 2, 24, Largeur, HauteurListe);
  // Must follow the list's setGeometry, as the totals are placed from its final position.
  PlacerTotaux();

  PanelBouton->setGeometry(0, H - HauteurBoutons, W, HauteurBoutons);
  const int G = ListeTaxe->geometry().left(), D = ListeTaxe->geometry().right() + 1;
  BtnModifier->setGeometry(G, 15, 100, 25);
  BtnPointer->setGeometry(G + 102, 15, 100, 25);
  // The three icons take 124 in all (3 × 40 plus two gaps of 2) and end at the list's right edge,
  // unless that would bring them over the text buttons. For a list from 100 to 350, Droite is 432
  // and not 350: the first icon starts at 308, after "Pointer..." ends at 302.
  const int Droite = std::max(D, G + 204 + 4 + 124);
  BtnImprimer->setGeometry(Droite - 124, 7, 40, 40);
  BtnPDF->setGeometry(Droite - 82, 7, 40, 40);
  BtnExporter->setGeometry(Droite - 40, 7, 40, 40);
}

void TFicheListeTaxeSejour::PlacerTotaux() {
  const QRect G = ListeTaxe->geometry();
  // The totals start under "Durée": the widths of the columns from the first
  // one in view up to "Date de départ".
  int Decalage = 0;
  // ColonneGauche is the first column in view. One of the two loops at most does anything:
  // scrolled by less than 5 columns, the offset is positive; by more, negative. If columns are 90
  // wide and the dates 70, the offset is 410 unscrolled and -180 when column 7 comes first.
  const int Premiere = std::max(0, ListeTaxe->ColonneGauche);
  // d is a display position; NumeroCreation turns it into the number by which the width is asked.
  for (int d = Premiere; d < ColonneDureeListeTaxe; ++d) Decalage += ListeTaxe->LargeurColonne(ListeTaxe->NumeroCreation(d));
  for (int d = ColonneDureeListeTaxe; d < Premiere; ++d) Decalage -= ListeTaxe->LargeurColonne(ListeTaxe->NumeroCreation(d));
  const int Gauche = G.left() + ListeTaxe->LargeurBordure() + Decalage;
  const int Droite = G.right() + 1 - ListeTaxe->LargeurBordure();
  // The width is held at 0 when the start lies beyond the list's right edge, as in a narrow
  // window.
  ListeTotaux->setGeometry(Gauche, G.bottom() + 1, std::max(0, Droite - Gauche), ListeTotaux->HauteurTotale());
  const int LargeurLibelle = LabelTotaux->fontMetrics().horizontalAdvance(LabelTotaux->text()) + 2;
  LabelTotaux->setGeometry(std::max(0, Gauche - 4 - LargeurLibelle), G.bottom() + 1 + 4, LargeurLibelle,
                           LabelTotaux->sizeHint().height());
  // The label is hidden when there is no room left of the totals: with Gauche at 50 and a label of
  // 60, it would start at -14.
  LabelTotaux->setVisible(Gauche - 4 - LargeurLibelle >= 0);
}

// --- the view --------------------------------------------------------------------------------------

TFicheListeTaxeSejour* FicheListeTaxeSejour() { return EcranVue<TFicheListeTaxeSejour>(TagListeTaxeSejour); }

void EnregistrerListeTaxeSejour(TTableVues& Table) {
  TEcranVue<TFicheListeTaxeSejour> E;
  E.Tag = TagListeTaxeSejour;
  // The screen passed in is not needed: the planning is realigned through the main window, if
  // there is one.
  E.Liberer = [](TFicheListeTaxeSejour&) {
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
  };
  E.Actualiser = &TFicheListeTaxeSejour::Actualiser;
  E.Imprimer = &TFicheListeTaxeSejour::Imprimer;
  E.ToutSelectionner = &TFicheListeTaxeSejour::ToutSelectionner;
  E.NombreSelectionnes = &TFicheListeTaxeSejour::NombreSelectionnes;
  EnregistrerEcran(Table, std::move(E));
}

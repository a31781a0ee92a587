/*
 * Shows the sales of the open base's period in a grid, with a strip of totals under it and the
 * invoices of the selection beside it on demand, and runs the commands on the selected sales.
 * Table holds the rows, texts and sums. A command changes the sales, fills Table again and ends in
 * Rafraichir, which sets title, grids, invoice panel and buttons from it; Disposer then places the
 * controls when sizes or columns have changed. Columns have two numberings, the shown one and the
 * full one (the cv constants), and Interne goes from the first to the second. The functions at the
 * end register the form with the view table under one tag.
 */
#include "sales/ListeVente.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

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
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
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

// The key shared by the registration, the four procedures and FicheListeVente: they reach the same
// screen only while they all use this value.
constexpr int32_t TagListeVente = 40200000;

const QColor& CouleurSousTotal() {
  static const QColor C = VersQColor(0xA6FFFF);
  return C;
}

// The grid's width of a column of the full numbering; the number column
// is widened when the grid's font needs it for a sale number of eight
// digits.
int LargeurColonne(int Interne, const QWidget* Grille = nullptr) {
  // With a grid, the number column takes the wider of 60 and its measured text plus 10: eight
  // digits measuring 56 give 66, measuring 45 they give 60. The amount columns fall under the
  // default.
  switch (Interne) {
    case cvDate: return 70;
    case cvNumero:
      return Grille ? std::max(60, Grille->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10) : 60;
    case cvNom: return 80;
    case cvPointage: return 20;
    default: return 90;
  }
}

// Writes a text placed in a larger rectangle (a label spanning cells), only
// inside the cell being painted and over the grid line at its start.
void EcrireDansZone(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone, int LigneAvantX) {
  // A label across three cells is painted three times at the same place, once for each cell, and
  // the clip lets through only that cell's slice. The clip is intersected with the one already
  // set, so painting stays inside the area the grid allows. The background is filled with the
  // painter's current brush, which the caller must have set; save and restore keep the clip from
  // reaching the next cell.
  QPainter* P = S->Canvas();
  const QRect Clip = Cellule.adjusted(-LigneAvantX, 0, 0, 0);
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(Texte, Zone, 0, 1, true);
  P->restore();
}

QPixmap ImagePointage() { return GlypheProgramme(QStringLiteral("BMP_Point")); }

TKOVASpeedButton* BoutonCommande(QWidget* Parent, const char* Nom, const char* Texte, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  B->setFont(PoliceSaisie(13, true));
  return B;
}

TKOVASpeedButton* BoutonIcone(QWidget* Parent, const char* Nom, const QPixmap& Glyphe, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, {}, Glyphe, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  return B;
}

// The action is moved into the button's own handler and lives as long as the button. It runs on
// release of the left button; the other mouse buttons are ignored.
void SurRelache(TKOVASpeedButton* B, std::function<void()> Action) {
  B->OnMouseUp = [Action = std::move(Action)](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int) {
    if (Bouton == Qt::LeftButton) Action();
  };
}

}  // namespace

TFicheListeVente::TFicheListeVente(QWidget* AOwner) : QWidget(AOwner) {
  PreparerFicheListe(this, QStringLiteral("FicheListeVente"));
  setWindowTitle(QStringLiteral("Liste des ventes"));

  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, {}, 0, true);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BtnModifierDates =
      BoutonCommande(PanelPrincipal, "BtnModifierDates", "Modifier les dates...", "Changer la période affichée");
  PanelBtnAffichage = new QWidget(PanelPrincipal);
  BtnAffFacture = BoutonCommande(PanelBtnAffichage, "BtnAffFacture", " Factures", "Afficher les factures");
  // Alone in its group and allowed to come up, the button works as a toggle. Rafraichir sets its
  // position again from MontrerFactures, so the two agree after each refresh.
  BtnAffFacture->SetGroupIndex(1);
  BtnAffFacture->SetAllowAllUp(true);

  ListeVente = new TKOVAListe(PanelPrincipal);
  ListeVente->setObjectName(QStringLiteral("ListeVente"));
  ListeVente->Options = OG_Modification;
  ListeVente->AvecTri = true;
  ListeVente->SetHauteurLigneDefaut(HauteurLigne);
  ListeVente->SurSelection = [this](TKOVAListe*) { ListeVenteSurSelection(); };
  ListeVente->SurMouseDown = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers Touches, int, int Ligne, int,
                                    int) { ListeVenteSurMouseDown(Touches, Ligne); };
  ListeVente->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeVenteSurTriChange(Colonne); };
  ListeVente->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int, int) {
    ListeVenteSurDoubleClick(Ligne);
  };
  ListeVente->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { ListeVenteSurLeftTopGrilleChanged(); };

  ListeTotaux = LigneTotaux(PanelPrincipal, HauteurLigne);
  LabelTotaux = Libelle(PanelPrincipal, QStringLiteral("Totaux : "), 0, true);

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  auto* Disposition = new QVBoxLayout(PanelAffichage);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  PanelAffichage->hide();

  PanelBouton = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonCommande(PanelBouton, "BtnAjouter", "Ajouter", "Ajouter une vente...");
  BtnModifier = BoutonCommande(PanelBouton, "BtnModifier", "Modifier", "Modifier la sélection");
  BtnSupprimer = BoutonCommande(PanelBouton, "BtnSupprimer", "Supprimer", "Supprimer la sélection");
  BtnPointer = BoutonCommande(PanelBouton, "BtnPointer", "Pointer", "Pointer");
  BtnToutExtraire =
      BoutonCommande(PanelBouton, "BtnToutExtraire", "Tout extraire", "annuler le filtre et tout afficher");
  BtnEnlever =
      BoutonCommande(PanelBouton, "BtnEnlever", "Masquer la sélection", "filtrer pour ne pas afficher la sélection");
  BtnStatistiques = BoutonIcone(PanelBouton, "BtnStatistiques", GlypheStatistiques(), "afficher les statistiques...");
  BtnImprimer = BoutonIcone(PanelBouton, "BtnImprimer", GlypheImprimer(), "Imprimer...");
  BtnPDF = BoutonIcone(PanelBouton, "BtnPDF", GlypheProgramme(QStringLiteral("PRINTER")), "Exporter en PDF..");
  BtnExporter = BoutonIcone(PanelBouton, "BtnExporter", GlypheExporter(), "Exporter vers...");
  BtnStatistiques->setEnabled(false);

  SurRelache(BtnModifierDates, [this] { BtnModifierDatesMouseUp(); });
  SurRelache(BtnAffFacture, [this] { BtnAffichageMouseUp(); });
  SurRelache(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurRelache(BtnModifier, [this] { ModifierSelection(); });
  SurRelache(BtnSupprimer, [this] { SupprimerSelection(); });
  SurRelache(BtnPointer, [this] { BtnPointerMouseUp(); });
  SurRelache(BtnToutExtraire, [this] { BtnToutExtraireMouseUp(); });
  SurRelache(BtnEnlever, [this] { BtnEnleverMouseUp(); });
  SurRelache(BtnImprimer, [this] { Imprimer(); });
  SurRelache(BtnPDF, [this] { BtnPDFMouseUp(); });
  SurRelache(BtnExporter, [this] { BtnExporterMouseUp(); });

  // Sort column and options come before CreerColonnes, which marks the sorted column and creates
  // just the columns these options show. No row is read here: the table is filled by Actualiser.
  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->TriVentes;
  if (const TKOVABase* B = BaseOuverte()) Table.Options = TOptionsColonnesVente::DeLaBase(*B);
  CreerColonnes();
  ListeVente->SetTable(&Table);
}

TFicheListeVente::~TFicheListeVente() {
  // Table is a member and is destroyed before the QWidget base deletes its child controls, so the
  // grid outlives it. Without the detachment that follows, the grid would keep a pointer to a
  // destroyed table.
  LibererFacture();
  // The grid lets go of the table before the table goes.
  ListeVente->SetTable(nullptr);
}

// --- columns ---------------------------------------------------------------------------------------

void TFicheListeVente::CreerColonnes() {
  // Rebuilds both grids from the table's present options. In the loop s is the shown number and i
  // the full one: titles, widths and the check-off test go by i, the stored titles by s.
  const int N = Table.NombreColonnesAffichees();
  // These vectors hold pointers to texts that live elsewhere, literals or the header table's
  // strings, and DessinerEntete reads them at each painting. The texts must therefore outlast the
  // columns.
  FTitres.assign(size_t(N), "");
  FSousTitres.assign(size_t(N), "");
  ListeVente->SupprimerColonnes();
  for (int s = 0; s < N; ++s) {
    const int i = Interne(s);
    const TEnteteColonneVente& E = EnteteColonneVente(i);
    // The check-off column belongs to the "Vente" group; its second header
    // line holds the check mark.
    FTitres[size_t(s)] = i == cvPointage ? "Vente" : E.Titre;
    FSousTitres[size_t(s)] = i == cvPointage ? " " : E.SousTitre;
    // Stays empty except for the check-off column, so that a cell of another column has no edit
    // handler.
    TEditionColonne Pointage;
    if (i == cvPointage)
      Pointage = [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        BasculerPointage(Ligne);
      };
    ListeVente->AjouterColonne(
        U8(FTitres[size_t(s)]), U8(FSousTitres[size_t(s)]), LargeurColonne(i, ListeVente),
        LargeurColonne(i, ListeVente), 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, Pointage);
  }
  ListeVente->SetNombreLignesFixes(2);
  ListeVente->GenreSelection = TKOVAListe::Sel_MultiLigne;
  // The remembered sort column is a shown number and may come from a time when more columns were
  // shown. With 13 columns, a stored 14 becomes -1 instead of pointing past the end.
  const int Tri = Table.ColonneTri;
  ListeVente->ColonneTri = Tri >= 0 && Tri < N ? Tri : -1;
  if (TColonne* C = ListeVente->Colonne(ListeVente->ColonneTri)) C->EstColonneTri = 1;

  // Column 0 of the totals strip is this column of the grid. If it is 4, strip column 2 stands
  // under grid column 6; TexteTotal adds the offset back and PlacerTotaux aligns the strip on it.
  FPremiereColonneMontant = Table.IndexColonneAffichee(cvBrut);
  ListeTotaux->SupprimerColonnes();
  for (int s = FPremiereColonneMontant; s < N; ++s)
    ListeTotaux->AjouterColonne({}, {}, LargeurColonne(Interne(s)), LargeurColonne(Interne(s)), 0, {}, {},
                                [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); }, {},
                                {}, {});
}

// --- filling ---------------------------------------------------------------------------------------

void TFicheListeVente::Actualiser() {
  TKOVABase* B = BaseOuverte();
  // The selections are emptied while the old rows are still there. The sort column is taken before
  // filling, since the subtotal rows depend on it, and Disposer comes last because new columns and
  // a new number of rows change the width the grid asks for.
  ListeVente->ViderSelection();
  Table.ViderSelection();
  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->TriVentes;
  if (B)
    Table.Remplir(*B);
  else
    Table.Vider();
  CreerColonnes();
  Rafraichir(true);
  Disposer();
}

QString TFicheListeVente::TitrePeriode() const {
  const TKOVABase* B = BaseOuverte();
  if (!B) return {};
  return QStringLiteral(" Ventes dont les dates comptables sont comprises entre le ") +
         VersQString(DateCourte(B->DebutPeriode)) + QStringLiteral(" et le ") + VersQString(DateCourte(B->FinPeriode));
}

// The column goes from strip to grid, then to the full numbering, and Totaux starts at cvBrut: the
// strip's cell for cvBrut reads Totaux[0]. A number under cvBrut, negative ones included, gives an
// empty text instead of an index before the array.
QString TFicheListeVente::TexteTotal(int Colonne) const {
  const int i = Interne(Colonne + FPremiereColonneMontant);
  if (i < cvBrut) return {};
  return VersQString(TexteMontant64(Table.Totaux[i - cvBrut]));
}

void TFicheListeVente::Rafraichir(bool AllerALaSelection) {
  TKOVABase* B = BaseOuverte();
  PanelTitre->setText(TitrePeriode());
  // The table's selection is matched with the base's before the grid is refreshed and before the
  // sales are counted below, as the buttons and the navigation bar depend on that count.
  if (B) Table.SynchroniserSelection(*B);
  ListeVente->Actualiser(AllerALaSelection);
  ListeTotaux->update();
  PanelAffichage->setVisible(MontrerFactures != 0);
  BtnAffFacture->SetDown(MontrerFactures != 0);
  const int n = Table.NombreVentesSelectionnees();
  if (MontrerFactures) {
    if (TFichePanelNavigation* Barre = PanelNavigation()) {
      // The bar gets the new count first and its position is read back afterwards, so
      // PositionNavigation holds what the bar shows for this selection before AfficherFacture
      // runs.
      Barre->SetNombre(n);
      PositionNavigation = Barre->Position;
    }
    AfficherFacture();
  }
  BtnModifier->setEnabled(n > 0);
  BtnEnlever->setEnabled(n > 0);
  BtnSupprimer->setEnabled(n > 0);
  BtnPointer->setEnabled(n > 0);
  BtnStatistiques->setEnabled(false);
  // Available while some sale is hidden: 12 visible out of 15 enables it, 15 out of 15 or no open
  // base disables it.
  BtnToutExtraire->setEnabled(B && B->TableVente->NombreVisibles < B->TableVente->Nombre());
}

std::vector<TVente*> TFicheListeVente::VentesSelectionnees() const {
  // One sale may have several selected rows but is returned once; rows without a sale are skipped.
  // The pointers belong to the base, so the result must not be kept across a deletion.
  std::vector<TVente*> V;
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffVente* L = Table.LigneSelectionnee(i);
        L && L->Vente && std::find(V.begin(), V.end(), L->Vente) == V.end())
      V.push_back(L->Vente);
  // In the order of the rows.
  std::sort(V.begin(), V.end(), [this](const TVente* A, const TVente* B) {
    // Orders two sales by their first row. The scan stops once both are found, so the one met
    // first keeps the smaller number even if it occurs again: with A on rows 2 and 5 and B on row
    // 7, PA ends at 5 and PB at 7, and A still comes first.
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

void TFicheListeVente::ListeVenteSurSelection() {
  // A new selection closes the invoice panel. The flag falls before Disposer, which reads it to
  // give the grid the panel's width back; the panel itself is hidden by the Rafraichir that ends
  // SynchroniserSelection.
  MontrerFactures = 0;
  LibererFacture();
  Disposer();
  SynchroniserSelection();
}

void TFicheListeVente::SynchroniserSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Subtotal rows are never selected.
  for (int k = ListeVente->NombreLignesSelectionnees() - 1; k >= 0; --k) {
    // Going from the last selected row to the first, taking one out does not shift the positions
    // still to be visited.
    const int Rang = ListeVente->LigneSelection(k);
    const auto* L = dynamic_cast<const TAffVente*>(ListeVente->ArticleLigne(Rang));
    if (L && !L->EstDetail()) ListeVente->DeselectionnerLigne(Rang);
  }
  TTableVente& Ventes = *B->TableVente;
  // The base's selection is emptied and made again from the table's rows, not from its former
  // content. Commands that read the base's selection, such as ModifierSelection, rely on this
  // having run.
  Ventes.ViderSelections();
  for (TVente* V : VentesSelectionnees()) Ventes.AjouterALaSelection(V);
  Rafraichir(false);
}

void TFicheListeVente::ListeVenteSurMouseDown(Qt::KeyboardModifiers Touches, int Ligne) {
  // Concerns only Ctrl+click on a row already selected, the gesture that takes it out. The clicked
  // row is left to the grid: if a sale has rows 3 and 8 selected, Ctrl+click on 3 removes 8 here.
  if (!(Touches & Qt::ControlModifier) || !ListeVente->EstLigneSelectionnee(Ligne)) return;
  const auto* Cliquee = dynamic_cast<const TAffVente*>(ListeVente->ArticleLigne(Ligne));
  if (!Cliquee || !Cliquee->Vente) return;
  // The other selected rows of the same sale leave the selection with it.
  std::vector<int32_t> Autres;
  // The identifiers are gathered first and deselected afterwards, because deselecting changes the
  // very list this loop walks through.
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TAffVente* L = Table.LigneSelectionnee(i); L && L != Cliquee && L->Vente == Cliquee->Vente)
      Autres.push_back(L->Id);
  for (int32_t Id : Autres) Table.Deselectionner(Id);
}

void TFicheListeVente::ListeVenteSurTriChange(int Colonne) {
  TKOVABase* B = BaseOuverte();
  // The choice is kept in the main form, outside this screen, and read again by the constructor
  // and by Actualiser; a list opened later starts with the same sort.
  if (TFicheMere* M = TFicheMere::Instance()) M->TriVentes = Colonne;
  if (B) Table.SetColonneTri(*B, Colonne);
  BtnStatistiques->setEnabled(false);
  ListeTotaux->update();
}

void TFicheListeVente::ListeVenteSurDoubleClick(int Ligne) {
  // Rows are counted here from the top of the grid, headers included, so a double click on either
  // of the two header lines edits nothing.
  if (Ligne >= ListeVente->NombreLignesFixes()) ModifierSelection();
}

void TFicheListeVente::ListeVenteSurLeftTopGrilleChanged() { PlacerTotaux(); }

void TFicheListeVente::BasculerPointage(int Ligne) {
  TKOVABase* B = BaseOuverte();
  const TAffVente* L = Table.Ligne(Ligne);
  // Subtotal rows carry no mark and are refused, as is a row number without a line.
  if (!B || !L || !L->EstDetail() || !L->Vente) return;
  // The sale is taken from the row before Remplir, after which L must no longer be used. The mark
  // belongs to the sale, so the table is filled again to bring it to each row of that sale.
  TVente* V = L->Vente;
  B->TableVente->AjouterALaSelection(V);
  V->Coche = V->Coche ? 0 : 1;
  B->SetModifie(false);
  Table.Remplir(*B);
  Rafraichir(true);
}

// --- the invoices beside the list ------------------------------------------------------------------

void TFicheListeVente::RelireLignes(TKOVABase& Base) {
  // A shorter path than Rafraichir: rows, selection and totals are read again, but AfficherFacture
  // is not called and title and buttons stay as they are.
  Table.Remplir(Base);
  Table.SynchroniserSelection(Base);
  ListeVente->Actualiser(true);
  ListeTotaux->update();
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeVente::SupprimerSelection() {
  TKOVABase* B = BaseOuverte();
  // The function passed along lets go of the shown invoice and of VenteCourante, which must not go
  // on pointing at a deleted sale. When the deletion returns false, the list is left as it was.
  if (!B || !SupprimerVentesChoisies(*B, VentesSelectionnees(), [this] {
        LibererFacture();
        VenteCourante = nullptr;
      }))
    return;
  Table.Remplir(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

void TFicheListeVente::PointerSelection() {
  TKOVABase* B = BaseOuverte();
  // VentesSelectionnees gives the sales in row order, so the first one, whose mark decides for
  // all, is the topmost selected on screen and not the first one clicked.
  if (!B || !PointerVentes(VentesSelectionnees())) return;
  Table.Remplir(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

void TFicheListeVente::BtnEnleverMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Hiding is a view of the list: the base is not modified.
  for (TVente* V : VentesSelectionnees()) V->SetVisible(false);
  Table.Remplir(*B);
  Rafraichir(true);
}

void TFicheListeVente::BtnToutExtraireMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Undoes all the hiding done so far, however many times BtnEnleverMouseUp was used.
  B->TableVente->AfficherTout();
  Table.Remplir(*B);
  Rafraichir(true);
}

void TFicheListeVente::BtnModifierDatesMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B || !SaisirDatesAffichage()) return;
  // The open base is asked for again instead of using B, so nothing here depends on that pointer
  // surviving the dialog.
  if (TKOVABase* Apres = BaseOuverte()) Table.Remplir(*Apres);
  Rafraichir(true);
}

void TFicheListeVente::BtnAjouterMouseUp() {
  const auto& Ajouter = ServicesEcrans().AjouterVente;
  // The service is a function that may be unset. It is tested before the call, and a false answer
  // leaves list and invoice untouched.
  if (!BaseOuverte() || !Ajouter || !Ajouter()) return;
  LibererFacture();
  Actualiser();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

bool TFicheListeVente::ModifierSelection() {
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  TKOVABase* B = BaseOuverte();
  // The selection tested is the base's, which SynchroniserSelection keeps in step with the grid.
  // The result is true only after an edit was carried out; no base, no selected sale, no service
  // or a refused edit all give false.
  if (!B || B->TableVente->NombreSelectionnes() == 0 || !Modifier) return false;
  if (!Modifier()) return false;
  LibererFacture();
  Actualiser();
  if (TKOVABase* Apres = BaseOuverte()) Apres->SetModifie(false);
  return true;
}

void TFicheListeVente::BtnExporterMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 1;
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

void TFicheListeVente::ToutSelectionner() {
  // Subtotal rows are selected along with the others, then SynchroniserSelection takes them out
  // again and passes the sales to the base.
  for (int r = ListeVente->NombreLignesFixes(); r < ListeVente->NombreLignes(); ++r) ListeVente->SelectionnerLigne(r);
  SynchroniserSelection();
}

// --- printing --------------------------------------------------------------------------------------

void TFicheListeVente::Imprimer() {
  // The report is held here for the whole of the preview. Text cutting is switched off for this
  // path alone; the PDF takes the report as PreparerImpression leaves it.
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  Liste->CouperTexte = false;
  Apercu(*Liste, this);
}

void TFicheListeVente::BtnPDFMouseUp() {
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

std::unique_ptr<TQRListe> TFicheListeVente::PreparerImpression() {
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  // The report borrows the form's table, and its callbacks below capture the form, so it must not
  // outlive this form. The reference L stays valid when the unique_ptr is returned, since the
  // object itself does not move.
  L.Donnees = &Table;
  L.SetTailleEnTete(8);
  L.SetTailleDetail(7);
  std::string Titre;
  if (const TKOVABase* B = BaseOuverte())
    Titre = "Ventes du " + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode);
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  struct TColonneImprimee {
    int Interne;
    int Largeur;
    const char* Entete;
  };
  // Order, widths and headers of the columns on paper, separate from the grid's widths. Entries
  // that the table's options do not show are skipped.
  static constexpr TColonneImprimee Modele[] = {
      {cvDate, 60, "date vente"}, {cvNumero, 60, "n°vente"},  {cvNom, 70, "nom"},
      {cvPointage, 20, "."},      {cvBrut, 60, "brut"},       {cvRemise, 60, "remise"},
      {cvCommission, 60, "com."}, {cvFacture, 60, "facturé"}, {cvTVA, 80, "TVA"},
      {cvHT, 70, "HT"},           {cvTaxes, 70, "taxes"},     {cvFrais, 70, "frais"},
      {cvNet, 70, "net"},         {cvPercu, 70, "perçu"},     {cvNonSolde, 70, "non soldé"},
  };
  // Full number of each printed column, in printed order. If only cvPointage is left out, position
  // 3 holds cvBrut, and ImprimerLigne thus knows what its fourth label must contain.
  std::vector<int> Colonnes;
  for (const TColonneImprimee& C : Modele) {
    if (!ColonneVenteMontree(C.Interne, Table.Options)) continue;
    const std::string Total = C.Interne >= cvBrut ? TexteMontant64(Table.Totaux[C.Interne - cvBrut]) : std::string();
    L.AjouterColonne(C.Largeur, CP(C.Entete), Total);
    Colonnes.push_back(C.Interne);
  }
  L.MiseEnPage();
  // The rows one by one in the list's order, the counter started again
  // before each drawing.
  auto Compteur = std::make_shared<int>(0);
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  // Colonnes is copied and the counter shared, as both locals are gone when the report asks for
  // its rows. With 4 rows the calls report 0, 25, 50 and 75 percent; the fifth answers false with
  // 100 and prints nothing.
  L.SurBesoinDonnees = [this, &L, Compteur, Colonnes](bool& Suite) {
    const int Rangs = Table.Nombre();
    Suite = *Compteur < Rangs;
    if (Suite) ImprimerLigne(L, *Compteur, Colonnes);
    L.Progression = Suite ? *Compteur * 100 / std::max(1, Rangs) : 100;
    ++*Compteur;
  };
  return Liste;
}

void TFicheListeVente::ImprimerLigne(TQRListe& L, int Rang, const std::vector<int>& Colonnes) {
  const TAffVente* Ligne = Table.Ligne(Rang);
  if (!Ligne) return;
  // Must come first: bold, image and band are only switched on below, so the row has to start from
  // the reset state.
  L.InitialiserLigne();
  const bool SousTotal = !Ligne->EstDetail();
  const int HauteurCellule = L.BandeDetail.Hauteur - 2;
  for (int c = 0; c < int(Colonnes.size()); ++c) {
    const int i = Colonnes[size_t(c)];
    TQRLabel* Cellule = L.LabelColonne(c);
    if (SousTotal) Cellule->Font.setBold(true);
    // A subtotal writes its label in the date column and leaves number and name without text,
    // which gives the label room to run on.
    if (i == cvDate) {
      L.SetTexteColonne(c, SousTotal ? Ligne->Libelle : Ligne->GetDateVente());
    } else if (i == cvNumero || i == cvNom) {
      if (!SousTotal) L.SetTexteColonne(c, Ligne->TexteColonne(i));
    } else if (i == cvPointage) {
      if (Ligne->Pointee) {
        TQRImage* Image = L.ImageColonne(c);
        Image->Picture = ImagePointage().toImage();
        const int W = Image->Picture.width(), H = Image->Picture.height();
        // Centres the mark in its column: a 12-wide image in a 20-wide column is shifted by 4. A
        // wider image starts at the column's left edge, and the height is cut to that of the band.
        Image->SetBounds(L.Colonne(c)->Gauche + std::max(0, (L.Colonne(c)->Largeur - W) / 2), 0, W,
                         std::min(H, L.BandeDetail.Hauteur));
        Image->Enabled = true;
      }
    } else {
      // The label keeps a fixed width so that right alignment has an edge to work from. In a
      // column at 100 that is 60 wide it runs from 101 to 155, leaving 5 free before the next
      // column.
      Cellule->AutoSize = false;
      Cellule->Alignment = taRightJustify;
      Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.Colonne(c)->Largeur - 6, HauteurCellule);
      L.SetTexteColonne(c, Ligne->TexteColonne(i));
    }
  }
  if (SousTotal) {
    // A light-yellow band under the whole row.
    TQRShape* Bande = L.CadreColonne(0);
    // The first column's frame is stretched over the full width of the list; a pen of the same
    // colour as the brush leaves no visible outline.
    Bande->Pen = QPen(CouleurSousTotal());
    Bande->Brush = QBrush(CouleurSousTotal());
    Bande->SetBounds(L.Colonne(0)->Gauche, 0, L.LargeurTotale(), L.BandeDetail.Hauteur);
    Bande->Enabled = true;
  }
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeVente::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  if (Ligne == 1 && Interne(Colonne) == cvPointage) {
    S->DessinerImage(ImagePointage(), Rect, false);
    return;
  }
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
}

void TFicheListeVente::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The painting callback counts from the first data row, while ArticleLigne and
  // EstLigneSelectionnee count the two header lines too: data row 0 is rank 2.
  const int Rang = Ligne + S->NombreLignesFixes();
  const auto* L = dynamic_cast<const TAffVente*>(S->ArticleLigne(Rang));
  const int i = Interne(Colonne);
  if (!L || i < 0) return;
  QPainter* P = S->Canvas();
  const bool SousTotal = !L->EstDetail();
  // A selected subtotal row keeps the grid's selection colours. Otherwise the brush is set as well
  // as the background, because EcrireDansZone fills with the brush and would wipe out the yellow.
  if (SousTotal && !S->EstLigneSelectionnee(Rang)) {
    P->fillRect(Rect, CouleurSousTotal());
    P->setBrush(CouleurSousTotal());
  }
  if (SousTotal) {
    QFont Gras = P->font();
    Gras.setBold(true);
    P->setFont(Gras);
  }
  if (i == cvPointage) {
    if (L->Pointee) S->DessinerImage(ImagePointage(), Rect, false);
    return;
  }
  if (SousTotal && i <= cvNom) {
    // The label once, across the date, number and name columns.
    const int De = Table.IndexColonneAffichee(cvDate), A = Table.IndexColonneAffichee(cvNom);
    // Each of these cells draws the whole label over the same rectangle and shows its own part.
    // Cells after the first also cover the grid line on their left, so that it does not cut
    // through the text.
    EcrireDansZone(S, VersQString(L->Libelle), Rect, S->RectangleColonnes(Rect, De, A), Colonne > De ? 1 : 0);
    return;
  }
  S->EcrireTexte(VersQString(L->TexteColonne(i)), Rect, i >= cvBrut ? 1 : 0, 1, true);
}

void TFicheListeVente::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  DessinerTotalPeriode(S, Rect, TexteTotal(Colonne));
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeVente::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

void TFicheListeVente::Disposer() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  // The title strip: the period at the left, the invoices toggle at the right.
  const int LargeurDates = BtnModifierDates->fontMetrics().horizontalAdvance(BtnModifierDates->Caption()) + 16;
  // Placed from the right: with W at 800 and a dates button 140 wide, the toggle starts at 708,
  // the dates button at 564 and the title gets 560. The max calls keep positions and widths from
  // going negative in a narrow window.
  PanelBtnAffichage->setGeometry(std::max(0, W - 92), 0, 92, HauteurTitre);
  BtnAffFacture->setGeometry(0, 0, 92, HauteurTitre);
  BtnModifierDates->setGeometry(std::max(0, W - 92 - 4 - LargeurDates), 0, LargeurDates, HauteurTitre);
  PanelTitre->setGeometry(2, 0, std::max(0, BtnModifierDates->x() - 4), HauteurTitre);

  const int HauteurTotaux = ListeTotaux->HauteurTotale();
  // The 81 covers the 24 above the grid, the 42 of the button strip and 15 of spacing. With H at
  // 600 and totals 20 high, the grid is 499 high and ends at 523; the buttons start at 558,
  // leaving 35 for the totals.
  const int HauteurListe = std::max(0, H - HauteurTotaux - 81);
  // Widened by the vertical bar when the rows need it, so that it hides no
  // amount.
  const bool Barre = ListeVente->HauteurTotale() > HauteurListe;
  const int Voulue = ListeVente->LargeurTotale() + (Barre ? 16 : 0);
  // The grid takes the width its columns ask for, but no more than the window leaves, less the
  // invoice panel when that is shown. The panel then gets the rest: W at 1000 and a grid of 600
  // put it at 604, 394 wide.
  const int Largeur = std::max(0, std::min(Voulue, W - (MontrerFactures ? LargeurPanelAffichage : 0) - 4));
  ListeVente->setGeometry(2, 24, Largeur, HauteurListe);
  // The invoice panel stops above the button strip, so that no button is
  // ever under it.
  PanelAffichage->setGeometry(2 + Largeur + 2, 24, std::max(0, W - Largeur - 6), std::max(0, H - 24 - HauteurBoutons));
  PlacerTotaux();
  PanelBouton->setGeometry(0, H - HauteurBoutons, W, HauteurBoutons);
  PlacerBoutons();
}

void TFicheListeVente::PlacerTotaux() {
  // The totals' cells under the amount columns, from the check-off column.
  const TPlaceTotaux T = PlaceTotaux(*ListeVente, FPremiereColonneMontant);
  // The place is computed from the grid's present position and scrolling, so Disposer calls this
  // after setting the grid's geometry, and the scroll handler calls it again to keep each total
  // under its column.
  ListeTotaux->setGeometry(T.Gauche, T.Haut, std::max(0, T.Droite - T.Gauche), ListeTotaux->HauteurTotale());
  const int LargeurLibelle = PlacerLibelleTotaux(*LabelTotaux, T);
  // Scrolled past the check-off column, the strip starts left of the grid:
  // what lies there is hidden, the grid's label with it.
  LabelTotaux->setVisible(T.Gauche - 4 - LargeurLibelle >= 0);
}

void TFicheListeVente::PlacerBoutons() {
  // Reads the grid's geometry, so Disposer must have placed the grid first. The first four buttons
  // are 100 wide with gaps of 2; the last two follow the width of their captions.
  const int Gauche = ListeVente->geometry().left();
  BtnAjouter->setGeometry(Gauche, 9, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 9, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 9, 100, 22);
  BtnPointer->setGeometry(Gauche + 306, 9, 100, 22);
  const auto LargeurPropre = [](TKOVASpeedButton* B) { return B->fontMetrics().horizontalAdvance(B->Caption()) + 16; };
  const int LExtraire = LargeurPropre(BtnToutExtraire);
  BtnToutExtraire->setGeometry(Gauche + 408, 9, LExtraire, 22);
  BtnEnlever->setGeometry(Gauche + 410 + LExtraire, 9, LargeurPropre(BtnEnlever), 22);
  // The icons from the grid's right edge, never over the text buttons.
  const int Droite = std::max(ListeVente->geometry().right() + 1, BtnEnlever->geometry().right() + 1 + 4 + 166);
  BtnStatistiques->setGeometry(Droite - 166, 1, 40, 40);
  BtnImprimer->setGeometry(Droite - 124, 1, 40, 40);
  BtnPDF->setGeometry(Droite - 82, 1, 40, 40);
  BtnExporter->setGeometry(Droite - 40, 1, 40, 40);
}

// --- the four procedures ---------------------------------------------------------------------------

void AfficherListeVente(QWidget* Panneau) { TableVues().Afficher(TagListeVente, Panneau); }
void LibererListeVente() { TableVues().Liberer(TagListeVente); }
void ActualiserListeVente() { TableVues().Actualiser(TagListeVente); }
void RetaillerListeVente() { TableVues().Retailler(TagListeVente); }

TFicheListeVente* FicheListeVente() { return EcranVue<TFicheListeVente>(TagListeVente); }

void EnregistrerListeVente(TTableVues& Table) {
  TEcranVue<TFicheListeVente> E;
  E.Tag = TagListeVente;
  E.Montrer = [](TFicheListeVente& L) {
    if (TFichePanelNavigation* N = AfficherPanelNavigation(L.PanelAffichage))
      N->SurChangement = [](QObject*) {
        // The list is looked up again at each change instead of being captured, so a change
        // arriving when no list is on show does nothing.
        if (TFicheListeVente* Liste = FicheListeVente()) Liste->SurNavigation();
      };
  };
  E.Liberer = [](TFicheListeVente& L) {
    // The invoice is let go before the navigation bar is closed. The form's destructor calls
    // LibererFacture too, so that method has to accept being called twice.
    L.LibererFacture();
    FermerPanelNavigation();
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
  };
  E.Actualiser = &TFicheListeVente::Actualiser;
  E.ToutSelectionner = &TFicheListeVente::ToutSelectionner;
  E.NombreSelectionnes = &TFicheListeVente::NombreSelectionnes;
  E.Imprimer = &TFicheListeVente::Imprimer;
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Shows the stays of the open base in a sortable grid with grouping rows, a two-row strip of
 * totals and occupation rates under it, and a line of command buttons. Table holds the rows and
 * the sums; the grid, the strip, the statistics and the printed list read from it, and Actualiser
 * refills it. The selection is counted in the base itself, and the chosen sort is kept in the main
 * form, so both outlast a refill. The columns depend on whether meals are shown: CreerColonnes
 * must run again when that changes, and PanelPrincipalResize whenever the number of rows may have
 * changed.
 */
#include "planning/ListeSejour.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "planning/SelectionSejour.h"
#include "shell/BoutonsListes.h"
#include "reports/FicheStatistiques.h"
#include "reports/Graphe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "shell/FicheMere.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

// The view is registered and later looked up under this same tag, so FicheListeSejour finds the
// form only while both use one value.
constexpr int32_t TagListeSejour = 40900000;

// The strip's columns: the label, then one per numeric column of the list.
constexpr int PremiereColonneNumerique = csAdultes;
// The width of the grid's vertical scroll bar.
constexpr int EpaisseurBarreListe = 16;

}  // namespace

// Builds the controls and the columns but loads no stay: the rows come with the first Actualiser.
// Widgets are placed by hand in PanelPrincipalResize, not by a Qt layout.
TFicheListeSejour::TFicheListeSejour(QWidget* AOwner) : QWidget(AOwner) {
  PreparerFicheListe(this, QStringLiteral("FicheListeSejour"));
  setWindowTitle(QStringLiteral("Liste des séjours"));

  PanelPrincipal = new QWidget(this);
  PanelTitre = new QLabel(PanelPrincipal);
  QFont Gras = font();
  Gras.setPointSize(10);
  Gras.setBold(true);
  PanelTitre->setFont(Gras);
  PanelTitre->setAlignment(Qt::AlignCenter);

  ListeSejour = new TKOVAListe(PanelPrincipal);
  ListeSejour->setObjectName(QStringLiteral("ListeSejour"));
  ListeSejour->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeSejour->AvecTri = true;
  ListeSejour->SetHauteurLigneDefaut(HauteurLigne);
  ListeSejour->SetScrollBarStyle(sbsVertical);
  ListeSejour->SurSelection = [this](TKOVAListe*) { ListeSejourSurSelection(); };
  ListeSejour->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeSejourSurTriChange(Colonne); };
  ListeSejour->SurDoubleClick = [this](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int,
                                       int) {
    // Ligne counts the header rows here, so a double-click on a title, where the sort is chosen,
    // does not open the edit.
    if (Ligne >= S->NombreLignesFixes()) BtnModifierMouseUp();
  };

  ListeTotaux = new TKOVAListe(PanelPrincipal);
  ListeTotaux->setObjectName(QStringLiteral("ListeTotaux"));
  ListeTotaux->GenreSelection = TKOVAListe::Sel_Nulle;
  ListeTotaux->SetHauteurLigneDefaut(HauteurLigne);
  // No scroll bar is needed because PanelPrincipalResize gives the strip its full width and
  // height.
  ListeTotaux->SetScrollBarStyle(sbsNone);
  ListeTotaux->SurMouseMove = [this](TKOVAListe*, Qt::KeyboardModifiers, int Colonne, int Ligne, int, int) {
    ListeTotauxSurMouseMove(Colonne, Ligne);
  };

  BtnModifier = BoutonListe(PanelPrincipal, QStringLiteral("Modifier..."), {},
                            QStringLiteral("Modifier les ventes des séjours sélectionnés"));
  BtnSupprimer = BoutonListe(PanelPrincipal, QStringLiteral("Supprimer"), {},
                             QStringLiteral("Supprimer les séjours sélectionnés"));
  BtnModifierDates = BoutonListe(PanelPrincipal, QStringLiteral("Modifier les dates..."), {},
                                 QStringLiteral("Changer la période affichée"));
  BtnStatistiques = BoutonListe(PanelPrincipal, {}, GlypheStatistiques(), QStringLiteral("Statistiques..."));
  BtnImprimer = BoutonListe(PanelPrincipal, {}, GlypheImprimer(), QStringLiteral("Imprimer..."));
  BtnExporter = BoutonListe(PanelPrincipal, {}, GlypheExporter(), QStringLiteral("Exporter vers..."));
  BtnModifier->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { BtnModifierMouseUp(); };
  BtnSupprimer->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    SupprimerSelection();
  };
  BtnModifierDates->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    BtnModifierDatesMouseUp();
  };
  BtnStatistiques->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    BtnStatistiquesMouseUp();
  };
  BtnImprimer->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Imprimer(); };
  BtnExporter->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { BtnExporterMouseUp(); };

  // The sort column and the meals flag must be in Table before CreerColonnes, which reads both to
  // choose the columns and mark the sorted one.
  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->TriSejours;
  if (const TKOVABase* B = BaseOuverte()) Table.AvecRepas = B->AvecTableHotes != 0;
  CreerColonnes();
  ListeSejour->SetTable(&Table);
  // Row 0 holds the totals and row 1 the occupation rates; TexteTotal and DessinerTotal rely on
  // this order.
  ListeTotaux->SetNombreLignes(2);
}

TFicheListeSejour::~TFicheListeSejour() {
  // The grid lets go of the table before the table goes.
  ListeSejour->SetTable(nullptr);
}

// Rebuilds the columns of both grids from the same column descriptions, so that the strip's cells
// keep the widths of the list columns above them. Existing columns are removed first, which lets
// Actualiser call it again on a live form.
void TFicheListeSejour::CreerColonnes() {
  // Remembers which set of columns is on screen; Actualiser compares it with Table.AvecRepas to
  // know when to rebuild.
  FColonnesAvecRepas = Table.AvecRepas;
  const int N = NombreColonnesVisibles(Table.AvecRepas);
  ListeSejour->SupprimerColonnes();
  for (int v = 0; v < N; ++v) {
    const TEnteteColonneSejour& E = EnteteColonneSejour(Colonne(v));
    ListeSejour->AjouterColonne(
        QString::fromUtf8(E.Titre), QString::fromUtf8(E.SousTitre), E.Largeur, E.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, {});
  }
  ListeSejour->SetNombreLignesFixes(2);
  const int Tri = Table.ColonneTri;
  // A remembered sort column may not exist in the present set: with N visible columns, a value of
  // N or more, or a negative one, becomes -1 and no title is marked. Table.ColonneTri itself is
  // left as it was.
  ListeSejour->ColonneTri = Tri >= 0 && Tri < N ? Tri : -1;
  if (TColonne* C = ListeSejour->Colonne(ListeSejour->ColonneTri)) C->EstColonneTri = 1;

  ListeTotaux->SupprimerColonnes();
  auto Dessin = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); };
  ListeTotaux->AjouterColonne({}, {}, LargeurLibelleTotaux, LargeurLibelleTotaux, 0, {}, {}, Dessin, {}, {}, {});
  // Strip column 1 stands for list column PremiereColonneNumerique, column 2 for the next, and so
  // on. This holds as long as the numeric columns are contiguous up to the last one and the text
  // columns before them are always visible.
  for (int v = PremiereColonneNumerique; v < N; ++v) {
    const int L = EnteteColonneSejour(Colonne(v)).Largeur;
    ListeTotaux->AjouterColonne({}, {}, L, L, 0, {}, {}, Dessin, {}, {}, {});
  }
}

// --- filling ---------------------------------------------------------------------------------------

void TFicheListeSejour::Actualiser() {
  // Refills from the open base, or empties the table when there is none. The sort is read again
  // from the main form before the fill, so the rows are prepared for the column last clicked.
  TKOVABase* B = BaseOuverte();
  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->TriSejours;
  if (B)
    Table.Remplir(*B);
  else
    Table.Vider();
  // Done after the fill and before the grid is refreshed, so that rows are not shown under columns
  // built for the other meals setting.
  if (Table.AvecRepas != FColonnesAvecRepas) CreerColonnes();
  PanelTitre->setText(B ? U8(Table.TitrePeriode()) : QString());
  ListeSejour->Actualiser(false);
  ListeTotaux->update();
  ActualiserBoutons();
  // The new number of rows may make the scroll bar appear or vanish, which changes the list's
  // width and the strip's position.
  PanelPrincipalResize();
}

// Editing and deleting need an open base with at least one selected stay. Statistics depend on the
// table's content instead, so they can be available with nothing selected.
void TFicheListeSejour::ActualiserBoutons() {
  const TKOVABase* B = BaseOuverte();
  const bool Selection = B && B->TableSejour->NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Selection);
  BtnSupprimer->setEnabled(Selection);
  BtnStatistiques->setEnabled(Table.AvecStatistiques());
}

void TFicheListeSejour::ListeSejourSurSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // The table handles the new selection with the base before anything else, because
  // ActualiserBoutons counts the selected stays in the base.
  Table.AppliquerSelection(*B);
  const int Haut = ListeSejour->LigneHaut;
  ListeSejour->Actualiser(false);
  // Puts back the top row noted before the refresh, so the list does not jump under the user's
  // click. A value below the number of fixed rows is a header row, not a scroll position: with two
  // header rows, 2 and above are restored.
  if (Haut >= ListeSejour->NombreLignesFixes()) ListeSejour->DefilerVers(Haut, ListeSejour->ColonneGauche);
  ActualiserBoutons();
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

void TFicheListeSejour::ListeSejourSurTriChange(int Colonne) {
  // Actualiser reloads the sort from the main form; without this copy the next refresh would bring
  // back the previous column.
  if (TFicheMere* M = TFicheMere::Instance()) M->TriSejours = Colonne;
  Table.SetColonneTri(Colonne);
  ListeTotaux->update();
  ActualiserBoutons();
  // The grouping rows of the new column change the list's height.
  PanelPrincipalResize();
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeSejour::BtnModifierMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B || B->TableSejour->NombreSelectionnes() == 0) return;
  // A refusal or cancel leaves the list untouched. After an accepted edit the open base is asked
  // for again instead of reusing B.
  if (!ModifierSelectionVente()) return;
  Actualiser();
  if (TKOVABase* Apres = BaseOuverte()) Apres->SetModifie(false);
}

// Does nothing without a base or a selection, then deletes after confirmation. Some selected stays
// may be kept: they come back in a list, and the warning naming them is shown last, once the grid
// already shows the result.
void TFicheListeSejour::SupprimerSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B || B->TableSejour->NombreSelectionnes() == 0) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  const std::vector<TSejourConserve> Conserves = SupprimerSejoursSelectionnes(*B);
  if (TFicheMere* M = TFicheMere::Instance()) M->PlanningModifie = 1;
  Actualiser();
  B->SetModifie(false);
  if (!Conserves.empty()) AfficherAvertissement(MessageSejoursConserves(Conserves));
}

void TFicheListeSejour::BtnModifierDatesMouseUp() {
  // The list is refilled only when the date entry reports a change; the period shown in the title
  // is then updated by the same refresh.
  if (SaisirDatesAffichage()) Actualiser();
}

void TFicheListeSejour::BtnExporterMouseUp() {
  // TypeExport is set before the export service is called, since that call takes no argument. When
  // no service is installed, nothing is exported.
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 4;
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

void TFicheListeSejour::BtnStatistiquesMouseUp() {
  TTableGraphe Graphe;
  std::string Titre;
  uint8_t Masque = 0;
  // RemplirGraphe fills the three locals and tells whether there is something to show. Graphe
  // lives in this function, so its address must not be used after the call returns.
  if (Table.RemplirGraphe(Graphe, Titre, Masque)) AfficherStatistiques(Titre, Masque, &Graphe, this);
}

// Same sequence as a selection made by hand, except that the scroll position is not put back.
void TFicheListeSejour::ToutSelectionner() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  Table.ToutSelectionner(*B);
  ListeSejour->Actualiser(false);
  ActualiserBoutons();
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

// --- printing --------------------------------------------------------------------------------------

void TFicheListeSejour::Imprimer() {
  // The list must stay alive for the whole preview, because its callbacks draw the rows on demand
  // from this form's table.
  std::unique_ptr<TQRListe> Liste = ConstruireImpression();
  Apercu(*Liste, this);
}

std::unique_ptr<TQRListe> TFicheListeSejour::ConstruireImpression() const {
  // Allocated on the heap so that its address stays the same when ownership passes to the caller;
  // the row callback below keeps a reference to it.
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  // Donnees takes a non-const pointer while this method is const, hence the cast. The list does
  // not own the table, which must outlive it.
  L.Donnees = const_cast<TTableAffSejour*>(&Table);
  L.SetTailleEnTete(8);
  L.SetTailleDetail(7);
  const std::string Titre = CP(Table.TitrePeriode());
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  struct TColonneImprimee {
    TColonneSejour Colonne;
    int Largeur;
    const char* Entete;
  };
  std::vector<TColonneImprimee> Colonnes = {{csArrivee, 68, "Arrivée"},          {csHote, 90, "Hôte"},
                                            {csHebergement, 90, "Hébergements"}, {csPays, 90, "Pays"},
                                            {csProvenance, 90, "Provenance"},    {csAdultes, 64, "Nb.adultes"},
                                            {csEnfants, 64, "Nb.enfants"},       {csDuree, 64, "Durée"},
                                            {csNuiteesAdulte, 64, "Nuitées A."}, {csNuiteesEnfant, 64, "Nuitées E."}};
  // The meals columns go in just before the amount. The widths add up to 68 + 4 x 90 + 6 x 64 =
  // 812 without meals, and 940 with the two extra columns of 64.
  if (Table.AvecRepas) {
    Colonnes.push_back({csRepasAdulte, 64, "Repas A."});
    Colonnes.push_back({csRepasEnfant, 64, "Repas E."});
  }
  Colonnes.push_back({csMontant, 64, "Montant TTC"});
  // Gives the footer text of a printed column. The label goes under the provenance, the last text
  // column, next to the first sum; the other text columns get an empty footer.
  const auto Total = [this](TColonneSejour C) -> std::string {
    switch (C) {
      case csProvenance: return "Totaux :";
      case csAdultes: return std::to_string(Table.TotalAdultes);
      case csEnfants: return std::to_string(Table.TotalEnfants);
      case csDuree: return std::to_string(Table.TotalNuits);
      case csNuiteesAdulte: return std::to_string(Table.TotalNuiteesAdulte);
      case csNuiteesEnfant: return std::to_string(Table.TotalNuiteesEnfant);
      case csRepasAdulte: return std::to_string(Table.TotalRepasAdulte);
      case csRepasEnfant: return std::to_string(Table.TotalRepasEnfant);
      case csMontant: return TexteMontantSejour(Table.TotalMontant);
      default: return {};
    }
  };
  for (const TColonneImprimee& C : Colonnes) L.AjouterColonne(C.Largeur, CP(C.Entete), Total(C.Colonne));
  L.MiseEnPage();

  // The rows one by one in the list's order, a counter started again before
  // each drawing.
  auto Compteur = std::make_shared<int>(0);
  L.SurAvantImpression = [Compteur] { *Compteur = 0; };
  // Called once per row: sets Suite to false when the rows are exhausted. Colonnes and the shared
  // counter are captured by value because the callback runs after this function has returned.
  L.SurBesoinDonnees = [this, &L, Compteur, Colonnes](bool& Suite) {
    const int Rangs = Table.Nombre();
    Suite = *Compteur < Rangs;
    if (Suite) {
      const TAffSejour* Rang = Table.Ligne(*Compteur);
      L.InitialiserLigne();
      const int HauteurCellule = L.BandeDetail.Hauteur - 2;
      for (int i = 0; i < int(Colonnes.size()); ++i) {
        const TColonneSejour C = Colonnes[size_t(i)].Colonne;
        TQRLabel* Cellule = L.LabelColonne(i);
        Cellule->AutoSize = true;
        if (Rang->EstRegroupement()) Cellule->Font.setBold(true);
        // Numbers need a fixed width to line up on the right. In a column 64 wide the cell starts
        // 1 in and is 58 wide, which leaves 5 before the next column.
        if (EstColonneNumerique(C)) {
          Cellule->AutoSize = false;
          Cellule->Alignment = taRightJustify;
          Cellule->SetBounds(L.Colonne(i)->Gauche + 1, 1, L.Colonne(i)->Largeur - 6, HauteurCellule);
          L.SetTexteColonne(i, Rang->Texte(C));
        } else if (!Rang->EstRegroupement()) {
          // On a grouping row the text cells get no text here, as its title is written once over
          // the full width below; the numeric cells above still receive the group's figures.
          L.SetTexteColonne(i, Rang->Texte(C));
        }
      }
      if (Rang->EstRegroupement()) {
        // The title across the whole width, on the grouping rows' colour.
        TQRLabel* Titre = L.LabelColonne(0);
        Titre->AutoSize = false;
        Titre->Transparent = false;
        Titre->Color = VersQColor(0xA6FFFF);
        Titre->SetBounds(L.Colonne(0)->Gauche + 1, 1, L.LargeurTotale() - 2, HauteurCellule);
        Titre->SetCaption(VersQString(Rang->Titre));
      }
    }
    // With 200 rows, the row at counter 50 reports 25 and the last one 99; 100 comes with the call
    // that finds no more rows.
    L.Progression = Suite ? *Compteur * 100 / std::max(1, Rangs) : 100;
    ++*Compteur;
  };
  return Liste;
}

// --- painting --------------------------------------------------------------------------------------

namespace {

// Same colour value as the title of the printed grouping rows; change both together to keep screen
// and paper alike.
const QColor& CouleurRegroupement() {
  static const QColor C = VersQColor(0xA6FFFF);
  return C;
}

// Writes a text placed in a larger rectangle (a title spanning cells), only
// inside the cell being painted (and the grid line at its start, so that the
// spanning title reads as one cell).
void EcrireDansZone(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone, int AlignementH,
                    int LigneAvantX, int LigneAvantY) {
  QPainter* P = S->Canvas();
  // LigneAvantX or LigneAvantY set to 1 extends the clip one pixel left or up, over the grid line
  // that would otherwise cut the spanning text.
  const QRect Clip = Cellule.adjusted(-LigneAvantX, -LigneAvantY, 0, 0);
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  // Fills with the painter's current brush, so a caller that wants a coloured background must set
  // the brush first, as DessinerCellule does for grouping rows.
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(Texte, Zone, AlignementH, 1, true);
  P->restore();
}

}  // namespace

void TFicheListeSejour::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Numero, int Ligne) {
  const TColonneSejour C = Colonne(Numero);
  if (C == csAucune) return;
  const TEnteteColonneSejour& E = EnteteColonneSejour(C);
  const QString Titre = QString::fromUtf8(E.Titre);
  const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
  if (*E.SousTitre == 0) {
    // The title spans both header rows.
    const int Haut = Ligne == 0 ? Rect.top() : Rect.top() - H0;
    // Each row draws the same text in the same zone and its clip keeps its own part. With two rows
    // of 18 the zone is 35 high; row 1 starts it 18 above its own top, so the two halves meet.
    EcrireDansZone(S, Titre, Rect, QRect(Rect.left(), Haut, Rect.width(), H0 + H1 - 1), 2, 0, Ligne == 0 ? 0 : 1);
    return;
  }
  if (Ligne != 0) {
    S->EcrireTexte(QString::fromUtf8(E.SousTitre), Rect, 2, 1, true);
    return;
  }
  // The title spans the columns of the same title (adults and children...).
  auto MemeTitre = [&](int N) {
    // Colonne must answer csAucune before the first column and after the last: that is what ends
    // the two loops below. Titles are compared by content, and a column without a subtitle never
    // joins a group.
    const TColonneSejour Autre = Colonne(N);
    return Autre != csAucune && *EnteteColonneSejour(Autre).SousTitre != 0 &&
           std::string_view(EnteteColonneSejour(Autre).Titre) == E.Titre;
  };
  int Premiere = Numero, Derniere = Numero;
  while (MemeTitre(Premiere - 1)) --Premiere;
  while (MemeTitre(Derniere + 1)) ++Derniere;
  // Each cell of the group draws the whole centred title and shows its own slice; cells after the
  // first also cover the line on their left.
  EcrireDansZone(S, Titre, Rect, S->RectangleColonnes(Rect, Premiere, Derniere), 2, Numero > Premiere ? 1 : 0, 0);
}

void TFicheListeSejour::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Numero, int Ligne) {
  // Ligne counts from the first data row here, while ArticleLigne counts the header rows too: with
  // two of them, data row 0 is asked for as 2. A row with no TAffSejour behind it is left undrawn.
  const auto* L = dynamic_cast<const TAffSejour*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  const TColonneSejour C = Colonne(Numero);
  if (!L || C == csAucune) return;
  QPainter* P = S->Canvas();
  if (L->EstRegroupement()) {
    QFont Gras = P->font();
    Gras.setBold(true);
    P->setFont(Gras);
    P->setBrush(CouleurRegroupement());
    // Grouping rows show their own figures in the numeric columns, so the title may run only over
    // the text columns, up to the provenance.
    if (EstColonneNumerique(C)) {
      P->fillRect(Rect, CouleurRegroupement());
      S->EcrireTexte(VersQString(L->Texte(C)), Rect, 1, 1, true);
    } else {
      // The title from the start of the row, over the text columns.
      const QRect Zone = S->RectangleColonnes(Rect, 0, ColonneVisible(csProvenance, Table.AvecRepas));
      EcrireDansZone(S, VersQString(L->Titre), Rect, Zone, 0, Numero > 0 ? 1 : 0, 0);
    }
    return;
  }
  if (C == csHebergement) {
    const QColor Couleur = VersQColor(static_cast<TCouleur>(L->Couleur));
    // The colour mark is 12 wide and 2 short of the cell at top and bottom: 14 high in a row of
    // 18. The name starts at 13 even when the colour is not valid, so names stay aligned.
    if (Couleur.isValid()) P->fillRect(QRect(Rect.left(), Rect.top() + 2, 12, std::max(0, Rect.height() - 4)), Couleur);
    S->EcrireTexte(VersQString(L->NomHebergement), Rect.adjusted(13, 0, 0, 0), 0, 1, true);
    return;
  }
  S->EcrireTexte(VersQString(L->Texte(C)), Rect, EstColonneNumerique(C) ? 1 : 0, 1, true);
}

// Numero is a strip column: 0 is the label, and n matches list column n - 1 +
// PremiereColonneNumerique. The result is empty for a cell with nothing to show.
QString TFicheListeSejour::TexteTotal(int Numero, int Ligne) const {
  if (Numero == 0) return Ligne == 0 ? QStringLiteral("    Totaux : ") : QStringLiteral("Taux d'occupation : ");
  const TColonneSejour C = Colonne(Numero - 1 + PremiereColonneNumerique);
  if (Ligne == 1) {
    // The first rate compares nights with the nights available. The second adds adults and
    // children before comparing: 30 and 12 person-nights count as 42.
    if (C == csDuree) return U8(TexteTaux(Table.TotalNuits, Table.NuitsDisponibles));
    if (C == csNuiteesAdulte)
      return U8(TexteTaux(Table.TotalNuiteesAdulte + Table.TotalNuiteesEnfant, Table.NuiteesDisponibles));
    return {};
  }
  switch (C) {
    case csAdultes: return QString::number(Table.TotalAdultes);
    case csEnfants: return QString::number(Table.TotalEnfants);
    case csDuree: return QString::number(Table.TotalNuits);
    case csNuiteesAdulte: return QString::number(Table.TotalNuiteesAdulte);
    case csNuiteesEnfant: return QString::number(Table.TotalNuiteesEnfant);
    case csRepasAdulte: return QString::number(Table.TotalRepasAdulte);
    case csRepasEnfant: return QString::number(Table.TotalRepasEnfant);
    case csMontant: return U8(TexteMontantSejour(Table.TotalMontant));
    default: return {};
  }
}

void TFicheListeSejour::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Numero, int Ligne) {
  QPainter* P = S->Canvas();
  if (Numero == 0) {
    P->fillRect(Rect, VersQColor(clBtnFace));
    S->EcrireTexte(TexteTotal(0, Ligne), Rect, 0, 1, true);
    return;
  }
  const TColonneSejour C = Colonne(Numero - 1 + PremiereColonneNumerique);
  if (Ligne == 1 && (C == csNuiteesAdulte || C == csNuiteesEnfant)) {
    // The person rate centred across the two person-night cells.
    const int Premiere = C == csNuiteesAdulte ? Numero : Numero - 1;
    // Both cells ask for the text held by the adult cell, since TexteTotal gives none for the
    // child one. If the adult cell is strip column 4, the child cell is 5 and goes back to 4; the
    // two must therefore stay neighbours, adult first.
    const QString Texte = TexteTotal(Premiere, 1);
    EcrireDansZone(S, Texte, Rect, S->RectangleColonnes(Rect, Premiere, Premiere + 1), 2, Numero > Premiere ? 1 : 0, 0);
    return;
  }
  QFont Gras = P->font();
  Gras.setBold(true);
  P->setFont(Gras);
  // Totals are aligned like the figures of the list above; the rates of row 1 are centred.
  S->EcrireTexte(TexteTotal(Numero, Ligne), Rect, Ligne == 1 ? 2 : 1, 1, true);
}

// Explains the rate under the mouse. The two person-night cells give the same hint because they
// are painted as one.
void TFicheListeSejour::ListeTotauxSurMouseMove(int Numero, int Ligne) {
  QString Conseil;
  if (Ligne == 1 && Numero > 0) {
    const TColonneSejour C = Colonne(Numero - 1 + PremiereColonneNumerique);
    if (C == csDuree) Conseil = QString::fromUtf8(ConseilTauxHebergement);
    if (C == csNuiteesAdulte || C == csNuiteesEnfant) Conseil = QString::fromUtf8(ConseilTauxPersonnes);
  }
  ListeTotaux->ShowHint = !Conseil.isEmpty();
  ListeTotaux->setToolTip(Conseil);
  // Clearing the widget's hint does not close one already on screen, so it is hidden explicitly
  // when the mouse moves to a cell without a hint.
  if (Conseil.isEmpty()) QToolTip::hideText();
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeSejour::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // The panel must get its new size first, as PanelPrincipalResize works from the panel's width
  // and height.
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

void TFicheListeSejour::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int HauteurTotaux = ListeTotaux->HauteurTotale();
  // The 68 covers the title (24), the gap and buttons under the strip, and a bottom margin. With H
  // = 600 and a strip of 40, the list is 492 high, the strip starts at 516 and the buttons at 563,
  // ending at 589. A very low window gives a list of height 0, not a negative one.
  const int HauteurListe = std::max(0, H - HauteurTotaux - 68);
  // When the rows need the vertical scroll bar, the list is widened by the
  // bar's width, so that the bar hides no part of the amounts; the strip
  // keeps its right edge under the list's last column.
  const bool Barre = ListeSejour->HauteurTotale() - 2 > HauteurListe;
  const int Largeur = std::min(ListeSejour->LargeurTotale() + (Barre ? EpaisseurBarreListe : 0), W);
  // Centres the list: in a panel 1000 wide, a list of 816 including its bar starts at 92. When the
  // list is capped to the panel's width it starts at 0.
  const int Gauche = std::max(0, (W - Largeur) / 2);
  ListeSejour->setGeometry(Gauche, 24, Largeur, HauteurListe);
  // The strip's cells end where the list's do: its right edge is the
  // list's, less the list's bevel and bar, plus the strip's own bevel.
  const int Droite = Gauche + Largeur - ListeSejour->LargeurBordure() - (Barre ? EpaisseurBarreListe : 0) +
                     ListeTotaux->LargeurBordure();
  const int LargeurTotaux = ListeTotaux->LargeurTotale();
  // Placed from its right edge, as the strip may be narrower than the list. With the list at 92,
  // 816 wide with its bar of 16, and equal bevels, Droite is 892; a strip 500 wide then starts at
  // 392.
  ListeTotaux->setGeometry(Droite - LargeurTotaux, ListeSejour->geometry().bottom() + 1, LargeurTotaux, HauteurTotaux);
  PanelTitre->setGeometry(Gauche, 0, Largeur, 24);
  const int YBoutons = ListeTotaux->geometry().bottom() + 8;
  BtnModifier->setGeometry(Gauche, YBoutons, 100, 26);
  BtnSupprimer->setGeometry(Gauche + 102, YBoutons, 100, 26);
  BtnModifierDates->setGeometry(Gauche + 204, YBoutons, 140, 26);
  // These three buttons hang from the list's right edge, bar included, 40 wide and 2 apart: for an
  // edge at 908 they start at 784, 826 and 868.
  const int DroiteListe = Gauche + Largeur;
  BtnStatistiques->setGeometry(DroiteListe - 124, YBoutons, 40, 26);
  BtnImprimer->setGeometry(DroiteListe - 82, YBoutons, 40, 26);
  BtnExporter->setGeometry(DroiteListe - 40, YBoutons, 40, 26);
}

// --- the view --------------------------------------------------------------------------------------

TFicheListeSejour* FicheListeSejour() { return EcranVue<TFicheListeSejour>(TagListeSejour); }

// Hands the view table the form's methods for the shared commands, so that refreshing, printing,
// deleting and selecting everything can be asked for without knowing this class.
void EnregistrerListeSejour(TTableVues& Table) {
  TEcranVue<TFicheListeSejour> E;
  E.Tag = TagListeSejour;
  E.Actualiser = &TFicheListeSejour::Actualiser;
  E.Imprimer = &TFicheListeSejour::Imprimer;
  E.SupprimerSelection = &TFicheListeSejour::SupprimerSelection;
  E.ToutSelectionner = &TFicheListeSejour::ToutSelectionner;
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Provides the frame shared by the lists of sales over the working period, as a template over the
 * display table, with free functions for grids and printed rows. A command changes the base,
 * refills the table through RemplirTable, which marks the columns for measuring, then calls
 * Rafraichir, which lays the form out and updates the buttons. The selection lives twice, as rows
 * in the table and as sales in the base: SynchroniserSelection carries it from the grid to the
 * base, and Rafraichir brings it back. A derived form must call CreerCommandes and then Installer
 * from its own constructor.
 */
#include "sales/listes/ListePeriode.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffLargeurs.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"
#include "sales/listes/TotauxPeriode.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"

// --- the pieces of every period list -----------------------------------------------------------

const QColor& CouleurGroupePeriode() {
  // Built at the first call and kept until the program ends, so callers may hold the reference.
  static const QColor C = VersQColor(0xA6FFFF);
  return C;
}

const QColor& CouleurEntetePeriode() {
  static const QColor C = VersQColor(0x808080);
  return C;
}

QPixmap GlyphePointagePeriode() { return GlypheProgramme(QStringLiteral("BMP_Point")); }

TKOVASpeedButton* BoutonCommandePeriode(QWidget* Parent, const char* Nom, const char* Texte, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  B->setFont(PoliceSaisie(13, true));
  return B;
}

TKOVASpeedButton* BoutonIconePeriode(QWidget* Parent, const char* Nom, const QPixmap& Glyphe, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, {}, Glyphe, U8(Conseil));
  B->setObjectName(QString::fromUtf8(Nom));
  return B;
}

void SurRelachePeriode(TKOVASpeedButton* B, std::function<void()> Action) {
  // The action is moved into the button and lives as long as it. Only a release of the left button
  // runs it.
  B->OnMouseUp = [Action = std::move(Action)](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int) {
    if (Bouton == Qt::LeftButton) Action();
  };
}

// The parent given here owns the grid through Qt, so nobody deletes it by hand.
TKOVAListe* GrillePeriode(QWidget* Parent, const char* Nom, int HauteurLigne) {
  auto* G = new TKOVAListe(Parent);
  G->setObjectName(QString::fromUtf8(Nom));
  G->Options = OG_Modification;
  G->AvecTri = true;
  G->SetHauteurLigneDefaut(HauteurLigne);
  return G;
}

// Call this once the columns have been added, since it looks the sort column up in the grid. The
// two fixed rows are the two title lines, which is why row numbers elsewhere are shifted by
// NombreLignesFixes.
void FinirColonnesPeriode(TKOVAListe& Grille, int Tri, int N) {
  Grille.SetNombreLignesFixes(2);
  Grille.GenreSelection = TKOVAListe::Sel_MultiLigne;
  // A stored column that no longer fits becomes -1, no sort column: with N = 12, 11 is kept and 12
  // is not.
  Grille.ColonneTri = Tri >= 0 && Tri < N ? Tri : -1;
  if (TColonne* C = Grille.Colonne(Grille.ColonneTri)) C->EstColonneTri = 1;
}

// Writes one text across several cells. Each cell calls this with the same zone and its own
// rectangle, and the clip lets through only its part of the text. The caller sets the brush first,
// as it paints the background.
void EcrireDansZonePeriode(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone,
                           int LigneAvantX) {
  QPainter* P = S->Canvas();
  // With LigneAvantX at 1, a cell starting at 71 is painted from 70, over the line that separates
  // it from the cell before.
  const QRect Clip = Cellule.adjusted(-LigneAvantX, 0, 0, 0);
  P->save();
  // Intersecting keeps the clip already on the painter; replacing it could let the text spill
  // outside the area being repainted.
  P->setClipRect(Clip, Qt::IntersectClip);
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(Texte, Zone, 0, 1, true);
  P->restore();
}

void ImprimerRangsPeriode(TQRListe& L, std::function<int()> Nombre, std::function<void(int)> Imprimer,
                          std::function<void()> Avant) {
  // Shared by the two callbacks below, which the report keeps after this function has returned; a
  // plain local would be gone by then.
  auto Compteur = std::make_shared<int>(0);
  // Starting again from row 0 lets the same report run more than once. Avant is optional.
  L.SurAvantImpression = [Compteur, Avant = std::move(Avant)] {
    *Compteur = 0;
    if (Avant) Avant();
  };
  // Called for one row at a time; Suite tells the report whether a row was printed. The reference
  // to L holds because L itself stores the callback.
  L.SurBesoinDonnees = [&L, Compteur, Nombre = std::move(Nombre), Imprimer = std::move(Imprimer)](bool& Suite) {
    const int Rangs = Nombre();
    Suite = *Compteur < Rangs;
    if (Suite) Imprimer(*Compteur);
    // With 200 rows, row 50 reports 50 * 100 / 200 = 25. The end, or an empty list, reports 100.
    L.Progression = Suite ? *Compteur * 100 / std::max(1, Rangs) : 100;
    ++*Compteur;
  };
}

void CelluleADroitePeriode(TQRListe& L, int c) {
  TQRLabel* Cellule = L.LabelColonne(c);
  Cellule->AutoSize = false;
  Cellule->Alignment = taRightJustify;
  // A column 70 wide gives a label 64 wide starting 1 in, so the text ends 5 before the next
  // column.
  Cellule->SetBounds(L.Colonne(c)->Gauche + 1, 1, L.Colonne(c)->Largeur - 6, L.BandeDetail.Hauteur - 2);
}

void ImageImprimeePeriode(TQRListe& L, int c, const QPixmap& Image) {
  TQRImage* I = L.ImageColonne(c);
  I->Picture = Image.toImage();
  const int W = I->Picture.width(), H = I->Picture.height();
  // Centred in the column: a picture 12 wide in a column of 20 starts 4 in. One wider than the
  // column starts at its left edge and runs over the next.
  I->SetBounds(L.Colonne(c)->Gauche + std::max(0, (L.Colonne(c)->Largeur - W) / 2), 0, W,
               std::min(H, L.BandeDetail.Hauteur));
  I->Enabled = true;
}

void BandeImprimeePeriode(TQRListe& L, int c, const QColor& Fond) {
  TQRShape* Bande = L.CadreColonne(c);
  Bande->Pen = QPen(Fond);
  Bande->Brush = QBrush(Fond);
  // As wide as the whole row from the left of column c, so it fits the row exactly only for the
  // first column.
  Bande->SetBounds(L.Colonne(c)->Gauche, 0, L.LargeurTotale(), L.BandeDetail.Hauteur);
  Bande->Enabled = true;
}

// --- the lists of sales: building --------------------------------------------------------------

template <class TTable>
TListeVentesPeriode<TTable>::TListeVentesPeriode(QWidget* AOwner, const TModeleListeVentes& Modele)
    : QWidget(AOwner), FModele(Modele) {
  PreparerFicheListe(this, QString::fromUtf8(Modele.Fiche));
  setWindowTitle(QString::fromUtf8(Modele.Titre));

  PanelPrincipal = PanneauBlanc(this);
  PanelTitre = Libelle(PanelPrincipal, {}, 0, true);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  BtnModifierDates =
      BoutonCommandePeriode(PanelPrincipal, Modele.BoutonDates, "Modifier les dates...", "Changer la période affichée");
  PanelBtnAffichage = new QWidget(PanelPrincipal);
  BtnAffFacture = BoutonCommandePeriode(PanelBtnAffichage, "BtnAffFacture", " Factures", "Afficher les factures");
  // A group of one that may be entirely up makes this button a toggle. Rafraichir sets its state
  // again from MontrerFactures.
  BtnAffFacture->SetGroupIndex(1);
  BtnAffFacture->SetAllowAllUp(true);

  Grille = GrillePeriode(PanelPrincipal, Modele.Grille, HauteurLigne);
  Grille->SurSelection = [this](TKOVAListe*) { SurSelectionGrille(); };
  Grille->SurMouseDown = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers Touches, int, int Ligne, int, int) {
    SurMouseDownGrille(Touches, Ligne);
  };
  Grille->SurTriChange = [this](TKOVAListe*, int Colonne) { SurTriGrille(Colonne); };
  Grille->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int, int) {
    SurDoubleClicGrille(Ligne);
  };
  // The totals are a separate control, so they must be placed again when the grid scrolls under
  // them.
  Grille->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { PlacerTotaux(); };

  ListeTotaux = LigneTotaux(PanelPrincipal, HauteurLigne);
  LabelTotaux = Libelle(PanelPrincipal, QStringLiteral("Totaux : "), 0, true);
}

// Apart from the constructor so that a derived form can add its own controls first.
// BtnStatistiques gets no action here; the form that has charts connects it.
template <class TTable>
void TListeVentesPeriode<TTable>::CreerCommandes() {
  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  auto* Disposition = new QVBoxLayout(PanelAffichage);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  // Stays hidden until Rafraichir finds MontrerFactures set.
  PanelAffichage->hide();

  PanelBouton = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonCommandePeriode(PanelBouton, "BtnAjouter", "Ajouter", "Ajouter une vente...");
  BtnModifier = BoutonCommandePeriode(PanelBouton, "BtnModifier", "Modifier", "Modifier la sélection");
  BtnSupprimer = BoutonCommandePeriode(PanelBouton, "BtnSupprimer", "Supprimer", "Supprimer la sélection");
  BtnPointer = BoutonCommandePeriode(PanelBouton, "BtnPointer", "Pointer", "Pointer");
  BtnToutExtraire =
      BoutonCommandePeriode(PanelBouton, "BtnToutExtraire", "Tout extraire", "annuler le filtre et tout afficher");
  BtnEnlever = BoutonCommandePeriode(PanelBouton, "BtnEnlever", "Masquer la sélection",
                                     "filtrer pour ne pas afficher la sélection");
  BtnStatistiques =
      BoutonIconePeriode(PanelBouton, "BtnStatistiques", GlypheStatistiques(), "afficher les statistiques...");
  BtnImprimer = BoutonIconePeriode(PanelBouton, "BtnImprimer", GlypheImprimer(), "Imprimer...");
  BtnPDF = BoutonIconePeriode(PanelBouton, "BtnPDF", GlypheProgramme(QStringLiteral("PRINTER")), "Exporter en PDF..");
  BtnExporter = BoutonIconePeriode(PanelBouton, "BtnExporter", GlypheExporter(), "Exporter vers...");

  SurRelachePeriode(BtnModifierDates, [this] { BtnModifierDatesMouseUp(); });
  SurRelachePeriode(BtnAffFacture, [this] { BtnAffichageMouseUp(); });
  SurRelachePeriode(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurRelachePeriode(BtnModifier, [this] { ModifierSelection(); });
  SurRelachePeriode(BtnSupprimer, [this] { SupprimerSelection(); });
  SurRelachePeriode(BtnPointer, [this] { PointerSelection(); });
  SurRelachePeriode(BtnToutExtraire, [this] { BtnToutExtraireMouseUp(); });
  SurRelachePeriode(BtnEnlever, [this] { BtnEnleverMouseUp(); });
  SurRelachePeriode(BtnImprimer, [this] { Imprimer(); });
  SurRelachePeriode(BtnPDF, [this] { BtnPDFMouseUp(); });
  SurRelachePeriode(BtnExporter, [this] { BtnExporterMouseUp(); });
}

// The order counts: the sort column is read before CreerColonnes marks it, and the grid receives
// the table only once its columns exist.
template <class TTable>
void TListeVentesPeriode<TTable>::Installer() {
  LireReglages();
  CreerColonnes();
  Grille->SetTable(&Table);
}

template <class TTable>
TListeVentesPeriode<TTable>::~TListeVentesPeriode() {
  // Members such as Table are destroyed before QWidget destroys its children, Grille among them.
  // The links between them are therefore cut here, while both still exist.
  LibererFacture();
  // The grid lets go of the table before the table goes.
  Grille->SetTable(nullptr);
}

template <class TTable>
void TListeVentesPeriode<TTable>::LireReglages() {
  // Without a main form the table keeps the sort column it has.
  if (TFicheMere* M = TFicheMere::Instance()) Table.ColonneTri = M->*FModele.Tri;
}

// --- columns -----------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::CreerColonnes() {
  const int N = Table.NombreColonnesAffichees();
  FTitres.assign(size_t(N), "");
  FSousTitres.assign(size_t(N), "");
  Grille->SupprimerColonnes();
  for (int s = 0; s < N; ++s) {
    // s is the position on the screen and i the internal number. A hidden column shifts the
    // positions after it but not the internal numbers, so the model is always asked with i.
    const int i = Interne(s);
    const TEnteteListe E = FModele.Entete(i);
    // The check-off column belongs to the "Vente" group; its second header
    // line holds the check mark.
    const bool Pointage = i == FModele.ColonnePointage;
    FTitres[size_t(s)] = Pointage ? "Vente" : E.Titre;
    // A blank and not an empty text: MesurerColonnes takes a column with an empty second title as
    // standing alone, and the check-off column would drop out of its "Vente" group.
    FSousTitres[size_t(s)] = Pointage ? " " : E.SousTitre;
    TEditionColonne Bascule;
    if (Pointage)
      Bascule = [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        Continuer = false;
        BasculerPointage(Ligne);
      };
    Grille->AjouterColonne(
        U8(FTitres[size_t(s)]), U8(FSousTitres[size_t(s)]), LargeurColonne(i), LargeurColonne(i), 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, Bascule);
  }
  FinirColonnesPeriode(*Grille, Table.ColonneTri, N);
  // Emptied before CreerTotaux adds them again, or the totals would pile up at each rebuilding.
  ListeTotaux->SupprimerColonnes();
  CreerTotaux();
  FAMesurer = true;
}

template <class TTable>
void TListeVentesPeriode<TTable>::AjouterTotal(int Largeur) {
  AjouterTotalPeriode(*ListeTotaux, Largeur, [this](int Colonne) { return TexteTotal(Colonne); });
}

// --- filling -----------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::Actualiser() {
  // The full reload, used after adding a sale: besides the rows it reads the sort column again and
  // rebuilds the columns. Both selections are emptied first because they refer to rows about to be
  // replaced.
  TKOVABase* B = BaseOuverte();
  Grille->ViderSelection();
  Table.ViderSelection();
  LireReglages();
  if (B)
    RemplirTable(*B);
  else
    Table.Vider();
  CreerColonnes();
  Rafraichir(true);
  Disposer();
}

template <class TTable>
QString TListeVentesPeriode<TTable>::TitrePeriode() const {
  const TKOVABase* B = BaseOuverte();
  if (!B) return {};
  return QString::fromUtf8(FModele.DebutTitre) + VersQString(DateCourte(B->DebutPeriode)) + QStringLiteral(" et le ") +
         VersQString(DateCourte(B->FinPeriode));
}

// Brings the form in line with the table and the base without refilling the rows. Callers that
// changed sales must call RemplirTable before it.
template <class TTable>
void TListeVentesPeriode<TTable>::Rafraichir(bool AllerALaSelection) {
  TKOVABase* B = BaseOuverte();
  PanelTitre->setText(TitrePeriode());
  // The base's selection is the reference: the rows are selected again from it, so it survives a
  // refill.
  if (B) Table.SynchroniserSelection(*B);
  // Filled again: the columns measured again and the grid laid out before
  // it goes to the selection.
  if (FAMesurer) Disposer();
  Grille->Actualiser(AllerALaSelection);
  ListeTotaux->update();
  PanelAffichage->setVisible(MontrerFactures != 0);
  BtnAffFacture->SetDown(MontrerFactures != 0);
  // Counts sales and not rows, and only after the selection has been synchronised above. The
  // command buttons and the navigation bar depend on it.
  const int n = Table.NombreVentesSelectionnees();
  if (MontrerFactures) {
    if (TFichePanelNavigation* Barre = PanelNavigation()) {
      Barre->SetNombre(n);
      PositionNavigation = Barre->Position;
    }
    AfficherFacture();
  }
  BtnModifier->setEnabled(n > 0);
  BtnEnlever->setEnabled(n > 0);
  BtnSupprimer->setEnabled(n > 0);
  BtnPointer->setEnabled(n > 0);
  BtnStatistiques->setEnabled(AvecStatistiques(Table.ColonneTri));
  // Useful only while something is hidden: with 117 visible sales out of 120 it is enabled, with
  // 120 it is not.
  BtnToutExtraire->setEnabled(B && B->TableVente->NombreVisibles < B->TableVente->Nombre());
}

// A lighter update than Rafraichir: the rows, their selection and the layout follow the base,
// while the buttons and the invoice panel are left as they are.
template <class TTable>
void TListeVentesPeriode<TTable>::RelireLignes(TKOVABase& Base) {
  RemplirTable(Base);
  Table.SynchroniserSelection(Base);
  Disposer();
  Grille->Actualiser(true);
  ListeTotaux->update();
}

// --- selection ---------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::SurSelectionGrille() {
  // A new selection closes the invoice panel. Cleared before Disposer, because AjusterColonnes
  // sets aside the panel's width as long as this is not zero.
  MontrerFactures = 0;
  LibererFacture();
  Disposer();
  SynchroniserSelection();
}

template <class TTable>
void TListeVentesPeriode<TTable>::SynchroniserSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // Backwards, because deselecting shortens the list. Going forwards with headings at places 1 and
  // 2, removing the first would bring the second to place 1 and the loop would step over it.
  for (int k = Grille->NombreLignesSelectionnees() - 1; k >= 0; --k) {
    const int Rang = Grille->LigneSelection(k);
    if (FModele.EnTete(Grille->ArticleLigne(Rang))) Grille->DeselectionnerLigne(Rang);
  }
  TTableVente& Ventes = *B->TableVente;
  // The base's selection is rebuilt from nothing, so sales whose rows were deselected leave it.
  Ventes.ViderSelections();
  for (TVente* V : VentesSelectionnees()) Ventes.AjouterALaSelection(V);
  // False, so the grid does not move to the selection under the user's mouse.
  Rafraichir(false);
}

// Handles a Ctrl+click on a row already selected. SynchroniserSelection keeps a sale as soon as
// one of its rows is selected, so if the sale's other rows stayed, the sale could not be taken
// out.
template <class TTable>
void TListeVentesPeriode<TTable>::SurMouseDownGrille(Qt::KeyboardModifiers Touches, int Ligne) {
  if (!(Touches & Qt::ControlModifier) || !Grille->EstLigneSelectionnee(Ligne)) return;
  const TKOVAArticle* Cliquee = Grille->ArticleLigne(Ligne);
  const int32_t Vente = FModele.IdVente(Cliquee);
  if (!Vente) return;
  // The other selected rows of the same sale leave the selection with it.
  std::vector<int32_t> Autres;
  // The ids are collected first and removed afterwards, because removing one changes the list this
  // loop indexes.
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const TKOVAArticle* L = Table.ArticleSelectionne(i); L && L != Cliquee && FModele.IdVente(L) == Vente)
      Autres.push_back(L->Id);
  for (int32_t Id : Autres) Table.Deselectionner(Id);
}

template <class TTable>
void TListeVentesPeriode<TTable>::SurTriGrille(int Colonne) {
  TKOVABase* B = BaseOuverte();
  // Also written in the main form; otherwise the next LireReglages would bring the former sort
  // column back.
  if (TFicheMere* M = TFicheMere::Instance()) M->*FModele.Tri = Colonne;
  TrierTable(B, Colonne);
  BtnStatistiques->setEnabled(AvecStatistiques(Colonne));
  ListeTotaux->update();
}

// The body exists only for table types that have a SetColonneTri taking the base. For the others
// this compiles to nothing, hence the parameters marked as possibly unused.
template <class TTable>
void TListeVentesPeriode<TTable>::TrierTable([[maybe_unused]] TKOVABase* B, [[maybe_unused]] int Colonne) {
  // The tables that sort with the base keep its selection themselves.
  if constexpr (requires { Table.SetColonneTri(*B, Colonne); })
    if (B) Table.SetColonneTri(*B, Colonne);
}

template <class TTable>
void TListeVentesPeriode<TTable>::SurDoubleClicGrille(int Ligne) {
  // Rows below this number are the titles, where a double click must not open the sale.
  if (Ligne >= Grille->NombreLignesFixes()) ModifierSelection();
}

// Looks from the first row in view down to the end, then from the top down to the view, and
// returns the first sale found. Rows without a sale are passed over; null means that no row has
// one.
template <class TTable>
TVente* TListeVentesPeriode<TTable>::PremiereVenteEnVue() const {
  TKOVABase* B = BaseOuverte();
  if (!B) return nullptr;
  // From grid row to table row: top row 7 with two title rows gives 5. If the result is clamped to
  // the number of rows, the first loop is empty and the second covers them all.
  const int Haut = std::clamp(Grille->LigneHaut - Grille->NombreLignesFixes(), 0, std::max(0, Table.Nombre()));
  for (int r = Haut; r < Table.Nombre(); ++r)
    if (TVente* V = VenteAPointer(*B, r)) return V;
  for (int r = 0; r < Haut; ++r)
    if (TVente* V = VenteAPointer(*B, r)) return V;
  return nullptr;
}

template <class TTable>
void TListeVentesPeriode<TTable>::BasculerPointage(int Ligne) {
  TKOVABase* B = BaseOuverte();
  TVente* V = B ? VenteAPointer(*B, Ligne) : nullptr;
  if (!V) return;
  // The sale joins the base's selection before the refill, so Rafraichir finds it there and
  // selects its rows.
  B->TableVente->AjouterALaSelection(V);
  V->Coche = V->Coche ? 0 : 1;
  B->SetModifie(false);
  RemplirTable(*B);
  Rafraichir(true);
}

// Heading rows are selected along with the rest; SynchroniserSelection takes them out again.
template <class TTable>
void TListeVentesPeriode<TTable>::ToutSelectionner() {
  for (int r = Grille->NombreLignesFixes(); r < Grille->NombreLignes(); ++r) Grille->SelectionnerLigne(r);
  SynchroniserSelection();
}

// --- commands ----------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::SupprimerSelection() {
  TKOVABase* B = BaseOuverte();
  // The callback drops the invoice shown and VenteCourante, which could otherwise still point to a
  // deleted sale. When the deletion returns false, nothing is refreshed.
  if (!B || !SupprimerVentesChoisies(*B, VentesSelectionnees(), [this] {
        LibererFacture();
        VenteCourante = nullptr;
      }))
    return;
  RemplirTable(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

template <class TTable>
void TListeVentesPeriode<TTable>::PointerSelection() {
  TKOVABase* B = BaseOuverte();
  // A false result leaves the rows as they are, without a refill.
  if (!B || !PointerVentes(VentesSelectionnees())) return;
  RemplirTable(*B);
  Rafraichir(true);
  B->SetModifie(false);
}

template <class TTable>
void TListeVentesPeriode<TTable>::BtnEnleverMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // The list of sales is complete before the first one is hidden, and the rows are refilled only
  // after the last, so hiding does not disturb the walk.
  for (TVente* V : VentesAMasquer()) V->SetVisible(false);
  RemplirTable(*B);
  Rafraichir(true);
}

template <class TTable>
void TListeVentesPeriode<TTable>::BtnToutExtraireMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  B->TableVente->AfficherTout();
  RemplirTable(*B);
  Rafraichir(true);
}

template <class TTable>
void TListeVentesPeriode<TTable>::BtnModifierDatesMouseUp() {
  if (!BaseOuverte() || !SaisirDatesAffichage()) return;
  // The base is asked for again after the dialog instead of keeping the earlier pointer. If none
  // is open any more, Rafraichir still clears the title.
  if (TKOVABase* Apres = BaseOuverte()) RemplirTable(*Apres);
  Rafraichir(true);
}

template <class TTable>
void TListeVentesPeriode<TTable>::BtnAjouterMouseUp() {
  const auto& Ajouter = ServicesEcrans().AjouterVente;
  // The tests run from left to right, so the entry form opens only with an open base and a
  // registered service; a false result means nothing to reload.
  if (!BaseOuverte() || !Ajouter || !Ajouter()) return;
  LibererFacture();
  Actualiser();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

// Returns true only when the service reports a change. No base, no selected sale or no registered
// service gives false, and the form is untouched.
template <class TTable>
bool TListeVentesPeriode<TTable>::ModifierSelection() {
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  TKOVABase* B = BaseOuverte();
  if (!B || B->TableVente->NombreSelectionnes() == 0 || !Modifier) return false;
  if (!Modifier()) return false;
  LibererFacture();
  RelireApresModification();
  // Fetched again because the service and the reload have run since B was read.
  if (TKOVABase* Apres = BaseOuverte()) Apres->SetModifie(false);
  return true;
}

template <class TTable>
void TListeVentesPeriode<TTable>::BtnExporterMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = FModele.TypeExport;
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

// --- printing ----------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::Imprimer() {
  // The report is freed on leaving this method, so the preview must be finished with it when
  // Apercu returns.
  std::unique_ptr<TQRListe> Liste = PreparerImpression();
  if (!FModele.ApercuCoupe) Liste->CouperTexte = false;
  Apercu(*Liste, this);
}

template <class TTable>
void TListeVentesPeriode<TTable>::BtnPDFMouseUp() {
  // The exporter receives a function and not a report, so the report is built when it asks for
  // one. CouperTexte is left as the report sets it, unlike in Imprimer.
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

template <class TTable>
std::unique_ptr<TQRListe> TListeVentesPeriode<TTable>::NouvelleImpression(const char* Debut, int TailleDetail) {
  auto Liste = std::make_unique<TQRListe>();
  TQRListe& L = *Liste;
  // A plain pointer to this form's table: the report must not outlive the form.
  L.Donnees = &Table;
  L.SetTailleEnTete(8);
  L.SetTailleDetail(TailleDetail);
  std::string Titre;
  if (const TKOVABase* B = BaseOuverte())
    Titre = Debut + DateCourte(B->DebutPeriode) + " au " + DateCourte(B->FinPeriode);
  L.SetTitre(Titre);
  L.ReportTitle = VersQString(Titre);
  return Liste;
}

template <class TTable>
void TListeVentesPeriode<TTable>::AjouterColonnesImprimees(TQRListe& L, std::span<const TColonneImprimee> Modele,
                                                           const std::function<bool(int)>& Montree,
                                                           const std::function<std::string(int)>& Total) {
  // Maps a printed position to its internal number. In the receipts list without cfReleveTVA, the
  // eleventh model entry is skipped and position 10 is cfPercu.
  std::vector<int> Colonnes;
  for (const TColonneImprimee& C : Modele) {
    if (!Montree(C.Interne)) continue;
    L.AjouterColonne(C.Largeur, CP(C.Entete), Total(C.Interne));
    Colonnes.push_back(C.Interne);
  }
  // Comes after the last column has been added. The row callback set up next outlives this method,
  // so it takes Colonnes by copy; L it can take by reference, since L holds the callback.
  L.MiseEnPage();
  // The rows one by one in the list's order.
  ImprimerRangsPeriode(
      L, [this] { return Table.Nombre(); }, [this, &L, Colonnes](int Rang) { ImprimerLigne(L, Rang, Colonnes); });
}

// --- painting ----------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Replaces the blank second title of the check-off column with the mark itself.
  if (Ligne == 1 && Interne(Colonne) == FModele.ColonnePointage) {
    S->DessinerImage(GlyphePointagePeriode(), Rect, false);
    return;
  }
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), int(FTitres.size()));
}

// --- layout ------------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  PanelPrincipalResize();
}

// Only marks the widths as out of date; they are measured at the next layout, once the new rows
// are in.
template <class TTable>
void TListeVentesPeriode<TTable>::RemplirTable(TKOVABase& B) {
  Table.Remplir(B);
  FAMesurer = true;
}

// Computes in FBesoins the width each displayed column needs for its titles, its widest texts and
// its total. AjusterColonnes then decides how much of it is granted.
template <class TTable>
void TListeVentesPeriode<TTable>::MesurerColonnes() {
  FAMesurer = false;
  const int N = std::min(Grille->NombreColonnes(), int(FTitres.size()));
  FBesoins.assign(size_t(N), 0);
  // A row's text in the grid's font or its italic, a heading's or a
  // subtotal's in its bold; the titles in whichever the header takes.
  QFont Normal = Grille->font(), Italique = Normal, Gras = Normal;
  Italique.setItalic(true);
  Gras.setBold(true);
  const QFontMetrics N0(Normal, Grille), N1(Italique, Grille), N2(Gras, Grille);
  // The cell writes its text 2 pixels in from either edge, inside its lines.
  const auto Besoin = [&](const QString& Texte) { return LargeurColonneTextes({N0, N1, N2}, {Texte}, 6); };
  const TTextesLarges Textes = TextesLarges(Table);
  const auto Partage = [this, N](int s) {
    // A title over several columns, each with its own second line.
    const auto Meme = [&](int t) {
      // The titles are plain character pointers, so they are compared as string views, by content
      // and not by address.
      return t >= 0 && t < N && *FSousTitres[size_t(t)] && std::string_view(FTitres[size_t(t)]) == FTitres[size_t(s)];
    };
    return *FSousTitres[size_t(s)] && (Meme(s - 1) || Meme(s + 1));
  };
  for (int s = 0; s < N; ++s) {
    const int i = Interne(s);
    int B = LargeurColonne(i);
    // A picture column keeps its model width; its titles are not measured.
    if (FModele.Genre && FModele.Genre(i) == gclImage) {
      FBesoins[size_t(s)] = B;
      continue;
    }
    B = std::max(B, Besoin(U8(FSousTitres[size_t(s)]).trimmed()));
    // A shared title is left out here, or each column under it would become wide enough for the
    // whole title. The last loop of this method deals with it.
    if (!Partage(s)) B = std::max(B, Besoin(U8(FTitres[size_t(s)])));
    if (i >= 0 && i < int(Textes.size()))
      for (const std::string& T : Textes[size_t(i)]) B = std::max(B, Besoin(VersQString(T)));
    FBesoins[size_t(s)] = B;
  }
  // The totals, in bold, under the columns of amounts.
  for (int k = 0; k < ListeTotaux->NombreColonnes(); ++k)
    if (const int s = FPremiereColonneMontant + k; s >= 0 && s < N)
      FBesoins[size_t(s)] = std::max(FBesoins[size_t(s)], Besoin(TexteTotal(k)));
  // A title over several columns: the last widened when they are too
  // narrow for it together.
  for (int s = 0; s < N;) {
    int Fin = s;
    while (Partage(s) && Fin + 1 < N && Partage(Fin + 1) &&
           std::string_view(FTitres[size_t(Fin + 1)]) == FTitres[size_t(s)])
      ++Fin;
    if (Fin > s) {
      int Somme = 0;
      for (int t = s; t <= Fin; ++t) Somme += FBesoins[size_t(t)];
      // Three columns needing 60, 60 and 20 under a title needing 150 make 140 together, so the
      // last becomes 30. When the sum already suffices nothing is added.
      FBesoins[size_t(Fin)] += std::max(0, Besoin(U8(FTitres[size_t(s)])) - Somme);
    }
    s = Fin + 1;
  }
}

// Shares the width available among the columns and returns the width the grid should take. The
// height is needed because it decides whether the vertical bar appears and takes its 16 pixels.
template <class TTable>
int TListeVentesPeriode<TTable>::AjusterColonnes(int HauteurListe) {
  // Measured again when marked, or when the number of columns no longer matches the stored widths.
  if (FAMesurer || int(FBesoins.size()) != std::min(Grille->NombreColonnes(), int(FTitres.size()))) MesurerColonnes();
  const int N = int(FBesoins.size());
  const int Place = std::max(0, PanelPrincipal->width() - (MontrerFactures ? LargeurPanelAffichage : 0) - 4);
  // The figures and pictures as wide as they need; the names and labels
  // as their widest (a label column's limit at most, their own width at
  // least), the main label given what room is left.
  std::vector<int> L(static_cast<size_t>(N), 0);
  int Fixe = 0, Propre = 0, Voulu = 0, Principale = -1;
  for (int s = 0; s < N; ++s) {
    const int i = Interne(s);
    const TGenreColonneListe G = FModele.Genre ? FModele.Genre(i) : gclFigure;
    if (G == gclTexte || G == gclLibelle) {
      // Never narrower than its widest text, up to a label column's limit:
      // the grid scrolls sideways rather than cut a name.
      L[size_t(s)] = std::max(LargeurColonne(i), std::min(FBesoins[size_t(s)], LargeurTexteLimite));
      if (TColonne* C = Grille->Colonne(s)) C->LargeurLimite = std::max(LargeurColonne(i), LargeurTexteLimite);
      Propre += L[size_t(s)];
      // Voulu adds up what the texts would take uncut, Propre what they are granted at least; the
      // difference is what can still be shared out.
      Voulu += std::max(L[size_t(s)], FBesoins[size_t(s)]);
      // With several label columns the last one becomes the main label; with none, -1 leaves the
      // spare room unused.
      if (G == gclLibelle) Principale = s;
    } else {
      L[size_t(s)] = FBesoins[size_t(s)];
      Fixe += L[size_t(s)];
    }
  }
  // Widened by the vertical bar when the rows need it, so that it hides no
  // amount.
  const bool Barre = Grille->HauteurTotale() > HauteurListe;
  // The room for the text columns: with Place 1000, a border of 1, the bar shown and 700 of fixed
  // columns, 1000 - 2 - 2 - 16 - 700 = 280.
  const int Reste = Place - 2 * Grille->LargeurBordure() - 2 - (Barre ? 16 : 0) - Fixe;
  // Otherwise the texts keep their own widths, even if the grid must scroll sideways.
  if (Reste > Propre) {
    // What the texts get beyond their own widths: each its widest when
    // there is room, else a share in proportion; the rest to the main
    // label.
    const int Ecart = Voulu - Propre, Donne = std::min(Reste, Voulu) - Propre;
    int Reparti = 0;
    for (int s = 0; s < N; ++s) {
      const TGenreColonneListe G = FModele.Genre ? FModele.Genre(Interne(s)) : gclFigure;
      if (G != gclTexte && G != gclLibelle) continue;
      const int Plus = std::max(0, FBesoins[size_t(s)] - L[size_t(s)]);
      // The product is computed in 64 bits so that it cannot overflow an int. The division rounds
      // down, and the pixels lost go to the main label through Reparti. An Ecart of 0 gives no
      // shares and avoids dividing by zero.
      const int Part = Ecart > 0 ? int(int64_t(Plus) * Donne / Ecart) : 0;
      L[size_t(s)] += Part;
      Reparti += Part;
    }
    if (Principale >= 0) L[size_t(Principale)] += Reste - Propre - Reparti;
  }
  for (int s = 0; s < N; ++s)
    if (L[size_t(s)] != Grille->LargeurColonne(s)) Grille->SetLargeurColonne(s, L[size_t(s)]);
  // Each total takes the width of the amount column above it, so the figures stay aligned.
  for (int k = 0; k < ListeTotaux->NombreColonnes(); ++k)
    if (const int s = FPremiereColonneMontant + k; s >= 0 && s < N && ListeTotaux->LargeurColonne(k) != L[size_t(s)])
      ListeTotaux->SetLargeurColonne(k, L[size_t(s)]);
  // Never more than Place; beyond that the grid scrolls.
  return std::min(Grille->LargeurTotale() + (Barre ? 16 : 0), Place);
}

// Places everything from the panel's current size. The order counts: the column widths settle the
// grid's width, which gives the invoice panel its left edge, and the totals and buttons are placed
// from the grid once it has its geometry.
template <class TTable>
void TListeVentesPeriode<TTable>::Disposer() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  // The title strip: the period at the left, the invoices toggle at the right.
  const int LargeurDates = BtnModifierDates->fontMetrics().horizontalAdvance(BtnModifierDates->Caption()) + 16;
  PanelBtnAffichage->setGeometry(std::max(0, W - 92), 0, 92, HauteurTitre);
  BtnAffFacture->setGeometry(0, 0, 92, HauteurTitre);
  BtnModifierDates->setGeometry(std::max(0, W - 92 - 4 - LargeurDates), 0, LargeurDates, HauteurTitre);
  PanelTitre->setGeometry(2, 0, std::max(0, BtnModifierDates->x() - 4), HauteurTitre);

  const int HauteurTotaux = ListeTotaux->HauteurTotale();
  // With a height of 600 and totals 20 high, the grid gets 600 - 20 - 81 = 499. A very low window
  // gives 0, not a negative height.
  const int HauteurListe = std::max(0, H - HauteurTotaux - 81);
  const int Largeur = AjusterColonnes(HauteurListe);
  Grille->setGeometry(2, 24, Largeur, HauteurListe);
  // The invoice panel stops above the button strip, so that no button is
  // ever under it.
  PanelAffichage->setGeometry(2 + Largeur + 2, 24, std::max(0, W - Largeur - 6), std::max(0, H - 24 - HauteurBoutons));
  PlacerTotaux();
  PanelBouton->setGeometry(0, H - HauteurBoutons, W, HauteurBoutons);
  PlacerBoutons();
}

template <class TTable>
void TListeVentesPeriode<TTable>::PlacerBoutons() {
  const int Gauche = Grille->geometry().left();
  BtnAjouter->setGeometry(Gauche, 9, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 9, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 9, 100, 22);
  BtnPointer->setGeometry(Gauche + 306, 9, 100, 22);
  // These two buttons follow the width of their captions plus 16, so the second is placed from the
  // measured width of the first.
  const auto LargeurPropre = [](TKOVASpeedButton* B) { return B->fontMetrics().horizontalAdvance(B->Caption()) + 16; };
  const int LExtraire = LargeurPropre(BtnToutExtraire);
  BtnToutExtraire->setGeometry(Gauche + 408, 9, LExtraire, 22);
  BtnEnlever->setGeometry(Gauche + 410 + LExtraire, 9, LargeurPropre(BtnEnlever), 22);
  // The icons from the grid's right edge, never over the text buttons.
  const int Droite = std::max(Grille->geometry().right() + 1, BtnEnlever->geometry().right() + 1 + 4 + 166);
  // Four icons of 40 with gaps of 2 take 166. If the last text button ends at 700 and the grid at
  // 650, Droite is 700 + 4 + 166 = 870 and the icons start at 704.
  BtnStatistiques->setGeometry(Droite - 166, 1, 40, 40);
  BtnImprimer->setGeometry(Droite - 124, 1, 40, 40);
  BtnPDF->setGeometry(Droite - 82, 1, 40, 40);
  BtnExporter->setGeometry(Droite - 40, 1, 40, 40);
}

// --- the view ----------------------------------------------------------------------------------

template <class TTable>
void TListeVentesPeriode<TTable>::MontrerNavigation(int32_t Tag) {
  // The callback keeps the tag and not this form: each change looks the view up again and does
  // nothing if it is gone, so no pointer to a closed form is used.
  if (TFichePanelNavigation* N = AfficherPanelNavigation(PanelAffichage))
    N->SurChangement = [Tag](QObject*) {
      if (auto* Liste = EcranVue<TListeVentesPeriode>(Tag)) Liste->SurNavigation();
    };
}

template <class TTable>
void TListeVentesPeriode<TTable>::QuitterVue() {
  LibererFacture();
  FermerPanelNavigation();
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

// The template's bodies are in this source and not in the header, so a list over another table
// needs its own line here, or it will not link.
template class TListeVentesPeriode<TTableAffFacture>;
template class TListeVentesPeriode<TTableAffVente>;
template class TListeVentesPeriode<TTableAffProduit>;

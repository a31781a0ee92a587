/*
 * Runs the guest list screen: a sortable, multi-selection grid with its commands, and beside it an
 * optional view of one of the selected guests. A change of selection goes through
 * AppliquerSelection, which passes it to the base's guest table, then updates the buttons, the
 * navigation panel, IndexHoteCourant and the side view. The navigation panel moves that index
 * through SetHoteCourant, and typing in the guest record comes back through ActualiserHoteCourant.
 * EnregistrerListeHote registers both the list and the guest record view; their callbacks find the
 * live list through FicheListeHote. The add command does nothing until InstallerSaisieAjoutHote
 * has been called.
 */
#include "planning/ListeHote.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "planning/SaisieHote.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"
#include "shell/TableAffichage.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeHote = 30200000;
// Empty until InstallerSaisieAjoutHote fills it; BtnAjouterMouseUp tests it before use.
TSaisieAjoutHote gSaisieAjout;

// The side views by the Tag of their button (0: none).
constexpr int32_t VuesLaterales[4] = {0, 30201000, 30202000, 30202020};
// Indexed like VuesLaterales, so the two arrays must change together. Entry 0 is the list alone,
// which has no side title.
constexpr const char* TitresLateraux[4] = {
    "", " Fiche du contact sélectionné : ", " Factures du contact sélectionné : ", " Mails du contact sélectionné : "};

// The guest record view beside the list: the guest form, its main panel
// docked in the view's panel, on the list's current guest.
constexpr int32_t TagDetailHote = 30201000;

class TVueDetailHote : public QWidget {
public:
  explicit TVueDetailHote(QWidget* AOwner) : QWidget(AOwner) { AfficherSaisieHote(Fiche, this); }
  // Releases the form while this widget, its host, still exists: the QWidget part is destroyed
  // only after this body.
  ~TVueDetailHote() override { LibererSaisieHote(Fiche); }
  TFicheSaisieHote* Fiche = nullptr;
};

}  // namespace

TFicheListeHote::TFicheListeHote(QWidget* AOwner) : QWidget(AOwner) {
  PreparerFicheListe(this, QStringLiteral("FicheListeHote"));

  PanelPrincipal = new QWidget(this);
  PanelTitre = new QWidget(PanelPrincipal);
  LabelTitre = Libelle(PanelTitre, QStringLiteral("  Liste des contacts : "), 0, true);
  PanelBtnAffichage = new QWidget(PanelTitre);
  auto* Afficher = Libelle(PanelBtnAffichage, QStringLiteral(" Afficher : "), 0, false);
  Afficher->setGeometry(0, 0, 60, 26);
  // A row's position becomes its button's Tag, and so the index into VuesLaterales and
  // TitresLateraux: the rows can't be reordered alone.
  const struct {
    TKOVASpeedButton* TFicheListeHote::*Champ;
    const char* Sigle;
    const char* Conseil;
  } Boutons[4] = {{&TFicheListeHote::BtnAffListe, "Liste", "Afficher la liste complète"},
                  {&TFicheListeHote::BtnAffProfil, "Fiche", "Afficher la fiche détaillée"},
                  {&TFicheListeHote::BtnAffFacture, "Factures", "Afficher les factures"},
                  {&TFicheListeHote::BtnAffMail, "Mails", "Afficher les mails"}};
  for (int Tag = 0; Tag < 4; ++Tag) {
    TKOVASpeedButton* B = BoutonListe(PanelBtnAffichage, QString::fromUtf8(Boutons[Tag].Sigle), {},
                                      QString::fromUtf8(Boutons[Tag].Conseil));
    B->Tag = Tag;
    B->SetGroupIndex(1);
    // The buttons start at 60, 122, 184 and 246; the last ends at 306, inside the 310 pixels
    // Retailler gives the panel.
    B->setGeometry(60 + Tag * 62, 2, 60, 24);
    B->OnMouseUp = [this, Tag](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
      BtnAffichageMouseUp(Tag);
    };
    // Stores the button in the member its row names. ActualiserBoutonsAffichage uses all four
    // without testing them.
    this->*(Boutons[Tag].Champ) = B;
  }

  PanelListeHote = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonListe(PanelListeHote, QStringLiteral("Ajouter"), {}, QStringLiteral("Ajouter un hôte"));
  BtnSupprimer = BoutonListe(PanelListeHote, QStringLiteral("Supprimer"), {}, QStringLiteral("Supprimer la sélection"));
  BtnSupprimerHotesNuls =
      BoutonListe(PanelListeHote, QStringLiteral("Supprimer les hôtes sans factures (en rouge)"), {}, {});
  BtnExporter = BoutonListe(PanelListeHote, {}, GlypheExporter(), QStringLiteral("Exporter vers..."));
  BtnAjouter->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { BtnAjouterMouseUp(); };
  BtnSupprimer->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    SupprimerSelection();
  };
  BtnSupprimerHotesNuls->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    BtnSupprimerHotesNulsMouseUp();
  };
  BtnExporter->OnMouseUp = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { BtnExporterMouseUp(); };

  ListeHote = new TKOVAListe(PanelListeHote);
  ListeHote->setObjectName(QStringLiteral("ListeHote"));
  ListeHote->SetColor(Qt::white);
  ListeHote->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeHote->AvecTri = true;
  ListeHote->SetHauteurLigneDefaut(HauteurLigne);
  ListeHote->SetScrollBarStyle(sbsVertical);
  ListeHote->SupprimerColonnes();
  for (int c = 0; c < NombreColonnesHote; ++c) {
    const TEnteteColonneHote& E = EnteteColonneHote(c);
    // The code column holds a whole eight-digit code in the list's font.
    const int Largeur =
        c == chCode ? std::max(E.Largeur, ListeHote->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 8)
                    : E.Largeur;
    ListeHote->AjouterColonne(
        QString::fromUtf8(E.Titre), {}, Largeur, Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, {});
  }
  // DessinerEntete relies on exactly two header rows to spread one title over both.
  ListeHote->SetNombreLignesFixes(2);
  ListeHote->SurSelection = [this](TKOVAListe*) { ListeHoteSurSelection(); };
  ListeHote->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeHoteSurTriChange(Colonne); };

  PanelFondAffichage = new QWidget(PanelPrincipal);
  auto* LF = new QVBoxLayout(PanelFondAffichage);
  LF->setContentsMargins(0, 0, 0, 0);
  LF->setSpacing(0);
  PanelTitreAffichage = Libelle(PanelFondAffichage, {}, 0, true);
  PanelTitreAffichage->setFixedHeight(22);
  FondGris(PanelTitreAffichage);
  PanelAffichage = new QWidget(PanelFondAffichage);
  LF->addWidget(PanelTitreAffichage);
  LF->addWidget(PanelAffichage, 1);
  // A child of PanelPrincipal rather than of PanelFondAffichage, so it can be seen while that
  // panel is hidden.
  LabelInfoAffichage = Libelle(PanelPrincipal, QStringLiteral("Sélectionnez un hôte dans la liste."), 0, false);
  // Retailler centres the label from its width and height, so it must have its final size.
  LabelInfoAffichage->adjustSize();
  LabelInfoAffichage->hide();

  // With no base open, Table stays null; Actualiser creates it once there is one.
  if (TKOVABase* B = BaseOuverte()) {
    Table = std::make_unique<TTableAffHote>(B);
    ListeHote->SetTable(Table.get());
  }
  // The side view goes into PanelAffichage.
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeHote->Panneau = PanelAffichage;
  ActualiserBoutonsAffichage();
}

// Table is a member and is destroyed before the grid, which goes later with the child widgets, so
// the grid must let go of it here.
TFicheListeHote::~TFicheListeHote() { ListeHote->SetTable(nullptr); }

// IndexHoteCourant counts among the selected guests, not among the grid's rows. Callers must
// expect null.
THote* TFicheListeHote::HoteCourant() const {
  const TKOVABase* B = BaseOuverte();
  return B ? B->TableHote->HoteSelectionne(IndexHoteCourant) : nullptr;
}

int TFicheListeHote::SousVue() const {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  // Without a display form the guest record view, 1, is assumed.
  return A ? A->SousVueHote : 1;
}

void TFicheListeHote::ActualiserBoutonsAffichage() {
  const int V = SousVue();
  for (TKOVASpeedButton* B : {BtnAffListe, BtnAffProfil, BtnAffFacture, BtnAffMail}) B->SetDown(B->Tag == V);
  // The clamp keeps the index inside the four titles whatever value the display form holds.
  PanelTitreAffichage->setText(QString::fromUtf8(TitresLateraux[std::clamp(V, 0, 3)]));
}

// --- filling and selection -------------------------------------------------------------------------

void TFicheListeHote::Actualiser() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // The rows are tied to one base. When another is open, the grid is detached first, because the
  // assignment destroys the old table it points to.
  if (!Table || Table->Owner != B) {
    ListeHote->SetTable(nullptr);
    Table = std::make_unique<TTableAffHote>(B);
    ListeHote->SetTable(Table.get());
  }
  const int Tri = TFicheMere::Instance() ? TFicheMere::Instance()->TriHotes : 1;
  Table->SetColonneTri(Tri);
  Table->Remplir();
  // A remembered column the grid doesn't have becomes -1, and the loop below then marks no header
  // as sorted.
  ListeHote->ColonneTri = Tri >= 0 && Tri < NombreColonnesHote ? Tri : -1;
  for (int c = 0; c < NombreColonnesHote; ++c) ListeHote->Colonne(c)->EstColonneTri = c == ListeHote->ColonneTri;
  ListeHote->Actualiser(false);
  // Brings the buttons, navigation panel and side view into line with the refilled rows.
  AppliquerSelection();
}

void TFicheListeHote::AppliquerSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B || !Table) return;
  // Must come before the count below, which is read from the base's guest table and not from the
  // grid.
  Table->AppliquerSelection();
  ListeHote->Actualiser(false);
  const int Selectionnes = B->TableHote->NombreSelectionnes();
  const bool AvecVue = SousVue() != 0;
  BtnSupprimer->setEnabled(Selectionnes > 0);
  PanelFondAffichage->setVisible(AvecVue && Selectionnes > 0);
  LabelInfoAffichage->setVisible(AvecVue && Selectionnes == 0);
  if (TFichePanelNavigation* N = PanelNavigation()) {
    N->SetNombre(Selectionnes);
    // Keeps the index on a selected guest: position 4 with 3 selected gives 2. With none selected
    // the inner max makes the upper bound 0 instead of -1, as std::clamp needs a high bound no
    // lower than the low one.
    IndexHoteCourant = std::clamp(N->Position, 0, std::max(0, Selectionnes - 1));
  } else {
    IndexHoteCourant = 0;
  }
  if (const THote* H = HoteCourant(); H && PanelNavigation())
    PanelNavigation()->SetTitre(VersQString(H->NomAffiche(1 | 4)));
  // Comes after the index is settled, since the guest record view reads IndexHoteCourant when it
  // refreshes.
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeHote->ActualiserFils();
  Retailler();
}

void TFicheListeHote::ListeHoteSurSelection() { AppliquerSelection(); }

void TFicheListeHote::ListeHoteSurTriChange(int Colonne) {
  // Kept in the main form because Actualiser takes the sort column from there at each refill.
  if (TFicheMere* M = TFicheMere::Instance()) M->TriHotes = Colonne;
  if (Table) Table->SetColonneTri(Colonne);
}

void TFicheListeHote::ToutSelectionner() {
  if (!Table) return;
  Table->ToutSelectionner();
  AppliquerSelection();
}

// Called when the navigation panel moves. Only the panel's title and the side view follow; the
// selection and the grid stay as they are, and Index is taken without clamping.
void TFicheListeHote::SetHoteCourant(int Index) {
  IndexHoteCourant = Index;
  if (const THote* H = HoteCourant(); H && PanelNavigation())
    PanelNavigation()->SetTitre(VersQString(H->NomAffiche(1 | 4)));
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeHote->ActualiserFils();
}

void TFicheListeHote::ActualiserHoteCourant() {
  TKOVABase* B = BaseOuverte();
  const THote* H = HoteCourant();
  if (!B || !H || !Table) return;
  // Handles this one guest instead of calling Actualiser, which would refill the list and, through
  // AppliquerSelection, refresh the side view where the user is typing.
  Table->ActualiserHote(*H);
  ListeHote->Actualiser(false);
  B->SetModifie(false);
}

// --- commands --------------------------------------------------------------------------------------

void TFicheListeHote::BtnAjouterMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B || !gSaisieAjout) return;
  TAjoutHote Ajout(*B);
  // Goes through the view table and captures nothing, so the callback doesn't depend on this
  // screen still being there.
  Ajout.SurEnregistrement = [] { ActualiserListeHote(); };
  if (!Ajout.Commencer()) return;
  // Ajout is local and ends with this method, so the installed function must not keep a reference
  // to it.
  gSaisieAjout(Ajout);
}

void TFicheListeHote::SupprimerSelection() {
  TKOVABase* B = BaseOuverte();
  // A false result leaves the list and the base's modified state untouched.
  if (!B || !SupprimerHotesSelectionnes(*B)) return;
  Actualiser();
  B->SetModifie(false);
}

void TFicheListeHote::BtnSupprimerHotesNulsMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B || !Table || !SupprimerHotesSansFacture(*B, *Table)) return;
  Actualiser();
  B->SetModifie(false);
}

void TFicheListeHote::BtnExporterMouseUp() {
  // The export type is passed through the main form, so it is set before the service runs. With no
  // service installed, nothing is exported.
  if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = 5;
  if (const auto& Exporter = ServicesEcrans().ExecuterExportTxt) Exporter();
}

void TFicheListeHote::BtnAffichageMouseUp(int Tag) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  // Tag indexes VuesLaterales below, hence the range check.
  if (!A || Tag < 0 || Tag > 3) return;
  // A click on the view already shown skips the switch, but the buttons and the layout are still
  // set again at the end.
  if (Tag != A->SousVueHote) {
    A->SousVueHote = static_cast<uint8_t>(Tag);
    const TKOVABase* B = BaseOuverte();
    const bool Selection = B && B->TableHote->NombreSelectionnes() > 0;
    // Same rule as in AppliquerSelection: with Tag 2 and no selection the hint shows instead of
    // the panel, and with Tag 0 neither shows.
    PanelFondAffichage->setVisible(Tag != 0 && Selection);
    LabelInfoAffichage->setVisible(Tag != 0 && !Selection);
    // Tag 0 passes a null view, as entry 0 of VuesLaterales names none.
    A->MoteurAffichage->Afficher(A->AffichageListeHote, Tag ? A->Vue(VuesLaterales[Tag]) : nullptr, false,
                                 PanelAffichage);
  }
  ActualiserBoutonsAffichage();
  Retailler();
}

// --- painting --------------------------------------------------------------------------------------

void TFicheListeHote::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // The title spans both header rows: each row draws its part of it.
  const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
  // Both rows must compute the same area, or the halves of the title won't meet. With rows of 20
  // pixels, row 0 at top 0 and row 1 at top 20 both give top 0 and height 39.
  const QRect Zone(Rect.left(), Ligne == 0 ? Rect.top() : Rect.top() - H0, Rect.width(), H0 + H1 - 1);
  QPainter* P = S->Canvas();
  // The second row starts one pixel higher, so its fill also covers the line where the two rows
  // meet.
  const QRect Clip = Rect.adjusted(0, Ligne == 0 ? 0 : -1, 0, 0);
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(QString::fromUtf8(EnteteColonneHote(Colonne).Titre), Zone, 2, 1, true);
  P->restore();
}

void TFicheListeHote::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // A row with no article, or one of another type, gives null and nothing is drawn.
  const auto* L = dynamic_cast<const TAffHote*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  QPainter* P = S->Canvas();
  if (L->EstRegroupement()) {
    // The title across the row, bold on the grouping rows' colour.
    const QColor Jaune = VersQColor(0xA6FFFF);
    // Columns after the first start one pixel further left, so the colour runs across the column
    // boundaries.
    const QRect Clip = Rect.adjusted(Colonne > 0 ? -1 : 0, 0, 0, 0);
    QFont Gras = P->font();
    Gras.setBold(true);
    P->save();
    P->setFont(Gras);
    P->setClipRect(Clip, Qt::IntersectClip);
    P->fillRect(Clip, Jaune);
    // Each column writes the title over the rectangle of the row, and the clip keeps only its own
    // cell's part; the parts join into one text.
    S->EcrireTexte(VersQString(L->NomAffiche), S->RectangleLigne(Rect, Colonne, 0), 0, 1, true);
    P->restore();
    return;
  }
  // The label of BtnSupprimerHotesNuls refers to this red, so the colour and the label go
  // together.
  if (L->SansFacture) P->setPen(VersQColor(clRed));
  S->EcrireTexte(VersQString(L->Texte(Colonne)), Rect, Colonne == chCode ? 1 : 0, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

void TFicheListeHote::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Comes first, because Retailler takes all its measures from PanelPrincipal's size.
  PanelPrincipal->setGeometry(rect());
  Retailler();
}

void TFicheListeHote::Retailler() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const int V = SousVue();
  int LargeurVue = 0;
  // Stays 0 when the list is alone or the view isn't found, which leaves the width to the list.
  if (const TFicheAffichage* A = TFicheAffichage::Instance(); A && V > 0 && V <= 3)
    if (TAffichage* Vue = A->Vue(VuesLaterales[V])) LargeurVue = std::max(Vue->Largeur(), Vue->LargeurMin);
  PanelTitreAffichage->setText(QString::fromUtf8(TitresLateraux[std::clamp(V, 0, 3)]));
  PanelTitre->setGeometry(0, 0, W, HauteurTitre);
  LabelTitre->setGeometry(0, 0, 200, HauteurTitre);
  // Kept against the right edge, at 690 for a width of 1000. Below 510 it stops at 200, so it
  // doesn't cover LabelTitre.
  PanelBtnAffichage->setGeometry(std::max(200, W - 310), 0, 310, HauteurTitre);

  // The list takes its columns plus 16 pixels unless the side view needs the room. With W = 1000,
  // a view of 400 and columns of 700, it gets min(716, 596) = 596, and the view runs from 600 to
  // 1000.
  const int LargeurListe = std::max(0, std::min(ListeHote->LargeurTotale() + 16, W - LargeurVue - 4));
  PanelListeHote->setGeometry(0, HauteurTitre, LargeurListe, std::max(0, H - HauteurTitre));
  BtnAjouter->setGeometry(2, 2, 80, 26);
  BtnSupprimer->setGeometry(84, 2, 80, 26);
  // This button gives way when the list is narrow: at 400 it is 190 wide and ends at 356, just
  // before BtnExporter at 358.
  BtnSupprimerHotesNuls->setGeometry(166, 2, std::max(0, std::min(260, LargeurListe - 210)), 26);
  BtnExporter->setGeometry(std::max(0, LargeurListe - 42), 2, 40, 26);
  ListeHote->setGeometry(0, HauteurBoutons, LargeurListe, std::max(0, PanelListeHote->height() - HauteurBoutons));

  const int GaucheVue = LargeurListe + 4;
  PanelFondAffichage->setGeometry(GaucheVue, HauteurTitre, LargeurVue, std::max(0, H - HauteurTitre));
  LabelInfoAffichage->move(GaucheVue + std::max(0, (W - GaucheVue - LabelInfoAffichage->width()) / 2),
                           HauteurTitre + std::max(0, (H - HauteurTitre - LabelInfoAffichage->height()) / 2));
}

// --- the view --------------------------------------------------------------------------------------

void ActualiserListeHote() { TableVues().Actualiser(TagListeHote); }

TFicheListeHote* FicheListeHote() { return EcranVue<TFicheListeHote>(TagListeHote); }

void InstallerSaisieAjoutHote(TSaisieAjoutHote Saisie) { gSaisieAjout = std::move(Saisie); }

void EnregistrerListeHote(TTableVues& Table) {
  TEcranVue<TFicheListeHote> E;
  E.Tag = TagListeHote;
  E.Montrer = [](TFicheListeHote& L) {
    if (TFichePanelNavigation* N = AfficherPanelNavigation(L.PanelFondAffichage))
      N->SurChangement = [](QObject* Sender) {
        auto* Bar = static_cast<TFichePanelNavigation*>(Sender);
        // The list is looked up at each move rather than captured, so the callback holds no
        // reference to a screen that may have closed.
        if (TFicheListeHote* Liste = FicheListeHote(); Liste && Bar) Liste->SetHoteCourant(Bar->Position);
      };
  };
  E.Liberer = [](TFicheListeHote& L) {
    FermerPanelNavigation();
    // Hands the grid's sort back to the main form on closing; -1, no sorted column, leaves the
    // remembered one alone.
    if (TFicheMere* M = TFicheMere::Instance(); M && L.ListeHote->ColonneTri >= 0)
      M->TriHotes = L.ListeHote->ColonneTri;
    // Cleared only while it still points to this screen's panel, because another list's
    // constructor may have put its own there.
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeHote->Panneau == L.PanelAffichage)
      A->AffichageListeHote->Panneau = nullptr;
  };
  E.Actualiser = &TFicheListeHote::Actualiser;
  E.Retailler = &TFicheListeHote::Retailler;
  E.ToutSelectionner = &TFicheListeHote::ToutSelectionner;
  E.SupprimerSelection = &TFicheListeHote::SupprimerSelection;
  EnregistrerEcran(Table, std::move(E));

  TEcranVue<TVueDetailHote> D;
  D.Tag = TagDetailHote;
  D.Montrer = [](TVueDetailHote& V) {
    if (!V.Fiche) return;
    // Every change typed rebuilds the guest's row of the list.
    V.Fiche->SurModification = [](QObject*) {
      if (TFicheListeHote* L = FicheListeHote()) L->ActualiserHoteCourant();
    };
    if (TFicheAffichage* A = TFicheAffichage::Instance()) A->FicheSaisieHote = V.Fiche;
    const TFicheListeHote* L = FicheListeHote();
    // Starts on the list's current guest; without a list, index 0 is used.
    ActualiserSaisieHote(V.Fiche, L ? L->IndexHoteCourant : 0);
  };
  D.Liberer = [](TVueDetailHote& V) {
    // Same test as for the list's panel: a form registered since by another view is left in place.
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->FicheSaisieHote == V.Fiche)
      A->FicheSaisieHote = nullptr;
  };
  D.Actualiser = [](TVueDetailHote& V) {
    const TFicheListeHote* L = FicheListeHote();
    ActualiserSaisieHote(V.Fiche, L ? L->IndexHoteCourant : 0);
  };
  D.Largeur = [](TVueDetailHote&) { return static_cast<int32_t>(LargeurSaisieHote()); };
  EnregistrerEcran(Table, std::move(D));
}

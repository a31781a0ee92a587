/*
 * Shows one day of service bookings as a grid, one column per service and one row per time step,
 * beside the services, a month calendar and the day's bookings. Lignes feeds the grid and
 * Reservations the day's list; both are set to the same day and read by paint callbacks. A press
 * on the grid starts a drag kept in Drag, which on release becomes a booking or a change of
 * availability, while a click on a booking alters the sale selection held by the open base. After
 * a change, the tables are filled first, then the columns rebuilt and the buttons' state
 * recomputed.
 */
#include "planning/PlanningPrestation.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/Fermeture.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "planning/FicheFermeture.h"
#include "shell/OutilsEcran.h"
#include "planning/PrestationVente.h"
#include "planning/SaisiePrestation.h"
#include "planning/SelectionSejour.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagPlanningPrestation = 20200000;

constexpr int LargeurOptions = 300;
constexpr int LargeurHeures = 60;
constexpr int HauteurCommande = 22;
// Covers the calendar and the row of arrows under it: the calendar gets 216 - 22 - 4 = 190 pixels
// and the arrows start at 216 - 22 - 3 = 191.
constexpr int HauteurCalendrier = 216;


// The kit's button, flat, in the screen's font, as wide as its caption.
TKOVASpeedButton* BoutonCommande(QWidget* Parent, const char* Texte, const char* Conseil) {
  TKOVASpeedButton* B = Bouton(Parent, U8(Texte), Conseil ? U8(Conseil) : QString(), 0);
  B->SetFlat(true);
  // The width is measured once, from the caption given here; the arrow buttons replace it
  // afterwards with a fixed 40 pixels.
  B->resize(B->fontMetrics().horizontalAdvance(B->text()) + 24, HauteurCommande);
  return B;
}

QPixmap GlyphePalette() { return GlypheAffichage(&TFicheAffichage::GlyphPalette, "PALETTE"); }

void DessinerPalette(TKOVAListe* S, const QRect& R, int, int) {
  const QPixmap G = GlyphePalette();
  S->DessinerImage(G, CentrerImage(R, G.size()), false);
}

void RemplirCouleur(TKOVAListe* S, const QRect& R, int32_t Couleur) {
  // The swatch is inset by two pixels on every side, so neighbouring rows' colours do not touch.
  if (QPainter* P = S->Canvas()) P->fillRect(R.adjusted(2, 2, -2, -2), VersQColor(static_cast<TCouleur>(Couleur)));
}

}  // namespace

// --- painting shared with the booking dialog -----------------------------------------------------

void DessinerCellulePrestation(TKOVAListe* S, const QRect& R, const TTableLignePrestation& Lignes, int Colonne,
                               int Ligne, bool AvecHeures, const TPeintureDrag& D) {
  // The cell is painted in layers, each over the last: background, hatching or booking block, then
  // the preview of a drag. A missing painter, row or service leaves the cell untouched.
  QPainter* P = S->Canvas();
  const TLignePrestation* L = Lignes.LigneSelonIndex(Ligne);
  const TPrestation* Service = Lignes.PrestationColonne(Colonne);
  if (!P || !L || !Service) return;
  const TCouleur Couleur = static_cast<TCouleur>(Service->Couleur);
  const TCouleur Fond = AvecHeures ? FondCellulePrestation(*Service, Lignes.CreneauDeLigne(Ligne)) : clWhite;
  P->fillRect(R, VersQColor(Fond));
  // The entry decides what the cell shows: -1 is an unavailable slot and is hatched, a positive
  // value belongs to a booking, and 0 leaves the plain background.
  const int32_t e = L->Entree(Colonne);
  if (e == -1) S->HachurerCellule(R, clGray, 4, 1);
  if (e > 0) {
    // The rows above and below tell where the booking starts and stops. At the first or last row
    // the neighbour is missing and counts as 0, the same as a free slot.
    const TLignePrestation* Avant = Lignes.LigneSelonIndex(Ligne - 1);
    const TLignePrestation* Apres = Lignes.LigneSelonIndex(Ligne + 1);
    const TBordsReservation B =
        BordsReservation(Avant ? Avant->Entree(Colonne) : 0, e, Apres ? Apres->Entree(Colonne) : 0);
    const QRect Bloc = R.adjusted(0, B.RaccourciHaut ? 2 : 0, 0, B.RaccourciBas ? -2 : 0);
    P->fillRect(Bloc, VersQColor(Couleur));
    const TSupplementPrestation* Resa = L->ReservationColonne(Colonne);
    const bool Choisie = Resa && Resa->EstSelectionne();
    const TCouleur Cote = Choisie ? clRed : clGray;
    const int Epaisseur = Choisie ? 3 : 1;
    P->fillRect(QRect(Bloc.left(), Bloc.top(), Epaisseur, Bloc.height()), VersQColor(Cote));
    // QRect::right() is the last pixel inside the block, hence the + 1: with a left of 0, a width
    // of 180 and a thickness of 3, the bar starts at 179 - 3 + 1 = 177 and fills 177 to 179.
    P->fillRect(QRect(Bloc.right() - Epaisseur + 1, Bloc.top(), Epaisseur, Bloc.height()), VersQColor(Cote));
    if (B.CoteHaut) P->fillRect(QRect(Bloc.left(), Bloc.top(), Bloc.width(), 1), VersQColor(clGray));
    if (B.CoteBas) P->fillRect(QRect(Bloc.left(), Bloc.bottom(), Bloc.width(), 1), VersQColor(clGray));
    // The text goes only in a cell that carries the block's top edge, so it is not repeated in
    // every row the booking spans.
    if (B.CoteHaut && Resa) {
      const QFont Ancienne = P->font();
      QFont Petite = Ancienne;
      Petite.setPointSize(7);
      P->setFont(Petite);
      P->setPen(VersQColor(CouleurTexteContraste(Couleur)));
      P->drawText(Bloc.adjusted(4, 1, -4, 0), Qt::AlignLeft | Qt::AlignTop,
                  QString::fromStdString(TexteReservationPrestation(*Resa)));
      // The painter goes on to serve other drawing, so the small font must not stay set on it.
      P->setFont(Ancienne);
    }
  }
  // The rows of a drag under way in this column.
  if (D.Drag && D.Drag->EnDrag && D.Drag->ColonneDrag == D.ColonneGrille) {
    // The two ends are put in order before the test, so the preview does not depend on which of
    // them is lower.
    const int De = std::min(D.Drag->LigneDebut, D.Drag->LigneCourante);
    const int A = std::max(D.Drag->LigneDebut, D.Drag->LigneCourante);
    if (Ligne >= De && Ligne <= A) {
      // The preview shows the result before release: the service's colour for a booking, hatching
      // for an added unavailability, and the bare background, which hides the hatching already
      // painted, for a removed one.
      if (!D.ModeIndisponibilite) {
        P->fillRect(R, VersQColor(Couleur));
      } else if (D.AjoutIndisponibilite) {
        S->HachurerCellule(R, clGray, 4, 1);
      } else {
        P->fillRect(R, VersQColor(Fond));
      }
    }
  }
}

// Turns a mouse height into a data row by walking the rows the drag may reach, from LigneDebut to
// LigneFin. A height above the start row gives the start row and one below them all gives
// LigneFin, so the drag cannot leave its range or go upwards past its start.
int LigneDragEnY(TKOVAListe* S, const TDragPrestation& Drag, int Y) {
  const int Fixes = S->NombreLignesFixes();
  const int Colonne = S->NombreColonnesFixes();
  for (int r = Drag.LigneDebut; r <= Drag.LigneFin; ++r) {
    const QRect C = S->RectangleCellule({Colonne, r + Fixes});
    // A row with an empty rectangle has no place on the screen to compare with, so the walk passes
    // on to the next.
    if (C.isEmpty()) continue;
    if (Y < C.top() && r == Drag.LigneDebut) return r;
    // The pixel just under the rectangle still belongs to the row: a cell with top 21 and height
    // 20 has its bottom at 40, and a Y of 41 still gives this row.
    if (Y <= C.bottom() + 1) return r;
  }
  return Drag.LigneFin;
}

// Called on every mouse move; it does nothing unless a drag is under way. A call scrolls by one
// row at most, so the grid advances as long as moves keep coming.
void SuivreDrag(TKOVAListe* G, TDragPrestation& Drag, int Y) {
  if (!Drag.EnDrag) return;
  // At the last shown row with more rows reachable the grid scrolls on; at
  // the first shown row below the drag's start it scrolls back.
  const int Fixes = G->NombreLignesFixes();
  // r counts data rows while LigneHaut and LigneBas count grid rows, so the fixed rows are added
  // for the comparisons: with one title row, data row 9 is grid row 10.
  const int r = LigneDragEnY(G, Drag, Y);
  if (r + Fixes >= G->LigneBas && r < Drag.LigneFin && G->LigneBas < G->NombreLignes() - 1)
    G->DefilerVers(G->LigneHaut + 1, -1);
  else if (r + Fixes <= G->LigneHaut && r > Drag.LigneDebut && G->LigneHaut > Fixes)
    G->DefilerVers(G->LigneHaut - 1, -1);
  Drag.LigneCourante = r;
  G->update();
}

// The painter keeps a reference to Lignes, not a copy, so the table must live as long as the
// column can be painted. The column is always the first one, which is why service c sits in grid
// column c + 1.
void AjouterColonneHeures(TKOVAListe* G, const TTableLignePrestation& Lignes) {
  G->AjouterColonne(QString(), QString(), LargeurHeures, LargeurHeures, 0, RemplirZoneFixe,
                    [&Lignes](TKOVAListe* S, const QRect& R, int, int L) {
                      // L counts the data rows.
                      if (L >= 0) S->EcrireTexte(QString::fromStdString(Lignes.HeureLigne(L)), R, 2, 1, true);
                    },
                    {}, {}, {}, {});
}

// --- the screen ---------------------------------------------------------------------------------

TFichePlanningPrestation::TFichePlanningPrestation(QWidget* AOwner) : QWidget(AOwner) {
  TKOVABase* B = BaseOuverte();
  // Both tables must exist before CreerComposants, which attaches Reservations to its list, and
  // before the grid columns, which are counted from Lignes.
  Lignes = std::make_unique<TTableLignePrestation>(B);
  Reservations = std::make_unique<TTableAffSupplementPrestation>(B);
  CreerComposants();
  const TJour Jour = DatePlanning();
  Lignes->Jour = Jour;
  Lignes->Remplir(true);
  Reservations->SetJour(Jour);
  ListeReservation->Actualiser(false);
  if (B) {
    // The limits are set before the selected date, because QCalendarWidget keeps its selection
    // within them. Without an open base the calendar keeps its default range.
    Calendrier1->setMinimumDate(VersQDate(B->PremierJour()));
    Calendrier1->setMaximumDate(VersQDate(B->DernierJour()));
  }
  Calendrier1->setSelectedDate(VersQDate(Jour));
  // Comes after Lignes is filled, since the number of columns and their titles are read from it.
  // Setting the calendar's date just before does not trigger Calendrier1Click, which answers to
  // user clicks alone.
  CreerColonnesGrille();
  ActualiserInterface();
}

// Lignes and Reservations are members and die right after this body, whereas the lists are child
// widgets that QWidget's destructor deletes later still; without the detaching they would hold
// dangling tables in between.
TFichePlanningPrestation::~TFichePlanningPrestation() {
  // The lists let go of the tables before they go.
  ListePlanningsAnnexes->SetTable(nullptr);
  ListeReservation->SetTable(nullptr);
  ListePrestation->SetTable(nullptr);
}

// The date comes from the main window, so it outlives this screen. A value of 0, or no main
// window, means no date was chosen and gives today.
TJour TFichePlanningPrestation::DatePlanning() const {
  TFicheMere* M = TFicheMere::Instance();
  TJour J = M ? M->DatePlanning : 0;
  if (J == 0) J = Aujourdhui();
  // std::clamp is undefined when its upper bound is below the lower one, so the upper bound is
  // raised to the first day if needed: with a first day of 100 and a last day of 90, the result is
  // 100.
  if (const TKOVABase* B = BaseOuverte()) J = std::clamp(J, B->PremierJour(), std::max(B->PremierJour(), B->DernierJour()));
  return J;
}

// Creates the widgets and wires their signals without placing the panels; the geometry comes later
// from resizeEvent and the event filter.
void TFichePlanningPrestation::CreerComposants() {
  setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal = PanneauBlanc(this);

  PanelOptions = new QWidget(PanelPrincipal);
  PanelListePrestation = new QWidget(PanelOptions);
  ListePrestation = new TKOVAListe(PanelListePrestation);
  ListePrestation->setObjectName(QStringLiteral("ListePrestation"));
  ListePrestation->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListePrestation->SetScrollBarStyle(sbsVertical);
  ListePrestation->SupprimerColonnes();
  ListePrestation->AjouterColonne(QString(), QString(), 20, 20, 0, DessinerPalette, {},
                                  [](TKOVAListe* S, const QRect& R, int, int L) {
                                    // L counts data rows while ArticleLigne is given a grid row,
                                    // so the title row is added: the first service has L = 0 and
                                    // is grid row 1. The lookup may yield nothing, in which case
                                    // the cell stays blank.
                                    if (const auto* p = static_cast<const TPrestation*>(S->ArticleLigne(L + 1)))
                                      RemplirCouleur(S, R, p->Couleur);
                                  },
                                  {}, {}, {});
  ListePrestation->AjouterColonne(U8("Libellé"), QString(), 190, 190, 0, EcrireTitreColonne, {},
                                  [](TKOVAListe* S, const QRect& R, int, int L) {
                                    if (const auto* p = static_cast<const TPrestation*>(S->ArticleLigne(L + 1)))
                                      S->EcrireTexte(VersQString(p->Nom), R, 0, 1, true);
                                  },
                                  {}, {}, {});
  ListePrestation->SetNombreLignesFixes(1);
  if (TKOVABase* B = BaseOuverte()) {
    // The name order is chosen before the table is attached, so the list shows the services by
    // name from the start.
    B->TablePrestation->IndexCourant = TTablePrestation::IndexNom;
    ListePrestation->SetTable(B->TablePrestation.get());
  }
  ListePrestation->SurSelection = [this](TKOVAListe*) { ListePrestationSurSelection(); };
  BtnAjouterPrestation = BoutonCommande(PanelListePrestation, "Ajouter...", nullptr);
  BtnModifierPrestation =
      BoutonCommande(PanelListePrestation, "Modifier...", "Voir les caractèristiques des séjours sélectionnés");
  BtnSupprimerPrestation = BoutonCommande(PanelListePrestation, "Supprimer ", nullptr);
  connect(BtnAjouterPrestation, &QAbstractButton::clicked, this, [this] { BtnAjouterPrestationMouseUp(); });
  connect(BtnModifierPrestation, &QAbstractButton::clicked, this, [this] { BtnModifierPrestationMouseUp(); });
  connect(BtnSupprimerPrestation, &QAbstractButton::clicked, this, [this] { BtnSupprimerPrestationMouseUp(); });

  PanelCalendrier = new QWidget(PanelOptions);
  Calendrier1 = new QCalendarWidget(PanelCalendrier);
  Calendrier1->setGridVisible(false);
  Calendrier1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendrier1->setLocale(QLocale(QLocale::French, QLocale::France));
  connect(Calendrier1, &QCalendarWidget::clicked, this, [this] { Calendrier1Click(); });
  PanelNav = new QWidget(PanelCalendrier);
  const char* Fleches[] = {"|<", "<", ">", ">|"};
  const char* Conseils[] = {"Afficher le jour du premier rendez-vous", "Afficher le jour du rendez-vous précédent",
                            "Afficher le jour du rendez-vous suivant", "Afficher le jour du dernier rendez-vous"};
  // Holds the addresses of the four fields, so the loop both creates the buttons and stores them.
  // The position t is also the command number handed to SbNavMouseUp, so this order must match its
  // switch.
  TKOVASpeedButton** Nav[] = {&SBPremier, &SBPrecedent, &SBSuivant, &SBDernier};
  for (int t = 0; t < 4; ++t) {
    *Nav[t] = BoutonCommande(PanelNav, Fleches[t], Conseils[t]);
    (*Nav[t])->setProperty("Tag", t);
    (*Nav[t])->resize(40, HauteurCommande);
    (*Nav[t])->move(2 + t * 42, 1);
    connect(*Nav[t], &QAbstractButton::clicked, this, [this, t] { SbNavMouseUp(t); });
  }

  PanelListeReservation = new QWidget(PanelOptions);
  PanelTitreListe = TitrePanneau(PanelListeReservation, " Rendez-vous du jour : ");
  ListeReservation = new TKOVAListe(PanelListeReservation);
  ListeReservation->setObjectName(QStringLiteral("ListeReservation"));
  ListeReservation->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeReservation->SetScrollBarStyle(sbsVertical);
  ListeReservation->SupprimerColonnes();
  // A captureless helper that the painters below copy; a capture by reference would dangle, since
  // they are called long after this function has returned.
  auto LigneResa = [](TKOVAListe* S, int L) {
    return static_cast<const TAffSupplementPrestation*>(S->ArticleLigne(L + 1));
  };
  ListeReservation->AjouterColonne(QString(), QString(), 20, 20, 0, DessinerPalette, {},
                                   [LigneResa](TKOVAListe* S, const QRect& R, int, int L) {
                                     if (const auto* l = LigneResa(S, L)) RemplirCouleur(S, R, l->Couleur);
                                   },
                                   {}, {}, {});
  ListeReservation->AjouterColonne(U8("Heure"), QString(), 70, 70, 0, EcrireTitreColonne, {},
                                   [LigneResa](TKOVAListe* S, const QRect& R, int, int L) {
                                     if (const auto* l = LigneResa(S, L))
                                       S->EcrireTexte(QString::fromStdString(l->Heure), R, 2, 1, true);
                                   },
                                   {}, {}, {});
  ListeReservation->AjouterColonne(U8("Client"), QString(), 122, 122, 0, EcrireTitreColonne, {},
                                   [LigneResa](TKOVAListe* S, const QRect& R, int, int L) {
                                     if (const auto* l = LigneResa(S, L))
                                       S->EcrireTexte(VersQString(l->Client), R, 0, 1, true);
                                   },
                                   {}, {}, {});
  ListeReservation->SetNombreLignesFixes(1);
  ListeReservation->SetTable(Reservations.get());
  ListeReservation->SurSelection = [this](TKOVAListe*) { ListeReservationSurSelection(); };

  PanelPlanning = new QWidget(PanelPrincipal);
  LabelInfoPlanning = new QLabel(PanelPlanning);
  LabelInfoPlanning->setAlignment(Qt::AlignCenter);
  LabelInfoPlanning->setWordWrap(true);
  ListePlanningsAnnexes = new TKOVAListe(PanelPlanning);
  ListePlanningsAnnexes->setObjectName(QStringLiteral("ListePlanningsAnnexes"));
  // The grid keeps no selection of its own: the handlers below turn clicks into a selection of
  // sales in the base, and the cells are painted from that state.
  ListePlanningsAnnexes->GenreSelection = TKOVAListe::Sel_Nulle;
  ListePlanningsAnnexes->SetScrollBarStyle(sbsBoth);
  ListePlanningsAnnexes->SurMouseDown = [this](TKOVAListe*, Qt::MouseButton Btn, Qt::KeyboardModifiers, int C, int L,
                                               int, int) { GrilleMouseDown(Btn, C, L); };
  ListePlanningsAnnexes->SurMouseMove = [this](TKOVAListe*, Qt::KeyboardModifiers, int, int, int, int Y) {
    GrilleMouseMove(Y);
  };
  ListePlanningsAnnexes->SurMouseUp = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers Shift, int C, int L,
                                             int, int) { GrilleMouseUp(Shift, C, L); };
  ListePlanningsAnnexes->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int C, int L, int,
                                                 int) { GrilleDoubleClick(C, L); };
  PanelCommande = new QWidget(PanelPlanning);
  BtnReservation = BoutonCommande(PanelCommande, "Réservation...", "Ajouter une nouvelle réservation...");
  BtnIndisponibilite = BoutonCommande(PanelCommande, "Indisponibilité...", "Ajouter une indisponibilité sur un hébergement");
  BtnIndisponibilite->SetGroupIndex(1);
  BtnIndisponibilite->SetAllowAllUp(true);
  BtnFermeture = BoutonCommande(PanelCommande, "Fermeture...", "Ajouter une fermeture de tous vos hébergements");
  BtnModifier = BoutonCommande(PanelCommande, "Modifier...", "Voir les caractèristiques des séjours sélectionnés");
  BtnSupprimer = BoutonCommande(PanelCommande, "Supprimer", "Supprimer les rendez-vous sélectionnés");
  connect(BtnReservation, &QAbstractButton::clicked, this, [this] { BtnReservationMouseUp(); });
  connect(BtnIndisponibilite, &QAbstractButton::clicked, this, [this] { BtnIndisponibiliteClick(); });
  connect(BtnFermeture, &QAbstractButton::clicked, this, [this] { BtnFermetureMouseUp(); });
  connect(BtnModifier, &QAbstractButton::clicked, this, [this] { BtnModifierClick(); });
  connect(BtnSupprimer, &QAbstractButton::clicked, this, [this] { BtnSupprimerClick(); });
  // The two panels' resize events are watched here so that their contents are laid out whenever
  // their size changes, without a widget class for each panel.
  PanelPlanning->installEventFilter(this);
  PanelOptions->installEventFilter(this);
}

// Makes the grid's columns again from the services now in Lignes, which must already be filled.
// The table is detached first, so the grid has none while its columns are removed and added.
void TFichePlanningPrestation::CreerColonnesGrille() {
  TKOVAListe* G = ListePlanningsAnnexes;
  G->SetTable(nullptr);
  G->SupprimerColonnes();
  AjouterColonneHeures(G, *Lignes);
  for (int c = 0; c < Lignes->NombreColonnes(); ++c) {
    const TPrestation* p = Lignes->PrestationColonne(c);
    G->AjouterColonne(p ? VersQString(p->Nom) : QString(), QString(), 180, 180, 0, EcrireTitreColonne, {},
                      [this, c](TKOVAListe* S, const QRect& R, int, int L) {
                        // The drag and mode are read at paint time, so a drag needs a mere
                        // repaint. The index c is fixed at creation, however: when services are
                        // added, removed or reordered, the columns must be rebuilt. c + 1 skips
                        // the hours column, to match the grid column stored in ColonneDrag.
                        TPeintureDrag D{&Drag, c + 1, ModeIndisponibilite != 0, AjoutIndisponibilite != 0};
                        DessinerCellulePrestation(S, R, *Lignes, c, L, true, D);
                      },
                      {}, {}, {});
  }
  G->SetNombreColonnesFixes(1);
  // With no service there is no title to show, so the title row goes too.
  G->SetNombreLignesFixes(Lignes->NombreColonnes() > 0 ? 1 : 0);
  Lignes->IndexCourant = Lignes->TriId;
  G->SetTable(Lignes.get());
  // The new columns start at 180 pixels; this spreads them over the width there is.
  PanelPlanningResize();
}

// Refills both tables for the day they already hold and remakes the columns. Lignes must be filled
// before the columns, which take their count and titles from it.
void TFichePlanningPrestation::Reconstruire() {
  Lignes->Remplir(true);
  CreerColonnesGrille();
  Reservations->Remplir();
  ListeReservation->Actualiser(false);
}

void TFichePlanningPrestation::Actualiser() {
  // The day is read again because it may have been changed from outside this screen. Setting the
  // field is enough here, as Reconstruire fills both tables straight after.
  Lignes->Jour = DatePlanning();
  Reservations->Jour = Lignes->Jour;
  Reconstruire();
  Calendrier1->setSelectedDate(VersQDate(Lignes->Jour));
  ActualiserInterface();
}

void TFichePlanningPrestation::ApresChangement() {
  Reconstruire();
  ActualiserInterface();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

// The flag and the button change together here, so the button shows the mode in force. Change the
// mode through this method and not by writing the field.
void TFichePlanningPrestation::SetModeIndisponibilite(bool Mode) {
  ModeIndisponibilite = Mode ? 1 : 0;
  BtnIndisponibilite->SetDown(Mode);
}

// Recomputes every button and label from the current state, so it can be called after any change.
// It also ends the unavailability mode, which means that even selecting a service in the list
// cancels it.
void TFichePlanningPrestation::ActualiserInterface() {
  TKOVABase* B = BaseOuverte();
  SetModeIndisponibilite(false);
  ListeReservation->update();
  const bool AvecService = B && B->TablePrestation->Nombre() > 0;
  const bool ServiceChoisi = B && B->TablePrestation->NombreSelectionnes() > 0;
  BtnModifierPrestation->setEnabled(ServiceChoisi);
  BtnSupprimerPrestation->setEnabled(ServiceChoisi);
  const TJour Jour = Lignes->Jour;
  // The bookings' title names the day shown.
  PanelTitreListe->setText(U8(" Rendez-vous du ") + QString::fromStdString(DateCourte(Jour)) + U8(" :"));
  const bool AvecReservation = B && B->TableSupplementPrestation->Nombre() > 0;
  SBPremier->setEnabled(AvecReservation);
  SBDernier->setEnabled(AvecReservation);
  // The arrow is enabled only when the search gives a strictly earlier day: on day 100, an answer
  // of 97 enables it and an answer of 100 does not. AvecReservation is tested first because it
  // also guarantees an open base.
  SBPrecedent->setEnabled(AvecReservation && B->TableSupplementPrestation->JourPrecedentReserve(Jour) < Jour);
  SBSuivant->setEnabled(AvecReservation && B->TableSupplementPrestation->JourSuivantReserve(Jour) > Jour);
  const bool Fermee = B && B->TableFermeture->FermetureDuJour(Jour) != nullptr;
  const bool Choisies = Reservations->NombreSelectionnes() > 0;
  // On a closed day nothing can be booked or edited, but the closure button is left alone so that
  // the closure itself can still be managed.
  if (Fermee) {
    for (QWidget* W : {static_cast<QWidget*>(BtnModifier), static_cast<QWidget*>(BtnSupprimer),
                       static_cast<QWidget*>(BtnReservation), static_cast<QWidget*>(BtnIndisponibilite)})
      W->setEnabled(false);
    ListePlanningsAnnexes->hide();
    LabelInfoPlanning->setText(U8("Jour de fermeture."));
  } else {
    BtnModifier->setEnabled(Choisies);
    BtnSupprimer->setEnabled(Choisies);
    BtnReservation->setEnabled(AvecService);
    BtnIndisponibilite->setEnabled(AvecService);
    // The label was created before the grid and lies beneath it, over the same height, so hiding
    // the grid is what brings the message into view. With services present, its text stays
    // covered.
    ListePlanningsAnnexes->setVisible(AvecService);
    LabelInfoPlanning->setText(
        U8("Créer un planning (ex : massage, location de salle,...) en cliquant sur le bouton 'Ajouter'."));
  }
  ListePlanningsAnnexes->update();
  // The first selected booking of the list comes to the top.
  if (Choisies) {
    for (int i = 0; i < Reservations->Nombre(); ++i) {
      const TAffSupplementPrestation* l = Reservations->LigneTriee(i);
      if (!Reservations->EstSelectionne(l->Id)) continue;
      // A booking's slot is reduced to its place within the day, then to a row. If that row is
      // outside the grid nothing scrolls; otherwise the title row is added, so data row 4 scrolls
      // to grid row 5.
      const int r = Lignes->LigneDuCreneau(CreneauDansJour(l->Creneau));
      if (r >= 0 && r < Lignes->Nombre()) ListePlanningsAnnexes->DefilerVers(r + 1, -1);
      break;
    }
  }
}

// Moves the screen to another day. The columns are kept, because the services do not depend on the
// day; only the rows and the bookings are loaded again.
void TFichePlanningPrestation::AllerAuJour(TJour Jour) {
  // The main window's date must follow, or the next Actualiser, which reads it through
  // DatePlanning, would bring the old day back.
  if (TFicheMere* M = TFicheMere::Instance()) M->DatePlanning = Jour;
  Lignes->SetJour(Jour);
  ListePlanningsAnnexes->Actualiser(false);
  Reservations->SetJour(Jour);
  ListeReservation->Actualiser(false);
  Calendrier1->setSelectedDate(VersQDate(Jour));
  ActualiserInterface();
}

// --- commands -----------------------------------------------------------------------------------

void TFichePlanningPrestation::Calendrier1Click() {
  const TJour Jour = DepuisQDate(Calendrier1->selectedDate());
  // A click on the day already shown is ignored, which spares a reload and leaves an
  // unavailability mode in force.
  if (Jour != Lignes->Jour) AllerAuJour(Jour);
}

void TFichePlanningPrestation::SbNavMouseUp(int Tag) {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  const TTableSupplementPrestation& T = *B->TableSupplementPrestation;
  TJour Jour = Lignes->Jour;
  switch (Tag) {
    // The searches for the first and last bookings give a pair whose first part is the day. Their
    // buttons are disabled when there is no booking at all.
    case 0: Jour = T.PremiereReservationCourante().first; break;
    case 1: Jour = T.JourPrecedentReserve(Jour); break;
    case 2: Jour = T.JourSuivantReserve(Jour); break;
    default: Jour = T.DerniereReservationCourante().first; break;
  }
  AllerAuJour(Jour);
}

void TFichePlanningPrestation::BtnAjouterPrestationMouseUp() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  B->TableClasseCompte->SelectionnerClasse(6);
  TPrestation* P = B->TablePrestation->NouvellePrestation();
  if (!P) return;
  // The service already exists in the base while its dialog is open. Accepting keeps it and
  // selects it alone; cancelling must remove it again, as the other branch does.
  if (SaisirPrestation("Nouvelle prestation : ", P)) {
    B->TablePrestation->SelectionnerSeul(P->Id);
    ListePrestation->Actualiser(true);
    Reconstruire();
    ActualiserInterface();
    B->SetModifie(false);
  } else {
    B->TablePrestation->SupprimerPrestation(P);
    ListePrestation->Actualiser(false);
  }
}

void TFichePlanningPrestation::BtnModifierPrestationMouseUp() {
  TKOVABase* B = BaseOuverte();
  TPrestation* P = B ? B->TablePrestation->PrestationSelectionnee(0) : nullptr;
  if (!P || !ModifierPrestation("Modifier prestation : ", P)) return;
  // The dialog may have changed the name, which is the list's order, so the service is put in its
  // place again before the list and the columns are refreshed.
  B->TablePrestation->Replacer(P);
  ListePrestation->Actualiser(false);
  ApresChangement();
}

void TFichePlanningPrestation::BtnSupprimerPrestationMouseUp() {
  TKOVABase* B = BaseOuverte();
  TPrestation* P = B ? B->TablePrestation->PrestationSelectionnee(0) : nullptr;
  if (!P) return;
  // A service in use is refused before the user is asked to confirm. After the deletion P must not
  // be used any more.
  if (!B->TablePrestation->PeutSupprimer(P)) {
    AfficherErreur("Suppression impossible. Cet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  B->TablePrestation->SupprimerPrestation(P);
  ListePrestation->Actualiser(false);
  ApresChangement();
}

void TFichePlanningPrestation::BtnReservationMouseUp() {
  TKOVABase* B = BaseOuverte();
  // Takes the first service in name order, whichever one is selected in the list; without any
  // service the command does nothing.
  TPrestation* P = B ? B->TablePrestation->PrestationParNom(0) : nullptr;
  if (!P) return;
  // The proposal starts at the service's first slot of today and lasts one step, with an exclusive
  // end: an opening at slot 16 and a step of 2 slots give 16 to 18, so slots 16 and 17.
  const int32_t Debut = B->TableSupplementPrestation->CreneauDuJour(Aujourdhui()) + P->PremierCreneau;
  if (AjouterVentePrestation(P, Debut, Debut + CreneauxDuPas(P->Pas))) ApresChangement();
}

// ActualiserInterface must not be called here, since it would switch the mode off at once. The
// mode then lasts until the next release on the grid or the next refresh.
void TFichePlanningPrestation::BtnIndisponibiliteClick() { SetModeIndisponibilite(true); }

void TFichePlanningPrestation::BtnFermetureMouseUp() {
  if (GererFermetures()) {
    Actualiser();
    if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
  }
}

void TFichePlanningPrestation::BtnModifierClick() {
  if (ModifierSelectionVente()) {
    Actualiser();
    if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
  }
}

void TFichePlanningPrestation::BtnSupprimerClick() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  TTableSupplementPrestation& T = *B->TableSupplementPrestation;
  std::vector<int32_t> Ids;
  // The ids are copied before anything is deleted, because the deletions can change the very
  // selection being walked. Each booking is then looked up by its id when its turn comes.
  for (int i = 0; i < T.NombreSelectionnes(); ++i) Ids.push_back(T.IdSelectionne(i));
  if (Ids.empty()) return;
  if (!DemanderConfirmation(std::to_string(Ids.size()) + " rendez vous sélectionné(s)." + "\r\n" +
                            "Souhaitez vous supprimer la sélection ?"))
    return;
  for (int32_t Id : Ids) {
    TSupplementPrestation* S = T.ReservationParId(Id);
    SupprimerReservationVente(S);
  }
  ApresChangement();
}

void TFichePlanningPrestation::ListePrestationSurSelection() { ActualiserInterface(); }

// Carries the list's selection over to the sales, which the grid shares. Rows are synchronised
// from the sales afterwards, so the list and the grid show the same choice.
void TFichePlanningPrestation::ListeReservationSurSelection() {
  TKOVABase* B = BaseOuverte();
  if (!B) return;
  // The sales are gathered before the base's selection is cleared, so the list's selected rows are
  // read while they are still intact.
  std::vector<TVente*> Ventes;
  for (int i = 0; i < Reservations->NombreSelectionnes(); ++i)
    if (TVente* v =
            Reservations->VenteLigne(static_cast<TAffSupplementPrestation*>(Reservations->ArticleSelectionne(i))))
      Ventes.push_back(v);
  B->TableVente->ViderSelections();
  for (TVente* v : Ventes) B->TableVente->AjouterALaSelection(v);
  Reservations->SynchroniserSelection();
  ActualiserInterface();
}

// --- the grid's mouse ---------------------------------------------------------------------------

void TFichePlanningPrestation::GrilleMouseDown(Qt::MouseButton Bouton, int Colonne, int Ligne) {
  const int c = Colonne - 1, r = Ligne - ListePlanningsAnnexes->NombreLignesFixes();
  const TLignePrestation* L = Lignes->LigneSelonIndex(r);
  // A cell holding a booking starts no drag, which leaves its release free to select the sale. The
  // row is checked for null before its entry is read, and the hours column gives c = -1 and is
  // refused.
  if (Bouton != Qt::LeftButton || !L || c < 0 || c >= Lignes->NombreColonnes() || L->Entree(c) > 0) return;
  // Pressing an unavailable cell enters the mode by itself, so an unavailability can be removed
  // without using the button first.
  if (!ModeIndisponibilite && L->EstIndisponible(c)) SetModeIndisponibilite(true);
  // The first cell settles the direction for the whole drag: a free one, entry 0, adds an
  // unavailability, and any other removes it.
  AjoutIndisponibilite = ModeIndisponibilite && L->Entree(c) == 0 ? 1 : 0;
  Drag.EnDrag = 1;
  Drag.LigneDebut = Drag.LigneCourante = r;
  // The furthest row is computed once, at the press, and bounds every later move, so LigneCourante
  // stays within what was allowed at the start.
  Drag.LigneFin = LigneFinDrag(*Lignes, c, r, ModeIndisponibilite != 0, AjoutIndisponibilite != 0);
  Drag.ColonneDrag = Colonne;
  ListePlanningsAnnexes->update();
}

void TFichePlanningPrestation::GrilleMouseMove(int Y) { SuivreDrag(ListePlanningsAnnexes, Drag, Y); }

void TFichePlanningPrestation::GrilleMouseUp(Qt::KeyboardModifiers Shift, int Colonne, int Ligne) {
  TKOVABase* B = BaseOuverte();
  const int DragColonne = Drag.ColonneDrag;
  Drag.ColonneDrag = 0;
  if (!B) return;
  if (Drag.EnDrag) {
    // The drag ends before any dialog opens, so mouse moves arriving meanwhile no longer extend
    // it; LigneDebut and LigneCourante keep their values for the computation below.
    Drag.EnDrag = 0;
    const int c = DragColonne - 1;
    TPrestation* P = Lignes->PrestationColonne(c);
    const TCreneauxDrag S = CreneauxDrag(*Lignes, B->TableSupplementPrestation->CreneauDuJour(Lignes->Jour),
                                         Drag.LigneDebut, Drag.LigneCourante);
    if (P && S.Fin >= S.Premier) {
      if (ModeIndisponibilite) {
        if (DemanderConfirmation(AjoutIndisponibilite ? "Voulez vous ajouter une indisponibilité ?"
                                                      : "Voulez vous enlever une indisponibilité ?")) {
          // S.Fin is exclusive but this call takes the last slot itself: a drag over slots 40 to
          // 43 has Premier 40 and Fin 44, and changes 40 to 43. A booking gets 40 and 44
          // unchanged.
          P->BasculerIndisponibilite(S.Premier, S.Fin - 1);
          // The services and bookings are the same as before, so refilling the rows is enough and
          // the columns stay.
          Lignes->Remplir(true);
          B->SetModifie(false);
        }
      } else if (AjouterVentePrestation(P, S.Premier, S.Fin)) {
        Reconstruire();
        B->SetModifie(false);
      }
    }
  } else if (Colonne >= 1 && Ligne >= ListePlanningsAnnexes->NombreLignesFixes()) {
    const TLignePrestation* L = Lignes->LigneSelonIndex(Ligne - ListePlanningsAnnexes->NombreLignesFixes());
    const TSupplementPrestation* S = L ? L->ReservationColonne(Colonne - 1) : nullptr;
    TVente* V = S ? B->TableVente->VenteParId(S->IdVente()) : nullptr;
    // A plain click makes the sale the whole selection. With Ctrl held, a selected sale is taken
    // out and another one is added. Where there is no sale the selection is left as it was.
    if (V && !(Shift & Qt::ControlModifier)) {
      B->TableVente->ViderSelections();
      B->TableVente->SelectionnerVente(V);
    } else if (V && B->TableVente->EstSelectionnee(V->Id)) {
      B->TableVente->Deselectionner(V);
    } else if (V) {
      B->TableVente->AjouterALaSelection(V);
    }
  }
  ListePlanningsAnnexes->update();
  // The mode serves for a single drag: it ends at the release, even when the confirmation was
  // declined or nothing was dragged.
  SetModeIndisponibilite(false);
  Reservations->SynchroniserSelection();
  ListeReservation->Actualiser(false);
  ActualiserInterface();
}

void TFichePlanningPrestation::GrilleDoubleClick(int Colonne, int Ligne) {
  TKOVABase* B = BaseOuverte();
  const TLignePrestation* L = Lignes->LigneSelonIndex(Ligne - ListePlanningsAnnexes->NombreLignesFixes());
  TSupplementPrestation* S = L ? L->ReservationColonne(Colonne - 1) : nullptr;
  TVente* V = S && B ? B->TableVente->VenteParId(S->IdVente()) : nullptr;
  if (!V) return;
  B->TableVente->ViderSelections();
  B->TableVente->SelectionnerVente(V);
  // ModifierSelectionVente takes no argument and works from the selection, so the sale and then
  // the clicked booking must be selected before it is called.
  B->TableSupplementPrestation->SelectionnerSeul(S->Id);
  if (ModifierSelectionVente()) {
    Actualiser();
    B->SetModifie(false);
  }
}

// --- layout -------------------------------------------------------------------------------------

void TFichePlanningPrestation::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Only the panels are placed here; their own resize events then reach eventFilter, which lays
  // out what they hold. A width of 1000 gives 300 to the options and 700 to the planning, and one
  // under 300 leaves the planning at 0.
  PanelPrincipal->setGeometry(rect());
  PanelOptions->setGeometry(0, 0, LargeurOptions, height());
  PanelPlanning->setGeometry(LargeurOptions, 0, std::max(0, width() - LargeurOptions), height());
}

bool TFichePlanningPrestation::eventFilter(QObject* Objet, QEvent* E) {
  // The flag makes the filter ignore a panel resize that arrives while a layout is already
  // running, which prevents recursion. The event is passed on in every case, so the panels still
  // handle it.
  if (E->type() == QEvent::Resize && !FMiseEnPage) {
    FMiseEnPage = true;
    if (Objet == PanelPlanning) PanelPlanningResize();
    if (Objet == PanelOptions) PanelOptionsResize();
    FMiseEnPage = false;
  }
  return QWidget::eventFilter(Objet, E);
}

void TFichePlanningPrestation::PanelOptionsResize() {
  const int H = PanelOptions->height(), W = PanelOptions->width();
  const int Ligne = 20, Titre = 22, Boutons = HauteurCommande + 4;
  // The bookings get about two thirds of the height left by the calendar, cut to whole rows of 20
  // plus the title. For H = 800: 584 / 3 * 2 = 388, less 22 is 366, so 18 rows, 360 + 22 = 382.
  // The services keep 800 - 382 - 216 = 202.
  const int HautResa = Ligne * ((((H - HauteurCalendrier) / 3 * 2) - Titre) / Ligne) + Titre;
  const int HautServices = std::max(0, H - HautResa - HauteurCalendrier);
  PanelListePrestation->setGeometry(0, 0, W, HautServices);
  ListePrestation->setGeometry(2, 2, W - 4, std::max(0, HautServices - Boutons - 4));
  int x = 2;
  for (TKOVASpeedButton* Btn : {BtnAjouterPrestation, BtnModifierPrestation, BtnSupprimerPrestation}) {
    Btn->move(x, HautServices - Boutons);
    x += Btn->width() + 2;
  }
  PanelListePrestationResize();
  PanelCalendrier->setGeometry(0, HautServices, W, HauteurCalendrier);
  Calendrier1->setGeometry(2, 0, W - 4, HauteurCalendrier - HauteurCommande - 4);
  PanelNav->setGeometry(2, HauteurCalendrier - HauteurCommande - 3, W - 4, HauteurCommande + 2);
  PanelListeReservation->setGeometry(0, HautServices + HauteurCalendrier, W, std::max(0, HautResa));
  PanelTitreListe->setGeometry(2, 0, W - 4, Titre);
  ListeReservation->setGeometry(2, Titre, W - 4, std::max(0, HautResa - Titre - 2));
  PanelListeReservationResize();
}

void TFichePlanningPrestation::PanelListePrestationResize() {
  // The name column takes what the 20-pixel colour column and the borders leave. A list 296 wide
  // with a border of 1 gives 296 - 20 - 2 - 3 = 271; the width never drops below 20.
  ListePrestation->SetLargeurColonne(
      1, std::max(20, ListePrestation->width() - 20 - 2 * ListePrestation->LargeurBordure() - 3));
}

void TFichePlanningPrestation::PanelListeReservationResize() {
  // The 90 is the colour column's 20 plus the hour column's 70. A list 296 wide with a border of 1
  // leaves 296 - 90 - 2 - 4 = 200 for the client.
  ListeReservation->SetLargeurColonne(
      2, std::max(20, ListeReservation->width() - 90 - 2 * ListeReservation->LargeurBordure() - 4));
}

// Runs when the panel is resized and also after the columns are remade, as both change the share
// of each service. It reads the counts from Lignes, which must therefore be filled.
void TFichePlanningPrestation::PanelPlanningResize() {
  const int W = PanelPlanning->width(), H = PanelPlanning->height();
  PanelCommande->setGeometry(0, H - HauteurCommande - 2, W, HauteurCommande + 2);
  PanelCommandeResize();
  const int HG = std::max(0, H - HauteurCommande - 2);
  ListePlanningsAnnexes->setGeometry(0, 0, W, HG);
  LabelInfoPlanning->setGeometry(20, 0, std::max(0, W - 40), HG);
  TKOVAListe* G = ListePlanningsAnnexes;
  const int Services = Lignes->NombreColonnes();
  // The vertical scroll bar, when the rows need it, is not room for the
  // columns.
  const int HauteurLignes = (Lignes->Nombre() + G->NombreLignesFixes()) * 21;
  // The need for a scroll bar is judged at 21 pixels a row: 30 rows and the title take 651, so a
  // grid 600 high reserves the bar's width and one 700 high does not.
  const int Barre = HauteurLignes > HG ? G->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  const int Largeur = LargeurColonnePrestation(W - Barre, G->LargeurBordure(), Services + 1, Services);
  for (int c = 1; c <= Services; ++c) G->SetLargeurColonne(c, Largeur);
  G->SetHauteurLigneDefaut(
      HauteurLignePrestation(HG, G->LargeurBordure(), Lignes->Nombre() + G->NombreLignesFixes(), Lignes->Nombre()));
  // Comes last, so the grid is laid out once with the new column widths and row height.
  G->MiseEnPage();
}

void TFichePlanningPrestation::PanelCommandeResize() {
  int x = 2;
  // The buttons are set side by side by their own widths, two pixels apart, so a longer caption
  // pushes the following ones along.
  for (TKOVASpeedButton* Btn : {BtnReservation, BtnIndisponibilite, BtnFermeture, BtnModifier, BtnSupprimer}) {
    Btn->move(x, 1);
    x += Btn->width() + 2;
  }
}

// --- the view -----------------------------------------------------------------------------------

void EnregistrerPlanningPrestation(TTableVues& Table) {
  // Describes the screen to the table of views: its tag and the method that refreshes it. The
  // description is moved into the registration, so it must not be used afterwards.
  TEcranVue<TFichePlanningPrestation> E;
  E.Tag = TagPlanningPrestation;
  E.Actualiser = &TFichePlanningPrestation::Actualiser;
  EnregistrerEcran(Table, std::move(E));
}

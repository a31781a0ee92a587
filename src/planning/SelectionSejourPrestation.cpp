/*
 * Builds and drives the page that lists a sale's service bookings, one grid row per booking.
 * SetVente hands the sale to the table and reads its lock, then ActualiserPage brings the grid and
 * buttons into line. Click handlers turn a row number into a booking through the sorted table and
 * change that booking directly. Arrow moves, booking dates and ticks just raise Modifie, which the
 * release hook installed at the end turns into one change event; adding and deleting fire the
 * event at once.
 */
#include "planning/SelectionSejourPrestation.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/Vente.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisiePrestation.h"
#include "shell/FicheAffichage.h"
#include "shell/PagesVente.h"
#include "shell/SaisieDate.h"

namespace {


// The columns: colour, service, day, start, end, booking date, confirmed.
enum : int { ColCouleur, ColPrestation, ColJour, ColDebut, ColFin, ColReservation, ColConfirme };
// Pixel widths, indexed by the column enum, so both lists must keep the same order. The 200 of the
// service column is a starting value: PanelPrincipalResize gives it whatever the other six, 576
// pixels together, leave free.
constexpr int Largeurs[] = {20, 200, 120, 120, 120, 120, 76};

// Leaves F unset for a column without arrows, so callers must test the result before reading F.
bool ColonneFleche(int Colonne, TColonneFleche& F) {
  switch (Colonne) {
    case ColJour: F = TColonneFleche::Jour; return true;
    case ColDebut: F = TColonneFleche::Debut; return true;
    case ColFin: F = TColonneFleche::Fin; return true;
    default: return false;
  }
}

}  // namespace

// The table is built first because the grid is attached to it at the end, once the columns exist.
TFicheSelectionSejourPrestation::TFicheSelectionSejourPrestation(QWidget* AOwner) : QWidget(AOwner) {
  setFont(QFont(QStringLiteral("Arial"), 9));
  Table = std::make_unique<TTablePrestationVente>(BaseCourante());
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->hide();
  // The panel has no Qt layout: its children are placed by PanelPrincipalResize, which eventFilter
  // calls on each resize of the panel.
  PanelPrincipal->installEventFilter(this);
  LabelTitre = TitrePanneau(PanelPrincipal, " Autres plannings :");
  PanelListePrestation = new QWidget(PanelPrincipal);
  ListePrestation = new TKOVAListe(PanelListePrestation);
  ListePrestation->setObjectName(QStringLiteral("ListePrestation"));
  ListePrestation->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListePrestation->SetScrollBarStyle(sbsVertical);
  ListePrestation->SurSelection = [this](TKOVAListe*) { ListePrestationSurSelection(); };
  // The grid gives an arrow direction; the page's handlers take a bool that is true for down.
  ListePrestation->SurUpDownActif = [this](TKOVAListe*, int C, int L, TypeUpDown S) {
    return ListePrestationSurUpDownActif(C, L, S == TDown);
  };
  ListePrestation->SurClickUpDown = [this](TKOVAListe*, int C, int L, TypeUpDown S) {
    ListePrestationSurClickUpDown(C, L, S == TDown);
  };
  PanelCommande = new QWidget(PanelPrincipal);
  auto Bouton = [this](const char* Texte, int Largeur) {
    auto* B = new TKOVASpeedButton(PanelCommande);
    B->SetCaption(U8(Texte));
    B->SetFlat(true);
    B->resize(Largeur, 26);
    return B;
  };
  BtnAjouter = Bouton("Ajouter une réservation...", 194);
  BtnEnlever = Bouton("Supprimer la réservation sélectionnée...", 300);
  connect(BtnAjouter, &QAbstractButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnEnlever, &QAbstractButton::clicked, this, [this] { BtnEnleverMouseUp(); });
  CreerColonnes();
  ListePrestation->SetNombreLignesFixes(1);
  ListePrestation->SetTable(Table.get());
}

// The grid is a child widget, deleted by the QWidget destructor after the member Table is already
// destroyed. Detaching it here keeps it from holding a pointer to a freed table.
TFicheSelectionSejourPrestation::~TFicheSelectionSejourPrestation() { ListePrestation->SetTable(nullptr); }

// Row numbers follow the table's sorted order, so a number must be resolved again after the table
// is refreshed. Callers treat a null result as a row without booking and do nothing.
TSupplementPrestation* TFicheSelectionSejourPrestation::ReservationLigne(int Ligne) const {
  return Table->ReservationTriee(Ligne);
}

// Columns are appended in the order of the enum; Colonne(c), Largeurs and ColonneFleche rely on
// that order.
void TFicheSelectionSejourPrestation::CreerColonnes() {
  auto Resa = [this](int L) { return ReservationLigne(L); };
  // Wraps a formatter into a cell painter. The null test sits here, so the formatters can take the
  // booking by reference.
  auto Texte = [Resa](int Alignement, std::function<QString(const TSupplementPrestation&)> F) {
    return [Resa, Alignement, F](TKOVAListe* S, const QRect& R, int, int L) {
      if (const TSupplementPrestation* r = Resa(L)) S->EcrireTexte(F(*r), R, Alignement, 1, true);
    };
  };
  TKOVAListe* G = ListePrestation;
  G->SupprimerColonnes();
  G->AjouterColonne(
      QString(), QString(), Largeurs[ColCouleur], Largeurs[ColCouleur], 0,
      [](TKOVAListe* S, const QRect& R, int, int) {
        const QPixmap P = GlypheAffichage(&TFicheAffichage::GlyphPalette, "PALETTE");
        S->DessinerImage(P, CentrerImage(R, P.size()), false);
      },
      {},
      [Resa](TKOVAListe* S, const QRect& R, int, int L) {
        const TSupplementPrestation* r = Resa(L);
        // The booking may have no service; the cell then stays unpainted, as the name column stays
        // empty.
        const TPrestation* p = r ? r->Prestation() : nullptr;
        if (p && S->Canvas())
          S->Canvas()->fillRect(R.adjusted(2, 2, -2, -2), VersQColor(static_cast<TCouleur>(p->Couleur)));
      },
      {}, {}, {});
  G->AjouterColonne(U8("Prestation"), QString(), Largeurs[ColPrestation], Largeurs[ColPrestation], 0,
                    EcrireTitreColonne, {},
                    Texte(0,
                          [](const TSupplementPrestation& r) {
                            const TPrestation* p = r.Prestation();
                            return p ? VersQString(p->Nom) : QString();
                          }),
                    {}, {}, {});
  G->AjouterColonne(
      U8("Du"), QString(), Largeurs[ColJour], Largeurs[ColJour], 0, EcrireTitreColonne, {},
      Texte(2, [](const TSupplementPrestation& r) { return QString::fromStdString(DateCourte(r.Jour())); }), {}, {},
      {});
  G->AjouterColonne(
      U8("de "), QString(), Largeurs[ColDebut], Largeurs[ColDebut], 0, EcrireTitreColonne, {},
      Texte(2, [](const TSupplementPrestation& r) { return QString::fromStdString(r.HeureDebutTexte()); }), {}, {}, {});
  G->AjouterColonne(U8("à"), QString(), Largeurs[ColFin], Largeurs[ColFin], 0, EcrireTitreColonne, {},
                    Texte(2, [](const TSupplementPrestation& r) { return QString::fromStdString(r.HeureFinTexte()); }),
                    {}, {}, {});
  G->AjouterColonne(U8("Réservation du"), QString(), Largeurs[ColReservation], Largeurs[ColReservation], 0,
                    EcrireTitreColonne, {},
                    Texte(2,
                          [](const TSupplementPrestation& r) {
                            // A booking date of 0 or less counts as not set and shows as an empty
                            // cell.
                            return r.JourSaisie > 0 ? QString::fromStdString(DateCourte(r.JourSaisie)) : QString();
                          }),
                    {}, {}, [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
                      Continuer = false;
                      ModifierDateReservation(L);
                    });
  G->AjouterColonne(
      U8("Confirmé"), QString(), Largeurs[ColConfirme], Largeurs[ColConfirme], 0, EcrireTitreColonne, {},
      [Resa](TKOVAListe* S, const QRect& R, int, int L) {
        const TSupplementPrestation* r = Resa(L);
        if (!r) return;
        // Any non-zero Coche shows the green tick, 0 the red cross.
        const QPixmap P = r->Coche ? GlypheAffichage(&TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE")
                                   : GlypheAffichage(&TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
        S->DessinerImage(P, CentrerImage(R, P.size()), false);
      },
      {}, {},
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        BasculerConfirme(L);
      });
  // These must be the columns that ColonneFleche accepts, otherwise arrows would be reserved that
  // can't act.
  for (int c : {ColJour, ColDebut, ColFin}) G->Colonne(c)->AvecUpDown = 1;
  // The booking date is asked in a dialog and the tick toggles: nothing is
  // edited in place.
  for (int c : {ColReservation, ColConfirme}) MarquerColonneCommande(G, G->Colonne(c));
}

// Passing the sale already shown returns at once, without reading its lock again or refreshing.
// The table receives the sale before ActualiserPage, which reads its selection. A null sale counts
// as unlocked, and the add button is then disabled by its own test.
void TFicheSelectionSejourPrestation::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  Table->SetVente(Vente);
  Verrouillee = Vente && Vente->Verrouillee != 0;
  ActualiserPage();
}

// Also runs on each selection change, which is how the delete button follows the selection: with
// an unlocked sale and no row selected, adding is enabled and deleting is not.
void TFicheSelectionSejourPrestation::ActualiserPage() {
  ListePrestation->Options = Verrouillee ? 0 : OG_Modification;
  ListePrestation->Actualiser(true);
  BtnAjouter->setEnabled(!Verrouillee && Vente);
  BtnEnlever->setEnabled(!Verrouillee && Table->NombreSelectionnes() > 0);
}

bool TFicheSelectionSejourPrestation::ListePrestationSurUpDownActif(int Colonne, int Ligne, bool Bas) {
  TColonneFleche F;
  const TSupplementPrestation* r = ReservationLigne(Ligne);
  // The order matters: ColonneFleche fills F before FlecheActive reads it, and the row is tested
  // before it is dereferenced.
  return r && ColonneFleche(Colonne, F) && FlecheActive(FlechesReservation(*r, Verrouillee), F, Bas);
}

// A move that DeplacerReservation refuses refreshes nothing and leaves Modifie alone. A successful
// one refreshes the table, so r must not be used past that point.
void TFicheSelectionSejourPrestation::ListePrestationSurClickUpDown(int Colonne, int Ligne, bool Bas) {
  TColonneFleche F;
  TSupplementPrestation* r = ReservationLigne(Ligne);
  if (Verrouillee || !r || !ColonneFleche(Colonne, F)) return;
  if (!DeplacerReservation(*r, F, Bas)) return;
  Table->Actualiser();
  ActualiserPage();
  Modifie = true;
}

void TFicheSelectionSejourPrestation::ModifierDateReservation(int Ligne) {
  TSupplementPrestation* r = ReservationLigne(Ligne);
  if (Verrouillee || !r) return;
  // The dialog works on a copy, so cancelling leaves the booking untouched.
  TJour Jour = r->JourSaisie;
  // The date it has, validated again, writes nothing.
  if (!SaisirDate("Date réservation : ", Jour) || Jour == r->JourSaisie) return;
  r->JourSaisie = Jour;
  Modifie = true;
  ListePrestation->update();
}

// Normalises the flag to 0 or 1. Toggling twice restores the tick but leaves Modifie set, so the
// change event still fires on release.
void TFicheSelectionSejourPrestation::BasculerConfirme(int Ligne) {
  TSupplementPrestation* r = ReservationLigne(Ligne);
  if (Verrouillee || !r) return;
  r->Coche = r->Coche ? 0 : 1;
  Modifie = true;
  ListePrestation->update();
}

// The dialog receives the sale's Id and does the booking itself; the page just rereads the table
// when it returns true. Modifie stays as it was, since the event is fired here.
void TFicheSelectionSejourPrestation::BtnAjouterMouseUp() {
  if (Verrouillee || !Vente) return;
  if (!SaisirReservationPrestation(Vente->Id)) return;
  Table->Actualiser();
  ActualiserPage();
  if (SurModification) SurModification(this);
}

void TFicheSelectionSejourPrestation::BtnEnleverMouseUp() {
  if (Verrouillee || Table->NombreSelectionnes() == 0) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  // The ids are copied before the first deletion, so the second loop doesn't depend on selection
  // positions while bookings disappear. Each booking is then looked up by its id.
  std::vector<int32_t> Ids;
  for (int i = 0; i < Table->NombreSelectionnes(); ++i) Ids.push_back(Table->IdSelectionne(i));
  const TKOVABase* B = KOVABaseProprietaire(Table.get());
  for (int32_t Id : Ids) {
    TSupplementPrestation* r = B ? B->TableSupplementPrestation->ReservationParId(Id) : nullptr;
    SupprimerReservationVente(r);
  }
  Table->Actualiser();
  ActualiserPage();
  if (SurModification) SurModification(this);
}

// The title takes 24 pixels at the top and the commands 30 at the bottom: with a height of 300 the
// list gets 246.
void TFicheSelectionSejourPrestation::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  LabelTitre->setGeometry(4, 0, W - 8, 24);
  PanelCommande->setGeometry(0, H - 30, W, 30);
  BtnAjouter->move(2, 2);
  BtnEnlever->move(2 + BtnAjouter->width() + 2, 2);
  PanelListePrestation->setGeometry(0, 24, W, std::max(0, H - 54));
  ListePrestation->setGeometry(2, 0, std::max(0, W - 4), PanelListePrestation->height());
  // The service column absorbs the remaining width, with a floor of 40. For a panel 900 wide and a
  // border of 1, the list is 896, less 2 and 4 gives 890, less the 576 of the other columns gives
  // 314.
  int Reste = ListePrestation->width() - 2 * ListePrestation->LargeurBordure() - 4;
  for (int c : {ColCouleur, ColJour, ColDebut, ColFin, ColReservation, ColConfirme}) Reste -= Largeurs[c];
  ListePrestation->SetLargeurColonne(ColPrestation, std::max(40, Reste));
}

// The resize is passed on to the base class after the layout, not consumed.
bool TFicheSelectionSejourPrestation::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

void AfficherSelectionSejourPrestation(QWidget* Panneau) { AfficherPage(PagePrestation, Panneau); }

void LibererSelectionSejourPrestation() { LibererPage(PagePrestation); }

TFicheSelectionSejourPrestation* FicheSelectionSejourPrestation() {
  return PageAffichee<TFicheSelectionSejourPrestation>(PagePrestation);
}

void InstallerPagePrestation(TPagesVente& Pages) {
  TPageEditeur<TFicheSelectionSejourPrestation> P;
  P.SetVente = [](TFicheSelectionSejourPrestation& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    // Set before the sale and outside F.SetVente, so the event is renewed even when the same sale
    // is passed again and SetVente returns early.
    F.SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  P.Liberer = [](TFicheSelectionSejourPrestation& F) {
    // Reports the arrow moves, dates and ticks once, however many there were.
    if (F.Modifie && F.SurModification) F.SurModification(&F);
  };
  Pages.Pages[PagePrestation] = PageEditeur(std::move(P));
}

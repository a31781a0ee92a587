/*
 * Shows one accommodation unit's tariffs and lets the user switch them on or off and change them.
 * SetHebergement points Table at the unit and its base; both lists draw from Table, while the
 * model's tariff tables are looked up through Table.BaseTarifs at each use. A rate command takes
 * the selected row or the extra-bed tariff, asks the model whether the change is accepted, applies
 * it, and ends in ApresModification, which refills Table, repaints and tells the owner. The person
 * levels and the default account follow shorter paths of their own. The content sits in
 * PanelPrincipal, which can be docked under another widget, so layout and destruction both check
 * where it is.
 */
#include "sales/hebergement/SaisieHebergementTarif.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/Ancrage.h"
#include "shell/BandeauCompte.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"

namespace {

// The values are column positions, so they must follow the order of the AjouterColonne calls in
// the constructor. The extra-bed list has the same four columns, and its double-click handler
// relies on these values too.
enum { ColPersonnesHebergementTarif, ColActifHebergementTarif, ColSaisonHebergementTarif, ColMontantHebergementTarif };
constexpr int LargeurActifHebergementTarif = 40;
constexpr int LargeurSaisonHebergementTarif = 200;
constexpr int LargeurMontantHebergementTarif = 90;
constexpr int HauteurTitreHebergementTarif = 22;
constexpr int HauteurBoutonHebergementTarif = 22;
// The list kind of the person levels in the reference-list editor.
constexpr uint8_t GenreNiveauxHebergementTarif = 12;

// A rate of the table that may change today; otherwise False, the model's
// box given when the rate is in use.
bool ModifiableHebergementTarif(TTableTarifCompose* Tarifs, TTarifCompose* Tarif) {
  // The null tests come first, so a command with no row selected or no base set stops here without
  // reaching the model.
  return Tarif && Tarifs && Tarifs->AccepterModification(Tarif);
}

QPixmap GlypheActifHebergementTarif(bool Actif) {
  return GlypheProgramme(Actif ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE"));
}

}  // namespace

TFicheSaisieHebergementTarif::TFicheSaisieHebergementTarif(QWidget* AOwner)
    : QWidget(AOwner), TableLitSuppAff(nullptr, true) {
  // The list needs a row in order to draw one, but this article carries no data: DessinerLitSupp
  // takes the flag and the price from Table.
  TableLitSuppAff.AjouterIndex(false, {ComparerId});
  TableLitSuppAff.Ajouter(true, std::make_unique<TKOVAArticle>(&TableLitSuppAff));

  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setFont(PoliceSaisie());
  FondBlanc(PanelPrincipal);
  // Once the panel is docked under another parent, the page's resizeEvent no longer follows it.
  // The filter sees the panel's own resizes wherever it sits.
  PanelPrincipal->installEventFilter(this);

  PanelCompte = new QWidget(PanelPrincipal);
  PanelTarifNuitee = new QWidget(PanelPrincipal);
  LabelTarifNuitee = TitrePanneau(PanelTarifNuitee, " Tarifs par nuitée : ");
  LabelTarifNuitee->setFont(PoliceSaisie(13, true));
  PanelListeNuitee = new QWidget(PanelTarifNuitee);
  ListeTarif = new TKOVAListe(PanelListeNuitee);
  ListeTarif->setFont(PoliceSaisie());
  ListeTarif->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeTarif->Options = OG_Modification;
  ListeTarif->SetScrollBarStyle(sbsVertical);
  ListeTarif->SetHauteurLigneDefaut(HauteurLigne);
  const auto Entete = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  ListeTarif->SupprimerColonnes();
  ListeTarif->AjouterColonne(QStringLiteral("Nombre de personnes"), QString(), 120, 120, 0, Entete, {}, Cellule, {}, {},
                             {});
  ListeTarif->AjouterColonne(QStringLiteral("Actif"), QString(), LargeurActifHebergementTarif,
                             LargeurActifHebergementTarif, 0, Entete, {}, Cellule, {}, {}, {});
  ListeTarif->AjouterColonne(QStringLiteral("Saison"), QString(), LargeurSaisonHebergementTarif,
                             LargeurSaisonHebergementTarif, 0, Entete, {}, Cellule, {}, {}, {});
  ListeTarif->AjouterColonne(QStringLiteral("Montant"), QString(), LargeurMontantHebergementTarif,
                             LargeurMontantHebergementTarif, 0, Entete, {}, Cellule, {}, {}, {});
  ListeTarif->SetNombreLignesFixes(1);
  ListeTarif->SetHauteurLigne(0, HauteurLigne);
  ListeTarif->SetTable(&Table);
  ListeTarif->SurSelection = [this](TKOVAListe*) { ListeTarifSurSelection(); };
  ListeTarif->SurDoubleClick = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne,
                                      int Ligne, int, int) {
    // Ligne counts the fixed heading here, so row 0 is the heading and the first rate is row 1.
    // The drawing callbacks count from the first data row instead.
    if (Bouton != Qt::LeftButton || Ligne < S->NombreLignesFixes() || !S->ArticleLigne(Ligne)) return;
    if (Colonne == ColActifHebergementTarif)
      ActiverTarif();
    else if (Colonne == ColMontantHebergementTarif)
      ModifierTarif();
  };

  PanelBtnNuitee = new QWidget(PanelTarifNuitee);
  BtnActiverTarif = Bouton(PanelBtnNuitee, QStringLiteral("Activer/Désactiver"));
  BtnModifierTarif = Bouton(PanelBtnNuitee, QStringLiteral("Modifier..."));
  BtnTarifPP = Bouton(PanelBtnNuitee, QStringLiteral("Tarifs par personne..."));
  BtnActiverTarif->setObjectName(QStringLiteral("BtnActiverTarif"));
  BtnModifierTarif->setObjectName(QStringLiteral("BtnModifierTarif"));
  BtnTarifPP->setObjectName(QStringLiteral("BtnTarifPP"));
  connect(BtnActiverTarif, &QAbstractButton::clicked, this, [this] { ActiverTarif(); });
  connect(BtnModifierTarif, &QAbstractButton::clicked, this, [this] { ModifierTarif(); });
  connect(BtnTarifPP, &QAbstractButton::clicked, this, [this] { BtnTarifPPMouseUp(); });

  PanelTarifSupp = new QWidget(PanelPrincipal);
  LabelTarifSupp = TitrePanneau(PanelTarifSupp, " Autre tarif : ");
  LabelTarifSupp->setFont(PoliceSaisie(13, true));
  ListeLitSupp = new TKOVAListe(PanelTarifSupp);
  ListeLitSupp->setFont(PoliceSaisie());
  ListeLitSupp->GenreSelection = TKOVAListe::Sel_Nulle;
  ListeLitSupp->Options = OG_Modification;
  ListeLitSupp->SetScrollBarStyle(sbsNone);
  ListeLitSupp->SetHauteurLigneDefaut(HauteurLigne);
  ListeLitSupp->SupprimerColonnes();
  const auto CelluleLit = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerLitSupp(S, R, C, L); };
  // Same widths and order as the nightly list, so the columns of the two lists line up. The 120 is
  // only a start: PanelPrincipalResize sets the first column of both lists together.
  for (int Largeur :
       {120, LargeurActifHebergementTarif, LargeurSaisonHebergementTarif, LargeurMontantHebergementTarif})
    ListeLitSupp->AjouterColonne(QString(), QString(), Largeur, Largeur, 0, {}, {}, CelluleLit, {}, {}, {});
  ListeLitSupp->SetNombreLignesFixes(0);
  ListeLitSupp->SetTable(&TableLitSuppAff);
  ListeLitSupp->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne, int,
                                        int, int) {
    if (Bouton != Qt::LeftButton) return;
    if (Colonne == ColActifHebergementTarif)
      ActiverLitSupp();
    else if (Colonne == ColMontantHebergementTarif)
      ModifierLitSupp();
  };
  BtnActiverLitSupp = Bouton(PanelTarifSupp, QStringLiteral("Activer/Désactiver"));
  BtnModifierLitSupp = Bouton(PanelTarifSupp, QStringLiteral("Modifier..."));
  BtnActiverLitSupp->setObjectName(QStringLiteral("BtnActiverLitSupp"));
  BtnModifierLitSupp->setObjectName(QStringLiteral("BtnModifierLitSupp"));
  connect(BtnActiverLitSupp, &QAbstractButton::clicked, this, [this] { ActiverLitSupp(); });
  connect(BtnModifierLitSupp, &QAbstractButton::clicked, this, [this] { ModifierLitSupp(); });

  // This has to come before the handler below and before Actualiser, since both use FicheCompte,
  // which is null until the strip is made.
  AfficherFicheAffichageCompte(FicheCompte, PanelCompte);
  FicheCompte->SurModification = [this](QObject*) { CompteModifie(); };

  PanelPrincipal->resize(660, 420);
  // Qt holds back the resize event of a widget that is not shown yet, so the event filter would
  // not lay the panel out at this point.
  PanelPrincipalResize();
  Actualiser();
}

TFicheSaisieHebergementTarif::~TFicheSaisieHebergementTarif() {
  // Table and TableLitSuppAff are members, destroyed before the QWidget base frees the child
  // lists. Detaching them first keeps the lists from holding a pointer to a dead table.
  ListeTarif->SetTable(nullptr);
  ListeLitSupp->SetTable(nullptr);
  LibererFicheAffichageCompte(FicheCompte);
  // A panel docked elsewhere is no longer a child of the page, so Qt would not free it along with
  // the page. When it is still a child, the QWidget destructor deletes it.
  if (PanelPrincipal->parent() != this) delete PanelPrincipal;
}

// Null as long as no unit is set, because SetHebergement then leaves BaseTarifs null. The base
// keeps ownership of the table, and callers test the result before each use.
TTableTarifCompose* TFicheSaisieHebergementTarif::TableHebergement() const {
  return Table.BaseTarifs ? Table.BaseTarifs->TableTarifHebergement.get() : nullptr;
}

TTableTarifCompose* TFicheSaisieHebergementTarif::TableLitSupp() const {
  return Table.BaseTarifs ? Table.BaseTarifs->TableTarifLitSupp.get() : nullptr;
}

// Setting the unit already shown does nothing, so its rows are not refilled. A null unit always
// goes through: base, Id and day become null or 0, and the refill and refresh run on that empty
// state.
void TFicheSaisieHebergementTarif::SetHebergement(THebergement* AHebergement) {
  if (AHebergement == Hebergement && AHebergement) return;
  Hebergement = AHebergement;
  TKOVABase* B = AHebergement ? KOVABaseProprietaire(AHebergement) : nullptr;
  Table.BaseTarifs = B;
  Table.Hebergement = AHebergement ? AHebergement->Id : 0;
  Table.Jour = B ? B->PremierJour() : 0;
  Table.Remplir();
  ListeTarif->Actualiser(false);
  Actualiser();
}

void TFicheSaisieHebergementTarif::Actualiser() {
  TTableTarifCompose* T = TableHebergement();
  TCompte* Defaut = T ? T->CompteDefaut() : nullptr;
  // Recorded before the strip is set, so that if SetCompte reports a change, CompteModifie finds
  // the account already known and does not write it back to the model. With no default account the
  // strip keeps what it was showing.
  DernierCompte = Defaut;
  if (Defaut) FicheCompte->SetCompte(Defaut);
  // The rate buttons depend on a selected row and the extra-bed buttons on the tariff's existence.
  // The person levels need only a base, so their button works with nothing selected.
  const bool Selection = Table.NombreSelectionnes() > 0;
  BtnActiverTarif->setEnabled(Selection);
  BtnModifierTarif->setEnabled(Selection);
  BtnTarifPP->setEnabled(T != nullptr);
  const bool AvecLitSupp = Table.TarifLitSupp() != nullptr;
  BtnActiverLitSupp->setEnabled(AvecLitSupp);
  BtnModifierLitSupp->setEnabled(AvecLitSupp);
  ListeTarif->update();
  ListeLitSupp->Actualiser(false);
}

void TFicheSaisieHebergementTarif::ListeTarifSurSelection() {
  // Carries the selection over from the displayed rows to the model's table by tariff Id. With no
  // row selected the model's selection is left as it was, and only the buttons are brought up to
  // date.
  if (const TAffTarif* L = Table.LigneSelectionnee(0); L && TableHebergement())
    TableHebergement()->SelectionnerSeul(L->IdTarif);
  Actualiser();
}

// Last step of each rate change. Table is refilled before the lists are refreshed, because they
// draw its copies of the flag and price, and the owner is called last, when the page already shows
// the new state.
void TFicheSaisieHebergementTarif::ApresModification() {
  if (TKOVABase* B = Table.BaseTarifs) B->SetModifie(false);
  Table.Remplir();
  ListeTarif->Actualiser(false);
  Actualiser();
  if (SurModification) SurModification(this);
}

// Returns False and leaves the rate alone when the user declines. It does not ask the model
// whether the change is accepted and refreshes nothing: the caller tests before and calls
// ApresModification after a True.
bool TFicheSaisieHebergementTarif::BasculerActif(TTarifCompose& Tarif) {
  if (!DemanderConfirmation(Tarif.Actif() ? "Voulez vous désactiver le tarif sélectionné ?"
                                          : "Voulez vous activer le tarif sélectionné ?"))
    return false;
  Tarif.SetActif(Tarif.Actif() ? 0 : 1);
  return true;
}

// --- commands --------------------------------------------------------------------------------------------

void TFicheSaisieHebergementTarif::ActiverTarif() {
  // The row leads to the model's rate through Tarif(), which may give null, hence the test before
  // use. This path asks AccepterActivation, whereas the price change and both extra-bed commands
  // go through AccepterModification.
  const TAffTarif* L = Table.LigneSelectionnee(0);
  TTarifCompose* T = L ? L->Tarif() : nullptr;
  TTableTarifCompose* Tarifs = TableHebergement();
  if (!T || !Tarifs) return;
  // The level chosen for the nights already invoiced follows the flag.
  if (!Tarifs->AccepterActivation(T)) return;
  if (BasculerActif(*T)) ApresModification();
}

void TFicheSaisieHebergementTarif::ModifierTarif() {
  const TAffTarif* L = Table.LigneSelectionnee(0);
  TTarifCompose* T = L ? L->Tarif() : nullptr;
  TTableTarifCompose* Tarifs = TableHebergement();
  if (!ModifiableHebergementTarif(Tarifs, T)) return;
  // The title is built from the row's person count, so the dialog names the level being priced.
  // The row is read before SaisirTarif, which refills Table on its way out.
  SaisirTarif(*Tarifs, *T, TTableAffTarif::TitreTarif(L->NbPersonnes));
}

void TFicheSaisieHebergementTarif::ActiverLitSupp() {
  TTarifCompose* T = Table.TarifLitSupp();
  // The order matters: the model is asked first, then the user, and the refresh runs only if the
  // flag really changed. A refusal at either step leaves everything untouched.
  if (ModifiableHebergementTarif(TableLitSupp(), T) && BasculerActif(*T)) ApresModification();
}

void TFicheSaisieHebergementTarif::ModifierLitSupp() {
  TTarifCompose* T = Table.TarifLitSupp();
  TTableTarifCompose* Tarifs = TableLitSupp();
  if (!ModifiableHebergementTarif(Tarifs, T)) return;
  SaisirTarif(*Tarifs, *T, "Tarif des lits supplémentaires");
}

// Shared by the nightly and extra-bed rates. The caller must already have checked that the rate
// may change, as no test is made here.
void TFicheSaisieHebergementTarif::SaisirTarif(TTableTarifCompose& Tarifs, TTarifCompose& Tarif,
                                               const std::string& Titre) {
  {
    // The inner block destroys the dialog, which holds pointers to the table and the rate, before
    // ApresModification refills the rows. The result of exec is not consulted, so the refresh and
    // SurModification follow however the dialog was closed.
    TFicheSaisieTarif F(FenetreActive());
    F.TableTarif = &Tarifs;
    F.SetTarif(&Tarif);
    F.SetEnModification(true);
    F.SetAvecDate(false);
    F.SetAvecCompte(true);
    F.SetCompte(Tarifs.CompteDefaut());
    F.SetTitre(Titre);
    F.exec();
  }
  ApresModification();
}

void TFicheSaisieHebergementTarif::BtnTarifPPMouseUp() {
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreNiveauxHebergementTarif, Modifie, true);
  // Either sign is enough to refresh: the editor was validated, or it reports a change although it
  // was not. Only when both are False is there nothing to do. The owner is then told through
  // SurModificationNiveaux, not SurModification.
  if (!Valide && !Modifie) return;
  Table.Remplir();
  ListeTarif->Actualiser(false);
  Actualiser();
  if (SurModificationNiveaux) SurModificationNiveaux(this);
}

void TFicheSaisieHebergementTarif::CompteModifie() {
  TTableTarifCompose* T = TableHebergement();
  TCompte* C = FicheCompte->Compte;
  // Stops both a notice without an account and one for the account already in place, such as the
  // one Actualiser has just put in the strip.
  if (!T || !C || C == DernierCompte) return;
  DernierCompte = C;
  T->SetCompteDefaut(C);
  if (TKOVABase* B = Table.BaseTarifs) B->SetModifie(false);
}

// --- painting ----------------------------------------------------------------------------------------------

void TFicheSaisieHebergementTarif::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  const TColonne* C = S->Colonne(Colonne);
  if (!C) return;
  // Works on a copy of the canvas font, so bold is added while the list's family and size are
  // kept.
  QFont Gras = S->Canvas()->font();
  Gras.setBold(true);
  S->Canvas()->setFont(Gras);
  S->EcrireTexte(C->Titre, Rect, 2, 1, true);
}

void TFicheSaisieHebergementTarif::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const int Position = Ligne;  // among the data rows
  const TAffTarif* L = Table.Ligne(Position);
  if (!L) return;
  switch (Colonne) {
    case ColPersonnesHebergementTarif:
      // The person level is written only on the first row of its group. A level with three seasons
      // shows its text once, and the two rows below leave the cell blank.
      if (Table.DebutGroupePersonnes(Position))
        S->EcrireTexte(U8(TTableAffTarif::TextePersonnes(L->NbPersonnes)), Rect, 0, 1, true);
      break;
    case ColActifHebergementTarif: S->DessinerImage(GlypheActifHebergementTarif(L->Actif), Rect, false); break;
    case ColSaisonHebergementTarif: S->EcrireTexte(VersQString(L->Saison), Rect, 0, 1, true); break;
    case ColMontantHebergementTarif: S->EcrireTexte(U8(FormaterMontant(L->Montant)), Rect, 1, 1, true); break;
    default: break;
  }
}

void TFicheSaisieHebergementTarif::DessinerLitSupp(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  // The row is not looked up, since there is only one: everything comes from Table, so a refill of
  // Table followed by a repaint is enough to update this line. The numbers are the same positions
  // as in the column enum.
  switch (Colonne) {
    case 0: S->EcrireTexte(QStringLiteral("Lit supplémentaire"), Rect, 0, 1, true); break;
    case 1: S->DessinerImage(GlypheActifHebergementTarif(Table.LitSuppActif), Rect, false); break;
    case 2: S->EcrireTexte(QStringLiteral("-"), Rect, 2, 1, true); break;
    case 3: S->EcrireTexte(U8(FormaterMontant(Table.PrixLitSupp)), Rect, 1, 1, true); break;
    default: break;
  }
}

// --- layout -----------------------------------------------------------------------------------------------------

void TFicheSaisieHebergementTarif::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // While the panel is docked elsewhere its size belongs to its host, and the page must not impose
  // its own.
  if (PanelPrincipal->parent() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheSaisieHebergementTarif::eventFilter(QObject* Objet, QEvent* E) {
  // The event is only observed: it is passed on, so the panel still handles its own resize.
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

// Places everything by hand from the panel's size. At 660 by 420 the account strip takes 0 to 50,
// the extra-bed block starts at 340, and the 290 between them go to the nightly block: 22 of
// title, 238 of list and 30 of buttons.
void TFicheSaisieHebergementTarif::PanelPrincipalResize() {
  const int L = PanelPrincipal->width(), H = PanelPrincipal->height();
  constexpr int HauteurCompte = 50, HauteurSupp = 80, HauteurBoutons = 30;
  PanelCompte->setGeometry(0, 0, L, HauteurCompte);
  // In a panel less than 130 high the block stays just under the account strip instead of covering
  // it. The max calls below likewise keep heights from going negative.
  PanelTarifSupp->setGeometry(0, std::max(HauteurCompte, H - HauteurSupp), L, HauteurSupp);
  const int HautNuitee = std::max(0, PanelTarifSupp->y() - HauteurCompte);
  PanelTarifNuitee->setGeometry(0, HauteurCompte, L, HautNuitee);
  LabelTarifNuitee->setGeometry(0, 0, L, HauteurTitreHebergementTarif);
  PanelListeNuitee->setGeometry(0, HauteurTitreHebergementTarif, L,
                                std::max(0, HautNuitee - HauteurTitreHebergementTarif - HauteurBoutons));
  ListeTarif->setGeometry(PanelListeNuitee->rect());
  PanelBtnNuitee->setGeometry(0, std::max(0, HautNuitee - HauteurBoutons), L, HauteurBoutons);
  // Centres the buttons in their strip: (30 - 22) / 2 gives 4 above and below.
  const int HautBouton = (HauteurBoutons - HauteurBoutonHebergementTarif) / 2;
  BtnActiverTarif->setGeometry(2, HautBouton, LargeurBouton, HauteurBoutonHebergementTarif);
  BtnModifierTarif->setGeometry(4 + LargeurBouton, HautBouton, LargeurBouton, HauteurBoutonHebergementTarif);
  BtnTarifPP->setGeometry(6 + 2 * LargeurBouton, HautBouton, LargeurBouton, HauteurBoutonHebergementTarif);
  // Both lists' first column takes what the three others leave.
  const int Premiere = std::max(80, PanelListeNuitee->width() - 2 * ListeTarif->LargeurBordure() -
                                        LargeurActifHebergementTarif - LargeurSaisonHebergementTarif -
                                        LargeurMontantHebergementTarif - 2);
  ListeTarif->SetLargeurColonne(ColPersonnesHebergementTarif, Premiere);
  ListeLitSupp->SetLargeurColonne(0, Premiere);
  LabelTarifSupp->setGeometry(0, 0, L, HauteurTitreHebergementTarif);
  // Exactly one row plus the borders, as this list has no scroll bar to reach anything beyond.
  const int HautLit = HauteurLigne + 2 * ListeLitSupp->LargeurBordure() + 1;
  ListeLitSupp->setGeometry(0, HauteurTitreHebergementTarif, L, HautLit);
  const int YBoutonsLit = HauteurTitreHebergementTarif + HautLit + 3;
  BtnActiverLitSupp->setGeometry(2, YBoutonsLit, LargeurBouton, HauteurBoutonHebergementTarif);
  BtnModifierLitSupp->setGeometry(4 + LargeurBouton, YBoutonsLit, LargeurBouton, HauteurBoutonHebergementTarif);
}

// --- the page in its owner's variable ------------------------------------------------------------------------------

void AfficherSaisieHebergementTarif(TFicheSaisieHebergementTarif*& Fiche, QWidget* Panel) { AncrerPiece(Fiche, Panel); }

// Does nothing on a null page, so it can be called twice on the same variable.
void LibererSaisieHebergementTarif(TFicheSaisieHebergementTarif*& Fiche, bool Differer) {
  if (!Fiche) return;
  TFicheSaisieHebergementTarif* P = Fiche;
  // The owner's variable and both callbacks are cleared before anything is destroyed, so the owner
  // can neither reach the page nor be called by it from here on.
  Fiche = nullptr;
  P->SurModification = nullptr;
  P->SurModificationNiveaux = nullptr;
  if (!Differer) {
    RetirerPanneau(*P->PanelPrincipal, *P);
    delete P;
    return;
  }
  // Off screen at once, freed once the event under way is handled.
  P->PanelPrincipal->hide();
  // A zero timer runs on a later pass of the event loop. Use Differer when the call comes from one
  // of the page's own handlers, which must return before its object is deleted.
  QTimer::singleShot(
      0, [Page = QPointer<TFicheSaisieHebergementTarif>(P), Panneau = QPointer<QWidget>(P->PanelPrincipal)] {
        // The page's parent may have deleted it in the meantime; the QPointer is then null and
        // there is nothing left to free.
        if (!Page) return;
        if (Panneau) RetirerPanneau(*Panneau, *Page);
        delete Page.data();
      });
}

/*
 * Shows the stays of one sale in a grid and lets the user change their nights, persons, arrival
 * time, booking date and presence, add or remove stays and colour the sale. TTableSejourVente
 * gathers references to the sale's stays, and the list displays that table. Handlers change the
 * model, then call Modifie, which gathers the stays again, refreshes the page and fires
 * SurModification. The selection lives in the base's TableSejour as well: the list writes it there
 * and the table reads it back, so it outlasts each rebuild. The last function registers the page
 * and the new booking service.
 */
#include "planning/SelectionSejourHebergement.h"

#include "LibKOVA/controls/EditionGrille.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/OutilsEcran.h"
#include "planning/SelectionHebergementLibre.h"
#include "planning/SelectionSejour.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/PagesVente.h"
#include "shell/SaisieDate.h"
#include "shell/SelectionSejours.h"
#include "shell/ServicesEcrans.h"

namespace {


// Arrival times are half hours of the day, 48 of them, numbered 0 to 47.
constexpr int DernierIndexHeure = 47;

struct TEnteteHebergement {
  const char* Titre;
  const char* SousTitre;
  int Largeur;
};
// Column 1 takes the width the others leave (PanelPrincipalResize).
constexpr TEnteteHebergement Entetes[NombreColonnesHebergement] = {{"", "", 20},
                                                                   {"Hébergements", "", 200},
                                                                   {"Arrivée", "", 80},
                                                                   {"Départ", "", 80},
                                                                   {"Nb.", "nuits", 50},
                                                                   {"Occupation", "adultes", 56},
                                                                   {"Occupation", "enfants", 56},
                                                                   {"Occupation", "offerts", 56},
                                                                   {"Heure", "d'arrivée", 72},
                                                                   {"Réservation", "du", 80},
                                                                   {"Présence", "confirmée", 72}};

// These are the columns FlecheSejourActive has a case for; the two lists must be kept in step, or
// a column shows arrows that stay disabled.
bool AvecFleches(int Colonne) {
  return Colonne == chArrivee || Colonne == chDepart || Colonne == chAdultes || Colonne == chEnfants ||
         Colonne == chOfferts || Colonne == chHeure;
}

// Contexte is the table being filled, passed by Actualiser. Returning false lets the walk go on to
// the next stay.
bool AjouterSejourListe(void* Contexte, TKOVAArticle* Article, void*) {
  static_cast<TTableSejourVente*>(Contexte)->AjouterReference(Article);
  return false;
}

// Contexte points to the caller's flag, a local of BtnConfirmerMouseUp that lives as long as the
// walk.
bool ConfirmerSejour(void* Contexte, TKOVAArticle* Article, void*) {
  static_cast<TSejour*>(Article)->Confirme = *static_cast<uint8_t*>(Contexte);
  return false;
}

// The text of a header, spread over Zone and clipped to the cell painted
// (with the grid line before it, so that a spanning title reads as one).
void EcrireEntete(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone, int AvantX,
                  int AvantY) {
  QPainter* P = S->Canvas();
  // AvantX and AvantY are 0 or 1: one pixel more to the left or above covers the grid line that
  // would cut a title spread over several cells.
  const QRect Clip = Cellule.adjusted(-AvantX, -AvantY, 0, 0);
  P->save();
  P->setClipRect(Clip, Qt::IntersectClip);
  // The background is filled again because the widened clip includes that grid line; the text then
  // goes over it. The clip keeps each cell from painting outside its own part.
  P->fillRect(Clip, P->brush());
  S->EcrireTexte(Texte, Zone, 2, 1, true);
  P->restore();
}

}  // namespace

// --- the table --------------------------------------------------------------------------------

TTableSejourVente::TTableSejourVente(TComposant* AOwner) : TTableSejour(AOwner, false) {
  IndexCourant = IndexPremiereNuit;
}

// The sale is kept by its Id, 0 for none, and looked up again at each use, so the table holds no
// pointer to a sale that may have gone from the base.
void TTableSejourVente::SetVente(TVente* AVente) {
  IdVente = AVente ? AVente->Id : 0;
  Actualiser();
}

TVente* TTableSejourVente::Vente() const {
  const TKOVABase* B = BaseCourante();
  return B && IdVente ? B->TableVente->VenteParId(IdVente) : nullptr;
}

// The selection is cleared before the contents, then taken back from the base for the stays found.
// If the sale no longer exists, the table stays empty.
void TTableSejourVente::Actualiser() {
  ViderSelection();
  Vider();
  const TVente* V = Vente();
  const TKOVABase* B = BaseCourante();
  if (!V || !B) return;
  V->PourChaqueSejour(nullptr, AjouterSejourListe, this);
  for (const TKOVAArticle* a : Articles)
    if (B->TableSejour->EstSelectionne(a->Id)) Selectionner(a->Id);
}

// --- arrows -------------------------------------------------------------------------------------

bool FlecheSejourActive(const TSejour& S, int Colonne, bool Bas, bool Verrouillee) {
  if (Verrouillee) return false;
  // Down means earlier or fewer, up means later or more; for the dates the stay itself decides
  // what is possible. At arrival index 47 only down is open, at 0 only up.
  switch (Colonne) {
    case chArrivee: return Bas ? S.PeutAvancerArrivee() : S.PeutRetarderArrivee();
    case chDepart: return Bas ? S.PeutAvancerDepart() : S.PeutReculerDepart();
    // Persons have no upper limit here; down stops at zero.
    case chAdultes: return !Bas || S.NbAdultes() > 0;
    case chEnfants: return !Bas || S.NbEnfants() > 0;
    case chOfferts: return !Bas || S.NbOfferts() > 0;
    case chHeure: return Bas ? S.IndexHeureArrivee > 0 : S.IndexHeureArrivee < DernierIndexHeure;
    default: return false;
  }
}

// --- the page -----------------------------------------------------------------------------------

TFicheSelectionSejourHebergement::TFicheSelectionSejourHebergement(QWidget* AOwner)
    : QWidget(AOwner), Table(std::make_unique<TTableSejourVente>()) {
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal->hide();
  // The first column's width depends on the panel's, so its resize events are watched through
  // eventFilter.
  PanelPrincipal->installEventFilter(this);

  PanelTitreAffichage = TitrePanneau(PanelPrincipal, " Liste des séjours :");
  ListeHebergement = new TKOVAListe(PanelPrincipal);
  ListeHebergement->GenreSelection = TKOVAListe::Sel_MultiLigne;
  // The lists' font.
  ListeHebergement->setFont(QFont(QStringLiteral("Arial"), 8));
  ListeHebergement->SetHauteurLigneDefaut(20);
  ListeHebergement->SetScrollBarStyle(sbsVertical);
  ListeHebergement->SurSelection = [this](TKOVAListe*) { ListeHebergementSurSelection(); };
  // The last argument handed on is true for down, unlike the costs page, where true means up.
  ListeHebergement->SurUpDownActif = [this](TKOVAListe*, int C, int L, TypeUpDown S) {
    return ListeHebergementSurUpDownActif(C, L, S == TDown);
  };
  ListeHebergement->SurClickUpDown = [this](TKOVAListe*, int C, int L, TypeUpDown S) {
    ListeHebergementSurClickUpDown(C, L, S == TDown);
  };
  CreerColonnes();
  ListeHebergement->SetTable(Table.get());

  PanelCommande = new QWidget(PanelPrincipal);
  PanelCommande->setFixedHeight(40);
  auto* LC = new QHBoxLayout(PanelCommande);
  LC->setContentsMargins(8, 6, 8, 6);
  // Action is captured by value because the click comes long after this lambda and its parameters
  // are gone. Each call also appends the button to the row, so the order of the calls is the order
  // on screen.
  auto Bouton = [&](const char* Texte, const char* Conseil, void (TFicheSelectionSejourHebergement::*Action)()) {
    auto* B = new TKOVABitBtn(PanelCommande);
    B->setText(U8(Texte));
    B->setToolTip(U8(Conseil));
    B->setFixedSize(200, 26);
    connect(B, &QPushButton::clicked, this, [this, Action] { (this->*Action)(); });
    LC->addWidget(B);
    return B;
  };
  BtnCouleur = Bouton("Couleur des séjours...", "Modifier la couleur des séjours de la vente...",
                      &TFicheSelectionSejourHebergement::BtnCouleurMouseUp);
  LC->addStretch(1);
  BtnAjouter = Bouton("Ajouter un séjour...", "Ajouter un séjour à la vente...",
                      &TFicheSelectionSejourHebergement::BtnAjouterMouseUp);
  BtnEnlever = Bouton("Enlever la sélection...", "Enelver les séjours sélectionnés de la vente...",
                      &TFicheSelectionSejourHebergement::BtnEnleverMouseUp);
  BtnConfirmer = Bouton("Confirmer la présence", "Confirmer la présence de tous les séjours.",
                        &TFicheSelectionSejourHebergement::BtnConfirmerMouseUp);
  ColorDialogFacture = new QColorDialog(this);

  auto* L = new QVBoxLayout(PanelPrincipal);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  PanelTitreAffichage->setFixedHeight(26);
  L->addWidget(PanelTitreAffichage);
  L->addWidget(ListeHebergement, 1);
  L->addWidget(PanelCommande);
}

// The list must let go of the table first: Table is destroyed right after this body, while the
// list, a child widget, is deleted later by the QWidget destructor and would still point to it.
TFicheSelectionSejourHebergement::~TFicheSelectionSejourHebergement() { ListeHebergement->SetTable(nullptr); }

void TFicheSelectionSejourHebergement::CreerColonnes() {
  ListeHebergement->SupprimerColonnes();
  for (int c = 0; c < NombreColonnesHebergement; ++c) {
    const TEnteteHebergement& E = Entetes[c];
    TEditionColonne Modification;
    // The booking date (asked in a dialog) and the presence tick edit
    // nothing in place.
    const bool Commande = c == chReservation || c == chPresence;
    if (Commande)
      Modification = [this, c](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        // Clearing Continuer keeps the grid from opening an in-place editor; the click acts as a
        // command on the row instead.
        Continuer = false;
        if (c == chReservation)
          ModifierReservation(Ligne);
        else
          ModifierPresence(Ligne);
      };
    TColonne* Col = ListeHebergement->AjouterColonne(
        U8(E.Titre), U8(E.SousTitre), E.Largeur, E.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {},
        std::move(Modification));
    Col->AvecUpDown = AvecFleches(c) ? 1 : 0;
    if (Commande) MarquerColonneCommande(ListeHebergement, Col);
  }
  // The two fixed rows are the header; SejourLigne and DessinerCellule add them back to turn a
  // data row into a list row.
  ListeHebergement->SetNombreLignesFixes(2);
}

void TFicheSelectionSejourHebergement::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  Table->SetVente(Vente);
  // The lock as the editor last saw it.
  Verrouillee = Vente && Vente->Verrouillee != 0;
  // When the editor is open its own flag replaces the sale's, even if the two differ; otherwise
  // the value just read from the sale stands.
  if (TFicheMere* M = TFicheMere::Instance())
    if (auto* E = qobject_cast<TFicheSelectionSejour*>(M->FicheSelectionSejour.data())) Verrouillee = E->Verrouillee;
  ActualiserPage();
}

// In-place editing and the three buttons that change stays follow the lock. The colour button does
// not: it only needs a sale.
void TFicheSelectionSejourHebergement::ActualiserPage() {
  ListeHebergement->Options = Verrouillee ? 0 : OG_Modification;
  ListeHebergement->Actualiser(true);
  BtnEnlever->setEnabled(Vente && !Verrouillee && Table->NombreSelectionnes() > 0);
  BtnAjouter->setEnabled(Vente && !Verrouillee);
  BtnConfirmer->setEnabled(Vente && !Verrouillee);
  BtnCouleur->setEnabled(Vente != nullptr);
}

// Returns nullptr when the row holds no stay, which the callers test before using it.
TSejour* TFicheSelectionSejourHebergement::SejourLigne(int Ligne) const {
  return static_cast<TSejour*>(ListeHebergement->ArticleLigne(Ligne + ListeHebergement->NombreLignesFixes()));
}

// The stays are gathered before the page is refreshed, since a handler may have added, removed or
// replaced some; the event goes last, when the page is consistent.
void TFicheSelectionSejourHebergement::Modifie() {
  Table->Actualiser();
  ActualiserPage();
  if (SurModification) SurModification(this);
}

// --- the list -------------------------------------------------------------------------------------

void TFicheSelectionSejourHebergement::ListeHebergementSurSelection() {
  // The rows chosen are the stays selected in the base.
  if (TKOVABase* B = BaseCourante())
    for (const TKOVAArticle* a : Table->Articles) {
      // Only this sale's stays are touched, so stays of other sales selected in the base remain
      // selected.
      if (Table->EstSelectionne(a->Id))
        B->TableSejour->Selectionner(a->Id);
      else
        B->TableSejour->Deselectionner(a->Id);
    }
  BtnEnlever->setEnabled(Vente && !Verrouillee && Table->NombreSelectionnes() > 0);
}

bool TFicheSelectionSejourHebergement::ListeHebergementSurUpDownActif(int Colonne, int Ligne, bool Bas) {
  const TSejour* S = SejourLigne(Ligne);
  return S && FlecheSejourActive(*S, Colonne, Bas, Verrouillee);
}

void TFicheSelectionSejourHebergement::ListeHebergementSurClickUpDown(int Colonne, int Ligne, bool Bas) {
  TSejour* S = SejourLigne(Ligne);
  TKOVABase* B = BaseCourante();
  // The arrow is tested again with the rule that enabled it, so a click on a disabled arrow or a
  // locked sale changes nothing.
  if (!S || !B || !FlecheSejourActive(*S, Colonne, Bas, Verrouillee)) return;
  const int Pas = Bas ? -1 : 1;
  switch (Colonne) {
    // Offered persons and the arrival time are written on the stay itself, without going through
    // SejourModifiable as the nights and other persons do.
    case chOfferts:
      if (Bas)
        S->RetirerOffert();
      else
        S->AjouterOffert();
      break;
    case chHeure: S->IndexHeureArrivee += Pas; break;
    default: {
      // The nights and the persons change on the invoice the sale may
      // change (a validated one is re-issued first).
      TSejour* M = SejourModifiable(*B, *S);
      // The stay returned may be another object than S, so everything below works on M. A null
      // result leaves the stay unchanged and sends no event.
      if (!M) return;
      TTableSejour& T = *B->TableSejour;
      if (Colonne == chArrivee) T.ChangerPremiereNuit(M, M->PremiereNuit() + Pas);
      // The nights are what is stored: if the last night is the 14th, the column shows departure
      // on the 15th, and the up arrow makes the last night the 15th and the departure the 16th.
      if (Colonne == chDepart) T.ChangerDerniereNuit(M, M->DerniereNuit() + Pas);
      if (Colonne == chAdultes) T.SetNbAdultes(M, std::max(0, M->NbAdultes() + Pas));
      if (Colonne == chEnfants) T.SetNbEnfants(M, std::max(0, M->NbEnfants() + Pas));
      if (M != S) Table->SetVente(Vente);
    }
  }
  Modifie();
}

void TFicheSelectionSejourHebergement::ModifierReservation(int Ligne) {
  TSejour* S = SejourLigne(Ligne);
  const TKOVABase* B = BaseCourante();
  if (!S || !B || Verrouillee) return;
  // The dialog works on a copy, limited to the base's first and last days, so cancelling leaves
  // the stay's date alone.
  TJour Jour = S->DateReservation;
  // The date it has, validated again, writes nothing.
  if (!SaisirDate("Date réservation : ", Jour, B->PremierJour(), B->DernierJour()) || Jour == S->DateReservation)
    return;
  S->DateReservation = Jour;
  Modifie();
}

void TFicheSelectionSejourHebergement::ModifierPresence(int Ligne) {
  TSejour* S = SejourLigne(Ligne);
  if (!S || Verrouillee) return;
  // Any nonzero value counts as confirmed and toggles to 0; 0 becomes 1.
  S->Confirme = S->Confirme ? 0 : 1;
  Modifie();
}

// --- buttons ------------------------------------------------------------------------------------

void TFicheSelectionSejourHebergement::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!Vente || !B || Verrouillee) return;
  TJour Premiere = Vente->PremiereNuit(), Derniere = Vente->DerniereNuit();
  std::vector<THebergement*> Unites;
  if (SelectionnerHebergementsLibres(Premiere, Derniere, Unites) && !Unites.empty()) {
    // Each unit chosen gives one stay over the sale's nights. A new stay is selected in the base
    // before Modifie, whose rebuild then shows it selected in the list; a unit whose stay could
    // not be added is skipped.
    for (THebergement* H : Unites)
      if (TSejour* S = Vente->AjouterSejour(Premiere, Derniere, H)) B->TableSejour->Selectionner(S->Id);
    Modifie();
    return;
  }
  // A cancelled or empty choice just refreshes the page; nothing changed, so no event is sent.
  ActualiserPage();
}

void TFicheSelectionSejourHebergement::BtnEnleverMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!Vente || !B || Verrouillee || Table->NombreSelectionnes() == 0) return;
  if (!DemanderConfirmation("Voulez vous enlever les réservations sélectionnées ?")) return;
  // The Ids are copied because removing stays may alter the selection while the loop runs.
  const std::vector<int32_t> Ids = Table->Selection.Valeurs;
  for (int32_t Id : Ids) {
    // Each stay is looked up afresh, as an earlier turn may have changed the base; one that is
    // gone, or that SejourModifiable refuses, is passed over and the others still go.
    TSejour* S = B->TableSejour->ChercherParId(Id);
    if (TSejour* M = S ? SejourModifiable(*B, *S) : nullptr) B->TableSejour->SupprimerSejour(M, false, false);
  }
  Modifie();
}

void TFicheSelectionSejourHebergement::BtnConfirmerMouseUp() {
  if (!Vente || Verrouillee) return;
  // The button works as a switch: with presences 1, 1, 0 it sets all to 1, and a second click sets
  // all to 0. The start value makes an empty list count as not all confirmed, so it writes 1.
  bool Tous = Table->Nombre() > 0;
  for (const TKOVAArticle* a : Table->Articles) Tous = Tous && static_cast<const TSejour*>(a)->Confirme != 0;
  // Every stay of every invoice of the sale follows.
  uint8_t Valeur = Tous ? 0 : 1;
  Vente->PourChaqueSejourToutesFactures(nullptr, ConfirmerSejour, &Valeur);
  Modifie();
}

void TFicheSelectionSejourHebergement::BtnCouleurMouseUp() {
  if (!Vente) return;
  const QColor Ouverte = VersQColor(static_cast<TCouleur>(Vente->Couleur));
  // The dialog is kept between uses, so its colour is set again each time to the sale's.
  ColorDialogFacture->setCurrentColor(Ouverte);
  if (ColorDialogFacture->exec() != QDialog::Accepted) return;
  const QColor C = ColorDialogFacture->selectedColor();
  // The colour the dialog opened on, validated as it is, writes nothing
  // (a sale without a colour keeps none).
  if (!C.isValid() || DepuisQColor(C) == clNone || C.rgb() == Ouverte.rgb()) return;
  Vente->Couleur = static_cast<int32_t>(DepuisQColor(C));
  Modifie();
}

// The other columns add up to 622. With a panel 1000 wide and a bevel of 1, the unit name gets
// 1000 - 2 - 622 - 4 = 372; below a panel width of 688 it stays at 60 and the columns exceed the
// panel.
void TFicheSelectionSejourHebergement::PanelPrincipalResize() {
  int Autres = 0;
  for (int c = 0; c < NombreColonnesHebergement; ++c)
    if (c != chHebergement) Autres += Entetes[c].Largeur;
  const int Largeur = PanelPrincipal->width() - 2 * ListeHebergement->BevelWidth - Autres - 4;
  ListeHebergement->SetLargeurColonne(chHebergement, std::max(60, Largeur));
}

bool TFicheSelectionSejourHebergement::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

// --- painting -----------------------------------------------------------------------------------

void TFicheSelectionSejourHebergement::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  if (Colonne < 0 || Colonne >= NombreColonnesHebergement) return;
  const TEnteteHebergement& E = Entetes[Colonne];
  const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
  // The header is painted one row at a time, yet both rows must compute the same rectangle. With
  // rows of 20, row 0 at top 0 and row 1 at top 20 both give top 0 and height 39.
  const QRect DeuxLignes(Rect.left(), Ligne == 0 ? Rect.top() : Rect.top() - H0, Rect.width(), H0 + H1 - 1);
  if (Colonne == chCouleur) {
    QPainter* P = S->Canvas();
    P->save();
    // The second row's clip starts one pixel higher to cover the line between the rows, so the two
    // halves of the image join.
    P->setClipRect(Rect.adjusted(0, Ligne == 0 ? 0 : -1, 0, 0), Qt::IntersectClip);
    P->fillRect(Rect.adjusted(0, Ligne == 0 ? 0 : -1, 0, 0), P->brush());
    const QPixmap Image = GlypheAffichage(&TFicheAffichage::GlyphPalette, "PALETTE");
    S->DessinerImage(Image, CentrerImage(DeuxLignes, Image.size()), false);
    P->restore();
    return;
  }
  // Without a subtitle the title is centred over both rows, each row painting its half.
  if (*E.SousTitre == 0) {
    EcrireEntete(S, U8(E.Titre), Rect, DeuxLignes, 0, Ligne == 0 ? 0 : 1);
    return;
  }
  if (Ligne != 0) {
    S->EcrireTexte(U8(E.SousTitre), Rect, 2, 1, true);
    return;
  }
  // The three occupation columns share one title: each cell draws it over the whole span and shows
  // its own slice. This needs chAdultes to chOfferts to stay adjacent and in order.
  if (Colonne >= chAdultes && Colonne <= chOfferts) {
    EcrireEntete(S, U8(E.Titre), Rect, S->RectangleColonnes(Rect, chAdultes, chOfferts), Colonne > chAdultes ? 1 : 0,
                 0);
    return;
  }
  S->EcrireTexte(U8(E.Titre), Rect, 2, 1, true);
}

// The result is UTF-8, as DessinerCellule reads it with fromStdString, hence the conversion of the
// unit's name from code page 1252. Departure is the day after the last night, and a booking date
// of 0 gives an empty text. The colour and presence columns, which are drawn, fall to the default.
std::string TexteCelluleSejour(const TSejour& S, int Colonne) {
  switch (Colonne) {
    case chHebergement: return Cp1252VersUtf8(S.NomHebergement());
    case chArrivee: return DateCourte(S.PremiereNuit());
    case chDepart: return DateCourte(S.DerniereNuit() + 1);
    case chNuits: return std::to_string(S.NbNuits());
    case chAdultes: return std::to_string(S.NbAdultes());
    case chEnfants: return std::to_string(S.NbEnfants());
    case chOfferts: return std::to_string(S.NbOfferts());
    case chHeure: return LibelleDemiHeure(S.IndexHeureArrivee);
    case chReservation: return S.DateReservation > 0 ? DateCourte(S.DateReservation) : std::string();
    default: return {};
  }
}

void TFicheSelectionSejourHebergement::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* Sejour = static_cast<const TSejour*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  QPainter* P = S->Canvas();
  if (!Sejour || !P) return;
  switch (Colonne) {
    case chCouleur: {
      const QColor C = VersQColor(static_cast<TCouleur>(Sejour->Couleur()));
      // A stay whose colour does not convert to a valid one is painted white; the inset of 2
      // leaves a margin around the swatch.
      P->fillRect(Rect.adjusted(2, 2, -2, -2), C.isValid() ? C : QColor(Qt::white));
      break;
    }
    case chPresence: {
      const QPixmap G = Sejour->Confirme ? GlypheAffichage(&TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE")
                                         : GlypheAffichage(&TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
      S->DessinerImage(G, CentrerImage(Rect, G.size()), false);
      break;
    }
    default: {
      // Numbers to the right, texts to the left.
      const bool Nombre = Colonne == chNuits || (Colonne >= chAdultes && Colonne <= chOfferts);
      S->EcrireTexte(QString::fromStdString(TexteCelluleSejour(*Sejour, Colonne)),
                     Rect.adjusted(Colonne == chHebergement ? 4 : 0, 0, 0, 0), Nombre ? 1 : 0, 1, true);
    }
  }
}

// --- the page's place -----------------------------------------------------------------------------
void AfficherSelectionSejourHebergement(QWidget* Panneau) { AfficherPage(PageHebergement, Panneau); }

void LibererSelectionSejourHebergement() { LibererPage(PageHebergement); }

TFicheSelectionSejourHebergement* FicheSelectionSejourHebergement() { return PageAffichee<TFicheSelectionSejourHebergement>(PageHebergement); }

void InstallerPageHebergement(TServicesEcrans& Services, TPagesVente& Pages) {
  // Returns false when the choice is cancelled or empty, before any sale is created; otherwise the
  // result is that of AjouterVenteSejour.
  Services.NouvelleReservation = [](TJour PremiereNuit, TJour DerniereNuit) {
    std::vector<THebergement*> Unites;
    if (!SelectionnerHebergementsLibres(PremiereNuit, DerniereNuit, Unites) || Unites.empty()) return false;
    return AjouterVenteSejour(Unites, PremiereNuit, DerniereNuit);
  };
  TPageEditeur<TFicheSelectionSejourHebergement> P;
  P.SetVente = [](TFicheSelectionSejourHebergement& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    // The callback is put in place before the sale is set, so the page never shows a sale while
    // still reporting to an earlier listener.
    F.SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  // The slot must be PageHebergement, the same index the show, free and find functions above use.
  Pages.Pages[PageHebergement] = PageEditeur(std::move(P));
}

/*
 * Shows the agenda: on the left a calendar, display options and the entries of the current day, on
 * the right one box per day, 7 or 42 of them according to the zoom. The date, zoom and options
 * live in the main form; the commands change them there or edit the events, then Reconstruire
 * refills the day tables in Agenda and hands them back to the lists. The lists merely refer to
 * those tables, so they must be detached before each refill and before the form goes. The boxes
 * are laid out when their panel is resized or the zoom changes.
 */
#include "planning/PlanningAgenda.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/AffEvenement.h"
#include "model/Evenement.h"
#include "model/KOVABase.h"
#include "planning/DispositionAgenda.h"
#include "planning/GlyphesPlanning.h"
#include "planning/ListeEvenement.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisieEvenement.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagAgenda = 20300000;

constexpr int LargeurGauche = 260;
constexpr int HauteurCalendrier = 180;
constexpr int HauteurLigne = 20;
constexpr TCouleur CouleurEvenement = 0xA4C1FFu;
// The position of a label is the number passed to Option, so the order here must follow the cases
// there.
const char* const LibellesOptions[] = {"occupation des hébergements", "autres plannings", "les rendez-vous"};

bool Semaine() {
  const TFicheMere* M = TFicheMere::Instance();
  return M && M->ZoomReduit == 1;
}
// Gives the address of the byte in the main form, so the caller can read or flip the option in
// place. Null means no main form or an unknown number, and callers test for it.
uint8_t* Option(int Tag) {
  TFicheMere* M = TFicheMere::Instance();
  if (!M) return nullptr;
  switch (Tag) {
    case 0: return &M->AgendaOccupation;
    case 1: return &M->AgendaAutresPlannings;
    case 2: return &M->AgendaRendezVous;
    default: return nullptr;
  }
}

// Cell painters count rows from the first one under the header, while ArticleLigne counts the
// fixed rows too: with one fixed row, row 0 here is row 1 there. The cast holds because this form
// gives its lists only TTableAffEvenement tables.
const TAffEvenement* LigneDe(TKOVAListe* S, int Ligne) {
  return static_cast<const TAffEvenement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
}

}  // namespace

void DessinerLigneAgenda(TKOVAListe* S, const QRect& R, const TAffEvenement& L) {
  QPainter* P = S->Canvas();
  if (!P) return;
  const TCouleur Couleur = static_cast<TCouleur>(L.Couleur);
  // The square is as wide as HauteurLigne, or less in a narrower cell, and the text starts 2
  // pixels after it: in a cell 200 wide the square takes 20 and the text zone begins at 22.
  const QRect Carre(R.left(), R.top(), std::min(HauteurLigne, R.width()), R.height());
  const QRect Texte = R.adjusted(Carre.width() + 2, 0, 0, 0);
  P->save();
  switch (L.Genre) {
    case TAffEvenement::GenreHebergement:
      P->fillRect(R, Qt::white);
      if (L.Marques != 0) {
        // A night of a stay: the unit's square, hatched while the stay is
        // not confirmed, then the guest between its arrival and departure
        // marks.
        if (L.Confirme)
          P->fillRect(Carre, VersQColor(Couleur));
        else
          S->HachurerCellule(Carre, Couleur, 6, 2);
        // The marks tell where this night falls in the stay: with both, the text reads "< name >";
        // with the arrival alone, "< name ..."; with neither, "... name ...".
        const QString Avant =
            (L.Marques & TAffEvenement::MarqueArrivee) ? QStringLiteral("< ") : QStringLiteral("... ");
        const QString Apres =
            (L.Marques & TAffEvenement::MarqueDerniereNuit) ? QStringLiteral(" >") : QStringLiteral(" ...");
        P->setPen(Qt::black);
        S->EcrireTexte(Avant + VersQString(L.Libelle) + Apres, Texte, 2, 1, true);
      } else {
        P->fillRect(Carre, VersQColor(Couleur));
        QFont F = P->font();
        F.setPointSize(8);
        F.setItalic(true);
        P->setFont(F);
        P->setPen(Qt::black);
        S->EcrireTexte(VersQString(L.Libelle), Texte, 0, 1, true);
      }
      break;
    case TAffEvenement::GenrePrestation:
      P->fillRect(R, VersQColor(Couleur));
      P->setPen(VersQColor(CouleurTexteContraste(Couleur)));
      S->EcrireTexte(VersQString(L.Libelle), R, 0, 1, true);
      break;
    default:
      P->fillRect(R, VersQColor(CouleurEvenement));
      P->setPen(Qt::black);
      S->EcrireTexte(VersQString(L.Libelle), R, 0, 1, true);
      break;
  }
  if (L.EstSelectionne()) {
    P->setPen(QPen(VersQColor(clNavy), 2));
    P->setBrush(Qt::NoBrush);
    // The frame is drawn one pixel in because a pen 2 wide spreads to both sides of its line and
    // would otherwise spill out of the cell.
    P->drawRect(R.adjusted(1, 1, -1, -1));
  }
  P->restore();
}

// --- the screen ---------------------------------------------------------------------------------

TFichePlanningAgenda::TFichePlanningAgenda(QWidget* AOwner) : QWidget(AOwner) {
  setWindowTitle(U8("Agenda : "));
  Agenda = std::make_unique<TTableAgenda>();
  CreerComposants();
  Actualiser();
}

// Agenda is a member, so it is destroyed before the QWidget base deletes the child lists; without
// this they would still refer to tables already gone.
TFichePlanningAgenda::~TFichePlanningAgenda() {
  // The lists let go of the day tables before they go.
  ListeEvenement->SetTable(nullptr);
  for (TKOVAListe* B : Boites) B->SetTable(nullptr);
}

// Takes the main form's date, or today when that is 0 or there is no main form, then brings it
// within the open base's period. The upper bound is raised to at least the first day because
// std::clamp requires ordered bounds. The result is not written back to the main form.
TJour TFichePlanningAgenda::DatePlanning() const {
  const TFicheMere* M = TFicheMere::Instance();
  TJour J = M ? M->DatePlanning : 0;
  if (J == 0) J = Aujourdhui();
  if (const TKOVABase* B = BaseOuverte()) J = std::clamp(J, B->PremierJour(), std::max(B->PremierJour(), B->DernierJour()));
  return J;
}

void TFichePlanningAgenda::CreerComposants() {
  setFont(QFont(QStringLiteral("Arial"), 9));
  FondBlanc(this);

  PanelGauche = new QWidget(this);
  Calendrier1 = new QCalendarWidget(PanelGauche);
  Calendrier1->setObjectName(QStringLiteral("Calendrier1"));
  Calendrier1->setGridVisible(false);
  Calendrier1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendrier1->setLocale(QLocale(QLocale::French, QLocale::France));
  connect(Calendrier1, &QCalendarWidget::clicked, this, [this] { Calendrier1Click(); });
  for (int t = 0; t < 3; ++t) {
    auto* C = new QCheckBox(U8(LibellesOptions[t]), PanelGauche);
    C->setProperty("Tag", t);
    C->installEventFilter(this);
    // The space bar on the focused box; the mouse acts at its release.
    connect(C, &QCheckBox::clicked, this, [this, t] { CBAffichageMouseUp(t); });
    CBAffichage.push_back(C);
  }
  auto Zoom = [this](const char* Glyphe, const char* Conseil) {
    auto* B = new TKOVASpeedButton(PanelGauche);
    B->setFixedSize(28, 28);
    B->SetFlat(true);
    B->SetGlyph(GlyphePlanning(QString::fromLatin1(Glyphe)));
    B->setToolTip(U8(Conseil));
    connect(B, &QAbstractButton::clicked, this, [this] { BtnZoomMouseUp(); });
    return B;
  };
  BtnZoomPlus = Zoom("ZOOM_PLUS", "Agrandir le zoom");
  BtnZoomMoins = Zoom("ZOOM_MOINS", "Réduire le zoom");

  ListeEvenement = new TKOVAListe(PanelGauche);
  ListeEvenement->setObjectName(QStringLiteral("ListeEvenement"));
  ListeEvenement->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeEvenement->SetScrollBarStyle(sbsVertical);
  ListeEvenement->SupprimerColonnes();
  ListeEvenement->AjouterColonne(
      QString(), QString(), LargeurGauche, LargeurGauche, 0,
      [this](TKOVAListe* S, const QRect& R, int, int) {
        S->EcrireTexte(U8(DateLongueAgenda(Agenda->Date)), R, 2, 1, true);
      },
      {},
      [](TKOVAListe* S, const QRect& R, int, int Ligne) {
        if (const TAffEvenement* L = LigneDe(S, Ligne)) DessinerLigneAgenda(S, R, *L);
      },
      {}, {}, {});
  ListeEvenement->SetNombreLignesFixes(1);
  ListeEvenement->SurSelection = [this](TKOVAListe*) { ActualiserInterface(); };

  auto Bouton = [this](const char* Texte, const char* Conseil) {
    auto* B = new TKOVABitBtn(PanelGauche);
    B->setText(U8(Texte));
    if (Conseil) B->setToolTip(U8(Conseil));
    B->setFixedHeight(24);
    return B;
  };
  BtnAjouter = Bouton("Ajouter...", "Ajouter une rendez vous");
  BtnModifier = Bouton("Modifier...", nullptr);
  BtnSupprimer = Bouton("Supprimer", nullptr);
  BtnHistorique = Bouton("Historique...", nullptr);
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  connect(BtnHistorique, &QPushButton::clicked, this, [this] { BtnHistoriqueMouseUp(); });

  PanelAffichage = new QWidget(this);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  PanelAffichage->installEventFilter(this);
  CreerBoites();
}

// Replaces the boxes by 7 or 42 new ones that have neither table nor position yet: Reconstruire
// must follow to fill them, and RetaillerPlanningAgenda to place them when no resize of the panel
// is coming.
void TFichePlanningAgenda::CreerBoites() {
  for (TKOVAListe* B : Boites) {
    B->SetTable(nullptr);
    delete B;
  }
  Boites.clear();
  const int Nombre = Semaine() ? 7 : 42;
  for (int i = 0; i < Nombre; ++i) {
    auto* B = new TKOVAListe(PanelAffichage);
    B->setObjectName(QStringLiteral("Boite%1").arg(i));
    B->setProperty("Tag", i);
    B->GenreSelection = TKOVAListe::Sel_Nulle;
    // The rows that the box cannot hold are reached by scrolling it.
    B->SetScrollBarStyle(sbsVertical);
    B->SetColor(Qt::white);
    B->SupprimerColonnes();
    B->AjouterColonne(
        QString(), QString(), 100, 100, 0,
        [this, i](TKOVAListe* S, const QRect& R, int, int) {
          QPainter* P = S->Canvas();
          if (!P) return;
          // The box of the planning's date stands out in blue.
          const TJour Jour = static_cast<TJour>(int64_t(Agenda->PremierJour) + i);
          const bool Courant = Jour == Agenda->Date;
          P->save();
          P->fillRect(R, VersQColor(Courant ? clBlue : clBtnFace));
          P->setPen(Courant ? Qt::white : Qt::black);
          S->EcrireTexte(U8(EnteteBoiteAgenda(Jour)), R, 0, 1, true);
          P->restore();
        },
        {},
        [](TKOVAListe* S, const QRect& R, int, int Ligne) {
          if (const TAffEvenement* L = LigneDe(S, Ligne)) DessinerLigneAgenda(S, R, *L);
        },
        {}, {}, {});
    B->SetNombreLignesFixes(1);
    B->SetHauteurLigneDefaut(HauteurLigne);
    B->show();
    Boites.push_back(B);
  }
}

// The common end of the commands. The date and the first day shown must both be in Agenda before
// Remplir runs. Line pointers obtained before this call must not be used after it, since the
// tables holding them are made again.
void TFichePlanningAgenda::Reconstruire(bool Modifie) {
  // The day tables are made again: the lists let go of them first.
  ListeEvenement->SetTable(nullptr);
  for (TKOVAListe* B : Boites) B->SetTable(nullptr);
  const TJour Jour = DatePlanning();
  Agenda->Date = Jour;
  Agenda->PremierJour = TTableAgenda::PremierJourAffiche(Jour);
  Agenda->Remplir();
  for (size_t i = 0; i < Boites.size(); ++i) {
    TTableAffEvenement* T = Agenda->JourSelonIndex(static_cast<int>(i));
    if (T) T->IndexCourant = TTableAffEvenement::IndexAffichage;
    Boites[i]->SetTable(T);
  }
  // The left list shares the table of the current day's box, so a line selected in the list is
  // framed in the box too once ActualiserInterface refreshes it.
  if (TTableAffEvenement* T = Agenda->JourSelonIndex(Agenda->IndexJourCourant())) ListeEvenement->SetTable(T);
  if (Modifie)
    if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
  ActualiserInterface();
}

void TFichePlanningAgenda::Actualiser() { Reconstruire(false); }

void TFichePlanningAgenda::ActualiserInterface() {
  const TFicheMere* M = TFicheMere::Instance();
  BtnZoomPlus->setEnabled(M && M->ZoomReduit == 1);
  BtnZoomMoins->setEnabled(M && M->ZoomReduit == 0);
  for (int t = 0; t < static_cast<int>(CBAffichage.size()); ++t) {
    const uint8_t* O = Option(t);
    // The box follows the option rather than its own state. setChecked does not emit clicked, so
    // this does not come back into CBAffichageMouseUp.
    CBAffichage[static_cast<size_t>(t)]->setChecked(O && *O != 0);
  }
  const TJour Jour = Agenda->Date;
  if (const TKOVABase* B = BaseOuverte()) {
    // The limits come before the selection because QCalendarWidget keeps the selected date within
    // them; under earlier limits the new date could be refused.
    Calendrier1->setMinimumDate(VersQDate(B->PremierJour()));
    Calendrier1->setMaximumDate(VersQDate(B->DernierJour()));
  }
  Calendrier1->setSelectedDate(VersQDate(Jour));
  for (TKOVAListe* B : Boites) B->Actualiser(false);
  AjusterColonnes();
  ListeEvenement->Actualiser(false);
  const bool Evenement = LigneEvenementChoisie() != nullptr;
  BtnModifier->setEnabled(Evenement);
  BtnSupprimer->setEnabled(Evenement);
  BtnAjouter->setEnabled(BaseOuverte() != nullptr);
}

// Gives the first selected line only when it is an event. A stay or a service gives null, which
// keeps Modifier and Supprimer disabled, as does an empty selection.
TAffEvenement* TFichePlanningAgenda::LigneEvenementChoisie() const {
  const auto* T = static_cast<const TTableAffEvenement*>(ListeEvenement->Table);
  TAffEvenement* L = T ? T->LigneSelectionnee(0) : nullptr;
  return L && L->Genre == TAffEvenement::GenreEvenement ? L : nullptr;
}

// --- commands -----------------------------------------------------------------------------------

void TFichePlanningAgenda::Calendrier1Click() {
  const TJour Jour = DepuisQDate(Calendrier1->selectedDate());
  if (Jour == Agenda->Date) return;
  // The new date goes to the main form because Reconstruire reads it back from there through
  // DatePlanning(); a date put only in Agenda would be overwritten.
  if (TFicheMere* M = TFicheMere::Instance()) M->DatePlanning = Jour;
  Reconstruire(false);
}

void TFichePlanningAgenda::BtnAjouterMouseUp() {
  if (SaisirEvenement(Agenda->Date)) Reconstruire(true);
}

void TFichePlanningAgenda::BtnModifierMouseUp() {
  const TAffEvenement* L = LigneEvenementChoisie();
  if (TEvenement* E = L ? L->Evenement() : nullptr; E && ModifierEvenement(E)) Reconstruire(true);
}

void TFichePlanningAgenda::BtnSupprimerMouseUp() {
  const TAffEvenement* L = LigneEvenementChoisie();
  TEvenement* E = L ? L->Evenement() : nullptr;
  TKOVABase* B = BaseOuverte();
  if (!E || !B || !DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  B->TableEvenement->SupprimerEvenement(E);
  Reconstruire(true);
}

void TFichePlanningAgenda::BtnHistoriqueMouseUp() {
  ListerEvenements(nullptr);
  // The rebuild is unconditional: nothing here tells whether events were changed in that window.
  Reconstruire(false);
}

void TFichePlanningAgenda::BtnZoomMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M) return;
  M->ZoomReduit = M->ZoomReduit ? 0 : 1;
  PanelAffichage->hide();
  CreerBoites();
  Reconstruire(false);
  // The new boxes have no position and the panel keeps its size, so no resize event would place
  // them. Inside the class this name means the method, not the free function that goes through the
  // table of views.
  RetaillerPlanningAgenda();
  PanelAffichage->show();
}

void TFichePlanningAgenda::CBAffichageMouseUp(int Tag) {
  uint8_t* O = Option(Tag);
  if (!O) return;
  *O = *O ? 0 : 1;
  Reconstruire(false);
}

// --- layout -------------------------------------------------------------------------------------

void TFichePlanningAgenda::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  const int H = height();
  PanelGauche->setGeometry(0, 0, LargeurGauche, H);
  PanelAffichage->setGeometry(LargeurGauche, 0, std::max(0, width() - LargeurGauche), H);
  const int W = LargeurGauche - 4;
  int y = 2;
  Calendrier1->setGeometry(2, y, W, HauteurCalendrier);
  y += HauteurCalendrier + 4;
  for (QCheckBox* C : CBAffichage) {
    C->setGeometry(4, y, W - 70, 20);
    y += 20;
  }
  BtnZoomPlus->move(W - 60, y - 50);
  BtnZoomMoins->move(W - 30, y - 50);
  y += 4;
  const int Boutons = 2 * 26 + 4;
  // With H = 700 the list starts at y = 250 and gets 700 - 250 - 56 = 394 pixels, leaving the
  // button rows at 646 and 672. On a form too low for it, the height stops at 0.
  ListeEvenement->setGeometry(2, y, W, std::max(0, H - y - Boutons));
  ListeEvenement->SetLargeurColonne(0, std::max(20, W - 2 * ListeEvenement->LargeurBordure() - 18));
  const int Demi = (W - 2) / 2;
  const int yb = H - Boutons + 2;
  BtnAjouter->setGeometry(2, yb, Demi, 24);
  BtnModifier->setGeometry(4 + Demi, yb, Demi, 24);
  BtnSupprimer->setGeometry(2, yb + 26, Demi, 24);
  BtnHistorique->setGeometry(4 + Demi, yb + 26, Demi, 24);
}

bool TFichePlanningAgenda::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelAffichage && E->type() == QEvent::Resize && !FMiseEnPage) {
    FMiseEnPage = true;
    RetaillerPlanningAgenda();
    FMiseEnPage = false;
  }
  // A check box changes its option when the button is released over it.
  if (auto* C = qobject_cast<QCheckBox*>(Objet);
      C && std::find(CBAffichage.begin(), CBAffichage.end(), C) != CBAffichage.end()) {
    // Presses and releases are kept from the check box, so Qt neither toggles it nor emits clicked
    // for the mouse. If they went through, the option would be flipped twice, here and through
    // clicked, and end up unchanged.
    if (E->type() == QEvent::MouseButtonRelease) {
      const auto* M = static_cast<QMouseEvent*>(E);
      if (M->button() == Qt::LeftButton && C->rect().contains(M->position().toPoint()))
        CBAffichageMouseUp(C->property("Tag").toInt());
      return true;
    }
    if (E->type() == QEvent::MouseButtonPress || E->type() == QEvent::MouseButtonDblClick) return true;
  }
  return QWidget::eventFilter(Objet, E);
}

void TFichePlanningAgenda::RetaillerPlanningAgenda() {
  if (Boites.empty()) return;
  const int Bordure = Boites.front()->LargeurBordure();
  const TDispositionAgenda D =
      TDispositionAgenda::Calculer(PanelAffichage->width(), PanelAffichage->height(), Bordure, Semaine());
  for (size_t i = 0; i < Boites.size(); ++i) {
    const int n = static_cast<int>(i);
    Boites[i]->setGeometry(D.Gauche(n), D.Haut(n), D.LargeurBoite, D.HauteurBoite);
  }
  AjusterColonnes();
}

// Runs after a refill as well as after a resize, because a box's number of rows decides whether it
// needs a scroll bar and so how wide its column can be.
void TFichePlanningAgenda::AjusterColonnes() {
  if (Boites.empty()) return;
  const TDispositionAgenda D = TDispositionAgenda::Calculer(PanelAffichage->width(), PanelAffichage->height(),
                                                            Boites.front()->LargeurBordure(), Semaine());
  // A box's column: its width less the scroll bar of a box whose rows
  // overflow it.
  for (TKOVAListe* B : Boites) {
    // The order matters: MiseEnPage works out the overflow with the full width set, and only then
    // is the width of a visible bar taken off. Starting again from the full width also gives the
    // space back to a box whose bar has gone.
    B->SetLargeurColonne(0, D.LargeurColonne);
    B->MiseEnPage();
    if (B->BarreVerticaleVisible()) B->SetLargeurColonne(0, std::max(0, D.LargeurColonne - B->BarreVerticale->width()));
    // The day's box is as wide as the column can be: an entry longer is cut
    // and shown whole in its tooltip.
    if (TColonne* C = B->Colonne(0)) C->LargeurLimite = C->Largeur;
  }
}

// --- the view -----------------------------------------------------------------------------------

void RetaillerPlanningAgenda() { TableVues().Retailler(TagAgenda); }

// The member pointers let the table of views refresh and lay out the form without knowing its
// class; the Tag is the one the free RetaillerPlanningAgenda uses, so both must stay the same.
void EnregistrerPlanningAgenda(TTableVues& Table) {
  TEcranVue<TFichePlanningAgenda> E;
  E.Tag = TagAgenda;
  E.Actualiser = &TFichePlanningAgenda::Actualiser;
  E.Retailler = &TFichePlanningAgenda::RetaillerPlanningAgenda;
  EnregistrerEcran(Table, std::move(E));
}

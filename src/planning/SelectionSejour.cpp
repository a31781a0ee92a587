/*
 * Runs the sale editor: a header, a row of page buttons and one page at a time, over the sales
 * selected in the open base. Moving to another sale or page leads to AfficherPage, which frees the
 * old page, builds the wanted one from the PagesVente table and gives it the current sale; the
 * page answers through the events of EvenementsPage. For a new sale the guest form comes first:
 * closing it creates the sale, the editor then opens on it, and a cancel deletes what was made.
 * Page changes and closing wait for a cell edit to end.
 */
#include "planning/SelectionSejour.h"

#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/AffSelectionSejour.h"
#include "planning/SaisieHote.h"
#include "planning/SelectionVente.h"
#include "shell/Evenements.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"

namespace {


// The kit's label at its place, to the right when asked.
QLabel* LibellePlace(QWidget* Parent, const QString& Texte, const QRect& Place, bool Droite = false) {
  QLabel* L = Libelle(Parent, Texte);
  L->setGeometry(Place);
  if (Droite) L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return L;
}

QLabel* PanneauMontant(QWidget* Parent, const QRect& Place) {
  auto* L = new QLabel(Parent);
  L->setGeometry(Place);
  L->setFrameShape(QFrame::Panel);
  L->setFrameShadow(QFrame::Sunken);
  L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L->setFont(PoliceSaisie(13, true));
  // A label does not fill its background by default; without this the grey set below would not
  // show.
  L->setAutoFillBackground(true);
  QPalette Pal = L->palette();
  Pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
  L->setPalette(Pal);
  return L;
}

// A speed button whose OnMouseUp runs Action when released over it. The
// buttons show another page or sale: a cell edit under way ends first
// (what was typed kept) and Action waits until it has returned.
template <class F>
void SurClic(TKOVASpeedButton* B, F Action) {
  // Action and the point are copied into the inner lambda, since it may run after this handler has
  // returned.
  B->OnMouseUp = [B, Action](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && B->rect().contains(X, Y) && B->isEnabled())
      ApresEditionGrille(B, [Action, X, Y] { Action(QPoint(X, Y)); }, B->window());
  };
}

}  // namespace

// --- creation ------------------------------------------------------------------------------------

TFicheSelectionSejour::TFicheSelectionSejour(QWidget* AOwner) : QDialog(AOwner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QString::fromUtf8(TitreEditeurVente));
  setFixedSize(LargeurClient, HauteurClient);
  setFont(PoliceSaisie());
  FondBlanc(this);
  CreerComposants();
  InstallerToucheAide(this, [this] { FormHelp(); });
  if (TFicheMere* M = TFicheMere::Instance()) M->FicheSelectionSejour = this;

  Verrouillee = false;
  ModeModification = false;
  PageCourante = 0;
  // The base decides which page buttons show and which can be pressed. This must come before
  // DisposerBoutons, which shares the width among the buttons left visible.
  if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) {
    const TEtatBoutonsPages Etat = CalculerBoutonsPages(*B);
    for (int i = 0; i < NombrePagesVente; ++i) {
      BoutonsPages[static_cast<size_t>(i)]->setVisible(Etat.Visible[static_cast<size_t>(i)]);
      BoutonsPages[static_cast<size_t>(i)]->setEnabled(Etat.Actif[static_cast<size_t>(i)]);
    }
  }
  VenteModifiee = false;
  // -1 is the index of no sale; with 0 the first AllerAVente(0) would take the sale for the one
  // already shown and display nothing.
  IndexVente = -1;
  VenteCourante = nullptr;
  DisposerBoutons();
}

TFicheSelectionSejour::~TFicheSelectionSejour() {
  // FormClose frees the pages of an editor that was closed on screen; this call also covers one
  // that was never shown, as when the guest form is cancelled.
  LibererPages();
  if (TFicheMere* M = TFicheMere::Instance())
    if (M->FicheSelectionSejour == this) M->FicheSelectionSejour = nullptr;
}

void TFicheSelectionSejour::CreerComposants() {
  auto* Disposition = new QVBoxLayout(this);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);

  PanelTop = PanneauBlanc(this);
  PanelTop->setFixedHeight(116);
  Disposition->addWidget(PanelTop);
  PanelTitre = PanneauBlanc(PanelTop);
  PanelTitre->setGeometry(0, 0, LargeurClient, 58);

  LabelNoVente = LibellePlace(PanelTitre, QString(), QRect(10, 5, 270, 22));
  LabelNoVente->setFont(PoliceSaisie(15, true));
  QPalette Bleu = LabelNoVente->palette();
  Bleu.setColor(QPalette::WindowText, QColor(0x1F, 0x4E, 0x8C));
  LabelNoVente->setPalette(Bleu);
  LabelNomHote = LibellePlace(PanelTitre, QString(), QRect(10, 30, 280, 22));
  LabelNomHote->setFont(PoliceSaisie(15, true));

  LabelDate = LibellePlace(PanelTitre, QStringLiteral("date comptable : "), QRect(296, 5, 136, 22), true);
  DTPVente = CreerChampDate(PanelTitre, nullptr, 0);
  DTPVente->setGeometry(436, 4, 118, 24);
  // AfficherEntete writes this date as well, and EnAffichage keeps that from passing for a user's
  // change, which would mark the sale modified.
  connect(DTPVente, &QDateEdit::dateChanged, this, [this] {
    if (!EnAffichage) DTPVenteChange();
  });
  LabelCalcul = LibellePlace(PanelTitre, QStringLiteral("Montant de la vente : "), QRect(296, 31, 136, 22), true);
  PanelMontantVente = PanneauMontant(PanelTitre, QRect(436, 31, 118, 22));
  LabelPercu = LibellePlace(PanelTitre, QStringLiteral("Montant perçu : "), QRect(558, 31, 112, 22), true);
  PanelMontantPercu = PanneauMontant(PanelTitre, QRect(674, 31, 118, 22));

  auto Navigation = [this](const QString& Glyphe, const QString& Conseil, int Gauche) {
    auto* B = new TKOVASpeedButton(PanelTitre);
    B->SetFlat(true);
    B->SetGlyph(GlypheProgramme(Glyphe));
    B->setToolTip(Conseil);
    B->setGeometry(Gauche, 4, 24, 24);
    return B;
  };
  SbPrecedent = Navigation(QStringLiteral("FLECHEG"), QStringLiteral("Vente précédente"), 586);
  SBListe = Navigation(QStringLiteral("FLECHE_BAS"), QStringLiteral("Liste des ventes sélectionnées"), 612);
  SBSuivant = Navigation(QStringLiteral("FLECHED"), QStringLiteral("Vente suivante"), 638);
  LabelNombre = LibellePlace(PanelTitre, QString(), QRect(666, 5, 70, 22));
  LabelNombre->setFont(PoliceSaisie(13, true));
  SurClic(SbPrecedent, [this](QPoint) { SBPrecedentMouseUp(); });
  SurClic(SBSuivant, [this](QPoint) { SBSuivantMouseUp(); });
  // The click is relative to the button, while the list of sales is placed in screen coordinates.
  SurClic(SBListe, [this](QPoint P) { SBListeMouseUp(SBListe->mapToGlobal(P)); });

  auto Verrou = [this](const QString& Texte, const QString& Glyphe) {
    auto* B = new TKOVABitBtn(PanelTitre);
    B->setText(Texte);
    B->SetGlyph(GlypheProgramme(Glyphe));
    B->setFont(PoliceSaisie(13, true));
    // Both lock buttons sit in the same place; AfficherEntete decides which of them shows.
    B->setGeometry(812, 15, 138, 28);
    // In a dialog a focused push button takes Enter from the default one unless autoDefault is
    // off; Enter is meant for Valider.
    B->setAutoDefault(false);
    return B;
  };
  BtnVerrouiller = Verrou(QStringLiteral("Verrouiller"), QStringLiteral("BMP_VERROU"));
  BtnDeverrouiller = Verrou(QStringLiteral("Déverrouiller"), QStringLiteral("BMP_DEVERROU"));
  connect(BtnVerrouiller, &QPushButton::clicked, this,
          [this] { ApresEditionGrille(this, [this] { BtnVerrouilleMouseUp(); }, this); });
  connect(BtnDeverrouiller, &QPushButton::clicked, this,
          [this] { ApresEditionGrille(this, [this] { BtnDeverrouillerMouseUp(); }, this); });

  PanelBoutonAffichage = PanneauBlanc(PanelTop);
  PanelBoutonAffichage->setGeometry(0, 58, LargeurClient, 58);
  // The order here must match BoutonsPagesVente and Gestionnaires below, and the rank is also the
  // page number whose button AfficherPage presses. Two entries swapped in one table alone would
  // give a button the caption or the page of another.
  TKOVASpeedButton** Champs[NombrePagesVente] = {
      &BtnPlanning, &BtnContact, &BtnOccupation, &BtnRepas,       &BtnSupplement, &BtnPrestation, &BtnObservation,
      &BtnSuivi,    &BtnFrais,   &BtnPartenaire, &BtnFacturation, &BtnCaisse,     &BtnFacture,    &BtnComptabilite};
  for (int i = 0; i < NombrePagesVente; ++i) {
    const TBoutonPageVente& D = BoutonsPagesVente[static_cast<size_t>(i)];
    auto* B = new TKOVASpeedButton(PanelBoutonAffichage);
    B->setObjectName(QString::fromUtf8(D.Nom));
    // One group for the whole row: AfficherPage only presses the new button and counts on the
    // group to release the former one.
    B->SetGroupIndex(1);
    B->SetFlat(true);
    B->SetLayout(blGlyphTop);
    B->SetSpacing(2);
    B->SetCaption(QString::fromUtf8(D.Legende));
    B->setToolTip(QString::fromUtf8(D.Legende));
    B->setFont(PoliceSaisie(11));
    B->SetGlyph(GlypheTuile(QString::fromUtf8(D.Sigle), QColor::fromRgb(D.Couleur), 28));
    B->Tag = i;
    // A provisional place; DisposerBoutons sets the final one.
    B->setGeometry(2, 4, 60, 50);
    *Champs[i] = B;
    BoutonsPages[static_cast<size_t>(i)] = B;
  }
  const std::array<void (TFicheSelectionSejour::*)(), NombrePagesVente> Gestionnaires = {
      &TFicheSelectionSejour::BtnPlanningMouseUp,    &TFicheSelectionSejour::BtnContactMouseUp,
      &TFicheSelectionSejour::BtnOccupationMouseUp,  &TFicheSelectionSejour::BtnRepasMouseUp,
      &TFicheSelectionSejour::BtnSupplementMouseUp,  &TFicheSelectionSejour::BtnPrestationMouseUp,
      &TFicheSelectionSejour::BtnObservationMouseUp, &TFicheSelectionSejour::BtnSuiviMouseUp,
      &TFicheSelectionSejour::BtnFraisMouseUp,       &TFicheSelectionSejour::BtnPartenaireMouseUp,
      &TFicheSelectionSejour::BtnFacturationMouseUp, &TFicheSelectionSejour::BtnCaisseMouseUp,
      &TFicheSelectionSejour::BtnFactureMouseUp,     &TFicheSelectionSejour::BtnComptabiliteMouseUp};
  // The handler is copied into G because Gestionnaires is a local array, gone by the time of a
  // click.
  for (int i = 0; i < NombrePagesVente; ++i)
    SurClic(BoutonsPages[static_cast<size_t>(i)],
            [this, G = Gestionnaires[static_cast<size_t>(i)]](QPoint) { (this->*G)(); });

  PanelAffichage = PanneauBlanc(this);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  auto* L = new QVBoxLayout(PanelAffichage);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  Disposition->addWidget(PanelAffichage, 1);

  PanelCommande = PanneauBlanc(this);
  PanelCommande->setFixedHeight(40);
  Disposition->addWidget(PanelCommande);
  auto Commande = [this](const QString& Texte, int Gauche, int Resultat, int Genre) {
    auto* B = new TKOVABitBtn(PanelCommande);
    B->setText(Texte);
    B->setFont(PoliceSaisie(13, true));
    B->setGeometry(Gauche, 8, 100, 25);
    B->ModalResult = Resultat;
    B->SetGlyph(GlypheProgramme(Genre == 0 ? QStringLiteral("COCHE_VERTE") : QStringLiteral("CROIX_ROUGE")));
    return B;
  };
  BtnValider = Commande(QStringLiteral("Valider"), LargeurClient - 212, mrOK, 0);
  BtnAnnuler = Commande(QStringLiteral("Annuler"), LargeurClient - 106, mrAnnuler, 1);
  BtnValider->setDefault(true);
  BtnAnnuler->SetCancel(true);
  BtnAnnuler->setAutoDefault(false);
}

void TFicheSelectionSejour::DisposerBoutons() {
  std::array<bool, NombrePagesVente> Visible{};
  // isHidden and not isVisible: the dialog is not on screen yet, so isVisible would be false for
  // the whole row, while isHidden tells which buttons were hidden on purpose.
  for (int i = 0; i < NombrePagesVente; ++i)
    Visible[static_cast<size_t>(i)] = !BoutonsPages[static_cast<size_t>(i)]->isHidden();
  const auto Places = DisposerBoutonsPages(LargeurClient, Visible);
  for (int i = 0; i < NombrePagesVente; ++i) {
    const TPlaceBouton& P = Places[static_cast<size_t>(i)];
    // A width of 0 means no place was given, and the button keeps the geometry it had.
    if (P.Largeur > 0) BoutonsPages[static_cast<size_t>(i)]->setGeometry(P.Gauche, 4, P.Largeur, 50);
  }
}

// --- new sale ----------------------------------------------------------------------------------------

void TFicheSelectionSejour::AnnulerHoteNouveau(QObject*, QObject*) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  // A guest is deleted only while the form is in creation; without EnCreation the guest is taken
  // as an existing one and kept.
  if (!B || !FicheHote || !FicheHote->EnCreation || !FicheHote->Hote) return;
  THote* H = FicheHote->Hote;
  // Clearing the pointer makes a second call do nothing, and there is one: NouvelleVente calls
  // again after a cancelled form. If the table refuses the deletion, the form keeps its guest.
  if (B->TableHote->SupprimerHote(H)) FicheHote->Hote = nullptr;
}

void TFicheSelectionSejour::HoteFermeture(QObject*, bool& CanClose) {
  CanClose = true;
  // A cancel makes no sale. The form closes even when CreerVenteHote fails; NouvelleVente learns
  // of it by looking the sale up by its id.
  if (!FicheHote || FicheHote->ModalResult == mrAnnuler) return;
  CreerVenteHote();
}

bool TFicheSelectionSejour::CreerVenteHote() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || !FicheHote || !FicheHote->Hote) return false;
  // Noted in the editor because FicheHote is cleared before ConclureNouvelleVente, which needs
  // both values to delete the guest after a cancel.
  HoteCree = FicheHote->EnCreation != 0;
  IdHoteCree = HoteCree ? FicheHote->Hote->Id : 0;
  const bool DepuisNuits = !HebergementsReserves.empty();
  // The sale is dated on its last night only if the base asks for it and nights were booked. For
  // nights 100 to 106 that is day 106; otherwise, and for a service or an empty sale, it is today.
  const TJour Date = B->ReportDateVente && DepuisNuits ? DerniereNuit : Aujourdhui();
  TVente* V = B->TableVente->CreerVente(FicheHote->Hote->Id, Date, 0);
  if (!V) return false;
  IdVenteCreee = V->Id;
  // Nights come before a service, and each unit gets a stay over the same nights. With neither, as
  // from AjouterVente, the sale starts empty and the editor opens on page 0.
  if (DepuisNuits) {
    for (THebergement* H : HebergementsReserves) V->AjouterSejour(PremiereNuit, DerniereNuit, H);
    PageCourante = PageHebergement;
  } else if (PrestationReservee) {
    // The slots are passed as a start and a difference: 36 and 40 give 36 and 4.
    V->AjouterReservation(PrestationReservee, PremiereTranche, DerniereTranche - PremiereTranche);
    PageCourante = PagePrestation;
  }
  // ExecuterNouvelleVente opens the editor on the selected sales, so the new one has to be among
  // them.
  B->TableVente->SelectionnerVente(V);
  return true;
}

bool TFicheSelectionSejour::ExecuterNouvelleVente() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  // ConclureNouvelleVente treats this false like a cancel and removes the sale just made.
  if (!B || B->TableVente->NombreSelectionnes() == 0) return false;
  PlusieursVentes = B->TableVente->NombreSelectionnes() > 1;
  AllerAVente(0);
  return exec() == mrOK;
}

// --- pages ---------------------------------------------------------------------------------------------

TEvenementsPageVente TFicheSelectionSejour::EvenementsPage() {
  // The three handlers hold this editor, so a page must not outlive it; the destructor frees the
  // pages for that reason.
  TEvenementsPageVente E;
  E.SurModification = [this](QObject* Sender) { PageModifiee(Sender); };
  E.DebutSaisie = [this](QObject* Sender) { DebutSaisie(Sender); };
  E.FinSaisie = [this](QObject* Sender) { FinSaisie(Sender); };
  return E;
}

void TFicheSelectionSejour::LibererPages() {
  TPagesVente& P = PagesVente();
  // Each page that has a Liberer is called, shown or not, and this happens before a first page
  // exists and again on closing. A Liberer therefore has to accept a page that was not built or is
  // already freed.
  for (TPageVente& Page : P.Pages)
    if (Page.Liberer) Page.Liberer();
  if (P.FactureUnique.Liberer) P.FactureUnique.Liberer();
  // These pointed into the pages just freed. PageModifiee compares FichePagesFacture with null to
  // know which invoice layout is up, so a leftover value would mislead it.
  FrameFacturation = nullptr;
  FramePaiement = nullptr;
  FrameFacture = nullptr;
  FichePagesFacture = nullptr;
}

void TFicheSelectionSejour::AfficherPage() {
  // The page shown goes: never under one of its own cell edits.
  if (AttendreEditionGrille(this, [this] { AfficherPage(); })) return;
  LibererPages();
  // Only the local number is clamped, so a PageCourante beyond the range shows the last page and
  // keeps its value.
  const int Numero = std::clamp<int>(PageCourante, 0, NombrePagesVente - 1);
  BoutonsPages[static_cast<size_t>(Numero)]->SetDown(true);
  TPagesVente& P = PagesVente();
  // The invoice page has two layouts: the entry in P.Pages when AvecPagesFacture says the sale
  // needs several documents, and FactureUnique otherwise, including when there is no sale.
  const bool PagesFacture = Numero == PageFacture && VenteCourante && AvecPagesFacture(*VenteCourante);
  TPageVente& Page = Numero == PageFacture && !PagesFacture ? P.FactureUnique : P.Pages[static_cast<size_t>(Numero)];
  // Without a sale no page is built and the panel stays empty, though header and amounts are still
  // refreshed. SetVente comes after the frame pointers are stored, so that a change reported from
  // within it finds FichePagesFacture up to date.
  if (VenteCourante && Page.Afficher) {
    QWidget* Montree = Page.Afficher(PanelAffichage);
    if (Numero == PageFacturation) FrameFacturation = Montree;
    if (Numero == PageCaisse) FramePaiement = Montree;
    if (Numero == PageFacture) (PagesFacture ? FichePagesFacture : FrameFacture) = Montree;
    if (Page.SetVente) Page.SetVente(VenteCourante, EvenementsPage());
  }
  AfficherEntete();
  AfficherMontants();
}

void TFicheSelectionSejour::ChoisirPage(int Page) {
  PageCourante = static_cast<uint8_t>(Page);
  AfficherPage();
}

void TFicheSelectionSejour::BtnPlanningMouseUp() { ChoisirPage(PageHebergement); }
void TFicheSelectionSejour::BtnContactMouseUp() { ChoisirPage(PageContact); }
void TFicheSelectionSejour::BtnOccupationMouseUp() { ChoisirPage(PageOccupation); }
void TFicheSelectionSejour::BtnRepasMouseUp() { ChoisirPage(PageRepas); }
void TFicheSelectionSejour::BtnSupplementMouseUp() { ChoisirPage(PageSupplement); }
void TFicheSelectionSejour::BtnPrestationMouseUp() { ChoisirPage(PagePrestation); }
void TFicheSelectionSejour::BtnObservationMouseUp() { ChoisirPage(PageObservation); }
void TFicheSelectionSejour::BtnSuiviMouseUp() { ChoisirPage(PageSuivi); }
void TFicheSelectionSejour::BtnFraisMouseUp() { ChoisirPage(PageFrais); }
void TFicheSelectionSejour::BtnPartenaireMouseUp() { ChoisirPage(PagePartenaire); }
void TFicheSelectionSejour::BtnFacturationMouseUp() { ChoisirPage(PageFacturation); }
void TFicheSelectionSejour::BtnCaisseMouseUp() { ChoisirPage(PageCaisse); }
void TFicheSelectionSejour::BtnFactureMouseUp() { ChoisirPage(PageFacture); }
void TFicheSelectionSejour::BtnComptabiliteMouseUp() { ChoisirPage(PageComptabilite); }

// --- header ----------------------------------------------------------------------------------------------

void TFicheSelectionSejour::AfficherEntete() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  TSituationEditeur S;
  S.ModeModification = ModeModification;
  S.PlusieursVentes = PlusieursVentes;
  S.IndexVente = IndexVente;
  S.NombreVentes = B ? B->TableVente->NombreSelectionnes() : 0;
  // The rules on what shows and what is active are in CalculerEnteteVente; the lines below only
  // copy its answer to the controls.
  const TEnteteVente E = CalculerEnteteVente(VenteCourante, S);
  EnAffichage = true;
  if (VenteCourante && B) {
    // Range first: the date would otherwise be held inside the limits left from before.
    DTPVente->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
    DTPVente->setDate(VersQDate(VenteCourante->Date));
  }
  EnAffichage = false;
  DTPVente->setEnabled(E.DateActive);
  LabelNomHote->setText(U8(E.NomHote));
  LabelNoVente->setText(U8(E.NumeroVente));
  BtnVerrouiller->setVisible(E.VerrouillerVisible);
  BtnDeverrouiller->setVisible(E.DeverrouillerVisible);
  BtnValider->setEnabled(E.ValiderActif);
  setWindowTitle(U8(E.Titre));
  for (QWidget* W : std::initializer_list<QWidget*>{SbPrecedent, SBListe, SBSuivant, LabelNombre})
    W->setVisible(E.NavigationVisible);
  SbPrecedent->setEnabled(E.PrecedentActif);
  SBSuivant->setEnabled(E.SuivantActif);
  LabelNombre->setText(U8(E.Nombre));
}

void TFicheSelectionSejour::AfficherMontants() {
  PanelMontantVente->setText(VenteCourante ? U8(MontantVenteTexte(*VenteCourante)) : QString());
  PanelMontantPercu->setText(VenteCourante ? U8(MontantPercuTexte(*VenteCourante)) : QString());
}

void TFicheSelectionSejour::AllerAVente(int I) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  // Refusing an index out of range here lets SBSuivantMouseUp pass IndexVente + 1 untested: with
  // three sales, leaving the last asks for 3 and nothing moves. The sale already shown is not
  // displayed again.
  if (!B || I == IndexVente || I < 0 || I >= B->TableVente->NombreSelectionnes()) return;
  IndexVente = I;
  VenteCourante = B->TableVente->VenteSelectionnee(I);
  // Set directly and not through SetVerrouillage, which would display the page once more.
  Verrouillee = VenteCourante && VenteCourante->Verrouillee != 0;
  AfficherPage();
}

void TFicheSelectionSejour::SBPrecedentMouseUp() {
  if (IndexVente > 0) AllerAVente(IndexVente - 1);
}

void TFicheSelectionSejour::SBSuivantMouseUp() { AllerAVente(IndexVente + 1); }

void TFicheSelectionSejour::SBListeMouseUp(const QPoint& Position) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B) return;
  std::vector<TVente*> Ventes;
  for (int i = 0, n = B->TableVente->NombreSelectionnes(); i < n; ++i)
    if (TVente* V = B->TableVente->VenteSelectionnee(i)) Ventes.push_back(V);
  // A copy, because AllerAVente compares the choice with IndexVente; had the list written into the
  // member itself, the two would be equal and the sale would not change.
  int Index = IndexVente;
  if (SelectionnerVenteListe(Index, Position, Ventes)) AllerAVente(Index);
}

void TFicheSelectionSejour::DTPVenteChange() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || !VenteCourante) return;
  const TJour Jour = DepuisQDate(DTPVente->date());
  // The same day is no change and must not mark the sale modified.
  if (Jour == VenteCourante->Date) return;
  B->TableVente->FixerDate(VenteCourante, Jour);
  PageModifiee(DTPVente);
}

// --- changes ------------------------------------------------------------------------------------------------

void TFicheSelectionSejour::PageModifiee(QObject*) {
  MarquerModifie();
  AfficherEntete();
  // The invoice page turned into several documents (an invoice made after a
  // validated pre-invoice), or back: laid out again once the page's own
  // event is over.
  if (PageCourante == PageFacture && VenteCourante &&
      AvecPagesFacture(*VenteCourante) != (FichePagesFacture != nullptr))
    QTimer::singleShot(0, this, [this] {
      // Checked again, as another page may have been chosen before the timer fires. With this as
      // the timer's context, the call is dropped if the editor is destroyed first.
      if (PageCourante == PageFacture) AfficherPage();
    });
}

void TFicheSelectionSejour::MarquerModifie() {
  VenteModifiee = true;
  // Nothing here undoes an edit made to an existing sale, so Annuler is disabled from the first
  // change on, and reject then does nothing either. A new sale keeps the button, since its cancel
  // deletes the sale itself.
  if (ModeModification) BtnAnnuler->setEnabled(false);
  AfficherMontants();
}

// During a page's entry Esc belongs to that entry: with the flag off, reject leaves the editor
// open. Each start needs its FinSaisie, or Esc would stay without effect.
void TFicheSelectionSejour::DebutSaisie(QObject*) { BtnAnnuler->SetCancel(false); }

void TFicheSelectionSejour::FinSaisie(QObject*) { BtnAnnuler->SetCancel(true); }

void TFicheSelectionSejour::SetVerrouillage(bool AVerrouillee) {
  // When the state is already the one displayed, the page is not rebuilt.
  if (AVerrouillee == Verrouillee) return;
  Verrouillee = AVerrouillee;
  AfficherPage();
}

void TFicheSelectionSejour::BtnVerrouilleMouseUp() {
  // Verrouillee is not touched here; event() reads the sale's own state when
  // WM_APP_VerrouillageChange arrives. The unlock button works the same way.
  if (TFicheMere* M = TFicheMere::Instance()) M->ConfirmerVerrouillageVenteSiPossible(VenteCourante);
}

void TFicheSelectionSejour::BtnDeverrouillerMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->ConfirmerDeverrouillageVenteSiPossible(VenteCourante);
}

void TFicheSelectionSejour::BtnVerrouillerMouseUp() {}

// --- window -----------------------------------------------------------------------------------------------------

bool TFicheSelectionSejour::event(QEvent* E) {
  const bool Resultat = QDialog::event(E);
  // Application messages are looked at after QDialog has had the event, and answered true even
  // when their number is not one handled here.
  if (EstMessageApplication(E)) {
    switch (static_cast<TMessageApplication*>(E)->Numero) {
      case WM_APP_VerrouillageChange:
        if (VenteCourante) SetVerrouillage(VenteCourante->Verrouillee != 0);
        break;
      // The page is rebuilt whichever one is showing, which also refreshes the header and the
      // amounts.
      case WM_APP_AvoirSupprime: AfficherPage(); break;
      default: break;
    }
    return true;
  }
  return Resultat;
}

void TFicheSelectionSejour::FormCloseQuery(bool& CanClose) {
  CanClose = true;
  // The calling screen finds the new sale selected.
  if (!ModeModification && result() == mrOK && VenteCourante)
    if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) B->TableVente->SelectionnerVente(VenteCourante);
}

void TFicheSelectionSejour::FormClose() { LibererPages(); }

void TFicheSelectionSejour::FormHelp() { AfficherAide(ContexteAide); }

void TFicheSelectionSejour::done(int R) {
  // Closed from inside a cell edit of a page: the edit ends first, and the
  // editor closes once it has returned.
  if (AttendreEditionGrille(this, [this, R] { done(R); })) return;
  // An editor that is not on screen has nothing to ask on closing, and its pages are left to the
  // destructor.
  if (!isVisible()) {
    QDialog::done(R);
    return;
  }
  // Set ahead of QDialog::done because FormCloseQuery reads result() to know whether the new sale
  // was accepted.
  setResult(R);
  bool CanClose = true;
  FormCloseQuery(CanClose);
  if (!CanClose) return;
  // The pages go before QDialog::done, which hides the window and lets exec return to the caller.
  FormClose();
  QDialog::done(R);
}

void TFicheSelectionSejour::reject() {
  // The close box during a cell edit: the edit ends first (what was typed
  // kept), then the editor is cancelled as the button would be.
  if (AttendreEditionGrille(this, [this] { reject(); })) return;
  // Clicking the button gives Esc and the close box the same outcome as Annuler itself. They do
  // nothing while a page's entry has taken the flag off, or once a change has disabled the button.
  if (BtnAnnuler->Cancel() && BtnAnnuler->isEnabled()) BtnAnnuler->click();
}

// --- entry points ----------------------------------------------------------------------------------------------

// Step 6: on OK the guest's names capitalised and the base modified; on
// Cancel the sale made goes, and the guest made for it unless something
// refers to it.
namespace {

bool ConclureNouvelleVente(TFicheSelectionSejour& Editeur) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B) return false;
  const bool Ok = Editeur.ExecuterNouvelleVente();
  // Looked up by id after the editor has closed and not kept as a pointer; if the sale is no
  // longer in the table, the steps on it are skipped.
  TVente* Vente = B->TableVente->VenteParId(Editeur.IdVenteCreee);
  if (Ok) {
    if (THote* Hote = Vente ? Vente->Hote() : nullptr) Hote->FormaterNoms();
    B->SetModifie(false);
    return true;
  }
  // The sale goes before the guest: while it exists it refers to the guest, who would then be
  // kept. HoteCree limits the second deletion to a guest made for this sale.
  if (Vente && B->TableVente->PeutSupprimer(Vente)) B->TableVente->SupprimerVente(Vente);
  if (THote* Hote = Editeur.HoteCree ? B->TableHote->ChercherParId(Editeur.IdHoteCree) : nullptr)
    B->TableHote->SupprimerHote(Hote);
  return false;
}

// Steps 2 to 7 of a new sale, the editor holding what the booking is of.
bool NouvelleVente(TFicheSelectionSejour& Editeur) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B) return false;
  TFicheSaisieHote Fiche(FenetreActive());
  // Needed before exec, since HoteFermeture and AnnulerHoteNouveau both work on FicheHote.
  Editeur.FicheHote = &Fiche;
  Fiche.setWindowTitle(QStringLiteral("Ajouter :"));
  Fiche.EnCreation = 1;
  Fiche.SetAvecSuivant(false);
  Fiche.SetAvecSelection(true);
  // The guest is in the table before the form opens, so each way out without a sale has to take
  // that guest out again.
  Fiche.SetHote(B->TableHote->NouvelHote());
  Fiche.SurAnnulation = [&Editeur](QObject* Sender, QObject* Bouton) { Editeur.AnnulerHoteNouveau(Sender, Bouton); };
  // The form's own rule (a name) first, then the sale is made.
  auto Regle = Fiche.SurFermeture;
  // Regle is a copy taken before the handler is replaced. When it refuses the closing, no sale is
  // made and the form can be tried again; otherwise each accepted closing would follow a sale made
  // too early.
  Fiche.SurFermeture = [&Editeur, Regle](QObject* Sender, bool& CanClose) {
    if (Regle) Regle(Sender, CanClose);
    if (CanClose) Editeur.HoteFermeture(Sender, CanClose);
  };
  const bool Saisi = Fiche.exec() == mrOK;
  // Whatever closed the form without a sale, a guest made for this entry
  // goes.
  const bool VenteFaite = Saisi && B->TableVente->VenteParId(Editeur.IdVenteCreee);
  if (!VenteFaite) Editeur.AnnulerHoteNouveau(&Fiche, nullptr);
  // The editor runs next and must not reach back into the closed form.
  Editeur.FicheHote = nullptr;
  return VenteFaite && ConclureNouvelleVente(Editeur);
}

}  // namespace

bool AjouterVenteSejour(const std::vector<THebergement*>& Hebergements, TJour PremiereNuit, TJour DerniereNuit) {
  // The editor is built first but not shown: it carries the booking through the guest form, and
  // opens only once the sale exists.
  TFicheSelectionSejour Editeur(FenetreActive());
  Editeur.HebergementsReserves = Hebergements;
  Editeur.PremiereNuit = PremiereNuit;
  Editeur.DerniereNuit = DerniereNuit;
  return NouvelleVente(Editeur);
}

bool AjouterVentePrestation(TPrestation* Prestation, int32_t PremiereTranche, int32_t DerniereTranche) {
  TFicheSelectionSejour Editeur(FenetreActive());
  // HebergementsReserves stays empty, which is what sends CreerVenteHote to its service branch.
  Editeur.PrestationReservee = Prestation;
  Editeur.PremiereTranche = PremiereTranche;
  Editeur.DerniereTranche = DerniereTranche;
  return NouvelleVente(Editeur);
}

bool AjouterVente() {
  TFicheSelectionSejour Editeur(FenetreActive());
  return NouvelleVente(Editeur);
}

bool ModifierSelectionVente() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || B->TableVente->NombreSelectionnes() == 0) return false;
  TFicheSelectionSejour Editeur(FenetreActive());
  // Both flags must be set before AllerAVente, which displays the header computed from them.
  Editeur.ModeModification = true;
  Editeur.PlusieursVentes = B->TableVente->NombreSelectionnes() > 1;
  Editeur.AllerAVente(0);
  // The button used to close is ignored, as the edits are already on the sales; the caller is told
  // whether a change was made.
  Editeur.exec();
  return Editeur.VenteModifiee;
}

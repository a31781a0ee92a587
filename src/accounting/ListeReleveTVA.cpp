/*
 * Shows the VAT statements as rows of a grid and runs the commands that add, delete, select and
 * check them. Table holds the rows made from the base's statements, and the grid reads its cells
 * from Table through the callbacks the base class installs. A command changes the base first, then
 * calls Reconstruire, so that rows, grid and panel follow. Retailler lays everything out from the
 * number of selected rows, so a change of selection must go through ActualiserAffichage. The
 * dialog gives the period to create, and EnregistrerListeReleveTVA hands the screen's life cycle
 * to the shell as callbacks.
 */
#include "accounting/ListeReleveTVA.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/AffReleves.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "model/KOVABase.h"
#include "model/ReleveTVA.h"
#include "shell/FicheAffichage.h"
#include "shell/OutilsEcran.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeReleveTVA = 40700000;

const char* const TitresReleveTVA[] = {"Code", "Libellé", "Dates", "Dates", ""};
const char* const SousTitresReleveTVA[] = {"", "", "début", "fin", ""};
// The three arrays are read side by side, five entries each, and the 5 in EcranReleveTVA must
// follow their length. The last entry is the check mark's column and must stay at the index
// ColonnePointe, 4.
constexpr int LargeursReleveTVA[] = {70, 140, 70, 70, 60};

// The base class keeps a reference to this description, not a copy, so it must live as long as any
// screen: hence a constant of the file rather than a local of the constructor.
const TFicheListeReleves::TDescription EcranReleveTVA = {"FicheListeReleveTVA",
                                                         "  Relevé des taxes  (TVA) :",
                                                         "Ajouter",
                                                         "Supprimer",
                                                         {TitresReleveTVA, SousTitresReleveTVA, LargeursReleveTVA, 5}};

}  // namespace

// --- the screen ---------------------------------------------------------------------------------------

TFicheListeReleveTVA::TFicheListeReleveTVA(QWidget* AOwner)
    : TFicheListeReleves(EcranReleveTVA, AOwner), Table(nullptr) {
  // The grid must exist before FormCreate, which sets its columns and ties it to Table.
  CreerListe(PanelPrincipal);
  CreerCommandes(PanelPrincipal);
  CreerAffichage();
  FormCreate();
}

TFicheListeReleveTVA::~TFicheListeReleveTVA() { FormDestroy(); }

void TFicheListeReleveTVA::FormCreate() {
  Table.Remplir();
  InitialiserColonnes();
  ListeReleve->SetTable(&Table);
}

void TFicheListeReleveTVA::FormDestroy() {
  // The grid lets go of Table before the rows are emptied. Table is a member and dies before the
  // child widgets do, so a grid still tied to it would point at a dead table. Both Liberer and the
  // destructor come here, so these two steps must bear being run twice.
  ListeReleve->SetTable(nullptr);
  Table.Vider();
}

// Without a row the answer is False and Etat keeps what the caller had put in it. The pair is the
// check mark first, then red.
bool TFicheListeReleveTVA::EtatLigne(int Ligne, TEtatReleve& Etat) const {
  const TAffReleveTVA* L = Table.Ligne(Ligne);
  // A statement that may be deleted is written in red.
  if (L) Etat = {L->Drapeau != 0, !L->NonSupprimable};
  return L != nullptr;
}

QString TFicheListeReleveTVA::TexteCellule(int Colonne, int Ligne) const {
  const TAffReleveTVA* L = Table.Ligne(Ligne);
  if (!L) return {};
  switch (Colonne) {
    case 0: return VersQString(L->Code);
    case 1: return VersQString(L->Libelle);
    case 2: return U8(DateCourte(L->Debut));
    default: return U8(DateCourte(L->Fin));
  }
}

int TFicheListeReleveTVA::AlignementCellule(int Colonne) const { return Colonne <= 1 ? 0 : 2; }

// Retailler comes last because the grid's width depends on whether a row is selected. The
// movements view is rebuilt only for a selection; without one its panel is merely hidden.
void TFicheListeReleveTVA::ActualiserAffichage() {
  const bool Choisi = Table.NombreSelectionnes() > 0;
  PanelAffichage->setVisible(Choisi);
  BtnSupprimer->setEnabled(Choisi);
  if (Choisi) ActualiserMouvementTaxe(VueTaxe);
  Retailler();
}

void TFicheListeReleveTVA::Actualiser() {
  ActualiserAffichage();
  ListeReleve->Actualiser(true);
}

void TFicheListeReleveTVA::Reconstruire() {
  // The rows come first: the grid's refresh and the panel's both read Table and its selection.
  Table.Remplir();
  ListeReleve->Actualiser(true);
  ActualiserAffichage();
}

void TFicheListeReleveTVA::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int LargeurM = PanelPrincipal->width(), HauteurM = PanelPrincipal->height();
  PanelTitre->setGeometry(0, 0, LargeurM, 22);
  // With a selection, 792 pixels are kept for the movements view: a panel 1000 wide leaves at most
  // 208 for the grid. Below 792 the grid's width falls to 0 rather than negative.
  const int W = Table.NombreSelectionnes() == 0 ? LargeurM : std::max(0, LargeurM - 792);
  // Whole rows only, so that none is cut. For a height of 600, (600 - 52) / 20 gives 27 rows, a
  // grid 540 high and buttons from 566 to 588.
  const int N = std::max(0, (HauteurM - 52) / HauteurLigne);
  // The width at which no column is hidden, the scroll bar included. With columns of 410 and a bar
  // of 16 it is 430, so a panel 1000 wide gives a grid of 430 without a selection and of 208 with
  // one.
  const int Pleine = ListeReleve->LargeurTotale() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int Largeur = std::min(Pleine, W);
  ListeReleve->setGeometry(2, 24, Largeur, N * HauteurLigne);
  const int HautBoutons = 24 + N * HauteurLigne + 2;
  BtnAjouter->setGeometry(2, HautBoutons, 100, 22);
  BtnSupprimer->setGeometry(2 + 102, HautBoutons, 100, 22);
  // The view takes what is left of the grid, with a gap of 2 on each side of it: 1000 - 2 - 208 -
  // 2 = 788 in the case above, or less if the view needs less. VueTaxe is null until Montrer has
  // docked it.
  int LargeurVue = std::max(0, LargeurM - 2 - Largeur - 2);
  if (VueTaxe) LargeurVue = std::min(LargeurVue, VueTaxe->LargeurNecessaire());
  PanelAffichage->setGeometry(2 + Largeur + 2, 24, LargeurVue, std::max(0, HauteurM - 24));
}

// --- selection and commands -------------------------------------------------------------------------------

TTableArticle& TFicheListeReleveTVA::Releves(TKOVABase& Base) const { return *Base.TableReleveTVA; }

void TFicheListeReleveTVA::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // Fin starts equal to Debut only to have a value; the dialog replaces it on "Valider". A
  // cancelled dialog creates nothing, but a frequency changed in it stays changed.
  TJour Debut = B->TableReleveTVA->DebutProchainReleve(), Fin = Debut;
  if (!SaisirReleveTVA(Debut, Fin)) return;
  CreerRelevesTVA(*B, Debut, Fin);
  Reconstruire();
  B->SetModifie(true);
}

void TFicheListeReleveTVA::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B || Table.NombreSelectionnes() == 0) return;
  // One message serves two cases. Without Question it is an explanation, shown alone, and nothing
  // is deleted; with it, the user must agree before the statements in S.Ids go.
  const TSuppressionReleves S = PreparerSuppressionRelevesTVA(Table);
  if (!S.Question) {
    AfficherInformation(S.Message);
    return;
  }
  if (!DemanderConfirmation(S.Message)) return;
  SupprimerRelevesTVA(*B, S.Ids);
  Reconstruire();
  B->SetModifie(true);
}

void TFicheListeReleveTVA::ToutSelectionner() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableReleveTVA& T = *B->TableReleveTVA;
  // The selection is put on the base's statements, not on the rows, which Reconstruire then makes
  // again. Several may thus be selected although the grid itself picks one line at a time, which
  // is why the screen tests for more than 0 and not for 1.
  T.ViderSelection();
  for (int i = 0; i < T.Nombre(); ++i)
    if (const TReleveTVA* R = T.ReleveTrie(i)) T.Selectionner(R->Id);
  Reconstruire();
}

void TFicheListeReleveTVA::BasculerPointe(int Ligne) {
  TKOVABase* B = BaseCourante();
  TAffReleveTVA* L = Table.Ligne(Ligne);
  if (!B || !L) return;
  // Kept in the statement itself, so that it survives the rows and the file.
  L->SetPointe(!L->Drapeau);
  // The rows are not filled again: the refresh makes the grid ask EtatLigne, which reads Drapeau
  // anew.
  ListeReleve->Actualiser(true);
  B->SetModifie(false);
}

void TFicheListeReleveTVA::DoubleClic(int Colonne, int Ligne) {
  if (Colonne == ColonnePointe) {
    BasculerPointe(Ligne);
  } else if (Colonne == 2 || Colonne == 3) {
    ListeReleve->Actualiser(true);
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  }
}

// --- the dialog -------------------------------------------------------------------------------------------

TFicheSaisieReleveTVA::TFicheSaisieReleveTVA(QWidget* AOwner) : TFicheSaisieReleve(AOwner) {
  setObjectName(QStringLiteral("FicheSaisieReleveTVA"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(8);
  GBFrequence = Groupe(PanelPrincipal, U8(" Fréquence des relevés TVA : "));
  auto* LF = new QHBoxLayout(GBFrequence);
  LF->setContentsMargins(10, 6, 10, 6);
  // Both buttons have the group box as parent, which is what makes Qt treat them as exclusive.
  RBMensuel = new QRadioButton(QStringLiteral("mensuelle"), GBFrequence);
  RBMensuel->setObjectName(QStringLiteral("RBMensuel"));
  RBTrimestriel = new QRadioButton(QStringLiteral("trimestrielle"), GBFrequence);
  RBTrimestriel->setObjectName(QStringLiteral("RBTrimestriel"));
  LF->addWidget(RBMensuel);
  LF->addWidget(RBTrimestriel);
  LF->addStretch(1);
  // The signal is clicked, not toggled: setChecked does not emit it, so Preparer can show the
  // base's frequency without writing to the base.
  connect(RBMensuel, &QRadioButton::clicked, this, [this] { RBFrequenceMouseUp(0); });
  connect(RBTrimestriel, &QRadioButton::clicked, this, [this] { RBFrequenceMouseUp(1); });
  G->addWidget(GBFrequence, 0, 0, 1, 3);
  // Row 0 holds the frequency over the three columns; the dates take rows 1 and 2.
  CreerDates(*G, 1, QStringLiteral("Du : "));
  FixerTaille(150, 340);
}

// Without an open base the frequency counts as quarterly. The option is read from the base each
// time, never from the buttons.
bool TFicheSaisieReleveTVA::Trimestriel() const {
  const TKOVABase* B = BaseCourante();
  return !B || B->ReleveTVATrimestriel != 0;
}

void TFicheSaisieReleveTVA::Preparer(TJour ADebut) {
  RBMensuel->setChecked(!Trimestriel());
  RBTrimestriel->setChecked(Trimestriel());
  const TKOVABase* B = BaseCourante();
  // Without a base the list of years stops at the year of the first day.
  PreparerDates(ADebut, B ? B->DerniereAnnee : AnneeDe(ADebut));
}

// Worked out anew on each call from Debut, Annee and the base's frequency. Whatever changes one of
// them must call RemplirMois, or the combo would show another list than the one its index is
// looked up in.
std::vector<TMoisReleve> TFicheSaisieReleveTVA::MoisOfferts() const {
  return MoisReleveTVA(Debut, Annee, Trimestriel());
}

void TFicheSaisieReleveTVA::RBFrequenceMouseUp(int Tag) {
  TKOVABase* B = BaseCourante();
  // A click on the button already chosen ends here, so the base is not marked as changed and the
  // chosen month is kept.
  if (!B || B->ReleveTVATrimestriel == Tag) return;
  // The base's option changes at once, whatever the dialog's answer: the
  // base says so, so that the change is saved.
  B->ReleveTVATrimestriel = static_cast<uint8_t>(Tag);
  B->SetModifie(false);
  // Comes after the option is written, since MoisOfferts reads it. The chosen month goes back to
  // the first of the new list.
  RemplirMois();
}

// Fin is written only on "Valider", and Debut is read but never changed, so a caller that gets
// False still has both its values.
bool SaisirReleveTVA(TJour& Debut, TJour& Fin) {
  TFicheSaisieReleveTVA F(FenetreActive());
  F.Preparer(Debut);
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  Fin = F.Fin();
  return true;
}

// --- the view's procedures ---------------------------------------------------------------------------------

TFicheListeReleveTVA* FicheListeReleveTVA() { return EcranVue<TFicheListeReleveTVA>(TagListeReleveTVA); }

void EnregistrerListeReleveTVA(TTableVues& Table) {
  TEcranVue<TFicheListeReleveTVA> E;
  E.Tag = TagListeReleveTVA;
  // The VAT movements view lives in the screen's right part as long as the
  // screen.
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  // The movements view is docked first, because Actualiser refreshes it and Retailler asks it for
  // its width.
  E.Montrer = [](TFicheListeReleveTVA& L) {
    AfficherMouvementTaxe(L.VueTaxe, L.PanelAffichage);
    L.Actualiser();
  };
  // The docked view goes before the rows are emptied.
  E.Liberer = [](TFicheListeReleveTVA& L) {
    LibererMouvementTaxe(L.VueTaxe);
    L.FormDestroy();
  };
  E.Actualiser = &TFicheListeReleveTVA::Actualiser;
  E.Retailler = &TFicheListeReleveTVA::Retailler;
  E.SupprimerSelection = &TFicheListeReleveTVA::SupprimerSelection;
  E.ToutSelectionner = &TFicheListeReleveTVA::ToutSelectionner;
  E.NombreSelectionnes = [](TFicheListeReleveTVA& L) { return L.Table.NombreSelectionnes(); };
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Lists the statements of one bank account and lets the user add, rename, check or delete them,
 * with a neighbouring panel for the movements of the selected one. A command changes the base
 * first, then Reconstruire makes the rows again, then Actualiser brings the combo box, cells and
 * buttons into line; ActualiserMouvements follows where the neighbouring view is concerned. The
 * account and the statement in force are held by the base, not by the screen. A small dialog at
 * the end asks how far new statements should run.
 */
#include "accounting/ListeReleveBancaire.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/AffReleves.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "model/CompteBancaire.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagEcranReleveBancaire = 40600000;

// The three arrays run in parallel, one entry per column, and the 4 in the description below must
// match their length. The two date columns share a title and differ by the second line; the
// untitled last one is ColonnePointe, index 3.
const char* const TitresReleveBancaire[] = {"Libellé", "Dates", "Dates", ""};
const char* const SousTitresReleveBancaire[] = {"", "début", "fin", ""};
constexpr int LargeursReleveBancaire[] = {200, 70, 70, 32};

const TFicheListeReleves::TDescription EcranReleveBancaire = {
    "FicheListeReleveBancaire",
    "  Relevés bancaires :",
    "Ajouter...",
    "Supprimer...",
    {TitresReleveBancaire, SousTitresReleveBancaire, LargeursReleveBancaire, 4}};

TAffichage* NoeudListeReleveBancaire() {
  TFicheAffichage* A = TFicheAffichage::Instance();
  return A ? A->AffichageListeReleveBQ : nullptr;
}

}  // namespace

// --- the screen ---------------------------------------------------------------------------------------

TFicheListeReleveBancaire::TFicheListeReleveBancaire(QWidget* AOwner)
    : TFicheListeReleves(EcranReleveBancaire, AOwner), Table(nullptr) {
  PanelListe = new QWidget(PanelPrincipal);
  PanelCompteBQ = new QWidget(PanelListe);
  LabelCompte = new QLabel(U8("Séléctionnez : "), PanelCompteBQ);
  CBCompteBQ = new QComboBox(PanelCompteBQ);
  CBCompteBQ->setObjectName(QStringLiteral("CBCompteBQ"));
  CBCompteBQ->setMaxVisibleItems(5);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, so Actualiser
  // can move the combo box without setting off CBCompteBQSelect again.
  connect(CBCompteBQ, &QComboBox::activated, this, [this](int Index) { CBCompteBQSelect(Index); });
  BtnGerer = BoutonListe(PanelCompteBQ, QStringLiteral("..."), {}, U8("Gérer la liste..."));
  BtnGerer->setObjectName(QStringLiteral("BtnGerer"));
  SurClicBouton(BtnGerer, [this] { BtnGererMouseUp(); });

  CreerListe(PanelListe);

  PanelCommande = new QWidget(PanelListe);
  CreerCommandes(PanelCommande);
  BtnModifier = Bouton(PanelCommande, QStringLiteral("Modifier..."), U8("Renommer le relevé sélectionné."));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnSupprimerNul = Bouton(PanelCommande, U8("Supprimer les relevés non utilisés (en rouge)"));
  BtnSupprimerNul->setObjectName(QStringLiteral("BtnSupprimerNul"));
  SurClicBouton(BtnModifier, [this] { BtnRenommerMouseUp(); });
  SurClicBouton(BtnSupprimerNul, [this] { BtnSupprimerNulMouseUp(); });

  CreerAffichage();
  // Last, because it uses the combo box, the grid, the buttons and PanelAffichage created above.
  FormCreate();
}

TFicheListeReleveBancaire::~TFicheListeReleveBancaire() { FormDestroy(); }

void TFicheListeReleveBancaire::FormCreate() {
  RemplirComptes();
  Table.Remplir();
  InitialiserColonnes();
  ListeReleve->SetTable(&Table);
  if (TAffichage* N = NoeudListeReleveBancaire()) N->Panneau = PanelAffichage;
  Actualiser();
}

void TFicheListeReleveBancaire::FormDestroy() {
  // This can run from Liberer and again from the destructor, so each step must bear being
  // repeated. The node's panel is cleared just when it is still ours; another screen may have lent
  // its own since. The grid is unbound before the rows are emptied, so it does not look at rows
  // that are going away.
  if (TAffichage* N = NoeudListeReleveBancaire(); N && N->Panneau == PanelAffichage) N->Panneau = nullptr;
  ListeReleve->SetTable(nullptr);
  Table.Vider();
}

bool TFicheListeReleveBancaire::EtatLigne(int Ligne, TEtatReleve& Etat) const {
  const TAffReleveBancaire* L = Table.Ligne(Ligne);
  // A statement that nothing uses is written in red.
  if (L) Etat = {L->Pointe != 0, !L->Utilise};
  return L != nullptr;
}

QString TFicheListeReleveBancaire::TexteCellule(int Colonne, int Ligne) const {
  const TAffReleveBancaire* L = Table.Ligne(Ligne);
  if (!L) return {};
  switch (Colonne) {
    case 0: return VersQString(L->Libelle);
    case 1: return U8(DateCourte(L->Debut));
    default: return U8(DateCourte(L->Fin));
  }
}

int TFicheListeReleveBancaire::AlignementCellule(int Colonne) const { return Colonne == 0 ? 0 : 2; }

void TFicheListeReleveBancaire::RemplirComptes() {
  TKOVABase* B = BaseCourante();
  TListeCombo Liste;
  if (B) B->TableCompteBancaire->RemplirCombo(Liste);
  RemplirComboBox(*CBCompteBQ, Liste);
}

// Kept apart from Actualiser, which repaints the rows it finds without reading the base again. A
// command that changes statements or the account must call this first, or the old rows stay on
// screen.
void TFicheListeReleveBancaire::Reconstruire() { Table.Remplir(); }

void TFicheListeReleveBancaire::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (const TCompteBancaire* C = B ? B->CompteBancaireCourant() : nullptr) {
    // The sorted place is used because CBCompteBQSelect reads the index back with
    // CompteBancaireTrie; both directions must follow the same order.
    const int Index = B->TableCompteBancaire->IndiceTrie(C);
    if (Index != CBCompteBQ->currentIndex()) CBCompteBQ->setCurrentIndex(Index);
  }
  // Only the cells whose look moved are repainted.
  ListeReleve->ActualiserCellules(true);
  const bool Choisi = Table.NombreSelectionnes() > 0;
  PanelAffichage->setVisible(Choisi);
  BtnSupprimer->setEnabled(Choisi);
  BtnModifier->setEnabled(Choisi);
}

void TFicheListeReleveBancaire::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int LargeurM = PanelPrincipal->width(), HauteurM = PanelPrincipal->height();
  PanelTitre->setGeometry(0, 0, LargeurM, 22);
  const int W = ListeReleve->LargeurTotale() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  const int HauteurListe = std::max(0, HauteurM - 22);
  PanelListe->setGeometry(0, 22, W, HauteurListe);
  // "Séléctionnez : ", the accounts, the button beside them.
  const int GaucheCombo = W - 123 > 0 ? 98 : 2;
  PanelCompteBQ->setGeometry(0, 0, W, 40);
  LabelCompte->setGeometry(2, 9, 96, 22);
  // The 123 pixels taken off W are the 98 before the combo box plus room for the button. If W is
  // 393, the combo box is 270 wide from 98 and the button starts at 370, ending just inside the
  // panel. In a panel too narrow for that, the combo box goes to 2 with a width of at least 60.
  CBCompteBQ->setGeometry(GaucheCombo, 9, std::max(60, W - 123), 22);
  BtnGerer->setGeometry(CBCompteBQ->geometry().right() + 3, 9, 22, 22);
  // Whole rows only. The 92 pixels are 42 above the grid, a gap of 2 and 48 of buttons. With a
  // height of 500 and rows of 20, 408 / 20 gives 20 rows, so the grid takes 400 and the buttons
  // start at 444 and end at 492.
  const int N = std::max(0, (HauteurListe - 92) / HauteurLigne);
  ListeReleve->setGeometry(2, 42, W - 2, N * HauteurLigne);
  const int Gauche = 0;
  PanelCommande->setGeometry(2, 42 + N * HauteurLigne + 2, W - 2, 48);
  BtnAjouter->setGeometry(Gauche, 1, 100, 22);
  BtnModifier->setGeometry(Gauche + 102, 1, 100, 22);
  BtnSupprimer->setGeometry(Gauche + 204, 1, 100, 22);
  BtnSupprimerNul->setGeometry(Gauche, 24, W - 2, 22);
  // The movements panel gets what is left at the right of the list, cut down to the width its view
  // says it needs when that view exists.
  int Largeur = std::max(0, LargeurM - W - 2);
  if (const TFicheAffichageMouvementBancaire* V = FicheAffichageMouvementBancaire())
    Largeur = std::min(Largeur, V->LargeurNecessaire());
  PanelAffichage->setGeometry(W + 2, 22, Largeur, HauteurListe);
}

void TFicheListeReleveBancaire::ActualiserMouvements() {
  TFicheAffichage* A = TFicheAffichage::Instance();
  // An active node refreshes the view itself; the direct call is for a view that exists while its
  // node is not active. Doing one or the other avoids refreshing twice.
  if (TAffichage* N = A ? A->AffichageMouvementBancaire : nullptr; N && N->Actif)
    N->Actualiser();
  else if (TFicheAffichageMouvementBancaire* V = FicheAffichageMouvementBancaire())
    V->Actualiser();
}

// --- selection and the bank account -------------------------------------------------------------------

TTableArticle& TFicheListeReleveBancaire::Releves(TKOVABase& Base) const { return *Base.TableReleveBancaire; }

void TFicheListeReleveBancaire::SelectionChangee() {
  Actualiser();
  ActualiserMouvements();
}

void TFicheListeReleveBancaire::CBCompteBQSelect(int Index) {
  TKOVABase* B = BaseCourante();
  const TCompteBancaire* C = B ? B->TableCompteBancaire->CompteBancaireTrie(Index) : nullptr;
  if (!C) return;
  B->TableCompteBancaire->SelectionnerSeul(C->Id);
  // The account chosen is the user's word: its statement of today shown,
  // made when it has none yet.
  TTableReleveBancaire& T = *B->TableReleveBancaire;
  // A selected statement that already belongs to the account is left as it is. Otherwise today's
  // becomes the sole selection, and a null answer changes nothing. This has to precede
  // Reconstruire, which takes no account and works from the state of the base.
  if (const TReleveBancaire* S = T.ReleveSelectionneN(0); !S || S->IdCompteBancaire != C->Id)
    if (const TReleveBancaire* R = T.ReleveDeLaDate(Aujourdhui(), C)) T.SelectionnerSeul(R->Id);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
}

// --- the commands -----------------------------------------------------------------------------------------

void TFicheListeReleveBancaire::BtnGererMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M || !M->GererComptesBancaires()) return;
  // The list of accounts may have changed, so the combo box is refilled before Actualiser looks
  // for the current account's place in it.
  RemplirComptes();
  Reconstruire();
  Actualiser();
}

void TFicheListeReleveBancaire::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  const TCompteBancaire* C = B ? B->CompteBancaireCourant() : nullptr;
  if (!C) return;
  // The id is kept across the dialog and the account looked up again afterwards, so the pointer
  // taken before it opened is not used for the creation.
  const int32_t IdCompte = C->Id;
  TJour Debut = B->TableReleveBancaire->DebutProchainReleve(IdCompte), Fin = Debut;
  if (!SaisirReleveBancaireDuCompte(C, Debut, Fin)) return;
  C = B->TableCompteBancaire->ChercherParId(IdCompte);
  CreerRelevesBancaires(*B, C, Debut, Fin);
  Reconstruire();
  Actualiser();
  B->SetModifie(true);
}

void TFicheListeReleveBancaire::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The ids are gathered before the question, together with its text, so what is deleted is what
  // the user was asked about, whatever happens to the rows meanwhile.
  const TSuppressionReleves S = PreparerSuppressionRelevesBancaires(Table);
  if (S.Ids.empty()) {
    AfficherInformation(MessageReleveUtilise);
    return;
  }
  if (!DemanderConfirmation(S.Message)) return;
  SupprimerRelevesBancaires(*B, S.Ids);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
  B->SetModifie(true);
}

bool TFicheListeReleveBancaire::BtnRenommerMouseUp() {
  TKOVABase* B = BaseCourante();
  const TAffReleveBancaire* L = Table.NombreSelectionnes() > 0 ? Table.LigneSelectionnee(0) : nullptr;
  TReleveBancaire* R = L ? L->Releve() : nullptr;
  if (!R) return false;
  const int32_t Id = R->Id;
  std::string Libelle = R->Libelle;
  // Written on "Valider": refused, the dialog stays open on what was typed.
  if (!ModifierLibelle("Renommer :", Libelle, [this, B, Id](const std::string& Texte) {
        // True closes the dialog. A statement that no longer exists also answers True, since there
        // is nothing left to rename; the check after the dialog then makes the method return
        // False.
        TReleveBancaire* Releve = B->TableReleveBancaire->ChercherParId(Id);
        return !Releve || RenommerReleveBancaire(*Releve, Texte);
      }))
    return false;
  if (!B->TableReleveBancaire->ChercherParId(Id)) return false;
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
  B->SetModifie(false);
  return true;
}

void TFicheListeReleveBancaire::BtnSupprimerNulMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The base is marked when something was deleted; the rows are made again in either case.
  if (B->TableReleveBancaire->SupprimerNonUtilises()) B->SetModifie(true);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
}

void TFicheListeReleveBancaire::BasculerPointe(int Ligne) {
  TKOVABase* B = BaseCourante();
  TAffReleveBancaire* L = Table.Ligne(Ligne);
  if (!B || !L) return;
  // L points to a row that Reconstruire makes again, so it must not be used past this line.
  L->SetPointe(!L->Pointe);
  Reconstruire();
  Actualiser();
  ActualiserMouvements();
  B->SetModifie(false);
}

void TFicheListeReleveBancaire::DoubleClic(int Colonne, int Ligne) {
  switch (Colonne) {
    case 0:
      if (const TAffReleveBancaire* L = Table.Ligne(Ligne)) {
        // BtnRenommerMouseUp works on the first selected row, so the row clicked must become the
        // sole selection before the call.
        Table.SelectionnerSeul(L->Id);
        BtnRenommerMouseUp();
      }
      break;
    case ColonnePointe: BasculerPointe(Ligne); break;
    default:
      Reconstruire();
      Actualiser();
      if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
      break;
  }
}

// --- the dialog -------------------------------------------------------------------------------------------

TFicheSaisieReleveBancaire::TFicheSaisieReleveBancaire(QWidget* AOwner) : TFicheSaisieReleve(AOwner) {
  setObjectName(QStringLiteral("FicheSaisieReleveBancaire"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(8);
  LabelCompte = new QLabel(QStringLiteral("Compte : "), PanelPrincipal);
  PanelCompteBQ = new QLabel(PanelPrincipal);
  PanelCompteBQ->setObjectName(QStringLiteral("PanelCompteBQ"));
  QFont F = PanelCompteBQ->font();
  F.setBold(true);
  PanelCompteBQ->setFont(F);
  G->addWidget(LabelCompte, 0, 0);
  G->addWidget(PanelCompteBQ, 0, 1, 1, 2);
  CreerDates(*G, 1, QStringLiteral("du : "));
  FixerTaille(110, 340);
}

// Must run before the dialog is shown: MoisOfferts works out the months from the first day and the
// year set here. A null account leaves the name blank.
void TFicheSaisieReleveBancaire::Preparer(TJour ADebut, int ADerniereAnnee, const TCompteBancaire* Compte) {
  DerniereAnnee = ADerniereAnnee;
  PanelCompteBQ->setText(Compte ? VersQString(Compte->Nom) : QString());
  PreparerDates(ADebut, DerniereAnnee);
}

std::vector<TMoisReleve> TFicheSaisieReleveBancaire::MoisOfferts() const { return MoisReleveBancaire(Debut, Annee); }

bool SaisirReleveBancaireDuCompte(const TCompteBancaire* Compte, TJour& Debut, TJour& Fin) {
  TKOVABase* B = BaseCourante();
  // Without a default bank account the dialog does not open.
  if (!B || !B->CompteBancaireDefaut() || !Compte) return false;
  TFicheSaisieReleveBancaire F(FenetreActive());
  F.Preparer(Debut, B->DerniereAnnee, Compte);
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  // Fin is written after "Valider" alone; on a refusal the caller's value stands. Debut is passed
  // by reference but is not changed here.
  Fin = F.Fin();
  return true;
}

bool SaisirReleveBancaire(TJour& Debut, TJour& Fin) {
  TKOVABase* B = BaseCourante();
  return B && SaisirReleveBancaireDuCompte(B->CompteBancaireDefaut(), Debut, Fin);
}

// --- the view's procedures ---------------------------------------------------------------------------------

TFicheListeReleveBancaire* FicheListeReleveBancaire() {
  return EcranVue<TFicheListeReleveBancaire>(TagEcranReleveBancaire);
}

void EnregistrerListeReleveBancaire(TTableVues& Table) {
  TEcranVue<TFicheListeReleveBancaire> E;
  E.Tag = TagEcranReleveBancaire;
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  // The rows were already filled by FormCreate, so showing the screen needs just the layout and
  // the refresh of its state.
  E.Montrer = [](TFicheListeReleveBancaire& L) {
    L.Retailler();
    L.Actualiser();
  };
  E.Liberer = [](TFicheListeReleveBancaire& L) { L.FormDestroy(); };
  E.Actualiser = &TFicheListeReleveBancaire::Actualiser;
  E.Retailler = &TFicheListeReleveBancaire::Retailler;
  E.ModifierSelection = &TFicheListeReleveBancaire::BtnRenommerMouseUp;
  E.SupprimerSelection = &TFicheListeReleveBancaire::SupprimerSelection;
  E.NombreSelectionnes = [](TFicheListeReleveBancaire& L) { return L.Table.NombreSelectionnes(); };
  EnregistrerEcran(Table, std::move(E));
}

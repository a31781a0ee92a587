/*
 * Lists the accounts that hold a default role and lets the user give a role to another account.
 * The selected row of the page's display table says which role is meant; Modifier opens the
 * matching list, reads the account then selected in the base and hands it to the setter of that
 * role. The display table is then refilled and the row selected again. Actualiser also prepares
 * the next change by selecting the account's class in the base.
 */
#include "accounting/OptionPlanComptable.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/OptionsCommunes.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/KOVABase.h"
#include "shell/ListeReference.h"

namespace {

constexpr const char* TitresOptionPlan[] = {"Désignation", "Compte", "Compte"};
constexpr const char* SousTitresOptionPlan[] = {"", "code", "libellé"};
// Starting widths by column; the last one is replaced by PanelListeResize as soon as the panel is
// resized.
constexpr int LargeursOptionPlan[] = {220, 100, 250};

}  // namespace

TFicheOptionPlanComptable::TFicheOptionPlanComptable(QWidget* AOwner) : TFicheOnglet(AOwner) {
  const TPageListeOptions Page =
      ConstruirePageListeOptions(*PanelPrincipal, QStringLiteral("  Liste des comptes gérés par défaut : "));
  PanelTitre = Page.Titre;
  PanelListe = Page.PanelListe;
  ListeCompte = Page.Liste;
  PanelBouton = Page.PanelBouton;
  BtnModifier = Bouton(PanelBouton, QStringLiteral("Modifier..."));
  BtnModifier->setGeometry(2, 0, 100, 25);
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  ListeCompte->SurSelection = [this](TKOVAListe*) { ListeCompteSurSelection(); };
  // The filter is on PanelListe because the label column is computed from that panel's width.
  PanelListe->installEventFilter(this);
  FormCreate();
}

TFicheOptionPlanComptable::~TFicheOptionPlanComptable() { FormDestroy(); }

void TFicheOptionPlanComptable::FormCreate() {
  Table = std::make_unique<TTableAffCompteDefaut>(nullptr);
  Table->Remplir();
  CreerColonnes();
}

void TFicheOptionPlanComptable::FormDestroy() {
  // Detached first: the grid must not keep a pointer to the table freed on the next line.
  if (ListeCompte) ListeCompte->SetTable(nullptr);
  Table.reset();
}

void TFicheOptionPlanComptable::CreerColonnes() {
  ListeCompte->SupprimerColonnes();
  ListeCompte->SetHauteurLigneDefaut(20);
  for (int c = 0; c < 3; ++c) {
    TEditionColonne Modification;
    // The designation is fixed. The code and the label both run the command of the \"Modifier...\"
    // button, with no typing in the cell.
    if (c > 0)
      Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
        Continuer = false;
        Modifier();
      };
    ListeCompte->AjouterColonne(
        U8(TitresOptionPlan[c]), U8(SousTitresOptionPlan[c]), LargeursOptionPlan[c], LargeursOptionPlan[c], 0,
        [](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, TitresOptionPlan, SousTitresOptionPlan, 3);
        },
        {}, [this](TKOVAListe*, const QRect& R, int Co, int Li) { DessinerCellule(R, Co, Li); }, {}, {}, Modification);
  }
  ListeCompte->SetNombreLignesFixes(2);
  ListeCompte->SetTable(Table.get());
}

void TFicheOptionPlanComptable::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  const auto* L =
      static_cast<const TAffCompteDefaut*>(ListeCompte->ArticleLigne(Ligne + ListeCompte->NombreLignesFixes()));
  if (!L) return;
  const std::string Texte = Colonne == 0 ? L->Designation : Colonne == 1 ? L->GetCode() : L->GetLibelle();
  ListeCompte->EcrireTexte(VersQString(Texte), Rect, 0, 1, true);
}

bool TFicheOptionPlanComptable::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelListe && E->type() == QEvent::Resize) PanelListeResize();
  return TFicheOnglet::eventFilter(Objet, E);
}

void TFicheOptionPlanComptable::PanelListeResize() {
  // The label takes what the first two columns leave: 700 wide with a bevel of 1 gives 700 - 2 -
  // 220 - 100 - 4 = 374, and never less than 60.
  const int Largeur = PanelListe->width() - 2 * ListeCompte->BevelWidth - ListeCompte->LargeurColonne(0) -
                      ListeCompte->LargeurColonne(1) - 4;
  ListeCompte->SetLargeurColonne(2, std::max(60, Largeur));
}

void TFicheOptionPlanComptable::Actualiser() {
  ListeCompte->Actualiser(true);
  const TAffCompteDefaut* L = Table ? Table->Selection(0) : nullptr;
  // No selected row means no role to change, so the button is disabled; Modifier makes the same
  // test, since it can also be reached from a cell.
  BtnModifier->setEnabled(L != nullptr);
  TKOVABase* B = BaseCourante();
  // The chart's list editor opens on the class of the row's account.
  if (B && L)
    if (const TCompte* C = L->Compte())
      if (TClasseCompte* Classe = C->Classe()) B->TableClasseCompte->Selectionner(Classe);
}

void TFicheOptionPlanComptable::ListeCompteSurSelection() { Actualiser(); }

void TFicheOptionPlanComptable::BtnModifierMouseUp() { Modifier(); }

// An account is accepted only if a bank account is booked to it. A null account, as when the bank
// account chosen has none, gets the same error message.
void TFicheOptionPlanComptable::ChangerCompteBanque(TCompte* Compte) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  if (Compte && B->TableCompteBancaire->ChercherParCompte(Compte))
    B->TableCompte->ChangerCompteBanque(Compte);
  else
    AfficherErreur(MessageCompteNonBancaire);
}

void TFicheOptionPlanComptable::Modifier() {
  TKOVABase* B = BaseCourante();
  const TAffCompteDefaut* L = Table ? Table->Selection(0) : nullptr;
  if (!B || !L) return;
  // The role and the account id are copied before the list opens, so the tests that follow do not
  // read the row again.
  const uint8_t Role = L->Genre;
  const int32_t Avant = L->IdCompte;
  bool ListeModifiee = false;
  // The bank role is chosen among the bank accounts, and the account of the chart is then taken
  // from the one chosen; the other roles choose directly in the chart.
  if (Role == TAffCompteDefaut::RoleBanque) {
    if (!GererListeOptions(GenreComptesBancaires, ListeModifiee)) return;
    const TCompteBancaire* CB = B->CompteBancaireCourant();
    TCompte* C = CB ? CB->Compte() : nullptr;
    // The account that already holds the role, the list unchanged: nothing.
    if (!ListeModifiee && C && C->Id == Avant) return;
    ChangerCompteBanque(C);
  } else {
    if (!GererListeOptions(GenreComptes, ListeModifiee)) return;
    TCompte* C = B->TableCompte->CompteSelectionne(0);
    if (!C) return;
    // Choosing the same account again changes nothing, unless the list itself was edited: then the
    // code goes on to the refill, so that the rows show the edited texts.
    if (!ListeModifiee && C->Id == Avant) return;
    TTableCompte& T = *B->TableCompte;
    switch (Role) {
      case TAffCompteDefaut::RoleCaisse: T.ChangerCompteCaisse(C); break;
      case TAffCompteDefaut::RoleClients: T.SetCompteClients(C); break;
      case TAffCompteDefaut::RoleFournisseurs: T.SetCompteFournisseurs(C); break;
      case TAffCompteDefaut::RoleFacturesAEtablir: T.SetCompteFacturesAEtablir(C); break;
      // A role with no setter here leaves before the refill, with nothing changed.
      default: return;
    }
  }
  // Read before the refill, which renews the rows. Genre then serves as a row number, so the
  // display table must keep its rows in the order of Genre; with nothing selected, row 0 is taken.
  const int Ligne = Table->Selection(0) ? Table->Selection(0)->Genre : 0;
  Table->Remplir();
  if (TAffCompteDefaut* Nouvelle = Table->Ligne(Ligne)) Table->SelectionnerSeul(Nouvelle->Id);
  Actualiser();
  B->SetModifie(false);
}

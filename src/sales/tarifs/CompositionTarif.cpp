/*
 * Shows one tariff's components in a grid of account, VAT rate and amounts, with a totals line,
 * and runs the commands that change them. SetTarif checks the article and sets the tariff and its
 * two tables together; Remplir then rebuilds the display rows and Redessiner sets the buttons.
 * Each command that changes components first passes TarifModifiable and announces its change
 * through ApresModification. Dialogs and in-place entry can outlast a display row, so their code
 * keeps the component's Id and looks it up again. The main panel may be docked in another window,
 * so dialogs open on the panel's window.
 */
#include "sales/tarifs/CompositionTarif.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <memory>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/ModeleComptable.h"
#include "model/NomPris.h"
#include "model/TarifCompose.h"
#include "sales/EnteteListe.h"
#include "sales/tarifs/SaisieComposantTarif.h"
#include "sales/tarifs/SelectionModeleComptable.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieLibelle.h"

namespace {

// These values index ColonnesComposant, so both must keep the same order: ColTTC is 3, the fourth
// entry, "Montants" over "TTC".
enum { ColNumero, ColLibelle, ColTaux, ColTTC, ColTVA, ColHT };

const std::vector<TColonneGrille>& ColonnesComposant() {
  static const std::vector<TColonneGrille> C = {{"Compte", "code", 70, 1},  {"Compte", "libellé", 264, 0},
                                                {"Taux", "TVA", 56, 1},     {"Montants", "TTC", 90, 1},
                                                {"Montants", "TVA", 90, 1}, {"Montants", "HT", 90, 1}};
  return C;
}

// Equal to the width of the three "Montants" columns above, so that each total stands under its
// column; change both together.
constexpr int LargeurMontant = 90;
constexpr int MargeBas = 89;  // list top, gaps and the model buttons under the totals
// The command buttons run from 20 to 44, which leaves 4 pixels above the list.
constexpr int HautListe = 48;

}  // namespace

TFicheAffCompositionTarif::TFicheAffCompositionTarif(QWidget* AOwner) : QWidget(AOwner), TableTotaux(nullptr, true) {
  TableTotaux.AjouterIndex(false, {ComparerId});
  // The article carries no amounts. It only gives the totals list one line to draw; DessinerTotal
  // reads the tariff itself.
  TableTotaux.Ajouter(true, std::make_unique<TKOVAArticle>(&TableTotaux));

  PanelPrincipal = new QWidget(this);
  // A QPointer turns null when a host destroys the docked panel first; the destructor tests it
  // before it touches the lists, which go with the panel.
  Panneau = PanelPrincipal;
  PanelPrincipal->setFont(PoliceSaisie());
  GBTVA = new QGroupBox(U8(TitreDefaut), PanelPrincipal);
  GBTVA->setFont(PoliceSaisie(13, true));
  PanelPrincipal->installEventFilter(this);
  GBTVA->installEventFilter(this);

  BtnAjouter = Bouton(GBTVA, QStringLiteral("Ajouter..."));
  BtnModifier = Bouton(GBTVA, QStringLiteral("Modifier..."));
  BtnSupprimer = Bouton(GBTVA, QStringLiteral("Supprimer"));
  BtnAppliquer = Bouton(GBTVA, QStringLiteral("Appliquer un modéle..."));
  BtnEnregistrer = Bouton(GBTVA, QStringLiteral("Enregistrer comme modéle..."));
  connect(BtnAjouter, &QAbstractButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QAbstractButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QAbstractButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  connect(BtnAppliquer, &QAbstractButton::clicked, this, [this] { BtnAppliquerMouseUp(); });
  connect(BtnEnregistrer, &QAbstractButton::clicked, this, [this] { BtnEnregistrerMouseUp(); });

  ListeComposant = new TKOVAListe(GBTVA);
  ListeComposant->setFont(PoliceSaisie());
  // One row at a time, because the commands act on the first selected row alone.
  ListeComposant->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeComposant->SetScrollBarStyle(sbsVertical);
  CreerColonnesGrille(*ListeComposant, ColonnesComposant(),
                      [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); });
  ListeComposant->SetTable(&TableAff);
  ListeComposant->SurSelection = [this](TKOVAListe*) { ListeComposantSurSelection(); };
  // The press itself may select the row, so its earlier state is noted here. The release can then
  // tell a click on a row already selected from the click that selects it.
  ListeComposant->SurMouseDown = [this](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int,
                                        int) { LigneAvantClic = S->EstLigneSelectionnee(Ligne) ? Ligne : -1; };
  ListeComposant->SurMouseUp = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne,
                                      int Ligne, int, int) {
    // Title rows are not data. Their number is taken off before the row is looked up: with 2 fixed
    // rows, grid row 3 is data row 1.
    if (Bouton != Qt::LeftButton || Ligne < S->NombreLignesFixes()) return;
    ListeComposantClic(Colonne, Ligne - S->NombreLignesFixes(), LigneAvantClic == Ligne);
  };

  LabelTotaux = new QLabel(QStringLiteral("Totaux : "), GBTVA);
  LabelTotaux->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ListeTotaux = new TKOVAListe(GBTVA);
  ListeTotaux->setFont(PoliceSaisie());
  ListeTotaux->SetScrollBarStyle(sbsNone);
  ListeTotaux->SupprimerColonnes();
  ListeTotaux->SetHauteurLigneDefaut(HauteurLigne);
  for (int c = 0; c < 3; ++c)
    ListeTotaux->AjouterColonne(QString(), QString(), LargeurMontant, LargeurMontant, 0, {}, {},
                                [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerTotal(S, R, C, L); }, {},
                                {}, {});
  ListeTotaux->SetTable(&TableTotaux);
  // One row of 20, both borders and one pixel. PanelPrincipalResize reads this height back to
  // share out the space.
  ListeTotaux->resize(ListeTotaux->LargeurTotale(), HauteurLigne + 2 * ListeTotaux->LargeurBordure() + 1);

  // Sized once the children exist, since the event filter lays them out on a resize.
  PanelPrincipal->resize(720, 320);
  Redessiner();
}

TFicheAffCompositionTarif::~TFicheAffCompositionTarif() {
  // The grids refer to the tables, which go with the form: a panel still
  // docked in a host (not given back) goes too, never left on dead tables.
  if (!Panneau) return;
  // TableAff and TableTotaux are destroyed after this body, and the child widgets later still, by
  // the QWidget base. The lists must let go of the tables before that.
  ListeComposant->SetTable(nullptr);
  ListeTotaux->SetTable(nullptr);
  // A panel still under the form is deleted by QWidget with the other children; only a docked one
  // has to be deleted here.
  if (Panneau->parent() != this) delete Panneau.data();
}

// --- the tariff shown -----------------------------------------------------------------------------

void TFicheAffCompositionTarif::SetTarifCompose(TKOVAArticle* Article) { SetTarif(Article); }

void TFicheAffCompositionTarif::SetTarif(TKOVAArticle* Article) {
  // Only a tariff that a tariff table holds: any other article (or a
  // tariff gone) leaves no tariff shown, never a pointer that may dangle.
  auto* T = dynamic_cast<TTarifCompose*>(Article);
  TTableTarifCompose* Table = T ? T->Table() : nullptr;
  // The table must return this very object for its Id. A tariff whose Id is unknown there, or
  // belongs to another object, is turned down, as is one whose table has no component table.
  if (!Table || Table->ChercherParId(T->Id) != T || !Table->TableComposant) {
    T = nullptr;
    Table = nullptr;
  }
  // The three pointers go together: all set or all nullptr. They are borrowed, so the panel needs
  // another tariff or nullptr before the one shown is deleted.
  Tarif = T;
  TableTarif = Table;
  TableComposant = Table ? Table->TableComposant : nullptr;
  Remplir();
  Redessiner();
}

void TFicheAffCompositionTarif::Remplir() { TableAff.Remplir(Tarif ? Tarif->Id : 0, TableTarif, TableComposant); }

// Does not refill the rows: after a change of components, Remplir comes first. Whether the tariff
// may change is left to the commands, because that test puts up a message.
void TFicheAffCompositionTarif::Redessiner() {
  ListeComposant->Actualiser(false);
  ListeTotaux->Actualiser(false);
  ListeTotaux->update();
  const bool AvecTarif = Tarif != nullptr;
  const bool Selection = AvecTarif && TableAff.NombreSelectionnes() > 0;
  BtnAjouter->setEnabled(AvecTarif);
  BtnAppliquer->setEnabled(AvecTarif);
  BtnModifier->setEnabled(Selection);
  BtnSupprimer->setEnabled(Selection);
  BtnEnregistrer->setEnabled(AvecTarif && TableAff.Nombre() > 0);
  ListeComposant->setEnabled(AvecTarif);
}

void TFicheAffCompositionTarif::ListeComposantSurSelection() {
  // Cleared first, so that the component table ends with the grid's row as its only selection, or
  // with none.
  if (TableComposant) TableComposant->ViderSelection();
  if (TAffComposant* L = TableAff.LigneSelectionnee(0)) {
    if (TableComposant) TableComposant->Selectionner(L->IdComposant);
    TKOVABase* B = BaseCourante();
    // A negative index means no class; without the test, the cast to uint8_t would turn -1 into
    // 255.
    if (const TCompte* C = L->Compte(); B && C && C->IndiceClasse() >= 0)
      B->TableClasseCompte->SelectionnerClasse(static_cast<uint8_t>(C->IndiceClasse()));
  }
  Redessiner();
}

bool TFicheAffCompositionTarif::TarifModifiable() {
  // Callers rely on this test: after a true answer they use the three pointers without testing
  // them again.
  if (!Tarif || !TableTarif || !TableComposant) return false;
  return TableTarif->AccepterModification(Tarif);
}

void TFicheAffCompositionTarif::ApresModification() {
  // Refilled before SurModification fires, so that a handler reading the panel finds the new
  // amounts. Row pointers taken before this call should not be used after it.
  Remplir();
  Redessiner();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  if (SurModification) SurModification(this);
}

// --- commands ---------------------------------------------------------------------------------------

void TFicheAffCompositionTarif::BtnAjouterMouseUp() {
  if (!TarifModifiable()) return;
  TKOVABase* B = BaseCourante();
  const TCompte* Compte = TableTarif->CompteDefaut();
  if (B && Compte && Compte->IndiceClasse() >= 0)
    B->TableClasseCompte->SelectionnerClasse(static_cast<uint8_t>(Compte->IndiceClasse()));
  // The component is created before the dialog opens, which then edits an entry of the table.
  // Account Id 0 is passed when the table has no default account.
  TComposantTarif* C = TableComposant->AjouterComposantCompte(Tarif->Id, Compte ? Compte->Id : 0);
  if (!C) return;
  {
    TFicheSaisieComposantTarif F(PanelPrincipal->window());
    F.TableComposant = TableComposant;
    F.IdTarif = Tarif->Id;
    F.SetComposant(C);
    // Only a validation is announced. After a cancel, the refill below runs without
    // SurModification, so the host hears of no change.
    F.SurValidationHote = [this](QObject*) { ApresModification(); };
    F.exec();
  }
  // Cancelled: the component entered is gone again.
  Remplir();
  Redessiner();
}

void TFicheAffCompositionTarif::BtnModifierMouseUp() { ModifierTarifSelectionne(); }

void TFicheAffCompositionTarif::ModifierTarifSelectionne() {
  // The selection is tested before TarifModifiable, so that no refusal message appears when there
  // is nothing to edit.
  if (!Tarif || TableAff.NombreSelectionnes() == 0 || !TarifModifiable()) return;
  TComposantTarif* C = TableAff.LigneSelectionnee(0)->Composant();
  if (!C) return;
  // Copied before the dialog, which writes into the component itself; afterwards the old values
  // could no longer be compared.
  const int32_t Id = C->Id, Compte = C->IdCompte(), Montant = C->Montant();
  bool Valide = false;
  {
    TFicheSaisieComposantTarif F(PanelPrincipal->window());
    F.TableComposant = TableComposant;
    F.IdTarif = Tarif->Id;
    F.SetModification(true);
    F.SetComposant(C);
    F.SurValidationHote = [&Valide](QObject*) { Valide = true; };
    F.exec();
  }
  // The dialog writes into the component as the user types, "Annuler"
  // included: what changed is kept and announced.
  C = TableComposant->ChercherParId(Id);
  // An amount changed from 1000 to 1200 and then cancelled leaves Valide false, but the amounts
  // differ, so the change is still announced.
  if (Valide || (C && (C->IdCompte() != Compte || C->Montant() != Montant)))
    ApresModification();
  else
    Redessiner();
}

void TFicheAffCompositionTarif::BtnSupprimerMouseUp() {
  TAffComposant* L = TableAff.LigneSelectionnee(0);
  if (!L || !TarifModifiable()) return;
  // Asked after the tariff's own check, so that the user never confirms a deletion that the tariff
  // forbids.
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  if (TableAff.Supprimer(L)) ApresModification();
}

void TFicheAffCompositionTarif::BtnAppliquerMouseUp() {
  if (!TarifModifiable()) return;
  TModeleComptable* Modele = nullptr;
  if (!SelectionnerModeleComptable(Modele) || !Modele) return;
  // The callback receives its state through a void pointer, hence a small struct instead of
  // captures. It lives on the stack, as long as the call that uses it.
  struct TContexte {
    TTableComposantTarif* Composants;
    int32_t IdTarif;
    int Ajouts = 0;
  } Ctx{TableComposant, Tarif->Id};
  Modele->ParcourirComposants(
      &Ctx,
      [](void*, TKOVAArticle* A, void* P) {
        auto* c = static_cast<TContexte*>(P);
        const auto* Ligne = static_cast<TComposantModele*>(A);
        const TCompte* Compte = Ligne->Compte();
        // A line without an account, or for which TVA() gives nothing, is passed over. Only the
        // account is handed on, no amount, and an addition counts only when the table returns a
        // component. With three lines, one of them without account, Ajouts reaches 2 at most.
        if (Compte && Ligne->TVA() && c->Composants->AjouterComposantCompte(c->IdTarif, Compte->Id)) ++c->Ajouts;
        return false;
      },
      nullptr);
  // The components already there stay; the model's are added to them. When nothing was added, the
  // host is not told of a change.
  if (Ctx.Ajouts > 0)
    ApresModification();
  else
    Redessiner();
}

void TFicheAffCompositionTarif::BtnEnregistrerMouseUp() {
  TKOVABase* B = BaseCourante();
  // TarifModifiable is not asked: the tariff is only read here, so even one that may not change
  // can serve as a model.
  if (!Tarif || !B || TableAff.Nombre() == 0) return;
  std::string Nom;
  if (!SaisirLibelle("Nouveau modèle comptable : ", Nom, false)) return;
  // Trimmed as a QString, then converted back. A name made of blanks ends up empty and stops the
  // command without a message.
  Nom = DepuisQString(VersQString(Nom).trimmed());
  if (Nom.empty()) return;
  TTableModeleComptable& Modeles = *B->TableModeleComptable;
  // The table also refuses a name that differs only by case, and one over
  // its width in its own box.
  bool TropLong = false;
  // A name already found skips AjouterModele, so TropLong stays false and the refusal below speaks
  // of a taken name. For a name too long the table has already shown its box, and no second one
  // follows.
  TModeleComptable* Modele = Modeles.ChercherParNom(Nom) ? nullptr : Modeles.AjouterModele(Nom, &TropLong);
  if (!Modele) {
    if (!TropLong) RefuserNomPris(TRefusNom::Creation);
    return;
  }
  // The model keeps accounts, not amounts. Rows without an account are left out.
  for (int p = 0; p < TableAff.Nombre(); ++p)
    if (const TCompte* C = TableAff.Ligne(p)->Compte()) B->TableComposantModele->AjouterComposant(Modele->Id, C->Id);
  B->SetModifie(false);
}

// --- the grid's cells -----------------------------------------------------------------------------------

void TFicheAffCompositionTarif::ListeComposantClic(int Colonne, int Ligne, bool DejaSelectionnee) {
  TAffComposant* L = TableAff.Ligne(Ligne);
  if (!Tarif || !L) return;
  const QRect Cellule =
      ListeComposant->RectangleCellule(TCellule{Colonne, Ligne + ListeComposant->NombreLignesFixes()});
  // Amounts with and without VAT open on the first click. The account columns need a row already
  // selected, so that a click meant to select does not open the chart. The VAT amount has no
  // action.
  switch (ListeComposant->NumeroCreation(Colonne)) {
    case ColTTC:
    case ColHT: EditerMontant(ListeComposant->NumeroCreation(Colonne), L, Cellule); break;
    case ColNumero:
    case ColLibelle:
    case ColTaux:
      if (DejaSelectionnee) ChangerCompte(L);
      break;
    default: break;
  }
}

void TFicheAffCompositionTarif::EditerMontant(int Colonne, TAffComposant* Ligne, const QRect& Cellule) {
  if (!TarifModifiable()) return;
  // The entry ends later, in a callback, when the display row may have been replaced; the Id still
  // finds the component.
  const int32_t IdComposant = Ligne->IdComposant;
  const QString Texte = U8(Colonne == ColTTC ? Ligne->TexteMontantTTC() : Ligne->TexteMontantHT());
  // Comes after the refusal test, so a refused entry never signals a start. SurFinSaisie, in the
  // last callback, is its counterpart.
  if (SurDebutSaisie) SurDebutSaisie(ListeComposant);
  // The amount is typed where the amounts stand, on the right.
  if (!ListeComposant->Editeur) ListeComposant->Editeur = new TEditeurListe(ListeComposant);
  ListeComposant->Editeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ListeComposant->SaisirTexte(
      Cellule, Texte, false, QString(),
      [this, Colonne, IdComposant](const QString& Saisi) {
        int32_t Montant = 0;
        TComposantTarif* C = TableComposant ? TableComposant->ChercherParId(IdComposant) : nullptr;
        if (!LireMontantTronque(DepuisQString(Saisi), Montant)) {
          // Unreadable: the amount stays as it was.
          AfficherErreurStandard(MessageValeurEntiere);
        } else if (C) {
          // The component's Montant includes VAT, so an amount typed without VAT goes through
          // SetMontantHT. A component gone in the meantime is skipped and nothing is announced.
          if (Colonne == ColTTC)
            C->SetMontant(Montant);
          else
            C->SetMontantHT(Montant);
          ApresModification();
        }
      },
      [this] {
        if (SurFinSaisie) SurFinSaisie(ListeComposant);
      });
}

void TFicheAffCompositionTarif::ChangerCompte(TAffComposant* Ligne) {
  TKOVABase* B = BaseCourante();
  if (!B || !TarifModifiable()) return;
  TTableCompte& Comptes = *B->TableCompte;
  const int32_t IdComposant = Ligne->IdComposant;
  // The chart opens on the component's account.
  if (const TCompte* C = Ligne->Compte()) Comptes.SelectionnerSeul(C->Id);
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // The chart of accounts can itself be edited in the dialog, so this is handled apart from the
  // choice, even when no account is chosen.
  if (Modifie) B->SetModifie(false);
  TComposantTarif* Composant = TableComposant->ChercherParId(IdComposant);
  // The choice comes back as the account table's selection. Choosing the account the component
  // already has changes nothing and only redraws.
  const TCompte* Choisi = Comptes.CompteSelectionne(0);
  if (Valide && Composant && Choisi && Choisi->Id != Composant->IdCompte()) {
    // The row is searched again by Id, since the pointer received may no longer be valid after the
    // dialog.
    TAffComposant* L = nullptr;
    for (int p = 0; p < TableAff.Nombre() && !L; ++p)
      if (TableAff.Ligne(p)->IdComposant == IdComposant) L = TableAff.Ligne(p);
    if (TableAff.SetCompte(L, Choisi)) {
      ApresModification();
      return;
    }
  }
  Redessiner();
}

void TFicheAffCompositionTarif::DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  const TAffComposant* L = TableAff.Ligne(Ligne);
  if (!L) return;
  QString Texte;
  switch (Colonne) {
    case ColNumero: Texte = VersQString(L->NumeroCompte()); break;
    case ColLibelle: Texte = VersQString(L->LibelleCompte()); break;
    case ColTaux: {
      const std::string T = L->TexteTauxTVA();
      // The sign is added only to a rate; an account without one leaves the cell empty rather than
      // showing "%" alone.
      Texte = T.empty() ? QString() : U8(T + "%");
      break;
    }
    case ColTTC: Texte = U8(L->TexteMontantTTC()); break;
    case ColTVA: Texte = U8(L->TexteMontantTVA()); break;
    case ColHT: Texte = U8(L->TexteMontantHT()); break;
    // Returns before the column list is indexed below, where a number above 5 would run past its
    // end.
    default: return;
  }
  S->EcrireTexte(Texte, R, ColonnesComposant()[size_t(Colonne)].Alignement, 1, true);
}

std::string TFicheAffCompositionTarif::TexteTotal(int Colonne) const {
  if (!Tarif) return "0,0";
  switch (Colonne) {
    case 0: return Tarif->MontantTexte();
    case 1: return Tarif->MontantTVATexte();
    default: return Tarif->MontantHTTexte();
  }
}

void TFicheAffCompositionTarif::DessinerTotal(TKOVAListe* S, const QRect& R, int Colonne, int) {
  S->EcrireTexte(U8(TexteTotal(Colonne)), R, 1, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------------

void TFicheAffCompositionTarif::PanelPrincipalResize() {
  // Sizing the group box brings a second resize through the event filter. It settles there,
  // because setting the same geometry again resizes nothing.
  GBTVA->setGeometry(0, 0, PanelPrincipal->width(), PanelPrincipal->height());
  const int W = GBTVA->width(), H = GBTVA->height();
  BtnAjouter->setGeometry(6, 20, 100, 24);
  BtnModifier->setGeometry(6 + 102, 20, 100, 24);
  BtnSupprimer->setGeometry(6 + 204, 20, 100, 24);

  const int Bord = ListeComposant->LargeurBordure();
  const int HTotaux = ListeTotaux->height();
  // With a height of 320 and borders of 1, the totals take 23 and 208 remain: 10 whole rows, a
  // list 203 high. The totals then run from 253 to 276 and the model buttons start at 290.
  int HListe = H - HTotaux - MargeBas;
  // Whole rows only.
  HListe = std::max(0, (HListe - 2 * Bord - 1) / HauteurLigne) * HauteurLigne + 2 * Bord + 1;
  const int LListe = std::max(100, W - 12);
  ListeComposant->setGeometry(6, HautListe, LListe, HListe);
  int Autres = 0;
  for (int c : {ColNumero, ColTaux, ColTTC, ColTVA, ColHT}) Autres += ColonnesComposant()[size_t(c)].Largeur;
  // Asked once the list has its new height, on which the bar depends.
  const int Barre = ListeComposant->BarreVerticaleVisible() ? 17 : 0;
  // The label takes what the other columns leave. For a width of 720 and borders of 1: 708 - 396 -
  // 2 - 4 gives 306, or 289 beside a scroll bar, and never less than 40.
  ListeComposant->SetLargeurColonne(ColLibelle, std::max(40, LListe - Autres - 2 * Bord - 4 - Barre));

  // The left edge of the "TTC" column, computed after the label column has its final width;
  // otherwise the totals would stand beside their columns.
  const int GaucheMontants = ListeComposant->x() + Bord + ListeComposant->LargeurColonne(ColNumero) +
                             ListeComposant->LargeurColonne(ColLibelle) + ListeComposant->LargeurColonne(ColTaux);
  const int YTotaux = ListeComposant->y() + ListeComposant->height() + 2;
  ListeTotaux->setGeometry(GaucheMontants, YTotaux, ListeTotaux->LargeurTotale(), HTotaux);
  const int LLabel = LabelTotaux->sizeHint().width();
  LabelTotaux->setGeometry(GaucheMontants - 4 - LLabel, YTotaux, LLabel, HTotaux);

  // At a width of 720 each button gets 355: the first runs from 4 to 359, the second from 361 to
  // 716.
  const int Moitie = (W - 10) / 2;
  BtnAppliquer->setGeometry(4, H - 30, Moitie, 25);
  BtnEnregistrer->setGeometry(Moitie + 6, H - 30, Moitie, 25);
}

bool TFicheAffCompositionTarif::eventFilter(QObject* Objet, QEvent* E) {
  // The event is only observed: the base's answer is returned, so the widget still handles its own
  // resize.
  if (E->type() == QEvent::Resize && (Objet == PanelPrincipal || Objet == GBTVA)) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

void AfficherCompositionTarif(TFicheAffCompositionTarif*& Fiche, const QString& Titre, QWidget* Panel) {
  AncrerPiece(Fiche, Panel);
  // The form may not exist before AncrerPiece, which sets Fiche through the reference; the title
  // can only follow.
  Fiche->GBTVA->setTitle(Titre);
}

void LibererCompositionTarif(TFicheAffCompositionTarif*& Fiche) { LibererPiece(Fiche); }

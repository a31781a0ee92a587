/*
 * Runs the screen for partners that sell gift boxes: the frame that lists a partner's boxes, and
 * the dialog that creates or changes one. A selection in the grid is copied into the base's table
 * of boxes, from which deletion reads its target, so the two selections have to move together. The
 * dialog edits a copy and keeps the typed commission beside it; the two functions that open it
 * check the name and write to the model after OK. Once a write has succeeded, the frame refills
 * its display table, refreshes the grid and then calls SetModifie on the base.
 */
#include "sales/partenaires/ListeCoffret.h"

#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/Partenaire.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeCoffret = 30800000;
// Five digit places, the comma and two decimals make eight characters, the width
// TexteMasqueCoffret pads to: a change to one needs the same change to the other.
const char* const MasqueMontantCoffret = "!99999,99;1; ";

// Both commission columns carry the same title and differ by their sub-title. The two arrays are
// indexed by column and need the four entries announced to DessinerEnteteDeuxLignes.
const char* const TitresCoffret[] = {"Libellé", "Montant", "Commission", "Commission"};
// "Montant" is written across both header rows: its sub-title is not drawn.
const char* const SousTitresCoffret[] = {"", "", "%", "€"};

// A value of the dialog's masked edits: right-aligned in the mask's eight places.
QString TexteMasqueCoffret(const std::string& Texte) { return U8(CompleterEspaces(Texte, 8)); }

// Takes off the padding that TexteMasqueCoffret puts on, so that the text can be compared directly
// with what FormaterMontant gives.
std::string TexteEditCoffret(const TEditMasque* E) { return Rogner(DepuisQString(E->text())); }

// Tells a typed amount from a field with no digit in it, such as a lone comma between spaces. The
// key handlers then leave the value alone instead of converting such a text.
bool AvecChiffreCoffret(const std::string& Texte) {
  return std::any_of(Texte.begin(), Texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Another box of the partner has that name (case ignored).
bool NomPrisCoffret(const TKOVABase& B, int32_t IdPartenaire, const std::string& Nom, int32_t IdSauf) {
  const std::string Cle = MajusculesAZ(Nom);
  // The table holds the boxes of all partners, hence the test on IdPartenaire: two partners may
  // use the same name.
  for (const TKOVAArticle* a : B.TableCoffretCadeau->Articles) {
    const auto* C = static_cast<const TCoffretCadeau*>(a);
    // IdSauf is the box being renamed, which must not clash with itself; a creation passes 0,
    // having no box to leave out.
    if (C->Id != IdSauf && C->IdPartenaire == IdPartenaire && MajusculesAZ(C->Nom) == Cle) return true;
  }
  return false;
}

}  // namespace

// --- the boxes frame --------------------------------------------------------------------------------------------

TFrameCoffretPartenaire::TFrameCoffretPartenaire(QWidget* AOwner)
    : TFrameArticlesPartenaire(AOwner, "TFrameCoffretPartenaire", "ListeCoffret", TKOVAListe::Sel_MonoLigne),
      ListeCoffret(Grille) {
  Table = std::make_unique<TTableAffCoffretCadeau>();
  Table->Base = BaseCourante();

  const int Largeurs[] = {270, 90, 62, 62};
  for (int c = 0; c < 4; ++c) {
    // The drawing and mouse functions run long after this loop, so they capture c by value.
    ListeCoffret->AjouterColonne(
        U8(TitresCoffret[c]), U8(SousTitresCoffret[c]), Largeurs[c], Largeurs[c], 0,
        [](TKOVAListe* S, const QRect& R, int Co, int Li) {
          DessinerEnteteDeuxLignes(S, R, Co, Li, TitresCoffret, SousTitresCoffret, 4);
        },
        {},
        [c](TKOVAListe* S, const QRect& R, int, int L) {
          // L counts from the first row under the header while ArticleLigne counts the header too:
          // with two fixed rows, L = 0 is grid row 2.
          const auto* A = static_cast<const TAffCoffretCadeau*>(S->ArticleLigne(L + S->NombreLignesFixes()));
          if (!A) return;
          switch (c) {
            case 0: S->EcrireTexte(VersQString(A->Nom), R, 0, 1, true); break;
            case 1: S->EcrireTexte(VersQString(A->TexteMontant), R, 1, 1, true); break;
            case 2: S->EcrireTexte(VersQString(A->TexteTaux), R, 1, 1, true); break;
            default: S->EcrireTexte(VersQString(A->TexteCommission), R, 1, 1, true); break;
          }
        },
        {}, {},
        [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
          Continuer = false;
          // The row acted on becomes the sole selection, and the handler is called here so that
          // the model and the buttons agree with it before BtnModifierMouseUp reads the selected
          // line.
          ListeCoffret->ViderSelection();
          ListeCoffret->SelectionnerLigne(L + ListeCoffret->NombreLignesFixes());
          ListeCoffretSurSelection();
          BtnModifierMouseUp();
        });
  }
  ListeCoffret->SetNombreLignesFixes(2);
  // Attached once the columns exist. SurSelection is set afterwards, so a selection change during
  // the attaching does not reach the handler.
  AttacherTable(Table.get());
  ListeCoffret->SurSelection = [this](TKOVAListe*) { ListeCoffretSurSelection(); };
}

// Table is a member and would be destroyed before the QWidget base deletes its children, leaving
// the grid with freed rows; hence the explicit delete. Qt takes a deleted child off its parent's
// list, so the panel is not deleted twice.
TFrameCoffretPartenaire::~TFrameCoffretPartenaire() {
  // The grid goes before the table it shows.
  delete PanelListe;
  PanelListe = nullptr;
}

void TFrameCoffretPartenaire::RemplirTable(TPartenaire* APartenaire) {
  Table->Base = BaseCourante();
  // No partner has this value, so SetPartenaire sees a change and refills even when the same
  // partner is given again.
  Table->Partenaire = -1;
  Table->SetPartenaire(APartenaire);
}

// The display rows carry just the box's id, so the choice is passed on to the base's table by that
// id. Emptying that table's selection first means that a grid with nothing selected leaves no box
// selected in the model either. Without a base the buttons are still updated.
void TFrameCoffretPartenaire::ListeCoffretSurSelection() {
  if (TKOVABase* B = BaseCourante()) {
    B->TableCoffretCadeau->ViderSelection();
    if (const TAffCoffretCadeau* L = Table->LigneSelectionnee(0)) B->TableCoffretCadeau->Selectionner(L->IdCoffret);
  }
  ActualiserBoutons();
}

void TFrameCoffretPartenaire::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  TPartenaire* P = B ? B->TablePartenaireCFR->PartenaireSelectionne(0) : nullptr;
  // False covers a cancelled dialog, an empty name and a refusal by the model: nothing was added,
  // so nothing is refilled.
  if (!P || !SaisirNouveauCoffret(P)) return;
  Table->Remplir();
  Rafraichir();
  B->SetModifie(true);
}

void TFrameCoffretPartenaire::BtnModifierMouseUp() {
  TKOVABase* B = BaseCourante();
  const TAffCoffretCadeau* L = Table->LigneSelectionnee(0);
  // The display row is no more than a view; the box itself is fetched by id from the base.
  TCoffretCadeau* C = (B && L) ? B->TableCoffretCadeau->CoffretParId(L->IdCoffret) : nullptr;
  // ModifierCoffret takes C by reference and may point it elsewhere or clear it, so C is not used
  // after this call.
  if (!C || !ModifierCoffret(C)) return;
  Table->Remplir();
  Rafraichir();
  B->SetModifie(false);
}

void TFrameCoffretPartenaire::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  TCoffretCadeau* C = B ? B->TableCoffretCadeau->CoffretSelectionne(0) : nullptr;
  if (!C) return;
  // Tested before the question, so that nobody confirms a deletion that is then refused.
  if (B->TableCoffretCadeau->EstUtilise(C)) {
    AfficherErreur("Suppression impossible. \r\nCet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  B->TableCoffretCadeau->SupprimerCoffret(C);
  // Until this refill the display rows still show the deleted box.
  Table->Remplir();
  Rafraichir();
  B->SetModifie(true);
}

TFrameAffichagePartenaireCFR::TFrameAffichagePartenaireCFR(QWidget* AOwner) : TFrameAffichagePartenaires(AOwner) {
  setObjectName(QStringLiteral("TFrameAffichagePartenaireCFR"));
  // Called here and not from the base constructor, because it builds the first page through
  // virtual methods that must resolve to this class.
  Construire();
}

// Null while the contact page is shown. The cast relies on CreerProduits, which makes no other
// type of frame here.
TFrameCoffretPartenaire* TFrameAffichagePartenaireCFR::FrameCoffret() const {
  return static_cast<TFrameCoffretPartenaire*>(Produits);
}

QWidget* TFrameAffichagePartenaireCFR::CreerProduits(QWidget* Parent) { return new TFrameCoffretPartenaire(Parent); }

void TFrameAffichagePartenaireCFR::DonnerPartenaireProduits(TPartenaire* APartenaire) {
  if (TFrameCoffretPartenaire* F = FrameCoffret()) F->SetPartenaire(APartenaire);
}

int TFrameAffichagePartenaireCFR::LargeurProduits() const { return FrameCoffret() ? FrameCoffret()->GetLargeur() : 0; }

// --- the screen ----------------------------------------------------------------------------------------------------

TFicheListeCoffret::TFicheListeCoffret(QWidget* AOwner) : TFicheListePartenaires(AOwner) {
  setObjectName(QStringLiteral("TFicheListeCoffret"));
  Construire(" Partenaires coffrets cadeaux : ",
             "      Saisissez la liste des sociétés avec lesquelles vous êtes en partenariat, et retrouvez les sur "
             "l'intercalaire 'Partenaires' du détail d'un séjour.");
}

TTablePartenaire* TFicheListeCoffret::TablePartenaires() const {
  const TKOVABase* B = BaseCourante();
  // Null without an open base: the screen then has no partner to show and disables its buttons.
  return B ? B->TablePartenaireCFR.get() : nullptr;
}

TFrameAffichagePartenaires* TFicheListeCoffret::CreerFrame(QWidget* Parent) {
  return new TFrameAffichagePartenaireCFR(Parent);
}

void TFicheListeCoffret::SupprimerPartenaire(TPartenaire*& Partenaire) {
  // The partner's boxes go with it, unlike a plain removal that would leave them without an owner.
  if (TTablePartenaire* T = TablePartenaires()) T->SupprimerAvecCoffrets(Partenaire);
}

// --- the gift-box dialog ----------------------------------------------------------------------------------------

TFicheSaisieCoffretCadeau::TFicheSaisieCoffretCadeau(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Saisie coffret cadeau :"));
  FixerTaille(263 - 36, 322);
  auto Masque = [this](QWidget* Parent, const char* Nom, const QRect& R) {
    auto* E = new TEditMasque(Parent);
    E->setObjectName(QString::fromLatin1(Nom));
    E->SetMasque(QString::fromLatin1(MasqueMontantCoffret));
    StyleEditSaisie(*E);
    E->setFont(PoliceSaisie(13, false));
    E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E->setGeometry(R);
    E->installEventFilter(this);
    return E;
  };
  GBLibelle = Groupe(PanelPrincipal, U8(" Libellé : "), 13);
  GBLibelle->setGeometry(4, 2, 314, 52);
  EditLibelle = new TEditMasque(GBLibelle);
  EditLibelle->setObjectName(QStringLiteral("EditLibelle"));
  StyleEditSaisie(*EditLibelle);
  EditLibelle->setFont(PoliceSaisie(13, false));
  EditLibelle->setGeometry(2, 22, 310, 22);
  EditLibelle->installEventFilter(this);
  GBCoffret = Groupe(PanelPrincipal, U8(" Montant brut du coffret : "), 13);
  GBCoffret->setGeometry(4, 58, 314, 52);
  MEMontant = Masque(GBCoffret, "MEMontant", QRect(110, 22, 90, 22));
  GBMontantCommission = Groupe(PanelPrincipal, U8(" Montant de la commision : "), 13);
  GBMontantCommission->setGeometry(4, 114, 314, 104);
  LabelMontantFixe = Libelle(GBMontantCommission, U8("en numéraire : "), 13);
  LabelMontantFixe->setGeometry(8, 24, 110, 22);
  MECommission = Masque(GBMontantCommission, "MECommission", QRect(120, 24, 90, 22));
  LabelOu = Libelle(GBMontantCommission, U8("ou"), 13);
  LabelOu->setGeometry(150, 48, 30, 18);
  LabelMontantPourcentage = Libelle(GBMontantCommission, U8("en pourcentage : "), 13);
  LabelMontantPourcentage->setGeometry(8, 70, 110, 22);
  MEPourcent = Masque(GBMontantCommission, "MEPourcent", QRect(120, 70, 90, 22));
  auto* Signe = Libelle(GBMontantCommission, QStringLiteral("%"), 13);
  Signe->setGeometry(214, 70, 20, 22);
  // textChanged also fires when the program fills the field, so the button follows the name loaded
  // by Afficher.
  connect(EditLibelle, &QLineEdit::textChanged, this,
          [this] { BtnValider->setEnabled(!EditLibelle->text().trimmed().isEmpty()); });
  // textEdited fires for typing and not for setText. Afficher can therefore rewrite the other two
  // fields without setting off their handlers in a loop.
  connect(MEMontant, &QLineEdit::textEdited, this, [this] { MEMontantKeyUp(); });
  connect(MECommission, &QLineEdit::textEdited, this, [this] { MECommissionKeyUp(); });
  connect(MEPourcent, &QLineEdit::textEdited, this, [this] { MEPourcentKeyUp(); });
  // Enter closes with OK whatever "Valider" says; the name is checked after.
  ApplEvents->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    ValidationActive = 1;
    ToucheMessage(Cible, Message, Handled);
  };
  SurAffichage = [this](QObject*) { EditLibelle->setFocus(Qt::OtherFocusReason); };
}

std::string TFicheSaisieCoffretCadeau::NomSaisi() const { return Rogner(DepuisQString(EditLibelle->text())); }

// The field being typed in is skipped, or a typed 5 would turn into 5,00 under the cursor. The
// percentage is not stored: it is worked out again from the value and the commission.
void TFicheSaisieCoffretCadeau::Afficher(QWidget* Sauf) {
  // The name is the copy's when the dialog opens; then it is what the user
  // types, written on Valider through the model, which takes it whole or
  // refuses it.
  if (!Sauf) EditLibelle->setText(VersQString(Copie.Nom));
  if (Sauf != MEMontant) MEMontant->setText(TexteMasqueCoffret(FormaterMontant(Copie.Valeur())));
  if (Sauf != MECommission) MECommission->setText(TexteMasqueCoffret(FormaterMontant(CommissionSaisie)));
  if (Sauf != MEPourcent) MEPourcent->setText(TexteMasqueCoffret(TexteTauxCommission(Copie.Valeur(), CommissionSaisie)));
  BtnValider->setEnabled(!EditLibelle->text().trimmed().isEmpty());
}

void TFicheSaisieCoffretCadeau::MEMontantKeyUp() {
  const std::string T = TexteEditCoffret(MEMontant);
  if (!AvecChiffreCoffret(T) || T == FormaterMontant(Copie.Valeur())) return;
  // Changes the value and leaves the commission amount as it is: with a commission of 15,00, going
  // from 100,00 to 200,00 moves the percentage shown from 15 to 7,5.
  Copie.SetValeur(TexteVersCentimes(T));
  Afficher(MEMontant);
}

void TFicheSaisieCoffretCadeau::MECommissionKeyUp() {
  const std::string T = TexteEditCoffret(MECommission);
  if (!AvecChiffreCoffret(T) || T == FormaterMontant(CommissionSaisie)) return;
  // Not compared with the value here, so the commission can be typed before the value is.
  CommissionSaisie = TexteVersCentimes(T);
  Afficher(MECommission);
}

void TFicheSaisieCoffretCadeau::MEPourcentKeyUp() {
  const std::string T = TexteEditCoffret(MEPourcent);
  int32_t Taux = 0;
  // Taux is used just when LireTauxCommission has accepted the text; an unreadable rate leaves the
  // commission as it was.
  if (T == TexteTauxCommission(Copie.Valeur(), CommissionSaisie) || !LireTauxCommission(T, Taux)) return;
  // The rate becomes an amount at once: 15 % of 80,00 is kept as 12,00. If the value then becomes
  // 100,00, the commission stays 12,00 and the rate shown is 12.
  CommissionSaisie = CommissionSelonTaux(Copie.Valeur(), Taux);
  Afficher(MEPourcent);
}

bool SaisirNouveauCoffret(TPartenaire* Partenaire) {
  TKOVABase* B = BaseCourante();
  if (!B || !Partenaire) return false;
  TFicheSaisieCoffretCadeau F(FenetreActive());
  F.Copie.IdPartenaire = Partenaire->Id;
  F.Afficher();
  if (F.exec() != mrOK) return false;
  const std::string Nom = F.NomSaisi();
  // Needed although "Valider" is disabled without a name, since Enter closes the dialog with OK
  // all the same.
  if (Nom.empty()) return false;
  if (NomPrisCoffret(*B, Partenaire->Id, Nom, 0)) {
    RefuserNomPris(TRefusNom::Creation);
    return false;
  }
  // A name over its width, or a commission over the value, is refused in
  // the model's box.
  return B->TableCoffretCadeau->AjouterCoffret(Partenaire->Id, Nom, F.Copie.Valeur(), F.CommissionSaisie) != nullptr;
}

bool ModifierCoffret(TCoffretCadeau*& Coffret) {
  TKOVABase* B = BaseCourante();
  if (!B || !Coffret) return false;
  const int32_t Id = Coffret->Id;
  TFicheSaisieCoffretCadeau F(FenetreActive());
  F.Copie.IdPartenaire = Coffret->IdPartenaire;
  F.Copie.Nom = Coffret->Nom;
  F.Copie.SetValeur(Coffret->Valeur());
  // The commission goes beside the copy, where the dialog's handlers and Afficher look for it.
  F.CommissionSaisie = Coffret->Commission();
  F.Afficher();
  if (F.exec() != mrOK) return false;
  const std::string Nom = F.NomSaisi();
  // The box is looked up again by id, as the dialog ran its own event loop in between. The
  // caller's pointer follows, and is null if the box has gone.
  Coffret = B->TableCoffretCadeau->CoffretParId(Id);
  if (Nom.empty() || !Coffret) return false;
  // A value or commission a validated invoice holds stays, a commission
  // stays within the value: refused in the model's boxes before anything
  // is written.
  if (!Coffret->AccepterValeur(F.Copie.Valeur()) || !Coffret->AccepterCommission(F.CommissionSaisie, F.Copie.Valeur()))
    return false;
  // The name comes after the tests on the amounts and before their writing, so a refusal of either
  // leaves the box untouched. An unchanged name skips both name tests.
  if (Nom != Coffret->Nom) {
    // A name of another box of the partner: refused, the box left whole.
    if (NomPrisCoffret(*B, Coffret->IdPartenaire, Nom, Id)) {
      RefuserNomPris(TRefusNom::Modification);
      return false;
    }
    // Over its width: refused in the model's box, nothing written.
    if (const TEcritureTexte R = Coffret->SetNom(Nom); !R) {
      // RefusDit means that the user has already been told; this box appears otherwise, so one
      // refusal gives one message.
      if (!R.RefusDit) RefuserNomPris(TRefusNom::Modification);
      return false;
    }
  }
  // The setter notes the box's change for the books (its vouchers' sales).
  return Coffret->FixerValeurEtCommission(F.Copie.Valeur(), F.CommissionSaisie);
}

// --- the view ------------------------------------------------------------------------------------------------------

void EnregistrerListeCoffret(TTableVues& Table) {
  TEcranVue<TFicheListeCoffret> E;
  E.Tag = TagListeCoffret;
  // Showing and refreshing are the same act: Actualiser takes the table of the current base again
  // each time.
  E.Montrer = &TFicheListeCoffret::Actualiser;
  E.Actualiser = &TFicheListeCoffret::Actualiser;
  E.Retailler = &TFicheListeCoffret::Retailler;
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Lists the dated amounts of one fee kind in three columns and edits them through a modal dialog.
 * Registration hands the shell callbacks that build the columns, then load the rows; loading picks
 * the kind, fills the table behind the list and sets the buttons. Adding and modifying pass the
 * dialog as a function to the shared rules, and the outcome comes back through one method that
 * reports a refusal or reloads the rows; deleting acts on the commission table directly. The
 * dialog edits its own copies of the day and both amounts, and the caller's variables are written
 * only when it closes with mrOK.
 */
#include "accounting/MontantFrais.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/LectureCentiemes.h"
#include "accounting/ListeFraisGeneraux.h"
#include "model/Commission.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieDate.h"
#include "shell/Vues.h"

namespace {

// Registration and lookup share this key: EcranVue finds the view under the tag that
// EnregistrerMontantFrais stored.
constexpr int32_t TagMontantFrais = 30601000;

// Indexed by column, in step with the subtitles below. The count 3 is repeated in the loop of
// CreerColonnes and in DessinerEntete, and DessinerCellule has one case per column, so a new
// column touches all of them.
const char* const TitresMontantFrais[] = {"Modifié le", "Montants", "Montants"};
const char* const SousTitresMontantFrais[] = {"", "en numéraire", "en pourcentage"};

// Buttons are 100 wide, so the left edges 2, 104 and 206 passed by the constructor leave a gap of
// 2 between neighbours.
TKOVASpeedButton* BoutonMontantFrais(QWidget* Parent, const char* Texte, int Gauche) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, {});
  B->setGeometry(Gauche, 1, 100, 22);
  return B;
}

// The dialog that SaisirMontantFrais shows: the rules call it.
bool SaisieMontantFrais(const char* Caption, TJour& Jour, int32_t& Fixe, int32_t& Pourcent) {
  return SaisirMontantFrais(Caption, Jour, Fixe, Pourcent);
}

}  // namespace

// --- the view ----------------------------------------------------------------------------------------

TFicheAffichageMontantFrais::TFicheAffichageMontantFrais(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheAffichageMontantFrais"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  PanelTitre = Libelle(PanelPrincipal, U8(" Evolutions du tarif de l'article sélectionné : "), 0, true);
  PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
  FondGris(PanelTitre);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  ListeMontant = new TKOVAListe(PanelPrincipal);
  ListeMontant->setObjectName(QStringLiteral("ListeMontant"));
  ListeMontant->SetColor(Qt::white);
  ListeMontant->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeMontant->Options = OG_Modification;
  ListeMontant->SetScrollBarStyle(sbsVertical);
  ListeMontant->SetHauteurLigneDefaut(20);
  ListeMontant->SurSelection = [this](TKOVAListe*) { ListeMontantSurSelection(); };

  PanelBoutonListe = new QWidget(PanelPrincipal);
  BtnAjouter = BoutonMontantFrais(PanelBoutonListe, "Ajouter...", 2);
  BtnModifier = BoutonMontantFrais(PanelBoutonListe, "Modifier", 104);
  BtnSupprimer = BoutonMontantFrais(PanelBoutonListe, "Supprimer", 206);
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnModifier, [this] { ModifierSelectionTarif(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });

  // The table exists from here on but is attached to the list only in CreerColonnes. Frais is
  // still null at this point, so ActiverBoutons leaves the three buttons disabled until a kind is
  // loaded.
  Table = std::make_unique<TTableAffMontantFrais>();
  ActiverBoutons();
}

// Members are destroyed before the QWidget base deletes its children, so Table goes away while
// ListeMontant still exists. Detaching it first keeps the list from holding a pointer to a
// destroyed table.
TFicheAffichageMontantFrais::~TFicheAffichageMontantFrais() { ListeMontant->SetTable(nullptr); }

void TFicheAffichageMontantFrais::CreerColonnes() {
  TKOVAListe* G = ListeMontant;
  // The view's show callback runs this method, so the old columns go first; otherwise a second run
  // would add three more.
  G->SupprimerColonnes();
  const auto Entete = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  // Shared by the three columns: a request to edit a cell is answered by the dialog, with
  // Continuer set to false before it opens. This path does not go through the Modifier button, so
  // ModifierSelectionTarif has to check the selection itself.
  const auto Modifier = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
    Continuer = false;
    ModifierSelectionTarif();
  };
  for (int c = 0; c < 3; ++c)
    G->AjouterColonne(U8(TitresMontantFrais[c]), U8(SousTitresMontantFrais[c]), 120, 0, 0, Entete, {}, Cellule, {},
                      {}, Modifier);
  // Two fixed rows carry the title and the subtitle. DessinerCellule adds this count back to find
  // the article of a data row.
  G->SetNombreLignesFixes(2);
  G->SetTable(Table.get());
}

void TFicheAffichageMontantFrais::DessinerEntete(TKOVAListe* S, const QRect& R, int C, int L) {
  DessinerEnteteDeuxLignes(S, R, C, L, TitresMontantFrais, SousTitresMontantFrais, 3);
}

void TFicheAffichageMontantFrais::DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  // Ligne counts data rows from 0, while ArticleLigne is asked with the fixed rows included: with
  // two of them, data row 0 is looked up as row 2. A row without an article is left undrawn.
  const auto* L = static_cast<const TAffMontantFrais*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  switch (Colonne) {
    case 0: S->EcrireTexte(VersQString(L->TexteJour), R, 0, 1, true); break;
    case 1: S->EcrireTexte(VersQString(L->TexteFixe), R, 1, 1, true); break;
    case 2: S->EcrireTexte(VersQString(L->TexteTaux), R, 1, 1, true); break;
    default: break;
  }
}

int TFicheAffichageMontantFrais::LargeurNecessaire() const { return ListeMontant->LargeurTotale(); }

void TFicheAffichageMontantFrais::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  const int W = width(), H = height();
  PanelTitre->setGeometry(0, 0, W, HauteurTitre);
  // The list takes what the title (22) and the button strip (24) leave: at a height of 300 it gets
  // 254 from y = 22, and the buttons start at 276. Below 46 the height is held at 0 instead of
  // going negative.
  ListeMontant->setGeometry(0, HauteurTitre, W, std::max(0, H - HauteurTitre - HauteurBoutons));
  PanelBoutonListe->setGeometry(0, std::max(0, H - HauteurBoutons), W, HauteurBoutons);
  PanelPrincipalResize();
}

void TFicheAffichageMontantFrais::Actualiser() {
  TKOVABase* B = BaseCourante();
  // Cleared first, so that with no base or no selected kind the pointer does not keep naming the
  // previous kind; ActiverBoutons and BtnAjouterMouseUp rely on that null.
  Frais = nullptr;
  if (B && B->TableFraisGeneraux->NombreSelectionnes() > 0) {
    const TFicheListeFraisGeneraux* Liste = FicheListeFraisGeneraux();
    const int N = B->TableFraisGeneraux->NombreSelectionnes();
    // The navigation position may lie outside the current selection: with 3 kinds selected,
    // position 5 gives index 2, and without the list view index 0 is used. The test above
    // guarantees N >= 1, which std::clamp needs for its upper bound not to fall below the lower
    // one.
    Frais = B->TableFraisGeneraux->FraisSelectionne(std::clamp(Liste ? Liste->PositionNavigation : 0, 0, N - 1));
  }
  if (B && Frais) {
    Table->Remplir(*B, Frais->Id);
    ListeMontant->Actualiser(true);
  }
  ActiverBoutons();
}

void TFicheAffichageMontantFrais::ActiverBoutons() {
  // The list allows several rows to be selected, but modifying and deleting act on one amount, so
  // they need exactly one. Adding needs no row, just a kind to attach the amount to.
  const bool Un = Frais && ListeMontant->NombreLignesSelectionnees() == 1;
  BtnAjouter->setEnabled(Frais != nullptr);
  BtnModifier->setEnabled(Un);
  BtnSupprimer->setEnabled(Un);
}

void TFicheAffichageMontantFrais::ListeMontantSurSelection() { ActiverBoutons(); }

// Refuse and JourPris show a message, Annule, Inchange and SansValeur end silently, and Fait alone
// reaches the reload below. Ajout changes nothing but the wording of the message for a day already
// taken.
bool TFicheAffichageMontantFrais::Conclure(TIssueMontant Issue, bool Ajout) {
  switch (Issue) {
    case TIssueMontant::Refuse: AfficherErreur(MessageCreationMontantImpossible); return false;
    case TIssueMontant::JourPris:
      AfficherErreur(Ajout ? MessageJourMontantPrisAjout : MessageJourMontantPrisModification);
      return false;
    case TIssueMontant::Annule:
    case TIssueMontant::Inchange:
    case TIssueMontant::SansValeur: return false;
    case TIssueMontant::Fait: break;
  }
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  return true;
}

void TFicheAffichageMontantFrais::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Frais) return;
  // The dialog is passed as a function, so the rule itself opens it with the values it chooses and
  // hands back an outcome. This method only supplies the base and the id of the kind.
  Conclure(AjouterMontantFrais(*B, Frais->Id, SaisieMontantFrais), true);
}

bool TFicheAffichageMontantFrais::ModifierSelectionTarif() {
  TKOVABase* B = BaseCourante();
  // Takes the first selected row. The cell callback can arrive here without the button's enabled
  // state having filtered the selection, hence the checks for a missing row or a row without its
  // commission.
  const TAffMontantFrais* L = Table->LigneSelectionnee(0);
  if (!B || !L || !L->Commission()) return false;
  return Conclure(ModifierMontantFrais(*B, L->IdCommission, SaisieMontantFrais), false);
}

void TFicheAffichageMontantFrais::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseCourante();
  const TAffMontantFrais* L = Table->LigneSelectionnee(0);
  // The commission is resolved before the question is asked, so no confirmation appears when there
  // is nothing to delete.
  TCommission* C = L ? L->Commission() : nullptr;
  if (!B || !C) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  B->TableCommissionFrais->SupprimerValeur(C);
  // Reloads the rows after the removal, so the table no longer lists the commission. Neither L nor
  // C should be used beyond this point, since both were obtained before the rows were refilled.
  Actualiser();
  B->SetModifie(false);
}

// --- the amount dialog -------------------------------------------------------------------------------

TFicheSaisieMontantFrais::TFicheSaisieMontantFrais(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "", 0);
  setObjectName(QStringLiteral("FicheSaisieMontantFrais"));
  const QFont Gras = PoliceSaisie(13, true);

  GBDate = Groupe(this, U8(" Date : "), 13);
  GBDate->setGeometry(4, 2, 281, 60);
  LabelDate = Libelle(GBDate, U8("A compter du : "), 13);
  LabelDate->setGeometry(10, 26, 110, 22);
  DTPDate = CreerChampDate(GBDate, "DTPDate");
  DTPDate->setGeometry(124, 24, 140, 24);

  GBMontant = Groupe(this, U8(" Montants des frais : "), 13);
  GBMontant->setGeometry(4, 64, 281, 88);
  LabelFixe = Libelle(GBMontant, U8("- en numéraire : "), 13);
  LabelFixe->setGeometry(10, 26, 110, 22);
  EditFixe = new QLineEdit(GBMontant);
  EditFixe->setObjectName(QStringLiteral("EditFixe"));
  LabelPourcent = Libelle(GBMontant, U8("- en pourcentage : "), 13);
  LabelPourcent->setGeometry(10, 56, 114, 22);
  EditPourcent = new QLineEdit(GBMontant);
  EditPourcent->setObjectName(QStringLiteral("EditPourcent"));
  LabelSignePourcent = Libelle(GBMontant, QStringLiteral("%"), 13);
  LabelSignePourcent->setGeometry(248, 56, 20, 22);
  // Both edits share one loop: y goes from 26 to 56, the same tops as their labels and the percent
  // sign.
  int y = 26;
  for (QLineEdit* E : {EditFixe, EditPourcent}) {
    StyleEditSaisie(*E);
    E->setFont(Gras);
    E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E->setGeometry(128, y, 114, 22);
    // The filter sees key presses before the edit does, which lets EditMontantKeyPress replace the
    // decimal point.
    E->installEventFilter(this);
    y += 30;
  }

  PanelFermer = new QWidget(this);
  PanelFermer->setGeometry(0, 185 - 30, 289, 30);
  PanelBtnFermer = new QWidget(PanelFermer);
  PanelBtnFermer->setGeometry(289 - 208, 0, 208, 30);
  BtnValider = new TKOVABitBtn(PanelBtnFermer);
  BtnValider->setText(QStringLiteral("Valider"));
  BtnValider->ModalResult = mrOK;
  BtnAnnuler = new TKOVABitBtn(PanelBtnFermer);
  BtnAnnuler->setText(QStringLiteral("Annuler"));
  BtnAnnuler->ModalResult = mrAnnuler;
  BtnAnnuler->SetCancel(true);
  int x = 2;
  for (TKOVABitBtn* B : {BtnValider, BtnAnnuler}) {
    B->setFont(Gras);
    // With auto-default off, a focused button does not become the one Enter clicks; Enter and
    // Escape are handled in AppEventMessage instead.
    B->setAutoDefault(false);
    B->setGeometry(x, 2, 100, 25);
    x += 103;
  }

  AppEvent = new TApplicationEvents(this);
  AppEvent->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    AppEventMessage(Cible, Message, Handled);
  };

  // FormCreate: whole days, from the base's first day to its last.
  if (const TKOVABase* B = BaseCourante())
    DTPDate->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  setFixedSize(289, 185);

  // dateChanged also fires when code sets the date, which is why Afficher blocks it. textEdited is
  // not raised by setText, so rewriting an amount in Afficher or LireMontant does not start
  // another read.
  connect(DTPDate, &QDateEdit::dateChanged, this, [this](const QDate&) { DTPDateChange(); });
  connect(EditFixe, &QLineEdit::textEdited, this, [this] { EditFixeKeyUp(); });
  connect(EditPourcent, &QLineEdit::textEdited, this, [this] { EditPourcentKeyUp(); });
}

void TFicheSaisieMontantFrais::Afficher() {
  {
    // Without the blocker, setting the date would run DTPDateChange and write the picker's date
    // over Jour, which differs if the picker had to bring the day into its range.
    const QSignalBlocker Bloque(DTPDate);
    DTPDate->setDate(VersQDate(Jour));
  }
  const TKOVABase* B = BaseCourante();
  DTPDate->setEnabled(!B || Jour != B->PremierJour());
  EditPourcent->setText(U8(FormaterMontant(Pourcent)));
  EditFixe->setText(U8(FormaterMontant(Fixe)));
}

void TFicheSaisieMontantFrais::DTPDateChange() { Jour = DepuisQDate(DTPDate->date()); }

// Returns true when the key has been dealt with, which makes eventFilter stop it there. A point
// and a comma take the same path and both become a comma.
bool TFicheSaisieMontantFrais::EditMontantKeyPress(QObject* Edit, QEvent* E) {
  auto* Champ = qobject_cast<QLineEdit*>(Edit);
  if (!Champ || (Champ != EditFixe && Champ != EditPourcent) || E->type() != QEvent::KeyPress) return false;
  const QString T = static_cast<QKeyEvent*>(E)->text();
  if (T != QLatin1String(".") && T != QLatin1String(",")) return false;
  // insert writes at the cursor and replaces any selected text, as normal typing would. The signal
  // that follows makes the handlers read the amount with the comma in place.
  Champ->insert(QStringLiteral(","));
  emit Champ->textEdited(Champ->text());
  return true;
}

// Runs at each edit, with Valeur bound to Fixe or Pourcent. An empty field counts as 0. Unreadable
// text leaves Valeur alone and the field is rewritten from it: if Valeur was 1250 hundredths, it
// stays 1250 and the field shows that amount again.
void TFicheSaisieMontantFrais::LireMontant(QLineEdit* Edit, int32_t& Valeur) {
  int32_t Lu = 0;
  switch (LireCentiemesTronques(DepuisQString(Edit->text()), Lu)) {
    case TLectureCentiemes::Vide: Valeur = 0; return;
    case TLectureCentiemes::Lue: Valeur = Lu; return;
    case TLectureCentiemes::Illisible:
      AfficherErreur(MessageNombreFrais);
      Edit->setText(U8(FormaterMontant(Valeur)));
      return;
  }
}

void TFicheSaisieMontantFrais::EditFixeKeyUp() { LireMontant(EditFixe, Fixe); }
void TFicheSaisieMontantFrais::EditPourcentKeyUp() { LireMontant(EditPourcent, Pourcent); }

void TFicheSaisieMontantFrais::AppEventMessage(QObject* Cible, QEvent* Message, bool& Handled) {
  if (Message->type() != QEvent::KeyPress || !isVisible() || !isActiveWindow()) return;
  // Key events also go to objects that are not widgets, so the type is tested before the cast.
  // Keys meant for another window, such as a popup, are left to it and do not close the dialog.
  if (!Cible->isWidgetType() || static_cast<QWidget*>(Cible)->window() != this) return;
  const int Touche = static_cast<QKeyEvent*>(Message)->key();
  if (Touche == Qt::Key_Escape) {
    Handled = true;
    done(mrAnnuler);
  } else if (Touche == Qt::Key_Return || Touche == Qt::Key_Enter) {
    // Enter closes with mrOK whichever control of the dialog has the focus. The amounts need no
    // final read, since each edit has already stored them.
    Handled = true;
    done(mrOK);
  }
}

void TFicheSaisieMontantFrais::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // The message hook is active only between show and hide, so a hidden dialog does not intercept
  // application keys. Any new way of showing or hiding must keep the two calls paired.
  AppEvent->Activer();
}

void TFicheSaisieMontantFrais::hideEvent(QHideEvent* E) {
  AppEvent->Desactiver();
  QDialog::hideEvent(E);
}

bool TFicheSaisieMontantFrais::eventFilter(QObject* Objet, QEvent* E) {
  if (EditMontantKeyPress(Objet, E)) return true;
  return QDialog::eventFilter(Objet, E);
}

bool SaisirMontantFrais(const char* Caption, TJour& Jour, int32_t& Fixe, int32_t& Pourcent) {
  TFicheSaisieMontantFrais F(FenetreActive());
  F.setWindowTitle(U8(Caption));
  // The values go in before Afficher, which copies them to the controls, and both steps come
  // before exec. After a cancel the references are left untouched, so the caller still holds what
  // it passed.
  F.Jour = Jour;
  F.Fixe = Fixe;
  F.Pourcent = Pourcent;
  F.Afficher();
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  Jour = F.Jour;
  Pourcent = F.Pourcent;
  Fixe = F.Fixe;
  return true;
}

// --- the view ----------------------------------------------------------------------------------------

void RetaillerMontantFrais() {}

TFicheAffichageMontantFrais* FicheAffichageMontantFrais() {
  return EcranVue<TFicheAffichageMontantFrais>(TagMontantFrais);
}

void EnregistrerMontantFrais(TTableVues& Table) {
  TEcranVue<TFicheAffichageMontantFrais> E;
  E.Tag = TagMontantFrais;
  E.Montrer = [](TFicheAffichageMontantFrais& V) {
    // The columns come first because CreerColonnes also attaches the table that Actualiser then
    // fills and displays. Later refreshes go through E.Actualiser and keep the columns.
    V.CreerColonnes();
    V.Actualiser();
  };
  E.Actualiser = &TFicheAffichageMontantFrais::Actualiser;
  E.Largeur = [](TFicheAffichageMontantFrais& V) { return static_cast<int32_t>(V.LargeurNecessaire()); };
  EnregistrerEcran(Table, std::move(E));
}

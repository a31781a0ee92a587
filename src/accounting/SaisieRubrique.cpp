/*
 * Edits one heading of an accounting statement: its label or blank line, bold, margin, type and
 * linked accounts. The handlers write straight into Rubrique, so nothing waits for OK; they then
 * raise NiveauModification and call SignalerModification, which sets the controls again from the
 * model. A change to links or amounts can also call Recalculer for the statement's figures and
 * Reconstruire for the rows. The base class reaches the rows through methods that
 * TFicheSaisieRubriqueDe supplies for one pair of relation table and statement data, and the
 * income statement's class adds its account rules and amounts.
 */
#include "accounting/SaisieRubrique.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "accounting/AffRelationBilan.h"
#include "accounting/AffRelationResultat.h"
#include "accounting/DetailCompteResultat.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "shell/ListeArticle.h"
#include "shell/SaisieLibelle.h"

namespace {

// Tells GererListeArticle to open the account list; BtnAjouterMouseUp then reads the choice from
// the selection of TableCompte, not from a return value.
constexpr uint8_t GenreListeComptesSaisieRubrique = 1;

// The Tag carries the box's meaning to a shared handler: CBMargeClick stores it as Marge, and
// CBGenreClick switches on it. Changing a Tag therefore changes what is written to the heading.
QCheckBox* CaseSaisieRubrique(QWidget* Parent, const char* Texte, int Tag, const char* Nom) {
  auto* C = new QCheckBox(QString::fromUtf8(Texte), Parent);
  C->setFont(PoliceSaisie());
  C->setProperty("Tag", Tag);
  C->setObjectName(QString::fromUtf8(Nom));
  return C;
}

// The label shows rich text, so both parts are escaped before they join the markup. The
// two-argument form of arg replaces both marks in one pass, so a "%2" inside the title would stay
// as text.
QLabel* LegendeSaisieRubrique(QWidget* Parent, const char* Titre, const char* Texte) {
  auto* L = new QLabel(QStringLiteral("<b>%1</b>%2").arg(QString::fromUtf8(Titre).toHtmlEscaped(),
                                                          QString::fromUtf8(Texte).toHtmlEscaped()),
                       Parent);
  L->setFont(PoliceSaisie(11));
  L->setWordWrap(true);
  return L;
}

}  // namespace

// Builds the widgets only. Neither the columns nor the rows can be set up here, because the
// relation table belongs to the derived template, which does not exist yet while this constructor
// runs; for the same reason nothing here may call Lignes().
TFicheSaisieRubrique::TFicheSaisieRubrique(QWidget* AOwner, int NombreTotaux) : TFicheSaisie(true, AOwner, true) {
  setObjectName(QStringLiteral("FicheSaisieRubrique"));
  if (TKOVABase* B = BaseCourante())
    if (const TExercice* E = B->ExerciceCourant()) setWindowTitle(VersQString(E->Libelle));
  auto* L = new QVBoxLayout(PanelPrincipal);
  L->setContentsMargins(6, 4, 6, 4);
  L->setSpacing(3);

  GBLigne = Groupe(PanelPrincipal, QStringLiteral("Insérer : "), 13);
  PanelHaut = GBLigne;
  auto* LH = new QHBoxLayout(PanelHaut);
  LH->setContentsMargins(6, 2, 6, 2);
  CBLigne = CaseSaisieRubrique(PanelHaut, "Saut de ligne", 0, "CBLigne");
  PanelLibelle = new QWidget(PanelHaut);
  PanelLibelle->setFixedHeight(60);
  LH->addWidget(CBLigne);
  LH->addWidget(PanelLibelle, 1);
  L->addWidget(PanelHaut);

  PanelStyle = new QWidget(PanelPrincipal);
  auto* LS = new QHBoxLayout(PanelStyle);
  LS->setContentsMargins(0, 0, 0, 0);
  auto* GBStyle = Groupe(PanelStyle, QStringLiteral(" Style : "), 13);
  auto* LSt = new QHBoxLayout(GBStyle);
  CBGras = CaseSaisieRubrique(GBStyle, "gras", 0, "CBGras");
  LSt->addWidget(CBGras);
  auto* GBMarge = Groupe(PanelStyle, QStringLiteral(" Marge : "), 13);
  auto* LM = new QHBoxLayout(GBMarge);
  CBSans = CaseSaisieRubrique(GBMarge, "sans", 0, "CBSans");
  CBMoyenne = CaseSaisieRubrique(GBMarge, "moyenne", 1, "CBMoyenne");
  CBLarge = CaseSaisieRubrique(GBMarge, "large", 2, "CBLarge");
  for (QCheckBox* C : {CBSans, CBMoyenne, CBLarge}) LM->addWidget(C);
  LS->addWidget(GBStyle);
  LS->addWidget(GBMarge, 1);
  L->addWidget(PanelStyle);

  GBGenre = Groupe(PanelPrincipal, QStringLiteral(" Type de rubrique : "), 13);
  PanelGenre = GBGenre;
  auto* LG = new QHBoxLayout(PanelGenre);
  CBLienCompte = CaseSaisieRubrique(PanelGenre, "liée à des comptes", 0, "CBLienCompte");
  CBTotalPartiel = CaseSaisieRubrique(PanelGenre, "total partiel", 1, "CBTotalPartiel");
  CBTotalGeneral = CaseSaisieRubrique(PanelGenre, "total général", 2, "CBTotalGeneral");
  for (QCheckBox* C : {CBLienCompte, CBTotalPartiel, CBTotalGeneral}) LG->addWidget(C);
  L->addWidget(PanelGenre);

  GBCompte = Groupe(PanelPrincipal, QStringLiteral(" Comptes liés à la rubrique : "), 13);
  auto* LC = new QVBoxLayout(GBCompte);
  LC->setContentsMargins(4, 4, 4, 4);
  LC->setSpacing(2);
  ListeCompte = new TKOVAListe(GBCompte);
  ListeCompte->setObjectName(QStringLiteral("ListeCompte"));
  // One row at a time: the handlers read only the first selected row.
  ListeCompte->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeCompte->Options = OG_Modification;
  ListeCompte->SetHauteurLigneDefaut(HauteurLigne);
  ListeCompte->SurSelection = [this](TKOVAListe*) { ListeCompteSurSelection(); };
  ListeCompte->setMinimumHeight(6 * HauteurLigne);
  LC->addWidget(ListeCompte, 1);
  PanelTotaux = new QWidget(GBCompte);
  PanelTotaux->setFixedHeight(HauteurLigne + 4);
  auto* LT = new QHBoxLayout(PanelTotaux);
  LT->setContentsMargins(0, 0, 0, 0);
  LT->addStretch(1);
  LabelTotal = new QLabel(NombreTotaux > 1 ? QStringLiteral("Totaux : ") : QStringLiteral("Total : "), PanelTotaux);
  LabelTotal->setFont(PoliceSaisie(13, true));
  // The totals sit in a grid of their own, fixed to the width of its columns, with one column per
  // total; DessinerTotal asks the derived class for the text of each.
  ListeTotaux = GrilleTotaux(PanelTotaux, HauteurLigne);
  ColonnesTotaux(*ListeTotaux, NombreTotaux, 100,
                 [this](TKOVAListe* S, const QRect& R, int Col, int) { DessinerTotal(S, R, Col); });
  ListeTotaux->setFixedSize(ListeTotaux->LargeurTotale(), HauteurLigne + 4);
  LT->addWidget(LabelTotal);
  LT->addWidget(ListeTotaux);
  LC->addWidget(PanelTotaux);
  PanelBoutonListe = new QWidget(GBCompte);
  PanelBoutonListe->setFixedHeight(30);
  // This panel has no layout. The filter catches its resizing so that PanelBoutonListeResize can
  // share the width among the buttons, whose number may vary.
  PanelBoutonListe->installEventFilter(this);
  BtnAjouter = BoutonListe(PanelBoutonListe, QStringLiteral("Ajouter..."), {}, {});
  BtnSupprimer = BoutonListe(PanelBoutonListe, QStringLiteral("Supprimer..."), {}, {});
  BtnApercu = BoutonListe(PanelBoutonListe, QStringLiteral("Aperçu..."), {}, {});
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  BtnApercu->setObjectName(QStringLiteral("BtnApercu"));
  LC->addWidget(PanelBoutonListe);
  L->addWidget(GBCompte, 1);

  PanelLegende = new QWidget(PanelPrincipal);
  auto* LL = new QVBoxLayout(PanelLegende);
  LL->setContentsMargins(2, 0, 2, 0);
  LL->setSpacing(1);
  LL->addWidget(LegendeSaisieRubrique(PanelLegende, "'Libellé' : ",
                                      "les lignes sans libellé sont inactives et affichent des lignes vides."));
  LL->addWidget(LegendeSaisieRubrique(PanelLegende, "'Liée à des comptes' : ",
                                      "lie la rubrique à des comptes pour calculer le montant à afficher."));
  LL->addWidget(LegendeSaisieRubrique(PanelLegende, "'Total partiel' : ",
                                      "affiche la somme des montants compris entre 2 lignes 'total partiel' (ou "
                                      "depuis la première ligne affichée)."));
  LL->addWidget(LegendeSaisieRubrique(PanelLegende, "'Total général' : ",
                                      "affiche la somme de tous les montants qui la précédent."));
  L->addWidget(PanelLegende);

  // The boxes are connected to clicked, which Qt emits for the user's action but not for
  // setChecked. ActualiserControles can therefore set them all without running these handlers
  // again.
  connect(CBLigne, &QCheckBox::clicked, this, [this] { CBLigneClick(); });
  connect(CBGras, &QCheckBox::clicked, this, [this] { CBStyleClick(CBGras); });
  for (QCheckBox* C : {CBSans, CBMoyenne, CBLarge})
    connect(C, &QCheckBox::clicked, this, [this, C] { CBMargeClick(C); });
  for (QCheckBox* C : {CBLienCompte, CBTotalPartiel, CBTotalGeneral})
    connect(C, &QCheckBox::clicked, this, [this, C] { CBGenreClick(C); });
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnApercu, [this] { Apercu(); });

  // The label page has to come first, as the next line already uses PageLibelle.
  AfficherFicheSaisieLibelle(PageLibelle, PanelLibelle);
  PageLibelle->SurModification = [this](QObject*) { LibelleChange(); };
  SurControleValidation = [this](QObject*, QObject*) { return Suivant(); };
  SurAnnulation = [this](QObject*, QObject*) { Annuler(); };
  SurRemise = [this](QObject*) { Remise(); };
  SurAffichage = [this](QObject*) { Afficher(); };
  SurFermeture = [this](QObject*, bool&) { Fermer(); };
  FixerTaille(590, 560);
}

// The grid lets go of its table before the widgets are destroyed, and the label page is released
// through its own function.
TFicheSaisieRubrique::~TFicheSaisieRubrique() {
  ListeCompte->SetTable(nullptr);
  LibererFicheSaisieLibelle(PageLibelle);
}

// The same pointer returns at once, so a heading changed in place needs ActualiserControles or
// Reconstruire instead. The Id is kept beside the pointer so that Remise can find the heading
// again when the pointer may no longer be valid. TableRubrique is null when the owner is not a
// heading table, and Suivant then refuses.
void TFicheSaisieRubrique::SetRubrique(TRubrique* ARubrique) {
  if (ARubrique == Rubrique) return;
  Rubrique = ARubrique;
  TableRubrique = Rubrique ? dynamic_cast<TTableRubrique*>(Rubrique->TableProprietaire()) : nullptr;
  IdRubrique = Rubrique ? Rubrique->Id : 0;
  Reconstruire();
  ActualiserControles();
}

void TFicheSaisieRubrique::SetModeModification(bool Mode) {
  ModeModification = Mode ? 1 : 0;
  SetAvecSuivant(!Mode);
}

// The level only rises: 1 is used for label, bold and margin, 2 for what alters rows, links or
// amounts. For example, a bold change gives 1, a removed account then gives 2, and a later margin
// change leaves it at 2. Only direct assignments, as in Afficher, put it back to 0.
void TFicheSaisieRubrique::SetNiveauModification(uint8_t N) {
  if (NiveauModification != 2 && N != 0) NiveauModification = N;
}

// The selection goes first, since its row numbers refer to the rows about to be replaced. The
// relations are refilled before the two grids are refreshed, so that both show the new content.
void TFicheSaisieRubrique::Reconstruire() {
  ListeCompte->ViderSelection();
  RemplirRelations();
  ListeCompte->Actualiser(false);
  ListeTotaux->Actualiser(false);
}

// Brings every control in line with the model, whatever the user's click did to a box. No heading
// and a heading without label are treated alike: "Saut de ligne" is checked, the style, margin and
// type boxes are cleared and disabled, and only "Ajouter..." stays enabled among the list buttons.
void TFicheSaisieRubrique::ActualiserControles() {
  LigneVide = !Rubrique || Rubrique->Libelle.empty() ? 1 : 0;
  const QSignalBlocker B0(CBLigne);
  CBLigne->setChecked(LigneVide != 0);
  for (QCheckBox* C : {CBGras, CBSans, CBMoyenne, CBLarge, CBLienCompte, CBTotalPartiel, CBTotalGeneral})
    C->setEnabled(!LigneVide);
  const bool AvecLigne = Lignes().NombreSelectionnes() > 0;
  BtnApercu->setEnabled(!LigneVide && AvecLigne);
  BtnSupprimer->setEnabled(!LigneVide && AvecLigne);
  // BtnAmorti is optional and stays null in a dialog that has no such button.
  if (BtnAmorti) BtnAmorti->setEnabled(!LigneVide && AvecLigne);
  BtnAjouter->setEnabled(true);
  const bool Vide = LigneVide != 0;
  PageLibelle->SetLibelle(Vide ? QString() : VersQString(Rubrique->Libelle));
  CBGras->setChecked(!Vide && Rubrique->Gras);
  CBSans->setChecked(!Vide && Rubrique->Marge == 0);
  CBMoyenne->setChecked(!Vide && Rubrique->Marge == 1);
  CBLarge->setChecked(!Vide && Rubrique->Marge == 2);
  CBLienCompte->setChecked(!Vide && Rubrique->LieeAuxComptes);
  CBTotalPartiel->setChecked(!Vide && Rubrique->TotalPartiel);
  CBTotalGeneral->setChecked(!Vide && Rubrique->TotalGeneral);
  ListeCompte->update();
  ListeTotaux->update();
  BtnSuivant->setEnabled(!ModeModification);
}

void TFicheSaisieRubrique::SignalerModification() {
  Modifie = 1;
  ActualiserControles();
}

// Runs at each display. After "Suivant" it first makes a blank heading on the same side as the one
// just kept, and clears Modifie and the level before SetRubrique so that the new heading starts as
// unmodified. If no heading can be made, the dialog stays on the previous one.
void TFicheSaisieRubrique::Afficher() {
  if (SuivanteDemandee && TableRubrique && Rubrique) {
    // The heading kept by "Suivant": the next one made after it.
    SuivanteDemandee = 0;
    if (TRubrique* Nouvelle = TableRubrique->AjouterLigneVide(Rubrique->Cote)) {
      Modifie = 0;
      NiveauModification = 0;
      SetRubrique(Nouvelle);
    }
  }
  ListeCompte->Actualiser(false);
  ListeTotaux->Actualiser(false);
  ActualiserControles();
  PageLibelle->FocaliserLibelle();
}

// Only raises a flag for the next heading; Afficher creates it. False is returned in modification
// mode, or without a heading or its table, and nothing is then kept or reported.
bool TFicheSaisieRubrique::Suivant() {
  if (ModeModification || !Rubrique || !TableRubrique) return false;
  // The heading left is kept, and the statement is told of it; the next
  // one is made as the dialog shows again.
  Modifie = 1;
  Fermer();
  SuivanteDemandee = 1;
  return true;
}

void TFicheSaisieRubrique::Annuler() {
  // The rows shown let go of the heading: the base put back may free it.
  ListeCompte->SetTable(nullptr);
  Lignes().Vider();
  // Without a change the level returns to 0; after one, the level reached is kept.
  if (!Modifie) NiveauModification = 0;
}

// The heading is looked up again by Id because the old pointer may refer to an object freed when
// the base was put back. The result may be null, which the handlers check for. Level 2 is assigned
// directly.
void TFicheSaisieRubrique::Remise() {
  // Nothing of the dialog written; the statement, which held the headings
  // as they were before, is computed again.
  Rubrique = TableRubrique ? static_cast<TRubrique*>(TableRubrique->ArticleParId(IdRubrique)) : nullptr;
  Modifie = 0;
  NiveauModification = 2;
  Recalculer();
}

// Also called by Suivant, so it runs for a heading that is kept while the dialog goes on. After a
// cancel the heading is not read at all, but SurModification still runs. Otherwise the heading
// becomes the only selected one of its table.
void TFicheSaisieRubrique::Fermer() {
  if (Rubrique && ModalResult != mrAnnuler) {
    if (TTableArticle* T = Rubrique->TableProprietaire()) T->SelectionnerSeul(Rubrique->Id);
    // A blank line made (or made so) changes the statement's rows; a blank
    // line left as it was changes nothing.
    if (Rubrique->Libelle.empty() && (!ModeModification || Modifie)) SetNiveauModification(2);
  }
  if (SurModification) SurModification(this);
}

void TFicheSaisieRubrique::LibelleChange() {
  if (!Rubrique) return;
  const std::string Texte = DepuisQString(PageLibelle->Libelle());
  // Over the editor's own limit (when it has one) or refused by the model
  // (over the label's width): one box, the label as it was.
  const auto Refuser = [this] { PageLibelle->SetLibelle(VersQString(Rubrique->Libelle)); };
  // A limit of 0 means that the editor sets none, and the model's own check in SetLibelle is then
  // the only one.
  if (const size_t Limite = LimiteLibelle(); Limite > 0 && !TexteAdmis(Texte, Limite)) return Refuser();
  // An unchanged label stops here, so it neither raises the level nor sets Modifie.
  if (Texte == Rubrique->Libelle) return;
  if (!Rubrique->SetLibelle(Texte)) return Refuser();
  SetNiveauModification(1);
  SignalerModification();
}

void TFicheSaisieRubrique::CBLigneClick() {
  if (!Rubrique) return;
  if (Rubrique->Libelle.empty()) {
    // A blank line stays one until a label is typed.
    ActualiserControles();
    return;
  }
  // Emptying the label is what makes a blank line; there is no separate flag in the heading. The
  // figures are computed before the rows are rebuilt, so that the rows follow the new state.
  Rubrique->SetLibelle(std::string());
  Recalculer();
  Reconstruire();
  SetNiveauModification(2);
  SignalerModification();
}

void TFicheSaisieRubrique::CBStyleClick(QCheckBox* Case) {
  if (!Rubrique) return;
  Rubrique->Gras = Case->isChecked() ? 1 : 0;
  SetNiveauModification(1);
  SignalerModification();
}

// The three boxes act as one choice. With Marge at 1, a click on "large" stores its Tag, 2, and
// the refresh leaves only that box checked. A second click on it unchecks the box on screen, but 2
// is stored again and the refresh checks it back.
void TFicheSaisieRubrique::CBMargeClick(QCheckBox* Case) {
  if (!Rubrique) return;
  Rubrique->Marge = uint8_t(Case->property("Tag").toInt());
  SetNiveauModification(1);
  SignalerModification();
}

// Inverts the model's value rather than reading the box, then reads all three back, so any effect
// one setter has on the other two types shows at once. The rows are rebuilt as the type decides
// whether accounts are linked.
void TFicheSaisieRubrique::CBGenreClick(QCheckBox* Case) {
  if (!Rubrique) return;
  switch (Case->property("Tag").toInt()) {
    case 0: Rubrique->SetLieeAuxComptes(!Rubrique->LieeAuxComptes); break;
    case 1: Rubrique->SetTotalPartiel(!Rubrique->TotalPartiel); break;
    default: Rubrique->SetTotalGeneral(!Rubrique->TotalGeneral); break;
  }
  Reconstruire();
  SetNiveauModification(2);
  SignalerModification();
}

// The choice passes through the base's selection: PreparerChoixCompte sets the class shown, the
// list runs, then the first selected account is read. Leaving the list without OK changes nothing
// in the heading.
void TFicheSaisieRubrique::BtnAjouterMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Rubrique) return;
  PreparerChoixCompte();
  bool ListeModifiee = false;
  const bool Ok = GererListeArticle(GenreListeComptesSaisieRubrique, ListeModifiee, true);
  if (!Ok) return;
  // The heading is linked to accounts whatever follows.
  Rubrique->SetLieeAuxComptes(true);
  SetNiveauModification(2);
  TCompte* A = B->TableCompte->CompteSelectionne(0);
  // RefusCompte returns null to accept, or the message to show. It must refuse a null account,
  // because A is dereferenced below without another test. On refusal the level is already 2, as
  // the link flag may have changed.
  if (const char* Refus = RefusCompte(A)) {
    AfficherErreur(Refus);
    SignalerModification();
    return;
  }
  AjouterLien(*A);
  Recalculer();
  Reconstruire();
  SignalerModification();
}

// The question is asked only when a row is selected. L must not be used after SupprimerLigne,
// since the link it stands for is gone and the rows are refilled.
void TFicheSaisieRubrique::BtnSupprimerMouseUp() {
  TKOVAArticle* L = Lignes().ArticleSelectionne(0);
  if (!L || !DemanderConfirmation(QuestionSupprimer)) return;
  if (!SupprimerLigne(L)) return;
  Recalculer();
  Reconstruire();
  SetNiveauModification(2);
  SignalerModification();
}

void TFicheSaisieRubrique::Apercu() {
  const TKOVAArticle* L = Lignes().ArticleSelectionne(0);
  TCompte* C = L ? CompteLigne(L) : nullptr;
  // A true result from the detail is taken as a change to the account's figures, so everything is
  // computed and rebuilt; false leaves the heading unmarked.
  if (!C || !AfficherDetail(*C)) return;
  Recalculer();
  Reconstruire();
  SetNiveauModification(2);
  SignalerModification();
}

// Copies the grid's selection into the relation table, which drives the buttons, and into the
// base's account and class tables, which other dialogs read. All are cleared first, so that an
// empty grid selection leaves no earlier account selected.
void TFicheSaisieRubrique::ListeCompteSurSelection() {
  TKOVABase* B = BaseCourante();
  Lignes().ViderSelection();
  if (B) B->TableCompte->ViderSelection();
  const TKOVAArticle* L =
      ListeCompte->NombreLignesSelectionnees() > 0 ? ListeCompte->ArticleLigne(ListeCompte->LigneSelection(0)) : nullptr;
  if (L) {
    Lignes().SelectionnerSeul(L->Id);
    if (TCompte* C = CompteLigne(L); C && B) {
      B->TableCompte->SelectionnerSeul(C->Id);
      // A negative class index must be stopped before the cast: -1 would become 255 as a uint8_t.
      if (C->IndiceClasse() >= 0) B->TableClasseCompte->SelectionnerClasse(uint8_t(C->IndiceClasse()));
    }
  }
  ActualiserControles();
}

// Places buttons of equal width with 2 pixels around and between them. With a width of 400 and
// three buttons, each is (400 - 8) / 3 = 130 wide, at 2, 134 and 266; the rest of the division
// stays on the right. In a height of 30 they start at 4.
void TFicheSaisieRubrique::PanelBoutonListeResize() {
  const int W = PanelBoutonListe->width(), H = PanelBoutonListe->height();
  std::vector<TKOVASpeedButton*> Boutons{BtnAjouter, BtnSupprimer};
  if (BtnAmorti) Boutons.push_back(BtnAmorti);
  Boutons.push_back(BtnApercu);
  const int n = int(Boutons.size());
  const int w = (W - 2 * (n + 1)) / n, t = (H - 22) / 2;
  for (int i = 0; i < n; ++i) Boutons[size_t(i)]->setGeometry(2 + i * (w + 2), t, w, 22);
}

bool TFicheSaisieRubrique::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelBoutonListe && E->type() == QEvent::Resize) PanelBoutonListeResize();
  return TFicheSaisie::eventFilter(Objet, E);
}

// The amount columns open the account's detail; the code and label columns, 0 and 1, do nothing.
void TFicheSaisieRubrique::ModifierCellule(TKOVAListe*, int Colonne, int) {
  if (Colonne >= 2) Apercu();
}

// The header painter keeps its own copy of Colonnes, because the argument may be a temporary that
// ends with the constructor call. The copy still points to the title arrays, which must outlive
// the grid; those below are static.
void TFicheSaisieRubrique::CreerColonnes(const TColonnesRubrique& Colonnes) {
  ListeCompte->SupprimerColonnes();
  for (int i = 0; i < Colonnes.Nombre; ++i)
    ListeCompte->AjouterColonne(
        QString::fromUtf8(Colonnes.Titres[i]), QString::fromUtf8(Colonnes.SousTitres[i]), Colonnes.Largeurs[i],
        Colonnes.Largeurs[i], 0,
        [Colonnes](TKOVAListe* S, const QRect& R, int Col, int Li) {
          DessinerEnteteDeuxLignes(S, R, Col, Li, Colonnes.Titres, Colonnes.SousTitres, Colonnes.Nombre);
        },
        {}, [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerCellule(S, R, Col, Li); }, {}, {},
        // No editor in the grid.
        [this](TKOVAListe* S, const QRect&, int Col, int Li, int, int, bool& Continuer) {
          Continuer = false;
          ModifierCellule(S, Col, Li);
        });
  // One fixed row for the titles and one for the subtitles. DessinerCellule depends on this count
  // to find its row.
  ListeCompte->SetNombreLignesFixes(2);
}

// The cast is unchecked: pass only rows that come from the relation table. The result may be null,
// and callers test it.
TCompte* TFicheSaisieRubrique::CompteLigne(const TKOVAArticle* Ligne) {
  return static_cast<const TAffRelationEtat*>(Ligne)->Compte();
}

void TFicheSaisieRubrique::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = dynamic_cast<const TAffRelationEtat*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  const TCompte* C = L->Compte();
  QString Texte;
  switch (Colonne) {
    case 0: Texte = C ? VersQString(C->Numero) : QString(); break;
    case 1: Texte = C ? VersQString(C->Libelle) : QString(); break;
    // Amounts start at column 2 and are numbered from 0 for the derived class, so column 2 asks
    // for amount 0.
    default: Texte = VersQString(TexteMontant(*L, Colonne - 2)); break;
  }
  QFont F = S->Canvas()->font();
  F.setBold(false);
  S->Canvas()->setFont(F);
  S->EcrireTexte(Texte, Rect, Colonne >= 2 ? 1 : 0, 1, true);
}

void TFicheSaisieRubrique::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne) {
  S->EcrireTexte(VersQString(TexteTotal(Colonne)), Rect, 1, 1, true);
}

// --- what follows from the statement's types ----------------------------------------------------------------

template <class TTable, class TData>
TFicheSaisieRubriqueDe<TTable, TData>::TFicheSaisieRubriqueDe(QWidget* AOwner, int NombreTotaux,
                                                              const TColonnesRubrique& Colonnes)
    : TFicheSaisieRubrique(AOwner, NombreTotaux), Relations(std::make_unique<TTable>()) {
  // The base part is complete and Relations exists by now, so the columns can be made and the
  // table attached.
  CreerColonnes(Colonnes);
  ListeCompte->SetTable(Relations.get());
}

template <class TTable, class TData>
TFicheSaisieRubriqueDe<TTable, TData>::~TFicheSaisieRubriqueDe() {
  // Needed here although the base destructor does the same: Relations is destroyed between the
  // two, and the grid would keep a pointer to a freed table in the meantime.
  ListeCompte->SetTable(nullptr);
}

template <class TTable, class TData>
void TFicheSaisieRubriqueDe<TTable, TData>::SetDataEtat(TData* Table) {
  // The statement data is not owned and has to outlive its use here. It may be set before or after
  // the heading, since both setters rebuild the rows; null leaves the relations without accounts
  // and makes Recalculer do nothing.
  DataEtat = Table;
  Relations->Comptes = Table ? Table->Comptes.get() : nullptr;
  Reconstruire();
}

template <class TTable, class TData>
TTableArticle& TFicheSaisieRubriqueDe<TTable, TData>::Lignes() {
  return *Relations;
}

template <class TTable, class TData>
void TFicheSaisieRubriqueDe<TTable, TData>::RemplirRelations() {
  // Annuler detaches the grid from its table, so a dialog used again has to attach it here before
  // the rows are filled.
  if (ListeCompte->Table != Relations.get()) ListeCompte->SetTable(Relations.get());
  Relations->Comptes = DataEtat ? DataEtat->Comptes.get() : nullptr;
  // The relation table declares its own heading type. The cast to it is unchecked, so the heading
  // must belong to the same kind of statement as TTable.
  Relations->SetRubrique(static_cast<decltype(Relations->Rubrique)>(Rubrique));
}

template <class TTable, class TData>
void TFicheSaisieRubriqueDe<TTable, TData>::Recalculer() {
  if (DataEtat) DataEtat->Calculer();
}

template <class TTable, class TData>
bool TFicheSaisieRubriqueDe<TTable, TData>::SupprimerLigne(TKOVAArticle* Ligne) {
  // decltype only names the row type of this relation table; Ligne(0) is never called, so an empty
  // table does no harm.
  return Relations->SupprimerLien(static_cast<decltype(Relations->Ligne(0))>(Ligne));
}

// The template's bodies are in this source file, so other files can link only to the pairs
// instantiated here. Another kind of statement needs its own line.
template class TFicheSaisieRubriqueDe<TTableAffRelationResultat, TTableDataResultat>;
template class TFicheSaisieRubriqueDe<TTableAffRelationBilan, TTableDataBilan>;

// --- the income statement's editor ------------------------------------------------------------------------

namespace {

// The three arrays are read in parallel by column index and must keep as many entries as the count
// of 3 passed below.
const char* const TitresSaisieRubriqueResultat[] = {"Comptes", "Comptes", "Montant"};
const char* const SousTitresSaisieRubriqueResultat[] = {"code", "libellé", ""};
constexpr int LargeursSaisieRubriqueResultat[] = {80, 320, 100};

}  // namespace

TFicheSaisieRubriqueResultat::TFicheSaisieRubriqueResultat(QWidget* AOwner)
    : TFicheSaisieRubriqueDe(AOwner, 1,
                             {TitresSaisieRubriqueResultat, SousTitresSaisieRubriqueResultat,
                              LargeursSaisieRubriqueResultat, 3}) {
  setObjectName(QStringLiteral("FicheSaisieRubriqueResultat"));
}

// Side 0 takes charges, any other side takes products. Both branches refuse a null account, as
// BtnAjouterMouseUp requires.
const char* TFicheSaisieRubriqueResultat::RefusCompte(const TCompte* Compte) const {
  if (Rubrique && Rubrique->Cote == 0) {
    if (!Compte || !Compte->EstCompteCharge()) return "Vous devez sélectionner un compte de charges, de classe 6.";
  } else if (!Compte || !Compte->EstCompteProduit()) {
    return "Vous devez sélectionner un compte de produits, de classe 7.";
  }
  return nullptr;
}

void TFicheSaisieRubriqueResultat::PreparerChoixCompte() {
  // The account list opens on the charges or products class.
  if (TKOVABase* B = BaseCourante(); B && Rubrique) B->TableClasseCompte->SelectionnerClasse(Rubrique->Cote == 0 ? 5 : 6);
}

// Stores the link by the two Ids in the base; the amounts do not follow until the caller computes
// the statement again.
void TFicheSaisieRubriqueResultat::AjouterLien(TCompte& Compte) {
  if (TKOVABase* B = BaseCourante(); B && Rubrique) B->TableRelationCompteResultat->AjouterLien(Rubrique->Id, Compte.Id);
}

bool TFicheSaisieRubriqueResultat::AfficherDetail(TCompte& Compte) { return AfficherDetailCompteResultat(&Compte); }

// The amount number is ignored as this statement has a single amount column. The cast holds
// because the rows come from the income statement's relation table.
std::string TFicheSaisieRubriqueResultat::TexteMontant(const TAffRelationEtat& Ligne, int) const {
  return FormaterMontant(static_cast<const TAffRelationResultat&>(Ligne).Montant);
}

std::string TFicheSaisieRubriqueResultat::TexteTotal(int) const { return FormaterMontant(Relations->Total); }

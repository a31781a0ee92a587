/*
 * Runs a modal dialog with two lists: the open base's accounting models, and the accounts of the
 * selected one. The selected model is not stored in the dialog: ModeleSelectionne() reads it from
 * the base's table, and SelectionnerModeleComptable() reads it there again after closing. TableAff
 * holds the lines of the second list, so it must be given the model when the selection changes,
 * and refilled when accounts change, before Actualiser() redraws. Edits go straight into the
 * base's tables and successful ones end in MarquerModifie(); the dialog itself undoes nothing on
 * "Annuler".
 */
#include "sales/tarifs/SelectionModeleComptable.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/ModeleComptable.h"
#include "model/NomPris.h"
#include "sales/EnteteListe.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieLibelle.h"

namespace {

// One description serves the creation of the columns, their alignment when drawn and the width sum
// on resize. The position in this list is the column number used in DessinerComposant(), so the
// two must be reordered together.
const std::vector<TColonneGrille>& ColonnesComposant() {
  static const std::vector<TColonneGrille> C = {
      {"Compte", "code", 60, 1}, {"Compte", "libellé", 320, 0}, {"TVA", "code", 100, 0}, {"TVA", "taux", 90, 1}};
  return C;
}

constexpr const char* MessageNomUtilise = TexteNomPris(TRefusNom::Creation);
constexpr const char* MessageRenommage = TexteNomPris(TRefusNom::Modification);
constexpr const char* QuestionSuppression = "Souhaitez vous supprimer la sélection ?";

TKOVABitBtn* BoutonFiche(QWidget* Parent, const QString& Texte, int Resultat) {
  auto* B = new TKOVABitBtn(Parent);
  B->setText(Texte);
  B->setFont(PoliceSaisie(13, true));
  B->ModalResult = Resultat;
  // Otherwise QDialog could turn an Enter key into a press of one of these buttons and close the
  // dialog.
  B->setAutoDefault(false);
  B->setFixedSize(100, 25);
  return B;
}

}  // namespace

TFicheSelectionModeleComptable::TFicheSelectionModeleComptable(QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(QStringLiteral("Modèles comptables"));
  // Only the title bar is asked for, without a close button: the ways out are the two bottom
  // buttons and Esc.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(PoliceSaisie());
  FondBlanc(this);

  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(6, 6, 6, 4);
  auto* Corps = new QHBoxLayout();
  L->addLayout(Corps, 1);

  auto* Gauche = new QVBoxLayout();
  Corps->addLayout(Gauche, 0);
  PanelListeModele = new QWidget(this);
  PanelListeModele->setFixedWidth(320);
  Gauche->addWidget(PanelListeModele, 1);
  PanelBtnListe = new QWidget(this);
  PanelBtnListe->setFixedSize(320, 28);
  Gauche->addWidget(PanelBtnListe);
  BtnAjouter = Bouton(PanelBtnListe, QStringLiteral("Ajouter..."));
  BtnModifier = Bouton(PanelBtnListe, QStringLiteral("Modifier..."));
  BtnSupprimerModele = Bouton(PanelBtnListe, QStringLiteral("Supprimer"));

  ListeModele = new TKOVAListe(PanelListeModele);
  ListeModele->setFont(PoliceSaisie());
  ListeModele->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeModele->SetScrollBarStyle(sbsVertical);
  ListeModele->SupprimerColonnes();
  ListeModele->SetHauteurLigneDefaut(20);
  ListeModele->AjouterColonne(
      QStringLiteral("Liste des modèles"), QString(), 306, 306, 0,
      [](TKOVAListe* S, const QRect& R, int, int) {
        S->EcrireTexte(QStringLiteral("Liste des modèles"), R, 2, 1, true);
      },
      {}, [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerModele(S, R, C, Li); }, {}, {}, {});
  ListeModele->SetNombreLignesFixes(1);

  GBComposition = new QGroupBox(QStringLiteral(" Composition du modèle sélectionné : "), this);
  GBComposition->setFont(PoliceSaisie(13, true));
  Corps->addWidget(GBComposition, 1);
  auto* LG = new QVBoxLayout(GBComposition);
  LG->setContentsMargins(4, 4, 4, 4);
  auto* BoutonsCompte = new QHBoxLayout();
  BtnAjouterCompte = Bouton(GBComposition, QStringLiteral("Ajouter..."));
  BtnSupprimerComposant = Bouton(GBComposition, QStringLiteral("Supprimer"));
  for (TKOVASpeedButton* B : {BtnAjouterCompte, BtnSupprimerComposant}) {
    B->setFixedSize(100, 24);
    BoutonsCompte->addWidget(B);
  }
  BoutonsCompte->addStretch(1);
  LG->addLayout(BoutonsCompte);
  PanelComposant = new QWidget(GBComposition);
  LG->addWidget(PanelComposant, 1);
  ListeComposants = new TKOVAListe(PanelComposant);
  ListeComposants->setFont(PoliceSaisie());
  ListeComposants->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeComposants->SetScrollBarStyle(sbsVertical);
  CreerColonnesGrille(*ListeComposants, ColonnesComposant(),
                      [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerComposant(S, R, C, Li); });

  auto* Bas = new QHBoxLayout();
  Bas->addStretch(1);
  BtnAppliquer = BoutonFiche(this, QStringLiteral("Appliquer"), mrOK);
  BtnAnnuler = BoutonFiche(this, QStringLiteral("Annuler"), mrAnnuler);
  // Gives Esc to "Annuler"; RenommerEnPlace() takes it away while a name is being edited.
  BtnAnnuler->SetCancel(true);
  Bas->addWidget(BtnAppliquer);
  Bas->addWidget(BtnAnnuler);
  L->addLayout(Bas);

  // The two lists and the three buttons under the models are in no layout: they are placed by hand
  // when their panel's resize event passes through eventFilter().
  for (QWidget* W : {PanelListeModele, PanelBtnListe, PanelComposant}) W->installEventFilter(this);
  connect(BtnAjouter, &QAbstractButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QAbstractButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimerModele, &QAbstractButton::clicked, this, [this] { BtnSupprimerModeleMouseUp(); });
  connect(BtnAjouterCompte, &QAbstractButton::clicked, this, [this] { BtnAjouterCompteMouseUp(); });
  connect(BtnSupprimerComposant, &QAbstractButton::clicked, this, [this] { BtnSupprimerComposantMouseUp(); });
  resize(940, 420);
  // Comes last because it ends in Actualiser(), which uses the buttons and lists created above.
  FormCreate();
}

TFicheSelectionModeleComptable::~TFicheSelectionModeleComptable() {
  // TableAff is a member and is destroyed before Qt deletes the child lists, so its list must let
  // go of it here. The model table belongs to the base and lives on after the dialog.
  ListeModele->SetTable(nullptr);
  ListeComposants->SetTable(nullptr);
}

// Null when no base is open, which the callers test. The base keeps ownership.
TTableModeleComptable* TFicheSelectionModeleComptable::Modeles() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableModeleComptable.get() : nullptr;
}

// The list selects a single line, so index 0 is the whole selection; null when nothing is
// selected.
TModeleComptable* TFicheSelectionModeleComptable::ModeleSelectionne() const {
  TTableModeleComptable* T = Modeles();
  return T ? T->ModeleSelectionne(0) : nullptr;
}

void TFicheSelectionModeleComptable::MarquerModifie() {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFicheSelectionModeleComptable::FormCreate() {
  // The model may already be selected in the base from earlier, so its accounts are loaded before
  // the first display.
  TableAff.SetModele(ModeleSelectionne());
  ListeModele->SetTable(Modeles());
  ListeModele->SurSelection = [this](TKOVAListe*) { ListeModeleSurSelection(); };
  ListeModele->SurMouseDown = [this](TKOVAListe* S, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int, int) {
    // Remembers the pressed line only if it was already selected, otherwise -1, which matches no
    // line on release.
    LigneAvantClic = S->EstLigneSelectionnee(Ligne) ? Ligne : -1;
  };
  ListeModele->SurMouseUp = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int Ligne, int,
                                   int) {
    if (Bouton == Qt::LeftButton && Ligne >= S->NombreLignesFixes() && Ligne == LigneAvantClic) RenommerEnPlace(Ligne);
  };
  ListeComposants->SetTable(&TableAff);
  ListeComposants->SurSelection = [this](TKOVAListe*) { ListeComposantsSurSelection(); };
  Actualiser();
}

void TFicheSelectionModeleComptable::Actualiser() {
  // "Ajouter..." for models is left alone, since it needs no selection; the account removal
  // depends on the second list's own selection.
  const bool AvecModele = ModeleSelectionne() != nullptr;
  BtnModifier->setEnabled(AvecModele);
  BtnSupprimerModele->setEnabled(AvecModele);
  BtnAjouterCompte->setEnabled(AvecModele);
  BtnSupprimerComposant->setEnabled(TableAff.NombreSelectionnes() > 0);
  ListeModele->Actualiser(false);
  ListeComposants->Actualiser(false);
}

void TFicheSelectionModeleComptable::ListeModeleSurSelection() {
  // The accounts are changed before Actualiser(), which counts the selected lines of TableAff and
  // redraws them.
  TableAff.SetModele(ModeleSelectionne());
  Actualiser();
}

void TFicheSelectionModeleComptable::ListeComposantsSurSelection() {
  // Only this button depends on the selected account, so neither list is redrawn.
  BtnSupprimerComposant->setEnabled(TableAff.NombreSelectionnes() > 0);
}

void TFicheSelectionModeleComptable::BtnAjouterMouseUp() {
  TTableModeleComptable* T = Modeles();
  if (!T) return;
  std::string Nom;
  // An empty name is treated as a cancel, without a message.
  if (!SaisirLibelle("Nouveau modéle : ", Nom, false) || Nom.empty()) return;
  // The name is tested exactly; the table also refuses a twin that differs
  // only by case.
  // A name over the model's width is refused by the table in its box.
  bool TropLong = false;
  // Both an exact match and a refusal by the table give null. TropLong tells them apart: it is set
  // when the table has already shown its own message, so the "name used" one is not added.
  TModeleComptable* Modele = T->ChercherParNom(Nom) ? nullptr : T->AjouterModele(Nom, &TropLong);
  if (!Modele) {
    if (!TropLong) AfficherErreur(MessageNomUtilise);
    return;
  }
  // The new model becomes the selection, so that ModeleSelectionne() and TableAff agree on it.
  T->SelectionnerSeul(Modele->Id);
  TableAff.SetModele(Modele);
  Actualiser();
  MarquerModifie();
}

void TFicheSelectionModeleComptable::BtnSupprimerModeleMouseUp() {
  TTableModeleComptable* T = Modeles();
  TModeleComptable* Modele = ModeleSelectionne();
  if (!T || !Modele || !DemanderConfirmation(QuestionSuppression)) return;
  // The account lines are dropped before the model they come from is deleted.
  TableAff.SetModele(nullptr);
  if (!T->SupprimerModele(Modele)) {
    // The table refused and the model still exists, so its accounts are shown again and nothing is
    // marked as changed.
    TableAff.SetModele(Modele);
    Actualiser();
    return;
  }
  Actualiser();
  MarquerModifie();
}

void TFicheSelectionModeleComptable::BtnModifierMouseUp() {
  TTableModeleComptable* T = Modeles();
  TModeleComptable* Modele = ModeleSelectionne();
  if (!T || !Modele) return;
  // The name is edited in a copy: the model changes only through Renommer(), which can refuse.
  std::string Nom = Modele->Nom;
  if (!SaisirLibelle("Modifier", Nom, false)) return;
  // An unchanged name returns here, so the base is not marked as changed for nothing.
  if (Nom == Modele->Nom) return;
  if (const TEcritureTexte R = T->Renommer(Nom, Modele); !R) {
    // RefusDit is set when the refusal was already shown to the user; a second message would
    // repeat it.
    if (!R.RefusDit) AfficherErreur(MessageRenommage);
    return;
  }
  Actualiser();
  MarquerModifie();
}

void TFicheSelectionModeleComptable::RenommerEnPlace(int Ligne) {
  TTableModeleComptable* T = Modeles();
  TModeleComptable* Modele = ModeleSelectionne();
  if (!T || !Modele) return;
  // Esc goes to the cell editor, not to "Annuler".
  BtnAnnuler->SetCancel(false);
  // The editor answers later through the callbacks, so the model is found again by its Id and not
  // through a pointer that might have gone stale.
  const int32_t Id = Modele->Id;
  // Annuler takes Esc back before the name is checked, as it did once the
  // editor had returned.
  ListeModele->SaisirTexte(
      ListeModele->RectangleCellule(TCellule{0, Ligne}), VersQString(Modele->Nom), true, QString(),
      [this, Id](const QString& Texte) {
        // Both ways of leaving the editor must give Esc back to "Annuler", or the key would stay
        // dead for the rest of the dialog. Here it is done first, as several returns follow.
        BtnAnnuler->SetCancel(true);
        TTableModeleComptable* Table = Modeles();
        TModeleComptable* M = Table ? Table->ChercherParId(Id) : nullptr;
        // Ends quietly if the model has gone or the name was left as it was.
        if (!M || DepuisQString(Texte) == M->Nom) return;
        if (const TEcritureTexte R = Table->Renommer(DepuisQString(Texte), M); !R) {
          if (!R.RefusDit) AfficherErreur(MessageRenommage);
          return;
        }
        Actualiser();
        MarquerModifie();
      },
      [this] { BtnAnnuler->SetCancel(true); });
}

void TFicheSelectionModeleComptable::BtnAjouterCompteMouseUp() {
  TKOVABase* B = BaseCourante();
  TModeleComptable* Modele = ModeleSelectionne();
  if (!B || !Modele) return;
  // The accounts list opened below can change the base, so only the Id is kept across it.
  const int32_t Id = Modele->Id;
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // Accounts edited in that list count as a change even if no account is then chosen.
  if (Modifie) MarquerModifie();
  const TCompte* C = B->TableCompte->CompteSelectionne(0);
  // Adds a component only if the list was validated, an account is selected and the model still
  // exists.
  if (Valide && C && B->TableModeleComptable->ChercherParId(Id)) {
    B->TableComposantModele->AjouterComposant(Id, C->Id);
    MarquerModifie();
  }
  // Done after a cancel too, since the numbers and labels of accounts already shown may have been
  // edited.
  TableAff.Remplir();
  Actualiser();
}

void TFicheSelectionModeleComptable::BtnSupprimerComposantMouseUp() {
  TKOVABase* B = BaseCourante();
  const TAffComposantModele* L = TableAff.LigneSelectionnee(0);
  // The selected display line leads to the component itself, which is what the base's table
  // removes; with no selection it is null and nothing is asked.
  TComposantModele* Ligne = L ? L->Composant() : nullptr;
  if (!B || !Ligne || !DemanderConfirmation(QuestionSuppression)) return;
  if (!B->TableComposantModele->SupprimerComposant(Ligne)) return;
  // The display lines are rebuilt at once, because one of them stood for the component just
  // removed.
  TableAff.Remplir();
  Actualiser();
  MarquerModifie();
}

void TFicheSelectionModeleComptable::DessinerModele(TKOVAListe* S, const QRect& R, int, int Ligne) {
  TTableModeleComptable* T = Modeles();
  // The line is looked up in the table's sorted order; one without a model is left blank.
  const TModeleComptable* M = T ? T->ModeleTrie(Ligne) : nullptr;
  if (M) S->EcrireTexte(VersQString(M->Nom), R, 0, 1, true);
}

void TFicheSelectionModeleComptable::DessinerComposant(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  const TAffComposantModele* L = TableAff.Ligne(Ligne);
  if (!L) return;
  QString Texte;
  switch (Colonne) {
    case 0: Texte = VersQString(L->NumeroCompte()); break;
    case 1: Texte = VersQString(L->LibelleCompte()); break;
    // With a VAT the code is in the base's Windows-1252; without one the text is UTF-8, hence the
    // two conversions.
    case 2: Texte = L->TVA() ? VersQString(L->CodeTVA()) : U8(L->CodeTVA()); break;
    case 3: {
      const std::string T = L->TexteTauxTVA();
      // A rate of "20" is drawn as "20%"; an empty one leaves the cell blank instead of showing a
      // lone percent sign.
      Texte = T.empty() ? QString() : U8(T + "%");
      break;
    }
    default: return;
  }
  // The switch has let through only columns 0 to 3, so the index stays within ColonnesComposant().
  S->EcrireTexte(Texte, R, ColonnesComposant()[size_t(Colonne)].Alignement, 1, true);
}

void TFicheSelectionModeleComptable::PanelBtnListeResize() {
  // Three equal buttons with gaps of 2. For a width of 320 each gets (320 - 10) / 3 = 103, and
  // they start at 2, 107 and 212, the last ending at 315.
  const int Tiers = (PanelBtnListe->width() - 10) / 3;
  BtnAjouter->setGeometry(2, 2, Tiers, 24);
  BtnModifier->setGeometry(Tiers + 4, 2, Tiers, 24);
  BtnSupprimerModele->setGeometry(2 * Tiers + 6, 2, Tiers, 24);
}

void TFicheSelectionModeleComptable::PanelListeModeleResize() {
  ListeModele->setGeometry(0, 0, PanelListeModele->width(), PanelListeModele->height());
  // Asked after setGeometry(), since the new height decides whether the bar is needed; 17 is the
  // width reserved for it.
  const int Barre = ListeModele->BarreVerticaleVisible() ? 17 : 0;
  ListeModele->SetLargeurColonne(
      0, std::max(40, PanelListeModele->width() - 2 * ListeModele->LargeurBordure() - 4 - Barre));
}

void TFicheSelectionModeleComptable::PanelComposantResize() {
  ListeComposants->setGeometry(0, 0, PanelComposant->width(), PanelComposant->height());
  int Autres = 0;
  // The account label takes what the other columns leave. They total 60 + 100 + 90 = 250, so a
  // panel of 600 with a border of 1 and no bar gives it 600 - 250 - 2 - 4 = 344.
  for (int c : {0, 2, 3}) Autres += ColonnesComposant()[size_t(c)].Largeur;
  const int Barre = ListeComposants->BarreVerticaleVisible() ? 17 : 0;
  ListeComposants->SetLargeurColonne(
      1, std::max(40, PanelComposant->width() - Autres - 2 * ListeComposants->LargeurBordure() - 4 - Barre));
}

bool TFicheSelectionModeleComptable::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelBtnListe) PanelBtnListeResize();
    if (Objet == PanelListeModele) PanelListeModeleResize();
    if (Objet == PanelComposant) PanelComposantResize();
  }
  // The event is only observed: the panel still gets its own resize handling.
  return QDialog::eventFilter(Objet, E);
}

void TFicheSelectionModeleComptable::showEvent(QShowEvent* E) {
  // Spontaneous show events come from the window system, for instance on restoring a minimized
  // window; centring then would move a dialog the user had placed.
  if (!E->spontaneous()) CentrerSurEcran(*this);
  QDialog::showEvent(E);
}

bool SelectionnerModeleComptable(TModeleComptable*& Modele) {
  TFicheSelectionModeleComptable F(FenetreActive());
  F.Actualiser();
  const int R = F.exec();
  TKOVABase* B = BaseCourante();
  // The choice is read from the base after closing, as the selection lives in its table. Modele is
  // written whenever a model is selected, even after "Annuler", so a caller must go by the
  // returned value.
  TModeleComptable* Choisi = B ? B->TableModeleComptable->ModeleSelectionne(0) : nullptr;
  if (Choisi) Modele = Choisi;
  return Choisi != nullptr && R == mrOK;
}

/*
 * Shows one partner's address, accounts and payment options, and writes changes to the model as
 * they are made. The frame keeps the partner's id and table rather than a pointer, so handlers
 * look the partner up afresh through Partenaire(). Text fields are stored when eventFilter sees
 * them lose the focus; combos, buttons and options arrive through Qt signals. A handler changes
 * the model, then as a rule calls Afficher to fill the controls from it again and Modifie to mark
 * the file. EnAffichage keeps that filling from being taken for the user leaving a field.
 */
#include "sales/partenaires/ContactPartenaire.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/Ressource.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieCompte.h"
#include "shell/SelectionImage.h"

namespace {

// These three values set the rows of the upper panel: fields 23 high in steps of 28 leave 5 pixels
// between two of them.
constexpr int HauteurTitreContact = 22;
constexpr int PasLigneContact = 28;
constexpr int HauteurChampContact = 23;

// The title strip of a panel. A QLabel does not paint its palette's Window colour unless
// autoFillBackground is on, so the grey needs both settings.
QLabel* BandeauContact(QWidget* Parent, const char* Texte) {
  auto* L = new QLabel(U8(Texte), Parent);
  QFont F = PoliceSaisie(13, true);
  L->setFont(F);
  L->setAutoFillBackground(true);
  QPalette P = L->palette();
  P.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
  L->setPalette(P);
  return L;
}

// Number and label joined by a dash: "411" and "Clients" give "411-Clients". Without an account
// the text is empty and the label showing it is blank.
std::string TexteCompteContact(const TCompte* C) { return C ? C->Numero + "-" + C->Libelle : std::string(); }

}  // namespace

// Controls are created and placed first, then connected, and filled last, because RemplirCombos
// and Afficher use the members set before them. No partner is set yet (FIdPartenaire is 0), so the
// frame starts empty, its fields disabled.
TFrameContactPartenaire::TFrameContactPartenaire(QWidget* AOwner) : QFrame(AOwner) {
  setObjectName(QStringLiteral("TFrameContactPartenaire"));
  setFont(PoliceSaisie(13, false));
  FondBlanc(this);
  resize(Largeur + 1, Hauteur);

  PanelCoordonnees = new QWidget(this);
  PanelTitreCoordonnees = BandeauContact(PanelCoordonnees, " Coordonnées du partenaire : ");
  PanelTitreCoordonnees->setGeometry(0, 0, Largeur, HauteurTitreContact);

  // The captions first: the fields start right of the widest one.
  const char* const Captions[] = {"Adresse : ",
                                  "",
                                  "Code postal : ",
                                  "Ville : ",
                                  "Tél : ",
                                  "Fax : ",
                                  "Mail : ",
                                  "Contact : ",
                                  "n° TVA intracommunautaire : : ",
                                  "Nature des remboursements : ",
                                  "Compte bancaire : ",
                                  "Compte du partenaire : ",
                                  "Compte en attente de réglement : "};
  // Ends up as the left edge shared by the fields: the widest caption plus 6 pixels on each side,
  // so 202 for a caption of 190. The bound 13 is the number of captions, and caption i must stay
  // on the row passed to Y() for its field. The empty second caption holds the row of the second
  // address line.
  int GaucheChamp = 0;
  for (int i = 0; i < 13; ++i) {
    QLabel* L = Libelle(PanelCoordonnees, U8(Captions[i]));
    L->setObjectName(QStringLiteral("Libelle%1").arg(i));
    L->adjustSize();
    // Half the difference in height centres the caption on its field: a label 15 high in row 2
    // goes to 22 + 8 + 56 + 4 = 90, for a field that starts at 86.
    L->move(6, HauteurTitreContact + 8 + i * PasLigneContact + (HauteurChampContact - L->height()) / 2);
    GaucheChamp = std::max(GaucheChamp, 6 + L->width() + 6);
  }
  constexpr int Y0 = HauteurTitreContact + 8;
  const auto Y = [](int Ligne) { return Y0 + Ligne * PasLigneContact; };
  // Wide captions shrink the fields so that nothing passes 526. With GaucheChamp at 202, long
  // fields get min(350, 324) = 324 and combos min(330, 295) = 295. The 29 kept back for combos is
  // a gap of 4 and a button of 25, which here runs from 501 to 526.
  const int LargeurLongue = std::min(350, Largeur - 4 - GaucheChamp);
  const int LargeurCourte = 170;
  const int LargeurCombo = std::min(330, Largeur - 4 - 29 - GaucheChamp);

  auto Edit = [this, GaucheChamp](const char* Nom, int Haut, int L) {
    auto* E = new TEditMasque(PanelCoordonnees);
    E->setObjectName(QString::fromLatin1(Nom));
    StyleEditSaisie(*E);
    E->setGeometry(GaucheChamp, Haut, L, HauteurChampContact);
    // The filter is what gets the text stored: without it eventFilter would not see the focus
    // leave, and the typed text would stay in the field alone.
    E->installEventFilter(this);
    return E;
  };
  EditAdresse1 = Edit("EditAdresse1", Y(0), LargeurLongue);
  EditAdresse2 = Edit("EditAdresse2", Y(1), LargeurLongue);
  EditCP = Edit("EditCP", Y(2), LargeurCourte);
  ComboVille = new QComboBox(PanelCoordonnees);
  ComboVille->setObjectName(QStringLiteral("ComboVille"));
  ComboVille->setEditable(true);
  // Qt must not add typed text as a row of its own, because a row is turned into a town by its
  // position in TableVille. A new name goes through SetVilleSaisie instead, and Afficher then
  // fills the list again.
  ComboVille->setInsertPolicy(QComboBox::NoInsert);
  ComboVille->lineEdit()->setValidator(new TValidateurCp1252(ComboVille));
  ComboVille->setGeometry(GaucheChamp, Y(3), LargeurLongue, HauteurChampContact);
  ComboVille->installEventFilter(this);
  // The combo and its inner line edit are both watched, so that ComboVilleExit runs whichever of
  // them receives the focus event.
  ComboVille->lineEdit()->installEventFilter(this);
  EditTel1 = Edit("EditTel1", Y(4), LargeurCourte);
  EditFax = Edit("EditFax", Y(5), LargeurCourte);
  EditMail = Edit("EditMail", Y(6), LargeurLongue);
  EditContact = Edit("EditContact", Y(7), LargeurLongue);
  EditNumeroTVA = Edit("EditNumeroTVA", Y(8), LargeurCourte);

  auto Combo = [this, GaucheChamp, LargeurCombo](const char* Nom, int Haut) {
    auto* C = new QComboBox(PanelCoordonnees);
    C->setObjectName(QString::fromLatin1(Nom));
    C->setGeometry(GaucheChamp, Haut, LargeurCombo, HauteurChampContact);
    C->installEventFilter(this);
    return C;
  };
  CBNature = Combo("CBNature", Y(9));
  CBCompteBQ = Combo("CBCompteBQ", Y(10));
  // The ledger accounts are labels and can't be typed over; the button beside each one opens the
  // account through ModifierCompte.
  auto Compte = [this, GaucheChamp, LargeurCombo](const char* Nom, int Haut) {
    auto* L = new QLabel(PanelCoordonnees);
    L->setObjectName(QString::fromLatin1(Nom));
    L->setAutoFillBackground(true);
    StyleEditSaisie(*L);
    L->setGeometry(GaucheChamp, Haut, LargeurCombo, HauteurChampContact);
    return L;
  };
  PanelComptePRT = Compte("PanelComptePRT", Y(11));
  PanelCompteIMP = Compte("PanelCompteIMP", Y(12));
  auto Bouton = [this, GaucheChamp, LargeurCombo](const char* Nom, int Haut, const char* Conseil, const char* Image) {
    auto* B = new TKOVASpeedButton(PanelCoordonnees);
    B->setObjectName(QString::fromLatin1(Nom));
    B->SetFlat(true);
    B->setToolTip(U8(Conseil));
    B->SetGlyph(GlypheProgramme(QString::fromLatin1(Image)));
    // One pixel above the field and two taller (25 against 23), so that button and field share the
    // same centre line.
    B->setGeometry(GaucheChamp + LargeurCombo + 4, Haut - 1, 25, 25);
    return B;
  };
  BtnGererNature = Bouton("BtnGererNature", Y(9), "Gérer la liste...", "OPTIONS");
  BtnGererCompteBancaire = Bouton("BtnGererCompteBancaire", Y(10), "Gérer la liste...", "OPTIONS");
  BtnCompte = Bouton("BtnCompte", Y(11), "Modifier le compte...", "COMPTABILITE");
  BtnCompteIMP = Bouton("BtnCompteIMP", Y(12), "Modifier le compte...", "COMPTABILITE");
  SurClicBouton(BtnGererNature, [this] { BtnGererNatureMouseUp(); });
  SurClicBouton(BtnGererCompteBancaire, [this] { BtnGererCompteBancaireMouseUp(); });
  SurClicBouton(BtnCompte, [this] { BtnCompteMouseUp(); });
  SurClicBouton(BtnCompteIMP, [this] { BtnCompteIMPMouseUp(); });
  // Row 13 is the first one past the last field: 30 + 13 * 28 + 4 = 398.
  const int HautCoordonnees = Y(13) + 4;
  PanelCoordonnees->setGeometry(0, 0, Largeur, HautCoordonnees);

  PanelOption = new QWidget(this);
  PanelOption->setObjectName(QStringLiteral("PanelOption"));
  PanelTitreOption = BandeauContact(PanelOption, " Options de facturation :");
  PanelTitreOption->setGeometry(0, 0, Largeur, HauteurTitreContact);
  CBFacture = new QCheckBox(U8(" afficher les montants payés au partenaire sur la facture du client."), PanelOption);
  CBFacture->setObjectName(QStringLiteral("CBFacture"));
  CBFacture->setGeometry(8, HauteurTitreContact + 6, Largeur - 12, 22);
  // The two choices are long: each radio button's caption wraps in a label
  // beside it, a click on the label choosing it as well.
  auto Choix = [this](const char* Nom, const char* Texte, int Haut) {
    auto* R = new QRadioButton(PanelOption);
    R->setObjectName(QString::fromLatin1(Nom));
    // The button itself has no text, so the accessible name is what tells a screen reader which
    // choice it is.
    R->setAccessibleName(U8(Texte));
    R->setGeometry(8, Haut, 20, 20);
    auto* L = new QLabel(U8(Texte), PanelOption);
    // eventFilter recognises the two captions by this name, "Libelle" followed by the button's
    // name. If either part changes, the strings compared there must change too, or clicks on the
    // caption do nothing.
    L->setObjectName(QStringLiteral("Libelle") + QString::fromLatin1(Nom));
    L->setWordWrap(true);
    L->setGeometry(30, Haut + 1, Largeur - 36, 36);
    L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    L->installEventFilter(this);
    return R;
  };
  RBPaiementLocal = Choix("RBPaiementLocal",
                          "Sans prépaiement :  vous encaissez le montant des prestations et reversez la commision dûe "
                          "à votre partenaire",
                          HauteurTitreContact + 36);
  RBPaiementPartenaire = Choix("RBPaiementPartenaire",
                               " Avec prépaiement : votre partenaire encaisse le montant des prestations et vous "
                               "reverse votre part.",
                               HauteurTitreContact + 78);
  // The state follows the partner: a click only asks for the change.
  for (QAbstractButton* B : std::initializer_list<QAbstractButton*>{CBFacture, RBPaiementLocal, RBPaiementPartenaire})
    B->setAutoExclusive(false);
  // clicked is sent for a user's click or a call to click(), not by setChecked, so Afficher can
  // set these buttons without the handlers writing back to the partner.
  connect(CBFacture, &QCheckBox::clicked, this, [this] { CBFactureMouseUp(); });
  connect(RBPaiementLocal, &QRadioButton::clicked, this, [this] { RBPaiementLocalMouseUp(); });
  connect(RBPaiementPartenaire, &QRadioButton::clicked, this, [this] { RBPaiementPartenaireMouseUp(); });
  const int HautOption = HauteurTitreContact + 120;
  // Placed from the bottom of the frame: 142 high, it starts at 427, which leaves 29 pixels under
  // the upper panel ending at 398.
  PanelOption->setGeometry(0, Hauteur - HautOption, Largeur, HautOption);

  // activated is sent when the user chooses a row, even the current one, and not by
  // setCurrentIndex. With currentIndexChanged, the filling done in Afficher would run these
  // handlers and write to the partner.
  connect(ComboVille, qOverload<int>(&QComboBox::activated), this, [this](int I) { ComboVilleSelect(I); });
  connect(CBNature, qOverload<int>(&QComboBox::activated), this, [this](int I) { CBNatureSelect(I); });
  connect(CBCompteBQ, qOverload<int>(&QComboBox::activated), this, [this](int I) { CBCompteBQSelect(I); });

  // The order matters: CBNature and CBCompteBQ get their rows in RemplirCombos, and Afficher only
  // selects among them.
  RemplirCombos();
  Afficher();
}

// Looks the id up in one of two tables, FDeCoffrets telling which. The result is nullptr without
// an open file or a chosen partner, so callers test it each time. A partner found also proves that
// a file is open.
TPartenaire* TFrameContactPartenaire::Partenaire() const {
  const TKOVABase* B = BaseCourante();
  if (!B || FIdPartenaire <= 0) return nullptr;
  const TTablePartenaire* T = FDeCoffrets ? static_cast<const TTablePartenaire*>(B->TablePartenaireCFR.get())
                                          : static_cast<const TTablePartenaire*>(B->TablePartenaireRMS.get());
  return T ? T->PartenaireParId(FIdPartenaire) : nullptr;
}

// nullptr is kept as id 0 with FDeCoffrets false. Passing the partner already shown returns at
// once, so a change made to it elsewhere needs a direct call to Afficher.
void TFrameContactPartenaire::SetPartenaire(TPartenaire* APartenaire) {
  const int32_t Id = APartenaire ? APartenaire->Id : 0;
  const bool DeCoffrets = APartenaire && APartenaire->DeCoffrets();
  if (Id == FIdPartenaire && DeCoffrets == FDeCoffrets) return;
  FIdPartenaire = Id;
  FDeCoffrets = DeCoffrets;
  Afficher();
}

void TFrameContactPartenaire::SetAvecOptions(bool Avec) {
  // FAvecOptions starts at 1 with the option panel not hidden, so a first call with true has
  // nothing to do.
  if (uint8_t(Avec) == FAvecOptions) return;
  FAvecOptions = Avec ? 1 : 0;
  PanelOption->setVisible(Avec);
}

// Fills the three combos from the open file. The same Liste serves each in turn and is emptied in
// between, so that rows of one table don't run into the next. The partner's own values are not
// selected here; callers go on to Afficher for that.
void TFrameContactPartenaire::RemplirCombos() {
  const TKOVABase* B = BaseCourante();
  TListeCombo Liste;
  if (B) B->TableVille->RemplirCombo(Liste);
  RemplirComboBox(*ComboVille, Liste);
  Liste.Vider();
  if (B) B->TableNaturePaiement->RemplirCombo(Liste);
  RemplirComboBox(*CBNature, Liste);
  // Each nature with its picture, see-through in the colour of its corner.
  for (int i = 0; B && i < CBNature->count(); ++i)
    if (const TNaturePaiement* N = B->TableNaturePaiement->NatureParType(i)) {
      // A nature whose picture can't be read keeps its text alone. The top left pixel gives the
      // background colour: if it is white, the white pixels of the whole picture become
      // transparent.
      const QImage I = BMPVersImage(N->Icone);
      if (I.isNull()) continue;
      QPixmap Icone = QPixmap::fromImage(I);
      Icone.setMask(Icone.createMaskFromColor(I.pixelColor(0, 0)));
      CBNature->setItemIcon(i, QIcon(Icone));
    }
  Liste.Vider();
  if (B) {
    // Filling the bank accounts' combo may select the default account:
    // the stored selection is left as it was.
    const std::vector<int32_t> Avant = [&] {
      // The ids are copied before the combo is filled, as the selection they come from may change
      // during it. With 4 and 7 selected, the selection is emptied afterwards, then 4 and 7 are
      // selected again in that order.
      std::vector<int32_t> V;
      for (int i = 0; i < B->TableCompteBancaire->NombreSelectionnes(); ++i)
        V.push_back(B->TableCompteBancaire->IdSelectionne(i));
      return V;
    }();
    B->TableCompteBancaire->RemplirCombo(Liste);
    B->TableCompteBancaire->ViderSelection();
    for (int32_t Id : Avant) B->TableCompteBancaire->Selectionner(Id);
  }
  RemplirComboBox(*CBCompteBQ, Liste);
}

void TFrameContactPartenaire::Afficher() {
  // Stays true until the end: disabling a field that has the focus makes Qt take the focus away,
  // and eventFilter would then store a field that is only being filled.
  EnAffichage = true;
  const TKOVABase* B = BaseCourante();
  TListeCombo Villes;
  // The towns are read again at each display, since ComboVilleExit may just have added one. The
  // other two combos keep their rows.
  if (B) B->TableVille->RemplirCombo(Villes);
  RemplirComboBox(*ComboVille, Villes);
  for (QComboBox* C : {ComboVille, CBNature, CBCompteBQ}) C->setCurrentIndex(-1);
  ComboVille->setEditText(QString());
  const TPartenaire* P = Partenaire();
  const bool Avec = P != nullptr;
  if (!P) {
    for (TEditMasque* E :
         {EditAdresse1, EditAdresse2, EditCP, EditTel1, EditFax, EditMail, EditContact, EditNumeroTVA})
      E->clear();
    PanelComptePRT->clear();
    PanelCompteIMP->clear();
    for (QAbstractButton* C :
         std::initializer_list<QAbstractButton*>{CBFacture, RBPaiementLocal, RBPaiementPartenaire}) {
      C->setChecked(false);
      C->setEnabled(false);
    }
  } else {
    // P can only come from the open file, so B is not null in this branch and is used without a
    // test.
    EditAdresse1->setText(VersQString(P->Adresse1));
    EditAdresse2->setText(VersQString(P->Adresse2));
    EditCP->setText(VersQString(P->CodePostal));
    EditTel1->setText(VersQString(P->Telephone));
    EditFax->setText(VersQString(P->Fax));
    EditMail->setText(VersQString(P->Mail));
    EditContact->setText(VersQString(P->Contact));
    EditNumeroTVA->setText(VersQString(P->NumeroTVA));
    if (const TVille* V = P->Ville()) {
      // Position has to count towns in the order RemplirCombo listed them; ComboVilleSelect goes
      // the other way, from row to town, with VillePosition.
      ComboVille->setCurrentIndex(B->TableVille->Position(V, 0, false));
      ComboVille->setEditText(VersQString(V->Nom));
    }
    if (const TNaturePaiement* N = P->NatureRemboursement())
      CBNature->setCurrentIndex(B->TableNaturePaiement->Position(N, 0, false));
    if (const TCompteBancaire* C = P->CompteBancaire()) CBCompteBQ->setCurrentIndex(B->TableCompteBancaire->IndiceTrie(C));
    PanelComptePRT->setText(VersQString(TexteCompteContact(P->ComptePartenaire())));
    PanelCompteIMP->setText(VersQString(TexteCompteContact(P->CompteAttenteReglement())));
    RBPaiementLocal->setEnabled(true);
    RBPaiementPartenaire->setEnabled(true);
    // Prepaiement 0 ticks the first choice and 1 the second. The invoice box depends on
    // prepayment: with Prepaiement 0 and AfficherSurFacture 1 it appears unticked and disabled,
    // while the stored value is left alone.
    RBPaiementLocal->setChecked(P->Prepaiement == 0);
    RBPaiementPartenaire->setChecked(P->Prepaiement == 1);
    CBFacture->setEnabled(P->Prepaiement == 1);
    CBFacture->setChecked(P->Prepaiement == 1 && P->AfficherSurFacture == 1);
  }
  for (QWidget* W : std::initializer_list<QWidget*>{EditAdresse1, EditAdresse2, EditCP, ComboVille, EditTel1, EditFax,
                                                   EditMail, EditContact, EditNumeroTVA, CBNature, CBCompteBQ,
                                                   BtnGererNature, BtnGererCompteBancaire, BtnCompte, BtnCompteIMP})
    W->setEnabled(Avec);
  EnAffichage = false;
}

void TFrameContactPartenaire::Modifie() {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(true);
}

// --- text fields ---------------------------------------------------------------------------------------

void TFrameContactPartenaire::TexteExit(TEditMasque* Edit, std::string TPartenaire::*Champ) {
  TPartenaire* P = Partenaire();
  if (!P) return;
  // The comparison below comes first, so SetTexte isn't called for an unchanged text. With "Lyon"
  // stored and " Lyon " in the field, the trimmed text is equal: the field goes back to "Lyon" and
  // the file is not marked.
  const std::string Texte = Rogner(DepuisQString(Edit->text()));
  // Only blanks added, or a text over the field's width (refused in the
  // model's box): the field shows the stored text again.
  if (Texte == P->*Champ || !P->SetTexte(Champ, Texte)) {
    if (Edit->text() != VersQString(P->*Champ)) Edit->setText(VersQString(P->*Champ));
    return;
  }
  Edit->setText(VersQString(Texte));
  Modifie();
}

// Champ is a pointer to member, which lets one TexteExit serve eight different strings of the
// partner. A new text field needs a handler here, a branch in eventFilter and its place in both
// halves of Afficher.
void TFrameContactPartenaire::EditAdresse1Exit() { TexteExit(EditAdresse1, &TPartenaire::Adresse1); }
void TFrameContactPartenaire::EditAdresse2Exit() { TexteExit(EditAdresse2, &TPartenaire::Adresse2); }
void TFrameContactPartenaire::EditCPExit() { TexteExit(EditCP, &TPartenaire::CodePostal); }
void TFrameContactPartenaire::EditTel1Exit() { TexteExit(EditTel1, &TPartenaire::Telephone); }
void TFrameContactPartenaire::EditFaxExit() { TexteExit(EditFax, &TPartenaire::Fax); }
void TFrameContactPartenaire::EditMailExit() { TexteExit(EditMail, &TPartenaire::Mail); }
void TFrameContactPartenaire::EditContactExit() { TexteExit(EditContact, &TPartenaire::Contact); }
void TFrameContactPartenaire::EditNumeroTVAExit() { TexteExit(EditNumeroTVA, &TPartenaire::NumeroTVA); }

// --- town ------------------------------------------------------------------------------------------------

void TFrameContactPartenaire::ComboVilleSelect(int Index) {
  TPartenaire* P = Partenaire();
  TKOVABase* B = BaseCourante();
  if (!P || !B) return;
  // Index is a row of the combo, right only while the rows follow the order of TableVille.
  // Choosing the same town again also marks the file, as nothing is compared here.
  P->SetVille(B->TableVille->VillePosition(Index));
  Afficher();
  Modifie();
}

void TFrameContactPartenaire::ComboVilleExit() {
  TPartenaire* P = Partenaire();
  TKOVABase* B = BaseCourante();
  if (!P || !B) return;
  const std::string Nom = Rogner(DepuisQString(ComboVille->currentText()));
  const TVille* Avant = P->Ville();
  const int I = ComboVille->currentIndex();
  // The current row counts only if its text is still the one shown. Row "Lyon" with "Nice" typed
  // over it fails this test and goes to SetVilleSaisie, as does an empty text. When the test
  // holds, going by the row keeps the exact town even if another has the same name.
  if (!Nom.empty() && I >= 0 && DepuisQString(ComboVille->itemText(I)) == Nom) {
    P->SetVille(B->TableVille->VillePosition(I));
  } else if (!P->SetVilleSaisie(Nom)) {
    // A town typed by its name is that town, or a new one; a name over its
    // width is refused in the model's box: the partner's town shown again.
    Afficher();
    return;
  }
  // Passing through the field without changing the town ends here, so the file is not marked.
  if (P->Ville() == Avant) return;
  Afficher();
  Modifie();
}

// --- payment nature and bank account -----------------------------------------------------------------------

void TFrameContactPartenaire::CBNatureSelect(int Index) {
  TPartenaire* P = Partenaire();
  TKOVABase* B = BaseCourante();
  if (!P || !B) return;
  // The row number itself is the type given to NatureParType, so the rows of CBNature must stay in
  // the order of the types.
  P->SetNatureRemboursement(B->TableNaturePaiement->NatureParType(Index));
  Afficher();
  Modifie();
}

// Stores a row that changed without the activated signal. After CBNatureSelect the partner already
// has the nature of that row, so nothing is written or marked. With no row (-1) the partner's
// nature stays as it is.
void TFrameContactPartenaire::CBNatureExit() {
  TPartenaire* P = Partenaire();
  TKOVABase* B = BaseCourante();
  const int I = CBNature->currentIndex();
  if (!P || !B || I < 0) return;
  const TNaturePaiement* N = B->TableNaturePaiement->NatureParType(I);
  if (N == P->NatureRemboursement()) return;
  P->SetNatureRemboursement(N);
  Modifie();
}

void TFrameContactPartenaire::CBCompteBQSelect(int Index) {
  TPartenaire* P = Partenaire();
  TKOVABase* B = BaseCourante();
  if (!P || !B) return;
  // Rows here follow the sorted order of the accounts: CompteBancaireTrie turns a row into an
  // account, and IndiceTrie in Afficher turns an account back into its row.
  P->SetCompteBancaire(B->TableCompteBancaire->CompteBancaireTrie(Index));
  Afficher();
  Modifie();
}

// The dialog gives two separate answers: Valide for a confirmed choice, ListeModifiee for a change
// to the list itself. Closed without a choice after a change, it still has the combos filled again
// and the file marked, but no nature is set on the partner. With neither, nothing is done.
void TFrameContactPartenaire::BtnGererNatureMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Partenaire()) return;
  bool ListeModifiee = false;
  const bool Valide = GererListeArticle(GenreNatures, ListeModifiee, true);
  if (!Valide && !ListeModifiee) return;
  // The list may have dropped the partner's nature, or the partner itself;
  // only Valider chooses.
  if (TPartenaire* P = Partenaire(); P && Valide)
    if (TNaturePaiement* N = B->TableNaturePaiement->NatureSelectionnee(0)) P->SetNatureRemboursement(N);
  // Comes before Afficher, which finds the partner's row by its position in the new list.
  RemplirCombos();
  if (ListeModifiee) Modifie();
  Afficher();
}

void TFrameContactPartenaire::BtnGererCompteBancaireMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Partenaire()) return;
  bool ListeModifiee = false;
  const bool Valide = GererListeArticle(GenreComptesBancaires, ListeModifiee, true);
  if (!Valide && !ListeModifiee) return;
  // The partner is looked up again because a pointer taken before the dialog may no longer be
  // valid. Here the confirmed choice is read from the file's current bank account.
  if (TPartenaire* P = Partenaire(); P && Valide)
    if (TCompteBancaire* C = B->CompteBancaireCourant()) P->SetCompteBancaire(C);
  RemplirCombos();
  if (ListeModifiee) Modifie();
  Afficher();
}

// --- ledger accounts -----------------------------------------------------------------------------------------

void TFrameContactPartenaire::ModifierCompte(bool AttenteReglement) {
  TKOVABase* B = BaseCourante();
  TPartenaire* P = Partenaire();
  if (!B || !P) return;
  // The flag picks one of the partner's two accounts; if that one is not set, no form opens.
  TCompte* C = AttenteReglement ? P->CompteAttenteReglement() : P->ComptePartenaire();
  if (!C) return;
  // The form is passed no account, so class and account are selected in the tables before it
  // opens. The selection is not put back afterwards, even if the form is cancelled.
  B->TableClasseCompte->SelectionnerClasse(3);  // class "4"
  B->TableCompte->SelectionnerSeul(C->Id);
  TFicheSaisieCompte F(FenetreActive());
  if (F.ModifierCompte() != mrOK) return;
  // The form marks the file when it changed the account: validated as it
  // opened, it writes and marks nothing.
  Afficher();
}

void TFrameContactPartenaire::BtnCompteMouseUp() { ModifierCompte(false); }
void TFrameContactPartenaire::BtnCompteIMPMouseUp() { ModifierCompte(true); }

// --- options -----------------------------------------------------------------------------------------------------

void TFrameContactPartenaire::CBFactureMouseUp() {
  TPartenaire* P = Partenaire();
  if (!P) return;
  // The new value comes from the stored one, not from the box, whose tick Afficher sets next: 0
  // becomes 1, and any other value becomes 0.
  P->AfficherSurFacture = P->AfficherSurFacture ? 0 : 1;
  Afficher();
  Modifie();
}

void TFrameContactPartenaire::RBPaiementLocalMouseUp() {
  TPartenaire* P = Partenaire();
  if (!P) return;
  // With autoExclusive off, clicking the button already ticked unticks it and so picks the other
  // mode: from Prepaiement 0, a click here leaves the button unchecked and sends 1. Afficher then
  // sets both buttons from the partner, since Qt no longer unticks the other one.
  P->SetPrepaiement(RBPaiementLocal->isChecked() ? 0 : 1);
  Afficher();
  Modifie();
}

void TFrameContactPartenaire::RBPaiementPartenaireMouseUp() {
  TPartenaire* P = Partenaire();
  if (!P) return;
  // The values are reversed for this button: ticking it sends 1, unticking it sends 0.
  P->SetPrepaiement(RBPaiementPartenaire->isChecked() ? 1 : 0);
  Afficher();
  Modifie();
}

// Sees the events of the watched fields, combos and captions before they do. It acts on some of
// them but doesn't hold them back: each goes on to QFrame::eventFilter, so the controls still
// handle their own focus and mouse events.
bool TFrameContactPartenaire::eventFilter(QObject* Objet, QEvent* E) {
  // The type is tested before the cast, as only a mouse event has a button. click() sends the
  // button's own clicked signal, so caption and button end in the same handler.
  if (E->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(E)->button() == Qt::LeftButton) {
    // A click on a choice's caption is a click on its button.
    if (Objet->objectName() == QStringLiteral("LibelleRBPaiementLocal") && RBPaiementLocal->isEnabled())
      RBPaiementLocal->click();
    else if (Objet->objectName() == QStringLiteral("LibelleRBPaiementPartenaire") && RBPaiementPartenaire->isEnabled())
      RBPaiementPartenaire->click();
  }
  if (E->type() == QEvent::FocusOut && !EnAffichage) {
    const Qt::FocusReason Raison = static_cast<QFocusEvent*>(E)->reason();
    // Another window or a popup takes the focus only for a while, for instance when the field's
    // context menu opens. Storing then would write a half-typed value; the text waits for the next
    // focus loss of another kind.
    if (Raison != Qt::ActiveWindowFocusReason && Raison != Qt::PopupFocusReason) {
      if (Objet == EditAdresse1)
        EditAdresse1Exit();
      else if (Objet == EditAdresse2)
        EditAdresse2Exit();
      else if (Objet == EditCP)
        EditCPExit();
      else if (Objet == EditTel1)
        EditTel1Exit();
      else if (Objet == EditFax)
        EditFaxExit();
      else if (Objet == EditMail)
        EditMailExit();
      else if (Objet == EditContact)
        EditContactExit();
      else if (Objet == EditNumeroTVA)
        EditNumeroTVAExit();
      else if (Objet == ComboVille || Objet == ComboVille->lineEdit())
        ComboVilleExit();
      else if (Objet == CBNature)
        CBNatureExit();
    }
  }
  return QFrame::eventFilter(Objet, E);
}

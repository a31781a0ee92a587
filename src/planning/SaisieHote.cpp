/*
 * Shows one guest and writes it control by control, the name as it is typed and the other texts
 * when the focus leaves them, so Cancel does not undo what was written. SetHote changes the guest
 * and Charger fills the controls with EnChargement raised, which holds the handlers back. In
 * return, eventFilter sends a loss of focus to the control's Exit method, which writes a changed
 * text and calls Modifie, or shows the kept value when the model refuses. EnCreation marks a guest
 * made for this entry and must be set before a load, because the buttons follow it.
 */
#include "planning/SaisieHote.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/Vente.h"
#include "planning/AffHote.h"
#include "shell/Ancrage.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/FicheSelection.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"

namespace {

// The index of the customers' class among the account classes.
constexpr uint8_t IndiceClasseClients = 3;

// Pixels: labels start at 8, fields at 112, and a full field ends at 112 + 344 = 456, the right
// edge the other rows are aligned on.
constexpr int HauteurLigne = 26;
constexpr int GaucheLibelle = 8;
constexpr int GaucheChamp = 112;
constexpr int LargeurChamp = 344;

// The item of a reference list a combo names (nullptr for a blank text),
// created when the name is new; false when the model refuses to make it (a
// name over its width, told in its box): the guest keeps the item it had.
template <class TTable, class TItem>
bool ItemDuCombo(QComboBox& Combo, TTable& Table, TItem* (TTable::*Ajouter)(const std::string&), TItem*& Item) {
  // A blank text returns true with no item, which clears the guest's item; a refusal returns
  // false, and the caller must then leave the guest alone.
  Item = nullptr;
  const std::string Nom = Rogner(DepuisQString(Combo.currentText()));
  if (Nom.empty()) return true;
  // The index counts only while the text still matches it, since typing in an editable combo does
  // not move the current index. Otherwise the name is looked up without regard to case, so "PARIS"
  // finds "Paris", and only an unknown name is created.
  if (Combo.currentIndex() >= 0 && DepuisQString(Combo.itemText(Combo.currentIndex())) == Nom)
    Item = static_cast<TItem*>(Table.RessourceSelonIndex(Combo.currentIndex()));
  else if (TRessource* R = Table.ChercherParNom(Nom); R && ComparerSansCasse(R->Nom, Nom) == 0)
    Item = static_cast<TItem*>(R);
  else
    Item = (Table.*Ajouter)(Nom);
  return Item != nullptr;
}

// The row of an item in the combo must equal its position in the table, because ItemDuCombo reads
// the item back from the current index.
void RemplirCombo(QComboBox& Combo, const TTableRessource& Table, const TRessource* Choisi) {
  TListeCombo Liste;
  Table.RemplirCombo(Liste);
  RemplirComboBox(Combo, Liste);
  Combo.setCurrentIndex(Choisi ? Table.Position(Choisi, 0, false) : -1);
  // Blanks the edit, so that a name typed earlier does not stay beside a guest without such an
  // item.
  if (!Choisi) Combo.setEditText(QString());
}

QComboBox* CreerCombo(QWidget* Parent) {
  auto* C = new QComboBox(Parent);
  C->setEditable(true);
  // By default Enter would insert the typed text in the combo alone, and its rows would no longer
  // match the table's positions. New names are added through the model by ItemDuCombo instead.
  C->setInsertPolicy(QComboBox::NoInsert);
  C->lineEdit()->setValidator(new TValidateurCp1252(C));
  return C;
}

}  // namespace

TFicheSaisieHote::TFicheSaisieHote(QWidget* AOwner) : TFicheListe(AOwner) {
  setWindowTitle(QStringLiteral("Ajouter :"));
  setFont(PoliceSaisie());
  PanelPrincipal->setFont(PoliceSaisie());

  PanelSelection = new QWidget(PanelPrincipal);
  BtnSelection = new TKOVASpeedButton(PanelSelection);
  BtnSelection->setText(QStringLiteral("Sélectionner dans la liste..."));
  BtnSelection->setToolTip(QStringLiteral("Sélectionner un hôte existant"));
  BtnNouveau = new TKOVASpeedButton(PanelSelection);
  BtnNouveau->setText(QStringLiteral("Nouveau"));
  BtnNouveau->setToolTip(QStringLiteral("Initialiser la fiche"));
  BtnNouveau->SetGlyph(GlypheProgramme(QStringLiteral("NOUVEAU")));
  for (TKOVASpeedButton* B : {BtnSelection, BtnNouveau}) {
    B->SetFlat(true);
    B->setFont(PoliceSaisie(13, true));
  }
  // Qt sends the release to the button that was pressed even when the pointer has left it; the
  // test on the rectangle lets the user slide off to give up the click.
  BtnSelection->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnSelection->rect().contains(X, Y)) BtnSelectionMouseUp();
  };
  BtnNouveau->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnNouveau->rect().contains(X, Y) && BtnNouveau->isEnabled()) BtnNouveauMouseUp();
  };

  PanelFiche = new QWidget(PanelPrincipal);
  auto Libelle = [this](const QWidget* Controle, const QString& Texte) {
    auto* L = new QLabel(Texte, PanelFiche);
    // The pairs let Disposer place a label along with its field and Legende find a field's text.
    Legendes.emplace_back(Controle, L);
    return L;
  };
  // No length limit of the widget's own: a text pasted over its field's
  // width is refused whole by the model when the field is left, never cut.
  auto Edit = [this] {
    auto* E = new TEditMasque(PanelFiche);
    StyleEditSaisie(*E);
    // The filter is what writes the field: without it, leaving the edit would call no Exit method.
    E->installEventFilter(this);
    return E;
  };
  RBMadame = new QRadioButton(QStringLiteral("Mme"), PanelFiche);
  RBMonsieur = new QRadioButton(QStringLiteral("M."), PanelFiche);
  RBMEtMadame = new QRadioButton(QStringLiteral("Mme et M."), PanelFiche);
  RBSansCivilite = new QRadioButton(QStringLiteral("sans civilité"), PanelFiche);
  // The numbers are the values of IndexCivilite, not the order on screen: the last button stands
  // for 0. Charger holds the reverse mapping, and the two must agree.
  const std::pair<QRadioButton*, int> Civilites[] = {
      {RBMadame, 1}, {RBMonsieur, 2}, {RBMEtMadame, 3}, {RBSansCivilite, 0}};
  // The clicked signal comes from the user only, not from setChecked, so loading a guest does not
  // write its title back.
  for (auto [RB, Tag] : Civilites) connect(RB, &QRadioButton::clicked, this, [this, Tag = Tag] { CiviliteClick(Tag); });

  EditNom = Edit();
  Libelle(EditNom, QStringLiteral("Nom*: "));
  EditPrenom = Edit();
  Libelle(EditPrenom, QStringLiteral("Prénom : "));
  EditAdresse1 = Edit();
  Libelle(EditAdresse1, QStringLiteral("Adresse : "));
  EditAdresse2 = Edit();
  EditCP = Edit();
  Libelle(EditCP, QStringLiteral("Code postal : "));
  ComboVille = CreerCombo(PanelFiche);
  Libelle(ComboVille, QStringLiteral("Ville : "));
  ComboPays = CreerCombo(PanelFiche);
  Libelle(ComboPays, QStringLiteral("Pays : "));
  EditTel1 = Edit();
  Libelle(EditTel1, QStringLiteral("Tél 1 : "));
  EditTel2 = Edit();
  Libelle(EditTel2, QStringLiteral("Tél 2 : "));
  EditMail = Edit();
  Libelle(EditMail, QStringLiteral("Mail : "));
  ComboSociete = CreerCombo(PanelFiche);
  Libelle(ComboSociete, QStringLiteral("Société : "));
  ComboProvenance = CreerCombo(PanelFiche);
  Libelle(ComboProvenance, QStringLiteral("Provenance : "));
  EditCB = Edit();
  Libelle(EditCB, QStringLiteral("n° CB : "));
  // The filter goes on the combo and not on its line edit, since the line edit hands its focus to
  // the combo.
  for (QComboBox* C : {ComboVille, ComboPays, ComboSociete, ComboProvenance}) C->installEventFilter(this);

  PanelCompte = new QWidget(PanelFiche);
  Libelle(PanelCompte, QStringLiteral("Compte client : "));
  LabelCompte = new QLabel(PanelCompte);
  LabelCompte->setAutoFillBackground(true);
  StyleEditSaisie(*LabelCompte);
  BtnCompte = new TKOVASpeedButton(PanelCompte);
  BtnCompte->SetFlat(true);
  BtnCompte->setToolTip(QStringLiteral("Gérer la liste..."));
  BtnCompte->SetGlyph(GlypheProgramme(QStringLiteral("COMPTABILITE")));
  BtnCompte->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnCompte->rect().contains(X, Y)) BtnCompteMouseUp();
  };

  Memo = new QPlainTextEdit(PanelFiche);
  Memo->setTabChangesFocus(true);
  StyleEditSaisie(*Memo);
  Memo->installEventFilter(this);
  Libelle(Memo, QStringLiteral("Commentaire : "));
  // The comment keeps the characters the file can hold; its width is the
  // model's to check when the memo is left.
  connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
    const QString T = Memo->toPlainText();
    // Leaves an acceptable text untouched, because setPlainText would lose the cursor's place and
    // the undo history at each key.
    if (EstRepresentableCp1252(T.toStdString())) return;
    QString Garde;
    for (QChar C : T)
      if (EstRepresentableCp1252(QString(C).toStdString())) Garde += C;
    // Without the blocker, setPlainText would emit textChanged and enter this handler again.
    const QSignalBlocker Bloc(Memo);
    Memo->setPlainText(Garde);
    QTextCursor Curseur = Memo->textCursor();
    // setPlainText puts the cursor back at the start; it goes to the end so that typing can
    // continue.
    Curseur.movePosition(QTextCursor::End);
    Memo->setTextCursor(Curseur);
  });

  // textEdited is not emitted by setText, so loading a guest or putting a refused name back does
  // not count as typing.
  connect(EditNom, &QLineEdit::textEdited, this, [this] { EditNomChange(); });

  // The form's own close rule: Cancel, or a name.
  SurFermeture = [this](QObject*, bool& CanClose) {
    CanClose = ModalResult == mrAnnuler || !TexteRogne(EditNom->text()).empty();
  };
  // These two come last because they place and fill the controls made above.
  SetAvecSelection(false);
  Charger();
}

// --- layout ---------------------------------------------------------------------------------

void TFicheSaisieHote::Disposer() {
  const int HautSelection = 34;
  PanelSelection->setGeometry(0, 0, Largeur, HautSelection);
  BtnSelection->setGeometry(GaucheLibelle, 4, 230, 26);
  BtnNouveau->setGeometry(GaucheLibelle + 238, 4, 110, 26);

  int y = 4;
  // (344 + 112 - 8) / 4 = 112 pixels a button, so the four run from 8 to 456 like the fields
  // below.
  const int LargeurRadio = (LargeurChamp + GaucheChamp - GaucheLibelle) / 4;
  int x = GaucheLibelle;
  for (QRadioButton* RB : {RBMadame, RBMonsieur, RBMEtMadame, RBSansCivilite}) {
    RB->setGeometry(x, y, LargeurRadio, 22);
    x += LargeurRadio;
  }
  y += HauteurLigne + 4;
  // Places a control and its label on the current row without moving y, which lets two fields
  // share a row. A field at 112 has its label at 8; one further right has it 64 pixels before its
  // start.
  auto Ligne = [&](QWidget* Controle, int Gauche, int LargeurC, int Hauteur = 22) {
    Controle->setGeometry(Gauche, y, LargeurC, Hauteur);
    for (auto& [C, L] : Legendes)
      if (C == Controle) {
        // A label in the middle of a row ends where its field starts.
        if (Gauche == GaucheChamp)
          L->setGeometry(GaucheLibelle, y, 100, 22);
        else
          L->setGeometry(Gauche - 64, y, 60, 22);
      }
  };
  Ligne(EditNom, GaucheChamp, LargeurChamp);
  y += HauteurLigne;
  Ligne(EditPrenom, GaucheChamp, LargeurChamp);
  y += HauteurLigne;
  Ligne(EditAdresse1, GaucheChamp, LargeurChamp);
  y += HauteurLigne;
  Ligne(EditAdresse2, GaucheChamp, LargeurChamp);
  y += HauteurLigne;
  Ligne(EditCP, GaucheChamp, 80);
  // The city starts at 112 + 80 + 64 + 8 = 264 and is 192 wide, ending at 456. Its label runs from
  // 200 to 260, clear of the postcode field, which ends at 192.
  Ligne(ComboVille, GaucheChamp + 80 + 64 + 8, LargeurChamp - 80 - 64 - 8, 24);
  y += HauteurLigne;
  Ligne(ComboPays, GaucheChamp, LargeurChamp, 24);
  y += HauteurLigne;
  Ligne(EditTel1, GaucheChamp, 136);
  // The second number starts at 320 to end at 456; its label runs from 256 to 316, past the first
  // number's end at 248.
  Ligne(EditTel2, GaucheChamp + LargeurChamp - 136, 136);
  y += HauteurLigne;
  Ligne(EditMail, GaucheChamp, LargeurChamp);
  y += HauteurLigne;
  Ligne(ComboSociete, GaucheChamp, LargeurChamp, 24);
  y += HauteurLigne;
  Ligne(ComboProvenance, GaucheChamp, LargeurChamp, 24);
  y += HauteurLigne;
  Ligne(EditCB, GaucheChamp, LargeurChamp);
  y += HauteurLigne;
  Ligne(PanelCompte, GaucheChamp, LargeurChamp, 24);
  // These positions are relative to PanelCompte, so they do not include the 112 pixels of the
  // field column.
  LabelCompte->setGeometry(0, 1, LargeurChamp - 30, 22);
  BtnCompte->setGeometry(LargeurChamp - 26, 0, 24, 24);
  y += HauteurLigne + 2;
  Ligne(Memo, GaucheChamp, LargeurChamp, 66);
  y += 66 + 8;
  PanelFiche->resize(Largeur, y);
  PanelFiche->move(0, AvecSelection ? HautSelection : 0);
  // The minimum height includes the selection bar when there is one, through the panel's own y.
  PanelPrincipal->setMinimumSize(Largeur, PanelFiche->y() + y);
  resize(Largeur, PanelPrincipal->minimumHeight() + PanelFermer->height());
}

QString TFicheSaisieHote::Legende(const QWidget* Controle) const {
  for (auto& [C, L] : Legendes)
    if (C == Controle) return L->text();
  // A control without a label, such as EditAdresse2, gives an empty text.
  return QString();
}

// --- the guest shown --------------------------------------------------------------------------

TTableHote* TFicheSaisieHote::Table() const {
  // The table is asked for at each use and is nullptr while no base is open, which the callers
  // test before they write.
  TKOVABase* B = BaseCourante();
  return B ? B->TableHote.get() : nullptr;
}

std::string TFicheSaisieHote::TexteRogne(const QString& Texte) { return Rogner(DepuisQString(Texte)); }

// To be called once the model holds the change, as the listener may read the guest. The listener
// is optional.
void TFicheSaisieHote::Modifie() {
  if (SurModification) SurModification(this);
}

// A null guest is accepted and empties the form. Set EnCreation first when it changes, since
// Charger enables "Nouveau" from it.
void TFicheSaisieHote::SetHote(THote* AHote) {
  Hote = AHote;
  Charger();
}

void TFicheSaisieHote::SetAvecSelection(bool Flag) {
  // Disposer reads this flag to place the fields, so it is set before the call.
  AvecSelection = Flag ? 1 : 0;
  PanelSelection->setVisible(Flag);
  Disposer();
}

// The four lists are rebuilt whole, each showing the guest's item or a blank. Without a base the
// combos stay as they are.
void TFicheSaisieHote::ChargerCombos() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  RemplirCombo(*ComboVille, *B->TableVille, Hote ? Hote->Ville() : nullptr);
  RemplirCombo(*ComboPays, *B->TablePays, Hote ? Hote->Pays() : nullptr);
  RemplirCombo(*ComboSociete, *B->TableSociete, Hote ? Hote->Societe() : nullptr);
  RemplirCombo(*ComboProvenance, *B->TableProvenance, Hote ? Hote->Provenance() : nullptr);
}

// Texte stays empty without a guest or an account, which blanks the label.
void TFicheSaisieHote::AfficherCompte() {
  std::string Texte;
  if (const TCompte* C = Hote ? Hote->CompteClient() : nullptr) C->TexteNumeroLibelle(Texte);
  LabelCompte->setText(VersQString(Texte));
}

void TFicheSaisieHote::Charger() {
  // Holds back the focus and title handlers while the controls pass from one guest to the next, so
  // that no text of the one is written to the other.
  EnChargement = true;
  ChargerCombos();
  for (QRadioButton* RB : {RBMadame, RBMonsieur, RBMEtMadame, RBSansCivilite}) {
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the time of the reset. Without this, a guest with an unknown title would show the previous
    // guest's.
    RB->setAutoExclusive(false);
    RB->setChecked(false);
    RB->setAutoExclusive(true);
  }
  if (Hote) {
    switch (Hote->IndexCivilite) {
      case 0: RBSansCivilite->setChecked(true); break;
      case 1: RBMadame->setChecked(true); break;
      case 2: RBMonsieur->setChecked(true); break;
      case 3: RBMEtMadame->setChecked(true); break;
      default: break;
    }
  }
  // A null pointer stands for "no guest" and empties the edit. A new text field needs a row here
  // as well as an Exit method to write it.
  const std::pair<TEditMasque*, const std::string*> Textes[] = {
      {EditNom, Hote ? &Hote->Nom : nullptr},           {EditPrenom, Hote ? &Hote->Prenom : nullptr},
      {EditAdresse1, Hote ? &Hote->Adresse1 : nullptr}, {EditAdresse2, Hote ? &Hote->Adresse2 : nullptr},
      {EditCP, Hote ? &Hote->CodePostal : nullptr},     {EditTel1, Hote ? &Hote->Tel1 : nullptr},
      {EditTel2, Hote ? &Hote->Tel2 : nullptr},         {EditMail, Hote ? &Hote->Mail : nullptr},
      {EditCB, Hote ? &Hote->NumeroCB : nullptr}};
  for (auto [Edit, Texte] : Textes) Edit->setText(Texte ? VersQString(*Texte) : QString());
  // The loaded name is what EditNomChange goes back to if the first key typed is refused.
  NomAdmis = EditNom->text();
  Memo->setPlainText(Hote ? VersQString(Hote->Commentaire) : QString());
  AfficherCompte();
  EnChargement = false;
  ActiverBoutons();
}

void TFicheSaisieHote::ActiverBoutons() {
  BtnNouveau->setEnabled(!EnCreation);
  // A name made of spaces counts as none, as in the close rule.
  SetValidationActive(!TexteRogne(EditNom->text()).empty());
}

// --- what each control writes ------------------------------------------------------------------

void TFicheSaisieHote::CiviliteClick(int Index) {
  // Clicking the title the guest already has reports no change.
  if (!Hote || EnChargement || Hote->IndexCivilite == Index) return;
  Hote->SetCivilite(static_cast<uint8_t>(Index));
  Modifie();
}

void TFicheSaisieHote::EditNomChange() {
  // Over its width the name is refused as it is typed, in the model's box:
  // the edit keeps what was admitted.
  if (!TexteAccepte(THote::LongueurNom, TexteRogne(EditNom->text()))) {
    const QSignalBlocker Bloc(EditNom);
    EditNom->setText(NomAdmis);
    ActiverBoutons();
    return;
  }
  // The text is kept as typed, not trimmed or formatted, so that a later refusal gives the user
  // back exactly what was on screen.
  NomAdmis = EditNom->text();
  // While NomEnAttente is set the name is written neither here nor when the field is left;
  // NomChange tells that one is waiting.
  if (!NomEnAttente) EcrireNom();
  ActiverBoutons();
}

bool TFicheSaisieHote::NomChange() const {
  // The comparison is made on the formatted name, the form in which it is stored, so a text that
  // differs only by what the formatting evens out is no change. A blank name is no change either.
  const std::string Nom = FormaterNomPropre(TexteRogne(EditNom->text()));
  return Hote && !Nom.empty() && Nom != Hote->Nom;
}

void TFicheSaisieHote::EcrireNom() {
  TTableHote* T = Table();
  const std::string Nom = FormaterNomPropre(TexteRogne(EditNom->text()));
  // NomChange also rules out a null guest and a blank name: clearing the edit leaves the guest the
  // last name written.
  if (!T || !NomChange()) return;
  if (T->SetNom(Hote, Nom))
    Modifie();
  else
    Remettre(EditNom, Hote->Nom);
}

void TFicheSaisieHote::EditNomExit() {
  TTableHote* T = Table();
  const std::string Nom = FormaterNomPropre(TexteRogne(EditNom->text()));
  if (!T || !Hote || Nom.empty()) return;
  // Stays null when there is no main form to ask, and the typed name is then written as usual.
  THote* Connu = nullptr;
  if (TFicheMere* M = TFicheMere::Instance())
    Connu = M->ConfirmerHoteExistant({Hote}, TexteRogne(EditNom->text()), TexteRogne(EditPrenom->text()),
                                     TexteRogne(EditAdresse1->text()), TexteRogne(EditAdresse2->text()));
  if (Connu) {
    // The typed guest goes unless something refers to it; the one confirmed
    // is an existing guest, which a host's cancel must never delete.
    THote* Tape = Hote;
    T->SupprimerHote(Tape);
    // Lowered before SetHote, whose load enables "Nouveau" from it. SetHote also replaces the
    // pointer to the typed guest before this method uses it again.
    EnCreation = 0;
    SetHote(Connu);
    Modifie();
  } else if (!NomEnAttente) {
    EcrireNom();
  }
}

void TFicheSaisieHote::EditPrenomExit() {
  TTableHote* T = Table();
  const std::string Prenom = FormaterNomPropre(TexteRogne(EditPrenom->text()));
  // A blank first name writes nothing, whereas a blank address is passed on and clears the one
  // stored.
  if (!T || !Hote || Prenom.empty() || Prenom == Hote->Prenom) return;
  if (T->SetPrenom(Hote, Prenom))
    Modifie();
  else
    Remettre(EditPrenom, Hote->Prenom);
}

// Serves both address lines; the control tells which field is compared, written and, on a refusal,
// shown again.
void TFicheSaisieHote::EditAdresseExit(TEditMasque* Edit) {
  TTableHote* T = Table();
  if (!T || !Hote) return;
  const std::string Adresse = FormaterNomPropre(TexteRogne(Edit->text()));
  const bool Premiere = Edit == EditAdresse1;
  if (Adresse == (Premiere ? Hote->Adresse1 : Hote->Adresse2)) return;
  if (Premiere ? T->SetAdresse1(Hote, Adresse) : T->SetAdresse2(Hote, Adresse))
    Modifie();
  else
    Remettre(Edit, Premiere ? Hote->Adresse1 : Hote->Adresse2);
}

void TFicheSaisieHote::EditCPExit() { EditTexteExit(EditCP); }

void TFicheSaisieHote::Remettre(TEditMasque* Edit, const std::string& Garde) {
  const QSignalBlocker Bloc(Edit);
  Edit->setText(VersQString(Garde));
  // NomAdmis follows the edit; otherwise the next refused key would bring back a name the model
  // has already turned down.
  if (Edit == EditNom) NomAdmis = EditNom->text();
}

void TFicheSaisieHote::EditTexteExit(TEditMasque* Edit) {
  if (!Hote) return;
  // Maps the control to the guest's field, so that one method serves five edits. These texts are
  // trimmed but not formatted as names, and are set on the guest itself, while names and addresses
  // go through the guests' table.
  std::string THote::*Champ = Edit == EditCP     ? &THote::CodePostal
                              : Edit == EditTel1 ? &THote::Tel1
                              : Edit == EditTel2 ? &THote::Tel2
                              : Edit == EditMail ? &THote::Mail
                              : Edit == EditCB   ? &THote::NumeroCB
                                                 : nullptr;
  // A control outside this mapping writes nothing; a new edit must be added here and in
  // eventFilter.
  if (!Champ) return;
  const std::string Texte = TexteRogne(Edit->text());
  if (Texte == Hote->*Champ) return;
  if (Hote->FixerTexte(Champ, Texte))
    Modifie();
  else
    Remettre(Edit, Hote->*Champ);
}

void TFicheSaisieHote::MemoExit() {
  if (!Hote) return;
  const std::string Texte = TexteRogne(Memo->toPlainText());
  // Compared after trimming, so spaces added around the comment report no change.
  if (Texte == Hote->Commentaire) return;
  if (Hote->FixerTexte(&THote::Commentaire, Texte)) {
    Modifie();
    return;
  }
  // Refused in the model's box: the memo shows the comment kept.
  const QSignalBlocker Bloc(Memo);
  Memo->setPlainText(VersQString(Hote->Commentaire));
}

void TFicheSaisieHote::ComboExit(QComboBox* Combo) {
  TKOVABase* B = BaseCourante();
  if (!B || !Hote) return;
  bool Change = false;
  if (Combo == ComboVille) {
    TVille* V = nullptr;
    // A refused name stops the condition before Change is assigned, so the guest's item stays. A
    // blank text goes through with V null: a guest who had a city then differs, and SetVille
    // clears it.
    if (ItemDuCombo(*Combo, *B->TableVille, &TTableVille::AjouterVille, V) && (Change = V != Hote->Ville()))
      Hote->SetVille(V);
  } else if (Combo == ComboPays) {
    TPays* P = nullptr;
    if (ItemDuCombo(*Combo, *B->TablePays, &TTablePays::AjouterPays, P) && (Change = P != Hote->Pays()))
      Hote->SetPays(P);
  } else if (Combo == ComboSociete) {
    TSociete* S = nullptr;
    if (ItemDuCombo(*Combo, *B->TableSociete, &TTableSociete::AjouterSociete, S) && (Change = S != Hote->Societe()))
      Hote->SetSociete(S);
  } else if (Combo == ComboProvenance) {
    TProvenance* P = nullptr;
    if (ItemDuCombo(*Combo, *B->TableProvenance, &TTableProvenance::AjouterProvenance, P) &&
        (Change = P != Hote->Provenance()))
      Hote->SetProvenance(P);
  }
  // The list shows a city made now, and the guest's item chosen (the one
  // kept when the typed name was refused).
  EnChargement = true;
  // Refilling under EnChargement keeps a focus event raised meanwhile from coming back into this
  // method.
  ChargerCombos();
  EnChargement = false;
  // Reported last, when the form already shows the outcome.
  if (Change) Modifie();
}

void TFicheSaisieHote::BtnCompteMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // Chosen before the list opens, so that it starts on the customers' accounts.
  B->TableClasseCompte->SelectionnerClasse(IndiceClasseClients);
  bool ListeModifiee = false;
  const bool Valide = GererListeArticle(GenreComptes, ListeModifiee, true);
  // The guest's account may have been deleted in the list.
  AfficherCompte();
  // The selection counts only when the list was closed by validating it.
  TCompte* Choisi = Valide ? B->TableCompte->CompteSelectionne(0) : nullptr;
  if (Choisi && Hote) {
    // The list can come back with an account of another class, so the class is checked here before
    // the guest takes it.
    const TClasseCompte* Classe = Choisi->Classe();
    if (!Classe || Classe->IndiceClasse() != IndiceClasseClients) {
      AfficherErreur("Le compte sélectionné n'appartient pas à la classe correspondante.");
    } else if (Choisi != Hote->CompteClient()) {
      Hote->SetCompteClient(Choisi);
      // The guest has its new account whatever the answer; the question only decides whether its
      // sales follow.
      if (DemanderConfirmation("Voulez vous appliquer ce compte à toutes les factures de ce client ?"))
        B->TableVente->FixerCompteDeHote(Hote, Choisi);
      AfficherCompte();
      Modifie();
      // Returns here so that a change of both the list and the account is reported once.
      return;
    }
  }
  // An account renamed or deleted in the list may alter what is shown, so it counts as a change
  // even when none was chosen.
  if (ListeModifiee) Modifie();
}

void TFicheSaisieHote::BtnNouveauMouseUp() {
  TTableHote* T = Table();
  if (!T || !DemanderConfirmation("Voulez vous vider la fiche pour saisir un nouvel hôte ?")) return;
  // The form is emptied by moving to a new guest, not by blanking the one shown, which keeps what
  // was already written to it.
  Hote = T->NouvelHote();
  // Set before Charger, which then disables "Nouveau" for as long as this guest is being entered.
  EnCreation = 1;
  Modifie();
  Charger();
  EditNom->setFocus(Qt::OtherFocusReason);
}

void TFicheSaisieHote::BtnSelectionMouseUp() {
  TTableHote* T = Table();
  if (!T) return;
  // A guest made for this entry is not offered in the list.
  std::unique_ptr<THote> Nouveau;
  // Taken out only if the table really holds this very guest under its Id. Nouveau owns it from
  // here, so Hote stays valid while the list is open.
  if (EnCreation && Hote && T->ChercherParId(Hote->Id) == Hote) Nouveau = T->Extraire(Hote);
  THote* Choisi = nullptr;
  if (ChoisirHoteDansListe(Choisi) && Choisi) {
    // The chosen guest existed before this entry, so it must no longer pass for one that was just
    // made.
    EnCreation = 0;
    Hote = Choisi;
    Charger();
    Modifie();
    return;  // the guest taken out is freed with Nouveau
  }
  // Nothing was chosen: the guest goes back under the Id it had, and the form, which still shows
  // it, needs no reload.
  if (Nouveau) T->AjouterAvecId(std::move(Nouveau));
}

// --- leaving a control -------------------------------------------------------------------------

bool TFicheSaisieHote::eventFilter(QObject* Objet, QEvent* E) {
  // A field is left when the focus goes to another control; not when its
  // window loses the focus or a popup opens.
  const auto Raison = E->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(E)->reason() : Qt::OtherFocusReason;
  // The test on EnChargement matters because a load can move the focus while the controls hold
  // texts of two different guests.
  if (E->type() == QEvent::FocusOut && !EnChargement && Raison != Qt::ActiveWindowFocusReason &&
      Raison != Qt::PopupFocusReason) {
    if (Objet == EditNom)
      EditNomExit();
    else if (Objet == EditPrenom)
      EditPrenomExit();
    else if (Objet == EditAdresse1 || Objet == EditAdresse2)
      EditAdresseExit(static_cast<TEditMasque*>(Objet));
    else if (Objet == EditCP || Objet == EditTel1 || Objet == EditTel2 || Objet == EditMail || Objet == EditCB)
      EditTexteExit(static_cast<TEditMasque*>(Objet));
    else if (Objet == Memo)
      MemoExit();
    else if (Objet == ComboVille || Objet == ComboPays || Objet == ComboSociete || Objet == ComboProvenance)
      ComboExit(static_cast<QComboBox*>(Objet));
  }
  // The event is not consumed above: a filter runs before its target, so the field is written
  // first and the control handles its loss of focus afterwards.
  return TFicheListe::eventFilter(Objet, E);
}

void TFicheSaisieHote::showEvent(QShowEvent* E) {
  TFicheListe::showEvent(E);
  // Set after the parent class has shown the form, so that the entry starts on the name.
  EditNom->setFocus(Qt::OtherFocusReason);
}

// --- the record view ------------------------------------------------------------------------------

void AfficherSaisieHote(TFicheSaisieHote*& Fiche, QWidget* Panneau) { AncrerPiece(Fiche, Panneau, true); }

void LibererSaisieHote(TFicheSaisieHote*& Fiche) { LibererPiece(Fiche); }

void ActualiserSaisieHote(TFicheSaisieHote*& Fiche, int Position) {
  if (!Fiche) return;
  TKOVABase* B = BaseCourante();
  // Without a base, SetHote receives nullptr and the form is emptied rather than left on a guest
  // of a closed base.
  Fiche->SetHote(B ? B->TableHote->HoteSelectionne(Position) : nullptr);
}

// The form is laid out for a fixed width, so a new panel size calls for nothing.
void RetaillerSaisieHote(TFicheSaisieHote*&) {}

int LargeurSaisieHote() { return TFicheSaisieHote::Largeur; }

bool ChoisirHoteDansListe(THote*& Hote) {
  // Cleared first, so that a cancelled or empty selection leaves nullptr and not the caller's
  // previous guest.
  Hote = nullptr;
  TKOVABase* B = BaseCourante();
  TTableInt Positions;
  if (!B || !SelectionnerListe(TFicheSelection::GenreHote, Positions) || Positions.Nombre() == 0) return false;
  // The position of the guest chosen in the guests' alphabetical order.
  Hote = B->TableHote->HoteSelonIndex(Positions.Element(0));
  return Hote != nullptr;
}

bool SaisirHote(THote*& Hote) {
  if (!Hote) return false;
  TFicheSaisieHote Fiche(FenetreActive());
  Fiche.SetAvecSuivant(false);
  Fiche.SetAvecSelection(true);
  Fiche.SetHote(Hote);
  bool Ecrit = false;
  // The listener is set after SetHote, so only what the user does in the dialog is counted.
  Fiche.SurModification = [&Ecrit](QObject*) { Ecrit = true; };
  // Cancel does not take back what the fields wrote, so a change is still reported, but the
  // caller's pointer then keeps its guest.
  if (Fiche.exec() != mrOK || !Fiche.Hote) return Ecrit;
  const bool Autre = Fiche.Hote != Hote;
  Hote = Fiche.Hote;
  // True also when the caller ends up with another guest, since what it shows must then be
  // refreshed.
  return Ecrit || Autre;
}

void SaisirAjoutHote(TAjoutHote& Ajout) {
  // The guest has already been made by Ajout; without one there is nothing to enter and the form
  // is not opened.
  THote* Premier = Ajout.HoteCree();
  if (!Premier) return;
  TFicheSaisieHote Fiche(FenetreActive());
  Fiche.setWindowTitle(QStringLiteral("Ajouter :"));
  // Set before SetHote, so that the first load already disables "Nouveau".
  Fiche.EnCreation = 1;
  Fiche.SetAvecSuivant(true);
  Fiche.SetAvecSelection(false);
  Fiche.SetHote(Premier);
  // Also called as the form closes: only "Suivant" goes on.
  Fiche.SurValidation = [&Fiche, &Ajout](QObject*) {
    if (!Fiche.Continuer || Fiche.ModalResult != mrAucun) return;
    // The form's guest is passed and not Premier, since leaving the name may have replaced the
    // typed guest with an existing one.
    THote* Suivant = Ajout.Suivant(Fiche.Hote);
    if (!Suivant) return;
    // Raised again because such a replacement lowers it, while the next guest is a new one.
    Fiche.EnCreation = 1;
    Fiche.SetHote(Suivant);
    Fiche.EditNom->setFocus(Qt::OtherFocusReason);
  };
  // Valider receives the guest on the form at that moment, the last of the chain; closing in any
  // other way goes to Annuler.
  if (Fiche.exec() == mrOK)
    Ajout.Valider(Fiche.Hote);
  else
    Ajout.Annuler();
}

/*
 * Runs two modal discount dialogs and hands their result back through the caller's variables. In
 * the first, a rate and a fixed amount exclude each other: typing in one edit puts zero in the
 * other, and each text change re-evaluates whether Valider is available. The second keeps its
 * state in Actif and Taux, updated as the user types, so its edit is a view of those fields rather
 * than the source read at the end. In both, an event filter handles the decimal separator before
 * the base dialog sees the key, and a cancelled dialog leaves the caller's values untouched.
 */
#include "sales/facturation/SaisieRemise.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "sales/SaisieCentiemes.h"

namespace {

constexpr const char* MessageNombre = " Vous devez saisir un nombre.";
constexpr const char* TexteZero = "0,00";

QString TexteCentiemes(int32_t V) { return U8(FormaterMontant(V)); }

QLineEdit* EditMontant(QWidget* Parent, const QRect& Place) {
  auto* E = new QLineEdit(Parent);
  StyleEditSaisie(*E);
  E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  E->setGeometry(Place);
  return E;
}

// The kit's label, as wide as its text, at that point.
QLabel* LibellePlace(QWidget* Parent, const QString& Texte, int X, int Y) {
  QLabel* L = Libelle(Parent, Texte);
  L->adjustSize();
  L->move(X, Y);
  return L;
}

}  // namespace

// --- TFicheSaisieRemise ----------------------------------------------------------------------

TFicheSaisieRemise::TFicheSaisieRemise(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Montant remise : "));
  FixerTaille(64, 260);
  LabelPourcent = LibellePlace(PanelPrincipal, QStringLiteral("- en pourcentage : "), 12, 10);
  EditPourcent = EditMontant(PanelPrincipal, QRect(146, 7, 100, 21));
  LabelForfait = LibellePlace(PanelPrincipal, QStringLiteral("- ou en numéraire : "), 12, 37);
  EditFixe = EditMontant(PanelPrincipal, QRect(146, 34, 100, 21));
  for (QLineEdit* E : {EditPourcent, EditFixe}) {
    E->installEventFilter(this);
    // textChanged also fires on setText, so filling the edits from code refreshes Valider just as
    // typing does.
    connect(E, &QLineEdit::textChanged, this, [this] { ActualiserValidation(); });
  }
  // textEdited fires for the user's typing and not for setText. With textChanged here, each edit
  // would clear the other in turn, and SetValeurs could not show its two values together.
  connect(EditPourcent, &QLineEdit::textEdited, this, [this] { EditPourcentKeyUp(); });
  connect(EditFixe, &QLineEdit::textEdited, this, [this] { EditFixeKeyUp(); });
  SurAffichage = [this](QObject*) {
    EditPourcent->setFocus(Qt::OtherFocusReason);
    EditPourcent->selectAll();
  };
}

void TFicheSaisieRemise::SetValeurs(int32_t Taux, int32_t Montant) {
  EditPourcent->setText(TexteCentiemes(Taux));
  EditFixe->setText(TexteCentiemes(Montant));
}

void TFicheSaisieRemise::EditPourcentKeyUp() { EditFixe->setText(QString::fromLatin1(TexteZero)); }

void TFicheSaisieRemise::EditFixeKeyUp() { EditPourcent->setText(QString::fromLatin1(TexteZero)); }

// V is a scratch variable: the kind of reading is what counts here. An empty edit passes, so an
// empty rate beside "5,00" leaves Valider on, while "abc" in either edit turns it off.
void TFicheSaisieRemise::ActualiserValidation() {
  int32_t V = 0;
  SetValidationActive(LireCentiemes(EditPourcent->text(), V) != TLectureSaisie::Invalide &&
                      LireCentiemes(EditFixe->text(), V) != TLectureSaisie::Invalide);
}

// The identity test comes first, as the cast to QLineEdit holds for these two objects and not for
// whatever else the filter may receive.
bool TFicheSaisieRemise::EditeurOnKeyPress(QObject* Edit, QEvent* E) {
  return (Edit == EditPourcent || Edit == EditFixe) && Separateur(static_cast<QLineEdit*>(Edit), E);
}

bool TFicheSaisieRemise::eventFilter(QObject* Objet, QEvent* E) {
  if (EditeurOnKeyPress(Objet, E)) return true;
  return TFicheSaisie::eventFilter(Objet, E);
}

// An empty edit leaves the caller's value as it was. Opened with a rate of 1000 and an amount of
// 0, then "5,00" typed as the amount: the rate edit turns to "0,00", so the caller gets Montant
// 500 and Taux 0.
bool SaisirRemise(int32_t& Taux, int32_t& Montant) {
  TFicheSaisieRemise F(FenetreActive());
  F.setWindowTitle(QStringLiteral("Modifier remise : "));
  F.SetValeurs(Taux, Montant);
  if (F.exec() != mrOK || !F.ValidationActive) return false;
  int32_t V = 0;
  if (LireCentiemes(F.EditFixe->text(), V) == TLectureSaisie::Nombre) Montant = V;
  if (LireCentiemes(F.EditPourcent->text(), V) == TLectureSaisie::Nombre) Taux = V;
  return true;
}

// --- TFicheSaisieRemisePartenaire ------------------------------------------------------------

TFicheSaisieRemisePartenaire::TFicheSaisieRemisePartenaire(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Remise au partenaire : "));
  FixerTaille(112, 260);
  GBActivation = new QGroupBox(QStringLiteral(" Remise : "), PanelPrincipal);
  GBActivation->setFont(PoliceSaisie(13, true));
  GBActivation->setGeometry(6, 2, 248, 50);
  int X = 12;
  // Each tuple gives the address of the member to fill, the caption, and the Tag its click passes
  // on. X goes from 12 to 128, so the two buttons of 110 leave a gap of 6.
  for (auto [Bouton, Texte, Tag] : {std::tuple{&BtnActif, "activée", 0}, std::tuple{&BtnNonActif, "désactivée", 1}}) {
    auto* B = new TKOVASpeedButton(GBActivation);
    B->SetCaption(QString::fromUtf8(Texte));
    B->setFont(PoliceSaisie(13, false));
    B->SetGroupIndex(1);
    B->Tag = Tag;
    B->setGeometry(X, 20, 110, 24);
    X += 116;
    B->OnMouseUp = [this, Tag](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
      BtnActivationMouseUp(Tag);
    };
    *Bouton = B;
  }
  GBMontant = new QGroupBox(QStringLiteral(" Montant de la remise (en %) : "), PanelPrincipal);
  GBMontant->setFont(PoliceSaisie(13, true));
  GBMontant->setGeometry(6, 56, 248, 52);
  EditPourcent = EditMontant(GBMontant, QRect(70, 22, 100, 21));
  EditPourcent->setFont(PoliceSaisie());
  LabelPourcent = LibellePlace(GBMontant, QStringLiteral("%"), 176, 24);
  LabelPourcent->setFont(PoliceSaisie());
  EditPourcent->installEventFilter(this);
  // Text set by Afficher does not come back through this handler, so blanking the edit on
  // "désactivée" does not reset Taux to -1.
  connect(EditPourcent, &QLineEdit::textEdited, this, [this] { EditPourcentKeyUp(); });
}

void TFicheSaisieRemisePartenaire::SetValeurs(bool AActif, int32_t ATaux) {
  Actif = AActif;
  Taux = ATaux;
  Afficher();
}

// Taux survives deactivation: with 1500, "désactivée" blanks and disables the edit, and "activée"
// shows the same rate again. A negative Taux shows as an empty edit, distinct from a rate of zero.
void TFicheSaisieRemisePartenaire::Afficher() {
  BtnActif->SetDown(Actif);
  BtnNonActif->SetDown(!Actif);
  EditPourcent->setEnabled(Actif);
  EditPourcent->setText(Actif && Taux >= 0 ? TexteCentiemes(Taux) : QString());
}

void TFicheSaisieRemisePartenaire::BtnActivationMouseUp(int Tag) {
  if (Tag == 0) Actif = true;
  if (Tag == 1) Actif = false;
  Afficher();
}

// Taux holds the last reading accepted, which is what an unreadable text falls back to: with Taux
// at 1500, a letter typed brings the message, then the text of 1500 again.
void TFicheSaisieRemisePartenaire::EditPourcentKeyUp() {
  int32_t V = 0;
  switch (LireCentiemes(EditPourcent->text(), V)) {
    case TLectureSaisie::Vide: Taux = -1; break;
    case TLectureSaisie::Nombre: Taux = V; break;
    case TLectureSaisie::Invalide:
      AfficherErreur(MessageNombre);
      EditPourcent->setText(Taux >= 0 ? TexteCentiemes(Taux) : QString());
      break;
  }
}

bool TFicheSaisieRemisePartenaire::EditMontantKeyPress(QObject* Edit, QEvent* E) {
  return Edit == EditPourcent && Separateur(EditPourcent, E);
}

bool TFicheSaisieRemisePartenaire::eventFilter(QObject* Objet, QEvent* E) {
  if (EditMontantKeyPress(Objet, E)) return true;
  return TFicheSaisie::eventFilter(Objet, E);
}

// An inactive discount comes back as -1 even when F.Taux still holds a rate. An active one with an
// empty edit gives -1 too, so the caller must read Actif to tell them apart.
bool SaisirRemisePartenaire(bool& Actif, int32_t& Taux) {
  TFicheSaisieRemisePartenaire F(FenetreActive());
  F.SetValeurs(Actif, Taux);
  if (F.exec() != mrOK) return false;
  Actif = F.Actif;
  Taux = F.Actif ? F.Taux : -1;
  return true;
}

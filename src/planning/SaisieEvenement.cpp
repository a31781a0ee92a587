#include "planning/SaisieEvenement.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/Evenement.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "shell/OutilsEcran.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"

namespace {
constexpr int ContexteAideEvenement = 10030;
const char* const LibellesRadio[] = {"Ponctuel", "Hebdomadaire", "Mensuelle", "Trimestriel", "Semestriel", "Annuel"};
}  // namespace

TFicheSaisieEvenement::TFicheSaisieEvenement(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Nouvel événement", ContexteAideEvenement);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(8, 8, 8, 8);
  L->setSpacing(6);

  auto* LDate = new QHBoxLayout;
  LDate->addWidget(new QLabel(U8("Date : "), this));
  DTPDate = CreerChampDate(this, "DTPDate", 0);
  LDate->addWidget(DTPDate);
  LDate->addStretch(1);
  CBSuspendu = new QCheckBox(U8("Suspendu"), this);
  CBSuspendu->setObjectName(QStringLiteral("CBSuspendu"));
  LDate->addWidget(CBSuspendu);
  L->addLayout(LDate);

  auto* Cadre = new QWidget(this);
  auto* LRadio = new QHBoxLayout(Cadre);
  LRadio->setContentsMargins(0, 0, 0, 0);
  for (int t = 0; t < 6; ++t) {
    auto* R = new QRadioButton(U8(LibellesRadio[t]), Cadre);
    R->setProperty("Tag", t);
    // The buttons show Frequence; a click sets it and the state is shown
    // again (the button group of the dialog is Frequence itself).
    R->setAutoExclusive(false);
    connect(R, &QRadioButton::clicked, this, [this, t] {
      Frequence = static_cast<uint8_t>(t);
      Actualiser();
    });
    RadioFrequence[static_cast<size_t>(t)] = R;
    LRadio->addWidget(R);
  }
  L->addWidget(Cadre);

  MemoTexte = new QPlainTextEdit(this);
  MemoTexte->setObjectName(QStringLiteral("MemoTexte"));
  MemoTexte->setTabChangesFocus(true);
  L->addWidget(MemoTexte, 1);

  const TBoutonsValidation Boutons = AjouterBoutonsValidation(this, L, "Valider", 120);
  BtnValider = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;
  // Valider ends the dialog with OK through its own result (done).
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { done(mrAnnuler); });

  // The check box changes the flag when the button is released over it.
  CBSuspendu->installEventFilter(this);
  // The space bar on the focused check box (the mouse's clicks are taken
  // above, at their release).
  connect(CBSuspendu, &QCheckBox::clicked, this, [this] {
    Suspendu = Suspendu ? 0 : 1;
    Actualiser();
  });
  connect(MemoTexte, &QPlainTextEdit::textChanged, this, [this] { MemoTexteChange(); });
  if (const TKOVABase* B = BaseCourante())
    DTPDate->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  // Esc and Enter act on the dialog whichever control has the focus.
  qApp->installEventFilter(this);
  resize(560, 220);
  Actualiser();
}

TFicheSaisieEvenement::~TFicheSaisieEvenement() { qApp->removeEventFilter(this); }

void TFicheSaisieEvenement::Actualiser() {
  for (size_t t = 0; t < RadioFrequence.size(); ++t) RadioFrequence[t]->setChecked(t == Frequence);
  CBSuspendu->setChecked(Suspendu != 0);
  BtnValider->setEnabled(!MemoTexte->toPlainText().isEmpty());
}

TJour TFicheSaisieEvenement::Date() const { return DepuisQDate(DTPDate->date()); }
void TFicheSaisieEvenement::SetDate(TJour Jour) { DTPDate->setDate(VersQDate(Jour)); }

std::string TFicheSaisieEvenement::Texte() const { return DepuisQString(MemoTexte->toPlainText()); }

void TFicheSaisieEvenement::done(int R) {
  // OK writes once; a refusal keeps the dialog open.
  if (R == mrOK && !FEnregistre) {
    if (Enregistrer && !Enregistrer()) return;
    FEnregistre = true;
  }
  QDialog::done(R);
}

void TFicheSaisieEvenement::SetTexte(const std::string& Cp1252) { MemoTexte->setPlainText(VersQString(Cp1252)); }

void TFicheSaisieEvenement::MemoTexteChange() {
  if (FEnChangement) return;
  // One line that the file's code page holds: a line break or a character
  // it cannot hold is taken out as it comes. Its length is the model's to
  // refuse, on Valider.
  QString T = MemoTexte->toPlainText();
  T.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  T.remove(QChar::ParagraphSeparator);
  int Position = 0;
  TValidateurCp1252 Validateur;
  if (Validateur.validate(T, Position) == QValidator::Invalid) T = FTexteAccepte;
  if (T != MemoTexte->toPlainText()) {
    FEnChangement = true;
    const int Curseur = std::min<int>(MemoTexte->textCursor().position(), T.size());
    MemoTexte->setPlainText(T);
    QTextCursor C = MemoTexte->textCursor();
    C.setPosition(Curseur);
    MemoTexte->setTextCursor(C);
    FEnChangement = false;
  }
  FTexteAccepte = T;
  Actualiser();
}

bool TFicheSaisieEvenement::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == CBSuspendu && E->type() == QEvent::MouseButtonRelease) {
    const auto* M = static_cast<QMouseEvent*>(E);
    if (M->button() == Qt::LeftButton && CBSuspendu->rect().contains(M->position().toPoint())) {
      Suspendu = Suspendu ? 0 : 1;
      Actualiser();
    }
    return true;
  }
  if (Objet == CBSuspendu && (E->type() == QEvent::MouseButtonPress || E->type() == QEvent::MouseButtonDblClick))
    return true;
  if (E->type() == QEvent::KeyPress && isVisible() && Objet->isWidgetType() &&
      static_cast<QWidget*>(Objet)->window() == this) {
    const int Touche = static_cast<QKeyEvent*>(E)->key();
    if (Touche == Qt::Key_Escape) {
      done(mrAnnuler);
      return true;
    }
    if (Touche == Qt::Key_Return || Touche == Qt::Key_Enter) {
      // No event without a text: Enter validates only what "Valider" would.
      if (BtnValider->isEnabled()) done(mrOK);
      return true;
    }
  }
  return QDialog::eventFilter(Objet, E);
}

bool SaisirEvenement(TJour Jour) {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  TFicheSaisieEvenement F(QApplication::activeWindow());
  F.SetDate(Jour);
  F.Actualiser();
  bool Ajoute = false;
  F.Enregistrer = [&F, &Ajoute, B] {
    if (F.Texte().empty()) return true;
    Ajoute = B->TableEvenement->AjouterEvenement(F.Date(), F.Frequence, F.Texte(), F.Suspendu) != nullptr;
    return Ajoute;
  };
  return F.exec() == mrOK && Ajoute;
}

bool ModifierEvenement(TEvenement* Evenement) {
  if (!Evenement) return false;
  TFicheSaisieEvenement F(QApplication::activeWindow());
  F.SetDate(Evenement->Date);
  // A value the dialog cannot show as read (a kind this version does not
  // know shows as once, a date outside the file's span as its nearest day)
  // stays as read unless the user changes it.
  const uint8_t Montree = Evenement->Recurrence <= TEvenement::Annuel ? Evenement->Recurrence : 0;
  F.Frequence = Montree;
  F.Suspendu = Evenement->Suspendu ? 1 : 0;
  const uint8_t SuspenduMontre = F.Suspendu;
  F.SetTexte(Evenement->Texte);
  F.Actualiser();
  const TJour DateMontree = F.Date();
  const std::string TexteMontre = F.Texte();
  bool Change = false;
  F.Enregistrer = [&] {
    if (F.Texte().empty()) return true;
    // The text first: the model refuses one over its width before anything
    // is written.
    if (F.Texte() != TexteMontre) {
      if (!Evenement->SetTexte(F.Texte())) return false;
      Change = true;
    }
    const TJour Date = F.Date() != DateMontree ? F.Date() : Evenement->Date;
    const uint8_t Frequence = F.Frequence != Montree ? F.Frequence : Evenement->Recurrence;
    if (Date != Evenement->Date || Frequence != Evenement->Recurrence) {
      // The date and the frequency are the keys of the table's order: the
      // event leaves its place and comes back at the new one.
      const TJour AncienneDate = Evenement->Date;
      const uint8_t AncienneFrequence = Evenement->Recurrence;
      auto Changer = [&] {
        Evenement->Date = Date;
        Evenement->Recurrence = Frequence;
      };
      auto Annuler = [&] {
        Evenement->Date = AncienneDate;
        Evenement->Recurrence = AncienneFrequence;
      };
      TKOVABase* B = BaseCourante();
      TTableEvenement* T = B ? B->TableEvenement.get() : nullptr;
      if (T && T->ChercherParId(Evenement->Id) == Evenement)
        T->ChangerCle(Evenement, Changer, Annuler);
      else
        Changer();
      Change = true;
    }
    if (F.Suspendu != SuspenduMontre) {
      Evenement->Suspendu = F.Suspendu;
      Change = true;
    }
    return true;
  };
  return F.exec() == mrOK && Change;
}

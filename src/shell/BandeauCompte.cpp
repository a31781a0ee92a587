/*
 * Shows one account of the open base in a combo box and lets the user change it, from the combo or
 * from the list behind the button. The account shown is kept in Compte, which both ways of
 * choosing set before SurModification fires; the combo only follows it. The widgets hang from
 * PanelPrincipal, which AncrerPiece lends to a host panel.
 */
#include "shell/BandeauCompte.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"

namespace {

TTableCompte* TableCompte() {
  TKOVABase* B = BaseCourante();
  return B ? B->TableCompte.get() : nullptr;
}

}  // namespace

TFicheAffichageCompte::TFicheAffichageCompte(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setFont(PoliceSaisie());
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);
  LabelCompte = new QLabel(QStringLiteral(" Compte tarif par défaut :  "), PanelPrincipal);
  LabelCompte->setFont(PoliceSaisie(13, true));
  V->addWidget(LabelCompte);
  PanelCombo = new QWidget(PanelPrincipal);
  PanelCombo->setMinimumHeight(28);
  V->addWidget(PanelCombo, 1);
  CBCompte = new QComboBox(PanelCombo);
  BtnCompte = new TKOVASpeedButton(PanelCombo);
  BtnCompte->SetFlat(true);
  BtnCompte->resize(24, 24);
  BtnCompte->setToolTip(QStringLiteral("Gérer la liste..."));
  BtnCompte->SetGlyph(GlypheProgramme(QStringLiteral("GERER_LISTE")));
  BtnCompte->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnCompte->rect().contains(X, Y)) BtnCompteMouseUp();
  };
  // activated fires for the user's choice only, so the setCurrentIndex of AfficherCompte does not
  // come back through CBCompteSelect.
  connect(CBCompte, &QComboBox::activated, this, [this](int Index) { CBCompteSelect(Index); });
  // PanelCombo has no layout: eventFilter places the combo and the button at each resize.
  PanelCombo->installEventFilter(this);
  PanelPrincipal->hide();
  RemplirCombo();
}

void TFicheAffichageCompte::RemplirCombo() {
  TListeCombo Liste;
  if (TTableCompte* T = TableCompte()) T->RemplirComboAvecTVA(Liste, -1);
  RemplirComboBox(*CBCompte, Liste);
}

void TFicheAffichageCompte::AfficherCompte() {
  TTableCompte* T = TableCompte();
  // Index -1 leaves the combo without a current line, when no base is open or no account is shown.
  CBCompte->setCurrentIndex(T && Compte ? T->IndiceTrie(Compte) : -1);
}

void TFicheAffichageCompte::SetCompte(TCompte* ACompte) {
  if (!ACompte || ACompte == Compte) return;
  Compte = ACompte;
  AfficherCompte();
}

void TFicheAffichageCompte::CBCompteSelect(int Index) {
  TTableCompte* T = TableCompte();
  if (!T) return;
  // Index is a rank in the table's sorted order, the reverse of IndiceTrie in AfficherCompte.
  // Unlike SetCompte, picking the account already shown fires the event again.
  Compte = T->CompteTrie(Index);
  if (!Compte) return;
  T->SelectionnerSeul(Compte->Id);
  if (SurModification) SurModification(this);
}

void TFicheAffichageCompte::BtnCompteMouseUp() {
  TTableCompte* T = TableCompte();
  if (!T) return;
  bool Modifie = false;
  // Copied before the list opens: an account deleted there could no longer be read for its Id, and
  // the test below compares pointers only.
  const int32_t IdCompte = Compte ? Compte->Id : -1;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // The account shown may have been deleted in the list.
  if (Compte && T->ChercherParId(IdCompte) != Compte) Compte = nullptr;
  // Only Valider chooses.
  if (Valide) {
    TCompte* Choisi = T->CompteSelectionne(0);
    if (Choisi && Choisi != Compte) {
      Compte = Choisi;
      if (SurModification) SurModification(this);
    }
  }
  if (Modifie) {
    RemplirCombo();
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  }
  // Done even when the list was cancelled, since the account shown may be gone or the combo
  // refilled.
  AfficherCompte();
}

bool TFicheAffichageCompte::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelCombo && E->type() == QEvent::Resize) {
    const int H = PanelCombo->height();
    // Panel 200 wide, button 24: the combo takes 170 and the button starts at 174, leaving 2 at
    // the right. Under 40, the combo keeps its 10.
    const int L = std::max(10, PanelCombo->width() - BtnCompte->width() - 6);
    CBCompte->setGeometry(0, (H - CBCompte->sizeHint().height()) / 2, L, CBCompte->sizeHint().height());
    BtnCompte->move(L + 4, (H - BtnCompte->height()) / 2);
  }
  return QWidget::eventFilter(Objet, E);
}

// With true, a Strip already set is replaced by a new one, unless Panel already holds a strip,
// which is then taken.
void AfficherFicheAffichageCompte(TFicheAffichageCompte*& Strip, QWidget* Panel) { AncrerPiece(Strip, Panel, true); }

void LibererFicheAffichageCompte(TFicheAffichageCompte*& Strip) { LibererPiece(Strip); }

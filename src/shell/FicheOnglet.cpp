/*
 * Docks the panel of a settings page into a tab of its host window, and supplies that window's
 * frame and small control helpers. A page stays hidden and lends only its PanelPrincipal: Ancrer
 * moves it into the sheet and Retirer brings it home. The host must call Retirer before deleting
 * the page, since the sheet owns the panel in between.
 */
#include "shell/FicheOnglet.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/core/Messages.h"

TFicheOnglet::TFicheOnglet(QWidget* AOwner) : QWidget(AOwner) {
  hide();
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->hide();
}

void TFicheOnglet::Ancrer(QWidget* Onglet) {
  if (!Onglet) return;
  if (!Onglet->layout()) {
    auto* L = new QVBoxLayout(Onglet);
    L->setContentsMargins(0, 0, 0, 0);
  }
  // setParent leaves the panel hidden, hence the show() once it is in the layout.
  PanelPrincipal->setParent(Onglet);
  Onglet->layout()->addWidget(PanelPrincipal);
  PanelPrincipal->show();
}

void TFicheOnglet::Retirer() {
  PanelPrincipal->hide();
  if (QWidget* Hote = PanelPrincipal->parentWidget(); Hote && Hote != this && Hote->layout())
    Hote->layout()->removeWidget(PanelPrincipal);
  // As a child of the form again, the panel is destroyed with the form and not with the sheet.
  PanelPrincipal->setParent(this);
}

TKOVABitBtn* BoutonFermer(QWidget* Parent) {
  auto* B = new TKOVABitBtn(Parent);
  B->setText(QStringLiteral("Fermer"));
  B->ModalResult = mrOK;
  B->SetCancel(true);
  B->setMinimumWidth(90);
  return B;
}

TFicheReglage::TFicheReglage(const QString& Caption, QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(Caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 9));
  auto* L = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  L->addWidget(PageControl1, 1);
  auto* Bas = new QHBoxLayout;
  Bas->addStretch(1);
  BtnFermer = BoutonFermer(this);
  Bas->addWidget(BtnFermer);
  L->addLayout(Bas);
}

QWidget* TFicheReglage::AjouterOnglet(const QString& Titre) {
  auto* Onglet = new QWidget;
  PageControl1->addTab(Onglet, Titre);
  return Onglet;
}

void TFicheReglage::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    // QLineEdit lets Enter through to the dialog, where QDialog would click its default button;
    // accepting the key here stops that.
    E->accept();
    return;
  }
  QDialog::keyPressEvent(E);
}

QValidator* ValidateurCp1252(QObject* Parent) { return new TValidateurCp1252(Parent); }

QLineEdit* EditTexte(QWidget* Parent) {
  auto* E = new QLineEdit(Parent);
  E->setValidator(ValidateurCp1252(E));
  return E;
}

void CocherSeul(QButtonGroup* Groupe, int Id) {
  const bool Exclusif = Groupe->exclusive();
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
  // loop and then put back as it was.
  Groupe->setExclusive(false);
  for (QAbstractButton* B : Groupe->buttons()) B->setChecked(Groupe->id(B) == Id);
  Groupe->setExclusive(Exclusif);
}

void ActiverGroupe(QButtonGroup* Groupe, bool Actif) {
  for (QAbstractButton* B : Groupe->buttons()) B->setEnabled(Actif);
}

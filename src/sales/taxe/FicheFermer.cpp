/*
 * Lays out a modal window whose bottom panel holds the button "Fermer", with a stretch above it
 * that a derived window can replace by its content. The button's Cancel flag is the single switch
 * for Esc: reject() closes the window only while it is set. QDialog's own close handling also goes
 * through reject(), so the flag governs the close box as well once no cell edit is pending.
 */
#include "sales/taxe/FicheFermer.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/Messages.h"

TFicheFermer::TFicheFermer(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "", 0);
  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);
  V->addStretch(1);
  PanelFermer = new QWidget(this);
  PanelFermer->setFixedHeight(27);
  V->addWidget(PanelFermer);
  auto* H = new QHBoxLayout(PanelFermer);
  H->setContentsMargins(2, 1, 2, 2);
  H->addStretch(1);
  BtnFermer = new TKOVABitBtn(PanelFermer);
  BtnFermer->setText(QStringLiteral("Fermer"));
  BtnFermer->setFont(PoliceSaisie(13, true));
  BtnFermer->setFixedWidth(100);
  BtnFermer->ModalResult = mrAnnuler;
  BtnFermer->SetCancel(true);
  H->addWidget(BtnFermer);
  resize(408, 543);
}

void TFicheFermer::InterdireEchap() { BtnFermer->SetCancel(false); }

void TFicheFermer::AutoriserEchap() { BtnFermer->SetCancel(true); }

void TFicheFermer::reject() {
  if (BtnFermer->Cancel()) done(mrAnnuler);
}

void TFicheFermer::closeEvent(QCloseEvent* E) {
  // Esc is the editor's while it is open, not the close box: the edit ends,
  // then the window is closed as "Fermer" closes it.
  if (AttendreEditionGrille(this, [this] { done(mrAnnuler); })) {
    E->ignore();
    return;
  }
  QDialog::closeEvent(E);
}

// QDialog would press a default button on Enter; both Enter keys are stopped here so that they
// cannot close the window.
void TFicheFermer::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    E->ignore();
    return;
  }
  QDialog::keyPressEvent(E);
}

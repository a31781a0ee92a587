/*
 * Provides the base of small entry dialogs, with the centring and edit style they can share. The
 * constructor adapts the inherited bar and keys to its two flags. Closing goes through done, which
 * takes in the typed dates, then lets PeutValider refuse an OK.
 */
#include "shell/FicheSaisie.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ChampDate.h"

TFicheSaisie::TFicheSaisie(bool AvecClavier, QWidget* AOwner, bool AvecSuivant) : TFicheListe(AOwner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(PoliceSaisie());
  if (!AvecSuivant) {
    SetAvecSuivant(false);
    // Two buttons: the bar holds just them.
    PanelBtnFermer->setFixedWidth(206);
    BtnValider->move(2, BtnValider->y());
    BtnAnnuler->move(104, BtnAnnuler->y());
  }
  if (!AvecClavier) {
    // With the key hook off, Esc still has to cancel, so the Cancel button takes it.
    SetClavierInactif(true);
    BtnAnnuler->SetCancel(true);
  }
}

void TFicheSaisie::FixerTaille(int HauteurCorps, int Largeur) {
  PanelPrincipal->setFixedHeight(HauteurCorps);
  setFixedHeight(HauteurCorps + PanelFermer->height());
  if (Largeur > 0) setFixedWidth(Largeur);
}

void TFicheSaisie::done(int R) {
  // The checks below read the dates typed, not those before them.
  if (isVisible()) PrendreDatesSaisies(this, R != mrAnnuler);
  // A refused OK returns before the base's done, so the dialog stays open, and ModalResult is
  // reset for the next attempt. A hidden dialog skips the question.
  if (R == mrOK && isVisible() && !PeutValider()) {
    ModalResult = mrAucun;
    return;
  }
  TFicheListe::done(R);
}

void TFicheSaisie::showEvent(QShowEvent* E) {
  // Spontaneous show events come from the window system, as after minimising; the window then
  // keeps the place the user gave it.
  if (!E->spontaneous()) CentrerSurEcran(*this);
  TFicheListe::showEvent(E);
}

QWidget* FenetreActive() {
  if (QWidget* M = QApplication::activeModalWidget()) return M;
  return QApplication::activeWindow();
}

void CentrerSurEcran(QWidget& Fenetre) {
  QScreen* Ecran = Fenetre.screen() ? Fenetre.screen() : QGuiApplication::primaryScreen();
  if (!Ecran) return;
  const QRect Zone = Ecran->availableGeometry();
  const QSize Taille = Fenetre.frameGeometry().size();
  Fenetre.move(Zone.x() + (Zone.width() - Taille.width()) / 2, Zone.y() + (Zone.height() - Taille.height()) / 2);
}

void StyleEditSaisie(QWidget& Edit) {
  QPalette P = Edit.palette();
  P.setColor(QPalette::Base, QColor(192, 192, 192));
  Edit.setPalette(P);
  if (auto* L = qobject_cast<QLineEdit*>(&Edit)) L->setFrame(false);
}


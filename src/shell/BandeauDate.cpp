/*
 * Shows a date under a title, with a button that opens the date entry to change it. SetDate and
 * SetTitre change the strip silently, while a date entered through the button also fires
 * SurModification. Afficher alone writes both texts from Titre and Date, so it must run after
 * either changes. The strip is docked through PanelPrincipal, whose width its host panel follows.
 */
#include "shell/BandeauDate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "shell/Ancrage.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieDate.h"

TFicheAffichageDate::TFicheAffichageDate(QWidget* AOwner) : QWidget(AOwner), Date(Aujourdhui()) {
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setFont(PoliceSaisie());
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);
  PanelTitre = new QLabel(QStringLiteral("Date"), PanelPrincipal);
  PanelTitre->setFixedHeight(18);
  PanelTitre->setFont(PoliceSaisie(13, true));
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  V->addWidget(PanelTitre);
  auto* Ligne = new QHBoxLayout;
  Ligne->setContentsMargins(0, 0, 0, 0);
  Ligne->setSpacing(0);
  LabelDate = new QLabel(PanelPrincipal);
  LabelDate->setFixedWidth(80);
  LabelDate->setFont(PoliceSaisie(13, true));
  LabelDate->setAlignment(Qt::AlignCenter);
  PanelModifier = new QWidget(PanelPrincipal);
  PanelModifier->setFixedWidth(104);
  BtnModifier = new TKOVASpeedButton(PanelModifier);
  BtnModifier->SetCaption(QStringLiteral("Modifier..."));
  BtnModifier->setToolTip(QStringLiteral("Modifier la date..."));
  BtnModifier->SetFlat(true);
  BtnModifier->setFont(PoliceSaisie(13, true));
  BtnModifier->resize(100, 20);
  BtnModifier->OnMouseUp = [this](QWidget*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
    if (Bouton == Qt::LeftButton && BtnModifier->rect().contains(X, Y)) BtnModifierMouseUp();
  };
  PanelModifier->installEventFilter(this);
  Ligne->addWidget(LabelDate);
  Ligne->addWidget(PanelModifier);
  Ligne->addStretch(1);
  V->addLayout(Ligne, 1);
  // The filter stays with this form when the panel moves to a host, so resizes there still reach
  // eventFilter.
  PanelPrincipal->installEventFilter(this);
  PanelPrincipal->hide();
}

void TFicheAffichageDate::SetDate(TJour ADate) {
  if (ADate == Date) return;
  Date = ADate;
  Afficher();
}

void TFicheAffichageDate::SetTitre(const QString& ATitre) {
  Titre = ATitre;
  Afficher();
}

// Both widths are fixed by the constructor: 80 + 104 = 184.
int TFicheAffichageDate::LargeurOptimale() const { return LabelDate->width() + PanelModifier->width(); }

void TFicheAffichageDate::Afficher() {
  PanelTitre->setText(Titre);
  LabelDate->setText(U8(DateCourte(Date)));
}

void TFicheAffichageDate::BtnModifierMouseUp() {
  // The entry starts from today, not from the date shown. Cancelling, or entering the date already
  // shown, changes nothing and fires no event.
  TJour Jour = Aujourdhui();
  if (!SaisirDate("Modifier : ", Jour, Minimum, Maximum) || Jour == Date) return;
  // Date is set before the event, so the handler reads the new one. Afficher comes last and shows
  // whatever date the handler leaves.
  Date = Jour;
  if (SurModification) SurModification(this);
  Afficher();
}

bool TFicheAffichageDate::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelModifier) {
      BtnModifier->move((PanelModifier->width() - BtnModifier->width()) / 2,
                        (PanelModifier->height() - BtnModifier->height()) / 2);
    } else if (Objet == PanelPrincipal) {
      // The host panel takes the strip's width.
      QWidget* Hote = PanelPrincipal->parentWidget();
      // Until it is docked, the panel's parent is this form, which must not be resized. The width
      // test ends the exchange when the host's own resize comes back to the panel: once both are
      // equal, nothing more is done.
      if (Hote && Hote != this && Hote->width() != PanelPrincipal->width())
        Hote->resize(PanelPrincipal->width(), Hote->height());
    }
  }
  return QWidget::eventFilter(Objet, E);
}

// Without the Neuve argument, a Strip already made is docked again with its date and title.
// Afficher then fills the labels, since the constructor leaves the date's label blank.
void AfficherFicheAffichageDate(TFicheAffichageDate*& Strip, QWidget* Panel) {
  AncrerPiece(Strip, Panel);
  Strip->Afficher();
}

void LibererFicheAffichageDate(TFicheAffichageDate*& Strip) { LibererPiece(Strip); }

/*
 * Builds a row of numbered radio buttons inside PanelPrincipal, a child panel that a host can
 * dock. AjouterOption and SetOption change the buttons with FEnMiseAJour raised, so only a choice
 * made by the user reaches SurOptionMouseUp, which stores the number in Option and calls
 * SurChangement. The resize filter sits on the panel and not on the form, because the panel is
 * what the host sizes.
 */
#include "shell/BandeauOptions.h"

#include <QEvent>
#include <QLabel>
#include <QRadioButton>

#include "shell/Ancrage.h"

TFicheListeOptions::TFicheListeOptions(QWidget* AOwner) : QWidget(AOwner) {
  setWindowTitle(QStringLiteral("'Modifier '"));
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->resize(400, 50);
  LabelOption = new QLabel(QStringLiteral("    Options : "), PanelPrincipal);
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(13);
  LabelOption->setFont(F);
  LabelOption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  LabelOption->adjustSize();
  PanelPrincipal->installEventFilter(this);
  PanelPrincipal->hide();
}

void TFicheListeOptions::AjouterOption(const QString& Caption) {
  auto* B = new QRadioButton(Caption, PanelPrincipal);
  QFont F(QStringLiteral("Times New Roman"));
  F.setPointSize(10);
  B->setFont(F);
  QPalette P = B->palette();
  P.setColor(QPalette::WindowText, Qt::black);
  B->setPalette(P);
  B->setGeometry(LabelOption->width() + LargeurOption * int(Options.size()), 18, LargeurOption, 17);
  B->setProperty("Tag", int(Options.size()));
  FEnMiseAJour = true;
  // The size is read before push_back, so the first button is number 0 and starts checked when
  // Option is 0.
  B->setChecked(int(Options.size()) == Option);
  FEnMiseAJour = false;
  if (!Options.empty()) setTabOrder(Options.back(), B);
  connect(B, &QRadioButton::toggled, this, [this, B](bool Coche) {
    // One choice toggles two buttons, the old one off and the new one on; only the checked one
    // counts.
    if (Coche && !FEnMiseAJour) SurOptionMouseUp(B);
  });
  Options.push_back(B);
  B->show();
  Disposer();
}

void TFicheListeOptions::SetOption(int AOption) {
  Option = AOption;
  FEnMiseAJour = true;
  for (QRadioButton* B : Options) {
    // Without exclusivity for a moment, so that no option may stay checked.
    B->setAutoExclusive(false);
    // A number that no button carries, such as -1, leaves them all unchecked.
    B->setChecked(B->property("Tag").toInt() == AOption);
    B->setAutoExclusive(true);
  }
  FEnMiseAJour = false;
}

int TFicheListeOptions::LargeurOptimale() const { return LargeurOption * int(Options.size()) + LabelOption->width(); }

void TFicheListeOptions::SurOptionMouseUp(QRadioButton* Sender) {
  const int Tag = Sender->property("Tag").toInt();
  if (Tag == Option) return;
  Option = Tag;
  if (SurChangement) SurChangement(this, Option);
}

void TFicheListeOptions::Disposer() {
  const int H = PanelPrincipal->height();
  LabelOption->setGeometry(0, 0, LabelOption->width(), H);
  for (size_t i = 0; i < Options.size(); ++i) {
    QRadioButton* B = Options[i];
    // With a panel 50 high and a button 17 high, y is 16; button 2 starts 160 pixels after the
    // label.
    B->move(LabelOption->width() + LargeurOption * int(i), (H - B->height()) / 2);
  }
}

bool TFicheListeOptions::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) Disposer();
  return QWidget::eventFilter(Objet, E);
}

void AfficherFicheListeOptions(TFicheListeOptions*& Strip, QWidget* Parent) { AncrerPiece(Strip, Parent); }

void LibererFicheListeOptions(TFicheListeOptions*& Strip) { LibererPiece(Strip); }

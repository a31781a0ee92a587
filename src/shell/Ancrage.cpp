#include "shell/Ancrage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Keeps a docked panel at its host's size.
class TSuiviHote : public QObject {
public:
  TSuiviHote(QWidget& Panneau, QWidget& Hote) : QObject(&Panneau), FPanneau(Panneau), FHote(&Hote) {
    setObjectName(QStringLiteral("SuiviHote"));
    Hote.installEventFilter(this);
    FPanneau.setGeometry(Hote.rect());
  }
  ~TSuiviHote() override {
    if (FHote) FHote->removeEventFilter(this);
  }
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (Objet == FHote && E->type() == QEvent::Resize) FPanneau.setGeometry(FHote->rect());
    return false;
  }

private:
  QWidget& FPanneau;
  QPointer<QWidget> FHote;
};

void OterSuivi(QWidget& Panneau) {
  for (QObject* S : Panneau.findChildren<QObject*>(QStringLiteral("SuiviHote"), Qt::FindDirectChildrenOnly)) delete S;
}

}  // namespace

void AncrerPanneau(QWidget& Panneau, QWidget& Hote) {
  OterSuivi(Panneau);
  if (QWidget* Ancien = Panneau.parentWidget())
    if (QLayout* L = Ancien->layout()) L->removeWidget(&Panneau);
  Panneau.setParent(&Hote);
  if (QLayout* L = Hote.layout())
    L->addWidget(&Panneau);
  else
    new TSuiviHote(Panneau, Hote);
  Panneau.show();
}

void RetirerPanneau(QWidget& Panneau, QWidget& Fiche) {
  OterSuivi(Panneau);
  Panneau.hide();
  if (QWidget* Hote = Panneau.parentWidget())
    if (QLayout* L = Hote->layout()) L->removeWidget(&Panneau);
  Panneau.setParent(&Fiche);
  if (auto* L = qobject_cast<QBoxLayout*>(Fiche.layout())) L->insertWidget(0, &Panneau, 1);
}

#include "shell/SaisieLibelle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"

bool SaisirLibelle(const std::string& Caption, std::string& Libelle, bool AvecSuivant) {
  TFicheListe F;
  F.FormCreate();
  F.SetAvecSuivant(AvecSuivant);
  F.setWindowTitle(QString::fromStdString(Caption));
  F.resize(420, 90);
  auto* L = new QHBoxLayout(F.PanelPrincipal);
  auto* LabelLibelle = new QLabel(QStringLiteral(" libellé : "), F.PanelPrincipal);
  auto* EditLibelle = new QLineEdit(VersQString(Libelle), F.PanelPrincipal);
  EditLibelle->setMaxLength(120);
  QFont Gras = EditLibelle->font();
  Gras.setBold(true);
  EditLibelle->setFont(Gras);
  QPalette P = EditLibelle->palette();
  P.setColor(QPalette::Base, QColor(192, 192, 192));
  EditLibelle->setPalette(P);
  EditLibelle->setFrame(false);
  L->addWidget(LabelLibelle);
  L->addWidget(EditLibelle, 1);
  EditLibelle->setFocus();
  if (F.exec() != mrOK) return false;
  Libelle = DepuisQString(EditLibelle->text());
  return true;
}

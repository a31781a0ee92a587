#include "sales/SaisieCentiemes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "sales/tarifs/AffComposant.h"

bool Separateur(QLineEdit* Edit, QEvent* E) {
  if (!Edit || E->type() != QEvent::KeyPress) return false;
  const QString T = static_cast<QKeyEvent*>(E)->text();
  if (T != QLatin1String(".") && T != QLatin1String(",")) return false;
  Edit->insert(QStringLiteral(","));
  emit Edit->textEdited(Edit->text());
  return true;
}

TLectureSaisie LireCentiemes(const QString& Texte, int32_t& Valeur) {
  const std::string T = Texte.trimmed().toStdString();
  if (T.empty()) return TLectureSaisie::Vide;
  int32_t Lu = 0;
  if (!LireMontantTronque(T, Lu)) return TLectureSaisie::Invalide;
  Valeur = Lu;
  return TLectureSaisie::Nombre;
}

#pragma once
// The edits of amounts and rates typed in hundredths, shared by the rooms'
// dialogs (discounts, partner rates, payments, deposits).

#include <QString>
#include <cstdint>

class QEvent;
class QLineEdit;

// The text of an edit as a count of hundredths (of the currency or of a
// percent): "0,29" is 29, "12.5" is 1250, a third decimal cut. False for a
// text that is no number; an empty text is Vide.
enum class TLectureSaisie : uint8_t { Nombre, Vide, Invalide };
TLectureSaisie LireCentiemes(const QString& Texte, int32_t& Valeur);
// A "," or "." typed in the edit is the decimal comma: "," is inserted and
// the key taken (True).
bool Separateur(QLineEdit* Edit, QEvent* E);

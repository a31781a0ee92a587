#pragma once
// Reading the amounts and rates typed in the accounting options: plain C++,
// exact decimal arithmetic, never a binary floating-point value (0,29 read
// through a double would give 28 hundredths).

#include <cstdint>
#include <string>

enum class TLectureCentiemes : uint8_t {
  Vide,       // nothing to read yet: blank, or a sign or separator alone
  Illisible,  // not a number, or beyond the int32 range once times 100
  Lue,
};

// The text trimmed: an optional sign, digits, and at most one "," or "."
// followed by digits. Valeur := the number times 100 truncated toward zero
// (digits past the second decimal dropped: "12,345" gives 1234, "-0,019"
// gives -1). Valeur is set only when the answer is Lue.
TLectureCentiemes LireCentiemesTronques(const std::string& Texte, int32_t& Valeur);

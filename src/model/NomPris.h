#pragma once
// The refusal of a name that its list already holds, one for every list
// that keeps its names apart (units, partners, gift boxes, tariffs, meals,
// reference lists, accounts, VAT rates, bank accounts...): the table
// refuses the name, and its box says it in these words, whatever screen
// typed it.

// What the name was typed for: a new record, a record renamed, or neither
// said (a field checked as it is typed).
enum class TRefusNom { Creation, Modification, Seul };

constexpr const char* TexteNomPris(TRefusNom Refus) {
  switch (Refus) {
    case TRefusNom::Creation:
      return "Création impossible.\r\nCe nom est déjà dans la liste.";
    case TRefusNom::Modification:
      return "Modification impossible.\r\nCe nom est déjà dans la liste.";
    case TRefusNom::Seul:
      break;
  }
  return "Ce nom est déjà dans la liste.";
}

// The refusal said in its one box.
void RefuserNomPris(TRefusNom Refus);

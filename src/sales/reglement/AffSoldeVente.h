#pragma once
// What the settlement page says of a sale's balance, from the sale's parts
// (TVente::Parts): whether the guest still owes, how much, and what the
// partner of a sale prepaid to it still owes, apart, so that nobody asks
// the guest for the partner's part. Plain C++: tested without a display.
// Texts are UTF-8.

#include <cstdint>
#include <string>

class TVente;

struct TSoldeCaisse {
  bool Soldee = false;            // the guest owes nothing
  std::string Titre;              // the balance block's title
  std::string LibelleNonSolde;    // the caption of the guest's amount
  int64_t NonSolde = 0;           // what the guest owes
  bool DuParPartenaire = false;   // the partner's line shows
  std::string LibellePartenaire;  // its caption
  int64_t DuPartenaire = 0;       // what the partner still owes
};

// Nothing owed and no partner's line without a sale.
TSoldeCaisse SoldeCaisse(const TVente* Vente);

#pragma once
// The gift-box picker's rows: for each gift-box partner a heading row, then
// its gift boxes. Plain C++, filled from the open base, never saved.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/AffReference.h"

class TKOVABase;

// A gift box as the picker lists it.
struct TCoffretListe {
  int32_t IdCoffret = 0;
  std::string Nom;      // string[50]
  int32_t Montant = 0;  // hundredths
};
// A gift-box partner and its gift boxes.
struct TPartenaireCoffrets {
  std::string Nom;  // string[50]
  std::vector<TCoffretListe> Coffrets;
};

// What the picker reads of the open base's gift-box partners (each with its
// gift boxes), and how it hands back its choice: the chosen boxes become
// the selection of the base's gift-box table.
std::vector<TPartenaireCoffrets> CoffretsDesPartenaires(TKOVABase& Base);
void SelectionnerCoffrets(TKOVABase& Base, const std::vector<int32_t>& IdCoffrets);

class TAffSelectionCoffret : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t Montant = 0;  // hundredths
  int32_t IdCoffret = 0;
  uint8_t Partenaire = 0;  // a partner's heading row
  std::string NomCoffret;
  std::string NomPartenaire;
  std::string TexteMontant;  // FormaterMontant; empty on a heading row
  std::string CleTri;        // partner then gift box, upper-cased
  int32_t IdArticle() const { return IdCoffret; }
};

// Partner name then gift-box name, both upper-cased (equal keys allowed):
// each heading row, whose gift-box name is empty, before its boxes. The
// stored selection is not copied.
class TTableAffSelectionCoffret : public TTableAffReference<TAffSelectionCoffret> {
public:
  explicit TTableAffSelectionCoffret(TComposant* AOwner = nullptr);
  // From the open base.
  void Remplir();
  void Remplir(const std::vector<TPartenaireCoffrets>& Partenaires);
  // True when a selected row is a partner's heading.
  bool SelectionContientPartenaire() const;
  // The row's place in the table's order, -1 when it is not one of its rows.
  int Position(const TAffSelectionCoffret* Ligne) const;
  // The gift boxes of the selected rows, headings left out, in the table's
  // order.
  std::vector<int32_t> CoffretsSelectionnes() const;
};

#pragma once
// What the sale editor and its accounting page ask of the model that is not
// built yet: the sale's amounts shown in the editor's header and the
// accounting entries derived from a sale. The same rules as LiensVenteAVenir.h: each question is one
// member of TLiensEditeurAVenir; the answers in force (LiensEditeur()) are
// the neutral ones until the model answers: whoever builds it puts the real
// answer in place of the neutral one in LiensEditeurAVenir.cpp, with a test
// that fails on the neutral answer. The screens ask through the functions of
// the same names below and do not change. A test may install answers of its
// own for its duration (TLiensEditeurAVenirTemporaires).

#include <cstdint>
#include <functional>
#include <vector>

class TVente;

namespace avenir {

// Kinds of the lines of a sale's accounting entries.
enum : uint8_t {
  EcritureEnteteJournal = 0,  // a journal's header
  EcritureCompte = 1,         // an account's debit and credit in that journal
  EcritureSousTotal = 2,      // the journal's sub-total
  EcritureTotal = 3,          // the grand total (last)
};

// One line of the entries derived from a sale (TEcritureGeneree of
// TTableEcritureVente), never stored.
struct TLigneEcriture {
  int32_t Groupe = 0;     // journal group: 0 for the first journal used, then 1...
  int32_t IdCompte = 0;   // 0 on header, sub-total and total lines
  int32_t IdJournal = 0;  // on header and account lines
  int32_t Debit = 0;      // hundredths
  int32_t Credit = 0;     // hundredths
  uint8_t Genre = EcritureCompte;
  bool operator==(const TLigneEcriture&) const = default;
};

struct TLiensEditeurAVenir {
  // --- the sale's amounts --------------------------------------------------------------------------
  // TVente.TotalGeneral: the total due, the partner's net total and the
  // partner's share of the current invoice.
  std::function<int32_t(const TVente&)> TotalGeneral;
  // TVente.MontantPayeParPartenaire: the partner's net total once the
  // partner has paid, else 0.
  std::function<int32_t(const TVente&)> MontantPayeParPartenaire;

  // --- accounting entries --------------------------------------------------------------------------
  // The entries of the sale (TTableEcritureVente.Generer) in their display
  // order (by group: the header, the account lines, the sub-total; the
  // grand total last), put in place of the lines given
  // (TTableEcritureVente, EcritureGeneree.h).
  std::function<void(const TVente&, std::vector<TLigneEcriture>&)> EcrituresVente;
};

// The answers in force.
TLiensEditeurAVenir& LiensEditeur();
// The neutral answers.
TLiensEditeurAVenir LiensEditeurNeutres();

// Installs answers for the life of a scope (tests): the answers in force at
// its start come back at its end.
class TLiensEditeurAVenirTemporaires {
public:
  TLiensEditeurAVenirTemporaires() : Avant(LiensEditeur()) {}
  ~TLiensEditeurAVenirTemporaires() { LiensEditeur() = Avant; }
  TLiensEditeurAVenirTemporaires(const TLiensEditeurAVenirTemporaires&) = delete;
  TLiensEditeurAVenirTemporaires& operator=(const TLiensEditeurAVenirTemporaires&) = delete;

private:
  TLiensEditeurAVenir Avant;
};

// --- the questions, as the screens ask them ---

inline int32_t TotalGeneral(const TVente& Vente) { return LiensEditeur().TotalGeneral(Vente); }
inline int32_t MontantPayeParPartenaire(const TVente& Vente) { return LiensEditeur().MontantPayeParPartenaire(Vente); }
inline void EcrituresVente(const TVente& Vente, std::vector<TLigneEcriture>& Lignes) {
  LiensEditeur().EcrituresVente(Vente, Lignes);
}
// TVente.TotalRecu: the payments, settled parts and attached credit notes
// (the sales' own question, LiensVenteAVenir.h).
int32_t TotalRecu(const TVente& Vente);

}  // namespace avenir

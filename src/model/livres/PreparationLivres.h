#pragma once
// The books made ready ahead of the first question: every sale's invoice
// priced (its figures, VAT by rate, account and tourist-tax groups, as the
// postings read them: PrixFacture.h), then every fiscal year's end in order
// of first day, each from the kept end of the year before
// (TSoldesExercices::Soldes), so that the first general ledger, journal or
// balance sheet of a year walks that year alone.
//
// The work goes in small steps (Avancer), between which the base may
// change: nothing is held from one step to the next but positions, the
// stamps the work was done under and the partial sums of the year under way
// (kept by the years' ends under the books' stamp). When the books' stamp, the VAT-statements
// option or a pricing option has moved since the last step, the work starts
// again from the first invoice (what is still kept costs a look, not a
// pricing); a step never reaches a record through a pointer kept from an
// earlier step. The base owns its preparation (TKOVABase::PreparationLivres),
// so it never outlives it. Not thread-safe: the steps run where the base is
// used.

#include <chrono>
#include <cstdint>
#include <functional>

class TKOVABase;

class TPreparationLivres {
public:
  explicit TPreparationLivres(TKOVABase& Base) : B(Base) {}

  // Works until the time given has gone (at least one piece of work: an
  // invoice or a part of a fiscal year's walk) or everything is ready;
  // answers true when everything is ready. A year's walk goes in parts
  // (TSoldesExercices::AvancerParcours), each ending once the time is spent:
  // a step lasts the time given and one document's postings.
  bool Avancer(std::chrono::steady_clock::duration Duree);
  // The same for at most Pieces pieces of work (invoices or fiscal years,
  // each year walked whole).
  bool AvancerDe(int64_t Pieces);
  // True when every invoice is priced and every year's end kept under the
  // base's stamps of now.
  bool Terminee();
  // The longest piece of work of the steps so far (a part of a year's
  // walk, in practice), for the measures.
  std::chrono::steady_clock::duration PlusLonguePiece() const { return FPlusLongue; }

private:
  enum class TEtape : uint8_t { Factures, Exercices, Finie };
  TKOVABase& B;
  TEtape FEtape = TEtape::Factures;
  // The next sale (position in the sales table).
  int FPosition = 0;
  // What the work done so far was done under.
  uint64_t FEstampille = 0;
  uint8_t FOptions = 0;
  std::chrono::steady_clock::duration FPlusLongue{};

  uint8_t OptionsActuelles() const;
  // Starts again when the base changed since the last step, or goes back to
  // the years when their ends were forgotten.
  void Valider();
  // One piece of work, a year's part going on while DansAnnee answers true;
  // false when there was none left.
  bool Piece(const std::function<bool()>& DansAnnee);
  template <class Continuer>
  bool Travailler(Continuer&& C, const std::function<bool()>& DansAnnee);
};

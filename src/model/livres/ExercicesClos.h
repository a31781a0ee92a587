#pragma once
// The fiscal years closed: those whose closing journal holds a movement,
// their result carried to the balance sheet by hand (120 against 88, 129
// against 892) at the amount the books gave then. A setting that would
// give such a year another result (the VAT option: with VAT management a
// sale's revenue is its amount less its VAT, without it the whole amount)
// is not changed while a year is closed (TKOVABase::SetReleveTVA): its closing entry would no longer
// carry its result, and the next year's reopening would carry the
// difference on a result account with no piece behind it.

#include <cstdint>
#include <vector>

class TExercice;
class TKOVABase;

// In the years' order.
std::vector<const TExercice*> ExercicesClos(const TKOVABase& Base);


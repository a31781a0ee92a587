// A probe of the rule: six values held at the int32 limits by hand.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
int32_t Pince(int64_t V) { return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX)); }
// Compared in 128 bits before narrowing, so 2147483648 gives 2147483647.
int32_t Ternaire(__int128 Q) { return Q > INT32_MAX ? INT32_MAX : Q < INT32_MIN ? INT32_MIN : static_cast<int32_t>(Q); }
int32_t Si(int64_t V) {
  // Tested before the cast, after which a value below the minimum could no longer be told apart.
  if (V < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(V);
}
int32_t Coupe(int64_t V) {
  return int32_t(
      std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
void Deux(int64_t A, int64_t B, int32_t& X, int32_t& Y) {
  // One clamp split over two lines; with the next statement, this function holds two of the six
  // values.
  X = static_cast<int32_t>(std::clamp<int64_t>(A, INT32_MIN,
                                               INT32_MAX));
  Y = static_cast<int32_t>(std::clamp<int64_t>(B, INT32_MIN, INT32_MAX));
}

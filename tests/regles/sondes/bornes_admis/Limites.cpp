// A probe of the rule: limits named without holding a value at them.
// std::clamp<int64_t>(V, INT32_MIN, INT32_MAX) in a comment is no clamp.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
bool Tient(int64_t V) { return V >= INT32_MIN && V <= INT32_MAX; }
bool Refuse(int64_t V) {
  if (V > std::numeric_limits<int32_t>::max()) return false;
  return V < std::numeric_limits<int32_t>::min();
}
int Compte(int64_t N) { return static_cast<int>(std::clamp<int64_t>(N, 0, INT32_MAX)); }
int32_t Suivant(int32_t J) { return J == INT32_MAX ? J : J + 1; }
const char* Texte() { return "std::clamp(V, INT32_MIN, INT32_MAX)"; }

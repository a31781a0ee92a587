// A probe of the rule: the word alone is no freeing. The table would delete
// the record; a deleted copy is no freeing either.
#include <memory>
struct TEnregistrement {
  TEnregistrement() = default;
  TEnregistrement(const TEnregistrement&) = delete;
  TEnregistrement& operator=(const TEnregistrement&) =delete;
};
const char* Texte() { return "delete it"; }
char Lettre() { return 'd'; }
void Liberer(std::unique_ptr<TEnregistrement> E) { E.reset(); }  // not delete E
/* delete E; */

// A probe of the rule: a record freed by hand.
struct TEnregistrement {};
void Liberer(TEnregistrement* E) {
  if (E) delete E;
}

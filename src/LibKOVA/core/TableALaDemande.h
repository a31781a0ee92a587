#pragma once
// A table owned by a record and made on its first use: most records of some
// kinds never hold a line in it, and an empty table costs more than many a
// record. Used as the owning pointer it stands for (->, *, get()), each of
// which makes the table when it is not there yet; Faite() and SiFaite()
// ask without making it.
#include <memory>

class TComposant;

template <class TTable>
class TTableALaDemande {
public:
  explicit TTableALaDemande(TComposant* Proprietaire) : Proprietaire(Proprietaire) {}

  TTable* get() const {
    if (!Table) Table = std::make_unique<TTable>(Proprietaire, true);
    return Table.get();
  }
  TTable* operator->() const { return get(); }
  TTable& operator*() const { return *get(); }

  bool Faite() const { return Table != nullptr; }
  TTable* SiFaite() const { return Table.get(); }

private:
  TComposant* Proprietaire;
  mutable std::unique_ptr<TTable> Table;
};

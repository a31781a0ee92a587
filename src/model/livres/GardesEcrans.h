#pragma once
// What the screens keep of an open base: a display table brought up to date
// from one look to the next (the general ledger of a fiscal year, the
// statements, the journals, the treasury and VAT listings) rather than made
// anew each time a screen is built. One object of each class per base,
// made on first use and freed when the base goes, before its tables.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

class TKOVABase;

// The place of the base's object of that class (empty until made).
std::shared_ptr<void>& EmplacementGarde(const TKOVABase& Base, std::type_index Genre);
// Every object kept for the base freed (the base's destructor calls it).
void OublierGardes(const TKOVABase& Base);

template <class T>
T& GardeEcran(const TKOVABase& Base) {
  std::shared_ptr<void>& g = EmplacementGarde(Base, std::type_index(typeid(T)));
  if (!g) g = std::make_shared<T>();
  return *static_cast<T*>(g.get());
}

// What a kept table was made from: the base's books' stamp, which every
// change reported moves (TKOVABase::EstampilleLivres: a document, a
// tariff, a heading, an account, a journal), the VAT option and the count
// of fiscal years, which move nothing of it. A table whose source is the
// base's now shows the base as it is.
struct TSourceEcran {
  uint64_t Livres = 0;
  uint8_t ReleveTVA = 0;
  int NombreExercices = 0;
  bool operator==(const TSourceEcran&) const = default;
};
TSourceEcran SourceEcran(const TKOVABase& Base);

// The display tables of one screen kept for the open base: those of the
// last N questions it was asked (Cle: the fiscal year, the journal, the
// accounts, the period...), the most recent last, each with the source it
// was made from.
template <class TTable, size_t N = 2>
class TTablesGardees {
public:
  using TCle = std::vector<int64_t>;

  // The table of the question: kept, or the least recent one's taken for
  // it (made by Creer while there are fewer than N), then to be filled. A
  // screen holds it while it shows it, should the base go first.
  std::shared_ptr<TTable> Pour(const TCle& Cle, const std::function<std::unique_ptr<TTable>()>& Creer) {
    auto it = std::find_if(FGardes.begin(), FGardes.end(), [&](const TGarde& G) { return G.Cle == Cle; });
    TGarde G;
    if (it != FGardes.end()) {
      G = std::move(*it);
      FGardes.erase(it);
    } else if (FGardes.size() >= N) {
      G = std::move(FGardes.front());
      FGardes.erase(FGardes.begin());
      G.Cle = Cle;
      G.Remplie = false;
    } else {
      G.Cle = Cle;
      G.Table = Creer();
    }
    FGardes.push_back(std::move(G));
    return FGardes.back().Table;
  }
  // True when the table was filled from the base as it is now.
  bool AJour(const TTable& Table, const TKOVABase& Base) const {
    const TGarde* G = Garde(Table);
    return G && G->Remplie && G->Source == SourceEcran(Base);
  }
  // The table filled from the base as it is now.
  void Rempli(const TTable& Table, const TKOVABase& Base) {
    if (TGarde* G = const_cast<TGarde*>(Garde(Table))) {
      G->Source = SourceEcran(Base);
      G->Remplie = true;
    }
  }
  // Remplir(Table) run unless the table was filled from the base as it is
  // now, then the table noted as filled.
  template <class F>
  void RemplirSiBesoin(TTable& Table, const TKOVABase& Base, F&& Remplir) {
    if (AJour(Table, Base)) return;
    Remplir(Table);
    Rempli(Table, Base);
  }
  // The table to be filled again at its next look (a change the books'
  // stamp does not see: the working period's dates, a statement's own).
  void Oublier(const TTable& Table) {
    if (TGarde* G = const_cast<TGarde*>(Garde(Table))) G->Remplie = false;
  }
  // Every kept table, for what a screen leaves on them (a selection).
  template <class F>
  void PourChaque(F&& Action) {
    for (TGarde& G : FGardes) Action(*G.Table);
  }

private:
  struct TGarde {
    TCle Cle;
    std::shared_ptr<TTable> Table;
    TSourceEcran Source;
    bool Remplie = false;
  };
  std::vector<TGarde> FGardes;
  const TGarde* Garde(const TTable& Table) const {
    for (const TGarde& G : FGardes)
      if (G.Table.get() == &Table) return &G;
    return nullptr;
  }
};

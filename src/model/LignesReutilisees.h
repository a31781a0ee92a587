#pragma once
// The rows of a table that is filled again and again (the general ledger,
// the journals, the account listings): the table, emptied, hands its rows
// here instead of freeing them, and the next fill takes them back with the
// storage of their texts, so that a fill like the one before allocates
// almost nothing.

#include <memory>
#include <vector>

#include "LibKOVA/core/Article.h"

template <class T>
class TLignesReutilisees {
public:
  // Every row of the table (which owns them, all of type T) kept here, and
  // the table emptied as its own Vider empties it.
  void Reprendre(TTableArticle& Table) {
    Libres.reserve(Libres.size() + Table.Articles.size());
    for (TKOVAArticle* a : Table.Articles) Libres.emplace_back(static_cast<T*>(a));
    const uint8_t possede = Table.PossedeArticles;
    Table.PossedeArticles = 0;
    Table.TTableArticle::Vider();
    Table.PossedeArticles = possede;
  }
  // A row owned by Owner: a kept one, cleared by Effacer (its texts emptied,
  // their storage kept), or a new one.
  template <class FEffacer>
  std::unique_ptr<T> Prendre(TComposant* Owner, FEffacer&& Effacer) {
    if (Libres.empty()) return std::make_unique<T>(Owner);
    std::unique_ptr<T> l = std::move(Libres.back());
    Libres.pop_back();
    l->Visible = 1;
    l->MasquageDurable = 0;
    l->Id = 0;
    Effacer(*l);
    return l;
  }

private:
  std::vector<std::unique_ptr<T>> Libres;
};

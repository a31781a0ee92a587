#pragma once
// The rows of a table that is filled again and again (the general ledger,
// the journals, the account listings): the table, emptied, hands its rows
// here instead of freeing them, and the next fill takes them back with the
// storage of their texts, so that a fill like the one before allocates
// almost nothing. The rows' texts (a piece's label, an account's number)
// are kept once each in TTextesGardes, which the rows refer to.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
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
  // One row taken out of its table, kept here.
  void Rendre(std::unique_ptr<T> Ligne) { Libres.push_back(std::move(Ligne)); }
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

// The texts the rows of such a table show, each kept once however many rows
// show it: a row refers to its texts instead of holding a copy of each.
// Emptied without being freed, so that the next fill copies its texts into
// the storage of the last fill's; a kept text does not move until Vider.
class TTextesGardes {
public:
  // A copy of the text, kept until Vider.
  const std::string& Garder(std::string_view Texte) {
    if (FNombre == FTextes.size()) FTextes.emplace_back();
    std::string& t = FTextes[FNombre++];
    t.assign(Texte);
    return t;
  }
  void Vider() { FNombre = 0; }
  // The empty text a row refers to before it is given one.
  static const std::string& Vide() {
    static const std::string vide;
    return vide;
  }

private:
  std::deque<std::string> FTextes;
  size_t FNombre = 0;
};

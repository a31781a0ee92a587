#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/ListeCombo.h"

// A currency of the base. One of them, whose Id the base's settings hold, is
// the base's current currency.
class TDevise : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNom = 50;
  static constexpr size_t LongueurSymbole = 3;

  std::string Nom;      // unique without regard to case
  std::string Symbole;  // printed after amounts

  // The stored record, 59 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Symbole, LongueurSymbole);
    v.Chaine(Nom, LongueurNom);
  }

  // The name taken whole; the currency is re-placed in its table. A name
  // over 50 characters is refused in one box, and one that another currency
  // of the table has, in any case, is refused silently: false, the old name
  // kept.
  bool SetNom(const std::string& Valeur);
  // The symbol and the name typed together, each taken whole: a symbol
  // over 3 characters or a name over 50 is refused in one box, and so is a
  // new symbol for the base's currency once an invoice is validated (the
  // invoices print it); false, nothing changed. A name another currency
  // has, in any case, is refused silently as SetNom refuses it: false, the
  // symbol and the name as they were.
  bool Modifier(const std::string& NouveauSymbole, const std::string& NouveauNom);
};

class TTableDevise : public TTableArticle {
public:
  explicit TTableDevise(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // Euro (€), Dirham (MAD), Dollar ($), with new Ids.
  void CreerDevisesParDefaut();
  // A new currency; nullptr when its name is taken, in any case, or when a
  // text is over its width (refused in one box; TropLong, when given, is
  // then set).
  TDevise* AjouterDevise(const std::string& Nom, const std::string& Symbole, bool* TropLong = nullptr);

  TDevise* ChercherParId(int32_t Id) const { return static_cast<TDevise*>(ArticleParId(Id)); }
  TDevise* DeviseTriee(int Position) const { return static_cast<TDevise*>(Article(Position, 0, false)); }
  int IndiceTrie(const TDevise* Devise) const { return TTableArticle::Position(Devise, 0, false); }
  TDevise* DeviseSelectionnee(int N) const { return static_cast<TDevise*>(ArticleSelectionne(N)); }

  // "name (symbol)" in name order, nothing chosen.
  void RemplirCombo(TListeCombo& Combo) const;

  // False, and nothing deleted, for the base's current currency.
  bool SupprimerDevise(TDevise*& Devise);
  // Deletes every currency but the base's current one; nothing outside a base.
  void SupprimerNonUtilisees();
};

#pragma once
// The observation rows of a sale: one row per standard remark of the base,
// ticked when the sale holds the remark, the ticked ones first, then by the
// remark's text. The planning's bottom bar lists them in its combo box; the
// sale editor's observations page shows them as its list.
//
// Plain C++: tested without a display.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TObservation;
class TVente;

class TAffObservation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdObservation = 0;
  uint8_t Coche = 0;  // the sale's observation list holds the remark
};

// Made with the open base as owner; owns its rows.
class TTableAffObservation : public TTableArticle {
public:
  explicit TTableAffObservation(TComposant* AOwner, bool PossedeArticles = true);

  // Empties the table and adds one row per stored remark in Id order, each
  // selected like its remark.
  void Remplir();
  // Each row ticked when the sale holds its remark (none ticked without
  // sale); every row re-placed so that the ticked ones come first.
  void Cocher(const TVente* Vente);

  TAffObservation* LigneTriee(int I) const { return static_cast<TAffObservation*>(Article(I, 0, false)); }
  // The stored remark of a row; nullptr when it is gone.
  TObservation* Observation(const TAffObservation* Ligne) const;
  // Its text (Windows-1252); empty when it is gone.
  std::string Libelle(const TAffObservation* Ligne) const;
};

#pragma once
// Standard remarks that can be attached to a sale ("Parking couvert,
// garage", "Régime sans sel"...). The table does not forbid two remarks of
// the same text; SetLibelle does.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"
#include "model/NomPris.h"

class TObservation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 55;
  static constexpr size_t LongueurLibelle = 50;

  std::string Libelle;
  TOctetsLus OctetsLus;  // the text's bytes as read

  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    OctetsLus.Chaine(v, 0, Libelle, LongueurLibelle);
  }

  // In a remark table: nothing when a remark already has exactly this text
  // or the text passes 50 characters (told in the box), else the text set
  // and the remark re-placed.
  void ChangerLibelle(const std::string& Texte);
  // Refused, nothing changed, when the text passes 50 characters (told in
  // the box: RefusDit) or another remark of the table has exactly that text
  // (not told).
  TEcritureTexte SetLibelle(const std::string& Texte);
};

inline constexpr const char* MessageObservationDoublon = TexteNomPris(TRefusNom::Modification);

int ComparerLibellesObservation(const TKOVAArticle* A, const TKOVAArticle* B);

// Index 0: the texts upper-cased (A-Z), equal texts allowed.
class TTableObservation : public TTableArticle {
public:
  explicit TTableObservation(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TObservation* ObservationPosition(int I) const { return static_cast<TObservation*>(ArticleParPosition(I)); }
  TObservation* ChercherParId(int32_t Id) const { return static_cast<TObservation*>(ArticleParId(Id)); }
  TObservation* ObservationSelonIndex(int I) const { return static_cast<TObservation*>(Article(I, 0, false)); }
  TObservation* ObservationSelectionnee(int I) const { return static_cast<TObservation*>(ArticleSelectionne(I)); }
  // The first remark in Id order whose text is exactly Texte.
  TObservation* ChercherParLibelleExact(const std::string& Texte) const;
  // The remark's text changed on the user's word: refused in its box,
  // nothing changed, when the text passes 50 characters or another remark
  // has exactly that text; taken otherwise, Change set when the text differs.
  bool Renommer(int32_t Id, const std::string& Texte, bool& Change);
  // A remark of that text (cut to 50) added with a new Id.
  TObservation* AjouterObservation(const std::string& Texte);
  // The 56 remarks of a new base.
  void CreerObservationsParDefaut();
};

#pragma once
// Seasons: named, coloured classes of days for which the accommodation
// tariffs are held. The season of a day is that of the period holding it
// (Periode.h).

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"

class TSaison : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 59;
  static constexpr size_t LongueurNom = 50;

  std::string Nom;       // unique in the table without regard to case
  int32_t Couleur = 0;   // 0x00BBGGRR
  TOctetsLus OctetsLus;  // the name's bytes as read

  // Id, colour, name (59 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Couleur);
    OctetsLus.Chaine(v, 0, Nom, LongueurNom);
  }

  // True when a period of the base refers to the season.
  bool AvecPeriode() const;
  // Fonction(Sender, period, Param) for each period of the season, in the
  // season index order, until it answers True; False without base.
  bool PourChaquePeriode(void* Param, TFonctionParcours Fonction, void* Sender) const;
};

// Index 0: the name upper-cased (A-Z), equal names refused.
class TTableSaison : public TTableArticle {
public:
  explicit TTableSaison(TComposant* AOwner, bool Possede = true);

  // The colours given in turn to new seasons.
  static constexpr int32_t Palette[6] = {0x00FF0000, 0x000000FF, 0x00008000, 0x0000FFFF, 0x0000FF00, 0x000080FF};

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TSaison* SaisonParId(int32_t Id) const { return static_cast<TSaison*>(ArticleParId(Id)); }
  TSaison* SaisonPosition(int I) const { return static_cast<TSaison*>(ArticleParPosition(I)); }
  TSaison* SaisonSelonIndex(int I) const { return static_cast<TSaison*>(Article(I, 0, false)); }
  TSaison* SaisonSelectionnee(int I) const { return static_cast<TSaison*>(ArticleSelectionne(I)); }
  // The season of the period holding the day; nullptr outside the span.
  // Jusqua, when given, is lowered to the last day that has the same answer.
  TSaison* SaisonDuJour(TJour Jour, TJour* Jusqua = nullptr) const;

  // A new season (name cut to 50); nullptr when the name is taken.
  TSaison* CreerSaison(const std::string& Nom, int32_t Couleur);
  // An unnamed season of the next colour of the palette.
  TSaison* NouvelleSaison();
  // Refused, the old name kept, for a name over 50 characters (told in the
  // box: RefusDit), a season of another table or a name taken.
  TEcritureTexte Renommer(const std::string& Nom, TSaison* Saison);
  // Its periods' days go to their neighbours, its accommodation tariffs go,
  // then the season; the result of its deletion.
  bool SupprimerSaison(TSaison*& Saison);
  int NombreSaisonsAvecPeriode() const;
  // True when at least one season was deleted.
  bool SupprimerSaisonsSansPeriode();
  // The same; True when at least one season without period was met.
  bool PurgerSaisonsSansPeriode();
  // "Première saison", blue.
  void CreerSaisonDefaut();
  // The check: each season without period is deleted.
  void Verifier();
};

/*
 * Lists seasons as rows and passes edits on to the stored seasons. The name and the flag of a row
 * are copies that hold until the next Remplir, while the colour is read and written on the stored
 * season itself, looked up by IdSaison at each call. A rename goes to the stored table first and
 * the rows are then rebuilt from it.
 */
#pragma once
// The seasons as the seasons screen lists them: one row per season of the
// open base in name order, with its has-periods flag. Stands in for the
// shell's season display table until that table is in the program; its
// names and answers are that table's.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/KOVABase.h"
#include "model/Saison.h"

namespace provisoire {

class TAffSaison : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  // What GetCouleur answers when the season cannot be found; SetCouleur then changes nothing.
  static constexpr int32_t CouleurAbsente = 0x1FFFFFFF;

  int32_t IdSaison = 0;
  std::string Nom;
  uint8_t AvecPeriode = 0;

  TSaison* Saison() const {
    const TKOVABase* B = KOVABaseProprietaire(this);
    return B && B->TableSaison ? B->TableSaison->SaisonParId(IdSaison) : nullptr;
  }
  int32_t GetCouleur() const {
    const TSaison* S = Saison();
    return S ? S->Couleur : CouleurAbsente;
  }
  void SetCouleur(int32_t Couleur) {
    if (TSaison* S = Saison()) S->Couleur = Couleur;
  }
};

class TTableAffSaison : public TTableArticle {
public:
  explicit TTableAffSaison(TComposant* AOwner) : TTableArticle(AOwner, true) {
    AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                   return ComparerSansCasse(static_cast<const TAffSaison*>(A)->Nom,
                                            static_cast<const TAffSaison*>(B)->Nom);
                 }});
  }

  void Remplir() {
    Vider();
    ViderSelection();
    const TKOVABase* B = KOVABaseProprietaire(this);
    if (!B || !B->TableSaison) return;
    for (const TKOVAArticle* A : B->TableSaison->Articles) {
      const auto* S = static_cast<const TSaison*>(A);
      auto L = std::make_unique<TAffSaison>(this);
      L->IdSaison = S->Id;
      L->Nom = S->Nom;
      L->AvecPeriode = S->AvecPeriode() ? 1 : 0;
      // The selection is asked for under the season's Id but set under the row's own Id; the two
      // must not be mixed up.
      if (TAffSaison* K = Ajouter(true, std::move(L)); K && B->TableSaison->EstSelectionne(S->Id)) Selectionner(K->Id);
    }
  }
  int NombreSaisonsUtilisees() const {
    int N = 0;
    // Counts the copied flags, so the answer is as old as the last Remplir.
    for (const TKOVAArticle* A : Articles) N += static_cast<const TAffSaison*>(A)->AvecPeriode ? 1 : 0;
    return N;
  }
  bool Renommer(TSaison* Saison, const std::string& Nom) {
    const TKOVABase* B = KOVABaseProprietaire(this);
    // The name is cut to the stored length first. If the stored table refuses it, the rows stay as
    // they were.
    if (!B || !B->TableSaison || !B->TableSaison->Renommer(Nom.substr(0, TSaison::LongueurNom), Saison)) return false;
    // Rebuilding replaces the rows: a row pointer taken before a successful rename must be fetched
    // again.
    Remplir();
    return true;
  }
  TAffSaison* SaisonSelonIndex(int I) const { return static_cast<TAffSaison*>(Article(I, 0, false)); }
  TAffSaison* SaisonSelectionnee(int I) const { return static_cast<TAffSaison*>(ArticleSelectionne(I)); }
};

}  // namespace provisoire

using provisoire::TAffSaison;
using provisoire::TTableAffSaison;

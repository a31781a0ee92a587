/*
 * Builds the rows of a month's planning from the base. For each unit kept by the filter, Remplir
 * adds a row, AjouterSejours writes its stays and sales day by day, and CompterRepas adds the
 * meals of each stay's invoice. Comptes and Totaux are shared by all the rows of one filling, so
 * Remplir resets both before it starts.
 */
#include "reports/DataPlanning.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"

namespace {

void DimensionnerRepas(TComptesRepas& Repas, int32_t NbJours) {
  for (auto& r : Repas) r.assign(size_t(std::max(NbJours, 0)), 0);
}

// The kind a meal line counts under: its meal's kind byte when 0 or 1,
// else the meals offered.
int GenreCompte(const TRelationFactureRessource& Ligne) {
  // The result indexes the meal arrays, so it has to stay below NbGenresRepas.
  const auto* repas = dynamic_cast<const TRelationFactureRepas*>(&Ligne);
  const uint8_t genre = repas ? repas->TypeRepas() : 2;
  return genre <= 1 ? genre : 2;
}

}  // namespace

TTableDataPlanning::TTableDataPlanning(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 // The order compares Nom, which Remplir sets before it adds the row.
                 return ComparerSansCasse(static_cast<const TDataHebergement*>(A)->Nom,
                                          static_cast<const TDataHebergement*>(B)->Nom);
               }});
}

TDataHebergement* TTableDataPlanning::Ligne(int Position) const {
  return static_cast<TDataHebergement*>(Article(Position, 0, false));
}

void TTableDataPlanning::Remplir(TKOVABase& Base) {
  Vider();
  Comptes.Vider();
  // Done ahead of the early return, so the totals have the month's length, all zero, even when
  // there is no unit table.
  DimensionnerRepas(Totaux, NbJours);
  if (NbJours <= 0 || !Base.TableHebergement) return;
  const size_t jours = size_t(NbJours + Decalage);
  const TTableHebergement& unites = *Base.TableHebergement;
  for (int i = 0; i < unites.Nombre(); ++i) {
    THebergement* h = unites.HebergementPosition(i);
    if (IdGenreFiltre != 0 && h->IdGenre != IdGenreFiltre) continue;
    auto ligne = std::make_unique<TDataHebergement>();
    ligne->Hebergement = h;
    ligne->Nom = h->Nom.substr(0, 50);
    ligne->Sejours.assign(jours, 0);
    ligne->Ventes.assign(jours, 0);
    DimensionnerRepas(ligne->Repas, NbJours);
    // The row's ownership passes to the table here; the filling goes on through the returned
    // pointer and is skipped when that is null.
    TDataHebergement* gardee = Ajouter(true, std::move(ligne));
    if (gardee) AjouterSejours(Base, *gardee);
  }
}

void TTableDataPlanning::AjouterSejours(TKOVABase& Base, TDataHebergement& Ligne) {
  // The callback captures nothing, so its context travels through the untyped parameter.
  struct TParcours {
    TTableDataPlanning* Table;
    TKOVABase* Base;
    TDataHebergement* Ligne;
    TJour De;
  } p{this, &Base, &Ligne, PremierJour - Decalage};
  if (!Base.TableSejour) return;
  Base.TableSejour->PourChaqueSejourHebergement(
      Ligne.Hebergement->Id, p.De, DernierJour(), &p, [](void*, TKOVAArticle* A, void* Param) {
        auto& p = *static_cast<TParcours*>(Param);
        const auto* s = static_cast<const TSejour*>(A);
        if (!s->EstDansFactureVente()) return false;
        // Stays that overlap the edges are clipped to the days held. With PremierJour 100 and
        // Decalage 1, p.De is 99, and a stay of nights 97 to 101 fills indexes 0 to 2. The
        // clipping also keeps the indexes inside the arrays.
        const TJour de = std::max<TJour>(s->PremiereNuit(), p.De);
        const TJour a = std::min<TJour>(s->DerniereNuit(), p.Table->DernierJour());
        for (TJour j = de; j <= a; ++j) {
          p.Ligne->Sejours[size_t(j - p.De)] = s->Id;
          p.Ligne->Ventes[size_t(j - p.De)] = s->IdVente();
        }
        // The meals start at PremierJour even with the half-cell option, since their arrays have
        // no entry for the day before.
        if (p.Base->AvecTableHotes && p.Base->TableRelationFactureRepas)
          p.Table->CompterRepas(*p.Base, *p.Ligne, s->IdFacture(), std::max(de, p.Table->PremierJour), a);
        return false;
      });
}

void TTableDataPlanning::CompterRepas(TKOVABase& Base, TDataHebergement& Ligne, int32_t IdFacture, TJour De, TJour A) {
  struct TParcours {
    TTableDataPlanning* Table;
    TDataHebergement* Ligne;
    int Genre;
  } p{this, &Ligne, 0};
  std::vector<TRelationFactureRessource*> lignes;
  Base.TableRelationFactureRepas->PourChaqueLigneFacture(IdFacture, &lignes, [](void*, TKOVAArticle* A, void* Param) {
    static_cast<std::vector<TRelationFactureRessource*>*>(Param)->push_back(static_cast<TRelationFactureRessource*>(A));
    return false;
  });
  for (TRelationFactureRessource* l : lignes) {
    p.Genre = GenreCompte(*l);
    l->PourChaqueJourEntre(De, A, &p, [](void*, TKOVAArticle* A, void* Param) {
      auto& p = *static_cast<TParcours*>(Param);
      const auto* r = dynamic_cast<const TSupplementRessource*>(A);
      // When an invoice has stays in two units over the same days, its meals go to the row filled
      // first; the second finds the records already in Comptes.
      if (!r || p.Table->Comptes.Contient(r->Id)) return false;
      const TJour i = r->Jour() - p.Table->PremierJour;
      if (i < 0 || i >= p.Table->NbJours) return false;
      p.Ligne->Repas[size_t(p.Genre)][size_t(i)] += r->Quantite();
      p.Table->Totaux[size_t(p.Genre)][size_t(i)] += r->Quantite();
      // A record is marked only once it has been counted, so one skipped for its date stays
      // available.
      p.Table->Comptes.Ajouter(r->Id);
      return false;
    });
  }
}

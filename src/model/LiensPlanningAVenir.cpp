// The answers of LiensPlanningAVenir.h, each given by the table that holds
// what is asked.

#include "model/LiensPlanningAVenir.h"

#include <limits>
#include <unordered_map>

#include "model/Evenement.h"
#include "model/Fermeture.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementRessource.h"

namespace avenir {

TLiensPlanningAVenir LiensPlanningNeutres() {
  TLiensPlanningAVenir l;
  // --- closures ---
  l.PourChaqueFermeture = [](const TKOVABase& B, TJour De, TJour A, const TSurPeriode& F) {
    if (!B.TableFermeture) return false;
    auto Appel = [](void*, TKOVAArticle* Article, void* Param) {
      const auto* f = static_cast<const TFermeture*>(Article);
      return (*static_cast<const TSurPeriode*>(Param))(f->PremierJour, f->DernierJour);
    };
    return B.TableFermeture->PourChaqueFermeture(De, A, const_cast<TSurPeriode*>(&F), Appel);
  };
  // --- meal day records ---
  l.PourChaqueRepasJour = [](const TKOVABase& B, TJour De, TJour A, const TSurRepasJour& F) {
    if (!B.TableSupplementRepas) return false;
    // A line has a record on each of its days: what the records share is
    // read once per line over the walk.
    struct TParcours {
      const TSurRepasJour* Fonction;
      std::unordered_map<int32_t, TRepasJour> Lignes;
    } Parcours{&F, {}};
    auto Appel = [](void*, TKOVAArticle* Article, void* Param) {
      auto& P = *static_cast<TParcours*>(Param);
      const auto* s = static_cast<const TSupplementRepas*>(Article);
      auto [it, Nouvelle] = P.Lignes.try_emplace(s->IdLigne);
      TRepasJour& r = it->second;
      if (Nouvelle) {
        // A record whose line is gone (a damaged file) is read as an
        // offered meal of no sale, off every current invoice.
        const TRelationFactureRessource* l = s->Ligne();
        r.IdRepas = l ? l->IdArticle : 0;
        r.IdVente = l ? l->IdVente() : 0;
        r.IdFacture = l ? l->IdFacture : 0;
        r.DansFactureCourante = l && l->SurFactureCourante();
      }
      r.Jour = s->Jour;
      r.Quantite = s->Quantite;
      return (*P.Fonction)(r);
    };
    return B.TableSupplementRepas->PourChaqueEntre(De, A, &Parcours, Appel);
  };
  l.NombreRepasJour = [](const TKOVABase& B, TJour De, TJour A) {
    if (!B.TableSupplementRepas || A < De) return 0;
    // Days lie inside the base's span, far from the end of the range.
    const TJour Fin = A < std::numeric_limits<TJour>::max() ? A + 1 : A;
    return B.TableSupplementRepas->NombreEntre(De, Fin);
  };
  // --- agenda events ---
  l.PourChaqueEvenement = [](const TKOVABase& B, const TSurEvenement& F) {
    if (!B.TableEvenement) return false;
    for (const TKOVAArticle* a : B.TableEvenement->Articles) {
      const auto* e = static_cast<const TEvenement*>(a);
      if (F(TEvenementAgenda{e->Id, e->Date, e->Recurrence, e->Suspendu})) return true;
    }
    return false;
  };
  l.OccurrenceSuivante = [](const TKOVABase& B, const TEvenementAgenda& e, TJour Jour) {
    // The event as the planning read it, in the base (whose last day bounds
    // the occurrences).
    TEvenement Evenement(B.TableEvenement.get());
    Evenement.Recurrence = e.Recurrence;
    Evenement.Date = e.Date;
    return Evenement.ProchaineOccurrence(Jour);
  };
  return l;
}

TLiensPlanningAVenir& LiensPlanning() {
  static TLiensPlanningAVenir liens = LiensPlanningNeutres();
  return liens;
}

}  // namespace avenir

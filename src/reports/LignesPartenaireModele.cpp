// The lines of the partner and gift-box invoices read from the stored
// partner sale and voucher.
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"
#include "reports/LignesPartenaire.h"

namespace {

// The records a walk answers, in its order.
template <class T>
bool Recueillir(void*, TKOVAArticle* A, void* Param) {
  static_cast<std::vector<T*>*>(Param)->push_back(static_cast<T*>(A));
  return false;
}

TPrestationPartenaire Prestation(const std::string& Texte, int32_t Montant, int32_t Taux, int32_t TTC) {
  return {Texte, Montant, Taux, TTC};
}

// The stays of the invoice: their packages, or their nights and extra beds.
void AjouterSejours(const TKOVABase& Base, int32_t IdFacture, std::vector<TPrestationPartenaire>& R) {
  std::vector<TSejour*> sejours;
  Base.TableSejour->PourChaqueSejourFacture(IdFacture, &sejours, Recueillir<TSejour>);
  for (const TSejour* s : sejours) {
    if (s->EstDansForfait()) {
      std::vector<TRelationSejourForfait*> forfaits;
      Base.TableRelationSejourForfait->PourChaqueDeSejour(s->Id, &forfaits, Recueillir<TRelationSejourForfait>);
      for (const TRelationSejourForfait* f : forfaits) {
        // Only the packages the partner has a share of are billed to it.
        if (f->Quantite() <= 0 || !f->AvecTauxPartenaire()) continue;
        const TForfaitSejour* forfait = f->Forfait();
        R.push_back(Prestation(std::to_string(f->Quantite()) + " " + (forfait ? forfait->Nom : std::string()),
                               f->MontantBrut(), f->TauxPartenaire(), f->NetPartenaire()));
      }
      continue;
    }
    if (s->AvecPartPartenaireHebergement())
      R.push_back(Prestation(std::to_string(s->NbNuits()) + CP(" nuitée(s)"), s->MontantHebergement(),
                             s->TauxPartenaireHebergement(), s->NetPartenaireHebergement()));
    if (s->AvecLitsSupp() && s->AvecPartPartenaireLitSupp())
      R.push_back(Prestation(std::to_string(s->NbLitsSupp()) + " lit(s) supp.", s->MontantLitSupp(),
                             s->TauxPartenaireLitSupp(), s->NetPartenaireLitSupp()));
  }
}

// The invoice lines of one kind billed to the partner. NomElement answers
// the item's name, or nothing when the item is gone: a meal line without
// its meal is left out; a supplement or service line keeps its amounts
// under an empty name.
template <class F>
void AjouterLignes(const TTableRelationFactureRessource& Table, int32_t IdFacture, bool SansElementOmis, F&& NomElement,
                   std::vector<TPrestationPartenaire>& R) {
  std::vector<TRelationFactureRessource*> lignes;
  Table.PourChaqueLigneFacture(IdFacture, &lignes, Recueillir<TRelationFactureRessource>);
  for (const TRelationFactureRessource* l : lignes) {
    if (!l->Actif() || !l->AvecTauxPartenaire()) continue;
    const std::string* nom = NomElement(*l);
    if (!nom && SansElementOmis) continue;
    R.push_back(Prestation(std::to_string(l->Quantite()) + " " + (nom ? *nom : std::string()), l->MontantBrut(),
                           l->TauxPartenaire(), l->NetPartenaire()));
  }
}

}  // namespace

std::vector<TPrestationPartenaire> PrestationsPartenaire(const TRelationVentePartenaire& Relation) {
  std::vector<TPrestationPartenaire> R;
  const TVente* v = Relation.Vente();
  const TFacture* f = v ? v->Facture() : nullptr;
  const TKOVABase* b = Relation.Base();
  if (!f || !b) return R;
  AjouterSejours(*b, f->Id, R);
  AjouterLignes(
      *b->TableRelationFactureRepas, f->Id, true,
      [](const TRelationFactureRessource& l) -> const std::string* {
        const TRepas* r = static_cast<const TRelationFactureRepas&>(l).Repas();
        return r ? &r->Nom : nullptr;
      },
      R);
  AjouterLignes(
      *b->TableRelationFactureSupplement, f->Id, false,
      [](const TRelationFactureRessource& l) -> const std::string* {
        const TSupplement* s = static_cast<const TRelationFactureSupplement&>(l).Supplement();
        return s ? &s->Nom : nullptr;
      },
      R);
  AjouterLignes(
      *b->TableRelationFacturePrestation, f->Id, false,
      [](const TRelationFactureRessource& l) -> const std::string* {
        const TPrestation* p = static_cast<const TRelationFacturePrestation&>(l).Prestation();
        return p ? &p->Nom : nullptr;
      },
      R);
  return R;
}

void TTableLigneFacturePRT::SetRelation(const TRelationVentePartenaire* R) {
  Relation = R;
  const TVente* v = R ? R->Vente() : nullptr;
  Facture = v ? v->Facture() : nullptr;
  if (!R) {
    SommeTTC = SommeTVA = SommeHT = 0;
    Vider();
    return;
  }
  const TKOVABase* b = R->Base();
  Remplir({R->NomProduit(), R->NomHote(4), R->Reference}, PrestationsPartenaire(*R),
          Facture ? Facture->TVAParTaux().Partenaire : std::vector<TTauxFacture>{}, !b || b->ReleveTVA != 0);
}

void TTableLigneFactureCoffret::SetBon(const TRelationFactureCoffret* B) {
  Bon = B;
  if (!B) {
    Vider();
    return;
  }
  const TCoffretCadeau* c = B->Coffret();
  // The VAT the voucher's value settles, as its VAT statement declares it
  // (its document's share: a voucher carried on a later invoice is one).
  std::vector<TTVABon> tva;
  const TKOVABase* b = B->Base();
  const TVente* v = b ? b->TableVente->VenteParId(B->IdVente) : nullptr;
  if (v && b->ReleveTVA)
    for (const TPartTVA& p : PartsTVAReglement(*v, DocumentCoffret(*B)))
      if (p.TVA != 0) tva.push_back({p.Taux, static_cast<int32_t>(p.TVA)});  // a share of the voucher's own value
  Remplir(c ? c->Nom : std::string(), B->CodeCoffret, B->ValeurBruteCoffret(), B->CommissionCoffret(),
          c ? c->MontantNet() : 0, tva);
}

/*
 * Creates, deletes and checks supplements, keeping each one in step with its dated tariffs.
 * Storage and naming come from the inherited table; the owning base is asked whether an invoice
 * line still bills a supplement before it may go. The constructor hooks Verifier to
 * SurVerification.
 */
#include "model/Supplement.h"

#include <vector>

#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/TarifCompose.h"

namespace {
// True when an invoice supplement line bills the supplement.
bool SupplementDeLigneFacture(const TKOVABase& B, int32_t IdSupplement) {
  return B.TableRelationFactureSupplement->ArticleUtilise(IdSupplement);
}
}  // namespace

TTableSupplement::TTableSupplement(TComposant* AOwner, bool Possede) : TTableRessourceAvecTarif(AOwner, Possede) {
  SurVerification = [this](TBase*) { Verifier(); };
}

bool TTableSupplement::LireFlux(TFlux& F, int32_t& Nombre) { return LireRessources<TSupplement>(F, Nombre); }

bool TTableSupplement::PeutSupprimer(TKOVAArticle* Article) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return Article && (!b || !SupplementDeLigneFacture(*b, Article->Id));
}

TSupplement* TTableSupplement::NouveauSupplement() {
  auto* s = static_cast<TSupplement*>(AjouterNomme(std::make_unique<TSupplement>(this), ""));
  if (s && TableTarif && KOVABaseProprietaire(this)) TableTarif->AjouterTarifDebut(s->Id, 0, 0);
  return s;
}

bool TTableSupplement::SupprimerSupplement(TSupplement*& Supplement) {
  if (!Supplement || !PeutSupprimer(Supplement)) return false;
  // The Id is read first: the tariffs are found by it, and the record cannot be read once deleted.
  const int32_t id = Supplement->Id;
  if (!Supprimer(Supplement)) return false;
  // The supplement gone, none of its tariffs is kept.
  if (TableTarif) TableTarif->SupprimerTarifsElement(id, 0, 0);
  return true;
}

void TTableSupplement::Verifier() {
  TInterfacePatience* p = FichePatience();
  // A copy, so that renaming cannot disturb the walk.
  const std::vector<TKOVAArticle*> ordre = Articles;
  for (TKOVAArticle* a : ordre) {
    if (p) p->AvancerJauge2(1);
    auto* s = static_cast<TRessource*>(a);
    if (!Rogner(s->Nom).empty()) continue;
    if (Renommer(s, "- Sans nom -")) continue;
    // Reached when "- Sans nom -" is refused: "- Sans nom001" is tried next, up to "- Sans
    // nom100". If all are refused the name stays blank.
    for (int n = 1; n <= 100; ++n)
      if (Renommer(s, "- Sans nom" + CompleterZeros(std::to_string(n), 3))) break;
  }
}

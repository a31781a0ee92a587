/*
 * Keeps the meals of a base in step with their tariffs: a meal that is added gets a first tariff,
 * and a meal that is deleted takes its tariffs with it. New, default and restored meals go through
 * AjouterRepas, which holds the first half of that rule; SupprimerRepas holds the second, after
 * PeutSupprimer has agreed. The constructor hooks Verifier to the table's check, where missing
 * defaults come back and blank names are filled.
 */
#include "model/Repas.h"

#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/TarifCompose.h"

namespace {
// True when an invoice meal line bills the meal.
bool RepasDeLigneFacture(const TKOVABase& B, int32_t IdRepas) {
  return B.TableRelationFactureRepas->ArticleUtilise(IdRepas);
}

int ComparerType(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TRepas*>(A)->TypeRepas, static_cast<const TRepas*>(B)->TypeRepas);
}
}  // namespace

int TRepas::TailleEnregistrement() const { return static_cast<int>(flux_table::TailleChamps(*this)); }

bool TRepas::LireFlux(TFlux& Flux) {
  flux_table::LireChamps(Flux, *this, ErreurLectureRepas);
  return true;
}

bool TRepas::EcrireFlux(TFlux& Flux) {
  flux_table::EcrireChamps(Flux, *this, ErreurEcritureRepas);
  return true;
}

TTableRepas::TTableRepas(TComposant* AOwner, bool Possede) : TTableRessourceAvecTarif(AOwner, Possede) {
  // Added after the name index of the base class, so it takes position 1, the value of IndexType;
  // another index added before it would shift that number.
  AjouterIndex(true, {ComparerType, ComparerNomsRessource});
  SurVerification = [this](TBase*) { Verifier(); };
}

bool TTableRepas::LireFlux(TFlux& F, int32_t& Nombre) { return LireRessources<TRepas>(F, Nombre); }

bool TTableRepas::PeutSupprimer(TKOVAArticle* Article) {
  const auto* r = dynamic_cast<TRepas*>(Article);
  if (!r || r->EstProtege()) return false;
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Outside a base there are no invoice lines to ask, so an unprotected meal may go.
  return !b || !RepasDeLigneFacture(*b, r->Id);
}

TRepas* TTableRepas::AjouterRepas(int32_t Id, const std::string& Nom, uint8_t Type) {
  auto r = std::make_unique<TRepas>(this);
  // Set before the meal enters the table, because index 1 sorts on the kind.
  r->TypeRepas = Type;
  auto* p = static_cast<TRepas*>(Id > 0 ? AjouterAvecIdEtNom(std::move(r), Id, Nom) : AjouterNomme(std::move(r), Nom));
  // The Id is read from the added meal, since one asked for with Id 0 receives its own during the
  // add.
  if (p && TableTarif) TableTarif->AjouterTarifDebut(p->Id, 0, 0);
  return p;
}

TRepas* TTableRepas::NouveauRepas() {
  if (!KOVABaseProprietaire(this)) return nullptr;
  return AjouterRepas(0, "", TRepas::Adulte);
}

bool TTableRepas::SupprimerRepas(TRepas*& Repas) {
  if (!Repas || !PeutSupprimer(Repas)) return false;
  // Kept aside because the meal no longer exists when its tariffs are removed. A refused deletion
  // returns before that and leaves the tariffs alone.
  const int32_t id = Repas->Id;
  if (!Supprimer(Repas)) return false;
  // The meal gone, none of its tariffs is kept.
  if (TableTarif) TableTarif->SupprimerTarifsElement(id, 0, 0);
  return true;
}

bool TTableRepas::PourChaqueRepasDeType(uint8_t Type, void* Param, TFonctionParcours Fonction, void* Sender) const {
  if (Type > 1) return false;
  // The meals are gathered first, so a Fonction that renames one does not reorder the index under
  // the loop.
  std::vector<TKOVAArticle*> liste;
  for (TKOVAArticle* a : Tri(IndexType)->Articles)
    if (static_cast<TRepas*>(a)->TypeRepas == Type) liste.push_back(a);
  bool r = false;
  for (TKOVAArticle* a : liste) {
    r = Fonction(Sender, a, Param);
    if (r) break;
  }
  return r;
}

void TTableRepas::CreerRepasDefaut() {
  AjouterRepas(0, "Repas adulte", TRepas::Adulte);
  AjouterRepas(0, "Repas enfant", TRepas::Enfant);
}

void TTableRepas::Verifier() {
  if (!ArticleParId(1)) AjouterRepas(1, "Repas adulte", TRepas::Adulte);
  if (!ArticleParId(2)) AjouterRepas(2, "Repas enfant", TRepas::Enfant);
  TInterfacePatience* p = FichePatience();
  int numero = 1;
  const std::vector<TKOVAArticle*> ordre = Articles;
  for (TKOVAArticle* a : ordre) {
    if (p) p->AvancerJauge2(1);
    auto* r = static_cast<TRessource*>(a);
    if (!Rogner(r->Nom).empty()) continue;
    // numero carries on from one meal to the next. If "- Sans nom001" is taken, the first blank
    // meal becomes "- Sans nom002" and the next one starts at 003. Past 99 the remaining names
    // stay blank.
    for (; numero <= 99; ++numero)
      if (Renommer(r, "- Sans nom" + CompleterZeros(std::to_string(numero), 3))) {
        ++numero;
        break;
      }
  }
}

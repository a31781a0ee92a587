#include "planning/AffRessourceHote.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"

namespace {

int ComparerNoms(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TAffRessourceHote*>(A)->Nom,
                           static_cast<const TAffRessourceHote*>(B)->Nom);
}

}  // namespace

TTableAffRessourceHote::TTableAffRessourceHote(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerNoms});
}

TKOVABase* TTableAffRessourceHote::BaseOuverte() const { return KOVABaseProprietaire(this); }

std::vector<int32_t> TTableAffRessourceHote::RessourcesInutilisees() const {
  std::vector<int32_t> Ids;
  for (int i = 0; i < Nombre(); ++i)
    if (const TAffRessourceHote* L = Ligne(i); L && !L->EstUtilise()) Ids.push_back(L->IdRessource);
  return Ids;
}

template <class TLigne>
void TTableAffRessourceHote::RemplirDepuis(const TTableRessource* Stockee, int32_t THote::*Lien, bool CopierSelection) {
  Vider();
  ViderSelection();
  const TKOVABase* B = BaseOuverte();
  if (!Stockee) return;
  // The stored items come in Id order: the rows are loaded in bulk, each
  // under its item's Id.
  DebutChargement();
  for (const TKOVAArticle* A : Stockee->Articles) {
    const auto* R = static_cast<const TRessource*>(A);
    auto L = std::make_unique<TLigne>(this);
    L->Id = R->Id;
    L->IdRessource = R->Id;
    L->Nom = R->Nom.substr(0, TAffRessourceHote::LongueurNom);
    AjouterLu(std::move(L));
  }
  FinChargement();
  if (B && B->TableHote)
    for (const TKOVAArticle* A : B->TableHote->Articles)
      if (TAffRessourceHote* L = LigneDe(static_cast<const THote*>(A)->*Lien)) ++L->NombreHotes;
  if (CopierSelection)
    for (int i = 0; i < Stockee->NombreSelectionnes(); ++i)
      if (LigneDe(Stockee->IdSelectionne(i))) Selectionner(Stockee->IdSelectionne(i));
}

void TTableAffProvenance::Remplir() {
  const TKOVABase* B = BaseOuverte();
  RemplirDepuis<TAffProvenance>(B ? B->TableProvenance.get() : nullptr, &THote::IdProvenance, true);
}

// A guest names its company by Id; the stored companies' names are unique
// without regard to case, so the row of that Id is the row of its name.
void TTableAffSociete::Remplir() {
  const TKOVABase* B = BaseOuverte();
  RemplirDepuis<TAffSociete>(B ? B->TableSociete.get() : nullptr, &THote::IdSociete, false);
}

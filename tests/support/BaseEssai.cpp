#include "support/BaseEssai.h"

#include <gtest/gtest.h>

#include "LibKOVA/core/Flux.h"
#include "model/Hote.h"
#include "model/Vente.h"

TBaseEssai::TBaseEssai() : Base(std::make_unique<TKOVABase>()) { Base->PreparerNouveauFichier(); }

THote* TBaseEssai::Hote(const std::string& Nom, const std::string& Prenom) {
  THote* h = Base->TableHote->CreerHote(Nom, "", 0);
  EXPECT_NE(h, nullptr) << "guest " << Nom;
  if (h && !Prenom.empty()) Base->TableHote->SetPrenom(h, Prenom);
  return h;
}

TVente* TBaseEssai::Vente(const THote* Hote, TJour Date) {
  if (!Hote) Hote = this->Hote("Hote " + std::to_string(++NombreHotes));
  TVente* v = Base->TableVente->CreerVente(Hote ? Hote->Id : 0, Date, 0);
  EXPECT_NE(v, nullptr) << "sale of " << DateCourte(Date);
  return v;
}

std::unique_ptr<TKOVABase> TBaseEssai::Relue() {
  TFluxMemoire f;
  EXPECT_TRUE(Base->EcrireFlux("Ecriture en cours", f));
  auto r = std::make_unique<TKOVABase>();
  TFluxMemoire lu(f.Donnees().data(), f.Donnees().size());
  EXPECT_TRUE(r->LireFlux(lu));
  return r;
}

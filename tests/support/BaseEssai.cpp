#include "support/BaseEssai.h"

#include <gtest/gtest.h>

#include "LibKOVA/core/Flux.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Sejour.h"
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

THebergement* TBaseEssai::Hebergement(const std::string& Nom) {
  THebergement* h = Base->TableHebergement->CreerHebergement(Nom, TVente::SansCouleur, 0, 2, 0);
  EXPECT_NE(h, nullptr) << "unit " << Nom;
  return h;
}

TSejour* TBaseEssai::Sejour(TVente* Vente, THebergement* Hebergement, TJour PremiereNuit, int Nuits) {
  const TFacture* f = Vente ? Vente->Facture() : nullptr;
  TSejour* s = f ? Base->TableSejour->CreerSejour(f->Id, PremiereNuit, PremiereNuit + Nuits - 1, Hebergement) : nullptr;
  EXPECT_NE(s, nullptr) << "stay of " << DateCourte(PremiereNuit);
  return s;
}

TSejour* TBaseEssai::Reservation(THebergement* Hebergement, TJour PremiereNuit, int Nuits) {
  return Sejour(Vente(PremiereNuit), Hebergement, PremiereNuit, Nuits);
}

std::unique_ptr<TKOVABase> TBaseEssai::Relue() {
  TFluxMemoire f;
  EXPECT_TRUE(Base->EcrireFlux("Ecriture en cours", f));
  auto r = std::make_unique<TKOVABase>();
  TFluxMemoire lu(f.Donnees().data(), f.Donnees().size());
  EXPECT_TRUE(r->LireFlux(lu));
  return r;
}

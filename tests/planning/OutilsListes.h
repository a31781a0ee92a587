#pragma once
// What the tests of the stays and guests lists share: the reference items a
// guest points to, an invoice validated and the re-issue of a validated invoice
// as the sale lifecycle will do it.

#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

inline TPays* PaysNomme(TKOVABase& B, const std::string& Nom) {
  TPays* p = B.TablePays->PaysParNom(CP(Nom));
  return p ? p : B.TablePays->AjouterPays(CP(Nom));
}

inline TProvenance* ProvenanceNommee(TKOVABase& B, const std::string& Nom) {
  for (TKOVAArticle* a : B.TableProvenance->Articles)
    if (static_cast<TProvenance*>(a)->Nom == CP(Nom)) return static_cast<TProvenance*>(a);
  return B.TableProvenance->AjouterProvenance(CP(Nom));
}

inline TSociete* SocieteNommee(TKOVABase& B, const std::string& Nom) {
  TSociete* s = B.TableSociete->SocieteParNom(CP(Nom));
  return s ? s : B.TableSociete->AjouterSociete(CP(Nom));
}

// A guest of that country (UTF-8 names; no country when empty).
inline THote* HoteDe(TBaseEssai& B, const std::string& Nom, const std::string& Pays, const std::string& Prenom = "") {
  THote* h = B.Hote(CP(Nom), CP(Prenom));
  if (h && !Pays.empty()) h->SetPays(PaysNomme(*B, Pays));
  return h;
}

// The re-issue of a validated current invoice as the sale lifecycle does
// it: a new invoice of the sale with a copy of each stay.
inline TFacture* Reemettre(TVente& V) {
  TFacture* f = V.Facture();
  if (!f || f->NonValidee()) return f;
  TKOVABase& B = *V.BaseVente();
  TFacture* n = B.TableFacture->CreerFacture(V.Id, f->Date() + 1);
  std::vector<TKOVAArticle*> sejours;
  f->PourChaqueSejour(&sejours, AjouterArticleListe);
  for (TKOVAArticle* s : sejours) B.TableSejour->CopierSejour(n->Id, static_cast<TSejour*>(s));
  return n;
}

// Meals of a sale's current invoice, as the sale editor books them: a
// quantity of a meal of the base on a day.
inline void Repas(TKOVABase& B, const TVente& V, int32_t IdRepas, TJour Jour, int32_t Quantite) {
  B.TableRelationFactureRepas->AjouterQuantiteLigne(V.Facture()->Id, IdRepas, Jour, Quantite);
}

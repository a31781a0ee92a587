#include "model/ModeleComptable.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/TVA.h"

namespace {
const char* const ErreurLectureModele = "WinModeleComptable : Erreur de lecture";
const char* const ErreurEcritureModele = "WinModeleComptable : Erreur d'écriture";
const char* const ErreurLectureComposant = "WinComposantModeleErreur de lecture";
const char* const ErreurEcritureComposant = "WinComposantModele : Erreur d'écriture";
const char* const ErreurLectureRelation = "WinRelationCompteCompte : Erreur de lecture";
const char* const ErreurEcritureRelation = "WinRelationCompteCompte : Erreur d'écriture";

int ComparerNomModele(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TModeleComptable*>(A)->Nom, static_cast<const TModeleComptable*>(B)->Nom);
}

int ComparerComposant(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TComposantModele*>(A);
  const auto* b = static_cast<const TComposantModele*>(B);
  if (const int c = flux_table::Comparer3(a->IdModele, b->IdModele)) return c;
  return flux_table::Comparer3(a->IdCompte, b->IdCompte);
}

int ComparerRelation(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TRelationCompteCompte*>(A);
  const auto* b = static_cast<const TRelationCompteCompte*>(B);
  if (const int c = flux_table::Comparer3(a->IdPremier, b->IdPremier)) return c;
  if (const int c = flux_table::Comparer3(a->IdSecond, b->IdSecond)) return c;
  return flux_table::Comparer3(a->IdTroisieme, b->IdTroisieme);
}
}  // namespace

// --- models ------------------------------------------------------------------------------

bool TModeleComptable::ParcourirComposants(void* Param, TFonctionParcours Fonction, void* Sender) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableComposantModele->ParcourirModele(Id, Param, Fonction, Sender);
}

TTableModeleComptable::TTableModeleComptable(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNomModele});
}

int64_t TTableModeleComptable::TailleFlux() { return 8 + int64_t{TModeleComptable::TailleEnregistrement} * Nombre(); }

bool TTableModeleComptable::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TModeleComptable>(*this, F, Nombre, TModeleComptable::TailleEnregistrement,
                                                           ErreurLectureModele, true, flux_table::TRefus::Arreter,
                                                           [](TFlux& Flux, TModeleComptable& M) {
                                                             M.Id = Flux.LireInt32();
                                                             M.Nom = Flux.LireChaine(50);
                                                           });
}

bool TTableModeleComptable::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TModeleComptable>(*this, F, ErreurEcritureModele, true,
                                                             [](TFlux& Flux, TModeleComptable& M) {
                                                               Flux.EcrireInt32(M.Id);
                                                               Flux.EcrireChaine(M.Nom, 50);
                                                             });
}

TModeleComptable* TTableModeleComptable::AjouterModele(const std::string& Nom) {
  const std::string nom = Couper(Nom, TModeleComptable::LongueurNom);
  if (nom.empty() || ChercherParNom(nom)) return nullptr;
  auto* m = new TModeleComptable(this);
  m->Nom = nom;
  if (!Ajouter(true, m)) {
    delete m;
    return nullptr;
  }
  return m;
}

bool TTableModeleComptable::Renommer(const std::string& Nom, TModeleComptable* Modele) {
  if (!Modele) return false;
  const bool selectionne = EstSelectionne(Modele->Id);
  const std::string ancien = Modele->Nom;
  if (!Extraire(Modele)) return false;
  Modele->Nom = Couper(Nom, TModeleComptable::LongueurNom);
  const bool ok = AjouterAvecId(Modele);
  if (!ok) {
    Modele->Nom = ancien;
    AjouterAvecId(Modele);
  }
  if (selectionne) Selectionner(Modele->Id);
  return ok;
}

bool TTableModeleComptable::SupprimerModele(TModeleComptable* Modele) {
  if (!Modele) return false;
  const int32_t id = Modele->Id;
  if (!Supprimer(Modele)) return false;
  // Its rows would otherwise stay behind, naming a model that is gone.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableComposantModele->SupprimerLignesModele(id);
  return true;
}

TModeleComptable* TTableModeleComptable::ChercherParNom(const std::string& Nom) const {
  const std::string nom = Couper(Nom, TModeleComptable::LongueurNom);
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (static_cast<TModeleComptable*>(a)->Nom == nom) return static_cast<TModeleComptable*>(a);
  return nullptr;
}

void TTableModeleComptable::CreerModeleParDefaut() {
  TModeleComptable* m = AjouterModele("Achat EDF");
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!m || !b) return;
  for (const char* n : {"606101", "606102", "4473", "606103", "606104"})
    if (TCompte* c = b->TableCompte->ChercherParNumero(n)) b->TableComposantModele->AjouterComposant(m->Id, c->Id);
}

// --- model rows ---------------------------------------------------------------------------

TCompte* TComposantModele::Compte() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

TTVA* TComposantModele::TVA() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  TCompte* c = Compte();
  if (!b || !c) return nullptr;
  return b->TableTVA->ChercherParId(c->IdTVA());
}

TTableComposantModele::TTableComposantModele(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerComposant});
}

int64_t TTableComposantModele::TailleFlux() { return 8 + int64_t{TComposantModele::TailleEnregistrement} * Nombre(); }

bool TTableComposantModele::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TComposantModele>(*this, F, Nombre, TComposantModele::TailleEnregistrement,
                                                           ErreurLectureComposant, false, flux_table::TRefus::Arreter,
                                                           [](TFlux& Flux, TComposantModele& C) {
                                                             C.Id = Flux.LireInt32();
                                                             C.IdCompte = Flux.LireInt32();
                                                             C.IdModele = Flux.LireInt32();
                                                           });
}

bool TTableComposantModele::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TComposantModele>(*this, F, ErreurEcritureComposant, false,
                                                             [](TFlux& Flux, TComposantModele& C) {
                                                               Flux.EcrireInt32(C.Id);
                                                               Flux.EcrireInt32(C.IdCompte);
                                                               Flux.EcrireInt32(C.IdModele);
                                                             });
}

TComposantModele* TTableComposantModele::AjouterComposant(int32_t IdModele, int32_t IdCompte) {
  auto* c = new TComposantModele(this);
  c->IdModele = IdModele;
  c->IdCompte = IdCompte;
  if (!Ajouter(true, c)) {
    delete c;
    return nullptr;
  }
  return c;
}

bool TTableComposantModele::SupprimerComposant(TComposantModele* Ligne) { return Ligne && Supprimer(Ligne); }

bool TTableComposantModele::ParcourirModele(int32_t IdModele, void* Param, TFonctionParcours Fonction,
                                            void* Sender) const {
  const auto& v = Tri(0)->Articles;
  auto it = std::lower_bound(v.begin(), v.end(), IdModele, [](const TKOVAArticle* a, int32_t id) {
    return static_cast<const TComposantModele*>(a)->IdModele < id;
  });
  for (; it != v.end() && static_cast<TComposantModele*>(*it)->IdModele == IdModele; ++it)
    if (Fonction(Sender, *it, Param)) return true;
  return false;
}

void TTableComposantModele::SupprimerLignesModele(int32_t IdModele) {
  std::vector<TKOVAArticle*> lignes;
  ParcourirModele(IdModele, &lignes, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : lignes) Supprimer(a);
}

// --- account-account links ------------------------------------------------------------------

TTableRelationCompteCompte::TTableRelationCompteCompte(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerRelation});
}

int64_t TTableRelationCompteCompte::TailleFlux() {
  return 8 + int64_t{TRelationCompteCompte::TailleEnregistrement} * Nombre();
}

bool TTableRelationCompteCompte::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TRelationCompteCompte>(
      *this, F, Nombre, TRelationCompteCompte::TailleEnregistrement, ErreurLectureRelation, true,
      flux_table::TRefus::Arreter, [](TFlux& Flux, TRelationCompteCompte& R) {
        R.Id = Flux.LireInt32();
        R.IdPremier = Flux.LireInt32();
        R.IdSecond = Flux.LireInt32();
        R.IdTroisieme = Flux.LireInt32();
      });
}

bool TTableRelationCompteCompte::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TRelationCompteCompte>(*this, F, ErreurEcritureRelation, true,
                                                                  [](TFlux& Flux, TRelationCompteCompte& R) {
                                                                    Flux.EcrireInt32(R.Id);
                                                                    Flux.EcrireInt32(R.IdPremier);
                                                                    Flux.EcrireInt32(R.IdSecond);
                                                                    Flux.EcrireInt32(R.IdTroisieme);
                                                                  });
}

/*
 * Keeps accounting models, the rows that tie a model to accounts, and links between accounts, each
 * in a sorted table with its own stream functions. A row holds the Ids of its model and account;
 * the account and its VAT are looked up through the owning base when asked for, and are null
 * without one. The rows of a model lie side by side in their index, which the walk over a model
 * needs, and deleting a model deletes its rows through that walk. The last functions tell which
 * accounts the rows use.
 */
#include "model/ModeleComptable.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/TVA.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureModele = "WinModeleComptable : Erreur de lecture";
const char* const ErreurEcritureModele = "WinModeleComptable : Erreur d'écriture";
const char* const ErreurLectureComposant = "WinComposantModeleErreur de lecture";
const char* const ErreurEcritureComposant = "WinComposantModele : Erreur d'écriture";
const char* const ErreurLectureRelation = "WinRelationCompteCompte : Erreur de lecture";
const char* const ErreurEcritureRelation = "WinRelationCompteCompte : Erreur d'écriture";

// Names that differ only in case compare equal here, whereas ChercherParNom tells them apart.
int ComparerNomModele(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TModeleComptable*>(A)->Nom, static_cast<const TModeleComptable*>(B)->Nom);
}

// The model comes first so that ParcourirModele can search by model alone: the row (1, 9) sorts
// before (2, 3).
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

int64_t TTableModeleComptable::TailleFlux() { return flux_table::TailleTable<TModeleComptable>(*this); }

bool TTableModeleComptable::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TModeleComptable>(*this, F, Nombre, {ErreurLectureModele});
}

bool TTableModeleComptable::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TModeleComptable>(*this, F, ErreurEcritureModele);
}

// TropLong, when given, is set before any return, so the caller can tell a name that is too long
// from the other refusals, such as an empty name or one already taken, which also give nullptr.
TModeleComptable* TTableModeleComptable::AjouterModele(const std::string& Nom, bool* TropLong) {
  const bool admis = TexteAccepte(TModeleComptable::LongueurNom, Nom);
  if (TropLong) *TropLong = !admis;
  if (!admis || Nom.empty() || ChercherParNom(Nom)) return nullptr;
  auto m = std::make_unique<TModeleComptable>(this);
  m->Nom = Nom;
  return Ajouter(true, std::move(m));
}

TEcritureTexte TTableModeleComptable::Renommer(const std::string& Nom, TModeleComptable* Modele) {
  if (!TexteAccepte(TModeleComptable::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  // The name is the index key, so it goes through ChangerCle; a direct assignment would leave the
  // model at its old place in the order.
  return TEcritureTexte::Selon(ChangerCle(Modele, &TModeleComptable::Nom, Nom));
}

bool TTableModeleComptable::SupprimerModele(TModeleComptable* Modele) {
  if (!Modele) return false;
  // Read before Supprimer, after which Modele may no longer exist. The rows go only once the model
  // is gone, so a refused deletion keeps both.
  const int32_t id = Modele->Id;
  if (!Supprimer(Modele)) return false;
  // Its rows would otherwise stay behind, naming a model that is gone.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableComposantModele->SupprimerLignesModele(id);
  return true;
}

TModeleComptable* TTableModeleComptable::ChercherParNom(const std::string& Nom) const {
  // A full pass with an exact comparison: "achat edf" does not find "Achat EDF".
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (static_cast<TModeleComptable*>(a)->Nom == Nom) return static_cast<TModeleComptable*>(a);
  return nullptr;
}

void TTableModeleComptable::CreerModeleParDefaut() {
  TModeleComptable* m = AjouterModele("Achat EDF");
  TKOVABase* b = KOVABaseProprietaire(this);
  // m is null when the name is already there, so a second call adds no model and no rows.
  if (!m || !b) return;
  // An account number the base lacks is skipped, and the model still gets rows for the others.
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

int64_t TTableComposantModele::TailleFlux() { return flux_table::TailleTable<TComposantModele>(*this); }

bool TTableComposantModele::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TComposantModele>(*this, F, Nombre, {ErreurLectureComposant, false});
}

bool TTableComposantModele::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TComposantModele>(*this, F, ErreurEcritureComposant, false);
}

TComposantModele* TTableComposantModele::AjouterComposant(int32_t IdModele, int32_t IdCompte) {
  auto c = std::make_unique<TComposantModele>(this);
  c->IdModele = IdModele;
  c->IdCompte = IdCompte;
  return Ajouter(true, std::move(c));
}

bool TTableComposantModele::SupprimerComposant(TComposantModele* Ligne) { return Ligne && Supprimer(Ligne); }

bool TTableComposantModele::ParcourirModele(int32_t IdModele, void* Param, TFonctionParcours Fonction,
                                            void* Sender) const {
  const auto& v = Tri(0)->Articles;
  auto it = std::lower_bound(v.begin(), v.end(), IdModele, [](const TKOVAArticle* a, int32_t id) {
    return static_cast<const TComposantModele*>(a)->IdModele < id;
  });
  // With rows of models 1, 1, 3, 3, 5, a search for 3 starts at the third row and stops at the 5;
  // a search for 4 starts at the 5 and calls nothing. Fonction must not add or remove rows, since
  // the loop runs on the live index.
  for (; it != v.end() && static_cast<TComposantModele*>(*it)->IdModele == IdModele; ++it)
    if (Fonction(Sender, *it, Param)) return true;
  return false;
}

void TTableComposantModele::SupprimerLignesModele(int32_t IdModele) {
  // The rows are listed first and deleted after, because a deletion during the walk would change
  // the index it runs on.
  std::vector<TKOVAArticle*> lignes;
  ParcourirModele(IdModele, &lignes, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : lignes) Supprimer(a);
}

// --- account-account links ------------------------------------------------------------------

TTableRelationCompteCompte::TTableRelationCompteCompte(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerRelation});
}

int64_t TTableRelationCompteCompte::TailleFlux() { return flux_table::TailleTable<TRelationCompteCompte>(*this); }

bool TTableRelationCompteCompte::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TRelationCompteCompte>(*this, F, Nombre, {ErreurLectureRelation});
}

bool TTableRelationCompteCompte::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationCompteCompte>(*this, F, ErreurEcritureRelation);
}

// --- uses -------------------------------------------------------------------------------------

bool CompteUtiliseParModele(TKOVABase& B, const TKOVAArticle& Compte) {
  // The index sorts rows by model first, so an account's rows are scattered and the table is
  // scanned up to the first match.
  for (TKOVAArticle* a : B.TableComposantModele->Articles)
    if (static_cast<TComposantModele*>(a)->IdCompte == Compte.Id) return true;
  return false;
}

// Notes in one pass the accounts that CompteUtiliseParModele would test one at a time, which
// spares a scan per account; an account named by several rows is noted several times.
void ComptesUtilisesParModele(TKOVABase& B, TUtilises& Utilises) {
  for (TKOVAArticle* a : B.TableComposantModele->Articles) Utilises.Noter(static_cast<TComposantModele*>(a)->IdCompte);
}

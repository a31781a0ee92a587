/*
 * Manages the counters and prices their consumption. A counter holds no price itself: each amount
 * is taken from the tariff that the base's counter tariff table gives for the day asked. The table
 * creates a counter together with its first tariff and deletes its tariffs after it, while a
 * counter named by a meter reading cannot be deleted.
 */
#include "model/Compteur.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/SupplementCompteur.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureCompteur = "WinCompteur: erreur de lecture";
const char* const ErreurEcritureCompteur = "WinCompteur: Erreur d'écriture";

// True when a meter reading names the counter.
bool ReleveDeCompteur(const TKOVABase& B, int32_t IdCompteur) {
  return B.TableSupplementCompteur->PourChaqueDuCompteur(IdCompteur, nullptr, ArreterAuPremier);
}

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TCompteur*>(A)->Nom, static_cast<const TCompteur*>(B)->Nom);
}
}  // namespace

// --- TCompteur ---------------------------------------------------------------------------------------

TTarifCompose* TCompteur::Tarif(TJour Jour) const {
  // Tariffs are filed under the counter's Id followed by two zeros. AjouterCompteur and
  // SupprimerCompteur use the same key, so the three must change together.
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifCompteur->TarifDuJour(Jour, Id, 0, 0) : nullptr;
}

// 0 means either a zero price or no tariff; call Tarif to tell them apart.
int32_t TCompteur::PrixTTC(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->Montant() : 0;
}
int32_t TCompteur::MontantTVA(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantTVA() : 0;
}
int32_t TCompteur::MontantHT(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantHT() : 0;
}
std::string TCompteur::PrixTexte(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantTexte() : "0";
}

// Without a tariff for the day the totals are left as they are, here and in the two methods below.
void TCompteur::AjouterAffichageTVA(TJour Jour, int32_t Quantite, TTableAffichageTVA& Table) const {
  if (const TTarifCompose* t = Tarif(Jour)) t->AjouterAffichageTVA(Table, Quantite);
}
void TCompteur::AjouterGroupesCompte(TJour Jour, TTableGroupeCompte& Table, int32_t Quantite) const {
  if (const TTarifCompose* t = Tarif(Jour)) t->AjouterGroupesCompte(Table, Quantite);
}
void TCompteur::AjouterGroupesTVA(TJour Jour, TTableGroupeTVA& Table, int32_t Quantite) const {
  if (const TTarifCompose* t = Tarif(Jour)) t->AjouterGroupesTVAApplicable(Table, Id, Quantite);
}

// Outside a base there are no readings to look for, so the answer is true.
bool TCompteur::Supprimable() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return !b || !ReleveDeCompteur(*b, Id);
}

// --- TTableCompteur ----------------------------------------------------------------------------------

TTableCompteur::TTableCompteur(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNom});
}

int64_t TTableCompteur::TailleFlux() { return flux_table::TailleTable<TCompteur>(*this); }

bool TTableCompteur::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TCompteur>(*this, F, Nombre, {ErreurLectureCompteur});
}

bool TTableCompteur::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TCompteur>(*this, F, ErreurEcritureCompteur); }

TEcritureTexte TTableCompteur::Renommer(TCompteur* Compteur, const std::string& Nom) {
  // The length is checked first, so a name that is too long is reported even for a counter out of
  // the table.
  if (!TexteAccepte(TCompteur::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  // A counter out of the table: nothing to do.
  if (!Compteur || ArticleParId(Compteur->Id) != Compteur) return TEcritureTexte::Selon(true);
  return TEcritureTexte::Selon(ChangerCle(Compteur, &TCompteur::Nom, Nom));
}

TCompteur* TTableCompteur::AjouterCompteur(const std::string& Nom) {
  auto n = std::make_unique<TCompteur>(this);
  // A name that is too long is cut to 50 characters here, whereas Renommer refuses it.
  n->Nom = Couper(Nom, TCompteur::LongueurNom);
  TCompteur* c = Ajouter(true, std::move(n));
  if (!c) return nullptr;
  // The tariff needs the Id of the record in the table, and a counter refused for its name must
  // not leave one behind.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifCompteur->AjouterTarifDebut(c->Id, 0, 0);
  return c;
}

// Equal names are refused, so a second call gives nullptr while an earlier counter still has its
// initial name.
TCompteur* TTableCompteur::NouveauCompteur() { return AjouterCompteur(""); }

bool TTableCompteur::SupprimerCompteur(TCompteur*& Compteur) {
  if (!Compteur || !Compteur->Supprimable() || ArticleParId(Compteur->Id) != Compteur) return false;
  // The Id is kept because the record is gone by the time its tariffs are removed. They go last,
  // so a refused deletion leaves the counter with its prices.
  const int32_t id = Compteur->Id;
  if (!Supprimer(Compteur)) return false;
  // The counter gone, its tariffs are not kept.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifCompteur->SupprimerTarifsElement(id, 0, 0);
  return true;
}

// Adds nothing when a counter already has this name, whatever its case.
void TTableCompteur::CreerCompteurDefaut() { AjouterCompteur(CP("Compteur électrique")); }

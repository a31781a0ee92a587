/*
 * Implements the named items of a base (towns, countries, origins, companies, guest statuses,
 * accommodation kinds) and the table behaviour they share with priced items such as meals. Names
 * are ordered and matched without regard to case through index 0, which refuses equal ones, so
 * additions and renames go through the shared helpers that keep this index right. The tables read
 * their own item type from the stream, while writing goes through each item's virtual record.
 * Whether an item is in use is found by searching the guests, the units or the tourist tax of the
 * owning base, and prices come from the tariff table attached to the item's table.
 */
#include "model/Ressource.h"

#include <algorithm>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"

namespace {
const char* const ErreurLectureRessource = TRessource::ErreurLecture;
const char* const ErreurLecturePays = "WinPays : Erreur de lecture";

// Accommodation units: one of this kind.
bool GenreDUnHebergement(const TKOVABase& Base, int32_t IdGenre) {
  // The units are walked one by one until the first match, so a kind that no unit uses costs a
  // full pass.
  const auto& unites = Base.TableHebergement->Articles;
  return std::any_of(unites.begin(), unites.end(),
                     [&](const TKOVAArticle* a) { return static_cast<const THebergement*>(a)->IdGenre == IdGenre; });
}
}  // namespace

// --- TRessource -------------------------------------------------------------------------------------

int TRessource::TailleEnregistrement() const { return static_cast<int>(flux_table::TailleChamps(*this)); }

bool TRessource::LireFlux(TFlux& Flux) {
  flux_table::LireChamps(Flux, *this, ErreurLectureRessource);
  return true;
}

bool TRessource::EcrireFlux(TFlux& Flux) {
  flux_table::EcrireChamps(Flux, *this, ErreurEcriture);
  return true;
}

// The tariffs belong to the table, not to the item, hence the way through Owner. An item with no
// owner, in a table without tariffs or with no tariff table attached gets nullptr.
TTarifCompose* TRessource::TarifDuJour(TJour Jour) const {
  const auto* t = dynamic_cast<const TTableRessourceAvecTarif*>(Owner);
  if (!t || !t->TableTarif) return nullptr;
  return t->TableTarif->TarifDuJour(Jour, Id, 0, 0);
}

// 0 stands both for a price of nothing and for no tariff on that day; TarifDuJour tells the two
// apart.
int32_t TRessource::Prix(TJour Jour) const {
  const TTarifCompose* t = TarifDuJour(Jour);
  return t ? t->Montant() : 0;
}

int32_t TRessource::MontantTVA(TJour Jour) const {
  const TTarifCompose* t = TarifDuJour(Jour);
  return t ? t->MontantTVA() : 0;
}

std::string TRessource::PrixTexte(TJour Jour) const { return Couper(FormaterMontant(Prix(Jour)), 255); }

// --- TTableRessource ---------------------------------------------------------------------------------

int ComparerNomsRessource(const TKOVAArticle* A, const TKOVAArticle* B) {
  // This decides which names are equal for the index: "Paris" and "PARIS" cannot both be in a
  // table.
  return ComparerSansCasse(static_cast<const TRessource*>(A)->Nom, static_cast<const TRessource*>(B)->Nom);
}

TTableRessource::TTableRessource(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Derived tables add their own indexes after this one, so it stays at position 0, where Tri(0)
  // expects the name order.
  AjouterIndex(false, {ComparerNomsRessource});
}

// Must agree with what EcrireFlux writes. The record size is asked of each item because it varies
// by type: two meals of 56 bytes give 8 + 2 × 56 = 120.
int64_t TTableRessource::TailleFlux() {
  int64_t n = 8;
  for (const TKOVAArticle* a : Articles) n += static_cast<const TRessource*>(a)->TailleEnregistrement();
  return n;
}

bool TTableRessource::EcrireFlux(TFlux& F) {
  // Through each item's own record (a meal writes its kind after the name).
  if (!TTableArticle::EcrireFlux(F)) return false;
  TInterfacePatience* p = FichePatience();
  for (TKOVAArticle* a : Articles) {
    static_cast<TRessource*>(a)->EcrireFlux(F);
    if (p) p->AvancerJauge2(1);
  }
  return true;
}

TRessource* TTableRessource::ChercherParNom(const std::string& Nom) const {
  // The text is cut like the names AjouterAvecIdEtNom stores, so a name too long to be kept whole
  // still finds the item stored under its cut form.
  const std::string nom = Couper(Nom, TRessource::LongueurNom);
  for (TKOVAArticle* a : Articles)
    if (ComparerSansCasse(static_cast<TRessource*>(a)->Nom, nom) == 0) return static_cast<TRessource*>(a);
  return nullptr;
}

// Here a long name is cut, where the Ajouter... methods of the lists refuse it.
TRessource* TTableRessource::AjouterAvecIdEtNom(std::unique_ptr<TRessource> Item, int32_t Id, const std::string& Nom) {
  if (!Item) return nullptr;
  Item->Nom = Couper(Nom, TRessource::LongueurNom);
  Item->Id = Id;
  // The address is kept only to be compared: the table may answer another record than the one
  // given, and that counts as a failure (nullptr).
  const TRessource* brut = Item.get();
  TRessource* garde = AjouterAvecId(std::move(Item));
  return garde == brut ? garde : nullptr;
}

// The name is stored as it comes, neither cut nor measured, so callers check its length first.
// Item must not be null.
TRessource* TTableRessource::AjouterNomme(std::unique_ptr<TRessource> Item, const std::string& Nom) {
  Item->Nom = Nom;
  return Ajouter(true, std::move(Item));
}

std::string TTableRessource::TexteProgramme(const char* Utf8) { return CP(Utf8); }

TEcritureTexte TTableRessource::Renommer(TRessource* Item, const std::string& Nom) {
  if (!Item) return {};
  if (!TexteAccepte(TRessource::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  // An item out of the table: nothing to do.
  if (ArticleParId(Item->Id) != Item) return TEcritureTexte::Selon(true);
  // Nom is the key of index 0, so it is changed through ChangerCle; a plain assignment would leave
  // the item at its old place in the order.
  return TEcritureTexte::Selon(ChangerCle(Item, &TRessource::Nom, Nom));
}

// Rows follow the name order, so the row chosen at the start is the first name and not the first
// item added; an empty table leaves -1.
void TTableRessource::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TRessource*>(a)->Nom);
  Combo.IndexElement = Combo.Nombre() > 0 ? 0 : -1;
}

// --- the simple named lists ----------------------------------------------------------------------------

bool TTableVille::LireFlux(TFlux& F, int32_t& Nombre) { return LireRessources<TVille>(F, Nombre); }
TVille* TTableVille::AjouterVille(const std::string& Nom) {
  if (!TexteAccepte(TRessource::LongueurNom, Nom)) return nullptr;
  return static_cast<TVille*>(AjouterNomme(std::make_unique<TVille>(this), Nom));
}
void TTableVille::CreerVillesParDefaut() {
  CreerDefauts<TVille>({"Marseille", "Paris", "Lyon", "Bordeaux", "Bruxelles", "Berlin", "Londres"});
}

bool TTablePays::LireFlux(TFlux& F, int32_t& Nombre) {
  // Only the error text depends on the version of the base being read; the records are read the
  // same way.
  return LireRessources<TPays>(F, Nombre, VersionLueAnterieure(this, 5, 0, 0, 0) ? ErreurLecturePays : ErreurLectureRessource);
}
TPays* TTablePays::AjouterPays(const std::string& Nom) {
  if (!TexteAccepte(TRessource::LongueurNom, Nom)) return nullptr;
  return static_cast<TPays*>(AjouterNomme(std::make_unique<TPays>(this), Nom));
}
void TTablePays::CreerPaysParDefaut() {
  CreerDefauts<TPays>({"Allemagne", "Belgique", "Espagne", "France", "Italie", "Pays Bas", "Royaume-Uni"});
}

bool TTableProvenance::LireFlux(TFlux& F, int32_t& Nombre) { return LireRessources<TProvenance>(F, Nombre); }
// TropLong, when given, is written on success too. A nullptr with TropLong at False means that the
// length was fine and the table did not take the item.
TProvenance* TTableProvenance::AjouterProvenance(const std::string& Nom, bool* TropLong) {
  const bool Admis = TexteAccepte(TRessource::LongueurNom, Nom);
  if (TropLong) *TropLong = !Admis;
  return Admis ? static_cast<TProvenance*>(AjouterNomme(std::make_unique<TProvenance>(this), Nom)) : nullptr;
}
void TTableProvenance::CreerProvenancesParDefaut() {
  CreerDefauts<TProvenance>({"Guide touristique", "Office du tourisme", "Site internet", "Bouche à oreille"});
}

namespace {
// True when a guest of the base names the item (its Id in the given field)
// and the item is the base's own.
bool HoteNomme(const TTableRessource& Table, const TRessource* Item, int32_t THote::*Champ) {
  const TKOVABase* b = KOVABaseProprietaire(&Table);
  // The Id alone would not do: an item of another table may bear the same number, say 4, and pass
  // for the one the guests name. The table's item of that Id must be this very object.
  if (!b || !Item || Table.ArticleParId(Item->Id) != Item) return false;
  for (const TKOVAArticle* a : b->TableHote->Articles)
    if (static_cast<const THote*>(a)->*Champ == Item->Id) return true;
  return false;
}

// The caller's pointer is cleared only once the item has left the table; on False it is unchanged
// and still valid.
template <class T>
bool ExtraireEtLiberer(TTableArticle& Table, T*& Item) {
  if (!Item || !Table.Extraire(Item)) return false;
  Item = nullptr;
  return true;
}
}  // namespace

bool TTableProvenance::EstUtilisee(const TProvenance* Provenance) const {
  return HoteNomme(*this, Provenance, &THote::IdProvenance);
}
// EstUtilisee is not consulted here, so a caller that must keep the origins named by guests asks
// it first.
bool TTableProvenance::SupprimerProvenance(TProvenance*& Provenance) { return ExtraireEtLiberer(*this, Provenance); }

bool TTableSociete::LireFlux(TFlux& F, int32_t& Nombre) { return LireRessources<TSociete>(F, Nombre); }
TSociete* TTableSociete::AjouterSociete(const std::string& Nom, bool* TropLong) {
  const bool Admis = TexteAccepte(TRessource::LongueurNom, Nom);
  if (TropLong) *TropLong = !Admis;
  return Admis ? static_cast<TSociete*>(AjouterNomme(std::make_unique<TSociete>(this), Nom)) : nullptr;
}
bool TTableSociete::EstUtilisee(const TSociete* Societe) const { return HoteNomme(*this, Societe, &THote::IdSociete); }
bool TTableSociete::SupprimerSociete(TSociete*& Societe) { return ExtraireEtLiberer(*this, Societe); }

// --- guest statuses ---------------------------------------------------------------------------------------

bool TTableStatutHote::LireFlux(TFlux& F, int32_t& Nombre) { return LireRessources<TStatutHote>(F, Nombre); }
TStatutHote* TTableStatutHote::AjouterStatut(const std::string& Nom, bool* TropLong) {
  const bool Admis = TexteAccepte(TRessource::LongueurNom, Nom);
  if (TropLong) *TropLong = !Admis;
  return Admis ? static_cast<TStatutHote*>(AjouterNomme(std::make_unique<TStatutHote>(this), Nom)) : nullptr;
}
void TTableStatutHote::CreerStatutsParDefaut() {
  CreerDefauts<TStatutHote>({"adulte", "enfant", "étudiant", "handicapé", "retraité", "sans emploi", "curiste"});
}

// Case counts here, unlike in ChercherParNom: "Adulte" does not find "adulte".
TStatutHote* TTableStatutHote::ChercherParNomExact(const std::string& Nom) const {
  for (TKOVAArticle* a : Articles)
    if (static_cast<TStatutHote*>(a)->Nom == Nom) return static_cast<TStatutHote*>(a);
  return nullptr;
}

bool TTableStatutHote::PeutSupprimerStatut(const TStatutHote* Statut) const {
  if (!Statut) return false;
  // The adults and the children of the flat-rate tourist tax.
  if (Statut->Id == IdAdulte || Statut->Id == IdEnfant) return false;
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The two fixed statuses are refused even outside a base; the tourist tax can be asked only
  // inside one.
  return !b || !StatutDeTaxeForfaitaire(*b, Statut->Id);
}

bool TTableStatutHote::PeutSupprimer(TKOVAArticle* Article) {
  return PeutSupprimerStatut(static_cast<TStatutHote*>(Article));
}

void TTableStatutHote::SupprimerStatutsInutilises() {
  // A copy of the order, because each deletion takes an entry out of the index being walked.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* s = static_cast<TStatutHote*>(a);
    if (PeutSupprimerStatut(s)) SupprimerStatut(s);
  }
}

// Adds the refusal of blank names to Renommer. An item outside the table gets the empty answer
// here, where Renommer would report success.
TEcritureTexte TTableStatutHote::RenommerStatut(TStatutHote* Statut, const std::string& Nom) {
  if (!Statut || Rogner(Nom).empty() || ArticleParId(Statut->Id) != Statut) return {};
  return Renommer(Statut, Nom);
}

void TTableStatutHote::RenommerAvecSuffixe(TStatutHote* Statut) {
  if (!Statut || ArticleParId(Statut->Id) != Statut) return;
  const std::string nom = Statut->Nom;
  // One of the Nombre() + 2 first suffixes is free.
  for (int n = 2; n <= Nombre() + 2; ++n) {
    const std::string suffixe = " (" + std::to_string(n) + ")";
    // The old name is cut to leave room for the suffix, so the whole stays within LongueurNom and
    // the number is never lost: "adulte" becomes "adulte (2)", or "adulte (3)" when that one
    // exists.
    if (RenommerStatut(Statut, Couper(nom, TRessource::LongueurNom - suffixe.size()) + suffixe)) return;
  }
}

// Makes the status of this Id bear this name. If status 1 is called "senior" and status 7
// "Adulte", imposing "adulte" on 1 first turns 7 into "Adulte (2)", then renames 1. The order
// matters because the name index refuses two equal names.
void TTableStatutHote::ImposerStatut(int32_t Id, const std::string& Nom) {
  // Another status of that name (without regard to case, as the name index
  // compares) moves aside first.
  auto autreDuNom = [this, Id, &Nom]() -> TStatutHote* {
    for (TKOVAArticle* a : Articles)
      if (a->Id != Id && ComparerSansCasse(static_cast<TStatutHote*>(a)->Nom, Nom) == 0)
        return static_cast<TStatutHote*>(a);
    return nullptr;
  };
  if (TStatutHote* s = ChercherParId(Id)) {
    // A name that differs only by case is left as the user wrote it.
    if (ComparerSansCasse(s->Nom, Nom) == 0) return;
    if (TStatutHote* autre = autreDuNom()) RenommerAvecSuffixe(autre);
    RenommerStatut(s, Nom);
    return;
  }
  if (TStatutHote* autre = autreDuNom()) RenommerAvecSuffixe(autre);
  // The Id does not exist yet, so the status is created with it, once the name has been freed.
  AjouterAvecIdEtNom(std::make_unique<TStatutHote>(this), Id, Nom);
}

// --- accommodation kinds ------------------------------------------------------------------------------------

bool TTableGenreHebergement::LireFlux(TFlux& F, int32_t& Nombre) {
  return LireRessources<TGenreHebergement>(F, Nombre);
}
TGenreHebergement* TTableGenreHebergement::AjouterGenre(const std::string& Nom, bool* TropLong) {
  const bool Admis = TexteAccepte(TRessource::LongueurNom, Nom);
  if (TropLong) *TropLong = !Admis;
  return Admis ? static_cast<TGenreHebergement*>(AjouterNomme(std::make_unique<TGenreHebergement>(this), Nom))
               : nullptr;
}
void TTableGenreHebergement::CreerGenresParDefaut() {
  CreerDefauts<TGenreHebergement>({"Chambre", "Gîte", "Appartement", "Emplacement"});
}

// Compares by Id only and does not ask that the kind belong to this table; AjouterDepuis relies on
// this to test the kinds of another one.
bool TTableGenreHebergement::EstUtilise(const TGenreHebergement* Genre) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Genre && GenreDUnHebergement(*b, Genre->Id);
}

bool TTableGenreHebergement::SupprimerGenre(TGenreHebergement*& Genre) { return ExtraireEtLiberer(*this, Genre); }

TGenreHebergement* TTableGenreHebergement::GenreParDefaut() {
  // "Chambre" wins when present. Otherwise an empty table receives it, and a table with other
  // kinds gets nothing new and answers its first by name: "Appartement" when it holds "Gîte" and
  // "Appartement".
  if (TGenreHebergement* g = GenreParNom("Chambre")) return g;
  if (Nombre() == 0) AjouterGenre("Chambre");
  return GenreSelonIndex(0);
}

void TTableGenreHebergement::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  // This extra row shifts the kinds by one: row 3 is GenreSelonIndex(2). No row is chosen here,
  // unlike in the shared RemplirCombo.
  Combo.Ajouter("Tous les genres");
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TGenreHebergement*>(a)->Nom);
}

// EstUtilise is asked of this table, not of Source: a kind is taken when a unit of this table's
// base names its Id. With units of kinds 3 and 5, only those two are referenced, and outside a
// base none is.
void TTableGenreHebergement::AjouterDepuis(const TTableGenreHebergement& Source) {
  for (TKOVAArticle* a : Source.Articles)
    if (EstUtilise(static_cast<TGenreHebergement*>(a))) AjouterReference(a);
}

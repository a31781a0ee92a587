#include "model/Ressource.h"

#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLecture = TRessource::ErreurLecture;
const char* const ErreurEcriture = TRessource::ErreurEcriture;
const char* const ErreurLecturePays = "WinPays : Erreur de lecture";

// Flat-rate tourist taxes: one set for the status. Answered by the tourist
// tax settings once they are built; until then no tax names a status.
bool StatutDeTaxeForfaitaire(const TKOVABase&, int32_t) { return false; }

// Accommodation units: one of this kind. Answered by the units once they
// are built; until then no unit has a kind.
bool GenreDUnHebergement(const TKOVABase&, int32_t) { return false; }
}  // namespace

// --- TRessource -------------------------------------------------------------------------------------

bool TRessource::LireFlux(TFlux& Flux) {
  try {
    Id = Flux.LireInt32();
    Nom = OctetsLus.Lire(Flux, 0, LongueurNom);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurLecture);
  }
  return true;
}

bool TRessource::EcrireFlux(TFlux& Flux) {
  try {
    Flux.EcrireInt32(Id);
    OctetsLus.Ecrire(Flux, 0, Nom, LongueurNom);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurEcriture);
  }
  return true;
}

TTarifCompose* TRessource::TarifDuJour(TJour Jour) const {
  const auto* t = dynamic_cast<const TTableRessourceAvecTarif*>(Owner);
  if (!t || !t->TableTarif) return nullptr;
  return t->TableTarif->TarifDuJour(Jour, Id, 0, 0);
}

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
  return ComparerSansCasse(static_cast<const TRessource*>(A)->Nom, static_cast<const TRessource*>(B)->Nom);
}

TTableRessource::TTableRessource(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNomsRessource});
}

int64_t TTableRessource::TailleFlux() {
  int64_t n = 8;
  for (const TKOVAArticle* a : Articles) n += static_cast<const TRessource*>(a)->TailleEnregistrement();
  return n;
}

bool TTableRessource::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TRessource>(*this, F, ErreurEcriture, true,
                                                       [](TFlux& Flux, TRessource& R) { R.EcrireFlux(Flux); });
}

TRessource* TTableRessource::ChercherParNom(const std::string& Nom) const {
  const std::string nom = Couper(Nom, TRessource::LongueurNom);
  for (TKOVAArticle* a : Articles)
    if (ComparerSansCasse(static_cast<TRessource*>(a)->Nom, nom) == 0) return static_cast<TRessource*>(a);
  return nullptr;
}

TRessource* TTableRessource::AjouterAvecIdEtNom(std::unique_ptr<TRessource> Item, int32_t Id, const std::string& Nom) {
  if (!Item) return nullptr;
  Item->Nom = Couper(Nom, TRessource::LongueurNom);
  Item->Id = Id;
  TRessource* p = Item.get();
  if (!AjouterAvecId(p) || ArticleParId(Id) != p) return nullptr;
  Item.release();
  return p;
}

TRessource* TTableRessource::AjouterNomme(std::unique_ptr<TRessource> Item, const std::string& Nom) {
  Item->Nom = Couper(Nom, TRessource::LongueurNom);
  TRessource* p = Item.get();
  if (!Ajouter(true, p)) return nullptr;
  Item.release();
  return p;
}

std::string TTableRessource::TexteProgramme(const char* Utf8) { return CP(Utf8); }

bool TTableRessource::Renommer(TRessource* Item, const std::string& Nom) {
  if (!Item) return false;
  const bool selectionne = EstSelectionne(Item->Id);
  const std::string ancien = Item->Nom;
  if (!Extraire(Item)) return true;
  Item->Nom = Couper(Nom, TRessource::LongueurNom);
  bool ok = AjouterAvecId(Item);
  if (!ok) {
    Item->Nom = ancien;
    AjouterAvecId(Item);
  }
  if (selectionne) Selectionner(Item->Id);
  return ok;
}

void TTableRessource::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TRessource*>(a)->Nom);
  Combo.IndexElement = Combo.Nombre() > 0 ? 0 : -1;
}

// --- the simple named lists ----------------------------------------------------------------------------

bool TTableVille::LireFlux(TFlux& F, int32_t& Nombre) {
  return TTableArticle::LireFlux(F, Nombre) && LireRessources<TVille>(F, Nombre);
}
TVille* TTableVille::AjouterVille(const std::string& Nom) {
  return static_cast<TVille*>(AjouterNomme(std::make_unique<TVille>(this), Nom));
}
void TTableVille::CreerVillesParDefaut() {
  CreerDefauts<TVille>({"Marseille", "Paris", "Lyon", "Bordeaux", "Bruxelles", "Berlin", "Londres"});
}

bool TPays::LireFluxAncien(TFlux& Flux) {
  TRessource::LireFlux(Flux);
  try {
    Flux.Sauter(5);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurLecturePays);
  }
  return true;
}

bool TTablePays::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  if (VersionLueAnterieure(this, 5, 0, 0, 0))
    return LireRessources<TPays>(
        F, Nombre, 60, [](TFlux& Flux, TPays& P) { P.LireFluxAncien(Flux); }, ErreurLecturePays);
  return LireRessources<TPays>(F, Nombre);
}
TPays* TTablePays::AjouterPays(const std::string& Nom) {
  return static_cast<TPays*>(AjouterNomme(std::make_unique<TPays>(this), Nom));
}
void TTablePays::CreerPaysParDefaut() {
  CreerDefauts<TPays>({"Allemagne", "Belgique", "Espagne", "France", "Italie", "Pays Bas", "Royaume-Uni"});
}

bool TTableProvenance::LireFlux(TFlux& F, int32_t& Nombre) {
  return TTableArticle::LireFlux(F, Nombre) && LireRessources<TProvenance>(F, Nombre);
}
TProvenance* TTableProvenance::AjouterProvenance(const std::string& Nom) {
  return static_cast<TProvenance*>(AjouterNomme(std::make_unique<TProvenance>(this), Nom));
}
void TTableProvenance::CreerProvenancesParDefaut() {
  CreerDefauts<TProvenance>({"Guide touristique", "Office du tourisme", "Site internet", "Bouche à oreille"});
}

namespace {
// True when a guest of the base names the item (its Id in the given field)
// and the item is the base's own.
bool HoteNomme(const TTableRessource& Table, const TRessource* Item, int32_t THote::*Champ) {
  const TKOVABase* b = KOVABaseProprietaire(&Table);
  if (!b || !Item || Table.ArticleParId(Item->Id) != Item) return false;
  for (const TKOVAArticle* a : b->TableHote->Articles)
    if (static_cast<const THote*>(a)->*Champ == Item->Id) return true;
  return false;
}

template <class T>
bool ExtraireEtLiberer(TTableArticle& Table, T*& Item) {
  if (!Item) return false;
  if (!Table.Extraire(Item)) return false;
  std::unique_ptr<T> libere(Item);
  Item = nullptr;
  return true;
}
}  // namespace

bool TTableProvenance::EstUtilisee(const TProvenance* Provenance) const {
  return HoteNomme(*this, Provenance, &THote::IdProvenance);
}
bool TTableProvenance::SupprimerProvenance(TProvenance*& Provenance) { return ExtraireEtLiberer(*this, Provenance); }

bool TTableSociete::LireFlux(TFlux& F, int32_t& Nombre) {
  return TTableArticle::LireFlux(F, Nombre) && LireRessources<TSociete>(F, Nombre);
}
TSociete* TTableSociete::AjouterSociete(const std::string& Nom) {
  return static_cast<TSociete*>(AjouterNomme(std::make_unique<TSociete>(this), Nom));
}
bool TTableSociete::EstUtilisee(const TSociete* Societe) const { return HoteNomme(*this, Societe, &THote::IdSociete); }
bool TTableSociete::SupprimerSociete(TSociete*& Societe) { return ExtraireEtLiberer(*this, Societe); }

// --- guest statuses ---------------------------------------------------------------------------------------

bool TTableStatutHote::LireFlux(TFlux& F, int32_t& Nombre) {
  return TTableArticle::LireFlux(F, Nombre) && LireRessources<TStatutHote>(F, Nombre);
}
TStatutHote* TTableStatutHote::AjouterStatut(const std::string& Nom) {
  return static_cast<TStatutHote*>(AjouterNomme(std::make_unique<TStatutHote>(this), Nom));
}
void TTableStatutHote::CreerStatutsParDefaut() {
  CreerDefauts<TStatutHote>({"adulte", "enfant", "étudiant", "handicapé", "retraité", "sans emploi", "curiste"});
}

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
  return !b || !StatutDeTaxeForfaitaire(*b, Statut->Id);
}

bool TTableStatutHote::PeutSupprimer(TKOVAArticle* Article) {
  return PeutSupprimerStatut(static_cast<TStatutHote*>(Article));
}

void TTableStatutHote::SupprimerStatutsInutilises() {
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* s = static_cast<TStatutHote*>(a);
    if (PeutSupprimerStatut(s)) SupprimerStatut(s);
  }
}

bool TTableStatutHote::RenommerStatut(TStatutHote* Statut, const std::string& Nom) {
  if (!Statut || Rogner(Nom).empty() || ArticleParId(Statut->Id) != Statut) return false;
  return Renommer(Statut, Nom);
}

void TTableStatutHote::RenommerAvecSuffixe(TStatutHote* Statut) {
  if (!Statut || ArticleParId(Statut->Id) != Statut) return;
  const std::string nom = Statut->Nom;
  // One of the Nombre() + 2 first suffixes is free.
  for (int n = 2; n <= Nombre() + 2; ++n) {
    const std::string suffixe = " (" + std::to_string(n) + ")";
    if (RenommerStatut(Statut, Couper(nom, TRessource::LongueurNom - suffixe.size()) + suffixe)) return;
  }
}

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
    if (ComparerSansCasse(s->Nom, Nom) == 0) return;
    if (TStatutHote* autre = autreDuNom()) RenommerAvecSuffixe(autre);
    RenommerStatut(s, Nom);
    return;
  }
  if (TStatutHote* autre = autreDuNom()) RenommerAvecSuffixe(autre);
  AjouterAvecIdEtNom(std::make_unique<TStatutHote>(this), Id, Nom);
}

// --- accommodation kinds ------------------------------------------------------------------------------------

bool TTableGenreHebergement::LireFlux(TFlux& F, int32_t& Nombre) {
  return TTableArticle::LireFlux(F, Nombre) && LireRessources<TGenreHebergement>(F, Nombre);
}
TGenreHebergement* TTableGenreHebergement::AjouterGenre(const std::string& Nom) {
  return static_cast<TGenreHebergement*>(AjouterNomme(std::make_unique<TGenreHebergement>(this), Nom));
}
void TTableGenreHebergement::CreerGenresParDefaut() {
  CreerDefauts<TGenreHebergement>({"Chambre", "Gîte", "Appartement", "Emplacement"});
}

bool TTableGenreHebergement::EstUtilise(const TGenreHebergement* Genre) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Genre && GenreDUnHebergement(*b, Genre->Id);
}

bool TTableGenreHebergement::SupprimerGenre(TGenreHebergement*& Genre) { return ExtraireEtLiberer(*this, Genre); }

TGenreHebergement* TTableGenreHebergement::GenreParDefaut() {
  if (TGenreHebergement* g = GenreParNom("Chambre")) return g;
  if (Nombre() == 0) AjouterGenre("Chambre");
  return GenreSelonIndex(0);
}

void TTableGenreHebergement::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  Combo.Ajouter("Tous les genres");
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TGenreHebergement*>(a)->Nom);
}

void TTableGenreHebergement::AjouterDepuis(const TTableGenreHebergement& Source) {
  for (TKOVAArticle* a : Source.Articles)
    if (EstUtilise(static_cast<TGenreHebergement*>(a))) AjouterAvecId(a);
}

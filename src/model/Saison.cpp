/*
 * Holds the table of seasons, whose link with the calendar lies entirely in the base's period
 * table: a season stores no days, so asking whether it is in use, or which season a day has, is a
 * query on the periods. Deleting a season therefore goes through three tables in order: periods
 * first, then the season, then its tariffs. The check and the two clean-ups all pass through that
 * one deletion.
 */
#include "model/Saison.h"

#include <memory>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Periode.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureSaison = "WinSaison : Erreur de lecture";
const char* const ErreurEcritureSaison = "WinSaison : Erreur d'écriture";

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TSaison*>(A)->Nom, static_cast<const TSaison*>(B)->Nom);
}

// Answering true at the first period ends the walk and becomes its result, which is how
// AvecPeriode gets its answer without visiting the rest.
bool Arreter(void*, TKOVAArticle*, void*) { return true; }

// Answers false so that the walk goes on to the last period.
bool AjouterId(void*, TKOVAArticle* A, void* Ids) {
  static_cast<std::vector<int32_t>*>(Ids)->push_back(A->Id);
  return false;
}
}  // namespace

// --- TSaison ----------------------------------------------------------------------------------------

bool TSaison::PourChaquePeriode(void* Param, TFonctionParcours Fonction, void* Sender) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TablePeriode->PourChaquePeriodeSaison(Id, Param, Fonction, Sender);
}

bool TSaison::AvecPeriode() const { return PourChaquePeriode(nullptr, Arreter, nullptr); }

// --- TTableSaison -----------------------------------------------------------------------------------

TTableSaison::TTableSaison(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNom});
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTableSaison::TailleFlux() { return flux_table::TailleTable<TSaison>(*this); }

bool TTableSaison::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TSaison>(*this, F, Nombre, {ErreurLectureSaison});
}

bool TTableSaison::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TSaison>(*this, F, ErreurEcritureSaison); }

// The period table does the search and lowers Jusqua; without a base Jusqua is left as it was.
TSaison* TTableSaison::SaisonDuJour(TJour Jour, TJour* Jusqua) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  const TPeriode* p = b->TablePeriode->PeriodeDuJour(Jour, Jusqua);
  return p ? SaisonParId(p->IdSaison()) : nullptr;
}

TSaison* TTableSaison::CreerSaison(const std::string& Nom, int32_t Couleur) {
  auto s = std::make_unique<TSaison>(this);
  s->Nom = Couper(Nom, TSaison::LongueurNom);
  s->Couleur = Couleur;
  return Ajouter(true, std::move(s));
}

// With 7 seasons in the table, 7 % 6 = 1 gives the second colour, 0x000000FF. The empty name is a
// key like any other, so nullptr comes back while another unnamed season exists.
TSaison* TTableSaison::NouvelleSaison() { return CreerSaison("", Palette[Nombre() % 6]); }

TEcritureTexte TTableSaison::Renommer(const std::string& Nom, TSaison* Saison) {
  // Length is tested first, so a name too long is reported as such even when Saison is null.
  // Unlike CreerSaison, nothing is cut here.
  if (!TexteAccepte(TSaison::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  if (!Saison || Saison->Owner != this) return TEcritureTexte::Selon(false);
  return TEcritureTexte::Selon(ChangerCle(Saison, &TSaison::Nom, Nom));
}

bool TTableSaison::SupprimerSaison(TSaison*& Saison) {
  if (!Saison || ArticleParId(Saison->Id) != Saison) return false;
  // Kept because the tariffs are removed by id after the season itself is gone.
  const int32_t id = Saison->Id;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (b) {
    // Each of its periods hands its days to a neighbour.
    std::vector<int32_t> periodes;
    // Ids are gathered before any removal, since RetirerPeriode changes the table being walked;
    // each is looked up again below and skipped if it no longer resolves.
    Saison->PourChaquePeriode(&periodes, AjouterId, nullptr);
    // The days of every period cannot go to another season: the season of
    // the whole span stays.
    if (!periodes.empty() && static_cast<int>(periodes.size()) == b->TablePeriode->Nombre()) return false;
    for (int32_t p : periodes)
      if (TPeriode* periode = b->TablePeriode->PeriodeParId(p)) b->TablePeriode->RetirerPeriode(periode);
  }
  if (!Supprimer(Saison)) return false;
  // Its accommodation tariffs go once the season is gone (the only tariff of
  // a group is kept while its season exists).
  if (b) b->TableTarifHebergement->SupprimerTarifsSaison(id);
  return true;
}

int TTableSaison::NombreSaisonsAvecPeriode() const {
  int n = 0;
  for (const TKOVAArticle* a : Articles) n += static_cast<const TSaison*>(a)->AvecPeriode() ? 1 : 0;
  return n;
}

bool TTableSaison::SupprimerSaisonsSansPeriode() {
  bool supprime = false;
  // A copy of the index, because each deletion alters the live list.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* s = static_cast<TSaison*>(a);
    if (!s->AvecPeriode() && SupprimerSaison(s)) supprime = true;
  }
  return supprime;
}

bool TTableSaison::PurgerSaisonsSansPeriode() {
  bool rencontre = false;
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* s = static_cast<TSaison*>(a);
    if (s->AvecPeriode()) continue;
    // Set before the deletion and whatever its result, where SupprimerSaisonsSansPeriode counts
    // only a deletion that succeeded.
    rencontre = true;
    SupprimerSaison(s);
  }
  return rencontre;
}

void TTableSaison::CreerSaisonDefaut() { CreerSaison(CP("Première saison"), 0x00FF0000); }

void TTableSaison::Verifier() {
  TInterfacePatience* p = FichePatience();
  // Copied for the same reason as in the clean-ups, but in table order rather than by name.
  const std::vector<TKOVAArticle*> ordre = Articles;
  for (TKOVAArticle* a : ordre) {
    if (p) p->AvancerJauge2(1);
    auto* s = static_cast<TSaison*>(a);
    if (!s->AvecPeriode()) SupprimerSaison(s);
  }
}

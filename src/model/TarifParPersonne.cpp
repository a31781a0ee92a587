#include "model/TarifParPersonne.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/NuitsValideesGardees.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureTarifParPersonne = "WinTarifParPersonne : Erreur de lecture";
const char* const ErreurEcritureTarifParPersonne = "WinTarifParPersonne : Erreur d'écriture";

int ComparerPersonnes(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TTarifParPersonne*>(A)->Personnes(),
                               static_cast<const TTarifParPersonne*>(B)->Personnes());
}

// Stays: a night of a stay that is not booked inside a stay package and
// whose invoice is not validated, with as many adults and children as the
// level's persons.
// Whether a stay's nights (their counts of persons, NuitsFacture.h) count
// at least Seuil persons on one of them.
bool PersonnesDesAu(uint64_t Personnes, int32_t Seuil) {
  return Seuil <= 0 || (Personnes >> std::min(Seuil, 63)) != 0;
}

bool NuitDeSejourAvecPersonnes(const TKOVABase& Base, int32_t Personnes) {
  return Base.TableSejour->NuitAvecPersonnes(Personnes);
}
}  // namespace

TTarifParPersonne::TTarifParPersonne(TComposant* AOwner) : TKOVAArticle(AOwner), Date(Aujourdhui()) {}

bool TTarifParPersonne::SetPersonnes(int32_t N) { return ChangerClePrix(*this, &TTarifParPersonne::FPersonnes, N); }

void TTarifParPersonne::DaterDuPremierJour() {
  if (const TKOVABase* b = KOVABaseProprietaire(this)) Date = b->PremierJour();
}

TTableTarifParPersonne::TTableTarifParPersonne(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerPersonnes});
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerPersonnes(B, A); }});
}

int64_t TTableTarifParPersonne::TailleFlux() { return flux_table::TailleTable<TTarifParPersonne>(*this); }

bool TTableTarifParPersonne::LireFlux(TFlux& F, int32_t& Nombre) {
  // A level whose persons another level has is dropped without error.
  return flux_table::LireTable<TTarifParPersonne>(*this, F, Nombre, {ErreurLectureTarifParPersonne, true, flux_table::TRefus::Ignorer});
}

bool TTableTarifParPersonne::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TTarifParPersonne>(*this, F, ErreurEcritureTarifParPersonne);
}

TTarifParPersonne* TTableTarifParPersonne::NiveauDePersonnes(int32_t N) const {
  for (TKOVAArticle* a : Articles)
    if (static_cast<TTarifParPersonne*>(a)->Personnes() == N) return static_cast<TTarifParPersonne*>(a);
  return nullptr;
}

TTarifParPersonne* TTableTarifParPersonne::NiveauPourPersonnes(int32_t N) const {
  for (TKOVAArticle* a : Tri(1)->Articles)
    if (static_cast<TTarifParPersonne*>(a)->Personnes() <= N) return static_cast<TTarifParPersonne*>(a);
  return NiveauSelonIndex(0);
}

TTarifParPersonne* TTableTarifParPersonne::NiveauSuivant(const TTarifParPersonne* Niveau) const {
  const int p = Position(Niveau, 0, false);
  return p < 0 ? nullptr : NiveauSelonIndex(p + 1);
}

bool TTableTarifParPersonne::SetPersonnes(TTarifParPersonne* Niveau, int32_t N) {
  if (!Niveau || N <= 0) return false;
  if (Niveau->Personnes() == N) return true;
  const int32_t ancien = Niveau->Personnes();
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || ArticleParId(Niveau->Id) != Niveau) return Niveau->SetPersonnes(N);
  TPatienceGuard patience("Vérification en cours", 0);
  // The validated nights as kept. While no other level lies between the two
  // counts, the levels keep their order and a night of fewer persons than
  // both is priced as it was (its level's choice compares its persons with
  // the levels', and its extra beds count above its own level): only the
  // stays with nights of at least the smaller count are walked again.
  TNuitsValideesGardees& nuits = b->NuitsValideesGardees();
  int32_t seuil = std::min(ancien, N);
  for (const TKOVAArticle* a : Articles)
    if (const int32_t p = static_cast<const TTarifParPersonne*>(a)->Personnes();
        a != Niveau && p > std::min(ancien, N) && p < std::max(ancien, N))
      seuil = 0;
  const auto concernee = [seuil](const TNuitsValideesGardees::TSejourGarde& S) {
    return PersonnesDesAu(S.Nuits.Personnes, seuil);
  };
  nuits.Rassembler();
  if (!Niveau->SetPersonnes(N)) return false;
  // A stay out of date is walked with the old count just before it is
  // tried with the new one (NuitsValideesGardees.h).
  const bool inchangees = nuits.Inchangees(concernee, [&](bool Apres) { Niveau->SetPersonnes(Apres ? N : ancien); });
  if (!inchangees) Niveau->SetPersonnes(ancien);
  nuits.Confirmer();
  if (inchangees) return true;
  AfficherErreur(MessageNiveauFacture);
  return false;
}

bool TTableTarifParPersonne::SetPersonnesNiveauNouveau(TTarifParPersonne* Niveau, int32_t N) {
  const int32_t ancien = Niveau ? Niveau->Personnes() : 0;
  if (!SetPersonnes(Niveau, N)) return false;
  if (!NiveauSurFactureValidee(Niveau)) return true;
  Niveau->SetPersonnes(ancien);
  AfficherErreur(MessageNiveauFacture);
  return false;
}

bool TTableTarifParPersonne::NiveauUtilise(const TTarifParPersonne* Niveau) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Niveau && NuitDeSejourAvecPersonnes(*b, Niveau->Personnes());
}

bool TTableTarifParPersonne::NiveauSurFactureValidee(TTarifParPersonne* Niveau) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Niveau || ArticleParId(Niveau->Id) != Niveau) return false;
  TPatienceGuard patience("Vérification en cours", 0);
  const bool choisi = EstSelectionne(Niveau->Id);
  // The validated nights as kept. Without the level, a night of fewer
  // persons than its count never reaches it in the climb of the levels
  // while every accommodation tariff is active and another level comes
  // first: only the stays with nights of at least its count are walked
  // again (every stay otherwise).
  TNuitsValideesGardees& nuits = b->NuitsValideesGardees();
  int32_t seuil = Position(Niveau, 0, false) == 0 ? 0 : Niveau->Personnes();
  const TTableTarifCompose& tarifs = *b->TableTarifHebergement;
  for (int i = 0; seuil > 0 && i < tarifs.Nombre(); ++i)
    if (!tarifs.TarifPosition(i)->Actif()) seuil = 0;
  const auto concernee = [seuil](const TNuitsValideesGardees::TSejourGarde& S) {
    return PersonnesDesAu(S.Nuits.Personnes, seuil);
  };
  nuits.Rassembler();
  // A stay out of date is walked with the level just before it is tried
  // without (NuitsValideesGardees.h): a refusal walks the stays up to the
  // first one priced otherwise.
  std::unique_ptr<TTarifParPersonne> retire = Extraire(Niveau);
  const bool inchangees = nuits.Inchangees(concernee, [&](bool Apres) {
    if (Apres && !retire)
      retire = Extraire(Niveau);
    else if (!Apres && retire)
      AjouterAvecId(std::move(retire));
  });
  if (retire) AjouterAvecId(std::move(retire));
  if (choisi) Selectionner(Niveau->Id);
  // The level back, every validated night is priced as kept.
  nuits.Confirmer();
  return !inchangees;
}

TTarifParPersonne* TTableTarifParPersonne::CreerNiveau(int32_t N) {
  if (N <= 0) return nullptr;
  auto n = std::make_unique<TTarifParPersonne>(this);
  n->SetPersonnes(N);
  if (const TKOVABase* b = KOVABaseProprietaire(this)) n->Date = b->PremierJour();
  return Ajouter(true, std::move(n));
}

TTarifParPersonne* TTableTarifParPersonne::AjouterNiveau(int32_t N) {
  TTarifParPersonne* n = CreerNiveau(N);
  if (TKOVABase* b = KOVABaseProprietaire(this); n && b) b->TableTarifHebergement->AjouterTarifsNiveau(n->Id);
  return n;
}

TTarifParPersonne* TTableTarifParPersonne::AjouterNiveauSuivant() {
  int32_t n = 1;
  while (NiveauDePersonnes(n)) ++n;
  return AjouterNiveau(n);
}

bool TTableTarifParPersonne::SupprimerNiveau(TTarifParPersonne*& Niveau) {
  if (!Niveau || ArticleParId(Niveau->Id) != Niveau) return false;
  const int32_t id = Niveau->Id;
  // The level first: its tariffs then price nothing, and go together.
  if (!Supprimer(Niveau)) return false;
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifHebergement->SupprimerTarifsIdNiveau(id);
  return true;
}

void TTableTarifParPersonne::CreerNiveauDefaut() {
  auto n = std::make_unique<TTarifParPersonne>(this);
  n->SetPersonnes(2);
  Ajouter(true, std::move(n));
}

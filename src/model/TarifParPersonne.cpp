#include "model/TarifParPersonne.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/ComposantTarif.h"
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

TTarifParPersonne* TTableTarifParPersonne::CreerNiveauSaisi(int32_t N, TJour Date) {
  if (N <= 0 || NiveauDePersonnes(N)) {
    AfficherErreur(MessageNiveauPris);
    return nullptr;
  }
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) {
    TTarifParPersonne* n = CreerNiveau(N);
    if (n) n->Date = Date;
    return n;
  }
  TPatienceGuard patience("Vérification en cours", 0);
  TTableTarifCompose& tarifs = *b->TableTarifHebergement;
  TTableArticle* composants = tarifs.TableComposant;
  // The Ids given, put back with a refusal: the level was never there.
  const int32_t derniers[] = {DernierId, tarifs.DernierId, composants ? composants->DernierId : 0};
  // The level opens at the prices its persons pay now: its tariffs copy
  // those the climb of the levels gives them, evolutions included. Below
  // the smallest level or above the largest, they are made inactive: the
  // climb skips them and every night is priced as now, extra beds included
  // (an active copy would count the level's persons in its price, and
  // fewer extra beds); each is made active from a day with a new evolution
  // of its own. Between two levels, an inactive tariff would stop the climb
  // below the upper one: they are active, and the check below refuses the
  // level when a validated night would take it.
  const std::vector<TTableTarifCompose::TCopieNiveau> copies = tarifs.CopiesNiveau(N);
  const bool actifs = Nombre() == 0 || (N > NiveauSelonIndex(0)->Personnes() &&
                                        N < NiveauSelonIndexDecroissant(0)->Personnes());
  // The validated nights as kept, without the level: only the stays its
  // count may reach are walked again with it.
  TNuitsValideesGardees& nuits = b->NuitsValideesGardees();
  nuits.Rassembler();
  TTarifParPersonne* n = CreerNiveau(N);
  if (!n) return nullptr;
  tarifs.AjouterTarifsNiveau(n->Id, copies, actifs);
  n->Date = Date;
  const int32_t seuil = SeuilNiveau(n);
  const auto concernee = [seuil](const TNuitsValideesGardees::TSejourGarde& S) {
    return PersonnesDesAu(S.Nuits.Personnes, seuil);
  };
  // A stay out of date is walked without the level just before it is
  // tried with it (NuitsValideesGardees.h); its tariffs price nothing
  // while it is out.
  std::unique_ptr<TTarifParPersonne> retire;
  const bool inchangees = nuits.Inchangees(concernee, [&](bool Apres) {
    if (!Apres && !retire)
      retire = Extraire(n);
    else if (Apres && retire)
      AjouterAvecId(std::move(retire));
  });
  if (retire) AjouterAvecId(std::move(retire));
  if (!inchangees) {
    RetirerNiveau(n);
    DernierId = derniers[0];
    tarifs.DernierId = derniers[1];
    if (composants) composants->DernierId = derniers[2];
  }
  // With the level that prices no validated night otherwise, or without
  // it, every validated night is priced as kept.
  nuits.Confirmer();
  if (inchangees) return n;
  AfficherErreur(MessageNiveauFacture);
  return nullptr;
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
  // The validated nights as kept; only the stays the level's count may
  // reach are walked again without it.
  TNuitsValideesGardees& nuits = b->NuitsValideesGardees();
  const int32_t seuil = SeuilNiveau(Niveau);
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

int32_t TTableTarifParPersonne::SeuilNiveau(const TTarifParPersonne* Niveau) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || Position(Niveau, 0, false) == 0) return 0;
  const TTableTarifCompose& tarifs = *b->TableTarifHebergement;
  for (int i = 0; i < tarifs.Nombre(); ++i)
    if (!tarifs.TarifPosition(i)->Actif()) return 0;
  return Niveau->Personnes();
}

int32_t TTableTarifParPersonne::PersonnesLibres() const {
  int32_t n = 1;
  while (NiveauDePersonnes(n)) ++n;
  return n;
}

void TTableTarifParPersonne::RetirerNiveau(TTarifParPersonne*& Niveau) {
  const int32_t id = Niveau->Id;
  // The level first: its tariffs then price nothing, and go together.
  if (!Supprimer(Niveau)) return;
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifHebergement->SupprimerTarifsIdNiveau(id);
}

bool TTableTarifParPersonne::SupprimerNiveau(TTarifParPersonne*& Niveau) {
  if (!Niveau || ArticleParId(Niveau->Id) != Niveau) return false;
  if (NiveauSurFactureValidee(Niveau)) {
    AfficherErreur(MessageNiveauSurFactureValidee);
    return false;
  }
  RetirerNiveau(Niveau);
  return Niveau == nullptr;
}

void TTableTarifParPersonne::CreerNiveauDefaut() {
  auto n = std::make_unique<TTarifParPersonne>(this);
  n->SetPersonnes(2);
  Ajouter(true, std::move(n));
}

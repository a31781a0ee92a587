#include "model/TarifParPersonne.h"

#include <memory>

#include "LibKOVA/core/Horloge.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLecture = "WinTarifParPersonne : Erreur de lecture";
const char* const ErreurEcriture = "WinTarifParPersonne : Erreur d'écriture";

int ComparerPersonnes(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TTarifParPersonne*>(A)->Personnes,
                               static_cast<const TTarifParPersonne*>(B)->Personnes);
}

// Stays: a night of a stay that is not booked inside a stay package and
// whose invoice is not validated, with as many adults and children as the
// level's persons. Answered by the stays and their occupancy once they are
// built; until then no stay has a night.
bool NuitDeSejourAvecPersonnes(const TKOVABase&, int32_t) { return false; }
}  // namespace

TTarifParPersonne::TTarifParPersonne(TComposant* AOwner) : TKOVAArticle(AOwner), Date(Aujourdhui()) {}

TTableTarifParPersonne::TTableTarifParPersonne(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerPersonnes});
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerPersonnes(B, A); }});
}

int64_t TTableTarifParPersonne::TailleFlux() { return 8 + int64_t{TTarifParPersonne::TailleEnregistrement} * Nombre(); }

bool TTableTarifParPersonne::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  const bool ancien = VersionLueAnterieure(this, 4, 9, 8, 0);
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TJour premier = b ? b->PremierJour() : 0;
  // A level whose persons another level has is dropped without error.
  return flux_table::LireEnregistrements<TTarifParPersonne>(
      *this, F, Nombre,
      ancien ? TTarifParPersonne::TailleEnregistrementAncien : TTarifParPersonne::TailleEnregistrement, ErreurLecture,
      true, flux_table::TRefus::Ignorer, [ancien, premier](TFlux& Flux, TTarifParPersonne& N) {
        N.Id = Flux.LireInt32();
        N.Personnes = Flux.LireInt32();
        N.Date = ancien ? premier : Flux.LireInt32();
      });
}

bool TTableTarifParPersonne::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TTarifParPersonne>(*this, F, ErreurEcriture, true,
                                                              [](TFlux& Flux, TTarifParPersonne& N) {
                                                                Flux.EcrireInt32(N.Id);
                                                                Flux.EcrireInt32(N.Personnes);
                                                                Flux.EcrireInt32(N.Date);
                                                              });
}

TTarifParPersonne* TTableTarifParPersonne::NiveauDePersonnes(int32_t N) const {
  for (TKOVAArticle* a : Articles)
    if (static_cast<TTarifParPersonne*>(a)->Personnes == N) return static_cast<TTarifParPersonne*>(a);
  return nullptr;
}

TTarifParPersonne* TTableTarifParPersonne::NiveauPourPersonnes(int32_t N) const {
  for (TKOVAArticle* a : Tri(1)->Articles)
    if (static_cast<TTarifParPersonne*>(a)->Personnes <= N) return static_cast<TTarifParPersonne*>(a);
  return NiveauSelonIndex(0);
}

TTarifParPersonne* TTableTarifParPersonne::NiveauSuivant(const TTarifParPersonne* Niveau) const {
  const int p = Position(Niveau, 0, false);
  return p < 0 ? nullptr : NiveauSelonIndex(p + 1);
}

bool TTableTarifParPersonne::SetPersonnes(TTarifParPersonne* Niveau, int32_t N) {
  if (!Niveau || N <= 0) return false;
  if (Niveau->Personnes == N) return true;
  const bool selectionne = EstSelectionne(Niveau->Id);
  const int32_t ancien = Niveau->Personnes;
  if (!Extraire(Niveau)) return false;
  Niveau->Personnes = N;
  bool ok = AjouterAvecId(Niveau);
  if (!ok) {
    Niveau->Personnes = ancien;
    AjouterAvecId(Niveau);
  }
  if (selectionne) Selectionner(Niveau->Id);
  return ok;
}

bool TTableTarifParPersonne::NiveauUtilise(const TTarifParPersonne* Niveau) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Niveau && NuitDeSejourAvecPersonnes(*b, Niveau->Personnes);
}

TTarifParPersonne* TTableTarifParPersonne::CreerNiveau(int32_t N) {
  if (N <= 0) return nullptr;
  auto n = std::make_unique<TTarifParPersonne>(this);
  n->Personnes = N;
  if (const TKOVABase* b = KOVABaseProprietaire(this)) n->Date = b->PremierJour();
  TTarifParPersonne* p = n.get();
  if (!Ajouter(true, p)) return nullptr;
  n.release();
  return p;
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
  TKOVABase* b = KOVABaseProprietaire(this);
  if (b) b->TableTarifHebergement->SupprimerTarifsNiveau(Niveau->Personnes);
  if (!Supprimer(Niveau)) return false;
  // The only tariff of a group stays while its level exists: those go now.
  if (b) b->TableTarifHebergement->SupprimerTarifsIdNiveau(id);
  return true;
}

void TTableTarifParPersonne::CreerNiveauDefaut() {
  auto n = std::make_unique<TTarifParPersonne>(this);
  n->Personnes = 2;
  if (Ajouter(true, n.get())) n.release();
}

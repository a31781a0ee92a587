#include "sales/articles/AffForfait.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/RelationSejourForfait.h"

namespace {

template <class T>
int ComparerAffForfait(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// The one index of both tables: Cle1, Cle2 (ordinal), then the row's Id.
template <class TLigne>
void IndexerAffForfait(TTableArticle& Table) {
  auto L = [](const TKOVAArticle* A) { return static_cast<const TLigne*>(A); };
  Table.AjouterIndex(false,
                     {[L](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerAffForfait(L(A)->Cle1, L(B)->Cle1); },
                      [L](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerAffForfait(L(A)->Cle2, L(B)->Cle2); },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerAffForfait(A->Id, B->Id); }});
}

}  // namespace

// --- stay packages --------------------------------------------------------------------------------------

TForfaitSejour* TAffForfaitSejour::Forfait() const {
  return Base && Base->TableForfaitSejour ? Base->TableForfaitSejour->ForfaitParId(IdForfait) : nullptr;
}

uint8_t TAffForfaitSejour::Mode() const {
  const TForfaitSejour* F = Forfait();
  return F ? F->Tarification() : 0;
}

std::string TAffForfaitSejour::PrixTexte(TJour Jour) const {
  const TForfaitSejour* F = Forfait();
  return F ? F->PrixTexte(Jour) : std::string("0");
}

void TAffForfaitSejour::CalculerCles(int32_t TypeTri, TJour Jour) {
  const uint8_t M = Mode();
  const std::string Nom = MajusculesAZ(Libelle);
  switch (TypeTri) {
    case 1:
      Cle1 = M != 0 ? "1" : "0";
      Cle2 = Nom;
      break;
    case 2:
      Cle1 = M == 1 ? "0" : "1";
      Cle2 = Nom;
      break;
    case 3:
      Cle1 = CompleterZeros(PrixTexte(Jour), 8);
      Cle2 = Nom;
      break;
    default:
      Cle1 = Nom;
      Cle2 = std::to_string(M);
  }
}

TTableAffForfaitSejour::TTableAffForfaitSejour(TComposant* AOwner) : TTableArticle(AOwner, true) {
  IndexerAffForfait<TAffForfaitSejour>(*this);
}

TAffForfaitSejour* TTableAffForfaitSejour::AjouterForfait(const TForfaitSejour& Forfait, bool Utilise) {
  auto L = std::make_unique<TAffForfaitSejour>(this);
  L->Base = Base;
  L->IdForfait = Forfait.Id;
  L->Libelle = Forfait.Nom;
  L->Utilise = Utilise ? 1 : 0;
  L->CalculerCles(ColonneTri, JourTarif);
  return Ajouter(true, std::move(L));
}

void TTableAffForfaitSejour::Remplir() {
  Vider();
  if (!Base || !Base->TableForfaitSejour) return;
  const TTableForfaitSejour& Forfaits = *Base->TableForfaitSejour;
  const TTableRelationSejourForfait* Relations = Base->TableRelationSejourForfait.get();
  for (const TKOVAArticle* a : Forfaits.Articles) {
    const auto* F = static_cast<const TForfaitSejour*>(a);
    const bool Utilise = Relations && Relations->ForfaitUtilise(F->Id);
    if (TAffForfaitSejour* L = AjouterForfait(*F, Utilise); L && Forfaits.EstSelectionne(F->Id)) Selectionner(L->Id);
  }
}

void TTableAffForfaitSejour::SetTypeTri(int32_t Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  // The rows held, their keys set for the column and the index sorted once:
  // the order a fill in that column gives, each row keeping its Id and
  // selection, without reading the packages again.
  for (TKOVAArticle* a : Articles) static_cast<TAffForfaitSejour*>(a)->CalculerCles(ColonneTri, JourTarif);
  TrierIndex();
}

// --- service packages ------------------------------------------------------------------------------------

TForfaitPrestation* TAffForfaitPrestation::Forfait() const {
  return Base && Base->TableForfaitPrestation ? Base->TableForfaitPrestation->ForfaitParId(IdForfait) : nullptr;
}

std::string TAffForfaitPrestation::PrixTexte(TJour Jour) const {
  const TForfaitPrestation* F = Forfait();
  return F ? F->PrixTexte(Jour) : std::string("0");
}

TTableAffForfaitPrestation::TTableAffForfaitPrestation(TComposant* AOwner) : TTableArticle(AOwner, true) {
  IndexerAffForfait<TAffForfaitPrestation>(*this);
}

TAffForfaitPrestation* TTableAffForfaitPrestation::AjouterForfait(const TForfaitPrestation& Forfait, bool Utilise) {
  auto L = std::make_unique<TAffForfaitPrestation>(this);
  L->Base = Base;
  L->IdForfait = Forfait.Id;
  L->Libelle = Forfait.Nom;
  L->Cle1 = MajusculesAZ(Forfait.Nom);
  L->Utilise = Utilise ? 1 : 0;
  return Ajouter(true, std::move(L));
}

void TTableAffForfaitPrestation::Remplir() {
  Vider();
  if (!Base || !Base->TableForfaitPrestation) return;
  const TTableForfaitPrestation& Forfaits = *Base->TableForfaitPrestation;
  for (const TKOVAArticle* a : Forfaits.Articles) {
    const auto* F = static_cast<const TForfaitPrestation*>(a);
    if (TAffForfaitPrestation* L = AjouterForfait(*F, Forfaits.ForfaitUtilise(F)); L && Forfaits.EstSelectionne(F->Id))
      Selectionner(L->Id);
  }
}

void TTableAffForfaitPrestation::SetTypeTri(int32_t Colonne) {
  // The names' order whatever the column: the rows stay as they are.
  TypeTri = Colonne;
}

// --- deleting a selection ---------------------------------------------------------------------------------

std::string QuestionSuppressionPartielle(int k, int n, const char* Pluriel) {
  return std::to_string(k) + "/" + std::to_string(n) + Pluriel +
         " vont être supprimés.\r\nVoulez vous continuer ?";
}

int SupprimerSelectionArticles(TTableArticle& Table, const char* Pluriel,
                               const std::function<bool(TKOVAArticle*)>& Supprimer) {
  const int n = Table.NombreSelectionnes();
  if (n == 0) return 0;
  // The ids first: deleting changes the selection.
  std::vector<int32_t> Supprimables;
  for (int i = 0; i < n; ++i)
    if (TKOVAArticle* A = Table.ArticleSelectionne(i); A && Table.PeutSupprimer(A)) Supprimables.push_back(A->Id);
  const int k = static_cast<int>(Supprimables.size());
  if (k == 0) {
    AfficherInformation("Suppression impossible. Ces articles sont utilisés.");
    return 0;
  }
  const std::string Question =
      k == n ? std::string("Souhaitez vous supprimer la sélection ?") : QuestionSuppressionPartielle(k, n, Pluriel);
  if (!DemanderConfirmation(Question)) return 0;
  int Supprimes = 0;
  for (const int32_t Id : Supprimables)
    if (TKOVAArticle* A = Table.ArticleParId(Id); A && Supprimer(A)) ++Supprimes;
  return Supprimes;
}

int SupprimerForfaitsPrestationNonUtilises(TKOVABase& Base) {
  TTableForfaitPrestation& Forfaits = *Base.TableForfaitPrestation;
  std::vector<int32_t> NonUtilises;
  for (const TKOVAArticle* a : Forfaits.Articles)
    if (!Forfaits.ForfaitUtilise(static_cast<const TForfaitPrestation*>(a))) NonUtilises.push_back(a->Id);
  if (NonUtilises.empty()) {
    AfficherInformation("Suppression impossible.\n\rAucun forfait non utilisé.");
    return 0;
  }
  if (!DemanderConfirmation("Vous allez supprimer " + std::to_string(NonUtilises.size()) +
                            " forfaits non utilisé(s).\n\rVoulez vous continuer ?"))
    return 0;
  int Supprimes = 0;
  for (const int32_t Id : NonUtilises)
    if (TForfaitPrestation* F = Forfaits.ForfaitParId(Id); F && Forfaits.Supprimer(F)) ++Supprimes;
  if (Supprimes > 0) Base.SetModifie(true);
  return Supprimes;
}

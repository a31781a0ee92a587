/*
 * Fills the selection dialog's guest and package tables from the open base, and leads from a row
 * or an Id back to the stored guest or a package's price. Rows hold copied texts and an Id, so a
 * later change in the base shows only after the next Remplir. Guest rows are sorted on upper-cased
 * copies, and LigneHote must build its key the same way. Both package tables start with Commencer,
 * then pass their packages to AjouterForfait.
 */
#include "shell/AffSelection.h"

#include <algorithm>
#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "shell/AffReference.h"

namespace {

const TAffSelectionHote& H(const TKOVAArticle* A) { return *static_cast<const TAffSelectionHote*>(A); }

// Zero comes back only when all three texts are equal; LigneHote counts on this to find where a
// run of namesakes ends.
int ComparerNoms(const TKOVAArticle* A, const TKOVAArticle* B) {
  if (const int c = H(A).Nom.compare(H(B).Nom)) return Signe(c);
  if (const int c = H(A).Prenom.compare(H(B).Prenom)) return Signe(c);
  return Signe(H(A).Adresse1.compare(H(B).Adresse1));
}

// Compares instead of subtracting, since the difference of two distant 32-bit Ids could overflow.
int ComparerIdHote(const TKOVAArticle* A, const TKOVAArticle* B) {
  return H(A).IdHote < H(B).IdHote ? -1 : (H(A).IdHote > H(B).IdHote ? 1 : 0);
}

}  // namespace

// --- guests -----------------------------------------------------------------------------------------

TTableAffSelectionHote::TTableAffSelectionHote(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerNoms});
  AjouterIndex(true, {ComparerIdHote});
}

void TTableAffSelectionHote::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // In one sort: the guests are many.
  DebutChargement();
  for (TKOVAArticle* a : B->TableHote->Articles) {
    const auto* h = static_cast<THote*>(a);
    auto L = std::make_unique<TAffSelectionHote>(this);
    L->IdHote = h->Id;
    L->Nom = MajusculesAZ(h->Nom);
    L->Prenom = MajusculesAZ(h->Prenom);
    L->Adresse1 = MajusculesAZ(h->Adresse1);
    Ajouter(true, std::move(L));
  }
  FinChargement();
}

// Binary search in index 0, with a key made from the guest as stored now. If the row still carries
// another key, copied before the guest was changed, the result is nullptr.
TAffSelectionHote* TTableAffSelectionHote::LigneHote(const THote* Hote) const {
  if (!Hote) return nullptr;
  TAffSelectionHote Cle;
  Cle.Nom = MajusculesAZ(Hote->Nom);
  Cle.Prenom = MajusculesAZ(Hote->Prenom);
  Cle.Adresse1 = MajusculesAZ(Hote->Adresse1);
  const auto& v = Tri(0)->Articles;
  auto it = std::lower_bound(v.begin(), v.end(), &Cle,
                             [](const TKOVAArticle* a, const TKOVAArticle* b) { return ComparerNoms(a, b) < 0; });
  // Guests may share all three texts, so the Id decides: with two rows DUPONT JEAN at the same
  // address, Ids 4 and 9, a search for 9 steps over the row of 4 if it comes first.
  for (; it != v.end() && ComparerNoms(*it, &Cle) == 0; ++it)
    if (H(*it).IdHote == Hote->Id) return static_cast<TAffSelectionHote*>(*it);
  return nullptr;
}

THote* TTableAffSelectionHote::Hote(const TAffSelectionHote* Ligne) const {
  TKOVABase* B = BaseCourante();
  return B && Ligne ? B->TableHote->ChercherParId(Ligne->IdHote) : nullptr;
}

THote* PremierHoteApres(const TTableHote& Hotes, const std::string& Nom) {
  // The alphabetical index's own comparison (name, first name, address
  // lines, without regard to case) against a guest of that name alone: the
  // first guest not below it.
  auto Avant = [&Nom](const TKOVAArticle* a) {
    const auto& h = *static_cast<const THote*>(a);
    if (const int c = ComparerSansCasse(h.Nom, Nom)) return c < 0;
    // Equal names: the probe's empty first name and address come first.
    return false;
  };
  const auto& v = Hotes.Tri(TTableHote::IndexAlphabetique)->Articles;
  // With Durand, MARTIN Paul and Petit in the index, the name "Martin" gives true, false, false,
  // so the guest returned is MARTIN Paul.
  auto it = std::partition_point(v.begin(), v.end(), Avant);
  return it == v.end() ? nullptr : static_cast<THote*>(*it);
}

// --- packages -----------------------------------------------------------------------------------------

TTableSelectionForfait::TTableSelectionForfait(TComposant* AOwner, bool SansCasse) : TTableArticle(AOwner, true) {
  // Both indexes refuse equal names but differ on what is equal: "Spa" and "SPA" clash without
  // regard to case and only the first is kept, while the exact comparison keeps both.
  if (SansCasse)
    AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                   return Signe(ComparerSansCasse(static_cast<const TSelectionForfait*>(A)->Nom,
                                                  static_cast<const TSelectionForfait*>(B)->Nom));
                 }});
  else
    AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                   return Signe(static_cast<const TSelectionForfait*>(A)->Nom.compare(
                       static_cast<const TSelectionForfait*>(B)->Nom));
                 }});
}

int32_t TTableSelectionForfait::ForfaitChoisi() const {
  const TSelectionForfait* L = LigneSelectionnee(0);
  return L ? L->IdForfait : 0;
}

void TTableSelectionForfait::Commencer() {
  Vider();
  // The empty name sorts before any other, which keeps this row at the top.
  AjouterForfait(0, std::string(), false);
}

void TTableSelectionForfait::AjouterForfait(int32_t Id, const std::string& Nom, bool Selectionne) {
  auto L = NouvelleLigne();
  L->IdForfait = Id;
  L->Nom = Nom;
  // Ajouter gives nullptr when the index refuses the name, and there is then no row to select. The
  // selection goes by the row's own Id, not by the package's.
  if (TSelectionForfait* l = Ajouter(true, std::move(L)); l && Selectionne) Selectionner(l->Id);
}

int32_t PrixForfaitSejour(TKOVABase& Base, int32_t IdForfait, TJour Jour) {
  const TForfaitSejour* F = Base.TableForfaitSejour->ForfaitParId(IdForfait);
  return F ? F->PrixTTC(Jour) : 0;
}

bool ForfaitParNuit(TKOVABase& Base, int32_t IdForfait) {
  const TForfaitSejour* F = Base.TableForfaitSejour->ForfaitParId(IdForfait);
  return F && F->Tarification() == TForfaitSejour::ParNuit;
}

TTableSelectionForfaitSejour::TTableSelectionForfaitSejour(TComposant* AOwner)
    : TTableSelectionForfait(AOwner, false) {}

void TTableSelectionForfaitSejour::SetHebergement(const THebergement* Hebergement) {
  // Rempli tells a table never filled from one filled for no unit: without it, a first call with
  // nullptr would match the initial FHebergement and leave out even the row without package.
  if (Rempli && Hebergement == FHebergement) return;
  FHebergement = Hebergement;
  Remplir();
}

void TTableSelectionForfaitSejour::Remplir() {
  Commencer();
  Rempli = true;
  TKOVABase* B = BaseCourante();
  if (!B || !FHebergement) return;
  const TTableForfaitSejour& T = *B->TableForfaitSejour;
  for (int32_t Id : FHebergement->Forfaits.Valeurs)
    if (const TForfaitSejour* F = T.ForfaitParId(Id)) AjouterForfait(F->Id, F->Nom, T.EstSelectionne(F->Id));
}

std::vector<TForfaitPrestationListe> ForfaitsDePrestation(TKOVABase&, const TPrestation*) { return {}; }

int32_t PrixForfaitPrestation(TKOVABase&, int32_t, TJour) { return 0; }

TTableSelectionForfaitPrestation::TTableSelectionForfaitPrestation(TComposant* AOwner)
    : TTableSelectionForfait(AOwner, true) {}

// As in SetHebergement, the first call fills the table even for nullptr.
void TTableSelectionForfaitPrestation::SetPrestation(const TPrestation* Prestation) {
  if (Rempli && Prestation == FPrestation) return;
  FPrestation = Prestation;
  Remplir();
}

void TTableSelectionForfaitPrestation::Remplir() {
  Commencer();
  Rempli = true;
  TKOVABase* B = BaseCourante();
  if (!B) return;
  for (const TForfaitPrestationListe& F : ForfaitsDePrestation(*B, FPrestation))
    AjouterForfait(F.IdForfait, F.Nom, F.Selectionne);
}

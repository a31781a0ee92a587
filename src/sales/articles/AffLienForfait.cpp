/*
 * Pairs each accommodation unit, or each service, with the package on show, and switches the link
 * between the two. A new package refills the table from the base, while a new sort column only
 * recomputes the two text keys of the rows held and sorts the index again. The Prestation flag
 * decides which model table and which package pointer both the fill and the switch use, so Base
 * and Prestation have to be set before a fill; setting them triggers none.
 */
#include "sales/articles/AffLienForfait.h"

#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"

namespace {

// Built on operator< alone, so the same function serves the text keys and the numeric Ids.
template <class T>
int ComparerAffLien(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

}  // namespace

bool TAffLienForfait::Basculer(uint8_t Nouveau) {
  // Nouveau is reduced to 0 or 1 before the comparison, as Lie holds nothing else: a value of 5 on
  // a linked row counts as 1 and changes nothing.
  if ((Nouveau ? 1 : 0) == Lie || !Liste || !Liste->Base) return false;
  TKOVABase& B = *Liste->Base;
  bool Change = false;
  if (Liste->Prestation) {
    TPrestation* P = B.TablePrestation->PrestationParId(IdArticle);
    const TForfaitPrestation* F = Liste->ForfaitPrestation;
    if (!P || !F) return false;
    Change = Nouveau ? P->AjouterForfait(F) : P->RetirerForfait(F);
  } else {
    THebergement* H = B.TableHebergement->ChercherParId(IdArticle);
    const TForfaitSejour* F = Liste->ForfaitSejour;
    if (!H || !F) return false;
    Change = Nouveau ? H->AjouterForfait(F) : H->RetirerForfait(F);
  }
  if (Change) B.SetModifie(false);
  return Change;
}

TTableAffLienForfait::TTableAffLienForfait(TComposant* AOwner) : TTableArticle(AOwner, true) {
  auto L = [](const TKOVAArticle* A) { return static_cast<const TAffLienForfait*>(A); };
  // The row's Id comes last, so that two units with the same name and the same flag still have a
  // fixed order.
  AjouterIndex(false,
               {[L](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerAffLien(L(A)->Cle1, L(B)->Cle1); },
                [L](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerAffLien(L(A)->Cle2, L(B)->Cle2); },
                [](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerAffLien(A->Id, B->Id); }});
}

void TTableAffLienForfait::SetTypeTri(int32_t Colonne) {
  if (Colonne == TypeTri) return;
  TypeTri = Colonne;
  // The rows held, their keys set for the column and the index sorted once:
  // the order a fill in that column gives, without reading the units (the
  // services) again.
  for (TKOVAArticle* a : Articles) CalculerCles(*static_cast<TAffLienForfait*>(a));
  TrierIndex();
}

void TTableAffLienForfait::CalculerCles(TAffLienForfait& L) const {
  const std::string Drapeau = L.Lie ? "1" : "0";
  // On "Lié" the units not linked come first; else the names as written
  // (upper-case letters before lower-case ones).
  L.Cle1 = TypeTri >= 2 ? Drapeau : L.Libelle;
  L.Cle2 = TypeTri >= 2 ? L.Libelle : Drapeau;
}

void TTableAffLienForfait::SetForfaitSejour(TForfaitSejour* Forfait) {
  // The test is on the pointer: setting the same package again does not show links changed since,
  // which takes a call to Remplir.
  if (Forfait == ForfaitSejour) return;
  ForfaitSejour = Forfait;
  Remplir();
}

void TTableAffLienForfait::SetForfaitPrestation(TForfaitPrestation* Forfait) {
  if (Forfait == ForfaitPrestation) return;
  ForfaitPrestation = Forfait;
  Remplir();
}

TAffLienForfait* TTableAffLienForfait::AjouterLigne(int32_t Id, bool Lie, const std::string& Nom, int32_t Couleur) {
  auto L = std::make_unique<TAffLienForfait>(this);
  L->Liste = this;
  L->IdArticle = Id;
  L->Lie = Lie ? 1 : 0;
  L->Libelle = Nom;
  L->Couleur = Couleur;
  // The keys are set before the row is handed over, because the table's index compares them.
  CalculerCles(*L);
  return Ajouter(true, std::move(L));
}

void TTableAffLienForfait::AjouterHebergement(int32_t Id, bool Lie, const std::string& Nom, int32_t Couleur) {
  AjouterLigne(Id, Lie, Nom, Couleur);
}

void TTableAffLienForfait::AjouterPrestation(int32_t Id, bool Lie, const std::string& Nom, int32_t Couleur) {
  AjouterLigne(Id, Lie, Nom, Couleur);
}

void TTableAffLienForfait::Remplir() {
  // Emptied before Base is tested, so a table without a base ends up with no rows rather than old
  // ones.
  Vider();
  if (!Base) return;
  if (Prestation) {
    for (const TKOVAArticle* a : Base->TablePrestation->Articles) {
      const auto* P = static_cast<const TPrestation*>(a);
      AjouterPrestation(P->Id, ForfaitPrestation && P->OffreForfait(ForfaitPrestation), P->Nom, P->Couleur);
    }
  } else {
    for (const TKOVAArticle* a : Base->TableHebergement->Articles) {
      const auto* H = static_cast<const THebergement*>(a);
      AjouterHebergement(H->Id, ForfaitSejour && H->AvecForfait(ForfaitSejour), H->Nom, H->Couleur);
    }
  }
}

/*
 * Lists gift boxes under their partners and carries a choice back to the base.
 * CoffretsDesPartenaires copies partners and boxes out of the base, Remplir turns them into
 * heading and box rows sorted by one combined key, CoffretsSelectionnes gives the Ids of the
 * chosen boxes, and SelectionnerCoffrets makes such Ids the stored selection.
 */
#include "shell/AffCoffret.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"

std::vector<TPartenaireCoffrets> CoffretsDesPartenaires(TKOVABase& Base) {
  std::vector<TPartenaireCoffrets> Partenaires;
  if (!Base.TablePartenaireCFR || !Base.TableCoffretCadeau) return Partenaires;
  for (TKOVAArticle* A : Base.TablePartenaireCFR->Articles) {
    const auto* P = static_cast<const TPartenaire*>(A);
    TPartenaireCoffrets Ligne;
    Ligne.Nom = P->Nom;
    // The lambda captures nothing, so the list to fill travels through the untyped parameter; the
    // cast inside must stay in step with the type of Ligne.Coffrets.
    Base.TableCoffretCadeau->PourChaqueDePartenaire(P->Id, &Ligne.Coffrets, [](void*, TKOVAArticle* C, void* Param) {
      const auto* Coffret = static_cast<const TCoffretCadeau*>(C);
      static_cast<std::vector<TCoffretListe>*>(Param)->push_back({Coffret->Id, Coffret->Nom, Coffret->Valeur()});
      return false;
    });
    Partenaires.push_back(std::move(Ligne));
  }
  return Partenaires;
}

void SelectionnerCoffrets(TKOVABase& Base, const std::vector<int32_t>& IdCoffrets) {
  if (!Base.TableCoffretCadeau) return;
  // Emptied first, so that the new choice replaces the old one; an empty list leaves no gift box
  // selected.
  Base.TableCoffretCadeau->ViderSelection();
  for (int32_t Id : IdCoffrets) Base.TableCoffretCadeau->Selectionner(Id);
}

TTableAffSelectionCoffret::TTableAffSelectionCoffret(TComposant* AOwner) : TTableAffReference(AOwner) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const int c = static_cast<const TAffSelectionCoffret*>(A)->CleTri.compare(
                     static_cast<const TAffSelectionCoffret*>(B)->CleTri);
                 return c < 0 ? -1 : (c > 0 ? 1 : 0);
               }});
}

void TTableAffSelectionCoffret::Remplir() {
  TKOVABase* B = BaseCourante();
  Remplir(B ? CoffretsDesPartenaires(*B) : std::vector<TPartenaireCoffrets>{});
}

void TTableAffSelectionCoffret::Remplir(const std::vector<TPartenaireCoffrets>& Partenaires) {
  Vider();
  // The two names side by side, the partner's held to its full width and
  // closed by a byte below every letter, so that "AB" + "C" and "A" + "BC"
  // never meet and a heading comes before its boxes.
  auto Cle = [](const std::string& Partenaire, const std::string& Coffret) {
    std::string p = MajusculesAZ(Partenaire);
    // "AB" becomes two letters and 49 zero bytes, and the box's name starts at index 51. A
    // heading's key ends there, and a text sorts before a longer one that begins with it.
    p.resize(51, '\0');
    return p + MajusculesAZ(Coffret);
  };
  for (const TPartenaireCoffrets& P : Partenaires) {
    auto Titre = std::make_unique<TAffSelectionCoffret>(this);
    Titre->Partenaire = 1;
    Titre->NomPartenaire = P.Nom;
    Titre->CleTri = Cle(P.Nom, "");
    AjouterLigne(std::move(Titre), false);
    for (const TCoffretListe& C : P.Coffrets) {
      auto L = std::make_unique<TAffSelectionCoffret>(this);
      L->Montant = C.Montant;
      L->IdCoffret = C.IdCoffret;
      L->NomCoffret = C.Nom;
      L->NomPartenaire = P.Nom;
      L->TexteMontant = FormaterMontant(C.Montant);
      L->CleTri = Cle(P.Nom, C.Nom);
      AjouterLigne(std::move(L), false);
    }
  }
}

bool TTableAffSelectionCoffret::SelectionContientPartenaire() const {
  // Selected rows are numbered from 0, and a null ends the walk.
  for (int i = 0; LigneSelectionnee(i); ++i)
    if (LigneSelectionnee(i)->Partenaire) return true;
  return false;
}

int TTableAffSelectionCoffret::Position(const TAffSelectionCoffret* Ligne) const {
  // The class is named because this method hides the inherited ones called Position.
  return TTableArticle::Position(Ligne, IndexCourant, false);
}

std::vector<int32_t> TTableAffSelectionCoffret::CoffretsSelectionnes() const {
  std::vector<int32_t> Ids;
  // The selection is tested with the row's own Id, but the answer is given in stored gift-box Ids.
  for (int p = 0; const TAffSelectionCoffret* L = Ligne(p); ++p)
    if (!L->Partenaire && EstSelectionne(L->Id)) Ids.push_back(L->IdCoffret);
  return Ids;
}

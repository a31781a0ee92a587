/*
 * Copies the open base's bank accounts, bank statements and VAT statements into display rows. Each
 * fill empties its table, walks the stored articles and carries their selection over. A row keeps
 * the Id of its article and looks it up again at each call, so one that has gone gives an empty
 * text or leaves the base unwritten. Edits made on a statement row are passed on to the stored
 * statement.
 */
#include "shell/AffBancaire.h"

#include <memory>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"

namespace {

// The row type is a parameter because each statement row class declares its own Debut. Comparing
// instead of subtracting avoids any overflow between distant days.
template <class TLigne>
int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TJour a = static_cast<const TLigne*>(A)->Debut, b = static_cast<const TLigne*>(B)->Debut;
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// --- bank accounts ------------------------------------------------------------------------------------

TCompteBancaire* TAffCompteBancaire::CompteBancaire() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableCompteBancaire->ChercherParId(IdCompteBancaire) : nullptr;
}

std::string TAffCompteBancaire::GetCode() const {
  const TCompteBancaire* C = CompteBancaire();
  return C ? Couper(C->Numero, TCompteBancaire::LongueurNumero) : std::string();
}

std::string TAffCompteBancaire::GetLibelle() const {
  const TCompteBancaire* C = CompteBancaire();
  return C ? Couper(C->Nom, TCompteBancaire::LongueurNom) : std::string();
}

std::string TAffCompteBancaire::CodeCompte() const {
  const TCompteBancaire* C = CompteBancaire();
  // Goes from the row's Id to the stored bank account, then to its account of the chart; a break
  // at either step gives an empty text. The three methods below work the same way.
  const TCompte* Compte = C ? C->Compte() : nullptr;
  return Compte ? Compte->Numero : std::string();
}

std::string TAffCompteBancaire::LibelleCompte() const {
  const TCompteBancaire* C = CompteBancaire();
  const TCompte* Compte = C ? C->Compte() : nullptr;
  return Compte ? Compte->Libelle : std::string();
}

std::string TAffCompteBancaire::CodeJournal() const {
  const TCompteBancaire* C = CompteBancaire();
  const TJournal* J = C ? C->Journal() : nullptr;
  return J ? J->Code : std::string();
}

std::string TAffCompteBancaire::LibelleJournal() const {
  const TCompteBancaire* C = CompteBancaire();
  const TJournal* J = C ? C->Journal() : nullptr;
  return J ? J->Nom : std::string();
}

TTableAffCompteBancaire::TTableAffCompteBancaire(TComposant* AOwner) : TTableAffReference(AOwner) {
  // Equal keys are allowed, so two bank accounts whose numbers differ only in case both keep their
  // rows.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return Signe(static_cast<const TAffCompteBancaire*>(A)->CleTri.compare(
                     static_cast<const TAffCompteBancaire*>(B)->CleTri));
               }});
}

void TTableAffCompteBancaire::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  const TTableCompteBancaire& T = *B->TableCompteBancaire;
  for (TKOVAArticle* a : T.Articles) {
    const auto* c = static_cast<TCompteBancaire*>(a);
    auto L = std::make_unique<TAffCompteBancaire>(this);
    L->IdCompteBancaire = c->Id;
    L->Utilise = T.EstUtilise(c) ? 1 : 0;
    std::string Cle = MajusculesAZ(c->Numero);
    // "2" becomes ten spaces and "2", "10" nine spaces and "10"; a space sorts below a digit, so 2
    // comes first. A number of 11 characters or more is left as it is.
    if (Cle.size() < 11) Cle.insert(0, 11 - Cle.size(), ' ');
    L->CleTri = std::move(Cle);
    AjouterLigne(std::move(L), T.EstSelectionne(c->Id));
  }
}

// --- bank statements ----------------------------------------------------------------------------------

TReleveBancaire* TAffReleveBancaire::Releve() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableReleveBancaire->ChercherParId(IdReleve) : nullptr;
}

void TAffReleveBancaire::SetPointe(bool APointe) {
  // The stored flag is toggled below, not set, so a call that changes nothing must stop here:
  // otherwise checking a checked statement would uncheck it in the base.
  if ((Pointe != 0) == APointe) return;
  Pointe = APointe ? 1 : 0;
  // A statement found means that a base is open, so BaseCourante() needs no test of its own.
  if (TReleveBancaire* R = Releve()) BaseCourante()->TableReleveBancaire->BasculerPointage(R);
}

TTableAffReleveBancaire::TTableAffReleveBancaire(TComposant* AOwner) : TTableAffReference(AOwner) {
  AjouterIndex(false, {ComparerDebut<TAffReleveBancaire>});
}

void TTableAffReleveBancaire::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableReleveBancaire& T = *B->TableReleveBancaire;
  // The list opens on a statement of the bank account shown: today's
  // when the selected one is another account's, found and never made (the
  // list may be left by Annuler: nothing is written before the user's
  // word).
  T.SelectionnerReleveDuJour();
  // The first selected bank account decides which statements are listed; with none selected the
  // table stays empty.
  const TCompteBancaire* Compte = B->TableCompteBancaire->CompteBancaireSelectionne(0);
  if (!Compte) return;
  for (TKOVAArticle* a : T.Articles) {
    const auto* r = static_cast<TReleveBancaire*>(a);
    if (r->IdCompteBancaire != Compte->Id) continue;
    auto L = std::make_unique<TAffReleveBancaire>(this);
    L->IdReleve = r->Id;
    L->Fin = r->Fin;
    L->Debut = r->Debut;
    L->Pointe = r->Pointe;
    L->Utilise = r->EstUtilise() ? 1 : 0;
    L->Libelle = r->Libelle;
    // The selection is read row by row here, which is why today's statement has to be selected
    // before the loop.
    AjouterLigne(std::move(L), T.EstSelectionne(r->Id));
  }
}

// --- VAT statements -----------------------------------------------------------------------------------

TReleveTVA* TAffReleveTVA::Releve() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableReleveTVA->ChercherParId(IdReleve) : nullptr;
}

bool TAffReleveTVA::SetLibelle(const std::string& ALibelle) {
  TReleveTVA* R = Releve();
  // The stored statement decides first. The row then copies back what was stored, and keeps its
  // old text when the new one is refused or the statement has gone.
  if (!R || !R->SetLibelle(ALibelle)) return false;
  Libelle = R->Libelle;
  return true;
}

bool TAffReleveTVA::SetCode(const std::string& ACode) {
  TReleveTVA* R = Releve();
  // What the row calls Code is the stored statement's LibelleCourt.
  if (!R || !R->SetLibelleCourt(ACode)) return false;
  Code = R->LibelleCourt;
  return true;
}

void TAffReleveTVA::SetPointe(bool APointe) {
  // Any non-zero mark counts as checked. Unlike the bank statement's flag, the value itself is
  // written to the stored statement, as 0 or 1, so nothing depends on what the base held before.
  if ((Drapeau != 0) == APointe) return;
  Drapeau = APointe ? 1 : 0;
  if (TReleveTVA* R = Releve()) R->Drapeau = Drapeau;
}

TTableAffReleveTVA::TTableAffReleveTVA(TComposant* AOwner) : TTableAffReference(AOwner) {
  AjouterIndex(false, {ComparerDebut<TAffReleveTVA>});
}

void TTableAffReleveTVA::Remplir() {
  Vider();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableReleveTVA& T = *B->TableReleveTVA;
  // Today's statement shown selected when none is and it exists: the list
  // may be left by Annuler, nothing is made before the user's word.
  T.SelectionnerReleveDuJour();
  for (TKOVAArticle* a : T.Articles) {
    const auto* r = static_cast<TReleveTVA*>(a);
    auto L = std::make_unique<TAffReleveTVA>(this);
    L->IdReleve = r->Id;
    L->Fin = r->Fin;
    L->Debut = r->Debut;
    L->Libelle = r->Libelle;
    L->Code = r->LibelleCourt;
    // The answer is inverted and taken once, at the fill: 1 means that the stored table refused
    // the deletion at that time.
    L->NonSupprimable = T.PeutSupprimerReleve(r) ? 0 : 1;
    L->Drapeau = r->Drapeau;
    AjouterLigne(std::move(L), T.EstSelectionne(r->Id));
  }
}

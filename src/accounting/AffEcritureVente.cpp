/*
 * Lists the accounting entries derived from one sale and turns each line's Ids into the texts of
 * its cells. SetVente and SetExercice call Generer when their value changes, and Generer replaces
 * all the rows with fresh copies of the model's lines. Accounts, journals and VAT rates are looked
 * up at each read through Base, so the rows hold no pointer to them. Account and journal texts are
 * converted from Windows-1252 to UTF-8 on the way out.
 */
#include "accounting/AffEcritureVente.h"

#include <memory>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/TVA.h"
#include "model/livres/EcritureGeneree.h"

// A row outside a table also falls back on the current base.
const TKOVABase* TAffEcritureVente::Base() const {
  const auto* T = static_cast<const TTableAffEcritureVente*>(TableProprietaire());
  return T && T->BaseEcritures ? T->BaseEcritures : BaseCourante();
}

const TCompte* TAffEcritureVente::Compte() const {
  const TKOVABase* B = Base();
  return B && Ligne.IdCompte ? B->TableCompte->ChercherParId(Ligne.IdCompte) : nullptr;
}

// Restricted to account lines, since headers and totals may have no account without anything being
// missing.
bool TAffEcritureVente::CompteManquant() const { return Ligne.Genre == TEcritureGeneree::GenreCompte && !Compte(); }

std::string TAffEcritureVente::NumeroCompte() const {
  const TCompte* C = Compte();
  return C ? Cp1252VersUtf8(C->Numero) : std::string();
}

std::string TAffEcritureVente::LibelleCompte() const {
  // Tested first, otherwise a missing account would give the same empty text as a line that needs
  // none.
  if (CompteManquant()) return TexteCompteManquant;
  const TCompte* C = Compte();
  return C ? Cp1252VersUtf8(C->Libelle) : std::string();
}

std::string TAffEcritureVente::CodeJournal() const {
  const TKOVABase* B = Base();
  const TJournal* J = B && Ligne.IdJournal ? B->TableJournaux->ChercherParId(Ligne.IdJournal) : nullptr;
  return J ? Cp1252VersUtf8(J->Code) : std::string();
}

std::string TAffEcritureVente::NomJournal() const {
  const TKOVABase* B = Base();
  const TJournal* J = B && Ligne.IdJournal ? B->TableJournaux->ChercherParId(Ligne.IdJournal) : nullptr;
  return J ? Cp1252VersUtf8(J->Nom) : std::string();
}

std::string TAffEcritureVente::TexteTVA() const {
  const TKOVABase* B = Base();
  const TTVA* T = B && Ligne.IdTVA ? B->TableTVA->ChercherParId(Ligne.IdTVA) : nullptr;
  return T ? FormaterMontant(T->Taux()) + "%" : std::string();
}

std::string TAffEcritureVente::TexteMontant(int32_t Montant) { return TexteMontantEcriture(Montant); }
std::string TAffEcritureVente::TexteDebit() const { return TexteMontant(Ligne.Debit); }
std::string TAffEcritureVente::TexteCredit() const { return TexteMontant(Ligne.Credit); }

void TTableAffEcritureVente::SetVente(TVente* AVente) {
  // Passing the sale already held does nothing, so after a change inside that sale the caller has
  // to call Generer itself.
  if (!AVente || AVente == Vente) return;
  Vente = AVente;
  Generer();
}

void TTableAffEcritureVente::SetExercice(const TExercice* AExercice) {
  // Unlike SetVente, nullptr is a real value here and lifts the restriction to one year.
  if (AExercice == Exercice) return;
  Exercice = AExercice;
  Generer();
}

void TTableAffEcritureVente::Generer() {
  // Emptying comes before the test on Vente, so a table without sale ends up empty; that call is
  // counted too.
  Vider();
  ++NombreGenerations;
  if (!Vente) return;
  for (const TLigneEcriture& L : TTableEcritureVente::LignesVente(*Vente, Exercice)) {
    auto A = std::make_unique<TAffEcritureVente>(this);
    A->Ligne = L;
    Ajouter(true, std::move(A));
  }
}

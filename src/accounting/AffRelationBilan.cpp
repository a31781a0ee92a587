/*
 * Fills each balance sheet row from its stored link: debits and credits summed over the account
 * and its sub-accounts, and the link's depreciation for the current fiscal year. Value and net are
 * worked out from these on each call, and the table adds them to its totals or takes them out. A
 * row keeps the link's Id, not a pointer, and looks the link up again in the current base when it
 * is needed.
 */
#include "accounting/AffRelationBilan.h"

#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/DataBilan.h"

int64_t TAffRelationBilan::Valeur() const {
  const TRelationCompteBilan* l = Lien();
  // A link that is gone counts as an asset. With debit 1000 and credit 4000, a liabilities heading
  // gives 3000 and an assets heading gives -3000.
  const bool passif = l && l->CoteRubrique() == 1;
  return passif ? Credit - Debit : Debit - Credit;
}

int64_t TAffRelationBilan::Net() const { return Valeur() - Amortissement; }

TRelationCompteBilan* TAffRelationBilan::Lien() const {
  const TKOVABase* b = BaseCourante();
  return b ? b->TableRelationCompteBilan->ChercherParId(IdLien) : nullptr;
}

TRelationCompteRubrique* TAffRelationBilan::LienRubrique() const { return Lien(); }

void TAffRelationBilan::Vider() { IdLien = Amortissement = Debit = Credit = 0; }

void TAffRelationBilan::SetLien(const TRelationCompteBilan* ALien) {
  // Cleared first, so the early returns below leave zero amounts; an account of another kind keeps
  // just the link's Id.
  Vider();
  if (!ALien) return;
  IdLien = ALien->Id;
  const TCompte* c = ALien->Compte();
  TKOVABase* b = BaseCourante();
  if (!c || !b || !(c->EstCompteBilan() || c->EstCompteSpecial())) return;
  const TExercice* e = b->ExerciceCourant();
  if (!e) return;
  // The sums are reached through the owning table, so the row must already belong to it. Without
  // Comptes, debit and credit stay 0 but the depreciation is still read.
  const auto* t = dynamic_cast<const TTableAffRelationBilan*>(TableProprietaire());
  const TTableBilanCompte* comptes = t ? t->Comptes : nullptr;
  int64_t debit = 0, credit = 0;
  if (comptes)
    for (const TCompte* s : CompteEtSousComptes(*b->TableCompte, c))
      if (const TBilanCompte* r = comptes->Chercher(s->Id, e->Id)) {
        debit += r->Debit;
        credit += r->Credit;
      }
  Debit = debit;
  Credit = credit;
  Amortissement = ALien->Amortissement(e->Id);
}

void TAffRelationBilan::SetAmortissement(int32_t Montant) {
  if (Montant == Amortissement) return;
  Amortissement = Montant;
  TKOVABase* b = BaseCourante();
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  if (TRelationCompteBilan* l = Lien(); l && e) l->SetAmortissement(e->Id, Montant);
}

TTableRelationCompteRubrique& TTableAffRelationBilan::TableLiens(const TKOVABase& Base) const {
  return *Base.TableRelationCompteBilan;
}

void TTableAffRelationBilan::LireLien(TAffRelationEtat& Ligne, const TRelationCompteRubrique& Lien) {
  // The casts hold because NouvelleLigne makes this table's rows and TableLiens supplies links of
  // the same statement.
  static_cast<TAffRelationBilan&>(Ligne).SetLien(&static_cast<const TRelationCompteBilan&>(Lien));
}

void TTableAffRelationBilan::RemettreTotaux() { TotalValeur = TotalNet = TotalAmortissement = 0; }

void TTableAffRelationBilan::Compter(const TAffRelationEtat& Ligne, int Signe) {
  const auto& l = static_cast<const TAffRelationBilan&>(Ligne);
  TotalValeur += Signe * l.Valeur();
  // Widened before the product, since negating the lowest int32_t would overflow an int.
  TotalAmortissement += int64_t{Signe} * l.Amortissement;
  TotalNet += Signe * l.Net();
}

TAffRelationBilan* TTableAffRelationBilan::AjouterLigne(const TRelationCompteBilan& Lien) {
  return static_cast<TAffRelationBilan*>(AjouterLigneEtat(Lien));
}

std::string TexteColonneRelationBilan(const TAffRelationBilan& Ligne, int Colonne) {
  switch (Colonne) {
    case 0: return TexteUnites(Ligne.Valeur());
    case 1: return TexteUnites(Ligne.Amortissement);
    default: return TexteUnites(Ligne.Net());
  }
}

std::string TexteTotalRelationBilan(const TTableAffRelationBilan& Table, int Colonne) {
  switch (Colonne) {
    case 0: return TexteUnites(Table.TotalValeur);
    case 1: return TexteUnites(Table.TotalAmortissement);
    default: return TexteUnites(Table.TotalNet);
  }
}

/*
 * Fills the lists of fee kinds and of one kind's dated amounts, and carries out the commands that
 * create, change and delete both in the base. Rows are copies that keep the record's Id, and Frais
 * and Commission look the record up again at each call. The commands change the base and not the
 * rows, so a list shows their effect only after another Remplir. PreparerSuppressionFrais works on
 * the base's selection, which ReporterSelection sets from the rows; it must therefore run first
 * when the user has changed the selection in the list.
 */
#include "accounting/AffFraisGeneraux.h"

#include <algorithm>
#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Commission.h"
#include "model/FluxTable.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"

namespace {

// Only A to Z lose their case; accented letters keep their own codes, so "Été" comes after "Zone".
int ComparerLibellesAffFraisGeneraux(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int c = MajusculesAZ(static_cast<const TAffFrais*>(A)->Libelle)
                    .compare(MajusculesAZ(static_cast<const TAffFrais*>(B)->Libelle));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ComparerJoursAffFraisGeneraux(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TJour a = static_cast<const TAffMontantFrais*>(A)->Jour, b = static_cast<const TAffMontantFrais*>(B)->Jour;
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The label as the dialogs and the grid's editor hand it, trimmed.
std::string LibelleSaisiAffFraisGeneraux(const std::string& Texte) { return Rogner(Texte); }
// The model's answer to a label: a refusal it has not told is a label
// another kind has.
TIssueFrais IssueLibelle(TEcritureTexte Reponse) {
  // The order of the tests matters: RefusDit separates the two refusals and means nothing for a
  // success.
  return Reponse ? TIssueFrais::Fait : Reponse.RefusDit ? TIssueFrais::TropLong : TIssueFrais::NomPris;
}

}  // namespace

// --- the kinds' list -------------------------------------------------------------------------------

TFraisGeneraux* TAffFrais::Frais() const {
  // The cast yields nullptr for a row that has no table or sits in one of another type, and so
  // does a table not filled yet.
  const auto* T = dynamic_cast<const TTableAffFrais*>(TableProprietaire());
  return T && T->Source ? T->Source->TableFraisGeneraux->FraisParId(IdFrais) : nullptr;
}

TTableAffFrais::TTableAffFrais(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerLibellesAffFraisGeneraux});
}

void TTableAffFrais::Remplir(TKOVABase& Base) {
  Vider();
  Source = &Base;
  const TTableFraisGeneraux& Kinds = *Base.TableFraisGeneraux;
  for (int i = 0; i < Kinds.Nombre(); ++i) {
    const TFraisGeneraux* F = Kinds.Frais(i);
    auto L = std::make_unique<TAffFrais>(this);
    L->IdFrais = F->Id;
    L->Libelle = F->Libelle;
    // The flag is the reverse of the model's answer: 1 means used, which blocks deletion.
    L->Utilise = F->NonUtilise() ? 0 : 1;
    L->Automatique = F->Automatique ? 1 : 0;
    L->TexteBase = F->LibelleBase();
    // Two Ids are at play: the kind's Id is looked up in the base's selection, while the row's own
    // Id is the one selected here.
    if (TAffFrais* Garde = Ajouter(true, std::move(L)); Garde && Kinds.EstSelectionne(F->Id)) Selectionner(Garde->Id);
  }
}

// Replaces the base's selection instead of adding to it. Kinds deleted since the last fill are
// skipped, and a table never filled leaves the selection alone.
void TTableAffFrais::ReporterSelection() const {
  if (!Source) return;
  TTableFraisGeneraux& Kinds = *Source->TableFraisGeneraux;
  Kinds.ViderSelection();
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (const auto* L = static_cast<const TAffFrais*>(ArticleSelectionne(i)); L && Kinds.FraisParId(L->IdFrais))
      Kinds.Selectionner(L->IdFrais);
}

// --- the amounts of one kind ----------------------------------------------------------------------

TCommission* TAffMontantFrais::Commission() const {
  const auto* T = dynamic_cast<const TTableAffMontantFrais*>(TableProprietaire());
  if (!T || !T->Source || IdCommission <= 0) return nullptr;
  return T->Source->TableCommissionFrais->CommissionParId(IdCommission);
}

TTableAffMontantFrais::TTableAffMontantFrais(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerJoursAffFraisGeneraux});
}

void TTableAffMontantFrais::Remplir(TKOVABase& Base, int32_t AIdFrais) {
  Vider();
  Source = &Base;
  IdFrais = AIdFrais;
  TTableCommissionFrais& Valeurs = *Base.TableCommissionFrais;
  std::vector<TKOVAArticle*> Liste;
  // Gathers the kind's amounts into Liste first; the rows are then built from that list.
  Valeurs.PourChaqueDeCle(IdFrais, &Liste, AjouterArticleListe, nullptr);
  for (const TKOVAArticle* A : Liste) {
    const auto* C = static_cast<const TCommission*>(A);
    auto L = std::make_unique<TAffMontantFrais>(this);
    L->Jour = C->Debut;
    L->IdCommission = C->Id;
    L->TexteJour = DateCourte(C->Debut);
    L->TexteFixe = C->MontantTexte();
    L->TexteTaux = C->TauxTexte() + "%";
    if (TAffMontantFrais* Garde = Ajouter(true, std::move(L)); Garde && Valeurs.EstSelectionne(C->Id))
      Selectionner(Garde->Id);
  }
}

// --- the kinds' commands ---------------------------------------------------------------------------

TIssueFrais CreerFraisSaisis(TKOVABase& Base, const TSaisieFrais& Saisie, TFraisGeneraux** Cree) {
  // Cleared at once so that the caller finds nullptr after any refusal.
  if (Cree) *Cree = nullptr;
  const std::string Libelle = LibelleSaisiAffFraisGeneraux(Saisie.Libelle);
  if (Rogner(Libelle).empty()) return TIssueFrais::Vide;
  bool TropLong = false;
  TFraisGeneraux* F = Base.TableFraisGeneraux->NouveauFrais(Libelle, &TropLong);
  if (!F) return TropLong ? TIssueFrais::TropLong : TIssueFrais::NomPris;
  F->Automatique = Saisie.Automatique ? 1 : 0;
  // A base number outside the known range falls back to 0, as in ModifierFraisSaisis.
  F->BaseFrais = Saisie.Application < NombreBasesFrais ? Saisie.Application : 0;
  // A file may still hold amounts of a kind deleted under the same Id: the
  // new kind starts without them.
  Base.TableCommissionFrais->SupprimerValeursDeCle(F->Id);
  // Dating the first amount on the base's first day gives the new kind a value from the start of
  // the base.
  Base.TableCommissionFrais->AjouterValeurDatee(F->Id, Base.PremierJour(), std::max(Saisie.Montant, 0),
                                                std::max(Saisie.Taux, 0));
  if (Cree) *Cree = F;
  return TIssueFrais::Fait;
}

TIssueFrais ModifierFraisSaisis(TKOVABase& Base, TFraisGeneraux& Frais, const TSaisieFrais& Saisie) {
  const std::string Libelle = LibelleSaisiAffFraisGeneraux(Saisie.Libelle);
  if (Libelle.empty()) return TIssueFrais::Vide;
  const uint8_t Automatique = Saisie.Automatique ? 1 : 0;
  const uint8_t Application = Saisie.Application < NombreBasesFrais ? Saisie.Application : 0;
  // Compares the values as they would be stored, after trimming and range correction: an
  // out-of-range Application counts as unchanged on a kind whose base is 0.
  if (Libelle == Frais.Libelle && Automatique == Frais.Automatique && Application == Frais.BaseFrais)
    return TIssueFrais::Inchange;
  // The label goes first because it is the only one of the three that can be refused; the flag and
  // the base are written only once it is accepted.
  if (const TIssueFrais Issue = IssueLibelle(Base.TableFraisGeneraux->FixerLibelle(&Frais, Libelle));
      Issue != TIssueFrais::Fait)
    return Issue;
  Frais.Automatique = Automatique;
  Frais.BaseFrais = Application;
  return TIssueFrais::Fait;
}

// Has no test for an unchanged label, so Inchange is never answered here.
TIssueFrais RenommerFrais(TKOVABase& Base, TFraisGeneraux& Frais, const std::string& Libelle) {
  const std::string L = LibelleSaisiAffFraisGeneraux(Libelle);
  if (L.empty()) return TIssueFrais::Vide;
  return IssueLibelle(Base.TableFraisGeneraux->FixerLibelle(&Frais, L));
}

// Deletes nothing: it sorts the selection and prepares the text to show. With 5 kinds selected and
// 2 in use, Ids holds 3, Bloques is 2, and the message starts with "2/5" and asks whether to go on
// with the rest.
TSuppressionFrais PreparerSuppressionFrais(const TKOVABase& Base) {
  TSuppressionFrais S;
  const TTableFraisGeneraux& Kinds = *Base.TableFraisGeneraux;
  S.Selectionnes = Kinds.NombreSelectionnes();
  if (S.Selectionnes == 0) return S;
  for (int i = 0; i < S.Selectionnes; ++i)
    if (const TFraisGeneraux* F = Kinds.FraisSelectionne(i); F && F->NonUtilise()) S.Ids.push_back(F->Id);
  // Everything selected that did not enter Ids counts as blocked, including an entry for which no
  // kind was found.
  const int Bloques = S.Selectionnes - static_cast<int>(S.Ids.size());
  if (S.Ids.empty()) {
    S.Message = MessageFraisUtilise;
  } else if (Bloques == 0) {
    S.Message = QuestionSuppressionFrais;
    S.Question = true;
  } else {
    S.Message = std::to_string(Bloques) + "/" + std::to_string(S.Selectionnes) +
                " frais ne peuvent être supprimé(s).\r\nVoulez vous continuer ?";
    S.Question = true;
  }
  return S;
}

int SupprimerFraisPrepares(TKOVABase& Base, const std::vector<int32_t>& Ids) {
  int n = 0;
  // Each Id is looked up again because the base may have changed since the list was prepared. A
  // kind that is gone or that the table refuses to delete is skipped, keeps its amounts and isn't
  // counted; an Id given twice counts once.
  for (const int32_t Id : Ids) {
    TFraisGeneraux* F = Base.TableFraisGeneraux->FraisParId(Id);
    if (!F || !Base.TableFraisGeneraux->SupprimerFrais(F)) continue;
    // Its amounts go with it: a kind made later under the same Id (after
    // the file is saved and opened again) must not find them.
    Base.TableCommissionFrais->SupprimerValeursDeCle(Id);
    ++n;
  }
  return n;
}

// --- the amounts' commands -------------------------------------------------------------------------

TIssueMontant AppliquerMontantFrais(TKOVABase& Base, TCommission& Valeur, TJour Jour, int32_t Montant, int32_t Taux) {
  // The day is settled before any value is written, so a refusal leaves the record whole. An
  // unchanged day skips FixerDebut.
  if (Jour != Valeur.Debut && !Base.TableCommissionFrais->FixerDebut(&Valeur, Jour)) return TIssueMontant::JourPris;
  Valeur.SetMontant(Montant);
  Valeur.SetTaux(Taux);
  return TIssueMontant::Fait;
}

// The amount is created before the dialog opens, which lets the dialog start from the day the
// table proposed. Every outcome other than Fait after that point has to take the new record away
// again.
TIssueMontant AjouterMontantFrais(TKOVABase& Base, int32_t IdFrais, const TSaisieMontant& Saisir) {
  if (!Base.TableFraisGeneraux->FraisParId(IdFrais) || !Saisir) return TIssueMontant::SansValeur;
  TTableCommissionFrais& Valeurs = *Base.TableCommissionFrais;
  TCommission* C = Valeurs.AjouterValeur(IdFrais);
  if (!C) return TIssueMontant::Refuse;
  // The Id is kept because the pointer may no longer be valid after the dialog; the record is
  // found again through it.
  const int32_t Id = C->Id;
  TJour Jour = C->Debut;
  int32_t Montant = 0, Taux = 0;
  const bool Ok = Saisir("Ajouter :", Jour, Montant, Taux);
  C = Valeurs.CommissionParId(Id);
  if (!C) return TIssueMontant::SansValeur;
  TIssueMontant Issue = Ok ? AppliquerMontantFrais(Base, *C, Jour, Montant, Taux) : TIssueMontant::Annule;
  // Covers both Annule and JourPris, so no half-entered amount stays in the kind.
  if (Issue != TIssueMontant::Fait) Valeurs.SupprimerValeur(C);
  return Issue;
}

TIssueMontant ModifierMontantFrais(TKOVABase& Base, int32_t IdCommission, const TSaisieMontant& Saisir) {
  TTableCommissionFrais& Valeurs = *Base.TableCommissionFrais;
  TCommission* C = Valeurs.CommissionParId(IdCommission);
  if (!C || !Saisir) return TIssueMontant::SansValeur;
  // The dialog works on local copies, so a cancel has nothing to undo.
  TJour Jour = C->Debut;
  int32_t Montant = C->Montant, Taux = C->Taux;
  if (!Saisir("Modifier : ", Jour, Montant, Taux)) return TIssueMontant::Annule;
  // Looked up again after the dialog for the same reason as in AjouterMontantFrais; the comparison
  // below then uses the values the record has now, not those first shown.
  C = Valeurs.CommissionParId(IdCommission);
  if (!C) return TIssueMontant::SansValeur;
  if (Jour == C->Debut && Montant == C->Montant && Taux == C->Taux) return TIssueMontant::Inchange;
  return AppliquerMontantFrais(Base, *C, Jour, Montant, Taux);
}

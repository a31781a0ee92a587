/*
 * Carries each change asked from a payments list row, or typed as a deposit, through to the sale's
 * model. Row actions resolve the row through the table to a payment and, where vouchers are
 * allowed, to a gift-box relation next; a row that gives neither changes nothing. The date,
 * statement and deletion actions write through the tables of the sale's base, so they also need
 * Table.Vente to be set. RefuserMontantLigne belongs before ModifierMontantLigne, which shows no
 * message itself and only returns the outcome.
 */
#include "sales/reglement/ActionsPaiement.h"

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "sales/reglement/AffPaiement.h"
#include "sales/tarifs/AffComposant.h"

// --- the payments list ---------------------------------------------------------------------

bool RefuserMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne) {
  const TPaiement* P = Table.Paiement(Ligne);
  if (!P) {
    AfficherInformation(MessageModificationImpossible);
    return true;
  }
  if (P->FactureValidee()) {
    AfficherInformation(MessageFactureValidee);
    return true;
  }
  return false;
}

TTablePaiement::TResultatMontant ModifierMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                                      int32_t Montant) {
  TPaiement* P = Table.Paiement(Ligne);
  if (!P || !Table.Vente) return TTablePaiement::MontantRefuse;
  // The entry starts from the payment's present values, so the amount is the only one replaced
  // before the whole entry is saved.
  TSaisiePaiement S = SaisiePaiement(*P);
  S.Montant = Montant;
  // Starts as refused, so a save that ends without filling in the result is still told as a
  // refusal.
  TTablePaiement::TResultatMontant R = TTablePaiement::MontantRefuse;
  EnregistrerPaiement(*P, S, nullptr, &R);
  return R;
}

bool ModifierPieceLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const std::string& Texte) {
  TPaiement* P = Table.Paiement(Ligne);
  return P && FixerNumeroPiece(*P, Texte);
}

bool ModifierDateLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, TJour Jour) {
  TPaiement* P = Table.Paiement(Ligne);
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  // Choosing the date already held returns false and leaves the table's order alone.
  if (!P || !B || P->Date() == Jour) return false;
  B->TablePaiement->FixerDate(P, Jour);
  return true;
}

bool ModifierEmetteurLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const THote* Hote) {
  TPaiement* P = Table.Paiement(Ligne);
  // With payer 7 stored, choosing 7 again stops above; choosing 9 goes through ChangerCle instead
  // of a plain assignment to IdHote.
  if (!P || !Hote || P->IdHote == Hote->Id) return false;
  // The payer is a key of the payment table.
  return P->ChangerCle(&TPaiement::IdHote, Hote->Id);
}

bool ModifierReleveBancaireLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                 const TReleveBancaire* Releve) {
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B || !Releve) return false;
  if (TPaiement* P = Table.Paiement(Ligne)) {
    // The statement it has, chosen again, writes nothing.
    if (P->IdReleveBancaire == Releve->Id) return false;
    B->TablePaiement->FixerReleveBancaire(P, Releve);
    return true;
  }
  // Reached only when the row is no payment. No comparison with the present statement is made
  // here: the answer is the one the voucher table gives.
  if (TRelationFactureCoffret* C = Table.Coffret(Ligne))
    return B->TableRelationFactureCoffret->FixerReleveBancaire(C, Releve);
  return false;
}

bool ModifierReleveTVALigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const TReleveTVA* Releve) {
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B || !Releve) return false;
  if (TPaiement* P = Table.Paiement(Ligne)) {
    // The statement it has, chosen again, writes nothing.
    if (P->IdReleveTVA == Releve->Id) return false;
    B->TablePaiement->FixerReleveTVA(P, Releve);
    return true;
  }
  if (TRelationFactureCoffret* C = Table.Coffret(Ligne))
    return B->TableRelationFactureCoffret->FixerReleveTVA(C, Releve);
  return false;
}

bool ReleveBancaireModifiable(const TTableAffPaiement& Table, const TAffPaiement& Ligne) {
  const TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  // Credit notes are ruled out before the row is looked up as a voucher or a payment.
  if (!B || Ligne.EstAvoir()) return false;
  if (Ligne.EstCoffret()) {
    const TRelationFactureCoffret* C = Table.Coffret(Ligne);
    return C && ReleveBancaireCoffretModifiable(*C);
  }
  const TPaiement* P = Table.Paiement(Ligne);
  return P && ReleveBancairePaiementModifiable(*P);
}

namespace {

// The refusal's message; True when there is one.
bool DireRefusSuppression(TRefusSuppression Refus) {
  // Only Aucune returns from inside the switch; leaving it by a break means a warning was shown.
  switch (Refus) {
    case TRefusSuppression::PaiementSurFactureValidee: AfficherAvertissement(MessagePaiementSurFactureValidee); break;
    case TRefusSuppression::CoffretSolde: AfficherAvertissement(MessageCoffretSolde); break;
    case TRefusSuppression::CoffretSurFactureValidee: AfficherAvertissement(MessageCoffretSurFactureValidee); break;
    case TRefusSuppression::Aucune: return false;
  }
  return true;
}

}  // namespace

bool SupprimerLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne) {
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B) return false;
  if (TPaiement* P = Table.Paiement(Ligne)) {
    // The refusal comes before the question, so nobody is asked to confirm a deletion that the
    // model rules out.
    if (DireRefusSuppression(RefusSuppressionPaiement(*P))) return false;
    // A declined question skips the deletion and gives false, as a failed deletion does.
    return DemanderConfirmation(MessageSupprimerSelection) && B->TablePaiement->SupprimerPaiement(P);
  }
  if (TRelationFactureCoffret* C = Table.Coffret(Ligne)) {
    if (DireRefusSuppression(RefusSuppressionCoffret(*B, *C))) return false;
    return DemanderConfirmation(MessageSupprimerSelection) && B->TableRelationFactureCoffret->SupprimerCoffret(C);
  }
  return false;
}

// --- deposit -------------------------------------------------------------------------------

TSaisieAcompte SaisirAcompte(TVente& Vente, const std::string& Texte, bool Pourcentage) {
  // Spaces are removed in place, hence the copy: "1 250,50" becomes "1250,50" and is read as
  // 125050.
  std::string T = Texte;
  SupprimerEspaces(T);
  // An emptied edit keeps its mask's decimal comma.
  if (T == ",") T.clear();
  int32_t Valeur = 0;
  // Empty text skips the reader, so clearing the edit shows no message and Valeur stays 0.
  if (!T.empty() && !LireMontantTronque(T, Valeur)) {
    AfficherErreur(MessageSaisirNombre);
    return TSaisieAcompte::Invalide;
  }
  // The same hundredths serve both cases: "30" gives 3000, which is 30 % or 30.00 in currency.
  if (Pourcentage)
    Vente.FixerTauxAcompte(Valeur);
  else
    Vente.FixerMontantAcompte(Valeur);
  // A typed "0" and an emptied edit both pass 0; only this answer tells them apart, Enregistre for
  // the first and Vide for the second.
  return T.empty() ? TSaisieAcompte::Vide : TSaisieAcompte::Enregistre;
}

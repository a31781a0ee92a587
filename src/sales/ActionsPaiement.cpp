/*
 * Applies to the sale's model what the settlement page asks for, and shows the messages that go
 * with it. The row functions resolve a displayed row to its payment, or failing that its voucher,
 * then change it through the tables of the sale's base. Wherever an amount changes, FixerMontant
 * decides and its result tells whether the rest may go on, so the dialog's storing sets the amount
 * before the other fields. Credit notes are sized from the figures that SituationAvoirs gathers
 * afresh at each call.
 */
#include "sales/ActionsPaiement.h"

#include <memory>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "sales/AffComposant.h"
#include "sales/AffPaiement.h"

// The answer is a go-ahead as much as a message: EnregistrerPaiement stops on false, before it
// writes any other field. A value outside the listed ones falls through to false and counts as a
// refusal without message.
bool DireResultatMontant(TTablePaiement::TResultatMontant Resultat) {
  switch (Resultat) {
    case TTablePaiement::VenteVerrouillee: AfficherInformation(MessageVenteVerrouillee); return false;
    case TTablePaiement::MontantRefuse: AfficherInformation(MessageAvoirsValides); return false;
    case TTablePaiement::AvoirRedimensionne: AfficherInformation(MessageTropPercuActualise); return true;
    case TTablePaiement::AvoirSupprime: AfficherInformation(MessageAvoirActifActualise); return true;
    case TTablePaiement::MontantAccepte: return true;
  }
  return false;
}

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

// Does not test for a validated invoice: RefuserMontantLigne has to be called first, as the two
// are separate steps. It shows nothing either, so the caller passes the result to
// DireResultatMontant.
TTablePaiement::TResultatMontant ModifierMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                                      int32_t Montant) {
  TPaiement* P = Table.Paiement(Ligne);
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!P || !B) return TTablePaiement::MontantRefuse;
  return B->TablePaiement->FixerMontant(P, Montant);
}

bool ModifierPieceLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const std::string& Texte) {
  TPaiement* P = Table.Paiement(Ligne);
  if (!P) return false;
  std::string Chiffres = Texte;
  GarderChiffres(Chiffres);
  if (Chiffres.empty()) return false;
  // Cut before the comparison, so that retyping a longer number whose first digits are the stored
  // ones counts as no change. With the 16 characters kept, 20 digits starting with the stored 16
  // answer false.
  Chiffres = Chiffres.substr(0, TPaiement::LongueurReference);
  if (Chiffres == P->Reference) return false;
  P->Reference = Chiffres;
  return true;
}

bool ModifierDateLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, TJour Jour) {
  TPaiement* P = Table.Paiement(Ligne);
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  // The same day answers false and leaves the table alone, so the caller can take true as a sign
  // that the row has moved or changed.
  if (!P || !B || P->Date() == Jour) return false;
  B->TablePaiement->FixerDate(P, Jour);
  return true;
}

bool ModifierEmetteurLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const THote* Hote) {
  TPaiement* P = Table.Paiement(Ligne);
  if (!P || !Hote || P->IdHote == Hote->Id) return false;
  // The payer is a key of the payment table.
  return P->ChangerCle(&TPaiement::IdHote, Hote->Id);
}

bool ModifierNaturePaiement(TKOVABase& Base, TPaiement& Paiement, const TNaturePaiement* Nature) {
  if (!Nature) return false;
  Paiement.SetNaturePaiement(Nature);
  // Reads the new means, not the old one. A payment that already has a statement keeps it when it
  // goes from one bank means to another; only an IdReleveBancaire of 0 takes the current
  // statement.
  if (!Nature->EstBancaire())
    Base.TablePaiement->FixerReleveBancaire(&Paiement, nullptr);
  else if (Paiement.IdReleveBancaire == 0)
    Base.TablePaiement->FixerReleveBancaire(&Paiement, Base.ReleveBancaireCourant());
  return true;
}

bool ModifierReleveBancaireLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                 const TReleveBancaire* Releve) {
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B || !Releve) return false;
  // The payment is looked for first, then the voucher; a row that is neither falls to the final
  // false. A payment answers true even when given the statement it already had, while for a
  // voucher the answer is the one of its table.
  if (TPaiement* P = Table.Paiement(Ligne)) {
    B->TablePaiement->FixerReleveBancaire(P, Releve);
    return true;
  }
  if (TRelationFactureCoffret* C = Table.Coffret(Ligne))
    return B->TableRelationFactureCoffret->FixerReleveBancaire(C, Releve);
  return false;
}

bool ModifierReleveTVALigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const TReleveTVA* Releve) {
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B || !Releve) return false;
  if (TPaiement* P = Table.Paiement(Ligne)) {
    B->TablePaiement->FixerReleveTVA(P, Releve);
    return true;
  }
  if (TRelationFactureCoffret* C = Table.Coffret(Ligne))
    return B->TableRelationFactureCoffret->FixerReleveTVA(C, Releve);
  return false;
}

bool ReleveBancaireModifiable(const TTableAffPaiement& Table, const TAffPaiement& Ligne) {
  const TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B || Ligne.EstAvoir()) return false;
  // The account test comes before the voucher test, so a reimbursed voucher on a cash account is
  // refused as well.
  if (TTableCompte::EstCompteCaisse(B->TableCompte->ChercherParId(Ligne.IdCompteTresorerie))) return false;
  if (Ligne.EstCoffret()) {
    const TRelationFactureCoffret* C = Table.Coffret(Ligne);
    return C && C->Rembourse;
  }
  return Table.Paiement(Ligne) != nullptr;
}

bool SupprimerLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne) {
  TKOVABase* B = Table.Vente ? Table.Vente->BaseVente() : nullptr;
  if (!B) return false;
  if (TPaiement* P = Table.Paiement(Ligne)) {
    if (P->FactureValidee()) {
      AfficherAvertissement(MessagePaiementSurFactureValidee);
      return false;
    }
    // The question is asked only once the refusals are past, and && keeps the deletion from
    // running on a no. False therefore covers a refusal, a no and a deletion that failed alike.
    return DemanderConfirmation(MessageSupprimerSelection) && B->TablePaiement->SupprimerPaiement(P);
  }
  if (TRelationFactureCoffret* C = Table.Coffret(Ligne)) {
    // The lock state picks the warning: 2 for a settled voucher, 1 for one on a validated invoice.
    // Any other value lets the deletion go on to the question.
    switch (B->TableRelationFactureCoffret->EtatVerrou(C)) {
      case 2: AfficherAvertissement(MessageCoffretSolde); return false;
      case 1: AfficherAvertissement(MessageCoffretSurFactureValidee); return false;
      default: break;
    }
    return DemanderConfirmation(MessageSupprimerSelection) && B->TableRelationFactureCoffret->SupprimerCoffret(C);
  }
  return false;
}

// --- the payment dialog --------------------------------------------------------------------

namespace {

// Everything but the amount, in the dialog's order.
void EnregistrerChamps(TTablePaiement& Table, TPaiement& P, const TSaisiePaiement& S) {
  // The statements go in as the dialog gives them, nullptr included. Unlike
  // ModifierNaturePaiement, setting the means here neither clears the bank statement nor supplies
  // the current one, and the piece number is cut to length but not reduced to its digits.
  Table.FixerDate(&P, S.Date);
  Table.FixerReleveBancaire(&P, S.ReleveBancaire);
  Table.FixerReleveTVA(&P, S.ReleveTVA);
  P.Reference = S.NumeroPiece.substr(0, TPaiement::LongueurReference);
  P.SetNaturePaiement(S.Nature);
}

}  // namespace

bool EnregistrerPaiement(TPaiement& Paiement, const TSaisiePaiement& Saisie) {
  auto* Table = dynamic_cast<TTablePaiement*>(Paiement.TableProprietaire());
  if (!Table) return false;
  // Only a different amount is refused here. With the amount unchanged, the date, statements,
  // piece number and means of a payment on a validated invoice are still stored.
  if (Paiement.Montant() != Saisie.Montant && Paiement.FactureValidee()) {
    AfficherInformation(MessageFactureValidee);
    return false;
  }
  // On a locked sale FixerMontant is called even with an unchanged amount, so that its answer
  // comes before the other fields are touched. On an unlocked one, an unchanged amount skips it
  // and its messages.
  if (Paiement.Montant() != Saisie.Montant || (Paiement.Vente() && Paiement.Vente()->Verrouillee)) {
    if (!DireResultatMontant(Table->FixerMontant(&Paiement, Saisie.Montant))) return false;
  }
  EnregistrerChamps(*Table, Paiement, Saisie);
  return true;
}

TPaiement* AjouterNouveauPaiement(TVente& Vente, const TSaisiePaiement& Saisie) {
  TKOVABase* B = Vente.BaseVente();
  if (!B) return nullptr;
  TTablePaiement& Table = *B->TablePaiement;
  // Nouveau owns the payment until AjouterPaiement takes it over, so a return on a refused amount
  // destroys it and leaves the sale as it was.
  std::unique_ptr<TPaiement> Nouveau = Table.NouveauPaiement(&Vente);
  const TTablePaiement::TResultatMontant R = Table.FixerMontant(Nouveau.get(), Saisie.Montant);
  if (R == TTablePaiement::MontantRefuse || R == TTablePaiement::VenteVerrouillee) {
    DireResultatMontant(R);
    return nullptr;
  }
  EnregistrerChamps(Table, *Nouveau, Saisie);
  // The payer is a key of the payment table: it is the sale's guest before
  // the payment goes in, not changed behind the index once it is there.
  Nouveau->SetHote(Vente.Hote());
  TPaiement* P = Vente.AjouterPaiement(std::move(Nouveau));
  if (!P) return nullptr;
  // Now that it counts in the sale, the open credit note follows the new
  // over-payment.
  if (B->TableVente->AvoirOuvert(&Vente)) {
    // The same amount is passed a second time on purpose: the first call was made while the
    // payment was still outside the sale. Only the two credit note results are told, and the
    // payment stays added whatever the answer.
    const TTablePaiement::TResultatMontant Suite = Table.FixerMontant(P, Saisie.Montant);
    if (Suite == TTablePaiement::AvoirRedimensionne || Suite == TTablePaiement::AvoirSupprime)
      DireResultatMontant(Suite);
  }
  return P;
}

int32_t MontantNetPaiement(TKOVABase& Base, const TNaturePaiement* Nature, TJour Date, int32_t Montant) {
  // A trial payment on the stack, never added to the table. Means, day and amount are all set
  // before MontantEncaisse is asked, since the net amount depends on them.
  TPaiement Essai(Base.TablePaiement.get());
  Essai.SetNaturePaiement(Nature);
  Essai.SetDate(Date);
  Essai.SetMontant(Montant);
  return Essai.MontantEncaisse();
}

// --- credit notes --------------------------------------------------------------------------

TSituationAvoirs SituationAvoirs(const TVente* Vente) {
  TSituationAvoirs S;
  const TKOVABase* B = Vente ? Vente->BaseVente() : nullptr;
  // Without a sale or a base all four figures stay 0, which makes both CreationPossible and
  // SoldePossible false.
  if (!B) return S;
  S.TropPercu = Vente->MontantARembourser();
  S.AvoirActif = B->TableVente->MontantAvoirOuvert(Vente);
  S.AvoirsPassifs = B->TableVente->TotalAvoirsValides(Vente);
  S.NonSoldes = B->TableVente->TotalAvoirsAutresVentes(Vente);
  return S;
}

bool CreerAvoirTropPercu(TVente& Vente) {
  TKOVABase* B = Vente.BaseVente();
  const TSituationAvoirs S = SituationAvoirs(&Vente);
  if (!B || !S.CreationPossible()) return false;
  // The open credit note is not subtracted, because its amount is replaced and not added to. With
  // 10000 over-paid, 3000 open and 2000 validated, 5000 < 10000 allows it and the open note goes
  // from 3000 to 8000.
  const int32_t Montant = S.TropPercu - S.AvoirsPassifs;
  if (Montant <= 0) return false;
  if (TFactureAvoir* Actif = B->TableVente->AvoirOuvert(&Vente)) {
    B->TableFactureAvoir->FixerMontant(Actif, Montant);
    return true;
  }
  return B->TableFactureAvoir->CreerAvoir(Vente.Id, Montant) != nullptr;
}

int SolderAvoirs(TVente& Vente, const std::vector<TFactureAvoir*>& Avoirs) {
  TKOVABase* B = Vente.BaseVente();
  if (!B || Vente.Verrouillee) return 0;
  int n = 0;
  for (const TFactureAvoir* Choisi : Avoirs) {
    // Looked up again: the list may hold one attached or deleted since.
    TFactureAvoir* A = Choisi ? B->TableFactureAvoir->AvoirParId(Choisi->Id) : nullptr;
    if (!A || A != Choisi || !A->Validee || A->EstImputee()) continue;
    // Only the credit notes that ImputerAvoir accepts are counted, so the result may be lower than
    // the number chosen.
    if (Vente.ImputerAvoir(A)) ++n;
  }
  return n;
}

// --- deposit -------------------------------------------------------------------------------

TSaisieAcompte SaisirAcompte(TVente& Vente, const std::string& Texte, bool Pourcentage) {
  std::string T = Texte;
  SupprimerEspaces(T);
  // An emptied edit keeps its mask's decimal comma.
  if (T == ",") T.clear();
  int32_t Valeur = 0;
  // An empty text skips the reading and leaves Valeur at 0. Spaces are already gone, so "1 234,5"
  // is read as "1234,5" and gives 123450.
  if (!T.empty() && !LireMontantTronque(T, Valeur)) {
    AfficherErreur(MessageSaisirNombre);
    return TSaisieAcompte::Invalide;
  }
  if (Pourcentage)
    Vente.FixerTauxAcompte(Valeur);
  else
    Vente.FixerMontantAcompte(Valeur);
  // Vide is answered after the setter has been called with 0, whereas Invalide returns before any
  // setter.
  return T.empty() ? TSaisieAcompte::Vide : TSaisieAcompte::Enregistre;
}

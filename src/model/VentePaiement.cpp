// Payments and credit notes of a sale as they are typed: the amount's
// refusals and the open credit note's changes told, the other fields stored
// once the amount is taken.

#include "model/VentePaiement.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"

// Stores typed payments and handles a sale's credit notes. An edited payment and a new one both
// pass the piece number's length check and settle the amount before EnregistrerChamps writes the
// remaining fields, so a refused amount leaves those unwritten. The outcome travels as a
// TResultatMontant, which DireResultatMontant turns into a message and a taken-or-refused answer.
// For credit notes, SituationAvoirs gathers the figures from which CreerAvoirTropPercu sizes the
// open note, and SolderAvoirs sets chosen notes against the sale. The last functions answer what
// may be edited or deleted in the payments list.
bool DireResultatMontant(TTablePaiement::TResultatMontant Resultat) {
  switch (Resultat) {
    case TTablePaiement::FactureValidee: AfficherInformation(MessageFactureValidee); return false;
    case TTablePaiement::VenteVerrouillee: AfficherInformation(MessageVenteVerrouillee); return false;
    case TTablePaiement::MontantRefuse: AfficherInformation(MessageAvoirsValides); return false;
    case TTablePaiement::AvoirRedimensionne: AfficherInformation(MessageTropPercuActualise); return true;
    case TTablePaiement::AvoirSupprime: AfficherInformation(MessageAvoirActifActualise); return true;
    case TTablePaiement::MontantAccepte: return true;
  }
  return false;
}

// --- a payment ---------------------------------------------------------------------------------------

namespace {

// Everything but the amount, in the dialog's order.
void EnregistrerChamps(TTablePaiement& Table, TPaiement& P, const TSaisiePaiement& S) {
  Table.FixerDate(&P, S.Date);
  // The statements of the day made now, the payment taken.
  const TReleveBancaire* Releve = S.ReleveBancaire;
  const TReleveTVA* ReleveTVA = S.ReleveTVA;
  if (TKOVABase* B = KOVABaseProprietaire(&Table)) {
    // A statement chosen by hand wins. Otherwise one is looked up for the day only when both an
    // account and a bank means are given, so a cash payment gets none here.
    if (!Releve && S.CompteBancaire && S.Nature && S.Nature->EstBancaire())
      Releve = B->TableReleveBancaire->ReleveDeLaDate(S.Date, S.CompteBancaire);
    if (!ReleveTVA && S.ReleveTVADuJour) ReleveTVA = B->TableReleveTVA->ReleveDeLaDate(S.Date);
  }
  Table.FixerReleveBancaire(&P, Releve);
  Table.FixerReleveTVA(&P, ReleveTVA);
  // Written without a length check: both callers have already run TexteAccepte on it.
  P.Reference = S.NumeroPiece;
  P.SetNaturePaiement(S.Nature);
}

}  // namespace

bool EnregistrerPaiement(TPaiement& Paiement, const TSaisiePaiement& Saisie, bool* Change,
                         TTablePaiement::TResultatMontant* Resultat) {
  if (Change) *Change = false;
  // Preset for the early return below, where nothing could be stored; it becomes MontantAccepte
  // once the table and the piece number have passed.
  if (Resultat) *Resultat = TTablePaiement::MontantRefuse;
  auto* Table = dynamic_cast<TTablePaiement*>(Paiement.TableProprietaire());
  if (!Table || !TexteAccepte(TPaiement::LongueurReference, Saisie.NumeroPiece)) return false;
  if (Resultat) *Resultat = TTablePaiement::MontantAccepte;
  // A missing statement or means compares as id 0, the value a payment without one holds.
  if (Paiement.Montant() == Saisie.Montant && Paiement.Date() == Saisie.Date &&
      Paiement.IdReleveBancaire == (Saisie.ReleveBancaire ? Saisie.ReleveBancaire->Id : 0) &&
      Paiement.IdReleveTVA == (Saisie.ReleveTVA ? Saisie.ReleveTVA->Id : 0) && Paiement.Reference == Saisie.NumeroPiece &&
      Paiement.IdNaturePaiement() == (Saisie.Nature ? Saisie.Nature->Id : 0))
    return true;
  TTablePaiement::TResultatMontant R = TTablePaiement::MontantAccepte;
  // Only a different amount is refused on a validated invoice. With 5000 kept and a new date, R
  // stays MontantAccepte and the date is stored, unless the sale is locked: then FixerMontant is
  // asked even for the same amount, so that the lock can refuse the other fields too.
  if (Paiement.Montant() != Saisie.Montant && Paiement.FactureValidee())
    R = TTablePaiement::FactureValidee;
  else if (Paiement.Montant() != Saisie.Montant || (Paiement.Vente() && Paiement.Vente()->Verrouillee))
    R = Table->FixerMontant(&Paiement, Saisie.Montant);
  if (Resultat) *Resultat = R;
  // Relies on the order of the enum: the outcomes that take the amount must come no later than
  // AvoirSupprime, and the refusals after it. A new outcome has to be placed accordingly and added
  // to DireResultatMontant.
  const bool Pris = R <= TTablePaiement::AvoirSupprime;
  if (!Resultat && !DireResultatMontant(R)) return false;
  // Reached with a refusal only when the caller asked for Resultat, since otherwise the message
  // has been shown and the line above has returned.
  if (!Pris) return false;
  EnregistrerChamps(*Table, Paiement, Saisie);
  if (Change) *Change = true;
  return true;
}

// CompteBancaire and ReleveTVADuJour keep their defaults, so storing the result back makes no
// statement of the day.
TSaisiePaiement SaisiePaiement(const TPaiement& P) {
  TSaisiePaiement S;
  S.Montant = P.Montant();
  S.Date = P.Date();
  S.NumeroPiece = P.Reference;
  S.Nature = P.NaturePaiement();
  S.ReleveBancaire = P.ReleveBancaire();
  S.ReleveTVA = P.ReleveTVA();
  return S;
}

TPaiement* TVente::AjouterNouveauPaiement(const TSaisiePaiement& Saisie) {
  TKOVABase* B = BaseVente();
  if (!B || !TexteAccepte(TPaiement::LongueurReference, Saisie.NumeroPiece)) return nullptr;
  TTablePaiement& Table = *B->TablePaiement;
  // Filed below in the statements of its day: none made before it is taken.
  std::unique_ptr<TPaiement> Nouveau = Table.NouveauPaiement(this, false);
  // Tried while the payment is still outside the table: on a refusal the unique_ptr discards it,
  // before EnregistrerChamps could make any statement.
  const TTablePaiement::TResultatMontant R = Table.FixerMontant(Nouveau.get(), Saisie.Montant);
  if (R == TTablePaiement::MontantRefuse || R == TTablePaiement::VenteVerrouillee) {
    DireResultatMontant(R);
    return nullptr;
  }
  EnregistrerChamps(Table, *Nouveau, Saisie);
  // The payer is a key of the payment table: it is the sale's guest before
  // the payment goes in, not changed behind the index once it is there.
  Nouveau->SetHote(Hote());
  // Ownership passes to the table here; only the returned pointer may be used afterwards. The same
  // call confirms the stays and marks the invoice definitive.
  TPaiement* P = AjouterPaiement(std::move(Nouveau));
  if (!P) return nullptr;
  // Now that it counts in the sale, the open credit note follows the new
  // over-payment.
  if (B->TableVente->AvoirOuvert(this)) {
    // The amount is the same as before; the call is repeated for its effect on the credit note.
    // Whatever it answers, the payment stays recorded and is returned.
    const TTablePaiement::TResultatMontant Suite = Table.FixerMontant(P, Saisie.Montant);
    if (Suite == TTablePaiement::AvoirRedimensionne || Suite == TTablePaiement::AvoirSupprime)
      DireResultatMontant(Suite);
  }
  return P;
}

int32_t MontantNetPaiement(TKOVABase&, const TNaturePaiement* Nature, TJour Date, int32_t Montant) {
  return TPaiement::MontantEncaisse(Nature, Date, Montant);
}

bool ModifierNaturePaiement(TKOVABase& Base, TPaiement& Paiement, const TNaturePaiement* Nature) {
  // The nature it has, chosen again, writes nothing.
  if (!Nature || Nature->Id == Paiement.IdNaturePaiement()) return false;
  Paiement.SetNaturePaiement(Nature);
  // Going from one bank means to another keeps the statement already set; only a payment with id
  // 0, none, receives the current one.
  if (!Nature->EstBancaire())
    Base.TablePaiement->FixerReleveBancaire(&Paiement, nullptr);
  else if (Paiement.IdReleveBancaire == 0)
    Base.TablePaiement->FixerReleveBancaire(&Paiement, Base.ReleveBancaireCourant());
  return true;
}

// --- credit notes -----------------------------------------------------------------------------------

TSituationAvoirs TVente::SituationAvoirs() const {
  TSituationAvoirs S;
  const TKOVABase* B = BaseVente();
  // All amounts are then zero, which makes both CreationPossible and SoldePossible false.
  if (!B) return S;
  S.TropPercu = MontantARembourser();
  S.AvoirActif = B->TableVente->MontantAvoirOuvert(this);
  S.AvoirsPassifs = B->TableVente->TotalAvoirsValides(this);
  S.NonSoldes = B->TableVente->TotalAvoirsAutresVentes(this);
  return S;
}

bool TVente::CreerAvoirTropPercu() {
  TKOVABase* B = BaseVente();
  const TSituationAvoirs S = SituationAvoirs();
  if (!B || !S.CreationPossible()) return false;
  // A credit note holds an amount: past the widest, the widest.
  const int32_t Montant = BornerMontant(S.TropPercu - S.AvoirsPassifs);
  if (Montant <= 0) return false;
  if (TFactureAvoir* Actif = B->TableVente->AvoirOuvert(this)) {
    B->TableFactureAvoir->FixerMontant(Actif, Montant);
    return true;
  }
  return B->TableFactureAvoir->CreerAvoir(Id, Montant) != nullptr;
}

// Returns how many notes were really set against the sale; those skipped or refused are not
// counted, and a locked sale takes none.
int TVente::SolderAvoirs(const std::vector<TFactureAvoir*>& Avoirs) {
  TKOVABase* B = BaseVente();
  if (!B || Verrouillee) return 0;
  int n = 0;
  for (const TFactureAvoir* Choisi : Avoirs) {
    // Looked up again: the list may hold one attached or deleted since.
    TFactureAvoir* A = Choisi ? B->TableFactureAvoir->AvoirParId(Choisi->Id) : nullptr;
    // The record found under the id must be the very object chosen, validated and not yet set
    // against an invoice.
    if (!A || A != Choisi || !A->Validee || A->EstImputee()) continue;
    if (ImputerAvoir(A)) ++n;
  }
  return n;
}

// --- the rules of the payments list ----------------------------------------------------------------

bool ReleveBancairePaiementModifiable(const TPaiement& Paiement) {
  return !TTableCompte::EstCompteCaisse(Paiement.CompteTresorerie());
}

bool ReleveBancaireCoffretModifiable(const TRelationFactureCoffret& Coffret) {
  return Coffret.Rembourse && !TTableCompte::EstCompteCaisse(Coffret.CompteBanque());
}

TRefusSuppression RefusSuppressionPaiement(const TPaiement& Paiement) {
  return Paiement.FactureValidee() ? TRefusSuppression::PaiementSurFactureValidee : TRefusSuppression::Aucune;
}

TRefusSuppression RefusSuppressionCoffret(const TKOVABase& Base, const TRelationFactureCoffret& Coffret) {
  // State 2 is a voucher already settled, 1 one on a validated invoice; any other value leaves it
  // deletable.
  switch (Base.TableRelationFactureCoffret->EtatVerrou(&Coffret)) {
    case 2: return TRefusSuppression::CoffretSolde;
    case 1: return TRefusSuppression::CoffretSurFactureValidee;
    default: return TRefusSuppression::Aucune;
  }
}

bool FixerNumeroPiece(TPaiement& Paiement, const std::string& Texte) {
  std::string Chiffres = Texte;
  GarderChiffres(Chiffres);
  // False means the number did not change, which covers a text without digits, the same number
  // typed again and, below, one that is too long. Typing "12-34" over "1234" therefore writes
  // nothing.
  if (Chiffres.empty() || Chiffres == Paiement.Reference) return false;
  if (!TexteAccepte(TPaiement::LongueurReference, Chiffres)) return false;
  Paiement.Reference = Chiffres;
  return true;
}

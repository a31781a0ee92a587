#pragma once
// A payment's amount written in the tests as the program writes it: through
// the recording of a payment typed (EnregistrerPaiement), its other fields
// as they stand. The amount has no other writer.

#include <cstdint>

#include "model/Paiement.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"

// The payment, recorded or only made (TTablePaiement::NouveauPaiement),
// takes the amount as the payment dialog's "Valider" gives it, nothing told
// in a box; the refusal or the credit note's change it makes is answered in
// Resultat when given. True when the amount was taken. A payment only made
// keeps the statements' Ids set by hand (public fields, even of statements
// that do not exist).
inline bool EnregistrerMontant(TPaiement& Paiement, int32_t Montant,
                               TTablePaiement::TResultatMontant* Resultat = nullptr) {
  const int32_t Banque = Paiement.IdReleveBancaire, TVA = Paiement.IdReleveTVA;
  TSaisiePaiement Saisie = SaisiePaiement(Paiement);
  Saisie.Montant = Montant;
  TTablePaiement::TResultatMontant R = TTablePaiement::MontantRefuse;
  const bool Pris = EnregistrerPaiement(Paiement, Saisie, nullptr, &R) &&
                    R <= TTablePaiement::AvoirSupprime;
  if (Resultat) *Resultat = R;
  // A payment only made is in no index yet: its Ids are put back as set.
  const auto* Table = dynamic_cast<const TTablePaiement*>(Paiement.TableProprietaire());
  if (Pris && (!Table || Table->PaiementParId(Paiement.Id) != &Paiement)) {
    Paiement.IdReleveBancaire = Banque;
    Paiement.IdReleveTVA = TVA;
  }
  return Pris;
}

// The first payment of the table (in its Id order) whose amount may be
// typed again: not recorded on a validated invoice, its sale not locked.
inline TPaiement* PremierPaiementModifiable(const TTablePaiement& Table) {
  for (TKOVAArticle* a : Table.Articles)
    if (auto* p = static_cast<TPaiement*>(a); !p->FactureValidee() && !(p->Vente() && p->Vente()->Verrouillee))
      return p;
  return nullptr;
}

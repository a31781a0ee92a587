#pragma once
// The tests of payments and credit notes: the billing base (a sale of
// Dupont with two nights for three adults) and payments recorded as the
// payment dialog records them.

#include "model/FactureAvoir.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/VentePaiement.h"
#include "support/BaseFacturation.h"

class TBaseReglement : public TBaseFacturation {
public:
  // A payment of the sale (the billing base's by default) on that day, by
  // cheque, in the default bank account's statement and the VAT statement
  // of the day.
  TPaiement* Payer(int32_t Montant, TJour Date = Jour(2027, 1, 10), TVente* V = nullptr) {
    TSaisiePaiement S;
    S.Montant = Montant;
    S.Date = Date;
    S.NumeroPiece = "100";
    S.Nature = B->TableNaturePaiement->NatureParDefaut();
    S.ReleveBancaire = B->TableReleveBancaire->ReleveParDefautDeLaDate(Date);
    S.ReleveTVA = B->TableReleveTVA->ReleveDeLaDate(Date);
    return (V ? V : Vente)->AjouterNouveauPaiement(S);
  }
  // A credit note of the sale, validated or left open.
  TFactureAvoir* Avoir(int32_t Montant, bool Validee, TVente* V = nullptr) {
    TFactureAvoir* A = B->TableFactureAvoir->CreerAvoir((V ? V : Vente)->Id, Montant);
    if (Validee) B->TableFactureAvoir->Valider(A);
    return A;
  }
  TNaturePaiement* NatureCaisse() {
    for (TKOVAArticle* a : B->TableNaturePaiement->Articles)
      if (!static_cast<TNaturePaiement*>(a)->EstBancaire()) return static_cast<TNaturePaiement*>(a);
    return nullptr;
  }
  int NombrePaiements() const { return B.Base->TablePaiement->Nombre(); }
};

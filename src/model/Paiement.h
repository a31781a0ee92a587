#pragma once
// Payments (unit WinPaiement): money received for a sale, an amount paid on
// a day by a means of payment, recorded against one invoice of the sale and
// booked into one bank statement and one VAT statement. Every deletion of a
// payment leaves an audit entry (AuditPaiement.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "model/Comptabilise.h"
#include "LibKOVA/core/Dates.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"

class TCompte;
class TCompteBancaire;
class TFacture;
class THote;
class TJournal;
class TKOVABase;
class TNaturePaiement;
class TReleveBancaire;
class TReleveTVA;
class TVente;

class TPaiement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 54;
  static constexpr int TailleEnregistrementAncien = 56;  // files older than 5.0.0.0
  static constexpr size_t LongueurReference = 16;
  static constexpr size_t LongueurNomHote = 30;

  // --- the fields of the received money (private: every writer moves the
  // pricing stamp of the sale's invoices) ---
  int32_t IdVente() const { return FIdVente; }
  int32_t IdFacture() const { return FIdFacture; }  // the invoice it is recorded on; 0 in old files until their sales are converted
  TJour Date() const { return FDate; }
  int32_t IdNaturePaiement() const { return FIdNaturePaiement; }
  int32_t Montant() const { return FMontant; }  // hundredths, VAT included

  // Written as they are given (the table's operations apply the model's
  // rules: FixerDate, AjouterPaiement, AffecterFacture); each moves the
  // pricing stamp of the invoices of the payment's sale (of both sales for
  // SetIdVente). The sale, the invoice and the day are keys of the table's
  // indexes: a payment its table holds is re-placed. The amount has no
  // public writer: it is typed through EnregistrerPaiement or
  // TVente::AjouterNouveauPaiement (VentePaiement.h), read from the file.
  void SetIdVente(int32_t Id);
  void SetIdFacture(int32_t Id);
  void SetDate(TJour Jour);
  void SetIdNaturePaiement(int32_t Id);

  int32_t IdHote = 0;  // the payer
  int32_t IdReleveTVA = 0;
  int32_t IdReleveBancaire = 0;  // 0 for none
  std::string Reference;
  uint8_t Pointe = 0;   // copied from its bank statement's reconciled flag
  TOctetsLus OctetsLus;

  // 54 bytes; files older than 5.0.0.0 hold 56 bytes in another order and
  // no invoice.
  template <class V>
  void Champs(V& v) {
    if (v.EstVersionAnterieure(5, 0, 0, 0)) {
      v.Int32(Id);
      v.Int32(IdHote);
      v.Int32(FDate);
      v.Int32(IdReleveTVA);
      v.Int32(IdReleveBancaire);
      OctetsLus.Chaine(v, 0, Reference, LongueurReference);
      v.Int32(FIdNaturePaiement);
      v.Int32(FIdVente);
      v.Int32(FMontant);
      v.Ignorer(4);
      v.Octet(Pointe);
      v.Ignorer(2);
      return;
    }
    v.Int32(Id);
    v.Int32(FIdVente);
    v.Int32(FIdFacture);
    v.Int32(FDate);
    v.Int32(FIdNaturePaiement);
    v.Int32(IdHote);
    v.Int32(IdReleveTVA);
    v.Int32(IdReleveBancaire);
    OctetsLus.Chaine(v, 0, Reference, LongueurReference);
    v.Int32(FMontant);
    v.Octet(Pointe);
  }

  // --- lookups in the tables of the base that owns it (nullptr when none) ---
  TNaturePaiement* NaturePaiement() const;
  TReleveTVA* ReleveTVA() const;
  TReleveBancaire* ReleveBancaire() const;
  THote* Hote() const;  // the payer
  TVente* Vente() const;
  TFacture* Facture() const;
  // Store the Id, 0 for nullptr (no re-sorting).
  void SetNaturePaiement(const TNaturePaiement* Nature);
  void SetHote(const THote* Hote);
  // The bank account of its bank statement.
  TCompteBancaire* CompteBancaire() const;
  // The customer account of its sale.
  TCompte* CompteClient() const;
  // The account the money reaches: nullptr without means of payment; the
  // chart's cash account for a cash means; for a bank means, the account of
  // the chart of its bank statement's bank account; a bank payment without
  // statement reaches the default bank account. Reading it files nothing
  // (TTablePaiement::ClasserDansReleve does, when the payment is edited).
  TCompte* CompteTresorerie() const;
  // The cash journal for a cash means, else its bank statement's bank
  // account's journal.
  TJournal* Journal() const;
  // The amount, or, when its means of payment has a dated value at its day,
  // Trunc(that value's rate x amount / 100), computed exactly.
  int32_t MontantEncaisse() const;
  // The same for an amount paid on that day by that means (nullptr: none).
  static int32_t MontantEncaisse(const TNaturePaiement* Nature, TJour Jour, int32_t Montant);
  // The payer's name (30 characters); "non précisé" without payer.
  std::string NomHote() const;
  // dd/mm/yyyy.
  std::string DateTexte() const;
  // True when its invoice exists and is validated.
  bool FactureValidee() const;

private:
  // The amount as given: only the table's FixerMontant writes it, which
  // keeps the sale's open credit note in step.
  friend class TTablePaiement;
  void SetMontant(int32_t Montant);

  int32_t FIdVente = 0;
  int32_t FIdFacture = 0;
  TJour FDate = 0;
  int32_t FIdNaturePaiement = 0;
  int32_t FMontant = 0;
};

struct TSaisiePaiement;

// Six indexes, all allowing equal keys, in this order.
class TTablePaiement : public TTableArticle, public TTableComptabilisee {
public:
  static constexpr int IndexVente = 0;           // sale, then date
  static constexpr int IndexFacture = 1;         // invoice, then date
  static constexpr int IndexDate = 2;            // date, then sale
  static constexpr int IndexReleveTVA = 3;       // VAT statement, then sale
  static constexpr int IndexReleveBancaire = 4;  // bank statement, then sale
  static constexpr int IndexHote = 5;            // payer, then sale

  // What FixerMontant did.
  enum TResultatMontant : uint8_t {
    MontantAccepte = 0,      // no open credit note, nothing refunded beyond it
    AvoirRedimensionne = 1,  // the open credit note now holds the new overpayment
    AvoirSupprime = 2,       // the guest no longer overpays: the open credit note went
    MontantRefuse = 3,       // below what the validated credit notes refunded: old amount kept
    VenteVerrouillee = 4,    // the sale is locked: nothing changed
    FactureValidee = 5,      // recorded on a validated invoice: nothing changed (EnregistrerPaiement)
  };

  explicit TTablePaiement(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- making, adding, deleting ---
  // A new payment of the sale made for this table but not added: dated
  // today, booked in today's statement of the default bank account and
  // today's VAT statement (both found, or made unless CreerReleves is false:
  // a payment typed may be refused, or be of another day, whose statements
  // are made as it is recorded), the means of type code 0,
  // the reference YYMMDD followed by the table's last Id + 1.
  std::unique_ptr<TPaiement> NouveauPaiement(const TVente* Vente, bool CreerReleves = true);
  // Records it on the invoice with a new Id; the kept payment, or nullptr
  // when refused. A bank payment without statement is filed
  // (ClasserDansReleve).
  TPaiement* AjouterPaiement(std::unique_ptr<TPaiement> Paiement, int32_t IdFacture);
  // A bank payment without statement filed in the default bank account's
  // statement covering its day, when there is one (none is made).
  void ClasserDansReleve(TPaiement* Paiement);
  // Deletes it with an audit entry of kind 2 (added only when the payment
  // went); the variable becomes nullptr.
  bool SupprimerPaiement(TPaiement*& Paiement);
  void SupprimerPaiementsFacture(int32_t IdFacture);
  // True when its invoice is not validated.
  bool PeutSupprimerPaiement(const TPaiement* Paiement) const;

  // --- setters that re-place the payment (a payment not added yet only
  // takes the value); the amount's is FixerMontant, below ---
  // The day; a bank payment of the table without statement is then filed
  // (ClasserDansReleve).
  void FixerDate(TPaiement* Paiement, TJour Jour);
  void FixerReleveBancaire(TPaiement* Paiement, const TReleveBancaire* Releve);
  void FixerReleveTVA(TPaiement* Paiement, const TReleveTVA* Releve);

  // --- lookups ---
  TPaiement* PaiementParId(int32_t Id) const { return static_cast<TPaiement*>(ArticleParId(Id)); }
  // The sale's n-th payment (from 0) in sale order; nullptr past the last.
  TPaiement* PaiementDeVente(int32_t IdVente, int N) const;
  bool VenteAPaiement(int32_t IdVente) const;
  int CompterDeReleveTVA(int32_t IdReleve) const;
  // The payments dated from the first to the last day, both included.
  int CompterEntreDates(TJour Premier, TJour Dernier) const;

  // --- walks: Fonction(Contexte, payment, Param) over the payments of one
  // key in that key's index order, until it answers True (the next payment
  // taken before the call); the last answer ---
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueDeHote(int32_t IdHote, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;

  // --- in the bank and VAT statements (TTableComptabilisee) ---
  bool PourChaqueDeReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                             void* Contexte = nullptr) const override;
  bool PourChaqueDeReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                  void* Contexte = nullptr) const override;
  void FixerPointe(TKOVAArticle& Enregistrement, uint8_t Pointe) const override;
  int64_t MontantBanque(const TKOVAArticle& Enregistrement) const override;
  int32_t VenteEnregistrement(const TKOVAArticle& Enregistrement) const override;

  // --- upgrades and changes of bank account ---
  // Every payment of the sale is given the invoice.
  void AffecterFacture(int32_t IdVente, int32_t IdFacture);
  // The default bank account's statement covering the payment's day, found
  // or made, attached to it.
  void AttacherReleveParDefaut(TPaiement* Paiement);
  // Each bank payment without bank statement gets the default one of its
  // day (files older than 5.0.1.0).
  void CompleterRelevesBancaires();
  // The bank account bound to the account of the chart takes every payment
  // booked in another bank account's statement, into its own statement
  // covering that statement's first day. Nothing without such a bank
  // account.
  void ReporterSurCompteBanque(const TCompte* Compte);

private:
  // A new amount, keeping the sale's open credit note in step (see
  // TResultatMontant); never creates a credit note. Refused (MontantRefuse)
  // only when it lowers what the guest paid below what the sale's validated
  // credit notes refunded: a payment already in the table counts the change
  // of its amount, one not yet there its whole amount (its adding then keeps
  // the open credit note in step). It does not ask whether the payment's
  // invoice is validated: the only ways to it are the recording of a payment
  // typed, EnregistrerPaiement (VentePaiement.h), which does, and the sale's
  // TVente::AjouterNouveauPaiement.
  TResultatMontant FixerMontant(TPaiement* Paiement, int32_t Montant);
  friend bool EnregistrerPaiement(TPaiement& Paiement, const TSaisiePaiement& Saisie, bool* Change,
                                  TResultatMontant* Resultat);
  friend class TVente;

  std::vector<TKOVAArticle*> Plage(int Index, int32_t Cle) const;
  bool EstDansTable(const TPaiement* Paiement) const;
};

#pragma once
// Gift boxes (unit WinCoffretCadeau) and their vouchers (unit
// WinRelationFactureCoffret). A gift box is a stay offered as a present,
// sold by a gift-box partner (TTablePartenaireCFR, Partenaire.h): it has a
// gross value, of which the partner keeps a commission. A guest who comes
// with one has it recorded on the sale's invoice as a voucher: the invoice
// counts the box's value as paid, and the partner later reimburses the
// value less its commission. A voucher carries a code made from the sale
// number ("24075001-01"), a reference of the day, the dates of use and of
// reimbursement, and the bank and VAT statements where the reimbursement is
// booked.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"
#include "model/Partenaire.h"
#include "model/RelevesPartenaires.h"

class TCompte;
class TCompteBancaire;
class THote;
class TNaturePaiement;
class TPartenaire;
class TReleveBancaire;
class TReleveTVA;
class TKOVABase;
class TRelationFactureCoffret;
class TVente;

inline constexpr const char* MessageCoffretFacture =
    "Modification impossible.\r\nCe coffret est utilisé sur une facture validée.";

// IdPartenaire: the issuing partner (TTablePartenaireCFR), 0 none.
// A gift box's commission and its rate from each other, as the boxes' list
// shows them and their dialog takes them: the rate in hundredths of a
// percent, commission x 10000 / value truncated toward zero (0 when the
// value is 0); the commission of a rate, Trunc(rate x value / 10000).
int32_t TauxCommissionCoffret(int32_t Valeur, int32_t Commission);
int32_t CommissionSelonTaux(int32_t Valeur, int32_t Taux);

class TCoffretCadeau : public TArticlePartenaire {
public:
  using TArticlePartenaire::TArticlePartenaire;

  static constexpr int TailleEnregistrement = 67;

  // The gross value, VAT included, hundredths: what a voucher of the box
  // settles on an invoice (private: its writer moves the pricing stamp).
  int32_t Valeur() const { return FValeur; }
  // Refused (False, the value kept) in AccepterValeur's box.
  bool SetValeur(int32_t Montant);
  // Whether the box may take that value: not another one while a voucher
  // of the box settles a validated invoice, which shows the value it was
  // issued with (said in one box, MessageCoffretFacture).
  bool AccepterValeur(int32_t Montant) const;
  // The part of the value the partner keeps (private: the books charge it
  // and the partner reimburses the value less it). Refused, the commission
  // kept and nothing marked, when negative or over the value
  // (MessageMontantTropEleve) or while a voucher of the box settles a
  // validated invoice (MessageCoffretFacture), each said in its box; a
  // change moves the pricing stamp (its vouchers' sales), the caller
  // marking the base modified as for the value.
  int32_t Commission() const { return FCommission; }
  bool SetCommission(int32_t Montant);
  // Whether the box may take that commission beside that value, as
  // SetCommission decides (the refusal said).
  bool AccepterCommission(int32_t Montant, int32_t AvecValeur) const;
  // The value and the commission taken together, each decided as its own
  // setter decides (the commission against the new value), or neither.
  bool FixerValeurEtCommission(int32_t Valeur, int32_t Commission);
  TOctetsLus OctetsLus;

  // Id, partner, name, value, commission (67 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdPartenaire);
    OctetsLus.Chaine(v, 0, Nom, 50);
    v.Int32(FValeur);
    v.Int32(FCommission);
  }

  // nullptr outside a base or for a partner Id of 0 or less.
  TPartenaire* Partenaire() const;
  // Value - commission: what the partner reimburses.
  int32_t MontantNet() const;
  // The commission as a percentage of the value (commission x 100 / value),
  // exactly; 0 when the value is 0.
  TFraction TauxCommission() const;
  // Commission := Trunc(value x rate / 10000), the rate in hundredths of a
  // percent, computed exactly, through SetCommission (its answer).
  bool SetTauxCommission(const TFraction& Taux);
  // The name as typed, taken whole; refused, the old name kept, when it
  // passes 50 characters (told in the box: RefusDit) or another box of the
  // partner has it. A change marks the base modified.
  TEcritureTexte SetNom(const std::string& Nom);

private:
  friend class TTableCoffretCadeau;  // makes the boxes

  int32_t FValeur = 0;
  int32_t FCommission = 0;
  // A voucher of the box settles a validated invoice.
  bool SurFactureValidee() const;
};

class TTableCoffretCadeau : public TTableArticlePartenaire {
public:
  using TTableArticlePartenaire::TTableArticlePartenaire;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new box of the partner with that name, value and commission; nullptr
  // when the name passes 50 characters (told in the box), the commission is
  // negative or over the value (MessageMontantTropEleve, in its box) or the
  // partner has a box of that name.
  TCoffretCadeau* AjouterCoffret(int32_t IdPartenaire, const std::string& Nom, int32_t Valeur, int32_t Commission);
  TCoffretCadeau* CoffretParId(int32_t Id) const { return static_cast<TCoffretCadeau*>(ArticleParId(Id)); }
  TCoffretCadeau* CoffretSelectionne(int I) const { return static_cast<TCoffretCadeau*>(ArticleSelectionne(I)); }
  // A voucher refers to the box (the screens ask before deleting).
  bool EstUtilise(const TCoffretCadeau* Coffret) const;
  bool SupprimerCoffret(TCoffretCadeau*& Coffret) { return Supprimer(Coffret); }
};

class TRelationFactureCoffret : public TReglementPartenaire {
public:
  using TReglementPartenaire::TReglementPartenaire;

  static constexpr int TailleFixe = 76;  // without the memo
  static constexpr size_t LongueurCode = 16;
  static constexpr const char* ErreurLecture = "WinRelationVenteCoffret : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinRelationVenteCoffret : Erreur d'écriture";

  int32_t IdVente = 0;
  // The invoice it is recorded on and its gift box (private: each writer
  // moves the invoice's pricing stamp, of both invoices for SetIdFacture;
  // both are keys of the table's invoice index, re-placed when the table
  // holds the voucher).
  int32_t IdFacture() const { return FIdFacture; }
  int32_t IdCoffret() const { return FIdCoffret; }
  void SetIdFacture(int32_t Id);
  void SetIdCoffret(int32_t Id);
  // IdReleveBancaire: the reimbursement's bank statement.
  int32_t IdHote = 0;           // the sale's guest
  std::string Reference;        // YYMMDD and a three-digit number
  std::string CodeCoffret;      // the sale number, "-" and a two-digit number
  TJour DateUtilisation = 0;    // the day it was recorded
  TJour DateRemboursement = 0;  // the day the partner reimbursed, 0 none
  uint8_t Rembourse = 0;        // 1 once the partner has reimbursed
  TOctetsLus OctetsLus;

  // 76 bytes and the memo (files from 5.0.0.0 on; one layout).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdVente);
    v.Int32(FIdFacture);
    v.Int32(FIdCoffret);
    v.Int32(IdReleveTVA);
    v.Int32(IdReleveBancaire);
    v.Int32(IdHote);
    OctetsLus.Chaine(v, 0, Reference, 16);
    OctetsLus.Chaine(v, 1, CodeCoffret, 16);
    v.Int32(DateUtilisation);
    v.Int32(DateRemboursement);
    v.Octet(Pointe);
    v.Octet(Rembourse);
    v.Variable(TTexteLong{Memo});
  }

  // --- lookups (nullptr or 0 when missing) ---
  TCoffretCadeau* Coffret() const;
  THote* Hote() const;
  // Through the box (its partner answers the shared lookups).
  TPartenaire* Partenaire() const override;
  int32_t ValeurBruteCoffret() const;  // the box's value
  int32_t ValeurCoffret() const;       // its value less its commission
  int32_t CommissionCoffret() const;
  // The customer account of the sale of its invoice.
  TCompte* CompteClient() const;

private:
  friend class TTableRelationFactureCoffret;  // makes and copies the vouchers

  int32_t FIdFacture = 0;
  int32_t FIdCoffret = 0;
};

// Five indexes, all allowing equal keys: 0 invoice, then box; 1 sale, then
// box; 2 reimbursed ones first, then reimbursement date; 3 VAT statement,
// then invoice; 4 bank statement, then invoice.
class TTableRelationFactureCoffret : public TTableReglementPartenaire {
public:
  static constexpr int IndexFacture = 0;
  static constexpr int IndexVente = 1;
  static constexpr int IndexRembourse = 2;
  static constexpr int IndexReleveTVA = 3;
  static constexpr int IndexReleveBancaire = 4;

  // PiedDefaut: the gift-box footer.
  explicit TTableRelationFactureCoffret(TComposant* AOwner, bool Possede = true);

  // The voucher's reference as typed, taken whole: one over 16 characters
  // is refused in the box (false), the old one kept.
  bool SetReference(TRelationFactureCoffret* Coffret, const std::string& Reference);

  int64_t TailleFlux() override;
  // A voucher stored with no sale is dropped; the reading goes on.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- recording, reimbursing, deleting ---
  // A voucher of the box on the invoice, used today: the invoice's sale and
  // its guest, the next code of the sale, today's reference numbered after
  // the invoice's vouchers, today's VAT statement, the default memo;
  // nullptr when the invoice is missing or the table refuses it. (The
  // invoice's own operation then makes it definitive and spreads the value.)
  TRelationFactureCoffret* AjouterCoffret(int32_t IdFacture, int32_t IdCoffret);
  // The sale's number, "-" and one more than the greatest number of its
  // vouchers' codes, with at least two digits.
  std::string CodeCoffret(int32_t IdVente) const;
  // Flips the reimbursed byte: the reimbursement is dated today and booked
  // in today's statement of the partner's bank account; undone, both go.
  bool BasculerRembourse(TRelationFactureCoffret* Coffret);
  // A reimbursed voucher's new reimbursement day (and statement); False
  // when it is not reimbursed or the day is the same.
  bool FixerDateRemboursement(TRelationFactureCoffret* Coffret, TJour Jour);
  // 2 reimbursed, 1 on a validated invoice, else 0: only 0 may change.
  int EtatVerrou(const TRelationFactureCoffret* Coffret) const;
  // Unless locked: the box's value taken back off the invoice's settled
  // amounts, then the voucher deleted.
  bool SupprimerCoffret(TRelationFactureCoffret*& Coffret);
  void SupprimerCoffretsFacture(int32_t IdFacture);
  bool FixerReleveBancaire(TRelationFactureCoffret* Coffret, const TReleveBancaire* Releve);
  bool FixerReleveTVA(TRelationFactureCoffret* Coffret, const TReleveTVA* Releve);
  // Once the file is read: a voucher still in the VAT statement of the day
  // it was used, which older files filed it in, while the books post its
  // VAT on another day (the sale's, or its reimbursement's), goes to the
  // statement of that day, so that each rate's VAT account equals the
  // statements. A statement chosen by hand for it stays.
  void CompleterApresLecture();

  // --- copies ---
  // Each voucher of the source invoice whose box the target does not carry
  // yet, recorded again on the target (CopierCoffret).
  void CopierVersFacture(int32_t IdFactureSource, int32_t IdFactureCible);
  // A new voucher on the invoice, for its sale and guest, with the source's
  // box, VAT statement, reference, code and memo; not used, not reimbursed.
  TRelationFactureCoffret* CopierCoffret(const TRelationFactureCoffret* Source, int32_t IdFacture);
  // A voucher of a file older than 5.0.0.0 (its fields in Ancien) recorded
  // on the invoice made for its sale.
  TRelationFactureCoffret* ConvertirCoffret4999(const TRelationFactureCoffret& Ancien, int32_t IdFacture);

  // --- lookups ---
  TRelationFactureCoffret* RelationParId(int32_t Id) const {
    return static_cast<TRelationFactureCoffret*>(ArticleParId(Id));
  }
  // The invoice's first voucher of the box, nullptr when none.
  TRelationFactureCoffret* ChercherCoffretFacture(int32_t IdFacture, int32_t IdCoffret) const;
  // The invoice's n-th voucher (from 0), nullptr past the last.
  TRelationFactureCoffret* CoffretDeFacture(int32_t IdFacture, int N) const;
  int NombreDeFacture(int32_t IdFacture) const;
  int CompterDeReleveTVA(int32_t IdReleve) const;
  bool CoffretUtilise(const TCoffretCadeau* Coffret) const;
  // A voucher of the invoice has a box of that partner.
  bool FactureAvecPartenaire(int32_t IdFacture, int32_t IdPartenaire) const;
  // A voucher of any invoice has a box of that partner.
  bool PartenaireUtilise(int32_t IdPartenaire) const;

  // --- walks: Fonction(Contexte, voucher, Param) until it answers True (the
  // next voucher taken before the call) ---
  bool PourChaqueDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // --- in the bank and VAT statements (TTableComptabilisee; the walks and
  // the reconciled byte are the shared table's) ---
  int64_t MontantBanque(const TKOVAArticle& Enregistrement) const override;
  int32_t VenteEnregistrement(const TKOVAArticle& Enregistrement) const override;
  // The invoice's vouchers, handing the callback each one's gift box
  // (vouchers without box skipped).
  bool PourChaqueCoffretDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                  void* Contexte = nullptr) const;

  // The check: a voucher without sale takes its invoice's; one without
  // invoice, or whose invoice or its sale is gone, is deleted (unless
  // locked).
  void Verifier();

private:
  std::vector<TKOVAArticle*> DeFacture(int32_t IdFacture) const;
  // Records a voucher made by the table; the kept one or nullptr.
  TRelationFactureCoffret* Enregistrer(std::unique_ptr<TRelationFactureCoffret> Coffret);
};

// A gift-box voucher is one document whatever the invoices it was copied
// onto (the copies keep its code): the voucher of the same sale and code
// that records its reimbursement (the first reimbursed one), else the first
// one recorded.
const TRelationFactureCoffret& DocumentCoffret(const TRelationFactureCoffret& Coffret);
// The documents of the vouchers of the sale's current invoice, one per
// voucher code, in the invoice's order.
std::vector<const TRelationFactureCoffret*> DocumentsCoffrets(const TVente& Vente);

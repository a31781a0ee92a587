#pragma once
// The bank accounts and the bank and VAT statements that partners,
// partner-sale relations and gift-box vouchers name: looked up by Id, found
// or made for a day, in one place for those three tables.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/Comptabilise.h"

class TKOVABase;
class TCompte;
class TCompteBancaire;
class TNaturePaiement;
class TPartenaire;
class TReleveBancaire;
class TReleveTVA;

// What a partner-sale relation and a gift-box voucher share: the money a
// partner settles (the relation's partner pays the sale, the voucher's box
// partner reimburses it) is booked in a bank and a VAT statement, may be
// reconciled, carries a memo, and goes through the partner's means of
// payment and accounts. Each record declares its stored fields itself
// (their layouts differ) and answers its partner.
class TReglementPartenaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdReleveTVA = 0;
  int32_t IdReleveBancaire = 0;
  uint8_t Pointe = 0;  // copied from the bank statement's reconciled flag
  std::string Memo;    // the memo's bytes: its lines, each followed by CR LF

  TKOVABase* Base() const;
  // The partner whose money it is; nullptr when gone.
  virtual TPartenaire* Partenaire() const = 0;
  // --- lookups (nullptr when missing) ---
  TReleveBancaire* ReleveBancaire() const;
  TReleveTVA* ReleveTVA() const;
  // Through the partner.
  TNaturePaiement* NatureRemboursement() const;
  TCompteBancaire* CompteBancaire() const;
  TCompte* ComptePartenaire() const;
  TCompte* CompteAttenteReglement() const;
  TCompte* CompteBanque() const;
  std::vector<std::string> LignesMemo() const;
  void SetLignesMemo(const std::vector<std::string>& Lignes);
};

// What the tables of partner-sale relations and of gift-box vouchers share:
// the footer of a new record, and the records booked in a bank or a VAT
// statement, walked through the table's index that leads with that
// statement, their reconciled byte set from it. Each table says what a
// record brings to the bank and whose sale it is.
class TTableReglementPartenaire : public TTableArticle, public TTableComptabilisee {
public:
  // The footer (memo lines) of a new record; not stored: a base takes the
  // configuration's footer of its kind when it joins the open bases
  // (TListeBase).
  std::vector<std::string> PiedDefaut;

  // --- in the bank and VAT statements (TTableComptabilisee) ---
  bool PourChaqueDeReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                             void* Contexte = nullptr) const override;
  bool PourChaqueDeReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                  void* Contexte = nullptr) const override;
  void FixerPointe(TKOVAArticle& Enregistrement, uint8_t Pointe) const override;

protected:
  // IndexTVA and IndexBanque: the table's indexes that lead with the VAT
  // and the bank statement (the table adds them).
  TTableReglementPartenaire(TComposant* AOwner, bool Possede, int IndexTVA, int IndexBanque);

private:
  int FIndexReleveTVA;
  int FIndexReleveBancaire;
};

TCompteBancaire* CompteBancaireParId(const TKOVABase& Base, int32_t Id);
// Their Ids, 0 for nullptr.
int32_t IdDeCompteBancaire(const TCompteBancaire* Compte);
int32_t IdDeReleveBancaire(const TReleveBancaire* Releve);
int32_t IdDeReleveTVA(const TReleveTVA* Releve);
// The bank account's account of the chart.
TCompte* CompteDuCompteBancaire(const TCompteBancaire* Compte);
// The base's default bank account (0 when none).
int32_t IdCompteBancaireDefaut(const TKOVABase& Base);
TReleveBancaire* ReleveBancaireParId(const TKOVABase& Base, int32_t Id);
TReleveTVA* ReleveTVAParId(const TKOVABase& Base, int32_t Id);
// The current bank statement (selected, else today's of the current bank
// account); 0 when none.
int32_t IdReleveBancaireCourant(TKOVABase& Base);
// The bank account's statement covering the day, found or made; 0 when
// none can be.
int32_t IdReleveBancaireDuJour(TKOVABase& Base, int32_t IdCompteBancaire, TJour Jour);
// The VAT statement covering the day, found or made; 0 when none can be.
int32_t IdReleveTVADuJour(TKOVABase& Base, TJour Jour);

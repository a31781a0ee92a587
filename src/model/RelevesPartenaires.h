#pragma once
// The bank accounts and the bank and VAT statements that partners,
// partner-sale relations and gift-box vouchers name: looked up by Id, found
// or made for a day, in one place for those three tables.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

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

#pragma once
// The bank accounts and the bank and VAT statements that partners,
// partner-sale relations and gift-box vouchers name: looked up by Id, found
// or made for a day, in one place for those three tables.

#include <cstdint>

#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TCompte;
class TCompteBancaire;
class TReleveBancaire;
class TReleveTVA;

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

// The statements are not built yet: no bank account, no statement.

#include "model/RelevesPartenaires.h"

TCompteBancaire* CompteBancaireParId(const TKOVABase&, int32_t) { return nullptr; }
int32_t IdDeCompteBancaire(const TCompteBancaire*) { return 0; }
int32_t IdDeReleveBancaire(const TReleveBancaire*) { return 0; }
int32_t IdDeReleveTVA(const TReleveTVA*) { return 0; }
TCompte* CompteDuCompteBancaire(const TCompteBancaire*) { return nullptr; }
int32_t IdCompteBancaireDefaut(const TKOVABase&) { return 0; }
TReleveBancaire* ReleveBancaireParId(const TKOVABase&, int32_t) { return nullptr; }
TReleveTVA* ReleveTVAParId(const TKOVABase&, int32_t) { return nullptr; }
int32_t IdReleveBancaireCourant(TKOVABase&) { return 0; }
int32_t IdReleveBancaireDuJour(TKOVABase&, int32_t, TJour) { return 0; }
int32_t IdReleveTVADuJour(TKOVABase&, TJour) { return 0; }

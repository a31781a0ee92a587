// The bank accounts and the bank and VAT statements that partners,
// partner-sale relations and gift-box vouchers name, through their tables.

#include "model/RelevesPartenaires.h"

#include "model/CompteBancaire.h"
#include "model/KOVABase.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"

TCompteBancaire* CompteBancaireParId(const TKOVABase& Base, int32_t Id) {
  return Base.TableCompteBancaire->ChercherParId(Id);
}
int32_t IdDeCompteBancaire(const TCompteBancaire* Compte) { return Compte ? Compte->Id : 0; }
int32_t IdDeReleveBancaire(const TReleveBancaire* Releve) { return Releve ? Releve->Id : 0; }
int32_t IdDeReleveTVA(const TReleveTVA* Releve) { return Releve ? Releve->Id : 0; }
TCompte* CompteDuCompteBancaire(const TCompteBancaire* Compte) { return Compte ? Compte->Compte() : nullptr; }
int32_t IdCompteBancaireDefaut(const TKOVABase& Base) { return IdDeCompteBancaire(Base.CompteBancaireDefaut()); }
TReleveBancaire* ReleveBancaireParId(const TKOVABase& Base, int32_t Id) {
  return Base.TableReleveBancaire->ChercherParId(Id);
}
TReleveTVA* ReleveTVAParId(const TKOVABase& Base, int32_t Id) { return Base.TableReleveTVA->ChercherParId(Id); }
int32_t IdReleveBancaireCourant(TKOVABase& Base) {
  return IdDeReleveBancaire(Base.TableReleveBancaire->ReleveCourant());
}

int32_t IdReleveBancaireDuJour(TKOVABase& Base, int32_t IdCompteBancaire, TJour Jour) {
  const TCompteBancaire* compte = CompteBancaireParId(Base, IdCompteBancaire);
  if (!compte) return 0;
  TTableReleveBancaire& releves = *Base.TableReleveBancaire;
  const TReleveBancaire* r = releves.ChercherParDate(Jour, compte);
  return IdDeReleveBancaire(r ? r : releves.ReleveDeLaDate(Jour, compte));
}

int32_t IdReleveTVADuJour(TKOVABase& Base, TJour Jour) {
  TTableReleveTVA& releves = *Base.TableReleveTVA;
  const TReleveTVA* r = releves.ChercherParDate(Jour);
  return IdDeReleveTVA(r ? r : releves.ReleveDeLaDate(Jour));
}

// The bank accounts and the bank and VAT statements that partners,
// partner-sale relations and gift-box vouchers name, through their tables.

#include "model/RelevesPartenaires.h"

#include "model/CompteBancaire.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Partenaire.h"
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

// The account is resolved before the statements are touched, so an Id that names no bank account
// answers 0 and no statement is made for it.
int32_t IdReleveBancaireDuJour(TKOVABase& Base, int32_t IdCompteBancaire, TJour Jour) {
  const TCompteBancaire* compte = CompteBancaireParId(Base, IdCompteBancaire);
  if (!compte) return 0;
  TTableReleveBancaire& releves = *Base.TableReleveBancaire;
  const TReleveBancaire* r = releves.ChercherParDate(Jour, compte);
  // ReleveDeLaDate is reached only when the search found nothing, and a nullptr from it becomes 0
  // in IdDeReleveBancaire.
  return IdDeReleveBancaire(r ? r : releves.ReleveDeLaDate(Jour, compte));
}

// Same two steps without an account. For a 15 May that no statement holds, the search answers
// nullptr, ReleveDeLaDate makes the second quarter (or May alone in a monthly base) and the Id of
// that new statement is returned.
int32_t IdReleveTVADuJour(TKOVABase& Base, TJour Jour) {
  TTableReleveTVA& releves = *Base.TableReleveTVA;
  const TReleveTVA* r = releves.ChercherParDate(Jour);
  return IdDeReleveTVA(r ? r : releves.ReleveDeLaDate(Jour));
}

// --- what partner relations and vouchers share -------------------------------------------------------------

TKOVABase* TReglementPartenaire::Base() const { return KOVABaseProprietaire(this); }

TReleveBancaire* TReglementPartenaire::ReleveBancaire() const {
  const TKOVABase* b = Base();
  // An Id of 0 means "booked in no statement" and is answered without a search, as is a record
  // that belongs to no base.
  return b && IdReleveBancaire != 0 ? ReleveBancaireParId(*b, IdReleveBancaire) : nullptr;
}

TReleveTVA* TReglementPartenaire::ReleveTVA() const {
  const TKOVABase* b = Base();
  return b && IdReleveTVA != 0 ? ReleveTVAParId(*b, IdReleveTVA) : nullptr;
}

// This lookup and the four below start from Partenaire(), which each kind of record answers in its
// own way. A record whose partner is gone therefore gets nullptr from all five.
TNaturePaiement* TReglementPartenaire::NatureRemboursement() const {
  const TPartenaire* p = Partenaire();
  return p ? p->NatureRemboursement() : nullptr;
}

TCompteBancaire* TReglementPartenaire::CompteBancaire() const {
  const TPartenaire* p = Partenaire();
  return p ? p->CompteBancaire() : nullptr;
}

TCompte* TReglementPartenaire::ComptePartenaire() const {
  const TPartenaire* p = Partenaire();
  return p ? p->ComptePartenaire() : nullptr;
}

TCompte* TReglementPartenaire::CompteAttenteReglement() const {
  const TPartenaire* p = Partenaire();
  return p ? p->CompteAttenteReglement() : nullptr;
}

TCompte* TReglementPartenaire::CompteBanque() const {
  const TPartenaire* p = Partenaire();
  return p ? p->CompteBanque() : nullptr;
}

// The lines are built from Memo at each call, so a change to the returned list reaches the record
// only through SetLignesMemo, which replaces the whole memo.
std::vector<std::string> TReglementPartenaire::LignesMemo() const { return TexteVersLignes(Memo); }

void TReglementPartenaire::SetLignesMemo(const std::vector<std::string>& Lignes) { Memo = LignesVersTexte(Lignes); }

// --- the tables of partner relations and vouchers -----------------------------------------------------------

namespace {
// The cast is not checked: it holds only for records of the tables derived from
// TTableReglementPartenaire.
const TReglementPartenaire& R(const TKOVAArticle* A) { return *static_cast<const TReglementPartenaire*>(A); }
}  // namespace

// Only the index numbers are kept here. The derived table adds the indexes itself, and they must
// stand at these very positions, or the walks below would search an index sorted on another field.
TTableReglementPartenaire::TTableReglementPartenaire(TComposant* AOwner, bool Possede, int IndexTVA, int IndexBanque)
    : TTableArticle(AOwner, Possede), FIndexReleveTVA(IndexTVA), FIndexReleveBancaire(IndexBanque) {}

bool TTableReglementPartenaire::PourChaqueDeReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                                      void* Contexte) const {
  // The index, the Id sought and the field read by the lambda go together: the field must be the
  // one the index sorts on first, for the records of one statement to stand side by side.
  return ParcourirListe(
      flux_table::Plage(*this, FIndexReleveTVA, IdReleve, [](const TKOVAArticle* a) { return R(a).IdReleveTVA; }),
      Param, Fonction, Contexte);
}

bool TTableReglementPartenaire::PourChaqueDeReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                                           void* Contexte) const {
  return ParcourirListe(flux_table::Plage(*this, FIndexReleveBancaire, IdReleve,
                                          [](const TKOVAArticle* a) { return R(a).IdReleveBancaire; }),
                        Param, Fonction, Contexte);
}

// Const for the table because only the record's byte changes. The value comes from the caller, and
// the bank statement itself is not read here.
void TTableReglementPartenaire::FixerPointe(TKOVAArticle& Enregistrement, uint8_t Pointe) const {
  static_cast<TReglementPartenaire&>(Enregistrement).Pointe = Pointe;
}

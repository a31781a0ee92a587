// What an invoice comes to: the sums of the amounts of its stays, lines,
// extra supplements, meter and tourist-tax lines, its groupings by VAT rate,
// revenue account and tourist-tax group, and the spreading of its gift-box
// vouchers' value over its settled parts. Nothing here is stored.

#include <algorithm>
#include <vector>

#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/SupplementTaxe.h"
#include "model/LiensVenteAVenir.h"
#include "model/Sejour.h"
#include "model/SupplementEx.h"
#include "model/Vente.h"

namespace {

using avenir::LiensVente;
using avenir::TGenreLigne;
using avenir::TMontantsFacturables;

constexpr TGenreLigne Genres[] = {TGenreLigne::Repas, TGenreLigne::Supplement, TGenreLigne::Prestation};

int32_t Borner(int64_t Montant) { return static_cast<int32_t>(std::clamp<int64_t>(Montant, INT32_MIN, INT32_MAX)); }

std::vector<TSejour*> Sejours(const TFacture& F) {
  std::vector<TKOVAArticle*> liste;
  F.PourChaqueSejour(&liste, AjouterArticleListe);
  std::vector<TSejour*> r;
  r.reserve(liste.size());
  for (TKOVAArticle* a : liste) r.push_back(static_cast<TSejour*>(a));
  return r;
}

std::vector<TKOVAArticle*> Liste(const TFacture& F, bool (TFacture::*Parcours)(void*, TFonctionParcours, void*) const) {
  std::vector<TKOVAArticle*> liste;
  (F.*Parcours)(&liste, AjouterArticleListe, nullptr);
  return liste;
}

// The sum over the stays of one of their amounts.
int32_t SommeSejours(const TFacture& F, int64_t TMontantsFacturables::*Champ) {
  int64_t s = 0;
  for (const TSejour* sejour : Sejours(F)) s += LiensVente().MontantsSejour(*sejour).*Champ;
  return Borner(s);
}

// The sum over the three kinds of lines of one of their amounts.
int64_t SommeLignes(const TFacture& F, int64_t TMontantsFacturables::*Champ) {
  int64_t s = 0;
  for (TGenreLigne g : Genres) s += LiensVente().MontantsLignes(F, g).*Champ;
  return s;
}

int32_t SommeGenre(const TFacture& F, TGenreLigne Genre, int64_t TMontantsFacturables::*Champ) {
  return Borner(LiensVente().MontantsLignes(F, Genre).*Champ);
}

// The tourist tax that counts in the gross totals and the total due.
int64_t TaxeComptee(const TFacture& F) {
  const TKOVABase* b = F.BaseFacture();
  return b && b->TaxeSejourSeparee ? 0 : F.TotalTaxeSejour();
}

// The extra supplements' sum of one amount, each item's amount of one unit
// times its quantity (the quantity multiplies the item in every total, as
// in its VAT and account groups).
template <class C>
int32_t SommeSupplementsEx(const TFacture& F, C&& Montant) {
  int64_t s = 0;
  for (TKOVAArticle* a : Liste(F, &TFacture::PourChaqueSupplementEx)) {
    const auto& x = *static_cast<TSupplementEx*>(a);
    s += int64_t{Montant(x)} * x.Quantite;
  }
  return Borner(s);
}

// The charged tourist-tax lines of the stays.
std::vector<TKOVAArticle*> LignesTaxeFacturees(const TFacture& F) {
  std::vector<TKOVAArticle*> r;
  for (TKOVAArticle* l : Liste(F, &TFacture::PourChaqueTaxeSejour))
    if (static_cast<const TSupplementTaxe*>(l)->Facturee != 0) r.push_back(l);
  return r;
}

// Fonction(Contexte, payment or credit note, Param) summing the amounts.
int64_t SommeJusqua(const TFacture& F, bool (TFacture::*Parcours)(void*, TFonctionParcours, void*) const,
                    int32_t (*Montant)(const TKOVAArticle&)) {
  const TVente* v = F.Vente();
  if (!v) return 0;
  std::vector<TKOVAArticle*> factures;
  v->PourChaqueFactureJusqua(&F, &factures, AjouterArticleListe);
  int64_t s = 0;
  for (TKOVAArticle* f : factures)
    for (TKOVAArticle* a : Liste(*static_cast<TFacture*>(f), Parcours)) s += Montant(*a);
  return s;
}

}  // namespace

// --- the stays' parts ---------------------------------------------------------------------------

int32_t TFacture::MontantSejours() const { return SommeSejours(*this, &TMontantsFacturables::Brut); }
int32_t TFacture::MontantBrutClientSejours() const { return SommeSejours(*this, &TMontantsFacturables::BrutClient); }
int32_t TFacture::RemisesSejours() const { return SommeSejours(*this, &TMontantsFacturables::Remise); }
int32_t TFacture::PartPartenaireSejours() const { return SommeSejours(*this, &TMontantsFacturables::PartPartenaire); }
int32_t TFacture::NetPartenaireSejours() const { return SommeSejours(*this, &TMontantsFacturables::NetPartenaire); }
int32_t TFacture::DuSejours() const { return SommeSejours(*this, &TMontantsFacturables::Du); }
int32_t TFacture::TVASejours() const { return SommeSejours(*this, &TMontantsFacturables::TVA); }
int32_t TFacture::RegleSejours() const { return SommeSejours(*this, &TMontantsFacturables::Regle); }

int32_t TFacture::TotalTaxeSejour() const {
  int64_t s = 0;
  for (const TSejour* sejour : Sejours(*this)) s += sejour->MontantTaxeSejour();
  return Borner(s);
}

int32_t TFacture::TotalCompteurs() const {
  int64_t s = 0;
  for (const TSejour* sejour : Sejours(*this)) {
    if (!sejour->HebergementFacture || !sejour->AvecCompteur()) continue;
    sejour->PourChaqueCompteur(&s, [](void*, TKOVAArticle* Ligne, void* Param) {
      *static_cast<int64_t*>(Param) += LiensVente().MontantCompteur(*Ligne);
      return false;
    });
  }
  return Borner(s);
}

// --- the lines' parts and the extra supplements ------------------------------------------------------

int32_t TFacture::MontantRepas() const { return SommeGenre(*this, TGenreLigne::Repas, &TMontantsFacturables::Brut); }
int32_t TFacture::MontantSupplements() const {
  return SommeGenre(*this, TGenreLigne::Supplement, &TMontantsFacturables::Brut);
}
int32_t TFacture::MontantPrestations() const {
  return SommeGenre(*this, TGenreLigne::Prestation, &TMontantsFacturables::Brut);
}

int32_t TFacture::MontantSupplementsEx() const {
  return SommeSupplementsEx(*this, [](const TSupplementEx& S) { return S.MontantTTC(); });
}
int32_t TFacture::NetSupplementsEx() const { return MontantSupplementsEx(); }
int32_t TFacture::TVASupplementsEx() const {
  return SommeSupplementsEx(*this, [](const TSupplementEx& S) { return S.MontantTVA(); });
}

// --- the invoice's totals -----------------------------------------------------------------------

int32_t TFacture::MontantBrut() const {
  return Borner(int64_t{MontantSejours()} + SommeLignes(*this, &TMontantsFacturables::Brut) + MontantSupplementsEx() +
                TotalCompteurs() + TaxeComptee(*this));
}

int32_t TFacture::MontantBrutClient() const {
  return Borner(int64_t{MontantBrutClientSejours()} + SommeLignes(*this, &TMontantsFacturables::BrutClient) +
                MontantSupplementsEx() + TotalCompteurs() + TaxeComptee(*this));
}

int32_t TFacture::TotalRemises() const {
  return Borner(int64_t{RemisesSejours()} + SommeLignes(*this, &TMontantsFacturables::Remise));
}

int32_t TFacture::TotalPartPartenaire() const {
  return Borner(int64_t{PartPartenaireSejours()} + SommeLignes(*this, &TMontantsFacturables::PartPartenaire));
}

int32_t TFacture::TotalNetPartenaire() const {
  return Borner(int64_t{NetPartenaireSejours()} + SommeLignes(*this, &TMontantsFacturables::NetPartenaire));
}

int32_t TFacture::TotalDu() const {
  return Borner(int64_t{DuSejours()} + SommeLignes(*this, &TMontantsFacturables::Du) + NetSupplementsEx() +
                TotalCompteurs() + TaxeComptee(*this));
}

int32_t TFacture::TotalTVAClient() const {
  return Borner(int64_t{TVASejours()} + SommeLignes(*this, &TMontantsFacturables::TVA) + TVASupplementsEx());
}

int32_t TFacture::TotalHTClient() const { return Borner(int64_t{TotalDu()} - TotalTVAClient()); }

int32_t TFacture::TotalTVAPartenaire() const {
  if (!AvecPartenaire()) return 0;
  TTableGroupeTVA groupes;
  AjouterGroupesTVAPartenaire(groupes);
  int64_t s = 0;
  for (TKOVAArticle* g : groupes.Articles) s += static_cast<TGroupeTVA*>(g)->MontantTVA();
  return Borner(s);
}

int32_t TFacture::TotalHTPartenaire() const { return Borner(int64_t{TotalNetPartenaire()} - TotalTVAPartenaire()); }

int32_t TFacture::TotalRegle() const {
  return Borner(int64_t{RegleSejours()} + SommeLignes(*this, &TMontantsFacturables::Regle));
}

int32_t TFacture::TotalCoffrets() const {
  int64_t s = 0;
  for (TKOVAArticle* c : Liste(*this, &TFacture::PourChaqueCoffret)) s += LiensVente().ValeurCoffret(*c);
  return Borner(s);
}

int32_t TFacture::Recu() const {
  const int64_t paiements = SommeJusqua(*this, &TFacture::PourChaquePaiement,
                                        [](const TKOVAArticle& P) { return LiensVente().MontantPaiement(P); });
  const int64_t avoirs = SommeJusqua(*this, &TFacture::PourChaqueAvoirImpute, [](const TKOVAArticle& A) {
    const auto* a = dynamic_cast<const TFactureAvoir*>(&A);
    return a ? a->Montant : 0;
  });
  return Borner(paiements + TotalRegle() + avoirs);
}

int32_t TFacture::ResteDu() const { return Borner(std::max<int64_t>(0, int64_t{TotalDu()} - Recu())); }

// --- groupings -------------------------------------------------------------------------------------

void TFacture::AjouterGroupesTVAClient(TTableGroupeTVA& Table) const {
  for (const TSejour* s : Sejours(*this)) LiensVente().GroupesTVASejour(*s, Table, false);
  LiensVente().GroupesTVALignes(*this, TGenreLigne::Supplement, Table, false);
  LiensVente().GroupesTVALignes(*this, TGenreLigne::Repas, Table, false);
  for (TKOVAArticle* a : Liste(*this, &TFacture::PourChaqueSupplementEx))
    static_cast<TSupplementEx*>(a)->AjouterGroupesTVA(Table);
  LiensVente().GroupesTVALignes(*this, TGenreLigne::Prestation, Table, false);
}

void TFacture::AjouterGroupesTVAPartenaire(TTableGroupeTVA& Table) const {
  if (!AvecPartenaire()) return;
  for (const TSejour* s : Sejours(*this)) LiensVente().GroupesTVASejour(*s, Table, true);
  LiensVente().GroupesTVALignes(*this, TGenreLigne::Repas, Table, true);
  LiensVente().GroupesTVALignes(*this, TGenreLigne::Supplement, Table, true);
  LiensVente().GroupesTVALignes(*this, TGenreLigne::Prestation, Table, true);
}

void TFacture::AjouterGroupesTaxe(TTableGroupeTaxe& Table) const {
  for (TKOVAArticle* l : LignesTaxeFacturees(*this)) LiensVente().AjouterLigneTaxeAuGroupe(*l, Table);
}

void TFacture::RepartirParCompte(TTableGroupeCompte& Table) const {
  for (const TSejour* s : Sejours(*this)) LiensVente().RepartirSejourParCompte(*s, Table);
  for (TGenreLigne g : Genres) LiensVente().RepartirLignesParCompte(*this, g, Table);
  RepartirTaxeCollectee(Table);
  for (TKOVAArticle* a : Liste(*this, &TFacture::PourChaqueSupplementEx))
    static_cast<TSupplementEx*>(a)->AjouterGroupesCompte(Table);
}

void TFacture::RepartirTaxeCollectee(TTableGroupeCompte& Table) const {
  for (TKOVAArticle* l : LignesTaxeFacturees(*this)) LiensVente().RepartirLigneTaxe(*l, Table, false);
}

void TFacture::RepartirTaxeAReverser(TTableGroupeCompte& Table) const {
  for (TKOVAArticle* l : LignesTaxeFacturees(*this)) LiensVente().RepartirLigneTaxe(*l, Table, true);
}

// --- gift-box vouchers ---------------------------------------------------------------------------

void TFacture::AjouterCoffret(TKOVAArticle* CoffretCadeau) {
  if (!CoffretCadeau) return;
  if (!Definitive)
    if (auto* t = dynamic_cast<TTableFacture*>(TableProprietaire())) t->MarquerDefinitive(this);
  LiensVente().AjouterCoffretFacture(*this, *CoffretCadeau);
  AnnulerReglements();
  int32_t reste = TotalCoffrets();
  RepartirMontant(reste);
}

void TFacture::AnnulerReglements() {
  for (TSejour* s : Sejours(*this)) LiensVente().AnnulerRegleSejour(*s);
  for (TGenreLigne g : Genres)
    LiensVente().PourChaqueLigne(
        *this, g, nullptr,
        [](void*, TKOVAArticle* Ligne, void*) {
          LiensVente().FixerRegleLigne(*Ligne, 0);
          return false;
        },
        nullptr);
}

void TFacture::RepartirMontant(int32_t& Montant) {
  RepartirSurSejours(Montant);
  RepartirSurRepas(Montant);
  RepartirSurSupplements(Montant);
  RepartirSurPrestations(Montant);
}

void TFacture::RepartirSurSejours(int32_t& Montant) {
  for (TSejour* s : Sejours(*this)) {
    if (Montant <= 0) return;
    LiensVente().RepartirSurSejour(*s, Montant);
  }
}

namespace {
void RepartirSurLignes(TFacture& F, TGenreLigne Genre, int32_t& Montant) {
  if (Montant <= 0) return;
  LiensVente().PourChaqueLigne(
      F, Genre, &Montant,
      [](void*, TKOVAArticle* Ligne, void* Param) {
        int32_t& reste = *static_cast<int32_t*>(Param);
        const int32_t pris = std::clamp(LiensVente().NetLigne(*Ligne), 0, reste);
        LiensVente().FixerRegleLigne(*Ligne, pris);
        reste -= pris;
        return reste <= 0;
      },
      nullptr);
}
}  // namespace

void TFacture::RepartirSurRepas(int32_t& Montant) { RepartirSurLignes(*this, TGenreLigne::Repas, Montant); }
void TFacture::RepartirSurSupplements(int32_t& Montant) { RepartirSurLignes(*this, TGenreLigne::Supplement, Montant); }
void TFacture::RepartirSurPrestations(int32_t& Montant) { RepartirSurLignes(*this, TGenreLigne::Prestation, Montant); }

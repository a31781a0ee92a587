// Gift boxes and their vouchers.

#include "model/CoffretCadeau.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/Reference.h"
#include "model/ReleveTVA.h"
#include "model/RelevesPartenaires.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"

namespace {

const char* const ErreurLectureCoffret = "WinCoffretCadeau : Erreur de lecture";
const char* const ErreurEcritureCoffret = "WinCoffretCadeau : Erreur d'écriture";

// The cast is unchecked: A must come from the vouchers' table.
const TRelationFactureCoffret& B(const TKOVAArticle* A) { return *static_cast<const TRelationFactureCoffret*>(A); }

using TCle = std::tuple<int32_t, int32_t>;
// In the keys below, the first part is the value that Plage looks for and the second orders the
// vouchers sharing it. The vouchers of an invoice thus come by box Id, not in the order they were
// entered.
TCle CleFacture(const TKOVAArticle* A) { return {B(A).IdFacture(), B(A).IdCoffret()}; }
TCle CleVente(const TKOVAArticle* A) { return {B(A).IdVente, B(A).IdCoffret()}; }
TCle CleReleveTVA(const TKOVAArticle* A) { return {B(A).IdReleveTVA, B(A).IdFacture()}; }
TCle CleReleveBancaire(const TKOVAArticle* A) { return {B(A).IdReleveBancaire, B(A).IdFacture()}; }
// Reimbursed ones first, then by reimbursement date.
TCle CleRembourse(const TKOVAArticle* A) { return {B(A).Rembourse ? 0 : 1, B(A).DateRemboursement}; }

// The key function is a template argument, so each index gets a plain comparison function of its
// own.
template <TCle (*Cle)(const TKOVAArticle*)>
int Comparer(const TKOVAArticle* X, const TKOVAArticle* Y) {
  return flux_table::Comparer3(Cle(X), Cle(Y));
}

// The vouchers of an index whose leading key is the value.
std::vector<TKOVAArticle*> Plage(const TTableArticle& Table, int Index, TCle (*Cle)(const TKOVAArticle*),
                                 int32_t Valeur) {
  // Index and Cle go together: the index must be the one sorted by that key, as IndexVente with
  // CleVente, or the range found means nothing.
  return flux_table::Plage(Table, Index, Valeur, [&](const TKOVAArticle* a) { return std::get<0>(Cle(a)); });
}

}  // namespace

// --- gift boxes -------------------------------------------------------------------------------------------

TPartenaire* TCoffretCadeau::Partenaire() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && IdPartenaire > 0 ? b->TablePartenaireCFR->PartenaireParId(IdPartenaire) : nullptr;
}

// A value of 10000 with a commission of 1500 gives 8500. The subtraction is done in 64 bits, then
// brought back into the range of an amount.
int32_t TCoffretCadeau::MontantNet() const { return BornerMontant(int64_t{FValeur} - FCommission); }

bool TCoffretCadeau::SurFactureValidee() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The lock holds for the very box that the base's table returns under this Id. A loose copy
  // bearing the same Id stays free to change, and so does a box for which HistoireTarifs() is
  // true.
  if (!b || b->TableCoffretCadeau->CoffretParId(Id) != this || HistoireTarifs()) return false;
  const auto& bons = b->TableRelationFactureCoffret->Articles;
  // No index leads with the box, so this walks all the vouchers; one on a validated invoice is
  // enough.
  return std::any_of(bons.begin(), bons.end(), [&](const TKOVAArticle* a) {
    const auto* r = static_cast<const TRelationFactureCoffret*>(a);
    return r->IdCoffret() == Id && b->TableFacture->ValideeParId(r->IdFacture());
  });
}

// Vouchers carry no amount of their own and read the box's, so a new value would alter invoices
// already validated. Writing the value already held passes even then.
bool TCoffretCadeau::AccepterValeur(int32_t Montant) const {
  if (Montant == FValeur || !SurFactureValidee()) return true;
  AfficherErreur(MessageCoffretFacture);
  return false;
}

// AvecValeur is the value the commission will stand beside: the present one for SetCommission, the
// new one for FixerValeurEtCommission. The range is tested before the unchanged case, so a
// commission of 1500 left as it is gets refused when the value drops to 1000.
bool TCoffretCadeau::AccepterCommission(int32_t Montant, int32_t AvecValeur) const {
  if (Montant < 0 || Montant > AvecValeur) {
    AfficherAvertissement(MessageMontantTropEleve);
    return false;
  }
  if (Montant == FCommission || !SurFactureValidee()) return true;
  AfficherErreur(MessageCoffretFacture);
  return false;
}

bool TCoffretCadeau::SetCommission(int32_t Montant) {
  if (Montant == FCommission) return true;
  if (!AccepterCommission(Montant, FValeur)) return false;
  EcrireChampPrix(*this, FCommission, Montant);
  return true;
}

bool TCoffretCadeau::FixerValeurEtCommission(int32_t Valeur, int32_t Commission) {
  if (Valeur == FValeur && Commission == FCommission) return true;
  // Both checks pass before either field is written, so a refusal leaves the old pair whole. The
  // commission is measured against the new value: going from 5000/500 to 10000/6000 is accepted in
  // one call, whereas setting the commission first would fail.
  if (!AccepterValeur(Valeur) || !AccepterCommission(Commission, Valeur)) return false;
  // Both written, the box's change noted once.
  FCommission = Commission;
  EcrireChampPrix(*this, FValeur, Valeur);
  return true;
}

bool TCoffretCadeau::SetValeur(int32_t Montant) {
  if (Montant == FValeur) return true;
  if (!AccepterValeur(Montant)) return false;
  EcrireChampPrix(*this, FValeur, Montant);
  return true;
}

// The rate in hundredths of a percent, truncated: 1500 on 10000 gives 1500, that is 15.00 %. A
// value of 0 has no rate and gives 0 instead of a division by zero.
int32_t TauxCommissionCoffret(int32_t Valeur, int32_t Commission) {
  if (Valeur == 0) return 0;
  return BornerMontant(int64_t{Commission} * 10000 / Valeur);
}

// The way back from TauxCommissionCoffret, also truncated: a rate of 1500 on 9999 gives 1499, from
// 1499.85. Going from amount to rate and back can therefore lose a unit.
int32_t CommissionSelonTaux(int32_t Valeur, int32_t Taux) { return BornerMontant(int64_t{Taux} * Valeur / 10000); }

TFraction TCoffretCadeau::TauxCommission() const {
  // In percent and exact, with no rounding: 1500 on 10000 is the fraction 150000/10000, that is
  // 15.
  return FValeur != 0 ? TFraction(int64_t{FCommission} * 100, FValeur) : TFraction(0);
}

bool TCoffretCadeau::SetTauxCommission(const TFraction& Taux) {
  // C++ division truncates toward zero: Trunc on the exact quotient.
  const __int128 n = static_cast<__int128>(FValeur) * Taux.Num;
  const __int128 d = static_cast<__int128>(Taux.Den) * 10000;
  const __int128 q = n / d;
  // Goes through SetCommission, so the range and the validated-invoice lock hold for a rate as for
  // an amount.
  return SetCommission(BornerMontant128(q));
}

TEcritureTexte TCoffretCadeau::SetNom(const std::string& Valeur) {
  // The width is tested first, so a text too long is told apart from a name that ChangerCle
  // refuses. Entering the name already held counts as taken and leaves the base untouched.
  if (!TexteAccepte(LongueurNom, Valeur)) return TEcritureTexte::TropLong();
  if (Valeur == Nom) return TEcritureTexte::Selon(true);
  if (!ChangerCle(&TCoffretCadeau::Nom, Valeur)) return {};
  if (TBase* b = BaseProprietaire(this)) b->SetModifie(false);
  return TEcritureTexte::Selon(true);
}

int64_t TTableCoffretCadeau::TailleFlux() { return flux_table::TailleTable<TCoffretCadeau>(*this); }

bool TTableCoffretCadeau::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TCoffretCadeau>(*this, F, Nombre, {ErreurLectureCoffret});
}

bool TTableCoffretCadeau::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TCoffretCadeau>(*this, F, ErreurEcritureCoffret);
}

TCoffretCadeau* TTableCoffretCadeau::AjouterCoffret(int32_t IdPartenaire, const std::string& Nom, int32_t Valeur,
                                                    int32_t Commission) {
  if (!TexteAccepte(TCoffretCadeau::LongueurNom, Nom)) return nullptr;
  // This also refuses a negative value, since no commission is both at least 0 and at most -1.
  if (Commission < 0 || Commission > Valeur) {
    AfficherAvertissement(MessageMontantTropEleve);
    return nullptr;
  }
  auto c = std::make_unique<TCoffretCadeau>(this);
  // The fields are written directly, without the setters' invoice check: a box that is not yet in
  // the table has no voucher to protect.
  c->IdPartenaire = IdPartenaire;
  c->Nom = Nom;
  c->FValeur = Valeur;
  c->FCommission = Commission;
  return Ajouter(true, std::move(c));
}

bool TTableCoffretCadeau::EstUtilise(const TCoffretCadeau* Coffret) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableRelationFactureCoffret->CoffretUtilise(Coffret);
}

// --- vouchers ---------------------------------------------------------------------------------------------

TCoffretCadeau* TRelationFactureCoffret::Coffret() const {
  // A voucher holds Ids, not pointers, and looks its box up at each call. A box that is gone gives
  // nullptr here and 0 in the amounts below.
  const TKOVABase* b = Base();
  return b ? b->TableCoffretCadeau->CoffretParId(FIdCoffret) : nullptr;
}

THote* TRelationFactureCoffret::Hote() const {
  const TKOVABase* b = Base();
  return b ? b->TableHote->ChercherParId(IdHote) : nullptr;
}

TPartenaire* TRelationFactureCoffret::Partenaire() const {
  const TCoffretCadeau* c = Coffret();
  return c ? c->Partenaire() : nullptr;
}

void TRelationFactureCoffret::SetIdFacture(int32_t Id) {
  // Both invoices: the one the voucher leaves and the one it joins.
  ChangerClePrix(*this, &TRelationFactureCoffret::FIdFacture, Id, true);
}

void TRelationFactureCoffret::SetIdCoffret(int32_t Id) {
  ChangerClePrix(*this, &TRelationFactureCoffret::FIdCoffret, Id);
}

int32_t TRelationFactureCoffret::ValeurBruteCoffret() const {
  // The full value, commission included; ValeurCoffret gives what is left once the commission is
  // taken off. Both follow the box, so they change with it.
  const TCoffretCadeau* c = Coffret();
  return c ? c->Valeur() : 0;
}

int32_t TRelationFactureCoffret::ValeurCoffret() const {
  const TCoffretCadeau* c = Coffret();
  return c ? c->MontantNet() : 0;
}

int32_t TRelationFactureCoffret::CommissionCoffret() const {
  const TCoffretCadeau* c = Coffret();
  return c ? c->Commission() : 0;
}

TCompte* TRelationFactureCoffret::CompteClient() const {
  // The account is that of the invoice the voucher stands on, not of its guest; without a base or
  // an invoice there is none.
  const TKOVABase* b = Base();
  const TFacture* f = b ? b->TableFacture->FactureParId(FIdFacture) : nullptr;
  return f ? f->CompteClient() : nullptr;
}

// --- the vouchers' table: stream ------------------------------------------------------------------------

TTableRelationFactureCoffret::TTableRelationFactureCoffret(TComposant* AOwner, bool Possede)
    : TTableReglementPartenaire(AOwner, Possede, IndexReleveTVA, IndexReleveBancaire) {
  // An index is known by its place in this series of calls, and the Index... constants used with
  // Plage must name the same places. Moving or inserting a call means changing them together.
  AjouterIndex(true, {Comparer<CleFacture>});
  AjouterIndex(true, {Comparer<CleVente>});
  AjouterIndex(true, {Comparer<CleRembourse>});
  AjouterIndex(true, {Comparer<CleReleveTVA>});
  AjouterIndex(true, {Comparer<CleReleveBancaire>});
  // Hooks Verifier to the table's check, so it runs without the caller knowing this class.
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTableRelationFactureCoffret::TailleFlux() { return flux_table::TailleTable<TRelationFactureCoffret>(*this); }

bool TTableRelationFactureCoffret::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TRelationFactureCoffret>(*this, F, TRelationFactureCoffret::ErreurEcriture);
}

bool TTableRelationFactureCoffret::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  const TVersionFichier version = flux_table::VersionLue(this);
  TLectureChamps lecture(F, version);
  try {
    // A blank voucher run through Champs measures what one record takes in this version's layout.
    // The count read from the file is checked against that size before any voucher is made.
    TMesureChamps mesure(version);
    TRelationFactureCoffret sonde;
    sonde.Champs(mesure);
    F.VerifierNombre(Nombre, mesure.Taille);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(TRelationFactureCoffret::ErreurLecture);
  }
  TInterfacePatience* p = FichePatience();
  if (p) p->DemarrerJauge2(Nombre);
  // The destructor closes the loading on each way out, including the exception thrown for an
  // unreadable record; otherwise the table would stay in its loading state.
  struct TFin {
    TTableArticle& T;
    ~TFin() { T.FinChargement(); }
  } fin{*this};
  DebutChargement();
  for (int32_t i = 0; i < Nombre; ++i) {
    auto c = std::make_unique<TRelationFactureCoffret>(this);
    try {
      c->Champs(lecture);
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(TRelationFactureCoffret::ErreurLecture);
    }
    // A voucher of no sale is dropped; the reading goes on past it (and
    // past a refused one).
    if (c->IdVente > 0) AjouterLu(std::move(c));
    // Dropped vouchers count too, since the gauge was started for the number of records in the
    // file.
    if (p) p->AvancerJauge2(1);
  }
  return true;
}

// --- recording, reimbursing, deleting -------------------------------------------------------------------

TRelationFactureCoffret* TTableRelationFactureCoffret::Enregistrer(std::unique_ptr<TRelationFactureCoffret> Coffret) {
  return Ajouter(true, std::move(Coffret));
}

std::string TTableRelationFactureCoffret::CodeCoffret(int32_t IdVente) const {
  // The next number follows the highest one in use, not the count of vouchers. With 1234-01 and
  // 1234-07 on sale 1234 the new code is 1234-08, so a gap left by a deletion does not lead to a
  // code still in use.
  int32_t plusGrand = 0;
  for (const TKOVAArticle* a : Plage(*this, IndexVente, CleVente, IdVente)) {
    const std::string& code = B(a).CodeCoffret;
    const size_t tiret = code.find('-');
    if (tiret == std::string::npos) continue;
    // The (at most three) characters after the first "-" as a number.
    const std::string chiffres = code.substr(tiret + 1, 3);
    int32_t n = 0;
    // A code ending in "-" gives an empty text, and one character other than a digit spoils the
    // number: "1234-7a" is passed over, not read as 7. With three characters at most, n cannot
    // overflow, and it is unused when valide is false.
    bool valide = !chiffres.empty();
    for (char ch : chiffres) {
      if (ch < '0' || ch > '9') valide = false;
      n = n * 10 + (ch - '0');
    }
    if (valide) plusGrand = std::max(plusGrand, n);
  }
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TVente* v = b ? b->TableVente->VenteParId(IdVente) : nullptr;
  const std::string numero = v ? v->NumeroTexte() : std::string();
  // Without a sale the number is empty and the code starts at the dash. Numbers below 10 take a
  // leading zero, and the whole is cut to the width of the stored field.
  return Couper(numero + "-" + CompleterZeros(std::to_string(plusGrand + 1), 2), TRelationFactureCoffret::LongueurCode);
}

TRelationFactureCoffret* TTableRelationFactureCoffret::AjouterCoffret(int32_t IdFacture, int32_t IdCoffret) {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TFacture* f = b ? b->TableFacture->FactureParId(IdFacture) : nullptr;
  // An invoice can only have been found through a base, so b may be dereferenced from here on.
  if (!f) return nullptr;
  const TJour aujourdhui = Aujourdhui();
  const TVente* v = f->Vente();
  auto c = std::make_unique<TRelationFactureCoffret>(this);
  // Its VAT is declared in the statement of the day it is booked on: the
  // sale's until it is reimbursed.
  c->IdReleveTVA = IdReleveTVADuJour(*b, v ? std::max(v->Date, aujourdhui) : aujourdhui);
  c->DateUtilisation = aujourdhui;
  c->IdVente = f->IdVente();
  c->FIdFacture = IdFacture;
  c->FIdCoffret = IdCoffret;
  c->IdHote = v ? v->IdHote : 0;
  c->CodeCoffret = CodeCoffret(f->IdVente());
  std::string reference;
  // The new voucher is not in the table yet, hence the + 1: with two vouchers on the invoice it
  // becomes the third. Recording it before this line would shift the number.
  FormaterReference(aujourdhui, NombreDeFacture(IdFacture) + 1, reference);
  c->Reference = Couper(reference, TRelationFactureCoffret::LongueurCode);
  c->Memo = LignesVersTexte(PiedDefaut);
  return Enregistrer(std::move(c));
}

bool TTableRelationFactureCoffret::SetReference(TRelationFactureCoffret* Coffret, const std::string& Reference) {
  if (!Coffret || !TexteAccepte(TRelationFactureCoffret::LongueurCode, Reference)) return false;
  // No index is sorted by the reference, so a plain assignment keeps the indexes in order.
  Coffret->Reference = Reference;
  return true;
}

namespace {
// The day a voucher reimbursed on that day is booked on: the sale's when
// that is later (nothing of a sale is booked before its day).
TJour JourComptableCoffret(const TKOVABase& Base, const TRelationFactureCoffret& Coffret, TJour Jour) {
  const TVente* v = Base.TableVente->VenteParId(Coffret.IdVente);
  // For a sale on day 120, a reimbursement on day 100 is booked on 120 and one on day 130 on 130.
  // Day 0, not reimbursed, gives the sale's day, and without a sale either the result is 0.
  return std::max(v ? v->Date : 0, Jour);
}

// The statement of the voucher's box's partner's bank account covering the
// day it is booked on once reimbursed that day, found or made (0 without
// one).
int32_t ReleveDuPartenaire(TKOVABase& Base, const TRelationFactureCoffret& Coffret, TJour Jour) {
  const TPartenaire* p = Coffret.Partenaire();
  return p ? IdReleveBancaireDuJour(Base, p->IdCompteBancaire, JourComptableCoffret(Base, Coffret, Jour)) : 0;
}
// The VAT statement of the day a voucher is booked on once its
// reimbursement's day is Jour (0: not reimbursed). A voucher filed in no
// statement stays out of them.
int32_t ReleveTVADuCoffret(TKOVABase& Base, const TRelationFactureCoffret& Coffret, TJour Jour) {
  if (Coffret.IdReleveTVA == 0) return 0;
  const TJour jour = JourComptableCoffret(Base, Coffret, Jour);
  // With no sale and no reimbursement there is no day to go by, so the voucher stays in its
  // present statement.
  return jour > 0 ? IdReleveTVADuJour(Base, jour) : Coffret.IdReleveTVA;
}
}  // namespace

// Switches both ways. Reimbursing dates the voucher today and files it in the partner's bank
// statement; undoing clears the date and the bank statement. In both cases the VAT statement is
// worked out again, from the later of the sale's day and the reimbursement's, or from the sale's
// day alone once undone.
bool TTableRelationFactureCoffret::BasculerRembourse(TRelationFactureCoffret* Coffret) {
  TKOVABase* b = KOVABaseProprietaire(this);
  // The voucher must be the very object the table holds under its Id; a copy would have no place
  // in the indexes to move.
  if (!Coffret || RelationParId(Coffret->Id) != Coffret) return false;
  const bool rembourse = !Coffret->Rembourse;
  const TJour jour = rembourse ? Aujourdhui() : 0;
  // The statements are worked out before the change starts, while the voucher still stands under
  // its old keys, because finding one may also create it.
  const int32_t releve = rembourse && b ? ReleveDuPartenaire(*b, *Coffret, jour) : 0;
  const int32_t tva = b ? ReleveTVADuCoffret(*b, *Coffret, jour) : Coffret->IdReleveTVA;
  // These four fields feed three of the indexes. They change inside a single ChangerCle so that
  // the voucher moves from its old places to its new ones at once; assigned outside it, they would
  // leave the indexes out of order and Plage would miss vouchers.
  ChangerCle(
      Coffret,
      [&] {
        Coffret->Rembourse = rembourse ? 1 : 0;
        Coffret->DateRemboursement = jour;
        Coffret->IdReleveBancaire = releve;
        Coffret->IdReleveTVA = tva;
      },
      [] {});
  return true;
}

bool TTableRelationFactureCoffret::FixerDateRemboursement(TRelationFactureCoffret* Coffret, TJour Jour) {
  TKOVABase* b = KOVABaseProprietaire(this);
  // A date equal to the present one also answers false: here false means that nothing changed, not
  // necessarily that something failed. A voucher not reimbursed has no date to correct.
  if (!Coffret || !Coffret->Rembourse || Coffret->DateRemboursement == Jour || RelationParId(Coffret->Id) != Coffret)
    return false;
  // A new date can fall in another period, so both statements are looked up again and change
  // together with the date, as in BasculerRembourse.
  const int32_t releve = b ? ReleveDuPartenaire(*b, *Coffret, Jour) : 0;
  const int32_t tva = b ? ReleveTVADuCoffret(*b, *Coffret, Jour) : Coffret->IdReleveTVA;
  ChangerCle(
      Coffret,
      [&] {
        Coffret->DateRemboursement = Jour;
        Coffret->IdReleveBancaire = releve;
        Coffret->IdReleveTVA = tva;
      },
      [] {});
  return true;
}

// Answers 0 for a free voucher, 1 for one on a validated invoice and 2 for a reimbursed one.
// Reimbursement is tested first, so a voucher in both cases gives 2. SupprimerCoffret accepts 0
// alone.
int TTableRelationFactureCoffret::EtatVerrou(const TRelationFactureCoffret* Coffret) const {
  if (!Coffret) return 0;
  if (Coffret->Rembourse) return 2;
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TFacture* f = b ? b->TableFacture->FactureParId(Coffret->IdFacture()) : nullptr;
  return f && f->Validee() ? 1 : 0;
}

bool TTableRelationFactureCoffret::SupprimerCoffret(TRelationFactureCoffret*& Coffret) {
  if (!Coffret || RelationParId(Coffret->Id) != Coffret || EtatVerrou(Coffret) != 0) return false;
  // The invoices' table is told while the voucher still exists and can be read; after Supprimer
  // the pointer could no longer be used for that.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableFacture->AnnulerCoffret(Coffret);
  return Supprimer(Coffret);
}

void TTableRelationFactureCoffret::SupprimerCoffretsFacture(int32_t IdFacture) {
  // DeFacture returns a list of its own, so deleting does not disturb the walk. Reimbursed
  // vouchers and those of a validated invoice are refused by SupprimerCoffret and stay.
  for (TKOVAArticle* a : DeFacture(IdFacture)) {
    auto* c = static_cast<TRelationFactureCoffret*>(a);
    SupprimerCoffret(c);
  }
}

bool TTableRelationFactureCoffret::FixerReleveBancaire(TRelationFactureCoffret* Coffret,
                                                       const TReleveBancaire* Releve) {
  if (!Coffret) return false;
  // The bank statement leads one of the index keys, so it is changed through ChangerCle and not
  // assigned.
  Coffret->ChangerCle(&TRelationFactureCoffret::IdReleveBancaire, IdDeReleveBancaire(Releve));
  return true;
}

// Moves vouchers that were filed by their day of use into the VAT statement of the day they are
// booked on. With a statement covering days 1 to 31, a voucher used on day 10 for a sale of day 45
// goes to the statement of day 45. One whose statement covers neither day is left where it is, as
// its place was not given by the day of use.
void TTableRelationFactureCoffret::CompleterApresLecture() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !b->ReleveTVA) return;
  // The moves are gathered first and made after the walk, so no voucher changes key while Articles
  // is being read.
  std::vector<std::pair<TRelationFactureCoffret*, TJour>> refiles;
  for (TKOVAArticle* a : Articles) {
    auto* c = static_cast<TRelationFactureCoffret*>(a);
    const TReleveTVA* r = c->IdReleveTVA != 0 ? ReleveTVAParId(*b, c->IdReleveTVA) : nullptr;
    // Left alone: a voucher filed in no statement, in one that no longer exists, or whose sale is
    // not found, since its booking day would then be unknown.
    if (!r || !b->TableVente->VenteParId(c->IdVente)) continue;
    const TJour jour = JourComptableCoffret(*b, *c, c->Rembourse ? c->DateRemboursement : 0);
    const auto couvre = [r](TJour j) { return r->Debut <= j && j <= r->Fin; };
    if (!couvre(jour) && couvre(c->DateUtilisation)) refiles.emplace_back(c, jour);
  }
  for (const auto& [c, jour] : refiles)
    c->ChangerCle(&TRelationFactureCoffret::IdReleveTVA, IdReleveTVADuJour(*b, jour));
}

bool TTableRelationFactureCoffret::FixerReleveTVA(TRelationFactureCoffret* Coffret, const TReleveTVA* Releve) {
  if (!Coffret) return false;
  // This sets the statement as given, without looking at the booking day; as the leading part of
  // an index key, it goes through ChangerCle.
  Coffret->ChangerCle(&TRelationFactureCoffret::IdReleveTVA, IdDeReleveTVA(Releve));
  return true;
}

// --- copies ---------------------------------------------------------------------------------------------

void TTableRelationFactureCoffret::CopierVersFacture(int32_t IdFactureSource, int32_t IdFactureCible) {
  // A box already on the target is skipped, so a second run adds nothing. Two vouchers for the
  // same box on the source give one copy, the first being found when the second comes up.
  for (const TKOVAArticle* a : DeFacture(IdFactureSource))
    if (!ChercherCoffretFacture(IdFactureCible, B(a).IdCoffret())) CopierCoffret(&B(a), IdFactureCible);
}

// The copy takes its sale and guest from the target invoice. It does not take over the day of use,
// the reimbursement, the bank statement or Pointe. The code stays the same on purpose: within a
// sale, DocumentCoffret treats vouchers with the same code as one document.
TRelationFactureCoffret* TTableRelationFactureCoffret::CopierCoffret(const TRelationFactureCoffret* Source,
                                                                     int32_t IdFacture) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TFacture* f = b ? b->TableFacture->FactureParId(IdFacture) : nullptr;
  if (!Source || !f) return nullptr;
  const TVente* v = f->Vente();
  auto c = std::make_unique<TRelationFactureCoffret>(this);
  c->FIdFacture = IdFacture;
  c->IdVente = f->IdVente();
  c->IdHote = v ? v->IdHote : 0;
  c->FIdCoffret = Source->FIdCoffret;
  c->IdReleveTVA = Source->IdReleveTVA;
  c->Reference = Source->Reference;
  c->CodeCoffret = Source->CodeCoffret;
  c->Memo = Source->Memo;
  return Enregistrer(std::move(c));
}

// Unlike CopierCoffret, this carries over the guest, the dates, the reimbursement, both statements
// and Pointe, so the voucher keeps its state. The sale alone is taken again from the invoice.
TRelationFactureCoffret* TTableRelationFactureCoffret::ConvertirCoffret4999(const TRelationFactureCoffret& Ancien,
                                                                            int32_t IdFacture) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TFacture* f = b ? b->TableFacture->FactureParId(IdFacture) : nullptr;
  if (!f) return nullptr;
  auto c = std::make_unique<TRelationFactureCoffret>(this);
  c->FIdFacture = IdFacture;
  c->IdVente = f->IdVente();
  c->FIdCoffret = Ancien.FIdCoffret;
  c->IdHote = Ancien.IdHote;
  c->DateRemboursement = Ancien.DateRemboursement;
  c->DateUtilisation = Ancien.DateUtilisation;
  c->IdReleveBancaire = Ancien.IdReleveBancaire;
  c->IdReleveTVA = Ancien.IdReleveTVA;
  c->Reference = Ancien.Reference;
  c->CodeCoffret = Ancien.CodeCoffret;
  c->Pointe = Ancien.Pointe;
  c->Rembourse = Ancien.Rembourse;
  c->Memo = Ancien.Memo;
  return Enregistrer(std::move(c));
}

// --- lookups and walks ---------------------------------------------------------------------------------

std::vector<TKOVAArticle*> TTableRelationFactureCoffret::DeFacture(int32_t IdFacture) const {
  return Plage(*this, IndexFacture, CleFacture, IdFacture);
}

TRelationFactureCoffret* TTableRelationFactureCoffret::ChercherCoffretFacture(int32_t IdFacture,
                                                                              int32_t IdCoffret) const {
  for (TKOVAArticle* a : DeFacture(IdFacture))
    if (B(a).IdCoffret() == IdCoffret) return static_cast<TRelationFactureCoffret*>(a);
  return nullptr;
}

TRelationFactureCoffret* TTableRelationFactureCoffret::CoffretDeFacture(int32_t IdFacture, int N) const {
  // N counts from 0 in the order of the invoice index, by box Id; a number outside the list gives
  // nullptr. Adding a voucher can thus shift the numbers of the others.
  const std::vector<TKOVAArticle*> l = DeFacture(IdFacture);
  return N >= 0 && N < static_cast<int>(l.size()) ? static_cast<TRelationFactureCoffret*>(l[static_cast<size_t>(N)])
                                                  : nullptr;
}

int TTableRelationFactureCoffret::NombreDeFacture(int32_t IdFacture) const {
  return static_cast<int>(DeFacture(IdFacture).size());
}

int TTableRelationFactureCoffret::CompterDeReleveTVA(int32_t IdReleve) const {
  return static_cast<int>(Plage(*this, IndexReleveTVA, CleReleveTVA, IdReleve).size());
}

bool TTableRelationFactureCoffret::CoffretUtilise(const TCoffretCadeau* Coffret) const {
  // A walk over all the vouchers, as no index leads with the box; it compares Ids, so a copy of
  // the box gives the same answer.
  return Coffret && std::any_of(Articles.begin(), Articles.end(),
                                [&](const TKOVAArticle* a) { return B(a).IdCoffret() == Coffret->Id; });
}

bool TTableRelationFactureCoffret::FactureAvecPartenaire(int32_t IdFacture, int32_t IdPartenaire) const {
  for (const TKOVAArticle* a : DeFacture(IdFacture))
    if (const TCoffretCadeau* c = B(a).Coffret(); c && c->IdPartenaire == IdPartenaire) return true;
  return false;
}

bool TTableRelationFactureCoffret::PartenaireUtilise(int32_t IdPartenaire) const {
  // The same test as FactureAvecPartenaire, over the vouchers of all invoices.
  return std::any_of(Articles.begin(), Articles.end(), [&](const TKOVAArticle* a) {
    const TCoffretCadeau* c = B(a).Coffret();
    return c && c->IdPartenaire == IdPartenaire;
  });
}

bool TTableRelationFactureCoffret::PourChaqueDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                                       void* Contexte) const {
  // The list is complete before the first call of Fonction, so a key changed along the way does
  // not shift the walk.
  return ParcourirListe(DeFacture(IdFacture), Param, Fonction, Contexte);
}

bool TTableRelationFactureCoffret::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction,
                                                     void* Contexte) const {
  return ParcourirListe(Plage(*this, IndexVente, CleVente, IdVente), Param, Fonction, Contexte);
}

bool TTableRelationFactureCoffret::PourChaqueCoffretDeFacture(int32_t IdFacture, void* Param,
                                                              TFonctionParcours Fonction, void* Contexte) const {
  // Fonction receives the boxes here, not the vouchers. A box named by two vouchers comes twice,
  // and a voucher whose box is gone is skipped.
  std::vector<TKOVAArticle*> coffrets;
  for (const TKOVAArticle* a : DeFacture(IdFacture))
    if (TCoffretCadeau* c = B(a).Coffret()) coffrets.push_back(c);
  return ParcourirListe(coffrets, Param, Fonction, Contexte);
}

// --- check ------------------------------------------------------------------------------------------------

void TTableRelationFactureCoffret::Verifier() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  // A copy of the list, because the loop can delete vouchers from Articles.
  const std::vector<TKOVAArticle*> coffrets = Articles;
  for (TKOVAArticle* a : coffrets) {
    auto* c = static_cast<TRelationFactureCoffret*>(a);
    const TFacture* f = c->IdFacture() > 0 ? b->TableFacture->FactureParId(c->IdFacture()) : nullptr;
    // The sale is restored from the invoice before the test below, so a voucher that merely lost
    // its sale's Id is repaired, not deleted.
    if (f && c->IdVente <= 0) ChangerCle(c, &TRelationFactureCoffret::IdVente, f->IdVente());
    // A voucher without an invoice, or whose invoice has no sale, is deleted through
    // SupprimerCoffret, so its lock still holds: a reimbursed one stays even when its invoice is
    // gone.
    if (!f || !b->TableVente->VenteParId(f->IdVente())) SupprimerCoffret(c);
  }
}

// --- in the bank and VAT statements ------------------------------------------------------------------

// The bank receives the box's value less its commission.
int64_t TTableRelationFactureCoffret::MontantBanque(const TKOVAArticle& Enregistrement) const {
  return static_cast<const TRelationFactureCoffret&>(Enregistrement).ValeurCoffret();
}

int32_t TTableRelationFactureCoffret::VenteEnregistrement(const TKOVAArticle& Enregistrement) const {
  return static_cast<const TRelationFactureCoffret&>(Enregistrement).IdVente;
}

// --- vouchers as documents ------------------------------------------------------------------------------

const TRelationFactureCoffret& DocumentCoffret(const TRelationFactureCoffret& Coffret) {
  const TKOVABase* b = Coffret.Base();
  if (!b || Coffret.IdVente == 0) return Coffret;
  // Copies sharing a code within a sale stand for one document, and one of them must speak for it:
  // the reimbursed one with the lowest Id, else the lowest Id of all. With Ids 5, 8 and 9, where 8
  // and 9 are reimbursed, the answer is 8. The lowest Id makes the choice independent of the order
  // of the walk.
  const TRelationFactureCoffret* premier = nullptr;
  const TRelationFactureCoffret* rembourse = nullptr;
  auto deVente = [&](void* P, TFonctionParcours F) {
    return b->TableRelationFactureCoffret->PourChaqueDeVente(Coffret.IdVente, P, F);
  };
  for (const TRelationFactureCoffret* c : ListeParcourue<TRelationFactureCoffret>(deVente)) {
    if (c->CodeCoffret != Coffret.CodeCoffret) continue;
    if (!premier || c->Id < premier->Id) premier = c;
    if (c->Rembourse && (!rembourse || c->Id < rembourse->Id)) rembourse = c;
  }
  if (rembourse) return *rembourse;
  // premier stays null when the sale's walk does not meet the code, as for a voucher not in the
  // table; that voucher then stands for itself.
  return premier ? *premier : Coffret;
}

std::vector<const TRelationFactureCoffret*> DocumentsCoffrets(const TVente& Vente) {
  std::vector<const TRelationFactureCoffret*> documents;
  std::vector<std::string> codes;
  auto deFacture = [&](void* P, TFonctionParcours F) { return Vente.PourChaqueCoffret(P, F); };
  for (const TRelationFactureCoffret* c : ListeParcourue<TRelationFactureCoffret>(deFacture)) {
    // One document for each code, in the order the codes are first met. The voucher met first is
    // not necessarily the one listed, since DocumentCoffret chooses among all those of the sale.
    if (std::find(codes.begin(), codes.end(), c->CodeCoffret) != codes.end()) continue;
    codes.push_back(c->CodeCoffret);
    documents.push_back(&DocumentCoffret(*c));
  }
  return documents;
}

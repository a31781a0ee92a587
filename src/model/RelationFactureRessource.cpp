// One invoice line: its invoice, its amounts and what is settled by hand.
// The tables are in RelationFactureTable.cpp, the split by VAT rate and
// account in RelationFactureTVA.cpp.

#include "model/RelationFactureRessource.h"

#include <algorithm>
#include <climits>

#include "LibKOVA/core/Arrondi.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"
#include "model/PrixFacture.h"

namespace {
// Adds each record's value to the sum (Param: int64_t*).
template <int64_t (*Valeur)(const TSupplementRelation&)>
bool Sommer(void*, TKOVAArticle* A, void* Param) {
  *static_cast<int64_t*>(Param) += Valeur(*static_cast<const TSupplementRelation*>(A));
  // False keeps the walk going, so the sum takes in every record; True would stop it at the first
  // one.
  return false;
}
int64_t MontantDe(const TSupplementRelation& R) { return R.Montant(); }
int64_t QuantiteDe(const TSupplementRelation& R) { return R.QuantiteTarif(); }
}  // namespace

// --- the line and its invoice ---------------------------------------------------------------------

TTableRelationFactureRessource* TRelationFactureRessource::Table() const {
  // nullptr for a line that is not owned by a table of lines; Element, TableJours and what is
  // built on them then answer nothing instead of failing.
  return dynamic_cast<TTableRelationFactureRessource*>(Owner);
}

TKOVABase* TRelationFactureRessource::Base() const { return KOVABaseProprietaire(this); }

TTableSupplementRelation* TRelationFactureRessource::TableJours() const {
  const TTableRelationFactureRessource* t = Table();
  return t ? t->TableJours() : nullptr;
}

TKOVAArticle* TRelationFactureRessource::Element() const {
  const TTableRelationFactureRessource* t = Table();
  return t ? t->Element(FIdArticle) : nullptr;
}

// Looked up by Id at each call, with no pointer kept, so a line whose invoice is not found gets
// nullptr and the functions below answer 0, False or nullptr.
TFacture* TRelationFactureRessource::Facture() const {
  const TKOVABase* b = Base();
  return b ? b->TableFacture->FactureParId(FIdFacture) : nullptr;
}

TVente* TRelationFactureRessource::Vente() const {
  const TFacture* f = Facture();
  return f ? f->Vente() : nullptr;
}

int32_t TRelationFactureRessource::IdVente() const {
  const TFacture* f = Facture();
  return f ? f->IdVente() : 0;
}

bool TRelationFactureRessource::SurFactureCourante() const {
  const TFacture* f = Facture();
  // Base() needs no test of its own here: an invoice was found, which Facture() cannot do without
  // a base.
  return f && Base()->TableFacture->DerniereDeVente(f->IdVente()) == f;
}

bool TRelationFactureRessource::FactureValidee() const {
  const TFacture* f = Facture();
  return f && f->Validee();
}

// --- stream -----------------------------------------------------------------------------------------

int TRelationFactureRessource::TailleEnregistrement() const {
  return static_cast<int>(flux_table::TailleChamps(*this));
}

bool TRelationFactureRessource::LireFlux(TFlux& Flux) {
  flux_table::LireChamps(Flux, *this, ErreurLecture);
  return true;
}

bool TRelationFactureRessource::EcrireFlux(TFlux& Flux) {
  flux_table::EcrireChamps(Flux, *this, ErreurEcriture);
  return true;
}

// Champs is a template and so cannot be virtual. These three overrides hand over the service
// line's own type, which is what brings the package in after the 29 common bytes; the inherited
// versions would leave it out.
int TRelationFacturePrestation::TailleEnregistrement() const {
  return static_cast<int>(flux_table::TailleChamps(*this));
}

bool TRelationFacturePrestation::LireFlux(TFlux& Flux) {
  flux_table::LireChamps(Flux, *this, ErreurLecture);
  return true;
}

bool TRelationFacturePrestation::EcrireFlux(TFlux& Flux) {
  flux_table::EcrireChamps(Flux, *this, ErreurEcriture);
  return true;
}

// --- day records ----------------------------------------------------------------------------------

bool TRelationFactureRessource::SupprimerJour(TJour) { return false; }

bool TRelationFactureRepas::SupprimerJour(TJour Jour) {
  auto* t = static_cast<TTableSupplementRessource*>(TableJours());
  return t && t->SupprimerJour(Id, Jour);
}

bool TRelationFactureSupplement::SupprimerJour(TJour Jour) {
  auto* t = static_cast<TTableSupplementRessource*>(TableJours());
  return t && t->SupprimerJour(Id, Jour);
}

bool TRelationFactureRessource::PourChaqueJourEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                                    void* Contexte) const {
  // The cast is checked because this version serves more than one kind of line: when the day table
  // is not of this type, nothing is walked and the answer is False.
  const auto* t = dynamic_cast<const TTableSupplementRessource*>(TableJours());
  return t && t->PourChaqueDeLigneEntre(Id, De, A, Param, Fonction, Contexte);
}

bool TRelationFacturePrestation::PourChaqueJourEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                                     void* Contexte) const {
  const auto* t = static_cast<const TTableSupplementPrestation*>(TableJours());
  return t && t->PourChaqueDeLigneEntre(Id, De, A, Param, Fonction, Contexte);
}

bool TRelationFactureRessource::PourChaqueJour(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TTableSupplementRelation* t = TableJours();
  return t && t->PourChaqueDeLigne(Id, Param, Fonction, Contexte);
}

bool TRelationFactureRessource::ParcourirJours(void*, TFonctionParcours, void*) const { return false; }

bool TRelationFactureRepas::ParcourirJours(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  return PourChaqueJour(Param, Fonction, Contexte);
}

int32_t TRelationFactureRessource::Quantite() const {
  // Summed in 64 bits and brought down to 32 only at the end, so that a large partial sum cannot
  // wrap.
  int64_t q = 0;
  PourChaqueJour(&q, Sommer<QuantiteDe>);
  return BornerMontant(q);
}

int32_t TRelationFactureRessource::QuantiteJour(TJour Jour) const {
  int64_t q = 0;
  // The same day at both ends makes a range of one day.
  PourChaqueJourEntre(Jour, Jour, &q, Sommer<QuantiteDe>);
  return BornerMontant(q);
}

// --- the items --------------------------------------------------------------------------------------

TRepas* TRelationFactureRepas::Repas() const { return static_cast<TRepas*>(Element()); }

uint8_t TRelationFactureRepas::TypeRepas() const {
  const TRepas* r = Repas();
  return r ? r->TypeRepas : 2;
}

TSupplement* TRelationFactureSupplement::Supplement() const { return static_cast<TSupplement*>(Element()); }

// The unchecked cast relies on the line sitting in the table of its own kind, whose Element looks
// its Id up among the services. The meal and supplement lines rely on the same rule.
TPrestation* TRelationFacturePrestation::Prestation() const { return static_cast<TPrestation*>(Element()); }

TForfaitPrestation* TRelationFacturePrestation::Forfait() const {
  const TKOVABase* b = Base();
  return b && AvecForfait() ? b->TableForfaitPrestation->ForfaitParId(FIdForfait) : nullptr;
}

bool TRelationFactureRessource::FixerForfait(const TForfaitPrestation*) { return false; }

bool TRelationFacturePrestation::FixerForfait(const TForfaitPrestation* Valeur) {
  SetIdForfait(Valeur ? Valeur->Id : 0);
  return true;
}

void TRelationFacturePrestation::SetIdForfait(int32_t IdForfait) {
  // The package is a key of the table's package index.
  ChangerClePrix(*this, &TRelationFacturePrestation::FIdForfait, IdForfait);
}

TJour TRelationFacturePrestation::JourForfait() const {
  // The day of the first booking in record-Id order, day 0 without one.
  TJour jour = 0;
  PourChaqueJour(&jour, [](void*, TKOVAArticle* A, void* Param) {
    *static_cast<TJour*>(Param) = static_cast<TSupplementPrestation*>(A)->Jour();
    // True stops the walk at the first record, where the sums above answer False to see them all.
    return true;
  });
  return jour;
}

// The price hangs on the booking with the lowest record Id, not on the earliest day. If record 5
// is on 10 June and record 8 on 2 June, the tariff of 10 June applies; deleting record 5 moves the
// lookup to 2 June and may change the line's gross.
TTarifCompose* TRelationFacturePrestation::TarifForfait() const {
  const TForfaitPrestation* f = Forfait();
  return f ? f->Tarif(JourForfait()) : nullptr;
}

int32_t TRelationFacturePrestation::PrixForfait() const {
  const TTarifCompose* t = TarifForfait();
  return t ? t->Montant() : 0;
}

TSupplementPrestation* TRelationFacturePrestation::Reservation(int32_t Debut) const {
  const auto* t = static_cast<const TTableSupplementPrestation*>(TableJours());
  return t ? t->ReservationDeLigne(Id, Debut) : nullptr;
}

// The caller's variable is cleared in every case, even when the booking belongs to another line
// and stays in the table, so nullptr does not prove that something was deleted.
void TRelationFacturePrestation::SupprimerReservation(TSupplementPrestation*& Reservation) {
  auto* t = static_cast<TTableSupplementPrestation*>(TableJours());
  if (t && Reservation && Reservation->IdLigne() == Id) t->Supprimer(Reservation);
  Reservation = nullptr;
}

// --- amounts ----------------------------------------------------------------------------------------

int32_t TRelationFactureRessource::MontantBrutLigne() const {
  int64_t s = 0;
  PourChaqueJour(&s, Sommer<MontantDe>);
  return BornerMontant(s);
}

int32_t TRelationFacturePrestation::MontantBrutLigne() const {
  // A package price replaces the sum of the bookings, however many there are. The base version is
  // called by its qualified name because a plain call would come back here without end.
  return AvecForfait() ? PrixForfait() : TRelationFactureRessource::MontantBrutLigne();
}

int32_t TRelationFactureRessource::MontantBrut() const { return FActif ? MontantBrutLigne() : 0; }

int32_t TRelationFactureRessource::MontantBrutHorsPartenaire() const {
  // A partner rate of 0 still makes a partner line; only a negative one leaves the gross to the
  // guest.
  return !FActif || AvecTauxPartenaire() ? 0 : MontantBrut();
}

int32_t TRelationFactureRessource::Remise() const {
  // A rate above 0 wins over the stored amount and follows the gross: 1000 (10 %) on 20000 gives
  // 2000. The stored amount is answered without a look at FActif or at the partner rate, so
  // callers must test those themselves.
  return FTauxRemiseSaisi > 0 ? PartAuTaux(MontantBrut(), TFraction(FTauxRemiseSaisi)) : FMontantRemise;
}

int32_t TRelationFactureRessource::TauxRemise() const {
  if (FTauxRemiseSaisi > 0) return FTauxRemiseSaisi;
  const int32_t brut = MontantBrut();
  // Also keeps a zero gross away from the division below.
  if (FMontantRemise <= 0 || brut <= 0) return 0;
  // The rate that the amount stands for: 500 off 4000 gives 10000 * 500 / 4000 = 1250, that is
  // 12.5 %. The product is made in 64 bits because a discount of 214749 would already take it past
  // 32.
  return BornerMontant(DiviserTronque(int64_t(10000) * FMontantRemise, brut));
}

int32_t TRelationFactureRessource::MontantNet() const {
  // Tested before the subtraction because Remise can still answer a stored amount for a line whose
  // gross is 0, which would make the net negative.
  if (!FActif || AvecTauxPartenaire()) return 0;
  return BornerMontant(int64_t(MontantBrut()) - Remise());
}

int32_t TRelationFactureRessource::PartPartenaire() const {
  return FActif && AvecTauxPartenaire() ? PartAuTaux(MontantBrut(), TFraction(FTauxPartenaire)) : 0;
}

int32_t TRelationFactureRessource::NetPartenaire() const {
  // Taken as the rest of the gross and not from a rate of its own, so share and net add up to the
  // gross whatever the rounding: 10000 at 1500 (15 %) splits into 1500 and 8500.
  return FActif && AvecTauxPartenaire() ? BornerMontant(int64_t(MontantBrut()) - PartPartenaire()) : 0;
}

// --- settling by hand ---------------------------------------------------------------------------------

bool TRelationFactureRessource::SetIdFacture(int32_t IdFacture) {
  // Both invoices: the one the line leaves and the one it joins.
  return ChangerClePrix(*this, &TRelationFactureRessource::FIdFacture, IdFacture, true);
}

// The line stays on its invoice, so noting the change once, after it, is enough; SetIdFacture
// above has two invoices to reach.
bool TRelationFactureRessource::SetIdArticle(int32_t IdArticle) { return ChangerClePrix(*this, &TRelationFactureRessource::FIdArticle, IdArticle); }

namespace {
// A priced field of the line written, its invoice's stamp moved.
template <class T>
void EcrireChampPrixLigne(const TRelationFactureRessource& Ligne, T& Champ, T Valeur) {
  Champ = Valeur;
  NoterChangementPrix(&Ligne);
}
}  // namespace

void TRelationFactureRessource::SetActif(uint8_t Valeur) { EcrireChampPrixLigne(*this, FActif, Valeur); }
void TRelationFactureRessource::SetRegle(int32_t Montant) { EcrireChampPrixLigne(*this, FRegle, Montant); }
void TRelationFactureRessource::SetMontantRemise(int32_t Montant) { EcrireChampPrixLigne(*this, FMontantRemise, Montant); }
void TRelationFactureRessource::SetTauxRemiseSaisi(int32_t Taux) { EcrireChampPrixLigne(*this, FTauxRemiseSaisi, Taux); }
void TRelationFactureRessource::SetTauxPartenaire(int32_t Taux) { EcrireChampPrixLigne(*this, FTauxPartenaire, Taux); }

// Writes the fields directly and moves no stamp, so the callers below note the change themselves.
// The partner rate is left alone, and they set it as they need.
void TRelationFactureRessource::EffacerReglages() {
  FRegle = 0;
  FMontantRemise = 0;
  FTauxRemiseSaisi = 0;
}

void TRelationFactureRessource::FixerMontantRemise(int32_t Montant) {
  NoterChangementPrix(this);
  FMontantRemise = Montant;
  FTauxRemiseSaisi = 0;
  // Must come after both discount fields are written, since MontantNet reads them. With a gross of
  // 10000 and 9000 settled, a discount of 2000 gives a net of 8000 and settled drops to 8000. On a
  // partner or inactive line the net is 0, so nothing stays settled.
  FRegle = std::min(FRegle, MontantNet());
}

// A rate of 0 removes the discount altogether, as the stored amount is cleared too.
void TRelationFactureRessource::FixerTauxRemise(int32_t Taux) {
  NoterChangementPrix(this);
  FMontantRemise = 0;
  FTauxRemiseSaisi = Taux;
  FRegle = std::min(FRegle, MontantNet());
}

bool TRelationFactureRessource::FixerMontantRegle(int32_t Montant) {
  NoterChangementPrix(this);
  // An amount equal to the net is accepted. A partner or inactive line has a net of 0 and so
  // refuses any amount above 0. The stamp has moved by then even when the amount is refused.
  if (MontantNet() < Montant) return false;
  FRegle = Montant;
  return true;
}

int32_t TRelationFactureRessource::AjusterRegle() {
  const int32_t net = MontantNet();
  // Written only when the settled part is too high, so a line already within its net leaves the
  // invoice's stamp alone.
  if (net < FRegle) SetRegle(net);
  return net;
}

void TRelationFactureRessource::Initialiser(int32_t Taux) {
  NoterChangementPrix(this);
  EffacerReglages();
  FTauxPartenaire = Taux;
}

void TRelationFactureRessource::FixerActif(bool Avec) {
  NoterChangementPrix(this);
  // Compared as on or off, so a repeated call keeps the user's discounts and settled part. A real
  // switch clears them, and switching back does not restore them.
  if ((FActif != 0) == Avec) return;
  FActif = Avec ? 1 : 0;
  EffacerReglages();
  FTauxPartenaire = -1;
  AppliquerPartenaire(false);
}

void TRelationFactureRessource::AppliquerPartenaire(bool Avec) {
  NoterChangementPrix(this);
  // Taking the partner off touches the rate alone; discounts and the settled part stay as they
  // are.
  if (!Avec) {
    FTauxPartenaire = -1;
    return;
  }
  // The partner product of the invoice's sale; without one (no invoice, no
  // sale, no product any more) the line is left as it is.
  const TFacture* f = Facture();
  const TKOVAArticle* produit = f ? f->ProduitPartenaire() : nullptr;
  if (!produit || GenreProduit() == 0) return;
  FTauxPartenaire = static_cast<const TProduitPartenaire*>(produit)->TauxParGenre(GenreProduit());
  // Remise does not look at the partner rate, so a discount left here would still be answered for
  // a line billed to the partner.
  FMontantRemise = 0;
  FTauxRemiseSaisi = 0;
}

void TRelationFactureRessource::AppliquerProduitPartenaire(const TKOVAArticle* Produit) {
  if (GenreProduit() == 0) return;
  NoterChangementPrix(this);
  const int32_t taux = Produit ? static_cast<const TProduitPartenaire*>(Produit)->TauxParGenre(GenreProduit()) : -1;
  // A rate of 0 counts as one the product has: the line goes to the partner, with a share of 0 and
  // the whole gross as partner net. Without a rate, the discounts and the settled part are kept
  // and the line is the guest's, unlike AppliquerPartenaire(True), which clears the discounts even
  // when the product's rate is -1.
  if (taux >= 0) {
    EffacerReglages();
    FTauxPartenaire = taux;
  } else {
    FTauxPartenaire = -1;
  }
}

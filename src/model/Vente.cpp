// A sale: its record, its links, its remarks and companions, what it answers
// of its invoices and of what hangs on them, its follow-up notes, and the
// values its letters take. The table is in VenteTable.cpp, the fees'
// amounts in FraisSejour.cpp.

#include "model/Vente.h"

#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compte.h"
#include "model/Courrier.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Observation.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/VentePaiement.h"

namespace {
// The two messages are handed to the field readers and writers below, which raise them when the
// stream fails.
const char* const ErreurLectureVente = "WinVente : Erreur de lecture";
const char* const ErreurEcritureVente = "WinVente : Erreur d'écriture";

// The n-th record of a walk (nullptr past the last) and the number of
// records it meets.
template <class W>
TKOVAArticle* NiemeDe(W&& Parcours, int N) {
  // The walks take a plain callback, so the lambda captures nothing and reaches its counter and
  // its result through this context, passed as the Sender.
  struct TContexte {
    int Reste;
    TKOVAArticle* Trouve = nullptr;
  } c{N};
  // Without this test a negative N would answer the first record, because the countdown below
  // stops as soon as Reste is not above 0.
  if (N < 0) return nullptr;
  Parcours(&c, [](void* Ctx, TKOVAArticle* A, void*) {
    auto& c = *static_cast<TContexte*>(Ctx);
    // Counts down the records to skip. With N = 2, Reste goes 2, 1, 0: two records are passed over
    // and the third is kept. Answering True then ends the walk.
    if (c.Reste-- > 0) return false;
    c.Trouve = A;
    return true;
  });
  return c.Trouve;
}

// The callback answers False each time, so the walk runs to its end and the count is complete. No
// count is stored: each call costs a whole walk.
template <class W>
int Compter(W&& Parcours) {
  int n = 0;
  Parcours(&n, [](void* Ctx, TKOVAArticle*, void*) {
    ++*static_cast<int*>(Ctx);
    return false;
  });
  return n;
}

// A figure of the sale's current invoice, as kept (TFacture::Prix); 0
// without invoice.
int32_t TotalDeFacture(const TVente& V, int32_t TPrixFacture::*Total) {
  const TFacture* f = V.Facture();
  return f ? f->Prix().*Total : 0;
}

// The cast relies on RelationPartenaire taking its record from TableRelationVentePartenaire. A
// sale without relation gives nullptr, which the callers test.
const TRelationVentePartenaire* Relation(const TVente& V) {
  return static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
}

// True when the sale's partner-sale relation has a numbered partner invoice.
bool FacturePartenaireNumerotee(const TVente& V) {
  const TRelationVentePartenaire* r = Relation(V);
  return r && r->Numerotee;
}
}  // namespace

// Both table holders get the sale as their owner, but no table is made here. Reaching one through
// -> makes it, hence the Faite() tests in the readers of the follow-up notes below.
TVente::TVente(TComposant* AOwner)
    : TKOVAArticle(AOwner),
      TableFrais(this),
      TableSuivi(this) {}

TVente::~TVente() = default;

// --- stream ----------------------------------------------------------------------------------------

bool TVente::Lire(TFlux& F) {
  // A stream error leaves by exception, so the True answered next does not tell success from
  // failure.
  flux_table::LireChamps(F, *this, ErreurLectureVente);
  return true;
}

bool TVente::Ecrire(TFlux& F) {
  flux_table::EcrireChamps(F, *this, ErreurEcritureVente);
  return true;
}

// Size, reading and writing rest on the one field description, Champs: a field added there changes
// the three together, and needs a version test so that older files still read.
int64_t TVente::TailleFlux() const { return flux_table::TailleChamps(*this); }

// --- links ---------------------------------------------------------------------------------------------

TKOVABase* TVente::BaseVente() const { return KOVABaseProprietaire(this); }
// Answers nullptr when the sale stands in no table or when its owner is not a TTableVente.
TTableVente* TVente::Table() const { return dynamic_cast<TTableVente*>(TableProprietaire()); }

// Links are kept as Ids and looked up at each call, so no pointer can outlive its record. nullptr
// means no base or an Id that names no guest; the account and the fiscal year below work the same
// way.
THote* TVente::Hote() const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableHote->ChercherParId(IdHote) : nullptr;
}

TCompte* TVente::Compte() const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

TExercice* TVente::Exercice() const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableExercice->ChercherParId(IdExercice) : nullptr;
}

// The sale's postings name its account: noted.
void TVente::SetCompte(const TCompte* C) { EcrireChampPrix(*this, IdCompte, C ? C->Id : 0); }

// The fiscal year is a key of the table's index 2 (fiscal year, date), so it goes through
// ChangerCle and is not assigned directly. An unchanged value is left alone; nullptr stores 0.
void TVente::SetExercice(const TExercice* E) {
  const int32_t id = E ? E->Id : 0;
  if (id != IdExercice) ChangerCle(&TVente::IdExercice, id);
}

// Padding matters for small numbers: 5001, the first sale of 5 January 2000 in the YYDDDNNN
// layout, gives "05001", while 24005001 already has 8 digits and stays as it is.
std::string TVente::NumeroTexte() const { return CompleterZeros(std::to_string(Numero), 5); }
std::string TVente::DateTexte() const { return DateCourte(Date); }

std::string TVente::NomHote(uint8_t Options) const {
  const THote* h = Hote();
  return h ? h->NomAffiche(Options) : std::string();
}

std::string TVente::PrenomHote() const {
  const THote* h = Hote();
  return h ? h->Prenom : std::string();
}

std::string TVente::CodeHote() const {
  const THote* h = Hote();
  return h ? h->Code : std::string();
}

std::string TVente::LibelleExercice() const {
  const TExercice* e = Exercice();
  return e ? e->Libelle : std::string();
}

// --- remarks and companions --------------------------------------------------------------------------

bool TVente::SetCommentaire(const std::string& Texte) {
  // The test comes before the assignment so that a refusal leaves the old comment in place.
  // Assigning Commentaire directly would skip it, though the record stores the comment in a field
  // of LongueurCommentaire.
  if (!TexteAccepte(LongueurCommentaire, Texte)) return false;
  Commentaire = Texte;
  return true;
}

// The test keeps each remark once in the list; adding one that is already there changes nothing.
void TVente::AjouterObservation(int32_t Id) {
  if (!Observations.Contient(Id)) Observations.Ajouter(Id);
}

void TVente::RetirerObservation(int32_t Id) { Observations.Supprimer(Id); }
bool TVente::AObservation(int32_t Id) const { return Observations.Contient(Id); }

int32_t TVente::IdObservation(int I) const {
  return I >= 0 && I < Observations.Nombre() ? Observations.Element(I) : -1;
}

// Also empty when the Id is in the list but no longer names a remark of the base.
std::string TVente::NomObservation(int I) const {
  const TKOVABase* b = BaseVente();
  if (!b || I < 0 || I >= Observations.Nombre()) return {};
  const TObservation* o = b->TableObservation->ChercherParId(Observations.Element(I));
  return o ? o->Libelle : std::string();
}

// The Id is stored, not the guest. A null guest or one already listed is ignored.
void TVente::AjouterParticipant(const THote* H) {
  if (H && !Participants.Contient(H->Id)) Participants.Ajouter(H->Id);
}

void TVente::RetirerParticipant(const THote* H) {
  if (H) Participants.Supprimer(H->Id);
}

bool TVente::AParticipant(int32_t Id) const { return Participants.Contient(Id); }

// A valid position can still answer nullptr, when its Id names no guest of the base.
// NombreParticipants counts such an Id, so a caller looping up to it must test the result.
THote* TVente::Participant(int I) const {
  const TKOVABase* b = BaseVente();
  if (!b || I < 0 || I >= Participants.Nombre()) return nullptr;
  return b->TableHote->ChercherParId(Participants.Element(I));
}

bool TVente::PourChaqueParticipant(void* Param, TFonctionParcours Fonction, void* Sender) const {
  if (!BaseVente()) return false;
  // Ids that name no guest are passed over without ending the walk, so Fonction may be called
  // fewer times than NombreParticipants.
  for (int i = 0; i < Participants.Nombre(); ++i)
    if (THote* h = Participant(i); h && Fonction(Sender, h, Param)) return true;
  return false;
}

// --- invoices ------------------------------------------------------------------------------------------

bool TVente::PourChaqueFacture(void* Param, TFonctionParcours Fonction, void* Sender) const {
  // False means either that the walk went to its end or that the sale has no base; callers cannot
  // tell the two apart. The other walks built on a base table answer the same way.
  const TKOVABase* b = BaseVente();
  return b && b->TableFacture->PourChaqueDeVente(Id, Param, Fonction, Sender);
}

bool TVente::PourChaqueFactureJusqua(const TFacture* F, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseVente();
  return b && b->TableFacture->PourChaqueDefinitiveJusqua(Id, F, Param, Fonction, Sender);
}

int TVente::NombreFactures() const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableFacture->NombreDeVente(Id) : 0;
}

TFacture* TVente::FactureNumero(int N) const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableFacture->FactureDeVente(Id, N) : nullptr;
}

// Looked up at each call and not remembered: after a re-issue the next call answers the new
// invoice, while a pointer kept from before still names the old one.
TFacture* TVente::Facture() const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableFacture->DerniereDeVente(Id) : nullptr;
}

// Stops at the first invoice that is not validated, so the count is whole only while validated
// invoices come first in the per-sale order. With a validated definitive invoice, a validated
// pre-invoice, then one not validated, it answers 1.
int TVente::NombrePreFacturesValidees() const {
  int n = 0;
  for (int i = 0;; ++i) {
    const TFacture* f = FactureNumero(i);
    if (!f || !f->Validee()) break;
    if (!f->Definitive()) ++n;
  }
  return n;
}

bool TVente::AvecFactureValidee() const {
  const TKOVABase* b = BaseVente();
  return b && b->TableFacture->AvecFactureValidee(Id);
}

// --- what hangs on the invoices -----------------------------------------------------------------------

bool TVente::PourChaqueRepas(const std::function<bool(const TRepasVente&)>& Fonction) const {
  // Two nested walks: the meal lines of the current invoice, then the days of each line. Fonction
  // is called once per day record, so a meal served on three days gives three calls.
  const TFacture* F = Facture();
  if (!F) return false;
  struct TContexte {
    const std::function<bool(const TRepasVente&)>* Fonction;
    // Set by the outer walk for each line and read by the inner one, since a day record is not
    // asked for its meal.
    int32_t IdRepas;
  } c{&Fonction, 0};
  // The context travels here as Param, the callback's third argument, whereas NiemeDe and Compter
  // pass theirs as Sender, the first.
  return F->PourChaqueLigneRepas(&c, [](void*, TKOVAArticle* Ligne, void* P) {
    auto& c = *static_cast<TContexte*>(P);
    const auto* L = static_cast<const TRelationFactureRessource*>(Ligne);
    c.IdRepas = L->IdArticle();
    // Handing back the inner walk's answer lets a True from Fonction stop the days and the lines
    // together.
    return L->PourChaqueJour(&c, [](void*, TKOVAArticle* Jour, void* P) {
      const auto& c = *static_cast<const TContexte*>(P);
      const auto* J = static_cast<const TSupplementRessource*>(Jour);
      return (*c.Fonction)(TRepasVente{c.IdRepas, J->Jour(), J->Quantite()});
    });
  });
}

bool TVente::PourChaqueSejour(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TFacture* f = Facture();
  return f && f->PourChaqueSejour(Param, Fonction, Sender);
}

// FactureNumero answers nullptr past the last invoice, which ends the loop. A True from Fonction
// stops the whole walk, not just the invoice in hand.
bool TVente::PourChaqueSejourToutesFactures(void* Param, TFonctionParcours Fonction, void* Sender) const {
  for (int i = 0;; ++i) {
    const TFacture* f = FactureNumero(i);
    if (!f) return false;
    if (f->PourChaqueSejour(Param, Fonction, Sender)) return true;
  }
}

// Found by the sale's Id and not through its current invoice, so payments recorded on earlier
// invoices are met too.
bool TVente::PourChaquePaiement(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseVente();
  return b && b->TablePaiement->PourChaqueDeVente(Id, Param, Fonction, Sender);
}

bool TVente::PourChaqueAvoir(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseVente();
  return b && b->TableFactureAvoir->PourChaqueDeVente(Id, Param, Fonction, Sender);
}

// Goes through the invoices, unlike PourChaqueAvoir, which asks for the credit notes by the sale's
// Id: the two sets need not be the same.
bool TVente::PourChaqueAvoirImpute(void* Param, TFonctionParcours Fonction, void* Sender) const {
  for (int i = 0;; ++i) {
    const TFacture* f = FactureNumero(i);
    if (!f) return false;
    if (f->PourChaqueAvoirImpute(Param, Fonction, Sender)) return true;
  }
}

bool TVente::PourChaqueCoffret(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TFacture* f = Facture();
  return f && f->PourChaqueCoffret(Param, Fonction, Sender);
}

bool TVente::PourChaqueTaxeSejour(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TFacture* f = Facture();
  return f && f->PourChaqueTaxeSejour(Param, Fonction, Sender);
}

int TVente::NombrePaiements() const {
  // The order of arguments changes here: the walk takes Param first and Sender last, and Compter
  // reads its counter from the Sender, so C goes last.
  return Compter([this](void* C, TFonctionParcours F) { return PourChaquePaiement(nullptr, F, C); });
}

TKOVAArticle* TVente::Paiement(int N) const {
  return NiemeDe([this](void* C, TFonctionParcours F) { return PourChaquePaiement(nullptr, F, C); }, N);
}

int TVente::NombreAvoirs() const {
  return Compter([this](void* C, TFonctionParcours F) { return PourChaqueAvoir(nullptr, F, C); });
}

TKOVAArticle* TVente::Avoir(int N) const {
  return NiemeDe([this](void* C, TFonctionParcours F) { return PourChaqueAvoir(nullptr, F, C); }, N);
}

int TVente::NombreCoffrets() const {
  return Compter([this](void* C, TFonctionParcours F) { return PourChaqueCoffret(nullptr, F, C); });
}

TKOVAArticle* TVente::RelationPartenaire() const {
  const TKOVABase* b = BaseVente();
  return b ? b->TableRelationVentePartenaire->RelationDeVente(Id) : nullptr;
}

void TVente::SetPrepayePartenaire(uint8_t Valeur) { EcrireChampPrix(*this, FPrepayePartenaire, Valeur); }

// Applies no lock or validation test of its own: a caller that must respect them checks before
// calling.
void TVente::FixerPrepayeePartenaire(uint8_t Valeur) {
  if (!AvecPartenaire()) {
    // Goes through the setter, not the field, because this byte enters the invoices' figures and
    // its change has to be noted for pricing.
    SetPrepayePartenaire(0);
    FAvecMontantPartenaire = 0;
    return;
  }
  SetPrepayePartenaire(Valeur);
  // Setting 0 switches the partner-amount option on; any other value leaves that option as it was.
  if (Valeur == 0) FAvecMontantPartenaire = 1;
}

bool TVente::FixerAvecMontantPartenaire(uint8_t Valeur) {
  // Asked before the refusals, so that giving the value the sale already has succeeds without a
  // message, even on a locked sale.
  if (Valeur == FAvecMontantPartenaire) return true;
  if (Verrouillee) {
    AfficherInformation(MessageVenteVerrouillee);
    return false;
  }
  // The loop is not replaced by AvecFactureValidee, which wants an invoice both validated and
  // definitive: here a validated pre-invoice is enough to refuse.
  for (int i = 0; const TFacture* f = FactureNumero(i); ++i)
    if (f->Validee()) {
      AfficherErreur(MessageFactureValidee);
      return false;
    }
  FAvecMontantPartenaire = Valeur;
  return true;
}
TKOVAArticle* TVente::ProduitPartenaire() const {
  const TRelationVentePartenaire* r = Relation(*this);
  return r ? r->Produit() : nullptr;
}

TKOVAArticle* TVente::Partenaire() const {
  const TRelationVentePartenaire* r = Relation(*this);
  return r ? r->Partenaire() : nullptr;
}

// A validated pre-invoice alone does not block the partner, since AvecFactureValidee counts
// definitive invoices.
bool TVente::PartenaireModifiable() const { return !AvecFactureValidee() && !FacturePartenaireNumerotee(*this); }

bool TVente::FacturePartenaireModifiable() const { return !FacturePartenaireNumerotee(*this); }

bool TVente::EstVide() const {
  // A payment is enough to make the sale not empty, whatever its invoice holds, so it is asked
  // first.
  if (AvecPaiement()) return false;
  const TFacture* f = Facture();
  // Meals and supplements count only when billable: an invoice whose sole lines are meals not
  // charged still leaves the sale empty.
  return !f ||
         (!f->AvecSejour() && !f->AvecPrestation() && !f->AvecRepasFacturable() && !f->AvecSupplementFacturable());
}

// --- the current invoice's stays ---------------------------------------------------------------------

TJour TVente::PremiereNuit() const {
  const TFacture* f = Facture();
  return f ? f->PremiereNuit() : Date;
}

// The sale's date is given to the invoice as its answer when it has no stay. PremiereNuit takes
// the invoice's own day in that case, so the two may differ on a sale without stay.
TJour TVente::DerniereNuit() const {
  const TFacture* f = Facture();
  return f ? f->DerniereNuit(Date) : Date;
}

TJour TVente::DateReservation() const {
  const TFacture* f = Facture();
  return f ? f->DateReservation() : 0;
}

int32_t TVente::HeureArrivee() const {
  int32_t h = 0;
  for (int i = 0;; ++i) {
    const TFacture* f = FactureNumero(i);
    if (!f) break;
    // Keeps the greatest index over the invoices: 0, 32 and 30 give 32.
    h = std::max(h, f->IndexHeureArrivee());
  }
  // 0 stands for no hour given, and the base's hour replaces it. Without base the answer stays 0.
  if (h == 0)
    if (const TKOVABase* b = BaseVente()) h = b->HeureArrivee;
  return h;
}

std::string TVente::DescriptionSejours() const {
  const TFacture* f = Facture();
  return f ? f->DescriptionSejours() : std::string();
}

std::string TVente::NombreNuitsTexte() const {
  const TFacture* f = Facture();
  return f ? f->NombreNuitsTexte() : std::string("0");
}

bool TVente::AvecRepas() const {
  const TFacture* f = Facture();
  return f && f->AvecRepas();
}

bool TVente::AvecSupplement() const {
  const TFacture* f = Facture();
  return f && f->AvecSupplement();
}

// --- amounts ---------------------------------------------------------------------------------------------

int32_t TVente::MontantBrut() const { return TotalDeFacture(*this, &TPrixFacture::MontantBrut); }
int32_t TVente::MontantSejours() const { return TotalDeFacture(*this, &TPrixFacture::MontantSejours); }
int32_t TVente::MontantRepas() const { return TotalDeFacture(*this, &TPrixFacture::MontantRepas); }
int32_t TVente::MontantSupplements() const { return TotalDeFacture(*this, &TPrixFacture::MontantSupplements); }
int32_t TVente::MontantPrestations() const { return TotalDeFacture(*this, &TPrixFacture::MontantPrestations); }

void TVente::AcompteParDefaut() {
  if (const TKOVABase* b = BaseVente()) {
    // Both values are copied as they stand, without clearing one for the other. If both are
    // positive, the rate is the one Acompte uses.
    TauxAcompte = b->TauxAcompte;
    AcompteFixe = b->AcompteFixe;
  } else {
    // Rates are in hundredths of a percent: 3000 is 30,00 %. The setter also clears the fixed
    // deposit.
    FixerTauxAcompte(3000);
  }
}

// Zero and negative rates are ignored, so this cannot be used to remove the deposit; the terms
// already set stay.
void TVente::FixerTauxAcompte(int32_t Taux) {
  if (Taux <= 0) return;
  TauxAcompte = Taux;
  AcompteFixe = 0;
}

void TVente::FixerMontantAcompte(int32_t Montant) {
  if (Montant <= 0) return;
  AcompteFixe = Montant;
  // Needed for the amount to take effect: the fixed deposit is read only when the rate is not
  // positive, so a rate left at 3000 would win over it.
  TauxAcompte = 0;
}

// --- follow-up notes ------------------------------------------------------------------------------------

TSuiviSejour* TVente::AjouterSuivi(uint8_t Genre, bool CourrierBase, const std::vector<std::string>* Lignes,
                                   int32_t IdCourrier, TDateHeure Moment) {
  return TableSuivi->AjouterSuivi(Genre, CourrierBase, Lignes, IdCourrier, Moment);
}

bool TVente::AjouterReception(uint8_t Genre, const std::string& Motif, TDateHeure Moment) {
  return TableSuivi->AjouterReception(Genre, Motif, Moment);
}

// Faite() is asked first so that merely reading the selection does not make an empty table for a
// sale without notes.
bool TVente::AvecSuiviSelectionne() const { return TableSuivi.Faite() && TableSuivi->NombreSelectionnes() > 0; }
TSuiviSejour* TVente::SuiviSelectionne(int I) const {
  return TableSuivi.Faite() ? TableSuivi->SuiviSelectionne(I) : nullptr;
}
// A null note is refused before the table is reached, which also avoids making one for nothing.
bool TVente::SupprimerSuivi(TSuiviSejour*& Suivi) { return Suivi && TableSuivi->Supprimer(Suivi); }

// --- conversion of files older than 5.0.0.0 ------------------------------------------------------

TFacture* TVente::CreerFactureConversion() {
  TKOVABase* b = BaseVente();
  if (!b) return nullptr;
  TFacture* f = b->TableFacture->CreerFacture(Id, double(Date) + EncoderHeure(16, 0));
  // When the invoice is refused, nothing has been moved: the payments keep the invoice link they
  // had.
  if (!f) return nullptr;
  f->Texte = AncienTexteFacture;
  // Written directly, without the refusals of FixerAvecMontantPartenaire: the conversion restores
  // what the old file held.
  FAvecMontantPartenaire = AncienMontantPartenaire;
  // Comes after the creation because it needs the new invoice's Id.
  b->TablePaiement->AffecterFacture(Id, f->Id);
  return f;
}

// --- letters ----------------------------------------------------------------------------------------------

void ValeurRubriqueVenteDe(int Rubrique, const TVente& Vente, std::string& Texte) {
  // Cleared first, so that a field not handled below, or a guest's field on a sale without guest,
  // comes out empty instead of keeping the caller's earlier text.
  Texte.clear();
  switch (Rubrique) {
    case rbDateCourante: Texte = DateCourte(Aujourdhui()); break;
    case rbDateArrivee: Texte = DateCourte(Vente.PremiereNuit()); break;
    case rbHeureArrivee: Texte = LibelleDemiHeure(Vente.HeureArrivee()); break;
    // The guest leaves the morning after the last night: a last night on the 6th gives a departure
    // on the 7th.
    case rbDateDepart: Texte = DateCourte(Vente.DerniereNuit() + 1); break;
    case rbNomChambre: Texte = Vente.DescriptionSejours(); break;
    case rbDureeSejour: Texte = Vente.NombreNuitsTexte(); break;
    case rbAcompteVerse: Texte = FormaterMontant(Vente.TotalRecu()); break;
    case rbEstimationAcompte: Texte = FormaterMontant(Vente.Acompte()); break;
    case rbPrixSejour: Texte = FormaterMontant(TotalDeFacture(Vente, &TPrixFacture::TotalDu)); break;
    default:
      // The guest's fields are recognised by range, so the values from rbCivilite to rbPays must
      // stay together; a new guest field placed outside them would come out empty.
      if (const THote* h = Vente.Hote(); h && Rubrique >= rbCivilite && Rubrique <= rbPays)
        ValeurRubriqueHoteDe(Rubrique, *h, Texte);
  }
}

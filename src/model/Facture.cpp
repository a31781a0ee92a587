// An invoice: its record and what it answers of its sale, guest, lines and
// the records that hang on it. Its stays are in FactureSejours.cpp, the
// table in FactureTable.cpp.

#include "model/Facture.h"

#include <algorithm>

#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/SupplementRessource.h"
#include "model/TransactionSaisie.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureFacture = "WinFacture : Erreur de lecture";
const char* const ErreurEcritureFacture = "WinFacture : Erreur d'écriture";

// Fonction(Contexte, line, Param) for each line of the kind that counts as
// billable: active, and without partner rate unless partner-rated lines
// are billable.
bool AvecLigneFacturable(const TFacture& F, TGenreLigne Genre) {
  // The sale's partner setting is the same for all lines of the invoice, so it is looked up once
  // before the walk and handed to the function as its context.
  struct TContexte {
    bool PartenaireFacturable;
  } c{F.LignesPartenaireFacturables()};
  return F.PourChaqueLigne(
      Genre, nullptr,
      [](void* Ctx, TKOVAArticle* A, void*) {
        // The function answers true on the first billable line, which ends the walk and becomes
        // its result. An inactive line fails whatever its partner rate.
        const auto& c = *static_cast<TContexte*>(Ctx);
        const auto& ligne = *static_cast<const TRelationFactureRessource*>(A);
        return ligne.Actif() != 0 && (c.PartenaireFacturable || !ligne.AvecTauxPartenaire());
      },
      &c);
}

// Unlike the billable test above, this looks at neither the active mark nor the partner rate of
// the line.
bool AvecLigne(const TFacture& F, TGenreLigne Genre) { return F.PourChaqueLigne(Genre, nullptr, ArreterAuPremier); }
}  // namespace

// --- stream ------------------------------------------------------------------------------

bool TFacture::Lire(TFlux& Flux) {
  flux_table::LireChamps(Flux, *this, ErreurLectureFacture);
  return true;
}

bool TFacture::LireAvant5130(TFlux& Flux) {
  // The usual field list is read by a reader told that the file is of version 5.1.2.0. A stream
  // error is turned into an invalid-operation error with this module's message, so a failure does
  // not come back as false.
  try {
    TLectureChamps l(Flux, TVersionFichier{5, 1, 2, 0});
    Champs(l);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(ErreurLectureFacture);
  }
  return true;
}

bool TFacture::Ecrire(TFlux& Flux) {
  flux_table::EcrireChamps(Flux, *this, ErreurEcritureFacture);
  return true;
}

int64_t TFacture::TailleFlux() const { return flux_table::TailleChamps(*this); }

// The text is kept as one string and split anew at each call, so changing the returned lines does
// nothing to the invoice until they are stored with SetLignes.
std::vector<std::string> TFacture::Lignes() const { return TexteVersLignes(Texte); }
void TFacture::SetLignes(const std::vector<std::string>& Lignes) { Texte = LignesVersTexte(Lignes); }

// --- the sale and its guest --------------------------------------------------------------------

TKOVABase* TFacture::BaseFacture() const { return KOVABaseProprietaire(this); }

// The invoice holds the sale's Id, not a pointer, and looks the sale up at each call. Callers must
// expect nullptr, at least for an invoice outside a base.
TVente* TFacture::Vente() const {
  const TKOVABase* b = BaseFacture();
  return b ? b->TableVente->VenteParId(FIdVente) : nullptr;
}

// The invoice's key fields are re-placed in its table and move the
// base-wide stamp (the invoices' table is not one invoice's: an invoice's
// place among its sale's decides which payments the others count).
bool TFacture::SetIdVente(int32_t Id) { return ChangerClePrix(*this, &TFacture::FIdVente, Id); }
bool TFacture::SetDefinitive(uint8_t Valeur) { return ChangerClePrix(*this, &TFacture::FDefinitive, Valeur); }
// Only a successful change goes on to the second step, and only one that leaves the mark set makes
// the entries final; clearing the mark does not.
bool TFacture::SetValidee(uint8_t Valeur) {
  if (!ChangerClePrix(*this, &TFacture::FValidee, Valeur)) return false;
  // Issued, the invoice is final: no dialog's cancel takes it back.
  if (const TKOVABase* b = KOVABaseProprietaire(this); b && FValidee) TTransactionSaisie::Definitif(*b);
  return true;
}
bool TFacture::SetDate(TDateHeure Valeur) { return ChangerClePrix(*this, &TFacture::FDate, Valeur); }

TJour TFacture::JourFacture() const { return JourDe(FDate); }

// The number, like the date below, stays an empty text until the invoice is validated, so a draft
// shows neither.
std::string TFacture::NumeroTexte() const { return FValidee ? std::to_string(NumeroComplet()) : std::string(); }
std::string TFacture::DateTexte() const { return FValidee ? DateCourte(JourFacture()) : std::string(); }

// Guest, client account and partner belong to the sale. This method and those after it ask the
// sale each time, and answer nullptr, an empty text or false when there is none.
THote* TFacture::Hote() const {
  const TVente* v = Vente();
  return v ? v->Hote() : nullptr;
}

std::string TFacture::NomHote() const {
  const TVente* v = Vente();
  return v ? v->NomHote(0) : std::string();
}

std::string TFacture::PrenomHote() const {
  const TVente* v = Vente();
  return v ? v->PrenomHote() : std::string();
}

std::string TFacture::CodeHote() const {
  const TVente* v = Vente();
  return v ? v->CodeHote() : std::string();
}

TCompte* TFacture::CompteClient() const {
  const TVente* v = Vente();
  return v ? v->Compte() : nullptr;
}

bool TFacture::AvecPartenaire() const {
  const TVente* v = Vente();
  return v && v->AvecPartenaire();
}

TKOVAArticle* TFacture::RelationPartenaire() const {
  const TVente* v = Vente();
  return v ? v->RelationPartenaire() : nullptr;
}

TKOVAArticle* TFacture::ProduitPartenaire() const {
  const TVente* v = Vente();
  return v ? v->ProduitPartenaire() : nullptr;
}

// Without a sale the answer is false, and lines with a partner rate then do not count as billable.
bool TFacture::LignesPartenaireFacturables() const {
  const TVente* v = Vente();
  return v && v->AvecMontantPartenaire();
}

uint8_t TFacture::AvecParticipants() const {
  const TVente* v = Vente();
  return v ? v->AvecParticipants : 0;
}

// The value is written into the sale, so all invoices of that sale read the same one. Without a
// sale nothing is stored and the caller is not told.
void TFacture::SetAvecParticipants(uint8_t Valeur) {
  if (TVente* v = Vente()) v->AvecParticipants = Valeur;
}

// --- walks ---------------------------------------------------------------------------------------

TTableRelationFactureRessource* TFacture::TableLignes(TGenreLigne Genre) const {
  const TKOVABase* b = BaseFacture();
  if (!b) return nullptr;
  // The three kinds of line live in separate tables of one class, which lets the walks and the
  // partner methods below share their code. The tables stay owned by the base; a value outside the
  // three kinds gives nullptr.
  switch (Genre) {
    case TGenreLigne::Repas: return b->TableRelationFactureRepas.get();
    case TGenreLigne::Supplement: return b->TableRelationFactureSupplement.get();
    case TGenreLigne::Prestation: return b->TableRelationFacturePrestation.get();
  }
  return nullptr;
}

namespace {

// The item's line of the invoice, when the invoice may change.
TRelationFactureRessource* LigneModifiableFacture(const TFacture& F, TGenreLigne Genre, int32_t IdArticle) {
  // A validated invoice gives nullptr exactly as a missing line does, so the callers refuse both
  // in the same way and no partner change reaches a validated invoice through them.
  TTableRelationFactureRessource* t = F.NonValidee() ? F.TableLignes(Genre) : nullptr;
  return t ? t->TrouverLigne(F.Id, IdArticle) : nullptr;
}

bool AppliquerPartenaireFacture(const TFacture& F, TGenreLigne Genre, int32_t IdArticle, bool Actif) {
  TRelationFactureRessource* l = LigneModifiableFacture(F, Genre, IdArticle);
  // An inactive line is refused, whether the partner is being applied or taken off.
  if (!l || !l->Actif()) return false;
  l->AppliquerPartenaire(Actif);
  // The price change is noted after the line has been altered, and only on this path; a refusal
  // notes nothing.
  F.NoterChangementPrix();
  return true;
}

bool FixerTauxPartenaireFacture(const TFacture& F, TGenreLigne Genre, int32_t IdArticle, int32_t Taux) {
  TRelationFactureRessource* l = LigneModifiableFacture(F, Genre, IdArticle);
  // The rate is checked before the line is touched. Here an inactive line is not refused, unlike
  // when the partner is applied.
  if (!l || !TauxPartenaireAccepte(Taux)) return false;
  l->Initialiser(Taux);
  F.NoterChangementPrix();
  return true;
}

}  // namespace

// This method and the five after it only choose the kind of line; the refusals and the noting of
// the price change are in the two shared functions above.
bool TFacture::AppliquerPartenaireRepas(int32_t IdRepas, bool Actif) {
  return AppliquerPartenaireFacture(*this, TGenreLigne::Repas, IdRepas, Actif);
}

bool TFacture::AppliquerPartenaireSupplement(int32_t IdSupplement, bool Actif) {
  return AppliquerPartenaireFacture(*this, TGenreLigne::Supplement, IdSupplement, Actif);
}

bool TFacture::AppliquerPartenairePrestation(int32_t IdPrestation, bool Actif) {
  return AppliquerPartenaireFacture(*this, TGenreLigne::Prestation, IdPrestation, Actif);
}

bool TFacture::FixerTauxPartenaireRepas(int32_t IdRepas, int32_t Taux) {
  return FixerTauxPartenaireFacture(*this, TGenreLigne::Repas, IdRepas, Taux);
}

bool TFacture::FixerTauxPartenaireSupplement(int32_t IdSupplement, int32_t Taux) {
  return FixerTauxPartenaireFacture(*this, TGenreLigne::Supplement, IdSupplement, Taux);
}

bool TFacture::FixerTauxPartenairePrestation(int32_t IdPrestation, int32_t Taux) {
  return FixerTauxPartenaireFacture(*this, TGenreLigne::Prestation, IdPrestation, Taux);
}

bool TFacture::PourChaqueLigne(TGenreLigne Genre, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TTableRelationFactureRessource* t = TableLignes(Genre);
  // True means that the function stopped the walk. False means either that it ran to its end or
  // that there was no table to walk, so it cannot be read as an error.
  return t && t->PourChaqueLigneFacture(Id, Param, Fonction, Sender);
}

bool TFacture::PourChaqueLigneRepas(void* Param, TFonctionParcours Fonction, void* Sender) const {
  return PourChaqueLigne(TGenreLigne::Repas, Param, Fonction, Sender);
}

bool TFacture::PourChaqueLigneSupplement(void* Param, TFonctionParcours Fonction, void* Sender) const {
  return PourChaqueLigne(TGenreLigne::Supplement, Param, Fonction, Sender);
}

bool TFacture::PourChaqueLignePrestation(void* Param, TFonctionParcours Fonction, void* Sender) const {
  return PourChaqueLigne(TGenreLigne::Prestation, Param, Fonction, Sender);
}

bool TFacture::PourChaqueReservation(void* Param, TFonctionParcours Fonction, void* Sender) const {
  // Reservations are the day records of the prestation lines, so this walk goes by day where
  // PourChaqueLignePrestation goes by line.
  const TTableRelationFactureRessource* t = TableLignes(TGenreLigne::Prestation);
  return t && t->PourChaqueJourFacture(Id, Param, Fonction, Sender);
}

TJour TFacture::DernierJourLignes() const {
  // 0 is the answer when no line of any kind has a day. With days 100, 140 and 120 the value goes
  // from 0 to 100, then to 140, and stays there.
  TJour jour = 0;
  for (TGenreLigne g : GenresLigne)
    if (const TTableRelationFactureRessource* t = TableLignes(g))
      t->PourChaqueJourFacture(Id, &jour, [](void*, TKOVAArticle* A, void* P) {
        // The running maximum arrives through the last parameter. The function answers false each
        // time because the walk must see all the days, which are not assumed to be in order.
        TJour& j = *static_cast<TJour*>(P);
        j = std::max(j, static_cast<const TSupplementRelation*>(A)->JourTarif());
        return false;
      });
  return jour;
}

bool TFacture::PourChaqueSupplementEx(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseFacture();
  return b && b->TableRelationFactureSuppEx->PourChaqueSupplementFacture(Id, Param, Fonction, Sender);
}

bool TFacture::PourChaqueCoffret(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseFacture();
  return b && b->TableRelationFactureCoffret->PourChaqueDeFacture(Id, Param, Fonction, Sender);
}

TKOVAArticle* TFacture::CoffretN(int N) const {
  TKOVAArticle* Trouve = nullptr;
  // A negative number must be stopped here: the countdown below would take it for one that has run
  // out and answer the first record.
  if (N < 0) return nullptr;
  PourChaqueCoffret(
      &Trouve,
      [](void* Reste, TKOVAArticle* A, void* Resultat) {
        // Counts down from N, the first record being number 0. With N = 2 the first two records
        // see 2 and 1 and are passed over; the third sees 0 and is taken. The count is the
        // method's own copy of N, so the caller's value is unchanged.
        if ((*static_cast<int*>(Reste))-- > 0) return false;
        *static_cast<TKOVAArticle**>(Resultat) = A;
        return true;
      },
      &N);
  // Still nullptr when N is at or past the number of records.
  return Trouve;
}

bool TFacture::PourChaquePaiement(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseFacture();
  // Payments are matched by the invoice's Id, so an invoice whose Id is not above 0 is answered
  // false without a walk. The same holds for the credits below.
  return b && Id > 0 && b->TablePaiement->PourChaqueDeFacture(Id, Param, Fonction, Sender);
}

bool TFacture::PourChaqueAvoirImpute(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = BaseFacture();
  return b && Id > 0 && b->TableFactureAvoir->PourChaqueDeFacture(Id, Param, Fonction, Sender);
}

// --- lines -----------------------------------------------------------------------------------------

bool TFacture::AvecRepas() const { return AvecLigne(*this, TGenreLigne::Repas); }

bool TFacture::AvecSupplement() const {
  // Supplements come from two tables, and the second is asked only when the first has no line for
  // the invoice.
  return AvecLigne(*this, TGenreLigne::Supplement) || PourChaqueSupplementEx(nullptr, ArreterAuPremier);
}

bool TFacture::AvecPrestation() const { return AvecLigne(*this, TGenreLigne::Prestation); }

bool TFacture::AvecRepasFacturable() const { return AvecLigneFacturable(*this, TGenreLigne::Repas); }

bool TFacture::AvecSupplementFacturable() const {
  // A record of the second table counts as billable by being there: neither an active mark nor a
  // partner rate is tested for it.
  return AvecLigneFacturable(*this, TGenreLigne::Supplement) || PourChaqueSupplementEx(nullptr, ArreterAuPremier);
}

bool TFacture::AvecPrestationFacturable() const { return AvecLigneFacturable(*this, TGenreLigne::Prestation); }

bool TFacture::ImputerAvoir(TKOVAArticle* Avoir) {
  TKOVABase* b = BaseFacture();
  auto* a = dynamic_cast<TFactureAvoir*>(Avoir);
  // The credit must be the very object that this base's table holds under its Id, so one from
  // another base is refused even if the Ids are equal. Imputer stands last because it makes the
  // change, once all the checks have passed.
  if (!b || !a || b->TableFactureAvoir->AvoirParId(a->Id) != a || !b->TableFactureAvoir->Imputer(a, Id)) return false;
  // The invoice is marked only after the credit has been charged to it, so a refused credit leaves
  // the invoice as it was. If the owning table is not an invoice table, the marking is skipped and
  // the answer is still true.
  if (auto* t = dynamic_cast<TTableFacture*>(TableProprietaire())) t->MarquerDefinitive(this);
  return true;
}

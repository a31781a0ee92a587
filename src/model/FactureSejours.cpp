// What an invoice answers of its stays: the stays whose IdFacture is the
// invoice's, walked in the order of the stay table's invoice index.

#include <algorithm>
#include <cstdint>

#include "LibKOVA/core/Calcul.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"

namespace {

// The invoice's stays, in the stay table's invoice order.
std::vector<TSejour*> SejoursDe(const TFacture& F) {
  // The list is a snapshot of pointers owned by the stay table: callers may change the stays while
  // they loop over it, but must not use a pointer once its stay is deleted. An invoice outside a
  // base gives an empty list.
  std::vector<TSejour*> sejours;
  TKOVABase* b = KOVABaseProprietaire(&F);
  if (!b) return sejours;
  b->TableSejour->PourChaqueSejourFacture(F.Id, &sejours, [](void*, TKOVAArticle* A, void* P) {
    static_cast<std::vector<TSejour*>*>(P)->push_back(static_cast<TSejour*>(A));
    // Answering false lets the walk go on to the last stay.
    return false;
  });
  return sejours;
}

// The greatest value of a stay field, Defaut without stay.
template <class C>
int32_t PlusGrand(const TFacture& F, int32_t Defaut, C&& Valeur) {
  const std::vector<TSejour*> sejours = SejoursDe(F);
  if (sejours.empty()) return Defaut;
  // The search starts from a real stay, so Defaut is not a lower limit: with Defaut 100 and values
  // 40 and 60 the answer is 60.
  int32_t m = Valeur(*sejours.front());
  for (const TSejour* s : sejours) m = std::max(m, Valeur(*s));
  return m;
}

// The persons of a kind present that night, over the stays that hold it.
template <class C>
int32_t PersonnesJour(const TFacture& F, TJour Jour, C&& Nombre) {
  // The sum is kept in 64 bits and narrowed once at the end. The last night is inclusive: a stay
  // of nights 10 to 12 counts on 12 and not on 13.
  int64_t n = 0;
  for (const TSejour* s : SejoursDe(F))
    if (s->PremiereNuit() <= Jour && Jour <= s->DerniereNuit()) n += Nombre(*s);
  return static_cast<int32_t>(n);
}

}  // namespace

bool TFacture::PourChaqueSejour(void* Param, TFonctionParcours Fonction, void* Sender) const {
  TKOVABase* b = BaseFacture();
  return b && b->TableSejour->PourChaqueSejourFacture(Id, Param, Fonction, Sender);
}

bool TFacture::PourChaqueTaxeSejour(void* Param, TFonctionParcours Fonction, void* Sender) const {
  // A true from the callback ends the walk over the remaining stays too, not just over the taxes
  // of the current one.
  for (const TSejour* s : SejoursDe(*this))
    if (s->PourChaqueTaxe(Param, Fonction, Sender)) return true;
  return false;
}

int TFacture::NombreSejours() const { return static_cast<int>(SejoursDe(*this).size()); }

int32_t TFacture::TotalTaxe(const TTaxeSejour* Taxe) const {
  struct TSomme {
    const TTaxeSejour* Taxe;
    int64_t Total = 0;
  } Somme{Taxe};
  // A null tax must be refused here, because the comparison below would match lines whose own
  // Taxe() is null.
  if (!Taxe) return 0;
  PourChaqueTaxeSejour(&Somme, [](void*, TKOVAArticle* A, void* P) {
    auto& S = *static_cast<TSomme*>(P);
    const auto* L = static_cast<const TSupplementTaxe*>(A);
    // Taxes are matched by identity: two distinct tax objects with the same content are counted
    // apart.
    if (L->Taxe() == S.Taxe) S.Total += L->Montant();
    return false;
  });
  // The lines are added in 64 bits, and BornerMontant brings the total back to the 32-bit amount
  // returned.
  return BornerMontant(Somme.Total);
}

TSejour* TFacture::SejourDe(int32_t IdHebergement, TJour Nuit) const {
  // The night must be the stay's first one. A stay of nights 10 to 12 is found with 10 and not
  // with 11.
  for (TSejour* s : SejoursDe(*this))
    if (s->IdHebergement() == IdHebergement && s->PremiereNuit() == Nuit) return s;
  return nullptr;
}

void TFacture::ListerNuits(TTableInt& Nuits) const {
  Nuits.Vider();
  // A night shared by two stays is handed to Ajouter twice. The counter has 64 bits so that it can
  // step past the last night without overflow, whatever that night is.
  for (const TSejour* s : SejoursDe(*this))
    for (int64_t n = s->PremiereNuit(); n <= s->DerniereNuit(); ++n) Nuits.Ajouter(static_cast<int32_t>(n));
}

TJour TFacture::PremiereNuit() const {
  const std::vector<TSejour*> sejours = SejoursDe(*this);
  // Without a stay the invoice's own day stands in, whereas DerniereNuit leaves that choice to its
  // caller.
  if (sejours.empty()) return JourFacture();
  TJour m = sejours.front()->PremiereNuit();
  for (const TSejour* s : sejours) m = std::min(m, s->PremiereNuit());
  return m;
}

TJour TFacture::DerniereNuit(TJour Defaut) const {
  return PlusGrand(*this, Defaut, [](const TSejour& s) { return s.DerniereNuit(); });
}

TJour TFacture::DerniereArrivee() const {
  // This is the latest of the first nights: stays starting on 10 and 14 give 14. Without a stay it
  // is 0.
  return PlusGrand(*this, 0, [](const TSejour& s) { return s.PremiereNuit(); });
}

TJour TFacture::DateReservation() const {
  return PlusGrand(*this, 0, [](const TSejour& s) { return s.DateReservation; });
}

int32_t TFacture::IndexHeureArrivee() const {
  return PlusGrand(*this, 0, [](const TSejour& s) { return s.IndexHeureArrivee; });
}

bool TFacture::JourHorsSejours(TJour Jour) const {
  // With stays on nights 10 to 12 and 15 to 16, day 13 answers true and day 12 false. An invoice
  // without stays answers true for any day.
  for (const TSejour* s : SejoursDe(*this))
    if (s->PremiereNuit() <= Jour && Jour <= s->DerniereNuit()) return false;
  return true;
}

int32_t TFacture::AdultesJour(TJour Jour) const {
  // The stay is asked for its count on that very night, since the number of persons may differ
  // from one night to another.
  return PersonnesJour(*this, Jour, [&](const TSejour& s) { return s.NbAdultesJour(Jour); });
}

int32_t TFacture::EnfantsJour(TJour Jour) const {
  return PersonnesJour(*this, Jour, [&](const TSejour& s) { return s.NbEnfantsJour(Jour); });
}

int32_t TFacture::OffertsJour(TJour Jour) const {
  return PersonnesJour(*this, Jour, [&](const TSejour& s) { return s.NbOffertsJour(Jour); });
}

bool TFacture::AvecCompteurs() const {
  const std::vector<TSejour*> sejours = SejoursDe(*this);
  return std::any_of(sejours.begin(), sejours.end(), [](const TSejour* s) { return s->AvecCompteur(); });
}

bool TFacture::AvecTaxeSejourFacturee() const {
  const std::vector<TSejour*> sejours = SejoursDe(*this);
  return std::any_of(sejours.begin(), sejours.end(), [](const TSejour* s) { return s->AvecTaxeSejourFacturee(); });
}

bool TFacture::AvecSejourFacturable() const {
  const bool partenaire = LignesPartenaireFacturables();
  const std::vector<TSejour*> sejours = SejoursDe(*this);
  return std::any_of(sejours.begin(), sejours.end(), [&](const TSejour* s) {
    // The lodging must be billed in both cases. A stay with a negative partner rate then counts
    // whatever the invoice says of its partner lines; a rate of 0 or more needs them to be
    // billable.
    return s->HebergementFacture() && (partenaire || s->TauxPartenaireHebergement() < 0);
  });
}

void TFacture::SupprimerSejours() {
  if (TKOVABase* b = BaseFacture()) b->TableSejour->SupprimerSejoursFacture(Id);
}

// Montant is both input and output: it leaves with the part that the stays could not absorb, which
// AnnulerCoffret then takes off the invoice's lines.
void TFacture::AnnulerRegleSejours(int32_t& Montant) {
  // What is left settled once the part taken back is off.
  auto reprendre = [&](int32_t Regle) {
    // A negative settled amount gives nothing and stays as it is. With Montant 100, a settled 60
    // drops to 0 and leaves 40 to take; a settled 70 then drops to 30 and Montant reaches 0.
    const int32_t pris = std::min(Montant, std::max(Regle, 0));
    Montant -= pris;
    return Regle - pris;
  };
  for (TSejour* s : SejoursDe(*this)) {
    if (Montant <= 0) return;
    // The lodging is drawn on before the extra bed, and the second call sees the Montant already
    // reduced by the first.
    s->SetRegleHebergement(reprendre(s->RegleHebergement()));
    s->SetRegleLitSupp(reprendre(s->RegleLitSupp()));
  }
}

std::string TFacture::DescriptionSejours() const {
  std::string texte;
  for (const TSejour* s : SejoursDe(*this)) {
    if (!texte.empty()) texte += ", ";
    texte += s->NomHebergement();
  }
  return texte;
}

std::string TFacture::NombreNuitsTexte() const {
  int64_t n = 0;
  // Nights are added stay by stay, so two lodgings held over the same 3 nights give 6.
  for (const TSejour* s : SejoursDe(*this)) n += s->NbNuits();
  return std::to_string(n);
}

// --- meals that follow the persons ---------------------------------------------------------------------------

namespace {
// The adults', children's and free persons' meals.
constexpr int32_t RepasAdultes = 1, RepasEnfants = 2, RepasOfferts = 0;

// Without a base there is no meal table, and the callers then do nothing. The pointer stays owned
// by the base.
TTableRelationFactureRessource* TableRepas(const TFacture& F) {
  TKOVABase* b = F.BaseFacture();
  return b ? b->TableRelationFactureRepas.get() : nullptr;
}

void RetirerRepasJour(TTableRelationFactureRessource& T, int32_t IdFacture, TJour Jour) {
  for (int32_t r : {RepasAdultes, RepasEnfants, RepasOfferts}) T.SupprimerJourLigne(IdFacture, r, Jour);
}

void AjouterRepasJour(TTableRelationFactureRessource& T, int32_t IdFacture, TJour Jour, int32_t Adultes,
                      int32_t Enfants, int32_t Offerts) {
  T.AjouterQuantiteLigne(IdFacture, RepasAdultes, Jour, Adultes);
  T.AjouterQuantiteLigne(IdFacture, RepasEnfants, Jour, Enfants);
  T.AjouterQuantiteLigne(IdFacture, RepasOfferts, Jour, Offerts);
}
}  // namespace

void TFacture::SupprimerRepasDuJour(TJour Jour) {
  if (TTableRelationFactureRessource* t = TableRepas(*this)) RetirerRepasJour(*t, Id, Jour);
}

void TFacture::RepasSelonPersonnesJour(TJour Jour) {
  TTableRelationFactureRessource* t = TableRepas(*this);
  if (!t) return;
  // The day's old quantities go first, so that calling this twice gives the same result instead of
  // adding the persons again.
  RetirerRepasJour(*t, Id, Jour);
  AjouterRepasJour(*t, Id, Jour, AdultesJour(Jour), EnfantsJour(Jour), OffertsJour(Jour));
}

void TFacture::RecalculerRepas() {
  TTableRelationFactureRessource* t = TableRepas(*this);
  if (!t) return;
  const std::vector<TSejour*> sejours = SejoursDe(*this);
  // Removal needs a full pass of its own, before anything is added. If stays of 2 and 3 adults
  // share night 12, handling them one after the other would erase the first one's 2 meals; in two
  // passes both are added. Nights that no stay covers are left as they are.
  for (const TSejour* s : sejours)
    for (int64_t n = s->PremiereNuit(); n <= s->DerniereNuit(); ++n) RetirerRepasJour(*t, Id, static_cast<TJour>(n));
  for (const TSejour* s : sejours)
    for (int64_t n = s->PremiereNuit(); n <= s->DerniereNuit(); ++n) {
      const auto j = static_cast<TJour>(n);
      // The quantities here are those of one stay, not the invoice's totals used by
      // RepasSelonPersonnesJour, which would be added once for each stay sharing the night.
      AjouterRepasJour(*t, Id, j, s->NbAdultesJour(j), s->NbEnfantsJour(j), s->NbOffertsJour(j));
    }
}

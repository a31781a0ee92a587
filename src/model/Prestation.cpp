// Services, their unavailability and their table.

#include "model/Prestation.h"

#include <algorithm>
#include <climits>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/ForfaitPrestation.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureIndisponibilite = "WinIndisponibilitePrestation : Erreur de lecture";
const char* const ErreurEcritureIndisponibilite = "WinIndisponibilitePrestation : Erreur d'écriture";

const TPrestation& P(const TKOVAArticle* A) { return *static_cast<const TPrestation*>(A); }

// Rounds towards minus infinity for a positive D, where plain division would round towards zero.
// With D = 288, N = -1 gives -(288 / 288) = -1 and N = -289 gives -(576 / 288) = -2, so slots
// before the first day fall in the right day.
int64_t DiviserPlancher(int64_t N, int64_t D) { return N >= 0 ? N / D : -((-N + D - 1) / D); }
}  // namespace

// --- slots --------------------------------------------------------------------------------------

TJour JourDuCreneau(TJour PremierJour, int64_t Creneau) {
  const int64_t j = int64_t(PremierJour) + DiviserPlancher(Creneau, CreneauxParJour);
  return BornerMontant(j);
}

int32_t CreneauDansJour(int64_t Creneau) {
  // The slot less the first slot of its day. Slot -1 gives -1 + 288 = 287, where the % operator
  // would give -1.
  return static_cast<int32_t>(Creneau - DiviserPlancher(Creneau, CreneauxParJour) * CreneauxParJour);
}

int32_t CreneauDuJour(TJour PremierJour, TJour Jour) {
  if (Jour <= PremierJour) return 0;
  // Earlier days having returned 0 above, only the upper limit needs holding; the product is made
  // in 64 bits so that it cannot overflow before it is compared.
  return static_cast<int32_t>(std::min<int64_t>((int64_t(Jour) - PremierJour) * CreneauxParJour, INT32_MAX));
}

// --- unavailability ----------------------------------------------------------------------------

TTableIndisponibilitePrestation::TTableIndisponibilitePrestation(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  // TPlages searches through index 0, so this index must be added first and must sort by the first
  // slot.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return flux_table::Comparer3(static_cast<const TIndisponibilitePrestation*>(A)->PremierCreneau,
                                              static_cast<const TIndisponibilitePrestation*>(B)->PremierCreneau);
               }});
}

int64_t TTableIndisponibilitePrestation::TailleFlux() {
  return flux_table::TailleTable<TIndisponibilitePrestation>(*this);
}

bool TTableIndisponibilitePrestation::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TIndisponibilitePrestation>(
      *this, F, Nombre, {ErreurLectureIndisponibilite, false, flux_table::TRefus::Ignorer});
}

bool TTableIndisponibilitePrestation::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TIndisponibilitePrestation>(*this, F, ErreurEcritureIndisponibilite, false);
}

TIndisponibilitePrestation* TTableIndisponibilitePrestation::IndisponibiliteDuCreneau(int32_t Creneau) const {
  return Plages().Contenant(Creneau);
}

bool TTableIndisponibilitePrestation::PourChaqueIndisponibilite(int32_t De, int32_t A, void* Param,
                                                                TFonctionParcours Fonction, void* Contexte) const {
  return Plages().PourChaque(De, A, Param, Fonction, Contexte);
}

// With periods 10-20 and 25-30, blocking 21-24 stretches the first to 24, which then touches 25
// and takes the second in, leaving the single period 10-30.
void TTableIndisponibilitePrestation::Bloquer(int32_t De, int32_t A) { Plages().Bloquer(De, A); }

// Freeing 15-20 inside a period 10-30 leaves two periods, 10-14 and 21-30.
void TTableIndisponibilitePrestation::Liberer(int32_t De, int32_t A) { Plages().Liberer(De, A); }

// --- a service -----------------------------------------------------------------------------------

TPrestation::TPrestation(TComposant* AOwner)
    : TKOVAArticle(AOwner), Indisponibilites(std::make_unique<TTableIndisponibilitePrestation>(this)) {}

TPrestation::~TPrestation() = default;

int64_t TPrestation::TailleEnregistrement() const { return flux_table::TailleChamps(*this); }

TKOVABase* TPrestation::Base() const { return KOVABaseProprietaire(this); }

TTarifCompose* TPrestation::Tarif(TJour Jour) const {
  const TKOVABase* b = Base();
  // The two zeros complete the tariff's key after the service's Id. NouvellePrestation and
  // SupprimerPrestation pass the same pair, and the three must stay alike or tariffs would be
  // missed.
  return b ? b->TableTarifPrestation->TarifDuJour(Jour, Id, 0, 0) : nullptr;
}

int32_t TPrestation::PrixTTC(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  // A tariff of 0 and a missing tariff give the same answer; a caller that must tell them apart
  // asks Tarif.
  return t ? t->Montant() : 0;
}

int32_t TPrestation::MontantTVA(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantTVA() : 0;
}

TEcritureTexte TPrestation::Renommer(const std::string& Valeur) {
  if (!TexteAccepte(LongueurNom, Valeur)) return TEcritureTexte::TropLong();
  // The name is the key of the table's index 0, so it is changed through ChangerCle; assigning Nom
  // directly would leave that index out of order.
  return TEcritureTexte::Selon(ChangerCle(&TPrestation::Nom, Valeur));
}

// The step is a raw byte that the stream or SetPas can set to any value, so it is held at 3 before
// it indexes the array.
int32_t TPrestation::MinutesPas() const { return PasHoraires[std::min<uint8_t>(Pas, Pas30)]; }

bool TPrestation::AuMoinsUnJour() const {
  // The seventh flag is left out: a service with only that one set answers False.
  return std::any_of(Drapeaux.begin(), Drapeaux.begin() + 6, [](uint8_t d) { return d != 0; });
}

bool TPrestation::OffreForfait(const TForfaitPrestation* Forfait) const {
  return Forfait && Forfaits.Contient(Forfait->Id);
}

bool TPrestation::AjouterForfait(const TForfaitPrestation* Forfait) { return Forfait && Forfaits.Ajouter(Forfait->Id); }

bool TPrestation::RetirerForfait(const TForfaitPrestation* Forfait) {
  return Forfait && Forfaits.Supprimer(Forfait->Id);
}

bool TPrestation::PourChaqueForfait(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = Base();
  if (!b) return false;
  // The walk uses a copy of the Ids, so a callback may add or remove packages of this service
  // without upsetting the loop.
  const std::vector<int32_t> ids = Forfaits.Valeurs;
  for (int32_t id : ids)
    if (TForfaitPrestation* f = b->TableForfaitPrestation->ForfaitParId(id); f && Fonction(Sender, f, Param))
      return true;
  return false;
}

bool TPrestation::CreneauLibre(int32_t Creneau) const { return CreneauxLibres(Creneau, Creneau); }

bool TPrestation::CreneauxLibres(int32_t De, int32_t A) const {
  const TKOVABase* b = Base();
  if (!b || A < De) return true;
  // A slot is taken by the bookings that start on its own day and cover it:
  // the bookings starting on the days of the range are enough, each looked
  // at over the slots of its own day.
  const int64_t debut = int64_t(De) - CreneauDansJour(De);
  // Both ends are widened to whole days: 300 to 310 becomes 288 to 575. A booking starting at 290
  // is thus found even though it begins before the slots asked for.
  const int64_t fin = int64_t(A) - CreneauDansJour(A) + CreneauxParJour - 1;
  struct TContexte {
    int64_t De, A;
  } c{De, A};
  // The callback answers True at the first booking that meets the range, which stops the walk; the
  // negation turns that into "not free". The lambda captures nothing, so the range reaches it
  // through c.
  return !b->TableSupplementPrestation->PourChaqueDebutEntre(debut, fin, &c, [](void*, TKOVAArticle* R, void* Ctx) {
    const auto& c = *static_cast<TContexte*>(Ctx);
    const auto* r = static_cast<const TSupplementPrestation*>(R);
    // A booking counts only up to the end of its starting day: one from slot 570 to 580 takes 570
    // to 575 and leaves 576 onwards free.
    const int64_t finJour = int64_t(r->Debut()) - CreneauDansJour(r->Debut()) + CreneauxParJour - 1;
    const int64_t bas = std::max<int64_t>(c.De, r->Debut());
    const int64_t haut = std::min({c.A, r->FinCreneau(), finJour});
    return bas <= haut;
  });
}

bool TPrestation::CreneauxLibresVeille(int32_t Debut, int32_t Duree) const {
  if (!Base()) return true;
  // A start below 288 has no day before it within the base, so the answer is False rather than a
  // search among negative slots.
  if (Debut < CreneauxParJour) return false;
  const int64_t de = int64_t(Debut) - CreneauxParJour, a = int64_t(Debut) + Duree - 1 - CreneauxParJour;
  // Start 300 for 12 slots asks about 12 to 23. A duration of 0 or less makes an empty range,
  // which counts as free.
  return a < de || CreneauxLibres(static_cast<int32_t>(de), static_cast<int32_t>(std::min<int64_t>(a, INT32_MAX)));
}

bool TPrestation::CreneauxLibresLendemain(int32_t Debut, int32_t Duree) const {
  if (!Base()) return true;
  const int64_t de = int64_t(Debut) + CreneauxParJour, a = int64_t(Debut) + Duree - 1 + CreneauxParJour;
  // Beyond the int32 limit no slot can be numbered, so nothing can be booked there and the range
  // counts as free.
  if (a < de || de > INT32_MAX) return true;
  return CreneauxLibres(static_cast<int32_t>(de), static_cast<int32_t>(std::min<int64_t>(a, INT32_MAX)));
}

bool TPrestation::PourChaqueIndisponibilite(TJour Jour, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TKOVABase* b = Base();
  const TJour premier = b ? b->PremierJour() : 0;
  // The slots of the day, counted as any slot is (the days before the
  // base's first one have negative slots).
  const int64_t debut = (int64_t(Jour) - premier) * CreneauxParJour;
  // CreneauDuJour would not do here, since it gives 0 for every earlier day; the day before the
  // first one must cover -288 to -1.
  const int64_t fin = debut + CreneauxParJour - 1;
  // A day wholly outside the int32 slots has no periods; one partly outside is cut to the limits
  // below.
  if (fin < INT32_MIN || debut > INT32_MAX) return false;
  return Indisponibilites->PourChaqueIndisponibilite(static_cast<int32_t>(std::max<int64_t>(debut, INT32_MIN)),
                                                     static_cast<int32_t>(std::min<int64_t>(fin, INT32_MAX)), Param,
                                                     Fonction, Sender);
}

void TPrestation::BasculerIndisponibilite(int32_t De, int32_t A) {
  // Only the state of De decides for the whole range. With a period 10-20, toggling 15 to 25 frees
  // and leaves 10-14, while toggling 5 to 15 blocks and gives 5-20.
  if (Indisponibilites->IndisponibiliteDuCreneau(De))
    Indisponibilites->Liberer(De, A);
  else
    Indisponibilites->Bloquer(De, A);
}

// --- the table ---------------------------------------------------------------------------------

TTablePrestation::TTablePrestation(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The order of these two calls gives the indexes their numbers, which IndexNom and IndexPas must
  // match.
  AjouterIndex(false,
               {[](const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerSansCasse(P(A).Nom, P(B).Nom); }});
  // A and B are swapped on purpose to sort the steps downwards; PasLePlusFin depends on it.
  AjouterIndex(
      true, {[](const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(P(B).Pas, P(A).Pas); }});
}

int64_t TTablePrestation::TailleFlux() { return flux_table::TailleTable<TPrestation>(*this); }

bool TTablePrestation::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TPrestation>(*this, F, Nombre, {TPrestation::ErreurLecture});
}

bool TTablePrestation::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TPrestation>(*this, F, TPrestation::ErreurEcriture);
}

bool TTablePrestation::PeutSupprimer(TKOVAArticle* Article) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Outside a base there are no invoice lines to look in, so any service given may be deleted.
  return Article && !(b && b->TableRelationFacturePrestation->ArticleUtilise(Article->Id));
}

TPrestation* TTablePrestation::PrestationSelectionnee(int I) const {
  if (I < 0 || I >= NombreSelectionnes()) return nullptr;
  return static_cast<TPrestation*>(ArticleSelectionne(I));
}

int TTablePrestation::PositionNom(const TPrestation* Prestation) const {
  return Prestation ? Position(Prestation, IndexNom, false) : -1;
}

void TTablePrestation::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(IndexNom)->Articles) Combo.Ajouter(P(a).Nom);
  Combo.IndexElement = Combo.Nombre() > 0 ? 0 : -1;
}

int32_t TTablePrestation::PremierCreneau() const {
  // Starts from the last slot of a day so that any service can lower it. Without services this
  // gives 287 against 0 for DernierCreneau, which NombreCreneauxJour turns into no columns.
  int32_t c = CreneauxParJour - 1;
  for (const TKOVAArticle* a : Articles) c = std::min(c, P(a).PremierCreneau);
  return c;
}

int32_t TTablePrestation::DernierCreneau() const {
  int32_t c = 0;
  for (const TKOVAArticle* a : Articles) c = std::max(c, P(a).DernierCreneau);
  return c;
}

uint8_t TTablePrestation::PasLePlusFin() const {
  // Coarsest step first; two steps of 15 and 10 minutes have no common
  // column but 5 minutes.
  uint8_t pas = TPrestation::Pas30;
  for (const TKOVAArticle* a : Tri(IndexPas)->Articles) {
    // Needs the coarsest-first order: steps of 30, 15 and 10 go to 15, then to 5 minutes. Were 10
    // met before 15, the result would stay at 10. A 30-minute step fits any finer one, so it is
    // simply replaced.
    if (P(a).Pas < pas) pas = pas == TPrestation::Pas15 ? TPrestation::Pas5 : P(a).Pas;
    if (pas == TPrestation::Pas5) break;
  }
  return pas;
}

int32_t TTablePrestation::NombreCreneauxJour() const {
  const int32_t premier = PremierCreneau(), dernier = DernierCreneau();
  if (premier >= dernier) return 0;
  // Both end slots are shown, hence the + 1. The default day, 96 to 203, is 108 slots or 540
  // minutes: 18 columns of 30 minutes.
  return static_cast<int32_t>((int64_t(dernier) - premier + 1) * MinutesParCreneau / PasHoraires[PasLePlusFin()]);
}

TPrestation* TTablePrestation::NouvellePrestation() {
  TPrestation* p = Ajouter(true, std::make_unique<TPrestation>(this));
  TKOVABase* b = KOVABaseProprietaire(this);
  // The tariff is filed under the service's Id, so it comes after the service has entered the
  // table, and not at all when the table refused it.
  if (p && b) b->TableTarifPrestation->AjouterTarifDebut(p->Id, 0, 0);
  return p;
}

bool TTablePrestation::SupprimerPrestation(TPrestation*& Prestation) {
  if (!Prestation || !PeutSupprimer(Prestation)) return false;
  // The Id is kept because the service can no longer be read once deleted. Its tariffs go only
  // after that succeeds, so a refused deletion leaves them in place.
  const int32_t id = Prestation->Id;
  if (!Supprimer(Prestation)) return false;
  // The service gone, none of its tariffs is kept.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableTarifPrestation->SupprimerTarifsElement(id, 0, 0);
  return true;
}

void TTablePrestation::AjouterForfaitPartout(const TForfaitPrestation* Forfait) {
  // Services that already offer the package keep a single entry, as their lists refuse duplicates.
  for (TKOVAArticle* a : Articles) static_cast<TPrestation*>(a)->AjouterForfait(Forfait);
}

void TTablePrestation::RetirerForfaitPartout(int32_t IdForfait) {
  // Takes an Id rather than a package, so it needs no package object to clear the lists.
  for (TKOVAArticle* a : Articles) static_cast<TPrestation*>(a)->Forfaits.Supprimer(IdForfait);
}

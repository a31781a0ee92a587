// The dated settings of the tourist taxes: their records, their tables and
// the timeline of each tax.

#include <algorithm>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"

namespace {

const TTarifTaxeSejour& T(const TKOVAArticle* A) { return *static_cast<const TTarifTaxeSejour*>(A); }

// Tax first, then start day, so the settings of one tax lie side by side in date order: (tax 3,
// day 10), (tax 3, day 40), (tax 5, day 1). BornesTaxe, TarifDuJour and TarifSuivant all rest on
// this order.
int ComparerTaxeDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  if (const int c = flux_table::Comparer3(T(A).IdTaxe(), T(B).IdTaxe())) return c;
  return flux_table::Comparer3(T(A).Debut(), T(B).Debut());
}

// The same key as ComparerTaxeDebut, as a tuple. The two must keep the same order, since
// TarifDuJour searches by this key in the index sorted by the other.
std::tuple<int32_t, TJour> Cle(const TKOVAArticle* A) { return {T(A).IdTaxe(), T(A).Debut()}; }

// The unit of a setting's tax through the linked tax table, -1 when gone.
int32_t UniteDeTaxe(const TTarifTaxeSejour& Tarif) {
  // Null for a setting that no tax table owns; the answer is then -1, as it is when the table has
  // no linked tax table or the tax is not found there.
  const TTableTarifTaxeSejour* t = Tarif.Table();
  const TTaxeSejour* taxe = t && t->TableTaxe ? t->TableTaxe->ChercherParId(Tarif.IdTaxe()) : nullptr;
  return taxe ? taxe->IdHebergement : -1;
}

}  // namespace

// --- the records ------------------------------------------------------------------------------------

int TTarifTaxeSejour::TailleEnregistrement() const { return static_cast<int>(flux_table::TailleChamps(*this)); }

bool TTarifTaxeSejour::LireFlux(TFlux& F) {
  flux_table::LireChamps(F, *this, ErreurLecture);
  return true;
}

bool TTarifTaxeSejour::EcrireFlux(TFlux& F) {
  flux_table::EcrireChamps(F, *this, ErreurEcriture);
  return true;
}

// Checked at run time because the owner may be another component or none; both give nullptr.
TTableTarifTaxeSejour* TTarifTaxeSejour::Table() const { return dynamic_cast<TTableTarifTaxeSejour*>(Owner); }

void TTarifTaxeSejour::SetAppliquee(uint8_t Valeur) { EcrireChampPrix(*this, FAppliquee, Valeur); }

// The tax is the first half of the index key, so the change goes through ChangerClePrix, which
// re-keys the setting and may refuse. The accounts and the applied flag are in no index and are
// simply written.
bool TTarifTaxeSejour::SetIdTaxe(int32_t Id) { return ChangerClePrix(*this, &TTarifTaxeSejour::FIdTaxe, Id); }

void TTarifTaxeSejour::SetIdCompteCollecte(int32_t Id) { EcrireChampPrix(*this, FIdCompteCollecte, Id); }

void TTarifTaxeSejour::SetIdCompteAReverser(int32_t Id) { EcrireChampPrix(*this, FIdCompteAReverser, Id); }

// The start is the second half of the key: False, and the old day kept, when the tax already has a
// setting starting on that day.
bool TTarifTaxeSejour::SetDebut(TJour Jour) { return ChangerClePrix(*this, &TTarifTaxeSejour::FDebut, Jour); }

TCompte* TTarifTaxeSejour::CompteCollecte() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Id 0 stands for no account and is never looked up.
  return b && FIdCompteCollecte != 0 ? b->TableCompte->ChercherParId(FIdCompteCollecte) : nullptr;
}

TCompte* TTarifTaxeSejour::CompteAReverser() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && FIdCompteAReverser != 0 ? b->TableCompte->ChercherParId(FIdCompteAReverser) : nullptr;
}

void TTarifTaxeSejourForfaitaire::SetMontant(int32_t Valeur) { EcrireChampPrix(*this, FMontant, Valeur); }

int32_t TTarifTaxeSejourForfaitaire::IdHebergement() const { return UniteDeTaxe(*this); }

int TTarifTaxeSejourForfaitaire::TailleEnregistrement() const {
  return static_cast<int>(flux_table::TailleChamps(*this));
}

bool TTarifTaxeSejourForfaitaire::LireFlux(TFlux& F) {
  flux_table::LireChamps(F, *this, ErreurLecture);
  return true;
}

bool TTarifTaxeSejourForfaitaire::EcrireFlux(TFlux& F) {
  flux_table::EcrireChamps(F, *this, ErreurEcriture);
  return true;
}

// Copies only what is proper to this kind; CopierTarif copies the common fields. A source of the
// other kind leaves the amount as it is.
void TTarifTaxeSejourForfaitaire::CopierValeurs(const TTarifTaxeSejour& Source) {
  if (const auto* s = dynamic_cast<const TTarifTaxeSejourForfaitaire*>(&Source)) SetMontant(s->Montant());
}

void TTarifTaxeSejourPourcentage::SetTaux(int32_t Valeur) { EcrireChampPrix(*this, FTaux, Valeur); }

void TTarifTaxeSejourPourcentage::SetPlafond(int32_t Valeur) { EcrireChampPrix(*this, FPlafond, Valeur); }

int32_t TTarifTaxeSejourPourcentage::IdHebergement() const { return UniteDeTaxe(*this); }

int TTarifTaxeSejourPourcentage::TailleEnregistrement() const {
  return static_cast<int>(flux_table::TailleChamps(*this));
}

bool TTarifTaxeSejourPourcentage::LireFlux(TFlux& F) {
  flux_table::LireChamps(F, *this, ErreurLecture);
  return true;
}

bool TTarifTaxeSejourPourcentage::EcrireFlux(TFlux& F) {
  flux_table::EcrireChamps(F, *this, ErreurEcriture);
  return true;
}

void TTarifTaxeSejourPourcentage::CopierValeurs(const TTarifTaxeSejour& Source) {
  if (const auto* s = dynamic_cast<const TTarifTaxeSejourPourcentage*>(&Source)) {
    SetTaux(s->Taux());
    SetPlafond(s->Plafond());
  }
}

// --- the table: stream and timeline -----------------------------------------------------------------

TTableTarifTaxeSejour::TTableTarifTaxeSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Equal keys are refused, so a tax has at most one setting starting on a given day. This is what
  // makes the setting of a day unique.
  AjouterIndex(false, {ComparerTaxeDebut});
}

int64_t TTableTarifTaxeSejour::TailleFlux() {
  int64_t t = 8;
  for (const TKOVAArticle* a : Articles) t += T(a).TailleEnregistrement();
  return t;
}

bool TTableTarifTaxeSejour::EcrireFlux(TFlux& F) {
  // The base table's part comes first, then the records in the order of Articles, not in index
  // order. The gauge moves one step for each record when a patience form is up.
  if (!TTableArticle::EcrireFlux(F)) return false;
  TInterfacePatience* p = FichePatience();
  for (TKOVAArticle* a : Articles) {
    static_cast<TTarifTaxeSejour*>(a)->EcrireFlux(F);
    if (p) p->AvancerJauge2(1);
  }
  return true;
}

bool TTableTarifTaxeSejourForfaitaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TTarifTaxeSejourForfaitaire>(*this, F, Nombre, {TTarifTaxeSejour::ErreurLecture, false});
}

bool TTableTarifTaxeSejourPourcentage::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TTarifTaxeSejourPourcentage>(*this, F, Nombre, {TTarifTaxeSejour::ErreurLecture, false});
}

// Gives the positions of the tax's settings in index 0, Debut included and Fin excluded. With
// settings of taxes 3, 3, 5, 7, tax 5 gives 2 and 3; tax 4, which has none, gives 2 and 2, an
// empty range.
void TTableTarifTaxeSejour::BornesTaxe(int32_t IdTaxe, size_t& Debut, size_t& Fin) const {
  const auto& v = Tri(0)->Articles;
  const auto d =
      std::lower_bound(v.begin(), v.end(), IdTaxe, [](const TKOVAArticle* a, int32_t t) { return T(a).IdTaxe() < t; });
  const auto f = std::upper_bound(d, v.end(), IdTaxe, [](int32_t t, const TKOVAArticle* a) { return t < T(a).IdTaxe(); });
  Debut = static_cast<size_t>(d - v.begin());
  Fin = static_cast<size_t>(f - v.begin());
}

// A setting holds from its start until the tax's next one. With starts on days 10 and 40, day 39
// finds the setting of day 10, day 40 the one of day 40, and day 9 finds none.
TTarifTaxeSejour* TTableTarifTaxeSejour::TarifDuJour(int32_t IdTaxe, TJour Jour) const {
  const auto& v = Tri(0)->Articles;
  // The first setting after (tax, day); the one before it, when it is of
  // the tax, starts on or before the day.
  const auto apres =
      std::upper_bound(v.begin(), v.end(), std::tuple<int32_t, TJour>{IdTaxe, Jour},
                       [](const std::tuple<int32_t, TJour>& k, const TKOVAArticle* a) { return k < Cle(a); });
  if (apres == v.begin()) return nullptr;
  auto* t = static_cast<TTarifTaxeSejour*>(*(apres - 1));
  // The entry before may belong to a tax of a smaller Id: the day is then before the first setting
  // of this tax.
  return t->IdTaxe() == IdTaxe ? t : nullptr;
}

// The next setting of the same tax in date order; nullptr for the tax's last one, for a null
// setting and for one that is not in the index.
TTarifTaxeSejour* TTableTarifTaxeSejour::TarifSuivant(const TTarifTaxeSejour* Tarif) const {
  if (!Tarif) return nullptr;
  const int p = Position(Tarif, 0, false);
  if (p < 0) return nullptr;
  auto* s = static_cast<TTarifTaxeSejour*>(Article(p + 1, 0, false));
  return s && s->IdTaxe() == Tarif->IdTaxe() ? s : nullptr;
}

bool TTableTarifTaxeSejour::PourChaqueTarifTaxe(int32_t IdTaxe, void* Param, TFonctionParcours Fonction,
                                                void* Contexte) const {
  size_t d = 0, f = 0;
  BornesTaxe(IdTaxe, d, f);
  const auto& v = Tri(0)->Articles;
  // The pointers are copied before the walk, so a function that adds, removes or re-keys settings
  // does not disturb the iteration. The copied pointers do not keep the settings alive, however.
  const std::vector<TKOVAArticle*> tarifs(v.begin() + static_cast<std::ptrdiff_t>(d),
                                          v.begin() + static_cast<std::ptrdiff_t>(f));
  return ParcourirListe(tarifs, Param, Fonction, Contexte);
}

// True when the day lies strictly after the tax's last locked day: with day 20 locked, 20 is
// refused and 21 allowed. Without a linked tax table or a locked day, every day is allowed.
bool TTableTarifTaxeSejour::DebutPermis(int32_t IdTaxe, TJour Jour) const {
  TJour verrou = 0;
  return !TableTaxe || !TableTaxe->DernierJourVerrouille(IdTaxe, verrou) || verrou < Jour;
}

bool TTableTarifTaxeSejour::TarifUtilise(int32_t IdTarif) const {
  const TTarifTaxeSejour* t = TarifParId(IdTarif);
  // An unknown Id counts as used, so that the callers refuse the change or the deletion.
  if (!t) return true;
  const TTarifTaxeSejour* suivant = TarifSuivant(t);
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The period looked at runs up to the start of the tax's next setting. The last setting runs to
  // the base's last day, or without limit when there is no base.
  const TJour fin = suivant ? suivant->Debut() : (b ? b->DernierJour() : INT32_MAX);
  const TTableSupplementTaxe* lignes = TableTaxe ? TableTaxe->TableLignes() : nullptr;
  return lignes && lignes->TaxeUtiliseeEntre(t->IdTaxe(), t->Debut(), fin);
}

bool TTableTarifTaxeSejour::PeutSupprimer(TKOVAArticle* Enregistrement) {
  return Enregistrement && !TarifUtilise(Enregistrement->Id);
}

// Stricter than the base rule: the only setting of a percentage tax is not deleted. Answering True
// may also move the next setting's start (last branch), so a caller that gets True must go on with
// the deletion.
bool TTableTarifTaxeSejourPourcentage::PeutSupprimer(TKOVAArticle* Enregistrement) {
  auto* t = static_cast<TTarifTaxeSejour*>(Enregistrement);
  if (!t || TarifUtilise(t->Id)) return false;
  const int p = Position(t, 0, false);
  if (p < 0) return false;
  // An earlier setting of the same tax simply extends over the days of the deleted one, so nothing
  // needs to move.
  if (const auto* precedent = static_cast<const TTarifTaxeSejour*>(Article(p - 1, 0, false));
      precedent && precedent->IdTaxe() == t->IdTaxe())
    return true;
  // The deleted setting is the tax's first: the next one must take its days. With starts on days
  // 10 and 40, deleting the first makes the second start on day 10.
  auto* suivant = static_cast<TTarifTaxeSejour*>(Article(p + 1, 0, false));
  if (!suivant || suivant->IdTaxe() != t->IdTaxe()) return false;
  // The next setting takes over from the deleted one's start: not on or
  // before a locked night, whose tax would change.
  if (!DebutPermis(t->IdTaxe(), t->Debut())) return false;
  // It keeps its place in the index: nothing of the tax lies between them.
  NoterChangementPrix(suivant);
  // Written straight into the field, not with SetDebut: the deleted setting is still in the index
  // with this same tax and day, and the re-keying would be refused as a duplicate.
  // NoterChangementPrix is therefore called by hand.
  suivant->FDebut = t->Debut();
  return true;
}

// --- the table: changes ------------------------------------------------------------------------------

std::unique_ptr<TTarifTaxeSejour> TTableTarifTaxeSejour::CopierTarif(const TTarifTaxeSejour& Tarif) {
  // The copy is of the table's own kind and is not in the table yet; it belongs to the returned
  // pointer. The Id is not copied.
  std::unique_ptr<TTarifTaxeSejour> copie = NouveauTarif();
  if (!copie) return nullptr;
  copie->SetAppliquee(Tarif.Appliquee());
  copie->SetIdTaxe(Tarif.IdTaxe());
  copie->SetIdCompteCollecte(Tarif.IdCompteCollecte());
  copie->SetIdCompteAReverser(Tarif.IdCompteAReverser());
  copie->SetDebut(Tarif.Debut());
  copie->CopierValeurs(Tarif);
  return copie;
}

TTarifTaxeSejour* TTableTarifTaxeSejour::AjouterTarif(std::unique_ptr<TTarifTaxeSejour> Tarif) {
  // The table takes the setting over. nullptr when none is given or when the index refuses its tax
  // and start.
  return Tarif ? Ajouter(true, std::move(Tarif)) : nullptr;
}

bool TTableTarifTaxeSejour::SetDateDebut(TTarifTaxeSejour* Tarif, TJour Jour) {
  if (!Tarif || TarifParId(Tarif->Id) != Tarif || Tarif->Debut() == Jour) return false;
  // Not on or before the tax's last locked night; and a setting whose start
  // lies on or before it keeps it, since moving it later would hand the
  // locked nights between the two days to the setting before.
  if (TableTaxe && TableTaxe->DebutTaxe(Tarif->IdTaxe()) >= Jour) return false;
  // Tests the old start, where the line above tests the new day. With day 20 locked, a setting
  // starting on day 15 stays where it is, while one starting on day 21 may move.
  if (!DebutPermis(Tarif->IdTaxe(), Tarif->Debut())) return false;
  if (!Tarif->SetDebut(Jour)) return false;
  const int32_t hebergement = Tarif->IdHebergement();
  // After the new start is written, so that the taxes of the unit's stays are computed with it. A
  // negative unit means the tax was not found, and there is nothing to compute.
  if (TKOVABase* b = KOVABaseProprietaire(this); b && hebergement >= 0)
    b->TableSejour->RecalculerTaxesHebergement(hebergement, Jour);
  return true;
}

// Neither use nor locked nights are checked here: whoever removes the tax must have settled that
// before.
void TTableTarifTaxeSejour::SupprimerTarifsTaxe(int32_t IdTaxe) {
  std::vector<TKOVAArticle*> tarifs;
  PourChaqueTarifTaxe(IdTaxe, &tarifs, AjouterArticleListe);
  // All of them go with their tax, the last one of a percentage tax too.
  for (TKOVAArticle* a : tarifs) Extraire(a);
}

bool TTableTarifTaxeSejour::PeutModifier(const TTarifTaxeSejour* Tarif) const {
  // The lookup by Id must give back this very object, which rules out a setting of another table
  // that has the same Id.
  return Tarif && TarifParId(Tarif->Id) == Tarif && !TarifUtilise(Tarif->Id);
}

bool TTableTarifTaxeSejour::SetAppliquee(TTarifTaxeSejour* Tarif, uint8_t Appliquee) {
  // False also when the value is already the one asked for, so False does not always mean a
  // refusal.
  if (!Tarif || TarifUtilise(Tarif->Id) || Tarif->Appliquee() == Appliquee) return false;
  Tarif->SetAppliquee(Appliquee);
  return true;
}

// Unlike the flag, the amount and the rate, an account may be changed while the setting is in use.
// A null account is stored as Id 0.
bool TTableTarifTaxeSejour::SetCompteCollecte(TTarifTaxeSejour* Tarif, const TCompte* Compte) {
  const int32_t id = Compte ? Compte->Id : 0;
  if (!Tarif || Tarif->IdCompteCollecte() == id) return false;
  Tarif->SetIdCompteCollecte(id);
  return true;
}

bool TTableTarifTaxeSejour::SetCompteAReverser(TTarifTaxeSejour* Tarif, const TCompte* Compte) {
  const int32_t id = Compte ? Compte->Id : 0;
  if (!Tarif || Tarif->IdCompteAReverser() == id) return false;
  Tarif->SetIdCompteAReverser(id);
  return true;
}

bool TTableTarifTaxeSejour::SetMontantForfait(TTarifTaxeSejour* Tarif, int32_t Montant) {
  // The setter sits in the common table, so the kind is checked here: a null or percentage setting
  // gives False.
  auto* t = dynamic_cast<TTarifTaxeSejourForfaitaire*>(Tarif);
  if (!t || TarifUtilise(t->Id) || t->Montant() == Montant) return false;
  t->SetMontant(Montant);
  return true;
}

bool TTableTarifTaxeSejour::SetTaux(TTarifTaxeSejour* Tarif, int32_t Taux) {
  auto* t = dynamic_cast<TTarifTaxeSejourPourcentage*>(Tarif);
  // An unchanged rate is not singled out: it is written again and the answer is True, where
  // SetMontantForfait answers False.
  if (!t || TarifUtilise(t->Id)) return false;
  t->SetTaux(Taux);
  return true;
}

bool TTableTarifTaxeSejour::SetPlafond(TTarifTaxeSejour* Tarif, int32_t Plafond) {
  auto* t = dynamic_cast<TTarifTaxeSejourPourcentage*>(Tarif);
  if (!t || TarifUtilise(t->Id)) return false;
  t->SetPlafond(Plafond);
  return true;
}

// Changes the flag from a day on and leaves the earlier days alone. For a setting starting on day
// 10 and a change on day 25, a copy starting on day 25 takes the new flag, and the original keeps
// days 10 to 24. The setting given must be the one in force on that day, as ActiverTaxe passes it.
bool TTableTarifTaxeSejour::FixerAppliqueeDepuis(int32_t IdTarif, TJour Jour, uint8_t Appliquee) {
  TTarifTaxeSejour* t = TarifParId(IdTarif);
  if (!t) return false;
  if (t->Debut() == Jour) {
    // The setting starts on the day itself, so it is changed in place; a copy would have the same
    // key. This goes past the check of use in the table's SetAppliquee, so locked days must be
    // ruled out by the caller.
    t->SetAppliquee(Appliquee);
    return true;
  }
  if (std::unique_ptr<TTarifTaxeSejour> copie = CopierTarif(*t)) {
    copie->SetAppliquee(Appliquee);
    copie->SetDebut(Jour);
    AjouterTarif(std::move(copie));  // a refused copy goes with the pointer
  }
  return true;
}

// --- the two kinds ---------------------------------------------------------------------------------------

std::unique_ptr<TTarifTaxeSejour> TTableTarifTaxeSejourForfaitaire::NouveauTarif() {
  return std::make_unique<TTarifTaxeSejourForfaitaire>(this);
}

TTarifTaxeSejourForfaitaire* TTableTarifTaxeSejourForfaitaire::AjouterTarifForfait(uint8_t Appliquee, int32_t IdTaxe,
                                                                                   int32_t IdCompteCollecte,
                                                                                   int32_t IdCompteAReverser,
                                                                                   int32_t Montant, TJour Debut) {
  // No new setting on or before the tax's last locked day: it would take over nights already
  // locked.
  if (!DebutPermis(IdTaxe, Debut)) return nullptr;
  auto t = std::make_unique<TTarifTaxeSejourForfaitaire>(this);
  t->SetAppliquee(Appliquee);
  t->SetIdTaxe(IdTaxe);
  t->SetIdCompteCollecte(IdCompteCollecte);
  t->SetIdCompteAReverser(IdCompteAReverser);
  t->SetMontant(Montant);
  // The tax and the start are set before Ajouter, which places the setting by them and gives
  // nullptr when the tax already has one on that day.
  t->SetDebut(Debut);
  return Ajouter(true, std::move(t));
}

// The settings of the source are listed before any is added. The applied flag is not carried over:
// the copies keep the one their constructor gives. A start the target tax already has is refused
// by the index, and the target's own setting stays.
void TTableTarifTaxeSejourForfaitaire::CopierTarifsTaxe(int32_t IdTaxeSource, int32_t IdTaxeCible) {
  std::vector<TKOVAArticle*> tarifs;
  PourChaqueTarifTaxe(IdTaxeSource, &tarifs, AjouterArticleListe);
  for (const TKOVAArticle* a : tarifs) {
    const auto& source = static_cast<const TTarifTaxeSejourForfaitaire&>(T(a));
    auto t = std::make_unique<TTarifTaxeSejourForfaitaire>(this);
    t->SetIdTaxe(IdTaxeCible);
    t->SetDebut(source.Debut());
    t->SetIdCompteCollecte(source.IdCompteCollecte());
    t->SetIdCompteAReverser(source.IdCompteAReverser());
    t->SetMontant(source.Montant());
    Ajouter(true, std::move(t));
  }
}

std::unique_ptr<TTarifTaxeSejour> TTableTarifTaxeSejourPourcentage::NouveauTarif() {
  return std::make_unique<TTarifTaxeSejourPourcentage>(this);
}

TTarifTaxeSejourPourcentage* TTableTarifTaxeSejourPourcentage::AjouterTarifPourcentage(
    uint8_t Appliquee, int32_t IdTaxe, int32_t IdCompteCollecte, int32_t IdCompteAReverser, int32_t Taux,
    int32_t Plafond, TJour Debut) {
  // Same rule as for the flat tax: the start must come after the last locked day.
  if (!DebutPermis(IdTaxe, Debut)) return nullptr;
  auto t = std::make_unique<TTarifTaxeSejourPourcentage>(this);
  t->SetAppliquee(Appliquee);
  t->SetIdTaxe(IdTaxe);
  t->SetIdCompteCollecte(IdCompteCollecte);
  t->SetIdCompteAReverser(IdCompteAReverser);
  t->SetTaux(Taux);
  t->SetPlafond(Plafond);
  t->SetDebut(Debut);
  return Ajouter(true, std::move(t));
}

// --- the accounts the settings keep in use -------------------------------------------------------------------

namespace {
// Either of the two accounts is enough. This walks all the settings for one account;
// NoterComptesDeTarifs gathers the accounts of all of them in a single walk.
bool CompteDeTarif(const TTableTarifTaxeSejour& Tarifs, const TKOVAArticle& Compte) {
  return std::any_of(Tarifs.Articles.begin(), Tarifs.Articles.end(), [&](const TKOVAArticle* a) {
    return T(a).IdCompteCollecte() == Compte.Id || T(a).IdCompteAReverser() == Compte.Id;
  });
}
}  // namespace

bool CompteUtiliseParTarifTaxeForfaitaire(TKOVABase& Base, const TKOVAArticle& Compte) {
  return CompteDeTarif(*Base.TableTarifTaxeSejourForfaitaire, Compte);
}

bool CompteUtiliseParTarifTaxePourcentage(TKOVABase& Base, const TKOVAArticle& Compte) {
  return CompteDeTarif(*Base.TableTarifTaxeSejourPourcentage, Compte);
}

namespace {
void NoterComptesDeTarifs(const TTableTarifTaxeSejour& Tarifs, TUtilises& Utilises) {
  for (const TKOVAArticle* a : Tarifs.Articles) {
    // Both Ids are passed on as they are, 0 included when the setting has no account.
    Utilises.Noter(T(a).IdCompteCollecte());
    Utilises.Noter(T(a).IdCompteAReverser());
  }
}
}  // namespace

void ComptesUtilisesParTarifTaxeForfaitaire(TKOVABase& Base, TUtilises& Utilises) {
  NoterComptesDeTarifs(*Base.TableTarifTaxeSejourForfaitaire, Utilises);
}

void ComptesUtilisesParTarifTaxePourcentage(TKOVABase& Base, TUtilises& Utilises) {
  NoterComptesDeTarifs(*Base.TableTarifTaxeSejourPourcentage, Utilises);
}

bool TTableTaxeSejour::ActiverTaxe(TTaxeSejour* Taxe, TJour Jour, bool Actif) {
  // The tax must belong to this table and have a setting in force on the day, since that setting
  // is the one changed or copied.
  TTarifTaxeSejour* Tarif = Taxe && Taxe->Table() == this ? Taxe->TarifDuJour(Jour) : nullptr;
  if (!Tarif || !TableTarif) return false;
  // A night billed on a validated invoice keeps the setting it was billed at.
  if (!TableTarif->DebutPermis(Taxe->Id, Jour)) return false;
  // Switched on, the tax ends the other kind from that day: refused when
  // that would touch a validated invoice of the other kind.
  const TTableTaxeSejour* autre = AutreGenre();
  if (Actif && autre && !autre->PeutArreterDepuis(Taxe->IdHebergement, Jour)) return false;
  // The tests above come before this first write, so a refusal there leaves everything as it was.
  // The setting is changed before the lines, which follow it.
  if (!TableTarif->FixerAppliqueeDepuis(Tarif->Id, Jour, Actif ? 1 : 0)) return false;
  if (Actif) {
    CreerLignesTaxeDepuis(Taxe, Jour);
    // The other kind gives way only now, with this tax's setting and lines in place.
    PrendreRelaisDepuis(Taxe->IdHebergement, Jour);
  } else {
    // The bound is the last day left alone: switched off from day 25, the lines up to day 24 stay.
    SupprimerLignesApres(Taxe, Jour - 1);
  }
  return true;
}

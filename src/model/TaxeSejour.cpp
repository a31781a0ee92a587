// Tourist taxes and their tables. The dated settings are in
// TarifTaxeSejour.cpp, the lines in SupplementTaxe.cpp.

#include "model/TaxeSejour.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"

namespace {

// Unchecked downcast: valid only for articles held by a table of tourist taxes, where the record
// type is known from the container.
const TTaxeSejour& T(const TKOVAArticle* A) { return *static_cast<const TTaxeSejour*>(A); }

// Order of the index that BornesHebergement searches. The two searches there compare the same
// field, so a change of key here has to be made there too.
int ComparerHebergement(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(T(A).IdHebergement, T(B).IdHebergement);
}

// The record's fields through its own class's declaration.
template <class TRecord>
bool LireRecord(TFlux& F, TRecord& R) {
  flux_table::LireChamps(F, R, TTaxeSejour::ErreurLecture);
  return true;
}
template <class TRecord>
bool EcrireRecord(TFlux& F, const TRecord& R) {
  flux_table::EcrireChamps(F, R, TTaxeSejour::ErreurEcriture);
  return true;
}

// A null account gives an empty text, so the two text getters below need no test of their own for
// a day without a setting or an account.
std::string TexteCompte(const TCompte* Compte) {
  std::string s;
  if (Compte) Compte->TexteNumeroLibelle(s);
  return s;
}

}  // namespace

// --- TTaxeSejour ----------------------------------------------------------------------------------

int TTaxeSejour::TailleEnregistrement() const { return 8; }

// Handles the fields declared by the common class; the flat-rate and percentage classes go through
// LireRecord with their own type instead, so that their extra fields are included.
bool TTaxeSejour::LireFlux(TFlux& F) {
  flux_table::LireChamps(F, *this, ErreurLecture);
  return true;
}

bool TTaxeSejour::EcrireFlux(TFlux& F) {
  flux_table::EcrireChamps(F, *this, ErreurEcriture);
  return true;
}

TKOVABase* TTaxeSejour::Base() const { return KOVABaseProprietaire(this); }

// Null when the owner is not a table of taxes, for instance a record that stands alone; callers
// have to test it.
TTableTaxeSejour* TTaxeSejour::Table() const { return dynamic_cast<TTableTaxeSejour*>(Owner); }

// Finds the dated setting in force for this tax on the given day. The rate, amount, accounts and
// applied state are all reached through it, and it gives null when there is no table, no settings
// table or no setting for that day.
TTarifTaxeSejour* TTaxeSejour::TarifDuJour(TJour Jour) const {
  const TTableTaxeSejour* t = Table();
  return t && t->TableTarif ? t->TableTarif->TarifDuJour(Id, Jour) : nullptr;
}

bool TTaxeSejour::AppliqueeJour(TJour Jour) const {
  const TTarifTaxeSejour* t = TarifDuJour(Jour);
  return t && t->Appliquee();
}

// True if an applied setting covers at least one day of De..A, both ends included. With an applied
// setting starting on day 10 and an unapplied one on day 20, the first holds 10..19: asking for
// 15..30 compares 15 with 19 and gives true, asking for 20..30 compares 20 with 19 and gives
// false. An inverted range gives false.
bool TTaxeSejour::AppliqueeEntre(TJour De, TJour A) const {
  if (A < De) return false;
  const TTableTaxeSejour* table = Table();
  if (!table || !table->TableTarif) return false;
  std::vector<TKOVAArticle*> tarifs;
  // The loop below takes the next element as the next start date, so it relies on the settings
  // arriving in order of their start.
  table->TableTarif->PourChaqueTarifTaxe(Id, &tarifs, AjouterArticleListe);
  // Each setting holds from its start to the day before the next one's.
  for (size_t i = 0; i < tarifs.size(); ++i) {
    const auto* t = static_cast<const TTarifTaxeSejour*>(tarifs[i]);
    if (!t->Appliquee()) continue;
    // The last setting has no successor and so no end. Working in 64 bits leaves room for that
    // open end and lets one be taken off a start day without overflow.
    const int64_t fin =
        i + 1 < tarifs.size() ? int64_t(static_cast<const TTarifTaxeSejour*>(tarifs[i + 1])->Debut()) - 1 : INT64_MAX;
    if (std::max<int64_t>(t->Debut(), De) <= std::min<int64_t>(fin, A)) return true;
  }
  return false;
}

TCompte* TTaxeSejour::CompteCollecteJour(TJour Jour) const {
  const TTarifTaxeSejour* t = TarifDuJour(Jour);
  return t ? t->CompteCollecte() : nullptr;
}

TCompte* TTaxeSejour::CompteAReverserJour(TJour Jour) const {
  const TTarifTaxeSejour* t = TarifDuJour(Jour);
  return t ? t->CompteAReverser() : nullptr;
}

std::string TTaxeSejour::TexteCompteCollecteJour(TJour Jour) const { return TexteCompte(CompteCollecteJour(Jour)); }

std::string TTaxeSejour::TexteCompteAReverserJour(TJour Jour) const { return TexteCompte(CompteAReverserJour(Jour)); }

// Writes to the setting in force on Jour, so the change holds for the whole span of that setting
// and not for that single day. A null account is stored as id 0; without a setting nothing
// happens.
void TTaxeSejour::SetCompteCollecteJour(TJour Jour, const TCompte* Compte) {
  if (TTarifTaxeSejour* t = TarifDuJour(Jour)) t->SetIdCompteCollecte(Compte ? Compte->Id : 0);
}

void TTaxeSejour::SetCompteAReverserJour(TJour Jour, const TCompte* Compte) {
  if (TTarifTaxeSejour* t = TarifDuJour(Jour)) t->SetIdCompteAReverser(Compte ? Compte->Id : 0);
}

// Falls back to the first day of the database when no setting covers Jour, and to 0 when the tax
// is not attached to a database.
TJour TTaxeSejour::DebutTarifJour(TJour Jour) const {
  if (const TTarifTaxeSejour* t = TarifDuJour(Jour)) return t->Debut();
  const TKOVABase* b = Base();
  return b ? b->PremierJour() : 0;
}

// Adds one night of this tax to the group of its account. Groups are keyed by account, so taxes
// that share an account add up in one group, whose IdSource stays the tax that opened it. Nothing
// is added when the setting is missing, not applied or has no account on the requested side.
void TTaxeSejour::AjouterCompte(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes, TJour Jour,
                                bool Collecte) const {
  const TTarifTaxeSejour* t = TarifDuJour(Jour);
  if (!t || !t->Appliquee()) return;
  const TCompte* compte = Collecte ? t->CompteCollecte() : t->CompteAReverser();
  if (!compte) return;
  TGroupeCompte* g = Groupes.ChercherParCompte(compte->Id);
  if (!g) {
    auto nouveau = std::make_unique<TGroupeCompte>(&Groupes);
    nouveau->SetCompte(compte);
    nouveau->IdSource = Id;
    // Ownership moves into the table here, so from now on the record is reached through the
    // returned pointer, which is null if the table did not take it.
    g = Groupes.Ajouter(true, std::move(nouveau));
    if (!g) return;
  }
  // The sum is made in 64 bits, since MontantCompte returns that width, and goes through
  // BornerMontant before it is stored. A group at 500 that receives 2 persons at 110 becomes 720
  // before that step.
  g->Montant = BornerMontant(g->Montant + MontantCompte(*t, Sejour, Personnes, Jour));
}

void TTaxeSejour::AjouterCompteCollecte(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes,
                                        TJour Jour) const {
  AjouterCompte(Groupes, Sejour, Personnes, Jour, true);
}

void TTaxeSejour::AjouterCompteAReverser(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes,
                                         TJour Jour) const {
  AjouterCompte(Groupes, Sejour, Personnes, Jour, false);
}

// The two sides are independent: a setting with just one of its accounts filled in feeds that one
// and skips the other.
void TTaxeSejour::AjouterComptes(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes,
                                 TJour Jour) const {
  AjouterCompteCollecte(Groupes, Sejour, Personnes, Jour);
  AjouterCompteAReverser(Groupes, Sejour, Personnes, Jour);
}

// --- flat-rate taxes --------------------------------------------------------------------------------

int TTaxeSejourForfaitaire::TailleEnregistrement() const { return static_cast<int>(flux_table::TailleChamps(*this)); }
bool TTaxeSejourForfaitaire::LireFlux(TFlux& F) { return LireRecord(F, *this); }
bool TTaxeSejourForfaitaire::EcrireFlux(TFlux& F) { return EcrireRecord(F, *this); }

TStatutHote* TTaxeSejourForfaitaire::Statut() const {
  const TKOVABase* b = Base();
  return b ? b->TableStatutHote->ChercherParId(IdStatut) : nullptr;
}

// An unresolved status gives an empty name, which leaves the label below as the bare word "Taxe"
// and a space.
std::string TTaxeSejourForfaitaire::NomStatut() const {
  const TStatutHote* s = Statut();
  return s ? s->Nom : std::string();
}

// The day is ignored because the status belongs to the tax itself, not to its dated settings. The
// label is cut to 50.
std::string TTaxeSejourForfaitaire::Libelle(TJour) const { return Couper("Taxe " + NomStatut(), 50); }

// The cast of a null pointer is null as well, so 0 covers both a day without a setting and a
// setting of the other kind.
int32_t TTaxeSejourForfaitaire::MontantTarifJour(TJour Jour) const {
  const auto* t = dynamic_cast<const TTarifTaxeSejourForfaitaire*>(TarifDuJour(Jour));
  return t ? t->Montant() : 0;
}

// The flat amount for one person; the stay plays no part in it. Multiplying by the number of
// persons is left to MontantCompte.
int32_t TTaxeSejourForfaitaire::MontantJour(const TSejour*, TJour Jour) const { return MontantTarifJour(Jour); }

std::string TTaxeSejourForfaitaire::MontantTexte(TJour Jour) const { return FormaterMontant(MontantTarifJour(Jour)); }

bool TTaxeSejourForfaitaire::PourChaqueTarif(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TTableTaxeSejour* t = Table();
  return t && t->TableTarif && t->TableTarif->PourChaqueTarifTaxe(Id, Param, Fonction, Contexte);
}

// Amount per person times persons, for example 3 x 150 = 450. Personnes is widened before the
// product, otherwise the multiplication would be done in 32 bits and could overflow.
int64_t TTaxeSejourForfaitaire::MontantCompte(const TTarifTaxeSejour& Tarif, const TSejour*, int32_t Personnes,
                                              TJour) const {
  const auto* t = dynamic_cast<const TTarifTaxeSejourForfaitaire*>(&Tarif);
  return t ? int64_t{Personnes} * t->Montant() : 0;
}

// --- percentage taxes -------------------------------------------------------------------------------

int TTaxeSejourPourcentage::TailleEnregistrement() const { return static_cast<int>(flux_table::TailleChamps(*this)); }
bool TTaxeSejourPourcentage::LireFlux(TFlux& F) { return LireRecord(F, *this); }
bool TTaxeSejourPourcentage::EcrireFlux(TFlux& F) { return EcrireRecord(F, *this); }

// The amount of a percentage tax depends on the stay, so the stay table works it out for that
// night; without a stay or a database it is 0.
int32_t TTaxeSejourPourcentage::MontantJour(const TSejour* Sejour, TJour Jour) const {
  const TKOVABase* b = Base();
  return b && Sejour ? b->TableSejour->TaxePourcentageNuit(Sejour->Id, Id, Jour) : 0;
}

// Unlike the flat-rate label, this one changes with the day, because the rate is read from the
// setting in force. Without a setting the rate shown is that of 0.
std::string TTaxeSejourPourcentage::Libelle(TJour Jour) const {
  return Couper(CP("Taxe à ") + FormaterMontant(TauxJour(Jour)) + "%", 50);
}

int32_t TTaxeSejourPourcentage::TauxJour(TJour Jour) const {
  const auto* t = dynamic_cast<const TTarifTaxeSejourPourcentage*>(TarifDuJour(Jour));
  return t ? t->Taux() : 0;
}

int32_t TTaxeSejourPourcentage::PlafondJour(TJour Jour) const {
  const auto* t = dynamic_cast<const TTarifTaxeSejourPourcentage*>(TarifDuJour(Jour));
  return t ? t->Plafond() : 0;
}

std::string TTaxeSejourPourcentage::TauxTexte(TJour Jour) const { return FormaterMontant(TauxJour(Jour)); }
std::string TTaxeSejourPourcentage::PlafondTexte(TJour Jour) const { return FormaterMontant(PlafondJour(Jour)); }

// Neither the setting nor the number of persons is used: the night's amount from the stay table is
// taken as it is and not multiplied.
int64_t TTaxeSejourPourcentage::MontantCompte(const TTarifTaxeSejour&, const TSejour* Sejour, int32_t,
                                              TJour Jour) const {
  return MontantJour(Sejour, Jour);
}

// --- TTableTaxeSejour -------------------------------------------------------------------------------

TTableTaxeSejour::TTableTaxeSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // BornesHebergement reads this order back as Tri(0). An index registered ahead of it would take
  // that place and break the binary searches.
  AjouterIndex(true, {ComparerHebergement});
}

// Eight bytes ahead of the records, then the size given by each record. It has to stay in step
// with what EcrireFlux puts out; an empty table counts 8.
int64_t TTableTaxeSejour::TailleFlux() {
  int64_t t = 8;
  for (const TKOVAArticle* a : Articles) t += T(a).TailleEnregistrement();
  return t;
}

// The base class's part goes out first and stops the writing if it fails; the records follow in
// the order of Articles. The progress gauge is optional and moves one step per record.
bool TTableTaxeSejour::EcrireFlux(TFlux& F) {
  if (!TTableArticle::EcrireFlux(F)) return false;
  TInterfacePatience* p = FichePatience();
  for (TKOVAArticle* a : Articles) {
    static_cast<TTaxeSejour*>(a)->EcrireFlux(F);
    if (p) p->AvancerJauge2(1);
  }
  return true;
}

// A tax still used by a line cannot go, since the line refers to it by id. Without a table of
// lines nothing can hold it back.
bool TTableTaxeSejour::PeutSupprimer(TKOVAArticle* Article) {
  if (!Article) return false;
  const TTableSupplementTaxe* lignes = TableLignes();
  return !lignes || !lignes->TaxeUtilisee(Article->Id);
}

// Looking the id up again and comparing pointers makes sure that the tax is held by this table and
// not just one with the same id elsewhere. False means that it was refused or that Supprimer
// failed.
bool TTableTaxeSejour::SupprimerTaxe(TTaxeSejour*& Taxe) {
  if (!Taxe || ChercherParId(Taxe->Id) != Taxe || !PeutSupprimer(Taxe)) return false;
  // The settings go before the tax: they are found by its id, which must be read while the record
  // still exists.
  if (TableTarif) TableTarif->SupprimerTarifsTaxe(Taxe->Id);
  return Supprimer(Taxe);
}

// Gives the half-open range Debut..Fin of positions in the index. With lodging ids 3, 5, 5, 8,
// asking for 5 gives 1 and 3, asking for 6 gives 3 and 3, an empty range.
void TTableTaxeSejour::BornesHebergement(int32_t IdHebergement, size_t& Debut, size_t& Fin) const {
  const auto& v = Tri(0)->Articles;
  const auto d = std::lower_bound(v.begin(), v.end(), IdHebergement,
                                  [](const TKOVAArticle* a, int32_t h) { return T(a).IdHebergement < h; });
  const auto f = std::upper_bound(d, v.end(), IdHebergement,
                                  [](int32_t h, const TKOVAArticle* a) { return h < T(a).IdHebergement; });
  Debut = static_cast<size_t>(d - v.begin());
  Fin = static_cast<size_t>(f - v.begin());
}

bool TTableTaxeSejour::PourChaqueTaxeHebergement(int32_t IdHebergement, void* Param, TFonctionParcours Fonction,
                                                 void* Contexte) const {
  size_t d = 0, f = 0;
  BornesHebergement(IdHebergement, d, f);
  const auto& v = Tri(0)->Articles;
  // The walk runs over a copy of the range, because a callback that added or removed a tax would
  // shift the index under the iterators.
  const std::vector<TKOVAArticle*> taxes(v.begin() + static_cast<std::ptrdiff_t>(d),
                                         v.begin() + static_cast<std::ptrdiff_t>(f));
  return ParcourirListe(taxes, Param, Fonction, Contexte);
}

bool TTableTaxeSejour::HebergementAvecTaxe(int32_t IdHebergement) const {
  size_t d = 0, f = 0;
  BornesHebergement(IdHebergement, d, f);
  return d < f;
}

// One applied tax is enough; a lodging without taxes gives false.
bool TTableTaxeSejour::TaxeAppliqueeJour(int32_t IdHebergement, TJour Jour) const {
  std::vector<TKOVAArticle*> taxes;
  PourChaqueTaxeHebergement(IdHebergement, &taxes, AjouterArticleListe);
  return std::any_of(taxes.begin(), taxes.end(), [&](const TKOVAArticle* a) { return T(a).AppliqueeJour(Jour); });
}

// Jour is an output, meaningful only when the result is true. The answer comes from the lines of
// this kind of tax, through the table that TableLignes picks.
bool TTableTaxeSejour::DernierJourVerrouille(int32_t IdTaxe, TJour& Jour) const {
  const TTableSupplementTaxe* lignes = TableLignes();
  return lignes && lignes->DernierJourFactureValidee(IdTaxe, Jour);
}

// Returns the last locked day itself, not the day after it, when there is one; otherwise the first
// day of the database, or 0 without a database.
TJour TTableTaxeSejour::DebutTaxe(int32_t IdTaxe) const {
  TJour jour = 0;
  if (DernierJourVerrouille(IdTaxe, jour)) return jour;
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->PremierJour() : 0;
}

bool TTableTaxeSejour::SupprimerLignesApres(const TTaxeSejour* Taxe, TJour Jour) {
  if (TTableSupplementTaxe* lignes = TableLignes(); lignes && Taxe) lignes->SupprimerLignesTaxeApres(Taxe->Id, Jour);
  return false;
}

// Works in two passes: the settings in force on Jour are switched off for the whole lodging first,
// then the lines after Jour are removed. A tax with no setting on that day still has its lines
// removed.
void TTableTaxeSejour::ArreterTaxesHebergement(int32_t IdHebergement, TJour Jour) {
  std::vector<TKOVAArticle*> taxes;
  PourChaqueTaxeHebergement(IdHebergement, &taxes, AjouterArticleListe);
  for (const TKOVAArticle* a : taxes)
    if (const TTarifTaxeSejour* t = T(a).TarifDuJour(Jour); t && TableTarif)
      TableTarif->FixerAppliqueeDepuis(t->Id, Jour, 0);
  for (const TKOVAArticle* a : taxes) SupprimerLignesApres(&T(a), Jour);
}

void TTableTaxeSejour::SupprimerTaxesHebergement(int32_t IdHebergement) {
  // The taxes are gathered before the first removal, since SupprimerTaxe alters the index being
  // read. A tax that PeutSupprimer holds back stays in place.
  std::vector<TKOVAArticle*> taxes;
  PourChaqueTaxeHebergement(IdHebergement, &taxes, AjouterArticleListe);
  for (TKOVAArticle* a : taxes) {
    auto* t = static_cast<TTaxeSejour*>(a);
    SupprimerTaxe(t);
  }
}

// Creates lines for the stays of the tax's lodging between Jour and the last day of the database.
// The stays are listed first, so creating lines does not happen during the walk over the stay
// table.
void TTableTaxeSejour::CreerLignesTaxeDepuis(TTaxeSejour* Taxe, TJour Jour) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Taxe) return;
  std::vector<TKOVAArticle*> sejours;
  b->TableSejour->PourChaqueSejourHebergement(Taxe->IdHebergement, Jour, b->DernierJour(), &sejours,
                                              AjouterArticleListe);
  for (TKOVAArticle* a : sejours) {
    auto* s = static_cast<TSejour*>(a);
    // A stay whose invoice is validated keeps its lines as they are. CreerLignesSejour is the step
    // that differs between the two kinds of table.
    if (!b->TableSejour->FactureValideeSejour(s->Id)) CreerLignesSejour(s, Taxe);
  }
}

// --- the two kinds of tax table ------------------------------------------------------------------------

TTableSupplementTaxe* TTableTaxeSejourForfaitaire::TableLignes() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSupplementTaxeForfaitaire.get() : nullptr;
}

// Receives the common type from CreerLignesTaxeDepuis; the cast turns a tax of the other kind into
// null, and then no line is created.
void TTableTaxeSejourForfaitaire::CreerLignesSejour(TSejour* Sejour, TTaxeSejour* Taxe) {
  const auto* t = dynamic_cast<const TTaxeSejourForfaitaire*>(Taxe);
  if (TTableSupplementTaxe* lignes = TableLignes(); lignes && t && Sejour)
    CreerLignesTaxeForfaitaire(*lignes, *t, *Sejour);
}

TTaxeSejourForfaitaire* TTableTaxeSejourForfaitaire::AjouterTaxe(int32_t IdHebergement, int32_t IdStatut,
                                                                 uint8_t Appliquee, int32_t IdCompteCollecte,
                                                                 int32_t IdCompteAReverser, int32_t Montant,
                                                                 TJour Debut) {
  auto nouvelle = std::make_unique<TTaxeSejourForfaitaire>(this);
  nouvelle->IdHebergement = IdHebergement;
  nouvelle->IdStatut = IdStatut;
  // The tax is added before its first setting because the setting refers to it by t->Id. Without a
  // matching settings table the tax is still returned, with no setting.
  TTaxeSejourForfaitaire* t = Ajouter(true, std::move(nouvelle));
  if (auto* tarifs = dynamic_cast<TTableTarifTaxeSejourForfaitaire*>(TableTarif); t && tarifs)
    tarifs->AjouterTarifForfait(Appliquee, t->Id, IdCompteCollecte, IdCompteAReverser, Montant, Debut);
  return t;
}

// Narrows to the lodging by the index, then compares statuses one by one, as the index knows
// nothing of the status. The first match wins and null means none.
TTaxeSejourForfaitaire* TTableTaxeSejourForfaitaire::ChercherTaxe(int32_t IdHebergement, int32_t IdStatut) const {
  size_t d = 0, f = 0;
  BornesHebergement(IdHebergement, d, f);
  const auto& v = Tri(0)->Articles;
  for (size_t i = d; i < f; ++i)
    if (auto* t = static_cast<TTaxeSejourForfaitaire*>(v[i]); t->IdStatut == IdStatut) return t;
  return nullptr;
}

// Makes a new tax for another lodging with the same status, then has the source's settings copied
// under the new id. The source is left unchanged.
TTaxeSejourForfaitaire* TTableTaxeSejourForfaitaire::CopierTaxe(const TTaxeSejourForfaitaire* Taxe,
                                                                int32_t IdHebergement) {
  if (!Taxe) return nullptr;
  auto nouvelle = std::make_unique<TTaxeSejourForfaitaire>(this);
  nouvelle->IdHebergement = IdHebergement;
  nouvelle->IdStatut = Taxe->IdStatut;
  TTaxeSejourForfaitaire* t = Ajouter(true, std::move(nouvelle));
  if (auto* tarifs = dynamic_cast<TTableTarifTaxeSejourForfaitaire*>(TableTarif); t && tarifs)
    tarifs->CopierTarifsTaxe(Taxe->Id, t->Id);
  return t;
}

void TTableTaxeSejourForfaitaire::SupprimerTaxesSansHebergement() {
  std::vector<TKOVAArticle*> taxes;
  // Lodging id 0 stands for no lodging. The list is taken in advance for the same reason as in
  // SupprimerTaxesHebergement, and taxes still used by lines remain.
  PourChaqueTaxeHebergement(0, &taxes, AjouterArticleListe);
  for (TKOVAArticle* a : taxes) {
    auto* t = static_cast<TTaxeSejour*>(a);
    SupprimerTaxe(t);
  }
}

// Goes through the whole table, since no index is ordered by status.
bool TTableTaxeSejourForfaitaire::StatutUtilise(int32_t IdStatut) const {
  return std::any_of(Articles.begin(), Articles.end(), [&](const TKOVAArticle* a) {
    return static_cast<const TTaxeSejourForfaitaire*>(a)->IdStatut == IdStatut;
  });
}

bool StatutDeTaxeForfaitaire(const TKOVABase& Base, int32_t IdStatut) {
  return Base.TableTaxeSejourForfaitaire->StatutUtilise(IdStatut);
}

TTableSupplementTaxe* TTableTaxeSejourPourcentage::TableLignes() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSupplementTaxePourcentage.get() : nullptr;
}

void TTableTaxeSejourPourcentage::CreerLignesSejour(TSejour* Sejour, TTaxeSejour* Taxe) {
  const auto* t = dynamic_cast<const TTaxeSejourPourcentage*>(Taxe);
  if (TTableSupplementTaxe* lignes = TableLignes(); lignes && t && Sejour)
    CreerLignesTaxePourcentage(*lignes, *t, *Sejour);
}

TTaxeSejourPourcentage* TTableTaxeSejourPourcentage::AjouterTaxe(int32_t IdHebergement, uint8_t Appliquee,
                                                                 int32_t IdCompteCollecte, int32_t IdCompteAReverser,
                                                                 int32_t Taux, int32_t Plafond, TJour Debut) {
  // Does not look for an existing tax of the lodging; CreerTarifHebergement does that before
  // calling it.
  auto nouvelle = std::make_unique<TTaxeSejourPourcentage>(this);
  nouvelle->IdHebergement = IdHebergement;
  TTaxeSejourPourcentage* t = Ajouter(true, std::move(nouvelle));
  if (auto* tarifs = dynamic_cast<TTableTarifTaxeSejourPourcentage*>(TableTarif); t && tarifs)
    tarifs->AjouterTarifPourcentage(Appliquee, t->Id, IdCompteCollecte, IdCompteAReverser, Taux, Plafond, Debut);
  return t;
}

// Returns the first tax found, which counts on a lodging having at most one percentage tax.
// CreerTarifHebergement keeps to this by adding a setting to the existing tax instead of a second
// tax.
TTaxeSejourPourcentage* TTableTaxeSejourPourcentage::TaxeHebergement(int32_t IdHebergement) const {
  for (TKOVAArticle* a : Articles)
    if (T(a).IdHebergement == IdHebergement) return static_cast<TTaxeSejourPourcentage*>(a);
  return nullptr;
}

// --- one kind of tax per night -----------------------------------------------------------------------------

TTableTaxeSejour* TTableTaxeSejourForfaitaire::AutreGenre() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTaxeSejourPourcentage.get() : nullptr;
}

// Mirror of the flat-rate version: the two tables name each other, which lets the common class
// write the takeover once for both directions.
TTableTaxeSejour* TTableTaxeSejourPourcentage::AutreGenre() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTaxeSejourForfaitaire.get() : nullptr;
}

// Refuses when a tax of the lodging is applied somewhere from Jour on and is locked on Jour or
// later. For Jour 100 and an applied tax, a lock on day 105 refuses and a lock on day 99 does not.
// A lodging without taxes can be stopped.
bool TTableTaxeSejour::PeutArreterDepuis(int32_t IdHebergement, TJour Jour) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TJour fin = b ? b->DernierJour() : INT32_MAX;
  std::vector<TKOVAArticle*> taxes;
  PourChaqueTaxeHebergement(IdHebergement, &taxes, AjouterArticleListe);
  return std::none_of(taxes.begin(), taxes.end(), [&](const TKOVAArticle* a) {
    TJour verrou = 0;
    // Taking the later of Jour and the last day keeps the range from being inverted when Jour lies
    // past the end of the database; AppliqueeEntre would otherwise answer false at once.
    return T(a).AppliqueeEntre(Jour, std::max(Jour, fin)) && DernierJourVerrouille(a->Id, verrou) && verrou >= Jour;
  });
}

// Makes this kind of tax the one that counts from Jour by switching off the other kind for the
// lodging. The lock is tested before the first change, so a false result means that nothing was
// touched.
bool TTableTaxeSejour::PrendreRelaisDepuis(int32_t IdHebergement, TJour Jour) {
  TTableTaxeSejour* autre = AutreGenre();
  if (!autre || !autre->TableTarif) return false;
  if (!autre->PeutArreterDepuis(IdHebergement, Jour)) return false;
  std::vector<TKOVAArticle*> taxes;
  autre->PourChaqueTaxeHebergement(IdHebergement, &taxes, AjouterArticleListe);
  TTableTarifTaxeSejour& tarifs = *autre->TableTarif;
  for (const TKOVAArticle* a : taxes) {
    if (const TTarifTaxeSejour* t = T(a).TarifDuJour(Jour); t && t->Appliquee())
      tarifs.FixerAppliqueeDepuis(t->Id, Jour, 0);
    // Listed after the call above, so that a setting it may have added is seen too. Settings
    // starting after Jour are switched off in place; without this, one starting on day 30 would
    // bring the other kind back after a takeover on day 10.
    std::vector<TKOVAArticle*> reglages;
    tarifs.PourChaqueTarifTaxe(a->Id, &reglages, AjouterArticleListe);
    for (TKOVAArticle* r : reglages)
      if (auto* t = static_cast<TTarifTaxeSejour*>(r); t->Debut() > Jour) t->SetAppliquee(0);
  }
  // Comes last, so that the stays are recalculated from settings that are already switched off.
  RenouvelerLignesHebergement(IdHebergement, Jour);
  return true;
}

void TTableTaxeSejour::RenouvelerLignesHebergement(int32_t IdHebergement, TJour Jour) const {
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableSejour->RecalculerTaxesHebergement(IdHebergement, Jour);
}

// Tells a setting that starts exactly on Jour from one that merely covers it. With a start on day
// 10, day 10 gives true and day 12 false.
bool TTableTaxeSejour::TarifCommenceJour(int32_t IdTaxe, TJour Jour) const {
  const TTarifTaxeSejour* t = TableTarif ? TableTarif->TarifDuJour(IdTaxe, Jour) : nullptr;
  return t && t->Debut() == Jour;
}

// A tax held by another table is turned down, as its settings do not belong to TableTarif. The
// amount changes for the whole setting in force, not just for Jour.
bool TTableTaxeSejourForfaitaire::SetMontantJour(TTaxeSejour* Taxe, TJour Jour, int32_t Montant) {
  TTarifTaxeSejour* t = Taxe && Taxe->Table() == this ? Taxe->TarifDuJour(Jour) : nullptr;
  return t && TableTarif && TableTarif->SetMontantForfait(t, Montant);
}

// False also when the rate is already the requested one, so a caller cannot read it as a refusal
// alone.
bool TTableTaxeSejourPourcentage::SetTauxJour(TTaxeSejour* Taxe, TJour Jour, int32_t Taux) {
  auto* t = dynamic_cast<TTarifTaxeSejourPourcentage*>(Taxe && Taxe->Table() == this ? Taxe->TarifDuJour(Jour)
                                                                                        : nullptr);
  return t && TableTarif && t->Taux() != Taux && TableTarif->SetTaux(t, Taux);
}

bool TTableTaxeSejourPourcentage::SetPlafondJour(TTaxeSejour* Taxe, TJour Jour, int32_t Plafond) {
  auto* t = dynamic_cast<TTarifTaxeSejourPourcentage*>(Taxe && Taxe->Table() == this ? Taxe->TarifDuJour(Jour)
                                                                                        : nullptr);
  return t && TableTarif && t->Plafond() != Plafond && TableTarif->SetPlafond(t, Plafond);
}

// Gives the first reason found, with the same-day clash ahead of the lock. Taxe may be null for a
// lodging that has no such tax yet; then only the other kind's lock can refuse, since the new
// setting would have to stop that kind.
uint8_t TTableTaxeSejour::RefusNouveauTarif(const TTaxeSejour* Taxe, int32_t IdHebergement, TJour Jour) const {
  if (Taxe && TarifCommenceJour(Taxe->Id, Jour)) return RefusMemeJour;
  if (Taxe && TableTarif && !TableTarif->DebutPermis(Taxe->Id, Jour)) return RefusVerrou;
  const TTableTaxeSejour* autre = AutreGenre();
  if (autre && !autre->PeutArreterDepuis(IdHebergement, Jour)) return RefusVerrou;
  return RefusAucun;
}

TTarifTaxeSejour* TTableTaxeSejourForfaitaire::CreerTarifHebergement(int32_t IdHebergement, int32_t IdStatut,
                                                                     uint8_t Appliquee, int32_t IdCompteCollecte,
                                                                     int32_t IdCompteAReverser, int32_t Montant,
                                                                     TJour Debut) {
  auto* tarifs = dynamic_cast<TTableTarifTaxeSejourForfaitaire*>(TableTarif);
  if (!tarifs) return nullptr;
  TTaxeSejourForfaitaire* taxe = ChercherTaxe(IdHebergement, IdStatut);
  // Both creation methods check here, before anything is written, so a refusal leaves no tax
  // without a setting behind.
  if (RefusNouveauTarif(taxe, IdHebergement, Debut) != RefusAucun) return nullptr;
  // A new tax brings its first setting with it through AjouterTaxe; an existing one just receives
  // a further setting. Doing both would enter the same start day twice.
  if (!taxe) {
    taxe = AjouterTaxe(IdHebergement, IdStatut, Appliquee, IdCompteCollecte, IdCompteAReverser, Montant, Debut);
    if (!taxe) return nullptr;
  } else if (!tarifs->AjouterTarifForfait(Appliquee, taxe->Id, IdCompteCollecte, IdCompteAReverser, Montant, Debut)) {
    return nullptr;
  }
  TTarifTaxeSejour* tarif = tarifs->TarifDuJour(taxe->Id, Debut);
  // The lock of the other kind was already tested by RefusNouveauTarif for the same lodging and
  // day, which is why the result is not read. The takeover switches off settings in the other
  // table, not the one just created.
  PrendreRelaisDepuis(IdHebergement, Debut);
  return tarif;
}

TTarifTaxeSejour* TTableTaxeSejourPourcentage::CreerTarifHebergement(int32_t IdHebergement, uint8_t Appliquee,
                                                                     int32_t IdCompteCollecte,
                                                                     int32_t IdCompteAReverser, int32_t Taux,
                                                                     int32_t Plafond, TJour Debut) {
  auto* tarifs = dynamic_cast<TTableTarifTaxeSejourPourcentage*>(TableTarif);
  if (!tarifs) return nullptr;
  // Searched by lodging alone, where the flat-rate version also needs the status. The checks and
  // the order of steps are the same.
  TTaxeSejourPourcentage* taxe = TaxeHebergement(IdHebergement);
  if (RefusNouveauTarif(taxe, IdHebergement, Debut) != RefusAucun) return nullptr;
  if (!taxe) {
    taxe = AjouterTaxe(IdHebergement, Appliquee, IdCompteCollecte, IdCompteAReverser, Taux, Plafond, Debut);
    if (!taxe) return nullptr;
  } else if (!tarifs->AjouterTarifPourcentage(Appliquee, taxe->Id, IdCompteCollecte, IdCompteAReverser, Taux, Plafond,
                                              Debut)) {
    return nullptr;
  }
  TTarifTaxeSejour* tarif = tarifs->TarifDuJour(taxe->Id, Debut);
  PrendreRelaisDepuis(IdHebergement, Debut);
  return tarif;
}

// Brings the rest into line after a tax's settings have changed. If the tax is applied on some day
// from Jour to the end of the database, the other kind is stopped; otherwise the lodging's stays
// are just recalculated. The takeover ends with that same recalculation, so it is not repeated
// here.
bool TTableTaxeSejour::ReprendreDepuis(const TTaxeSejour* Taxe, TJour Jour) {
  if (!Taxe) return false;
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TJour fin = b ? b->DernierJour() : INT32_MAX;
  if (Taxe->AppliqueeEntre(Jour, std::max(Jour, fin))) return PrendreRelaisDepuis(Taxe->IdHebergement, Jour);
  RenouvelerLignesHebergement(Taxe->IdHebergement, Jour);
  return true;
}

// Puts the takeover's own lock test as a question, without changing anything. A tax that will not
// be applied displaces nothing, so it is allowed whatever the other kind has locked.
bool TTableTaxeSejour::PeutReprendreDepuis(int32_t IdHebergement, TJour Jour, bool Appliquera) const {
  const TTableTaxeSejour* autre = AutreGenre();
  return !Appliquera || !autre || autre->PeutArreterDepuis(IdHebergement, Jour);
}

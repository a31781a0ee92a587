/*
 * Runs a base's stored tables from one registry, whose order is that of the data file. The
 * constructor creates each table from it, links the tables that need each other and enters them in
 * a map shared by all living bases, so that a changed record can be traced to its base by its
 * table's address alone. Record changes pass through SuivreTableKOVABase, changes of the base
 * itself through SurModification, and both feed change stamps. PreparerNouveauFichier gives a new
 * base its default content, and the destructor unhooks the base before freeing its tables.
 */
#include "model/KOVABase.h"
#include "model/livres/ExercicesClos.h"
#include "model/livres/GardesEcrans.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/SuiviTables.h"
#include "model/NotesLivres.h"
#include "model/PrixFacture.h"

// Headers of the table classes plugged into the registry go here.
#include "model/AuditPaiement.h"
#include "model/CoffretCadeau.h"
#include "model/Commission.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Compteur.h"
#include "model/Courrier.h"
#include "model/Depense.h"
#include "model/Devise.h"
#include "model/Evenement.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Fermeture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/FraisGeneraux.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/Mail.h"
#include "model/ModeleComptable.h"
#include "model/ModeleExportICS.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/NuitsValideesGardees.h"
#include "model/Observation.h"
#include "model/OccupationSejour.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Periode.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/RelationVente4999.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Rubrique.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/TransactionSaisie.h"
#include "model/livres/PreparationLivres.h"
#include "model/livres/SoldesExercice.h"

// --- a table whose records are not decoded yet -------------------------------------

bool TTableAVenir::LireFlux(TFlux& Flux, int32_t& Nombre) {
  // An empty table passes, so a file that holds this table without records can still be read.
  if (!TTableArticle::LireFlux(Flux, Nombre)) return false;
  // Records that nobody here can decode: refuse the file rather than read
  // the following tables from the middle of them.
  return Nombre == 0;
}

// --- the registry ------------------------------------------------------------------

bool TInscriptionTable::LueDans(const TVersionFichier& V) const {
  if (V < LueDepuis) return false;
  if (Ancienne && LueAvant != TVersionFichier{} && !(V < LueAvant)) return false;
  return true;
}

namespace {

// The constructor is chosen at compile time. A class that takes the ownership flag gets true, so
// the table owns its records; a class without that parameter gets the base alone. This lets one
// registry macro serve both kinds.
template <typename T>
void CreerTable(TKOVABase& Base, std::unique_ptr<T>& Champ) {
  if constexpr (std::is_constructible_v<T, TComposant*, bool>)
    Champ = std::make_unique<T>(&Base, true);
  else
    Champ = std::make_unique<T>(&Base);
}

// Stands for an open bound on either side: as a start it excludes no file, and as an end LueDans
// ignores it.
constexpr TVersionFichier Aucune{};

struct TPresence {
  TVersionFichier Depuis;
  TVersionFichier Avant;
  bool Ancienne;
};
constexpr TPresence Toujours() { return {Aucune, Aucune, false}; }
// A table added to the format at that version. It has no upper bound and is not legacy, so it is
// always among the tables to write, even when the base was read from an older file without it.
constexpr TPresence Depuis(int32_t a, int32_t b, int32_t c, int32_t d) { return {{a, b, c, d}, Aucune, false}; }
// A legacy table: read only from files of version De (0.0.0.0: any) to below
// Avant, converted after reading, never written.
constexpr TPresence Ancienne(TVersionFichier De, TVersionFichier Avant) { return {De, Avant, true}; }

// The names a table's records hold, as the bits of TInscriptionTable::References.
template <class... R>
constexpr uint8_t Refere(R... References) {
  // Each name sets the bit of its enumerator, so Refere(Compte, TVA) gives (1 << Compte) | (1 <<
  // TVA), and an empty list gives 0. The result is eight bits wide: an enumerator of 8 or more
  // would be lost in the cast.
  return static_cast<uint8_t>((0u | ... | (1u << static_cast<unsigned>(References))));
}

// clang-format off
#define TABLE(Champ, Presence, ...)                                            \
  TInscriptionTable {                                                          \
    #Champ, [](TKOVABase& B) -> TTableArticle* { return B.Champ.get(); },      \
    [](TKOVABase& B) { CreerTable(B, B.Champ); },                              \
    [](TKOVABase& B) { B.Champ.reset(); },                                     \
    (Presence).Depuis, (Presence).Avant, (Presence).Ancienne,                  \
    Refere(__VA_ARGS__)                                                        \
  }
// clang-format on

}  // namespace

// Every stored table, in the order of the data file. One line per table:
// its field, the versions whose files hold it, and the records of other
// tables that its records name: accounts (Compte), VAT rates (TVA), means
// of payment (NaturePaiement), fiscal years (Exercice), tourist-tax
// settings (Tarif). Plugging a table class in does not change its line (see
// KOVABase.h).
const std::vector<TInscriptionTable>& TKOVABase::Registre() {
  using enum TReference;
  // Built once, at the first call, and shared by all bases: the entries hold functions that take
  // the base, never a pointer to a table. Moving a line moves the table's place in the file and
  // breaks the reading of existing files. The order does not follow the links between records:
  // TableRelationCompteBilan comes before TableCompte, so the accounts it names are not read yet
  // when its turn comes.
  static const std::vector<TInscriptionTable> registre{
      TABLE(TableDevise, Depuis(4, 9, 6, 0)),
      TABLE(TableChannel, Depuis(4, 9, 7, 0)),
      TABLE(TableRubriqueBilan, Toujours()),
      TABLE(TableRelationCompteBilan, Toujours(), Compte),
      TABLE(TableRubriqueResultat, Toujours()),
      TABLE(TableRelationCompteResultat, Toujours(), Compte),
      TABLE(TableAmortissementRelation, Toujours(), Exercice),
      TABLE(TableCompteBancaire, Toujours(), Compte),
      TABLE(TableClasseCompte, Toujours()),
      TABLE(TableExercice, Toujours()),
      TABLE(TableJournaux, Toujours()),
      TABLE(TableLibelleMouvement4990, Ancienne({0, 0, 0, 0}, {4, 9, 9, 0})),
      TABLE(TableMouvementCompte, Toujours(), Compte, NaturePaiement, Exercice),
      TABLE(TableEvenement, Toujours()),
      TABLE(TableFermeture, Toujours()),
      TABLE(TableStatutHote, Toujours()),
      TABLE(TablePays, Toujours()),
      TABLE(TableVille, Toujours()),
      TABLE(TableProvenance, Toujours()),
      TABLE(TableSociete, Toujours()),
      TABLE(TableGenreContact4999, Ancienne({0, 0, 0, 0}, {5, 0, 0, 0})),
      TABLE(TableNaturePaiement, Toujours()),
      TABLE(TableFraisGeneraux, Toujours()),
      TABLE(TableTaxeSejourForfaitaire, Toujours()),
      TABLE(TableTaxeSejourPourcentage, Depuis(5, 1, 4, 0)),
      TABLE(TableTarifTaxeSejourPourcentage, Depuis(5, 1, 4, 0), Compte),
      TABLE(TableTVA, Toujours(), Compte),
      TABLE(TableRelationCompteTVA, Toujours(), Compte, TVA),
      TABLE(TableCompte, Toujours()),
      TABLE(TableRelationCompteCompte, Depuis(4, 9, 9, 0), Compte),
      TABLE(TableModeleComptable, Toujours()),
      TABLE(TableComposantModele, Toujours(), Compte),
      TABLE(TableGenreHebergement, Toujours()),
      TABLE(TableTarifParPersonne, Toujours()),
      TABLE(TableSaison, Toujours()),
      TABLE(TableObservation, Toujours()),
      TABLE(TablePeriode, Toujours()),
      TABLE(TableCommissionFrais, Toujours()),
      TABLE(TableReleveTVA, Toujours()),
      TABLE(TableReleveBancaire, Toujours()),
      TABLE(TableModeleExportICS, Depuis(4, 9, 7, 0)),
      TABLE(TablePrestation, Toujours()),
      TABLE(TableTarifPrestation, Toujours(), Compte),
      TABLE(TableComposantTarifPrestation, Toujours(), Compte, TVA, Tarif),
      TABLE(TableTarifTaxeSejourForfaitaire, Toujours(), Compte),
      TABLE(TableCompteur, Toujours()),
      TABLE(TableTarifCompteur, Toujours(), Compte),
      TABLE(TableComposantTarifCompteur, Toujours(), Compte, TVA, Tarif),
      TABLE(TableDepense, Toujours(), Compte, NaturePaiement, Exercice),
      TABLE(TableTarifDepense, Toujours(), Compte),
      TABLE(TableComposantTarifDepense, Toujours(), Compte, TVA, Tarif),
      TABLE(TableSupplementRepas4999, Ancienne({0, 0, 0, 0}, {5, 0, 0, 0})),
      TABLE(TableForfaitSejour, Toujours()),
      TABLE(TableTarifForfaitSejour, Toujours(), Compte),
      TABLE(TableComposantTarifForfaitSejour, Toujours(), Compte, TVA, Tarif),
      TABLE(TableForfaitPrestation, Toujours()),
      TABLE(TableTarifForfaitPrestation, Toujours(), Compte),
      TABLE(TableComposantTarifForfaitPrestation, Toujours(), Compte, TVA, Tarif),
      TABLE(TableSupplement, Toujours()),
      TABLE(TableTarifSupplement, Toujours(), Compte),
      TABLE(TableComposantTarifSupplement, Toujours(), Compte, TVA, Tarif),
      TABLE(TableRepas, Toujours()),
      TABLE(TableTarifRepas, Toujours(), Compte),
      TABLE(TableComposantTarifRepas, Toujours(), Compte, TVA, Tarif),
      TABLE(TableHebergement, Toujours()),
      TABLE(TableTarifHebergement, Toujours(), Compte),
      TABLE(TableComposantTarifHebergement, Toujours(), Compte, TVA, Tarif),
      TABLE(TableTarifLitSupp, Toujours(), Compte),
      TABLE(TableComposantTarifLitSupp, Toujours(), Compte, TVA, Tarif),
      TABLE(TablePartenaireCFR, Toujours(), Compte, NaturePaiement),
      TABLE(TableCoffretCadeau, Toujours()),
      TABLE(TablePartenaireRMS, Toujours(), Compte, NaturePaiement),
      TABLE(TableProduitPartenaire, Toujours()),
      TABLE(TableHote, Toujours(), Compte),
      TABLE(TableSejour, Toujours()),
      TABLE(TableOccupationSejour, Depuis(5, 1, 4, 0)),
      TABLE(TableRelationSejourForfait, Toujours()),
      TABLE(TableMail, Toujours()),
      TABLE(TableVente, Toujours(), Compte, Exercice),
      TABLE(TableSupplementFacture4999, Ancienne({0, 0, 0, 0}, {5, 0, 0, 0})),
      TABLE(TableSupplementCompteur, Toujours()),
      TABLE(TableRelationVenteSupplement4999, Ancienne({0, 0, 0, 0}, {5, 0, 0, 0})),
      TABLE(TableRelationVenteRepas4999, Ancienne({0, 0, 0, 0}, {5, 0, 0, 0})),
      TABLE(TableSupplementRepas, Depuis(5, 0, 0, 0)),
      TABLE(TableRelationFactureRepas, Depuis(5, 0, 0, 0)),
      TABLE(TableSupplementFacture, Depuis(5, 0, 0, 0)),
      TABLE(TableRelationFactureSupplement, Depuis(5, 0, 0, 0)),
      TABLE(TableSupplementPrestation, Depuis(5, 0, 0, 0)),
      TABLE(TableRelationFacturePrestation, Depuis(5, 0, 0, 0)),
      TABLE(TableSupplementPrestation4999, Ancienne({4, 9, 7, 0}, {5, 0, 0, 0})),
      TABLE(TableRelationVentePrestation4999, Ancienne({4, 9, 7, 0}, {5, 0, 0, 0})),
      TABLE(TableFacture, Depuis(5, 0, 0, 0)),
      TABLE(TableFactureAvoir, Depuis(5, 0, 1, 0)),
      TABLE(TableSupplementEx, Toujours()),
      TABLE(TableTarifSupplementEx, Toujours(), Compte),
      TABLE(TableComposantTarifSupplementEx, Toujours(), Compte, TVA, Tarif),
      TABLE(TableRelationFactureSuppEx, Depuis(5, 0, 0, 0)),
      TABLE(TableSupplementTaxeForfaitaire, Toujours(), Tarif),
      TABLE(TableSupplementTaxePourcentage, Depuis(5, 1, 4, 0), Tarif),
      TABLE(TableCommissionNature, Depuis(5, 0, 0, 0), NaturePaiement),
      TABLE(TablePaiement, Toujours(), Compte, NaturePaiement),
      TABLE(TableAuditPaiement, Depuis(5, 1, 1, 0)),
      TABLE(TableRelationVentePartenaire, Toujours()),
      TABLE(TableRelationVenteCoffret4999, Ancienne({0, 0, 0, 0}, {5, 0, 0, 0})),
      TABLE(TableRelationFactureCoffret, Depuis(5, 0, 0, 0)),
      TABLE(TableCourrierModele, Toujours()),
      TABLE(TableCourrierBase, Toujours()),
  };
  return registre;
}

#undef TABLE

// --- life ----------------------------------------------------------------------------

namespace {
// The stored tables of the living bases, each with its base. A table is
// looked up by its address alone: a display table may outlive the base that
// owned it, so its owner is never read.
std::unordered_map<const TTableArticle*, TKOVABase*>& TablesSuiviesKOVABase() {
  // The constructor of a base adds its tables and the destructor erases them. An entry that
  // outlived its base would be dangerous: a later table created at the same address would be taken
  // for a stored one, and its changes charged to a base that is gone.
  static std::unordered_map<const TTableArticle*, TKOVABase*> tables;
  return tables;
}

// A record added to, taken out of or re-keyed in one of a base's stored
// tables moves its pricing stamp.
void SuivreTableKOVABase(const TTableArticle& Table, const TKOVAArticle* Article) {
  const auto& tables = TablesSuiviesKOVABase();
  // A table that is not in the map, such as a display table, belongs to no base's stored data and
  // is passed over. For the others the input transaction is told first, then the pricing stamp is
  // moved.
  if (const auto i = tables.find(&Table); i != tables.end()) {
    TTransactionSaisie::AvantEcriture(*i->second, Table, Article);
    NoterChangementPrixTable(*i->second, Table, Article);
  }
}
}  // namespace

// The order matters. The tables must all exist before LierTables, which dereferences them, and
// before the tracking list is built from their addresses. The default dates come from the creation
// year: for 2024 the last year is 2063, forty years counting both ends, and the period is the year
// 2024.
TKOVABase::TKOVABase(TComposant* AOwner) : TBase(AOwner) {
  FGenre = ComposantBaseDonnees;
  const int annee = AnneeCreation();
  DerniereAnnee = annee + 39;
  DebutPeriode = PremierJourAnnee(annee);
  FinPeriode = DernierJourAnnee(annee);
  SurModifie = [this](TBase* Sender, bool Structure) { SurModification(Sender, Structure); };
  for (const TInscriptionTable& t : Registre()) t.Creer(*this);
  // This plain table is not in the registry, so it is neither tracked nor listed for reading or
  // writing.
  TableArticle = std::make_unique<TTableArticle>(this, true);
  LierTables();
  // Every change of a stored table moves the pricing stamp.
  for (const TInscriptionTable& t : Registre())
    if (const TTableArticle* table = t.Table(*this)) TablesSuivies.emplace_back(table, ::NoteTable(t.Nom));
  // Sorted by address because TableSuivieKOVABase searches by halves. The write counters match
  // this list by position, so they are sized after the sort, and the list must not be reordered or
  // extended on its own afterwards.
  std::sort(TablesSuivies.begin(), TablesSuivies.end());
  EcrituresTablesSuivies.assign(TablesSuivies.size(), 0);
  for (const auto& [t, note] : TablesSuivies) TablesSuiviesKOVABase()[t] = this;
  // Each new base installs the same function again. One is enough for all of them, since it finds
  // the base concerned through the shared map.
  InstallerSuiviTables(SuivreTableKOVABase);
  InstallerTransactionsSaisie();
}

namespace {
// lower_bound stops at the first address that is not below the one sought, which may be another
// table's; the equality test turns that case into end(). The callers compare the result with end()
// before they use it.
auto TableSuivieKOVABase(const std::vector<std::pair<const TTableArticle*, const TNoteTable*>>& Tables,
                         const TTableArticle* Table) {
  const auto it = std::lower_bound(Tables.begin(), Tables.end(), Table,
                                   [](const auto& A, const TTableArticle* T) { return A.first < T; });
  return it != Tables.end() && it->first == Table ? it : Tables.end();
}
}  // namespace

bool TKOVABase::EstTableSuivie(const TTableArticle* Table) const {
  return TableSuivieKOVABase(TablesSuivies, Table) != TablesSuivies.end();
}

// A table that is not tracked gives 0, just as a tracked one without any write does;
// EstTableSuivie tells the two apart. The distance from the start of the sorted list is the
// counter's index.
uint64_t TKOVABase::EcrituresTable(const TTableArticle* Table) const {
  const auto it = TableSuivieKOVABase(TablesSuivies, Table);
  return it != TablesSuivies.end() ? EcrituresTablesSuivies[static_cast<size_t>(it - TablesSuivies.begin())] : 0;
}

// A write to a table outside the list is ignored without a word.
void TKOVABase::NoterEcritureTable(const TTableArticle* Table) {
  if (const auto it = TableSuivieKOVABase(TablesSuivies, Table); it != TablesSuivies.end())
    ++EcrituresTablesSuivies[static_cast<size_t>(it - TablesSuivies.begin())];
}

const TNoteTable* TKOVABase::NoteTable(const TTableArticle* Table) const {
  const auto it = TableSuivieKOVABase(TablesSuivies, Table);
  return it != TablesSuivies.end() ? it->second : nullptr;
}

// Legacy tables are included as long as they exist, unlike in ListerTables for writing, which
// leaves them out.
std::vector<TTableArticle*> TKOVABase::TablesStockees() {
  std::vector<TTableArticle*> tables;
  for (const TInscriptionTable& t : Registre())
    if (TTableArticle* table = t.Table(*this)) tables.push_back(table);
  return tables;
}

// The links are plain pointers that own nothing, and the tables are dereferenced without a test,
// so every one of them must have been created before. Replacing a table object later would leave
// its partner pointing at the old one, unless the links are made again.
void TKOVABase::LierTables() {
  // Each composed-tariff table (accommodation, extra bed, meals, supplements,
  // extended supplements, services, service packages, stay packages,
  // expenses, counters) receives its component table, and the component
  // table its tariff table; the meal and supplement catalogues receive their
  // tariff table; each of the two tourist-tax tables receives its table of
  // dated rates.
  auto lier = [](TTableTarifCompose& Tarifs, TTableComposantTarif& Composants) {
    Tarifs.TableComposant = &Composants;
    Composants.TableTarif = &Tarifs;
  };
  lier(*TableTarifHebergement, *TableComposantTarifHebergement);
  lier(*TableTarifLitSupp, *TableComposantTarifLitSupp);
  lier(*TableTarifRepas, *TableComposantTarifRepas);
  lier(*TableTarifSupplement, *TableComposantTarifSupplement);
  lier(*TableTarifSupplementEx, *TableComposantTarifSupplementEx);
  lier(*TableTarifPrestation, *TableComposantTarifPrestation);
  lier(*TableTarifForfaitPrestation, *TableComposantTarifForfaitPrestation);
  lier(*TableTarifForfaitSejour, *TableComposantTarifForfaitSejour);
  lier(*TableTarifDepense, *TableComposantTarifDepense);
  lier(*TableTarifCompteur, *TableComposantTarifCompteur);
  // These two links go one way: the catalogue learns its tariff table, which gets nothing back
  // here.
  TableRepas->TableTarif = TableTarifRepas.get();
  TableSupplement->TableTarif = TableTarifSupplement.get();
  auto lierTaxes = [](TTableTaxeSejour& Taxes, TTableTarifTaxeSejour& Tarifs) {
    Taxes.TableTarif = &Tarifs;
    Tarifs.TableTaxe = &Taxes;
  };
  lierTaxes(*TableTaxeSejourForfaitaire, *TableTarifTaxeSejourForfaitaire);
  lierTaxes(*TableTaxeSejourPourcentage, *TableTarifTaxeSejourPourcentage);
}

// Everything that could still reach the base is detached first: the input transaction, the kept
// data, the shared map and the modification callback. Only then are the tables freed, so that
// whatever their release sets off is no longer noted against a base half destroyed.
TKOVABase::~TKOVABase() {
  TTransactionSaisie::OublierBase(*this);
  OublierGardes(*this);
  for (const auto& [t, note] : TablesSuivies) TablesSuiviesKOVABase().erase(t);
  // The callback captured this base; cleared here, it cannot run SurModification while the members
  // are going.
  SurModifie = nullptr;
  std::vector<TTableArticle*> tables;
  // The writing list leaves out the legacy tables, as the loop below does, so the progress total
  // equals the number of steps taken.
  ListerTables(tables, false);
  TPatienceGuard patience("Fermeture en cours", static_cast<int>(tables.size()));
  for (const TInscriptionTable& t : Registre()) {
    if (t.Ancienne) continue;
    t.Liberer(*this);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  // The legacy tables and the plain table go with the other members.
}

// --- versions, dates and settings ------------------------------------------------------------

bool TKOVABase::EstVersionAnterieure(int Majeur, int Mineur, int Revision, int Construction) const {
  return Version < TVersionFichier{Majeur, Mineur, Revision, Construction};
}

// Keeps the year and the two limits worked out from the creation date, and works them out again
// only when that date differs from the one last used. Code that changes DateCreation thus has
// nothing to reset. A base created in 2024 runs from the first day of 2024 to the last day of
// 2063.
void TKOVABase::LireAnneeCreation() const {
  if (DateCreation == CreationLue) return;
  AnneeCreationLue = AnneeDe(JourDe(DateCreation));
  PremierJourLu = PremierJourAnnee(AnneeCreationLue);
  DernierJourLu = DernierJourAnnee(AnneeCreationLue + 39);
  CreationLue = DateCreation;
}

int TKOVABase::AnneeCreation() const {
  LireAnneeCreation();
  return AnneeCreationLue;
}

TJour TKOVABase::PremierJour() const {
  LireAnneeCreation();
  return PremierJourLu;
}

TJour TKOVABase::DernierJour() const {
  LireAnneeCreation();
  return DernierJourLu;
}

// Neither this setter nor SetFinPeriode calls SetModifie: choosing another period does not mark
// the base as changed, whereas the settings below do. The order of the two dates is not checked
// either.
void TKOVABase::SetDebutPeriode(TJour Jour) {
  if (Jour != DebutPeriode) DebutPeriode = Jour;
}

void TKOVABase::SetFinPeriode(TJour Jour) {
  if (Jour != FinPeriode) FinPeriode = Jour;
}

// The deposit is either a rate or a fixed amount: setting one puts the other at 0. A value of zero
// or less is ignored, so these two setters can switch between the forms but cannot clear both.
void TKOVABase::SetTauxAcompte(int32_t Taux) {
  if (Taux <= 0) return;
  AcompteFixe = 0;
  TauxAcompte = Taux;
  SetModifie(false);
}

void TKOVABase::SetAcompteFixe(int32_t Montant) {
  if (Montant <= 0) return;
  TauxAcompte = 0;
  AcompteFixe = Montant;
  SetModifie(false);
}

// Only on or off counts: going from 1 to 2 is no change, answers true and keeps the 1. A real
// switch is refused with a message as soon as one fiscal year is closed, and the old value stays.
bool TKOVABase::SetReleveTVA(uint8_t Valeur) {
  if ((Valeur != 0) == (ReleveTVA != 0)) return true;
  // A closed year's closing entry carried the result the option gave then.
  const std::vector<const TExercice*> clos = ExercicesClos(*this);
  if (!clos.empty()) {
    std::string noms;
    // The separator goes before each label but the first, giving "A, B, C" for three closed years.
    for (const TExercice* e : clos) noms += (noms.empty() ? "" : ", ") + e->Libelle;
    AfficherErreur(std::string("Modification impossible.\r\nLa gestion des TVA changerait le résultat des exercices clos, "
                               "que leur écriture de clôture a reporté : ") +
                   noms + ".");
    return false;
  }
  ReleveTVA = Valeur;
  SetModifie(false);
  return true;
}

// An unchanged number returns early, so confirming a form without touching it does not mark the
// base as modified.
void TKOVABase::SetPremierNumeroFacture(int32_t Numero) {
  if (Numero == PremierNumeroFacture) return;
  PremierNumeroFacture = Numero;
  SetModifie(false);
}

// Notes a tariff change precisely, so that the SurModification that follows need not assume that
// everything moved. The night stamp moves only when Nuits is set, and the stamp
// EstampilleChangementsPassation is left alone. With an Id of 0 or less, no function to find the
// invoices is handed on.
void TKOVABase::NoterChangementTarifs(void (*Factures)(const TKOVABase&, int32_t, std::vector<int32_t>&), int32_t Id,
                                      bool Nuits) {
  ++EstampilleChangementsPrix;
  ++EstampilleChangementsLivres;
  if (Nuits) ++EstampilleChangementsNuits;
  // Serves for one notification only: the next SurModification reads it and clears it. It must
  // therefore be set before the change is announced, or the announcement would move all the
  // stamps.
  ChangementPrixNote = true;
  SoldesExercices().NoterTarifs(Id > 0 ? Factures : nullptr, Id);
}

// A change that nobody noted beforehand may have touched anything, so all the stamps move, with a
// count of such changes. A noted one moves only the books' stamp here, its other stamps having
// been moved when it was noted.
void TKOVABase::SurModification(TBase*, bool) {
  ++EstampilleChangementsLivres;
  if (!ChangementPrixNote) {
    ++EstampilleChangementsPrix;
    ++EstampilleChangementsPassation;
    ++EstampilleChangementsNuits;
    ++EstampilleChangementsNonNotes;
  }
  ChangementPrixNote = false;
  // While a modification is already pending, the time of the first one is kept; the stamps above
  // have moved all the same, which is why this test comes after them.
  if (ModificationEnAttente) return;
  const TDateHeure maintenant = Maintenant();
  // Taking the day away from the moment leaves the time of day alone.
  HeureModification = maintenant - JourDe(maintenant);
  ModificationEnAttente = 1;
}

// Made at the first call and kept by the base, as are the objects of the two accessors below.
// NoterChangementTarifs goes through SoldesExercices, so a tariff change creates that object if
// nothing had asked for it yet.
TNuitsValideesGardees& TKOVABase::NuitsValideesGardees() {
  if (!FNuitsValideesGardees) FNuitsValideesGardees = std::make_unique<TNuitsValideesGardees>(*this);
  return *FNuitsValideesGardees;
}

TSoldesExercices& TKOVABase::SoldesExercices() {
  if (!FSoldesExercices) FSoldesExercices = std::make_unique<TSoldesExercices>(*this);
  return *FSoldesExercices;
}

TPreparationLivres& TKOVABase::PreparationLivres() {
  if (!FPreparationLivres) FPreparationLivres = std::make_unique<TPreparationLivres>(*this);
  return *FPreparationLivres;
}

// --- current items -----------------------------------------------------------------------

TExercice* TKOVABase::ExerciceCourant() { return TableExercice->ExerciceCourant(); }

TClasseCompte* TKOVABase::ClasseCompteCourante() { return TableClasseCompte->ClasseSelectionnee(); }

bool TKOVABase::AvecTaxeSejour() const { return TableHebergement->AvecTaxeSejour(); }

TCompteBancaire* TKOVABase::CompteBancaireDefaut() const { return TableCompteBancaire->CompteBancaireParDefaut(); }

// Asking can change the selection: when no bank account is selected, the default one is selected
// first. Without a default account the selection stays empty.
TCompteBancaire* TKOVABase::CompteBancaireCourant() {
  if (TableCompteBancaire->NombreSelectionnes() == 0)
    if (const TCompteBancaire* c = CompteBancaireDefaut()) TableCompteBancaire->Selectionner(c->Id);
  return TableCompteBancaire->CompteBancaireSelectionne(0);
}

TReleveBancaire* TKOVABase::ReleveBancaireCourant() { return TableReleveBancaire->ReleveCourant(); }

TDevise* TKOVABase::DeviseCourante() const { return TableDevise->ChercherParId(IdDevise); }

// The text is always overwritten: it becomes empty when no currency has the base's IdDevise.
void TKOVABase::SymboleDevise(std::string& Symbole) const {
  const TDevise* d = DeviseCourante();
  Symbole = d ? d->Symbole : std::string();
}

// Null asks for the currency of Id 1, and an empty table receives the default currencies first.
// Neither branch calls SetModifie, so marking the base as changed is left to the caller.
void TKOVABase::SetDeviseCourante(const TDevise* Devise) {
  if (Devise) {
    IdDevise = Devise->Id;
    return;
  }
  if (TableDevise->Nombre() == 0) TableDevise->CreerDevisesParDefaut();
  IdDevise = 1;
}

// --- lists of tables ---------------------------------------------------------------------

void TKOVABase::ListerTables(std::vector<TTableArticle*>& Liste, bool EnLecture) {
  Liste.clear();
  for (const TInscriptionTable& t : Registre()) {
    TTableArticle* table = t.Table(*this);
    if (!table) continue;  // a legacy table already freed
    if (EnLecture ? t.LueDans(Version) : !t.Ancienne) Liste.push_back(table);
  }
}

// Walks the ten composed-tariff tables that LierTables pairs with their components, in this fixed
// order. The first walk that answers true ends the search, and the remaining tables are not
// visited. The two tables of tourist-tax rates are not part of it.
bool TKOVABase::ParcourirTarifs(void* Param, TFonctionParcours Fonction, void* Contexte) {
  TTableArticle* tables[] = {
      TableTarifDepense.get(),       TableTarifSupplement.get(),        TableTarifRepas.get(),
      TableTarifForfaitSejour.get(), TableTarifForfaitPrestation.get(), TableTarifHebergement.get(),
      TableTarifLitSupp.get(),       TableTarifCompteur.get(),          TableTarifPrestation.get(),
      TableTarifSupplementEx.get()};
  for (TTableArticle* t : tables)
    if (t && t->Parcourir(Param, -1, Fonction, Contexte)) return true;
  return false;
}

// --- a new file -------------------------------------------------------------------------------

namespace {

// The default content of a new base, in the order the lists depend on each
// other (the fiscal years before the accounts, the accounts before the
// journals, ...). Each step is the default-list operation of the table that
// owns the list.
struct TEtapeContenu {
  const char* Quoi;
  // A plain function pointer, so a step can capture nothing and must reach its table through the
  // base it is given.
  void (*Remplir)(TKOVABase& Base);
};

// A step may rely on what those above it created, so a new one goes below everything it uses. The
// bank account, for example, comes before its monthly statements, which are made for account 1,
// and the chart of accounts comes before the accounts are assigned to the tariffs.
const TEtapeContenu EtapesContenuDefaut[] = {
    {"devises", [](TKOVABase& B) { B.TableDevise->CreerDevisesParDefaut(); }},
    {"exercices de la première année à l'année en cours",
     [](TKOVABase& B) { B.TableExercice->CreerExercicesParDefaut(); }},
    {"rubriques du bilan", [](TKOVABase& B) { B.TableRubriqueBilan->CreerRubriquesParDefaut(); }},
    {"rubriques du compte de résultat", [](TKOVABase& B) { B.TableRubriqueResultat->CreerRubriquesParDefaut(); }},
    {"plan comptable", [](TKOVABase& B) { B.TableCompte->CreerPlanComptableParDefaut(); }},
    {"comptes de produits par défaut des tables de tarifs",
     [](TKOVABase& B) { B.TableCompte->AffecterComptesAuxTarifs(); }},
    {"relations entre comptes", [](TKOVABase& B) { B.TableRelationCompteCompte->CreerLiensParDefaut(); }},
    {"classes de comptes", [](TKOVABase& B) { B.TableClasseCompte->CreerClassesParDefaut(); }},
    {"relations du bilan", [](TKOVABase& B) { B.TableRelationCompteBilan->CreerLiensParDefaut(); }},
    {"relations du compte de résultat", [](TKOVABase& B) { B.TableRelationCompteResultat->CreerLiensParDefaut(); }},
    {"journaux", [](TKOVABase& B) { B.TableJournaux->CreerJournauxParDefaut(); }},
    {"compte bancaire", [](TKOVABase& B) { B.TableCompteBancaire->CreerCompteParDefaut(); }},
    {"relevés mensuels du compte bancaire 1", [](TKOVABase& B) { B.TableReleveBancaire->CreerRelevesMensuels(1); }},
    {"modèle d'export \"Export vers Booking\"", [](TKOVABase& B) { B.TableModeleExportICS->AjouterModeleParDefaut(); }},
    {"taux de TVA", [](TKOVABase& B) { B.TableTVA->CreerTVAParDefaut(); }},
    {"relations entre comptes et TVA", [](TKOVABase& B) { B.TableRelationCompteTVA->CreerLiensParDefaut(); }},
    {"statuts des hôtes", [](TKOVABase& B) { B.TableStatutHote->CreerStatutsParDefaut(); }},
    {"frais", [](TKOVABase& B) { B.TableFraisGeneraux->CreerFraisDefaut(); }},
    {"natures de paiement", [](TKOVABase& B) { B.TableNaturePaiement->CreerNaturesParDefaut(); }},
    {"genres d'hébergement", [](TKOVABase& B) { B.TableGenreHebergement->CreerGenresParDefaut(); }},
    {"tarifs par personne", [](TKOVABase& B) { B.TableTarifParPersonne->CreerNiveauDefaut(); }},
    {"provenances", [](TKOVABase& B) { B.TableProvenance->CreerProvenancesParDefaut(); }},
    {"saisons", [](TKOVABase& B) { B.TableSaison->CreerSaisonDefaut(); }},
    {"périodes", [](TKOVABase& B) { B.TablePeriode->CreerPeriodeDefaut(); }},
    {"observations", [](TKOVABase& B) { B.TableObservation->CreerObservationsParDefaut(); }},
    {"villes", [](TKOVABase& B) { B.TableVille->CreerVillesParDefaut(); }},
    {"pays", [](TKOVABase& B) { B.TablePays->CreerPaysParDefaut(); }},
    {"repas", [](TKOVABase& B) { B.TableRepas->CreerRepasDefaut(); }},
    {"modèle comptable", [](TKOVABase& B) { B.TableModeleComptable->CreerModeleParDefaut(); }},
    {"compteurs", [](TKOVABase& B) { B.TableCompteur->CreerCompteurDefaut(); }},
    {"relevés de TVA", [](TKOVABase& B) { B.TableReleveTVA->CreerRelevesParDefaut(); }},
};

}  // namespace

// Meant for a base just constructed: nothing is emptied first. On a base already filled, the
// defaults would come on top of what is there; the journals, for instance, would be added again
// under numbered names such as "Achats01".
void TKOVABase::PreparerNouveauFichier() {
  TPatienceGuard patience("Préparation en cours", 0);
  GenererTableSubstitution(BlocCle);
  for (const TEtapeContenu& e : EtapesContenuDefaut)
    if (e.Remplir) e.Remplir(*this);
}

// --- the owning base ----------------------------------------------------------------------

TKOVABase* KOVABaseProprietaire(const TComposant* Composant) {
  // The search starts at the owner, so a base passed in is not its own answer. The first base met
  // on the way up settles it: if it is not a database base the result is null, even if one stands
  // higher. That test is also what the static_cast relies on.
  for (TComposant* o = Composant ? Composant->Owner : nullptr; o; o = o->Owner)
    if (o->EstUneBase()) return o->EstUneBaseDonnees() ? static_cast<TKOVABase*>(o) : nullptr;
  return nullptr;
}

// A component without an owning base answers false, and is thus treated as having the current
// layout.
bool VersionLueAnterieure(const TComposant* Composant, int Majeur, int Mineur, int Revision, int Construction) {
  const TKOVABase* b = KOVABaseProprietaire(Composant);
  return b && b->EstVersionAnterieure(Majeur, Mineur, Revision, Construction);
}

#include "model/NotesLivres.h"

#include <cstring>

#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"

namespace {

using TGenreNotes = TSoldesExercices::TGenreDocument;

template <class T>
const T& EnrNotes(const TKOVAArticle* A) {
  return static_cast<const T&>(*A);
}

// The invoice of a stay.
int32_t FactureDuSejourNotes(const TKOVABase& B, int32_t IdSejour) {
  const auto* s = static_cast<const TSejour*>(B.TableSejour->ArticleParId(IdSejour));
  return s ? s->IdFacture() : 0;
}

// --- the Ids reached ------------------------------------------------------------------------------

int32_t IdPropreNotes(const TKOVABase&, const TKOVAArticle* A) { return A ? A->Id : 0; }
int32_t TousNotes(const TKOVABase&, const TKOVAArticle*) { return 0; }

int32_t FactureSejourNotes(const TKOVABase&, const TKOVAArticle* A) { return A ? EnrNotes<TSejour>(A).IdFacture() : 0; }
template <class T>
int32_t FactureParSejourNotes(const TKOVABase& B, const TKOVAArticle* A) {
  return A ? FactureDuSejourNotes(B, EnrNotes<T>(A).IdSejour()) : 0;
}
int32_t FactureLigneNotes(const TKOVABase&, const TKOVAArticle* A) {
  return A ? EnrNotes<TRelationFactureRessource>(A).IdFacture() : 0;
}
int32_t FactureJourLigneNotes(const TKOVABase&, const TKOVAArticle* A) {
  const TRelationFactureRessource* l = A ? EnrNotes<TSupplementRelation>(A).Ligne() : nullptr;
  return l ? l->IdFacture() : 0;
}
int32_t FactureSuppExNotes(const TKOVABase&, const TKOVAArticle* A) {
  return A ? EnrNotes<TRelationFactureSuppEx>(A).IdFacture() : 0;
}
int32_t FactureCoffretNotes(const TKOVABase&, const TKOVAArticle* A) {
  return A ? EnrNotes<TRelationFactureCoffret>(A).IdFacture() : 0;
}
int32_t VenteCoffretNotes(const TKOVABase&, const TKOVAArticle* A) {
  return A ? EnrNotes<TRelationFactureCoffret>(A).IdVente : 0;
}

template <class T>
int32_t VenteDeNotes(const TKOVABase&, const TKOVAArticle* A) {
  return A ? EnrNotes<T>(A).IdVente() : 0;
}

// The unit whose nights or extra beds a tariff prices, the meal or
// supplement a tariff prices; and the same for one of their components.
int32_t ElementTarifNotes(const TKOVABase&, const TKOVAArticle* A) {
  return A ? EnrNotes<TTarifCompose>(A).IdElement() : 0;
}
int32_t ElementComposantNotes(const TTableArticle& TableTarifs, const TKOVAArticle* A) {
  const auto* t =
      A ? static_cast<const TTarifCompose*>(TableTarifs.ArticleParId(EnrNotes<TComposantTarif>(A).IdTarif())) : nullptr;
  return t ? t->IdElement() : 0;
}
int32_t HebergementComposantNuitNotes(const TKOVABase& B, const TKOVAArticle* A) {
  return ElementComposantNotes(*B.TableTarifHebergement, A);
}
int32_t HebergementComposantLitSuppNotes(const TKOVABase& B, const TKOVAArticle* A) {
  return ElementComposantNotes(*B.TableTarifLitSupp, A);
}

int32_t ArticleComposantRepasNotes(const TKOVABase& B, const TKOVAArticle* A) {
  return ElementComposantNotes(*B.TableTarifRepas, A);
}
int32_t ArticleComposantSupplementNotes(const TKOVABase& B, const TKOVAArticle* A) {
  return ElementComposantNotes(*B.TableTarifSupplement, A);
}
const TTableArticle* LignesRepasNotes(const TKOVABase& B) { return B.TableRelationFactureRepas.get(); }
const TTableArticle* LignesSupplementsNotes(const TKOVABase& B) { return B.TableRelationFactureSupplement.get(); }

constexpr TNoteTable RienNotes(const char* T) {
  return {T, TNoteTable::Rien, TGenreNotes{}, nullptr, nullptr, nullptr};
}
constexpr TNoteTable LivresNotes(const char* T) {
  return {T, TNoteTable::Livres, TGenreNotes{}, nullptr, nullptr, nullptr};
}
constexpr TNoteTable FactureNotes(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*),
                                  int32_t (*Vente)(const TKOVABase&, const TKOVAArticle*) = nullptr) {
  return {T, TNoteTable::Facture, TGenreNotes{}, Id, Vente, nullptr};
}
constexpr TNoteTable DocumentNotes(const char* T, TGenreNotes Genre,
                                   int32_t (*Id)(const TKOVABase&, const TKOVAArticle*)) {
  return {T, TNoteTable::Document, Genre, Id, nullptr, nullptr};
}
constexpr TNoteTable TarifsNotes(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*) = TousNotes,
                                 const TTableArticle* (*Lignes)(const TKOVABase&) = nullptr) {
  return {T, TNoteTable::Tarifs, TGenreNotes{}, Id, nullptr, Lignes};
}

}  // namespace

const std::vector<TNoteTable>& NotesTables() {
  using enum TSoldesExercices::TGenreDocument;
  static const std::vector<TNoteTable> notes{
      // The chart, the statements' headings, the journals, the fiscal years,
      // the bank and VAT statements, the means of payment, the guests (their
      // accounts) and the parameters' lists: read by the postings or the
      // pricing of every document.
      LivresNotes("TableDevise"),
      LivresNotes("TableChannel"),
      LivresNotes("TableRubriqueBilan"),
      LivresNotes("TableRelationCompteBilan"),
      LivresNotes("TableRubriqueResultat"),
      LivresNotes("TableRelationCompteResultat"),
      LivresNotes("TableAmortissementRelation"),
      LivresNotes("TableCompteBancaire"),
      LivresNotes("TableClasseCompte"),
      LivresNotes("TableExercice"),
      LivresNotes("TableJournaux"),
      LivresNotes("TableLibelleMouvement4990"),
      DocumentNotes("TableMouvementCompte", DocumentMouvement, IdPropreNotes),
      RienNotes("TableEvenement"),
      LivresNotes("TableFermeture"),
      LivresNotes("TableStatutHote"),
      RienNotes("TablePays"),
      RienNotes("TableVille"),
      RienNotes("TableProvenance"),
      LivresNotes("TableSociete"),
      LivresNotes("TableGenreContact4999"),
      LivresNotes("TableNaturePaiement"),
      LivresNotes("TableFraisGeneraux"),
      LivresNotes("TableTaxeSejourForfaitaire"),
      LivresNotes("TableTaxeSejourPourcentage"),
      LivresNotes("TableTarifTaxeSejourPourcentage"),
      LivresNotes("TableTVA"),
      LivresNotes("TableRelationCompteTVA"),
      LivresNotes("TableCompte"),
      LivresNotes("TableRelationCompteCompte"),
      LivresNotes("TableModeleComptable"),
      LivresNotes("TableComposantModele"),
      LivresNotes("TableGenreHebergement"),
      TarifsNotes("TableTarifParPersonne"),
      TarifsNotes("TableSaison"),
      RienNotes("TableObservation"),
      TarifsNotes("TablePeriode"),
      LivresNotes("TableCommissionFrais"),
      LivresNotes("TableReleveTVA"),
      LivresNotes("TableReleveBancaire"),
      RienNotes("TableModeleExportICS"),
      LivresNotes("TablePrestation"),
      TarifsNotes("TableTarifPrestation"),
      TarifsNotes("TableComposantTarifPrestation"),
      LivresNotes("TableTarifTaxeSejourForfaitaire"),
      LivresNotes("TableCompteur"),
      TarifsNotes("TableTarifCompteur"),
      TarifsNotes("TableComposantTarifCompteur"),
      // The expenses (with their tariffs) enter no invoice: the books alone.
      DocumentNotes("TableDepense", DocumentDepense, IdPropreNotes),
      DocumentNotes("TableTarifDepense", DocumentDepense, TousNotes),
      DocumentNotes("TableComposantTarifDepense", DocumentDepense, TousNotes),
      LivresNotes("TableSupplementRepas4999"),
      LivresNotes("TableForfaitSejour"),
      TarifsNotes("TableTarifForfaitSejour"),
      TarifsNotes("TableComposantTarifForfaitSejour"),
      LivresNotes("TableForfaitPrestation"),
      TarifsNotes("TableTarifForfaitPrestation"),
      TarifsNotes("TableComposantTarifForfaitPrestation"),
      LivresNotes("TableSupplement"),
      TarifsNotes("TableTarifSupplement", ElementTarifNotes, LignesSupplementsNotes),
      TarifsNotes("TableComposantTarifSupplement", ArticleComposantSupplementNotes, LignesSupplementsNotes),
      LivresNotes("TableRepas"),
      TarifsNotes("TableTarifRepas", ElementTarifNotes, LignesRepasNotes),
      TarifsNotes("TableComposantTarifRepas", ArticleComposantRepasNotes, LignesRepasNotes),
      LivresNotes("TableHebergement"),
      TarifsNotes("TableTarifHebergement", ElementTarifNotes),
      TarifsNotes("TableComposantTarifHebergement", HebergementComposantNuitNotes),
      TarifsNotes("TableTarifLitSupp", ElementTarifNotes),
      TarifsNotes("TableComposantTarifLitSupp", HebergementComposantLitSuppNotes),
      LivresNotes("TablePartenaireCFR"),
      LivresNotes("TableCoffretCadeau"),
      LivresNotes("TablePartenaireRMS"),
      LivresNotes("TableProduitPartenaire"),
      LivresNotes("TableHote"),
      // An invoice's own records.
      FactureNotes("TableSejour", FactureSejourNotes),
      FactureNotes("TableOccupationSejour", FactureParSejourNotes<TOccupationSejour>),
      FactureNotes("TableRelationSejourForfait", FactureParSejourNotes<TRelationSejourForfait>),
      RienNotes("TableMail"),
      // A sale, its invoices, credit notes, payments and partner's
      // settlement: the sale's postings and every invoice of it.
      DocumentNotes("TableVente", DocumentVente, IdPropreNotes),
      LivresNotes("TableSupplementFacture4999"),
      FactureNotes("TableSupplementCompteur", FactureParSejourNotes<TSupplementCompteur>),
      LivresNotes("TableRelationVenteSupplement4999"),
      LivresNotes("TableRelationVenteRepas4999"),
      FactureNotes("TableSupplementRepas", FactureJourLigneNotes),
      FactureNotes("TableRelationFactureRepas", FactureLigneNotes),
      FactureNotes("TableSupplementFacture", FactureJourLigneNotes),
      FactureNotes("TableRelationFactureSupplement", FactureLigneNotes),
      FactureNotes("TableSupplementPrestation", FactureJourLigneNotes),
      FactureNotes("TableRelationFacturePrestation", FactureLigneNotes),
      LivresNotes("TableSupplementPrestation4999"),
      LivresNotes("TableRelationVentePrestation4999"),
      DocumentNotes("TableFacture", DocumentVente, VenteDeNotes<TFacture>),
      DocumentNotes("TableFactureAvoir", DocumentVente, VenteDeNotes<TFactureAvoir>),
      LivresNotes("TableSupplementEx"),
      TarifsNotes("TableTarifSupplementEx"),
      TarifsNotes("TableComposantTarifSupplementEx"),
      FactureNotes("TableRelationFactureSuppEx", FactureSuppExNotes),
      FactureNotes("TableSupplementTaxeForfaitaire", FactureParSejourNotes<TSupplementTaxe>),
      FactureNotes("TableSupplementTaxePourcentage", FactureParSejourNotes<TSupplementTaxe>),
      LivresNotes("TableCommissionNature"),
      DocumentNotes("TablePaiement", DocumentVente, VenteDeNotes<TPaiement>),
      // The payments' audit: read by its own list alone.
      RienNotes("TableAuditPaiement"),
      DocumentNotes("TableRelationVentePartenaire", DocumentVente, VenteDeNotes<TRelationVentePartenaire>),
      LivresNotes("TableRelationVenteCoffret4999"),
      // A voucher is posted with the sale it names.
      FactureNotes("TableRelationFactureCoffret", FactureCoffretNotes, VenteCoffretNotes),
      RienNotes("TableCourrierModele"),
      RienNotes("TableCourrierBase"),
  };
  return notes;
}

const TNoteTable* NoteTable(const char* Champ) {
  for (const TNoteTable& n : NotesTables())
    if (std::strcmp(n.Table, Champ) == 0) return &n;
  return nullptr;
}

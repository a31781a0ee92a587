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

using G = TSoldesExercices::TGenreDocument;

template <class T>
const T& Enr(const TKOVAArticle* A) {
  return static_cast<const T&>(*A);
}

// The invoice of a stay.
int32_t FactureDuSejour(const TKOVABase& B, int32_t IdSejour) {
  const auto* s = static_cast<const TSejour*>(B.TableSejour->ArticleParId(IdSejour));
  return s ? s->IdFacture() : 0;
}

// --- the Ids reached ------------------------------------------------------------------------------

int32_t IdPropre(const TKOVABase&, const TKOVAArticle* A) { return A ? A->Id : 0; }
int32_t Tous(const TKOVABase&, const TKOVAArticle*) { return 0; }

int32_t FactureSejour(const TKOVABase&, const TKOVAArticle* A) { return A ? Enr<TSejour>(A).IdFacture() : 0; }
template <class T>
int32_t FactureParSejour(const TKOVABase& B, const TKOVAArticle* A) {
  return A ? FactureDuSejour(B, Enr<T>(A).IdSejour()) : 0;
}
int32_t FactureLigne(const TKOVABase&, const TKOVAArticle* A) {
  return A ? Enr<TRelationFactureRessource>(A).IdFacture() : 0;
}
int32_t FactureJourLigne(const TKOVABase&, const TKOVAArticle* A) {
  const TRelationFactureRessource* l = A ? Enr<TSupplementRelation>(A).Ligne() : nullptr;
  return l ? l->IdFacture() : 0;
}
int32_t FactureSuppEx(const TKOVABase&, const TKOVAArticle* A) {
  return A ? Enr<TRelationFactureSuppEx>(A).IdFacture() : 0;
}
int32_t FactureCoffret(const TKOVABase&, const TKOVAArticle* A) {
  return A ? Enr<TRelationFactureCoffret>(A).IdFacture() : 0;
}
int32_t VenteCoffret(const TKOVABase&, const TKOVAArticle* A) {
  return A ? Enr<TRelationFactureCoffret>(A).IdVente : 0;
}

template <class T>
int32_t VenteDe(const TKOVABase&, const TKOVAArticle* A) {
  return A ? Enr<T>(A).IdVente() : 0;
}

// The unit whose nights or extra beds a tariff (or one of its components)
// prices.
int32_t HebergementTarif(const TKOVABase&, const TKOVAArticle* A) {
  return A ? Enr<TTarifCompose>(A).IdElement() : 0;
}
int32_t HebergementComposant(const TTableArticle& Tarifs, const TKOVAArticle* A) {
  const auto* t = A ? static_cast<const TTarifCompose*>(Tarifs.ArticleParId(Enr<TComposantTarif>(A).IdTarif())) : nullptr;
  return t ? t->IdElement() : 0;
}
int32_t HebergementComposantNuit(const TKOVABase& B, const TKOVAArticle* A) {
  return HebergementComposant(*B.TableTarifHebergement, A);
}
int32_t HebergementComposantLitSupp(const TKOVABase& B, const TKOVAArticle* A) {
  return HebergementComposant(*B.TableTarifLitSupp, A);
}

// The item a meal's or supplement's tariff (or one of its components)
// prices.
int32_t ArticleTarif(const TKOVABase&, const TKOVAArticle* A) { return A ? Enr<TTarifCompose>(A).IdElement() : 0; }
int32_t ArticleComposant(const TTableArticle& Tarifs, const TKOVAArticle* A) {
  const auto* t = A ? static_cast<const TTarifCompose*>(Tarifs.ArticleParId(Enr<TComposantTarif>(A).IdTarif())) : nullptr;
  return t ? t->IdElement() : 0;
}
int32_t ArticleComposantRepas(const TKOVABase& B, const TKOVAArticle* A) { return ArticleComposant(*B.TableTarifRepas, A); }
int32_t ArticleComposantSupplement(const TKOVABase& B, const TKOVAArticle* A) {
  return ArticleComposant(*B.TableTarifSupplement, A);
}
const TTableArticle* LignesRepas(const TKOVABase& B) { return B.TableRelationFactureRepas.get(); }
const TTableArticle* LignesSupplements(const TKOVABase& B) { return B.TableRelationFactureSupplement.get(); }

constexpr TNoteTable Rien(const char* T) { return {T, TNoteTable::Rien, G{}, nullptr, nullptr, nullptr}; }
constexpr TNoteTable Livres(const char* T) { return {T, TNoteTable::Livres, G{}, nullptr, nullptr, nullptr}; }
constexpr TNoteTable Facture(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*),
                             int32_t (*Vente)(const TKOVABase&, const TKOVAArticle*) = nullptr) {
  return {T, TNoteTable::Facture, G{}, Id, Vente, nullptr};
}
constexpr TNoteTable Document(const char* T, G Genre, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*)) {
  return {T, TNoteTable::Document, Genre, Id, nullptr, nullptr};
}
constexpr TNoteTable Tarifs(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*) = Tous,
                            const TTableArticle* (*Lignes)(const TKOVABase&) = nullptr) {
  return {T, TNoteTable::Tarifs, G{}, Id, nullptr, Lignes};
}

}  // namespace

const std::vector<TNoteTable>& NotesTables() {
  using enum TSoldesExercices::TGenreDocument;
  static const std::vector<TNoteTable> notes{
      // The chart, the statements' headings, the journals, the fiscal years,
      // the bank and VAT statements, the means of payment, the guests (their
      // accounts) and the parameters' lists: read by the postings or the
      // pricing of every document.
      Livres("TableDevise"),
      Livres("TableChannel"),
      Livres("TableRubriqueBilan"),
      Livres("TableRelationCompteBilan"),
      Livres("TableRubriqueResultat"),
      Livres("TableRelationCompteResultat"),
      Livres("TableAmortissementRelation"),
      Livres("TableCompteBancaire"),
      Livres("TableClasseCompte"),
      Livres("TableExercice"),
      Livres("TableJournaux"),
      Livres("TableLibelleMouvement4990"),
      Document("TableMouvementCompte", DocumentMouvement, IdPropre),
      Rien("TableEvenement"),
      Livres("TableFermeture"),
      Livres("TableStatutHote"),
      Rien("TablePays"),
      Rien("TableVille"),
      Rien("TableProvenance"),
      Livres("TableSociete"),
      Livres("TableGenreContact4999"),
      Livres("TableNaturePaiement"),
      Livres("TableFraisGeneraux"),
      Livres("TableTaxeSejourForfaitaire"),
      Livres("TableTaxeSejourPourcentage"),
      Livres("TableTarifTaxeSejourPourcentage"),
      Livres("TableTVA"),
      Livres("TableRelationCompteTVA"),
      Livres("TableCompte"),
      Livres("TableRelationCompteCompte"),
      Livres("TableModeleComptable"),
      Livres("TableComposantModele"),
      Livres("TableGenreHebergement"),
      Tarifs("TableTarifParPersonne"),
      Tarifs("TableSaison"),
      Rien("TableObservation"),
      Tarifs("TablePeriode"),
      Livres("TableCommissionFrais"),
      Livres("TableReleveTVA"),
      Livres("TableReleveBancaire"),
      Rien("TableModeleExportICS"),
      Livres("TablePrestation"),
      Tarifs("TableTarifPrestation"),
      Tarifs("TableComposantTarifPrestation"),
      Livres("TableTarifTaxeSejourForfaitaire"),
      Livres("TableCompteur"),
      Tarifs("TableTarifCompteur"),
      Tarifs("TableComposantTarifCompteur"),
      // The expenses (with their tariffs) enter no invoice: the books alone.
      Document("TableDepense", DocumentDepense, IdPropre),
      Document("TableTarifDepense", DocumentDepense, Tous),
      Document("TableComposantTarifDepense", DocumentDepense, Tous),
      Livres("TableSupplementRepas4999"),
      Livres("TableForfaitSejour"),
      Tarifs("TableTarifForfaitSejour"),
      Tarifs("TableComposantTarifForfaitSejour"),
      Livres("TableForfaitPrestation"),
      Tarifs("TableTarifForfaitPrestation"),
      Tarifs("TableComposantTarifForfaitPrestation"),
      Livres("TableSupplement"),
      Tarifs("TableTarifSupplement", ArticleTarif, LignesSupplements),
      Tarifs("TableComposantTarifSupplement", ArticleComposantSupplement, LignesSupplements),
      Livres("TableRepas"),
      Tarifs("TableTarifRepas", ArticleTarif, LignesRepas),
      Tarifs("TableComposantTarifRepas", ArticleComposantRepas, LignesRepas),
      Livres("TableHebergement"),
      Tarifs("TableTarifHebergement", HebergementTarif),
      Tarifs("TableComposantTarifHebergement", HebergementComposantNuit),
      Tarifs("TableTarifLitSupp", HebergementTarif),
      Tarifs("TableComposantTarifLitSupp", HebergementComposantLitSupp),
      Livres("TablePartenaireCFR"),
      Livres("TableCoffretCadeau"),
      Livres("TablePartenaireRMS"),
      Livres("TableProduitPartenaire"),
      Livres("TableHote"),
      // An invoice's own records.
      Facture("TableSejour", FactureSejour),
      Facture("TableOccupationSejour", FactureParSejour<TOccupationSejour>),
      Facture("TableRelationSejourForfait", FactureParSejour<TRelationSejourForfait>),
      Rien("TableMail"),
      // A sale, its invoices, credit notes, payments and partner's
      // settlement: the sale's postings and every invoice of it.
      Document("TableVente", DocumentVente, IdPropre),
      Livres("TableSupplementFacture4999"),
      Facture("TableSupplementCompteur", FactureParSejour<TSupplementCompteur>),
      Livres("TableRelationVenteSupplement4999"),
      Livres("TableRelationVenteRepas4999"),
      Facture("TableSupplementRepas", FactureJourLigne),
      Facture("TableRelationFactureRepas", FactureLigne),
      Facture("TableSupplementFacture", FactureJourLigne),
      Facture("TableRelationFactureSupplement", FactureLigne),
      Facture("TableSupplementPrestation", FactureJourLigne),
      Facture("TableRelationFacturePrestation", FactureLigne),
      Livres("TableSupplementPrestation4999"),
      Livres("TableRelationVentePrestation4999"),
      Document("TableFacture", DocumentVente, VenteDe<TFacture>),
      Document("TableFactureAvoir", DocumentVente, VenteDe<TFactureAvoir>),
      Livres("TableSupplementEx"),
      Tarifs("TableTarifSupplementEx"),
      Tarifs("TableComposantTarifSupplementEx"),
      Facture("TableRelationFactureSuppEx", FactureSuppEx),
      Facture("TableSupplementTaxeForfaitaire", FactureParSejour<TSupplementTaxe>),
      Facture("TableSupplementTaxePourcentage", FactureParSejour<TSupplementTaxe>),
      Livres("TableCommissionNature"),
      Document("TablePaiement", DocumentVente, VenteDe<TPaiement>),
      // The payments' audit: read by its own list alone.
      Rien("TableAuditPaiement"),
      Document("TableRelationVentePartenaire", DocumentVente, VenteDe<TRelationVentePartenaire>),
      Livres("TableRelationVenteCoffret4999"),
      // A voucher is posted with the sale it names.
      Facture("TableRelationFactureCoffret", FactureCoffret, VenteCoffret),
      Rien("TableCourrierModele"),
      Rien("TableCourrierBase"),
  };
  return notes;
}

const TNoteTable* NoteTable(const char* Champ) {
  for (const TNoteTable& n : NotesTables())
    if (std::strcmp(n.Table, Champ) == 0) return &n;
  return nullptr;
}

#include "model/NotesLivres.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "model/CoffretCadeau.h"
#include "model/Commission.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/FluxTable.h"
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
#include "model/Vente.h"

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
// The element of the tariff of the table Tarifs that a component belongs to.
template <auto Tarifs>
int32_t ElementComposantNotes(const TKOVABase& B, const TKOVAArticle* A) {
  const auto* t =
      A ? static_cast<const TTarifCompose*>((B.*Tarifs)->ArticleParId(EnrNotes<TComposantTarif>(A).IdTarif()))
        : nullptr;
  return t ? t->IdElement() : 0;
}
// The days a tariff prices: from its start day to the day before the next
// tariff of its group starts, and every day before it when none of the
// group starts before it (the group's first tariff prices the days before
// them all). Read from the other tariffs of the group alone, so that it
// holds as the write is noted: before a record goes in or out, before and
// after it is re-keyed (a tariff of the group that starts the same day is
// the one the write moves, or one about to take its place).
bool JoursTarifNotes(const TTableTarifCompose& Tarifs, const TTarifCompose& T, TJour& Du, TJour& Au) {
  int d = 0, f = 0;
  Tarifs.BornesGroupe(T.IdElement(), T.IdNiveau(), T.IdSaison(), d, f);
  bool avant = false;
  Au = INT32_MAX;
  for (int i = d; i < f; ++i) {
    const TTarifCompose* x = Tarifs.TarifSelonIndex(i);
    if (x->Debut() < T.Debut()) {
      avant = true;
    } else if (x->Debut() > T.Debut()) {
      Au = x->Debut() - 1;  // the group in day order: the next one
      break;
    }
  }
  Du = avant ? T.Debut() : INT32_MIN;
  return true;
}
template <auto Tarifs>
bool JoursTarifPropreNotes(const TKOVABase& B, const TKOVAArticle* A, TJour& Du, TJour& Au) {
  return A && JoursTarifNotes(*(B.*Tarifs), EnrNotes<TTarifCompose>(A), Du, Au);
}
// A component's: its tariff's (every day when its tariff is not known).
template <auto Tarifs>
bool JoursComposantNotes(const TKOVABase& B, const TKOVAArticle* A, TJour& Du, TJour& Au) {
  const TTableTarifCompose& t = *(B.*Tarifs);
  const TTarifCompose* x = A ? t.ChercherParId(EnrNotes<TComposantTarif>(A).IdTarif()) : nullptr;
  return x && JoursTarifNotes(t, *x, Du, Au);
}

// The means of payment a dated bank fee applies to.
int32_t CleCommissionNotes(const TKOVABase&, const TKOVAArticle* A) { return A ? EnrNotes<TCommission>(A).Cle : 0; }

// --- what an Id reaches ---------------------------------------------------------------------------

template <class T>
void AjouterNotes(std::vector<int32_t>& Ids, const std::vector<TKOVAArticle*>& Liste, int32_t (*Id)(const T&)) {
  for (const TKOVAArticle* a : Liste) Ids.push_back(Id(*static_cast<const T*>(a)));
}
template <class T>
std::vector<TKOVAArticle*> ListeNotes(const T& Parcours) {
  std::vector<TKOVAArticle*> r;
  Parcours(&r, AjouterArticleListe);
  return r;
}
// The invoices of the stays of a list.
template <class T>
void FacturesSejoursNotes(const TKOVABase& B, const std::vector<TKOVAArticle*>& Liste, std::vector<int32_t>& Ids) {
  for (const TKOVAArticle* a : Liste) Ids.push_back(FactureDuSejourNotes(B, static_cast<const T*>(a)->IdSejour()));
}

// The invoices of a unit's stays.
void FacturesHebergementNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  AjouterNotes<TSejour>(Ids, ListeNotes([&](void* P, TFonctionParcours F) {
                          return B.TableSejour->PourChaqueSejourHebergementTous(Id, P, F);
                        }),
                        [](const TSejour& S) { return S.IdFacture(); });
}
// The invoices with a line of a meal, supplement or service.
void FacturesLignesNotes(const TTableArticle& Lignes, int32_t Id, std::vector<int32_t>& Ids) {
  AjouterNotes<TRelationFactureRessource>(
      Ids,
      flux_table::Plage(Lignes, TTableRelationFactureRessource::IndexArticle, Id,
                        [](const TKOVAArticle* x) { return EnrNotes<TRelationFactureRessource>(x).IdArticle(); }),
      [](const TRelationFactureRessource& L) { return L.IdFacture(); });
}
// The invoices with a line of the item that has a day in [Du, Au] (a day
// record, a service's booking: the day its tariff is looked up on). Bounded
// below, through the days' index, the days in range alone; else through the
// item's lines.
template <auto Table>
void FacturesLignesJoursNotes(const TKOVABase& B, int32_t Id, TJour Du, TJour Au, std::vector<int32_t>& Ids) {
  const TTableRelationFactureRessource& lignes = *(B.*Table);
  const TTableSupplementRelation* jours = lignes.TableJours();
  // A booking's slots count from the base's first day: the days before it
  // are walked whole.
  if (Du <= B.PremierJour()) Du = INT32_MIN;
  if (Du == INT32_MIN || !jours) {
    for (const TKOVAArticle* a :
         flux_table::Plage(lignes, TTableRelationFactureRessource::IndexArticle, Id,
                           [](const TKOVAArticle* x) { return EnrNotes<TRelationFactureRessource>(x).IdArticle(); })) {
      const auto& l = EnrNotes<TRelationFactureRessource>(a);
      if (l.PourChaqueJourEntre(Du, Au, nullptr, ArreterAuPremier)) Ids.push_back(l.IdFacture());
    }
    return;
  }
  struct TParcours {
    int32_t Id;
    std::vector<int32_t>* Ids;
  } p{Id, &Ids};
  const TFonctionParcours prendre = [](void*, TKOVAArticle* R, void* P) {
    const auto& q = *static_cast<TParcours*>(P);
    if (const TRelationFactureRessource* l = static_cast<const TSupplementRelation*>(R)->Ligne();
        l && l->IdArticle() == q.Id)
      q.Ids->push_back(l->IdFacture());
    return false;
  };
  if (const auto* r = dynamic_cast<const TTableSupplementRessource*>(jours))
    r->PourChaqueEntre(Du, Au, &p, prendre);
  else if (const auto* s = dynamic_cast<const TTableSupplementPrestation*>(jours))
    s->PourChaqueEntre(Du, Au, &p, prendre);
}

void FacturesRepasNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  FacturesLignesNotes(*B.TableRelationFactureRepas, Id, Ids);
}
void FacturesSupplementNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  FacturesLignesNotes(*B.TableRelationFactureSupplement, Id, Ids);
}
void FacturesPrestationNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  FacturesLignesNotes(*B.TableRelationFacturePrestation, Id, Ids);
}
// The invoices of the unit's stays with a night in [Du, Au]. A night's
// tariff, and its extra beds', are looked up on the night's own day or on
// its stay's first night (TKOVABase::TarifDebutSejour), and the count of
// its extra beds follows the tariff of its own day: every day a stay looks
// a tariff of its unit up on is one of its nights.
void FacturesNuitsJoursNotes(const TKOVABase& B, int32_t Id, TJour Du, TJour Au, std::vector<int32_t>& Ids) {
  for (const TKOVAArticle* a : ListeNotes([&](void* P, TFonctionParcours F) {
         return B.TableSejour->PourChaqueSejourHebergementTous(Id, P, F);
       }))
    if (const auto& s = EnrNotes<TSejour>(a);
        s.PremiereNuit() <= Au && std::max(s.PremiereNuit(), s.DerniereNuit()) >= Du)
      Ids.push_back(s.IdFacture());
}
// The invoices of the stays of a list (records naming their stay) whose
// first night is in [Du, Au]: the day a booked package's tariff and a meter
// reading's are looked up on (TRelationSejourForfait::Tarif,
// TSupplementCompteur).
template <class T>
void FacturesPremiereNuitNotes(const TKOVABase& B, const std::vector<TKOVAArticle*>& Liste, TJour Du, TJour Au,
                               std::vector<int32_t>& Ids) {
  for (const TKOVAArticle* a : Liste)
    if (const auto* s = static_cast<const TSejour*>(B.TableSejour->ArticleParId(static_cast<const T*>(a)->IdSejour()));
        s && s->PremiereNuit() >= Du && s->PremiereNuit() <= Au)
      Ids.push_back(s->IdFacture());
}
// The invoices with a service line sold through a service package whose
// tariff is looked up on a day in [Du, Au].
void FacturesForfaitPrestationJoursNotes(const TKOVABase& B, int32_t Id, TJour Du, TJour Au,
                                         std::vector<int32_t>& Ids) {
  for (const TKOVAArticle* a : ListeNotes([&](void* P, TFonctionParcours F) {
         return B.TableRelationFacturePrestation->PourChaqueLigneForfait(Id, P, F);
       }))
    if (const auto& l = EnrNotes<TRelationFacturePrestation>(a); l.JourForfait() >= Du && l.JourForfait() <= Au)
      Ids.push_back(l.IdFacture());
}
// The invoices with a service line sold through a service package.
void FacturesForfaitPrestationNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  for (const TKOVAArticle* a : B.TableRelationFacturePrestation->Articles)
    if (const auto& l = EnrNotes<TRelationFacturePrestation>(a); l.IdForfait() == Id) Ids.push_back(l.IdFacture());
}
// The invoices of the stays with a package booked, or a meter read.
void FacturesForfaitSejourNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  FacturesSejoursNotes<TRelationSejourForfait>(B, ListeNotes([&](void* P, TFonctionParcours F) {
                                                 return B.TableRelationSejourForfait->PourChaqueDeForfait(Id, P, F);
                                               }),
                                               Ids);
}
void FacturesCompteurNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  FacturesSejoursNotes<TSupplementCompteur>(B, ListeNotes([&](void* P, TFonctionParcours F) {
                                              return B.TableSupplementCompteur->PourChaqueDuCompteur(Id, P, F);
                                            }),
                                            Ids);
}
// The same, the stay's first night in [Du, Au].
void FacturesForfaitSejourJoursNotes(const TKOVABase& B, int32_t Id, TJour Du, TJour Au, std::vector<int32_t>& Ids) {
  FacturesPremiereNuitNotes<TRelationSejourForfait>(B, ListeNotes([&](void* P, TFonctionParcours F) {
                                                      return B.TableRelationSejourForfait->PourChaqueDeForfait(Id, P, F);
                                                    }),
                                                    Du, Au, Ids);
}
void FacturesCompteurJoursNotes(const TKOVABase& B, int32_t Id, TJour Du, TJour Au, std::vector<int32_t>& Ids) {
  FacturesPremiereNuitNotes<TSupplementCompteur>(B, ListeNotes([&](void* P, TFonctionParcours F) {
                                                   return B.TableSupplementCompteur->PourChaqueDuCompteur(Id, P, F);
                                                 }),
                                                 Du, Au, Ids);
}
// The invoices that bill an extra supplement.
void FacturesSupplementExNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  AjouterNotes<TRelationFactureSuppEx>(Ids, ListeNotes([&](void* P, TFonctionParcours F) {
                                         return B.TableRelationFactureSuppEx->PourChaqueLienSupplement(Id, P, F);
                                       }),
                                       [](const TRelationFactureSuppEx& L) { return L.IdFacture(); });
}

// A guest's sales (their postings' labels name the guest).
void VentesHoteNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  AjouterNotes<TVente>(Ids,
                       flux_table::Plage(*B.TableVente, TTableVente::IndexHote, Id,
                                         [](const TKOVAArticle* x) { return EnrNotes<TVente>(x).IdHote; }),
                       [](const TVente& V) { return V.Id; });
}
// The sales with a voucher of a gift box, of a gift-box partner's boxes.
void VentesCoffretsNotes(const TKOVABase& B, std::vector<int32_t>& Ids,
                         const std::function<bool(const TCoffretCadeau*)>& Pris) {
  for (const TKOVAArticle* a : B.TableRelationFactureCoffret->Articles) {
    const auto& c = EnrNotes<TRelationFactureCoffret>(a);
    if (Pris(B.TableCoffretCadeau->CoffretParId(c.IdCoffret()))) Ids.push_back(c.IdVente);
  }
}
void VentesCoffretNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  VentesCoffretsNotes(B, Ids, [Id](const TCoffretCadeau* C) { return C && C->Id == Id; });
}
void VentesPartenaireCoffretsNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  VentesCoffretsNotes(B, Ids, [Id](const TCoffretCadeau* C) { return C && C->IdPartenaire == Id; });
}
// The sales made through a partner's product, through any of a partner's.
void VentesProduitsNotes(const TKOVABase& B, std::vector<int32_t>& Ids,
                         const std::function<bool(const TProduitPartenaire*)>& Pris) {
  for (const TKOVAArticle* a : B.TableRelationVentePartenaire->Articles) {
    const auto& r = EnrNotes<TRelationVentePartenaire>(a);
    if (Pris(B.TableProduitPartenaire->ProduitParId(r.IdProduit()))) Ids.push_back(r.IdVente());
  }
}
void VentesProduitNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  VentesProduitsNotes(B, Ids, [Id](const TProduitPartenaire* P) { return P && P->Id == Id; });
}
void VentesPartenaireNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  VentesProduitsNotes(B, Ids, [Id](const TProduitPartenaire* P) { return P && P->IdPartenaire == Id; });
}
// The sales with a payment by a means of payment (its bank fee).
void VentesNaturePaiementNotes(const TKOVABase& B, int32_t Id, std::vector<int32_t>& Ids) {
  for (const TKOVAArticle* a : B.TablePaiement->Articles)
    if (const auto& p = EnrNotes<TPaiement>(a); p.IdNaturePaiement() == Id) Ids.push_back(p.IdVente());
}

constexpr TNoteTable RienNotes(const char* T) {
  return {T, TNoteTable::Rien, TGenreNotes{}, nullptr, nullptr, nullptr, false, nullptr, nullptr};
}
constexpr TNoteTable LivresNotes(const char* T) {
  return {T, TNoteTable::Livres, TGenreNotes{}, nullptr, nullptr, nullptr, false, nullptr, nullptr};
}
constexpr TNoteTable VentesNotes(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*),
                                 TAtteintsNote Ventes) {
  return {T, TNoteTable::Ventes, TGenreNotes{}, Id, nullptr, Ventes, false, nullptr, nullptr};
}
constexpr TNoteTable FactureNotes(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*),
                                  int32_t (*Vente)(const TKOVABase&, const TKOVAArticle*) = nullptr) {
  return {T, TNoteTable::Facture, TGenreNotes{}, Id, Vente, nullptr, false, nullptr, nullptr};
}
constexpr TNoteTable DocumentNotes(const char* T, TGenreNotes Genre,
                                   int32_t (*Id)(const TKOVABase&, const TKOVAArticle*)) {
  return {T, TNoteTable::Document, Genre, Id, nullptr, nullptr, false, nullptr, nullptr};
}
constexpr TNoteTable TarifsNotes(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*) = TousNotes,
                                 TAtteintsNote Factures = nullptr) {
  return {T, TNoteTable::Tarifs, TGenreNotes{}, Id, nullptr, Factures, false, nullptr, nullptr};
}
// A table of dated tariffs, or of their components, of an item's kind
// (NotesLivres.h): its invoices not validated alone.
constexpr TNoteTable TarifsDatesNotes(const char* T, int32_t (*Id)(const TKOVABase&, const TKOVAArticle*),
                                      TAtteintsNote Factures, TJoursNote Jours = nullptr,
                                      TAtteintsJoursNote FacturesJours = nullptr) {
  return {T, TNoteTable::Tarifs, TGenreNotes{}, Id, nullptr, Factures, true, Jours, FacturesJours};
}

}  // namespace

const std::vector<TNoteTable>& NotesTables() {
  using enum TSoldesExercices::TGenreDocument;
  static const std::vector<TNoteTable> notes{
      // The chart, the statements' headings, the journals and the fiscal
      // years: every posting names an account and a journal, every year's
      // end sums them. The currencies and channels, settings changed
      // rarely, are not traced: the whole books.
      LivresNotes("TableDevise"),
      LivresNotes("TableChannel"),
      LivresNotes("TableRubriqueBilan"),
      LivresNotes("TableRelationCompteBilan"),
      LivresNotes("TableRubriqueResultat"),
      LivresNotes("TableRelationCompteResultat"),
      LivresNotes("TableAmortissementRelation"),
      // The bank accounts: their journals and accounts take every payment,
      // settlement and expense paid by bank.
      LivresNotes("TableCompteBancaire"),
      LivresNotes("TableClasseCompte"),
      LivresNotes("TableExercice"),
      LivresNotes("TableJournaux"),
      LivresNotes("TableLibelleMouvement4990"),
      DocumentNotes("TableMouvementCompte", DocumentMouvement, IdPropreNotes),
      RienNotes("TableEvenement"),
      // The closures (what the bookings may take), changed rarely, are not
      // traced: the whole books.
      LivresNotes("TableFermeture"),
      // The guests' statuses: every tourist tax by status.
      LivresNotes("TableStatutHote"),
      // The guests' countries, cities, origins and companies: shown and
      // printed as they stand, read by no figure nor posting (a guest's
      // form may add one).
      RienNotes("TablePays"),
      RienNotes("TableVille"),
      RienNotes("TableProvenance"),
      RienNotes("TableSociete"),
      // The older files' records, read only when such a file is converted.
      LivresNotes("TableGenreContact4999"),
      // The means of payment: the till or the bank of every payment,
      // partner's settlement and expense.
      LivresNotes("TableNaturePaiement"),
      // The fees of a sale are shown from the sale as they stand: neither an
      // invoice's figures nor a posting reads them.
      RienNotes("TableFraisGeneraux"),
      // The tourist taxes: every unit's stays.
      LivresNotes("TableTaxeSejourForfaitaire"),
      LivresNotes("TableTaxeSejourPourcentage"),
      LivresNotes("TableTarifTaxeSejourPourcentage"),
      // The VAT rates and their accounts, the chart and the accounting
      // models: every posting and every invoice's VAT.
      LivresNotes("TableTVA"),
      LivresNotes("TableRelationCompteTVA"),
      LivresNotes("TableCompte"),
      LivresNotes("TableRelationCompteCompte"),
      LivresNotes("TableModeleComptable"),
      LivresNotes("TableComposantModele"),
      // The kinds of units: every unit's.
      LivresNotes("TableGenreHebergement"),
      // The person levels, the seasons and their periods: the tariffs of
      // every item of every kind.
      TarifsNotes("TableTarifParPersonne"),
      TarifsNotes("TableSaison"),
      RienNotes("TableObservation"),
      TarifsNotes("TablePeriode"),
      RienNotes("TableCommissionFrais"),
      // The statements a payment, a settlement or a voucher is filed in:
      // their bank account and their VAT's declaration.
      LivresNotes("TableReleveTVA"),
      LivresNotes("TableReleveBancaire"),
      RienNotes("TableModeleExportICS"),
      // A service, a meter, a package, a meal, a supplement or an extra
      // supplement, and its tariffs: the invoices that bill it (those not
      // validated for a dated tariff's write).
      TarifsNotes("TablePrestation", IdPropreNotes, FacturesPrestationNotes),
      TarifsDatesNotes("TableTarifPrestation", ElementTarifNotes, FacturesPrestationNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifPrestation>,
                       FacturesLignesJoursNotes<&TKOVABase::TableRelationFacturePrestation>),
      TarifsDatesNotes("TableComposantTarifPrestation", ElementComposantNotes<&TKOVABase::TableTarifPrestation>,
                       FacturesPrestationNotes, JoursComposantNotes<&TKOVABase::TableTarifPrestation>,
                       FacturesLignesJoursNotes<&TKOVABase::TableRelationFacturePrestation>),
      // The tourist taxes' dated amounts: every unit's stays.
      LivresNotes("TableTarifTaxeSejourForfaitaire"),
      TarifsNotes("TableCompteur", IdPropreNotes, FacturesCompteurNotes),
      TarifsDatesNotes("TableTarifCompteur", ElementTarifNotes, FacturesCompteurNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifCompteur>, FacturesCompteurJoursNotes),
      TarifsDatesNotes("TableComposantTarifCompteur", ElementComposantNotes<&TKOVABase::TableTarifCompteur>,
                       FacturesCompteurNotes, JoursComposantNotes<&TKOVABase::TableTarifCompteur>,
                       FacturesCompteurJoursNotes),
      // The expenses (with their tariffs) enter no invoice: the books alone.
      DocumentNotes("TableDepense", DocumentDepense, IdPropreNotes),
      DocumentNotes("TableTarifDepense", DocumentDepense, TousNotes),
      DocumentNotes("TableComposantTarifDepense", DocumentDepense, TousNotes),
      // The older files' records, read only when such a file is converted.
      LivresNotes("TableSupplementRepas4999"),
      TarifsNotes("TableForfaitSejour", IdPropreNotes, FacturesForfaitSejourNotes),
      TarifsDatesNotes("TableTarifForfaitSejour", ElementTarifNotes, FacturesForfaitSejourNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifForfaitSejour>, FacturesForfaitSejourJoursNotes),
      TarifsDatesNotes("TableComposantTarifForfaitSejour", ElementComposantNotes<&TKOVABase::TableTarifForfaitSejour>,
                       FacturesForfaitSejourNotes, JoursComposantNotes<&TKOVABase::TableTarifForfaitSejour>,
                       FacturesForfaitSejourJoursNotes),
      TarifsNotes("TableForfaitPrestation", IdPropreNotes, FacturesForfaitPrestationNotes),
      TarifsDatesNotes("TableTarifForfaitPrestation", ElementTarifNotes, FacturesForfaitPrestationNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifForfaitPrestation>,
                       FacturesForfaitPrestationJoursNotes),
      TarifsDatesNotes("TableComposantTarifForfaitPrestation",
                       ElementComposantNotes<&TKOVABase::TableTarifForfaitPrestation>, FacturesForfaitPrestationNotes,
                       JoursComposantNotes<&TKOVABase::TableTarifForfaitPrestation>,
                       FacturesForfaitPrestationJoursNotes),
      TarifsNotes("TableSupplement", IdPropreNotes, FacturesSupplementNotes),
      TarifsDatesNotes("TableTarifSupplement", ElementTarifNotes, FacturesSupplementNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifSupplement>,
                       FacturesLignesJoursNotes<&TKOVABase::TableRelationFactureSupplement>),
      TarifsDatesNotes("TableComposantTarifSupplement", ElementComposantNotes<&TKOVABase::TableTarifSupplement>,
                       FacturesSupplementNotes, JoursComposantNotes<&TKOVABase::TableTarifSupplement>,
                       FacturesLignesJoursNotes<&TKOVABase::TableRelationFactureSupplement>),
      TarifsNotes("TableRepas", IdPropreNotes, FacturesRepasNotes),
      TarifsDatesNotes("TableTarifRepas", ElementTarifNotes, FacturesRepasNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifRepas>,
                       FacturesLignesJoursNotes<&TKOVABase::TableRelationFactureRepas>),
      TarifsDatesNotes("TableComposantTarifRepas", ElementComposantNotes<&TKOVABase::TableTarifRepas>,
                       FacturesRepasNotes, JoursComposantNotes<&TKOVABase::TableTarifRepas>,
                       FacturesLignesJoursNotes<&TKOVABase::TableRelationFactureRepas>),
      // A unit: the invoices of its stays (its meters flag adds their
      // readings; its name, colour, kind, capacity and packages offered
      // enter no figure nor posting). Its tourist taxes and packages have
      // their own tables.
      TarifsNotes("TableHebergement", IdPropreNotes, FacturesHebergementNotes),
      TarifsDatesNotes("TableTarifHebergement", ElementTarifNotes, FacturesHebergementNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifHebergement>, FacturesNuitsJoursNotes),
      TarifsDatesNotes("TableComposantTarifHebergement", ElementComposantNotes<&TKOVABase::TableTarifHebergement>,
                       FacturesHebergementNotes, JoursComposantNotes<&TKOVABase::TableTarifHebergement>,
                       FacturesNuitsJoursNotes),
      TarifsDatesNotes("TableTarifLitSupp", ElementTarifNotes, FacturesHebergementNotes,
                       JoursTarifPropreNotes<&TKOVABase::TableTarifLitSupp>, FacturesNuitsJoursNotes),
      TarifsDatesNotes("TableComposantTarifLitSupp", ElementComposantNotes<&TKOVABase::TableTarifLitSupp>,
                       FacturesHebergementNotes, JoursComposantNotes<&TKOVABase::TableTarifLitSupp>,
                       FacturesNuitsJoursNotes),
      // A partner, a gift box, a partner's product: the sales that name
      // them (their vouchers, their partner's settlement).
      VentesNotes("TablePartenaireCFR", IdPropreNotes, VentesPartenaireCoffretsNotes),
      VentesNotes("TableCoffretCadeau", IdPropreNotes, VentesCoffretNotes),
      VentesNotes("TablePartenaireRMS", IdPropreNotes, VentesPartenaireNotes),
      VentesNotes("TableProduitPartenaire", IdPropreNotes, VentesProduitNotes),
      // A guest: its sales, whose postings' labels name it (the sale keeps
      // its own account).
      VentesNotes("TableHote", IdPropreNotes, VentesHoteNotes),
      // An invoice's own records.
      FactureNotes("TableSejour", FactureSejourNotes),
      FactureNotes("TableOccupationSejour", FactureParSejourNotes<TOccupationSejour>),
      FactureNotes("TableRelationSejourForfait", FactureParSejourNotes<TRelationSejourForfait>),
      RienNotes("TableMail"),
      // A sale, its invoices, credit notes, payments and partner's
      // settlement: the sale's postings and every invoice of it.
      DocumentNotes("TableVente", DocumentVente, IdPropreNotes),
      // (The older files' records, read only when such a file is
      // converted, reach the whole books.)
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
      // An extra supplement is priced by its first tariff whatever the day:
      // a tariff added before it would move its validated invoices.
      TarifsNotes("TableSupplementEx", IdPropreNotes, FacturesSupplementExNotes),
      TarifsNotes("TableTarifSupplementEx", ElementTarifNotes, FacturesSupplementExNotes),
      TarifsNotes("TableComposantTarifSupplementEx", ElementComposantNotes<&TKOVABase::TableTarifSupplementEx>,
                  FacturesSupplementExNotes),
      FactureNotes("TableRelationFactureSuppEx", FactureSuppExNotes),
      FactureNotes("TableSupplementTaxeForfaitaire", FactureParSejourNotes<TSupplementTaxe>),
      FactureNotes("TableSupplementTaxePourcentage", FactureParSejourNotes<TSupplementTaxe>),
      // A means of payment's bank fee: the payments by it (what the bank
      // keeps of them).
      VentesNotes("TableCommissionNature", CleCommissionNotes, VentesNaturePaiementNotes),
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

/*
 * Works out the VAT groups of one statement period and manages the table of those periods,
 * quarters or months. CalculerGroupesTVA goes through the payments, gift-box vouchers, partner
 * relations and expenses booked in the statement; the sale or expense behind a record fills a
 * scratch table of groups, which is then copied into the caller's table with links back to the
 * record. The table half finds, creates, selects and deletes statements, relying on its index by
 * first day for date searches and ranks. ReleveDeLaDate and ReleveCourant may add a statement,
 * whereas ChercherParDate and ReleveCourantExistant leave the table as it is.
 */
#include "model/ReleveTVA.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/CoffretCadeau.h"
#include "model/Comptabilise.h"
#include "model/Depense.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureReleveTVA = "WinReleveTVA : Erreur de lecture";
const char* const ErreurEcritureReleveTVA = "WinReleveTVA : Erreur d'écriture";

const TReleveTVA& R(const TKOVAArticle* A) { return *static_cast<const TReleveTVA*>(A); }
int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(R(A).Debut, R(B).Debut);
}

// Answering true on the first record ends the walk, so a walk given this callback tells whether
// the statement has a record at all.
bool Reserve(void*, TKOVAArticle*, void*) { return true; }

// Does nothing when no progress window is open, so the calculation also runs without one.
void AvancerJauge() {
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
}

// Appends a group with a new Id. Two records of one sale that the table's
// keys cannot tell apart (two vouchers of a sale at one rate) share one
// group, which then holds both amounts: no amount is left out of the VAT.
void AjouterGroupe(TTableGroupeTVA& Groupes, const TGroupeTVA& Modele) {
  auto g = std::make_unique<TGroupeTVA>(&Groupes);
  g->IdTVA = Modele.IdTVA;
  g->IdVente = Modele.IdVente;
  g->IdDepense = Modele.IdDepense;
  g->IdPaiement = Modele.IdPaiement;
  g->IdRelationPartenaire = Modele.IdRelationPartenaire;
  g->IdRelationCoffret = Modele.IdRelationCoffret;
  g->Montant = Modele.Montant;
  g->Deduit = Modele.Deduit;
  // When the table refuses the group, g is still read below: this relies on Ajouter taking
  // ownership only on success.
  if (Groupes.Ajouter(true, std::move(g))) return;
  const TObjetTri& index = *Groupes.Tri(0);
  auto* e = static_cast<TGroupeTVA*>(Groupes.Article(index.ChercherPositionForcee(g.get()), 0, false));
  // The position found may hold a neighbour rather than an equal key, so the keys are compared
  // before any amount is merged.
  if (!e || index.Comparer(e, g.get()) != 0) return;
  // Summed in 64 bits so that the addition cannot overflow before BornerMontant brings the result
  // back into range.
  e->Montant = BornerMontant(int64_t{e->Montant} + g->Montant);
  e->Deduit = BornerMontant(int64_t{e->Deduit} + g->Deduit);
}

// What a record's group takes of the scratch group it copies.
enum class TPart { Net, Montant, MontantEtDeduit };

// One group per group of the scratch table, linked like Liens (sale and
// record), with the scratch group's VAT rate and the part of its amount.
void CopierGroupes(TTableGroupeTVA& Cible, const TTableGroupeTVA& Brouillon, const TGroupeTVA& Liens, TPart Part) {
  for (TKOVAArticle* a : Brouillon.Tri(0)->Articles) {
    const auto& s = *static_cast<TGroupeTVA*>(a);
    TGroupeTVA g;
    g.IdVente = Liens.IdVente;
    g.IdDepense = Liens.IdDepense;
    g.IdPaiement = Liens.IdPaiement;
    g.IdRelationPartenaire = Liens.IdRelationPartenaire;
    g.IdRelationCoffret = Liens.IdRelationCoffret;
    g.IdTVA = s.IdTVA;
    // For a scratch group with Montant 1000 and Deduit 200, Net gives 800 and 0, Montant gives
    // 1000 and 0, MontantEtDeduit gives 1000 and 200. A deducted part is thus either taken off the
    // amount or carried beside it, not both.
    g.Montant = Part == TPart::Net ? s.MontantNet() : s.Montant;
    g.Deduit = Part == TPart::MontantEtDeduit ? s.Deduit : 0;
    AjouterGroupe(Cible, g);
  }
}

// A pass over the records of one kind booked in the statement.
struct TPasse {
  // Filled by position in the GroupesTVA methods, so the order of these fields matters. The
  // partner and expense passes set just the first three; with Genre, Lien and Brouillon left null
  // they must not be handed to PasserVentes.
  const TReleveTVA* Releve;
  TKOVABase* Base;
  TTableGroupeTVA* Cible;
  const TTableComptabilisee* Genre = nullptr;
  // The field of the target group that names the record; the part of the
  // amount; whether the progress window advances per sale (else per record).
  int32_t TGroupeTVA::*Lien = nullptr;
  TPart Part = TPart::Montant;
  bool JaugeParVente = false;
  // The sale being passed and its guest-side groups.
  int32_t IdVente = 0;
  const TTableGroupeTVA* Brouillon = nullptr;
};

bool AjouterGroupesEnregistrement(void* Contexte, TKOVAArticle* Enregistrement, void*) {
  auto& p = *static_cast<TPasse*>(Contexte);
  // PasserVentes has already sorted the records by sale, so this holds for its calls; it keeps a
  // record from being given another sale's groups.
  if (p.Genre->VenteEnregistrement(*Enregistrement) != p.IdVente) return false;
  // A voucher copied onto a re-issued invoice keeps the original's VAT
  // statement: the voucher is one document, counted once.
  if (const auto* bon = dynamic_cast<const TRelationFactureCoffret*>(Enregistrement);
      bon && &DocumentCoffret(*bon) != bon)
    return false;
  if (!p.JaugeParVente) AvancerJauge();
  TGroupeTVA liens;
  liens.IdVente = p.IdVente;
  // Lien picks which Id field of the group receives the record's Id, which lets payments and
  // vouchers share this function.
  liens.*p.Lien = Enregistrement->Id;
  CopierGroupes(*p.Cible, *p.Brouillon, liens, p.Part);
  return false;
}

// Sale by sale, the guest-side groups of its current invoice, then one group
// per group for each of the sale's records booked in the statement (in the
// statement's order, gathered in one walk of it rather than one per sale).
void PasserVentes(TPasse& Passe, const TTableInt& Ventes) {
  // Keyed by sale Id; the vectors keep the order of the walk and point to records the base's
  // tables own, so nothing may be deleted during the pass.
  std::unordered_map<int32_t, std::vector<TKOVAArticle*>> parVente;
  Passe.Genre->PourChaqueDeReleveTVA(
      Passe.Releve->Id, &parVente,
      [](void* g, TKOVAArticle* a, void* m) {
        (*static_cast<std::unordered_map<int32_t, std::vector<TKOVAArticle*>>*>(
            m))[static_cast<const TTableComptabilisee*>(g)->VenteEnregistrement(*a)]
            .push_back(a);
        return false;
      },
      const_cast<TTableComptabilisee*>(Passe.Genre));
  for (int i = 0; i < Ventes.Nombre(); ++i) {
    Passe.IdVente = Ventes.Element(i);
    if (Passe.JaugeParVente) AvancerJauge();
    // A fresh scratch table per sale, so one sale's amounts cannot leak into the next.
    // Passe.Brouillon points to this local and is valid only until the end of the turn.
    TTableGroupeTVA brouillon(Passe.Base);
    // The guest side only: the partner side is the paid partner relation's,
    // and counting it with the guest's payments as well would declare that
    // VAT twice. Nothing for a sale that is gone.
    if (const TVente* v = Passe.Base->TableVente->VenteParId(Passe.IdVente)) v->AjouterGroupesTVAClient(brouillon);
    Passe.Brouillon = &brouillon;
    const auto e = parVente.find(Passe.IdVente);
    if (e == parVente.end()) continue;
    for (TKOVAArticle* a : e->second) AjouterGroupesEnregistrement(&Passe, a, nullptr);
  }
}

// The distinct sales of the records of a kind booked in the statement.
void ListerVentes(const TTableComptabilisee& Genre, int32_t IdReleve, TTableInt& Ventes) {
  // Ajouter is called once per record, so a sale with two payments is offered twice. Ventes has to
  // keep it once, otherwise PasserVentes would copy that sale's records a second time.
  Genre.PourChaqueDeReleveTVA(
      IdReleve, &Ventes,
      [](void* g, TKOVAArticle* a, void* v) {
        static_cast<TTableInt*>(v)->Ajouter(static_cast<const TTableComptabilisee*>(g)->VenteEnregistrement(*a));
        return false;
      },
      const_cast<TTableComptabilisee*>(&Genre));
}
}  // namespace

// --- TReleveTVA -------------------------------------------------------------------------------------------

bool TReleveTVA::EstUtilise() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  // A statement outside a base, or one that began before today, counts as used even when empty;
  // only one beginning today or later is judged by its records.
  if (!b || Debut < Aujourdhui()) return true;
  const auto [paiements, coffrets, relations] = TablesComptabilisees(*b);
  return paiements->PourChaqueDeReleveTVA(Id, nullptr, Reserve) || b->TableDepense->CompterParReleveTVA(Id) > 0 ||
         coffrets->PourChaqueDeReleveTVA(Id, nullptr, Reserve);
}

bool TReleveTVA::SetLibelleCourt(const std::string& Texte) {
  if (!TexteAccepte(LongueurLibelleCourt, Texte)) return false;
  LibelleCourt = Texte;
  return true;
}

bool TReleveTVA::SetLibelle(const std::string& Texte) {
  if (!TexteAccepte(LongueurLibelle, Texte)) return false;
  Libelle = Texte;
  return true;
}

bool TReleveTVA::PeutSupprimer() const {
  auto* t = dynamic_cast<TTableReleveTVA*>(Owner);
  // A statement whose owner is not a VAT statement table has no table rule to obey and may go.
  return !t || t->PeutSupprimerReleve(this);
}

// Adds to what Groupes already holds without emptying it, so the caller passes an empty table to
// get this statement alone.
void TReleveTVA::CalculerGroupesTVA(TTableGroupeTVA& Groupes) const {
  if (!KOVABaseProprietaire(this)) return;
  GroupesTVAPaiements(Groupes);
  GroupesTVARelationsCoffret(Groupes);
  GroupesTVARelationsPartenaire(Groupes);
  GroupesTVADepenses(Groupes);
}

void TReleveTVA::ListerVentesDesPaiements(TTableInt& Ventes) const {
  if (TKOVABase* b = KOVABaseProprietaire(this)) ListerVentes(*b->TablePaiement, Id, Ventes);
}

void TReleveTVA::GroupesTVAPaiements(TTableGroupeTVA& Groupes) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  TTableInt ventes(false, nullptr);
  ListerVentesDesPaiements(ventes);
  // A payment brings what its sale's groups hold less their deducted part.
  TPasse passe{this, b, &Groupes, b->TablePaiement.get(), &TGroupeTVA::IdPaiement, TPart::Net, false};
  PasserVentes(passe, ventes);
}

void TReleveTVA::GroupesTVARelationsCoffret(TTableGroupeTVA& Groupes) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TTableComptabilisee& coffrets = *b->TableRelationFactureCoffret;
  TTableInt ventes(false, nullptr);
  ListerVentes(coffrets, Id, ventes);
  // Vouchers take the full amount of the sale's groups, and the progress window advances once per
  // sale, even for one whose record has gone.
  TPasse passe{this, b, &Groupes, &coffrets, &TGroupeTVA::IdRelationCoffret, TPart::Montant, true};
  PasserVentes(passe, ventes);
}

void TReleveTVA::GroupesTVARelationsPartenaire(TTableGroupeTVA& Groupes) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  TPasse passe{this, b, &Groupes};
  b->TableRelationVentePartenaire->PourChaqueDeReleveTVA(
      Id, nullptr,
      [](void* c, TKOVAArticle* a, void*) {
        auto& p = *static_cast<TPasse*>(c);
        const auto& r = *static_cast<const TRelationVentePartenaire*>(a);
        // Only a settled relation counts; answering false merely moves on to the next one.
        if (!r.EstRegle()) return false;
        TGroupeTVA lien;
        lien.IdVente = r.IdVente();
        lien.IdRelationPartenaire = r.Id;
        TTableGroupeTVA brouillon(p.Base);
        // The partner side alone, the counterpart of the guest side PasserVentes takes. A missing
        // sale leaves the scratch table empty, so nothing is copied.
        if (const TVente* v = p.Base->TableVente->VenteParId(lien.IdVente)) v->AjouterGroupesTVAPartenaire(brouillon);
        CopierGroupes(*p.Cible, brouillon, lien, TPart::MontantEtDeduit);
        return false;
      },
      &passe);
}

void TReleveTVA::GroupesTVADepenses(TTableGroupeTVA& Groupes) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  TPasse passe{this, b, &Groupes};
  b->TableDepense->ParcourirReleveTVA(
      Id, nullptr,
      [](void* c, TKOVAArticle* a, void*) {
        auto& p = *static_cast<TPasse*>(c);
        AvancerJauge();
        TGroupeTVA lien;
        // Only the expense is linked: these groups belong to no sale.
        lien.IdDepense = a->Id;
        TTableGroupeTVA brouillon(p.Base);
        static_cast<TDepense*>(a)->AjouterAuxGroupesTVA(brouillon);
        CopierGroupes(*p.Cible, brouillon, lien, TPart::Montant);
        return false;
      },
      &passe);
}

// --- TTableReleveTVA --------------------------------------------------------------------------------------

TTableReleveTVA::TTableReleveTVA(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The first day is the sole key; ChercherParDate's binary search, the ranks and the combo order
  // all depend on it.
  AjouterIndex(false, {ComparerDebut});
}

int64_t TTableReleveTVA::TailleFlux() { return flux_table::TailleTable<TReleveTVA>(*this); }

bool TTableReleveTVA::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!flux_table::LireTable<TReleveTVA>(*this, F, Nombre, {ErreurLectureReleveTVA})) return false;
  // Selects today's statement after loading if one covers today; none is created here.
  if (const TReleveTVA* r = ChercherParDate(Aujourdhui())) Selectionner(r->Id);
  return true;
}

bool TTableReleveTVA::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TReleveTVA>(*this, F, ErreurEcritureReleveTVA); }

TReleveTVA* TTableReleveTVA::ChercherParDate(TJour Jour) const {
  const auto& v = Tri(0)->Articles;
  // For 15 May 2024 the search starts at statements beginning on 31 December 2023. One begun on 1
  // December 2023 is not seen, even if it runs past May.
  const TJour depuis = DernierJourAnnee(AnneeDe(Jour) - 1);
  auto it = std::partition_point(v.begin(), v.end(), [depuis](const TKOVAArticle* a) { return R(a).Debut < depuis; });
  // The index order allows stopping at the first statement that begins after the day. Where
  // periods overlap, the earliest beginning wins; a day in a gap gives nullptr.
  for (; it != v.end() && R(*it).Debut <= Jour; ++it)
    if (Jour <= R(*it).Fin) return static_cast<TReleveTVA*>(*it);
  return nullptr;
}

TReleveTVA* TTableReleveTVA::AjouterReleve(TJour Debut, TJour Fin, const std::string& LibelleCourt,
                                           const std::string& Libelle) {
  auto r = std::make_unique<TReleveTVA>(this);
  r->Debut = Debut;
  r->Fin = Fin;
  // Generated labels are cut to length here, whereas SetLibelleCourt and SetLibelle refuse a typed
  // one that is too long.
  r->LibelleCourt = Couper(LibelleCourt, TReleveTVA::LongueurLibelleCourt);
  r->Libelle = Couper(Libelle, TReleveTVA::LongueurLibelle);
  return Ajouter(true, std::move(r));
}

// Trimestre must be 1 to 4, as it indexes prefixes. Quarter 2 of 2024 runs from month 3*2-2 = 4 to
// month 6 and is labelled "T2-2024" and "2ème trimestre 2024".
TReleveTVA* TTableReleveTVA::AjouterTrimestre(int Annee, int Trimestre) {
  static const char* const prefixes[4] = {"1er ", "2ème ", "3ème ", "4ème "};
  const std::string annee = std::to_string(Annee);
  return AjouterReleve(PremierJourMois(Annee, 3 * Trimestre - 2), DernierJourMois(Annee, 3 * Trimestre),
                       "T" + std::to_string(Trimestre) + "-" + annee,
                       CP(prefixes[Trimestre - 1]) + "trimestre " + annee);
}

TReleveTVA* TTableReleveTVA::AjouterMois(int Annee, int Mois) {
  const std::string annee = std::to_string(Annee);
  return AjouterReleve(PremierJourMois(Annee, Mois), DernierJourMois(Annee, Mois), CP(NomMoisCourt(Mois)) + " " + annee,
                       CP(NomMois(Mois)) + " " + annee);
}

TReleveTVA* TTableReleveTVA::ReleveDeLaDate(TJour Jour) {
  if (TReleveTVA* r = ChercherParDate(Jour)) return r;
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  const TKOVABase* b = KOVABaseProprietaire(this);
  // May gives (5-1)/3+1 = 2 and November (11-1)/3+1 = 4 in integer division. Quarters also serve
  // when the table is outside a base.
  if (!b || b->ReleveTVATrimestriel) return AjouterTrimestre(a, (m - 1) / 3 + 1);
  return AjouterMois(a, m);
}

void TTableReleveTVA::CreerRelevesParDefaut() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TJour aujourdhui = Aujourdhui();
  // Runs to the end of next year: with a first day in 2022 and today in 2024, the quarters of 2022
  // to 2025 are added, 16 in all.
  for (int a = AnneeDe(b->PremierJour()); a <= AnneeDe(aujourdhui) + 1; ++a)
    for (int t = 1; t <= 4; ++t) AjouterTrimestre(a, t);
  if (const TReleveTVA* r = ChercherParDate(aujourdhui)) SelectionnerSeul(r->Id);
}

TReleveTVA* TTableReleveTVA::ReleveCourant() {
  // May both create and select a statement, so a mere look at the table should use
  // ReleveCourantExistant instead.
  if (NombreSelectionnes() == 0)
    if (const TReleveTVA* r = ReleveDeLaDate(Aujourdhui())) Selectionner(r->Id);
  return ReleveSelectionneN(0);
}

TReleveTVA* TTableReleveTVA::ReleveCourantExistant() const {
  return NombreSelectionnes() > 0 ? ReleveSelectionneN(0) : ChercherParDate(Aujourdhui());
}

void TTableReleveTVA::SelectionnerReleveDuJour() {
  // An existing selection is left alone, whatever period it covers.
  if (NombreSelectionnes() == 0)
    if (const TReleveTVA* r = ChercherParDate(Aujourdhui())) Selectionner(r->Id);
}

TJour TTableReleveTVA::DebutProchainReleve() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return 0;
  // The last in index order is the one that begins latest. In an empty table the rank asked for is
  // -1, and a null answer to it leads to the base's first day.
  if (const TReleveTVA* dernier = ReleveTrie(Nombre() - 1)) return JourSuivant(dernier->Fin);
  return b->PremierJour();
}

void TTableReleveTVA::RemplirCombo(TListeCombo& Combo) {
  Combo.Vider();
  // Filled in index order, so that a statement's rank from IndiceTrie is also its line in the
  // list.
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(R(a).LibelleCourt + "-" + R(a).Libelle);
  if (const TReleveTVA* courant = ReleveCourantExistant()) Combo.IndexElement = IndiceTrie(courant);
}

bool TTableReleveTVA::PeutSupprimerReleve(const TReleveTVA* Releve) const {
  if (!Releve) return false;
  // The current statement is the first selected or, with no selection, today's; it stays even when
  // empty. Together with EstUtilise this leaves only unused statements beginning today or later.
  return Releve != ReleveCourantExistant() && !Releve->EstUtilise();
}

bool TTableReleveTVA::SupprimerSiPossible(TReleveTVA*& Releve) {
  // The lookup by Id confirms that the statement belongs to this table; it reads Releve->Id, so
  // the pointer must still be alive.
  if (!Releve || ArticleParId(Releve->Id) != Releve || !PeutSupprimerReleve(Releve)) return false;
  return Supprimer(Releve);
}

bool TTableReleveTVA::SupprimerNonUtilises() {
  bool supprime = false;
  // Walks a copy, since each deletion changes the index's own list.
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* r = static_cast<TReleveTVA*>(a);
    if (ArticleParId(r->Id) == r && SupprimerSiPossible(r)) supprime = true;
  }
  return supprime;
}

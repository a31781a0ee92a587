/*
 * Keeps the expenses, their sort orders and their links to the rest of the base. A record holds
 * its date and the Ids of its account, means of payment, fiscal year and statements; its amounts
 * come from the tariff in force on its date and that tariff's components, stored in other tables.
 * Counts and walks search the sorted indexes, so a field that is a sort key has to be changed by a
 * method that also puts the record back in place. Creating, redating and reattaching derive the
 * links from the date, either from what exists or by making what is missing.
 */
#include "model/Depense.h"

#include <algorithm>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Reference.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureDepense = "WinDepense : Erreur de lecture";
const char* const ErreurEcritureDepense = "WinDepense : Erreur d'écriture";

// Used as the second key of a probe, it makes the probe fall before the first record that has the
// first key.
constexpr int64_t Minimum = SondeMinimum;

const TDepense& D(const TKOVAArticle* A) { return *static_cast<const TDepense*>(A); }

// Sorts on the very keys that Cles also gives to the probes, so the order of an index and the
// searches in it cannot drift apart.
template <int Index>
int ComparerCles(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(TTableDepense::Cles(*A, Index), TTableDepense::Cles(*B, Index));
}

// Codes by ComparerNumeros; expenses without code (a damaged file, until
// the whole file is read) are told apart by their Id.
int ComparerCode(const TKOVAArticle* A, const TKOVAArticle* B) {
  // The result is reduced to -1, 0 or 1. Two equal codes that are not empty give 0.
  if (const int c = ComparerNumeros(D(A).Code, D(B).Code); c != 0) return c < 0 ? -1 : 1;
  if (D(A).Code.empty()) return flux_table::Comparer3(A->Id, B->Id);
  return 0;
}

// The base's expense tariffs.
TTableTarifDepense* Tarifs(const TComposant* C) {
  // Takes the expense as well as its table, since either leads to the owning base.
  TKOVABase* b = KOVABaseProprietaire(C);
  return b ? b->TableTarifDepense.get() : nullptr;
}

// The day of the reference lowered until the month has it.
TJour JourDansMois(int Annee, int Mois, int Jour) {
  // Day 31 gives 30 in April, and 28 or 29 in February.
  return EncoderDate(Annee, Mois, std::min(Jour, JoursDansMois(Annee, Mois)));
}
}  // namespace

// --- TDepense ----------------------------------------------------------------------------------------------

TTarifCompose* TDepense::TarifDepense() const {
  // Looked up at each call and not stored, so a change of Date can change the tariff found, and
  // the amounts with it. Without a base or a tariff, the amounts below are 0.
  const TTableTarifDepense* t = Tarifs(this);
  return t ? t->TarifDuJour(Date, Id, 0, 0) : nullptr;
}

int32_t TDepense::MontantTTC() const {
  const TTarifCompose* t = TarifDepense();
  return t ? t->Montant() : 0;
}

int32_t TDepense::MontantTVA() const {
  const TTarifCompose* t = TarifDepense();
  return t ? t->MontantTVA() : 0;
}

// Subtracts the VAT from the VAT-included amount, in 64 bits before bounding: 120.00 with 20.00 of
// VAT gives 100.00.
int32_t TDepense::MontantHTComposant(const TComposantTarif& Composant) {
  return BornerMontant(int64_t{Composant.Montant()} - Composant.MontantTVA());
}

int32_t TDepense::MontantHT() const {
  const TTarifCompose* t = TarifDepense();
  return t ? t->MontantHT() : 0;
}

bool TDepense::ParcourirComposants(void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TTarifCompose* t = TarifDepense();
  return t && t->PourChaqueComposant(Param, Fonction, Sender);
}

// Asks whether there are components, not whether the amount differs from 0: components that cancel
// out still count as an amount.
bool TDepense::AUnMontant() const {
  const TTarifCompose* t = TarifDepense();
  return t && t->NombreComposants() > 0;
}

bool TDepense::ALibelle() const { return !Rogner(Libelle).empty(); }

void TDepense::AjouterAuxGroupesTVA(TTableGroupeTVA& Groupes) const {
  if (const TTarifCompose* t = TarifDepense()) t->AjouterGroupesTVAAchat(Groupes, Id, 1);
}

void TDepense::AjouterAuxGroupesCompte(TTableGroupeCompte& Groupes) const {
  if (const TTarifCompose* t = TarifDepense()) t->AjouterGroupesCompte(Groupes, 1);
}

// Links are stored as Ids and resolved at each call in the owning base, so no pointer to another
// record is kept here. An expense outside a base resolves to nullptr.
TCompte* TDepense::Compte() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

TNaturePaiement* TDepense::NaturePaiement() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableNaturePaiement->NatureParId(IdNaturePaiement) : nullptr;
}

TExercice* TDepense::Exercice() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableExercice->ChercherParId(IdExercice) : nullptr;
}

TReleveTVA* TDepense::ReleveTVA() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableReleveTVA->ChercherParId(IdReleveTVA) : nullptr;
}

TReleveBancaire* TDepense::ReleveBancaire() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableReleveBancaire->ChercherParId(IdReleveBancaire) : nullptr;
}

// The expense stores no bank account of its own; it is the one of its bank statement. Losing the
// statement therefore loses the account too.
TCompteBancaire* TDepense::CompteBancaire() const {
  const TReleveBancaire* r = ReleveBancaire();
  return r ? r->CompteBancaire() : nullptr;
}

// The means of payment is tested first, so a bank statement still attached to a cash expense does
// not make it a bank payment.
TCompteBancaire* TDepense::CompteBancaireReglement() const {
  const TNaturePaiement* n = NaturePaiement();
  return n && n->EstBancaire() ? CompteBancaire() : nullptr;
}

// Whatever has no bank account by CompteBancaireReglement goes to the cash journal.
// CompteReglement makes the same choice for the account, and the two must stay in step so that
// journal and account agree.
TJournal* TDepense::JournalReglement() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  const TCompteBancaire* c = CompteBancaireReglement();
  return c ? c->Journal() : b->TableJournaux->JournalCaisse();
}

TCompte* TDepense::CompteReglement() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  const TCompteBancaire* c = CompteBancaireReglement();
  return c ? c->Compte() : b->TableCompte->CompteCaisse();
}

// --- TTableDepense: stored form ------------------------------------------------------------------------------

TTableDepense::TTableDepense(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // AjouterIndex takes no number, so the order of these calls is what ties each index to its Index
  // constant. A new index inserted in the middle would shift the ones after it.
  AjouterIndex(true, {ComparerCles<IndexDate>});
  AjouterIndex(true, {ComparerCles<IndexReleveTVA>});
  AjouterIndex(true, {ComparerCles<IndexReleveBancaire>});
  AjouterIndex(true, {ComparerCles<IndexExercice>});
  AjouterIndex(true, {ComparerCles<IndexExerciceCompte>});
  // Unlike the others, this index does not admit equal keys, which is why ComparerCode has to tell
  // empty codes apart.
  AjouterIndex(false, {ComparerCode});
  SurVerification = [this](TBase*) { VerifierDepenses(); };
}

int64_t TTableDepense::TailleFlux() { return flux_table::TailleTable<TDepense>(*this); }

bool TTableDepense::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TDepense>(*this, F, Nombre, {ErreurLectureDepense});
}

bool TTableDepense::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TDepense>(*this, F, ErreurEcritureDepense); }

void TTableDepense::Selectionner(const TDepense* Depense) {
  if (Depense) TTableArticle::Selectionner(Depense->Id);
}

// Id closes each set of keys, so two expenses of the same day or statement still have a fixed
// order. The default case serves the index by fiscal year and account, the one that needs all
// three keys.
TSonde TTableDepense::Cles(const TKOVAArticle& A, int NumeroIndex) {
  const TDepense& d = D(&A);
  switch (NumeroIndex) {
    case IndexDate: return {d.Date, d.Id, 0};
    case IndexReleveTVA: return {d.IdReleveTVA, d.Id, 0};
    case IndexReleveBancaire: return {d.IdReleveBancaire, d.Id, 0};
    case IndexExercice: return {d.IdExercice, d.Id, 0};
    default: return {d.IdExercice, d.IdCompte, d.Id};
  }
}

// --- counts and walks ---------------------------------------------------------------------------------------

int TTableDepense::CompterEntre(int NumeroIndex, const TSonde& De, const TSonde& A) const {
  // The number of records from De, included, to A, excluded, is the difference of two positions in
  // the index; no record is visited.
  return PositionSonde(*this, NumeroIndex, A, Cles) - PositionSonde(*this, NumeroIndex, De, Cles);
}

bool TTableDepense::ParcourirDepuis(int NumeroIndex, const TSonde& Sonde, int NombreCles, void* Param,
                                    TFonctionParcours Fonction, void* Sender) {
  return ParcourirDepuisSonde(*this, NumeroIndex, Sonde, NombreCles, Cles, Param, Fonction, Sender);
}

int TTableDepense::CompterParExerciceId(int32_t IdExercice) const {
  // For year 5 the probes stand before the first record of 5 and before the first of 6. The
  // addition is done in 64 bits so that the highest Id does not overflow.
  return CompterEntre(IndexExercice, {IdExercice, Minimum, 0}, {int64_t{IdExercice} + 1, Minimum, 0});
}

int TTableDepense::CompterParExercice() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  return e ? CompterParExerciceId(e->Id) : 0;
}

int TTableDepense::CompterEntreDates(TJour Debut, TJour Fin) const {
  // The upper probe stands at the start of the day after Fin, so Fin is included and equal bounds
  // count a single day.
  return CompterEntre(IndexDate, {Debut, Minimum, 0}, {int64_t{Fin} + 1, Minimum, 0});
}

int TTableDepense::CompterParReleveTVA(int32_t IdReleve) const {
  return CompterEntre(IndexReleveTVA, {IdReleve, Minimum, 0}, {int64_t{IdReleve} + 1, Minimum, 0});
}

bool TTableDepense::ParcourirExerciceId(int32_t IdExercice, void* Param, TFonctionParcours Fonction, void* Sender) {
  // Only the first key, the fiscal year, delimits the walk; Id merely orders the expenses within
  // it. The walks by statement work alike.
  return ParcourirDepuis(IndexExercice, {IdExercice, Minimum, 0}, 1, Param, Fonction, Sender);
}

bool TTableDepense::ParcourirExercice(void* Param, TFonctionParcours Fonction, void* Sender) {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  return e && ParcourirExerciceId(e->Id, Param, Fonction, Sender);
}

bool TTableDepense::ParcourirReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction, void* Sender) {
  return ParcourirDepuis(IndexReleveTVA, {IdReleve, Minimum, 0}, 1, Param, Fonction, Sender);
}

bool TTableDepense::ParcourirReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction, void* Sender) {
  return ParcourirDepuis(IndexReleveBancaire, {IdReleve, Minimum, 0}, 1, Param, Fonction, Sender);
}

// Has its own loop because the end is a later date and not a change of key. A callback that
// returns true stops the walk, and that result is passed on.
bool TTableDepense::ParcourirEntreDates(TJour Debut, TJour Fin, void* Param, TFonctionParcours Fonction, void* Sender) {
  TKOVAArticle* a = Article(PositionSonde(*this, IndexDate, {Debut, Minimum, 0}, Cles), IndexDate, false);
  bool resultat = false;
  while (a && D(a).Date <= Fin) {
    // The next record is taken before the callback runs, so the callback may delete or redate the
    // current one. It must leave the next one in place.
    TKOVAArticle* suivant = a->Suivant(IndexDate);
    resultat = Fonction(Sender, a, Param);
    if (resultat) break;
    a = suivant;
  }
  return resultat;
}

// --- creation and deletion -----------------------------------------------------------------------------------

TDepense* TTableDepense::AjouterDepense(TJour Date) { return AjouterDepense(Date, true); }

// NouvelleDepense and AbandonnerDepense match these tables to the saved last Ids by position, so
// the order must be the same in both; a nullptr entry is skipped.
std::array<TTableArticle*, 3> TTableDepense::TablesNouvelle() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return {const_cast<TTableDepense*>(this), nullptr, nullptr};
  return {const_cast<TTableDepense*>(this), b->TableTarifDepense.get(), b->TableComposantTarifDepense.get()};
}

TDepense* TTableDepense::NouvelleDepense(TJour Date) {
  TNouvelle avant;
  const auto tables = TablesNouvelle();
  // Taken before the expense is made, because adding it and its tariff raises these counters.
  for (size_t i = 0; i < tables.size(); ++i) avant.Derniers[i] = tables[i] ? tables[i]->DernierId : 0;
  // With false, no statement or fiscal year is created, so giving up the expense leaves none
  // behind.
  TDepense* d = AjouterDepense(Date, false);
  avant.Id = d ? d->Id : 0;
  // Only one new expense is remembered: a second call replaces the first, which can then no longer
  // be abandoned.
  FNouvelle = avant;
  return d;
}

bool TTableDepense::AbandonnerDepense(TDepense*& Depense) {
  if (!Depense || FNouvelle.Id == 0 || Depense->Id != FNouvelle.Id) return false;
  const TNouvelle avant = FNouvelle;
  // A refused deletion leaves FNouvelle untouched, so abandoning can be tried again.
  if (!SupprimerDepense(Depense)) return false;
  FNouvelle = {};
  // Each table's last Id as it was, unless a record made since is still
  // there (its Id is never given twice).
  const auto tables = TablesNouvelle();
  for (size_t i = 0; i < tables.size(); ++i) {
    TTableArticle* t = tables[i];
    if (!t || t->DernierId < avant.Derniers[i]) continue;
    const bool reste = std::any_of(t->Articles.begin(), t->Articles.end(),
                                   [&](const TKOVAArticle* a) { return a->Id > avant.Derniers[i]; });
    // If the last Id was 41 and the abandoned expense had 42, the counter returns to 41 and the
    // next expense gets 42 again.
    if (!reste) t->DernierId = avant.Derniers[i];
  }
  return true;
}

TDepense* TTableDepense::AjouterDepense(TJour Date, bool Creer) {
  auto d = std::make_unique<TDepense>(this);
  d->Date = Date;
  // The number comes from the count of the day's expenses plus one, so it is taken before this
  // expense joins the table and counts itself.
  NumeroFactureDuJour(Date, d->NumeroFacture);
  TKOVABase* b = KOVABaseProprietaire(this);
  if (b) {
    b->CodePieceSuivant(d->Code);
    TTableReleveTVA& tva = *b->TableReleveTVA;
    // Creer decides between making the statement of the date when missing and accepting only one
    // that exists. In the second case the Id stays unset; Rattacher can fill it later.
    if (const TReleveTVA* r = Creer ? tva.ReleveDeLaDate(Date) : tva.ChercherParDate(Date)) d->IdReleveTVA = r->Id;
    TTableReleveBancaire& banque = *b->TableReleveBancaire;
    const TCompteBancaire* compte = b->CompteBancaireDefaut();
    if (const TReleveBancaire* r = Creer ? banque.ReleveDeLaDate(Date, compte) : banque.ChercherParDate(Date, compte))
      d->IdReleveBancaire = r->Id;
    if (const TCompte* c = b->TableCompte->CompteFournisseurs()) d->IdCompte = c->Id;
    const TExercice* e = b->TableExercice->ChercherParDate(Date);
    if (!e && Creer) e = b->TableExercice->CreerJusquA(Date);
    if (e) d->IdExercice = e->Id;
    if (const TNaturePaiement* n = b->TableNaturePaiement->NatureParType(0)) d->IdNaturePaiement = n->Id;
  }
  // The record gets its Id here, so whatever depends on it, the piece number and the tariff, has
  // to follow.
  TDepense* k = Ajouter(true, std::move(d));
  if (!k) return nullptr;
  std::string jour;
  FormaterDateReference(Date, jour);
  // The text of the day followed by the Id, so Id 123 ends the number with 123 unless the length
  // limit cuts it. The piece number is not a sort key and can be set after the insertion.
  k->NumeroPiece = Couper(jour + std::to_string(k->Id), TDepense::LongueurNumero);
  if (b) b->TableTarifDepense->AjouterTarif(Date, k->Id, 0, 0);
  return k;
}

TDepense* TTableDepense::AjouterDepenseComplete(TJour Date, int32_t IdExercice, const std::string& NumeroPiece,
                                                const std::string& NumeroFacture, const std::string& Libelle,
                                                int32_t IdCompte, int32_t IdNature, int32_t IdReleveTVA,
                                                int32_t IdReleveBancaire) {
  // The Ids are taken as given, without checking that they exist, and texts that are too long are
  // cut.
  auto d = std::make_unique<TDepense>(this);
  d->Date = Date;
  d->IdExercice = IdExercice;
  d->NumeroPiece = Couper(NumeroPiece, TDepense::LongueurNumero);
  d->NumeroFacture = Couper(NumeroFacture, TDepense::LongueurNumero);
  d->Libelle = Couper(Libelle, TDepense::LongueurLibelle);
  d->IdCompte = IdCompte;
  d->IdNaturePaiement = IdNature;
  d->IdReleveTVA = IdReleveTVA;
  d->IdReleveBancaire = IdReleveBancaire;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (b) b->CodePieceSuivant(d->Code);
  TDepense* k = Ajouter(true, std::move(d));
  // The tariff starts at the base's first day, not at the expense's date as in the other creation.
  if (k && b) b->TableTarifDepense->AjouterTarif(b->PremierJour(), k->Id, 0, 0);
  return k;
}

bool TTableDepense::SupprimerDepense(TDepense*& Depense) {
  // Refuses a pointer that is not the record this table holds under that Id, such as a copy.
  if (!Depense || ArticleParId(Depense->Id) != Depense) return false;
  // Saved now because the record is gone by the time its tariff is deleted.
  const int32_t id = Depense->Id;
  // The expense goes first: the only tariff of an item is kept while the
  // item exists.
  if (!Supprimer(Depense)) return false;
  if (TTableTarifDepense* t = Tarifs(this)) t->SupprimerTarifsElement(id, 0, 0);
  return true;
}

// A row names either a whole expense, with IdComposant 0, or one of its components. The result
// counts the rows actually carried out; skipped and refused ones do not count.
int TTableDepense::SupprimerLignes(const std::vector<TLigneSuppression>& Lignes) {
  TKOVABase* b = KOVABaseProprietaire(this);
  auto* Composants = b ? static_cast<TTableComposantTarif*>(b->TableComposantTarifDepense.get()) : nullptr;
  int Faites = 0;
  for (const TLigneSuppression& L : Lignes) {
    // Looked up again at each row: an expense deleted by an earlier row
    // took its tariff and components with it.
    TDepense* d = ChercherParId(L.IdDepense);
    if (!d) continue;
    if (L.IdComposant == 0) {
      Faites += SupprimerDepense(d) ? 1 : 0;
      continue;
    }
    TComposantTarif* c = Composants ? Composants->ChercherParId(L.IdComposant) : nullptr;
    const TTarifCompose* t = d->TarifDepense();
    // The component must belong to the tariff in force on the expense's date; one of another
    // tariff is left alone.
    if (!c || !t || c->IdTarif() != t->Id) continue;
    // The count is read afresh for each row. With three components all chosen, two are deleted and
    // the third brings the warning, so this path does not leave an expense without components.
    if (t->NombreComposants() < 2) {
      AfficherAvertissement(MessageDerniereComposition);
      continue;
    }
    Faites += Composants->SupprimerComposant(c) ? 1 : 0;
  }
  return Faites;
}

// --- changes ------------------------------------------------------------------------------------------------

template <class TValeur>
bool TTableDepense::Changer(TDepense* Depense, TValeur TDepense::*Champ, TValeur Valeur) {
  // False means that nothing changed, which lets callers use the result as a change flag.
  if (!Depense || Depense->*Champ == Valeur) return false;
  Depense->*Champ = Valeur;
  // The field is written first, then the record takes its new place in the indexes; without this
  // step, searches by that key would miss it. A record not held by the table has no place to
  // update.
  if (ArticleParId(Depense->Id) == Depense) Replacer(Depense);
  return true;
}

// Changes the date alone. Redater is the one that also moves the statements and the fiscal year.
bool TTableDepense::SetDate(TDepense* Depense, TJour Date) { return Changer(Depense, &TDepense::Date, Date); }

namespace {
// The statements and fiscal year an expense takes at a date, found without
// creating anything: nullptr for what is missing (made when the expense
// moves there).
struct TRattachement {
  const TReleveBancaire* ReleveBancaire = nullptr;
  const TReleveTVA* ReleveTVA = nullptr;
};

const TCompteBancaire* CompteBancaireDepense(const TKOVABase& Base, const TDepense& Depense) {
  // Keeps a redated expense on the bank account it was paid from; the default account serves only
  // when it has none.
  const TCompteBancaire* c = Depense.CompteBancaire();
  return c ? c : Base.CompteBancaireDefaut();
}
}  // namespace

// An empty text means that the move is allowed; nothing is changed here.
std::string TTableDepense::MessageRedater(const TDepense& Depense, TJour Date) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || Date == Depense.Date) return {};
  TRattachement nouveau;
  if (Depense.IdReleveBancaire != 0)
    nouveau.ReleveBancaire = b->TableReleveBancaire->ChercherParDate(Date, CompteBancaireDepense(*b, Depense));
  nouveau.ReleveTVA = b->TableReleveTVA->ChercherParDate(Date);
  // A ticked statement blocks the move only if the expense would leave it. From the 3rd to the
  // 20th within one statement passes; a date that belongs to another statement, or to none yet, is
  // refused. The declared VAT statement below follows the same rule.
  if (const TReleveBancaire* r = Depense.ReleveBancaire(); r && r->Pointe && r != nouveau.ReleveBancaire)
    return "Modification de la date impossible.\r\nLe relevé bancaire \"" + Cp1252VersUtf8(r->Libelle) +
           "\" de la dépense est pointé.";
  if (const TReleveTVA* r = Depense.ReleveTVA(); r && r->Drapeau && r != nouveau.ReleveTVA)
    return "Modification de la date impossible.\r\nLe relevé de TVA \"" + Cp1252VersUtf8(r->LibelleCourt) + "-" +
           Cp1252VersUtf8(r->Libelle) + "\" de la dépense est déclaré.";
  return {};
}

bool TTableDepense::Redater(TDepense* Depense, TJour Date, bool Faire) {
  if (!Depense) return false;
  // The same date succeeds without looking at the links; filling missing ones is the work of
  // Rattacher.
  if (Date == Depense->Date) return true;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return SetDate(Depense, Date);
  if (const std::string m = MessageRedater(*Depense, Date); !m.empty()) {
    AfficherErreur(m);
    return false;
  }
  // Without Faire nothing is created, and a link can fall back to 0 until the missing statement or
  // year exists.
  if (!Faire) {
    // Those of the new date that exist, else none.
    if (Depense->IdReleveBancaire != 0)
      SetReleveBancaire(Depense, b->TableReleveBancaire->ChercherParDate(Date, CompteBancaireDepense(*b, *Depense)));
    const TReleveTVA* r = b->TableReleveTVA->ChercherParDate(Date);
    // Goes straight to Changer because SetReleveTVA refuses nullptr and so could not clear the
    // link; the same holds for the fiscal year.
    Changer(Depense, &TDepense::IdReleveTVA, r ? r->Id : 0);
    const TExercice* e = b->TableExercice->ChercherParDate(Date);
    Changer(Depense, &TDepense::IdExercice, e ? e->Id : 0);
    SetDate(Depense, Date);
    return true;
  }
  // Id 0 means no bank statement, and redating does not attach one. From here on missing items are
  // created, and a link keeps its old value if creation gives nothing.
  if (Depense->IdReleveBancaire != 0)
    if (const TReleveBancaire* r = b->TableReleveBancaire->ReleveDeLaDate(Date, CompteBancaireDepense(*b, *Depense)))
      SetReleveBancaire(Depense, r);
  if (const TReleveTVA* r = b->TableReleveTVA->ReleveDeLaDate(Date)) SetReleveTVA(Depense, r);
  const TExercice* e = b->TableExercice->ChercherParDate(Date);
  if (!e) e = b->TableExercice->CreerJusquA(Date);
  if (e) SetExercice(Depense, e);
  SetDate(Depense, Date);
  return true;
}

bool TTableDepense::SetLibelle(TDepense* Depense, const std::string& Libelle) {
  // An entered text that is not accepted is refused whole, whereas AjouterDepenseComplete cuts it.
  // The label and both numbers are no sort keys, so no re-sorting is needed.
  if (!Depense || !TexteAccepte(TDepense::LongueurLibelle, Libelle)) return false;
  Depense->Libelle = Libelle;
  return true;
}

bool TTableDepense::SetNumeroFacture(TDepense* Depense, const std::string& Numero) {
  if (!Depense || !TexteAccepte(TDepense::LongueurNumero, Numero)) return false;
  Depense->NumeroFacture = Numero;
  return true;
}

bool TTableDepense::SetNumeroPiece(TDepense* Depense, const std::string& Numero) {
  if (!Depense || !TexteAccepte(TDepense::LongueurNumero, Numero)) return false;
  Depense->NumeroPiece = Numero;
  return true;
}

bool TTableDepense::SetExercice(TDepense* Depense, const TExercice* Exercice) {
  if (!Depense || !Exercice) return false;
  // The result of Changer is ignored: true means that the expense has this year, even if it had it
  // already. SetCompte, in contrast, reports only a real change.
  Changer(Depense, &TDepense::IdExercice, Exercice->Id);
  return true;
}

bool TTableDepense::SetReleveTVA(TDepense* Depense, const TReleveTVA* Releve) {
  if (!Depense || !Releve) return false;
  Changer(Depense, &TDepense::IdReleveTVA, Releve->Id);
  return true;
}

bool TTableDepense::SetCompte(TDepense* Depense, const TCompte* Compte) {
  return Compte && Changer(Depense, &TDepense::IdCompte, Compte->Id);
}

bool TTableDepense::SetReleveBancaire(TDepense* Depense, const TReleveBancaire* Releve) {
  // Here nullptr is a valid value and detaches the expense from its statement.
  return Changer(Depense, &TDepense::IdReleveBancaire, Releve ? Releve->Id : 0);
}

uint8_t TTableDepense::SetNaturePaiement(TDepense* Depense, const TNaturePaiement* Nature) {
  if (!Depense || !Nature || Nature->Id == Depense->IdNaturePaiement) return 0;
  // Read before the Id is overwritten, as the old and new kinds are compared below.
  const TNaturePaiement* ancienne = Depense->NaturePaiement();
  Depense->IdNaturePaiement = Nature->Id;
  // From one bank means to another, or one cash means to another, the statement stays as it is. If
  // the old means no longer exists, the statement is chosen again.
  if (ancienne && ancienne->EstBancaire() == Nature->EstBancaire()) return 1;
  // The bank statement follows the kind of the new means.
  const TReleveBancaire* releve = nullptr;
  if (TKOVABase* b = KOVABaseProprietaire(this); b && Nature->EstBancaire()) {
    const TCompteBancaire* c = b->TableCompteBancaire->CompteBancaireParDefaut();
    // The statement covering the date is preferred, then the latest of the default account; none
    // is created. For a means that is not a bank one, releve stays nullptr and the link is
    // cleared.
    releve = b->TableReleveBancaire->ChercherParDate(Depense->Date, c);
    if (!releve) releve = b->TableReleveBancaire->DernierReleve(c);
  }
  SetReleveBancaire(Depense, releve);
  return 1;
}

// Repairs only what is missing or contradicts the means of payment; links that resolve are kept
// even if the date would suggest others. The result tells whether something changed.
bool TTableDepense::Rattacher(TDepense* Depense) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Depense) return false;
  bool change = false;
  // If the means of payment is unknown, the bank link cannot be judged and is left alone.
  if (const TNaturePaiement* n = Depense->NaturePaiement()) {
    if (!n->EstBancaire())
      change = Depense->IdReleveBancaire != 0 && SetReleveBancaire(Depense, nullptr);
    else if (!Depense->ReleveBancaire())
      if (const TReleveBancaire* r =
              b->TableReleveBancaire->ReleveDeLaDate(Depense->Date, CompteBancaireDepense(*b, *Depense)))
        change = SetReleveBancaire(Depense, r);
  }
  // The setter stands before the || so that it runs even when change is already true; the fiscal
  // year below needs the same order.
  if (!Depense->ReleveTVA())
    if (const TReleveTVA* r = b->TableReleveTVA->ReleveDeLaDate(Depense->Date))
      change = SetReleveTVA(Depense, r) || change;
  // Searched by Id, so an Id whose fiscal year is gone is treated like a missing one.
  if (!b->TableExercice->ChercherParId(Depense->IdExercice)) {
    const TExercice* e = b->TableExercice->ChercherParDate(Depense->Date);
    if (!e) e = b->TableExercice->CreerJusquA(Depense->Date);
    if (e) change = SetExercice(Depense, e) || change;
  }
  return change;
}

// --- numbers and schedules ----------------------------------------------------------------------------------

void TTableDepense::NumeroFactureDuJour(TJour Date, std::string& Numero) const {
  FormaterReference(Date, CompterEntreDates(Date, Date) + 1, Numero);
}

TJour TTableDepense::DateEcheanceSuivante(TJour Date, TJour DateReference, uint8_t Periodicite) {
  // Weekly dates need no calendar. The test keeps the addition within the range of the day number,
  // and 0 means no next date.
  if (Periodicite == Hebdomadaire) return Date <= INT32_MAX - 7 ? Date + 7 : 0;
  int a, m, j;
  DecoderDate(Date, a, m, j);
  int mois = m;
  switch (Periodicite) {
    case Mensuelle: mois = m + 1; break;
    case Trimestrielle: mois = m + 3; break;
    case Semestrielle: mois = m + 6; break;
    case Annuelle: mois = m + 12; break;
    default: return 0;
  }
  // November plus 3 is 14, hence February of the next year. At most 12 months are added, so one
  // subtraction is enough.
  if (mois > 12) {
    mois -= 12;
    ++a;
  }
  if (a < 1 || a > 9999) return 0;
  // The day comes from the reference date and not from Date, otherwise a short month would lower
  // it for good: a reference on the 31st gives 28 February, then 31 March again.
  return JourDansMois(a, mois, JourDe(DateReference));
}

// --- the check ----------------------------------------------------------------------------------------------

void TTableDepense::VerifierDepense(TDepense* Depense) {
  // Advances before any test, so expenses that end up deleted are counted too; there may be no
  // window to advance.
  if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
  if (!Depense) return;
  const TTarifCompose* t = Depense->TarifDepense();
  // An expense without components carries no amount and is removed. The return is needed because
  // the record no longer exists.
  if (!t || t->NombreComposants() == 0) {
    SupprimerDepense(Depense);
    return;
  }
  if (!Depense->ALibelle()) {
    const std::vector<TComposantTarif*> composants = t->Composants();
    // A blank label is replaced by the account label that the first component supplies.
    if (!composants.empty()) composants.front()->LibelleCompte(Depense->Libelle);
  }
  if (const TNaturePaiement* n = Depense->NaturePaiement(); n && !n->EstBancaire() && Depense->IdReleveBancaire != 0)
    SetReleveBancaire(Depense, nullptr);
}

void TTableDepense::VerifierDepenses() {
  // Works on a copy of the list because VerifierDepense may delete records from Articles during
  // the loop.
  const std::vector<TKOVAArticle*> liste = Articles;
  for (TKOVAArticle* a : liste) VerifierDepense(static_cast<TDepense*>(a));
}

void TTableDepense::CompleterApresLecture() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  std::vector<TDepense*> sansCode;
  // Empty codes come first in this index, so the first code found ends the search. The expenses
  // are collected before being numbered, since a new code moves its record within the index being
  // walked.
  for (TKOVAArticle* a : Tri(IndexCode)->Articles) {
    if (!D(a).Code.empty()) break;
    sansCode.push_back(static_cast<TDepense*>(a));
  }
  for (TDepense* d : sansCode) {
    std::string code;
    b->CodePieceSuivant(code);
    // The code is a sort key, hence ChangerCle instead of a plain assignment.
    ChangerCle(d, &TDepense::Code, code);
  }
}

// --- is a record used? --------------------------------------------------------------------------------------

bool CompteUtiliseParDepense(TKOVABase& Base, const TKOVAArticle& Compte) {
  // An account is used in two ways: as the expense's own account or as the one it is paid from.
  // ComptesUtilisesParDepense has to note both as well, or the two answers would differ.
  for (TKOVAArticle* a : Base.TableDepense->Articles)
    if (D(a).IdCompte == Compte.Id || D(a).CompteReglement() == &Compte) return true;
  return false;
}

void ComptesUtilisesParDepense(TKOVABase& Base, TUtilises& Utilises) {
  // The account it is paid from is the chart's own (a bank account's, or
  // the cash account): the same record as the one asked exactly when the
  // same Id.
  for (TKOVAArticle* a : Base.TableDepense->Articles) {
    // One pass over the expenses notes the accounts of all of them, where the function above scans
    // the table again for each account asked.
    Utilises.Noter(D(a).IdCompte);
    if (const TCompte* c = D(a).CompteReglement()) Utilises.Noter(c->Id);
  }
}

bool NatureUtiliseeParDepense(TKOVABase& Base, const TKOVAArticle& Nature) {
  for (TKOVAArticle* a : Base.TableDepense->Articles)
    if (D(a).IdNaturePaiement == Nature.Id) return true;
  return false;
}

bool ExerciceUtiliseParDepense(TKOVABase& Base, const TKOVAArticle& Exercice) {
  // Answered by two searches in the index, without walking through the expenses.
  return Base.TableDepense->CompterParExerciceId(Exercice.Id) > 0;
}

/*
 * Keeps the bank accounts of a base, each tied by Id to an account of the chart and to a bank
 * journal. The table reads and writes the records, creates and renames them, and fills the
 * selection list. Creation adds the record first, then makes its account, journal and monthly
 * statements. The check run on the table gives an account or a journal to records whose Id finds
 * none. Deletion is refused while bookings or partners use the bank account, and otherwise also
 * takes its statements and whatever nothing else needs.
 */
#include "model/CompteBancaire.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/Comptabilise.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/MouvementCompte.h"
#include "model/ReleveBancaire.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureCompteBancaire = "WinCompteBancaire : Erreur de lecture";
const char* const ErreurEcritureCompteBancaire = "WinCompteBancaire : Erreur d'écriture";

// The cast is unchecked: pass it articles of this table and no others.
const TCompteBancaire& C(const TKOVAArticle* A) { return *static_cast<const TCompteBancaire*>(A); }
int ComparerNumero(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerSansCasse(C(A).Numero, C(B).Numero); }
int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerSansCasse(C(A).Nom, C(B).Nom); }

// "Banque - " and the bank account's name: the label of its account and the
// name of its journal.
std::string LibelleBanque(const TCompteBancaire& CompteBancaire) { return "Banque - " + CompteBancaire.Nom; }

// True when anything of the kind walked is booked in the statement.
bool Reserve(void*, TKOVAArticle*, void*) { return true; }
}  // namespace

// --- TCompteBancaire -------------------------------------------------------------------------

TCompte* TCompteBancaire::Compte() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

// Resolved again through the base at each call, so a journal that has been deleted gives nullptr,
// not a stale pointer.
TJournal* TCompteBancaire::Journal() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableJournaux->ChercherParId(IdJournal) : nullptr;
}

// Id 0 stands for "no account"; Compte() then finds nothing and the next check makes one.
void TCompteBancaire::SetCompte(const TCompte* Valeur) { IdCompte = Valeur ? Valeur->Id : 0; }
void TCompteBancaire::SetJournal(const TJournal* Valeur) { IdJournal = Valeur ? Valeur->Id : 0; }

// --- TTableCompteBancaire: stored form ------------------------------------------------------------

TTableCompteBancaire::TTableCompteBancaire(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Index 0 sorts by number and uses the name to separate equal numbers. Index 1 is the one that
  // refuses duplicates, so two bank accounts may share a name, but not the numbers "7a" and "7A".
  AjouterIndex(true, {ComparerNumero, ComparerNom});
  AjouterIndex(false, {ComparerNumero});
  // The links are completed when the table is checked, not in LireFlux: right after reading,
  // IdCompte or IdJournal may still name something that is not there.
  SurVerification = [this](TBase*) { CompleterApresLecture(); };
}

// A record counts 74 bytes: three 4-byte integers, then 11 bytes for the number and 51 for the
// name, one more than each text's limit. Changing a limit therefore changes the stored form.
int64_t TTableCompteBancaire::TailleFlux() { return flux_table::TailleTable<TCompteBancaire>(*this); }

bool TTableCompteBancaire::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TCompteBancaire>(*this, F, Nombre, {ErreurLectureCompteBancaire});
}

bool TTableCompteBancaire::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TCompteBancaire>(*this, F, ErreurEcritureCompteBancaire);
}

// --- creation and changes ---------------------------------------------------------------------------

void TTableCompteBancaire::CreerCompteParDefaut() {
  auto c = std::make_unique<TCompteBancaire>(this);
  c->Numero = "0001";
  c->Nom = "Compte courant";
  // Outside a base the record is still created, with both Ids left at 0.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    c->SetCompte(b->TableCompte->CompteBanque());
    c->SetJournal(b->TableJournaux->JournalBanque());
  }
  // Ajouter takes ownership, so the record is reached through the returned pointer, which is null
  // when the number is already taken.
  if (TCompteBancaire* k = Ajouter(true, std::move(c))) Selectionner(k->Id);
}

TCompteBancaire* TTableCompteBancaire::AjouterCompteBancaire() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  auto nouveau = std::make_unique<TCompteBancaire>(this);
  // The number comes from the count and not from the highest number in use: with one record it is
  // "002". After deletions that number may already exist, and then the addition is refused.
  nouveau->Numero = CompleterZeros(std::to_string(Nombre() + 1), 3);
  nouveau->Nom = CP("Compte bancaire n°") + nouveau->Numero;
  // The record must be in the table before anything is made for it: a refused number then returns
  // without leaving an account or a journal that no bank account names, and the statements are
  // created from its Id.
  TCompteBancaire* c = Ajouter(true, std::move(nouveau));
  if (!c) return nullptr;
  CreerCompteManquant(c);
  CreerJournalManquant(c);
  b->TableReleveBancaire->CreerRelevesMensuels(c->Id);
  return c;
}

TEcritureTexte TTableCompteBancaire::ChangerNumero(TCompteBancaire* CompteBancaire, const std::string& Numero) {
  if (!TexteAccepte(TCompteBancaire::LongueurNumero, Numero)) return TEcritureTexte::TropLong();
  // ChangerCle changes the field and the indexes together; assigning Numero directly would leave
  // the lists sorted on the old value.
  return TEcritureTexte::Selon(ChangerCle(CompteBancaire, &TCompteBancaire::Numero, Numero));
}

// Changes the name of the bank account alone. The account of the chart and the journal keep the
// "Banque - " label they were given when created.
TEcritureTexte TTableCompteBancaire::Renommer(TCompteBancaire* CompteBancaire, const std::string& Nom) {
  if (!TexteAccepte(TCompteBancaire::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(ChangerCle(CompteBancaire, &TCompteBancaire::Nom, Nom));
}

TEcritureTexte TTableCompteBancaire::Changer(TCompteBancaire* CompteBancaire, const std::string& Numero,
                                             const std::string& Nom) {
  // Both lengths are tested before anything is written, so a name of 51 characters also stops a
  // valid new number.
  if (!TexteAccepte(TCompteBancaire::LongueurNumero, Numero) || !TexteAccepte(TCompteBancaire::LongueurNom, Nom))
    return TEcritureTexte::TropLong();
  if (!CompteBancaire) return {};
  // One key change for both: a number taken leaves the name as it was too.
  const std::string AncienNumero = CompteBancaire->Numero, AncienNom = CompteBancaire->Nom;
  // The first function writes both fields, the second puts the old ones back when the key is
  // refused. The old texts are copies because the fields are overwritten in between.
  return TEcritureTexte::Selon(ChangerCle(
      CompteBancaire,
      [&] {
        CompteBancaire->Numero = Numero;
        CompteBancaire->Nom = Nom;
      },
      [&] {
        CompteBancaire->Numero = AncienNumero;
        CompteBancaire->Nom = AncienNom;
      }));
}

// --- lookups ------------------------------------------------------------------------------------------

TCompteBancaire* TTableCompteBancaire::CompteBancaireParDefaut() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? ChercherParCompte(b->TableCompte->CompteBanque()) : nullptr;
}

// Several bank accounts may have the same account of the chart; walking index 0 makes the lowest
// number win.
TCompteBancaire* TTableCompteBancaire::ChercherParCompte(const TCompte* Compte) const {
  if (!Compte) return nullptr;
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (C(a).IdCompte == Compte->Id) return static_cast<TCompteBancaire*>(a);
  return nullptr;
}

TCompteBancaire* TTableCompteBancaire::ChercherParJournal(const TJournal* Journal) const {
  if (!Journal) return nullptr;
  for (TKOVAArticle* a : Articles)
    if (C(a).IdJournal == Journal->Id) return static_cast<TCompteBancaire*>(a);
  return nullptr;
}

void TTableCompteBancaire::RemplirCombo(TListeCombo& Combo) {
  Combo.Vider();
  // Entries are added in index 0 order, which is what lets IndiceTrie serve as the list position
  // below. Numbers compare as text: "0001-Compte courant" comes before "002-...".
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(C(a).Numero + "-" + C(a).Nom);
  if (NombreSelectionnes() == 0)
    if (TCompteBancaire* d = CompteBancaireParDefaut()) Selectionner(d->Id);
  if (const TCompteBancaire* s = CompteBancaireSelectionne(0)) Combo.IndexElement = IndiceTrie(s);
}

// --- use and deletion ---------------------------------------------------------------------------------

bool TTableCompteBancaire::EstUtilise(const TCompteBancaire* CompteBancaire) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !CompteBancaire) return false;
  // The inner function captures nothing, so the base reaches it through this context.
  struct TContexte {
    TKOVABase* Base;
  } ctx{b};
  // An expense, a payment or a movement booked in one of its statements.
  const bool reserve = b->TableReleveBancaire->ParcourirCompte(
      CompteBancaire->Id, &ctx,
      [](void*, TKOVAArticle* a, void* p) {
        auto* c = static_cast<TContexte*>(p);
        const int32_t id = a->Id;
        return c->Base->TableDepense->ParcourirReleveBancaire(id, nullptr, Reserve, nullptr) ||
               c->Base->TablePaiement->PourChaqueDeReleveBancaire(id, nullptr, Reserve) ||
               c->Base->TableMouvementCompte->ParcourirReleveBancaire(id, nullptr, Reserve, nullptr);
      },
      nullptr);
  // A partner of either partner table has it.
  return reserve || b->TablePartenaireCFR->AvecCompteBancaire(CompteBancaire->Id) ||
         b->TablePartenaireRMS->AvecCompteBancaire(CompteBancaire->Id);
}

bool TTableCompteBancaire::SupprimerCompteBancaire(TCompteBancaire*& CompteBancaire) {
  // Comparing the pointer with the record found under its Id rejects a bank account that belongs
  // to another table or was never added.
  if (!CompteBancaire || ArticleParId(CompteBancaire->Id) != CompteBancaire) return false;
  if (EstUtilise(CompteBancaire)) return false;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return Supprimer(CompteBancaire);
  // The statements are found by the bank account's Id, and EstUtilise has just established that
  // nothing is booked in them.
  b->TableReleveBancaire->SupprimerRelevesDuCompte(CompteBancaire->Id);
  // The bank account goes first, so that its own name does not keep its
  // account in use; the account and the journal go only when nothing else
  // names them (a movement of a day that no statement covers still does).
  TCompte* compte = CompteBancaire->Compte();
  // Both links are resolved before the deletion, since afterwards the record can no longer be
  // asked for them.
  TJournal* journal = CompteBancaire->Journal();
  if (!Supprimer(CompteBancaire)) return false;
  if (compte && b->TableCompte->EtatSuppression(compte) == TTableCompte::SuppressionLibre)
    b->TableCompte->SupprimerCompte(compte);
  // The journal stays if another bank account names it or if it has a movement in any financial
  // year.
  if (journal && !ChercherParJournal(journal) && b->TableMouvementCompte->CompterJournalTousExercices(journal) == 0)
    b->TableJournaux->SupprimerJournal(journal);
  return true;
}

// True when at least one was deleted. The order is copied first because each deletion changes the
// index being walked.
bool TTableCompteBancaire::SupprimerNonUtilises() {
  bool supprime = false;
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* c = static_cast<TCompteBancaire*>(a);
    if (ArticleParId(c->Id) == c && SupprimerCompteBancaire(c)) supprime = true;
  }
  return supprime;
}

// --- the check ----------------------------------------------------------------------------------------

void TTableCompteBancaire::CompleterApresLecture() {
  TInterfacePatience* p = FichePatience();
  // Works on a copy of the list. All missing accounts are made in a first pass, the journals in a
  // second; the progress gauge advances once per record, in the first pass only.
  const std::vector<TKOVAArticle*> liste = Articles;
  for (TKOVAArticle* a : liste) {
    auto* c = static_cast<TCompteBancaire*>(a);
    if (!c->Compte()) CreerCompteManquant(c);
    if (p) p->AvancerJauge2(1);
  }
  for (TKOVAArticle* a : liste) {
    auto* c = static_cast<TCompteBancaire*>(a);
    if (!c->Journal()) CreerJournalManquant(c);
  }
}

void TTableCompteBancaire::CreerCompteManquant(TCompteBancaire* CompteBancaire) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !CompteBancaire) return;
  std::string numero;
  // Looks for a free number starting from 5121. The new account's label carries the bank account's
  // name, for example "Banque - Compte courant".
  b->TableCompte->NumeroLibre(5121, numero);
  // An account that cannot be made leaves the bank account without one.
  CompteBancaire->SetCompte(b->TableCompte->AjouterCompte(numero, LibelleBanque(*CompteBancaire)));
}

// Always makes a new journal and replaces IdJournal, so callers first make sure that there is
// none.
void TTableCompteBancaire::CreerJournalManquant(TCompteBancaire* CompteBancaire) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !CompteBancaire) return;
  CompteBancaire->SetJournal(
      b->TableJournaux->AjouterJournal("BQ", LibelleBanque(*CompteBancaire), TJournal::GenreBanque));
}

// --- is an account used? ----------------------------------------------------------------------------

bool CompteUtiliseParCompteBancaire(TKOVABase& Base, const TKOVAArticle& Compte) {
  for (TKOVAArticle* a : Base.TableCompteBancaire->Articles)
    if (C(a).IdCompte == Compte.Id) return true;
  return false;
}

// Notes the accounts of all bank accounts in one walk, which spares a search per account when the
// whole chart is examined. A bank account without account passes 0.
void ComptesUtilisesParCompteBancaire(TKOVABase& Base, TUtilises& Utilises) {
  for (TKOVAArticle* a : Base.TableCompteBancaire->Articles) Utilises.Noter(C(a).IdCompte);
}

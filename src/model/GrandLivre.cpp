/*
 * Builds the ledger of an exercise from the expenses, sales and account movements of a base.
 * Calculer empties the table, turns each document into postings, one for each account and side it
 * touches, and has them sorted by account. Cloturer then walks the sorted postings account by
 * account, writes the running balances and adds the header, titles, total and blank rows. A
 * balance is credit minus debit, so a debit balance is negative. The journal codes and the last
 * sale's label are kept in members while Calculer runs, and are dropped before it closes the
 * accounts.
 */
#include "model/GrandLivre.h"

#include <cstdlib>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/SupplementTaxe.h"
#include "model/TVA.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace {

const TData& LigneGrandLivre(const TKOVAArticle* A) { return *static_cast<const TData*>(A); }

// Compared rather than subtracted, so that no pair of values can overflow.
int ComparerEntiersGrandLivre(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

int ComparerTextesGrandLivre(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Account numbers compare as text, not as numbers: "4011" comes before "411", and "10" before "9".
int ComparerNumeroCompteData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerTextesGrandLivre(LigneGrandLivre(A).NumeroCompte, LigneGrandLivre(B).NumeroCompte);
}
// Compared right after the account number, so the Genre values alone decide where the header,
// titles, total and blank rows fall around an account's postings.
int ComparerGenreData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerEntiersGrandLivre(LigneGrandLivre(A).Genre, LigneGrandLivre(B).Genre);
}
int ComparerDateData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerEntiersGrandLivre(LigneGrandLivre(A).Date, LigneGrandLivre(B).Date);
}
int ComparerLibellePieceData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerTextesGrandLivre(LigneGrandLivre(A).LibellePiece, LigneGrandLivre(B).LibellePiece);
}
// The last key: two postings alike in all the rest still have a fixed order.
int ComparerIdData(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerEntiersGrandLivre(A->Id, B->Id); }

// The sum is made in 64 bits and bounded at each step, so callers can narrow it to 32 bits.
int32_t SommeGrandLivre(int64_t A, int64_t B) { return BornerMontant(A + B); }

// The journal's code, empty without journal.
std::string CodeDeJournalGrandLivre(const TJournal* Journal) { return Journal ? Journal->Code : std::string(); }

}  // namespace

// --- TData --------------------------------------------------------------------------------------------

TKOVABase* TData::BaseLigne() const {
  // A row that is not in a ledger table reads its documents in the current base.
  const auto* t = dynamic_cast<const TTableData*>(TableProprietaire());
  return t ? t->BaseDesDonnees() : BaseCourante();
}

TVente* TData::Vente() const {
  TKOVABase* b = BaseLigne();
  // An Id of 0 means that the row has no such document. A posting carries the Id of its own
  // document only, so the other links answer nullptr.
  return b && IdVente ? static_cast<TVente*>(b->TableVente->ArticleParId(IdVente)) : nullptr;
}

TDepense* TData::Depense() const {
  TKOVABase* b = BaseLigne();
  return b && IdDepense ? b->TableDepense->ChercherParId(IdDepense) : nullptr;
}

TMouvementCompte* TData::Mouvement() const {
  TKOVABase* b = BaseLigne();
  return b && IdMouvement ? b->TableMouvementCompte->ChercherParId(IdMouvement) : nullptr;
}

TCompte* TData::Compte() const {
  TKOVABase* b = BaseLigne();
  return b && IdCompte ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

std::string TData::GetDate() const { return Date > 0 ? DateCourte(Date) : std::string(); }
std::string TData::GetDebit() const { return FormaterMontant(Debit); }
std::string TData::GetCredit() const { return FormaterMontant(Credit); }
std::string TData::GetSolde() const { return TexteSolde(Solde); }

std::string TData::TexteSolde(int32_t Solde) {
  // Widened before the absolute value is taken, since the lowest 32-bit value has no positive
  // counterpart. The sign is shown by the suffix alone: -123456 gives "1234,56 (D)", 5 gives "0,05
  // (C)" and 0 gives "0,00" without a suffix.
  const int64_t v = std::llabs(int64_t{Solde});
  std::string t = std::to_string(v / 100) + "," + std::to_string(v % 100 / 10) + std::to_string(v % 10);
  if (Solde < 0) t += " (D)";
  if (Solde > 0) t += " (C)";
  return t;
}

// --- TTableData ---------------------------------------------------------------------------------------

TTableData::TTableData() : TTableArticle(nullptr, true) {
  // This order is what Cloturer relies on to find an account's postings side by side, and it is
  // the order in which Ligne gives the rows.
  AjouterIndex(false,
               {ComparerNumeroCompteData, ComparerGenreData, ComparerDateData, ComparerLibellePieceData, ComparerIdData});
}

// A base set on the table comes first, else the current one; the result can still be nullptr,
// which callers test.
TKOVABase* TTableData::BaseDesDonnees() const { return BaseDonnees ? BaseDonnees : BaseCourante(); }

TData* TTableData::Ligne(int I) const {
  return I >= 0 && I < Nombre() ? static_cast<TData*>(Article(I, 0, false)) : nullptr;
}

TData* TTableData::LigneSelectionnee(int I) const {
  return I >= 0 && I < NombreSelectionnes() ? static_cast<TData*>(ArticleSelectionne(I)) : nullptr;
}

std::string TTableData::CodeJournalGenre(uint8_t Genre) const {
  // While Calculer runs, the eight codes come from memory instead of a search for each posting. A
  // Genre of 8 or more lies outside the array and is always searched.
  if (FCodesGardes && Genre < 8) return FCodesJournaux[Genre];
  const TKOVABase* b = BaseDesDonnees();
  return b ? CodeDeJournalGrandLivre(b->TableJournaux->ChercherParGenre(Genre)) : std::string();
}

void TTableData::Calculer() {
  Vider();
  SommeDebit = SommeCredit = SoldeCourant = 0;
  TKOVABase* b = BaseDesDonnees();
  // Without a base the ledger stays empty, its totals at 0.
  if (!b) return;
  // The gauge's length is the number of documents to read; each of the loops below moves it by 1
  // per document.
  TPatienceGuard patience("Traitement en cours", b->TableVente->CompterExerciceCourant() +
                                                     b->TableDepense->CompterParExercice() +
                                                     b->TableMouvementCompte->CompterExerciceCourant());
  // The journals' codes are read once; the postings are appended, then
  // sorted once.
  for (uint8_t g = 0; g < 8; ++g) FCodesJournaux[g] = CodeJournalGenre(g);
  // Raised only once the array is full: CodeJournalGenre fills it through the search, and would
  // read the array itself if the flag were already up.
  FCodesGardes = true;
  DebutChargement();
  auto depenses = [b](void* P, TFonctionParcours F) { return b->TableDepense->ParcourirExercice(P, F, nullptr); };
  for (const TDepense* d : ListeParcourue<TDepense>(depenses)) {
    AjouterDepense(*d);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  auto ventes = [b](void* P, TFonctionParcours F) { return b->TableVente->PourChaqueExerciceCourant(P, F); };
  for (const TVente* v : ListeParcourue<TVente>(ventes)) {
    AjouterVente(*v);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  auto mouvements = [b](void* P, TFonctionParcours F) {
    return b->TableMouvementCompte->ParcourirExerciceCourant(P, F, nullptr);
  };
  for (const TMouvementCompte* m : ListeParcourue<TMouvementCompte>(mouvements)) {
    AjouterMouvement(*m);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  // The loading must end before Cloturer, which reads the sorted index.
  FinChargement();
  // Dropped so that a later call sees the journals as they are then.
  FCodesGardes = false;
  FIdVenteLibelle = 0;
  Cloturer();
}

// Works in two passes: the first computes the balances and notes one block per account, the second
// adds the closing rows. Adding rows during the first pass would change the index being walked.
void TTableData::Cloturer() {
  if (auto* p = FichePatience()) p->DemarrerJauge2(Nombre());
  // The blocks are read from the sorted postings first; their closing rows
  // are added afterwards, in one go.
  struct TBloc {
    // Points to the row itself, not to its place in the index, so it still holds once the second
    // pass has added rows.
    const TData* Premier;
    int32_t Debit, Credit, Solde;
  };
  std::vector<TBloc> blocs;
  const std::vector<TKOVAArticle*>& ecritures = Tri(0)->Articles;
  size_t i = 0;
  while (i < ecritures.size()) {
    // A block is a run of neighbouring postings with the same IdCompte.
    const int32_t compte = LigneGrandLivre(ecritures[i]).IdCompte;
    int64_t solde = 0, debit = 0, credit = 0;
    size_t j = i;
    for (; j < ecritures.size() && LigneGrandLivre(ecritures[j]).IdCompte == compte; ++j) {
      auto* e = static_cast<TData*>(ecritures[j]);
      // The balance after this posting: a credit of 10000 then a debit of 4000 leave 10000 on the
      // first row and 6000 on the second.
      solde = SommeGrandLivre(solde, int64_t{e->Credit} - e->Debit);
      e->Solde = static_cast<int32_t>(solde);
      debit = SommeGrandLivre(debit, e->Debit);
      credit = SommeGrandLivre(credit, e->Credit);
      // The first posting of a block is counted after the loop, with the block itself, so a block
      // of 5 moves the gauge by 4 + 1 and the whole walk by the number of postings.
      if (j > i)
        if (auto* p = FichePatience()) p->AvancerJauge2(1);
    }
    blocs.push_back({static_cast<const TData*>(ecritures[i]), static_cast<int32_t>(debit), static_cast<int32_t>(credit),
                     static_cast<int32_t>(solde)});
    if (auto* p = FichePatience()) p->AvancerJauge2(1);
    i = j;
  }
  DebutChargement();
  for (const TBloc& b : blocs) {
    // AjouterFermeture reads the three totals from these members, so they must be set before the
    // total row of the block is made.
    SommeDebit = b.Debit;
    SommeCredit = b.Credit;
    SoldeCourant = b.Solde;
    AjouterEnteteCompte(*b.Premier);
    AjouterTitresColonnes(*b.Premier);
    AjouterTotalCompte(*b.Premier);
    AjouterLigneVide(*b.Premier);
  }
  FinChargement();
}

// Makes one closing row from the first posting of its account. The account number is copied for
// every Genre because it is the first sort key: without it the row would leave its block.
void TTableData::AjouterFermeture(const TData& Modele, uint8_t Genre) {
  auto l = std::make_unique<TData>(this);
  l->Genre = Genre;
  l->NumeroCompte = Modele.NumeroCompte;
  // The blank row has the number for sorting only, with no account and no label.
  if (Genre != TData::GenreVide) {
    l->IdCompte = Modele.IdCompte;
    l->LibelleCompte = Modele.LibelleCompte;
  }
  if (Genre == TData::GenreTotal) {
    l->Debit = SommeDebit;
    l->Credit = SommeCredit;
    l->Solde = SoldeCourant;
  }
  TTableArticle::Ajouter(true, std::move(l));
}

void TTableData::AjouterEnteteCompte(const TData& Modele) { AjouterFermeture(Modele, TData::GenreEntete); }
void TTableData::AjouterTitresColonnes(const TData& Modele) { AjouterFermeture(Modele, TData::GenreTitres); }
void TTableData::AjouterTotalCompte(const TData& Modele) { AjouterFermeture(Modele, TData::GenreTotal); }
void TTableData::AjouterLigneVide(const TData& Modele) { AjouterFermeture(Modele, TData::GenreVide); }

// --- postings -----------------------------------------------------------------------------------------

TData* TTableData::AjouterLigne(std::unique_ptr<TData> Ligne, const TCompte* Compte) {
  if (!Compte) return nullptr;
  Ligne->IdCompte = Compte->Id;
  Ligne->NumeroCompte = Compte->Numero;
  Ligne->LibelleCompte = Compte->Libelle;
  return TTableArticle::Ajouter(true, std::move(Ligne));
}

std::string TTableData::LibelleVente(const TVente& Vente) {
  return "Vente n\xB0" + Vente.NumeroTexte() + "-" + Vente.NomHote(4);
}

std::string TTableData::LibelleDepense(const TDepense& Depense) {
  // The accented letters are single-byte codes. The literal is cut after \xE8 because the letters
  // c and e that follow are hexadecimal digits and would be read as part of the escape.
  std::string t = Depense.Libelle + "-D\xE9pense n\xB0" + Depense.NumeroFacture + "-pi\xE8" "ce n\xB0" + Depense.NumeroPiece;
  // The cut counts bytes, which are characters here since each takes one byte.
  if (t.size() > 102) t.resize(102);
  return t;
}

TData* TTableData::CreerLigneVente(const TVente& Vente, const TCompte* Compte, const std::string& CodeJournal) {
  // Tested before the row is made, so a missing account costs neither a row nor a label.
  if (!Compte) return nullptr;
  auto l = std::make_unique<TData>(this);
  l->IdVente = Vente.Id;
  l->Date = Vente.Date;
  // One sale gives many postings with the same label, so it is built for the first and reused
  // until another sale comes.
  if (FIdVenteLibelle != Vente.Id) {
    FIdVenteLibelle = Vente.Id;
    FLibelleVente = LibelleVente(Vente);
  }
  l->LibellePiece = FLibelleVente;
  l->Lettrage = Vente.Code;
  l->CodeJournal = CodeJournal;
  return AjouterLigne(std::move(l), Compte);
}

TData* TTableData::CreerLigneDepense(const TDepense& Depense, const TCompte* Compte, const std::string& CodeJournal) {
  if (!Compte) return nullptr;
  auto l = std::make_unique<TData>(this);
  l->IdDepense = Depense.Id;
  l->Date = Depense.Date;
  // Lettrage receives the document's own code, which is the same on all the postings of one
  // document and so ties them together.
  l->Lettrage = Depense.Code;
  l->LibellePiece = LibelleDepense(Depense);
  l->CodeJournal = CodeJournal;
  return AjouterLigne(std::move(l), Compte);
}

TData* TTableData::CreerLigneMouvement(const TMouvementCompte& Mouvement, const TCompte* Compte) {
  if (!Compte) return nullptr;
  auto l = std::make_unique<TData>(this);
  l->IdMouvement = Mouvement.Id;
  l->Lettrage = Mouvement.Code;
  l->Date = Mouvement.Date;
  l->LibellePiece = Mouvement.Libelle;
  l->CodeJournal = CodeDeJournalGrandLivre(Mouvement.Journal());
  return AjouterLigne(std::move(l), Compte);
}

// --- a sale -------------------------------------------------------------------------------------------

void TTableData::AjouterVente(const TVente& Vente) {
  // The sale may have changed since it was last booked.
  FIdVenteLibelle = 0;
  // The steps only append, and the index sorts the rows, so their order shows at most in the Ids.
  AjouterCompteClient(Vente);
  AjouterPaiements(Vente);
  AjouterFacturesAEtablir(Vente);
  AjouterProduits(Vente);
  AjouterTVAVente(Vente);
  AjouterCoffrets(Vente);
  AjouterPartenaire(Vente);
  AjouterTaxesSejour(Vente);
}

// The total due is posted once on each side of the client's account, so a sale leaves that
// account's balance unchanged.
void TTableData::AjouterCompteClient(const TVente& Vente) {
  const TCompte* c = Vente.Compte();
  const int32_t du = Vente.TotalDu();
  if (TData* l = CreerLigneVente(Vente, c, CodeJournalVenteGrandLivre)) l->Credit = du;
  if (TData* l = CreerLigneVente(Vente, c, CodeJournalVenteGrandLivre)) l->Debit = du;
}

void TTableData::AjouterPaiements(const TVente& Vente) {
  auto paiements = [&Vente](void* P, TFonctionParcours F) { return Vente.PourChaquePaiement(P, F); };
  const std::string caisse = CodeJournalGenre(TJournal::GenreCaisse);
  for (TPaiement* p : ListeParcourue<TPaiement>(paiements)) {
    // A payment in cash goes to the till whatever statement it was filed in.
    const TNaturePaiement* n = p->NaturePaiement();
    // The bank account is asked for only when the payment's nature is a bank one; a payment
    // without nature, or without bank account, takes the till's code.
    const TCompteBancaire* cb = n && n->EstBancaire() ? p->CompteBancaire() : nullptr;
    const std::string code = cb ? CodeDeJournalGrandLivre(cb->Journal()) : caisse;
    if (TData* l = CreerLigneVente(Vente, p->CompteTresorerie(), code)) l->Debit = p->Montant;
  }
}

// What the guest still owes is debited to the account of invoices to be issued. A sale that is
// settled or overpaid (balance of 0 or less) posts nothing here.
void TTableData::AjouterFacturesAEtablir(const TVente& Vente) {
  const int32_t solde = Vente.Solde();
  const TKOVABase* b = BaseDesDonnees();
  if (solde <= 0 || !b) return;
  if (TData* l = CreerLigneVente(Vente, b->TableCompte->CompteFacturesAEtablir(), CodeJournalGenre(TJournal::GenreVentes)))
    l->Debit = solde;
}

// Credits each account of the invoice with its amount before tax. A sale without an invoice posts
// neither products nor VAT.
void TTableData::AjouterProduits(const TVente& Vente) {
  TKOVABase* b = BaseDesDonnees();
  const std::string code = CodeJournalGenre(TJournal::GenreVentes);
  const TFacture* f = Vente.Facture();
  if (!b || !f) return;
  // The invoice's account groups as it keeps them.
  const TTableGroupeCompte& groupes = f->GroupesCompte();
  for (int i = 0; i < groupes.Nombre(); ++i)
    if (TData* l = CreerLigneVente(Vente, groupes.Groupe(i)->Compte(), code)) l->Credit = groupes.Groupe(i)->MontantHT();
}

void TTableData::AjouterTVAVente(const TVente& Vente) {
  TKOVABase* b = BaseDesDonnees();
  const std::string code = CodeJournalGenre(TJournal::GenreOperationsDiverses);
  const TFacture* f = Vente.Facture();
  if (!b || !f) return;
  // The guest's VAT groups as the invoice keeps them, with the partner's
  // merged rate by rate when it has any.
  TTableGroupeTVA fusion(b);
  const TTableGroupeTVA* client = &f->GroupesTVAClient();
  if (const TTableGroupeTVA& partenaire = f->GroupesTVAPartenaire(); partenaire.Nombre() > 0) {
    // Both sides are added into a local table, so the invoice's own groups keep their amounts. The
    // pointer then goes to that table, which lives until the function returns.
    client->AjouterA(fusion);
    partenaire.AjouterA(fusion);
    client = &fusion;
  }
  const TTableGroupeTVA& groupes = *client;
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TTVA* t = groupes.Groupe(i)->TVA();
    // A group whose rate is gone or is 0 has no VAT to post.
    if (!t || t->Taux <= 0) continue;
    const int32_t tva = groupes.Groupe(i)->MontantTVA();
    // The same amount goes to the credit of the rate's account and to the debit of its general
    // account, so the two balance when both exist.
    if (TData* l = CreerLigneVente(Vente, t->Compte(), code)) l->Credit = tva;
    if (TData* l = CreerLigneVente(Vente, t->CompteGeneral(), code)) l->Debit = tva;
  }
}

// For each gift box, the commission is credited to the partner's account and the value is debited,
// to the bank once refunded and to the account awaiting settlement until then.
void TTableData::AjouterCoffrets(const TVente& Vente) {
  const std::string code = CodeJournalGenre(TJournal::GenreVentes);
  auto coffrets = [&Vente](void* P, TFonctionParcours F) { return Vente.PourChaqueCoffret(P, F); };
  for (const TRelationFactureCoffret* c : ListeParcourue<TRelationFactureCoffret>(coffrets)) {
    if (TData* l = CreerLigneVente(Vente, c->ComptePartenaire(), code)) l->Credit = c->CommissionCoffret();
    const TCompte* contrepartie = DocumentCoffret(*c).Rembourse ? c->CompteBanque() : c->CompteAttenteReglement();
    if (TData* l = CreerLigneVente(Vente, contrepartie, code)) l->Debit = c->ValeurCoffret();
  }
}

// Follows the pattern of the gift boxes: the partner's share is credited, and the partner's net
// total is debited to the bank or to the waiting account, as the relation is settled or not.
void TTableData::AjouterPartenaire(const TVente& Vente) {
  const auto* r = static_cast<const TRelationVentePartenaire*>(Vente.RelationPartenaire());
  if (!r) return;
  const std::string code = CodeJournalGenre(TJournal::GenreVentes);
  if (TData* l = CreerLigneVente(Vente, r->ComptePartenaire(), code)) l->Credit = Vente.TotalPartPartenaire();
  const TCompte* contrepartie = r->EstRegle() ? r->CompteBanque() : r->CompteAttenteReglement();
  if (TData* l = CreerLigneVente(Vente, contrepartie, code)) l->Debit = Vente.TotalNetPartenaire();
}

void TTableData::AjouterTaxesSejour(const TVente& Vente) {
  const std::string code = CodeJournalGenre(TJournal::GenreOperationsDiverses);
  auto taxes = [&Vente](void* P, TFonctionParcours F) { return Vente.PourChaqueTaxeSejour(P, F); };
  for (const TSupplementTaxe* s : ListeParcourue<TSupplementTaxe>(taxes)) {
    const TTaxeSejour* t = s->Taxe();
    if (!t) continue;
    // The account is the one the tax has for the day of this line, so one sale can debit several
    // accounts for the same tax.
    if (TData* l = CreerLigneVente(Vente, t->CompteAReverserJour(s->Jour), code)) l->Debit = s->Montant();
  }
}

// --- an expense ---------------------------------------------------------------------------------------

void TTableData::AjouterDepense(const TDepense& Depense) {
  AjouterCompteDepense(Depense);
  AjouterReglementDepense(Depense);
  AjouterChargesDepense(Depense);
  AjouterTVADepense(Depense);
}

// The amount with tax is credited here and debited by AjouterReglementDepense to the settlement
// account; the charges before tax and the VAT are posted apart from these two.
void TTableData::AjouterCompteDepense(const TDepense& Depense) {
  if (TData* l = CreerLigneDepense(Depense, Depense.Compte(), CodeJournalDepenseGrandLivre))
    l->Credit = Depense.MontantTTC();
}

void TTableData::AjouterReglementDepense(const TDepense& Depense) {
  if (TData* l =
          CreerLigneDepense(Depense, Depense.CompteReglement(), CodeDeJournalGrandLivre(Depense.JournalReglement())))
    l->Debit = Depense.MontantTTC();
}

void TTableData::AjouterChargesDepense(const TDepense& Depense) {
  // Owned by the ledger's base, so that the accounts and rates of the groups are looked up there.
  TTableGroupeCompte groupes(BaseDesDonnees());
  Depense.AjouterAuxGroupesCompte(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TGroupeCompte* g = groupes.Groupe(i);
    if (TData* l = CreerLigneDepense(Depense, g->Compte(), CodeJournalDepenseGrandLivre)) {
      l->Debit = g->MontantHT();
      // Only the charge rows carry a VAT code, that of the group's account.
      l->CodeTVA = g->CodeTVA();
    }
  }
}

// The mirror of a sale's VAT: here the rate's own account is debited and the general account
// credited.
void TTableData::AjouterTVADepense(const TDepense& Depense) {
  const std::string code = CodeJournalGenre(TJournal::GenreOperationsDiverses);
  TTableGroupeTVA groupes(BaseDesDonnees());
  Depense.AjouterAuxGroupesTVA(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TTVA* t = groupes.Groupe(i)->TVA();
    if (!t || t->Taux <= 0) continue;
    const int32_t tva = groupes.Groupe(i)->MontantTVA();
    if (TData* l = CreerLigneDepense(Depense, t->Compte(), code)) l->Debit = tva;
    if (TData* l = CreerLigneDepense(Depense, t->CompteGeneral(), code)) l->Credit = tva;
  }
}

// --- an account movement ------------------------------------------------------------------------------

void TTableData::AjouterMouvement(const TMouvementCompte& Mouvement) {
  if (TData* l = CreerLigneMouvement(Mouvement, Mouvement.CompteCredit())) l->Credit = Mouvement.Montant;
  if (TData* l = CreerLigneMouvement(Mouvement, Mouvement.CompteDebit())) l->Debit = Mouvement.Montant;
}

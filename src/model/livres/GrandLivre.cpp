/*
 * Builds the ledger's rows in memory and sorts them by numeric keys that stand for their texts.
 * Calculer first tries MettreAJour, which keeps the rows still valid, and otherwise empties the
 * table and reads the whole year. Both paths then run Ranger, which ranks account numbers and
 * piece labels, and Cloturer, which adds the closing rows, sorts, and reads the balances along the
 * sorted rows. That order is needed, since the closing rows copy the ranks. The rows hold pointers
 * to texts the table keeps, so rows and texts are emptied together.
 */
#include "model/livres/GrandLivre.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/SupplementTaxe.h"
#include "model/TVA.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/Passation.h"
#include "model/livres/SoldesExercice.h"

namespace {

const TData& LigneGrandLivre(const TKOVAArticle* A) { return *static_cast<const TData*>(A); }

int ComparerEntiersGrandLivre(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

int ComparerTextesGrandLivre(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ComparerNumeroCompteData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerTextesGrandLivre(LigneGrandLivre(A).NumeroCompte(), LigneGrandLivre(B).NumeroCompte());
}
int ComparerGenreData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerEntiersGrandLivre(LigneGrandLivre(A).Genre, LigneGrandLivre(B).Genre);
}
int ComparerDateData(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerEntiersGrandLivre(LigneGrandLivre(A).Date, LigneGrandLivre(B).Date);
}
int ComparerLibellePieceData(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TData& a = LigneGrandLivre(A);
  const TData& b = LigneGrandLivre(B);
  // The counterpart of the rank 0 that Ranger gives a reopening row: this comparison and
  // CleGrandLivre must order rows alike.
  if (a.Reouverture != b.Reouverture) return a.Reouverture ? -1 : 1;
  return ComparerTextesGrandLivre(a.LibellePiece(), b.LibellePiece());
}
int ComparerIdData(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerEntiersGrandLivre(A->Id, B->Id); }

// The index's order as one key: the account number's and the piece label's
// ranks stand for the texts, which they order alike (equal texts, equal
// ranks; the reopening's rows rank 0, before every label), so the key is
// complete.
TCleIndex CleGrandLivre(const TKOVAArticle* A) {
  // The account's rank has the 24 bits above the kind, so it must stay below 16777216. With rank 2
  // and kind 2 (a posting) the upper 32 bits are 0x202; the same account's total has 0x203 and so
  // comes after its postings whatever their dates.
  const TData& d = LigneGrandLivre(A);
  return {(uint64_t{d.RangCompte} << 40) | (uint64_t{d.Genre} << 32) | CodeCle(d.Date),
          CodeCle(uint64_t{d.RangPiece}, CodeCle(d.Id))};
}

// The journal's code, empty without journal.
std::string_view CodeDeJournalGrandLivre(const TJournal* Journal) {
  return Journal ? std::string_view(Journal->Code) : std::string_view();
}

// The rank of each text among them, in byte order, equal texts equal ranks.
// The texts are sorted by their first 24 bytes side by side, the whole text
// deciding only between equal beginnings.
std::vector<uint32_t> RangsTextesGrandLivre(const std::vector<const std::string*>& Textes) {
  struct TDebut {
    uint64_t Mots[3];
    uint32_t Place;
  };
  std::vector<TDebut> debuts(Textes.size());
  for (size_t i = 0; i < Textes.size(); ++i) {
    // A text shorter than 24 bytes is padded with zeros, which puts "401" before "4010". Longer
    // texts are cut here, and their remainder is seen only by the whole comparison in comparer.
    unsigned char octets[24] = {};
    std::memcpy(octets, Textes[i]->data(), std::min<size_t>(24, Textes[i]->size()));
    for (int m = 0; m < 3; ++m) {
      uint64_t w = 0;
      // The first byte goes highest, so that comparing words as numbers compares the bytes in
      // order: "401" gives 0x3430310000000000, below "512" at 0x3531320000000000.
      for (int k = 0; k < 8; ++k) w = (w << 8) | octets[m * 8 + k];
      debuts[i].Mots[m] = w;
    }
    debuts[i].Place = static_cast<uint32_t>(i);
  }
  auto comparer = [&Textes](const TDebut& A, const TDebut& B) {
    for (int m = 0; m < 3; ++m)
      if (A.Mots[m] != B.Mots[m]) return A.Mots[m] < B.Mots[m] ? -1 : 1;
    return Textes[A.Place]->compare(*Textes[B.Place]);
  };
  std::sort(debuts.begin(), debuts.end(), [&](const TDebut& A, const TDebut& B) { return comparer(A, B) < 0; });
  std::vector<uint32_t> rangs(Textes.size());
  uint32_t rang = 0;
  for (size_t i = 0; i < debuts.size(); ++i) {
    // The rank moves on only when the text differs from the one sorted before it, and Place sends
    // it back to the text's original position: "512", "401", "512" give 1, 0, 1.
    if (i > 0 && comparer(debuts[i - 1], debuts[i]) != 0) ++rang;
    rangs[debuts[i].Place] = rang;
  }
  return rangs;
}

}  // namespace

// --- TData --------------------------------------------------------------------------------------------

TKOVABase* TData::BaseLigne() const {
  // The base comes from the table that owns the row, so that rows of a ledger read from another
  // base find their documents there; a row outside such a table falls back on the open base.
  const auto* t = dynamic_cast<const TTableData*>(TableProprietaire());
  return t ? t->BaseDesDonnees() : BaseCourante();
}

TVente* TData::Vente() const {
  TKOVABase* b = BaseLigne();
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

std::string TData::TexteSolde(int64_t Solde) {
  // The magnitude is taken unsigned because the lowest int64_t has no positive counterpart. Tens
  // and units are written apart to keep a leading zero: -5 gives 0, then 0 and 5, hence "0,05
  // (D)".
  const uint64_t v = Solde < 0 ? 0 - static_cast<uint64_t>(Solde) : static_cast<uint64_t>(Solde);
  std::string t = std::to_string(v / 100) + "," + std::to_string(v % 100 / 10) + std::to_string(v % 10);
  if (Solde < 0) t += " (D)";
  if (Solde > 0) t += " (C)";
  return t;
}

// --- TTableData ---------------------------------------------------------------------------------------

TTableData::TTableData() : TTableArticle(nullptr, true) {
  // The comparisons and the key describe the same order, field by field; a change to one must be
  // made to the other. The Id comes last to separate postings equal in all the rest.
  AjouterIndex(false,
               {ComparerNumeroCompteData, ComparerGenreData, ComparerDateData, ComparerLibellePieceData, ComparerIdData},
               CleGrandLivre);
}

TTableData::~TTableData() = default;

void TTableData::Vider() {
  // Without a source, the next Calculer cannot take the path of MettreAJour and reads the whole
  // year.
  FSource = {};
  FReserve.Reprendre(*this);
  // The rows are gone: so are the texts they referred to.
  FTextes.Vider();
  // These lists and maps hold pointers into FTextes; an entry left here would give the next rows a
  // text no longer kept.
  FCodesTextes.clear();
  FTextesComptes.clear();
  FTextesVentes.clear();
  OublierTextesDocument();
}

std::unique_ptr<TData> TTableData::NouvelleLigne() {
  // A row out of the reserve still carries its former values, so each field of TData is set back
  // here. A field added to TData must be added to this list too, or a reused row would show what
  // it held before.
  return FReserve.Prendre(this, [](TData& L) {
    L.IdVente = L.IdDepense = L.IdMouvement = L.IdCompte = 0;
    L.Credit = L.Debit = L.Solde = L.Date = 0;
    L.Genre = TData::GenreEcriture;
    L.Reouverture = false;
    for (const std::string** t :
         {&L.FNumeroCompte, &L.FLibelleCompte, &L.FCodeJournal, &L.FLibellePiece, &L.FCodeTVA, &L.FLettrage})
      *t = &TTextesGardes::Vide();
    L.RangCompte = L.RangPiece = 0;
  });
}

const std::string& TTableData::CodeGarde(std::string_view Code) {
  if (Code.empty()) return TTextesGardes::Vide();
  // The search compares the texts, not their addresses, so that equal codes from different
  // journals or pieces share one kept string. The row stores that string's address, never the view
  // received, which may not outlive the call.
  for (const std::string* c : FCodesTextes)
    if (*c == Code) return *c;
  FCodesTextes.push_back(&FTextes.Garder(Code));
  return *FCodesTextes.back();
}

// Remembers one document at a time. On False the caller must set FLibellePiece and FLettrage at
// once, because the document is already noted as the current one and the next call for it will
// answer True.
bool TTableData::TextesDocument(uint8_t Genre, int32_t Id) {
  if (FGenreTextes == Genre && FIdTextes == Id) return true;
  FGenreTextes = Genre;
  FIdTextes = Id;
  return false;
}

TKOVABase* TTableData::BaseDesDonnees() const { return BaseDonnees ? BaseDonnees : BaseCourante(); }

TData* TTableData::Ligne(int I) const {
  return I >= 0 && I < Nombre() ? static_cast<TData*>(Article(I, 0, false)) : nullptr;
}

TData* TTableData::LigneSelectionnee(int I) const {
  return I >= 0 && I < NombreSelectionnes() ? static_cast<TData*>(ArticleSelectionne(I)) : nullptr;
}

std::vector<std::string> TTableData::TextesLignes() const {
  std::vector<std::string> r;
  r.reserve(size_t(Nombre()));
  for (int i = 0; i < Nombre(); ++i) {
    const TData& d = *Ligne(i);
    // The row's own Id and its ranks are left out: rows posted again by MettreAJour take other Ids
    // than in a ledger built afresh, though both show the same thing.
    r.push_back(std::to_string(d.Genre) + "|" + d.NumeroCompte() + "|" + d.LibelleCompte() + "|" + d.CodeJournal() +
                "|" + d.LibellePiece() + "|" + d.CodeTVA() + "|" + d.Lettrage() + "|" + std::to_string(d.Date) + "|" +
                std::to_string(d.Debit) + "|" + std::to_string(d.Credit) + "|" + std::to_string(d.Solde) + "|" +
                std::to_string(d.IdVente) + "|" + std::to_string(d.IdDepense) + "|" + std::to_string(d.IdMouvement) +
                "|" + (d.Reouverture ? "R" : ""));
  }
  return r;
}

std::string TTableData::CodeJournalGenre(uint8_t Genre) const {
  // Calculer and MettreAJour fill FCodesJournaux through this method, so the flag must still be
  // down while they do; otherwise each code would be read back from the array being filled.
  if (FCodesGardes && Genre < 8) return FCodesJournaux[Genre];
  const TKOVABase* b = BaseDesDonnees();
  return b ? std::string(CodeDeJournalGrandLivre(b->TableJournaux->ChercherParGenre(Genre))) : std::string();
}

TTableData::TSource TTableData::Source(TKOVABase& Base, const TExercice* Exercice) {
  return SourceLivres(Base, Exercice ? Exercice->Id : 0);
}

void TTableData::Calculer() {
  SommeDebit = SommeCredit = SoldeCourant = 0;
  TKOVABase* b = BaseDesDonnees();
  if (!b) {
    Vider();
    return;
  }
  b->NotesPrixLues();
  const TExercice* e = b->ExerciceCourant();
  // A source on another base, or none, goes straight to the full build. When MettreAJour returns
  // False the rows are still in place, and the Vider below clears them along with the source.
  if (e && FSource.Base == b && MettreAJour(*b, *e)) {
    VerifierTableGardee("grand livre", [this] { return TextesLignes(); }, [b] {
      // This second table has no source yet, so its Calculer takes the full build and does not
      // come back to this check.
      TTableData frais;
      frais.BaseDonnees = b;
      frais.Calculer();
      return frais.TextesLignes();
    });
    return;
  }
  Vider();
  // The years whose end is not kept are walked first, for the year's
  // reopening.
  const int p = e ? b->TableExercice->Position(e, 0, false) : -1;
  // Only a year with another before it has a reopening to wait for: at position 0, or without a
  // current year, nothing is added to the steps.
  const int64_t avant = p > 0 ? b->SoldesExercices().DocumentsAParcourir(b->TableExercice->ExerciceTrie(p - 1)) : 0;
  const int64_t etapes = avant + b->TableVente->CompterExerciceCourant() + b->TableDepense->CompterParExercice() +
                         b->TableMouvementCompte->CompterExerciceCourant();
  // The steps are counted on 64 bits and capped before the cast, which would otherwise turn a
  // larger count into a wrong one.
  TPatienceGuard patience("Traitement en cours", static_cast<int>(std::min<int64_t>(etapes, INT32_MAX)));
  // The journals' codes are read once; the postings are appended, then
  // sorted once.
  for (uint8_t g = 0; g < 8; ++g) FCodesJournaux[g] = CodeJournalGenre(g);
  FCodesGardes = true;
  DebutChargement();
  AjouterPieces(*b);
  auto mouvements = [b](void* P, TFonctionParcours F) {
    return b->TableMouvementCompte->ParcourirExerciceCourant(P, F, nullptr);
  };
  for (const TMouvementCompte* m : ListeParcourue<TMouvementCompte>(mouvements)) {
    AjouterMouvement(*m);
    if (auto* p = FichePatience()) p->Avancer(1);
  }
  Ranger();
  FCodesGardes = false;
  OublierTextesDocument();
  Cloturer();
  // Set last: a build that stops on the way leaves the source emptied by Vider, so its partial
  // rows are not taken for a complete ledger. Without a current year it stays empty too, and the
  // next call builds again.
  if (e) FSource = Source(*b, e);
}

void TTableData::Ranger() {
  // The accounts: a handful, sorted by number.
  std::unordered_map<int32_t, uint32_t> places;
  std::vector<uint32_t> placeLigne(Articles.size());
  FPremieresLignes.clear();
  for (size_t i = 0; i < Articles.size(); ++i) {
    const TData& d = LigneGrandLivre(Articles[i]);
    // The first posting met for an account gives it the next place, and FPremieresLignes grows in
    // step, so that a place is also the index of the account's number in numeros and of its rank
    // in rangsComptes.
    const auto [it, nouveau] = places.try_emplace(d.IdCompte, static_cast<uint32_t>(FPremieresLignes.size()));
    if (nouveau) FPremieresLignes.push_back(&d);
    placeLigne[i] = it->second;
  }
  std::vector<const std::string*> numeros;
  for (const TData* d : FPremieresLignes) numeros.push_back(d->FNumeroCompte);
  const std::vector<uint32_t> rangsComptes = RangsTextesGrandLivre(numeros);
  // The piece labels: a document's postings follow each other and refer to
  // its label kept once, so each run of one label is ranked once.
  std::vector<const std::string*> libelles;
  std::vector<uint32_t> runLigne(Articles.size());
  for (size_t i = 0; i < Articles.size(); ++i) {
    const TData& d = LigneGrandLivre(Articles[i]);
    // The addresses are compared, which is enough to cut the runs. The same text kept twice, or
    // met again later, makes another run, but RangsTextesGrandLivre gives equal texts one rank.
    if (i == 0 || d.FLibellePiece != LigneGrandLivre(Articles[i - 1]).FLibellePiece) libelles.push_back(d.FLibellePiece);
    runLigne[i] = static_cast<uint32_t>(libelles.size() - 1);
  }
  const std::vector<uint32_t> rangsLibelles = RangsTextesGrandLivre(libelles);
  for (size_t i = 0; i < Articles.size(); ++i) {
    auto* d = static_cast<TData*>(Articles[i]);
    d->RangCompte = rangsComptes[placeLigne[i]];
    // Shifted by one to leave 0 to the reopening: the label first in byte order, of rank 0 among
    // the texts, gets 1 here.
    d->RangPiece = d->Reouverture ? 0 : rangsLibelles[runLigne[i]] + 1;
  }
}

void TTableData::Cloturer() {
  // Still loading: every account's closing rows are added beside its
  // postings, and the whole is sorted once; the balances and the totals
  // are then read along the sorted rows.
  const std::vector<const TData*> premieres = std::move(FPremieresLignes);
  FPremieresLignes.clear();
  for (const TData* d : premieres) {
    // One header, one titles row, one total and one blank row for each account that has a posting;
    // an account without any has no block. The order of these calls does not matter, as the kind
    // places the rows.
    AjouterEnteteCompte(*d);
    AjouterTitresColonnes(*d);
    AjouterTotalCompte(*d);
    AjouterLigneVide(*d);
  }
  FinChargement();
  if (auto* p = FichePatience()) p->DemarrerJauge2(Nombre());
  // Tri(0) is the index declared in the constructor, so each block is read as header, titles,
  // postings, total, blank.
  const std::vector<TKOVAArticle*>& lignes = Tri(0)->Articles;
  int64_t solde = 0, debit = 0, credit = 0;
  for (TKOVAArticle* a : lignes) {
    auto* e = static_cast<TData*>(a);
    // The header opens a block and clears the sums of the account before. A credit of 10000 then a
    // debit of 2500 leave balances of 10000 and 7500, and the total row gets 2500, 10000 and 7500.
    if (e->Genre == TData::GenreEntete) solde = debit = credit = 0;
    if (e->Genre == TData::GenreEcriture) {
      solde += e->Credit - e->Debit;
      e->Solde = solde;
      debit += e->Debit;
      credit += e->Credit;
    }
    if (e->Genre == TData::GenreTotal) {
      // The members are overwritten at each total, so after the loop they hold the sums of the
      // last account shown.
      SommeDebit = e->Debit = debit;
      SommeCredit = e->Credit = credit;
      SoldeCourant = e->Solde = solde;
    }
    if (auto* p = FichePatience()) p->AvancerJauge2(1);
  }
}

void TTableData::AjouterFermeture(const TData& Modele, uint8_t Genre) {
  auto l = NouvelleLigne();
  l->Genre = Genre;
  // The blank row has the account's number and rank, though not its Id or label: without them it
  // would sort away from the block it ends.
  l->FNumeroCompte = Modele.FNumeroCompte;
  if (Genre != TData::GenreVide) {
    l->IdCompte = Modele.IdCompte;
    l->FLibelleCompte = Modele.FLibelleCompte;
  }
  l->RangCompte = Modele.RangCompte;
  if (Genre == TData::GenreTotal) {
    // Placeholders while Cloturer loads the rows: its walk replaces them with the account's sums
    // once the postings are sorted.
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
  // Without an account the row received is freed here and nothing is added.
  if (!Compte) return nullptr;
  Ligne->IdCompte = Compte->Id;
  // The texts are copied when the account is first met and then shared by its rows, so the
  // account's record need not be read again for them.
  const auto [t, nouveau] = FTextesComptes.try_emplace(Compte->Id);
  if (nouveau) t->second = {&FTextes.Garder(Compte->Numero), &FTextes.Garder(Compte->Libelle)};
  Ligne->FNumeroCompte = t->second.Numero;
  Ligne->FLibelleCompte = t->second.Libelle;
  return TTableArticle::Ajouter(true, std::move(Ligne));
}

std::string TTableData::LibelleVente(const TVente& Vente) {
  return "Vente n\xB0" + Vente.NumeroTexte() + "-" + Vente.NomHote(4);
}

std::string TTableData::LibelleDepense(const TDepense& Depense) {
  // The literal is cut after \xE8 because a hexadecimal escape takes every hexadecimal digit that
  // follows: the "ce" of the word would otherwise be read as part of it.
  std::string t = Depense.Libelle + "-D\xE9pense n\xB0" + Depense.NumeroFacture + "-pi\xE8" "ce n\xB0" + Depense.NumeroPiece;
  if (t.size() > 102) t.resize(102);
  return t;
}

namespace {
// Kinds for TextesDocument. They must differ from one another, as an expense and a movement may
// have the same Id, and from 0, which means that no document is remembered.
constexpr uint8_t TextesDepense = 2;
constexpr uint8_t TextesMouvement = 3;
constexpr uint8_t TextesReouverture = 4;
}  // namespace

TData* TTableData::CreerLigneVente(const TVente& Vente, const TCompte* Compte, std::string_view CodeJournal,
                                  TJour Date, std::string_view NumeroPiece) {
  if (!Compte) return nullptr;
  auto l = NouvelleLigne();
  l->IdVente = Vente.Id;
  l->Date = Date;
  // A sale's pieces (its day's, its payments') share its lettering, and
  // each piece its label, made once.
  TTextesPiece& t = FTextesVentes[Vente.Id];
  if (!t.Lettrage) t.Lettrage = &FTextes.Garder(Vente.Code);
  // A sale may have several pieces, so its labels are searched by piece number among those of that
  // sale alone. The texts are compared, since the number received is only a view.
  auto p = std::find_if(t.Libelles.begin(), t.Libelles.end(), [&](const auto& x) { return *x.first == NumeroPiece; });
  if (p == t.Libelles.end()) {
    const std::string& numero = FTextes.Garder(std::string(NumeroPiece));
    const std::string libelle = LibelleVente(Vente);
    // The label is kept with the kept copy of its number, for the next posting of the piece to
    // find. A number "12" puts "12 - " before the sale's label; an empty one leaves the label
    // alone.
    p = t.Libelles.insert(t.Libelles.end(),
                          {&numero, &FTextes.Garder(numero.empty() ? libelle : numero + " - " + libelle)});
  }
  l->FLibellePiece = p->second;
  l->FLettrage = t.Lettrage;
  l->FCodeJournal = &CodeGarde(CodeJournal);
  return AjouterLigne(std::move(l), Compte);
}

TData* TTableData::CreerLigneDepense(const TDepense& Depense, const TCompte* Compte, std::string_view CodeJournal) {
  if (!Compte) return nullptr;
  auto l = NouvelleLigne();
  l->IdDepense = Depense.Id;
  l->Date = Depense.Date;
  // The label and lettering are made at the expense's first posting and shared by those that
  // follow, as long as no other document's postings come between.
  if (!TextesDocument(TextesDepense, Depense.Id)) {
    FLibellePiece = &FTextes.Garder(LibelleDepense(Depense));
    FLettrage = &FTextes.Garder(Depense.Code);
  }
  l->FLibellePiece = FLibellePiece;
  l->FLettrage = FLettrage;
  l->FCodeJournal = &CodeGarde(CodeJournal);
  return AjouterLigne(std::move(l), Compte);
}

TData* TTableData::CreerLigneMouvement(const TMouvementCompte& Mouvement, const TCompte* Compte) {
  if (!Compte) return nullptr;
  auto l = NouvelleLigne();
  l->IdMouvement = Mouvement.Id;
  l->Date = Mouvement.Date;
  if (!TextesDocument(TextesMouvement, Mouvement.Id)) {
    // Its piece number before its label, as a sale's.
    FLibellePiece = &FTextes.Garder(Mouvement.NumeroPiece.empty() ? Mouvement.Libelle
                                                                  : Mouvement.NumeroPiece + " - " + Mouvement.Libelle);
    FLettrage = &FTextes.Garder(Mouvement.Code);
  }
  l->FLibellePiece = FLibellePiece;
  l->FLettrage = FLettrage;
  l->FCodeJournal = &CodeGarde(CodeDeJournalGrandLivre(Mouvement.Journal()));
  return AjouterLigne(std::move(l), Compte);
}

TData* TTableData::CreerLigneReouverture(const TExercice& Exercice, const TCompte* Compte,
                                         std::string_view CodeJournal, std::string_view NumeroPiece) {
  if (!Compte) return nullptr;
  auto l = NouvelleLigne();
  l->Date = Exercice.Debut;
  l->Reouverture = true;
  // The year's Id stands for the document here. The label is made once, with the piece number of
  // the first posting, and the lettering is empty since no document stands behind the row.
  if (!TextesDocument(TextesReouverture, Exercice.Id)) {
    const TKOVABase* b = BaseDesDonnees();
    const std::string libelle = b ? LibelleReouverture(Exercice, *b) : std::string();
    FLibellePiece = &FTextes.Garder(NumeroPiece.empty() ? libelle : std::string(NumeroPiece) + " - " + libelle);
    FLettrage = &TTextesGardes::Vide();
  }
  l->FLibellePiece = FLibellePiece;
  l->FLettrage = FLettrage;
  l->FCodeJournal = &CodeGarde(CodeJournal);
  return AjouterLigne(std::move(l), Compte);
}

// --- the postings of the year's pieces -----------------------------------------------------------------

// The postings of the one rule that every book follows (Passation.h), made
// into rows; a posting without account makes none.
//
// The reopening's postings on one account and side make one row, as the
// journal and the account's movements show them: the piece repeats an
// account's closing balance and the results carried to it, which one
// row adds up.
class TRecepteurGrandLivre : public TRecepteurPiece {
public:
  explicit TRecepteurGrandLivre(TTableData& Table) : T(Table) {}
  void Passer(const TPassation& P) override {
    // A posting without account must not reach the map, where a null account would become a key;
    // AjouterPassation makes no row of it.
    if (!FReouverture || !P.Compte) {
      T.AjouterPassation(P, FVente, FDepense, FDate, FReouverture);
      return;
    }
    // The side is part of the key: credits of 30000 and 4500 on one account make one row of 34500,
    // while a debit on that account has a row of its own. The reference lets the row made below
    // enter the map directly.
    TData*& l = FLignesReouverture[{P.Compte, P.AuCredit}];
    if (l)
      (P.AuCredit ? l->Credit : l->Debit) += P.Montant;
    else
      l = T.AjouterPassation(P, FVente, FDepense, FDate, FReouverture);
  }

private:
  TTableData& T;
  // The rows already made for the reopening, by account and side. They belong to the table, so a
  // receiver must not be used beyond the filling it was made for.
  std::map<std::pair<const TCompte*, bool>, TData*> FLignesReouverture;
};

TData* TTableData::AjouterPassation(const TPassation& P, const TVente* Vente, const TDepense* Depense, TJour Date,
                                    const TExercice* Reouverture) {
  const std::string_view code = CodeDeJournalGrandLivre(P.Journal);
  // The document decides the kind of row: a sale first, then an expense, then the reopening. A
  // posting with none of the three makes no row.
  TData* l = Vente        ? CreerLigneVente(*Vente, P.Compte, code, Date, P.NumeroPiece)
             : Depense    ? CreerLigneDepense(*Depense, P.Compte, code)
             : Reouverture ? CreerLigneReouverture(*Reouverture, P.Compte, code, P.NumeroPiece)
                          : nullptr;
  if (!l) return nullptr;
  (P.AuCredit ? l->Credit : l->Debit) = P.Montant;
  if (!P.CodeTVA.empty()) l->FCodeTVA = &CodeGarde(P.CodeTVA);
  return l;
}

void TTableData::AjouterPieces(TKOVABase& Base) {
  TRecepteurGrandLivre recepteur(*this);
  TPassationExercice(Base, recepteur).PasserExercice(Base.ExerciceCourant());
}

// --- an account movement ------------------------------------------------------------------------------

void TTableData::AjouterMouvement(const TMouvementCompte& Mouvement) {
  // Forgotten first, so the texts are made from this movement and not taken from an earlier one of
  // the same Id; the second of its two rows then reuses those of the first.
  OublierTextesDocument();
  // The same amount goes to the credit of one account and the debit of the other. A movement with
  // a single account makes a single row.
  if (TData* l = CreerLigneMouvement(Mouvement, Mouvement.CompteCredit())) l->Credit = Mouvement.Montant;
  if (TData* l = CreerLigneMouvement(Mouvement, Mouvement.CompteDebit())) l->Debit = Mouvement.Montant;
}

// --- the ledger brought up to date -----------------------------------------------------------------

bool TTableData::MettreAJour(TKOVABase& B, const TExercice& E) {
  TSource s = Source(B, &E);
  std::vector<int64_t> notes;
  const uint64_t depuis = FSource.Notes;
  // The two sources are compared with their notes made equal, since newer notes are what this
  // method handles; any other difference, or notes no longer to be had since the last build, calls
  // for a full one.
  FSource.Notes = s.Notes;
  if (!(FSource == s) || !B.SoldesExercices().NotesDepuis(depuis, notes)) return false;
  std::vector<int32_t> ventes;
  bool depenses = false, mouvements = false;
  for (const int64_t cle : notes) {
    // A note holds the document's kind in its upper 32 bits and its Id in the lower ones, which
    // the cast keeps.
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(cle));
    switch (cle >> 32) {
      case TSoldesExercices::DocumentVente:
        ventes.push_back(id);
        break;
      case TSoldesExercices::DocumentDepense:
        depenses = true;
        break;
      default:
        mouvements = true;
    }
  }
  // Sorted for the binary_search below, and without duplicates, so that a sale noted several times
  // is posted once.
  std::sort(ventes.begin(), ventes.end());
  ventes.erase(std::unique(ventes.begin(), ventes.end()), ventes.end());
  // So many sales that the walk of the year costs less.
  if (ventes.size() > 64 && ventes.size() > size_t(Nombre()) / 64) return false;
  SommeDebit = SommeCredit = SoldeCourant = 0;
  // The rows taken out in their Id order (the order they were made in):
  // the postings of the documents not noted go back in with their Ids;
  // the reopening, the closing rows and the postings of the noted
  // documents are made again after them.
  std::vector<TKOVAArticle*> lignes = Articles;
  const uint8_t possede = PossedeArticles;
  // With ownership off, emptying the table does not free the rows, which this list alone then
  // holds until each is wrapped below. The base class's Vider is called by name because
  // TTableData's would also clear the texts that the kept rows point to.
  PossedeArticles = 0;
  TTableArticle::Vider();
  PossedeArticles = possede;
  DebutChargement();
  for (TKOVAArticle* a : lignes) {
    std::unique_ptr<TData> d(static_cast<TData*>(a));
    // With sale 17 and one expense noted, the rows of sale 17, every expense row, the reopening
    // and the closing rows go back to the reserve; other sales and all movements stay.
    const bool refaite = d->Genre != TData::GenreEcriture || d->Reouverture ||
                         (d->IdVente && std::binary_search(ventes.begin(), ventes.end(), d->IdVente)) ||
                         (depenses && d->IdDepense) || (mouvements && d->IdMouvement);
    if (refaite)
      FReserve.Rendre(std::move(d));
    else
      TTableArticle::Ajouter(false, std::move(d));
  }
  // The kept label and lettering of a noted sale may be out of date; dropping the entry has them
  // made again from the sale as it is now.
  for (const int32_t id : ventes) FTextesVentes.erase(id);
  for (uint8_t g = 0; g < 8; ++g) FCodesJournaux[g] = CodeJournalGenre(g);
  FCodesGardes = true;
  OublierTextesDocument();
  TRecepteurGrandLivre recepteur(*this);
  TPassationExercice passation(B, recepteur);
  // The reopening rows were all taken out above, so they are posted from the previous year's
  // balances even when no note concerns them.
  if (const TSoldesExercice* p = B.SoldesExercices().SoldesPrecedents(E)) passation.PasserReouverture(E, *p);
  if (depenses)
    for (TDepense* d : ListeParcourue<TDepense>([&](void* P, TFonctionParcours F) {
           return B.TableDepense->ParcourirExerciceId(E.Id, P, F, nullptr);
         }))
      passation.PasserDepense(*d);
  // A noted sale that is no longer found is simply not posted: its old rows are already gone.
  for (const int32_t id : ventes)
    if (TVente* v = B.TableVente->VenteParId(id)) passation.PasserVenteExercice(*v, E);
  if (mouvements)
    for (const TMouvementCompte* m : ListeParcourue<TMouvementCompte>([&](void* P, TFonctionParcours F) {
           return B.TableMouvementCompte->ParcourirExercice(E.Id, P, F, nullptr);
         }))
      AjouterMouvement(*m);
  // The kept rows are ranked again as well: one new account number or label can shift the ranks of
  // all that sort after it.
  Ranger();
  FCodesGardes = false;
  OublierTextesDocument();
  Cloturer();
  FSource = Source(B, &E);
  return true;
}

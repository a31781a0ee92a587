/*
 * Builds a ledger listing grouped in pieces (one date and one code), with a header line, entries
 * on accounts and a total line. A booking call fills a shared model line, Entree finds or makes
 * the piece's entry for it, and Imputer adds the amount to the entry, the piece's sums and the
 * grand totals. The lines of a piece are chained and reached through a hash table, so they can be
 * found while the sorted index is not yet built. A piece is booked in order: header, postings,
 * running balances, total. An account listing remembers what it was filled from, so that later the
 * pieces of changed documents can be taken out and posted again without a full refill. Texts are
 * held once by the table and pointed to by the lines, so Vider drops both together.
 */
#include "model/livres/Ecriture.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/PostesExercice.h"
#include "model/livres/SoldesExercice.h"

namespace {

const TEcriture& LigneDe(const TKOVAArticle* A) { return *static_cast<const TEcriture*>(A); }

// Three-way comparison through < alone: -1, 0 or 1, as the index's comparators return it. For the
// presence flags, false comes before true.
template <class T>
int Comparer(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// The kind goes in the high 32 bits and the Id in the low ones. The Id passes through uint32_t
// because a negative one would otherwise extend its sign over the kind. Kind 1 with Id 5 gives
// 4294967301.
int64_t CleDocument(TSoldesExercices::TGenreDocument Genre, int32_t Id) {
  return int64_t{Genre} << 32 | uint32_t(Id);
}

// The first bytes of a text, in the order of its byte comparison (a
// shorter text padded with zeros: texts equal there are told apart by the
// comparators).
uint64_t DebutTexteEcriture(std::string_view T, int Octets) {
  uint64_t w = 0;
  // The first byte ends up the most significant, so comparing the numbers compares the texts: "41"
  // over 4 bytes gives 0x34310000, below "411" with 0x34313100. Bytes go through unsigned char so
  // that accented letters sort above ASCII.
  for (int i = 0; i < Octets; ++i)
    w = (w << 8) | (static_cast<size_t>(i) < T.size() ? static_cast<unsigned char>(T[static_cast<size_t>(i)]) : 0u);
  return w;
}

// The 32-bit code of a 64-bit sum for a partial key: exact over the int32
// range, the two end codes for the sums beyond it (in order still, so the
// comparators decide between those).
uint64_t CodeCleSomme(int64_t V) {
  // A credit of 3,000,000,000 exceeds INT32_MAX and takes the top code 0xFFFFFFFF, as does any
  // larger sum.
  return V < INT32_MIN ? 0u : V > INT32_MAX ? 0xFFFFFFFFu : CodeCle(static_cast<int32_t>(V));
}

// The index's order as a partial key: date, the piece code's first four
// bytes; kind, credit, the account's presence and its number's first two
// bytes. The comparators decide between equal keys.
TCleIndex CleEcriture(const TKOVAArticle* A) {
  const TEcriture& e = LigneDe(A);
  const TCompte* c = e.Compte;
  // 17 bits: bit 16 tells that there is an account, so a line without one (0) comes before any
  // account, as in the comparator, even one with an empty number.
  const uint64_t compte = c ? (uint64_t{1} << 16) | DebutTexteEcriture(c->Numero, 2) : 0;
  // The second word must not let its fields overlap: kind in bits 56 to 63, credit code in 24 to
  // 55, account in 7 to 23, the lowest seven unused. The fields follow the comparators' order;
  // changing one side without the other would sort lines inconsistently.
  return {CodeCle(CodeCle(e.Date), DebutTexteEcriture(e.Code(), 4)),
          (uint64_t{e.Genre} << 56) | (CodeCleSomme(e.Credit) << 24) | (compte << 7)};
}

}  // namespace

// Fills the fields that the kinds of posting share. The texts are stored in the table first and
// the model takes pointers, so the label and piece number are already cut to their maximum lengths
// when Entree compares or copies them.
void TTableEcriture::Modele(TEcriture& M, TJour Date, std::string_view Code, std::string_view Libelle,
                            std::string_view NumeroPiece, TCompte* Compte, TJournal* Journal) {
  M.Date = Date;
  M.FCode = GarderCode(Code);
  M.FLibelle = GarderLibelle(Libelle);
  M.FNumeroPiece = GarderNumero(NumeroPiece);
  M.Compte = Compte;
  M.Journal = Journal;
}

// Makes one document the selection across the three tables. With several given, the sale wins over
// the expense and the expense over the movement; with none, the three selections are just cleared.
void SelectionnerPiece(TKOVABase& Base, TVente* Vente, const TDepense* Depense, const TMouvementCompte* Mouvement) {
  Base.TableVente->ViderSelections();
  Base.TableDepense->ViderSelection();
  Base.TableMouvementCompte->ViderSelection();
  if (Vente)
    Base.TableVente->SelectionnerVente(Vente);
  else if (Depense)
    Base.TableDepense->SelectionnerSeul(Depense->Id);
  else if (Mouvement)
    Base.TableMouvementCompte->SelectionnerSeul(Mouvement->Id);
}

std::string TexteSoldeEcriture(int64_t Solde) {
  if (Solde == 0) return FormaterMontant(0);
  // The size of any sum's balance: its sign is the text's "(c)" or "(d)".
  const std::string t = FormaterMontant(Solde);
  // The minus sign is dropped because the suffix carries the side: a balance of credit less debit
  // below 0 is written without sign and with "(d)", one above 0 with "(c)". Zero was returned
  // earlier, without suffix.
  return (Solde < 0 ? t.substr(1) : t) + (Solde > 0 ? "(c)" : "(d)");
}

// --- TEcriture ------------------------------------------------------------------------------------------

void TEcriture::GetDate(std::string& Texte) const { Texte = DateCourte(Date); }
void TEcriture::GetJournal(std::string& Texte) const { Texte = Journal ? Journal->Nom : std::string(); }
void TEcriture::GetCodeCompte(std::string& Texte) const { Texte = Compte ? Compte->Numero : std::string(); }
// A line without account shows a fixed text when CompteManquant says so, otherwise nothing.
void TEcriture::GetLibelleCompte(std::string& Texte) const {
  Texte = Compte ? Compte->Libelle : (CompteManquant() ? std::string(TexteCompteManquant) : std::string());
}
void TEcriture::GetDebit(std::string& Texte) const { Texte = TexteMontantEcriture(Debit); }
void TEcriture::GetCredit(std::string& Texte) const { Texte = TexteMontantEcriture(Credit); }
void TEcriture::GetSolde(std::string& Texte) const { Texte = TexteSoldeEcriture(Solde); }
// No VAT gives 0 here, so the index ranks such a line with those of a 0 rate, whereas GetTauxTVA
// tells them apart: an empty text against a formatted 0 with "%".
int32_t TEcriture::TauxTVA() const { return TVA ? TVA->Taux() : 0; }
void TEcriture::GetTauxTVA(std::string& Texte) const { Texte = TVA ? FormaterMontant(TVA->Taux()) + "%" : std::string(); }

// --- TTableEcriture -------------------------------------------------------------------------------------

TTableEcriture::TTableEcriture() : TTableArticle(nullptr, true) {
  // The order is date, piece code, kind, credit, account, piece number, VAT rate. Credit is part
  // of it, which is why Imputer changes it through ChangerCle; Debit is not. CleEcriture packs the
  // first five and must stay in step with them.
  AjouterIndex(
      true,
      {[](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(LigneDe(A).Date, LigneDe(B).Date); },
       [](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(LigneDe(A).Code(), LigneDe(B).Code()); },
       [](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(LigneDe(A).Genre, LigneDe(B).Genre); },
       [](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(LigneDe(A).Credit, LigneDe(B).Credit); },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         const TCompte* a = LigneDe(A).Compte;
         const TCompte* b = LigneDe(B).Compte;
         // With one account absent, the line without it comes first; with both absent the lines
         // are equal here and the next comparators decide. This also keeps the Numero comparison
         // below from reading a null pointer.
         if (!a || !b) return Comparer(a != nullptr, b != nullptr);
         return Comparer(a->Numero, b->Numero);
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) {
         return Comparer(LigneDe(A).NumeroPiece(), LigneDe(B).NumeroPiece());
       },
       [](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(LigneDe(A).TauxTVA(), LigneDe(B).TauxTVA()); }},
      CleEcriture, false);
}

// A listing can be tied to a given base; otherwise it follows whichever base is current at the
// time of the call.
TKOVABase* TTableEcriture::BaseDesEcritures() const { return BaseEcritures ? BaseEcritures : BaseCourante(); }

// The I-th line in the order of index 0, not in the order of booking; nullptr outside 0 to
// Nombre() - 1.
TEcriture* TTableEcriture::Ligne(int I) const {
  return I >= 0 && I < Nombre() ? static_cast<TEcriture*>(Article(I, 0, false)) : nullptr;
}

TEcriture* TTableEcriture::LigneSelectionnee(int I) const { return static_cast<TEcriture*>(ArticleSelectionne(I)); }

void TTableEcriture::TexteTotalDebit(std::string& Texte) const { Texte = FormaterMontant(DebitGeneral); }
void TTableEcriture::TexteTotalCredit(std::string& Texte) const { Texte = FormaterMontant(CreditGeneral); }
void TTableEcriture::TexteSolde(std::string& Texte) const { Texte = TexteSoldeEcriture(SoldeGeneral); }

// Vider leaves the totals and the account list alone, so the totals are zeroed here. Passing false
// keeps the accounts, for a caller that has just listed them and is about to fill.
void TTableEcriture::Reinitialiser(bool AvecComptes) {
  CreditGeneral = DebitGeneral = SoldeGeneral = 0;
  CreditPiece = DebitPiece = SoldePiece = 0;
  Vider();
  if (AvecComptes) {
    Comptes.clear();
    IdsComptes.clear();
  }
}

void TTableEcriture::AjouterCompte(TCompte* Compte) {
  // The set of Ids filters out duplicates while the vector keeps the order of listing. A null
  // account is ignored.
  if (Compte && IdsComptes.insert(Compte->Id).second) Comptes.push_back(Compte);
}

bool TTableEcriture::CompteListe(const TCompte* Compte) const { return Compte && IdsComptes.count(Compte->Id) > 0; }

void TTableEcriture::AjouterSousComptes() {
  const TKOVABase* b = BaseDesEcritures();
  if (!b) return;
  // Works on a copy, since AjouterCompte appends to Comptes during the loop and may move its
  // storage. Accounts already listed are not added twice.
  const std::vector<TCompte*> choisis = Comptes;
  for (const TCompte* c : choisis)
    b->TableCompte->ParcourirSousComptes(
        c, this,
        [](void*, TKOVAArticle* A, void* T) {
          static_cast<TTableEcriture*>(T)->AjouterCompte(static_cast<TCompte*>(A));
          return false;
        },
        nullptr);
}

// --- pieces ---

void TTableEcriture::Vider() {
  // Marks the lines as changed before they go, so that whatever was worked out from them is not
  // reused.
  LignesChangees();
  // Without a source, MettreAJour refuses and the next request makes a full fill.
  FSource = {};
  FQuestion.clear();
  FPieces.clear();
  // The places are zeroed but the table keeps its size, so a refill of similar length does not
  // have to double it again.
  std::fill(FPlacesPieces.begin(), FPlacesPieces.end(), 0u);
  PieceGardee = -1;
  VenteLibelleGarde = nullptr;
  DepenseLibelleGardee = nullptr;
  FReserve.Reprendre(*this);
  FLargeursPieces.Vider();
  // The lines are gone: so are the texts they referred to.
  EffacerEcriture(FModele);
  FTextes.Vider();
  // These pointers refer to texts just dropped. Left in place, Garder would compare the next text
  // with freed storage.
  FDernierLibelle = FDernierNumero = FDernierCode = nullptr;
  LibelleVenteGardeTexte = LibelleDepenseGardeTexte = nullptr;
}

// Stores a text and returns its lasting address. Dernier remembers the last text of the same sort,
// so a run of postings with the same label, number or code is answered by one comparison, without
// a lookup in the store. An empty text shares one constant and leaves Dernier as it was.
const std::string* TTableEcriture::Garder(const std::string*& Dernier, std::string_view Texte) {
  if (Texte.empty()) return &TTextesGardes::Vide();
  if (!Dernier || *Dernier != Texte) Dernier = &FTextes.Garder(Texte);
  return Dernier;
}

const std::string* TTableEcriture::GarderLibelle(std::string_view Libelle) {
  return Garder(FDernierLibelle, Libelle.substr(0, TEcriture::LongueurLibelle));
}

const std::string* TTableEcriture::GarderNumero(std::string_view NumeroPiece) {
  return Garder(FDernierNumero, NumeroPiece.substr(0, TEcriture::LongueurNumeroPiece));
}

const std::string* TTableEcriture::GarderCode(std::string_view Code) { return Garder(FDernierCode, Code); }

// Brings a line, new or reused, back to an empty entry. SuivantPiece is not reset here:
// AjouterLigne sets it when the line joins its piece.
void TTableEcriture::EffacerEcriture(TEcriture& L) {
  L.Debit = L.Credit = L.Solde = 0;
  L.Date = 0;
  L.Genre = TEcriture::GenreEcriture;
  L.FLibelle = L.FNumeroPiece = L.FCode = &TTextesGardes::Vide();
  L.Vente = nullptr;
  L.Depense = nullptr;
  L.Mouvement = nullptr;
  L.Compte = nullptr;
  L.NaturePaiement = nullptr;
  L.Journal = nullptr;
  L.TVA = nullptr;
  L.Document = 0;
  L.FRetiree = 0;
}

std::unique_ptr<TEcriture> TTableEcriture::NouvelleLigne() { return FReserve.Prendre(this, EffacerEcriture); }

// One model serves all the bookings, so the reference is good only until the next call: a posting
// must be passed before another is prepared.
TEcriture& TTableEcriture::ModeleVide() {
  EffacerEcriture(FModele);
  return FModele;
}

TTableEcriture::~TTableEcriture() = default;

namespace {
size_t HachagePiece(TJour Date, std::string_view Code) {
  // Mixes the date into the code's hash, so pieces that share a code on different days tend to
  // fall on different places. The date goes through uint32_t so that a negative day does not
  // extend its sign.
  return std::hash<std::string_view>()(Code) ^ (static_cast<size_t>(static_cast<uint32_t>(Date)) * 0x9E3779B97F4A7C15u);
}
}  // namespace

// Finds a piece's place in FPieces, or -1. During an update FDernierIdGarde is above 0, and a
// piece whose first line has an Id up to it was not taken out: reaching it raises the flag that
// makes MettreAJour give up.
int32_t TTableEcriture::PlacePiece(TJour Date, std::string_view Code) const {
  const int32_t place = ChercherPlacePiece(Date, Code);
  // A piece of lines kept, met while the listing is brought up to date.
  if (FDernierIdGarde > 0 && place >= 0)
    if (const TEcriture* l = FPieces[static_cast<size_t>(place)].Premiere; l && l->Id <= FDernierIdGarde)
      FPieceGardeeAtteinte = true;
  return place;
}

int32_t TTableEcriture::ChercherPlacePiece(TJour Date, std::string_view Code) const {
  // Postings of a piece usually follow one another, so the last piece found is tried before any
  // hashing.
  if (PieceGardee >= 0) {
    const TPiece& p = FPieces[static_cast<size_t>(PieceGardee)];
    if (p.Date == Date && *p.Code == Code) return PieceGardee;
  }
  if (FPlacesPieces.empty()) return -1;
  const size_t masque = FPlacesPieces.size() - 1;
  // Open addressing with linear steps. The size is a power of two (64, then doubled), so the mask
  // wraps the index. A place holds the piece's position plus 1, with 0 for free; the loop ends
  // because at least half of the places are free.
  for (size_t h = HachagePiece(Date, Code) & masque; FPlacesPieces[h] != 0; h = (h + 1) & masque) {
    const int32_t place = static_cast<int32_t>(FPlacesPieces[h] - 1);
    const TPiece& p = FPieces[static_cast<size_t>(place)];
    if (p.Date == Date && *p.Code == Code) return PieceGardee = place;
  }
  return -1;
}

// Finds the piece or makes it empty. The reference points into FPieces and may be invalid after
// the next piece is added. The piece keeps the address of Code, so the caller must pass a text
// held by the table, as AjouterLigne does with the line's own.
TTableEcriture::TPiece& TTableEcriture::LignesPieceAjout(TJour Date, const std::string& Code) {
  if (const int32_t place = PlacePiece(Date, Code); place >= 0) return FPieces[static_cast<size_t>(place)];
  // At most half of the places taken: the table doubles, its pieces placed
  // again.
  if (2 * (FPieces.size() + 1) > FPlacesPieces.size()) {
    // The first table has 64 places and serves 32 pieces; for the 33rd, 2 * 33 = 66 exceeds 64 and
    // it grows to 128. The mask changes with the size, so the pieces are hashed again from their
    // own dates and codes.
    FPlacesPieces.assign(std::max<size_t>(64, 2 * FPlacesPieces.size()), 0u);
    const size_t masque = FPlacesPieces.size() - 1;
    for (size_t i = 0; i < FPieces.size(); ++i) {
      size_t h = HachagePiece(FPieces[i].Date, *FPieces[i].Code) & masque;
      while (FPlacesPieces[h] != 0) h = (h + 1) & masque;
      FPlacesPieces[h] = static_cast<uint32_t>(i + 1);
    }
  }
  const size_t masque = FPlacesPieces.size() - 1;
  size_t h = HachagePiece(Date, Code) & masque;
  while (FPlacesPieces[h] != 0) h = (h + 1) & masque;
  FPieces.push_back({nullptr, nullptr, Date, &Code});
  // The position plus 1, which is the size after the insertion.
  FPlacesPieces[h] = static_cast<uint32_t>(FPieces.size());
  PieceGardee = static_cast<int32_t>(FPieces.size() - 1);
  return FPieces.back();
}

// The one way a line enters the listing: it is put in the table, its piece number is measured when
// it is an entry, and it is chained at the end of its piece. Date and code must be set beforehand,
// since they choose the piece. Amounts are not measured here because Imputer still changes them.
TEcriture* TTableEcriture::AjouterLigne(std::unique_ptr<TEcriture> Ligne) {
  TEcriture* l = Ajouter(true, std::move(Ligne));
  if (l) {
    LignesChangees();
    if (l->Genre == TEcriture::GenreEcriture) FLargeursPieces.Ajouter(l->NumeroPiece());
    // A line from the reserve may still point to a neighbour in its former piece.
    l->SuivantPiece = nullptr;
    TPiece& p = LignesPieceAjout(l->Date, l->Code());
    (p.Derniere ? p.Derniere->SuivantPiece : p.Premiere) = l;
    p.Derniere = l;
  }
  return l;
}

const TTableEcriture::TPiece* TTableEcriture::LignesPiece(TJour Date, std::string_view Code) const {
  const int32_t place = PlacePiece(Date, Code);
  return place >= 0 ? &FPieces[static_cast<size_t>(place)] : nullptr;
}

// The label is built once for a run of postings of the same sale. The sale is recognised by its
// address alone, so a change in its content goes unseen until VenteLibelleGarde is reset, as
// AjouterEnteteVente does for a new piece.
const std::string& TTableEcriture::LibelleVenteGarde(const TVente& Vente) {
  if (VenteLibelleGarde != &Vente) {
    LibelleVenteGardeTexte = GarderLibelle(Couper(LibelleVente(Vente), TEcriture::LongueurLibelle));
    VenteLibelleGarde = &Vente;
  }
  return *LibelleVenteGardeTexte;
}

const std::string& TTableEcriture::LibelleDepenseGarde(const TDepense& Depense) {
  if (DepenseLibelleGardee != &Depense) {
    LibelleDepenseGardeTexte = GarderLibelle(LibelleDepense(Depense));
    DepenseLibelleGardee = &Depense;
  }
  return *LibelleDepenseGardeTexte;
}

bool TTableEcriture::AvecEntete(TJour Date, const std::string& Code) const {
  if (const TPiece* p = LignesPiece(Date, Code))
    for (const TEcriture* l = p->Premiere; l; l = l->SuivantPiece)
      if (l->Genre == TEcriture::GenreEntete) return true;
  return false;
}

// One header per date and code: asking again for a piece that has one does nothing, so callers
// need not check first.
void TTableEcriture::AjouterEntete(const std::string& Libelle, TJour Date, const std::string& Code) {
  if (AvecEntete(Date, Code)) return;
  auto e = NouvelleLigne();
  e->Genre = TEcriture::GenreEntete;
  e->FLibelle = GarderLibelle(Libelle);
  e->Date = Date;
  e->FCode = GarderCode(Code);
  AjouterLigne(std::move(e));
}

std::string TTableEcriture::LibelleVente(const TVente& Vente) {
  return CP("Vente n°") + Vente.NumeroTexte() + "-" + Vente.NomHote();
}

std::string TTableEcriture::LibelleDepense(const TDepense& Depense) {
  return CP("Dépense n°") + Depense.NumeroFacture + "-" + Depense.Libelle;
}

void TTableEcriture::AjouterEnteteVente(TVente& Vente, TJour Date) {
  // 0 means the sale's own date. Another date, such as a payment's, puts the posting in a separate
  // piece with the same code.
  if (Date == 0) Date = Vente.Date;
  if (AvecEntete(Date, Vente.Code)) return;
  // A new piece: the sale's label is made again (the sale may have changed
  // since it was last booked).
  VenteLibelleGarde = nullptr;
  AjouterEntete(LibelleVenteGarde(Vente), Date, Vente.Code);
}

void TTableEcriture::AjouterEnteteDepense(TDepense& Depense) {
  if (AvecEntete(Depense.Date, Depense.Code)) return;
  // A new piece: the expense's label is made again.
  DepenseLibelleGardee = nullptr;
  AjouterEntete(LibelleDepenseGarde(Depense), Depense.Date, Depense.Code);
}

void TTableEcriture::AjouterEnteteMouvement(TMouvementCompte& Mouvement) {
  AjouterEntete(Mouvement.Libelle, Mouvement.Date, Mouvement.Code);
}

// Searches the piece for an entry that the posting can join. Label and journal are not compared,
// so the first posting's stay on the line. An entry qualifies for a side when its other side is 0,
// so one with both amounts at 0 can take either.
TEcriture* TTableEcriture::ChercherLigne(TJour Date, const std::string& Code, const TCompte* Compte,
                                         const std::string& NumeroPiece, const TTVA* TVA, bool AuCredit) const {
  // One entry per account, piece number, VAT rate (the rates share their
  // general account) and side, as the ledger shows them: the first made is
  // the first shown.
  if (const TPiece* p = LignesPiece(Date, Code))
    for (TEcriture* l = p->Premiere; l; l = l->SuivantPiece)
      if (l->Genre == TEcriture::GenreEcriture && l->Compte == Compte && l->TVA == TVA &&
          (AuCredit ? l->Debit == 0 : l->Credit == 0) && l->NumeroPiece() == NumeroPiece)
        return l;
  return nullptr;
}

// Returns the entry that will take the amount, found when Cumuler allows it, otherwise new with
// zero amounts. The new line copies the model's text pointers, not the texts. The result is null
// when the table does not take the line.
TEcriture* TTableEcriture::Entree(TEcriture& Modele, bool Cumuler, bool AuCredit) {
  if (Cumuler)
    if (TEcriture* l =
            ChercherLigne(Modele.Date, Modele.Code(), Modele.Compte, Modele.NumeroPiece(), Modele.TVA, AuCredit))
      return l;
  auto e = NouvelleLigne();
  e->Genre = TEcriture::GenreEcriture;
  e->Date = Modele.Date;
  e->FCode = Modele.FCode;
  e->FLibelle = Modele.FLibelle;
  e->FNumeroPiece = Modele.FNumeroPiece;
  e->Vente = Modele.Vente;
  e->Depense = Modele.Depense;
  e->Mouvement = Modele.Mouvement;
  e->Compte = Modele.Compte;
  e->NaturePaiement = Modele.NaturePaiement;
  e->Journal = Modele.Journal;
  e->TVA = Modele.TVA;
  e->Document = Modele.Document;
  return AjouterLigne(std::move(e));
}

// The one place where an amount reaches an entry, keeping the line, the piece's sums and the grand
// totals in step. A debit of 1000 followed by a credit of 1500 in a new piece leaves SoldePiece at
// 500, shown with "(c)".
void TTableEcriture::Imputer(TEcriture& L, int64_t Montant, bool AuCredit) {
  LignesChangees();
  if (AuCredit) {
    // While loading, the index is built at the end.
    if (EnChargement())
      L.Credit += Montant;
    else
      ChangerCle(&L, &TEcriture::Credit, L.Credit + Montant);
    CreditPiece += Montant;
    CreditGeneral += Montant;
  } else {
    L.Debit += Montant;
    DebitPiece += Montant;
    DebitGeneral += Montant;
  }
  // The balances are credit - debit.
  const int64_t solde = AuCredit ? Montant : -Montant;
  L.Solde += solde;
  SoldePiece += solde;
  SoldeGeneral += solde;
}

void TTableEcriture::Passer(TEcriture& Modele, bool Cumuler, int64_t Montant, bool AuCredit, bool Selectionnee) {
  TEcriture* l = Entree(Modele, Cumuler, AuCredit);
  if (!l) return;
  Imputer(*l, Montant, AuCredit);
  // The line takes on the selection of its document but is not deselected when the document is not
  // selected: a shared entry stays selected if one of its documents is.
  if (Selectionnee) Selectionner(l->Id);
}

void TTableEcriture::ImputerVente(TVente& Vente, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                  const std::string& NumeroPiece, TCompte* Compte, bool AuCredit, TJour Date) {
  if (Date == 0) Date = Vente.Date;
  // The piece's entry on the account, when there is one, takes the amount
  // without a model made.
  if (NumeroPiece.size() <= TEcriture::LongueurNumeroPiece)
    if (TEcriture* l = ChercherLigne(Date, Vente.Code, Compte, NumeroPiece, TVA, AuCredit)) {
      // A longer number is excluded from this shortcut because lines store it cut, so the full
      // text would not match. It goes through the model, which cuts it before Entree searches.
      Imputer(*l, Montant, AuCredit);
      if (Vente.EstSelectionne()) Selectionner(l->Id);
      return;
    }
  TEcriture& m = ModeleVide();
  Modele(m, Date, Vente.Code, LibelleVenteGarde(Vente), NumeroPiece, Compte, Journal);
  m.Vente = &Vente;
  m.Document = CleDocument(TSoldesExercices::DocumentVente, Vente.Id);
  m.TVA = TVA;
  Passer(m, true, Montant, AuCredit, Vente.EstSelectionne());
}

void TTableEcriture::ImputerPiece(const std::string& Libelle, TJour Date, const std::string& Code, TJournal* Journal,
                                  int64_t Montant, TCompte* Compte, bool AuCredit, std::string_view NumeroPiece) {
  TEcriture& m = ModeleVide();
  Modele(m, Date, Code, Libelle, NumeroPiece, Compte, Journal);
  // Marks the entry as belonging to no sale, expense or movement, which MettreAJour must know in
  // order to decide whether it can be posted again.
  m.Document = TEcriture::SansDocument;
  Passer(m, true, Montant, AuCredit, false);
}

void TTableEcriture::ImputerDepense(TDepense& Depense, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                    const std::string& NumeroPiece, TCompte* Compte, bool AuCredit) {
  TEcriture& m = ModeleVide();
  Modele(m, Depense.Date, Depense.Code, LibelleDepenseGarde(Depense), NumeroPiece, Compte, Journal);
  m.Depense = &Depense;
  m.Document = CleDocument(TSoldesExercices::DocumentDepense, Depense.Id);
  m.NaturePaiement = Depense.NaturePaiement();
  m.TVA = TVA;
  Passer(m, true, Montant, AuCredit, Depense.EstSelectionne());
}

void TTableEcriture::ImputerMouvement(TMouvementCompte& Mouvement, TCompte* Compte, int64_t Montant, TJournal* Journal,
                                      bool AuCredit) {
  TEcriture& m = ModeleVide();
  Modele(m, Mouvement.Date, Mouvement.Code, Mouvement.Libelle, Mouvement.NumeroPiece, Compte, Journal);
  m.Mouvement = &Mouvement;
  m.Document = CleDocument(TSoldesExercices::DocumentMouvement, Mouvement.Id);
  m.NaturePaiement = Mouvement.NaturePaiement();
  // Cumuler is false: each posting of a movement makes its own line, even on the same account and
  // side, unlike those of sales and expenses.
  Passer(m, false, Montant, AuCredit, Mouvement.EstSelectionne());
}

void TTableEcriture::DebiterVente(TVente& Vente, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                  const std::string& NumeroPiece, TCompte* Compte, TJour Date) {
  ImputerVente(Vente, Journal, TVA, Montant, NumeroPiece, Compte, false, Date);
}

void TTableEcriture::CrediterVente(TVente& Vente, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                   const std::string& NumeroPiece, TCompte* Compte, TJour Date) {
  ImputerVente(Vente, Journal, TVA, Montant, NumeroPiece, Compte, true, Date);
}

void TTableEcriture::DebiterDepense(TDepense& Depense, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                    const std::string& NumeroPiece, TCompte* Compte) {
  ImputerDepense(Depense, Journal, TVA, Montant, NumeroPiece, Compte, false);
}

void TTableEcriture::CrediterDepense(TDepense& Depense, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                     const std::string& NumeroPiece, TCompte* Compte) {
  ImputerDepense(Depense, Journal, TVA, Montant, NumeroPiece, Compte, true);
}

void TTableEcriture::DebiterMouvement(TMouvementCompte& Mouvement, TCompte* Compte, int64_t Montant,
                                      TJournal* Journal) {
  ImputerMouvement(Mouvement, Compte, Montant, Journal, false);
}

void TTableEcriture::CrediterMouvement(TMouvementCompte& Mouvement, TCompte* Compte, int64_t Montant,
                                       TJournal* Journal) {
  ImputerMouvement(Mouvement, Compte, Montant, Journal, true);
}

// Replaces the balance of each entry in the piece by the running balance up to it. It must come
// after the last posting, since a further one would change the order and the sums.
void TTableEcriture::SoldesProgressifs(TJour Date, const std::string& Code) {
  const TPiece* p = LignesPiece(Date, Code);
  if (!p) return;
  std::vector<TKOVAArticle*>& lignes = LignesSoldes;
  lignes.clear();
  for (TEcriture* l = p->Premiere; l; l = l->SuivantPiece)
    if (l->Genre == TEcriture::GenreEcriture) lignes.push_back(l);
  // The chain is in booking order, and during loading the index is not built, so the list is
  // sorted here as the index will show it. In that order, lines of debit 60, debit 40 and credit
  // 100 get the balances -60, -100 and 0.
  Tri(0)->TrierListe(lignes);
  LignesChangees();
  int64_t somme = 0;
  for (TKOVAArticle* a : lignes) {
    auto* l = static_cast<TEcriture*>(a);
    somme += l->Credit - l->Debit;
    l->Solde = somme;
  }
}

// Adds the piece's total line from the current piece sums, then zeroes them for the next piece. A
// piece without header gets no total, and its sums are left as they are.
void TTableEcriture::Terminer(const std::string& Libelle, TJour Date, const std::string& Code) {
  if (!AvecEntete(Date, Code)) return;
  auto t = NouvelleLigne();
  t->Genre = TEcriture::GenreTotal;
  t->Date = Date;
  t->FCode = GarderCode(Code);
  t->FLibelle = GarderLibelle(Libelle);
  // The amounts are written directly rather than through Imputer, which would count them a second
  // time in the grand totals.
  t->Debit = DebitPiece;
  t->Credit = CreditPiece;
  t->Solde = SoldePiece;
  AjouterLigne(std::move(t));
  CreditPiece = DebitPiece = SoldePiece = 0;
}

// Sums the piece from its own lines before ending it. In an account listing the postings of
// several pieces are booked before any is ended, so the sums kept by Imputer mix them.
void TTableEcriture::TerminerPiece(const std::string& Libelle, TJour Date, const std::string& Code) {
  int64_t debit = 0, credit = 0, solde = 0;
  if (const TPiece* p = LignesPiece(Date, Code))
    for (const TEcriture* l = p->Premiere; l; l = l->SuivantPiece)
      if (l->Genre == TEcriture::GenreEcriture) {
        debit += l->Debit;
        credit += l->Credit;
        // Computed from the amounts, because SoldesProgressifs may have turned l->Solde into a
        // running balance that cannot be summed.
        solde += l->Credit - l->Debit;
      }
  DebitPiece = debit;
  CreditPiece = credit;
  SoldePiece = solde;
  Terminer(Libelle, Date, Code);
}

void TTableEcriture::TerminerMouvement(TMouvementCompte& Mouvement) {
  Terminer(Mouvement.Libelle, Mouvement.Date, Mouvement.Code);
}

// Books a whole movement: the same amount to the credit of one account and to the debit of the
// other, so the two cancel in the piece's balance. The total comes from the running piece sums,
// hence the previous piece must have been ended first.
void TTableEcriture::AjouterMouvement(TMouvementCompte& Mouvement) {
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  AjouterEnteteMouvement(Mouvement);
  TJournal* j = Mouvement.Journal();
  CrediterMouvement(Mouvement, Mouvement.CompteCredit(), Mouvement.Montant, j);
  DebiterMouvement(Mouvement, Mouvement.CompteDebit(), Mouvement.Montant, j);
  SoldesProgressifs(Mouvement.Date, Mouvement.Code);
  TerminerMouvement(Mouvement);
}

void TTableEcriture::AjouterMouvementsJournal(const TJournal* Journal) {
  TKOVABase* b = BaseDesEcritures();
  if (!b || !Journal) return;
  // The movements are gathered before any is booked, so the walk of the table is over by then.
  std::vector<TKOVAArticle*> l;
  b->TableMouvementCompte->ParcourirJournal(Journal->Id, &l, AjouterArticleListe, nullptr);
  for (TKOVAArticle* m : l) AjouterMouvement(*static_cast<TMouvementCompte*>(m));
}

// --- the account listing ---

void TTableEcriture::ImputerSansDocument(TJour Date, TJournal* Journal, TTVA* TVA, int64_t Montant,
                                         std::string_view NumeroPiece, TCompte* Compte, bool AuCredit) {
  // With an empty code, the postings without document of one day fall into a single piece; the
  // journal's name serves as label.
  TEcriture& m = ModeleVide();
  Modele(m, Date, std::string_view(), Journal ? std::string_view(Journal->Nom) : std::string_view(), NumeroPiece,
         Compte, Journal);
  m.TVA = TVA;
  m.Document = TEcriture::SansDocument;
  Passer(m, true, Montant, AuCredit, false);
}

// What a walk of postings carries from one to the next: the pieces opened, in order of first
// meeting, with what is needed to end them later.
struct TTableEcriture::TPiecesComptes {
  struct TPiece {
    std::string Libelle;
    TJour Date;
    std::string Code;
  };
  std::vector<TPiece> Pieces;
  // The dates and codes already in Pieces. A piece met again under another number must not be
  // ended twice, or it would get two total lines.
  std::set<std::pair<TJour, std::string>> Vues;
  // The walk's piece under way (0: none yet).
  uint32_t Derniere = 0;
  // A buffer used again for each piece number, as the booking methods take a std::string and the
  // posting may hold another text type.
  std::string Numero;
};

// Books one posting of the walk if its account is listed. The others are dropped before anything
// is made, so a piece that does not touch the listed accounts leaves no header.
void TTableEcriture::PosterCompte(const TPosteExercice& P, TPiecesComptes& S) {
  if (!CompteListe(P.Compte)) return;
  if (P.Piece != S.Derniere) {
    S.Derniere = P.Piece;
    // The date and code noted here must be those under which the lines are booked, since
    // TerminerComptes finds the piece by them. A sale uses the posting's date; an expense or a
    // movement uses its own.
    TPiecesComptes::TPiece piece{std::string(), P.Date, std::string()};
    if (P.Vente) {
      piece = {LibelleVente(*P.Vente), P.Date, P.Vente->Code};
      AjouterEnteteVente(*P.Vente, P.Date);
    } else if (P.Depense) {
      piece = {LibelleDepense(*P.Depense), P.Depense->Date, P.Depense->Code};
      AjouterEnteteDepense(*P.Depense);
    } else if (P.Mouvement) {
      piece = {P.Mouvement->Libelle, P.Mouvement->Date, P.Mouvement->Code};
      AjouterEnteteMouvement(*P.Mouvement);
    } else {
      if (P.Journal) piece.Libelle = P.Journal->Nom;
      AjouterEntete(piece.Libelle, piece.Date, piece.Code);
    }
    if (S.Vues.insert({piece.Date, piece.Code}).second) S.Pieces.push_back(std::move(piece));
  }
  if (P.Mouvement) {
    ImputerMouvement(*P.Mouvement, P.Compte, P.Montant, P.Journal, P.AuCredit);
    return;
  }
  S.Numero.assign(P.NumeroPiece);
  if (P.Vente)
    ImputerVente(*P.Vente, P.Journal, P.TVA, P.Montant, S.Numero, P.Compte, P.AuCredit, P.Date);
  else if (P.Depense)
    ImputerDepense(*P.Depense, P.Journal, P.TVA, P.Montant, S.Numero, P.Compte, P.AuCredit);
  else
    ImputerSansDocument(P.Date, P.Journal, P.TVA, P.Montant, S.Numero, P.Compte, P.AuCredit);
}

// Ends the pieces once the walk is over. Pieces can receive postings at separate moments of the
// walk, so none can be ended earlier.
void TTableEcriture::TerminerComptes(TPiecesComptes& S) {
  for (const TPiecesComptes::TPiece& p : S.Pieces) {
    SoldesProgressifs(p.Date, p.Code);
    TerminerPiece(p.Libelle, p.Date, p.Code);
  }
}

namespace {
// The Ids of the accounts listed, in their order: what an account listing
// was filled for.
std::vector<int32_t> IdsDesComptes(const std::vector<TCompte*>& Comptes) {
  std::vector<int32_t> ids;
  ids.reserve(Comptes.size());
  for (const TCompte* c : Comptes) ids.push_back(c->Id);
  return ids;
}
}  // namespace

// Full fill for the accounts already in Comptes, which grows by their sub-accounts. Lines are
// added to those present, so the caller empties the listing first. Nothing happens without
// accounts or without a base.
void TTableEcriture::RemplirComptes() {
  TKOVABase* b = BaseDesEcritures();
  if (Comptes.empty() || !b) return;
  b->NotesPrixLues();
  AjouterSousComptes();
  const TExercice* exercice = b->ExerciceCourant();
  const int32_t idExercice = exercice ? exercice->Id : 0;
  // The first count is widened so that the sum is made in 64 bits; the progress window takes an
  // int, hence the cap at INT32_MAX.
  const int64_t maximum = int64_t{b->TableDepense->CompterParExercice()} + b->TableVente->CompterExerciceCourant() +
                          b->TableMouvementCompte->CompterParExercice(idExercice);
  TPatienceGuard patience("Traitement des résultats", static_cast<int>(std::min<int64_t>(maximum, INT32_MAX)));
  // The postings of the listed accounts, as the ledger books them, each
  // under its piece; the lines are appended, then sorted once (a piece's
  // lines are found through the table of pieces meanwhile). A piece's
  // running balances and total come once all its postings are in (a
  // payment made on its sale's day shares the sale's piece).
  DebutChargement();
  TPiecesComptes pieces;
  ParcourirPostesExercice(*b, exercice, [&](const TPosteExercice& P) { PosterCompte(P, pieces); });
  TerminerComptes(pieces);
  FinChargement();
  Rempli(*b, exercice, IdsDesComptes(Comptes));
}

// Posts again what MettreAJour has taken out: the reopening, then the documents of Cles, then the
// ends of their pieces. Derniere goes back to 0 at each callback, so a posting whose piece number
// repeats the last one still opens its own piece.
void TTableEcriture::RepasserComptes(TKOVABase& B, const TExercice& E, const std::vector<int64_t>& Cles) {
  TPiecesComptes pieces;
  auto poster = [&](const TPosteExercice& P) { PosterCompte(P, pieces); };
  ParcourirPostesReouverture(B, E, poster);
  ParcourirPostesDocuments(B, E, Cles, [&] { pieces.Derniere = 0; }, poster);
  TerminerComptes(pieces);
}

void TTableEcriture::RemplirComptes(const std::vector<TCompte*>& ListeComptes) {
  TKOVABase* b = BaseDesEcritures();
  Comptes.clear();
  IdsComptes.clear();
  for (TCompte* c : ListeComptes) AjouterCompte(c);
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  if (b && e && !Comptes.empty()) {
    b->NotesPrixLues();
    AjouterSousComptes();
    // The accounts are already extended with their sub-accounts here, so the question compared is
    // the same full list that a fill records at its end.
    if (MettreAJour(*b, *e, IdsDesComptes(Comptes), true, [this](TKOVABase& B, const TExercice& E, const auto& Cles) {
          RepasserComptes(B, E, Cles);
        })) {
      VerifierTableGardee("comptes", [this] { return TextesLignes(); }, [b, &ListeComptes] {
        // A new table has no source, so this call makes a full fill instead of an update, and the
        // comparison cannot call itself endlessly.
        TTableEcriture fraiche;
        fraiche.BaseEcritures = b;
        fraiche.RemplirComptes(ListeComptes);
        return fraiche.TextesLignes();
      });
      return;
    }
  }
  // Also reached when the update gave up halfway, which leaves incomplete lines: they must go
  // before the fill. With no account listed, the listing stays empty.
  Reinitialiser(false);
  if (!Comptes.empty()) RemplirComptes();
}

// One text per line in display order, then one with the grand totals, so two listings can be
// compared as plain lists. Amounts are raw integers, and "-" stands for no account or no VAT.
std::vector<std::string> TTableEcriture::TextesLignes() const {
  std::vector<std::string> r;
  r.reserve(size_t(Nombre()) + 1);
  for (int i = 0; i < Nombre(); ++i) {
    const TEcriture& e = *Ligne(i);
    r.push_back(std::to_string(e.Genre) + "|" + std::to_string(e.Date) + "|" + e.Code() + "|" + e.NumeroPiece() +
                "|" + e.Libelle() + "|" + (e.Compte ? e.Compte->Numero : "-") + "|" +
                (e.TVA ? std::to_string(e.TVA->Id) : "-") + "|" + std::to_string(e.Debit) + "|" +
                std::to_string(e.Credit) + "|" + std::to_string(e.Solde));
  }
  r.push_back(std::to_string(DebitGeneral) + "|" + std::to_string(CreditGeneral) + "|" + std::to_string(SoldeGeneral));
  return r;
}

// --- a listing brought up to date --------------------------------------------------------------------

void TTableEcriture::Rempli(TKOVABase& Base, const TExercice* Exercice, std::vector<int32_t> Question) {
  // Without a fiscal year no source is recorded, so such a listing is refilled at the next
  // request.
  if (!Exercice) return;
  FSource = SourceLivres(Base, Exercice->Id);
  FQuestion = std::move(Question);
}

// Brings the listing up to date by replacing whole pieces. False means that the caller must
// refill: either nothing was touched, or, once FSource is cleared, the lines may be incomplete.
// Question must equal the one of the last fill, since another choice of accounts needs other
// lines.
bool TTableEcriture::MettreAJour(TKOVABase& B, const TExercice& E, const std::vector<int32_t>& Question,
                                 bool AvecReouverture, const TReposter& Reposter) {
  if (FSource.Base != &B || Question != FQuestion) return false;
  std::vector<int64_t> cles;
  if (!DocumentsLignesARepasser(
          B, E, FSource, Articles, [](const TKOVAArticle* a) { return static_cast<const TEcriture*>(a)->Document; },
          cles))
    return false;
  // The pieces of those documents (and the reopening's), and every other
  // document of those pieces: all their lines go, all their postings come
  // back.
  std::vector<uint8_t> prises(FPieces.size(), 0);
  std::vector<int32_t> places;
  // Widens the set until it is closed. If changed document 1 has a line in piece X, X goes; if X
  // also holds a line of document 2, its key joins cles, and the next round takes the other pieces
  // of 2. A round that adds no document ends it.
  for (size_t vus = 0;;) {
    for (const TKOVAArticle* a : Articles) {
      const auto* l = static_cast<const TEcriture*>(a);
      // Headers and totals belong to no document; they leave with their piece.
      if (l->Genre != TEcriture::GenreEcriture) continue;
      const bool repassee = l->Document == TEcriture::SansDocument
                                ? AvecReouverture
                                : std::binary_search(cles.begin(), cles.end(), l->Document);
      if (!repassee) continue;
      const int32_t place = PlacePiece(l->Date, l->Code());
      if (place < 0) return false;
      if (!prises[size_t(place)]) {
        prises[size_t(place)] = 1;
        places.push_back(place);
      }
    }
    bool ajoutes = false;
    for (size_t i = vus; i < places.size(); ++i)
      for (const TEcriture* l = FPieces[size_t(places[i])].Premiere; l; l = l->SuivantPiece) {
        if (l->Genre != TEcriture::GenreEcriture) continue;
        // A line that the reposting could not bring back, having no usable document key or being
        // of no document when AvecReouverture is false, rules the update out. Nothing has been
        // changed yet.
        if (l->Document == TEcriture::SansDocument ? !AvecReouverture : l->Document <= 0) return false;
        if (l->Document == TEcriture::SansDocument) continue;
        const auto it = std::lower_bound(cles.begin(), cles.end(), l->Document);
        if (it == cles.end() || *it != l->Document) {
          // Inserted at its sorted place, because the binary searches here need cles in order.
          cles.insert(it, l->Document);
          ajoutes = true;
        }
      }
    // Pieces before this position have had their documents collected and are not scanned again.
    vus = places.size();
    if (!ajoutes) break;
  }
  // From here on the listing is no longer what a fill made until it is
  // brought up to date.
  FSource = {};
  // The amounts' counts follow the lines taken out and put in, when they
  // were counted.
  const bool montants = FMontantsComptes;
  // Marks the lines of the pieces and takes their widths and amounts out of the counts, while
  // their texts are still those that were counted. Nothing is removed yet, as the loop follows the
  // chains.
  for (const int32_t place : places)
    for (TEcriture* l = FPieces[size_t(place)].Premiere; l; l = l->SuivantPiece) {
      l->FRetiree = 1;
      if (l->Genre == TEcriture::GenreEcriture) FLargeursPieces.Retirer(l->NumeroPiece());
      if (montants) CompterMontants(*l, -1);
    }
  for (std::unique_ptr<TKOVAArticle>& a :
       ExtraireSi([](const TKOVAArticle* A) { return static_cast<const TEcriture*>(A)->FRetiree != 0; })) {
    LignesChangees();
    FReserve.Rendre(std::unique_ptr<TEcriture>(static_cast<TEcriture*>(a.release())));
  }
  // The pieces are emptied but keep their positions, so the hash table remains right and the new
  // lines find them again. Their codes stay valid, since the stored texts are not dropped.
  for (const int32_t place : places) FPieces[size_t(place)].Premiere = FPieces[size_t(place)].Derniere = nullptr;
  PieceGardee = -1;
  // The documents may have changed since their labels were made.
  VenteLibelleGarde = nullptr;
  DepenseLibelleGardee = nullptr;
  CreditPiece = DebitPiece = SoldePiece = 0;
  // Lines up to this Id are the ones kept. The minimum of 1 matters because 0 means that no update
  // is under way.
  FDernierIdGarde = std::max(DernierId, 1);
  const int32_t dernierAvant = DernierId;
  FPieceGardeeAtteinte = false;
  DebutChargement();
  Reposter(B, E, cles);
  FDernierIdGarde = 0;
  FinChargementAjouts();
  CreditPiece = DebitPiece = SoldePiece = 0;
  // A document now posts into a piece whose lines were kept, for instance after its date changed.
  // That piece already had its header, balances and total, so the result cannot be trusted and a
  // refill is needed.
  if (FPieceGardeeAtteinte) return false;
  // The lines put in (their pieces whole, their amounts final) counted.
  if (montants) {
    // The new lines have the highest Ids and stand at the end, so the walk goes backwards and
    // stops at the first line kept. They are counted now because their amounts grew during the
    // reposting.
    for (auto it = Articles.rbegin(); it != Articles.rend() && (*it)->Id > dernierAvant; ++it)
      CompterMontants(*static_cast<const TEcriture*>(*it), 1);
    FMontantsComptes = true;
  }
  // The grand totals, as a fill sums them.
  int64_t debit = 0, credit = 0;
  // Summed afresh: the lines taken out were not subtracted from the old totals, to which Imputer
  // added the new postings.
  for (const TKOVAArticle* a : Articles)
    if (const auto* l = static_cast<const TEcriture*>(a); l->Genre == TEcriture::GenreEcriture) {
      debit += l->Debit;
      credit += l->Credit;
    }
  DebitGeneral = debit;
  CreditGeneral = credit;
  SoldeGeneral = credit - debit;
  Rempli(B, &E, Question);
  if (FLargeursPieces.Mesure())
    VerifierTableGardee(
        "largeur des pieces", [this] { return std::vector<std::string>{std::to_string(LargeurPieces())}; },
        [this] { return std::vector<std::string>{std::to_string(LargeurPiecesFraiche())}; });
  if (FMontantsComptes)
    VerifierTableGardee(
        "largeur des montants", [this] { return LargeursMontantsGardees(); },
        [this] { return LargeursMontantsFraiches(); });
  return true;
}

uint64_t TTableEcriture::EstampilleLignes() const {
  static std::atomic<uint64_t> Derniere{0};
  // 0 means that no stamp has been drawn for the present lines. The number is drawn on demand from
  // a counter shared by the tables, so two listings do not get the same one, and equal stamps mean
  // the same unchanged lines.
  if (FEstampilleLignes == 0) FEstampilleLignes = ++Derniere;
  return FEstampilleLignes;
}

void TTableEcriture::MesurerPieces(const TAvancesTexte& Avances) {
  // Counts the piece numbers of the entries only when Mesurer asks for it; afterwards AjouterLigne
  // and MettreAJour keep the widths current.
  if (!FLargeursPieces.Mesurer(Avances)) return;
  for (const TKOVAArticle* a : Articles)
    if (const auto* l = static_cast<const TEcriture*>(a); l->Genre == TEcriture::GenreEcriture)
      FLargeursPieces.Ajouter(l->NumeroPiece());
}

// The same width worked out from the lines directly, to compare with the one kept.
int TTableEcriture::LargeurPiecesFraiche() const {
  int L = 0;
  for (const TKOVAArticle* a : Articles)
    if (const auto* l = static_cast<const TEcriture*>(a); l->Genre == TEcriture::GenreEcriture)
      L = std::max(L, FLargeursPieces.Avances().Largeur(l->NumeroPiece()));
  return L;
}

namespace {

// A line's amount as its Get... text writes it.
std::string TexteMontantLigne(const TEcriture& L, int Montant) {
  switch (Montant) {
    case TTableEcriture::MontantDebit: return TexteMontantEcriture(L.Debit);
    case TTableEcriture::MontantCredit: return TexteMontantEcriture(L.Credit);
    default: return TexteSoldeEcriture(L.Solde);
  }
}

}  // namespace

// Adds a line to the counts (Signe 1) or takes it out (-1). Taking out only balances if the
// amounts are the same as when the line was added, so it must come before any change to them.
// Headers show no amounts and are skipped; totals are counted apart from entries and without VAT.
void TTableEcriture::CompterMontants(const TEcriture& L, int Signe) {
  if (L.Genre == TEcriture::GenreEntete) return;
  if (L.Genre == TEcriture::GenreEcriture) {
    auto it = std::find_if(FEntreesTVA.begin(), FEntreesTVA.end(), [&](const auto& P) { return P.first == L.TVA; });
    if (it == FEntreesTVA.end()) it = FEntreesTVA.insert(FEntreesTVA.end(), {L.TVA, 0});
    it->second += Signe;
  }
  TLargeursTextes* Largeurs = FLargeursMontants[L.Genre == TEcriture::GenreTotal ? 1 : 0];
  for (int m = 0; m < NombreMontantsLigne; ++m) {
    const std::string t = TexteMontantLigne(L, m);
    if (Signe > 0)
      Largeurs[m].Ajouter(t);
    else
      Largeurs[m].Retirer(t);
  }
}

void TTableEcriture::MesurerMontants(const TAvancesTexte& Entrees, const TAvancesTexte& Totaux) {
  bool Nouvelles = false;
  for (int m = 0; m < NombreMontantsLigne; ++m) {
    // Mesurer stands to the left of || so that it is called for every column: the other way round,
    // the first true would skip the remaining ones.
    Nouvelles = FLargeursMontants[0][m].Mesurer(Entrees) || Nouvelles;
    Nouvelles = FLargeursMontants[1][m].Mesurer(Totaux) || Nouvelles;
  }
  // Nothing to do when the counts are current and the character widths are the same. Otherwise the
  // counts start again from zero, since adding to old ones would count lines twice.
  if (FMontantsComptes && !Nouvelles) return;
  for (TLargeursTextes(&Genre)[NombreMontantsLigne] : FLargeursMontants)
    for (TLargeursTextes& L : Genre) L.Vider();
  FEntreesTVA.clear();
  for (const TKOVAArticle* a : Articles) CompterMontants(*static_cast<const TEcriture*>(a), 1);
  FMontantsComptes = true;
}

std::vector<const TTVA*> TTableEcriture::TVAEntrees() const {
  std::vector<const TTVA*> r;
  // A rate whose entries were all taken out stays in the list with a count of 0 and is left out
  // here, as is the count of entries without VAT.
  for (const auto& [TVA, Nombre] : FEntreesTVA)
    if (Nombre > 0 && TVA) r.push_back(TVA);
  return r;
}

int TTableEcriture::LargeurMontants(TMontantLigne Montant, bool Totaux) const {
  // A column outside the known amounts has a width of 0 instead of being read beyond the array.
  if (Montant < 0 || Montant >= NombreMontantsLigne) return 0;
  return FLargeursMontants[Totaux ? 1 : 0][Montant].Maximum();
}

std::vector<std::string> TTableEcriture::LargeursMontantsGardees() const {
  std::vector<std::string> r;
  for (int g = 0; g < 2; ++g)
    for (int m = 0; m < NombreMontantsLigne; ++m) r.push_back(std::to_string(FLargeursMontants[g][m].Maximum()));
  return r;
}

// The widths measured again from the lines, in the same order as LargeursMontantsGardees gives
// them: the entries' columns, then the totals'. The two lists are compared position by position,
// so their order must stay the same.
std::vector<std::string> TTableEcriture::LargeursMontantsFraiches() const {
  int L[2][NombreMontantsLigne] = {};
  for (const TKOVAArticle* a : Articles) {
    const auto& l = *static_cast<const TEcriture*>(a);
    if (l.Genre == TEcriture::GenreEntete) continue;
    const int g = l.Genre == TEcriture::GenreTotal ? 1 : 0;
    for (int m = 0; m < NombreMontantsLigne; ++m)
      L[g][m] = std::max(L[g][m], FLargeursMontants[g][m].Avances().Largeur(TexteMontantLigne(l, m)));
  }
  std::vector<std::string> r;
  for (int g = 0; g < 2; ++g)
    for (int m = 0; m < NombreMontantsLigne; ++m) r.push_back(std::to_string(L[g][m]));
  return r;
}

#pragma once
// Entry listings in the layout of a ledger, built on demand for the current
// fiscal year and never stored. A piece is one sale's piece of a day, one
// expense or one movement, known by its date and its piece code: a header
// line with the piece's label, its entries (account, journal, debit,
// credit, balance) and a total line. The account listing
// (TTableEcritureCompte) holds the postings of a chosen set of accounts and
// their sub-accounts as the general ledger books them (PostesExercice.h),
// so that each account's entries add up to its ledger balance; the journal
// listing (TTableEcritureJournal) every entry of one journal. An entry whose
// account is missing stays in its piece, without account and with its
// amount, and shows "compte manquant": a piece's debit and credit still
// agree.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/LargeursTextes.h"
#include "model/LignesReutilisees.h"
#include "model/livres/SourceLivres.h"

class TCompte;
class TDepense;
class TExercice;
class TJournal;
class TKOVABase;
class TMouvementCompte;
class TNaturePaiement;
class TTVA;
class TVente;

class TEcriture : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr uint8_t GenreEntete = 0;
  static constexpr uint8_t GenreEcriture = 1;
  static constexpr uint8_t GenreTotal = 2;
  static constexpr size_t LongueurLibelle = 120;
  static constexpr size_t LongueurNumeroPiece = 16;
  static constexpr size_t LongueurCode = 4;

  int64_t Debit = 0;   // hundredths; a total line: its sum
  int64_t Credit = 0;  // hundredths
  // Credit - debit: the line's own balance, or the running balance of its
  // piece once computed.
  int64_t Solde = 0;
  TJour Date = 0;
  uint8_t Genre = GenreEcriture;
  // The line's texts, kept by its table once for all the lines that show
  // them (a piece's label and code, a piece number); empty when not set.
  const std::string& Libelle() const { return *FLibelle; }
  const std::string& NumeroPiece() const { return *FNumeroPiece; }
  const std::string& Code() const { return *FCode; }  // the piece code
  // What the line comes from and books (not owned; nullptr when none).
  TVente* Vente = nullptr;
  TDepense* Depense = nullptr;
  TMouvementCompte* Mouvement = nullptr;
  TCompte* Compte = nullptr;
  TNaturePaiement* NaturePaiement = nullptr;
  TJournal* Journal = nullptr;
  TTVA* TVA = nullptr;
  // The document an entry posts (TGenreDocument << 32 | Id, as the books'
  // notes know it), SansDocument for the fiscal year's reopening, 0 for a
  // header or a total.
  static constexpr int64_t SansDocument = -1;
  int64_t Document = 0;

  // An entry whose account is missing (shown in red).
  bool CompteManquant() const { return Genre == GenreEcriture && !Compte; }

  // The texts of the listing's columns (Windows-1252). The account's label
  // of an entry without account is "compte manquant".
  void GetDate(std::string& Texte) const;
  void GetJournal(std::string& Texte) const;
  void GetCodeCompte(std::string& Texte) const;
  void GetLibelleCompte(std::string& Texte) const;
  // "-" below one cent, else the amount.
  void GetDebit(std::string& Texte) const;
  void GetCredit(std::string& Texte) const;
  // The size of the balance followed by "(c)" when creditor, "(d)" when
  // debtor; the zero alone.
  void GetSolde(std::string& Texte) const;
  // The rate of the line's VAT rate (0 without), and as "20,00%" (empty
  // without).
  int32_t TauxTVA() const;
  void GetTauxTVA(std::string& Texte) const;

private:
  friend class TTableEcriture;
  // The next line of its piece, in the order they were made.
  TEcriture* SuivantPiece = nullptr;
  const std::string* FLibelle = &TTextesGardes::Vide();
  const std::string* FNumeroPiece = &TTextesGardes::Vide();
  const std::string* FCode = &TTextesGardes::Vide();
  // A line to be taken out (the listing brought up to date).
  uint8_t FRetiree = 0;
};

// The balance text of a line or of a listing.
std::string TexteSoldeEcriture(int64_t Solde);

// The base's selection on the piece behind an entry: the sales', expenses'
// and account movements' selections emptied, then the one given selected (a
// sale with its stays); none when all three are null.
void SelectionnerPiece(TKOVABase& Base, TVente* Vente, const TDepense* Depense, const TMouvementCompte* Mouvement);

// The lines, owned, in one index that is the display order: date, piece
// code, kind (header, entries, total), credit (the debits first), account
// number (lines without account first), piece number, VAT rate.
//
// A listing filled for a fiscal year is brought up to date when it is
// asked again the same question (the journal, the accounts) in the same
// year with only documents noted as changed since
// (TSoldesExercices::NotesDepuis; the pricing stamp, the VAT option and the
// fiscal years as they were): the lines of the pieces of those documents
// are taken out, and the postings of those documents put in anew, as a
// fill posts them; a piece shared with another document takes that one's
// postings out and in with it, and the reopening of an account listing is
// posted again whole. The lines, their order, the pieces' balances and
// totals and the grand totals are those of a fill. A kind of sales noted
// whole, more documents than a quarter of the year's, a posting that falls
// into a piece of a document not noted, and the listing is filled afresh.
class TTableEcriture : public TTableArticle {
public:
  TTableEcriture();
  ~TTableEcriture() override;

  // The base the listing is built from: the open base when nullptr.
  TKOVABase* BaseEcritures = nullptr;
  TKOVABase* BaseDesEcritures() const;

  // The running totals of the piece being built, reset after its total.
  int64_t CreditPiece = 0;
  int64_t DebitPiece = 0;
  int64_t SoldePiece = 0;
  // The accounts of the account listing (not owned).
  std::vector<TCompte*> Comptes;
  int64_t CreditGeneral = 0;
  int64_t DebitGeneral = 0;
  int64_t SoldeGeneral = 0;

  // The i-th line in display order; the line of the i-th selected Id.
  TEcriture* Ligne(int I) const;
  TEcriture* LigneSelectionnee(int I) const;
  // The lines in display order, one text each with every field shown, the
  // grand totals last: what the checking mode compares with a listing
  // filled afresh.
  std::vector<std::string> TextesLignes() const;
  void TexteTotalDebit(std::string& Texte) const;
  void TexteTotalCredit(std::string& Texte) const;
  void TexteSolde(std::string& Texte) const;

  // The grand totals cleared and the lines emptied; the accounts too when
  // asked.
  void Reinitialiser(bool AvecComptes);
  // The account added to the list unless it is in it.
  void AjouterCompte(TCompte* Compte);
  bool CompteListe(const TCompte* Compte) const;
  // The account listing of the accounts of the list and their
  // sub-accounts, for the current fiscal year: their postings only, under
  // their pieces, each piece with its running balances and total.
  void RemplirComptes();
  // The account listing of those accounts (and their sub-accounts),
  // brought up to date when it was filled for them in the same year (the
  // progress window only when it is filled).
  void RemplirComptes(const std::vector<TCompte*>& ListeComptes);

  // --- building blocks ---
  void AjouterEntete(const std::string& Libelle, TJour Date, const std::string& Code);
  // A sale's piece is of its own day unless a day is given (a payment's).
  void AjouterEnteteVente(TVente& Vente, TJour Date = 0);
  void AjouterEnteteDepense(TDepense& Depense);
  void AjouterEnteteMouvement(TMouvementCompte& Mouvement);
  static std::string LibelleVente(const TVente& Vente);
  static std::string LibelleDepense(const TDepense& Depense);
  // One entry per account, piece number and VAT rate within a piece, its debits and
  // credits summed; without account, the piece's entry without account.
  void DebiterVente(TVente& Vente, TJournal* Journal, TTVA* TVA, int64_t Montant, const std::string& NumeroPiece,
                    TCompte* Compte, TJour Date = 0);
  void CrediterVente(TVente& Vente, TJournal* Journal, TTVA* TVA, int64_t Montant, const std::string& NumeroPiece,
                     TCompte* Compte, TJour Date = 0);
  void DebiterDepense(TDepense& Depense, TJournal* Journal, TTVA* TVA, int64_t Montant, const std::string& NumeroPiece,
                      TCompte* Compte);
  void CrediterDepense(TDepense& Depense, TJournal* Journal, TTVA* TVA, int64_t Montant, const std::string& NumeroPiece,
                       TCompte* Compte);
  // An entry of a piece that is no document's (a fiscal year's reopening):
  // one per account within the piece, its debits and credits summed.
  void ImputerPiece(const std::string& Libelle, TJour Date, const std::string& Code, TJournal* Journal,
                    int64_t Montant, TCompte* Compte, bool AuCredit, std::string_view NumeroPiece = {});
  // A new entry of the movement on each call, with or without account.
  void DebiterMouvement(TMouvementCompte& Mouvement, TCompte* Compte, int64_t Montant, TJournal* Journal);
  void CrediterMouvement(TMouvementCompte& Mouvement, TCompte* Compte, int64_t Montant, TJournal* Journal);
  // The piece's entry on the account with that piece number and VAT rate
  // on that side (one with nothing on the other side), nullptr when none.
  TEcriture* ChercherLigne(TJour Date, const std::string& Code, const TCompte* Compte,
                           const std::string& NumeroPiece, const TTVA* TVA, bool AuCredit) const;
  // Each entry of the piece takes the running balance of the piece.
  void SoldesProgressifs(TJour Date, const std::string& Code);
  // The piece's total line when it has a header, the piece totals reset.
  void TerminerMouvement(TMouvementCompte& Mouvement);
  // The whole piece of a movement, with its running balances.
  void AjouterMouvement(TMouvementCompte& Mouvement);
  // The sub-accounts of the accounts of the list added to it, each once.
  void AjouterSousComptes();

  void Vider() override;

  // The width of the widest piece number of the entries, in the font whose
  // advances the screen gave (0 before, or without entries): kept as the
  // lines are made and taken out, so that a screen sizes its column of
  // pieces without reading every line after a change. Given new advances,
  // the lines are measured again once.
  void MesurerPieces(const TAvancesTexte& Avances);
  int LargeurPieces() const { return FLargeursPieces.Maximum(); }

  // The amounts a line shows, each as its Get... text writes it.
  enum TMontantLigne : int { MontantDebit, MontantCredit, MontantSolde, NombreMontantsLigne };
  // The width of the widest text of each amount, the entries' in the font
  // whose advances Entrees gives, the pieces' totals' in that of Totaux
  // (0 before, or without such lines): counted once after a fill (the
  // lines' amounts are final only once their piece is), then kept as a
  // listing brought up to date takes out and puts in lines, so that a
  // screen sizes its columns of figures without reading every line after a
  // change. Given new advances, the lines are measured again once.
  void MesurerMontants(const TAvancesTexte& Entrees, const TAvancesTexte& Totaux);
  int LargeurMontants(TMontantLigne Montant, bool Totaux) const;
  // The VAT rates the entries name, each once, kept with the amounts'
  // widths (MesurerMontants first): a screen writes their rates' texts.
  std::vector<const TTVA*> TVAEntrees() const;

  // The stamp of the lines: the same as long as no line is put in, taken
  // out or booked again (a listing brought up to date whose lines none of
  // the documents posted again reached keeps it; a fill moves it); never
  // the same for two listings, never 0. A screen that paints the lines
  // compares them with what it painted only when it moved.
  uint64_t EstampilleLignes() const;

protected:
  // What the listing was last filled from, and for which question (the
  // journal's Id, the accounts' Ids); Base nullptr when it is not kept.
  TSourceLivres FSource;
  std::vector<int32_t> FQuestion;
  // The listing filled for the question in the fiscal year.
  void Rempli(TKOVABase& Base, const TExercice* Exercice, std::vector<int32_t> Question);
  // The listing brought up to date as said above: the documents' postings
  // put in again by Reposter (the keys, sorted), in the order of a fill,
  // while the table loads; the reopening posted again with them when
  // AvecReouverture. False, the listing to be filled afresh, otherwise.
  using TReposter = std::function<void(TKOVABase& B, const TExercice& E, const std::vector<int64_t>& Cles)>;
  bool MettreAJour(TKOVABase& Base, const TExercice& Exercice, const std::vector<int32_t>& Question,
                   bool AvecReouverture, const TReposter& Reposter);

  bool AvecEntete(TJour Date, const std::string& Code) const;
  void Terminer(const std::string& Libelle, TJour Date, const std::string& Code);
  // The piece's total line, its totals summed from its entries.
  void TerminerPiece(const std::string& Libelle, TJour Date, const std::string& Code);
  // The listing filled with the movements of a journal of the current
  // fiscal year.
  void AjouterMouvementsJournal(const TJournal* Journal);

private:
  // An entry of the piece: found (same account and piece number) or made
  // with Modele's fields; then the amount on its side.
  TEcriture* Entree(TEcriture& Modele, bool Cumuler, bool AuCredit);
  void Imputer(TEcriture& Ligne, int64_t Montant, bool AuCredit);
  // The amount on the entry of the model's account (found when Cumuler,
  // else made), selected when asked.
  void Passer(TEcriture& Modele, bool Cumuler, int64_t Montant, bool AuCredit, bool Selectionnee);
  void ImputerVente(TVente& Vente, TJournal* Journal, TTVA* TVA, int64_t Montant, const std::string& NumeroPiece,
                    TCompte* Compte, bool AuCredit, TJour Date);
  void ImputerDepense(TDepense& Depense, TJournal* Journal, TTVA* TVA, int64_t Montant, const std::string& NumeroPiece,
                      TCompte* Compte, bool AuCredit);
  void ImputerMouvement(TMouvementCompte& Mouvement, TCompte* Compte, int64_t Montant, TJournal* Journal,
                        bool AuCredit);
  // A posting of a piece without document (its label the journal's name).
  void ImputerSansDocument(TJour Date, TJournal* Journal, TTVA* TVA, int64_t Montant, std::string_view NumeroPiece,
                           TCompte* Compte, bool AuCredit);
  // The line made, kept among its piece's lines.
  TEcriture* AjouterLigne(std::unique_ptr<TEcriture> Ligne);
  // A new line: one of the last fill's when there are some left (Vider
  // keeps them).
  std::unique_ptr<TEcriture> NouvelleLigne();
  TLignesReutilisees<TEcriture> FReserve;
  // The stamp given last, 0 once the lines changed since.
  mutable uint64_t FEstampilleLignes = 0;
  void LignesChangees() {
    FEstampilleLignes = 0;
    FMontantsComptes = false;
  }
  // The entries' piece numbers by width (MesurerPieces).
  TLargeursTextes FLargeursPieces;
  // The widest piece of the lines measured afresh: what the checking mode
  // compares with the kept width.
  int LargeurPiecesFraiche() const;
  // The lines' amounts by width (MesurerMontants): [0] the entries', [1]
  // the totals'; counted for the lines as they are when FMontantsComptes,
  // which any change of the lines clears (a listing brought up to date
  // counts the lines it takes out and puts in, and sets it back).
  TLargeursTextes FLargeursMontants[2][NombreMontantsLigne];
  // The entries by their VAT rate (none included), counted with them.
  std::vector<std::pair<const TTVA*, int32_t>> FEntreesTVA;
  bool FMontantsComptes = false;
  // A line's amounts in (Signe 1) or out (-1) of the counts.
  void CompterMontants(const TEcriture& Ligne, int Signe);
  // The widths of the lines measured afresh, for the checking mode.
  std::vector<std::string> LargeursMontantsFraiches() const;
  std::vector<std::string> LargeursMontantsGardees() const;
  // The lines' texts, until Vider: each kept once while the same text
  // follows itself (a piece's label and code, a piece number).
  TTextesGardes FTextes;
  const std::string* FDernierLibelle = nullptr;
  const std::string* FDernierNumero = nullptr;
  const std::string* FDernierCode = nullptr;
  // The text kept, that of Dernier when equal (Dernier then becomes it);
  // a label cut to LongueurLibelle, a piece number to LongueurNumeroPiece.
  const std::string* Garder(const std::string*& Dernier, std::string_view Texte);
  const std::string* GarderLibelle(std::string_view Libelle);
  const std::string* GarderNumero(std::string_view NumeroPiece);
  const std::string* GarderCode(std::string_view Code);
  // The entry being booked.
  TEcriture FModele;
  // A line as made: nothing booked, no texts.
  static void EffacerEcriture(TEcriture& L);
  // The fields an entry takes from its piece.
  void Modele(TEcriture& M, TJour Date, std::string_view Code, std::string_view Libelle,
              std::string_view NumeroPiece, TCompte* Compte, TJournal* Journal);
  TEcriture& ModeleVide();
  // The lines of a piece, linked in the order they were made, with its
  // key (the code kept among the lines' texts).
  struct TPiece {
    TEcriture* Premiere = nullptr;
    TEcriture* Derniere = nullptr;
    TJour Date = 0;
    const std::string* Code = nullptr;
  };
  const TPiece* LignesPiece(TJour Date, std::string_view Code) const;
  // The piece of that key, made empty when missing (Code a kept text).
  TPiece& LignesPieceAjout(TJour Date, const std::string& Code);
  // The place in FPieces of the piece of that key, -1 when none (while the
  // listing is brought up to date, a piece of lines kept found is noted).
  int32_t PlacePiece(TJour Date, std::string_view Code) const;
  int32_t ChercherPlacePiece(TJour Date, std::string_view Code) const;
  // The lines of a piece whose running balances are computed.
  std::vector<TKOVAArticle*> LignesSoldes;
  // While the listing is brought up to date: the last Id of the lines kept
  // (0 otherwise), and whether a posting fell into a piece of those lines.
  int32_t FDernierIdGarde = 0;
  mutable bool FPieceGardeeAtteinte = false;
  // The account listing's walk: each posting on a listed account under
  // its piece, the pieces in the order met; then their running balances
  // and totals.
  struct TPiecesComptes;
  void PosterCompte(const struct TPosteExercice& Poste, TPiecesComptes& Pieces);
  void TerminerComptes(TPiecesComptes& Pieces);
  // The account listing's postings of the documents posted again.
  void RepasserComptes(TKOVABase& B, const TExercice& E, const std::vector<int64_t>& Cles);
  // The label of the sale being booked, made once per piece (LibelleVente).
  const std::string& LibelleVenteGarde(const TVente& Vente);
  std::unordered_set<int32_t> IdsComptes;
  // The pieces of the fill, found through a table of places by their
  // key's hash (open addressing; the place + 1, 0 when free), both emptied
  // without being freed.
  std::vector<TPiece> FPieces;
  std::vector<uint32_t> FPlacesPieces;
  // The last piece looked up or added (entries of one piece follow each
  // other): its place in FPieces, -1 when none.
  mutable int32_t PieceGardee = -1;
  const TVente* VenteLibelleGarde = nullptr;
  const std::string* LibelleVenteGardeTexte = nullptr;
  // The label of the expense being booked, made once per piece.
  const std::string& LibelleDepenseGarde(const TDepense& Depense);
  const TDepense* DepenseLibelleGardee = nullptr;
  const std::string* LibelleDepenseGardeTexte = nullptr;
};

// The account listing.
class TTableEcritureCompte : public TTableEcriture {
public:
  using TTableEcriture::TTableEcriture;
};

// The listing of one journal for the current fiscal year: the entries of
// the sales and expenses that belong to the journal's kind, then the
// journal's manual movements. The screen picks the filler by the kind.
class TTableEcritureJournal : public TTableEcriture {
public:
  using TTableEcriture::TTableEcriture;

  void RemplirJournalAchats(TJournal* Journal);
  void RemplirJournalVentes(TJournal* Journal);
  void RemplirJournalOperationsDiverses(TJournal* Journal);
  void RemplirJournalCaisse();
  void RemplirJournalBanque(TJournal* Journal);
  void RemplirJournalMouvements(TJournal* Journal);

private:
  // The pieces of the year's documents that the journal books, then its
  // movements; brought up to date when the journal was filled in the same
  // year (the reopening journal, small, filled again).
  void RemplirJournal(TJournal* Journal);
  // The journal's postings of the documents posted again.
  void RepasserJournal(TKOVABase& B, const TExercice& E, const TJournal& Journal, const std::vector<int64_t>& Cles);
};

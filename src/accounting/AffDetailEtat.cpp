/*
 * Builds the rows behind one account of a statement by walking the fiscal year's postings, and
 * keeps them between calls so that a later Remplir can redo just the pieces touched by changed
 * documents. Both ways go through Prendre, which groups postings into pieces and hands them to the
 * statement's Poster and Terminer. Entetes, SousTotaux and Ecritures index the rows by day and
 * lettering and must change together with them. FSource and FQuestion say what the rows were read
 * from; while FSource is empty, the next Remplir reads everything again.
 */
#include "accounting/AffDetailEtat.h"

#include <algorithm>
#include <utility>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/CalculRubriques.h"
#include "model/livres/PostesExercice.h"
#include "model/livres/SoldesExercice.h"
#include "model/livres/SourceLivres.h"

namespace {

const TLigneDetailEtat& LigneDetailEtatDe(const TKOVAArticle* A) { return *static_cast<const TLigneDetailEtat*>(A); }

int ComparerTexteDetailEtat(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

template <class T>
int ComparerValeurDetailEtat(T A, T B) {
  return A < B ? -1 : A > B ? 1 : 0;
}

}  // namespace

TTableDetailEtat::TTableDetailEtat(TComparateurArticles CleMontant) : TTableArticle(nullptr, true) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerValeurDetailEtat(LigneDetailEtatDe(A).Date, LigneDetailEtatDe(B).Date);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerTexteDetailEtat(LigneDetailEtatDe(A).Lettrage, LigneDetailEtatDe(B).Lettrage);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        // The values of the kinds set the layout: under one day and lettering the
                        // heading (0) comes first, then the postings (1), then the sub-total (2).
                        return ComparerValeurDetailEtat(LigneDetailEtatDe(A).Genre, LigneDetailEtatDe(B).Genre);
                      },
                      std::move(CleMontant),
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        const TCompte* a = LigneDetailEtatDe(A).Compte;
                        const TCompte* b = LigneDetailEtatDe(B).Compte;
                        // With an account missing, the two presence flags are compared instead:
                        // two rows without account are equal here, and nothing is read through a
                        // null pointer.
                        if (!a || !b) return ComparerValeurDetailEtat(a != nullptr, b != nullptr);
                        return ComparerTexteDetailEtat(a->Numero, b->Numero);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerTexteDetailEtat(LigneDetailEtatDe(A).NumeroPiece, LigneDetailEtatDe(B).NumeroPiece);
                      }});
}

TKOVABase* TTableDetailEtat::BaseDesEcritures() const { return BaseEcritures ? BaseEcritures : BaseCourante(); }

void TTableDetailEtat::Vider() {
  // Forgetting the source bars the update path until a full reading succeeds. The three indexes
  // below hold plain pointers or keys to the rows, so they are emptied along with them.
  FSource = {};
  FQuestion.clear();
  TTableArticle::Vider();
  Entetes.clear();
  SousTotaux.clear();
  Ecritures.clear();
}

void TTableDetailEtat::SetCompte(TCompte* ACompte) {
  if (!ACompte || ACompte == Compte) return;
  Compte = ACompte;
  Comptes.clear();
  if (TKOVABase* b = BaseDesEcritures())
    for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, ACompte)) Comptes.push_back(const_cast<TCompte*>(c));
  // The list of account Ids has changed, so Remplir finds it different from FQuestion and reads
  // afresh.
  Remplir();
}

bool TTableDetailEtat::CompteListe(const TCompte* ACompte) const {
  if (!ACompte) return false;
  for (const TCompte* c : Comptes)
    if (c == ACompte) return true;
  return false;
}

std::string TTableDetailEtat::LibelleDepense(const TDepense& Depense) {
  return CouperDetailEtat(CP("Dépense n°") + Depense.NumeroFacture + "-" + Depense.Libelle, 77);
}

std::string TTableDetailEtat::LibelleVente(const TVente& Vente) {
  std::string Numero = Vente.NumeroTexte();
  // Pads the number with zeros to five characters: "42" becomes "00042", while a longer number is
  // kept whole.
  if (Numero.size() < 5) Numero.insert(0, 5 - Numero.size(), '0');
  return CouperDetailEtat(CP("Vente n°") + Numero + "-" + Vente.NomHote(0), TLigneDetailEtat::LongueurLibelle);
}

void TTableDetailEtat::SelectionnerSelonBase() {
  ViderSelection();
  for (const TKOVAArticle* a : Articles) {
    const auto* l = static_cast<const TLigneDetailEtat*>(a);
    if (l->Genre != TLigneDetailEtat::GenreEcriture) continue;
    // The first record present decides, in the order sale, expense, movement. A row with none of
    // them, such as one of the reopening, is left unselected.
    const bool Choisie = l->Vente     ? l->Vente->EstSelectionne()
                         : l->Depense ? l->Depense->EstSelectionne()
                                      : l->Mouvement && l->Mouvement->EstSelectionne();
    if (Choisie) Selectionner(l->Id);
  }
}

struct TTableDetailEtat::TParcours {
  TPiece Piece;
  // The walk's piece under way (0: none yet).
  uint32_t Rang = 0;
  // While the rows are brought up to date: the pieces whose rows were
  // taken out, those met, and whether a posting fell into a piece of rows
  // kept.
  const std::set<TClePiece>* Retirees = nullptr;
  std::set<TClePiece> Vues;
  bool PieceGardeeAtteinte = false;
};

namespace {
// The kind fills the high 32 bits and the Id the low ones: kind 2 with Id 5 gives 8589934597. The
// unsigned cast keeps a negative Id from spreading its sign into the kind. Keys therefore sort by
// kind, then by Id.
int64_t CleDocument(TSoldesExercices::TGenreDocument Genre, int32_t Id) { return int64_t{Genre} << 32 | uint32_t(Id); }
}  // namespace

// Relies on a piece's postings arriving one after the other: a new rank closes the piece under way
// and opens the next. The caller must close the last piece, as no posting follows it.
void TTableDetailEtat::Prendre(TParcours& W, const TPosteExercice& P) {
  // Tested before the rank, so a piece with no posting on the listed accounts is not even opened
  // and leaves no heading.
  if (!CompteListe(P.Compte)) return;
  if (P.Piece != W.Rang) {
    if (W.Rang) Terminer(W.Piece);
    W.Rang = P.Piece;
    TPiece& piece = W.Piece;
    piece = TPiece();
    piece.Vente = P.Vente;
    piece.Depense = P.Depense;
    piece.Mouvement = P.Mouvement;
    piece.Date = P.Date;
    if (P.Vente) {
      piece.Selectionne = P.Vente->EstSelectionne();
      piece.Lettrage = P.Vente->Code;
      piece.Libelle = LibelleVente(*P.Vente);
      piece.Document = CleDocument(TSoldesExercices::DocumentVente, P.Vente->Id);
    } else if (P.Depense) {
      piece.Selectionne = P.Depense->EstSelectionne();
      piece.Lettrage = P.Depense->Code;
      piece.Libelle = LibelleDepense(*P.Depense);
      piece.Document = CleDocument(TSoldesExercices::DocumentDepense, P.Depense->Id);
    } else if (P.Mouvement) {
      piece.Selectionne = P.Mouvement->EstSelectionne();
      piece.Lettrage = P.Mouvement->Code;
      piece.Libelle = P.Mouvement->Libelle;
      piece.Document = CleDocument(TSoldesExercices::DocumentMouvement, P.Mouvement->Id);
    } else {
      // No record behind the posting: the journal's name serves as heading, the lettering stays
      // empty and SansDocument marks the row.
      if (P.Journal) piece.Libelle = P.Journal->Nom;
      piece.Document = TLigneDetailEtat::SansDocument;
    }
    if (W.Retirees) {
      const TClePiece cle{piece.Date, piece.Lettrage};
      // A heading already there for a piece that was not taken out means that new postings would
      // mix with rows kept, so the update has to be given up. Only the first meeting counts: once
      // this walk has closed a piece, the heading it added itself would look like a kept one.
      if (W.Vues.insert(cle).second && !W.Retirees->count(cle) && Entetes.count(cle)) W.PieceGardeeAtteinte = true;
    }
  }
  Poster(W.Piece, P);
}

std::vector<int32_t> TTableDetailEtat::IdsComptes() const {
  std::vector<int32_t> ids;
  for (const TCompte* c : Comptes) ids.push_back(c->Id);
  return ids;
}

void TTableDetailEtat::Remplir() {
  TKOVABase* b = BaseDesEcritures();
  const TExercice* exercice = b ? b->ExerciceCourant() : nullptr;
  if (b) b->NotesPrixLues();
  if (b && exercice && MettreAJour(*b, *exercice)) {
    VerifierTableGardee("detail d'un compte", [this] { return TextesLignes(); }, [b, this] {
      // The comparison table starts with an empty FSource, so its own Remplir reads afresh and
      // does not come back into this check. Its accounts are set directly because SetCompte would
      // trigger a reading of its own.
      std::unique_ptr<TTableDetailEtat> fraiche = TableVide();
      fraiche->BaseEcritures = b;
      fraiche->Compte = Compte;
      fraiche->Comptes = Comptes;
      fraiche->Remplir();
      return fraiche->TextesLignes();
    });
    return;
  }
  // Also reached after a failed update, which may have removed or added rows already; everything
  // is therefore dropped before the full reading.
  RemettreTotaux();
  ViderSelection();
  Vider();
  if (!b) return;
  // The rows are appended, then sorted once; a piece is closed when the
  // next one starts.
  DebutChargement();
  TParcours parcours;
  ParcourirPostesExercice(*b, exercice, [&](const TPosteExercice& P) { Prendre(parcours, P); });
  if (parcours.Rang) Terminer(parcours.Piece);
  FinChargement();
  // Without a fiscal year the source stays empty, so the next call reads afresh again.
  if (exercice) {
    FSource = SourceLivres(*b, exercice->Id);
    FQuestion = IdsComptes();
  }
}

std::vector<std::string> TTableDetailEtat::TextesLignes() const {
  std::vector<std::string> r;
  r.reserve(size_t(Nombre()) + 1);
  for (int i = 0; i < Nombre(); ++i) {
    const TLigneDetailEtat& d = *LigneDetail(i);
    r.push_back(std::to_string(d.Genre) + "|" + std::to_string(d.Date) + "|" + d.Lettrage + "|" + d.Libelle + "|" +
                d.NumeroPiece + "|" + (d.Compte ? d.Compte->Numero : "-") + "|" +
                (d.Journal ? std::to_string(d.Journal->Id) : "-") + "|" + (d.TVA ? std::to_string(d.TVA->Id) : "-") +
                "|" + std::to_string(d.Document) + "|" + TexteMontants(&d));
  }
  r.push_back(TexteMontants(nullptr));
  return r;
}

// Finds the documents to read again, widens them to whole pieces, takes those pieces' rows out and
// replays their postings. A false return may leave the rows half changed, and Remplir must then
// rebuild them.
bool TTableDetailEtat::MettreAJour(TKOVABase& B, const TExercice& E) {
  const std::vector<int32_t> question = IdsComptes();
  // Rows read from another base or for another list of accounts cannot be patched. The Ids are
  // compared in order.
  if (FSource.Base != &B || question != FQuestion) return false;
  std::vector<int64_t> cles;
  if (!DocumentsLignesARepasser(
          B, E, FSource, Articles,
          [](const TKOVAArticle* a) { return static_cast<const TLigneDetailEtat*>(a)->Document; }, cles))
    return false;
  // The pieces of those documents and of the reopening, and every other
  // document of those pieces: all their rows go, all their postings come
  // back.
  // A row's documents: its own, and on a sub-total those of the other
  // pieces it sums.
  const auto ParDocument = [](const TLigneDetailEtat& l, const auto& f) {
    if (!f(l.Document)) return false;
    for (const int64_t d : l.AutresDocuments)
      if (!f(d)) return false;
    return true;
  };
  std::set<TClePiece> retirees;
  // Repeats until no document is added, because pieces and documents pull each other in. Say
  // document 7 changed and shares day 5 with document 9, which also has rows on day 8 under the
  // same lettering: the first round takes day 5 and adds 9, the second takes day 8.
  for (bool ajoutes = true; ajoutes;) {
    ajoutes = false;
    for (const TKOVAArticle* a : Articles) {
      const auto* l = static_cast<const TLigneDetailEtat*>(a);
      if (l->Genre == TLigneDetailEtat::GenreEntete) continue;
      bool Note = false;
      ParDocument(*l, [&](int64_t d) {
        // Pieces of the reopening are taken out whether or not a document changed, since the
        // reopening's postings are replayed in each update.
        Note = Note || d == TLigneDetailEtat::SansDocument || std::binary_search(cles.begin(), cles.end(), d);
        return true;
      });
      if (Note) retirees.insert({l->Date, l->Lettrage});
    }
    for (const TKOVAArticle* a : Articles) {
      const auto* l = static_cast<const TLigneDetailEtat*>(a);
      if (l->Genre == TLigneDetailEtat::GenreEntete || !retirees.count({l->Date, l->Lettrage})) continue;
      const bool Pris = ParDocument(*l, [&](int64_t d) {
        if (d == TLigneDetailEtat::SansDocument) return true;
        // A row without a usable document key could not be read again once removed, so the update
        // stops while the rows are still whole.
        if (d <= 0) return false;
        const auto it = std::lower_bound(cles.begin(), cles.end(), d);
        if (it == cles.end() || *it != d) {
          // Inserted at its sorted place, because the binary searches here and above need the keys
          // in rising order.
          cles.insert(it, d);
          ajoutes = true;
        }
        return true;
      });
      if (!Pris) return false;
    }
  }
  // From here on the rows no longer match a complete reading, so they stop counting as kept until
  // the update has succeeded.
  FSource = {};
  ExtraireSi([&](const TKOVAArticle* A) {
    const auto* l = static_cast<const TLigneDetailEtat*>(A);
    return retirees.count({l->Date, l->Lettrage}) > 0;
  });
  for (const TClePiece& p : retirees) {
    Entetes.erase(p);
    SousTotaux.erase(p);
    // The lowest account and rate Ids with an empty piece number form the smallest key of the
    // piece, so the loop starts at its first posting and stops at the next piece. Entries left
    // behind would make Poster add amounts to rows no longer listed.
    for (auto it = Ecritures.lower_bound({p.first, p.second, INT32_MIN, std::string(), INT32_MIN});
         it != Ecritures.end() && std::get<0>(it->first) == p.first && std::get<1>(it->first) == p.second;)
      it = Ecritures.erase(it);
  }
  RemettreTotaux();
  DebutChargement();
  TParcours parcours;
  parcours.Retirees = &retirees;
  auto prendre = [&](const TPosteExercice& P) { Prendre(parcours, P); };
  ParcourirPostesReouverture(B, E, prendre);
  ParcourirPostesDocuments(B, E, cles, [&] {
    if (parcours.Rang) Terminer(parcours.Piece);
    // Rank 0 makes the next posting open a new piece even if its rank equals that of the piece
    // just closed.
    parcours.Rang = 0;
  }, prendre);
  if (parcours.Rang) Terminer(parcours.Piece);
  FinChargementAjouts();
  // Given up after rows have been added: FSource is still empty and Remplir throws them all away.
  if (parcours.PieceGardeeAtteinte) return false;
  // Poster summed just the replayed postings, so the totals are taken again from all the rows,
  // kept and new.
  TotaliserLignes();
  // The rows kept may belong to records selected or deselected since the last reading, so the
  // whole selection is redone.
  SelectionnerSelonBase();
  FSource = SourceLivres(B, E.Id);
  FQuestion = question;
  return true;
}

TTVA* TTableDetailEtat::TauxPoste(const TPosteExercice& P) const {
  // The posting's own rate wins over its account's. This is the rate displayed; the key of a row
  // uses the posting's own rate alone.
  if (P.TVA) return P.TVA;
  const TKOVABase* b = BaseDesEcritures();
  const int32_t id = P.Compte ? P.Compte->IdTVA() : 0;
  return b && id > 0 ? b->TableTVA->ChercherParId(id) : nullptr;
}

TTableDetailEtat::TCleEcriture TTableDetailEtat::CleEcriture(TJour Date, const std::string& Lettrage,
                                                             const TCompte* ACompte, const std::string& NumeroPiece,
                                                             const TTVA* TVA) {
  // A missing account or rate counts as 0, so a posting without its own rate gets a different row
  // from one that has a rate with a positive Id.
  return {Date, Lettrage, ACompte ? ACompte->Id : 0, NumeroPiece, TVA ? TVA->Id : 0};
}

TLigneDetailEtat* TTableDetailEtat::ChercherLigne(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                                  const std::string& NumeroPiece, const TTVA* TVA) const {
  const auto it = Ecritures.find(CleEcriture(Date, Lettrage, ACompte, NumeroPiece, TVA));
  return it == Ecritures.end() ? nullptr : it->second;
}

void TTableDetailEtat::AjouterEntete(TJour Date, const std::string& Lettrage, const std::string& Libelle) {
  // When several pieces share a day and lettering, the first one to end gives the heading its
  // text.
  if (!Entetes.insert({Date, Lettrage}).second) return;
  std::unique_ptr<TLigneDetailEtat> l = NouvelleLigne();
  l->Genre = TLigneDetailEtat::GenreEntete;
  l->Date = Date;
  l->Lettrage = Lettrage;
  l->Libelle = CouperDetailEtat(Libelle, TLigneDetailEtat::LongueurLibelle);
  TTableArticle::Ajouter(true, std::move(l));
}

std::unique_ptr<TLigneDetailEtat> TTableDetailEtat::NouvelleLigneDe(uint8_t Genre, const TSource& Source, TJour Date,
                                                                  const std::string& Lettrage) {
  std::unique_ptr<TLigneDetailEtat> l = NouvelleLigne();
  l->Genre = Genre;
  l->Vente = Source.Vente;
  l->Depense = Source.Depense;
  l->Mouvement = Source.Mouvement;
  l->Document = Source.Document;
  l->Date = Date;
  l->Lettrage = Lettrage;
  return l;
}

TLigneDetailEtat* TTableDetailEtat::NouvelleEcriture(const TSource& Source, TJour Date, const std::string& Lettrage,
                                                     TCompte* ACompte, TJournal* Journal, TTVA* TVA,
                                                     const std::string& Piece) {
  std::unique_ptr<TLigneDetailEtat> n = NouvelleLigneDe(TLigneDetailEtat::GenreEcriture, Source, Date, Lettrage);
  n->NumeroPiece = Piece;
  n->Compte = ACompte;
  n->Journal = Journal;
  n->TVA = TVA;
  return TTableArticle::Ajouter(true, std::move(n));
}

void TTableDetailEtat::AjouterSousTotal(const TSource& Source, TJour Date, const std::string& Lettrage) {
  if (const auto it = SousTotaux.find({Date, Lettrage}); it != SousTotaux.end()) {
    TLigneDetailEtat& s = *it->second;
    PorterSousTotal(s);
    // The row stands for the smallest document, whatever order the pieces
    // came in (a listing brought up to date reads them in another).
    int64_t Autre = Source.Document;
    if (Autre < s.Document) {
      // After the swap Autre holds the document displaced, which joins the others below. With 12
      // on the row and 9 arriving, the row stands for 9 and lists 12; if 12 comes again it is not
      // listed twice. SansDocument, being -1, comes before any positive key, and the row then
      // takes the reopening's empty record pointers.
      std::swap(Autre, s.Document);
      s.Vente = Source.Vente;
      s.Depense = Source.Depense;
      s.Mouvement = Source.Mouvement;
    }
    if (Autre != s.Document &&
        std::find(s.AutresDocuments.begin(), s.AutresDocuments.end(), Autre) == s.AutresDocuments.end())
      s.AutresDocuments.push_back(Autre);
    // The amount is a key of the display order.
    Replacer(&s);
    return;
  }
  std::unique_ptr<TLigneDetailEtat> s = NouvelleLigneDe(TLigneDetailEtat::GenreSousTotal, Source, Date, Lettrage);
  PorterSousTotal(*s);
  // Indexed only if the table accepted the row, so SousTotaux holds no null pointer for the branch
  // above to follow.
  if (TLigneDetailEtat* Garde = TTableArticle::Ajouter(true, std::move(s))) SousTotaux[{Date, Lettrage}] = Garde;
}

// --- the grids' texts ---------------------------------------------------------------------------------------

std::string CouperDetailEtat(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

std::string TexteColonneDetailEtat(const TLigneDetailEtat& Ligne, int Colonne) {
  // These numbers must match the first five columns of each grid's own enumeration; a statement
  // answers its amount columns itself before falling back here.
  switch (Colonne) {
    case 0: return Ligne.Compte ? Ligne.Compte->Numero : std::string();
    case 1: return Ligne.Compte ? Ligne.Compte->Libelle : std::string();
    case 2: return Ligne.Journal ? Ligne.Journal->Code : std::string();
    case 3: return Ligne.NumeroPiece;
    case 4: return Ligne.Lettrage;
    default: return std::string();
  }
}

std::string TexteEnteteDetailEtat(const TLigneDetailEtat& Ligne) { return DateCourte(Ligne.Date) + "-" + Ligne.Libelle; }

TBoutonsDetailEtat BoutonsDetailEtat(const TTableDetailEtat& Table) {
  TBoutonsDetailEtat r;
  const TLigneDetailEtat* l = Table.LigneDetailSelectionnee(0);
  r.Modifier = l != nullptr;
  r.Supprimer = l && l->Mouvement;
  return r;
}

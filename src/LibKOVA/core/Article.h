#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "LibKOVA/core/Arene.h"
#include "LibKOVA/core/Composant.h"
#include "LibKOVA/core/TableInt.h"

class TBase;
class TFlux;
class TTableArticle;

// Base of every stored record, display row and list row.
class TKOVAArticle : public TComposant {
public:
  explicit TKOVAArticle(TComposant* AOwner = nullptr);

  // Records read with their table come from its arena (Arene.h); delete
  // gives back either kind.
  static void* operator new(size_t Taille) { return arene::Allouer(Taille); }
  static void* operator new(size_t, void* Place) noexcept { return Place; }
  static void operator delete(void* Record, size_t Taille) noexcept { arene::Liberer(Record, Taille); }
  static void operator delete(void*, void*) noexcept {}

  uint8_t Visible = 1;
  uint8_t MasquageDurable = 0;
  int32_t Id = 0;

  void SetVisible(bool Valeur);
  bool EstSelectionne() const;
  // Next or previous article of the owner table in that index's order (Id
  // order when the number is not an index number); nullptr at either end.
  TKOVAArticle* Suivant(int NumeroIndex) const;
  TKOVAArticle* Precedent(int NumeroIndex) const;
  // The owner when it is a table, else nullptr.
  TTableArticle* TableProprietaire() const;
  // Changes a field that its table sorts on (this->*Champ := Valeur):
  // through the table's ChangerCle when the table holds the record, else
  // directly. False when the table refuses the new key (the old one kept).
  template <class TClasse, class TValeur, class W>
  bool ChangerCle(TValeur TClasse::*Champ, W&& Valeur);
};

// A comparator answers -1 when A comes first, 0 when equal, 1 when B first.
using TComparateurArticles = std::function<int(const TKOVAArticle* A, const TKOVAArticle* B)>;

// An index's key taken out of a record once: two words compared in turn,
// which order the records as the index's comparator chain does. A complete
// key is equal exactly when the chain answers 0; a partial one (the first
// bytes of a text) may be equal where the chain is not, and the chain then
// decides. The bulk loading sorts these keys side by side instead of
// reading two records for each comparison.
struct TCleIndex {
  uint64_t Haut = 0;
  uint64_t Bas = 0;
  friend bool operator==(const TCleIndex& A, const TCleIndex& B) { return A.Haut == B.Haut && A.Bas == B.Bas; }
  friend bool operator<(const TCleIndex& A, const TCleIndex& B) {
    return A.Haut != B.Haut ? A.Haut < B.Haut : A.Bas < B.Bas;
  }
};
using TExtraireCle = TCleIndex (*)(const TKOVAArticle* Article);

// A key beside the place Lu of what it was taken from.
struct TCleLue {
  TCleIndex Cle;
  uint32_t Lu;
};
// Sorts keys on (Haut, Bas) and, among equal keys, the later read (the
// higher Lu of keys given in Lu order) first, in time linear in their
// number. Tampon is work space.
void TrierClesLues(std::vector<TCleLue>& Cles, std::vector<TCleLue>& Tampon);

// Codes of the usual key fields, unsigned and in the fields' own order, to
// build keys from: an int32 on 32 bits; a date-time on 64 bits (0 and -0
// the same code; every NaN one code, after all numbers).
constexpr uint64_t CodeCle(int32_t V) { return static_cast<uint32_t>(V) ^ 0x80000000u; }
uint64_t CodeCle(double V);
// Two codes of 32 bits as one word, the first the more significant.
constexpr uint64_t CodeCle(uint64_t Fort, uint64_t Faible) { return (Fort << 32) | (Faible & 0xFFFFFFFFu); }

// One link of a comparator chain.
class TListeTri {
public:
  explicit TListeTri(TComparateurArticles C) : Comparateur(std::move(C)) {}
  TComparateurArticles Comparateur;
  std::unique_ptr<TListeTri> Suivant;
  // Appends a link at the end of the chain.
  void Ajouter(TComparateurArticles C);
};

// One sort index of a table.
class TObjetTri {
public:
  explicit TObjetTri(TTableArticle* T) : Table(T) {}

  TTableArticle* Table;
  std::vector<TKOVAArticle*> Articles;
  std::unique_ptr<TListeTri> Comparateurs;
  uint8_t AutoriserEgalite = 1;
  // The key of the same order, when the table gives one (see TCleIndex):
  // FinChargement then sorts keys; everything else goes by the comparators.
  TExtraireCle ExtraireCle = nullptr;
  uint8_t CleComplete = 1;
  // While the table imports (TTableArticle::DebutImport): the records added
  // and not yet placed in Articles, in this index's order, each before its
  // equals (the later added first).
  std::vector<TKOVAArticle*> Attente;
  // Beside each waiting record, its place in Articles when the refusal of
  // equal keys searched it already (Articles does not move while records
  // wait), PlaceInconnue when not.
  static constexpr uint32_t PlaceInconnue = UINT32_MAX;
  std::vector<uint32_t> PlacesAttente;

  int Comparer(const TKOVAArticle* A, const TKOVAArticle* B) const;
  // Where the article belongs: the position of the first equal article when
  // equal keys are allowed, -1 when they are refused and one is there.
  int ChercherPosition(const TKOVAArticle* Article) const;
  // Rebuilds the index from the table's articles.
  void Trier();
  // Place of this very article in the index, -1 when absent.
  int PositionArticle(const TKOVAArticle* Article) const;

  // Position ignoring a refusal of equal keys (for re-placing an article that
  // is already in the table).
  int ChercherPositionForcee(const TKOVAArticle* Article) const;
  // Merges the waiting records into Articles where adding them one by one
  // would have put them.
  void PlacerAttente();
  // Sorts a list into this index's order: equal keys by descending Id, the
  // order that inserting them one by one in Id order gives.
  void TrierListe(std::vector<TKOVAArticle*>& Liste) const;
  // Rebuilds the index from the table's articles as Trier does, on keys
  // given for this one sort (Cles[i] that of the table's i-th article in Id
  // order) which order the articles wholly as the comparators do: equal
  // keys by descending Id, no comparator run.
  void TrierSelon(const std::vector<TCleIndex>& Cles);
};

// Walk callback: answers True to stop the walk.
using TFonctionParcours = bool (*)(void* Contexte, TKOVAArticle* Article, void* Param);

bool CompterArticles(void* Contexte, TKOVAArticle* Article, void* Param);  // Param: int*
bool ArreterAuPremier(void* Contexte, TKOVAArticle* Article, void* Param);
bool AjouterArticleListe(void* Contexte, TKOVAArticle* Article, void* Param);  // Param: std::vector<TKOVAArticle*>*

// The records a walk visits (Parcours(Param, Fonction) with a walk's
// usual callback), as the type the walk gives.
template <class T, class W>
std::vector<T*> ListeParcourue(W&& Parcours) {
  std::vector<TKOVAArticle*> l;
  Parcours(&l, AjouterArticleListe);
  std::vector<T*> r;
  r.reserve(l.size());
  for (TKOVAArticle* a : l) r.push_back(static_cast<T*>(a));
  return r;
}

int ComparerId(const TKOVAArticle* A, const TKOVAArticle* B);
int ComparerVisibilite(const TKOVAArticle* A, const TKOVAArticle* B);

// The first owner of a component that is a TBase, nullptr when none.
TBase* BaseProprietaire(const TComposant* Composant);

class TTableArticle : public TComposant {
public:
  TTableArticle(TComposant* AOwner, bool PossedeArticles);
  ~TTableArticle() override;

  int32_t NombreVisibles = 0;
  std::vector<std::unique_ptr<TObjetTri>> Tris;
  uint8_t PossedeArticles;
  std::vector<TKOVAArticle*> Articles;
  std::function<void(TBase* Base)> SurVerification;
  std::function<bool(TKOVAArticle* Article)> SurAutoriserSuppression;
  TTableInt Selection{false, nullptr};
  int32_t DernierId = 0;
  int32_t IndexCourant = 0;

  // --- virtual operations ---
  virtual bool PeutSupprimer(TKOVAArticle* Article);
  virtual int64_t TailleFlux();
  virtual bool LireFlux(TFlux& Flux, int32_t& Nombre);
  virtual bool EcrireFlux(TFlux& Flux);
  virtual void Vider();

  TBase* Base() const { return BaseProprietaire(this); }

  // --- adding and taking out ---
  // A table that owns its records (PossedeArticles 1, every stored table)
  // takes them as std::unique_ptr and frees them; no other code frees a
  // record. A table that only refers to records owned by another table (an
  // index, a display table) takes plain pointers and never frees them.
  //
  // Ajouter adds a record, with a new Id (NouvelId) or with its own, and
  // answers the record the table keeps for that Id:
  //   - the record itself once added (the table has taken it);
  //   - when its Id is taken already, nothing is inserted and the answer is
  //     the table's record of that Id, so that a reader goes on past a
  //     repeated record (it is counted in NombreIgnores);
  //   - nullptr when the table refuses it: an index refuses its keys, no new
  //     Id is left, or the table does not own its records.
  // The table takes the record only when it adds it: otherwise it stays in
  // the caller's pointer, and goes with it.
  template <class T>
  T* Ajouter(bool NouvelId, std::unique_ptr<T>&& Article) {
    TKOVAArticle* brut = Article.get();
    TKOVAArticle* garde = PossedeArticles ? Inserer(NouvelId, brut) : nullptr;
    if (garde == brut && brut) return Article.release();
    return dynamic_cast<T*>(garde);
  }
  template <class T>
  T* AjouterAvecId(std::unique_ptr<T>&& Article) {
    return Ajouter(false, std::move(Article));
  }
  // How readers add a record read from a stream (owning tables): True when
  // added or skipped as a repeated Id (counted in NombreIgnores), False when
  // an index refuses it. A record not added is freed.
  bool AjouterLu(std::unique_ptr<TKOVAArticle> Article);
  // A table that only refers: adds a record owned elsewhere, keeping its
  // Id; the same answers as Ajouter. nullptr on a table that owns its
  // records.
  TKOVAArticle* AjouterReference(TKOVAArticle* Article);
  // Takes the record out of an owning table (out of the Id order, every
  // index and the selection) and hands it back; nullptr when it is not one
  // of the table's records.
  template <class T>
  std::unique_ptr<T> Extraire(T* Article) {
    return std::unique_ptr<T>(static_cast<T*>(ExtraireArticle(Article).release()));
  }
  // A table that only refers: takes the record out, without freeing it.
  bool RetirerReference(TKOVAArticle* Article);
  // An owning table: takes out of the Id order, every index and the
  // selection, in one pass over each, the records for which Condition
  // answers True, and hands them back in Id order.
  std::vector<std::unique_ptr<TKOVAArticle>> ExtraireSi(const std::function<bool(const TKOVAArticle*)>& Condition);
  // Asks PeutSupprimer and SurAutoriserSuppression, takes the record out,
  // frees it when the table owns it, and sets the variable to nullptr.
  bool Supprimer(TKOVAArticle*& Article);
  template <typename T>
  bool Supprimer(T*& Article) {
    TKOVAArticle* a = Article;
    const bool ok = Supprimer(a);
    if (ok) Article = nullptr;
    return ok;
  }

  // --- changing a key ---
  // The one way to change a field that an index sorts on (a name, a code,
  // a number, a first day): the record leaves the indexes, Changer changes
  // it, and it goes back in; when an index refuses the new key (equal keys
  // refused), Annuler restores the old one and the record goes back to the
  // places it had. The Id, the selection and the visibility count do not
  // move. False, and nothing changed, when the record is not in this table
  // or the new key is refused.
  bool ChangerCle(TKOVAArticle* Article, const std::function<void()>& Changer, const std::function<void()>& Annuler);
  // The same for one field: Article->*Champ := Valeur, the old value back
  // on refusal.
  template <class TArticle, class TClasse, class TValeur, class W>
  bool ChangerCle(TArticle* Article, TValeur TClasse::*Champ, W&& Valeur) {
    if (!Article) return false;
    TValeur ancienne = Article->*Champ;
    return ChangerCle(
        Article, [&] { Article->*Champ = std::forward<W>(Valeur); }, [&] { Article->*Champ = std::move(ancienne); });
  }

  // --- lookup ---
  int Nombre() const { return static_cast<int>(Articles.size()); }
  TKOVAArticle* ArticleParPosition(int Position) const;
  TKOVAArticle* ArticleParId(int32_t Id) const;
  int PositionId(int32_t Id) const;
  int PositionInsertionId(int32_t Id) const;
  bool IdExiste(int32_t Id) const { return PositionId(Id) >= 0; }
  TKOVAArticle* Dernier() const { return Articles.empty() ? nullptr : Articles.back(); }

  // --- selection ---
  bool Selectionner(int32_t Id);
  void SelectionnerSeul(int32_t Id);
  void Deselectionner(int32_t Id) { Selection.Supprimer(Id); }
  void ViderSelection() { Selection.Vider(); }
  int NombreSelectionnes() const { return Selection.Nombre(); }
  bool EstSelectionne(int32_t Id) const { return Selection.Contient(Id); }
  int32_t IdSelectionne(int I) const { return Selection.Element(I); }
  TKOVAArticle* ArticleSelectionne(int I) const;

  // --- visibility ---
  void ChangementVisibilite(TKOVAArticle* Article);
  void AfficherTout();

  // --- walking ---
  bool Parcourir(void* Param, int NumeroIndex, TFonctionParcours Fonction, void* Contexte = nullptr);
  static bool ParcourirListe(const std::vector<TKOVAArticle*>& Liste, void* Param, TFonctionParcours Fonction,
                             void* Contexte = nullptr);
  // The records at positions [Debut, Fin) of an index, copied first (a
  // callback may delete or add records).
  bool ParcourirTranche(int NumeroIndex, size_t Debut, size_t Fin, void* Param, TFonctionParcours Fonction,
                        void* Contexte = nullptr) const;

  // --- sort indexes ---
  int AjouterIndex(bool AutoriserEgalite, const std::vector<TComparateurArticles>& Comparateurs,
                   TExtraireCle Cle = nullptr, bool CleComplete = true);
  int NombreIndex() const { return static_cast<int>(Tris.size()); }
  TObjetTri* Tri(int NumeroIndex) const;
  void TrierIndex();
  // Every index sorted again, index N on the keys given (TObjetTri::TrierSelon).
  void TrierIndexSelon(int N, const std::vector<TCleIndex>& Cles);
  bool InsererDansIndex(TKOVAArticle* Article);
  void Reindexer(TKOVAArticle* Article);
  void Replacer(TKOVAArticle* Article);
  TKOVAArticle* Article(int Position, int NumeroIndex, bool Inverse) const;
  int Position(const TKOVAArticle* Article, int NumeroIndex, bool Inverse) const;
  int PositionDansIndex(int PositionIdOrdre, int NumeroIndex, bool Inverse) const;
  int PositionIdDansIndex(int32_t Id, int NumeroIndex, bool Inverse) const;
  int PositionIdOrdre(int Position, int NumeroIndex, bool Inverse) const;

  // --- bulk loading ---
  // Between DebutChargement and FinChargement the readers' additions are
  // only appended; FinChargement then sorts the Id order and builds every
  // index in one sort each, and drops what adding the records one by one in
  // reading order would have dropped: a record whose Id an earlier kept one
  // has (counted in NombreIgnores), and one that an index refuses (a
  // repeated name in a damaged file). Answers the number of the latter.
  void DebutChargement();
  int FinChargement();
  // Ends a loading in which records were only added, with new Ids, after
  // the records already there, those left as they were (neither re-keyed
  // nor taken out meanwhile): the records added are sorted as FinChargement
  // sorts them and each index takes them in, each before the first record
  // already there that it equals, instead of being sorted whole again. A
  // table with an index that refuses equal keys, or whose records came out
  // of Id order, ends as FinChargement ends it.
  int FinChargementAjouts();
  bool EnChargement() const { return Chargement; }
  int NombreIgnores = 0;

  // --- importing ---
  // Between DebutImport and FinImport a record added (Ajouter, AjouterAvecId)
  // goes into the Id order at once, is told as ever (NoterChangementTable)
  // and refused as ever by an index that refuses its key, but it waits
  // beside each index (TObjetTri::Attente) instead of shifting the index's
  // vector. Whatever reads an index through the table (Tri, Article,
  // Position, the walks) and whatever takes out, re-keys or re-places a
  // record first places the waiting records, so that it sees the indexes
  // that adding one by one gives; FinImport places what is left. Lookups
  // made on every imported line walk an index and its waiting records
  // together instead (ParcourirIndexDepuis). Calls nest: the outermost
  // FinImport places.
  void DebutImport();
  void FinImport();
  bool EnImport() const { return Import > 0; }
  // Walks index NumeroIndex in its order, its waiting records included, from
  // the first record for which Avant(record) is False (Avant True on a
  // beginning of the order, False on the rest), until Fonction(record)
  // answers True; answers whether it did. Nothing is placed.
  template <class FAvant, class FFonction>
  bool ParcourirIndexDepuis(int NumeroIndex, FAvant Avant, FFonction Fonction) const;

protected:
  // Inserts a record into the Id order and the indexes without any change
  // of ownership; the answers of Ajouter.
  TKOVAArticle* Inserer(bool NouvelId, TKOVAArticle* Article);
  bool InsererParId(TKOVAArticle* Article);
  // In import: checks the record against the indexes that refuse equal keys
  // (placed and waiting records) and, when none refuses, adds it to each
  // index's waiting records.
  bool MettreEnAttente(TKOVAArticle* Article);
  // Places the waiting records of every index.
  void Placer() const;
  // Takes a record out of the Id order, the indexes and the selection,
  // without any change of ownership; False when it is not there.
  bool Retirer(TKOVAArticle* Article);
  std::unique_ptr<TKOVAArticle> ExtraireArticle(TKOVAArticle* Article);
  // Frees a record of a table that owns it.
  void LibererArticle(TKOVAArticle* Article);

private:
  bool Chargement = false;
  bool Desordre = false;             // an Id came out of order during the loading
  int32_t DernierIdChargement = 0;   // DernierId when the loading began
  size_t NombreAvantChargement = 0;  // articles already there then
  int32_t Import = 0;                // depth of DebutImport calls
  mutable bool EnAttente = false;    // an index holds waiting records
};

// DebutImport on the given tables while it lives, FinImport at its end
// (whatever ends the scope).
class TImportTables {
public:
  explicit TImportTables(std::vector<TTableArticle*> Tables) : Tables(std::move(Tables)) {
    for (TTableArticle* t : this->Tables) t->DebutImport();
  }
  ~TImportTables() {
    for (TTableArticle* t : Tables) t->FinImport();
  }
  TImportTables(const TImportTables&) = delete;
  TImportTables& operator=(const TImportTables&) = delete;

private:
  std::vector<TTableArticle*> Tables;
};

template <class FAvant, class FFonction>
bool TTableArticle::ParcourirIndexDepuis(int NumeroIndex, FAvant Avant, FFonction Fonction) const {
  if (NumeroIndex < 0 || NumeroIndex >= NombreIndex()) return false;
  const TObjetTri& t = *Tris[static_cast<size_t>(NumeroIndex)];
  const auto& v = t.Articles;
  const auto& a = t.Attente;
  auto i = std::partition_point(v.begin(), v.end(), [&](const TKOVAArticle* x) { return Avant(x); });
  auto j = std::partition_point(a.begin(), a.end(), [&](const TKOVAArticle* x) { return Avant(x); });
  // A waiting record goes before the placed records it equals.
  while (i != v.end() || j != a.end()) {
    TKOVAArticle* x = (j != a.end() && (i == v.end() || t.Comparer(*j, *i) <= 0)) ? *j++ : *i++;
    if (Fonction(x)) return true;
  }
  return false;
}

template <class TClasse, class TValeur, class W>
bool TKOVAArticle::ChangerCle(TValeur TClasse::*Champ, W&& Valeur) {
  auto* moi = static_cast<TClasse*>(this);
  TTableArticle* t = TableProprietaire();
  if (!t || t->ArticleParId(Id) != this) {
    moi->*Champ = std::forward<W>(Valeur);
    return true;
  }
  return t->ChangerCle(moi, Champ, std::forward<W>(Valeur));
}

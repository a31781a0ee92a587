#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/SuiviTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "LibKOVA/core/AreneImport.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dichotomie.h"
#include "LibKOVA/core/Flux.h"

// --- TKOVAArticle ------------------------------------------------------------

TKOVAArticle::TKOVAArticle(TComposant* AOwner) : TComposant(AOwner) {}

TTableArticle* TKOVAArticle::TableProprietaire() const { return dynamic_cast<TTableArticle*>(Owner); }

void TKOVAArticle::SetVisible(bool Valeur) {
  const uint8_t v = Valeur ? 1 : 0;
  if (v == Visible) return;
  Visible = v;
  if (TTableArticle* t = TableProprietaire(); t && t->ArticleParId(Id) == this) t->ChangementVisibilite(this);
}

bool TKOVAArticle::EstSelectionne() const {
  TTableArticle* t = TableProprietaire();
  return t && t->EstSelectionne(Id);
}

TKOVAArticle* TKOVAArticle::Suivant(int NumeroIndex) const {
  TTableArticle* t = TableProprietaire();
  if (!t) return nullptr;
  if (NumeroIndex < 0 || NumeroIndex >= t->NombreIndex()) {
    const int p = t->PositionId(Id);
    return p < 0 ? nullptr : t->ArticleParPosition(p + 1);
  }
  const int p = t->Tri(NumeroIndex)->PositionArticle(this);
  return p < 0 ? nullptr : t->Article(p + 1, NumeroIndex, false);
}

TKOVAArticle* TKOVAArticle::Precedent(int NumeroIndex) const {
  TTableArticle* t = TableProprietaire();
  if (!t) return nullptr;
  if (NumeroIndex < 0 || NumeroIndex >= t->NombreIndex()) {
    const int p = t->PositionId(Id);
    return p <= 0 ? nullptr : t->ArticleParPosition(p - 1);
  }
  const int p = t->Tri(NumeroIndex)->PositionArticle(this);
  return p <= 0 ? nullptr : t->Article(p - 1, NumeroIndex, false);
}

TBase* BaseProprietaire(const TComposant* C) {
  for (TComposant* o = C ? C->Owner : nullptr; o; o = o->Owner)
    if (o->EstUneBase()) return static_cast<TBase*>(o);
  return nullptr;
}

// --- comparators and walk callbacks ---------------------------------------------

int ComparerId(const TKOVAArticle* A, const TKOVAArticle* B) { return A->Id < B->Id ? -1 : (A->Id > B->Id ? 1 : 0); }

int ComparerVisibilite(const TKOVAArticle* A, const TKOVAArticle* B) {
  if (A->Visible == B->Visible) return 0;
  return A->Visible ? -1 : 1;
}

bool CompterArticles(void*, TKOVAArticle*, void* Param) {
  ++*static_cast<int*>(Param);
  return false;
}

bool ArreterAuPremier(void*, TKOVAArticle*, void*) { return true; }

bool AjouterArticleListe(void*, TKOVAArticle* Article, void* Param) {
  static_cast<std::vector<TKOVAArticle*>*>(Param)->push_back(Article);
  return false;
}

uint64_t CodeCle(double V) {
  if (std::isnan(V)) return UINT64_MAX;
  if (V == 0) V = 0;  // -0 is 0
  uint64_t b = 0;
  std::memcpy(&b, &V, sizeof b);
  // Negative numbers: every bit turned (the larger magnitude first);
  // positive ones: the sign bit set, above every negative.
  return (b >> 63) ? ~b : (b | (uint64_t{1} << 63));
}

// --- TListeTri / TObjetTri -----------------------------------------------------------

void TListeTri::Ajouter(TComparateurArticles C) {
  TListeTri* l = this;
  while (l->Suivant) l = l->Suivant.get();
  l->Suivant = std::make_unique<TListeTri>(std::move(C));
}

int TObjetTri::Comparer(const TKOVAArticle* A, const TKOVAArticle* B) const {
  for (const TListeTri* l = Comparateurs.get(); l && l->Comparateur; l = l->Suivant.get()) {
    const int c = l->Comparateur(A, B);
    if (c != 0) return c;
  }
  return 0;
}

namespace {
TSurChangementTable SuiviTablesArticle = nullptr;
}  // namespace

void InstallerSuiviTables(TSurChangementTable Fonction) { SuiviTablesArticle = Fonction; }

void NoterChangementTable(const TTableArticle& Table, const TKOVAArticle* Article) {
  if (SuiviTablesArticle) SuiviTablesArticle(Table, Article);
}

namespace {

// One record compared with the records of an index, as Comparer(A, E)
// answers: on the index's keys when it has them, A's key taken out once
// and the comparator chain run only where a partial key ties.
class TSondeIndex {
public:
  TSondeIndex(const TObjetTri& T, const TKOVAArticle* A) : t(T), a(A) {
    if (t.ExtraireCle) cle = t.ExtraireCle(a);
  }
  int operator()(const TKOVAArticle* E) const {
    if (!t.ExtraireCle) return t.Comparer(a, E);
    const TCleIndex e = t.ExtraireCle(E);
    if (cle.Haut != e.Haut) return cle.Haut < e.Haut ? -1 : 1;
    if (cle.Bas != e.Bas) return cle.Bas < e.Bas ? -1 : 1;
    return t.CleComplete ? 0 : t.Comparer(a, E);
  }

private:
  const TObjetTri& t;
  const TKOVAArticle* a;
  TCleIndex cle;
};

int Chercher(const TObjetTri& T, const TKOVAArticle* A, bool Refuser) {
  const TSondeIndex sonde(T, A);
  // A key past the last one (new Ids, the day's next number) needs no search.
  if (!T.Articles.empty() && sonde(T.Articles.back()) > 0) return static_cast<int>(T.Articles.size());
  return ChercherParMoities(T.Articles, sonde, Refuser);
}

}  // namespace

int TObjetTri::ChercherPosition(const TKOVAArticle* A) const { return Chercher(*this, A, AutoriserEgalite == 0); }

int TObjetTri::ChercherPositionForcee(const TKOVAArticle* A) const { return Chercher(*this, A, false); }

int TObjetTri::PositionArticle(const TKOVAArticle* A) const {
  // The article normally stands in the run of its equals, from the first of
  // them on. The run is scanned by address only: comparing keys along a
  // long run of equals would cost a comparison per article. A key changed
  // without re-placing the article is found by the scan of the rest.
  const auto debut =
      Articles.begin() + std::clamp<int>(ChercherPositionForcee(A), 0, static_cast<int>(Articles.size()));
  auto it = std::find(debut, Articles.end(), A);
  if (it == Articles.end()) {
    it = std::find(Articles.begin(), debut, A);
    if (it == debut) return -1;
  }
  return static_cast<int>(it - Articles.begin());
}

void TObjetTri::Trier() {
  Attente.clear();
  PlacesAttente.clear();
  Articles = Table->Articles;
  TrierListe(Articles);
}

void TObjetTri::PlacerAttente() {
  if (Attente.empty()) return;
  // Each waiting record goes before the first placed one it equals (it was
  // added after them); the waiting ones are in order already, so their
  // places do not go down, and the placed records are moved once each,
  // from the end.
  const size_t n = Articles.size(), k = Attente.size();
  std::vector<size_t> places(k);
  // The places the refusal of equal keys found already (the first equal
  // placed record: there was none); the others are searched between the
  // place before and the next place known, since the places do not go down.
  size_t suivante = n;  // the next known place after i, n when none
  std::vector<size_t> connues(k, n);
  for (size_t i = k; i-- > 0;) {
    const uint32_t p = PlacesAttente[i];
    if (p != PlaceInconnue) suivante = std::min<size_t>(p, n);
    connues[i] = suivante;
  }
  for (size_t i = 0; i < k; ++i) {
    const size_t bas = i > 0 ? places[i - 1] : 0;
    const uint32_t p = PlacesAttente[i];
    if (p != PlaceInconnue) {
      places[i] = std::max<size_t>(bas, std::min<size_t>(p, n));
      continue;
    }
    // Past the last placed record (an index whose new keys come last, as
    // new Ids do), no search.
    const TSondeIndex sonde(*this, Attente[i]);
    if (n == 0 || bas == n || sonde(Articles.back()) > 0) {
      places[i] = n;
      continue;
    }
    const size_t haut = std::max(bas, connues[i]);
    places[i] = static_cast<size_t>(
        std::partition_point(Articles.begin() + static_cast<std::ptrdiff_t>(bas),
                             Articles.begin() + static_cast<std::ptrdiff_t>(haut),
                             [&](const TKOVAArticle* e) { return sonde(e) > 0; }) -
        Articles.begin());
  }
  Articles.resize(n + k);
  size_t fin = n;
  for (size_t i = k; i-- > 0;) {
    const size_t p = std::min(places[i], fin);
    std::move_backward(Articles.begin() + static_cast<std::ptrdiff_t>(p),
                       Articles.begin() + static_cast<std::ptrdiff_t>(fin),
                       Articles.begin() + static_cast<std::ptrdiff_t>(fin + i + 1));
    Articles[p + i] = Attente[i];
    fin = p;
  }
  Attente.clear();
  PlacesAttente.clear();
}

// --- TTableArticle -------------------------------------------------------------------

TTableArticle::TTableArticle(TComposant* AOwner, bool Possede) : TComposant(AOwner), PossedeArticles(Possede ? 1 : 0) {}

TTableArticle::~TTableArticle() {
  for (; Import > 0; --Import) arene::FinBlocsImport();
  if (PossedeArticles)
    for (TKOVAArticle* a : Articles) LibererArticle(a);
}

// The one place where a record is freed: the table that owns it.
void TTableArticle::LibererArticle(TKOVAArticle* A) { std::unique_ptr<TKOVAArticle> libere(A); }

bool TTableArticle::PeutSupprimer(TKOVAArticle*) { return true; }

int64_t TTableArticle::TailleFlux() { return 8; }

bool TTableArticle::LireFlux(TFlux& F, int32_t& Nombre) {
  try {
    DernierId = F.LireInt32();
    Nombre = F.LireInt32();
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

bool TTableArticle::EcrireFlux(TFlux& F) {
  try {
    F.EcrireInt32(DernierId);
    F.EcrireInt32(Nombre());
    return true;
  } catch (const EErreurFlux&) {
    return false;
  }
}

void TTableArticle::Vider() {
  NoterChangementTable(*this);
  Selection.Vider();
  for (auto& t : Tris) {
    t->Articles.clear();
    t->Attente.clear();
    t->PlacesAttente.clear();
  }
  EnAttente = false;
  std::vector<TKOVAArticle*> v;
  v.swap(Articles);
  if (PossedeArticles)
    for (TKOVAArticle* a : v) LibererArticle(a);
  NombreVisibles = 0;
}

int TTableArticle::PositionId(int32_t Id) const {
  const int p = PositionInsertionId(Id);
  return (p < Nombre() && Articles[static_cast<size_t>(p)]->Id == Id) ? p : -1;
}

int TTableArticle::PositionInsertionId(int32_t Id) const {
  // Ids given in turn from 1 with none taken out leave each article at the
  // position of its Id - 1: one look instead of a search by halves.
  if (Id >= 1 && Id <= Nombre() && Articles[static_cast<size_t>(Id - 1)]->Id == Id) return Id - 1;
  int lo = 0, hi = Nombre() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int32_t m = Articles[static_cast<size_t>(mid)]->Id;
    if (m == Id) return mid;
    if (m < Id)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return lo;
}

TKOVAArticle* TTableArticle::ArticleParPosition(int P) const {
  if (P < 0 || P >= Nombre()) return nullptr;
  return Articles[static_cast<size_t>(P)];
}

TKOVAArticle* TTableArticle::ArticleParId(int32_t Id) const {
  const int p = PositionId(Id);
  return p < 0 ? nullptr : Articles[static_cast<size_t>(p)];
}

bool TTableArticle::InsererParId(TKOVAArticle* A) {
  if (Articles.empty() || Articles.back()->Id < A->Id) {
    Articles.push_back(A);
    return true;
  }
  if (Chargement) {
    // Out of order while loading: kept at the end; FinChargement sorts the
    // Id order once and drops repeated Ids then.
    Articles.push_back(A);
    Desordre = true;
    return true;
  }
  if (IdExiste(A->Id)) return false;
  Articles.insert(Articles.begin() + PositionInsertionId(A->Id), A);
  return true;
}

TKOVAArticle* TTableArticle::Inserer(bool NouvelId, TKOVAArticle* A) {
  if (!A) return nullptr;
  const int32_t ancien = DernierId;
  if (NouvelId) {
    // Every Id has been given (a damaged file can set the last one): a new
    // Id would wrap round to a negative one, so the article is refused.
    if (DernierId == INT32_MAX) return nullptr;
    DernierId = DernierId + 1;
    A->Id = DernierId;
  } else if (A->Id > DernierId) {
    DernierId = A->Id;
  }
  // Told with its Id, which is what a record reaching itself is followed by
  // (a new sale its own postings, not every sale's). A loading is told
  // once, when it ends.
  if (!Chargement) NoterChangementTable(*this, A);
  if (!InsererParId(A)) {
    // The Id is taken: nothing inserted, and the record is skipped.
    DernierId = ancien;
    ++NombreIgnores;
    return ArticleParId(A->Id);
  }
  if (!Chargement && !(Import > 0 ? MettreEnAttente(A) : InsererDansIndex(A))) {
    Articles.erase(Articles.begin() + PositionId(A->Id));
    DernierId = ancien;
    return nullptr;
  }
  NombreVisibles += A->Visible;
  // While loading every record is appended; FinChargement judges them.
  return A;
}

bool TTableArticle::AjouterLu(std::unique_ptr<TKOVAArticle> A) {
  if (!PossedeArticles || !A) return false;
  TKOVAArticle* garde = Inserer(false, A.get());
  if (garde == A.get()) A.release();
  return garde != nullptr;
}

TKOVAArticle* TTableArticle::AjouterReference(TKOVAArticle* A) { return PossedeArticles ? nullptr : Inserer(false, A); }

std::unique_ptr<TKOVAArticle> TTableArticle::ExtraireArticle(TKOVAArticle* A) {
  if (!PossedeArticles || !Retirer(A)) return nullptr;
  return std::unique_ptr<TKOVAArticle>(A);
}

bool TTableArticle::RetirerReference(TKOVAArticle* A) { return !PossedeArticles && Retirer(A); }

bool TTableArticle::Retirer(TKOVAArticle* A) {
  if (!A) return false;
  Placer();
  NoterChangementTable(*this, A);
  const int p = PositionId(A->Id);
  if (p < 0 || Articles[static_cast<size_t>(p)] != A) return false;
  Articles.erase(Articles.begin() + p);
  Selection.Supprimer(A->Id);
  if (!Chargement)
    for (auto& t : Tris) {
      const int q = t->PositionArticle(A);
      if (q >= 0) t->Articles.erase(t->Articles.begin() + q);
    }
  NombreVisibles -= A->Visible;
  return true;
}

std::vector<std::unique_ptr<TKOVAArticle>> TTableArticle::ExtraireSi(
    const std::function<bool(const TKOVAArticle*)>& Condition) {
  std::vector<std::unique_ptr<TKOVAArticle>> r;
  if (!PossedeArticles) return r;
  Placer();
  std::vector<TKOVAArticle*> retires;
  std::erase_if(Articles, [&](TKOVAArticle* A) {
    if (!Condition(A)) return false;
    retires.push_back(A);
    return true;
  });
  if (retires.empty()) return r;
  NoterChangementTable(*this);
  std::vector<TKOVAArticle*> adresses = retires;
  std::sort(adresses.begin(), adresses.end());
  for (auto& t : Tris)
    std::erase_if(t->Articles, [&](TKOVAArticle* A) { return std::binary_search(adresses.begin(), adresses.end(), A); });
  r.reserve(retires.size());
  for (TKOVAArticle* a : retires) {
    Selection.Supprimer(a->Id);
    NombreVisibles -= a->Visible;
    r.emplace_back(a);
  }
  return r;
}

bool TTableArticle::Supprimer(TKOVAArticle*& A) {
  if (!A) return false;
  if (!PeutSupprimer(A)) return false;
  if (SurAutoriserSuppression && !SurAutoriserSuppression(A)) return false;
  if (!Retirer(A)) return false;
  // A table that only refers to its records leaves them to their owner.
  if (PossedeArticles) LibererArticle(A);
  A = nullptr;
  return true;
}

bool TTableArticle::ChangerCle(TKOVAArticle* A, const std::function<void()>& Changer,
                               const std::function<void()>& Annuler) {
  if (!A || ArticleParId(A->Id) != A) return false;
  NoterChangementTable(*this, A);
  Placer();
  if (Chargement) {
    // The indexes are built when the loading ends.
    Changer();
    NoterChangementTable(*this, A);
    return true;
  }
  // Out of every index, where the Id order and the selection do not see it.
  std::vector<size_t> places(Tris.size());
  for (size_t i = 0; i < Tris.size(); ++i) {
    auto& v = Tris[i]->Articles;
    const int q = Tris[i]->PositionArticle(A);
    places[i] = q < 0 ? v.size() : static_cast<size_t>(q);
    if (q >= 0) v.erase(v.begin() + q);
  }
  Changer();
  NoterChangementTable(*this, A);
  std::vector<int> nouvelles(Tris.size());
  bool refuse = false;
  for (size_t i = 0; i < Tris.size() && !refuse; ++i) {
    nouvelles[i] = Tris[i]->ChercherPosition(A);
    refuse = nouvelles[i] < 0;
  }
  if (refuse) Annuler();
  for (size_t i = 0; i < Tris.size(); ++i) {
    auto& v = Tris[i]->Articles;
    const size_t p = refuse ? places[i] : static_cast<size_t>(nouvelles[i]);
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(p, v.size())), A);
  }
  return !refuse;
}

bool TTableArticle::Selectionner(int32_t Id) {
  if (Selection.Contient(Id) || !IdExiste(Id)) return false;
  return Selection.Ajouter(Id);
}

void TTableArticle::SelectionnerSeul(int32_t Id) {
  Selection.Vider();
  Selectionner(Id);
}

TKOVAArticle* TTableArticle::ArticleSelectionne(int I) const {
  if (I < 0 || I >= Selection.Nombre()) return nullptr;
  return ArticleParId(Selection.Element(I));
}

void TTableArticle::ChangementVisibilite(TKOVAArticle* A) {
  if (A->Visible) {
    ++NombreVisibles;
  } else {
    --NombreVisibles;
    Selection.Supprimer(A->Id);
  }
  Reindexer(A);
}

void TTableArticle::AfficherTout() {
  // The same as SetVisible(True) on each of these articles in Id order, but
  // without re-placing them one at a time (a shift of every index per
  // article, quadratic when a large list shows its hidden rows again). In
  // each index the articles shown are merged into the others: one by one,
  // each would go before its equals, so of equal keys those shown come
  // first, the last shown (highest Id) first.
  std::vector<TKOVAArticle*> montres;
  for (TKOVAArticle* a : Articles)
    if (!a->Visible && !a->MasquageDurable) montres.push_back(a);
  if (montres.empty()) return;
  Placer();
  for (TKOVAArticle* a : montres) a->Visible = 1;
  NombreVisibles += static_cast<int32_t>(montres.size());
  if (Chargement || Tris.empty()) return;
  std::vector<TKOVAArticle*> parAdresse = montres;
  std::sort(parAdresse.begin(), parAdresse.end());
  std::vector<TKOVAArticle*> reste, ajout, fusion;
  for (auto& t : Tris) {
    reste.clear();
    for (TKOVAArticle* a : t->Articles)
      if (!std::binary_search(parAdresse.begin(), parAdresse.end(), a)) reste.push_back(a);
    ajout = montres;
    t->TrierListe(ajout);
    fusion.clear();
    fusion.reserve(reste.size() + ajout.size());
    size_t i = 0, j = 0;
    while (i < ajout.size() && j < reste.size())
      fusion.push_back(t->Comparer(ajout[i], reste[j]) <= 0 ? ajout[i++] : reste[j++]);
    fusion.insert(fusion.end(), ajout.begin() + static_cast<std::ptrdiff_t>(i), ajout.end());
    fusion.insert(fusion.end(), reste.begin() + static_cast<std::ptrdiff_t>(j), reste.end());
    t->Articles.swap(fusion);
  }
}

bool TTableArticle::Parcourir(void* Param, int NumeroIndex, TFonctionParcours Fonction, void* Contexte) {
  const std::vector<TKOVAArticle*>& v =
      (NumeroIndex < 0 || NumeroIndex >= NombreIndex()) ? Articles : Tri(NumeroIndex)->Articles;
  return ParcourirListe(v, Param, Fonction, Contexte);
}

bool TTableArticle::ParcourirTranche(int NumeroIndex, size_t Debut, size_t Fin, void* Param, TFonctionParcours Fonction,
                                     void* Contexte) const {
  const auto& v = Tri(NumeroIndex)->Articles;
  Fin = std::min(Fin, v.size());
  if (Debut >= Fin) return false;
  const std::vector<TKOVAArticle*> tranche(v.begin() + static_cast<std::ptrdiff_t>(Debut),
                                           v.begin() + static_cast<std::ptrdiff_t>(Fin));
  return ParcourirListe(tranche, Param, Fonction, Contexte);
}

bool TTableArticle::ParcourirListe(const std::vector<TKOVAArticle*>& Liste, void* Param, TFonctionParcours Fonction,
                                   void* Contexte) {
  // Index over the list: a callback may not change the table it walks, but
  // a copy of the pointers would cost more than the walk itself.
  for (size_t i = 0; i < Liste.size(); ++i)
    if (Fonction(Contexte, Liste[i], Param)) return true;
  return false;
}

// --- sort indexes --------------------------------------------------------------------

int TTableArticle::AjouterIndex(bool AutoriserEgalite, const std::vector<TComparateurArticles>& Comparateurs,
                               TExtraireCle Cle, bool CleComplete) {
  if (Comparateurs.empty()) return -1;
  auto t = std::make_unique<TObjetTri>(this);
  t->AutoriserEgalite = AutoriserEgalite ? 1 : 0;
  t->ExtraireCle = Cle;
  t->CleComplete = CleComplete ? 1 : 0;
  t->Comparateurs = std::make_unique<TListeTri>(Comparateurs[0]);
  for (size_t i = 1; i < Comparateurs.size(); ++i) t->Comparateurs->Ajouter(Comparateurs[i]);
  Tris.push_back(std::move(t));
  return NombreIndex() - 1;
}

TObjetTri* TTableArticle::Tri(int N) const {
  if (N < 0 || N >= NombreIndex()) return nullptr;
  // Only the index read: the others' records wait on.
  TObjetTri* t = Tris[static_cast<size_t>(N)].get();
  if (EnAttente) t->PlacerAttente();
  return t;
}

void TTableArticle::TrierIndex() {
  for (auto& t : Tris) t->Trier();
  EnAttente = false;
}

void TTableArticle::TrierIndexSelon(int N, const std::vector<TCleIndex>& Cles) {
  for (size_t i = 0; i < Tris.size(); ++i)
    if (static_cast<int>(i) == N && Cles.size() == Articles.size())
      Tris[i]->TrierSelon(Cles);
    else
      Tris[i]->Trier();
  EnAttente = false;
}

bool TTableArticle::InsererDansIndex(TKOVAArticle* A) {
  Placer();
  std::vector<int> pos(Tris.size());
  for (size_t i = 0; i < Tris.size(); ++i) {
    pos[i] = Tris[i]->ChercherPosition(A);
    if (pos[i] < 0) return false;
  }
  for (size_t i = 0; i < Tris.size(); ++i) {
    auto& v = Tris[i]->Articles;
    v.insert(v.begin() + std::min<size_t>(static_cast<size_t>(pos[i]), v.size()), A);
  }
  return true;
}

void TTableArticle::Reindexer(TKOVAArticle* A) {
  NoterChangementTable(*this);
  if (Chargement) return;
  Placer();
  for (auto& t : Tris) {
    const int q = t->PositionArticle(A);
    if (q >= 0) t->Articles.erase(t->Articles.begin() + q);
    const int p = t->ChercherPositionForcee(A);
    t->Articles.insert(t->Articles.begin() + std::min<size_t>(static_cast<size_t>(p), t->Articles.size()), A);
  }
}

void TTableArticle::Replacer(TKOVAArticle* A) {
  NoterChangementTable(*this, A);
  if (Tris.empty() || Chargement) return;
  Placer();
  for (auto& t : Tris) {
    const int q = t->PositionArticle(A);
    if (q >= 0) t->Articles.erase(t->Articles.begin() + q);
  }
  const int p = PositionId(A->Id);
  if (p >= 0 && Articles[static_cast<size_t>(p)] == A) {
    for (auto& t : Tris) {
      const int q = t->ChercherPositionForcee(A);
      t->Articles.insert(t->Articles.begin() + std::min<size_t>(static_cast<size_t>(q), t->Articles.size()), A);
    }
  } else {
    Selection.Supprimer(A->Id);
  }
}

TKOVAArticle* TTableArticle::Article(int P, int N, bool Inverse) const {
  if (Articles.empty() || P < 0 || P >= Nombre()) return nullptr;
  if (N >= NombreIndex() || N < 0) return Articles[static_cast<size_t>(P)];
  const auto& v = Tri(N)->Articles;
  if (Inverse) {
    if (P >= NombreVisibles) return nullptr;
    P = NombreVisibles - 1 - P;
  }
  if (P < 0 || P >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(P)];
}

int TTableArticle::Position(const TKOVAArticle* A, int N, bool Inverse) const {
  if (!A) return -1;
  if (N >= NombreIndex() || N < 0) {
    const int p = PositionId(A->Id);
    return (p >= 0 && Articles[static_cast<size_t>(p)] == A) ? p : -1;
  }
  const int p = Tri(N)->PositionArticle(A);
  if (p < 0) return -1;
  return Inverse ? NombreVisibles - 1 - p : p;
}

int TTableArticle::PositionDansIndex(int PositionIdOrdre, int N, bool Inverse) const {
  return Position(ArticleParPosition(PositionIdOrdre), N, Inverse);
}

int TTableArticle::PositionIdDansIndex(int32_t Id, int N, bool Inverse) const {
  return Position(ArticleParId(Id), N, Inverse);
}

int TTableArticle::PositionIdOrdre(int P, int N, bool Inverse) const {
  const TKOVAArticle* a = Article(P, N, Inverse);
  return a ? PositionId(a->Id) : -1;
}

// --- importing -----------------------------------------------------------------------

// The records made while importing come from the import's blocks.
void TTableArticle::DebutImport() {
  ++Import;
  arene::DebutBlocsImport();
}

void TTableArticle::FinImport() {
  if (Import == 0) return;
  arene::FinBlocsImport();
  if (--Import == 0) Placer();
}

void TTableArticle::Placer() const {
  if (!EnAttente) return;
  EnAttente = false;
  for (const auto& t : Tris) t->PlacerAttente();
}

bool TTableArticle::MettreEnAttente(TKOVAArticle* A) {
  // Refused as InsererDansIndex refuses: an equal key placed or waiting.
  std::vector<int> pos(Tris.size());
  std::vector<uint32_t> places(Tris.size(), TObjetTri::PlaceInconnue);
  for (size_t i = 0; i < Tris.size(); ++i) {
    const TObjetTri& t = *Tris[i];
    const bool refuser = !t.AutoriserEgalite;
    const TSondeIndex sonde(t, A);
    // A key past the last one (placed or waiting) needs no search. The
    // place found is kept for the placing, which then searches no more.
    if (refuser && !t.Articles.empty() && sonde(t.Articles.back()) <= 0) {
      const int p = ChercherParMoities(t.Articles, sonde, true);
      if (p < 0) return false;
      places[i] = static_cast<uint32_t>(p);
    }
    const auto& a = t.Attente;
    pos[i] = a.empty() || sonde(a.back()) > 0 ? static_cast<int>(a.size()) : ChercherParMoities(a, sonde, refuser);
    if (pos[i] < 0) return false;
  }
  for (size_t i = 0; i < Tris.size(); ++i) {
    TObjetTri& t = *Tris[i];
    t.PlacesAttente.insert(t.PlacesAttente.begin() + pos[i], places[i]);
    t.Attente.insert(t.Attente.begin() + pos[i], A);
    // Each placing moves the whole index once: the records wait until they
    // are about the square root of the index in number, which keeps both
    // the insertions among them and the placings cheap.
    const size_t seuil = std::max<size_t>(256, static_cast<size_t>(std::sqrt(double(t.Articles.size()))));
    if (t.Attente.size() >= seuil) t.PlacerAttente();
    if (!t.Attente.empty()) EnAttente = true;
  }
  return true;
}

// --- bulk loading --------------------------------------------------------------------

// A stable radix sort of the keys taken in reverse reading order, one pass
// per byte that is not the same in every key (an index's keys seldom use
// more than a few of their sixteen bytes).
void TrierClesLues(std::vector<TCleLue>& Cles, std::vector<TCleLue>& Tampon) {
  const size_t n = Cles.size();
  if (n < 2) return;
  // The bytes that differ from the first key's somewhere.
  const TCleIndex premiere = Cles[0].Cle;
  uint64_t basVarie = 0, hautVarie = 0;
  for (const TCleLue& c : Cles) {
    basVarie |= c.Cle.Bas ^ premiere.Bas;
    hautVarie |= c.Cle.Haut ^ premiere.Haut;
  }
  // Their places, least significant first: 0 to 7 for Bas, 8 to 15 for Haut.
  unsigned places[16];
  unsigned nombre = 0;
  for (unsigned b = 0; b < 8; ++b)
    if ((basVarie >> (8 * b)) & 0xFF) places[nombre++] = b;
  for (unsigned b = 0; b < 8; ++b)
    if ((hautVarie >> (8 * b)) & 0xFF) places[nombre++] = 8 + b;
  std::reverse(Cles.begin(), Cles.end());
  if (nombre == 0) return;
  Tampon.resize(n);
  uint32_t comptes[256];
  for (unsigned p = 0; p < nombre; ++p) {
    const bool bas = places[p] < 8;
    const unsigned decalage = 8 * (places[p] % 8);
    auto octet = [bas, decalage](const TCleLue& e) {
      return unsigned((bas ? e.Cle.Bas : e.Cle.Haut) >> decalage) & 0xFFu;
    };
    std::fill(std::begin(comptes), std::end(comptes), 0u);
    for (const TCleLue& e : Cles) ++comptes[octet(e)];
    uint32_t debut = 0;
    for (uint32_t& k : comptes) {
      const uint32_t c = k;
      k = debut;
      debut += c;
    }
    for (const TCleLue& e : Cles) Tampon[comptes[octet(e)]++] = e;
    Cles.swap(Tampon);
  }
}

void TObjetTri::TrierListe(std::vector<TKOVAArticle*>& L) const {
  auto avant = [this](const TKOVAArticle* a, const TKOVAArticle* b) {
    const int c = Comparer(a, b);
    if (c != 0) return c < 0;
    return a->Id > b->Id;
  };
  if (!ExtraireCle || L.size() < 64) {
    std::sort(L.begin(), L.end(), avant);
    return;
  }
  // The keys taken out once and sorted side by side; then each run of equal
  // keys by the comparators (a partial key) and the Ids, which the keys do
  // not hold: the chain runs only where keys tie.
  const size_t n = L.size();
  std::vector<TCleLue> cles(n), tampon;
  for (size_t i = 0; i < n; ++i) cles[i] = {ExtraireCle(L[i]), static_cast<uint32_t>(i)};
  TrierClesLues(cles, tampon);
  std::vector<TKOVAArticle*> trie(n);
  for (size_t i = 0; i < n; ++i) trie[i] = L[cles[i].Lu];
  for (size_t debut = 0; debut < n;) {
    size_t fin = debut + 1;
    while (fin < n && cles[fin].Cle == cles[debut].Cle) ++fin;
    if (fin - debut > 1) {
      const auto d = trie.begin() + static_cast<std::ptrdiff_t>(debut),
                 f = trie.begin() + static_cast<std::ptrdiff_t>(fin);
      if (CleComplete)
        std::sort(d, f, [](const TKOVAArticle* a, const TKOVAArticle* b) { return a->Id > b->Id; });
      else
        std::sort(d, f, avant);
    }
    debut = fin;
  }
  L.swap(trie);
}

void TObjetTri::TrierSelon(const std::vector<TCleIndex>& Cles) {
  Attente.clear();
  PlacesAttente.clear();
  const std::vector<TKOVAArticle*>& L = Table->Articles;
  const size_t n = L.size();
  std::vector<TCleLue> cles(n), tampon;
  for (size_t i = 0; i < n; ++i) cles[i] = {Cles[i], static_cast<uint32_t>(i)};
  // The articles in Id order: of equal keys the later read, the higher Id,
  // comes first.
  TrierClesLues(cles, tampon);
  Articles.resize(n);
  for (size_t i = 0; i < n; ++i) Articles[i] = L[cles[i].Lu];
}

int TTableArticle::FinChargementAjouts() {
  if (!Chargement) return 0;
  const bool refus = std::any_of(Tris.begin(), Tris.end(), [](const auto& t) { return !t->AutoriserEgalite; });
  if (Desordre || refus) return FinChargement();
  NoterChangementTable(*this);
  Chargement = false;
  const auto debut = Articles.begin() + static_cast<std::ptrdiff_t>(std::min(NombreAvantChargement, Articles.size()));
  if (debut == Articles.end()) return 0;
  std::vector<TKOVAArticle*> ajout, fusion;
  for (auto& t : Tris) {
    // The records added in the order FinChargement gives them (their keys,
    // then the later first), each placed before the first record already
    // there that it equals: their places do not go down, and the records
    // already there are copied once each.
    ajout.assign(debut, Articles.end());
    t->TrierListe(ajout);
    const std::vector<TKOVAArticle*>& v = t->Articles;
    fusion.clear();
    fusion.reserve(v.size() + ajout.size());
    size_t j = 0;
    for (TKOVAArticle* a : ajout) {
      // The place is searched from the last one by doubling steps, then
      // halved: many records added among few (a subtotal per sale) cost a
      // few comparisons each, near their neighbours, instead of a search
      // of the whole index.
      const TSondeIndex sonde(*t, a);
      size_t p = j;
      if (p < v.size() && sonde(v[p]) > 0) {
        size_t avant = p, pas = 1;
        for (;;) {
          p = avant + pas;
          if (p >= v.size()) {
            p = v.size();
            break;
          }
          if (sonde(v[p]) <= 0) break;
          avant = p;
          pas *= 2;
        }
        while (p - avant > 1) {
          const size_t m = avant + (p - avant) / 2;
          if (sonde(v[m]) <= 0)
            p = m;
          else
            avant = m;
        }
      }
      fusion.insert(fusion.end(), v.begin() + static_cast<std::ptrdiff_t>(j), v.begin() + static_cast<std::ptrdiff_t>(p));
      fusion.push_back(a);
      j = p;
    }
    fusion.insert(fusion.end(), v.begin() + static_cast<std::ptrdiff_t>(j), v.end());
    t->Articles.swap(fusion);
  }
  return 0;
}

void TTableArticle::DebutChargement() {
  Placer();
  Chargement = true;
  DernierIdChargement = DernierId;
  NombreAvantChargement = Articles.size();
  NombreIgnores = 0;
}

int TTableArticle::FinChargement() {
  NoterChangementTable(*this);
  if (!Chargement) return 0;
  Chargement = false;
  // During the loading every record was appended in reading order: Articles
  // holds the articles already there, then the records as read. This
  // reproduces adding them one by one in that order: a record is skipped
  // when an article kept before it has its Id, refused when an article kept
  // before it is equal to it in an index that refuses equal keys. The two
  // judgements interleave (a refused record leaves its Id free for a later
  // one), so both are made in one pass in reading order.
  const size_t n = Articles.size();
  const bool desordre = Desordre;
  Desordre = false;

  // The Id order of the records; records sharing an Id share a group.
  std::vector<size_t> ordreId;
  std::vector<size_t> groupeId(n);
  if (desordre) {
    ordreId.resize(n);
    for (size_t i = 0; i < n; ++i) ordreId[i] = i;
    std::stable_sort(ordreId.begin(), ordreId.end(),
                     [this](size_t a, size_t b) { return Articles[a]->Id < Articles[b]->Id; });
    size_t g = 0;
    for (size_t k = 0; k < n; ++k) {
      if (k > 0 && Articles[ordreId[k - 1]]->Id != Articles[ordreId[k]]->Id) ++g;
      groupeId[ordreId[k]] = g;
    }
  } else {
    for (size_t i = 0; i < n; ++i) groupeId[i] = i;
  }

  // An index's order: its keys, then the later read first (a new article
  // goes before its equals). Dropping records later keeps this order right.
  // Beside it, for the indexes that refuse equal keys, whether each place
  // of that order holds a key equal to the one before.
  std::vector<TCleLue> cles, tamponCles;
  auto trier = [&](const TObjetTri* t, std::vector<uint32_t>& ordre, std::vector<uint8_t>& egalAvant) {
    ordre.resize(n);
    for (size_t i = 0; i < n; ++i) ordre[i] = static_cast<uint32_t>(i);
    const bool avecEgaux = !t->AutoriserEgalite;
    if (avecEgaux) egalAvant.assign(n, 0);
    if (t->ExtraireCle) {
      // The keys taken out once, sorted side by side; records read in the
      // index's order already are only checked.
      cles.resize(n);
      for (size_t i = 0; i < n; ++i) cles[i] = {t->ExtraireCle(Articles[i]), static_cast<uint32_t>(i)};
      const bool complete = t->CleComplete;
      auto comparerLus = [&](const TCleLue& a, const TCleLue& b) {
        if (a.Cle.Haut != b.Cle.Haut) return a.Cle.Haut < b.Cle.Haut ? -1 : 1;
        if (a.Cle.Bas != b.Cle.Bas) return a.Cle.Bas < b.Cle.Bas ? -1 : 1;
        return complete ? 0 : t->Comparer(Articles[a.Lu], Articles[b.Lu]);
      };
      bool enOrdre = true;
      for (size_t i = 1; i < n && enOrdre; ++i) enOrdre = comparerLus(cles[i - 1], cles[i]) <= 0;
      if (!enOrdre) {
        // First on the keys alone (the later read first among equals), then
        // each run of equal keys by the comparators when the key does not
        // decide alone: the comparator chain runs only where keys tie.
        TrierClesLues(cles, tamponCles);
        if (!complete)
          for (size_t debut = 0; debut < n;) {
            size_t fin = debut + 1;
            while (fin < n && cles[fin].Cle == cles[debut].Cle) ++fin;
            if (fin - debut > 1)
              std::sort(cles.begin() + static_cast<std::ptrdiff_t>(debut),
                        cles.begin() + static_cast<std::ptrdiff_t>(fin), [&](const TCleLue& a, const TCleLue& b) {
                          const int c = t->Comparer(Articles[a.Lu], Articles[b.Lu]);
                          return c != 0 ? c < 0 : a.Lu > b.Lu;
                        });
            debut = fin;
          }
      }
      for (size_t debut = 0; debut < n;) {
        size_t fin = debut + 1;
        while (fin < n && comparerLus(cles[debut], cles[fin]) == 0) ++fin;
        // In reading order, a run of equals is turned round; sorted, it
        // stands in that order already.
        for (size_t k = debut; k < fin; ++k) {
          ordre[k] = enOrdre ? cles[fin - 1 - (k - debut)].Lu : cles[k].Lu;
          if (avecEgaux && k > debut) egalAvant[k] = 1;
        }
        debut = fin;
      }
      return;
    }
    // Records read already in the index's order (a file whose Ids follow
    // that index's keys) need no sort: each run of equal keys is only
    // turned round. The check stops at the first record out of order.
    std::vector<uint8_t> egalPrecedent(n, 0);
    bool enOrdre = true;
    for (size_t i = 1; i < n && enOrdre; ++i) {
      const int c = t->Comparer(Articles[i - 1], Articles[i]);
      enOrdre = c <= 0;
      egalPrecedent[i] = c == 0;
    }
    if (enOrdre) {
      for (size_t debut = 0; debut < n;) {
        size_t fin = debut + 1;
        while (fin < n && egalPrecedent[fin]) ++fin;
        std::reverse(ordre.begin() + static_cast<std::ptrdiff_t>(debut),
                     ordre.begin() + static_cast<std::ptrdiff_t>(fin));
        if (avecEgaux)
          for (size_t k = debut + 1; k < fin; ++k) egalAvant[k] = 1;
        debut = fin;
      }
      return;
    }
    std::sort(ordre.begin(), ordre.end(), [&](uint32_t a, uint32_t b) {
      const int c = t->Comparer(Articles[a], Articles[b]);
      return c != 0 ? c < 0 : a > b;
    });
    if (avecEgaux)
      for (size_t i = 1; i < n; ++i) egalAvant[i] = t->Comparer(Articles[ordre[i - 1]], Articles[ordre[i]]) == 0;
  };
  std::vector<std::vector<uint32_t>> ordres(Tris.size());
  std::vector<size_t> refus;
  std::vector<std::vector<size_t>> groupe;
  std::vector<uint8_t> egalAvant;
  size_t nbGroupes = 0;
  for (size_t k = 0; k < Tris.size(); ++k) {
    trier(Tris[k].get(), ordres[k], egalAvant);
    if (Tris[k]->AutoriserEgalite) continue;
    // The groups of equal keys of the indexes that refuse them.
    refus.push_back(k);
    std::vector<size_t>& g = groupe.emplace_back(n);
    const auto& ordre = ordres[k];
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && !egalAvant[i]) ++nbGroupes;
      g[ordre[i]] = nbGroupes;
    }
    ++nbGroupes;
  }
  std::vector<TCleLue>().swap(cles);
  std::vector<TCleLue>().swap(tamponCles);

  enum : uint8_t { Garde, Doublon, Refuse };
  std::vector<uint8_t> statut(n, Garde);
  std::vector<uint8_t> idPris(n, 0), clePrise(nbGroupes, 0);
  int rejetes = 0;
  int32_t dernier = DernierIdChargement;
  for (size_t i = 0; i < n; ++i) {
    if (idPris[groupeId[i]]) {
      statut[i] = Doublon;
      continue;
    }
    bool libre = true;
    for (size_t r = 0; r < refus.size() && libre; ++r) libre = !clePrise[groupe[r][i]];
    if (!libre) {
      statut[i] = Refuse;
      ++rejetes;
      continue;
    }
    idPris[groupeId[i]] = 1;
    for (size_t r = 0; r < refus.size(); ++r) clePrise[groupe[r][i]] = 1;
    if (i >= NombreAvantChargement && Articles[i]->Id > dernier) dernier = Articles[i]->Id;
  }
  // One by one, a skipped or refused record gives DernierId back its
  // previous value: only the Ids read and kept raise it above the value the
  // loading began with.
  DernierId = dernier;

  for (size_t k = 0; k < Tris.size(); ++k) {
    auto& v = Tris[k]->Articles;
    v.clear();
    v.reserve(n);
    for (size_t i : ordres[k])
      if (statut[i] == Garde) v.push_back(Articles[i]);
  }
  std::vector<TKOVAArticle*> lus;
  lus.swap(Articles);
  Articles.reserve(n);
  if (desordre) {
    for (size_t i : ordreId)
      if (statut[i] == Garde) Articles.push_back(lus[i]);
  } else {
    for (size_t i = 0; i < n; ++i)
      if (statut[i] == Garde) Articles.push_back(lus[i]);
  }
  for (size_t i = 0; i < n; ++i) {
    if (statut[i] == Garde) continue;
    TKOVAArticle* a = lus[i];
    NombreVisibles -= a->Visible;
    if (statut[i] == Doublon) {
      // A repeated Id is skipped as AjouterLu does it: the record is freed
      // when the table owns it.
      ++NombreIgnores;
      if (PossedeArticles) LibererArticle(a);
      continue;
    }
    // A refused record's Id may belong to a record kept after it.
    if (!ArticleParId(a->Id)) Selection.Supprimer(a->Id);
    if (PossedeArticles) LibererArticle(a);
  }
  return rejetes;
}

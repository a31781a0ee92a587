/*
 * Keeps the persons of each stay night by night, in a table sorted by stay, then night, with one
 * record for each pair. Lookups and range walks start from the same halving search, PositionDebut,
 * and then read forward in the index. The functions that change a count pass the record to
 * NoterChangementPrix, so that the pricing side learns of it. A second, older table holds the
 * nights of a single stay, and ConvertirAncienneOccupation feeds its records into the first.
 */
#include "model/OccupationSejour.h"

#include <algorithm>
#include <utility>

#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/PrixFacture.h"

namespace {
const char* const ErreurLectureOccupationSejour = "WinOccupationSejour : Erreur de lecture";
const char* const ErreurEcritureOccupationSejour = "WinOccupationSejour : Erreur d'écriture";
const char* const ErreurLectureAncienne = "WinSupplementOccupationHebergement : Erreur de lecture";
const char* const ErreurEcritureAncienne = "WinSupplementOccupationHebergement : Erreur d'écriture";

// The order of index 0. PositionDebut repeats this order in its own test, so the two must change
// together, or the search would miss records that are present.
int ComparerSejourJour(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TOccupationSejour*>(A);
  const auto* b = static_cast<const TOccupationSejour*>(B);
  if (a->IdSejour() != b->IdSejour()) return a->IdSejour() < b->IdSejour() ? -1 : 1;
  return flux_table::Comparer3(a->Jour(), b->Jour());
}

// The stay is coded ahead of the night, the same precedence as in ComparerSejourJour. Both fit in
// the first half of the key, so the second stays 0.
TCleIndex CleSejourJourOccupationSejour(const TKOVAArticle* A) {
  const auto* a = static_cast<const TOccupationSejour*>(A);
  return {CodeCle(CodeCle(a->IdSejour()), CodeCle(a->Jour())), 0};
}

// These records name no stay, since one table holds one stay's nights: the night alone is the key.
int ComparerJourAncien(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TOccupationHebergementAvt514*>(A)->Jour,
                               static_cast<const TOccupationHebergementAvt514*>(B)->Jour);
}
}  // namespace

// --- a night -------------------------------------------------------------------------------------

int32_t* TOccupationSejour::Nombre(int Genre) {
  // A kind outside the three falls through to nullptr, which callers must test unless they have
  // checked the kind first.
  switch (Genre) {
    case GenreAdulte: return &FNbAdultes;
    case GenreEnfant: return &FNbEnfants;
    case GenreOffert: return &FNbOfferts;
  }
  return nullptr;
}

bool TOccupationSejour::Initialiser(int32_t IdSejour, TJour Jour, int32_t NbAdultes, int32_t NbEnfants,
                                    int32_t NbOfferts) {
  // Stay and night are index keys: writing them in a held record would leave it at a wrong place
  // in the index. Having the table as owner is not enough to be refused; the record must be the
  // one found under its Id.
  if (const TTableArticle* t = TableProprietaire(); t && t->ArticleParId(Id) == this) return false;
  FIdSejour = IdSejour;
  FJour = Jour;
  FNbAdultes = NbAdultes;
  FNbEnfants = NbEnfants;
  FNbOfferts = NbOfferts;
  return true;
}

int32_t TOccupationSejour::NombreGenre(int Genre) const {
  // The cast only lets the switch of Nombre be shared; nothing is written through the pointer.
  const int32_t* n = const_cast<TOccupationSejour*>(this)->Nombre(Genre);
  return n ? *n : 0;
}

// --- the table -----------------------------------------------------------------------------------

TTableOccupationSejour::TTableOccupationSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // False refuses equal keys, which is what keeps a stay to one record per night, whichever
  // function adds it.
  AjouterIndex(false, {ComparerSejourJour}, CleSejourJourOccupationSejour);
}

int64_t TTableOccupationSejour::TailleFlux() { return flux_table::TailleTable<TOccupationSejour>(*this); }

bool TTableOccupationSejour::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TOccupationSejour>(*this, F, Nombre,
                                                  {ErreurLectureOccupationSejour, false, flux_table::TRefus::Ignorer});
}

bool TTableOccupationSejour::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TOccupationSejour>(*this, F, ErreurEcritureOccupationSejour, false);
}

int TTableOccupationSejour::PositionDebut(int32_t IdSejour, TJour Jour) const {
  // The halving search of the index on its two keys read directly: every
  // night of every stay priced asks it.
  const auto& v = Tri(0)->Articles;
  // With records (7, 10), (7, 12) and (9, 3), asking for (7, 11) gives 1, (7, 13) gives 2, which
  // is already stay 9, and (9, 4) gives 3, the end. Callers must therefore check what they find
  // there.
  const auto p =
      std::lower_bound(v.begin(), v.end(), std::pair{IdSejour, Jour}, [](const TKOVAArticle* a, const auto& c) {
        const auto* o = static_cast<const TOccupationSejour*>(a);
        return o->IdSejour() != c.first ? o->IdSejour() < c.first : o->Jour() < c.second;
      });
  return static_cast<int>(p - v.begin());
}

TOccupationSejour* TTableOccupationSejour::ChercherOccupation(int32_t IdSejour, TJour Jour) const {
  auto* o = OccupationSelonIndex(PositionDebut(IdSejour, Jour));
  // The position may hold a later night or another stay, so both keys are compared again.
  return o && o->IdSejour() == IdSejour && o->Jour() == Jour ? o : nullptr;
}

TOccupationSejour* TTableOccupationSejour::AjouterOccupation(int32_t IdSejour, TJour Jour, int32_t NbAdultes,
                                                             int32_t NbEnfants, int32_t NbOfferts) {
  auto o = std::make_unique<TOccupationSejour>(this);
  // The keys must be written before Ajouter, which places the record by them; afterwards
  // Initialiser would refuse.
  o->Initialiser(IdSejour, Jour, NbAdultes, NbEnfants, NbOfferts);
  return Ajouter(true, std::move(o));
}

void TTableOccupationSejour::CreerOccupationJour(int32_t IdSejour, TJour Jour) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TSejour* s = b && b->TableSejour ? b->TableSejour->ChercherParId(IdSejour) : nullptr;
  // A night that already has a record keeps its counts, as the index refuses the second one.
  if (s) AjouterOccupation(IdSejour, Jour, s->NbAdultes(), s->NbEnfants(), s->NbOfferts());
}

void TTableOccupationSejour::CreerOccupationSejour(int32_t IdSejour) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TSejour* s = b && b->TableSejour ? b->TableSejour->ChercherParId(IdSejour) : nullptr;
  if (!s) return;
  s->PourChaqueNuit(s->PremiereNuit(), s->DerniereNuit(), [&](TJour J) { CreerOccupationJour(IdSejour, J); });
}

// Nights the target already has are left as they are, so copying a stay onto itself adds nothing.
void TTableOccupationSejour::CopierOccupation(int32_t IdSource, int32_t IdCible) {
  // Gathered first: the copies go into the same index.
  std::vector<TOccupationSejour*> source;
  OccupationsEntre(IdSource, INT32_MIN, INT32_MAX, source);
  for (const TOccupationSejour* o : source)
    AjouterOccupation(IdCible, o->Jour(), o->NbAdultes(), o->NbEnfants(), o->NbOfferts());
}

int32_t TTableOccupationSejour::NombreJour(int32_t IdSejour, TJour Jour, int Genre) const {
  const TOccupationSejour* o = ChercherOccupation(IdSejour, Jour);
  return o ? o->NombreGenre(Genre) : 0;
}

// N is stored as given, with no lower bound, and a record brought to zero persons stays in the
// table, unlike in DiminuerNombreJour. Counts are not index keys, so the record keeps its place.
void TTableOccupationSejour::FixerNombreJour(int32_t IdSejour, TJour Jour, int Genre, int32_t N) {
  TOccupationSejour* o = ChercherOccupation(IdSejour, Jour);
  if (int32_t* n = o ? o->Nombre(Genre) : nullptr) {
    *n = N;
    NoterChangementPrix(*this, o);
  }
}

void TTableOccupationSejour::AugmenterNombreJour(int32_t IdSejour, TJour Jour, int Genre, int32_t N) {
  // Checked before the record is made: an unknown kind would otherwise leave an empty night behind
  // and give a null pointer to write through.
  if (Genre < GenreAdulte || Genre > GenreOffert) return;
  TOccupationSejour* o = ChercherOccupation(IdSejour, Jour);
  if (!o) o = AjouterOccupation(IdSejour, Jour, 0, 0, 0);
  if (o) {
    *o->Nombre(Genre) += N;
    NoterChangementPrix(*this, o);
  }
}

void TTableOccupationSejour::DiminuerNombreJour(int32_t IdSejour, TJour Jour, int Genre, int32_t N) {
  TOccupationSejour* o = ChercherOccupation(IdSejour, Jour);
  int32_t* n = o ? o->Nombre(Genre) : nullptr;
  if (!n) return;
  // Done while the record still exists, since the last step may delete it. The count then stops at
  // zero: 3 less 1 leaves 2, 2 less 3 leaves 0.
  NoterChangementPrix(*this, o);
  *n = N < *n ? *n - N : 0;
  // All three kinds count here: a night losing its last adult stays while a child is still
  // counted.
  if (o->EstVide()) Supprimer(o);
}

void TTableOccupationSejour::SupprimerOccupationJour(int32_t IdSejour, TJour Jour) {
  if (TOccupationSejour* o = ChercherOccupation(IdSejour, Jour)) Supprimer(o);
}

void TTableOccupationSejour::OccupationsEntre(int32_t IdSejour, TJour De, TJour A,
                                              std::vector<TOccupationSejour*>& Liste) const {
  Liste.clear();
  const auto& v = Tri(0)->Articles;
  // For nights 10, 11 and 14, asking for 11 to 13 starts at 11 and stops at 14, so only 11 is
  // listed. When A comes before De, the list stays empty.
  for (size_t i = static_cast<size_t>(PositionDebut(IdSejour, De)); i < v.size(); ++i) {
    auto* o = static_cast<TOccupationSejour*>(v[i]);
    if (o->IdSejour() != IdSejour || o->Jour() > A) break;
    Liste.push_back(o);
  }
}

bool TTableOccupationSejour::PourChaqueOccupation(int32_t IdSejour, void* Param, TFonctionParcours Fonction,
                                                  void* Contexte) const {
  const auto& v = Tri(0)->Articles;
  // The walk reads the index itself, not a copy, so the callback must not add or delete nights;
  // gather them with OccupationsEntre first for that.
  for (size_t i = static_cast<size_t>(PositionDebut(IdSejour, INT32_MIN)); i < v.size(); ++i) {
    auto* o = static_cast<TOccupationSejour*>(v[i]);
    if (o->IdSejour() != IdSejour) break;
    if (Fonction(Contexte, o, Param)) return true;
  }
  return false;
}

void TTableOccupationSejour::ConvertirAncienneOccupation(const TTableOccupationHebergementAvt514& Ancienne,
                                                         int32_t IdSejour) {
  // The old records carry no stay, so the caller names it. Where a night is already taken for that
  // stay, the record present wins.
  for (const TKOVAArticle* a : Ancienne.Articles) {
    const auto* o = static_cast<const TOccupationHebergementAvt514*>(a);
    AjouterOccupation(IdSejour, o->Jour, o->NbAdultes, o->NbEnfants, o->NbOfferts);
  }
}

// --- the old per-stay table ----------------------------------------------------------------------

TTableOccupationHebergementAvt514::TTableOccupationHebergementAvt514(TComposant* AOwner, bool Possede)
    : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerJourAncien});
}

int64_t TTableOccupationHebergementAvt514::TailleFlux() {
  return flux_table::TailleTable<TOccupationHebergementAvt514>(*this);
}

bool TTableOccupationHebergementAvt514::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TOccupationHebergementAvt514>(
      *this, F, Nombre, {ErreurLectureAncienne, false, flux_table::TRefus::Ignorer});
}

bool TTableOccupationHebergementAvt514::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TOccupationHebergementAvt514>(*this, F, ErreurEcritureAncienne, false);
}

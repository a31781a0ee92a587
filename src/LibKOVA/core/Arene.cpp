#include "LibKOVA/core/Arene.h"
#include "LibKOVA/core/AreneImport.h"
#include "LibKOVA/core/ArenePlace.h"

#include "LibKOVA/core/Tas.h"

#include <algorithm>
#include <atomic>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVA_ARENE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KOVA_ARENE_ASAN 1
#endif
#ifdef KOVA_ARENE_ASAN
#include <sanitizer/asan_interface.h>
#define KOVA_ARENE_CACHER(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define KOVA_ARENE_MONTRER(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define KOVA_ARENE_CACHER(p, n) ((void)(p), (void)(n))
#define KOVA_ARENE_MONTRER(p, n) ((void)(p), (void)(n))
#endif

namespace arene {

// The head of a block. Its count holds, while a cursor hands out the block,
// every place of the block not yet handed out plus one for the cursor
// itself, so that records deleted meanwhile never bring it to zero; the
// cursor takes back what it did not hand out when it leaves the block.
struct TBloc {
  std::atomic<size_t> Vivants;
  size_t Octets;  // the block's whole size, head included
};

namespace {

constexpr size_t MotArene = sizeof(void*);   // the word before each record
constexpr size_t TeteArene = 16;             // a block's head, rounded
constexpr size_t TeteTasArene = 16;          // word and padding of a heap record
constexpr size_t BlocMaxArene = size_t{1} << 20;
#ifdef KOVA_ARENE_ASAN
constexpr size_t EcartArene = 16;            // poisoned between two records
#else
constexpr size_t EcartArene = 0;
#endif
static_assert(sizeof(TBloc) <= TeteArene);

thread_local TCurseur* curseurActifArene = nullptr;

// The import's blocks: records of any size handed out one after the other.
// While the block is handed out its count holds Reserve, so that records
// deleted meanwhile never bring it to zero; the records handed out are
// counted here and the rest of Reserve given back when the block is let go.
constexpr size_t ReserveImportArene = SIZE_MAX / 2;
constexpr size_t RecordMaxImportArene = 4096;  // larger ones from the heap
struct TBlocsImportArene {
  int Profondeur = 0;
  TBloc* Bloc = nullptr;
  unsigned char* Libre = nullptr;
  unsigned char* Fin = nullptr;
  size_t Donnes = 0;  // records of Bloc handed out
};
thread_local TBlocsImportArene blocsImportArene;

// The place open on this thread (ArenePlace.h): the record's address, its
// size once deleted, and whether a new record took it.
struct TPlaceArene {
  void* Record = nullptr;
  size_t Taille = 0;
  bool Gardee = false;
  bool Prise = false;
};
thread_local TPlaceArene placeArene;

size_t ArrondirArene(size_t N) { return (N + MotArene - 1) & ~(MotArene - 1); }

void LibererBlocArene(TBloc* B) {
  KOVA_ARENE_MONTRER(B, B->Octets);
  B->~TBloc();
  ::operator delete(static_cast<void*>(B));
}

void LacherBlocImportArene(TBlocsImportArene& I) {
  TBloc* b = I.Bloc;
  if (!b) return;
  const size_t rendus = ReserveImportArene - I.Donnes;
  I.Bloc = nullptr;
  I.Libre = I.Fin = nullptr;
  I.Donnes = 0;
  if (b->Vivants.fetch_sub(rendus, std::memory_order_acq_rel) == rendus) LibererBlocArene(b);
}

void* AllouerImportArene(TBlocsImportArene& I, size_t Taille) {
  const size_t pas = MotArene + ArrondirArene(Taille) + EcartArene;
  if (static_cast<size_t>(I.Fin - I.Libre) < pas) {
    LacherBlocImportArene(I);
    void* m = ::operator new(BlocMaxArene);
    tas::ConseillerTas();
    I.Bloc = new (m) TBloc{{ReserveImportArene}, BlocMaxArene};
    I.Libre = static_cast<unsigned char*>(m) + TeteArene;
    I.Fin = static_cast<unsigned char*>(m) + BlocMaxArene;
    KOVA_ARENE_CACHER(I.Libre, static_cast<size_t>(I.Fin - I.Libre));
  }
  unsigned char* p = I.Libre;
  I.Libre += pas;
  ++I.Donnes;
  KOVA_ARENE_MONTRER(p, MotArene + Taille);
  *reinterpret_cast<TBloc**>(p) = I.Bloc;
  return p + MotArene;
}

}  // namespace

void DebutBlocsImport() { ++blocsImportArene.Profondeur; }

void FinBlocsImport() {
  TBlocsImportArene& I = blocsImportArene;
  if (I.Profondeur > 0 && --I.Profondeur == 0) LacherBlocImportArene(I);
}

TCurseur::TCurseur(size_t T, size_t Nombre)
    : Precedent(curseurActifArene), Taille(T), Pas(MotArene + ArrondirArene(T) + EcartArene), Restants(Nombre) {
  curseurActifArene = this;
}

TCurseur::~TCurseur() {
  Lacher();
  curseurActifArene = Precedent;
}

TCurseur* TCurseur::Actif() { return curseurActifArene; }

void TCurseur::Lacher() {
  if (!Bloc) return;
  const size_t nonDonnes = static_cast<size_t>(Fin - Libre) / Pas;
  TBloc* b = Bloc;
  Bloc = nullptr;
  Libre = Fin = nullptr;
  if (b->Vivants.fetch_sub(nonDonnes + 1, std::memory_order_acq_rel) == nonDonnes + 1) LibererBlocArene(b);
}

void* TCurseur::Allouer(size_t T) {
  if (T != Taille) return nullptr;
  if (static_cast<size_t>(Fin - Libre) < Pas) {
    Lacher();
    // Sized for the records still expected, within bounds: a small table
    // takes one block of its size, a large one blocks of a megabyte.
    const size_t places = std::clamp<size_t>(Restants, 1, std::max<size_t>(1, (BlocMaxArene - TeteArene) / Pas));
    const size_t octets = TeteArene + places * Pas;
    void* m = ::operator new(octets);
    // The heap a large table's reading grows comes in huge pages.
    tas::ConseillerTas();
    Bloc = new (m) TBloc{{places + 1}, octets};
    Libre = static_cast<unsigned char*>(m) + TeteArene;
    Fin = Libre + places * Pas;
    KOVA_ARENE_CACHER(Libre, places * Pas);
    ++Blocs;
  }
  unsigned char* p = Libre;
  Libre += Pas;
  if (Restants) --Restants;
  KOVA_ARENE_MONTRER(p, MotArene + T);
  *reinterpret_cast<TBloc**>(p) = Bloc;
  return p + MotArene;
}

void* Allouer(size_t Taille) {
  if (TPlaceArene& P = placeArene; P.Gardee && !P.Prise && Taille == P.Taille) {
    P.Prise = true;
    return P.Record;
  }
  if (TCurseur* c = curseurActifArene)
    if (void* p = c->Allouer(Taille)) return p;
  if (TBlocsImportArene& I = blocsImportArene; I.Profondeur > 0 && Taille <= RecordMaxImportArene)
    return AllouerImportArene(I, Taille);
  auto* m = static_cast<unsigned char*>(::operator new(TeteTasArene + Taille));
  *reinterpret_cast<TBloc**>(m + TeteTasArene - MotArene) = nullptr;
  return m + TeteTasArene;
}

void Liberer(void* Record, size_t Taille) noexcept {
  if (!Record) return;
  if (TPlaceArene& P = placeArene; Record == P.Record && !P.Gardee) {
    P.Gardee = true;
    P.Taille = Taille;
    return;
  }
  auto* p = static_cast<unsigned char*>(Record);
  TBloc* b = *reinterpret_cast<TBloc**>(p - MotArene);
  if (!b) {
    ::operator delete(p - TeteTasArene);
    return;
  }
  KOVA_ARENE_CACHER(p - MotArene, MotArene + Taille);
  if (b->Vivants.fetch_sub(1, std::memory_order_acq_rel) == 1) LibererBlocArene(b);
}

TPlace::TPlace(void* Record) { placeArene = TPlaceArene{Record}; }

TPlace::~TPlace() {
  const TPlaceArene P = placeArene;
  placeArene = TPlaceArene{};
  if (P.Gardee && !P.Prise) Liberer(P.Record, P.Taille);
}

bool TPlace::Prise() const { return placeArene.Prise; }

}  // namespace arene

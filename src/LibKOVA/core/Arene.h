#pragma once
// Records read from a file come from arenas: while a table reads its
// records, a cursor hands out their memory one after the other in a few
// large blocks (one allocation per block instead of one per record).
//
// Every record (TKOVAArticle) is preceded by one word: the arena block it
// lies in, or nullptr when it came from the heap. Deleting a record
// (delete, a table's unique_ptr) reads that word: a heap record goes back
// to the heap; an arena record lowers its block's count of live records,
// and the block is freed with its last record. A record deleted on its
// own (the user's deletion, a record refused while loading) thus keeps its
// bytes until its whole block goes; nothing else changes for the code that
// owns records: a record taken out of its table (Extraire) and given to
// another, or kept after its table is gone, stays valid.
//
// A cursor is active on its thread for its lifetime and serves only the
// allocations of the size it was made for (the records of the table being
// read); cursors nest (a record that reads a table of its own), the inner
// one serving until it goes.
#include <cstddef>
#include <cstdint>

namespace arene {

struct TBloc;

class TCurseur {
public:
  // For about Nombre records of Taille bytes each.
  TCurseur(size_t Taille, size_t Nombre);
  ~TCurseur();
  TCurseur(const TCurseur&) = delete;
  TCurseur& operator=(const TCurseur&) = delete;

  // The active cursor of this thread, nullptr when none.
  static TCurseur* Actif();
  // Room for one record of Taille bytes, its word already written; nullptr
  // when Taille is not this cursor's size.
  void* Allouer(size_t Taille);
  // Blocks this cursor has taken so far.
  size_t NombreBlocs() const { return Blocs; }

private:
  TCurseur* Precedent;
  size_t Taille;     // of one record
  size_t Pas;        // bytes taken per record: the word, the record, a gap
  size_t Restants;   // records still expected
  TBloc* Bloc = nullptr;
  unsigned char* Libre = nullptr;
  unsigned char* Fin = nullptr;
  size_t Blocs = 0;
  void Lacher();  // gives back the cursor's hold on its current block
};

// The memory of one record: from the active cursor when it serves that
// size, else from the heap; and its release.
void* Allouer(size_t Taille);
void Liberer(void* Record, size_t Taille) noexcept;

}  // namespace arene

#pragma once
// The heap of a process that opens a data file: an establishment's file
// turns into a few hundred megabytes of records and indexes, made in one go.
// With the allocator's defaults, blocks above 128 KB (and, after the first
// frees, above a threshold that moves) are mapped and unmapped each time and
// the heap grows 128 KB at a time, so that a large open asks the system for
// memory many thousand times; and where the system gives transparent huge
// pages only to the memory that asks for them (its usual "madvise" mode),
// every 4 KB page of it is faulted in one by one. The settings below are made
// inside this process only: nothing goes to its environment, so the programs
// it starts (the browser of the help, the update utility) keep their own
// defaults.

#include <cstddef>
#include <cstdint>

namespace tas {

// Blocks up to 32 MB (the most the library allows) from the heap rather
// than mapped and unmapped each time; the heap grown and kept 64 MB at a
// time.
inline constexpr int SeuilBlocsMappes = 32 * 1024 * 1024;
inline constexpr int MargeHautDuTas = 64 * 1024 * 1024;

// Sets the settings above; true when the C library took both.
bool ReglerTas();

// The heap's growth since ReglerTas (or since the previous call) asked of
// the system in huge pages (2 MB, transparent): one fault instead of 512
// for the memory a large file's records then fill. What the environment
// variable GLIBC_TUNABLES would have the C library do at each growth; the
// arenas that read a table call it when they take a block. Nothing before
// ReglerTas, nor when the heap grew by less than a huge page.
inline constexpr uintptr_t TailleBlocEnorme = 2 * 1024 * 1024;
void ConseillerTas();

}  // namespace tas

#pragma once
// The heap of a process that opens a data file: an establishment's file
// turns into a few hundred megabytes of records and indexes, made in one go.
// With the allocator's defaults, blocks above 128 KB (and, after the first
// frees, above a threshold that moves) are mapped and unmapped each time,
// and the heap grows 128 KB at a time, so that a large open asks the system
// for memory many thousand times. ReglerTas sets the allocator of this
// process only (nothing goes to its environment: the programs it starts,
// the browser of the help or the update utility, keep their own defaults).

#include <cstddef>

namespace tas {

// Blocks up to 32 MB (the most the library allows) from the heap rather
// than mapped and unmapped each time; the heap grown and kept 64 MB at a
// time.
inline constexpr int SeuilBlocsMappes = 32 * 1024 * 1024;
inline constexpr int MargeHautDuTas = 64 * 1024 * 1024;

// Sets the settings above; true when the C library took both.
bool ReglerTas();

}  // namespace tas

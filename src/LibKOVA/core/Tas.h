#pragma once
// The heap of a process that opens a data file: an establishment's file
// turns into a few hundred megabytes of records and indexes, made in one go.
// With the allocator's defaults every 4 KB page of them is faulted in one by
// one, which costs more than the whole reading on many machines (most of all
// in virtual machines) and makes the first open of a run several times
// slower than the next ones. The allocator's settings below give the heap
// transparent huge pages, let it grow in large steps and keep freed memory
// for the next open.
//
// The C library reads these settings only when a process starts, from its
// environment: ReglerTas runs the program again (same executable, same
// arguments, same process) with them added to that environment, once.

namespace tas {

// The settings, as the C library's GLIBC_TUNABLES variable spells them.
extern const char* const Reglages;

// The value GLIBC_TUNABLES must have for a process whose variable holds
// Actuel (nullptr when unset); empty when the settings stand there already.
const char* ValeurReglee(const char* Actuel, char* Tampon, unsigned long Taille);

// Runs the program again with the settings when its environment lacks them;
// returns when they are in effect or when the program cannot be run again
// (the program then goes on with the defaults).
void ReglerTas();

}  // namespace tas

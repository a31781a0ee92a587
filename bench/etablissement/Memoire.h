#pragma once
// The heap bytes the program holds, counted by its operator new and delete
// while a count is on: the peak of one operation above what was held when
// it began.
#include <cstdint>

namespace memoire {

// Starts a count; the peak is measured from what is held now.
void Debut();
// The highest number of bytes held above that start since Debut; the count
// stops.
int64_t Pic();
// The number of blocks allocated between Debut and Pic.
int64_t Allocations();
// The resident memory's high-water mark of the process (VmHWM), in bytes.
int64_t PicResident();

}  // namespace memoire

#pragma once
// A record made again at the address of the one it replaces (Arene.h):
// while a place is open on this thread, the record deleted at that address
// keeps its bytes, and the next record of the same size made on the thread
// takes them. What pointed to the old record then points to the new one
// (the data base's transactions read a record back so, and the screens and
// dialogs that hold it still hold it). The bytes not taken again go back
// when the place closes.
#include <cstddef>

namespace arene {

class TPlace {
public:
  explicit TPlace(void* Record);
  ~TPlace();
  TPlace(const TPlace&) = delete;
  TPlace& operator=(const TPlace&) = delete;

  // True once a new record took the bytes.
  bool Prise() const;
};

}  // namespace arene

#pragma once
// While a base imports (TTableArticle::DebutImport to FinImport): the
// records made on this thread, whatever their size, come one after the
// other from blocks of a megabyte, as a table's reading takes them from
// its cursor (Arene.h), instead of one heap allocation each. A record
// deleted meanwhile or later is released as any arena record: its block
// goes with its last record. A cursor active on the thread (a table read
// during the import) still serves its own size first. Calls nest; the
// outermost end lets go of the block being handed out.

namespace arene {

void DebutBlocsImport();
void FinBlocsImport();

}  // namespace arene

#pragma once
// The reference of a common storage: the records of the base's tables in
// an SQLite database, one table per record kind and one column per stored
// field (each record's own declaration of its fields), and their loading
// back into the tables of a fresh base with prepared statements, the
// tables' indexes built as the file's reader builds them.
#include <cstdint>
#include <string>

class TKOVABase;

namespace reference {

// Writes the database at Chemin (replaced) from the base; the bytes of the
// records it holds (as the data file stores them), or -1 on an error.
int64_t EcrireSQLite(TKOVABase& Base, const std::string& Chemin);
// The bytes the records of those tables take in the data file.
int64_t OctetsCouverts(TKOVABase& Base);
// Loads every table the database holds into the base (fresh); the number of
// records, or -1 on an error.
int64_t ChargerSQLite(TKOVABase& Base, const std::string& Chemin);

}  // namespace reference

// The records go to SQLite through their own declaration of their stored
// fields (Champs): integers and dates as INTEGER and REAL columns, texts and
// fixed blocks as BLOB columns (the texts are Windows-1252 bytes), a
// variable part as a BLOB of its stored bytes.
#include "ReferenceSQLite.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "model/AuditPaiement.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/FluxTable.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/OccupationSejour.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"

namespace reference {

namespace {

// The column types of a record, in field order.
struct TColonnes {
  static constexpr bool Lecture = false;
  // The pointers refer to string literals, so the vector owns nothing; a type's position here
  // becomes its column number.
  std::vector<const char*> Types;
  const TVersionFichier Version = VersionFichierCourante;
  // Always false here and in the two structs below: the field walk follows the current layout, so
  // creation, insertion and reading go through the same columns.
  bool EstVersionAnterieure(int32_t, int32_t, int32_t, int32_t) const { return false; }
  void Int32(const int32_t&) { Types.push_back("INTEGER"); }
  void Int16(const int16_t&) { Types.push_back("INTEGER"); }
  void Octet(const uint8_t&) { Types.push_back("INTEGER"); }
  void Double(const double&) { Types.push_back("REAL"); }
  void Chaine(const std::string&, int) { Types.push_back("BLOB"); }
  template <size_t N>
  void Octets(const std::array<uint8_t, N>&) {
    Types.push_back("BLOB");
  }
  // A skipped field gets no column. The binder and the reader skip it without moving their index
  // either, which keeps the three walks aligned.
  void Ignorer(int) {}
  template <class P>
  void Variable(P&&) {
    Types.push_back("BLOB");
  }
};

// Binds a record's fields to an insert statement.
struct TLiaison {
  static constexpr bool Lecture = false;
  sqlite3_stmt* S;
  // SQLite numbers statement parameters from 1, while the columns of a result row start at 0, as
  // in TLectureLigne.
  int I = 1;
  const TVersionFichier Version = VersionFichierCourante;
  bool EstVersionAnterieure(int32_t, int32_t, int32_t, int32_t) const { return false; }
  void Int32(const int32_t& V) { sqlite3_bind_int(S, I++, V); }
  void Int16(const int16_t& V) { sqlite3_bind_int(S, I++, V); }
  void Octet(const uint8_t& V) { sqlite3_bind_int(S, I++, V); }
  void Double(const double& V) { sqlite3_bind_double(S, I++, V); }
  void Chaine(const std::string& V, int) { sqlite3_bind_blob(S, I++, V.data(), int(V.size()), SQLITE_TRANSIENT); }
  template <size_t N>
  void Octets(const std::array<uint8_t, N>& V) {
    sqlite3_bind_blob(S, I++, V.data(), int(N), SQLITE_TRANSIENT);
  }
  void Ignorer(int) {}
  template <class P>
  void Variable(P&& Partie) {
    // The part writes itself into a memory stream, and the whole stream becomes one column. The
    // stream dies at the end of this method, before the statement is stepped, so SQLITE_TRANSIENT
    // is needed to make SQLite take its own copy.
    TFluxMemoire m;
    TEcritureChamps e(m);
    Partie.Ecrire(e);
    sqlite3_bind_blob(S, I++, m.Donnees().data(), int(m.Donnees().size()), SQLITE_TRANSIENT);
  }
};

// Reads a record's fields from the row a select statement stands on.
struct TLectureLigne {
  static constexpr bool Lecture = true;
  sqlite3_stmt* S;
  int I = 0;
  const TVersionFichier Version = VersionFichierCourante;
  bool EstVersionAnterieure(int32_t, int32_t, int32_t, int32_t) const { return false; }
  void Int32(int32_t& V) { V = sqlite3_column_int(S, I++); }
  // The column comes back as a 32-bit int; the cast loses nothing for a value that Ecrire bound
  // from an int16_t.
  void Int16(int16_t& V) { V = static_cast<int16_t>(sqlite3_column_int(S, I++)); }
  void Octet(uint8_t& V) { V = static_cast<uint8_t>(sqlite3_column_int(S, I++)); }
  void Double(double& V) { V = sqlite3_column_double(S, I++); }
  void Chaine(std::string& V, int) {
    // The pointer belongs to SQLite and holds only until the statement is stepped again, so the
    // bytes are copied out now. Both calls must use the same I, hence the single increment after
    // them.
    const void* p = sqlite3_column_blob(S, I);
    V.assign(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(S, I)));
    ++I;
  }
  template <size_t N>
  void Octets(std::array<uint8_t, N>& V) {
    const void* p = sqlite3_column_blob(S, I);
    const int n = sqlite3_column_bytes(S, I++);
    // The block is copied only when the stored size is exactly N; otherwise the array keeps what
    // the record's constructor gave it.
    if (p && n == int(N)) std::copy_n(static_cast<const uint8_t*>(p), N, V.begin());
  }
  void Ignorer(int) {}
  template <class P>
  void Variable(P&& Partie) {
    const void* p = sqlite3_column_blob(S, I);
    // The index moves once, in the size call, after the blob of the same column has been fetched.
    TFluxMemoire m(p, static_cast<size_t>(sqlite3_column_bytes(S, I++)));
    TLectureChamps l(m, VersionFichierCourante);
    Partie.Lire(l);
  }
};

struct TBase {
  sqlite3* Db = nullptr;
  // sqlite3_open usually gives a handle even when it fails, so the handle is closed whatever the
  // result of opening. Closing with a transaction still open rolls it back.
  ~TBase() {
    if (Db) sqlite3_close(Db);
  }
};

// Finalizes its statement on every way out of a method. Statements live inside Ecrire and Charger,
// so they are gone before the TBase of the caller closes the connection.
struct TInstruction {
  sqlite3_stmt* S = nullptr;
  ~TInstruction() {
    if (S) sqlite3_finalize(S);
  }
};

// For statements whose rows don't matter: the result is reduced to success or failure, and
// SQLite's error text is not kept.
bool Executer(sqlite3* Db, const std::string& Sql) {
  return sqlite3_exec(Db, Sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One kind of record: its table in the base and its name in the database.
template <class R>
struct TGenre {
  using TRecord = R;
  TTableArticle& Table;
  const char* Nom;

  // Creates the table and inserts every record of it; returns their total size as the data file
  // counts it, or -1 at the first SQLite error. It opens no transaction itself: the caller must.
  int64_t Ecrire(sqlite3* Db) const {
    // A blank record is walked just to learn the columns, so an empty table still gets its full
    // definition and returns 0.
    R modele(&Table);
    TColonnes c;
    modele.Champs(c);
    std::string creer = std::string("CREATE TABLE ") + Nom + " (",
                inserer = std::string("INSERT INTO ") + Nom + " VALUES (";
    // With the types INTEGER and BLOB and the name "hote", the texts become "CREATE TABLE hote (c0
    // INTEGER, c1 BLOB" and "INSERT INTO hote VALUES (?, ?"; the closing parenthesis is added when
    // each is used.
    for (size_t i = 0; i < c.Types.size(); ++i) {
      creer += (i ? ", c" : "c") + std::to_string(i) + " " + c.Types[i];
      inserer += i ? ", ?" : "?";
    }
    if (!Executer(Db, creer + ")")) return -1;
    TInstruction ins;
    if (sqlite3_prepare_v2(Db, (inserer + ")").c_str(), -1, &ins.S, nullptr) != SQLITE_OK) return -1;
    int64_t octets = 0;
    for (TKOVAArticle* a : Table.Articles) {
      R& r = *static_cast<R*>(a);
      // A new binder for each record restarts the parameter index at 1.
      TLiaison l{ins.S};
      r.Champs(l);
      if (sqlite3_step(ins.S) != SQLITE_DONE) return -1;
      // A stepped statement must be reset before it accepts new bindings. Reset keeps the old
      // values, but the next record binds every parameter again.
      sqlite3_reset(ins.S);
      octets += flux_table::TailleChamps(r);
    }
    return octets;
  }

  // Appends every row to the table as a new record and returns the row count, or -1 on an error.
  // SELECT * gives the columns in creation order, which is the order Champs walks them.
  int64_t Charger(sqlite3* Db) const {
    TInstruction sel;
    if (sqlite3_prepare_v2(Db, (std::string("SELECT * FROM ") + Nom).c_str(), -1, &sel.S, nullptr) != SQLITE_OK)
      return -1;
    int64_t n = 0;
    Table.DebutChargement();
    int rc;
    while ((rc = sqlite3_step(sel.S)) == SQLITE_ROW) {
      auto r = std::make_unique<R>(&Table);
      TLectureLigne l{sel.S};
      r->Champs(l);
      // The table takes ownership of the record.
      Table.AjouterLu(std::move(r));
      ++n;
    }
    // The loading is ended even when the loop stopped on an error, so the Debut and Fin calls stay
    // paired; the rows read before the error remain in the table.
    Table.FinChargement();
    // The loop ends on any code other than SQLITE_ROW, and only SQLITE_DONE means that all rows
    // were read.
    return rc == SQLITE_DONE ? n : -1;
  }
};

// Every kind of record the establishment holds in number; what is left (the
// reference lists, the settings, a few hundred records) is not loaded.
template <class F>
bool PourChaqueGenre(TKOVABase& B, F&& Faire) {
  // The && chain stops at the first kind for which Faire returns false, so later tables are then
  // not visited. The names are the SQL table names shared by writing and loading.
  return Faire(TGenre<THote>{*B.TableHote, "hote"}) && Faire(TGenre<TVente>{*B.TableVente, "vente"}) &&
         Faire(TGenre<TFacture>{*B.TableFacture, "facture"}) && Faire(TGenre<TSejour>{*B.TableSejour, "sejour"}) &&
         Faire(TGenre<TOccupationSejour>{*B.TableOccupationSejour, "occupation"}) &&
         Faire(TGenre<TRelationFactureRepas>{*B.TableRelationFactureRepas, "ligne_repas"}) &&
         Faire(TGenre<TSupplementRepas>{*B.TableSupplementRepas, "jour_repas"}) &&
         Faire(TGenre<TRelationFactureSupplement>{*B.TableRelationFactureSupplement, "ligne_supplement"}) &&
         Faire(TGenre<TSupplementFacture>{*B.TableSupplementFacture, "jour_supplement"}) &&
         Faire(TGenre<TRelationFacturePrestation>{*B.TableRelationFacturePrestation, "ligne_prestation"}) &&
         Faire(TGenre<TSupplementPrestation>{*B.TableSupplementPrestation, "reservation"}) &&
         Faire(TGenre<TSupplementTaxeForfaitaire>{*B.TableSupplementTaxeForfaitaire, "taxe"}) &&
         Faire(TGenre<TPaiement>{*B.TablePaiement, "paiement"}) &&
         Faire(TGenre<TAuditPaiement>{*B.TableAuditPaiement, "audit"}) &&
         Faire(TGenre<TFactureAvoir>{*B.TableFactureAvoir, "avoir"}) &&
         Faire(TGenre<TRelationVentePartenaire>{*B.TableRelationVentePartenaire, "vente_partenaire"}) &&
         Faire(TGenre<TRelationFactureCoffret>{*B.TableRelationFactureCoffret, "coffret"}) &&
         Faire(TGenre<TDepense>{*B.TableDepense, "depense"}) &&
         Faire(TGenre<TTarifCompose>{*B.TableTarifDepense, "tarif_depense"}) &&
         Faire(TGenre<TComposantTarif>{*B.TableComposantTarifDepense, "composant_depense"}) &&
         Faire(TGenre<TMouvementCompte>{*B.TableMouvementCompte, "mouvement"}) &&
         Faire(TGenre<TReleveBancaire>{*B.TableReleveBancaire, "releve_bancaire"}) &&
         Faire(TGenre<TReleveTVA>{*B.TableReleveTVA, "releve_tva"});
}

}  // namespace

int64_t EcrireSQLite(TKOVABase& Base, const std::string& Chemin) {
  // An existing database would already hold these tables and make CREATE TABLE fail.
  std::remove(Chemin.c_str());
  TBase b;
  if (sqlite3_open(Chemin.c_str(), &b.Db) != SQLITE_OK) return -1;
  // One transaction covers all tables; without it SQLite would commit each insert separately,
  // which is far slower.
  if (!Executer(b.Db, "BEGIN")) return -1;
  int64_t octets = 0;
  const bool ok = PourChaqueGenre(Base, [&](const auto& G) {
    const int64_t n = G.Ecrire(b.Db);
    // On failure this adds -1, but the sum is then dropped, since the function returns -1.
    octets += n;
    return n >= 0;
  });
  // After a failed table COMMIT is not tried, and closing the connection discards everything
  // written since BEGIN.
  if (!ok || !Executer(b.Db, "COMMIT")) return -1;
  return octets;
}

int64_t OctetsCouverts(TKOVABase& Base) {
  int64_t octets = 0;
  PourChaqueGenre(Base, [&](const auto& G) {
    // G arrives as a const reference, so its qualifiers are stripped before TRecord can be named.
    // The sum uses the same TailleChamps as Ecrire, so both give the same total for an unchanged
    // base.
    for (TKOVAArticle* a : G.Table.Articles)
      octets += flux_table::TailleChamps(*static_cast<typename std::remove_cvref_t<decltype(G)>::TRecord*>(a));
    return true;
  });
  return octets;
}

int64_t ChargerSQLite(TKOVABase& Base, const std::string& Chemin) {
  TBase b;
  // Read-only mode without the create flag makes a missing file an error instead of a new empty
  // database.
  if (sqlite3_open_v2(Chemin.c_str(), &b.Db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  int64_t n = 0;
  const bool ok = PourChaqueGenre(Base, [&](const auto& G) {
    const int64_t k = G.Charger(b.Db);
    n += k;
    return k >= 0;
  });
  // On failure the base may be partly filled: tables loaded before the failing one keep their
  // records.
  return ok ? n : -1;
}

}  // namespace reference

#pragma once
// How stored records reach a stream: each record declares its stored fields
// once, in layout order, with their version conditions,
//
//   template <class V>
//   void Champs(V& v) {
//     v.Int32(Id);
//     v.Chaine(Nom, 50);                                  // string[50]
//     if (!v.EstVersionAnterieure(5, 1, 4, 0)) v.Int32(Capacite);
//   }
//
// and three walks over that declaration read it (TLectureChamps), write it
// (TEcritureChamps) and count its bytes (TMesureChamps). The table steps of
// flux_table below read, write and size whole tables from it; the guide in
// KOVABase.h shows a table built on them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/TableALaDemande.h"
#include "LibKOVA/core/TableInt.h"
#include "model/VersionFichier.h"

// The text cut to N bytes.
inline std::string Couper(const std::string& Texte, size_t N) { return Texte.size() > N ? Texte.substr(0, N) : Texte; }
// The text without the spaces and control characters at both ends.
std::string Rogner(const std::string& Texte);

// The kinds of field, the same in the three walks:
//   Int32, Int16, Octet    little-endian integers of 4, 2 and 1 bytes
//   Double                 an 8-byte floating-point number (date-times)
//   Chaine(Texte, N)       a string[N]: a length byte, then N bytes
//   Octets(Tableau)        a raw block of fixed size (std::array<uint8_t, N>)
//   Ignorer(N)             N bytes read and dropped, written as zeros
//   Variable(Partie)       a part whose size depends on the record (a text
//                          with its length, a picture, a nested table): an
//                          object with Lire(TLectureChamps&),
//                          Ecrire(TEcritureChamps&) const and
//                          Taille() const (bytes as written)
// EstVersionAnterieure(...) tells the layout being walked: the version of
// the file being read, the current version when writing and sizing. A field
// present only from a version on is declared under
// !EstVersionAnterieure(that version); a field of old files only under
// EstVersionAnterieure (never written). Lecture is true in the reading walk
// only, for the conversions of old values (if constexpr (V::Lecture)).

// A memory stream that is also told, as a table or record is written, which
// record each string[N] comes from: the stored text fields are listed so
// from the records' own declarations (ChampsStockes, ChampsSaisis.h). The
// writing walk tells it; the other streams are told nothing.
class TFluxTextes : public TFluxMemoire {
public:
  // A record's fields begin (a nested table's records come inside) and end.
  virtual void DebutEnregistrement(const TKOVAArticle& Article) = 0;
  virtual void FinEnregistrement() = 0;
  // A string[Longueur] field of the record being written.
  virtual void Texte(const std::string& Texte, int Longueur) = 0;
};

class TLectureChamps {
public:
  static constexpr bool Lecture = true;
  TLectureChamps(TFlux& F, const TVersionFichier& V) : Flux(F), Version(V) {}

  bool EstVersionAnterieure(int32_t Majeur, int32_t Mineur, int32_t Revision, int32_t Construction) const {
    return Version < TVersionFichier{Majeur, Mineur, Revision, Construction};
  }
  void Int32(int32_t& V) { V = Flux.LireInt32(); }
  void Int16(int16_t& V) { V = Flux.LireInt16(); }
  void Octet(uint8_t& V) { V = Flux.LireOctet(); }
  void Double(double& V) { V = Flux.LireDouble(); }
  void Chaine(std::string& V, int Longueur) { V = Flux.LireChaine(Longueur); }
  template <size_t N>
  void Octets(std::array<uint8_t, N>& V) {
    Flux.Lire(V.data(), N);
  }
  void Ignorer(int N) { Flux.Sauter(N); }
  template <class TPartie>
  void Variable(TPartie&& Partie) {
    Partie.Lire(*this);
  }

  TFlux& Flux;
  const TVersionFichier Version;
};

class TEcritureChamps {
public:
  static constexpr bool Lecture = false;
  explicit TEcritureChamps(TFlux& F) : Flux(F), Textes(dynamic_cast<TFluxTextes*>(&F)) {}

  // What is written is the current layout.
  bool EstVersionAnterieure(int32_t, int32_t, int32_t, int32_t) const { return false; }
  void Int32(const int32_t& V) { Flux.EcrireInt32(V); }
  void Int16(const int16_t& V) { Flux.EcrireInt16(V); }
  void Octet(const uint8_t& V) { Flux.EcrireOctet(V); }
  void Double(const double& V) { Flux.EcrireDouble(V); }
  void Chaine(const std::string& V, int Longueur) {
    if (Textes) Textes->Texte(V, Longueur);
    Flux.EcrireChaine(V, Longueur);
  }
  template <size_t N>
  void Octets(const std::array<uint8_t, N>& V) {
    Flux.Ecrire(V.data(), N);
  }
  void Ignorer(int N) {
    static const std::array<uint8_t, 64> zeros{};
    for (; N > 0; N -= 64) Flux.Ecrire(zeros.data(), static_cast<size_t>(std::min(N, 64)));
  }
  template <class TPartie>
  void Variable(TPartie&& Partie) {
    Partie.Ecrire(*this);
  }
  // The record's fields written between the two, for a stream that lists
  // them.
  void DebutEnregistrement(const TKOVAArticle& Article) {
    if (Textes) Textes->DebutEnregistrement(Article);
  }
  void FinEnregistrement() {
    if (Textes) Textes->FinEnregistrement();
  }

  TFlux& Flux;
  TFluxTextes* const Textes;  // the stream when it lists the texts, else nullptr
};

class TMesureChamps {
public:
  static constexpr bool Lecture = false;
  // The bytes of the layout of that version (the written one by default).
  explicit TMesureChamps(const TVersionFichier& V = VersionFichierCourante) : Version(V) {}

  bool EstVersionAnterieure(int32_t Majeur, int32_t Mineur, int32_t Revision, int32_t Construction) const {
    return Version < TVersionFichier{Majeur, Mineur, Revision, Construction};
  }
  void Int32(const int32_t&) { Taille += 4; }
  void Int16(const int16_t&) { Taille += 2; }
  void Octet(const uint8_t&) { Taille += 1; }
  void Double(const double&) { Taille += 8; }
  void Chaine(const std::string&, int Longueur) { Taille += 1 + Longueur; }
  template <size_t N>
  void Octets(const std::array<uint8_t, N>&) {
    Taille += static_cast<int64_t>(N);
  }
  void Ignorer(int N) { Taille += N; }
  template <class TPartie>
  void Variable(TPartie&& Partie) {
    Taille += Partie.Taille();
    AvecPartieVariable = true;
  }

  const TVersionFichier Version;
  int64_t Taille = 0;
  // True when the record has a variable part: the size of one record is
  // then not the size of every other.
  bool AvecPartieVariable = false;
};

// A text stored as its int32 byte length then its bytes; a length that the
// stream cannot hold is a read error.
struct TTexteLong {
  std::string& Texte;
  void Lire(TLectureChamps& L) {
    const int32_t n = L.Flux.LireInt32();
    L.Flux.VerifierNombre(n, 1);
    Texte = L.Flux.LireOctets(static_cast<size_t>(n));
  }
  void Ecrire(TEcritureChamps& E) const {
    E.Flux.EcrireInt32(static_cast<int32_t>(Texte.size()));
    E.Flux.EcrireOctets(Texte);
  }
  int64_t Taille() const { return 4 + static_cast<int64_t>(Texte.size()); }
};

// A table stored inside a record (a sale keeps some of its lines so): its
// whole stream, header included, as a part of the record. The nested table
// is owned by the record, reads its own records (without the progress
// gauge) and raises its own unit's error on a damaged one.
struct TTableImbriquee {
  TTableArticle& Table;
  void Lire(TLectureChamps& L) {
    int32_t nombre = 0;
    if (!Table.LireFlux(L.Flux, nombre)) throw EErreurLecture();
  }
  void Ecrire(TEcritureChamps& E) const {
    if (!Table.EcrireFlux(E.Flux)) throw EErreurEcriture();
  }
  int64_t Taille() const { return Table.TailleFlux(); }
};

// The same for a table made on first use (TableALaDemande.h): one that was
// never made is stored as an empty table that never gave an Id (last Id 0,
// no record), and such a table read is not made.
template <class TTable>
struct TTableImbriqueeALaDemande {
  TTableALaDemande<TTable>& Table;
  void Lire(TLectureChamps& L) {
    if (!Table.Faite()) {
      const int64_t debut = L.Flux.Position();
      const int32_t dernier = L.Flux.LireInt32();
      const int32_t nombre = L.Flux.LireInt32();
      if (dernier == 0 && nombre == 0) return;
      L.Flux.SetPosition(debut);
    }
    TTableImbriquee{*Table}.Lire(L);
  }
  void Ecrire(TEcritureChamps& E) const {
    if (Table.Faite()) {
      TTableImbriquee{*Table}.Ecrire(E);
    } else {
      E.Flux.EcrireInt32(0);
      E.Flux.EcrireInt32(0);
    }
  }
  int64_t Taille() const { return Table.Faite() ? Table->TailleFlux() : 8; }
};

// A TTableInt as a part of a record: its count, then its values.
struct TListeEntiers {
  TTableInt& Liste;
  void Lire(TLectureChamps& L) { Liste.LireFlux(L.Flux); }
  void Ecrire(TEcritureChamps& E) const { Liste.EcrireFlux(E.Flux); }
  int64_t Taille() const { return Liste.TailleFlux(); }
};

// A part of a record's declared fields whose stream errors raise the part's
// own text (a record whose parts belong to different units).
template <class V, class F>
void PartieChamps(V&, const char* Lecture, const char* Ecriture, F&& Champs) {
  try {
    Champs();
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(V::Lecture ? Lecture : Ecriture);
  }
}

namespace flux_table {

// The layout a reader of this component meets: the version of the file that
// its data base reads (TKOVABase::Version), the current version outside a
// data base.
TVersionFichier VersionLue(const TComposant* Composant);

// --- one record -------------------------------------------------------------------

// The bytes of the record's declared fields in the written layout. (The
// writing and sizing walks only read the fields, hence the const.)
template <class TRecord>
int64_t TailleChamps(const TRecord& Record) {
  TMesureChamps m;
  const_cast<TRecord&>(Record).Champs(m);
  return m.Taille;
}

// Reads or writes one record's declared fields; a stream error raises
// EOperationInvalide with the record's unit text.
template <class TRecord>
void LireChamps(TFlux& Flux, TRecord& Record, const char* Message) {
  try {
    TLectureChamps l(Flux, VersionLue(&Record));
    Record.Champs(l);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(Message);
  }
}
template <class TRecord>
void EcrireChamps(TFlux& Flux, const TRecord& Record, const char* Message) {
  try {
    TEcritureChamps e(Flux);
    e.DebutEnregistrement(Record);
    const_cast<TRecord&>(Record).Champs(e);
    e.FinEnregistrement();
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(Message);
  }
}

// --- a table of records -----------------------------------------------------------

// What a reader does with a record that an index refuses (a repeated name of
// a damaged file): end the reading with False, or drop it and go on.
enum class TRefus { Arreter, Ignorer };

struct TLecture {
  const char* Message;  // the unit's text of a damaged record ("WinDevise : Erreur de lecture")
  bool Jauge = true;    // one step of the progress window's second gauge per record
  TRefus Refus = TRefus::Arreter;
  // When given, a record read is added only when it answers True (the
  // others are read and left out).
  bool (*Garder)(const TKOVAArticle& Lu) = nullptr;
};

// Reads Nombre records of the class TFait (made with the table as owner)
// from their declared fields, in the layout of the file being read. The
// count is checked against what the stream holds (at the size of a record
// of that layout) before anything is allocated for it; a count that cannot
// be right or a record cut short raises EOperationInvalide with the
// table's text. The records are loaded in bulk (the indexes are built once
// at the end: O(n log n)); a repeated Id is skipped. False when a record is
// refused and Refus is Arreter.
template <class TFait>
bool LireEnregistrements(TTableArticle& Table, TFlux& Flux, int32_t Nombre, const TLecture& Lecture) {
  const TVersionFichier version = VersionLue(&Table);
  auto a = std::make_unique<TFait>(&Table);
  {
    TMesureChamps mesure(version);
    a->Champs(mesure);
    try {
      Flux.VerifierNombre(Nombre, mesure.Taille);
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(Lecture.Message);
    }
  }
  TInterfacePatience* p = Lecture.Jauge ? FichePatience() : nullptr;
  if (p) p->DemarrerJauge2(Nombre);
  // The records come from the table's arena, in blocks sized for the count
  // just checked against the stream.
  static_assert(alignof(TFait) <= alignof(void*), "a record's arena place is aligned on a word");
  arene::TCurseur curseur(sizeof(TFait), Nombre > 0 ? static_cast<size_t>(Nombre) : 0);
  struct TFin {
    TTableArticle& T;
    bool Actif = true;
    ~TFin() {
      if (Actif) T.FinChargement();
    }
  } fin{Table};
  Table.DebutChargement();
  TLectureChamps lecture(Flux, version);
  for (int32_t i = 0; i < Nombre; ++i) {
    if (!a) a = std::make_unique<TFait>(&Table);
    try {
      a->Champs(lecture);
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(Lecture.Message);
    }
    if (!Lecture.Garder || Lecture.Garder(*a)) Table.AjouterLu(std::move(a));
    if (p) p->AvancerJauge2(1);
  }
  fin.Actif = false;
  const int refuses = Table.FinChargement();
  return refuses == 0 || Lecture.Refus == TRefus::Ignorer;
}

// The whole stream of a table: its header (last Id, count), then its records.
template <class TFait>
bool LireTable(TTableArticle& Table, TFlux& Flux, int32_t& Nombre, const TLecture& Lecture) {
  if (!Table.TTableArticle::LireFlux(Flux, Nombre)) return false;
  return LireEnregistrements<TFait>(Table, Flux, Nombre, Lecture);
}

// Writes every record in Id order from its declared fields; a record the
// stream cannot take raises EOperationInvalide with the table's text.
template <class TRecord>
void EcrireEnregistrements(TTableArticle& Table, TFlux& Flux, const char* Message, bool Jauge = true) {
  TInterfacePatience* p = Jauge ? FichePatience() : nullptr;
  TEcritureChamps ecriture(Flux);
  for (TKOVAArticle* a : Table.Articles) {
    try {
      ecriture.DebutEnregistrement(*a);
      static_cast<TRecord*>(a)->Champs(ecriture);
      ecriture.FinEnregistrement();
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(Message);
    }
    if (p) p->AvancerJauge2(1);
  }
}

// The header (False when the stream cannot take it), then the records.
template <class TRecord>
bool EcrireTable(TTableArticle& Table, TFlux& Flux, const char* Message, bool Jauge = true) {
  if (!Table.TTableArticle::EcrireFlux(Flux)) return false;
  EcrireEnregistrements<TRecord>(Table, Flux, Message, Jauge);
  return true;
}

// The bytes EcrireEnregistrements writes: the count times the size of a
// record, or the sum of the records' sizes when they have a variable part.
template <class TRecord>
int64_t TailleEnregistrements(const TTableArticle& Table) {
  if (Table.Articles.empty()) return 0;
  TMesureChamps premier;
  static_cast<TRecord*>(Table.Articles.front())->Champs(premier);
  if (!premier.AvecPartieVariable) return premier.Taille * Table.Nombre();
  int64_t t = 0;
  for (TKOVAArticle* a : Table.Articles) t += TailleChamps(*static_cast<TRecord*>(a));
  return t;
}

// The bytes EcrireTable writes: the 8-byte header and the records.
template <class TRecord>
int64_t TailleTable(const TTableArticle& Table) {
  return 8 + TailleEnregistrements<TRecord>(Table);
}

// Three-way comparison of two values.
template <class T>
int Comparer3(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// The records of an index whose leading key (Cle of a record, an int32) is
// the value, in the index's order.
template <class FCle>
std::vector<TKOVAArticle*> Plage(const TTableArticle& Table, int Index, int32_t Valeur, FCle Cle) {
  const auto& v = Table.Tri(Index)->Articles;
  const auto d =
      std::lower_bound(v.begin(), v.end(), Valeur, [&](const TKOVAArticle* a, int32_t x) { return Cle(a) < x; });
  const auto f = std::upper_bound(d, v.end(), Valeur, [&](int32_t x, const TKOVAArticle* a) { return x < Cle(a); });
  return {d, f};
}

}  // namespace flux_table

#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Little-endian binary streams over memory and files. A short read raises
// EErreurLecture and a failed write EErreurEcriture; the table readers turn
// them into their False answer or into EOperationInvalide with their unit's
// text.

class EErreurFlux : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
class EErreurLecture : public EErreurFlux {
public:
  EErreurLecture() : EErreurFlux("Erreur de lecture du flux") {}
};
class EErreurEcriture : public EErreurFlux {
public:
  EErreurEcriture() : EErreurFlux("Erreur d'écriture du flux") {}
};

class TFlux {
public:
  virtual ~TFlux() = default;
  // Reads exactly N bytes or raises EErreurLecture (the position is then
  // unspecified).
  virtual void Lire(void* Tampon, size_t N) = 0;
  // Writes exactly N bytes or raises EErreurEcriture.
  virtual void Ecrire(const void* Tampon, size_t N) = 0;
  virtual int64_t Position() const = 0;
  virtual void SetPosition(int64_t P) = 0;
  virtual int64_t Taille() const = 0;

  int64_t Restant() const { return Taille() - Position(); }
  void Sauter(int64_t N);

  // N bytes (N > 0) the stream holds at hand, read in place: a pointer to
  // them, the stream moved past them; nullptr, nothing read, when it does
  // not hold them so (then Lire reads them).
  const uint8_t* Prendre(size_t N) {
    if (static_cast<size_t>(FinPret - Pret) < N) return nullptr;
    const uint8_t* p = Pret;
    Pret += N;
    return p;
  }

  // The numbers below are read in place from the bytes at hand when there
  // are enough of them, through Lire otherwise.
  uint8_t LireOctet() { return Pret != FinPret ? *Pret++ : LireOctetFlux(); }
  int8_t LireInt8() { return static_cast<int8_t>(LireOctet()); }
  int16_t LireInt16() { return static_cast<int16_t>(LireMot<uint16_t>()); }
  uint16_t LireWord() { return LireMot<uint16_t>(); }
  int32_t LireInt32() { return static_cast<int32_t>(LireMot<uint32_t>()); }
  uint32_t LireUInt32() { return LireMot<uint32_t>(); }
  int64_t LireInt64() { return static_cast<int64_t>(LireMot<uint64_t>()); }
  float LireSingle();
  double LireDouble();
  // A Delphi Extended (10 bytes, x87 layout) read into the nearest double.
  double LireExtended();
  bool LireBooleen() { return LireOctet() != 0; }
  // A string[N]: a length byte then N bytes. A length above N (damaged file)
  // is cut to N.
  std::string LireChaine(int N);
  std::string LireOctets(size_t N);

  void EcrireOctet(uint8_t V);
  void EcrireInt8(int8_t V) { EcrireOctet(static_cast<uint8_t>(V)); }
  void EcrireInt16(int16_t V);
  void EcrireWord(uint16_t V);
  void EcrireInt32(int32_t V);
  void EcrireUInt32(uint32_t V);
  void EcrireInt64(int64_t V);
  void EcrireSingle(float V);
  void EcrireDouble(double V);
  void EcrireExtended(double V);
  void EcrireBooleen(bool V) { EcrireOctet(V ? 1 : 0); }
  // Writes a string[N]: the length (cut to N) then N bytes, zero-padded.
  void EcrireChaine(const std::string& S, int N);
  void EcrireOctets(const std::string& S) { Ecrire(S.data(), S.size()); }

  // Raises EErreurLecture unless Nombre records of TailleEnregistrement bytes
  // can still be read: guards every count read from a file before anything
  // is allocated for it.
  void VerifierNombre(int64_t Nombre, int64_t TailleEnregistrement) const;

protected:
  // The bytes a stream holds at hand, read without a call to Lire: the
  // next one and the end. A stream that holds none leaves both null.
  const uint8_t* Pret = nullptr;
  const uint8_t* FinPret = nullptr;

private:
  uint8_t LireOctetFlux();
  // A little-endian unsigned number of sizeof(U) bytes.
  template <typename U>
  U LireMot() {
    uint8_t b[sizeof(U)];
    const uint8_t* p = Prendre(sizeof(U));
    if (!p) {
      Lire(b, sizeof(U));
      p = b;
    }
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>(v | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
    return v;
  }
};

// A stream over a growable byte buffer, or read-only over a caller's bytes.
class TFluxMemoire : public TFlux {
public:
  TFluxMemoire() = default;
  TFluxMemoire(const void* Donnees, size_t N);  // read-only view, not copied
  explicit TFluxMemoire(std::vector<uint8_t> Donnees);

  void Lire(void* Tampon, size_t N) override;
  void Ecrire(const void* Tampon, size_t N) override;
  int64_t Position() const override { return Vue ? Pret - Vue : Pos; }
  void SetPosition(int64_t P) override;
  int64_t Taille() const override;

  const std::vector<uint8_t>& Donnees() const { return Tampon; }
  // Room for N bytes made at once, when the length to write is known.
  void Reserver(size_t N) { Tampon.reserve(N); }
  std::string Texte() const { return std::string(Tampon.begin(), Tampon.end()); }
  void Vider() {
    Tampon.clear();
    Pos = 0;
    Vue = nullptr;
    TailleVue = 0;
    Pret = FinPret = nullptr;
  }

private:
  std::vector<uint8_t> Tampon;
  // A read-only view: its bytes are all at hand (Pret, FinPret), Pos unused.
  const uint8_t* Vue = nullptr;
  size_t TailleVue = 0;
  int64_t Pos = 0;
};

// A buffered stream over a file.
class TFluxFichier : public TFlux {
public:
  enum TMode { Lecture, Creation };
  // Raises EErreurFlux when the file cannot be opened. Creation makes the
  // file (truncating it; a file replaced keeps its mode) with the given
  // permission bits, less the user's mask.
  TFluxFichier(const std::string& Chemin, TMode Mode, unsigned Permissions = 0666);
  ~TFluxFichier() override;

  void Lire(void* Tampon, size_t N) override;
  void Ecrire(const void* Tampon, size_t N) override;
  int64_t Position() const override;
  void SetPosition(int64_t P) override;
  int64_t Taille() const override;

  // Pushes the buffered bytes to the disk (fflush then fsync); raises
  // EErreurEcriture on failure.
  void Synchroniser();
  // Closes the file; raises EErreurEcriture when the last bytes cannot be
  // written. Called by the destructor, which swallows the error.
  void Fermer();

private:
  std::FILE* F = nullptr;
  TMode Mode;
};

// A read-only stream over an open file, read in pieces through a buffer of
// its own (never the whole file at once, and the buffer is not cleared
// before it is read into). The size is the file's when the stream is made:
// a file cut short meanwhile ends in EErreurLecture. Owns the descriptor.
class TFluxLectureFichier : public TFlux {
public:
  static constexpr size_t TailleMorceau = size_t(1) << 20;
  TFluxLectureFichier(int Descripteur, int64_t Taille);
  ~TFluxLectureFichier() override;
  TFluxLectureFichier(const TFluxLectureFichier&) = delete;
  TFluxLectureFichier& operator=(const TFluxLectureFichier&) = delete;

  void Lire(void* Tampon, size_t N) override;
  void Ecrire(const void* Tampon, size_t N) override;
  int64_t Position() const override { return DebutMorceau + static_cast<int64_t>(Curseur()); }
  void SetPosition(int64_t P) override;
  int64_t Taille() const override { return TailleFichier; }

private:
  // Reads up to N bytes at the file's offset Debut; the count read.
  size_t LireA(int64_t Debut, uint8_t* Dest, size_t N);
  void Remplir();
  // The bytes of Morceau read from the file are the ones at hand (Pret to
  // FinPret): the next byte to hand out, and the end of those read.
  size_t Curseur() const { return static_cast<size_t>(Pret - Morceau.get()); }
  size_t Rempli() const { return static_cast<size_t>(FinPret - Morceau.get()); }
  void Placer(size_t NouveauCurseur, size_t NouveauRempli) {
    Pret = Morceau.get() + NouveauCurseur;
    FinPret = Morceau.get() + NouveauRempli;
  }

  int Descripteur;
  int64_t TailleFichier;
  std::unique_ptr<uint8_t[]> Morceau;
  int64_t DebutMorceau = 0;  // the file's offset of Morceau[0]
};

// Reads a whole file; false when it cannot be read.
bool LireFichier(const std::string& Chemin, std::vector<uint8_t>& Donnees);

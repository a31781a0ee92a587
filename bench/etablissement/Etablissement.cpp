// A large establishment's data file: 200 units over ten years at about
// 70 % occupancy, made by the generator of tools/ and kept beside the
// benchmark (made again when missing). Opening it, saving it (with the
// flush to disk), every sale's invoice totals, the free units of a week,
// the account listing of a fiscal year;
// beside them the floors and references of the same run: the file's bytes
// read and written with plain sequential I/O, and the same records loaded
// from an SQLite database with prepared statements. Each benchmark reports
// the file's size, the peak heap of one operation (bytes held above what
// was held when it began) and its ratio to the file's size. KOVA_BANC_ANNEES
// gives the establishment another number of years (ten by default).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FichierBanc.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Tas.h"
#include "Memoire.h"
#include "ReferenceSQLite.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FichierKOV.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"

namespace {

// The benchmark runs with the heap settings of the program.
[[maybe_unused]] const bool TasRegle = (tas::ReglerTas(), true);

// The file of the establishment, its SQLite copy, and the base opened from
// the file for the benchmarks that work on it.
struct TBanc {
  std::string Fichier;
  std::string Sqlite;
  std::string Copie;  // where the saves write
  int64_t Taille = 0;
  int64_t TailleSqlite = 0;
  double PremiereOuverture = 0;     // seconds: the first open of the run
  double PremiereOuvertureCpu = 0;  // the same in the process's CPU time
  // The same split into the program's own time and the system's (mostly
  // the kernel handing out fresh memory), in seconds.
  double PremiereOuvertureUtilisateur = 0;
  double PremiereOuvertureSysteme = 0;
  // The memory the first open made resident, and the time a plain loop
  // takes to touch as much fresh memory, once, just after that open.
  int64_t PremiereOuvertureResident = 0;
  double PremierContact = 0;
  std::unique_ptr<TKOVABase> Base;
};

// The saves' copies go with the program (the establishment's file is kept).
struct TNettoyage {
  const std::string& Copie;
  ~TNettoyage() {
    for (const std::string& c : {Copie, Copie + ".brut", Copie.substr(0, Copie.size() - 4) + ".bak"})
      std::remove(c.c_str());
  }
};

double TempsCpu() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The calling thread's user and system times, in seconds.
struct TTempsFil {
  double Utilisateur = 0;
  double Systeme = 0;
};
TTempsFil TempsFil() {
  rusage r{};
  ::getrusage(RUSAGE_THREAD, &r);
  return {double(r.ru_utime.tv_sec) + double(r.ru_utime.tv_usec) * 1e-6,
          double(r.ru_stime.tv_sec) + double(r.ru_stime.tv_usec) * 1e-6};
}

// Resident bytes of the process.
int64_t Resident() {
  long pages = 0, residentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return int64_t{residentes} * ::sysconf(_SC_PAGESIZE);
}

// Seconds to touch Octets of fresh anonymous memory once (huge pages asked,
// as the program's heap has them), one write per page.
double ContactMemoireNeuve(int64_t Octets) {
  if (Octets <= 0) return 0;
  const auto n = static_cast<size_t>(Octets);
  const auto debut = std::chrono::steady_clock::now();
  void* m = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return 0;
  ::madvise(m, n, MADV_HUGEPAGE);
  auto* p = static_cast<volatile unsigned char*>(m);
  for (size_t i = 0; i < n; i += 4096) p[i] = 1;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  ::munmap(m, n);
  return s;
}

int64_t TailleDe(const std::string& Chemin) {
  struct stat st {};
  return ::stat(Chemin.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

TBanc& Banc() {
  static TBanc b = [] {
    TBanc r;
    generation::TTaille taille;
    if (const char* a = std::getenv("KOVA_BANC_ANNEES"); a && std::atoi(a) > 0) taille.Annees = std::atoi(a);
    r.Fichier = FichierBanc(taille);
    r.Sqlite = r.Fichier.substr(0, r.Fichier.size() - 4) + ".sqlite";
    r.Copie = std::string(std::getenv("KOVA_DOSSIER")) + "/copie.kov";
    r.Taille = TailleDe(r.Fichier);
    r.Base = std::make_unique<TKOVABase>();
    const int64_t residentAvant = Resident();
    const TTempsFil filAvant = TempsFil();
    const auto debut = std::chrono::steady_clock::now();
    const double debutCpu = TempsCpu();
    if (!r.Base->Ouvrir(r.Fichier)) std::abort();
    r.PremiereOuverture = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    r.PremiereOuvertureCpu = TempsCpu() - debutCpu;
    const TTempsFil filApres = TempsFil();
    r.PremiereOuvertureUtilisateur = filApres.Utilisateur - filAvant.Utilisateur;
    r.PremiereOuvertureSysteme = filApres.Systeme - filAvant.Systeme;
    r.PremiereOuvertureResident = Resident() - residentAvant;
    r.PremierContact = ContactMemoireNeuve(r.PremiereOuvertureResident);
    // The SQLite copy is made again with the file.
    struct stat f {
    }, q{};
    if (::stat(r.Sqlite.c_str(), &q) != 0 || ::stat(r.Fichier.c_str(), &f) != 0 || q.st_mtime < f.st_mtime) {
      if (reference::EcrireSQLite(*r.Base, r.Sqlite) < 0) std::abort();
    }
    r.TailleSqlite = TailleDe(r.Sqlite);
    return r;
  }();
  static const TNettoyage nettoyage{b.Copie};
  return b;
}

// The counters every benchmark shows: the file's size, the peak heap of one
// operation (run once more untimed, with the count on) and its ratio.
template <class F>
void Rapporter(benchmark::State& State, F&& Operation) {
  const TBanc& b = Banc();
  memoire::Debut();
  Operation();
  const int64_t pic = memoire::Pic();
  State.counters["fichier_Mo"] = double(b.Taille) / 1e6;
  State.counters["pic_Mo"] = double(pic) / 1e6;
  State.counters["pic/fichier"] = double(pic) / double(b.Taille);
  State.counters["rss_max_Mo"] = double(memoire::PicResident()) / 1e6;
}

// --- the program's operations ---------------------------------------------------------------------

void Ouvrir(benchmark::State& State) {
  TBanc& b = Banc();
  // The later opens as a user makes them: the file open before is closed
  // first (the benchmarks after this one get it back).
  b.Base.reset();
  TTempsFil temps;
  for (auto _ : State) {
    auto base = std::make_unique<TKOVABase>();
    const TTempsFil avant = TempsFil();
    benchmark::DoNotOptimize(base->Ouvrir(b.Fichier));
    const TTempsFil apres = TempsFil();
    temps.Utilisateur += apres.Utilisateur - avant.Utilisateur;
    temps.Systeme += apres.Systeme - avant.Systeme;
    State.PauseTiming();
    base.reset();
    State.ResumeTiming();
  }
  State.SetBytesProcessed(State.iterations() * b.Taille);
  const double n = double(std::max<benchmark::IterationCount>(1, State.iterations()));
  State.counters["utilisateur_ms"] = temps.Utilisateur / n * 1e3;
  State.counters["systeme_ms"] = temps.Systeme / n * 1e3;
  // The first open of the run, before the allocator holds any memory; its
  // own and the system's time; and the same amount of fresh memory touched
  // by a plain loop just after it (what the system charges for it alone).
  State.counters["premiere_ms"] = b.PremiereOuverture * 1e3;
  State.counters["premiere_cpu_ms"] = b.PremiereOuvertureCpu * 1e3;
  State.counters["premiere_utilisateur_ms"] = b.PremiereOuvertureUtilisateur * 1e3;
  State.counters["premiere_systeme_ms"] = b.PremiereOuvertureSysteme * 1e3;
  State.counters["premiere_resident_Mo"] = double(b.PremiereOuvertureResident) / 1e6;
  State.counters["memoire_neuve_ms"] = b.PremierContact * 1e3;
  Rapporter(State, [&] {
    TKOVABase base;
    base.Ouvrir(b.Fichier);
  });
  b.Base = std::make_unique<TKOVABase>();
  if (!b.Base->Ouvrir(b.Fichier)) std::abort();
  // The blocks the open allocates per record of the base's tables.
  std::vector<TTableArticle*> tables;
  b.Base->ListerTables(tables, false);
  int64_t enregistrements = 0;
  for (TTableArticle* t : tables) enregistrements += t->Nombre();
  State.counters["enregistrements"] = double(enregistrements);
  State.counters["allocations/enregistrement"] =
      double(memoire::Allocations()) / double(std::max<int64_t>(1, enregistrements));
}
BENCHMARK(Ouvrir)->Unit(benchmark::kMillisecond)->MinTime(2);

// The safe save: the whole file written to a temporary file, flushed to the
// disk, the previous file kept as ".bak", the new one renamed in place.
void Enregistrer(benchmark::State& State) {
  TBanc& b = Banc();
  for (auto _ : State) benchmark::DoNotOptimize(b.Base->Enregistrer(b.Copie));
  State.SetBytesProcessed(State.iterations() * b.Taille);
  Rapporter(State, [&] { b.Base->Enregistrer(b.Copie); });
}
BENCHMARK(Enregistrer)->Unit(benchmark::kMillisecond)->MinTime(2);

// Every sale's current invoice: gross, due, VAT, before tax, settled.
int64_t Totaux(const TKOVABase& B) {
  int64_t s = 0;
  for (TKOVAArticle* a : B.TableVente->Articles)
    if (const TFacture* f = static_cast<TVente*>(a)->Facture())
      s += int64_t{f->MontantBrut()} + f->TotalDu() + f->TotalTVAClient() + f->TotalHTClient() + f->TotalRegle();
  return s;
}

void TotauxDesFactures(benchmark::State& State) {
  TBanc& b = Banc();
  for (auto _ : State) benchmark::DoNotOptimize(Totaux(*b.Base));
  State.counters["ventes"] = b.Base->TableVente->Nombre();
  Rapporter(State, [&] { benchmark::DoNotOptimize(Totaux(*b.Base)); });
}
BENCHMARK(TotauxDesFactures)->Unit(benchmark::kMillisecond);

// The same figures priced in one pass per invoice: cold (the pricing stamp
// moved before each run, every invoice priced again) and kept.
int64_t TotauxUnePasse(const TKOVABase& B, TJour De = INT32_MIN, TJour A = INT32_MAX) {
  int64_t s = 0;
  for (TKOVAArticle* a : B.TableVente->Articles) {
    const auto* v = static_cast<TVente*>(a);
    if (v->Date < De || v->Date > A) continue;
    if (const TFacture* f = v->Facture()) {
      const TPrixFacture& p = f->Prix();
      s += int64_t{p.MontantBrut} + p.TotalDu + p.TotalTVAClient + p.TotalHTClient + p.TotalRegle;
    }
  }
  return s;
}

void TotauxDesFacturesFroids(benchmark::State& State) {
  TBanc& b = Banc();
  for (auto _ : State) {
    b.Base->NoterChangementPrix();
    benchmark::DoNotOptimize(TotauxUnePasse(*b.Base));
  }
  State.counters["ventes"] = b.Base->TableVente->Nombre();
}
BENCHMARK(TotauxDesFacturesFroids)->Unit(benchmark::kMillisecond);

void TotauxDesFacturesGardes(benchmark::State& State) {
  TBanc& b = Banc();
  benchmark::DoNotOptimize(TotauxUnePasse(*b.Base));
  for (auto _ : State) benchmark::DoNotOptimize(TotauxUnePasse(*b.Base));
}
BENCHMARK(TotauxDesFacturesGardes)->Unit(benchmark::kMillisecond);

// The invoices of the sales of 2025, cold.
void TotauxDUneAnneeFroids(benchmark::State& State) {
  TBanc& b = Banc();
  const TJour de = EncoderDate(2025, 1, 1), a = EncoderDate(2025, 12, 31);
  for (auto _ : State) {
    b.Base->NoterChangementPrix();
    benchmark::DoNotOptimize(TotauxUnePasse(*b.Base, de, a));
  }
}
BENCHMARK(TotauxDUneAnneeFroids)->Unit(benchmark::kMillisecond);

// Every unit free over a week starting on a random night of the ten years.
void HebergementsLibresUneSemaine(benchmark::State& State) {
  TBanc& b = Banc();
  const TKOVABase& B = *b.Base;
  std::mt19937 alea(12);
  const TJour premier = B.PremierJour();
  const auto jours = static_cast<unsigned>(Aujourdhui() - premier - 7);
  int libres = 0;
  auto semaine = [&] {
    const TJour de = premier + static_cast<TJour>(alea() % jours);
    int n = 0;
    B.TableHebergement->PourChaqueHebergementLibre(de, de + 6, &n, CompterArticles);
    return n;
  };
  for (auto _ : State) libres += semaine();
  State.counters["libres"] = double(libres) / double(State.iterations());
  Rapporter(State, semaine);
}
BENCHMARK(HebergementsLibresUneSemaine)->Unit(benchmark::kMicrosecond);

// The listing of the customers' account (411 and its sub-accounts) over the
// last full fiscal year of the file: every sale, payment and voucher of the
// year turned into its entries, with running balances.
void ListingCompteExercice(benchmark::State& State) {
  TBanc& b = Banc();
  TKOVABase& B = *b.Base;
  TExercice* Exercice = B.TableExercice->ChercherParDate(EncoderDate(2025, 6, 30));
  TCompte* Clients = B.TableCompte->ChercherParNumero("411");
  if (!Exercice || !Clients) {
    State.SkipWithError("no fiscal year 2025 or no account 411");
    return;
  }
  B.TableExercice->Selectionner(Exercice);
  int lignes = 0;
  // One listing filled again, as the screen fills its own.
  TTableEcritureCompte l;
  l.BaseEcritures = &B;
  l.AjouterCompte(Clients);
  auto listing = [&] {
    l.Reinitialiser(false);
    l.RemplirComptes();
    return l.Nombre();
  };
  // The invoice figures kept from a first listing, as after the screen's
  // first fill.
  listing();
  for (auto _ : State) lignes = listing();
  State.counters["lignes"] = lignes;
  Rapporter(State, listing);
}
BENCHMARK(ListingCompteExercice)->Unit(benchmark::kMillisecond);

// The same listing after a change (every invoice priced again).
void ListingCompteExerciceFroid(benchmark::State& State) {
  TBanc& b = Banc();
  TKOVABase& B = *b.Base;
  TExercice* Exercice = B.TableExercice->ChercherParDate(EncoderDate(2025, 6, 30));
  TCompte* Clients = B.TableCompte->ChercherParNumero("411");
  if (!Exercice || !Clients) {
    State.SkipWithError("no fiscal year 2025 or no account 411");
    return;
  }
  B.TableExercice->Selectionner(Exercice);
  TTableEcritureCompte l;
  l.BaseEcritures = &B;
  l.AjouterCompte(Clients);
  for (auto _ : State) {
    B.NoterChangementPrix();
    l.Reinitialiser(false);
    l.RemplirComptes();
    benchmark::DoNotOptimize(l.Nombre());
  }
}
BENCHMARK(ListingCompteExerciceFroid)->Unit(benchmark::kMillisecond);

// --- floors and references ------------------------------------------------------------------------

// The file's bytes read in one sequential read.
void LectureSequentielle(benchmark::State& State) {
  const TBanc& b = Banc();
  std::vector<uint8_t> octets;
  auto lire = [&] {
    const int f = ::open(b.Fichier.c_str(), O_RDONLY | O_CLOEXEC);
    octets.resize(static_cast<size_t>(b.Taille));
    size_t lu = 0;
    while (lu < octets.size()) {
      const ssize_t n = ::read(f, octets.data() + lu, octets.size() - lu);
      if (n <= 0) break;
      lu += static_cast<size_t>(n);
    }
    ::close(f);
    octets.clear();
    octets.shrink_to_fit();
  };
  for (auto _ : State) lire();
  State.SetBytesProcessed(State.iterations() * b.Taille);
  Rapporter(State, lire);
}
BENCHMARK(LectureSequentielle)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same bytes written in one sequential write to a new file, flushed to
// the disk.
void EcritureSequentielle(benchmark::State& State) {
  const TBanc& b = Banc();
  std::vector<uint8_t> octets;
  if (LireFichierBorne(b.Fichier, octets, TailleMaximaleFichier) != TLectureFichier::Lu) std::abort();
  const std::string cible = b.Copie + ".brut";
  auto ecrire = [&] {
    const int f = ::open(cible.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    size_t ecrit = 0;
    while (ecrit < octets.size()) {
      const ssize_t n = ::write(f, octets.data() + ecrit, octets.size() - ecrit);
      if (n <= 0) break;
      ecrit += static_cast<size_t>(n);
    }
    ::fsync(f);
    ::close(f);
  };
  for (auto _ : State) ecrire();
  State.SetBytesProcessed(State.iterations() * b.Taille);
  Rapporter(State, ecrire);
}
BENCHMARK(EcritureSequentielle)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same records loaded from SQLite into a fresh base's tables.
void ChargementSQLite(benchmark::State& State) {
  const TBanc& b = Banc();
  int64_t n = 0;
  for (auto _ : State) {
    auto base = std::make_unique<TKOVABase>();
    n = reference::ChargerSQLite(*base, b.Sqlite);
    if (n < 0) State.SkipWithError("SQLite");
    State.PauseTiming();
    base.reset();
    State.ResumeTiming();
  }
  State.counters["enregistrements"] = double(n);
  State.counters["sqlite_Mo"] = double(b.TailleSqlite) / 1e6;
  State.counters["part_du_fichier"] = double(reference::OctetsCouverts(*b.Base)) / double(b.Taille);
  Rapporter(State, [&] {
    TKOVABase base;
    reference::ChargerSQLite(base, b.Sqlite);
  });
}
BENCHMARK(ChargementSQLite)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

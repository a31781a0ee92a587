/*
 * Writes the stays of the base's period as an iCalendar file, with a sortable preview from which
 * rows are chosen. Remplir makes a row for each stay that passes the two confirmation filters,
 * with two text keys for the current sort column. TDonneesExportIcs takes all rows or the selected
 * ones; EcrireFichier opens the file and hands it to EcrireCalendrier, which writes the header,
 * the events and the end. Each event is written by the stay itself, from the export model's
 * options and one shared envelope. Stream errors caught here are shown as a message and returned
 * as false.
 */
#include "exchange/ExportIcs.h"

#include <cstdio>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/KOVABase.h"
#include "model/LigneICS.h"
#include "model/ModeleExportICS.h"
#include "exchange/TexteLatin.h"
#include "model/EnteteCourrier.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace {

constexpr int VersionMajeureExportIcs = 5;
constexpr int VersionMineureExportIcs = 1;
const char* const ErreurEcritureExportIcs = "Ecriture du fichier impossible !";

std::string CouperExportIcs(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

int ComparerClesExportIcs(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffSejourICS*>(A);
  const auto* b = static_cast<const TAffSejourICS*>(B);
  if (const int c = a->Cle1.compare(b->Cle1)) return c < 0 ? -1 : 1;
  if (const int c = a->Cle2.compare(b->Cle2)) return c < 0 ? -1 : 1;
  // Rows with equal keys are told apart by Id, so the order does not depend on how the index is
  // built.
  return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

struct TRemplissageExportIcs {
  TTableAffSejourICS* Table;
};

bool AjouterSejourExportIcs(void* Contexte, TKOVAArticle* Article, void*) {
  auto& T = *static_cast<TRemplissageExportIcs*>(Contexte)->Table;
  auto* S = static_cast<TSejour*>(Article);
  // Counted before the filter: the total given to the progress window is the number of arrivals,
  // filtered out or not.
  if (auto* P = FichePatience()) P->Avancer(1);
  if (!(S->Confirme ? T.AvecConfirme : T.AvecNonConfirme)) return false;
  auto L = std::make_unique<TAffSejourICS>(&T);
  L->Sejour = S;
  L->Couleur = S->Couleur();
  L->Arrivee = S->PremiereNuit();
  // Departure is the day after the last night: a last night on the 10th gives the 11th. The sum is
  // made in 64 bits so that it cannot overflow.
  L->Depart = static_cast<TJour>(int64_t(S->DerniereNuit()) + 1);
  L->TexteArrivee = DateCourte(L->Arrivee);
  L->TexteDepart = DateCourte(L->Depart);
  L->NomHote = S->NomHote();
  L->NomHebergement = S->NomHebergement();
  L->Confirme = S->Confirme;
  const TVente* V = S->Vente();
  // Gives "2 adultes -1 enfants -0 offerts." with the sale's comment right behind, cut to the
  // length a row allows.
  L->Description =
      CouperExportIcs(std::to_string(S->NbAdultes()) + " adultes -" + std::to_string(S->NbEnfants()) + " enfants -" +
                          std::to_string(S->NbOfferts()) + " offerts." + (V ? V->Commentaire : std::string()),
                      TAffSejourICS::LongueurDescription);
  L->IdSejour = S->Id;
  L->CalculerCles(T.ColonneTri);
  T.Ajouter(true, std::move(L));
  return false;
}

}  // namespace

bool AvecProprieteICS(const TKOVABase& Base, TProprieteICS Propriete) {
  const TModeleExportICS* M = Base.TableModeleExportICS ? Base.TableModeleExportICS->GetModeleSelectionne(0) : nullptr;
  // No table or no selected model means that each property is wanted.
  return !M || M->Option(Propriete) != 0;
}

bool EcrireEnteteICS(TFlux& Flux, const std::string& NomCalendrier, bool Publication) {
  try {
    EcrireLigneICS(Flux, "BEGIN:VCALENDAR");
    EcrireLigneICS(Flux, "PRODID:-//Tesmora//KOVA V5//VERSION:" + std::to_string(VersionMajeureExportIcs) + "." +
                             std::to_string(VersionMineureExportIcs) + "//FR");
    EcrireLigneICS(Flux, "VERSION:2.0");
    EcrireLigneICS(Flux, "CALSCALE:GREGORIAN");
    if (Publication) EcrireLigneICS(Flux, "METHOD:PUBLISH");
    EcrireLigneICS(Flux, "X-WR-CALNAME:" + EchapperTexteICS(NomCalendrier));
    EcrireLigneICS(Flux, "X-WR-TIMEZONE:Europe/Paris");
    EcrireLigneICS(Flux, "X-WR-CALDESC:export KOVA du " + DateCourte(Aujourdhui()));
    return true;
  } catch (const EErreurFlux&) {
    AfficherErreur(ErreurEcritureExportIcs);
    return false;
  }
}

bool EcrireFinICS(TFlux& Flux) {
  try {
    EcrireLigneICS(Flux, "END:VCALENDAR");
    return true;
  } catch (const EErreurFlux&) {
    AfficherErreur(ErreurEcritureExportIcs);
    return false;
  }
}

// --- the preview -----------------------------------------------------------------------------------

void TAffSejourICS::CalculerCles(int Colonne) {
  // Day numbers are compared as text: the order is that of the dates as long as they have the same
  // number of digits, as 45291 before 45300.
  const std::string JourArrivee = std::to_string(Arrivee);
  switch (Colonne) {
    case 0:
    case 4:
      Cle1 = NomHebergement;
      Cle2 = JourArrivee;
      break;
    case 1:
      Cle1 = JourArrivee;
      Cle2 = NomHebergement;
      break;
    case 2:
      Cle1 = std::to_string(Depart);
      Cle2 = NomHebergement;
      break;
    case 3:
      Cle1 = Description;
      Cle2 = JourArrivee;
      break;
    case 6:
      Cle1 = NomHote;
      Cle2 = JourArrivee;
      break;
    case 7:
      Cle1 = Confirme ? "1" : "0";
      Cle2 = NomHebergement;
      break;
    case 9:
      // As plain text 123 would come before 42; with leading zeros, 00042 comes before 00123.
      Cle1 = CompleterZeros(std::to_string(IdSejour), 5);
      Cle2 = JourArrivee;
      break;
    default:
      // An empty first key leaves the arrival to decide.
      Cle1.clear();
      Cle2 = JourArrivee;
      break;
  }
  // Compared as upper-case texts: kept so.
  Cle1 = MajusculesAZ(CouperExportIcs(Cle1, LongueurCle));
  Cle2 = MajusculesAZ(CouperExportIcs(Cle2, LongueurCle));
}

TTableAffSejourICS::TTableAffSejourICS(TKOVABase* ABase) : TTableArticle(nullptr, true), Base(ABase) {
  AjouterIndex(true, {ComparerClesExportIcs});
}

void TTableAffSejourICS::Remplir() {
  Vider();
  if (!Base || !Base->TableSejour) return;
  const TJour De = Base->DebutPeriode;
  const TJour A = Base->FinPeriode;
  // A period that ends before it begins counts 0 arrivals. The count is asked up to the day after
  // the end, while the walk below is given the end itself.
  const int Nombre = A >= De ? Base->TableSejour->NombreArrivees(De, static_cast<TJour>(int64_t(A) + 1)) : 0;
  TPatienceGuard Patience("Traitement en cours", Nombre);
  TRemplissageExportIcs R{this};
  DebutChargement();
  Base->TableSejour->PourChaqueSejourEntre(De, A, nullptr, AjouterSejourExportIcs, &R);
  FinChargement();
}

void TTableAffSejourICS::SetAvecConfirme(bool Valeur) {
  AvecConfirme = Valeur;
  // One of the two filters stays on: clearing this one when the other is off turns the other on.
  // The rows change only at the next Remplir.
  if (!Valeur && !AvecNonConfirme) AvecNonConfirme = true;
}

void TTableAffSejourICS::SetAvecNonConfirme(bool Valeur) {
  AvecNonConfirme = Valeur;
  if (!Valeur && !AvecConfirme) AvecConfirme = true;
}

void TTableAffSejourICS::SetColonneTri(int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  // The keys must be remade before sorting, since the comparison reads them and knows nothing of
  // the column.
  for (TKOVAArticle* a : Articles) static_cast<TAffSejourICS*>(a)->CalculerCles(Colonne);
  TrierIndex();
}

// --- the export ------------------------------------------------------------------------------------

TDonneesExportIcs::TDonneesExportIcs(TKOVABase* ABase) : Base(ABase), Lignes(ABase) {}

bool TDonneesExportIcs::AvecPropriete(TProprieteICS Propriete) const {
  return !Base || AvecProprieteICS(*Base, Propriete);
}

// Exporting everything is allowed with no row too: the file then holds a calendar without events.
bool TDonneesExportIcs::PeutExporter() const { return ToutExporter || Lignes.NombreSelectionnes() > 0; }

std::vector<TAffSejourICS*> TDonneesExportIcs::LignesAExporter() const {
  // The pointers lead into the table's own rows and are good only until it is next filled.
  std::vector<TAffSejourICS*> R;
  if (ToutExporter) {
    R.reserve(static_cast<size_t>(Lignes.Nombre()));
    for (int i = 0; i < Lignes.Nombre(); ++i) R.push_back(Lignes.LigneConstruite(i));
  } else {
    for (int i = 0; i < Lignes.NombreSelectionnes(); ++i)
      if (TAffSejourICS* L = Lignes.LigneSelectionnee(i)) R.push_back(L);
  }
  return R;
}

std::string HorodatageICS(TDateHeure Instant) {
  // The local instant in UTC, as the system's time zone gives it.
  int a = 0, m = 0, j = 0;
  const double Jours = std::floor(Instant);
  DecoderDate(static_cast<TJour>(Jours), a, m, j);
  // The fraction of the day in seconds: 0.75 gives 64800. mktime spreads them over hours and
  // minutes, here 18:00:00, and carries a value rounded up to 86400 into the next day.
  const auto Secondes = static_cast<long>(std::llround((Instant - Jours) * 86400.0));
  std::tm Local{};
  Local.tm_year = a - 1900;
  Local.tm_mon = m - 1;
  Local.tm_mday = j;
  Local.tm_sec = static_cast<int>(Secondes);
  // -1 lets the system decide whether summer time applies: 18:00 in Paris on 1 July becomes 16:00
  // UTC.
  Local.tm_isdst = -1;
  const std::time_t T = std::mktime(&Local);
  std::tm U{};
  if (T == static_cast<std::time_t>(-1) || !gmtime_r(&T, &U)) return "19700101T000000Z";
  char Texte[80];
  std::snprintf(Texte, sizeof Texte, "%04d%02d%02dT%02d%02d%02dZ", U.tm_year + 1900, U.tm_mon + 1, U.tm_mday,
                U.tm_hour, U.tm_min, U.tm_sec);
  return Texte;
}

std::string IdentifiantFichierICS(const TKOVABase& Base) {
  // The instant the file was made (kept in it), else its name: the same
  // file always gives the same identifier, two files hardly ever.
  std::string Source;
  const TDateHeure Creation = Base.EnteteDateCreation != 0 ? Base.EnteteDateCreation : Base.DateCreation;
  if (Creation != 0) {
    char Texte[64];
    std::snprintf(Texte, sizeof Texte, "%.9f", Creation);
    Source = Texte;
  } else {
    Source = Base.Nom;
  }
  // Each byte is mixed in and the result multiplied, modulo 2 to the power 64, so the order of the
  // bytes counts. The identifier goes into the UID suffix: changing these constants or the nine
  // decimals above would make events exported earlier look like new ones.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : Source) h = (h ^ c) * 1099511628211ull;
  char Hex[20];
  std::snprintf(Hex, sizeof Hex, "%016llx", static_cast<unsigned long long>(h));
  return Hex;
}

TSejour::TEnveloppeVEvent TDonneesExportIcs::Enveloppe() const {
  TSejour::TEnveloppeVEvent E;
  // One stamp serves the whole export, since the envelope is shared by all its events.
  E.Horodatage = HorodatageICS(Maintenant());
  if (!Base) return E;
  E.SuffixeUID = "-" + IdentifiantFichierICS(*Base) + "@kova";
  // The establishment publishes: its name and its mail address, when the
  // letterhead has one. A parameter's value between quotes holds no quote.
  const TAccesFicheMere* M = FicheMere();
  const TypeEnteteCourrier* Entete = M ? M->GetEnteteCourrier() : nullptr;
  const std::string Mail = Entete ? SansBlancsAutour(Entete->Mail) : std::string();
  if (!Mail.empty()) {
    std::string Nom;
    for (char c : Entete->Nom.empty() ? Base->Nom : Entete->Nom)
      if (c != '"' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) Nom += c;
    E.Organisateur = ";CN=\"" + Nom + "\":mailto:" + Mail;
  }
  return E;
}

std::string TDonneesExportIcs::NomCalendrier() const {
  const TAccesFicheMere* M = FicheMere();
  const TypeEnteteCourrier* Entete = M ? M->GetEnteteCourrier() : nullptr;
  if (Entete)
    if (std::string Nom = SansBlancsAutour(Entete->Nom); !Nom.empty()) return Nom;
  if (!Base) return std::string();
  std::string Nom = Base->Nom;
  constexpr std::string_view Extension = ".kov";
  // "Gite.KOV" gives "Gite"; a name that is only the extension is kept, so that it does not become
  // empty.
  if (Nom.size() > Extension.size() &&
      ComparerSansCasse(std::string_view(Nom).substr(Nom.size() - Extension.size()), Extension) == 0)
    Nom.resize(Nom.size() - Extension.size());
  return Nom;
}

bool TDonneesExportIcs::EcrireCalendrier(TFlux& Flux) const {
  const TSejour::TEnveloppeVEvent Env = Enveloppe();
  // A published calendar names its organizer in every event; without the
  // establishment's mail there is none to name, and the file is a plain
  // calendar.
  bool Ok = EcrireEnteteICS(Flux, NomCalendrier(), !Env.Organisateur.empty());
  for (const TAffSejourICS* L : LignesAExporter()) {
    if (!L->Sejour) continue;
    if (!L->Sejour->EcrireVEvent(Flux, AvecPropriete(PICS_DESCRIPTION), AvecPropriete(PICS_LOCATION),
                                 AvecPropriete(PICS_SEQUENCE), AvecPropriete(PICS_STATUS), AvecPropriete(PICS_SUMMARY),
                                 Lignes.AvecNomHote, Lignes.AvecNomHebergement, AvecPropriete(PICS_UID), &Env)) {
      Ok = false;
      break;
    }
  }
  // EcrireFinICS stands first so that the end is attempted even after an event failed; the result
  // is still false.
  return EcrireFinICS(Flux) && Ok;
}

bool TDonneesExportIcs::EcrireFichier(const std::string& Chemin) const {
  namespace fs = std::filesystem;
  std::error_code E;
  const fs::path P(Chemin);
  // The calls with an error code do not throw; if the file's state cannot be read, the creation
  // below decides.
  if (fs::exists(P, E)) {
    if (!DemanderConfirmation("Souhaitez vous vraiment supprimer " + P.filename().string() + "?")) return false;
    if (!fs::remove(P, E)) {
      AfficherErreur(ErreurEcritureExportIcs);
      return false;
    }
  }
  try {
    TFluxFichier F(Chemin, TFluxFichier::Creation);
    const bool Ok = EcrireCalendrier(F);
    // Closed here, inside the try, so that an error at closing still turns the result into false.
    F.Fermer();
    return Ok;
  } catch (const EErreurFlux&) {
    // The file cannot be made (a read-only folder) or its last bytes not
    // written.
    AfficherErreur(ErreurEcritureExportIcs);
    return false;
  }
}

#pragma once
// Bookings read from a calendar file (.ics), without a display: the events
// read line by line, each with its six texts and their checks, filtered by
// the working period and the presence, diagnosed, grouped, their unknown
// unit names mapped, then turned into a guest, a sale and one stay each.
// The import dialog (TFicheImportICS) is a thin widget over these tables.
//
// Texts are Windows-1252 bytes as the model keeps them: a file that is
// well-formed UTF-8 is read as UTF-8 (a letter the code page lacks becomes
// its closest Latin letter, any other character "?", and the event's
// diagnostic says so), any other as Windows-1252 bytes, as the program's
// earlier files were written. The messages are UTF-8.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"
#include "exchange/ImportTxt.h"

class THote;
class TNomsHotes;
class TKOVABase;

// The six texts of an event.
enum TChampICS : uint8_t {
  CICS_Statut,
  CICS_Arrivee,
  CICS_Depart,
  CICS_NomHote,
  CICS_NomHebergement,
  CICS_Commentaire,
  NombreChampsICS,
};

// The diagnostics, 0 when the event may be imported.
enum TDiagnosticICS : uint8_t {
  DICS_Aucun = 0,
  DICS_ArriveeApresDepart = 1,
  DICS_ArriveeAvantBase = 2,
  DICS_DepartApresBase = 3,
  DICS_SansHote = 4,
  DICS_HebergementInconnu = 5,
  DICS_SansHebergement = 6,
  DICS_HebergementOccupe = 7,
  DICS_EnConflit = 8,
  // The start, or the end (DTEND, DURATION or the start alone), cannot be
  // read: the event is listed, never imported while a day is missing.
  DICS_DatesIllisibles = 9,
  // The import could not make the event's sale: its departure day has no
  // sale number left, or the base refused the guest or the sale. The
  // event stays listed with its reason.
  DICS_NumeroVenteEpuise = 10,
  DICS_VenteRefusee = 11,
};

// The name of a content line: what stands before its first ";" or ":".
std::string_view NomProprieteICS(std::string_view Ligne);
// The part of a line after its first ":" outside a quoted parameter value
// (the whole line without one).
std::string LireValeurICS(std::string_view Ligne);
// A DATE (yyyymmdd) or DATE-TIME (yyyymmddThhmmss, with Z for UTC) value:
// its day, and its time of day in seconds when it has one. Anything else
// (a time not of six digits, a day that does not exist) is not Lisible.
struct TDateICS {
  TJour Jour = 0;
  int32_t Secondes = 0;
  bool AvecHeure = false;
  bool Lisible = false;
};
TDateICS LireDateHeureICS(std::string_view Valeur);
// A DURATION value ([+|-]P, then weeks, or days and a time of hours,
// minutes and seconds) in seconds; False when it is not one.
bool LireDureeICS(std::string_view Valeur, int64_t& Secondes);
// The day of the line's DATE or DATE-TIME value written as a short date
// (dd/mm/yyyy); the empty text when the value is not one.
std::string LireDateICS(std::string_view Ligne);
// A text value with its escapes taken out (\\ \; \, \n \N); any other
// backslash stays.
std::string DesechapperTexteICS(std::string_view Valeur);

class TTableImportICS;

// One event of the file.
class TImportICS : public TKOVAArticle {
public:
  explicit TImportICS(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}

  static constexpr size_t LongueurTexte = 255;

  uint8_t Diagnostic = 0;
  int32_t Groupe = 0;
  std::array<std::string, NombreChampsICS> Textes;
  std::array<uint8_t, NombreChampsICS> Valides{};
  // The two dates as day numbers, 0 for a text that is not a date.
  TJour JourArrivee = 0;
  TJour JourDepart = 0;
  // The file's line the event starts on.
  int32_t LigneFichier = 0;
  // When a name had to be changed to fit the code page: what it was (UTF-8).
  std::string Transcription;
  // Why the import could not make its sale (DICS_NumeroVenteEpuise or
  // DICS_VenteRefusee), 0 when it was not refused: kept by the diagnostics
  // that follow.
  uint8_t Refus = 0;

  const std::string& Texte(TChampICS Champ) const { return Textes[Champ]; }
  bool EstValide(TChampICS Champ) const { return Valides[Champ] != 0; }

  // Column 0 always; 1 a date not before the base's first day; 2 a date; 3
  // and 5 a text that is not empty; 4 the name of a unit.
  bool ValiderChamp(uint8_t Colonne, const std::string& Texte) const;
  // The text stored when ValiderChamp accepts it (with its flag set), else
  // only the flag cleared. The event keeps its place in its table's order.
  void FixerChamp(uint8_t Colonne, const std::string& Texte);
  // Visible when its arrival lies in the working period and its status is
  // kept by the presence filters (CONFIRMED, TENTATIVE or none).
  void AppliquerFiltre();
  // Whether the filters keep it.
  bool Retenu() const;
  // Its own code (1 to 7, 9, or 0; its refusal when nothing else holds it
  // back), stored and answered.
  uint8_t Diagnostiquer();
  // The diagnostic's text, with the note of a changed name.
  std::string TexteDiagnostic() const;
  // The code's text alone.
  std::string TexteCode() const;

  TTableImportICS* Table() const;
  TKOVABase* Base() const;

private:
  friend class TTableImportICS;
  // Stores the text as read, with its flag when accepted (never cleared).
  void Lire(uint8_t Colonne, std::string Texte);
  void FixerJour(uint8_t Colonne);
};

class TTableImportICS : public TTableArticle {
public:
  explicit TTableImportICS(TKOVABase* ABase);

  TKOVABase* Base;
  bool AvecConfirme = true;
  bool AvecNonConfirme = true;

  TImportICS* Evenement(int Position) const { return static_cast<TImportICS*>(Article(Position, 0, false)); }
  TImportICS* EvenementSelectionne(int I) const { return static_cast<TImportICS*>(ArticleSelectionne(I)); }
  // Either filter off turns the other one on.
  void SetAvecConfirme(bool Valeur);
  void SetAvecNonConfirme(bool Valeur);
  // The filter on every event; the order sorted once.
  void AppliquerFiltre();
  // FixerChamp of each event with its text, the order sorted once after
  // them instead of each event re-placed.
  void FixerChamps(uint8_t Colonne, const std::vector<std::pair<TImportICS*, const std::string*>>& Textes);
  // Each event's own code in sort order; an event left at 0 takes 8 when
  // another event books the same unit name on one of its nights.
  void Diagnostiquer();
  bool EnConflit(const TImportICS& A, const TImportICS& B) const;
  // The events in sort order, copied (the caller may delete some).
  std::vector<TImportICS*> EvenementsTries() const;
  // The table emptied, then filled with the events of a file's bytes,
  // each filtered. Each content line is read by its property name (without
  // regard to case): the properties of a component nested in an event (a
  // reminder) are not the event's, and the others than the six read are
  // ignored, and so is a line without a colon. An event ends on its DTEND,
  // else its start plus its DURATION, else its start alone (a day: one
  // night; an instant: none). An event whose days cannot be read is kept
  // with code 9; only when no event of the file can be read is the table
  // left empty and the answer the message naming the first of them; else
  // the answer is empty. Names lose their leading and trailing blanks.
  std::string LireTexteICS(std::string_view Contenu);
};

// LireTexteICS on the file's bytes; False (the table emptied) when the file
// cannot be opened, or when it cannot be read, which is then said.
bool LireFichierICS(TTableImportICS& Table, const std::string& Chemin);

// What the import dialog works on, without its widgets.
class TDonneesImportICS {
public:
  TDonneesImportICS(TTableImportICS& ATable, TTableInt& AVentesCreees);

  TTableImportICS& Table;
  TTableInt& VentesCreees;
  bool ToutImporter = true;  // else the selected events
  int NombreImportes = 0;
  int NombreCandidats = 0;
  // The unit names that name no unit, each once, and the units the user
  // maps them to.
  TTableCorrespondance Correspondances;
  // The known-guest question: among guests of the same name, the one meant,
  // nullptr when none (the main window's question); none asked when unset.
  std::function<THote*(const std::string& Nom)> ConfirmerHoteExistant;

  // Runs of consecutive events (sort order) with the same guest name,
  // arrival and departure texts numbered 1, 2, ...
  void Grouper();
  // One entry for each unit name that names no unit, the empty one
  // included.
  void PreparerCorrespondances();
  // Every event whose unit name is a mapped value takes the mapped unit,
  // in one pass; the table is diagnosed again.
  void AppliquerCorrespondances();
  // "Importer" may be clicked.
  bool PeutImporter() const;
  // The chosen valid events imported and taken out of the table; one whose
  // sale could not be made stays, its reason as its diagnostic. Bilan
  // tells what became of each event chosen (its line the file's line it
  // starts on): a sale made, or reported with its reason (held back by its
  // diagnostic, refused, or a group's further event).
  void Importer();
  TBilanImport Bilan;
  // The event's guest, sale and stay, made; a group's further event joins
  // the sale of its first, makes nothing and is reported; refused, with
  // the reason in the event's Refus and Diagnostic, when its sale or stay
  // could not be made.
  TIssueLigne ImporterEvenement(TImportICS& Evenement);

private:
  int32_t DernierGroupe = -1;
  int32_t LigneGroupe = 0;  // the line of the group's event whose sale was made
  // While Importer runs: the guests by name, which each event looks up
  // instead of walking the guests of its name; nullptr otherwise.
  TNomsHotes* NomsHotes = nullptr;
};

#pragma once
// Stays written to a calendar file (.ics), without a display: the preview
// rows of the stays arriving in the working period (TTableAffSejourICS),
// the properties the current export model keeps, and the file itself, one
// VCALENDAR with one VEVENT per stay (TSejour::EcrireVEvent). The export
// dialog (TFicheExportIcs) is a thin widget over TDonneesExportIcs.
//
// Texts are Windows-1252 bytes as the model keeps them; the file is written
// in UTF-8, its texts escaped and its long lines folded (LigneICS.h).

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/Sejour.h"

class TFlux;
class TKOVABase;
class TSejour;

// The nine properties an export model switches, numbered as the model's
// switches (TModeleExportICS::Option).
enum TProprieteICS : uint8_t {
  PICS_DTSTART = 1,
  PICS_DTEND,
  PICS_DESCRIPTION,
  PICS_LOCATION,
  PICS_SEQUENCE,
  PICS_SUMMARY,
  PICS_STATUS,
  PICS_TRANSP,
  PICS_UID,
};

// True when the base's export models have no selection, else the switch of
// the first selected model.
bool AvecProprieteICS(const TKOVABase& Base, TProprieteICS Propriete);

// The calendar's head (eight lines, the name escaped as a text value) and
// tail. False after a write error, shown as "Ecriture du fichier
// impossible !". Without Publication the head has no METHOD line: a plain
// calendar, which needs no organizer where a published one names one in
// each event.
bool EcrireEnteteICS(TFlux& Flux, const std::string& NomCalendrier, bool Publication = true);
bool EcrireFinICS(TFlux& Flux);

// --- the preview -----------------------------------------------------------------------------------

// One exported stay.
class TAffSejourICS : public TKOVAArticle {
public:
  explicit TAffSejourICS(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}

  static constexpr size_t LongueurDescription = 255;
  static constexpr size_t LongueurCle = 80;

  TSejour* Sejour = nullptr;  // not owned
  int32_t Couleur = 0;
  TJour Arrivee = 0;  // the first night
  TJour Depart = 0;   // the last night + 1
  std::string TexteArrivee;
  std::string TexteDepart;
  std::string NomHote;
  std::string NomHebergement;
  uint8_t Confirme = 0;
  std::string Description;  // persons and the sale's note
  int32_t IdSejour = 0;
  int32_t Sequence = 1;
  std::string Cle1;
  std::string Cle2;

  // The two sort keys for a preview column (0 to 9).
  void CalculerCles(int Colonne);
};

class TTableAffSejourICS : public TTableArticle {
public:
  explicit TTableAffSejourICS(TKOVABase* ABase);

  TKOVABase* Base;
  bool AvecConfirme = true;
  bool AvecNonConfirme = true;
  bool AvecNomHote = true;
  bool AvecNomHebergement = true;
  int ColonneTri = 1;

  TAffSejourICS* Ligne(int Position) const { return static_cast<TAffSejourICS*>(Article(Position, 0, false)); }
  TAffSejourICS* LigneSelectionnee(int I) const { return static_cast<TAffSejourICS*>(ArticleSelectionne(I)); }
  // The rows in the order they were built (first-night order).
  TAffSejourICS* LigneConstruite(int I) const { return static_cast<TAffSejourICS*>(ArticleParPosition(I)); }

  // The stays of their sale's current invoice whose first night lies in the
  // working period, as the presence filters keep them.
  void Remplir();
  // Either filter off turns the other one on.
  void SetAvecConfirme(bool Valeur);
  void SetAvecNonConfirme(bool Valeur);
  // Every row's keys computed again when the column changes.
  void SetColonneTri(int Colonne);
};

// --- the export ------------------------------------------------------------------------------------

class TDonneesExportIcs {
public:
  explicit TDonneesExportIcs(TKOVABase* ABase);

  TKOVABase* Base;
  TTableAffSejourICS Lignes;
  bool ToutExporter = true;  // else the selected rows

  bool AvecPropriete(TProprieteICS Propriete) const;
  // "Exporter" may be clicked.
  bool PeutExporter() const;
  // The rows written: all in building order, or the selected ones in the
  // order of the selection.
  std::vector<TAffSejourICS*> LignesAExporter() const;
  // The head, the events (the first one that fails ends them) and the tail
  // into the stream; False when a write failed.
  bool EcrireCalendrier(TFlux& Flux) const;
  // What each event of the file carries besides the stay: the export's
  // instant (UTC), the file's identifier after the UIDs, the organizer.
  TSejour::TEnveloppeVEvent Enveloppe() const;
  // The calendar's name: the establishment's name of the letterhead, else
  // the data file's name without its ".kov".
  std::string NomCalendrier() const;
  // The file: an existing one is deleted only after "Souhaitez vous
  // vraiment supprimer <nom>?" is answered Oui (Non leaves it untouched);
  // False when nothing or not everything was written.
  bool EcrireFichier(const std::string& Chemin) const;
};

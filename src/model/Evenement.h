#pragma once
// Agenda events: the establishment's own appointments and reminders, once
// or recurring, that the agenda and the planning show on the days they fall
// on. A suspended event stays stored and is shown nowhere.
//
// HOW THE OCCURRENCES FOLLOW FROM THE EVENT
//   the first occurrence is the event's date;
//   weekly: every 7 days from it;
//   monthly, quarterly, half-yearly, yearly: every 1, 3, 6 or 12 months, on
//   the day of month of the event's date, lowered to the month's last day in
//   shorter months (31 January monthly: 28 or 29 February, then 31 March);
//   no occurrence after the first lies past the base's last day.

#include <cstddef>
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"

class TEvenement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 266;
  static constexpr size_t LongueurTexte = 255;

  enum : uint8_t { Ponctuel, Hebdomadaire, Mensuelle, Trimestriel, Semestriel, Annuel };

  uint8_t Recurrence = Ponctuel;
  TJour Date = 0;        // the first occurrence
  std::string Texte;     // string[255], written through SetTexte
  uint8_t Suspendu = 0;  // 1: stored, shown nowhere

  // Id, recurrence, date, text, suspended (266 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Octet(Recurrence);
    v.Int32(Date);
    v.Chaine(Texte, 255);
    v.Octet(Suspendu);
  }

  // The occurrence after the occurrence Jour; 0 when the event does not
  // recur (or its recurrence is unknown), or when that occurrence lies past
  // the base's last day.
  TJour ProchaineOccurrence(TJour Jour) const;
  // True when an occurrence falls on the day.
  bool TombeLe(TJour Jour) const;
  // The text as typed, taken whole: one over 255 characters is refused in
  // the box (false), the old one kept.
  bool SetTexte(const std::string& Valeur);

private:
  // The months between two occurrences; 0 when not a monthly kind.
  int PasMois() const;
  // The base's last day, or the greatest day outside a base.
  TJour DernierJourPossible() const;
};

// Index 0: date, then recurrence (equal keys allowed).
class TTableEvenement : public TTableArticle {
public:
  static constexpr int IndexDate = 0;

  explicit TTableEvenement(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TEvenement* EvenementSelonIndex(int I) const { return static_cast<TEvenement*>(Article(I, IndexDate, false)); }
  TEvenement* EvenementSelectionne(int I) const { return static_cast<TEvenement*>(ArticleSelectionne(I)); }
  TEvenement* ChercherParId(int32_t Id) const { return static_cast<TEvenement*>(ArticleParId(Id)); }
  TEvenement* EvenementPosition(int I) const { return static_cast<TEvenement*>(ArticleParPosition(I)); }

  // A new event with these values, added with a new Id; nullptr, nothing
  // added, when the text passes 255 characters (told in the box).
  TEvenement* AjouterEvenement(TJour Date, uint8_t Recurrence, const std::string& Texte, uint8_t Suspendu);
  // Deletes and frees the event; the variable ends nullptr.
  void SupprimerEvenement(TEvenement*& Evenement);

  // True when today a stay of its sale's current invoice arrives (first
  // night today) or leaves (last night yesterday), or an event of the open
  // base that is not suspended falls today.
  bool AgendaDuJourNonVide() const;
};

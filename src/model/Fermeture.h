#pragma once
// Closures: ranges of days on which the establishment is closed. The
// planning shows them, a unit counts as free over a range only when no
// closure lies in it, and a range cannot be closed while a stay begins or a
// service is booked in it. Closures never overlap and never touch: every run
// of consecutive closed days is exactly one closure, so after a change the
// closure that covers a day may be another record (find it again with
// FermetureDuJour).

#include <cstdint>
#include <functional>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"
#include "model/Plages.h"

class TFermeture : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 12;

  TJour PremierJour = 0;  // included
  TJour DernierJour = 0;  // included

  // Id, first day, last day (12 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(PremierJour);
    v.Int32(DernierJour);
  }
  bool Contient(TJour Jour) const { return PremierJour <= Jour && Jour <= DernierJour; }
};

// Index 0: first day, Id; index 1: last day, Id (equal keys refused).
class TTableFermeture : public TTableArticle {
public:
  static constexpr int IndexPremierJour = 0;
  static constexpr int IndexDernierJour = 1;

  explicit TTableFermeture(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // The closure that holds the day, nullptr when none.
  TFermeture* FermetureDuJour(TJour Jour) const;
  TFermeture* FermetureSelonIndex(int I) const { return static_cast<TFermeture*>(Article(I, IndexPremierJour, false)); }
  TFermeture* FermetureSelectionnee(int I) const { return static_cast<TFermeture*>(ArticleSelectionne(I)); }
  TFermeture* FermeturePosition(int I) const { return static_cast<TFermeture*>(ArticleParPosition(I)); }

  // Closes the days from the smaller to the larger of the two: refused
  // (False, nothing changed) when a stay of its sale's current invoice
  // begins, or a service booking starts, on one of them.
  bool AjouterFermeture(TJour Jour1, TJour Jour2);
  // Opens the days from the smaller to the larger (days not closed stay so).
  void RetirerFermeture(TJour Jour1, TJour Jour2);
  // Opens the range when Jour1 is closed (True), else closes it.
  bool BasculerFermeture(TJour Jour1, TJour Jour2);
  void SupprimerSelection();

  // The closures that meet [De, A] in date order until the callback answers
  // True.
  bool PourChaqueFermeture(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The same, Fonction(first day, last day) for each.
  bool PourChaqueFermeture(TJour De, TJour A, const std::function<bool(TJour Premier, TJour Dernier)>& Fonction) const;
  int32_t NombreJoursFermes(TJour De, TJour A) const;
  bool FermeturePendant(TJour De, TJour A) const;
  // True when a stay begins or a booking starts on a day of [De, A]: the
  // days cannot be closed.
  bool Occupee(TJour De, TJour A) const;

  // Moves one end of a closure (the days gained are closed, the days lost
  // opened). False when the closure is nullptr, when the day is its current
  // end, or when the days to close were refused (a stay begins or a booking
  // lies there; the closure is then unchanged).
  bool SetPremierJour(TFermeture* Fermeture, TJour Jour);
  bool SetDernierJour(TFermeture* Fermeture, TJour Jour);

private:
  using TPlagesFermeture = TPlages<TFermeture, &TFermeture::PremierJour, &TFermeture::DernierJour>;
  TPlagesFermeture Plages() const { return TPlagesFermeture(const_cast<TTableFermeture&>(*this)); }
};

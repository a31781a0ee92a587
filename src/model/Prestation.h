#pragma once
// Services: what the establishment sells by appointment (a massage, a guided
// tour, a table), each with the opening slots of its planning day, a step
// for its appointments, a colour, its unavailability and dated tariffs.
//
// SERVICE TIME
// Time is counted in 5-minute slots, 288 a day, numbered from midnight of
// the base's first day (TKOVABase::PremierJour): slot s is day
// PremierJour + s div 288, at (s mod 288) x 5 minutes. A booking (a record
// of TTableSupplementPrestation, SupplementRessource.h) holds its first slot
// and its number of slots. The free-slot questions are asked of a service
// (CreneauLibre, CreneauxLibres, CreneauxLibresVeille, ...); the bookings of
// a day or of a range of days are walked on the bookings table.
//
// Services are also sold in service packages (ForfaitPrestation.h); each
// service keeps the Ids of the packages that offer it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"
#include "model/Plages.h"

class TKOVABase;
class TTarifCompose;
class TForfaitPrestation;

// --- slots ---------------------------------------------------------------------------------

inline constexpr int32_t CreneauxParJour = 288;
inline constexpr int32_t MinutesParCreneau = 5;

// The day of a slot, and its place in that day (0 to 287), the slots being
// counted from midnight of PremierJour (a slot before 0 lies before that
// day).
TJour JourDuCreneau(TJour PremierJour, int64_t Creneau);
int32_t CreneauDansJour(int64_t Creneau);
// The first slot of a day: 0 for PremierJour and every earlier day (held at
// the int32 limit for a day too far away).
int32_t CreneauDuJour(TJour PremierJour, TJour Jour);

// --- unavailability of a service ----------------------------------------------------------

// Slots Premier to Dernier (both included) on which the service cannot be
// booked.
class TIndisponibilitePrestation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 12;

  int32_t PremierCreneau = 0;
  int32_t DernierCreneau = 0;

  // Id, first slot, last slot (12 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(PremierCreneau);
    v.Int32(DernierCreneau);
  }
  bool Contient(int32_t Creneau) const { return PremierCreneau <= Creneau && Creneau <= DernierCreneau; }
};

// A service's unavailability, owned by the service. Index 0: the first
// slot, equal keys refused. The periods never overlap and never touch.
class TTableIndisponibilitePrestation : public TTableArticle {
public:
  explicit TTableIndisponibilitePrestation(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  // A period whose first slot is already used is left out (no error).
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TIndisponibilitePrestation* IndisponibiliteSelonIndex(int I) const {
    return static_cast<TIndisponibilitePrestation*>(Article(I, 0, false));
  }
  // The period that holds the slot, nullptr when none.
  TIndisponibilitePrestation* IndisponibiliteDuCreneau(int32_t Creneau) const;
  // The periods that meet [De, A], in first-slot order, until the callback
  // answers True.
  bool PourChaqueIndisponibilite(int32_t De, int32_t A, void* Param, TFonctionParcours Fonction,
                                 void* Contexte = nullptr) const;
  // The slots De to A (either order) made unavailable, joining the periods
  // they touch or overlap into one; or made available again.
  void Bloquer(int32_t De, int32_t A);
  void Liberer(int32_t De, int32_t A);

private:
  using TPlagesPrestation = TPlages<TIndisponibilitePrestation, &TIndisponibilitePrestation::PremierCreneau,
                                    &TIndisponibilitePrestation::DernierCreneau>;
  TPlagesPrestation Plages() const { return TPlagesPrestation(const_cast<TTableIndisponibilitePrestation&>(*this)); }
};

// --- services ---------------------------------------------------------------------------------

class TPrestation : public TKOVAArticle {
public:
  explicit TPrestation(TComposant* AOwner = nullptr);
  ~TPrestation() override;

  static constexpr int TailleEnregistrementFixe = 75;  // before the two lists
  static constexpr size_t LongueurNom = 50;
  static constexpr const char* ErreurLecture = "WinPrestation : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinPrestation : Erreur d'écriture";

  // The appointment step: 0 = 5 minutes, 1 = 10, 2 = 15, 3 = 30
  // (PasHoraires, Calendrier.h).
  static constexpr uint8_t Pas5 = 0, Pas10 = 1, Pas15 = 2, Pas30 = 3;

  std::string Nom;  // unique in the table without regard to case
  TOctetsLus OctetsLus;
  uint8_t Pas = Pas30;
  int32_t PremierCreneau = 96;   // first slot of the day shown (08h00)
  int32_t DernierCreneau = 203;  // last slot of the day shown (16h55: the day ends at 17h00)
  int32_t Couleur = 0x000080FF;  // 0x00BBGGRR, orange
  // Seven flags stored with the service; the first six say on which days
  // the service is offered (AuMoinsUnJour).
  std::array<uint8_t, 7> Drapeaux{1, 1, 1, 1, 1, 1, 1};
  std::unique_ptr<TTableIndisponibilitePrestation> Indisponibilites;
  // The Ids of the service packages that offer the service (unsorted,
  // duplicates refused).
  TTableInt Forfaits{false, nullptr};

  // The stored form: a 75-byte record (Id, last slot, first slot, step,
  // name, colour, flags), then the unavailability table's stream, then the
  // package list (count, Ids). A stream error in the record or the list
  // raises "WinPrestation : ...", in the periods "WinIndisponibilitePrestation
  // : ...".
  template <class V>
  void Champs(V& v) {
    try {
      v.Int32(Id);
      v.Int32(DernierCreneau);
      v.Int32(PremierCreneau);
      v.Octet(Pas);
      OctetsLus.Chaine(v, 0, Nom, LongueurNom);
      v.Int32(Couleur);
      v.Octets(Drapeaux);
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(V::Lecture ? ErreurLecture : ErreurEcriture);
    }
    v.Variable(TTableImbriquee{*Indisponibilites});
    v.Variable(TListeEntiers{Forfaits});
  }
  // 75 + the unavailability stream + the package list.
  int64_t TailleEnregistrement() const;

  TKOVABase* Base() const;

  // --- tariff ---
  // The service tariff valid on the day; nullptr without base or tariff.
  TTarifCompose* Tarif(TJour Jour) const;
  // Its price VAT included and the VAT it holds; 0 without tariff.
  int32_t PrixTTC(TJour Jour) const;
  int32_t MontantTVA(TJour Jour) const;

  // --- name, step, days ---
  // Refused, nothing changed, for a name over 50 characters (told in the
  // box: RefusDit) or, in a table, one another service has (without regard
  // to case).
  TEcritureTexte Renommer(const std::string& Nom);
  // Sets the step (the step index of the table is not re-sorted).
  void SetPas(uint8_t Valeur) { Pas = Valeur; }
  // The minutes of the step (30 for a step beyond 3).
  int32_t MinutesPas() const;
  // True when one of the first six flags is set.
  bool AuMoinsUnJour() const;

  // --- packages ---
  bool OffreForfait(const TForfaitPrestation* Forfait) const;
  bool AjouterForfait(const TForfaitPrestation* Forfait);
  bool RetirerForfait(const TForfaitPrestation* Forfait);
  // Fonction(Sender, package, Param) for each package of the list that
  // exists, in list order, until it answers True; False outside a base.
  bool PourChaqueForfait(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;

  // --- free slots (bookings of every service count) ---
  // True when no booking that starts on the slot's day covers the slot.
  bool CreneauLibre(int32_t Creneau) const;
  // Every slot from De to A free (True when A < De).
  bool CreneauxLibres(int32_t De, int32_t A) const;
  // The same range one day earlier (False for a start on the base's first
  // day) or one day later; True outside a base.
  bool CreneauxLibresVeille(int32_t Debut, int32_t Duree) const;
  bool CreneauxLibresLendemain(int32_t Debut, int32_t Duree) const;

  // --- unavailability ---
  // The periods that meet the day, in first-slot order.
  bool PourChaqueIndisponibilite(TJour Jour, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // When no period holds De, the slots De to A become unavailable (joining
  // the periods they touch); otherwise they become available again.
  void BasculerIndisponibilite(int32_t De, int32_t A);
};

// Index 0: the name without regard to case, equal names refused; index 1:
// the step, coarsest first, equal keys allowed.
class TTablePrestation : public TTableArticle {
public:
  static constexpr int IndexNom = 0;
  static constexpr int IndexPas = 1;

  explicit TTablePrestation(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  // False while an invoice service line bills the service.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TPrestation* PrestationParId(int32_t Id) const { return static_cast<TPrestation*>(ArticleParId(Id)); }
  TPrestation* PrestationPosition(int I) const { return static_cast<TPrestation*>(ArticleParPosition(I)); }
  TPrestation* PrestationParNom(int I) const { return static_cast<TPrestation*>(Article(I, IndexNom, false)); }
  TPrestation* PrestationParPas(int I) const { return static_cast<TPrestation*>(Article(I, IndexPas, false)); }
  // nullptr when I is not below the selection count.
  TPrestation* PrestationSelectionnee(int I) const;
  // The position of the service in name order, -1 when it is not there.
  int PositionNom(const TPrestation* Prestation) const;
  // Every name in name order, the first one chosen.
  void RemplirCombo(TListeCombo& Combo) const;

  // --- the columns of the service planning ---
  // The smallest first slot (287 without service), the greatest last slot
  // (0 without service), the finest step of all services, and the number of
  // columns of that step over the day (0 when the first slot is not before
  // the last).
  int32_t PremierCreneau() const;
  int32_t DernierCreneau() const;
  uint8_t PasLePlusFin() const;
  int32_t NombreCreneauxJour() const;

  // --- changes ---
  // A service with the defaults, with its tariff from the base's first day;
  // nullptr when an unnamed service exists.
  TPrestation* NouvellePrestation();
  // False while an invoice line bills it; else its tariffs go and it is
  // deleted.
  bool SupprimerPrestation(TPrestation*& Prestation);
  void AjouterForfaitPartout(const TForfaitPrestation* Forfait);
  void RetirerForfaitPartout(int32_t IdForfait);
};

#pragma once
// Stays: one accommodation unit booked for a run of consecutive nights,
// inside one invoice of a sale. A stay records its first and last night,
// its persons (adults, children, persons staying free: the counts a new
// night receives; the persons night by night are in OccupationSejour.h),
// the arrival hour, what is charged, its discounts, partner rates and the
// parts settled by a gift-box voucher.
//
// A stay belongs to exactly one invoice. When a validated invoice has to
// change, the sale issues a new one and copies every stay onto it
// (CopierSejour): the old invoice keeps its own stays. So the same nights of
// a unit may be held by several stays, of which only the one on its sale's
// current invoice counts (EstDansFactureVente).
//
// HOW TO ASK WHETHER A UNIT IS FREE
// ---------------------------------
//   - a unit over nights De to A, stays and unavailability together:
//     THebergement::EstLibre(De, A); the stays alone: THebergement::SansSejour
//     or TTableSejour::HebergementOccupe (IdHebergement, De, A);
//   - every unit free over De to A (none when a closure lies there):
//     TTableHebergement::PourChaqueHebergementLibre;
//   - the stays of a unit over De to A (the planning's rows):
//     TTableSejour::PourChaqueSejourHebergement, in first-night order.
// Only stays of their sale's current invoice make a unit busy. None of these
// walks the stays of the base: the table keeps an index by unit and first
// night (IndexHebergementNuit) and, per unit, the length of its longest
// stay, so the stays that may overlap [De, A] are those of the unit whose
// first night lies in [De - that length, A]: a few halving searches and the
// stays of the run.
//
// The nights and the unit of a stay change only through the table
// (CreerSejour, CopierSejour, ChangerPremiereNuit, ChangerDerniereNuit,
// DeplacerSejour, ChangerHebergement) or the stay's raw setters (SetNuits,
// SetIdHebergement): they keep the indexes and the longest lengths right.
// Every field that enters a price is private: its writers move the stamp
// of the stay's invoice (PrixFacture.h).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"
#include "model/OccupationSejour.h"

class TFlux;
class THebergement;
class THote;
class TVente;
class TKOVABase;
class TTableSejour;
class TTarifParPersonne;
struct TPrixSejour;

// The class library's value for "no colour".
inline constexpr int32_t CouleurAucune = 536870911;

// The old occupancy block that files older than 5.1.4.0 keep after each stay
// record: read into the stays table's temporary old-occupancy table, then
// converted into occupancy records of the stay.
struct TBlocOccupationAncien {
  class TSejour& Sejour;
  void Lire(TLectureChamps& L);
  void Ecrire(TEcritureChamps&) const {}  // never written
  int64_t Taille() const { return 8; }    // an empty block: the smallest
};

class TSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 76;

  // Not priced: written as they stand.
  int32_t IndexHeureArrivee = 28;  // in the list of arrival hours (half hours)
  // The day the stay was booked: today for a stay made by the table
  // (CreerSejour, CopierSejour).
  TJour DateReservation = 0;
  uint8_t Confirme = 0;
  uint8_t TaxePointee = 0;
  // In memory only: the sale Id that files older than 5.0.0.0 hold in place
  // of the invoice Id (0 otherwise), for the upgrade that links the stays
  // to their sale's new invoice.
  int32_t IdVenteAvant50 = 0;

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  int32_t IdFacture() const { return FIdFacture; }
  int32_t IdHebergement() const { return FIdHebergement; }  // 0: none
  TJour PremiereNuit() const { return FPremiereNuit; }
  TJour DerniereNuit() const { return FDerniereNuit; }  // the departure day is DerniereNuit + 1
  // The counts a new night receives (the nights' own are in OccupationSejour.h).
  int32_t NbAdultes() const { return FNbAdultes; }
  int32_t NbEnfants() const { return FNbEnfants; }
  int32_t NbOfferts() const { return FNbOfferts; }
  uint8_t HebergementFacture() const { return FHebergementFacture; }
  uint8_t LitSuppFacture() const { return FLitSuppFacture; }
  int32_t MontantRemiseHebergement() const { return FMontantRemiseHebergement; }    // hundredths
  int32_t TauxRemiseHebergement() const { return FTauxRemiseHebergement; }          // hundredths of a percent
  int32_t MontantRemiseLitSupp() const { return FMontantRemiseLitSupp; }            // hundredths
  int32_t TauxRemiseLitSupp() const { return FTauxRemiseLitSupp; }                  // hundredths of a percent
  int32_t TauxPartenaireHebergement() const { return FTauxPartenaireHebergement; }  // hundredths of a percent, -1 none
  int32_t TauxPartenaireLitSupp() const { return FTauxPartenaireLitSupp; }          // hundredths of a percent, -1 none
  int32_t RegleHebergement() const { return FRegleHebergement; }  // settled by a voucher, hundredths
  int32_t RegleLitSupp() const { return FRegleLitSupp; }          // settled by a voucher, hundredths

  // The priced fields written as they are given, with no rule of the model
  // applied (a stay being made, a record repaired); each moves the stamp of
  // the stay's invoice (of both invoices for SetIdFacture). On a stay its
  // table holds, the invoice, unit and nights are re-keyed in the indexes;
  // no occupancy, tax line or fee follows them (the table's CreerSejour,
  // ChangerPremiereNuit, DeplacerSejour, ChangerHebergement do that). The
  // counts are the stay's own, its nights keep theirs (the table's
  // SetNbAdultes and SetNbEnfants change both). The edits of the billing
  // page are the Fixer..., Appliquer... and Activer... functions below.
  void SetIdFacture(int32_t Id);
  void SetIdHebergement(int32_t Id);
  void SetNuits(TJour Premiere, TJour Derniere);
  void SetNbAdultes(int32_t N);
  void SetNbEnfants(int32_t N);
  void SetNbOfferts(int32_t N);
  void SetHebergementFacture(uint8_t Facture);
  void SetLitSuppFacture(uint8_t Facture);
  void SetMontantRemiseHebergement(int32_t Montant);
  void SetTauxRemiseHebergement(int32_t Taux);
  void SetMontantRemiseLitSupp(int32_t Montant);
  void SetTauxRemiseLitSupp(int32_t Taux);
  void SetRegleHebergement(int32_t Montant);
  void SetRegleLitSupp(int32_t Montant);

  // The stored record, 76 bytes; files older than 5.1.4.0 follow it with
  // the stay's old occupancy block, and files older than 5.0.0.0 hold the
  // sale Id at offset 4 and 0 for "no partner rate".
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    if (v.EstVersionAnterieure(5, 0, 0, 0))
      v.Int32(IdVenteAvant50);
    else
      v.Int32(FIdFacture);
    v.Int32(FIdHebergement);
    v.Int32(FPremiereNuit);
    v.Int32(FDerniereNuit);
    v.Int32(IndexHeureArrivee);
    v.Int32(FNbAdultes);
    v.Int32(FNbEnfants);
    v.Int32(FNbOfferts);
    v.Int32(DateReservation);
    v.Octet(Confirme);
    v.Octet(FHebergementFacture);
    v.Octet(FLitSuppFacture);
    v.Octet(TaxePointee);
    v.Int32(FMontantRemiseHebergement);
    v.Int32(FTauxRemiseHebergement);
    v.Int32(FMontantRemiseLitSupp);
    v.Int32(FTauxRemiseLitSupp);
    v.Int32(FTauxPartenaireHebergement);
    v.Int32(FTauxPartenaireLitSupp);
    v.Int32(FRegleHebergement);
    v.Int32(FRegleLitSupp);
    if constexpr (V::Lecture) {
      if (v.EstVersionAnterieure(5, 0, 0, 0)) {
        if (FTauxPartenaireHebergement == 0) FTauxPartenaireHebergement = -1;
        if (FTauxPartenaireLitSupp == 0) FTauxPartenaireLitSupp = -1;
      }
    }
    if (v.EstVersionAnterieure(5, 1, 4, 0)) v.Variable(TBlocOccupationAncien{*this});
  }

  TKOVABase* Base() const;
  TTableSejour* Table() const;

  // --- links and labels ---
  THebergement* Hebergement() const;
  std::string NomHebergement() const;  // empty without unit
  bool AvecCompteur() const;           // the unit's meters flag
  TVente* Vente() const;               // the invoice's sale, nullptr when none
  int32_t IdVente() const;             // 0 without sale
  bool FactureValidee() const;
  THote* Hote() const;  // the sale's guest
  // The guest's display name (name, space, first-name initial and "."),
  // empty without guest.
  std::string NomHote() const;
  std::string OrigineHote() const;
  std::string PaysHote() const;
  // The sale's colour when it has one, else the unit's, else CouleurAucune.
  int32_t Couleur() const;
  int NombreIconesVente() const;
  int32_t IconeVente(int I) const;  // -1 without sale
  std::string TexteObservationVente(int I) const;
  bool EstDansFactureVente() const;
  bool EstDansForfait() const;
  bool PourChaqueForfait(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool AForfait(int32_t IdForfait) const;
  bool PourChaqueCompteur(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueTaxe(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool AvecTaxeSejourFacturee() const;
  int32_t MontantTaxeSejour() const;
  void SupprimerTaxesJour(TJour Jour);

  // --- what hangs on the stay: tax lines, meter readings, booked packages ---
  // Deletes its tax lines (both kinds) of the nights in [De, A].
  void SupprimerLignesTaxe(TJour De, TJour A);
  // Renews its lines of the unit's percentage taxes, and of its flat-rate
  // taxes (one line per night and tax, with the night's adults for guest
  // status 1 and its children for status 2).
  void RenouvelerTaxesPourcentage();
  void RenouvelerTaxesForfaitaires();
  // Switches the charged flag of its lines of that tax.
  void BasculerLignesTaxe(int32_t IdTaxe);
  // The night's line of the unit's flat-rate tax for that guest status gets
  // N persons: created when missing and N > 0 (on a night the tax applies
  // to), deleted when N < 1.
  void FixerLigneTaxeStatut(int32_t IdStatut, TJour Jour, int32_t N);
  // Its flat-rate tax lines.
  void LignesTaxeForfaitaire(std::vector<TKOVAArticle*>& Lignes) const;
  // Copies the source stay's tax lines (with their charged flags), booked
  // packages and meter readings onto this stay.
  void CopierLiens(const TSejour& Source);
  // Deletes its tax lines, meter readings and booked packages.
  void SupprimerLiens();

  // --- nights and persons ---
  // Calls Fonction(night) for each night from De to A that lies in the
  // base's span (the days the model accepts), so that a stay of a damaged
  // file spread over billions of days is walked over the span only.
  template <class F>
  void PourChaqueNuit(int64_t De, int64_t A, F&& Fonction) const {
    BornerAuxJoursDeLaBase(De, A);
    for (int64_t j = De; j <= A; ++j) Fonction(static_cast<TJour>(j));
  }
  int32_t NbNuits() const { return static_cast<int32_t>(int64_t(FDerniereNuit) - FPremiereNuit + 1); }
  // For a stay that overlaps [De, A].
  int32_t NbNuitsEntre(TJour De, TJour A) const;
  int32_t NbAdultesJour(TJour Jour) const;
  int32_t NbEnfantsJour(TJour Jour) const;
  int32_t NbOffertsJour(TJour Jour) const;
  // Person-nights over the stay's nights inside [De, A], or all of them.
  int32_t NbAdultesEntre(TJour De, TJour A) const;
  int32_t NbEnfantsEntre(TJour De, TJour A) const;
  int32_t NbAdultesTotal() const { return NbAdultesEntre(FPremiereNuit, FDerniereNuit); }
  int32_t NbEnfantsTotal() const { return NbEnfantsEntre(FPremiereNuit, FDerniereNuit); }
  // One more (or one less) person staying free, on the stay and every night.
  void AjouterOffert();
  void RetirerOffert();
  // Whether the stay may gain the night before its first (or after its
  // last): inside the base's span, the unit free that night, no closure.
  bool PeutAvancerArrivee() const;
  bool PeutReculerDepart() const;
  // Whether it may lose its first (or last) night: it has more than one.
  bool PeutRetarderArrivee() const { return FPremiereNuit < FDerniereNuit; }
  bool PeutAvancerDepart() const { return FPremiereNuit < FDerniereNuit; }

  // --- pricing (SejourPrix.cpp) ---
  // Amounts in hundredths VAT included, rates in hundredths of a percent.
  // A stay booked in stay packages (EstDansForfait) takes its accommodation
  // amounts from its booked packages and has no extra beds of its own.
  // Partner share on the accommodation: one of the booked packages carries
  // a partner rate; else TauxPartenaireHebergement >= 0.
  bool AvecPartPartenaireHebergement() const;
  // Partner share on the extra beds: not in a package and
  // TauxPartenaireLitSupp >= 0.
  bool AvecPartPartenaireLitSupp() const;
  // The sale is prepaid to its partner (False without sale).
  bool VentePrepayee() const;
  // The day whose tariff prices the night: the first night when the base's
  // TarifDebutSejour is set, else the night itself.
  TJour JourTarif(TJour Nuit) const;
  // Adults + children of the night (those staying free are not counted).
  int32_t PersonnesNuit(TJour Nuit) const;

  // Accommodation.
  int32_t PrixNuit(TJour Nuit) const;
  int32_t MontantHebergement() const;
  int32_t MontantHebergementClient() const;
  int32_t RemiseHebergement() const;
  int32_t TauxRemiseEffectifHebergement() const;
  int32_t PartPartenaireHebergement() const;
  int32_t DeductionsHebergement() const;
  int32_t NetHebergement() const;
  int32_t NetPartenaireHebergement() const;
  int32_t DuHebergement() const;
  int32_t TVAHebergement() const;
  int32_t TVADuHebergement() const;
  int32_t TVANetPartenaireHebergement() const;
  int32_t HTHebergement() const;
  // What the guest owes carries its VAT: TVADuHebergement and
  // HTDuHebergement are 0 exactly when DuHebergement is 0 by its rule (the
  // partner collects a prepaid stay); the extra beds alike.
  int32_t HTDuHebergement() const;

  // Extra beds. The count of a night follows the night's own tariff; its
  // price the tariff day's.
  int32_t NbLitsSuppJour(TJour Nuit) const;
  int32_t NbLitsSupp() const;
  bool AvecLitsSupp() const;
  int32_t MontantLitSuppJour(TJour Nuit) const;
  int32_t MontantLitSupp() const;
  int32_t MontantLitSuppClient() const;
  int32_t RemiseLitSupp() const;
  int32_t TauxRemiseEffectifLitSupp() const;
  int32_t DeductionLitSupp() const;
  int32_t NetLitSupp() const;
  int32_t PartPartenaireLitSupp() const;
  int32_t NetPartenaireLitSupp() const;
  int32_t DuLitSupp() const;
  int32_t TVALitSupp() const;
  int32_t TVADuLitSupp() const;
  int32_t TVANetPartenaireLitSupp() const;
  int32_t HTLitSupp() const;
  // DuLitSupp - TVADuLitSupp, 0 whenever DuLitSupp is 0 by its rule.
  int32_t HTDuLitSupp() const;

  // Every part the invoice's totals take from the stay, in one walk of its
  // nights (PrixFacture.cpp).
  TPrixSejour CalculerPrix() const;

  // Totals.
  int32_t MontantForfait() const;
  int32_t MontantClient() const;
  int32_t NetTotal() const;
  int32_t MontantDu() const;
  int32_t TVADu() const;
  int32_t MontantCompteurs() const;

  // Discounts and partner rates (each keeps the settled amounts within what
  // is due).
  void FixerMontantRemiseHebergement(int32_t Montant);
  void FixerTauxRemiseHebergement(int32_t Taux);
  void FixerMontantRemiseLitSupp(int32_t Montant);
  void FixerTauxRemiseLitSupp(int32_t Taux);
  void EffacerRemises();
  void SetTauxPartenaireHebergement(int32_t Taux);
  void SetTauxPartenaireLitSupp(int32_t Taux);
  // The sale's partner product's rate of nights (kind 0) or extra beds
  // (kind 1) when Actif, none when not; the discounts cleared.
  void ActiverPartenaireHebergement(bool Actif);
  void ActiverPartenaireLitSupp(bool Actif);
  // The same as the billing page asks them: the partner pricing of the
  // nights (of the package relations for a stay in packages) or of the
  // extra beds switched on or off; a partner rate given (the discounts
  // cleared when it changes). A stay of a validated invoice is never
  // changed: they answer False (the edit goes to the stay's copy,
  // TVente::SejourModifiable).
  bool AppliquerPartenaireHebergement(bool Actif);
  bool AppliquerPartenaireLitSupp(bool Actif);
  // A rate past the whole is refused in its box (TauxPartenaireAccepte),
  // nothing written.
  bool FixerTauxPartenaireHebergement(int32_t Taux);
  bool FixerTauxPartenaireLitSupp(int32_t Taux);
  void AppliquerProduitPartenaire(const class TProduitPartenaire* Produit);
  // The extra-bed discount and partner rate reset (True) when the stay has
  // no unit, or when one of them is set while no night has an extra person.
  bool VerifierLitSupp();

  // Settled amounts (gift-box vouchers).
  bool FixerRegleHebergement(int32_t Montant);
  bool FixerRegleLitSupp(int32_t Montant);
  // Spreads an amount over what the stay owes (accommodation, then extra
  // beds; the booked packages in turn); Reste falls by what was taken.
  void RepartirRegle(int32_t& Reste);
  void EffacerRegles();
  // The settled accommodation: for a stay in packages, what its package
  // relations have settled (RegleHebergement stays 0 then).
  int32_t RegleHebergementForfaits() const;

  // Breakdowns into transient groups (Groupes.h). TarifsNuits hands each
  // night's active accommodation tariff to Fonction(Contexte, tariff,
  // Param) until it answers True.
  bool TarifsNuits(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  void AjouterGroupesTVA(class TTableGroupeTVA& Groupes) const;
  void AjouterGroupesTVAPartenaire(class TTableGroupeTVA& Groupes) const;
  void AjouterGroupesCompte(class TTableGroupeCompte& Groupes) const;
  // Its parts apart: the accommodation's groups (the nights' tariffs less
  // the discount, and less the partner's share when the partner collects)
  // and the extra beds' groups (the partner's rate when the partner
  // collects, else the discount rate); nothing for a stay in packages or
  // not charged.
  void RepartirHebergementParCompte(class TTableGroupeCompte& Groupes) const;
  void RepartirLitSuppParCompte(class TTableGroupeCompte& Groupes) const;
  // The same in an item's plain split.
  void RepartirHebergementParCompte(class TRepartitionCompte& Lignes) const;
  void RepartirLitSuppParCompte(class TRepartitionCompte& Lignes) const;

  // --- calendar ---
  // Writes one iCalendar event for the stay (BEGIN:VEVENT to END:VEVENT,
  // lines ended by CR LF, in UTF-8, text values escaped and long lines
  // folded); False on a write error of the stream (what was written stays).
  // With an envelope, as a calendar file published to other programs
  // needs it: DTSTAMP (the export's instant) after BEGIN, the dates marked
  // VALUE=DATE, the ORGANIZER line when one is given, and the UID made
  // unique beyond the file by the envelope's suffix.
  struct TEnveloppeVEvent {
    std::string Horodatage;    // yyyymmddThhmmssZ
    std::string Organisateur;  // the ORGANIZER line's parameters and value ("" for none)
    std::string SuffixeUID;    // after the stay's number
  };
  bool EcrireVEvent(TFlux& Flux, bool AvecDescription, bool AvecLieu, bool AvecSequence, bool AvecStatut,
                    bool AvecResume, bool ResumeAvecHote, bool ResumeAvecHebergement, bool AvecUID,
                    const TEnveloppeVEvent* Enveloppe = nullptr) const;

private:
  friend class TTableSejour;  // makes, copies, re-keys and checks the stays

  int32_t FIdFacture = 0;
  int32_t FIdHebergement = 0;
  TJour FPremiereNuit = 0;
  TJour FDerniereNuit = 0;
  int32_t FNbAdultes = 2;
  int32_t FNbEnfants = 0;
  int32_t FNbOfferts = 0;
  uint8_t FHebergementFacture = 1;
  uint8_t FLitSuppFacture = 1;
  int32_t FMontantRemiseHebergement = 0;
  int32_t FTauxRemiseHebergement = 0;
  int32_t FMontantRemiseLitSupp = 0;
  int32_t FTauxRemiseLitSupp = 0;
  int32_t FTauxPartenaireHebergement = -1;
  int32_t FTauxPartenaireLitSupp = -1;
  int32_t FRegleHebergement = 0;
  int32_t FRegleLitSupp = 0;

  // Unit and nights changed together, re-keyed when the table holds the stay.
  void ChangerPlace(int32_t IdHebergement, TJour Premiere, TJour Derniere);
  void BornerAuxJoursDeLaBase(int64_t& De, int64_t& A) const;
  int32_t SommeEntre(TJour De, TJour A, int Genre) const;
  bool PeutOccuper(int64_t Nuit) const;
};


// Five indexes of the stored model, each on one field, equal keys allowed
// (of equal keys the stay added last comes first), and one more for the
// free-unit tests:
class TTableSejour : public TTableArticle {
public:
  static constexpr int IndexVenteAvant50 = 0;     // upgrade of old files
  static constexpr int IndexFacture = 1;          // stays of an invoice
  static constexpr int IndexPremiereNuit = 2;     // arrivals, planning ranges, the stays list
  static constexpr int IndexDerniereNuit = 3;     // departures
  static constexpr int IndexHebergement = 4;      // stays of a unit
  static constexpr int IndexHebergementNuit = 5;  // unit, then first night

  explicit TTableSejour(TComposant* AOwner, bool Possede = true);
  ~TTableSejour() override;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  void Vider() override;

  // --- lookups ---
  TSejour* SejourPosition(int I) const { return static_cast<TSejour*>(ArticleParPosition(I)); }
  TSejour* ChercherParId(int32_t Id) const { return static_cast<TSejour*>(ArticleParId(Id)); }
  TSejour* SejourSelonIndex(int I) const { return static_cast<TSejour*>(Article(I, IndexPremiereNuit, false)); }
  TSejour* SejourSelectionne(int I) const { return static_cast<TSejour*>(ArticleSelectionne(I)); }

  // --- walks: Fonction(Contexte, stay, Param) until it answers True ---
  bool PourChaqueSejourFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);
  bool PourChaqueSejourVente4999(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);
  // Every stay of the unit, whatever its invoice.
  bool PourChaqueSejourHebergementTous(int32_t IdHebergement, void* Param, TFonctionParcours Fonction,
                                       void* Contexte = nullptr);
  // The stays of the unit whose nights overlap [De, A], whatever their
  // invoice, in first-night order.
  bool PourChaqueSejourHebergement(int32_t IdHebergement, TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                   void* Contexte = nullptr);
  // True when a stay of the unit on its sale's current invoice overlaps
  // [De, A]: what makes a unit busy.
  bool HebergementOccupe(int32_t IdHebergement, TJour De, TJour A) const;
  // The stays of their sale's current invoice whose first night lies in
  // [De, A], in first-night order.
  bool PourChaqueSejourEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);
  bool PourChaqueArrivee(TJour Jour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);
  // The stays of their sale's current invoice that leave on Jour (last
  // night Jour - 1).
  bool PourChaqueDepart(TJour Jour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);
  // The stays, of any invoice, whose first night lies in [De, A).
  int NombreArrivees(TJour De, TJour A) const;
  bool SelectionDansPeriode(TJour De, TJour A) const;
  // True when a stay neither in a stay package nor on a validated invoice
  // has a night whose adults + children are the level's persons.
  bool NiveauPersonnesUtilise(const TTarifParPersonne* Niveau) const;
  // The same for a number of persons.
  bool NuitAvecPersonnes(int32_t Personnes) const;
  // False when no stay has the Id; else True when its invoice is validated
  // or cannot be found.
  bool FactureValideeSejour(int32_t IdSejour) const;

  // --- creating, copying, deleting ---
  // A new stay of the invoice on the unit (nullptr: none) for those nights,
  // with its occupancy, the automatic fees and the tourist-tax lines;
  // nullptr when the table refuses it or the last night is before the
  // first.
  TSejour* CreerSejour(int32_t IdFacture, TJour PremiereNuit, TJour DerniereNuit, THebergement* Hebergement);
  // The stay copied onto another invoice, with its occupancy, tax lines,
  // booked packages and meter lines; the selection moves to the copy.
  TSejour* CopierSejour(int32_t IdFacture, TSejour* Sejour);
  bool SupprimerSejour(TSejour*& Sejour, bool RetirerRepas, bool RetirerSupplements);
  void SupprimerSelection(bool RetirerRepas, bool RetirerSupplements);
  void SupprimerSejoursFacture(int32_t IdFacture);
  // Upgrade of files older than 5.0.0.0: the sale's stays go to its invoice.
  void RelierFactures(int32_t IdVente, int32_t IdFacture);
  void CreerLignesTaxe(TSejour* Sejour);
  void BasculerTaxeFacturee(int32_t IdFacture, int32_t IdTaxe);
  // Renews the tax lines of the unit's stays that overlap [De, the base's
  // last day] (those of validated invoices stay as they are).
  void RecalculerTaxesHebergement(int32_t IdHebergement, TJour De);

  // --- pricing (SejourPrix.cpp) ---
  void AppliquerProduitPartenaireFacture(int32_t IdFacture, const class TProduitPartenaire* Produit);
  // The accommodation (or the extra beds) stops or starts being charged;
  // stopping clears the discounts, partner rates and settled amounts (and
  // for the accommodation the extra beds and the booked packages).
  void BasculerFacturation(TSejour* Sejour);
  void BasculerFacturationLitSupp(TSejour* Sejour);
  // Takes up to Reste back off the settled amounts of the invoice's stays
  // (accommodation, extra beds, booked packages); Reste falls by what was
  // taken.
  void ReduireRegles(int32_t IdFacture, int32_t& Reste);
  // The percentage tax of a night: min(ceiling, Trunc(night base x rate /
  // 10000)), the base being the night's accommodation and extra-bed price,
  // or for a stay in a package its amount shared over its nights; 0 when
  // the stay or the tax is missing.
  int32_t TaxePourcentageNuit(int32_t IdSejour, int32_t IdTaxe, TJour Nuit) const;
  // The last night on which a stay of a validated invoice was priced with
  // the tariff; its start day when none.
  TJour DernierJourTarifHebergement(const class TTarifCompose* Tarif) const;
  TJour DernierJourTarifLitSupp(const class TTarifCompose* Tarif) const;
  TJour DernierJourTarifForfait(const class TTarifCompose* Tarif) const;

  // --- changing nights, unit and persons ---
  // Nothing when the new first night would come after the last (or the new
  // last night before the first).
  void ChangerPremiereNuit(TSejour* Sejour, TJour Jour);
  void ChangerDerniereNuit(TSejour* Sejour, TJour Jour);
  // The stay moved to start on Jour, keeping its number of nights; every
  // new night gets the stay's counts.
  void DeplacerSejour(TSejour* Sejour, TJour Jour);
  void ChangerHebergement(TSejour* Sejour, THebergement* Hebergement);
  void SetNbAdultes(TSejour* Sejour, int32_t N);
  void SetNbEnfants(TSejour* Sejour, int32_t N);
  // One night's count of a kind (0 adults, 1 children, 2 free).
  void SetNombreJour(TSejour* Sejour, int Genre, int32_t N, TJour Jour);

  // The check of every stay.
  void Verifier();

  // The temporary table that each stay's old occupancy block of a file
  // older than 5.1.4.0 is read into (TBlocOccupationAncien); made on
  // demand, freed when the reading ends.
  TTableOccupationHebergementAvt514& TableOccupationAncienne();

private:
  friend class TSejour;  // its raw setters of the unit and nights

  // Per unit, the longest stay (last night - first night; an upper bound:
  // it does not shrink when a stay does). Rebuilt from every stay when the
  // table changed behind the table's own operations (another count or last
  // Id than at the last rebuild).
  struct TDurees {
    std::unordered_map<int32_t, int64_t> Max;
    int Nombre = -1;
    int32_t DernierId = -1;
  };
  mutable TDurees Durees;
  const TDurees& DureesAJour() const;
  void NoterDuree(const TSejour& Sejour);
  // Calls F(stay) for each stay of the unit overlapping [De, A], in
  // first-night order, until it answers True.
  template <class F>
  bool ParcourirHebergement(int32_t IdHebergement, TJour De, TJour A, F&& Fonction) const;
  // Position in an index of the first stay not before the probe.
  int PositionDebut(int NumeroIndex, const TSejour& Sonde) const;

  // Removes night n: the sale's meals and supplements of the night, its
  // occupancy record, the extra beds checked, its tax lines.
  void RetirerNuit(TSejour& Sejour, TJour Nuit);
  void RetirerRepasNuit(TSejour& Sejour, TVente& Vente, TJour Nuit);
  static void SupprimerSupplementsNuit(TVente& Vente, TJour Nuit);
  void CreerOccupations(TSejour& Sejour, int64_t De, int64_t A);
  class TTableOccupationSejour* Occupations() const;

  std::unique_ptr<TTableOccupationHebergementAvt514> OccupationAncienne;
};

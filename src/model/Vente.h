#pragma once
// Sales: the booking file of one guest. A sale carries the guest, the
// customer account and fiscal year it is booked to, a number made from its
// date (YYDDDNNN), the deposit terms, the four-letter piece code it shares
// with the accounting, a lock, display options and two lists of Ids (the
// companions and the standard remarks). It owns two small tables stored
// inside its record: its fees (FraisSejour.h) and its follow-up notes
// (SuiviSejour.h).
//
// Everything billable hangs on the sale's invoices (Facture.h), and the sale
// is billed through its current invoice (the last in the per-sale order):
// the stays, lines and totals that the sale answers are those of that
// invoice. Payments and credit notes hang on the sale and its invoices.
//
// HOW TO FIND A SALE'S THINGS
//   - its invoices: PourChaqueFacture, FactureNumero(n), Facture() (the
//     current one);
//   - its stays: PourChaqueSejour (current invoice), or
//     PourChaqueSejourToutesFactures;
//   - the sales of a guest, of a fiscal year, between two days: the walks
//     of TTableVente (PourChaqueDeHote, PourChaqueDExercice,
//     PourChaqueEntreDates), each on its index.
// The guest and the date are sort keys: change them through
// TTableVente::FixerHote and TTableVente::FixerDate.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableALaDemande.h"
#include "LibKOVA/core/TableInt.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"
#include "model/FraisSejour.h"
#include "model/SuiviSejour.h"

class TFlux;
class THote;
class TCompte;
class TExercice;
class TFacture;
class TFraisGeneraux;
class THebergement;
class TSejour;
class TPrestation;
class TSupplementPrestation;

// A TTableInt stored inside a record: its count, then its values.
// One day record of a meal line of a sale's current invoice: the item of
// its line (a meal of the base; 0 or an Id that names no meal for an
// offered meal), its day and its quantity.
struct TRepasVente {
  int32_t IdRepas = 0;
  TJour Jour = 0;
  int32_t Quantite = 0;
};

struct TTableIntStockee {
  TTableInt& Table;
  void Lire(TLectureChamps& L) { Table.LireFlux(L.Flux); }
  void Ecrire(TEcritureChamps& E) const { Table.EcrireFlux(E.Flux); }
  int64_t Taille() const { return Table.TailleFlux(); }
};

// The refusals of a discount or a gift-box part (the sale's setters).
inline constexpr const char* MessageMontantTropEleve = "Modification impossible. Le montant saisi est trop élevé.";
inline constexpr const char* MessagePasDeRemiseArticle = "Pas de remise possible sur cet article.";
inline constexpr const char* MessageSansCoffret = "Modification impossible. Aucun coffret cadeau affecté à la facture.";

// What a sale owes and received, and whose it is; the one computation that
// every view of a sale's money reads (lists, settlement page, receipts,
// guest account, invoices). The guest's part: what the current invoice
// bills the guest and what settled it (payments, credit notes attached,
// vouchers at the part spread over the lines). The partner's part: the
// partner net of a sale prepaid to its partner, paid or still owed by the
// partner, never by the guest. The vouchers: their whole value and the part
// spread; what is not spread goes back to the guest with what was paid over.
struct TPartsVente {
  int64_t DuClient = 0;          // the total due by the guest
  int64_t Paiements = 0;         // the guest's payments
  int64_t Avoirs = 0;            // credit notes attached to its invoices
  int64_t Coffrets = 0;          // the vouchers' whole value
  int64_t CoffretsRepartis = 0;  // the part spread over the lines
  int64_t RecuClient = 0;        // payments + vouchers spread + credit notes
  int64_t ResteClient = 0;       // what the guest still owes (never below 0)
  int64_t TropPercu = 0;         // to give back: vouchers not spread + paid over
  int64_t NetPartenaire = 0;     // the partner's net
  int64_t PayePartenaire = 0;    // paid by the partner
  int64_t RestePartenaire = 0;   // still owed by the partner (never below 0)

  // The vouchers' value that found no line (negative when settled parts
  // were typed above it).
  int64_t CoffretsNonRepartis() const;
  // Both parts: received from the guest and the partner; owed by either.
  int64_t Recu() const;
  int64_t NonSolde() const;
  bool SoldeeClient() const { return ResteClient <= 0; }
  bool Soldee() const { return NonSolde() <= 0; }
  bool operator==(const TPartsVente&) const = default;
};

// A voucher of the current invoice with the part of the settled parts it
// carries: the vouchers in the invoice's order, each up to its value, the
// last one taking what is left (settled parts typed above the vouchers).
struct TPartCoffret {
  int32_t IdRelation = 0;
  std::string Code;
  int32_t Valeur = 0;    // the box's value
  int32_t Repartie = 0;  // the part spread over the lines
  int32_t NonRepartie() const;
};

// A partner's share of a billed thing, hundredths of a percent: up to the
// whole of it.
inline constexpr int32_t TauxPartenaireMaximal = 10000;
// Whether a partner rate may be given to a billed thing: not past
// TauxPartenaireMaximal (MessageMontantTropEleve, said in its box). Every
// setter of a partner rate asks it before writing.
bool TauxPartenaireAccepte(int32_t Taux);

class TVente : public TKOVAArticle {
public:
  explicit TVente(TComposant* AOwner = nullptr);
  ~TVente() override;

  static constexpr int TailleFixe = 303;  // without the four streams
  static constexpr size_t LongueurCode = 4;
  static constexpr size_t LongueurCommentaire = 255;
  // No colour of its own: the stays take their unit's.
  static constexpr int32_t SansCouleur = 0x1FFFFFFF;

  int32_t IdHote = 0;                     // a sort key: TTableVente::FixerHote
  int32_t IdCompte = 0;                   // the customer account
  int32_t IdExercice = 0;                 // a sort key, set at creation
  int32_t Numero = 0;                     // YYDDDNNN, unique
  int32_t AcompteFixe = 0;                // hundredths; used when TauxAcompte is not positive
  int32_t TauxAcompte = 0;                // hundredths of a percent
  TJour Date = 0;                         // a sort key: TTableVente::FixerDate
  uint8_t AlerteAcompteCoupee = 0;        // "Suspendre l'alerte sur l'acompte"
  TTableInt Participants{true, nullptr};  // guests travelling with the guest
  TTableInt Observations{true, nullptr};  // standard remarks (one icon each on the planning)
  // Made on first use: most sales have neither fees nor notes.
  TTableALaDemande<TTableFraisSejour> TableFrais;
  TTableALaDemande<TTableSuiviSejour> TableSuivi;
  std::string Code;  // the piece code, unique
  uint8_t Verrouillee = 0;
  int32_t Couleur = SansCouleur;
  std::string Commentaire;               // written through SetCommentaire
  uint8_t AvecParticipants = 0;          // the invoice prints "avec les participants"
  uint8_t Coche = 0;                     // the user's tick in the lists
  // Read from files older than 5.0.0.0 only, for the conversion into an
  // invoice; never written: the old invoice's text, and the old byte of the
  // partner-amount option.
  std::string AncienTexteFacture;
  uint8_t AncienMontantPartenaire = 0;
  TOctetsLus OctetsLus;  // the code's and comment's bytes as read

  // Prepaid by the partner, meaningful with a partner-sale relation only
  // (private: it enters the invoices' figures; its writers move the pricing
  // stamp). The byte as it is given; FixerPrepayeePartenaire applies the
  // sale's rules.
  uint8_t PrepayePartenaire() const { return FPrepayePartenaire; }
  void SetPrepayePartenaire(uint8_t Valeur);
  // The partner-rated lines billed on the guest's invoice (private: the
  // invoices print them by it). Refused, the option kept and nothing
  // marked, on a locked sale (MessageVenteVerrouillee) and once an invoice
  // of the sale is validated, which prints as it was issued
  // (MessageFactureValidee), each said in its box; the caller marks the
  // base modified. True when the value is the sale's.
  uint8_t AvecMontantPartenaire() const { return FAvecMontantPartenaire; }
  bool FixerAvecMontantPartenaire(uint8_t Valeur);

  // The stored record. Current layout (from 5.1.3.0): 303 bytes, then the
  // remarks, the companions, the fees and the follow-up notes. The older
  // layouts from 5.0.0.0 on lack the last bytes (and hold an int32 after
  // the fiscal year); files older than 5.0.0.0 have a layout of their own
  // (ChampsAvant5000).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(IdHote);
    v.Int32(IdCompte);
    if (v.EstVersionAnterieure(5, 0, 0, 0)) {
      if constexpr (!std::is_same_v<V, TEcritureChamps>) ChampsAvant5000(v);
      return;
    }
    v.Int32(IdExercice);
    if (v.EstVersionAnterieure(5, 1, 3, 0)) v.Ignorer(4);
    OctetsLus.Chaine(v, 0, Code, LongueurCode);
    v.Int32(Numero);
    v.Int32(Date);
    if (!v.EstVersionAnterieure(5, 0, 1, 0)) v.Octet(Verrouillee);
    v.Octet(AlerteAcompteCoupee);
    v.Int32(Couleur);
    OctetsLus.Chaine(v, 1, Commentaire, LongueurCommentaire);
    v.Int32(TauxAcompte);
    v.Int32(AcompteFixe);
    if (!v.EstVersionAnterieure(5, 1, 1, 0)) v.Octet(AvecParticipants);
    if (!v.EstVersionAnterieure(5, 1, 2, 0)) v.Octet(Coche);
    if (!v.EstVersionAnterieure(5, 1, 3, 0)) {
      v.Octet(FAvecMontantPartenaire);
      v.Octet(FPrepayePartenaire);
    }
    Flux(v);
  }
  // Files older than 5.0.0.0 (R and B the third and fourth numbers of the
  // file's version): after the account, two ignored int32 when R < 1, the
  // fiscal year, code, number, date, an ignored int32 and byte, the old
  // partner-amount byte (R = 9 or 10), the deposit alert, the colour, an
  // ignored int32 (R < 9, or R = 9 and B < 6), the comment, the deposit
  // rate, the fixed deposit (R > 3), an ignored byte (R > 5), the old
  // invoice text (int32 length, bytes), then the four streams.
  template <class V>
  void ChampsAvant5000(V& v) {
    const int32_t r = v.Version.Revision, b = v.Version.Construction;
    if (r < 1) v.Ignorer(8);
    v.Int32(IdExercice);
    OctetsLus.Chaine(v, 0, Code, LongueurCode);
    v.Int32(Numero);
    v.Int32(Date);
    v.Ignorer(4);
    v.Ignorer(1);
    if (r == 9 || r == 10) v.Octet(AncienMontantPartenaire);
    v.Octet(AlerteAcompteCoupee);
    v.Int32(Couleur);
    if (r < 9 || (r == 9 && b < 6)) v.Ignorer(4);
    OctetsLus.Chaine(v, 1, Commentaire, LongueurCommentaire);
    v.Int32(TauxAcompte);
    if (r > 3) v.Int32(AcompteFixe);
    if (r > 5) v.Ignorer(1);
    v.Variable(TTexteLong{AncienTexteFacture});
    Flux(v);
  }
  // The four streams that end every layout.
  template <class V>
  void Flux(V& v) {
    v.Variable(TTableIntStockee{Observations});
    v.Variable(TTableIntStockee{Participants});
    v.Variable(TTableImbriqueeALaDemande<TTableFraisSejour>{TableFrais});
    v.Variable(TTableImbriqueeALaDemande<TTableSuiviSejour>{TableSuivi});
  }
  // The record on a stream in the layout of the file being read, or in the
  // current layout; a stream error raises EOperationInvalide with
  // "WinVente : Erreur de lecture" (or "d'écriture").
  bool Lire(TFlux& Flux);
  bool Ecrire(TFlux& Flux);
  int64_t TailleFlux() const;

  // --- links ---
  class TKOVABase* BaseVente() const;
  class TTableVente* Table() const;
  THote* Hote() const;
  TCompte* Compte() const;
  TExercice* Exercice() const;
  void SetCompte(const TCompte* Compte);
  void SetExercice(const TExercice* Exercice);
  // The number left-padded with "0" to at least 5 digits; the short date.
  std::string NumeroTexte() const;
  std::string DateTexte() const;
  // The guest's display name (THote::NomAffiche), first name and code;
  // empty without guest. The fiscal year's label, empty without one.
  std::string NomHote(uint8_t Options = 0) const;
  std::string PrenomHote() const;
  std::string CodeHote() const;
  std::string LibelleExercice() const;

  // --- standard remarks ---
  // The comment as typed, taken whole: one over 255 characters is refused
  // in the box (false), the old one kept.
  bool SetCommentaire(const std::string& Texte);
  void AjouterObservation(int32_t Id);
  void RetirerObservation(int32_t Id);
  bool AObservation(int32_t Id) const;
  int NombreObservations() const { return Observations.Nombre(); }
  int32_t IdObservation(int I) const;  // -1 out of range
  // The remark's text; empty out of range or without base.
  std::string NomObservation(int I) const;

  // --- companions ---
  void AjouterParticipant(const THote* Hote);
  void RetirerParticipant(const THote* Hote);
  bool AParticipant(int32_t IdHote) const;
  int NombreParticipants() const { return Participants.Nombre(); }
  THote* Participant(int I) const;
  // Fonction(Sender, guest, Param) for each companion that is a guest of
  // the base, until it answers True; False without base.
  bool PourChaqueParticipant(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;

  // --- invoices (Fonction(Sender, record, Param) until it answers True) ---
  bool PourChaqueFacture(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // Its definitive invoices, validated ones first, each by date, up to and
  // including the given invoice.
  bool PourChaqueFactureJusqua(const TFacture* Facture, void* Param, TFonctionParcours Fonction,
                               void* Sender = nullptr) const;
  int NombreFactures() const;
  bool AvecFacture() const { return Facture() != nullptr; }
  // The n-th invoice (from 0) in the per-sale order; nullptr past the last.
  TFacture* FactureNumero(int N) const;
  // The current invoice: the last in the per-sale order.
  TFacture* Facture() const;
  TFacture* DerniereFacture() const { return Facture(); }
  int NombrePreFacturesValidees() const;
  // True when an invoice of the sale is both definitive and validated.
  bool AvecFactureValidee() const;

  // --- what hangs on the invoices ---
  // The stays of the current invoice, and those of every invoice.
  bool PourChaqueSejour(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueSejourToutesFactures(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaquePaiement(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueAvoir(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // Credit notes attached to any of its invoices.
  bool PourChaqueAvoirImpute(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // Gift-box vouchers of the current invoice.
  bool PourChaqueCoffret(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The tourist-tax lines of the current invoice's stays.
  bool PourChaqueTaxeSejour(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The day records of the current invoice's meal lines, until Fonction
  // answers True; answers the last result.
  bool PourChaqueRepas(const std::function<bool(const TRepasVente&)>& Fonction) const;
  int NombrePaiements() const;
  bool AvecPaiement() const { return NombrePaiements() > 0; }
  TKOVAArticle* Paiement(int N) const;
  int NombreAvoirs() const;
  bool AvecAvoir() const { return NombreAvoirs() > 0; }
  TKOVAArticle* Avoir(int N) const;
  TKOVAArticle* AvoirN(int N) const { return Avoir(N); }
  int NombreCoffrets() const;
  bool AvecCoffret() const { return NombreCoffrets() > 0; }
  // The partner-sale relation, its product and its partner (nullptr when
  // none).
  bool AvecPartenaire() const { return RelationPartenaire() != nullptr; }
  TKOVAArticle* RelationPartenaire() const;
  // "Facture prépayée au partenaire.": the sale has a partner-sale relation
  // and its prepaid-to-partner byte is set (the partner collects the whole
  // amount).
  bool PrepayeePartenaire() const { return FPrepayePartenaire != 0 && AvecPartenaire(); }
  // With a partner-sale relation, stores the byte (0 also shows the
  // partner's amount on the invoice); without one, both bytes become 0.
  void FixerPrepayeePartenaire(uint8_t Valeur);
  // The prepayment as the sale's partner page sets it. It prices the guest's
  // invoices, so it is refused in one box while one of them is validated
  // (or the partner's invoice is numbered), nothing written; the value the
  // sale has already writes nothing.
  bool ChangerPrepaiementPartenaire(bool Prepayee);
  TKOVAArticle* ProduitPartenaire() const;
  TKOVAArticle* Partenaire() const;
  // False once a numbered partner invoice or a validated definitive invoice
  // exists.
  bool PartenaireModifiable() const;
  // True while no numbered partner invoice exists.
  bool FacturePartenaireModifiable() const;
  // True when the sale holds nothing to bill or settle: no payment, and its
  // current invoice (when it has one) has no stay, no service line, no
  // billable meal or supplement line and no extra supplement.
  bool EstVide() const;
  // --- editing (VenteEdition.cpp) ---
  // A validated invoice is never changed: every edit below goes to the
  // current invoice when it is not validated, else to the invoice that
  // FactureModifiable re-issues from it, and applies there. An edit that
  // names a stay of the old invoice changes its copy on the new one (same
  // unit and first night); a package relation or a service booking, the
  // copy's of the same package, or of the same service and start slot.

  // The invoice an edit uses: the current invoice when it is not
  // validated; a validated one re-issued (TTableFacture::Reemettre) as a
  // new current invoice; without invoice, a new one dated now. nullptr
  // when none can be made.
  TFacture* FactureModifiable();
  // What stands on that invoice for a stay or a package relation of the
  // sale (itself when it is on it); nullptr when there is none.
  TSejour* SejourModifiable(TSejour* Sejour);
  class TRelationSejourForfait* RelationModifiable(class TRelationSejourForfait* Relation);
  // A new stay over the nights, on the unit when one is given (without, a
  // stay of no unit for two adults); nullptr when it could not be made.
  TSejour* AjouterSejour(TJour PremiereNuit, TJour DerniereNuit, THebergement* Hebergement);
  // The stay's meals and supplements are kept.
  void SupprimerSejour(TSejour* Sejour);
  // Moved to the first night, then to the unit.
  void ChangerHebergementSejour(TSejour* Sejour, TJour PremiereNuit, THebergement* Hebergement);
  // The stay's first, or last, night moved (TTableSejour::ChangerPremiereNuit,
  // ChangerDerniereNuit: the nights given up lose their occupancy, meals,
  // supplements and tax lines; new nights get the default occupancy).
  // False when the stay has no counterpart or the night is past the other
  // end of the stay.
  bool ModifierArrivee(TSejour* Sejour, TJour Jour);
  bool ModifierDepart(TSejour* Sejour, TJour Jour);
  // The same under the names the sale editor's pages use.
  void ChangerPremiereNuit(TSejour* Sejour, TJour Jour) { ModifierArrivee(Sejour, Jour); }
  void ChangerDerniereNuit(TSejour* Sejour, TJour Jour) { ModifierDepart(Sejour, Jour); }
  void SetNbAdultes(TSejour* Sejour, int32_t N);
  void SetNbEnfants(TSejour* Sejour, int32_t N);
  // One night's count of a kind (0 adults, 1 children, 2 free), the free
  // persons too on the invoice an edit uses; False for a negative count or
  // a night outside the stay.
  bool SetNombreJour(TSejour* Sejour, int Genre, int32_t N, TJour Jour);
  // Whether the accommodation, or the extra beds, are charged (switched
  // off: their discounts, settled parts and partner rates cleared).
  bool BasculerFacturationHebergement(TSejour* Sejour);
  bool BasculerFacturationLitSupp(TSejour* Sejour);
  bool BasculerHebergementFacture(TSejour* Sejour) { return BasculerFacturationHebergement(Sejour); }
  bool BasculerLitSuppFacture(TSejour* Sejour) { return BasculerFacturationLitSupp(Sejour); }
  // THE DISCOUNTS AND GIFT-BOX PARTS of a billed thing (the accommodation
  // or extra beds of a stay, a package relation, a meal, supplement or
  // service line) are decided on the current invoice's figures before any
  // re-issue, and a refusal writes nothing and re-issues nothing:
  //   - a locked sale changes nothing (MessageVenteVerrouillee);
  //   - a discount needs a billed thing without partner rate
  //     (MessagePasDeRemiseArticle); a fixed discount goes up to the gross
  //     less the partner share, a rate up to 100,00 % (10000)
  //     (MessageMontantTropEleve above);
  //   - a gift-box part needs a voucher on the invoice (MessageSansCoffret)
  //     and goes up to Min(what the thing is due, the vouchers' value less
  //     what they settle already plus the thing's own part)
  //     (MessageMontantTropEleve above);
  //   - a negative value is refused without a box (no field types one).
  // Each answers whether the value was taken.
  bool FixerMontantRegleHebergement(TSejour* Sejour, int32_t Montant);
  bool FixerMontantRegleLitSupp(TSejour* Sejour, int32_t Montant);
  bool FixerRegleHebergement(TSejour* Sejour, int32_t Montant) { return FixerMontantRegleHebergement(Sejour, Montant); }
  bool FixerRegleLitSupp(TSejour* Sejour, int32_t Montant) { return FixerMontantRegleLitSupp(Sejour, Montant); }
  bool FixerMontantRemiseHebergement(TSejour* Sejour, int32_t Montant);
  bool FixerTauxRemiseHebergement(TSejour* Sejour, int32_t Taux);
  bool FixerMontantRemiseLitSupp(TSejour* Sejour, int32_t Montant);
  bool FixerTauxRemiseLitSupp(TSejour* Sejour, int32_t Taux);
  // Stay packages: the stay's discounts and settled amounts cleared, then
  // the package booked (whether a relation was made); the same after its
  // relation with that package is deleted, nothing booked without package
  // (whether the stay could be changed); the stay's discounts cleared and
  // its relation with the package deleted (whether one was).
  bool AjouterForfaitSejour(TSejour* Sejour, const class TForfaitSejour* Forfait);
  bool ModifierForfaitSejour(TSejour* Sejour, const class TForfaitSejour* Forfait);
  bool RetirerForfaitSejour(TSejour* Sejour, const class TForfaitSejour* Forfait);
  bool AjouterForfait(TSejour* Sejour, const class TForfaitSejour* Forfait) {
    return AjouterForfaitSejour(Sejour, Forfait);
  }
  bool RenouvelerForfait(TSejour* Sejour, const class TForfaitSejour* Forfait) {
    return ModifierForfaitSejour(Sejour, Forfait);
  }
  bool RetirerForfait(TSejour* Sejour, const class TForfaitSejour* Forfait) {
    return RetirerForfaitSejour(Sejour, Forfait);
  }
  // One person more or less on a package relation (below 2 persons the
  // relation goes); its settled amount (not above its due), discount amount
  // or rate.
  bool AjouterPersonneForfait(class TRelationSejourForfait* Relation);
  bool RetirerPersonneForfait(class TRelationSejourForfait* Relation);
  bool FixerMontantRegleForfait(class TRelationSejourForfait* Relation, int32_t Montant);
  bool FixerRegleForfait(class TRelationSejourForfait* Relation, int32_t Montant) {
    return FixerMontantRegleForfait(Relation, Montant);
  }
  bool FixerMontantRemiseForfait(class TRelationSejourForfait* Relation, int32_t Montant);
  bool FixerTauxRemiseForfait(class TRelationSejourForfait* Relation, int32_t Taux);
  // Meal and supplement quantities of a day: added (a quantity below 1
  // adds nothing; the line is made when missing), set (0 takes the day
  // off the line), taken off (the day deleted at 0, a line left without day
  // deleted). Each answers whether the lines changed.
  bool FixerRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite);
  bool FixerSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite);
  // FixerRepasJour and FixerSupplementJour under the names the day pages
  // and the tools use.
  void AjouterRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite) { FixerRepasJour(IdRepas, Jour, Quantite); }
  void AjouterSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite) {
    FixerSupplementJour(IdSupplement, Jour, Quantite);
  }
  bool FixerQuantiteRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite);
  bool FixerQuantiteSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite);
  bool RetirerRepasJour(int32_t IdRepas, TJour Jour, int32_t Quantite);
  bool RetirerSupplementJour(int32_t IdSupplement, TJour Jour, int32_t Quantite);
  void SupprimerSupplementsDuJour(TJour Jour);
  // The day taken off the lines of meals 1, 2 and 0; and the same, then
  // the persons of the night put back as meals (TFacture's operations).
  // False when no invoice may change.
  bool SupprimerRepasDuJour(TJour Jour);
  bool RepasSelonPersonnesJour(TJour Jour);
  bool AnnulerRepasJour(TJour Jour) { return SupprimerRepasDuJour(Jour); }
  bool ReserverRepasJour(TJour Jour) { return RepasSelonPersonnesJour(Jour); }
  // RepasSelonPersonnesJour on every night of every stay of the invoice an
  // edit uses; False when no invoice may change.
  bool ReserverRepasSejour();
  void RecalculerRepas();
  bool SupprimerTousRepas();
  bool AnnulerRepas() { return SupprimerTousRepas(); }
  // A line switched off when on, on when off (False without line).
  bool BasculerFacturationRepas(int32_t IdRepas);
  bool BasculerFacturationSupplement(int32_t IdSupplement);
  bool BasculerFacturationPrestation(int32_t IdPrestation);
  bool BasculerRepas(int32_t IdRepas) { return BasculerFacturationRepas(IdRepas); }
  bool BasculerSupplement(int32_t IdSupplement) { return BasculerFacturationSupplement(IdSupplement); }
  bool BasculerPrestation(int32_t IdPrestation) { return BasculerFacturationPrestation(IdPrestation); }
  // A line's settled amount, and below its discount amount or rate (the
  // other one cleared), under the rules above; False without line.
  bool FixerMontantRegleRepas(int32_t IdRepas, int32_t Montant);
  bool FixerMontantRegleSupplement(int32_t IdSupplement, int32_t Montant);
  bool FixerMontantReglePrestation(int32_t IdPrestation, int32_t Montant);
  bool FixerRegleRepas(int32_t IdRepas, int32_t Montant) { return FixerMontantRegleRepas(IdRepas, Montant); }
  bool FixerRegleSupplement(int32_t IdSupplement, int32_t Montant) {
    return FixerMontantRegleSupplement(IdSupplement, Montant);
  }
  bool FixerReglePrestation(int32_t IdPrestation, int32_t Montant) {
    return FixerMontantReglePrestation(IdPrestation, Montant);
  }
  bool FixerMontantRemiseRepas(int32_t IdRepas, int32_t Montant);
  bool FixerMontantRemiseSupplement(int32_t IdSupplement, int32_t Montant);
  bool FixerMontantRemisePrestation(int32_t IdPrestation, int32_t Montant);
  bool FixerTauxRemiseRepas(int32_t IdRepas, int32_t Taux);
  bool FixerTauxRemiseSupplement(int32_t IdSupplement, int32_t Taux);
  bool FixerTauxRemisePrestation(int32_t IdPrestation, int32_t Taux);
  // A booking of the service from the 5-minute slot Debut for Duree slots
  // (its service line made when needed); nullptr when refused.
  TSupplementPrestation* AjouterReservation(TPrestation* Prestation, int32_t Debut, int32_t Duree);
  void SupprimerReservation(TSupplementPrestation* Reservation);
  // The service line's package (nullptr clears it).
  // Whether the line took it.
  bool FixerForfaitPrestation(int32_t IdPrestation, const class TForfaitPrestation* Forfait);
  bool RetirerForfaitPrestation(int32_t IdPrestation) { return FixerForfaitPrestation(IdPrestation, nullptr); }
  // The extra supplement linked to the invoice; unlinked (and deleted when
  // no invoice links it any more); replaced by another the same way.
  void AjouterSupplementEx(TKOVAArticle* SupplementEx);
  // False when no invoice may change.
  bool SupprimerSupplementEx(TKOVAArticle* SupplementEx);
  bool RemplacerSupplementEx(TKOVAArticle* Ancien, TKOVAArticle* Nouveau);
  // The charged flag of that flat-rate tourist tax's lines on the
  // invoice's stays (False without tax).
  bool BasculerFacturationTaxe(const class TTaxeSejourForfaitaire* Taxe);
  bool BasculerTaxeFacturee(const class TTaxeSejourForfaitaire* Taxe) { return BasculerFacturationTaxe(Taxe); }
  // One person more (Sens > 0) or less on the stay's line of that tax that
  // night (the line made when missing, deleted at 0); False for a night
  // outside the stay, or one less on no line.
  bool ChangerPersonnesTaxe(TSejour* Sejour, const class TTaxeSejour& Taxe, TJour Nuit, int Sens);
  // The stay's meter reading at departure (Depart) or at arrival, the
  // reading made when missing; False for a negative value.
  bool FixerReleve(TSejour* Sejour, int32_t IdCompteur, bool Depart, int32_t Valeur);
  // The sale sold through that partner product (nullptr: through none):
  // its partner relation replaced, the prepaid byte following the product's
  // partner, the product's rates applied to the stays and lines. False,
  // nothing changed, once the partner may not change (PartenaireModifiable).
  bool FixerProduitPartenaire(const class TProduitPartenaire* Produit);

  // --- state ---
  // Every stay of every invoice of the sale confirmed (Valeur = 1) or not.
  void ConfirmerSejours(int Valeur);
  // Over the current invoice's stays: 0 none confirmed, 1 all, 2 some.
  int EtatConfirmation() const;
  // What the current invoice holds, for the lists: " Séjour(s)", then
  // "Prestation(s)", "Repas" and "Supplément(s)" joined by " + ".
  void Description(std::string& Texte) const;

  // --- the current invoice's stays, as the letters and fees read them ---
  // The earliest first night of the stays, the invoice's day without stay
  // (the sale's date without invoice).
  TJour PremiereNuit() const;
  // The latest last night, the sale's date without stay.
  TJour DerniereNuit() const;
  // The latest booking day of the stays, 0 without stay.
  TJour DateReservation() const;
  // The greatest arrival-hour index of the stays of every invoice, or the
  // base's arrival hour when that is 0.
  int32_t HeureArrivee() const;
  std::string DescriptionSejours() const;
  std::string NombreNuitsTexte() const;
  // The stay is one of the current invoice's.
  bool ContientSejour(const TSejour* Sejour) const;
  // No stay of the current invoice covers the day (True without invoice).
  bool JourHorsSejours(TJour Jour) const;
  bool JourHorsSejour(TJour Jour) const { return JourHorsSejours(Jour); }
  // The current invoice's quantity of the meal, or the supplement, on the
  // day; 0 without invoice.
  int32_t QuantiteRepasJour(int32_t IdRepas, TJour Jour) const;
  int32_t QuantiteSupplementJour(int32_t IdSupplement, TJour Jour) const;
  // The current invoice has a meal line; a supplement line or an extra
  // supplement (False without invoice).
  bool AvecRepas() const;
  bool AvecSupplement() const;

  // --- amounts of the current invoice that the fees apply to (0 without
  // invoice) ---
  int32_t MontantBrut() const;
  int32_t MontantSejours() const;
  int32_t MontantRepas() const;
  int32_t MontantSupplements() const;
  int32_t MontantPrestations() const;

  // --- the money picture (VenteMontants.cpp), recomputed on each call ---
  // The current invoice's totals; 0 without invoice.
  int32_t MontantBrutClient() const;
  int32_t TotalPartPartenaire() const;
  int32_t TotalNetPartenaire() const;
  int32_t TotalRemises() const;
  int32_t TotalDu() const;
  int32_t TotalTVAClient() const;
  int32_t TotalTVAPartenaire() const;
  int32_t TotalHTClient() const;
  int32_t TotalHTPartenaire() const;
  int32_t TotalTaxeSejour() const;
  int32_t TotalCoffrets() const;
  int32_t TotalRegle() const;
  int32_t TotalTVA() const;  // guest VAT + partner VAT
  int32_t TotalHT() const;   // guest + partner totals without VAT
  // What the sale bills, once: total due + partner net + the partner's
  // share of what the partner collects (its lines, and the stays of a sale
  // prepaid to it; a stay's share on any other sale is in the total due).
  int32_t TotalGeneral() const;
  // Received and owed.
  int64_t TotalPaiements() const;
  // The credit notes attached to any of its invoices, validated or not.
  int64_t TotalAvoirsImputes() const;
  // Payments + settled parts + attached credit notes.
  int64_t TotalRecu() const;
  // Every part of what the sale owes and received, from the current
  // invoice found once (TPartsVente); the vouchers of that invoice with the
  // part each carries.
  TPartsVente Parts() const;
  std::vector<TPartCoffret> PartsCoffrets() const;
  // What the guest still owes (never below 0).
  int64_t Solde() const;
  // What a new payment proposes: the balance, up to what one payment holds.
  int32_t SoldeProposeAuPaiement() const;
  bool EstSoldee() const { return Solde() <= 0; }
  // The partner net total once the partner of its partner-sale relation has
  // paid, else 0.
  int64_t MontantPayeParPartenaire() const;
  int64_t SoldePartenaire() const;
  int64_t SoldeTotal() const;
  int64_t TotalRecuAvecPartenaire() const;
  bool EstSoldeeAvecPartenaire() const;
  // The vouchers' value that found no line to settle (negative when settled
  // parts were typed by hand).
  int64_t CoffretsNonRepartis() const;
  // Payments and settled parts above the total due.
  int64_t TropPercu() const;
  // What to give back to the guest: the open credit note is sized from it.
  int64_t MontantARembourser() const;
  // The deposit asked: the fixed deposit when the rate is not positive,
  // else the rate of the gross billed to the guest (truncated), rounded
  // down to a multiple of 10,00 when the base says so.
  int32_t Acompte() const;
  // The amounts as texts.
  std::string AcompteTexte() const;
  std::string TotalDuTexte() const;
  std::string TotalRecuTexte() const;
  std::string TotalRecuAvecPartenaireTexte() const;
  std::string TotalGeneralTexte() const;
  // Received for an invoice: the payments, and the credit notes attached,
  // of its definitive invoices up to and including that one.
  int32_t PaiementsJusqua(const TFacture* Facture) const;
  int32_t AvoirsJusqua(const TFacture* Facture) const;
  // The latest day its current invoice bills (stays' last nights, meal and
  // supplement days, service bookings, extra supplements); today when none.
  TJour DerniereDateFacturee() const;
  // The current invoice's groupings.
  void AjouterGroupesTVA(class TTableGroupeTVA& Table) const;
  void AjouterGroupesTVAClient(class TTableGroupeTVA& Table) const;
  void AjouterGroupesTVAPartenaire(class TTableGroupeTVA& Table) const;
  void AjouterGroupesTaxe(class TTableGroupeTaxe& Table) const;
  void RepartirParCompte(class TTableGroupeCompte& Table) const;
  void RepartirTaxeCollectee(class TTableGroupeCompte& Table) const;
  void RepartirTaxeAReverser(class TTableGroupeCompte& Table) const;
  // A gift-box voucher on the invoice an edit uses (FactureModifiable).
  void AjouterCoffret(TKOVAArticle* CoffretCadeau);
  // A payment made for the sale (TTablePaiement::NouveauPaiement): every
  // stay confirmed, the payment recorded on the invoice an edit uses, that
  // invoice made definitive, the sale's guest its payer. The kept payment;
  // nullptr when refused (no invoice may change).
  class TPaiement* AjouterPaiement(std::unique_ptr<class TPaiement> Paiement);

  // --- credit notes ---
  // Attaches the credit note to the invoice an edit uses, made definitive;
  // False when there is none.
  bool ImputerAvoir(TKOVAArticle* Avoir);
  // True when one of its invoices is not both definitive and validated.
  bool AvecFactureNonValidee() const;

  // --- payments and credit notes as the settlement page asks for them
  // (VentePaiement.h) ---
  // A new payment stored as EnregistrerPaiement stores one, then added
  // (AjouterPaiement); nothing is added when its amount is refused (the
  // refusal told). The open credit note then follows the new over-payment.
  // The payment kept, or nullptr.
  class TPaiement* AjouterNouveauPaiement(const struct TSaisiePaiement& Saisie);
  // Its over-payment (MontantARembourser), open credit note, validated
  // credit notes and the validated ones of its guest's other sales.
  struct TSituationAvoirs SituationAvoirs() const;
  // The open credit note sized to the over-payment less the validated ones,
  // or a new credit note of that amount; False when there is nothing to do.
  bool CreerAvoirTropPercu();
  // Each credit note of the list that is validated and not attached yet (as
  // the table holds it now) is attached (ImputerAvoir); the others are
  // skipped, and all of them while the sale is locked. The count attached.
  int SolderAvoirs(const std::vector<class TFactureAvoir*>& Avoirs);

  // --- deposit terms ---
  // The base's deposit rate and fixed deposit, as they are; without base,
  // a rate of 30 %.
  void AcompteParDefaut();
  // A positive rate, the fixed deposit cleared; otherwise nothing.
  void FixerTauxAcompte(int32_t Taux);
  // A positive amount, the rate cleared; otherwise nothing.
  void FixerMontantAcompte(int32_t Montant);

  // --- fees (FraisSejour.cpp) ---
  // The kind once more, at the sale's first night (TTableFraisSejour::AjouterFrais).
  bool AjouterFrais(const TFraisGeneraux* FraisGeneral);
  bool SupprimerFrais(int32_t Id);
  TFraisSejour* FraisSelectionne(int I) const;
  // The fee's fixed part: the kind's amount at the first night times the
  // quantity (0 when the kind is gone); its rate part: the kind's rate at
  // the first night applied to the kind's base, rounded (the quantity does
  // not multiply it); their sum; the sum over the fees whose kind exists.
  int32_t MontantFraisFixe(const TFraisSejour* Frais) const;
  int32_t MontantFraisTaux(const TFraisSejour* Frais) const;
  int32_t MontantFrais(const TFraisSejour* Frais) const;
  int32_t TotalFrais() const;

  // --- follow-up notes ---
  TSuiviSejour* AjouterSuivi(uint8_t Genre, bool CourrierBase, const std::vector<std::string>* Lignes,
                             int32_t IdCourrier, TDateHeure Date);
  bool AjouterReception(uint8_t Genre, const std::string& Motif, TDateHeure Date);
  bool AvecSuiviSelectionne() const;
  TSuiviSejour* SuiviSelectionne(int I) const;
  bool SupprimerSuivi(TSuiviSejour*& Suivi);

  // --- conversion of files older than 5.0.0.0 ---
  // The sale's invoice dated the sale's date at 16:00, with the old invoice
  // text and the old partner-amount byte; every payment of the sale goes to
  // it. nullptr when the invoice table refuses it.
  TFacture* CreerFactureConversion();

private:
  TFacture* FactureEdition() { return FactureModifiable(); }
  // The line table of a kind and the Id of the invoice an edit uses
  // (nullptr when there is none); a line of that invoice.
  static constexpr int GenreRepas = 0, GenreSupplement = 1, GenrePrestation = 2;
  class TTableRelationFactureRessource* LignesEdition(int Genre, int32_t& IdFacture);
  class TRelationFactureRessource* LigneEdition(int Genre, int32_t IdArticle);
  bool BasculerLigne(int Genre, int32_t IdArticle);
  bool AjouterQuantite(int Genre, int32_t IdArticle, TJour Jour, int32_t Quantite);
  bool FixerQuantite(int Genre, int32_t IdArticle, TJour Jour, int32_t Quantite);
  bool RetirerQuantite(int Genre, int32_t IdArticle, TJour Jour, int32_t Quantite);
  // A line of the current invoice (nullptr when none): the discounts'
  // and gift-box parts' rules read it before any re-issue.
  const class TRelationFactureRessource* LigneCourante(int Genre, int32_t IdArticle) const;
  bool FixerRegleLigne(int Genre, int32_t IdArticle, int32_t Montant);
  bool FixerRemiseLigne(int Genre, int32_t IdArticle, int32_t Valeur, bool Taux);

  uint8_t FPrepayePartenaire = 0;
  uint8_t FAvecMontantPartenaire = 0;
};

// The value of a merge field of the letters for a sale (the guest's fields
// are those of its guest); empty for a field that the sale cannot give.
void ValeurRubriqueVenteDe(int Rubrique, const TVente& Vente, std::string& Texte);

// Index 0: guest, date. Index 1: date, guest. Index 2: fiscal year, date
// (equal keys allowed in these three). Index 3: number; index 4: code
// (shorter codes first); these two refuse equal keys, so a sale whose number
// or code is used is refused.
class TTableVente : public TTableArticle {
public:
  static constexpr int IndexHote = 0;
  static constexpr int IndexDate = 1;
  static constexpr int IndexExercice = 2;
  static constexpr int IndexNumero = 3;
  static constexpr int IndexCode = 4;

  explicit TTableVente(TComposant* AOwner, bool Possede = true);

  // The sales in deposit alert (not stored; rebuilt by
  // RechercherAlertesAcompte).
  std::vector<TVente*> AlertesAcompte;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  void Vider() override;
  // A sale is never deleted while something issued or paid out refers to
  // it: a validated definitive invoice, a validated credit note, a numbered
  // partner invoice, a reimbursed gift-box voucher.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  // --- lookups ---
  TVente* VenteParId(int32_t Id) const { return static_cast<TVente*>(ArticleParId(Id)); }
  TVente* Vente(int Position) const { return static_cast<TVente*>(ArticleParPosition(Position)); }
  TVente* VenteSelonIndex(int Position, int NumeroIndex) const {
    return static_cast<TVente*>(Article(Position, NumeroIndex, false));
  }
  TVente* VenteSelectionnee(int I) const { return static_cast<TVente*>(ArticleSelectionne(I)); }
  TVente* ChercherParNumero(int32_t Numero) const;
  // True when no sale but the given one (which may be nullptr) has the number.
  bool NumeroLibre(int32_t Numero, const TVente* Vente) const;
  // The sale with the greatest code, nullptr without sales.
  TVente* DerniereSelonCode() const;

  // --- walks: Fonction(Sender, sale, Param) until it answers True ---
  bool PourChaqueDeHote(const THote* Hote, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueDExercice(int32_t IdExercice, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueExercice(const TExercice* Exercice, void* Param, TFonctionParcours Fonction,
                          void* Sender = nullptr) const;
  bool PourChaqueExerciceCourant(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The sales dated from De to A (both included), in date order.
  bool PourChaqueEntreDates(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  int CompterEntreDates(TJour De, TJour A) const;
  int CompterExercice(int32_t IdExercice) const;
  int CompterExerciceCourant() const;

  // --- changes that keep the indexes right ---
  // The guest (nullptr clears it).
  void FixerHote(TVente* Vente, const THote* Hote);
  void FixerDate(TVente* Vente, TJour Jour);
  // Every sale of the guest gets the account; nothing when either is nullptr.
  void FixerCompteDeHote(const THote* Hote, const TCompte* Compte);

  // --- numbering ---
  // A day holds at most this many sales: the sequences 1 to 999 on three
  // digits, the thousandth on four (YYDDD1000, which sorts after other
  // days' numbers); past it a number would leave the layout (and, from the
  // ten-thousandth, what a number holds).
  static constexpr int32_t VentesParJourMax = 1000;
  // YY, the day of the year on three digits and the day's sequence on
  // three: 24005001 for the first sale of 5 January 2024; 0 when the day
  // holds VentesParJourMax sales already.
  int32_t NouveauNumero(TJour Jour) const;
  // The first sequence, from 1, at which the day's run of consecutive
  // numbers breaks; VentesParJourMax + 1 when the day is full.
  int32_t ProchainNumeroDuJour(TJour Jour) const;
  // Why a sale of that day, with that number (0: the day's next), cannot
  // be made: the day full while no free number is given; empty when it can.
  std::string MotifRefusVente(TJour Jour, int32_t Numero) const;

  // --- credit notes of a sale ---
  // Its open credit note (nullptr when none) and that one's amount (0).
  class TFactureAvoir* AvoirOuvert(const TVente* Vente) const;
  int32_t MontantAvoirOuvert(const TVente* Vente) const;
  // The amounts of its validated credit notes; 0 for nullptr.
  int32_t TotalAvoirsValides(const TVente* Vente) const;
  // The amounts of the validated credit notes of the other sales of its
  // guest, summed in 64 bits (a guest's sales may hold more than one
  // amount can); 0 without guest.
  int64_t TotalAvoirsAutresVentes(const TVente* Vente) const;

  // --- uses ---
  // True when a sale's partner relation leads to that partner.
  bool PartenaireUtilise(int32_t IdPartenaire) const;
  // True when a sale holds a fee of that kind.
  bool FraisUtilise(int32_t IdFraisGeneral) const;
  // True when a follow-up note of a sale refers to that letter model.
  bool CourrierUtilise(int32_t IdCourrierModele) const;

  // --- selections ---
  // Empties the selections of the payments, stays, service bookings, guests
  // and sales.
  void ViderSelections();
  // Only this sale selected, with the stays and service bookings of its
  // current invoice, and its guest alone in the guests' selection.
  void SelectionnerVente(TVente* Vente);
  // The same added to the selections (its guest added to the guests').
  void AjouterALaSelection(TVente* Vente);
  void AjouterIdALaSelection(int32_t Id);
  // Takes out the sale, the stays of all its invoices, the service bookings
  // of its current invoice and its guest.
  using TTableArticle::Deselectionner;
  void Deselectionner(TVente* Vente);
  void DeselectionnerId(int32_t Id);
  bool EstSelectionnee(int32_t Id) const { return EstSelectionne(Id); }
  // Every selected sale dated before De or after A is taken out.
  void RestreindreSelection(TJour De, TJour A);

  // --- lock ---
  // 1 when the sale is not settled (its partner included), else 2 when it
  // has no validated definitive invoice, else 0: it may be locked.
  int PeutVerrouiller(const TVente* Vente) const;
  // Locked, with every stay of the sale confirmed; unlocked (nothing
  // else). Unlocking is always allowed.
  void Verrouiller(TVente* Vente);
  bool PeutDeverrouiller(const TVente*) const { return true; }
  void Deverrouiller(TVente* Vente);

  // --- creation and deletion ---
  // A sale of the guest dated Jour, with the given number when it is above 0
  // and free (else the day's next number), its fiscal year (made when
  // missing), the next piece code, the guest's customer account (else the
  // chart's customers account), the base's deposit terms and its first
  // invoice; nullptr when refused (MotifRefusVente, or the table refuses
  // it): the reason written to Motif when given, else said in its box.
  TVente* CreerVente(int32_t IdHote, TJour Jour, int32_t Numero, std::string* Motif = nullptr);
  // Deletes all the sale's invoices with everything on them.
  void SupprimerFactures(TVente* Vente);
  // When allowed (PeutSupprimer), the invoices, its open credit notes and
  // its partner relation, then the sale; the variable becomes nullptr.
  bool SupprimerVente(TVente*& Vente);

  // --- deposit alerts ---
  void FixerAlerteAcompteCoupee(TVente* Vente, uint8_t Valeur);
  // Appends the sale to the alerts when it has no payment and no suspended
  // alert, arrives after today, and either arrives within the base's days
  // before arrival or was booked more than the base's days after booking
  // ago.
  void VerifierAlerteAcompte(TVente* Vente);
  void RechercherAlertesAcompte();

  // The check of every sale.
  void Verifier();

private:
  // Walks an index from a position while Continuer(sale) holds.
  template <class C>
  bool ParcourirDepuis(int NumeroIndex, int Debut, C&& Continuer, void* Param, TFonctionParcours Fonction,
                       void* Sender) const;
  void SelectionnerAnnexes(TVente* Vente, bool Selectionner, bool ToutesFactures);
  // While the table imports (DebutImport): for each day numbered, the
  // sequence last answered, and the sales' count and last Id then. Every
  // sequence below it was taken, and stays taken as long as sales were only
  // added (the count and the last Id went up together): the day's next
  // search starts there instead of at 001.
  struct TSuiteNumero {
    int32_t Suite = 1;
    int32_t Nombre = -1;
    int32_t DernierId = 0;
  };
  mutable std::unordered_map<TJour, TSuiteNumero> SuitesNumero;
};

#pragma once
// What the sales and the invoices ask of the tables around them: payments,
// credit notes, gift-box vouchers, partner relations, invoice lines with
// their day records and service bookings, extra-supplement links, the legacy
// lines of files older than 5.0.0.0, invoice totals and sale amounts,
// expenses and account movements. Each question is one member of
// TLiensVenteAVenir; the answers in force (LiensVente()) are those of the
// tables (LiensVenteNeutres(), in LiensVenteAVenir.cpp). The callers
// (Vente*.cpp, Facture*.cpp, Reference.cpp) ask through these members. A
// test may install answers of its own for its duration
// (TLiensVenteAVenirTemporaires).

#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TVente;
class TFacture;
class TSejour;
class TTableGroupeTVA;
class TTableGroupeCompte;
class TTableGroupeTaxe;

namespace avenir {

// The kinds of invoice lines (meals, supplements, services).
enum class TGenreLigne : uint8_t { Repas, Supplement, Prestation };

// Totals of an invoice that the fee bases, the letters and the conversion
// of old files read.
enum class TTotalFacture : uint8_t {
  MontantBrut,         // gross of everything billed
  MontantBrutClient,   // gross billed to the guest
  MontantSejours,      // stays: accommodation + extra beds
  MontantRepas,        // meal lines
  MontantSupplements,  // supplement lines
  MontantPrestations,  // service lines
  TotalDu,             // what the guest owes
};

// The amounts of a billable thing (a stay, or the sum of an invoice's lines
// of one kind), in hundredths: gross (VAT included), gross billed to the
// guest (partner-rated items left out unless the sale bills them to the
// guest), discount, partner share, partner net, due by the guest, VAT of
// what is billed to the guest, settled parts.
struct TMontantsFacturables {
  int64_t Brut = 0;
  int64_t BrutClient = 0;
  int64_t Remise = 0;
  int64_t PartPartenaire = 0;
  int64_t NetPartenaire = 0;
  int64_t Du = 0;
  int64_t TVA = 0;
  int64_t Regle = 0;
};

// Walk of the records that hang on a sale or an invoice: Fonction(Contexte,
// record, Param) until it answers True; answers the last result.
template <class T>
using TParcours = std::function<bool(const T&, void* Param, TFonctionParcours Fonction, void* Contexte)>;

struct TLiensVenteAVenir {
  // --- payments ----------------------------------------------------------------------------------
  // The payments of the sale (of all its invoices), and those recorded on one
  // invoice.
  TParcours<TVente> PourChaquePaiementVente;
  TParcours<TFacture> PourChaquePaiementFacture;
  // Every payment of the sale is given the invoice (conversion of old files).
  std::function<void(TVente&, TFacture&)> AffecterPaiementsFacture;
  // Deletes the payments recorded on the invoice, each with its audit entry.
  std::function<void(TFacture&)> SupprimerPaiementsFacture;

  // --- credit notes ------------------------------------------------------------------------------
  // The credit notes of the sale, and those attached to one invoice.
  TParcours<TVente> PourChaqueAvoirVente;
  TParcours<TFacture> PourChaqueAvoirImputeFacture;
  // Attaches the credit note to the invoice; whether it was attached.
  std::function<bool(TKOVAArticle&, TFacture&)> ImputerAvoirFacture;

  // --- gift-box vouchers -------------------------------------------------------------------------
  TParcours<TFacture> PourChaqueCoffretFacture;
  std::function<void(TFacture&)> SupprimerCoffretsFacture;
  // A voucher's code, its own flag, the invoice it is on and the value of
  // its gift box.
  std::function<std::string(const TKOVAArticle&)> CodeCoffret;
  std::function<bool(const TKOVAArticle&)> CoffretPropre;
  std::function<int32_t(const TKOVAArticle&)> FactureDeCoffret;
  std::function<int32_t(const TKOVAArticle&)> ValeurCoffret;
  // Records the voucher again on another invoice with a new Id.
  std::function<void(const TKOVAArticle&, TFacture&)> CopierCoffret;
  // True when an invoice carries a voucher of a gift box of that partner.
  std::function<bool(const TKOVABase&, int32_t)> PartenaireCoffretUtilise;

  // --- partner relation --------------------------------------------------------------------------
  // The sale's partner-sale relation, its partner product and that product's
  // partner; nullptr when none.
  std::function<TKOVAArticle*(const TVente&)> RelationPartenaireVente;
  std::function<TKOVAArticle*(const TVente&)> ProduitPartenaireVente;
  std::function<TKOVAArticle*(const TVente&)> PartenaireVente;
  // True when the sale's relation has a numbered partner invoice.
  std::function<bool(const TVente&)> FacturePartenaireNumerotee;
  // The rate a partner product (TProduitPartenaire) keeps on the items of a
  // partner-product kind (2 meals, 3 supplements, 4 services), in hundredths
  // of a percent; -1 when it keeps none.
  std::function<int32_t(const TKOVAArticle&, uint8_t)> TauxParGenre;
  // Fonction(number) for each numbered partner invoice of the base.
  std::function<void(const TKOVABase&, const std::function<void(int32_t)>&)> NumerosFacturesPartenaire;

  // --- invoice lines, day records and service bookings -------------------------------------------
  // The invoice's lines of one kind, in the line table's invoice order.
  std::function<bool(const TFacture&, TGenreLigne, void*, TFonctionParcours, void*)> PourChaqueLigne;
  // A line's active flag, whether it carries a partner rate, its settled
  // amount and a new settled amount.
  std::function<bool(const TKOVAArticle&)> LigneActive;
  std::function<bool(const TKOVAArticle&)> LigneAvecTauxPartenaire;
  std::function<int32_t(const TKOVAArticle&)> RegleLigne;
  std::function<void(TKOVAArticle&, int32_t)> FixerRegleLigne;
  // Deletes the invoice's meal, supplement and service lines with their day
  // records and bookings.
  std::function<void(TFacture&)> SupprimerLignesFacture;
  // The service bookings of the invoice (the records of the service day
  // table).
  TParcours<TFacture> PourChaqueReservationFacture;

  // --- extra supplements -------------------------------------------------------------------------
  // The extra supplements linked to the invoice (TSupplementEx records).
  TParcours<TFacture> PourChaqueSupplementExFacture;
  // Unlinks the invoice's extra supplements.
  std::function<void(TFacture&)> SupprimerLiensSupplementExFacture;

  // --- conversion of files older than 5.0.0.0 ----------------------------------------------------
  // The sale's legacy meal, supplement and service relations become lines of
  // the invoice with their day records; its extended supplements are linked
  // to the invoice and its legacy gift-box relations become vouchers of it.
  std::function<void(TVente&, TFacture&)> ConvertirLignesVente4999;

  // --- totals and amounts ------------------------------------------------------------------------
  std::function<int32_t(const TFacture&, TTotalFacture)> TotalFacture;
  // A payment's amount; whether the partner of a partner-sale relation has
  // paid.
  std::function<int32_t(const TKOVAArticle&)> MontantPaiement;
  // A payment's nature (the Id of its payment nature) and its day, as the
  // printed invoice shows them.
  std::function<int32_t(const TKOVAArticle&)> NaturePaiement;
  std::function<TJour(const TKOVAArticle&)> DatePaiement;
  std::function<bool(const TKOVAArticle&)> RelationPartenaireReglee;
  // A stay's amounts, and the sums of the invoice's lines of one kind.
  std::function<TMontantsFacturables(const TSejour&)> MontantsSejour;
  std::function<TMontantsFacturables(const TFacture&, TGenreLigne)> MontantsLignes;
  // A meter line's amount.
  std::function<int32_t(const TKOVAArticle&)> MontantCompteur;
  // The VAT groups of a stay and of the invoice's lines of one kind, those
  // billed to the guest or (Partenaire) to the partner.
  std::function<void(const TSejour&, TTableGroupeTVA&, bool Partenaire)> GroupesTVASejour;
  std::function<void(const TFacture&, TGenreLigne, TTableGroupeTVA&, bool Partenaire)> GroupesTVALignes;
  // The revenue-account breakdown of a stay and of the invoice's active
  // lines of one kind.
  std::function<void(const TSejour&, TTableGroupeCompte&)> RepartirSejourParCompte;
  std::function<void(const TFacture&, TGenreLigne, TTableGroupeCompte&)> RepartirLignesParCompte;
  // A charged tourist-tax line added to its tax group (its tax and the
  // accounts valid on its day), and to the account group of its tax's
  // collected-tax account or (AReverser) to-pay-over account.
  std::function<void(const TKOVAArticle&, TTableGroupeTaxe&)> AjouterLigneTaxeAuGroupe;
  std::function<void(const TKOVAArticle&, TTableGroupeCompte&, bool AReverser)> RepartirLigneTaxe;
  // Settling by gift-box vouchers: the stay's settled parts cleared; Reste
  // spread over the stay (accommodation, then extra beds, or its package
  // relations), falling by what was taken; a line's net amount.
  std::function<void(TSejour&)> AnnulerRegleSejour;
  std::function<void(TSejour&, int32_t&)> RepartirSurSejour;
  std::function<int32_t(const TKOVAArticle&)> NetLigne;
  // The latest day of the invoice's meal and supplement day records and of
  // its service bookings; 0 when none.
  std::function<TJour(const TFacture&)> DernierJourLignes;
  // Records a voucher of the gift box on the invoice.
  std::function<void(TFacture&, TKOVAArticle&)> AjouterCoffretFacture;
  // The sale's amount received (payments, settled parts, attached credit
  // notes) and its deposit.
  std::function<int32_t(const TVente&)> TotalRecuVente;
  std::function<int32_t(const TVente&)> AcompteVente;

  // --- expenses and account movements ------------------------------------------------------------
  // The greatest piece code of the expenses and of the movements (the last
  // of their code index); False when the table has none.
  std::function<bool(const TKOVABase&, std::string&)> PlusGrandCodeDepense;
  std::function<bool(const TKOVABase&, std::string&)> PlusGrandCodeMouvement;
};

// The answers in force.
TLiensVenteAVenir& LiensVente();
// The answers of the tables.
TLiensVenteAVenir LiensVenteNeutres();

// Installs answers for the life of a scope (tests): the answers in force at
// its start come back at its end.
class TLiensVenteAVenirTemporaires {
public:
  TLiensVenteAVenirTemporaires() : Avant(LiensVente()) {}
  ~TLiensVenteAVenirTemporaires() { LiensVente() = Avant; }
  TLiensVenteAVenirTemporaires(const TLiensVenteAVenirTemporaires&) = delete;
  TLiensVenteAVenirTemporaires& operator=(const TLiensVenteAVenirTemporaires&) = delete;

private:
  TLiensVenteAVenir Avant;
};

}  // namespace avenir

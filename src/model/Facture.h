#pragma once
// Invoices: one issue of a sale's bill. Everything billable hangs on an
// invoice by its Id: the stays, the meal, supplement and service lines with
// their day records, the extra supplements and meter lines, the booked stay
// packages, the gift-box vouchers and the payments; credit notes are
// attached to invoices.
//
// An invoice is definitive (a real invoice, numbered from the shared counter
// and sealed when validated) or a pre-invoice (numbered from its sale's
// number). Once validated it never changes: editing the sale issues a new
// copy, so a sale collects a history of invoices.
//
// THE CURRENT INVOICE
// The per-sale index (IndexVente) orders a sale's invoices: validated ones
// first, then pre-invoices before definitive ones, then by date. The last
// one is the sale's current invoice (TTableFacture::DerniereDeVente,
// TVente::Facture): the latest unvalidated invoice when there is one, else
// the latest validated one. Everything the sale bills is read from it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"
#include "model/NuitsFacture.h"
#include "model/PrixFacture.h"

class TFlux;
class THote;
class TCompte;
class TVente;
class TSejour;
class TTableGroupeTVA;
class TTableGroupeTaxe;
class TTableGroupeCompte;
class TTableRelationFactureRessource;

// The kinds of invoice lines (meals, supplements, services).
enum class TGenreLigne : uint8_t { Repas, Supplement, Prestation };
// Every kind, in the order an invoice lists them: what walks the lines of
// an invoice walks these.
inline constexpr TGenreLigne GenresLigne[] = {TGenreLigne::Repas, TGenreLigne::Supplement, TGenreLigne::Prestation};

class TFacture : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleFixe = 282;  // without the text's bytes
  static constexpr size_t LongueurSceau = 255;

  // --- the fields that enter the figures: the sale, and the place among
  // its invoices (which invoices' payments an invoice counts). Private:
  // every writer moves the pricing stamp; all are sort keys, re-placed
  // when the table holds the invoice ---
  int32_t IdVente() const { return FIdVente; }
  uint8_t Definitive() const { return FDefinitive; }  // 1 an invoice, 0 a pre-invoice
  uint8_t Validee() const { return FValidee; }        // 1 once validated (never changed again)
  TDateHeure Date() const { return FDate; }           // creation time, then validation time
  // Written as they are given (the table's CreerFacture, MarquerDefinitive
  // and validation apply the model's rules). False when the table refuses
  // the new key (the old one kept).
  bool SetIdVente(int32_t Id);
  bool SetDefinitive(uint8_t Valeur);
  bool SetValidee(uint8_t Valeur);
  bool SetDate(TDateHeure Valeur);

  int32_t Numero = 0;  // 0 until validation
  std::string Sceau;   // the seal of a validated definitive invoice
  // The footer text printed at the bottom of the invoice, stored as the
  // bytes of its lines (each followed by CR LF).
  std::string Texte;
  TOctetsLus OctetsLus;  // the seal's bytes as read

  // Id, sale, definitive, validated, date, number, the seal, the text's
  // length and bytes (282 bytes + the text). Files from 5.0.0.0 to before
  // 5.1.3.0 hold one more byte after the number.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdVente);
    v.Octet(FDefinitive);
    v.Octet(FValidee);
    v.Double(FDate);
    v.Int32(Numero);
    if (v.EstVersionAnterieure(5, 1, 3, 0)) v.Ignorer(1);
    OctetsLus.Chaine(v, 0, Sceau, LongueurSceau);
    v.Variable(TTexteLong{Texte});
  }
  // The record on a stream: Lire in the layout of the file being read,
  // LireAvant5130 in that of the files before 5.1.3.0, Ecrire in the
  // current one; a stream error raises EOperationInvalide with
  // "WinFacture : Erreur de lecture" (or "d'écriture").
  bool Lire(TFlux& Flux);
  bool LireAvant5130(TFlux& Flux);
  bool Ecrire(TFlux& Flux);
  int64_t TailleFlux() const;

  std::vector<std::string> Lignes() const;
  void SetLignes(const std::vector<std::string>& Lignes);

  // --- the sale and its guest (0, False, nullptr or empty without sale) ---
  TVente* Vente() const;
  class TKOVABase* BaseFacture() const;
  TJour JourFacture() const;
  bool NonValidee() const { return FValidee == 0; }
  // The number (a validated pre-invoice's in 64 bits: the sale's number
  // followed by the two-digit count of its validated pre-invoices) and the
  // short date, empty while not validated.
  int64_t NumeroComplet() const;
  std::string NumeroTexte() const;
  std::string DateTexte() const;
  THote* Hote() const;
  std::string NomHote() const;
  std::string PrenomHote() const;
  std::string CodeHote() const;
  TCompte* CompteClient() const;
  bool AvecPartenaire() const;
  TKOVAArticle* RelationPartenaire() const;
  TKOVAArticle* ProduitPartenaire() const;
  // The sale's "avec montant du partenaire" byte: partner-rated lines are
  // billable on the guest's invoice.
  bool LignesPartenaireFacturables() const;
  uint8_t AvecParticipants() const;
  void SetAvecParticipants(uint8_t Valeur);
  void FixerAvecParticipants(uint8_t Valeur) { SetAvecParticipants(Valeur); }

  // --- walks: Fonction(Sender, record, Param) until it answers True ---
  // Its stays, in the order of the stay table's invoice index.
  bool PourChaqueSejour(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The lines of one kind, in the line table's invoice order, and that
  // kind's line table in the owning base (nullptr outside a base).
  bool PourChaqueLigne(TGenreLigne Genre, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  TTableRelationFactureRessource* TableLignes(TGenreLigne Genre) const;
  bool PourChaqueLigneRepas(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueLigneSupplement(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueLignePrestation(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The service bookings of its service lines (the service day records).
  bool PourChaqueReservation(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The latest day of its meal and supplement day records and of its
  // service bookings; 0 when none.
  TJour DernierJourLignes() const;
  bool PourChaqueSupplementEx(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueCoffret(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // Its N-th gift-box voucher (from 0) in the order of that walk; nullptr
  // past the last.
  TKOVAArticle* CoffretN(int N) const;
  bool PourChaquePaiement(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueAvoirImpute(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // For each stay, its flat-rate tourist-tax lines, then its percentage ones.
  bool PourChaqueTaxeSejour(void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;

  // --- stays (FactureSejours.cpp) ---
  int NombreSejours() const;
  bool AvecSejour() const { return NombreSejours() > 0; }
  // The stay on that unit whose first night is that day.
  TSejour* SejourDe(int32_t IdHebergement, TJour PremiereNuit) const;
  // Empties the table, then adds every night of every stay.
  void ListerNuits(TTableInt& Nuits) const;
  // The earliest first night; the invoice's day without stay.
  TJour PremiereNuit() const;
  // The latest last night; Defaut without stay.
  TJour DerniereNuit(TJour Defaut) const;
  // The latest first night; 0 without stay.
  TJour DerniereArrivee() const;
  // The latest booking day of its stays; 0 without stay.
  TJour DateReservation() const;
  // The greatest arrival-hour index of its stays; 0 without stay.
  int32_t IndexHeureArrivee() const;
  // True when no stay covers the day (first to last night).
  bool JourHorsSejours(TJour Jour) const;
  // Persons present that night, summed over the stays.
  int32_t AdultesJour(TJour Jour) const;
  int32_t EnfantsJour(TJour Jour) const;
  int32_t OffertsJour(TJour Jour) const;
  // A stay in a unit with meters.
  bool AvecCompteurs() const;
  // A stay with a charged tourist-tax line.
  bool AvecTaxeSejourFacturee() const;
  // A stay whose accommodation is charged to the guest (not partner-rated,
  // unless partner-rated items are billable on the guest's invoice).
  bool AvecSejourFacturable() const;
  // Deletes its stays.
  void SupprimerSejours();
  // Takes up to Montant off the settled amounts of its stays (accommodation,
  // then extra beds); Montant falls by what was taken.
  void AnnulerRegleSejours(int32_t& Montant);
  // The stays' unit names joined by ", ".
  std::string DescriptionSejours() const;
  // The total nights of the stays as decimal text.
  std::string NombreNuitsTexte() const;

  // --- lines ---
  // The day taken off the lines of meals 1, 2 and 0 (adults', children's
  // and free persons' meals); the same, then those meals put back from the
  // persons present that night over the invoice's stays; and for each stay
  // and each of its nights, those meals taken off, then put back from each
  // stay's own persons.
  void SupprimerRepasDuJour(TJour Jour);
  void RepasSelonPersonnesJour(TJour Jour);
  void RecalculerRepas();

  bool AvecRepas() const;
  // A supplement line or an extra supplement.
  bool AvecSupplement() const;
  bool AvecPrestation() const;
  // Only active lines billed to the guest count: a line without partner
  // rate, or any line when LignesPartenaireFacturables (extra supplements
  // always count).
  bool AvecRepasFacturable() const;
  bool AvecSupplementFacturable() const;
  bool AvecPrestationFacturable() const;

  // The partner pricing of an item's line: switched on (the rate of the
  // sale's partner product for the line's kind, the discounts cleared) or
  // off (no partner rate), on an active line only; a partner rate given
  // (the settled part and the discounts cleared). A validated invoice is
  // never changed: False, as without line (the edit goes to the invoice
  // TVente::FactureModifiable gives).
  bool AppliquerPartenaireRepas(int32_t IdRepas, bool Actif);
  bool AppliquerPartenaireSupplement(int32_t IdSupplement, bool Actif);
  bool AppliquerPartenairePrestation(int32_t IdPrestation, bool Actif);
  // A rate past the whole is refused in its box (TauxPartenaireAccepte),
  // nothing written.
  bool FixerTauxPartenaireRepas(int32_t IdRepas, int32_t Taux);
  bool FixerTauxPartenaireSupplement(int32_t IdSupplement, int32_t Taux);
  bool FixerTauxPartenairePrestation(int32_t IdPrestation, int32_t Taux);

  // Attaches the credit note to the invoice and makes the invoice
  // definitive; False when the credit note was not attached.
  bool ImputerAvoir(TKOVAArticle* Avoir);

  // --- totals (FactureTotaux.cpp): summed on each call, in hundredths ---
  // Every rounding happens in the parts (stays, lines, extra supplements),
  // except the partner VAT, rounded per VAT rate. The tourist tax counts in
  // the gross totals and the total due unless the base keeps it apart.
  // The stays' parts.
  int32_t MontantSejours() const;  // accommodation + extra beds
  int32_t MontantBrutClientSejours() const;
  int32_t RemisesSejours() const;
  int32_t PartPartenaireSejours() const;
  int32_t NetPartenaireSejours() const;
  int32_t DuSejours() const;
  int32_t TVASejours() const;
  int32_t RegleSejours() const;
  int32_t TotalTaxeSejour() const;
  // The amounts of its stays' lines of that tourist tax (a line not
  // charged counts 0).
  int32_t TotalTaxe(const class TTaxeSejour* Taxe) const;
  // The meter lines of the stays whose accommodation is charged, in units
  // with meters.
  int32_t TotalCompteurs() const;
  // The gross of the meal, supplement and service lines.
  int32_t MontantRepas() const;
  int32_t MontantSupplements() const;
  int32_t MontantPrestations() const;
  // The extra supplements (no discount, no partner rate).
  int32_t MontantSupplementsEx() const;
  int32_t NetSupplementsEx() const;
  int32_t TVASupplementsEx() const;
  // The invoice's totals.
  int32_t MontantBrut() const;
  int32_t MontantBrutClient() const;
  int32_t TotalRemises() const;
  int32_t TotalPartPartenaire() const;
  int32_t TotalNetPartenaire() const;
  int32_t TotalDu() const;
  int32_t TotalTVAClient() const;  // without the tourist tax
  int32_t TotalHTClient() const;
  int32_t TotalTVAPartenaire() const;  // 0 without partner-sale relation
  int32_t TotalHTPartenaire() const;
  int32_t TotalRegle() const;
  int32_t TotalCoffrets() const;  // the value of the gift box of each voucher
  // Received for this invoice: the payments and credit notes of the sale's
  // definitive invoices up to this one, and its settled parts.
  int32_t Recu() const;
  // The payments and attached credit notes counted in Recu.
  int64_t PaiementsEtAvoirs() const;
  bool EstReglee() const { return Recu() >= TotalDu(); }
  int32_t ResteDu() const;
  int32_t ResteAPayer() const { return ResteDu(); }

  // --- the same figures priced in one pass (PrixFacture.h) ---
  // CalculerPrix prices the invoice now; Prix answers the figures kept since
  // the base's pricing stamp last moved (priced again when it has).
  TPrixFacture CalculerPrix() const;
  // False when a figure of the invoice, priced afresh, had to be held at
  // one record's limit (21 474 836,47): such an invoice is not issued
  // (MessageMontantHorsLimite).
  bool MontantsDansLesLimites() const;
  static constexpr const char* MessageMontantHorsLimite =
      "Validation impossible.\r\nUn montant de cette facture dépasse 21 474 836,47 €, le plus grand montant "
      "qu'une facture peut porter.";
  const TPrixFacture& Prix() const;
  // Moves the invoice's own pricing stamp: what a change of a record that
  // enters this invoice's figures alone calls (NoterChangementPrix in
  // PrixFacture.h routes the records to their invoice).
  void NoterChangementPrix() const;
  // How many times that stamp has moved since the invoice was first priced
  // or asked (the kept walks of validated nights, NuitsValideesGardees.h,
  // go by it).
  uint64_t ChangementsPrix() const;
  // Every kept part (figures, groups, items, VAT by rate) that a move of a
  // stamp left behind priced again; those the tariffs changed note the
  // sale for the books, as any pricing again of a part does (PrixFacture.h).
  void ActualiserPrixGardes() const;
  // The account groups (RepartirParCompte) and the guest's and the
  // partner's VAT groups (AjouterGroupesTVAClient, ...Partenaire), each made
  // into an empty table, its rows kept behind the same stamp (PrixFacture.h);
  // the checking mode compares them too.
  const std::vector<TGroupeCompteFacture>& GroupesCompte() const;
  const std::vector<TGroupeTVAFacture>& GroupesTVAClient() const;
  const std::vector<TGroupeTVAFacture>& GroupesTVAPartenaire() const;
  // The guest's VAT groups with the partner's merged rate by rate.
  const std::vector<TGroupeTVAFacture>& GroupesTVA() const;
  // The tourist-tax groups (AjouterGroupesTaxe), kept alike.
  const std::vector<TGroupeTaxeFacture>& GroupesTaxe() const;
  // The billed items with their account splits (PrixFacture.h), kept alike.
  const TPostesFacture& Postes() const;
  // The invoice's VAT by rate (PrixFacture.h, TVAFacture.cpp), kept alike.
  const TTVAFacture& TVAParTaux() const;
  // The rates the customer invoice's VAT box prints, in its order: the
  // guest's, and the partner's items beside them when they are billable on
  // it (AvecPartenaire); the row without VAT is not one of them.
  std::vector<TTauxFacture> TauxImprimes(bool AvecPartenaire) const;
  // The invoice's VAT at each rate, the guest's and the partner's together
  // (what the sales journal posts), shared over parts of what it bills (the
  // rows of a list): each part is given as its VAT rate's Id (0 for none)
  // and its own VAT, and answered its share. The parts of a rate share its
  // VAT in proportion to their own, the last of them taking what remains
  // (all of it when their own VAT sums to 0); a part without a rate keeps
  // its own. Without VAT management (the base's ReleveTVA off) no part
  // holds any VAT.
  std::vector<int64_t> PartagerTVA(const std::vector<std::pair<int32_t, int64_t>>& Parts) const;
  // Its stays' nights walked once and shared by the pricing of its kept
  // parts (NuitsFacture.h), kept behind the same stamps: new ones when one
  // of them has moved (a pricing under way keeps those it holds). Only the
  // invoice priced last keeps its walks: its parts are priced one after
  // the other, and every invoice's would hold a copy of the base's stays.
  std::shared_ptr<TNuitsFacture> NuitsGardees() const;

  // --- groupings (the caller owns the tables) ---
  void AjouterGroupesTVAClient(TTableGroupeTVA& Table) const;
  // Only when the sale has a partner-sale relation.
  void AjouterGroupesTVAPartenaire(TTableGroupeTVA& Table) const;
  void AjouterGroupesTaxe(TTableGroupeTaxe& Table) const;
  // Marks the table with the invoice's Id, then books per revenue account
  // the stays, the lines, the collected tourist tax and the extra
  // supplements.
  void RepartirParCompte(TTableGroupeCompte& Table) const;
  void RepartirTaxeCollectee(TTableGroupeCompte& Table) const;
  void RepartirTaxeAReverser(TTableGroupeCompte& Table) const;

  // --- gift-box vouchers: settled parts spread from their value ---
  // Makes a pre-invoice definitive, records the voucher, then spreads the
  // value of every voucher of the invoice anew.
  void AjouterCoffret(TKOVAArticle* CoffretCadeau);
  // Every settled part of its stays and lines back to 0.
  void AnnulerReglements();
  // Spreads Montant over the stays, then the meal, supplement and service
  // lines; Montant falls by what was taken.
  void RepartirMontant(int32_t& Montant);
  void RepartirSurSejours(int32_t& Montant);
  void RepartirSurRepas(int32_t& Montant);
  void RepartirSurSupplements(int32_t& Montant);
  void RepartirSurPrestations(int32_t& Montant);

private:
  // The kept figures and the stamp they were priced at; a copy of the
  // invoice starts without them.
  // The base's pricing stamp, the invoice's own count of changes and the
  // pricing options are kept with each answer: the answer stands while the
  // three are what they were.
  struct TCleGarde {
    uint64_t Base = 0;
    uint64_t Facture = 0;
    uint8_t Options = 0;
    bool operator==(const TCleGarde&) const = default;
  };
  // Made on the first pricing, so that an invoice never priced holds one
  // pointer; its changes are counted from then on (before, nothing was kept).
  struct TGarde {
    TPrixFacture Prix;
    bool AvecPrix = false;
    // Prix priced under the checking mode once the invoice was validated,
    // and the histories built and the mode's switches by then
    // (PrixFacture.cpp): what an issued invoice is held to.
    bool PrixEmis = false;
    uint32_t EpoquePrix = 0;
    TCleGarde Cle;
    std::unique_ptr<TGroupesFacture> Groupes;
    TCleGarde CleGroupes;
    std::unique_ptr<TPostesFacture> Postes;
    TCleGarde ClePostes;
    std::unique_ptr<TTVAFacture> TVA;
    TCleGarde CleTVA;
    std::shared_ptr<TNuitsFacture> Nuits;
    TCleGarde CleNuits;
    uint64_t Changements = 0;
    ~TGarde();  // no longer the one that keeps its walks (NuitsFacture.cpp)
  };
  struct TPrixGarde {
    std::unique_ptr<TGarde> Garde;
    TPrixGarde() = default;
    TPrixGarde(const TPrixGarde&) {}
    TPrixGarde& operator=(const TPrixGarde&) { return *this; }
  };
  mutable TPrixGarde PrixGarde;
  TGarde& Garde() const;
  // AvecTVAClient: the guest's and the merged VAT groups made too.
  const TGroupesFacture& Groupes(bool AvecTVAClient = false) const;
  TCleGarde CleGardeActuelle() const;
  // A kept part priced again after the base-wide stamp moved came out
  // other than it was: the sale's postings may have moved.
  void NoterPartChangee(const TCleGarde& Avant, const TCleGarde& Apres) const;

  friend class TTableFacture;  // makes, marks and validates the invoices in one re-keying

  int32_t FIdVente = 0;
  uint8_t FDefinitive = 0;
  uint8_t FValidee = 0;
  TDateHeure FDate = 0;
};

// Four indexes, all allowing equal keys (dates compared with no tolerance):
class TTableFacture : public TTableArticle {
public:
  // Sale; validated first; pre-invoices before definitive ones; date.
  static constexpr int IndexVente = 0;
  // Date; sale.
  static constexpr int IndexDate = 1;
  // Definitive first; validated first; number.
  static constexpr int IndexDefinitive = 2;
  // Sale; pre-invoices first; validated first; date.
  static constexpr int IndexVenteDefinitive = 3;

  explicit TTableFacture(TComposant* AOwner, bool Possede = true);

  // The footer text every new invoice copies; not stored: a base takes the
  // configuration's invoice footer when it joins the open bases
  // (TListeBase).
  std::vector<std::string> TexteDefaut;
  std::vector<std::string>& PiedDefaut() { return TexteDefaut; }

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- lookups and order ---
  TFacture* FactureParId(int32_t Id) const { return static_cast<TFacture*>(ArticleParId(Id)); }
  TFacture* Facture(int Position) const { return static_cast<TFacture*>(ArticleParPosition(Position)); }
  // The first and the last invoice of the sale in the per-sale order; the
  // last is the sale's current invoice. nullptr when it has none.
  TFacture* PremiereDeVente(int32_t IdVente) const;
  TFacture* DerniereDeVente(int32_t IdVente) const;
  TFacture* DerniereFactureDeVente(int32_t IdVente) const { return DerniereDeVente(IdVente); }
  // The sale of the invoice of that Id; nullptr when either is missing.
  TVente* VenteDeFacture(int32_t IdFacture) const;
  // True when the invoice of that Id is its sale's current invoice; True as
  // well when the invoice or its sale is missing (what it holds stays in
  // force: a unit stays busy rather than be booked twice).
  bool EstFactureCourante(int32_t IdFacture) const;
  // The invoice that replaced this one: the next of its sale's invoices in
  // the per-sale order (each edit of a validated invoice re-issues it as the
  // next). nullptr for the sale's current invoice, which nothing replaced,
  // and for nullptr or an invoice the table does not hold. A replaced
  // invoice bills and owes nothing more: its payments count on the invoices
  // after it.
  TFacture* Remplacante(const TFacture* Facture) const;
  // The invoice of that Id is validated (ValideeParId), or is not known to
  // be open: missing or validated (NonValideeParId answers the contrary).
  bool ValideeParId(int32_t IdFacture) const;
  bool NonValideeParId(int32_t IdFacture) const;
  // The n-th (from 0) in the per-sale order, nullptr past the last.
  TFacture* FactureDeVente(int32_t IdVente, int N) const;
  int NombreDeVente(int32_t IdVente) const;
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The sale's definitive invoices (validated ones first, each group by
  // date), up to and including the given invoice (all of them when it is
  // not one of them).
  bool PourChaqueDefinitiveJusqua(int32_t IdVente, const TFacture* Facture, void* Param, TFonctionParcours Fonction,
                                  void* Sender = nullptr) const;
  // Invoices dated from De's midnight to before the midnight after A, in
  // date order.
  int CompterEntreDates(TJour De, TJour A) const;
  bool PourChaqueEntreDates(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // True when the sale has an invoice both definitive and validated.
  bool AvecFactureValidee(int32_t IdVente) const;
  // True when the invoice is a pre-invoice and every later invoice of its
  // sale is a pre-invoice too ("Transformer en facture").
  bool PeutTransformer(const TFacture* Facture) const;
  // "Transformer en facture": a pre-invoice not validated becomes
  // definitive; a validated one stays as it is and the sale's invoice for
  // edits (a re-issued copy when the current one is validated) becomes
  // definitive instead, to be validated in turn. Answers the invoice made
  // definitive; nullptr when PeutTransformer refuses or none can be made.
  TFacture* Transformer(TFacture* Facture);
  // True when an invoice carries a gift-box voucher of that partner.
  bool PartenaireUtilise(int32_t IdPartenaire) const;
  // "Facture n°" + (definitive invoices before it + 1), or "Pré-facture n°"
  // + (pre-invoices before it + 1); empty when it is not among its sale's
  // invoices.
  void Libelle(const TFacture* Facture, std::string& Texte) const;
  // The number of validated definitive invoices.
  int NombreNumerotees() const;
  // The highest number of a validated definitive invoice, those made by the
  // conversion of older files (which carry their sale's number) left out;
  // 0 when none is above 0.
  int32_t PlusGrandNumero() const;
  // True when some invoice, definitive or not, is validated: what it shows
  // (amounts, currency) must no longer change.
  bool AvecValidee() const;

  // --- creation, marks and deletion ---
  // A new invoice of the sale at that date and time, definitive when the
  // sale has a validated definitive invoice, a payment or a gift-box
  // voucher; its text a copy of TexteDefaut. nullptr when refused.
  TFacture* CreerFacture(int32_t IdVente, TDateHeure Date);
  // A new invoice of the old one's sale, dated today at midnight, with the
  // old one's text and copies of its stays, its meal, supplement and
  // service lines, its gift-box vouchers and its extra-supplement links;
  // payments and attached credit notes stay on the old one. Not validated,
  // it becomes the sale's current invoice. nullptr when it cannot be made
  // (nothing is copied then).
  TFacture* Reemettre(const TFacture* Ancienne);
  // Definitive := 1, the invoice re-placed.
  void MarquerDefinitive(TFacture* Facture);
  // Validates a definitive invoice: the next number of the shared series,
  // the current date and time, the seal. False when it is already validated
  // or could not be sealed (it then stays as it was).
  bool Valider(TFacture* Facture);
  // Validates a pre-invoice: the current date and time, its number made of
  // its sale's number and the count of the sale's validated pre-invoices
  // (NumeroComplet); no seal.
  bool ValiderPreFacture(TFacture* Facture);
  // Numbers and seals an invoice made by the conversion of an older file:
  // the sale's number, validated, its date kept, the seal over the stored
  // guest names.
  void Resceller(TFacture* Facture);
  // Deletes the invoice's stays, lines with their day records, extra
  // supplement links, gift-box vouchers and payments, then the invoice;
  // False for nullptr.
  bool SupprimerFacture(TFacture*& Facture);
  void SupprimerDeVente(int32_t IdVente);
  // Takes a voucher's gift-box value back off the settled amounts of its
  // unvalidated invoice (stays: accommodation, then extra beds; then the
  // meal, supplement and service lines); True when it ran.
  bool AnnulerCoffret(const TKOVAArticle* Coffret);
  // For each two invoices that follow each other in the sale's order, the
  // vouchers of the earlier whose code the later lacks are recorded again on
  // the later.
  void ReporterCoffrets(int32_t IdVente);

private:
  // Positions [Debut, Fin) of the sale's invoices in the per-sale index.
  void BornesVente(int32_t IdVente, size_t& Debut, size_t& Fin) const;
};

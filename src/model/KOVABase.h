#pragma once
#include <compare>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Dates.h"
#include "model/Utilisation.h"
#include "model/VersionFichier.h"

class TFlux;
struct TEchecFichier;
class TKOVABase;

// The data of one establishment, that is of one ".kov" data file: every
// stored table, the version of the file it was read from, the options and
// working period, the key block of the invoice seal.
//
// HOW A STORED TABLE TAKES ITS PLACE HERE
// ---------------------------------------
// TKOVABase holds the 107 stored tables as fields, in file order (further
// down). A table whose class is not written yet is a TTableAVenir: its
// stream is the bare header, and a file that holds records for it is
// refused (reading on would misplace every following table). Plugging a
// table in, shown on a small table (an illustration, not one of the file's):
//
// 1. The record declares its stored fields once, in layout order, with
//    their version conditions; reading, writing and the stream size all
//    follow from that declaration (the kinds of field: FluxTable.h):
//
//      class TSalle : public TKOVAArticle {
//      public:
//        using TKOVAArticle::TKOVAArticle;
//        std::string Nom;       // string[50]
//        int32_t Etage = 0;
//        int32_t Capacite = 0;  // stored from 5.1.0.0 on
//        template <class V>
//        void Champs(V& v) {
//          v.Int32(Id);
//          v.Chaine(Nom, 50);
//          v.Int32(Etage);
//          if (!v.EstVersionAnterieure(5, 1, 0, 0)) v.Int32(Capacite);
//        }
//      };
//
//    Bytes that only old files hold: if (v.EstVersionAnterieure(...))
//    v.Ignorer(n). A part whose size depends on the record (a text, a
//    picture, a nested table) goes after the fixed fields as v.Variable(...).
//
// 2. The table sorts, reads, writes and sizes from the declaration, with its
//    unit's exact error texts; it owns its records:
//
//      class TTableSalle : public TTableArticle {
//      public:
//        explicit TTableSalle(TComposant* AOwner, bool Possede = true) : TTableArticle(AOwner, Possede) {
//          AjouterIndex(false, {ComparerNom});  // a name used twice is refused
//        }
//        int64_t TailleFlux() override { return flux_table::TailleTable<TSalle>(*this); }
//        bool LireFlux(TFlux& F, int32_t& Nombre) override {
//          return flux_table::LireTable<TSalle>(*this, F, Nombre, {"WinSalle : Erreur de lecture"});
//        }
//        bool EcrireFlux(TFlux& F) override {
//          return flux_table::EcrireTable<TSalle>(*this, F, "WinSalle : Erreur d'écriture");
//        }
//        TSalle* AjouterSalle(const std::string& Nom) {
//          auto s = std::make_unique<TSalle>(this);
//          s->Nom = Couper(Nom, 50);
//          return Ajouter(true, std::move(s));  // the kept record, or nullptr
//        }
//        bool Renommer(TSalle* Salle, const std::string& Nom) {
//          return ChangerCle(Salle, &TSalle::Nom, Couper(Nom, 50));
//        }
//      };
//
//    Ajouter takes a std::unique_ptr: the table takes the record when it
//    keeps it (a refused one stays with the caller and goes with it);
//    Extraire hands a record back; Supprimer frees it. No other code frees a
//    record. A field that an index sorts on changes only through ChangerCle
//    (the old value comes back when the index refuses the new one).
//
// 3. Here, the field gets its class: std::unique_ptr<TTableAVenir> becomes
//    std::unique_ptr<class TTableSalle>, and KOVABase.cpp includes its
//    header. The registry line there stays as it is: it makes the table,
//    lists it for reading, writing, sizing, the check pass and freeing.
//
// 4. When that line names references (Compte, TVA, NaturePaiement,
//    Exercice, Tarif), the table answers "is this record used?": its AVenir
//    lines in ReponsesUtilisation (Utilisation.cpp) become Reponse lines,
//    with functions declared in Utilisation.h and defined in the table's
//    file. A test fails while a built table still has an AVenir line.
//
// Links between tables go in LierTables, the default list in the steps of
// PreparerNouveauFichier (KOVABase.cpp), the upgrade in the steps of
// MettreAJourFichier (FichierKOV.cpp).

// Fixed parts of the file: signature, header, settings block.
inline constexpr uint16_t SignatureFichier = 0x7FFF;
inline constexpr int TailleEntete = 88;
inline constexpr int TailleParametres = 305;                                    // from 5.0.0.0 on
inline constexpr int TailleParametresAnciens = 48;                              // below 5.0.0.0
inline constexpr int TailleDebutFichier = 2 + TailleEntete + TailleParametres;  // 395
// A data file larger than this is refused before anything is allocated.
inline constexpr int64_t TailleMaximaleFichier = int64_t(1) << 30;

// A stored table whose record class is not written yet (see above).
class TTableAVenir : public TTableArticle {
public:
  TTableAVenir(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {}
  // Reads the header; False when the file holds records for this table.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
};

// One line of the table registry (KOVABase.cpp).
struct TInscriptionTable {
  const char* Nom;  // the field's name
  TTableArticle* (*Table)(TKOVABase& Base);
  void (*Creer)(TKOVABase& Base);
  void (*Liberer)(TKOVABase& Base);
  TVersionFichier LueDepuis;  // read only from files of this version on
  TVersionFichier LueAvant;   // legacy: read only from files older than this
  bool Ancienne;              // legacy: read, converted, never written
  // The records of other tables that this table's records name (bits of
  // TReference, Utilisation.h): each such pair has its line in
  // ReponsesUtilisation.
  uint8_t References;
  // True when a file of that version holds the table.
  bool LueDans(const TVersionFichier& V) const;
  bool Refere(TReference Reference) const { return (References >> static_cast<int>(Reference)) & 1; }
};

class TKOVABase : public TBase {
public:
  explicit TKOVABase(TComposant* AOwner = nullptr);
  ~TKOVABase() override;
  bool EstBaseDonnees() const override { return true; }

  // --- settings (defaults of a new base) ---
  int32_t AcompteFixe = 0;  // hundredths; exclusive with TauxAcompte
  // The number that the first numbered document of the base gets, asked
  // when a file is made. The data file has no place for it: after reading,
  // it becomes the lowest number issued in the series (ReprendreNumerotation,
  // FichierKOV.cpp), so that the series goes on after the highest one.
  int32_t PremierNumeroFacture = 1;
  int32_t IdDevise = 1;
  int32_t TauxAcompte = 3000;  // hundredths of a percent
  TJour DebutPeriode = 0;      // 1 January of the creation year
  TJour FinPeriode = 0;        // 31 December of the creation year
  uint8_t AncienneOption = 0;  // read from files below 5.1.4.0, unused
  uint8_t ReleveTVA = 1;
  // The version of the data: that of the file while and after it is read;
  // the current one for a new base and once written. Record readers choose
  // their layout by it (VersionLueAnterieure).
  TVersionFichier Version = VersionFichierCourante;

  // --- header fields kept as read (written back unchanged) ---
  uint8_t EnteteFichierOrdinaire = 1;  // the header's copy of the ordinary-file byte
  uint8_t EnteteRembourrage[7] = {};
  TDateHeure EnteteDateCreation = 0;
  TDateHeure EnteteDateModification = 0;
  uint8_t EnteteReserve[48] = {};

  // --- the stored tables, in file order (position, presence by version) ---
  std::unique_ptr<class TTableDevise> TableDevise;                                  //   1 from 4.9.6.0
  std::unique_ptr<class TTableChannel> TableChannel;                                //   2 from 4.9.7.0
  std::unique_ptr<class TTableRubriqueBilan> TableRubriqueBilan;                    //   3 always
  std::unique_ptr<class TTableRelationCompteBilan> TableRelationCompteBilan;        //   4 always
  std::unique_ptr<class TTableRubriqueResultat> TableRubriqueResultat;              //   5 always
  std::unique_ptr<class TTableRelationCompteResultat> TableRelationCompteResultat;  //   6 always
  std::unique_ptr<class TTableAmortissementRelation> TableAmortissementRelation;    //   7 always
  std::unique_ptr<class TTableCompteBancaire> TableCompteBancaire;                  //   8 always
  std::unique_ptr<class TTableClasseCompte> TableClasseCompte;                      //   9 always
  std::unique_ptr<class TTableExercice> TableExercice;                              //  10 always
  std::unique_ptr<class TTableJournaux> TableJournaux;                              //  11 always
  std::unique_ptr<class TTableLibelleMouvement4990> TableLibelleMouvement4990;      //  12 legacy, read below 4.9.9.0
  std::unique_ptr<class TTableMouvementCompte> TableMouvementCompte;                //  13 always
  std::unique_ptr<class TTableEvenement> TableEvenement;                            //  14 always
  std::unique_ptr<class TTableFermeture> TableFermeture;                            //  15 always
  std::unique_ptr<class TTableStatutHote> TableStatutHote;                          //  16 always
  std::unique_ptr<class TTablePays> TablePays;                                      //  17 always
  std::unique_ptr<class TTableVille> TableVille;                                    //  18 always
  std::unique_ptr<class TTableProvenance> TableProvenance;                          //  19 always
  std::unique_ptr<class TTableSociete> TableSociete;                                //  20 always
  std::unique_ptr<class TTableGenreContact4999> TableGenreContact4999;              //  21 legacy, read below 5.0.0.0
  std::unique_ptr<class TTableNaturePaiement> TableNaturePaiement;                  //  22 always
  std::unique_ptr<class TTableFraisGeneraux> TableFraisGeneraux;                    //  23 always
  std::unique_ptr<class TTableTaxeSejourForfaitaire> TableTaxeSejourForfaitaire;    //  24 always
  std::unique_ptr<class TTableTaxeSejourPourcentage> TableTaxeSejourPourcentage;    //  25 from 5.1.4.0
  std::unique_ptr<class TTableTarifTaxeSejourPourcentage> TableTarifTaxeSejourPourcentage;  //  26 from 5.1.4.0
  std::unique_ptr<class TTableTVA> TableTVA;                                                //  27 always
  std::unique_ptr<class TTableRelationCompteTVA> TableRelationCompteTVA;                    //  28 always
  std::unique_ptr<class TTableCompte> TableCompte;                                          //  29 always
  std::unique_ptr<class TTableRelationCompteCompte> TableRelationCompteCompte;              //  30 from 4.9.9.0
  std::unique_ptr<class TTableModeleComptable> TableModeleComptable;                        //  31 always
  std::unique_ptr<class TTableComposantModele> TableComposantModele;                        //  32 always
  std::unique_ptr<class TTableGenreHebergement> TableGenreHebergement;                      //  33 always
  std::unique_ptr<class TTableTarifParPersonne> TableTarifParPersonne;                      //  34 always
  std::unique_ptr<class TTableSaison> TableSaison;                                          //  35 always
  std::unique_ptr<class TTableObservation> TableObservation;                                //  36 always
  std::unique_ptr<class TTablePeriode> TablePeriode;                                        //  37 always
  std::unique_ptr<class TTableCommissionFrais> TableCommissionFrais;                        //  38 always
  std::unique_ptr<class TTableReleveTVA> TableReleveTVA;                                    //  39 always
  std::unique_ptr<class TTableReleveBancaire> TableReleveBancaire;                          //  40 always
  std::unique_ptr<class TTableModeleExportICS> TableModeleExportICS;                        //  41 from 4.9.7.0
  std::unique_ptr<class TTablePrestation> TablePrestation;                                  //  42 always
  std::unique_ptr<class TTableTarifPrestation> TableTarifPrestation;                        //  43 always
  std::unique_ptr<class TTableComposantTarifPrestation> TableComposantTarifPrestation;      //  44 always
  std::unique_ptr<class TTableTarifTaxeSejourForfaitaire> TableTarifTaxeSejourForfaitaire;  //  45 always
  std::unique_ptr<class TTableCompteur> TableCompteur;                                      //  46 always
  std::unique_ptr<class TTableTarifCompteur> TableTarifCompteur;                            //  47 always
  std::unique_ptr<class TTableComposantTarifCompteur> TableComposantTarifCompteur;          //  48 always
  std::unique_ptr<class TTableDepense> TableDepense;                                        //  49 always
  std::unique_ptr<class TTableTarifDepense> TableTarifDepense;                              //  50 always
  std::unique_ptr<class TTableComposantTarifDepense> TableComposantTarifDepense;            //  51 always
  std::unique_ptr<class TTableSupplementRepas4999> TableSupplementRepas4999;  //  52 legacy, read below 5.0.0.0
  std::unique_ptr<class TTableForfaitSejour> TableForfaitSejour;              //  53 always
  std::unique_ptr<class TTableTarifForfaitSejour> TableTarifForfaitSejour;    //  54 always
  std::unique_ptr<class TTableComposantTarifForfaitSejour> TableComposantTarifForfaitSejour;          //  55 always
  std::unique_ptr<class TTableForfaitPrestation> TableForfaitPrestation;                              //  56 always
  std::unique_ptr<class TTableTarifForfaitPrestation> TableTarifForfaitPrestation;                    //  57 always
  std::unique_ptr<class TTableComposantTarifForfaitPrestation> TableComposantTarifForfaitPrestation;  //  58 always
  std::unique_ptr<class TTableSupplement> TableSupplement;                                            //  59 always
  std::unique_ptr<class TTableTarifSupplement> TableTarifSupplement;                                  //  60 always
  std::unique_ptr<class TTableComposantTarifSupplement> TableComposantTarifSupplement;                //  61 always
  std::unique_ptr<class TTableRepas> TableRepas;                                                      //  62 always
  std::unique_ptr<class TTableTarifRepas> TableTarifRepas;                                            //  63 always
  std::unique_ptr<class TTableComposantTarifRepas> TableComposantTarifRepas;                          //  64 always
  std::unique_ptr<class TTableHebergement> TableHebergement;                                          //  65 always
  std::unique_ptr<class TTableTarifHebergement> TableTarifHebergement;                                //  66 always
  std::unique_ptr<class TTableComposantTarifHebergement> TableComposantTarifHebergement;              //  67 always
  std::unique_ptr<class TTableTarifLitSupp> TableTarifLitSupp;                                        //  68 always
  std::unique_ptr<class TTableComposantTarifLitSupp> TableComposantTarifLitSupp;                      //  69 always
  std::unique_ptr<class TTablePartenaireCFR> TablePartenaireCFR;                                      //  70 always
  std::unique_ptr<class TTableCoffretCadeau> TableCoffretCadeau;                                      //  71 always
  std::unique_ptr<class TTablePartenaireRMS> TablePartenaireRMS;                                      //  72 always
  std::unique_ptr<class TTableProduitPartenaire> TableProduitPartenaire;                              //  73 always
  std::unique_ptr<class TTableHote> TableHote;                                                        //  74 always
  std::unique_ptr<class TTableSejour> TableSejour;                                                    //  75 always
  std::unique_ptr<class TTableOccupationSejour> TableOccupationSejour;            //  76 from 5.1.4.0
  std::unique_ptr<class TTableRelationSejourForfait> TableRelationSejourForfait;  //  77 always
  std::unique_ptr<class TTableMail> TableMail;                                    //  78 always
  std::unique_ptr<class TTableVente> TableVente;                                  //  79 always
  std::unique_ptr<class TTableSupplementFacture4999> TableSupplementFacture4999;  //  80 legacy, read below 5.0.0.0
  std::unique_ptr<class TTableSupplementCompteur> TableSupplementCompteur;        //  81 always
  std::unique_ptr<class TTableRelationVenteSupplement4999>
      TableRelationVenteSupplement4999;                                             //  82 legacy, read below 5.0.0.0
  std::unique_ptr<class TTableRelationVenteRepas4999> TableRelationVenteRepas4999;  //  83 legacy, read below 5.0.0.0
  std::unique_ptr<class TTableSupplementRepas> TableSupplementRepas;                //  84 from 5.0.0.0
  std::unique_ptr<class TTableRelationFactureRepas> TableRelationFactureRepas;      //  85 from 5.0.0.0
  std::unique_ptr<class TTableSupplementFacture> TableSupplementFacture;            //  86 from 5.0.0.0
  std::unique_ptr<class TTableRelationFactureSupplement> TableRelationFactureSupplement;  //  87 from 5.0.0.0
  std::unique_ptr<class TTableSupplementPrestation> TableSupplementPrestation;            //  88 from 5.0.0.0
  std::unique_ptr<class TTableRelationFacturePrestation> TableRelationFacturePrestation;  //  89 from 5.0.0.0
  std::unique_ptr<class TTableSupplementPrestation4999>
      TableSupplementPrestation4999;  //  90 legacy, read from 4.9.7.0 to below 5.0.0.0
  std::unique_ptr<class TTableRelationVentePrestation4999>
      TableRelationVentePrestation4999;                         //  91 legacy, read from 4.9.7.0 to below 5.0.0.0
  std::unique_ptr<class TTableFacture> TableFacture;            //  92 from 5.0.0.0
  std::unique_ptr<class TTableFactureAvoir> TableFactureAvoir;  //  93 from 5.0.1.0
  std::unique_ptr<class TTableSupplementEx> TableSupplementEx;  //  94 always
  std::unique_ptr<class TTableTarifSupplementEx> TableTarifSupplementEx;                    //  95 always
  std::unique_ptr<class TTableComposantTarifSupplementEx> TableComposantTarifSupplementEx;  //  96 always
  std::unique_ptr<class TTableRelationFactureSuppEx> TableRelationFactureSuppEx;            //  97 from 5.0.0.0
  std::unique_ptr<class TTableSupplementTaxeForfaitaire> TableSupplementTaxeForfaitaire;    //  98 always
  std::unique_ptr<class TTableSupplementTaxePourcentage> TableSupplementTaxePourcentage;    //  99 from 5.1.4.0
  std::unique_ptr<class TTableCommissionNature> TableCommissionNature;                      // 100 from 5.0.0.0
  std::unique_ptr<class TTablePaiement> TablePaiement;                                      // 101 always
  std::unique_ptr<class TTableAuditPaiement> TableAuditPaiement;                            // 102 from 5.1.1.0
  std::unique_ptr<class TTableRelationVentePartenaire> TableRelationVentePartenaire;        // 103 always
  std::unique_ptr<class TTableRelationVenteCoffret4999>
      TableRelationVenteCoffret4999;                                                // 104 legacy, read below 5.0.0.0
  std::unique_ptr<class TTableRelationFactureCoffret> TableRelationFactureCoffret;  // 105 from 5.0.0.0
  std::unique_ptr<class TTableCourrier> TableCourrierModele;                        // 106 letter models, always
  std::unique_ptr<class TTableCourrier> TableCourrierBase;                          // 107 letters of this base, always

  // A plain table made with the others and never stored.
  std::unique_ptr<TTableArticle> TableArticle;

  // --- more settings ---
  int32_t DerniereAnnee = 0;  // last year of the screens' year lists
  int32_t HeureArrivee = 28;  // half hours from midnight (28: 14h00)
  int32_t JoursAvantArrivee = 0;
  int32_t JoursApresReservation = 7;
  // Time of day (the fraction of a day) of the first change since the last
  // temporary copy.
  TDateHeure HeureModification = 0;
  TTableSubstitution BlocCle{};  // the key block of the invoice seal
  uint8_t ModificationEnAttente = 0;
  uint8_t ArrondirAcompte = 1;
  uint8_t AvecTableHotes = 1;
  uint8_t AvecFrais = 0;
  uint8_t AvecDepenses = 1;
  uint8_t AvecCoffrets = 0;
  uint8_t AvecPartenaires = 0;
  uint8_t AvecPlanningsAnnexes = 0;
  uint8_t TaxeSejourSeparee = 0;
  uint8_t OptionReservee = 1;
  uint8_t CopieMail = 1;
  uint8_t AccuseReception = 1;
  uint8_t TarifDebutSejour = 1;
  uint8_t ReportDateVente = 1;
  uint8_t VerifierAlertes = 1;
  uint8_t ReleveTVATrimestriel = 1;

  // --- version, dates and settings ---
  // True when the version read is lower than the given one.
  bool EstVersionAnterieure(int Majeur, int Mineur, int Revision, int Construction) const;
  int AnneeCreation() const;
  // Every date the model accepts lies between these two.
  TJour PremierJour() const;
  TJour DernierJour() const;
  void SetDebutPeriode(TJour Jour);
  void SetFinPeriode(TJour Jour);
  void SetTauxAcompte(int32_t Taux);
  void SetAcompteFixe(int32_t Montant);
  // VAT management on (1) or off (0): refused with the box naming the
  // closed years while one is closed (their closing entries carried the
  // result the option gave then), the option kept (False); True when set,
  // or already so.
  bool SetReleveTVA(uint8_t Valeur);
  // Stores the number of the first invoice (asked when a file is made) and
  // marks the base modified, when it differs from the setting.
  void SetPremierNumeroFacture(int32_t Numero);

  // --- the numbering series of definitive invoices, credit notes and
  // partner invoices ---
  // The number the next document gets (read before that document counts as
  // numbered): the documents already numbered plus the first number, and
  // never less than one above the highest number issued (a first number
  // lowered after issuing, or a series read from a file, never gives a
  // number twice).
  int32_t CompteurNumerotation() const;
  // The highest and the lowest number issued in the series (invoices made
  // by the conversion of older files carry their sale's number and are left
  // out); 0 when none.
  int32_t PlusGrandNumeroEmis() const;
  int32_t PlusPetitNumeroEmis() const;
  // The base's handler of SurModifie: notes the date and time of the first
  // change since the last temporary copy.
  void SurModification(TBase* Sender, bool Structure);
  // The base-wide pricing stamp that the invoices' kept figures go by
  // (PrixFacture.h), moved by the tariff side's changes (NoterChangementPrix).
  // A change reported (SetModifie) with no change of a priced field noted
  // since the previous report moves it too: an in-place change that nothing
  // noted prices every invoice again.
  uint64_t EstampillePrix() const { return EstampilleChangementsPrix; }
  void NoterChangementPrix() {
    ++EstampilleChangementsPrix;
    ++EstampilleChangementsPassation;
    ++EstampilleChangementsLivres;
    ++EstampilleChangementsNuits;
    ChangementPrixNote = true;
  }
  // A change of the tariffs themselves (their tables: amounts, accounts,
  // periods, seasons, person levels): every invoice is priced again, but
  // the books move only by the sales whose invoices it changed, which the
  // invoices note when they are priced again (PrixFacture.h). Id: the item
  // whose tariffs alone changed (a unit, a meal, a service, a package...),
  // whose invoices, listed by Factures, the books alone price again; 0 (or
  // no Factures) every invoice. Nuits: the tariffs changed may price a
  // stay's nights (EstampilleNuits moves).
  void NoterChangementTarifs(void (*Factures)(const TKOVABase&, int32_t, std::vector<int32_t>&), int32_t Id,
                             bool Nuits = true);
  // The pricing stamp's moves but the tariffs' own: the base-wide changes
  // that may move the postings otherwise than through the invoices'
  // figures (the fiscal years' kept ends go by it).
  uint64_t EstampillePassation() const { return EstampilleChangementsPassation; }
  // The stamp of what may price a stay's nights otherwise: the pricing
  // stamp's moves but the changes of the tariffs that price no night (a
  // meal's, a supplement's, a service's, a package's...).
  uint64_t EstampilleNuits() const { return EstampilleChangementsNuits; }
  // The changes reported with no change noted (SurModification): a record
  // changed in place that nothing traced, which may be any record (a
  // stay's own among them).
  uint64_t EstampilleNonNotee() const { return EstampilleChangementsNonNotes; }
  // An invoice's own stamp moved (TFacture::NoterChangementPrix).
  void NoterChangementPrixFacture() {
    ++EstampilleChangementsLivres;
    ChangementPrixNote = true;
  }
  // The books read (the years' ends, the general ledger): the notes taken so
  // far are accounted for, so the next report that comes with no note of its
  // own is an in-place change and moves the pricing stamp. A note left
  // without its report (records made while loading or by a fixture) would
  // otherwise let an in-place change through unseen.
  void NotesPrixLues() { ChangementPrixNote = false; }
  // The books' stamp that the fiscal years' kept ends go by
  // (SoldesExercice.h): it moves with the pricing stamp, with every
  // invoice's own stamp and with every change reported (SetModifie).
  uint64_t EstampilleLivres() const { return EstampilleChangementsLivres; }
  // The fiscal years' ends, kept behind that stamp.
  class TSoldesExercices& SoldesExercices();
  // The invoices' figures and the years' ends made ready ahead, in steps
  // (PreparationLivres.h).
  class TPreparationLivres& PreparationLivres();
  // The nights of the validated stays, walked once and kept for the checks
  // of the tariffs' choice (NuitsValideesGardees.h).
  class TNuitsValideesGardees& NuitsValideesGardees();
  // True for one of the base's stored tables (those of Registre()).
  bool EstTableSuivie(const TTableArticle* Table) const;
  // How many writes of a stored table were noted (NoterChangementPrixTable
  // counts each); 0 for another table. What is kept behind a few tables'
  // writes alone goes by it, and by the passing stamp for the changes that
  // nothing noted.
  uint64_t EcrituresTable(const TTableArticle* Table) const;
  void NoterEcritureTable(const TTableArticle* Table);
  // What a write to that stored table reaches (NotesLivres.h); nullptr for
  // another table, or a stored table with no row.
  const struct TNoteTable* NoteTable(const TTableArticle* Table) const;
  // The base's stored tables (those of Registre()), for an import that adds
  // records to many of them (TImportTables).
  std::vector<TTableArticle*> TablesStockees();

  // Current items delegated to their tables (ExerciceCourant, DeviseCourante
  // and the others) come with those tables.
  // The current fiscal year (TTableExercice::ExerciceCourant).
  class TExercice* ExerciceCourant();
  // The account class selected in the chart (TTableClasseCompte::ClasseSelectionnee).
  class TClasseCompte* ClasseCompteCourante();
  // The bank account on the chart's bank account (nullptr when none).
  class TCompteBancaire* CompteBancaireDefaut() const;
  // The first selected bank account, the default one selected first when
  // none is.
  class TCompteBancaire* CompteBancaireCourant();
  // The current bank statement (TTableReleveBancaire::ReleveCourant).
  class TReleveBancaire* ReleveBancaireCourant();
  // The currency whose Id is IdDevise, nullptr when none.
  class TDevise* DeviseCourante() const;
  // Its symbol, empty when there is no current currency.
  void SymboleDevise(std::string& Symbole) const;
  // IdDevise := the currency's Id; with nullptr the default currencies are
  // made when the table is empty, and IdDevise := 1.
  void SetDeviseCourante(const class TDevise* Devise);
  // True when an accommodation unit has a tourist tax
  // (TTableHebergement::AvecTaxeSejour).
  bool AvecTaxeSejour() const;
  // The next piece code of the series that sales, expenses and account
  // movements share: the code after the greatest one of the three tables
  // (shorter codes first), "A" when they have none (Reference.cpp).
  void CodePieceSuivant(std::string& Code);

  // --- the table registry ---
  // The 107 stored tables in file order, with their version conditions.
  static const std::vector<TInscriptionTable>& Registre();
  // Empties the list and appends, in file order, the 98 tables written
  // (EnLecture False: writing, sizing, the check pass, freeing) or the
  // tables that the file being read holds by its Version (EnLecture True).
  void ListerTables(std::vector<TTableArticle*>& Liste, bool EnLecture);
  // Walks the ten composed-tariff tables (expenses, supplements, meals, stay
  // packages, service packages, accommodation, extra bed, counters, services,
  // extended supplements), each in Id order; stops at the first walk
  // stopped and answers True then.
  bool ParcourirTarifs(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr);

  // --- a new file ---
  // Fills a new base: the progress window "Préparation en cours", a new key
  // block, then each table's default list in the order the content depends
  // on. The shell then calls ChargerCourriers and asks the first invoice
  // number.
  void PreparerNouveauFichier();

  // --- the file frame ---
  bool EcrireSignature(TFlux& Flux);
  // Version 5.1.4.1, the dates as whole days, the ordinary-file byte.
  void PreparerEntete();
  bool EcrireEntete(TFlux& Flux);
  bool EcrireParametres(TFlux& Flux);
  bool LireEntete(TFlux& Flux);
  bool LireParametres(TFlux& Flux);

  // --- reading ---
  // Reads a data file into this base (meant to be a fresh one: on a failure
  // the base is partly filled and must be dropped). Answers False, with the
  // message shown, on any refusal or error.
  bool Ouvrir(const std::string& Chemin);
  bool LireFlux(TFlux& Flux);
  void ChargerCourriers();
  // The upgrade of a file older than 5.1.4.0, in memory only.
  void MettreAJourFichier();
  void ConvertirVentes4999();
  void LibererTablesAnciennes();
  void VerifierTables();

  // --- writing ---
  // Writes the whole base; True when the signature, the header and the
  // settings were written.
  bool EcrireFlux(const std::string& Titre, TFlux& Flux);
  // The exact length EcrireFlux writes: 395 + the TailleFlux of the 98
  // written tables. With every table empty that is 395 + 98 x 8 = 1179,
  // plus what some tables keep after their header (the chart of accounts
  // its 28 bytes of reserved account ids).
  int64_t TailleFichier();
  // Saves under Chemin; True only once the new file is in place. On any
  // failure the previous file is left as it was, the base stays modified and
  // keeps its name and folder, and the user is told.
  bool Enregistrer(const std::string& Chemin);
  // Writes the temporary copy "<name>.sav" in "Bases KOVA" of the user's
  // data folder; touches neither the data file nor the modified flag.
  bool EnregistrerTemporaire();
  // Folder + name with the extension ".kov".
  std::string CheminFichier() const;
  // The temporary copy's path.
  std::string CheminTemporaire() const;
  // The folders of the personalised letters and of the mail bodies: the
  // folder, the file name without its final extension, "_ZOR" or "_MIL"
  // (no trailing "/"). A base never saved uses the user's data folder.
  std::string DossierCourriers() const;
  std::string DossierMails() const;

private:
  // Links between tables made by the constructor (composed tariffs and their
  // components, catalogues and their tariffs, tourist taxes and their rates).
  void LierTables();
  // One attempt at writing the whole file to Cible through Temporaire,
  // keeping a copy of the previous file as Bak when Bak is not empty; on
  // failure Echec says what stood in the way.
  bool EcrireFichierSur(const std::string& Cible, const std::string& Temporaire, const std::string& Titre,
                        const std::string& Bak, TEchecFichier& Echec);
  // What a save that put the new file in place ends: the letters written
  // since the previous save stop being pending.
  void ApresEnregistrement();
  // The creation year and the span of dates it gives, kept for the creation
  // date they were read from (every priced night asks for them).
  mutable TDateHeure CreationLue = std::numeric_limits<TDateHeure>::quiet_NaN();
  mutable int AnneeCreationLue = 0;
  mutable TJour PremierJourLu = 0, DernierJourLu = 0;
  void LireAnneeCreation() const;
  // The pricing stamp and the stored tables whose changes move it (sorted).
  uint64_t EstampilleChangementsPrix = 1;
  uint64_t EstampilleChangementsPassation = 1;
  uint64_t EstampilleChangementsLivres = 1;
  uint64_t EstampilleChangementsNuits = 1;
  uint64_t EstampilleChangementsNonNotes = 1;
  bool ChangementPrixNote = false;
  std::unique_ptr<class TSoldesExercices> FSoldesExercices;
  std::unique_ptr<class TPreparationLivres> FPreparationLivres;
  std::unique_ptr<class TNuitsValideesGardees> FNuitsValideesGardees;
  // The stored tables in address order, each with its row of NotesLivres.h.
  std::vector<std::pair<const TTableArticle*, const struct TNoteTable*>> TablesSuivies;
  std::vector<uint64_t> EcrituresTablesSuivies;  // beside TablesSuivies
};

// The data base that owns a component (its nearest TBase when that is a
// TKOVABase), nullptr when none.
TKOVABase* KOVABaseProprietaire(const TComposant* Composant);
// How a record reader picks its layout: EstVersionAnterieure of the data
// base that owns the component; False (the current layout) when no data
// base owns it.
bool VersionLueAnterieure(const TComposant* Composant, int Majeur, int Mineur, int Revision, int Construction);

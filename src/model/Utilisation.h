#pragma once
// Is this record used? The records that other tables name (accounts, VAT
// rates, means of payment, fiscal years, dated tariffs) may not be deleted
// while a table of the base names them. The question is asked here, of
// every table that names such a record; each table answers in its own file.
//
// The registry (KOVABase.cpp) says which tables name which of these records;
// ReponsesUtilisation (Utilisation.cpp) has one line for each such pair:
//   - Reponse: the table answers, with a function declared below and
//     defined in the table's own file;
//   - AVenir: the table is not built yet (a TTableAVenir); the line says
//     what its answer will look at. Plugging the table in means writing
//     that answer: a test fails while a built table is still AVenir;
//   - NonComptee: the table names the record, but that name does not keep
//     it in use (the rule of the named table does not count it).
// The order of the lines is the order of the questions (the first table
// that answers True ends the question).
//
// A screen that shows every record's state (the chart of accounts) asks
// them all at once through TUtilises: a line may add to its answer a
// gathering, which walks its table once and notes every record the table
// keeps in use.

#include <cstdint>
#include <unordered_set>
#include <vector>

class TKOVABase;
class TKOVAArticle;

enum class TReference : uint8_t {
  Compte,          // an account of the chart (TCompte)
  TVA,             // a VAT rate (TTVA)
  NaturePaiement,  // a means of payment (TNaturePaiement)
  Exercice,        // a fiscal year (TExercice)
  Tarif,           // a dated tariff: a tourist-tax setting
};
inline constexpr int NombreReferences = 5;
// The name of a reference, for messages ("compte", "taux de TVA", ...).
const char* NomReference(TReference Reference);

// One table's answer: True when the table names the record in a way that
// keeps it in use.
using TReponseTable = bool (*)(TKOVABase& Base, const TKOVAArticle& Enregistrement);
class TUtilises;
// One table's answer for every record at once: the Id of each record the
// table keeps in use noted (TUtilises::Noter), so that a record's Id is
// noted exactly when the table's answer for it is True.
using TRecueilTable = void (*)(TKOVABase& Base, TUtilises& Utilises);

struct TReponseUtilisation {
  enum TGenre : uint8_t { Reponse, AVenir, NonComptee };
  const char* Table;  // the table's field in TKOVABase, as in the registry
  TReference Reference;
  TGenre Genre;
  TReponseTable Fonction;  // Reponse only
  // Reponse only; nullptr: the table is asked record by record.
  TRecueilTable Recueil = nullptr;
};
const std::vector<TReponseUtilisation>& ReponsesUtilisation();

// True when a table of the base keeps the record in use.
bool EstUtilise(TKOVABase& Base, TReference Reference, const TKOVAArticle& Enregistrement);

// EstUtilise for every record of a reference at once: the answers' tables
// walked once each when made (those that gather), the others asked record
// by record. It holds the records in use when it was made: made for one
// fill of a screen and dropped with it, never kept across a write.
class TUtilises {
public:
  TUtilises(TKOVABase& Base, TReference Reference);
  // The same, from the given answers' lines (those of Reference).
  TUtilises(TKOVABase& Base, TReference Reference, const std::vector<TReponseUtilisation>& Reponses);
  // EstUtilise(Base, Reference, Enregistrement), as it was when made.
  bool EstUtilise(const TKOVAArticle& Enregistrement) const;
  TKOVABase& Base() const { return *FBase; }

  // For the gatherings: the record of this Id is in use.
  void Noter(int32_t Id) {
    // Most records of a table name the same few accounts, one after another.
    if (AvecDernier && Id == Dernier) return;
    AvecDernier = true;
    Dernier = Id;
    Ids.insert(Id);
  }

private:
  TKOVABase* FBase;
  std::unordered_set<int32_t> Ids;
  std::vector<TReponseTable> ParEnregistrement;  // the answers without gathering
  int32_t Dernier = 0;
  bool AvecDernier = false;
};

// --- the answers ------------------------------------------------------------------

// Accounts (TTableCompte::EtatSuppression), each answer with its gathering
// (ComptesUtilisesPar...: the same accounts, every one noted in one walk).
bool CompteUtiliseParModele(TKOVABase& Base, const TKOVAArticle& Compte);        // ModeleComptable.cpp
bool CompteUtiliseParTVA(TKOVABase& Base, const TKOVAArticle& Compte);           // TVA.cpp
bool CompteUtiliseParLienBilan(TKOVABase& Base, const TKOVAArticle& Compte);     // Rubrique.cpp
bool CompteUtiliseParLienResultat(TKOVABase& Base, const TKOVAArticle& Compte);  // Rubrique.cpp
void ComptesUtilisesParModele(TKOVABase& Base, TUtilises& Utilises);
void ComptesUtilisesParTVA(TKOVABase& Base, TUtilises& Utilises);
void ComptesUtilisesParLienBilan(TKOVABase& Base, TUtilises& Utilises);
void ComptesUtilisesParLienResultat(TKOVABase& Base, TUtilises& Utilises);
// On either side of a movement, in any fiscal year.
bool CompteUtiliseParMouvement(TKOVABase& Base, const TKOVAArticle& Compte);  // MouvementCompte.cpp
void ComptesUtilisesParMouvement(TKOVABase& Base, TUtilises& Utilises);
// An expense's own account, or the account it is paid from.
bool CompteUtiliseParDepense(TKOVABase& Base, const TKOVAArticle& Compte);  // Depense.cpp
void ComptesUtilisesParDepense(TKOVABase& Base, TUtilises& Utilises);
// The customer account of a payment's sale, or the account its money
// reaches.
bool CompteUtiliseParPaiement(TKOVABase& Base, const TKOVAArticle& Compte);  // Paiement.cpp
void ComptesUtilisesParPaiement(TKOVABase& Base, TUtilises& Utilises);
// A bank account's account of the chart.
bool CompteUtiliseParCompteBancaire(TKOVABase& Base, const TKOVAArticle& Compte);  // CompteBancaire.cpp
void ComptesUtilisesParCompteBancaire(TKOVABase& Base, TUtilises& Utilises);

// Sales (VenteTable.cpp): a sale booked to the customer account; a sale of
// the fiscal year.
bool CompteUtiliseParVente(TKOVABase& Base, const TKOVAArticle& Compte);
void ComptesUtilisesParVente(TKOVABase& Base, TUtilises& Utilises);
bool ExerciceUtiliseParVente(TKOVABase& Base, const TKOVAArticle& Exercice);

// VAT rates (TTableTVA::EstUtilisee).
bool TVAUtiliseeParCompte(TKOVABase& Base, const TKOVAArticle& TVA);  // TVA.cpp

// Tariff components (ComposantTarif.cpp), one answer per component table,
// Table being its field in TKOVABase (&TKOVABase::TableComposantTarifRepas):
// a component booked to the account; a component whose account carries the
// VAT rate.
template <auto Table>
bool CompteUtiliseParComposant(TKOVABase& Base, const TKOVAArticle& Compte);
template <auto Table>
void ComptesUtilisesParComposant(TKOVABase& Base, TUtilises& Utilises);
template <auto Table>
bool TVAUtiliseeParComposant(TKOVABase& Base, const TKOVAArticle& TVA);

// Means of payment (TTableNaturePaiement::EstUtilisee).
bool NatureUtiliseeParPaiement(TKOVABase& Base, const TKOVAArticle& Nature);  // Paiement.cpp
bool NatureUtiliseeParDepense(TKOVABase& Base, const TKOVAArticle& Nature);   // Depense.cpp

// Fiscal years (TTableExercice::EstUtilise).
bool ExerciceUtiliseParDepense(TKOVABase& Base, const TKOVAArticle& Exercice);    // Depense.cpp
bool ExerciceUtiliseParMouvement(TKOVABase& Base, const TKOVAArticle& Exercice);  // MouvementCompte.cpp

// Partners (Partenaire.cpp): the partner account, the account awaiting
// payment, the account of the partner's bank account.
bool CompteUtiliseParPartenaireCFR(TKOVABase& Base, const TKOVAArticle& Compte);
bool CompteUtiliseParPartenaireRMS(TKOVABase& Base, const TKOVAArticle& Compte);
void ComptesUtilisesParPartenaireCFR(TKOVABase& Base, TUtilises& Utilises);
void ComptesUtilisesParPartenaireRMS(TKOVABase& Base, TUtilises& Utilises);
// Tourist-tax settings of either kind (TarifTaxeSejour.cpp): the collected
// and to-pay-back accounts.
bool CompteUtiliseParTarifTaxeForfaitaire(TKOVABase& Base, const TKOVAArticle& Compte);
bool CompteUtiliseParTarifTaxePourcentage(TKOVABase& Base, const TKOVAArticle& Compte);
void ComptesUtilisesParTarifTaxeForfaitaire(TKOVABase& Base, TUtilises& Utilises);
void ComptesUtilisesParTarifTaxePourcentage(TKOVABase& Base, TUtilises& Utilises);

// Tourist-tax settings (SupplementTaxe.cpp): a line of the setting's tax on
// a validated invoice inside its period (TTableTarifTaxeSejour::TarifUtilise).
bool TarifUtiliseParLigneTaxeForfaitaire(TKOVABase& Base, const TKOVAArticle& Tarif);
bool TarifUtiliseParLigneTaxePourcentage(TKOVABase& Base, const TKOVAArticle& Tarif);

#pragma once
// A base for the tests of the model and of the screens: the default content
// of a new file, plus the guests, sales and stays a test needs, each in one
// line. Make it inside the test's body (after the fixture has pinned the
// clock: the base's first year is the pinned year, 2026).
//
//   TBaseEssai b;
//   THote* dupont = b.Hote("Dupont", "Jean");
//   THebergement* ch1 = b.Hebergement("Chambre 1");
//   TVente* v = b.Vente(dupont, Jour(2027, 3, 1));
//   TSejour* s = b.Sejour(v, ch1, Jour(2027, 3, 1), 3);  // nights 1 to 3 March
//   TSejour* t = b.Reservation(ch1, Jour(2027, 4, 1), 2); // a new guest's sale and stay
//   b->TableVente->Nombre();                              // the base itself through ->
//   auto relue = b.Relue();                               // written to bytes and read back

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "model/KOVABase.h"

class TCoffretCadeau;
class TCompteBancaire;
class THebergement;
class THote;
class TFacture;
class TFactureAvoir;
class TPaiement;
class TRelationFactureCoffret;
class TRelationFactureRessource;
class TRelationVentePartenaire;
class TRepas;
class TSejour;
class TSupplementEx;
class TTarifCompose;
class TTarifParPersonne;
class TTaxeSejourForfaitaire;
class TTaxeSejourPourcentage;
class TVente;

// Every night of the unit costs that amount from the base's first day (each
// season and person level; extra beds unpriced).
void FixerPrixNuit(TKOVABase& Base, THebergement* Hebergement, int32_t Montant);
// The stay costs that amount (TSejour::NetTotal): its unit's nights at
// PrixNuitRemise, the rest taken off as the stay's discount. Give each stay
// of the unit its price so.
inline constexpr int32_t PrixNuitRemise = 1000000;
void FixerPrixSejour(TKOVABase& Base, TSejour* Sejour, int32_t Montant);
// A payment of that amount on the sale's current invoice, by the guest of
// the sale, dated the sale's day.
TPaiement* AjouterPaiement(TKOVABase& Base, TVente* Vente, int32_t Montant);
// The invoice validated (as the billing does, through its key).
void ValiderFacture(TKOVABase& Base, TFacture* Facture);
// A new guest's sale of that day billing one of the meal of that Id that
// day, its invoice validated; the invoice.
TFacture* FactureValideeRepas(TKOVABase& Base, int32_t IdRepas, TJour Jour);
// A new current invoice of the invoice's sale, empty: what the invoice
// holds is on a superseded invoice from then on.
TFacture* NouvelleFactureVente(TKOVABase& Base, const TFacture* Facture);
// A new meal of that price (VAT included, its tariff from the base's first
// day, on the revenue account of that number when one is given), one of it
// booked that day on the sale's current invoice.
TRepas* AjouterRepasVente(TKOVABase& Base, TVente* Vente, int32_t Montant, TJour Jour, const char* Compte = nullptr);
// A gift box of that value and commission of the gift-box partner
// "Coffrets" (made when missing, with the default bank account).
TCoffretCadeau* AjouterCoffretCadeau(TKOVABase& Base, int32_t Valeur, int32_t Commission);
// Such a gift box, and its voucher on the sale's current invoice (recorded
// only: nothing is spread over the settled parts).
TRelationFactureCoffret* AjouterBonCoffret(TKOVABase& Base, TVente* Vente, int32_t Valeur, int32_t Commission);
// The sale sold through the partner "Agence" (made when missing) by a new
// product that keeps that rate (hundredths of a percent) on meals, applied
// to the meals of its current invoice; paid on that day unless it is 0.
TRelationVentePartenaire* AjouterRelationPartenaire(TKOVABase& Base, TVente* Vente, int32_t TauxRepas,
                                                    TJour Reglement);

inline TJour Jour(int Annee, int Mois, int JourDuMois) { return EncoderDate(Annee, Mois, JourDuMois); }

// The working period set to the whole year of the base's last sale (a
// generated file keeps its first year's).
void PeriodeAnneeDerniereVente(TKOVABase& Base);

class TBaseEssai {
public:
  // The default content of a new file (PreparerNouveauFichier).
  TBaseEssai();

  TKOVABase& operator*() { return *Base; }
  TKOVABase* operator->() { return Base.get(); }

  // A guest of that name and first name, today's code.
  THote* Hote(const std::string& Nom, const std::string& Prenom = "");
  // A sale of the guest dated that day (TTableVente::CreerVente, with its
  // first invoice); a new guest "Hote <n>" when none is given.
  TVente* Vente(const THote* Hote, TJour Date);
  TVente* Vente(TJour Date) { return Vente(nullptr, Date); }

  // A unit of that name (two adults by default, its tariffs from the base's
  // first day).
  THebergement* Hebergement(const std::string& Nom);
  // Prices of nights and of stays (FixerPrixNuit, FixerPrixSejour).
  void PrixNuit(THebergement* Hebergement, int32_t Montant) { FixerPrixNuit(*Base, Hebergement, Montant); }
  void PrixSejour(TSejour* Sejour, int32_t Montant) { FixerPrixSejour(*Base, Sejour, Montant); }
  // A payment of the sale (AjouterPaiement).
  TPaiement* Paiement(TVente* Vente, int32_t Montant) { return AjouterPaiement(*Base, Vente, Montant); }
  // A stay of the unit for that many nights from the first one, on the
  // sale's current invoice (TTableSejour::CreerSejour: its occupancy, the
  // automatic fees).
  TSejour* Sejour(TVente* Vente, THebergement* Hebergement, TJour PremiereNuit, int Nuits);
  // A sale of a new guest dated the first night, with that stay.
  TSejour* Reservation(THebergement* Hebergement, TJour PremiereNuit, int Nuits);

  // --- invoice lines and credit notes --------------------------------------------------------------
  // A line of the sale's current invoice billing one of a new meal,
  // supplement or service priced so (VAT included, its tariff from the
  // base's first day) on that day; a service is booked for an hour from
  // 10:00 that day.
  TRelationFactureRessource* LigneRepas(TVente* Vente, int32_t Montant, TJour Jour);
  TRelationFactureRessource* LigneSupplement(TVente* Vente, int32_t Montant, TJour Jour);
  TRelationFactureRessource* LignePrestation(TVente* Vente, int32_t Montant, TJour Jour);
  // An open credit note of the sale for that amount, attached to the
  // invoice when one is given.
  TFactureAvoir* Avoir(TVente* Vente, int32_t Montant, TFacture* Imputee = nullptr);

  // The base written as a data file and read into a new base (no upgrade:
  // the file is of the current version).
  std::unique_ptr<TKOVABase> Relue();

  // --- prices ---------------------------------------------------------------------------------------
  // Accounts of the default chart: "70612" carries 20 % of VAT, "70613"
  // 10 %, "70611" none.
  //
  //   b.Niveau(3);                                            // a level of three persons
  //   b.TarifNuit(ch1, 3, b->PremierJour(), 9500);            // its nights at 95,00 (20 %)
  //   b.TarifNuit(ch1, 2, Jour(2027, 3, 2), 9000);            // a new price from 2 March
  //   b.TarifLitSupp(ch1, b->PremierJour(), 1500, "70613");   // extra beds at 15,00 (10 %)
  //   b.Personnes(s, 2, 1);                                   // two adults and a child
  //
  // A level of that many persons, made when missing (with the accommodation
  // tariffs of every unit and season from the base's first day).
  const TTarifParPersonne* Niveau(int Personnes);
  // The unit's accommodation tariff of the level of that many persons, in
  // the season of the day, starting that day (made when the group has none
  // starting then), priced by one component on the account of that number.
  TTarifCompose* TarifNuit(THebergement* Hebergement, int Personnes, TJour Debut, int32_t Montant,
                           const char* Compte = "70612");
  // The unit's extra-bed tariff starting that day, active, priced so.
  TTarifCompose* TarifLitSupp(THebergement* Hebergement, TJour Debut, int32_t Montant, const char* Compte = "70612");
  // The tariff's components replaced by one of that amount on that account.
  void Prix(TTarifCompose* Tarif, int32_t Montant, const char* Compte);
  // One more component of the tariff, on another account.
  void Composant(TTarifCompose* Tarif, int32_t Montant, const char* Compte);
  // The stay's adults, children and persons staying free, on every night
  // (through the stay table: occupancy and tourist-tax lines follow).
  void Personnes(TSejour* Sejour, int Adultes, int Enfants = 0, int Offerts = 0);

  // --- tourist tax, extra supplements, partners --------------------------------------------------------
  // A flat-rate tax of the unit for a guest status (1 adults, 2 children)
  // or a percentage tax, from the base's first day, booked to the accounts
  // "447101" (collected) and "447201" (to pay over), made when missing.
  TTaxeSejourForfaitaire* TaxeForfait(THebergement* Hebergement, int32_t Statut, int32_t Montant);
  TTaxeSejourPourcentage* TaxePourcentage(THebergement* Hebergement, int32_t Taux, int32_t Plafond);
  // An extra supplement on the sale's current invoice: that quantity of an
  // item priced so on that account.
  TSupplementEx* SupplementEx(TVente* Vente, const std::string& Nom, int32_t Montant, const char* Compte,
                              int32_t Quantite = 1);
  // The sale sold through a new partner (that name, paid into that bank
  // account when one is given): its product takes those shares on the
  // nights and the extra beds (-1: none), prepaid or not; the sale's stays
  // take the product.
  TRelationVentePartenaire* Partenaire(TVente* Vente, const std::string& Nom, int32_t TauxNuits, int32_t TauxLitsSupp,
                                       bool Prepaye, const TCompteBancaire* Banque = nullptr);

  std::unique_ptr<TKOVABase> Base;

private:
  int NombreHotes = 0;
};

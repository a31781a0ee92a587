#pragma once
// What the accommodation units and the stays ask of the tables around
// them: sales and invoices, fees, closures, tourist taxes and their lines,
// meter lines, booked stay packages. Each question is one member of
// TLiensAVenir; the answers in force (Liens()) are those of the tables
// (LiensNeutres(), in LiensAVenir.cpp). The callers (Hebergement.cpp,
// Sejour.cpp, SejourTable.cpp) ask through the functions of the same names
// below. A test may install answers of its own for its duration
// (TLiensAVenirTemporaires).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TSejour;
class THebergement;
class TVente;
class THote;

namespace avenir {

enum class TEtatFacture { Introuvable, NonValidee, Validee };

struct TLiensAVenir {
  // --- sales and invoices ----------------------------------------------------------------------

  // The sale of an invoice (the TFacture by its Id through
  // TTableFacture::FactureParId, then its sale); nullptr when either is
  // missing: every answer a stay takes from its sale is then that of a
  // stay without sale.
  std::function<TVente*(const TKOVABase&, int32_t)> VenteDeFacture;
  // True when the stay is among the stays of its sale's current invoice (the
  // last of its invoices); True as well when its invoice or sale is
  // missing (the unit stays busy). The free-unit tests, the planning walks and the arrival and
  // departure lists ask it: a stay left on a superseded invoice must not
  // count.
  std::function<bool(const TKOVABase&, const TSejour&)> SejourDansFactureCourante;

  // Whether the invoice of that Id exists and is validated.
  std::function<TEtatFacture(const TKOVABase&, int32_t)> EtatFacture;

  // What a stay reads of its sale (called only with a sale).
  std::function<int32_t(const TVente&)> IdDeVente;
  std::function<THote*(const TVente&)> HoteDeVente;
  // The sale's colour; CouleurAucune when it has none.
  std::function<int32_t(const TVente&)> CouleurDeVente;
  // The standard remarks attached to the sale: their number and the i-th Id.
  std::function<int(const TVente&)> NombreObservationsVente;
  std::function<int32_t(const TVente&, int)> ObservationVente;
  // The sale's note (255 characters).
  std::function<std::string(const TVente&)> NoteDeVente;
  // Takes N of a meal off the sale's current invoice on that day.
  std::function<void(TVente&, int32_t, TJour, int32_t)> RetirerRepasJour;
  // Deletes every supplement day record of that day of the sale.
  std::function<void(TVente&, TJour)> SupprimerSupplementsDuJour;
  // For each fee of the fee catalogue whose automatic flag is set, adds that
  // fee to the stay's sale.
  std::function<void(TSejour&)> AjouterFraisAutomatiques;

  // --- closures --------------------------------------------------------------------------------

  // True when a closure of the establishment holds a day of [De, A].
  std::function<bool(const TKOVABase&, TJour, TJour)> FermetureEntre;

  // --- tourist taxes and their lines -----------------------------------------------------------

  // Renew the stay's lines of the unit's percentage taxes, and of its
  // flat-rate taxes (one line per night and tax, with the night's adults for
  // guest status 1 and its children for status 2).
  std::function<void(TSejour&)> RenouvelerTaxesPourcentage;
  std::function<void(TSejour&)> RenouvelerTaxesForfaitaires;
  // Deletes the stay's tax lines (both kinds) of the nights in [De, A].
  std::function<void(TSejour&, TJour, TJour)> SupprimerLignesTaxe;
  // Copies the source stay's tax lines, with their charged flags, onto the copy.
  std::function<void(const TSejour&, TSejour&)> CopierLignesTaxe;
  // The stay's flat-rate tax lines, then its percentage tax lines, until the
  // callback answers True.
  std::function<bool(const TSejour&, void*, TFonctionParcours, void*)> PourChaqueLigneTaxe;
  std::function<bool(const TKOVAArticle&)> LigneTaxeFacturee;
  std::function<int32_t(const TKOVAArticle&)> MontantLigneTaxe;
  // Switches the charged flag of the stay's lines of that tax.
  std::function<void(TSejour&, int32_t)> BasculerLignesTaxe;
  // The night's line of the unit's flat-rate tax for that guest status gets N
  // persons: created when missing and N > 0, deleted when N < 1.
  std::function<void(TSejour&, int32_t, TJour, int32_t)> FixerLigneTaxeStatut;
  // True when the unit has a flat-rate or a percentage tax.
  std::function<bool(const THebergement&)> HebergementAvecTaxe;
  // The latest day of a tax line of one of the unit's taxes; False when none.
  std::function<bool(const THebergement&, TJour&)> DernierJourLigneTaxe;
  // Deletes the unit's flat-rate and percentage taxes.
  std::function<void(THebergement&)> SupprimerTaxesHebergement;
  // For the upgrade of files older than 5.1.4.0, where one flat-rate tax
  // could serve several units: the stay's flat-rate lines; the tax of a line;
  // a copy of a tax (its guest status, its dated rates) for a unit, answering
  // the copy's Id (0 when none was made); a line moved to another tax; the
  // flat-rate taxes of no unit deleted.
  std::function<void(const TSejour&, std::vector<TKOVAArticle*>&)> LignesTaxeForfaitaire;
  std::function<int32_t(const TKOVAArticle&)> TaxeDeLigne;
  std::function<int32_t(TKOVABase&, int32_t, int32_t)> CopierTaxeForfaitaire;
  std::function<void(TKOVAArticle&, int32_t)> AffecterTaxeLigne;
  std::function<void(TKOVABase&)> SupprimerTaxesForfaitairesSansHebergement;

  // --- meter lines -----------------------------------------------------------------------------

  std::function<bool(const TSejour&, void*, TFonctionParcours, void*)> PourChaqueCompteur;
  std::function<void(TSejour&)> SupprimerCompteurs;
  std::function<void(const TSejour&, TSejour&)> CopierCompteurs;
  // What the stay's pricing reads of a meter line: its counter's Id, the
  // consumption it bills (0 when the reading is inactive) and its amount
  // VAT included (TSupplementCompteur::MontantTTC).
  std::function<int32_t(const TKOVAArticle&)> CompteurDeReleve;
  std::function<int32_t(const TKOVAArticle&)> ConsommationReleve;
  std::function<int32_t(const TKOVAArticle&)> MontantReleve;

  // --- booked stay packages (TRelationSejourForfait)
  // --------------------------------------------------------------------

  std::function<bool(const TSejour&, void*, TFonctionParcours, void*)> PourChaqueForfaitReserve;
  std::function<bool(const TSejour&, int32_t)> SejourAForfait;
  std::function<void(TSejour&)> SupprimerForfaitsReserves;
  std::function<void(const TSejour&, TSejour&)> CopierForfaitsReserves;
  // True when a stay has booked the package.
  std::function<bool(const TKOVABase&, int32_t)> ForfaitReserve;
};

// The answers in force.
TLiensAVenir& Liens();
// The answers of the tables.
TLiensAVenir LiensNeutres();

// Installs answers for the life of a scope (tests): the answers in force at
// its start come back at its end.
class TLiensAVenirTemporaires {
public:
  TLiensAVenirTemporaires() : Avant(Liens()) {}
  ~TLiensAVenirTemporaires() { Liens() = Avant; }
  TLiensAVenirTemporaires(const TLiensAVenirTemporaires&) = delete;
  TLiensAVenirTemporaires& operator=(const TLiensAVenirTemporaires&) = delete;

private:
  TLiensAVenir Avant;
};

// --- the questions, as the callers ask them ---

inline TVente* VenteDeFacture(const TKOVABase& Base, int32_t IdFacture) {
  return Liens().VenteDeFacture(Base, IdFacture);
}
inline bool SejourDansFactureCourante(const TKOVABase& Base, const TSejour& Sejour) {
  return Liens().SejourDansFactureCourante(Base, Sejour);
}
inline TEtatFacture EtatFacture(const TKOVABase& Base, int32_t IdFacture) {
  return Liens().EtatFacture(Base, IdFacture);
}
inline int32_t IdDeVente(const TVente& Vente) { return Liens().IdDeVente(Vente); }
inline THote* HoteDeVente(const TVente& Vente) { return Liens().HoteDeVente(Vente); }
inline int32_t CouleurDeVente(const TVente& Vente) { return Liens().CouleurDeVente(Vente); }
inline int NombreObservationsVente(const TVente& Vente) { return Liens().NombreObservationsVente(Vente); }
inline int32_t ObservationVente(const TVente& Vente, int I) { return Liens().ObservationVente(Vente, I); }
inline std::string NoteDeVente(const TVente& Vente) { return Liens().NoteDeVente(Vente); }
inline void RetirerRepasJour(TVente& Vente, int32_t IdRepas, TJour Jour, int32_t N) {
  return Liens().RetirerRepasJour(Vente, IdRepas, Jour, N);
}
inline void SupprimerSupplementsDuJour(TVente& Vente, TJour Jour) {
  return Liens().SupprimerSupplementsDuJour(Vente, Jour);
}
inline void AjouterFraisAutomatiques(TSejour& Sejour) { return Liens().AjouterFraisAutomatiques(Sejour); }
inline bool FermetureEntre(const TKOVABase& Base, TJour De, TJour A) { return Liens().FermetureEntre(Base, De, A); }
inline void RenouvelerTaxesPourcentage(TSejour& Sejour) { return Liens().RenouvelerTaxesPourcentage(Sejour); }
inline void RenouvelerTaxesForfaitaires(TSejour& Sejour) { return Liens().RenouvelerTaxesForfaitaires(Sejour); }
inline void SupprimerLignesTaxe(TSejour& Sejour, TJour De, TJour A) {
  return Liens().SupprimerLignesTaxe(Sejour, De, A);
}
inline void CopierLignesTaxe(const TSejour& Source, TSejour& Copie) { return Liens().CopierLignesTaxe(Source, Copie); }
inline bool PourChaqueLigneTaxe(const TSejour& Sejour, void* Param, TFonctionParcours Fonction, void* Contexte) {
  return Liens().PourChaqueLigneTaxe(Sejour, Param, Fonction, Contexte);
}
inline bool LigneTaxeFacturee(const TKOVAArticle& Ligne) { return Liens().LigneTaxeFacturee(Ligne); }
inline int32_t MontantLigneTaxe(const TKOVAArticle& Ligne) { return Liens().MontantLigneTaxe(Ligne); }
inline void BasculerLignesTaxe(TSejour& Sejour, int32_t IdTaxe) { return Liens().BasculerLignesTaxe(Sejour, IdTaxe); }
inline void FixerLigneTaxeStatut(TSejour& Sejour, int32_t IdStatut, TJour Jour, int32_t N) {
  return Liens().FixerLigneTaxeStatut(Sejour, IdStatut, Jour, N);
}
inline bool HebergementAvecTaxe(const THebergement& Hebergement) { return Liens().HebergementAvecTaxe(Hebergement); }
inline bool DernierJourLigneTaxe(const THebergement& Hebergement, TJour& Jour) {
  return Liens().DernierJourLigneTaxe(Hebergement, Jour);
}
inline void SupprimerTaxesHebergement(THebergement& Hebergement) {
  return Liens().SupprimerTaxesHebergement(Hebergement);
}
inline void LignesTaxeForfaitaire(const TSejour& Sejour, std::vector<TKOVAArticle*>& Lignes) {
  return Liens().LignesTaxeForfaitaire(Sejour, Lignes);
}
inline int32_t TaxeDeLigne(const TKOVAArticle& Ligne) { return Liens().TaxeDeLigne(Ligne); }
inline int32_t CopierTaxeForfaitaire(TKOVABase& Base, int32_t IdTaxe, int32_t IdHebergement) {
  return Liens().CopierTaxeForfaitaire(Base, IdTaxe, IdHebergement);
}
inline void AffecterTaxeLigne(TKOVAArticle& Ligne, int32_t IdTaxe) { return Liens().AffecterTaxeLigne(Ligne, IdTaxe); }
inline void SupprimerTaxesForfaitairesSansHebergement(TKOVABase& Base) {
  return Liens().SupprimerTaxesForfaitairesSansHebergement(Base);
}
inline bool PourChaqueCompteur(const TSejour& Sejour, void* Param, TFonctionParcours Fonction, void* Contexte) {
  return Liens().PourChaqueCompteur(Sejour, Param, Fonction, Contexte);
}
inline void SupprimerCompteurs(TSejour& Sejour) { return Liens().SupprimerCompteurs(Sejour); }
inline void CopierCompteurs(const TSejour& Source, TSejour& Copie) { return Liens().CopierCompteurs(Source, Copie); }
inline int32_t CompteurDeReleve(const TKOVAArticle& Releve) { return Liens().CompteurDeReleve(Releve); }
inline int32_t ConsommationReleve(const TKOVAArticle& Releve) { return Liens().ConsommationReleve(Releve); }
inline int32_t MontantReleve(const TKOVAArticle& Releve) { return Liens().MontantReleve(Releve); }
inline bool PourChaqueForfaitReserve(const TSejour& Sejour, void* Param, TFonctionParcours Fonction, void* Contexte) {
  return Liens().PourChaqueForfaitReserve(Sejour, Param, Fonction, Contexte);
}
inline bool SejourAForfait(const TSejour& Sejour, int32_t IdForfait) {
  return Liens().SejourAForfait(Sejour, IdForfait);
}
inline void SupprimerForfaitsReserves(TSejour& Sejour) { return Liens().SupprimerForfaitsReserves(Sejour); }
inline void CopierForfaitsReserves(const TSejour& Source, TSejour& Copie) {
  return Liens().CopierForfaitsReserves(Source, Copie);
}
inline bool ForfaitReserve(const TKOVABase& Base, int32_t IdForfait) { return Liens().ForfaitReserve(Base, IdForfait); }

}  // namespace avenir

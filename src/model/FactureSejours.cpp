// What an invoice answers of its stays.
// (No stay table yet: an invoice has no stay.)

#include "model/Facture.h"

bool TFacture::PourChaqueSejour(void*, TFonctionParcours, void*) const { return false; }
bool TFacture::PourChaqueTaxeSejour(void*, TFonctionParcours, void*) const { return false; }
int TFacture::NombreSejours() const { return 0; }
TSejour* TFacture::SejourDe(int32_t, TJour) const { return nullptr; }
void TFacture::ListerNuits(TTableInt& Nuits) const { Nuits.Vider(); }
TJour TFacture::PremiereNuit() const { return JourFacture(); }
TJour TFacture::DerniereNuit(TJour Defaut) const { return Defaut; }
TJour TFacture::DerniereArrivee() const { return 0; }
TJour TFacture::DateReservation() const { return 0; }
int32_t TFacture::IndexHeureArrivee() const { return 0; }
bool TFacture::JourHorsSejours(TJour) const { return true; }
int32_t TFacture::AdultesJour(TJour) const { return 0; }
int32_t TFacture::EnfantsJour(TJour) const { return 0; }
int32_t TFacture::OffertsJour(TJour) const { return 0; }
bool TFacture::AvecCompteurs() const { return false; }
bool TFacture::AvecTaxeSejourFacturee() const { return false; }
bool TFacture::AvecSejourFacturable() const { return false; }
void TFacture::SupprimerSejours() {}
void TFacture::AnnulerRegleSejours(int32_t&) {}
std::string TFacture::DescriptionSejours() const { return {}; }
std::string TFacture::NombreNuitsTexte() const { return "0"; }

#include "model/Vente.h"
void TTableVente::RechercherAlertesAcompte() { AlertesAcompte.clear(); }

/*
 * Keeps a table of remarks, each holding one text label, and controls how those labels are added,
 * renamed and stored. A rename goes from the table's Renommer to the record's SetLibelle, which
 * looks back through its owner table for a duplicate before writing. Duplicates are found by exact
 * text, whereas the table's index orders labels by their MajusculesAZ form. Reading, writing and
 * sizing are left to the flux_table templates, instantiated for the record type.
 */
#include "model/Observation.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "model/FluxTable.h"

namespace {
const char* const ErreurLectureObservation = "WinObservation : Erreur de lecture";
const char* const ErreurEcritureObservation = "WinObservation : Erreur d'écriture";

// The remarks of a new base, in their order (UTF-8 here).
const char* const ObservationsParDefaut[56] = {
    "Accompagnement aéroport, réservation",
    "Accompagnement gare, métro",
    "Réservation taxi, transport",
    "Parking, stationnement",
    "Parking couvert, garage",
    "Préparation lit bébé, équipement bébé",
    "Préparation chaise haute, équipement bébé",
    "Présence commercial, VRP",
    "Présence personne seule",
    "Présence couple, sans enfant",
    "Présence famille nombreuse, enfants",
    "Présence enfant, équipement",
    "Préparation lits séparés, chambre twin",
    "Préparation lit double",
    "Présence bébé, nourrisson",
    "Présence handicap, mobilité resteinte",
    "Présence animal de compagnie, chien",
    "Relaxation, bien-être",
    "Sport équestre, cavalier",
    "Sport plongée, mer",
    "Sport pédestre, randonnée",
    "Sport alpin, location matériel",
    "Sport tennis, réservation court",
    "Sport cyclisme, location vélo",
    "Préparation café, boisson chaude",
    "Contrat de location",
    "Bagages, déchargement",
    "Réveil, retard",
    "Boisson, alcool, vin",
    "Préparation cocktail, apéritif",
    "Préparation petit déjeuner",
    "Préparation repas chaud",
    "Préparation pique-nique",
    "Régime sans sel",
    "Régime sans sucre",
    "Régime végétarien",
    "Wi-fi",
    "Spectacle, sortie",
    "Télévision, émission",
    "Stage musique, chant",
    "Stage peinture, art",
    "Stage poterie, céramique",
    "Stage cuisine",
    "Stage peche",
    "Information arrivée matinale",
    "Information arrivée tardive",
    "Information",
    "Attention",
    "~Divers1",
    "~Divers2",
    "~Divers3",
    "~Divers4",
    "Préparation barbecue, grillades",
    "Préparation fête, animation",
    "Préparation anniversaire, gateau",
    "Préparation mariage",
};

// Null when the owner is null or is not a remark table; both label setters then skip the duplicate
// search.
TTableObservation* TableDe(const TObservation& O) { return dynamic_cast<TTableObservation*>(O.Owner); }
}  // namespace

int ComparerLibellesObservation(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(MajusculesAZ(static_cast<const TObservation*>(A)->Libelle),
                               MajusculesAZ(static_cast<const TObservation*>(B)->Libelle));
}

// --- TObservation ------------------------------------------------------------------------------------

void TObservation::ChangerLibelle(const std::string& Texte) {
  // A refusal here is silent: the label stays as it was and the caller gets no result, unlike
  // SetLibelle.
  if (!TexteAccepte(LongueurLibelle, Texte)) return;
  TTableObservation* t = TableDe(*this);
  // The search does not leave out the record itself, so giving it its present label also ends
  // here, with nothing written.
  if (t && t->ChercherParLibelleExact(Texte)) return;
  ChangerCle(&TObservation::Libelle, Texte);
}

TEcritureTexte TObservation::SetLibelle(const std::string& Texte) {
  if (!TexteAccepte(LongueurLibelle, Texte)) return TEcritureTexte::TropLong();
  if (const TTableObservation* t = TableDe(*this)) {
    const TObservation* autre = t->ChercherParLibelleExact(Texte);
    // Finding itself is no duplicate, so a record may be given its own label again. The empty
    // result carries no length refusal, which lets Renommer tell the two cases apart.
    if (autre && autre != this) return {};
  }
  ChangerCle(&TObservation::Libelle, Texte);
  return TEcritureTexte::Selon(true);
}

// --- TTableObservation ------------------------------------------------------------------------------

bool TTableObservation::Renommer(int32_t Id, const std::string& Texte, bool& Change) {
  TObservation* o = ChercherParId(Id);
  // An unknown Id or an identical text counts as success and leaves Change untouched. Change is
  // only ever raised here, so the caller must initialise it.
  if (!o || Texte == o->Libelle) return true;
  if (const TEcritureTexte r = o->SetLibelle(Texte); !r) {
    // The duplicate message is shown only if the refusal has not already been reported to the
    // user.
    if (!r.RefusDit) AfficherErreur(MessageObservationDoublon);
    return false;
  }
  Change = true;
  return true;
}

TTableObservation::TTableObservation(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerLibellesObservation});
}

int64_t TTableObservation::TailleFlux() { return flux_table::TailleTable<TObservation>(*this); }

bool TTableObservation::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TObservation>(*this, F, Nombre, {ErreurLectureObservation});
}

bool TTableObservation::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TObservation>(*this, F, ErreurEcritureObservation); }

TObservation* TTableObservation::ChercherParLibelleExact(const std::string& Texte) const {
  // A linear scan in table order, case and accents included; the first match wins.
  for (TKOVAArticle* a : Articles)
    if (static_cast<TObservation*>(a)->Libelle == Texte) return static_cast<TObservation*>(a);
  return nullptr;
}

TObservation* TTableObservation::AjouterObservation(const std::string& Texte) {
  auto o = std::make_unique<TObservation>(this);
  // Written directly, without SetLibelle's checks: an overlong text is cut rather than refused,
  // and a duplicate is not looked for. The label is set before Ajouter takes ownership of the
  // record.
  o->Libelle = Couper(Texte, TObservation::LongueurLibelle);
  return Ajouter(true, std::move(o));
}

void TTableObservation::CreerObservationsParDefaut() {
  // Converted before the cut, so that an accented letter counts as one byte: "Réveil, retard"
  // takes 15 bytes in UTF-8 but 14 in code page 1252.
  for (const char* texte : ObservationsParDefaut) AjouterObservation(CP(texte));
}

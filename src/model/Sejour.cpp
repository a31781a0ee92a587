// A stay: its links, its nights and persons, its calendar event. The table
// of stays is in SejourTable.cpp.

#include "model/Sejour.h"

#include <algorithm>
#include <array>
#include <climits>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Texte.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LigneICS.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Observation.h"
#include "model/RelationSejourForfait.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "model/PrixFacture.h"

// --- the priced fields written as they are ----------------------------------------------------------

void TSejour::SetIdFacture(int32_t IdFacture) {
  // Both invoices: the one the stay leaves and the one it joins.
  ChangerClePrix(*this, &TSejour::FIdFacture, IdFacture, true);
}

// This setter and SetNuits pass the present value of whatever they leave alone, so unit and nights
// share one re-keying path.
void TSejour::SetIdHebergement(int32_t IdHebergement) { ChangerPlace(IdHebergement, FPremiereNuit, FDerniereNuit); }

void TSejour::SetNuits(TJour Premiere, TJour Derniere) { ChangerPlace(FIdHebergement, Premiere, Derniere); }

void TSejour::ChangerPlace(int32_t IdHebergement, TJour Premiere, TJour Derniere) {
  // The unit and the nights both enter the price, so the stamp moves on either path below, table
  // or not.
  NoterChangementPrix(this);
  TTableSejour* t = Table();
  // The table must hold this very object under its Id. A stay still being made, or a loose copy
  // with the same Id, has no index entry to move, so its fields are simply written.
  if (!t || t->ArticleParId(Id) != this) {
    FIdHebergement = IdHebergement;
    FPremiereNuit = Premiere;
    FDerniereNuit = Derniere;
    return;
  }
  // The longest-stay lengths are brought up to date before the fields change, and NoterDuree then
  // records the new length. The overlap search looks back from De by that length only: if a stay
  // grew from 3 nights to 10 unrecorded, its first night could fall before the searched window and
  // the unit would look free.
  t->DureesAJour();
  // Copied by value because the second closure below needs the old place after the first has
  // overwritten the fields.
  const int32_t hebergement = FIdHebergement;
  const TJour premiere = FPremiereNuit, derniere = FDerniereNuit;
  // The keys are the fields themselves, so they may not be assigned directly while the stay is
  // indexed. The table gets one closure that writes the new place and one that puts the old one
  // back.
  t->ChangerCle(
      this,
      [&] {
        FIdHebergement = IdHebergement;
        FPremiereNuit = Premiere;
        FDerniereNuit = Derniere;
      },
      [&] {
        FIdHebergement = hebergement;
        FPremiereNuit = premiere;
        FDerniereNuit = derniere;
      });
  t->NoterDuree(*this);
}

void TSejour::SetNbAdultes(int32_t N) { EcrireChampPrix(*this, FNbAdultes, N); }
void TSejour::SetNbEnfants(int32_t N) { EcrireChampPrix(*this, FNbEnfants, N); }
void TSejour::SetNbOfferts(int32_t N) { EcrireChampPrix(*this, FNbOfferts, N); }
void TSejour::SetHebergementFacture(uint8_t Facture) { EcrireChampPrix(*this, FHebergementFacture, Facture); }
void TSejour::SetLitSuppFacture(uint8_t Facture) { EcrireChampPrix(*this, FLitSuppFacture, Facture); }
void TSejour::SetMontantRemiseHebergement(int32_t Montant) {
  EcrireChampPrix(*this, FMontantRemiseHebergement, Montant);
}
void TSejour::SetTauxRemiseHebergement(int32_t Taux) { EcrireChampPrix(*this, FTauxRemiseHebergement, Taux); }
void TSejour::SetMontantRemiseLitSupp(int32_t Montant) { EcrireChampPrix(*this, FMontantRemiseLitSupp, Montant); }
void TSejour::SetTauxRemiseLitSupp(int32_t Taux) { EcrireChampPrix(*this, FTauxRemiseLitSupp, Taux); }
void TSejour::SetRegleHebergement(int32_t Montant) { EcrireChampPrix(*this, FRegleHebergement, Montant); }
void TSejour::SetRegleLitSupp(int32_t Montant) { EcrireChampPrix(*this, FRegleLitSupp, Montant); }

// --- the old occupancy block ---------------------------------------------------------------------

void TBlocOccupationAncien::Lire(TLectureChamps& L) {
  // The block can only be converted for a stay already owned by a stays table inside a base;
  // anything else ends the reading with an error.
  auto* table = dynamic_cast<TTableSejour*>(Sejour.Owner);
  TKOVABase* base = KOVABaseProprietaire(&Sejour);
  if (!table || !base) throw EErreurLecture();
  TTableOccupationHebergementAvt514& ancienne = table->TableOccupationAncienne();
  // The same temporary table serves the block of one stay after another, so it is emptied before
  // the next is read.
  ancienne.Vider();
  int32_t nombre = 0;
  if (!ancienne.LireFlux(L.Flux, nombre)) throw EErreurLecture();
  // The stay's Id is already known here, because Champs reads it first and this block last.
  base->TableOccupationSejour->ConvertirAncienneOccupation(ancienne, Sejour.Id);
}

namespace {
// The two tables of tax lines: flat-rate, then percentage.
std::array<TTableSupplementTaxe*, 2> LignesTaxe(const TKOVABase& B) {
  // These are borrowed pointers, the base keeps the tables. Callers loop over the pair so that
  // both kinds of tax line get the same treatment.
  return {B.TableSupplementTaxeForfaitaire.get(), B.TableSupplementTaxePourcentage.get()};
}
}  // namespace

// --- links and labels ----------------------------------------------------------------------------

TKOVABase* TSejour::Base() const { return KOVABaseProprietaire(this); }

// Gives nullptr when the stay has no owner or one of another type, which ChangerPlace relies on.
TTableSejour* TSejour::Table() const { return dynamic_cast<TTableSejour*>(Owner); }

THebergement* TSejour::Hebergement() const {
  const TKOVABase* b = Base();
  return b && IdHebergement() != 0 ? b->TableHebergement->ChercherParId(IdHebergement()) : nullptr;
}

std::string TSejour::NomHebergement() const {
  const THebergement* h = Hebergement();
  return h ? h->Nom : std::string();
}

bool TSejour::AvecCompteur() const {
  const THebergement* h = Hebergement();
  return h && h->AvecCompteur() != 0;
}

TVente* TSejour::Vente() const {
  const TKOVABase* b = Base();
  // The stay stores no sale: it is found through the invoice. Guest, colour and observations start
  // from here, so moving the stay to another sale's invoice changes them all.
  return b ? b->TableFacture->VenteDeFacture(IdFacture()) : nullptr;
}

int32_t TSejour::IdVente() const {
  const TVente* v = Vente();
  return v ? v->Id : 0;
}

bool TSejour::FactureValidee() const {
  const TKOVABase* b = Base();
  return b && b->TableFacture->ValideeParId(IdFacture());
}

THote* TSejour::Hote() const {
  const TVente* v = Vente();
  return v ? v->Hote() : nullptr;
}

std::string TSejour::NomHote() const {
  const THote* h = Hote();
  return h ? h->NomAffiche(4) : std::string();
}

std::string TSejour::OrigineHote() const {
  const THote* h = Hote();
  return h ? h->NomProvenance() : std::string();
}

std::string TSejour::PaysHote() const {
  const THote* h = Hote();
  return h ? h->NomPays() : std::string();
}

int32_t TSejour::Couleur() const {
  if (const TVente* v = Vente()) {
    // One comparison below serves both the sale's and the unit's colour, which holds only while
    // the two constants are equal.
    static_assert(TVente::SansCouleur == CouleurAucune);
    if (v->Couleur != CouleurAucune) return v->Couleur;
  }
  const THebergement* h = Hebergement();
  return h ? h->Couleur : CouleurAucune;
}

int TSejour::NombreIconesVente() const {
  const TVente* v = Vente();
  return v ? v->NombreObservations() : 0;
}

int32_t TSejour::IconeVente(int I) const {
  const TVente* v = Vente();
  return v ? v->IdObservation(I) : -1;
}

std::string TSejour::TexteObservationVente(int I) const {
  const TKOVABase* b = Base();
  const int32_t id = IconeVente(I);
  // Without a sale IconeVente gives -1, and the lookup is skipped; 0 is still looked up as an Id.
  const TObservation* o = b && id >= 0 ? b->TableObservation->ChercherParId(id) : nullptr;
  return o ? o->Libelle : std::string();
}

bool TSejour::EstDansFactureVente() const {
  const TKOVABase* b = Base();
  // Without a base the answer is True, unlike FactureValidee and the walks below, which answer
  // False.
  return !b || b->TableFacture->EstFactureCourante(IdFacture());
}

// The walk is asked to stop at its first relation, so its own answer tells whether there is one.
bool TSejour::EstDansForfait() const { return PourChaqueForfait(nullptr, ArreterAuPremier); }

bool TSejour::PourChaqueForfait(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = Base();
  return b && b->TableRelationSejourForfait->PourChaqueDeSejour(Id, Param, Fonction, Contexte);
}

bool TSejour::AForfait(int32_t IdForfait) const {
  const TKOVABase* b = Base();
  return b && b->TableRelationSejourForfait->ChercherRelation(Id, IdForfait);
}

bool TSejour::PourChaqueCompteur(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = Base();
  return b && b->TableSupplementCompteur->PourChaqueDuSejour(Id, Param, Fonction, Contexte);
}

bool TSejour::PourChaqueTaxe(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  // Its flat-rate tax lines, then its percentage tax lines.
  const TKOVABase* b = Base();
  // When the function answers True on a flat-rate line, the || ends the walk there and the
  // percentage table is not visited.
  return b && (b->TableSupplementTaxeForfaitaire->PourChaqueLigneSejour(Id, Param, Fonction, Contexte) ||
               b->TableSupplementTaxePourcentage->PourChaqueLigneSejour(Id, Param, Fonction, Contexte));
}

bool TSejour::AvecTaxeSejourFacturee() const {
  // Stops at the first line that is charged, and the walk's True becomes the answer.
  return PourChaqueTaxe(nullptr, [](void*, TKOVAArticle* Ligne, void*) { 
    return static_cast<const TSupplementTaxe*>(Ligne)->Facturee() != 0;
  });
}

int32_t TSejour::MontantTaxeSejour() const {
  int64_t total = 0;
  // The first argument of the walk comes back as the function's third parameter, the first being
  // the context. Swapping them would write the total through a wrong pointer.
  PourChaqueTaxe(&total, [](void*, TKOVAArticle* Ligne, void* Param) {
    *static_cast<int64_t*>(Param) += static_cast<const TSupplementTaxe*>(Ligne)->Montant();
    // True would end the walk and leave the later lines out of the sum.
    return false;
  });
  return static_cast<int32_t>(total);
}

void TSejour::SupprimerTaxesJour(TJour Jour) { SupprimerLignesTaxe(Jour, Jour); }

void TSejour::SupprimerLignesTaxe(TJour De, TJour A) {
  if (TKOVABase* b = Base())
    for (TTableSupplementTaxe* t : LignesTaxe(*b))
      t->SupprimerLignesSejourEntre(Id, De, A);
}

// --- what hangs on the stay ------------------------------------------------------------------------

void TSejour::RenouvelerTaxesPourcentage() {
  if (TKOVABase* b = Base()) b->TableSupplementTaxePourcentage->RenouvelerLignesSejour(Id);
}

void TSejour::RenouvelerTaxesForfaitaires() {
  if (TKOVABase* b = Base()) b->TableSupplementTaxeForfaitaire->RenouvelerLignesSejour(Id);
}

void TSejour::BasculerLignesTaxe(int32_t IdTaxe) {
  if (TKOVABase* b = Base())
    for (TTableSupplementTaxe* t : LignesTaxe(*b))
      t->BasculerLignes(Id, IdTaxe);
}

void TSejour::FixerLigneTaxeStatut(int32_t IdStatut, TJour Jour, int32_t N) {
  TKOVABase* b = Base();
  const TTaxeSejourForfaitaire* t =
      b ? b->TableTaxeSejourForfaitaire->ChercherTaxe(IdHebergement(), IdStatut) : nullptr;
  // The unit may have no flat-rate tax for this guest status; there is then no line to write.
  if (!t) return;
  TTableSupplementTaxe& lignes = *b->TableSupplementTaxeForfaitaire;
  // A night on which the tax does not apply gets no new line.
  if (N > 0 && !lignes.TrouverLigne(Id, t->Id, Jour) && !t->AppliqueeJour(Jour)) return;
  // A night that already has a line gets here even when the tax does not apply to it, and so does
  // an N below 1. An existing line can therefore still be changed or removed.
  lignes.FixerPersonnes(Id, t->Id, N, Jour);
}

void TSejour::LignesTaxeForfaitaire(std::vector<TKOVAArticle*>& Lignes) const {
  // The list is emptied first, then receives pointers to the table's own lines, not copies; they
  // must not be kept past a deletion of those lines.
  Lignes.clear();
  if (const TKOVABase* b = Base()) b->TableSupplementTaxeForfaitaire->PourChaqueLigneSejour(Id, &Lignes, AjouterArticleListe);
}

// The source's links are looked up by its Id in this stay's base, so both stays must belong to the
// same base, and this one must already have its own Id.
void TSejour::CopierLiens(const TSejour& Source) {
  TKOVABase* b = Base();
  if (!b) return;
  for (TTableSupplementTaxe* t : LignesTaxe(*b))
    t->CopierLignesSejour(Source.Id, Id);
  // The relations are gathered before any is copied, because copying adds to the very table being
  // walked. The meter readings below are handled the same way.
  std::vector<TKOVAArticle*> relations;
  b->TableRelationSejourForfait->PourChaqueDeSejour(Source.Id, &relations, AjouterArticleListe);
  for (const TKOVAArticle* r : relations)
    b->TableRelationSejourForfait->CopierRelation(this, static_cast<const TRelationSejourForfait*>(r));
  std::vector<TKOVAArticle*> releves;
  b->TableSupplementCompteur->PourChaqueDuSejour(Source.Id, &releves, AjouterArticleListe);
  for (const TKOVAArticle* r : releves)
    b->TableSupplementCompteur->CopierReleve(static_cast<const TSupplementCompteur*>(r), Id);
}

void TSejour::SupprimerLiens() {
  // The whole range of days is given rather than the stay's nights, so that lines dated outside
  // its present nights go too.
  SupprimerLignesTaxe(INT32_MIN, INT32_MAX);
  if (TKOVABase* b = Base()) {
    b->TableSupplementCompteur->SupprimerRelevesSejour(Id);
    b->TableRelationSejourForfait->SupprimerRelationsSejour(Id);
  }
}

// --- nights and persons --------------------------------------------------------------------------

int32_t TSejour::NbNuitsEntre(TJour De, TJour A) const {
  // For nights 10 to 14 and a range of 12 to 20 this gives 14 - 12 + 1 = 3. Without overlap it is
  // zero or negative: 5 to 8 gives 8 - 10 + 1 = -1. The 64-bit conversion comes before the
  // subtraction so that far-apart days do not overflow.
  return static_cast<int32_t>(int64_t(std::min(DerniereNuit(), A)) - std::max(PremiereNuit(), De) + 1);
}

int32_t TSejour::NbAdultesJour(TJour Jour) const {
  const TKOVABase* b = Base();
  // Reads the night's own occupancy record, not the stay's FNbAdultes, which may differ from it.
  return b ? b->TableOccupationSejour->NombreJour(Id, Jour, GenreAdulte) : 0;
}

int32_t TSejour::NbEnfantsJour(TJour Jour) const {
  const TKOVABase* b = Base();
  return b ? b->TableOccupationSejour->NombreJour(Id, Jour, GenreEnfant) : 0;
}

int32_t TSejour::NbOffertsJour(TJour Jour) const {
  const TKOVABase* b = Base();
  return b ? b->TableOccupationSejour->NombreJour(Id, Jour, GenreOffert) : 0;
}

int32_t TSejour::SommeEntre(TJour De, TJour A, int Genre) const {
  const TKOVABase* b = Base();
  if (!b) return 0;
  std::vector<TOccupationSejour*> nuits;
  // The range is clipped to the stay's nights, so an occupancy record lying outside them is not
  // counted.
  b->TableOccupationSejour->OccupationsEntre(Id, std::max(De, PremiereNuit()), std::min(A, DerniereNuit()), nuits);
  int64_t total = 0;
  // Adds person-nights: three nights with 2, 2 and 3 adults give 7, whatever the stay's own count
  // says.
  for (const TOccupationSejour* o : nuits) total += o->NombreGenre(Genre);
  return static_cast<int32_t>(total);
}

int32_t TSejour::NbAdultesEntre(TJour De, TJour A) const { return SommeEntre(De, A, GenreAdulte); }

int32_t TSejour::NbEnfantsEntre(TJour De, TJour A) const { return SommeEntre(De, A, GenreEnfant); }

void TSejour::BornerAuxJoursDeLaBase(int64_t& De, int64_t& A) const {
  // Narrows both bounds in place for PourChaqueNuit. A range wholly outside the span comes out
  // with De after A, and the loop then runs no turn. Without a base the bounds stay as given.
  if (const TKOVABase* b = Base()) {
    De = std::max<int64_t>(De, b->PremierJour());
    A = std::min<int64_t>(A, b->DernierJour());
  }
}

void TSejour::AjouterOffert() {
  // The stamp must move here because the count is changed directly, without EcrireChampPrix.
  NoterChangementPrix(this);
  ++FNbOfferts;
  if (TKOVABase* b = Base())
    PourChaqueNuit(PremiereNuit(), DerniereNuit(),
                   [&](TJour J) { b->TableOccupationSejour->AugmenterNombreJour(Id, J, GenreOffert, 1); });
}

void TSejour::RetirerOffert() {
  NoterChangementPrix(this);
  // The stay's count stops at 0, but the nights are still asked for one less, since their counts
  // are kept apart from it.
  if (FNbOfferts > 0) --FNbOfferts;
  if (TKOVABase* b = Base())
    PourChaqueNuit(PremiereNuit(), DerniereNuit(),
                   [&](TJour J) { b->TableOccupationSejour->DiminuerNombreJour(Id, J, GenreOffert, 1); });
}

bool TSejour::PeutOccuper(int64_t Nuit) const {
  const TKOVABase* b = Base();
  // The night arrives in 64 bits and is compared with the span before it is narrowed to TJour, so
  // the day before the smallest value cannot wrap round.
  if (!b || Nuit < b->PremierJour() || Nuit > b->DernierJour()) return false;
  const auto nuit = static_cast<TJour>(Nuit);
  const THebergement* h = Hebergement();
  // A stay without unit skips this test and depends only on the span and the closures. The night
  // asked about is one the stay does not hold, so its own booking does not stand in the way.
  if (h && !h->EstLibre(nuit, nuit)) return false;
  return !b->TableFermeture->FermeturePendant(nuit, nuit);
}

// For nights 100 to 103 this asks about night 99, and PeutReculerDepart about night 104.
bool TSejour::PeutAvancerArrivee() const { return PeutOccuper(int64_t(PremiereNuit()) - 1); }

bool TSejour::PeutReculerDepart() const { return PeutOccuper(int64_t(DerniereNuit()) + 1); }

// --- the calendar event --------------------------------------------------------------------------

std::string EchapperTexteICS(const std::string& Texte) {
  std::string r;
  r.reserve(Texte.size());
  for (size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    switch (c) {
      // The text is read once and the result built apart, so the backslashes added by the cases
      // below are not escaped again.
      case '\\': r += "\\\\"; break;
      case ';': r += "\\;"; break;
      case ',': r += "\\,"; break;
      case '\r':
        // CR LF is one line break: the LF is skipped so that the pair does not give two.
        if (i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
        r += "\\n";
        break;
      case '\n': r += "\\n"; break;
      default:
        // Other control characters are dropped, tab excepted. The unsigned cast matters for
        // accented letters: as a signed char, byte E9 is negative and would be dropped as a
        // control character.
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) break;
        r += c;
    }
  }
  return r;
}

void EcrireLigneICS(TFlux& Flux, const std::string& Ligne) {
  // Width in bytes of a physical line, without its CR LF.
  constexpr size_t Largeur = 75;
  // Converted before folding, since the width counts UTF-8 bytes: an accented letter of one byte
  // in Cp1252 takes two or more here.
  const std::string Utf8 = Cp1252VersUtf8(Ligne);
  std::string sortie;
  // Each fold adds three bytes (CR, LF, space). This is only an estimate of the room needed; the
  // string still grows if it falls short.
  sortie.reserve(Utf8.size() + Utf8.size() / 70 * 3 + 2);
  size_t debut = 0;
  size_t largeur = Largeur;
  // A line of 160 plain characters is cut into 75, 74 and 11. The strict comparison leaves a line
  // of exactly 75 whole and keeps the index of the cut inside the string.
  while (Utf8.size() - debut > largeur) {
    // Folded between two characters, never inside one's bytes.
    size_t fin = debut + largeur;
    while (fin > debut && (static_cast<unsigned char>(Utf8[fin]) & 0xC0) == 0x80) --fin;
    sortie.append(Utf8, debut, fin - debut);
    sortie += "\r\n ";
    debut = fin;
    // The space that opens a continuation line counts in its width, which leaves 74 bytes for the
    // text.
    largeur = Largeur - 1;
  }
  sortie.append(Utf8, debut, std::string::npos);
  sortie += "\r\n";
  Flux.EcrireOctets(sortie);
}

namespace {

// The date as yyyymmdd (the year in its own digits).
std::string DateICal(int64_t Jour) {
  int a = 0, m = 0, j = 0;
  DecoderDate(static_cast<TJour>(Jour), a, m, j);
  // Month and day are padded so that the date keeps its form: 5 March 2025 gives 20250305.
  return std::to_string(a) + CompleterZeros(std::to_string(m), 2) + CompleterZeros(std::to_string(j), 2);
}

}  // namespace

bool TSejour::EcrireVEvent(TFlux& Flux, bool AvecDescription, bool AvecLieu, bool AvecSequence, bool AvecStatut,
                           bool AvecResume, bool ResumeAvecHote, bool ResumeAvecHebergement, bool AvecUID,
                           const TEnveloppeVEvent* Enveloppe) const {
  // Any line may fail on the stream, so the whole event sits in one try; exceptions other than a
  // write error pass through to the caller.
  try {
    EcrireLigneICS(Flux, "BEGIN:VEVENT");
    if (Enveloppe) EcrireLigneICS(Flux, "DTSTAMP:" + Enveloppe->Horodatage);
    // Holds the separator as well as the parameter, so the two date lines below are built alike
    // with or without an envelope.
    const std::string Date = Enveloppe ? ";VALUE=DATE:" : ":";
    EcrireLigneICS(Flux, "DTSTART" + Date + DateICal(PremiereNuit()));
    // The end date is the departure day, which the event does not include: nights of 30 and 31
    // December 2024 give 20241230 and 20250101.
    EcrireLigneICS(Flux, "DTEND" + Date + DateICal(int64_t(DerniereNuit()) + 1));
    if (Enveloppe && !Enveloppe->Organisateur.empty()) EcrireLigneICS(Flux, "ORGANIZER" + Enveloppe->Organisateur);
    if (AvecDescription) {
      const TVente* v = Vente();
      const std::string note = v ? std::string(v->Commentaire) : std::string();
      // The counts are the stay's own, not those of a particular night. The text is escaped as a
      // whole because the sale's comment may hold commas or line breaks.
      EcrireLigneICS(Flux, "DESCRIPTION:" + EchapperTexteICS(std::to_string(NbAdultes()) + " adultes -" +
                                                             std::to_string(NbEnfants()) + " enfants -" +
                                                             std::to_string(NbOfferts()) + " offerts." + note));
    }
    if (AvecLieu) EcrireLigneICS(Flux, "LOCATION:" + EchapperTexteICS(NomHebergement()));
    if (AvecSequence) EcrireLigneICS(Flux, "SEQUENCE:1");
    if (AvecStatut) EcrireLigneICS(Flux, Confirme ? "STATUS:CONFIRMED" : "STATUS:TENTATIVE");
    if (AvecResume) {
      if (ResumeAvecHote && ResumeAvecHebergement)
        EcrireLigneICS(Flux, "SUMMARY:" + EchapperTexteICS(NomHote() + "-" + NomHebergement()));
      else if (ResumeAvecHote)
        EcrireLigneICS(Flux, "SUMMARY:" + EchapperTexteICS(NomHote()));
      else if (ResumeAvecHebergement)
        EcrireLigneICS(Flux, "SUMMARY:" + EchapperTexteICS(NomHebergement()));
      // Written whenever AvecResume is set, even when neither name is asked for and there is no
      // SUMMARY line.
      EcrireLigneICS(Flux, "TRANSP:OPAQUE");
    }
    // The Id is padded to eight digits, so stay 42 gives 00000042, followed by the envelope's
    // suffix when there is one.
    if (AvecUID)
      EcrireLigneICS(Flux, "UID:" + CompleterZeros(std::to_string(Id), 8) + (Enveloppe ? Enveloppe->SuffixeUID : ""));
    EcrireLigneICS(Flux, "END:VEVENT");
    return true;
  } catch (const EErreurEcriture&) {
    return false;
  }
}

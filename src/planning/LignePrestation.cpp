/*
 * Builds the rows of a day's service planning, with no display code, and answers the grid's
 * questions about them. TTableLignePrestation::Remplir takes the window and step from the
 * services, creates rows full of zeros, then writes booking Ids and lastly -1 over cells still
 * free. The callbacks receive their state through a void pointer and convert the base's absolute
 * slots to slots of the day by subtracting DebutJour. TTableAffSupplementPrestation lists the same
 * day's bookings, keeping Ids and looking up the booking or sale at each use. The free functions
 * at the end work from filled rows or plain numbers.
 */
#include "planning/LignePrestation.h"

#include <algorithm>
#include <memory>

#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

// The result is at least 1 for whatever index is given, and LigneDuCreneau divides by it without a
// test.
int32_t CreneauxDuPas(uint8_t Pas) {
  static constexpr int32_t Creneaux[4] = {1, 2, 3, 6};
  return Pas < 4 ? Creneaux[Pas] : 6;
}

int32_t MinutesDuPas(uint8_t Pas) { return CreneauxDuPas(Pas) * MinutesParCreneau; }

// --- rows ---------------------------------------------------------------------------------------

int32_t TLignePrestation::Entree(int Colonne) const {
  // A column that does not exist reads as 0, the same as a free cell, so callers that must tell
  // them apart have to check the column themselves.
  return Colonne >= 0 && Colonne < Prestations.Nombre() ? Prestations.Element(Colonne) : 0;
}

TSupplementPrestation* TLignePrestation::ReservationColonne(int Colonne) const {
  const int32_t id = Entree(Colonne);
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Both 0 and -1 are stopped here, so only real booking Ids reach the lookup.
  return id > 0 && b ? b->TableSupplementPrestation->ReservationParId(id) : nullptr;
}

bool TLignePrestation::EstIndisponible(int Colonne) const { return Entree(Colonne) == -1; }

TTableLignePrestation::TTableLignePrestation(TComposant* AOwner) : TTableArticle(AOwner, true) {
  // The index number is kept because LigneSelonIndex reads rows through it: row r on screen is the
  // r-th row by Id.
  TriId = AjouterIndex(false, {ComparerId});
}

TLignePrestation* TTableLignePrestation::LigneSelonIndex(int Ligne) const {
  // The nullptr past the last row is relied on: LigneFinDrag ends its loop on it and
  // EcrireIndisponibilite skips slots outside the window with it.
  return Ligne >= 0 && Ligne < Nombre() ? static_cast<TLignePrestation*>(Article(Ligne, TriId, false)) : nullptr;
}

int32_t TTableLignePrestation::CreneauDeLigne(int Ligne) const {
  // The division is exact, since a step's minutes are a multiple of MinutesParCreneau. With a
  // first slot of 108 and step 2 (3 slots), row 4 starts at 108 + 12 = 120.
  return PremierCreneau + Ligne * MinutesDuPas(Pas) / MinutesParCreneau;
}

// Inverse of CreneauDeLigne for every slot a row covers. With 3 slots per row, a distance d of 5
// gives row 1; d = -1 gives -((1 + 2) / 3) = -1 and d = -4 gives -2, where plain division would
// give 0 and -1.
int TTableLignePrestation::LigneDuCreneau(int32_t CreneauJour) const {
  const int32_t d = CreneauJour - PremierCreneau;
  const int32_t n = CreneauxDuPas(Pas);
  // Rounded down also below F, so that a slot before the window is never
  // taken for row 0.
  return d >= 0 ? d / n : -((-d + n - 1) / n);
}

TPrestation* TTableLignePrestation::PrestationColonne(int Colonne) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || Colonne < 0 || Colonne >= NombreColonnes()) return nullptr;
  return b->TablePrestation->PrestationParId(IdsColonnes[static_cast<size_t>(Colonne)]);
}

std::string TTableLignePrestation::HeureLigne(int Ligne) const {
  // Slots of the day are turned into minutes since midnight: first slot 108 and 3 slots per row
  // make row 1 start at 540 + 15 = 555 minutes, "09h15".
  return MinutesVersHeures(PremierCreneau * MinutesParCreneau + Ligne * MinutesDuPas(Pas));
}

void TTableLignePrestation::SetJour(TJour AJour) {
  // The same day is not rebuilt, so after a change to the bookings of the day shown, Remplir must
  // be called directly. A new day brings back every service, even if the rows were built for one.
  if (AJour == Jour) return;
  Jour = AJour;
  Remplir(true);
}

namespace {

struct TRemplissage {
  TTableLignePrestation* Lignes;
  int32_t DebutJour;  // the first slot of the day
};

// Writes a value into a column for every row that holds a slot of
// [De, A] (slots of the day); rows outside the window are left.
void Ecrire(TTableLignePrestation& T, int Colonne, int32_t De, int32_t A, int32_t Valeur) {
  // Both ends are inclusive and a row touched by a single slot is written whole. With a first slot
  // of 108 and 3 slots per row, slots 110 to 114 fill rows 0 to 2. A range wholly outside the
  // window leaves the loop empty.
  const int Premiere = std::max(0, T.LigneDuCreneau(De));
  const int Derniere = std::min(T.Nombre() - 1, T.LigneDuCreneau(A));
  for (int r = Premiere; r <= Derniere; ++r) T.LigneSelonIndex(r)->Prestations.FixerElement(Colonne, Valeur);
}

int ColonneDe(const TTableLignePrestation& T, int32_t IdPrestation) {
  const auto it = std::find(T.IdsColonnes.begin(), T.IdsColonnes.end(), IdPrestation);
  // -1 is an ordinary answer when the rows were built for a single service: bookings of the others
  // have no column.
  return it == T.IdsColonnes.end() ? -1 : static_cast<int>(it - T.IdsColonnes.begin());
}

// Writes one booking into its service's column. Where two bookings share a row, the one visited
// last stays in the cell.
bool EcrireReservation(void* Contexte, TKOVAArticle* Article, void*) {
  auto& R = *static_cast<TRemplissage*>(Contexte);
  auto& S = *static_cast<TSupplementPrestation*>(Article);
  if (!S.SurFactureCourante() || S.Duree <= 0) return false;
  const int c = ColonneDe(*R.Lignes, S.IdArticle());
  if (c < 0) return false;
  // May be negative for a booking begun before this day; Ecrire cuts it to row 0.
  const int32_t Debut = S.Debut() - R.DebutJour;
  // The end is capped while still in 64 bits, so that narrowing it cannot wrap to a negative slot.
  Ecrire(*R.Lignes, c, Debut, static_cast<int32_t>(std::min<int64_t>(S.FinCreneau() - R.DebutJour, INT32_MAX)), S.Id);
  return false;
}

struct TIndispo {
  TTableLignePrestation* Lignes;
  int Colonne;
  int32_t DebutJour;
};

bool EcrireIndisponibilite(void* Contexte, TKOVAArticle* Article, void*) {
  auto& I = *static_cast<TIndispo*>(Contexte);
  auto& P = *static_cast<TIndisponibilitePrestation*>(Article);
  // The period is cut to this day's slots, 0 to CreneauxParJour - 1; one that lies wholly on
  // another day ends with De above A and the loop does not run.
  const int32_t De = std::max(P.PremierCreneau - I.DebutJour, 0);
  const int32_t A = std::min(P.DernierCreneau - I.DebutJour, CreneauxParJour - 1);
  // Slots of another day, and booked rows, stay as they are.
  for (int32_t s = De; s <= A; ++s) {
    const int r = I.Lignes->LigneDuCreneau(s);
    TLignePrestation* l = I.Lignes->LigneSelonIndex(r);
    // Only a 0 is replaced, so a booking's Id wins over an unavailability. A row of several slots
    // is met several times; after the first it already holds -1.
    if (l && l->Prestations.Element(I.Colonne) == 0) l->Prestations.FixerElement(I.Colonne, -1);
  }
  return false;
}

}  // namespace

void TTableLignePrestation::Remplir(bool TousServices) {
  TKOVABase* b = KOVABaseProprietaire(this);
  // Without a base the old rows and columns stay. This return comes before DemarrerPatience, which
  // must be matched by TerminerPatience.
  if (!b) return;
  TTablePrestation& Services = *b->TablePrestation;
  // The window and the step are set before any cell is written, because LigneDuCreneau computes
  // rows from them.
  PremierCreneau = Services.PremierCreneau();
  DernierCreneau = Services.DernierCreneau();
  Pas = Services.PasLePlusFin();
  DemarrerPatience("Traitement en cours", 0);
  Vider();
  // The columns must be settled before the rows are made: NombreColonnes gives each row its number
  // of entries.
  IdsColonnes.clear();
  if (TousServices) {
    for (int i = 0, n = Services.Nombre(); i < n; ++i) IdsColonnes.push_back(Services.PrestationParNom(i)->Id);
  } else if (TPrestation* p = Services.PrestationSelectionnee(0)) {
    IdsColonnes.push_back(p->Id);
  }
  const int NombreLignes = Services.NombreCreneauxJour();
  for (int r = 0; r < NombreLignes; ++r) {
    auto l = std::make_unique<TLignePrestation>(this);
    l->Prestations.FixerNombre(NombreColonnes());
    l->Prestations.Remplir(0);
    Ajouter(true, std::move(l));
  }
  // The bookings and unavailabilities count slots absolutely, the rows from the start of the day;
  // this is the offset between the two.
  const int32_t DebutJour = b->TableSupplementPrestation->CreneauDuJour(Jour);
  TRemplissage R{this, DebutJour};
  b->TableSupplementPrestation->PourChaqueDuJour(Jour, nullptr, EcrireReservation, &R);
  for (int c = 0; c < NombreColonnes(); ++c) {
    TPrestation* p = PrestationColonne(c);
    // A service that can no longer be found keeps its column, without unavailability marks.
    if (!p) continue;
    TIndispo I{this, c, DebutJour};
    p->PourChaqueIndisponibilite(Jour, nullptr, EcrireIndisponibilite, &I);
  }
  TerminerPatience();
}

// --- the day's bookings ---------------------------------------------------------------------

namespace {

// Folds A to Z only. Accented Windows-1252 letters keep their byte, so "É" and "é" sort apart.
char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int ComparerCreneauClient(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffSupplementPrestation*>(A);
  const auto* b = static_cast<const TAffSupplementPrestation*>(B);
  if (a->Creneau != b->Creneau) return a->Creneau < b->Creneau ? -1 : 1;
  const size_t n = std::min(a->Client.size(), b->Client.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, otherwise accented letters (above 127) would be negative where
    // char is signed and sort before "a".
    const unsigned char x = static_cast<unsigned char>(Minuscule(a->Client[i]));
    const unsigned char y = static_cast<unsigned char>(Minuscule(b->Client[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins the other, the shorter comes first: "Dupont" before "DUPONT Marie".
  if (a->Client.size() != b->Client.size()) return a->Client.size() < b->Client.size() ? -1 : 1;
  return ComparerId(A, B);
}

// Adds a row for a booking on the current invoice. Creneau and Client, which ComparerCreneauClient
// reads, are filled in before the row joins the table.
bool AjouterLigneReservation(void* Contexte, TKOVAArticle* Article, void*) {
  auto& T = *static_cast<TTableAffSupplementPrestation*>(Contexte);
  auto& S = *static_cast<TSupplementPrestation*>(Article);
  if (!S.SurFactureCourante()) return false;
  auto l = std::make_unique<TAffSupplementPrestation>(&T);
  l->IdReservation = S.Id;
  l->Heure = S.HeureDebutTexte();
  l->Client = NomHoteSupplement(&S);
  l->Creneau = S.Debut();
  const TPrestation* p = S.Prestation();
  l->Couleur = p ? p->Couleur : 0;
  TAffSupplementPrestation* Ligne = T.Ajouter(true, std::move(l));
  // The selection takes the row's own Id, which is not the booking's Id held in IdReservation.
  if (Ligne && S.EstSelectionne()) T.Selectionner(Ligne->Id);
  return false;
}

}  // namespace

TTableAffSupplementPrestation::TTableAffSupplementPrestation(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {ComparerCreneauClient});
}

void TTableAffSupplementPrestation::SetJour(TJour AJour) {
  // Unlike the time rows, the list is rebuilt even for the same day.
  Jour = AJour;
  Remplir();
}

void TTableAffSupplementPrestation::Remplir() {
  // Emptied before the base is looked for, so without a base the list is empty rather than stale.
  Vider();
  TKOVABase* b = KOVABaseProprietaire(this);
  if (b) b->TableSupplementPrestation->PourChaqueDuJour(Jour, nullptr, AjouterLigneReservation, this);
}

TSupplementPrestation* TTableAffSupplementPrestation::Reservation(const TAffSupplementPrestation* Ligne) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Ligne ? b->TableSupplementPrestation->ReservationParId(Ligne->IdReservation) : nullptr;
}

// A null row, a missing base and a booking that is gone all end in nullptr, since Reservation
// already answers nullptr for them.
TVente* TTableAffSupplementPrestation::VenteLigne(const TAffSupplementPrestation* Ligne) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TSupplementPrestation* s = Reservation(Ligne);
  return b && s ? b->TableVente->VenteParId(s->IdVente()) : nullptr;
}

void TTableAffSupplementPrestation::SynchroniserSelection() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Cleared first, so without a base nothing stays selected. Bookings of one selected sale are all
  // selected together.
  ViderSelection();
  if (!b) return;
  for (TKOVAArticle* a : Articles) {
    const TVente* v = VenteLigne(static_cast<TAffSupplementPrestation*>(a));
    if (v && b->TableVente->EstSelectionnee(v->Id)) Selectionner(a->Id);
  }
}

// --- rules of the grid ----------------------------------------------------------------------

uint32_t FondCellulePrestation(const TPrestation& Prestation, int32_t CreneauJour) {
  return CreneauJour < Prestation.PremierCreneau || CreneauJour >= Prestation.DernierCreneau ? 0xE6E6E6u : 0xFFFFFFu;
}

std::string TexteReservationPrestation(const TSupplementPrestation& Reservation) {
  // The guest's name is Windows-1252 and the rest of the sentence UTF-8, hence the conversion of
  // the name alone.
  return Cp1252VersUtf8(NomHoteSupplement(&Reservation)) + " de " + Reservation.HeureDebutTexte() + " à " +
         Reservation.HeureFinTexte();
}

// The starting row itself is not tested, so the result is at least Ligne. For entries 0, 0, -1
// from row 0, adding stops at row 1; for -1, -1, 0, removing also stops at row 1.
int LigneFinDrag(const TTableLignePrestation& Lignes, int Colonne, int Ligne, bool ModeIndisponibilite, bool Ajout) {
  int Fin = Ligne;
  for (;;) {
    const TLignePrestation* Suivante = Lignes.LigneSelonIndex(Fin + 1);
    if (!Suivante) break;
    const int32_t e = Suivante->Entree(Colonne);
    const bool Accepte = e > 0 ? false : (ModeIndisponibilite && !Ajout ? e == -1 : e == 0);
    if (!Accepte) break;
    ++Fin;
  }
  return Fin;
}

TCreneauxDrag CreneauxDrag(const TTableLignePrestation& Lignes, int32_t CreneauDuJour, int De, int A) {
  const int32_t Base = CreneauDuJour + Lignes.PremierCreneau;
  const int32_t n = CreneauxDuPas(Lignes.Pas);
  // The end is exclusive, hence A + 1. With a window starting at 108 and 3 slots per row, rows 1
  // to 2 give the day's start + 111 to + 117.
  return {Base + n * De, Base + n * (A + 1)};
}

int LargeurColonnePrestation(int LargeurGrille, int Bordure, int NombreColonnes, int NombreServices) {
  if (NombreServices <= 0) return 180;
  // For a width of 1000, a border of 1, 5 columns and 4 services: (1000 - 2 - 5 - 60) / 4 = 233.
  // The test above keeps out a division by zero.
  return std::clamp((LargeurGrille - 2 * Bordure - NombreColonnes - 60) / NombreServices, 180, 400);
}

int HauteurLignePrestation(int HauteurPanneau, int Bordure, int NombreLignes, int NombreLignesHoraires) {
  if (NombreLignesHoraires <= 0) return 20;
  return std::clamp((HauteurPanneau - 2 * Bordure - NombreLignes) / NombreLignesHoraires, 20, 40);
}

// Free (0) and unavailable (-1) neighbours draw a side but do not shorten the cell. For 12, 15, 15
// the top is shortened and drawn, and the bottom is left open, as the booking goes on.
TBordsReservation BordsReservation(int32_t Precedente, int32_t Courante, int32_t Suivante) {
  TBordsReservation B;
  B.RaccourciHaut = Precedente > 0 && Precedente != Courante;
  B.RaccourciBas = Suivante > 0 && Suivante != Courante;
  B.CoteHaut = Precedente != Courante;
  B.CoteBas = Suivante != Courante;
  return B;
}

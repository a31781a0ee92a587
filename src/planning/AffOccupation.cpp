/*
 * Turns a sale into rows with one cell per night, for occupancy and for tourist tax, and sends
 * cell edits back through the sale. Vente must be set before Actualiser, which lists the nights in
 * Jours and sizes each row's vectors to match. A rank therefore means the same night in Jours and
 * in the rows only until the next refresh. Edits change the sale first, then the single cell,
 * without a refill. The participants table simply refers to the sale's guests.
 */
#include "planning/AffOccupation.h"

#include <memory>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "planning/JoursVente.h"

namespace {

int ComparerNomGenre(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TLigneOccupation*>(A);
  const auto* b = static_cast<const TLigneOccupation*>(B);
  // Names differing only in case count as equal here; the Id test below then keeps the rows of two
  // units with the same name from mixing.
  if (const int c = ComparerSansCasse(a->NomHebergement, b->NomHebergement)) return Signe(c);
  if (a->IdHebergement != b->IdHebergement) return a->IdHebergement < b->IdHebergement ? -1 : 1;
  return Signe(int(a->Genre) - int(b->Genre));
}

int ComparerIdGenre(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TLigneOccupation*>(A);
  const auto* b = static_cast<const TLigneOccupation*>(B);
  if (a->IdHebergement != b->IdHebergement) return a->IdHebergement < b->IdHebergement ? -1 : 1;
  return Signe(int(a->Genre) - int(b->Genre));
}

int ComparerTaxe(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TLigneSaisieTaxe*>(A);
  const auto* b = static_cast<const TLigneSaisieTaxe*>(B);
  // Case counts in this comparison, unlike in ComparerNomGenre: "Zoe" sorts before "chalet".
  if (const int c = a->NomHebergement.compare(b->NomHebergement)) return Signe(c);
  if (a->GenreTaxe != b->GenreTaxe) return a->GenreTaxe < b->GenreTaxe ? -1 : 1;
  // Widened to 64 bits so that the subtraction of two 32-bit positions cannot overflow.
  return Signe(int64_t(a->PositionTaxe) - b->PositionTaxe);
}

// Cuts by bytes, which equals characters because the names are Windows-1252. A shorter or empty
// name comes back whole.
std::string Nom50(const std::string& Nom) { return Nom.substr(0, 50); }

// A table emptied and its nights listed again; the sale's base, nullptr
// without sale or base.
const TKOVABase* Preparer(TTableArticle& Table, TVente* Vente, TTableInt& Jours, int& NombreSejours) {
  // Emptying comes before the test on the sale, so a table that loses its sale shows no old rows
  // or nights.
  Table.Vider();
  Jours.Vider();
  NombreSejours = 0;
  if (!Vente) return nullptr;
  ListerNuitsVente(*Vente, Jours);
  return Vente->BaseVente();
}

}  // namespace

// --- occupancy -----------------------------------------------------------------------------------

const char* TLigneOccupation::Libelle() const {
  switch (Genre) {
    case OccupationAdulte: return "Adulte";
    case OccupationEnfant: return "Enfant";
    case OccupationOffert: return "Offert";
    default: return "Suppl.";
  }
}

bool TLigneOccupation::Plus(TVente& Vente, int Rang) { return Changer(Vente, Rang, 1); }

bool TLigneOccupation::Moins(TVente& Vente, int Rang) { return Changer(Vente, Rang, -1); }

// Common path of Plus and Moins. Extra-person rows are refused because their kind lies above
// OccupationOffert; their count comes from the stay's extra beds and is not edited here.
bool TLigneOccupation::Changer(TVente& Vente, int Rang, int Delta) {
  if (Genre > OccupationOffert || Rang < 0 || Rang >= int(Nombres.size())) return false;
  const int32_t N = Nombres[size_t(Rang)] + Delta;
  // The current count needs its own test: on a night without stay, -1 plus 1 gives 0, which the
  // test on N alone would let through.
  if (Nombres[size_t(Rang)] < 0 || N < 0) return false;
  const TKOVABase* b = Vente.BaseVente();
  TSejour* s = b ? b->TableSejour->ChercherParId(IdSejours[size_t(Rang)]) : nullptr;
  const auto* t = static_cast<const TTableAffichageOccupation*>(TableProprietaire());
  // The rank is turned back into a night through the owner's Jours. The cell is written only after
  // the sale accepts, so a refusal leaves the row as it was.
  if (!s || !t || !Vente.SetNombreJour(s, Genre, N, t->Jours.Element(Rang))) return false;
  Nombres[size_t(Rang)] = N;
  return true;
}

TTableAffichageOccupation::TTableAffichageOccupation(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerNomGenre});
  AjouterIndex(true, {ComparerIdGenre});
}

// Lets Actualiser find the row an earlier stay of the same unit already created; nullptr means the
// row has still to be made.
TLigneOccupation* TTableAffichageOccupation::Chercher(int32_t IdHebergement, uint8_t Genre) const {
  for (TKOVAArticle* a : Articles) {
    auto* l = static_cast<TLigneOccupation*>(a);
    if (l->IdHebergement == IdHebergement && l->Genre == Genre) return l;
  }
  return nullptr;
}

void TTableAffichageOccupation::Actualiser() {
  const TKOVABase* b = Preparer(*this, Vente, Jours, NombreSejours);
  if (!b) return;
  const size_t n = size_t(Jours.Nombre());
  for (const TSejour* s : SejoursVente(*Vente)) {
    const THebergement* h = s->Hebergement();
    if (!h) continue;
    // Counts only stays that have a unit, whereas TTableSaisieTaxe::Actualiser counts every stay
    // of the sale.
    ++NombreSejours;
    for (uint8_t g = OccupationAdulte; g <= OccupationSupplement; ++g) {
      // Stays of one unit share its four rows. With stay 7 on the first two nights and stay 9 on
      // the third, IdSejours reads 7, 7, 9.
      TLigneOccupation* l = Chercher(h->Id, g);
      if (!l) {
        auto Neuve = std::make_unique<TLigneOccupation>(this);
        Neuve->IdHebergement = h->Id;
        Neuve->NomHebergement = Nom50(h->Nom);
        Neuve->CouleurHebergement = h->Couleur;
        Neuve->Genre = g;
        Neuve->IdSejours.assign(n, 0);
        // -1 marks a night without stay, distinct from 0, a covered night with nobody of that
        // kind. Changer relies on the difference.
        Neuve->Nombres.assign(n, -1);
        l = Ajouter(true, std::move(Neuve));
        if (!l) continue;
      }
      s->PourChaqueNuit(s->PremiereNuit(), s->DerniereNuit(), [&](TJour Nuit) {
        int Rang;
        // A night absent from Jours has no cell, so it is skipped before Rang is used as an index.
        if (!Jours.Chercher(Nuit, Rang)) return;
        // Id and count are written together: if two stays cover the same night, the later one
        // replaces both and the cell stays consistent.
        l->IdSejours[size_t(Rang)] = s->Id;
        int32_t N = 0;
        // Extra persons come from the stay's beds, the other kinds from the occupation table. The
        // floor of 0 keeps a negative bed count from passing for the -1 marker.
        if (g == OccupationSupplement)
          N = std::max(0, s->NbLitsSuppJour(Nuit));
        else
          N = b->TableOccupationSejour->NombreJour(s->Id, Nuit, g);
        l->Nombres[size_t(Rang)] = N;
      });
    }
  }
}

// --- tourist tax ---------------------------------------------------------------------------------

TSejour* TLigneSaisieTaxe::Sejour() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSejour->ChercherParId(IdSejour) : nullptr;
}

TTaxeSejour* TLigneSaisieTaxe::Taxe() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  // IdTaxe is looked up in the table that GenreTaxe selects, so the Id alone does not identify a
  // tax.
  if (GenreTaxe == 0) return b->TableTaxeSejourForfaitaire->ChercherParId(IdTaxe);
  return b->TableTaxeSejourPourcentage->ChercherParId(IdTaxe);
}

TTableSaisieTaxe::TTableSaisieTaxe(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerTaxe});
}

namespace {

struct TCollecteTaxes {
  std::vector<TTaxeSejour*> Taxes;
};

// Callback for PourChaqueTaxeHebergement; Param is the TCollecteTaxes of the caller, which builds
// its rows once the enumeration is over.
bool NoterTaxe(void*, TKOVAArticle* Article, void* Param) {
  static_cast<TCollecteTaxes*>(Param)->Taxes.push_back(static_cast<TTaxeSejour*>(Article));
  return false;
}

// The persons of the stay's line of that tax on that night (0 without line).
int32_t PersonnesTaxe(const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit) {
  const TTableTaxeSejour* tt = Taxe.Table();
  const TTableSupplementTaxe* l = tt ? tt->TableLignes() : nullptr;
  return l ? l->PersonnesLigne(Sejour.Id, Taxe.Id, Nuit) : 0;
}

}  // namespace

void TTableSaisieTaxe::Actualiser() {
  const TKOVABase* b = Preparer(*this, Vente, Jours, NombreSejours);
  if (!b) return;
  const std::vector<TSejour*> Sejours = SejoursVente(*Vente);
  NombreSejours = int(Sejours.size());
  // The order matters: the index k is stored as GenreTaxe, and Taxe() reads 0 as flat-rate and
  // anything else as percentage.
  const TTableTaxeSejour* Tables[2] = {b->TableTaxeSejourForfaitaire.get(), b->TableTaxeSejourPourcentage.get()};
  for (const TSejour* s : Sejours) {
    const THebergement* h = s->Hebergement();
    if (!h) continue;
    for (uint8_t k = 0; k < 2; ++k) {
      if (!Tables[k]) continue;
      TCollecteTaxes c;
      Tables[k]->PourChaqueTaxeHebergement(h->Id, &c, NoterTaxe);
      for (TTaxeSejour* t : c.Taxes) {
        if (!t->AppliqueeEntre(s->PremiereNuit(), s->DerniereNuit())) continue;
        auto l = std::make_unique<TLigneSaisieTaxe>(this);
        l->IdSejour = s->Id;
        l->IdTaxe = t->Id;
        l->GenreTaxe = k;
        // The tax's rank in its own table is copied as a sort key, so the rows of a unit follow
        // that table's order within each kind.
        l->PositionTaxe = Tables[k]->Position(t, 0, false);
        l->IdHebergement = h->Id;
        l->NomHebergement = Nom50(h->Nom);
        l->CouleurHebergement = h->Couleur;
        l->Libelle = Nom50(t->Libelle(s->PremiereNuit()));
        l->Nombres.assign(size_t(Jours.Nombre()), -1);
        s->PourChaqueNuit(s->PremiereNuit(), s->DerniereNuit(), [&](TJour Nuit) {
          int Rang;
          // Nights of the stay get at least a real count, 0 when the tax has no line for them; the
          // nights left at -1 are those Changer refuses.
          if (Jours.Chercher(Nuit, Rang)) l->Nombres[size_t(Rang)] = PersonnesTaxe(*s, *t, Nuit);
        });
        Ajouter(true, std::move(l));
      }
    }
  }
}

bool TTableSaisieTaxe::Changer(TLigneSaisieTaxe& Ligne, int Rang, int Sens) {
  if (!Vente || Rang < 0 || Rang >= int(Ligne.Nombres.size()) || Ligne.Nombres[size_t(Rang)] < 0) return false;
  // A count of 0 cannot go down, and the refusal comes before the sale is asked.
  if (Sens < 0 && Ligne.Nombres[size_t(Rang)] < 1) return false;
  TSejour* s = Ligne.Sejour();
  const TTaxeSejour* t = Ligne.Taxe();
  // Stay and tax are looked up again by Id, so a row whose stay or tax has since gone changes
  // nothing.
  if (!s || !t || !Vente->ChangerPersonnesTaxe(s, *t, Jours.Element(Rang), Sens)) return false;
  Ligne.Nombres[size_t(Rang)] += Sens > 0 ? 1 : -1;
  return true;
}

// --- participants --------------------------------------------------------------------------------

void TTableParticipant::Remplir(const TVente* Vente) {
  Vider();
  if (!Vente) return;
  // Entries for which the sale gives no guest are skipped, so the table can hold fewer rows than
  // NombreParticipants.
  for (int i = 0; i < Vente->NombreParticipants(); ++i)
    if (THote* h = Vente->Participant(i)) AjouterReference(h);
}

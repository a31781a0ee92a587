/*
 * Builds the two grids of the supplements page from a sale and its base, and carries edits back.
 * Each table has its Vente set first, then Actualiser rebuilds its rows; the rows are copies, so a
 * change made to the sale elsewhere shows only after another call. Supplement quantities are
 * changed through Changer, which updates the sale and then the row. Meter readings typed by the
 * user are only checked here, by LireReleve, which stores nothing in the row or the base.
 */
#include "planning/AffSupplement.h"

#include <charconv>
#include <limits>
#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/Compteur.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementCompteur.h"
#include "model/Vente.h"
#include "planning/JoursVente.h"

namespace {

// Compares instead of subtracting, as a difference could overflow or be cut when narrowed to int.
int Comparer64(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int ComparerLibelle(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int c = ComparerSansCasse(static_cast<const TLigneAffichageSupplement*>(A)->Libelle,
                                  static_cast<const TLigneAffichageSupplement*>(B)->Libelle);
  // The id separates equal labels, so their order is fixed.
  return c < 0 ? -1 : (c > 0 ? 1 : Comparer64(A->Id, B->Id));
}

int ComparerCompteur(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffSupplementCompteur*>(A);
  const auto* b = static_cast<const TAffSupplementCompteur*>(B);
  if (const int c = Comparer64(a->PremiereNuit, b->PremiereNuit)) return c;
  if (const int c = Comparer64(a->IdSejour, b->IdSejour)) return c;
  return Comparer64(a->IdCompteur, b->IdCompteur);
}

}  // namespace

// --- supplements ---------------------------------------------------------------------------------

TTableAffichageSupplement::TTableAffichageSupplement(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerLibelle});
}

void TTableAffichageSupplement::Actualiser() {
  // Emptied before the null tests, so a table without a sale or base shows no old rows.
  Vider();
  Jours.Vider();
  if (!Vente) return;
  ListerJoursSupplement(*Vente, Jours);
  const TKOVABase* b = Vente->BaseVente();
  if (!b) return;
  for (const TKOVAArticle* a : b->TableSupplement->Articles) {
    const auto* s = static_cast<const TSupplement*>(a);
    auto l = std::make_unique<TLigneAffichageSupplement>(this);
    l->IdSupplement = s->Id;
    l->Libelle = s->Nom;
    if (Jours.Nombre() > 0) l->Libelle += " : " + s->PrixTexte(Jours.Element(0));
    // Cut after the price is added, so a very long name can lose its price. One byte is one
    // character in Windows-1252, so no character is split.
    l->Libelle = l->Libelle.substr(0, 255);
    // Quantites runs parallel to Jours: the same rank means the same day in both, which Changer
    // relies on.
    l->Quantites.resize(size_t(Jours.Nombre()));
    for (int i = 0; i < Jours.Nombre(); ++i)
      l->Quantites[size_t(i)] = Vente->QuantiteSupplementJour(s->Id, Jours.Element(i));
    Ajouter(true, std::move(l));
  }
}

// The sale is changed first and the row only if it accepts, so a refusal leaves both as they were.
// A Sens of 0 removes, like a negative one.
bool TTableAffichageSupplement::Changer(TLigneAffichageSupplement& Ligne, int Rang, int Sens) {
  if (!Vente || Rang < 0 || Rang >= int(Ligne.Quantites.size())) return false;
  int32_t& q = Ligne.Quantites[size_t(Rang)];
  const TJour Jour = Jours.Element(Rang);
  if (Sens > 0) {
    if (!Vente->FixerSupplementJour(Ligne.IdSupplement, Jour, 1)) return false;
    ++q;
    return true;
  }
  if (q < 1 || !Vente->RetirerSupplementJour(Ligne.IdSupplement, Jour, 1)) return false;
  --q;
  return true;
}

bool TTableAffichageSupplement::ChangerSejour(TLigneAffichageSupplement& Ligne, int Sens) {
  bool Change = false;
  // Changer stands left of the ||, so it runs for each day even after a success. Days that refuse
  // are skipped and the others keep their change: removing from 2, 0, 1 gives 1, 0, 0 and True.
  for (int i = 0; i < Jours.Nombre(); ++i) Change = Changer(Ligne, i, Sens) || Change;
  return Change;
}

// --- meters --------------------------------------------------------------------------------------

int64_t TAffSupplementCompteur::Consommation() const {
  // Widened before subtracting, so the difference of two 32-bit readings cannot overflow.
  const int64_t c = int64_t(ReleveDepart) - ReleveArrivee;
  return c > 0 ? c : 0;
}

int64_t TAffSupplementCompteur::Montant() const { return int64_t(PrixTTC) * Consommation(); }

TTableAffCompteur::TTableAffCompteur(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerCompteur});
}

void TTableAffCompteur::Actualiser() {
  Vider();
  if (!Vente) return;
  const TKOVABase* b = Vente->BaseVente();
  if (!b) return;
  for (const TSejour* s : SejoursVente(*Vente)) {
    if (!s->AvecCompteur()) continue;
    // Each metered stay is paired with each meter of the base: 2 such stays and 3 meters give 6
    // rows.
    for (const TKOVAArticle* a : b->TableCompteur->Articles) {
      const auto* c = static_cast<const TCompteur*>(a);
      auto l = std::make_unique<TAffSupplementCompteur>(this);
      l->IdSejour = s->Id;
      l->IdCompteur = c->Id;
      // Without a stored reading, the id and both readings keep their default 0.
      if (const TSupplementCompteur* r = b->TableSupplementCompteur->ChercherReleve(s->Id, c->Id)) {
        l->IdReleve = r->Id;
        l->ReleveDepart = r->ReleveFin();
        l->ReleveArrivee = r->ReleveDebut();
      }
      l->NomCompteur = c->Nom.substr(0, 50);
      l->NomHebergement = s->NomHebergement().substr(0, 50);
      // Together with the two ids, this is what ComparerCompteur reads, so it is filled before the
      // row is added.
      l->PremiereNuit = s->PremiereNuit();
      l->PremiereNuitTexte = DateCourte(s->PremiereNuit());
      l->DerniereNuitTexte = DateCourte(s->DerniereNuit());
      l->PrixTexte = c->PrixTexte(s->PremiereNuit());
      l->PrixTTC = c->PrixTTC(s->PremiereNuit());
      Ajouter(true, std::move(l));
    }
  }
}

// Valeur is written only when the answer is Aucun.
TRefusReleve LireReleve(const TAffSupplementCompteur& Ligne, bool Depart, const std::string& Texte, int32_t& Valeur) {
  size_t d = Texte.find_first_not_of(' ');
  size_t f = Texte.find_last_not_of(' ');
  // Empty text or spaces alone.
  if (d == std::string::npos) return TRefusReleve::PasEntier;
  const char* p = Texte.data() + d;
  const char* fin = Texte.data() + f + 1;
  int64_t v = 0;
  const auto r = std::from_chars(p, fin, v);
  if (r.ec == std::errc::result_out_of_range) return TRefusReleve::TropGrand;
  // Parsing must reach the last non-blank character: "12,5" stops at the comma and is refused.
  if (r.ec != std::errc() || r.ptr != fin) return TRefusReleve::PasEntier;
  if (v < 0 || v > std::numeric_limits<int32_t>::max()) return TRefusReleve::TropGrand;
  // The amount is tried on a scratch row, leaving the real one untouched. At price 300 from
  // arrival 0, a departure of 10000000 gives 3000000000, above the 32-bit limit, so it is refused
  // although the reading itself fits.
  TAffSupplementCompteur Essai;
  Essai.PrixTTC = Ligne.PrixTTC;
  Essai.ReleveDepart = Depart ? int32_t(v) : Ligne.ReleveDepart;
  Essai.ReleveArrivee = Depart ? Ligne.ReleveArrivee : int32_t(v);
  const int64_t m = Essai.Montant();
  if (m > std::numeric_limits<int32_t>::max() || m < std::numeric_limits<int32_t>::min())
    return TRefusReleve::TropGrand;
  Valeur = int32_t(v);
  return TRefusReleve::Aucun;
}

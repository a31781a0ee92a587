/*
 * Prices meter readings and keeps one per stay and counter. Amounts are worked out at each request
 * from the two readings and the counter's price, so none is stored in the record. Changes to
 * priced fields must be reported to the invoice: the setters do it through EcrireChampPrix and
 * ChangerClePrix, while FixerReleves writes the fields directly and calls NoterChangementPrix
 * itself. Searches place a temporary record carrying the keys in one of the two indexes, and walks
 * and group deletions run over the list that Releves returns.
 */
#include "model/SupplementCompteur.h"

#include <algorithm>
#include <climits>

#include "model/Compteur.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/SuiteIndex.h"

namespace {
const char* const ErreurLectureSupplementCompteur = "WinSupplementCompteur : Erreur de lecture";
const char* const ErreurEcritureSupplementCompteur = "WinSupplementCompteur : Erreur d'écriture";

const TSupplementCompteur& R(const TKOVAArticle* A) { return *static_cast<const TSupplementCompteur*>(A); }
int ComparerSejour(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(R(A).IdSejour(), R(B).IdSejour());
}
int ComparerCompteur(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(R(A).IdCompteur(), R(B).IdCompteur());
}
}  // namespace

// --- a reading ----------------------------------------------------------------------------------

TSejour* TSupplementCompteur::Sejour() const {
  // Looked up at each call, so a stay that has been deleted gives nullptr rather than a stale
  // pointer.
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSejour->ChercherParId(FIdSejour) : nullptr;
}

TCompteur* TSupplementCompteur::Compteur() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCompteur->CompteurParId(FIdCompteur) : nullptr;
}

int32_t TSupplementCompteur::Consommation() const {
  // Subtracted in 64 bits because two int32 readings can lie further apart than int32 holds. From
  // 1200 to 1350 gives 150; an end of 1100 gives -100, raised to 0.
  return BornerMontant(std::max<int64_t>(0, int64_t(FReleveFin) - FReleveDebut));
}

int32_t TSupplementCompteur::Montant(int Genre) const {
  if (!FActif) return 0;
  const TSejour* s = Sejour();
  const TCompteur* c = Compteur();
  if (!s || !c) return 0;
  const TJour jour = s->PremiereNuit();
  // The unit amount is already a whole number here, so any rounding in it is multiplied by the
  // consumption.
  const int32_t unitaire = Genre == 0 ? c->PrixTTC(jour) : Genre == 1 ? c->MontantHT(jour) : c->MontantTVA(jour);
  // The product needs 64 bits: 2000000 x 2000 is 4000000000, above the int32 maximum of
  // 2147483647, until BornerMontant bounds it.
  return BornerMontant(int64_t(unitaire) * Consommation());
}

int32_t TSupplementCompteur::MontantTTC() const { return Montant(0); }
int32_t TSupplementCompteur::MontantHT() const { return Montant(1); }
int32_t TSupplementCompteur::MontantTVA() const { return Montant(2); }

bool TSupplementCompteur::SetIdSejour(int32_t Id) {
  // Both stays' invoices: the one the reading leaves and the one it joins.
  return ChangerClePrix(*this, &TSupplementCompteur::FIdSejour, Id, true);
}

// The stay does not change here, so one invoice is concerned and the last argument of SetIdSejour
// is not passed.
bool TSupplementCompteur::SetIdCompteur(int32_t Id) { return ChangerClePrix(*this, &TSupplementCompteur::FIdCompteur, Id); }

void TSupplementCompteur::SetReleveFin(int32_t Valeur) { EcrireChampPrix(*this, FReleveFin, Valeur); }
void TSupplementCompteur::SetReleveDebut(int32_t Valeur) { EcrireChampPrix(*this, FReleveDebut, Valeur); }
void TSupplementCompteur::SetActif(uint8_t Valeur) { EcrireChampPrix(*this, FActif, Valeur); }

// --- the table ----------------------------------------------------------------------------------

TTableSupplementCompteur::TTableSupplementCompteur(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The order of these two calls gives the indexes their numbers, which must match IndexSejour and
  // IndexCompteur.
  AjouterIndex(false, {ComparerSejour, ComparerCompteur});
  AjouterIndex(false, {ComparerCompteur, ComparerSejour});
}

int64_t TTableSupplementCompteur::TailleFlux() { return flux_table::TailleTable<TSupplementCompteur>(*this); }

bool TTableSupplementCompteur::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TSupplementCompteur>(*this, F, Nombre,
                                                    {ErreurLectureSupplementCompteur, true, flux_table::TRefus::Ignorer});
}

bool TTableSupplementCompteur::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TSupplementCompteur>(*this, F, ErreurEcritureSupplementCompteur);
}

std::vector<TKOVAArticle*> TTableSupplementCompteur::Releves(int N, int32_t Cle) const {
  // The first key, then the smallest second key.
  TSupplementCompteur sonde;
  // INT32_MIN as second key places the probe at the start of the run: (7, INT32_MIN) comes before
  // (7, 1) and (7, 4). The run is contiguous in the index, so the first record with another key
  // ends it.
  sonde.FIdSejour = N == IndexSejour ? Cle : INT32_MIN;
  sonde.FIdCompteur = N == IndexSejour ? INT32_MIN : Cle;
  return SuiteIndex(*this, N, sonde, [N, Cle](const TSupplementCompteur& r) {
    return (N == IndexSejour ? r.FIdSejour : r.FIdCompteur) == Cle;
  });
}

TSupplementCompteur* TTableSupplementCompteur::ChercherReleve(int32_t IdSejour, int32_t IdCompteur) const {
  TSupplementCompteur sonde;
  sonde.FIdSejour = IdSejour;
  sonde.FIdCompteur = IdCompteur;
  const auto& v = Tri(IndexSejour)->Articles;
  // The position is where the keys would belong, even when no record has them: (7, 3) among (7, 1)
  // and (7, 4) lands on (7, 4), so the keys are compared again below. A negative position becomes
  // a huge size_t and is caught by the size test.
  const auto i = static_cast<size_t>(Tri(IndexSejour)->ChercherPositionForcee(&sonde));
  if (i >= v.size()) return nullptr;
  auto* r = static_cast<TSupplementCompteur*>(v[i]);
  return r->FIdSejour == IdSejour && r->FIdCompteur == IdCompteur ? r : nullptr;
}

TSupplementCompteur* TTableSupplementCompteur::FixerReleves(int32_t IdSejour, int32_t IdCompteur, int32_t Fin,
                                                            int32_t Debut) {
  TSupplementCompteur* r = ChercherReleve(IdSejour, IdCompteur);
  if (!r) {
    auto n = std::make_unique<TSupplementCompteur>(this);
    // Both keys must be set before Ajouter, which sorts the record by them and refuses a pair
    // already present.
    n->FIdSejour = IdSejour;
    n->FIdCompteur = IdCompteur;
    r = Ajouter(true, std::move(n));
    if (!r) return nullptr;
  }
  // Neither reading is a sort key, so direct writes leave the indexes valid, and one notice after
  // both covers them. A reading that already existed keeps its active flag.
  r->FReleveFin = Fin;
  r->FReleveDebut = Debut;
  NoterChangementPrix(*this, r);
  return r;
}

TSupplementCompteur* TTableSupplementCompteur::CopierReleve(const TSupplementCompteur* Releve, int32_t IdSejour) {
  if (!Releve) return nullptr;
  TSupplementCompteur* c = FixerReleves(IdSejour, Releve->FIdCompteur, Releve->FReleveFin, Releve->FReleveDebut);
  // FixerReleves does not set the flag: a new reading starts at 1 and an existing one keeps its
  // own. The setter is called only on a difference, which spares a second notice to the invoice.
  if (c && c->FActif != Releve->FActif) c->SetActif(Releve->FActif);
  return c;
}

void TTableSupplementCompteur::SupprimerReleve(TSupplementCompteur*& Releve) {
  if (Releve) Supprimer(Releve);
}

void TTableSupplementCompteur::SupprimerRelevesSejour(int32_t IdSejour) {
  // Releves answers a copy, so each deletion can shrink the index without shifting the walk.
  for (TKOVAArticle* a : Releves(IndexSejour, IdSejour)) Supprimer(a);
}

bool TTableSupplementCompteur::PourChaqueDuSejour(int32_t IdSejour, void* Param, TFonctionParcours Fonction,
                                                  void* Contexte) const {
  return ParcourirListe(Releves(IndexSejour, IdSejour), Param, Fonction, Contexte);
}

bool TTableSupplementCompteur::PourChaqueDuCompteur(int32_t IdCompteur, void* Param, TFonctionParcours Fonction,
                                                    void* Contexte) const {
  return ParcourirListe(Releves(IndexCompteur, IdCompteur), Param, Fonction, Contexte);
}

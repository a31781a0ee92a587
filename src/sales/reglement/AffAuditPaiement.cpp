/*
 * Turns the stored payment audit entries of a working period into sortable rows and supplies their
 * cell texts and column headings. Remplir walks the base's audit table and makes one row per
 * entry. A row keeps the entry's id and the base, not the entry itself, and reads its texts
 * through Audit on demand. The order rests on two key strings which CalculerCles writes into the
 * row for the current sort column, so keys have to be written before a row is added or the index
 * is sorted.
 */
#include "sales/reglement/AffAuditPaiement.h"

#include <algorithm>
#include <cmath>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/AuditPaiement.h"
#include "model/KOVABase.h"
#include "sales/ClesAffichage.h"

namespace {

constexpr TEnteteColonneAudit Entetes[NombreColonnesAudit] = {
    {"ID paiement", 60, 1}, {"n°vente", 60, 1}, {"n°facture", 60, 1}, {"n°pièce", 60, 1}, {"émetteur", 100, 0},
    {"date", 160, 0},       {"montant", 80, 1}, {"nature", 100, 2},   {"Action", 100, 0},
};

// A time stamp's key: its milliseconds, ordered as numbers.
std::string CleHorodatage(TDateHeure H) {
  // A time stamp that is infinite or not a number gets the key of 0 instead of reaching the cast
  // below.
  if (!std::isfinite(H)) return CleNombre(0);
  // Days become whole milliseconds: 1.5 gives 129600000. Rounding hides the binary error of the
  // fraction, and the clamp at 4.0e18, below the int64_t limit of about 9.22e18, keeps the cast
  // defined for huge values.
  const long double ms = std::clamp<long double>(std::roundl((long double)H * 86400000.0L), -4.0e18L, 4.0e18L);
  return CleNombre(static_cast<int64_t>(ms));
}

}  // namespace

std::string TexteHorodatage(TDateHeure H) {
  // TexteHorodatage returns an empty text here, so the cell stays blank for a value that has no
  // date.
  if (!std::isfinite(H)) return {};
  int h = 0, m = 0, sec = 0, ms = 0;
  DecoderHeure(H, h, m, sec, ms);
  auto Deux = [](int N) { return CompleterZeros(std::to_string(N), 2); };
  return DateCourte(JourDe(H)) + " " + Deux(h) + ":" + Deux(m) + ":" + Deux(sec);
}

const TEnteteColonneAudit& EnteteColonneAudit(int Colonne) {
  // An out-of-range column gets the nearest heading rather than reading outside the array: -1
  // gives the first, 9 the last.
  return Entetes[std::clamp(Colonne, 0, NombreColonnesAudit - 1)];
}

std::string TexteActionAudit(uint8_t Genre) {
  switch (Genre) {
    case TAuditPaiement::Creation: return CP("création");
    case TAuditPaiement::Modification: return "modification";
    case TAuditPaiement::Suppression: return "suppression";
    default: return {};
  }
}

// Looked up at every call, so a row whose entry is gone yields nullptr, which Texte and
// CalculerCles turn into empty strings.
TAuditPaiement* TAffAuditPaiement::Audit() const {
  return Base && Base->TableAuditPaiement ? Base->TableAuditPaiement->AuditParId(IdAudit) : nullptr;
}

std::string TAffAuditPaiement::Texte(int Colonne) const {
  const TAuditPaiement* A = Audit();
  if (!A) return {};
  switch (Colonne) {
    case caIdPaiement: return std::to_string(A->IdPaiement);
    case caVente: return A->NumeroVente;
    case caFacture: return A->NumeroFacture;
    case caPiece: return A->Reference;
    case caEmetteur: return A->Emetteur;
    case caDate: return TexteHorodatage(A->Horodatage);
    case caMontant: return FormaterMontant(A->Montant);
    case caNature: return A->NomNature;
    case caAction: return TexteActionAudit(A->Genre);
    default: return {};
  }
}

void TAffAuditPaiement::CalculerCles(int Colonne) {
  const TAuditPaiement* A = Audit();
  if (!A) {
    Cle1.clear(), Cle2.clear();
    return;
  }
  const std::string Paiement = CleNombre(A->IdPaiement);
  // The payment's id breaks ties in every column but its own, where it would repeat Cle1; there
  // the time stamp takes its place.
  Cle2 = Paiement;
  switch (Colonne) {
    case caIdPaiement: Cle1 = Paiement, Cle2 = CleHorodatage(A->Horodatage); break;
    // Numbers and references: left-padded, so that shorter ones come first.
    case caVente: Cle1 = CompleterEspaces(A->NumeroVente, 16); break;
    case caFacture: Cle1 = CompleterEspaces(A->NumeroFacture, 16); break;
    case caPiece: Cle1 = CompleterEspaces(A->Reference, 16); break;
    // Names in alphabetical order.
    case caEmetteur: Cle1 = A->Emetteur; break;
    case caMontant: Cle1 = CleNombre(A->Montant); break;
    case caNature: Cle1 = A->NomNature; break;
    case caAction: Cle1 = CleNombre(A->Genre); break;
    default: Cle1 = CleHorodatage(A->Horodatage);
  }
}

TTableAffAuditPaiement::TTableAffAuditPaiement(TComposant* AOwner) : TTableArticle(AOwner, true) {
  // The comparers read the stored keys and never the entries, so changing ColonneTri has no effect
  // on the order until the keys are rewritten.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerSansCasse(static_cast<const TAffAuditPaiement*>(A)->Cle1,
                                                 static_cast<const TAffAuditPaiement*>(B)->Cle1);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return ComparerSansCasse(static_cast<const TAffAuditPaiement*>(A)->Cle2,
                                                 static_cast<const TAffAuditPaiement*>(B)->Cle2);
                      }});
}

void TTableAffAuditPaiement::Remplir(const TKOVABase& Base) {
  Vider();
  if (!Base.TableAuditPaiement) return;
  struct TContexte {
    TTableAffAuditPaiement* Table;
    const TKOVABase* Base;
  } Contexte{this, &Base};
  // The walk leaves out its end day: the day after the period's last.
  Base.TableAuditPaiement->PourChaqueEntreDates(
      Base.DebutPeriode, Base.FinPeriode + 1, nullptr,
      [](void* C, TKOVAArticle* A, void*) {
        // The callback captures nothing, so the table and the base come through the context
        // pointer. The keys are computed before Ajouter because the index compares them when it
        // takes the row.
        auto& c = *static_cast<TContexte*>(C);
        auto L = std::make_unique<TAffAuditPaiement>(c.Table);
        L->IdAudit = A->Id;
        L->Base = c.Base;
        L->CalculerCles(c.Table->ColonneTri);
        c.Table->Ajouter(true, std::move(L));
        return false;
      },
      &Contexte);
}

void TTableAffAuditPaiement::SetColonneTri(int Colonne) {
  if (Colonne < 0 || Colonne >= NombreColonnesAudit || Colonne == ColonneTri) return;
  ColonneTri = static_cast<uint8_t>(Colonne);
  // Every key changed, then each index sorted once: the order re-placing
  // each row in Id order gives, without a shift of the index per row.
  for (TKOVAArticle* a : Articles) static_cast<TAffAuditPaiement*>(a)->CalculerCles(ColonneTri);
  TrierIndex();
}

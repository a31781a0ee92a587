/*
 * Reads typed amounts and presents the components of a tariff as rows. A row stores only the
 * component's Id; its texts and amounts are fetched through the owning table at each call, so they
 * follow the component and fall back to empty or 0 once it is gone. Remplir has to run first, as
 * it sets the component table these lookups need. Changing an account or deleting a component acts
 * on that table, then builds the rows anew.
 */
#include "sales/tarifs/AffComposant.h"

#include <limits>
#include <memory>

#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/TVA.h"

// Works in int64 hundredths and writes Montant only on success. "-12,345" gives 12, then 1200,
// then 1230 and 1234 from the first two decimals; the 5 is read but ignored, and the sign makes it
// -1234.
bool LireMontantTronque(const std::string& Texte, int32_t& Montant) {
  std::string t = Texte;
  SupprimerEspaces(t);
  if (t.empty()) {
    Montant = 0;
    return true;
  }
  size_t i = 0;
  bool Negatif = false;
  if (t[i] == '-' || t[i] == '+') Negatif = t[i++] == '-';
  int64_t Centimes = 0;
  int Chiffres = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++Chiffres) {
    Centimes = Centimes * 10 + (t[i] - '0');
    // Checked at each digit, so that neither a very long text nor the product by 100 below can
    // overflow the int64.
    if (Centimes > std::numeric_limits<int32_t>::max()) return false;
  }
  Centimes *= 100;
  if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
    // The ++i in the loop's condition steps over the separator first, then over each digit.
    // Decimals count as digits too: ",5" is 50 and "5," is 500, but "," alone is refused.
    static constexpr int Poids[2] = {10, 1};
    for (int k = 0; ++i < t.size() && t[i] >= '0' && t[i] <= '9'; ++k, ++Chiffres)
      if (k < 2) Centimes += (t[i] - '0') * Poids[k];
  }
  if (i != t.size() || Chiffres == 0) return false;
  if (Negatif) Centimes = -Centimes;
  // Tested after the sign because the range is not symmetric: "-21474836,48" fits, "21474836,48"
  // does not.
  if (Centimes < std::numeric_limits<int32_t>::min() || Centimes > std::numeric_limits<int32_t>::max()) return false;
  Montant = static_cast<int32_t>(Centimes);
  return true;
}

// --- TAffComposant -------------------------------------------------------------------------

TTableAffComposant* TAffComposant::TableAff() const { return dynamic_cast<TTableAffComposant*>(Owner); }

// The row's other accessors all come through here, so its null result is what they turn into their
// empty values.
TComposantTarif* TAffComposant::Composant() const {
  const TTableAffComposant* t = TableAff();
  if (!t || !t->TableComposant || IdComposant <= 0) return nullptr;
  return t->TableComposant->ChercherParId(IdComposant);
}

TCompte* TAffComposant::Compte() const {
  const TComposantTarif* c = Composant();
  return c ? c->Compte() : nullptr;
}

std::string TAffComposant::NumeroCompte() const {
  const TCompte* c = Compte();
  return c ? c->Numero : std::string();
}

std::string TAffComposant::LibelleCompte() const {
  const TCompte* c = Compte();
  return c ? c->Libelle : std::string();
}

std::string TAffComposant::TexteTauxTVA() const {
  const TComposantTarif* c = Composant();
  const TTVA* t = c ? c->TVA() : nullptr;
  if (!t) return std::string();
  std::string s;
  t->TexteTaux(s);
  return s;
}

int32_t TAffComposant::MontantTTC() const {
  const TComposantTarif* c = Composant();
  return c ? c->Montant() : 0;
}

int32_t TAffComposant::MontantHT() const {
  const TComposantTarif* c = Composant();
  return c ? c->MontantHT() : 0;
}

int32_t TAffComposant::MontantTVA() const {
  const TComposantTarif* c = Composant();
  return c ? c->MontantTVA() : 0;
}

std::string TAffComposant::TexteMontantTTC() const { return FormaterMontant(MontantTTC()); }
std::string TAffComposant::TexteMontantHT() const { return FormaterMontant(MontantHT()); }
std::string TAffComposant::TexteMontantTVA() const { return FormaterMontant(MontantTVA()); }

// Writes straight to the component; no refill is needed for the row's amounts, which are read from
// it at each call.
void TAffComposant::SetMontantTTC(int32_t Montant) {
  if (TComposantTarif* c = Composant()) c->SetMontant(Montant);
}

void TAffComposant::SetMontantHT(int32_t Montant) {
  if (TComposantTarif* c = Composant()) c->SetMontantHT(Montant);
}

// --- TTableAffComposant -----------------------------------------------------------------------

TTableAffComposant::TTableAffComposant() : TTableArticle(nullptr, true) { AjouterIndex(false, {ComparerId}); }

namespace {

// The walk passes a single pointer to its callback, so the table to fill and the source of the
// selection travel together.
struct TContexteRemplir {
  TTableAffComposant* Table;
  const TTableComposantTarif* Composants;
};

bool AjouterLigne(void*, TKOVAArticle* Article, void* Param) {
  auto* c = static_cast<TContexteRemplir*>(Param);
  auto l = std::make_unique<TAffComposant>(c->Table);
  l->IdComposant = Article->Id;
  TAffComposant* garde = c->Table->Ajouter(true, std::move(l));
  // The component's Id tells whether it is selected, but the row is selected by its own Id.
  if (garde && c->Composants->EstSelectionne(Article->Id)) c->Table->Selectionner(garde->Id);
  return false;
}

}  // namespace

void TTableAffComposant::Remplir(int32_t AIdTarif, TTableTarifCompose* ATableTarif,
                                 TTableComposantTarif* ATableComposant) {
  Vider();
  IdTarif = AIdTarif;
  TableTarif = ATableTarif;
  TableComposant = ATableComposant;
  // The three fields are already stored at this point, so Actualiser can repeat the call even when
  // nothing was filled.
  if (!TableComposant || IdTarif <= 0) return;
  TContexteRemplir c{this, TableComposant};
  TableComposant->PourChaqueComposantTarif(IdTarif, &c, AjouterLigne, nullptr);
}

// Success rebuilds the rows, so Ligne and other row pointers held by the caller must not be used
// afterwards. A refusal leaves the rows as they are.
bool TTableAffComposant::SetCompte(TAffComposant* Ligne, const TCompte* Compte) {
  if (!Ligne || !TableComposant) return false;
  if (!TableComposant->SetCompte(Ligne->Composant(), Compte)) return false;
  Actualiser();
  return true;
}

bool TTableAffComposant::Supprimer(TAffComposant* Ligne) {
  if (!Ligne || !TableComposant) return false;
  // Found before the deletion, since the refill discards the row that leads to it.
  TComposantTarif* c = Ligne->Composant();
  if (!c || !TableComposant->SupprimerComposant(c)) return false;
  Actualiser();
  return true;
}

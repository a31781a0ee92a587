/*
 * Lists the tariffs of an article for one level and season, each with its components, and passes
 * additions and deletions on to the tariff table. Remplir copies dates and texts into the rows,
 * which keep the Ids needed to reach the tariff or component again. It has to run before the other
 * operations, as it sets the article and the table they use. Adding or deleting does not call
 * Remplir, so the caller must do so to renew the rows.
 */
#include "sales/tarifs/AffTarifArticle.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"

namespace {

const TAffTarifArticle& LigneAffTarifArticle(const TKOVAArticle* A) { return *static_cast<const TAffTarifArticle*>(A); }

int ComparerDateAffTarifArticle(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TJour a = LigneAffTarifArticle(A).DateDebut, b = LigneAffTarifArticle(B).DateDebut;
  return a < b ? -1 : a > b ? 1 : 0;
}
int ComparerTarifAffTarifArticle(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int32_t a = LigneAffTarifArticle(A).IdTarif, b = LigneAffTarifArticle(B).IdTarif;
  return a < b ? -1 : a > b ? 1 : 0;
}
// A tariff's own row has component 0, which places it ahead of its components, whose Ids are
// positive.
int ComparerComposantAffTarifArticle(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int32_t a = LigneAffTarifArticle(A).IdComposant, b = LigneAffTarifArticle(B).IdComposant;
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// --- TAffTarifArticle --------------------------------------------------------------------------------

const TTableAffTarifArticle* TAffTarifArticle::TableAff() const {
  return dynamic_cast<const TTableAffTarifArticle*>(Owner);
}

TTarifCompose* TAffTarifArticle::Tarif() const {
  const TTableAffTarifArticle* t = TableAff();
  if (!t || !t->TableTarif || IdTarif <= 0) return nullptr;
  return t->TableTarif->ChercherParId(IdTarif);
}

TComposantTarif* TAffTarifArticle::Composant() const {
  const TTableAffTarifArticle* t = TableAff();
  if (!t || !t->TableTarif || !t->TableTarif->TableComposant || IdComposant <= 0) return nullptr;
  return t->TableTarif->TableComposant->ChercherParId(IdComposant);
}

// Clears the component part, so SetComposant must come after it; the other order would lose the
// component.
void TAffTarifArticle::SetTarif(const TTarifCompose& ATarif) {
  DateDebut = ATarif.Debut();
  IdTarif = ATarif.Id;
  IdComposant = 0;
  Actif = ATarif.Actif();
  TexteDate = DateCourte(ATarif.Debut());
  TexteTTC = ATarif.MontantTexte();
  TexteTVA = ATarif.MontantTVATexte();
  TexteHT = ATarif.MontantHTTexte();
  TexteComposant.clear();
}

// Replaces the amounts but keeps the date, tariff Id and active state set by SetTarif, which keep
// the row beside its tariff.
void TAffTarifArticle::SetComposant(const TComposantTarif& AComposant) {
  IdComposant = AComposant.Id;
  // Taken once, so that the VAT shown and the amount without VAT rest on the same figure: 105 with
  // a VAT of 18 leaves 87.
  const int32_t TVA = AComposant.MontantTVA();
  TexteTTC = FormaterMontant(AComposant.Montant());
  TexteTVA = FormaterMontant(TVA);
  // The amount less its rounded VAT: rounding both parts on their own may
  // show parts that do not add up to the amount (1,05 at 20 %).
  TexteHT = FormaterMontant(static_cast<int32_t>(static_cast<int64_t>(AComposant.Montant()) - TVA));
  TexteComposant.clear();
  // Gives the account's number and label, then "-20,00" for a rate of 20 %; without VAT the suffix
  // is dropped, and without an account the text stays empty.
  if (const TCompte* c = AComposant.Compte()) {
    c->TexteNumeroLibelle(TexteComposant);
    if (const TTVA* t = AComposant.TVA()) {
      std::string Taux;
      t->TexteTaux(Taux);
      TexteComposant += "-" + Taux;
    }
  }
}

// --- TTableAffTarifArticle ----------------------------------------------------------------------------

TTableAffTarifArticle::TTableAffTarifArticle() : TTableArticle(nullptr, true) {
  // The tariff Id comes before the component, so that two tariffs starting on the same day do not
  // mix their components.
  AjouterIndex(true, {ComparerVisibilite, ComparerDateAffTarifArticle, ComparerTarifAffTarifArticle,
                      ComparerComposantAffTarifArticle});
}

void TTableAffTarifArticle::Remplir(int32_t AArticle, int32_t Niveau, TTableTarifCompose* ATableTarif,
                                    int32_t Saison) {
  Vider();
  Article = AArticle;
  TableTarif = ATableTarif;
  if (!TableTarif) return;
  int d = 0, f = 0;
  TableTarif->BornesGroupe(Article, Niveau, Saison, d, f);
  std::vector<const TTarifCompose*> Tarifs;
  // The bounds are half-open: d equal to f means no tariff.
  for (int i = d; i < f; ++i) Tarifs.push_back(TableTarif->TarifSelonIndex(i));
  for (const TTarifCompose* t : Tarifs) {
    auto l = std::make_unique<TAffTarifArticle>(this);
    l->SetTarif(*t);
    TAffTarifArticle* garde = Ajouter(true, std::move(l));
    if (garde && TableTarif->EstSelectionne(t->Id)) Selectionner(garde->Id);
    for (const TComposantTarif* c : t->Composants()) {
      auto lc = std::make_unique<TAffTarifArticle>(this);
      lc->SetTarif(*t);
      lc->SetComposant(*c);
      // Set before Ajouter because visibility is the first key of the index.
      lc->Visible = Deploye;
      Ajouter(true, std::move(lc));
    }
  }
}

void TTableAffTarifArticle::SetDeploye(bool Valeur) {
  const uint8_t v = Valeur ? 1 : 0;
  if (v == Deploye) return;
  Deploye = v;
  // Visibility is a sort key, so SetVisible may rearrange the table; the loop walks a copy of the
  // pointers to stay unaffected.
  const std::vector<TKOVAArticle*> Lignes = Articles;
  for (TKOVAArticle* a : Lignes)
    if (static_cast<TAffTarifArticle*>(a)->EstComposant()) a->SetVisible(Deploye != 0);
}

// Component rows carry the same tariff Id, hence the second test. With an unknown Id the selection
// ends up empty.
void TTableAffTarifArticle::SelectionnerTarif(int32_t IdTarif) {
  ViderSelection();
  for (const TKOVAArticle* a : Articles) {
    const auto* l = static_cast<const TAffTarifArticle*>(a);
    if (l->IdTarif == IdTarif && !l->EstComposant()) {
      Selectionner(l->Id);
      return;
    }
  }
}

// Only the first selected row counts. A component is deleted only if it still belongs to the row's
// tariff; a tariff's row deletes the whole tariff.
bool TTableAffTarifArticle::SupprimerSelection() {
  const TAffTarifArticle* l = LigneSelectionnee(0);
  if (!l || !TableTarif) return false;
  TTarifCompose* t = l->Tarif();
  if (!t) return false;
  if (l->EstComposant()) {
    TComposantTarif* c = l->Composant();
    return c && c->IdTarif() == t->Id && t->SupprimerComposant(c);
  }
  return TableTarif->SupprimerTarif(t);
}

// A component's row gives its tariff too.
TTarifCompose* TTableAffTarifArticle::TarifSelectionne() const {
  const TAffTarifArticle* l = LigneSelectionnee(0);
  return l ? l->Tarif() : nullptr;
}

// Premier returns the first day tried, not necessarily the day obtained: if it is 100 and tariffs
// start on 100 and 101, the new one starts on 102 while Premier stays 100. Without a tariff table
// it is 0 and the result nullptr.
TTarifCompose* TTableAffTarifArticle::AjouterTarif(int32_t Niveau, int32_t Saison, TJour& Premier) {
  Premier = 0;
  if (!TableTarif) return nullptr;
  // Not before today: the dialog's first day is the one it starts on.
  Premier = std::max(TableTarif->PremierJourNouveauTarif(Article, Niveau, Saison), Aujourdhui());
  TJour d = Premier;
  // Each refusal is a tariff of the group starting that day: the walk ends
  // past the last of them.
  TTarifCompose* t = TableTarif->AjouterEvolution(d, Article, Saison, Niveau);
  while (!t && d < INT32_MAX) t = TableTarif->AjouterEvolution(++d, Article, Saison, Niveau);
  return t;
}

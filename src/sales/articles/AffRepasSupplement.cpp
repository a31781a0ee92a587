/*
 * Fills the display rows of the meals and supplements lists from the base and keeps them in the
 * order of the clicked column. A row holds the Id of its item and a pointer to the base rather
 * than a pointer to the item, so each price or change looks the item up again and copes with one
 * that has gone. Sorting rests on two text keys computed for the current column and date; a fill
 * computes them for new rows, and a column change for the rows already held.
 */
#include "sales/articles/AffRepasSupplement.h"

#include "LibKOVA/core/Cp1252.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "sales/ClesAffichage.h"

namespace {

template <class T>
int Comparer(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

// A price's key: its hundredths, ordered as numbers.
std::string ClePrix(const TRessource* R, TJour Jour) { return CleNombre(R ? R->Prix(Jour) : 0); }

}  // namespace

// --- meals -----------------------------------------------------------------------------------------

TRepas* TAffRepas::Repas() const { return Base && Base->TableRepas ? Base->TableRepas->RepasParId(IdRepas) : nullptr; }

// Changes the row, then the meal when it is still found. The row's sort keys are not recomputed
// here, so a list sorted on the kind needs a fill afterwards.
void TAffRepas::SetGenre(uint8_t AGenre) {
  Genre = AGenre;
  // The kind is a key of the meals' kind index.
  if (TRepas* R = Repas()) R->ChangerCle(&TRepas::TypeRepas, AGenre);
}

std::string TAffRepas::PrixTexte(TJour Jour) const {
  const TRepas* R = Repas();
  return R ? R->PrixTexte(Jour) : std::string("0");
}

std::string TAffRepas::TexteNom() const { return Integre ? Nom + " (par d\xE9" "faut)" : Nom; }

TTableAffRepas::TTableAffRepas(TComposant* AOwner) : TTableArticle(AOwner, true) {
  auto R = [](const TKOVAArticle* A) { return static_cast<const TAffRepas*>(A); };
  AjouterIndex(false,
               {[R](const TKOVAArticle* A, const TKOVAArticle* B) {
                  // The operands are swapped to put 1 before 0: with A built in and B not,
                  // Comparer(0, 1) gives -1 and A comes first. As the first criterion, it holds
                  // for every sort column.
                  return Comparer(R(B)->Integre, R(A)->Integre);  // built-in meals first
                },
                [R](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(R(A)->Cle1, R(B)->Cle1); },
                [R](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(R(A)->Cle2, R(B)->Cle2); },
                [R](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(R(A)->IdRepas, R(B)->IdRepas); }});
}

void TTableAffRepas::CalculerCles(TAffRepas& L) const {
  const std::string Nom = MajusculesAZ(L.Nom), Prix = ClePrix(L.Repas(), JourTarif);
  // The second key settles ties in the first: on the price column, two meals at the same price
  // follow in name order.
  switch (ColonneTri) {
    case 1: L.Cle1 = CleNombre(L.Genre), L.Cle2 = Nom; break;
    case 2: L.Cle1 = Prix, L.Cle2 = Nom; break;
    default: L.Cle1 = Nom, L.Cle2 = Prix;
  }
}

void TTableAffRepas::Remplir(const TKOVABase& Base) {
  Vider();
  TTableRepas& Repas = *Base.TableRepas;
  // The loop walks a copy of the pointer list, so its iterators do not depend on the meals table
  // leaving its own list untouched meanwhile.
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Repas.Articles)) {
    const auto* R = dynamic_cast<const TRepas*>(a);
    if (!R) continue;
    auto L = std::make_unique<TAffRepas>(this);
    L->Base = &Base;
    L->IdRepas = R->Id;
    L->Genre = R->TypeRepas;
    L->Nom = R->Nom;
    L->Integre = R->Id == 1 || R->Id == 2 ? 1 : 0;
    L->Utilise = !L->Integre && !Repas.PeutSupprimer(a) ? 1 : 0;
    // Needs Base, IdRepas, Genre and Nom set above: the price key finds the meal through the first
    // two.
    CalculerCles(*L);
    // The selection is read by the meal's Id but set by the row's own Id, as the two tables number
    // their items separately. Ajouter may give back null, hence the test.
    if (TAffRepas* Garde = Ajouter(true, std::move(L)); Garde && Repas.EstSelectionne(R->Id)) Selectionner(Garde->Id);
  }
}

void TTableAffRepas::SetColonneTri(const TKOVABase&, int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  // The rows the list holds, their keys set for the column and the index
  // sorted once: the order a fill in that column gives, each row keeping its
  // Id and selection, without reading the meals again.
  for (TKOVAArticle* a : Articles) CalculerCles(*static_cast<TAffRepas*>(a));
  TrierIndex();
}

TEcritureTexte TTableAffRepas::Renommer(TAffRepas* Ligne, const std::string& Nom) {
  TRepas* R = Ligne ? Ligne->Repas() : nullptr;
  if (!R) return {};
  // The model is renamed first and a refusal returns at once, so the row never shows a name the
  // meal does not have.
  if (const TEcritureTexte E = Ligne->Base->TableRepas->Renommer(R, Nom); !E) return E;
  // The row's name and keys change inside the function given to ChangerCle, because the index is
  // sorted on those keys.
  return TEcritureTexte::Selon(ChangerCle(
      Ligne,
      [&] {
        Ligne->Nom = Nom;
        CalculerCles(*Ligne);
      },
      [] {}));
}

// --- supplements -----------------------------------------------------------------------------------

TSupplement* TAffSupplement::Supplement() const {
  return Base && Base->TableSupplement ? dynamic_cast<TSupplement*>(Base->TableSupplement->ArticleParId(IdSupplement))
                                       : nullptr;
}

std::string TAffSupplement::PrixTexte(TJour Jour) const {
  const TSupplement* S = Supplement();
  return S ? S->PrixTexte(Jour) : std::string("0");
}

TTableAffSupplement::TTableAffSupplement(TComposant* AOwner) : TTableArticle(AOwner, true) {
  auto S = [](const TKOVAArticle* A) { return static_cast<const TAffSupplement*>(A); };
  AjouterIndex(false, {[S](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(S(A)->Cle1, S(B)->Cle1); },
                       [S](const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer(S(A)->Cle2, S(B)->Cle2); },
                       [S](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return Comparer(S(A)->IdSupplement, S(B)->IdSupplement);
                       }});
}

void TTableAffSupplement::Remplir(const TKOVABase& Base) {
  Vider();
  TTableSupplement& Supplements = *Base.TableSupplement;
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Supplements.Articles)) {
    const auto* R = dynamic_cast<const TSupplement*>(a);
    if (!R) continue;
    auto L = std::make_unique<TAffSupplement>(this);
    L->Base = &Base;
    L->IdSupplement = R->Id;
    L->Nom = R->Nom;
    L->Utilise = Supplements.PeutSupprimer(a) ? 0 : 1;
    CalculerCles(*L);
    if (TAffSupplement* Garde = Ajouter(true, std::move(L)); Garde && Supplements.EstSelectionne(R->Id))
      Selectionner(Garde->Id);
  }
}

void TTableAffSupplement::CalculerCles(TAffSupplement& L) const {
  const std::string Nom = MajusculesAZ(L.Nom), Prix = ClePrix(L.Supplement(), JourTarif);
  // On column 1 the price leads and the name settles ties; any other column value sorts by name,
  // then price.
  L.Cle1 = ColonneTri == 1 ? Prix : Nom;
  L.Cle2 = ColonneTri == 1 ? Nom : Prix;
}

void TTableAffSupplement::SetColonneTri(const TKOVABase&, int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  // As the meals: the rows held sorted again, not filled again.
  for (TKOVAArticle* a : Articles) CalculerCles(*static_cast<TAffSupplement*>(a));
  TrierIndex();
}

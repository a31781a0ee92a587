/*
 * Builds the display rows for a partner's products and gift boxes, and converts rates between text
 * and hundredths of a percent. SetPartenaire triggers Remplir, which walks the stored table named
 * by the subclass and has NouvelleLigne make each row. Product rows keep only an Id and read their
 * rates on demand, while gift-box rows copy their amounts and texts when filled.
 */
#include "sales/partenaires/AffPartenaire.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"

namespace {

int ComparerNomsAffPartenaire(const std::string& A, const std::string& B) {
  const std::string a = MajusculesAZ(A), b = MajusculesAZ(B);
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::string TexteTauxProduit(int32_t Taux) { return Taux > 0 ? FormaterMontant(Taux) + "%" : std::string(); }

// Only the upper end is limited: 15000 becomes 10000.
int32_t TauxDefautSaisi(const std::string& Texte) { return std::min<int32_t>(10000, TexteVersCentimes(Texte)); }

std::string TexteTauxCommission(int32_t Valeur, int32_t Commission) {
  // Hundredths truncated toward zero: the money form writes them as they are.
  return FormaterMontant(TauxCommissionCoffret(Valeur, Commission));
}

// Characters other than digits and separators are skipped, and a second separator ends the
// reading. "12,5" gives 12 units and one decimal 5, raised to 50, hence 1250; "12,345" drops the
// third decimal and gives 1234. Taux is left untouched on failure.
bool LireTauxCommission(const std::string& Texte, int32_t& Taux) {
  int64_t Unites = 0, Decimales = 0;
  int ChiffresDecimaux = 0;
  bool Virgule = false, Chiffre = false;
  for (char c : Texte) {
    if (c == ',' || c == '.') {
      if (Virgule) break;
      Virgule = true;
      continue;
    }
    if (c < '0' || c > '9') continue;
    Chiffre = true;
    if (!Virgule) {
      Unites = Unites * 10 + (c - '0');
      // Stops long digit strings before the 64-bit value can overflow. 21474836 still passes, and
      // with ,99 it exceeds an int32, which is why the result goes through BornerMontant.
      if (Unites > std::numeric_limits<int32_t>::max() / 100) return false;
    } else if (ChiffresDecimaux < 2) {
      Decimales = Decimales * 10 + (c - '0');
      ++ChiffresDecimaux;
    }
  }
  if (!Chiffre) return false;
  if (ChiffresDecimaux == 1) Decimales *= 10;  // one decimal digit is tenths
  Taux = BornerMontant(Unites * 100 + Decimales);
  return true;
}

// --- what the two lists share ------------------------------------------------------------------------

TTableAffArticlesPartenaire::TTableAffArticlesPartenaire(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 return ComparerNomsAffPartenaire(static_cast<const TAffArticlePartenaire*>(A)->Nom,
                                                  static_cast<const TAffArticlePartenaire*>(B)->Nom);
               }});
}

// Compares Ids only: the same partner with changed articles needs a direct call to Remplir. A null
// partner counts as 0 and empties the list.
void TTableAffArticlesPartenaire::SetPartenaire(const TPartenaire* APartenaire) {
  const int32_t Id = APartenaire ? APartenaire->Id : 0;
  if (Id == Partenaire) return;
  Partenaire = Id;
  Remplir();
}

// Emptied first, so that a missing base, table or partner leaves no old rows behind.
void TTableAffArticlesPartenaire::Remplir() {
  Vider();
  const TTableArticlePartenaire* Stockee = Base ? TableStockee(*Base) : nullptr;
  if (!Stockee || Partenaire <= 0) return;
  std::vector<TKOVAArticle*> Liste;
  Stockee->PourChaqueDePartenaire(Partenaire, &Liste, AjouterArticleListe);
  for (const TKOVAArticle* a : Liste) {
    std::unique_ptr<TAffArticlePartenaire> L = NouvelleLigne(*a);
    // Set before Ajouter, because the index sorts on the name.
    L->Nom = static_cast<const TArticlePartenaire*>(a)->Nom;
    // Ajouter can answer null, for instance for a name already present, and then there is no row
    // to select. The selection is read with the stored article's Id but set with the row's own.
    if (TAffArticlePartenaire* l = Ajouter(true, std::move(L)); l && Stockee->EstSelectionne(a->Id))
      Selectionner(l->Id);
  }
}

// --- products of a partner ------------------------------------------------------------------------

TProduitPartenaire* TAffProduitPartenaire::Produit() const {
  // Looked up by Id at each call, so a product since removed gives nullptr and not a stale
  // pointer.
  return Base && Base->TableProduitPartenaire ? Base->TableProduitPartenaire->ProduitParId(IdProduit) : nullptr;
}

int32_t TAffProduitPartenaire::Taux(int Genre) const {
  const TProduitPartenaire* P = Produit();
  return P ? P->TauxParGenre(Genre) : -1;
}

const TTableArticlePartenaire* TTableAffProduitPartenaire::TableStockee(const TKOVABase& B) const {
  return B.TableProduitPartenaire.get();
}

// The cast holds because TableStockee names the product table. Base must be copied to the row, or
// Produit finds nothing.
std::unique_ptr<TAffArticlePartenaire> TTableAffProduitPartenaire::NouvelleLigne(const TKOVAArticle& Article) const {
  const auto& P = static_cast<const TProduitPartenaire&>(Article);
  auto L = std::make_unique<TAffProduitPartenaire>();
  L->IdProduit = P.Id;
  L->Base = Base;
  return L;
}

// --- gift boxes of a partner ------------------------------------------------------------------------

const TTableArticlePartenaire* TTableAffCoffretCadeau::TableStockee(const TKOVABase& B) const {
  return B.TableCoffretCadeau.get();
}

// Values and texts are a snapshot: a gift box edited later shows its new amounts only after
// another Remplir.
std::unique_ptr<TAffArticlePartenaire> TTableAffCoffretCadeau::NouvelleLigne(const TKOVAArticle& Article) const {
  const auto& C = static_cast<const TCoffretCadeau&>(Article);
  auto L = std::make_unique<TAffCoffretCadeau>();
  L->IdCoffret = C.Id;
  L->Montant = C.Valeur();
  L->Commission = C.Commission();
  L->TexteMontant = FormaterMontant(C.Valeur());
  L->TexteCommission = FormaterMontant(C.Commission());
  L->TexteTaux = TexteTauxCommission(C.Valeur(), C.Commission());
  return L;
}

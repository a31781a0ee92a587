// The texts a period list measures to size its columns, found in one walk
// of its rows: the rows of greatest and of least value whatever order they
// come in, negative figures and their sums past what 32 bits hold, guests'
// names with and without a first name. For every column, the widest text
// the rows write is among those measured.
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "SupportTableaux.h"
#include "sales/ClesAffichage.h"
#include "sales/listes/AffLargeurs.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"

namespace {

// The length of the longest text, in characters.
size_t PlusLong(const std::vector<std::string>& Textes) {
  size_t n = 0;
  for (const std::string& T : Textes) n = std::max(n, T.size());
  return n;
}

// For each column of the table, the longest text its detail rows write is
// no longer than the longest text measured.
template <class TLigne>
void ToutLePlusLargeEstMesure(const TTableArticle& T, const TTextesLarges& X, int Colonnes) {
  ASSERT_EQ(X.size(), size_t(Colonnes));
  for (int i = 0; i < Colonnes; ++i) {
    std::string Plus;
    for (const TKOVAArticle* a : T.Articles) {
      const auto& L = *static_cast<const TLigne*>(a);
      if (!L.EstDetail()) continue;
      if (std::string t = L.TexteColonne(i); t.size() > Plus.size()) Plus = std::move(t);
    }
    EXPECT_GE(PlusLong(X[size_t(i)]), Plus.size()) << "colonne " << i << " : «" << Plus << "» n'est pas mesuré";
  }
}

}  // namespace

// Ten rows of distinct values, seen in several orders: those of the four
// greatest and of the four least values are kept, negative ones included.
TEST(AffLargeurs, LesLignesDesValeursExtremesSontGardeesDansToutOrdre) {
  const std::vector<int64_t> Valeurs = {7, -250000000000, 12, -3, 0, 99999, -41, 5, 64, -1};
  std::vector<TKOVAArticle> Lignes(Valeurs.size());
  std::vector<size_t> Rangs(Valeurs.size());
  std::iota(Rangs.begin(), Rangs.end(), size_t{0});
  std::sort(Rangs.begin(), Rangs.end(), [&](size_t a, size_t b) { return Valeurs[a] < Valeurs[b]; });
  const size_t G = TPlusLargesColonne::Garder;
  std::vector<size_t> Extremes(Rangs.begin(), Rangs.begin() + G);
  Extremes.insert(Extremes.end(), Rangs.end() - G, Rangs.end());

  struct TOrdre {
    const char* Nom;
    std::vector<size_t> Ordre;
  };
  std::vector<size_t> Croissant = Rangs, Decroissant(Rangs.rbegin(), Rangs.rend()), Donne(Valeurs.size());
  std::iota(Donne.begin(), Donne.end(), size_t{0});
  for (const TOrdre& O : {TOrdre{"croissant", Croissant}, TOrdre{"décroissant", Decroissant}, TOrdre{"donné", Donne}}) {
    SCOPED_TRACE(O.Nom);
    TPlusLargesColonne C;
    for (size_t k : O.Ordre) C.Voir(&Lignes[k], Valeurs[k]);
    const std::vector<const TKOVAArticle*> Gardees = C.Lignes();
    for (size_t k : Extremes)
      EXPECT_NE(std::find(Gardees.begin(), Gardees.end(), &Lignes[k]), Gardees.end()) << "valeur " << Valeurs[k];
    EXPECT_LE(Gardees.size(), 2 * G);
  }
}

// The products list with amounts and quantities of both signs: the sums
// of the negatives, past -2^31 hundredths, are measured as the subtotal
// rows write them, with their minus sign.
TEST(AffLargeurs, LesSommesNegativesDesProduitsSontMesurees) {
  const std::vector<int64_t> Montants = {500, -1000000000, 1200, -1500000000, 700, 900, -3, 25000};
  const std::vector<int64_t> Quantites = {3, -2, 40, -7, 1, 1, -1000, 2};
  TTableAffProduit T(nullptr, false);
  std::vector<std::unique_ptr<TAffProduit>> Lignes;
  for (size_t k = 0; k < Montants.size(); ++k) {
    auto L = std::make_unique<TAffProduit>();
    L->NumeroVenteTexte = std::to_string(100 + k);
    L->NomHote = "Hote " + std::to_string(k);
    L->Quantite = Quantites[k];
    for (int64_t& M : L->Montants) M = Montants[k];
    T.Articles.push_back(L.get());
    Lignes.push_back(std::move(L));
  }
  const TTextesLarges X = TextesLarges(T);
  ToutLePlusLargeEstMesure<TAffProduit>(T, X, NombreColonnesProduit);
  ASSERT_EQ(X.size(), size_t(NombreColonnesProduit));
  for (int m = 0; m < NombreMontantsProduit; ++m) {
    SCOPED_TRACE("montant " + std::to_string(m));
    const std::vector<std::string>& C = X[size_t(11 + m)];
    for (const char* Somme : {"-25000000,03", "283,00"})
      EXPECT_NE(std::find(C.begin(), C.end(), Somme), C.end()) << Somme;
  }
  const std::vector<std::string>& Q = X[9];
  EXPECT_NE(std::find(Q.begin(), Q.end(), "-1009"), Q.end());
}

class AffLargeursVentes : public TestTableaux {};

// The sales list of guests with and without a first name, the widest name
// written last: "Roux J." is wider than any name without an initial, though
// "Roux" alone is not.
TEST_F(AffLargeursVentes, UnNomEstMesureAvecLInitialeDuPrenom) {
  for (const char* Nom : {"A", "B", "C", "D", "Durand", "Martin", "Bertin", "Girard", "Moreau"})
    VenteDe(Nom, J(10), 100);
  TVente* Roux = B->Vente(B->Hote("Roux", "Jean"), J(11));
  Roux->AjouterRepasJour(Menu->Id, J(11), 100);
  TTableAffVente T;
  T.Remplir(Base());
  const TTextesLarges X = TextesLarges(T);
  ToutLePlusLargeEstMesure<TAffVente>(T, X, NombreColonnesVente);
  const std::vector<std::string>& Noms = X[cvNom];
  const std::string Large = Roux->Hote()->NomAffiche(4);
  ASSERT_EQ(Large.size(), 7u) << Large;
  EXPECT_NE(std::find(Noms.begin(), Noms.end(), Large), Noms.end());
}

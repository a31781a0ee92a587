/*
 * Finds, for each column of three display tables, a few texts likely to be the widest, without
 * writing out every cell. Each row gives a column a cheap numeric key, such as a length or an
 * amount, and TPlusLargesColonne keeps a few rows with high and low keys. Textes then formats the
 * kept rows and the column sums, so the rows must still exist at that point.
 */
#include "sales/listes/AffLargeurs.h"

#include <algorithm>

#include "model/Hote.h"
#include "model/NaturePaiement.h"
#include "model/ReleveTVA.h"
#include "sales/ClesAffichage.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"

void TPlusLargesColonne::Voir(const TKOVAArticle* Ligne, int64_t Cle) {
  // The first rows go into both sets, and the thresholds are set once these are full.
  if (FNombre < Garder) {
    FPlus[size_t(FNombre)] = FMoins[size_t(FNombre)] = {Ligne, Cle};
    if (++FNombre == Garder) Seuils();
    return;
  }
  // A key equal to a threshold is dropped too, so among equal keys the first rows met stay. With
  // thresholds of 7 and 3, keys 3, 5 and 7 change nothing, while 8 takes the place of a 7.
  if (Cle <= FSeuilPlus && Cle >= FSeuilMoins) return;
  // The least of the greatest or the greatest of the least gives way.
  if (Cle > FSeuilPlus) {
    for (TBout& B : FPlus)
      if (B.Cle == FSeuilPlus) {
        B = {Ligne, Cle};
        break;
      }
  } else {
    for (TBout& B : FMoins)
      if (B.Cle == FSeuilMoins) {
        B = {Ligne, Cle};
        break;
      }
  }
  Seuils();
}

// Reads the arrays whole, so it must not run before FNombre has reached Garder.
void TPlusLargesColonne::Seuils() {
  FSeuilPlus = FPlus[0].Cle, FSeuilMoins = FMoins[0].Cle;
  for (const TBout& B : FPlus) FSeuilPlus = std::min(FSeuilPlus, B.Cle);
  for (const TBout& B : FMoins) FSeuilMoins = std::max(FSeuilMoins, B.Cle);
}

std::vector<const TKOVAArticle*> TPlusLargesColonne::Lignes() const {
  std::vector<const TKOVAArticle*> V;
  for (int k = 0; k < FNombre; ++k)
    for (const TKOVAArticle* L : {FPlus[size_t(k)].Ligne, FMoins[size_t(k)].Ligne})
      if (std::find(V.begin(), V.end(), L) == V.end()) V.push_back(L);
  return V;
}

namespace {

// The texts of the kept rows as the rows write them, and the sums as a
// subtotal writes them (Somme), each text once.
template <class TLigne, class TSomme>
TTextesLarges Textes(const std::vector<TPlusLargesColonne>& Colonnes, const TSomme& Somme) {
  TTextesLarges T(Colonnes.size());
  const auto Garder = [&T](size_t i, std::string Texte) {
    if (!Texte.empty() && std::find(T[i].begin(), T[i].end(), Texte) == T[i].end()) T[i].push_back(std::move(Texte));
  };
  for (size_t i = 0; i < Colonnes.size(); ++i) {
    // The position in Colonnes is passed as the column number, so the callers must fill C by
    // internal column.
    for (const TKOVAArticle* Ligne : Colonnes[i].Lignes())
      Garder(i, static_cast<const TLigne*>(Ligne)->TexteColonne(int(i)));
    // A sum can be wider than any single row: ten rows of 900 add up to 9000.
    if (Colonnes[i].Sommee)
      for (const int64_t V : {Colonnes[i].SommePlus, Colonnes[i].SommeMoins}) Garder(i, Somme(int(i), V));
  }
  return T;
}

// A guest's name as the lists write it (the name, the first name's
// initial and "."), in characters.
int64_t LongueurNom(const THote* H) { return H ? int64_t(H->Nom.size() + (H->Prenom.empty() ? 0 : 3)) : 0; }

}  // namespace

// The keys follow what TexteColonne writes for each column. cfPointage and cfNature are given none
// here.
TTextesLarges TextesLarges(const TTableAffFacture& Table) {
  std::vector<TPlusLargesColonne> C(NombreColonnesFacture);
  for (const TKOVAArticle* a : Table.Articles) {
    const auto& L = *static_cast<const TAffFacture*>(a);
    // The rows of receipts; the subtotals and the sales' headings follow
    // the sort.
    if (L.Genre < gafPaiement) continue;
    // All rows tie at 0, so the first ones met stand for the column.
    C[cfDateVente].Voir(&L, 0);
    C[cfNumeroVente].Voir(&L, L.NumeroVente);
    // A partner's row names the partner.
    C[cfNom].Voir(&L, L.Genre == gafPartenaire ? int64_t(L.Libelle.size()) : LongueurNom(L.Hote));
    // 0 for an empty cell, 1 for a date, 2 for a date followed by the star.
    C[cfDateFacture].Voir(&L, L.DateFacture > 0 ? 1 + L.DateApprochee : 0);
    C[cfNumeroFacture].Voir(&L, L.NumeroFacture);
    C[cfDatePaiement].Voir(&L, L.DatePaiement > 0);
    C[cfPiece].Voir(&L, int64_t(L.NumeroPiece.size()));
    // Ranks the three texts of GetReleveBancaire: 2 for a payment day, 1 for a statement's month
    // and year, 0 for an empty cell.
    C[cfReleveBancaire].Voir(&L, L.NaturePaiement && !L.NaturePaiement->EstBancaire() ? 2 * (L.DatePaiement > 0)
                                                                                      : L.ReleveBancaire != nullptr);
    C[cfReleveTVA].Voir(&L, L.ReleveTVA ? int64_t(L.ReleveTVA->LibelleCourt.size()) : 0);
    C[cfPercu].Voir(&L, L.MontantPercu);
    C[cfPercu].Sommer(L.MontantPercu);
    C[cfNonSolde].Voir(&L, L.MontantNonSolde);
    C[cfNonSolde].Sommer(L.MontantNonSolde);
  }
  return Textes<TAffFacture>(C, [](int, int64_t V) { return TexteMontantPositif(V); });
}

TTextesLarges TextesLarges(const TTableAffVente& Table) {
  std::vector<TPlusLargesColonne> C(NombreColonnesVente);
  for (const TKOVAArticle* a : Table.Articles) {
    const auto& L = *static_cast<const TAffVente*>(a);
    if (!L.EstDetail()) continue;
    C[cvDate].Voir(&L, 0);
    C[cvNumero].Voir(&L, L.NumeroVente);
    C[cvNom].Voir(&L, LongueurNom(L.Hote));
    for (int m = 0; m < NombreMontantsVente; ++m) {
      // The amounts occupy consecutive columns from cvBrut, in the order of Montants.
      C[size_t(cvBrut + m)].Voir(&L, L.Montants[m]);
      C[size_t(cvBrut + m)].Sommer(L.Montants[m]);
    }
  }
  return Textes<TAffVente>(C, [](int, int64_t V) { return TexteMontantPositif(V); });
}

// Columns are given by position: text columns are keyed by length and numeric ones by value, with
// the amounts from 11 on. Column 3 is given no key.
TTextesLarges TextesLarges(const TTableAffProduit& Table) {
  std::vector<TPlusLargesColonne> C(NombreColonnesProduit);
  for (const TKOVAArticle* a : Table.Articles) {
    const auto& L = *static_cast<const TAffProduit*>(a);
    if (!L.EstDetail()) continue;
    C[0].Voir(&L, 0);
    C[1].Voir(&L, int64_t(L.NumeroVenteTexte.size()));
    C[2].Voir(&L, int64_t(L.NomHote.size()));
    C[4].Voir(&L, int64_t(L.NomPartenaire.size()));
    C[5].Voir(&L, int64_t(L.LibellePrestation.size()));
    C[6].Voir(&L, int64_t(L.NumeroCompte.size()));
    C[7].Voir(&L, int64_t(L.LibelleCompte.size()));
    C[8].Voir(&L, L.TauxTVA);
    C[9].Voir(&L, L.Quantite);
    C[9].Sommer(L.Quantite);
    C[10].Voir(&L, int64_t(L.PrixTexte.size()));
    for (int m = 0; m < NombreMontantsProduit; ++m) {
      C[size_t(11 + m)].Voir(&L, L.Montants[m]);
      C[size_t(11 + m)].Sommer(L.Montants[m]);
    }
  }
  // Column 9 sums quantities, written as plain integers; the other sums are amounts.
  return Textes<TAffProduit>(C, [](int i, int64_t V) { return i == 9 ? std::to_string(V) : TexteMontant64(V); });
}

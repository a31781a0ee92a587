/*
 * Turns partner and gift-box figures into rows of text ready to print. For either document,
 * Remplir empties the table and appends the rows in print order through Ajouter, which cuts each
 * text and gives the row to the base table; Ligne then reads them back by position. The partner
 * total is summed from the VAT rows, not from the items, while the gift-box net is printed as
 * received.
 */
#include "reports/LignesPartenaire.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/PrixFacture.h"

namespace {

// Windows-1252 uses one byte per character, so cutting by bytes never splits one; shorter texts
// come back whole.
std::string Couper(const std::string& Texte) { return Texte.substr(0, LongueurTexteLigne); }

// A rate in hundredths of a percent: 1500 gives "15,00%".
std::string TexteTaux(int32_t Taux) { return FormaterMontant(Taux) + "%"; }

std::string TexteSomme(int64_t Somme) { return FormaterMontantReel(static_cast<long double>(Somme)); }

}  // namespace

// --- partner invoice -------------------------------------------------------------------------------

TTableLigneFacturePRT::TTableLigneFacturePRT(TComposant* AOwner) : TTableArticle(AOwner, true) {}

TLigneFacturePRT* TTableLigneFacturePRT::Ligne(int Position) const {
  // The cast is unchecked and relies on the table holding only the row type that Ajouter creates.
  return static_cast<TLigneFacturePRT*>(ArticleParPosition(Position));
}

TLigneFacturePRT* TTableLigneFacturePRT::Ajouter(uint8_t Genre, const std::array<std::string, NbColonnesPRT>& Textes) {
  auto l = std::make_unique<TLigneFacturePRT>();
  l->Genre = Genre;
  for (size_t i = 0; i < Textes.size(); ++i) l->Textes[i] = Couper(Textes[i]);
  return TTableArticle::Ajouter(true, std::move(l));
}

void TTableLigneFacturePRT::Remplir(const TEntetePartenaire& Entete,
                                    const std::vector<TPrestationPartenaire>& Prestations,
                                    const std::vector<TTauxFacture>& Taux, bool AvecTVA) {
  // Sums and rates restart with the rows, so filling again does not add to the previous figures.
  SommeTTC = SommeTVA = SommeHT = 0;
  TauxTVA.clear();
  Vider();
  Ajouter(glEspace, {});
  Ajouter(glEntete, {"Produit", "Nom", CP("Référence"), "Prestation", "Montant", "Remise", "TTC", AvecTVA ? "TVA" : "",
                     AvecTVA ? "HT" : ""});
  for (const TPrestationPartenaire& p : Prestations)
    Ajouter(glDonnee, {Entete.Produit, Entete.Nom, Entete.Reference, p.Prestation, FormaterMontant(p.Montant),
                       TexteTaux(p.Taux), FormaterMontant(p.TTC), "", ""});
  for (const TTauxFacture& t : Taux) {
    // Added before both skips, so the total also counts rows that print no line. With TTC 11000
    // (TVA 1000) and an IdTVA 0 row of 500, one rate row prints and the sums are 11500, 1000 and
    // 10500.
    SommeTTC += t.TTC;
    if (!AvecTVA) continue;
    SommeTVA += t.TVA;
    if (t.IdTVA == 0) continue;
    Ajouter(glTaux, {"", "", "", "", CP("TVA à ") + TexteTaux(t.Taux) + " :", "", TexteSomme(t.TTC),
                     TexteSomme(t.TVA), TexteSomme(t.TTC - t.TVA)});
    TauxTVA.push_back(t);
  }
  // Subtracting the sums keeps HT plus TVA equal to TTC; without VAT statements HT equals TTC but
  // is not printed.
  SommeHT = SommeTTC - SommeTVA;
  Ajouter(glTotal, {"", "", "", "", "", "Total : ", TexteSomme(SommeTTC), AvecTVA ? TexteSomme(SommeTVA) : "",
                    AvecTVA ? TexteSomme(SommeHT) : ""});
}

// --- gift-box invoice ------------------------------------------------------------------------------

TTableLigneFactureCoffret::TTableLigneFactureCoffret(TComposant* AOwner) : TTableArticle(AOwner, true) {}

TLigneFactureCoffret* TTableLigneFactureCoffret::Ligne(int Position) const {
  return static_cast<TLigneFactureCoffret*>(ArticleParPosition(Position));
}

TLigneFactureCoffret* TTableLigneFactureCoffret::Ajouter(uint8_t Genre,
                                                         const std::array<std::string, NbColonnesCoffret>& Textes) {
  auto l = std::make_unique<TLigneFactureCoffret>();
  l->Genre = Genre;
  for (size_t i = 0; i < Textes.size(); ++i) l->Textes[i] = Couper(Textes[i]);
  return TTableArticle::Ajouter(true, std::move(l));
}

void TTableLigneFactureCoffret::Remplir(const std::string& NomCoffret, const std::string& Numero, int32_t Valeur,
                                        int32_t Commission, int32_t MontantNet, const std::vector<TTVABon>& TVA) {
  Vider();
  // One text serves both the voucher row and the total; it is not recomputed from Valeur and
  // Commission.
  const std::string Net = FormaterMontant(MontantNet);
  Ajouter(glEspace, {});
  Ajouter(glEntete, {"Nom du coffret", CP("Référence"), "Montant", "Commission", "Total"});
  Ajouter(glDonnee, {NomCoffret, Numero, FormaterMontant(Valeur), FormaterMontant(Commission), Net});
  // These rows only inform: their VAT is not added to the total, and an empty list prints none.
  for (const TTVABon& t : TVA)
    Ajouter(glTaux, {CP("dont TVA à ") + TexteTaux(t.Taux), "", FormaterMontant(t.TVA), "", ""});
  Ajouter(glTotal, {"Total : ", "", "", "", Net});
}

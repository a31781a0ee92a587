/*
 * Turns the sales of a period into report rows, one per account group of what was billed, and
 * keeps their totals, sort order, group rows and chart data. Remplir walks the sales and passes
 * their invoices to AjouterFacture, which splits the billed items by account and adds rows through
 * AjouterGroupes, AjouterReleves and AjouterTaxe. Rows carry text keys computed for the current
 * sort column, so changing that column means new keys and new group rows. Columns have a fixed
 * internal number, 0 to 17, and a displayed one that shifts when optional columns are hidden.
 */
#include "sales/AffProduit.h"

#include <algorithm>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementTaxe.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "reports/Graphe.h"
#include "sales/ClesAffichage.h"

namespace {

// Indexed by internal column number, as two heading levels. The order must match TexteColonne and
// CalculerCles; the six amounts at 11 to 16 must also follow the order of TMontantProduit, because
// both methods find an amount by subtracting 11.
constexpr TEnteteColonneProduit Entetes[NombreColonnesProduit] = {
    {"Vente", "date"},      {"Vente", "n°"},
    {"Vente", "Nom"},       {"", ""},
    {"Partenaire", ""},     {"Prestation", ""},
    {"Compte", "code"},     {"Compte", "libellé"},
    {"Compte", "TVA"},      {"Qté", ""},
    {"Montant", "unité"},   {"Montant", "brut"},
    {"Montant", "coffret"}, {"Montant", "remise/com"},
    {"Montant", "facture"}, {"Montant", "TVA"},
    {"Montant", "HT"},      {"Soldée", ""},
};

// A total shared between parts in proportion to their weights, the
// remainder on the last part (all of it there when the weights sum to 0).
std::vector<int64_t> Repartir(int64_t Total, const std::vector<int64_t>& Poids) {
  // Truncated shares would lose a few units, so the last part takes whatever is left and the parts
  // add up to Total exactly. With Total 100 and weights 1, 1, 1 the parts are 33, 33 and 34.
  std::vector<int64_t> Parts(Poids.size(), 0);
  if (Parts.empty()) return Parts;
  int64_t Somme = 0;
  for (int64_t p : Poids) Somme += p;
  int64_t Donne = 0;
  for (size_t i = 0; i + 1 < Parts.size() && Somme != 0; ++i) {
    // The product is formed in 128 bits because two 64-bit amounts multiplied together could
    // overflow before the division brings the result back down.
    Parts[i] = static_cast<int64_t>(static_cast<__int128>(Total) * Poids[i] / Somme);
    Donne += Parts[i];
  }
  Parts.back() = Total - Donne;
  return Parts;
}

// A group table's groups as an item's plain split, in the same order.
void CopierGroupes(const TTableGroupeCompte& Table, TRepartitionCompte& Lignes) {
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TGroupeCompte& G = *Table.Groupe(i);
    // The account and the key value together identify a line, so both are passed on; the other
    // figures are then written over that line.
    TLigneCompte& L = *Lignes.GroupeDeCompte(G.IdCompte, G.ValeurCle);
    L.Quantite = G.Quantite;
    L.Remise = G.Remise;
    L.TVAComposants = G.TVAComposants;
    L.Montant = G.Montant;
  }
}

// A null element fails both casts, as does any other article type, and gives an empty name.
std::string NomElement(const TKOVAArticle* E) {
  if (const auto* R = dynamic_cast<const TRessource*>(E)) return R->Nom;
  if (const auto* P = dynamic_cast<const TPrestation*>(E)) return P->Nom;
  return {};
}

}  // namespace

// Numbers out of range are clamped rather than refused: -1 gives the heading of column 0 and 40
// that of column 17.
const TEnteteColonneProduit& EnteteColonneProduit(int Interne) {
  return Entetes[std::clamp(Interne, 0, NombreColonnesProduit - 1)];
}

// --- rows ------------------------------------------------------------------------------------------

TVente* TAffProduit::Vente() const {
  // The row stores the sale's id and looks the sale up at each call. The result is null for a row
  // without a sale, such as most group rows, or without a base.
  return IdVente && Base && Base->TableVente ? Base->TableVente->VenteParId(IdVente) : nullptr;
}

// Copies the displayed fields into the row, so that sorting and painting need no lookup of the
// sale. A later change to the sale does not show until this is called again.
void TAffProduit::SetVente(const TVente& V) {
  IdVente = V.Id;
  DateVente = V.Date;
  NumeroVente = V.Numero;
  NumeroVenteTexte = V.NumeroTexte();
  NomHote = V.NomHote(4);
  Soldee = V.EstSoldee() ? 1 : 0;
  Pointee = V.Coche;
}

std::string TAffProduit::TauxTVATexte() const { return FormaterMontant(TauxTVA) + "%"; }

std::string TAffProduit::TexteMontant(TMontantProduit Montant) const {
  // SansSommes blanks all the amounts of a group row for which sums are not shown; SansRemise
  // blanks just the discount and coffret cells, as on meter rows.
  if (SansSommes || (SansRemise && (Montant == mpRemise || Montant == mpCoffret))) return {};
  return TexteMontant64(Montants[Montant]);
}

std::string TAffProduit::TexteColonne(int Interne) const {
  // Internal column 14, for example, becomes amount 3, mpFacture. This test comes before the one
  // on detail rows because group rows show amounts too.
  if (Interne >= 11 && Interne <= 16) return TexteMontant(static_cast<TMontantProduit>(Interne - 11));
  // A group row shows no other cell than its quantity, and that only when it is not zero.
  if (!EstDetail()) return Interne == 9 && Quantite ? std::to_string(Quantite) : std::string();
  switch (Interne) {
    case 0: return DateCourte(DateVente);
    case 1: return NumeroVenteTexte;
    case 2: return NomHote;
    case 4: return NomPartenaire;
    case 5: return LibellePrestation;
    case 6: return NumeroCompte;
    case 7: return LibelleCompte;
    case 8: return TauxTVATexte();
    case 9: return std::to_string(Quantite);
    case 10: return PrixTexte;
    case 17: return Soldee ? "oui" : "";
    default: return {};
  }
}

// Takes the internal column number. The keys are compared as text, so numbers pass through
// CleNombre first. Cle1 follows the chosen column and the next keys order rows that tie on it.
// Call this before a row is inserted, or inside ChangerCle when it is already in the table.
void TAffProduit::CalculerCles(int Colonne) {
  const std::string Numero = CleNombre(NumeroVente), Date = CleNombre(DateVente), Genre_ = std::to_string(Genre);
  const std::string Prix = CleNombre(PrixUnitaire);
  switch (Colonne) {
    case 1: Cle1 = Numero, Cle2 = Genre_, Cle3 = NumeroCompte; break;
    case 2: Cle1 = NomHote, Cle2 = Numero, Cle3 = NomPartenaire, Cle4 = Genre_; break;
    case 3: Cle1 = Pointee ? "0" : "1", Cle2 = Numero, Cle3 = NomPartenaire, Cle4 = Genre_; break;
    case 4: Cle1 = NomPartenaire, Cle2 = NomHote, Cle3 = Numero, Cle4 = Genre_; break;
    case 5: Cle1 = LibellePrestation, Cle2 = Date, Cle3 = NomHote, Cle4 = Prix; break;
    case 6: Cle1 = NumeroCompte, Cle2 = Date, Cle3 = NomHote, Cle4 = Prix; break;
    case 7: Cle1 = LibelleCompte, Cle2 = Date, Cle3 = NomHote, Cle4 = Prix; break;
    case 8: Cle1 = CleNombre(TauxTVA), Cle2 = NumeroCompte, Cle3 = Date, Cle4 = Prix; break;
    case 9: Cle1 = CleNombre(Quantite), Cle2 = NumeroCompte, Cle3 = Date; break;
    case 10: Cle1 = Prix, Cle2 = NumeroCompte, Cle3 = Date; break;
    case 17: Cle1 = Soldee ? "1" : "0", Cle2 = NumeroCompte, Cle3 = Date; break;
    default:
      if (Colonne >= 11 && Colonne <= 16) {
        Cle1 = CleNombre(Montants[Colonne - 11]), Cle2 = NumeroCompte, Cle3 = Date;
      } else {
        // The month comes before the day so that a month row, which sets only Cle1, and a day row,
        // which sets Cle1 and Cle2, both sort ahead of their details: an empty key compares lower
        // than any filled one.
        Cle1 = CleNombre(DebutMois(DateVente)), Cle2 = Date, Cle3 = Numero, Cle4 = Genre_;
      }
  }
}

// --- table -----------------------------------------------------------------------------------------

TTableAffProduit::TTableAffProduit(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {
  // Builds a comparator for one text key, reducing the result of compare to -1, 0 or 1.
  auto Cle = [](std::string TAffProduit::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      const int c = (static_cast<const TAffProduit*>(A)->*Champ).compare(static_cast<const TAffProduit*>(B)->*Champ);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
  };
  // Compares instead of subtracting, so that distant values cannot overflow. The parameter is
  // generic because the fields used have different integer types.
  auto Entier = [](auto Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      const auto a = static_cast<const TAffProduit*>(A)->*Champ, b = static_cast<const TAffProduit*>(B)->*Champ;
      return a < b ? -1 : (a > b ? 1 : 0);
    };
  };
  // Index 0 is the displayed order, which Regrouper reads to find where groups begin and end.
  AjouterIndex(true,
               {Cle(&TAffProduit::Cle1), Cle(&TAffProduit::Cle2), Cle(&TAffProduit::Cle3), Cle(&TAffProduit::Cle4)});
  // Index 1 does not depend on the sort column; ChercherLigne uses it to find a row by sale
  // number, kind and article.
  AjouterIndex(true, {Entier(&TAffProduit::NumeroVente), Entier(&TAffProduit::Genre), Entier(&TAffProduit::IdArticle)});
}

int TTableAffProduit::IndexColonneInterne(int s) const {
  if (s < 0 || s >= NombreColonnesProduit) return -1;
  // Each test works on the number already shifted by the ones before it, so their order matters.
  // With partners, VAT and coffrets all hidden, displayed column 12 becomes 13, 14, 15, 16 and
  // finally 17, the settled column.
  if (s > 3 && !AvecPartenaires) ++s;
  if (s > 7 && !ReleveTVA) ++s;
  if (s > 11 && !AvecCoffrets) ++s;
  if (s > 14 && !ReleveTVA) ++s;
  // VAT hides two neighbouring columns, 15 and 16, hence a second step after the one above.
  if (s >= 16 && !ReleveTVA) ++s;
  return s < NombreColonnesProduit ? s : -1;
}

// The single rule for which internal columns are optional. IndexColonneInterne encodes the same
// rule as shifts, so a change here must be made there as well.
bool TTableAffProduit::ColonneMontree(int Interne, bool Partenaires, bool TVA, bool Coffrets) {
  switch (Interne) {
    case 4: return Partenaires;
    case 8:
    case 15:
    case 16: return TVA;
    case 12: return Coffrets;
    default: return Interne >= 0 && Interne < NombreColonnesProduit;
  }
}

// The reverse of IndexColonneInterne: the displayed position is the number of shown columns before
// this one. With the five optional columns hidden, internal 17 gives 12. A hidden or invalid
// column gives -1.
int TTableAffProduit::IndexColonneAffichee(int Interne) const {
  if (!ColonneMontree(Interne, AvecPartenaires, ReleveTVA, AvecCoffrets)) return -1;
  int s = 0;
  for (int i = 0; i < Interne; ++i)
    if (ColonneMontree(i, AvecPartenaires, ReleveTVA, AvecCoffrets)) ++s;
  return s;
}

int TTableAffProduit::NombreColonnesAffichees() const {
  int n = 0;
  for (int i = 0; i < NombreColonnesProduit; ++i)
    if (ColonneMontree(i, AvecPartenaires, ReleveTVA, AvecCoffrets)) ++n;
  return n;
}

// Meant for detail rows only. Regrouper does not call it for its subtotals, which would otherwise
// count the same amounts twice.
void TTableAffProduit::AjouterTotaux(const TAffProduit& L) {
  TotalBrut += L.Montants[mpBrut];
  TotalCoffret += L.Montants[mpCoffret];
  TotalRemise += L.Montants[mpRemise];
  TotalFacture += L.Montants[mpFacture];
  TotalTVA += L.Montants[mpTVA];
  TotalHT += L.Montants[mpHT];
}

// Reads VenteEnCours, so AjouterFacture must have set it for the current sale before any row is
// built.
void TTableAffProduit::CopierVente(TAffProduit& L) const {
  L.IdVente = VenteEnCours.IdVente;
  L.DateVente = VenteEnCours.DateVente;
  L.NumeroVente = VenteEnCours.NumeroVente;
  L.NumeroVenteTexte = VenteEnCours.NumeroVenteTexte;
  L.NomHote = VenteEnCours.NomHote;
  L.Soldee = VenteEnCours.Soldee;
  L.Pointee = VenteEnCours.Pointee;
}

TAffProduit* TTableAffProduit::AjouterLigne(TKOVABase& Base, std::unique_ptr<TAffProduit> L) {
  // The keys decide where the row lands in the index, so they are computed before Ajouter.
  L->CalculerCles(GetColonneTri());
  // Read before the move, after which L no longer holds the row. A new row takes over the selected
  // state of its sale.
  const bool Choisie = Base.TableVente->EstSelectionne(L->IdVente);
  TAffProduit* Garde = Ajouter(true, std::move(L));
  if (Garde && Choisie) Selectionner(Garde->Id);
  return Garde;
}

// One row per group. The amounts of the mask's bits come from the item's
// totals, shared between the groups in proportion to their amounts; the
// others are the group's own.
void TTableAffProduit::AjouterGroupes(TKOVABase& Base, const TVente& V, const TRepartitionCompte& Groupes,
                                      uint8_t Genre, int32_t IdArticle, const std::string& Libelle, int64_t Quantite,
                                      bool Partenaire, const int64_t* Montants, bool ParGroupe, int32_t Masque) {
  const int N = Groupes.Nombre();
  // Without groups nothing is added, not even the amounts passed in Montants.
  if (N == 0) return;
  std::vector<int64_t> Poids;
  for (const TLigneCompte& G : Groupes.Lignes()) Poids.push_back(G.Montant);
  // Only the amounts in the mask get a filled vector; the loop below applies the same mask test
  // before it reads one.
  std::vector<std::vector<int64_t>> Parts(NombreMontantsProduit);
  for (int m = 0; m < NombreMontantsProduit; ++m)
    if (Masque & (1 << m)) Parts[size_t(m)] = Repartir(Montants[m], Poids);
  for (int i = 0; i < N; ++i) {
    const TLigneCompte& G = Groupes.Lignes()[size_t(i)];
    // The account and its VAT rate looked up once for the row.
    const TCompte* C = G.IdCompte > 0 ? Base.TableCompte->ChercherParId(G.IdCompte) : nullptr;
    const TTVA* T = C && C->IdTVA() > 0 ? Base.TableTVA->ChercherParId(C->IdTVA()) : nullptr;
    // The VAT is extracted from the group's net amount, which includes it. Without an account or a
    // rate it is 0, and the amount before tax then equals the net.
    const int32_t TVAGroupe = T ? TVAContenue(G.MontantNet(), T->Taux()) : 0;
    auto L = std::make_unique<TAffProduit>(this);
    L->Base = &Base;
    CopierVente(*L);
    L->Genre = Genre;
    L->IdArticle = IdArticle;
    if (Genre == kpSejour || Genre == kpLitSupp) L->IdCompte = G.IdCompte;
    L->LibellePrestation = Libelle;
    // ParGroupe gives each row its own group's quantity; otherwise the item's quantity is repeated
    // on every row of the item.
    L->Quantite = ParGroupe ? G.Quantite : Quantite;
    // A group without a positive quantity counts as one, which avoids a division by zero.
    const int64_t QuantiteGroupe = G.Quantite > 0 ? G.Quantite : 1;
    // When groups are keyed, the key value is the unit price itself. Otherwise it is the average
    // rounded toward zero: 10000 over 3 gives 3333.
    L->PrixUnitaire = Groupes.ParCle ? G.ValeurCle : static_cast<int32_t>(G.Montant / QuantiteGroupe);
    L->PrixTexte = FormaterMontant(L->PrixUnitaire);
    if (C) {
      L->NumeroCompte = Couper(C->Numero, TCompte::LongueurNumero);
      L->LibelleCompte = Couper(C->Libelle, TCompte::LongueurLibelle);
    }
    L->TauxTVA = T ? T->Taux() : 0;
    // Listed in the order of TMontantProduit. A group has no coffret share of its own, so that
    // amount stays 0 unless the mask takes it from the item.
    const int64_t Propres[NombreMontantsProduit] = {
        G.Montant, 0, G.Remise, G.MontantNet(), TVAGroupe, BornerMontant(int64_t{G.MontantNet()} - TVAGroupe)};
    for (int m = 0; m < NombreMontantsProduit; ++m)
      L->Montants[m] = (Masque & (1 << m)) ? Parts[size_t(m)][size_t(i)] : Propres[m];
    if (Partenaire)
      if (const auto* P = dynamic_cast<const TPartenaire*>(V.Partenaire())) L->NomPartenaire = P->Nom;
    AjouterTotaux(*L);
    AjouterLigne(Base, std::move(L));
  }
}

void TTableAffProduit::AjouterReleves(TKOVABase& Base, const TVente&, const TSejour& S) {
  std::vector<TKOVAArticle*> Releves;
  // The readings are gathered in a list first, then turned into one row each, with the amounts the
  // reading itself supplies.
  Base.TableSupplementCompteur->PourChaqueDuSejour(S.Id, &Releves, AjouterArticleListe);
  for (TKOVAArticle* a : Releves) {
    const auto& R = *static_cast<const TSupplementCompteur*>(a);
    const TCompteur* C = R.Compteur();
    auto L = std::make_unique<TAffProduit>(this);
    L->Base = &Base;
    CopierVente(*L);
    L->Genre = kpCompteur;
    L->IdArticle = R.Id;
    L->SansRemise = 1;
    L->LibellePrestation = C ? C->Nom : std::string();
    L->Quantite = R.Consommation();
    // The unit price is the one in force on the first night of the stay; a reading without a meter
    // gets 0 and no name.
    L->PrixUnitaire = C ? C->PrixTTC(S.PremiereNuit()) : 0;
    L->PrixTexte = FormaterMontant(L->PrixUnitaire);
    L->TauxTVA = 0;
    // Gross and invoiced amounts are the same here, as no discount or coffret applies to a
    // reading.
    L->Montants[mpBrut] = L->Montants[mpFacture] = R.MontantTTC();
    L->Montants[mpTVA] = R.MontantTVA();
    L->Montants[mpHT] = R.MontantHT();
    AjouterTotaux(*L);
    AjouterLigne(Base, std::move(L));
  }
}

// The probe is a real TAffProduit because the index comparators cast to that type. Rows must
// already be sorted in index 1, which is why Remplir does not load in bulk when taxes are wanted.
TAffProduit* TTableAffProduit::ChercherLigne(int32_t NumeroVente, uint8_t Genre, int32_t IdArticle) const {
  const TObjetTri* Index = Tri(1);
  TAffProduit Sonde;
  Sonde.NumeroVente = NumeroVente;
  Sonde.Genre = Genre;
  Sonde.IdArticle = IdArticle;
  // A negative position is raised to 0; the test on sale and kind then ends the walk as soon as a
  // row belongs elsewhere.
  for (int i = std::max(0, Index->ChercherPosition(&Sonde)); i < int(Index->Articles.size()); ++i) {
    auto* L = static_cast<TAffProduit*>(Index->Articles[size_t(i)]);
    if (L->NumeroVente != NumeroVente || L->Genre != Genre) break;
    if (L->IdArticle == IdArticle) return L;
  }
  return nullptr;
}

void TTableAffProduit::AjouterTaxe(TKOVABase& Base, const TVente& V, const TSupplementTaxe& Ligne) {
  // One row gathers all the lines of the same tax on the same sale. The first line creates it with
  // no quantity or amount, then goes through the same addition as the later ones.
  TAffProduit* L = ChercherLigne(V.Numero, kpTaxe, Ligne.IdTaxe());
  if (!L) {
    auto N = std::make_unique<TAffProduit>(this);
    N->Base = &Base;
    CopierVente(*N);
    N->Genre = kpTaxe;
    N->IdArticle = Ligne.IdTaxe();
    N->LibellePrestation = Ligne.Libelle();
    N->PrixUnitaire = Ligne.MontantUnitaire();
    N->PrixTexte = FormaterMontant(N->PrixUnitaire);
    L = AjouterLigne(Base, std::move(N));
    if (!L) return;
  }
  const int64_t Montant = int64_t{Ligne.MontantUnitaire()} * Ligne.Personnes();
  // Quantity and amounts can be the sort key, so they change inside ChangerCle together with the
  // recomputed keys. Two people at 80 and then one more at 80 give quantity 3 and gross 240.
  ChangerCle(
      L,
      [&] {
        // The row keeps the unit price of its first line; the tilde shows that another line used a
        // different one.
        if (Ligne.MontantUnitaire() != L->PrixUnitaire) L->PrixTexte = "~" + L->PrixTexte;
        L->Quantite += Ligne.Personnes();
        L->Montants[mpBrut] += Montant;
        L->Montants[mpFacture] = L->Montants[mpHT] = L->Montants[mpBrut];
        L->CalculerCles(GetColonneTri());
      },
      [] {});
  // Only this line's amount is added. AjouterTotaux would add the row's running sum again at each
  // call.
  TotalBrut += Montant;
  TotalFacture += Montant;
  TotalHT += Montant;
}

void TTableAffProduit::AjouterFacture(TKOVABase& Base, const TFacture& F) {
  const TVente* V = F.Vente();
  // An invoice counts only if its sale points back to it, so an invoice that is not the sale's
  // current one adds nothing.
  if (!V || V->Facture() != &F) return;
  VenteEnCours.Base = &Base;
  VenteEnCours.SetVente(*V);
  std::vector<TKOVAArticle*> Sejours;
  F.PourChaqueSejour(&Sejours, AjouterArticleListe);
  for (TKOVAArticle* a : Sejours) {
    const auto& S = *static_cast<const TSejour*>(a);
    // This skips the whole stay, including its extra beds and meter readings.
    if (!S.HebergementFacture()) continue;
    // A stay within packages gets its rows from those packages, each split by account under the
    // package's name, and the code for ordinary lodging is passed over.
    if (S.EstDansForfait()) {
      std::vector<TKOVAArticle*> Forfaits;
      S.PourChaqueForfait(&Forfaits, AjouterArticleListe);
      for (TKOVAArticle* f : Forfaits) {
        const auto& R = *static_cast<const TRelationSejourForfait*>(f);
        TTableGroupeCompte Table(&Base);
        R.RepartirParCompte(Table);
        TRepartitionCompte G;
        CopierGroupes(Table, G);
        // Only the first two amounts are given; the rest are zero and go unread, since the mask
        // covers the coffret alone. That settled amount is shared between the account groups,
        // while the other figures come from the groups.
        const int64_t M[NombreMontantsProduit] = {0, R.Regle()};
        AjouterGroupes(Base, *V, G, kpSejour, S.Id, R.Forfait() ? R.Forfait()->Nom : std::string(), R.Quantite(),
                       R.TauxPartenaire() >= 0, M, false, 1 << mpCoffret);
      }
      continue;
    }
    TRepartitionCompte Nuits;
    S.RepartirHebergementParCompte(Nuits);
    const int64_t MH[NombreMontantsProduit] = {0, S.RegleHebergement()};
    AjouterGroupes(Base, *V, Nuits, kpSejour, S.Id, S.NomHebergement(), S.NbNuits(), S.AvecPartPartenaireHebergement(),
                   MH, false, 1 << mpCoffret);
    TRepartitionCompte Lits;
    S.RepartirLitSuppParCompte(Lits);
    // Without a group there is no row to share the extra beds' figures.
    if (Lits.Nombre() > 0) {
      // The full mask takes all six amounts from the stay, so the rows add up to its own figures
      // whatever the rounding in each group.
      const int64_t ML[NombreMontantsProduit] = {S.MontantLitSupp(), S.RegleLitSupp(), S.DeductionLitSupp(),
                                                 S.NetLitSupp(),     S.TVALitSupp(),   S.HTLitSupp()};
      AjouterGroupes(Base, *V, Lits, kpLitSupp, S.Id, "Lit supp. " + S.NomHebergement(), S.NbLitsSupp(),
                     S.AvecPartPartenaireLitSupp(), ML, false, (1 << NombreMontantsProduit) - 1);
    }
    if (S.AvecCompteur()) AjouterReleves(Base, *V, S);
  }
  // Meals, supplements and services are handled alike, so a pointer to the traversal method and a
  // row kind are enough to share one loop.
  struct TSorte {
    bool (TFacture::*Parcours)(void*, TFonctionParcours, void*) const;
    uint8_t Genre;
  };
  for (const TSorte& Sorte :
       {TSorte{&TFacture::PourChaqueLigneRepas, kpRepas}, TSorte{&TFacture::PourChaqueLigneSupplement, kpSupplement},
        TSorte{&TFacture::PourChaqueLignePrestation, kpPrestation}}) {
    std::vector<TKOVAArticle*> Lignes;
    (F.*Sorte.Parcours)(&Lignes, AjouterArticleListe, nullptr);
    for (TKOVAArticle* a : Lignes) {
      const auto& R = *static_cast<const TRelationFactureRessource*>(a);
      if (!R.Actif()) continue;
      TRepartitionCompte G(1);  // one account at two unit prices gives two rows
      R.RepartirParCompte(G);
      const int64_t M[NombreMontantsProduit] = {0, R.Regle()};
      // The quantity passed is 0 because ParGroupe is true and each row takes its group's
      // quantity. Services are all given article 0.
      AjouterGroupes(Base, *V, G, Sorte.Genre, Sorte.Genre == kpPrestation ? 0 : R.IdArticle(), NomElement(R.Element()),
                     0, R.AvecTauxPartenaire(), M, true, 1 << mpCoffret);
    }
  }
  std::vector<TKOVAArticle*> Supplements;
  F.PourChaqueSupplementEx(&Supplements, AjouterArticleListe);
  for (TKOVAArticle* a : Supplements) {
    const auto* X = dynamic_cast<const TSupplementEx*>(a);
    if (!X) continue;
    TTableGroupeCompte Table(&Base);
    X->AjouterGroupesCompte(Table);
    TRepartitionCompte G;
    CopierGroupes(Table, G);
    // Q is 64 bits wide so that the products below are computed in 64 bits. The groups serve as
    // weights for these totals and supply the account and unit price.
    const int64_t Q = X->Quantite(), TTC = Q * X->MontantTTC();
    const int64_t M[NombreMontantsProduit] = {TTC, 0, 0, TTC, Q * X->MontantTVA(), Q * X->MontantHT()};
    AjouterGroupes(Base, *V, G, kpSupplementEx, X->Id, X->Nom, X->Quantite(), false, M, false,
                   (1 << NombreMontantsProduit) - 1);
  }
  if (AvecTaxes) {
    std::vector<TKOVAArticle*> Taxes;
    F.PourChaqueTaxeSejour(&Taxes, AjouterArticleListe);
    for (TKOVAArticle* a : Taxes)
      if (const auto* T = dynamic_cast<const TSupplementTaxe*>(a); T && T->Facturee()) AjouterTaxe(Base, *V, *T);
  }
}

void TTableAffProduit::Remplir(TKOVABase& Base) {
  // Copied before any row is built, because the translation between displayed and internal columns
  // depends on these flags.
  AvecPartenaires = Base.AvecPartenaires != 0;
  ReleveTVA = Base.ReleveTVA != 0;
  AvecCoffrets = Base.AvecCoffrets != 0;
  TotalBrut = TotalCoffret = TotalRemise = TotalFacture = TotalTVA = TotalHT = 0;
  Vider();
  TTableVente& Ventes = *Base.TableVente;
  TPatienceGuard Patience(CP("Traitement en cours"), Ventes.CompterEntreDates(Base.DebutPeriode, Base.FinPeriode));
  std::vector<TKOVAArticle*> Liste;
  Ventes.PourChaqueEntreDates(Base.DebutPeriode, Base.FinPeriode, &Liste, AjouterArticleListe);
  // The rows appended, then sorted once; the tourist-tax rows look up the
  // row of their sale and tax as they go, so with them each row is put in
  // place as it comes.
  const bool EnBloc = !AvecTaxes;
  if (EnBloc) DebutChargement();
  for (TKOVAArticle* a : Liste) {
    const auto* V = static_cast<const TVente*>(a);
    if (V->Visible)
      if (const TFacture* F = V->Facture()) AjouterFacture(Base, *F);
    // Advances for skipped sales too, since the gauge was sized on every sale of the period.
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  }
  if (EnBloc) FinChargement();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  // Comes after FinChargement because grouping relies on rows being in sorted order.
  if (Regroupement) Regrouper();
}

void TTableAffProduit::SetColonneTri(int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  TPatienceGuard Patience(CP("Traitement en cours"), Nombre());
  // Group rows belong to the old column, so they go before the details receive new keys.
  SupprimerRegroupements();
  const int Interne = GetColonneTri();
  // Walks a copy of the list, so that repositioning rows cannot disturb the loop.
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Articles)) {
    static_cast<TAffProduit*>(a)->CalculerCles(Interne);
    Replacer(a);
  }
  if (Regroupement) Regrouper();
}

void TTableAffProduit::SupprimerRegroupements() {
  std::vector<TKOVAArticle*> Groupes;
  // Collected first and deleted afterwards, because deleting while walking Articles would upset
  // the loop.
  for (TKOVAArticle* a : Articles)
    if (!static_cast<TAffProduit*>(a)->EstDetail()) Groupes.push_back(a);
  for (TKOVAArticle* a : Groupes) Supprimer(a);
}

// Expects detail rows only: a leftover group row would be summed as if it were a detail. Both
// callers clear the old ones first.
void TTableAffProduit::Regrouper() {
  const int Colonne = GetColonneTri();
  // Quantity, price, amounts and the settled flag produce no groups.
  if (Colonne < 0 || Colonne > 8) return;
  const std::vector<TKOVAArticle*> Ordre = Tri(0)->Articles;
  auto Groupe = [&](const TAffProduit& L) -> std::string {
    switch (Colonne) {
      case 0: return std::to_string(L.DateVente);
      case 1: return std::to_string(L.IdVente);
      case 2: return L.NomHote;
      case 3: return L.Pointee ? "0" : "1";
      case 4: return L.NomPartenaire;
      case 5: return L.LibellePrestation;
      case 6: return L.NumeroCompte;
      case 7: return L.LibelleCompte;
      default: return std::to_string(L.TauxTVA);
    }
  };
  std::vector<std::unique_ptr<TAffProduit>> Nouvelles;
  int64_t Jour[NombreMontantsProduit] = {}, Mois[NombreMontantsProduit] = {};
  int64_t Quantite = 0;
  size_t Debut = 0;
  for (size_t i = 0; i < Ordre.size(); ++i) {
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
    const auto& L = *static_cast<const TAffProduit*>(Ordre[i]);
    for (int m = 0; m < NombreMontantsProduit; ++m) Jour[m] += L.Montants[m], Mois[m] += L.Montants[m];
    Quantite += L.Quantite;
    const auto* Suivante = i + 1 < Ordre.size() ? static_cast<const TAffProduit*>(Ordre[i + 1]) : nullptr;
    // A group closes when the next row has another value or there is none. This works because the
    // sort key places equal values side by side.
    if (Suivante && Groupe(*Suivante) == Groupe(L)) continue;
    auto S = std::make_unique<TAffProduit>(this);
    S->Base = L.Base;
    S->TypeLigne = tlSousTotal;
    // Groups of a name or a partner carry no sums.
    if (Colonne != 2 && Colonne != 4)
      std::copy(std::begin(Jour), std::end(Jour), S->Montants);
    else
      S->SansSommes = 1;
    if (Colonne >= 5) S->Quantite = Quantite;
    // Just before the first row of its group.
    S->Cle1 = static_cast<const TAffProduit*>(Ordre[Debut])->Cle1;
    // The remaining keys stay empty, which puts the row ahead of its details. Sorting by date also
    // needs the day, as several days share one month key.
    switch (Colonne) {
      case 0:
        S->DateVente = L.DateVente;
        S->Cle2 = CleNombre(L.DateVente);
        S->Libelle = " " + DateCourte(L.DateVente);
        break;
      case 1:
        if (const TVente* V = L.Vente()) S->SetVente(*V);
        S->Libelle = CP("Vente n°") + L.NumeroVenteTexte + " " + L.NomHote;
        break;
      case 2:
        S->IdVente = L.IdVente, S->NomHote = L.NomHote;
        S->Libelle = L.NomHote;
        break;
      case 3: S->Pointee = L.Pointee; break;
      case 4: S->Libelle = L.NomPartenaire.empty() ? std::string("Sans partenaire") : L.NomPartenaire; break;
      case 5: S->Libelle = L.LibellePrestation; break;
      case 6: S->Libelle = L.NumeroCompte + " " + L.LibelleCompte; break;
      case 7: S->Libelle = L.LibelleCompte + " " + L.NumeroCompte; break;
      default: S->Libelle = "TVA : " + L.TauxTVATexte();
    }
    Nouvelles.push_back(std::move(S));
    std::fill(std::begin(Jour), std::end(Jour), 0);
    Quantite = 0;
    Debut = i + 1;
    // Days from 30 January to 1 February give two day rows and a January row, then one day row and
    // a February row. Only here is the month's sum used and reset.
    if (Colonne == 0 && (!Suivante || DebutMois(Suivante->DateVente) != DebutMois(L.DateVente))) {
      auto M = std::make_unique<TAffProduit>(this);
      M->Base = L.Base;
      M->TypeLigne = tlMois;
      M->DateVente = DebutMois(L.DateVente);
      M->Cle1 = CleNombre(M->DateVente);
      M->Libelle = TexteMoisAnnee(M->DateVente);
      std::copy(std::begin(Mois), std::end(Mois), M->Montants);
      Nouvelles.push_back(std::move(M));
      std::fill(std::begin(Mois), std::end(Mois), 0);
    }
  }
  // Added once the walk is over, so no new row can enter the sums. Group rows tied to a sale, by
  // number or name, follow its selection.
  for (auto& S : Nouvelles) {
    const bool Choisie = S->IdVente && S->Base && S->Base->TableVente->EstSelectionne(S->IdVente);
    if (TAffProduit* Garde = Ajouter(true, std::move(S)); Garde && Choisie) Selectionner(Garde->Id);
  }
}

// Selection is kept per sale, so selecting one sale selects all its detail rows; group rows are
// left out.
void TTableAffProduit::SynchroniserSelection(TKOVABase& Base) {
  ViderSelection();
  for (TKOVAArticle* a : Articles) {
    const auto* L = static_cast<const TAffProduit*>(a);
    if (L->EstDetail() && Base.TableVente->EstSelectionne(L->IdVente)) Selectionner(L->Id);
  }
}

int TTableAffProduit::NombreVentesSelectionnees() const {
  std::vector<int32_t> Vus;
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (const TAffProduit* L = LigneSelectionnee(i); L && L->IdVente) Vus.push_back(L->IdVente);
  // A sale usually has several rows, so ids are sorted and duplicates dropped: rows of sales 7, 7
  // and 9 count as 2.
  std::sort(Vus.begin(), Vus.end());
  return static_cast<int>(std::unique(Vus.begin(), Vus.end()) - Vus.begin());
}

uint8_t AjouterProduitsPourStat(const TTableAffProduit& Table, TTableGraphe& Graphe) {
  const int Colonne = Table.GetColonneTri();
  // The coffret amount column, 12, is charted by partner as well.
  const bool ParPartenaire = Colonne == 4 || Colonne == 12, ParPrestation = Colonne == 5,
             ParCompte = Colonne == 6 || Colonne == 7;
  Graphe.EnCentimes = true;
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffProduit* L = Table.Ligne(i);
    // Group rows repeat the sums of their details and would double the chart.
    if (!L || !L->EstDetail()) continue;
    // The series take 32-bit amounts, so larger values are held at the limit instead of wrapping.
    const int32_t Montant = int32_t(std::clamp<int64_t>(L->Montants[mpFacture], INT32_MIN, INT32_MAX));
    if (ParPartenaire)
      CumulerParLibelle(Graphe.SerieLibellee, L->NomPartenaire.empty() ? std::string("Sans partenaire") : L->NomPartenaire,
                        0, Montant);
    else if (ParPrestation)
      CumulerParLibelle(Graphe.SerieLibellee, L->LibellePrestation, 0, Montant);
    else if (ParCompte)
      CumulerParLibelle(Graphe.SerieLibellee, L->LibelleCompte, 0, Montant);
    else {
      // Any other column charts time: the same amount goes into one series by day and another by
      // month.
      CumulerParCle(Graphe.SerieDatee, DateCourte(L->DateVente), L->DateVente, Montant);
      CumulerParCle(Graphe.SerieLibellee, LibelleMois(L->DateVente), DebutMois(L->DateVente), Montant);
    }
  }
  if (ParPartenaire || ParPrestation || ParCompte) return uint8_t((1 << ggSecteur) | (1 << ggHisto));
  return MasqueTousGraphes;
}

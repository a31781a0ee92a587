/*
 * Turns the invoices of a period's sales into the rows of a list by service, with sort keys,
 * subtotals and selection. A fill copies the sale's data into a template row, splits each invoice
 * item by account group, corrects the VAT to the invoice's own, then adds tourist tax rows if
 * asked. Keys come once the detail rows are in, since they are ranks among them, and subtotals
 * come last, since they are cut from the sorted order. Changing the sort column therefore drops
 * the subtotals, rekeys the same rows and groups again. The last function feeds the detail rows to
 * graphs.
 */
#include "sales/listes/AffProduit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Calcul.h"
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

// Indexed by the full column numbering, 0 to 17, whatever the options hide. TexteColonne,
// NiveauxTri and ColonneMontree use the same numbers as literals, so a column inserted here shifts
// them all.
constexpr TEnteteColonneProduit Entetes[NombreColonnesProduit] = {
    {"Vente", "date"},      {"Vente", "n°"},
    {"Vente", "Nom"},       {"", ""},
    {"Partenaire", ""},     {"Prestation", ""},
    {"Compte", "code"},     {"Compte", "libellé"},
    {"Compte", "TVA"},      {"Qté", ""},
    {"Montant", "unité"},   {"Montant", "brut"},
    {"Montant", "coffret"}, {"Montant", "remise/com"},
    {"Montant", "facture"}, {"Montant", "TVA"},
    {"Montant", "HT"},      {"Soldée", "avec part."},
};

// A null element fails both casts and gives an empty name, so callers need not test it first.
std::string NomElement(const TKOVAArticle* E) {
  if (const auto* R = dynamic_cast<const TRessource*>(E)) return R->Nom;
  if (const auto* P = dynamic_cast<const TPrestation*>(E)) return P->Nom;
  return {};
}

}  // namespace

// An index out of range is brought to the nearest end: -1, which IndexColonneInterne gives for no
// column, reads the heading of column 0.
const TEnteteColonneProduit& EnteteColonneProduit(int Interne) {
  return Entetes[std::clamp(Interne, 0, NombreColonnesProduit - 1)];
}

// --- rows ------------------------------------------------------------------------------------------

TVente* TAffProduit::Vente() const {
  // Looked up by Id at each call instead of keeping a pointer. The result is null for a row
  // without a sale (a month, most subtotals) or when the lookup finds none, so callers must test
  // it.
  return IdVente && Base && Base->TableVente ? Base->TableVente->VenteParId(IdVente) : nullptr;
}

// Copies what the list shows and sorts on, so that drawing and sorting do not go back to the sale.
// The copy is not refreshed by a later change to the sale; that takes another call, as a fill
// makes.
void TAffProduit::SetVente(const TVente& V) {
  IdVente = V.Id;
  DateVente = V.Date;
  NumeroVente = V.Numero;
  NumeroVenteTexte = V.NumeroTexte();
  NomHote = V.NomHote(4);
  // Nothing owed by the guest nor by the partner, as the other lists say.
  Soldee = V.Parts().Soldee() ? 1 : 0;
  Pointee = V.Coche;
}

// Rows are reused through the reserve, so a field added to the row must be reset here too, or a
// new row would start with the value of an earlier one.
void TAffProduit::Effacer() {
  IdVente = IdArticle = IdCompte = NumeroVente = PrixUnitaire = 0;
  for (std::string* t : {&Libelle, &NomHote, &NomPartenaire, &LibellePrestation,
                         &NumeroCompte, &LibelleCompte, &PrixTexte, &NumeroVenteTexte})
    t->clear();
  Quantite = 0;
  TauxTVA = 0;
  DateVente = 0;
  std::fill(std::begin(Montants), std::end(Montants), 0);
  Genre = kpSejour;
  TypeLigne = tlDetail;
  Soldee = Pointee = SansRemise = SansSommes = 0;
  Base = nullptr;
  CleTri = {};
}

std::string TAffProduit::TauxTVATexte() const { return FormaterMontant(TauxTVA) + "%"; }

// Blank differs from zero here: a subtotal without sums shows no amount at all, and a meter
// reading shows neither discount nor gift box, though the stored figures are 0.
std::string TAffProduit::TexteMontant(TMontantProduit Montant) const {
  if (SansSommes || (SansRemise && (Montant == mpRemise || Montant == mpCoffret))) return {};
  return TexteMontant64(Montants[Montant]);
}

// Columns 11 to 16 are the amounts in the order of TMontantProduit, so column 14 reads
// Montants[3]. They are handled before the test for a detail row because subtotals show them too;
// of the other columns, a subtotal fills only a quantity that is not 0.
std::string TAffProduit::TexteColonne(int Interne) const {
  if (Interne >= 11 && Interne <= 16) return TexteMontant(static_cast<TMontantProduit>(Interne - 11));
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

// Writes the levels of one column, the most significant first, and returns their count. The
// caller's array holds 4, so no column may have more. The number and kinds of levels depend on the
// column alone, never on the row, and CalculerCles relies on that to store them by column.
int TAffProduit::NiveauxTri(int Colonne, TNiveauProduit* Niveaux) const {
  // Numbers' keys order as the numbers do, texts are compared as bytes.
  int n = 0;
  auto Nombre = [&](int64_t Valeur) {
    // The shift makes signed values order properly as unsigned ones: -1 becomes DecalageCleNombre
    // - 1, just below 0, which becomes DecalageCleNombre. The clamp keeps the sum from wrapping;
    // values beyond the limits become equal.
    const int64_t v = std::clamp(Valeur, -DecalageCleNombre, DecalageCleNombre - 1);
    Niveaux[n++] = {false, {0, static_cast<uint64_t>(v + DecalageCleNombre)}, {}};
  };
  auto Texte = [&](const std::string& Valeur) { Niveaux[n++] = {true, {}, Valeur}; };
  const auto Numero = [&] { Nombre(NumeroVente); };
  const auto Date = [&] { Nombre(DateVente); };
  const auto Genre_ = [&] { Nombre(Genre); };
  const auto Prix = [&] { Nombre(PrixUnitaire); };
  switch (Colonne) {
    case 1: Numero(), Genre_(), Texte(NumeroCompte); break;
    case 2: Texte(NomHote), Numero(), Texte(NomPartenaire), Genre_(); break;
    // Ticked rows give 0 and so come first.
    case 3: Nombre(Pointee ? 0 : 1), Numero(), Texte(NomPartenaire), Genre_(); break;
    case 4: Texte(NomPartenaire), Texte(NomHote), Numero(), Genre_(); break;
    case 5: Texte(LibellePrestation), Date(), Texte(NomHote), Prix(); break;
    case 6: Texte(NumeroCompte), Date(), Texte(NomHote), Prix(); break;
    case 7: Texte(LibelleCompte), Date(), Texte(NomHote), Prix(); break;
    case 8: Nombre(TauxTVA), Texte(NumeroCompte), Date(), Prix(); break;
    case 9: Nombre(Quantite), Texte(NumeroCompte), Date(); break;
    case 10: Prix(), Texte(NumeroCompte), Date(); break;
    case 17: Nombre(Soldee ? 1 : 0), Texte(NumeroCompte), Date(); break;
    default:
      if (Colonne >= 11 && Colonne <= 16) {
        Nombre(Montants[Colonne - 11]), Texte(NumeroCompte), Date();
      } else {
        // The month is a level of its own, before the day, so that Regrouper can cut a key after
        // one level for a month's heading and after two for a day's.
        Nombre(DebutMois(DateVente)), Date(), Numero(), Genre_();
      }
  }
  return n;
}

// --- table -----------------------------------------------------------------------------------------

TTableAffProduit::TTableAffProduit(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {
  // Makes a three-way comparison from a member pointer. The values are compared, not subtracted,
  // so distant ones cannot overflow.
  auto Entier = [](auto Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      const auto a = static_cast<const TAffProduit*>(A)->*Champ, b = static_cast<const TAffProduit*>(B)->*Champ;
      return a < b ? -1 : (a > b ? 1 : 0);
    };
  };
  // The ranks of the sort column's levels, whole in the key.
  AjouterIndex(true,
               {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TCleIndex &a = static_cast<const TAffProduit*>(A)->CleTri,
                                 &b = static_cast<const TAffProduit*>(B)->CleTri;
                 return a < b ? -1 : (b < a ? 1 : 0);
               }},
               [](const TKOVAArticle* A) { return static_cast<const TAffProduit*>(A)->CleTri; });
  // A fixed order by sale number, genre and item, whatever the sort column. The comparisons and
  // the packed key state the same order twice and must change together.
  AjouterIndex(true, {Entier(&TAffProduit::NumeroVente), Entier(&TAffProduit::Genre), Entier(&TAffProduit::IdArticle)},
               [](const TKOVAArticle* A) {
                 const auto* L = static_cast<const TAffProduit*>(A);
                 return TCleIndex{CodeCle(CodeCle(L->NumeroVente), CodeCle(int32_t{L->Genre})), CodeCle(L->IdArticle)};
               });
}

// From a shown position to the full numbering, adding one for each hidden column passed. The tests
// must go from left to right, as each one works on an index already shifted by those before it.
// With all three options off, position 12 goes 13, 14, 15, 16, 17 and lands on the last column,
// while position 13 ends at 18 and gives -1.
int TTableAffProduit::IndexColonneInterne(int s) const {
  if (s < 0 || s >= NombreColonnesProduit) return -1;
  if (s > 3 && !AvecPartenaires) ++s;
  if (s > 7 && !ReleveTVA) ++s;
  if (s > 11 && !AvecCoffrets) ++s;
  if (s > 14 && !ReleveTVA) ++s;
  if (s >= 16 && !ReleveTVA) ++s;
  return s < NombreColonnesProduit ? s : -1;
}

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

// The inverse of IndexColonneInterne: the shown columns before this one are counted. With all
// options off, column 14 has 11 before it and gives 11; a hidden column gives -1.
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

// Takes detail rows only. Subtotals repeat the same amounts and must not pass through here.
void TTableAffProduit::AjouterTotaux(const TAffProduit& L) {
  TotalBrut += L.Montants[mpBrut];
  TotalCoffret += L.Montants[mpCoffret];
  TotalRemise += L.Montants[mpRemise];
  TotalFacture += L.Montants[mpFacture];
  TotalTVA += L.Montants[mpTVA];
  TotalHT += L.Montants[mpHT];
}

void TTableAffProduit::CopierVente(TAffProduit& L) const {
  L.IdVente = VenteEnCours.IdVente;
  L.DateVente = VenteEnCours.DateVente;
  L.NumeroVente = VenteEnCours.NumeroVente;
  L.NumeroVenteTexte = VenteEnCours.NumeroVenteTexte;
  L.NomHote = VenteEnCours.NomHote;
  L.Soldee = VenteEnCours.Soldee;
  L.Pointee = VenteEnCours.Pointee;
}

// The row stays in LigneEnCours, and the reference is for filling it in, until PlacerLigne hands
// it to the table. Only one row can be in progress at a time.
TAffProduit& TTableAffProduit::NouvelleLigne(TKOVABase& Base) {
  LigneEnCours = Reserve.Prendre(this, [](TAffProduit& L) { L.Effacer(); });
  LigneEnCours->Base = &Base;
  CopierVente(*LigneEnCours);
  return *LigneEnCours;
}

TAffProduit* TTableAffProduit::PlacerLigne(TKOVABase& Base) {
  // Read before the move below, which leaves LigneEnCours empty. A row takes on the selection of
  // its sale.
  const bool Choisie = Base.TableVente->EstSelectionne(LigneEnCours->IdVente);
  TAffProduit* Garde = Ajouter(true, std::move(LigneEnCours));
  if (Garde && Choisie) Selectionner(Garde->Id);
  return Garde;
}

// One row per group. The amounts of the mask's bits come from the item's
// figures, shared between the groups in proportion to their amounts (the
// remainder on the last group; all of it there when the amounts sum to 0);
// the others are the group's own.
void TTableAffProduit::AjouterGroupes(TKOVABase& Base, const TVente& V, const TPostesFacture& Postes,
                                      const TPosteFacture& Poste, uint8_t Genre, int32_t IdArticle,
                                      const std::string& Libelle, bool ParGroupe, int32_t Masque) {
  const int64_t Montants[NombreMontantsProduit] = {Poste.Brut, Poste.Regle, Poste.Remise,
                                                   Poste.Net,  Poste.TVA,   Poste.HT};
  const TGroupeCompteFacture* Groupes = Postes.Groupes.data() + Poste.Debut;
  const uint32_t N = Poste.Nombre;
  int64_t Poids = 0;
  for (uint32_t i = 0; i < N; ++i) Poids += Groupes[i].Montant;
  // What has been given so far, for each shared figure. A figure of 100 over three groups of equal
  // amounts gives 33, 33, then 100 - 66 = 34 on the last, so the rows add up to the item to the
  // cent.
  int64_t Donne[NombreMontantsProduit] = {};
  for (uint32_t i = 0; i < N; ++i) {
    const TGroupeCompteFacture& G = Groupes[i];
    // The account and its VAT rate looked up once for the row.
    const TCompte* C = G.IdCompte > 0 ? Base.TableCompte->ChercherParId(G.IdCompte) : nullptr;
    const TTVA* T = C && C->IdTVA() > 0 ? Base.TableTVA->ChercherParId(C->IdTVA()) : nullptr;
    const int32_t TVAGroupe = T ? TVAContenue(G.MontantNet(), T->Taux()) : 0;
    TAffProduit& L = NouvelleLigne(Base);
    L.Genre = Genre;
    L.IdArticle = IdArticle;
    if (Genre == kpSejour || Genre == kpLitSupp) L.IdCompte = G.IdCompte;
    L.LibellePrestation = Libelle;
    L.Quantite = ParGroupe ? G.Quantite : Poste.Quantite;
    // A quantity of zero or less counts as 1, so the division below is always defined.
    const int64_t QuantiteGroupe = G.Quantite > 0 ? G.Quantite : 1;
    L.PrixUnitaire = Poste.ParCle ? G.ValeurCle : static_cast<int32_t>(G.Montant / QuantiteGroupe);
    L.PrixTexte = FormaterMontant(L.PrixUnitaire);
    if (C) {
      L.NumeroCompte = Couper(C->Numero, TCompte::LongueurNumero);
      L.LibelleCompte = Couper(C->Libelle, TCompte::LongueurLibelle);
    }
    L.TauxTVA = T ? T->Taux() : 0;
    // The groups' own figures, in the order of TMontantProduit. The amount before tax is what
    // remains of the net once its VAT is taken out, so the two always add up to the net. A group
    // has no gift box part of its own, hence the 0.
    const int64_t Propres[NombreMontantsProduit] = {
        G.Montant, 0, G.Remise, G.MontantNet(), TVAGroupe, int64_t{G.MontantNet()} - TVAGroupe};
    for (int m = 0; m < NombreMontantsProduit; ++m) {
      if (!(Masque & (1 << m))) {
        L.Montants[m] = Propres[m];
      } else if (i + 1 == N) {
        L.Montants[m] = Montants[m] - Donne[m];
      } else {
        // Multiplied before dividing, in 128 bits, so that the product of two amounts cannot
        // overflow and cents are lost only in the final division.
        L.Montants[m] =
            Poids != 0 ? static_cast<int64_t>(static_cast<__int128>(Montants[m]) * G.Montant / Poids) : 0;
        Donne[m] += L.Montants[m];
      }
    }
    if (Poste.Partenaire)
      if (const auto* P = dynamic_cast<const TPartenaire*>(V.Partenaire())) L.NomPartenaire = P->Nom;
    AjouterTotaux(L);
    // Kept with the Id of its VAT rate, 0 for none, until AjusterTVA runs at the end of the
    // invoice.
    if (TAffProduit* Placee = PlacerLigne(Base)) FLignesTVA.emplace_back(Placee, T ? T->Id : 0);
  }
}

// The VAT of the invoice's rows at each rate made the VAT the invoice holds
// at that rate, as the invoice shares it over them (TFacture::PartagerTVA).
void TTableAffProduit::AjusterTVA(const TFacture& F) {
  if (FLignesTVA.empty()) return;
  std::vector<std::pair<int32_t, int64_t>> Parts;
  Parts.reserve(FLignesTVA.size());
  for (const auto& [L, IdTVA] : FLignesTVA) Parts.emplace_back(IdTVA, L->Montants[mpTVA]);
  const std::vector<int64_t> Nouvelles = F.PartagerTVA(Parts);
  // The new amounts are read by position, so they must come back in the order of Parts. What the
  // VAT gains, the amount before tax loses: a VAT going from 166 to 167 takes 1 off it, and the
  // invoiced amount stays as it was. The list's totals follow.
  for (size_t i = 0; i < FLignesTVA.size(); ++i) {
    TAffProduit* L = FLignesTVA[i].first;
    const int64_t Ecart = Nouvelles[i] - L->Montants[mpTVA];
    if (Ecart == 0) continue;
    // Loading: the rows are keyed and sorted once it ends.
    L->Montants[mpTVA] += Ecart;
    L->Montants[mpHT] -= Ecart;
    TotalTVA += Ecart;
    TotalHT -= Ecart;
  }
  FLignesTVA.clear();
}

void TTableAffProduit::AjouterReleve(TKOVABase& Base, const TPosteFacture& Poste) {
  const auto& R = *static_cast<const TSupplementCompteur*>(Poste.Source);
  const TCompteur* C = R.Compteur();
  TAffProduit& L = NouvelleLigne(Base);
  L.Genre = kpCompteur;
  L.IdArticle = R.Id;
  // Leaves the discount and gift box cells blank. Those two amounts are not set below and stay at
  // 0.
  L.SansRemise = 1;
  L.LibellePrestation = C ? C->Nom : std::string();
  L.Quantite = Poste.Quantite;
  L.PrixUnitaire = Poste.PrixUnitaire;
  L.PrixTexte = FormaterMontant(L.PrixUnitaire);
  L.TauxTVA = 0;
  L.Montants[mpBrut] = Poste.Brut;
  L.Montants[mpFacture] = Poste.Net;
  L.Montants[mpTVA] = Poste.TVA;
  L.Montants[mpHT] = Poste.HT;
  AjouterTotaux(L);
  if (TAffProduit* Placee = PlacerLigne(Base)) FLignesTVA.emplace_back(Placee, 0);
}

void TTableAffProduit::AjouterTaxe(TKOVABase& Base, const TSupplementTaxe& Ligne) {
  // One row per tax of the sale.
  TAffProduit* L = nullptr;
  // FTaxes holds the current sale's tax rows only. A second line of the same tax is added to the
  // row already placed: 2 persons then 1 at 80 cents give a quantity of 3 and 240. This alters a
  // row that is already in the table, which holds because the sort keys are worked out after the
  // loading.
  for (TAffProduit* T : FTaxes)
    if (T->IdArticle == Ligne.IdTaxe()) L = T;
  if (!L) {
    TAffProduit& N = NouvelleLigne(Base);
    N.Genre = kpTaxe;
    N.IdArticle = Ligne.IdTaxe();
    N.LibellePrestation = Ligne.Libelle();
    N.PrixUnitaire = Ligne.MontantUnitaire();
    N.PrixTexte = FormaterMontant(N.PrixUnitaire);
    L = PlacerLigne(Base);
    if (!L) return;
    FTaxes.push_back(L);
  }
  const int64_t Montant = int64_t{Ligne.MontantUnitaire()} * Ligne.Personnes();
  if (Ligne.MontantUnitaire() != L->PrixUnitaire) L->PrixTexte = "~" + L->PrixTexte;
  L->Quantite += Ligne.Personnes();
  L->Montants[mpBrut] += Montant;
  // No VAT is worked out on this tax, so the invoiced amount and the amount before tax both equal
  // the gross.
  L->Montants[mpFacture] = L->Montants[mpHT] = L->Montants[mpBrut];
  TotalBrut += Montant;
  TotalFacture += Montant;
  TotalHT += Montant;
}

void TTableAffProduit::AjouterFacture(TKOVABase& Base, const TFacture& F) {
  // Within a load already under way, only the rows are added, and whoever started the load sets
  // the keys and ends it. Alone, the subtotals go first, as the new rows change their sums and
  // CalculerCles must see detail rows only.
  const bool Seule = !EnChargement();
  if (Seule) {
    SupprimerRegroupements();
    DebutChargement();
  }
  AjouterLignesFacture(Base, F);
  if (Seule) {
    CalculerCles();
    FinChargement();
    if (Regroupement) Regrouper();
  }
}

void TTableAffProduit::AjouterLignesFacture(TKOVABase& Base, const TFacture& F) {
  const TVente* V = F.Vente();
  // An invoice is listed only if it is the one its sale points to; another invoice naming the same
  // sale adds nothing.
  if (!V || V->Facture() != &F) return;
  VenteEnCours.Base = &Base;
  VenteEnCours.SetVente(*V);
  const TPostesFacture& Postes = F.Postes();
  FLignesTVA.clear();
  // Coffret shares out only the gift box part and leaves the other amounts to the groups' own
  // figures. Tous shares every amount of the item, for items whose groups are used only as
  // proportions.
  constexpr int32_t Coffret = 1 << mpCoffret, Tous = (1 << NombreMontantsProduit) - 1;
  for (const TPosteFacture& P : Postes.Postes) {
    switch (P.Sorte) {
      case spHebergement: {
        const auto& S = *static_cast<const TSejour*>(P.Source);
        AjouterGroupes(Base, *V, Postes, P, kpSejour, S.Id, S.NomHebergement(), false, Coffret);
        break;
      }
      case spForfait: {
        const auto& R = *static_cast<const TRelationSejourForfait*>(P.Source);
        AjouterGroupes(Base, *V, Postes, P, kpSejour, R.IdSejour(), R.Forfait() ? R.Forfait()->Nom : std::string(),
                       false, Coffret);
        break;
      }
      case spLitSupp:
        // Without a group there is no row to share the extra beds' figures.
        if (P.Nombre > 0) {
          const auto& S = *static_cast<const TSejour*>(P.Source);
          AjouterGroupes(Base, *V, Postes, P, kpLitSupp, S.Id, "Lit supp. " + S.NomHebergement(), false, Tous);
        }
        break;
      case spCompteur: AjouterReleve(Base, P); break;
      case spRepas:
      case spSupplement:
      case spPrestation: {
        const auto& R = *static_cast<const TRelationFactureRessource*>(P.Source);
        // The three kinds share one source type and differ by genre. A plain service is given item
        // Id 0.
        const uint8_t Genre = P.Sorte == spRepas ? kpRepas : P.Sorte == spSupplement ? kpSupplement : kpPrestation;
        AjouterGroupes(Base, *V, Postes, P, Genre, Genre == kpPrestation ? 0 : R.IdArticle(), NomElement(R.Element()),
                       true, Coffret);
        break;
      }
      case spSupplementEx: {
        const auto& X = *static_cast<const TSupplementEx*>(P.Source);
        AjouterGroupes(Base, *V, Postes, P, kpSupplementEx, X.Id, X.Nom, false, Tous);
        break;
      }
      default: break;
    }
  }
  AjusterTVA(F);
  // After AjusterTVA, as the tax rows take no part in sharing the VAT. The list of rows is emptied
  // for each invoice so that two sales never add into one row.
  if (AvecTaxes) {
    FTaxes.clear();
    std::vector<TKOVAArticle*> Taxes;
    F.PourChaqueTaxeSejour(&Taxes, AjouterArticleListe);
    for (TKOVAArticle* a : Taxes)
      if (const auto* T = dynamic_cast<const TSupplementTaxe*>(a); T && T->Facturee()) AjouterTaxe(Base, *T);
  }
}

void TTableAffProduit::Remplir(TKOVABase& Base) {
  AvecPartenaires = Base.AvecPartenaires != 0;
  ReleveTVA = Base.ReleveTVA != 0;
  AvecCoffrets = Base.AvecCoffrets != 0;
  TotalBrut = TotalCoffret = TotalRemise = TotalFacture = TotalTVA = TotalHT = 0;
  // The rows of the last fill go back to the reserve before new ones are drawn from it.
  Reserve.Reprendre(*this);
  TTableVente& Ventes = *Base.TableVente;
  TPatienceGuard Patience(CP("Traitement en cours"), Ventes.CompterEntreDates(Base.DebutPeriode, Base.FinPeriode));
  std::vector<TKOVAArticle*> Liste;
  Ventes.PourChaqueEntreDates(Base.DebutPeriode, Base.FinPeriode, &Liste, AjouterArticleListe);
  // The rows appended, then keyed and sorted once.
  DebutChargement();
  for (TKOVAArticle* a : Liste) {
    const auto* V = static_cast<const TVente*>(a);
    if (V->Visible)
      if (const TFacture* F = V->Facture()) AjouterLignesFacture(Base, *F);
    // Advanced for skipped sales too, since the gauge was sized on every sale of the period.
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  }
  CalculerCles();
  FinChargement();
  // The second gauge is for Regrouper, which advances it once per row.
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (Regroupement) Regrouper();
}

void TTableAffProduit::SetColonneTri(int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  TPatienceGuard Patience(CP("Traitement en cours"), Nombre());
  // Before the keys are worked out: a subtotal has blank fields, which would be ranked among the
  // real values.
  SupprimerRegroupements();
  // Every row keyed on the ranks of the column's levels, then the display
  // index sorted once on them: the order of a fill in that column (the rows
  // keep the Ids of their fill), without reading the invoices again. The
  // order by sale, genre and item does not change.
  Tri(0)->TrierSelon(CalculerCles());
  if (Regroupement) Regrouper();
}

// Sets the key of each row and returns the same keys in the order of Articles, not in the sorted
// order. The texts are views of the rows' own strings, which must not change before the ranks are
// made.
std::vector<TCleIndex> TTableAffProduit::CalculerCles() {
  const int Interne = GetColonneTri();
  // The column's levels taken from the rows' fields, each replaced by its
  // rank among the rows' values of that level.
  const size_t n = Articles.size();
  std::vector<TCleIndex> Nombres[4];
  std::vector<std::string_view> Textes[4];
  uint8_t EstTexte = 0;
  int NombreNiveaux = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto* L = static_cast<const TAffProduit*>(Articles[i]);
    TNiveauProduit Niveaux[4];
    NombreNiveaux = L->NiveauxTri(Interne, Niveaux);
    for (int k = 0; k < NombreNiveaux; ++k) {
      // The first row decides the kind of each level for all of them and sizes the one array that
      // level needs.
      if (i == 0) {
        EstTexte |= static_cast<uint8_t>(Niveaux[k].EstTexte << k);
        if (Niveaux[k].EstTexte)
          Textes[k].resize(n);
        else
          Nombres[k].resize(n);
      }
      if (Niveaux[k].EstTexte)
        Textes[k][i] = Niveaux[k].Texte;
      else
        Nombres[k][i] = Niveaux[k].Nombre;
    }
  }
  TClesNiveaux C(n);
  for (int k = 0; k < NombreNiveaux; ++k) {
    if (EstTexte >> k & 1)
      C.AjouterTextes(Textes[k], false);
    else
      C.AjouterNombres(Nombres[k]);
    // Swapped with an empty vector to give the memory back at once, before the next level is
    // ranked.
    std::vector<TCleIndex>().swap(Nombres[k]);
    std::vector<std::string_view>().swap(Textes[k]);
  }
  std::vector<TCleIndex> Cles = C.Cles();
  for (size_t i = 0; i < n; ++i) static_cast<TAffProduit*>(Articles[i])->CleTri = Cles[i];
  C.LibererRangs();
  // The member, not the local array of the loop above, which bears the same name. Regrouper cuts
  // its subtotals' keys with it, so it must match the keys now in the rows.
  Niveaux = std::move(C);
  return Cles;
}

void TTableAffProduit::SupprimerRegroupements() {
  // In one pass over the rows and each index; the rows kept for the next
  // subtotals or fill.
  for (std::unique_ptr<TKOVAArticle>& a :
       ExtraireSi([](const TKOVAArticle* a) { return !static_cast<const TAffProduit*>(a)->EstDetail(); }))
    Reserve.Rendre(std::unique_ptr<TAffProduit>(static_cast<TAffProduit*>(a.release())));
}

// Groups only on columns 0 to 8; sorting on a quantity, a price or an amount gives a plain list.
// One walk of the display order is enough, as equal values of the first level lie side by side:
// sums build up until the next row differs, then a subtotal is made and the sums start again.
void TTableAffProduit::Regrouper() {
  const int Colonne = GetColonneTri();
  if (Colonne < 0 || Colonne > 8) return;
  const std::vector<TKOVAArticle*> Ordre = Tri(0)->Articles;
  // Two rows of one group: the same value of the column.
  auto MemeGroupe = [&](const TAffProduit& A, const TAffProduit& B) {
    switch (Colonne) {
      case 0: return A.DateVente == B.DateVente;
      case 1: return A.IdVente == B.IdVente;
      case 2: return A.NomHote == B.NomHote;
      case 3: return (A.Pointee != 0) == (B.Pointee != 0);
      case 4: return A.NomPartenaire == B.NomPartenaire;
      case 5: return A.LibellePrestation == B.LibellePrestation;
      case 6: return A.NumeroCompte == B.NumeroCompte;
      case 7: return A.LibelleCompte == B.LibelleCompte;
      default: return A.TauxTVA == B.TauxTVA;
    }
  };
  std::vector<std::unique_ptr<TAffProduit>> Nouvelles;
  // Written in each sale's subtotal (one per sale of the list).
  const std::string VenteNo = CP("Vente n°");
  int64_t Jour[NombreMontantsProduit] = {}, Mois[NombreMontantsProduit] = {};
  int64_t Quantite = 0;
  size_t Debut = 0;
  for (size_t i = 0; i < Ordre.size(); ++i) {
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
    const auto& L = *static_cast<const TAffProduit*>(Ordre[i]);
    for (int m = 0; m < NombreMontantsProduit; ++m) Jour[m] += L.Montants[m], Mois[m] += L.Montants[m];
    Quantite += L.Quantite;
    const auto* Suivante = i + 1 < Ordre.size() ? static_cast<const TAffProduit*>(Ordre[i + 1]) : nullptr;
    // Past this point L is the last row of its group. With no next row the group closes as well,
    // so the final one is not lost.
    if (Suivante && MemeGroupe(*Suivante, L)) continue;
    std::unique_ptr<TAffProduit> S = Reserve.Prendre(this, [](TAffProduit& R) { R.Effacer(); });
    S->Base = L.Base;
    S->TypeLigne = tlSousTotal;
    // Groups of a name or a partner carry no sums.
    if (Colonne != 2 && Colonne != 4)
      std::copy(std::begin(Jour), std::end(Jour), S->Montants);
    else
      S->SansSommes = 1;
    // Quantities are summed only when grouping by service, account or VAT rate.
    if (Colonne >= 5) S->Quantite = Quantite;
    // Just before the first row of its group: its key's first level (the
    // month and the day by date), the others left empty.
    S->CleTri = Niveaux.Debut(static_cast<const TAffProduit*>(Ordre[Debut])->CleTri, Colonne == 0 ? 2 : 1);
    switch (Colonne) {
      case 0:
        S->DateVente = L.DateVente;
        S->Libelle = " " + DateCourte(L.DateVente);
        break;
      case 1:
        // The sale's data as its rows have it (SetVente when they were
        // made), while the sale is there.
        if (L.Vente()) {
          S->IdVente = L.IdVente, S->DateVente = L.DateVente, S->NumeroVente = L.NumeroVente;
          S->NumeroVenteTexte = L.NumeroVenteTexte, S->NomHote = L.NomHote;
          S->Soldee = L.Soldee, S->Pointee = L.Pointee;
        }
        // Written from the row's own copy, so the heading stays readable even when the sale is no
        // longer found.
        S->Libelle.assign(VenteNo).append(L.NumeroVenteTexte).append(" ").append(L.NomHote);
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
    // A month closes with its last day. For 30 January, 30 January and 2 February, the second row
    // ends both the day and January, and the third ends its day and February. The month's heading
    // is made after its days but its shorter key puts it above them.
    if (Colonne == 0 && (!Suivante || DebutMois(Suivante->DateVente) != DebutMois(L.DateVente))) {
      std::unique_ptr<TAffProduit> M = Reserve.Prendre(this, [](TAffProduit& R) { R.Effacer(); });
      M->Base = L.Base;
      M->TypeLigne = tlMois;
      M->DateVente = DebutMois(L.DateVente);
      // Before the month's first day.
      M->CleTri = Niveaux.Debut(L.CleTri, 1);
      M->Libelle = TexteMoisAnnee(M->DateVente);
      std::copy(std::begin(Mois), std::end(Mois), M->Montants);
      Nouvelles.push_back(std::move(M));
      std::fill(std::begin(Mois), std::end(Mois), 0);
    }
  }
  // Appended, then each index takes them in as adding them one by one
  // places them (each before its equals), in one pass.
  DebutChargement();
  for (auto& S : Nouvelles) {
    // Read before the row is moved. A heading without a sale Id, such as a month's, is never
    // selected.
    const bool Choisie = S->IdVente && S->Base && S->Base->TableVente->EstSelectionne(S->IdVente);
    if (TAffProduit* Garde = Ajouter(true, std::move(S)); Garde && Choisie) Selectionner(Garde->Id);
  }
  FinChargementAjouts();
}

void TTableAffProduit::SynchroniserSelection(TKOVABase& Base) {
  ViderSelection();
  for (TKOVAArticle* a : Articles) {
    const auto* L = static_cast<const TAffProduit*>(a);
    // Detail rows only: the selection follows the sales, and one sale may select several rows.
    if (L->EstDetail() && Base.TableVente->EstSelectionne(L->IdVente)) Selectionner(L->Id);
  }
}

int TTableAffProduit::NombreVentesSelectionnees() const {
  std::vector<int32_t> Vus;
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (const TAffProduit* L = LigneSelectionnee(i); L && L->IdVente) Vus.push_back(L->IdVente);
  // Sorted first because unique only drops neighbours: rows of sales 7, 3, 7 become 3, 7, 7 and
  // count as 2 sales. Rows without a sale were left out above.
  std::sort(Vus.begin(), Vus.end());
  return static_cast<int>(std::unique(Vus.begin(), Vus.end()) - Vus.begin());
}

// The sort column chooses what the graph adds up: partner (also for the gift box column), service
// or account; with the others, the invoiced amounts go by day and by month.
uint8_t AjouterProduitsPourStat(const TTableAffProduit& Table, TTableGraphe& Graphe) {
  const int Colonne = Table.GetColonneTri();
  const bool ParPartenaire = Colonne == 4 || Colonne == 12, ParPrestation = Colonne == 5,
             ParCompte = Colonne == 6 || Colonne == 7;
  Graphe.EnCentimes = true;
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffProduit* L = Table.Ligne(i);
    // Subtotals are skipped, or their amounts would be counted twice.
    if (!L || !L->EstDetail()) continue;
    const int64_t Montant = L->Montants[mpFacture];
    if (ParPartenaire)
      CumulerParLibelle(Graphe.SerieLibellee, L->NomPartenaire.empty() ? std::string("Sans partenaire") : L->NomPartenaire,
                        0, Montant);
    else if (ParPrestation)
      CumulerParLibelle(Graphe.SerieLibellee, L->LibellePrestation, 0, Montant);
    else if (ParCompte)
      CumulerParLibelle(Graphe.SerieLibellee, L->LibelleCompte, 0, Montant);
    else {
      CumulerParCle(Graphe.SerieDatee, DateCourte(L->DateVente), L->DateVente, Montant);
      CumulerParCle(Graphe.SerieLibellee, LibelleMois(L->DateVente), DebutMois(L->DateVente), Montant);
    }
  }
  // Series by label have no dates, so only two kinds of graph are offered for them.
  if (ParPartenaire || ParPrestation || ParCompte) return uint8_t((1 << ggSecteur) | (1 << ggHisto));
  return MasqueTousGraphes;
}

/*
 * Builds the rows of the billing page from an invoice, adds up their totals and tells which
 * buttons a row allows. Remplir empties the table, lets a TRemplissage walk through the invoice's
 * articles, computes the totals and then selects again the row that was selected before. Rows hold
 * copies of the amounts, so a change in the model shows only after another Remplir. A row points
 * back to its article through its kind and IdArticle together, since the same Id can occur under
 * several kinds.
 */
#include "sales/facturation/AffFacturation.h"

#include <algorithm>
#include <map>
#include <memory>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementTaxe.h"
#include "model/Vente.h"

// --- TAffFacturation -------------------------------------------------------------------------

bool TAffFacturation::RemisePossible() const { return Facturee && TauxPartenaire < 0 && !GenreSansRemise(Genre); }

std::string TAffFacturation::NomForfait() const {
  // A row without invoice, such as the probe built in Chercher, has no package name.
  const TKOVABase* b = Facture ? Facture->BaseFacture() : nullptr;
  if (!b) return std::string();
  if (Genre == GenreForfait) {
    const TRelationSejourForfait* r = b->TableRelationSejourForfait->RelationParId(IdArticle);
    const TForfaitSejour* f = r ? r->Forfait() : nullptr;
    return f ? f->Nom : std::string();
  }
  if (Genre == GenrePrestation) {
    // The cast gives null for a missing line as well as for one of another type, and both end in
    // an empty name.
    const auto* l = dynamic_cast<const TRelationFacturePrestation*>(
        b->TableRelationFacturePrestation->TrouverLigne(Facture->Id, IdArticle));
    const TForfaitPrestation* f = l ? l->Forfait() : nullptr;
    return f ? f->Nom : std::string();
  }
  return std::string();
}

// --- TTableAffFacturation --------------------------------------------------------------------

namespace {

// Compares instead of subtracting, so that distant values cannot overflow and reverse the order.
int Comparer(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

const TAffFacturation* Aff(const TKOVAArticle* A) { return static_cast<const TAffFacturation*>(A); }

// The first five characters of the short date: day and month.
std::string JourMois(TJour J) { return DateCourte(J).substr(0, 5); }

// The end shown is the departure day, one day after the last night: nights from the 3rd to the 5th
// read as the 3rd to the 6th.
std::string LibelleSejour(const TSejour& S) {
  return S.NomHebergement() + " du " + JourMois(S.PremiereNuit()) + " au " + JourMois(S.DerniereNuit() + 1);
}

std::string Couper(const std::string& Texte) { return Texte.substr(0, TAffFacturation::LongueurLibelle); }

// Fills the table for one invoice. The model's walks take plain callbacks that capture nothing, so
// this object travels as the last pointer and is cast back inside. Each callback returns false to
// let the walk continue to the next article.
class TRemplissage {
public:
  // Dereferences the invoice's base at once, so the caller must have checked that it is not null,
  // as Remplir does.
  TRemplissage(TTableAffFacturation& T, TFacture& F) : Table(T), Facture(F), Base(*F.BaseFacture()) {}

  void Executer() {
    Facture.PourChaqueSejour(this, [](void*, TKOVAArticle* A, void* P) {
      static_cast<TRemplissage*>(P)->Sejour(*static_cast<TSejour*>(A));
      return false;
    });
    Lignes(GenreSupplement);
    Lignes(GenreRepas);
    Facture.PourChaqueSupplementEx(this, [](void*, TKOVAArticle* A, void* P) {
      static_cast<TRemplissage*>(P)->SupplementEx(*static_cast<TSupplementEx*>(A));
      return false;
    });
    Lignes(GenrePrestation);
    Facture.PourChaqueTaxeSejour(this, [](void*, TKOVAArticle* A, void* P) {
      static_cast<TRemplissage*>(P)->Taxe(*static_cast<TSupplementTaxe*>(A));
      return false;
    });
    // Meter readings hang on the stays, hence this second walk with another one inside. The inner
    // lambda cannot capture R either, so R is passed on as its pointer.
    Facture.PourChaqueSejour(this, [](void*, TKOVAArticle* A, void* P) {
      auto* R = static_cast<TRemplissage*>(P);
      static_cast<TSejour*>(A)->PourChaqueCompteur(R, [](void*, TKOVAArticle* C, void* P) {
        static_cast<TRemplissage*>(P)->Releve(*static_cast<TSupplementCompteur*>(C));
        return false;
      });
      return false;
    });
  }

private:
  TTableAffFacturation& Table;
  TFacture& Facture;
  const TKOVABase& Base;
  // The row already made for each tax during this filling. The pointers stay valid because the
  // rows are allocated one by one and none is removed while filling.
  std::map<const TTaxeSejour*, TAffFacturation*> Taxes;

  // The kind, Id and label are set before the row is added because the table's indexes sort on
  // them. The result can be null, so callers test it before writing the amounts.
  TAffFacturation* Nouvelle(uint8_t Genre, int32_t Id, std::string Libelle) {
    auto L = std::make_unique<TAffFacturation>(&Table);
    L->Facture = &Facture;
    L->Genre = Genre;
    L->IdArticle = Id;
    L->Libelle = Couper(std::move(Libelle));
    return Table.Ajouter(true, std::move(L));
  }

  void Sejour(const TSejour& S) {
    // A stay sold in packages gives one row per package relation and then returns, so it shows
    // neither a nights row nor an extra beds row.
    if (S.EstDansForfait()) {
      const TSejour* s = &S;
      // The callback has a single pointer for its context, and it needs both the filler and the
      // stay.
      struct TC {
        TRemplissage* R;
        const TSejour* S;
      } c{this, s};
      Base.TableRelationSejourForfait->PourChaqueDeSejour(S.Id, &c, [](void*, TKOVAArticle* A, void* P) {
        auto* c = static_cast<TC*>(P);
        c->R->Forfait(*c->S, *static_cast<TRelationSejourForfait*>(A));
        return false;
      });
      return;
    }
    if (TAffFacturation* L = Nouvelle(GenreHebergement, S.Id, LibelleSejour(S))) {
      L->Facturee = S.HebergementFacture() ? 1 : 0;
      L->Quantite = S.NbNuits();
      L->MontantBrut = S.MontantHebergement();
      L->MontantRemise = S.MontantRemiseHebergement();
      L->TauxRemise = S.TauxRemiseHebergement();
      L->MontantRegle = S.RegleHebergement();
      L->TauxPartenaire = S.TauxPartenaireHebergement();
      L->Remise = S.RemiseHebergement();
      L->PartPartenaire = S.PartPartenaireHebergement();
      L->MontantDu = S.DuHebergement();
      L->NetPartenaire = S.NetPartenaireHebergement();
    }
    if (S.NbLitsSupp() <= 0) return;
    if (TAffFacturation* L = Nouvelle(GenreLitSupp, S.Id, S.NomHebergement() + " (lits supp.)")) {
      L->Facturee = S.LitSuppFacture() ? 1 : 0;
      L->Quantite = S.NbLitsSupp();
      L->MontantBrut = S.MontantLitSupp();
      L->MontantRemise = S.MontantRemiseLitSupp();
      L->TauxRemise = S.TauxRemiseLitSupp();
      L->MontantRegle = S.RegleLitSupp();
      L->TauxPartenaire = S.TauxPartenaireLitSupp();
      L->Remise = S.RemiseLitSupp();
      L->PartPartenaire = S.PartPartenaireLitSupp();
      L->MontantDu = S.DuLitSupp();
      L->NetPartenaire = S.NetPartenaireLitSupp();
    }
  }

  void Forfait(const TSejour& S, const TRelationSejourForfait& R) {
    TAffFacturation* L = Nouvelle(GenreForfait, R.Id, LibelleSejour(S));
    if (!L) return;
    // No billed state is read for a package: its row is marked billed by its mere presence.
    L->Facturee = 1;
    L->Quantite = R.Quantite();
    L->MontantBrut = R.MontantBrut();
    L->MontantRemise = R.MontantRemise();
    L->TauxRemise = R.TauxRemise();
    L->MontantRegle = R.Regle();
    L->TauxPartenaire = R.TauxPartenaire();
    L->Remise = R.Remise();
    L->PartPartenaire = R.PartPartenaire();
    L->MontantDu = R.Du();
    L->NetPartenaire = R.NetPartenaire();
  }

  void Lignes(uint8_t Genre) {
    auto Ajouter = [](void* C, TKOVAArticle* A, void* P) {
      static_cast<TRemplissage*>(P)->Ligne(*static_cast<uint8_t*>(C), *static_cast<TRelationFactureRessource*>(A));
      return false;
    };
    // The walk hands this address to the callback as its first pointer. A local is enough, since
    // it outlives the walk.
    uint8_t g = Genre;
    if (Genre == GenreRepas) Facture.PourChaqueLigneRepas(this, Ajouter, &g);
    if (Genre == GenreSupplement) Facture.PourChaqueLigneSupplement(this, Ajouter, &g);
    if (Genre == GenrePrestation) Facture.PourChaqueLignePrestation(this, Ajouter, &g);
  }

  void Ligne(uint8_t Genre, const TRelationFactureRessource& R) {
    // When the item is missing or is not a resource, the row is still made with an empty name, so
    // its amounts stay in the totals.
    const auto* Element = dynamic_cast<const TRessource*>(R.Element());
    TAffFacturation* L = Nouvelle(Genre, R.IdArticle(), Element ? Element->Nom : std::string());
    if (!L) return;
    L->Facturee = R.Actif() ? 1 : 0;
    L->Quantite = R.Quantite();
    L->MontantBrut = R.MontantBrut();
    L->MontantRemise = R.MontantRemise();
    L->TauxRemise = R.TauxRemiseSaisi();
    L->Remise = R.Remise();
    L->MontantDu = R.MontantNet();
    L->MontantRegle = R.Regle();
    L->TauxPartenaire = R.TauxPartenaire();
    L->PartPartenaire = R.PartPartenaire();
    L->NetPartenaire = R.NetPartenaire();
  }

  void SupplementEx(const TSupplementEx& S) {
    TAffFacturation* L = Nouvelle(GenreSupplementEx, S.Id, S.Nom);
    if (!L) return;
    L->Facturee = 1;
    L->Quantite = S.Quantite();
    // One unit's price times the quantity, as on the invoice.
    L->MontantBrut = BornerMontant(int64_t{S.MontantTTC()} * S.Quantite());
    // No discount, gift-box part or partner share is read for this kind, so the amount due is the
    // gross.
    L->MontantDu = L->MontantBrut;
  }

  // One row per tax: a second line of the same tax adds its persons and
  // its amount.
  void Taxe(const TSupplementTaxe& T) {
    const TTaxeSejour* Cle = T.Taxe();
    auto [It, Nouveau] = Taxes.try_emplace(Cle, nullptr);
    // The label and the billed state come from the first line of a tax; later lines only add to
    // the figures.
    if (Nouveau) {
      It->second = Nouvelle(GenreTaxe, T.IdTaxe(), T.Libelle());
      if (It->second) It->second->Facturee = T.Facturee() ? 1 : 0;
    }
    TAffFacturation* L = It->second;
    // A row that could not be added stays null in the map, so later lines of the same tax are
    // skipped as well.
    if (!L) return;
    // Two lines of one tax, 2 persons for 300 and 1 person for 150, end as one row with quantity 3
    // and gross 450. The sums are made in 64 bits before BornerMontant.
    L->Quantite = BornerMontant(int64_t{L->Quantite} + T.Personnes());
    const int32_t Montant = T.Montant();
    L->MontantBrut = BornerMontant(int64_t{L->MontantBrut} + Montant);
    L->MontantDu = L->MontantBrut;
  }

  void Releve(const TSupplementCompteur& R) {
    const TCompteur* C = R.Compteur();
    // The row takes the reading's Id but the meter's name, so two readings of one meter give two
    // rows with the same label.
    TAffFacturation* L = Nouvelle(GenreCompteur, R.Id, C ? C->Nom : std::string());
    if (!L) return;
    L->Facturee = R.Actif() ? 1 : 0;
    L->Quantite = R.Consommation();
    L->MontantBrut = R.MontantTTC();
    L->MontantDu = L->MontantBrut;
  }
};

}  // namespace

TTableAffFacturation::TTableAffFacturation() : TTableArticle(nullptr, true) {
  // The display order: by kind, then by label without regard to case. The two indexes are
  // addressed by position constants, so their order of creation must not change.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const int c = Comparer(Aff(A)->Genre, Aff(B)->Genre);
                 if (c) return c;
                 const std::string a = MajusculesAZ(Aff(A)->Libelle), b = MajusculesAZ(Aff(B)->Libelle);
                 return a < b ? -1 : (a > b ? 1 : 0);
               }});
  // The search order used by Chercher. The billed state comes last, so rows of the same kind and
  // Id stand next to each other.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TAffFacturation *a = Aff(A), *b = Aff(B);
                 if (int c = Comparer(a->Genre, b->Genre)) return c;
                 if (int c = Comparer(a->IdArticle, b->IdArticle)) return c;
                 return Comparer(a->Facturee, b->Facturee);
               }});
  IndexCourant = IndexAffichage;
}

void TTableAffFacturation::Remplir(TFacture* AFacture) {
  // The kind and Id are copied before Vider, because the selected row disappears with the old
  // content. They identify the article, whereas a row's own Id belongs to one filling only. If the
  // article has left the invoice, nothing is selected again.
  const TAffFacturation* Avant = LigneSelectionnee();
  const bool AvecSelection = Avant != nullptr;
  const uint8_t Genre = Avant ? Avant->Genre : 0;
  const int32_t IdArticle = Avant ? Avant->IdArticle : 0;
  Vider();
  // Set before the totals, which read the invoice's base. A null invoice gives an empty table and
  // totals of zero.
  Facture = AFacture;
  if (Facture && Facture->BaseFacture()) TRemplissage(*this, *Facture).Executer();
  CalculerTotaux();
  if (AvecSelection)
    if (const TAffFacturation* L = Chercher(Genre, IdArticle)) SelectionnerSeul(L->Id);
}

void TTableAffFacturation::CalculerTotaux() {
  int64_t Brut = 0, Part = 0, Net = 0, Regle = 0, Fixe = 0, Taux = 0, Remises = 0, Du = 0;
  const TKOVABase* b = Facture ? Facture->BaseFacture() : nullptr;
  const bool TaxeApart = b && b->TaxeSejourSeparee;
  for (int i = 0; i < Nombre(); ++i) {
    const TAffFacturation* L = Ligne(i);
    Brut += L->MontantBrut;
    Part += L->PartPartenaire;
    Net += L->NetPartenaire;
    Regle += L->MontantRegle;
    Fixe += L->MontantRemise;
    // The rate applies to the gross less the partner's net: gross 10000, partner net 1000 and rate
    // 1000 (10,00 %) give 9000 * 1000 / 10000 = 900. Rounding is done row by row, so the total is
    // a sum of rounded amounts.
    Taux += DiviserArrondi((int64_t{L->MontantBrut} - L->NetPartenaire) * L->TauxRemise, 10000);
    Remises += L->Remise;
    // When the base keeps the stay tax separate, its rows are left out of the amount due but still
    // count in the gross total.
    if (!(TaxeApart && L->Genre == GenreTaxe)) Du += L->MontantDu;
  }
  TotalBrut = BornerMontant(Brut);
  TotalPartPartenaire = BornerMontant(Part);
  TotalNetPartenaire = BornerMontant(Net);
  TotalRegle = BornerMontant(Regle);
  TotalMontantRemise = BornerMontant(Fixe);
  TotalTauxRemise = BornerMontant(Taux);
  TotalRemise = BornerMontant(Remises);
  TotalDu = BornerMontant(Du);
}

TAffFacturation* TTableAffFacturation::Chercher(uint8_t Genre, int32_t IdArticle) const {
  TAffFacturation Sonde;
  Sonde.Genre = Genre;
  Sonde.IdArticle = IdArticle;
  const TObjetTri& Index = *Tri(IndexRecherche);
  // Billed or not: the first row of that kind and Id.
  for (uint8_t Facturee : {uint8_t{0}, uint8_t{1}}) {
    Sonde.Facturee = Facturee;
    // The position found may belong to a neighbouring row or lie past the end, hence the bounds
    // test and the comparison of kind and Id below.
    const int p = Index.ChercherPositionForcee(&Sonde);
    if (p >= 0 && p < static_cast<int>(Index.Articles.size())) {
      auto* L = static_cast<TAffFacturation*>(Index.Articles[size_t(p)]);
      if (L->Genre == Genre && L->IdArticle == IdArticle) return L;
    }
  }
  return nullptr;
}

// Tells which buttons suit the row's kind and the sale. Whether the row is billed or already has a
// partner rate is not looked at here: the actions test that on the click and show their message.
TEtatBoutonsFacturation EtatBoutonsFacturation(const TVente* Vente, const TAffFacturation* Ligne) {
  TEtatBoutonsFacturation E;
  if (!Vente || !Ligne || Vente->Verrouillee) return E;
  const uint8_t p = Ligne->Genre;
  E.Remise = !GenreSansRemise(p);
  E.Coffret = Vente->AvecCoffret() && !GenreSansRemise(p);
  E.Forfait = p == GenreHebergement || p == GenreForfait || p == GenrePrestation;
  E.Partenaire = Vente->AvecPartenaire() && !GenreSansRemise(p);
  E.SupplementEx = p == GenreSupplementEx;
  return E;
}

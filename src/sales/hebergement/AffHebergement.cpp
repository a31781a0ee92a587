/*
 * Crosses the base's units with its seasons into one flat list of rows, and answers what a grid
 * shows or does at a given cell. Remplir copies tariff flags, prices and Ids at the rate date into
 * the rows; after that, position arithmetic does the work: a row number gives the unit's block and
 * the season, a column number the kind and the person level. Rows find their unit and tariffs by
 * Id through the owning table's Base, which must be set before they are added. Commands start from
 * the first selected cell. Numbered unit series and the picker's rows follow at the end.
 */
#include "sales/hebergement/AffHebergement.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"

namespace {

const TAffHebergement& LigneAffHebergement(const TKOVAArticle* A) { return *static_cast<const TAffHebergement*>(A); }

// A null unit or season counts as an empty name, so a row without one still compares and sorts
// ahead of the named ones.
std::string_view NomAffHebergement(const TRessource* R) { return R ? std::string_view(R->Nom) : std::string_view(); }
std::string_view NomSaisonAffHebergement(const TSaison* S) { return S ? std::string_view(S->Nom) : std::string_view(); }

// Unit name without regard to case, then season name, then Id: the rows of
// a unit stay together in the order of the units' name index.
int ComparerNomAffHebergement(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TAffHebergement& a = LigneAffHebergement(A);
  const TAffHebergement& b = LigneAffHebergement(B);
  const THebergement* ha = a.Hebergement();
  const THebergement* hb = b.Hebergement();
  if (int c = ComparerSansCasse(NomAffHebergement(ha), NomAffHebergement(hb))) return c;
  // Keeps blocks whole when two units' names differ only by case: "Gite" and "GITE" compare equal
  // above, and without this test their rows would interleave by season, breaking the arithmetic
  // that takes S consecutive rows as one unit.
  if (a.IdHebergement != b.IdHebergement) return a.IdHebergement < b.IdHebergement ? -1 : 1;
  if (int c = ComparerSansCasse(NomSaisonAffHebergement(a.Saison), NomSaisonAffHebergement(b.Saison))) return c;
  return a.Id < b.Id ? -1 : a.Id > b.Id ? 1 : 0;
}

int ComparerNomSelectionHebergement(const TKOVAArticle* A, const TKOVAArticle* B) {
  const THebergement* ha = static_cast<const TSelectionHebergement*>(A)->Hebergement();
  const THebergement* hb = static_cast<const TSelectionHebergement*>(B)->Hebergement();
  const int c = NomAffHebergement(ha).compare(NomAffHebergement(hb));
  if (c) return c < 0 ? -1 : 1;
  return A->Id < B->Id ? -1 : A->Id > B->Id ? 1 : 0;
}

}  // namespace

// --- TAffHebergement -----------------------------------------------------------------------------

const TTableAffHebergement* TAffHebergement::TableAff() const { return dynamic_cast<const TTableAffHebergement*>(Owner); }

THebergement* TAffHebergement::Hebergement() const {
  const TTableAffHebergement* t = TableAff();
  // Looked up by Id at each call, since the row keeps no pointer to its unit; a row whose owner is
  // not this kind of table, or has no base, gives nullptr.
  return t && t->Base ? t->Base->TableHebergement->ChercherParId(IdHebergement) : nullptr;
}

TTarifCompose* TAffHebergement::TarifLitSupp() const {
  const TTableAffHebergement* t = TableAff();
  // The row stores no Id for this tariff, so it is searched again by date and unit, with 0 for the
  // season and the level, as in Remplir.
  return t && t->Base ? t->Base->TableTarifLitSupp->TarifDuJour(t->DateTarif, IdHebergement, 0, 0) : nullptr;
}

TTarifCompose* TAffHebergement::Tarif(int Niveau) const {
  const TTableAffHebergement* t = TableAff();
  // The -1 that IndexNiveau gives for a column without level ends here as nullptr, so callers pass
  // it on unchecked. A stored Id of 0 means that no tariff was found when the row was filled.
  if (!t || !t->Base || Niveau < 0 || Niveau >= IdTarifs.Nombre() || IdTarifs.Element(Niveau) <= 0) return nullptr;
  return t->Base->TableTarifHebergement->ChercherParId(IdTarifs.Element(Niveau));
}

int32_t TAffHebergement::PrixNiveau(int Niveau) const {
  return Niveau >= 0 && Niveau < Prix.Nombre() ? Prix.Element(Niveau) : 0;
}

// --- TTableAffHebergement -------------------------------------------------------------------------

TTableAffHebergement::TTableAffHebergement() : TTableArticle(nullptr, true) {
  // The one index of the table, hence number 0, which IndexNom and Ligne rely on.
  AjouterIndex(true, {ComparerNomAffHebergement});
}

void TTableAffHebergement::Remplir(TKOVABase* ABase, TJour ADateTarif) {
  // The old selection is read before anything is emptied; with no cell selected, the name column
  // of the first row stands in for it.
  const TPointEntier Ancienne = Cellules.Nombre() > 0 ? Cellules.Element(0) : TPointEntier{1, 0};
  // Must come before Saisons is replaced, because the old row number can only be split with the
  // former table's season count. The former season table must therefore still exist here. At least
  // 1, as it serves as a divisor below.
  const int AncienS = std::max(1, NombreSaisons());
  Vider();
  Cellules.Vider();
  // Set before the first row is added: the name index compares rows through their unit, which is
  // reached by Base.
  Base = ABase;
  DateTarif = ADateTarif;
  Saisons = Base ? Base->TableSaison.get() : nullptr;
  if (!Base) return;
  const TTableTarifParPersonne& Niveaux = *Base->TableTarifParPersonne;
  const int N = Niveaux.Nombre();
  std::vector<int32_t> IdNiveaux;
  // The level Ids are gathered once, in persons order, so that position k means the same level in
  // the three lists of each row and in the columns.
  for (int k = 0; k < N; ++k) IdNiveaux.push_back(Niveaux.NiveauSelonIndex(k)->Id);
  for (const TKOVAArticle* h : Base->TableHebergement->Articles) {
    // Searched once per unit, as the extra bed depends on neither season nor level; each season's
    // row gets the same copy.
    const TTarifCompose* LitSupp = Base->TableTarifLitSupp->TarifDuJour(DateTarif, h->Id, 0, 0);
    for (const TKOVAArticle* s : Saisons->Articles) {
      auto L = std::make_unique<TAffHebergement>(this);
      L->IdHebergement = h->Id;
      L->Saison = static_cast<const TSaison*>(s);
      if (LitSupp) {
        L->LitSuppActif = LitSupp->Actif();
        L->PrixLitSupp = LitSupp->Montant();
      }
      // All three lists get N entries, zeros included, so a level without tariff keeps its place
      // and the later levels do not shift.
      L->Actifs.assign(static_cast<size_t>(N), 0);
      L->Prix.FixerNombre(N);
      L->IdTarifs.FixerNombre(N);
      for (int k = 0; k < N; ++k) {
        const TTarifCompose* t = Base->TableTarifHebergement->TarifDuJour(DateTarif, h->Id, s->Id, IdNiveaux[size_t(k)]);
        if (!t) continue;
        L->IdTarifs.FixerElement(k, t->Id);
        L->Prix.FixerElement(k, t->Montant());
        L->Actifs[size_t(k)] = t->Actif();
      }
      Ajouter(true, std::move(L));
    }
  }
  // The selection back on the base's selected unit.
  const THebergement* Choisi = Base->TableHebergement->HebergementSelectionne(0);
  const int S = NombreSaisons();
  if (!Choisi || S == 0) return;
  // The unit's position p in the base's name index is also its block number here, since both
  // follow the unit names and each unit has exactly S rows: its block starts at p * S.
  const int p = Base->TableHebergement->PositionDansIndex(Choisi);
  if (p < 0) return;
  // The new base may have fewer levels or no season column, so a column that no longer exists
  // falls back to the name column.
  const int Colonne = Ancienne.X >= 0 && Ancienne.X < NombreColonnes() ? Ancienne.X : 1;
  // With 3 seasons before and now, old row 7 was the second season (7 % 3 = 1); for a unit at
  // position 4 the new row is 4 * 3 + 1 = 13. If there are fewer seasons now, the last one is
  // taken.
  if (GenreColonne(Colonne) > 5) {
    // The same cell of the unit's block: the season's place in it.
    Cellules.Ajouter(Colonne, p * S + std::min(Ancienne.Y % AncienS, S - 1));
  } else {
    for (int r = p * S; r < p * S + S; ++r) Cellules.Ajouter(Colonne, r);
  }
}

int TTableAffHebergement::NombreSaisons() const { return Saisons ? Saisons->Nombre() : 0; }

int TTableAffHebergement::NombreNiveaux() const { return Base ? Base->TableTarifParPersonne->Nombre() : 0; }

int TTableAffHebergement::NombreColonnes() const {
  const int N = NombreNiveaux();
  if (N == 0) return 3;
  // Two seasons and three levels give 5 + 1 + 6 = 12 columns.
  return 5 + (AvecColonneSaison() ? 1 : 0) + 2 * N;
}

int TTableAffHebergement::GenreColonne(int Colonne) const {
  if (Colonne <= 4) return Colonne;
  // The season column shifts the pairs by one, which swaps the parity: with it, flags are at 6, 8,
  // 10 and prices at 7, 9, 11; without it, flags are at 5, 7, 9 and prices at 6, 8, 10.
  if (AvecColonneSaison()) {
    if (Colonne == 5) return 5;
    return Colonne % 2 == 0 ? 6 : 7;
  }
  return Colonne % 2 == 1 ? 6 : 7;
}

int TTableAffHebergement::IndexNiveau(int Colonne) const {
  if (Colonne < 5) return -1;
  const int Decalage = AvecColonneSaison() ? 1 : 0;
  if (Colonne - 5 - Decalage < 0) return -1;
  // Both columns of a pair give the same level: with a season column, 6 and 7 give 0, and 8 and 9
  // give 1.
  return (Colonne - 5 - Decalage) / 2;
}

TTarifParPersonne* TTableAffHebergement::Niveau(int Colonne) const {
  const int k = IndexNiveau(Colonne);
  if (!Base || k < 0 || k >= NombreNiveaux()) return nullptr;
  return Base->TableTarifParPersonne->NiveauSelonIndex(k);
}

int TTableAffHebergement::LargeurColonne(int Colonne) const {
  switch (GenreColonne(Colonne)) {
    case 0:
    case 1:
    case 2: return LargeurColonneUnite[Colonne];
    case 3: return LargeurActifLitSupp;
    case 4: return LargeurPrixLitSupp;
    case 5: return LargeurSaison;
    case 6: return LargeurActif;
    default: return NombreNiveaux() < 3 ? 180 : 60;
  }
}

int TTableAffHebergement::PremiereLigneBloc(int Ligne) const {
  // At least 1, so that an empty table causes no division by zero. With 3 seasons, row 7 belongs
  // to the block starting at 7 - 1 = 6.
  const int S = std::max(1, NombreSaisons());
  return Ligne - Ligne % S;
}

bool TTableAffHebergement::DebutBloc(int Ligne) const { return PremiereLigneBloc(Ligne) == Ligne; }

void TTableAffHebergement::SelectionnerCellule(int Colonne, int LigneDonnee) {
  // The clicked cell goes in first, then the rest of its block, because the commands read cell 0;
  // the loop skips it so that it is not added twice.
  Cellules.Vider();
  Cellules.Ajouter(Colonne, LigneDonnee);
  const TAffHebergement* L = Ligne(LigneDonnee);
  if (Base && L) Base->TableHebergement->SelectionnerSeul(L->IdHebergement);
  const int S = NombreSaisons();
  if (Colonne >= 0 && Colonne <= 4 && S >= 2) {
    const int Debut = PremiereLigneBloc(LigneDonnee);
    for (int r = Debut; r < Debut + S; ++r)
      if (r != LigneDonnee) Cellules.Ajouter(Colonne, r);
  }
}

bool TTableAffHebergement::SelectionContientGenre(uint32_t Genres) const {
  // Each kind is tested as one bit: 144 is 16 + 128, so it matches kinds 4 and 7, the two price
  // columns.
  for (const TPointEntier& P : Cellules.Points)
    if (Genres & (1u << GenreColonne(P.X))) return true;
  return false;
}

TAffHebergement* TTableAffHebergement::LigneCellule(int I) const {
  if (I < 0 || I >= Cellules.Nombre()) return nullptr;
  return Ligne(Cellules.Element(I).Y);
}

TTarifParPersonne* TTableAffHebergement::NiveauCellule(int I) const {
  if (I < 0 || I >= Cellules.Nombre()) return nullptr;
  return Niveau(Cellules.Element(I).X);
}

TSaison* TTableAffHebergement::SaisonCellule(int I) const {
  const TAffHebergement* L = LigneCellule(I);
  return L ? const_cast<TSaison*>(L->Saison) : nullptr;
}

TTarifCompose* TTableAffHebergement::TarifSelectionne() const {
  if (Cellules.Nombre() != 1) return nullptr;
  const TAffHebergement* L = LigneCellule(0);
  // A cell outside the level columns gives level -1, and so nullptr.
  return L ? L->Tarif(IndexNiveau(Cellules.Element(0).X)) : nullptr;
}

TTarifCompose* TTableAffHebergement::TarifLitSuppSelectionne() const {
  const TAffHebergement* L = LigneCellule(0);
  return L ? L->TarifLitSupp() : nullptr;
}

TTarifCompose* TTableAffHebergement::TarifActivation() const {
  // A click on an extra-bed flag can select a whole block, so several cells are accepted here,
  // unlike in TarifSelectionne; they share one unit, and the first is enough.
  if (SelectionContientGenre(GenreActivationLitSupp)) return TarifLitSuppSelectionne();
  const TAffHebergement* L = LigneCellule(0);
  return L ? L->Tarif(IndexNiveau(Cellules.Element(0).X)) : nullptr;
}

int TTableAffHebergement::LigneCible() const {
  if (!Base) return 0;
  const THebergement* h = Base->TableHebergement->HebergementSelectionne(0);
  if (!h) return 0;
  // A unit at position 3 with 2 seasons gives 3 * 2 + 2 = 8. A unit not found in the index counts
  // as position 0.
  return std::max(0, Base->TableHebergement->PositionDansIndex(h)) * NombreSaisons() + 2;
}

std::string TTableAffHebergement::Texte(int Colonne, int LigneDonnee) const {
  const TAffHebergement* L = Ligne(LigneDonnee);
  if (!L) return {};
  switch (GenreColonne(Colonne)) {
    case 1:
      if (const THebergement* h = L->Hebergement()) return h->Nom;
      return {};
    case 2:
      if (const THebergement* h = L->Hebergement()) return h->NomGenre();
      return {};
    case 4: return L->LitSuppActif ? FormaterMontant(L->PrixLitSupp) : "-";
    case 5: return L->Saison ? L->Saison->Nom : std::string();
    case 7: {
      const int k = IndexNiveau(Colonne);
      // The Id is tested as well as the flag, so a missing tariff shows a dash and not a price of
      // zero.
      if (k < 0 || k >= L->IdTarifs.Nombre() || L->IdTarifs.Element(k) <= 0 || !L->Actifs[size_t(k)]) return "-";
      return FormaterMontant(L->Prix.Element(k));
    }
    default: return {};
  }
}

bool TTableAffHebergement::Actif(int Colonne, int LigneDonnee) const {
  const TAffHebergement* L = Ligne(LigneDonnee);
  if (!L) return false;
  const int g = GenreColonne(Colonne);
  if (g == 3) return L->LitSuppActif != 0;
  if (g != 6) return false;
  const int k = IndexNiveau(Colonne);
  return k >= 0 && k < static_cast<int>(L->Actifs.size()) && L->Actifs[size_t(k)] != 0;
}

bool TTableAffHebergement::AppliquerTarif(const TTableInt& Hebergements) {
  const TAffHebergement* L = LigneCellule(0);
  THebergement* Source = L ? L->Hebergement() : nullptr;
  // Nothing to copy counts as success, since false is kept for a copy that was refused.
  if (!Base || !Source) return true;
  TTableHebergement& Table = *Base->TableHebergement;
  // The copy takes the base's selected unit as its source.
  Table.SelectionnerSeul(Source->Id);
  const bool LitSupp = SelectionContientGenre(GenreCopieLitSupp);
  const TSaison* Saison = SaisonCellule(0);
  const TTarifParPersonne* NiveauSource = NiveauCellule(0);
  // The extra bed needs neither season nor level, so these are required only for an accommodation
  // tariff.
  if (!LitSupp && (!Saison || !NiveauSource)) return true;
  bool Tous = true;
  for (int32_t Id : Hebergements.Valeurs) {
    THebergement* Cible = Table.ChercherParId(Id);
    // The source may be in the list and is skipped, as is an Id that no longer matches a unit.
    if (!Cible || Cible == Source) continue;
    if (!(LitSupp ? Table.CopierTarifLitSupp(Cible, DateTarif)
                  : Table.CopierTarifHebergement(Cible, DateTarif, Saison, NiveauSource)))
      Tous = false;
  }
  return Tous;
}

// --- the series of the editor ----------------------------------------------------------------------

std::string NomPremierHebergement(const std::string& Libelle, int Nombre) {
  return Nombre > 1 ? Couper(Libelle + " 01", TRessource::LongueurNom) : Libelle;
}

bool CreerSerieHebergements(TTableHebergement& Table, THebergement& Hebergement, const std::string& Libelle,
                            int Nombre, bool NumeroterPremier) {
  const std::string Final = NumeroterPremier ? NomPremierHebergement(Libelle, Nombre) : Libelle;
  // Both names are checked before the first change, so a clash leaves the unit and the table as
  // they were.
  if (Libelle.empty() || !Table.NomDisponible(Libelle, &Hebergement) || !Table.NomDisponible(Final, &Hebergement))
    return false;
  // The copies are named after the typed name, which the unit carries
  // while they are made.
  if (Hebergement.Nom != Libelle && !Table.Renommer(&Hebergement, Libelle)) return false;
  if (Nombre > 1) Table.DupliquerHebergement(&Hebergement, Nombre);
  // Without numbering, or with a single unit, the final name is the typed one and no second
  // renaming takes place.
  return Hebergement.Nom == Final || static_cast<bool>(Table.Renommer(&Hebergement, Final));
}

// --- the unit picker ------------------------------------------------------------------------------

THebergement* TSelectionHebergement::Hebergement() const {
  const auto* t = dynamic_cast<const TTableSelectionHebergement*>(Owner);
  return t && t->Base ? t->Base->TableHebergement->ChercherParId(IdHebergement) : nullptr;
}

TTableSelectionHebergement::TTableSelectionHebergement() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {ComparerNomSelectionHebergement});
}

void TTableSelectionHebergement::Remplir(TKOVABase* ABase, const THebergement* Exclu, int32_t IdGenre) {
  Vider();
  Base = ABase;
  if (!Base) return;
  for (const TKOVAArticle* a : Base->TableHebergement->Articles) {
    const auto* h = static_cast<const THebergement*>(a);
    // The excluded unit is recognised by address, so it must be the object held by this same base.
    if (h == Exclu || (IdGenre != 0 && h->IdGenre != IdGenre)) continue;
    auto L = std::make_unique<TSelectionHebergement>(this);
    L->IdHebergement = h->Id;
    Ajouter(true, std::move(L));
  }
}

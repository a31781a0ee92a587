/*
 * Turns the stays, closures, meals and agenda events of the open base into one row of day cells
 * per unit, and lists the meals of a single day as hint text. Remplir drives the build: it resets
 * the old data, creates the rows, then lays meals, closures and event marks over them. Later steps
 * find a unit's row through a map keyed by unit Id, so the rows have to exist first. Each day is
 * stored at its offset from the first day of the range. The rows hidden by the kind filter are
 * built like the others, so changing the filter needs no new build.
 */
#include "planning/LignePlanning.h"

#include <algorithm>
#include <unordered_set>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/Evenement.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

TGenreRepasPlanning GenreRepas(const TKOVABase& Base, int32_t IdRepas) {
  const TRepas* r = IdRepas != 0 && Base.TableRepas ? Base.TableRepas->RepasParId(IdRepas) : nullptr;
  // Three cases end here as an offered meal: an Id of 0, a base without meal table, and an Id that
  // the table does not find.
  if (!r) return RepasOffert;
  return r->TypeRepas == TRepas::Enfant ? RepasEnfant : RepasAdulte;
}

// --- a row ------------------------------------------------------------------------------

int32_t TLignePlanning::Valeur(const TTableInt& Table, int Index) {
  return Index >= 0 && Index < Table.Nombre() ? Table.Element(Index) : 0;
}

int32_t TLignePlanning::CodeJour(int Index) const { return Valeur(Sejours, Index); }

TSejour* TLignePlanning::SejourDuJour(int Index) const {
  const int32_t Code = CodeJour(Index);
  if (Code <= 0) return nullptr;
  // The base is reached through the table that owns the row, and the stay is looked up at each
  // call; the row keeps only its Id. A row without owner gives nullptr.
  const TTableArticle* t = TableProprietaire();
  const TKOVABase* b = t ? KOVABaseProprietaire(t) : nullptr;
  return b ? b->TableSejour->ChercherParId(Code) : nullptr;
}

bool TLignePlanning::EstLibrePour(int Index, const TSejour& Sejour) const {
  if (Index < 0) return false;
  const int64_t Nuits = Sejour.NbNuits();
  // The sum may equal NombreJours, since the last night is at Index + Nuits - 1. In a range of 10
  // days, a stay of 3 nights fits from index 7 (cells 7, 8 and 9) but not from index 8.
  if (Nuits < 1 || Index + Nuits > NombreJours()) return false;
  for (int64_t i = Index; i < Index + Nuits; ++i) {
    const int32_t Code = Sejours.Element(static_cast<int>(i));
    // The stay's own cells count as free, so that it can be shifted by a day or two over the
    // nights it already holds.
    if (Code != CodeLibre && Code != Sejour.Id) return false;
  }
  return true;
}

int TLignePlanning::Position() const {
  const auto* t = static_cast<const TTableLignePlanning*>(TableProprietaire());
  return t ? t->Position(this, t->TriNom, false) : -1;
}

// --- the table --------------------------------------------------------------------------

namespace {

int ComparerNomLigne(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TLignePlanning*>(A);
  const auto* b = static_cast<const TLignePlanning*>(B);
  // Exactly one of the two has no unit here, and that one sorts first. When both or neither have
  // one, the names decide.
  if (!a->Hebergement != !b->Hebergement) return a->Hebergement ? 1 : -1;
  const int c = a->NomTri.compare(b->NomTri);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Fills Table[De .. A] (indexes, held to the table) with the value.
void RemplirJours(TTableInt& Table, int64_t De, int64_t A, int32_t Valeur) {
  // The offsets may lie outside the table, as a stay can begin before the range or end after it.
  // With 31 days, -3 to 2 fills cells 0 to 2, while 40 to 45 becomes 40 to 30 and is dropped by
  // the test below, before std::fill could get an inverted range.
  De = std::max<int64_t>(De, 0);
  A = std::min<int64_t>(A, Table.Nombre() - 1);
  if (De > A) return;
  std::fill(Table.Valeurs.begin() + De, Table.Valeurs.begin() + A + 1, Valeur);
}

}  // namespace

// The progress window's gauge during a build: one step per arrival and per
// meal of the range, never past its maximum, shown at each hundredth so
// that a build of thousands of steps repaints it a hundred times at most.
class TJaugePlanning {
public:
  explicit TJaugePlanning(int Maximum) : Maximum(std::max(0, Maximum)) {}
  void Avancer() {
    // This test also keeps the division below from running with a maximum of 0.
    if (Position >= Maximum) return;
    ++Position;
    // With a maximum of 250, steps 1 and 2 give 0 and repaint nothing; step 3 gives 300 / 250 = 1
    // and is shown. The product is made in 64 bits because Position x 100 can pass the 32-bit
    // range.
    const int Centieme = static_cast<int>(int64_t(Position) * 100 / Maximum);
    if (Centieme == Affiche) return;
    Affiche = Centieme;
    if (TInterfacePatience* p = FichePatience()) p->SetPosition(Position);
  }

private:
  int Maximum;
  int Position = 0;
  int Affiche = 0;
};

TTableLignePlanning::TTableLignePlanning(TComposant* AOwner, bool PossedeArticles)
    : TTableArticle(AOwner, PossedeArticles), Totaux(std::make_unique<TTotalTable>()) {
  TriNom = AjouterIndex(true, {ComparerVisibilite, ComparerNomLigne});
}

TTableLignePlanning::~TTableLignePlanning() { Vider(); }

void TTableLignePlanning::Vider() {
  // The map holds plain pointers to the rows, so it is emptied along with them; an entry left
  // behind could point to a deleted row.
  ParHebergement.clear();
  TTableArticle::Vider();
}

TKOVABase* TTableLignePlanning::BaseLignes() const { return KOVABaseProprietaire(this); }

bool TTableLignePlanning::FiltreAccepte(const THebergement* Hebergement) const {
  // Kinds are compared by Id, not by address. A row without unit passes only when there is no
  // filter.
  return !GenreFiltre || (Hebergement && Hebergement->IdGenre == GenreFiltre->Id);
}

void TTableLignePlanning::Remplir(TJour APremierJour, TJour ADernierJour) {
  PremierJour = APremierJour;
  DernierJour = ADernierJour;
  // Both ends count: days 100 to 106 make 7. A last day before the first gives 0, and the build
  // then stops after the reset.
  NombreJours = static_cast<int32_t>(std::max<int64_t>(0, int64_t(DernierJour) - PremierJour + 1));
  TKOVABase* Base = BaseLignes();
  // The gauge counts the arrivals and the meal records of the range, both
  // ends included, as the walks below go; it never passes its maximum.
  int Maximum = 0;
  if (Base && NombreJours > 0) {
    Maximum = Base->TableSejour->NombreArrivees(PremierJour, DernierJour + 1) +
              Base->TableSupplementRepas->NombreRepasJour(PremierJour, DernierJour);
  }
  TPatienceGuard Patience("Traitement en cours", Maximum);
  TJaugePlanning Jauge(Maximum);

  // The totals, the event marks and the rows are all reset before the early return, so a build
  // without base or with an empty range keeps nothing of the previous one.
  for (TTableInt* t : {&Totaux->Adultes, &Totaux->Enfants, &Totaux->Offerts}) {
    t->Vider();
    t->FixerNombre(NombreJours);
  }
  JoursRendezVous.assign(static_cast<size_t>(NombreJours), 0);
  Vider();
  if (!Base || NombreJours == 0) return;
  // The order matters: the meals need the rows and their map, and the closures must come after the
  // stays they overwrite.
  AjouterLignes(*Base, Jauge);
  AjouterRepas(*Base, Jauge);
  AjouterFermetures(*Base);
  MarquerRendezVous(*Base);
}

namespace {

// What the two callbacks below need besides the article, passed through their untyped parameter.
// It lives only for the walks of one unit, but Courantes is shared by all units of the build.
struct TContexteLigne {
  const TKOVABase* Base;
  TLignePlanning* Ligne;
  TJaugePlanning* Jauge;
  // Whether an invoice is its sale's current one, asked once per invoice.
  std::unordered_map<int32_t, bool>* Courantes;
};

bool MarquerIndisponibilite(void*, TKOVAArticle* Article, void* Param) {
  const auto* i = static_cast<const TIndisponibilite*>(Article);
  TLignePlanning* l = static_cast<TContexteLigne*>(Param)->Ligne;
  RemplirJours(l->Sejours, int64_t(i->PremierJour) - l->PremierJour, int64_t(i->DernierJour) - l->PremierJour,
               TLignePlanning::CodeIndisponible);
  return false;
}

bool MarquerSejour(void*, TKOVAArticle* Article, void* Param) {
  const auto* s = static_cast<const TSejour*>(Article);
  auto* c = static_cast<TContexteLigne*>(Param);
  TLignePlanning* l = c->Ligne;
  // The gauge steps on the first night only, to match the arrivals counted in its maximum; a stay
  // begun before the range takes no step. It comes before the invoice test, so a stay skipped
  // below still steps.
  if (s->PremiereNuit() >= l->PremierJour && s->PremiereNuit() <= l->DernierJour) c->Jauge->Avancer();
  // Only the stays of their sale's current invoice; a stay leaving on the
  // day another arrives never shares a cell with it (the departure day is
  // not a night).
  auto [Courante, Nouvelle] = c->Courantes->try_emplace(s->IdFacture(), true);
  if (Nouvelle) Courante->second = c->Base->TableFacture->EstFactureCourante(s->IdFacture());
  if (!Courante->second) return false;
  RemplirJours(l->Sejours, int64_t(s->PremiereNuit()) - l->PremierJour, int64_t(s->DerniereNuit()) - l->PremierJour,
               s->Id);
  return false;
}

}  // namespace

void TTableLignePlanning::AjouterLignes(TKOVABase& Base, TJaugePlanning& Jauge) {
  std::unordered_map<int32_t, bool> Courantes;
  // The loop walks a copy of the list, so a change to the table's own list meanwhile cannot
  // invalidate the iteration.
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Base.TableHebergement->Articles)) {
    auto* h = static_cast<THebergement*>(a);
    auto l = std::make_unique<TLignePlanning>(this);
    l->PremierJour = PremierJour;
    l->DernierJour = DernierJour;
    // The tables must have their full size before the walks below, because RemplirJours cuts each
    // range to the table's count and would write nothing into an empty one.
    for (TTableInt* t : {&l->RepasAdultes, &l->RepasEnfants, &l->RepasOfferts, &l->Sejours})
      t->FixerNombre(NombreJours);
    l->Hebergement = h;
    l->Couleur = h->Couleur;
    l->Nom = h->Nom;
    // The sort name and the visibility are the keys of the TriNom index, so both are set before
    // the row is added to the table.
    l->NomTri = MajusculesAZ(h->Nom);
    l->Visible = FiltreAccepte(h) ? 1 : 0;
    TLignePlanning* Ligne = Ajouter(true, std::move(l));
    // A row that was not added stays out of the map, and the meals of its unit are then counted
    // nowhere.
    if (!Ligne) continue;
    ParHebergement[h->Id] = Ligne;
    TContexteLigne c{&Base, Ligne, &Jauge, &Courantes};
    // Unavailability goes first: on a day that has both, the stay's Id replaces the code.
    h->PourChaqueIndisponibilite(PremierJour, DernierJour, &c, MarquerIndisponibilite);
    Base.TableSejour->PourChaqueSejourHebergement(h->Id, PremierJour, DernierJour, &c, MarquerSejour);
  }
}

void TTableLignePlanning::AjouterRepas(TKOVABase& Base, TJaugePlanning& Jauge) {
  // The stays of each invoice and the kind of each meal, looked up once per
  // build: an invoice has a record per meal and night.
  std::unordered_map<int32_t, std::vector<TKOVAArticle*>> SejoursFacture;
  std::unordered_map<int32_t, TGenreRepasPlanning> Genres;
  Base.TableSupplementRepas->PourChaqueRepasJour(PremierJour, DernierJour, [&](const TRepasJour& r) {
    Jauge.Avancer();
    // The day test also protects the index computed below, which is used on the tables without
    // another check.
    if (!r.DansFactureCourante || r.Jour < PremierJour || r.Jour > DernierJour) return false;
    auto [Sejours, Nouveau] = SejoursFacture.try_emplace(r.IdFacture);
    if (Nouveau) Base.TableSejour->PourChaqueSejourFacture(r.IdFacture, &Sejours->second, AjouterArticleListe);
    // The first stay of the line's invoice whose nights hold the day takes
    // the record; a meal on a night without stay counts nowhere.
    const TSejour* Sejour = nullptr;
    for (const TKOVAArticle* a : Sejours->second) {
      const auto* s = static_cast<const TSejour*>(a);
      if (s->PremiereNuit() <= r.Jour && r.Jour <= s->DerniereNuit()) {
        Sejour = s;
        break;
      }
    }
    TLignePlanning* l = Sejour ? LigneParIdHebergement(Sejour->IdHebergement()) : nullptr;
    if (!l) return false;
    auto [Genre, NouveauGenre] = Genres.try_emplace(r.IdRepas, RepasOffert);
    if (NouveauGenre) Genre->second = GenreRepas(Base, r.IdRepas);
    const int i = static_cast<int>(r.Jour - PremierJour);
    TTableInt* Ligne = nullptr;
    TTableInt* Total = nullptr;
    switch (Genre->second) {
      case RepasAdulte: Ligne = &l->RepasAdultes, Total = &Totaux->Adultes; break;
      case RepasEnfant: Ligne = &l->RepasEnfants, Total = &Totaux->Enfants; break;
      case RepasOffert: Ligne = &l->RepasOfferts, Total = &Totaux->Offerts; break;
    }
    // Row and total grow together, so each total stays the sum of its rows. Rows hidden by the
    // filter are included: 2 meals in a visible row and 3 in a hidden one make a total of 5.
    Ligne->FixerElement(i, Ligne->Element(i) + r.Quantite);
    Total->FixerElement(i, Total->Element(i) + r.Quantite);
    return false;
  });
}

void TTableLignePlanning::AjouterFermetures(TKOVABase& Base) {
  // A closure wins over the stays and the unavailability, in every row.
  Base.TableFermeture->PourChaqueFermeture(PremierJour, DernierJour, [&](TJour Premier, TJour Dernier) {
    for (TKOVAArticle* a : Articles) {
      auto* l = static_cast<TLignePlanning*>(a);
      // Only the cell codes change. Meals already counted on a closed day remain in the row and in
      // the totals, but the stay can no longer be found from that cell.
      RemplirJours(l->Sejours, int64_t(Premier) - PremierJour, int64_t(Dernier) - PremierJour,
                   TLignePlanning::CodeFermeture);
    }
    return false;
  });
}

void TTableLignePlanning::MarquerRendezVous(TKOVABase& Base) {
  auto Marquer = [&](TJour Jour) {
    // Days outside the range are ignored here, so the walk below can pass every occurrence without
    // testing it.
    if (Jour >= PremierJour && Jour <= DernierJour) JoursRendezVous[static_cast<size_t>(Jour - PremierJour)] = 1;
  };
  for (const TKOVAArticle* a : Base.TableEvenement->Articles) {
    const auto& e = *static_cast<const TEvenement*>(a);
    if (e.Suspendu || e.Date > DernierJour) continue;
    Marquer(e.Date);
    // With none of these seven bits set, the event has no recurrence to follow and only its own
    // date is marked.
    if ((e.Recurrence & 0x7F) == 0) continue;
    // The occurrences up to the range, then each one inside it; an answer
    // that does not move forward (0: no further occurrence) ends the walk.
    TJour Jour = e.Date;
    // Example: range 110 to 120, event on day 100, occurrences 7 days apart. The walk goes through
    // 107, which is ignored, then 114, which marks index 4, then 121, which is ignored and ends
    // the loop.
    while (Jour <= DernierJour) {
      const TJour Suivante = e.ProchaineOccurrence(Jour);
      if (Suivante <= Jour) break;
      Jour = Suivante;
      Marquer(Jour);
    }
  }
}

TLignePlanning* TTableLignePlanning::LigneSelonIndex(int Position) const {
  return static_cast<TLignePlanning*>(Article(Position, TriNom, false));
}

TLignePlanning* TTableLignePlanning::LigneParHebergement(const THebergement* Hebergement) const {
  return Hebergement ? LigneParIdHebergement(Hebergement->Id) : nullptr;
}

TLignePlanning* TTableLignePlanning::LigneParIdHebergement(int32_t IdHebergement) const {
  auto it = ParHebergement.find(IdHebergement);
  return it == ParHebergement.end() ? nullptr : it->second;
}

void TTableLignePlanning::AppliquerFiltreGenre() {
  // Visibility is the first key of TriNom, so it is changed through SetVisible and not by writing
  // the field. The loop uses a copy of the list, which a change to Articles during these calls
  // cannot disturb.
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Articles))
    a->SetVisible(FiltreAccepte(static_cast<TLignePlanning*>(a)->Hebergement));
}

bool TTableLignePlanning::SelectionVisible() const {
  const TKOVABase* b = BaseLignes();
  if (!b) return false;
  const TTableSejour& s = *b->TableSejour;
  for (int i = 0; i < s.NombreSelectionnes(); ++i) {
    const TSejour* Sejour = s.SejourSelectionne(i);
    const TLignePlanning* l = Sejour ? LigneParIdHebergement(Sejour->IdHebergement()) : nullptr;
    // Only the unit's row is tested, not the dates: a selected stay outside the range counts too
    // if its unit is shown.
    if (l && l->Visible) return true;
  }
  return false;
}

namespace {

int32_t ValeurJour(const std::vector<uint8_t>& Table, int Index) {
  return Index >= 0 && Index < static_cast<int>(Table.size()) ? Table[static_cast<size_t>(Index)] : 0;
}

int32_t ValeurJour(const TTableInt& Table, int Index) {
  return Index >= 0 && Index < Table.Nombre() ? Table.Element(Index) : 0;
}

}  // namespace

bool TTableLignePlanning::EstJourRendezVous(int Index) const { return ValeurJour(JoursRendezVous, Index) != 0; }
int32_t TTableLignePlanning::TotalAdultes(int Index) const { return ValeurJour(Totaux->Adultes, Index); }
int32_t TTableLignePlanning::TotalEnfants(int Index) const { return ValeurJour(Totaux->Enfants, Index); }
int32_t TTableLignePlanning::TotalOfferts(int Index) const { return ValeurJour(Totaux->Offerts, Index); }

void TTableLignePlanning::SelectionnerRepasDuJour(TJour Jour) {
  TKOVABase* b = BaseLignes();
  if (!b) return;
  std::vector<int32_t> Ventes;
  b->TableSupplementRepas->PourChaqueRepasJour(Jour, Jour, [&](const TRepasJour& r) {
    // A sale can have several records on the day, so each Id is kept once. The selection is
    // changed only after the walk has ended.
    if (std::find(Ventes.begin(), Ventes.end(), r.IdVente) == Ventes.end()) Ventes.push_back(r.IdVente);
    return false;
  });
  for (int32_t Id : Ventes) b->TableVente->AjouterIdALaSelection(Id);
}

// --- the meal hint ----------------------------------------------------------------------------

namespace {

int ComparerVenteRepas(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffichageRepas*>(A);
  const auto* b = static_cast<const TAffichageRepas*>(B);
  // Texte relies on this order: it starts a new line whenever the sale changes, so the rows of one
  // sale must be neighbours.
  if (a->IdVente != b->IdVente) return a->IdVente < b->IdVente ? -1 : 1;
  if (a->IdRepas != b->IdRepas) return a->IdRepas < b->IdRepas ? -1 : 1;
  return 0;
}

}  // namespace

TTableAffichageRepas::TTableAffichageRepas(TComposant* AOwner, bool PossedeArticles)
    : TTableArticle(AOwner, PossedeArticles) {
  AjouterIndex(true, {ComparerVenteRepas});
}

void TTableAffichageRepas::SetJour(TJour AJour) {
  // Asking again for the same day keeps the rows as they were built, without reading the base.
  // Jour starts at 0, so a first call with 0 does nothing either.
  if (AJour == Jour) return;
  Jour = AJour;
  Vider();
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  b->TableSupplementRepas->PourChaqueRepasJour(Jour, Jour, [&](const TRepasJour& r) {
    auto l = std::make_unique<TAffichageRepas>(this);
    l->IdRepas = r.IdRepas;
    l->Quantite = r.Quantite;
    l->IdVente = r.IdVente;
    Ajouter(true, std::move(l));
    return false;
  });
}

std::string TTableAffichageRepas::Texte() const {
  if (Nombre() == 0) return {};
  const TKOVABase* b = KOVABaseProprietaire(this);
  const std::string CRLF = "\r\n";
  std::string T = "Table d'hôtes du " + DateCourte(Jour) + " :" + CRLF;
  // The index moves only in the inner loop, whose first test is true by construction, so each turn
  // consumes at least one row. Rows of sales 5, 5 and 8 take two turns and give two lines.
  for (int i = 0; i < Nombre();) {
    const int32_t IdVente = LigneTriee(i)->IdVente;
    const TVente* v = b ? b->TableVente->VenteParId(IdVente) : nullptr;
    // The name is cut before the conversion, while one character is one byte; cutting the UTF-8
    // text at 50 bytes could split an accented letter. A sale that is not found gives an empty
    // name, and its meals are still listed.
    T += Cp1252VersUtf8(v ? v->NomHote(4).substr(0, 50) : std::string()) + " : ";
    for (; i < Nombre() && LigneTriee(i)->IdVente == IdVente; ++i) {
      const TAffichageRepas* l = LigneTriee(i);
      const TRepas* r = b && l->IdRepas != 0 ? b->TableRepas->RepasParId(l->IdRepas) : nullptr;
      // The fallback covers both an Id of 0 and a meal that the base does not find, the same cases
      // that GenreRepas counts as offered.
      T += (r ? Cp1252VersUtf8(r->Nom) : std::string("Offert")) + " x" + std::to_string(l->Quantite) + " ";
    }
    T += CRLF;
  }
  return T;
}

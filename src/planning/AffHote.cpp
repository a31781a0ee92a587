/*
 * Builds and maintains the rows of the guest list from the base's guests, sales and invoices, and
 * carries out the deletions and additions of guests. Remplir makes a row per guest, then
 * AjouterRegroupements counts the rows by first key and adds the headings. ColonneTri decides the
 * first key, the headings and their titles, so SetColonneTri redoes all three, while
 * ActualiserHote moves a single guest between headings. The selection exists twice, by row Id here
 * and by guest in TableHote; AppliquerSelection carries the first over to the second.
 */
#include "planning/AffHote.h"

#include <algorithm>
#include <unordered_map>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

constexpr TEnteteColonneHote Entetes[NombreColonnesHote] = {
    {"Code", 60}, {"Nom", 100}, {"Pays", 100}, {"Provenance", 120}, {"Société", 120}};

const TAffHote& H(const TKOVAArticle* A) { return *static_cast<const TAffHote*>(A); }

// The display index: the three keys without regard to case, then the guest
// (a grouping row, guest 0, before the guests of its keys).
int ComparerAffichage(const TKOVAArticle* A, const TKOVAArticle* B) {
  const TAffHote &a = H(A), &b = H(B);
  if (const int c = ComparerSansCasse(a.Cle1, b.Cle1)) return Signe(c);
  if (const int c = ComparerSansCasse(a.Cle2, b.Cle2)) return Signe(c);
  if (const int c = ComparerSansCasse(a.Cle3, b.Cle3)) return Signe(c);
  // Guests with the same three keys are told apart by Id, which gives them a fixed order.
  // Comparing instead of subtracting cannot overflow.
  return a.IdHote < b.IdHote ? -1 : a.IdHote > b.IdHote;
}

int ComparerHote(const TKOVAArticle* A, const TKOVAArticle* B) {
  return H(A).IdHote < H(B).IdHote ? -1 : H(A).IdHote > H(B).IdHote;
}

std::string Cle(const std::string& Texte) { return Couper(Texte, TAffHote::LongueurCle); }

// What a heading says of an empty country, origin or company.
std::string TexteVide(int Colonne) { return Colonne == chPays ? CP("Non précisé") : CP("Non précisée"); }

const std::string& NomDeColonne(const TAffHote& L, int Colonne) {
  return Colonne == chPays ? L.NomPays : Colonne == chProvenance ? L.NomProvenance : L.NomSociete;
}

}  // namespace

const TEnteteColonneHote& EnteteColonneHote(int Colonne) {
  // A column out of range takes the nearest heading: -1 gives "Code", 9 gives "Société".
  return Entetes[std::clamp(Colonne, 0, NombreColonnesHote - 1)];
}

bool EstColonneGroupee(int Colonne) { return Colonne >= chNom && Colonne <= chSociete; }

std::string TAffHote::Texte(int Colonne) const {
  switch (Colonne) {
    case chCode: return Code;
    case chNom: return NomAffiche;
    case chPays: return NomPays;
    case chProvenance: return NomProvenance;
    case chSociete: return NomSociete;
    default: return {};
  }
}

// --- the table -------------------------------------------------------------------------------------

TTableAffHote::TTableAffHote(TKOVABase* Base) : TTableArticle(Base, true), FBase(Base) {
  // The order of these two calls must match the constants IndexAffichage (0) and IndexHote (1),
  // which Tri is called with.
  AjouterIndex(true, {ComparerAffichage});
  AjouterIndex(true, {ComparerHote});
}

TAffHote* TTableAffHote::LigneHote(int32_t IdHote) const {
  TAffHote Sonde;
  Sonde.IdHote = IdHote;
  const TObjetTri* T = Tri(IndexHote);
  const int p = T->ChercherPosition(&Sonde);
  if (p < 0 || p >= int(T->Articles.size())) return nullptr;
  auto* L = static_cast<TAffHote*>(T->Articles[size_t(p)]);
  // The row at the position found is compared with the Id asked for rather than assumed to be the
  // right one. 0 is refused because it marks the grouping rows, which are no guest's.
  return L->IdHote == IdHote && IdHote != 0 ? L : nullptr;
}

TAffHote* TTableAffHote::LigneGroupe(const std::string& Cle) const {
  // With only the first key set, the probe has guest 0 and empty second and third keys, which is
  // exactly how a heading sorts. A guest with neither name nor first name has the same keys but a
  // nonzero Id, hence the EstRegroupement test on the row found.
  TAffHote Sonde;
  Sonde.Cle1 = Cle;
  const TObjetTri* T = Tri(IndexAffichage);
  const int p = T->ChercherPosition(&Sonde);
  if (p < 0 || p >= int(T->Articles.size())) return nullptr;
  auto* L = static_cast<TAffHote*>(T->Articles[size_t(p)]);
  return L->EstRegroupement() && ComparerSansCasse(L->Cle1, Cle) == 0 && L->Cle2.empty() ? L : nullptr;
}

void TTableAffHote::CalculerCles(TAffHote& L, int Colonne) {
  if (Colonne < 0 || Colonne >= NombreColonnesHote) return;
  // The second and third keys (the name and first name) are the guest's
  // whatever the column, so the guests of a group stand in alphabetical
  // order; the name's initial is that of the second key.
  switch (Colonne) {
    case chCode: L.Cle1 = Cle(MajusculesAZ(L.Code)); break;
    // Cle2 must already be filled. The texts are Windows-1252, so one byte is one whole character:
    // a Cle2 of "DURAND" gives "D", and an empty name gives an empty key.
    case chNom: L.Cle1 = MajusculesAZ(L.Cle2.substr(0, 1)); break;
    default: L.Cle1 = Cle(NomDeColonne(L, Colonne)); break;
  }
}

std::string TTableAffHote::TitreGroupe(const TAffHote& Premier, int Nombre) const {
  // Under the name column the title is the initial alone, without count or share.
  if (ColonneTri == chNom) return Premier.Cle1;
  const std::string& Nom = NomDeColonne(Premier, ColonneTri);
  std::string Titre = Nom.empty() ? TexteVide(ColonneTri) : Nom + " : ";
  // The group's share of the base's guests, with two decimals.
  const int64_t Hotes = Base().TableHote->Nombre();
  // The share is worked out in hundredths of a percent: 1 guest of 3 gives 10000 / 3, rounded to
  // 3333, for 33.33 percent. Widening before the multiplication matters, since 300000 guests times
  // 10000 would not fit in 32 bits. A base without guests gives 0 instead of a division by zero.
  const int64_t Part = Hotes > 0 ? DiviserArrondi(int64_t(Nombre) * 10000, Hotes) : 0;
  Titre += " " + std::to_string(Nombre) + " (" + FormaterMontant(static_cast<int32_t>(Part)) + "%)";
  return Couper(Titre, TAffHote::LongueurTexte);
}

void TTableAffHote::RemplirLigne(TAffHote& L, const THote& Hote, int32_t NombreFactures) const {
  L.IdHote = Hote.Id;
  L.NomAffiche = Couper(Hote.NomAffiche(4), TAffHote::LongueurTexte);
  L.Code = Hote.Code;
  L.NomPays = Hote.NomPays();
  L.NomSociete = Hote.NomSociete();
  L.NomProvenance = Hote.NomProvenance();
  L.NombreFactures = NombreFactures;
  L.SansFacture = NombreFactures == 0 ? 1 : 0;
  L.Cle2 = Cle(MajusculesAZ(Hote.Nom));
  L.Cle3 = Cle(MajusculesAZ(Hote.Prenom));
  // Comes last because the first key is derived from fields set above: Code, the three names or
  // Cle2, depending on the column.
  CalculerCles(L, ColonneTri);
}

int32_t TTableAffHote::CompterFactures(const THote& Hote) const {
  // The callback captures nothing, so the running count and the invoice table reach it through a
  // pointer to this structure.
  struct TCompte {
    const TTableFacture* Factures;
    int32_t N = 0;
  } c{Base().TableFacture.get()};
  Hote.PourChaqueVente(
      &c,
      [](void* C, TKOVAArticle* V, void*) {
        auto& c = *static_cast<TCompte*>(C);
        c.N += c.Factures->NombreDeVente(V->Id);
        return false;
      },
      &c);
  return c.N;
}

void TTableAffHote::Remplir() {
  TKOVABase& B = Base();
  TPatienceGuard Patience(CP("Traitement en cours"), B.TableHote->Nombre());
  Vider();
  // The invoices of each guest's sales, in two passes over the invoices and
  // the sales rather than one search per guest.
  std::unordered_map<int32_t, int32_t> FacturesVente, FacturesHote;
  // A missing entry starts at 0, so counting needs no prior insertion. A guest with two sales
  // holding 2 and 1 invoices ends at 3; a guest absent from FacturesHote has none, and the row is
  // marked SansFacture.
  for (const TKOVAArticle* f : B.TableFacture->Articles) ++FacturesVente[static_cast<const TFacture*>(f)->IdVente()];
  for (const TKOVAArticle* v : B.TableVente->Articles) {
    const auto it = FacturesVente.find(v->Id);
    if (it != FacturesVente.end()) FacturesHote[static_cast<const TVente*>(v)->IdHote] += it->second;
  }
  DebutChargement();
  for (const TKOVAArticle* a : B.TableHote->Articles) {
    if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
    const auto& Hote = *static_cast<const THote*>(a);
    auto L = std::make_unique<TAffHote>(this);
    const auto it = FacturesHote.find(Hote.Id);
    RemplirLigne(*L, Hote, it == FacturesHote.end() ? 0 : it->second);
    Ajouter(true, std::move(L));
  }
  // The headings are counted from Articles, not from the display index, so they can be added
  // before FinChargement, in the same load as the guests.
  AjouterRegroupements();
  FinChargement();
  // The base's selection holds guest Ids and this table's holds row Ids, so each guest is
  // translated through its row.
  for (int i = 0; i < B.TableHote->NombreSelectionnes(); ++i)
    if (const TAffHote* L = LigneHote(B.TableHote->IdSelectionne(i))) Selectionner(L->Id);
}

void TTableAffHote::SupprimerRegroupements() {
  // In one pass over the rows and each index.
  ExtraireSi([](const TKOVAArticle* a) { return H(a).EstRegroupement(); });
}

void TTableAffHote::AjouterRegroupements() {
  if (!EstColonneGroupee(ColonneTri)) return;
  // The guests of one first key stand together in the list: one heading
  // each, with their count.
  struct TGroupe {
    const TAffHote* Premier;
    int Nombre;
  };
  std::unordered_map<std::string, TGroupe> Groupes;
  std::vector<std::string> Ordre;
  for (const TKOVAArticle* a : std::vector<TKOVAArticle*>(Articles)) {
    const TAffHote& L = H(a);
    if (L.EstRegroupement()) continue;
    // Grouping on the upper-case key follows the display index, which ignores case. The first row
    // met stays as Premier and supplies the heading's key and title: "France", "FRANCE" and
    // "Italie" give two groups, of 2 and 1.
    auto [it, Nouveau] = Groupes.try_emplace(MajusculesAZ(L.Cle1), TGroupe{&L, 0});
    ++it->second.Nombre;
    if (Nouveau) Ordre.push_back(it->first);
  }
  // An unordered_map has no defined order; Ordre makes the headings come in the order their groups
  // were first met.
  for (const std::string& K : Ordre) {
    const TGroupe& G = Groupes[K];
    auto L = std::make_unique<TAffHote>(this);
    L->Cle1 = G.Premier->Cle1;
    L->NombreGroupe = G.Nombre;
    L->NomAffiche = TitreGroupe(*G.Premier, G.Nombre);
    Ajouter(true, std::move(L));
  }
}

void TTableAffHote::SetColonneTri(int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  // The old headings must go before the keys are recomputed: CalculerCles would rewrite their
  // first key from their empty guest fields, and AjouterRegroupements would add new headings
  // beside them.
  SupprimerRegroupements();
  DebutChargement();
  for (TKOVAArticle* a : Articles) CalculerCles(*static_cast<TAffHote*>(a), Colonne);
  AjouterRegroupements();
  FinChargement();
}

void TTableAffHote::ChangerCompteGroupe(const std::string& Cle1, const TAffHote& Ligne, int Delta) {
  TAffHote* G = LigneGroupe(Cle1);
  if (!G) {
    // Taking a guest from a heading that does not exist does nothing; adding one creates the
    // heading with Delta as its count.
    if (Delta <= 0) return;
    auto N = std::make_unique<TAffHote>(this);
    N->Cle1 = Cle1;
    N->NombreGroupe = Delta;
    N->NomAffiche = TitreGroupe(Ligne, Delta);
    Ajouter(true, std::move(N));
    return;
  }
  G->NombreGroupe += Delta;
  // A count going from 1 to 0 removes the heading. Otherwise the title is rebuilt, since it
  // carries the count and the share; Ligne must still hold the names of that group.
  if (G->NombreGroupe <= 0)
    Supprimer(G);
  else
    G->NomAffiche = TitreGroupe(Ligne, G->NombreGroupe);
}

void TTableAffHote::ActualiserHote(const THote& Hote) {
  const bool Groupee = EstColonneGroupee(ColonneTri);
  std::unique_ptr<TAffHote> L;
  if (TAffHote* Ancienne = LigneHote(Hote.Id)) {
    // The old heading is corrected while the row still has its old key and names. RemplirLigne
    // below overwrites them in the same object, after which the old group could no longer be found
    // from it.
    if (Groupee) ChangerCompteGroupe(Ancienne->Cle1, *Ancienne, -1);
    L = Extraire(Ancienne);
  }
  const bool Nouvelle = !L;
  if (Nouvelle) L = std::make_unique<TAffHote>(this);
  RemplirLigne(*L, Hote, CompterFactures(Hote));
  TAffHote* Gardee = Ajouter(Nouvelle, std::move(L));
  // When no row was kept, there is nothing to select and no heading may count it.
  if (!Gardee) return;
  Selectionner(Gardee->Id);
  if (Groupee) ChangerCompteGroupe(Gardee->Cle1, *Gardee, +1);
}

// --- selection -------------------------------------------------------------------------------------

void TTableAffHote::AppliquerSelection() {
  // Guests are gathered before anything is deselected, because the loop walks the selection by
  // position.
  std::vector<int32_t> Hotes;
  for (int i = 0; i < NombreSelectionnes(); ++i) {
    const auto* L = static_cast<const TAffHote*>(ArticleSelectionne(i));
    if (L && !L->EstRegroupement()) Hotes.push_back(L->IdHote);
  }
  // Works on a copy, since Deselectionner changes the list being walked. Ids whose row no longer
  // exists are dropped along with the headings.
  for (int32_t Id : std::vector<int32_t>(Selection.Valeurs))
    if (const auto* L = static_cast<const TAffHote*>(ArticleParId(Id)); !L || L->EstRegroupement()) Deselectionner(Id);
  TTableHote& T = *Base().TableHote;
  T.ViderSelection();
  for (int32_t Id : Hotes) T.SelectionnerHote(T.ChercherParId(Id));
}

void TTableAffHote::ToutSelectionner() {
  for (TKOVAArticle* a : Articles)
    if (!H(a).EstRegroupement()) Selectionner(a->Id);
  AppliquerSelection();
}

std::vector<int32_t> TTableAffHote::HotesSelectionnes() const {
  std::vector<int32_t> Ids;
  // Walks the rows by display position rather than the selection, which is what gives the result
  // the order seen in the list.
  for (int i = 0; i < Nombre(); ++i)
    if (const TAffHote* L = Ligne(i); !L->EstRegroupement() && EstSelectionne(L->Id)) Ids.push_back(L->IdHote);
  return Ids;
}

// --- deleting --------------------------------------------------------------------------------------

bool SupprimerHotesSelectionnes(TKOVABase& Base) {
  TTableHote& T = *Base.TableHote;
  if (T.NombreSelectionnes() == 0) return false;
  std::vector<int32_t> Supprimables;
  // Ids are collected before any deletion, so that the selection is not walked by position while
  // guests leave the base.
  for (int i = 0; i < T.NombreSelectionnes(); ++i)
    if (const THote* Hote = T.HoteSelectionne(i); T.PeutSupprimerHote(Hote)) Supprimables.push_back(Hote->Id);
  if (Supprimables.empty()) {
    AfficherAvertissement(
        "Suppression impossible. \r\nVous devez d'abord supprimer les factures liées à la sélection.");
    return false;
  }
  // With 5 guests selected and 3 removable, the question warns that some will be kept; the plain
  // question is asked only when all can go.
  const bool Tous = int(Supprimables.size()) == T.NombreSelectionnes();
  if (!DemanderConfirmation(Tous ? "Souhaitez vous supprimer la sélection ?"
                                 : "Certains éléments sont liés à des factures et ne pourront être "
                                   "supprimés.\r\nVoulez vous continuer ?"))
    return false;
  bool Supprime = false;
  for (int32_t Id : Supprimables) {
    THote* Hote = T.ChercherParId(Id);
    // The result is true as soon as one deletion succeeds. Unlike ||, the |= operator still runs
    // the deletions that follow.
    Supprime |= T.SupprimerHote(Hote);
  }
  return Supprime;
}

bool SupprimerHotesSansFacture(TKOVABase& Base, const TTableAffHote& Table) {
  std::vector<int32_t> Hotes;
  for (int i = 0; i < Table.Nombre(); ++i)
    if (const TAffHote* L = Table.Ligne(i); !L->EstRegroupement() && L->SansFacture) Hotes.push_back(L->IdHote);
  if (Hotes.empty()) {
    AfficherInformation("Suppression impossible.\r\nAucune facture vide.");
    return false;
  }
  if (!DemanderConfirmation("Vous allez supprimer " + std::to_string(Hotes.size()) + " hôtes sans facture." + "\r\n" +
                            "Voulez vous continuer ?"))
    return false;
  bool Supprime = false;
  for (int32_t Id : Hotes) {
    THote* Hote = Base.TableHote->ChercherParId(Id);
    Supprime |= Base.TableHote->SupprimerHote(Hote);
  }
  return Supprime;
}

// --- adding ----------------------------------------------------------------------------------------

THote* TAjoutHote::Commencer() {
  THote* Hote = FBase.TableHote->NouvelHote();
  // The Id is kept instead of the pointer, so a guest removed in the meantime is looked up and not
  // found, rather than reached through a stale address. 0 means no entry under way.
  FIdHote = Hote ? Hote->Id : 0;
  return Hote;
}

THote* TAjoutHote::HoteCree() const { return FIdHote ? FBase.TableHote->ChercherParId(FIdHote) : nullptr; }

void TAjoutHote::Valider(THote* SurFiche) {
  if (SurFiche) FBase.TableHote->SelectionnerHote(SurFiche);
  if (SurEnregistrement) SurEnregistrement();
  FBase.SetModifie(false);
}

THote* TAjoutHote::Suivant(THote* SurFiche) {
  // The guest on the form is kept, and the list refilled through SurEnregistrement, before the
  // next one is made. Commencer then replaces the remembered Id, so a later Annuler concerns the
  // new guest only.
  Valider(SurFiche);
  return Commencer();
}

void TAjoutHote::Annuler() {
  if (THote* Hote = HoteCree()) FBase.TableHote->SupprimerHote(Hote);
  // Forgetting the Id makes a second Annuler do nothing.
  FIdHote = 0;
}

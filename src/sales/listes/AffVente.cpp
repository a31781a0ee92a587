#include "sales/listes/AffVente.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "sales/ClesAffichage.h"

namespace {

constexpr TEnteteColonneVente Entetes[NombreColonnesVente] = {
    {"Vente", "date"},   {"Vente", "n°"},       {"Vente", "nom"},         {"", ""},
    {"Montant", "brut"}, {"Montant", "remise"}, {"Montant", "COM."},      {"Montant", "facturé"},
    {"Montant", "TVA"},  {"Montant", "HT"},     {"Montant", "taxes"},     {"Montant", "frais"},
    {"Montant", "NET"},  {"Hôte et partenaire", "perçu"},  {"Hôte et partenaire", "non soldé"},
};

}  // namespace

void MontantsVente(const TVente& V, int64_t* M) {
  std::fill(M, M + NombreMontantsVente, 0);
  // The guest's part and the partner's, as the sale's parts give them.
  const TPartsVente Parts = V.Parts();
  M[mvPercu] = Parts.Recu();
  M[mvNonSolde] = Parts.NonSolde();
  const TFacture* F = V.Facture();
  if (!F) {
    M[mvFrais] = V.TotalFrais();
    M[mvNet] = -M[mvFrais];
    return;
  }
  // The invoice's kept figures, combined as the sale's own operations
  // combine them.
  const TPrixFacture& P = F->Prix();
  const int64_t Du = P.TotalDu, NetPartenaire = P.TotalNetPartenaire;
  M[mvBrut] = P.MontantBrut;
  M[mvRemise] = P.TotalRemises;
  M[mvCommission] = P.TotalPartPartenaire;
  M[mvFacture] = V.TotalGeneral();
  // The partner's shares that the billed total leaves out are those the
  // guest pays whole (a sale not prepaid to its partner): they are in the
  // amount without VAT, and come off the net as the commission the house
  // owes. The others are the partner's own takings, which that amount never held.
  const int64_t NonEncaissee = Du + NetPartenaire + M[mvCommission] - M[mvFacture];
  M[mvTVA] = int64_t{P.TotalTVAClient} + P.TotalTVAPartenaire;
  M[mvHT] = int64_t{P.TotalHTClient} + P.TotalHTPartenaire;
  // Without VAT statements no VAT is taken off: the books' revenue is the
  // amount with VAT.
  if (const TKOVABase* B = V.BaseVente(); B && !B->ReleveTVA) {
    M[mvHT] += M[mvTVA];
    M[mvTVA] = 0;
  }
  M[mvTaxes] = P.TotalTaxeSejour;
  M[mvFrais] = V.TotalFrais();
  M[mvNet] = M[mvHT] - NonEncaissee - M[mvTaxes] - M[mvFrais];
}

TOptionsColonnesVente TOptionsColonnesVente::DeLaBase(const TKOVABase& Base) {
  TOptionsColonnesVente O;
  O.AvecPartenaires = Base.AvecPartenaires != 0;
  O.ReleveTVA = Base.ReleveTVA != 0;
  O.AvecTaxeSejour = Base.AvecTaxeSejour();
  O.AvecFrais = Base.AvecFrais != 0;
  return O;
}

const TEnteteColonneVente& EnteteColonneVente(int Interne) {
  return Entetes[std::clamp(Interne, 0, NombreColonnesVente - 1)];
}

bool ColonneVenteMontree(int Interne, const TOptionsColonnesVente& O) {
  switch (Interne) {
    case cvCommission: return O.AvecPartenaires;
    case cvTVA:
    case cvHT: return O.ReleveTVA;
    case cvTaxes: return O.AvecTaxeSejour;
    case cvFrais: return O.AvecFrais;
    case cvNet: return O.ReleveTVA || O.AvecPartenaires || O.AvecTaxeSejour || O.AvecFrais;
    default: return Interne >= 0 && Interne < NombreColonnesVente;
  }
}

// --- rows ------------------------------------------------------------------------------------------

std::string TAffVente::GetNom() const { return Hote ? Hote->NomAffiche(4) : std::string(); }

std::string TAffVente::GetNumeroVente() const { return std::to_string(NumeroVente); }

std::string TAffVente::GetDateVente() const { return DateCourte(Date); }

std::string TAffVente::Texte(TMontantVente Montant) const { return TexteMontantPositif(Montants[Montant]); }

std::string TAffVente::TexteColonne(int Interne) const {
  switch (Interne) {
    case cvDate: return GetDateVente();
    case cvNumero: return EstDetail() ? GetNumeroVente() : std::string();
    case cvNom: return GetNom();
    case cvPointage: return {};
    default:
      if (Interne >= cvBrut && Interne < NombreColonnesVente)
        return Texte(static_cast<TMontantVente>(Interne - cvBrut));
      return {};
  }
}

// --- table -----------------------------------------------------------------------------------------

TTableAffVente::TTableAffVente(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TCleIndex &a = static_cast<const TAffVente*>(A)->CleTri,
                                 &b = static_cast<const TAffVente*>(B)->CleTri;
                 return a < b ? -1 : (b < a ? 1 : 0);
               }},
               [](const TKOVAArticle* A) { return static_cast<const TAffVente*>(A)->CleTri; });
}

int TTableAffVente::IndexColonneInterne(int Affichee) const {
  if (Affichee < 0) return -1;
  for (int i = 0, n = 0; i < NombreColonnesVente; ++i)
    if (ColonneVenteMontree(i, Options) && n++ == Affichee) return i;
  return -1;
}

int TTableAffVente::IndexColonneAffichee(int Interne) const {
  if (!ColonneVenteMontree(Interne, Options)) return -1;
  int n = 0;
  for (int i = 0; i < Interne; ++i) n += ColonneVenteMontree(i, Options) ? 1 : 0;
  return n;
}

int TTableAffVente::NombreColonnesAffichees() const {
  int n = 0;
  for (int i = 0; i < NombreColonnesVente; ++i) n += ColonneVenteMontree(i, Options) ? 1 : 0;
  return n;
}

namespace {

// A number as a level's value, in its order (any 64-bit value).
TCleIndex NombreTri(int64_t Valeur) { return {0, static_cast<uint64_t>(Valeur) ^ (uint64_t{1} << 63)}; }

// The first byte of the name a row shows (NomAffiche(4) begins with the
// name), a blank for none: the name grouping's group.
char InitialeNom(const TAffVente& L) { return L.Hote && !L.Hote->Nom.empty() ? L.Hote->Nom[0] : ' '; }

}  // namespace

void TTableAffVente::CalculerCles() {
  const size_t n = Articles.size();
  TClesNiveaux C(n);
  auto Ligne = [this](size_t i) -> const TAffVente& { return *static_cast<const TAffVente*>(Articles[i]); };
  auto Niveau = [&](auto Valeur) {
    std::vector<TCleIndex> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = Valeur(Ligne(i));
    C.AjouterNombres(v);
  };
  auto Numero = [](const TAffVente& L) { return NombreTri(L.NumeroVente); };
  auto Date = [](const TAffVente& L) { return NombreTri(L.Date); };
  const int Colonne = GetColonneTri();
  switch (Colonne) {
    case cvNumero: Niveau(Numero), Niveau(Date); break;
    case cvNom: {
      std::vector<const THote*> Hotes(n);
      for (size_t i = 0; i < n; ++i) Hotes[i] = Ligne(i).Hote;
      C.AjouterNomsHotes(Hotes);
      Niveau(Numero);
      break;
    }
    case cvPointage: Niveau([](const TAffVente& L) { return TCleIndex{0, L.Pointee ? 0u : 1u}; }), Niveau(Numero); break;
    default:
      if (Colonne >= cvBrut && Colonne < NombreColonnesVente)
        Niveau([Colonne](const TAffVente& L) { return NombreTri(L.Montants[Colonne - cvBrut]); }), Niveau(Date);
      else
        Niveau(Date), Niveau(Numero);
  }
  const std::vector<TCleIndex> Cles = C.Cles();
  for (size_t i = 0; i < n; ++i) static_cast<TAffVente*>(Articles[i])->CleTri = Cles[i];
  C.LibererRangs();
  Niveaux = std::move(C);
}

void TTableAffVente::Remplir(TKOVABase& Base) {
  Options = TOptionsColonnesVente::DeLaBase(Base);
  Vider();
  std::fill(std::begin(Totaux), std::end(Totaux), 0);
  TTableVente& Ventes = *Base.TableVente;
  TPatienceGuard Patience(CP("Traitement en cours"), Ventes.CompterEntreDates(Base.DebutPeriode, Base.FinPeriode));
  struct TContexte {
    TTableAffVente* Table;
    TTableVente* Ventes;
  } Contexte{this, &Ventes};
  // The rows appended, then sorted once.
  DebutChargement();
  Ventes.PourChaqueEntreDates(
      Base.DebutPeriode, Base.FinPeriode, nullptr,
      [](void* C, TKOVAArticle* A, void*) {
        auto& c = *static_cast<TContexte*>(C);
        if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
        auto* V = static_cast<TVente*>(A);
        if (!V->Visible) return false;
        auto L = std::make_unique<TAffVente>(c.Table);
        L->Vente = V;
        L->Hote = V->Hote();
        L->NumeroVente = V->Numero;
        L->Date = V->Date;
        L->Pointee = V->Coche;
        L->Libelle = CP("Vente n°") + std::to_string(V->Numero);
        MontantsVente(*V, L->Montants);
        const int64_t* M = L->Montants;
        for (int i = 0; i < NombreMontantsVente; ++i) c.Table->Totaux[i] += M[i];
        const bool Choisie = c.Ventes->EstSelectionne(V->Id);
        if (TAffVente* Garde = c.Table->Ajouter(true, std::move(L)); Garde && Choisie) c.Table->Selectionner(Garde->Id);
        return false;
      },
      &Contexte);
  // The rows' keys taken out once, then sorted once.
  CalculerCles();
  FinChargement();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (!SansRegroupement) Regrouper();
}

void TTableAffVente::Regrouper() {
  const int Colonne = GetColonneTri();
  if (Colonne != cvDate && Colonne != cvNom && Colonne != cvPointage) return;
  const std::vector<TKOVAArticle*> Ordre = Tri(0)->Articles;
  int64_t Sommes[NombreMontantsVente] = {};
  // The group of a row: its month's first day, its mark, or the first
  // byte of its name.
  auto Groupe = [&](const TAffVente& L) -> int64_t {
    if (Colonne == cvDate) return DebutMois(L.Date);
    if (Colonne == cvPointage) return L.Pointee ? 0 : 1;
    return static_cast<unsigned char>(InitialeNom(L));
  };
  std::vector<std::unique_ptr<TAffVente>> Nouvelles;
  size_t Debut = 0;  // the first row of the group
  int64_t G = Ordre.empty() ? 0 : Groupe(*static_cast<const TAffVente*>(Ordre[0]));
  for (size_t i = 0; i < Ordre.size(); ++i) {
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
    const auto& L = *static_cast<const TAffVente*>(Ordre[i]);
    for (int m = 0; m < NombreMontantsVente; ++m) Sommes[m] += L.Montants[m];
    const auto* Suivante = i + 1 < Ordre.size() ? static_cast<const TAffVente*>(Ordre[i + 1]) : nullptr;
    const int64_t GSuivante = Suivante ? Groupe(*Suivante) : 0;
    if (Suivante && GSuivante == G) continue;
    auto S = std::make_unique<TAffVente>(this);
    S->Detail = 0;
    // Only a row of the check-off grouping carries its group's mark.
    S->Pointee = Colonne == cvPointage ? L.Pointee : 0;
    if (Colonne == cvDate) {
      S->Date = DebutMois(L.Date);
      S->Libelle = TexteMoisAnnee(S->Date);
      std::copy(std::begin(Sommes), std::end(Sommes), S->Montants);
    } else if (Colonne == cvPointage) {
      std::copy(std::begin(Sommes), std::end(Sommes), S->Montants);
    } else {
      const char Initiale = InitialeNom(L);
      S->Libelle = Initiale == ' ' ? CP("Vente rapide (sans nom)") : std::string(1, Initiale);
      S->Montants[mvPercu] = Sommes[mvPercu];
      S->Montants[mvNonSolde] = Sommes[mvNonSolde];
    }
    // Just before the first row of its group.
    S->CleTri = Niveaux.Debut(static_cast<const TAffVente*>(Ordre[Debut])->CleTri, 1);
    Nouvelles.push_back(std::move(S));
    std::fill(std::begin(Sommes), std::end(Sommes), 0);
    Debut = i + 1;
    G = GSuivante;
  }
  // Appended, then the index takes them in as adding them one by one
  // places them (each before its equals), in one pass.
  DebutChargement();
  for (auto& S : Nouvelles) Ajouter(true, std::move(S));
  FinChargementAjouts();
}

void TTableAffVente::SetColonneTri(TKOVABase& Base, int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  TPatienceGuard Patience(CP("Traitement en cours"), Nombre());
  // The subtotal rows out, in one pass; every row's keys for the new
  // column, then the index sorted once: the order a fill in that column
  // gives (the rows keep the Ids of their fill), without reading the sales
  // again.
  ExtraireSi([](const TKOVAArticle* a) { return !static_cast<const TAffVente*>(a)->EstDetail(); });
  CalculerCles();
  TrierIndex();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (!SansRegroupement) Regrouper();
  SynchroniserSelection(Base);
}

void TTableAffVente::SynchroniserSelection(TKOVABase& Base) {
  SelectionnerSelonVentes<TAffVente>(*this, *Base.TableVente);
}

int TTableAffVente::NombreVentesSelectionnees() const { return NombreVentesDistinctes<TAffVente>(*this); }

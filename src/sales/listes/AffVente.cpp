#include "sales/listes/AffVente.h"

#include <algorithm>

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
  auto Cle = [](std::string TAffVente::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      return ComparerSansCasse(static_cast<const TAffVente*>(A)->*Champ, static_cast<const TAffVente*>(B)->*Champ);
    };
  };
  AjouterIndex(true, {ComparerVisibilite, Cle(&TAffVente::Cle1), Cle(&TAffVente::Cle2), Cle(&TAffVente::Cle3),
                      Cle(&TAffVente::Cle4)});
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

void TTableAffVente::CalculerCles(TAffVente& L) const {
  const int Colonne = GetColonneTri();
  const std::string Numero = CleNombre(L.NumeroVente), Date = CleNombre(L.Date);
  L.Cle3.clear();
  L.Cle4.clear();
  switch (Colonne) {
    case cvNumero: L.Cle1 = Numero, L.Cle2 = Date; break;
    case cvNom: {
      // A sale without guest keys on a blank, the key of its subtotal row.
      const std::string Nom = L.GetNom();
      L.Cle1 = Nom.empty() ? " " : Nom;
      L.Cle2 = Numero;
      break;
    }
    case cvPointage: L.Cle1 = L.Pointee ? "0" : "1", L.Cle2 = Numero; break;
    default:
      if (Colonne >= cvBrut && Colonne < NombreColonnesVente) {
        L.Cle1 = CleNombre(L.Montants[Colonne - cvBrut]);
        L.Cle2 = Date;
      } else {
        L.Cle1 = Date, L.Cle2 = Numero;
      }
  }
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
        c.Table->CalculerCles(*L);
        const bool Choisie = c.Ventes->EstSelectionne(V->Id);
        if (TAffVente* Garde = c.Table->Ajouter(true, std::move(L)); Garde && Choisie) c.Table->Selectionner(Garde->Id);
        return false;
      },
      &Contexte);
  FinChargement();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (!SansRegroupement) Regrouper();
}

void TTableAffVente::Regrouper() {
  const int Colonne = GetColonneTri();
  if (Colonne != cvDate && Colonne != cvNom && Colonne != cvPointage) return;
  const std::vector<TKOVAArticle*> Ordre = Tri(0)->Articles;
  int64_t Sommes[NombreMontantsVente] = {};
  auto Groupe = [&](const TAffVente& L) -> std::string {
    if (Colonne == cvDate) return std::to_string(DebutMois(L.Date));
    if (Colonne == cvPointage) return L.Pointee ? "0" : "1";
    const std::string Nom = L.GetNom();
    return Nom.empty() ? std::string(" ") : Nom.substr(0, 1);
  };
  std::vector<std::unique_ptr<TAffVente>> Nouvelles;
  for (size_t i = 0; i < Ordre.size(); ++i) {
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
    const auto& L = *static_cast<const TAffVente*>(Ordre[i]);
    for (int m = 0; m < NombreMontantsVente; ++m) Sommes[m] += L.Montants[m];
    const auto* Suivante = i + 1 < Ordre.size() ? static_cast<const TAffVente*>(Ordre[i + 1]) : nullptr;
    const std::string Cle = Groupe(L);
    if (Suivante && Groupe(*Suivante) == Cle) continue;
    auto S = std::make_unique<TAffVente>(this);
    S->Detail = 0;
    // Only a row of the check-off grouping carries its group's mark.
    S->Pointee = Colonne == cvPointage ? L.Pointee : 0;
    if (Colonne == cvDate) {
      S->Date = DebutMois(L.Date);
      S->Cle1 = CleNombre(S->Date);
      S->Libelle = TexteMoisAnnee(S->Date);
      std::copy(std::begin(Sommes), std::end(Sommes), S->Montants);
    } else if (Colonne == cvPointage) {
      S->Cle1 = Cle;
      std::copy(std::begin(Sommes), std::end(Sommes), S->Montants);
    } else {
      S->Cle1 = Cle;
      S->Libelle = Cle == " " ? CP("Vente rapide (sans nom)") : Cle;
      S->Montants[mvPercu] = Sommes[mvPercu];
      S->Montants[mvNonSolde] = Sommes[mvNonSolde];
    }
    Nouvelles.push_back(std::move(S));
    std::fill(std::begin(Sommes), std::end(Sommes), 0);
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
  for (TKOVAArticle* a : Articles) CalculerCles(*static_cast<TAffVente*>(a));
  TrierIndex();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (!SansRegroupement) Regrouper();
  SynchroniserSelection(Base);
}

void TTableAffVente::SynchroniserSelection(TKOVABase& Base) {
  SelectionnerSelonVentes<TAffVente>(*this, *Base.TableVente);
}

int TTableAffVente::NombreVentesSelectionnees() const { return NombreVentesDistinctes<TAffVente>(*this); }

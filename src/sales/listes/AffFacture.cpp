#include "sales/listes/AffFacture.h"

#include <algorithm>
#include <set>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "reports/Graphe.h"
#include "sales/ClesAffichage.h"

namespace {

constexpr TEnteteColonneFacture Entetes[NombreColonnesFacture] = {
    {"Vente", "date"},        {"Vente", "n°"},          {"Vente", "nom"},     {"", ""},
    {"Facture", "date"},      {"Facture", "n°"},        {"Paiement", "date"}, {"Paiement", "n°pièce"},
    {"Paiement", "nature"},   {"Relevé", "cais/banc."}, {"Relevé", "TVA"},    {"Montant", "perçu"},
    {"Montant", "non soldé"},
};

// A missing number or day: after every other.
std::string CleOuMax(int64_t Valeur) { return Valeur > 0 ? CleNombre(Valeur) : CleMax(); }

}  // namespace

const TEnteteColonneFacture& EnteteColonneFacture(int Interne) {
  return Entetes[std::clamp(Interne, 0, NombreColonnesFacture - 1)];
}

// --- rows ------------------------------------------------------------------------------------------

std::string TAffFacture::GetNom() const { return Hote ? Hote->NomAffiche(4) : std::string(); }

std::string TAffFacture::GetNumeroVente() const { return std::to_string(NumeroVente); }

std::string TAffFacture::GetDateVente() const { return DateCourte(DateVente); }

std::string TAffFacture::GetDateFacture() const {
  if (DateFacture < 1) return {};
  return DateCourte(DateFacture) + (DateApprochee ? "*" : "");
}

std::string TAffFacture::GetNumeroFacture() const {
  return NumeroFacture < 1 ? std::string() : CompleterZeros(std::to_string(NumeroFacture), 8);
}

std::string TAffFacture::GetDatePaiement() const { return DatePaiement > 0 ? DateCourte(DatePaiement) : std::string(); }

std::string TAffFacture::GetNature() const {
  if (Genre == gafCoffret) return "Coffret cadeau";
  return NaturePaiement ? NaturePaiement->Nom : std::string();
}

std::string TAffFacture::GetReleveBancaire() const {
  if (NaturePaiement && !NaturePaiement->EstBancaire()) return GetDatePaiement();
  if (!ReleveBancaire) return {};
  return CompleterZeros(std::to_string(MoisDe(ReleveBancaire->Debut)), 2) + "/" +
         std::to_string(AnneeDe(ReleveBancaire->Debut));
}

std::string TAffFacture::GetReleveTVA() const { return ReleveTVA ? ReleveTVA->LibelleCourt : std::string(); }

std::string TAffFacture::GetMontantPercu() const { return TexteMontantPositif(MontantPercu); }

std::string TAffFacture::GetMontantNonSolde() const { return TexteMontantPositif(MontantNonSolde); }

std::string TAffFacture::TexteColonne(int Interne) const {
  if (Genre == gafSousTotal) {
    if (Interne == cfPercu) return GetMontantPercu();
    if (Interne == cfNonSolde) return GetMontantNonSolde();
    return {};
  }
  switch (Interne) {
    case cfDateVente: return GetDateVente();
    case cfNumeroVente: return GetNumeroVente();
    case cfNom: return Genre == gafVente ? Libelle : GetNom();
    case cfPointage: return {};
    case cfDateFacture: return GetDateFacture();
    case cfNumeroFacture: return GetNumeroFacture();
    case cfDatePaiement: return GetDatePaiement();
    case cfPiece: return NumeroPiece;
    case cfNature: return GetNature();
    case cfReleveBancaire: return GetReleveBancaire();
    case cfReleveTVA: return GetReleveTVA();
    case cfPercu: return GetMontantPercu();
    case cfNonSolde: return GetMontantNonSolde();
    default: return {};
  }
}

// --- table -----------------------------------------------------------------------------------------

TTableAffFacture::TTableAffFacture(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {
  auto Cle = [](std::string TAffFacture::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      return ComparerSansCasse(static_cast<const TAffFacture*>(A)->*Champ, static_cast<const TAffFacture*>(B)->*Champ);
    };
  };
  AjouterIndex(true, {ComparerVisibilite, Cle(&TAffFacture::Cle1), Cle(&TAffFacture::Cle2), Cle(&TAffFacture::Cle3),
                      Cle(&TAffFacture::Cle4)});
}

int TTableAffFacture::IndexColonneInterne(int Affichee) const {
  if (Affichee < 0 || Affichee >= NombreColonnesAffichees()) return -1;
  return !ReleveTVAAffiche && Affichee >= cfReleveTVA ? Affichee + 1 : Affichee;
}

int TTableAffFacture::IndexColonneAffichee(int Interne) const {
  if (Interne < 0 || Interne >= NombreColonnesFacture) return -1;
  if (ReleveTVAAffiche || Interne < cfReleveTVA) return Interne;
  return Interne == cfReleveTVA ? -1 : Interne - 1;
}

void TTableAffFacture::CalculerCles(TAffFacture& L) const {
  const std::string Numero = CleNombre(L.NumeroVente);
  const std::string NumeroFacture = CleOuMax(L.NumeroFacture);
  const std::string Paiement = CleOuMax(L.DatePaiement) + CleNombre(L.RangPaiement);
  L.Cle3.clear();
  L.Cle4.clear();
  switch (GetColonneTri()) {
    case cfNumeroVente: L.Cle1 = Numero, L.Cle2 = NumeroFacture, L.Cle3 = Paiement; break;
    case cfNom: {
      const std::string Nom = L.GetNom();
      L.Cle1 = Nom.empty() ? " " : Nom;
      L.Cle2 = Numero, L.Cle3 = NumeroFacture, L.Cle4 = Paiement;
      break;
    }
    case cfPointage: L.Cle1 = L.Pointee ? "0" : "1", L.Cle2 = Numero, L.Cle3 = CleNombre(L.DateFacture); break;
    case cfDateFacture: L.Cle1 = CleNombre(L.DateFacture), L.Cle2 = Numero, L.Cle3 = NumeroFacture; break;
    case cfNumeroFacture: L.Cle1 = NumeroFacture, L.Cle2 = Numero; break;
    case cfDatePaiement: L.Cle1 = Paiement, L.Cle2 = Numero, L.Cle3 = NumeroFacture; break;
    case cfPiece:
      // Rows without piece number last, whatever the numbers are made of.
      L.Cle1 = L.NumeroPiece.empty() ? std::string("1") : "0" + L.NumeroPiece;
      L.Cle2 = CleNombre(L.DatePaiement);
      break;
    case cfNature: {
      const std::string Nature = L.GetNature();
      L.Cle1 = Nature.empty() ? "{" : Nature;
      L.Cle2 = Numero;
      L.Cle3 = Paiement;  // a sale's payments in their order
      break;
    }
    case cfReleveBancaire:
      L.Cle1 = L.ReleveBancaire ? CleNombre(L.ReleveBancaire->Debut) : Paiement;
      L.Cle2 = Numero;
      L.Cle3 = Paiement;
      break;
    case cfReleveTVA:
      L.Cle1 = L.ReleveTVA ? CleNombre(L.ReleveTVA->Debut) : Paiement;
      L.Cle2 = Numero;
      L.Cle3 = Paiement;
      break;
    case cfPercu: L.Cle1 = CleNombre(L.MontantPercu), L.Cle2 = CleNombre(L.DatePaiement); break;
    case cfNonSolde: L.Cle1 = CleNombre(L.MontantNonSolde), L.Cle2 = CleNombre(L.DatePaiement); break;
    default:
      L.Cle1 = CleNombre(L.DateVente), L.Cle2 = Numero, L.Cle3 = NumeroFacture, L.Cle4 = Paiement;
      // A sale heading row comes before the rows of its sale.
      if (L.Genre == gafVente) L.Cle3.clear(), L.Cle4.clear();
  }
}

struct TTableAffFacture::TRemplissage {
  TKOVABase& Base;
  TVente& Vente;
  int32_t Solde;
  // The codes of the vouchers listed: a re-issued invoice carries copies
  // of its vouchers under the same codes, and a voucher is listed once.
  std::set<std::string> Codes;
};

std::unique_ptr<TAffFacture> TTableAffFacture::NouvelleLigne(TVente& Vente) const {
  auto L = std::make_unique<TAffFacture>(const_cast<TTableAffFacture*>(this));
  L->Vente = &Vente;
  L->Hote = Vente.Hote();
  L->NumeroVente = Vente.Numero;
  L->DateVente = Vente.Date;
  L->Pointee = Vente.Coche;
  return L;
}

void TTableAffFacture::Placer(TKOVABase& Base, std::unique_ptr<TAffFacture> L) {
  CalculerCles(*L);
  const bool Choisie = L->Vente && Base.TableVente->EstSelectionne(L->Vente->Id);
  if (TAffFacture* Garde = Ajouter(true, std::move(L)); Garde && Choisie) Selectionner(Garde->Id);
}

void TTableAffFacture::Remplir(TKOVABase& Base) {
  ReleveTVAAffiche = Base.ReleveTVA != 0;
  Vider();
  TotalPercu = TotalNonSolde = 0;
  TTableFacture& Factures = *Base.TableFacture;
  std::vector<TVente*> Ventes;
  {
    TPatienceGuard Patience(CP("Traitement en cours"), Factures.CompterEntreDates(Base.DebutPeriode, Base.FinPeriode));
    std::set<int32_t> Vues;
    struct TContexte {
      std::vector<TVente*>* Ventes;
      std::set<int32_t>* Vues;
    } Contexte{&Ventes, &Vues};
    Factures.PourChaqueEntreDates(
        Base.DebutPeriode, Base.FinPeriode, nullptr,
        [](void* C, TKOVAArticle* A, void*) {
          auto& c = *static_cast<TContexte*>(C);
          if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
          TVente* V = static_cast<TFacture*>(A)->Vente();
          if (V && V->Visible && c.Vues->insert(V->Id).second) c.Ventes->push_back(V);
          return false;
        },
        &Contexte);
    // The rows appended, then sorted once.
    DebutChargement();
    for (TVente* V : Ventes) AjouterVente(Base, *V);
    FinChargement();
    if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
    if (!SansRegroupement) Regrouper(Base);
  }
}

void TTableAffFacture::AjouterVente(TKOVABase& Base, TVente& Vente) {
  TFacture* Derniere = Vente.DerniereFacture();
  if (!Derniere) return;
  TRemplissage R{Base, Vente, Vente.Solde(), {}};
  if (Derniere->Definitive()) {
    std::vector<TKOVAArticle*> Toutes;
    Vente.PourChaqueFacture(&Toutes, AjouterArticleListe);
    std::vector<const TFacture*> Definitives;
    for (TKOVAArticle* a : Toutes)
      if (static_cast<TFacture*>(a)->Definitive()) Definitives.push_back(static_cast<TFacture*>(a));
    // The sale's balance goes on the last invoice listed only: listing it
    // on each re-issue would count it again.
    for (size_t i = 0; i < Definitives.size(); ++i) AjouterFacture(R, *Definitives[i], i + 1 == Definitives.size());
  } else {
    AjouterFacture(R, *Derniere, true);
  }
  if (Vente.AvecPartenaire() && Vente.PrepayeePartenaire()) AjouterPartenaire(Base, Vente);
}

void TTableAffFacture::AjouterFacture(TRemplissage& R, const TFacture& Facture, bool PorteSolde) {
  const int32_t B = PorteSolde && R.Solde > 0 ? R.Solde : 0;
  auto DateDe = [&](TAffFacture& L, const TFacture& F) {
    if (F.Validee()) {
      L.DateFacture = F.JourFacture();
      L.NumeroFacture = F.Numero;
    } else {
      L.DateFacture = R.Vente.DerniereDateFacturee();
      L.DateApprochee = 1;
    }
  };
  std::vector<TKOVAArticle*> Paiements;
  if (Facture.Definitive()) Facture.PourChaquePaiement(&Paiements, AjouterArticleListe);
  // By date, then in the order entered: the balance goes on the last one.
  std::stable_sort(Paiements.begin(), Paiements.end(), [](const TKOVAArticle* A, const TKOVAArticle* B) {
    const auto& a = *static_cast<const TPaiement*>(A);
    const auto& b = *static_cast<const TPaiement*>(B);
    return a.Date() != b.Date() ? a.Date() < b.Date() : a.Id < b.Id;
  });
  if (Paiements.empty()) {
    auto L = NouvelleLigne(R.Vente);
    DateDe(*L, Facture);
    L->MontantNonSolde = B;
    TotalNonSolde += B;
    Placer(R.Base, std::move(L));
  }
  for (size_t i = 0; i < Paiements.size(); ++i) {
    const auto& P = *static_cast<const TPaiement*>(Paiements[i]);
    auto L = NouvelleLigne(R.Vente);
    DateDe(*L, Facture);
    L->DatePaiement = P.Date();
    L->RangPaiement = int32_t(i);
    L->NumeroPiece = P.Reference;
    L->MontantPercu = P.Montant();
    L->NaturePaiement = P.NaturePaiement();
    L->ReleveBancaire = P.ReleveBancaire();
    L->ReleveTVA = P.ReleveTVA();
    TotalPercu += P.Montant();
    if (i + 1 == Paiements.size()) {
      L->MontantNonSolde = B;
      TotalNonSolde += B;
    }
    Placer(R.Base, std::move(L));
  }
  std::vector<TKOVAArticle*> Coffrets;
  Facture.PourChaqueCoffret(&Coffrets, AjouterArticleListe);
  for (TKOVAArticle* a : Coffrets) {
    const auto& C = *static_cast<const TRelationFactureCoffret*>(a);
    if (!C.CodeCoffret.empty() && !R.Codes.insert(C.CodeCoffret).second) continue;
    auto L = NouvelleLigne(R.Vente);
    L->Genre = gafCoffret;
    L->DatePaiement = C.DateUtilisation;
    L->NumeroPiece = C.CodeCoffret;
    L->MontantPercu = C.ValeurBruteCoffret();
    L->ReleveTVA = C.ReleveTVA();
    L->ReleveBancaire = C.ReleveBancaire();
    // The voucher's invoice, validated or not.
    const TFacture* De = R.Base.TableFacture->FactureParId(C.IdFacture());
    DateDe(*L, De ? *De : Facture);
    TotalPercu += L->MontantPercu;
    Placer(R.Base, std::move(L));
  }
}

void TTableAffFacture::AjouterPartenaire(TKOVABase& Base, TVente& Vente) {
  auto* Relation = dynamic_cast<TRelationVentePartenaire*>(Vente.RelationPartenaire());
  if (!Relation) return;
  const int32_t A = Vente.TotalNetPartenaire();
  auto L = NouvelleLigne(Vente);
  L->Genre = gafPartenaire;
  L->DateFacture = Relation->Date;
  if (Relation->Numerotee) {
    L->NumeroFacture = Relation->NumeroFacture;
    L->NaturePaiement = Relation->NatureRemboursement();
    L->ReleveBancaire = Relation->ReleveBancaire();
    L->ReleveTVA = Relation->ReleveTVA();
  }
  if (Relation->EstRegle()) {
    L->MontantPercu = A;
    L->DatePaiement = Relation->DateReglement;
    TotalPercu += A;
  } else {
    L->DatePaiement = Vente.DerniereDateFacturee();
    L->MontantNonSolde = A;
    TotalNonSolde += A;
  }
  Placer(Base, std::move(L));
}

void TTableAffFacture::Regrouper(TKOVABase& Base) {
  const int Colonne = GetColonneTri();
  if (Colonne == cfNumeroFacture || Colonne == cfPiece || Colonne == cfPercu || Colonne == cfNonSolde || Colonne < 0)
    return;
  const std::vector<TKOVAArticle*> Ordre = Tri(0)->Articles;
  // The group of a row, and the caption of its subtotal row.
  auto Groupe = [&](const TAffFacture& L) -> std::string {
    switch (Colonne) {
      case cfDateVente: return std::to_string(DebutMois(L.DateVente));
      case cfNumeroVente: return std::to_string(L.NumeroVente);
      case cfNom: {
        const std::string Nom = L.GetNom();
        return Nom.empty() ? std::string(" ") : Nom.substr(0, 1);
      }
      case cfPointage: return L.Pointee ? "0" : "1";
      case cfDateFacture: return std::to_string(DebutMois(L.DateFacture));
      case cfDatePaiement: return L.DatePaiement > 0 ? std::to_string(DebutMois(L.DatePaiement)) : std::string();
      case cfNature: {
        const std::string Nature = L.GetNature();
        return Nature.empty() ? std::string("{") : Nature;
      }
      case cfReleveBancaire:
        if (L.ReleveBancaire) return std::to_string(L.ReleveBancaire->Debut);
        return L.DatePaiement > 0 ? std::to_string(DebutMois(L.DatePaiement)) : std::string();
      default: return L.ReleveTVA ? std::to_string(L.ReleveTVA->Debut) : std::string();
    }
  };
  auto Libelle = [&](const TAffFacture& L, const std::string& G) -> std::string {
    switch (Colonne) {
      case cfDateVente:
      case cfDateFacture:
      case cfDatePaiement: return G.empty() ? std::string() : TexteMoisAnnee(std::stoi(G));
      case cfNumeroVente: return CP("Vente n°") + G;
      case cfNom: return G == " " ? CP("Vente rapide (sans nom)") : G;
      case cfPointage: return {};
      case cfNature: return G == "{" ? CP("Non précisée") : G;
      case cfReleveBancaire: return G.empty() ? std::string() : TexteMoisAnnee(std::stoi(G));
      default: return L.ReleveTVA ? L.ReleveTVA->Libelle : CP("Non précisé");
    }
  };
  // The rows made, and whether each is selected.
  std::vector<std::pair<std::unique_ptr<TAffFacture>, bool>> Nouvelles;
  int64_t Brut = 0, Percu = 0, NonSolde = 0;
  size_t Debut = 0;  // the first row of the group
  for (size_t i = 0; i < Ordre.size(); ++i) {
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
    const auto& L = *static_cast<const TAffFacture*>(Ordre[i]);
    const auto* Suivante = i + 1 < Ordre.size() ? static_cast<const TAffFacture*>(Ordre[i + 1]) : nullptr;
    Percu += L.MontantPercu;
    NonSolde += L.MontantNonSolde;
    if (Colonne == cfDateVente && L.Vente && (!Suivante || Suivante->Vente != L.Vente)) {
      // The sale heading row, once its last row has been passed.
      TVente& V = *L.Vente;
      auto E = std::make_unique<TAffFacture>(this);
      E->Genre = gafVente;
      E->DateVente = V.Date;
      E->NumeroVente = V.Numero;
      E->Libelle = CP("Vente n°") + std::to_string(V.Numero);
      E->MontantBrut = V.MontantBrut();
      E->MontantPercu = V.TotalRecuAvecPartenaire();
      E->MontantNonSolde = V.SoldeTotal();
      E->Pointee = V.Coche;
      CalculerCles(*E);
      Brut += E->MontantBrut;
      Nouvelles.emplace_back(std::move(E), Base.TableVente->EstSelectionne(V.Id));
    }
    const std::string G = Groupe(L);
    if (Suivante && Groupe(*Suivante) == G) continue;
    auto S = std::make_unique<TAffFacture>(this);
    S->Genre = gafSousTotal;
    S->Pointee = L.Pointee;
    S->Libelle = Libelle(L, G);
    S->MontantPercu = Percu;
    S->MontantNonSolde = NonSolde;
    if (Colonne == cfDateVente) {
      S->DateVente = DebutMois(L.DateVente);
      S->MontantBrut = Brut;
      S->Cle1 = CleNombre(S->DateVente);
    } else {
      // Just before the first row of its group.
      S->Cle1 = static_cast<const TAffFacture*>(Ordre[Debut])->Cle1;
    }
    Nouvelles.emplace_back(std::move(S), false);
    Brut = Percu = NonSolde = 0;
    Debut = i + 1;
  }
  // Appended, then the index takes them in as adding them one by one
  // places them (each before its equals), in one pass.
  DebutChargement();
  for (auto& [S, Choisie] : Nouvelles)
    if (TAffFacture* Garde = Ajouter(true, std::move(S)); Garde && Choisie) Selectionner(Garde->Id);
  FinChargementAjouts();
}

void TTableAffFacture::SetColonneTri(TKOVABase& Base, int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  TPatienceGuard Patience(CP("Traitement en cours"), Nombre());
  // The sale heading and subtotal rows out, in one pass; every row's keys
  // for the new column, then the index sorted once: the order a fill in
  // that column gives (the rows keep the Ids of their fill), without
  // reading the sales again.
  ExtraireSi([](const TKOVAArticle* a) {
    const uint8_t g = static_cast<const TAffFacture*>(a)->Genre;
    return g == gafSousTotal || g == gafVente;
  });
  for (TKOVAArticle* a : Articles) CalculerCles(*static_cast<TAffFacture*>(a));
  TrierIndex();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (!SansRegroupement) Regrouper(Base);
  SynchroniserSelection(Base);
}

void TTableAffFacture::SynchroniserSelection(TKOVABase& Base) {
  SelectionnerSelonVentes<TAffFacture>(*this, *Base.TableVente);
}

int TTableAffFacture::NombreVentesSelectionnees() const { return NombreVentesDistinctes<TAffFacture>(*this); }

bool StatistiquesFacture(int Interne) { return Interne >= 0 && Interne < cfPiece; }

void AjouterFacturesPourStat(const TTableAffFacture& Table, TTableGraphe& Graphe) {
  const int Colonne = Table.GetColonneTri();
  Graphe.EnCentimes = true;
  if (!StatistiquesFacture(Colonne) || Colonne == cfPointage) return;
  std::set<const TVente*> Vues;
  auto Ajouter = [&Graphe](TJour Jour, int64_t Montant) {
    CumulerParCle(Graphe.SerieDatee, DateCourte(Jour), Jour, Montant);
    CumulerParCle(Graphe.SerieLibellee, LibelleMois(Jour), DebutMois(Jour), Montant);
  };
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffFacture* L = Table.GetLigneTriee(i);
    if (!L || L->Genre < gafPaiement) continue;
    switch (Colonne) {
      case cfDateVente:
      case cfNumeroVente:
      case cfNom:
        if (L->Vente && Vues.insert(L->Vente).second) Ajouter(L->Vente->Date, L->Vente->TotalGeneral());
        break;
      case cfDateFacture:
      case cfNumeroFacture:
        if (L->DateFacture > 0) Ajouter(L->DateFacture, L->MontantPercu);
        break;
      default:
        if (L->DatePaiement > 0 && L->MontantNonSolde <= 0) Ajouter(L->DatePaiement, L->MontantPercu);
    }
  }
}

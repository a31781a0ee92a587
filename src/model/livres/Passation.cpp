#include "model/livres/Passation.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/PrixFacture.h"
#include "model/ReleveBancaire.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/SoldesExercice.h"

void TRecepteurPiece::OuvrirVente(TVente& Vente, TJour Date) {
  FVente = &Vente;
  FDepense = nullptr;
  FReouverture = nullptr;
  FDate = Date;
}

void TRecepteurPiece::OuvrirDepense(TDepense& Depense) {
  FVente = nullptr;
  FDepense = &Depense;
  FReouverture = nullptr;
  FDate = Depense.Date;
}

void TRecepteurPiece::OuvrirReouverture(const TExercice& Exercice) {
  FVente = nullptr;
  FDepense = nullptr;
  FReouverture = &Exercice;
  FDate = Exercice.Debut;
}

void TRecepteurPiece::Fermer() {
  FVente = nullptr;
  FDepense = nullptr;
  FReouverture = nullptr;
}

std::string ReferenceReouverture(const TExercice& Exercice, const TKOVABase& Base) {
  const TJournal* j = Base.TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
  const std::string code = j && !j->Code.empty() ? j->Code : std::string("RO");
  return code + " " + std::to_string(AnneeDe(Exercice.Debut));
}

std::string LibelleReouverture(const TExercice& Exercice, const TKOVABase& Base) {
  const TTableExercice& t = *Base.TableExercice;
  const int p = t.Position(&Exercice, 0, false);
  const TExercice* e = p > 0 ? t.ExerciceTrie(p - 1) : nullptr;
  return CP("Réouverture : soldes au ") + DateCourte(e ? e->Fin : Exercice.Debut - 1);
}

void TRecepteurPiece::Avancer() {
  if (auto* p = FichePatience()) p->Avancer(1);
}

namespace {

// A settlement of a sale's guest VAT: its record, its day, its kind
// (payments before vouchers on a day) and what it settles.
struct TReglementTVA {
  const TKOVAArticle* Document = nullptr;
  TJour Date = 0;
  int Genre = 0;
  int32_t Montant = 0;
};

// The sale's payments and gift-box vouchers in the order they settle it.
std::vector<TReglementTVA> ReglementsTVA(const TVente& V) {
  std::vector<TReglementTVA> r;
  for (const TPaiement* p :
       ListeParcourue<TPaiement>([&](void* P, TFonctionParcours F) { return V.PourChaquePaiement(P, F); }))
    r.push_back({p, p->Date(), 0, p->Montant()});
  for (const TRelationFactureCoffret* c : DocumentsCoffrets(V))
    r.push_back({c, TPassationExercice::DateCoffret(*c), 1, c->ValeurBruteCoffret()});
  std::stable_sort(r.begin(), r.end(), [](const TReglementTVA& A, const TReglementTVA& B) {
    if (A.Date != B.Date) return A.Date < B.Date;
    if (A.Genre != B.Genre) return A.Genre < B.Genre;
    return A.Document->Id < B.Document->Id;
  });
  return r;
}

// The part of Montant that a settled total of Regle brings of Du: in
// proportion, whole once Regle reaches Du.
int64_t PartReglee(int64_t Du, int64_t Regle, int64_t Montant) {
  if (Regle >= Du) return Montant;
  if (Regle <= 0) return 0;
  return DiviserArrondi(Montant * Regle, Du);
}

TPartTVA PartTaux(const TTauxFacture& T, int64_t Du, int64_t Avant, int64_t Apres) {
  return {T.IdTVA, T.Taux, PartReglee(Du, Apres, T.TTC) - PartReglee(Du, Avant, T.TTC),
          PartReglee(Du, Apres, T.TVA) - PartReglee(Du, Avant, T.TVA)};
}

// An account group's share of what its rate leaves once its VAT is out.
struct TPartCompte {
  int32_t Classe = 0;  // the VAT Id of its rate in the split, 0 for none
  int64_t Net = 0;
  int64_t Montant = 0;
};

// Each class's amount spread over the parts of that class in proportion to
// their nets, the last of them taking what remains (all of it to the first
// when their nets add up to 0). Answers what falls to no part (a class
// without one).
int64_t RepartirClasses(std::vector<TPartCompte>& Parts, const std::vector<std::pair<int32_t, int64_t>>& Classes) {
  int64_t reste = 0;
  for (const auto& [classe, montant] : Classes) {
    int64_t nets = 0;
    size_t n = 0, derniere = 0;
    for (size_t i = 0; i < Parts.size(); ++i)
      if (Parts[i].Classe == classe) {
        nets += Parts[i].Net;
        derniere = i;
        ++n;
      }
    if (n == 0) {
      reste += montant;
      continue;
    }
    int64_t donne = 0;
    bool premiere = true;
    for (size_t i = 0; i < Parts.size(); ++i) {
      if (Parts[i].Classe != classe) continue;
      int64_t m = 0;
      if (i == derniere)
        m = montant - donne;
      else if (nets != 0)
        m = DiviserArrondi(montant * Parts[i].Net, nets);
      else if (premiere)
        m = montant;
      premiere = false;
      Parts[i].Montant = m;
      donne += m;
    }
  }
  return reste;
}

}  // namespace

std::vector<TPartTVA> PartsTVAReglement(const TVente& V, const TKOVAArticle& Reglement) {
  std::vector<TPartTVA> r;
  const TFacture* f = V.Facture();
  if (!f) return r;
  const TTVAFacture& tva = f->TVAParTaux();
  if (dynamic_cast<const TRelationVentePartenaire*>(&Reglement)) {
    for (const TTauxFacture& t : tva.Partenaire)
      if (t.IdTVA != 0 && t.Taux > 0) r.push_back({t.IdTVA, t.Taux, t.TTC, t.TVA});
    return r;
  }
  const int64_t du = f->Prix().TotalDu;
  int64_t regle = 0;
  for (const TReglementTVA& x : ReglementsTVA(V)) {
    const int64_t avant = regle;
    regle += x.Montant;
    if (x.Document != &Reglement) continue;
    for (const TTauxFacture& t : tva.Client)
      if (t.IdTVA != 0 && t.Taux > 0) r.push_back(PartTaux(t, du, std::min(avant, du), std::min(regle, du)));
    break;
  }
  return r;
}

TPartTVA PartTVAReglement(const TVente& V, const TKOVAArticle& Reglement, int32_t IdTVA) {
  for (const TPartTVA& p : PartsTVAReglement(V, Reglement))
    if (p.IdTVA == IdTVA) return p;
  return {};
}

TPassationExercice::TPassationExercice(TKOVABase& Base, TRecepteurPassation& Recepteur)
    : B(Base),
      R(Recepteur),
      Ventes(Base.TableJournaux->JournalVentes()),
      Achats(Base.TableJournaux->JournalAchats()),
      OperationsDiverses(Base.TableJournaux->JournalOperationsDiverses()),
      Caisse(Base.TableJournaux->JournalCaisse()),
      Reouverture(Base.TableJournaux->ChercherParGenre(TJournal::GenreReouverture)),
      FAvecTaxe(Base.AvecTaxeSejour()) {}

void TPassationExercice::OuvrirVente(TVente& Vente, TJour Date) {
  R.OuvrirVente(Vente, Date);
  FPiece.clear();
  FEnPiece = true;
}

void TPassationExercice::OuvrirDepense(TDepense& Depense) {
  R.OuvrirDepense(Depense);
  FPiece.clear();
  FEnPiece = true;
}

void TPassationExercice::FermerPiece() {
  FEnPiece = false;
  for (TPosteEnCours& p : FPiece) {
    if (p.Passation.Montant == 0) continue;
    p.Passation.NumeroPiece = p.NumeroPiece;
    p.Passation.CodeTVA = p.CodeTVA;
    R.Passer(p.Passation);
  }
  FPiece.clear();
  R.Fermer();
}

void TPassationExercice::Passer(TJournal* Journal, TCompte* Compte, int64_t Montant, bool AuCredit, TTVA* TVA,
                                std::string_view NumeroPiece, std::string_view CodeTVA) {
  if (Montant == 0 || !R.Veut(Journal)) return;
  TPassation p;
  p.Journal = Journal;
  p.Compte = Compte;
  p.Montant = Montant;
  p.AuCredit = AuCredit;
  p.TVA = TVA;
  p.NumeroPiece = NumeroPiece;
  p.CodeTVA = CodeTVA;
  p.Document = FDocument;
  if (!FEnPiece) {
    R.Passer(p);
    return;
  }
  // A document's piece: once on its account and side.
  for (TPosteEnCours& x : FPiece) {
    const TPassation& q = x.Passation;
    if (q.Journal == Journal && q.Compte == Compte && q.AuCredit == AuCredit && q.TVA == TVA &&
        q.Document == FDocument && x.NumeroPiece == NumeroPiece && x.CodeTVA == CodeTVA) {
      x.Passation.Montant = q.Montant + Montant;
      return;
    }
  }
  FPiece.push_back({p, std::string(NumeroPiece), std::string(CodeTVA)});
}

void TPassationExercice::PasserPaire(TJournal* Journal, TCompte* Debit, TCompte* Credit, int64_t Montant,
                                     std::string_view NumeroPiece) {
  if (Montant < 0) {
    std::swap(Debit, Credit);
    Montant = -Montant;
  }
  Passer(Journal, Debit, Montant, false, nullptr, NumeroPiece);
  Passer(Journal, Credit, Montant, true, nullptr, NumeroPiece);
}

TCompte* TPassationExercice::Commissions() {
  if (!FCommissions) FCommissions = B.TableCompte->CompteCommissions();
  return FCommissions;
}

TCompte* TPassationExercice::FraisBancaires() {
  if (!FFraisBancaires) FFraisBancaires = B.TableCompte->CompteFraisBancaires();
  return FFraisBancaires;
}

int32_t TPassationExercice::CommissionPartenaire(const TVente& Vente) {
  const TFacture* f = Vente.AvecPartenaire() && !Vente.PrepayeePartenaire() ? Vente.Facture() : nullptr;
  return f ? f->Prix().PartPartenaireSejours : 0;
}

bool TPassationExercice::EstHorsLivres(const TDepense& Depense) {
  return Depense.NoteDeFrais && Depense.DateRemboursement == 0;
}

TJour TPassationExercice::DateReglementPartenaire(const TRelationVentePartenaire& Relation) {
  return Relation.DateReglement;
}

TJour TPassationExercice::DateCoffret(const TRelationFactureCoffret& Coffret) {
  const TVente* v = Coffret.Base() ? Coffret.Base()->TableVente->VenteParId(Coffret.IdVente) : nullptr;
  // Nothing of a sale is booked before the sale's own day.
  if (!v) return Coffret.DateRemboursement > 0 ? Coffret.DateRemboursement : Coffret.DateUtilisation;
  return std::max(v->Date, Coffret.DateRemboursement);
}

void TPassationExercice::PasserExercice(const TExercice* Exercice) {
  TCurseurExercice c;
  PasserExercice(Exercice, c, [] { return true; });
}

bool TPassationExercice::PasserExercice(const TExercice* Exercice, TCurseurExercice& C,
                                        const std::function<bool()>& Continuer) {
  enum : uint8_t { EtapeReouverture, EtapeDepenses, EtapeVentes, EtapePaiements, EtapePartenaires, EtapeCoffrets, EtapeFin };
  if (!Exercice) return true;
  const TJour debut = FDebut = Exercice->Debut, fin = FFin = Exercice->Fin;
  const auto etape = [&C](uint8_t E) {
    C.Etape = E;
    C.Position = 0;
  };
  if (C.Etape == EtapeReouverture) {
    // The year before's balances, carried on the first day.
    bool passee = false;
    if (R.AvecReouverture && R.Veut(Reouverture))
      if (const TSoldesExercice* s = B.SoldesExercices().SoldesPrecedents(*Exercice)) {
        PasserReouverture(*Exercice, *s);
        passee = true;
      }
    // No document of the year is booked in the reopening journal.
    etape(R.Filtre && R.Filtre == Reouverture ? EtapeFin : EtapeDepenses);
    if (passee && !Continuer()) return C.Etape == EtapeFin;
  }
  if (C.Etape == EtapeDepenses) {
    const std::vector<TDepense*> depenses = ListeParcourue<TDepense>([&](void* P, TFonctionParcours F) {
      return B.TableDepense->ParcourirExerciceId(Exercice->Id, P, F, nullptr);
    });
    while (C.Position < int32_t(depenses.size())) {
      PasserDepense(*depenses[size_t(C.Position++)]);
      if (!Continuer()) return false;
    }
    etape(EtapeVentes);
  }
  if (C.Etape == EtapeVentes) {
    const std::vector<TVente*> ventes = ListeParcourue<TVente>(
        [&](void* P, TFonctionParcours F) { return B.TableVente->PourChaqueExercice(Exercice, P, F, nullptr); });
    while (C.Position < int32_t(ventes.size())) {
      PasserVente(*ventes[size_t(C.Position++)]);
      if (!Continuer()) return false;
    }
    etape(EtapePaiements);
  }
  if (C.Etape == EtapePaiements) {
    // The payments of the year's days, whatever the year of their sale.
    const auto& paiements = B.TablePaiement->Tri(TTablePaiement::IndexDate)->Articles;
    const auto p = std::lower_bound(paiements.begin(), paiements.end(), debut, [](const TKOVAArticle* a, TJour j) {
      return static_cast<const TPaiement*>(a)->Date() < j;
    });
    const std::vector<TKOVAArticle*> annee(
        p, std::upper_bound(p, paiements.end(), fin,
                            [](TJour j, const TKOVAArticle* a) { return j < static_cast<const TPaiement*>(a)->Date(); }));
    while (C.Position < int32_t(annee.size())) {
      PasserPaiement(*static_cast<TPaiement*>(annee[size_t(C.Position++)]));
      if (!Continuer()) return false;
    }
    etape(EtapePartenaires);
  }
  if (C.Etape == EtapePartenaires) {
    const auto& relations = B.TableRelationVentePartenaire->Articles;
    while (C.Position < int32_t(relations.size())) {
      auto& r = *static_cast<TRelationVentePartenaire*>(relations[size_t(C.Position++)]);
      const TJour j = DateReglementPartenaire(r);
      if (!r.EstRegle() || j < debut || fin < j) continue;
      PasserReglementPartenaire(r);
      if (!Continuer()) return false;
    }
    etape(EtapeCoffrets);
  }
  if (C.Etape == EtapeCoffrets) {
    const auto& coffrets = B.TableRelationFactureCoffret->Articles;
    while (C.Position < int32_t(coffrets.size())) {
      auto& c = *static_cast<TRelationFactureCoffret*>(coffrets[size_t(C.Position++)]);
      if (&DocumentCoffret(c) != &c) continue;
      PasserCoffret(c);
      if (!Continuer()) return false;
    }
    etape(EtapeFin);
  }
  return true;
}

void TPassationExercice::PasserVenteExercice(TVente& V, const TExercice& Exercice) {
  const TJour debut = FDebut = Exercice.Debut, fin = FFin = Exercice.Fin;
  if (V.IdExercice == Exercice.Id) PasserVente(V);
  for (TPaiement* p :
       ListeParcourue<TPaiement>([&](void* P, TFonctionParcours F) { return V.PourChaquePaiement(P, F); }))
    if (debut <= p->Date() && p->Date() <= fin) PasserPaiement(*p);
  const TTableRelationVentePartenaire& relations = *B.TableRelationVentePartenaire;
  for (TKOVAArticle* a : flux_table::Plage(relations, TTableRelationVentePartenaire::IndexVente, V.Id,
                                           [](const TKOVAArticle* x) {
                                             return static_cast<const TRelationVentePartenaire*>(x)->IdVente();
                                           })) {
    auto& r = *static_cast<TRelationVentePartenaire*>(a);
    const TJour j = DateReglementPartenaire(r);
    if (r.EstRegle() && debut <= j && j <= fin) PasserReglementPartenaire(r);
  }
  for (TRelationFactureCoffret* c : ListeParcourue<TRelationFactureCoffret>([&](void* P, TFonctionParcours F) {
         return B.TableRelationFactureCoffret->PourChaqueDeVente(V.Id, P, F);
       }))
    if (&DocumentCoffret(*c) == c) PasserCoffret(*c);
}

void TPassationExercice::PasserToutesPieces(TVente& V) {
  FDebut = INT32_MIN;
  FFin = INT32_MAX;
  PasserVente(V);
  for (TPaiement* p :
       ListeParcourue<TPaiement>([&](void* P, TFonctionParcours F) { return V.PourChaquePaiement(P, F); }))
    PasserPaiement(*p);
  if (auto* r = static_cast<TRelationVentePartenaire*>(V.RelationPartenaire()); r && r->EstRegle())
    PasserReglementPartenaire(*r);
  for (const TRelationFactureCoffret* c : DocumentsCoffrets(V)) PasserCoffret(const_cast<TRelationFactureCoffret&>(*c));
}

// --- the treasury's pieces ---------------------------------------------------------------------------------

void TPassationExercice::PasserReleveBancaire(const TReleveBancaire& Releve) {
  FDebut = INT32_MIN;
  FFin = INT32_MAX;
  const int32_t id = Releve.Id;
  for (TDepense* d : ListeParcourue<TDepense>(
           [&](void* P, TFonctionParcours F) { return B.TableDepense->ParcourirReleveBancaire(id, P, F, nullptr); }))
    PasserDepense(*d);
  for (TPaiement* p : ListeParcourue<TPaiement>(
           [&](void* P, TFonctionParcours F) { return B.TablePaiement->PourChaqueDeReleveBancaire(id, P, F); }))
    PasserPaiement(*p);
  for (TRelationVentePartenaire* r : ListeParcourue<TRelationVentePartenaire>([&](void* P, TFonctionParcours F) {
         return B.TableRelationVentePartenaire->PourChaqueDeReleveBancaire(id, P, F);
       }))
    if (r->EstRegle()) PasserReglementPartenaire(*r);
  for (TRelationFactureCoffret* c : ListeParcourue<TRelationFactureCoffret>([&](void* P, TFonctionParcours F) {
         return B.TableRelationFactureCoffret->PourChaqueDeReleveBancaire(id, P, F);
       }))
    if (&DocumentCoffret(*c) == c) PasserCoffret(*c);
}

void TPassationExercice::PasserTresorerie(TJour Debut, TJour Fin) {
  FDebut = Debut;
  FFin = Fin;
  const auto& depenses = B.TableDepense->Tri(TTableDepense::IndexDate)->Articles;
  for (auto d = std::lower_bound(depenses.begin(), depenses.end(), Debut,
                                 [](const TKOVAArticle* a, TJour j) { return static_cast<const TDepense*>(a)->Date < j; });
       d != depenses.end() && static_cast<TDepense*>(*d)->Date <= Fin; ++d)
    PasserDepense(*static_cast<TDepense*>(*d));
  const auto& paiements = B.TablePaiement->Tri(TTablePaiement::IndexDate)->Articles;
  for (auto p = std::lower_bound(paiements.begin(), paiements.end(), Debut,
                                 [](const TKOVAArticle* a, TJour j) { return static_cast<const TPaiement*>(a)->Date() < j; });
       p != paiements.end() && static_cast<TPaiement*>(*p)->Date() <= Fin; ++p)
    PasserPaiement(*static_cast<TPaiement*>(*p));
  for (TKOVAArticle* a : B.TableRelationVentePartenaire->Articles) {
    auto& r = *static_cast<TRelationVentePartenaire*>(a);
    const TJour j = DateReglementPartenaire(r);
    if (r.EstRegle() && Debut <= j && j <= Fin) PasserReglementPartenaire(r);
  }
  for (TKOVAArticle* a : B.TableRelationFactureCoffret->Articles) {
    auto& c = *static_cast<TRelationFactureCoffret*>(a);
    if (&DocumentCoffret(c) == &c) PasserCoffret(c);
  }
}

// --- a sale on its day ------------------------------------------------------------------------------------

void TPassationExercice::PasserVente(TVente& V) {
  R.Avancer();
  FDocument = &V;
  OuvrirVente(V, V.Date);
  const TFacture* f = V.Facture();
  const TPrixFacture* prix = f ? &f->Prix() : nullptr;
  // Every line of the sale's piece carries its number.
  const std::string numero = V.NumeroTexte();
  if (R.Veut(Ventes)) {
    if (f) {
      // The guest's and the partner's amounts by rate: each account's
      // revenue is its share of what its rate leaves once the rate's VAT is
      // out (without VAT management, of the whole amount).
      const TTVAFacture& tva = f->TVAParTaux();
      std::vector<TTauxFacture> taux;
      for (const std::vector<TTauxFacture>* l : {&tva.Client, &tva.Partenaire})
        for (const TTauxFacture& t : *l) {
          auto c = std::find_if(taux.begin(), taux.end(), [&](const TTauxFacture& x) { return x.IdTVA == t.IdTVA; });
          if (c == taux.end()) c = taux.insert(taux.end(), TTauxFacture{t.IdTVA, t.Taux, 0, 0, 0});
          c->TVA += t.TVA;
          c->TTC += t.TTC;
        }
      if (!B.ReleveTVA)
        for (TTauxFacture& t : taux) t.TVA = 0;
      const std::vector<TGroupeCompteFacture>& comptes = f->GroupesCompte();
      std::vector<TPartCompte> parts;
      for (const TGroupeCompteFacture& g : comptes) {
        const TCompte* c = g.Compte(B);
        const int32_t id = c ? c->IdTVA() : 0;
        const bool classee =
            id > 0 && std::any_of(taux.begin(), taux.end(), [&](const TTauxFacture& t) { return t.IdTVA == id; });
        parts.push_back({classee ? id : 0, g.MontantNet(), 0});
      }
      std::vector<std::pair<int32_t, int64_t>> classes;
      for (const TTauxFacture& t : taux) classes.emplace_back(t.IdTVA, t.TTC - t.TVA);
      const int64_t reste = RepartirClasses(parts, classes);
      for (size_t i = 0; i < comptes.size(); ++i)
        Passer(Ventes, comptes[i].Compte(B), parts[i].Montant + (i == 0 ? reste : 0), true, nullptr, numero);
      if (comptes.empty() && reste != 0) Passer(Ventes, nullptr, reste, true, nullptr, numero);
      // The VAT of the guest and of the partner, rate by rate; with VAT
      // management it waits in the general account until it is paid.
      for (const TTauxFacture& t : taux)
        if (TTVA* x = t.IdTVA > 0 && t.TVA != 0 ? B.TableTVA->ChercherParId(t.IdTVA) : nullptr)
          Passer(Ventes, x->CompteGeneral(), t.TVA, true, x, numero);
    }
    Passer(Ventes, V.Compte(), prix ? prix->TotalDu : 0, false, nullptr, numero);
    if (const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire())) {
      const TPartenaire* p = r->Partenaire();
      TCompte* partenaire = p ? p->ComptePartenaire() : nullptr;
      Passer(Ventes, partenaire, prix ? prix->TotalNetPartenaire : 0, false, nullptr, numero);
      // The share of what the house collects whole, owed to the partner.
      if (const int32_t commission = CommissionPartenaire(V); commission != 0)
        PasserPaire(Ventes, Commissions(), partenaire, commission, numero);
    }
  }
  if (f && R.Veut(OperationsDiverses) && FAvecTaxe)
    for (const TGroupeTaxeFacture& g : f->GroupesTaxe()) {
      Passer(OperationsDiverses, g.CompteAReverser(B), g.Montant, false, nullptr, numero);
      Passer(OperationsDiverses, g.CompteCollecte(B), g.Montant, true, nullptr, numero);
    }
  FermerPiece();
}

void TPassationExercice::TransfererTVA(const TVente& V, const TKOVAArticle& Reglement, std::string_view NumeroPiece) {
  if (!B.ReleveTVA || !R.Veut(OperationsDiverses)) return;
  for (const TPartTVA& p : PartsTVAReglement(V, Reglement)) {
    TTVA* t = p.TVA != 0 ? B.TableTVA->ChercherParId(p.IdTVA) : nullptr;
    if (!t) continue;
    Passer(OperationsDiverses, t->CompteGeneral(), p.TVA, false, t, NumeroPiece);
    Passer(OperationsDiverses, t->Compte(), p.TVA, true, nullptr, NumeroPiece);
  }
}

// --- a payment on its day ---------------------------------------------------------------------------------

void TPassationExercice::PasserPaiement(TPaiement& P) {
  TVente* v = P.Vente();
  if (!v) return;
  // A payment in cash goes to the till whatever statement it was filed in.
  TCompte* tresorerie = P.CompteTresorerie();
  if (!tresorerie) return;
  const TNaturePaiement* n = P.NaturePaiement();
  const TCompteBancaire* cb = n && n->EstBancaire() ? P.CompteBancaire() : nullptr;
  // A bank payment without statement reaches the default bank account.
  if (n && n->EstBancaire() && !cb) cb = B.TableCompteBancaire->CompteBancaireParDefaut();
  TJournal* j = cb ? cb->Journal() : Caisse;
  FDocument = &P;
  OuvrirVente(*v, P.Date());
  // Its piece is its reference, the sale's number when it has none.
  const std::string numero = P.Reference.empty() ? v->NumeroTexte() : P.Reference;
  Passer(j, tresorerie, P.Montant(), false, nullptr, numero);
  Passer(j, v->Compte(), P.Montant(), true, nullptr, numero);
  // The fee the bank keeps of it: what it credits is the statement's.
  if (const int64_t frais = int64_t{P.Montant()} - P.MontantEncaisse(); frais != 0 && R.Veut(j))
    PasserPaire(j, FraisBancaires(), tresorerie, frais, numero);
  if (P.IdReleveTVA != 0) TransfererTVA(*v, P, numero);
  FermerPiece();
}

// --- the partner's settlement and the vouchers ------------------------------------------------------------

void TPassationExercice::PasserReglementPartenaire(TRelationVentePartenaire& Relation) {
  TVente* v = Relation.Vente();
  if (!v) return;
  FDocument = &Relation;
  OuvrirVente(*v, DateReglementPartenaire(Relation));
  // Its piece is its reference, the sale's number when it has none.
  const std::string numero = Relation.Reference.empty() ? v->NumeroTexte() : Relation.Reference;
  const TCompteBancaire* cb = Relation.CompteBancaire();
  if (TJournal* j = cb ? cb->Journal() : nullptr) {
    const int32_t net = v->TotalNetPartenaire();
    Passer(j, Relation.CompteBanque(), net, false, nullptr, numero);
    Passer(j, Relation.ComptePartenaire(), net, true, nullptr, numero);
    // The commission the house owes on what it collected, paid.
    if (const int32_t commission = CommissionPartenaire(*v); commission != 0 && R.Veut(j))
      PasserPaire(j, Relation.ComptePartenaire(), Relation.CompteBanque(), commission, numero);
  }
  // The partner's VAT, whole: the partner pays its bill at once.
  if (Relation.IdReleveTVA != 0) TransfererTVA(*v, Relation, numero);
  FermerPiece();
}

void TPassationExercice::PasserCoffret(TRelationFactureCoffret& C) {
  TVente* v = B.TableVente->VenteParId(C.IdVente);
  if (!v) return;
  FDocument = &C;
  // Reimbursed: the guest's account is settled by the voucher's gross
  // value, which the partner owes; the partner pays the net value to the
  // bank and keeps its commission, charged to the commissions account.
  const TCompteBancaire* cb = C.Rembourse ? C.CompteBancaire() : nullptr;
  TJournal* j = cb ? cb->Journal() : nullptr;
  // Every line of its piece carries the sale's number.
  const std::string vente = v->NumeroTexte();
  const TJour jour = DateCoffret(C);
  if (jour < FDebut || FFin < jour) return;
  // Its VAT is declared on the day the guest's account is credited, in the
  // same piece.
  const bool tva = C.IdReleveTVA != 0 && B.ReleveTVA && R.Veut(OperationsDiverses);
  const bool banque = j && R.Veut(j);
  if (!banque && !tva) return;
  OuvrirVente(*v, jour);
  if (banque) {
    TCompte* partenaire = C.ComptePartenaire();
    Passer(j, v->Compte(), C.ValeurBruteCoffret(), true, nullptr, vente);
    Passer(j, partenaire, C.ValeurBruteCoffret(), false, nullptr, vente);
    PasserPaire(j, C.CompteBanque(), partenaire, C.ValeurCoffret(), vente);
    PasserPaire(j, Commissions(), partenaire, C.CommissionCoffret(), vente);
  }
  if (tva) TransfererTVA(*v, C, vente);
  FermerPiece();
}

// --- the year's opening --------------------------------------------------------------------------------

namespace {

// What a year's end gives the equity accounts: each result account's and
// each carried-forward account's postings since the first year, the equity
// and the year's result.
struct TFinEquite {
  std::map<int32_t, int64_t> Comptes;  // debit - credit
  int64_t Capitaux = 0;
  int64_t Resultat = 0;
};

// The reopening's lines on the equity accounts, worked out year after
// year from the first: each year's closing balances (what its own
// reopening left plus its postings), its result not yet on a result
// account, and the earlier results carried to 110 / 119 (net with what
// they hold, on one side), so that after the reopening the result accounts
// hold the year before's result alone.
struct TEquiteReouverture {
  std::map<int32_t, int64_t> Clotures;  // the year before's closing balances, debit - credit
  int64_t Resultat = 0;                 // credit - debit: the year's result booked on 120 / 129
  std::vector<std::pair<int32_t, int64_t>> Reports;  // a result account's balance moved, debit - credit
  std::vector<std::pair<TCompte*, int64_t>> Reportes;  // what 110 / 119 receive, debit - credit
};

}  // namespace

void TPassationExercice::PasserReouverture(const TExercice& Exercice, const TSoldesExercice& Precedent) {
  if (!R.Veut(Reouverture)) return;
  const TTableExercice& annees = *B.TableExercice;
  const int rang = annees.Position(&Exercice, 0, false);
  if (rang <= 0) return;
  const TComptesCapitaux k = ComptesCapitaux(B);
  auto report = [&](int32_t Id) {
    return (k.ReportCrediteur && k.ReportCrediteur->Id == Id) || (k.ReportDebiteur && k.ReportDebiteur->Id == Id);
  };
  // Each year's end, copied (asking for an end may bring the kept ends up
  // to date).
  std::vector<TFinEquite> fins(static_cast<size_t>(rang));
  for (int i = 0; i < rang; ++i) {
    const TSoldesExercice* s = i + 1 == rang ? &Precedent : B.SoldesExercices().Soldes(annees.ExerciceTrie(i));
    if (!s) return;
    TFinEquite& f = fins[size_t(i)];
    for (const auto& [id, sommes] : s->Resultats) f.Comptes[id] += sommes.Debit - sommes.Credit;
    for (const auto& [id, sommes] : s->Comptes)
      if (report(id)) f.Comptes[id] += sommes.Debit - sommes.Credit;
    f.Capitaux = s->Capitaux;
    f.Resultat = s->Resultat;
  }
  const TSoldesExercice precedent = Precedent;
  auto resultat = [&](int32_t Id) {
    const TCompte* c = B.TableCompte->ChercherParId(Id);
    return c && c->Numero.compare(0, 2, "12") == 0;
  };
  std::map<int32_t, int64_t> ouvert;  // the equity accounts after a year's reopening
  TEquiteReouverture e;
  static const TFinEquite Aucune;
  for (int i = 0; i < rang; ++i) {
    const TFinEquite& fin = fins[size_t(i)];
    const TFinEquite& avant = i > 0 ? fins[size_t(i) - 1] : Aucune;
    e = {};
    // The closing balances: the opening and the year's postings.
    e.Clotures = ouvert;
    for (const auto& [id, solde] : fin.Comptes) e.Clotures[id] += solde;
    for (const auto& [id, solde] : avant.Comptes) e.Clotures[id] -= solde;
    // The year's result not on a result account: what the year's postings
    // outside the balance sheet left (a closing entry to 120 against 88
    // leaves nothing).
    int64_t resultats = 0;
    for (const auto& [id, solde] : fin.Comptes)
      if (resultat(id)) resultats -= solde;
    for (const auto& [id, solde] : avant.Comptes)
      if (resultat(id)) resultats += solde;
    e.Resultat = fin.Capitaux - avant.Capitaux - resultats;
    std::map<int32_t, int64_t> apres = e.Clotures;
    if (e.Resultat >= 0 && k.Benefice) apres[k.Benefice->Id] -= e.Resultat;
    if (e.Resultat < 0 && k.Perte) apres[k.Perte->Id] -= e.Resultat;
    // The result accounts keep the year's result alone; the rest goes to
    // the carried-forward accounts.
    for (auto& [id, solde] : apres) {
      if (!resultat(id)) continue;
      int64_t garde = 0;
      if (fin.Resultat >= 0 && k.Benefice && k.Benefice->Id == id) garde = -fin.Resultat;
      if (fin.Resultat < 0 && k.Perte && k.Perte->Id == id) garde = -fin.Resultat;
      if (const int64_t d = solde - garde; d != 0) e.Reports.emplace_back(id, d);
    }
    int64_t reporte = 0;
    for (const auto& [id, d] : e.Reports) {
      apres[id] -= d;
      reporte += d;
    }
    // What is carried joins what 110 and 119 hold, net on one side: a
    // profit first clears a debit carried forward, a loss a credit one.
    TCompte* const crediteur = k.ReportCrediteur;
    TCompte* const debiteur = k.ReportDebiteur;
    if (reporte != 0 && crediteur && debiteur && crediteur != debiteur && !resultat(crediteur->Id) &&
        !resultat(debiteur->Id)) {
      const int64_t net = apres[crediteur->Id] + apres[debiteur->Id] + reporte;
      e.Reportes = {{debiteur, (net > 0 ? net : 0) - apres[debiteur->Id]},
                    {crediteur, (net < 0 ? net : 0) - apres[crediteur->Id]}};
    } else if (reporte != 0) {
      e.Reportes = {{reporte < 0 ? crediteur : debiteur, reporte}};
    }
    for (const auto& [c, d] : e.Reportes)
      if (c) apres[c->Id] += d;
    std::erase_if(apres, [](const auto& x) { return x.second == 0; });
    ouvert = std::move(apres);
  }

  FDocument = nullptr;
  R.OuvrirReouverture(Exercice);
  // Every line carries the piece's own reference.
  const std::string numero = ReferenceReouverture(Exercice, B);
  const TTableCompte& comptes = *B.TableCompte;
  auto passerSolde = [&](TCompte* C, int64_t Solde) {
    if (Solde != 0) Passer(Reouverture, C, Solde < 0 ? -Solde : Solde, Solde < 0, nullptr, numero);
  };
  // Each balance-sheet account's closing balance, account by account.
  for (const auto& [id, sommes] : precedent.Comptes)
    if (!report(id))
      if (TCompte* c = comptes.ChercherParId(id)) passerSolde(c, sommes.Debit - sommes.Credit);
  for (const auto& [id, solde] : e.Clotures)
    if (TCompte* c = comptes.ChercherParId(id)) passerSolde(c, solde);
  // The year before's result not yet on its result account.
  passerSolde(e.Resultat >= 0 ? k.Benefice : k.Perte, -e.Resultat);
  // The results of the years before it, carried forward: lines of their
  // own.
  for (const auto& [id, d] : e.Reports)
    if (TCompte* c = comptes.ChercherParId(id)) passerSolde(c, -d);
  for (const auto& [c, d] : e.Reportes) passerSolde(c, d);
  R.Fermer();
}

// --- an expense on its day --------------------------------------------------------------------------------

void TPassationExercice::PasserDepense(TDepense& D) {
  R.Avancer();
  if (EstHorsLivres(D)) return;
  FDocument = &D;
  OuvrirDepense(D);
  // Its payment: the supplier is settled from the bank or the till.
  TJournal* reglement = D.JournalReglement();
  const int32_t ttc = D.MontantTTC();
  Passer(reglement, D.Compte(), ttc, false, nullptr, D.NumeroPiece);
  Passer(reglement, D.CompteReglement(), ttc, true, nullptr, D.NumeroPiece);
  const bool achats = R.Veut(Achats);
  const bool od = B.ReleveTVA && R.Veut(OperationsDiverses);
  // The purchase's VAT by rate, with VAT management only: without it each
  // account is charged its amount with VAT.
  TTableGroupeTVA groupes(&B);
  if (B.ReleveTVA && (achats || od)) D.AjouterAuxGroupesTVA(groupes);
  if (achats) {
    TTableGroupeCompte comptes(&B);
    D.AjouterAuxGroupesCompte(comptes);
    // Each account's charge: its share of what its rate's amount leaves
    // once the rate's VAT is out.
    std::vector<std::pair<int32_t, int64_t>> classes;
    for (int i = 0; i < groupes.Nombre(); ++i)
      if (const TTVA* t = groupes.Groupe(i)->TVA())
        classes.emplace_back(t->Id, -int64_t{groupes.Groupe(i)->MontantTVA()});
    classes.emplace_back(0, 0);
    std::vector<TPartCompte> parts;
    for (int i = 0; i < comptes.Nombre(); ++i) {
      const TGroupeCompte* g = comptes.Groupe(i);
      const TCompte* c = g->Compte();
      const int32_t id = c ? c->IdTVA() : 0;
      auto k = std::find_if(classes.begin(), classes.end(), [&](const auto& x) { return id > 0 && x.first == id; });
      if (k == classes.end()) k = classes.end() - 1;
      k->second += g->MontantNet();
      parts.push_back({k->first, g->MontantNet(), 0});
    }
    const int64_t reste = RepartirClasses(parts, classes);
    for (int i = 0; i < comptes.Nombre(); ++i) {
      const TGroupeCompte* g = comptes.Groupe(i);
      Passer(Achats, g->Compte(), parts[size_t(i)].Montant + (i == 0 ? reste : 0), false, nullptr,
             D.NumeroPiece, g->CodeTVA());
    }
    if (comptes.Nombre() == 0 && reste != 0)
      Passer(Achats, nullptr, reste, false, nullptr, D.NumeroPiece);
  }
  for (int i = 0; i < groupes.Nombre(); ++i) {
    TTVA* t = groupes.Groupe(i)->TVA();
    if (!t) continue;
    const int32_t tva = groupes.Groupe(i)->MontantTVA();
    // The VAT waits in the general account until the payment moves it to
    // the own one.
    if (achats) Passer(Achats, t->CompteGeneral(), tva, false, t, D.NumeroPiece);
    if (od && t->Taux() > 0) {
      Passer(OperationsDiverses, t->Compte(), tva, false, t, D.NumeroPiece);
      Passer(OperationsDiverses, t->CompteGeneral(), tva, true, nullptr, D.NumeroPiece);
    }
  }
  if (achats) Passer(Achats, D.Compte(), ttc, true, nullptr, D.NumeroPiece);
  FermerPiece();
}

#include "model/Periode.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NuitsValideesGardees.h"
#include "model/PrixFacture.h"
#include "model/Saison.h"

namespace {
const char* const ErreurLecturePeriode = "WinPeriode : Erreur de lecture";
const char* const ErreurEcriturePeriode = "WinPeriode : Erreur d'écriture";

const TPeriode& P(const TKOVAArticle* A) { return *static_cast<const TPeriode*>(A); }

int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(P(A).Debut(), P(B).Debut());
}
int ComparerFin(const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(P(A).Fin(), P(B).Fin()); }
int ComparerSaison(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(P(A).IdSaison(), P(B).IdSaison());
}
}  // namespace

TSaison* TPeriode::Saison() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableSaison->SaisonParId(FIdSaison) : nullptr;
}

bool TPeriode::SetIdSaison(int32_t Id) { return ChangerClePrix(*this, &TPeriode::FIdSaison, Id); }

bool TPeriode::SetJours(TJour Debut, TJour Fin) {
  NoterChangementPrix(this);
  TTableArticle* t = TableProprietaire();
  if (!t || t->ArticleParId(Id) != this) {
    FDebut = Debut;
    FFin = Fin;
    return true;
  }
  const TJour debut = FDebut, fin = FFin;
  return t->ChangerCle(
      this,
      [&] {
        FDebut = Debut;
        FFin = Fin;
      },
      [&] {
        FDebut = debut;
        FFin = fin;
      });
}

// --- stored form ---------------------------------------------------------------------------------------

TTablePeriode::TTablePeriode(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerDebut, ComparerFin});
  AjouterIndex(false, {ComparerSaison, ComparerDebut, ComparerFin});
  SurVerification = [this](TBase*) { Verifier(); };
}

int64_t TTablePeriode::TailleFlux() { return flux_table::TailleTable<TPeriode>(*this); }

bool TTablePeriode::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TPeriode>(*this, F, Nombre, {ErreurLecturePeriode});
}

bool TTablePeriode::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TPeriode>(*this, F, ErreurEcriturePeriode); }

// --- small steps ------------------------------------------------------------------------------------------

TJour TTablePeriode::PremierJourBase() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->PremierJour() : PremierJourAnnee(AnneeDe(Aujourdhui()));
}

TJour TTablePeriode::DernierJourBase() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->DernierJour() : DernierJourAnnee(AnneeDe(Aujourdhui()) + 39);
}

bool TTablePeriode::Changer(TPeriode* Periode, TJour Debut, TJour Fin) { return Periode->SetJours(Debut, Fin); }

TPeriode* TTablePeriode::NouvellePeriode(int32_t IdSaison, TJour Debut, TJour Fin) {
  auto n = std::make_unique<TPeriode>(this);
  n->FIdSaison = IdSaison;
  n->FDebut = Debut;
  n->FFin = Fin;
  return Ajouter(true, std::move(n));
}

void TTablePeriode::SupprimerPeriode(TPeriode* Periode) { Supprimer(Periode); }

TPeriode* TTablePeriode::Suivante(const TPeriode* Periode) const {
  const int p = Position(Periode, IndexDates, false);
  return p < 0 ? nullptr : PeriodeSelonIndex(p + 1);
}

TPeriode* TTablePeriode::Precedente(const TPeriode* Periode) const {
  const int p = Position(Periode, IndexDates, false);
  return p < 1 ? nullptr : PeriodeSelonIndex(p - 1);
}

// --- the period of a day --------------------------------------------------------------------------------

TPeriode* TTablePeriode::PeriodeDuJour(TJour Jour, TJour* Jusqua) const {
  // Lowers Jusqua to the last day of the same answer.
  const auto jusqua = [Jusqua](TJour J) {
    if (Jusqua) *Jusqua = std::min(*Jusqua, J);
  };
  if (Articles.empty()) return nullptr;
  const TJour premier = PremierJourBase(), dernier = DernierJourBase();
  if (Jour > dernier) return nullptr;
  if (Jour < premier) {
    jusqua(premier - 1);
    return nullptr;
  }
  // The periods do not overlap: the last one starting on or before the day
  // is the only candidate. Its answer holds up to its end, the next
  // period's start or the base's last day.
  const auto& v = Tri(IndexDates)->Articles;
  auto p = std::upper_bound(v.begin(), v.end(), Jour, [](TJour j, const TKOVAArticle* a) { return j < P(a).Debut(); });
  const TJour suivante = p != v.end() ? P(*p).Debut() - 1 : dernier;
  if (p != v.begin() && P(*(p - 1)).Contient(Jour)) {
    jusqua(std::min({P(*(p - 1)).Fin(), suivante, dernier}));
    return static_cast<TPeriode*>(*(p - 1));
  }
  // Periods of a damaged file may overlap: the first one that holds the day.
  for (TKOVAArticle* a : v)
    if (P(a).Contient(Jour)) {
      jusqua(Jour);
      return static_cast<TPeriode*>(a);
    }
  // A day between periods: none starting on or before it reaches it, so
  // none holds a day before the next one starts.
  jusqua(suivante);
  return nullptr;
}

// --- changes -------------------------------------------------------------------------------------------

bool TTablePeriode::InsererPeriode(TJour Du, TJour Au, const TSaison* Saison) {
  if (!Saison) return false;
  Du = std::max(Du, PremierJourBase());
  Au = std::min(Au, DernierJourBase());
  if (Du > Au) return false;
  if (!Articles.empty()) {
    TPeriode* l = PeriodeDuJour(Du - 1);
    if (!l) l = PeriodeSelonIndex(0);
    TPeriode* r = PeriodeDuJour(Au + 1);
    if (!r) r = PeriodeSelonIndex(Nombre() - 1);
    if (l == r) {
      // The range lies inside one period (or takes one of its ends): the
      // parts left on either side stay, an empty part does not.
      const TJour debut = l->Debut(), fin = l->Fin();
      const bool gauche = debut <= Du - 1, droite = Au + 1 <= fin;
      if (gauche && droite) {
        Changer(l, debut, Du - 1);
        NouvellePeriode(l->IdSaison(), Au + 1, fin);
      } else if (gauche) {
        Changer(l, debut, Du - 1);
      } else if (droite) {
        Changer(l, Au + 1, fin);
      } else {
        SupprimerPeriode(l);
      }
    } else {
      std::vector<int32_t> entre;
      const int pl = Position(l, IndexDates, false), pr = Position(r, IndexDates, false);
      for (int i = pl + 1; i < pr; ++i) entre.push_back(PeriodeSelonIndex(i)->Id);
      for (int32_t id : entre) SupprimerPeriode(PeriodeParId(id));
      if (l->Debut() <= Du - 1)
        Changer(l, l->Debut(), Du - 1);
      else
        SupprimerPeriode(l);
      if (Au + 1 <= r->Fin())
        Changer(r, Au + 1, r->Fin());
      else
        SupprimerPeriode(r);
    }
  }
  return NouvellePeriode(Saison->Id, Du, Au) != nullptr;
}

bool TTablePeriode::SetDernierJour(TPeriode* Periode, TJour Jour) {
  if (!Periode || ArticleParId(Periode->Id) != Periode) return false;
  if (Jour == Periode->Fin()) return true;
  if (Jour < Periode->Debut() || Jour > DernierJourBase()) return false;
  if (Jour < Periode->Fin()) {
    // The next period takes the freed days.
    TPeriode* n = Suivante(Periode);
    if (!n) return false;
    if (Jour < n->Fin())
      Changer(n, Jour + 1, n->Fin());
    else
      SupprimerPeriode(n);
    Changer(Periode, Periode->Debut(), Jour);
    return true;
  }
  LibererJours(Periode->Fin() + 1, Jour);
  Changer(Periode, Periode->Debut(), Jour);
  TPeriode* m = PeriodeDuJour(Jour + 1);
  if (m && m != Periode && m->IdSaison() == Periode->IdSaison()) {
    const TJour fin = m->Fin();
    SupprimerPeriode(m);
    Changer(Periode, Periode->Debut(), fin);
  }
  return true;
}

bool TTablePeriode::SetPremierJour(TPeriode* Periode, TJour Jour) {
  if (!Periode || ArticleParId(Periode->Id) != Periode) return false;
  if (Jour == Periode->Debut()) return true;
  if (Jour > Periode->Fin() || Jour < PremierJourBase()) return false;
  if (Jour > Periode->Debut()) {
    // The previous period takes the freed days.
    TPeriode* v = Precedente(Periode);
    if (!v) return false;
    if (Jour - 1 >= v->Debut())
      Changer(v, v->Debut(), Jour - 1);
    else
      SupprimerPeriode(v);
    Changer(Periode, Jour, Periode->Fin());
    return true;
  }
  LibererJours(Jour, Periode->Debut() - 1);
  Changer(Periode, Jour, Periode->Fin());
  TPeriode* m = PeriodeDuJour(Jour - 1);
  if (m && m != Periode && m->IdSaison() == Periode->IdSaison()) {
    const TJour debut = m->Debut();
    SupprimerPeriode(m);
    Changer(Periode, debut, Periode->Fin());
  }
  return true;
}

bool TTablePeriode::SetSaison(TPeriode* Periode, const TSaison* Saison) {
  if (!Periode || !Saison) return false;
  return Periode->SetIdSaison(Saison->Id);
}

void TTablePeriode::LibererJours(TJour Du, TJour Au) {
  if (Du > Au) return;
  std::vector<int32_t> ids;
  for (TKOVAArticle* a : Tri(IndexDates)->Articles)
    if (P(a).Debut() <= Au && P(a).Fin() >= Du) ids.push_back(a->Id);
  for (int32_t id : ids) {
    TPeriode* p = PeriodeParId(id);
    if (!p) continue;
    const TJour debut = p->Debut(), fin = p->Fin();
    if (debut < Du) {
      Changer(p, debut, Du - 1);
      if (fin > Au) {
        // The range lay inside it: its days after the range stay its own.
        NouvellePeriode(p->IdSaison(), Au + 1, fin);
      }
    } else if (fin > Au) {
      Changer(p, Au + 1, fin);
    } else {
      SupprimerPeriode(p);
    }
  }
}

bool TTablePeriode::RetirerPeriode(TPeriode*& Periode) {
  if (!Periode || ArticleParId(Periode->Id) != Periode) return false;
  TPeriode* v = Precedente(Periode);
  TPeriode* n = Suivante(Periode);
  if (!v && !n) return false;
  const TJour debut = Periode->Debut(), fin = Periode->Fin();
  TPeriode* p = Periode;
  SupprimerPeriode(p);
  Periode = nullptr;
  if (v) {
    Changer(v, v->Debut(), fin);
    if (n && n->IdSaison() == v->IdSaison()) {
      const TJour finSuivante = n->Fin();
      SupprimerPeriode(n);
      Changer(v, v->Debut(), finSuivante);
    }
  } else {
    Changer(n, debut, n->Fin());
  }
  return true;
}

// --- walks -----------------------------------------------------------------------------------------------

bool TTablePeriode::PourChaquePeriodeSaison(int32_t IdSaison, void* Param, TFonctionParcours Fonction,
                                            void* Sender) const {
  const auto& v = Tri(IndexSaisons)->Articles;
  auto d = std::lower_bound(v.begin(), v.end(), IdSaison,
                            [](const TKOVAArticle* a, int32_t s) { return P(a).IdSaison() < s; });
  std::vector<TKOVAArticle*> liste;
  for (auto p = d; p != v.end() && P(*p).IdSaison() == IdSaison; ++p) liste.push_back(*p);
  bool r = false;
  for (TKOVAArticle* a : liste) {
    r = Fonction(Sender, a, Param);
    if (r) break;
  }
  return r;
}

bool TTablePeriode::PourChaquePeriodeAnnee(int Annee, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const TPeriode* premiere = PeriodeDuJour(PremierJourAnnee(Annee));
  if (!premiere) return false;
  const TJour fin = DernierJourAnnee(Annee);
  std::vector<TKOVAArticle*> liste;
  const auto& v = Tri(IndexDates)->Articles;
  for (size_t i = static_cast<size_t>(Position(premiere, IndexDates, false)); i < v.size() && P(v[i]).Debut() <= fin; ++i)
    liste.push_back(v[i]);
  bool r = false;
  for (TKOVAArticle* a : liste) {
    r = Fonction(Sender, a, Param);
    if (r) break;
  }
  return r;
}

void TTablePeriode::ListerPeriodesSaisonAnnee(int Annee, int32_t IdSaison, TTableArticle& Liste) const {
  Liste.Vider();
  const TJour debut = PremierJourAnnee(Annee), fin = DernierJourAnnee(Annee);
  struct TContexte {
    TJour Debut, Fin;
    TTableArticle* Liste;
  } c{debut, fin, &Liste};
  PourChaquePeriodeSaison(
      IdSaison, &c,
      [](void*, TKOVAArticle* a, void* x) {
        auto* c = static_cast<TContexte*>(x);
        if (P(a).Debut() <= c->Fin && P(a).Fin() >= c->Debut) c->Liste->AjouterReference(a);
        return false;
      },
      nullptr);
}

// --- defaults and the check ---------------------------------------------------------------------------------

void TTablePeriode::CreerPeriodeDefaut() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TSaison* s = b ? b->TableSaison->SaisonPosition(0) : nullptr;
  if (s) NouvellePeriode(s->Id, b->PremierJour(), b->DernierJour());
}

void TTablePeriode::Verifier() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TJour premier = b->PremierJour(), dernier = b->DernierJour();
  TInterfacePatience* p = FichePatience();
  const std::vector<int32_t> ids = [this] {
    std::vector<int32_t> v;
    for (const TKOVAArticle* a : Articles) v.push_back(a->Id);
    return v;
  }();
  for (int32_t id : ids) {
    if (p) p->AvancerJauge2(1);
    TPeriode* q = PeriodeParId(id);
    if (!q) continue;
    if (!b->TableSaison->IdExiste(q->IdSaison())) {
      // Its days go to a neighbour; the only period takes the first season.
      if (RetirerPeriode(q)) continue;
      if (const TSaison* s = b->TableSaison->SaisonPosition(0)) {
        SetSaison(q, s);
      } else {
        SupprimerPeriode(q);
        continue;
      }
    }
    // Held to the span: the first and last periods have no neighbour to
    // give the days outside it to, and need none.
    bool garde = true;
    if (q->Debut() < premier && !SetPremierJour(q, premier)) garde = Changer(q, premier, q->Fin());
    if (garde && q->Fin() > dernier && !SetDernierJour(q, dernier)) garde = Changer(q, q->Debut(), dernier);
    if (!garde || q->Fin() < q->Debut()) SupprimerPeriode(q);
  }
}

// --- the periods kept and given back ----------------------------------------------------------------

std::vector<TTablePeriode::TJoursSaison> TTablePeriode::Partage() const {
  std::vector<TJoursSaison> r;
  r.reserve(static_cast<size_t>(Nombre()));
  for (int i = 0; i < Nombre(); ++i) {
    const TPeriode* p = PeriodeSelonIndex(i);
    r.push_back({p->IdSaison(), p->Debut(), p->Fin()});
  }
  return r;
}

TTablePeriode::TEtat TTablePeriode::Etat() const {
  TEtat e;
  e.Periodes.reserve(Articles.size());
  for (const TKOVAArticle* a : Articles)
    e.Periodes.push_back({a->Id, P(a).IdSaison(), P(a).Debut(), P(a).Fin(), a->Visible, a->MasquageDurable});
  for (int i = 0; i < NombreSelectionnes(); ++i) e.Selection.push_back(IdSelectionne(i));
  e.DernierId = DernierId;
  return e;
}

void TTablePeriode::Remettre(const TEtat& Etat) {
  // Every period out, then each kept one back with its Id: in between, no
  // index refuses the days a period takes back from another.
  std::vector<std::unique_ptr<TKOVAArticle>> sortis = ExtraireSi([](const TKOVAArticle*) { return true; });
  auto s = sortis.begin();
  for (const TEtat::TPeriodeGardee& g : Etat.Periodes) {
    // Both in Id order: the record of that Id, when it is still there.
    while (s != sortis.end() && (*s)->Id < g.Id) ++s;
    std::unique_ptr<TPeriode> p;
    if (s != sortis.end() && (*s)->Id == g.Id)
      p.reset(static_cast<TPeriode*>((s++)->release()));
    else
      p = std::make_unique<TPeriode>(this);
    p->Id = g.Id;
    p->FIdSaison = g.IdSaison;
    p->FDebut = g.Debut;
    p->FFin = g.Fin;
    p->Visible = g.Visible;
    p->MasquageDurable = g.MasquageDurable;
    AjouterAvecId(std::move(p));
  }
  DernierId = Etat.DernierId;
  ViderSelection();
  for (int32_t id : Etat.Selection) Selectionner(id);
}

namespace {

// The season of a day in a share of the span (0 for a day no period covers).
int32_t SaisonDe(const std::vector<TTablePeriode::TJoursSaison>& Partage, TJour Jour) {
  auto p = std::upper_bound(Partage.begin(), Partage.end(), Jour,
                            [](TJour J, const TTablePeriode::TJoursSaison& x) { return J < x.Debut; });
  if (p == Partage.begin()) return 0;
  --p;
  return Jour <= p->Fin ? p->IdSaison : 0;
}

// The days whose season differs from one share of the span to the other,
// as ranges in day order.
std::vector<std::pair<TJour, TJour>> JoursChanges(std::vector<TTablePeriode::TJoursSaison> Avant,
                                                  std::vector<TTablePeriode::TJoursSaison> Apres) {
  const auto parDebut = [](const TTablePeriode::TJoursSaison& a, const TTablePeriode::TJoursSaison& b) {
    return a.Debut < b.Debut;
  };
  std::sort(Avant.begin(), Avant.end(), parDebut);
  std::sort(Apres.begin(), Apres.end(), parDebut);
  // Each share's season holds between two consecutive bounds.
  std::vector<int64_t> bornes;
  for (const auto* partage : {&Avant, &Apres})
    for (const TTablePeriode::TJoursSaison& j : *partage) {
      bornes.push_back(j.Debut);
      bornes.push_back(int64_t{j.Fin} + 1);
    }
  std::sort(bornes.begin(), bornes.end());
  bornes.erase(std::unique(bornes.begin(), bornes.end()), bornes.end());
  std::vector<std::pair<TJour, TJour>> r;
  for (size_t i = 0; i + 1 < bornes.size(); ++i) {
    const auto du = static_cast<TJour>(bornes[i]);
    const auto au = static_cast<TJour>(bornes[i + 1] - 1);
    if (SaisonDe(Avant, du) == SaisonDe(Apres, du)) continue;
    if (!r.empty() && int64_t{r.back().second} + 1 == du)
      r.back().second = au;
    else
      r.emplace_back(du, au);
  }
  return r;
}

}  // namespace

bool ChangerPeriodes(TKOVABase& B, const std::function<void()>& Changement) {
  TPatienceGuard patience("Vérification en cours", 0);
  TTablePeriode& periodes = *B.TablePeriode;
  const TTablePeriode::TEtat etatAvant = periodes.Etat();
  const std::vector<TTablePeriode::TJoursSaison> avant = periodes.Partage();
  // The validated nights as kept: only the stays with nights in the days
  // whose season changed are walked again (a night's tariff goes by the
  // season of its own day or of its stay's first night, both in its stay).
  TNuitsValideesGardees& nuits = B.NuitsValideesGardees();
  nuits.Rassembler();
  Changement();
  const std::vector<TTablePeriode::TJoursSaison> apres = periodes.Partage();
  const std::vector<std::pair<TJour, TJour>> jours = JoursChanges(avant, apres);
  // The stays reached, found by their days (not by a walk of every kept
  // stay).
  const std::vector<uint32_t> concernes = nuits.SejoursDesJours(jours);
  // The walks of the stays reached that were out of date, made with the
  // periods as they were.
  if (std::any_of(concernes.begin(), concernes.end(), [&](uint32_t i) { return nuits.Sejours()[i].Perime; })) {
    const TTablePeriode::TEtat etatApres = periodes.Etat();
    periodes.Remettre(etatAvant);
    nuits.Rattraper(concernes);
    periodes.Remettre(etatApres);
  }
  const bool inchangees = nuits.Inchangees(concernes);
  if (!inchangees) periodes.Remettre(etatAvant);
  // Either way every validated night is priced as kept.
  nuits.Confirmer();
  if (inchangees) return true;
  AfficherAvertissement(MessagePeriodeFacturee);
  return false;
}

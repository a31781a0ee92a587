#include "model/TransactionSaisie.h"

#include <algorithm>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/ArenePlace.h"
#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/RetourTransaction.h"
#include "model/KOVABase.h"

namespace {

// The transactions open, the innermost last.
std::vector<TTransactionSaisie*>& Ouvertes() {
  static std::vector<TTransactionSaisie*> ouvertes;
  return ouvertes;
}

std::vector<uint8_t> FluxTable(TTableArticle& Table) {
  TFluxMemoire F;
  Table.EcrireFlux(F);
  return F.Donnees();
}

// The table's stream with that record alone in it.
std::vector<uint8_t> FluxArticle(TTableArticle& Table, TKOVAArticle* Article) {
  std::vector<TKOVAArticle*> seul{Article};
  Table.Articles.swap(seul);
  struct TRemise {
    TTableArticle& T;
    std::vector<TKOVAArticle*>& V;
    ~TRemise() { T.Articles.swap(V); }
  } remise{Table, seul};
  return FluxTable(Table);
}

// The table's stream with no record.
std::vector<uint8_t> FluxEntete(TTableArticle& Table) {
  std::vector<TKOVAArticle*> aucun;
  Table.Articles.swap(aucun);
  struct TRemise {
    TTableArticle& T;
    std::vector<TKOVAArticle*>& V;
    ~TRemise() { T.Articles.swap(V); }
  } remise{Table, aucun};
  return FluxTable(Table);
}

// The base's version while a stream written in the current layout is read
// back.
class TVersionCourante {
public:
  explicit TVersionCourante(TKOVABase& B) : Base(B), Avant(B.Version) { Base.Version = VersionFichierCourante; }
  ~TVersionCourante() { Base.Version = Avant; }
  TVersionCourante(const TVersionCourante&) = delete;
  TVersionCourante& operator=(const TVersionCourante&) = delete;

private:
  TKOVABase& Base;
  TVersionFichier Avant;
};

}  // namespace

TTransactionSaisie::TTransactionSaisie(TKOVABase& B) : Base(B) {
  Ouvrir();
  Ouvertes().push_back(this);
}

TTransactionSaisie::~TTransactionSaisie() { std::erase(Ouvertes(), this); }

void TTransactionSaisie::Ouvrir() {
  EnRetour = false;
  Modifie = Base.Modifie;
  StructureModifiee = Base.StructureModifiee;
  DateModification = Base.DateModification;
  TFluxMemoire P;
  Base.EcrireParametres(P);
  Parametres = P.Donnees();
  Tables.clear();
  for (const TInscriptionTable& I : TKOVABase::Registre()) {
    TTableArticle* T = I.Table(Base);
    if (!T || I.Ancienne || !T->PossedeArticles) continue;
    TEtatTable E;
    E.Table = T;
    E.DernierId = T->DernierId;
    if (T->TailleFlux() <= TailleGardeeAOuverture) GarderTous(E);
    Tables.push_back(std::move(E));
  }
}

void TTransactionSaisie::GarderTous(TEtatTable& E) {
  TTableArticle& T = *E.Table;
  E.Tous = true;
  E.Articles.clear();
  E.Articles.reserve(T.Articles.size());
  const size_t entete = FluxEntete(T).size();
  size_t total = entete;
  for (TKOVAArticle* A : T.Articles) {
    E.Articles.emplace_back(A->Id, FluxArticle(T, A));
    total += E.Articles.back().second.size() - entete;
  }
  // A table whose stream is not its records' one after the other (it
  // writes more than its records) is put back by its added records only.
  E.Separable = total == FluxTable(T).size();
}

void TTransactionSaisie::DebutRetour() {
  if (!Ouvertes().empty()) Ouvertes().back()->EnRetour = true;
}

void TTransactionSaisie::GarderArticle(TEtatTable& E, const TKOVAArticle& Article, bool EnRetour) {
  if (Article.Id > E.DernierId) return;
  if (EnRetour) E.RetiresAuRetour.push_back(Article.Id);
  if (E.Tous) return;
  for (const auto& [Id, Flux] : E.Articles)
    if (Id == Article.Id) return;
  // Only a record of the table (not one being added under a kept Id).
  TKOVAArticle* A = E.Table->ArticleParId(Article.Id);
  if (A != &Article) return;
  E.Articles.emplace_back(A->Id, FluxArticle(*E.Table, A));
}

void TTransactionSaisie::AvantEcriture(const TKOVABase& B, const TTableArticle& Table, const TKOVAArticle* Article) {
  for (TTransactionSaisie* T : Ouvertes()) {
    if (&T->Base != &B || !T->Vivante) continue;
    for (TEtatTable& E : T->Tables)
      if (E.Table == &Table) {
        if (Article) GarderArticle(E, *Article, T->EnRetour);
        break;
      }
  }
}

void TTransactionSaisie::OublierBase(const TKOVABase& B) {
  for (TTransactionSaisie* T : Ouvertes())
    if (&T->Base == &B) {
      T->Vivante = false;
      T->Tables.clear();
    }
}

void TTransactionSaisie::Definitif(const TKOVABase& B) {
  for (TTransactionSaisie* T : Ouvertes())
    if (&T->Base == &B) T->Valider();
}

void TTransactionSaisie::Valider() {
  if (Vivante) Ouvrir();
}

bool TTransactionSaisie::Remettre(TEtatTable& E) {
  TTableArticle& T = *E.Table;
  bool Remis = false;
  // The records made since taken out.
  if (T.DernierId != E.DernierId || E.Tous) {
    const int32_t Dernier = E.DernierId;
    Remis = !T.ExtraireSi([Dernier](const TKOVAArticle* A) { return A->Id > Dernier; }).empty();
  }
  if (!E.Separable) return Remis;
  // Each kept record that moved, or was taken out but by the cancel, read
  // again as it was: one still there is taken out first (a key it takes
  // back may be another's meanwhile) and read again at its own address, so
  // that what holds it (a list, a screen, a parent dialog) still holds it;
  // one taken out is made again.
  std::vector<std::pair<std::unique_ptr<TKOVAArticle>, const std::vector<uint8_t>*>> Lus;
  for (const auto& [Id, Flux] : E.Articles) {
    TKOVAArticle* A = T.ArticleParId(Id);
    // Taken out by the cancel, or the table's last record made before the
    // opening (what a host makes for its dialog, which the dialog's cancel
    // takes away): it stays out.
    if (!A && (Id == E.DernierId ||
               std::find(E.RetiresAuRetour.begin(), E.RetiresAuRetour.end(), Id) != E.RetiresAuRetour.end()))
      continue;
    if (A && FluxArticle(T, A) == Flux) continue;
    Lus.emplace_back(A ? T.Extraire(A) : nullptr, &Flux);
  }
  TVersionCourante V(Base);
  for (auto& [A, Flux] : Lus) {
    arene::TPlace Place(A.get());
    // Its bytes kept for the record read next.
    A.reset();
    TFluxMemoire F(Flux->data(), Flux->size());
    int32_t Nombre = 0;
    T.LireFlux(F, Nombre);
    Remis = true;
  }
  return Remis;
}

bool TTransactionSaisie::Annuler() {
  if (!Vivante) return false;
  bool Remis = false;
  for (TEtatTable& E : Tables) Remis = Remettre(E) || Remis;
  // Every last Id as it was, unless a record made since is still there
  // (its Id is never given twice).
  for (TEtatTable& E : Tables) {
    TTableArticle& T = *E.Table;
    // Never above what it was: a cancel that gave back its host's Id too
    // (an expense abandoned) keeps it given back.
    if (T.DernierId <= E.DernierId) continue;
    const int32_t Dernier = E.DernierId;
    if (std::none_of(T.Articles.begin(), T.Articles.end(),
                     [Dernier](const TKOVAArticle* A) { return A->Id > Dernier; })) {
      T.DernierId = E.DernierId;
      Remis = true;
    }
  }
  {
    TFluxMemoire P;
    Base.EcrireParametres(P);
    if (P.Donnees() != Parametres) {
      TVersionCourante V(Base);
      TFluxMemoire F(Parametres.data(), Parametres.size());
      Base.LireParametres(F);
      Remis = true;
    }
  }
  Remis = Remis || Base.Modifie != Modifie;
  Base.Modifie = Modifie;
  Base.StructureModifiee = StructureModifiee;
  Base.DateModification = DateModification;
  Ouvrir();
  return Remis;
}

void InstallerTransactionsSaisie() {
  InstallerRetourTransaction(&TTransactionSaisie::DebutRetour);
  InstallerTransactions([]() -> std::unique_ptr<TTransaction> {
    TKOVABase* B = BaseCourante();
    if (!B) return nullptr;
    return std::make_unique<TTransactionSaisie>(*B);
  });
}

/*
 * Fills and sorts the rows of one guest's mail list. Remplir walks the guest's mails, and
 * AjouterLigneAffMail makes a TAffMail of each, copying the values sorted and shown. The row keeps
 * a pointer to its mail and reads the attachments through it when asked, so the mail must outlive
 * the row.
 */
#include "exchange/AffMail.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Mail.h"

namespace {

int ComparerAffMail(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffMail*>(A);
  const auto* b = static_cast<const TAffMail*>(B);
  // The later date ranks first, hence -1 for the greater one; equal dates fall to the subjects in
  // upper case, so "avis" and "Avis" rank alike.
  if (a->DateEnvoi != b->DateEnvoi) return a->DateEnvoi > b->DateEnvoi ? -1 : 1;
  return flux_table::Comparer3(MajusculesAZ(a->Objet), MajusculesAZ(b->Objet));
}

bool AjouterLigneAffMail(void* Contexte, TKOVAArticle* Article, void*) {
  auto* T = static_cast<TTableAffMail*>(Contexte);
  auto* m = static_cast<TMail*>(Article);
  auto L = std::make_unique<TAffMail>(T);
  L->Mail = m;
  L->AvecEntete = m->AvecEntete;
  L->Objet = m->Objet;
  L->DateEnvoi = m->DateEnvoi;
  T->Ajouter(true, std::move(L));
  return false;
}

}  // namespace

std::string TAffMail::TexteDate() const { return DateCourte(TJour(DateEnvoi)) + " " + HeureCourte(DateEnvoi); }

bool TAffMail::AvecPiecesJointes() const { return Mail && !Mail->PiecesJointes.empty(); }

std::string TAffMail::TextePiecesJointes() const {
  std::string r;
  if (Mail)
    for (const auto& p : Mail->PiecesJointes) r += (r.empty() ? "" : "\n") + p;
  return r;
}

TTableAffMail::TTableAffMail(TComposant* AOwner) : TTableArticle(AOwner, true) { AjouterIndex(true, {ComparerAffMail}); }

void TTableAffMail::Remplir(TKOVABase& Base, int32_t Hote) {
  Vider();
  IdHote = Hote;
  if (Hote) Base.TableMail->ParcourirHote(Hote, nullptr, AjouterLigneAffMail, this);
}

#include "sales/articles/AffCompteur.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/Compteur.h"
#include "model/KOVABase.h"

namespace {

template <class T>
int ComparerAffCompteur(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

const TAffCompteur* LigneAffCompteur(const TKOVAArticle* A) { return static_cast<const TAffCompteur*>(A); }

}  // namespace

TCompteur* TAffCompteur::Compteur() const {
  return Base && Base->TableCompteur ? Base->TableCompteur->CompteurParId(IdCompteur) : nullptr;
}

std::string TAffCompteur::PrixTexte(TJour Jour) const {
  const TCompteur* C = Compteur();
  return C ? C->PrixTexte(Jour) : std::string("0");
}

TTableAffListeCompteur::TTableAffListeCompteur(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return ComparerAffCompteur(LigneAffCompteur(A)->Cle1, LigneAffCompteur(B)->Cle1);
                       },
                       [](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return ComparerAffCompteur(LigneAffCompteur(A)->Cle2, LigneAffCompteur(B)->Cle2);
                       },
                       [](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return ComparerAffCompteur(LigneAffCompteur(A)->IdCompteur, LigneAffCompteur(B)->IdCompteur);
                       }});
}

void TTableAffListeCompteur::Remplir(const TKOVABase& Base) {
  Vider();
  const TTableCompteur& Compteurs = *Base.TableCompteur;
  for (int i = 0; i < Compteurs.Nombre(); ++i) {
    const TCompteur* C = Compteurs.CompteurPosition(i);
    if (!C) continue;
    auto L = std::make_unique<TAffCompteur>(this);
    L->Base = &Base;
    L->IdCompteur = C->Id;
    L->Nom = C->Nom;
    L->Utilise = C->Supprimable() ? 0 : 1;
    L->Cle1 = MajusculesAZ(C->Nom);
    L->Cle2 = C->PrixTexte(JourTarif);
    if (TAffCompteur* Garde = Ajouter(true, std::move(L)); Garde && Compteurs.EstSelectionne(C->Id))
      Selectionner(Garde->Id);
  }
}

TSuppressionCompteurs TSuppressionCompteurs::Preparer(const TTableCompteur& Table) {
  TSuppressionCompteurs S;
  S.Selectionnes = Table.NombreSelectionnes();
  for (int i = 0; i < S.Selectionnes; ++i)
    if (const TCompteur* C = Table.CompteurSelectionne(i); C && C->Supprimable()) S.Supprimables.push_back(C->Id);
  const int n = S.Selectionnes, k = static_cast<int>(S.Supprimables.size());
  if (n == 0) return S;
  if (k == 0)
    S.Information = "Suppression impossible. Cet article est utilisé.";
  else if (k == n)
    S.Question = "Souhaitez vous supprimer la sélection ?";
  else
    S.Question = std::to_string(n - k) + "/" + std::to_string(n) +
                 " supplément(s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?";
  return S;
}

int TSuppressionCompteurs::Executer(TTableCompteur& Table) const {
  int n = 0;
  for (const int32_t Id : Supprimables)
    if (TCompteur* C = Table.CompteurParId(Id); C && Table.SupprimerCompteur(C)) ++n;
  return n;
}

#include "model/Devise.h"

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"

namespace {
const char* const ErreurLecture = "WinDevise : Erreur de lecture";
const char* const ErreurEcriture = "WinDevise : Erreur d'écriture";

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TDevise*>(A)->Nom, static_cast<const TDevise*>(B)->Nom);
}
}  // namespace

void TDevise::SetNom(const std::string& Valeur) {
  const std::string nom = Couper(Valeur, LongueurNom);
  TTableArticle* t = TableProprietaire();
  if (!t || t->ArticleParId(Id) != this) {
    Nom = nom;
    return;
  }
  // The name index refuses a name that another currency has in any case:
  // stored twice, it would make the file unreadable (its reader refuses the
  // second). Such a name leaves the old one in place.
  const bool selectionne = t->EstSelectionne(Id);
  const std::string ancien = Nom;
  t->Extraire(this);
  Nom = nom;
  if (!t->AjouterAvecId(this)) {
    Nom = ancien;
    t->AjouterAvecId(this);
  }
  if (selectionne) t->Selectionner(Id);
}

// The name index refuses two currencies whose names differ only in case; the
// Id is no tie-break, since it would let every new currency through.
TTableDevise::TTableDevise(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNom});
}

int64_t TTableDevise::TailleFlux() { return 8 + int64_t{TDevise::TailleEnregistrement} * Nombre(); }

bool TTableDevise::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!TTableArticle::LireFlux(F, Nombre)) return false;
  return flux_table::LireEnregistrements<TDevise>(*this, F, Nombre, TDevise::TailleEnregistrement, ErreurLecture, true,
                                                  flux_table::TRefus::Arreter, [](TFlux& Flux, TDevise& D) {
                                                    D.Id = Flux.LireInt32();
                                                    D.Symbole = Flux.LireChaine(3);
                                                    D.Nom = Flux.LireChaine(50);
                                                  });
}

bool TTableDevise::EcrireFlux(TFlux& F) {
  return flux_table::EcrireEnregistrements<TDevise>(*this, F, ErreurEcriture, true, [](TFlux& Flux, TDevise& D) {
    Flux.EcrireInt32(D.Id);
    Flux.EcrireChaine(D.Symbole, 3);
    Flux.EcrireChaine(D.Nom, 50);
  });
}

void TTableDevise::CreerDevisesParDefaut() {
  AjouterDevise("Euro", CP("€"));
  AjouterDevise("Dirham", "MAD");
  AjouterDevise("Dollar", "$");
}

TDevise* TTableDevise::AjouterDevise(const std::string& Nom, const std::string& Symbole) {
  auto* d = new TDevise(this);
  d->Nom = Couper(Nom, TDevise::LongueurNom);
  d->Symbole = Couper(Symbole, TDevise::LongueurSymbole);
  if (!Ajouter(true, d)) {
    delete d;
    return nullptr;
  }
  return d;
}

void TTableDevise::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  for (TKOVAArticle* a : Tri(0)->Articles) {
    const auto* d = static_cast<const TDevise*>(a);
    Combo.Ajouter(Couper(d->Nom + " (" + d->Symbole + ")", 56));
  }
}

bool TTableDevise::SupprimerDevise(TDevise*& Devise) {
  if (!Devise) return false;
  if (TKOVABase* b = KOVABaseProprietaire(this); b && b->IdDevise == Devise->Id) return false;
  return Supprimer(Devise);
}

void TTableDevise::SupprimerNonUtilisees() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const std::vector<TKOVAArticle*> ordre = Tri(0)->Articles;
  for (TKOVAArticle* a : ordre) {
    auto* d = static_cast<TDevise*>(a);
    if (d->Id != b->IdDevise) Supprimer(d);
  }
}

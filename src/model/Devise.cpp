#include "model/Devise.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"

namespace {
const char* const ErreurLectureDevise = "WinDevise : Erreur de lecture";
const char* const ErreurEcritureDevise = "WinDevise : Erreur d'écriture";

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TDevise*>(A)->Nom, static_cast<const TDevise*>(B)->Nom);
}
}  // namespace

bool TDevise::SetNom(const std::string& Valeur) {
  if (!TexteAccepte(LongueurNom, Valeur)) return false;
  // The name index refuses a name that another currency has in any case:
  // stored twice, it would make the file unreadable (its reader refuses the
  // second). Such a name leaves the old one in place.
  return Valeur == Nom || ChangerCle(&TDevise::Nom, Valeur);
}

bool TDevise::Modifier(const std::string& NouveauSymbole, const std::string& NouveauNom) {
  if (!TexteAccepte(LongueurSymbole, NouveauSymbole) || !TexteAccepte(LongueurNom, NouveauNom)) return false;
  // The base's currency prints on its validated invoices: its symbol stays.
  if (const TKOVABase* b = KOVABaseProprietaire(this); NouveauSymbole != Symbole && b &&
                                                       b->DeviseCourante() == this && b->TableFacture->AvecValidee()) {
    AfficherErreur("Modification impossible.\r\nLa devise est utilisée sur une facture validée.");
    return false;
  }
  // One key change for both: a name another currency has leaves the symbol
  // as it was too.
  TTableArticle* t = TableProprietaire();
  if (NouveauNom == Nom || !t || t->ArticleParId(Id) != this) {
    Symbole = NouveauSymbole;
    Nom = NouveauNom;
    return true;
  }
  const std::string AncienSymbole = Symbole, AncienNom = Nom;
  return t->ChangerCle(
      this,
      [&] {
        Symbole = NouveauSymbole;
        Nom = NouveauNom;
      },
      [&] {
        Symbole = AncienSymbole;
        Nom = AncienNom;
      });
}

// The name index refuses two currencies whose names differ only in case; the
// Id is no tie-break, since it would let every new currency through.
TTableDevise::TTableDevise(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNom});
}

int64_t TTableDevise::TailleFlux() { return flux_table::TailleTable<TDevise>(*this); }

bool TTableDevise::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TDevise>(*this, F, Nombre, {ErreurLectureDevise});
}

bool TTableDevise::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TDevise>(*this, F, ErreurEcritureDevise); }

void TTableDevise::CreerDevisesParDefaut() {
  AjouterDevise("Euro", CP("€"));
  AjouterDevise("Dirham", "MAD");
  AjouterDevise("Dollar", "$");
}

TDevise* TTableDevise::AjouterDevise(const std::string& Nom, const std::string& Symbole, bool* TropLong) {
  if (TropLong) *TropLong = false;
  if (!TexteAccepte(TDevise::LongueurSymbole, Symbole) || !TexteAccepte(TDevise::LongueurNom, Nom)) {
    if (TropLong) *TropLong = true;
    return nullptr;
  }
  auto d = std::make_unique<TDevise>(this);
  d->Nom = Nom;
  d->Symbole = Symbole;
  return Ajouter(true, std::move(d));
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

/*
 * Keeps the catalogue of fee kinds, finds the amount or rate of a kind on a given day and puts the
 * automatic kinds on a sale. The dated values lie in the base's fee-value table under the kind's
 * Id, and the day methods read them through ValeurJour. The label is the unique key of the
 * catalogue, so NouveauFrais and FixerLibelle check it before a kind is added or renamed.
 * SupprimerFrais first asks the sales whether the kind is in use.
 */
#include "model/FraisGeneraux.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Commission.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureFraisGeneraux = "WinFraisGeneraux : Erreur de lecture";
const char* const ErreurEcritureFraisGeneraux = "WinFraisGeneraux : Erreur d'écriture";

const TFraisGeneraux& F(const TKOVAArticle* A) { return *static_cast<const TFraisGeneraux*>(A); }

// Byte-wise comparison, -1, 0 or 1.
int CompareStr(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int ComparerLibelles(const TKOVAArticle* A, const TKOVAArticle* B) {
  // Labels that differ only in the case of A to Z give 0, so the index takes them as equal:
  // "Repas" and "REPAS" cannot both be in the catalogue.
  return CompareStr(MajusculesAZ(F(A).Libelle), MajusculesAZ(F(B).Libelle));
}
}  // namespace

const std::string& LibelleBaseFrais(int Base) {
  static const std::string libelles[NombreBasesFrais] = {CP("Montant total du séjour"), CP("Montant des nuitées"),
                                                         CP("Montant des repas"), CP("Montant des suppléments"),
                                                         CP("Montant autres prestations")};
  static const std::string vide;
  // A reference is returned, so the labels and the empty string are static. Bases 0 to 4 have a
  // label; -1 or 5 gives the empty string.
  return Base >= 0 && Base < NombreBasesFrais ? libelles[Base] : vide;
}

// --- a fee kind ---------------------------------------------------------------------------

TCommission* TFraisGeneraux::ValeurJour(TJour Jour) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableCommissionFrais->ValeurALaDate(Id, Jour) : nullptr;
}

int32_t TFraisGeneraux::MontantJour(TJour Jour) const {
  const TCommission* c = ValeurJour(Jour);
  return c ? c->Montant : 0;
}

int32_t TFraisGeneraux::TauxJour(TJour Jour) const {
  const TCommission* c = ValeurJour(Jour);
  return c ? c->Taux : 0;
}

bool TFraisGeneraux::AvecMontantJour(TJour Jour) const {
  const TCommission* c = ValeurJour(Jour);
  // False for a value that carries only a rate: Montant 0 with Taux 500 gives false, Montant 300
  // gives true.
  return c && c->Montant > 0;
}

std::string TFraisGeneraux::MontantJourTexte(TJour Jour) const { return FormaterMontant(MontantJour(Jour)); }
std::string TFraisGeneraux::TauxJourTexte(TJour Jour) const { return FormaterMontant(TauxJour(Jour)); }

std::string TFraisGeneraux::LibelleBase() const { return LibelleBaseFrais(BaseFrais); }

bool TFraisGeneraux::NonUtilise() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // Without a base there are no sales to search, so the kind counts as unused.
  return !b || !b->TableVente->FraisUtilise(Id);
}

// --- the catalogue ------------------------------------------------------------------------

TTableFraisGeneraux::TTableFraisGeneraux(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerLibelles});
}

int64_t TTableFraisGeneraux::TailleFlux() { return flux_table::TailleTable<TFraisGeneraux>(*this); }

bool TTableFraisGeneraux::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TFraisGeneraux>(*this, Flux, Nombre, {ErreurLectureFraisGeneraux});
}

bool TTableFraisGeneraux::EcrireFlux(TFlux& Flux) {
  return flux_table::EcrireTable<TFraisGeneraux>(*this, Flux, ErreurEcritureFraisGeneraux);
}

TFraisGeneraux* TTableFraisGeneraux::ChercherParLibelle(const std::string& Libelle) const {
  // Stored labels hold at most 50 characters, so a longer text is matched by its first 50. Case
  // counts here, unlike in index 0.
  const std::string l = Couper(Libelle, TFraisGeneraux::LongueurLibelle);
  for (TKOVAArticle* a : Articles)
    if (F(a).Libelle == l) return static_cast<TFraisGeneraux*>(a);
  return nullptr;
}

TFraisGeneraux* TTableFraisGeneraux::NouveauFrais(const std::string& Libelle, bool* TropLong) {
  // Cleared first, so that nullptr with the flag still false tells the caller that the length was
  // not the reason.
  if (TropLong) *TropLong = false;
  if (!TexteAccepte(TFraisGeneraux::LongueurLibelle, Libelle)) {
    if (TropLong) *TropLong = true;
    return nullptr;
  }
  auto f = std::make_unique<TFraisGeneraux>(this);
  // Set before Ajouter because the label is the key that index 0 tests for duplicates.
  f->Libelle = Libelle;
  return Ajouter(true, std::move(f));
}

TEcritureTexte TTableFraisGeneraux::FixerLibelle(TFraisGeneraux* Frais, const std::string& Libelle) {
  if (!TexteAccepte(TFraisGeneraux::LongueurLibelle, Libelle)) return TEcritureTexte::TropLong();
  if (!Frais) return TEcritureTexte::Selon(false);
  // A kind that is not in this table has no index entry to keep in order, so its label is written
  // directly, with no duplicate test.
  if (ArticleParId(Frais->Id) != Frais) {
    Frais->Libelle = Libelle;
    return TEcritureTexte::Selon(true);
  }
  return TEcritureTexte::Selon(ChangerCle(Frais, &TFraisGeneraux::Libelle, Libelle));
}

bool TTableFraisGeneraux::SupprimerFrais(TFraisGeneraux*& Frais) {
  if (!Frais || !Frais->NonUtilise()) return false;
  return Supprimer(Frais);
}

void TTableFraisGeneraux::AppliquerFraisAutomatiques(TVente& Vente) {
  // The loop walks a copy of the pointer list, so a change to Articles while AjouterFrais runs
  // cannot upset the iteration.
  const std::vector<TKOVAArticle*> liste = Articles;
  for (TKOVAArticle* a : liste)
    if (F(a).Automatique) Vente.AjouterFrais(static_cast<TFraisGeneraux*>(a));
}

void TTableFraisGeneraux::AppliquerFraisAutomatiques(TSejour& Sejour) {
  if (TVente* v = Sejour.Vente()) AppliquerFraisAutomatiques(*v);
}

void TTableFraisGeneraux::CreerFraisDefaut() {
  TKOVABase* b = KOVABaseProprietaire(this);
  auto creer = [&](const char* Libelle, uint8_t Base, int32_t Montant, int32_t Taux) {
    TFraisGeneraux* f = NouveauFrais(CP(Libelle));
    // When the label is already in the catalogue nothing is created, and the existing kind keeps
    // its base and values.
    if (!f) return;
    f->BaseFrais = Base;
    if (!b) return;
    if (TCommission* c = b->TableCommissionFrais->AjouterValeur(f->Id)) {
      c->SetMontant(Montant);
      c->SetTaux(Taux);
    }
  };
  // Amounts and rates are given in hundredths: 300 is 3,00 and 500 is 5 %. Each kind sets one of
  // the two and leaves the other at 0.
  creer("Blanchisserie", bfMontantTotal, 300, 0);
  creer("Commission réservation", bfNuitees, 0, 500);
}

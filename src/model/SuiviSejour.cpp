/*
 * Builds, sorts and stores the contact notes of one sale, and gathers the reasons typed across all
 * the sales of a base. AjouterSuivi and AjouterReception each fill a note completely, then hand it
 * to Ajouter, which files it in both indexes. The second index puts received notes ahead of the
 * others, and ListerMotifs relies on that to leave a sale's notes early. Questions that span sales
 * go up to the owning base and through its TableVente.
 */
#include "model/SuiviSejour.h"

#include <cmath>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Courrier.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureSuiviSejour = "WinSuiviSejour : Erreur de lecture";
const char* const ErreurEcritureSuiviSejour = "WinSuiviSejour : Erreur d'écriture";

const TSuiviSejour& S(const TKOVAArticle* A) { return *static_cast<const TSuiviSejour*>(A); }

// Two dates less than a millisecond apart are equal.
int ComparerDates(TDateHeure A, TDateHeure B) {
  // TDateHeure counts days, so a millisecond is 1/86400000 of one. Two notes 0.4 ms apart compare
  // equal here, and index 0 then orders them by kind.
  constexpr double milliseconde = 1.0 / 86400000.0;
  if (std::fabs(A - B) < milliseconde) return 0;
  return A < B ? -1 : 1;
}

int ComparerDate(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerDates(S(A).Date, S(B).Date); }
int ComparerGenre(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(S(A).Genre, S(B).Genre);
}
// The operands are swapped to get a descending order: with A received (1) and B made (0), 0 is
// compared with 1 and A comes first.
int ComparerRecuDecroissant(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(S(B).Recu, S(A).Recu);
}

}  // namespace

bool CourrierReferenceParSuivi(const TCourrier& Courrier) {
  const TKOVABase* b = KOVABaseProprietaire(&Courrier);
  return b && b->TableVente->CourrierUtilise(Courrier.Id);
}

TSuiviSejour::TSuiviSejour(TComposant* AOwner) : TKOVAArticle(AOwner), Date(Maintenant()) {}

void TSuiviSejour::AjouterLigne(const std::string& Ligne) {
  // Splitting and joining again leaves the line ends to LignesVersTexte, so the text keeps its
  // stored form.
  std::vector<std::string> l = TexteVersLignes(Texte);
  l.push_back(Ligne);
  Texte = LignesVersTexte(l);
}

std::vector<std::string> TSuiviSejour::Lignes() const { return TexteVersLignes(Texte); }

// --- the follow-up table -----------------------------------------------------------------------

TTableSuiviSejour::TTableSuiviSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerDate, ComparerGenre});
  AjouterIndex(true, {ComparerRecuDecroissant, ComparerDate});
}

int64_t TTableSuiviSejour::TailleFlux() { return flux_table::TailleTable<TSuiviSejour>(*this); }

bool TTableSuiviSejour::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TSuiviSejour>(*this, Flux, Nombre, {ErreurLectureSuiviSejour, false});
}

bool TTableSuiviSejour::EcrireFlux(TFlux& Flux) {
  return flux_table::EcrireTable<TSuiviSejour>(*this, Flux, ErreurEcritureSuiviSejour, false);
}

TSuiviSejour* TTableSuiviSejour::AjouterSuivi(uint8_t Genre, bool CourrierBase, const std::vector<std::string>* Lignes,
                                              int32_t IdCourrier, TDateHeure Date) {
  // The sort fields must be set before Ajouter. Only one letter field is written: base letter 12
  // leaves IdCourrierModele at 0, so AvecCourrier(12) does not count it.
  auto s = std::make_unique<TSuiviSejour>(this);
  s->Recu = 0;
  s->Genre = Genre;
  s->Date = Date;
  (CourrierBase ? s->IdCourrierBase : s->IdCourrierModele) = IdCourrier;
  if (Lignes) s->Texte = LignesVersTexte(*Lignes);
  return Ajouter(true, std::move(s));
}

bool TTableSuiviSejour::AjouterReception(uint8_t Genre, const std::string& Motif, TDateHeure Date) {
  if (!TexteAccepte(TSuiviSejour::LongueurMotif, Motif)) return false;
  auto s = std::make_unique<TSuiviSejour>(this);
  s->Recu = 1;
  s->Genre = Genre;
  s->Motif = Motif;
  s->Date = Date;
  return Ajouter(true, std::move(s)) != nullptr;
}

// No index sorts on the letter, hence the full scan. An Id of 0 would match the notes without a
// model.
bool TTableSuiviSejour::AvecCourrier(int32_t IdCourrierModele) const {
  for (const TKOVAArticle* a : Articles)
    if (S(a).IdCourrierModele == IdCourrierModele) return true;
  return false;
}

void TTableSuiviSejour::PreparerGenres(TListeCombo& Combo) {
  Combo.Vider();
  for (int i = 0; i < 4; ++i) Combo.Ajouter("");
  Combo.IndexElement = -1;
}

void TTableSuiviSejour::ListerMotifs(TListeCombo& Combo) const {
  std::vector<std::string> motifs;
  // The first spelling met is the one kept: "Taxi" followed by "TAXI" lists "Taxi".
  auto connu = [&](const std::string& M) {
    for (const std::string& m : motifs)
      if (ComparerSansCasse(m, M) == 0) return true;
    return false;
  };
  // Outside a base no reason is gathered and the box is just emptied.
  if (const TKOVABase* b = KOVABaseProprietaire(this)) {
    for (const TKOVAArticle* v : b->TableVente->Tri(TTableVente::IndexHote)->Articles) {
      const TTableSuiviSejour& suivi = *static_cast<const TVente*>(v)->TableSuivi;
      for (const TKOVAArticle* s : suivi.Tri(1)->Articles) {
        if (!S(s).Recu) break;  // the received contacts come first
        if (!connu(S(s).Motif)) motifs.push_back(S(s).Motif);
      }
    }
  }
  Combo.Vider();
  for (const std::string& m : motifs) Combo.Ajouter(m);
}

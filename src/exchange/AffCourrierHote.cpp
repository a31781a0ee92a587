/*
 * Lists the letters a sale can use and resolves the letters named in its follow-up log. Remplir
 * copies the texts of the models and of the sale's own letters into rows that keep the letter's Id
 * rather than a pointer, so Courrier looks the letter up again at each call. The sale's letters
 * are recognised only by their name, which must keep the form that NomCourrierVente builds.
 */
#include "exchange/AffCourrierHote.h"

#include <cmath>
#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/Courrier.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/SuiviSejour.h"

namespace {

int ComparerCodesAffCourrierHote(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(MajusculesAZ(static_cast<const TAffCourrierHote*>(A)->Code),
                               MajusculesAZ(static_cast<const TAffCourrierHote*>(B)->Code));
}

std::unique_ptr<TAffCourrierHote> LigneAffCourrierHote(TTableAffCourrierHote* Table, const TCourrier& C,
                                                        uint8_t Modele) {
  auto L = std::make_unique<TAffCourrierHote>(Table);
  L->IdCourrier = C.Id;
  L->Modele = Modele;
  L->Code = C.Code;
  L->Titre = C.Titre;
  L->Objet = C.Objet;
  return L;
}

}  // namespace

// A model with Code "Confirmation" and Titre "CF" shows as "Confirmation (CF)".
std::string TAffCourrierHote::Libelle() const { return Modele ? Code + " (" + Titre + ")" : Titre; }

// The Id has meaning only together with Modele, which says which of the two tables to search.
TCourrier* TAffCourrierHote::Courrier(const TKOVABase& Base) const {
  return (Modele ? Base.TableCourrierModele : Base.TableCourrierBase)->CourrierParId(IdCourrier);
}

std::string TAffCourrierHote::TextePiecesJointes() const {
  std::string r;
  for (const auto& p : PiecesJointes) r += (r.empty() ? "" : "\n") + p;
  return r;
}

TTableAffCourrierHote::TTableAffCourrierHote(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerCodesAffCourrierHote});
}

void TTableAffCourrierHote::Remplir(const TTableCourrier& Modeles, const TTableCourrier& Lettres, int32_t IdVente) {
  Vider();
  NombreCourriersVente = 0;
  for (int i = 0; i < Modeles.Nombre(); ++i) Ajouter(true, LigneAffCourrierHote(this, *Modeles.GetCourrier(i), 1));
  // The underscore belongs to the test: for sale 1, "1_" rejects "12_3", which a bare "1" would
  // accept.
  const std::string prefixe = std::to_string(IdVente) + "_";
  for (int i = 0; i < Lettres.Nombre(); ++i) {
    const TCourrier* c = Lettres.GetCourrier(i);
    if (c->Code.compare(0, prefixe.size(), prefixe) != 0) continue;
    // Counts only the rows that Ajouter accepted.
    if (Ajouter(true, LigneAffCourrierHote(this, *c, 0))) ++NombreCourriersVente;
  }
}

// Scans every position because the index sorts by name, not by Id.
TAffCourrierHote* TTableAffCourrierHote::LigneCourrier(int32_t IdCourrier, bool Modele) const {
  for (int i = 0; i < Nombre(); ++i)
    if (auto* L = static_cast<TAffCourrierHote*>(ArticleParPosition(i));
        L->IdCourrier == IdCourrier && (L->Modele != 0) == Modele)
      return L;
  return nullptr;
}

std::string NomCourrierVente(int32_t IdVente, int Numero) {
  return std::to_string(IdVente) + "_" + std::to_string(Numero);
}

std::string NomFichierCourrierVente(int32_t IdVente, int Numero) { return NomCourrierVente(IdVente, Numero) + ".cgh"; }

std::string TitreCourrierVente(const std::string& NomHote, const std::string& Code, int Numero) {
  return Couper(NomHote + " " + Code + " " + std::to_string(Numero), TCourrier::LongueurTexte);
}

TCourrier* CourrierDuSuivi(const TSuiviSejour& Suivi, const TKOVABase& Base) {
  if (Suivi.Recu) return nullptr;
  // A model Id settles the result: when that model is gone, the base letter's Id is not tried
  // instead.
  if (Suivi.IdCourrierModele > 0) return Base.TableCourrierModele->CourrierParId(Suivi.IdCourrierModele);
  return Suivi.IdCourrierBase > 0 ? Base.TableCourrierBase->CourrierParId(Suivi.IdCourrierBase) : nullptr;
}

// Absent is written on every path, so the caller need not initialise it. An expedition with
// neither Id set also counts as absent.
std::string MotifSuivi(const TSuiviSejour& Suivi, const TKOVABase& Base, bool& Absent) {
  Absent = false;
  if (Suivi.Recu) return Suivi.Motif;
  if (const TCourrier* c = CourrierDuSuivi(Suivi, Base)) return c->Objet;
  Absent = true;
  return TexteCourrierAbsent;
}

void HeureReception(TDateHeure Maintenant, int& Heure, int& Minute) {
  const double fraction = Maintenant - std::floor(Maintenant);
  // The small addition absorbs floating-point error: 14:35 could come out just under 875 minutes,
  // floor to 874 and end up as 14:30. The modulo brings a moment lifted to 1440 back to 0:00.
  const int minutes = static_cast<int>(std::floor(fraction * 1440.0 + 1e-6)) % 1440;
  Heure = minutes / 60;
  // Evaluated left to right in integers: 878 minutes leave 38, which divided by 5 gives 7, then
  // 35.
  Minute = minutes % 60 / 5 * 5;
}

#include "shell/AlertesAcompte.h"

#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"

namespace {

// The guest's name as the alert list shows it: with the first name's
// initial and ".".
constexpr uint8_t FormatNomAlerte = 4;

TLigneAlerte LigneAlerte(const TVente& Vente) {
  return {Vente.Id, Vente.NomHote(FormatNomAlerte), Vente.DateReservation(), Vente.PremiereNuit(),
          Vente.DescriptionSejours()};
}

}  // namespace

void InstallerAlertesAcompte(TServicesEcrans& S) {
  S.RechercherAlertesAcompte = [](TKOVABase& Base) {
    Base.TableVente->RechercherAlertesAcompte();
    return int(Base.TableVente->AlertesAcompte.size());
  };
  S.NombreAlertesAcompte = [](const TKOVABase& Base) { return int(Base.TableVente->AlertesAcompte.size()); };
  S.AlertesAcompte = [](TKOVABase& Base) {
    std::vector<TLigneAlerte> Lignes;
    for (const TVente* v : Base.TableVente->AlertesAcompte) Lignes.push_back(LigneAlerte(*v));
    return Lignes;
  };
  S.SuspendreAlerteAcompte = [](TKOVABase& Base, int32_t IdVente) {
    TTableVente& Ventes = *Base.TableVente;
    if (TVente* v = Ventes.VenteParId(IdVente)) Ventes.FixerAlerteAcompteCoupee(v, 1);
  };
  S.SelectionnerVentes = [](TKOVABase& Base, const std::vector<int32_t>& IdVentes) {
    TTableVente& Ventes = *Base.TableVente;
    Ventes.ViderSelections();
    for (int32_t Id : IdVentes)
      if (TVente* v = Ventes.VenteParId(Id)) Ventes.AjouterALaSelection(v);
  };
  S.CalerPlanningSurSelection = [] {
    if (TFicheMere* Mere = TFicheMere::Instance()) Mere->CalerPlanningSurSelection();
  };
}

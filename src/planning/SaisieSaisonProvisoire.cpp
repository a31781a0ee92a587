/*
 * Asks for the name of a season, new or selected, until the season table takes the trimmed name or
 * the user cancels. Both entry points share the naming loop, which on success leaves that season
 * as the only one selected and hands it to CreerTarifsSaisonPartout. A new season is in the table
 * before its name is asked, so a cancel has to delete it.
 */
#include "planning/SaisieSaisonProvisoire.h"

#include <string>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Saison.h"
#include "shell/SaisieLibelle.h"

namespace {

// "  Eté " gives "Eté"; a text of spaces alone gives an empty string, which Nommer refuses.
std::string Rogner(const std::string& T) {
  const auto d = T.find_first_not_of(' ');
  if (d == std::string::npos) return {};
  return T.substr(d, T.find_last_not_of(' ') - d + 1);
}

// Asks the name until it is taken or the user cancels.
bool Nommer(TKOVABase& B, TSaison* Saison, const std::string& Caption) {
  std::string Nom = Saison->Nom;
  while (SaisirLibelle(Caption, Nom, false)) {
    const std::string N = Rogner(Nom);
    if (N.empty()) {
      AfficherErreur("Vous devez saisir un libellé.");
      continue;
    }
    if (!B.TableSaison->Renommer(N, Saison)) {
      AfficherErreur("Ce nom est déjà dans la liste.");
      Nom.clear();
      continue;
    }
    B.TableSaison->SelectionnerSeul(Saison->Id);
    B.TableHebergement->CreerTarifsSaisonPartout(Saison);
    B.SetModifie(false);
    return true;
  }
  return false;
}

}  // namespace

bool AjouterSaisonSaisie() {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  TSaison* S = B->TableSaison->NouvelleSaison();
  if (!S) return false;
  if (Nommer(*B, S, "Ajouter une saison.")) return true;
  B->TableSaison->SupprimerSaison(S);
  return false;
}

bool ModifierSaisonSaisie() {
  TKOVABase* B = BaseCourante();
  TSaison* S = B ? B->TableSaison->SaisonSelectionnee(0) : nullptr;
  return S && Nommer(*B, S, "Modifier une saison.");
}

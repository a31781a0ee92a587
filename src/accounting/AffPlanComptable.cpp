/*
 * Turns an account row's flags into a text style, a renumbering or deletion result code into the
 * message to show, and the panel's size into places for grid, buttons and movements view. Each
 * function works from its arguments alone.
 */
#include "accounting/AffPlanComptable.h"

#include <algorithm>

#include "model/Compte.h"
#include "shell/AffReference.h"

TStyleCompte StyleLigneCompte(const TAffCompte& Ligne) {
  TStyleCompte S;
  S.Italique = Ligne.FinitParNeuf != 0;
  // Italic wins: a number that ends in 9 is not made bold, even when Regroupement is set.
  S.Gras = !S.Italique && (Ligne.Regroupement || Ligne.TroisChiffresOuDizaine);
  S.Rouge = Ligne.NonSupprimable == 0;
  return S;
}

const char* MessageNumeroCompte(uint8_t Resultat) {
  switch (Resultat) {
    case TTableCompte::NumeroTropCourt: return MessageNumeroCompteCourt;
    case TTableCompte::NumeroSansDeuxChiffres: return MessageNumeroCompteChiffres;
    case TTableCompte::NumeroHorsClasses: return MessageNumeroCompteClasse;
    case TTableCompte::NumeroDejaUtilise: return MessageNomDejaPris;
    default: return nullptr;
  }
}

const char* MessageSuppressionCompte(uint8_t Etat) {
  switch (Etat) {
    case TTableCompte::SuppressionReserve: return MessageCompteParDefaut;
    case TTableCompte::SuppressionUtilise: return MessageCompteUtilise;
    case TTableCompte::SuppressionRegroupement: return MessageCompteSousClasse;
    default: return nullptr;
  }
}

TDispositionPlanComptable DisposerPlanComptable(int Largeur, int Hauteur, int HauteurLigne, int LargeurGrille,
                                                int LargeurVue) {
  TDispositionPlanComptable D;
  // Whole rows only: a height of 484 with rows of 20 gives 410 / 20 = 20 rows, so a grid 400 high.
  // A row height of 0 gives no rows instead of a division by zero.
  D.Lignes = HauteurLigne > 0 ? std::max(0, Hauteur - 74) / HauteurLigne : 0;
  D.LargeurPanneau = LargeurVue > 0 ? std::max(0, std::min(LargeurVue, Largeur - 74)) : 0;
  // The grid gets what the panel leaves, up to its full width: 800 wide with a panel of 300 leaves
  // 496.
  D.GrilleLargeur = std::max(0, std::min(Largeur - D.LargeurPanneau - 4, LargeurGrille));
  D.GrilleHauteur = HauteurLigne * D.Lignes;
  D.BoutonsHaut = D.GrilleHauteur + 26;
  D.BoutonNonUtilisesHaut = D.GrilleHauteur + 50;
  D.PanneauGauche = D.GrilleLargeur + 4;
  D.PanneauHauteur = D.GrilleHauteur + 50;
  return D;
}

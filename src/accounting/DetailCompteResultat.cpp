/*
 * Gives the shared detail window its income statement form, with seven columns and two totals, TTC
 * and HT, while the base class handles display, selection and editing.
 */
#include "accounting/DetailCompteResultat.h"

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "shell/FicheSaisie.h"

namespace {

constexpr TColonneDetailCompte ColonnesDetailCompteResultat[NombreColonnesDetailResultat] = {
    {"Compte", "code", 60, 1}, {"Compte", "libellé", 200, 0}, {"Jnal", "", 40, 0},       {"N° pièce", "", 80, 1},
    {"Lettrage", "", 60, 0},   {"Montant", "TTC", 100, 1},    {"Montant", "HT", 100, 1},
};

}  // namespace

// The base is built first, so the grid exists when the listing is attached. FTenue precedes Table
// in the class because initialising Table writes to it.
TFicheDetailCompteResultat::TFicheDetailCompteResultat(QWidget* AOwner, TCompte* Compte)
    : TFicheDetailCompte(AOwner, QStringLiteral("FicheDetailCompteResultat"), ColonnesDetailCompteResultat, 2),
      Table(TableDetailCompte(FTenue, Compte)) {
  ListeMouvement->SetTable(&Table);
}

TFicheDetailCompteResultat::~TFicheDetailCompteResultat() { Detacher(); }

// The cast is unchecked: it relies on the grid being attached to Table, whose rows are of this
// type.
std::string TFicheDetailCompteResultat::TexteColonne(const TKOVAArticle& Article, int Colonne) const {
  return TexteColonneDetailResultat(static_cast<const TEcritureResultat&>(Article), Colonne);
}

std::string TFicheDetailCompteResultat::TexteTotal(int Colonne) const {
  return FormaterMontant(Colonne == 0 ? Table.TotalTTC : Table.TotalHT);
}

bool AfficherDetailCompteResultat(TCompte* Compte) { return AfficherDetailCompte<TFicheDetailCompteResultat>(Compte); }

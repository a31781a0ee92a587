/*
 * Gives the shared detail window its balance sheet form: nine columns, the debit and credit
 * listing, and three totals. The base class does the drawing and editing, and calls back here for
 * texts.
 */
#include "accounting/DetailCompteBilan.h"

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "shell/FicheSaisie.h"

namespace {

// The order is bound to the base class, which finds the label, piece and lettering columns by
// index 1, 3 and 4.
constexpr TColonneDetailCompte ColonnesDetailCompteBilan[NombreColonnesDetailBilan] = {
    {"Compte", "code", 60, 1}, {"Compte", "libellé", 200, 0}, {"Jnal", "", 40, 0},       {"N° pièce", "", 80, 1},
    {"Lettrage", "", 60, 0},   {"TVA", "", 60, 1},            {"Débit", "", 100, 1},    {"Crédit", "", 100, 1},
    {"Solde", "", 100, 1},
};

}  // namespace

// FTenue must stay declared before Table: TableDetailCompte stores the shared pointer in it and
// returns the reference that Table keeps.
TFicheDetailCompteBilan::TFicheDetailCompteBilan(QWidget* AOwner, TCompte* Compte)
    : TFicheDetailCompte(AOwner, QStringLiteral("FicheDetailCompteBilan"), ColonnesDetailCompteBilan, 3),
      Table(TableDetailCompte(FTenue, Compte)) {
  ListeMouvement->SetTable(&Table);
}

TFicheDetailCompteBilan::~TFicheDetailCompteBilan() { Detacher(); }

std::string TFicheDetailCompteBilan::TexteColonne(const TKOVAArticle& Article, int Colonne) const {
  return TexteColonneDetailBilan(static_cast<const TDetailCompte&>(Article), Colonne);
}

// Index 0 is the debit, 1 the credit and 2 the balance, matching the three totals requested in the
// constructor.
std::string TFicheDetailCompteBilan::TexteTotal(int Colonne) const {
  return Colonne == 0   ? FormaterMontant(Table.TotalDebit)
         : Colonne == 1 ? FormaterMontant(Table.TotalCredit)
                        : TexteSoldeDetailBilan(Table.Solde);
}

bool AfficherDetailCompteBilan(TCompte* Compte) { return AfficherDetailCompte<TFicheDetailCompteBilan>(Compte); }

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
    {"Compte", "code", 60, 1}, {"Compte", "libellé", 200, 0}, {"Jnal", "", 40, 0},    {"N° pièce", "", 80, 1},
    {"Lettrage", "", 60, 0},   {"Montant", "TTC", 100, 1},    {"Montant", "HT", 100, 1},
};

}  // namespace

TFicheDetailCompteResultat::TFicheDetailCompteResultat(QWidget* AOwner)
    : TFicheDetailCompte(AOwner, QStringLiteral("FicheDetailCompteResultat"), ColonnesDetailCompteResultat, 2) {
  ListeMouvement->SetTable(&Table);
}

TFicheDetailCompteResultat::~TFicheDetailCompteResultat() { Detacher(); }

bool TFicheDetailCompteResultat::LireLigne(const TKOVAArticle* Article, TLigneDetail& Ligne) const {
  const auto* L = dynamic_cast<const TEcritureResultat*>(Article);
  if (!L) return false;
  Ligne = {L->Genre, L->Id, L->Vente, L->Depense, L->Mouvement};
  return true;
}

std::string TFicheDetailCompteResultat::TexteEntete(const TKOVAArticle& Article) const {
  return TexteEnteteDetailResultat(static_cast<const TEcritureResultat&>(Article));
}

std::string TFicheDetailCompteResultat::TexteColonne(const TKOVAArticle& Article, int Colonne) const {
  return TexteColonneDetailResultat(static_cast<const TEcritureResultat&>(Article), Colonne);
}

std::string TFicheDetailCompteResultat::TexteTotal(int Colonne) const {
  return FormaterMontant(Colonne == 0 ? Table.TotalTTC : Table.TotalHT);
}

std::pair<bool, bool> TFicheDetailCompteResultat::Commandes() const {
  const TBoutonsDetailResultat E = BoutonsDetailResultat(Table);
  return {E.Modifier, E.Supprimer};
}

bool AfficherDetailCompteResultat(TCompte* Compte) { return AfficherDetailCompte<TFicheDetailCompteResultat>(Compte); }

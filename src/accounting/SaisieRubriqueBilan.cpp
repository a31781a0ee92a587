/*
 * Adapts the shared heading editor to the balance sheet: it decides which accounts may be linked,
 * writes the links, and supplies the texts of three amounts per account and of their totals. A
 * depreciation can also be typed, from an extra button or from its cell in the list, and both
 * routes meet in SaisirAmortissement. That method stores the amount, has the list rebuilt, then
 * reports the change to the screen.
 */
#include "accounting/SaisieRubriqueBilan.h"

#include <QLabel>
#include <QPainter>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffRelationBilan.h"
#include "accounting/DetailCompteBilan.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/DataBilan.h"
#include "shell/SaisieEntier.h"

namespace {

// Two account columns come before the amounts, so amount 1 of TexteMontant, the depreciation, is
// column 3 of the list, the one ModifierCellule tests for.
constexpr int NombreColonnesSaisieRubriqueBilan = 5;
const char* const TitresSaisieRubriqueBilan[] = {"Comptes", "Comptes", "Montant", "Montant", "Montant"};
const char* const SousTitresSaisieRubriqueBilan[] = {"code", "libellé", "brut", "amortissement", "net"};
constexpr int LargeursSaisieRubriqueBilan[] = {80, 220, 100, 100, 100};

}  // namespace

TFicheSaisieRubriqueBilan::TFicheSaisieRubriqueBilan(QWidget* AOwner)
    : TFicheSaisieRubriqueDe(AOwner, 3,
                             {TitresSaisieRubriqueBilan, SousTitresSaisieRubriqueBilan, LargeursSaisieRubriqueBilan,
                              NombreColonnesSaisieRubriqueBilan}) {
  setObjectName(QStringLiteral("FicheSaisieRubriqueBilan"));
  BtnAmorti = BoutonListe(PanelBoutonListe, QStringLiteral("Amortissement..."), {}, {});
  BtnAmorti->setObjectName(QStringLiteral("BtnAmorti"));
  SurClicBouton(BtnAmorti, [this] { BtnAmortiMouseUp(); });
  // The five columns and the scroll bar.
  FixerTaille(590, 700);
  PanelBoutonListeResize();
}

// A null account is refused with the same message as one of the wrong kind.
const char* TFicheSaisieRubriqueBilan::RefusCompte(const TCompte* Compte) const {
  if (!Compte || !(Compte->EstCompteBilan() || Compte->EstCompteSpecial())) return MessageCompteRefuse;
  return nullptr;
}

void TFicheSaisieRubriqueBilan::AjouterLien(TCompte& Compte) {
  if (TKOVABase* B = BaseCourante(); B && Rubrique) B->TableRelationCompteBilan->AjouterLien(Rubrique->Id, Compte.Id);
}

bool TFicheSaisieRubriqueBilan::AfficherDetail(TCompte& Compte) { return AfficherDetailCompteBilan(&Compte); }

void TFicheSaisieRubriqueBilan::BtnAmortiMouseUp() { SaisirAmortissement(Relations->LigneSelectionnee(0)); }

// Works on a copy of the amount, so a dialog left without OK changes nothing; a null row, as a
// failed cast in ModifierCellule gives, is ignored.
void TFicheSaisieRubriqueBilan::SaisirAmortissement(TAffRelationBilan* Ligne) {
  if (!Ligne) return;
  int32_t Montant = Ligne->Amortissement;
  if (!ModifierMontant("Amortissement : ", Montant)) return;
  Ligne->SetAmortissement(Montant);
  // The statement is computed again by the screen, told of level 2.
  Reconstruire();
  // The level goes first: the screen told next recomputes its statement if it finds a level above
  // 0.
  SetNiveauModification(2);
  SignalerModification();
}

void TFicheSaisieRubriqueBilan::ModifierCellule(TKOVAListe* S, int Colonne, int Ligne) {
  // The depreciation of the row clicked, selected or not.
  if (Colonne == 3)
    SaisirAmortissement(dynamic_cast<TAffRelationBilan*>(S->ArticleLigne(Ligne + S->NombreLignesFixes())));
  else
    TFicheSaisieRubrique::ModifierCellule(S, Colonne, Ligne);
}

std::string TFicheSaisieRubriqueBilan::TexteMontant(const TAffRelationEtat& Ligne, int Colonne) const {
  return TexteColonneRelationBilan(static_cast<const TAffRelationBilan&>(Ligne), Colonne);
}

std::string TFicheSaisieRubriqueBilan::TexteTotal(int Colonne) const {
  return TexteTotalRelationBilan(*Relations, Colonne);
}

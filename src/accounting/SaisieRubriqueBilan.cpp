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
#include "model/DataBilan.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "shell/SaisieEntier.h"

namespace {

constexpr int NombreColonnesSaisieRubriqueBilan = 5;
const char* const TitresSaisieRubriqueBilan[] = {"Comptes", "Comptes", "Montant", "Montant", "Montant"};
const char* const SousTitresSaisieRubriqueBilan[] = {"code", "libellé", "brut", "amortissement", "net"};
constexpr int LargeursSaisieRubriqueBilan[] = {80, 220, 100, 100, 100};

}  // namespace

TFicheSaisieRubriqueBilan::TFicheSaisieRubriqueBilan(QWidget* AOwner)
    : TFicheSaisieRubrique(AOwner), Relations(new TTableAffRelationBilan()) {
  setObjectName(QStringLiteral("FicheSaisieRubriqueBilan"));
  BtnAmorti = BoutonListe(PanelBoutonListe, QStringLiteral("Amortissement..."), {}, {});
  BtnAmorti->setObjectName(QStringLiteral("BtnAmorti"));
  SurClicBouton(BtnAmorti, [this] { BtnAmortiMouseUp(); });
  LabelTotal->setText(QStringLiteral("Totaux : "));
  ListeTotaux->SupprimerColonnes();
  for (int i = 0; i < 3; ++i)
    ListeTotaux->AjouterColonne({}, {}, 100, 100, 0, {}, {},
                                [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerTotal(S, R, Col, Li); },
                                {}, {}, {});
  ListeTotaux->SetNombreLignes(1);
  ListeTotaux->SetNombreLignesFixes(0);
  ListeTotaux->SetNombreColonnesFixes(0);
  ListeTotaux->setFixedSize(ListeTotaux->LargeurTotale(), HauteurLigne + 4);
  CreerColonnes();
  ListeCompte->SetTable(Relations);
  // The five columns and the scroll bar.
  FixerTaille(590, 700);
  PanelBoutonListeResize();
}

TFicheSaisieRubriqueBilan::~TFicheSaisieRubriqueBilan() {
  ListeCompte->SetTable(nullptr);
  delete Relations;
}

void TFicheSaisieRubriqueBilan::SetDataBilan(TTableDataBilan* Table) {
  DataBilan = Table;
  Relations->Comptes = Table ? Table->Comptes.get() : nullptr;
  Reconstruire();
}

TTableArticle& TFicheSaisieRubriqueBilan::Lignes() { return *Relations; }

void TFicheSaisieRubriqueBilan::RemplirRelations() {
  if (ListeCompte->Table != Relations) ListeCompte->SetTable(Relations);
  Relations->Comptes = DataBilan ? DataBilan->Comptes.get() : nullptr;
  Relations->SetRubrique(static_cast<TRubriqueBilan*>(Rubrique));
}

void TFicheSaisieRubriqueBilan::Recalculer() {
  if (DataBilan) DataBilan->Calculer();
}

TCompte* TFicheSaisieRubriqueBilan::CompteLigne(const TKOVAArticle* Ligne) const {
  return static_cast<const TAffRelationBilan*>(Ligne)->Compte();
}

bool TFicheSaisieRubriqueBilan::SupprimerLigne(TKOVAArticle* Ligne) {
  return Relations->SupprimerLien(static_cast<TAffRelationBilan*>(Ligne));
}

const char* TFicheSaisieRubriqueBilan::RefusCompte(const TCompte* Compte) const {
  if (!Compte || !(Compte->EstCompteBilan() || Compte->EstCompteSpecial())) return MessageCompteRefuse;
  return nullptr;
}

void TFicheSaisieRubriqueBilan::AjouterLien(TCompte& Compte) {
  if (TKOVABase* B = BaseCourante(); B && Rubrique) B->TableRelationCompteBilan->AjouterLien(Rubrique->Id, Compte.Id);
}

bool TFicheSaisieRubriqueBilan::AfficherDetail(TCompte& Compte) { return AfficherDetailCompteBilan(&Compte); }

void TFicheSaisieRubriqueBilan::BtnAmortiMouseUp() { SaisirAmortissement(Relations->LigneSelectionnee(0)); }

void TFicheSaisieRubriqueBilan::SaisirAmortissement(TAffRelationBilan* Ligne) {
  if (!Ligne) return;
  int32_t Montant = Ligne->Amortissement;
  if (!SaisirMontant("Amortissement : ", Montant)) return;
  Ligne->SetAmortissement(Montant);
  // The statement is computed again by the screen, told of level 2.
  Reconstruire();
  SetNiveauModification(2);
  SignalerModification();
}

void TFicheSaisieRubriqueBilan::CreerColonnes() {
  ListeCompte->SupprimerColonnes();
  for (int i = 0; i < NombreColonnesSaisieRubriqueBilan; ++i) {
    TEditionColonne Modification;
    if (i == 3)
      // The depreciation of the row clicked, selected or not.
      Modification = [this](TKOVAListe* S, const QRect&, int, int Li, int, int, bool& Continuer) {
        Continuer = false;
        SaisirAmortissement(dynamic_cast<TAffRelationBilan*>(S->ArticleLigne(Li + S->NombreLignesFixes())));
      };
    else if (i >= 2)
      Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
        Continuer = false;
        Apercu();
      };
    else
      Modification = [](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) { Continuer = false; };
    const int L = LargeursSaisieRubriqueBilan[i];
    ListeCompte->AjouterColonne(
        QString::fromUtf8(TitresSaisieRubriqueBilan[i]), QString::fromUtf8(SousTitresSaisieRubriqueBilan[i]), L, L, 0,
        [](TKOVAListe* S, const QRect& R, int Col, int Li) {
          DessinerEnteteDeuxLignes(S, R, Col, Li, TitresSaisieRubriqueBilan, SousTitresSaisieRubriqueBilan,
                                   NombreColonnesSaisieRubriqueBilan);
        },
        {}, [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerCellule(S, R, Col, Li); }, {}, {},
        Modification);
  }
  ListeCompte->SetNombreLignesFixes(2);
}

void TFicheSaisieRubriqueBilan::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* L = dynamic_cast<const TAffRelationBilan*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  const TCompte* C = L->Compte();
  QString Texte;
  switch (Colonne) {
    case 0: Texte = C ? VersQString(C->Numero) : QString(); break;
    case 1: Texte = C ? VersQString(C->Libelle) : QString(); break;
    default: Texte = VersQString(TexteColonneRelationBilan(*L, Colonne - 2)); break;
  }
  QFont F = S->Canvas()->font();
  F.setBold(false);
  S->Canvas()->setFont(F);
  S->EcrireTexte(Texte, Rect, Colonne >= 2 ? 1 : 0, 1, true);
}

void TFicheSaisieRubriqueBilan::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  S->EcrireTexte(VersQString(TexteTotalRelationBilan(*Relations, Colonne)), Rect, 1, 1, true);
}

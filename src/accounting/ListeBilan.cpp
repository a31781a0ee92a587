#include "accounting/ListeBilan.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/AffListeBilan.h"
#include "accounting/AffichageExercice.h"
#include "accounting/EnteteEtat.h"
#include "accounting/QRBilan.h"
#include "accounting/SaisieRubriqueBilan.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "reports/QRSortie.h"
#include "shell/Ancrage.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"

namespace {

constexpr const char* QuestionSupprimerListeBilan = "Souhaitez vous supprimer la sélection ?";
const QColor FondSelectionBilan(119, 255, 119);

QPointer<TFicheListeBilan> FicheBilan;

// A text placed in a larger zone, drawn only inside the cell painted.
void EcrireDansCelluleListeBilan(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone) {
  QPainter* P = S->Canvas();
  P->save();
  P->setClipRect(Cellule, Qt::IntersectClip);
  S->EcrireTexte(Texte, Zone, 2, 1, true);
  P->restore();
}

QPixmap FlecheListeBilan(bool Haut) {
  const QPixmap Bas = GlypheProgramme(QStringLiteral("FLECHE_BAS"));
  return Haut ? Bas.transformed(QTransform().scale(1, -1)) : Bas;
}

}  // namespace

TFicheListeBilan::TFicheListeBilan(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheListeBilan"));
  FicheBilan = this;
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  PanelPrincipal->installEventFilter(this);
  PanelExercice = new QWidget(PanelPrincipal);
  PanelCommande = new QWidget(PanelPrincipal);

  auto Groupe3 = [this](const QString& Titre, const char* Suffixe, TKOVASpeedButton*& Ajouter,
                        TKOVASpeedButton*& Modifier, TKOVASpeedButton*& Supprimer, TKOVASpeedButton*& Descendre,
                        TKOVASpeedButton*& Monter) {
    QGroupBox* G = Groupe(PanelCommande, Titre, 13);
    Ajouter = Bouton(G, QStringLiteral("Ajouter..."));
    Modifier = Bouton(G, QStringLiteral("Modifier"));
    Supprimer = Bouton(G, QStringLiteral("Supprimer"));
    Descendre = BoutonListe(G, {}, FlecheListeBilan(false), {});
    Monter = BoutonListe(G, {}, FlecheListeBilan(true), {});
    Ajouter->setObjectName(QStringLiteral("BtnAjouter") + QLatin1String(Suffixe));
    Modifier->setObjectName(QStringLiteral("BtnModifier") + QLatin1String(Suffixe));
    Supprimer->setObjectName(QStringLiteral("BtnSupprimer") + QLatin1String(Suffixe));
    Descendre->setObjectName(QStringLiteral("BtnDescendre") + QLatin1String(Suffixe));
    Monter->setObjectName(QStringLiteral("BtnMonter") + QLatin1String(Suffixe));
    return G;
  };
  GBActif = Groupe3(QStringLiteral(" Bilan actif : "), "Actif", BtnAjouterActif, BtnModifierActif, BtnSupprimerActif,
                    BtnDescendreActif, BtnMonterActif);
  GBPassif = Groupe3(QStringLiteral(" Bilan passif : "), "Passif", BtnAjouterPassif, BtnModifierPassif,
                     BtnSupprimerPassif, BtnDescendrePassif, BtnMonterPassif);
  BtnImprimer = BoutonListe(PanelCommande, {}, GlypheImprimer(), QStringLiteral("Imprimer..."));
  BtnImprimer->setObjectName(QStringLiteral("BtnImprimer"));
  BtnPDF = BoutonListe(PanelCommande, {}, GlypheProgramme(QStringLiteral("PRINTER")),
                       QStringLiteral("Exporter en PDF.."));
  BtnPDF->setObjectName(QStringLiteral("BtnPDF"));
  SurClicBouton(BtnAjouterActif, [this] { AjouterRubrique(0); });
  SurClicBouton(BtnModifierActif, [this] { ModifierSelection(0); });
  SurClicBouton(BtnSupprimerActif, [this] { SupprimerRubrique(0); });
  SurClicBouton(BtnDescendreActif, [this] { DescendreRubrique(0); });
  SurClicBouton(BtnMonterActif, [this] { MonterRubrique(0); });
  SurClicBouton(BtnAjouterPassif, [this] { AjouterRubrique(1); });
  SurClicBouton(BtnModifierPassif, [this] { ModifierSelection(1); });
  SurClicBouton(BtnSupprimerPassif, [this] { SupprimerRubrique(1); });
  SurClicBouton(BtnDescendrePassif, [this] { DescendreRubrique(1); });
  SurClicBouton(BtnMonterPassif, [this] { MonterRubrique(1); });
  SurClicBouton(BtnImprimer, [this] { BtnImprimerMouseUp(); });
  SurClicBouton(BtnPDF, [this] { BtnPDFMouseUp(); });

  ListeBilan = new TKOVAListe(PanelPrincipal);
  ListeBilan->setObjectName(QStringLiteral("ListeBilan"));
  ListeBilan->GenreSelection = TKOVAListe::Sel_Nulle;
  ListeBilan->Options = OG_Modification;
  ListeBilan->SetHauteurLigneDefaut(HauteurLigne);
  ListeBilan->SurMouseUp = [this](TKOVAListe*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int Colonne, int Ligne,
                                  int, int) {
    if (Bouton == Qt::LeftButton) ListeBilanSurMouseUp(Colonne, Ligne);
  };

  DataBilan = std::make_unique<TTableDataBilan>();
  if (TKOVABase* B = BaseCourante()) DataBilan->SetExercice(B->ExerciceCourant());
  CreerColonnes();
  ListeBilan->SetTable(DataBilan.get());

  AfficherSelecteurExercice(SelecteurExercice, PanelExercice);
  QPointer<TFicheListeBilan> Garde(this);
  SelecteurExercice->SurChangement = [Garde](QObject*) {
    if (Garde) Garde->ExerciceChange();
  };
  PanelPrincipalResize();
  Actualiser();
}

TFicheListeBilan::~TFicheListeBilan() {
  LibererSelecteurExercice(SelecteurExercice);
  ListeBilan->SetTable(nullptr);
}

void TFicheListeBilan::CreerColonnes() {
  ListeBilan->SupprimerColonnes();
  const int b = LargeurColonne();
  for (int i = 0; i < NombreColonnesBilan; ++i) {
    const int L = EstLibelleBilan(i) ? 4 * b : b;
    ListeBilan->AjouterColonne(
        {}, {}, L, L, 0, [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerEntete(S, R, Col, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerCellule(S, R, Col, Li); }, {}, {},
        [this](TKOVAListe*, const QRect&, int Col, int Li, int, int, bool& Continuer) {
          // No editor in the grid: the heading of that half opens.
          Continuer = false;
          const TDataBilan* D = DataBilan->LigneTriee(Li);
          if (D) ModifierRubrique(CoteColonneBilan(Col) == 0 ? D->RubriqueActif() : D->RubriquePassif());
        });
  }
  ListeBilan->SetNombreLignesFixes(2);
}

void TFicheListeBilan::DessinerEntete(TKOVAListe* S, const QRect& Cellule, int Colonne, int Ligne) {
  QPainter* P = S->Canvas();
  // A cell that carries on a title spanning several cells (the year over
  // the three asset columns, "Actif" and "Passif" over both rows) covers the
  // grid line it shares with the cell before, so that no line crosses the
  // title.
  const bool Suite = (Ligne == 0 && (Colonne == cbAmortissement || Colonne == cbNet)) ||
                     (Ligne == 1 && EstLibelleBilan(Colonne));
  const QRect Rect = !Suite ? Cellule : Ligne == 0 ? Cellule.adjusted(-1, 0, 0, 0) : Cellule.adjusted(0, -1, 0, 0);
  P->fillRect(Rect, QColor(0xF0, 0xF0, 0xF0));
  QFont F = P->font();
  F.setBold(true);
  P->setFont(F);
  const QString n = VersQString(DataBilan->LibelleExercice());
  const QString p = VersQString(DataBilan->LibelleExercicePrecedent());
  if (EstLibelleBilan(Colonne)) {
    // "Actif" and "Passif" centred across both header rows.
    P->setPen(Qt::black);
    const int H0 = S->HauteurLigne(0), H1 = S->HauteurLigne(1);
    const QRect Zone(Cellule.left(), Ligne == 0 ? Cellule.top() : Cellule.top() - H0, Cellule.width(), H0 + H1);
    EcrireDansCelluleListeBilan(S, Colonne == cbLibelleActif ? QStringLiteral("Actif") : QStringLiteral("Passif"),
                                Rect, Zone);
    return;
  }
  if (Ligne == 0) {
    P->setPen(Qt::blue);
    switch (Colonne) {
      case cbBrut:
      case cbAmortissement:
      case cbNet:
        EcrireDansCelluleListeBilan(S, n, Rect, S->RectangleColonnes(Rect, cbBrut, cbNet));
        return;
      default:
        // A year's label in one amount column: smaller rather than cut.
        EcrireLibelleExerciceEntete(S, Colonne == cbNetPrecedent || Colonne == cbPassifPrecedent ? p : n, Rect);
        return;
    }
  }
  P->setPen(Qt::black);
  switch (Colonne) {
    case cbBrut: S->EcrireTexte(QStringLiteral("Brut"), Rect, 2, 1, true); return;
    case cbAmortissement: {
      F.setPointSize(7);
      P->setFont(F);
      const int h = Rect.height() / 2;
      S->EcrireTexte(QStringLiteral("amortissement"), QRect(Rect.left(), Rect.top(), Rect.width(), h), 2, 1, true);
      S->EcrireTexte(QStringLiteral("& provisions"), QRect(Rect.left(), Rect.top() + h, Rect.width(), Rect.height() - h),
                     2, 1, true);
      return;
    }
    case cbNet:
    case cbNetPrecedent: S->EcrireTexte(QStringLiteral("Net"), Rect, 2, 1, true); return;
    default: return;
  }
}

void TFicheListeBilan::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* D = dynamic_cast<const TDataBilan*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!D) return;
  const bool Passif = CoteColonneBilan(Colonne) == 1;
  QPainter* P = S->Canvas();
  if (Passif ? D->PassifSelectionne : D->ActifSelectionne) P->fillRect(Rect, FondSelectionBilan);
  QFont F = P->font();
  F.setBold(Passif ? D->GrasPassif : D->GrasActif);
  P->setFont(F);
  P->setPen(Qt::black);
  S->EcrireTexte(VersQString(TexteCelluleBilan(*D, Colonne)), Rect, EstLibelleBilan(Colonne) ? 0 : 1, 1, true);
}

int TFicheListeBilan::LargeurColonne() const { return LargeurColonneBilan(PanelPrincipal->width()); }

void TFicheListeBilan::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  PanelExercice->setGeometry(0, 0, W, 50);
  for (int i = 0; i < NombreColonnesBilan; ++i) ListeBilan->SetLargeurColonne(i, LargeurColonneBilan(W, i));
  const int Hauteur = HauteurLigne * (std::max(0, H - PanelExercice->height() - 54) / HauteurLigne);
  // The grid keeps inside the panel: what its frame would take past the
  // panel's edge comes off the first label column.
  if (const int Exces = ListeBilan->LargeurTotale() - (W - 2); Exces > 0)
    ListeBilan->SetLargeurColonne(0, std::max(0, ListeBilan->LargeurColonne(0) - Exces));
  ListeBilan->setGeometry(2, PanelExercice->height(), ListeBilan->LargeurTotale(), Hauteur);
  PanelCommande->setGeometry(0, std::max(0, H - 50), W, 50);
  int w1 = 0, w2 = 0;
  for (int i = 0; i < NombreColonnesBilan; ++i) (CoteColonneBilan(i) == 0 ? w1 : w2) += ListeBilan->LargeurColonne(i);
  GBActif->setGeometry(2, 0, w1, 50);
  GBPassif->setGeometry(GBActif->geometry().right() + 1, 0, std::max(0, w2 - 86), 50);
  auto Placer = [](int W0, TKOVASpeedButton* A, TKOVASpeedButton* M, TKOVASpeedButton* S, TKOVASpeedButton* Bas,
                   TKOVASpeedButton* Haut, int Bas0, int Haut0) {
    A->setGeometry(10, 18, 100, 25);
    M->setGeometry(112, 18, 100, 25);
    S->setGeometry(214, 18, 100, 25);
    Bas->setGeometry(W0 - Bas0, 18, 25, 25);
    Haut->setGeometry(W0 - Haut0, 18, 25, 25);
  };
  Placer(w1, BtnAjouterActif, BtnModifierActif, BtnSupprimerActif, BtnDescendreActif, BtnMonterActif, 62, 35);
  Placer(w2, BtnAjouterPassif, BtnModifierPassif, BtnSupprimerPassif, BtnDescendrePassif, BtnMonterPassif, 148,
         121);
  BtnImprimer->setGeometry(GBPassif->x() + w2 - 84, 5, 40, 40);
  BtnPDF->setGeometry(BtnImprimer->x() + 42, 5, 40, 40);
}

void TFicheListeBilan::SelectionnerCellule(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  if (!SelectionnerCelluleBilan(*DataBilan, *B->TableRubriqueBilan, Colonne,
                                   Ligne - ListeBilan->NombreLignesFixes()))
    return;
  Actualiser();
}

void TFicheListeBilan::Actualiser() {
  if (SelecteurExercice) SelecteurExercice->SetTitre(Cp1252VersUtf8(TitreSelecteurBilan(*DataBilan)));
  ListeBilan->Actualiser(false);
  ListeBilan->update();
  const TBoutonsBilan E = BoutonsBilan(*DataBilan);
  for (TKOVASpeedButton* Bt : {BtnModifierActif, BtnSupprimerActif, BtnDescendreActif, BtnMonterActif})
    Bt->setEnabled(E.Actif);
  for (TKOVASpeedButton* Bt : {BtnModifierPassif, BtnSupprimerPassif, BtnDescendrePassif, BtnMonterPassif})
    Bt->setEnabled(E.Passif);
  BtnAjouterActif->setEnabled(true);
  BtnAjouterPassif->setEnabled(true);
}

void TFicheListeBilan::OuvrirEditeur(TRubriqueBilan* Rubrique, bool Modification) {
  if (!Rubrique) return;
  TFicheSaisieRubriqueBilan F(FenetreActive());
  QPointer<TFicheListeBilan> Garde(this);
  F.SurModification = [Garde](QObject* Sender) {
    if (Garde) Garde->RubriqueModifiee(Sender);
  };
  F.SetDataBilan(DataBilan.get());
  F.SetRubrique(Rubrique);
  if (Modification) F.SetModeModification(true);
  F.exec();
}

void TFicheListeBilan::AjouterRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  auto* R = static_cast<TRubriqueBilan*>(B->TableRubriqueBilan->AjouterLigneVide(Cote));
  OuvrirEditeur(R, false);
}

void TFicheListeBilan::ModifierRubrique(TRubriqueBilan* Rubrique) { OuvrirEditeur(Rubrique, true); }

void TFicheListeBilan::ModifierSelection(uint8_t Cote) {
  ModifierRubrique(RubriqueSelectionneeBilan(*DataBilan, Cote));
}

void TFicheListeBilan::SupprimerRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubriqueBilan* R = RubriqueSelectionneeBilan(*DataBilan, Cote);
  if (!B || !R || !DemanderConfirmation(QuestionSupprimerListeBilan)) return;
  B->TableRubriqueBilan->SupprimerRubrique(R);
  DataBilan->Calculer();
  Actualiser();
  B->SetModifie(false);
}

void TFicheListeBilan::MonterRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubriqueBilan* R = RubriqueSelectionneeBilan(*DataBilan, Cote);
  if (!B || !R) return;
  const bool Bouge = B->TableRubriqueBilan->Monter(R);
  DataBilan->Calculer();
  Actualiser();
  if (Bouge) B->SetModifie(false);
}

void TFicheListeBilan::DescendreRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubriqueBilan* R = RubriqueSelectionneeBilan(*DataBilan, Cote);
  if (!B || !R) return;
  const bool Bouge = B->TableRubriqueBilan->Descendre(R);
  DataBilan->Calculer();
  Actualiser();
  if (Bouge) B->SetModifie(false);
}

void TFicheListeBilan::RubriqueModifiee(QObject* Sender) {
  const auto* E = qobject_cast<TFicheSaisieRubrique*>(Sender);
  if (E && E->NiveauModification != 0) DataBilan->Calculer();
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFicheListeBilan::ExerciceChange() {
  TKOVABase* B = BaseCourante();
  TExercice* E = B ? B->ExerciceCourant() : nullptr;
  if (E && E != DataBilan->Exercice()) DataBilan->SetExercice(E);
  Actualiser();
}

std::unique_ptr<TQRBilan> TFicheListeBilan::PreparerImpression() const {
  auto R = std::make_unique<TQRBilan>();
  R->SetDataBilan(DataBilan.get());
  return R;
}

void TFicheListeBilan::BtnImprimerMouseUp() {
  std::unique_ptr<TQRBilan> R = PreparerImpression();
  Apercu(*R, this);
}

void TFicheListeBilan::BtnPDFMouseUp() {
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

void TFicheListeBilan::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheListeBilan::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

// --- the page's procedures -------------------------------------------------------------------------------

void AfficherListeBilan(QWidget* Panneau) {
  if (FicheBilan) return;
  auto* F = new TFicheListeBilan();
  if (Panneau) AncrerPanneau(*F->PanelPrincipal, *Panneau);
  F->Actualiser();
}

void LibererListeBilan() {
  TFicheListeBilan* F = FicheBilan.data();
  if (!F) return;
  if (F->PanelPrincipal->parentWidget() != F) RetirerPanneau(*F->PanelPrincipal, *F);
  delete F;
  FicheBilan = nullptr;
}

void ActualiserListeBilan() {
  if (TFicheListeBilan* F = FicheBilan.data()) F->ListeBilan->Actualiser(false);
}

TFicheListeBilan* FicheListeBilan() { return FicheBilan.data(); }

/*
 * Fills in the balance sheet's part of the two-sided statement page: which statement is bound, how
 * the two header rows are drawn, and how cells, headings and button states are read from it.
 * LierDonnees chooses the statement and DonneesCalculees records in the file's store that it has
 * been computed. The other methods read through DataBilan, so a statement must be bound before
 * they run. DataBilan itself owns nothing; FPropre or FGarde keeps its target alive.
 */
#include "accounting/ListeBilan.h"

#include <QPainter>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffListeBilan.h"
#include "accounting/EnteteEtat.h"
#include "accounting/QRBilan.h"
#include "accounting/SaisieRubriqueBilan.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/GardesEcrans.h"
#include "shell/FicheSaisie.h"

namespace {

// Index 0 is the asset side and index 1 the liability side, the same order as Commandes,
// CommandesActives and the Cote arguments.
constexpr TFicheEtatDeuxCotes::TDescription DescriptionBilan = {
    "FicheListeBilan", {" Bilan actif : ", " Bilan passif : "}, {"Actif", "Passif"}, "Modifier", "Supprimer", 2};

// A text placed in a larger zone, drawn only inside the cell painted.
void EcrireDansCelluleListeBilan(TKOVAListe* S, const QString& Texte, const QRect& Cellule, const QRect& Zone) {
  // Each cell under a spanning title writes the whole title at the same place and keeps only its
  // own slice. Without the restore, the narrowed clip would stay on the canvas for whatever is
  // painted next.
  QPainter* P = S->Canvas();
  P->save();
  P->setClipRect(Cellule, Qt::IntersectClip);
  S->EcrireTexte(Texte, Zone, 2, 1, true);
  P->restore();
}

// The statements of the open file, kept with it: those of the last two
// fiscal years looked at.
struct TBilansGardes : TTablesGardees<TTableDataBilan> {};

}  // namespace

void TFicheListeBilan::LierDonnees(TKOVABase* Base, const TExercice* Exercice, bool& AJour) {
  // Stays false without a file: the page's own table is never reported as up to date.
  AJour = false;
  if (!Base || !Exercice) {
    if (!FPropre) FPropre = std::make_unique<TTableDataBilan>();
    DataBilan = FPropre.get();
    return;
  }
  TBilansGardes& G = GardeEcran<TBilansGardes>(*Base);
  // The fiscal year's Id is the key. Replacing FGarde gives up the hold on the former statement,
  // so DataBilan must be pointed at the new one at once.
  FGarde = G.Pour({Exercice->Id}, [Base] { return std::make_unique<TTableDataBilan>(Base); });
  DataBilan = FGarde.get();
  AJour = G.AJour(*DataBilan, *Base);
}

// Counterpart of LierDonnees: it writes to the store that later answers AJour, so Base must be the
// one the statement was bound with.
void TFicheListeBilan::DonneesCalculees(TKOVABase& Base) { GardeEcran<TBilansGardes>(Base).Rempli(*DataBilan, Base); }

TFicheListeBilan::TFicheListeBilan(QWidget* AOwner) : TFicheEtatDeuxCotes(DescriptionBilan, AOwner) {
  BtnAjouterActif = Commandes[0][cmdAjouter];
  BtnModifierActif = Commandes[0][cmdModifier];
  BtnSupprimerActif = Commandes[0][cmdSupprimer];
  BtnDescendreActif = Commandes[0][cmdDescendre];
  BtnMonterActif = Commandes[0][cmdMonter];
  BtnAjouterPassif = Commandes[1][cmdAjouter];
  BtnModifierPassif = Commandes[1][cmdModifier];
  BtnSupprimerPassif = Commandes[1][cmdSupprimer];
  BtnDescendrePassif = Commandes[1][cmdDescendre];
  BtnMonterPassif = Commandes[1][cmdMonter];
  // Called from this constructor because, while the base class is being constructed, virtual calls
  // would not reach the overrides of this class.
  Construire();
}

// Done here, while FPropre, FGarde and the overrides still exist; the base destructor would run
// too late for them.
TFicheListeBilan::~TFicheListeBilan() { Detacher(); }

TTableRubrique& TFicheListeBilan::Rubriques(TKOVABase& Base) const { return *Base.TableRubriqueBilan; }

void TFicheListeBilan::DessinerEntete(TKOVAListe* S, const QRect& Cellule, int Colonne, int Ligne) {
  QPainter* P = S->Canvas();
  // A cell that carries on a title spanning several cells (the year over
  // the three asset columns, "Actif" and "Passif" over both rows) covers the
  // grid line it shares with the cell before, so that no line crosses the
  // title.
  const bool Suite = (Ligne == 0 && (Colonne == cbAmortissement || Colonne == cbNet)) ||
                     (Ligne == 1 && EstLibelleBilan(Colonne));
  // A cell whose left edge is at 100 is filled from 99 when it carries on a title in row 0; in row
  // 1 it is the top edge that moves up by one.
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
    // Both rows must arrive at the same zone. With rows 20 high, the row 1 cell at top 20 steps
    // back by H0 to 0, and the zone is 40 high, as it is from row 0.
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
      // The second half takes the remainder, so an odd height loses no pixel: 21 gives 10 and 11.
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

bool TFicheListeBilan::LireCellule(const TKOVAArticle* Ligne, int Colonne, TCellule& Cellule) const {
  // A null row or one of another type gives false and leaves Cellule untouched. One row carries
  // both an asset and a liability half, and the column decides which is read.
  const auto* D = dynamic_cast<const TDataBilan*>(Ligne);
  if (!D) return false;
  const bool Passif = CoteColonneBilan(Colonne) == 1;
  Cellule.Selectionnee = Passif ? D->PassifSelectionne : D->ActifSelectionne;
  Cellule.Gras = Passif ? D->GrasPassif : D->GrasActif;
  Cellule.Texte = TexteCelluleBilan(*D, Colonne);
  return true;
}

TRubrique* TFicheListeBilan::RubriqueLigne(int Ligne, uint8_t Cote) const {
  // nullptr when there is no such row; a row may exist and still be asked for either side, so
  // callers must test the result.
  const TDataBilan* D = DataBilan->LigneTriee(Ligne);
  return !D ? nullptr : Cote == 0 ? D->RubriqueActif() : D->RubriquePassif();
}

bool TFicheListeBilan::SelectionnerDonnees(TKOVABase& Base, int Colonne, int Ligne) {
  return SelectionnerCelluleBilan(*DataBilan, *Base.TableRubriqueBilan, Colonne, Ligne);
}

std::array<bool, 2> TFicheListeBilan::CommandesActives() const {
  const TBoutonsBilan E = BoutonsBilan(*DataBilan);
  return {E.Actif, E.Passif};
}

std::unique_ptr<TFicheSaisieRubrique> TFicheListeBilan::CreerEditeur() const {
  auto F = std::make_unique<TFicheSaisieRubriqueBilan>(FenetreActive());
  // The editor is given the page's own statement, not a separate one.
  F->SetDataEtat(DataBilan);
  return F;
}

std::unique_ptr<TQRBilan> TFicheListeBilan::PreparerImpression() const {
  auto R = std::make_unique<TQRBilan>();
  R->SetDataBilan(DataBilan);
  return R;
}

std::unique_ptr<TQRRapport> TFicheListeBilan::Impression() const { return PreparerImpression(); }

// --- the page's procedures -------------------------------------------------------------------------------

void AfficherListeBilan(QWidget* Panneau) { AfficherPageEtat<TFicheListeBilan>(Panneau); }
void LibererListeBilan() { LibererPageEtat(FicheListeBilan()); }
void ActualiserListeBilan() { ActualiserPageEtat(FicheListeBilan()); }
TFicheListeBilan* FicheListeBilan() { return PageEtatOuverte<TFicheListeBilan>(); }

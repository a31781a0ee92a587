/*
 * Supplies the income statement's data, cells and commands to the general two-sided page.
 * LierDonnees picks the table to show, either one kept with the open base for a fiscal year or an
 * empty one owned by the page, and the other methods read it through DataResultat. Charges are
 * side 0 and products side 1 throughout, in the texts, the commands and the rows. The free
 * functions at the end show, release, refresh or find the page.
 */
#include "accounting/ListeResultat.h"

#include <QPainter>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "accounting/AffichageExercice.h"
#include "accounting/EnteteEtat.h"
#include "accounting/QRResultat.h"
#include "accounting/SaisieRubrique.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/livres/GardesEcrans.h"
#include "shell/FicheSaisie.h"

namespace {

// In each pair the charges come first, in the order of the sides 0 and 1 that index Commandes.
constexpr TFicheEtatDeuxCotes::TDescription DescriptionResultat = {
    "FicheListeResultat", {" Charges : ", " Produits : "}, {"Charge", "Produit"}, "Modifier...", "Supprimer...", 1};

// The statements of the open file, kept with it: those of the last two
// fiscal years looked at.
struct TResultatsGardes : TTablesGardees<TTableDataResultat> {};

}  // namespace

void TFicheListeResultat::LierDonnees(TKOVABase* Base, const TExercice* Exercice, bool& AJour) {
  // False unless the kept table proves current, so a table just made is not taken for a computed
  // one.
  AJour = false;
  if (!Base || !Exercice) {
    // The page's own table is made once, then used again each time there is no base or no fiscal
    // year. DataResultat thus has a table to point to in both cases.
    if (!FPropre) FPropre = std::make_unique<TTableDataResultat>();
    DataResultat = FPropre.get();
    return;
  }
  TResultatsGardes& G = GardeEcran<TResultatsGardes>(*Base);
  // The table is looked up by the fiscal year's Id, and the lambda makes one when none is kept for
  // it. FGarde shares its ownership, so the plain pointer DataResultat stays valid even if the
  // base drops the table.
  FGarde = G.Pour({Exercice->Id}, [Base] { return std::make_unique<TTableDataResultat>(Base); });
  DataResultat = FGarde.get();
  AJour = G.AJour(*DataResultat, *Base);
}

// The other half of LierDonnees: it records that the table shown was filled from this base, which
// a later AJour relies on. DataResultat must already be bound.
void TFicheListeResultat::DonneesCalculees(TKOVABase& Base) {
  GardeEcran<TResultatsGardes>(Base).Rempli(*DataResultat, Base);
}

TFicheListeResultat::TFicheListeResultat(QWidget* AOwner) : TFicheEtatDeuxCotes(DescriptionResultat, AOwner) {
  // These are second names for buttons already held in Commandes; the page does not own them
  // through these pointers.
  BtnAjouterCharge = Commandes[0][cmdAjouter];
  BtnModifierCharge = Commandes[0][cmdModifier];
  BtnSupprimerCharge = Commandes[0][cmdSupprimer];
  BtnDescendreCharge = Commandes[0][cmdDescendre];
  BtnMonterCharge = Commandes[0][cmdMonter];
  BtnAjouterProduit = Commandes[1][cmdAjouter];
  BtnModifierProduit = Commandes[1][cmdModifier];
  BtnSupprimerProduit = Commandes[1][cmdSupprimer];
  BtnDescendreProduit = Commandes[1][cmdDescendre];
  BtnMonterProduit = Commandes[1][cmdMonter];
  // Called here and not by the base class's constructor, where virtual calls would not yet reach
  // this class's methods.
  Construire();
}

// Detacher runs while FPropre and FGarde still hold the table; they are destroyed only after this
// body.
TFicheListeResultat::~TFicheListeResultat() { Detacher(); }

TTableRubrique& TFicheListeResultat::Rubriques(TKOVABase& Base) const { return *Base.TableRubriqueResultat; }

void TFicheListeResultat::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  QPainter* P = S->Canvas();
  P->fillRect(Rect, QColor(0xF0, 0xF0, 0xF0));
  QFont F = P->font();
  F.setBold(true);
  P->setFont(F);
  switch (Colonne) {
    case crLibelleCharge:
    case crLibelleProduit:
      P->setPen(Qt::black);
      S->EcrireTexte(
          Colonne == crLibelleCharge ? QStringLiteral("Charges (hors taxe)") : QStringLiteral("Produit (hors taxe)"),
          Rect, 2, 1, true);
      return;
    default:
      // A year's label in one amount column: smaller rather than cut.
      P->setPen(Qt::blue);
      // The two columns of the current year are named, and the other amount columns get the
      // previous year's label.
      EcrireLibelleExerciceEntete(
          S,
          VersQString(Colonne == crCharge || Colonne == crProduit ? DataResultat->LibelleExercice()
                                                                  : DataResultat->LibelleExercicePrecedent()),
          Rect);
      return;
  }
}

bool TFicheListeResultat::LireCellule(const TKOVAArticle* Ligne, int Colonne, TCellule& Cellule) const {
  const auto* D = dynamic_cast<const TDataResultat*>(Ligne);
  if (!D) return false;
  // One row carries a charge and a product side by side, each with its own selection and bold
  // type, so the column decides which half is read. A null row or one of another type has already
  // given False.
  const bool Produit = CoteColonneResultat(Colonne) == 1;
  Cellule.Selectionnee = Produit ? D->ProduitSelectionne : D->ChargeSelectionnee;
  Cellule.Gras = Produit ? D->GrasProduit : D->GrasCharge;
  Cellule.Texte = TexteCelluleResultat(*D, Colonne);
  return true;
}

// Null when the row does not exist. Any side other than 0 counts as products.
TRubrique* TFicheListeResultat::RubriqueLigne(int Ligne, uint8_t Cote) const {
  const TDataResultat* D = DataResultat->LigneTriee(Ligne);
  return !D ? nullptr : Cote == 0 ? D->RubriqueCharge() : D->RubriqueProduit();
}

std::string TFicheListeResultat::TitreSelecteur() const {
  return TitreSelecteurResultat(SelecteurExercice ? SelecteurExercice->Exercice : nullptr);
}

bool TFicheListeResultat::SelectionnerDonnees(TKOVABase& Base, int Colonne, int Ligne) {
  // Both the statement's rows and the base's headings are passed, so that one click can be carried
  // to the two.
  return SelectionnerCelluleResultat(*DataResultat, *Base.TableRubriqueResultat, Colonne, Ligne);
}

std::array<bool, 2> TFicheListeResultat::CommandesActives() const {
  const TBoutonsResultat E = BoutonsResultat(*DataResultat);
  // The order is that of the sides: index 0 for charges, 1 for products.
  return {E.Charges, E.Produits};
}

std::unique_ptr<TFicheSaisieRubrique> TFicheListeResultat::CreerEditeur() const {
  auto F = std::make_unique<TFicheSaisieRubriqueResultat>(FenetreActive());
  // The editor is given the page's table by pointer, not a copy, so the table must stay alive
  // while the editor uses it.
  F->SetDataEtat(DataResultat);
  return F;
}

std::unique_ptr<TQRResultat> TFicheListeResultat::PreparerImpression() const {
  auto R = std::make_unique<TQRResultat>();
  R->SetDataResultat(DataResultat);
  return R;
}

// A unique_ptr cannot be a covariant return type, so this override only converts the result, while
// PreparerImpression keeps the precise type for its callers.
std::unique_ptr<TQRRapport> TFicheListeResultat::Impression() const { return PreparerImpression(); }

// --- the page's procedures -------------------------------------------------------------------------------

void AfficherListeResultat(QWidget* Panneau) { AfficherPageEtat<TFicheListeResultat>(Panneau); }
// FicheListeResultat gives nullptr when no page is open, and the release and the refresh both
// receive it as it is.
void LibererListeResultat() { LibererPageEtat(FicheListeResultat()); }
void ActualiserListeResultat() { ActualiserPageEtat(FicheListeResultat()); }
TFicheListeResultat* FicheListeResultat() { return PageEtatOuverte<TFicheListeResultat>(); }

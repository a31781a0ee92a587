#include "accounting/ListeResultat.h"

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
#include "accounting/AffListeResultat.h"
#include "accounting/AffichageExercice.h"
#include "accounting/EnteteEtat.h"
#include "accounting/QRResultat.h"
#include "accounting/SaisieRubrique.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "reports/QRSortie.h"
#include "shell/Ancrage.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"

namespace {

constexpr const char* QuestionSupprimerListeResultat = "Souhaitez vous supprimer la sélection ?";
const QColor FondSelectionResultat(119, 255, 119);

QPointer<TFicheListeResultat> FicheResultat;

QPixmap FlecheListeResultat(bool Haut) {
  const QPixmap Bas = GlypheProgramme(QStringLiteral("FLECHE_BAS"));
  return Haut ? Bas.transformed(QTransform().scale(1, -1)) : Bas;
}

}  // namespace

TFicheListeResultat::TFicheListeResultat(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheListeResultat"));
  FicheResultat = this;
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
    Modifier = Bouton(G, QStringLiteral("Modifier..."));
    Supprimer = Bouton(G, QStringLiteral("Supprimer..."));
    Descendre = BoutonListe(G, {}, FlecheListeResultat(false), {});
    Monter = BoutonListe(G, {}, FlecheListeResultat(true), {});
    Ajouter->setObjectName(QStringLiteral("BtnAjouter") + QLatin1String(Suffixe));
    Modifier->setObjectName(QStringLiteral("BtnModifier") + QLatin1String(Suffixe));
    Supprimer->setObjectName(QStringLiteral("BtnSupprimer") + QLatin1String(Suffixe));
    Descendre->setObjectName(QStringLiteral("BtnDescendre") + QLatin1String(Suffixe));
    Monter->setObjectName(QStringLiteral("BtnMonter") + QLatin1String(Suffixe));
    return G;
  };
  GBActif = Groupe3(QStringLiteral(" Charges : "), "Charge", BtnAjouterCharge, BtnModifierCharge, BtnSupprimerCharge,
                    BtnDescendreCharge, BtnMonterCharge);
  GBPassif = Groupe3(QStringLiteral(" Produits : "), "Produit", BtnAjouterProduit, BtnModifierProduit,
                     BtnSupprimerProduit, BtnDescendreProduit, BtnMonterProduit);
  BtnImprimer = BoutonListe(PanelCommande, {}, GlypheImprimer(), QStringLiteral("Imprimer..."));
  BtnImprimer->setObjectName(QStringLiteral("BtnImprimer"));
  BtnPDF = BoutonListe(PanelCommande, {}, GlypheProgramme(QStringLiteral("PRINTER")),
                       QStringLiteral("Exporter en PDF.."));
  BtnPDF->setObjectName(QStringLiteral("BtnPDF"));
  SurClicBouton(BtnAjouterCharge, [this] { AjouterRubrique(0); });
  SurClicBouton(BtnModifierCharge, [this] { ModifierSelection(0); });
  SurClicBouton(BtnSupprimerCharge, [this] { SupprimerRubrique(0); });
  SurClicBouton(BtnDescendreCharge, [this] { DescendreRubrique(0); });
  SurClicBouton(BtnMonterCharge, [this] { MonterRubrique(0); });
  SurClicBouton(BtnAjouterProduit, [this] { AjouterRubrique(1); });
  SurClicBouton(BtnModifierProduit, [this] { ModifierSelection(1); });
  SurClicBouton(BtnSupprimerProduit, [this] { SupprimerRubrique(1); });
  SurClicBouton(BtnDescendreProduit, [this] { DescendreRubrique(1); });
  SurClicBouton(BtnMonterProduit, [this] { MonterRubrique(1); });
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

  DataResultat = std::make_unique<TTableDataResultat>();
  if (TKOVABase* B = BaseCourante()) DataResultat->SetExercice(B->ExerciceCourant());
  CreerColonnes();
  ListeBilan->SetTable(DataResultat.get());

  AfficherSelecteurExercice(SelecteurExercice, PanelExercice);
  QPointer<TFicheListeResultat> Garde(this);
  SelecteurExercice->SurChangement = [Garde](QObject*) {
    if (Garde) Garde->ExerciceChange();
  };
  PanelPrincipalResize();
  Actualiser();
}

TFicheListeResultat::~TFicheListeResultat() {
  LibererSelecteurExercice(SelecteurExercice);
  ListeBilan->SetTable(nullptr);
}

void TFicheListeResultat::CreerColonnes() {
  ListeBilan->SupprimerColonnes();
  const int b = LargeurColonne();
  for (int i = 0; i < NombreColonnesResultat; ++i) {
    const int L = i == crLibelleCharge || i == crLibelleProduit ? 5 * b : b;
    ListeBilan->AjouterColonne(
        {}, {}, L, L, 0, [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerEntete(S, R, Col, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerCellule(S, R, Col, Li); }, {}, {},
        [this](TKOVAListe*, const QRect&, int Col, int Li, int, int, bool& Continuer) {
          // No editor in the grid: the heading of that half opens.
          Continuer = false;
          const TDataResultat* D = DataResultat->LigneTriee(Li);
          if (D) ModifierRubrique(CoteColonneResultat(Col) == 0 ? D->RubriqueCharge() : D->RubriqueProduit());
        });
  }
  ListeBilan->SetNombreLignesFixes(1);
}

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
      EcrireLibelleExerciceEntete(
          S,
          VersQString(Colonne == crCharge || Colonne == crProduit ? DataResultat->LibelleExercice()
                                                                  : DataResultat->LibelleExercicePrecedent()),
          Rect);
      return;
  }
}

void TFicheListeResultat::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  const auto* D = dynamic_cast<const TDataResultat*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!D) return;
  const bool Produit = CoteColonneResultat(Colonne) == 1;
  QPainter* P = S->Canvas();
  if (Produit ? D->ProduitSelectionne : D->ChargeSelectionnee) P->fillRect(Rect, FondSelectionResultat);
  QFont F = P->font();
  F.setBold(Produit ? D->GrasProduit : D->GrasCharge);
  P->setFont(F);
  P->setPen(Qt::black);
  const bool Libelle = Colonne == crLibelleCharge || Colonne == crLibelleProduit;
  S->EcrireTexte(VersQString(TexteCelluleResultat(*D, Colonne)), Rect, Libelle ? 0 : 1, 1, true);
}

int TFicheListeResultat::LargeurColonne() const { return LargeurColonneResultat(PanelPrincipal->width()); }

void TFicheListeResultat::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  PanelExercice->setGeometry(0, 0, W, 50);
  for (int i = 0; i < NombreColonnesResultat; ++i)
    ListeBilan->SetLargeurColonne(i, LargeurColonneResultat(W, i));
  const int Hauteur = HauteurLigne * (std::max(0, H - PanelExercice->height() - 54) / HauteurLigne);
  // The grid keeps inside the panel: what its frame would take past the
  // panel's edge comes off the first label column.
  if (const int Exces = ListeBilan->LargeurTotale() - (W - 2); Exces > 0)
    ListeBilan->SetLargeurColonne(0, std::max(0, ListeBilan->LargeurColonne(0) - Exces));
  ListeBilan->setGeometry(2, PanelExercice->height(), ListeBilan->LargeurTotale(), Hauteur);
  PanelCommande->setGeometry(0, std::max(0, H - 50), W, 50);
  const int w1 = ListeBilan->LargeurColonne(0) + ListeBilan->LargeurColonne(1) + ListeBilan->LargeurColonne(2);
  const int w2 = ListeBilan->LargeurColonne(3) + ListeBilan->LargeurColonne(4) + ListeBilan->LargeurColonne(5);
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
  Placer(w1, BtnAjouterCharge, BtnModifierCharge, BtnSupprimerCharge, BtnDescendreCharge, BtnMonterCharge, 62, 35);
  Placer(w2, BtnAjouterProduit, BtnModifierProduit, BtnSupprimerProduit, BtnDescendreProduit, BtnMonterProduit, 148,
         121);
  BtnImprimer->setGeometry(GBPassif->x() + w2 - 84, 5, 40, 40);
  BtnPDF->setGeometry(BtnImprimer->x() + 42, 5, 40, 40);
}

void TFicheListeResultat::SelectionnerCellule(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  if (!SelectionnerCelluleResultat(*DataResultat, *B->TableRubriqueResultat, Colonne,
                                   Ligne - ListeBilan->NombreLignesFixes()))
    return;
  Actualiser();
}

void TFicheListeResultat::Actualiser() {
  if (SelecteurExercice) SelecteurExercice->SetTitre(Cp1252VersUtf8(TitreSelecteurResultat(SelecteurExercice->Exercice)));
  ListeBilan->Actualiser(false);
  ListeBilan->update();
  const TBoutonsResultat E = BoutonsResultat(*DataResultat);
  for (TKOVASpeedButton* Bt : {BtnModifierCharge, BtnSupprimerCharge, BtnDescendreCharge, BtnMonterCharge})
    Bt->setEnabled(E.Charges);
  for (TKOVASpeedButton* Bt : {BtnModifierProduit, BtnSupprimerProduit, BtnDescendreProduit, BtnMonterProduit})
    Bt->setEnabled(E.Produits);
  BtnAjouterCharge->setEnabled(true);
  BtnAjouterProduit->setEnabled(true);
}

void TFicheListeResultat::OuvrirEditeur(TRubriqueResultat* Rubrique, bool Modification) {
  if (!Rubrique) return;
  TFicheSaisieRubriqueResultat F(FenetreActive());
  QPointer<TFicheListeResultat> Garde(this);
  F.SurModification = [Garde](QObject* Sender) {
    if (Garde) Garde->RubriqueModifiee(Sender);
  };
  F.SetDataResultat(DataResultat.get());
  F.SetRubrique(Rubrique);
  if (Modification) F.SetModeModification(true);
  F.exec();
}

void TFicheListeResultat::AjouterRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  auto* R = static_cast<TRubriqueResultat*>(B->TableRubriqueResultat->AjouterLigneVide(Cote));
  OuvrirEditeur(R, false);
}

void TFicheListeResultat::ModifierRubrique(TRubriqueResultat* Rubrique) { OuvrirEditeur(Rubrique, true); }

void TFicheListeResultat::ModifierSelection(uint8_t Cote) {
  ModifierRubrique(RubriqueSelectionneeResultat(*DataResultat, Cote));
}

void TFicheListeResultat::SupprimerRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubriqueResultat* R = RubriqueSelectionneeResultat(*DataResultat, Cote);
  if (!B || !R || !DemanderConfirmation(QuestionSupprimerListeResultat)) return;
  B->TableRubriqueResultat->SupprimerRubrique(R);
  DataResultat->Calculer();
  Actualiser();
  B->SetModifie(false);
}

void TFicheListeResultat::MonterRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubriqueResultat* R = RubriqueSelectionneeResultat(*DataResultat, Cote);
  if (!B || !R) return;
  const bool Bouge = B->TableRubriqueResultat->Monter(R);
  DataResultat->Calculer();
  Actualiser();
  if (Bouge) B->SetModifie(false);
}

void TFicheListeResultat::DescendreRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubriqueResultat* R = RubriqueSelectionneeResultat(*DataResultat, Cote);
  if (!B || !R) return;
  const bool Bouge = B->TableRubriqueResultat->Descendre(R);
  DataResultat->Calculer();
  Actualiser();
  if (Bouge) B->SetModifie(false);
}

void TFicheListeResultat::RubriqueModifiee(QObject* Sender) {
  const auto* E = qobject_cast<TFicheSaisieRubrique*>(Sender);
  if (E && E->NiveauModification != 0) DataResultat->Calculer();
  Actualiser();
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFicheListeResultat::ExerciceChange() {
  TKOVABase* B = BaseCourante();
  TExercice* E = B ? B->ExerciceCourant() : nullptr;
  if (E && E != DataResultat->Exercice()) DataResultat->SetExercice(E);
  Actualiser();
}

std::unique_ptr<TQRResultat> TFicheListeResultat::PreparerImpression() const {
  auto R = std::make_unique<TQRResultat>();
  R->SetDataResultat(DataResultat.get());
  return R;
}

void TFicheListeResultat::BtnImprimerMouseUp() {
  std::unique_ptr<TQRResultat> R = PreparerImpression();
  Apercu(*R, this);
}

void TFicheListeResultat::BtnPDFMouseUp() {
  ExporterPDF(this, [this]() -> std::unique_ptr<TQRRapport> { return PreparerImpression(); });
}

void TFicheListeResultat::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheListeResultat::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

// --- the page's procedures -------------------------------------------------------------------------------

void AfficherListeResultat(QWidget* Panneau) {
  if (FicheResultat) return;
  auto* F = new TFicheListeResultat();
  if (Panneau) AncrerPanneau(*F->PanelPrincipal, *Panneau);
  F->Actualiser();
}

void LibererListeResultat() {
  TFicheListeResultat* F = FicheResultat.data();
  if (!F) return;
  if (F->PanelPrincipal->parentWidget() != F) RetirerPanneau(*F->PanelPrincipal, *F);
  delete F;
  FicheResultat = nullptr;
}

void ActualiserListeResultat() {
  if (TFicheListeResultat* F = FicheResultat.data()) F->ListeBilan->Actualiser(false);
}

TFicheListeResultat* FicheListeResultat() { return FicheResultat.data(); }

/*
 * Runs what two-sided statement pages have in common, leaving rows, headings, editor and printout
 * to virtual functions. The derived constructor calls Construire, which makes the columns, binds
 * the data through Remplir, then lays out and paints. Later, a command or the editor alters the
 * headings, the statement is computed, DonneesCalculees records it as current and Actualiser
 * redraws. Remplir and Actualiser share FToutRedessiner, which chooses between a full repaint and
 * one of the changed cells.
 */
#include "accounting/EtatDeuxCotes.h"

#include <QLabel>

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
#include "accounting/AffichageExercice.h"
#include "accounting/SaisieRubrique.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/CalculRubriques.h"
#include "reports/QRRapport.h"
#include "reports/QRSortie.h"
#include "shell/Ancrage.h"
#include "shell/BoutonsListes.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"

namespace {

constexpr const char* QuestionSupprimerRubriqueEtat = "Souhaitez vous supprimer la sélection ?";
const QColor FondSelectionEtat(119, 255, 119);

// The statement pages that exist, each added by its constructor.
std::vector<TFicheEtatDeuxCotes*>& PagesOuvertes() {
  static std::vector<TFicheEtatDeuxCotes*> Pages;
  return Pages;
}

QPixmap FlecheEtat(bool Haut) {
  const QPixmap Bas = GlypheProgramme(QStringLiteral("FLECHE_BAS"));
  return Haut ? Bas.transformed(QTransform().scale(1, -1)) : Bas;
}

}  // namespace

// D is kept by reference, so it must outlive the page. The virtual functions belong to the derived
// class and cannot be called from here, which is why the columns and the data wait for Construire.
TFicheEtatDeuxCotes::TFicheEtatDeuxCotes(const TDescription& D, QWidget* AOwner)
    : QWidget(AOwner), Description(D) {
  setObjectName(QLatin1String(D.NomObjet));
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  // Once docked, the panel no longer takes its size from the page's resizeEvent; the filter keeps
  // the layout following the panel wherever it is.
  PanelPrincipal->installEventFilter(this);
  PanelExercice = new QWidget(PanelPrincipal);
  PanelCommande = new QWidget(PanelPrincipal);
  LabelAvertissement = new QLabel(PanelPrincipal);
  LabelAvertissement->setObjectName(QStringLiteral("LabelAvertissement"));
  LabelAvertissement->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
  LabelAvertissement->hide();

  for (uint8_t Cote = 0; Cote < 2; ++Cote) {
    QGroupBox* G = Groupe(PanelCommande, QString::fromUtf8(D.TitresCotes[Cote]), 13);
    (Cote == 0 ? GBActif : GBPassif) = G;
    std::array<TKOVASpeedButton*, NombreCommandes>& C = Commandes[Cote];
    C[cmdAjouter] = Bouton(G, QStringLiteral("Ajouter..."));
    C[cmdModifier] = Bouton(G, QString::fromUtf8(D.TexteModifier));
    C[cmdSupprimer] = Bouton(G, QString::fromUtf8(D.TexteSupprimer));
    C[cmdDescendre] = BoutonListe(G, {}, FlecheEtat(false), {});
    C[cmdMonter] = BoutonListe(G, {}, FlecheEtat(true), {});
    // These names follow the order of TCommande, which indexes them: a command added to the enum
    // needs its name at the same place here.
    static const char* const Noms[NombreCommandes] = {"BtnAjouter", "BtnModifier", "BtnSupprimer", "BtnDescendre",
                                                      "BtnMonter"};
    for (int i = 0; i < NombreCommandes; ++i)
      C[i]->setObjectName(QLatin1String(Noms[i]) + QLatin1String(D.SuffixesCotes[Cote]));
  }
  BtnImprimer = BoutonListe(PanelCommande, {}, GlypheImprimer(), QStringLiteral("Imprimer..."));
  BtnImprimer->setObjectName(QStringLiteral("BtnImprimer"));
  BtnPDF = BoutonListe(PanelCommande, {}, GlypheProgramme(QStringLiteral("PRINTER")),
                       QStringLiteral("Exporter en PDF.."));
  BtnPDF->setObjectName(QStringLiteral("BtnPDF"));
  for (uint8_t Cote = 0; Cote < 2; ++Cote) {
    SurClicBouton(Commandes[Cote][cmdAjouter], [this, Cote] { AjouterRubrique(Cote); });
    SurClicBouton(Commandes[Cote][cmdModifier], [this, Cote] { ModifierSelection(Cote); });
    SurClicBouton(Commandes[Cote][cmdSupprimer], [this, Cote] { SupprimerRubrique(Cote); });
    SurClicBouton(Commandes[Cote][cmdDescendre], [this, Cote] { DescendreRubrique(Cote); });
    SurClicBouton(Commandes[Cote][cmdMonter], [this, Cote] { MonterRubrique(Cote); });
  }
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
  // What a data cell shows: a statement brought up to date repaints only
  // the cells whose text or marks moved.
  ListeBilan->SurSignatureCellule = [this](int Colonne, int Ligne, std::string& S) {
    TCellule C;
    // Ligne counts data rows while ArticleLigne counts the header rows too: with two of them, data
    // row 0 is article row 2.
    if (!LireCellule(ListeBilan->ArticleLigne(Ligne + ListeBilan->NombreLignesFixes()), Colonne, C)) return;
    // The signature must hold everything DessinerCellule draws from the cell, or a change would
    // stay unpainted. A bold, unselected "120" gives 120 followed by \1 and \2.
    S += C.Texte;
    S += C.Gras ? '\1' : '\2';
    S += C.Selectionnee ? '\1' : '\2';
  };
  PagesOuvertes().push_back(this);
}

TFicheEtatDeuxCotes::~TFicheEtatDeuxCotes() { std::erase(PagesOuvertes(), this); }

void TFicheEtatDeuxCotes::Construire() {
  CreerColonnes();
  Remplir();
  AfficherSelecteurExercice(SelecteurExercice, PanelExercice);
  // The callback holds a guarded pointer, which Qt sets to null when the page is destroyed, so a
  // late change of year does nothing.
  QPointer<TFicheEtatDeuxCotes> Garde(this);
  SelecteurExercice->SurChangement = [Garde](QObject*) {
    if (Garde) Garde->ExerciceChange();
  };
  PanelPrincipalResize();
  Actualiser();
}

void TFicheEtatDeuxCotes::Detacher() {
  LibererSelecteurExercice(SelecteurExercice);
  ListeBilan->SetTable(nullptr);
}

void TFicheEtatDeuxCotes::CreerColonnes() {
  ListeBilan->SupprimerColonnes();
  for (int i = 0; i < NombreColonnes(); ++i) {
    const int L = LargeurColonneGrille(PanelPrincipal->width(), i);
    ListeBilan->AjouterColonne(
        {}, {}, L, L, 0, [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerEntete(S, R, Col, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerCellule(S, R, Col, Li); }, {}, {},
        [this](TKOVAListe*, const QRect&, int Col, int Li, int, int, bool& Continuer) {
          // No editor in the grid: the heading of that half opens.
          Continuer = false;
          ModifierRubrique(RubriqueLigne(Li, CoteColonne(Col)));
        });
  }
  ListeBilan->SetNombreLignesFixes(Description.LignesEntete);
}

void TFicheEtatDeuxCotes::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  TCellule C;
  if (!LireCellule(S->ArticleLigne(Ligne + S->NombreLignesFixes()), Colonne, C)) return;
  QPainter* P = S->Canvas();
  if (C.Selectionnee) P->fillRect(Rect, FondSelectionEtat);
  QFont F = P->font();
  F.setBold(C.Gras);
  P->setFont(F);
  P->setPen(Qt::black);
  S->EcrireTexte(VersQString(C.Texte), Rect, EstLibelle(Colonne) ? 0 : 1, 1, true);
}

int TFicheEtatDeuxCotes::LargeurColonne() const { return LargeurMontant(PanelPrincipal->width()); }

// Column widths are settled first, including the cut below, because the grid's width, the two
// groups and the buttons' places are derived from them.
void TFicheEtatDeuxCotes::PanelPrincipalResize() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  PanelExercice->setGeometry(0, 0, W, 50);
  for (int i = 0; i < NombreColonnes(); ++i) ListeBilan->SetLargeurColonne(i, LargeurColonneGrille(W, i));
  // A warning takes one row's height under the grid.
  const int Avert = LabelAvertissement->isVisibleTo(PanelPrincipal) ? HauteurLigne : 0;
  // The height is rounded down to whole rows: a 600-pixel panel leaves 600 - 50 - 54 = 496, so 24
  // rows or 480 pixels. With a warning it leaves 476, so 23 rows or 460 pixels.
  const int Hauteur = HauteurLigne * (std::max(0, H - PanelExercice->height() - 54 - Avert) / HauteurLigne);
  // The grid keeps inside the panel: what its frame would take past the
  // panel's edge comes off the first label column.
  if (const int Exces = ListeBilan->LargeurTotale() - (W - 2); Exces > 0)
    ListeBilan->SetLargeurColonne(0, std::max(0, ListeBilan->LargeurColonne(0) - Exces));
  ListeBilan->setGeometry(2, PanelExercice->height(), ListeBilan->LargeurTotale(), Hauteur);
  LabelAvertissement->setGeometry(6, PanelExercice->height() + Hauteur, std::max(0, W - 12), Avert);
  PanelCommande->setGeometry(0, std::max(0, H - 50), W, 50);
  int w[2] = {0, 0};
  for (int i = 0; i < NombreColonnes(); ++i) w[CoteColonne(i)] += ListeBilan->LargeurColonne(i);
  GBActif->setGeometry(2, 0, w[0], 50);
  GBPassif->setGeometry(GBActif->geometry().right() + 1, 0, std::max(0, w[1] - 86), 50);
  // The arrows' distances from the group's right edge, per side.
  static constexpr int Bas0[2] = {62, 148}, Haut0[2] = {35, 121};
  for (uint8_t Cote = 0; Cote < 2; ++Cote) {
    const std::array<TKOVASpeedButton*, NombreCommandes>& C = Commandes[Cote];
    C[cmdAjouter]->setGeometry(10, 18, 100, 25);
    C[cmdModifier]->setGeometry(112, 18, 100, 25);
    C[cmdSupprimer]->setGeometry(214, 18, 100, 25);
    // The second group is 86 pixels narrower than its side, to make room for the print and PDF
    // buttons, and its offsets are 86 larger: 148 - 86 = 62, so the arrows stand equally far from
    // the group's edge on both sides.
    C[cmdDescendre]->setGeometry(w[Cote] - Bas0[Cote], 18, 25, 25);
    C[cmdMonter]->setGeometry(w[Cote] - Haut0[Cote], 18, 25, 25);
  }
  BtnImprimer->setGeometry(GBPassif->x() + w[1] - 84, 5, 40, 40);
  BtnPDF->setGeometry(BtnImprimer->x() + 42, 5, 40, 40);
}

void TFicheEtatDeuxCotes::SelectionnerCellule(int Colonne, int Ligne) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // A header row becomes negative here: with two header rows, grid row 1 gives -1 and grid row 2
  // gives data row 0.
  if (!SelectionnerDonnees(*B, Colonne, Ligne - ListeBilan->NombreLignesFixes())) return;
  Actualiser();
}

void TFicheEtatDeuxCotes::Actualiser() {
  if (SelecteurExercice) SelecteurExercice->SetTitre(Cp1252VersUtf8(TitreSelecteur()));
  const QString Avert = QString::fromStdString(Cp1252VersUtf8(Avertissement()));
  // The layout is redone only when the warning's text or visibility has to change. isVisibleTo is
  // asked because isVisible stays false as long as the window itself is not shown.
  if (Avert != LabelAvertissement->text() || Avert.isEmpty() == LabelAvertissement->isVisibleTo(PanelPrincipal)) {
    LabelAvertissement->setText(Avert);
    LabelAvertissement->setToolTip(Avert);
    LabelAvertissement->setVisible(!Avert.isEmpty());
    PanelPrincipalResize();
  }
  // The same statement brought up to date: only the cells whose text or
  // marks moved are repainted, none when none moved.
  if (FToutRedessiner)
    ListeBilan->Actualiser(false);
  else
    ListeBilan->ActualiserCellules(false);
  // The limited repaint allowed by Remplir serves once: an Actualiser that does not follow it, as
  // after a click, repaints the whole grid.
  FToutRedessiner = true;
  const std::array<bool, 2> Actives = CommandesActives();
  for (uint8_t Cote = 0; Cote < 2; ++Cote) {
    // The loop starts after cmdAjouter, which must stay first in the enum: adding needs no
    // selected heading.
    for (int i = cmdModifier; i < NombreCommandes; ++i) Commandes[Cote][i]->setEnabled(Actives[Cote]);
    Commandes[Cote][cmdAjouter]->setEnabled(true);
  }
}

// Donnees() is read only after LierDonnees, which may bind another table. A table already up to
// date is not computed again, and DonneesCalculees is called only with both a base and a year.
void TFicheEtatDeuxCotes::Remplir() {
  TKOVABase* B = BaseCourante();
  TExercice* E = B ? B->ExerciceCourant() : nullptr;
  bool AJour = false;
  LierDonnees(B, E, AJour);
  TTableDataEtat& D = Donnees();
  const bool MemeTable = ListeBilan->Table == &D;
  if (!MemeTable) ListeBilan->SetTable(&D);
  // Another table or another year: the header's years move too.
  FToutRedessiner = !MemeTable;
  if (AJour) return;
  // Another year is handed to SetExercice, nullptr when there is none; the same year is just
  // computed again. If the table is also the same, FToutRedessiner stays false and only the cells
  // that moved are repainted.
  if (E != D.Exercice()) {
    FToutRedessiner = true;
    D.SetExercice(E);
  } else if (E) {
    D.Calculer();
  }
  if (B && E) DonneesCalculees(*B);
}

void TFicheEtatDeuxCotes::ActualiserDonnees() {
  Remplir();
  Actualiser();
}

void TFicheEtatDeuxCotes::OuvrirEditeur(TRubrique* Rubrique, bool Modification) {
  if (!Rubrique) return;
  OuvrirEditeur(CreerEditeur(), Rubrique, Modification);
}

// Owns the editor for the whole of exec and frees it on return. The callback is set before the
// editor runs, and a report that comes after the page is gone is ignored.
void TFicheEtatDeuxCotes::OuvrirEditeur(std::unique_ptr<TFicheSaisieRubrique> F, TRubrique* Rubrique,
                                        bool Modification) {
  if (!Rubrique) return;
  QPointer<TFicheEtatDeuxCotes> Garde(this);
  F->SurModification = [Garde](QObject* Sender) {
    if (Garde) Garde->RubriqueModifiee(Sender);
  };
  F->SetRubrique(Rubrique);
  if (Modification) F->SetModeModification(true);
  F->exec();
}

void TFicheEtatDeuxCotes::AjouterRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The new heading is made within the editor's entry: cancelled, it goes
  // and its Id with it.
  std::unique_ptr<TFicheSaisieRubrique> F = CreerEditeur();
  F->CommencerTransaction();
  OuvrirEditeur(std::move(F), Rubriques(*B).AjouterLigneVide(Cote), false);
}

void TFicheEtatDeuxCotes::ModifierRubrique(TRubrique* Rubrique) { OuvrirEditeur(Rubrique, true); }

void TFicheEtatDeuxCotes::ModifierSelection(uint8_t Cote) { ModifierRubrique(RubriqueSelectionnee(Cote)); }

void TFicheEtatDeuxCotes::Recalculer(TKOVABase& Base, bool Modifie) {
  // The change reported first: the statement computed after it is the
  // base's as it is now.
  if (Modifie) Base.SetModifie(false);
  Donnees().Calculer();
  // This comes after both SetModifie and Calculer: recorded before the change, the statement would
  // look out of date at the next Remplir and be computed again.
  if (Donnees().Exercice()) DonneesCalculees(Base);
  Actualiser();
}

void TFicheEtatDeuxCotes::SupprimerRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubrique* R = RubriqueSelectionnee(Cote);
  if (!B || !R || !DemanderConfirmation(QuestionSupprimerRubriqueEtat)) return;
  Rubriques(*B).SupprimerRubrique(R);
  Recalculer(*B, true);
}

void TFicheEtatDeuxCotes::MonterRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubrique* R = RubriqueSelectionnee(Cote);
  // Monter's answer goes in as Modifie: a move that reports false still recomputes and redraws,
  // but leaves the base unmarked. DescendreRubrique works the same way.
  if (B && R) Recalculer(*B, Rubriques(*B).Monter(R));
}

void TFicheEtatDeuxCotes::DescendreRubrique(uint8_t Cote) {
  TKOVABase* B = BaseCourante();
  TRubrique* R = RubriqueSelectionnee(Cote);
  if (B && R) Recalculer(*B, Rubriques(*B).Descendre(R));
}

// Marking and computing are decided apart. A kept change with level 0 marks the base without
// computing; a cancelled one with another level computes without marking. A sender of another type
// casts to nullptr and leads only to the refresh.
void TFicheEtatDeuxCotes::RubriqueModifiee(QObject* Sender) {
  const auto* E = qobject_cast<TFicheSaisieRubrique*>(Sender);
  TKOVABase* B = BaseCourante();
  // Marked only when the editor wrote and kept it: left as it opened, or
  // cancelled, it wrote nothing.
  if (B && E && E->ModalResult != mrAnnuler && (E->Modifie || E->NiveauModification != 0)) B->SetModifie(false);
  if (E && E->NiveauModification != 0) {
    Donnees().Calculer();
    if (B && Donnees().Exercice()) DonneesCalculees(*B);
  }
  Actualiser();
}

void TFicheEtatDeuxCotes::ExerciceChange() { ActualiserDonnees(); }

void TFicheEtatDeuxCotes::BtnImprimerMouseUp() {
  std::unique_ptr<TQRRapport> R = Impression();
  Apercu(*R, this);
}

void TFicheEtatDeuxCotes::BtnPDFMouseUp() {
  ExporterPDF(this, [this] { return Impression(); });
}

void TFicheEtatDeuxCotes::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // While docked, the panel has another parent; only a panel still at home is made to fill the
  // page.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheEtatDeuxCotes::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

// --- the pages' procedures -------------------------------------------------------------------------------

std::vector<TFicheEtatDeuxCotes*> PagesEtatOuvertes() {
  // A page is a window of its own (never shown) that lends its panel to
  // the statements screen. (Those it knows rather than every window of
  // the program searched: a refresh asks for them more than once.)
  std::vector<TFicheEtatDeuxCotes*> Pages;
  for (TFicheEtatDeuxCotes* P : PagesOuvertes())
    if (P->isWindow()) Pages.push_back(P);
  // The result is a copy, so a caller may free pages while going through it, even though each
  // destructor alters the list behind PagesOuvertes.
  return Pages;
}

void DockerPageEtat(TFicheEtatDeuxCotes& Page, QWidget* Panneau) {
  if (Panneau) AncrerPanneau(*Page.PanelPrincipal, *Panneau);
  Page.Actualiser();
}

void LibererPageEtat(TFicheEtatDeuxCotes* Page) {
  if (!Page) return;
  // Qt deletes children with their parent, and a docked panel is no longer the page's child. It is
  // taken back first, so that it does not outlive the page with callbacks that still point to it.
  if (Page->PanelPrincipal->parentWidget() != Page) RetirerPanneau(*Page->PanelPrincipal, *Page);
  delete Page;
}

void ActualiserPageEtat(TFicheEtatDeuxCotes* Page) {
  if (Page) Page->ListeBilan->Actualiser(false);
}

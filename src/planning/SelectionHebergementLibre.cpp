/*
 * Lists the units free over a period of nights and returns those the user selects. The pickers and
 * SetPeriode feed Periode, and PeriodeChange then writes both dates back, empties the dialog's own
 * table and refills it from the open base. The list draws from that table, whose selection decides
 * whether Valider is enabled. Only the pickers speak of a departure, the last night plus one;
 * Periode and the caller count in nights.
 */
#include "planning/SelectionHebergementLibre.h"

#include <QDateEdit>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "shell/OutilsEcran.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"

namespace {

// Contexte is the dialog's table as passed by PeriodeChange, so the cast and that call must agree
// on its type.
bool AjouterLibre(void* Contexte, TKOVAArticle* Article, void*) {
  static_cast<TTableHebergement*>(Contexte)->AjouterReference(Article);
  return false;
}

}  // namespace

TFicheSelectionHebergementLibre::TFicheSelectionHebergementLibre(QWidget* AOwner)
    : QDialog(AOwner), TableLibre(std::make_unique<TTableHebergement>(nullptr, false)) {
  // CustomizeWindowHint drops the default title bar buttons, so the close box has to be asked for
  // by name.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(U8("  Hébergements libres :"));
  setFixedWidth(Largeur);
  resize(Largeur, 420);
  FondBlanc(this);
  setFont(QFont(QStringLiteral("Arial"), 9));
  TableLibre->IndexCourant = 0;

  auto* Haut = new QWidget(this);
  Haut->setFixedHeight(56);
  auto Date = [&](const char* Texte, int y) {
    auto* L = new QLabel(U8(Texte), Haut);
    L->setGeometry(8, y, 70, 22);
    L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* D = CreerChampDate(Haut, nullptr, 0);
    D->setGeometry(84, y, 140, 22);
    return D;
  };
  DTPDebut = Date("arrivée :", 4);
  DTPFin = Date("départ :", 30);

  ListeSelection = new TKOVAListe(this);
  ListeSelection->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeSelection->SetScrollBarStyle(sbsVertical);
  ListeSelection->SetNombreLignesFixes(0);
  ListeSelection->SupprimerColonnes();
  // The swatch, then the name over the rest of the width (the scroll bar's
  // aside).
  const int LargeurNom = Largeur - 20 - 2 * ListeSelection->LargeurBordure() - 16 - 4;
  // Painted by hand, as the cell shows the unit's colour and no text. The static_cast relies on
  // the table holding units and nothing else; a row without an article stays blank.
  ListeSelection->AjouterColonne({}, {}, 20, 20, 0, {}, {},
                                 [](TKOVAListe* S, const QRect& R, int, int Ligne) {
                                   const auto* H = static_cast<const THebergement*>(S->ArticleLigne(Ligne));
                                   if (H && S->Canvas())
                                     S->Canvas()->fillRect(R.adjusted(2, 2, -2, -2),
                                                           VersQColor(static_cast<TCouleur>(H->Couleur)));
                                 },
                                 {}, {}, {});
  ListeSelection->AjouterColonne({}, {}, LargeurNom, LargeurNom, 0, {}, {},
                                 [](TKOVAListe* S, const QRect& R, int, int Ligne) {
                                   const auto* H = static_cast<const THebergement*>(S->ArticleLigne(Ligne));
                                   if (H) S->EcrireTexte(VersQString(H->Nom), R.adjusted(4, 0, 0, 0), 0, 1, true);
                                 },
                                 {}, {}, {});
  ListeSelection->SetTable(TableLibre.get());
  ListeSelection->SurSelection = [this](TKOVAListe*) { ActualiserBoutons(); };

  auto* Bas = new QWidget(this);
  Bas->setFixedHeight(40);
  auto Bouton = [&](const char* Texte, int Gauche, int Largeur_, int Resultat, const char* Glyphe) {
    auto* B = new TKOVABitBtn(Bas);
    B->setText(U8(Texte));
    B->setGeometry(Gauche, 8, Largeur_, 25);
    B->ModalResult = Resultat;
    B->SetGlyph(GlypheProgramme(QString::fromLatin1(Glyphe)));
    return B;
  };
  BtnValider = Bouton("Valider", 8, 165, mrOK, "COCHE_VERTE");
  BtnAnnuler = Bouton("Annuler", Largeur - 8 - 140, 140, mrAnnuler, "CROIX_ROUGE");
  BtnValider->setDefault(true);
  BtnAnnuler->SetCancel(true);

  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  L->addWidget(Haut);
  L->addWidget(ListeSelection, 1);
  L->addWidget(Bas);

  // Bounded by the base's span; each change of the period refills the list.
  if (const TKOVABase* B = BaseCourante()) {
    Periode.Minimum = B->PremierJour();
    Periode.Maximum = B->DernierJour();
    // The pickers go one day past the base's last day so that a departure can follow its last
    // night: with a last day of 200, day 201 can be picked while Periode.Maximum stays 200.
    for (QDateEdit* D : {DTPDebut, DTPFin}) D->setDateRange(VersQDate(Periode.Minimum), VersQDate(Periode.Maximum + 1));
  }
  Periode.SurChangement = [this](TSynchroPeriode*) { PeriodeChange(); };
  // Connected after the ranges are set, because setDateRange can move the date and would otherwise
  // be taken for a choice of the user.
  connect(DTPDebut, &QDateEdit::dateChanged, this, [this] { DTPDebutChange(); });
  connect(DTPFin, &QDateEdit::dateChanged, this, [this] { DTPFinChange(); });
  ActualiserBoutons();
}

// TableLibre is a member and goes before the child widgets, which the QWidget destructor deletes;
// the list must let go of the table first or it would point at a destroyed one.
TFicheSelectionHebergementLibre::~TFicheSelectionHebergementLibre() { ListeSelection->SetTable(nullptr); }

// PeriodeChange is called outright so that the pickers and the list are filled whatever the two
// setters have signalled.
void TFicheSelectionHebergementLibre::SetPeriode(TJour PremiereNuit, TJour DerniereNuit) {
  Periode.SetFin(DerniereNuit);
  Periode.SetDebut(PremiereNuit);
  PeriodeChange();
}

void TFicheSelectionHebergementLibre::DTPDebutChange() {
  if (!FSynchro) Periode.SetDebut(DepuisQDate(DTPDebut->date()));
}

void TFicheSelectionHebergementLibre::DTPFinChange() {
  // From departure to last night: day 108 picked gives nights up to 107.
  if (!FSynchro) Periode.SetFin(DepuisQDate(DTPFin->date()) - 1);
}

void TFicheSelectionHebergementLibre::PeriodeChange() {
  // Writing one picker fires dateChanged while the other still shows the old period; without the
  // flag that half-updated state would be fed back into Periode.
  FSynchro = true;
  DTPDebut->setDate(VersQDate(Periode.Debut));
  DTPFin->setDate(VersQDate(Periode.Fin + 1));
  FSynchro = false;
  // Choices made for the former period are dropped, even for units that are free in the new one
  // too.
  TableLibre->ViderSelection();
  TableLibre->Vider();
  // With no base open the list stays empty and Valider disabled.
  if (const TKOVABase* B = BaseCourante())
    B->TableHebergement->PourChaqueHebergementLibre(Periode.Debut, Periode.Fin, nullptr, AjouterLibre,
                                                    TableLibre.get());
  ListeSelection->Actualiser(false);
  ActualiserBoutons();
}

void TFicheSelectionHebergementLibre::ActualiserBoutons() {
  BtnValider->setEnabled(TableLibre->NombreSelectionnes() > 0);
}

std::vector<THebergement*> TFicheSelectionHebergementLibre::Choix() const {
  std::vector<THebergement*> Liste;
  for (int i = 0, n = TableLibre->NombreSelectionnes(); i < n; ++i)
    if (THebergement* H = TableLibre->HebergementSelectionne(i)) Liste.push_back(H);
  return Liste;
}

bool SelectionnerHebergementsLibres(TJour& PremiereNuit, TJour& DerniereNuit, std::vector<THebergement*>& Liste) {
  TFicheSelectionHebergementLibre Fiche;
  Fiche.SetPeriode(PremiereNuit, DerniereNuit);
  if (Fiche.exec() != mrOK) return false;
  PremiereNuit = Fiche.Periode.Debut;
  DerniereNuit = Fiche.Periode.Fin;
  // Choix reads the selection of the dialog's table, so it has to run while Fiche exists. The
  // pointers stay good afterwards because that table only refers to the units.
  for (THebergement* H : Fiche.Choix()) Liste.push_back(H);
  return true;
}

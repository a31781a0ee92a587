/*
 * Builds a dialog around one sortable grid and keeps it in step with the open base. The
 * constructor runs FormCreate, which makes the row table, hands it to the grid and ends with a
 * first Actualiser; the destructor runs FormDestroy. Data goes from the base into Table through
 * Remplir, and the grid's drawing callbacks then fetch each row back from it. Changing the dates
 * or the sort column touches the base's period or the table first, then refreshes the grid.
 */
#include "sales/reglement/FicheAuditPaiement.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "model/KOVABase.h"
#include "shell/FicheSaisie.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"

std::string TitreAuditPaiement(int32_t Debut, int32_t Fin) {
  return " Historique des paiements du " + DateCourte(Debut) + " au " + DateCourte(Fin);
}

TFicheAuditPaiement::TFicheAuditPaiement(QWidget* AOwner) : QDialog(AOwner) { FormCreate(); }

TFicheAuditPaiement::~TFicheAuditPaiement() { FormDestroy(); }

void TFicheAuditPaiement::FormCreate() {
  setWindowTitle(QStringLiteral("Audit des paiements :"));
  setObjectName(QStringLiteral("FicheAuditPaiement"));
  FondBlanc(this);
  setFont(PoliceSaisie());
  // Owned by this window through a plain pointer; FormDestroy deletes it.
  Table = new TTableAffAuditPaiement();

  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(6, 6, 6, 6);
  L->setSpacing(4);
  auto* Haut = new QHBoxLayout;
  PanelTitre = new QLabel(this);
  PanelTitre->setFont(PoliceSaisie(13, true));
  Haut->addWidget(PanelTitre, 1);
  BtnModifierDates = new TKOVASpeedButton(this);
  BtnModifierDates->SetCaption(QStringLiteral("Modifier les dates..."));
  BtnModifierDates->SetFlat(true);
  BtnModifierDates->setToolTip(QStringLiteral("Changer la période affichée"));
  BtnModifierDates->setFixedSize(140, 24);
  connect(BtnModifierDates, &QAbstractButton::clicked, this, [this] { BtnModifierDatesClick(); });
  Haut->addWidget(BtnModifierDates);
  L->addLayout(Haut);

  ListeAudit = new TKOVAListe(this);
  ListeAudit->setObjectName(QStringLiteral("ListeAudit"));
  ListeAudit->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeAudit->AvecTri = true;
  ListeAudit->SetScrollBarStyle(sbsVertical);
  ListeAudit->setFont(PoliceSaisie(11));
  ListeAudit->SupprimerColonnes();
  ListeAudit->SetHauteurLigneDefaut(18);
  int Largeur = 0;
  // A column is at least as wide as its title in the header's bold font.
  QFont Gras = ListeAudit->font();
  Gras.setBold(true);
  const QFontMetrics Titres(Gras);
  for (int c = 0; c < NombreColonnesAudit; ++c) {
    const TEnteteColonneAudit& E = EnteteColonneAudit(c);
    // With a defined width of 80 and a bold title 90 pixels wide, the column gets 98. This L is a
    // width and hides the layout L until the loop ends.
    const int L = std::max(E.Largeur, Titres.horizontalAdvance(QString::fromUtf8(E.Titre)) + 8);
    ListeAudit->AjouterColonne(
        QString::fromUtf8(E.Titre), {}, L, L, 0,
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEntete(S, R, Co, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerCellule(S, R, Co, Li); }, {}, {}, {});
    // One pixel more than the width is counted for each column; the sum sets the window's opening
    // width, with 40 added.
    Largeur += L + 1;
  }
  ListeAudit->SetNombreLignesFixes(1);
  ListeAudit->SetTable(Table);
  ListeAudit->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeAuditSurTriChange(Colonne); };
  L->addWidget(ListeAudit, 1);

  auto* Bas = new QHBoxLayout;
  Bas->addStretch(1);
  BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
  BtnFermer->setFont(PoliceSaisie(13, true));
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
  Bas->addWidget(BtnFermer);
  L->addLayout(Bas);

  ListeAudit->ColonneTri = caDate;
  if (TColonne* C = ListeAudit->Colonne(caDate)) C->EstColonneTri = 1;
  resize(Largeur + 40, 420);
  Actualiser();
}

// The grid is a child widget and outlives this call, so it must let go of the table before the
// table is deleted. The null test makes a second call do nothing.
void TFicheAuditPaiement::FormDestroy() {
  if (!Table) return;
  ListeAudit->SetTable(nullptr);
  delete Table;
  Table = nullptr;
}

// With no base open, both the rows and the title are emptied, so nothing of an earlier base stays
// on screen.
void TFicheAuditPaiement::Actualiser() {
  if (TKOVABase* B = BaseCourante()) {
    Table->Remplir(*B);
    PanelTitre->setText(U8(TitreAuditPaiement(B->DebutPeriode, B->FinPeriode)));
  } else {
    Table->Vider();
    PanelTitre->clear();
  }
  ListeAudit->Actualiser(false);
}

void TFicheAuditPaiement::ListeAuditSurTriChange(int Colonne) {
  // The table takes the new order before the grid is refreshed, because the grid reads its rows
  // from the table by position.
  Table->SetColonneTri(Colonne);
  ListeAudit->Actualiser(false);
}

void TFicheAuditPaiement::BtnModifierDatesClick() {
  if (SaisirDatesAffichage()) Actualiser();
}

void TFicheAuditPaiement::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  S->EcrireTexte(QString::fromUtf8(EnteteColonneAudit(Colonne).Titre), Rect, 2, 1, true);
}

void TFicheAuditPaiement::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first data row while ArticleLigne counts the header too: cell row 0 is
  // grid row 1.
  const auto* L = static_cast<const TAffAuditPaiement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  S->EcrireTexte(VersQString(L->Texte(Colonne)), Rect.adjusted(2, 0, -2, 0), EnteteColonneAudit(Colonne).Alignement, 1,
                 false);
}

void InstallerAuditPaiement(TServicesEcrans& Services) {
  Services.AuditPaiement = [] {
    // The window lives on the stack, so each opening starts with new rows and releases them when
    // exec returns.
    TFicheAuditPaiement F(FenetreActive());
    F.exec();
  };
}

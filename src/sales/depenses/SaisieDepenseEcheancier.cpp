/*
 * Turns an expense into a series of periodic due dates and lists the result. The constructor lays
 * out the controls; SetEcheancier then binds a schedule owned elsewhere, rebuilds the grid's
 * columns and proposes a frequency and two dates. The button hands the dates and the periodicity
 * code to the schedule's Generer, then has the grid redrawn. Cells are read straight from the
 * bound schedule through TexteCellule, so it must stay alive for as long as the page shows it.
 */
#include "sales/depenses/SaisieDepenseEcheancier.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Depense.h"
#include "model/Echeance.h"
#include "model/KOVABase.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"

namespace {

struct TColonneEcheancier {
  const char* Titre;
  int Largeur;
  bool ADroite;
};
// The position of an entry is the column number TexteCellule switches on, so a column added or
// moved here must be added or moved there too.
constexpr TColonneEcheancier ColonnesEcheancier[] = {
    {"Date échéance", 100, false}, {"n°pièce", 80, true}, {"Relevé bancaire", 132, false},
    {"Relevé TVA", 132, false},    {"Exercice", 90, false}, {"Montant", 80, true},
};

// The last due date offered: a year after the first, so that a model dated
// late in a year still repeats into the next one.
TJour FinEcheancier(TJour Jour) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  // The last year is returned unchanged, so that no year 10000 is ever encoded.
  if (a >= 9999) return Jour;
  // The day is held to the length of the month reached: 29/02/2024 gives min(29, 28) and so
  // 28/02/2025, where a plain copy of the day would name a date that does not exist.
  return EncoderDate(a + 1, m, std::min(j, JoursDansMois(a + 1, m)));
}

QDateEdit* DateEcheancier(QWidget* Parent, const char* Nom) {
  auto* D = CreerChampDate(Parent, Nom);
  D->setFixedWidth(120);
  // With a base open, the field accepts only the base's own days, and setDate brings a date
  // outside them back to the nearest bound. The last due date proposed a year on can therefore
  // show earlier than FinEcheancier computed it.
  if (const TKOVABase* B = BaseCourante()) D->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  return D;
}

}  // namespace

TFicheSaisieDepenseEcheancier::TFicheSaisieDepenseEcheancier(QWidget* AOwner) : QWidget(AOwner) {
  setWindowTitle(QStringLiteral("Nouvel échéancier :"));
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 4, 4, 4);
  V->setSpacing(6);

  PanelInfo = new QWidget(PanelPrincipal);
  auto* HI = new QHBoxLayout(PanelInfo);
  HI->setContentsMargins(0, 0, 0, 0);
  ImageInfo = new QLabel(PanelInfo);
  ImageInfo->setPixmap(GlypheProgramme(QStringLiteral("INFORMATION")));
  LabelInfoTaxe = Libelle(PanelInfo,
                          QStringLiteral("     Générez un échéancier pour toutes vos dépenses périodiques (ex : "
                                         "crédits, prélèvements,..)"));
  LabelInfoTaxe->setWordWrap(true);
  HI->addWidget(ImageInfo);
  HI->addWidget(LabelInfoTaxe, 1);
  V->addWidget(PanelInfo);

  GBEcheancier = Groupe(PanelPrincipal, QStringLiteral(" Echéancier : "));
  auto* HE = new QHBoxLayout(GBEcheancier);
  HE->setSpacing(6);
  ComboFrequence = new QComboBox(GBEcheancier);
  ComboFrequence->setObjectName(QStringLiteral("ComboFrequence"));
  ComboFrequence->setFont(PoliceSaisie(13));
  ComboFrequence->setEditable(true);
  ComboFrequence->setInsertPolicy(QComboBox::NoInsert);
  ComboFrequence->setMinimumWidth(120);
  DTPDebut = DateEcheancier(GBEcheancier, "DTPDebut");
  DTPFin = DateEcheancier(GBEcheancier, "DTPFin");
  BtnGenerer = Bouton(GBEcheancier, QStringLiteral("Générer l'échéancier"));
  BtnGenerer->setObjectName(QStringLiteral("BtnGenerer"));
  BtnGenerer->setFixedSize(BtnGenerer->fontMetrics().horizontalAdvance(BtnGenerer->Caption()) + 24, 24);
  SurClicBouton(BtnGenerer, [this] { BtnGenererMouseUp(); });
  HE->addWidget(Libelle(GBEcheancier, QStringLiteral("Frequence : ")));
  HE->addWidget(ComboFrequence);
  HE->addSpacing(4);
  HE->addWidget(Libelle(GBEcheancier, QStringLiteral("1ère échéance : ")));
  HE->addWidget(DTPDebut);
  HE->addSpacing(4);
  HE->addWidget(Libelle(GBEcheancier, QStringLiteral("Dernière échéance : ")));
  HE->addWidget(DTPFin);
  HE->addStretch(1);
  HE->addWidget(BtnGenerer);
  V->addWidget(GBEcheancier);

  GBEcheances = Groupe(PanelPrincipal, QStringLiteral(" Echéances : "));
  auto* VE = new QVBoxLayout(GBEcheances);
  auto* Hote = new QWidget(GBEcheances);
  VE->addWidget(Hote);
  V->addWidget(GBEcheances, 1);
  ListeEcheance = new TKOVAListe(Hote);
  ListeEcheance->setObjectName(QStringLiteral("ListeEcheance"));
  ListeEcheance->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeEcheance->SetHauteurLigneDefaut(20);
  // The list sits in no layout: it follows its host only through this filter. The filter reads
  // ListeEcheance, so it is installed once the list exists.
  Hote->installEventFilter(this);

  // The day of the model and a year after it, to start from.
  const TJour Jour = Aujourdhui();
  DTPDebut->setDate(VersQDate(Jour));
  DTPFin->setDate(VersQDate(FinEcheancier(Jour)));
}

// The schedule is not owned and the list, a child widget, is destroyed only later by the QWidget
// destructor; detaching here leaves the list no table to reach in between.
TFicheSaisieDepenseEcheancier::~TFicheSaisieDepenseEcheancier() { ListeEcheance->SetTable(nullptr); }

bool TFicheSaisieDepenseEcheancier::eventFilter(QObject* Objet, QEvent* E) {
  // The resize is only observed: the event still goes on to the base class, and the host handles
  // it as usual.
  if (E->type() == QEvent::Resize && Objet == ListeEcheance->parentWidget()) Disposer();
  return QWidget::eventFilter(Objet, E);
}

void TFicheSaisieDepenseEcheancier::Disposer() { ListeEcheance->setGeometry(ListeEcheance->parentWidget()->rect()); }

void TFicheSaisieDepenseEcheancier::SetEcheancier(TTableEcheance* AEcheancier) {
  // The same schedule bound again only refreshes the grid, which keeps the frequency and the dates
  // the user has already set. A null schedule on a new page also ends here, before any column is
  // made.
  if (AEcheancier == Echeancier) {
    ListeEcheance->Actualiser(true);
    return;
  }
  Echeancier = AEcheancier;
  // The table is detached before the columns go and attached again once the new ones are in place,
  // so the list never holds a table with half its columns.
  ListeEcheance->SetTable(nullptr);
  ListeEcheance->SupprimerColonnes();
  for (int c = 0; c < int(std::size(ColonnesEcheancier)); ++c)
    ListeEcheance->AjouterColonne(
        U8(ColonnesEcheancier[c].Titre), {}, ColonnesEcheancier[c].Largeur, ColonnesEcheancier[c].Largeur, 0,
        [](TKOVAListe* S, const QRect& R, int C, int L) { EcrireTitreColonne(S, R, C, L); }, {},
        [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, {});
  ListeEcheance->SetNombreLignesFixes(1);
  ListeEcheance->SetTable(Echeancier);
  ComboFrequence->clear();
  // The order is the code: Periodicite returns the item's index plus one, so an entry inserted in
  // the middle would change the meaning of those after it.
  for (const char* F : {"Hebdomadaire", "Mensuelle", "Trimestrielle", "Semestrielle", "Annuelle"})
    ComboFrequence->addItem(U8(F));
  ComboFrequence->setCurrentIndex(1);
  // Without an expense the dates already shown stay. An expense of 15/03/2024 proposes 15/03/2024
  // to 15/03/2025.
  if (Echeancier && Echeancier->Depense) {
    DTPDebut->setDate(VersQDate(Echeancier->Depense->Date));
    DTPFin->setDate(VersQDate(FinEcheancier(Echeancier->Depense->Date)));
  }
  ListeEcheance->Actualiser(true);
}

uint8_t TFicheSaisieDepenseEcheancier::Periodicite() const {
  // Typed text that names no item gives none.
  const int i = ComboFrequence->findText(ComboFrequence->currentText());
  // findText compares the whole text and its case: "Mensuelle" is at index 1 and gives 2, while
  // "mensuelle" typed by hand gives 0.
  return i >= 0 ? uint8_t(i + 1) : 0;
}

void TFicheSaisieDepenseEcheancier::BtnGenererMouseUp() {
  if (!Echeancier) return;
  // The dates and the code go through as they stand, a periodicity of 0 included; this page checks
  // neither their order nor the code.
  Echeancier->Generer(DepuisQDate(DTPDebut->date()), DepuisQDate(DTPFin->date()), Periodicite());
  ListeEcheance->Actualiser(true);
}

QString TFicheSaisieDepenseEcheancier::TexteCellule(int Colonne, int Ligne) const {
  // No schedule bound, or no due date for the row, gives an empty text rather than an error.
  const TEcheance* E = Echeancier ? Echeancier->Ligne(Ligne) : nullptr;
  if (!E) return {};
  switch (Colonne) {
    case 0: return VersQString(DateCourte(E->Date));
    case 1: return VersQString(E->NumeroPiece);
    case 2: return VersQString(E->LibelleReleveBancaire);
    case 3: return VersQString(E->LibelleReleveTVA);
    case 4: return VersQString(E->LibelleExercice);
    case 5: return VersQString(FormaterMontant(E->Montant));
    default: return {};
  }
}

void TFicheSaisieDepenseEcheancier::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Colonne indexes the column table directly, so it must be one of the columns SetEcheancier
  // made; TexteCellule alone would accept another number.
  S->EcrireTexte(TexteCellule(Colonne, Ligne), Rect, ColonnesEcheancier[Colonne].ADroite ? 1 : 0, 1, true);
}

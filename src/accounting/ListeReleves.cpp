/*
 * Carries what the statements screens and their dialogs share: the grid, the buttons, the
 * selection and the choice of dates. A derived screen's constructor calls the Creer methods, then
 * InitialiserColonnes, whose callbacks reach the derived class through virtual methods. A row
 * picked in the grid is selected both among the rows and among the base's statements before
 * SelectionChangee refreshes the screen. In the dialog, PreparerDates sets the state, the two
 * combos change Annee and Mois, and Fin turns these into a date.
 */
#include "accounting/ListeReleves.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/KOVABase.h"
#include "shell/OutilsEcran.h"

// --- the screen ---------------------------------------------------------------------------------------

TFicheListeReleves::TFicheListeReleves(const TDescription& Description, QWidget* AOwner)
    : QWidget(AOwner), FDescription(Description) {
  setObjectName(QString::fromUtf8(Description.NomObjet));
  resize(1000, 600);
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setFont(PoliceSaisie());
  // The panel may be given another parent, and its size then no longer follows this widget's. The
  // filter lets eventFilter see its resizing in that case.
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(U8(Description.Titre), PanelPrincipal);
  PanelTitre->setFont(PoliceSaisie(13, true));
  FondGris(PanelTitre);
}

TFicheListeReleves::~TFicheListeReleves() = default;

void TFicheListeReleves::CreerListe(QWidget* Parent) {
  ListeReleve = new TKOVAListe(Parent);
  ListeReleve->setObjectName(QStringLiteral("ListeReleve"));
  ListeReleve->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeReleve->Options = OG_Modification;
  ListeReleve->SetScrollBarStyle(sbsVertical);
  // Retailler counts whole rows with the same HauteurLigne; a different height here would cut the
  // last row or leave a gap.
  ListeReleve->SetHauteurLigneDefaut(HauteurLigne);
  ListeReleve->SurSelection = [this](TKOVAListe*) { ListeReleveSurSelection(); };
}

void TFicheListeReleves::CreerCommandes(QWidget* Parent) {
  BtnAjouter = Bouton(Parent, U8(FDescription.TexteAjouter), U8("Ajouter un relevé."));
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnSupprimer = Bouton(Parent, U8(FDescription.TexteSupprimer), U8("Supprimer le relevé sélectionné."));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  // The lambdas call virtual methods, so each button runs the command of the derived screen.
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { SupprimerSelection(); });
}

void TFicheListeReleves::CreerAffichage() {
  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
}

// Needs the grid, so CreerListe must have run. The callbacks hold this and are asked later,
// whenever the grid draws or is clicked.
void TFicheListeReleves::InitialiserColonnes() {
  InitialiserGrilleReleves(
      *ListeReleve, FDescription.Grille, [this](int Ligne, TEtatReleve& Etat) { return EtatLigne(Ligne, Etat); },
      [this](TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
        S->EcrireTexte(TexteCellule(Colonne, Ligne), R, AlignementCellule(Colonne), 1, true);
      },
      [this](int Colonne, int Ligne) { DoubleClic(Colonne, Ligne); });
  // What a cell shows: its row's marks and its text; a refresh after the
  // rows were filled again repaints only the cells that moved.
  ListeReleve->SurSignatureCellule = [this](int Colonne, int Ligne, std::string& S) {
    TEtatReleve Etat;
    if (!EtatLigne(Ligne, Etat)) return;
    S += Etat.Pointe ? '1' : '0';
    S += Etat.Rouge ? '1' : '0';
    // The last column is the check mark's: the first digit already tells its state, so no text is
    // asked for it.
    if (Colonne != FDescription.Grille.Nombre - 1) S += TexteCellule(Colonne, Ligne).toStdString();
  };
}

void TFicheListeReleves::ListeReleveSurSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // Both selections are emptied first, so that no row, or a row of another kind, leaves nothing
  // selected on either side.
  Releves(*B).ViderSelection();
  Lignes().ViderSelection();
  int32_t Id = 0;
  if (ListeReleve->NombreLignesSelectionnees() > 0)
    if (const TKOVAArticle* L = ListeReleve->ArticleLigne(ListeReleve->LigneSelection(0)); IdReleve(L, Id)) {
      // A row and its statement have separate Ids. If row 3 shows statement 12, 3 is selected
      // among the rows and 12 in the base; swapping them would select the wrong statement.
      Lignes().SelectionnerSeul(L->Id);
      Releves(*B).SelectionnerSeul(Id);
    }
  // Runs even when nothing is selected, so that the screen can hide its panel.
  SelectionChangee();
}

void TFicheListeReleves::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // While the panel is still a child of this widget the layout starts here; once it is elsewhere,
  // eventFilter takes over.
  if (PanelPrincipal->parentWidget() == this) Retailler();
}

bool TFicheListeReleves::eventFilter(QObject* Objet, QEvent* E) {
  // The test on the parent keeps the two paths apart: Retailler may itself resize the panel, and
  // without the test that resize would start the layout again. The event is passed on, so the
  // panel still handles it.
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize && PanelPrincipal->parentWidget() != this) Retailler();
  return QWidget::eventFilter(Objet, E);
}

// --- the dialog -------------------------------------------------------------------------------------------

TFicheSaisieReleve::TFicheSaisieReleve(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setWindowTitle(U8("Nouveau relevé : "));
}

// Fills rows Ligne and Ligne + 1 over three columns, so the caller must leave both free.
void TFicheSaisieReleve::CreerDates(QGridLayout& G, int Ligne, const QString& TexteDu) {
  LabelDu = new QLabel(TexteDu, PanelPrincipal);
  PanelDateDebut = new QLabel(PanelPrincipal);
  PanelDateDebut->setObjectName(QStringLiteral("PanelDateDebut"));
  QFont F = PanelDateDebut->font();
  F.setBold(true);
  PanelDateDebut->setFont(F);
  LabelAu = new QLabel(QStringLiteral("au : "), PanelPrincipal);
  ComboMoisFin = new QComboBox(PanelPrincipal);
  ComboMoisFin->setObjectName(QStringLiteral("ComboMoisFin"));
  ComboAnFin = new QComboBox(PanelPrincipal);
  ComboAnFin->setObjectName(QStringLiteral("ComboAnFin"));
  G.addWidget(LabelDu, Ligne, 0);
  G.addWidget(PanelDateDebut, Ligne, 1, 1, 2);
  G.addWidget(LabelAu, Ligne + 1, 0);
  G.addWidget(ComboMoisFin, Ligne + 1, 1);
  G.addWidget(ComboAnFin, Ligne + 1, 2);
  G.setColumnStretch(1, 1);
  // Qt emits activated only for a choice made by the user. Filling the lists and setting their
  // index by code therefore does not call these handlers.
  connect(ComboMoisFin, &QComboBox::activated, this, [this](int i) { ComboMoisFinSelect(i); });
  connect(ComboAnFin, &QComboBox::activated, this, [this](int i) { ComboAnFinSelect(i); });
}

void TFicheSaisieReleve::PreparerDates(TJour ADebut, int DerniereAnnee) {
  // The three values are set before the lists are filled, because MoisOfferts may depend on them.
  Debut = ADebut;
  Annee = AnneeDe(Debut);
  Mois = MoisDe(Debut);
  PanelDateDebut->setText(U8(DateCourte(Debut)));
  ComboAnFin->clear();
  // The first year must be that of Debut and the others must follow one by one, since
  // ComboAnFinSelect gets the year back from the index alone.
  for (const int A : AnneesReleve(Debut, DerniereAnnee)) ComboAnFin->addItem(QString::number(A));
  ComboAnFin->setCurrentIndex(0);
  RemplirMois();
}

void TFicheSaisieReleve::RemplirMois() {
  ComboMoisFin->clear();
  const std::vector<TMoisReleve> Liste = MoisOfferts();
  for (const TMoisReleve& M : Liste) ComboMoisFin->addItem(VersQString(M.Texte));
  // An empty list leaves the chosen month as it was.
  if (Liste.empty()) return;
  ComboMoisFin->setCurrentIndex(0);
  // Set by hand, as setCurrentIndex does not go through ComboMoisFinSelect. Without it the combo
  // would show one month and Fin would use another.
  Mois = Liste.front().Mois;
}

void TFicheSaisieReleve::ComboMoisFinSelect(int Index) {
  // The list is asked again rather than kept, so it must be the one RemplirMois showed. An index
  // outside it leaves Mois unchanged.
  const std::vector<TMoisReleve> Liste = MoisOfferts();
  if (Index >= 0 && Index < static_cast<int>(Liste.size())) Mois = Liste[static_cast<size_t>(Index)].Mois;
}

void TFicheSaisieReleve::ComboAnFinSelect(int Index) {
  if (Index < 0) return;
  // With a first day in 2024, index 0 is 2024 and index 2 is 2026. RemplirMois then goes back to
  // the first month offered in that year.
  Annee = AnneeDe(Debut) + Index;
  RemplirMois();
}

TJour TFicheSaisieReleve::Fin() const { return FinReleve(Annee, Mois); }

/*
 * Builds the text and spreadsheet export dialog, from the choice of the data to the file on disk.
 * Choosing a kind of data shows its filter group, makes the grid's columns again and loads the
 * rows into Donnees, whose Lignes the grid displays directly. Filter changes end in Repeindre,
 * which fits the column widths, redraws the grid and writes the state of Donnees back into the
 * controls. Accepting the dialog writes nothing by itself: ExecuterExportTxt then hides it and
 * calls Exporter, while the dialog object still holds the rows and the selection.
 */
#include "exchange/FicheExportTxt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "shell/ElementsListe.h"
#include "shell/FicheMere.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieDate.h"

namespace {

// The Tag property carries the value the click handlers read back: a format code for the format
// buttons, and 0 for everything or 1 for the selection for the row buttons.
QRadioButton* RadioExportTxt(QWidget* Parent, QLayout* L, const QString& Texte, int Tag) {
  auto* R = new QRadioButton(Texte, Parent);
  R->setProperty("Tag", Tag);
  L->addWidget(R);
  return R;
}

// Returns an empty string when the user cancels, which Exporter takes as nothing to do. The
// default suffix completes a name typed without extension: with "txt", "clients" comes back as
// "clients.txt".
QString ChoisirFichierExportTxt(QWidget* Parent, const QString& Filtre, const QString& Extension) {
  QFileDialog D(Parent);
  D.setAcceptMode(QFileDialog::AcceptSave);
  D.setFileMode(QFileDialog::AnyFile);
  // The replacement question is the export's own.
  D.setOption(QFileDialog::DontConfirmOverwrite, true);
  D.setNameFilter(Filtre);
  D.setDefaultSuffix(Extension);
  if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty()) return {};
  return D.selectedFiles().first();
}

TKOVASpeedButton* BoutonDatesExportTxt(QWidget* Parent) {
  TKOVASpeedButton* B = BoutonListe(Parent, QStringLiteral("Modifier les dates..."), {}, QString());
  B->setFont(PoliceSaisie(13, true));
  // The width is measured in the button's own font, so the font has to be set first. A caption of
  // 140 pixels gives a button of 164.
  B->setFixedSize(QFontMetrics(B->font()).horizontalAdvance(QStringLiteral("Modifier les dates...")) + 24, 26);
  return B;
}

// "Fichiers texte (*.txt)|*.txt" as the save dialog's filter.
QString FiltreQtExportTxt(const std::string& Filtre) {
  // Qt reads the patterns from the brackets of the description, so what follows the bar is
  // dropped. A filter without a bar passes whole.
  const size_t Barre = Filtre.find('|');
  return U8(Barre == std::string::npos ? Filtre : Filtre.substr(0, Barre));
}

}  // namespace

// Creates the controls and connects them, but loads no rows: that waits for the first showEvent or
// a call to ChoisirDonnees. The handlers listen to clicked and activated, which Qt emits for user
// actions and not for setChecked or setCurrentIndex, so ActualiserControles can set the controls
// without starting them again.
TFicheExportTxt::TFicheExportTxt(TKOVABase* Base, QWidget* AOwner) : QDialog(AOwner), Donnees(Base) {
  QVBoxLayout* V = CadreDialogueTable(*this, QStringLiteral("Export vers un fichier text (txt)"));
  setWindowFlag(Qt::WindowSystemMenuHint);
  // The file chooser is held as a replaceable function that Exporter calls. A replacement must
  // also return an empty string for a cancelled choice.
  SaveDialogExport = ChoisirFichierExportTxt;

  PanelTop = new QWidget(this);
  auto* Haut = new QHBoxLayout(PanelTop);
  Haut->setContentsMargins(0, 0, 0, 0);
  auto* GBDonnees = Groupe(PanelTop, QStringLiteral("Choix des données : "));
  auto* HD = new QHBoxLayout(GBDonnees);
  CBDonnees = new QComboBox(GBDonnees);
  // Items are added in the order of the genre numbers, so the combo's index is the genre itself;
  // the handler stores it unchanged as TypeExport.
  for (int g = 0; g < NombreGenresExport; ++g) CBDonnees->addItem(U8(TexteGenreExport(g)));
  HD->addWidget(CBDonnees);
  Haut->addWidget(GBDonnees, 1);
  auto* GBFormat = Groupe(PanelTop, QStringLiteral(" Format du fichier :"));
  auto* HF = new QHBoxLayout(GBFormat);
  RBTexte = RadioExportTxt(GBFormat, HF, QStringLiteral(".txt (texte)"), FX_Texte);
  RBTableur = RadioExportTxt(GBFormat, HF, QStringLiteral("csv (tableur)"), FX_Tableur);
  RBTexte->setChecked(true);
  Haut->addWidget(GBFormat);
  auto* GBSeparateur = Groupe(PanelTop, QStringLiteral("Choix du séparateur : "));
  auto* HS = new QHBoxLayout(GBSeparateur);
  CBSeparateur = new QComboBox(GBSeparateur);
  // The order of the items counts: the index chosen goes as it is to SetIndexSeparateur.
  CBSeparateur->addItems({QStringLiteral("Espace"), QStringLiteral("Tabulation"), QStringLiteral("Point virgule")});
  HS->addWidget(CBSeparateur);
  Haut->addWidget(GBSeparateur);
  V->addWidget(PanelTop);

  GBDate = Groupe(this, QStringLiteral(" Modifier les dates : "));
  auto* HDt = new QHBoxLayout(GBDate);
  LabelDate = new QLabel(GBDate);
  BtnModifierDateRecette = BoutonDatesExportTxt(GBDate);
  HDt->addWidget(LabelDate, 1);
  HDt->addWidget(BtnModifierDateRecette);
  V->addWidget(GBDate);

  GBSejour = Groupe(this, QStringLiteral(" Filtrer les séjours : "));
  auto* VSj = new QVBoxLayout(GBSejour);
  auto* L1 = new QHBoxLayout;
  LabelDatesSejour = new QLabel(GBSejour);
  BtnModifierDateSejour = BoutonDatesExportTxt(GBSejour);
  L1->addWidget(LabelDatesSejour, 1);
  L1->addWidget(BtnModifierDateSejour);
  VSj->addLayout(L1);
  auto* L2 = new QHBoxLayout;
  LabelConfirme = new QLabel(QStringLiteral("- dont la présence est : "), GBSejour);
  CBConfirme = new QCheckBox(QStringLiteral("est confirmée"), GBSejour);
  CBConfirme->setProperty("Tag", 0);
  CBNonConfirme = new QCheckBox(QStringLiteral("est non confirmée"), GBSejour);
  CBNonConfirme->setProperty("Tag", 1);
  L2->addWidget(LabelConfirme);
  L2->addWidget(CBConfirme);
  L2->addWidget(CBNonConfirme);
  L2->addStretch(1);
  VSj->addLayout(L2);
  V->addWidget(GBSejour);

  GBReleveTVA = Groupe(this, QStringLiteral(" Sélectionner un relevé TVA : "));
  auto* HT = new QHBoxLayout(GBReleveTVA);
  CBReleveTVA = new QComboBox(GBReleveTVA);
  CBReleveTVA->setMinimumWidth(360);
  HT->addWidget(CBReleveTVA);
  HT->addStretch(1);
  V->addWidget(GBReleveTVA);

  GBJournal = Groupe(this, QStringLiteral(" Sélectionner un journal : "));
  auto* HJ = new QHBoxLayout(GBJournal);
  CBJournaux = new QComboBox(GBJournal);
  CBJournaux->setMinimumWidth(360);
  HJ->addWidget(CBJournaux);
  HJ->addStretch(1);
  V->addWidget(GBJournal);

  GBReleveBQ = Groupe(this, QStringLiteral(" Sélectionner un relevé bancaire : "));
  auto* HB = new QHBoxLayout(GBReleveBQ);
  CBCompteBQ = new QComboBox(GBReleveBQ);
  CBCompteBQ->setMinimumWidth(300);
  CBReleveBQ = new QComboBox(GBReleveBQ);
  CBReleveBQ->setMinimumWidth(300);
  HB->addWidget(CBCompteBQ);
  HB->addWidget(CBReleveBQ);
  HB->addStretch(1);
  V->addWidget(GBReleveBQ);
  // The filter groups start hidden; ChoisirDonnees shows the one that suits the current genre, if
  // it has one.
  for (QGroupBox* G : {GBDate, GBSejour, GBReleveTVA, GBJournal, GBReleveBQ}) G->hide();

  GBVisualisation = Groupe(this, QStringLiteral("Visualisation des données : "));
  auto* VV = new QVBoxLayout(GBVisualisation);
  ListeVisualisation = new TKOVAListe(GBVisualisation);
  ListeVisualisation->GenreSelection = TKOVAListe::Sel_MultiLigne;
  // The fixed row holds the column titles. It shifts grid lines by one against the positions in
  // Donnees.Lignes, which PositionsExportees and the cell painter take into account.
  ListeVisualisation->SetNombreLignesFixes(1);
  ListeVisualisation->SetHauteurLigneDefaut(20);
  VV->addWidget(ListeVisualisation, 1);
  PanelExportTitre = new QWidget(GBVisualisation);
  auto* HE = new QHBoxLayout(PanelExportTitre);
  HE->setContentsMargins(0, 0, 0, 0);
  HE->addWidget(new QLabel(QStringLiteral("Exporter : "), PanelExportTitre));
  CbExportTitre = new QCheckBox(QStringLiteral("Exporter les titres de colonne"), PanelExportTitre);
  CbExportTitre->setChecked(true);
  HE->addWidget(CbExportTitre);
  HE->addSpacing(16);
  RBTout = RadioExportTxt(PanelExportTitre, HE, QStringLiteral("tout"), 0);
  RBSelection = RadioExportTxt(PanelExportTitre, HE, QStringLiteral("la sélection"), 1);
  RBTout->setChecked(true);
  HE->addStretch(1);
  VV->addWidget(PanelExportTitre);
  V->addWidget(GBVisualisation, 1);

  const TBoutonsValidation Boutons = BoutonsDialogue(*this, V, QStringLiteral("Exporter"));
  BtnExporter = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;

  // The main window's sort columns and expenses settings.
  if (TFicheMere* M = TFicheMere::Instance()) {
    // The sort settings are handed over before any rows are loaded. Without a main window the
    // sorts start at column 0 instead.
    Donnees.InitialiserTris(M->ColonneTriFacture, M->TriVentes, M->ColonneTriProduit, M->TriSejours, M->TriHotes);
    Donnees.DepensesDeployees = M->DepensesDeployees != 0;
    Donnees.TriDepenses = M->TriDepenses;
  } else {
    Donnees.InitialiserTris(0, 0, 0, 0, 0);
  }

  connect(CBDonnees, &QComboBox::activated, this, [this](int Index) {
    // The choice is stored before ChoisirDonnees runs, because that method reads the genre back
    // from the main window.
    if (TFicheMere* M = TFicheMere::Instance()) M->TypeExport = static_cast<uint8_t>(Index);
    ChoisirDonnees();
  });
  auto* Formats = new QButtonGroup(this);
  for (QRadioButton* R : {RBTexte, RBTableur}) {
    Formats->addButton(R);
    connect(R, &QRadioButton::clicked, this, [this, R] { SetFormat(R->property("Tag").toInt()); });
  }
  connect(CBSeparateur, &QComboBox::activated, this, [this](int Index) {
    Donnees.SetIndexSeparateur(Index);
    ActualiserControles();
  });
  connect(CbExportTitre, &QCheckBox::clicked, this, [this](bool Coche) { Donnees.ExporterTitres = Coche; });
  auto* Lignes = new QButtonGroup(this);
  for (QRadioButton* R : {RBTout, RBSelection}) {
    Lignes->addButton(R);
    connect(R, &QRadioButton::clicked, this, [this, R] {
      Donnees.ToutExporter = R->property("Tag").toInt() == 0;
      ActualiserControles();
    });
  }
  connect(CBConfirme, &QCheckBox::clicked, this, [this] {
    // The flag in Donnees is flipped and the box is not read; ActualiserControles later sets the
    // box from the flag.
    Donnees.Sejours.SetAvecConfirme(!Donnees.Sejours.AvecConfirme);
    RemplirSejours();
  });
  connect(CBNonConfirme, &QCheckBox::clicked, this, [this] {
    Donnees.Sejours.SetAvecNonConfirme(!Donnees.Sejours.AvecNonConfirme);
    RemplirSejours();
  });
  SurClicBouton(BtnModifierDateRecette, [this] { ModifierDates(); });
  SurClicBouton(BtnModifierDateSejour, [this] { ModifierDates(); });
  connect(CBReleveTVA, &QComboBox::activated, this, [this](int Index) {
    // The selection was made on the rows of the former statement, so it is dropped before they are
    // replaced. The other filter combos follow the same order.
    ListeVisualisation->ViderSelection();
    Donnees.ChoisirReleveTVA(Index);
    Repeindre();
  });
  connect(CBJournaux, &QComboBox::activated, this, [this](int Index) {
    ListeVisualisation->ViderSelection();
    Donnees.ChoisirJournal(Index);
    Repeindre();
  });
  connect(CBCompteBQ, &QComboBox::activated, this, [this](int Index) {
    ListeVisualisation->ViderSelection();
    Donnees.ChoisirCompteBQ(Index);
    TListeCombo Liste;
    // The list of statements depends on the account, so it is built again after ChoisirCompteBQ
    // and before the redraw.
    Donnees.RemplirComboReleveBQ(Liste);
    RemplirComboBox(*CBReleveBQ, Liste);
    Repeindre();
  });
  connect(CBReleveBQ, &QComboBox::activated, this, [this](int Index) {
    ListeVisualisation->ViderSelection();
    Donnees.ChoisirReleveBQ(Index);
    Repeindre();
  });
  // With "la sélection" chosen, the export button depends on the number of selected lines, so the
  // controls are refreshed at each change of selection.
  ListeVisualisation->SurSelection = [this](TKOVAListe*) { ActualiserControles(); };
  // The rows sorted again keep their selection.
  ListeVisualisation->SurTriChange = [this](TKOVAListe*, int Colonne) {
    Donnees.SetColonneTri(Colonne);
    Repeindre();
  };
  // The grid receives the address of Donnees.Lignes, so it must be detached before Donnees is
  // destroyed; the destructor does this.
  ListeVisualisation->SetTable(&Donnees.Lignes);
  // Only the genre is set here, because CreerColonnes needs it to choose the columns.
  Donnees.Lignes.SetGenre(TFicheMere::Instance() ? TFicheMere::Instance()->TypeExport : 0);
  CreerColonnes();
  ActualiserControles();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

// Donnees is destroyed right after this body, whereas the grid is a child widget deleted later by
// the QWidget destructor. Detaching the table keeps the grid from pointing at rows that no longer
// exist in between.
TFicheExportTxt::~TFicheExportTxt() { ListeVisualisation->SetTable(nullptr); }

// Loads the rows at the first showing only. FChoisi is also set by ChoisirDonnees, so a choice
// made before the dialog is shown isn't loaded a second time, and showing the dialog again keeps
// its state.
void TFicheExportTxt::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  if (FChoisi) return;
  FChoisi = true;
  ChoisirDonnees();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

// Switches the dialog to the current genre. The genre is set first because the filter group, the
// combos and the columns are all chosen from it. The columns must exist before Repeindre, since
// ElargirColonnes works from the widths that CreerColonnes records.
void TFicheExportTxt::ChoisirDonnees() {
  FChoisi = true;
  for (QGroupBox* G : {GBDate, GBSejour, GBReleveTVA, GBJournal, GBReleveBQ}) G->hide();
  ListeVisualisation->ViderSelection();
  const int Genre = TFicheMere::Instance() ? TFicheMere::Instance()->TypeExport : Donnees.Genre();
  Donnees.Lignes.SetGenre(Genre);
  switch (FiltreExport(Donnees.Genre())) {
    case FE_Dates: GBDate->show(); break;
    case FE_Sejours: GBSejour->show(); break;
    case FE_ReleveTVA: GBReleveTVA->show(); break;
    case FE_ReleveBancaire: GBReleveBQ->show(); break;
    case FE_Journal: GBJournal->show(); break;
    default: break;
  }
  RemplirCombosFiltre();
  CreerColonnes();
  Donnees.ChoisirGenre(Donnees.Genre());
  Repeindre();
}

// Fills only the combos of the visible filter group. The bank case fills two, the accounts first
// and then the statements; genres filtered by dates or stays have no combo to fill.
void TFicheExportTxt::RemplirCombosFiltre() {
  TListeCombo Liste;
  switch (FiltreExport(Donnees.Genre())) {
    case FE_ReleveTVA:
      Donnees.RemplirComboReleveTVA(Liste);
      RemplirComboBox(*CBReleveTVA, Liste);
      break;
    case FE_Journal:
      Donnees.RemplirComboJournaux(Liste);
      RemplirComboBox(*CBJournaux, Liste);
      break;
    case FE_ReleveBancaire:
      Donnees.RemplirComboCompteBQ(Liste);
      RemplirComboBox(*CBCompteBQ, Liste);
      Donnees.RemplirComboReleveBQ(Liste);
      RemplirComboBox(*CBReleveBQ, Liste);
      break;
    default: break;
  }
}

// Replaces the columns with those of the current genre. LargeursColonnes is rebuilt alongside, one
// entry per column in creation order, and serves afterwards as the minimum width of each. With a
// planned width of 80 and a caption of 90 pixels, the column is made 102 wide.
void TFicheExportTxt::CreerColonnes() {
  ListeVisualisation->SupprimerColonnes();
  LargeursColonnes.clear();
  const std::vector<TColonneExport>& Colonnes = ColonnesExport(Donnees.Genre());
  const QFontMetrics Metriques(ListeVisualisation->font());
  for (const TColonneExport& C : Colonnes) {
    // A caption wider than its column widens it (room for the sort arrow).
    const int Largeur = std::max(C.Largeur, Metriques.horizontalAdvance(U8(C.Titre)) + 12);
    LargeursColonnes.push_back(Largeur);
    ListeVisualisation->AjouterColonne(
        U8(C.Titre), QString(), Largeur, Largeur, 0,
        [](TKOVAListe* S, const QRect& R, int Col, int) {
          if (TColonne* K = S->ColonneVisible(Col)) S->EcrireTexte(K->Titre, R, 2, 1, true);
        },
        {},
        [this](TKOVAListe* S, const QRect& R, int Col, int Ligne) {
          const auto* L = static_cast<const TExportTxt*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
          if (!L) return;
          // The cell is found by the column's creation number and not by its place on screen,
          // because the cells and ADroite are indexed in creation order.
          const int n = S->NumeroCreation(Col);
          const bool Droite = n >= 0 && static_cast<size_t>(n) < Donnees.Lignes.ADroite.size() &&
                              Donnees.Lignes.ADroite[static_cast<size_t>(n)];
          S->EcrireTexte(VersQString(L->Cellule(n)), R, Droite ? 1 : 0, 1, true);
        },
        {}, {}, {});
  }
  const bool Triable = GenreExportTriable(Donnees.Genre());
  ListeVisualisation->AvecTri = Triable;
  const int Tri = Donnees.ColonneTri();
  // The sort column is kept only if this genre can be sorted and has such a column; otherwise it
  // is -1. With 5 columns, a stored sort of 7 becomes -1.
  ListeVisualisation->ColonneTri = Triable && Tri >= 0 && Tri < static_cast<int>(Colonnes.size()) ? Tri : -1;
  if (TColonne* K = ListeVisualisation->Colonne(ListeVisualisation->ColonneTri)) K->EstColonneTri = 1;
}

// Runs the given loading method of Donnees between the clearing of the selection and the redraw,
// so that callers need not repeat this order.
void TFicheExportTxt::Remplir(void (TDonneesExportTxt::*Filler)()) {
  ListeVisualisation->ViderSelection();
  (Donnees.*Filler)();
  Repeindre();
}

// Each column at least as wide as its widest figure (the cell's margins
// beside it), and a column of names or labels as its widest text up to a
// label column's limit, the rows filled; never narrower than it was made.
void TFicheExportTxt::ElargirColonnes() {
  // Measured in the grid's own font, as the captions are in CreerColonnes.
  const QFontMetrics Metriques(ListeVisualisation->font());
  const std::vector<std::vector<std::string>> Formes = FormesChiffresLesPlusLongs(Donnees.Lignes);
  // The texts other than figures, each once.
  std::vector<std::unordered_set<std::string>> Noms(LargeursColonnes.size());
  for (int i = 0; i < Donnees.Lignes.Nombre(); ++i) {
    const TExportTxt* L = Donnees.Lignes.Ligne(i);
    // A row may have fewer or more cells than the grid has columns; the smaller count bounds the
    // loop. Empty cells and figures are left out, and the set keeps a repeated name from being
    // measured twice.
    for (size_t c = 0; c < std::min(Noms.size(), L->Cellules.size()); ++c)
      if (!L->Cellules[c].empty() && !EstChiffreExport(L->Cellules[c])) Noms[c].insert(L->Cellules[c]);
  }
  for (size_t c = 0; c < LargeursColonnes.size(); ++c) {
    std::vector<QString> Textes;
    if (c < Formes.size())
      for (const std::string& F : Formes[c]) Textes.push_back(VersQString(F));
    // The minimum is the width at creation, not the present one, so a column widened for one set
    // of rows can narrow again for the next.
    const int Largeur = LargeurColonneTextes({Metriques}, Textes, 8, LargeursColonnes[c]);
    // The width needed by the figures is settled before the names join the list, and is then
    // passed on as Largeur beside the texts. A column without names takes the figures' width
    // directly, and is touched only if that differs from its present width.
    if (!Noms[c].empty()) {
      for (const std::string& N : Noms[c]) Textes.push_back(VersQString(N));
      ListeVisualisation->AjusterColonneTextes(static_cast<int>(c), Textes, Largeur);
    } else if (ListeVisualisation->LargeurColonne(static_cast<int>(c)) != Largeur)
      ListeVisualisation->SetLargeurColonne(static_cast<int>(c), Largeur);
  }
}

// To be called after the rows have changed or been sorted. The widths come first so that the grid
// is redrawn with them, and the controls last because the export button depends on the selection.
void TFicheExportTxt::Repeindre() {
  ElargirColonnes();
  ListeVisualisation->Actualiser(false);
  ListeVisualisation->update();
  ActualiserControles();
}

// Serves both date buttons. If the date entry is cancelled, the rows and the selection stay as
// they are.
void TFicheExportTxt::ModifierDates() {
  if (!SaisirDatesAffichage()) return;
  ListeVisualisation->ViderSelection();
  Donnees.Remplir();
  Repeindre();
}

// Clicking the format already in use changes nothing. Otherwise the refresh also updates the
// separator combo, which depends on the format.
void TFicheExportTxt::SetFormat(int Format) {
  if (Format == Donnees.Format) return;
  Donnees.SetFormat(Format);
  ActualiserControles();
}

// Copies the state of Donnees into the controls, in that direction only, so a handler changes
// Donnees first and then calls this.
void TFicheExportTxt::ActualiserControles() {
  LabelDate->setText(U8(Donnees.TextePeriode()));
  LabelDatesSejour->setText(U8(Donnees.TextePeriodeSejours()));
  // Qt ignores the unchecking of the checked button in an exclusive group; it is setChecked(true)
  // on the other button that moves the mark. Setting both therefore works whichever one was
  // checked.
  RBTexte->setChecked(Donnees.Format == FX_Texte);
  RBTableur->setChecked(Donnees.Format == FX_Tableur);
  {
    const QSignalBlocker B(CBSeparateur);
    // The spreadsheet format offers no choice of separator: index -1 leaves the combo blank and it
    // is disabled below. IndexSeparateur itself is not changed, so the former choice shows again
    // on return to text.
    CBSeparateur->setCurrentIndex(Donnees.Format == FX_Tableur ? -1 : Donnees.IndexSeparateur);
  }
  CBSeparateur->setEnabled(Donnees.Format == FX_Texte);
  {
    const QSignalBlocker B(CBDonnees);
    CBDonnees->setCurrentIndex(Donnees.Genre());
  }
  RBTout->setChecked(Donnees.ToutExporter);
  RBSelection->setChecked(!Donnees.ToutExporter);
  CBConfirme->setChecked(Donnees.Sejours.AvecConfirme);
  CBNonConfirme->setChecked(Donnees.Sejours.AvecNonConfirme);
  CbExportTitre->setChecked(Donnees.ExporterTitres);
  // Exporting everything needs no selection; exporting the selection needs at least one selected
  // line.
  BtnExporter->setEnabled(Donnees.ToutExporter || ListeVisualisation->NombreLignesSelectionnees() > 0);
}

std::vector<int> TFicheExportTxt::PositionsExportees() const {
  if (Donnees.ToutExporter) return Donnees.ToutesPositions();
  std::vector<int> P;
  const int Fixes = ListeVisualisation->NombreLignesFixes();
  for (int k = 0; k < ListeVisualisation->NombreLignesSelectionnees(); ++k) {
    const int Position = ListeVisualisation->LigneSelection(k) - Fixes;
    if (Position >= 0 && Position < Donnees.Lignes.Nombre()) P.push_back(Position);
  }
  return P;
}

// Returns true only if the file was written; a cancelled choice of file, a refusal or a failure
// gives false. An unset SaveDialogExport counts as a cancelled choice.
bool TFicheExportTxt::Exporter() {
  const QString Chemin = SaveDialogExport ? SaveDialogExport(QApplication::activeWindow(),
                                                             FiltreQtExportTxt(Donnees.FiltreFichier()),
                                                             U8(Donnees.Extension()))
                                          : QString();
  if (Chemin.isEmpty()) return false;
  return EcrireFichier(Chemin.toStdString()) == RX_Ecrit;
}

// Writes the chosen rows to a path already known, without the save dialog. Questions and progress
// reach Donnees as functions, so it needs no knowledge of the windows used. Only a write error is
// reported here; the other outcomes are left to the caller through the result.
TResultatExport TFicheExportTxt::EcrireFichier(const std::string& Chemin) {
  const std::vector<int> Positions = PositionsExportees();
  TResultatExport R = RX_Abandon;
  {
    // The guard lives in its own block so that the progress window's scope ends before the error
    // message appears. Its total is the number of rows to write, and the callback below advances
    // it by one.
    TPatienceGuard Patience(CP("Traitement en cours"), static_cast<int>(Positions.size()));
    R = Donnees.EcrireFichier(
        Chemin, Positions, [](const std::string& Question) { return DemanderConfirmation(Question); },
        [] {
          if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
        });
  }
  if (R == RX_ErreurEcriture) AfficherErreur("Ecriture du fichier impossible !");
  return R;
}

// Does nothing without an open base. The dialog is hidden before the save dialog opens but not
// destroyed, because Exporter still reads the options and the grid's selection from it.
void ExecuterExportTxt() {
  TKOVABase* Base = BaseCourante();
  if (!Base) return;
  TFicheExportTxt F(Base, QApplication::activeWindow());
  if (F.exec() != mrOK) return;
  F.hide();
  F.Exporter();
}

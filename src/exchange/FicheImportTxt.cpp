/*
 * Reads a delimited text file into a grid whose columns the user assigns to fields, then imports
 * the lines as stays, units, guests, receipts or expenses. A change of kind or separator runs
 * LireFichier again on the loaded data: the analysis may rebuild the columns and their combos,
 * then the lines are read and repainted. Cells are edited according to their field's type, and
 * unknown values go through a mapping dialog installed as a hook. Donnees holds the state, and the
 * widgets follow it through Repeindre and ActualiserControles. ExecuterImportTxt links loading,
 * dialog, import and the list of refused lines.
 */
#include "exchange/FicheImportTxt.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "LibKOVA/core/Texte.h"
#include "model/KOVABase.h"
#include "shell/ElementsListe.h"
#include "shell/FicheMere.h"
#include "shell/FicheSelection.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieEntier.h"

namespace {

// Columns and the combos above them share this width; a column of another width would no longer
// sit under its combo.
constexpr int LargeurColonneImportTxt = 100;

// The Tag property carries the button's number; for the kinds of data it is the TGenreImport value
// that the toggled handler reads back.
QRadioButton* RadioImportTxt(QWidget* Parent, QLayout* L, const QString& Texte, int Tag) {
  auto* R = new QRadioButton(Texte, Parent);
  R->setProperty("Tag", Tag);
  L->addWidget(R);
  return R;
}

}  // namespace

// --- the import dialog ---------------------------------------------------------------------------

TFicheImportTxt::TFicheImportTxt(TKOVABase* Base, QWidget* AOwner) : QDialog(AOwner), Donnees(Base) {
  QVBoxLayout* V = CadreDialogueTable(*this, QStringLiteral("Import des données"));

  auto* Haut = new QHBoxLayout;
  GroupeDonnees = Groupe(this, QStringLiteral("Choix des données : "));
  auto* HD = new QHBoxLayout(GroupeDonnees);
  RBSejour = RadioImportTxt(GroupeDonnees, HD, QStringLiteral("Séjours"), GI_Sejour);
  RBHebergement = RadioImportTxt(GroupeDonnees, HD, QStringLiteral("Hébergements"), GI_Hebergement);
  RBContact = RadioImportTxt(GroupeDonnees, HD, QStringLiteral("Hôtes"), GI_Hote);
  RBRecette = RadioImportTxt(GroupeDonnees, HD, QStringLiteral("Recettes"), GI_Recette);
  RBDepense = RadioImportTxt(GroupeDonnees, HD, QStringLiteral("Dépenses"), GI_Depense);
  // The default buttons are checked before any signal is connected, so building the dialog does
  // not start a reading.
  RBSejour->setChecked(true);
  Haut->addWidget(GroupeDonnees);

  GroupeSeparateur = Groupe(this, QStringLiteral("Choix du séparateur : "));
  auto* HS = new QHBoxLayout(GroupeSeparateur);
  RBEspace = RadioImportTxt(GroupeSeparateur, HS, QStringLiteral("Espace"), 0);
  RBTab = RadioImportTxt(GroupeSeparateur, HS, QStringLiteral("Tabulation"), 1);
  RBPoint = RadioImportTxt(GroupeSeparateur, HS, QStringLiteral("Point virgule"), 2);
  RBAutre = RadioImportTxt(GroupeSeparateur, HS, QStringLiteral("Autre : "), 3);
  EditSeparateur = new QLineEdit(GroupeSeparateur);
  // The separator is a single character, so nothing longer can be typed.
  EditSeparateur->setMaxLength(1);
  EditSeparateur->setFixedWidth(28);
  HS->addWidget(EditSeparateur);
  RBTab->setChecked(true);
  Haut->addWidget(GroupeSeparateur);
  V->addLayout(Haut);

  GroupeVisualisation = Groupe(this, QStringLiteral("Visualisation des données : "));
  auto* VV = new QVBoxLayout(GroupeVisualisation);
  PanelVisualisation = new QWidget(GroupeVisualisation);
  auto* VP = new QVBoxLayout(PanelVisualisation);
  VP->setContentsMargins(0, 0, 0, 0);
  VP->setSpacing(0);
  PanelCombo = new QWidget(PanelVisualisation);
  PanelCombo->setFixedHeight(22);
  // This inner panel has no layout on purpose: PlacerCombos slides it inside PanelCombo, which
  // cuts off the combos scrolled out of view.
  PanneauCombos = new QWidget(PanelCombo);
  VP->addWidget(PanelCombo);
  ListeImport = new TKOVAListe(PanelVisualisation);
  ListeImport->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeImport->Options = OG_Modification;
  ListeImport->SetNombreLignesFixes(1);
  ListeImport->SetHauteurLigneDefaut(20);
  VP->addWidget(ListeImport, 1);
  VV->addWidget(PanelVisualisation);
  V->addWidget(GroupeVisualisation, 1);

  auto* Bas = new QHBoxLayout;
  LabelImporter = new QLabel(QStringLiteral("Importer : "), this);
  CbImportLigne1 = new QCheckBox(QStringLiteral("Importer la première ligne"), this);
  CbImportLigne1->setChecked(true);
  RBTout = new QRadioButton(QStringLiteral("tout"), this);
  RBTout->setProperty("Tag", 0);
  RBSelection = new QRadioButton(QStringLiteral("la sélection"), this);
  RBSelection->setProperty("Tag", 1);
  RBTout->setChecked(true);
  Bas->addWidget(LabelImporter);
  Bas->addWidget(CbImportLigne1);
  Bas->addSpacing(16);
  Bas->addWidget(RBTout);
  Bas->addWidget(RBSelection);
  const TBoutonsValidation Boutons = BoutonsDialogue(*this, V, QStringLiteral("Importer"), Bas);
  BtnImporter = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;

  // Switching buttons emits toggled twice, once for the one unchecked and once for the one
  // checked. Acting on the checked one alone gives a single reading per change.
  for (QRadioButton* R : {RBSejour, RBHebergement, RBContact, RBRecette, RBDepense})
    connect(R, &QRadioButton::toggled, this, [this, R](bool Coche) {
      if (Coche) SetGenre(static_cast<TGenreImport>(R->property("Tag").toInt()));
    });
  for (QRadioButton* R : {RBEspace, RBTab, RBPoint, RBAutre})
    connect(R, &QRadioButton::toggled, this, [this](bool Coche) {
      if (Coche) SeparateurChange();
    });
  connect(EditSeparateur, &QLineEdit::textChanged, this, [this] { SeparateurChange(); });
  connect(CbImportLigne1, &QCheckBox::toggled, this, [this](bool Coche) {
    Donnees.SetImporterLigne1(Coche);
    Repeindre();
  });
  // These two buttons sit directly in the dialog, so a group ties them together; the other sets
  // are exclusive through their own group boxes.
  auto* Lignes = new QButtonGroup(this);
  for (QRadioButton* R : {RBTout, RBSelection}) {
    Lignes->addButton(R);
    connect(R, &QRadioButton::toggled, this, [this] {
      Donnees.ToutImporter = RBTout->isChecked();
      ActualiserControles();
    });
  }
  ListeImport->SurSelection = [this](TKOVAListe*) { Repeindre(); };
  // Scrolling the grid sideways has to move the combos along with their columns.
  ListeImport->SurLeftTopGrilleChanged = [this](TKOVAListe*, int, int) { PlacerCombos(); };
  ListeImport->SetTable(&Donnees.TableCourante());
  // Among guests of the same name, the main window asks which one is meant.
  Donnees.ConfirmerHoteExistant = [](const std::string& Nom, const std::string& Prenom, const std::string& A1,
                                     const std::string& A2) -> THote* {
    TFicheMere* M = TFicheMere::Instance();
    // Without a main window the question cannot be asked, and no existing guest is returned.
    return M ? M->ConfirmerHoteExistant({}, Nom, Prenom, A1, A2) : nullptr;
  };
  ActualiserControles();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

// Donnees, which provides the table, is destroyed before the child widgets are. The grid must let
// go of the table here, or it would point to freed data until its own deletion.
TFicheImportTxt::~TFicheImportTxt() { ListeImport->SetTable(nullptr); }

// When the file cannot be loaded, the title and the grid stay as they were.
bool TFicheImportTxt::ChargerFichier(const std::string& Chemin) {
  if (!Donnees.ChargerFichier(Chemin)) return false;
  setWindowTitle(QFileInfo(QString::fromStdString(Chemin)).fileName());
  LireFichier();
  return true;
}

// The order matters: the analysis settles the columns, the lines are then cut to fit them, and the
// repaint shows both.
void TFicheImportTxt::LireFichier() {
  AnalyserFichier();
  LireLignes();
  Repeindre();
}

void TFicheImportTxt::AnalyserFichier() {
  // Columns and combos are rebuilt only when the analysis asks for it; otherwise they stay in
  // place.
  if (Donnees.AnalyserFichier()) CreerColonnes();
}

void TFicheImportTxt::LireLignes() {
  Donnees.LireLignes();
  ListeImport->SetTable(&Donnees.TableCourante());
}

// The selection belongs to the table of the former kind, so it is cleared before the switch. The
// file is not loaded again: its content is analysed anew for the fields of the new kind.
void TFicheImportTxt::SetGenre(TGenreImport Genre) {
  if (Genre == Donnees.Genre) return;
  ListeImport->ViderSelection();
  Donnees.Genre = Genre;
  ListeImport->SetTable(&Donnees.TableCourante());
  LireFichier();
}

// Starts from the current separator, so "Autre" with an empty edit changes nothing. Going from Tab
// to "Autre" keeps the tab and reads nothing; typing a comma then gives ',' and a new reading.
void TFicheImportTxt::SeparateurChange() {
  char S = Donnees.Separateur;
  if (RBEspace->isChecked()) S = ' ';
  if (RBTab->isChecked()) S = '\t';
  if (RBPoint->isChecked()) S = ';';
  if (RBAutre->isChecked() && !EditSeparateur->text().isEmpty()) {
    const std::string T = DepuisQString(EditSeparateur->text());
    if (!T.empty()) S = T[0];
  }
  // Done before the early return, because the edit must become usable even when the separator has
  // not changed yet.
  EditSeparateur->setEnabled(RBAutre->isChecked());
  if (S == Donnees.Separateur) return;
  ListeImport->ViderSelection();
  Donnees.Separateur = S;
  LireFichier();
}

void TFicheImportTxt::CreerColonnes() {
  // The former combos are deleted and the vector emptied before new ones are added, so that a
  // combo's index stays equal to its column number; ChangerChamp relies on this.
  for (QComboBox* C : Combos) delete C;
  Combos.clear();
  ListeImport->SupprimerColonnes();
  for (int c = 0; c < Donnees.NombreColonnes; ++c) {
    ListeImport->AjouterColonne(
        QString(), QString(), LargeurColonneImportTxt, LargeurColonneImportTxt, 0,
        [this](TKOVAListe* S, const QRect& R, int Col, int) {
          const int n = S->NumeroCreation(Col);
          // The title is looked up at each drawing, so a field changed in the combo renames the
          // header with a mere repaint.
          S->EcrireTexte(U8(Donnees.TableCourante().ChampColonne(n).Titre), R, 2, 1, true);
        },
        {},
        [this](TKOVAListe* S, const QRect& R, int Col, int Ligne) {
          // The callbacks count data rows from 0.
          const int Rangee = Ligne + S->NombreLignesFixes();
          const auto* L = static_cast<const TImportLigne*>(S->ArticleLigne(Rangee));
          QPainter* P = S->Canvas();
          if (!L || !P) return;
          const int n = S->NumeroCreation(Col);
          // A cell whose text does not suit its field gets a red background, darker on a selected
          // row so that both states remain visible.
          if (!L->EstValide(n)) P->fillRect(R, S->EstLigneSelectionnee(Rangee) ? QColor(230, 110, 110) : QColor(255, 170, 170));
          S->EcrireTexte(VersQString(L->Cellule(n)), R, Donnees.TableCourante().ChampColonne(n).ADroite ? 1 : 0, 1,
                         true);
        },
        {}, {},
        [this](TKOVAListe* S, const QRect&, int Col, int Ligne, int, int, bool& Continuer) {
          // The edit is handled entirely by EditerCellule, which expects the creation number of
          // the column and a row with the header counted.
          Continuer = false;
          EditerCellule(S->NumeroCreation(Col), Ligne + S->NombreLignesFixes());
        });
    Combos.push_back(AjouterComboColonneNumero(c));
  }
  PlacerCombos();
}

// The combo's item index serves as the field number, so the items have to be added in the order of
// ChampsGenre.
QComboBox* TFicheImportTxt::AjouterComboColonneNumero(int Colonne) {
  auto* C = new QComboBox(PanneauCombos);
  QFont F = C->font();
  F.setPointSize(8);
  C->setFont(F);
  C->setProperty("Tag", Colonne);
  for (const TChampImport& Ch : Donnees.TableCourante().ChampsGenre()) C->addItem(U8(Ch.Titre));
  C->setCurrentIndex(Donnees.TableCourante().Champs[static_cast<size_t>(Colonne)]);
  // Places the combo by creation number: column 3 starts at 300 pixels inside the sliding panel.
  C->setGeometry(LargeurColonneImportTxt * Colonne, 0, LargeurColonneImportTxt, 22);
  // A child created after its parent is on screen stays hidden until shown, which is the case when
  // the columns are rebuilt.
  C->show();
  // The activated signal comes from a user's choice only, so setting the index from code does not
  // lead back here.
  connect(C, &QComboBox::activated, this, [this, C](int) { ComboColonneChange(C); });
  return C;
}

void TFicheImportTxt::ComboColonneChange(QComboBox* Combo) {
  // With no item chosen the index is -1, which would become 255 as a uint8_t; it is raised to
  // field 0 instead.
  ChangerChamp(Combo->property("Tag").toInt(), static_cast<uint8_t>(std::max(0, Combo->currentIndex())));
  Repeindre();
}

// Giving a field to one column may alter a second one, whose number Donnees returns. Both combos
// are set again from the table, and a number outside the combos, such as a negative one, is
// skipped.
void TFicheImportTxt::ChangerChamp(int Colonne, uint8_t Champ) {
  const int Autre = Donnees.ChangerChamp(Colonne, Champ);
  const auto& Champs = Donnees.TableCourante().Champs;
  for (int c : {Colonne, Autre})
    if (c >= 0 && static_cast<size_t>(c) < Combos.size()) {
      const QSignalBlocker B(Combos[static_cast<size_t>(c)]);
      Combos[static_cast<size_t>(c)]->setCurrentIndex(Champs[static_cast<size_t>(c)]);
    }
}

void TFicheImportTxt::AppliquerCorrespondance(uint8_t Champ) {
  Donnees.AppliquerCorrespondance(Champ);
  Repeindre();
}

// The field assigned to the column decides how its cell is edited: typed in place, through a
// dialog, switched, or mapped. The header, an empty row and a column out of range are ignored.
// Dialog edits end in ApresEditionCellule even when cancelled.
void TFicheImportTxt::EditerCellule(int Colonne, int Ligne) {
  auto* L = static_cast<TImportLigne*>(ListeImport->ArticleLigne(Ligne));
  TTableImport& T = Donnees.TableCourante();
  if (!L || Colonne < 0 || Colonne >= T.NombreColonnes()) return;
  // The field is kept by value, because the column's combo may have changed by the time a text
  // edit ends.
  const uint8_t Champ = T.Champs[static_cast<size_t>(Colonne)];
  const TChampImport& Ch = T.ChampColonne(Colonne);
  const std::string& Cellule = L->Cellule(Colonne);
  switch (Ch.Edition) {
    case EI_Texte:
      // The row is found again in its own table once the editor has ended
      // (another kind of data may be shown by then); the column's values
      // are gathered again and the grid repainted whichever way.
      ListeImport->SaisirTexte(
          ListeImport->RectangleCellule({ListeImport->NumeroCreation(Colonne), Ligne}), VersQString(Cellule), false,
          QString(),
          [&T, Colonne, Id = L->Id](const QString& Texte) {
            if (auto* R = static_cast<TImportLigne*>(T.ArticleParId(Id)))
              R->AppliquerTexte(Colonne, DepuisQString(Texte));
          },
          [this, Champ] { ApresEditionCellule(Champ); });
      // The editor is still open at this point; the closing step runs from its end callback, once
      // the text is known.
      return;
    case EI_Entier: {
      int32_t V = 0;
      EstEntierImport(Cellule, &V);
      if (SaisirEntier("Modifiez", "Valeur :", V, "999999999999;1; ", false)) L->AppliquerTexte(Colonne, std::to_string(V));
      break;
    }
    case EI_Date: {
      TJour J = 0;
      // A cell that holds no date opens the picker on the base's first day, or on 0 without a
      // base.
      if (!EstDateImport(Cellule, &J)) J = Donnees.Base ? Donnees.Base->PremierJour() : 0;
      if (SaisirDate("Sélectionnez une date", J)) L->AppliquerTexte(Colonne, DateCourte(J));
      break;
    }
    case EI_Montant: {
      int64_t C = 0;
      // The amount is read in 64 bits but edited in 32. A value outside that range, such as
      // 3000000000 against a maximum of 2147483647, opens the dialog on 0 rather than on a
      // truncated number.
      int32_t V = EstDecimalImport(Cellule, &C) && C >= INT32_MIN && C <= INT32_MAX ? static_cast<int32_t>(C) : 0;
      if (SaisirNombreExtended("Modifiez", V)) L->AppliquerTexte(Colonne, FormaterMontant(V));
      break;
    }
    case EI_Bascule:
      // A valid cell is switched: "Oui" becomes "Non", and any other valid text becomes "Oui". An
      // invalid one has no state to switch, so its value is mapped first and the mapping applied
      // to the field.
      if (L->EstValide(Colonne)) {
        L->AppliquerTexte(Colonne, Cellule == "Oui" ? "Non" : "Oui");
      } else if (TTableCorrespondance* M = Donnees.TableCorrespondanceChamp(Champ)) {
        M->Editer(GC_Presence);
        Donnees.AppliquerCorrespondance(Champ);
      }
      break;
    case EI_Correspondance:
      if (TTableCorrespondance* M = Donnees.TableCorrespondanceChamp(Champ)) {
        // The mapping dialog opens only for a value not recognised yet. The mapping is applied
        // after it, and also for the unit name of a stay whose cell is already valid.
        if (!L->EstValide(Colonne)) M->Editer(Ch.GenreCorrespondance);
        if (!L->EstValide(Colonne) || (Champ == CIS_NomHebergement && T.Genre == GI_Sejour))
          Donnees.AppliquerCorrespondance(Champ);
      }
      break;
  }
  ApresEditionCellule(Champ);
}

void TFicheImportTxt::ApresEditionCellule(uint8_t Champ) {
  // Only the edited column changed: its values to map, when it has some,
  // are gathered again.
  if (Donnees.TableCorrespondanceChamp(Champ)) Donnees.ListerValeursInconnues(Champ);
  Repeindre();
}

void TFicheImportTxt::ActualiserControles() {
  EditSeparateur->setEnabled(RBAutre->isChecked());
  BtnImporter->setEnabled(Donnees.PeutImporter());
}

// Aligns the combos with the scrolled columns. The grid and PanelCombo share a parent, so their x
// positions can be subtracted. With both at 0 and OrigineX at -150, the combo of column 2, placed
// at 200, appears at 50. Without columns the width is kept at 1.
void TFicheImportTxt::PlacerCombos() {
  const int n = static_cast<int>(Combos.size());
  const int x = ListeImport->x() - PanelCombo->x() + ListeImport->OrigineX;
  PanneauCombos->setGeometry(x, 0, std::max(1, n * LargeurColonneImportTxt), 22);
}

void TFicheImportTxt::Repeindre() {
  // Only the text cells are typed in place: the others open a dialog or
  // switch a value, which Tab and Shift+Tab pass over. A column's role
  // follows the field its combo gives it.
  const TTableImport& T = Donnees.TableCourante();
  // While the kind or the separator changes, the table and the grid may differ in their number of
  // columns; the smaller count keeps both indexes in range.
  for (int c = 0; c < std::min(T.NombreColonnes(), ListeImport->NombreColonnes()); ++c)
    MarquerColonneCommande(ListeImport, ListeImport->Colonne(c), T.ChampColonne(c).Edition != EI_Texte);
  ListeImport->Actualiser(false);
  ListeImport->update();
  PlacerCombos();
  ActualiserControles();
}

void TFicheImportTxt::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  // The layout may have moved the grid, so the combos are placed again after the base class has
  // handled the resize.
  PlacerCombos();
}

void TFicheImportTxt::keyPressEvent(QKeyEvent* E) {
  // Esc ends a cell edit first; only then does it close the dialog.
  if (E->key() == Qt::Key_Escape && ListeImport->CelluleEditee.Colonne >= 0) return;
  if (E->key() == Qt::Key_Escape) {
    done(mrAnnuler);
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- the mapping dialog --------------------------------------------------------------------------

TFicheCorrespondanceTable::TFicheCorrespondanceTable(QWidget* AOwner) : QDialog(AOwner) {
  QVBoxLayout* V = CadreDialogue(*this, QStringLiteral("Correspondance des données..."));
  auto* Panneau = new QWidget(this);
  ListeCorrespondance = GrilleSelection(Panneau, OG_Modification);
  ListeCorrespondance->SetNombreLignesFixes(1);
  V->addWidget(Panneau, 1);
  auto* Bas = new QHBoxLayout;
  Bas->addStretch(1);
  BtnFermer = BoutonFenetre(this, QStringLiteral("Fermer"), "COCHE_VERTE", mrOK);
  BtnFermer->SetCancel(true);
  Bas->addWidget(BtnFermer);
  V->addLayout(Bas);
  resize(420, 320);
}

// Rebuilds both columns and records the kind, which ChoisirValeur needs to pick the right list.
// Only the second column can be edited, as the imported value is what the mapping starts from.
void TFicheCorrespondanceTable::SetGenre(TGenreCorrespondance AGenre) {
  Genre = AGenre;
  ListeCorrespondance->SupprimerColonnes();
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int) {
    if (TColonne* Col = S->ColonneVisible(C)) S->EcrireTexte(Col->Titre, R, 2, 1, true);
  };
  const auto Cellule = [](TKOVAListe* S, const QRect& R, int C, int L) {
    const auto* K = static_cast<const TCorrespondance*>(S->ArticleLigne(L + S->NombreLignesFixes()));
    if (!K) return;
    S->EcrireTexte(VersQString(S->NumeroCreation(C) == 0 ? K->ValeurImportee : K->ValeurKOVA), R, 0, 1, true);
  };
  ListeCorrespondance->AjouterColonne(QStringLiteral("Valeur importée"), QString(), 140, 140, 0, Entete, {}, Cellule,
                                      {}, {}, {});
  ListeCorrespondance->AjouterColonne(QStringLiteral("Correspondant KOVA"), QString(), 140, 140, 0, Entete, {}, Cellule,
                                      {}, {},
                                      [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
                                        Continuer = false;
                                        ChoisirValeur(Ligne + ListeCorrespondance->NombreLignesFixes());
                                      });
}

// Passing null detaches the grid; the table is not owned by the dialog.
void TFicheCorrespondanceTable::SetTable(TTableCorrespondance* ATable) {
  Table = ATable;
  ListeCorrespondance->SetTable(ATable);
  ListeCorrespondance->Actualiser(false);
}

// Replaces the program's value for one imported value. The change goes straight into the table, so
// closing the dialog does not undo it; applying it to the imported lines is left to the caller.
void TFicheCorrespondanceTable::ChoisirValeur(int Ligne) {
  auto* K = static_cast<TCorrespondance*>(ListeCorrespondance->ArticleLigne(Ligne));
  if (!K) return;
  // Indexed by TGenreCorrespondance, so the entries must follow the order of that enum. The
  // leading 0 only fills the place in front of the real lists.
  static constexpr uint8_t ListesGenre[] = {0, TFicheSelection::GenrePresence, TFicheSelection::GenreHebergement,
                                            TFicheSelection::GenreCivilite, TFicheSelection::GenreNature,
                                            TFicheSelection::GenreCompte};
  TTableInt Choix(false, nullptr);
  // GC_Aucune is tested before the array is read, so no list is opened for it. A cancelled or
  // empty choice keeps the former value.
  if (Genre == GC_Aucune || !SelectionnerListe(ListesGenre[Genre], Choix) || Choix.Nombre() == 0) return;
  K->ValeurKOVA = ValeurCorrespondance(BaseCourante(), Genre, Choix.Element(0));
  ListeCorrespondance->update();
}

void InstallerEditionCorrespondance() {
  // The mapping table receives its window as a function, which spares it from knowing this dialog.
  // The call is modal, so the table passed by reference stays alive while it is shown.
  TTableCorrespondance::Edition = [](TTableCorrespondance& Table, TGenreCorrespondance Genre) {
    TFicheCorrespondanceTable F(QApplication::activeWindow());
    F.SetGenre(Genre);
    F.SetTable(&Table);
    F.exec();
    // The grid is detached while the table is known to exist, since this dialog has no destructor
    // that does it.
    F.SetTable(nullptr);
  };
}

// --- entry points --------------------------------------------------------------------------------

bool SaisirNombreExtended(const std::string& Caption, int32_t& Valeur) { return SaisirMontant(Caption, Valeur); }

TFicheRefusImport::TFicheRefusImport(const std::string& ATexte, QWidget* AOwner) : QDialog(AOwner), Texte(ATexte) {
  setWindowTitle(U8("Lignes non importées"));
  resize(560, 380);
  auto* V = new QVBoxLayout(this);
  Liste = new QPlainTextEdit(this);
  Liste->setReadOnly(true);
  // The view gets plain line feeds, while Texte keeps its "\r\n" pairs for the saved file.
  Liste->setPlainText(U8(Texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  V->addWidget(Liste, 1);
  auto* H = new QHBoxLayout;
  BtnCopier = new QPushButton(U8("Copier"), this);
  BtnEnregistrer = new QPushButton(U8("Enregistrer..."), this);
  BtnFermer = new QPushButton(U8("Fermer"), this);
  H->addWidget(BtnCopier);
  H->addWidget(BtnEnregistrer);
  H->addStretch(1);
  H->addWidget(BtnFermer);
  V->addLayout(H);
  // Copies the whole text, whatever part of it is selected.
  connect(BtnCopier, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(Liste->toPlainText()); });
  connect(BtnEnregistrer, &QPushButton::clicked, this, [this] {
    const QString Nom = QFileDialog::getSaveFileName(this, QString(), QStringLiteral("lignes-non-importees.txt"),
                                                     QStringLiteral("Texte (*.txt)"));
    // Cancelling the save dialog gives an empty name, and nothing is written.
    if (!Nom.isEmpty()) Enregistrer(Nom.toStdString());
  });
  connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
}

// The file is opened without the text flag, so the bytes and their "\r\n" line ends are written
// unchanged, with one more line end after the last line. An existing file is overwritten. A
// failure to open or write shows a message and returns false.
bool TFicheRefusImport::Enregistrer(const std::string& Chemin) const {
  QFile F(QString::fromStdString(Chemin));
  if (F.open(QIODevice::WriteOnly) && F.write(QByteArray::fromStdString(Texte + "\r\n")) >= 0) return true;
  AfficherErreur("Ecriture du fichier impossible !");
  return false;
}

void MontrerRefusImport(const std::string& Texte) {
  TFicheRefusImport F(Texte, QApplication::activeWindow());
  F.exec();
}

// Runs the whole command on one file. It returns false without a base, when the file cannot be
// loaded, or when the dialog is cancelled. After an import it returns true even if some lines were
// refused.
bool ExecuterImportTxt(const std::string& Chemin) {
  TKOVABase* Base = BaseCourante();
  if (!Base) return false;
  TFicheImportTxt F(Base, QApplication::activeWindow());
  if (!F.ChargerFichier(Chemin)) return false;
  // Said before the dialog opens, so that the user knows about replaced letters while the cells
  // can still be corrected.
  if (F.Donnees.Transcrit)
    AfficherInformation(
        "Des lettres du fichier absentes du jeu de caractères du programme ont été remplacées par les lettres "
        "latines les plus proches (ou par \"?\").");
  F.ActualiserControles();
  if (F.exec() != mrOK || !F.Donnees.PeutImporter()) return false;
  // The dialog is closed but the object still exists, so its data can be imported and the refusals
  // read from it afterwards.
  F.Donnees.Importer();
  // The refused lines in one list, which may be copied or saved.
  if (!F.Donnees.Bilan.Signalees.empty()) MontrerRefusImport(F.Donnees.TexteRefus());
  return true;
}

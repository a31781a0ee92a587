/*
 * Shows the events read from an .ics file in a grid, lets the user correct them, and turns the
 * chosen ones into sales. ImporterFichierCalendrier reads the file into one table, diagnoses and
 * filters it, then opens the dialog in rounds until the user stops or no event is left to show.
 * The dialog keeps no copy of the state in its widgets: handlers write to Donnees or its table,
 * then Repeindre and ActualiserControles bring the grid, boxes and buttons back in line. The list
 * of created sales is shared by the rounds, and the closing steps select those sales for
 * completion.
 */
#include "exchange/FicheImportIcs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/TableInt.h"
#include "model/KOVABase.h"
#include "shell/AlertesAcompte.h"
#include "shell/ElementsListe.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/FicheSelection.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieDate.h"
#include "shell/ServicesEcrans.h"

namespace {

// The grid's columns are created in this order, and the numbers 1 to 5 are also cast to TChampICS
// to read and write an event's fields. Moving a column therefore means keeping those numbers in
// step with the enum.
constexpr int NombreColonnesImportIcs = 8;
const char* const TitresImportIcs[NombreColonnesImportIcs] = {"Présence", "Date",        "Date",   "Nom",
                                                              "Nom",      "Commentaire", "Groupe", "Diagnostic"};
// An empty second line lets the title take the full height of the header cell.
const char* const SousTitresImportIcs[NombreColonnesImportIcs] = {
    "confirmée", "d'arrivée", "de départ", "de l'hôte", "de l'hébergement", "", "", ""};
// The widths add up to 1000 pixels, which the constructor counts on when it fixes the dialog's
// width.
constexpr int LargeursImportIcs[NombreColonnesImportIcs] = {80, 70, 70, 120, 120, 250, 60, 230};

// The diagnostic's light: green for an event that may be imported, orange
// for a conflict with another event, red otherwise.
QPixmap LumiereImportIcs(uint8_t Code) {
  QPixmap P(16, 16);
  // A new pixmap's content is undefined, so it is cleared before the disc is drawn; the corners
  // then let the row's own colour through.
  P.fill(Qt::transparent);
  QPainter G(&P);
  G.setRenderHint(QPainter::Antialiasing);
  const QColor C = Code == DICS_Aucun       ? QColor(40, 190, 60)
                   : Code == DICS_EnConflit ? QColor(245, 150, 20)
                                            : QColor(220, 40, 40);
  // The gradient's centre (6, 5) lies up and left of the disc's centre (8, 8), which gives the
  // light its highlight.
  QRadialGradient D(6, 5, 8);
  D.setColorAt(0, C.lighter(170));
  D.setColorAt(1, C);
  G.setPen(QPen(C.darker(150), 1));
  G.setBrush(D);
  G.drawEllipse(QRectF(2.5, 2.5, 11, 11));
  return P;
}

}  // namespace

TFicheImportICS::TFicheImportICS(TTableImportICS& Table, TTableInt& VentesCreees, QWidget* AOwner)
    : QDialog(AOwner), Donnees(Table, VentesCreees) {
  QVBoxLayout* V = CadreDialogueTable(*this, U8("Import des données"));

  GroupeImporter = Groupe(this, U8(" Importer les séjours : "));
  auto* VI = new QVBoxLayout(GroupeImporter);
  VI->setSpacing(4);
  auto* H1 = new QHBoxLayout;
  LabelDates = new QLabel(GroupeImporter);
  BtnModifier = Bouton(GroupeImporter, QStringLiteral("Modifier les dates..."));
  BtnModifier->setFixedSize(150, 22);
  H1->addWidget(LabelDates);
  H1->addSpacing(8);
  H1->addWidget(BtnModifier);
  H1->addStretch(1);
  VI->addLayout(H1);
  auto* H2 = new QHBoxLayout;
  LabelConfirme = new QLabel(U8("- dont la présence est : "), GroupeImporter);
  CBConfirme = new QCheckBox(U8("est confirmée"), GroupeImporter);
  CBNonConfirme = new QCheckBox(U8("est non confirmée"), GroupeImporter);
  H2->addWidget(LabelConfirme);
  H2->addWidget(CBConfirme);
  H2->addSpacing(12);
  H2->addWidget(CBNonConfirme);
  H2->addStretch(1);
  VI->addLayout(H2);
  V->addWidget(GroupeImporter);

  GroupeVisualisation = Groupe(this, U8("Visualisation des données : "));
  auto* VV = new QVBoxLayout(GroupeVisualisation);
  ListeImport = new TKOVAListe(GroupeVisualisation);
  ListeImport->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeImport->Options = OG_Modification;
  ListeImport->SetNombreLignesFixes(1);
  ListeImport->SetHauteurLigneDefaut(20);
  // The header is twice the height of a data row, so that a title and its second line get 20
  // pixels each.
  ListeImport->SetHauteurLigne(0, 40);
  VV->addWidget(ListeImport, 1);
  auto* HB = new QHBoxLayout;
  LabelImporter = new QLabel(QStringLiteral("Importer : "), GroupeVisualisation);
  ImageNonValide = new QLabel(GroupeVisualisation);
  ImageNonValide->setPixmap(LumiereImportIcs(DICS_EnConflit));
  LabelNonValide = new QLabel(QStringLiteral("Import en conflit"), GroupeVisualisation);
  RBTout = new QRadioButton(QStringLiteral("tout"), GroupeVisualisation);
  RBSelection = new QRadioButton(U8("la sélection"), GroupeVisualisation);
  RBTout->setChecked(true);
  auto* Mode = new QButtonGroup(this);
  Mode->addButton(RBTout);
  Mode->addButton(RBSelection);
  HB->addWidget(LabelImporter);
  HB->addWidget(ImageNonValide);
  HB->addWidget(LabelNonValide);
  HB->addSpacing(24);
  HB->addWidget(RBTout);
  HB->addWidget(RBSelection);
  HB->addStretch(1);
  VV->addLayout(HB);
  V->addWidget(GroupeVisualisation, 1);

  const TBoutonsValidation Boutons = BoutonsDialogue(*this, V, QStringLiteral("Importer"));
  BtnImporter = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;

  // Both drawing callbacks receive the column as displayed; NumeroCreation turns it into the
  // creation number that indexes the title arrays.
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int) {
    const int n = S->NumeroCreation(C);
    if (n < 0 || n >= NombreColonnesImportIcs) return;
    if (!*SousTitresImportIcs[n]) {
      S->EcrireTexte(U8(TitresImportIcs[n]), R, 2, 1, true);
      return;
    }
    // The lower half takes what the division leaves over: a height of 41 gives 20 above and 21
    // below, with no gap.
    const int Moitie = R.height() / 2;
    S->EcrireTexte(U8(TitresImportIcs[n]), QRect(R.left(), R.top(), R.width(), Moitie), 2, 1, true);
    S->EcrireTexte(U8(SousTitresImportIcs[n]), QRect(R.left(), R.top() + Moitie, R.width(), R.height() - Moitie), 2, 1,
                   true);
  };
  const auto Cellule = [](TKOVAListe* S, const QRect& R, int C, int Ligne) {
    // The callback counts data rows from 0 while ArticleLigne counts the fixed rows too: with one
    // header row, data row 0 is list row 1.
    const auto* E = static_cast<const TImportICS*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
    if (!E) return;
    const int n = S->NumeroCreation(C);
    switch (n) {
      case 0:
        // Any status other than CONFIRMED, an empty one included, gets the red cross.
        if (E->Texte(CICS_Statut) == "CONFIRMED")
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
        else
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
        break;
      case 1:
      case 2: S->EcrireTexte(VersQString(E->Texte(static_cast<TChampICS>(n))), R, 2, 1, true); break;
      case 3:
      case 4:
      case 5: S->EcrireTexte(VersQString(E->Texte(static_cast<TChampICS>(n))), R, 0, 1, true); break;
      case 6:
        // A group number of 0 or less leaves the cell blank.
        if (E->Groupe > 0) S->EcrireTexte(QString::number(E->Groupe), R, 1, 1, true);
        break;
      case 7: {
        // The light takes 18 pixels from an offset of 2, and the text starts at 22, so the two do
        // not overlap.
        S->DessinerImage(LumiereImportIcs(E->Diagnostic), QRect(R.left() + 2, R.top(), 18, R.height()), false);
        S->EcrireTexte(U8(E->TexteDiagnostic()), R.adjusted(22, 0, 0, 0), 0, 1, true);
        break;
      }
      default: break;
    }
  };
  // EditerCellule carries out the whole edit, hence Continuer set to false. The row is converted
  // to the list's count, header included, as EditerCellule expects.
  const auto Edition = [this](TKOVAListe* S, const QRect&, int C, int Ligne, int, int, bool& Continuer) {
    Continuer = false;
    EditerCellule(S->NumeroCreation(C), Ligne + S->NombreLignesFixes());
  };
  ListeImport->SupprimerColonnes();
  for (int c = 0; c < NombreColonnesImportIcs; ++c) {
    // Only columns 1 to 5 receive the edit callback; the presence, the group and the diagnostic
    // cannot be edited.
    TColonne* Colonne = ListeImport->AjouterColonne(
        U8(TitresImportIcs[c]), U8(SousTitresImportIcs[c]), LargeursImportIcs[c], LargeursImportIcs[c], 0, Entete, {},
        Cellule, {}, {}, c >= 1 && c <= 5 ? TEditionColonne(Edition) : TEditionColonne());
    // The dates and the unit are chosen in a dialog: Tab from the name or
    // the comment passes over them.
    if (c == CICS_Arrivee || c == CICS_Depart || c == CICS_NomHebergement) MarquerColonneCommande(ListeImport, Colonne);
  }
  // Wide enough for every column, the diagnostic last, with the margins,
  // the frames and the vertical scroll bar: still within a screen 1366
  // pixels wide.
  setFixedWidth(std::max(width(), ListeImport->LargeurTotale() + 64));

  SurClicBouton(BtnModifier, [this] { ModifierDates(); });
  // The handler flips the table's flag instead of reading the box; Repeindre then sets the box
  // from the flag. The filter has to run before the repaint, or the grid would still show the
  // former choice.
  connect(CBConfirme, &QCheckBox::clicked, this, [this] {
    Donnees.Table.SetAvecConfirme(!Donnees.Table.AvecConfirme);
    Donnees.Table.AppliquerFiltre();
    Repeindre();
  });
  connect(CBNonConfirme, &QCheckBox::clicked, this, [this] {
    Donnees.Table.SetAvecNonConfirme(!Donnees.Table.AvecNonConfirme);
    Donnees.Table.AppliquerFiltre();
    Repeindre();
  });
  // Listening to one button of the pair is enough, since choosing the other unchecks it and fires
  // this signal too.
  connect(RBTout, &QRadioButton::toggled, this, [this] {
    Donnees.ToutImporter = RBTout->isChecked();
    ActualiserControles();
  });
  ListeImport->SurSelection = [this](TKOVAListe*) { ActualiserControles(); };
  ListeImport->SetTable(&Donnees.Table);
  ActualiserControles();
}

// The grid is a child widget, deleted by the base class after this class's members are gone.
// Detaching the table first keeps it from holding on to data through that time.
TFicheImportICS::~TFicheImportICS() { ListeImport->SetTable(nullptr); }

// Copies the state of Donnees to the widgets, never the other way round. Without a base the period
// label keeps its former text.
void TFicheImportICS::ActualiserControles() {
  if (const TKOVABase* B = Donnees.Table.Base)
    LabelDates->setText(U8("- dont la date de début est comprise entre le " + DateCourte(B->DebutPeriode) + " et le " +
                           DateCourte(B->FinPeriode)));
  {
    // Setting the radio buttons emits toggled, whose handler calls this method again; the blockers
    // prevent that re-entry.
    const QSignalBlocker B1(RBTout), B2(RBSelection), B3(CBConfirme), B4(CBNonConfirme);
    RBTout->setChecked(Donnees.ToutImporter);
    // In an exclusive group Qt refuses to uncheck the checked button, so when the selection is to
    // be imported it is this call that makes the switch, not the one above.
    RBSelection->setChecked(!Donnees.ToutImporter);
    CBConfirme->setChecked(Donnees.Table.AvecConfirme);
    CBNonConfirme->setChecked(Donnees.Table.AvecNonConfirme);
  }
  BtnImporter->setEnabled(Donnees.PeutImporter());
}

void TFicheImportICS::Repeindre() {
  ListeImport->Actualiser(false);
  ListeImport->update();
  ActualiserControles();
}

// When the period dialog returns false, the filter and the grid are left as they are.
void TFicheImportICS::ModifierDates() {
  if (!SaisirDatesAffichage()) return;
  Donnees.Table.AppliquerFiltre();
  Repeindre();
}

// Colonne is a creation number and Ligne a list row with the header counted. A row without an
// event, or a table without a base, ends the edit at once. Dates and units are diagnosed again
// over the whole table, because a change may create or lift a conflict with another event; a name
// or a comment concerns its own event only.
void TFicheImportICS::EditerCellule(int Colonne, int Ligne) {
  auto* E = static_cast<TImportICS*>(ListeImport->ArticleLigne(Ligne));
  TKOVABase* Base = Donnees.Table.Base;
  if (!E || !Base) return;
  switch (Colonne) {
    case CICS_Arrivee:
    case CICS_Depart: {
      TJour J = Colonne == CICS_Arrivee ? E->JourArrivee : E->JourDepart;
      // A day of 0 means that no date is set; the picker then opens on the base's first day.
      if (J == 0) J = Base->PremierJour();
      if (!SaisirDate("Sélectionnez une date", J)) return;
      E->FixerChamp(static_cast<uint8_t>(Colonne), DateCourte(J));
      Donnees.Table.Diagnostiquer();
      // The filter is applied again to this event alone, as its new date may place it inside or
      // outside the period.
      E->AppliquerFiltre();
      break;
    }
    case CICS_NomHote:
    case CICS_Commentaire:
      // The event is found again once the editor has ended.
      ListeImport->SaisirTexte(ListeImport->RectangleCellule({ListeImport->NumeroCreation(Colonne), Ligne}),
                               VersQString(E->Texte(static_cast<TChampICS>(Colonne))), false, QString(),
                               [this, Colonne, Ligne](const QString& Texte) {
                                 // The row may no longer hold an event by then, in which case the
                                 // typed text is dropped.
                                 auto* Evenement = static_cast<TImportICS*>(ListeImport->ArticleLigne(Ligne));
                                 if (!Evenement) return;
                                 Evenement->FixerChamp(static_cast<uint8_t>(Colonne), DepuisQString(Texte));
                                 Evenement->Diagnostiquer();
                                 Repeindre();
                               });
      // The editor is still open here, so the repaint is left to the callback above instead of the
      // common one below.
      return;
    case CICS_NomHebergement:
      // A valid unit is replaced for this event alone. An unknown one goes through the mapping of
      // imported values to units, which is then applied through Donnees and not just to this row.
      if (E->EstValide(CICS_NomHebergement)) {
        TTableInt Choix(false, nullptr);
        // A cancelled or empty choice changes nothing; of several units only the first would be
        // used.
        if (!SelectionnerListe(TFicheSelection::GenreHebergement, Choix) || Choix.Nombre() == 0) return;
        E->FixerChamp(CICS_NomHebergement, ValeurCorrespondance(Base, GC_Hebergement, Choix.Element(0)));
      } else {
        Donnees.Correspondances.Editer(GC_Hebergement);
        Donnees.AppliquerCorrespondances();
      }
      Donnees.Table.Diagnostiquer();
      break;
    default: return;
  }
  Repeindre();
}

void TFicheImportICS::keyPressEvent(QKeyEvent* E) {
  // Esc ends a cell edit first; only then does it close the dialog.
  if (E->key() == Qt::Key_Escape && ListeImport->CelluleEditee.Colonne >= 0) return;
  if (E->key() == Qt::Key_Escape) {
    // The result differs from mrOK, so the caller imports nothing.
    done(mrAnnuler);
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- entry points ------------------------------------------------------------------------------------

bool ExecuterImportICS(const std::string& Chemin, TTableImportICS& Table, int& NombreImportes, int& NombreCandidats,
                       bool& Tout, TTableInt& VentesCreees) {
  // Runs one round of the dialog. Grouping and mappings are prepared before the grid is first
  // refreshed, and the import itself runs after the dialog has closed, while its data still exist.
  // On cancel the two counts are left untouched.
  TFicheImportICS F(Table, VentesCreees, QApplication::activeWindow());
  F.setWindowTitle(QFileInfo(QString::fromStdString(Chemin)).fileName());
  F.Donnees.ToutImporter = Tout;
  // Among guests of the same name, the main window asks which one is meant.
  F.Donnees.ConfirmerHoteExistant = [](const std::string& Nom) -> THote* {
    TFicheMere* M = TFicheMere::Instance();
    // Without a main window nobody can be asked, and the answer is no existing guest.
    return M ? M->ConfirmerHoteExistant({}, Nom, "", "", "") : nullptr;
  };
  F.Grouper();
  F.PreparerCorrespondances();
  F.Repeindre();
  if (F.exec() != mrOK) return false;
  F.Importer();
  NombreImportes = F.Donnees.NombreImportes;
  NombreCandidats = F.Donnees.NombreCandidats;
  return true;
}

bool ImporterFichierCalendrier(const std::string& Chemin) {
  TKOVABase* Base = BaseCourante();
  if (!Base) return false;
  // The table and the list of sales live outside the loop: a new round continues with the same
  // events, and the sales of earlier rounds are kept even if a later one is cancelled.
  TTableImportICS Table(Base);
  TTableInt VentesCreees(false, nullptr);
  if (!LireFichierICS(Table, Chemin)) return false;
  Table.Diagnostiquer();
  Table.AppliquerFiltre();
  for (;;) {
    bool Tout = true;
    int Importes = 0, Candidats = 0;
    if (!ExecuterImportICS(Chemin, Table, Importes, Candidats, Tout, VentesCreees)) break;
    // With nothing visible and nothing selected there is no reason to offer another round.
    if (Table.NombreVisibles == 0 && Table.NombreSelectionnes() == 0) break;
    // The message gives this round's figures, such as "3/5" for three sales made out of five
    // candidates.
    if (!DemanderConfirmation(std::to_string(Importes) + "/" + std::to_string(Candidats) +
                              " réservations ont été importées.\r\nVoulez vous continuer l'importation ?"))
      break;
  }
  // The result depends on sales made, not on how the last dialog closed: importing and then
  // cancelling the next round still goes on to the steps below.
  if (VentesCreees.Nombre() == 0) return false;
  AfficherInformation(std::to_string(VentesCreees.Nombre()) + " réservations ont été importées.");
  // The new sales must be selected first, because both the editing service and the move of the
  // planning below work on the selection.
  SelectionnerVentes(*Base, VentesCreees.Valeurs);
  AfficherInformation(
      "Les réservations importées sont toutes sélectionnées.\r\nVous allez maintenant pouvoir les "
      "compléter.");
  // The service may not be installed, so the function is tested before the call.
  if (const auto& Modifier = ServicesEcrans().ModifierSelectionVente) Modifier();
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
  return true;
}

bool ImporterCalendrier() {
  // Checked before the file dialog, so that the user is not asked for a file that could not be
  // imported.
  if (!BaseCourante()) return false;
  QFileDialog D(QApplication::activeWindow(), QString(), QString(), QStringLiteral("Fichiers calendar  (*.ics *.ICS)"));
  D.setAcceptMode(QFileDialog::AcceptOpen);
  D.setFileMode(QFileDialog::ExistingFile);
  D.setDefaultSuffix(QStringLiteral("ICS"));
  if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty()) return false;
  return ImporterFichierCalendrier(D.selectedFiles().first().toStdString());
}

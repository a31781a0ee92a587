/*
 * Lets the user choose which stays go to an .ics calendar file, previews them, and edits the
 * models that decide which properties are exported. The export dialog is a thin layer over
 * Donnees: its widgets write the dates, flags, sort column and model choice there or in the base,
 * then either refill the rows or only repaint them. The preview draws every property and turns
 * grey what the current choices leave out. Writing starts after the dialog has closed with mrOK,
 * from the same object and therefore the same Donnees. The model editor works directly on the
 * model it is given, so names and switches take effect before it closes.
 */
#include "exchange/FicheExportIcs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "model/ModeleExportICS.h"
#include "model/NomPris.h"
#include "model/Sejour.h"
#include "shell/ElementsListe.h"
#include "shell/FicheAffichage.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/OutilsEcran.h"
#include "shell/SaisieDate.h"

namespace {

// The preview's columns: caption over the property.
constexpr int NombreColonnesExportIcs = 10;
// UTF-8 captions, indexed by a column's creation number like the two arrays below; the three must
// keep the same order as the cases of the cell callback in CreerColonnes. Entry 0 is empty because
// that header shows an image.
const char* const TitresExportIcs[NombreColonnesExportIcs] = {
    "",         "Arrivée",       "Départ",     "Commentaire", "Hébergements", "n° mise à jour", "Titre évènement",
    "Confirmé", "Disponibilité", "Identifiant"};
const char* const ProprietesExportIcs[NombreColonnesExportIcs] = {
    "", "DTSTART", "DTEND", "DESCRIPTION", "LOCATION", "SEQUENCE", "SUMMARY", "STATUS", "TRANSP", "UID"};
constexpr int LargeursExportIcs[NombreColonnesExportIcs] = {20, 70, 70, 358, 100, 100, 200, 70, 70, 70};

// Ligne counts from the first data row, while ArticleLigne counts the header rows too: with two of
// them, data row 0 is list row 2.
const TAffSejourICS* LigneExportIcs(TKOVAListe* S, int Ligne) {
  return static_cast<const TAffSejourICS*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
}

// A text of a property: plain when it is exported, silver and italic when
// it is not.
void EcrireProprieteExportIcs(TKOVAListe* S, const QString& Texte, const QRect& R, int Alignement, bool Exporte) {
  // Font and pen are saved and restored around the text, so that the grey italic of one cell does
  // not run into the next one drawn with the same painter.
  QPainter* P = S->Canvas();
  if (!P) return;
  P->save();
  if (!Exporte) {
    QFont F = P->font();
    F.setItalic(true);
    P->setFont(F);
    P->setPen(QColor(192, 192, 192));
  }
  S->EcrireTexte(Texte, R, Alignement, 1, true);
  P->restore();
}

// The nine rows of the model editor: property, meaning, example.
struct TChampModeleExportIcs {
  const char* Nom;
  const char* Signification;
  const char* Exemple;  // empty: a date
};
// The order matters: a row's index plus 1 is the option number given to the model, so LOCATION at
// index 3 is option 4. The two dates come first because the code treats the rows below 2 as fixed.
// The number 9 is repeated in the editor's row tests and in its list size.
constexpr TChampModeleExportIcs ChampsModeleExportIcs[9] = {
    {"DTSTART", "date d'arrivée", ""},
    {"DTEND", "date de départ", ""},
    {"DESCRIPTION", "commentaire", "2 adultes, 2 enfants"},
    {"LOCATION", "nom hébergement", "chambre 1"},
    {"SEQUENCE", "n° de la mise à jour", "1"},
    {"SUMMARY", "titre de l'évènement", "Mme et M.Exemple"},
    {"STATUS", "réservation confirmée", "VRAI ou FAUX"},
    {"TRANSP", "disponibilité de la ressource", "VRAI ou FAUX"},
    {"UID", "identifiant du séjour", "000416"},
};

}  // namespace

// --- the export dialog -------------------------------------------------------------------------------

TFicheExportIcs::TFicheExportIcs(TKOVABase* Base, QWidget* AOwner) : QDialog(AOwner), Donnees(Base) {
  // The widgets come first, then the columns and initial states, then the connections.
  // RemplirCombo and Remplir run last because they write to the combo, the label, the boxes, the
  // list and the export button.
  QVBoxLayout* V = CadreDialogueTable(*this, U8("Export vers un fichier calendrier (.ics)"));

  GroupeOptions = Groupe(this, QStringLiteral(" Options : "));
  auto* VO = new QVBoxLayout(GroupeOptions);
  VO->setSpacing(4);
  auto* H1 = new QHBoxLayout;
  LabelDates = new QLabel(GroupeOptions);
  BtnModifier = Bouton(GroupeOptions, QStringLiteral("Modifier les dates..."));
  BtnModifier->setFixedSize(150, 22);
  H1->addWidget(LabelDates);
  H1->addSpacing(8);
  H1->addWidget(BtnModifier);
  H1->addStretch(1);
  VO->addLayout(H1);
  auto* H2 = new QHBoxLayout;
  LabelConfirme = new QLabel(U8(" Exporter les séjours dont la présence est : "), GroupeOptions);
  CBConfirme = new QCheckBox(U8("confirmée"), GroupeOptions);
  CBNonConfirme = new QCheckBox(U8("non confirmée"), GroupeOptions);
  H2->addWidget(LabelConfirme);
  H2->addWidget(CBConfirme);
  H2->addSpacing(12);
  H2->addWidget(CBNonConfirme);
  H2->addStretch(1);
  VO->addLayout(H2);
  CBNomHote = new QCheckBox(U8("Exporter le nom de l'hôte dans 'SUMMARY' (titre de l'événement)"), GroupeOptions);
  CBAvecChambre =
      new QCheckBox(U8("Exporter le nom de l'hébergement dans 'SUMMARY' (titre de l'événement)"), GroupeOptions);
  VO->addWidget(CBNomHote);
  VO->addWidget(CBAvecChambre);
  auto* H3 = new QHBoxLayout;
  LabelSelection = new QLabel(U8("Appliquer un modèle d'exportation : "), GroupeOptions);
  ComboModele = new QComboBox(GroupeOptions);
  ComboModele->setMinimumWidth(260);
  BtnModele = Bouton(GroupeOptions, QStringLiteral("..."), U8("Gérer la liste..."));
  BtnModele->setFixedSize(26, 22);
  H3->addWidget(LabelSelection);
  H3->addWidget(ComboModele);
  H3->addWidget(BtnModele);
  H3->addStretch(1);
  VO->addLayout(H3);
  V->addWidget(GroupeOptions);

  GroupeVisualisation = Groupe(this, U8("Visualisation des données : "));
  auto* VV = new QVBoxLayout(GroupeVisualisation);
  ListeSejour = new TKOVAListe(GroupeVisualisation);
  ListeSejour->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeSejour->AvecTri = true;
  // Two header rows: the caption, and the calendar property under it.
  ListeSejour->SetNombreLignesFixes(2);
  ListeSejour->SetHauteurLigneDefaut(20);
  ListeSejour->SetScrollBarStyle(sbsBoth);
  VV->addWidget(ListeSejour, 1);
  auto* HB = new QHBoxLayout;
  LabelExporter = new QLabel(QStringLiteral("Exporter : "), GroupeVisualisation);
  RBTout = new QRadioButton(QStringLiteral("tout"), GroupeVisualisation);
  RBSelection = new QRadioButton(U8("la sélection"), GroupeVisualisation);
  // Checked before its toggled signal is connected, so this does not reach ActualiserControles,
  // which needs BtnExporter, not created yet at this point.
  RBTout->setChecked(true);
  auto* Mode = new QButtonGroup(this);
  Mode->addButton(RBTout);
  Mode->addButton(RBSelection);
  HB->addWidget(LabelExporter);
  HB->addWidget(RBTout);
  HB->addWidget(RBSelection);
  HB->addStretch(1);
  VV->addLayout(HB);
  V->addWidget(GroupeVisualisation, 1);

  const TBoutonsValidation Boutons = BoutonsDialogue(*this, V, QStringLiteral("Exporter"));
  BtnExporter = Boutons.Valider;
  BtnAnnuler = Boutons.Annuler;

  CreerColonnes();
  {
    const QSignalBlocker B1(CBNomHote), B2(CBAvecChambre);
    // Here the state goes from Donnees to the boxes; after this the toggled handlers carry it the
    // other way.
    CBNomHote->setChecked(Donnees.Lignes.AvecNomHote);
    CBAvecChambre->setChecked(Donnees.Lignes.AvecNomHebergement);
  }
  SurClicBouton(BtnModifier, [this] { ModifierDates(); });
  SurClicBouton(BtnModele, [this] { GererModeles(); });
  // The stored flag is flipped through its setter and the box is not read. Remplir then sets both
  // boxes from the flags, so they show what the table holds. The signal is clicked because
  // setChecked does not emit it, which keeps that update from coming back here.
  connect(CBConfirme, &QCheckBox::clicked, this, [this] {
    Donnees.Lignes.SetAvecConfirme(!Donnees.Lignes.AvecConfirme);
    Remplir();
  });
  connect(CBNonConfirme, &QCheckBox::clicked, this, [this] {
    Donnees.Lignes.SetAvecNonConfirme(!Donnees.Lignes.AvecNonConfirme);
    Remplir();
  });
  // The flag changes how the names are drawn, not which rows are listed, so a repaint is enough
  // and the rows are not filled again.
  connect(CBNomHote, &QCheckBox::toggled, this, [this](bool C) {
    Donnees.Lignes.AvecNomHote = C;
    ListeSejour->update();
  });
  connect(CBAvecChambre, &QCheckBox::toggled, this, [this](bool C) {
    Donnees.Lignes.AvecNomHebergement = C;
    ListeSejour->update();
  });
  // activated is emitted for a choice by the user only, so the setCurrentIndex of RemplirCombo
  // does not change the selected model.
  connect(ComboModele, &QComboBox::activated, this, [this](int I) { ComboModeleChange(I); });
  // One connection serves both buttons: they exclude each other, so choosing "la sélection"
  // unchecks this one and sends toggled as well.
  connect(RBTout, &QRadioButton::toggled, this, [this] {
    Donnees.ToutExporter = RBTout->isChecked();
    ActualiserControles();
  });
  ListeSejour->SurSelection = [this](TKOVAListe*) { ActualiserControles(); };
  ListeSejour->SurTriChange = [this](TKOVAListe*, int Colonne) { ListeSejourSurTriChange(Colonne); };
  ListeSejour->SurMouseMove = [this](TKOVAListe* S, Qt::KeyboardModifiers, int, int, int X, int Y) {
    const TCellule C = S->CelluleEnPosition(X, Y);
    // The tooltip belongs to the last column created (UID), found by creation number and not by
    // visible position. C.Ligne already counts the header rows, so it goes to ArticleLigne without
    // the offset of LigneExportIcs.
    const auto* L = C.Ligne >= S->NombreLignesFixes() && S->NumeroCreation(C.Colonne) == NombreColonnesExportIcs - 1
                        ? static_cast<const TAffSejourICS*>(S->ArticleLigne(C.Ligne))
                        : nullptr;
    // An empty text is set everywhere else, otherwise the last comment shown would stay on the
    // other cells.
    S->setToolTip(L && !L->Description.empty() ? VersQString(L->Description) : QString());
  };
  RemplirCombo();
  Remplir();
}

// The list is a child widget, deleted by the base class after the members, Donnees among them. It
// must let go of Donnees.Lignes while that table still exists.
TFicheExportIcs::~TFicheExportIcs() { ListeSejour->SetTable(nullptr); }

// The ten columns share one header callback and one cell callback, which tell the columns apart by
// NumeroCreation.
void TFicheExportIcs::CreerColonnes() {
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int L) {
    const int n = S->NumeroCreation(C);
    if (n == 0) {
      // The palette over both header rows.
      QPainter* P = S->Canvas();
      if (!P) return;
      // Called once per header row, each time for the whole image: the zone covers both rows and
      // the clip keeps the part in R. With rows 20 pixels high from 0, the second call has R.top()
      // at 20, so Haut is 0 and the zone is 40 high, as in the first call.
      const int Haut = L == 0 ? R.top() : R.top() - S->HauteurLigne(0);
      const QRect Zone(R.left(), Haut, R.width(), S->HauteurLigne(0) + S->HauteurLigne(1));
      P->save();
      P->setClipRect(R, Qt::IntersectClip);
      S->DessinerImage(GlypheAffichage(&TFicheAffichage::GlyphPalette, "PALETTE"), Zone, false);
      P->restore();
      return;
    }
    DessinerEnteteDeuxLignes(S, R, n, L, TitresExportIcs, ProprietesExportIcs, NombreColonnesExportIcs);
  };
  // Ligne counts from the first data row. The callback reads the flags and the model at each
  // paint, which is why the handlers only need update() after changing them.
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int Ligne) {
    const TAffSejourICS* A = LigneExportIcs(S, Ligne);
    QPainter* P = S->Canvas();
    if (!A || !P) return;
    switch (S->NumeroCreation(C)) {
      case 0: P->fillRect(R.adjusted(1, 1, -1, -1), VersQColor(A->Couleur)); break;
      case 1: EcrireProprieteExportIcs(S, VersQString(A->TexteArrivee), R, 2, true); break;
      case 2: EcrireProprieteExportIcs(S, VersQString(A->TexteDepart), R, 2, true); break;
      case 3: EcrireProprieteExportIcs(S, VersQString(A->Description), R, 0, AvecPropriete(PICS_DESCRIPTION)); break;
      case 4: EcrireProprieteExportIcs(S, VersQString(A->NomHebergement), R, 0, AvecPropriete(PICS_LOCATION)); break;
      case 5: EcrireProprieteExportIcs(S, QStringLiteral("1"), R, 2, AvecPropriete(PICS_SEQUENCE)); break;
      case 6: {
        // The title is made of two names, each plain only when SUMMARY is exported and its own box
        // is checked; without SUMMARY both are grey.
        const bool Resume = AvecPropriete(PICS_SUMMARY);
        const QString Hote = VersQString(A->NomHote);
        EcrireProprieteExportIcs(S, Hote, R, 0, Resume && Donnees.Lignes.AvecNomHote);
        // The lodging's name starts 2 pixels after the guest's: a name 60 pixels wide puts it at
        // 62. Only the left edge moves, so the text still ends within the cell.
        const int Decalage = QFontMetrics(P->font()).horizontalAdvance(Hote) + 2;
        EcrireProprieteExportIcs(S, VersQString(A->NomHebergement), R.adjusted(Decalage, 0, 0, 0), 0,
                                 Resume && Donnees.Lignes.AvecNomHebergement);
        break;
      }
      case 7:
        // The shape tells whether the stay is confirmed, the colour whether the property is
        // exported: a grey cross is an unconfirmed stay whose STATUS is left out.
        if (AvecPropriete(PICS_STATUS))
          DessinerGlyphe(S, R, A->Confirme ? &TFicheAffichage::GlyphCocheVerte : &TFicheAffichage::GlyphCroixRouge,
                         A->Confirme ? "COCHE_VERTE" : "CROIX_ROUGE");
        else
          DessinerGlyphe(S, R, A->Confirme ? &TFicheAffichage::GlyphCocheGrise : &TFicheAffichage::GlyphCroixGrise,
                         A->Confirme ? "COCHE_GRISE" : "CROIX_GRISE");
        break;
      case 8:
        // The tick is the same for every stay; only its colour depends on the model.
        if (AvecPropriete(PICS_TRANSP))
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
        else
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheGrise, "COCHE_GRISE");
        break;
      case 9: EcrireProprieteExportIcs(S, QString::number(A->IdSejour), R, 1, AvecPropriete(PICS_UID)); break;
      default: break;
    }
  };
  ListeSejour->SupprimerColonnes();
  // The loop order gives the creation numbers 0 to 9 that the callbacks and the tooltip test.
  for (int c = 0; c < NombreColonnesExportIcs; ++c)
    ListeSejour->AjouterColonne(U8(TitresExportIcs[c]), U8(ProprietesExportIcs[c]), LargeursExportIcs[c],
                                LargeursExportIcs[c], 0, Entete, {}, Cellule, {}, {}, {});
  // Shows as sorted the column that the rows' table already holds as its sort column.
  ListeSejour->ColonneTri = Donnees.Lignes.ColonneTri;
  if (TColonne* C = ListeSejour->Colonne(Donnees.Lignes.ColonneTri)) C->EstColonneTri = 1;
}

void TFicheExportIcs::RemplirCombo() {
  const QSignalBlocker B(ComboModele);
  ComboModele->clear();
  TKOVABase* Base = Donnees.Base;
  // Without a base or a model table the combo stays empty.
  if (!Base || !Base->TableModeleExportICS) return;
  TListeCombo L;
  Base->TableModeleExportICS->RemplirCombo(L);
  for (const std::string& T : L.Elements) ComboModele->addItem(VersQString(T));
  // Item 0 means no model, so the model at sorted position i is item i + 1: position 2 is item 3.
  // ComboModeleChange does the reverse, and the two must stay in step.
  int Index = 0;
  if (const TModeleExportICS* M = Base->TableModeleExportICS->GetModeleSelectionne(0))
    for (int i = 0; i < Base->TableModeleExportICS->Nombre(); ++i)
      if (Base->TableModeleExportICS->GetModeleTrie(i) == M) Index = i + 1;
  ComboModele->setCurrentIndex(Index);
}

void TFicheExportIcs::Remplir() {
  // The selection is emptied before the rows are filled again, so that none of it carries over to
  // the new rows.
  ListeSejour->ViderSelection();
  Donnees.Lignes.Remplir();
  Actualiser();
}

void TFicheExportIcs::Actualiser() {
  TKOVABase* Base = Donnees.Base;
  // The period is the base's own, read again at each call, so the sentence follows the dates used
  // elsewhere in the program.
  if (Base)
    LabelDates->setText(U8(" Exporter les séjours dont la date d'arrivée est comprise entre le " +
                           DateCourte(Base->DebutPeriode) + " et le " + DateCourte(Base->FinPeriode)));
  {
    // The boxes are set from the table's flags, not from the click that led here.
    const QSignalBlocker B1(CBConfirme), B2(CBNonConfirme);
    CBConfirme->setChecked(Donnees.Lignes.AvecConfirme);
    CBNonConfirme->setChecked(Donnees.Lignes.AvecNonConfirme);
  }
  ListeSejour->SetTable(&Donnees.Lignes);
  ActualiserControles();
}

// Called after a fill, a selection change and a switch between "tout" and "la sélection", the
// events here that can change the answer of PeutExporter.
void TFicheExportIcs::ActualiserControles() { BtnExporter->setEnabled(Donnees.PeutExporter()); }

void TFicheExportIcs::ListeSejourSurTriChange(int Colonne) {
  // The table takes the new sort column first; the list is refreshed afterwards to show the new
  // order.
  Donnees.Lignes.SetColonneTri(Colonne);
  ListeSejour->Actualiser(false);
}

void TFicheExportIcs::ModifierDates() {
  // The rows are filled again only when the date entry answers true; otherwise the preview and its
  // selection stay as they are.
  if (SaisirDatesAffichage()) Remplir();
}

void TFicheExportIcs::ComboModeleChange(int Index) {
  TKOVABase* Base = Donnees.Base;
  if (!Base || !Base->TableModeleExportICS) return;
  TTableModeleExportICS& T = *Base->TableModeleExportICS;
  // The choice is kept as the selection of the base's model table, not in the dialog. Clearing it
  // first leaves at most one model selected, and item 0 simply leaves none.
  T.ViderSelection();
  // Item 3 is the model at sorted position 2; a position without a model leaves the selection
  // empty.
  if (Index > 0)
    if (TModeleExportICS* M = T.GetModeleTrie(Index - 1)) T.Selectionner(M->Id);
  ListeSejour->update();
}

void TFicheExportIcs::GererModeles() {
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreModelesICS, Modifie, true);
  // Changes made to the models mark the base as modified even when the list was not closed by its
  // validation.
  if (Modifie && Donnees.Base) Donnees.Base->SetModifie(true);
  // Either answer is enough to rebuild the combo: a validated list may come back with no change to
  // the models, and a changed one without validation.
  if (Valide || Modifie) {
    RemplirCombo();
    ListeSejour->update();
  }
}

bool TFicheExportIcs::EcrireFichier(const std::string& Chemin) { return Donnees.EcrireFichier(Chemin); }

// Runs once the export dialog has been accepted; the options and rows are still those of Donnees.
// Cancelling the file dialog writes nothing.
void TFicheExportIcs::Exporter() {
  QFileDialog D(this, QString(), QString(), QStringLiteral("ics (*.ics)"));
  D.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one: "sejours" comes back as "sejours.ics".
  D.setDefaultSuffix(QStringLiteral("ics"));
  // The question of an existing file is the program's own.
  D.setOption(QFileDialog::DontConfirmOverwrite);
  if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty()) return;
  // Created after the file dialog has closed and alive until the end of the function, so it covers
  // the whole writing.
  TPatienceGuard Patience("Traitement en cours", 0);
  EcrireFichier(D.selectedFiles().first().toStdString());
}

// --- the model editor --------------------------------------------------------------------------------

TFicheSaisieModeleExportICS::TFicheSaisieModeleExportICS(const std::string& Caption, TModeleExportICS& AModele,
                                                         QWidget* AOwner)
    : QDialog(AOwner), Modele(AModele) {
  // Modele is a reference to the caller's object, which must outlive the dialog. Cancelling does
  // not restore what was already changed in it.
  QVBoxLayout* V = CadreDialogue(*this, U8(Caption));
  GroupeLibelle = Groupe(this, U8(" Libellé : "));
  auto* HL = new QHBoxLayout(GroupeLibelle);
  EditLibelle = new QLineEdit(GroupeLibelle);
  HL->addWidget(EditLibelle);
  V->addWidget(GroupeLibelle);

  ListeChamps = new TKOVAListe(this);
  ListeChamps->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeChamps->SetNombreLignesFixes(1);
  ListeChamps->SetHauteurLigneDefaut(20);
  ListeChamps->SetScrollBarStyle(sbsNone);
  const auto Entete = [](TKOVAListe* S, const QRect& R, int C, int) {
    if (const TColonne* Col = S->ColonneVisible(C)) S->EcrireTexte(Col->Titre, R, 2, 1, true);
  };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int Ligne) {
    // Ligne counts from the first data row and indexes ChampsModeleExportIcs directly, hence the
    // range test.
    if (Ligne < 0 || Ligne >= 9) return;
    const TChampModeleExportIcs& Ch = ChampsModeleExportIcs[Ligne];
    switch (S->NumeroCreation(C)) {
      case 0: S->EcrireTexte(U8(Ch.Nom), R, 0, 1, true); break;
      case 1: S->EcrireTexte(U8(Ch.Signification), R, 0, 1, true); break;
      case 2:
        // An empty example is replaced by a date: today for the arrival in row 0, tomorrow for the
        // departure in row 1, which makes a stay of one night.
        S->EcrireTexte(*Ch.Exemple ? U8(Ch.Exemple)
                                   : U8(DateCourte(Ligne == 0 ? Aujourdhui() : static_cast<TJour>(Aujourdhui() + 1))),
                       R, 0, 1, true);
        break;
      case 3:
        // The dates have no switch: their grey tick stands for a property that a click cannot
        // change, the same limit as in BasculerChamp. The other rows read their option, row 2
        // (DESCRIPTION) being option 3.
        if (Ligne < 2)
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheGrise, "COCHE_GRISE");
        else if (Modele.Option(Ligne + 1))
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
        else
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
        break;
      default: break;
    }
  };
  ListeChamps->SupprimerColonnes();
  ListeChamps->AjouterColonne(QStringLiteral("Nom du champs"), QString(), 140, 140, 0, Entete, {}, Cellule, {}, {}, {});
  ListeChamps->AjouterColonne(QStringLiteral("Signification"), QString(), 140, 140, 0, Entete, {}, Cellule, {}, {}, {});
  ListeChamps->AjouterColonne(QStringLiteral("Exemple"), QString(), 140, 140, 0, Entete, {}, Cellule, {}, {}, {});
  ListeChamps->AjouterColonne(QStringLiteral("Exporter"), QString(), 90, 90, 0, Entete, {}, Cellule, {}, {}, {});
  // A click on a switch flips it at once.
  ListeChamps->SurMouseUp = [this](TKOVAListe* S, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int, int X,
                                   int Y) {
    // The cell's row includes the header, so list row 3 becomes field 2; clicks on the header are
    // ignored.
    const TCellule C = S->CelluleEnPosition(X, Y);
    if (Bouton == Qt::LeftButton && S->NumeroCreation(C.Colonne) == 3 && C.Ligne >= S->NombreLignesFixes())
      BasculerChamp(C.Ligne - S->NombreLignesFixes());
  };
  ListeChamps->SetNombreLignes(1 + 9);
  // Sized to show everything, as there are no scroll bars: 518 pixels for the four columns and 208
  // for ten rows of 20, each with 8 pixels to spare. A new field or column needs these numbers
  // changed too.
  ListeChamps->setFixedSize(140 * 3 + 90 + 8, 20 * 10 + 8);
  V->addWidget(ListeChamps);

  TBoutonsValidation B = AjouterBoutonsValidation(this, V, "Valider", 100);
  BtnValider = B.Valider;
  BtnAnnuler = B.Annuler;

  EditLibelle->setText(VersQString(Modele.Nom));
  connect(EditLibelle, &QLineEdit::textChanged, this,
          [this](const QString& T) { BtnValider->setEnabled(!T.trimmed().isEmpty()); });
  // editingFinished comes with Enter or when the field loses the focus, so a name is applied
  // without waiting for the dialog to close.
  connect(EditLibelle, &QLineEdit::editingFinished, this, [this] { AppliquerLibelle(); });
  // The text was set before textChanged was connected, so the button's first state is computed
  // here.
  BtnValider->setEnabled(!EditLibelle->text().trimmed().isEmpty());
  setFixedSize(sizeHint());
}

void TFicheSaisieModeleExportICS::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // The name is read from the model again at each showing, then selected so that typing replaces
  // it.
  EditLibelle->setText(VersQString(Modele.Nom));
  EditLibelle->setFocus(Qt::OtherFocusReason);
  EditLibelle->selectAll();
}

void TFicheSaisieModeleExportICS::AppliquerLibelle() {
  const std::string Nom = DepuisQString(EditLibelle->text().trimmed());
  // A blank or unchanged name is ignored, which also makes repeated calls harmless.
  if (Nom.empty() || Nom == Modele.Nom) return;
  // Null when the model belongs to no table of this type. A stored model is renamed through its
  // table, which can refuse the name; any other only has its length checked and is written
  // directly.
  auto* T = dynamic_cast<TTableModeleExportICS*>(Modele.TableProprietaire());
  // A model not stored yet is a copy: the width is still the model's rule.
  TEcritureTexte Fait;
  if (T)
    Fait = T->Renommer(&Modele, Nom);
  else if (TexteAccepte(TModeleExportICS::LongueurNom, Nom))
    Modele.Nom = Nom, Fait = TEcritureTexte::Selon(true);
  else
    Fait = TEcritureTexte::TropLong();
  // On refusal the model keeps its name and the field returns to it; the general message is shown
  // only when RefusDit is not set.
  if (!Fait) {
    if (!Fait.RefusDit) RefuserNomPris(TRefusNom::Modification);
    const QSignalBlocker B(EditLibelle);
    EditLibelle->setText(VersQString(Modele.Nom));
  }
}

void TFicheSaisieModeleExportICS::BasculerChamp(int Ligne) {
  // The two dates are always exported.
  if (Ligne < 2 || Ligne >= 9) return;
  // Written to the model at once, as 0 or 1: row 4 (SEQUENCE) flips option 5. The repaint then
  // shows the new tick or cross.
  Modele.SetOption(Ligne + 1, Modele.Option(Ligne + 1) ? 0 : 1);
  ListeChamps->update();
}

void TFicheSaisieModeleExportICS::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Escape) {
    done(mrAnnuler);
    return;
  }
  // Only Enter in the name field is handled here; elsewhere the key takes QDialog's usual path.
  // The name may already have been applied by editingFinished, and the second call then finds
  // nothing to change. With a blank name the button is disabled and the dialog stays open.
  if ((E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) && EditLibelle->hasFocus()) {
    // A name typed and confirmed with Enter is applied before closing.
    AppliquerLibelle();
    if (BtnValider->isEnabled()) done(mrOK);
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- entry points ------------------------------------------------------------------------------------

void ExecuterExportIcs() {
  TKOVABase* Base = BaseCourante();
  if (!Base) return;
  TFicheExportIcs F(Base, QApplication::activeWindow());
  // F stays alive during Exporter, which uses its Donnees and makes it the parent of the file
  // dialog.
  if (F.exec() == mrOK) F.Exporter();
}

// True when the editor was closed with mrOK. The edits are in Modele itself, so there is nothing
// to copy back.
bool ExecuterSaisieModeleExportICS(const std::string& Caption, TModeleExportICS& Modele) {
  TFicheSaisieModeleExportICS F(Caption, Modele, QApplication::activeWindow());
  return F.exec() == mrOK;
}

/*
 * Lets the user write a mail to a guest, with a subject, a rich text body, attachments and two
 * options, starting from a letter template if wanted. ExecuterSaisieMail fills the dialog from its
 * arguments, runs it and writes the result back only on acceptance. The option flags and the
 * attachment paths live in the dialog's members; a handler changes the member, then calls
 * ActualiserOptions, which brings menus, bar and list into line. Nothing is sent or recorded here.
 */
#include "exchange/SaisieMail.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/controls/TexteRiche.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Messages.h"
#include "exchange/BarreTexte.h"
#include "model/Courrier.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "shell/Glyphes.h"

namespace {
// Two filters in Qt's syntax, separated by ";;"; used for opening a text and for choosing
// attachments.
const char* const FiltreSaisieMail = "Fcihiers texte (*.txt);;Tous les fichiers (*.*)";
}

TFicheSaisieMail::TFicheSaisieMail(THote* AHote, QWidget* AOwner) : QDialog(AOwner), Hote(AHote) {
  setWindowTitle(U8("Envoyer un mail : "));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(6, 0, 6, 6);
  auto* Menu = new QMenuBar(this);
  QMenu* Fichier = Menu->addMenu(U8("Fichier"));
  MenuOuvrir = Fichier->addAction(U8("Ouvrir..."));
  QMenu* Editer = Menu->addMenu(U8("Editer"));
  MenuCouper = Editer->addAction(U8("Couper"));
  MenuCopier = Editer->addAction(U8("Copier"));
  MenuColler = Editer->addAction(U8("Coller"));
  MenuSupprimer = Editer->addAction(U8("Supprimer"));
  MenuToutSelectionner = Editer->addAction(U8("Tout sélectionner"));
  QMenu* Options = Menu->addMenu(U8("Options"));
  MenuEntete = Options->addAction(U8("Insérer l'entête"));
  MenuEntete->setCheckable(true);
  MenuAccuse = Options->addAction(U8("Demander un accusé réception"));
  MenuAccuse->setCheckable(true);
  V->setMenuBar(Menu);

  auto* Haut = new QHBoxLayout;
  auto* Gauche = new QVBoxLayout;
  auto* L1 = new QHBoxLayout;
  auto* LS = new QLabel(U8("Sujet : "), this);
  LS->setFixedWidth(140);
  L1->addWidget(LS);
  EditObjet = new QLineEdit(this);
  L1->addWidget(EditObjet, 1);
  Gauche->addLayout(L1);
  auto* L2 = new QHBoxLayout;
  auto* LM = new QLabel(U8("Modèles de courrier : "), this);
  LM->setFixedWidth(140);
  L2->addWidget(LM);
  ComboCourrier = new QComboBox(this);
  L2->addWidget(ComboCourrier, 1);
  Gauche->addLayout(L2);
  Gauche->addStretch(1);
  Haut->addLayout(Gauche, 1);
  ListePieces = new QListWidget(this);
  ListePieces->setFixedSize(180, 64);
  ListePieces->setToolTip(U8("Pièces jointes"));
  Haut->addWidget(ListePieces);
  auto* BP = new QVBoxLayout;
  BtnAjouter = new QToolButton(this);
  BtnAjouter->setIcon(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")));
  BtnAjouter->setToolTip(U8("Joindre"));
  BtnEnlever = new QToolButton(this);
  BtnEnlever->setText(QStringLiteral("X"));
  BtnEnlever->setToolTip(U8("Enlever"));
  BP->addWidget(BtnAjouter);
  BP->addWidget(BtnEnlever);
  BP->addStretch(1);
  Haut->addLayout(BP);
  V->addLayout(Haut);

  EditTexte = new QTextEdit(this);
  EditTexte->setTabChangesFocus(false);
  // Keys pressed in the editor pass through eventFilter first, which takes Escape.
  EditTexte->installEventFilter(this);
  Barre = new TBarreTexte(EditTexte, this);
  BtnOuvrir = new QToolButton(Barre);
  BtnOuvrir->setText(U8("Ouvrir..."));
  BtnOuvrir->setToolTip(U8("Ouvrir un fichier..."));
  // Position 0 puts the button ahead of what the bar already holds.
  Barre->Disposition->insertWidget(0, BtnOuvrir);
  V->addWidget(Barre);
  V->addWidget(EditTexte, 1);
  auto* Bas = new QHBoxLayout;
  Bas->addStretch(1);
  BtnEnvoyer = new QPushButton(U8("Envoyer"), this);
  BtnAnnuler = new QPushButton(U8("Annuler"), this);
  Bas->addWidget(BtnEnvoyer);
  Bas->addWidget(BtnAnnuler);
  V->addLayout(Bas);
  setFixedSize(760, 560);

  // A replaceable function, so Joindre does not depend on the file dialog. A cancelled dialog
  // returns an empty list.
  ChoisirFichiers = [this] { return QFileDialog::getOpenFileNames(this, QString(), QString(), U8(FiltreSaisieMail)); };
  const auto Ouvrir = [this] {
    OuvrirFichierTexte(*EditTexte, this, U8(FiltreSaisieMail));
    ActualiserOptions();
  };
  connect(BtnOuvrir, &QToolButton::clicked, this, Ouvrir);
  connect(MenuOuvrir, &QAction::triggered, this, Ouvrir);
  Barre->SurEntete = [this] {
    AvecEntete = !AvecEntete;
    ActualiserOptions();
  };
  Barre->SurStyle = [this](bool) { ActualiserOptions(); };
  // Flips the member and not the action's own check mark, since the bar's button switches the same
  // flag. ActualiserOptions then sets the mark, and setChecked does not emit triggered, so there
  // is no loop.
  connect(MenuEntete, &QAction::triggered, this, [this] {
    AvecEntete = !AvecEntete;
    ActualiserOptions();
  });
  connect(MenuAccuse, &QAction::triggered, this, [this] {
    AccuseReception = !AccuseReception;
    ActualiserOptions();
  });
  // activated comes only from a choice by the user; the setCurrentIndex(0) calls in this class
  // therefore do not start ChoisirModele again.
  connect(ComboCourrier, qOverload<int>(&QComboBox::activated), this, &TFicheSaisieMail::ChoisirModele);
  connect(BtnAjouter, &QToolButton::clicked, this, &TFicheSaisieMail::Joindre);
  connect(BtnEnlever, &QToolButton::clicked, this, &TFicheSaisieMail::Enlever);
  connect(ListePieces, &QListWidget::currentRowChanged, this, [this] { ActualiserOptions(); });
  connect(EditTexte, &QTextEdit::cursorPositionChanged, this, &TFicheSaisieMail::ActualiserOptions);
  connect(EditTexte, &QTextEdit::selectionChanged, this, &TFicheSaisieMail::ActualiserOptions);
  BrancherMenuEdition(EditTexte, MenuCouper, MenuCopier, MenuColler, MenuSupprimer, MenuToutSelectionner);
  connect(BtnEnvoyer, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  Actualiser();
}

// Runs once from the constructor and again from ExecuterSaisieMail, so the combo is emptied before
// it is filled. "aucun" goes in first and takes index 0, which is why ChoisirModele subtracts 1.
// Without a current base it is the only entry.
void TFicheSaisieMail::Actualiser() {
  ComboCourrier->clear();
  TListeCombo Noms;
  Noms.Ajouter("aucun");
  if (const TKOVABase* B = BaseCourante()) B->TableCourrierModele->RemplirCombo(Noms);
  for (const auto& N : Noms.Elements) ComboCourrier->addItem(VersQString(N));
  ComboCourrier->setCurrentIndex(0);
  ActualiserOptions();
}

// Copies the members to the widgets and never the other way, so it can be called after any change.
// It also runs at each move of the cursor, hence the list is rebuilt only when needed.
void TFicheSaisieMail::ActualiserOptions() {
  Barre->Suivre(AvecEntete);
  MenuEntete->setChecked(AvecEntete);
  MenuAccuse->setChecked(AccuseReception);
  const bool Sel = EditTexte->textCursor().hasSelection();
  MenuCouper->setEnabled(Sel);
  MenuCopier->setEnabled(Sel);
  MenuSupprimer->setEnabled(Sel);
  const int Courant = ListePieces->currentRow();
  // Only the numbers are compared: replacing one path by another would not refresh the list. With
  // two files and row 1 current, adding a third rebuilds three rows and keeps row 1; with no
  // current row, -1 stays -1.
  if (ListePieces->count() != static_cast<int>(PiecesJointes.size())) {
    // Clearing and selecting would emit currentRowChanged, which is connected to this very method.
    // The former blocking state is put back afterwards.
    const bool Bloque = ListePieces->blockSignals(true);
    ListePieces->clear();
    for (const auto& P : PiecesJointes) ListePieces->addItem(QFileInfo(VersQString(P)).fileName());
    ListePieces->setCurrentRow(std::min(Courant, ListePieces->count() - 1));
    ListePieces->blockSignals(Bloque);
  }
  BtnEnlever->setEnabled(ListePieces->currentRow() >= 0);
}

// Replaces subject and body by those of a template. Index 3 in the combo is template 2 in the
// table's sorted order; index 0, "aucun", changes nothing.
void TFicheSaisieMail::ChoisirModele(int Index) {
  const TKOVABase* B = BaseCourante();
  if (Index <= 0 || !B) return;
  const TCourrier* M = B->TableCourrierModele->GetCourrierTrie(Index - 1);
  if (!M) return;
  // Asks only when there is text to lose; blanks and empty lines do not count. On refusal the
  // combo returns to "aucun" and the mail stays as it was.
  if (!EditTexte->toPlainText().trimmed().isEmpty() &&
      !DemanderConfirmation("La séléction d'un modèle de courrier va supprimer tout le texte saisi.\r\nVoulez vous "
                            "continuer ?")) {
    ComboCourrier->setCurrentIndex(0);
    return;
  }
  EditObjet->setText(VersQString(M->Objet));
  // The guest's data is merged into a copy, so the template in the table keeps its fields for the
  // next mail.
  std::unique_ptr<TCourrier> Copie = M->Dupliquer(nullptr);
  Copie->FusionnerHote(Hote);
  EditTexte->clear();
  ChargerEditeur(*EditTexte, Copie->Texte);
  // Back to "aucun": the combo serves to insert a template and does not show which one was used.
  ComboCourrier->setCurrentIndex(0);
  ActualiserOptions();
}

void TFicheSaisieMail::Joindre() {
  // Keeps the full paths, while the list shows only file names. Files are added to those already
  // there, and one chosen twice is kept twice.
  for (const QString& F : ChoisirFichiers()) PiecesJointes.push_back(DepuisQString(F));
  ActualiserOptions();
}

void TFicheSaisieMail::Enlever() {
  const int R = ListePieces->currentRow();
  // Row and vector index are the same, as the list is filled in the vector's order; the test
  // covers no selection, -1, and a row past the end.
  if (R < 0 || R >= static_cast<int>(PiecesJointes.size())) return;
  PiecesJointes.erase(PiecesJointes.begin() + R);
  // With the list emptied, the refresh finds no current row: of three files the two left are
  // shown, none selected, and the remove button is disabled.
  ListePieces->clear();
  ActualiserOptions();
}

void TFicheSaisieMail::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // Typing starts in the body and not in the subject field.
  EditTexte->setFocus();
}

bool TFicheSaisieMail::eventFilter(QObject* Objet, QEvent* E) {
  // Escape in the editor cancels the dialog without a question, and true keeps the key from the
  // editor. Other events take the normal way.
  if (Objet == EditTexte && E->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(E)->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  return QDialog::eventFilter(Objet, E);
}

// The arguments are both input and output. On cancel it returns false before writing any of them;
// only the read position of Corps has moved.
bool ExecuterSaisieMail(THote* Hote, std::string& Objet, uint8_t& AvecEntete, uint8_t& AccuseReception,
                        std::vector<std::string>& PiecesJointes, TFluxMemoire& Corps) {
  TFicheSaisieMail F(Hote, QApplication::activeWindow());
  F.EditObjet->setText(VersQString(Objet));
  F.AvecEntete = AvecEntete != 0;
  F.AccuseReception = AccuseReception != 0;
  F.PiecesJointes = PiecesJointes;
  std::string Texte(static_cast<size_t>(Corps.Taille()), '\0');
  // Rewound first, since the caller may leave the stream at its end. An empty body is neither read
  // nor parsed, and the editor stays blank.
  Corps.SetPosition(0);
  if (!Texte.empty()) Corps.Lire(Texte.data(), Texte.size());
  if (!Texte.empty()) LireRTF(Texte, *F.EditTexte->document());
  // The constructor's refresh ran before the members were filled; this one shows the flags and
  // attachments given.
  F.Actualiser();
  if (F.exec() != QDialog::Accepted) return false;
  const std::string RTF = EcrireRTF(*F.EditTexte->document());
  // Emptied before writing, so a shorter body leaves no tail of the old one; then rewound, so the
  // caller reads from the start.
  Corps.Vider();
  Corps.Ecrire(RTF.data(), RTF.size());
  Corps.SetPosition(0);
  Objet = DepuisQString(F.EditObjet->text().trimmed());
  AvecEntete = F.AvecEntete ? 1 : 0;
  AccuseReception = F.AccuseReception ? 1 : 0;
  PiecesJointes = F.PiecesJointes;
  return true;
}

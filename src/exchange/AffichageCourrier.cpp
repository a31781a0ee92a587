/*
 * Shows a letter model in a rich-text editor and writes it back once it has changed. Charger is
 * the way in: it saves the model shown so far, takes the one selected in the table, fills the
 * editor and lays the page out again. IdModele and Modifie hold the state, and the model is looked
 * up by its number at each use instead of being kept as a pointer. EnregistrerSiModifie clears
 * Modifie after writing. ActualiserBarre brings the buttons in line with the cursor, the clipboard
 * and that flag.
 */
#include "exchange/AffichageCourrier.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/ListeCombo.h"
#include "exchange/BarreTexte.h"
#include "exchange/ListeCourrier.h"
#include "model/Courrier.h"
#include "model/KOVABase.h"
#include "shell/EnteteCourrier.h"
#include "shell/Vues.h"

namespace {

QLabel* LegendeAffichageCourrier(const QString& Texte, QWidget* Parent) {
  auto* L = new QLabel(Texte, Parent);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, Qt::gray);
  L->setPalette(P);
  L->adjustSize();
  return L;
}

QToolButton* BoutonAffichageCourrier(QWidget* Parent, QHBoxLayout* L, const char* Texte) {
  auto* B = new QToolButton(Parent);
  B->setText(U8(Texte));
  B->setToolTip(U8(Texte));
  B->setFocusPolicy(Qt::NoFocus);
  L->addWidget(B);
  return B;
}

}  // namespace

TFicheAffichageCourrier::TFicheAffichageCourrier(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = PanneauBlanc(this);
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);
  // The editor is made before the toolbar, which needs it, and gets its parent only once Zone
  // exists.
  EditTexte = new QTextEdit;
  EditTexte->setTabChangesFocus(false);
  EditTexte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Barre = new TBarreTexte(EditTexte, PanelPrincipal);
  V->addWidget(Barre);
  auto* Ligne2 = new QWidget(PanelPrincipal);
  auto* L2 = new QHBoxLayout(Ligne2);
  L2->setContentsMargins(2, 0, 2, 2);
  L2->setSpacing(2);
  LabelRubrique = new QLabel(U8("Insérer une rubrique : "), Ligne2);
  L2->addWidget(LabelRubrique);
  ComboRubrique = new QComboBox(Ligne2);
  TListeCombo Rubriques;
  RemplirComboRubriques(Rubriques);
  for (const auto& R : Rubriques.Elements) ComboRubrique->addItem(VersQString(R));
  ComboRubrique->setMaxVisibleItems(18);
  ComboRubrique->setCurrentIndex(0);
  L2->addWidget(ComboRubrique);
  BtnOuvrir = BoutonAffichageCourrier(Ligne2, L2, "Ouvrir un fichier...");
  BtnEnregistrer = BoutonAffichageCourrier(Ligne2, L2, "Enregistrer");
  BtnCopier = BoutonAffichageCourrier(Ligne2, L2, "Copier");
  BtnCouper = BoutonAffichageCourrier(Ligne2, L2, "Couper");
  BtnColler = BoutonAffichageCourrier(Ligne2, L2, "Coller");
  L2->addStretch(1);
  V->addWidget(Ligne2);

  ScrollBox = new QScrollArea(PanelPrincipal);
  // Zone is not sized by the scroll area: Retailler sets its size and places its children by hand.
  ScrollBox->setWidgetResizable(false);
  Zone = new QWidget;
  LabelEntete = LegendeAffichageCourrier(U8("Entête"), Zone);
  ZoneEntete = new QWidget(Zone);
  ZoneEntete->setAutoFillBackground(true);
  QPalette PE = ZoneEntete->palette();
  PE.setColor(QPalette::Window, QColor(215, 215, 215));
  ZoneEntete->setPalette(PE);
  LabelTexte = LegendeAffichageCourrier(U8("Texte"), Zone);
  EditTexte->setParent(Zone);
  ScrollBox->setWidget(Zone);
  // The viewport can change size at another moment than the page, as when the layout runs; the
  // filter catches that.
  ScrollBox->viewport()->installEventFilter(this);
  V->addWidget(ScrollBox, 1);

  Barre->SurEntete = [this] { BasculerEntete(); };
  // Without a selection a font or style only affects what is typed next, so the model is not yet
  // changed. A change to the text itself also comes through textChanged.
  Barre->SurStyle = [this](bool Selection) {
    if (Selection) Modifie = true;
    ActualiserBarre();
  };
  // The signal alone is not enough: the document must also call itself modified, a state that
  // ChargerEditeur and EnregistrerSiModifie reset.
  connect(EditTexte, &QTextEdit::textChanged, this, [this] {
    if (EditTexte->document()->isModified()) Modifie = true;
    ActualiserBarre();
  });
  connect(EditTexte, &QTextEdit::cursorPositionChanged, this, &TFicheAffichageCourrier::ActualiserBarre);
  connect(EditTexte, &QTextEdit::selectionChanged, this, &TFicheAffichageCourrier::ActualiserBarre);
  // The signal activated comes from the user's choice only, so putting the box back on row 0 in
  // code inserts nothing.
  connect(ComboRubrique, qOverload<int>(&QComboBox::activated), this, &TFicheAffichageCourrier::InsererRubrique);
  connect(BtnOuvrir, &QToolButton::clicked, this, [this] {
    if (OuvrirFichierTexte(*EditTexte, this, U8("Fichiers texte (txt) (*.txt)"))) Modifie = true;
    ActualiserBarre();
  });
  connect(BtnEnregistrer, &QToolButton::clicked, this, [this] {
    EnregistrerSiModifie();
    ActualiserBarre();
  });
  connect(BtnCopier, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(EditTexte->textCursor().selection().toPlainText()); });
  connect(BtnCouper, &QToolButton::clicked, this, [this] {
    QApplication::clipboard()->setText(EditTexte->textCursor().selection().toPlainText());
    EditTexte->textCursor().removeSelectedText();
  });
  connect(BtnColler, &QToolButton::clicked, this, [this] {
    const QString T = QApplication::clipboard()->text();
    // Inserting an empty text would still delete the selection, so nothing is done when the
    // clipboard has no text.
    if (!T.isEmpty()) EditTexte->insertPlainText(T);
  });
  ActualiserBarre();
}

TCourrier* TFicheAffichageCourrier::Modele() const {
  const TKOVABase* B = BaseCourante();
  return B && IdModele ? B->TableCourrierModele->CourrierParId(IdModele) : nullptr;
}

void TFicheAffichageCourrier::EnregistrerSiModifie() {
  TCourrier* M = Modele();
  if (!Modifie || !M) return;
  M->Texte = TexteEditeur(*EditTexte);
  EcrireModele(*M);
  EditTexte->document()->setModified(false);
  Modifie = false;
}

void TFicheAffichageCourrier::Charger() {
  const TKOVABase* B = BaseCourante();
  TCourrier* Choisi = B ? B->TableCourrierModele->GetCourrierSelectionne(0) : nullptr;
  if (!Choisi) return;
  // Must come before IdModele changes: the editor's text goes to the model IdModele names, so any
  // later it would overwrite the newly chosen one.
  EnregistrerSiModifie();
  IdModele = Choisi->Id;
  ChargerEditeur(*EditTexte, Choisi->Texte);
  if (Choisi->AvecEntete && !Entete) {
    // Made once and kept; later models only show or hide ZoneEntete around it. A child added to a
    // visible parent stays hidden until show is called.
    Entete = new TEnteteCourrier(ZoneEntete);
    Entete->setGeometry(0, 0, 260, HauteurEntete);
    if (TAccesFicheMere* F = FicheMere()) Entete->SetEntete(F->GetEnteteCourrier());
    Entete->show();
  }
  // Needs the new IdModele, since the room for the letterhead depends on the model.
  Retailler();
  Modifie = false;
  ActualiserBarre();
}

void TFicheAffichageCourrier::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Retailler();
}

bool TFicheAffichageCourrier::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == ScrollBox->viewport() && E->type() == QEvent::Resize) Retailler();
  return QWidget::eventFilter(Objet, E);
}

void TFicheAffichageCourrier::Retailler() {
  PanelPrincipal->setGeometry(rect());
  ScrollBox->horizontalScrollBar()->setValue(0);
  ScrollBox->verticalScrollBar()->setValue(0);
  const int W = std::max(300, ScrollBox->viewport()->width());
  const int H = std::max(200, ScrollBox->viewport()->height());
  const TCourrier* M = Modele();
  const bool Avec = M && M->AvecEntete;
  int Y = 2;
  LabelEntete->setVisible(Avec);
  ZoneEntete->setVisible(Avec);
  if (Avec) {
    LabelEntete->move(4, Y);
    Y += LabelEntete->height();
    ZoneEntete->setGeometry(4, Y, W - 8, HauteurEntete);
    Y += HauteurEntete + 4;
  }
  LabelTexte->move(4, Y);
  Y += LabelTexte->height();
  // The editor takes what is left of the viewport, but at least 120. With a letterhead, labels 15
  // high and H = 200, Y reaches 2 + 15 + 199 + 15 = 231, nothing is left, and Zone becomes 231 +
  // 120 + 4 = 355 high, so the page scrolls.
  const int HT = std::max(120, H - Y - 4);
  EditTexte->setGeometry(4, Y, W - 8, HT);
  Zone->resize(W, Y + HT + 4);
}

void TFicheAffichageCourrier::ActualiserBarre() {
  const TCourrier* M = Modele();
  Barre->Suivre(M && M->AvecEntete);
  // Without a selection, copy and cut would put an empty text in the clipboard, hence the test.
  const bool Sel = EditTexte->textCursor().hasSelection();
  BtnCopier->setEnabled(Sel);
  BtnCouper->setEnabled(Sel);
  BtnColler->setEnabled(!QApplication::clipboard()->text().isEmpty());
  BtnEnregistrer->setEnabled(Modifie);
}

void TFicheAffichageCourrier::BasculerEntete() {
  TCourrier* M = Modele();
  if (!M) return;
  M->AvecEntete = M->AvecEntete ? 0 : 1;
  Modifie = true;
  // Loading again writes the model first: the switch is kept at once.
  Charger();
}

void TFicheAffichageCourrier::InsererRubrique(int Index) {
  // Row 0 inserts nothing, so row 3 stands for field 2 of GetRubrique, which is asked from 0.
  if (Index >= 1 && Index <= NombreRubriques) {
    std::string Jeton;
    GetRubrique(Index - 1, Jeton);
    EditTexte->insertPlainText(VersQString(Jeton));
    Modifie = true;
  }
  ComboRubrique->setCurrentIndex(0);
  EditTexte->setFocus();
  ActualiserBarre();
}

// --- the view -------------------------------------------------------------------------------------------

void EnregistrerAffichageCourrier(TTableVues& Table) {
  TEcranVue<TFicheAffichageCourrier> E;
  E.Tag = TFicheAffichageCourrier::Tag;
  // Showing and refreshing both go through Charger, which writes pending changes before it loads.
  E.Montrer = &TFicheAffichageCourrier::Charger;
  E.Liberer = &TFicheAffichageCourrier::EnregistrerSiModifie;
  E.Actualiser = &TFicheAffichageCourrier::Charger;
  E.Retailler = &TFicheAffichageCourrier::Retailler;
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Edits a letter merged with a sale, or sends one straight to the preview. SaisirCourrier
 * duplicates the letter, merges the sale into the copy and runs the dialog on it; the dialog
 * writes into that copy through its reference, and the copy is handed back only when the dialog
 * was accepted. Modifie decides whether Fermer asks first. ImprimerCourrierVente takes the same
 * duplicate and merge steps without the editor, then passes the RTF on to ApercuCourrier.
 */
#include "exchange/SaisieCourrier.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "exchange/BarreTexte.h"
#include "exchange/QRCourrier.h"
#include "model/Courrier.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Vente.h"
#include "shell/EnteteCourrier.h"

namespace {

QLabel* LegendeSaisieCourrier(const QString& Texte, QWidget* Parent) {
  auto* L = new QLabel(Texte, Parent);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, Qt::gray);
  L->setPalette(P);
  // The sheet has no layout, so the label must take its own size here: Disposer uses its height to
  // place it just above its zone.
  L->adjustSize();
  return L;
}

}  // namespace

// Keeps a reference to the letter, which must outlive the dialog. Widgets come first, then the
// text, then the signals, since the handlers use nearly all of them.
TFicheSaisieCourrier::TFicheSaisieCourrier(TCourrier& Copie, QWidget* AOwner) : QDialog(AOwner), Courrier(Copie) {
  setWindowTitle(QStringLiteral("Courrier :"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(0, 0, 0, 4);
  V->setSpacing(0);

  Menu = new QMenuBar(this);
  QMenu* Fichier = Menu->addMenu(QStringLiteral("Fichier"));
  MenuOuvrir = Fichier->addAction(QStringLiteral("&Ouvrir..."));
  MenuEnregistrer = Fichier->addAction(QStringLiteral("&Enregistrer"));
  QMenu* Editer = Menu->addMenu(QStringLiteral("Editer"));
  MenuCouper = Editer->addAction(QStringLiteral("Couper"));
  MenuCopier = Editer->addAction(QStringLiteral("Copier"));
  MenuColler = Editer->addAction(QStringLiteral("Coller"));
  MenuSupprimer = Editer->addAction(QStringLiteral("Supprimer"));
  MenuToutSelectionner = Editer->addAction(QStringLiteral("Tout sélectionner"));
  V->setMenuBar(Menu);

  ScrollBox = new QScrollArea(this);
  // The sheet keeps its paper size and is scrolled, not squeezed into the window.
  ScrollBox->setWidgetResizable(false);
  Feuille = new QWidget;
  FondBlanc(Feuille);
  LabelEntete = LegendeSaisieCourrier(QStringLiteral("Entête"), Feuille);
  ZoneEntete = new QWidget(Feuille);
  Entete = new TEnteteCourrier(ZoneEntete);
  Entete->setGeometry(0, 0, 260, HauteurEntete);
  if (TAccesFicheMere* M = FicheMere()) Entete->SetEntete(M->GetEnteteCourrier());
  LabelTexte = LegendeSaisieCourrier(QStringLiteral("Texte"), Feuille);
  EditTexte = new QTextEdit(Feuille);
  EditTexte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  EditTexte->setTabChangesFocus(false);
  EditTexte->setFrameShape(QFrame::NoFrame);
  Barre = new TBarreTexte(EditTexte, this);
  V->addWidget(Barre);
  V->addWidget(ScrollBox, 1);
  // The scroll box's own frame (2) on each side, the sheet 4 from the top.
  const int LargeurFeuille = MillimetresVersPixelsHorizontal(*this, 210);
  // The 4 added here is the top offset Haut that Disposer starts from. The sheet is created
  // without a parent; setWidget gives it to the scroll area.
  Feuille->resize(LargeurFeuille, MillimetresVersPixelsVertical(*this, 297) + 4);
  ScrollBox->setWidget(Feuille);
  // The sheet is white on the scroll box.
  Feuille->setObjectName(QStringLiteral("FeuilleCourrier"));
  Feuille->setAttribute(Qt::WA_StyledBackground, true);
  // The selector names the sheet alone, so the white background does not pass to its child
  // widgets.
  Feuille->setStyleSheet(QStringLiteral("#FeuilleCourrier { background-color: white; }"));
  ScrollBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  auto* H = new QHBoxLayout;
  H->setContentsMargins(4, 4, 8, 0);
  H->addStretch(1);
  BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
  H->addWidget(BtnFermer);
  V->addLayout(H);
  // A sheet 794 wide gives a window of 854; from 940 on the window stays at 1000.
  setFixedSize(std::min(LargeurFeuille + 60, 1000), 700);

  // The handlers are connected further down, so filling the editor does not count as a change by
  // the user.
  FChargement = true;
  ChargerEditeur(*EditTexte, Courrier.Texte);
  FChargement = false;
  Disposer();

  Barre->SurEntete = [this] { BasculerEntete(); };
  connect(EditTexte, &QTextEdit::textChanged, this, [this] {
    // A textChanged that leaves the document unmodified does not set Modifie. Once set, it stays
    // until Enregistrer clears it, even if the typing is undone.
    if (!FChargement && EditTexte->document()->isModified()) Modifie = true;
    ActualiserBarre();
  });
  connect(EditTexte, &QTextEdit::cursorPositionChanged, this, &TFicheSaisieCourrier::ActualiserBarre);
  connect(EditTexte, &QTextEdit::selectionChanged, this, &TFicheSaisieCourrier::ActualiserBarre);
  connect(MenuOuvrir, &QAction::triggered, this, [this] {
    // Set by hand when the opening succeeds, so the change counts whatever the document's own flag
    // says.
    if (OuvrirFichierTexte(*EditTexte, this, QStringLiteral("Fichiers texte (txt) (*.txt)"))) Modifie = true;
  });
  connect(MenuEnregistrer, &QAction::triggered, this, &TFicheSaisieCourrier::Enregistrer);
  BrancherMenuEdition(EditTexte, MenuCouper, MenuCopier, MenuColler, MenuSupprimer, MenuToutSelectionner);
  connect(BtnFermer, &QPushButton::clicked, this, &TFicheSaisieCourrier::Fermer);
  ActualiserBarre();
}

// Places the zones by hand in pixels converted from millimetres, with margins of 10 mm. Without
// the letterhead the text starts where the letterhead would have, and takes over its room.
void TFicheSaisieCourrier::Disposer() {
  const int mm10h = MillimetresVersPixelsHorizontal(*this, 10);
  const int mm10v = MillimetresVersPixelsVertical(*this, 10);
  const int mm20v = MillimetresVersPixelsVertical(*this, 20);
  const int Haut = 4;  // the sheet's own top in the scroll box
  const int Largeur = Feuille->width() - 2 * mm10h;
  int HautTexte = Haut + mm10v;
  const bool Avec = Courrier.AvecEntete != 0;
  LabelEntete->setVisible(Avec);
  ZoneEntete->setVisible(Avec);
  if (Avec) {
    ZoneEntete->setGeometry(mm10h, Haut + mm10v, Largeur, HauteurEntete);
    LabelEntete->move(mm10h, ZoneEntete->y() - LabelEntete->height());
    // bottom() is the last row inside the zone, hence the 1. With 10 mm as 38 pixels and 20 mm as
    // 76, the zone runs from 42 to 236 and the text starts at 237 + 76 = 313.
    HautTexte = ZoneEntete->geometry().bottom() + 1 + mm20v;
  }
  // On a sheet 1127 high with a margin of 38, a text starting at 313 is 776 high; starting at 42,
  // without the letterhead, it is 1047.
  EditTexte->setGeometry(mm10h, HautTexte, Largeur, Feuille->height() - mm10v - HautTexte);
  LabelTexte->move(mm10h, HautTexte - LabelTexte->height());
  ScrollBox->horizontalScrollBar()->setValue(0);
  ScrollBox->verticalScrollBar()->setValue(0);
}

// The flag goes straight into the copy, unlike the text, which waits for Enregistrer or Fermer.
// Disposer reads it, so it must be switched first.
void TFicheSaisieCourrier::BasculerEntete() {
  Courrier.AvecEntete = Courrier.AvecEntete ? 0 : 1;
  Modifie = true;
  Disposer();
  ActualiserBarre();
}

// Writes to the copy in memory and leaves the dialog open. The document's flag is cleared along
// with Modifie, because the textChanged handler would otherwise set Modifie again at the next
// signal.
void TFicheSaisieCourrier::Enregistrer() {
  Courrier.Texte = TexteEditeur(*EditTexte);
  EditTexte->document()->setModified(false);
  Modifie = false;
}

void TFicheSaisieCourrier::Fermer() {
  // The question comes only when something changed. An untouched letter goes on to accept, so the
  // caller still receives the merged copy.
  if (Modifie && !DemanderConfirmation("Souhaitez vous enregistrer les modifications ?")) {
    reject();
    return;
  }
  Courrier.Texte = TexteEditeur(*EditTexte);
  accept();
}

void TFicheSaisieCourrier::ActualiserBarre() {
  Barre->Suivre(Courrier.AvecEntete != 0);
  const bool Sel = EditTexte->textCursor().hasSelection();
  MenuCouper->setEnabled(Sel);
  MenuCopier->setEnabled(Sel);
  MenuSupprimer->setEnabled(Sel);
}

// The caller owns the copy returned. A null letter gives nullptr as well, without opening the
// editor.
std::unique_ptr<TCourrier> SaisirCourrier(TVente* Vente, const TCourrier* Courrier) {
  TKOVABase* B = BaseCourante();
  if (!Courrier) return nullptr;
  std::unique_ptr<TCourrier> Copie = Courrier->Dupliquer(B ? B->TableCourrierBase.get() : nullptr);
  // Set before the editor runs, so an accepted copy carries it even when the user changed nothing.
  Copie->Personnalise = 1;
  Copie->FusionnerVente(Vente);
  TFicheSaisieCourrier Fiche(*Copie, QApplication::activeWindow());
  if (Fiche.exec() != QDialog::Accepted) return nullptr;
  return Copie;
}

// The letter passed in stays as it is; the merge is done on a temporary copy that belongs to no
// table. The letterhead flag is given back only when a pointer is passed.
std::string CourrierFusionneRTF(TVente* Vente, const TCourrier& Courrier, uint8_t* AvecEntete) {
  std::unique_ptr<TCourrier> Copie = Courrier.Dupliquer(nullptr);
  Copie->FusionnerVente(Vente);
  if (AvecEntete) *AvecEntete = Copie->AvecEntete;
  return LignesVersTexte(Copie->Texte);
}

void ImprimerCourrierVente(TVente* Vente, const TCourrier& Courrier, const std::string& Titre,
                           const std::function<void()>& SurApresImpression, QWidget* Parent) {
  uint8_t Avec = 1;
  // Avec is overwritten by the copy's flag. The RTF is a string of its own, so nothing of the
  // temporary copy is needed while the preview is open.
  const std::string RTF = CourrierFusionneRTF(Vente, Courrier, &Avec);
  ApercuCourrier(RTF, Avec != 0, Titre, SurApresImpression, Parent);
}

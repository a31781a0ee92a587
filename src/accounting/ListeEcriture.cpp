/*
 * Hosts the balance sheet, the income statement and the ledger, one at a time, beside a column of
 * buttons that choose between them. The choice is not stored here: it is SousVueResultat of the
 * display window, read through PageEtats. AfficherPage docks the chosen page but frees no other,
 * so its callers run LibererPages first. The first two pages are found through their own
 * functions, the ledger through the GrandLivre member.
 */
#include "accounting/ListeEcriture.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "accounting/ListeBilan.h"
#include "accounting/ListeGrandLivre.h"
#include "accounting/ListeResultat.h"
#include "shell/FicheAffichage.h"
#include "shell/OutilsEcran.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagListeEcriture = 41200000;

}  // namespace

TFicheListeEcriture::TFicheListeEcriture(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheListeEcriture"));
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  PanelPrincipal->installEventFilter(this);
  PanelTitre = new QLabel(QStringLiteral(" Ecritures comptables : "), PanelPrincipal);
  PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
  QFont FT(QStringLiteral("Arial"));
  FT.setBold(true);
  PanelTitre->setFont(FT);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  PanelTitre->setAutoFillBackground(true);
  QPalette PT = PanelTitre->palette();
  PT.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  PanelTitre->setPalette(PT);
  ScrollBox1 = new QWidget(PanelPrincipal);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  CreerBoutons();
  PlacerBoutons();
}

// The pages are freed while PanelAffichage, which they are docked in, still exists; Qt deletes
// child widgets only later, in the base destructor.
TFicheListeEcriture::~TFicheListeEcriture() { LibererPages(); }

uint8_t TFicheListeEcriture::PageEtats() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  // Without a display window the answer is 0, the balance sheet's number.
  return A ? A->SousVueResultat : 0;
}

void TFicheListeEcriture::CreerBoutons() {
  static const char* const Titres[] = {"Bilan", "Compte de résultat", "Grand livre des écritures"};
  // Tag is at once the index in Titres, the value stored in SousVueResultat and the case in
  // AfficherPage, so the three must keep the same order.
  for (int Tag = 0; Tag < 3; ++Tag) {
    auto* B = new TKOVASpeedButton(ScrollBox1);
    B->setObjectName(QStringLiteral("BtnPage%1").arg(Tag));
    B->Tag = Tag;
    B->SetFlat(true);
    B->SetMargin(2);
    B->SetCaption(QString::fromUtf8(Titres[Tag]));
    B->setFont(PoliceSaisie());
    B->OnMouseUp = [this, Tag](QWidget* W, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int X, int Y) {
      // A button released outside its own rectangle does not count, so a press can be cancelled by
      // dragging away.
      if (Bouton == Qt::LeftButton && W->rect().contains(X, Y)) BtnAffichageMouseUp(Tag);
    };
    Boutons.push_back(B);
  }
}

void TFicheListeEcriture::PlacerBoutons() {
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  PanelTitre->setGeometry(0, 0, W, HauteurTitre);
  // The floor at 0 keeps a panel smaller than the title or the button column from giving negative
  // sizes.
  ScrollBox1->setGeometry(0, HauteurTitre, LargeurBoutons, std::max(0, H - HauteurTitre));
  PanelAffichage->setGeometry(LargeurBoutons, HauteurTitre, std::max(0, W - LargeurBoutons),
                              std::max(0, H - HauteurTitre));
  const int h = ScrollBox1->height();
  // Half the column's height, held between 25 and 100: a height of 400 gives 100, 150 gives 75 and
  // 40 gives 25.
  const int b = std::min(100, std::max(25, h / 2));
  for (size_t i = 0; i < Boutons.size(); ++i) Boutons[i]->setGeometry(0, int(i) * b, ScrollBox1->width(), b);
}

void TFicheListeEcriture::AfficherPage() {
  const uint8_t Page = PageEtats();
  switch (Page) {
    case 0: AfficherBilan(); break;
    case 1: AfficherResultat(); break;
    case 2: AfficherGrandLivre(); break;
    // An unknown number docks no page, and the loop below then leaves every button plain.
    default: break;
  }
  const QPixmap Coche = GlypheAffichage(&TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
  // Every button is set again, not just the chosen one, so that the former page loses its tick and
  // bold.
  for (TKOVASpeedButton* B : Boutons) {
    const bool Montre = B->Tag == Page;
    QFont F = B->font();
    F.setBold(Montre);
    B->setFont(F);
    B->SetGlyph(Montre ? Coche : QPixmap());
  }
}

void TFicheListeEcriture::AfficherBilan() {
  AfficherListeBilan(PanelAffichage);
  ActualiserListeBilan();
}

void TFicheListeEcriture::AfficherResultat() {
  AfficherListeResultat(PanelAffichage);
  ActualiserListeResultat();
}

void TFicheListeEcriture::AfficherGrandLivre() {
  AfficherListeGrandLivre(GrandLivre, PanelAffichage);
  ActualiserListeGrandLivre(GrandLivre);
}

// Updates the page in place only when it is the chosen one and the only one docked. If
// SousVueResultat has become 2 while the balance sheet is docked, GrandLivre is null, the case
// falls through to the end, and the pages are freed and the ledger docked.
void TFicheListeEcriture::ActualiserPage() {
  TFicheListeBilan* Bilan = FicheListeBilan();
  TFicheListeResultat* Resultat = FicheListeResultat();
  switch (PageEtats()) {
    case 0:
      if (Bilan && !Resultat && !GrandLivre) return Bilan->ActualiserDonnees();
      break;
    case 1:
      if (Resultat && !Bilan && !GrandLivre) return Resultat->ActualiserDonnees();
      break;
    case 2:
      if (GrandLivre && !Bilan && !Resultat) return GrandLivre->Actualiser();
      break;
    default: break;
  }
  LibererPages();
  AfficherPage();
}

void TFicheListeEcriture::LibererPages() {
  LibererListeBilan();
  LibererListeResultat();
  LibererListeGrandLivre(GrandLivre);
}

void TFicheListeEcriture::BtnAffichageMouseUp(int Tag) {
  TFicheAffichage* A = TFicheAffichage::Instance();
  // Clicking the page already chosen must not free it and build it again.
  if (!A || Tag == A->SousVueResultat) return;
  LibererPages();
  // Must be written before AfficherPage, which reads the choice back from there.
  A->SousVueResultat = uint8_t(Tag);
  AfficherPage();
}

void TFicheListeEcriture::Imprimer() {
  // Goes by the page actually docked rather than by SousVueResultat; with none docked, nothing is
  // printed.
  if (TFicheListeBilan* B = FicheListeBilan())
    B->BtnImprimerMouseUp();
  else if (TFicheListeResultat* R = FicheListeResultat())
    R->BtnImprimerMouseUp();
  else if (GrandLivre)
    GrandLivre->BtnImprimerMouseUp();
}

void TFicheListeEcriture::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // Left alone once the panel has another parent, which then sets its size; eventFilter still
  // places the buttons.
  if (PanelPrincipal->parentWidget() == this) PanelPrincipal->setGeometry(rect());
}

bool TFicheListeEcriture::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) PlacerBoutons();
  return QWidget::eventFilter(Objet, E);
}

// --- the screen's procedures -------------------------------------------------------------------------------

TFicheListeEcriture* FicheListeEcriture() { return EcranVue<TFicheListeEcriture>(TagListeEcriture); }

void EnregistrerListeEcriture(TTableVues& Table) {
  TEcranVue<TFicheListeEcriture> E;
  E.Tag = TagListeEcriture;
  // Montrer fills the screen: the refresh that follows its showing is left out.
  E.MontrerRemplit = true;
  E.Montrer = [](TFicheListeEcriture& L) {
    // The panels get their sizes first, so that the page is docked in a PanelAffichage already at
    // its final place.
    L.PlacerBoutons();
    L.LibererPages();
    L.AfficherPage();
  };
  // Leaving the view frees the page, then the host.
  E.Liberer = [](TFicheListeEcriture& L) { L.LibererPages(); };
  // A refresh brings the page docked up to date.
  E.Actualiser = [](TFicheListeEcriture& L) { L.ActualiserPage(); };
  E.Retailler = [](TFicheListeEcriture& L) { L.PlacerBoutons(); };
  E.Imprimer = [](TFicheListeEcriture& L) { L.Imprimer(); };
  EnregistrerEcran(Table, std::move(E));
}

/*
 * Runs a modal window over up to four settings pages, a bit mask choosing which tabs it keeps.
 * AfficherParametres removes the unwanted tabs, selects one and displays its page; later tab
 * changes reach PageControl1Change, which turns the tab position into a page number for
 * AfficherPage. A page's form is created, filled and docked on entry; on exit it stores its
 * pending entry, reports a modified configuration and is deleted. Initialise blocks the tab
 * signals until the first page is up.
 */
#include "shell/FicheParametres.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Messages.h"
#include "shell/FicheMere.h"
#include "shell/ParametreEntete.h"

namespace {

// The tab bits in page order.
constexpr int BitsOnglets[4] = {2, 4, 8, 16};

}  // namespace

// Counts the kept tabs before the page: with Onglets 20 (bits 4 and 16), page 4 is at position 1.
// A page not kept also gives 0, the same as the first tab, so AfficherParametres checks the bit
// itself beforehand.
int IndexOngletParametres(int Onglets, int Page) {
  if (Page < 1 || Page > 4 || !(Onglets & BitsOnglets[Page - 1])) return 0;
  int Index = 0;
  for (int p = 1; p < Page; ++p)
    if (Onglets & BitsOnglets[p - 1]) ++Index;
  return Index;
}

// The reverse: with Onglets 20, position 1 skips pages 1 and 3 and gives page 4; a position past
// the kept tabs, or -1, gives 0.
int PageOngletParametres(int Onglets, int Index) {
  int n = 0;
  for (int p = 1; p <= 4; ++p) {
    if (!(Onglets & BitsOnglets[p - 1])) continue;
    if (n == Index) return p;
    ++n;
  }
  return 0;
}

int ContexteAideParametres(int Page) { return Page == 3 || Page == 4 ? 14000 : 10000; }

// --- the dialog ----------------------------------------------------------------------------

TFicheParametres::TFicheParametres(QWidget* AOwner) : TFicheReglage(QStringLiteral("Vos paramétres"), AOwner) {
  TabIdentite = AjouterOnglet(QStringLiteral("Identité"));
  TabEntete = AjouterOnglet(QStringLiteral("Entête"));
  TabConnexion = AjouterOnglet(QStringLiteral("Messagerie"));
  TabSauvegarde = AjouterOnglet(QStringLiteral("Mises à jour et sauvegarde"));
  // One size for every page (the letterhead's is the largest).
  setFixedSize(780, 660);
  // The help at the page's topic; the help check.
  InstallerAideContextuelle(this, [this] { return ContexteAide(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Index) {
    if (Initialise) PageControl1Change(Index);
  });
}

TFicheParametres::~TFicheParametres() { LibererOnglets(); }

void TFicheParametres::GarderOnglets(int Bits) {
  Onglets = Bits;
  QWidget** Feuilles[4] = {&TabIdentite, &TabEntete, &TabConnexion, &TabSauvegarde};
  for (int p = 0; p < 4; ++p) {
    if (Bits & BitsOnglets[p]) continue;
    // removeTab only detaches the sheet, hence the delete; the null pointer then makes
    // AfficherFiche skip it.
    PageControl1->removeTab(PageControl1->indexOf(*Feuilles[p]));
    delete *Feuilles[p];
    *Feuilles[p] = nullptr;
  }
}

void TFicheParametres::AfficherPage(int NouvellePage) {
  if (NouvellePage == Page) return;
  LibererOnglets();
  Page = NouvellePage;
  switch (Page) {
    case 1: AfficherIdentite(); break;
    case 2: AfficherEntete(); break;
    case 3: AfficherConnexion(); break;
    case 4: AfficherSauvegarde(); break;
    default: break;
  }
}

void TFicheParametres::PageControl1Change(int Index) {
  const int NouvellePage = PageOngletParametres(Onglets, Index);
  AfficherPage(NouvellePage);
  TFicheMere* M = TFicheMere::Instance();
  if (M && M->GetBaseCourante()) M->PageParametres = static_cast<uint8_t>(NouvellePage);
}

void TFicheParametres::LibererOnglets() {
  // Calls for forms that do not exist return at once, so this can be repeated, as the destructor
  // does after AfficherParametres.
  LibererIdentite();
  LibererEntete();
  LibererConnexion();
  LibererSauvegarde();
}

namespace {

// A page form's show and free procedures: the form made when missing,
// filled and docked into its sheet; freed after its edit in progress is
// stored, the configuration marked modified when its flag is set.
template <typename T>
void AfficherFiche(T*& Fiche, QWidget* Onglet, QWidget* Proprietaire) {
  if (!Onglet) return;
  if (!Fiche) Fiche = new T(Proprietaire);
  Fiche->Remplir();
  Fiche->Ancrer(Onglet);
}

template <typename T>
void LibererFiche(T*& Fiche) {
  if (!Fiche) return;
  Fiche->TerminerSaisie();
  // Read after TerminerSaisie, so that a flag set by storing the last entry still counts.
  if (Fiche->Modifie)
    if (TFicheMere* M = TFicheMere::Instance()) M->SignalerModificationCFG();
  Fiche->Retirer();
  delete Fiche;
  // The caller's own pointer is cleared, so the next display builds a new form.
  Fiche = nullptr;
}

}  // namespace

void TFicheParametres::AfficherIdentite() { AfficherFiche(FicheIdentite, TabIdentite, this); }
void TFicheParametres::LibererIdentite() { LibererFiche(FicheIdentite); }
void TFicheParametres::AfficherEntete() { AfficherFiche(FicheEntete, TabEntete, this); }
void TFicheParametres::LibererEntete() { LibererFiche(FicheEntete); }
void TFicheParametres::AfficherConnexion() { AfficherFiche(FicheConnexion, TabConnexion, this); }
void TFicheParametres::LibererConnexion() { LibererFiche(FicheConnexion); }
void TFicheParametres::AfficherSauvegarde() { AfficherFiche(FicheSauvegarde, TabSauvegarde, this); }
void TFicheParametres::LibererSauvegarde() { LibererFiche(FicheSauvegarde); }

void AfficherParametres(int Onglets, int Page) {
  TFicheParametres F(TFicheMere::Instance());
  F.GarderOnglets(Onglets);
  // A page whose tab is not kept shows the first kept tab.
  if (Page < 1 || Page > 4 || !(Onglets & BitsOnglets[Page - 1])) Page = PageOngletParametres(Onglets, 0);
  // With Onglets 20 and page 3 asked, Page is now 2 and its position 0; with no tab kept, Page is
  // 0 and no form is made.
  F.PageControl1->setCurrentIndex(IndexOngletParametres(Onglets, Page));
  F.AfficherPage(Page);
  F.Initialise = true;
  F.exec();
  F.LibererOnglets();
}

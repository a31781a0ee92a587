/*
 * Places the navigation bar, title, list and commands of the rates view, and refreshes them. In
 * the derived frames a refresh finds the item at the bar's position among those selected in the
 * base, stores its key in Article, then runs the base class's refill of the display table and the
 * list. Bar moves and key changes enter through the virtual Actualiser. With no base open, the
 * derived frames refill with the keys they already hold.
 */
#include "sales/tarifs/FrameAffichageTarifArticle.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/TarifCompose.h"

// --- TFrameAffichageTarifArticle -------------------------------------------------------------------

TFrameAffichageTarifArticle::TFrameAffichageTarifArticle(QWidget* AOwner) : TVueTarifArticle(AOwner, true) {
  Navigation = new TFrameNavigationArticle(PanelPrincipal);
  // The call is virtual, so a bar move in a derived frame looks up the item at the new position
  // before refilling.
  Navigation->SurChangement = [this](QObject*) { Actualiser(); };
  resize(ListeTarif->LargeurTotale(), 300);
}

void TFrameAffichageTarifArticle::SetTableTarif(TTableTarifCompose* Table) {
  if (Table == TableTarif) return;
  TableTarif = Table;
  Actualiser();
}

void TFrameAffichageTarifArticle::SetArticle(int32_t Id) {
  if (Id == Article) return;
  Article = Id;
  Actualiser();
}

int32_t TFrameAffichageTarifArticle::GetLargeurListe() const { return ListeTarif->LargeurTotale(); }

void TFrameAffichageTarifArticle::Actualiser() {
  Remplir();
  RafraichirListe();
}

void TFrameAffichageTarifArticle::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  FrameResize();
}

// Stacks the parts from the top. With the bar hidden and a height of 300, the title takes 0 to 22,
// the list 253 pixels from 22, and the commands start at 275.
void TFrameAffichageTarifArticle::FrameResize() {
  PanelPrincipal->setGeometry(rect());
  const int L = width(), H = height();
  int Haut = 0;
  // isVisibleTo ignores hidden ancestors, so the bar gets its place even before the window is
  // shown.
  if (Navigation->isVisibleTo(PanelPrincipal)) {
    Navigation->setGeometry(0, 0, L, Navigation->height());
    Haut = Navigation->height();
  }
  constexpr int HauteurTitre = 22;
  PanelTitre->setGeometry(0, Haut, L, HauteurTitre);
  Haut += HauteurTitre;
  ListeTarif->setGeometry(0, Haut, L, std::max(0, H - Haut - HauteurCommande));
  PanelCommande->setGeometry(0, std::max(0, H - HauteurCommande), L, HauteurCommande);
  PlacerBoutons();
}

// --- TFrameAffichageTarifForfaitSejour -----------------------------------------------------------------

TFrameAffichageTarifForfaitSejour::TFrameAffichageTarifForfaitSejour(QWidget* AOwner)
    : TFrameAffichageTarifArticle(AOwner) {}

void TFrameAffichageTarifForfaitSejour::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (!B) {
    TFrameAffichageTarifArticle::Actualiser();
    return;
  }
  if (!TableTarif) TableTarif = B->TableTarifForfaitSejour.get();
  const TTableForfaitSejour& Forfaits = *B->TableForfaitSejour;
  Navigation->SetNombre(Forfaits.NombreSelectionnes());
  const TForfaitSejour* F = Forfaits.ForfaitSelectionne(Navigation->Position);
  // Written directly, since SetArticle would run this override again; 0 shows no item.
  Article = F ? F->Id : 0;
  Navigation->SetTitre(F ? VersQString(F->Nom) : QString());
  FrameResize();
  TFrameAffichageTarifArticle::Actualiser();
}

// --- supplements and meals ---------------------------------------------------------------------------------

void TFrameAffichageTarifArticle::SuivreSelection(TTableTarifCompose* Table, const TTableArticle& Articles,
                                                  std::string (*Nom)(const TKOVAArticle* Article)) {
  // A table set earlier by the host is kept; Table is just the default.
  if (!TableTarif) TableTarif = Table;
  Navigation->SetNombre(Articles.NombreSelectionnes());
  const TKOVAArticle* A = Articles.ArticleSelectionne(Navigation->Position);
  Article = A ? A->Id : 0;
  Navigation->SetTitre(A ? VersQString(Nom(A)) : QString());
  FrameResize();
  TFrameAffichageTarifArticle::Actualiser();
}

namespace {

// The cast is unchecked: the articles passed here must be TRessource objects.
std::string NomRessourceTarif(const TKOVAArticle* A) { return static_cast<const TRessource*>(A)->Nom; }

}  // namespace

void TFrameAffichageTarifSupplement::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (!B) {
    TFrameAffichageTarifArticle::Actualiser();
    return;
  }
  SuivreSelection(B->TableTarifSupplement.get(), *B->TableSupplement, &NomRessourceTarif);
}

void TFrameAffichageTarifRepas::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (!B) {
    TFrameAffichageTarifArticle::Actualiser();
    return;
  }
  SuivreSelection(B->TableTarifRepas.get(), *B->TableRepas, &NomRessourceTarif);
}

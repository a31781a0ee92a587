#pragma once
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "LibKOVA/controls/Affichage.h"

// Docks a screen's main panel into the display panel the engine gives it:
// the screen fills the panel (which gets a layout without margins, but
// MargeLaterale on the left and right, when it has none) and is shown.
void DockerEcran(QWidget* Ecran, QWidget* Panneau, int MargeLaterale = 0);

// A docked frame let go once the event under way is handled (it may be the
// one whose command asked for the change): hidden, out of its panel,
// deleted later and the pointer cleared. Nothing when nullptr.
template <class TFrame>
void LibererPlusTard(TFrame*& Frame) {
  if (!Frame) return;
  Frame->hide();
  Frame->setParent(nullptr);
  Frame->deleteLater();
  Frame = nullptr;
}

// A screen of the display engine as its folder declares it, once: its Tag,
// its class (TEcran, a QWidget) and what it does on each event of its view.
// Every member but Tag is optional; the ones taking the screen run only
// while it is shown.
template <class TEcran>
struct TEcranVue {
  int32_t Tag = 0;
  // Makes the widget in the engine's panel; by default new TEcran(Panneau).
  std::function<TEcran*(QWidget* Panneau)> Creer;
  // Once the widget is docked: fills it, lends a child panel to the view.
  std::function<void(TEcran&)> Montrer;
  // Just before the widget is deleted: keeps what outlives the screen.
  std::function<void(TEcran&)> Liberer;
  std::function<void(TEcran&)> Actualiser;
  std::function<void(TEcran&)> Retailler;
  // The menu commands on the shown screen (TProceduresVue).
  std::function<void(TEcran&)> Imprimer;
  std::function<bool(TEcran&)> ModifierSelection;
  std::function<void(TEcran&)> SupprimerSelection;
  std::function<void(TEcran&)> ToutSelectionner;
  std::function<int(TEcran&)> NombreSelectionnes;
  std::function<int32_t(TEcran&)> Largeur;
  // Montrer fills the screen as Actualiser would (TProceduresVue).
  bool MontrerRemplit = false;
};

namespace vues_detail {

// What the table answers as the screen's widget; a type of its own so that
// the table tells which class a Tag registered.
template <class TEcran>
struct TGardeEcran {
  std::shared_ptr<QPointer<TEcran>> Fenetre;
  QWidget* operator()() const { return Fenetre->data(); }
};

template <class TEcran>
std::function<void()> SurEcran(const std::shared_ptr<QPointer<TEcran>>& Fenetre,
                               std::function<void(TEcran&)> Action) {
  if (!Action) return {};
  return [Fenetre, Action = std::move(Action)] {
    if (TEcran* E = Fenetre->data()) Action(*E);
  };
}

template <class R, class TEcran>
std::function<R()> SurEcranR(const std::shared_ptr<QPointer<TEcran>>& Fenetre, std::function<R(TEcran&)> Action) {
  if (!Action) return {};
  return [Fenetre, Action = std::move(Action)]() -> R {
    TEcran* E = Fenetre->data();
    return E ? Action(*E) : R{};
  };
}

}  // namespace vues_detail

// Registers the screen in the table, which keeps its one widget: made by
// the first Afficher (nothing while it is shown), parented to the engine's
// panel so that it goes with the main window, deleted by Liberer (another
// view shown, the base closed), once. False when the Tag is taken.
template <class TEcran>
bool EnregistrerEcran(TTableVues& Table, TEcranVue<TEcran> Ecran) {
  auto Fenetre = std::make_shared<QPointer<TEcran>>();
  auto E = std::make_shared<TEcranVue<TEcran>>(std::move(Ecran));
  TProceduresVue P;
  P.Ecran = vues_detail::TGardeEcran<TEcran>{Fenetre};
  P.Afficher = [Fenetre, E](QWidget* Panneau) {
    if (!Panneau || *Fenetre) return;
    TEcran* W = nullptr;
    if (E->Creer)
      W = E->Creer(Panneau);
    else if constexpr (std::is_constructible_v<TEcran, QWidget*>)
      W = new TEcran(Panneau);
    if (!W) return;
    *Fenetre = W;
    DockerEcran(W, Panneau);
    if (E->Montrer && *Fenetre) E->Montrer(*W);
  };
  // Freed once: the table lets go of the widget before the screen's own
  // Liberer runs, so that what that sets off (a question and its events, a
  // refresh, the same view freed or shown again) finds no screen under the
  // Tag rather than one being taken apart.
  P.Liberer = [Fenetre, E] {
    const QPointer<TEcran> W = *Fenetre;
    if (!W) return;
    *Fenetre = nullptr;
    if (E->Liberer) E->Liberer(*W);
    // Hidden while whole: the focus and the hover leave it before its
    // destructors run, so that no edit of it reports to a half-destroyed
    // screen.
    if (W) W->hide();
    delete W.data();
  };
  P.Actualiser = vues_detail::SurEcran(Fenetre, E->Actualiser);
  if (!P.Actualiser) P.Actualiser = [] {};
  P.Retailler = vues_detail::SurEcran(Fenetre, E->Retailler);
  if (!P.Retailler) P.Retailler = [] {};
  P.Imprimer = vues_detail::SurEcran(Fenetre, E->Imprimer);
  P.ModifierSelection = vues_detail::SurEcranR<bool>(Fenetre, E->ModifierSelection);
  P.SupprimerSelection = vues_detail::SurEcran(Fenetre, E->SupprimerSelection);
  P.ToutSelectionner = vues_detail::SurEcran(Fenetre, E->ToutSelectionner);
  P.NombreSelectionnes = vues_detail::SurEcranR<int>(Fenetre, E->NombreSelectionnes);
  P.Largeur = vues_detail::SurEcranR<int32_t>(Fenetre, E->Largeur);
  P.RempliParAfficher = E->MontrerRemplit;
  return Table.Enregistrer(E->Tag, std::move(P));
}

// The widget of the screen registered under the Tag in the program's table
// while it is shown; nullptr else, or when it is not a TEcran.
template <class TEcran>
TEcran* EcranVue(int32_t Tag) {
  const TProceduresVue* P = TableVues().Chercher(Tag);
  return P && P->Ecran ? dynamic_cast<TEcran*>(P->Ecran()) : nullptr;
}

// True when the screen registered under the Tag in that table is of class
// TEcran (whether shown or not).
template <class TEcran>
bool EstEcranDe(const TTableVues& Table, int32_t Tag) {
  const TProceduresVue* P = Table.Chercher(Tag);
  return P && P->Ecran.template target<vues_detail::TGardeEcran<TEcran>>() != nullptr;
}

// Registers the shell's own screens: the home page (10000000) and the two
// area panels (20000000, 30000000).
void EnregistrerVuesShell(TTableVues& Table);

// Registers an empty view under every Tag of a screen that nobody
// registered: it fills its panel and lends it to the view's children, so
// that a section whose screen is not built yet still shows its sub-views.
// Run after every screen folder has registered its views. The views that
// activate without creating anything (the other-resource sub-lists, the
// contact views, the package links) get none.
void CompleterVuesVides(TTableVues& Table);

// True when the Tag's registered screen is the empty view.
bool EstVueVide(const TTableVues& Table, int32_t Tag);

#pragma once
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <type_traits>

#include "shell/Ancrage.h"
#include "shell/NumerosPagesVente.h"

class QObject;
class QVBoxLayout;
class TVente;

// The pages of the sale editor. The editor (src/planning) shows one page at
// a time in its display panel: it frees the page on show, then creates the
// page of the button pressed, docks it, gives it its events and the sale.
// Each page is a docked piece built by the folder it belongs to:
//   planning    the accommodation, contact, occupation, meals, supplements,
//               services, observations, costs and partners pages;
//   sales       the billing and settlement frames and the invoice pages;
//   exchange    the follow-up page;
//   accounting  the accounting entries page.
// A folder fills its pages' entries at start (beside its views and its
// ServicesEcrans entries); a page whose entry is empty shows an empty panel.
//
// HOW A PAGE TAKES ITS PLACE
//   1. The page is a form whose main panel (PanelPrincipal) is docked into
//      the panel the editor gives (AncrerPanneau of Ancrage.h); the form
//      itself is never shown.
//   2. Its folder declares it once, with PageEditeur below: its class and
//      what it does when the editor gives it a sale and its events
//      (SetVente) and before it is freed (Liberer). The entry keeps the one
//      form of the page: made by the first Afficher, which docks it and
//      answers its main panel; freed by Liberer (the editor shows another
//      page or closes). SetVente gives the page the events and the sale
//      (nothing more for the sale already shown).
//   3. After each change it makes to the base, the page fires
//      Evenements.SurModification(the page): the editor marks the sale
//      modified and refreshes its header. A page that edits a grid's cell
//      in place fires DebutSaisie before and FinSaisie after, so that Esc
//      ends the cell edit instead of closing the editor.
//   4. The folder's installation sets PagesVente().Pages[its number]; the
//      page's form is found again with PageAffichee.

struct TEvenementsPageVente {
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> DebutSaisie;
  std::function<void(QObject* Sender)> FinSaisie;
};

struct TPageVente {
  // The page's form while it exists (nullptr else).
  std::function<QWidget*()> Fiche;
  std::function<QWidget*(QWidget* Panneau)> Afficher;
  std::function<void(TVente* Vente, const TEvenementsPageVente& Evenements)> SetVente;
  std::function<void()> Liberer;
};


struct TPagesVente {
  std::array<TPageVente, NombrePagesVente> Pages;
  // The invoice page takes one of two forms: the invoice pages (Pages[12])
  // when the sale has several invoices, a partner sale, a gift-box voucher
  // or a credit note to show; else the single invoice shown here, which
  // reads the sale's first invoice.
  TPageVente FactureUnique;
};

// The program's one set.
TPagesVente& PagesVente();

// The operations of a page of the program's set: nothing (nullptr) for a
// page not installed.
QWidget* AfficherPage(TNumeroPageVente Numero, QWidget* Panneau);
void LibererPage(TNumeroPageVente Numero);

// A page as its folder declares it: its class (a form with a PanelPrincipal)
// and what it does on each event; each member is optional.
template <class TPage>
struct TPageEditeur {
  // Makes the form; by default new TPage().
  std::function<TPage*()> Creer;
  std::function<void(TPage&, TVente* Vente, const TEvenementsPageVente& Evenements)> SetVente;
  // Just before the form is freed.
  std::function<void(TPage&)> Liberer;
};

namespace pages_detail {

template <class TPage>
struct TGardePage {
  std::shared_ptr<QPointer<TPage>> Fiche;
  QWidget* operator()() const { return Fiche->data(); }
};

}  // namespace pages_detail

// The entry of a page, which keeps its one form (see above).
template <class TPage>
TPageVente PageEditeur(TPageEditeur<TPage> Page) {
  auto Fiche = std::make_shared<QPointer<TPage>>();
  auto D = std::make_shared<TPageEditeur<TPage>>(std::move(Page));
  TPageVente P;
  P.Fiche = pages_detail::TGardePage<TPage>{Fiche};
  P.Afficher = [Fiche, D](QWidget* Panneau) -> QWidget* {
    if (!*Fiche) {
      if (D->Creer)
        *Fiche = D->Creer();
      else if constexpr (std::is_default_constructible_v<TPage>)
        *Fiche = new TPage();
    }
    TPage* F = Fiche->data();
    if (!F) return nullptr;
    if (Panneau) AncrerPanneau(*F->PanelPrincipal, *Panneau);
    return F->PanelPrincipal;
  };
  P.SetVente = [Fiche, D](TVente* Vente, const TEvenementsPageVente& Evenements) {
    if (TPage* F = Fiche->data(); F && D->SetVente) D->SetVente(*F, Vente, Evenements);
  };
  // Freed once, as the views of the main window are (shell/Vues.h): the
  // page is no longer the set's while its own Liberer runs.
  P.Liberer = [Fiche, D] {
    const QPointer<TPage> F = *Fiche;
    if (!F) return;
    *Fiche = nullptr;
    if (D->Liberer) D->Liberer(*F);
    if (!F) return;
    RetirerPanneau(*F->PanelPrincipal, *F);
    delete F.data();
  };
  return P;
}

// The form of the page while it exists, nullptr else or when it is not a
// TPage.
template <class TPage>
TPage* PageAffichee(const TPageVente& Page) {
  return Page.Fiche ? dynamic_cast<TPage*>(Page.Fiche()) : nullptr;
}
template <class TPage>
TPage* PageAffichee(TNumeroPageVente Numero) {
  return PageAffichee<TPage>(PagesVente().Pages[static_cast<size_t>(Numero)]);
}

// The main panel of a page, made in its form: white, in the entry font, its
// rows laid out top to bottom with that margin and spacing (the layout
// answered).
QVBoxLayout* PanneauPage(QWidget* Fiche, QWidget*& PanelPrincipal, int Marge = 0);

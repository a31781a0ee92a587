#pragma once
#include <array>
#include <functional>

class QObject;
class QVBoxLayout;
class QWidget;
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
//      the panel the editor gives (AncrerPiece / LibererPiece of Ancrage.h),
//      held in one global pointer of its unit.
//   2. Afficher(Panneau): creates the page when it is not, docks it, and
//      answers its main panel.
//      SetVente(Vente, Evenements): keeps the events and shows the sale
//      (nothing more for the sale already shown). Liberer(): undocks and
//      frees the page; nothing when it is not created.
//   3. After each change it makes to the base, the page fires
//      Evenements.SurModification(the page): the editor marks the sale
//      modified and refreshes its header. A page that edits a grid's cell
//      in place fires DebutSaisie before and FinSaisie after, so that Esc
//      ends the cell edit instead of closing the editor.
//   4. The folder's start-up function sets PagesVente().Pages[its number].

struct TEvenementsPageVente {
  std::function<void(QObject* Sender)> SurModification;
  std::function<void(QObject* Sender)> DebutSaisie;
  std::function<void(QObject* Sender)> FinSaisie;
};

struct TPageVente {
  std::function<QWidget*(QWidget* Panneau)> Afficher;
  std::function<void(TVente* Vente, const TEvenementsPageVente& Evenements)> SetVente;
  std::function<void()> Liberer;
};

// The numbers of the pages, in the order of their buttons.
enum TNumeroPageVente : int {
  PageHebergement = 0,
  PageContact = 1,
  PageOccupation = 2,
  PageRepas = 3,
  PageSupplement = 4,
  PagePrestation = 5,
  PageObservation = 6,
  PageSuivi = 7,
  PageFrais = 8,
  PagePartenaire = 9,
  PageFacturation = 10,
  PageCaisse = 11,
  PageFacture = 12,
  PageComptabilite = 13,
};
inline constexpr int NombrePagesVente = 14;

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

// The main panel of a page, made in its form: white, in the entry font, its
// rows laid out top to bottom with that margin and spacing (the layout
// answered).
QVBoxLayout* PanneauPage(QWidget* Fiche, QWidget*& PanelPrincipal, int Marge = 0);

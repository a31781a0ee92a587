#pragma once
// What the sale editor shows, decided without a display: its page buttons
// (which show, which act, where they stand), its header (texts and states)
// and the form of its invoice page. The editor's widget (SelectionSejour.h)
// copies these onto its controls.

#include <array>
#include <cstdint>
#include <string>

#include "shell/NumerosPagesVente.h"

class TKOVABase;
class TVente;

// --- the page buttons ---------------------------------------------------------------------------

struct TBoutonPageVente {
  const char* Nom;      // the button's name (BtnPlanning...)
  const char* Legende;  // its caption (UTF-8)
  const char* Sigle;    // the short text of its picture
  uint32_t Couleur;     // the picture's colour, 0xRRGGBB
};

// The fourteen buttons, in the order of the page numbers.
extern const std::array<TBoutonPageVente, NombrePagesVente> BoutonsPagesVente;

struct TEtatBoutonsPages {
  std::array<bool, NombrePagesVente> Visible{};
  std::array<bool, NombrePagesVente> Actif{};
};

// From the base's options: the meals page with the table d'hôte, the
// services page with the other plannings (acting only when a service is
// defined), the costs page with the costs, the partners page with the
// gift boxes or the partners; the others always.
TEtatBoutonsPages CalculerBoutonsPages(const TKOVABase& Base);

struct TPlaceBouton {
  int Gauche = 0;
  int Largeur = 0;  // 0 for a hidden button
  bool operator==(const TPlaceBouton&) const = default;
};

// The visible buttons share the panel's width: n of them, each
// (width - (n + 1) x 2) div n wide, the k-th (from 0) at 2 + k x (w + 2).
std::array<TPlaceBouton, NombrePagesVente> DisposerBoutonsPages(int LargeurPanneau,
                                                                const std::array<bool, NombrePagesVente>& Visible);

// --- the header ---------------------------------------------------------------------------------

inline constexpr const char* TitreEditeurVente = "Détail de la vente sélectionnée ";
inline constexpr const char* TitreNouvelleVente = "Nouvelle vente :";

// Where the editor stands.
struct TSituationEditeur {
  bool ModeModification = false;
  bool PlusieursVentes = false;
  int IndexVente = -1;
  int NombreVentes = 0;  // selected sales
};

// The header's texts (UTF-8) and states for a sale.
struct TEnteteVente {
  std::string Titre;        // the window's caption
  std::string NumeroVente;  // "Vente n°: " and the number
  std::string NomHote;      // civility, name, first name
  bool DateActive = false;  // the accounting date may change
  bool VerrouillerVisible = false;
  bool DeverrouillerVisible = false;
  bool ValiderActif = false;  // a sale that is not empty
  bool NavigationVisible = false;
  bool PrecedentActif = false;
  bool SuivantActif = false;
  std::string Nombre;  // "2/3"
  bool operator==(const TEnteteVente&) const = default;
};

TEnteteVente CalculerEnteteVente(const TVente* Vente, const TSituationEditeur& Situation);

// The amounts of the header: the sale's general total, and what was
// received from the guest and the partner (TVente::Parts).
std::string MontantVenteTexte(const TVente& Vente);
std::string MontantPercuTexte(const TVente& Vente);

// --- the invoice page ---------------------------------------------------------------------------

// True when the invoice page shows the invoice pages (several invoices, a
// partner sale, a gift-box voucher, a credit note, a guest missing or one
// who holds a validated credit note not yet attached), else the sale's
// single invoice.
bool AvecPagesFacture(const TVente& Vente);

#pragma once
// The stay fee kinds as their list shows them, the dated amounts of one kind
// as the amounts view beside it shows them, and the rules of both screens'
// commands: creating, changing and deleting kinds, adding and changing
// amounts. Plain C++: tested without a display. Texts of the rows are
// Windows-1252; the messages below are UTF-8.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/NomPris.h"

class TCommission;
class TFraisGeneraux;
class TKOVABase;

// --- the kinds' list -------------------------------------------------------------------------------

class TAffFrais : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdFrais = 0;
  std::string Libelle;
  uint8_t Utilise = 0;      // 1 when a sale holds a fee of the kind (it may not be deleted)
  uint8_t Automatique = 0;  // added to every new stay
  std::string TexteBase;    // the sale amount the kind's rate applies to

  // The kind itself in the table's base; nullptr when it no longer exists.
  TFraisGeneraux* Frais() const;
  // The label and the base's name are written in red while no sale uses it.
  bool EnRouge() const { return Utilise == 0; }
};

// Index 0: the label with A-Z upper-cased, by character code, equal keys
// allowed (the kinds' own name order).
class TTableAffFrais : public TTableArticle {
public:
  explicit TTableAffFrais(TComposant* AOwner = nullptr);

  TKOVABase* Source = nullptr;  // the base of the last fill, not owned

  // Empties the table, then one row per kind in Id order; a row is selected
  // when its kind is selected in the base.
  void Remplir(TKOVABase& Base);
  TAffFrais* Ligne(int Position) const { return static_cast<TAffFrais*>(Article(Position, 0, false)); }
  // The kinds of the selected rows become the base's selection of kinds.
  void ReporterSelection() const;
};

// --- the amounts of one kind ----------------------------------------------------------------------

class TAffMontantFrais : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TJour Jour = 0;
  int32_t IdCommission = 0;
  std::string TexteJour;
  std::string TexteFixe;
  std::string TexteTaux;  // with its "%"

  // The dated amount; nullptr when the Id is 0 or less or the amount is gone.
  TCommission* Commission() const;
};

// Index 0: the start day, ascending, equal keys allowed.
class TTableAffMontantFrais : public TTableArticle {
public:
  explicit TTableAffMontantFrais(TComposant* AOwner = nullptr);

  TKOVABase* Source = nullptr;  // not owned
  int32_t IdFrais = 0;

  // Empties the table and takes the kind; one row per amount of the kind; a
  // row is selected when its amount is selected in the amounts table.
  void Remplir(TKOVABase& Base, int32_t AIdFrais);
  TAffMontantFrais* Ligne(int Position) const { return static_cast<TAffMontantFrais*>(Article(Position, 0, false)); }
  TAffMontantFrais* LigneSelectionnee(int I) const { return static_cast<TAffMontantFrais*>(ArticleSelectionne(I)); }
};

// --- messages ------------------------------------------------------------------------------------

inline constexpr const char* MessageCreationFraisImpossible = TexteNomPris(TRefusNom::Creation);
inline constexpr const char* MessageModificationFraisImpossible =
    TexteNomPris(TRefusNom::Modification);
inline constexpr const char* MessageFraisUtilise = "Suppression impossible. Cet article est utilisé.";
inline constexpr const char* QuestionSuppressionFrais = "Souhaitez vous supprimer la sélection ?";
inline constexpr const char* QuestionAppliquerATous =
    "Attention, cette modification ne sera pas appliquée aux réservations déjà créées. Elle ne s'appliquera qu'aux "
    "nouvelles réservations. Voulez-vous continuer ?";
inline constexpr const char* MessageCreationMontantImpossible = "Création impossible.";
// A chosen day on which the kind has another amount already.
inline constexpr const char* MessageJourMontantPrisAjout =
    "Création impossible.\r\nCes frais ont déjà un montant à cette date.";
inline constexpr const char* MessageJourMontantPrisModification =
    "Modification impossible.\r\nCes frais ont déjà un montant à cette date.";
inline constexpr const char* MessageNombreFrais = " Vous devez saisir un nombre.";

// --- the kinds' commands ---------------------------------------------------------------------------

// What the kind dialog holds: the label (Windows-1252), the first amount
// (hundredths) and rate (hundredths of a percent), the flag and the base.
struct TSaisieFrais {
  std::string Libelle;
  int32_t Montant = 0;
  int32_t Taux = 0;
  uint8_t Automatique = 0;
  uint8_t Application = 0;
};

enum class TIssueFrais : uint8_t {
  Fait,
  Vide,     // the label is blank: nothing changes
  NomPris,  // another kind has the label (A-Z compared in upper case): nothing changes
  TropLong,  // the label is longer than the stored one: refused in one box (shown), nothing changes
  Inchange   // the values are those the kind has: nothing is written
};

// A new kind of the label (trimmed, cut to 50) with the flag and the base,
// and its first amount on the base's first day carrying the amount and the
// rate both (a value below 0 counts as 0). Cree: the new kind.
TIssueFrais CreerFraisSaisis(TKOVABase& Base, const TSaisieFrais& Saisie, TFraisGeneraux** Cree = nullptr);
// The kind takes the label, the flag and the base; nothing at all changes
// when the label is blank or taken by another kind, or when the three are
// those it has (Inchange). The amounts are not touched.
TIssueFrais ModifierFraisSaisis(TKOVABase& Base, TFraisGeneraux& Frais, const TSaisieFrais& Saisie);
// The in-place rename: the label trimmed and cut to 50.
TIssueFrais RenommerFrais(TKOVABase& Base, TFraisGeneraux& Frais, const std::string& Libelle);

// What "Supprimer" asks about the selected kinds.
struct TSuppressionFrais {
  std::vector<int32_t> Ids;  // the selected kinds that no sale uses
  int Selectionnes = 0;
  // Empty when nothing is selected; the information when none may go
  // (Question false); else the question to ask.
  std::string Message;
  bool Question = false;
};
TSuppressionFrais PreparerSuppressionFrais(const TKOVABase& Base);
// Deletes those kinds that still exist and no sale uses, each with its dated
// amounts; answers how many went.
int SupprimerFraisPrepares(TKOVABase& Base, const std::vector<int32_t>& Ids);

// --- the amounts' commands -------------------------------------------------------------------------

// The amount dialog: shows the caption with the day, amount and rate, and
// answers True on OK with the values it holds then.
using TSaisieMontant = std::function<bool(const char* Caption, TJour& Jour, int32_t& Montant, int32_t& Taux)>;

enum class TIssueMontant : uint8_t {
  Fait,
  Annule,     // the dialog was cancelled: nothing changes
  Refuse,     // "Ajouter": the kind has an amount on the proposed day already
  JourPris,   // the chosen day is another amount's of the kind: nothing changes
  SansValeur,  // no kind, or no amount to change
  Inchange     // "Modifier" validated on the values the amount has: nothing changes
};

// The amount's day moved to the day when it differs (refused when another
// amount of the kind starts then: nothing changes), then the amount and the
// rate through their setters (a value of 0 or less leaves the field; the
// rate, set last, wins over the amount).
TIssueMontant AppliquerMontantFrais(TKOVABase& Base, TCommission& Valeur, TJour Jour, int32_t Montant, int32_t Taux);
// "Ajouter...": a new amount of the kind dated today, or on the base's first
// day when the kind has none; the dialog "Ajouter :" on it with 0 and 0; the
// new amount goes again on Cancel and on a taken day.
TIssueMontant AjouterMontantFrais(TKOVABase& Base, int32_t IdFrais, const TSaisieMontant& Saisir);
// "Modifier": the dialog "Modifier : " on the amount, then its values.
TIssueMontant ModifierMontantFrais(TKOVABase& Base, int32_t IdCommission, const TSaisieMontant& Saisir);

#pragma once
// The display table of the guests list: one row per guest of the open base,
// sorted by the clicked column, with a counted heading over each group of
// the name's initial, the country, the origin or the company. Plain C++:
// every text, key, count and colour of the list is decided here and tested
// without a display; the screen (ListeHote.h) only copies it. The commands
// that delete guests and the steps of adding one through the guest form
// are here too.
//
// Texts are Windows-1252, as the model holds them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"

class THote;
class TKOVABase;

// The columns of the list: "Code", "Nom", "Pays", "Provenance", "Société".
enum TColonneHote : int { chCode, chNom, chPays, chProvenance, chSociete, NombreColonnesHote };

struct TEnteteColonneHote {
  const char* Titre;  // UTF-8
  int Largeur;
};
const TEnteteColonneHote& EnteteColonneHote(int Colonne);
// True for the columns whose groups get a heading (all but "Code").
bool EstColonneGroupee(int Colonne);

// One row: a guest row (IdHote) or a grouping row (IdHote 0).
class TAffHote : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurCle = 80;
  static constexpr size_t LongueurTexte = 255;

  int32_t IdHote = 0;
  std::string Cle1, Cle2, Cle3;  // 80 characters each
  // No invoice in any of the guest's sales (painted red, deleted by
  // "Supprimer les hôtes sans factures (en rouge)").
  uint8_t SansFacture = 0;
  int32_t NombreGroupe = 0;    // a grouping row's count
  int32_t NombreFactures = 0;  // the invoices of the guest's sales
  std::string NomAffiche;      // THote.NomAffiche with the first-name initial; a grouping row's title
  std::string Code;
  std::string NomPays, NomSociete, NomProvenance;  // empty when none

  bool EstRegroupement() const { return IdHote == 0; }
  // A guest row's cell (a grouping row shows its title across the row).
  std::string Texte(int Colonne) const;
};

class TTableAffHote : public TTableArticle {
public:
  static constexpr int IndexAffichage = 0;  // keys, then the guest
  static constexpr int IndexHote = 1;       // the guest's Id

  // Owned by the base (which it never outlives: the screen frees it); owns
  // its rows.
  explicit TTableAffHote(TKOVABase* Base);

  int ColonneTri = -1;

  TAffHote* Ligne(int Position) const { return static_cast<TAffHote*>(Article(Position, IndexAffichage, false)); }
  // The row of a guest; nullptr when none.
  TAffHote* LigneHote(int32_t IdHote) const;
  // The grouping row of a first key; nullptr when none.
  TAffHote* LigneGroupe(const std::string& Cle) const;

  // One row per guest of the base, the grouping rows of the sort column,
  // the rows of the selected guests selected.
  void Remplir();
  // A new sort column: keys recomputed, rows re-placed, the grouping rows
  // of that column. Nothing when it is the current one.
  void SetColonneTri(int Colonne);
  // One guest's row rebuilt after an edit and put under its heading (the
  // old heading loses it, and goes when it is left empty); the row is
  // selected. A guest without row gets one.
  void ActualiserHote(const THote& Hote);

  // The keys of a guest row for a column (none changed outside 0..4).
  static void CalculerCles(TAffHote& Ligne, int Colonne);
  // A heading's title for its first guest and its count.
  std::string TitreGroupe(const TAffHote& Premier, int Nombre) const;

  // --- selection ---
  // The selection rules: grouping rows deselected, the base's guest
  // selection made of the selected rows' guests.
  void AppliquerSelection();
  void ToutSelectionner();
  // The guests of the selected rows, in the list's order.
  std::vector<int32_t> HotesSelectionnes() const;

private:
  TKOVABase& Base() const { return *FBase; }
  void RemplirLigne(TAffHote& Ligne, const THote& Hote, int32_t NombreFactures) const;
  int32_t CompterFactures(const THote& Hote) const;
  void SupprimerRegroupements();
  void AjouterRegroupements();
  void ChangerCompteGroupe(const std::string& Cle, const TAffHote& Ligne, int Delta);

  TKOVABase* FBase;
};

// --- deleting ---------------------------------------------------------------------------------------

// "Supprimer": the selected guests that may go (no sale, nothing else
// refers to them) are deleted with their mails once the user agrees; the
// others are kept. True when the base changed.
bool SupprimerHotesSelectionnes(TKOVABase& Base);
// "Supprimer les hôtes sans factures (en rouge)": the guests of the rows
// marked without invoice, each through TTableHote::SupprimerHote (which
// keeps a guest still referred to). True when the base changed.
bool SupprimerHotesSansFacture(TKOVABase& Base, const TTableAffHote& Table);

// --- adding ---------------------------------------------------------------------------------------

// The steps of "Ajouter": a guest is made for each entry and given to the
// guest form; the form's "Valider" and "Suivant" keep the guest on the form
// (selected in the base, the list refilled, the base marked modified),
// "Suivant" then makes the next one; "Annuler" deletes the guest made for
// the entry, found by its Id: when the form's known-guest question has put
// an existing guest in its place and removed it, nothing else is deleted.
class TAjoutHote {
public:
  explicit TAjoutHote(TKOVABase& Base) : FBase(Base) {}

  // Runs after each guest kept (the list refills).
  std::function<void()> SurEnregistrement;

  // A new guest for the entry (TTableHote::NouvelHote); nullptr when refused.
  THote* Commencer();
  // The guest made for the entry, nullptr once gone.
  THote* HoteCree() const;
  int32_t IdHoteCree() const { return FIdHote; }
  // The guest on the form is kept.
  void Valider(THote* SurFiche);
  // The same, then the next guest.
  THote* Suivant(THote* SurFiche);
  void Annuler();

private:
  TKOVABase& FBase;
  int32_t FIdHote = 0;
};

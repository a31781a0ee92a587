#pragma once
// The rows of the stay packages list (name, application mode, price at the
// shown date) and of the service packages list (name, price), with their
// used flags; and the deletion of a list's selection, which keeps the items
// in use and says how many go. Plain C++: tested without a display. Texts
// are Windows-1252. (Units WinAffForfaitSejour and WinAffForfaitPrestation
// of the former layout.)

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TForfaitPrestation;
class TForfaitSejour;

class TAffForfaitSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdForfait = 0;
  std::string Cle1, Cle2;
  std::string Libelle;
  uint8_t Utilise = 0;  // a stay has booked the package
  const TKOVABase* Base = nullptr;

  TForfaitSejour* Forfait() const;
  // The package's application mode (0 per stay, 1 per night; 0 when gone).
  uint8_t Mode() const;
  std::string PrixTexte(TJour Jour) const;
  // The keys of the sort column: 0 name, 1 "séjour", 2 "nuitée", 3 price.
  void CalculerCles(int32_t TypeTri, TJour Jour);
};

class TTableAffForfaitSejour : public TTableArticle {
public:
  explicit TTableAffForfaitSejour(TComposant* AOwner = nullptr);

  int32_t ColonneTri = 0;
  TJour JourTarif = 0;  // the shown date (the main window's tariff date)
  const TKOVABase* Base = nullptr;

  // Empties the table, then one row per stay package of the base in Id
  // order, selected when its package is.
  void Remplir();
  // The same from that base, as the other priced lists fill theirs.
  void Remplir(const TKOVABase& B) {
    Base = &B;
    Remplir();
  }
  TAffForfaitSejour* AjouterForfait(const TForfaitSejour& Forfait, bool Utilise);
  // The rows held sorted again by that column, as a fill in it sorts them,
  // each row keeping its Id and selection.
  void SetTypeTri(int32_t Colonne);
  void SetColonneTri(const TKOVABase& B, int32_t Colonne) {
    Base = &B;
    SetTypeTri(Colonne);
  }
  TAffForfaitSejour* Ligne(int Position) const {
    return static_cast<TAffForfaitSejour*>(Article(Position, 0, false));
  }
  TAffForfaitSejour* LigneSelectionnee(int I) const { return static_cast<TAffForfaitSejour*>(ArticleSelectionne(I)); }
};

class TAffForfaitPrestation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdForfait = 0;
  std::string Cle1, Cle2;
  std::string Libelle;
  uint8_t Utilise = 0;  // service lines of invoices use the package
  const TKOVABase* Base = nullptr;

  TForfaitPrestation* Forfait() const;
  std::string PrixTexte(TJour Jour) const;
};

// Always in name order, whatever the sort column.
class TTableAffForfaitPrestation : public TTableArticle {
public:
  explicit TTableAffForfaitPrestation(TComposant* AOwner = nullptr);

  int32_t TypeTri = -1;
  const TKOVABase* Base = nullptr;

  void Remplir();
  TAffForfaitPrestation* AjouterForfait(const TForfaitPrestation& Forfait, bool Utilise);
  // Stores the column; the rows keep their order.
  void SetTypeTri(int32_t Colonne);
  TAffForfaitPrestation* Ligne(int Position) const {
    return static_cast<TAffForfaitPrestation*>(Article(Position, 0, false));
  }
  TAffForfaitPrestation* LigneSelectionnee(int I) const {
    return static_cast<TAffForfaitPrestation*>(ArticleSelectionne(I));
  }
};

// --- deleting a selection ---------------------------------------------------------------------------------

// "k/n <Pluriel> vont être supprimés.\r\nVoulez vous continuer ?" (UTF-8).
std::string QuestionSuppressionPartielle(int k, int n, const char* Pluriel);

// Deletes the items selected in the table that it lets go (PeutSupprimer),
// after the user's answer: nothing selected, nothing asked; none deletable,
// "Suppression impossible. Ces articles sont utilisés."; all of them,
// "Souhaitez vous supprimer la sélection ?"; some, the partial question
// with the plural (" suppléments", " repas", " forfaits"). Each item goes
// through Supprimer (its table's deletion with its tariffs and links).
// Answers the number deleted.
int SupprimerSelectionArticles(TTableArticle& Table, const char* Pluriel,
                               const std::function<bool(TKOVAArticle*)>& Supprimer);

// The same through the table's own deletion of one record
// (e.g. TTableRepas::SupprimerRepas).
template <class TRec, class TTable>
int SupprimerSelectionArticles(TTable& Table, const char* Pluriel, bool (TTable::*Supprimer)(TRec*&)) {
  return SupprimerSelectionArticles(Table, Pluriel, [&Table, Supprimer](TKOVAArticle* A) {
    auto* R = static_cast<TRec*>(A);
    return (Table.*Supprimer)(R);
  });
}

// Every service package of the base that no invoice uses, asked first
// ("Vous allez supprimer n forfaits non utilisé(s).\n\rVoulez vous
// continuer ?"), or "Suppression impossible.\n\rAucun forfait non
// utilisé." when there is none. Answers the number deleted.
int SupprimerForfaitsPrestationNonUtilises(TKOVABase& Base);

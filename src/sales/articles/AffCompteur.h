#pragma once
// The rows of the counters list (name, unit price at the shown date, used
// by a meter reading or not), and what deleting the selected counters
// asks. Plain C++: tested without a display. Names are Windows-1252, the
// messages UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TCompteur;
class TTableCompteur;

class TAffCompteur : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompteur = 0;
  // The name upper-cased, then the price text at the shown date.
  std::string Cle1, Cle2;
  std::string Nom;
  // 1 when a meter reading of a stay names the counter (written black);
  // 0 written red.
  uint8_t Utilise = 0;
  const TKOVABase* Base = nullptr;

  TCompteur* Compteur() const;
  // The unit price including VAT at the day; "0" without tariff or when the
  // counter is gone.
  std::string PrixTexte(TJour Jour) const;
};

class TTableAffListeCompteur : public TTableArticle {
public:
  explicit TTableAffListeCompteur(TComposant* AOwner = nullptr);

  TJour JourTarif = 0;  // the shown date (the main window's tariff date)

  // Empties the table, then one row per counter of the base in Id order,
  // selected when its counter is selected in the base.
  void Remplir(const TKOVABase& Base);
  TAffCompteur* Ligne(int Position) const { return static_cast<TAffCompteur*>(Article(Position, 0, false)); }
  TAffCompteur* LigneSelectionnee(int I) const { return static_cast<TAffCompteur*>(ArticleSelectionne(I)); }
};

// What deleting the counters selected in the base's table does: nothing
// without selection; the information Information when none may go; else
// the question Question, then the counters of Supprimables deleted on Oui.
struct TSuppressionCompteurs {
  int Selectionnes = 0;
  std::vector<int32_t> Supprimables;  // Ids, those no meter reading uses
  std::string Information;            // K = 0
  std::string Question;               // 0 < K

  static TSuppressionCompteurs Preparer(const TTableCompteur& Table);
  // Deletes the counters of Supprimables still deletable; the number gone.
  int Executer(TTableCompteur& Table) const;
};

#pragma once
// The picker of a guest's credit notes to set against the current sale:
// the rows are the guest's validated credit notes not yet attached to an
// invoice, in the order of their sale's number; the user selects one or
// more and closes with "Solder".

#include <cstdint>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "shell/FicheSaisie.h"

class QLabel;
class THote;
class TFactureAvoir;
class TKOVABase;
class TKOVAListe;

class TAffAvoir : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdAvoir = 0;
  int32_t Montant = 0;  // hundredths
  int32_t NumeroVente = 0;
  TJour Date = 0;
  int32_t NumeroAvoir = 0;
};

// One index: the sale's number, ascending, equal numbers allowed.
class TTableAffAvoir : public TTableArticle {
public:
  TTableAffAvoir();

  const THote* Hote = nullptr;  // not owned

  // Empties the table, then one row per credit note of the guest's sales
  // that may be set against a sale: validated and not attached.
  void Remplir(TKOVABase& Base, const THote* AHote);
  TAffAvoir* Ligne(int Position) const { return static_cast<TAffAvoir*>(Article(Position, 0, false)); }
};

class TFicheSelectionAvoir : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSelectionAvoir(QWidget* AOwner = nullptr);
  ~TFicheSelectionAvoir() override;

  QLabel* PanelTitre = nullptr;
  TKOVAListe* ListeFacture = nullptr;

  TTableAffAvoir Table;
  std::vector<TFactureAvoir*>* Liste = nullptr;  // the caller's, not owned

  // Nothing for the guest shown; else the rows, the grid and the button.
  void SetHote(const THote* AHote);
  // The caller's list: the credit note of each selected row, in the order
  // of the selection; "Solder" only with one at least.
  void ListeFactureSurSelection();

private:
  void DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne);
};

// True when closed with "Solder"; the list then holds the chosen credit
// notes (not owned), in the order they were selected.
bool SelectionnerAvoirs(const THote* Hote, std::vector<TFactureAvoir*>& Liste);

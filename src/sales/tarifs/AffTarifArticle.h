#pragma once
// The rows of the rates view: the dated tariffs of one priced item for one
// (person level, season) key of one tariff table, each tariff row followed
// by the rows of its components (shown on demand). Built from the tariff
// table, never saved; the rows keep Ids, never pointers.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TComposantTarif;
class TTarifCompose;
class TTableTarifCompose;
class TTableAffTarifArticle;

// A tariff row (IdComposant 0) or a component row; texts in Windows-1252.
class TAffTarifArticle : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TJour DateDebut = 0;
  int32_t IdTarif = 0;
  int32_t IdComposant = 0;  // 0 on a tariff row
  uint8_t Actif = 0;
  std::string TexteDate;
  std::string TexteHT;
  std::string TexteTTC;
  std::string TexteTVA;
  // The component's account as "number-label", then "-" and the VAT rate
  // of the account when it has one; empty on a tariff row.
  std::string TexteComposant;

  bool EstComposant() const { return IdComposant != 0; }
  // The tariff through the table's tariff table (nullptr without Id or
  // when it is gone); the component through its component table.
  TTarifCompose* Tarif() const;
  TComposantTarif* Composant() const;

  // The tariff's fields and amounts: its price (sum of its components), the
  // VAT it contains and the price less that VAT.
  void SetTarif(const TTarifCompose& ATarif);
  // The component's Id, label and amounts: its amount, its VAT and the
  // amount less that VAT (so that VAT and amount without VAT always add up
  // to the amount shown, as on a tariff row).
  void SetComposant(const TComposantTarif& AComposant);

private:
  const TTableAffTarifArticle* TableAff() const;
};

class TTableAffTarifArticle : public TTableArticle {
public:
  TTableAffTarifArticle();

  int32_t Article = 0;                   // the item shown
  uint8_t Deploye = 0;                   // component rows visible
  TTableTarifCompose* TableTarif = nullptr;  // not owned

  // Empties the table; when a tariff table is given, one row per tariff of
  // (item, level, season) in start order (selected when the tariff is),
  // each followed by its component rows, visible with Deploye. A level or
  // season of 0 matches only tariffs without one.
  void Remplir(int32_t AArticle, int32_t Niveau, TTableTarifCompose* ATableTarif, int32_t Saison);
  // Component rows shown or hidden with the flag; tariff rows stay.
  void SetDeploye(bool Valeur);
  // The tariff's row becomes the only selected row (none when absent).
  void SelectionnerTarif(int32_t IdTarif);
  // The first selected row deleted: a component only while its tariff keeps
  // another one, a tariff with its components unless its table refuses
  // (a tariff in use, the only one of its group). False when nothing is
  // selected or the deletion is refused; the rows are then unchanged.
  bool SupprimerSelection();

  TAffTarifArticle* Ligne(int Position) const {
    return static_cast<TAffTarifArticle*>(TTableArticle::Article(Position, 0, false));
  }
  TAffTarifArticle* LigneSelectionnee(int I) const { return static_cast<TAffTarifArticle*>(ArticleSelectionne(I)); }

  // The commands the selection allows: one row for "Activer" and
  // "Modifier...", one row among several shown for "Supprimer".
  bool UneLigneSelectionnee() const { return NombreSelectionnes() == 1; }
  bool SuppressionPossible() const { return NombreSelectionnes() == 1 && NombreVisibles > 1; }

  // The tariff of the first selected row (nullptr when none or gone).
  TTarifCompose* TarifSelectionne() const;

  // A new tariff of (item, level, season) starting on the later of today
  // and the table's earliest day for it (after the last use of the latest
  // tariff), or on the first following day that no tariff of the group
  // starts; Premier takes that earliest day. nullptr without tariff table.
  TTarifCompose* AjouterTarif(int32_t Niveau, int32_t Saison, TJour& Premier);
};

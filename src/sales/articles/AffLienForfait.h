#pragma once
// The rows of the package links list: every accommodation unit (or, for a
// service package, every service) with its colour and whether it is
// linked with the package shown; a double click switches the link. Plain
// C++: tested without a display. Texts are Windows-1252. (Unit
// WinAffLienForfait of the former layout.)

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TKOVABase;
class TForfaitPrestation;
class TForfaitSejour;
class TTableAffLienForfait;

class TAffLienForfait : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdArticle = 0;  // the unit (the service for a service package)
  uint8_t Lie = 0;
  std::string Cle1, Cle2;
  std::string Libelle;
  int32_t Couleur = 0;  // 0x00BBGGRR
  TTableAffLienForfait* Liste = nullptr;

  // Links (Nouveau 1) or unlinks the unit (service) and the table's
  // package, and marks the base modified; False when Nouveau is the row's
  // flag already or the link was so already. The row keeps its flag until
  // the table is filled again.
  bool Basculer(uint8_t Nouveau);
};

class TTableAffLienForfait : public TTableArticle {
public:
  explicit TTableAffLienForfait(TComposant* AOwner = nullptr);

  int32_t TypeTri = 0;  // 0, 1 the names; 2 and more "Lié"
  uint8_t Prestation = 0;  // 1: service packages and services
  TKOVABase* Base = nullptr;
  TForfaitSejour* ForfaitSejour = nullptr;
  TForfaitPrestation* ForfaitPrestation = nullptr;

  // Stores the column and sorts the rows held again by it, as a fill in it
  // sorts them.
  void SetTypeTri(int32_t Colonne);
  // Each stores its package and fills again when it changed.
  void SetForfaitSejour(TForfaitSejour* Forfait);
  void SetForfaitPrestation(TForfaitPrestation* Forfait);
  // Empties the table, then a row per unit (per service) in Id order.
  void Remplir();
  TAffLienForfait* Ligne(int Position) const { return static_cast<TAffLienForfait*>(Article(Position, 0, false)); }

private:
  void AjouterHebergement(int32_t Id, bool Lie, const std::string& Nom, int32_t Couleur);
  void AjouterPrestation(int32_t Id, bool Lie, const std::string& Nom, int32_t Couleur);
  TAffLienForfait* AjouterLigne(int32_t Id, bool Lie, const std::string& Nom, int32_t Couleur);
  void CalculerCles(TAffLienForfait& L) const;
};

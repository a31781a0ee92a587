#pragma once
// The rows of the payment audit window: one per stored audit entry (a
// creation, change or deletion of a payment) of the working period, sorted
// by any of the nine columns. Plain C++: tested without a display.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TAuditPaiement;
class TKOVABase;

enum TColonneAudit : int {
  caIdPaiement,
  caVente,
  caFacture,
  caPiece,
  caEmetteur,
  caDate,
  caMontant,
  caNature,
  caAction,
  NombreColonnesAudit,
};

struct TEnteteColonneAudit {
  const char* Titre;  // UTF-8
  int Largeur;        // pixels
  int Alignement;     // 0 left, 1 right, 2 centre
};
const TEnteteColonneAudit& EnteteColonneAudit(int Colonne);

class TAffAuditPaiement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdAudit = 0;
  std::string Cle1, Cle2;
  const TKOVABase* Base = nullptr;

  // The entry, by id in the base's audit table; nullptr when gone.
  TAuditPaiement* Audit() const;
  // The text of a cell (Windows-1252).
  std::string Texte(int Colonne) const;
  void CalculerCles(int Colonne);
};

// The date and time of a change: "dd/mm/yyyy hh:mm:ss".
std::string TexteHorodatage(double Horodatage);
// "création", "modification" or "suppression" (Windows-1252); empty for
// another byte.
std::string TexteActionAudit(uint8_t Genre);

class TTableAffAuditPaiement : public TTableArticle {
public:
  explicit TTableAffAuditPaiement(TComposant* AOwner = nullptr);

  uint8_t ColonneTri = caDate;

  // Empties the table, then one row per entry whose day lies in the base's
  // working period, both ends included.
  void Remplir(const TKOVABase& Base);
  void SetColonneTri(int Colonne);
  TAffAuditPaiement* Ligne(int Position) const { return static_cast<TAffAuditPaiement*>(Article(Position, 0, false)); }
};

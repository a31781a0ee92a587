#pragma once
// The rows of a guest's customer invoices and free credit notes, the list
// of the settlement page: for each sale of the guest, each of its invoices
// (received and not settled; for an invoice its sale has replaced, which
// one replaced it and no amount) and each of its credit notes not attached
// to an invoice (its amount), with the three totals, each the sum of its
// column's rows. Rebuilt from the model at every refresh and never saved.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class THote;
class TKOVABase;

class TAffFactureClient : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  enum TGenreDocument : uint8_t { DocumentFacture = 0, DocumentAvoir = 1 };

  int32_t IdVente = 0;
  int32_t IdDocument = 0;     // an invoice or a credit note
  std::string TexteRecu;      // invoice rows
  std::string TexteNonSolde;  // invoice rows
  std::string TexteAvoir;     // credit-note rows
  std::string TexteNumeroVente;
  std::string TexteNumeroDocument;  // empty while not validated
  // A replaced invoice's row: "remplacée par n° " and the number of the
  // invoice that replaced it ("remplacée par la facture en cours" while that
  // one is not validated), shown across the amount columns; its amounts are
  // 0 and their texts empty. Empty on every other row.
  std::string TexteRemplacement;
  int32_t IdRemplacante = 0;  // the invoice that replaced it, 0 when none
  int32_t CleTri = 0;

  uint8_t Genre = DocumentFacture;
  TJour DateVente = 0;
  int64_t Recu = 0, NonSolde = 0, MontantAvoir = 0;  // hundredths
};

// One index: sort key, sale-number text, document-number text, then the
// kind and the document, so that two documents of one sale still waiting
// for their numbers are both listed.
class TTableAffFactureClient : public TTableArticle {
public:
  TTableAffFactureClient();

  const THote* Hote = nullptr;  // not owned
  int64_t TotalRecu = 0;  // hundredths: sums over the guest's documents
  int64_t TotalAvoir = 0;
  int64_t TotalNonSolde = 0;

  // The rows and totals of the guest (none without guest). Every invoice of
  // each sale is listed, the ones it replaced too: those say by which
  // invoice (TTableFacture::Remplacante) and count nothing, since an
  // invoice's received amount holds what its sale's earlier invoices
  // received and a payment counts once, on the sale's current invoice. Each
  // total is the sum of its column over the rows listed.
  void Remplir(TKOVABase* Base, const THote* AHote);

  TAffFactureClient* Ligne(int Position) const { return static_cast<TAffFactureClient*>(Article(Position, 0, false)); }

  // A new empty row of the table's kind (the fill's).
  virtual std::unique_ptr<TAffFactureClient> NouvelleLigne();
};

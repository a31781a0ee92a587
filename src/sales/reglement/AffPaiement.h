#pragma once
// The rows of the "Encaissements" block of a sale: what was received for
// it, namely its payments, the gift-box vouchers used on its current
// invoice and the credit notes attached to its invoices. Rebuilt from the
// model after every change and never saved; a row points to what it shows
// by Id (exactly one of payment, voucher and credit note is set).

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TFactureAvoir;
class TKOVABase;
class TPaiement;
class TRelationFactureCoffret;
class TVente;

class TAffPaiement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurNumeroPiece = 16;
  static constexpr size_t LongueurNomEmetteur = 50;

  int32_t IdAvoir = 0;
  int32_t IdNature = 0;
  int32_t IdPaiement = 0;
  int32_t IdEmetteur = 0;  // the guest who paid
  int32_t IdReleveTVA = 0;
  int32_t IdCompteCrediter = 0;    // the sale's customer account (a voucher's: its invoice's)
  int32_t IdCompteTresorerie = 0;  // where the money goes
  TJour Date = 0;
  int32_t IdReleveBancaire = 0;
  int32_t IdCoffret = 0;    // the voucher of a voucher row
  std::string NumeroPiece;  // Windows-1252, 16 characters
  int32_t Montant = 0;      // hundredths
  // A voucher row: the part of its value that no line took (TPartCoffret).
  int32_t CoffretNonReparti = 0;
  std::string TexteNonReparti;  // its caption after the voucher's name, "" when all was taken
  std::string NomEmetteur;  // Windows-1252, 50 characters
  std::string TexteMontant;
  std::string TexteReleveTVA;
  std::string TexteDate;

  bool EstPaiement() const { return IdPaiement != 0; }
  bool EstCoffret() const { return IdCoffret != 0; }
  bool EstAvoir() const { return IdAvoir != 0; }
};

// One index: date, then piece number in upper case, then the row's Id.
class TTableAffPaiement : public TTableArticle {
public:
  TTableAffPaiement();

  TVente* Vente = nullptr;  // not owned

  // Empties the rows, then one per payment of the sale, per voucher of its
  // current invoice and per credit note attached to one of its invoices.
  void Remplir(TVente* AVente);

  TAffPaiement* Ligne(int Position) const { return static_cast<TAffPaiement*>(Article(Position, 0, false)); }
  TAffPaiement* LigneSelectionnee() const { return static_cast<TAffPaiement*>(ArticleSelectionne(0)); }
  // The row of that payment, voucher or credit note; nullptr when none.
  TAffPaiement* LigneDePaiement(int32_t IdPaiement) const;

  // The records a row shows, looked up in the sale's base (nullptr when
  // the row is of another kind or the record is gone).
  TPaiement* Paiement(const TAffPaiement& Ligne) const;
  TRelationFactureCoffret* Coffret(const TAffPaiement& Ligne) const;
  TFactureAvoir* Avoir(const TAffPaiement& Ligne) const;

private:
  void AjouterPaiement(const TPaiement& P);
  void AjouterCoffret(const TRelationFactureCoffret& C);
  void AjouterAvoir(const TFactureAvoir& A);
  TKOVABase* BaseVente() const;
};

#pragma once
// Credit notes: what the business owes a guest back on a sale (an
// overpayment, or a gift-box voucher worth more than it could settle). A
// credit note is open (created and resized freely), then validated
// (numbered from the series it shares with the invoices and the partner
// invoices, dated and sealed: its amount no longer changes), and attached
// to an invoice of its sale, where it counts as received money. Attaching
// does not need validation; validation does not attach.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"

class TFlux;
class TVente;

class TFactureAvoir : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleFixe = 289;  // without the text's bytes
  static constexpr size_t LongueurSceau = 255;

  // --- the fields of the money refunded (private: every writer moves the
  // pricing stamp of the sale's invoices) ---
  int32_t IdVente() const { return FIdVente; }      // a sort key
  int32_t IdFacture() const { return FIdFacture; }  // the invoice it is attached to, 0 while not attached; a sort key
  int32_t Montant() const { return FMontant; }      // hundredths
  // Written as they are given (the table's CreerAvoir, FixerMontant and
  // Imputer apply the model's rules); each moves the pricing stamp of the
  // invoices of the credit note's sale (of both sales for SetIdVente). A
  // credit note its table holds is re-placed in the indexes.
  void SetIdVente(int32_t Id);
  void SetIdFacture(int32_t Id);
  void SetMontant(int32_t Montant);

  TJour Date = 0;            // creation day, then validation day; a sort key
  int32_t Numero = 0;        // set at validation
  TJour DateImputation = 0;  // 0 while not attached
  uint8_t Validee = 0;       // 1 once validated; a sort key
  std::string Sceau;         // made at validation
  std::string Texte;         // the footer text, the bytes of its lines (each followed by CR LF)
  TOctetsLus OctetsLus;      // the seal's bytes as read

  // Id, sale, invoice, date, number, amount, attach date, validated, the
  // seal, the text's length and bytes (289 bytes + the text).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdVente);
    v.Int32(FIdFacture);
    v.Int32(Date);
    v.Int32(Numero);
    v.Int32(FMontant);
    v.Int32(DateImputation);
    v.Octet(Validee);
    OctetsLus.Chaine(v, 0, Sceau, LongueurSceau);
    v.Variable(TTexteLong{Texte});
  }
  // A stream error raises EOperationInvalide with "WinAvoir : Erreur de
  // lecture" (or "d'écriture").
  bool Lire(TFlux& Flux);
  bool Ecrire(TFlux& Flux);
  int64_t TailleFlux() const;

  std::vector<std::string> Lignes() const;
  void SetLignes(const std::vector<std::string>& Lignes);

  TVente* Vente() const;
  bool EstImputee() const { return FIdFacture > 0; }
  // The number and the short date once validated; else empty.
  std::string NumeroTexte() const;
  std::string DateTexte() const;
  // The attach day as a short date; empty while not attached.
  std::string DateImputationTexte() const;
  // The Id and the code of its sale's guest (0 and empty without one).
  int32_t IdHote() const;
  std::string CodeHote() const;
  // True when its sale has an invoice that is not both definitive and
  // validated.
  bool AvecFactureNonValidee() const;

private:
  friend class TTableFactureAvoir;  // validates and attaches in one re-keying

  int32_t FIdVente = 0;
  int32_t FIdFacture = 0;
  int32_t FMontant = 0;
};

// Three indexes, all allowing equal keys.
class TTableFactureAvoir : public TTableArticle {
public:
  // Sale; date; validated first.
  static constexpr int IndexVente = 0;
  // Validated first; number.
  static constexpr int IndexValidee = 1;
  // Invoice.
  static constexpr int IndexFacture = 2;

  explicit TTableFactureAvoir(TComposant* AOwner, bool Possede = true);

  // The footer text every new credit note copies; not stored: a base takes
  // the configuration's credit-note footer when it joins the open bases
  // (TListeBase).
  std::vector<std::string> TexteDefaut;
  std::vector<std::string>& PiedDefaut() { return TexteDefaut; }

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  // A validated credit note holds a number of the series: it is never
  // deleted (its number would be issued again).
  bool PeutSupprimer(TKOVAArticle* Article) override;

  // --- lookups and walks: Fonction(Sender, credit note, Param) until it answers True ---
  TFactureAvoir* AvoirParId(int32_t Id) const { return static_cast<TFactureAvoir*>(ArticleParId(Id)); }
  TFactureAvoir* Avoir(int Position) const { return static_cast<TFactureAvoir*>(ArticleParPosition(Position)); }
  int NombreDeVente(int32_t IdVente) const;
  // The n-th (from 0) of the sale in its index order; nullptr past the last.
  TFactureAvoir* AvoirDeVente(int32_t IdVente, int N) const;
  bool PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  bool PourChaqueDeFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction, void* Sender = nullptr) const;
  // The sale's first credit note that is not validated; nullptr when none.
  TFactureAvoir* AvoirOuvert(int32_t IdVente) const;
  // The number of validated credit notes.
  int NombreNumerotes() const;

  // --- life ---
  // A new open credit note of the sale for that amount, dated today, its
  // text a copy of TexteDefaut; nullptr when refused.
  TFactureAvoir* CreerAvoir(int32_t IdVente, int32_t Montant);
  // The amount of a credit note not validated; nothing otherwise.
  void FixerMontant(TFactureAvoir* Avoir, int32_t Montant);
  // Numbers it from the shared series, dates it today and seals it; nothing
  // when it is already validated. False when it could not be sealed (it
  // then stays open).
  bool Valider(TFactureAvoir* Avoir);
  // Attaches it to the invoice, dated today.
  bool Imputer(TFactureAvoir* Avoir, int32_t IdFacture);
  // Deletes a credit note that is not validated; the variable becomes
  // nullptr. False otherwise.
  bool SupprimerAvoir(TFactureAvoir*& Avoir);
  // The highest number of a validated credit note; 0 when none.
  int32_t PlusGrandNumero() const;
  // The lowest number of a validated credit note; 0 when none.
  int32_t PlusPetitNumero() const;

private:
  void BornesVente(int32_t IdVente, size_t& Debut, size_t& Fin) const;
};

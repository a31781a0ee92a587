#pragma once
// The printed customer invoice (or pre-invoice) of a sale, and the printed
// credit note: the invoice frame with the guest's block, and the lines of
// the document printed one by one in the detail band.

#include <array>
#include <memory>
#include <string>

#include "reports/LignesFacture.h"
#include "reports/QRCadresFacture.h"
#include "reports/QRFacture.h"

class TFacture;
class TFactureAvoir;
class TTableAffichageTVA;
class TVente;

class TQRFactureClient : public TQRFacture {
public:
  TQRFactureClient();
  ~TQRFactureClient() override;

  const TFacture* Facture = nullptr;
  const TVente* Vente = nullptr;
  std::unique_ptr<TQRDestinataire> Destinataire;
  std::unique_ptr<TQRAffichageTVA> BoiteTVA;
  std::unique_ptr<TQrNaturePaiement> BoiteNatures;
  // Désignation, Unité, Qté, Remises, TVA, HT, TTC.
  std::array<TQRLabel*, 7> Colonnes{};
  TQRShape* CadreLigne = nullptr;  // the band behind header, title and total lines
  bool AvecPartenaire = false;
  int32_t LargeurColonne = 0;
  std::unique_ptr<TTableLigneFacture> Lignes;
  std::unique_ptr<TTableAffichageTVA> ResumeTVA;  // one line per VAT rate

  // Loads the invoice and prepares it (nothing for nullptr).
  void SetFacture(const TFacture* Facture);
  // The summary added into the invoice-wide one; Texte the positions of its
  // rates there, as "(1,2)" (nothing for an empty summary).
  void TexteIndicesTVA(const TTableAffichageTVA& Resume, std::string& Texte);
  // The lines, the boxes, the stamp, the seal and the footer read again.
  void Preparer() override;
  // The title followed by the guest's name ("Facture n°2 - Durand").
  QString NomDocument() const override;
  void LigneSuivante(bool& MoreData) override;
  // The pieces of the detail band set for that line.
  void Placer(const TLigneFacture& L);
};

class TQRFactureAvoir : public TQRFacture {
public:
  TQRFactureAvoir();
  ~TQRFactureAvoir() override;

  const TFactureAvoir* Avoir = nullptr;
  const TVente* Vente = nullptr;
  std::unique_ptr<TQRDestinataire> Destinataire;
  std::array<TQRLabel*, 6> Colonnes{};
  TQRShape* CadreLigne = nullptr;
  int32_t LargeurColonne = 0;
  std::unique_ptr<TTableLigneAvoir> Lignes;
  // The exemption mention, without VAT statements (BoiteMentionTVA).
  std::unique_ptr<TQRAffichageTVA> MentionTVA;

  // Loads the credit note and prepares it (nothing for nullptr).
  void SetAvoir(const TFactureAvoir* Avoir);
  void Preparer() override;
  QString NomDocument() const override;
  void LigneSuivante(bool& MoreData) override;
  void Placer(const TLigneAvoir& L);
};

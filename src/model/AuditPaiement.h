#pragma once
// The audit of payments (unit WinAuditPaiement): every deletion of a payment
// leaves an entry that keeps what the payment was (amount, reference, means
// of payment, the sale's guest, the sale and invoice numbers) with the date
// and time of the action. The model never changes nor deletes an entry.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/ChaineFixe.h"
#include "model/FluxTable.h"

class TPaiement;

class TAuditPaiement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 179;
  static constexpr size_t LongueurReference = 16;
  static constexpr size_t LongueurNom = 50;
  static constexpr size_t LongueurNumero = 10;

  // The kinds of action; the model records deletions only.
  enum TGenre : uint8_t { Creation = 0, Modification = 1, Suppression = 2 };

  int32_t Montant = 0;
  int32_t IdPaiement = 0;
  TDateHeure Horodatage = 0;  // date and time of the action
  std::string Reference;
  std::string NomNature;
  std::string Emetteur;  // the guest of the payment's sale
  std::string NumeroVente;
  std::string NumeroFacture;  // empty when the invoice was not validated
  std::string CopieReference;
  uint8_t Genre = Creation;
  TOctetsLus OctetsLus;

  // 179 bytes (one layout; the table is in files from 5.1.1.0 on).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Montant);
    v.Int32(IdPaiement);
    v.Double(Horodatage);
    OctetsLus.Chaine(v, 0, Reference, LongueurReference);
    OctetsLus.Chaine(v, 1, NomNature, LongueurNom);
    OctetsLus.Chaine(v, 2, Emetteur, LongueurNom);
    OctetsLus.Chaine(v, 3, NumeroVente, LongueurNumero);
    OctetsLus.Chaine(v, 4, NumeroFacture, LongueurNumero);
    OctetsLus.Chaine(v, 5, CopieReference, LongueurReference);
    v.Octet(Genre);
  }
};

// One index: time stamp ascending, equal stamps allowed.
class TTableAuditPaiement : public TTableArticle {
public:
  explicit TTableAuditPaiement(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // A new entry of that kind for the payment, stamped now, made for this
  // table but not added. A payment without means of payment gives an empty
  // nature name; one whose invoice is gone, empty issuer and numbers.
  std::unique_ptr<TAuditPaiement> CreerAudit(const TPaiement& Paiement, uint8_t Genre);
  // Adds it with a new Id; the kept entry, or nullptr.
  TAuditPaiement* AjouterAudit(std::unique_ptr<TAuditPaiement> Audit);
  TAuditPaiement* AuditParId(int32_t Id) const { return static_cast<TAuditPaiement*>(ArticleParId(Id)); }
  // Fonction(Sender, entry, Param) for each entry in stamp order, from the
  // first stamped on or after midnight of the first day, while the entry's
  // day is before the end day (which is left out); stops when it answers
  // True and answers the last result.
  bool PourChaqueEntreDates(TJour Premier, TJour Fin, void* Param, TFonctionParcours Fonction,
                            void* Sender = nullptr) const;
};

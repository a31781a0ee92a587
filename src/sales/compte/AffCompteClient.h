#pragma once
// The documents of a guest's account: the rows and totals of the customer
// invoices' table (AffFactureClient.h), every sale of the guest listed.

#include <memory>

#include "sales/reglement/AffFactureClient.h"

class TAffCompteClient : public TAffFactureClient {
public:
  using TAffFactureClient::TAffFactureClient;
};

class TTableAffCompteClient : public TTableAffFactureClient {
public:
  TTableAffCompteClient() = default;

  // Emptied, then the invoices and free credit notes of each sale of the
  // guest (none without guest).
  void Remplir(TKOVABase* Base, const THote* AHote) { TTableAffFactureClient::Remplir(Base, AHote); }
  std::unique_ptr<TAffFactureClient> NouvelleLigne() override { return std::make_unique<TAffCompteClient>(this); }

  TAffCompteClient* Ligne(int Position) const { return static_cast<TAffCompteClient*>(Article(Position, 0, false)); }
  TAffCompteClient* LigneSelectionnee(int I) const { return static_cast<TAffCompteClient*>(ArticleSelectionne(I)); }
};

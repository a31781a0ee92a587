#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "model/livres/EcritureGeneree.h"

class TCompte;
class TKOVABase;
class TVente;

// A row of the sale-editor accounting page: one line of the entries derived
// from the sale (a journal's header, an account line, one per VAT rate on
// an account that several rates share, a journal's sub-total, the grand
// total), with the texts its cells show (UTF-8).
class TAffEcritureVente : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TLigneEcriture Ligne;

  // An account line whose account is missing (an item without revenue
  // account, an account deleted from the chart): its amount is in the
  // journal's totals, and the row shows in red.
  bool CompteManquant() const;
  // The account's number and label, empty without account; the label of an
  // account line without account is "compte manquant".
  std::string NumeroCompte() const;
  std::string LibelleCompte() const;
  // The journal's code and name, empty without journal.
  std::string CodeJournal() const;
  std::string NomJournal() const;
  // The rate of a line of VAT postings ("10,00%"), empty on another.
  std::string TexteTVA() const;
  // "-" for an amount below one cent, else the amount.
  std::string TexteDebit() const;
  std::string TexteCredit() const;
  static std::string TexteMontant(int32_t Montant);

private:
  const TKOVABase* Base() const;
  const TCompte* Compte() const;
};

// The entries of the sale shown, in their display order; refilled from the
// model, never saved.
class TTableAffEcritureVente : public TTableArticle {
public:
  TTableAffEcritureVente() : TTableArticle(nullptr, true) {}

  TVente* Vente = nullptr;  // not owned
  // The base the accounts and journals are read from (the open base when
  // nullptr).
  TKOVABase* BaseEcritures = nullptr;

  // The fiscal year whose pieces are shown; every piece when nullptr.
  const TExercice* Exercice = nullptr;

  // Nothing for the sale held (or nullptr); else holds it and generates.
  void SetVente(TVente* AVente);
  // Another fiscal year's pieces of the sale held, generated.
  void SetExercice(const TExercice* AExercice);
  // Rebuilds every line of the sale held.
  void Generer();
  TAffEcritureVente* Ligne(int Position) const { return static_cast<TAffEcritureVente*>(ArticleParPosition(Position)); }
  // How many times the lines were generated (a sale shown again keeps its
  // lines).
  int NombreGenerations = 0;
};

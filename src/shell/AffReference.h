#pragma once
// The display tables of the small reference lists of the open base: what
// the reference-list editor and the other screens show of the payment
// natures, the accounts, the VAT rates, the seasons, the guest statuses, the
// fiscal years and the currencies. Plain C++ (no widget): each table is a
// table of rows that it owns, filled from the open base by its Remplir and
// never saved; a row names its stored article by Id, copies the texts the
// grid paints and its sort key, and carries the flags that colour it. The
// table's one sort index is its current index, so a bound grid shows the
// rows in that order. Texts are Windows-1252, as stored.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TexteSaisi.h"

class TCompte;
class TDevise;
class TExercice;
class TKOVABase;
class TNaturePaiement;
class TSaison;
class TStatutHote;
class TTVA;

// What every table of the family shares: the rows it owns, reached in the
// table's order or in the selection's.
template <class TLigne>
class TTableAffReference : public TTableArticle {
public:
  explicit TTableAffReference(TComposant* AOwner) : TTableArticle(AOwner, true) {}

  // The i-th row in the table's order, nullptr past the end.
  TLigne* Ligne(int I) const { return static_cast<TLigne*>(Article(I, IndexCourant, false)); }
  // The i-th selected row, nullptr past the selection.
  TLigne* LigneSelectionnee(int I) const { return static_cast<TLigne*>(ArticleSelectionne(I)); }
  // The row of a stored article, nullptr when none.
  TLigne* LigneDe(int32_t IdArticle) const {
    for (TKOVAArticle* a : Articles)
      if (static_cast<TLigne*>(a)->IdArticle() == IdArticle) return static_cast<TLigne*>(a);
    return nullptr;
  }

protected:
  // Adds the row with a new row Id, selected when asked; nullptr when the
  // index refuses its key (the row is then dropped).
  TLigne* AjouterLigne(std::unique_ptr<TLigne> Ligne, bool Selectionnee) {
    TLigne* l = Ajouter(true, std::move(Ligne));
    if (l && Selectionnee) Selectionner(l->Id);
    return l;
  }
};

// --- payment natures ------------------------------------------------------------------------------

class TAffNature : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;       // string[50]
  uint8_t Utilisee = 0;  // TTableNaturePaiement::EstUtilisee
  uint8_t Caisse = 0;    // 1: to the cash, 0: to the bank
  int32_t IdNature = 0;
  std::string CleTri;  // the name upper-cased
  int32_t IdArticle() const { return IdNature; }
};

// Every payment nature, by name upper-cased (then by nature, so that two
// natures of the same name both show); the stored selection copied.
class TTableAffNature : public TTableAffReference<TAffNature> {
public:
  explicit TTableAffNature(TComposant* AOwner = nullptr);
  void Remplir();
  TNaturePaiement* Nature(const TAffNature* Ligne) const;
};

// --- accounts ---------------------------------------------------------------------------------------

class TAffCompte : public TKOVAArticle {
public:
  // Every field cleared, the rate text "-".
  explicit TAffCompte(TComposant* AOwner = nullptr);
  int32_t IdCompte = 0;
  std::string Numero;        // string[10]
  std::string Libelle;       // string[120]
  int32_t NumeroClasse = 0;  // the number's first digit
  uint8_t Regroupement = 0;  // a number of exactly 2 characters
  uint8_t TroisChiffresOuDizaine = 0;
  uint8_t FinitParNeuf = 0;
  uint8_t NonSupprimable = 0;  // TTableCompte::EtatSuppression is not "deletable"
  std::string CodeTVA;         // string[10]: the code of the account's VAT rate
  std::string TexteTVA;        // the rate's text and "%", "-" without rate
  std::string CleTri;          // the number upper-cased
  int32_t IdArticle() const { return IdCompte; }
};

// The accounts of the open base, by number upper-cased (equal keys allowed);
// the stored selection copied.
class TTableAffCompte : public TTableAffReference<TAffCompte> {
public:
  explicit TTableAffCompte(TComposant* AOwner = nullptr);
  // Every account, under the progress window "Traitement en cours".
  void Remplir();
  // The accounts of the selected account class only (the class at storage
  // position 1 selected first when none is).
  void RemplirClasse();
  TCompte* Compte(const TAffCompte* Ligne) const;

private:
  void Remplir(int Classe);
};

// --- VAT rates ----------------------------------------------------------------------------------------

class TAffTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t Taux = 0;  // hundredths of a percent
  int32_t IdTVA = 0;
  std::string Code;      // string[10]
  std::string Libelle;   // string[50]
  uint8_t Utilisee = 0;  // TTableTVA::EstUtilisee
  std::string CleTri;    // the code upper-cased
  int32_t IdArticle() const { return IdTVA; }
  // The number and the label of the rate's own account, empty when it has
  // none (or the rate is gone).
  std::string GetCode() const;
  std::string GetLibelle() const;
  TTVA* TVA() const;
};

// Every VAT rate, by code upper-cased (then by rate, so that two codes that
// differ only in case both show); the stored selection copied.
class TTableAffTVA : public TTableAffReference<TAffTVA> {
public:
  explicit TTableAffTVA(TComposant* AOwner = nullptr);
  void Remplir();
};

// --- seasons ----------------------------------------------------------------------------------------

class TAffSaison : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  // The colour Windows gives a missing colour (clNone).
  static constexpr int32_t AucuneCouleur = 0x1FFFFFFF;
  int32_t IdSaison = 0;
  std::string Nom;           // string[50]
  uint8_t AvecPeriodes = 0;  // TSaison::AvecPeriode
  std::string CleTri;        // the name upper-cased
  int32_t IdArticle() const { return IdSaison; }
  // The stored season's colour, AucuneCouleur when the season is gone.
  int32_t GetCouleur() const;
  // Sets the stored season's colour; nothing when it is gone.
  void SetCouleur(int32_t Couleur) const;
  TSaison* Saison() const;
};

// Every season, by name upper-cased (equal names refused); the stored
// selection copied.
class TTableAffSaison : public TTableAffReference<TAffSaison> {
public:
  explicit TTableAffSaison(TComposant* AOwner = nullptr);
  void Remplir();
  // The rows whose season has periods.
  int NombreSaisonsUtilisees() const;
  // Renames the stored season through its table, which refuses a name over
  // 50 characters (told) or taken (not told); the table is refilled on
  // success.
  TEcritureTexte Renommer(TSaison* Saison, const std::string& Nom);
};

// --- guest statuses ---------------------------------------------------------------------------------

class TAffStatutHote : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;  // string[50]
  int32_t IdStatut = 0;
  // The status may not be deleted: a flat-rate tourist tax is set for it
  // (or it is one of the two statuses that tax always counts).
  uint8_t Utilise = 0;
  int32_t IdArticle() const { return IdStatut; }
};

// Every guest status, by name without regard to case (equal names refused);
// the stored selection is not copied.
class TTableAffStatutHote : public TTableAffReference<TAffStatutHote> {
public:
  explicit TTableAffStatutHote(TComposant* AOwner = nullptr);
  void Remplir();
  TStatutHote* Statut(const TAffStatutHote* Ligne) const;
};

// --- fiscal years --------------------------------------------------------------------------------------

class TAffExercice : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  TJour Fin = 0;
  TJour Debut = 0;
  int32_t IdExercice = 0;
  std::string Libelle;  // string[50]
  uint8_t Drapeau = 0;
  uint8_t Utilise = 0;  // a sale, an expense or a movement refers to it
  int32_t IdArticle() const { return IdExercice; }
};

// Every fiscal year, by first day (equal days refused); the stored selection
// copied.
class TTableAffExercice : public TTableAffReference<TAffExercice> {
public:
  explicit TTableAffExercice(TComposant* AOwner = nullptr);
  void Remplir();
  TExercice* Exercice(const TAffExercice* Ligne) const;
};

// --- currencies --------------------------------------------------------------------------------------

class TAffDevise : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdDevise = 0;
  uint8_t DeviseBase = 0;  // the base's currency
  std::string Nom;         // string[50]
  std::string Symbole;     // string[3]
  int32_t IdArticle() const { return IdDevise; }
};

// Every currency, by name (equal names allowed); the base's currency is the
// row selected.
class TTableAffDevise : public TTableAffReference<TAffDevise> {
public:
  explicit TTableAffDevise(TComposant* AOwner = nullptr);
  void Remplir();
  TDevise* Devise(const TAffDevise* Ligne) const;
};

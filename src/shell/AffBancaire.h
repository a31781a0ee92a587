#pragma once
// The display tables of the bank accounts, the bank statements and the VAT
// statements: what the reference-list editor shows of them. Plain C++ (no
// widget), filled on demand, never saved, rows owned by their table.
//
// The bank accounts, their statements and the VAT statements are not stored
// tables of the base yet. Until they are, the tables read them, and the
// editor changes them, through TLiensListesBancaires: plain descriptions of
// the stored articles, and one function per change. The answers in force
// (LiensListesBancaires()) are the neutral ones (no bank account, no
// statement, nothing done); whoever builds those tables puts the real
// answers in place of the neutral ones in AffBancaire.cpp. A test may install
// answers of its own for its duration (TLiensListesBancairesTemporaires).
// Texts are Windows-1252, as stored.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "shell/AffReference.h"

class TCompteBancaire;
class TKOVABase;

// A bank account as the lists show it.
struct TCompteBancaireListe {
  int32_t IdCompteBancaire = 0;
  std::string Numero;        // string[10]
  std::string Nom;           // string[50]
  std::string NumeroCompte;  // its account of the chart of accounts
  std::string LibelleCompte;
  std::string CodeJournal;  // its journal
  std::string LibelleJournal;
  bool Utilise = false;      // TTableCompteBancaire::EstUtilise
  bool Selectionne = false;  // selected in the stored table
};

// A bank statement.
struct TReleveBancaireListe {
  int32_t IdReleve = 0;
  TJour Debut = 0;
  TJour Fin = 0;
  bool Pointe = false;
  bool Utilise = false;  // TReleveBancaire::EstUtilise
  std::string Libelle;   // string[50]
  bool Selectionne = false;
};

// A VAT statement.
struct TReleveTVAListe {
  int32_t IdReleve = 0;
  TJour Debut = 0;
  TJour Fin = 0;
  std::string Libelle;          // string[50]
  std::string Code;             // string[10]
  bool NonSupprimable = false;  // the current statement, or one in use
  uint8_t Drapeau = 0;
  bool Selectionne = false;
};

// Which stored list a change of TLiensListesBancaires is about.
enum class TListeBancaire : uint8_t { ComptesBancaires, RelevesBancaires, RelevesTVA };

struct TLiensListesBancaires {
  // --- reads ---
  // Every bank account.
  std::function<std::vector<TCompteBancaireListe>(TKOVABase&)> ComptesBancaires;
  // The statements of the first selected bank account in date order, after
  // today's statement of the default bank account has been made the
  // selected one unless the selected statement already belongs to it.
  std::function<std::vector<TReleveBancaireListe>(TKOVABase&)> RelevesBancaires;
  // Every VAT statement.
  std::function<std::vector<TReleveTVAListe>(TKOVABase&)> RelevesTVA;
  // The current bank account (TKOVABase::CompteBancaireCourant), nullptr when none.
  std::function<TCompteBancaire*(TKOVABase&)> CompteBancaireCourant;

  // --- the choice: these articles become the stored list's selection ---
  std::function<void(TKOVABase&, TListeBancaire, const std::vector<int32_t>&)> Selectionner;

  // --- changes of one article, by its Id ---
  // A bank account's number or name; False when it is taken.
  std::function<bool(TKOVABase&, int32_t, const std::string&)> ChangerNumeroCompteBancaire;
  std::function<bool(TKOVABase&, int32_t, const std::string&)> RenommerCompteBancaire;
  // A statement's label (50) or a VAT statement's code (10).
  std::function<void(TKOVABase&, TListeBancaire, int32_t, const std::string&)> FixerLibelle;
  std::function<void(TKOVABase&, int32_t, const std::string&)> FixerCodeReleveTVA;
  // The bank statement's check flag toggled (TTableReleveBancaire::BasculerPointage).
  std::function<void(TKOVABase&, int32_t)> BasculerPointage;
  // The article deleted (a bank account with its statements, its account
  // and its journal); False when nothing was.
  std::function<bool(TKOVABase&, TListeBancaire, int32_t)> Supprimer;
  // TTableCompteBancaire::SupprimerNonUtilises: True when one was deleted.
  std::function<bool(TKOVABase&)> SupprimerComptesBancairesNonUtilises;

  // --- creations ---
  // TTableCompteBancaire::AjouterCompteBancaire: the new bank account, nullptr when none.
  std::function<TCompteBancaire*(TKOVABase&)> AjouterCompteBancaire;
  // The first day after the last VAT statement (the base's first day
  // without one); the VAT statement of a day, created when missing.
  std::function<TJour(TKOVABase&)> DebutReleveTVASuivant;
  std::function<void(TKOVABase&, TJour)> ReleveTVADeLaDate;
  // The same for the default bank account; nullopt without one.
  std::function<std::optional<TJour>(TKOVABase&)> DebutReleveBancaireSuivant;
  std::function<void(TKOVABase&, TJour)> ReleveBancaireDeLaDate;
};

// The answers in force.
const TLiensListesBancaires& LiensListesBancaires();

// Answers of a test for its duration; the members left empty keep the
// answers in force.
class TLiensListesBancairesTemporaires {
public:
  explicit TLiensListesBancairesTemporaires(const TLiensListesBancaires& Liens);
  ~TLiensListesBancairesTemporaires();
  TLiensListesBancairesTemporaires(const TLiensListesBancairesTemporaires&) = delete;
  TLiensListesBancairesTemporaires& operator=(const TLiensListesBancairesTemporaires&) = delete;

private:
  TLiensListesBancaires Avant;
};

// --- bank accounts ------------------------------------------------------------------------------------

class TAffCompteBancaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdCompteBancaire = 0;
  uint8_t Utilise = 0;  // TTableCompteBancaire::EstUtilise
  // What the grid shows of its account and journal.
  std::string NumeroCompte, LibelleCompte, CodeJournal, LibelleJournal;
  std::string CleTri;  // the number upper-cased, padded on the left to 11
  int32_t IdArticle() const { return IdCompteBancaire; }
  // The stored bank account's number (10) or name (50); empty when it is gone.
  std::string GetCode() const;
  std::string GetLibelle() const;
};

// Every bank account, by number upper-cased and padded on the left with
// spaces to 11 characters ("2" before "10"; equal keys allowed); the stored
// selection copied.
class TTableAffCompteBancaire : public TTableAffReference<TAffCompteBancaire> {
public:
  explicit TTableAffCompteBancaire(TComposant* AOwner = nullptr);
  void Remplir();
  void Remplir(const std::vector<TCompteBancaireListe>& Comptes);
};

// --- bank statements ----------------------------------------------------------------------------------

class TAffReleveBancaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdReleve = 0;
  TJour Fin = 0;
  TJour Debut = 0;
  uint8_t Pointe = 0;
  uint8_t Utilise = 0;  // TReleveBancaire::EstUtilise
  std::string Libelle;  // string[50]
  int32_t IdArticle() const { return IdReleve; }
  // When the flag changes: kept in the row, and the stored statement's check
  // flag toggled.
  void SetPointe(bool Pointe);
};

// The statements of the first selected bank account, by first day (equal
// days refused); the stored selection copied.
class TTableAffReleveBancaire : public TTableAffReference<TAffReleveBancaire> {
public:
  explicit TTableAffReleveBancaire(TComposant* AOwner = nullptr);
  void Remplir();
  void Remplir(const std::vector<TReleveBancaireListe>& Releves);
};

// --- VAT statements -----------------------------------------------------------------------------------

class TAffReleveTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdReleve = 0;
  TJour Fin = 0;
  TJour Debut = 0;
  std::string Libelle;  // string[50]
  std::string Code;     // string[10]
  uint8_t NonSupprimable = 0;
  uint8_t Drapeau = 0;
  int32_t IdArticle() const { return IdReleve; }
  // The label (cut to 50) or the code (cut to 10), in the row and in the
  // stored statement.
  void SetLibelle(const std::string& Libelle);
  void SetCode(const std::string& Code);
};

// Every VAT statement, by first day (equal days refused); the stored
// selection copied.
class TTableAffReleveTVA : public TTableAffReference<TAffReleveTVA> {
public:
  explicit TTableAffReleveTVA(TComposant* AOwner = nullptr);
  void Remplir();
  void Remplir(const std::vector<TReleveTVAListe>& Releves);
};

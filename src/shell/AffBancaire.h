#pragma once
// The display tables of the bank accounts, the bank statements and the VAT
// statements: what the reference-list editor shows of them. Plain C++ (no
// widget), filled from the open base on demand, never saved, rows owned by
// their table. Texts are Windows-1252, as stored.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "shell/AffReference.h"

class TCompteBancaire;
class TReleveBancaire;
class TReleveTVA;

// --- bank accounts ------------------------------------------------------------------------------------

class TAffCompteBancaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdCompteBancaire = 0;
  uint8_t Utilise = 0;  // TTableCompteBancaire::EstUtilise
  std::string CleTri;   // the number upper-cased, padded on the left to 11
  int32_t IdArticle() const { return IdCompteBancaire; }
  // The stored bank account's number (10) or name (50); empty when it is gone.
  std::string GetCode() const;
  std::string GetLibelle() const;
  // The number and label of its account of the chart, the code and name of
  // its journal; empty when missing.
  std::string CodeCompte() const;
  std::string LibelleCompte() const;
  std::string CodeJournal() const;
  std::string LibelleJournal() const;
  TCompteBancaire* CompteBancaire() const;
};

// Every bank account, by number upper-cased and padded on the left with
// spaces to 11 characters ("2" before "10"; equal keys allowed); the stored
// selection copied.
class TTableAffCompteBancaire : public TTableAffReference<TAffCompteBancaire> {
public:
  explicit TTableAffCompteBancaire(TComposant* AOwner = nullptr);
  void Remplir();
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
  // flag toggled (TTableReleveBancaire::BasculerPointage).
  void SetPointe(bool Pointe);
  TReleveBancaire* Releve() const;
};

// The statements of the first selected bank account, by first day (equal
// days refused), after today's statement of the current bank account has
// been made the selected one unless the selected statement already belongs
// to it; the stored selection copied.
class TTableAffReleveBancaire : public TTableAffReference<TAffReleveBancaire> {
public:
  explicit TTableAffReleveBancaire(TComposant* AOwner = nullptr);
  void Remplir();
};

// --- VAT statements -----------------------------------------------------------------------------------

class TAffReleveTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdReleve = 0;
  TJour Fin = 0;
  TJour Debut = 0;
  std::string Libelle;         // string[50]
  std::string Code;            // string[10]
  uint8_t NonSupprimable = 0;  // the current statement, or one in use
  uint8_t Drapeau = 0;         // the check mark
  int32_t IdArticle() const { return IdReleve; }
  // When the mark changes: kept in the row and in the stored statement's
  // check-mark byte, so that it outlives the rows and the file.
  void SetPointe(bool Pointe);
  // The label (50 characters at most) or the code (10), in the row and in
  // the stored statement; a longer text is refused in one box and the old
  // one stays (false).
  bool SetLibelle(const std::string& Libelle);
  bool SetCode(const std::string& Code);
  TReleveTVA* Releve() const;
};

// Every VAT statement, by first day (equal days refused); the stored
// selection copied, today's statement (made when missing) selected first
// when none is.
class TTableAffReleveTVA : public TTableAffReference<TAffReleveTVA> {
public:
  explicit TTableAffReleveTVA(TComposant* AOwner = nullptr);
  void Remplir();
};

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "LibKOVA/core/Article.h"

// The program's own device for keeping a few texts unreadable at a glance
// and for sealing definitive invoices: a chained substitution of hexadecimal
// digits through a 16 x 16 table of characters.
//
// A digit d is enciphered as the character at row "state", column d, and the
// state becomes d; deciphering looks the character up in row "state" and its
// column gives the digit back. The state starts at 0.
//
// Files written with these tables are readable only with the same tables:
// never change the built-in tables below once files exist.

// 256 characters seen as 16 rows of 16: row r, column c is at r x 16 + c.
using TTableSubstitution = std::array<char, 256>;

// The 35 characters the key block generator draws from (capitals and the
// digits 1 to 9).
inline constexpr std::string_view AlphabetCle = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";

// One built-in code table.
class TCodex : public TKOVAArticle {
public:
  explicit TCodex(TComposant* AOwner = nullptr);

  std::string Nom;                    // string[30]
  TTableSubstitution TableDirecte{};  // the one the string cipher uses
  TTableSubstitution TableInverse{};
};

// The built-in code tables, indexed on their upper-cased name (equal names
// refused).
class TTableCodex : public TTableArticle {
public:
  explicit TTableCodex(TComposant* AOwner = nullptr);

  // Adds a code table (the name cut to 30 characters); nullptr when a table
  // of that name exists.
  TCodex* CreerCodex(std::string_view Nom, const TTableSubstitution& Directe, const TTableSubstitution& Inverse);
  // The code table of that name (cut to 30, compared without regard to the
  // case of A-Z), nullptr when none.
  TCodex* ChercherParNom(std::string_view Nom) const;
  // By position in Id order, nullptr out of range.
  TCodex* CodexParPosition(int I) const;
};

// The global table of built-in code tables, made and filled at first use,
// alive for the whole run.
TTableCodex& TableCodex();

// The transfer code table: the one of the connection file and of the remote
// backup code of the configuration. It has only its TableDirecte.
inline constexpr const char* NomCodexTransfert = "Transfert";
TCodex* CodexTransfert();

// Chained substitution through a code table.
class TObjetCryptage {
public:
  // The transfer code table unless another is given.
  explicit TObjetCryptage(TCodex* ACodex = CodexTransfert()) : Codex(ACodex) {}
  virtual ~TObjetCryptage() = default;

  TCodex* Codex;

  // One hexadecimal digit ("0"-"9", "A"-"F", also "a"-"f") through the
  // table; a character that is no hexadecimal digit gives "?" and leaves the
  // state as it is.
  char ChiffrerChiffre(char Chiffre, const TTableSubstitution& Table, int& Etat) const;
  void ChiffrerChiffres(std::string_view Texte, const TTableSubstitution& Table, std::string& Resultat,
                        int& Etat) const;
  // The hexadecimal digit ("0"-"9", "A"-"F") of a character of row Etat, or
  // "?" when that row does not hold it (the state then stays).
  char DechiffrerChiffre(char Caractere, const TTableSubstitution& Table, int& Etat) const;
  void DechiffrerChiffres(std::string_view Texte, const TTableSubstitution& Table, std::string& Resultat,
                          int& Etat) const;
};

// The string cipher: any byte string to a text of capitals and digits (two
// characters per byte) and back, through the TableDirecte of its code table.
class TCryptageChaine : public TObjetCryptage {
public:
  using TObjetCryptage::TObjetCryptage;

  void Chiffrer(std::string_view Texte, std::string& Resultat) const;
  // Gives the empty text when a character is not where the chain expects
  // it (a text not made by Chiffrer with the same table, or damaged); a last
  // single character is ignored.
  void Dechiffrer(std::string_view Texte, std::string& Resultat) const;
};

// The invoice seal's cipher: chained substitution through a table of its own
// (a copy of a base's key block).
class TObjetCryptage50 {
public:
  TTableSubstitution Table{};

  // The state is the caller's, so that successive calls continue one chain;
  // Resultat receives this call's characters.
  void ChiffrerChiffres(std::string_view Texte, int& Etat, std::string& Resultat) const;
};

// The value of a hexadecimal digit (first character of the text), read
// through its 4-bit binary form; -1 when it is none.
int ChiffreHexaVersEntier(std::string_view Texte);
// A string of 0 and 1, the rightmost character as bit 0; any character but
// "1" counts as 0, and only the last 31 characters count.
int32_t BinaireVersEntier(std::string_view Texte);

// Fills a key block: 16 rows of 16 distinct characters of AlphabetCle, drawn
// from the system's cryptographic random source. Raises std::system_error
// when that source cannot be read.
void GenererTableSubstitution(TTableSubstitution& Bloc);
// True when the character is one of the (at most 16) characters of a row.
bool LigneContient(char Caractere, std::string_view Ligne);

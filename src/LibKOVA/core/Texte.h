#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Dates.h"

// Amounts to text and back, and small text tools. Every screen shows and
// reads amounts through these, so an amount always reads the same: units, a
// comma, exactly two decimals, no thousands separator, no currency sign.
// Texts are Windows-1252 byte strings; case changes touch A-Z and a-z only.

// Raised when a text's digits make a number beyond the int32 range.
class EErreurConversion : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The message shown when a typed amount cannot be read.
inline constexpr const char* MessageValeurEntiere = "Vous devez saisir une valeur entière.";

// Civilities by the index stored for a guest: 0 none, 1 "Mme", 2 "M.",
// 3 "Mme et M.".
inline constexpr std::string_view TextesCivilite[4] = {"", "Mme", "M.", "Mme et M."};

// 123456 gives "1234,56", -50 gives "-0,50". Any sum of amounts fits.
std::string FormaterMontant(int64_t Montant);
// A count of hundredths given as a float, first rounded to a whole hundredth
// (half to even).
std::string FormaterMontantReel(long double Montant);
// A value in units (a percentage, say), the decimals beyond the second
// dropped: 12.345 gives "12,34", -1.25 gives "-1,25".
std::string FormaterMontantDecimal(long double Valeur);

// A typed amount in hundredths: spaces removed, "." read as ",", at most two
// decimals (one decimal is tenths: "12,5" is 1250). Text that cannot be read,
// or an amount beyond the int32 range, shows the standard error box
// MessageValeurEntiere and answers 0.
int32_t TexteVersCentimes(const std::string& Texte);
// Text with a comma: TexteVersCentimes. Any other text: a whole count of
// units (sign and digits only), x 100, with the same error box and 0.
int32_t SaisieVersCentimes(const std::string& Texte);
// Units before the first comma and decimals after it, each made of its
// digits only (so signs and other characters are ignored); one decimal digit
// is tenths, digits beyond the second are dropped. Never shows an error; a
// part whose digits exceed the int32 range raises EErreurConversion. A text
// without a comma is all units.
long double TexteVersCentimesReel(const std::string& Texte);
// The number made of the text's digits only; 0 when there are none. Raises
// EErreurConversion beyond the int32 range.
int32_t ChiffresVersEntier(const std::string& Texte);

// '0' to '9'.
bool EstChiffre(char C);
// True when the text holds nothing but spaces and control characters (an
// empty text included): a text that trimming leaves empty.
bool Blanc(std::string_view Texte);

// Trims the text (control characters and spaces at both ends) and removes
// every space inside it.
void SupprimerEspaces(std::string& Texte);
void RemplacerCaractere(std::string& Texte, char Ancien, char Nouveau);
// Removes every character that is not 0-9.
void GarderChiffres(std::string& Texte);
// Left-pads with spaces, or with "0", up to Longueur; a longer text is
// returned whole.
std::string CompleterEspaces(const std::string& Texte, int Longueur);
std::string CompleterZeros(const std::string& Texte, int Longueur);

// Position of the first name separator (space . - & ') in the text, npos
// when there is none.
std::size_t PremierSeparateur(std::string_view Texte);
// Capitalises a name: a one-part name gets an upper-case first letter and a
// lower-case rest ("mAISON" gives "Maison"); in a name cut by separators,
// parts of three characters or more get the same treatment and shorter parts
// stay as typed ("ile-de-france" gives "Ile-de-France").
std::string FormaterNomPropre(const std::string& Texte);
// 1, 2 or 3 for "Mme", "M.", "Mme et M." in any case; 0 for anything else.
int CiviliteDepuisTexte(const std::string& Texte);
// "YYMMDD".
std::string DateVersAAMMJJ(TJour Jour);
// The shorter text first; texts of equal length by their first differing
// bytes (their difference). Numeric texts without leading zeros thus sort as
// numbers, and alphabetic codes as CodeAlphaSuivant makes them.
int ComparerNumeros(std::string_view A, std::string_view B);
// The code after a code of capitals, on at most four characters: "AB" gives
// "AC", "AZ" gives "BA", "ZZ" gives "AAA", "ZZZZ" gives "AAAA". Only the
// first four characters of the code count. An empty code gives "A".
std::string CodeAlphaSuivant(std::string_view Code);
// The target's lines become a copy of the source's.
void CopierLignes(const std::vector<std::string>& Source, std::vector<std::string>& Cible);

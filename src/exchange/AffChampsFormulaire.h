#pragma once
// The 18 fields of a booking read from a mail form, as the form window's
// field grid shows them: each field's title, the keyword that precedes its
// value in the mails, and the value read. Plain C++: the reading of a mail
// is tested (and fuzzed) without a display.
//
// Keywords and values are Windows-1252 bytes as the model keeps them; the
// titles and the messages are UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TRegleFormulaire;

// The fields, in their order.
enum TChampFormulaire : uint8_t {
  CF_Civilite,
  CF_Nom,
  CF_Prenom,
  CF_Societe,
  CF_Adresse,
  CF_CodePostal,
  CF_Ville,
  CF_Pays,
  CF_Tel1,
  CF_Tel2,
  CF_Fax,
  CF_Mail,
  CF_Arrivee,
  CF_Depart,
  CF_Nuitees,
  CF_Adultes,
  CF_Enfants,
  CF_Offerts,
};
inline constexpr int NombreChampsFormulaire = 18;

// What a field holds.
enum TGenreChampFormulaire : uint8_t { GCF_Civilite, GCF_Texte, GCF_Date, GCF_Entier };

// The title of field Index (UTF-8), empty outside the 18.
const char* TitreChampFormulaire(int Index);
TGenreChampFormulaire GenreChampFormulaire(int Index);

// The longest value kept from a mail (the longest text of a guest).
inline constexpr size_t LongueurValeurFormulaire = 255;
// The largest count of persons read or typed.
inline constexpr int32_t PersonnesMaxFormulaire = 999;

// The value that follows the first occurrence of the keyword (as given,
// spaces included, same case) up to the line's end (CR or LF) or the
// text's end, without the spaces and control characters at both ends, cut
// to LongueurValeurFormulaire. Trouve false (and an empty value) when the
// keyword does not occur or is blank.
std::string ValeurMotCleFormulaire(std::string_view Texte, std::string_view MotCle, bool& Trouve);
// A date of the mails: dd/mm/yyyy, or dd/mm/yy for a day of 2000 to 2099.
bool LireDateFormulaire(const std::string& Texte, TJour& Jour);
// A count of the mails: digits only, 0 to PersonnesMaxFormulaire.
bool LireEntierFormulaire(const std::string& Texte, int32_t& Valeur);

// One field: its index, the keyword of the current rule, its title, the
// value's text and number (day for the dates, count for the integers, 0
// while unset) and, for the civility, its index into TextesCivilite.
class TAffChampsFormulaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  uint8_t Index = 0;
  std::string MotCle;  // 50 characters
  const char* Titre = "";
  std::string Valeur;
  int32_t Nombre = 0;
  uint8_t IndexCivilite = 2;
  TGenreChampFormulaire Genre = GCF_Texte;
};

// The 18 rows, owned, in index order (index 0 of the table).
class TTableAffChampsFormulaire : public TTableArticle {
public:
  explicit TTableAffChampsFormulaire(TComposant* AOwner = nullptr);

  // The 18 rows with the rule's keywords (the default ones without rule),
  // every value empty, the civility "M." (index 2, no text) and
  // "Nb. Adultes" 2.
  void Remplir(const TRegleFormulaire* Regle);
  TAffChampsFormulaire* Champ(int Index) const;
  TAffChampsFormulaire* ChampSelectionne() const { return static_cast<TAffChampsFormulaire*>(ArticleSelectionne(0)); }
  const std::string& Texte(int Index) const;
  int32_t NombreChamp(int Index) const;

  // Setters of a field's value (nothing for another kind of field).
  void SetCivilite(int Index, int IndexCivilite);
  void SetTexte(int Index, const std::string& Texte);
  // A day and its short date; 0 empties the field.
  void SetDate(int Index, TJour Jour);
  void SetEntier(int Index, int32_t Valeur);

  // The fields read from the text of a mail, in their order, each by the
  // keyword of its row, as long as every field read so far was accepted:
  // a date outside [PremierJour, DernierJour] or a count that is no whole
  // number stops the reading with its message (AfficherErreur); a number of
  // nights that the dates contradict takes theirs and says so. True when
  // every field was accepted.
  bool AnalyserTexte(std::string_view Texte, TJour PremierJour, TJour DernierJour);
};

inline constexpr const char* MessageArriveeFormulaire = "La date d'arrivée n'est pas valide.";
inline constexpr const char* MessageDepartFormulaire = "La date de départ n'est pas valide.";
inline constexpr const char* MessageNuiteesEntier = "Le nombre de nuitées doit être un entier.";
inline constexpr const char* MessageNuiteesModifiees =
    "Le nombre de nuitées a été modifié car il ne correspondait aux dates du séjour.";
inline constexpr const char* MessagesPersonnesEntier[3] = {
    "Le nombre d'adultes doit être un entier.",
    "Le nombre d'enfants doit être un entier.",
    "Le nombre de personnes non payantes doit être un entier.",
};

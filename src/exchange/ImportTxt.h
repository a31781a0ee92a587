#pragma once
// Text import without a display: a text file cut into columns, each column
// bound to a field of the kind of data chosen, every cell checked for its
// field, corrected or mapped onto the program's own values, then imported
// line by line. TDonneesImportTxt holds what the import dialog shows; the
// dialog (TFicheImportTxt) is a thin widget over it.
//
// Texts are Windows-1252 bytes as the model keeps them (the file is read as
// 8-bit text); the captions and messages are UTF-8.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "exchange/BilanImport.h"

class THebergement;
class THote;
class TKOVABase;
class TRessource;
class TNomsHotes;
class TTableHote;
class TTableRessource;

// --- fields of each kind ---------------------------------------------------------------------------

enum TypeChampImportSejour : uint8_t {
  CIS_Ignorer,
  CIS_Confirme,
  CIS_NomHote,
  CIS_NumFacture,
  CIS_NomHebergement,
  CIS_DateArrivee,
  CIS_DateDepart,
  CIS_NbAdulte,
  CIS_NbEnfant,
  CIS_NbOffert,
  CIS_Commentaire,
};

enum TypeChampImportHebergement : uint8_t { CIHb_Ignorer, CIHb_NomHebergement, CIHb_Genre, CIHb_AvecCompteur };

enum TypeChampImportHote : uint8_t {
  CIH_Ignorer,
  CIH_IdHote,
  CIH_Code,
  CIH_Genre,
  CIH_Civilite,
  CIH_NomHote,
  CIH_PrenomHote,
  CIH_Adresse1,
  CIH_Adresse2,
  CIH_CodePostal,
  CIH_NomVille,
  CIH_NomPays,
  CIH_Tel1,
  CIH_TelP,
  CIH_Fax,
  CIH_EMail,
  CIH_NomSociete,
  CIH_Commentaire,
};

enum TypeChampImportRecette : uint8_t {
  CIR_Ignorer,
  CIR_NumFacture,
  CIR_Date,
  CIR_Montant,
  CIR_TVAn,
  CIR_TVAi,
  CIR_TVAr,
  CIR_Nom,
  CIR_Prenom,
  CIR_Adresse1,
  CIR_Adresse2,
  CIR_CodePostal,
  CIR_NomVille,
  CIR_NomPays,
  CIR_Prestation,
};

enum TypeChampImportDepense : uint8_t {
  CID_Ignorer,
  CID_Date,
  CID_Nature,
  CID_Code,
  CID_Categorie,
  CID_Destinataire,
  CID_TVAn,
  CID_TVAi,
  CID_TVAr,
  CID_Montant,
};

// The kinds of data (the Tag of their radio buttons).
enum TGenreImport : uint8_t { GI_Sejour, GI_Hebergement, GI_Hote, GI_Recette, GI_Depense };
inline constexpr int NombreGenresImport = 5;

// Every import of lines the program makes, each accounting for its lines
// in a TBilanImport (BilanImport.h): the text import's kinds (their
// TGenreImport values, in that order), then the calendar file's events and
// the units of a web-form booking.
enum TImportLignes : uint8_t {
  IL_Sejours = GI_Sejour,
  IL_Hebergements = GI_Hebergement,
  IL_Hotes = GI_Hote,
  IL_Recettes = GI_Recette,
  IL_Depenses = GI_Depense,
  IL_Calendrier,
  IL_Formulaire,
  NombreImportsLignes,
};
// A kind added to the text import takes its place there first.
static_assert(IL_Calendrier == NombreGenresImport, "every text import kind is an import of lines");

// How a cell is checked for its field.
enum TVerificationImport : uint8_t {
  VI_Aucune,      // never valid
  VI_Texte,       // not empty
  VI_Entier,      // a whole number
  VI_Date,        // dd/mm/yyyy, or dd/mm/yy of this century (LireDateImport)
  VI_Decimal,     // a number with "," as decimal separator
  VI_OuiNon,      // exactly "Oui" or "Non"
  VI_Hebergement, // a unit of that name (without regard to case, 50 characters)
  VI_Civilite,    // "", "Mme", "M." or "Mme et M." without regard to case
  VI_Nature,      // a payment nature of that name
  VI_Compte,      // an account of that number
};

// How a cell of the field is edited.
enum TEditionImport : uint8_t { EI_Texte, EI_Entier, EI_Date, EI_Montant, EI_Bascule, EI_Correspondance };

// The kinds of program values a mapping offers (the mapping dialog's kind).
enum TGenreCorrespondance : uint8_t {
  GC_Aucune,
  GC_Presence,     // "Oui" or "Non"
  GC_Hebergement,  // a unit's name
  GC_Civilite,     // "", "Mme", "M." or "Mme et M."
  GC_Nature,       // a payment nature's name
  GC_Compte,       // an account's label
};

// One field: its title (above the column and in the combos), its check,
// its editing manner, the mapping table it is gathered into (the index of
// TDonneesImportTxt::Correspondances, -1 for none) and the mapping
// dialog's kind; right-aligned cells.
struct TChampImport {
  const char* Titre;
  TVerificationImport Verification;
  TEditionImport Edition;
  int8_t Correspondance;
  TGenreCorrespondance GenreCorrespondance;
  bool ADroite;
};

// The fields of a kind, value 0 ("Ignorer") first.
const std::vector<TChampImport>& ChampsImport(TGenreImport Genre);
inline constexpr const char* TitreIgnorer = "Ignorer";

// --- cutting and checking ------------------------------------------------------------------------

inline constexpr size_t LongueurCelluleImport = 255;
// More columns than any kind has fields are left out (Ignorer); a line of
// thousands of separators would otherwise give as many columns and combos.
inline constexpr int NombreColonnesImportMax = 64;

// A quoted field may run across line breaks, but the line of cells it
// belongs to spans at most LignesChampImportMax lines of the file and ends
// its quoted fields within OctetsChampImportMax bytes past its first line:
// an opening quote not closed within them, or before the file's end, is a
// plain character, so that one stray quote does not swallow the file.
inline constexpr int LignesChampImportMax = 100;
inline constexpr size_t OctetsChampImportMax = 64 * 1024;

// The cells of a line of cells: the texts between separators, left to
// right; a line without separator is one cell; a separator ending the line
// adds no empty cell; two separators in a row give an empty cell. A cell
// that starts with a double quote is unquoted as spreadsheets write it (the
// separator and line breaks inside the quotes are text, "" is one quote,
// what follows the closing quote up to the separator is kept as it stands),
// unless its quote is not closed within the bounds above; with the quote as
// separator nothing is quoted. Nothing trimmed; each cell kept to 255
// characters. Without Maximum every cell; else at most Maximum cells.
std::vector<std::string> DecouperLigneImport(std::string_view Ligne, char Separateur, size_t Maximum = SIZE_MAX);
// The number of cells of the line by the same rule.
int CompterColonnes(std::string_view Ligne, char Separateur);
// A file's bytes in the model's code page: a file that starts with a UTF-8
// byte order mark, or is well-formed UTF-8, is read as UTF-8 (without its
// mark; a letter the code page lacks becomes its closest Latin letter, and
// Transcrit then tells so); any other is kept as Windows-1252 bytes.
std::string ContenuImportCp1252(std::string Octets, bool* Transcrit = nullptr);
// One line of cells of a file: its text, without its line end (the line
// breaks of its quoted fields inside), and the number of the file's line it
// starts on, from 0.
struct TLigneFichierImport {
  std::string_view Texte;
  int32_t Numero = 0;
  bool operator==(const TLigneFichierImport&) const = default;
};
// The file's lines of cells for that separator, split at LF but where a
// quoted field holds it (by the rule of DecouperLigneImport), a CR ending a
// line dropped; empty lines kept (as empty texts).
std::vector<TLigneFichierImport> LignesFichierImport(std::string_view Contenu, char Separateur);

// The checks, for the fields that need no base.
bool EstEntierImport(std::string_view Texte, int32_t* Valeur = nullptr);
bool EstDecimalImport(std::string_view Texte, int64_t* Centimes = nullptr);
// A date of a file: "dd/mm/yyyy" (day and month of one or two digits), or
// "dd/mm/yy" as spreadsheets save it, whose year is this century's (20yy).
// A year written in four digits outside AnneeImportMin..AnneeImportMax
// (0026 for 2026) is no date to take: LDI_HorsAnnees, so that the import
// refuses the line with that reason.
inline constexpr int AnneeImportMin = 1900, AnneeImportMax = 2099;
enum TLectureDateImport : uint8_t { LDI_Date, LDI_PasUneDate, LDI_HorsAnnees };
TLectureDateImport LireDateImport(std::string_view Texte, TJour* Jour = nullptr);
// LireDateImport gives a date.
bool EstDateImport(const std::string& Texte, TJour* Jour = nullptr);
// Whether the text passes the check; the base answers the unit, nature and
// account checks (none without base).
bool VerifierTexteImport(const TKOVABase* Base, TVerificationImport Verification, const std::string& Texte);

// --- line rows and tables --------------------------------------------------------------------------

class TTableImport;

// One non-empty line of the file: its cells (one per column) and their
// validity flags.
class TImportLigne : public TKOVAArticle {
public:
  explicit TImportLigne(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}
  std::vector<std::string> Cellules;
  std::vector<uint8_t> Valides;
  int32_t NumeroLigne = 0;  // in the file, from 0
  size_t NombreCellulesLues = 0;  // the cells the line had (the others stay off)

  // The cell's text, empty outside the columns.
  const std::string& Cellule(int Colonne) const;
  bool EstValide(int Colonne) const;
  // Checks the cell for the field of its column (flag set or cleared).
  bool VerifierCellule(int Colonne);
  // The text is stored and flagged valid when it passes the check of the
  // column's field; otherwise the old text stays and the cell is flagged
  // invalid.
  bool AppliquerTexte(int Colonne, const std::string& Texte);

protected:
  TTableImport* TableImport() const;
};

class TImportSejour : public TImportLigne {
  using TImportLigne::TImportLigne;
};
class TImportHebergement : public TImportLigne {
  using TImportLigne::TImportLigne;
};
class TImportHote : public TImportLigne {
  using TImportLigne::TImportLigne;
};
class TImportRecette : public TImportLigne {
  using TImportLigne::TImportLigne;
};
class TImportDepense : public TImportLigne {
  using TImportLigne::TImportLigne;
};

// The lines of one kind, owned: the field bound to each column; index 0 the
// display order (visible lines first, then file order), index 1 Id order.
class TTableImport : public TTableArticle {
public:
  TTableImport(TGenreImport AGenre, const TKOVABase* ABase);

  static constexpr int IndexAffichage = 0;
  static constexpr int IndexId = 1;

  const TGenreImport Genre;
  const TKOVABase* BaseImport;
  std::vector<uint8_t> Champs;  // per column

  const std::vector<TChampImport>& ChampsGenre() const { return ChampsImport(Genre); }
  const TChampImport& ChampColonne(int Colonne) const;
  // The column bound to the field, -1 when none.
  int ColonneChamp(uint8_t Champ) const;
  int NombreColonnes() const { return static_cast<int>(Champs.size()); }
  TImportLigne* LigneAffichee(int I) const { return static_cast<TImportLigne*>(Article(I, IndexAffichage, false)); }
  TImportLigne* LigneParId(int32_t Id) const { return static_cast<TImportLigne*>(ArticleParId(Id)); }
  // A new line of these cells, each checked, in file order.
  TImportLigne* AjouterLigne(std::vector<std::string> Cellules, int32_t NumeroLigne);
  // The lines to import, in display order: visible, and selected when
  // SelectionSeule.
  std::vector<TImportLigne*> LignesAImporter(bool SelectionSeule) const;
  // The column's cells checked again.
  void VerifierColonne(int Colonne);

protected:
  virtual std::unique_ptr<TImportLigne> NouvelleLigne() = 0;
};

class TTableImportSejour : public TTableImport {
public:
  explicit TTableImportSejour(const TKOVABase* B) : TTableImport(GI_Sejour, B) {}

protected:
  std::unique_ptr<TImportLigne> NouvelleLigne() override { return std::make_unique<TImportSejour>(this); }
};
class TTableImportHebergement : public TTableImport {
public:
  explicit TTableImportHebergement(const TKOVABase* B) : TTableImport(GI_Hebergement, B) {}

protected:
  std::unique_ptr<TImportLigne> NouvelleLigne() override { return std::make_unique<TImportHebergement>(this); }
};
class TTableImportHote : public TTableImport {
public:
  explicit TTableImportHote(const TKOVABase* B) : TTableImport(GI_Hote, B) {}

protected:
  std::unique_ptr<TImportLigne> NouvelleLigne() override { return std::make_unique<TImportHote>(this); }
};
class TTableImportRecette : public TTableImport {
public:
  explicit TTableImportRecette(const TKOVABase* B) : TTableImport(GI_Recette, B) {}

protected:
  std::unique_ptr<TImportLigne> NouvelleLigne() override { return std::make_unique<TImportRecette>(this); }
};
class TTableImportDepense : public TTableImport {
public:
  explicit TTableImportDepense(const TKOVABase* B) : TTableImport(GI_Depense, B) {}

protected:
  std::unique_ptr<TImportLigne> NouvelleLigne() override { return std::make_unique<TImportDepense>(this); }
};

// --- value mapping ---------------------------------------------------------------------------------

// An imported value and the program value it stands for (empty until
// chosen).
class TCorrespondance : public TKOVAArticle {
public:
  explicit TCorrespondance(TComposant* AOwner = nullptr) : TKOVAArticle(AOwner) {}
  std::string ValeurImportee;
  std::string ValeurKOVA;
};

// The imported values of one field, each once: the index compares them as
// upper-case texts and refuses a repeat. Two hash tables on the values
// answer whether a value is listed and which mapping holds a text, so that
// the values of a file's every line are gathered and applied in linear
// time; the values are only added, or all emptied.
class TTableCorrespondance : public TTableArticle {
public:
  TTableCorrespondance();
  TCorrespondance* Ligne(int I) const { return static_cast<TCorrespondance*>(Article(I, 0, false)); }
  // nullptr when the value is listed already (without regard to case).
  TCorrespondance* AjouterValeur(const std::string& Valeur);
  // The program value of the first mapping whose imported value is the text
  // exactly (same case); nullptr when none.
  const TCorrespondance* Correspondant(const std::string& Texte) const;
  void Vider() override;
  // The mapping dialog on the table for that kind of program values (the
  // screens install it in Edition; nothing without).
  void Editer(TGenreCorrespondance Genre);
  static std::function<void(TTableCorrespondance& Table, TGenreCorrespondance Genre)> Edition;

private:
  std::unordered_set<std::string> ValeursMajuscules;
  std::unordered_map<std::string, int32_t> IdParValeur;
};

// The program value at a position of the kind's pick list: "Oui" or "Non",
// a unit's name, a civility, a payment nature's name, an account's label
// (the lists in their current order); empty outside the list.
std::string ValeurCorrespondance(const TKOVABase* Base, TGenreCorrespondance Genre, int Position);

// The six mapping tables.
enum TTableCorrespondanceImport : int8_t {
  TC_Presence,  // stays' presence and units' meter flag
  TC_Hebergement,
  TC_Civilite,
  TC_Nature,
  TC_Categorie,
  NombreTablesCorrespondance,
};

// --- the dialog's data -----------------------------------------------------------------------------

// While lines are imported: the items of the named lists the lines find or
// make (units, unit kinds, cities, countries, companies) under their names
// in capitals, as their tables find them without regard to case (the first
// in Id order among equal names). A table's names are read the first time
// it is asked, then kept up with the items the import adds to it, so that
// each line's names are found at once.
class TNomsImport {
public:
  // The item of that name (cut to the names' 50 characters), nullptr when
  // none.
  TRessource* Chercher(const TTableRessource& Table, const std::string& Nom);
  // An item the import has added to the table (nothing for nullptr).
  void Noter(const TTableRessource& Table, TRessource* Item);

private:
  std::unordered_map<const TTableRessource*, std::unordered_map<std::string, TRessource*>> ParTable;
  std::unordered_map<std::string, TRessource*>& Noms(const TTableRessource& Table);
};

class TDonneesImportTxt {
public:
  explicit TDonneesImportTxt(TKOVABase* ABase);
  ~TDonneesImportTxt();

  TKOVABase* Base;
  TGenreImport Genre = GI_Sejour;
  char Separateur = '\t';
  bool ImporterLigne1 = true;
  bool ToutImporter = true;  // else the selection
  int NombreColonnes = 0;
  std::string Contenu;  // the file's text, in Windows-1252
  bool Transcrit = false;  // some letters of the file were changed to fit it
  std::unique_ptr<TTableImport> Tables[NombreGenresImport];
  TTableCorrespondance Correspondances[NombreTablesCorrespondance];
  // The known-guest question: a guest of those details confirmed among
  // those of the same name, nullptr when none (the main window's
  // question); none asked when unset.
  std::function<THote*(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                       const std::string& Adresse2)>
      ConfirmerHoteExistant;

  TTableImport& TableCourante() const { return *Tables[Genre]; }
  // The file's bytes; False when it cannot be read.
  bool ChargerFichier(const std::string& Chemin);
  // The column count and the fields of the columns (the kind's field i on
  // column i, then Ignorer); False when the file gives no column, the
  // columns then kept as they were.
  bool AnalyserFichier();
  // The kind's lines read again from the file, checked, the first one
  // hidden when it is not imported, then the values to map gathered.
  void LireLignes();
  // Both.
  void LireFichier() {
    AnalyserFichier();
    LireLignes();
  }
  void SetGenre(TGenreImport AGenre);
  void SetSeparateur(char S);
  // Hides or shows the file's first line without reading the file again.
  void SetImporterLigne1(bool Valeur);
  // Binds field F to column C; the column that held F takes C's old field.
  // Answers the other column changed, -1 when none.
  int ChangerChamp(int Colonne, uint8_t Champ);
  // The mapping table of a field of the current kind, nullptr when the
  // field has none.
  TTableCorrespondance* TableCorrespondanceChamp(uint8_t Champ);
  // The invalid texts of the field's column over the visible lines, each
  // once.
  void ListerValeursInconnues(uint8_t Champ);
  // Every cell of the field's column written exactly as a mapped value
  // takes its program value; then the values to map gathered again.
  void AppliquerCorrespondance(uint8_t Champ);
  // The values of every mapped field of the kind gathered again.
  void ListerToutesValeursInconnues();
  // "Importer" may be clicked.
  bool PeutImporter() const;

  // The imports of the lines to import, each through ImporterLignes: a
  // line that makes its record counts as made; one refused, or taken as a
  // record the base holds already, leaves nothing in the base, is reported
  // in Bilan with its reason, and the next goes on.
  void ImporterSejours();
  void ImporterHebergements();
  void ImporterHotes();
  void ImporterRecettes();
  void ImporterDepenses();
  // The current kind's import, Bilan emptied first.
  void Importer();

  // The lines of the imports run: read, made, and reported in their order
  // (the file's line number, from 1, and the reason).
  TBilanImport Bilan;
  // The report of the lines reported, one per line after a heading; empty
  // when none was.
  std::string TexteRefus() const { return Bilan.Texte(); }
  // The message of a line's result (ImporterLigne...) for the current kind:
  // the model's own reason when the model refused what the line makes.
  std::string MotifImport(uint8_t Resultat) const;
  // The model's reason for the last line whose record it refused.
  std::string MotifModele;

  // The text of a field's column (empty without column); the first Longueur
  // characters.
  std::string Texte(const TImportLigne& Ligne, uint8_t Champ, size_t Longueur = LongueurCelluleImport) const;
  int32_t Entier(const TImportLigne& Ligne, uint8_t Champ) const;
  // The date of a field's cell, 0 when it holds none (LireDateImport).
  TJour Date(const TImportLigne& Ligne, uint8_t Champ) const;
  // The cell holds a date whose four-digit year is out of the years taken.
  bool DateHorsAnnees(const TImportLigne& Ligne, uint8_t Champ) const;

private:
  std::vector<TLigneFichierImport> LignesFichier() const { return LignesFichierImport(Contenu, Separateur); }
  // The guest of a line: one of that name found, confirmed or created.
  THote* HoteImporte(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                     const std::string& Adresse2);
  // The unit of a stay line: the first in Id order of that name (cut to
  // 50) without regard to case, nullptr when none.
  THebergement* HebergementImporte(const std::string& Nom) const;
  // While the stays are imported: each unit under its name in capitals
  // (the first in Id order among equal names). Empty otherwise, the units
  // then searched in their table.
  std::unordered_map<std::string, THebergement*> HebergementsParNom;
  // The guests of a name met by HoteImporte, kept from line to line.
  std::unique_ptr<TTableHote> Homonymes;
  // While an import runs: the guests by name, which HoteImporte looks up
  // instead of walking the guests of that name; each guest a line makes or
  // takes back is noted there (NoterHote, SupprimerHoteCree). nullptr
  // otherwise.
  std::unique_ptr<TNomsHotes> NomsHotes;
  void NoterHote(THote* Hote);
  // Takes back a guest the line made; False when its table refuses.
  bool SupprimerHoteCree(THote*& Hote);
  // While the units, guests or receipts are imported; nullptr otherwise,
  // the names then searched in their tables.
  std::unique_ptr<TNomsImport> Noms;
  friend uint8_t ImporterLigneHebergement(TDonneesImportTxt&, TImportLigne&);
  friend uint8_t ImporterLigneSejour(TDonneesImportTxt&, TImportLigne&);
  friend uint8_t ImporterLigneHote(TDonneesImportTxt&, TImportLigne&);
  friend uint8_t ImporterLigneRecette(TDonneesImportTxt&, TImportLigne&);
};

// One line of each kind; the results and messages of each are below, 0
// when the line made its record (a line whose record the model refuses
// leaves its reason in MotifModele).
// Stays: 0 made, 1 arrival, 2 departure, 3 guest, 4 unit, 5 unit taken,
// 6 arrival's year, 7 departure's year out of the years taken, 8 the sale
// refused by the model.
uint8_t ImporterLigneSejour(TDonneesImportTxt& Donnees, TImportLigne& Ligne);
// Units: 0 made, 1 no name, 2 the name is taken, 3 the unit refused.
uint8_t ImporterLigneHebergement(TDonneesImportTxt& Donnees, TImportLigne& Ligne);
// Guests: 0 made, 1 no name, 2 the Id is taken, 3 taken as a guest the base
// holds (nothing made), 4 the guest refused.
uint8_t ImporterLigneHote(TDonneesImportTxt& Donnees, TImportLigne& Ligne);
// Receipts: 0 made, 1 no name, 2 the sale number is taken, 3 the date's
// year out of the years taken, 4 the guest refused, 5 the sale refused by
// the model.
uint8_t ImporterLigneRecette(TDonneesImportTxt& Donnees, TImportLigne& Ligne);

// The messages of the stays' results 1 to 8 (index 0 empty; 8 the
// model's own when it gave one).
extern const char* const MessagesImportSejour[9];
inline constexpr const char* MessageHebergementSansNom = "Import impossible.\r\nL'hébergement n'a pas de nom.";
inline constexpr const char* MessageHoteSansNom = "Import impossible.\r\nL'hôte n'a pas de nom.";
inline constexpr const char* MessageHebergementExistant = "Import impossible.\r\nCet hébergement existe déjà.";
inline constexpr const char* MessageIdentifiantPris = "Import impossible.\r\nCet identifiant d'hôte est déjà pris.";
inline constexpr const char* MessageNumeroPris = "Import impossible.\r\nCe numéro de facture est déjà pris.";
inline constexpr const char* MessageDateHorsAnnees =
    "Import impossible.\r\nDate erronée : l'année doit être comprise entre 1900 et 2099.";
inline constexpr const char* MessageHoteExistant = "Import impossible.\r\nCet hôte existe déjà : rien n'est créé.";
inline constexpr const char* MessageHoteRefuse = "Import impossible.\r\nL'hôte ne peut être créé.";
inline constexpr const char* MessageHebergementRefuse = "Import impossible.\r\nL'hébergement ne peut être créé.";
inline constexpr const char* MessageVenteRefusee = "Import impossible.\r\nLa vente ne peut être créée.";
inline constexpr const char* MessageDepenseNonImportee =
    "Import impossible.\r\nLes lignes de dépenses se consultent, elles ne s'importent pas.";

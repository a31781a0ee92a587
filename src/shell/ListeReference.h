#pragma once
// The reference-list editor's own half, without widget. For each of the
// fourteen kinds of list: the caption, the columns, the rows (a display
// table filled from the open base, or the stored table itself), which rows
// are written in red, how the grid's choice goes to the stored table, what a
// text typed into a cell does, and the commands that change the base (with
// their questions and refusals, through the core's message forwarders). The
// editor's form (ListeArticle.h) shows it and opens the entry dialogs.
// Texts of the model are Windows-1252; captions and titles UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/NomPris.h"

class TKOVABase;

enum TGenreListe : uint8_t {
  GenreNatures = 0,
  GenreComptes = 1,
  GenreTVA = 2,
  GenreSaisons = 3,
  GenreRelevesTVA = 4,
  GenreStatuts = 5,
  GenreComptesBancaires = 6,
  GenreRelevesBancaires = 7,
  GenreExercices = 8,
  GenreDevises = 9,
  GenreModelesICS = 10,
  GenreGenresHebergement = 11,
  GenreNiveaux = 12,
  GenreCoffrets = 13,
};
inline constexpr int NombreGenresListe = 14;

// What a double-click on a cell of the column does.
enum class TActionColonne : uint8_t {
  Aucune,
  Saisie,       // the cell editor on the cell's text (ModifierTexte)
  Image,        // a picture chosen for the nature's icon
  Destination,  // the nature switched between cash and bank
  Taux,         // the VAT rate's value asked
  CompteTVA,    // the account list to choose the VAT rate's account
  Couleur,      // the season's colour chosen
  Modifier,     // "Modifier..."
  Valider,      // the editor closed with OK when a gift box is chosen
};

// What the header cell of a column shows besides its title.
enum class TEnteteColonne : uint8_t { Titre, Information, Palette };

struct TColonneListe {
  const char* Groupe;  // title over this column and its neighbours of the same group; nullptr: one header row
  const char* Titre;
  int Largeur;
  int Alignement;  // 0 left, 1 right, 2 centred
  bool Rouge;      // red when the row's article is not in use
  TActionColonne Action;
  TEnteteColonne Entete = TEnteteColonne::Titre;
};

// The messages of the editor.
inline constexpr const char* MessageSuppressionUtilise = "Suppression impossible. \r\nCet article est utilisé.";
inline constexpr const char* MessageModificationNom = TexteNomPris(TRefusNom::Modification);
inline constexpr const char* MessageCreationNom = TexteNomPris(TRefusNom::Creation);
// The answers 0 to 3 of TTableCompte::ChangerNumero.
extern const char* const MessagesNumeroCompte[4];

class TListeReference {
public:
  // Creates the kind's display table (kinds 0 to 9 and 13).
  explicit TListeReference(uint8_t Genre);
  ~TListeReference();

  const uint8_t Genre;
  // The display table, nullptr for the kinds shown from their stored table.
  std::unique_ptr<TTableArticle> TableAff;

  // The table the grid shows: the display table, or the stored table of the
  // open base (kinds 10 to 12; nullptr without a file).
  TTableArticle* Table() const;
  // The stored table the choice goes to, nullptr without a file (and for
  // the gift boxes, which are not a table of the base yet).
  TTableArticle* TableStockee() const;

  // --- texts and shape ---
  std::string Caption() const;
  std::string CaptionNonUtile() const;
  const std::vector<TColonneListe>& Colonnes() const;
  // 2 for the kinds whose columns have group titles, else 1.
  int LignesEntete() const;
  bool AvecSelectionClasse() const { return Genre == GenreComptes; }
  bool SelectionMultiple() const { return Genre == GenreCoffrets; }
  bool BoutonNonUtileVisible() const;
  // "Modifier..." offered (not for the VAT statements nor the person levels).
  bool ModificationPossible() const { return Genre != GenreRelevesTVA && Genre != GenreNiveaux; }

  // --- rows ---
  // Refills the display table from the open base (kind 1: the accounts of
  // the selected class).
  void Remplir();
  // The text of a cell (Windows-1252); empty for the picture columns.
  std::string Texte(const TKOVAArticle* Ligne, int Colonne) const;
  // The row is written in red: its article is not in use, that is
  // "Supprimer" would delete it.
  bool EnRouge(const TKOVAArticle* Ligne) const;
  // The stored article a row shows, nullptr when it is gone.
  TKOVAArticle* Article(const TKOVAArticle* Ligne) const;
  // The grid's chosen rows handed to the stored table's selection (the
  // display table's selection being the grid's).
  void ReporterSelection();

  // --- changes; each answers True when the base changed ---
  // The text typed into a cell of a Saisie column: refused texts show the
  // kind's message and change nothing (a text longer than the field holds
  // is refused so, never cut).
  bool ModifierTexte(const TKOVAArticle* Ligne, int Colonne, const std::string& Texte);
  // The double-click actions that change a row's article: the nature's
  // destination switched (refused with MessageModificationNom when the
  // other destination has a nature of that name), its icon (the bytes of a
  // BMP file, empty for none), the VAT rate's value (when it differs) and
  // account, the season's colour (0x00BBGGRR).
  bool BasculerDestination(const TKOVAArticle* Ligne);
  bool FixerIcone(const TKOVAArticle* Ligne, const std::string& Bmp);
  bool FixerTaux(const TKOVAArticle* Ligne, int32_t Taux);
  bool FixerCompteTVA(const TKOVAArticle* Ligne, const class TCompte* Compte);
  bool FixerCouleur(const TKOVAArticle* Ligne, int32_t Couleur);
  // "Supprimer": the first selected article of the stored table (for the
  // bank accounts, the current one); its refusal, or the question and the
  // deletion.
  bool SupprimerArticle();
  // The refusal "Supprimer" would show for the article, empty when it would
  // delete it.
  std::string RefusSuppression(TKOVAArticle* Article) const;
  // "Supprimer les ... non utilisé(e)s (en rouge)": the question, then the
  // articles not in use deleted; True when one was.
  bool SupprimerNonUtilises();

  // --- the steps after the entry dialogs ---
  // A text longer than its field holds is refused in one box and changes
  // nothing, in each of them.
  // A guest status, an accommodation kind, a currency, a fiscal year made
  // from what was typed, then the only selected one; a name taken is
  // refused with MessageCreationNom.
  bool CreerStatut(const std::string& Nom);
  bool CreerGenre(const std::string& Nom);
  bool CreerDevise(const std::string& Symbole, const std::string& Nom);
  bool CreerExercice(const std::string& Libelle, TJour Debut, TJour Fin);
  // The first selected fiscal year or currency given what was typed (a
  // first day on which another fiscal year starts, or a currency name
  // taken, is kept as it was).
  bool ModifierExercice(const std::string& Libelle, TJour Debut, TJour Fin);
  bool ModifierDevise(const std::string& Symbole, const std::string& Nom);
  // A new name for the first selected status or accommodation kind.
  bool RenommerSelection(const std::string& Nom);
  // What "Ajouter" proposes for a fiscal year: "Exercice " and the year of
  // the day after the last fiscal year's end (1 January of the base's first
  // year when there is none), to 31 December of that year.
  void ProposerExercice(std::string& Libelle, TJour& Debut, TJour& Fin) const;

  // The stored article of the first chosen row of the grid (the first of
  // the stored table's selection).
  TKOVAArticle* PremierSelectionne() const;

  // The choice the editor gives its caller: the Ids of the stored table's
  // selection (of the gift boxes' for the gift boxes). A list left without
  // "Valider" gives back the choice it found (those of its Ids still
  // stored), whatever rows were chosen or made in it meanwhile.
  std::vector<int32_t> Choix() const;
  void RendreChoix(const std::vector<int32_t>& Ids) const;

  // A statement for every month (every quarter for the VAT statements of a
  // base that keeps them by quarter) from the first day to the last, each
  // made when missing.
  bool CreerReleves(TJour Debut, TJour Fin);
  // A new label for the first chosen bank statement.
  bool RenommerReleveBancaire(const std::string& Libelle);

private:
  void MarquerModifie() const;
};

// The first days of the statements from Debut to Fin: Debut, then the first
// day of each following month (or quarter: January, April, July, October).
std::vector<TJour> JoursDesReleves(TJour Debut, TJour Fin, bool Trimestriels);

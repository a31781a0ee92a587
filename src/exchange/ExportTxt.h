#pragma once
// Text export without a display: the rows of one of ten lists (receipts,
// sales, sold items, expenses, stays, guests, VAT, cash, bank, journals) as
// cell texts, and the file written from them. TDonneesExportTxt holds what
// the export dialog shows and writes; the dialog (TFicheExportTxt) is a thin
// widget over it.
//
// Cells are Windows-1252 bytes as the model and the display tables hold
// them; the captions of the column tables are UTF-8 and are converted when
// written. The file: every cell followed by the separator (the last one
// too), every line ended by CR LF (the last one too); a cell that would
// break its line (Champ) between double quotes, so that the text import
// reads every file back into the same cells.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "accounting/AffMouvementBancaire.h"
#include "accounting/AffMouvementCaisse.h"
#include "accounting/AffTaxe.h"
#include "model/livres/Ecriture.h"
#include "sales/depenses/AffDepense.h"
#include "sales/listes/AffFacture.h"
#include "sales/listes/AffProduit.h"
#include "sales/listes/AffVente.h"

class THote;
class TKOVABase;
class TSejour;

// --- kinds and columns -----------------------------------------------------------------------------

// The kinds, in the order of the kind combo (TFicheMere.TypeExport).
enum TGenreExport : uint8_t {
  GE_Factures,
  GE_Ventes,
  GE_Produits,
  GE_Depenses,
  GE_Sejours,
  GE_Contacts,
  GE_Taxes,
  GE_MouvementsCaisse,
  GE_MouvementsBancaires,
  GE_Journaux,
};
inline constexpr int NombreGenresExport = 10;

// The filter group a kind shows.
enum TFiltreExport : uint8_t { FE_Aucun, FE_Dates, FE_Sejours, FE_ReleveTVA, FE_ReleveBancaire, FE_Journal };

// One column of a kind: caption (UTF-8, the title line's text), preview
// width in pixels, right-aligned in the preview.
struct TColonneExport {
  const char* Titre;
  int Largeur;
  bool ADroite;
};

// The kind combo's text (UTF-8), its columns, its filter group, whether its
// preview sorts by a header click; kinds outside 0-9 count as 0.
const char* TexteGenreExport(int Genre);
const std::vector<TColonneExport>& ColonnesExport(int Genre);
TFiltreExport FiltreExport(int Genre);
bool GenreExportTriable(int Genre);

// --- the rows of the export --------------------------------------------------------------------------

inline constexpr size_t LongueurCelluleExport = 255;

// One line of the export: its cells, each of at most 255 characters.
class TExportTxt : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::vector<std::string> Cellules;
  int32_t IdSource = 0;  // the row of the display table it was read from, 0 none
  // The cell's text, empty outside the cells.
  const std::string& Cellule(int Colonne) const;
};

// The rows of the current kind; one index: visible rows first, then Id
// (the order they were added in).
class TTableExportTxt : public TTableArticle {
public:
  explicit TTableExportTxt(TComposant* AOwner = nullptr);
  uint8_t Genre = GE_Factures;
  std::vector<bool> ADroite;  // one per preview column

  void SetGenre(int AGenre);
  // A new row of those cells (cut to 255 characters, completed with empty
  // cells up to the kind's number of columns), read from that row of a
  // display table.
  TExportTxt* AjouterLigne(std::vector<std::string> Cellules, int32_t IdSource = 0);
  // The rows put in the display order of the table they were read from, as
  // it stands now (after that table sorted its rows again), their cells and
  // selection kept as they are; a row whose source the table no longer holds
  // follows, in its order.
  void OrdonnerSelon(const TTableArticle& Source);
  TExportTxt* Ligne(int Position) const { return static_cast<TExportTxt*>(Article(Position, 0, false)); }
};

// A figure (Windows-1252): an optional sign, a digit, then digits,
// separators and units, an amount's side last.
bool EstChiffreExport(std::string_view T);

// The widest figures of each preview column, for the preview to be at
// least as wide: the shapes (each digit written "0") of the column's longest
// figures and of those up to two characters shorter (a separator is
// narrower than a digit), at most 16 per column, none in a column without
// figures. A figure: digits with their separators, signs and units, an
// amount with its side ("(d)", "(c)"). One pass over the rows, no text
// measured.
std::vector<std::vector<std::string>> FormesChiffresLesPlusLongs(const TTableExportTxt& Lignes);

// --- sources of their own: stays and guests ----------------------------------------------------------

// The receipts, sales and sold-items display tables without grouping rows.
class TTableExportFacture : public TTableAffFacture {
public:
  explicit TTableExportFacture(TComposant* AOwner = nullptr);
};
class TTableExportVente : public TTableAffVente {
public:
  explicit TTableExportVente(TComposant* AOwner = nullptr);
};
class TTableExportProduit : public TTableAffProduit {
public:
  explicit TTableExportProduit(TComposant* AOwner = nullptr);
};

// One exported stay.
class TExportSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Confirme;  // "O" or "N"
  TJour PremiereNuit = 0, DerniereNuit = 0;
  std::string CodeClient, NomHote, NumeroFacture, NomHebergement, Arrivee, Depart, Provenance, NbNuits, NuiteesAdultes,
      NuiteesEnfants, Commentaire;
  std::string Cle1, Cle2, Cle3;  // 80 characters at most each
  void CalculerCles(int ColonneTri);
  // The twelve cells, in column order.
  std::vector<std::string> Cellules() const;
};

class TTableExportSejour : public TTableArticle {
public:
  explicit TTableExportSejour(TComposant* AOwner = nullptr);
  int32_t ColonneTri = 0;
  bool AvecConfirme = true;
  bool AvecNonConfirme = true;

  // Clearing one presence flag while the other is off sets the other.
  void SetAvecConfirme(bool Valeur);
  void SetAvecNonConfirme(bool Valeur);
  void SetColonneTri(int Colonne);
  // The stays of the base's current invoices whose first night lies in the
  // working period, kept by the presence flags.
  void Remplir(TKOVABase& Base);
  void AjouterSejour(const TSejour& Sejour);
  TExportSejour* Ligne(int Position) const { return static_cast<TExportSejour*>(Article(Position, 0, false)); }
};

// One exported guest.
class TExportContact : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string IdTexte;
  std::string Textes[14];  // code, civility, name, ... origin (columns 1 to 14)
  std::string Cle1, Cle2, Cle3;
  void CalculerCles(int ColonneTri);
  std::vector<std::string> Cellules() const;
};

class TTableExportContact : public TTableArticle {
public:
  explicit TTableExportContact(TComposant* AOwner = nullptr);
  int32_t ColonneTri = 0;
  void SetColonneTri(int Colonne);
  // Every guest of the base, in Id order.
  void Remplir(TKOVABase& Base);
  void AjouterHote(const THote& Hote);
  TExportContact* Ligne(int Position) const { return static_cast<TExportContact*>(Article(Position, 0, false)); }
};

// --- the export's state ------------------------------------------------------------------------------

enum TFormatExport : uint8_t { FX_Texte, FX_Tableur };

// A line that the file did not take (a full disk, a lost share).
class EWriteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// How writing ended.
enum TResultatExport : uint8_t {
  RX_Ecrit,            // the file is written
  RX_Abandon,          // "Non" to the replacement question: nothing touched
  RX_ErreurEcriture,   // the file could not be created or written
};

class TDonneesExportTxt {
public:
  explicit TDonneesExportTxt(TKOVABase* ABase);
  ~TDonneesExportTxt();

  TKOVABase* Base;
  uint8_t Format = FX_Texte;
  int IndexSeparateur = 2;  // "Espace", "Tabulation", "Point virgule"
  char Separateur = ';';
  bool ExporterTitres = true;
  bool ToutExporter = true;
  // The sort columns of kinds 0, 1, 2, 4 and 5, as preview columns.
  int32_t ColonneTriFacture = 0, ColonneTriVente = 0, ColonneTriProduit = 0, ColonneTriSejour = 0,
          ColonneTriHote = 0;
  // The expenses list's own settings (the main window's).
  bool DepensesDeployees = false;
  int32_t TriDepenses = 0;

  TTableExportTxt Lignes;
  TTableExportFacture Factures;
  TTableExportVente Ventes;
  TTableExportProduit Produits;
  TTableAffDepense Depenses;
  TTableExportSejour Sejours;
  TTableExportContact Contacts;
  TTableAffTaxe Taxes;
  TTableAffMouvementCaisse MouvementsCaisse;
  TTableAffMouvementBancaire MouvementsBancaires;
  TTableEcritureJournal Ecritures;

  uint8_t Genre() const { return Lignes.Genre; }
  // The list screens' sort columns (shown numbers of their own tables) as
  // preview columns, and back.
  void InitialiserTris(int32_t TriFacture, int32_t TriVente, int32_t TriProduit, int32_t TriSejour, int32_t TriHote);
  // The kind's sort column (-1 for a kind that does not sort), and a new one:
  // the kind's display table sorts the rows it holds again, and the preview's
  // rows follow its order, nothing read from the base again.
  int ColonneTri() const;
  void SetColonneTri(int Colonne);

  // The kind set and its rows filled.
  void ChoisirGenre(int AGenre);
  void Remplir();
  void RemplirFactures();
  void RemplirVentes();
  void RemplirProduits();
  void RemplirDepenses();
  void RemplirSejours();
  void RemplirContacts();
  void RemplirTaxes();
  void RemplirMouvementsCaisse();
  void RemplirMouvementsBancaires();
  void RemplirJournaux();

  // The format and the separator: the spreadsheet format forces ";"; the
  // text format takes the character of the stored index.
  void SetFormat(int AFormat);
  void SetIndexSeparateur(int Index);
  static char CaractereSeparateur(int Index);
  // The save dialog's filter and default extension of the format.
  std::string FiltreFichier() const;
  std::string Extension() const;
  // " du ... au ..." and the stays filter's period text (UTF-8 around the
  // dates).
  std::string TextePeriode() const;
  std::string TextePeriodeSejours() const;

  // The lines, without their line end: Windows-1252 bytes in the text
  // format, a field quoted when it holds the separator, a quote, a CR or a
  // LF (its quotes doubled), any other as it is; in the spreadsheet format
  // UTF-8, a field quoted when it holds the separator, a comma, a quote or a
  // line break.
  std::string LigneTitres() const;
  std::string LigneDonnees(int Position) const;
  // One cell as the format writes it.
  std::string Champ(const std::string& Cellule) const;
  // The title line when asked, then the lines of those positions, each
  // followed by CR LF, after a UTF-8 byte order mark in the spreadsheet
  // format; Avancer is called after each data line. False when
  // the stream fails (the lines before stay written); EcrireLigne throws
  // EWriteError then.
  bool EcrireLignes(std::ostream& Flux, const std::vector<int>& Positions, const std::function<void()>& Avancer) const;
  static void EcrireLigne(std::ostream& Flux, const std::string& Ligne);
  // The positions of all rows.
  std::vector<int> ToutesPositions() const;
  // The file at that path (an existing one is replaced once Confirmer
  // answers True; it is asked with the file's name).
  TResultatExport EcrireFichier(const std::string& Chemin, const std::vector<int>& Positions,
                                const std::function<bool(const std::string& Question)>& Confirmer,
                                const std::function<void()>& Avancer) const;
  // "Souhaitez vous vraiment supprimer " + name + "?" (UTF-8).
  static std::string QuestionRemplacement(const std::string& Chemin);

  // The VAT statement, bank account, bank statement and journal combos: the
  // items, the chosen index; choosing sets the base's selections.
  void RemplirComboReleveTVA(TListeCombo& Combo);
  void ChoisirReleveTVA(int Index);
  void RemplirComboCompteBQ(TListeCombo& Combo);
  void ChoisirCompteBQ(int Index);
  void RemplirComboReleveBQ(TListeCombo& Combo);
  void ChoisirReleveBQ(int Index);
  void RemplirComboJournaux(TListeCombo& Combo);
  void ChoisirJournal(int Index);

private:
  int IndexCompteBQ = 0;
};

// The preview column of a kind's display-table column and back (kinds 0-2:
// the receipts' check-off column has no preview column).
int ColonneInterneExport(int Genre, int Colonne);
int ColonneExportInterne(int Genre, int Interne);

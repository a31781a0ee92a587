#pragma once
// What the journals screen and the account-movements view decide without
// drawing: the journal buttons' height, the fill of a journal's entries by
// its kind, what "Ajouter..." opens for a kind, the commands' states on the
// selected entry line, the texts of the entry columns and the printed
// titles. Plain C++; texts are Windows-1252, as the model holds them.
#include <cstdint>
#include <string>

class TEcriture;
class TExercice;
class TJournal;
class TTableEcriture;
class TTableEcritureJournal;

// One journal button's height in a column of that client height:
// Min(100, Max(25, height div number of buttons)); 0 without button.
int HauteurBoutonJournal(int HauteurClient, int NombreBoutons);

// The journal's entries of the base's current fiscal year, by the
// journal's kind; the table emptied (and left empty) without journal.
void RemplirEcrituresJournal(TTableEcritureJournal& Table, TJournal* Journal);

// What "Ajouter..." opens for a journal of that kind.
enum class TAjoutJournal : uint8_t { Depense, Vente, Mouvement };
TAjoutJournal AjoutJournal(uint8_t Genre);

// The first selected entry line comes from a manual movement.
bool SelectionDeMouvement(const TTableEcriture& Table);
// "Modifier..." with a selected line, "Supprimer..." only on a line of a
// manual movement; both off without journal.
struct TBoutonsEcritures {
  bool Modifier = false;
  bool Supprimer = false;
};
TBoutonsEcritures BoutonsEcritures(const TTableEcriture& Table, bool AvecJournal);

// A piece header's text: date + "-" + label, then "-" + the piece's
// lettering code when it has one.
std::string TexteEnteteEcriture(const TEcriture& Ligne, bool AvecLettrage);

// The journal grid's columns: date, piece number, account number, account
// label, label, debit, credit, VAT ("20,00%", "-" without VAT).
enum TColonneJournal : int {
  cjDate,
  cjPiece,
  cjCodeCompte,
  cjLibelleCompte,
  cjLibelle,
  cjDebit,
  cjCredit,
  cjTVA,
  NombreColonnesJournal
};
std::string TexteColonneJournal(const TEcriture& Ligne, int Colonne);

// The account-movements grid's columns: account number, account label,
// journal, piece number, lettering, debit, credit, running balance.
enum TColonneMouvementCompte : int {
  cmCodeCompte,
  cmLibelleCompte,
  cmJournal,
  cmPiece,
  cmLettrage,
  cmDebit,
  cmCredit,
  cmSolde,
  NombreColonnesMouvementCompte
};
std::string TexteColonneMouvementCompte(const TEcriture& Ligne, int Colonne);

// The printed journal's title by the journal's kind ("Journal des achats :
// " ... "Journal de banque " followed by the name; any other kind "name
// (code)"); empty without journal.
std::string TitreImpressionJournal(const TJournal* Journal);
// The printed sub-title: label + " du " + first day + "au " + last day.
std::string SousTitreExercice(const TExercice* Exercice);

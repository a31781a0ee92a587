/*
 * Turns a delimited text file into rows of checked cells, ready for preview and import into the
 * base. The file's bytes are brought to Windows-1252, cut into lines and then into cells, and each
 * cell is tested against the field its column stands for. The field tables below drive this: a
 * column holds only an index into the table of its kind, and the entry gives the check and the
 * value mapping. Cells that fail in a mapped column are gathered as unknown values, and the
 * replacements given for them are written back and checked again. Whatever changes the fields, the
 * cells or the visible lines must therefore be followed by a new listing of the unknown values.
 */
#include "exchange/ImportTxt.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "exchange/TexteLatin.h"
#include "model/Compte.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/NomsHotes.h"

namespace {

using C = TChampImport;

// An entry's place here is the field number stored in a table's Champs, and entry 0 stands for an
// ignored column. The order also sets the default mapping, since AnalyserFichier gives the first
// column entry 1, the second entry 2 and so on. Moving an entry thus changes both.
const std::vector<TChampImport> ChampsSejourImportTxt = {
    {TitreIgnorer, VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"Confirmé", VI_OuiNon, EI_Bascule, TC_Presence, GC_Presence, false},
    {"Nom-hôte", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"n°facture", VI_Entier, EI_Entier, -1, GC_Aucune, false},
    {"Nom-hébergement", VI_Hebergement, EI_Correspondance, TC_Hebergement, GC_Hebergement, false},
    {"Arrivée", VI_Date, EI_Date, -1, GC_Aucune, false},
    {"Départ", VI_Date, EI_Date, -1, GC_Aucune, false},
    {"Nb.adultes", VI_Entier, EI_Entier, -1, GC_Aucune, false},
    {"Nb.Enfants", VI_Entier, EI_Entier, -1, GC_Aucune, false},
    {"Nb.Offerts", VI_Entier, EI_Entier, -1, GC_Aucune, false},
    {"Commentaire", VI_Texte, EI_Texte, -1, GC_Aucune, false},
};

const std::vector<TChampImport> ChampsHebergementImportTxt = {
    {TitreIgnorer, VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"Nom", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Genre", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"AvecCompteur", VI_OuiNon, EI_Bascule, TC_Presence, GC_Presence, false},
};

// The three entries after the ignored one are checked with VI_Aucune, so their cells never count
// as valid. They still hold their places: without them Civilité would no longer be the default
// field of the fourth column.
const std::vector<TChampImport> ChampsHoteImportTxt = {
    {TitreIgnorer, VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"n° ident", VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"n° client", VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"Genre", VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"Civilité", VI_Civilite, EI_Correspondance, TC_Civilite, GC_Civilite, false},
    {"Nom", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Prénom", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Adresse1", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Adresse2", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Code-Postal", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Nom-ville", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Nom-pays", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Tél1", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Tél2", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Fax", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Mail", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Nom-société", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Commentaire", VI_Texte, EI_Texte, -1, GC_Aucune, false},
};

const std::vector<TChampImport> ChampsRecetteImportTxt = {
    {TitreIgnorer, VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"N°facture", VI_Entier, EI_Entier, -1, GC_Aucune, true},
    {"Date", VI_Date, EI_Date, -1, GC_Aucune, false},
    {"Montant", VI_Decimal, EI_Montant, -1, GC_Aucune, true},
    {"TVA(N)", VI_Decimal, EI_Montant, -1, GC_Aucune, true},
    {"TVA(I)", VI_Decimal, EI_Montant, -1, GC_Aucune, true},
    {"TVA(R)", VI_Decimal, EI_Montant, -1, GC_Aucune, true},
    {"Nom", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Prenom", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Adresse1", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Adresse2", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"CodePostal", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Ville", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Pays", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"Libellé", VI_Texte, EI_Texte, -1, GC_Aucune, false},
};

const std::vector<TChampImport> ChampsDepenseImportTxt = {
    {TitreIgnorer, VI_Aucune, EI_Texte, -1, GC_Aucune, false},
    {"Date", VI_Date, EI_Date, -1, GC_Aucune, false},
    {"Nature", VI_Nature, EI_Correspondance, TC_Nature, GC_Nature, false},
    {"Code", VI_Compte, EI_Texte, -1, GC_Aucune, false},
    {"Catégorie", VI_Texte, EI_Correspondance, TC_Categorie, GC_Compte, false},
    {"Nom-dest", VI_Texte, EI_Texte, -1, GC_Aucune, false},
    {"TVAn", VI_Decimal, EI_Montant, -1, GC_Aucune, false},
    {"TVAi", VI_Decimal, EI_Montant, -1, GC_Aucune, false},
    {"TVAr", VI_Decimal, EI_Montant, -1, GC_Aucune, false},
    {"Montant", VI_Decimal, EI_Montant, -1, GC_Aucune, false},
};

// Cellule returns a reference, so a missing column needs a string that outlives the call.
const std::string VideImportTxt;

// The casts are unchecked: an index using this comparison may hold nothing but TCorrespondance
// rows.
int ComparerValeursImportTxt(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TCorrespondance*>(A)->ValeurImportee,
                           static_cast<const TCorrespondance*>(B)->ValeurImportee);
}

// The key of the same order: the value's first sixteen bytes folded as
// ComparerSansCasse folds them, big-endian, zeros past its end; values
// that tie on it are left to the comparison.
TCleIndex CleValeurImportTxt(const TKOVAArticle* A) {
  const std::string& v = static_cast<const TCorrespondance*>(A)->ValeurImportee;
  // "Oui" becomes the bytes 4F 55 49 followed by zeros, so the first word is 0x4F55490000000000
  // and the second is 0. Comparing the words as numbers then compares the texts from left to
  // right.
  uint64_t mots[2] = {0, 0};
  for (size_t i = 0; i < 16; ++i) {
    // Passing through uint8_t keeps an accented byte, negative where char is signed, from
    // spreading its sign bits over the whole word.
    auto c = static_cast<uint8_t>(i < v.size() ? v[i] : 0);
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
    mots[i / 8] = mots[i / 8] << 8 | c;
  }
  return {mots[0], mots[1]};
}

}  // namespace

const std::vector<TChampImport>& ChampsImport(TGenreImport Genre) {
  switch (Genre) {
    case GI_Sejour: return ChampsSejourImportTxt;
    case GI_Hebergement: return ChampsHebergementImportTxt;
    case GI_Hote: return ChampsHoteImportTxt;
    case GI_Recette: return ChampsRecetteImportTxt;
    // The expense table is returned after the switch, so a value outside the listed kinds still
    // gives a valid reference.
    case GI_Depense: break;
  }
  return ChampsDepenseImportTxt;
}

// --- cutting and checking ------------------------------------------------------------------------

namespace {

constexpr size_t FinImportTxt = std::string_view::npos;

// Where the quoted field opened at Ouverture closes in the line of cells T,
// whose first line ends at FinPremiere (its line feed, or T's end) and
// which holds Sauts line feeds before the quote: its closing quote (a
// doubled quote inside stands for one), FinImportTxt when it is not closed
// within the bounds. Sauts then counts the field's line feeds too.
size_t FermetureImportTxt(std::string_view T, size_t FinPremiere, size_t Ouverture, int& Sauts) {
  // Counted in a copy: when the field turns out not to be closed, the caller's Sauts stays as it
  // was and the quote can be taken as plain text.
  int Vus = Sauts;
  for (size_t i = Ouverture + 1;;) {
    const size_t q = T.find('"', i);
    const size_t Fin = q == FinImportTxt ? T.size() : q;
    // The bounds apply only past the first line feed; a field closed on the first line is accepted
    // whatever its length. They keep a stray opening quote from swallowing the lines that follow
    // it.
    if (Fin > FinPremiere) {
      if (Fin - FinPremiere > OctetsChampImportMax) return FinImportTxt;
      Vus += static_cast<int>(std::count(T.begin() + static_cast<std::ptrdiff_t>(i),
                                         T.begin() + static_cast<std::ptrdiff_t>(Fin), '\n'));
      // Vus includes the line feeds of earlier quoted fields, so the limit holds for the whole
      // line of cells, which spans at most LignesChampImportMax lines of the file.
      if (Vus >= LignesChampImportMax) return FinImportTxt;
    }
    if (q == FinImportTxt) return FinImportTxt;
    // Two quotes in a row are content, so the search resumes after both. Resuming after the first
    // would take the second as the closing one.
    if (q + 1 < T.size() && T[q + 1] == '"') {
      i = q + 2;
      continue;
    }
    Sauts = Vus;
    return q;
  }
}

// The cells of one line of cells, one after the other, by the same rule
// for the cutting of a line and for the cutting of a file into lines (so
// that both take the same quotes as opening a field).
class TCurseurImportTxt {
public:
  // ATexte is kept as a view and must outlive the cursor. When the separator is itself a quote,
  // quoting is turned off, as the same character cannot play both parts.
  TCurseurImportTxt(std::string_view ATexte, char ASeparateur)
      : Texte(ATexte), Separateur(ASeparateur), Guillemets(ASeparateur != '"'),
        FinPremiere(std::min(ATexte.find('\n'), ATexte.size())) {}

  // The cell that starts at Debut: its end (the separator's place, a line
  // feed out of quotes when ALaLigne, or the text's end) and, when Cellule
  // is given, its text. A closed quoted field is unquoted; what follows its
  // closing quote up to the end is kept as it stands.
  size_t Suivante(size_t Debut, bool ALaLigne, std::string* Cellule) {
    // Cells must be asked for from left to right, because Sauts adds up the line feeds of the
    // quoted fields already passed.
    size_t i = Debut;
    // Only a quote at the very start of a cell opens a field. With ';' as separator, ab"c;d" is
    // cut at the semicolon into ab"c and d".
    if (Guillemets && Debut < Texte.size() && Texte[Debut] == '"') {
      const size_t Fermeture = FermetureImportTxt(Texte, FinPremiere, Debut, Sauts);
      if (Fermeture != FinImportTxt) {
        // The content "a""b" between its outer quotes gives a"b: the first quote of the pair is
        // copied and the second skipped.
        if (Cellule)
          for (size_t j = Debut + 1; j < Fermeture; ++j) {
            Cellule->push_back(Texte[j]);
            if (Texte[j] == '"') ++j;  // the second of a doubled quote
          }
        // Reached only for a closed field. Otherwise i stays on the opening quote, which is kept
        // in the text, and the cell ends at the next separator even if that was meant to be
        // quoted.
        i = Fermeture + 1;
      }
    }
    // Runs on from the closing quote to the separator, so "ab"cd gives the single cell abcd.
    size_t Fin = i;
    while (Fin < Texte.size() && Texte[Fin] != Separateur && !(ALaLigne && Texte[Fin] == '\n')) ++Fin;
    if (Cellule) Cellule->append(Texte.substr(i, Fin - i));
    return Fin;
  }

  const std::string_view Texte;

private:
  const char Separateur;
  const bool Guillemets;
  const size_t FinPremiere;
  int Sauts = 0;
};

}  // namespace

std::vector<std::string> DecouperLigneImport(std::string_view Ligne, char Separateur, size_t Maximum) {
  std::vector<std::string> Cellules;
  // CompterColonnes follows the same cutting rule, so the reservation matches the number of cells,
  // capped at Maximum.
  Cellules.reserve(std::min<size_t>(Maximum, static_cast<size_t>(CompterColonnes(Ligne, Separateur))));
  TCurseurImportTxt Curseur(Ligne, Separateur);
  size_t Debut = 0;
  // A separator at the end of the line opens no further cell: "a;b;" gives two cells and "a;;b"
  // three. CompterColonnes must count in the same way.
  while (Debut < Ligne.size() && Cellules.size() < Maximum) {
    std::string Texte;
    // The added 1 steps over the separator; after the last cell it takes Debut past the end, which
    // stops the loop.
    Debut = Curseur.Suivante(Debut, false, &Texte) + 1;
    // Cut after unquoting, so the limit applies to the text itself and not to the quotes around
    // it.
    if (Texte.size() > LongueurCelluleImport) Texte.resize(LongueurCelluleImport);
    Cellules.push_back(std::move(Texte));
  }
  return Cellules;
}

int CompterColonnes(std::string_view Ligne, char Separateur) {
  // Without a quote the separators alone tell.
  if (Ligne.find('"') == std::string_view::npos) {
    if (Ligne.empty()) return 0;
    const auto n = std::count(Ligne.begin(), Ligne.end(), Separateur);
    // "a;b" has one separator and two cells, "a;b;" two separators and still two cells, as a final
    // separator opens nothing.
    const int64_t Cellules = n + (Ligne.back() == Separateur ? 0 : 1);
    return static_cast<int>(std::min<int64_t>(Cellules, std::numeric_limits<int>::max()));
  }
  TCurseurImportTxt Curseur(Ligne, Separateur);
  int64_t Cellules = 0;
  // The same walk as DecouperLigneImport but without storing any text, so separators inside quoted
  // fields are not counted.
  for (size_t Debut = 0; Debut < Ligne.size(); ++Cellules) Debut = Curseur.Suivante(Debut, false, nullptr) + 1;
  return static_cast<int>(std::min<int64_t>(Cellules, std::numeric_limits<int>::max()));
}

std::string ContenuImportCp1252(std::string Octets, bool* Transcrit) {
  if (Transcrit) *Transcrit = false;
  const bool Marque = Octets.compare(0, 3, "\xEF\xBB\xBF") == 0;
  // Removed before anything else is decided, otherwise the mark would stick to the first cell of
  // the first line.
  if (Marque) Octets.erase(0, 3);
  // A file with a byte order mark, or well-formed UTF-8 beyond plain ASCII,
  // is UTF-8; any other is taken as Windows-1252 bytes.
  const bool Ascii = std::all_of(Octets.begin(), Octets.end(), [](char c) { return (c & 0x80) == 0; });
  // Plain ASCII reads the same in both encodings and needs no conversion. With a mark the
  // conversion is made without asking EstUtf8Valide first. Transcrit stays false on this path.
  if (Ascii || (!Marque && !EstUtf8Valide(Octets))) return Octets;
  std::string R;
  const bool Change = Utf8VersCp1252Latin(Octets, R);
  if (Transcrit) *Transcrit = Change;
  return R;
}

// The lines are views into Contenu, which must stay alive and unchanged while they are used.
// Numero counts the lines of the file from 0, not the rows: if the first row holds a quoted field
// over two lines, the next row has number 2.
std::vector<TLigneFichierImport> LignesFichierImport(std::string_view Contenu, char Separateur) {
  std::vector<TLigneFichierImport> Lignes;
  // Without a quote, or with the quote as separator, the line feeds alone
  // tell.
  const bool Guillemets = Separateur != '"' && Contenu.find('"') != std::string_view::npos;
  size_t Debut = 0;
  int32_t Numero = 0;
  while (Debut < Contenu.size()) {
    size_t Fin = std::min(Contenu.find('\n', Debut), Contenu.size());
    // A quoted field of the line may carry it on past its line feed.
    if (Guillemets && Contenu.substr(Debut, Fin - Debut).find('"') != std::string_view::npos) {
      // The cursor gets all the rest of the content, since the closing quote may lie several lines
      // further on.
      TCurseurImportTxt Curseur(Contenu.substr(Debut), Separateur);
      size_t i = 0;
      for (;;) {
        // Stopping at the line feed is asked for here: a line feed returned by the cursor lies
        // outside quotes and so ends the row, while one inside a closed field is passed over.
        i = Curseur.Suivante(i, true, nullptr);
        if (i >= Curseur.Texte.size() || Curseur.Texte[i] == '\n') break;
        ++i;
      }
      Fin = Debut + i;
    }
    std::string_view L = Contenu.substr(Debut, Fin - Debut);
    const int32_t Sauts = static_cast<int32_t>(std::count(L.begin(), L.end(), '\n'));
    // Takes off the carriage return of a CR LF ending; those inside a quoted field remain in its
    // text.
    if (!L.empty() && L.back() == '\r') L.remove_suffix(1);
    // Empty lines are kept too, so the numbering follows the file; LireLignes is where they are
    // dropped.
    Lignes.push_back({L, Numero});
    Numero += 1 + Sauts;
    Debut = Fin + 1;
  }
  return Lignes;
}

// Accepts an optional sign followed by at least one digit and nothing else, not even a space.
// Valeur is written only on success.
bool EstEntierImport(std::string_view T, int32_t* Valeur) {
  size_t i = 0;
  bool Negatif = false;
  if (i < T.size() && (T[i] == '-' || T[i] == '+')) Negatif = T[i++] == '-';
  if (i == T.size()) return false;
  int64_t V = 0;
  for (; i < T.size(); ++i) {
    if (T[i] < '0' || T[i] > '9') return false;
    V = V * 10 + (T[i] - '0');
    // Lets V reach 2147483648, one past the largest int32_t, so that -2147483648 can still be
    // read. Leaving at once also keeps a long run of digits from overflowing V.
    if (V > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (Negatif) V = -V;
  // Refuses 2147483648 without a minus sign, which the test inside the loop let through.
  if (V > std::numeric_limits<int32_t>::max()) return false;
  if (Valeur) *Valeur = static_cast<int32_t>(V);
  return true;
}

// The amount is built in whole hundredths, without floating point: "-12,5" gives 12 units and 50
// hundredths, hence -1250. The comma is the only decimal sign accepted, and a point makes the text
// invalid.
bool EstDecimalImport(std::string_view T, int64_t* Centimes) {
  size_t i = 0;
  bool Negatif = false;
  if (i < T.size() && (T[i] == '-' || T[i] == '+')) Negatif = T[i++] == '-';
  int64_t Unites = 0, Decimales = 0;
  int Chiffres = 0, ChiffresDecimaux = 0;
  bool Virgule = false, Deborde = false;
  for (; i < T.size(); ++i) {
    const char c = T[i];
    // A second comma fails this test and the digit test as well, so the text is refused.
    if (c == ',' && !Virgule) {
      Virgule = true;
    } else if (c >= '0' && c <= '9') {
      ++Chiffres;
      if (Virgule) {
        // Digits after the second decimal are checked but dropped without rounding: "1,239" gives
        // 123.
        if (++ChiffresDecimaux <= 2) Decimales = Decimales * 10 + (c - '0');
      } else if (Unites < int64_t{1} << 50) {
        Unites = Unites * 10 + (c - '0');
      } else {
        Deborde = true;
      }
    } else {
      return false;
    }
  }
  // A sign or a comma alone is not a number, while ",5" is accepted as 50 hundredths.
  if (Chiffres == 0) return false;
  if (Centimes) {
    // A single decimal counts tenths: the 5 of "12,5" must become 50.
    if (ChiffresDecimaux == 1) Decimales *= 10;
    // A number with too many digits still passes as a decimal, but its value is pinned to half the
    // largest int64_t in place of the digits read.
    const int64_t V = Deborde ? std::numeric_limits<int64_t>::max() / 2 : Unites * 100 + Decimales;
    *Centimes = Negatif ? -V : V;
  }
  return true;
}

TLectureDateImport LireDateImport(std::string_view T, TJour* Jour) {
  // Read as a day field reads it (a year of two digits is 20yy), with day
  // and month of one or two digits and a year of two or four.
  int Annee = 0, Mois = 0, J = 0;
  int Chiffres[3] = {0, 0, 0};
  if (!DecouperDateCourte(T, Annee, Mois, J, Chiffres) || Chiffres[0] > 2 || Chiffres[1] > 2 ||
      (Chiffres[2] != 2 && Chiffres[2] != 4))
    return LDI_PasUneDate;
  // Tested before the year range, so LDI_HorsAnnees is returned only for a day that exists in the
  // calendar. Jour is written only for LDI_Date.
  if (!DateValide(Annee, Mois, J)) return LDI_PasUneDate;
  if (Annee < AnneeImportMin || Annee > AnneeImportMax) return LDI_HorsAnnees;
  if (Jour) *Jour = EncoderDate(Annee, Mois, J);
  return LDI_Date;
}

bool EstDateImport(const std::string& Texte, TJour* Jour) { return LireDateImport(Texte, Jour) == LDI_Date; }

// Decides whether a cell can be used as it stands for its field. An ignored field is never valid,
// an empty text is valid only for the civility, and the checks that look into the base fail when
// there is none.
bool VerifierTexteImport(const TKOVABase* Base, TVerificationImport Verification, const std::string& T) {
  switch (Verification) {
    case VI_Aucune: return false;
    case VI_Texte: return !T.empty();
    case VI_Entier: return EstEntierImport(T);
    case VI_Date: return EstDateImport(T);
    case VI_Decimal: return EstDecimalImport(T);
    // The case must match exactly, so "oui" fails here and goes to the list of values to map.
    case VI_OuiNon: return T == "Oui" || T == "Non";
    case VI_Hebergement: return Base && Base->TableHebergement->HebergementParNom(T.substr(0, 50)) != nullptr;
    case VI_Civilite:
      return T.empty() || ComparerSansCasse(T, "Mme") == 0 || ComparerSansCasse(T, "M.") == 0 ||
             ComparerSansCasse(T, "Mme et M.") == 0;
    case VI_Nature: return Base && !T.empty() && Base->TableNaturePaiement->NatureParNom(T) != nullptr;
    case VI_Compte: return Base && !T.empty() && Base->TableCompte->ChercherParNumero(T) != nullptr;
  }
  return false;
}

// --- line rows -----------------------------------------------------------------------------------

TTableImport* TImportLigne::TableImport() const { return dynamic_cast<TTableImport*>(Owner); }

// The reference points into the row and lasts only until its cells are changed or resized.
const std::string& TImportLigne::Cellule(int Colonne) const {
  return Colonne >= 0 && static_cast<size_t>(Colonne) < Cellules.size() ? Cellules[static_cast<size_t>(Colonne)]
                                                                         : VideImportTxt;
}

bool TImportLigne::EstValide(int Colonne) const {
  return Colonne >= 0 && static_cast<size_t>(Colonne) < Valides.size() && Valides[static_cast<size_t>(Colonne)];
}

// The row finds the field and the base through its Owner; without a TTableImport there, nothing is
// checked or stored and false is returned.
bool TImportLigne::VerifierCellule(int Colonne) {
  const TTableImport* T = TableImport();
  if (!T || Colonne < 0 || Colonne >= T->NombreColonnes()) return false;
  const size_t c = static_cast<size_t>(Colonne);
  if (Cellules.size() < T->Champs.size()) Cellules.resize(T->Champs.size());
  // Valides must be as long as Cellules, as the same index is used for both.
  Valides.resize(Cellules.size(), 0);
  // A cell the line did not have stays off.
  const bool Ok = c < NombreCellulesLues && VerifierTexteImport(T->BaseImport, T->ChampColonne(Colonne).Verification,
                                                                 Cellules[c]);
  Valides[c] = Ok ? 1 : 0;
  return Ok;
}

bool TImportLigne::AppliquerTexte(int Colonne, const std::string& Texte) {
  const TTableImport* T = TableImport();
  if (!T || Colonne < 0 || Colonne >= T->NombreColonnes()) return false;
  const size_t c = static_cast<size_t>(Colonne);
  if (Cellules.size() < T->Champs.size()) Cellules.resize(T->Champs.size());
  Valides.resize(Cellules.size(), 0);
  const std::string Coupe = Texte.substr(0, LongueurCelluleImport);
  const bool Ok = VerifierTexteImport(T->BaseImport, T->ChampColonne(Colonne).Verification, Coupe);
  // A text that fails leaves the old cell text in place, yet the cell is marked invalid just
  // below.
  if (Ok) {
    Cellules[c] = Coupe;
    // On a line shorter than the file's widest, the filled cell must count as read, or the next
    // VerifierCellule would turn it off again.
    NombreCellulesLues = std::max(NombreCellulesLues, c + 1);
  }
  Valides[c] = Ok ? 1 : 0;
  return Ok;
}

// --- line tables ---------------------------------------------------------------------------------

TTableImport::TTableImport(TGenreImport AGenre, const TKOVABase* ABase)
    : TTableArticle(nullptr, true), Genre(AGenre), BaseImport(ABase) {
  AjouterIndex(true, {ComparerVisibilite, ComparerId});
  AjouterIndex(true, {ComparerId});
}

// Falls back to entry 0, the ignored field, for a column or a field number out of range, so the
// reference is always good.
const TChampImport& TTableImport::ChampColonne(int Colonne) const {
  const auto& Ch = ChampsGenre();
  const uint8_t F = Colonne >= 0 && Colonne < NombreColonnes() ? Champs[static_cast<size_t>(Colonne)] : 0;
  return Ch[F < Ch.size() ? F : 0];
}

int TTableImport::ColonneChamp(uint8_t Champ) const {
  // Several columns may be ignored at once, so field 0 has no column of its own.
  if (Champ == 0) return -1;
  const auto i = std::find(Champs.begin(), Champs.end(), Champ);
  return i == Champs.end() ? -1 : static_cast<int>(i - Champs.begin());
}

TImportLigne* TTableImport::AjouterLigne(std::vector<std::string> Cellules, int32_t NumeroLigne) {
  std::unique_ptr<TImportLigne> L = NouvelleLigne();
  // Taken before the cells are padded to the column count: it is what tells a cell that is empty
  // in the file from one the line did not have.
  L->NombreCellulesLues = std::min(Cellules.size(), Champs.size());
  L->Cellules = std::move(Cellules);
  L->Cellules.resize(Champs.size());
  L->Valides.assign(Champs.size(), 0);
  L->NumeroLigne = NumeroLigne;
  // Ajouter may give back null; no cell is then checked and the caller receives the null.
  TImportLigne* Ligne = Ajouter(true, std::move(L));
  if (Ligne)
    for (int c = 0; c < NombreColonnes(); ++c) Ligne->VerifierCellule(c);
  return Ligne;
}

std::vector<TImportLigne*> TTableImport::LignesAImporter(bool SelectionSeule) const {
  std::vector<TImportLigne*> Lignes;
  for (int i = 0; i < NombreVisibles; ++i) {
    TImportLigne* L = LigneAffichee(i);
    if (L && L->Visible && (!SelectionSeule || EstSelectionne(L->Id))) Lignes.push_back(L);
  }
  return Lignes;
}

void TTableImport::VerifierColonne(int Colonne) {
  // Hidden rows are checked as well, so their marks are right when SetImporterLigne1 shows them
  // again.
  for (TKOVAArticle* a : Articles) static_cast<TImportLigne*>(a)->VerifierCellule(Colonne);
}

// --- value mapping -------------------------------------------------------------------------------

TTableCorrespondance::TTableCorrespondance() : TTableArticle(nullptr, true) {
  AjouterIndex(false, {ComparerValeursImportTxt}, CleValeurImportTxt, false);
}

TCorrespondance* TTableCorrespondance::AjouterValeur(const std::string& Valeur) {
  std::string Importee = Valeur.substr(0, LongueurCelluleImport);
  // The index's own comparison: A to Z folded.
  if (!ValeursMajuscules.insert(MajusculesAZ(Importee)).second) return nullptr;
  auto C = std::make_unique<TCorrespondance>(this);
  C->ValeurImportee = Importee;
  TCorrespondance* Garde = Ajouter(true, std::move(C));
  // The exact spelling is the key of the second lookup. Importee is moved only on this side, as
  // the other still needs it to release the folded value.
  if (Garde)
    IdParValeur.emplace(std::move(Importee), Garde->Id);
  else
    ValeursMajuscules.erase(MajusculesAZ(Importee));
  return Garde;
}

const TCorrespondance* TTableCorrespondance::Correspondant(const std::string& Texte) const {
  // The search is by exact text, unlike the refusal of doubles in AjouterValeur. The row is then
  // fetched by its id and its text compared again, so an entry whose row is gone or was changed
  // gives null.
  const auto i = IdParValeur.find(Texte);
  if (i == IdParValeur.end()) return nullptr;
  const auto* C = static_cast<const TCorrespondance*>(ArticleParId(i->second));
  return C && C->ValeurImportee == Texte ? C : nullptr;
}

void TTableCorrespondance::Vider() {
  // Both lookups must be emptied with the rows; folded values left behind would make AjouterValeur
  // refuse them at the next listing.
  ValeursMajuscules.clear();
  IdParValeur.clear();
  TTableArticle::Vider();
}

std::function<void(TTableCorrespondance&, TGenreCorrespondance)> TTableCorrespondance::Edition;

void TTableCorrespondance::Editer(TGenreCorrespondance Genre) {
  // Does nothing as long as no editor has been assigned to Edition.
  if (Edition) Edition(*this, Genre);
}

std::string ValeurCorrespondance(const TKOVABase* Base, TGenreCorrespondance Genre, int Position) {
  if (Position < 0) return {};
  // Position counts the visible rows in the order of the table's current index, so the same
  // position names another row once that order changes.
  const auto DansTable = [Position](const TTableArticle& T) -> const TKOVAArticle* {
    return Position < T.NombreVisibles ? T.Article(Position, T.IndexCourant, false) : nullptr;
  };
  switch (Genre) {
    case GC_Aucune: break;
    case GC_Presence: return Position == 0 ? "Oui" : Position == 1 ? "Non" : "";
    // The test keeps the position within the four texts read here.
    case GC_Civilite: return Position < 4 ? std::string(TextesCivilite[Position]) : std::string();
    case GC_Hebergement:
      if (const auto* a = Base ? DansTable(*Base->TableHebergement) : nullptr)
        return static_cast<const THebergement*>(a)->Nom;
      break;
    case GC_Nature:
      if (const auto* a = Base ? DansTable(*Base->TableNaturePaiement) : nullptr)
        return static_cast<const TNaturePaiement*>(a)->Nom;
      break;
    case GC_Compte:
      if (const auto* a = Base ? DansTable(*Base->TableCompte) : nullptr) return static_cast<const TCompte*>(a)->Libelle;
      break;
  }
  return {};
}

// --- the dialog's data ---------------------------------------------------------------------------

TDonneesImportTxt::TDonneesImportTxt(TKOVABase* ABase) : Base(ABase) {
  Tables[GI_Sejour] = std::make_unique<TTableImportSejour>(ABase);
  Tables[GI_Hebergement] = std::make_unique<TTableImportHebergement>(ABase);
  Tables[GI_Hote] = std::make_unique<TTableImportHote>(ABase);
  Tables[GI_Recette] = std::make_unique<TTableImportRecette>(ABase);
  Tables[GI_Depense] = std::make_unique<TTableImportDepense>(ABase);
}

TDonneesImportTxt::~TDonneesImportTxt() = default;

bool TDonneesImportTxt::ChargerFichier(const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  // On this failure, as on the read error below, Contenu and Transcrit keep what the previous file
  // left.
  if (!F) return false;
  std::string Texte((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  if (F.bad()) return false;
  Contenu = ContenuImportCp1252(std::move(Texte), &Transcrit);
  return true;
}

bool TDonneesImportTxt::AnalyserFichier() {
  // The widest line gives the column count, so that no cell of the file is
  // dropped whatever line comes first.
  int Nombre = 0;
  for (const TLigneFichierImport& L : LignesFichier())
    Nombre = std::max(Nombre, std::min(CompterColonnes(L.Texte, Separateur), NombreColonnesImportMax));
  // A file without any cell leaves the former columns and mappings untouched.
  if (Nombre == 0) return false;
  NombreColonnes = Nombre;
  // The tables of all the kinds are set, not just the current one, so each has as many columns as
  // the file.
  for (auto& T : Tables) {
    const int NombreChamps = static_cast<int>(T->ChampsGenre().size()) - 1;
    T->Champs.assign(static_cast<size_t>(Nombre), 0);
    // Column i gets field i + 1, and the columns beyond the last field are ignored. The lodging
    // kind has three fields, so a file of five columns gives 1, 2, 3, 0, 0.
    for (int i = 0; i < Nombre; ++i) T->Champs[static_cast<size_t>(i)] = i < NombreChamps ? uint8_t(i + 1) : 0;
  }
  return true;
}

void TDonneesImportTxt::LireLignes() {
  TTableImport& T = TableCourante();
  T.Vider();
  T.ViderSelection();
  const auto Lignes = LignesFichier();
  // The lines' rows one after the other in a few blocks (every kind's row
  // has the size of TImportLigne).
  arene::TCurseur Curseur(sizeof(TImportLigne), Lignes.size());
  for (const TLigneFichierImport& Ligne : Lignes) {
    if (Ligne.Texte.empty()) continue;
    TImportLigne* L = T.AjouterLigne(DecouperLigneImport(Ligne.Texte, Separateur, T.Champs.size()), Ligne.Numero);
    // The file's first line is hidden, not left out, so SetImporterLigne1 can show it without
    // reading the file again. This comes before the listing below, which takes only visible rows
    // and so passes over the titles.
    if (L && Ligne.Numero == 0 && !ImporterLigne1) L->SetVisible(false);
  }
  ListerToutesValeursInconnues();
}

void TDonneesImportTxt::SetGenre(TGenreImport AGenre) {
  if (AGenre == Genre) return;
  Genre = AGenre;
  LireFichier();
}

void TDonneesImportTxt::SetSeparateur(char S) {
  Separateur = S;
  LireFichier();
}

// No row is made or removed, only shown or hidden, but the values of that line join or leave the
// unknown ones, hence the new listing.
void TDonneesImportTxt::SetImporterLigne1(bool Valeur) {
  ImporterLigne1 = Valeur;
  TTableImport& T = TableCourante();
  for (TKOVAArticle* a : T.Articles)
    if (static_cast<TImportLigne*>(a)->NumeroLigne == 0) a->SetVisible(Valeur);
  ListerToutesValeursInconnues();
}

// Gives a field to a column and returns the column that had to yield it, or -1. With fields 1, 2,
// 3, giving field 3 to column 0 makes 3, 2, 1 and returns 2. A refused request also returns -1.
int TDonneesImportTxt::ChangerChamp(int Colonne, uint8_t Champ) {
  TTableImport& T = TableCourante();
  if (Colonne < 0 || Colonne >= T.NombreColonnes() || Champ >= T.ChampsGenre().size()) return -1;
  const uint8_t Ancien = T.Champs[static_cast<size_t>(Colonne)];
  int Autre = -1;
  // Being ignored can be shared by several columns, so field 0 takes nothing from another column.
  if (Champ != 0) {
    for (int c = 0; c < T.NombreColonnes(); ++c)
      if (c != Colonne && T.Champs[static_cast<size_t>(c)] == Champ) {
        // The other column receives the old field in exchange, so no field ends up on two columns.
        T.Champs[static_cast<size_t>(c)] = Ancien;
        T.VerifierColonne(c);
        Autre = c;
      }
  }
  T.Champs[static_cast<size_t>(Colonne)] = Champ;
  T.VerifierColonne(Colonne);
  ListerToutesValeursInconnues();
  return Autre;
}

TTableCorrespondance* TDonneesImportTxt::TableCorrespondanceChamp(uint8_t Champ) {
  const auto& Ch = TableCourante().ChampsGenre();
  if (Champ >= Ch.size() || Ch[Champ].Correspondance < 0) return nullptr;
  // The mapping tables are kept by type of value and not by kind of import: the stay and lodging
  // fields that use TC_Presence share one, which holds only the latest listing.
  return &Correspondances[Ch[Champ].Correspondance];
}

void TDonneesImportTxt::ListerValeursInconnues(uint8_t Champ) {
  TTableCorrespondance* M = TableCorrespondanceChamp(Champ);
  if (!M) return;
  // Emptied before the column is looked up, so a field that no longer has a column keeps no old
  // values.
  M->Vider();
  const TTableImport& T = TableCourante();
  const int c = T.ColonneChamp(Champ);
  if (c < 0) return;
  // Appended, then sorted once; the rows one after the other in a few
  // blocks.
  const std::vector<TImportLigne*> Lignes = T.LignesAImporter(false);
  // False asks for all the visible lines, whatever is selected.
  arene::TCurseur Curseur(sizeof(TCorrespondance), Lignes.size());
  M->DebutChargement();
  for (TImportLigne* L : Lignes)
    if (!L->EstValide(c)) M->AjouterValeur(L->Cellule(c));
  M->FinChargement();
}

void TDonneesImportTxt::ListerToutesValeursInconnues() {
  const auto& Ch = TableCourante().ChampsGenre();
  // Starts at 1, since entry 0 is the ignored field.
  for (size_t f = 1; f < Ch.size(); ++f)
    if (Ch[f].Correspondance >= 0) ListerValeursInconnues(static_cast<uint8_t>(f));
}

void TDonneesImportTxt::AppliquerCorrespondance(uint8_t Champ) {
  TTableCorrespondance* M = TableCorrespondanceChamp(Champ);
  TTableImport& T = TableCourante();
  const int c = T.ColonneChamp(Champ);
  if (!M || c < 0) return;
  // Hidden rows receive the replacement too, although their values were not listed.
  for (TKOVAArticle* a : T.Articles) {
    auto* L = static_cast<TImportLigne*>(a);
    // AppliquerTexte checks the replacement, so an unsuitable one leaves the cell's text as it
    // was, and the value comes back in the new listing if its line is visible.
    if (const TCorrespondance* K = M->Correspondant(L->Cellule(c))) L->AppliquerTexte(c, K->ValeurKOVA);
  }
  // Must come after the loop, because it empties the mapping table that the loop reads.
  ListerValeursInconnues(Champ);
}

bool TDonneesImportTxt::PeutImporter() const {
  // The expense lines are previewed only: their import makes nothing.
  if (Genre == GI_Depense) return false;
  const TTableImport& T = TableCourante();
  if (T.NombreVisibles == 0) return false;
  // When not everything is to be imported, at least one visible line must be selected.
  return ToutImporter || !T.LignesAImporter(true).empty();
}

// Gives an empty text when no column holds the field, so the readers below need no test of their
// own. Longueur counts bytes.
std::string TDonneesImportTxt::Texte(const TImportLigne& Ligne, uint8_t Champ, size_t Longueur) const {
  const int c = TableCourante().ColonneChamp(Champ);
  return c < 0 ? std::string() : Ligne.Cellule(c).substr(0, Longueur);
}

int32_t TDonneesImportTxt::Entier(const TImportLigne& Ligne, uint8_t Champ) const {
  int32_t V = 0;
  // A missing column, an unreadable text and a true zero all give 0; the caller cannot tell them
  // apart from the result.
  return EstEntierImport(Texte(Ligne, Champ), &V) ? V : 0;
}

TJour TDonneesImportTxt::Date(const TImportLigne& Ligne, uint8_t Champ) const {
  TJour J = 0;
  return EstDateImport(Texte(Ligne, Champ), &J) ? J : 0;
}

bool TDonneesImportTxt::DateHorsAnnees(const TImportLigne& Ligne, uint8_t Champ) const {
  // Separates a real date whose year is out of range from a text that is no date, while Date gives
  // 0 for both.
  return LireDateImport(Texte(Ligne, Champ)) == LDI_HorsAnnees;
}
